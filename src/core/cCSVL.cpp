#include "core/cCSVL.h"

void cCSVL::Text(const QString &text)
{
    m_text = text;
    m_columns.clear();
    SplitText();
}

QString cCSVL::Text() const
{
    if (!m_columns.isEmpty())
        JoinColumns();
    return m_text;
}

void cCSVL::Columns(const QStringList &columns)
{
    m_columns.clear();
    m_text.clear();
    m_columns = columns;
}

QString cCSVL::Column(qint16 index) const
{
    if (index < 0 || index >= m_columns.size())
        return {};
    return m_columns[index];
}

// Only the quote at a field's start and the quote-separator pair that ends it are read; doubled quotes stay
// doubled and a separator at the very end gives no last empty column, as the files this line writes expect.
void cCSVL::SplitText()
{
    const QString quoteSep = QString(kQuote) + kSeparator;
    qsizetype start = 0;
    while (start < m_text.size()) {
        QString field;
        if (m_text[start] == kQuote) {
            const qsizetype fieldStart = start + 1;
            const qsizetype end = m_text.indexOf(quoteSep, fieldStart);
            if (end < 0) {
                field = m_text.mid(fieldStart);
                start = m_text.size();
            } else {
                field = m_text.mid(fieldStart, end - fieldStart);
                start = end + 2;
            }
        } else {
            const qsizetype end = m_text.indexOf(kSeparator, start);
            if (end < 0) {
                field = m_text.mid(start);
                start = m_text.size();
            } else {
                field = m_text.mid(start, end - start);
                start = end + 1;
            }
        }
        if (!field.isEmpty() && field.back() == kQuote)
            field.chop(1);
        m_columns.append(field);
    }
}

void cCSVL::JoinColumns() const
{
    QString text;
    for (const QString &column : std::as_const(m_columns))
        text += kQuote + column + kQuote + kSeparator;
    text.chop(1);
    m_text = text;
}
