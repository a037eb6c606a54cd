#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class QPlainTextEdit;

// The looks of the key editors: the input method's pre-edit shown black on white and underlined, and link
// texts found by patterns (each with one capturing group) coloured and underlined.
class cRichTextSet : public QObject
{
public:
    explicit cRichTextSet(QObject *parent = nullptr);

    void SetPattern(const QString &pattern) { m_patterns << pattern; }
    void SetStartPosition(qint32 position) { m_start = position; }
    void SetChangeColor(quint32 bgr) { m_changeColor = bgr; }
    void SetSetUnderLine(bool on) { m_underline = on; }
    void SetSetBold(bool on) { m_bold = on; }
    void PatternClear() { m_patterns.clear(); }
    // Installs the pre-edit look on the box; a second call on the same box changes nothing.
    void SetRichTextBox(QPlainTextEdit *box);
    // The link text whose match holds StartPosition (its end included); "" when none.
    QString FuncGetLink(QPlainTextEdit *box) const;
    // Colours (blue) and underlines the first group of every match; returns "".
    QString FuncLinkSet(QPlainTextEdit *box) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_patterns;
    qint32 m_start = 0;
    quint32 m_changeColor = 0xFF0000;
    bool m_underline = true;
    bool m_bold = false;
};
