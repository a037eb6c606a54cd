#include "ui/cRibbon.h"

#include <QSignalBlocker>

cRibbon::cRibbon(QWidget *parent) : QToolButton(parent)
{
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
