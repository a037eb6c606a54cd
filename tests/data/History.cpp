/*
 * Checks the mDbUtilities functions that delete a record's side rows, write histories and keep
 * building membership, above all how they behave inside a caller's transaction. The fixture gives
 * properties 1 and 2 equal sets of rows, so a test can change one and see that the other is
 * untouched. Failures are forced with triggers and surface in two ways: the cascade deletes and
 * delete histories throw, which makes the transaction roll back, while the class and price writers
 * and the building functions show a message instead. Date stamps come from Clock, which is set
 * before each test.
 */
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "data/mDbUtilities.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace mDbUtilities;

namespace {

using TestSupport::S;

using Cascade = std::function<void(const cDatabase &, const cRecordset &)>;

// One side table of a property, with the delete that empties it and the key column it goes by.
struct SideTable
{
    const char *name;
    const char *table;
    // The key column differs between tables (物件ID, 物件No, 物件番号, 業者No), so the checks cannot assume
    // one name.
    const char *key;
    // Takes the open record of the owner, not its number, so a record at its end is a possible
    // input.
    Cascade remove;
    // True when the rows belong to a broker; the tests then pass a record of 業者マスタ instead of
    // B_物件.
    bool broker = false;
};

// Two tests loop over this table, so a delete added here is tested for commit, rollback and
// failure. They expect two rows per owner, so SetUp must insert rows for a new table as well.
// DeleteImageRecords is not listed because it takes a property number, not a record.
const SideTable kSideTables[] = {
    {"DeleteLatLng", "緯度経度マスタ", "物件ID", DeleteLatLng},
    {"DeletePriceHistory", "価格履歴マスタ", "物件No", DeletePriceHistory},
    {"DeleteRoadContacts", "B_物件接道", "物件番号", DeleteRoadContacts},
    {"DeleteExpenses", "諸費用マスタ", "物件番号", DeleteExpenses},
    {"DeleteClassChangeHistory", "物件分類変更履歴", "物件番号", DeleteClassChangeHistory},
    {"DeleteAccountNumbers", "口座番号マスタ", "業者No", DeleteAccountNumbers, true},
};

class History : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::Set(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
        db = cDatabase(MainDb::Acquire());
        // Properties 1 and 2 (and brokers 1 and 2) with two rows in every side table.
        for (int no : {1, 2}) {
            // 駅名2 is NULL and 特選コード starts with a zero on purpose: the delete history must copy
            // the first as NULL and the second as text.
            db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 沿線番号, 駅番号, 駅名, 駅名2, 特選コード) "
                         "VALUES (?, 3, 11, 12, '大宮', NULL, '0101')"),
                       {no});
            db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別) VALUES (?, 1)"), {no});
            // Two rows per table show that a delete removes all rows of its owner, not just the
            // first.
            for (int k = 0; k < 2; ++k) {
                db.Execute(S("INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (?, -1)"), {no});
                db.Execute(S("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額) VALUES (?, 2, 1000)"), {no});
                db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, k});
                db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, k});
                db.Execute(S("INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (?, 1, '2026/01/01')"), {no});
                db.Execute(S("INSERT INTO 口座番号マスタ (業者No) VALUES (?)"), {no});
                db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (?, 2, ?)"), {no, k});
            }
        }
    }
    void TearDown() override
    {
        // The fixture's own handle is closed before the shared connection goes.
        db.Close();
        MainDb::CloseConnection();
        Clock::Reset();
    }

    int Count(const QString &table, const QString &key, int value) const
    {
        // Table and column names cannot be bound as SQL parameters, so they are joined into the
        // text; only the value is bound.
        return db.Scalar(S("SELECT COUNT(*) FROM ") + table + S(" WHERE ") + key + S("=?"), {value}).toInt();
    }
    int Count(const char *table, const char *key, int value) const { return Count(S(table), S(key), value); }
    // A number that is not stored gives a record at its end, which the cascade test uses with 99.
    cRecordset Bukken(int no) const { return db.OpenRecordset(S("SELECT * FROM B_物件 WHERE 物件番号=?"), {no}); }
    cRecordset Gyosya(int no) const { return db.OpenRecordset(S("SELECT * FROM 業者マスタ WHERE 業者No=?"), {no}); }
    // Every DELETE (or INSERT) on the table fails, as a statement the engine cannot run.
    QString Refuse(const char *table, const char *what = "DELETE") const
    {
        // The name is built from the table and the action, so several refusals can stand side by
        // side in one test. It is returned so that the caller can drop the trigger again.
        const QString name = S("refuse_%1_%2").arg(QString::number(qHash(S(table))), S(what));
        // A TEMP trigger belongs to the SQLite connection that created it, so it does not enter
        // the stored schema and ends with that connection.
        db.Execute(S("CREATE TEMP TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(name, S(what), S(table)));
        return name;
    }

    cDatabase db;
};

} // namespace

TEST_F(History, CascadeDeletesFollowTheCallersTransaction)
{
    for (const SideTable &t : kSideTables) {
        const auto record = [&](int no) { return t.broker ? Gyosya(no) : Bukken(no); };
        {
            // cTransaction is given no handle, yet it covers what is done through db: the count
            // below already sees the rows gone, and the rollback brings both back.
            cTransaction trans;
            t.remove(db, record(1));
            EXPECT_EQ(Count(t.table, t.key, 1), 0) << t.name;
            trans.Rollback();
        }
        EXPECT_EQ(Count(t.table, t.key, 1), 2) << t.name << " rolled back";
        {
            cTransaction trans;
            t.remove(db, record(1));
            t.remove(db, record(1)); // nothing left: no error
            trans.Commit();
        }
        EXPECT_EQ(Count(t.table, t.key, 1), 0) << t.name << " committed";
        EXPECT_EQ(Count(t.table, t.key, 2), 2) << t.name << " leaves the other property";
        // A record at its end runs nothing.
        EXPECT_NO_THROW(t.remove(db, record(99))) << t.name;
        EXPECT_EQ(Count(t.table, t.key, 2), 2) << t.name;
    }
}

TEST_F(History, AFailingDeleteFailsTheOperation)
{
    // In each round an earlier delete succeeds and then the refused one throws. Commit is skipped,
    // and cTransaction rolls back when it goes out of scope. For DeleteExpenses itself the first
    // step is already the refused one, with the same result.
    for (const SideTable &t : kSideTables) {
        const QString trigger = Refuse(t.table);
        const auto record = [&](int no) { return t.broker ? Gyosya(no) : Bukken(no); };
        long error = 0;
        try {
            cTransaction trans;
            DeleteExpenses(db, Bukken(2)); // an earlier step of the same operation
            t.remove(db, record(2));
            trans.Commit();
        } catch (const TvError &e) {
            error = e.Number();
        }
        EXPECT_NE(error, 0) << t.name;
        EXPECT_EQ(Count(t.table, t.key, 2), 2) << t.name;
        EXPECT_EQ(Count("諸費用マスタ", "物件番号", 2), 2) << t.name << ": the earlier step is rolled back";
        // The trigger has to go before the next round. DeleteExpenses is the first step each time,
        // so a refusal left on its table would fail later rounds at the wrong step.
        db.Execute(S("DROP TRIGGER ") + trigger);
    }

    Refuse("画像マスタ");
    // Called without a caller's transaction it throws too, and both image rows remain.
    EXPECT_THROW(DeleteImageRecords(db, 1), TvError);
    EXPECT_EQ(Count("画像マスタ", "物件番号", 1), 2);
}

TEST_F(History, ImageRecordsAndAWholePropertyDelete)
{
    // Run on its own, the delete takes effect at once, with no commit by the caller.
    DeleteImageRecords(db, 1);
    EXPECT_EQ(Count("画像マスタ", "物件番号", 1), 0);
    EXPECT_EQ(Count("画像マスタ", "物件番号", 2), 2);
    {
        // Inside the caller's transaction it is a savepoint that goes with it.
        cTransaction trans;
        DeleteImageRecords(db, 2);
    }
    EXPECT_EQ(Count("画像マスタ", "物件番号", 2), 2);

    // The property delete's order: side tables, histories, then the property row, in one transaction.
    const auto deleteProperty = [&](bool commit) {
        cTransaction trans;
        // One record, opened before anything is deleted, serves all the steps: the deletes take
        // their key from it and the histories the values they copy.
        const cRecordset rs = Bukken(2);
        DeleteRoadContacts(db, rs);
        DeleteExpenses(db, rs);
        DeleteClassChangeHistory(db, rs);
        DeleteLatLng(db, rs);
        DeletePriceHistory(db, rs);
        AddDeleteHistory(db, rs);
        AddBukkenDeleteRecord(db, rs);
        db.Execute(S("DELETE FROM B_物件 WHERE 物件番号=2"));
        // Without the commit the transaction ends with the lambda, and every step above is undone.
        if (commit)
            trans.Commit();
    };
    deleteProperty(false);
    EXPECT_EQ(Count("B_物件", "物件番号", 2), 1);
    EXPECT_EQ(Count("削除履歴マスタ", "物件番号", 2), 0);
    EXPECT_EQ(Count("物件削除履歴", "物件番号", 2), 0);
    EXPECT_EQ(Count("B_物件接道", "物件番号", 2), 2);
    deleteProperty(true);
    EXPECT_EQ(Count("B_物件", "物件番号", 2), 0);
    EXPECT_EQ(Count("削除履歴マスタ", "物件番号", 2), 1);
    EXPECT_EQ(Count("物件削除履歴", "物件番号", 2), 1);
    for (const SideTable &t : kSideTables) {
        // 口座番号マスタ belongs to brokers, so deleting a property leaves it out.
        if (!t.broker) {
            EXPECT_EQ(Count(t.table, t.key, 2), 0) << t.name;
        }
    }
}

TEST_F(History, DeleteHistoriesKeepOneRowPerProperty)
{
    {
        cTransaction trans;
        AddDeleteHistory(db, Bukken(1));
        AddBukkenDeleteRecord(db, Bukken(1));
    }
    EXPECT_EQ(Count("削除履歴マスタ", "物件番号", 1), 0) << "rolled back";
    EXPECT_EQ(Count("物件削除履歴", "物件番号", 1), 0) << "rolled back";

    // The same property is recorded on two days in separate committed transactions. The second
    // write must replace the first, so one row remains and it bears the later date.
    for (const QDateTime &when :
         {QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)), QDateTime(QDate(2026, 3, 5), QTime(18, 0, 1))}) {
        Clock::Set(when);
        cTransaction trans;
        AddDeleteHistory(db, Bukken(1));
        AddBukkenDeleteRecord(db, Bukken(1));
        trans.Commit();
    }
    EXPECT_EQ(Count("削除履歴マスタ", "物件番号", 1), 1);
    EXPECT_EQ(Count("物件削除履歴", "物件番号", 1), 1);
    cRecordset h = db.OpenRecordset(S("SELECT * FROM 削除履歴マスタ WHERE 物件番号=1"));
    EXPECT_EQ(h.Text(S("削除日")), S("2026/03/05"));
    EXPECT_EQ(h.Field(S("沿線番号")).toInt(), 11);
    EXPECT_EQ(h.Field(S("駅番号")).toInt(), 12);
    EXPECT_EQ(h.Text(S("駅名")), S("大宮"));
    EXPECT_TRUE(h.IsNull(S("駅名2"))) << "an empty value is copied as it is";
    EXPECT_EQ(h.Text(S("特選コード")), S("0101"));
    EXPECT_EQ(h.Field(S("種別")).toInt(), 3);
    // This history keeps the time as well, whereas 削除日 in 削除履歴マスタ is the date alone.
    EXPECT_EQ(db.Scalar(S("SELECT 削除日 FROM 物件削除履歴 WHERE 物件番号=1")).toString(), S("2026/03/05 18:00:01"));

    // The row already exists, so the repeated write is an UPDATE; refusing that shows that the
    // error reaches the caller.
    Refuse("削除履歴マスタ", "UPDATE");
    EXPECT_THROW(AddDeleteHistory(db, Bukken(1)), TvError);
}

TEST_F(History, ClassAndPriceHistoryWriters)
{
    {
        cTransaction trans;
        // The result is an error flag: false means the row was written.
        EXPECT_FALSE(AddClassChangeHistory(2, 3));
        EXPECT_FALSE(AddPriceHistory(2, 2, 1980, 1880, false));
        // Two rows come from the fixture and one from the call above.
        EXPECT_EQ(Count("物件分類変更履歴", "物件番号", 2), 3) << "visible inside the transaction";
    }
    EXPECT_EQ(Count("物件分類変更履歴", "物件番号", 2), 2) << "rolled back with the caller";
    EXPECT_EQ(CountPriceHistory(2, 2), 2);

    {
        cTransaction trans;
        EXPECT_FALSE(AddClassChangeHistory(5, 3));
        for (int attribute : {1, 2, 3})
            EXPECT_FALSE(AddPriceHistory(5, attribute, 1980, 1880, false));
        trans.Commit();
    }
    cRecordset c = db.OpenRecordset(S("SELECT * FROM 物件分類変更履歴 WHERE 物件番号=5"));
    EXPECT_EQ(c.Field(S("分類")).toInt(), 3);
    EXPECT_EQ(c.Text(S("日付")), S("2026/03/04"));
    // The unit follows the attribute: 1 is 円, 2 is 万円 and 3 has none. The list starts at 0, hence
    // the index attribute - 1.
    const QStringList units = {S("円"), S("万円"), QString()};
    for (int attribute : {1, 2, 3}) {
        cRecordset p = db.OpenRecordset(S("SELECT * FROM 価格履歴マスタ WHERE 物件No=5 AND 属性=?"), {attribute});
        ASSERT_FALSE(p.Eof());
        EXPECT_EQ(p.Text(S("単位")), units[attribute - 1]) << attribute;
        // The writer takes the old price first and the new one second, so 1880 is the amount and
        // 1980 the one before the change.
        EXPECT_EQ(p.Field(S("金額")).toDouble(), 1880);
        EXPECT_EQ(p.Field(S("金額変更前")).toDouble(), 1980);
        EXPECT_EQ(p.Text(S("日付")), S("2026/03/04"));
        EXPECT_EQ(p.Field(S("HP掲載")).toInt(), 0);
        EXPECT_EQ(p.Text(S("コメント")), QString());
        // Property 5 has three rows, one per attribute; a count of 1 shows that the attribute is
        // part of the condition.
        EXPECT_EQ(CountPriceHistory(5, qint16(attribute)), 1);
    }
    EXPECT_EQ(CountPriceHistory(7, 2), 0);

    // A failed write is shown and reported as True, so a caller ORing the results rolls back.
    Refuse("物件分類変更履歴", "INSERT");
    Refuse("価格履歴マスタ", "INSERT");
    // Two messages are expected for the two writes that really run below.
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    // The || stops at the first true, so AddPriceHistory is not called on this line. The next line
    // calls it alone, which makes two messages and not three.
    EXPECT_TRUE(AddClassChangeHistory(6, 1) || AddPriceHistory(6, 2, 1, 2, false));
    EXPECT_TRUE(AddPriceHistory(6, 2, 1, 2, false));
    EXPECT_EQ(Count("物件分類変更履歴", "物件番号", 6), 0);
    EXPECT_EQ(TestSupport::Script().History().size(), 2);
    // The mask keeps only the icon bits of the style, so the buttons do not affect the comparison.
    EXPECT_EQ(TestSupport::Script().History().at(0).style & 0x70, int(Mb::Exclamation));
}

TEST_F(History, BuildingMembership)
{
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 棟情報更新) VALUES (7, 0)"));
    db.Execute(S("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 1)"));

    // A handle that is not open makes the functions use a connection of their own and close it
    // again; an open one, as with db below, is used and left open.
    cDatabase none;
    // The odd start value shows that the result is set to 0 when the property is in no building.
    qint32 tou = -5;
    EXPECT_EQ(GetTouOfBukken(2, tou, none), 0);
    EXPECT_EQ(tou, 0);
    EXPECT_FALSE(none.IsOpen()) << "an own handle is closed again";
    EXPECT_EQ(GetTouOfBukken(1, tou, db), 1);
    EXPECT_EQ(tou, 7);
    EXPECT_TRUE(db.IsOpen());

    StampTouUpdate(8, 1, none); // no such building: nothing, no message
    {
        cTransaction trans;
        // Removal and stamp go through different handles, one open and one not, and the
        // transaction still covers both. The committed block below swaps the two.
        RemoveBukkenFromTou(1, 7, db);
        StampTouUpdate(7, 1, none);
    }
    EXPECT_EQ(GetTouOfBukken(1, tou, none), 1) << "rolled back";
    {
        cTransaction trans;
        RemoveBukkenFromTou(1, 7, none);
        StampTouUpdate(7, 1, db);
        trans.Commit();
    }
    EXPECT_FALSE(none.IsOpen());
    EXPECT_EQ(GetTouOfBukken(1, tou, none), 0);
    cRecordset t = db.OpenRecordset(S("SELECT * FROM 棟マスタ WHERE 棟番号=7"));
    // The row started with 0, so the 1 comes from the committed stamp, which also wrote date and
    // time.
    EXPECT_EQ(t.Field(S("棟情報更新")).toInt(), 1);
    EXPECT_EQ(t.Text(S("更新日時")), S("2026/03/04 09:05:07"));

    // Failures are shown, not raised.
    db.Execute(S("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 2)"));
    // The refused delete produces one message and no exception, so the caller learns nothing from
    // the call itself; the membership is still there afterwards.
    Refuse("棟物件");
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    EXPECT_NO_THROW(RemoveBukkenFromTou(2, 7, db));
    EXPECT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_EQ(GetTouOfBukken(2, tou, db), 1);
}
