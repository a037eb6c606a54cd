/*
 * Sorts typed text from control characters: IsControl is the one test under both the key path
 * (OfKey) and the commit path (JudgeCommit). JudgeCommit sends a reduced copy of the commit to the
 * same receiver, so a filter that calls it is entered a second time before the first call returns.
 */
#include "ui/TypedText.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace TypedText {

namespace {
bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}
} // namespace

bool IsText(const QString &text)
{
    for (const char32_t c : text.toUcs4())
        if (IsControl(c))
            return false;
    return true;
}

QString OfKey(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = key->text();
    return IsText(text) ? text : QString();
}

bool JudgeCommit(QObject *watched, QEvent *event, const std::function<bool(QChar)> &admits)
{
    if (event->type() != QEvent::InputMethod)
        return false;
    auto *im = static_cast<QInputMethodEvent *>(event);
    const QString commit = im->commitString();
    if (commit.isEmpty())
        return false;
    QString kept;
    // Goes by UTF-16 unit, so a character beyond U+FFFF is put to admits as two surrogates, each
    // on its own. With an empty admits only control characters are left out.
    for (const QChar c : commit)
        if (!IsControl(c.unicode()) && (!admits || admits(c)))
            kept += c;
    if (kept == commit)
        return false;
    // The composition the event carries goes on as it was; only the committed text changes. The replacement
    // passes this filter again, unchanged.
    QInputMethodEvent replacement(im->preeditString(), im->attributes());
    replacement.setCommitString(kept, im->replacementStart(), im->replacementLength());
    QCoreApplication::sendEvent(watched, &replacement);
    return true;
}

} // namespace TypedText
