#pragma once
#include "contracts/EstNeighbours.h"

class QWidget;

// The building window as the property master reaches it, and the main menu's opener.
namespace TouMastService {
// The property master's building button and its two pop-up entries.
IEstBuildingMaster &ForPropertyMaster();
// The main menu's "pbTouMast": the window (nullptr when it could not open).
QWidget *OpenFromMenu(QWidget *menu);
} // namespace TouMastService
