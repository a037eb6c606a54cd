/*
 * Checks how a building record travels from its stored row to the window and how the window finds
 * unsaved changes. TouLoad reads the row, TouRecord fills a cTouForm from it by the form's kind,
 * and TouChanged compares the form with the row as it is stored now. The form's kind has to be set
 * before the row is shown, since it decides which boxes are filled and compared. The last tests
 * cover the focus order, byte limits and list statements.
 */
#include "buildings/TouChanged.h"
#include "buildings/TouLoad.h"
#include "buildings/TouTables.h"
#include "buildings/cTouForm.h"
#include "buildings/cTouSettings.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "support/TouFixture.h"

using namespace TouTest;

namespace {
// A row of named values; a column it lacks reads as no value.
TouRow RowOf(const QHash<QString, QVariant> &values)
{
    // The hash is captured by value, so a temporary one may be passed and the row still reads it
    // later.
    return [values](const QString &c) { return values.value(c); };
}

QStringList Columns()
{
    // Only the column names are wanted, so the query need not find a row.
    cDatabase db = Db();
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM 棟マスタ WHERE 棟番号=0"));
    QStringList c;
    for (int i = 0; i < rs.FieldCount(); ++i)
        c << rs.FieldName(i);
    return c;
}
} // namespace

TEST(TouRecordShow, DisplayFormsOfTheColumnTable)
{
    cTouForm f;
    f.mSyubetu = 3;
    // One row mixes the display rules. Its third argument is true in every call here.
    TouRecord::ShowTouRecord(f,
                             RowOf({{S("和暦築年月"), S(" S60/12 ")},
                                    {S("階建"), -3},
                                    {S("車2"), QVariant()},
                                    {S("徒歩"), 0},
                                    {S("駅表示番号2"), QVariant()},
                                    {S("沿線表示番号3"), 7},
                                    {S("最寄施設距離"), 0},
                                    {S("棟総戸数"), -2},
                                    {S("棟物件名"), S(" 南町 ")},
                                    {S("写真2"), -1}}),
                             true);
    // The spaces around S60/12 are dropped before it is split at the slash.
    EXPECT_EQ(f.Text(S("txtTikuY")), S("S60"));
    EXPECT_EQ(f.Text(S("txtTikuM")), S("12"));
    EXPECT_EQ(f.Text(S("txtKaidate")), S("-3"));
    EXPECT_EQ(f.Text(S("txtCar(1)")), QString());
    // A stored 0 minutes is shown as 0, while Null gives an empty box; the distance and the total
    // units below show nothing for 0 and for -2.
    EXPECT_EQ(f.Text(S("txtWalk(0)")), S("0"));
    // The Tag is the stored display number plus one: Null counts as 0 and gives 1, and 7 gives 8.
    EXPECT_EQ(f.Tag(S("txtStation(1)")), S("1"));
    EXPECT_EQ(f.Tag(S("txtTrain(2)")), S("8"));
    EXPECT_EQ(f.Text(S("txtBusStpDs")), QString());
    EXPECT_EQ(f.Text(S("txtTouKosuu")), QString());
    EXPECT_EQ(f.Text(S("txtBukkenName")), S("南町"));
    // 写真2 lands at index 1, and both the current flag and the copy of the record are set from -1.
    EXPECT_TRUE(f.mPhotoKokaiRecord[1] && f.mPhotoKokai[1]);

    // Both start as x, so empty results prove that the split wrote them. H5/04 has a one-digit
    // year and is refused whole, leaving no month behind.
    QString y = S("x"), m = S("x");
    TouRecord::SplitBuiltDate(S("H5/04"), y, m);
    EXPECT_TRUE(y.isEmpty() && m.isEmpty());

    // Kind 1 leaves the hidden city-plan boxes as they were.
    cTouForm k1;
    k1.mSyubetu = 1;
    k1.SetText(S("txtToshiplan"), S("old"));
    TouRecord::ShowTouRecord(k1, RowOf({{S("都市計画"), S("new")}}), true);
    EXPECT_EQ(k1.Text(S("txtToshiplan")), S("old"));
}

// The reading rules on edge values: a minutes column counts a text of white space as no value, a text column is
// trimmed of spaces only, the item keeps its spaces and a display Tag counts from the stored number.
TEST(TouRecordShow, EdgeValuesOfTheReadingRules)
{
    struct Case
    {
        const char *column;
        QVariant stored;
        const char *box;
        const char *shown;
    };
    // Zero and negative values differ by column: a bus stop time of 0 is shown, 0.5 stays a
    // fraction in the distance and the unit count, and -1 floors is shown. All cases go into one
    // row, so a column may appear only once.
    const QList<Case> cases{
        {"バス", S("  "), "txtBus(0)", ""},
        {"徒歩", S("\t"), "txtWalk(0)", ""},
        {"徒歩2", S("\u3000"), "txtWalk(1)", ""},
        {"車", 2.5, "txtCar(0)", "2.5"},
        {"バス2", -1, "txtBus(1)", "-1"},
        {"バス停時間", 0, "txtBusStpTm", "0"},
        {"最寄施設距離", 0.5, "txtBusStpDs", "0.5"},
        {"階建", -1, "txtKaidate", "-1"},
        {"棟総戸数", 0.5, "txtTouKosuu", "0.5"},
        {"棟物件名", S("\u3000南町 "), "txtBukkenName", "\u3000南町"},
        {"住所1", QVariant(), "txtAddress1", ""},
    };
    // Tags again add one: the empty text counts as 0 and gives 1, and 2.0 gives 3 without a
    // decimal part.
    QHash<QString, QVariant> row{{S("種目"), S(" マンション ")}, {S("沿線表示番号"), S("")}, {S("駅表示番号"), 2.0}};
    for (const Case &c : cases)
        row.insert(S(c.column), c.stored);
    cTouForm f;
    f.mSyubetu = 3;
    TouRecord::ShowTouRecord(f, RowOf(row), true);
    for (const Case &c : cases)
        EXPECT_EQ(f.Text(S(c.box)), S(c.shown)) << c.column;
    EXPECT_EQ(f.syumoku, S(" マンション "));
    EXPECT_EQ(f.Tag(S("txtTrain(0)")), S("1"));
    EXPECT_EQ(f.Tag(S("txtStation(0)")), S("3"));
}

// The building's stored row as the window reads it: found or not, its columns by name, a column it lacks raising 3265.
TEST(TouLoadRead, TheBuildingRowAndAMissingColumn)
{
    cDatabase db = Db();
    // Clears the table so that 13 is surely missing and 12 is the only building.
    db.Execute(S("DELETE FROM 棟マスタ"));
    StoreBuilding(db, 12, 3, S("南町ハイツ"));
    TouLoad::StoredRow none;
    EXPECT_FALSE(TouLoad::ReadTou(db, 13, none));
    // A failed read leaves the row empty, so a caller can't mistake old columns for a found
    // building.
    EXPECT_TRUE(none.columns.isEmpty());
    EXPECT_FALSE(TouLoad::TouExists(db, 13));
    EXPECT_TRUE(TouLoad::TouExists(db, 12));
    TouLoad::StoredRow stored;
    ASSERT_TRUE(TouLoad::ReadTou(db, 12, stored));
    // The columns come in the table's own order, which this list comparison also requires.
    EXPECT_EQ(stored.columns, Columns());
    const TouRow row = stored.Row();
    EXPECT_EQ(row(S("棟物件名")).toString(), S("南町ハイツ"));
    EXPECT_EQ(row(S("種別")).toInt(), 3);
    int error = 0;
    // The error is raised when the column is asked for, not when the row is read.
    Err::Catch([&] { row(S("ない列")); }, [&](const TvError &e) { error = int(e.Number()); });
    EXPECT_EQ(error, 3265);
}

TEST(TouRecordShow, SummaryByKind)
{
    TouSummary s;
    s.MinKakaku = S("2,980");
    s.MaxKakaku = S("3,050");
    s.MinTateMen = S("50");
    s.SaitaKakaku = S("3,000");
    s.SaitaCount = S("2");
    cTouForm f;
    // For kind 1 the areas go to the txtSenyuuMenseki boxes although the summary field is
    // MinTateMen; txtTateMen(0) is not even written as empty.
    f.mSyubetu = 1;
    TouRecord::ShowTouSummary(f, s);
    EXPECT_EQ(f.Text(S("txtKakaku(0)")), S("2,980"));
    EXPECT_EQ(f.Text(S("txtKakaku(1)")), S("3,050"));
    EXPECT_EQ(f.Text(S("txtSenyuuMenseki(0)")), S("50"));
    EXPECT_FALSE(f.texts.contains(S("txtTateMen(0)")));
    EXPECT_EQ(f.saitaCount, S("(2戸)"));
    // Showing an empty summary over a filled one must reset the count: no number reads as 0.
    TouRecord::ShowTouSummary(f, TouSummary{});
    EXPECT_EQ(f.saitaCount, S("(0戸)"));
}

namespace {
// One change check: the kind, whether a stored row is loaded first, the default for 管理組合 style
// boxes given as kumiai, the user's edit, and the expected answer.
struct Case
{
    const char *what;
    int kind;
    bool stored;
    const char *kumiai;
    std::function<void(cTouForm &)> edit;
    QHash<QString, QVariant> row;
    bool changed;
    QHash<QString, QVariant> later{}; // the stored row changed by another window after the load
};
} // namespace

TEST(TouChangedFields, TableOfCases)
{
    const QStringList cols = Columns();
    const QHash<QString, QVariant> named{{S("棟物件名"), S("南町ハイツ")}, {S("最寄施設距離"), 250}};
    // Makes an edit that types one text. It keeps only the pointers, so both arguments must be
    // literals or otherwise outlive the case list.
    auto set = [](const char *box, const char *text) {
        return [box, text](cTouForm &f) { f.SetText(S(box), S(text)); };
    };
    // Comparison goes by value where the box holds a number: 250ｍ equals 250 and 05 equals 5. An
    // empty minute box means no value and so differs from 0. Texts ignore outer spaces but not the
    // width of kana. A new kind 1 form counts as changed when its empty box differs from the given
    // default.
    const QList<Case> cases{
        {"new kind 1 with a Kumiai default", 1, false, "有", [](cTouForm &) {}, {}, true},
        {"new kind 1 without one", 1, false, "", [](cTouForm &) {}, {}, false},
        {"spaces do not count", 0, true, "", set("txtBukkenName", " 南町ハイツ "), named, false},
        {"half-width kana counts", 0, true, "", set("txtBukkenName", "南町ﾊｲﾂ"), named, true},
        {"a unit word after the metres", 0, true, "", set("txtBusStpDs", "250ｍ"), named, false},
        {"kind 0 does not compare 階建", 0, false, "", set("txtKaidate", "5"), {}, false},
        {"kind 3 does", 3, false, "", set("txtKaidate", "5"), {}, true},
        {"a minute box 05 against 5", 0, true, "", set("txtBus(0)", "05"), {{S("バス"), 5}}, false},
        {"an empty minute box against 0", 0, true, "", set("txtBus(0)", ""), {{S("バス"), 0}}, true},
        {"a photo flag another window changed",
         0,
         true,
         "",
         [](cTouForm &) {},
         {{S("写真3"), 0}},
         true,
         {{S("写真3"), -1}}},
        {"only the built year typed", 0, true, "", set("txtTikuY", "H05"), {}, false},
        {"the item while the kind combo shows another kind",
         0,
         false,
         "",
         [](cTouForm &f) {
             f.syumoku = S("x");
             f.kindCombo = 2;
         },
         {},
         false},
    };
    for (const Case &c : cases) {
        cTouForm f;
        f.mSyubetu = c.kind;
        f.kindCombo = c.kind;
        if (c.stored)
            TouRecord::ShowTouRecord(f, RowOf(c.row), true);
        c.edit(f);
        QHash<QString, QVariant> now = c.row;
        // Values in later replace those of the same column, so 写真3 goes from 0 to -1 and differs
        // from the loaded flag without any edit.
        now.insert(c.later);
        const TouRow row = RowOf(now);
        // A building not yet stored has no row and passes a null pointer. The pointer refers to a
        // local, so the row must live through the call.
        const auto d = TouChanged::FirstFieldDifference(f, cols, c.stored ? &row : nullptr, S(c.kumiai));
        EXPECT_EQ(d.has_value(), c.changed) << c.what << " " << (d ? d->column.toStdString() : std::string());
    }
}

TEST(TouChangedCheck, NumberBoxThatIsNoWholeNumberCountsAsChanged)
{
    cDatabase db = Db();
    StoreBuilding(db, 12, 0, S("x"));
    cTouForm f;
    // 12a can't be read as a building number. The error is shown and the answer is changed, so the
    // form's contents are not taken as already stored.
    f.SetText(S("txtTouNo"), S("12a"));
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    EXPECT_TRUE(TouChanged::IsTouChanged(f, true, QString(), S("nowork"), nullptr));
    // An empty box and a number without a row: unchanged, without a question.
    f.SetText(S("txtTouNo"), QString());
    EXPECT_FALSE(TouChanged::IsTouChanged(f, true, QString(), S("nowork"), nullptr));
    f.SetText(S("txtTouNo"), S("99"));
    EXPECT_FALSE(TouChanged::IsTouChanged(f, true, QString(), S("nowork"), nullptr));
}

TEST(TouChangedCheck, CtrlShowsTheFirstDifference)
{
    cTouForm f;
    f.SetText(S("txtBukkenName"), S("ab"));
    TestSupport::Script().Expect(S("項目=棟物件名\n参照値(0)=\n変更値(2)=ab"), Mb::OK);
    // The last argument stands for the Ctrl key, here held down. The box then names the first
    // differing column with the reference value and the new one.
    EXPECT_TRUE(TouChanged::IsTouChanged(f, false, QString(), QString(), [] { return true; }));
}

TEST(TouTablesOrder, FocusOrderAndLimits)
{
    const QStringList &o = TouTables::FocusOrder();
    // Stops on a wrong size, because at() below needs the positions to exist.
    ASSERT_EQ(o.size(), 51);
    EXPECT_EQ(o.first(), S("cmbSyumoku"));
    EXPECT_EQ(o.at(6), S("txtTrain(1)"));
    EXPECT_EQ(o.at(28), S("txtKokudo"));
    EXPECT_EQ(o.last(), S("cmbDropDown"));
    EXPECT_EQ(TouTables::TextByteLimit(S("txtFuri")), 254);
    EXPECT_EQ(TouTables::TextByteLimit(S("txtBusStp")), 0);
    EXPECT_EQ(TouTables::ComboByteLimit(S("cobCar")), 4);
}

TEST(TouTablesList, StatementColumnsAndNames)
{
    EXPECT_EQ(TouTables::CompleteTouListSql(TouTables::TouListSql(0), QString(), QString(), S("棟番号 ASC")),
              S("SELECT * FROM 棟マスタ WHERE 種別=0 ORDER BY 棟番号 ASC"));
    // Given a building number, the statement selects by it alone: the third argument leaves no
    // trace, and an empty order adds no ORDER BY.
    EXPECT_EQ(TouTables::CompleteTouListSql(S("SELECT * FROM 棟マスタ"), S("12"), S("x"), QString()),
              S("SELECT * FROM 棟マスタ WHERE 棟番号=12"));
    const QStringList k1 = TouTables::HiddenListColumns(1, 0, 0);
    EXPECT_TRUE(k1.contains(S("地目")) && k1.contains(S("沿線番号3")) && !k1.contains(S("管理会社")));
    EXPECT_FALSE(TouTables::HiddenListColumns(4, 0, 1).contains(S("駅番号")));
    EXPECT_TRUE(TouTables::IsSortRefused(S("備考")));
    EXPECT_EQ(TouTables::BukkenBunruiName(5), S("その他"));
    EXPECT_EQ(TouTables::BukkenBunruiName(1), S("商談中"));
}

TEST(TouCallerQuery, KindSortAndClassFilter)
{
    gMastSortSettings[2].Items = S("価格");
    gMastSortSettings[2].Order = S("DESC");
    // Starts outside the expected value so that the next check proves the call set it.
    int cls = -1;
    const QString q = TouCallerListQuery(2, 1, cls);
    EXPECT_EQ(cls, 1);
    EXPECT_TRUE(q.contains(S("種別=2 AND 物件分類<>0"))) << q.toStdString();
    // The property number follows the chosen column in the same direction, which gives rows of
    // equal price a fixed order.
    EXPECT_TRUE(q.endsWith(S("ORDER BY 価格 DESC,物件番号 DESC"))) << q.toStdString();
}
