#include "ui/mShellTvControls.h"
#include "core/VbCompat.h"

#include "data/mShellTvText.h"

#include <QComboBox>
#include <QLineEdit>

namespace mShellTv {

void StripForbiddenInControl(QWidget *control, QString &text, int mode)
{
    if (!text.isEmpty()) {
        text = StripForbiddenChars(text, mode);
        return;
    }
    QLineEdit *edit = qobject_cast<QLineEdit *>(control);
    if (!edit)
        if (auto *combo = qobject_cast<QComboBox *>(control))
            edit = combo->lineEdit();
    if (!edit)
        return;
    const QString before = edit->text();
    const QString trimmed = Vb::Trim(before);
    if (trimmed.isEmpty())
        return;
    const int caret = edit->cursorPosition();
    const QString cleaned = StripForbiddenChars(before, mode);
    // Only a real change is written: rewriting the same text would move the caret.
    if (cleaned != before)
        edit->setText(cleaned);
    if (edit->text() != trimmed)
        edit->setCursorPosition(caret > edit->text().size() ? int(edit->text().size()) : caret);
}

void StripForbiddenAsTyped(QComboBox *combo)
{
    if (!combo)
        return;
    // Qt reports a choice as a text change too; the text is then one of the entries (the first is the empty one).
    QObject::connect(combo, &QComboBox::editTextChanged, combo, [combo](const QString &text) {
        if (combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) > 0)
            return;
        QString none;
        StripForbiddenInControl(combo, none, 0);
    });
}

} // namespace mShellTv
