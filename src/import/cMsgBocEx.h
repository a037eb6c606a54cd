#pragma once
#include "core/MsgBoxRequest.h"

#include <functional>

class IRepeatConfirm;

// What the choice box hands back to the importing window when an answer is pressed.
class IDupHandBack
{
public:
    virtual ~IDupHandBack() = default;
    // The stored property a REINS overwrite after a similar box replaces.
    virtual void SetReinsBukkenNo(qint32 no) = 0;
    // The class of the stored record the duplicate view showed last.
    virtual void SetBukkenBunrui(qint32 bunrui) = 0;
    // The CSV import's overwrite target and its switch (1: the view was closed on a stored record).
    virtual void SetCsvBukkenNo(qint32) {}
    virtual void SetBunruiSwitch(int) {}
};

// The choice-box wrapper of the imports: it knows their button sets, shows the box through the installed box
// function and lets the box's information button open the duplicate view.
class cMsgBocEx
{
public:
    using BoxFunction = std::function<int(const MsgBoxRequest &)>;

    // Kept and handed to the box; no caller sets it.
    int CallMode = 0;
    // The box itself; the import windows install the real one. Without it every box answers 0.
    BoxFunction Box;
    // The duplicate view the information button opens; without it the button does nothing.
    IRepeatConfirm *Confirm = nullptr;

    // The answer captions of a set and the highest button index: 2, 4, 5 (plain or similar) and 6, each
    // followed by the view button of the record kind (1 property, 2 customer, 3 broker); any other set has none.
    static int ButtonSet(int buttons, bool similar, short recordKind, QStringList &captions);

    // Shows the box; the index of the pressed answer caption, 0 when the box was closed by its close box.
    int ShowWith(const QString &prompt, int buttons, int icon, const QString &title, int defaultButton,
                 const QString &candidates, short recordKind, bool similar, IDupHandBack *owner);
};
