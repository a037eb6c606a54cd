/*
 * Gives a plain text box a fixed look for input-method composition and handles links in its text.
 * The first part works as an event filter that swaps a composition event for a restyled copy. The
 * second searches the text with the patterns in m_patterns: FuncLinkSet colours the matches, and
 * FuncGetLink returns the match at the position m_start. Both searches work on a copy of the text
 * taken at their start.
 */
#include "mail/windows/cRichTextSet.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {
QRegularExpression LinkPattern(const QString &pattern)
{
    // The multiline option lets ^ and $ in a pattern match at each line. Both link functions build
    // their expressions here, so they agree on what a link is.
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
}
} // namespace

cRichTextSet::cRichTextSet(QObject *parent) : QObject(parent) {}

void cRichTextSet::SetRichTextBox(QPlainTextEdit *box)
{
    if (!box)
        return;
    // Input-method events reach the box itself, not its viewport.
    box->removeEventFilter(this);
    box->installEventFilter(this);
}

bool cRichTextSet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::InputMethod)
        return QObject::eventFilter(watched, event);
    auto *ime = static_cast<QInputMethodEvent *>(event);
    // Without composition text there is nothing to style, as when the input is committed or
    // cancelled, so the event goes on unchanged.
    if (ime->preeditString().isEmpty())
        return QObject::eventFilter(watched, event);
    bool changed = false;
    QList<QInputMethodEvent::Attribute> attributes = ime->attributes();
    for (QInputMethodEvent::Attribute &a : attributes) {
        if (a.type != QInputMethodEvent::TextFormat)
            continue;
        QTextCharFormat f = a.value.value<QTextFormat>().toCharFormat();
        // The replacement event sent below passes through this same filter again. This test finds
        // its formats already right, so changed stays false and the event reaches the box; without
        // it the filter would call itself without end.
        if (f.foreground().color() == Qt::black && f.background().color() == Qt::white &&
            f.underlineStyle() == QTextCharFormat::SingleUnderline)
            continue;
        f.setForeground(Qt::black);
        f.setBackground(Qt::white);
        f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        a.value = QVariant(QTextFormat(f));
        changed = true;
    }
    if (!changed)
        return QObject::eventFilter(watched, event);
    // The attributes of an event cannot be changed in place, so a new one is built. The commit
    // string and its replacement range are copied too, or text committed along with the
    // composition would be lost.
    QInputMethodEvent replaced(ime->preeditString(), attributes);
    replaced.setCommitString(ime->commitString(), ime->replacementStart(), ime->replacementLength());
    QCoreApplication::sendEvent(watched, &replaced);
    // The original event stops here, as the box has already received the copy.
    return true;
}

QString cRichTextSet::FuncGetLink(QPlainTextEdit *box) const
{
    if (m_patterns.isEmpty() || !box)
        return {};
    const QString text = box->toPlainText();
    QString result;
    for (const QString &pattern : m_patterns) {
        for (auto it = LinkPattern(pattern).globalMatch(text); it.hasNext();) {
            QCoreApplication::processEvents();
            const QRegularExpressionMatch m = it.next();
            // Both ends count as inside: a match at 10 with length 5 is found for m_start 10 to
            // 15.
            if (m.capturedStart() <= m_start && m_start <= m.capturedStart() + m.capturedLength()) {
                result = m.captured(0);
                // This leaves only the loop over the matches. The remaining patterns are still
                // tried, so when several match at the position the last pattern wins.
                break;
            }
        }
    }
    return result;
}

QString cRichTextSet::FuncLinkSet(QPlainTextEdit *box) const
{
    if (m_patterns.isEmpty() || !box)
        return {};
    QTextDocument *doc = box->document();
    // Earlier link marks go first, as the marks are made anew.
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setForeground(box->palette().text());
    plain.setFontUnderline(false);
    // Merging sets only the colour and the underline and leaves other character formatting as it
    // is. Formatting moves no characters, so the match positions below stay correct throughout.
    all.mergeCharFormat(plain);
    QTextCharFormat link;
    link.setForeground(QColor(0, 0, 255));
    link.setFontUnderline(true);
    const QString text = doc->toPlainText();
    for (const QString &pattern : m_patterns) {
        for (auto it = LinkPattern(pattern).globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QTextCursor c(doc);
            // Only the first capture group is coloured, whereas FuncGetLink returns the whole
            // match, so each pattern needs a group 1 around the part to be shown as a link.
            c.setPosition(int(m.capturedStart(1)));
            c.setPosition(int(m.capturedEnd(1)), QTextCursor::KeepAnchor);
            c.mergeCharFormat(link);
        }
    }
    return {};
}
