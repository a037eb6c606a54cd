/*
 * Stands between a field and what is typed into it. For a key press, eventFilter gets a code from
 * KeyCodeOf, has prepare read the field and set up the rule, then lets the event pass, swallows it
 * or sends a changed copy. A commit of the input method goes by the same rule through
 * AsciiResendCommit. Both paths share m_resending, which lets the copy through when it meets this
 * filter again.
 */
#include "ui/cAsciiKeyFilter.h"
#include "ui/TypedText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The key code a key press stands for, or -1 for a key that types no character (arrows, Tab, Delete ...).
int KeyCodeOf(const QKeyEvent *ke)
{
    // The order matters: the named keys and shortcuts are settled before the key's text is looked
    // at, since Ctrl keys can carry a control character as text.
    const int key = ke->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return AsciiKey::Enter;
    if (key == Qt::Key_Backspace)
        return AsciiKey::Back;
    // The desktop's selecting and undoing keys bring no character: they keep their meaning in every field. Its other
    // copy, paste and cut keys (Ctrl+Insert, Shift+Insert, Shift+Delete) are judged as Ctrl+C, Ctrl+V and Ctrl+X.
    if (ke->matches(QKeySequence::SelectAll) || ke->matches(QKeySequence::Undo) || ke->matches(QKeySequence::Redo))
        return -1;
    if (ke->matches(QKeySequence::Copy))
        return AsciiKey::CtrlC;
    if (ke->matches(QKeySequence::Paste))
        return AsciiKey::CtrlV;
    if (ke->matches(QKeySequence::Cut))
        return AsciiKey::CtrlX;
    const Qt::KeyboardModifiers mods = ke->modifiers();
    // Ctrl together with Alt is left out because AltGr arrives that way on Windows and types
    // characters, which the text below then gives.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1; // Ctrl+C 3, Ctrl+V 22, Ctrl+X 24 ...
    const QList<uint> text = ke->text().toUcs4();
    // -2 marks a key that brings several characters at once; eventFilter has them judged as one
    // piece by AsciiFilterTyped.
    if (text.size() != 1)
        return text.isEmpty() ? -1 : -2;
    if (!TypedText::IsText(ke->text()))
        return -1; // Backspace's "\b" is taken above; Delete's U+007F and the other control codes type nothing
    return int(text[0]);
}

} // namespace

bool AsciiResendCommit(QObject *field, const QInputMethodEvent &commit, const AsciiRule &rule, const QString &text,
                       int caret, bool checked, bool &resending)
{
    if (commit.commitString().isEmpty())
        return false;
    QString committed = commit.commitString();
    // Must come before the rule: AsciiKeyDecision would take a code such as 8 or 3 in the commit
    // for Backspace or Ctrl+C and let it pass.
    committed.removeIf([](QChar c) { return !TypedText::IsText(QString(c)); });
    const QString kept = AsciiFilterTyped(rule, text, caret, committed, checked);
    // Compared with the commit as it came, not with committed, so a commit that lost nothing but a
    // control character is replaced too.
    if (kept == commit.commitString())
        return false;
    QInputMethodEvent replacement(commit.preeditString(), commit.attributes());
    // Sent even when kept is empty, as the event still brings the field the composition text and
    // the range to replace.
    replacement.setCommitString(kept, commit.replacementStart(), commit.replacementLength());
    // sendEvent returns only after delivery, so the flag covers exactly the nested pass.
    resending = true;
    QCoreApplication::sendEvent(field, &replacement);
    resending = false;
    return true;
}

cAsciiKeyFilter::cAsciiKeyFilter(QWidget *field, RuleHandler handler, bool checked)
    : QObject(field), m_field(field), m_handler(std::move(handler)), m_checked(checked)
{
    // Makes the widget pointer known to the meta-object system, so that EnterPressed's argument
    // can be stored, as a queued connection does.
    qRegisterMetaType<QWidget *>();
    field->installEventFilter(this);
    // Typing in an editable combo box goes to its line edit, so both are watched, while m_field
    // stays the combo and is what EnterPressed names. The combo must be editable before the filter
    // is made, as the line edit is looked up only here.
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

cAsciiKeyFilter *cAsciiKeyFilter::Install(QWidget *field, AsciiField kind)
{
    return new cAsciiKeyFilter(field, [kind](cAsciiCode &a) { a.SetField(kind); });
}

cAsciiKeyFilter *cAsciiKeyFilter::InstallFreeText(QWidget *field)
{
    return new cAsciiKeyFilter(field, RuleHandler(), false);
}

void cAsciiKeyFilter::prepare(cAsciiCode &filter, QString &text, int &caret) const
{
    caret = 0;
    if (auto *le = qobject_cast<QLineEdit *>(m_field)) {
        text = le->text();
        caret = le->cursorPosition();
    } else if (auto *combo = qobject_cast<QComboBox *>(m_field)) {
        text = combo->currentText();
        // A pick-only combo box has no line edit and so no caret; the end of its text stands in.
        caret = combo->lineEdit() ? combo->lineEdit()->cursorPosition() : int(text.size());
    } else if (auto *pte = qobject_cast<QPlainTextEdit *>(m_field)) {
        text = pte->toPlainText();
        caret = pte->textCursor().position();
    } else if (auto *te = qobject_cast<QTextEdit *>(m_field)) {
        text = te->toPlainText();
        caret = te->textCursor().position();
    }
    // The reset comes first because it clears the text as well, and the handler last, so that it
    // finds the text in place and its rule is not wiped.
    filter.StyleReset();
    filter.SetText(text);
    if (m_handler)
        m_handler(filter);
}

bool cAsciiKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (m_resending)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const int code = KeyCodeOf(ke);
        if (code == -1)
            return false;
        cAsciiCode filter;
        QString text;
        int caret = 0;
        prepare(filter, text, caret);
        // Settled before m_checked plays a part, so Enter is swallowed in free text too. The
        // handler has already run by then.
        if (code == AsciiKey::Enter) {
            emit EnterPressed(m_field, ke->modifiers());
            return true;
        }
        QString typed;
        if (code == -2) {
            typed = AsciiFilterTyped(filter.Rule(), text, caret, ke->text(), m_checked);
            if (typed == ke->text())
                return false;
        } else {
            int key = code;
            filter.KeyAsciiConv(key, m_checked);
            if (key == code)
                return false;
            if (key == AsciiKey::None)
                return true;
            // Only a change of case gets this far: in an AreaWithT field 't' (116) comes back as
            // 'T' (84), and "T" is sent.
            const char32_t c = char32_t(key);
            typed = QString::fromUcs4(&c, 1);
        }
        if (typed.isEmpty())
            return true;
        // A letter turned to the other case reaches the field as if typed so.
        QKeyEvent replacement(QEvent::KeyPress, ke->key(), ke->modifiers(), typed, ke->isAutoRepeat(), ke->count());
        m_resending = true;
        // Goes to watched rather than m_field: in an editable combo box that may be the line edit,
        // which was about to get the original key.
        QCoreApplication::sendEvent(watched, &replacement);
        m_resending = false;
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        cAsciiCode filter;
        QString text;
        int caret = 0;
        prepare(filter, text, caret);
        // m_resending is passed by reference, so the function raises the very flag tested at the
        // top of this filter.
        return AsciiResendCommit(watched, *static_cast<QInputMethodEvent *>(event), filter.Rule(), text, caret,
                                 m_checked, m_resending);
    }
    return false;
}
