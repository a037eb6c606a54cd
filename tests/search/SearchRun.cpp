// Running a search: the composed list query and its count, the refusal that leaves everything as it was, the
// condition profile and the saved searches rebuilt from it.
#include "core/Clock.h"
#include "core/Prompt.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "search/SearchFixture.h"
#include "search/cSrchFormState.h"
#include "search/mSrchProfile.h"
#include "search/mSrchQuery.h"
#include "search/mSrchWhere.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Stands in for the result window: it keeps a copy of each query it is given and returns the real
// count, so a test can inspect what RunSearch handed over, or see that it handed over nothing.
struct RecordingList : ISrchResultList
{
    QList<cSrchQuery> runs;
    long DBQuery_Search(const cSrchQuery &query, bool) override
    {
        runs << query;
        return mSrchQuery::Count(query);
    }
};

// Properties 1 to 3 are of kind 0 and 4 is of kind 1; 3 alone has class 2, and 渋谷 stands in the
// addresses of 1, 3 and 4. The expected counts below follow from this table. The clock is fixed
// for the test and released in TearDown.
class SearchRun : public ::testing::Test
{
protected:
    cDatabase db;
    void SetUp() override
    {
        Clock::Set(QDateTime(QDate(2024, 5, 20), QTime(10, 0)));
        db = cDatabase(MainDb::Acquire());
        QDir().mkpath(TestSupport::AppDir() + S("B_system/find"));
        // Three properties of kind 0 and one of kind 1, each with the side rows the list's joins need.
        const QStringList addresses = {S("渋谷区神南"), S("新宿区西新宿"), S("渋谷区宇田川町"), S("渋谷区道玄坂")};
        for (int no = 1; no <= 4; ++no) {
            db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 住所1) VALUES (?, ?, ?, ?)"),
                       {no, no == 4 ? 1 : 0, no == 3 ? 2 : 0, addresses[no - 1]});
            // Four side rows per property also guard the counts: a join on 物件番号 alone would list
            // each property four times.
            for (int i = 0; i < 4; ++i) {
                db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
                db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            }
        }
    }
    void TearDown() override { Clock::Reset(); }

    // A query set with its kind and one column; the query text and source index are left for
    // RunSearch to fill.
    cSQLStringX QuerySet(int kind)
    {
        cSQLStringX q;
        q.SetSyubetu(kind);
        q.SetItems(S("物件番号"));
        return q;
    }
    // Counts by wrapping the text as a subquery. No values are bound, so the text must be complete
    // in itself.
    long CountText(const QString &select)
    {
        return db.Scalar(S("SELECT COUNT(*) FROM (") + select + u')').toLongLong();
    }
};

TEST_F(SearchRun, ComposesTheListQueryAndCountsIt)
{
    cSrchFormState form;
    form.SetText(S("txtAddress"), S("渋谷"));
    // Entry 5 does not narrow by class: property 1 of class 0 and property 3 of class 2 are both
    // found.
    form.SetListIndex(S("cobClass"), 5);
    cSQLStringX bukkenSql = QuerySet(0);
    RecordingList list;
    const QString profile = TestSupport::AppDir() + S("B_system/PC4242EstSrchItems.ini");
    ASSERT_TRUE(mSrchQuery::RunSearch(form, bukkenSql, S("lst"), false, profile, list, false));
    ASSERT_EQ(list.runs.size(), 1);
    const cSrchQuery &q = list.runs.first();
    // StoredWhere has the typed conditions alone, with the value written in and * as the wildcard.
    // StoredSql adds the kind and then the order.
    EXPECT_EQ(q.StoredWhere, S(" WHERE 住所1 LIKE '*渋谷*'"));
    EXPECT_TRUE(q.Sql.endsWith(S(" ORDER BY 物件番号 ASC"))) << q.Sql.toStdString();
    EXPECT_TRUE(q.StoredSql.endsWith(S(" WHERE 住所1 LIKE '*渋谷*' AND 種別=0 ORDER BY 物件番号 ASC")))
        << q.StoredSql.toStdString();
    EXPECT_EQ(mSrchQuery::Count(q), 2); // kind 0 only: 1 and 3
    EXPECT_EQ(mSrchQuery::CountCaption(mSrchQuery::Count(q)), S("2件"));
    // The query set holds a text that runs on its own, with no typed value inside it.
    EXPECT_EQ(bukkenSql.SourceIndex(), 5);
    EXPECT_FALSE(bukkenSql.Query().contains(S("渋谷")));
    EXPECT_EQ(CountText(bukkenSql.Query()), 2);
    EXPECT_TRUE(QFile::exists(profile));

    // The class of the class box becomes the query set's class filter.
    form.SetListIndex(S("cobClass"), 2);
    ASSERT_TRUE(mSrchQuery::RunSearch(form, bukkenSql, S("lst"), false, {}, list, false));
    EXPECT_EQ(bukkenSql.SourceIndex(), 2);
    // The form still asks for 渋谷, which finds 1 and 3; class 2 leaves 3. The list now holds two
    // runs, hence last.
    EXPECT_EQ(mSrchQuery::Count(list.runs.last()), 1);
    EXPECT_EQ(CountText(bukkenSql.Query()), 1);
}

TEST_F(SearchRun, ARefusedConditionLeavesQueryProfileAndListAsTheyWere)
{
    TestSupport::Script().Expect(S("検索条件が複雑すぎます！"), Mb::OK);
    const QString profile = TestSupport::AppDir() + S("B_system/PC4242EstSrchItems.ini");
    TestSupport::WriteBytes(profile, "[Items]\r\ntxtAddress=old\r\n");
    cSQLStringX bukkenSql = QuerySet(0);
    // A recognisable text and index, so that a refused search which touched the query set would
    // show.
    bukkenSql.SetQuery(S("SELECT * FROM B_物件 WHERE 種別=0"));
    bukkenSql.SetSourceIndex(3);
    cSrchFormState form;
    QStringList words;
    // A hundred words parted by the full-width space, w0 to w99, make the condition too complex;
    // no other box is filled.
    for (int i = 0; i < 100; ++i)
        words << QStringLiteral("w%1").arg(i);
    form.SetText(S("txtMemo"), words.join(QChar(0x3000)));
    RecordingList list;
    EXPECT_FALSE(mSrchQuery::RunSearch(form, bukkenSql, S("lst"), false, profile, list, false));
    EXPECT_TRUE(list.runs.isEmpty());
    EXPECT_EQ(bukkenSql.Query(), S("SELECT * FROM B_物件 WHERE 種別=0"));
    EXPECT_EQ(bukkenSql.SourceIndex(), 3);
    // The old bytes show that the refusal comes before the profile is written.
    EXPECT_EQ(TestSupport::ReadBytes(profile), QByteArray("[Items]\r\ntxtAddress=old\r\n"));

    // After a change of kind the old list cannot stay: the new kind is listed whole.
    TestSupport::Script().Expect(S("検索条件が複雑すぎます！"), Mb::OK);
    form.SetListIndex(S("cobClass"), 5);
    // The form still holds the hundred words, so the search is refused again and returns false.
    // Yet the list is run once, without the conditions: properties 1, 2 and 3 of kind 0. The query
    // set takes that query over, while the profile keeps its old content.
    EXPECT_FALSE(mSrchQuery::RunSearch(form, bukkenSql, S("lst"), false, profile, list, true, true));
    ASSERT_EQ(list.runs.size(), 1);
    EXPECT_EQ(mSrchQuery::Count(list.runs.first()), 3);
    EXPECT_EQ(CountText(bukkenSql.Query()), 3);
    EXPECT_EQ(TestSupport::ReadBytes(profile), QByteArray("[Items]\r\ntxtAddress=old\r\n"));
}

TEST_F(SearchRun, TheProfileGivesBackTheSameConditions)
{
    SearchTest::FillRailTable();
    cSrchFormState form;
    // The grid needs its lines before ticks are restored, because restoring marks existing cells
    // and ignores keys it does not find. The form read back is filled first for the same reason.
    form.grdEnsenEki.Fill(gRailLines);
    form.SetText(S("txtKakuYY(1)"), S("2020"));
    form.SetText(S("txtAddress"), S("東京　新宿"));
    form.SetChecked(S("opKakunin(2)"), true);
    form.SetChecked(S("optUnit(1)"), true);
    form.SetText(S("txtTateMen2"), S("45"));
    form.SetChecked(S("chkShinchiku"), true);
    form.SetListIndex(S("cboBukkenKokai"), 4); // ラフ公開, item code 7
    form.SetListIndex(S("cobTrain"), 2);
    form.SetListIndex(S("cobStation2"), 3);
    form.GazouCode = S("1") + QString(28, u'0');
    form.ActiveTab = 5;
    form.grdEnsenEki.RestoreEnsenChecks(S("12,15-3"));
    const QString path = TestSupport::AppDir() + S("B_system/p.ini");
    ASSERT_TRUE(mSrchProfile::WriteSrchItems(path, form));
    const QStringList lines = mSrchProfile::GetSrchItemsBuffer(form);
    // The keys count from 1 where the boxes count from 0, so txtKakuYY(1) becomes txtKakuYY2. The
    // railway boxes store their index less one: cobTrain at 2 gives Ensen=1, cobStation2 at 3
    // gives Eki2=2. The publication box stores its item code 7, not its index 4.
    for (const char *line : {"txtKakuYY2=2020", "opKakunin3=1", "txtChikunensu=0", "cboBukkenKokai=7", "Ensen=1",
                             "Eki2=2", "SSActiveTabs1=5", "EnsenEkiOr=12,15-3"})
        EXPECT_TRUE(lines.contains(S(line))) << line;

    cSrchFormState back;
    back.grdEnsenEki.Fill(gRailLines);
    mSrchProfile::ReadSrchItems(path, back);
    // Comparing the composed conditions rather than single boxes checks what matters to a search:
    // the profile read back must ask for the same properties.
    EXPECT_EQ(mSrchWhere::BuildSearchWhere(back).Text, mSrchWhere::BuildSearchWhere(form).Text);
    EXPECT_EQ(back.grdEnsenEki.GetEnsenCheckList(true), S("12,15-3"));

    // A shortened image code gains one "0"; a missing file restores the defaults.
    TestSupport::WriteBytes(path, QByteArray("[Items]\r\nGazou=") + QByteArray(28, '1') + "\r\n");
    // The 28 characters written above become 29, the length of the code set earlier in this test.
    cSrchFormState shortCode;
    mSrchProfile::ReadSrchItems(path, shortCode);
    EXPECT_EQ(shortCode.GazouCode, QString(28, u'1') + u'0');
    cSrchFormState none;
    mSrchProfile::ReadSrchItems(path + S(".missing"), none);
    EXPECT_TRUE(none.Checked(S("optUnit(0)")));
    EXPECT_EQ(none.ListIndex(S("cobClass")), 0);
}

TEST_F(SearchRun, ASavedSearchIsCountedFromItsProfileNeverFromItsStoredText)
{
    // The stored text is no query at all: running it would fail or do harm.
    db.Execute(S("INSERT INTO 検索条件マスタ (番号, タイトル, 物件モード, 物件種別, 検索SQL) VALUES (7, 't', -1, 0, "
                 "'DELETE FROM B_物件')"));
    db.Execute(S("INSERT INTO 検索条件マスタ (番号, タイトル, 物件モード, 物件種別, 検索SQL) VALUES (8, 'u', -1, 0, "
                 "'SELECT 1')"));
    cSrchFormState form;
    form.SetText(S("txtAddress"), S("渋谷"));
    form.SetListIndex(S("cobClass"), 5);
    // Only number 7 gets a profile, and its conditions match properties 1 and 3.
    ASSERT_TRUE(mSrchProfile::WriteSrchItems(mSrchProfile::SavedSearchFile(7), form));

    EXPECT_EQ(mSavedSearch::CountMatches(7), 2);
    const QString select = mSavedSearch::ListSelect(7);
    EXPECT_EQ(CountText(select), 2);
    EXPECT_TRUE(select.contains(S("種別=0"))) << select.toStdString();
    // Number 8 has no profile: it counts nothing.
    EXPECT_EQ(mSavedSearch::CountMatches(8), 0);
    EXPECT_TRUE(mSavedSearch::ListSelect(8).isEmpty());
    // The four properties are still there, so the DELETE stored with number 7 was not run.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 4);
}

} // namespace
