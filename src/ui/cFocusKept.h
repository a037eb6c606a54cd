#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

// A control that a step disables while it has the focus (a command button holding off a second press, a tab row
// during its switch): Qt hands the focus on to the next control as the control greys. Held by the step, this
// object gives the focus back to the control when it is enabled again, unless the step put the focus elsewhere
// meanwhile, so a user who pressed it by the keys is where they were, not on the next command.
class cFocusKept : public QObject
{
public:
    explicit cFocusKept(QWidget *control);
    ~cFocusKept() override;
    cFocusKept(const cFocusKept &) = delete;
    cFocusKept &operator=(const cFocusKept &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void giveBack();

    QPointer<QWidget> m_control;
    QPointer<QWidget> m_movedTo; // where Qt put the focus as the control greyed
    bool m_had = false;
    bool m_moved = false;
};
