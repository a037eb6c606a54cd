/*
 * Collects line numbers by kind while a file is read and turns them into one message afterwards:
 * Text builds it from the lists and the cut-short line, and Show puts it up unless IsEmpty finds
 * nothing noted.
 */
#include "import/cLineNotice.h"

#include "core/Prompt.h"

#include <QStringList>

void cLineNotice::Add(Kind kind, qint64 line)
{
    // Only the last entry is compared, so a line noted twice for a kind counts once as long as
    // lines arrive in file order.
    QList<qint64> &lines = m_lines[kind];
    if (lines.isEmpty() || lines.last() != line)
        lines.append(line);
}

bool cLineNotice::IsEmpty() const
{
    for (const auto &lines : m_lines)
        if (!lines.isEmpty())
            return false;
    return m_cutShort == 0;
}

QString cLineNotice::Text() const
{
    if (IsEmpty())
        return {};
    // Indexed by Kind, so the texts must stay in the order of the enum.
    static const char16_t *const kWhat[KindCount] = {
        u"項目数が足りないため読み込まなかった行",       u"項目数が多いため後ろの項目を捨てた行",
        u"項目数が足りないため後ろの項目を空欄にした行", u"文字として読めないバイトを含む行（「\uFFFD」で表示）",
        u"列に入りきらない長さの項目を切り詰めた行",
    };
    QStringList out{QStringLiteral("ファイルの一部をそのまま読み込めませんでした。")};
    if (m_cutShort > 0)
        out << QStringLiteral("ファイルが途中で終わっています（%1行目の途中まで）。").arg(m_cutShort);
    for (int k = 0; k < KindCount; ++k) {
        const QList<qint64> &lines = m_lines[k];
        if (lines.isEmpty())
            continue;
        QStringList numbers;
        for (qsizetype i = 0; i < lines.size() && i < kShownLines; ++i)
            numbers << QString::number(lines.at(i));
        QString list = numbers.join(QStringLiteral(", ")) + QStringLiteral("行目");
        // With 23 lines noted, the first 20 numbers are listed, followed by ほか3行.
        if (lines.size() > kShownLines)
            list += QStringLiteral("ほか%1行").arg(lines.size() - kShownLines);
        out << QString::fromUtf16(kWhat[k]) + QStringLiteral("：%1行（%2）").arg(lines.size()).arg(list);
    }
    return out.join(QStringLiteral("\r\n"));
}

void cLineNotice::Show(const QString &title) const
{
    if (!IsEmpty())
        Prompt::MsgBox(Text(), Mb::Information, title);
}
