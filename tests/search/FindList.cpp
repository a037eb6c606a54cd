// The saved-conditions list: numbering and display names of new rows, the overwrite question, the delete
// question, the order moves and the refusals while a count runs.
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "search/cFindList.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Each test gets its own list over the main database, wired by hand as a window would do it. Save
// needs FileName, the profile of the conditions now on screen, and sql, the query text stored with
// the row; SysPath is the folder under which the saved copies go to find.
class FindList : public ::testing::Test
{
protected:
    cDatabase db;
    cFindList list;
    void SetUp() override
    {
        db = cDatabase(MainDb::Acquire());
        list.SysPath = TestSupport::AppDir() + S("B_system/");
        QDir().mkpath(list.SysPath + S("find"));
        list.FileName = list.SysPath + S("PCEstSrchItems.ini");
        // Written as raw bytes, so that a saved copy can be compared byte for byte.
        TestSupport::WriteBytes(list.FileName, "[Items]\r\ntxtAddress=a\r\n");
        list.CallMode = -1;
        list.sql = S("SELECT 1");
    }
    // Saves under a title not yet in the list: the answer is scripted before Save, which raises
    // the message while it runs. A title already there raises the overwrite question instead, so
    // this helper does not fit it. A failed ASSERT leaves only the helper, and the calling test
    // runs on.
    void save(const QString &title)
    {
        TestSupport::Script().Expect(S("を追加しました。"), Mb::OK);
        ASSERT_TRUE(list.Save(title));
    }
};

TEST_F(FindList, NewConditionsAreNumberedFromOneAndShowFiftyCharacters)
{
    // Sixty characters of three UTF-8 bytes each: the limit of 50 must count characters, as 50
    // bytes would end inside the 17th.
    const QString longTitle = QString(60, QChar(0x3042));
    save(longTitle);
    EXPECT_EQ(list.Rows.last().number, 1);
    EXPECT_EQ(db.Scalar(S("SELECT 表示名 FROM 検索条件マスタ WHERE 番号=1")).toString(), longTitle.left(50));
    EXPECT_EQ(db.Scalar(S("SELECT ファイル名 FROM 検索条件マスタ WHERE 番号=1")).toString(), S("search1"));
    // Saving takes a copy of the current profile, filed under the row's number.
    EXPECT_EQ(TestSupport::ReadBytes(list.ProfileFile(1)), TestSupport::ReadBytes(list.FileName));
    save(S("駅近物件"));
    EXPECT_EQ(list.Rows.last().number, 2);
    EXPECT_EQ(list.Rows.last().fileName, S("search2"));
}

TEST_F(FindList, ListsFilledAtOnceGiveTheirSavesTheirOwnPlacesAndFilesTheOfficesMode)
{
    save(S("一"));
    save(S("二"));
    // Another computer filled its list before this one saved its third.
    cFindList other = list;
    // The copy shares the folder, file and SQL, so only the moment of filling differs. It knows
    // two rows and does not see 三, so a place taken from its own rows would be 3 a second time;
    // the database has to give 4.
    other.Fill();
    save(S("三"));
    TestSupport::Script().Expect(S("を追加しました。"), Mb::OK);
    ASSERT_TRUE(other.Save(S("四")));
    EXPECT_EQ(db.Scalar(S("SELECT 並び順 FROM 検索条件マスタ WHERE タイトル='三'")).toInt(), 3);
    EXPECT_EQ(db.Scalar(S("SELECT 並び順 FROM 検索条件マスタ WHERE タイトル='四'")).toInt(), 4);
    // The other computers of a shared folder run under other users of the office group.
    const QFile::Permissions mode = QFileInfo(list.ProfileFile(3)).permissions();
    EXPECT_TRUE(mode & QFile::ReadGroup);
    EXPECT_TRUE(mode & QFile::WriteGroup);
    EXPECT_FALSE(mode & QFile::ReadOther);
}

// One computer saving 40 conditions, each with a profile and SQL naming the computer and the save.
const TestSupport::ChildTaskRegistration gSaveForty("findlist-save-forty", [](int) {
    // This runs in a process of its own without the fixture, so it sets up its list itself. The
    // source profile carries the computer's name, or the two children would overwrite each other's
    // file between writing and saving.
    cFindList list;
    list.SysPath = TestSupport::AppDir() + S("B_system/");
    list.FileName = list.SysPath + gComputerName + S("EstSrchItems.ini");
    list.CallMode = -1;
    // One scripted answer serves the forty saves; the last argument lets it repeat.
    TestSupport::Script().Expect(S("を追加しました。"), Mb::OK, true);
    for (int k = 0; k < 40; ++k) {
        const QString title = S("%1-%2").arg(gComputerName).arg(k);
        // Rewritten before every save, because Save copies whatever the file holds at that moment.
        TestSupport::WriteBytes(list.FileName, (S("[Items]\r\ntxtAddress=") + title + S("\r\n")).toUtf8());
        list.sql = S("SELECT '") + title + u'\'';
        if (!list.Save(title))
            return 1;
    }
    // The exit code tells the parent what went wrong: 1 for a save that returned false, 2 for a
    // message that was not scripted.
    return TestSupport::Script().Unexpected().isEmpty() ? 0 : 2;
});

TEST_F(FindList, TwoComputersSavingAtOnceKeepEveryRowWithItsOwnProfile)
{
    ASSERT_EQ(TestSupport::RunChildren("findlist-save-forty", 2), QList<int>({0, 0}));
    int rows = 0;
    QSet<QString> webNames;
    for (cRecordset rs = db.OpenRecordset(S("SELECT 番号, タイトル, 検索SQL, ファイル名 FROM 検索条件マスタ"));
         !rs.Eof(); rs.MoveNext()) {
        ++rows;
        const QString title = rs.Text(S("タイトル"));
        EXPECT_EQ(rs.Text(S("検索SQL")), S("SELECT '") + title + u'\'');
        // The profile is looked up by the row's number. Had both computers been given the same
        // number, one profile would have replaced the other and its title would not match.
        EXPECT_EQ(TestSupport::ReadBytes(list.ProfileFile(rs.Field(S("番号")).toLongLong())),
                  (S("[Items]\r\ntxtAddress=") + title + S("\r\n")).toUtf8())
            << title.toStdString();
        webNames << rs.Text(S("ファイル名"));
    }
    EXPECT_EQ(rows, 80);
    EXPECT_EQ(webNames.size(), 80) << "each row has a web file name of its own";
    // No temporary copy is left in the profile folder.
    EXPECT_EQ(QDir(list.SysPath + S("find")).entryList(QDir::Files | QDir::Hidden).size(), 80);
}

TEST_F(FindList, ADuplicateTitleIsOverwrittenAfterYes)
{
    save(S("駅近物件"));
    // Differs from the fixture's SELECT 1, so the last check can tell the overwritten row from the
    // old one.
    list.sql = S("SELECT 2");
    TestSupport::Script().Expect(S("上書きしますか？"), Mb::No);
    EXPECT_FALSE(list.Save(S("駅近物件")));
    TestSupport::Script().Expect(S("上書きしますか？"), Mb::Yes);
    TestSupport::Script().Expect(S("を上書きしました。"), Mb::OK);
    EXPECT_TRUE(list.Save(S("駅近物件")));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 検索条件マスタ")).toInt(), 1);
    EXPECT_EQ(db.Scalar(S("SELECT 検索SQL FROM 検索条件マスタ")).toString(), S("SELECT 2"));
}

TEST_F(FindList, DeletingAsksWithCancelPreselected)
{
    save(S("駅近物件"));
    list.Fill();
    list.Current = 0;
    const QString question = S("『 駅近物件 』の検索条件を削除してもよろしいですか？");
    TestSupport::Script().Expect(question, Mb::Cancel);
    list.Delete();
    // Read before the second Delete, whose message adds to the same history.
    const auto &seen = TestSupport::Script().History().last();
    EXPECT_EQ(seen.text, question);
    EXPECT_EQ(seen.title, S("検索条件削除確認"));
    // The index counts from 0, so 1 is the second button, Cancel after OK.
    EXPECT_EQ(Mb::DefaultIndex(seen.style), 1);
    EXPECT_EQ(list.Rows.size(), 1);
    TestSupport::Script().Expect(question, Mb::OK);
    // Current still points at row 0, as the cancelled attempt changed nothing. This time the row,
    // its profile and its database record all go.
    list.Delete();
    EXPECT_TRUE(list.Rows.isEmpty());
    EXPECT_FALSE(QFile::exists(list.ProfileFile(1)));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 検索条件マスタ")).toInt(), 0);
}

TEST_F(FindList, MovesStopAtTheEndsAndAreRefusedWhileCounting)
{
    save(S("a"));
    save(S("b"));
    list.Fill();
    list.Current = 1;
    TestSupport::Script().Expect(S("最下位です。"), Mb::OK);
    list.Move(+1);
    EXPECT_EQ(TestSupport::Script().History().last().title, S("表示順位変更"));
    // Current is still 1 after the refused move, so one step up swaps b with a and the selection
    // follows b to 0.
    list.Move(-1);
    EXPECT_EQ(list.Current, 0);
    EXPECT_EQ(list.Rows[0].title, S("b"));
    // Stored places count from 1: b at index 0 gets 1.
    list.SaveListOrder();
    EXPECT_EQ(db.Scalar(S("SELECT 並び順 FROM 検索条件マスタ WHERE タイトル='b'")).toInt(), 1);

    // With Current at 0 a move down would be allowed, so the refusal can come only from the
    // running count.
    list.Counting = true;
    TestSupport::Script().Expect(S("現在 該当物件数 を取得中のため操作できません。"), Mb::OK);
    list.Move(+1);
    EXPECT_EQ(TestSupport::Script().History().last().title, S("処理中"));
    EXPECT_EQ(list.Rows[0].title, S("b"));
}

} // namespace
