#pragma once
#include "property/EstControls.h"
#include "property/cEstFormState.h"
#include "ui/tRecordWidgets.h"

#include <QComboBox>

// The property master's widgets in the table of EstCtl ("txtBukken", "txtTrain(0)", "lab物件(14)"): the panes and
// pages that build them register them under their constants, and the window binds them to the form state by the
// same places.
class cEstWidgets : public tRecordWidgets<EstControlTag>
{
public:
    using tRecordWidgets::Has;
    // By object name, for the names the window's tables give (the Enter order, the kinds' layouts).
    bool Has(const QString &name) const { return W(name) != nullptr; }

    // A combo box's entries and shown text into its control state, where a refill of the box leaves them for the
    // form; false when there is no such combo box.
    bool TakeComboEntries(const QString &name, cControlState &c) const
    {
        auto *combo = As<QComboBox>(name);
        if (!combo)
            return false;
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        c.List = items;
        c.Text = combo->currentText();
        return true;
    }
};
