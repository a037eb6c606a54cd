#pragma once
#include <QString>

// A list box or combo box as the window-free code sees it; the windows hand in their control wrapped in one
// (cListControl in the user-interface library).
class IListControl
{
public:
    virtual ~IListControl() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const QString &text) = 0;
    virtual int ListCount() const = 0;
    virtual QString List(int index) const = 0;
    // -1 selects nothing.
    virtual void SetListIndex(int index) = 0;
};
