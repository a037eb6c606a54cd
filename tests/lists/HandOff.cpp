// The hand-offs to Oxley and the Hulvek portal without a window: the lock files, the fixed column lists, the
// cells of a property's row and the withdrawal and update rows read from the siblings' upload records.
#include "lists/mHandOff.h"
#include "support/ChildProcess.h"
#include "support/FakeAccessReader.h"
#include "support/ShippedMasters.h"
#include "support/TestSupport.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/FileLock.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cSQLStringX.h"
#include "data/mSiblingDb.h"
#include "lists/mCsvOutput.h"
#include "lists/support/ListFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// The clock stands at this moment in the tests of the fixture below. The lock ages, the
// new-building limit and the contract day of a property in negotiation are all worked out from it,
// so moving it changes those expected values.
const QDateTime kNow(QDate(2025, 3, 10), QTime(10, 11, 0));

// Writes the lock to one fixed path and replaces what was there. The element name is a parameter
// so that a document without LockTime can be made. Both placeholders are filled in one call, so
// the time text is not searched for placeholders itself.
QString LockFile(const QString &time, const char *element = "LockTime")
{
    const QString path = TestSupport::AppDir() + S("Oxley_LockFile.xml");
    const QString xml = S("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Lock><User>x</User><%1>%2</%1></Lock>")
                            .arg(QString::fromUtf8(element), time);
    TestSupport::WriteBytes(path, xml.toUtf8());
    return path;
}

// The clock, the reader factory and the fake tables are shared by the whole process, so SetUp and
// TearDown have to set and clear them in pairs.
class HandOffTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::Set(kNow);
        db = cDatabase(MainDb::Acquire());
        // The masters delivered with the program are cleared so that the rows a test inserts are
        // the ones it meets.
        TestSupport::ClearShippedMasters(db);
        // Readers made from here on are fakes that serve FakeAccessReader::tables. The sibling.mdb
        // written below therefore needs no real database content.
        AccessReader::SetFactory([] { return std::make_unique<FakeAccessReader>(); });
        sibling = TestSupport::AppDir() + S("sibling.mdb");
        TestSupport::WriteBytes(sibling, "mdb");
    }
    void TearDown() override
    {
        // An empty factory takes the fake out again. Left in place, it would also serve tests that
        // run later in the same process.
        AccessReader::SetFactory({});
        FakeAccessReader::tables.clear();
        Clock::Reset();
    }
    // A property of the lists, its class, publication and edit day.
    void Property(qint32 no, int cls, int hp, int option, const char *edited, int portal = -1)
    {
        // The row has to exist before the UPDATE, which sets the columns the fixture call does not
        // take. Yes/No values are -1 for yes and 0 for no, and a property is on the portal unless
        // the caller says otherwise.
        ListFixture::AddListedProperty(db, no, 0, cls);
        db.Execute(S("UPDATE B_物件 SET HP公開=?, 公開オプション=?, 編集日=?, ポータル公開=? WHERE 物件番号=?"),
                   {hp, option, S(edited), portal, no});
    }
    // Fill FakeAccessReader::tables before calling this. The names passed choose which of those
    // tables are taken over, and they may hold wildcards such as *RECORD_TABLE*.
    cDatabase Sibling(const QStringList &tables)
    {
        cDatabase s;
        mShellTv::OpenSiblingDatabase(sibling, s, tables);
        return s;
    }
    cDatabase db;
    QString sibling;
};
} // namespace

// One computer writing Zandor.csv 30 times and "starting" the reader, under the hand-off lock; a second writer
// meanwhile, or a file that is not its own when it starts the reader, counts as an overlap.
const TestSupport::ChildTaskRegistration gHandOffWrites("handoff-writes", [](int) {
    const QString file = TestSupport::AppDir() + S("B_Temp/Zandor.csv");
    const QString writing = file + S(".writing");
    int overlaps = 0;
    for (int k = 0; k < 30; ++k) {
        // The lock spans the write, the pause and the reading back. Releasing it after the write
        // would let the other computer replace the file before the reader starts.
        const bool ran = mHandOff::WithHandOffLock(file, [&] {
            QFile mark(writing);
            // NewOnly makes creating the mark fail when it already exists, so a failure means that
            // the other process is inside at this moment.
            const bool alone = mark.open(QIODevice::WriteOnly | QIODevice::NewOnly);
            overlaps += alone ? 0 : 1;
            // Computer name and round together tell this write from those of the other process and
            // from this one's earlier rounds.
            const QByteArray own = gComputerName.toUtf8() + ',' + QByteArray::number(k);
            TestSupport::WriteBytes(file, own);
            // The pause keeps the file exposed a little longer, so that a lock that fails has a
            // chance to show it.
            QThread::msleep(3);
            overlaps += TestSupport::ReadBytes(file) == own ? 0 : 1;
            // Only the process that created the mark removes it. Removing the other's mark would
            // hide later overlaps.
            if (alone)
                QFile::remove(writing);
        });
        // Exit code 1 means the lock was not obtained and 3 that writers overlapped, so the parent
        // can tell the two apart.
        if (!ran)
            return 1;
    }
    return overlaps == 0 ? 0 : 3;
});

TEST(HandOffLock, TwoComputersNeverWriteTheHandOffFileAtOnce)
{
    QDir().mkpath(TestSupport::AppDir() + S("B_Temp"));
    EXPECT_EQ(TestSupport::RunChildren("handoff-writes", 2), QList<int>({0, 0}));
    // The lock's own file must be gone after the last round, or the next hand-off would find it.
    EXPECT_FALSE(QFile::exists(FileLock::LockPathOf(TestSupport::AppDir() + S("B_Temp/Zandor.csv"))));
}

TEST_F(HandOffTest, LockFilesHoldTenMinuteBoundariesAndStaleOnesGo)
{
    // A lock file that does not exist means not locked, and raises no error.
    EXPECT_FALSE(mHandOff::IsSiblingLocked(TestSupport::AppDir() + S("none.xml")));
    struct Case
    {
        const char *time;
        bool locked;
    };
    // Now is 10:11:00: 10:01:59 lies 10 boundaries back, 10:00:59 eleven.
    const Case cases[] = {{"2025/03/10 10:01:59", true},
                          {"2025/03/10 10:00:59", false},
                          {"2025-03-10T10:05:00", true},
                          {"2025/03/10 12:00:00", true}, // later than now
                          {"2025/03/09 23:59:00", false}};
    for (const Case &c : cases) {
        const QString path = LockFile(S(c.time));
        // Minutes are counted by the clock's minute changes and not by elapsed time. From 10:01:59
        // to 10:11:00 only 9 minutes and 1 second pass, yet the minute changes 10 times, which
        // still holds the lock. A time later than now gives a negative count and holds too.
        EXPECT_EQ(mHandOff::IsSiblingLocked(path), c.locked) << c.time;
        // Asking also cleans up: a stale lock is deleted by the question itself, while a valid one
        // stays on disk.
        EXPECT_EQ(QFile::exists(path), c.locked) << c.time;
    }
    // A read-only stale lock is deleted too.
    const QString readOnly = LockFile(S("2025/03/10 09:00:00"));
    // Some platforms refuse to delete a read-only file, so the permission has to be lifted before
    // the removal.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    EXPECT_FALSE(mHandOff::IsSiblingLocked(readOnly));
    EXPECT_FALSE(QFile::exists(readOnly));
    // No LockTime, an unreadable one or a broken document: the caller's error path.
    for (const QString &path : {LockFile(S("2025/03/10 10:05:00"), "Time"), LockFile(S("soon")), LockFile(QString())}) {
        try {
            mHandOff::IsSiblingLocked(path);
            // A call that returned normally would otherwise leave the loop without any complaint.
            ADD_FAILURE() << "no error";
        } catch (const TvError &e) {
            EXPECT_EQ(e.Number(), 13);
        }
    }
    // The document breaks off inside a tag. Only the error's type is checked here, not its number.
    TestSupport::WriteBytes(TestSupport::AppDir() + S("broken.xml"), "<Lock><LockTi");
    EXPECT_THROW(mHandOff::IsSiblingLocked(TestSupport::AppDir() + S("broken.xml")), TvError);
}

TEST_F(HandOffTest, FixedColumnListsAndImageSlots)
{
    const QStringList oxley = mHandOff::OxleyColumns();
    // The positions in the table below count from 1, as columns are usually numbered, hence the at
    // - 1 on access. Photos 1 to 29 fill columns 79 to 107 without a gap.
    ASSERT_EQ(oxley.size(), 119);
    const std::pair<int, const char *> oxleyAt[] = {
        {1, "物件番号"},         {65, "取引態様"},        {66, "Webコメント"},       {76, "セットバック"},
        {79, "写真1ファイル名"}, {80, "写真2ファイル名"}, {107, "写真29ファイル名"}, {112, "新築"},
        {116, "緯度"},           {119, "Version"}};
    for (const auto &[at, name] : oxleyAt)
        EXPECT_EQ(oxley[at - 1], S(name)) << at;
    // The joined text has no blank after its commas, so it can be compared with a plain join.
    EXPECT_EQ(mHandOff::BuildOxleyColumnList(), oxley.join(u','));
    EXPECT_FALSE(mHandOff::BuildOxleyColumnList().contains(u' '));

    const QStringList hulvek = mHandOff::HulvekColumns();
    // The portal has its own order and one photo more: 写真1 to 写真30 fill columns 66 to 95, and 間取1
    // follows them.
    ASSERT_EQ(hulvek.size(), 137);
    const std::pair<int, const char *> hulvekAt[] = {
        {66, "写真1"},   {95, "写真30"},     {96, "間取1"},         {98, "Webコメント"}, {113, "HP公開"},
        {116, "成約日"}, {124, "諸費用額4"}, {125, "セットバック"}, {130, "新築"},       {137, "Version"}};
    for (const auto &[at, name] : hulvekAt)
        EXPECT_EQ(hulvek[at - 1], S(name)) << at;

    const std::pair<const char *, int> oxleySlots[] = {
        {"間取1ファイル名", 1},  {"間取2ファイル名", 2},   {"写真1ファイル名", 4}, {"写真5ファイル名", 8},
        {"写真6ファイル名", 13}, {"写真29ファイル名", 36}, {"物件名", 0}};
    // Slots are not continuous. 写真1 to 写真5 lie at slots 4 to 8, then the numbering jumps, so 写真6
    // is 13 and 写真29 is 36. A result of 0 means that the column holds no image.
    for (const auto &[name, slot] : oxleySlots)
        EXPECT_EQ(mHandOff::OxleyImageSlot(S(name)), slot) << name;
    const std::pair<const char *, int> portalSlots[] = {
        {"間取1", 1}, {"間取2", 2}, {"写真1", 4}, {"写真5", 8}, {"写真6", 13}, {"写真30", 37}, {"写真1ファイル名", 0}};
    // The portal's image names have no ファイル名 ending, so a name from the Oxley list gives 0 here.
    for (const auto &[name, slot] : portalSlots)
        EXPECT_EQ(mHandOff::HulvekImageSlot(S(name)), slot) << name;
    // The table without a number is 0, and an ending that is not a number, such as _OLD, gives 0
    // as well.
    EXPECT_EQ(mHandOff::UploadTableNumber(S("RECORD_TABLE")), 0);
    EXPECT_EQ(mHandOff::UploadTableNumber(S("RECORD_TABLE3")), 3);
    EXPECT_EQ(mHandOff::UploadTableNumber(S("RECORD_TABLE_OLD")), 0);
}

TEST_F(HandOffTest, CellsOfAPropertysRow)
{
    Property(7, 0, -1, 0, "2025/03/01");
    // The values are picked for their edge cases. 0 in バス and NULL in 徒歩 both become -1, while 5
    // in バス2 passes unchanged. The texts hold line breaks, quotes and outer blanks that the cells
    // must remove or replace.
    db.Execute(S("UPDATE B_物件 SET 種別=1, バス=0, 徒歩=NULL, バス2=5, 住所2=?, Webコメント=?, 西暦築年月='2024/12', "
                 "レインズ番号='100', 特色コード='0101', セットバック区分='有', セットバック面積=20, "
                 "セットバック距離=1.5, 公開オプション=2, バス停時間=0 WHERE 物件番号=7"),
               {S("本町\r\n1-2"), S(" \"駅近\"\r\n ")});
    // 表示順番 is the position in 特色コード, counted from 0. In "0101" position 1 holds 1 and position 2
    // holds 0. Position 9 lies past the end and counts as 0.
    db.Execute(S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (1, 1, 'ペット可', 1), "
                 "(1, 2, '新築', 2), (1, 3, 'デザイナーズ', 9)"));
    // Only one coordinate is set, so a NULL has to come out as an empty cell and not as a number.
    db.Execute(S("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度) VALUES (7, 35.5, NULL)"));
    // 写真1 (slot 4) and 写真2 (slot 5) published with their files; 写真3 (slot 6) not published.
    cImageObject &images = cImageObject::Program();
    // This is the program-wide image object, so the paths set here remain in it after the test.
    images.SetAPLSourcePath(TestSupport::AppDir());
    images.SetJPEGSourcePath(S("B_Jpeg"));
    images.SetHTMLSourcePath(S("B_Html"));
    // In 画像公開 the value 0 means published, so order 3 with its 1 is the withheld image.
    for (int order : {1, 2, 3})
        db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (7, 2, ?, ?)"),
                   {order, order == 3 ? 1 : 0});
    // The symbol index is changed only while the test builds its paths, and goes back to -1 before
    // any cell is asked for.
    images.SetSymbolIndex(1);
    QStringList files;
    for (int slot : {4, 5, 6}) {
        const QString path = images.ImagePath(7, slot, 0, true, 0);
        QDir().mkpath(QFileInfo(path).path());
        TestSupport::WriteBytes(path, "jpg");
        files << path;
    }
    images.SetSymbolIndex(-1);
    cRecordset rs = db.OpenRecordset(cSQLStringX().SourceQuery(S("lst0")) + S(" WHERE B_物件.物件番号=7"));
    const mHandOff::cHandOffCells cells(db, images);
    const std::pair<const char *, const char *> oxley[] = {
        {"バス", "-1"},
        {"徒歩", "-1"},
        {"バス2", "5"},
        {"住所2", "住所2本町1-2"},
        {"Webコメント", "|\\\\|駅近|\\\\|"},
        {"西暦築年月", "西暦2024/12"},
        {"レインズ番号", "レインズ番号100"},
        {"ペット可", "1"}, // 表示順番 1: the second character of "0101"
        {"新築", "0"},
        {"デザイナーズ", "0"}, // a code too short
        {"緯度", "35.5"},
        {"経度", ""},
        {"Soft", "B"},
        {"Version", "Version1.14"},
        {"物件名", "物件7"}};
    for (const auto &[column, value] : oxley)
        EXPECT_EQ(cells.Oxley(S(column), rs), S(value)) << column;
    // The area in tsubo is the square metres divided by 3.3: 20 / 3.3 gives 6.06, rounded to two
    // places.
    EXPECT_EQ(cells.Oxley(S("セットバック"), rs), S("有 面積20㎡(6.06坪) 距離1.5m"));
    // 公開オプション 2 empties 写真1 only; an image not published leaves its column empty.
    EXPECT_EQ(cells.Oxley(S("写真1ファイル名"), rs), QString());
    EXPECT_EQ(cells.Oxley(S("写真2ファイル名"), rs), files[1]);
    EXPECT_EQ(cells.Oxley(S("写真3ファイル名"), rs), QString());
    // Under the same 公開オプション 2 the portal column for 写真2 is empty, although Oxley received its
    // path just above.
    EXPECT_EQ(cells.Hulvek(S("写真2"), rs, {}), QString());
    // The portal's rules.
    const std::pair<const char *, const char *> hulvek[] = {
        {"新築", "1"},        {"HP公開", "True"}, {"削除物件", "False"},    {"成約日", "2025/03/01"},
        {"バス停時間", "-1"}, {"Soft", "B"},      {"住所2", "住所2本町1-2"}};
    // 新築 is "1" here although Oxley got "0" from the same row: the portal judges by the building
    // month, Oxley by the feature code. 成約日 is simply the text passed in as third argument.
    for (const auto &[column, value] : hulvek)
        EXPECT_EQ(cells.Hulvek(S(column), rs, S("2025/03/01")), S(value)) << column;
    // 公開オプション 0 lets 写真1 through; a missing file does not.
    db.Execute(S("UPDATE B_物件 SET 公開オプション=0, 西暦築年月='', ポータル公開=0 WHERE 物件番号=7"));
    // The row is read again because the UPDATE came after the first record set was opened.
    cRecordset again = db.OpenRecordset(cSQLStringX().SourceQuery(S("lst0")) + S(" WHERE B_物件.物件番号=7"));
    EXPECT_EQ(cells.Oxley(S("写真1ファイル名"), again), files[0]);
    EXPECT_EQ(cells.Hulvek(S("写真1"), again, {}), files[0]);
    EXPECT_EQ(cells.Hulvek(S("新築"), again, {}), S("0"));
    // HP公開 is still -1 in the table and only ポータル公開 was set to 0, so the portal's HP公開 column
    // follows the latter.
    EXPECT_EQ(cells.Hulvek(S("HP公開"), again, {}), S("False"));
    // The image row still says published, so an empty cell after this can only come from the
    // missing file.
    QFile::remove(files[0]);
    EXPECT_EQ(cells.Oxley(S("写真1ファイル名"), again), QString());
    // Asking for image cells must leave the shared symbol index as it was found.
    EXPECT_EQ(images.SymbolIndex(), -1);
}

TEST_F(HandOffTest, NewBuildingCountsTwelveMonthBoundaries)
{
    // Today is 2025/03/10.
    const std::pair<const char *, const char *> cases[] = {{"2024/04", "1"}, {"2024/03", "0"}, {"2025/00", "1"},
                                                           {"2026/01", "1"}, {"", "0"},        {"未定", "0"}};
    // From 2024/04 to 2025/03 there are 11 month changes, which is still new, and from 2024/03
    // there are 12, which is not. A month of 00 is accepted, a future month counts as new, and a
    // text without a date gives "0".
    for (const auto &[built, isNew] : cases)
        EXPECT_EQ(mHandOff::IsNewBuilding(S(built)), S(isNew)) << built;
}

TEST_F(HandOffTest, OxleyWithdrawalsByUploadTable)
{
    Property(1, 0, -1, 0, "2025/03/05"); // edited since, still 通常 and published: stays
    Property(2, 1, -1, 0, "2025/03/05"); // edited since, now 商談中: withdrawn
    Property(3, 1, -1, 0, "2025/02/01"); // not edited since its upload: stays
    Property(4, 0, 0, 0, "2025/03/01");  // edited on its upload day, HP公開 off: withdrawn
    db.Execute(S("INSERT INTO 物件削除履歴 (物件番号, 削除日) VALUES (9, '2025/01/01')"));
    // The upload carries a time of 15:30, while property 4 was edited on that day without a time.
    // It is withdrawn all the same, so the comparison goes by whole days.
    const QDateTime day(QDate(2025, 3, 1), QTime(15, 30));
    FakeAccessReader::tables = {
        ListFixture::UploadTable(S("RECORD_TABLE"),
                                 {{1, day, 2}, {2, day, 2}, {3, day, 2}, {4, day, 2}, {9, QDateTime(), 2}}),
        ListFixture::UploadTable(S("RECORD_TABLE3"), {{9, QDateTime(QDate(2030, 1, 1), QTime()), 2}, {2, day, 1}}),
        ListFixture::UploadTable(S("RECORD_TABLE5"), {{2, day, 1}}), // no rows of SOFT_ID 2
        ListFixture::UploadTable(S("RECORD_TABLE7"), {{1, day, 2}}), // rows, none to withdraw
        ListFixture::UploadTable(S("OTHER"), {{2, day, 2}})};
    // The pattern takes in each numbered upload table but leaves out OTHER, whose row for property
    // 2 must have no effect.
    const cDatabase s = Sibling({S("*RECORD_TABLE*")});
    int steps = 0;
    const mHandOff::Withdrawals w = mHandOff::OxleyWithdrawals(db, s, [&](int, int) { ++steps; });
    // Table 5 is missing because it has no rows of SOFT_ID 2. Table 7 is listed although nothing
    // is withdrawn from it, and the writing step relies on that to remove its earlier file.
    EXPECT_EQ(w.tables, (QList<int>{0, 3, 7}));
    EXPECT_EQ(w.numbers.value(0), (QList<qint64>{2, 4, 9}));
    // A deleted property is withdrawn whatever its upload date.
    EXPECT_EQ(w.numbers.value(3), (QList<qint64>{9}));
    // value() also returns an empty list for a key that does not exist, so the presence of the key
    // is checked separately.
    EXPECT_TRUE(w.numbers.contains(7));
    EXPECT_TRUE(w.numbers.value(7).isEmpty());
    // Only rows of SOFT_ID 2 count as steps: five in the first table and one each in tables 3 and
    // 7.
    EXPECT_EQ(steps, 7);
    const QStringList row = mHandOff::OxleyDeleteRow(9);
    ASSERT_EQ(row.size(), 119);
    EXPECT_EQ(row[0], S("9"));
    EXPECT_EQ(row[5], S("-1"));
    EXPECT_EQ(row[14], S("-1"));
    EXPECT_EQ(row.mid(117), (QStringList{S("B"), S("Version1.14")}));
    // Nine of the 119 cells are filled. QString compares null and empty as equal, so both kinds of
    // blank are counted.
    EXPECT_EQ(row.count(QString()), 119 - 9);
}

TEST_F(HandOffTest, HulvekUpdateAndDeleteRows)
{
    Property(1, 0, -1, 0, "2025/03/01 18:00:00"); // edited on its upload day (later hour), still published
    Property(2, 1, -1, 0, "2025/03/05");          // 商談中
    Property(3, 2, -1, 0, "2025/03/05");          // 成約, two changes to 成約 since the upload
    Property(4, 2, -1, 0, "2025/03/05");          // 成約 without a change since
    Property(5, 1, -1, 0, "2025/03/05");          // marked: in the full file already
    Property(6, 0, 0, 0, "2025/03/05");           // 通常 no longer on the home page
    // For property 3 the latest change to class 2 after the upload wins, 03/04 10:00. The one of
    // 02/01 is older than the upload and the one of 03/06 is to another class. Property 4 has only
    // a change from before its upload, so its contract day stays empty.
    db.Execute(S("INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (3, 2, '2025/03/02 09:00:00'), "
                 "(3, 2, '2025/03/04 10:00:00'), (3, 2, '2025/02/01'), (3, 1, '2025/03/06'), (4, 2, '2025/02/20')"));
    db.Execute(S("INSERT INTO 物件削除履歴 (物件番号, 削除日) VALUES (9, '2025/01/01')"));
    const QDateTime day(QDate(2025, 3, 1), QTime(15, 30));
    FakeAccessReader::tables = {ListFixture::UploadTable(
        S("RECORD_TABLE"),
        {{1, day, 2}, {2, day, 2}, {3, day, 2}, {4, day, 2}, {5, day, 2}, {6, day, 2}, {9, day, 2}, {2, day, 1}})};
    const cDatabase portal = Sibling({S("RECORD_TABLE")});
    // The last argument tells which properties are marked. Number 5 would otherwise get an update
    // row because it is in negotiation.
    const mHandOff::PortalChanges c = mHandOff::HulvekUpdatePass(
        db, portal, cImageObject::Program(), cSQLStringX().SourceQuery(S("lst0")), [](qint64 no) { return no == 5; });
    const QString header = mCsvOutput::Line(mHandOff::HulvekColumns());
    // The header and the rows for 2, 3, 4 and 6 make five lines.
    ASSERT_EQ(c.updateLines.size(), 5);
    EXPECT_EQ(c.updateLines[0], header);
    const int contract = int(mHandOff::HulvekColumns().indexOf(S("成約日")));
    // Cuts the outer quotes and splits at the quote-comma-quote between cells, so it holds only
    // while no cell contains that sequence. A position past the end gives an empty text instead of
    // a crash.
    const auto cell = [](const QString &line, int at) {
        return line.mid(1, line.size() - 2).split(S("\",\"")).value(at);
    };
    // Property 2 carries the clock's day, 2025/03/10, while property 3 carries the day and time
    // from its history.
    const std::pair<const char *, const char *> rows[] = {
        {"2", "2025/03/10"}, {"3", "2025/03/04 10:00:00"}, {"4", ""}, {"6", ""}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cell(c.updateLines[i + 1], 0), S(rows[i].first));
        EXPECT_EQ(cell(c.updateLines[i + 1], contract), S(rows[i].second)) << rows[i].first;
    }
    ASSERT_EQ(c.deleteLines.size(), 2);
    EXPECT_EQ(c.deleteLines[0], header);
    const QStringList del = c.deleteLines[1].mid(1, c.deleteLines[1].size() - 2).split(S("\",\""));
    ASSERT_EQ(del.size(), 137);
    EXPECT_EQ(del[0], S("9"));
    EXPECT_EQ(del[114], S("True"));
    // Unlike Oxley's delete row, which ends with Soft and Version, this one leaves its last two
    // cells empty.
    EXPECT_EQ(del.mid(135), (QStringList{QString(), QString()}));

    // Only the still-published property changed: no row, yet the update file holds its header.
    FakeAccessReader::tables = {ListFixture::UploadTable(S("RECORD_TABLE"), {{1, day, 2}})};
    const mHandOff::PortalChanges only = mHandOff::HulvekUpdatePass(
        db, Sibling({S("RECORD_TABLE")}), cImageObject::Program(), cSQLStringX().SourceQuery(S("lst0")), {});
    // The two lists differ when nothing arose: the update lines keep their header, the delete
    // lines are wholly empty. Writing decides by this whether a file appears.
    EXPECT_EQ(only.updateLines, QStringList{header});
    EXPECT_TRUE(only.deleteLines.isEmpty());
}

namespace {
// Empty parts are skipped, which removes the one after the final CRLF but would also hide a blank
// line within the file.
QStringList HandOffFileLines(const QString &path)
{
    return Cp932::Decode(TestSupport::ReadBytes(path)).split(S("\r\n"), Qt::SkipEmptyParts);
}
} // namespace

TEST_F(HandOffTest, WithdrawalFilesReplaceTheirTablesEarlierFiles)
{
    const QString root = TestSupport::AppDir() + S("oxley/");
    const QString file = mHandOff::PrepareOxleyFile(root, TestSupport::AppDir());
    EXPECT_EQ(file, root + S("tavrocsv/B_Oxley.csv"));
    const QString del = root + S("tavrocsv/delbukken/B_OxleyDel%1.csv");
    // Preparing the main file also creates the folder for the withdrawal files, so it has to run
    // before anything is written there.
    ASSERT_TRUE(QFileInfo(del.arg(3)).dir().exists());
    for (int k : {3, 5, 7})
        TestSupport::WriteBytes(del.arg(k), "earlier");
    mHandOff::Withdrawals w;
    w.tables = {3, 7};
    // Table 7 has an empty list on purpose and table 5 is not named at all. The first means remove
    // the old file, the second leave it alone.
    w.numbers = {{3, {9, 12}}, {7, {}}};
    QList<int> failures;
    // A failed file is reported through the callback and not thrown.
    mHandOff::WriteOxleyWithdrawals(root, w, [&](const TvError &e) { failures << e.Number(); });
    EXPECT_TRUE(failures.isEmpty());
    const QString header = mCsvOutput::Line(mHandOff::OxleyColumns());
    EXPECT_EQ(HandOffFileLines(del.arg(3)), (QStringList{header, mCsvOutput::Line(mHandOff::OxleyDeleteRow(9)),
                                                         mCsvOutput::Line(mHandOff::OxleyDeleteRow(12))}));
    // A table with upload rows but nothing to withdraw leaves no file; a table without upload rows keeps its own.
    EXPECT_FALSE(QFile::exists(del.arg(7)));
    EXPECT_EQ(TestSupport::ReadBytes(del.arg(5)), QByteArray("earlier"));

    // Where the sibling's folder cannot be made the hand-off file goes to B_Temp; a withdrawal file that cannot
    // be written is told.
    const QString blocked = TestSupport::AppDir() + S("blocked/");
    // A plain file bearing the folder's name keeps the folder from being created.
    TestSupport::WriteBytes(blocked + S("tavrocsv"), "a plain file");
    EXPECT_EQ(mHandOff::PrepareOxleyFile(blocked, TestSupport::AppDir()),
              TestSupport::AppDir() + S("B_Temp/tavrocsv/B_Oxley.csv"));
    mHandOff::WriteOxleyWithdrawals(blocked, w, [&](const TvError &e) { failures << e.Number(); });
    // Only table 3 has rows to write, so there is one report. Removing the file of table 7, which
    // does not exist, is no failure.
    EXPECT_EQ(failures.size(), 1);
}

TEST_F(HandOffTest, PortalChangeFilesOnlyWhereRowsArose)
{
    const QString app = TestSupport::AppDir();
    // Without the portal's folder its full file has no name.
    EXPECT_TRUE(mHandOff::PreparePortalFile(app).isEmpty());
    // The portal's folder is created by the test, because without it the call above returned an
    // empty name.
    ASSERT_TRUE(QDir().mkpath(app + S("hulvek")));
    EXPECT_EQ(mHandOff::PreparePortalFile(app), app + S("hulvek/B_HulvekPortal.csv"));
    const QString update = app + S("hulvek/updbukken/HulvekUpdate.csv");
    const QString del = app + S("hulvek/updbukken/HulvekDel.csv");
    TestSupport::WriteBytes(update, "earlier");
    TestSupport::WriteBytes(del, "earlier");
    // Both earlier change files go before a new pass. Otherwise a pass without deletions would
    // leave the old delete file to be read again.
    mHandOff::RemovePortalChanges(app);
    EXPECT_FALSE(QFile::exists(update));
    EXPECT_FALSE(QFile::exists(del));

    mHandOff::PortalChanges c;
    c.updateLines = {S("\"h\""), S("\"1\"")};
    int failures = 0;
    mHandOff::WritePortalChanges(app, c, [&](const TvError &) { ++failures; });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(HandOffFileLines(update), c.updateLines);
    // The delete lines are empty, so no file is created for them.
    EXPECT_FALSE(QFile::exists(del));
}
