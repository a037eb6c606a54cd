#pragma once
#include "buildings/TouControls.h"
#include "ui/tRecordWidgets.h"

// The building master's controls in the table of TouCtl, registered by the panes that make them.
class cTouWidgets : public tRecordWidgets<TouControlTag>
{
};
