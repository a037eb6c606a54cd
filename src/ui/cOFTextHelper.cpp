#include "ui/cOFTextHelper.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCursor>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// Inner margin a line edit keeps on either side of its text.
constexpr int kLineEditMargin = 2;
// The overflow box is this much wider than its field.
constexpr int kExtraWidth = 20;

// The field keeps a line break as CR LF, the overflow box as one line end. Positions are carried between them in
// the overflow box's units, where CR LF counts one.
int PlainFromField(const QString &text, int pos)
{
    pos = qBound(0, pos, int(text.size()));
    int plain = pos;
    for (int i = 0; i < pos; ++i)
        if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            --plain;
    return plain;
}

int FieldFromPlain(const QString &text, int plain)
{
    int i = 0;
    for (int count = 0; count < plain && i < text.size(); ++count)
        i += (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ? 2 : 1;
    return i;
}

QString TextOf(const QWidget *box)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(box))
        return edit->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText().replace(u'\n', kCrLf);
    return QString();
}

void SetTextOf(QWidget *box, const QString &text)
{
    // An equal text is left alone, so the box keeps its undo steps.
    if (TextOf(box) == text)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(QString(text).replace(kCrLf, QStringLiteral("\n")));
}

struct Caret
{
    int anchor = 0;
    int position = 0;
};

Caret CaretOf(const QWidget *box)
{
    Caret c;
    if (const auto *edit = qobject_cast<const QLineEdit *>(box)) {
        const QString text = edit->text();
        c.position = edit->cursorPosition();
        c.anchor = c.position;
        if (edit->hasSelectedText()) {
            const int start = edit->selectionStart();
            const int end = start + int(edit->selectedText().size());
            c.anchor = c.position == start ? end : start;
        }
        c.anchor = PlainFromField(text, c.anchor);
        c.position = PlainFromField(text, c.position);
    } else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box)) {
        const QTextCursor cursor = plain->textCursor();
        c.anchor = cursor.anchor();
        c.position = cursor.position();
    }
    return c;
}

void SetCaretOf(QWidget *box, const Caret &c)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box)) {
        const QString text = edit->text();
        const int anchor = FieldFromPlain(text, c.anchor);
        const int position = FieldFromPlain(text, c.position);
        if (anchor == position)
            edit->setCursorPosition(position);
        else
            edit->setSelection(anchor, position - anchor);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        QTextCursor cursor = plain->textCursor();
        const int last = qMax(0, cursor.document()->characterCount() - 1);
        cursor.setPosition(qBound(0, c.anchor, last));
        cursor.setPosition(qBound(0, c.position, last), QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
}

// The width the line edit shows its text in, as it lays the text out for painting.
int TextAreaWidth(const QLineEdit *box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    opt.features = QStyleOptionFrame::None;
    const QRect area = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    return area.marginsRemoved(box->textMargins()).width() - 2 * kLineEditMargin;
}

bool IsEnterKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool IsTabKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

bool HoldsLineEnd(const QKeyEvent *key)
{
    return key->text().contains(u'\r') || key->text().contains(u'\n');
}
} // namespace

cOFTextHelper::cOFTextHelper(QObject *parent) : QObject(parent)
{
    // After the field's own focus handling, so its caret and selection are the ones copied.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (const Pair *p = pairOfField(now))
            fieldFocused(p->field);
    });
}

bool cOFTextHelper::IsOverflow(const QLineEdit *box) const
{
    if (!box)
        return false;
    const QString text = box->text();
    if (text.contains(kCrLf))
        return true;
    const QFontMetrics metrics(m_form ? m_form->font() : box->font());
    return metrics.horizontalAdvance(text) > TextAreaWidth(box);
}

void cOFTextHelper::Sync(QWidget *source, QWidget *destination, bool copyText)
{
    if (m_eventLock || !source || !destination)
        return;
    m_eventLock = true;
    const Caret caret = CaretOf(source);
    const Qt::InputMethodHints hints = source->inputMethodHints();
    if (copyText)
        SetTextOf(destination, TextOf(source));
    SetCaretOf(destination, caret);
    destination->setInputMethodHints(hints);
    m_eventLock = false;
}

void cOFTextHelper::Collapse(QLineEdit *field, QPlainTextEdit *overflow, bool force)
{
    if (m_eventLock || !field || !overflow)
        return;
    if (IsOverflow(field)) {
        if (!force && QApplication::focusWidget() != field)
            return;
        Show(field, overflow, true);
    } else {
        if (!force && QApplication::focusWidget() != overflow)
            return;
        Hide(field, overflow, true);
    }
}

void cOFTextHelper::Show(QLineEdit *field, QPlainTextEdit *overflow, bool takeFocus)
{
    if (!field || !overflow)
        return;
    QWidget *host = overflow->parentWidget();
    const QPoint at = host ? host->mapFromGlobal(field->mapToGlobal(QPoint(0, 0))) : QPoint(0, 0);
    overflow->setGeometry(at.x(), at.y() + field->height(), field->width() + kExtraWidth, overflow->height());
    overflow->raise();
    overflow->show();
    if (takeFocus)
        overflow->setFocus(Qt::OtherFocusReason);
}

void cOFTextHelper::Hide(QLineEdit *field, QPlainTextEdit *overflow, bool takeFocus)
{
    if (!field || !overflow)
        return;
    field->raise();
    if (takeFocus)
        field->setFocus(Qt::OtherFocusReason);
    overflow->hide();
}

bool cOFTextHelper::AddPair(QLineEdit *field, QPlainTextEdit *overflow)
{
    if (!field || !overflow || pairOfField(field) || pairOfOverflow(overflow))
        return false;
    m_pairs.append({field, overflow});
    overflow->hide();
    field->installEventFilter(this);
    overflow->installEventFilter(this);
    overflow->viewport()->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this, field] { fieldChanged(field); });
    connect(overflow, &QPlainTextEdit::textChanged, this, [this, overflow] { overflowChanged(overflow); });
    return true;
}

QPlainTextEdit *cOFTextHelper::OverflowOf(const QLineEdit *field) const
{
    const Pair *p = pairOfField(field);
    return p ? p->overflow.data() : nullptr;
}

QLineEdit *cOFTextHelper::FieldOf(const QPlainTextEdit *overflow) const
{
    const Pair *p = pairOfOverflow(overflow);
    return p ? p->field.data() : nullptr;
}

void cOFTextHelper::AddCaption(QWidget *caption, QLineEdit *field)
{
    if (!caption || !field)
        return;
    m_captions.append({caption, field});
    caption->installEventFilter(this);
}

void cOFTextHelper::HideAll()
{
    for (const Pair &p : std::as_const(m_pairs))
        if (p.field && p.overflow && p.overflow->isVisible())
            closeQuietly(p.field, p.overflow);
}

bool cOFTextHelper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (const Pair *p = pairOfField(watched))
            return fieldKey(p->field, p->overflow, static_cast<QKeyEvent *>(event));
        if (const Pair *p = pairOfOverflow(watched))
            return overflowKey(p->field, p->overflow, static_cast<QKeyEvent *>(event));
        break;
    case QEvent::KeyRelease:
        if (const Pair *p = pairOfOverflow(watched))
            Sync(p->overflow, p->field, true);
        break;
    case QEvent::MouseButtonRelease:
        for (const Pair &p : std::as_const(m_pairs))
            if (p.overflow && p.field && watched == p.overflow->viewport())
                Sync(p.overflow, p.field, true);
        break;
    case QEvent::MouseButtonPress:
        for (const Caption &c : std::as_const(m_captions))
            if (c.caption == watched && c.field)
                if (QPlainTextEdit *overflow = OverflowOf(c.field))
                    closeQuietly(c.field, overflow);
        break;
    case QEvent::FocusOut:
        if (const Pair *p = pairOfOverflow(watched)) {
            // Another window or the box's own context menu: the box stays open for the user's return.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                reason == Qt::MenuBarFocusReason)
                break;
            QLineEdit *field = p->field;
            QPlainTextEdit *overflow = p->overflow;
            Sync(overflow, field, true);
            Hide(field, overflow, false);
        }
        break;
    default:
        break;
    }
    return false;
}

const cOFTextHelper::Pair *cOFTextHelper::pairOfField(const QObject *o) const
{
    if (!o)
        return nullptr;
    for (const Pair &p : m_pairs)
        if (p.field == o && p.overflow)
            return &p;
    return nullptr;
}

const cOFTextHelper::Pair *cOFTextHelper::pairOfOverflow(const QObject *o) const
{
    if (!o)
        return nullptr;
    for (const Pair &p : m_pairs)
        if (p.overflow == o && p.field)
            return &p;
    return nullptr;
}

void cOFTextHelper::fieldChanged(QLineEdit *field)
{
    if (m_changeHook)
        m_changeHook(field);
    QPlainTextEdit *overflow = OverflowOf(field);
    Sync(field, overflow, true);
    Collapse(field, overflow, false);
}

void cOFTextHelper::fieldFocused(QLineEdit *field)
{
    if (m_focusHook)
        m_focusHook(field);
    QPlainTextEdit *overflow = OverflowOf(field);
    Sync(field, overflow, true);
    if (!m_quiet)
        Collapse(field, overflow, false);
}

void cOFTextHelper::overflowChanged(QPlainTextEdit *overflow)
{
    QLineEdit *field = FieldOf(overflow);
    Sync(overflow, field, true);
    Collapse(field, overflow, false);
}

void cOFTextHelper::insertLineBreak(QLineEdit *field, QPlainTextEdit *overflow)
{
    // The caret position counts from the start of a selection, whichever end the caret is at: the break goes in
    // before the selected text, which stays.
    const int pos = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    const QString text = field->text();
    field->setText(text.left(pos) + kCrLf + text.mid(pos));
    field->setCursorPosition(pos + int(kCrLf.size()));
    Sync(field, overflow, true);
    Collapse(field, overflow, false);
    // The change handling above copied the caret from the end of the field's new text.
    if (!m_eventLock) {
        QTextCursor cursor = overflow->textCursor();
        cursor.setPosition(
            qMin(PlainFromField(field->text(), pos + int(kCrLf.size())), overflow->document()->characterCount() - 1));
        overflow->setTextCursor(cursor);
    }
}

bool cOFTextHelper::fieldKey(QLineEdit *field, QPlainTextEdit *overflow, QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (IsEnterKey(key)) {
        if (mods == Qt::ControlModifier) {
            insertLineBreak(field, overflow);
            return true;
        }
        if ((mods == Qt::NoModifier || mods == Qt::ShiftModifier) && m_enter) {
            m_enter(field, mods == Qt::ShiftModifier);
            return true;
        }
        return false;
    }
    // A single-line field takes a line break only through Ctrl+Enter.
    return HoldsLineEnd(key);
}

bool cOFTextHelper::overflowKey(QLineEdit *field, QPlainTextEdit *overflow, QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (IsEnterKey(key)) {
        if (mods == Qt::ControlModifier) {
            // The box's own editor has no binding for Ctrl+Enter.
            overflow->insertPlainText(QStringLiteral("\n"));
        } else if (mods == Qt::ShiftModifier) {
            if (m_enter)
                m_enter(field, true);
        } else if (mods == Qt::NoModifier) {
            if (m_enter)
                m_enter(overflow, false);
        }
        // Enter never makes a line break here; only Ctrl+Enter does.
        return true;
    }
    // Tab and Shift+Tab leave the pair as they leave its field: the box closes, the field takes the focus back
    // without opening it again, and the window's order goes on from the field. No tab goes into the text.
    if (IsTabKey(key) && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        Sync(overflow, field, true);
        closeQuietly(field, overflow);
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
        QCoreApplication::sendEvent(field, &again);
        return true;
    }
    return HoldsLineEnd(key);
}

void cOFTextHelper::closeQuietly(QLineEdit *field, QPlainTextEdit *overflow)
{
    // A box that is hidden while it has the focus would pass the focus down the window's chain: the field
    // takes it back instead, without opening the box again until its text changes.
    const bool focused = overflow->hasFocus();
    m_quiet = true;
    Hide(field, overflow, focused);
    m_quiet = false;
}
