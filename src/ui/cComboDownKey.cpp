/*
 * Opens a combo box's list on the plain down-arrow key and, where typing is dropped, swallows
 * typed characters. Install puts one filter object on the combo, its line edit and, for dropped
 * typing, its list view, and eventFilter then judges the events of them all by the shared
 * m_typing.
 */
#include "ui/cComboDownKey.h"
#include "ui/TypedText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

cComboDownKey::cComboDownKey(QComboBox *combo) : QObject(combo), m_combo(combo) {}

void cComboDownKey::Install(QComboBox *combo, Typing typing)
{
    if (!combo)
        return;
    cComboDownKey *filter = nullptr;
    // A filter from an earlier call is a child of the combo, so it is found here and reused
    // instead of a second one being stacked.
    for (QObject *child : combo->children())
        if ((filter = dynamic_cast<cComboDownKey *>(child)))
            break;
    if (!filter) {
        filter = new cComboDownKey(combo);
        combo->installEventFilter(filter);
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(filter);
    }
    filter->m_typing = typing;
    // Typed into the open list, a character would pick an entry all the same.
    if (typing == Typing::Dropped)
        combo->view()->installEventFilter(filter);
}

void cComboDownKey::InstallAll(QWidget *form)
{
    if (!form)
        return;
    for (QComboBox *combo : form->findChildren<QComboBox *>())
        Install(combo);
}

bool cComboDownKey::eventFilter(QObject *watched, QEvent *event)
{
    // A commit of the input method would pick an entry as typed characters do.
    if (m_typing == Typing::Dropped && TypedText::JudgeCommit(watched, event, [](QChar) { return false; }))
        return true;
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        // Down in the open list itself passes through, as it moves the selection there.
        if (key->key() == Qt::Key_Down && mods == Qt::NoModifier && watched != m_combo->view()) {
            if (!m_combo->view()->isVisible())
                m_combo->showPopup();
            return true;
        }
        if (m_typing == Typing::Dropped && !TypedText::OfKey(key).isEmpty())
            return true;
    }
    return QObject::eventFilter(watched, event);
}
