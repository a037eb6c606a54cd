#include "ui/ByteLimit.h"

#include "core/Cp932.h"
#include "ui/TextSplice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

namespace {
// Sees each change of the box against the text before it, which it follows through textChanged.
// The box's own validator, when it had one, keeps judging the text: the limit only cuts what it lets through.
class ByteLimitValidator : public QValidator
{
public:
    ByteLimitValidator(QLineEdit *box, int bytes, const QValidator *own)
        : QValidator(box), m_box(box), m_own(own), m_bytes(bytes), m_last(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_last = text; });
    }
    int Bytes() const { return m_bytes; }
    void SetBytes(int bytes) { m_bytes = bytes; }
    const QValidator *Own() const { return m_own; }

    State validate(QString &input, int &pos) const override
    {
        const State own = m_own ? m_own->validate(input, pos) : Acceptable;
        if (own == Invalid)
            return Invalid;
        const State limited = limit(input, pos);
        if (limited == Invalid || !m_own)
            return limited;
        // What the limit cut is judged again.
        return m_own->validate(input, pos);
    }
    void fixup(QString &input) const override
    {
        if (m_own)
            m_own->fixup(input);
    }

private:
    State limit(QString &input, int &pos) const
    {
        // setText empties the undo history before it validates: text from code is taken as it is.
        if (!m_box->isUndoAvailable())
            return Acceptable;
        const int length = Cp932::ByteLength(input);
        if (length <= m_bytes || length <= Cp932::ByteLength(m_last))
            return Acceptable;
        // The part the user put in lies between what is left of the old text at both ends.
        const auto [head, tail] = TextSplice::Of(m_last, input);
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

    QLineEdit *m_box;
    QPointer<const QValidator> m_own;
    int m_bytes;
    QString m_last;
};

// Bytes of a multi-line box's text with its line ends as CR LF.
int PlainBytes(const QString &text)
{
    return Cp932::ByteLength(text) + int(text.count(u'\n'));
}

// A multi-line box has no validator: the change is trimmed once made, inside the same undo step.
class PlainLimit : public QObject
{
public:
    PlainLimit(QPlainTextEdit *box, int bytes) : QObject(box), m_box(box), m_bytes(bytes), m_last(box->toPlainText())
    {
        connect(box, &QPlainTextEdit::textChanged, this, &PlainLimit::changed);
    }
    int Bytes() const { return m_bytes; }
    void SetBytes(int bytes) { m_bytes = bytes; }

private:
    void changed()
    {
        if (m_busy)
            return;
        const QString text = m_box->toPlainText();
        const QString old = m_last;
        m_last = text;
        // setPlainText empties the undo history: text from code is taken as it is.
        const int length = PlainBytes(text);
        if (!m_box->document()->isUndoAvailable() || length <= m_bytes || length <= PlainBytes(old))
            return;
        const auto [head, tail] = TextSplice::Of(old, text);
        int room = m_bytes - PlainBytes(text.left(head)) - PlainBytes(text.right(tail));
        const QString added = text.mid(head, text.size() - head - tail);
        qsizetype keep = 0;
        while (keep < added.size()) {
            const qsizetype step = added.at(keep).isHighSurrogate() && keep + 1 < added.size() ? 2 : 1;
            const int cost = PlainBytes(added.mid(keep, step));
            if (cost > room)
                break;
            room -= cost;
            keep += step;
        }
        m_busy = true;
        QTextCursor cursor(m_box->document());
        cursor.joinPreviousEditBlock();
        cursor.setPosition(int(head + keep));
        cursor.setPosition(int(text.size() - tail), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
        m_busy = false;
        m_last = m_box->toPlainText();
        QTextCursor caret = m_box->textCursor();
        caret.setPosition(int(head + keep));
        m_box->setTextCursor(caret);
    }

    QPlainTextEdit *m_box;
    int m_bytes;
    QString m_last;
    bool m_busy = false;
};

PlainLimit *LimitOf(const QPlainTextEdit *box)
{
    if (box)
        for (QObject *child : box->children())
            if (auto *limit = dynamic_cast<PlainLimit *>(child))
                return limit;
    return nullptr;
}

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
            box->setValidator(limit->Own());
            delete limit;
        }
        return;
    }
    if (limit)
        limit->SetBytes(bytes);
    else
        box->setValidator(new ByteLimitValidator(box, bytes, box->validator()));
}

void Set(QComboBox *combo, int bytes)
{
    if (combo && combo->lineEdit())
        Set(combo->lineEdit(), bytes);
}

void Set(QPlainTextEdit *box, int bytes)
{
    if (!box)
        return;
    PlainLimit *limit = LimitOf(box);
    if (bytes <= 0)
        delete limit;
    else if (limit)
        limit->SetBytes(bytes);
    else
        new PlainLimit(box, bytes);
}

int Get(const QWidget *box)
{
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box)) {
        const PlainLimit *limit = LimitOf(plain);
        return limit ? limit->Bytes() : 0;
    }
    const auto *edit = qobject_cast<const QLineEdit *>(box);
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        edit = combo->lineEdit();
    const ByteLimitValidator *limit = LimitOf(edit);
    return limit ? limit->Bytes() : 0;
}
} // namespace ByteLimit
