/*
 * Stores one list row as a property in B_物件 or a broker in 業者マスタ. WriteCsvRecord settles the
 * record number, opens a savepoint and hands over to WriteProperty or WriteBroker, which walk the
 * cells and convert each by its column's type. A refused cell travels up as a CellError, which
 * undoes the row, reddens the cell and adds an error row; a TvError passes through to the caller.
 * The context has to hold the target number and, for a property, this row's railway matches before
 * the call.
 */
#include "import/cCsvWriter.h"

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "data/EditStamp.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/Schema.h"
#include "data/cStatement.h"
#include "data/mDbUtilities.h"
#include "import/cGetGyosya.h"
#include "import/cImportRecord.h"
#include "import/cReinsList.h"
#include "import/mPropertyListColumns.h"

#include <QHash>

namespace {

using Utf8Text::S;

constexpr quint32 kRed = 0x0000FF;

bool IsType(const Schema::ColumnDef &c, const char *type)
{
    return c.type == QLatin1String(type);
}

// The truth value of a cell: a number (0 false) or True/False in any letter case; anything else raises 13.
bool TruthOf(const QString &text)
{
    // A blank text is kept out of the number test and so raises 13 instead of counting as 0. "-1"
    // and " TRUE " are true, "0" is false.
    if (Vb::IsNumeric(text) && !Vb::Trim(text).isEmpty())
        return Vb::CDbl(text) != 0;
    const QString t = Vb::Trim(text).toLower();
    if (t == u"true")
        return true;
    if (t == u"false")
        return false;
    Err::Raise(13, Err::StandardDescription(13), QStringLiteral("WriteCsvRecord"));
}

// A cell's text as the column's type takes it, converted as the engine converted a text it was given: a text
// that does not convert raises, so it never lands in a numeric or date column as text.
QVariant Converted(const Schema::ColumnDef &c, const QString &text)
{
    // A text too long for its column is refused where the record takes it (cImportRecord::Set).
    if (IsType(c, Schema::kText) || IsType(c, Schema::kMemo))
        return text;
    if (IsType(c, Schema::kYesNo))
        return TruthOf(text);
    if (IsType(c, Schema::kInteger))
        return Vb::CInt(text);
    if (IsType(c, Schema::kLong) || IsType(c, Schema::kAutoNumber))
        return Vb::CLng(text);
    // Read as an Integer first and then held to 0 to 255: "255" passes, "300" and "-1" raise 6.
    if (IsType(c, Schema::kByte)) {
        const short b = Vb::CInt(text);
        if (b < 0 || b > 255)
            Err::Raise(6, Err::StandardDescription(6), QStringLiteral("WriteCsvRecord"));
        return b;
    }
    // Rounded to single precision first and only then widened, so the value is the one a Single
    // column can hold.
    if (IsType(c, Schema::kSingle))
        return double(Vb::CSng(text));
    if (IsType(c, Schema::kCurrency))
        return Vb::CCur(text);
    if (IsType(c, Schema::kDateTime))
        return Vb::CDate(text);
    return Vb::CDbl(text);
}

// The row being written: a new one keyed by its number, or the stored one (3021 when it is gone).
class Record : public cImportRecord
{
public:
    Record(const cDatabase &db, const QString &table, const QString &key)
        : cImportRecord(db, table, key, QStringLiteral("WriteCsvRecord")), m_key(key)
    {}
    // Raises where the base method returns false. It is called outside the cell walk, so a record
    // that has gone in the meantime ends the run rather than refusing the row.
    void Open(qint32 no)
    {
        if (!cImportRecord::Open(no))
            Err::Raise(3021, QStringLiteral("カレント レコードがありません。"), QStringLiteral("WriteCsvRecord"));
    }
    void AddNew(qint32 no)
    {
        cImportRecord::AddNew();
        Set(m_key, no);
    }
    void SetNull(const QString &name) { Set(name, QVariant()); }

private:
    QString m_key;
};

// A refused value of the walk: the column it stood at.
struct CellError
{
    // The list's column, not the table's: WriteCsvRecord finds the heading, the text and the cell
    // to colour by it.
    int col;
};

// Compares whole names, letter case included, without building a QString for each candidate.
bool OneOf(const QString &key, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (QAnyStringView::equal(key, QUtf8StringView(n)))
            return true;
    return false;
}

// The first n characters of a 特選/特色 cell, filled with "0" to n, then "0" to 200.
QString FeatureCode(const QString &cell, int n)
{
    // The result is 200 characters long whatever comes in. Cell "101" with n = 5 gives "10100" and
    // 195 zeros; a cell longer than n is cut, and n = 0 gives zeros alone.
    n = qBound(0, n, 200);
    return cell.left(n).leftJustified(n, u'0') + QString(200 - n, u'0');
}

// The walk over a row's columns: left to right, the check column left out, empty cells and headers that name no
// column of the kind passed over.
template <class Visit> void ForEachCell(cCsvWriteContext &ctx, int row, short kind, Visit visit)
{
    const cReinsList &list = ctx.List();
    // An empty cell is not visited, so overwriting leaves the stored value of that column as it
    // is. A cell of spaces is not empty and does get visited.
    for (const cCsvWriteContext::FieldColumn &f : ctx.FieldColumns(kind)) {
        const QString cell = list.TextMatrix(row, f.col);
        if (!cell.isEmpty())
            visit(f.col, f.key, cell);
    }
}

void WalkBroker(cCsvWriteContext &ctx, Record &rec, int row)
{
    ForEachCell(ctx, row, 4, [&](int c, const QString &key, const QString &cell) {
        // 業者No was fixed when the record was opened or added, so the file's own number can't move
        // the record to another key.
        if (OneOf(key, {"通常", "部屋止", "商談中", "成約済", "編集日", "業者No"}))
            return;
        // Whatever a cell raises in here refuses this row only. The stamp and Store() below stand
        // outside, so their errors go on to the run.
        try {
            const Schema::ColumnDef &def = *rec.Column(key);
            // A cell of spaces takes the column's default. Integer, Long and Single cells pass
            // through Val first, so "12件" is stored as 12, yet 40000 in an Integer column is still
            // refused by the conversion.
            if (Vb::Trim(cell).isEmpty())
                rec.Set(key, def.defaultValue);
            else if (IsType(def, Schema::kInteger) || IsType(def, Schema::kLong) || IsType(def, Schema::kSingle))
                rec.Set(key, Converted(def, QString::number(Vb::Val(cell), 'g', 15)));
            else if (IsType(def, Schema::kDouble))
                rec.Set(key, Vb::CDbl(cell));
            else if (IsType(def, Schema::kText))
                rec.Set(key, cell);
            else
                rec.Set(key, Converted(def, cell));
        } catch (const TvError &) {
            throw CellError{c};
        }
    });
    // Set after the walk, so the stamp has the last word on the columns it covers.
    for (const auto &[column, value] : EditStamp::Stamp(Clock::NowToTheSecond()))
        rec.Set(column, value);
    if (rec.Number(QStringLiteral("業者種別")) == 0)
        rec.Set(QStringLiteral("業者種別"), 1);
    rec.Store();
}

// The state of one property row while its cells are walked. Road and expense cells belong to other
// tables and are only gathered here; WriteProperty stores them after the record. It is built with
// braces in field order, so a field put in before motoDone shifts the values.
struct PropertyWalk
{
    cCsvWriteContext &ctx;
    Record &rec;
    int row;
    qint32 no;
    bool overwrite;
    cCsvFields::RoadRows roads;
    cCsvFields::ExpenseRows expenses;
    // Whether the broker of each side has been looked up for this row.
    bool motoDone = false, kyakuDone = false;
    // The clock read once for the row: its edit stamp, registration date and history date.
    QDateTime now = Clock::NowToTheSecond();

    // Puts one cell into the record or into the gathered roads and expenses. The order of the
    // tests matters: broker and owner headings have to be caught before the general IsJoined
    // branch, and the last branch takes whatever is left as a column of the record.
    void Column(const QString &key, const QString &cell)
    {
        const cDatabase &db = ctx.Db();
        // Built once: every cell of every row is compared with them.
        static const QStringList kMoto = {QStringLiteral("元付業者No"),      QStringLiteral("元付業者名"),
                                          QStringLiteral("元付業者Tel"),     QStringLiteral("元付業者Fax"),
                                          QStringLiteral("元付業者Email"),   QStringLiteral("元付業者URL"),
                                          QStringLiteral("元付業者携帯電話")};
        static const QStringList kKyaku = {QStringLiteral("客付業者No"),      QStringLiteral("客付業者名"),
                                           QStringLiteral("客付業者Tel"),     QStringLiteral("客付業者Fax"),
                                           QStringLiteral("客付業者Email"),   QStringLiteral("客付業者URL"),
                                           QStringLiteral("客付業者携帯電話")};
        static const QString kOwner = QStringLiteral("オーナー");
        for (int side = 0; side < 2; ++side) {
            const QStringList &names = side == 0 ? kMoto : kKyaku;
            for (int i = 0; i < 7; ++i) {
                if (key != names[i])
                    continue;
                // Seven headings describe one broker, and GetGyosya is given the whole row. The
                // first filled one does the lookup and the others of that side are passed over, so
                // filled Tel and Fax cells cause one call. Without a matcher the number is -1.
                bool &done = side == 0 ? motoDone : kyakuDone;
                if (!done) {
                    done = true;
                    const qint32 gyosya =
                        ctx.GyosyaMatcher ? ctx.GyosyaMatcher->GetGyosya(db, ctx.List(), row, side == 0) : -1;
                    rec.Set(side == 0 ? QStringLiteral("元付業者No") : QStringLiteral("客付業者No"), gyosya);
                }
                return;
            }
        }
        if (key.startsWith(kOwner) && PropertyListColumns::IsJoined(key))
            return; // the owner is referred to by オーナーNo only
        // The cell's content is not used here or for 携帯Webコメント: a filled cell sets the column to 0
        // or to an empty text.
        if (key == u"公開オプション") {
            rec.Set(key, 0);
        } else if (key == u"携帯Webコメント") {
            rec.Set(key, QString());
        } else if (key == u"HP公開") {
            rec.Set(key, TruthOf(cell));
        } else if (key == u"編集日") {
            rec.Set(key, EditStamp::Text(now));
        } else if (key == u"特色コード" || key == u"特選コード") {
            // The length depends on 種別 as the record has it at this moment: a 種別 cell further left
            // has already been taken in, one further right has not.
            const int n =
                mShellTv::CountTokusenTokusyoku(key == u"特色コード" ? 1 : 0, long(rec.Number(QStringLiteral("種別"))));
            rec.Set(key, FeatureCode(cell, n));
        } else if (key == u"確認予定日") {
            // A text that is no date stores NULL instead of refusing the row.
            rec.Set(key, Vb::IsDate(cell) ? QVariant(Vb::CDate(cell)) : QVariant());
        } else if (key == u"物件分類") {
            rec.Set(key, Vb::CInt(Vb::Val(cell)));
        } else if (key == u"価格") {
            const double price = Vb::CDbl(cell);
            // Read before Set replaces it. Overwriting 2000 with 1800 records both prices in the
            // history; a new record, an unchanged price or a price of 0 records nothing. The entry
            // lies within the row's savepoint and goes with it if a later cell is refused.
            const double stored = rec.Number(key);
            if (overwrite && price != stored && price > 0)
                mDbUtilities::WritePriceHistory(db, no, 2, stored, price, false);
            rec.Set(key, price);
        } else if (PropertyListColumns::IsJoined(key)) {
            // The last character picks one of four slots: 幅員3 goes to index 2. A heading that
            // doesn't end in a digit gives -1 and is ignored.
            const int k = key.right(1).toInt() - 1;
            if (k < 0 || k > 3)
                return;
            const float number = float(Vb::Val(cell));
            if (key.startsWith(QStringLiteral("接道種別")))
                roads[k].種別 = cell;
            else if (key.startsWith(QStringLiteral("接道方向")))
                roads[k].方向 = cell;
            else if (key.startsWith(QStringLiteral("位置指定")))
                roads[k].位置指定 = cell;
            else if (key.startsWith(QStringLiteral("幅員")))
                roads[k].幅員 = number;
            else if (key.startsWith(QStringLiteral("接面")))
                roads[k].接面 = number;
            else if (key.startsWith(QStringLiteral("諸費用名")))
                expenses[k].諸費用名 = cell;
            else if (key.startsWith(QStringLiteral("諸費用額")))
                expenses[k].諸費用額 = number;
        } else if (key == u"セットバック区分") {
            // Any other word is stored as an empty text, without an error.
            rec.Set(key, OneOf(cell, {"無", "済", "有"}) ? cell : QString());
        } else {
            const Schema::ColumnDef &def = *rec.Column(key);
            if (IsType(def, Schema::kYesNo))
                rec.Set(key, TruthOf(cell));
            else if (IsType(def, Schema::kDouble))
                rec.Set(key, Vb::CDbl(cell));
            else
                rec.Set(key, Converted(def, cell));
        }
    }

    void Walk()
    {
        ForEachCell(ctx, row, 0, [&](int c, const QString &key, const QString &cell) {
            // The record's number is already settled by Open or AddNew, whatever the file says.
            if (key == u"物件番号")
                return;
            try {
                Column(key, cell);
            } catch (const TvError &) {
                // Only a column of B_物件 itself is the row's own error; a failure elsewhere goes to the run.
                if (rec.Column(key))
                    throw CellError{c};
                throw;
            }
        });
    }

    QString RegistrationDate() const
    {
        // The formatter is kept per thread and used again for the next row.
        thread_local Clock::cDayText text(QStringLiteral("yy/MM/dd"));
        return text.Of(now.date());
    }

    // Completes the two year-month columns from each other. A 和暦 text is kept as it is, and an
    // empty one is derived from a well-formed 西暦. A 西暦 that is not well formed is derived from a
    // 和暦 that is. Two well-formed texts are both kept without being compared.
    void YearMonth()
    {
        const QString e = rec.Text(QStringLiteral("和暦築年月"));
        const QString w = rec.Text(QStringLiteral("西暦築年月"));
        // Month 00 is accepted in both forms, 13 in neither.
        static const QString kEra = QStringLiteral("[RHS]\\d{2}/(?:00|01|02|03|04|05|06|07|08|09|10|11|12)$");
        static const QString kWestern = QStringLiteral("\\d{4}/(?:00|01|02|03|04|05|06|07|08|09|10|11|12)$");
        // Neither pattern matches an empty text.
        const bool westernForm = !w.isEmpty() && cCsvFields::TestPattern(w, kWestern);
        QString era;
        if (!e.isEmpty())
            era = e;
        else if (westernForm)
            era = cCsvFields::WesternToEraYearMonth(w, e);
        QString western = w;
        if (!westernForm && !era.isEmpty() && cCsvFields::TestPattern(era, kEra))
            western = cCsvFields::EraToWesternYearMonth(era, w);
        // Without 和暦 nothing is kept: "1995年" alone is not well formed, so both columns end up
        // empty.
        if (era.isEmpty())
            western.clear();
        rec.Set(QStringLiteral("和暦築年月"), era);
        rec.Set(QStringLiteral("西暦築年月"), western);
    }
};

// Fills, completes and stores one property. The steps after the walk read the record as the cells
// left it, on top of the stored values when overwriting, so they can't move ahead of it. The image
// slots come last, once the record and its road and expense rows are written.
short WriteProperty(cCsvWriteContext &ctx, int row, bool overwrite, qint32 no,
                    QList<cCsvWriteContext::ImageMove> &moves)
{
    const cDatabase &db = ctx.Db();
    Record rec(db, QStringLiteral("B_物件"), QStringLiteral("物件番号"));
    // Stays 0 for a new property, and the image move then starts from class 0.
    qint32 classBefore = 0;
    if (overwrite) {
        rec.Open(no);
        classBefore = qint32(rec.Number(QStringLiteral("物件分類")));
    } else {
        rec.AddNew(no);
        // Set to NULL before the walk, so an access column the file leaves empty is stored as NULL
        // and a filled one is set over it.
        static const QString kAccess[] = {QStringLiteral("バス停時間"), QStringLiteral("バス"), QStringLiteral("バス2"),
                                          QStringLiteral("バス3"),      QStringLiteral("徒歩"), QStringLiteral("徒歩2"),
                                          QStringLiteral("徒歩3"),      QStringLiteral("車"),   QStringLiteral("車2"),
                                          QStringLiteral("車3")};
        for (const QString &col : kAccess)
            rec.SetNull(col);
    }
    PropertyWalk w{ctx, rec, row, no, overwrite, {}, {}};
    cCsvFields::StoredOrders roadsStored{}, expensesStored{};
    // Must come before the walk, which lays its cells over the stored roads and expenses;
    // otherwise a file with 幅員1 alone would wipe the rest. The stored orders are handed on to the
    // two writes below.
    cCsvFields::LoadStoredRoadsAndExpenses(db, no, w.roads, w.expenses, &roadsStored, &expensesStored);
    w.Walk();

    const double rooms = rec.Number(QStringLiteral("部屋数"));
    // Needs the final layout text and room count. When no code fits (-1), both are cleared, so the
    // three columns never contradict each other.
    const qint32 madori = cCsvFields::MadoriCode(db, rec.Text(QStringLiteral("間取")), rooms);
    rec.Set(QStringLiteral("間取番号"), madori);
    if (madori == -1) {
        rec.Set(QStringLiteral("間取"), QString());
        rec.Set(QStringLiteral("部屋数"), 0.0);
    }
    // Done after the walk so that the matched name, number and order replace what the cells put
    // there. An unmatched name is stored as text with number and order -1; an empty name leaves
    // the columns alone.
    for (int s = 0; s < 3; ++s) {
        const QString suffix = s == 0 ? QString() : QString::number(s + 1);
        const RailMatch &line = ctx.MatchedLines[s];
        const RailMatch &station = ctx.MatchedStations[s];
        if (!line.Name.isEmpty()) {
            rec.Set(QStringLiteral("沿線") + suffix, line.Name);
            rec.Set(QStringLiteral("沿線番号") + suffix, line.Number);
            rec.Set(QStringLiteral("沿線表示番号") + suffix, line.Order);
        }
        if (!station.Name.isEmpty()) {
            rec.Set(QStringLiteral("駅名") + suffix, station.Name);
            rec.Set(QStringLiteral("駅番号") + suffix, station.Number);
            rec.Set(QStringLiteral("駅表示番号") + suffix, station.Order);
        }
    }
    const qint32 classAfter = qint32(rec.Number(QStringLiteral("物件分類")));
    // A new property gets an entry for its first class, even class 0; an overwritten one only when
    // the class differs from the one read at opening.
    if (!overwrite || classAfter != classBefore)
        mDbUtilities::WriteClassChangeHistory(db, no, classAfter, w.now.date());
    w.YearMonth();
    // Property 1234 without a code of its own gets "1234".
    if (rec.Text(QStringLiteral("物件コード")).isEmpty())
        rec.Set(QStringLiteral("物件コード"), QString::number(no));
    // The same length FeatureCode produces, so both columns hold a full code even when the file
    // has no such cell.
    for (const QString &col : {QStringLiteral("特選コード"), QStringLiteral("特色コード")})
        if (rec.Text(col).isEmpty())
            rec.Set(col, QString(200, u'0'));
    rec.Set(QStringLiteral("物件情報更新"), true);
    if (!overwrite)
        rec.Set(QStringLiteral("登録日"), w.RegistrationDate());
    const double kind = rec.Number(QStringLiteral("種別"));
    // Only 0 up to just under 5 is kept; 5 or -1 becomes 0. The image move below reads the
    // corrected value.
    if (kind < 0 || kind >= 5)
        rec.Set(QStringLiteral("種別"), 0);
    rec.Store();
    // Nothing between the load and here writes the two tables.
    cCsvFields::WriteRoadRow(db, no, w.roads, &roadsStored);
    cCsvFields::WriteExpenseRow(db, no, w.expenses, &expensesStored);

    // An overwritten property is looked at whatever its class, a new one only from class 1 up.
    if (overwrite || classAfter >= 1) {
        cCsvWriteContext::ImageMove m;
        m.bukkenNo = no;
        m.kind = qint32(rec.Number(QStringLiteral("種別")));
        m.classBefore = classBefore;
        m.classAfter = classAfter;
        cImageObject &images = ctx.ImageStore();
        // When the slots can't be read, no move is noted. Otherwise the HP codes stay, the member
        // codes all become 0 at the same length, and the codes from before go along in the move.
        if (images.Photo_ReadSlots(no, m.hpBefore, m.memberBefore)) {
            m.hpAfter = m.hpBefore;
            m.memberAfter = SlotCodes(m.memberBefore.size(), 0);
            images.Photo_WriteAll(no, m.hpAfter, m.memberAfter);
            moves << m;
        }
    }
    return overwrite ? 2 : 3;
}

// Simpler than a property: the walk sets and stores the whole record, and no other table or image
// is involved.
short WriteBroker(cCsvWriteContext &ctx, int row, bool overwrite, qint32 no)
{
    Record rec(ctx.Db(), QStringLiteral("業者マスタ"), QStringLiteral("業者No"));
    if (overwrite)
        rec.Open(no);
    else
        rec.AddNew(no);
    WalkBroker(ctx, rec, row);
    return overwrite ? 2 : 3;
}

} // namespace

cCsvWriteContext::cCsvWriteContext(const cDatabase &db, cReinsList &list) : cImportWriteContext(db), m_list(list) {}

void cCsvWriteContext::ShowMoveError(const TvError &e) const
{
    Prompt::MsgBox(QStringLiteral("ErrorNo.") + QString::number(e.Number()) + QStringLiteral("\r\nErrorInfo：") +
                       e.Description(),
                   Mb::Critical, QStringLiteral("ＣＳＶ取込"));
}

// Row 0 and column 0 are not coloured, but the error row is added in any case. The list takes
// content before detail, the reverse of the parameters.
void cCsvWriteContext::ReportCell(int row, int col, const QString &detail, const QString &content)
{
    if (row > 0 && col > 0)
        m_list.SetCellBackColor(row, col, kRed);
    ErrorRows << QStringList{QString::number(row), content, detail};
}

// The headings are matched against the kind once and the result serves every later row, so the
// list's columns must stay put while the context is in use. Asking for another kind rebuilds the
// list behind the returned reference.
const QList<cCsvWriteContext::FieldColumn> &cCsvWriteContext::FieldColumns(short kind)
{
    if (m_fieldsKind != kind) {
        m_fields.clear();
        for (int c = 1; c < m_list.Cols(); ++c) {
            const QString key = m_list.ColKey(c);
            if (c != 2 && cCsvWriter::HasField(kind, key))
                m_fields.append({c, key});
        }
        m_fieldsKind = kind;
    }
    return m_fields;
}

bool cCsvWriter::HasField(short kind, const QString &name)
{
    if (kind == 4)
        return Schema::FindColumn(QStringLiteral("業者マスタ"), name) != nullptr;
    return PropertyListColumns::Find(name) != nullptr;
}

// The type's wording for the error row. Types not named here, such as dates and currency, give an
// empty text, so the message shows empty brackets.
QString cCsvWriter::TypeName(const QString &type)
{
    if (type == QLatin1String(Schema::kYesNo))
        return QStringLiteral("Yes/No型");
    if (type == QLatin1String(Schema::kInteger) || type == QLatin1String(Schema::kLong))
        return QStringLiteral("数値");
    if (type == QLatin1String(Schema::kSingle) || type == QLatin1String(Schema::kDouble))
        return QStringLiteral("小数点数型");
    if (type == QLatin1String(Schema::kText))
        return QStringLiteral("テキスト型");
    if (type == QLatin1String(Schema::kMemo))
        return QStringLiteral("メモ型");
    return {};
}

// Returns 2 for an overwritten row, 3 for a new one and 5 for a refused one. A code other than 2
// on entry means a new record.
short cCsvWriter::WriteCsvRecord(cCsvWriteContext &ctx, int row, short kind, short code)
{
    const bool overwrite = code == 2;
    const bool broker = kind == 4;
    ctx.BeginRun();
    qint32 no = ctx.OverwriteNo;
    if (!overwrite) {
        // Taken in the run's transaction: a number handed out stays used whatever becomes of the row.
        no = broker ? cCsvFields::TakeNewGyosyaNo(ctx.Db()) : cCsvFields::TakeNewBukkenNo(ctx.Db());
        // No number could be had: the row is refused before a savepoint exists, with no cell
        // coloured and no error row.
        if (no == -1)
            return 5;
    }
    // Limits the undoing to this row: its record, history entries and side tables go back
    // together, while earlier rows of the same transaction stay.
    cTransaction savepoint(ctx.Db());
    QList<cCsvWriteContext::ImageMove> moves;
    try {
        const short result =
            broker ? WriteBroker(ctx, row, overwrite, no) : WriteProperty(ctx, row, overwrite, no, moves);
        savepoint.Commit();
        // Handed over only after the savepoint is committed, so a refused row leaves no image move
        // behind.
        ctx.AddImageMoves(moves);
        return result;
    } catch (const CellError &e) {
        // The error row is kept in memory, not in the database, so the rollback doesn't take it
        // away.
        savepoint.Rollback();
        const QString key = ctx.List().ColKey(e.col);
        const Schema::ColumnDef *def =
            Schema::FindColumn(broker ? QStringLiteral("業者マスタ") : QStringLiteral("B_物件"), key);
        ctx.ReportCell(row, e.col,
                       QStringLiteral("[ ") + key + QStringLiteral(" (") + TypeName(def ? def->type : QString()) +
                           QStringLiteral(") ] に データ [ ") + ctx.List().TextMatrix(row, e.col) +
                           QStringLiteral(" ] を登録中にエラーが発生しました。"));
        return 5;
    }
}
