// The sibling products' Access files: the mdbtools reader on a real file, and the portal check on a fake reader.
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "data/AccessReader.h"
#include "data/MainDb.h"
#include "data/mDbFile.h"
#include "data/mSiblingDb.h"
#include "support/FakeAccessReader.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QDateTime kMidnight(QDate(2021, 12, 2), QTime(0, 0));

QString dateTestPath()
{
    return TestSupport::SharedData(QStringLiteral("mdb/DateTestDatabase.mdb"));
}

void logToFile()
{
    cLogger &p = cLogger::Program();
    p.SetAllowOutput(true);
    p.SetOutputLevel(cLogger::Debug);
    p.SetOutputPath(gAppPath + QStringLiteral("test.log"));
}

QString logText()
{
    QString text;
    Cp932::ReadTextFile(gAppPath + QStringLiteral("test.log"), text);
    return text;
}

TEST(SiblingDb, ReaderGivesTheStoredDatesOfARealFile)
{
    cMdbReader reader;
    reader.Open(dateTestPath());
    EXPECT_EQ(reader.TableNames(), QStringList{QStringLiteral("DateTest")});
    const AccessTable t = reader.ReadTable(QStringLiteral("datetest"));
    QStringList columns;
    for (const AccessColumn &c : t.columns)
        columns << c.name + u':' + QString::number(c.kind);
    EXPECT_EQ(columns, (QStringList{QStringLiteral("IDCol:1"), QStringLiteral("DateTimeCol:3"),
                                    QStringLiteral("DateCol:3"), QStringLiteral("TimeCol:3"),
                                    QStringLiteral("LongTextCol:4"), QStringLiteral("ShortTextCol:4")}));
    const struct
    {
        qint64 id;
        QDate date;
        const char *text;
    } rows[] = {
        {1, {2021, 12, 2}, "Hello"},
        {2, {9999, 1, 1}, "Year 9999"},
        {3, {1898, 1, 1}, "Pre-1900 years"},
        {4, {632, 1, 1}, "Pre-1000 years"},
    };
    ASSERT_GE(t.rows.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].text);
        EXPECT_EQ(t.rows[i][0], QVariant(rows[i].id));
        EXPECT_EQ(t.rows[i][1].toDateTime(), QDateTime(rows[i].date, QTime(0, 0)));
        EXPECT_EQ(t.rows[i][4].toString(), QString::fromLatin1(rows[i].text));
    }
    EXPECT_EQ(t.rows[5][4].toString(), QStringLiteral("New line\r\nin field"));

    // Loaded for SQL: the dates as sortable texts, so aggregates work on them.
    cDatabase db;
    mShellTv::OpenAccessDatabase(dateTestPath(), db, {QStringLiteral("DateTest")});
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT group_concat(DateTimeCol, ',') FROM (SELECT DateTimeCol FROM DateTest "
                                       "WHERE IDCol<=4 ORDER BY IDCol)"))
                  .toString(),
              QStringLiteral("2021/12/02 00:00:00,9999/01/01 00:00:00,1898/01/01 00:00:00,0632/01/01 00:00:00"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT MIN(DateTimeCol) FROM DateTest")).toString(),
              QStringLiteral("0632/01/01 00:00:00"));
}

TEST(SiblingDb, AccessDatesCountDaysFrom18991230WithTheTimeAfterMidnight)
{
    const struct
    {
        double value;
        QDateTime expected;
    } cases[] = {
        {0.0, {{1899, 12, 30}, {0, 0}}},           {2.5, {{1900, 1, 1}, {12, 0}}},
        {-1.25, {{1899, 12, 29}, {6, 0}}}, // a day before, six hours after its midnight
        {-0.5, {{1899, 12, 30}, {12, 0}}},         {44532.41666666666, {{2021, 12, 2}, {10, 0}}},
        {44532.99999999, {{2021, 12, 3}, {0, 0}}}, // rounding to the second carries into the next day
    };
    for (const auto &c : cases)
        EXPECT_EQ(AccessReader::DateFromDouble(c.value), c.expected) << c.value;
}

TEST(SiblingDb, MissingPortalAnswersFalseSilentlyADamagedOneIsShownAndLogged)
{
    logToFile();
    EXPECT_FALSE(mShellTv::IsHulvekPortalReady()); // no hulvek/
    QDir().mkpath(gAppPath + QStringLiteral("hulvek/db"));
    EXPECT_FALSE(mShellTv::IsHulvekPortalReady()); // no database file
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
    EXPECT_FALSE(QFile::exists(gAppPath + QStringLiteral("test.log")));

    TestSupport::WriteBytes(mShellTv::PortalDatabasePath(), "not an Access file\r\n");
    TestSupport::Script().Expect(QStringLiteral("エラー番号：3343\nエラー詳細："), Mb::OK);
    EXPECT_FALSE(mShellTv::IsHulvekPortalReady());
    ASSERT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_EQ(TestSupport::Script().History()[0].style, int(Mb::Exclamation));
    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral("WARN"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("DispHulvekCtl"))) << log.toStdString();
}

AccessTable accounts(const QStringList &names)
{
    AccessTable t{QStringLiteral("MST_LOGIN_ACCOUNT"), {{QStringLiteral("USER_NAME"), AccessColumn::Text}}, {}};
    for (const QString &n : names)
        t.rows.append({n});
    return t;
}

AccessTable records(const QString &name, const QList<QVariantList> &rows)
{
    return {name,
            {{QStringLiteral("BUKKEN_NO"), AccessColumn::Integer},
             {QStringLiteral("RECORD_DATE"), AccessColumn::DateTime},
             {QStringLiteral("SOFT_ID"), AccessColumn::Integer}},
            rows};
}

class SiblingPortal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AccessReader::SetFactory([] { return std::make_unique<FakeAccessReader>(); });
        QDir().mkpath(gAppPath + QStringLiteral("hulvek/db"));
        TestSupport::WriteBytes(mShellTv::PortalDatabasePath(), "portal");
        logToFile();
    }
    void TearDown() override
    {
        AccessReader::SetFactory({});
        FakeAccessReader::tables.clear();
    }
};

TEST_F(SiblingPortal, ReadyOnlyWithALoginAccount)
{
    const struct
    {
        QList<AccessTable> tables;
        bool ready;
        bool message;
    } cases[] = {
        {{accounts({})}, false, false},
        {{accounts({QStringLiteral("admin")})}, true, false},
        {{records(QStringLiteral("RECORD_TABLE"), {})}, false, true}, // no account table: shown and logged
    };
    for (const auto &c : cases) {
        FakeAccessReader::tables = c.tables;
        if (c.message)
            TestSupport::Script().Expect(QStringLiteral("エラー番号：3078"), Mb::OK);
        EXPECT_EQ(mShellTv::IsHulvekPortalReady(), c.ready);
        EXPECT_EQ(TestSupport::Script().History().size(), c.message ? 1 : 0);
        EXPECT_EQ(logText().contains(QStringLiteral("DispHulvekCtl")), c.message);
    }
}

TEST_F(SiblingPortal, CallersRunTheirOwnSqlOnTheLoadedTables)
{
    const QDateTime later(QDate(2022, 3, 1), QTime(9, 15));
    FakeAccessReader::tables = {
        accounts({QStringLiteral("admin")}),
        records(QStringLiteral("RECORD_TABLE"), {{qint64(10), kMidnight, qint64(2)},
                                                 {qint64(11), later, qint64(2)},
                                                 {qint64(12), QDateTime(QDate(2023, 1, 1), QTime(0, 0)), qint64(1)}}),
        records(QStringLiteral("OX_RECORD_TABLE_2"), {{qint64(20), QVariant(), qint64(2)}})};
    cDatabase db;
    mShellTv::OpenPortalDatabase(mShellTv::PortalDatabasePath(), db, {QStringLiteral("RECORD_TABLE")});
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT MAX(RECORD_DATE) AS UPLOAD_DATE FROM RECORD_TABLE WHERE SOFT_ID=2"))
                  .toString(),
              QStringLiteral("2022/03/01 09:15:00"));
    EXPECT_EQ(mDbFile::UserTables(db), QStringList{QStringLiteral("RECORD_TABLE")});

    // Oxley's upload tables are every table whose name holds RECORD_TABLE.
    mShellTv::OpenSiblingDatabase(mShellTv::PortalDatabasePath(), db, {QStringLiteral("*RECORD_TABLE*")});
    EXPECT_EQ(mDbFile::UserTables(db),
              (QStringList{QStringLiteral("RECORD_TABLE"), QStringLiteral("OX_RECORD_TABLE_2")}));
    EXPECT_TRUE(db.Scalar(QStringLiteral("SELECT RECORD_DATE FROM OX_RECORD_TABLE_2 WHERE SOFT_ID = 2")).isNull());
    db.Close();

    try {
        mShellTv::OpenPortalDatabase(mShellTv::PortalDatabasePath(), db, {QStringLiteral("NO_SUCH")});
        ADD_FAILURE() << "no error";
    } catch (const TvError &e) {
        EXPECT_EQ(e.Number(), 3078);
    }
}

} // namespace
