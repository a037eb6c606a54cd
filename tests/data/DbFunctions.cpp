// The functions and the collation registered on the connection, run through SQL as the program's queries run them.
#include "core/Clock.h"
#include "data/SqlFunctions.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Opening the main database is what makes the registered functions available. The expression needs
// no table, so the SELECT yields a single row, whose value is returned; params fill the question
// marks in order.
QVariant Sql(const QString &expr, const QVariantList &params = {})
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db.Scalar(QStringLiteral("SELECT ") + expr, params);
}
} // namespace

struct LikeCase
{
    const char *value, *pattern;
    bool match;
};
class DbJetLike : public ::testing::TestWithParam<LikeCase>
{
};
TEST_P(DbJetLike, MatchesAsStoredConditionsExpect)
{
    // Value and pattern are bound rather than written into the SQL, so quotes or brackets in a
    // case need no escaping.
    const auto &c = GetParam();
    EXPECT_EQ(Sql(QStringLiteral("JETLIKE(?, ?)"), {QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)}).toInt(),
              c.match ? 1 : 0)
        << c.value << " LIKE " << c.pattern;
}
// The cases fix the pattern language: * is a run of characters, ? is one character, # one digit,
// and [a-c] or [!a-c] one character inside or outside the range. [*] is a literal star, and a
// bracket that is never closed stands for itself. The SQL wildcards % and _ are ordinary
// characters here, and letter case is ignored. The last case cannot match for want of a c, yet
// offers many ways to place its stars, which is costly for a matcher that tries them all.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DbJetLike,
    ::testing::Values(LikeCase{"東京都港区", "東京*", true}, LikeCase{"東京都港区", "*港区", true},
                      LikeCase{"東京都港区", "*大阪*", false}, LikeCase{"", "*", true}, LikeCase{"", "?", false},
                      LikeCase{"ab", "a?", true}, LikeCase{"a", "a?", false},
                      // a character outside the BMP is one character
                      LikeCase{"𠮷野家", "?野家", true}, LikeCase{"A12", "A##", true}, LikeCase{"A1B", "A##", false},
                      LikeCase{"Tokyo", "tOKYO", true}, LikeCase{"b", "[a-c]", true}, LikeCase{"d", "[a-c]", false},
                      LikeCase{"d", "[!a-c]", true}, LikeCase{"*", "[*]", true}, LikeCase{"x", "[*]", false},
                      LikeCase{"a*c", "a[*]c", true}, LikeCase{"abc", "a[*]c", false}, LikeCase{"[x", "[x", true},
                      LikeCase{"50%", "50%", true}, LikeCase{"500", "50%", false}, LikeCase{"a_c", "a_c", true},
                      LikeCase{"abc", "a_c", false}, LikeCase{"aXbXc", "*X*X*", true},
                      LikeCase{"aaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*c", false}));

// The function compiles its pattern once per statement and searches plain "*text*" patterns in the stored text
// directly; every way a statement hands it the pattern must give what the matcher gives.
TEST(DbJetLikeFastPath, GivesTheMatchersResults)
{
    // The texts mix widths, scripts, letter case and repeated characters, where a direct search of
    // the stored text could part from the matcher. The long one is a 200-digit code: 1#1#* matches
    // its start, while 1#1# must not match it because it allows just four characters.
    const QStringList values = {QStringLiteral("東京都渋谷区神南"),
                                QStringLiteral("渋谷"),
                                QStringLiteral("しぶや"),
                                QStringLiteral("Shibuya 渋谷"),
                                QStringLiteral("SHIBUYA"),
                                QStringLiteral("ｼﾌﾞﾔ"),
                                QStringLiteral("ＡＢＣ"),
                                QStringLiteral("abc"),
                                QStringLiteral("50%"),
                                QStringLiteral("500"),
                                QStringLiteral("1*2"),
                                QStringLiteral("1010") + QString(196, u'0'),
                                QStringLiteral("0110"),
                                QStringLiteral("𠮷野家"),
                                QStringLiteral("Straße"),
                                QStringLiteral("STRASSE"),
                                QString(),
                                QStringLiteral("渋谷渋谷"),
                                QStringLiteral("谷渋渋谷"),
                                QStringLiteral("第1999管理"),
                                QStringLiteral("9")};
    const QStringList patterns = {QStringLiteral("*渋谷*"), QStringLiteral("渋谷*"),      QStringLiteral("渋谷"),
                                  QStringLiteral("*渋谷"),  QStringLiteral("*shibuya*"),  QStringLiteral("*ｂｃ*"),
                                  QStringLiteral("*ABC*"),  QStringLiteral("*50%*"),      QStringLiteral("*1[*]2*"),
                                  QStringLiteral("1#1#*"),  QStringLiteral("*野家"),      QStringLiteral("?野家"),
                                  QStringLiteral("*ß*"),    QStringLiteral("*"),          QString(),
                                  QStringLiteral("[!0]*"),  QStringLiteral("*谷*谷*"),    QStringLiteral("*しぶや*"),
                                  QStringLiteral("?野*"),   QStringLiteral("1#1#"),       QStringLiteral("*99*"),
                                  QStringLiteral("*9*"),    QStringLiteral("*渋谷渋谷*"), QStringLiteral("*渋渋谷渋*")};
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    // 番号 is the position in the C++ list, in this table and the next, so numbers read from SQL can
    // be compared directly with those from expected. Temporary tables stay out of the database
    // file.
    db.Execute(QStringLiteral("CREATE TEMP TABLE 値一覧 (番号 INTEGER PRIMARY KEY, 値 TEXT)"));
    db.Execute(QStringLiteral("CREATE TEMP TABLE 型一覧 (番号 INTEGER PRIMARY KEY, 型 TEXT)"));
    for (qsizetype i = 0; i < values.size(); ++i)
        db.Execute(QStringLiteral("INSERT INTO 値一覧 VALUES (?, ?)"), {qint32(i), values[i]});
    for (qsizetype i = 0; i < patterns.size(); ++i)
        db.Execute(QStringLiteral("INSERT INTO 型一覧 VALUES (?, ?)"), {qint32(i), patterns[i]});
    // Calls the matcher directly, with no SQL, and collects the positions that match in rising
    // order. The lists are compared element by element, so the queries below must sort by 番号.
    auto expected = [&](const QString &pattern) {
        QList<int> found;
        for (qsizetype i = 0; i < values.size(); ++i)
            if (SqlFunctions::JetLike(values[i], pattern))
                found << int(i);
        return found;
    };
    // The query may be anything, as long as its result has a column named 番号.
    auto rows = [&](const QString &sql, const QVariantList &params) {
        QList<int> found;
        for (cRecordset rs = db.OpenRecordset(sql, params); !rs.Eof(); rs.MoveNext())
            found << rs.Field(QStringLiteral("番号")).toInt();
        return found;
    };
    for (qsizetype k = 0; k < patterns.size(); ++k) {
        const QString &p = patterns[k];
        // A bound pattern, kept with the statement.
        EXPECT_EQ(rows(QStringLiteral("SELECT 番号 FROM 値一覧 WHERE JETLIKE(値, ?) ORDER BY 番号"), {p}), expected(p))
            << p.toStdString();
        // A pattern read from a subquery, which the statement cannot keep.
        EXPECT_EQ(rows(QStringLiteral("SELECT 番号 FROM 値一覧 WHERE JETLIKE(値, (SELECT 型 FROM 型一覧 WHERE 番号=?)) "
                                      "ORDER BY 番号"),
                       {qint32(k)}),
                  expected(p))
            << p.toStdString();
    }
    // A pattern that changes from row to row.
    QList<int> pairs, want;
    // Packs a pair into one number, value position times 100 plus pattern position, which stays
    // unique while there are fewer than 100 patterns. The text 渋谷 at 1 and the pattern 渋谷 at 2
    // give 102.
    for (cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT v.番号 * 100 + p.番号 AS 番号 FROM 値一覧 v, 型一覧 p "
                                                         "WHERE JETLIKE(v.値, p.型) ORDER BY p.番号, v.番号"));
         !rs.Eof(); rs.MoveNext())
        pairs << rs.Field(QStringLiteral("番号")).toInt();
    // The outer loop runs over patterns and the inner over values, the same order as ORDER BY
    // p.番号, v.番号; swapping the loops would fail the comparison even with the right pairs.
    for (qsizetype k = 0; k < patterns.size(); ++k)
        for (int i : expected(patterns[k]))
            want << i * 100 + int(k);
    EXPECT_EQ(pairs, want);
}

struct FormatCase
{
    const char *value, *pattern, *expected;
};
class DbFormat : public ::testing::TestWithParam<FormatCase>
{
};
TEST_P(DbFormat, FormatsDateTexts)
{
    const auto &c = GetParam();
    EXPECT_EQ(
        Sql(QStringLiteral("FORMAT(?, ?)"), {QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)}).toString(),
        QString::fromUtf8(c.expected))
        << c.value << " / " << c.pattern;
}
// Dates are texts, so input is read leniently: one-digit months, hyphens and a year with only a
// month are taken. Letters in the pattern may be upper or lower case, mm after hh means minutes,
// and single letters such as m/d give no leading zero. A text that is no date, such as 未定, comes
// back as it was, and the impossible 2024/02/30 also keeps its text instead of rolling over into
// March.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DbFormat,
    ::testing::Values(FormatCase{"2024/3/5", "yyyy/mm/dd", "2024/03/05"},
                      FormatCase{"2024/03/05 7:08:09", "yyyy/mm/dd hh:mm:ss", "2024/03/05 07:08:09"},
                      FormatCase{"2024/03/05 17:08:09", "yyyy/mm", "2024/03"},
                      FormatCase{"2024/03", "YYYY/MM", "2024/03"}, FormatCase{"2024-12-31", "yyyy", "2024"},
                      FormatCase{"2024/02/30", "yyyy/mm/dd", "2024/02/30"}, FormatCase{"未定", "yyyy/mm/dd", "未定"},
                      FormatCase{"", "yyyy/mm/dd", ""}, FormatCase{"2024/3/5", "m/d", "3/5"}));

TEST(DbSqlFunctions, FixPowerNowAndNulls)
{
    // FIX cuts towards zero; rounding down would give -3.
    EXPECT_EQ(Sql(QStringLiteral("FIX(-2.7)")).toLongLong(), -2);
    // POWER has to return a real number: 123456/1000.0*10 is 1234.56, cut to 1234, and divided by
    // 10.0 gives 123.4. With a whole 1000 SQLite would divide integers, giving 123 and in the end
    // 123.0.
    EXPECT_EQ(Sql(QStringLiteral("FIX(123456/POWER(10,3)*10)/10.0")).toDouble(), 123.4);
    EXPECT_EQ(Sql(QStringLiteral("POWER(2, 10)")).toDouble(), 1024.0);
    // NOW() follows the program's clock rather than SQLite's own, so setting the clock makes the
    // result predictable.
    Clock::Set(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(Sql(QStringLiteral("NOW()")).toString(), QStringLiteral("2025/01/02 03:04:05"));
    // A NULL argument gives NULL, not a default: even the pattern *, which accepts any text, does
    // not make NULL a match.
    for (const char *e : {"FIX(NULL)", "POWER(NULL, 2)", "FORMAT(NULL, 'yyyy')", "JETLIKE(NULL, '*')"})
        EXPECT_TRUE(Sql(QString::fromUtf8(e)).isNull()) << e;
}

// The texts stored in the table t, read back by ORDER BY s.
static QStringList StoredOrder(const cDatabase &db, const QStringList &in)
{
    // The caller must have created t, empty, with the JAPANESE collation on s; that column setting
    // is what ORDER BY s uses. The rows stay in t afterwards, and some callers go on to query
    // them.
    for (const QString &s : in)
        db.Execute(QStringLiteral("INSERT INTO t VALUES (?)"), {s});
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT s FROM t ORDER BY s"));
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
        out << rs.Text(QStringLiteral("s"));
    return out;
}

// The Japanese sort order: case, width and hiragana/katakana fold together; kana in 50-sound order before kanji,
// which follow their code-page order (level-1 kanji by reading).
TEST(DbJapaneseCollation, SortsAsAnOfficeUserReads)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    db.Execute(QStringLiteral("CREATE TEMP TABLE t (s TEXT COLLATE JAPANESE)"));
    // Given out of order on purpose, with forms that fold together kept apart, so that insertion
    // order cannot pass for sorting.
    const QStringList in = {QStringLiteral("漢字"), QStringLiteral("カキ"), QStringLiteral("ｶﾞｲ"),
                            QStringLiteral("がい"), QStringLiteral("あい"), QStringLiteral("ｱｲ"),
                            QStringLiteral("b"),    QStringLiteral("Ａ"),   QStringLiteral("a"),
                            QStringLiteral("愛"),   QStringLiteral("10"),   QStringLiteral("１")};
    const QStringList out = StoredOrder(db, in);
    // １ comes before 10 because both begin with the same folded digit and the shorter text goes
    // first. カキ comes before がい although き follows い, since か and が already differ at the first
    // character. The half-width ｶﾞｲ is three characters but lands beside がい, so its separate
    // voicing mark is read together with the kana. 愛 precedes 漢字 as a level-1 kanji with the
    // earlier reading.
    const QStringList expected = {QStringLiteral("１"),  QStringLiteral("10"),   QStringLiteral("a"),
                                  QStringLiteral("Ａ"),  QStringLiteral("b"),    QStringLiteral("あい"),
                                  QStringLiteral("ｱｲ"),  QStringLiteral("カキ"), QStringLiteral("がい"),
                                  QStringLiteral("ｶﾞｲ"), QStringLiteral("愛"),   QStringLiteral("漢字")};
    EXPECT_EQ(out, expected);
    // Folded forms are neighbours, never equal: the order stays total.
    EXPECT_LT(SqlFunctions::JapaneseCompare(u"あ", u"ア"), 0);
    EXPECT_EQ(SqlFunctions::JapaneseCompare(u"ア", u"ア"), 0);
    // The equals sign uses the column's collation as well. If あい and ｱｲ compared as equal, this
    // would count 2.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE s = 'ｱｲ'")).toInt(), 1);
}

// The comparison's own order of the texts is the order ORDER BY gives them once stored in t.
static void ExpectStoredOrderIsTheComparisons(const cDatabase &db, QStringList in)
{
    // The list is taken by value because it is sorted below; the table gets it in its given order
    // first.
    const QStringList out = StoredOrder(db, in);
    // std::sort does not keep the order of elements that compare equal, so the result is fixed
    // only because different texts never compare as 0.
    std::sort(in.begin(), in.end(),
              [](const QString &a, const QString &b) { return SqlFunctions::JapaneseCompare(a, b) < 0; });
    EXPECT_EQ(out, in);
}

// Texts beyond ASCII, two- to four-byte characters and a byte order mark inside one among them, sort in the stored
// UTF-8 as the comparison of the texts themselves orders them.
TEST(DbJapaneseCollation, StoredTextsSortAsTheirComparison)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    db.Execute(QStringLiteral("CREATE TEMP TABLE t (s TEXT COLLATE JAPANESE)"));
    // 𠮷 takes two UTF-16 units in a QString but four bytes in the stored UTF-8, so the two sides
    // walk over it differently. Pairs such as 港区芝1丁目 and 港区芝１丁目 differ in width alone, and 港 with
    // a byte order mark behind it must stay distinct from plain 港, or their order would be open.
    const QStringList in = {QStringLiteral("𠮷野家"),      QStringLiteral("吉野家"),
                            QStringLiteral("港区芝1丁目"), QStringLiteral("港区芝１丁目"),
                            QStringLiteral("ﾐﾅﾄ"),         QStringLiteral("みなと"),
                            QStringLiteral("ミナト"),      QStringLiteral("Ｍｉｎａｔｏ"),
                            QStringLiteral("minato"),      QStringLiteral("é"),
                            QStringLiteral("e"),           QStringLiteral("港\uFEFF"),
                            QStringLiteral("港"),          QStringLiteral("港区 芝"),
                            QStringLiteral("〒105-0014"),  QStringLiteral("①")};
    ExpectStoredOrderIsTheComparisons(db, in);
    // Looks up the four-byte text by equality too; 吉野家, which differs from it only in the first
    // character, must not be counted.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE s = ?"), {QStringLiteral("𠮷野家")}).toInt(), 1);
}

// Two plain ASCII texts (postal codes, numbers) are compared on their bytes: the same order as the full comparison,
// so indexes made either way agree.
TEST(DbJapaneseCollation, AsciiTextsSortAsTheFullComparison)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    db.Execute(QStringLiteral("CREATE TEMP TABLE t (s TEXT COLLATE JAPANESE)"));
    // 100000 is the beginning of 1000001, and abc, ABC and Abd differ by case before or along with
    // a letter. Signs such as _ and [ lie between the capital and small letters in ASCII, so
    // comparing raw bytes without folding could place them differently. あ is the one text that is
    // not ASCII: the sort has to compare it with the others, so both ways of comparing meet in a
    // single order.
    const QStringList in = {
        QStringLiteral(""),    QStringLiteral("1000001"), QStringLiteral("100000"), QStringLiteral("0600000"),
        QStringLiteral("abc"), QStringLiteral("ABC"),     QStringLiteral("Abd"),    QStringLiteral("ab"),
        QStringLiteral("a_b"), QStringLiteral("a b"),     QStringLiteral("[x]"),    QStringLiteral("~"),
        QStringLiteral("\\"),  QStringLiteral("Z"),       QStringLiteral("z1"),     QStringLiteral("あ")};
    ExpectStoredOrderIsTheComparisons(db, in);
}
