#pragma once

// The property master's picture master, and the property master as the picture master's owner.
namespace mPictureWindows {
void Register();
} // namespace mPictureWindows
