#include "ui/cEvents.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

cEvents::cEvents(QObject *parent) : QObject(parent) {}

void cEvents::bind(QWidget *control)
{
    if (m_control)
        m_control->removeEventFilter(this);
    m_control = control;
    if (control)
        control->installEventFilter(this);
}

cEvents *cEvents::InitText(QWidget *textBox)
{
    bind(textBox);
    m_isText = true;
    if (auto *le = qobject_cast<QLineEdit *>(textBox))
        connect(le, &QLineEdit::textChanged, this, &cEvents::markChanged);
    else if (auto *pte = qobject_cast<QPlainTextEdit *>(textBox))
        connect(pte, &QPlainTextEdit::textChanged, this, &cEvents::markChanged);
    else if (auto *te = qobject_cast<QTextEdit *>(textBox))
        connect(te, &QTextEdit::textChanged, this, &cEvents::markChanged);
    return this;
}

cEvents *cEvents::InitComb(QComboBox *combo)
{
    bind(combo);
    if (combo) {
        // The list's popup shows its view; that is the drop-down.
        m_popupView = combo->view();
        m_popupView->installEventFilter(this);
    }
    return this;
}

cEvents *cEvents::InitLvw(QAbstractItemView *listView)
{
    bind(listView);
    return this;
}

cEvents *cEvents::InitChk(QAbstractButton *checkBox)
{
    bind(checkBox);
    if (checkBox)
        connect(checkBox, &QAbstractButton::clicked, this, &cEvents::markChanged);
    return this;
}

void cEvents::paint(const QColor &color)
{
    if (!m_control || m_nonChangeBackColor)
        return;
    QPalette pal = m_control->palette();
    // A box whose text is drawn in its own background (masked) keeps it so on the new colour.
    if (m_isText && pal.color(QPalette::Text) == pal.color(QPalette::Base))
        pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::Base, color);
    if (qobject_cast<QComboBox *>(m_control))
        pal.setColor(QPalette::Button, color);
    if (qobject_cast<QAbstractButton *>(m_control)) {
        pal.setColor(QPalette::Window, color);
        m_control->setAutoFillBackground(true);
    }
    m_control->setPalette(pal);
}

void cEvents::markChanged()
{
    if (m_changeEvent && m_control)
        m_control->setProperty("Tag", QStringLiteral("1"));
}

bool cEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_popupView) {
        if (event->type() == QEvent::Show)
            paint(FocusColor());
        return false;
    }
    if (watched != m_control)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // A handler seen before this one may have sent the focus on (a drop-down laid over the box): the box
        // is left, and a text box is kept from starting a caret of its own.
        if (!m_control->hasFocus()) {
            paint(m_nonLostFocusEvent ? FocusColor() : FieldColor());
            return m_isText;
        }
        paint(FocusColor());
        break;
    case QEvent::FocusOut:
        // A combo box's own list takes the focus while it is dropped down: the box is still the one in use.
        if (!m_nonLostFocusEvent && !(m_popupView && m_popupView->isVisible()))
            paint(FieldColor());
        break;
    case QEvent::KeyPress:
        if (m_isText) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        break;
    default:
        break;
    }
    return false;
}
