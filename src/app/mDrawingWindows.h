#pragma once

// The drawing viewer as the property master, the property search and the broker master reach it, with the session
// it takes its rights from and the factory print patterns of a new database.
namespace mDrawingWindows {
void Register();
} // namespace mDrawingWindows
