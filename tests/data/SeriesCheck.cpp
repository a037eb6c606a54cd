// The series check over バージョンマスタ, on our databases and on an Access file.
#include "core/AppContext.h"
#include "core/TvError.h"
#include "data/IAccessReader.h"
#include "data/MainDb.h"
#include "data/cSeriesChecker.h"
#include "data/mDbFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

QString makeDb(const QString &name, const QStringList &sql)
{
    const QString path = gAppPath + name;
    cDatabase db(std::make_shared<cConnection>(path, false));
    for (const QString &s : sql)
        db.Execute(s);
    return path;
}

const QString kCreate = QStringLiteral("CREATE TABLE バージョンマスタ (Series TEXT, Major TEXT, Miner TEXT)");

TEST(SeriesCheck, SeriesAndVersionFromTheFirstRow)
{
    const struct
    {
        QStringList sql;
        long code;
        const char *name;
        const char *version;
    } cases[] = {
        {{kCreate,
          QStringLiteral("INSERT INTO バージョンマスタ VALUES ('%1', '3', '12')").arg(cSeriesChecker::kVantarSeries)},
         2,
         "Tavro-Vantar",
         "3.12"},
        {{kCreate,
          QStringLiteral("INSERT INTO バージョンマスタ VALUES ('%1', '3', NULL)").arg(cSeriesChecker::kKobaltSeries)},
         1,
         "TavroKobalt",
         "3.0"},
        {{kCreate,
          QStringLiteral("INSERT INTO バージョンマスタ VALUES ('%1 ', '', '')").arg(cSeriesChecker::kKobaltSeries)},
         0,
         "＜不明＞",
         "0.0"},
        {{kCreate}, 0, "＜不明＞", "0.0"},
        {{QStringLiteral("CREATE TABLE other (x)")}, 0, "＜不明＞", "0.0"},
        // Column names in other letter case are read all the same.
        {{QStringLiteral("CREATE TABLE \"バージョンマスタ\" (SERIES TEXT, major TEXT, miner TEXT)"),
          QStringLiteral("INSERT INTO バージョンマスタ VALUES ('%1', '2', '1')").arg(cSeriesChecker::kVantarSeries)},
         2,
         "Tavro-Vantar",
         "2.1"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n);
        cSeriesChecker checker;
        checker.SetDatabasePath(makeDb(QStringLiteral("s%1.db").arg(n++), c.sql));
        EXPECT_EQ(checker.SeriesCode(), c.code);
        EXPECT_EQ(checker.SeriesName(), QString::fromUtf8(c.name));
        EXPECT_EQ(checker.VersionText(), QString::fromUtf8(c.version));
        EXPECT_EQ(checker.IsVantarSeries(), c.code == 2);
    }
}

TEST(SeriesCheck, GivenDatabaseStaysOpenAPathIsOpenedPerQuery)
{
    const QString path = makeDb(
        QStringLiteral("a.db"),
        {kCreate,
         QStringLiteral("INSERT INTO バージョンマスタ VALUES ('%1', '1', '2')").arg(cSeriesChecker::kVantarSeries)});
    cDatabase db = mDbFile::OpenFile(path);
    cSeriesChecker checker;
    checker.SetDatabase(db);
    EXPECT_EQ(checker.VersionText(), QStringLiteral("1.2"));
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Major FROM バージョンマスタ")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(checker.TableExists(db, QStringLiteral("バージョンマスタ")));

    // A path set afterwards wins over the handle; an empty one raises 17, a missing file the engine's error.
    const QString other = makeDb(QStringLiteral("b.db"), {kCreate});
    checker.SetDatabasePath(other);
    EXPECT_EQ(checker.SeriesCode(), 0);
    EXPECT_TRUE(QFile::remove(other)); // nothing holds it open
    const auto errorOf = [&](const QString &p) {
        checker.SetDatabasePath(p);
        try {
            checker.SeriesCode();
        } catch (const TvError &e) {
            return e.Number();
        }
        return 0L;
    };
    EXPECT_EQ(errorOf(QString()), 17);
    EXPECT_EQ(errorOf(other), 3024);
}

// Another product's Access file goes through the Access reader.
class FakeReader : public IAccessReader
{
public:
    void Open(const QString &) override {}
    void Close() override {}
    QStringList TableNames() override { return {QStringLiteral("Other"), QStringLiteral("バージョンマスタ")}; }
    AccessTable ReadTable(const QString &) override
    {
        return {QStringLiteral("バージョンマスタ"),
                {{QStringLiteral("Series"), AccessColumn::Text},
                 {QStringLiteral("Major"), AccessColumn::Integer},
                 {QStringLiteral("Miner"), AccessColumn::Integer}},
                {{cSeriesChecker::kKobaltSeries, qint64(4), QVariant()}}};
    }
};

TEST(SeriesCheck, AccessFileIsReadThroughTheReader)
{
    AccessReader::SetFactory([] { return std::make_unique<FakeReader>(); });
    const QString path = gAppPath + QStringLiteral("Kobalt.mdb");
    TestSupport::WriteBytes(path, QByteArray("Standard Jet DB"));
    cSeriesChecker checker;
    checker.SetDatabasePath(path);
    EXPECT_EQ(checker.SeriesName(), QStringLiteral("TavroKobalt"));
    EXPECT_EQ(checker.VersionText(), QStringLiteral("4.0"));
    AccessReader::SetFactory({});
}

} // namespace
