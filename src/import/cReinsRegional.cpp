// The regional REINS readers: East-Japan and Chubu, Kinki (header and positional) and Friends/West-Japan.
#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/SysLib.h"
#include "data/mShellTvFormat.h"
#include "import/cLineNotice.h"
#include "import/cReinsReaders.h"
#include "import/mReinsNumbers.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// Turns the text files of several REINS layouts into rows of the list held by m_list. Each reader
// clears the list, takes the whole file through ReadLines, then splits a line, turns its codes
// into words, builds the cells and adds a row. Cells find their fields by position through the
// レインズ定義 table, or by header name through a ReinsColumn map that WalkColumns applies. The work
// runs inside Err::Catch: an error ends the run with a message, and rows added before it are not
// taken back. Odd lines are gathered in a cLineNotice, shown when the run ended without an error.
const QString kMark = QStringLiteral("  □");

// The file's lines; 53 when it is missing, 75 when it cannot be opened, 57 when a read fails. Lines holding
// bytes of no character are noted; ended tells whether the last line had its line break. A file saved as UTF-8
// throughout is read so; a line saved as UTF-8 amid Shift-JIS lines ends the lines before it, and stop holds the
// error the reader raises once it has listed them.
QStringList ReadLines(const QString &path, cLineNotice &notice, bool &ended, std::optional<TvError> &stop)
{
    // isFile is false for a folder too, so a folder's path also ends as 53 and does not reach
    // Open.
    if (!QFileInfo(path).isFile())
        Err::Raise(53, Err::StandardDescription(53), QStringLiteral("cReinsReaders"));
    Cp932::LineReader in(path);
    if (!in.Open())
        Err::Raise(75, Err::StandardDescription(75), QStringLiteral("cReinsReaders"));
    // The encoding is settled for the whole file here, ahead of the first Next.
    in.SetUtf8(Cp932::LineReader::IsUtf8File(path));
    QStringList lines;
    QString line;
    // An empty file never enters the loop, so it counts as properly ended.
    ended = true;
    while (in.Next(line)) {
        try {
            in.CheckCodePage(QStringLiteral("cReinsReaders"));
        } catch (const TvError &e) {
            // The failing line is not appended, and ended still tells about the line before it.
            // That line is therefore not mistaken for a cut end of the file.
            stop = e;
            break;
        }
        if (in.HadBadBytes())
            notice.Add(cLineNotice::BadBytes, in.LineNumber());
        // Overwritten with each line, so after the loop it speaks of the last line taken.
        ended = in.LineEnded();
        lines << line;
    }
    // The loop stops on a failed read as well as at the end of the file; this tells the two apart.
    // Raising here drops the lines read so far, so a file that breaks off in a read error lists no
    // rows at all.
    if (in.ReadFailed())
        Err::Raise(57, in.FailureDescription(), QStringLiteral("cReinsReaders"));
    return lines;
}

// A line passed over for its field count: noted, as the file's cut end when it is the last line and unended.
void NoteShortLine(cLineNotice &notice, const QStringList &lines, qsizetype index, bool ended)
{
    // A blank line is no lost record and is passed over without a note.
    if (Vb::Trim(lines.at(index)).isEmpty())
        return;
    if (index == lines.size() - 1 && !ended)
        notice.SetCutShort(index + 1);
    else
        notice.Add(cLineNotice::Skipped, index + 1);
}

// The fields of a line as views into it; the line outlives them.
using FieldViews = QVarLengthArray<QStringView, 128>;

// Split at ",". A field is quoted when it opens with a quote and its closing quote ("" standing for one quote) is
// directly followed by a comma or the line's end: such a field is kept whole, commas included. Any other field
// ends at the next comma, so one stray quote never moves the fields after it.
void SplitQuotedViews(const QString &line, FieldViews &out)
{
    out.clear();
    const QStringView text(line);
    const qsizetype n = text.size();
    qsizetype pos = 0;
    // Each round takes one field and stops when that field reaches the line's end. "a," gives two
    // fields: after the comma pos is 2, equal to n, so an empty field is added before the return.
    // An empty line gives one empty field in the same way.
    for (;;) {
        // Stays -1 until a closing quote is accepted; below, -1 means the field is cut at the next
        // comma.
        qsizetype end = -1;
        if (pos < n && text[pos] == u'"') {
            for (qsizetype j = pos + 1; j < n; ++j) {
                if (text[j] != u'"')
                    continue;
                // A doubled quote is text, so both characters are stepped over and the search for
                // the closing quote goes on.
                if (j + 1 < n && text[j + 1] == u'"') {
                    ++j;
                    continue;
                }
                // The first single quote decides. In "a,b",c it is followed by a comma, so the
                // fields are "a,b" and c. In "ab"c,d it is followed by c, so end stays -1 and the
                // plain cut gives "ab"c and d.
                if (j + 1 == n || text[j + 1] == u',')
                    end = j + 1;
                break;
            }
        }
        if (end < 0) {
            end = pos;
            while (end < n && text[end] != u',')
                ++end;
        }
        // The view keeps the enclosing quotes; taking them off is left to whoever reads the field.
        out.append(text.mid(pos, end - pos));
        if (end >= n)
            return;
        pos = end + 1;
    }
}

// Split at every ",", as QString::split cuts.
void SplitViews(const QString &line, FieldViews &out)
{
    out.clear();
    const QStringView text(line);
    const char16_t *d = text.utf16();
    const qsizetype n = text.size();
    qsizetype pos = 0;
    for (;;) {
        // A plain scan: the fields are short, where a search call costs more than it saves.
        qsizetype end = pos;
        while (end < n && d[end] != u',')
            ++end;
        // Quotes mean nothing here: a quoted value with a comma comes out as two pieces. The
        // Friends/West reader counts the pieces and lets RepairQuotes join them.
        out.append(text.mid(pos, end - pos));
        if (end >= n)
            return;
        pos = end + 1;
    }
}

// cReinsReaders::StripQuotes of a view, as a text over the line's own characters: no copy is made, so the text
// must not outlive the line (OwnCells copies what a row keeps).
QString InPlace(QStringView text)
{
    // A text without a quote is passed on as it is. With one, the first and last characters go and
    // inner doubled quotes stay: "a""b" becomes a""b. A lone quote is too short to have two ends
    // and raises 5.
    if (text.contains(u'"')) {
        if (text.size() < 2)
            Err::Raise(5, Err::StandardDescription(5), QStringLiteral("StripQuotes"));
        text = text.mid(1, text.size() - 2);
    }
    // fromRawData only borrows the characters. Changing such a QString makes Qt give it a buffer
    // of its own first, so a converter may rewrite the text without touching the line.
    return QString::fromRawData(reinterpret_cast<const QChar *>(text.data()), text.size());
}

// Gives each cell that still lies over the line's characters a copy of its own.
void OwnCells(QStringList &cells, const QString &line)
{
    // The borrowed cells hold addresses inside this buffer, so line must be the same, unchanged
    // string that the fields were cut from; a copy with its own buffer would match none of them.
    const QChar *from = line.constData();
    const QChar *to = from + line.size();
    // A cell borrows when its pointer lies between from and to. The end is included because an
    // empty field at the end of the line points exactly there. Converted words have buffers of
    // their own and null cells have no characters, so both are left alone. A borrowed cell left
    // uncopied would point at freed memory once the reader's lines are gone.
    for (QString &cell : cells)
        if (const QChar *p = cell.constData(); p >= from && p <= to && !cell.isNull())
            cell = QString(p, cell.size());
}

// The same fields as texts of their own.
QStringList SplitQuotedLine(const QString &line)
{
    // Without a quote both ways cut at the same commas, so the quote scan is skipped.
    if (!line.contains(u'"'))
        return line.split(u',');
    FieldViews views;
    SplitQuotedViews(line, views);
    QStringList out;
    out.reserve(views.size());
    for (const QStringView v : views)
        out.append(v.toString());
    return out;
}

// Reads a field by position and raises 9 outside the fields. A record of a header layout that is
// too short for a name its header holds ends the run here. Callers turn the -1 of a name the
// header lacks into empty text before they call.
QStringView At(const FieldViews &f, qint64 k)
{
    if (k < 0 || k >= f.size())
        Err::Raise(9, Err::StandardDescription(9), QStringLiteral("cReinsReaders"));
    return f[qsizetype(k)];
}

// cReinsReaders::StripQuotes of a view.
QString Unquoted(QStringView text)
{
    // The copying counterpart of InPlace, with the same rule for quotes. Cells made through it own
    // their characters, which is why the Friends/West reader needs no OwnCells.
    if (!text.contains(u'"'))
        return text.toString();
    if (text.size() < 2)
        Err::Raise(5, Err::StandardDescription(5), QStringLiteral("StripQuotes"));
    return text.mid(1, text.size() - 2).toString();
}

// The same check for a list of texts, used with the positions from レインズ定義. A null entry there is
// held as -1 and raises 9 as soon as its column is read. The result refers into f, so f must stay
// as it is while it is used.
const QString &At(const QStringList &f, qint64 k)
{
    if (k < 0 || k >= f.size())
        Err::Raise(9, Err::StandardDescription(9), QStringLiteral("cReinsReaders"));
    return f.at(qsizetype(k));
}

using ReinsNumbers::Leading;
using ReinsNumbers::Whole;
using ReinsNumbers::Whole16;

// Empty is 0; anything else must be a number as a whole (13).
QString Strict(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("0");
    // IsNumeric is asked just for texts that IsPlain refuses. The error is caught by nothing
    // before the reader's Err::Catch, so one bad number ends the run, not merely its record.
    if (!ReinsNumbers::IsPlain(text) && !Vb::IsNumeric(text))
        Err::Raise(13, Err::StandardDescription(13), QStringLiteral("cReinsReaders"));
    return ReinsNumbers::Number(text);
}

// The message for the East-Japan and Kinki readers: 53 has a text of its own, any other error
// shows its number and description. The Friends/West reader has its own handler.
void ShowRegionalFailure(const TvError &e)
{
    if (e.Number() == 53)
        Prompt::MsgBox(QStringLiteral("指定したファイルが見つかりません。\r\nErrorNo.53"), Mb::Critical,
                       QStringLiteral("レインズ取込"));
    else
        Prompt::MsgBox(QStringLiteral("ErrorNo：") + QString::number(e.Number()) +
                           QStringLiteral("\r\nErrorDescription：") + e.Description(),
                       Mb::Critical, QStringLiteral("エラー情報"));
}

// Rent records are counted and not listed. The list keeps the count as text; Val reads an empty
// text as 0, so the first rent record makes it 1.
void CountRent(cReinsList &list)
{
    list.SetRentRowCount(Vb::CStr(Vb::Val(list.RentRowCount()) + 1));
}

// Names of a header line to their positions; a repeated name raises 457.
void AddName(QHash<QString, qint32> &names, const QString &name, qint32 position)
{
    // Empty names count as well: a header with two empty fields raises 457. Keeping one of two
    // equal names would leave it unclear which field a cell comes from.
    if (names.contains(name))
        Err::Raise(457, Err::StandardDescription(457), QStringLiteral("cReinsReaders"));
    names.insert(name, position);
}

} // namespace

// Reads one layout's column definitions: entry 0 of the result belongs to list column 1, entry 1
// to column 2 and so on, as DefinitionOf expects. orderColumn is joined into the statement
// unquoted, so it must be a plain column name like the literals the readers pass.
QList<qint32> cReinsReaders::definitionColumns(const QString &orderColumn, const QString &fieldColumn) const
{
    QList<qint32> out;
    cRecordset rs = m_db.OpenRecordset(QStringLiteral("SELECT * FROM レインズ定義 ORDER BY ") + orderColumn +
                                       QStringLiteral(" ASC"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Field(fieldColumn);
        // A null keeps its place as -1; leaving it out would shift the definitions of all later
        // columns.
        out << (v.isNull() ? -1 : Vb::CLng(v));
    }
    return out;
}

namespace {

// The definition row of a list column (from 1); a table with too few rows has no current row (3021).
qint32 DefinitionOf(const QList<qint32> &defs, int col)
{
    // The readers ask this for each column from 1 up, even for those whose cell they fill in
    // another way. The table therefore needs at least one row less than the list has columns.
    if (col - 1 >= defs.size())
        Err::Raise(3021, QStringLiteral("カレント レコードがありません。"), QStringLiteral("cReinsReaders"));
    return defs.at(col - 1);
}

} // namespace

// ---- East-Japan and Chubu ----

namespace {

// The number step of the East-Japan layout: what each field it touches becomes, in the order they are taken. The
// list columns themselves come from レインズ定義.
enum class EastRule : quint8 {
    Unquote, // without its enclosing quotes
    Leading, // its leading number
    Whole    // its leading number to the nearest integer
};

// One entry of the number step: which field is changed and by which rule.
struct EastStep
{
    // Counted from 0 among the split fields. A qint8 ends at 127, which is enough for the 98 used
    // below but limits what can be added.
    qint8 field;
    EastRule rule;
};

// The pairs 68/69, 72/73, 76/77 and 80/81 are the last two fields of the four room groups, so
// BuildRoomDetails later gets them as numbers. Each field appears once; a second entry for one
// would work on the result of the first.
constexpr EastStep kEastSteps[] = {
    {1, EastRule::Unquote},  {16, EastRule::Unquote}, {45, EastRule::Unquote}, {6, EastRule::Leading},
    {7, EastRule::Leading},  {8, EastRule::Leading},  {9, EastRule::Leading},  {10, EastRule::Leading},
    {68, EastRule::Leading}, {72, EastRule::Leading}, {76, EastRule::Leading}, {80, EastRule::Leading},
    {97, EastRule::Leading}, {18, EastRule::Whole},   {19, EastRule::Whole},   {21, EastRule::Whole},
    {22, EastRule::Whole},   {24, EastRule::Whole},   {41, EastRule::Whole},   {46, EastRule::Whole},
    {57, EastRule::Whole},   {58, EastRule::Whole},   {59, EastRule::Whole},   {60, EastRule::Whole},
    {69, EastRule::Whole},   {73, EastRule::Whole},   {77, EastRule::Whole},   {81, EastRule::Whole},
    {94, EastRule::Whole},   {98, EastRule::Whole},
};

} // namespace

// Lists an East-Japan or Chubu file, which is read by position and has no header line to look
// names up in. The fields are converted in place in f, and the cells are then picked out of f by
// レインズ定義, so a conversion placed after the cells are built would not reach the row.
void cReinsReaders::ReadEastReinsFile(const QString &path)
{
    m_list.ClearReinsList();
    m_list.SetChkGet(false);
    qint32 rows = 0;
    cLineNotice notice;
    // read is true when the whole run went through without an error; that decides below whether
    // the notice is shown.
    const bool read = Err::Catch(
        [&] {
            bool ended = true;
            std::optional<TvError> stop;
            const QStringList lines = ReadLines(path, notice, ended, stop);
            QList<qint32> defs;
            bool defsRead = false;
            const int cols = m_list.Cols();
            FieldViews views;
            QStringList f;
            for (qsizetype li = 0; li < lines.size(); ++li) {
                // The fields are read in place over the line; OwnCells copies what the row keeps.
                SplitQuotedViews(lines.at(li), views);
                f.clear();
                // Each text borrows the line's characters, so the many fields that reach no cell
                // cost no copy.
                for (const QStringView view : views)
                    f.append(QString::fromRawData(reinterpret_cast<const QChar *>(view.data()), view.size()));
                for (const EastStep &step : kEastSteps) {
                    // The steps run before the field count is checked, so a short line gets here
                    // too; positions it lacks are passed over.
                    if (step.field >= f.size())
                        continue;
                    QString &field = f[step.field];
                    switch (step.rule) {
                    case EastRule::Unquote:
                        field = StripQuotes(field);
                        break;
                    case EastRule::Leading:
                        field = Leading(field);
                        break;
                    case EastRule::Whole:
                        field = Whole(field);
                        break;
                    }
                }
                // f[100] is the highest position the conversions below touch, so a record needs at
                // least 101 fields.
                if (f.size() - 1 < 100) {
                    NoteShortLine(notice, lines, li, ended);
                    continue;
                }
                ConvertEastRoadCodes(f[26], f[27], f[29], f[32], f[33]);
                // This comes before ConvertMeasureWay, ConvertNowCondition and ConvertParking,
                // which take f[4] as this call leaves it.
                ConvertKindAndType(f[4], f[5]);
                qint16 rooms = 0;
                QString layout;
                ConvertRoomLayout(f[23], rooms, layout);
                ConvertLandCategory(f[35]);
                ConvertCityPlan(f[36]);
                ConvertTradeForm(f[37]);
                ConvertFeeForm(f[38]);
                ConvertMeasureWay(f[4], f[47]);
                ConvertNowCondition(f[4], f[48]);
                ConvertDeliveryTime(f[49]);
                ConvertEraYearMonth(f[50]);
                ConvertEraYearMonth(f[34]);
                ConvertTenDays(f[51]);
                ConvertLandLaw(f[52]);
                ConvertUseArea(f[53]);
                ConvertLandRight(f[54]);
                ConvertStructure(f[82]);
                f[61] = ConvertReinsDirection(f[61]);
                ConvertParking(f[4], f[56]);
                ConvertBuildCondition(f[55]);
                QString years;
                QString months;
                // The period is split into two texts that have no field of their own; they go
                // straight into columns 63 and 64.
                SplitLeasePeriod(f[93], years, months);
                ConvertYesNo(f[99]);
                ConvertManagementForm(f[100]);
                ConvertSaleStop(f[3]);
                ConvertRoadState(f[28]);
                ConvertYesNo(f[30]);
                ConvertWidthText(f[31]);
                f[87] = ConvertReinsDirection(f[87]);
                f[89] = ConvertReinsDirection(f[89]);
                ConvertWidthText(f[88]);
                ConvertWidthText(f[90]);
                // Built up over four calls, one for each group of four fields: 66 to 69, 70 to 73,
                // 74 to 77 and 78 to 81.
                QString details;
                for (int b : {66, 70, 74, 78})
                    BuildRoomDetails(details, f[b], f[b + 1], f[b + 2], f[b + 3]);
                // Stored after the loop, because the first group still reads the original f[67].
                f[67] = details;

                // The definitions are read once, at the first record long enough to list. A file
                // without such a record does not touch the table.
                if (!defsRead) {
                    defs = definitionColumns(QStringLiteral("東部配列No"), QStringLiteral("東部取得配列"));
                    defsRead = true;
                }
                // The cells first: a record that fails adds no row.
                QStringList c(cols);
                // rows grows only when a row is added, so skipped lines leave no gap in the
                // numbering.
                c[0] = QString::number(rows + 1);
                for (int col = 1; col < cols; ++col) {
                    const qint32 def = DefinitionOf(defs, col);
                    if (col == 2)
                        c[col] = kMark;
                    else if (col == 63)
                        c[col] = years;
                    else if (col == 64)
                        c[col] = months;
                    else
                        c[col] = At(f, def);
                }
                // The last point at which the cells can be given copies: the next statement moves
                // c into the list, which outlives lines.
                OwnCells(c, lines.at(li));
                m_list.AppendRow(std::move(c), cReinsList::kRowHeight);
                ++rows;
            }
            // Thrown inside the Catch, so the error is shown with the rows before the bad line
            // already in the list; read is then false and the notice stays away.
            if (stop)
                throw *stop;
        },
        ShowRegionalFailure);
    // Stands outside the Catch so that the count also fits the rows left after a failed run.
    m_list.ShowRowCount();
    if (read)
        notice.Show(QStringLiteral("レインズ取込"));
}

// ---- Kinki, with a header line ----

namespace {

// Declared ahead for WalkColumns, which stands before the word table.
QString MapStructureWord(const QString &text);

// How a cell of a header layout (Kinki, Friends/West) is made from its named field. A name the header lacks
// reads as a null text.
enum class ReinsRule : quint8 {
    AsRead,          // the value, quotes removed
    Number,          // its leading number
    NumberOrZero,    // its leading number; "0" when the header lacks the name
    Strict,          // a strict number
    Whole16,         // a whole number in 16 bits
    WholeOrMinusOne, // a whole number; "-1" for an empty value
    Date,            // ConvertReinsDate
    Structure,       // the structure word
    Narrow,          // narrowed
    Derived          // made by the layout's own code from one or more fields
};

// One list column of a header layout: the column, the name of the field it is made from and the rule.
struct ReinsColumn
{
    // An index into the cells of a row; WalkColumns does not enlarge the row, so it must already
    // hold this column.
    qint16 column;
    const char16_t *name;
    ReinsRule rule;
};

// The era year-months of the date texts of one file, each text converted once: a file repeats few of them. At
// most kKept texts are kept, so memory stays small whatever the file.
class DateForms
{
public:
    QString Of(const QString &text)
    {
        // Keyed by the text exactly as read, so two spellings of one date are converted and kept
        // separately.
        if (const auto it = m_forms.constFind(text); it != m_forms.constEnd())
            return *it;
        const QString form = cReinsReaders::ConvertReinsDate(text);
        // Once the table is full, new texts are still converted, just not kept; the result is the
        // same either way.
        if (m_forms.size() < kKept)
            m_forms.insert(text, form);
        return form;
    }

private:
    static constexpr qsizetype kKept = 4096;
    QHash<QString, QString> m_forms;
};

// The header positions of a column map's names, once per file; -1 for a name the header lacks.
template <std::size_t N>
std::array<qint32, N> ResolveColumns(const QHash<QString, qint32> &names, const ReinsColumn (&map)[N])
{
    std::array<qint32, N> at;
    // A name may stand in the map several times, as 間取り does for columns 18 and 19 of Kinki; each
    // entry gets the same position.
    for (std::size_t k = 0; k < N; ++k)
        at[k] = names.value(QString::fromUtf16(map[k].name), -1);
    return at;
}

// Fills the cells of one record from its fields by a layout's column map, in column order; derive(column) makes
// a derived column's cells at its place in that order.
// v(position) reads a field (a null text for -1).
template <std::size_t N, typename Value, typename Derive>
void WalkColumns(const ReinsColumn (&map)[N], const std::array<qint32, N> &at, const Value &v, QStringList &c,
                 DateForms &dates, const Derive &derive)
{
    // The map's order matters when a record has more than one bad value: the first entry that
    // raises decides which error the user sees, and the record adds no row.
    for (std::size_t k = 0; k < N; ++k) {
        const ReinsColumn &m = map[k];
        QString &cell = c[m.column];
        switch (m.rule) {
        case ReinsRule::AsRead:
            cell = v(at[k]);
            break;
        case ReinsRule::Number:
            cell = Leading(v(at[k]));
            break;
        case ReinsRule::NumberOrZero:
            // Tested by position, not by text: an empty value under a name that exists still goes
            // through Leading.
            cell = at[k] >= 0 ? Leading(v(at[k])) : QStringLiteral("0");
            break;
        case ReinsRule::Strict:
            cell = Strict(v(at[k]));
            break;
        case ReinsRule::Whole16:
            cell = Whole16(v(at[k]));
            break;
        case ReinsRule::WholeOrMinusOne: {
            // A name the header lacks reads as null, which is empty too, so it also gives "-1".
            const QString t = v(at[k]);
            cell = t.isEmpty() ? QStringLiteral("-1") : Whole(t);
            break;
        }
        case ReinsRule::Date:
            cell = dates.Of(v(at[k]));
            break;
        case ReinsRule::Structure:
            cell = MapStructureWord(v(at[k]));
            break;
        case ReinsRule::Narrow:
            cell = WidthConv::ToNarrow(v(at[k]));
            break;
        case ReinsRule::Derived:
            // derive writes into the row itself and may fill more than the named column; the
            // Friends/West entry for 3 fills 4 as well.
            derive(m.column);
            break;
        }
    }
}

// The list columns of the layout in column order (cells 0 and 2 are the row number and the mark).
constexpr ReinsColumn kKinkiColumns[] = {
    {1, u"物件番号", ReinsRule::AsRead},
    {3, u"物件種別", ReinsRule::Derived},
    {4, u"物件種目", ReinsRule::Derived},
    {5, u"価格／賃料（万円）", ReinsRule::Number},
    {6, u"土地面積（平米）", ReinsRule::Number},
    {7, u"坪単価（万円）", ReinsRule::Number},
    {8, u"修繕積立金", ReinsRule::NumberOrZero},
    {9, u"建物面積／専有面積（平米）", ReinsRule::Number},
    {10, u"私道面積／バルコニー面積（平米）", ReinsRule::Number},
    {11, u"沿線", ReinsRule::AsRead},
    {12, u"駅", ReinsRule::AsRead},
    {13, u"所在地", ReinsRule::AsRead},
    {14, u"バス（分）", ReinsRule::Number},
    {15, u"徒歩その１（分）", ReinsRule::Number},
    {16, u"建ぺい率（％）", ReinsRule::Number},
    {17, u"容積率（％）", ReinsRule::Number},
    {18, u"間取り", ReinsRule::Derived},
    {19, u"間取り", ReinsRule::Derived},
    {20, u"築年月", ReinsRule::Date},
    {21, u"地目", ReinsRule::Derived},
    {22, u"地勢", ReinsRule::AsRead},
    {23, u"都市計画", ReinsRule::Derived},
    {24, u"取引態様", ReinsRule::Derived},
    {25, u"報酬形態", ReinsRule::Derived},
    {26, u"マンション名", ReinsRule::AsRead},
    {27, u"管理費（円）", ReinsRule::Number},
    {28, u"会員名", ReinsRule::AsRead},
    {29, u"ＴＥＬ", ReinsRule::AsRead},
    {30, u"FAX", ReinsRule::AsRead},
    {31, u"E-mail", ReinsRule::AsRead},
    {32, u"事務所所在地", ReinsRule::AsRead},
    {33, u"担当者", ReinsRule::AsRead},
    {34, u"消費税額", ReinsRule::Number},
    {35, u"面積計測方式", ReinsRule::AsRead},
    {36, u"現況", ReinsRule::Derived},
    {37, u"引渡時期", ReinsRule::AsRead},
    {38, u"引渡年月", ReinsRule::Date},
    {39, u"引渡旬", ReinsRule::AsRead},
    {40, u"接道状況", ReinsRule::AsRead},
    {41, u"接道方向幅員１", ReinsRule::Derived},
    {42, u"接道方向幅員１", ReinsRule::Derived},
    {43, u"接道種別", ReinsRule::AsRead},
    {44, u"接道接面（ｍ）", ReinsRule::AsRead},
    {45, u"接道位置指定", ReinsRule::AsRead},
    {46, u"接道方向幅員２", ReinsRule::Derived},
    {47, u"接道方向幅員２", ReinsRule::Derived},
    {48, u"国土法", ReinsRule::Derived},
    {49, u"用途", ReinsRule::Derived},
    {50, u"土地権利／借地権利", ReinsRule::AsRead},
    {51, u"建築条件／建物賃貸借区分", ReinsRule::Derived},
    {52, u"駐車場", ReinsRule::AsRead},
    {53, u"地上階層（階）", ReinsRule::Number},
    {54, u"地下階層（階）", ReinsRule::Number},
    {55, u"階（階）", ReinsRule::Number},
    {56, u"総戸数（戸）", ReinsRule::Number},
    {57, u"バルコニー方向", ReinsRule::AsRead},
    {58, u"構造材質", ReinsRule::Derived},
    {59, u"備考", ReinsRule::AsRead},
    {60, u"備考補足", ReinsRule::AsRead},
    {61, u"成約日付", ReinsRule::Derived},
};

// The position of a header name; -1 when the header lacks it.
qint32 PositionOf(const QHash<QString, qint32> &names, const char16_t *name)
{
    // -1 is kept as an ordinary value, so a file without some of the names can still be read; the
    // readers' v turns it into empty text.
    return names.value(QString::fromUtf16(name), -1);
}

} // namespace

// Lists a Kinki file whose first line names its fields. Plain cells come from kKinkiColumns, while
// codes that need converting are first made into locals and handed to WalkColumns through derive.
// Rent records raise the rent count and make no row.
void cReinsReaders::ReadKinkiReinsFile(const QString &path)
{
    m_list.ClearReinsList();
    m_list.SetChkGet(false);
    // Done before Cols is read below, since the size of each row is taken from the columns as they
    // stand then.
    m_list.SetupReinsListColumns();
    qint32 n = 0;
    cLineNotice notice;
    const bool read = Err::Catch(
        [&] {
            bool ended = true;
            std::optional<TvError> stop;
            const QStringList lines = ReadLines(path, notice, ended, stop);
            QHash<QString, qint32> names;
            // The header's positions of the column map's names and of the fields the derived cells read.
            std::array<qint32, std::size(kKinkiColumns)> at{};
            // Looked up once at the header, so the records need no search by name. Until then -1
            // reads as empty text.
            qint32 pDataKind = -1, pKind = -1, pType = -1, pRooms = -1, pNow = -1, pRoad1 = -1, pRoad2 = -1,
                   pStructure = -1, pPlan = -1, pTrade = -1, pFee = -1, pLaw = -1, pUse = -1, pLand = -1, pBuild = -1,
                   pSold = -1;
            qsizetype headerFields = 0;
            const int cols = m_list.Cols();
            FieldViews f;
            DateForms dates;
            for (qsizetype li = 0; li < lines.size(); ++li) {
                SplitQuotedViews(lines.at(li), f);
                if (li == 0) {
                    for (qsizetype p = 0; p < f.size(); ++p)
                        AddName(names, Unquoted(f[p]), qint32(p));
                    // The header's count is the measure for each later line: more fields are noted
                    // as cut but the record is still listed, fewer are noted just for an unended
                    // last line.
                    headerFields = f.size();
                    at = ResolveColumns(names, kKinkiColumns);
                    pDataKind = PositionOf(names, u"データ種類");
                    pKind = PositionOf(names, u"物件種別");
                    pType = PositionOf(names, u"物件種目");
                    pRooms = PositionOf(names, u"間取り");
                    pNow = PositionOf(names, u"現況");
                    pRoad1 = PositionOf(names, u"接道方向幅員１");
                    pRoad2 = PositionOf(names, u"接道方向幅員２");
                    pStructure = PositionOf(names, u"構造材質");
                    pPlan = PositionOf(names, u"都市計画");
                    pTrade = PositionOf(names, u"取引態様");
                    pFee = PositionOf(names, u"報酬形態");
                    pLaw = PositionOf(names, u"国土法");
                    pUse = PositionOf(names, u"用途");
                    pLand = PositionOf(names, u"地目");
                    pBuild = PositionOf(names, u"建築条件／建物賃貸借区分");
                    pSold = PositionOf(names, u"成約日付");
                    continue;
                }
                // Fields past the header's are never read.
                if (f.size() > headerFields)
                    notice.Add(cLineNotice::Cut, li + 1);
                else if (li == lines.size() - 1 && !ended && f.size() < headerFields)
                    notice.SetCutShort(li + 1);
                // A name the header lacks reads as empty text. The values are read in place: the codes turned
                // into words are never copied, and OwnCells copies the rest once the row is made.
                const auto v = [&f](qint32 position) { return position < 0 ? QString() : InPlace(At(f, position)); };
                // Asked before any conversion, so a rent record costs no further work. If the
                // header lacks データ種類 the text is empty and no record counts as rent.
                if (v(pDataKind) == u"賃貸物件") {
                    CountRent(m_list);
                    continue;
                }
                QString kind = v(pKind);
                QString type = v(pType);
                // Must come before ConvertNowCondition, which is given the kind as converted here.
                ConvertKindAndType(kind, type);
                qint16 rooms = 0;
                QString layout;
                QString madori = v(pRooms);
                ConvertRoomLayout(madori, rooms, layout);
                QString now = v(pNow);
                ConvertNowCondition(kind, now);
                QString d1, w1, d2, w2;
                // The two road fields are split together into direction and width: d1 and w1 go to
                // columns 41 and 42, d2 and w2 to 46 and 47.
                SplitDirectionWidth(v(pRoad1), v(pRoad2), d1, w1, d2, w2);
                QString structure = v(pStructure);
                ConvertStructure(structure);
                QString plan = v(pPlan);
                ConvertCityPlan(plan);
                QString trade = v(pTrade);
                ConvertTradeForm(trade);
                QString fee = v(pFee);
                ConvertFeeForm(fee);
                QString law = v(pLaw);
                ConvertLandLaw(law);
                QString use = v(pUse);
                ConvertUseArea(use);
                QString land = v(pLand);
                ConvertLandCategory(land);
                QString build = v(pBuild);
                ConvertBuildCondition(build);
                // Any text in 成約日付 marks the record as 売止め. With a header that lacks the name,
                // each record is 通常.
                const QString dataKind =
                    pSold >= 0 && !v(pSold).isEmpty() ? QStringLiteral("売止め") : QStringLiteral("通常");

                QStringList c(cols);
                c[0] = QString::number(n + 1);
                c[2] = kMark;
                // The cases must match the Derived entries of kKinkiColumns. A Derived entry
                // without a case here would leave its cell empty without an error, since the
                // default does nothing.
                const auto derive = [&](int column) {
                    switch (column) {
                    case 3:
                        c[3] = kind;
                        break;
                    case 4:
                        c[4] = type;
                        break;
                    case 18:
                        c[18] = QString::number(rooms);
                        break;
                    case 19:
                        c[19] = layout;
                        break;
                    case 21:
                        c[21] = land;
                        break;
                    case 23:
                        c[23] = plan;
                        break;
                    case 24:
                        c[24] = trade;
                        break;
                    case 25:
                        c[25] = fee;
                        break;
                    case 36:
                        c[36] = now;
                        break;
                    case 41:
                        c[41] = d1;
                        break;
                    case 42:
                        c[42] = w1;
                        break;
                    case 46:
                        c[46] = d2;
                        break;
                    case 47:
                        c[47] = w2;
                        break;
                    case 48:
                        c[48] = law;
                        break;
                    case 49:
                        c[49] = use;
                        break;
                    case 51:
                        c[51] = build;
                        break;
                    case 58:
                        c[58] = structure;
                        break;
                    case 61:
                        c[61] = dataKind;
                        break;
                    default:
                        break;
                    }
                };
                WalkColumns(kKinkiColumns, at, v, c, dates, derive);
                // A local that no converter changed still borrows from the line, even after being
                // assigned to its cell, so the derived cells need this as much as the plain ones.
                OwnCells(c, lines.at(li));
                m_list.AppendRow(std::move(c), cReinsList::kRowHeight);
                ++n;
            }
            if (stop)
                throw *stop;
        },
        ShowRegionalFailure);
    // Set after the Catch, so after an error it gives the number of records listed up to that
    // point.
    m_list.SetCountText(QString::number(n) + QStringLiteral("件"));
    if (read)
        notice.Show(QStringLiteral("レインズ取込"));
}

// ---- Kinki, positional ----

void cReinsReaders::ReadKinkiDailyFile(const QString &path)
{
    // Lists Kinki files by position, in a standard and a daily layout. A short title line tells
    // them apart; each has its own positions to convert, its own least field count and its own
    // pair of definition columns. The layouts meet again at the cells, which are chosen by column
    // key first and by definition otherwise.
    m_list.ClearReinsList();
    m_list.SetChkGet(false);
    qint32 n = 0;
    cLineNotice notice;
    const bool read = Err::Catch(
        [&] {
            bool ended = true;
            std::optional<TvError> stop;
            const QStringList lines = ReadLines(path, notice, ended, stop);
            // Starts as the standard layout and, once a title line has switched it to daily, stays
            // so for the rest of the file.
            bool daily = false;
            // One set for each layout, 0 for standard and 1 for daily, because records before and
            // after a title line can need different ones.
            QList<qint32> defs[2];
            bool defsRead[2] = {false, false};
            for (qsizetype li = 0; li < lines.size(); ++li) {
                QStringList f = SplitQuotedLine(lines.at(li));
                const qsizetype last = f.size() - 1;
                // A line of ten fields or fewer is taken as a title line, not as a short record.
                // It needs six fields, since position 5 holds the title; with fewer, At raises 9
                // and the run ends.
                if (last < 10) {
                    // Position 5 is read before the layout empties the list, so a blank line keeps the rows above it.
                    const QString title = StripQuotes(At(f, 5));
                    m_list.SetupReinsListColumns();
                    if (title == u"日報CSV")
                        daily = true;
                    continue;
                }
                // These are highest positions, not counts: a daily record needs 42 fields and a
                // standard one 61.
                if (last < (daily ? 41 : 60)) {
                    NoteShortLine(notice, lines, li, ended);
                    continue;
                }
                const QString first = StripQuotes(f.at(0));
                // A line that repeats the column headings is recognised by its first field and
                // passed over without a note.
                if (first == u"物件番号" || first == u"出力日付")
                    continue;
                if (StripQuotes(f.at(1)) == u"賃貸物件") {
                    CountRent(m_list);
                    continue;
                }
                // A first field with a slash does not belong to a record of the list; such a line
                // is dropped without a note.
                if (f.at(0).contains(u'/'))
                    continue;

                // Positions read as decimal and as whole numbers in each layout. No position
                // stands in both lists of a layout, so the order of the tests in the loop does not
                // change the result.
                static const QList<int> decimalStd = {7, 8, 13, 14, 15}, decimalDaily = {7, 8, 9, 10, 11};
                static const QList<int> wholeStd = {9, 20, 26, 27, 40, 41, 52, 53, 55, 56},
                                        wholeDaily = {16, 19, 20, 28, 29, 37, 38, 39};
                const QList<int> &decimals = daily ? decimalDaily : decimalStd;
                const QList<int> &wholes = daily ? wholeDaily : wholeStd;
                // The one position whose full-width spaces are removed as well as its quotes.
                const int spaced = daily ? 17 : 21;
                for (qsizetype k = 0; k < last; ++k) {
                    if (decimals.contains(int(k)))
                        f[k] = Leading(f[k]);
                    else if (wholes.contains(int(k)))
                        f[k] = Whole(f[k]);
                    else if (k == spaced)
                        f[k] = cReinsList::RemoveZenkakuSpaces(StripQuotes(f[k]));
                    else
                        f[k] = StripQuotes(f[k]);
                }
                QString d1, w1, d2, w2, roadRest, roadKind, roadWidth;
                qint16 rooms = 0;
                QString layout;
                // The same conversions run in both branches at different positions. In each, the
                // kind in f[2] is converted before ConvertNowCondition takes it.
                if (!daily) {
                    SplitDirectionWidth(f[45], f[46], d1, w1, d2, w2);
                    ConvertKindAndType(f[2], f[3]);
                    ConvertRoomLayout(f[54], rooms, layout);
                    ConvertLandCategory(f[37]);
                    ConvertCityPlan(f[38]);
                    ConvertTradeForm(f[34]);
                    ConvertFeeForm(f[35]);
                    ConvertNowCondition(f[2], f[30]);
                    ConvertLandLaw(f[36]);
                    ConvertUseArea(f[39]);
                    ConvertStructure(f[51]);
                    ConvertBuildCondition(f[44]);
                    f[32] = ConvertReinsDate(f[32]);
                    f[58] = ConvertReinsDate(f[58]);
                } else {
                    ConvertKindAndType(f[2], f[3]);
                    // The layout is taken from a trimmed copy, so f[36] itself keeps its text for
                    // a column defined to show it.
                    QString copy = Vb::Trim(f[36]);
                    ConvertRoomLayout(copy, rooms, layout);
                    ConvertLandCategory(f[25]);
                    ConvertCityPlan(f[26]);
                    ConvertTradeForm(f[22]);
                    ConvertFeeForm(f[23]);
                    ConvertNowCondition(f[2], f[21]);
                    ConvertLandLaw(f[24]);
                    ConvertUseArea(f[27]);
                    ConvertStructure(f[35]);
                    ConvertBuildCondition(f[32]);
                    f[41] = ConvertReinsDate(f[41]);
                    // One call fills the first direction and width and the three road texts that
                    // just the daily layout shows. d2 and w2 stay empty in this layout.
                    ParseDailyRoadTexts(f[33], f[34], d1, w1, roadRest, roadKind, roadWidth);
                }
                // Position 63 lies beyond the 61 fields a standard record must have, so the size
                // is tested before the field is read. With m_ignoreSaleStop set, the record stays
                // 通常 whatever the field holds.
                const bool sold = !daily && f.size() > 63 && !f.at(63).isEmpty() && !m_ignoreSaleStop;
                const int mode = daily ? 1 : 0;
                // Read once for each layout, at its first record.
                if (!defsRead[mode]) {
                    defs[mode] =
                        daily ? definitionColumns(QStringLiteral("近畿日報配列No"), QStringLiteral("近畿日報取得配列"))
                              : definitionColumns(QStringLiteral("近畿配列No"), QStringLiteral("近畿取得配列"));
                    defsRead[mode] = true;
                }
                const int cols = m_list.Cols();
                // The railway-line and station columns of the Kinki layout (their keys are the office's own words).
                constexpr int trainCol = 11;
                constexpr int stationCol = 12;
                QStringList c(cols);
                c[0] = QString::number(n + 1);
                // The first matching branch wins, so a column with a known key takes the computed
                // text and its definition is not followed. A key that belongs to the other layout
                // falls through to the definition.
                for (int col = 1; col < cols; ++col) {
                    const qint32 def = DefinitionOf(defs[mode], col);
                    const QString key = m_list.ColKey(col);
                    if (col == 2) {
                        c[col] = kMark;
                    } else if (key == u"部屋数") {
                        c[col] = QString::number(rooms);
                    } else if (key == u"間取") {
                        c[col] = layout;
                    } else if (key == u"接道方向1") {
                        c[col] = d1;
                    } else if (key == u"幅員1") {
                        c[col] = w1;
                    } else if (!daily && key == u"接道方向2") {
                        c[col] = d2;
                    } else if (!daily && key == u"幅員2") {
                        c[col] = w2;
                    } else if (!daily && key == u"データ種類") {
                        c[col] = sold ? QStringLiteral("売止め") : QStringLiteral("通常");
                    } else if (daily && key == u"接道状況") {
                        c[col] = roadRest;
                    } else if (daily && key == u"接道種別1") {
                        c[col] = roadKind;
                    } else if (daily && key == u"接面1") {
                        c[col] = roadWidth;
                    } else if (!daily) {
                        c[col] = At(f, def);
                    } else {
                        QString t = StripQuotes(At(f, def));
                        // In the daily layout line and station are parted at the first 線. A線B has
                        // it at index 1: the line column keeps A線 and the station column gets B.
                        // Without a 線 the line column keeps the whole text and the station column
                        // is empty.
                        const qsizetype sen = t.indexOf(u'線');
                        if (col == trainCol && sen >= 0)
                            t = t.left(sen + 1);
                        else if (col == stationCol)
                            t = sen >= 0 ? t.mid(sen + 1) : QString();
                        c[col] = t;
                    }
                }
                // Row 0 is left out of the records: for the first one n is 0, two rows are set and
                // row 1 is filled. n must grow between setting the rows and filling one. As the
                // cells are complete by now, a record that fails adds no row.
                m_list.SetRows(n + 2);
                ++n;
                m_list.SetRowHeight(n, cReinsList::kRowHeight);
                m_list.SetRowTexts(n, std::move(c));
            }
            if (stop)
                throw *stop;
        },
        ShowRegionalFailure);
    m_list.SetCountText(QString::number(n) + QStringLiteral("件"));
    if (read)
        notice.Show(QStringLiteral("レインズ取込"));
}

// ---- Friends and West-Japan ----

namespace {

// The number of fields in a Friends/West record. Fewer make a short line; more mean that commas
// inside quoted values were cut.
constexpr qsizetype kFriendsFields = 101;

// Joins the pieces of quoted values that held commas, as long as the surplus of pieces lasts.
void RepairQuotes(QStringList &f)
{
    // Each join uses up one surplus piece. With 103 pieces the budget is 2, and once it is spent
    // the remaining pieces are left as they are, even if their quotes do not match.
    qsizetype budget = f.size() - kFriendsFields;
    const qsizetype n = f.size();
    // Moves the later pieces down by one after a join. The list keeps its length n, so the last
    // piece is repeated at the end, and after all joins the repeats lie past the 101 fields.
    const auto shiftFrom = [&f, n](qsizetype from) {
        for (qsizetype k = from; k < n - 1; ++k)
            f[k] = f[k + 1];
    };
    qsizetype c = 0;
    while (budget > 0 && c < n) {
        const QString &t = f.at(c);
        if (t.isEmpty()) {
            ++c;
            continue;
        }
        const bool opens = t.startsWith(u'"');
        const bool closes = t.endsWith(u'"');
        // c does not move on after a join, so the longer piece is tested again. "a, b and c"
        // become "ab and then "abc", which uses two of the budget. An opening piece with nothing
        // after it raises 9.
        if (opens && !closes) {
            if (c + 1 >= n)
                Err::Raise(9, Err::StandardDescription(9), QStringLiteral("cReinsReaders"));
            f[c] = t + f.at(c + 1);
            shiftFrom(c + 1);
            // A closing piece without an opening quote belongs to the one before it; the piece
            // that moves into its place is looked at next. At position 0 there is none before,
            // which raises 9.
            --budget;
        } else if (closes && !opens) {
            if (c == 0)
                Err::Raise(9, Err::StandardDescription(9), QStringLiteral("cReinsReaders"));
            f[c - 1] += t;
            shiftFrom(c);
            --budget;
        } else {
            ++c;
        }
    }
}

// Turns a type word of the file into the list's word. The whole text must match an entry; any
// other text is returned unchanged, so an unknown type is still shown.
QString MapTypeWord(const QString &type)
{
    static const QHash<QString, QString> words = [] {
        QHash<QString, QString> h;
        const auto add = [&h](std::initializer_list<const char16_t *> from, const char16_t *to) {
            // Gives several spellings the same word, so an added spelling needs just one more text
            // in its group.
            for (const char16_t *f : from)
                h.insert(QString::fromUtf16(f), QString::fromUtf16(to));
        };
        add({u"中古一戸建住宅", u"中古一戸建"}, u"中古戸建");
        add({u"新築一戸建住宅", u"新築一戸建"}, u"新築戸建");
        add({u"中古公団住宅"}, u"中古公団");
        add({u"新築公団住宅"}, u"新築公団");
        add({u"中古タウンハウス"}, u"中古ﾀｳﾝﾊｳｽ");
        add({u"新築タウンハウス"}, u"新築ﾀｳﾝﾊｳｽ");
        add({u"中古マンション"}, u"中古ﾏﾝｼｮﾝ");
        add({u"新築マンション"}, u"新築ﾏﾝｼｮﾝ");
        add({u"リゾートマンション", u"新築リゾートマンション", u"中古リゾートマンション"}, u"ﾘｿﾞｰﾄﾏﾝｼｮﾝ");
        add({u"店舗（建物一部）", u"店舗（建物全部）"}, u"店舗");
        add({u"事務所（建物一部）", u"事務所（建物全部）"}, u"事務所");
        add({u"店舗・事務所", u"店舗事務所（建物全部）", u"店舗事務所（建物一部）", u"店舗事務所"}, u"店舗事務");
        add({u"店舗付住宅", u"店舗付き住宅"}, u"店付住宅");
        add({u"住宅付店舗", u"住宅付き店舗"}, u"住付店舗");
        add({u"住宅以外の建物一部その他", u"住宅以外の建物全部その他", u"文化住宅"}, u"その他");
        add({u"新築テラスハウス"}, u"新築ﾃﾗｽ");
        add({u"中古テラスハウス"}, u"中古ﾃﾗｽ");
        add({u"借地権"}, u"借地権譲渡");
        add({u"底地権"}, u"底地権譲渡");
        return h;
    }();
    return words.value(type, type);
}

// The keys are full-width, so ＲＣ is replaced while half-width RC passes unchanged, as does any
// other text that is not in the table.
QString MapStructureWord(const QString &text)
{
    static const QHash<QString, QString> words = {
        {u"ブロック"_qs, u"ブロック造"_qs},        {u"ＲＣ"_qs, u"鉄筋ｺﾝｸﾘｰﾄ造"_qs},
        {u"ＳＲＣ"_qs, u"鉄骨鉄筋ｺﾝｸﾘｰﾄ造"_qs},    {u"ＰＣ"_qs, u"ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"_qs},
        {u"ＨＰＣ"_qs, u"鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"_qs}, {u"ＡＬＣ"_qs, u"気泡ｺﾝｸﾘｰﾄ造"_qs}};
    return words.value(text, text);
}

// Accepts just the ASCII digits. The room layout is narrowed before this is asked, because a
// full-width digit would not count.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The era form of a year and a month text ("H10/03"); texts that are no numbers raise 13. The era year of each
// year-month is worked out once per file: a file holds few of them.
class EraForms
{
public:
    QString Of(const QString &year, const QString &month)
    {
        // The month is read first, so a record with both texts wrong fails as it always has.
        const short m = ReinsNumbers::Int16(month);
        const short y = ReinsNumbers::Int16(year);
        // Packs year and month into one number: 1998 and 3 give 130940931. The quint16 keeps a
        // negative month out of the year's part, and the extreme values of two shorts still fit a
        // qint32.
        const qint32 key = qint32(y) * 65536 + quint16(m);
        auto it = m_years.constFind(key);
        // The month belongs to the key because an era can begin within a year, so two months of
        // one year may have different era years.
        if (it == m_years.constEnd())
            it = m_years.insert(key, SysLib::FormatEraYear(y, m, QStringLiteral("gee")));
        // The month is added as it was read, so "03" keeps its zero.
        return *it + u'/' + month;
    }

private:
    QHash<qint32, QString> m_years;
};

// The road parts of the road texts of one file, each text parsed once: a file repeats few of them. At most
// kKept texts are kept, so memory stays small whatever the file.
class RoadParts
{
public:
    // parts must point to five texts in a row; the caller passes a cell of the row and so fills
    // that column and the four after it.
    void Parse(const QString &road, QString *parts)
    {
        auto it = m_parts.constFind(road);
        if (it == m_parts.constEnd()) {
            std::array<QString, 5> p;
            cReinsReaders::ParseRoadText(road, p[0], p[1], p[2], p[3], p[4]);
            // When the table is full, the parts go straight to the caller and the function ends,
            // since there is no kept entry for the copy below to read.
            if (m_parts.size() >= kKept) {
                std::copy(p.begin(), p.end(), parts);
                return;
            }
            it = m_parts.insert(road, p);
        }
        std::copy(it->begin(), it->end(), parts);
    }

private:
    static constexpr qsizetype kKept = 4096;
    QHash<QString, std::array<QString, 5>> m_parts;
};

// The fields the derived cells of the Friends/West layout read, in the order of their names below.
enum FriendsField : qint8 {
    fSyumoku,
    fAddress1,
    fAddress2,
    fBanchi,
    fMadori,
    fMadoriDetails,
    fBuiltYear,
    fBuiltMonth,
    fTrade,
    fFee,
    fCommonFee,
    fNow,
    fHand,
    fHandYear,
    fHandMonth,
    fHandJun,
    fRoad1, // 接道2 and 接道3 follow it
    fRoad2,
    fRoad3,
    fRoadState,
    fFeeForm,
    fFeeRate,
    fFeeAmount,
    fNote1,
    fNote2,
    fNote3,
    fNote4,
    fNote5,
    fSoldDate,
    fSoldPrice,
    // Counts the names and sizes both the name table and the position array, so a new field goes
    // before it.
    kFriendsNames
};
// Matched to the enum by place alone. A name put in or taken out here without the same change
// there would make each later field read the wrong column.
constexpr const char16_t *kFriendsFieldNames[kFriendsNames] = {
    u"種目",         u"所在地名１",   u"所在地２",     u"番地",         u"間取り",         u"間取り内訳",
    u"築年月（年）", u"築年月（月）", u"取引態様",     u"管理費",       u"共益費",         u"現況",
    u"引渡し",       u"引渡し（年）", u"引渡し（月）", u"引渡し（旬）", u"接道1",          u"接道2",
    u"接道3",        u"接道状況",     u"報酬形態",     u"手数料（率）", u"手数料（金額）", u"特記事項1",
    u"特記事項2",    u"特記事項3",    u"特記事項4",    u"特記事項5",    u"成約日",         u"成約価格",
};

// The list columns in column order: cells 0 and 2 are the row number and the mark, 17 is "0" and 36 stays empty.
constexpr ReinsColumn kFriendsColumns[] = {
    {1, u"物件番号", ReinsRule::AsRead},
    {3, u"種目", ReinsRule::Derived},
    {5, u"価格", ReinsRule::AsRead},
    {6, u"土地面積", ReinsRule::Strict},
    {7, u"坪単価（万円）", ReinsRule::Strict},
    {8, u"建物専有面積", ReinsRule::Strict},
    {9, u"私道面積", ReinsRule::Strict},
    {10, u"最寄沿線", ReinsRule::AsRead},
    {11, u"最寄駅", ReinsRule::AsRead},
    {12, u"所在地名１", ReinsRule::Derived},
    {13, u"番地", ReinsRule::Derived},
    {14, u"徒歩（分）", ReinsRule::AsRead},
    {15, u"最寄バス", ReinsRule::AsRead},
    {16, u"最寄バス停", ReinsRule::AsRead},
    {18, u"バス（分）", ReinsRule::AsRead},
    {19, u"バス（ｍ）", ReinsRule::AsRead},
    {20, u"学区（小学校）", ReinsRule::AsRead},
    {21, u"学区（中学校）", ReinsRule::AsRead},
    {22, u"建ぺい率", ReinsRule::Number},
    {23, u"容積率", ReinsRule::Number},
    {24, u"間取り", ReinsRule::Derived},
    {26, u"間取り内訳", ReinsRule::Derived},
    {27, u"築年月（年）", ReinsRule::Derived},
    {28, u"地目", ReinsRule::AsRead},
    {29, u"都市計画", ReinsRule::AsRead},
    {30, u"取引態様", ReinsRule::Derived},
    {31, u"建物名", ReinsRule::AsRead},
    {32, u"管理費", ReinsRule::Derived},
    {33, u"会員商号", ReinsRule::AsRead},
    {34, u"会員電話番号", ReinsRule::AsRead},
    {35, u"備考", ReinsRule::AsRead},
    {37, u"消費税区分", ReinsRule::AsRead},
    {38, u"計測方式", ReinsRule::AsRead},
    {39, u"現況", ReinsRule::Derived},
    {40, u"引渡し", ReinsRule::Derived},
    {41, u"引渡し（年）", ReinsRule::Derived},
    {43, u"接道1", ReinsRule::Derived},
    {48, u"接道2", ReinsRule::Derived},
    {53, u"接道3", ReinsRule::Derived},
    {58, u"接道状況", ReinsRule::Derived},
    {59, u"国土法", ReinsRule::AsRead},
    {60, u"用途地域", ReinsRule::AsRead},
    {61, u"土地権利", ReinsRule::AsRead},
    {62, u"駐車場有無", ReinsRule::AsRead},
    {63, u"地上階層", ReinsRule::Whole16},
    {64, u"地下階層", ReinsRule::Whole16},
    {65, u"所在階", ReinsRule::Whole16},
    {66, u"戸数", ReinsRule::Whole16},
    {67, u"バルコニー方向", ReinsRule::AsRead},
    {68, u"建物構造", ReinsRule::Structure},
    {69, u"借地料", ReinsRule::Number},
    {70, u"積立金", ReinsRule::WholeOrMinusOne},
    {71, u"報酬形態", ReinsRule::Derived},
    {73, u"建築確認", ReinsRule::AsRead},
    {74, u"特記事項1", ReinsRule::Derived},
    {75, u"成約日", ReinsRule::Derived},
    {76, u"駐車場料金（円）", ReinsRule::WholeOrMinusOne},
    {77, u"部屋番号", ReinsRule::Narrow},
    {78, u"バルコニー面積", ReinsRule::Strict},
};

// The cells of the Friends/West layout that are made from several fields or by rules of their own: those of the
// column map's derived entry for column, read through v.
template <typename Value>
void DeriveFriendsCells(int column, QStringList &c, const Value &v, bool ignoreSaleStop, EraForms &eraForms,
                        RoadParts &roads)
{
    // Some cases fill more than the column they are called for: 3 also fills 4, 24 fills 25, 41
    // fills 42, 71 fills 72, and each road column fills the four after it. Those extra columns
    // have no entry in kFriendsColumns.
    switch (column) {
    case 3: {
        const QString syumoku = v(fSyumoku);
        QString kind;
        QString type;
        // A full-width space parts the category from the type, and further parts are ignored.
        // Without one, the whole word serves as the type and the kind is worked out from it.
        if (const QStringList parts = syumoku.split(QChar(0x3000)); parts.size() >= 2) {
            kind = cReinsReaders::MapKindCategoryName(parts.at(0));
            type = parts.at(1);
        } else {
            kind = cReinsList::MapReinsKindName(syumoku);
            type = syumoku;
        }
        c[3] = Vb::Trim(kind);
        c[4] = MapTypeWord(type);
        break;
    }
    case 12:
        c[12] = cReinsReaders::RemoveFirstSpace(v(fAddress1)) + cReinsReaders::RemoveFirstSpace(v(fAddress2));
        break;
    case 13:
        c[13] = WidthConv::ToNarrow(cReinsReaders::RemoveFirstSpace(v(fBanchi)));
        break;
    case 24: {
        // Narrowed first, so one spelling of ワンルーム and the ASCII digit test are enough below.
        QString madori = WidthConv::ToNarrow(v(fMadori));
        if (madori == u"1ﾜﾝﾙｰﾑ" || madori == u"ﾜﾝﾙｰﾑ")
            madori = QStringLiteral("1R");
        else if (madori == u"0")
            madori.clear();
        if (madori.size() >= 2) {
            // The second character is tested first so that a count of two digits stays whole: 10K
            // gives 10 and K, 3LDK gives 3 and LDK. 1R, also made from ﾜﾝﾙｰﾑ above, gives 1 and R.
            // LDK without a count gives 0 and LDK.
            if (IsDigit(madori.at(1))) {
                c[24] = madori.left(2);
                c[25] = madori.mid(2);
            } else if (IsDigit(madori.at(0))) {
                c[24] = madori.left(1);
                c[25] = madori.mid(1);
            } else {
                c[24] = QStringLiteral("0");
                c[25] = madori;
            }
        } else {
            // Fewer than two characters cannot be split: the text goes to the layout cell and the
            // room count stays empty. A "0" was cleared above and leaves both empty.
            c[25] = madori;
        }
        break;
    }
    case 26: {
        // Narrowed before the search, so the word is found in either width; the details end where
        // it begins.
        QString details = WidthConv::ToNarrow(v(fMadoriDetails));
        if (const qsizetype p = details.indexOf(QStringLiteral("ﾜﾝﾙｰﾑ")); p >= 0)
            details = details.left(p);
        c[26] = details;
        break;
    }
    case 27: {
        const QString by = v(fBuiltYear);
        const QString bm = v(fBuiltMonth);
        // The cell stays empty unless both parts are filled in. The test also keeps empty texts
        // away from EraForms, where a text that is no number ends the run.
        if (!(by.isEmpty() || by == u"0000" || bm.isEmpty() || bm == u"00"))
            c[27] = eraForms.Of(by, bm);
        break;
    }
    case 30: {
        const QString trade = v(fTrade);
        c[30] = trade == u"一般" || trade == u"媒介" ? QStringLiteral("一般") : trade;
        break;
    }
    case 32: {
        qint32 fee = Vb::CLng(Vb::Val(v(fFee)));
        // Added as doubles, because the sum of two 32-bit fees may not fit in 32 bits; CLng then
        // makes the whole number. 8000 and 1500 give 9500.
        if (const qint32 common = Vb::CLng(Vb::Val(v(fCommonFee))); common != 0)
            fee = Vb::CLng(double(fee) + double(common));
        c[32] = QString::number(fee);
        break;
    }
    case 39: {
        const QString now = v(fNow);
        c[39] = now == u"所有者居住" || now == u"入居中" || now == u"所有者居住中" ? QStringLiteral("居住中") : now;
        break;
    }
    case 40: {
        const QString hand = v(fHand);
        c[40] = hand == u"指定有り" ? QStringLiteral("期日指定") : hand;
        break;
    }
    case 41: {
        const QString hy = v(fHandYear);
        const QString hm = v(fHandMonth);
        const QString jun = v(fHandJun);
        // Without a full year and month there is no era form, so the year's own text and the 旬
        // text are shown as read.
        if (hy.isEmpty() || hy == u"0000" || hm.isEmpty() || hm == u"00") {
            c[41] = hy;
            c[42] = jun;
        } else {
            c[41] = eraForms.Of(hy, hm);
            // A hand-over month without a 旬 is taken as 下旬.
            c[42] = jun.isEmpty() ? QStringLiteral("下旬") : jun;
        }
        break;
    }
    case 43:
    case 48:
    case 53: {
        // Columns 43, 48 and 53 give 0, 1 and 2, which is added to fRoad1. This relies on the
        // three road fields standing side by side in the enum.
        const int k = (column - 43) / 5;
        QString road = Vb::Trim(v(FriendsField(fRoad1 + k)));
        // A bare unit or a zero width says nothing about the road and is parsed as an empty text.
        if (road == u"0m" || road == u"m")
            road.clear();
        roads.Parse(road, &c[column]);
        break;
    }
    case 58: {
        QString state = v(fRoadState);
        // Full-width brackets become half-width so that one search finds both. A道路（B） is cut to
        // A道路 and then loses 道路, leaving A.
        state.replace(u'（', u'(');
        if (const qsizetype p = state.indexOf(u'('); p >= 0)
            state = state.left(p);
        state.remove(QStringLiteral("道路"));
        c[58] = state;
        break;
    }
    case 71: {
        const QString feeForm = v(fFeeForm);
        const QString rate = Leading(v(fFeeRate));
        const qint32 amount = Vb::CLng(Vb::Val(v(fFeeAmount)));
        // The first filled value wins: form, then rate, then amount. Column 71 takes the figure
        // and 72 its unit or the form. A rate of 3 gives 3 and ％; an amount of 50000 gives 5 and
        // 万円. With none of them, 71 is 0 and 72 stays empty.
        if (!feeForm.isEmpty()) {
            c[71] = QStringLiteral("0");
            c[72] = feeForm;
        } else if (rate != u"0") {
            c[71] = rate;
            c[72] = QStringLiteral("％");
        } else if (amount != 0) {
            c[71] = Vb::CStr(double(amount) / 10000.0);
            c[72] = QStringLiteral("万円");
        } else {
            c[71] = QStringLiteral("0");
        }
        break;
    }
    case 74: {
        QString notes = v(fNote1);
        for (const FriendsField field : {fNote2, fNote3, fNote4, fNote5}) {
            // A break is added once some text stands before it, even if the next note is empty.
            // The notes a, empty and b become a, two breaks and b, while empty notes ahead of the
            // first text add nothing.
            if (!notes.isEmpty())
                notes += QStringLiteral("\r\n");
            notes += v(field);
        }
        c[74] = mShellTv::EncodeLineBreaks(notes);
        break;
    }
    case 75: {
        // Either a date or a price other than 0 marks the sale. The price is read just when the
        // date is empty.
        const bool soldMark = !v(fSoldDate).isEmpty() || Vb::CLng(Vb::Val(v(fSoldPrice))) != 0;
        // With ignoreSaleStop the cell stays empty, whether or not the record is marked as sold.
        if (!ignoreSaleStop)
            c[75] = soldMark ? QStringLiteral("売止め") : QString();
        break;
    }
    default:
        break;
    }
}

} // namespace

QString cReinsReaders::MapKindCategoryName(const QString &category)
{
    // 売土地 is listed although it maps to itself, because a word not found here becomes 不明.
    static const QHash<QString, QString> words = {{u"売一戸建て住宅等"_qs, u"売一戸建"_qs},
                                                  {u"売マンション等"_qs, u"売マンション"_qs},
                                                  {u"売土地"_qs, u"売土地"_qs},
                                                  {u"売事業用建物全部"_qs, u"建物全部"_qs},
                                                  {u"売住宅以外の建物全部"_qs, u"建物全部"_qs},
                                                  {u"売事業用建物一部"_qs, u"建物一部"_qs},
                                                  {u"売住宅以外の建物一部"_qs, u"建物一部"_qs}};
    // A category it does not know is left to the user's choice.
    return words.value(category, QStringLiteral("不明"));
}

// Lists a Friends or West-Japan file whose first line names its fields. Plain cells come from
// kFriendsColumns by position and the others from DeriveFriendsCells by enum field. Lines are cut
// at every comma and repaired just when they have too many pieces. area matters for the header
// alone, where 4 allows a repeated name.
void cReinsReaders::ReadFriendsWestReinsFile(const QString &path, short area)
{
    m_list.ClearReinsList();
    m_list.SetChkGet(false);
    qint32 n = 0;
    cLineNotice notice;
    const bool read = Err::Catch(
        [&] {
            bool ended = true;
            std::optional<TvError> stop;
            const QStringList lines = ReadLines(path, notice, ended, stop);
            QHash<QString, qint32> names;
            // The header's position of each field the layout reads; -1 for a name it lacks.
            qint32 at[kFriendsNames];
            std::fill(std::begin(at), std::end(at), -1);
            const QString walk = QStringLiteral("徒歩（分）");
            FieldViews f;
            // A record whose quoted values held commas, joined again; f then looks into it.
            QStringList repaired;
            // These three keep what they worked out for the whole run, so they stand outside the
            // loop over the lines.
            EraForms eraForms;
            RoadParts roads;
            DateForms dates;
            std::array<qint32, std::size(kFriendsColumns)> cellsAt;
            cellsAt.fill(-1);
            for (qsizetype li = 0; li < lines.size(); ++li) {
                SplitViews(lines.at(li), f);
                if (li == 0) {
                    int walks = 0;
                    for (qsizetype p = 0; p < f.size(); ++p) {
                        QString name = Unquoted(f[p]);
                        // In area 4 the name 徒歩（分） may repeat: the second is taken as バス（分） and
                        // later ones are dropped. Left alone, the second would raise 457 in
                        // AddName and no record would be read.
                        if (area == 4 && name == walk) {
                            ++walks;
                            if (walks == 2)
                                name = QStringLiteral("バス（分）");
                            else if (walks > 2)
                                continue;
                        }
                        AddName(names, name, qint32(p));
                    }
                    for (int k = 0; k < kFriendsNames; ++k)
                        at[k] = names.value(QString::fromUtf16(kFriendsFieldNames[k]), -1);
                    cellsAt = ResolveColumns(names, kFriendsColumns);
                    continue;
                }
                // Checked against the fixed 101 fields and not against the header's own count.
                if (f.size() < kFriendsFields) {
                    NoteShortLine(notice, lines, li, ended);
                    continue;
                }
                // f is pointed at the repaired pieces, so repaired must not change until the
                // record's cells are made. It is cleared here for the next such record, whose f
                // has by then been split afresh from its line.
                if (f.size() > kFriendsFields) {
                    repaired.clear();
                    for (const QStringView piece : f)
                        repaired.append(piece.toString());
                    RepairQuotes(repaired);
                    f.clear();
                    for (const QString &piece : repaired)
                        f.append(piece);
                }
                // A name the header lacks reads as empty text.
                const auto v = [&](FriendsField field) {
                    const qint32 p = at[field];
                    return p < 0 ? QString() : Unquoted(At(f, p));
                };

                // The size follows from kFriendsColumns, whose highest column is 78, and not from
                // the list's columns. A map entry above 78 needs a larger row.
                QStringList c(79);
                c[0] = QString::number(n + 1);
                c[2] = kMark;
                c[17] = QStringLiteral("0");
                // Takes a position already resolved, as WalkColumns hands it over, while v takes
                // an enum field and looks its position up in at.
                const auto field = [&f](qint32 p) { return p < 0 ? QString() : Unquoted(At(f, p)); };
                WalkColumns(kFriendsColumns, cellsAt, field, c, dates,
                            [&](int column) { DeriveFriendsCells(column, c, v, m_ignoreSaleStop, eraForms, roads); });

                m_list.AppendRow(std::move(c), cReinsList::kRowHeight);
                ++n;
            }
            if (stop)
                throw *stop;
        },
        [this](const TvError &e) {
            // Apart from 53 and 30006, all errors share one text, so the number added below is
            // what tells them apart.
            QString text;
            if (e.Number() == 53)
                text = QStringLiteral("指定したファイルが見つかりません。");
            else if (e.Number() == 30006)
                text = QStringLiteral("これ以上物件を表示できません。");
            else
                text = QStringLiteral("ファイルが異常です。");
            text += QStringLiteral("\r\nErrorNo.") + QString::number(e.Number());
            // A line saved as UTF-8 is named, as the CSV import names it.
            if (Cp932::LineReader::IsCodePageError(e))
                text += QStringLiteral("\r\nErrorInfo：") + e.Description();
            Prompt::MsgBox(text, Mb::Critical, m_caption);
        });
    m_list.SetCountText(QString::number(n) + QStringLiteral("件"));
    if (read)
        notice.Show(QStringLiteral("レインズ取込"));
}
