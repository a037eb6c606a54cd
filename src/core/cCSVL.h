#pragma once
#include <QString>
#include <QStringList>

// One line of comma-separated values, held as text or as columns. The text read back is always the quoted
// form: every column in double quotes, quotes inside a column written as they are.
class cCSVL
{
public:
    // True when the stored text is not empty; after Columns is set it stays empty until Text is read.
    bool IsText() const { return !m_text.isEmpty(); }
    // Stores the text and splits it into columns.
    void Text(const QString &text);
    // Rebuilds the text from the columns when there are any.
    QString Text() const;
    bool IsColumns() const { return !m_columns.isEmpty(); }
    // Replaces the columns and empties the text.
    void Columns(const QStringList &columns);
    QStringList Columns() const { return m_columns; }
    qint32 Count() const { return qint32(m_columns.size()); }
    // "" when the index lies outside the columns.
    QString Column(qint16 index) const;

private:
    void SplitText();
    void JoinColumns() const;

    static constexpr QChar kSeparator = u',';
    static constexpr QChar kQuote = u'"';
    mutable QString m_text;
    QStringList m_columns;
};
