#pragma once

// The windows the property master closes with itself: the drawing viewer, the image viewer, the movie player, the
// HTML tag window and the enlarged check list.
namespace mSideWindows {
void Register();
} // namespace mSideWindows
