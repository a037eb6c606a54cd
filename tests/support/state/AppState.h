#pragma once

namespace AppTestState {
// A program folder as the start-up leaves it for the main menu: the system name, the menu's placement and a
// program password "tavro" stored as an older plain-text value, with gPassWord reading it.
void PrepareMainMenuFolder();
} // namespace AppTestState
