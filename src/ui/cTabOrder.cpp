#include "ui/cTabOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>

cTabOrder::cTabOrder(QObject *parent) : QObject(parent) {}

void cTabOrder::SetTargetForm(QWidget *form)
{
    m_form = form;
}

void cTabOrder::ControlTabs(bool flag)
{
    if (!m_form)
        return;
    m_tabsOff = !flag;
    for (QWidget *w : m_form->findChildren<QWidget *>()) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        Qt::FocusPolicy p = w->focusPolicy();
        p = flag ? Qt::FocusPolicy(p | Qt::TabFocus) : Qt::FocusPolicy(p & ~Qt::TabFocus);
        // A control that only took the focus by Tab keeps being clickable, as a control without a tab stop is.
        if (p == Qt::NoFocus)
            p = Qt::ClickFocus;
        w->setFocusPolicy(p);
        // An option of a group gives itself a tab stop each time it takes the focus (a click, an arrow key): it
        // is watched, so the stops stay as the order has them.
        if (!flag && qobject_cast<QAbstractButton *>(w))
            Watch(w);
    }
}

bool cTabOrder::IsGroupedOption(const QObject *watched)
{
    const auto *b = qobject_cast<const QAbstractButton *>(watched);
    return b && b->isCheckable() && (b->group() || b->autoExclusive());
}

QList<QAbstractButton *> cTabOrder::OptionsOf(QAbstractButton *option)
{
    if (option->group())
        return option->group()->buttons();
    QList<QAbstractButton *> options;
    if (QWidget *parent = option->parentWidget(); parent && option->autoExclusive())
        for (QAbstractButton *b : parent->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (b->autoExclusive() && !b->group())
                options << b;
    return options;
}

void cTabOrder::KeepGroupTabStops(QAbstractButton *focused)
{
    const QList<QAbstractButton *> options = OptionsOf(focused);
    // A group stays one stop, at the option Qt gave it to, among the options the order registered; when Qt gave
    // it to an option left out, the first registered option takes it.
    QAbstractButton *first = nullptr;
    bool held = false;
    for (QAbstractButton *b : options) {
        if (PathIndexOf(b) >= m_handles.size()) {
            b->setFocusPolicy(Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus));
            continue;
        }
        if (!first || PathIndexOf(b) < PathIndexOf(first))
            first = b;
        held = held || (b->focusPolicy() & Qt::TabFocus);
    }
    if (first && !held)
        first->setFocusPolicy(Qt::FocusPolicy(first->focusPolicy() | Qt::TabFocus));
}

void cTabOrder::AddTab(QWidget *control)
{
    if (!control || control->focusPolicy() == Qt::NoFocus)
        return;
    control->setFocusPolicy(Qt::FocusPolicy(control->focusPolicy() | Qt::TabFocus));
    m_handles.append(control);
    Watch(control);
    ApplyTabOrder();
}

void cTabOrder::AddTabOnly(QWidget *control)
{
    if (control && control->focusPolicy() == Qt::NoFocus)
        control->setFocusPolicy(Qt::TabFocus);
    const qsizetype before = m_handles.size();
    AddTab(control);
    if (m_handles.size() > before)
        m_tabOnly.append(control);
}

void cTabOrder::AddNamedOrder(const QStringList &order, const QList<std::pair<QString, QStringList>> &tabOnlyAfter,
                              const std::function<QWidget *(const QString &)> &find)
{
    const auto stopsAfter = [&](const QString &control) {
        for (const auto &[after, stops] : tabOnlyAfter)
            if (after == control)
                for (const QString &name : stops)
                    if (QWidget *w = find(name))
                        AddTabOnly(w);
    };
    for (const QString &name : order) {
        if (QWidget *w = find(name))
            AddTab(w);
        stopsAfter(name);
    }
    stopsAfter(QString());
}

int cTabOrder::LastTab() const
{
    return TabIndexOf(nullptr) - 1;
}

int cTabOrder::TabIndexOf(const QWidget *control) const
{
    // A tab-only control holds no position: the positions are those of the Enter order.
    int position = 0;
    for (const QPointer<QWidget> &w : m_handles) {
        if (m_tabOnly.contains(w))
            continue;
        if (control && w == control)
            return position;
        ++position;
    }
    return position;
}

int cTabOrder::PathIndexOf(const QWidget *control) const
{
    for (int k = 0; k < m_handles.size(); ++k)
        if (control && m_handles[k] == control)
            return k;
    return int(m_handles.size());
}

void cTabOrder::ReplaceTab(QWidget *registered, QWidget *replacing)
{
    if (!registered || !replacing)
        return;
    for (int k = 0; k < m_handles.size(); ++k) {
        if (m_handles[k] == registered) {
            m_handles[k] = replacing;
            replacing->setFocusPolicy(Qt::FocusPolicy(replacing->focusPolicy() | Qt::TabFocus));
            Watch(replacing);
            ApplyTabOrder();
            return;
        }
    }
}

void cTabOrder::ReturnTab(QWidget *covered, QWidget *replacing)
{
    ReplaceTab(replacing, covered);
}

void cTabOrder::KeepOwnEnter(QWidget *control)
{
    if (control && !m_ownEnter.contains(control))
        m_ownEnter.append(control);
}

void cTabOrder::EnterFocus(QWidget *control, short &keyCode, short &shift)
{
    if (keyCode != 13)
        return;
    if (shift & 1)
        PreviousSetFocus(control);
    else
        NextSetFocus(control);
}

bool cTabOrder::FocusAt(int index, bool tabOnlyToo)
{
    if (index < 0 || index >= m_handles.size())
        return false;
    QWidget *w = m_handles[index];
    if (!w || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus || (!tabOnlyToo && m_tabOnly.contains(w)))
        return false;
    // isVisible and isEnabled include the containers: a control on a hidden page or in a disabled frame refuses,
    // unless the window brings its page forward.
    if (!w->isVisible() && !(m_reveal && m_reveal(w) && w->isVisible()))
        return false;
    w->setFocus(Qt::TabFocusReason);
    return true;
}

void cTabOrder::Step(int from, bool next, bool tabOnlyToo)
{
    const int last = int(m_handles.size()) - 1;
    const auto inWalk = [&](int k) { return tabOnlyToo || !m_tabOnly.contains(m_handles[k]); };
    if (next) {
        int p = from + 1;
        if (p > last)
            p = 0;
        for (; p <= last; ++p)
            if (FocusAt(p, tabOnlyToo))
                return;
        // Past the end the first place is tried once.
        for (p = 0; p <= last; ++p)
            if (inWalk(p)) {
                FocusAt(p, tabOnlyToo);
                return;
            }
        return;
    }
    int p = from - 1;
    if (p < 0)
        p = last;
    for (; p >= 0; --p)
        if (FocusAt(p, tabOnlyToo))
            return;
    for (p = last; p >= 0; --p)
        if (inWalk(p)) {
            FocusAt(p, tabOnlyToo);
            return;
        }
}

void cTabOrder::NextSetFocus(QWidget *control)
{
    Step(PathIndexOf(control), true, false);
}

void cTabOrder::PreviousSetFocus(QWidget *control)
{
    Step(PathIndexOf(control), false, false);
}

bool cTabOrder::TabFocus(QWidget *control, bool next)
{
    const int at = PathIndexOf(control);
    if (at >= m_handles.size())
        return false;
    Step(at, next, true);
    return true;
}

void cTabOrder::ApplyTabOrder()
{
    QWidget *prev = nullptr;
    QSet<const QWidget *> placed;
    for (const QPointer<QWidget> &w : m_handles) {
        // A control held at two positions (a drop-down standing in for a field, and its own) takes Tab at the
        // first, where Enter finds it too; placing it again would move it to the later one.
        if (!w || placed.contains(w.data()))
            continue;
        placed.insert(w.data());
        if (prev && prev->window() == w->window())
            QWidget::setTabOrder(prev, w);
        prev = w;
    }
}

void cTabOrder::Watch(QWidget *control)
{
    control->removeEventFilter(this);
    control->installEventFilter(this);
}

bool cTabOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && m_tabsOff && IsGroupedOption(watched)) {
        // The option's own focus handling first, which moves the group's tab stop to it; then the order's stops.
        auto *option = static_cast<QAbstractButton *>(watched);
        watched->event(event);
        KeepGroupTabStops(option);
        return true;
    }
    if (!m_filter || event->type() != QEvent::KeyPress)
        return false;
    auto *ke = static_cast<QKeyEvent *>(event);
    if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter)
        return false;
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || TabIndexOf(w) > LastTab())
        return false;
    // A multi-line editor keeps Enter as a line break; its window calls EnterFocus where it wants a move.
    if (qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || m_ownEnter.contains(w))
        return false;
    // Enter presses the focused button, as a button of any window takes it, where a move would skip its command.
    if (auto *button = qobject_cast<QPushButton *>(w)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    // An open drop-down list takes Enter as its choice.
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->view() && combo->view()->isVisible())
        return false;
    short key = 13;
    short shift = (ke->modifiers() & Qt::ShiftModifier) ? 1 : 0;
    EnterFocus(w, key, shift);
    return true;
}
