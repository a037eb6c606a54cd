/*
 * Turns one list row into a stored B_物件 row with its side rows and histories, in two variants that
 * differ in how they read and scale the cells. RunRow frames both: it takes or reuses the property
 * number, opens a savepoint, hands a RowWrite to the writer's lambda and commits the savepoint
 * only when that returns true. Inside, RowWrite::Open comes first, then the fields are set on the
 * BukkenRow, and Finish stores them last. Later steps read back what earlier ones set, so the
 * order of the Set calls matters. An error on the way ends in FailRow.
 */
#include "import/cReinsWriter.h"

#include "core/Clock.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "data/EditStamp.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mDbUtilities.h"
#include "data/mShellTvFormat.h"
#include "import/cImportRecord.h"
#include "import/cReinsBroker.h"
#include "import/cReinsList.h"
#include "import/cReinsReaders.h"
#include "import/cReinsSideRows.h"
#include "import/cReinsWriteContext.h"

#include <QHash>
#include <cstring>
#include <functional>
#include <optional>

namespace {

using Utf8Text::S;

const QString &Table()
{
    static const QString table = QStringLiteral("B_物件");
    return table;
}

// The B_物件 row being written, as the engine's edit buffer held it: what is set is read back at once, and a
// value is converted to its column's type when it is set, so a text never lands in a numeric column.
class BukkenRow
{
public:
    explicit BukkenRow(const cDatabase &db)
        : m_rec(db, Table(), QStringLiteral("物件番号"), QStringLiteral("WriteReinsRecord"))
    {}

    // False when the property is no longer stored.
    bool Open(const QString &std0, qint32 no) { return m_rec.Open(no, std0); }
    void AddNew() { m_rec.AddNew(); }

    // What is set, else what is stored (a new row: the column's default).
    QVariant Get(const char *column) const
    {
        // A column the catalogue lacks reads as an invalid value, whereas Set raises 3265 for it.
        const Schema::ColumnDef *def = Def(column);
        return def ? m_rec.Get(*def) : QVariant();
    }
    // The stored value as text; Null gives "".
    QString Text(const char *column) const
    {
        const QVariant v = Get(column);
        return v.isNull() || !v.isValid() ? QString() : v.typeId() == QMetaType::QString ? v.toString() : Vb::CStr(v);
    }
    double Number(const char *column) const { return cImportRecord::NumberOf(Get(column)); }

    void Set(const char *column, const QVariant &value)
    {
        const Known &k = Column(column);
        // A misspelt column name stops the row here instead of silently losing the value.
        if (!k.def)
            Err::Raise(3265, QStringLiteral("コレクションに項目が見つかりません。") + S(column));
        m_rec.Set(*k.def, ToColumnType(k.conv, value));
    }
    // The typed null is turned into an invalid QVariant by ToColumnType, whatever the column's
    // type is.
    void SetNull(const char *column) { Set(column, QVariant(QMetaType(QMetaType::QString))); }
    void SetDefault(const char *column)
    {
        const Schema::ColumnDef *def = Def(column);
        Set(column, def ? def->defaultValue : QVariant());
    }
    // The stamp of a property written by the import: its 編集日 and the 物件情報更新 mark.
    void Stamp(const QDateTime &now)
    {
        // These values go straight to the record, without the conversion that Set does.
        for (const auto &[column, value] : EditStamp::Stamp(now, true))
            m_rec.Set(column, value);
    }
    void Store() { m_rec.Store(); }

private:
    // How a value set into a column is converted, by the column's type (decided once per column).
    enum class Conv { Text, AsIs, Integer, Long, Byte, Single, Currency, Double };
    // A null def marks a name the catalogue does not have; that result is cached like the others.
    struct Known
    {
        const Schema::ColumnDef *def = nullptr;
        Conv conv = Conv::Double;
    };

    static Conv ConvOf(const QString &type)
    {
        if (type == QLatin1String(Schema::kText) || type == QLatin1String(Schema::kMemo))
            return Conv::Text;
        if (type == QLatin1String(Schema::kYesNo) || type == QLatin1String(Schema::kDateTime))
            return Conv::AsIs;
        if (type == QLatin1String(Schema::kInteger))
            return Conv::Integer;
        if (type == QLatin1String(Schema::kLong) || type == QLatin1String(Schema::kAutoNumber))
            return Conv::Long;
        if (type == QLatin1String(Schema::kByte))
            return Conv::Byte;
        if (type == QLatin1String(Schema::kSingle))
            return Conv::Single;
        if (type == QLatin1String(Schema::kCurrency))
            return Conv::Currency;
        // A type not named above is converted as a Double.
        return Conv::Double;
    }

    // A text for a numeric column as the engine converted it: the whole text as a number (13 when it is none),
    // an empty one as Null; a number for a text column as its text.
    static QVariant ToColumnType(Conv conv, const QVariant &value)
    {
        if (value.isNull() || !value.isValid())
            return QVariant();
        if (conv == Conv::Text)
            return value.typeId() == QMetaType::QString ? value : QVariant(Vb::CStr(value));
        if (conv == Conv::AsIs)
            return value;
        // A blank cell clears a numeric column instead of raising 13. In a text column it was
        // already returned above as the text it is.
        if (value.typeId() == QMetaType::QString && Vb::Trim(value.toString()).isEmpty())
            return QVariant();
        switch (conv) {
        case Conv::Integer:
            return Vb::CInt(value);
        case Conv::Long:
            return Vb::CLng(value);
        case Conv::Byte: {
            // The value passes the 16-bit conversion first and is then narrowed by hand: 255 is
            // kept, 256 and -1 raise error 6.
            const short b = Vb::CInt(value);
            if (b < 0 || b > 255)
                Err::Raise(6);
            return b;
        }
        case Conv::Single:
            // Rounded to single precision but carried as a double, so 0.1 becomes about
            // 0.10000000149.
            return double(Vb::CSng(value));
        case Conv::Currency:
            return Vb::CCur(value);
        default:
            return Vb::CDbl(value);
        }
    }

    // The catalogue's column of a name the writers spell as a literal, looked up once per literal.
    static const Known &Column(const char *column)
    {
        // The key is the literal's address, so pass string literals only. The returned reference
        // points into the map and may not outlive the next insert; use it before asking for
        // another column.
        thread_local QHash<const char *, Known> known;
        const auto it = known.constFind(column);
        if (it != known.cend())
            return *it;
        const Schema::TableDef *table = Schema::FindTable(Table());
        Known k;
        k.def = table ? Schema::FindColumn(*table, S(column)) : nullptr;
        if (k.def)
            k.conv = ConvOf(k.def->type);
        return *known.insert(column, k);
    }
    static const Schema::ColumnDef *Def(const char *column) { return Column(column).def; }

    cImportRecord m_rec;
};

// The 種別 code and kind letter of a kind word; any other word is a house.
struct Kind
{
    qint16 code = 0;
    char letter = 'k';
    // True when the kind's letter is one of those given: Is("im") covers 建物一部 and 売マンション, and
    // Is("ktzi") is every kind but a flat.
    bool Is(const char *letters) const { return std::strchr(letters, letter) != nullptr; }
};

Kind KindOfWord(const QString &word)
{
    // The position in this list is the stored 種別 code and also picks the letter, so both lists
    // must keep the same order. "売土地" gives code 2 and 't'; an unknown word falls through to code
    // 0 and 'k'.
    static const QString words[] = {QStringLiteral("売一戸建"), QStringLiteral("売マンション"),
                                    QStringLiteral("売土地"), QStringLiteral("建物全部"), QStringLiteral("建物一部")};
    static const char letters[] = "kmtzi";
    for (qint16 i = 0; i < 5; ++i)
        if (word == words[i])
            return {i, letters[i]};
    return {};
}

QString Codes200()
{
    return QString(200, u'0');
}

// 価格 (万円) per 坪 of 建物面積 (㎡) in single precision, cut to two decimals.
QVariant PricePerTsubo(double price, double area)
{
    // One ㎡ is 0.3025 坪. A price of 3000 and an area of 100 give 30.25 坪 and 99.1735 per 坪, which
    // is cut to 99.17. The area must not be 0; both callers test that before.
    const double tsubo = Vb::SngMul(area, 0.3025);
    return mShellTv::TruncateDecimalsVar(
        Vb::SngDiv(Vb::CSng(Vb::Format(price, QStringLiteral("General Number"))), tsubo), 2);
}

// The list row's cells: trimmed of ASCII spaces (Cell), as the list holds them (Raw), and their numbers.
struct Cells
{
    // Only references are held, so a Cells must not outlive the context or its list.
    const cReinsWriteContext &ctx;
    const cReinsList &list;
    int row;
    Cells(const cReinsWriteContext &c, int r) : ctx(c), list(c.List()), row(r) {}
    // A literal key goes through the context's column cache; the QString overloads serve keys put
    // together at run time and look the column up each time.
    QString Cell(const char *key) const { return list.GetReinsCellAt(row, ctx.ListColumn(key)); }
    QString Cell(const QString &key) const { return list.GetReinsCell(row, key); }
    QString Raw(const char *key) const { return list.TextMatrix(row, ctx.ListColumn(key)); }
    QString Raw(const QString &key) const { return list.TextMatrix(row, list.ColIndex(key)); }
    double Val(const char *key) const { return Vb::Val(Cell(key)); }
};

// The road cells 1 to 4, read through the given cell reader.
struct Roads
{
    cReinsSideRows::Texts4 directions, widths, kinds, positions, frontages;
    template <class Read> void Fill(Read read)
    {
        // The list numbers its road cells from 1, the arrays and the stored 表示順 from 0: "幅員1"
        // lands in widths[0] and so in row 0.
        for (int i = 0; i < 4; ++i) {
            const QString n = QString::number(i + 1);
            directions[i] = read(QStringLiteral("接道方向") + n);
            widths[i] = read(QStringLiteral("幅員") + n);
            kinds[i] = read(QStringLiteral("接道種別") + n);
            positions[i] = read(QStringLiteral("位置指定") + n);
            frontages[i] = read(QStringLiteral("接面") + n);
        }
    }
    void Write(const cDatabase &db, qint32 no) const
    {
        cReinsSideRows::WriteRoadRows(db, no, directions, widths, kinds, positions, frontages);
    }
};

// What both writers do around the filling: opening the row, its class and class history, the images of a
// withdrawn property, and storing.
struct RowWrite
{
    cReinsWriteContext &ctx;
    bool overwrite;
    // Filled in by RunRow after construction and before the writer runs; Open relies on it for new
    // and overwritten rows alike.
    qint32 no = -1;
    qint32 kindBefore = -1; // the stored 種別 of an overwritten row
    // Set by Open when an overwritten row is marked as withdrawn; the writers then leave the
    // stored listing broker alone.
    bool stopRow = false;
    BukkenRow rec;
    // Collected while the row is written and handed to the context only once its savepoint is
    // committed.
    QList<cReinsWriteContext::ImageMove> moves;
    // The clock read once for the row: its edit stamp, registration date and history dates.
    const QDateTime now = Clock::NowToTheSecond();

    RowWrite(cReinsWriteContext &c, bool ow) : ctx(c), overwrite(ow), rec(c.Db()) {}

    QString RegistrationDate() const
    {
        // Two-digit year first: 5 March 2024 gives "24/03/05".
        thread_local Clock::cDayText text(QStringLiteral("yy/MM/dd"));
        return text.Of(now.date());
    }

    // Opens the row and settles its class; false when there is nothing to write.
    bool Open(const std::function<bool()> &isStopRow)
    {
        const cDatabase &db = ctx.Db();
        if (overwrite) {
            // The property has gone since it was chosen. RunRow then leaves without a commit and
            // without an error box, and the row counts as not stored.
            if (!rec.Open(ctx.Std0, no))
                return false;
            // Class and kind must be read before anything is set, because the record returns a
            // value just set in place of the stored one.
            const qint32 oldClass = qint32(rec.Number("物件分類"));
            kindBefore = qint32(rec.Number("種別"));
            if (isStopRow()) {
                stopRow = true;
                rec.Set("物件分類", 3);
            }
            // Reads back 3 if the row was withdrawn just above, else the stored class.
            const qint32 cls = qint32(rec.Number("物件分類"));
            // Images move only on the step from class 0 to 3. A property going from 1 to 3 gets a
            // history entry below but no move, and one already at 3 gets neither.
            if (cls == 3 && oldClass == 0) {
                // Every published image goes back to the working folder: none stays published.
                cReinsWriteContext::ImageMove m;
                m.bukkenNo = no;
                m.kind = kindBefore;
                m.classAfter = -1;
                if (ctx.ImageStore().Photo_DataReturn(no, m.hpBefore, m.memberBefore)) {
                    // After the move all flags of the first set are off, while the member flags
                    // stay as they were. Without a true result from Photo_DataReturn no move is
                    // queued.
                    m.hpAfter = SlotFlags(m.hpBefore.size(), false);
                    m.memberAfter = m.memberBefore;
                    moves << m;
                }
            }
            if (cls != oldClass)
                mDbUtilities::WriteClassChangeHistory(db, no, cls, now.date());
        } else {
            // isStopRow is not asked for a new property: it starts in class 0 whatever the row's
            // data kind says, and its history begins with that class.
            rec.AddNew();
            rec.Set("物件番号", no);
            rec.Set("物件コード", QString::number(no));
            rec.Set("物件分類", 0);
            mDbUtilities::WriteClassChangeHistory(db, no, 0, now.date());
        }
        return true;
    }

    // The first railway access of a new row.
    void NewAccess(const Cells &c)
    {
        // The caller must have put the row's railway match into the context before. Both writers
        // call this for new rows only, so an overwrite keeps its stored access.
        rec.Set("沿線番号", ctx.MatchedLine.Number);
        rec.Set("沿線", ctx.MatchedLine.Name);
        rec.Set("沿線表示番号", ctx.MatchedLine.Order);
        rec.Set("駅番号", ctx.MatchedStation.Number);
        rec.Set("駅名", ctx.MatchedStation.Name);
        rec.Set("駅表示番号", ctx.MatchedStation.Order);
        for (const char *col : {"バス", "徒歩"}) {
            // No minutes, or 0, is stored as Null and not as a zero.
            const double v = Vb::Val(c.Raw(col));
            v > 0 ? rec.Set(col, v) : rec.SetNull(col);
        }
        for (const char *col : {"車", "バス2", "徒歩2", "車2", "バス3", "徒歩3", "車3"})
            rec.SetNull(col);
        rec.Set("ポータル公開", false);
    }

    // 種目 from the row, unless the setting keeps a stored one.
    void Shumoku(const QString &cell)
    {
        // Even with the setting at 1, an empty stored 種目 is filled from the list.
        if (!(overwrite && ctx.ShumokuOverwrite == 1 && !rec.Text("種目").isEmpty()))
            rec.Set("種目", cell);
    }

    // An overwrite that changed the kind renames the property's files to the new kind's letter, as the
    // property master's kind change does: after the move of a withdrawn property's images, or on their own.
    void FollowKind()
    {
        // Reads the 種別 the writer has set by now, to compare it with the one Open saved.
        const qint32 kindNow = qint32(rec.Number("種別"));
        if (!overwrite || kindNow == kindBefore)
            return;
        // Open has already queued a move for this property, so the new kind is added to it and one
        // entry carries both changes.
        if (!moves.isEmpty()) {
            moves.last().kindAfter = kindNow;
            return;
        }
        cReinsWriteContext::ImageMove m;
        m.bukkenNo = no;
        m.kind = kindBefore;
        m.kindAfter = kindNow;
        // Only a rename: the class and the flags are the same before and after, so the current
        // slots are read once and copied to both sides.
        m.move = false;
        m.classBefore = m.classAfter = qint32(rec.Number("物件分類"));
        ctx.ImageStore().Photo_ReadSlots(no, m.hpAfter, m.memberAfter);
        m.hpBefore = m.hpAfter;
        m.memberBefore = m.memberAfter;
        moves << m;
    }

    void Finish()
    {
        // Must follow the writer's Set of 種別 and come before Store, as it reads the class and kind
        // from the open row.
        FollowKind();
        rec.Stamp(now);
        rec.Store();
    }
};

// Runs one row: the number in the run's transaction, the rest in a savepoint of its own.
bool RunRow(cReinsWriteContext &ctx, bool overwrite, const std::function<bool(RowWrite &)> &write)
{
    bool stored = false;
    std::optional<TvError> failure;
    Err::Catch(
        [&] {
            ctx.BeginRun();
            qint32 no = ctx.OverwriteBukkenNo;
            if (!overwrite) {
                // Taken before the savepoint opens, so rolling the row back does not return the
                // number: the next row gets a higher one.
                no = cReinsSideRows::TakeNewBukkenNo(ctx.Db());
                // No number could be taken. The row ends as not stored, with no savepoint opened
                // and no box shown.
                if (no == -1)
                    return;
            }
            cTransaction savepoint(ctx.Db());
            // What the run keeps of its transaction does not hold once the row's savepoint is rolled back.
            struct Forget
            {
                cReinsWriteContext &ctx;
                bool kept = false;
                // Runs on an exception as well as on a plain return. Being declared after the
                // savepoint, it is destroyed before it.
                ~Forget()
                {
                    if (!kept)
                        ctx.ForgetRunState();
                }
            } forget{ctx};
            RowWrite w(ctx, overwrite);
            w.no = no;
            if (!write(w))
                return;
            // The order matters: if this commit raises, kept is still false and the run state is
            // forgotten. The image moves and the written number are passed on only afterwards, so
            // a failed row leaves neither behind.
            savepoint.Commit();
            forget.kept = true;
            ctx.AddImageMoves(w.moves);
            ctx.WrittenBukkenNo = w.no;
            stored = true;
        },
        [&](const TvError &e) { failure = e; });
    // Done outside the Catch, when the savepoint and the row are already gone, because FailRow
    // commits the run's transaction.
    if (failure)
        ctx.FailRow(*failure);
    return stored;
}

} // namespace

// Reads the cells trimmed, apart from a few taken raw, and stores numbers in the unit the list has
// them. The area decides which extra columns are read. Texts for numeric columns are converted
// whole by Set, so a cell such as "12x" there raises 13 and fails the row.
bool cReinsWriter::WriteReinsRecord(cReinsWriteContext &ctx, int row, bool overwrite)
{
    return RunRow(ctx, overwrite, [&](RowWrite &w) {
        const Cells c(ctx, row);
        const short area = gReinsArea;
        // The areas fall into three groups: 0 and 1, 2 alone, and 3 and 4. The tests for area <= 2
        // further down join the first two groups.
        const bool east = area == 0 || area == 1;
        const bool friends = area == 3 || area == 4;
        BukkenRow &r = w.rec;
        const cDatabase &db = ctx.Db();

        const bool opened = w.Open([&] {
            // In area 2 the cell is compared untrimmed when the list has the column, so "売止め"
            // followed by a space does not withdraw the property there.
            const bool rawKind = area == 2 && c.list.ColIndex(QStringLiteral("データ種類")) >= 0;
            return (rawKind ? c.Raw("データ種類") : c.Cell("データ種類")) == QStringLiteral("売止め");
        });
        if (!opened)
            return false;
        if (!overwrite)
            w.NewAccess(c);

        const Kind kind = KindOfWord(c.Cell("種別"));
        r.Set("種別", kind.code);
        r.Set("レインズ番号", c.Cell("物件番号"));
        w.Shumoku(c.Cell("種目"));

        // Read before the next line sets the new price; afterwards the old one could no longer be
        // had from the record.
        const double oldPrice = overwrite ? r.Number("価格") : 0;
        r.Set("価格", c.Cell("価格"));
        const double price = Vb::Val(r.Text("価格"));
        // History needs a positive price that differs: 3000 to 2800 is recorded, while an empty
        // cell clears the price without an entry.
        if (overwrite && price > 0 && price != oldPrice)
            mDbUtilities::WritePriceHistory(db, w.no, 2, oldPrice, price, false);
        r.Set("住所1", c.Cell("住所1"));
        r.Set("物件名", c.Cell("物件名"));

        // A withdrawn property keeps the broker it has, and no broker is looked up or added for
        // it.
        if (!w.stopRow)
            r.Set("元付業者No", cReinsBroker::FindOrAddListingBroker(
                                    db, c.Cell("元付業者名"), c.Cell("元付業者TEL"), c.Cell("元付業者EMAIL"), QString(),
                                    c.Cell("元付業者FAX"), c.Cell("元付業者住所"), &ctx.BrokerMax, w.now));
        r.Set("計測方法", c.Cell("計測方法"));
        r.Set("現況", c.Cell("現況"));
        r.Set("引渡時期", c.Cell("引渡時期"));
        r.Set("駐車場", c.Cell("駐車場在否"));
        r.Set("国土法届出", c.Cell("国土法届出"));
        r.Set("用途地域1", c.Cell("用途地域1"));
        r.Set("土地権利", c.Cell("土地権利"));
        if (!overwrite)
            r.Set("登録日", w.RegistrationDate());
        r.Set("業者取引態様", c.Cell("取引態様"));
        // The column is the same for every imported property; what the list says goes to 業者取引態様
        // instead.
        r.Set("取引態様", QStringLiteral("仲介"));
        r.Set("引渡年月",
              cReinsSideRows::DeliveryDateFromCells(c.list, row, c.list.ColIndex(QStringLiteral("引渡年月")),
                                                    c.list.ColIndex(QStringLiteral("引渡旬"))));
        r.Set("接道状況", c.Cell("接道状況"));

        Roads roads;
        roads.Fill([&](const QString &key) { return c.Cell(key); });
        roads.Write(db, qint32(Vb::Val(r.Text("物件番号"))));

        // Every kind but a flat, whose 私道面積 cell may hold something else (see the balcony area
        // below).
        if (kind.Is("ktzi")) {
            for (const char *col : {"土地面積", "建ぺい率1", "容積率1", "私道面積", "地目", "都市計画"})
                r.Set(col, c.Cell(col));
            if (east) {
                r.Set("借地期間年", c.Val("借地期間年"));
                r.Set("借地期間月", c.Val("借地期間月"));
            }
            r.Set("借地料", c.Cell("借地料"));
        }
        if (kind.Is("izm"))
            r.Set("階建", c.Cell("地上階"));
        // The column 地上階 has two sources: the cell 所在階 for i and m, the cell 地上階 for k and z. For
        // i, z and m the latter cell goes to 階建, and land sets neither column.
        if (kind.Is("im"))
            r.Set("地上階", c.Cell("所在階"));
        if (kind.Is("kz"))
            r.Set("地上階", c.Cell("地上階"));
        if (kind.Is("kzim"))
            r.Set("地下階", c.Cell("地下階"));
        if (kind.Is("izm"))
            r.Set("棟総戸数", c.Cell("総戸数"));
        if (kind.Is("im"))
            r.Set("方向", c.Cell("方向"));
        if (kind.Is("kzim"))
            r.Set("建物面積", c.Cell("建物面積"));
        if (kind.Is("im")) {
            r.Set("管理費", c.Cell("管理費"));
            r.Set("修繕積立費", c.Cell("修繕積立費"));
            if (area != 2)
                r.Set("駐車場月額", c.Cell("駐車場月額"));
            if (friends)
                r.Set("バルコニ面積", c.Raw("バルコニ面積"));
        }
        // These layouts carry a flat's balcony area in the private-road column.
        if (kind.letter == 'm' && area <= 2)
            r.Set("バルコニ面積", c.Cell("私道面積"));

        // An overwrite gains only the expense rows it lacks.
        cReinsSideRows::WriteExpenseRows(db, w.no);

        if (east) {
            r.Set("管理組合", c.Cell("管理組合"));
            r.Set("管理形態", c.Cell("管理形態"));
            r.Set("管理会社", c.Cell("管理会社"));
        }

        // Collected for every row, but stored only when the property is new.
        QStringList remark;
        const QString tax = c.Cell("消費税額");
        const bool taxed = !tax.isEmpty() && tax != QStringLiteral("0");
        if (kind.letter != 't') {
            // Uses the price and area set above, so it has to follow them. The test for zero also
            // keeps the division valid.
            if (kind.letter == 'i' && r.Number("価格") != 0 && r.Number("建物面積") != 0)
                r.Set("坪単価", PricePerTsubo(r.Number("価格"), r.Number("建物面積")));
            r.Set("部屋数", c.Val("部屋数"));
            r.Set("間取", c.Cell("間取"));
            // Built from the two values as the record now holds them, so 部屋数 and 間取 must be set
            // first.
            r.Set("間取番号", mShellTv::EncodeMadoriCode(r.Text("部屋数"), r.Text("間取")));
            r.Set("間取詳細", c.Cell("間取詳細"));
            r.Set("和暦築年月", c.Cell("和暦築年月"));
            // Derived from the era date set on the line before: "H05/03" gives "1993/03", an
            // unknown era letter an empty text.
            r.Set("西暦築年月", cReinsSideRows::EraToWesternYearMonth(r.Text("和暦築年月")));
            r.Set("建物構造", c.Cell("建物構造"));
            // An untaxed row does not touch 消費税, so an overwrite keeps what was stored.
            if (taxed)
                r.Set("消費税", QStringLiteral("税込"));
            // A tax cell of "1200" adds "うち消費税額 ： 1,200万円" to the remark.
            if (east && taxed)
                remark << QStringLiteral("うち消費税額 ： ") + Vb::Format(tax, QStringLiteral("#,###,###")) +
                              QStringLiteral("万円");
        } else {
            // Land takes its price per 坪 from the list; it is calculated only for the kind i.
            r.Set("坪単価", c.Cell("坪単価"));
            r.Set("建築条件", c.Cell("建築条件"));
        }

        if (area != 2)
            r.Set("住所2", c.Cell("住所2"));
        if (east)
            remark << Vb::Trim(c.Raw("交通状況"));
        if (area <= 2)
            remark << c.Cell("設備");
        remark << c.Cell("メモ");

        if (friends) {
            r.Set("小学校区", c.Cell("小学校区"));
            r.Set("中学校区", c.Cell("中学校区"));
            r.Set("バス停名", c.Cell("最寄バス停名"));
            // The bus stop's time and distance count only together with a name. Without one the
            // time is set to Null, while the distance column is left as it was.
            const bool stop = !r.Text("バス停名").isEmpty();
            if (stop)
                r.Set("バス停種別", QStringLiteral("バス停名"));
            const double walk = c.Val("停歩");
            walk > 0 && stop ? r.Set("バス停時間", walk) : r.SetNull("バス停時間");
            if (c.Val("バス停距離") > 0 && stop)
                r.Set("最寄施設距離", c.Val("バス停距離"));
            // Filled only while empty, so a stored text survives an overwrite. The cut to 255
            // characters comes after the line breaks are decoded, so it counts the final text.
            if (r.Text("特記事項").isEmpty())
                r.Set("特記事項", mShellTv::DecodeLineBreaks(c.Cell("特記事項")).left(255));
            r.Set("号室", c.Raw("号室"));
            const QString fee = c.Cell("手数料");
            // "0" means no fee here and is stored as if the cell were empty.
            r.Set("手数料", fee == QStringLiteral("0") ? QString() : fee);
        } else {
            r.Set("手数料単位", c.Cell("報酬形態"));
        }
        if (area == 2) {
            r.Set("地勢", c.Raw("地勢"));
            r.Set("担当者", c.Raw("業者担当者"));
        }

        if (!overwrite) {
            // Empty parts are dropped before joining, so no separator stands alone: an empty part,
            // "A" and "B" give "A、B".
            remark.removeAll(QString());
            r.Set("メモ", remark.join(QStringLiteral("、")));
            r.Set("特選コード", Codes200());
            r.Set("特色コード", Codes200());
        }
        w.Finish();
        return true;
    });
}

// Unlike WriteReinsRecord it does not look at the area, takes most cells untrimmed and divides
// prices by 10000. Many numbers are read by their leading digits or written only when positive, so
// a missing number often leaves the stored one in place.
bool cReinsWriter::WriteNewReinsRecord(cReinsWriteContext &ctx, int row, bool overwrite)
{
    return RunRow(ctx, overwrite, [&](RowWrite &w) {
        const Cells c(ctx, row);
        BukkenRow &r = w.rec;
        const cDatabase &db = ctx.Db();
        // The cells as the list holds them, untrimmed; データ種類 and 種目 alone are read trimmed.
        auto cell = [&](const char *key) { return c.Raw(key); };
        auto val = [&](const char *key) { return Vb::Val(c.Raw(key)); };
        // A cell without a positive number leaves the column alone: an overwrite keeps its stored
        // value and a new row the default. The cell's text is what is set, so it must be a number
        // as a whole or Set raises 13.
        auto whenPositive = [&](const char *column, const char *key) {
            if (val(key) > 0)
                r.Set(column, cell(key));
        };

        if (!w.Open([&] { return c.Cell("データ種類") == QStringLiteral("売止め"); }))
            return false;
        if (!overwrite) {
            w.NewAccess(c);
            r.SetNull("バス停時間");
        }

        const Kind kind = KindOfWord(cell("種別"));
        r.Set("種別", kind.code);
        r.Set("レインズ番号", cell("物件番号"));
        w.Shumoku(c.Cell("種目"));

        if (val("価格") > 0) {
            // Has to be read before the price is replaced on the next line.
            const double before = overwrite ? r.Number("価格") : 0;
            // Converted to 万円: "30000000" is stored as 3000. A cell of 0 or without a number does
            // not get here, so the old price stays.
            r.Set("価格", Vb::CDbl(cell("価格")) / 10000);
            // Read back after the conversion to the column's type, so that it is compared with the
            // old price on equal terms.
            const double price = r.Number("価格");
            if (overwrite && price > 0 && price != before)
                mDbUtilities::WritePriceHistory(db, w.no, 2, before, price, false);
        }
        if (kind.Is("iz") && val("利回り") > 0) {
            r.Set("利回り", cell("利回り"));
            r.Set("現状・予想", QStringLiteral("予想"));
        }
        cReinsSideRows::WriteExpenseRows(db, w.no);
        for (const char *col : {"住所1", "住所2", "物件名", "地勢"})
            r.Set(col, cell(col));
        // The same rule as in WriteReinsRecord: no broker is looked up for a withdrawn property.
        // This list supplies a memo for the broker, but the fax and address are passed empty.
        if (!w.stopRow)
            r.Set("元付業者No", cReinsBroker::FindOrAddListingBroker(db, cell("元付業者名"), cell("元付業者TEL"),
                                                                     cell("元付業者Email"), cell("業者メモ"), QString(),
                                                                     QString(), &ctx.BrokerMax, w.now));
        for (const char *col : {"計測方法", "現況", "引渡時期"})
            r.Set(col, cell(col));
        r.Set("駐車場", cell("駐車場在否"));
        for (const char *col : {"国土法届出", "用途地域1", "用途地域2", "土地権利"})
            r.Set(col, cell(col));
        if (!overwrite)
            r.Set("登録日", w.RegistrationDate());
        r.Set("業者取引態様", cell("取引態様"));
        r.Set("取引態様", QStringLiteral("仲介"));

        // Set in two steps: the cell is stored as it is, and only a text of seven characters such
        // as "2020/05" is then replaced by the date made from "2020", "05" and the 旬. Other
        // lengths stay as listed.
        r.Set("引渡年月", cell("引渡年月"));
        const QString delivery = Vb::Trim(r.Text("引渡年月"));
        if (delivery.size() == 7)
            r.Set("引渡年月", mShellTv::JunToDate(delivery.left(4), delivery.right(2), cell("引渡旬")));

        // Filled for every kind but a flat, yet written below for all: a flat gets its four road
        // rows with empty texts and the default widths, also over rows it had.
        Roads roads;
        if (kind.Is("ktzi")) {
            for (const char *col : {"土地面積", "建ぺい率1", "容積率1", "私道面積"})
                whenPositive(col, col);
            roads.Fill([&](const QString &key) { return c.Raw(key); });
            r.Set("地目", cell("地目"));
            r.Set("都市計画", cell("都市計画"));
            for (const char *col : {"借地期間年", "借地期間月", "借地料", "借地期限年", "借地期限月"})
                whenPositive(col, col);
        }
        if (kind.Is("im"))
            r.Set("管理人状況", cell("管理人状況"));
        // From here the floors and counts are taken as numbers, so an empty cell stores 0, not
        // Null.
        if (kind.Is("zim"))
            r.Set("階建", val("地上階"));
        if (kind.Is("kz"))
            r.Set("地上階", val("地上階"));
        // As in the other writer, 地上階 holds the 所在階 cell for i and m, and the 地上階 cell for k and
        // z.
        if (kind.Is("im"))
            r.Set("地上階", val("所在階"));
        if (kind.Is("kzim"))
            r.Set("地下階", val("地下階"));
        if (kind.Is("zim"))
            r.Set("棟総戸数", val("総戸数"));
        if (kind.Is("im"))
            r.Set("方向", cell("方向"));
        if (kind.Is("kzim"))
            whenPositive("建物面積", "建物面積");
        if (kind.Is("im")) {
            r.Set("管理費", val("管理費"));
            r.Set("修繕積立費", val("修繕積立費"));
            whenPositive("バルコニ面積", "バルコニ面積");
        }
        roads.Write(db, w.no);
        for (const char *col : {"管理組合", "管理形態", "管理会社"})
            r.Set(col, cell(col));

        if (kind.letter != 't') {
            // Relies on 価格 and 建物面積 having been settled above. Either may be a value the property
            // already had, since a missing number does not replace it.
            if (kind.letter == 'i' && r.Number("価格") != 0 && r.Number("建物面積") != 0)
                r.Set("坪単価", PricePerTsubo(r.Number("価格"), r.Number("建物面積")));
            r.Set("部屋数", val("部屋数"));
            r.Set("間取", cell("間取"));
            r.Set("間取番号", mShellTv::EncodeMadoriCode(r.Text("部屋数"), r.Text("間取")));
            r.Set("間取詳細", cell("間取詳細"));
            // The opposite direction to WriteReinsRecord: this list gives the western date, and
            // the era date is derived from it on the next line, so the two must stay in this
            // order.
            r.Set("西暦築年月", cell("西暦築年月"));
            r.Set("和暦築年月", cReinsReaders::ConvertReinsDate(r.Text("西暦築年月")));
            r.Set("建物構造", cell("建物構造"));
        } else {
            r.Set("建築条件", cell("建築条件"));
            // Scaled like the price: "850000" becomes 85. Without a positive number the column is
            // not touched.
            if (val("坪単価") > 0)
                r.Set("坪単価", Vb::CDbl(cell("坪単価")) / 10000);
        }

        QString memo = Vb::Trim(cell("交通状況"));
        // Puts the separator only between parts, so a memo that starts empty has none in front.
        // The callers test the cell first, which keeps an empty part from leaving a separator at
        // the end.
        auto append = [&](const QString &part) {
            if (!memo.isEmpty())
                memo += QStringLiteral("、");
            memo += part;
        };
        r.Set("駐車場月額", val("駐車場料金"));
        r.Set("号室", cell("号室"));
        if (!cell("メモ").isEmpty())
            append(cell("メモ"));
        // For these two kinds the cells are ignored and the columns go back to their defaults,
        // also on an overwrite that had other values.
        if (kind.Is("mi")) {
            for (const char *col : {"セットバック区分", "セットバック面積", "セットバック距離"})
                r.SetDefault(col);
        } else {
            r.Set("セットバック区分", cell("セットバック区分"));
            r.Set("セットバック面積", val("セットバック面積"));
            r.Set("セットバック距離", val("セットバック距離"));
        }
        if (!cell("登記地目").isEmpty())
            append(QStringLiteral("登記地目： ") + cell("登記地目"));

        // On an overwrite the memo built above is dropped, and the stored memo and both code texts
        // stay as they are.
        if (!overwrite) {
            r.Set("メモ", memo);
            r.Set("特選コード", Codes200());
            r.Set("特色コード", Codes200());
        }
        // Comes last, since it compares the kind set above with the stored one and then writes the
        // row.
        w.Finish();
        return true;
    });
}
