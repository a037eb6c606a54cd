// The data maintenance lists: their columns, the texts of the code values, the broker statements and sort, the
// list SELECT the grid runs, and the property sort kept per kind.
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mPagedList.h"
#include "maintenance/cDBDelQuery.h"
#include "maintenance/mDBDelFrame.h"
#include "maintenance/mDBDelList.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace mDBDelList;
using TestSupport::S;

namespace {

// Compares the text, column, colour and sort functions with literal values, then runs a generated
// SELECT on a small database and takes sort settings through an ini file and back. In the SELECT
// test the query goes from cDBDelQuery::KindQuery through mPagedList::Split into ListSelect, and
// the test appends the ORDER BY itself. The settings test moves one cPrivateProfile from key to
// key, so the key set last decides what is read or written. The frame tests work on plain records
// and rectangles, with no window opened.
TEST(DBDelListTexts, CodeValuesShowTheirNames)
{
    const QStringList classes{S("通常"), S("商談中"), S("成約"), S("売止め"), S("その他"), S("その他")};
    // Index 5 is passed as -1, so the last entry checks a value below the range; like class 4 it
    // reads as その他.
    for (int i = 0; i < classes.size(); ++i)
        EXPECT_EQ(ClassText(i == 5 ? -1 : i), classes[i]) << i;
    EXPECT_EQ(PublishText(true), S("公開"));
    EXPECT_EQ(PublishText(false), S("未公開"));
    // The value is a sum of flags: 1 for 元, 2 for 客, 4 for オ. So 6 = 2 + 4 gives 客･オ, and 0 and 8
    // give an empty text.
    const QStringList kinds{S(""), S("元"), S("客"), S("元･客"), S("オ"), S("元･オ"), S("客･オ"), S("元･客･オ"), S("")};
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(GyosyaKindText(i), kinds[i]) << i;
}

TEST(DBDelListTexts, CellTextsReadTheStoredValue)
{
    struct Case
    {
        Text text;
        // Null counts as zero for the coded kinds: a null class shows 通常, a null publication 未公開.
        // Positive shows nothing for null, zero or negative values, and Publish takes -1 as
        // published.
        QVariant value;
        const char *shown;
    } cases[] = {
        {Text::Positive, 0, ""},
        {Text::Positive, QVariant(), ""},
        {Text::Positive, -3.5, ""},
        {Text::Positive, 1980, "1980"},
        {Text::Positive, 12.5, "12.5"},
        {Text::Class, 2, "成約"},
        {Text::Class, QVariant(), "通常"},
        {Text::Publish, -1, "公開"},
        {Text::Publish, 0, "未公開"},
        {Text::Publish, QVariant(), "未公開"},
        {Text::Kind, 7, "元･客･オ"},
        {Text::Kind, QVariant(), ""},
        {Text::Date, S("24/05/01"), "24/05/01"},
        {Text::Date, QVariant(), ""},
        {Text::None, 3, ""},
        {Text::Plain, QVariant(), ""},
        {Text::Plain, S("O'Hara"), "O'Hara"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CellText(c.text, c.value), S(c.shown)) << int(c.text) << " " << c.value.toString().toStdString();
}

TEST(DBDelListColumns, PropertyListHasItsColumnSetAndHidesByTheSettings)
{
    QList<Column> c = PropertyColumns(S("路線"), S("駅"), 0, 0);
    ASSERT_EQ(c.size(), 27); // columns 1-27; column 0 is the running number
    EXPECT_EQ(c[0].key, S("選択"));
    EXPECT_EQ(c[6].key, S("物件番号"));
    // Caption and field can differ: the column headed 路線 reads 沿線, and the one headed 駅 reads 駅名.
    EXPECT_EQ(c[19].key, S("路線"));
    EXPECT_EQ(c[19].field, S("沿線"));
    EXPECT_EQ(c[20].field, S("駅名"));
    EXPECT_EQ(c[4].field, S("公開オプション"));
    EXPECT_EQ(c[4].text, Text::None);
    EXPECT_TRUE(c[5].hidden);  // 画像公開
    EXPECT_FALSE(c[6].hidden); // 物件番号 shown with gBCodeMode 0
    EXPECT_TRUE(c[7].hidden);
    EXPECT_TRUE(c[6].keyCell && c[7].keyCell);
    EXPECT_FALSE(c[21].hidden);

    // With both switches at 1 the two key columns change places: index 6 hides and index 7 shows.
    // One of the two is visible in either setting, so a row can still be identified on screen.
    c = PropertyColumns(S("沿線"), S("価格"), 1, 1);
    EXPECT_TRUE(c[6].hidden);
    EXPECT_FALSE(c[7].hidden);
    EXPECT_TRUE(c[21].hidden && c[22].hidden); // バス, 徒歩
    // A caption equal to a fixed key shows what that key shows.
    EXPECT_EQ(c[20].field, S("価格"));
    EXPECT_EQ(c[20].text, Text::Positive);
    EXPECT_EQ(c[19].field, S("沿線"));

    const QList<Column> b = BrokerColumns();
    ASSERT_EQ(b.size(), 11);
    EXPECT_EQ(b[1].text, Text::Kind);
    EXPECT_TRUE(b[2].keyCell);
    EXPECT_EQ(b[2].key, S("業者No"));
}

TEST(DBDelListColumns, KindColours)
{
    EXPECT_EQ(ColoursOfKind(1).rows, QColor(224, 224, 224));
    EXPECT_EQ(ColoursOfKind(1).combo, QColor(255, 255, 255));
    EXPECT_EQ(ColoursOfKind(5).rows, QColor(255, 255, 192));
    // Kind 5 uses one colour for rows and combo, while kind 1 has grey rows under a white combo;
    // the two fields cannot be merged.
    EXPECT_EQ(ColoursOfKind(5).combo, QColor(255, 255, 192));
    EXPECT_EQ(ColoursOfKind(0).rows, QColor(192, 192, 255));
}

TEST(DBDelListBrokers, StatementsAndSortKeys)
{
    // Choice 1 asks for the brokers that carry the flag 2: of the values 1 to 7 these are 2, 3, 6
    // and 7.
    EXPECT_EQ(GyosyaListSQL(1).sql,
              S("SELECT * FROM 業者マスタ WHERE (業者種別 = 2 Or 業者種別 = 3 Or 業者種別 = 6 Or 業者種別 = 7)"));
    // An unknown choice falls back to the statement of choice 0.
    EXPECT_EQ(GyosyaListSQL(9).sql, GyosyaListSQL(0).sql);
    EXPECT_TRUE(GyosyaListSQL(2).sql.contains(S("業者種別 = 4 Or")));
    // The containment test is on the text: 業者名 does not contain 業者名フリガナ.
    EXPECT_TRUE(TestSupport::SameList(GyosyaSortKeys(S("業者名")), {S("業者名"), S("業者名フリガナ"), S("業者No")}));
    // The chosen key leads and the fixed keys 業者名フリガナ and 業者No follow, each left out where the
    // text already contains it. Here only 業者No is added.
    EXPECT_TRUE(TestSupport::SameList(GyosyaSortKeys(S("業者名フリガナ")), {S("業者名フリガナ"), S("業者No")}));
    EXPECT_TRUE(TestSupport::SameList(GyosyaSortKeys(S("")), {S("業者名フリガナ"), S("業者No")}));
    // A key from the settings that is no broker column is not run.
    EXPECT_TRUE(TestSupport::SameList(GyosyaSortKeys(S("業者No;DROP TABLE x")), {S("業者名フリガナ"), S("業者No")}));
}

TEST(DBDelListHeaderSort, RemembersTheFieldBehindTheCaption)
{
    // The second and third arguments are the captions the two railway columns have now, so a click
    // on 路線 can be stored as the field 沿線, which still holds after the caption changes.
    EXPECT_EQ(RememberedSortItem(S("路線"), S("路線"), S("駅")), S("沿線"));
    EXPECT_EQ(RememberedSortItem(S("駅"), S("路線"), S("駅")), S("駅名"));
    EXPECT_EQ(RememberedSortItem(S("物件公開"), S("路線"), S("駅")), S("公開オプション"));
    // An empty result means that the column gives no field to sort by.
    EXPECT_EQ(RememberedSortItem(S("特色"), S("路線"), S("駅")), S(""));
    EXPECT_EQ(RememberedSortItem(S("メモ"), S("路線"), S("駅")), S(""));
    EXPECT_EQ(RememberedSortItem(S("価格"), S("路線"), S("駅")), S("価格"));
}

TEST(DBDelListMarks, RangesAndDrops)
{
    // The two rows may come in either order; the smaller becomes the start, so 6 and 2 give 2 to
    // 6.
    EXPECT_EQ(MarkRange(6, 2).from, 2);
    EXPECT_EQ(MarkRange(6, 2).to, 6);
    EXPECT_EQ(MarkRange(0, 3).from, 1); // no press yet: from the first row
    // A target below 2 is raised to 2, and from there on it stays as it is.
    EXPECT_EQ(DropTarget(0), 2);
    EXPECT_EQ(DropTarget(1), 2);
    EXPECT_EQ(DropTarget(5), 5);
}

// Stores a property with 表示順 0 to 3 in both side tables, so that a list query that joins those
// tables does not lose it.
void addProperty(cDatabase &db, int no, int kind, int cls, const QVariant &price, const QString &train)
{
    db.Execute(
        S("INSERT INTO B_物件 (物件番号, 物件コード, 種別, 物件分類, 価格, 沿線, 登録日) VALUES (?, ?, ?, ?, ?, ?, "
          "'24/05/01')"),
        {no, S("C%1").arg(no), kind, cls, price, train});
    for (int i = 0; i < 4; ++i) {
        db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
        db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i});
    }
}

TEST(DBDelListSelect, RunsOverTheListQueryWithTheTieBreakInTheSameDirection)
{
    cDatabase db(MainDb::Acquire());
    // Properties 1 and 3 share the price 500, so only the tie-break decides between them. Property
    // 4 differs in kind and property 5 in class; neither may appear in the result.
    addProperty(db, 1, 2, 0, 500, S("東西線"));
    addProperty(db, 2, 2, 0, 300, S("南北線"));
    addProperty(db, 3, 2, 0, 500, S("東西線"));
    addProperty(db, 4, 1, 0, 100, S("東西線"));
    addProperty(db, 5, 2, 2, 100, S("東西線"));

    cDBDelQuery q(TestSupport::AppDir() + S("B_system/B_SysCfg.ini"));
    // Loading fills the sort pairs, so the test's own pair has to be set after it.
    q.LoadSortSettings(2);
    q.mSortSettings[2].Items = S("価格");
    q.mSortSettings[2].Order = S("DESC");
    const QString query = q.KindQuery(2);
    EXPECT_TRUE(query.endsWith(S(" ORDER BY 価格 DESC,物件番号 DESC"))) << query.toStdString();
    // Split takes the ORDER BY off the query as terms. ListSelect then builds its SELECT around
    // the remaining source, with the captions as result names.
    const mPagedList::Parts parts = mPagedList::Split(query);
    const Shown shown = ListSelect(parts.source, parts.terms, PropertyColumns(S("路線"), S("駅"), 0, 0), S("物件番号"));
    // The SELECT carries no order of its own. The terms name its result columns, hence the double
    // quotes: 価格 first, then 物件番号, both descending, which puts 3 before 1 and 2 last.
    cRecordset rs = db.OpenRecordset(shown.sql + S(" ORDER BY ") +
                                     S("\"%1\" DESC, \"%2\" DESC").arg(shown.terms[0].field, shown.terms[1].field));
    QStringList order;
    for (; !rs.Eof(); rs.MoveNext())
        order << rs.Text(S("物件番号")) + S(":") + rs.Text(S("路線"));
    EXPECT_TRUE(TestSupport::SameList(order, {S("3:東西線"), S("1:東西線"), S("2:南北線")}));
    // Both sort fields are already in the column set, so nothing has to be carried along.
    EXPECT_TRUE(shown.extra.isEmpty());

    // A sort field the column set lacks is carried along.
    const Shown carried = ListSelect(parts.source, {{S("物件名フリガナ"), false}},
                                     PropertyColumns(S("沿線"), S("駅名"), 0, 0), S("物件番号"));
    EXPECT_TRUE(TestSupport::SameList(carried.extra, {S("物件名フリガナ")}));
    // Running the statement proves that the carried field can be named in the ORDER BY, which the
    // text alone would not show.
    EXPECT_NO_THROW(db.OpenRecordset(carried.sql + S(" ORDER BY \"物件名フリガナ\"")));
}

TEST(DBDelSortSettings, SixPairsKeptApartAndWrittenBack)
{
    QDir().mkpath(TestSupport::AppDir() + S("B_system"));
    const QString file = TestSupport::AppDir() + S("B_system/B_SysCfg.ini");
    cPrivateProfile ini;
    ini.SetFileName(file);
    ini.SetSectionName(S("Option"));
    ini.SetKeyName(S("DBDelSortItem5"));
    ini.SetString(S("価格"));
    ini.SetKeyName(S("DBDelSortMode5"));
    ini.SetString(S("DESC"));

    cDBDelQuery q(file);
    q.LoadSortSettings(5);
    // Loading for kind 5 makes pair 5 the current sort. Pair 2, which has no key in the file yet,
    // gets ASC.
    EXPECT_EQ(q.mSQLString.Items(), S("価格"));
    EXPECT_EQ(q.mSQLString.Order(), S("DESC"));
    EXPECT_EQ(q.mSortSettings[2].Order, S("ASC"));
    EXPECT_EQ(q.mSQLString.Query(), q.mSQLString.SourceQuery(S("lst0")));
    // All kinds, class "全て": no kind and no class condition.
    q.mSQLString.SetSyubetu(5);
    q.mSQLString.SetSourceIndex(cDBDelQuery::SourceIndexOfClass(2));
    const QString all = q.ClassQuery();
    EXPECT_FALSE(all.contains(S("種別=")));
    EXPECT_FALSE(all.contains(S("物件分類=")));

    q.mSQLString.SetItems(S("登録日"));
    // With false, the current sort of mSQLString goes to the keys of the given kind: 登録日, set just
    // above, lands in DBDelSortItem2.
    q.SaveSortSettings(false, 2);
    ini.SetKeyName(S("DBDelSortItem2"));
    EXPECT_EQ(ini.GetString(), S("登録日"));
    q.RememberSort(2);
    q.mSortSettings[0].Items = S("物件名");
    // With true, the pairs in mSortSettings are written for all six kinds, so the change to pair 0
    // reaches the file although the call names kind 2.
    q.SaveSortSettings(true, 2);
    for (int i = 0; i < 6; ++i) {
        ini.SetKeyName(S("DBDelSortMode%1").arg(i));
        // The default tells a key that is absent from one that was written, even with an empty
        // value.
        ini.SetDefault(S("missing"));
        EXPECT_NE(ini.GetString(), S("missing")) << i;
    }
    ini.SetKeyName(S("DBDelSortItem0"));
    EXPECT_EQ(ini.GetString(), S("物件名"));
    EXPECT_EQ(cDBDelQuery::SourceIndexOfClass(1), 4);
}

TEST(DBDelFrame, HelpTextsAndTheirRedNotes)
{
    const QString compact = mDBDelFrame::HelpText(S("pbCompact"));
    EXPECT_TRUE(compact.contains(S("backup_Q7KapDB.db")));
    // A text without a red note gives -1, so the result must be tested before it is used as an
    // offset.
    EXPECT_EQ(mDBDelFrame::RedPartStart(S("pbCompact"), compact), -1);
    for (const char *b : {"pbPicture", "pbDBbkup", "pbRestore"}) {
        const QString t = mDBDelFrame::HelpText(S(b));
        const int red = mDBDelFrame::RedPartStart(S(b), t);
        ASSERT_GT(red, 0) << b;
        // The red part may begin with white space ahead of the ※, hence the trim.
        EXPECT_TRUE(t.mid(red).trimmed().startsWith(S("※"))) << b;
    }
    EXPECT_EQ(mDBDelFrame::SaveFolderTitle(QDate(2026, 12, 17)),
              S("261217-Q7KapDB.dbの保存フォルダを指定してください。"));
}

TEST(DBDelFrame, PlacementKeepsDesignValuesOutOfRange)
{
    const QRect design(10, 20, 900, 700);
    // The record counts 15 units to a pixel: 150 becomes top 10 and 10500 becomes height 700. The
    // negative left and the zero width are out of range and take the design's 10 and 900.
    WindowPlacement r{-300, 150, 0, 10500, 1};
    mDBDelFrame::Placement p = mDBDelFrame::FromRecord(r, design, 15);
    EXPECT_EQ(p.rect.left(), 10);
    EXPECT_EQ(p.rect.top(), 10);
    EXPECT_EQ(p.rect.width(), 900);
    EXPECT_EQ(p.rect.height(), 700);
    EXPECT_EQ(p.state, 0); // minimised opens normal
    r.State = 2;
    EXPECT_EQ(mDBDelFrame::FromRecord(r, design, 15).state, 2);

    WindowPlacement out{1, 2, 3, 4, 0};
    mDBDelFrame::ToRecord(out, QRect(5, 6, 900, 700), 1, 15);
    EXPECT_EQ(out.Left, 1); // minimised: only the state
    EXPECT_EQ(out.State, 1);
    mDBDelFrame::ToRecord(out, QRect(5, 6, 900, 700), 0, 15);
    // The way back multiplies: 5 * 15 = 75 and 900 * 15 = 13500.
    EXPECT_EQ(out.Left, 75);
    EXPECT_EQ(out.Width, 13500);
}
} // namespace
