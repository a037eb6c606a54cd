// The start-up repair on damaged copies of a 200-property register: what it carries, what it says, which files
// it keeps; an I/O error during the check is no damage; a crafted catalogue runs nothing.
#include "app/ISession.h"
#include "app/TvMain.h"
#include "app/cPassWord.h"
#include "app/fOpening.h"
#include "app/mDbRepair.h"
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "support/SqliteFaults.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
// kProperties is also the yardstick of two later checks: the question about missing properties is
// due when fewer than 200 rows survive, and light damage must leave more than 200 * 8 / 10 = 160.
constexpr int kProperties = 200, kAgents = 20, kBuildings = 10;
// The order counts: the damage test reads index 0 as the properties, 1 as the agents and 2 as the
// buildings.
const QStringList kCounted{QStringLiteral("B_物件"), QStringLiteral("業者マスタ"), QStringLiteral("棟マスタ")};

struct Leaf
{
    QString table;
    // page is SQLite's page number, which starts at 1, so it can be looked up directly in the set
    // of lost pages.
    int page, cells;
};

// The fixture register and where its rows lie: every leaf page of the three tables with its number of rows.
struct Register
{
    QByteArray bytes;
    int pageSize = 0;
    QList<Leaf> leaves;
    QList<int> propertyIndexPages; // where the count of properties can still be read when rows are lost
};

// Built once, on the first call, and then shared by the tests as bytes in memory. The file itself
// is removed again, so each test writes its own copy and cannot spoil another's.
const Register &fixture()
{
    static const Register r = [] {
        Register out;
        const QString path = gAppPath + QStringLiteral("fixture.db");
        MainDb::CreateDatabaseFile(path);
        {
            // The inner block closes this connection before the file is read as bytes below. The
            // query is declared after the connection and so goes first.
            cConnection c(path, false);
            // One transaction holds all 230 inserts, which would otherwise each be committed on
            // their own.
            c.ExecRaw(QStringLiteral("BEGIN"), cConnection::Access::Write);
            for (int i = 1; i <= kAgents; ++i)
                c.RunNative(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名) VALUES (?, ?)"),
                            {i, QStringLiteral("業者%1").arg(i)}, cConnection::Access::Write);
            for (int i = 1; i <= kBuildings; ++i)
                c.RunNative(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名) VALUES (?, ?)"),
                            {i, QStringLiteral("棟%1").arg(i)}, cConnection::Access::Write);
            // The long remarks spread the table over many leaf pages: 200 rows of 900 characters
            // are at least 180,000 bytes. Losing a few pages then costs some rows and not the
            // whole table.
            for (int i = 1; i <= kProperties; ++i)
                c.RunNative(QStringLiteral("INSERT INTO B_物件 (物件番号, 物件名, 備考) VALUES (?, ?, ?)"),
                            {i, QStringLiteral("物件%1").arg(i), QString(900, u'x')}, cConnection::Access::Write);
            c.ExecRaw(QStringLiteral("COMMIT"), cConnection::Access::Write);
            QSqlQuery q(c.Db());
            // dbstat is SQLite's own table of page use, present only in builds that include it.
            // Interior pages are left out because their cells are not rows.
            q.exec(QStringLiteral("SELECT name, pageno, ncell FROM dbstat WHERE pagetype='leaf' AND name IN "
                                  "('B_物件', '業者マスタ', '棟マスタ')"));
            while (q.next())
                out.leaves << Leaf{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt()};
            // Interior pages of the indexes are taken too, since the loss of any one page can stop
            // the index from being read through.
            q.exec(QStringLiteral("SELECT pageno FROM dbstat WHERE name IN (SELECT name FROM sqlite_master WHERE "
                                  "type='index' AND tbl_name='B_物件')"));
            while (q.next())
                out.propertyIndexPages << q.value(0).toInt();
            q.exec(QStringLiteral("PRAGMA page_size"));
            q.next();
            out.pageSize = q.value(0).toInt();
        }
        out.bytes = TestSupport::ReadBytes(path);
        QFile::remove(path);
        return out;
    }();
    return r;
}

// The first five kinds change or cut pages. Empty and Directory do not fill the set of lost pages,
// so the test has to tell them apart by name.
enum class Damage { Half, NinetyPercent, LastPage, GarbageAfterFirst, ThreeMiddlePages, Empty, Directory };

struct DamageCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char *name;
    Damage damage;
};

// The damaged bytes and the pages whose content is gone.
QByteArray damaged(Damage d, QSet<int> &lost)
{
    const Register &r = fixture();
    // A copy that detaches on the first write, so the shared fixture stays whole.
    QByteArray b = r.bytes;
    const int pages = int(b.size() / r.pageSize);
    // A page cut in the middle counts as lost. With 45 pages of 4096 bytes, half is 92,160 bytes
    // or 22.5 pages; 92,160 / 4096 gives 22, so the pages from 23 on are lost.
    const auto cutTo = [&](qsizetype size) {
        b.truncate(size);
        for (int p = int(size / r.pageSize) + 1; p <= pages; ++p)
            lost.insert(p);
    };
    // The fixed seed picks the same pages on each run, so a failing case can be repeated.
    QRandomGenerator rng(2026);
    switch (d) {
    case Damage::Half:
        cutTo(b.size() / 2);
        break;
    case Damage::NinetyPercent:
        cutTo(b.size() * 9 / 10);
        break;
    case Damage::LastPage:
        cutTo(b.size() - r.pageSize);
        break;
    // Page 1 is kept because it holds SQLite's file header and the root of the catalogue: the file
    // still looks like a database, but no row of the three tables is left.
    case Damage::GarbageAfterFirst:
        for (qsizetype i = r.pageSize; i < b.size(); ++i)
            b[i] = char(rng.bounded(256));
        for (int p = 2; p <= pages; ++p)
            lost.insert(p);
        break;
    case Damage::ThreeMiddlePages:
        // The set swallows a page drawn twice, so the loop runs until three different ones are in
        // it. With 60 pages the draw lies between 15 and 44, well away from page 1.
        while (lost.size() < 3)
            lost.insert(pages / 4 + int(rng.bounded(pages / 2)));
        for (const int p : std::as_const(lost))
            for (int i = 0; i < r.pageSize; ++i)
                b[qsizetype(p - 1) * r.pageSize + i] = char(rng.bounded(256));
        break;
    // lost stays empty here, so rowsLeft would still answer with the full numbers; the caller
    // checks for this case itself.
    case Damage::Empty:
        b.clear();
        break;
    case Damage::Directory:
        break;
    }
    return b;
}

// Gives the expected count without asking the repair: a row survives when its own leaf page does,
// even if the interior page that leads to it is gone. The repair therefore has to find leaves that
// the tree no longer reaches.
qint64 rowsLeft(const QString &table, const QSet<int> &lost)
{
    qint64 n = 0;
    for (const Leaf &l : fixture().leaves)
        if (l.table == table && !lost.contains(l.page))
            n += l.cells;
    return n;
}

// Answers -1 when the query yields no row, so an unreadable table cannot pass for one from which 0
// rows were expected.
qint64 count(const QString &path, const QString &table)
{
    cConnection c(path, true);
    QSqlQuery q(c.Db());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(MainDb::QuoteName(table)));
    return q.next() ? q.value(0).toLongLong() : -1;
}

// Sets up what a whole program start needs: a main menu factory that only notes the hand-over, and
// two intact backups for the messages to name.
class StartWith : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fOpening::SetStatusHook({});
        // The factory captures this test object, so TearDown must take it out before the object is
        // gone.
        TvMain::SetMainMenuFactory([this]() -> QWidget * {
            handedOver = true;
            return nullptr;
        });
        QDir().mkpath(gAppPath + QStringLiteral("B_db/backup"));
        // Two dates, so that the test can tell whether the message names the later file, 20261201,
        // and not just the first one found.
        for (const char *name : {"20261130Q7KapDB.db", "20261201Q7KapDB.db"})
            TestSupport::WriteBytes(gAppPath + QStringLiteral("B_db/backup/") + QString::fromLatin1(name),
                                    fixture().bytes);
    }
    void TearDown() override
    {
        TvMain::SetMainMenuFactory({});
        // The start leaves its objects in globals. They are dropped and the connection is closed
        // so that the next test begins on its own folder.
        gPassWord.reset();
        gSession.reset();
        MainDb::CloseConnection();
    }
    bool handedOver = false;
};

// Adds the damage as a parameter here and not in StartWith, so the read error test can use the
// same set-up without one.
class DamagedRegister : public StartWith, public ::testing::WithParamInterface<DamageCase>
{
};

// Takes one of three ways: a folder in place of the file, nothing left to restore, or a rebuilt
// register swapped in. The expected numbers come from the lost pages and the fixture, worked out
// before the start.
TEST_P(DamagedRegister, CarriesEveryReadableRowAndSwapsInNothingEmpty)
{
    const Damage d = GetParam().damage;
    const QString path = MainDb::MainDbPath();
    QSet<int> lost;
    const QByteArray bytes = damaged(d, lost);
    // The folder inside shows afterwards that the start has not removed or replaced what stands at
    // the path.
    if (d == Damage::Directory)
        QDir().mkpath(path + QStringLiteral("/inside"));
    else
        TestSupport::WriteBytes(path, bytes);
    const qint64 properties = rowsLeft(kCounted[0], lost), agents = rowsLeft(kCounted[1], lost),
                 buildings = rowsLeft(kCounted[2], lost);
    // Empty is named because its lost set is empty. Garbage after the first page gets here through
    // the sum, which is 0 + 0 + 0.
    const bool nothing = d == Damage::Empty || properties + agents + buildings == 0;
    RecordProperty("properties", int(properties));

    auto &script = TestSupport::Script();
    // The answers are laid in before the start, which asks while it runs. Yes to the question
    // about missing properties lets the swap go on; which prompts really came is checked
    // afterwards from their texts.
    script.Expect(QStringLiteral("データベース破損"), Mb::OK);
    script.Expect(QStringLiteral("復元できなかった物件があります"), Mb::Yes);
    script.Expect(QStringLiteral("修復が完了しました"), Mb::OK);
    script.Expect(QStringLiteral("復元できるデータがありませんでした"), Mb::OK);
    script.Expect(QStringLiteral("エラー情報"), Mb::OK);
    script.Expect(QStringLiteral("自動バックアップ作成"), Mb::OK);
    const TvMain::StartResult result = TvMain::Start({});
    // Closed before the files are compared and before count opens the register on a connection of
    // its own.
    MainDb::CloseConnection();
    const QStringList texts = script.Texts();
    const auto shown = [&](const QString &part) {
        return std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.contains(part); });
    };

    if (d == Damage::Directory) {
        // Not a file at all: told as the path it is, never offered a rebuild, and left as it stands.
        EXPECT_EQ(result, TvMain::StartResult::Ended);
        EXPECT_FALSE(shown(QStringLiteral("データベースが破損していますので")));
        EXPECT_TRUE(shown(QStringLiteral("ErrNo：3044"))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(shown(path)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
        EXPECT_FALSE(QFileInfo::exists(mDbRepair::SafetyCopyPath()));
        return;
    }
    ASSERT_TRUE(shown(QStringLiteral("データベースが破損していますので"))) << texts.join(u'|').toStdString();
    // The damaged file under its dated name, whatever came after.
    EXPECT_EQ(TestSupport::ReadBytes(mDbRepair::SafetyCopyPath()), bytes);
    // Whether the rebuilt file was swapped in or given up, none may remain under its working name.
    EXPECT_FALSE(QFileInfo::exists(mDbRepair::RebuiltPath()));

    if (nothing) {
        EXPECT_EQ(result, TvMain::StartResult::Ended);
        EXPECT_FALSE(handedOver);
        // The last prompt is the one that counts: the start must end on the message that says
        // where the backups are.
        const QString told = texts.value(int(texts.size()) - 1);
        EXPECT_TRUE(told.contains(QStringLiteral("復元できるデータがありませんでした"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("フォルダ：") + gAppPath + QStringLiteral("B_db/backup")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("ファイル：20261201Q7KapDB.db"))) << told.toStdString();
        // Nothing swapped in: the damaged file stays where it was.
        EXPECT_EQ(TestSupport::ReadBytes(path), bytes);
        EXPECT_FALSE(QFileInfo::exists(mDbRepair::BrokenPath()));
        EXPECT_FALSE(shown(QStringLiteral("修復が完了しました")));
        return;
    }
    EXPECT_EQ(result, TvMain::StartResult::MainMenu);
    EXPECT_TRUE(handedOver);
    // The damaged file is moved aside unchanged, so its bytes now exist twice: here and in the
    // safety copy.
    EXPECT_EQ(TestSupport::ReadBytes(mDbRepair::BrokenPath()), bytes);
    EXPECT_EQ(count(path, kCounted[0]), properties);
    EXPECT_EQ(count(path, kCounted[1]), agents);
    EXPECT_EQ(count(path, kCounted[2]), buildings);
    // The message must give the same numbers as the tables, so a count taken from anywhere else
    // would show up here.
    EXPECT_TRUE(shown(QStringLiteral("修復が完了しました。\n物件 %1 件、業者 %2 件、棟 %3 件を復元しました。")
                          .arg(properties)
                          .arg(agents)
                          .arg(buildings)))
        << texts.join(u'|').toStdString();
    // Fewer properties than the file shows are swapped in only after asking.
    const bool indexKept = std::none_of(fixture().propertyIndexPages.cbegin(), fixture().propertyIndexPages.cend(),
                                        [&](int p) { return lost.contains(p); });
    // Once an index page is lost, it is open how many properties the file still shows, so the
    // question is then expected neither way. Otherwise it must come exactly when rows are missing:
    // at 199 yes, at 200 no.
    if (indexKept) {
        EXPECT_EQ(shown(QStringLiteral("復元できなかった物件があります")), properties < kProperties)
            << texts.join(u'|').toStdString();
    }
    // Guards the fixture itself: if one or three lost pages took most of the rows, the exact
    // counts above would prove little.
    if (d == Damage::LastPage || d == Damage::ThreeMiddlePages) {
        EXPECT_GT(properties, kProperties * 8 / 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixture200, DamagedRegister,
                         ::testing::Values(DamageCase{"Half", Damage::Half},
                                           DamageCase{"NinetyPercent", Damage::NinetyPercent},
                                           DamageCase{"LastPage", Damage::LastPage},
                                           DamageCase{"GarbageAfterFirstPage", Damage::GarbageAfterFirst},
                                           DamageCase{"ThreeMiddlePages", Damage::ThreeMiddlePages},
                                           DamageCase{"ZeroBytes", Damage::Empty},
                                           DamageCase{"Directory", Damage::Directory}),
                         [](const auto &info) { return std::string(info.param.name); });

// The file is intact and only reading it fails. A start that took this for damage would put a good
// register through the repair.
TEST_F(StartWith, ReadErrorDuringTheCheckIsNoDamage)
{
    const QString path = MainDb::MainDbPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    TestSupport::WriteBytes(path, fixture().bytes);
    TestSupport::SqliteFaults faults(QStringLiteral("B_db/Q7KapDB.db"));
    faults.FailReads(true);
    auto &script = TestSupport::Script();
    script.Expect(QStringLiteral("自動バックアップ作成"), Mb::OK);
    script.Expect(QStringLiteral("エラー情報"), Mb::OK);
    EXPECT_EQ(TvMain::Start({}), TvMain::StartResult::Ended);
    // Everything the start opened is let go while reads still fail, so no late read can succeed.
    gPassWord.reset();
    gSession.reset();
    MainDb::CloseConnection();
    faults.FailReads(false);

    const QStringList texts = script.Texts();
    // Fatal, because last() must not be called on an empty list.
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().startsWith(QStringLiteral("ErrNo：3044"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.last().contains(path)) << texts.last().toStdString();
    EXPECT_TRUE(texts.last().contains(QStringLiteral("データベースファイルを読み込めませんでした。")))
        << texts.last().toStdString();
    for (const QString &t : texts)
        EXPECT_FALSE(t.contains(QStringLiteral("修復"))) << t.toStdString();
    EXPECT_FALSE(QFileInfo::exists(gAppPath + QStringLiteral("B_db/broken")));
    // Read as a plain file and not through SQLite: the register is byte for byte what was put
    // there.
    EXPECT_EQ(TestSupport::ReadBytes(path), fixture().bytes);
}

// Calls the rebuild directly, with no start around it. The source holds a foreign table with a
// crafted text, one with an honest text, and a schema table with a crafted text.
TEST(CraftedCatalogue, RunsNoStatementOfTheDamagedFile)
{
    const QString source = gAppPath + QStringLiteral("crafted.db"), target = gAppPath + QStringLiteral("rebuilt.db");
    MainDb::CreateDatabaseFile(source);
    {
        cConnection c(source, false);
        c.ExecRaw(QStringLiteral("CREATE TABLE t(x)"), cConnection::Access::Write);
        c.ExecRaw(QStringLiteral("INSERT INTO t VALUES (1)"), cConnection::Access::Write);
        c.ExecRaw(QStringLiteral("CREATE TABLE 運用メモ(メモ TEXT)"), cConnection::Access::Write);
        c.ExecRaw(QStringLiteral("INSERT INTO 運用メモ VALUES ('残す')"), cConnection::Access::Write);
        c.ExecRaw(QStringLiteral("INSERT INTO B_物件 (物件番号, 物件名) VALUES (5, '残る物件')"),
                  cConnection::Access::Write);
        // SQLite refuses changes to sqlite_master without this. The rows are put in first, while
        // the tables still have their proper definitions.
        c.ExecRaw(QStringLiteral("PRAGMA writable_schema=ON"), cConnection::Access::Write);
        // If the text were run as a script, its second statement would leave a table named
        // injected in the target.
        c.ExecRaw(QStringLiteral("UPDATE sqlite_master SET sql='CREATE TABLE t(x); CREATE TABLE injected(y)' "
                                 "WHERE name='t'"),
                  cConnection::Access::Write);
        // A schema table's own text is never used either: it would make the table without its key.
        c.ExecRaw(QStringLiteral("UPDATE sqlite_master SET sql='CREATE TABLE \"B_物件\"(物件番号, 物件名); "
                                 "CREATE TABLE injected2(y)' WHERE name='B_物件'"),
                  cConnection::Access::Write);
    }
    const mDbRepair::Result r = mDbRepair::Rebuild(source, target);
    // The property row is carried although the catalogue text of its table was replaced.
    EXPECT_EQ(r.properties, 1);
    cConnection c(target, true);
    QSqlQuery q(c.Db());
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    EXPECT_FALSE(tables.contains(QStringLiteral("injected")));
    EXPECT_FALSE(tables.contains(QStringLiteral("injected2")));
    EXPECT_FALSE(tables.contains(QStringLiteral("t"))); // its text held a second statement
    EXPECT_TRUE(tables.contains(QStringLiteral("運用メモ")));
    // The target has the whole schema, including the tables that had no rows in the source.
    for (const Schema::TableDef &t : Schema::Tables())
        EXPECT_TRUE(tables.contains(t.name)) << t.name.toStdString();
    q.exec(QStringLiteral("SELECT メモ FROM 運用メモ"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("残す"));
    // B_物件 has its key from the schema, not the crafted text.
    q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND tbl_name='B_物件'"));
    ASSERT_TRUE(q.next());
    // The crafted text names no key, so a table made from it would have no index and the count
    // would be 0.
    EXPECT_GT(q.value(0).toInt(), 0);
}
} // namespace
