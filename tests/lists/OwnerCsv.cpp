// The owner CSV: the owners only, the header unquoted, each cell quoted, line breaks encoded, code page 932.
#include "lists/cOwnerCsv.h"
#include "support/TestSupport.h"

#include "core/Cp932.h"
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// Leaving out `memo` binds a null value, while `edited` falls back to an empty string. The order
// of the value list must match the column list in the statement.
void AddBroker(const cDatabase &db, qint32 no, int kind, const QString &name, const QString &kana,
               const QVariant &memo = {}, const QString &edited = {})
{
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者名フリガナ, 業者メモ, 編集日) VALUES (?, ?, ?, "
                 "?, ?, ?)"),
               {no, kind, name, kana, memo, edited});
}

// Splits at CRLF only, so a bare LF left in a cell would stay inside its line. The empty part
// after the final line end is dropped, which makes the size equal header plus records.
QStringList Lines(const QString &path)
{
    const QString text = Cp932::Decode(TestSupport::ReadBytes(path));
    QStringList lines = text.split(S("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

TEST(OwnerCsv, OwnersInKanaOrderWithEncodedCells)
{
    cDatabase db(MainDb::Acquire());
    // Kind 1 is no owner, while kinds 4 and 5 are. The last broker has kind 4 but number 0 and is
    // left out as well, so two records are written.
    AddBroker(db, 1, 1, S("元付だけ"), S("ア"));
    AddBroker(db, 2, 4, S("山田\"太郎\""), S("ヤマダ"), S("a\r\nb  "), S("2025/01/02 03:04:05"));
    AddBroker(db, 3, 5, S("佐藤"), S("サトウ"), S("一行\n二行"));
    AddBroker(db, 0, 4, S("番号なし"), S("ア"));
    const QString path = TestSupport::AppDir() + S("owners.csv");
    // Packs both progress arguments into one number: record 1 of 2 gives 12 and record 2 of 2
    // gives 22. The total is therefore known before the first record is reported.
    QList<long> progress;
    EXPECT_EQ(cOwnerCsv::Write(db, path, [&](long done, long total) { progress << done * 10 + total; }), 2);
    EXPECT_EQ(progress, (QList<long>{12, 22}));
    const QStringList lines = Lines(path);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(S("業者No,業者種別,業者名,業者名フリガナ,")));
    EXPECT_FALSE(lines[0].contains(u'"'));
    // Splitting at commas counts the columns correctly only because the header carries no quotes
    // or commas of its own.
    EXPECT_EQ(lines[0].split(u',').size(), 24);
    // サトウ sorts before ヤマダ, so broker 3 comes before broker 2 despite its higher number.
    EXPECT_TRUE(lines[1].startsWith(S("\"3\",\"5\",\"佐藤\",\"サトウ\",")));
    EXPECT_TRUE(lines[1].contains(S("\"一行|LF|二行\"")));
    EXPECT_TRUE(lines[2].startsWith(S("\"2\",\"4\",\"山田\"太郎\"\",\"ヤマダ\",")));
    // CRLF gets its own mark, distinct from the one for a lone LF, so the kind of break can be
    // told later. The two spaces at the end of the memo are gone.
    EXPECT_TRUE(lines[2].contains(S(",\"a|CRLF|b\",")));
    EXPECT_TRUE(lines[2].endsWith(S(",\"2025/01/02 03:04:05\"")));
}

TEST(OwnerCsv, NoOwnerOrAFailedWriteLeavesTheEarlierFile)
{
    cDatabase db(MainDb::Acquire());
    const QString path = TestSupport::AppDir() + S("owners.csv");
    TestSupport::WriteBytes(path, "earlier");
    // With no owner to write, the result is 0 and the target is not even emptied.
    EXPECT_EQ(cOwnerCsv::Write(db, path), 0);
    EXPECT_EQ(TestSupport::ReadBytes(path), QByteArray("earlier"));

    AddBroker(db, 2, 4, S("山田"), S("ヤマダ"));
    // A target below a plain file cannot be written.
    const QString blocked = path + S("/x.csv");
    EXPECT_NE(TestSupport::ErrorOf([&] { cOwnerCsv::Write(db, blocked); }), 0);
    EXPECT_FALSE(QFile::exists(blocked));
    EXPECT_EQ(TestSupport::ReadBytes(path), QByteArray("earlier"));
}

TEST(OwnerCsv, ButtonShownOnlyForOne)
{
    EXPECT_FALSE(cOwnerCsv::ButtonShown());
    ASSERT_TRUE(QDir().mkpath(TestSupport::AppDir() + S("B_system")));
    // The setting is read afresh by each ButtonShown call, as the three values in a row show. Only
    // "1" turns the button on; "2" does not count as true.
    for (const auto &[value, shown] : {std::pair{"0", false}, std::pair{"1", true}, std::pair{"2", false}}) {
        cPrivateProfile ini;
        ini.SetFileName(SysFile::SysDatFile());
        ini.SetSectionName(S("OutPutCSV"));
        ini.SetKeyName(S("OwnerOutPut"));
        ASSERT_EQ(ini.SetString(S(value)), 1);
        EXPECT_EQ(cOwnerCsv::ButtonShown(), shown) << value;
    }
}
