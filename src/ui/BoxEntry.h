#pragma once

// How every one-line text box of the program (QLineEdit) is entered: by Tab, Shift+Tab or a window's Enter order
// it keeps its caret and selection as they were, where Qt would select the whole text and the first key typed
// would replace it.
namespace BoxEntry {
// Watches the application's boxes from now on; calling it again does nothing.
void Install();
} // namespace BoxEntry
