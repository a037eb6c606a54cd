#pragma once
#include "property/EstControls.h"
#include "ui/tRecordWidgets.h"

// The property master's widgets in the table of EstCtl ("txtBukken", "txtTrain(0)", "lab物件(14)"): the panes and
// pages that build them register them under their constants, and the window binds them to the form state by the
// same places.
class cEstWidgets : public tRecordWidgets<EstControlTag>
{
public:
    using tRecordWidgets::Has;
    // By object name, for the names the window's tables give (the Enter order, the kinds' layouts).
    bool Has(const QString &name) const { return W(name) != nullptr; }
};
