#include "ui/cSpinBox.h"

#include "core/VbCompat.h"
#include "ui/cUpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

// The key codes the windows' handlers compare with (13 Enter, 27 Escape, 37-40 arrows ...).
short VbKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_End:
        return 35;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    default:
        break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return short(112 + key - Qt::Key_F1);
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_Space)
        return short(key);
    return short(key & 0x7fff);
}

short VbShift(Qt::KeyboardModifiers mods)
{
    return short(((mods & Qt::ShiftModifier) ? 1 : 0) | ((mods & Qt::ControlModifier) ? 2 : 0) |
                 ((mods & Qt::AltModifier) ? 4 : 0));
}

// Rewrites that feed each other cannot go on for ever (a format that shows Min as an empty text would).
constexpr int kMaxDepth = 16;

} // namespace

cSpinBox::cSpinBox(QObject *parent) : QObject(parent) {}

void cSpinBox::SetSourceTextBox(QLineEdit *textBox)
{
    if (m_textBox) {
        m_textBox->removeEventFilter(this);
        disconnect(m_textBox, nullptr, this, nullptr);
    }
    m_textBox = textBox;
    if (!textBox)
        return;
    textBox->setAttribute(Qt::WA_InputMethodEnabled, false);
    textBox->installEventFilter(this);
    connect(textBox, &QLineEdit::textChanged, this, &cSpinBox::textChanged);
}

void cSpinBox::SetSourceUpDown(cUpDown *upDown)
{
    if (m_upDown)
        disconnect(m_upDown, nullptr, this, nullptr);
    m_upDown = upDown;
    if (!upDown)
        return;
    upDown->setFocusPolicy(Qt::NoFocus);
    connect(upDown, &cUpDown::UpClick, this, [this] {
        if (m_textBox)
            m_textBox->setFocus();
        Up();
    });
    connect(upDown, &cUpDown::DownClick, this, [this] {
        if (m_textBox)
            m_textBox->setFocus();
        Down();
    });
    connect(upDown, &cUpDown::MouseDown, this, [this](Qt::MouseButton b, int, int y) { mouseDown(b, y); });
    connect(upDown, &cUpDown::MouseUp, this, [this] { stopRepeat(); });
}

void cSpinBox::SetSourceTimer1(QTimer *timer)
{
    if (m_timer1)
        disconnect(m_timer1, nullptr, this, nullptr);
    m_timer1 = timer;
    if (timer)
        connect(timer, &QTimer::timeout, this, &cSpinBox::tick);
}

void cSpinBox::SetSourceTimer2(QTimer *timer)
{
    if (m_timer2)
        disconnect(m_timer2, nullptr, this, nullptr);
    m_timer2 = timer;
    if (timer)
        connect(timer, &QTimer::timeout, this, &cSpinBox::accelerate);
}

void cSpinBox::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_textBox)
        m_textBox->setEnabled(enabled);
    if (m_upDown)
        m_upDown->setEnabled(enabled);
}

bool cSpinBox::Locked() const
{
    return m_textBox && m_textBox->isReadOnly();
}

void cSpinBox::SetLocked(bool locked)
{
    if (!m_textBox)
        return;
    m_textBox->setReadOnly(locked);
    m_textBox->setAttribute(Qt::WA_InputMethodEnabled, false); // read-only changes switch it back on
}

void cSpinBox::SetFormatNumeric(const QString &format)
{
    m_format = format;
    formatValue();
}

void cSpinBox::SetInterval1(qint32 ms)
{
    if (ms >= 1 && ms <= 4999)
        m_interval1 = ms;
}

void cSpinBox::SetInterval2(qint32 ms)
{
    if (ms >= 1 && ms <= 4999)
        m_interval2 = ms;
}

void cSpinBox::SetValue(double value)
{
    m_value = value;
    if (m_value > m_max)
        m_value = m_max;
    if (m_value < m_min)
        m_value = m_min;
    formatValue();
}

void cSpinBox::Up()
{
    m_value += m_increment;
    if (m_value > m_max)
        m_value = m_max;
    formatValue();
}

void cSpinBox::Down()
{
    m_value -= m_increment;
    if (m_value < m_min)
        m_value = m_min;
    formatValue();
}

QString cSpinBox::formatted(const QVariant &value) const
{
    return Vb::Format(value, m_format);
}

void cSpinBox::formatValue()
{
    setBoxText(formatted(m_value));
}

void cSpinBox::setBoxText(const QString &text)
{
    // An unchanged text is no change, as in the box itself.
    if (m_textBox && m_textBox->text() != text)
        m_textBox->setText(text);
}

void cSpinBox::textChanged()
{
    if (!m_textBox || m_depth >= kMaxDepth)
        return;
    ++m_depth;
    const QString text = m_textBox->text();
    if (text.isEmpty()) {
        setBoxText(formatted(m_min));
        --m_depth;
        return;
    }
    if (!Vb::IsNumeric(text)) {
        // Back to the last number the box showed; none yet gives the empty text, which becomes Min.
        setBoxText(formatted(m_lastAccepted));
        --m_depth;
        return;
    }
    m_lastAccepted = text;
    const double number = Vb::CDbl(text);
    if (number >= m_min && number <= m_max)
        m_value = number;
    formatValue();
    --m_depth;
    emit Change();
}

void cSpinBox::mouseDown(Qt::MouseButton button, int y)
{
    if (button != Qt::LeftButton || !m_upDown)
        return;
    m_repeatUp = y < m_upDown->height() / 2.0;
    if (m_timer1) {
        m_timer1->setProperty("Tag", m_repeatUp ? QStringLiteral("UP") : QStringLiteral("DOWN"));
        m_timer1->start(m_interval1);
    }
    if (m_timer2)
        m_timer2->start(1500);
}

void cSpinBox::stopRepeat()
{
    if (m_timer1)
        m_timer1->stop();
    if (m_timer2)
        m_timer2->stop();
}

void cSpinBox::tick()
{
    if (m_repeatUp)
        Up();
    else
        Down();
}

void cSpinBox::accelerate()
{
    if (!m_timer1)
        return;
    // An interval of 0 means the timer does not tick at all.
    if (m_interval2 <= 0)
        m_timer1->stop();
    else
        m_timer1->setInterval(m_interval2);
}

bool cSpinBox::eventFilter(QObject *watched, QEvent *event)
{
    // A box being destroyed still sends its focus out, when it is no line edit any more: nothing to format then.
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box || box != m_textBox)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // After the click that brought the focus has placed the caret.
        QTimer::singleShot(0, m_textBox, [box = m_textBox] {
            if (box && box->hasFocus())
                box->selectAll();
        });
        break;
    case QEvent::FocusOut:
        formatValue();
        break;
    case QEvent::MouseButtonRelease:
        emit Click();
        break;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        short code = VbKeyCode(ke->key());
        short shift = VbShift(ke->modifiers());
        emit KeyDown(code, shift);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
            return true;
        break;
    }
    case QEvent::KeyRelease: {
        auto *ke = static_cast<QKeyEvent *>(event);
        short code = VbKeyCode(ke->key());
        short shift = VbShift(ke->modifiers());
        emit KeyUp(code, shift);
        break;
    }
    default:
        break;
    }
    return false;
}
