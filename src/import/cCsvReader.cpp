#include "import/cCsvReader.h"

#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/mShellTvFormat.h"
#include "import/cReinsList.h"

#include <QFileInfo>

namespace {

const QString kTitle = QStringLiteral("ＣＳＶ取込");
const QString kUnchecked = QStringLiteral("  □");
constexpr int kColumnPixels = 120; // 1800 twips
constexpr int kNarrowPixels = 30;  // 450 twips

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

void Refuse()
{
    Prompt::MsgBox(S("このＣＳＶファイルは取り込めません。\r\n"), Mb::Exclamation, kTitle);
}

} // namespace

cCsvReader::cCsvReader(cReinsList &list) : m_list(list)
{
    // The list has no columns until a file lays them out.
    m_list.SetCols(0);
}

void cCsvReader::ClearCsvList()
{
    m_list.ClearReinsList();
}

void cCsvReader::SetupCsvListColumns(const QStringList &names)
{
    const int n = int(names.size());
    m_list.SetCols(n + 2);
    m_list.SetReinsColumn(0, kNarrowPixels, QString(), QString());
    m_list.SetTextMatrix(0, 0, S("No"));
    m_list.SetReinsColumn(1, kColumnPixels, names.value(0), names.value(0));
    m_list.SetReinsColumn(2, kNarrowPixels, QString(), QString());
    m_list.SetTextMatrix(0, 2, S("取込"));
    for (int k = 1; k < n; ++k)
        m_list.SetReinsColumn(k + 2, kColumnPixels, names.at(k), names.at(k));
    m_list.SetRowHeight(0, cReinsList::kRowHeight);
}

QString cCsvReader::StripEnclosingQuotes(const QString &text)
{
    if (!text.contains(u'"'))
        return text;
    return text.mid(1, qMax<qsizetype>(text.size() - 2, 0));
}

QString cCsvReader::FormatSlashDate(const QString &text, bool fourDigitYear)
{
    if (text.isEmpty() || text == u" ")
        return text;
    QStringList parts = text.split(u'/');
    if (parts.size() < 3)
        Err::Raise(9, S("インデックスが有効範囲にありません。"), S("FormatSlashDate"));
    for (int i = 1; i <= 2; ++i)
        if (parts[i].size() == 1)
            parts[i].prepend(u'0');
    return Vb::Format(parts.mid(0, 3).join(u'/'), fourDigitYear ? S("yyyy/mm/dd") : S("yy/mm/dd"));
}

QString cCsvReader::ConvertMonthYear(const QString &text)
{
    if (!text.contains(u'-'))
        return text;
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const qsizetype dash = text.indexOf(u'-');
    const QString month = text.left(dash);
    const QString year = text.mid(dash + 1);
    QString mm;
    for (int m = 0; m < 12; ++m)
        if (month == QLatin1String(kMonths[m]))
            mm = QString::number(m + 1).rightJustified(2, u'0');
    return (Vb::Val(year) >= 20 ? S("19") : S("20")) + year + u'/' + mm;
}

QString cCsvReader::ConvertCsvCell(const QString &header, const QString &value)
{
    // Built once: every cell of a file is converted by its header.
    static const QList<std::pair<QString, QString>> kRemovals = {
        {S("レインズ番号"), S("レインズ番号")}, {S("住所2"), S("住所2")},     {S("西暦築年月"), S("西暦")},
        {S("特選コード"), S("特選")},           {S("特色コード"), S("特色")}, {S("画像コード"), S("画像")}};
    static const QStringList kSlashDates = {S("最終メール送信日"), S("最終帯送信日"),   S("最終図面送信日"),
                                            S("確認日"),           S("最終原紙送信日"), S("最終間取信日"),
                                            S("最終写真送信日"),   S("最終地図送信日")};
    static const QString kRegistered = S("登録日"), kMoveIn = S("入居年月"), kDelivery = S("引渡年月");
    for (const auto &[h, remove] : kRemovals)
        if (header == h)
            return QString(value).remove(remove);
    if (kSlashDates.contains(header))
        return FormatSlashDate(value, false);
    if (header == kRegistered)
        return Vb::Format(value, S("yy/mm/dd"));
    if (header == kMoveIn || header == kDelivery)
        return Vb::Format(value, S("yyyy/mm/dd"));
    return value;
}

QStringList cCsvReader::JoinQuotedPieces(QStringList pieces, int n)
{
    int extra = int(pieces.size()) - n;
    const int last = int(pieces.size()) - 1;
    // The pieces keep their number: a join moves every later piece one place forward and the last keeps its text.
    const auto shiftFrom = [&pieces, last](int from) {
        for (int k = from; k < last; ++k)
            pieces[k] = pieces[k + 1];
    };
    int i = 0;
    while (extra > 0 && i <= last) {
        const QString &p = pieces.at(i);
        if (p.isEmpty()) {
            ++i;
            continue;
        }
        const bool opens = p.startsWith(u'"'), closes = p.endsWith(u'"');
        if (opens && !closes) {
            if (i + 1 > last)
                Err::Raise(9, S("インデックスが有効範囲にありません。"), S("ReadCsvFile"));
            pieces[i] += pieces.at(i + 1);
            shiftFrom(i + 1);
            --extra;
        } else if (closes && !opens) {
            if (i == 0)
                Err::Raise(9, S("インデックスが有効範囲にありません。"), S("ReadCsvFile"));
            pieces[i - 1] += p;
            shiftFrom(i);
            --extra;
        } else {
            ++i;
        }
    }
    return pieces;
}

void cCsvReader::ReadCsvFile(const QString &path)
{
    m_list.SetRows(1);
    m_list.SetChkGet(false);
    if (!QFileInfo::exists(path)) {
        Prompt::MsgBox(S("指定したファイルが見つかりません。\r\nErrorNo.53"), Mb::Critical, kTitle);
        m_list.ShowRowCount();
        return;
    }
    QString text;
    Err::Catch(
        [&] {
            if (!Cp932::ReadTextFile(path, text))
                Err::Raise(75, S("パス名が無効です。"), S("ReadCsvFile"));
            readLines(Cp932::SplitLines(text));
        },
        [&](const TvError &e) {
            if (e.Number() == 30006)
                Prompt::MsgBox(S("これ以上ファイルを読み込む事ができません。\r\nErrorNo.30006"), Mb::Critical, kTitle);
            else
                Prompt::MsgBox(S("ファイルが異常です。\r\nErrorNo.") + QString::number(e.Number()) +
                                   S("\r\nErrorInfo：") + e.Description(),
                               Mb::Critical, kTitle);
            m_list.ShowRowCount();
        });
}

void cCsvReader::readLines(const QStringList &lines)
{
    if (lines.isEmpty()) {
        m_list.ShowRowCount();
        return;
    }
    const QString &header = lines.first();
    for (const char *word : {"min", "希望", "max", "顧客番号"}) {
        if (header.contains(S(word))) {
            Refuse();
            m_list.SetCountText(S("0件"));
            return;
        }
    }
    if (header.contains(S("物件番号"))) {
        CsvDataKind = 0;
    } else if (header.contains(S("業者No"))) {
        CsvDataKind = 4;
    } else {
        Refuse();
        m_list.SetCountText(S("0件"));
        return;
    }
    QStringList names = header.split(u',');
    for (QString &name : names)
        name = StripEnclosingQuotes(name);
    const int n = int(names.size());
    bool laidOut = false;
    int sequence = 0;
    for (qsizetype l = 1; l < lines.size(); ++l) {
        QStringList pieces = lines.at(l).split(u',');
        if (pieces.size() < n)
            continue;
        if (pieces.size() > n)
            pieces = JoinQuotedPieces(pieces, n);
        pieces = pieces.mid(0, n);
        for (QString &p : pieces)
            p = StripEnclosingQuotes(p);
        if (!laidOut) {
            SetupCsvListColumns(names);
            laidOut = true;
        }
        QStringList cells(n + 2);
        cells[0] = QString::number(++sequence);
        cells[1] = ConvertCsvCell(names.at(0), pieces.at(0));
        cells[2] = kUnchecked;
        for (int k = 1; k < n; ++k)
            cells[k + 2] = mShellTv::DecodeLineBreaks(ConvertCsvCell(names.at(k), pieces.at(k)));
        const int row = m_list.Rows();
        m_list.SetRows(row + 1);
        m_list.SetRowTexts(row, std::move(cells));
    }
    for (int r = 0; r < m_list.Rows(); ++r)
        m_list.SetRowHeight(r, cReinsList::kRowHeight);
    m_list.ShowRowCount();
}
