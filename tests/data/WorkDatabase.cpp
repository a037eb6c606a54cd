// The per-computer work database: the table copies into it and its compaction.
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/cLogger.h"
#include "data/MainDb.h"
#include "data/cCreateUserDatabase.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mDbFile.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Builds the per-computer work database with cCreateUserDatabase and checks the file left on disk.
// SetUp opens the main database and sends the program log to test.log; create() and compact() then
// each configure a new cCreateUserDatabase with the same password and work path and run it.
// Results are read back by reopening the work file, so the checks see what was stored and not what
// an open connection remembers. Failures are recognised by the method name found in the log.
class WorkDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cLogger &p = cLogger::Program();
        p.SetAllowOutput(true);
        // At Debug level the log holds as much as possible, so a missing test.log later proves
        // that nothing was logged. Anything logged during SetUp after this point would break that
        // check in the compaction test.
        p.SetOutputLevel(cLogger::Debug);
        p.SetOutputPath(gAppPath + QStringLiteral("test.log"));
    }
    QString userPath() const { return cCreateUserDatabase::WorkDatabasePath(gComputerName); }
    // The default argument is evaluated at each call, so it follows the current main database
    // path.
    void create(const QString &source = MainDb::MainDbPath())
    {
        cCreateUserDatabase c;
        c.SetSourceDatabasePath(source);
        c.SetPassword(MainDb::Password());
        c.SetUserDatabasePath(userPath());
        c.Create();
    }
    void compact()
    {
        cCreateUserDatabase c;
        c.SetSourceDatabasePath(MainDb::MainDbPath());
        c.SetPassword(MainDb::Password());
        c.SetUserDatabasePath(userPath());
        c.Compact();
    }
    QString logText()
    {
        QString text;
        Cp932::ReadTextFile(gAppPath + QStringLiteral("test.log"), text);
        return text;
    }
    // Gives a table's definition as text: one line per column in table order, then one per index.
    // Two tables match when the texts are equal. NOT NULL is not part of the text.
    static QString schemaOf(const cDatabase &db, const QString &table)
    {
        QStringList parts;
        cRecordset rs =
            db.OpenRecordset(QStringLiteral("SELECT name, type, dflt_value, pk FROM pragma_table_info(?)"), {table});
        for (; !rs.Eof(); rs.MoveNext())
            parts << rs.Text(QStringLiteral("name")) + u' ' + rs.Text(QStringLiteral("type")) + u' ' +
                         rs.Text(QStringLiteral("dflt_value")) + u' ' + rs.Text(QStringLiteral("pk"));
        // Indexes that SQLite makes for a primary key are left out, because the pk column above
        // already shows the key. Ordering by name keeps the text independent of the order in which
        // indexes were created.
        rs = db.OpenRecordset(
            QStringLiteral(
                "SELECT l.name AS n, l.\"unique\" AS u, group_concat(i.name) AS c FROM pragma_index_list(?) l, "
                "pragma_index_info(l.name) i WHERE l.origin<>'pk' GROUP BY l.name ORDER BY l.name"),
            {table});
        for (; !rs.Eof(); rs.MoveNext())
            parts << rs.Text(QStringLiteral("n")) + u' ' + rs.Text(QStringLiteral("u")) + u' ' +
                         rs.Text(QStringLiteral("c"));
        return parts.join(u'\n');
    }
};

TEST_F(WorkDatabase, CreateCopiesTheMissingTableDefinitionsWithoutRows)
{
    cDatabase main;
    mShellTv::OpenMainDatabase(main);
    // This row gives the later zero count a meaning: had rows been copied along with the
    // definition, it would turn up in the fresh work database.
    main.Execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (1, 1, 1)"));

    // A work database that already has 画像マスタ (here with a column of its own) keeps it as it is.
    {
        cDatabase user(std::make_shared<cConnection>(userPath(), false));
        user.Execute(QStringLiteral("CREATE TABLE 画像マスタ (独自 INTEGER)"));
    }
    create();
    cDatabase user = mDbFile::OpenFile(userPath());
    EXPECT_EQ(mDbFile::UserTables(user),
              (QStringList{QStringLiteral("画像マスタ"), QStringLiteral("マッチング物件リスト"),
                           QStringLiteral("一括マッチングリスト"), QStringLiteral("抽出物件リスト")}));
    for (const QString &t : {QStringLiteral("マッチング物件リスト"), QStringLiteral("一括マッチングリスト"),
                             QStringLiteral("抽出物件リスト")}) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(schemaOf(user, t), schemaOf(main, t));
        EXPECT_EQ(user.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + MainDb::QuoteName(t)).toInt(), 0);
    }
    // Name, type, an empty default and pk 0, hence the two spaces. Had the table been replaced,
    // the main database's columns would stand here.
    EXPECT_EQ(schemaOf(user, QStringLiteral("画像マスタ")), QStringLiteral("独自 INTEGER  0"));
    // Closed before the file is removed: an open handle can block the removal or go on using the
    // deleted file.
    user.Close();

    // A fresh work database gets 画像マスタ too, with its key, default values and index, and no rows.
    QFile::remove(userPath());
    create();
    user = mDbFile::OpenFile(userPath());
    EXPECT_EQ(schemaOf(user, QStringLiteral("画像マスタ")), schemaOf(main, QStringLiteral("画像マスタ")));
    EXPECT_EQ(user.Scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ")).toInt(), 0);
}

// The source holds one of the four tables and an unrelated one. The result must be that one table
// alone: the three absent ones cause no failure, and Abc is not carried over.
TEST_F(WorkDatabase, SourceWithoutATableSkipsItAndTableExistsIgnoresCase)
{
    const QString source = gAppPath + QStringLiteral("B_db/source.db");
    {
        cDatabase s(std::make_shared<cConnection>(source, false));
        s.Execute(QStringLiteral("CREATE TABLE マッチング物件リスト (顧客番号 INTEGER, 物件番号 INTEGER)"));
        s.Execute(QStringLiteral("CREATE TABLE Abc (x)"));
        cCreateUserDatabase c;
        EXPECT_TRUE(c.TableExists(s, QStringLiteral("aBC")));
        // sqlite_master can be queried like a table but is not listed as one, so it does not count
        // as existing.
        EXPECT_FALSE(c.TableExists(s, QStringLiteral("sqlite_master")));
    }
    create(source);
    cDatabase user = mDbFile::OpenFile(userPath());
    EXPECT_EQ(mDbFile::UserTables(user), QStringList{QStringLiteral("マッチング物件リスト")});
}

TEST_F(WorkDatabase, MissingSourceIsLoggedAndShown)
{
    // The expected message box and its answer must be scripted before create() runs, since the box
    // comes up inside the call.
    TestSupport::Script().Expect(QStringLiteral("3024"), Mb::OK);
    create(gAppPath + QStringLiteral("B_db/none.db"));
    EXPECT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_TRUE(logText().contains(QStringLiteral("cCreateUserDatabase.Create")));
    EXPECT_FALSE(QFile::exists(userPath()));
}

TEST_F(WorkDatabase, CompactKeepsTheRowsAndShrinksTheFile)
{
    compact(); // no work database: nothing happens, nothing is logged
    EXPECT_FALSE(QFile::exists(userPath()));
    EXPECT_FALSE(QFile::exists(gAppPath + QStringLiteral("test.log")));

    create();
    {
        cDatabase user = mDbFile::OpenFile(userPath());
        // One transaction around the 10000 inserts saves a separate commit for each row.
        cTransaction tx(user);
        for (int i = 1; i <= 10000; ++i)
            user.Execute(
                QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, コメント) VALUES (?, 1, ?, ?)"),
                {i, i % 7, QString(40, QChar(u'画'))});
        tx.Commit();
        // Removes every second row and leaves 5000. SQLite keeps the freed space inside the file,
        // which gives the compaction something to shrink.
        user.Execute(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号 % 2 = 0"));
    }
    // A fingerprint of the table: row count, sum of ID and sum of a product over two columns. Row
    // 9, with order 9 % 7 = 2, adds 18. Renumbered IDs or swapped values would change it. The
    // connection is local, so it is gone before compact() runs.
    const auto rowsOf = [this] {
        cDatabase user = mDbFile::OpenFile(userPath());
        return user
            .Scalar(
                QStringLiteral("SELECT COUNT(*) || ':' || SUM(ID) || ':' || SUM(物件番号 * 表示順) FROM 画像マスタ"))
            .toString();
    };
    const QString before = rowsOf();
    EXPECT_TRUE(before.startsWith(QStringLiteral("5000:")));
    const qint64 size = QFileInfo(userPath()).size();

    compact();
    EXPECT_EQ(rowsOf(), before);
    EXPECT_LT(QFileInfo(userPath()).size(), size);
    // The temporary copy must have taken the place of the work file, not stay beside it.
    EXPECT_FALSE(
        QFile::exists(gAppPath + QStringLiteral("B_db/_compact") + gComputerName + QStringLiteral("_work.db")));
    EXPECT_FALSE(logText().contains(QStringLiteral("cCreateUserDatabase.Compact")));
}

TEST_F(WorkDatabase, CompactWhoseCopyVanishesLeavesTheOriginal)
{
    create();
    {
        cDatabase user = mDbFile::OpenFile(userPath());
        user.Execute(QStringLiteral("INSERT INTO 抽出物件リスト (物件番号) VALUES (42)"));
    }
    // Read after the block above has ended, so the inserted row is in the file and no connection
    // of the test is open.
    const QByteArray original = TestSupport::ReadBytes(userPath());
    const QString target = gAppPath + QStringLiteral("B_db/_compact") + gComputerName + QStringLiteral("_work.db");
    // A copy left by an earlier cut-off compaction is replaced, not used.
    TestSupport::WriteBytes(target, "stale");
    // The hook runs once the copy is written and before it replaces the original. Finding a SQLite
    // file here shows that the stale text was overwritten; deleting it then makes the swap fail.
    cCreateUserDatabase::SetBeforeSwapHook([&] {
        EXPECT_TRUE(mDbFile::IsSqliteFile(target));
        QFile::remove(target);
    });
    compact();
    // The hook is static and its lambda refers to locals of this test, so it must be cleared
    // before they go out of scope.
    cCreateUserDatabase::SetBeforeSwapHook({});
    EXPECT_EQ(TestSupport::ReadBytes(userPath()), original);
    EXPECT_TRUE(logText().contains(QStringLiteral("cCreateUserDatabase.Compact")));
}

} // namespace
