#include "ui/ByteLimit.h"

#include "core/Cp932.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

namespace {
// Sees each change of the box against the text before it, which it follows through textChanged.
class ByteLimitValidator : public QValidator
{
public:
    ByteLimitValidator(QLineEdit *box, int bytes) : QValidator(box), m_box(box), m_bytes(bytes), m_last(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_last = text; });
    }
    int Bytes() const { return m_bytes; }
    void SetBytes(int bytes) { m_bytes = bytes; }

    State validate(QString &input, int &pos) const override
    {
        // setText empties the undo history before it validates: text from code is taken as it is.
        if (!m_box->isUndoAvailable())
            return Acceptable;
        const int length = Cp932::ByteLength(input);
        if (length <= m_bytes || length <= Cp932::ByteLength(m_last))
            return Acceptable;
        // The part the user put in lies between what is left of the old text at both ends.
        const QString &old = m_last;
        qsizetype head = 0;
        const qsizetype most = qMin(old.size(), input.size());
        while (head < most && old.at(head) == input.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < most - head && old.at(old.size() - 1 - tail) == input.at(input.size() - 1 - tail))
            ++tail;
        // Never start or end the kept parts inside a surrogate pair.
        if (head > 0 && input.at(head - 1).isHighSurrogate())
            --head;
        if (tail > 0 && input.at(input.size() - tail).isLowSurrogate())
            --tail;
        const QString before = input.left(head);
        const QString after = input.right(tail);
        const QString added = input.mid(head, input.size() - head - tail);
        const int room = m_bytes - Cp932::ByteLength(before) - Cp932::ByteLength(after);
        const QString fits = room > 0 ? Cp932::LeftBytes(added, room) : QString();
        if (fits.isEmpty())
            return Invalid;
        input = before + fits + after;
        pos = int(before.size() + fits.size());
        return Acceptable;
    }

private:
    QLineEdit *m_box;
    int m_bytes;
    QString m_last;
};

ByteLimitValidator *LimitOf(const QLineEdit *box)
{
    return box ? dynamic_cast<ByteLimitValidator *>(const_cast<QValidator *>(box->validator())) : nullptr;
}
} // namespace

namespace ByteLimit {
void Set(QLineEdit *box, int bytes)
{
    if (!box)
        return;
    ByteLimitValidator *limit = LimitOf(box);
    if (bytes <= 0) {
        if (limit) {
            box->setValidator(nullptr);
            delete limit;
        }
        return;
    }
    if (limit)
        limit->SetBytes(bytes);
    else
        box->setValidator(new ByteLimitValidator(box, bytes));
}

void Set(QComboBox *combo, int bytes)
{
    if (combo && combo->lineEdit())
        Set(combo->lineEdit(), bytes);
}

int Get(const QWidget *box)
{
    const auto *edit = qobject_cast<const QLineEdit *>(box);
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        edit = combo->lineEdit();
    const ByteLimitValidator *limit = LimitOf(edit);
    return limit ? limit->Bytes() : 0;
}
} // namespace ByteLimit
