/*
 * Checks the saving of a building: its number from the counter, its row, its links to member
 * properties and the move of its photo files. cTouStore::Save takes the form, the member list, the
 * ribbon states and the time, and answers Done, Refused or Failed; a failed photo rename raises an
 * error instead. The fixture sets the counter to 57, and members are put straight into the work
 * table. Other tests call the lower steps of TouSave directly, and the last one has a second
 * connection save the same building between read and save.
 */
#include "buildings/TouSave.h"

#include "buildings/cTouMembers.h"
#include "buildings/cTouStore.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/TvError.h"
#include "data/Schema.h"
#include "data/cRowStamp.h"
#include "support/OtherComputer.h"
#include "support/TouFixture.h"

#include <QDir>
#include <QFile>

using namespace TouTest;

namespace {
struct TouSaveTest : ::testing::Test
{
    cDatabase db = Db();
    // Must stand before work, which takes its table name during construction in order of
    // declaration.
    cTouMembers members{S("pc"), QTime(1, 2, 3)};
    QString work = members.Name();
    QDateTime now{QDate(2026, 1, 5), QTime(14, 3, 9)};
    cTouForm f;

    void SetUp() override
    {
        // Leaves exactly one counter row, so the first new building gets 57 and the counter then
        // reads 58.
        db.Execute(S("DELETE FROM 共通定義マスタ"));
        db.Execute(S("INSERT INTO 共通定義マスタ (棟番号) VALUES (57)"));
    }
    void TearDown() override
    {
        // The rename function is shared by the whole program, so a replacement left in place would
        // reach later tests. One test also calls this midway to get the real rename back.
        TouSave::RenameFile() = [](const QString &a, const QString &b) { return QFile::rename(a, b); };
    }
    // Puts a member into the work table without cTouMembers and its checks; deleted 1 marks it as
    // excluded.
    void Listed(qint32 bukkenNo, int deleted)
    {
        db.Execute(S("INSERT INTO ") + MainDb::QuoteName(work) +
                       S(" (物件番号, 選択フラグ, 削除フラグ) VALUES (?, 0, ?)"),
                   {bukkenNo, deleted});
    }
    // The column name is pasted into the statement, since names can't be bound; the number is
    // bound. It defaults to 57, the first number handed out.
    QVariant Col(const char *column, qint32 touNo = 57)
    {
        return db.Scalar(S("SELECT ") + S(column) + S(" FROM 棟マスタ WHERE 棟番号=?"), {touNo});
    }
    int Count(const QString &sql) { return db.Scalar(sql).toInt(); }
    int Counter() { return Count(S("SELECT 棟番号 FROM 共通定義マスタ")); }
};
} // namespace

TEST(TouSaveDates, EraYearMonthsAndTheBuiltDateCheck)
{
    // The era year is added to the year before the era began: H10 is 1988 + 10 = 1998 and S64 is
    // 1925 + 64 = 1989. Month 00, meaning no month given, passes through.
    EXPECT_EQ(TouSave::EraToWesternYearMonth(S("H10/05")), S("1998/05"));
    EXPECT_EQ(TouSave::EraToWesternYearMonth(S("S64/01")), S("1989/01"));
    EXPECT_EQ(TouSave::EraToWesternYearMonth(S("R02/00")), S("2020/00"));
    EXPECT_EQ(TouSave::EraToWesternYearMonth(QString()), QString());

    struct Case
    {
        const char *y, *m;
        int result;
        const char *yAfter, *mAfter;
    };
    // A year without a month is completed with 00 in the box itself. A western year passes
    // unchanged too.
    for (const Case &c :
         {Case{"", "", 0, "", ""}, Case{"H10", "", 0, "H10", "00"}, Case{"R02", "04", 0, "R02", "04"},
          Case{"S64", "01", 0, "S64", "01"}, Case{"H10", "00", 0, "H10", "00"}, Case{"2001", "02", 0, "2001", "02"}}) {
        cTouForm f;
        f.SetText(S("txtTikuY"), S(c.y));
        f.SetText(S("txtTikuM"), S(c.m));
        EXPECT_EQ(TouSave::CheckBuiltDate(f, true), c.result) << c.y << "/" << c.m;
        EXPECT_EQ(f.Text(S("txtTikuY")), S(c.yAfter));
        EXPECT_EQ(f.Text(S("txtTikuM")), S(c.mAfter));
    }
    EXPECT_TRUE(TestSupport::Script().Texts().isEmpty());

    cTouForm f;
    f.SetText(S("txtTikuY"), S("R02"));
    f.SetText(S("txtTikuM"), S("13"));
    TestSupport::Script().Expect(S("築年月が日付として認められません\r\n正しい築年月を指定してください"), Mb::OK);
    EXPECT_EQ(TouSave::CheckBuiltDate(f, true), -1);
    EXPECT_EQ(TestSupport::Script().History().value(0).title, S("物件情報登録"));
    // With false the answer is the same but no box is shown, so no answer is scripted for it.
    EXPECT_EQ(TouSave::CheckBuiltDate(f, false), -1);

    f.SetText(S("txtTikuY"), QString());
    f.SetText(S("txtTikuM"), S("07"));
    TestSupport::Script().Expect(S("築年月が全て入力されていません。"), Mb::No);
    // A month without a year raises a question. No stops the save and keeps the month; the silent
    // call below goes on and clears it.
    EXPECT_EQ(TouSave::CheckBuiltDate(f, true), -1);
    EXPECT_EQ(f.Text(S("txtTikuM")), S("07"));
    // The mask tests this one bit, so the other bits of the style may change freely.
    EXPECT_EQ(TestSupport::Script().History().value(1).style & Mb::DefaultButton2, Mb::DefaultButton2);
    EXPECT_EQ(TouSave::CheckBuiltDate(f, false), 0);
    EXPECT_EQ(f.Text(S("txtTikuM")), QString());
}

TEST_F(TouSaveTest, NewBuildingTakesTheCounterAndWritesRowAndMembers)
{
    StoreProperty(db, 4, 4);
    StoreProperty(db, 5, 4);
    StoreProperty(db, 6, 4);
    Listed(4, 0);
    Listed(5, 0);
    Listed(6, 1);
    f.mSyubetu = 4;
    f.SetText(S("txtTikuY"), S("R02"));
    f.SetText(S("txtTikuM"), S("04"));
    f.SetText(S("txtBukkenName"), S("  棟A "));
    // Only the leading number is stored, so 12階 gives 12.
    f.SetText(S("txtKaidate"), S("12階"));
    f.SetText(S("txtBus(0)"), S("7"));
    // The stored display number is the Tag minus one, so 0 gives -1.
    f.SetTag(S("txtTrain(0)"), S("0"));
    f.SetText(S("txtBusStpDs"), S(""));
    ASSERT_EQ(cTouStore::Save(f, members, {true, true, true, true, true}, now), Store::Saved::Done);
    EXPECT_EQ(f.Text(S("txtTouNo")), S("57"));
    EXPECT_EQ(Counter(), 58);
    EXPECT_EQ(Col("登録日").toString(), S("2026/01/05 14:03:09"));
    EXPECT_EQ(Col("更新日時").toString(), S("2026/01/05 14:03:09"));
    EXPECT_EQ(Col("棟情報更新").toInt(), 1);
    EXPECT_EQ(Col("種別").toInt(), 4);
    EXPECT_EQ(Col("和暦築年月").toString(), S("R02/04"));
    EXPECT_EQ(Col("西暦築年月").toString(), S("2020/04"));
    EXPECT_EQ(Col("棟物件名").toString(), S("棟A"));
    EXPECT_EQ(Col("階建").toInt(), 12);
    EXPECT_EQ(Col("バス").toInt(), 7);
    // The walk box was not filled and stores Null, while the empty distance box stores 0: minutes
    // can be missing, a distance can't.
    EXPECT_TRUE(Col("徒歩").isNull());
    EXPECT_EQ(Col("最寄施設距離").toInt(), 0);
    EXPECT_EQ(Col("沿線表示番号").toInt(), -1);
    EXPECT_EQ(Col("沿線番号").toInt(), -1);
    EXPECT_FALSE(Col("写真1").toBool()); // a new building writes its loaded flags, not the ribbons
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 棟物件 WHERE 棟番号=57 AND 物件番号 IN (4, 5)")), 2);
    // The total rules out a link for 6, which is listed but excluded.
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 棟物件")), 2);

    // The same members in a second new building would be in two: refused, then saved without them.
    cTouForm k2;
    k2.mSyubetu = 2;
    TestSupport::Script().Expect(S("この物件は既に【棟番号=57】に含まれているため、追加出来ません。"), Mb::OK);
    // The refused save still spends 58. The next one is therefore stored as 59 and leaves the
    // counter at 60.
    EXPECT_EQ(cTouStore::Save(k2, members, {}, now), Store::Saved::Refused);
    db.Execute(S("DELETE FROM ") + MainDb::QuoteName(work));
    // Kind 2 does not use these boxes, so the 99 must not reach the row; the columns keep their
    // defaults from the schema.
    for (const char *box : {"txtKouzou", "txtKaidate", "txtTouKosuu", "txtTikuY", "txtTikuM"})
        k2.SetText(S(box), S("99"));
    ASSERT_EQ(cTouStore::Save(k2, members, {}, now), Store::Saved::Done);
    EXPECT_EQ(Counter(), 60);
    for (const char *c : {"建物構造", "階建", "棟総戸数", "和暦築年月", "西暦築年月"}) {
        const Schema::ColumnDef *def = Schema::FindColumn(S("棟マスタ"), S(c));
        ASSERT_TRUE(def);
        EXPECT_EQ(Col(c, 59).toString(), def->defaultValue.toString()) << c;
    }
}

TEST_F(TouSaveTest, AFailedWriteSpendsTheNumberAndStoresNothing)
{
    StoreProperty(db, 4, 4);
    Listed(4, 0);
    // Without the work table the save breaks after the number is taken. The row and links are
    // rolled back, but the counter stays at 58, so a failed save leaves a gap and not a number
    // used twice.
    db.Execute(S("DROP TABLE ") + MainDb::QuoteName(work));
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    EXPECT_EQ(cTouStore::Save(f, members, {}, now), Store::Saved::Failed);
    EXPECT_EQ(Counter(), 58);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 棟マスタ")), 0);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 棟物件")), 0);

    db.Execute(S("DELETE FROM 共通定義マスタ"));
    TestSupport::Script().Expect(S("共通定義マスタが異常です！！"), Mb::OK);
    // Without a counter row no number can be given, so the save is refused before anything is
    // written.
    EXPECT_EQ(cTouStore::Save(f, members, {}, now), Store::Saved::Refused);
}

TEST_F(TouSaveTest, StoredBuildingSyncsMembersAndMovesPhotosByTheRibbons)
{
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 写真2, 更新日時) VALUES (12, 0, -1, 'old')"));
    for (qint32 n : {1, 2, 3, 4})
        StoreProperty(db, n, 0);
    AddMember(db, 12, 1);
    AddMember(db, 12, 2);
    Listed(1, 0); // stays
    Listed(2, 1); // excluded: unlinked
    Listed(3, 1); // excluded, never linked
    Listed(4, 0); // new
    const QString html = gAppPath + S("B_Html/g/5/12p5.jpg");
    const QString jpeg = gAppPath + S("B_Jpeg/g/5/12p5.jpg");
    QDir().mkpath(gAppPath + S("B_Html/g/5"));
    // The different contents show later which file ended up at the jpeg path.
    TestSupport::WriteBytes(html, "new");
    QDir().mkpath(gAppPath + S("B_Jpeg/g/5"));
    TestSupport::WriteBytes(jpeg, "stale");
    f.mInputMode = 1;
    f.SetText(S("txtTouNo"), S("12"));
    // Photo 2 is on in the form and in its record copy, while the empty ribbon set passed to Save
    // has it off. That difference is what moves the file from B_Html to B_Jpeg.
    f.mPhotoKokai = f.mPhotoKokaiRecord = {false, true, false, false, false};

    // A failed rename keeps the file, the flags and the row.
    TouSave::RenameFile() = [](const QString &from, const QString &to) {
        return from.endsWith(S(".jpg")) && to.contains(S("B_Jpeg")) ? false : QFile::rename(from, to);
    };
    bool raised = false;
    // The error leaves Save as an exception, so there is no result to compare.
    Err::Catch([&] { cTouStore::Save(f, members, {}, now); }, [&](const TvError &) { raised = true; });
    EXPECT_TRUE(raised);
    EXPECT_TRUE(QFile::exists(html));
    EXPECT_EQ(TestSupport::ReadBytes(jpeg), QByteArray("stale"));
    EXPECT_TRUE(Col("写真2", 12).toBool());
    EXPECT_EQ(Col("更新日時", 12).toString(), S("old"));
    EXPECT_EQ(f.mPhotoKokai[1], true);
    // The member links are unchanged as well: a failed photo move takes the whole save with it.
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 棟物件")), 2);
    TearDown();

    ASSERT_EQ(cTouStore::Save(f, members, {}, now), Store::Saved::Done);
    EXPECT_FALSE(QFile::exists(html));
    EXPECT_EQ(TestSupport::ReadBytes(jpeg), QByteArray("new"));
    // The replaced file is not left behind under its temporary name.
    EXPECT_FALSE(QFile::exists(jpeg + S(".old")));
    EXPECT_FALSE(Col("写真2", 12).toBool());
    EXPECT_FALSE(f.mPhotoKokai[1]);
    // The record copy has to follow the flag, or the next change check would report a difference
    // the user never made.
    EXPECT_FALSE(f.mPhotoKokaiRecord[1]);
    EXPECT_EQ(Col("更新日時", 12).toString(), S("2026/01/05 14:03:09"));
    EXPECT_NE(Col("登録日", 12).toString(), S("2026/01/05 14:03:09"));
    // 1 stays, 2 is unlinked, 4 is added and 3 never had a link; with the total below, no other
    // link remains.
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 棟物件 WHERE 棟番号=12 AND 物件番号 IN (1, 4)")), 2);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 棟物件")), 2);
    // Saving a stored building takes no number.
    EXPECT_EQ(Counter(), 57);

    // A row gone meanwhile: the write fails and nothing is committed.
    db.Execute(S("DELETE FROM 棟マスタ"));
    TestSupport::Script().Expect(S("エラー番号：3021"), Mb::OK);
    EXPECT_EQ(cTouStore::Save(f, members, {}, now), Store::Saved::Failed);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 棟物件")), 2);
}

// The writing rules on edge values: texts are trimmed of every white space (the full-width space and line breaks
// too), a minutes box of white space writes Null, a number box its number (0 when empty or no number).
TEST_F(TouSaveTest, EdgeValuesOfTheWritingRules)
{
    struct Case
    {
        const char *box;
        const char *text;
        const char *column;
        QVariant stored; // Null: the column holds Null
    };
    const QList<Case> cases{
        {"txtBukkenName", "\u3000南町\t", "棟物件名", S("南町")},
        {"txtBikou", " 備考\r\n", "備考", S("備考")},
        {"txtAddress1", "", "住所1", S("")},
        {"txtBus(0)", "\u3000", "バス", QVariant()},
        {"txtWalk(0)", " ", "徒歩", QVariant()},
        {"txtCar(0)", "1.5", "車", 1.5},
        {"txtBusStpTm", "-3", "バス停時間", -3.0},
        {"txtBusStpDs", "", "最寄施設距離", 0.0},
        {"txtKaidate", " 12 ", "階建", 12.0},
        {"txtTouKosuu", "abc", "棟総戸数", 0.0},
    };
    f.mSyubetu = 3;
    // The number comes from the box because WriteTouFields is called directly, past the counter
    // and the member list; true asks for a new row.
    f.SetText(S("txtTouNo"), S("70"));
    for (const Case &c : cases)
        f.SetText(S(c.box), S(c.text));
    f.syumoku = S("\u3000マンション ");
    f.SetTag(S("txtStation(0)"), S("3"));
    ASSERT_TRUE(TouSave::WriteTouFields(db, f, true, {}, now));
    for (const Case &c : cases) {
        const QVariant v = Col(c.column, 70);
        if (c.stored.isNull())
            EXPECT_TRUE(v.isNull()) << c.column;
        else if (c.stored.typeId() == QMetaType::Double)
            EXPECT_EQ(v.toDouble(), c.stored.toDouble()) << c.column;
        else
            EXPECT_EQ(v.toString(), c.stored.toString()) << c.column;
    }
    EXPECT_EQ(Col("種目", 70).toString(), S("マンション"));
    // A Tag that was not set counts as 0 and stores -1; Tag 3 stores 2, the reverse of the plus
    // one made on reading.
    EXPECT_EQ(Col("沿線表示番号", 70).toInt(), -1);
    EXPECT_EQ(Col("駅表示番号", 70).toInt(), 2);
}

// A building read and saved unchanged stores what its boxes show: its save writes no stored value back.
TEST_F(TouSaveTest, AnUnchangedReadAndSaveStoresWhatTheBoxesShow)
{
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名, 国土法届出) VALUES (12, 1, ' 中野ハイツ ', '要\t')"));
    const cTouStore::Loaded loaded = cTouStore::Load(12);
    ASSERT_EQ(loaded.found, Store::Found::Yes);
    // Refers into loaded, which must therefore live as long as it is used.
    const cTouStore::Stored &stored = loaded.record;
    f.mSyubetu = 1;
    f.mInputMode = 1;
    TouRecord::ShowTouRecord(f, stored.row.Row(), true);
    f.SetText(S("txtTouNo"), S("12"));
    ASSERT_EQ(f.Text(S("txtBukkenName")), S("中野ハイツ"));
    ASSERT_TRUE(TouSave::WriteTouFields(db, f, false, {}, now));
    EXPECT_EQ(Col("棟物件名", 12).toString(), S("中野ハイツ"));
    // Writing trims every white space, so the tab stored after 要 is gone although nobody edited
    // the box.
    EXPECT_EQ(Col("国土法届出", 12).toString(), S("要"));
}

TEST_F(TouSaveTest, StampSetsTheTimeOnly)
{
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名, 更新日時) VALUES (12, 0, 'x', 'old')"));
    TouSave::StampTou(12, 6, S("画像登録"), now);
    EXPECT_EQ(Col("更新日時", 12).toString(), S("2026/01/05 14:03:09"));
    // The name stays as stored: the stamp touches no field of the record itself.
    EXPECT_EQ(Col("棟物件名", 12).toString(), S("x"));
}

namespace {
// The stored row as the window reads it, into the form's copy.
void ReadAsTheWindow(const cDatabase &db, cTouForm &f, qint32 touNo)
{
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM 棟マスタ WHERE 棟番号=?"), {touNo});
    QHash<QString, QVariant> values;
    for (int i = 0; i < rs.FieldCount(); ++i)
        values.insert(rs.FieldName(i), rs.Field(rs.FieldName(i)));
    // Keeps the values as read. Save compares them with the row stored at that moment to notice a
    // save from elsewhere.
    TouSave::KeepRead(f, touNo, values);
    f.mInputMode = 1;
    f.mSyubetu = 1;
    f.SetText(S("txtTouNo"), QString::number(touNo));
    f.SetText(S("txtBukkenName"), rs.Text(S("棟物件名")));
}
} // namespace

// Another computer's save between this window's read and its save stands; the user is told and nothing is written.
// Its stamps of a member's save (更新日時, 棟情報更新) are no save of the record.
TEST_F(TouSaveTest, AnotherComputersSaveOfTheBuildingStands)
{
    cDatabase other = TestSupport::OtherComputer();
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名, 更新日時) VALUES (12, 1, '中野ハイツ', 'old')"));
    ReadAsTheWindow(db, f, 12);
    f.SetText(S("txtBukkenName"), S("中野ハイツ東"));
    // Comes after the read and changes a real field besides the time, so the kept values no longer
    // match.
    other.Execute(S("UPDATE 棟マスタ SET 棟物件名='中野ハイツ西', 更新日時='2026/01/05 14:00:00' WHERE 棟番号=12"));
    TestSupport::Script().Expect(S("棟情報登録"), Mb::OK);
    EXPECT_EQ(cTouStore::Save(f, members, {}, now), Store::Saved::Refused);
    ASSERT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_EQ(TestSupport::Script().History().first().text,
              cRowStamp::ChangedText(S("この棟"), S("登録"), S("棟を読み込み直して")));
    EXPECT_EQ(Col("棟物件名", 12).toString(), S("中野ハイツ西"));
    // The refusal leaves the typed text in the form, so the user loses nothing by it.
    EXPECT_EQ(f.Text(S("txtBukkenName")), S("中野ハイツ東"));

    // Read again: saves go through, one after the other, and a member's stamp in between changes nothing.
    ReadAsTheWindow(db, f, 12);
    f.SetText(S("txtBukkenName"), S("中野ハイツ東"));
    ASSERT_EQ(cTouStore::Save(f, members, {}, now), Store::Saved::Done);
    EXPECT_EQ(Col("棟物件名", 12).toString(), S("中野ハイツ東"));
    // Changes only the two stamp columns, which the comparison leaves out. The save below runs
    // without a new read, so the save before it must have renewed the kept values.
    other.Execute(S("UPDATE 棟マスタ SET 棟情報更新=1, 更新日時='2026/01/05 14:10:00' WHERE 棟番号=12"));
    f.SetText(S("txtBukkenName"), S("中野ハイツ南"));
    ASSERT_EQ(cTouStore::Save(f, members, {}, now), Store::Saved::Done);
    EXPECT_EQ(Col("棟物件名", 12).toString(), S("中野ハイツ南"));
    // Still the one message of the refused save: both later saves went through without a word.
    EXPECT_EQ(TestSupport::Script().History().size(), 1);
}
