#include "lists/windows/cComboDownKey.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

cComboDownKey::cComboDownKey(QComboBox *combo) : QObject(combo), m_combo(combo) {}

void cComboDownKey::Install(QComboBox *combo)
{
    auto *filter = new cComboDownKey(combo);
    combo->installEventFilter(filter);
    if (combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

bool cComboDownKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            m_combo->showPopup();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
