/*
 * Turns a CSV file into rows of the import list, keeping notes on lines it skips or cuts.
 * ReadCsvFile resets the list and the notes, opens the file and hands it to readLines, which takes
 * the data kind from the header and then splits, cleans, shortens and stores one line at a time.
 * Field 0 goes to column 1 and field k to column k + 2, and the column setup and the row filling
 * must agree on this. Raised errors end the read and are shown in ReadCsvFile; rows stored before
 * the error stay in the list. The notes are shown only after a read that reached the end of the
 * file.
 */
#include "import/cCsvReader.h"

#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "data/Schema.h"
#include "data/mShellTvFormat.h"
#include "import/cReinsList.h"
#include "import/mPropertyListColumns.h"

#include <QFileInfo>

namespace {

const QString kTitle = QStringLiteral("ＣＳＶ取込");
const QString kUnchecked = QStringLiteral("  □");
constexpr int kColumnPixels = 120; // 1800 twips
constexpr int kNarrowPixels = 30;  // 450 twips

using Utf8Text::S;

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
    // Two columns are added for the sequence number and the check cell: three names give five
    // columns, with names 1 and 2 in columns 3 and 4. Columns 0 and 2 get empty names, so their
    // captions are set separately.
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
    // The quote may stand anywhere in the text; its presence alone decides. A lone quote gives an
    // empty text, as the length is held at 0, and doubled quotes inside a value stay doubled.
    if (!text.contains(u'"'))
        return text;
    return text.mid(1, qMax<qsizetype>(text.size() - 2, 0));
}

QString cCsvReader::FormatSlashDate(const QString &text, bool fourDigitYear)
{
    if (text.isEmpty() || text == u" ")
        return text;
    QStringList parts = text.split(u'/');
    // The error is not handled here: during a file read it goes up to ReadCsvFile and ends the
    // import of the file at this line.
    if (parts.size() < 3)
        Err::Raise(9, S("インデックスが有効範囲にありません。"), S("FormatSlashDate"));
    // Only month and day are padded, and parts after the third are dropped: "2024/3/5" becomes
    // "2024/03/05" before the final format shortens the year where asked.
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
    // Years from 20 up belong to the 1900s and lower ones to the 2000s: "Mar-20" gives "1920/03"
    // and "Mar-19" gives "2019/03".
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
    // Headers are compared whole, and each occurrence of the paired text is removed from the
    // value: under 西暦築年月, "西暦1980/03" becomes "1980/03".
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

QStringList cCsvReader::JoinQuotedPieces(QStringView line, int n, bool *lost)
{
    // The pieces as the rebuilding sees them: a join moves every later piece one place forward and the last place
    // keeps its text, so past the line's end the last piece comes again.
    const qsizetype count = line.count(u',') + 1;
    // This is the last place before any join. It stays fixed while the joins use up pieces, and it
    // decides below where an opening quote can find no partner.
    const qsizetype last = count - 1;
    const QStringView lastPiece = line.mid(line.lastIndexOf(u',') + 1);
    qsizetype pos = 0;
    const auto next = [&]() -> QStringView {
        // After the last piece pos is one past the line's size. A pos equal to the size is still
        // valid: it is the empty piece after a trailing comma.
        if (pos > line.size())
            return lastPiece;
        qsizetype comma = line.indexOf(u',', pos);
        if (comma < 0)
            comma = line.size();
        const QStringView piece = line.mid(pos, comma - pos);
        pos = comma + 1;
        return piece;
    };
    // The surplus is the number of joins needed. Once it reaches 0 the remaining pieces are taken
    // as they are, whatever quotes they hold.
    qsizetype extra = count - n;
    QStringList out;
    out.reserve(n);
    QString cur = next().toString();
    // Only joins up to place n can change the first n fields; the visit ends there.
    int i = 0;
    while (extra > 0 && i <= n) {
        const bool opens = cur.startsWith(u'"'), closes = cur.endsWith(u'"');
        // An opened value takes in the next piece without the comma between them, and stays
        // current until it closes: with n = 2, "a,b",c gives "ab" and c.
        if (!cur.isEmpty() && opens && !closes) {
            // With n + 1 pieces the last place is n itself, so this test must come before the
            // break at n, which would otherwise hide the error.
            if (i == last)
                Err::Raise(9, S("インデックスが有効範囲にありません。"), S("ReadCsvFile"));
            if (i == n)
                break;
            cur += next();
            --extra;
        } else if (!cur.isEmpty() && closes && !opens) {
            // A piece that only closes a quote belongs to the field before it, and place 0 has
            // none. At place n the join still counts, since it changes field n - 1; this is why
            // the loop runs up to i <= n.
            if (i == 0)
                Err::Raise(9, S("インデックスが有効範囲にありません。"), S("ReadCsvFile"));
            out.last() += cur;
            cur = next().toString();
            --extra;
        } else {
            if (i == n)
                break;
            // The output grows only together with i, so its size equals i throughout this loop and
            // out.last() is the field at place i - 1.
            out << cur;
            cur = next().toString();
            ++i;
        }
    }
    while (out.size() < n) {
        out << cur;
        cur = next().toString();
    }
    // Surplus left over means that whole pieces were dropped: a,b,c with n = 2 keeps a and b and
    // sets the flag.
    if (lost)
        *lost = extra > 0;
    return out;
}

void cCsvReader::ShowNotice() const
{
    if (m_readDone)
        m_notice.Show(kTitle);
}

void cCsvReader::ReadCsvFile(const QString &path, bool showNotice)
{
    m_list.SetRows(1);
    m_list.SetChkGet(false);
    // The notes and the result of the previous read go before any check can end this one, so
    // ShowNotice cannot show them for the new file.
    m_notice = cLineNotice();
    m_readDone = false;
    // A device or a pipe is no file to import, and one that never ends would be read for ever.
    if (!QFileInfo(path).isFile()) {
        Prompt::MsgBox(S("指定したファイルが見つかりません。\r\nErrorNo.53"), Mb::Critical, kTitle);
        m_list.ShowRowCount();
        return;
    }
    Err::Catch(
        [&] {
            Cp932::LineReader in(path);
            if (!in.Open())
                Err::Raise(75, S("パス名が無効です。"), S("ReadCsvFile"));
            // A file saved as UTF-8 throughout is read so: its Japanese would read as other text in the code page.
            in.SetUtf8(Cp932::LineReader::IsUtf8File(path));
            m_readDone = readLines(in);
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
    if (showNotice)
        ShowNotice();
}

namespace {

[[noreturn]] void ReadFailed(const Cp932::LineReader &in)
{
    // Next returns false both at the end of the file and on a failure, so its callers test
    // ReadFailed before they take the file as finished.
    Err::Raise(57, in.FailureDescription(), S("ReadCsvFile"));
}

// The characters the column named by a header holds; a name no column has is held to a memo's length.
int ColumnChars(short kind, const QString &name)
{
    const Schema::ColumnDef *def =
        kind == 4 ? Schema::FindColumn(S("業者マスタ"), name) : PropertyListColumns::Find(name);
    // Only text columns with a size give a limit here; numbers, dates and unknown names get the
    // memo length.
    if (def && def->type == QLatin1String(Schema::kText) && def->size > 0)
        return def->size;
    return cCsvReader::kMemoChars;
}

// A field cut by the end of the file: it opens a quote that never closes.
bool OpensUnclosed(const QString &piece)
{
    // A single quote character both starts and ends the piece, so the size test is needed to count
    // it as unclosed.
    return piece.startsWith(u'"') && (piece.size() < 2 || !piece.endsWith(u'"'));
}

} // namespace

// Returns true only when the file was read to its end. An empty or refused file gives false, which
// keeps the notice from being shown.
bool cCsvReader::readLines(Cp932::LineReader &in)
{
    QString header;
    if (!in.Next(header)) {
        if (in.ReadFailed())
            ReadFailed(in);
        m_list.ShowRowCount();
        return false;
    }
    in.CheckCodePage(S("ReadCsvFile"));
    // The words are looked for anywhere in the header line, so one inside a longer column name
    // refuses the file too.
    for (const char *word : {"min", "希望", "max", "顧客番号"}) {
        if (header.contains(S(word))) {
            Refuse();
            m_list.SetCountText(S("0件"));
            return false;
        }
    }
    // The property number is tested first, so a header holding both names counts as a property
    // file. A refused file leaves CsvDataKind as it was.
    if (header.contains(S("物件番号"))) {
        CsvDataKind = 0;
    } else if (header.contains(S("業者No"))) {
        CsvDataKind = 4;
    } else {
        Refuse();
        m_list.SetCountText(S("0件"));
        return false;
    }
    if (in.HadBadBytes())
        m_notice.Add(cLineNotice::BadBytes, in.LineNumber());
    QStringList names = header.split(u',');
    // The quotes must go before the names are used, since the column lookup and ConvertCsvCell
    // compare whole names.
    for (QString &name : names)
        name = StripEnclosingQuotes(name);
    const int n = int(names.size());
    QList<int> chars(n);
    for (int k = 0; k < n; ++k)
        chars[k] = ColumnChars(CsvDataKind, names.at(k));
    bool laidOut = false;
    int sequence = 0;
    QString line;
    while (in.Next(line)) {
        in.CheckCodePage(S("ReadCsvFile"));
        const qint64 lineNo = in.LineNumber();
        // The last line of a file cut short has no line break.
        const bool unended = !in.LineEnded();
        const qsizetype count = line.count(u',') + 1;
        // A line with too few fields is dropped. It is noted as a cut file when it has no line
        // break, as skipped when it holds text, and not at all when it is blank.
        if (count < n) {
            if (unended)
                m_notice.SetCutShort(lineNo);
            else if (!Vb::Trim(line).isEmpty())
                m_notice.Add(cLineNotice::Skipped, lineNo);
            continue;
        }
        bool lost = false, cutEarly = false;
        QStringList pieces;
        if (count > n) {
            pieces = JoinQuotedPieces(line, n, &lost);
        } else {
            // A field far longer than its column is cut before its cleaning, which then works on no more than a
            // few times what the column holds (a line-break marker shrinks at most four characters to one).
            pieces.reserve(n);
            qsizetype k = 0;
            for (const QStringView piece : QStringView(line).tokenize(u',')) {
                // A 20-character column keeps 4 × 20 + 16 = 96 characters. The index stays in
                // range because this branch has exactly n pieces.
                const qsizetype keep = 4 * qsizetype(chars.at(k++)) + 16;
                // The early cut is remembered because the cleaned value may then fit its column,
                // and the length check further down would not report the loss.
                cutEarly = cutEarly || piece.size() > keep;
                pieces << piece.left(keep).toString();
            }
        }
        // The pieces are copies and not views, so the line's text can be released before the row
        // is built.
        line.clear();
        // A last line without a line break is kept when its last field is complete; only an
        // unclosed quote there marks it as cut short.
        if (unended && OpensUnclosed(pieces.last())) {
            m_notice.SetCutShort(lineNo);
            continue;
        }
        if (lost)
            m_notice.Add(cLineNotice::Cut, lineNo);
        if (in.HadBadBytes())
            m_notice.Add(cLineNotice::BadBytes, lineNo);
        for (QString &p : pieces)
            p = StripEnclosingQuotes(p);
        // The columns are laid out at the first line that is kept, so a file with nothing but a
        // header lays out none.
        if (!laidOut) {
            SetupCsvListColumns(names);
            laidOut = true;
        }
        QStringList cells(n + 2);
        // The sequence counts stored rows, not file lines, so skipped lines leave no gap. The
        // notes use the file's line number instead.
        cells[0] = QString::number(++sequence);
        cells[1] = ConvertCsvCell(names.at(0), pieces.at(0));
        cells[2] = kUnchecked;
        for (int k = 1; k < n; ++k)
            cells[k + 2] = mShellTv::DecodeLineBreaks(ConvertCsvCell(names.at(k), pieces.at(k)));
        // The limit applies to the cleaned value, after quotes, prefixes and line-break markers
        // were converted. The check cell in column 2 is left out.
        for (int k = 0; k < n; ++k) {
            QString &cell = cells[k == 0 ? 1 : k + 2];
            if (cell.size() > chars.at(k)) {
                cell.truncate(chars.at(k));
                m_notice.Add(cLineNotice::LongField, lineNo);
            }
        }
        if (cutEarly)
            m_notice.Add(cLineNotice::LongField, lineNo);
        // Row 0 is the header row, so the row count before growing is the index of the new row.
        const int row = m_list.Rows();
        m_list.SetRows(row + 1);
        m_list.SetRowTexts(row, std::move(cells));
    }
    if (in.ReadFailed())
        ReadFailed(in);
    for (int r = 0; r < m_list.Rows(); ++r)
        m_list.SetRowHeight(r, cReinsList::kRowHeight);
    m_list.ShowRowCount();
    return true;
}
