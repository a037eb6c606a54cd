#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QKeyEvent;

// A window's fixed order of input controls: Enter moves the focus to the next one, Shift+Enter back, skipping
// controls that cannot take the focus, wrapping once. The registration order is the window's Tab order too; once
// the window's tab stops are off, an option button left out of the order stays out when it takes the focus (Qt
// gives the focused option of a group a tab stop).
// Each registered control gets an event filter that answers Enter and Shift+Enter and consumes them, so a
// dialog's default button does not fire as well; controls not registered, multi-line editors and controls whose
// window gives Enter a command of its own (KeepOwnEnter) keep their own Enter, and a registered push button is
// pressed by it.
class cTabOrder : public QObject
{
public:
    explicit cTabOrder(QObject *parent = nullptr);

    void SetTargetForm(QWidget *form);
    QWidget *TargetForm() const { return m_form; }
    // The highest position of the Enter order; -1 while nothing is registered there.
    int LastTab() const;
    // Tab stops of every control of the window on or off; controls that never take the focus are passed over.
    void ControlTabs(bool flag);
    void DisableTabs() { ControlTabs(false); }
    void SetTab(QWidget *control) { AddTab(control); }
    // Registers the control at the next position; a control that never takes the focus (a label) is not
    // registered and the next control gets that position.
    void AddTab(QWidget *control);
    // Registers a control that Tab reaches next but the window's Enter order leaves out: it takes no position,
    // Enter and Shift+Enter pass over it, and it keeps its own Enter. One that takes no focus from a click (a
    // ribbon, a bar's button) takes it from Tab.
    void AddTabOnly(QWidget *control);
    // The Enter order by name, each name followed by the tab-only stops the table puts after it (after an empty
    // name: at the round's end). find gives a name's control, or none where the window shows none.
    void AddNamedOrder(const QStringList &order, const QList<std::pair<QString, QStringList>> &tabOnlyAfter,
                       const std::function<QWidget *(const QString &)> &find);
    // The replacing control takes the registered one's position; the registered one moves behind the order.
    void ReplaceTab(QWidget *registered, QWidget *replacing);
    // The covered control takes back the position the replacing control holds.
    void ReturnTab(QWidget *covered, QWidget *replacing);
    // keyCode 13 (Enter) moves forward, or back with the Shift bit (1) of shift; other keys do nothing.
    // The key code is left as it is: a caller that must swallow the key clears it itself.
    void EnterFocus(QWidget *control, short &keyCode, short &shift);
    void NextSetFocus(QWidget *control);
    void PreviousSetFocus(QWidget *control);
    // Tab's move (back when not next), for a window that leads Tab itself: as Enter's, the tab-only controls taking
    // the focus too. False, with no move, for a control that is not registered.
    bool TabFocus(QWidget *control, bool next);
    // The position a control holds in the Enter order, or LastTab() + 1 for one not in it (a tab-only control).
    int TabIndexOf(const QWidget *control) const;
    // Whether registered controls answer Enter themselves (on by default); off for a window that routes
    // Enter to EnterFocus from its own handlers.
    void SetEnterFilter(bool on) { m_filter = on; }
    // The options of an option's group, as Qt keeps one of them on: its button group's, else its auto-exclusive
    // siblings that have no group.
    static QList<QAbstractButton *> OptionsOf(QAbstractButton *option);
    // A registered control whose Enter runs a command of its window (a search, a choice): the order leaves the key
    // to the control and its window's handling, and only Tab follows the order there.
    void KeepOwnEnter(QWidget *control);
    // For a window whose pages lie on each other and show one at a time: asked for a registered control that is
    // hidden only because its page is behind, it brings that page to the front and answers true, so the move goes
    // on into the page instead of passing over it.
    void SetPageReveal(std::function<bool(QWidget *)> reveal) { m_reveal = std::move(reveal); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The place on the Tab path (every registered control, the tab-only ones among them), or past its end.
    int PathIndexOf(const QWidget *control) const;
    bool FocusAt(int index, bool tabOnlyToo);
    void Step(int from, bool next, bool tabOnlyToo);
    static bool IsGroupedOption(const QObject *watched);
    void KeepGroupTabStops(QAbstractButton *focused);
    void ApplyTabOrder();
    void Watch(QWidget *control);

    QPointer<QWidget> m_form;
    QList<QPointer<QWidget>> m_handles;
    QList<QPointer<QWidget>> m_ownEnter;
    QList<QPointer<QWidget>> m_tabOnly;
    std::function<bool(QWidget *)> m_reveal;
    bool m_filter = true;
    bool m_tabsOff = false; // the window's controls have no tab stops but the registered ones
};
