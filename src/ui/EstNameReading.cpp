#include "ui/EstNameReading.h"

#include "core/Cp932.h"
#include "core/WidthConv.h"
#include "ui/ByteLimit.h"
#include "ui/SysLibForms.h"
#include "ui/mWin32ApiWidgets.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

cNameReading::cNameReading(QLineEdit *name, Append append, std::function<void()> clear, std::function<bool()> active)
    : QObject(name), m_name(name), m_append(std::move(append)), m_clear(std::move(clear)), m_active(std::move(active))
{
    name->installEventFilter(this);
    // The reading tracker watches after this object, so a commit's reading is known when it arrives here.
    mWin32Api::TrackImeReading(name);
}

bool cNameReading::eventFilter(QObject *, QEvent *event)
{
    if (m_active && !m_active())
        return false;
    switch (event->type()) {
    case QEvent::InputMethod: {
        const QString commit = static_cast<QInputMethodEvent *>(event)->commitString();
        // A commit the name box cannot take whole adds no reading: the box refuses or cuts it.
        const int limit = ByteLimit::Get(m_name);
        const bool fits =
            limit <= 0 || Cp932::ByteLength(m_name->text()) + Cp932::ByteLength(commit) <= limit;
        if (!commit.isEmpty() && fits && !SysLib::IsCtrlKeyDown()) {
            // The reading is known once the commit has reached the box.
            QTimer::singleShot(
                0, this, [this] { m_append(WidthConv::ToNarrowKatakana(mWin32Api::GetImeReadingString(m_name))); });
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        if ((ke->key() == Qt::Key_Backspace || ke->key() == Qt::Key_Delete) && m_name->text().isEmpty())
            m_clear();
        const QString typed = ke->text();
        // Typed without the input method: the character itself is its reading. Delete brings U+007F on X11,
        // which is no character.
        if (typed.size() == 1 && typed.at(0).unicode() > 31 && typed.at(0).unicode() != 0x7f && typed != u"'" &&
            !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            QTimer::singleShot(0, this, [this, typed] { m_append(typed); });
        break;
    }
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && m_name->text().isEmpty())
            m_clear();
        break;
    }
    default:
        break;
    }
    return false;
}
