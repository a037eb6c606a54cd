// The start-up on a new program folder up to the hand-over to the main menu, and the repair of a damaged database.
#include "app/ISession.h"
#include "app/TvMain.h"
#include "app/cPassWord.h"
#include "app/fOpening.h"
#include "app/mDataFolders.h"
#include "app/mDbRepair.h"
#include "app/mPerComputerFiles.h"
#include "app/mSupportMail.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "core/cLogger.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
class StartUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The opening window's pauses are for the eye; these tests check the steps, not the timing.
        Clock::SetPausesPass(true);
        fOpening::SetStatusHook([this](const QString &t) { statuses << t; });
        TvMain::SetMainMenuFactory([this]() -> QWidget * {
            handedOver = true;
            return nullptr;
        });
    }
    void TearDown() override
    {
        fOpening::SetStatusHook({});
        TvMain::SetMainMenuFactory({});
        gPassWord.reset();
        gSession.reset();
        MainDb::CloseConnection();
    }

    QStringList tableNames(const QString &path)
    {
        cConnection c(path, false);
        // The query is declared after the connection and so is destroyed before it, which lets the
        // connection close cleanly on return.
        QSqlQuery q(c.Db());
        q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    QStringList statuses;
    bool handedOver = false;
};

// The nine step texts of a full start in their order. Tests compare the whole list, so a missing,
// repeated or swapped step fails; after a repair the same nine follow the repair's own steps.
const QStringList kSteps{QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽﾁｪｯｸ"),
                         QStringLiteral("ｼｽﾃﾑﾃﾞｰﾀ初期化"),
                         QStringLiteral("ｼｽﾃﾑﾄﾞﾗｲﾌﾞ情報読み込み"),
                         QStringLiteral("ｺﾝﾌｨｸﾞﾌｧｲﾙ読み込み"),
                         QStringLiteral("Htmlメール設定読み込み"),
                         QStringLiteral("ﾏｽﾀｰﾃﾞｰﾀ読み込み"),
                         QStringLiteral("ﾃﾞﾌｫﾙﾄﾌｧｲﾙ読み込み"),
                         QStringLiteral("ｶﾗﾑﾌｧｲﾙ読み込み"),
                         QStringLiteral("ﾒｲﾝﾌｫｰﾑ起動")};

TEST_F(StartUp, NewProgramFolderReachesTheMainMenu)
{
    // The test means something only on an empty folder; files left from an earlier run would hide
    // a step that creates nothing.
    ASSERT_FALSE(QFileInfo::exists(gAppPath + QStringLiteral("B_system")));
    EXPECT_EQ(TvMain::Start({}), TvMain::StartResult::MainMenu);
    EXPECT_TRUE(handedOver);
    EXPECT_EQ(statuses, kSteps);

    for (const mDataFolders::Folder &f : mDataFolders::Folders())
        EXPECT_TRUE(QFileInfo(gAppPath + f.path).isDir()) << f.path.toStdString();
    // These subfolders must stay absent even though the rest of the layout is made.
    for (const char *never : {"B_Html/0", "B_Html/3", "B_Html/9"})
        EXPECT_FALSE(QFileInfo::exists(gAppPath + QString::fromLatin1(never))) << never;

    const QString sys = gAppPath + QStringLiteral("B_system/");
    EXPECT_TRUE(QFileInfo::exists(sys + gComputerName + QStringLiteral("B_SysEnv.ini")));
    EXPECT_EQ(mPerComputerFiles::ColumnFileCodes().size(), 16);
    // Each column code has its own settings file, named with the computer's name in front, so
    // computers sharing the folder do not overwrite each other's columns.
    for (const auto &c : mPerComputerFiles::ColumnFileCodes())
        EXPECT_TRUE(
            QFileInfo::exists(sys + gComputerName + QStringLiteral("B_SysCol") + c.code + QStringLiteral(".ini")))
            << c.code.toStdString();

    QList<QStringList> rows;
    // The log is kept by year and month, so the path is taken from the same clock that the
    // start-up uses.
    mLogData::cLogReader log(mLogData::LogFilePath(Clock::Today().year(), Clock::Today().month()));
    log.Rows(
        {}, {}, [](long long) {}, [&](const QStringList &v) { rows << v; });
    // The comparison is exact: the blank at the end of the action belongs to the stored text.
    const auto login =
        std::find_if(rows.begin(), rows.end(), [](const QStringList &v) { return v[2] == QStringLiteral("LogIn "); });
    // Must stop the test here, because the next lines dereference the iterator.
    ASSERT_NE(login, rows.end());
    EXPECT_EQ((*login)[3], QStringLiteral("--------------------"));
    EXPECT_EQ((*login)[4], QStringLiteral("Version1.14"));

    const QStringList tables = tableNames(MainDb::MainDbPath());
    for (const Schema::TableDef &t : Schema::Tables())
        EXPECT_TRUE(tables.contains(t.name)) << t.name.toStdString();

    // The first complete start is recorded.
    EXPECT_EQ(
        IniFile::ReadInt(sys + QStringLiteral("B_SysCfg.ini"), QStringLiteral("Option"), QStringLiteral("StartUp"), 0),
        1);
}

// A file where the database folder belongs: its one message, and the start ends there instead of adding the
// backup's and the database's own errors about the same file.
TEST_F(StartUp, FileInPlaceOfTheDataFolderIsToldOnce)
{
    TestSupport::WriteBytes(gAppPath + QStringLiteral("B_db"), "not a folder");
    TestSupport::Script().Expect(QStringLiteral("データフォルダの場所にファイルがあります。"), Mb::OK);
    EXPECT_EQ(TvMain::Start({}), TvMain::StartResult::Ended);
    EXPECT_FALSE(handedOver);
    // One text in total shows that no later step added a box about the same file.
    EXPECT_EQ(TestSupport::Script().Texts().size(), 1) << TestSupport::Script().Texts().join(u'|').toStdString();
}

// One mail route: the value written as OutlookMode, and whether the backup folder is expected
// after the start.
struct CtrlHeldCase
{
    const char *name;
    const char *route;
    bool backup; // the window loads, with its daily backup, only when a mail is composed
};

class CtrlHeldAtStart : public StartUp, public ::testing::WithParamInterface<CtrlHeldCase>
{
};

TEST_P(CtrlHeldAtStart, PreparesTheSupportMailAndStops)
{
    const CtrlHeldCase &c = GetParam();
    // The layout comes first, because the settings written below need the B_system folder to
    // exist.
    TvMain::LayoutProgramFolder(gAppPath, TvMain::FindResourcesDir());
    const QString env =
        gAppPath + QStringLiteral("B_system/") + AppContext::HostName() + QStringLiteral("B_SysEnv.ini");
    IniFile::WriteString(env, QStringLiteral("Mailer"), QStringLiteral("OutlookMode"), QString::fromLatin1(c.route));
    // A mail program that takes the mail and ends.
    IniFile::WriteString(env, QStringLiteral("Mailer"), QStringLiteral("MailerCommand0"), QStringLiteral("true"));
    // Stands in for the keyboard, so the start sees Ctrl as held.
    fOpening::SetCtrlKeyProbe([] { return true; });
    TestSupport::Script().Expect(QStringLiteral("データベース送信確認"), Mb::OK);
    EXPECT_EQ(TvMain::Start({QStringLiteral("x")}), TvMain::StartResult::Ended);
    fOpening::SetCtrlKeyProbe({});
    EXPECT_FALSE(handedOver);
    // The Ctrl branch ends before the first step is told, so the list stays empty.
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(TestSupport::Script().Texts().size(), 1);
    // The global holds the route from the file, which shows that the settings were read on this
    // branch too.
    EXPECT_EQ(gOutlookMode, QString::fromLatin1(c.route).toInt());
    // The per-computer files were still prepared.
    EXPECT_EQ(IniFile::ReadString(env, QStringLiteral("INFORMATION"), QStringLiteral("Version"), {}),
              QStringLiteral("V6"));
    EXPECT_EQ(QFileInfo::exists(gAppPath + QStringLiteral("B_db/backup")), c.backup);
}

INSTANTIATE_TEST_SUITE_P(Routes, CtrlHeldAtStart,
                         ::testing::Values(CtrlHeldCase{"DefaultMailer", "0", true},
                                           CtrlHeldCase{"NoMailComposed", "2", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The last pause serves the window's events: a click on the logo lengthens the running pause, and the first tick
// of the timer has brought the splash picture into the picture panel.
TEST_F(StartUp, LastPauseServesTheLogoClickAndTheTransition)
{
    TvMain::LayoutProgramFolder(gAppPath, TvMain::FindResourcesDir());
    QElapsedTimer pause;
    bool pictureShown = false;
    // Replaces the fixture's hook but still collects the texts, so the full list can be compared
    // at the end.
    fOpening::SetStatusHook([&](const QString &t) {
        statuses << t;
        if (t != QStringLiteral("ﾒｲﾝﾌｫｰﾑ起動"))
            return;
        // Real waiting is switched on only for the last step; the earlier pauses still pass at
        // once.
        Clock::SetPausesPass(false);
        pause.start();
        QWidget *w = nullptr;
        // Start makes the opening window itself, so the test has to find it by object name among
        // the visible top-level windows.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("fOpening") && top->isVisible())
                w = top;
        // A failed assertion leaves only this lambda; the start goes on, and the checks after it
        // still run.
        ASSERT_NE(w, nullptr);
        auto *logo = w->findChild<QLabel *>(QStringLiteral("ImgIcon"));
        auto *panel = w->findChild<QLabel *>(QStringLiteral("SSPanel2"));
        ASSERT_TRUE(logo && panel);
        ASSERT_TRUE(logo->isVisible());
        // Both timers fire only if the pause handles events. Each is tied to its widget, so it is
        // dropped if the widget is destroyed first.
        QTimer::singleShot(200, logo, [logo] { QTest::mouseClick(logo, Qt::LeftButton); });
        // The panel pointer is captured by value because the local is gone when the timer fires;
        // pictureShown lives in the test body, which outlasts the start.
        QTimer::singleShot(1500, panel, [&, panel] { pictureShown = !panel->pixmap().isNull(); });
    });
    EXPECT_EQ(TvMain::Start({QStringLiteral("x")}), TvMain::StartResult::MainMenu);
    const qint64 waited = pause.elapsed();
    Clock::SetPausesPass(true);
    // The pause is 1.5 seconds and one click adds 1, so at least 2500 ms must pass. A click that
    // was not served would leave about 1500.
    EXPECT_GE(waited, 2500);
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(statuses, kSteps);
}

TEST_F(StartUp, MissingLogoIsNotedAndStartUpGoesOn)
{
    TvMain::LayoutProgramFolder(gAppPath, TvMain::FindResourcesDir());
    // The assertion also proves that the layout had put the logo there, so the start really runs
    // without it.
    ASSERT_TRUE(QFile::remove(gAppPath + QStringLiteral("B_Icon/Logo.bmp")));
    EXPECT_EQ(TvMain::Start({QStringLiteral("x")}), TvMain::StartResult::MainMenu);
    QString log;
    // The log is written in code page 932 and has to be decoded before Japanese text can be
    // searched in it.
    ASSERT_TRUE(Cp932::ReadTextFile(cLogger::Program().OutputPath(), log));
    EXPECT_TRUE(log.contains(QStringLiteral("【WARN】ロゴを読み込めません"))) << log.toStdString();
}

// Three configuration values as they are written to the file, followed by the property's class and
// web flag expected after the start.
struct ClassChangeCase
{
    const char *name;
    const char *autoChange, *mode, *days; // empty: the key is left out
    int klass, web;
};

class ClassChangeAtStart : public StartUp, public ::testing::WithParamInterface<ClassChangeCase>
{
};

// A property sold (class 2) on 2019/09/01 and still on the web, the start-up running on 2019/09/26.
TEST_P(ClassChangeAtStart, FollowsTheConfigurationKeys)
{
    const ClassChangeCase &c = GetParam();
    // Fixing the date makes the property's age constant: from 1 to 26 September are 25 days.
    Clock::Set(QDateTime(QDate(2019, 9, 26), QTime(10, 0)));
    TvMain::LayoutProgramFolder(gAppPath, TvMain::FindResourcesDir());
    const QString cfg = gAppPath + QStringLiteral("B_system/B_SysCfg.ini");
    const std::pair<const char *, const char *> keys[] = {
        {"AutoSeiyakuChange", c.autoChange}, {"SeiyakuChangeMode", c.mode}, {"Seiyakuday", c.days}};
    for (const auto &[key, value] : keys)
        if (*value)
            IniFile::WriteString(cfg, QStringLiteral("Option"), QString::fromLatin1(key), QString::fromLatin1(value));
    {
        // The inner block closes this connection before the start opens the same file.
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        db.Execute(QStringLiteral("INSERT INTO B_物件 (物件番号, 物件分類, HP公開) VALUES (1, 2, -1)"));
        db.Execute(QStringLiteral("INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (1, 2, '2019/09/01')"));
    }
    EXPECT_EQ(TvMain::Start({QStringLiteral("x")}), TvMain::StartResult::MainMenu);
    // The clock is program-wide and would otherwise stay at 2019 for later tests.
    Clock::Reset();
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 物件分類, HP公開 FROM B_物件 WHERE 物件番号=1"));
    EXPECT_EQ(rs.Field(QStringLiteral("物件分類")).toInt(), c.klass);
    EXPECT_EQ(rs.Field(QStringLiteral("HP公開")).toInt(), c.web);
}

// Without the switch, or with it at 0, nothing changes. Modes 0 and -1 move the class from 2 to 3
// and leave the web flag; mode 2 keeps the class and clears the flag. With 30 days demanded, the
// 25 that have passed are too few and both values stay.
INSTANTIATE_TEST_SUITE_P(Keys, ClassChangeAtStart,
                         ::testing::Values(ClassChangeCase{"Missing", "", "", "", 2, -1},
                                           ClassChangeCase{"Off", "0", "1", "", 2, -1},
                                           ClassChangeCase{"ModeZeroWithdraws", "1", "0", "", 3, -1},
                                           ClassChangeCase{"NegativeModeWithdraws", "1", "-1", "", 3, -1},
                                           ClassChangeCase{"WebOnly", "1", "2", "", 2, 0},
                                           ClassChangeCase{"NotOldEnough", "1", "1", "30", 2, -1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(OpeningWindow, EachLogoClickLengthensThePauseAndPassingTenSecondsHidesTheOfficePanel)
{
    fOpening w;
    w.show();
    auto *office = w.findChild<QFrame *>(QStringLiteral("fraOffice"));
    auto *logo = w.findChild<QLabel *>(QStringLiteral("ImgIcon"));
    ASSERT_TRUE(office && logo);
    // Shown by hand, so that its hiding at the ninth click can be observed.
    office->show();
    for (int i = 1; i <= 8; ++i)
        QTest::mouseClick(logo, Qt::LeftButton);
    // Starting from 1.5, eight clicks give 9.5, still under ten. The ninth gives 10.5 and hides
    // the panel.
    EXPECT_FLOAT_EQ(w.PauseLength(), 9.5f);
    EXPECT_TRUE(office->isVisible());
    QTest::mouseClick(logo, Qt::LeftButton);
    EXPECT_FLOAT_EQ(w.PauseLength(), 10.5f);
    EXPECT_FALSE(office->isVisible());
}

TEST(SupportMail, BodyLinesWithAndWithoutTheOfficeValues)
{
    // The values are set before both calls, so the first one shows that they are left out when not
    // asked for, not merely empty.
    gCompanyName = QStringLiteral("東都不動産");
    gCompanyTel = QStringLiteral("03-1234-5678");
    gCompanyEmail = QStringLiteral("info@example.jp");
    const QString stars(51, u'*');
    const QString head = QStringLiteral("会社名、担当者名、電話番号、Emailアドレス\r\n"
                                        "を入力の上、送信ボタンを押してください。\r\n") +
                         stars + QStringLiteral("\r\n");
    EXPECT_EQ(mSupportMail::Body(false),
              head + QStringLiteral("会社名：\r\n担当者名：\r\n電話番号：\r\nEmail：\r\n") + stars);
    // Only company, telephone and mail address are filled in; the person in charge stays blank for
    // the user.
    EXPECT_EQ(mSupportMail::Body(true),
              head +
                  QStringLiteral("会社名：東都不動産\r\n担当者名：\r\n電話番号：03-1234-5678\r\n"
                                 "Email：info@example.jp\r\n") +
                  stars);
}

// A main database whose property table lost one of its pages in the middle.
constexpr int kProperties = 60;
// Fills the property table over many pages and then overwrites one leaf page in the file itself.
// The connection is closed by the inner block first, so SQLite neither holds the file nor writes
// its own copy of the page back.
void makeDamagedDatabase()
{
    const QString path = MainDb::MainDbPath();
    MainDb::CreateDatabaseFile(path);
    QList<int> leaves;
    int pageSize = 0;
    {
        cConnection c(path, false);
        // A single transaction saves a disk sync for each of the sixty inserts.
        c.ExecRaw(QStringLiteral("BEGIN"), cConnection::Access::Write);
        for (int i = 1; i <= kProperties; ++i)
            c.RunNative(QStringLiteral("INSERT INTO B_物件 (物件番号, 物件名, 備考) VALUES (?, ?, ?)"),
                        {i, QStringLiteral("物件%1").arg(i), QString(900, u'x')}, cConnection::Access::Write);
        c.ExecRaw(QStringLiteral("COMMIT"), cConnection::Access::Write);
        QSqlQuery q(c.Db());
        // The dbstat table of SQLite lists the pages of each table. Only leaves are taken, since
        // they hold the rows; losing an inner page would cut off many leaves at once.
        q.exec(QStringLiteral("SELECT pageno FROM dbstat WHERE name='B_物件' AND pagetype='leaf' ORDER BY pageno"));
        while (q.next())
            leaves << q.value(0).toInt();
        q.exec(QStringLiteral("PRAGMA page_size"));
        q.next();
        pageSize = q.value(0).toInt();
    }
    // With at least five leaves, the middle one has neighbours on both sides, so the lowest and
    // highest numbers survive.
    ASSERT_GT(leaves.size(), 4);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1, so page n begins at (n - 1) * pageSize: page 9 with 4096 bytes
    // begins at 32768.
    f.seek(qint64(leaves[leaves.size() / 2] - 1) * pageSize);
    // A page filled with 0xff has no valid page type, so SQLite reports it as corrupt when it is
    // read.
    f.write(QByteArray(pageSize, '\xff'));
}

// Sorted by number, so the first and last entries are the lowest and highest properties that
// survived.
QList<int> propertyNumbers(const QString &path)
{
    cConnection c(path, true);
    QSqlQuery q(c.Db());
    q.exec(QStringLiteral("SELECT 物件番号 FROM B_物件 ORDER BY 物件番号"));
    QList<int> out;
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

// One course of the repair: the user's answer to the damage question, whether the rebuild is made
// to fail, and how the start ends.
struct RepairCase
{
    const char *name;
    int answer;
    bool rebuildFails;
    TvMain::StartResult result;
};

class Repair : public StartUp, public ::testing::WithParamInterface<RepairCase>
{
};

TEST_P(Repair, AsksOnceAndRepairsOnlyWhenTheUserAgrees)
{
    const RepairCase &c = GetParam();
    QDir().mkpath(gAppPath + QStringLiteral("B_db"));
    makeDamagedDatabase();
    // Kept as the reference for the comparisons below: the damaged file has to survive byte for
    // byte, in its place or as a copy.
    const QByteArray damaged = TestSupport::ReadBytes(MainDb::MainDbPath());
    if (c.rebuildFails) {
        // The new file cannot be made where a folder of its name stands.
        QDir().mkpath(mDbRepair::RebuiltPath() + QStringLiteral("/x"));
        TestSupport::Script().Expect(QStringLiteral("エラー情報"), Mb::OK);
    }
    // The answers are laid down for every course, though some boxes come up only in one; the count
    // of seen texts below tells which ones did.
    TestSupport::Script().Expect(QStringLiteral("データベース破損"), c.answer);
    // The lost page held properties: the swap is asked for, and the repair tells what it carried.
    TestSupport::Script().Expect(QStringLiteral("復元できなかった物件があります"), Mb::Yes);
    TestSupport::Script().Expect(QStringLiteral("修復が完了しました"), Mb::OK);

    EXPECT_EQ(TvMain::Start({}), c.result);
    EXPECT_EQ(handedOver, c.result == TvMain::StartResult::MainMenu);
    const QStringList seen = TestSupport::Script().Texts();
    // A completed repair shows three boxes: the question, the swap and the report. A failed
    // rebuild shows the question and the error, a refusal the question alone.
    EXPECT_EQ(seen.size(), c.rebuildFails ? 2 : c.answer == Mb::OK ? 3 : 1) << seen.join(u'|').toStdString();
    EXPECT_TRUE(seen.value(0).startsWith(QStringLiteral("データベースが破損していますので")));

    // After a refusal the database is unchanged and the folder for broken files is not even
    // created.
    if (c.answer != Mb::OK) {
        EXPECT_FALSE(QFileInfo::exists(gAppPath + QStringLiteral("B_db/broken")));
        EXPECT_EQ(TestSupport::ReadBytes(MainDb::MainDbPath()), damaged);
        return;
    }
    // The copy is made before the rebuild, so it exists even when the rebuild fails.
    EXPECT_EQ(TestSupport::ReadBytes(mDbRepair::SafetyCopyPath()), damaged);
    // The backup and the one-time fixes left the damaged file to the repair with a note, not a box.
    QString log;
    ASSERT_TRUE(Cp932::ReadTextFile(cLogger::Program().OutputPath(), log));
    EXPECT_TRUE(log.contains(QStringLiteral("【WARN】自動データベースバックアップ"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("【WARN】一回限りのデータ修正"))) << log.toStdString();
    if (c.rebuildFails) {
        // The swap comes only after a successful rebuild; until then the damaged file keeps its
        // place.
        EXPECT_EQ(TestSupport::ReadBytes(MainDb::MainDbPath()), damaged);
        return;
    }
    EXPECT_EQ(TestSupport::ReadBytes(mDbRepair::BrokenPath()), damaged);
    // The rebuilt file has moved into the database's place, so nothing is left under its working
    // name.
    EXPECT_FALSE(QFileInfo::exists(mDbRepair::RebuiltPath()));
    // The steps ran again after the repair, in full.
    const QStringList repairSteps{QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽﾁｪｯｸ"), QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽﾊﾞｯｸｱｯﾌﾟ開始"),
                                  QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ最適化中・・・"), QStringLiteral("Tavro再起動開始")};
    // The first start got only as far as the database check. The repair's texts follow, then all
    // nine steps again, thirteen in total.
    EXPECT_EQ(statuses, repairSteps + kSteps);
    MainDb::CloseConnection();
    const QList<int> kept = propertyNumbers(MainDb::MainDbPath());
    // One lost leaf costs a few rows: more than 30 of the 60 must remain, but not all of them.
    EXPECT_GT(kept.size(), kProperties / 2);
    EXPECT_LT(kept.size(), kProperties);
    // The damage lies in the middle of the table, so properties 1 and 60 must both be carried
    // over, from before and after the gap.
    EXPECT_EQ(kept.first(), 1);
    EXPECT_EQ(kept.last(), kProperties);
    const QStringList tables = tableNames(MainDb::MainDbPath());
    // The new file must have the full schema, not only the tables whose rows could be read.
    for (const Schema::TableDef &t : Schema::Tables())
        EXPECT_TRUE(tables.contains(t.name)) << t.name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, Repair,
                         ::testing::Values(RepairCase{"Yes", Mb::OK, false, TvMain::StartResult::MainMenu},
                                           RepairCase{"No", Mb::Cancel, false, TvMain::StartResult::Ended},
                                           RepairCase{"RebuildFails", Mb::OK, true, TvMain::StartResult::Ended}),
                         [](const auto &info) { return std::string(info.param.name); });

// Another program's SQLite file in the register's place, and a register that lost its property table, are told
// as a damaged file at start: nothing is upgraded or written in them and no copy of an upgrade is left.
TEST_F(StartUp, AForeignFileOrARegisterWithoutItsPropertyTableIsNotTaken)
{
    const QString path = MainDb::MainDbPath();
    // Both makers leave a file that SQLite itself reads without error, so it is the missing
    // property table that has to be noticed, not a broken page.
    const std::function<void()> makers[] = {
        [&] {
            cConnection c(path, false);
            c.ExecRaw(QStringLiteral("CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT)"),
                      cConnection::Access::Write);
            for (int i = 1; i <= 50; ++i)
                c.RunNative(QStringLiteral("INSERT INTO customers (name) VALUES (?)"), {QStringLiteral("c%1").arg(i)},
                            cConnection::Access::Write);
        },
        [&] {
            MainDb::CreateDatabaseFile(path);
            cConnection c(path, false);
            c.ExecRaw(QStringLiteral("DROP TABLE B_物件"), cConnection::Access::Write);
        },
    };
    for (const auto &make : makers) {
        // The connection is closed before the folder is removed, so the second round does not work
        // on a handle to the first round's file.
        MainDb::CloseConnection();
        QDir(gAppPath + QStringLiteral("B_db")).removeRecursively();
        QDir().mkpath(gAppPath + QStringLiteral("B_db"));
        make();
        // Read after the maker has closed its connection, so the bytes on disk are complete.
        const QByteArray before = TestSupport::ReadBytes(path);
        TestSupport::Script().Expect(QStringLiteral("データベース破損"), Mb::Cancel);
        EXPECT_EQ(TvMain::Start({}), TvMain::StartResult::Ended);
        EXPECT_FALSE(handedOver);
        // The script keeps the texts of both rounds, so the last one belongs to this round.
        EXPECT_TRUE(
            TestSupport::Script().Texts().last().startsWith(QStringLiteral("データベースが破損していますので")));
        MainDb::CloseConnection();
        EXPECT_EQ(TestSupport::ReadBytes(path), before);
        // The database is the only file left: no journal and no copy beside it. Subfolders are not
        // looked at.
        EXPECT_TRUE(TestSupport::SameList(QDir(gAppPath + QStringLiteral("B_db")).entryList(QDir::Files),
                                          {QStringLiteral("Q7KapDB.db")}));
    }
}
} // namespace
