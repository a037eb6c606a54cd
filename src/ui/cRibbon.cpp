#include "ui/cRibbon.h"

#include "ui/AccessibleNames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QSignalBlocker>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {
// A ribbon as a screen reader meets it. Qt's own button interface toggles a checkable button for its toggle
// action, the one it offers first, without a click, so the ribbon's Click handling never ran; here both the toggle
// and the press action click it.
class cRibbonAccessible : public QAccessibleWidget
{
public:
    explicit cRibbonAccessible(cRibbon *r) : QAccessibleWidget(r, QAccessible::CheckBox) {}

    QAccessible::Role role() const override
    {
        return ribbon()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = ribbon()->isChecked();
        s.pressed = ribbon()->isDown();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        const QString caption = ribbon()->text();
        if (t == QAccessible::Name && ribbon()->accessibleName().isEmpty())
            return AccessibleNames::ButtonName(caption);
        if (t == QAccessible::Accelerator)
            return QKeySequence::mnemonic(caption).toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (ribbon()->isEnabled())
            names << toggleAction() << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action != toggleAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Later, as a click: a handler that opens a dialog does not hold up the screen reader's call.
        if (ribbon()->isEnabled())
            ribbon()->animateClick();
    }

private:
    cRibbon *ribbon() const { return static_cast<cRibbon *>(widget()); }
};

QAccessibleInterface *RibbonAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("cRibbon"))
        if (auto *r = qobject_cast<cRibbon *>(object))
            return new cRibbonAccessible(r);
    return nullptr;
}
} // namespace

cRibbon::cRibbon(QWidget *parent) : QToolButton(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(RibbonAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);
    // The user's click: the button has toggled already; the handling may take the change back.
    connect(this, &QToolButton::clicked, this, [this](bool checked) { run(checked); });
}

void cRibbon::SetValue(bool down)
{
    if (down == isChecked())
        return;
    SetValueQuiet(down);
    run(down);
}

void cRibbon::SetTabStop(bool on)
{
    // Space reaches QAbstractButton's own key handling, which clicks: the same path as the mouse.
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

void cRibbon::SetValueQuiet(bool down)
{
    const QSignalBlocker block(this);
    setChecked(down);
}

void cRibbon::run(bool down)
{
    // A handler that sets the state again inside its own click is taking the change back, not clicking anew.
    if (m_inClick)
        return;
    m_inClick = true;
    bool value = down;
    emit Click(value);
    m_inClick = false;
    if (value != isChecked())
        SetValueQuiet(value);
}

void cRibbon::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    // The style marks the focus of a ribbon reached by the keys, but not through the style sheet of a back colour:
    // the mark is drawn over it here.
    if (!hasFocus() || styleSheet().isEmpty())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(3, 3, -3, -3);
    focus.backgroundColor = m_back;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

void cRibbon::SetBackColor(const QColor &colour)
{
    m_back = colour;
    if (!colour.isValid()) {
        setStyleSheet(QString());
        return;
    }
    setStyleSheet(QStringLiteral("QToolButton{background-color:%1;border:1px solid #808080;}"
                                 "QToolButton:checked{border:2px inset #404040;}")
                      .arg(colour.name()));
}
