// The fixed-key engine: built-in keys, counts and date styles, user keys with their guard, the record stage.
#include "FixedKeyFixture.h"
#include "core/Clock.h"
#include "core/SysFile.h"
#include "data/MasterTables.h"
#include "mail/cFixedKey.h"
#include "mail/mFixedKey.h"
#include "search/mSrchQuery.h"

#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using TestSupport::S;

namespace {

// Drives cFixedKey through a real table: a test adds properties, user keys or search profiles with
// the base fixture's helpers, builds an engine and compares the text that ReplaceKey returns. The
// expected texts separate three outcomes that are easy to mix up: a key filled with its value, a
// key removed because its value is empty, and a key left standing as text. An engine keeps what it
// has counted, so a test takes a new one from Engine() where later rows must show and reuses the
// old one where they must not.
class FixedKeyEngine : public FixedKeyTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // The expected dates and the 25/06/15 registrations in the count test are worked out from
        // this day, so moving it means changing them too.
        Clock::Set(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
        gCompanyName = S("タブロ不動産");
        gCompanyTel = S("03-1111-2222");
    }
    void TearDown() override { Clock::Reset(); }
    // An engine as every window makes it.
    std::unique_ptr<cFixedKey> Engine()
    {
        auto e = std::make_unique<cFixedKey>();
        // Without this name the count keys expand to nothing, as the bare engines in the count
        // test show.
        e->SetTableName(S("B_物件"));
        mFixedKey::SetFixedKeyCompanyInfo(*e);
        return e;
    }
};

TEST_F(FixedKeyEngine, BuiltInKeysAndTheirNumbers)
{
    auto e = Engine();
    EXPECT_EQ(e->ReplaceKey(S("[[ %会社名% ]]と[[ %会社名% ]]"), -1, false), S("タブロ不動産とタブロ不動産"));
    // The customer name is a known key with no value here, so it is removed; an unknown key such
    // as the lower-case one below stays.
    EXPECT_EQ(e->ReplaceKey(S("様[[ %顧客名% ]]"), -1, false), S("様"));
    EXPECT_EQ(e->ReplaceKey(S(""), -1, false), S(""));
    EXPECT_EQ(e->ReplaceKey(S("鍵なし"), -1, false), S("鍵なし"));
    // Lower-case "email" is no built-in key, and a key over a line break is no key.
    EXPECT_EQ(e->ReplaceKey(S("[[ %email% ]]"), -1, false), S("[[ %email% ]]"));
    EXPECT_EQ(e->ReplaceKey(S("[[ %TEL\n% ]]"), -1, false), S("[[ %TEL\n% ]]"));
    EXPECT_EQ(e->GetFixedKey(1), S("[[ %Email% ]]"));
    EXPECT_EQ(e->GetFixedKey(18), S("[[ %新着全物件数% ]]"));
    // 18 is the last number in use. One past it and a negative number both give empty text instead
    // of failing.
    EXPECT_EQ(e->GetFixedKey(19), S(""));
    EXPECT_EQ(e->GetFixedKey(-1), S(""));
}

TEST_F(FixedKeyEngine, DateStylesAndTheStoredStyle)
{
    auto e = Engine();
    // The index is the style number. Style 6 writes the era year, 2025 - 2018 = 7, and style 7
    // writes nothing.
    const QStringList expected = {S("06/15"),        S("25/06/15"),       S("2025/06/15"),   S("06月15日"),
                                  S("25年06月15日"), S("2025年06月15日"), S("R7年06月15日"), S("")};
    for (int style = 0; style < expected.size(); ++style) {
        e->SetTodayStyle(style);
        EXPECT_EQ(e->GetTodayStyle(), expected[style]) << style;
    }
    // Expansion reads the stored style again, so an engine made earlier follows a new style.
    auto earlier = Engine();
    // The loop ended on style 7, yet this engine writes style 0: SetTodayStyle changes only the
    // engine it is called on, while SetDayStyle below also stores the style for others.
    EXPECT_EQ(earlier->ReplaceKey(S("[[ %本日% ]]"), -1, false), S("06/15"));
    e->SetDayStyle(3);
    EXPECT_EQ(earlier->ReplaceKey(S("[[ %本日% ]]"), -1, false), S("06月15日"));
    EXPECT_EQ(Engine()->TodayStyle(), 3);
    e->SetDayStyle(7);
    EXPECT_EQ(earlier->ReplaceKey(S("a[[ %本日% ]]"), -1, false), S("a"));

    // The era changes between these two days: 30 April 2019 is still year 31 (2019 - 1988), and 1
    // May is year 1 (2019 - 2018).
    Clock::Set(QDateTime(QDate(2019, 4, 30), QTime(10, 0)));
    e->SetTodayStyle(6);
    EXPECT_EQ(e->GetTodayStyle(), S("H31年04月30日"));
    Clock::Set(QDateTime(QDate(2019, 5, 1), QTime(10, 0)));
    EXPECT_EQ(e->GetTodayStyle(), S("R1年05月01日"));
}

TEST_F(FixedKeyEngine, CountsAreKeptForTheEnginesLife)
{
    const QString counts = S("[[ %全物件数% ]],[[ %空き物件数% ]],[[ %成約物件数% ]],[[ %商談中件数% ]],"
                             "[[ %HP公開数% ]],[[ %HP未公開数% ]],[[ %新着全物件数% ]]");
    EXPECT_EQ(Engine()->ReplaceKey(counts, -1, false), S("0,0,0,0,0,0,0"));
    AddProperty(1, 0, 0, S("甲"), S("25/06/15"));
    AddProperty(2, 0, 0, S("乙"), S("25/06/14"));
    AddProperty(3, 1, 3, S("丙"), S("25/06/15"));
    // -1 marks a property as published. Of the three properties, 1 and 2 have class 0 and give the
    // 2 vacant ones; 1 is the published one and 2 the unpublished one. The last figure is property
    // 1 alone: 3 was registered today as well but is not counted as new.
    db.Execute(S("UPDATE B_物件 SET HP公開=-1 WHERE 物件番号 IN (1, 3)"));
    auto e = Engine();
    // Class 3 is in neither publication count; with one new day only today's registration is new.
    EXPECT_EQ(e->ReplaceKey(counts, -1, false), S("3,2,0,0,1,1,1"));
    AddProperty(4, 0, 2);
    EXPECT_EQ(e->ReplaceKey(S("[[ %全物件数% ]]"), -1, false), S("3"));
    EXPECT_EQ(Engine()->ReplaceKey(S("[[ %全物件数% ]]"), -1, false), S("4"));
    // Two days take in 14 June, so properties 1 and 2 count. Property 3 still stays out, and 4 was
    // added without a registration date.
    gNewUpDate = 2;
    EXPECT_EQ(Engine()->ReplaceKey(S("[[ %新着全物件数% ]]"), -1, false), S("2"));

    // Without the property table every count key goes; any other table name counts nothing either.
    for (const QString &table : {S(""), S("B_物件; DROP TABLE B_物件"), S("棟マスタ")}) {
        // Engine() would set the valid table name, so the engine is made by hand. Seven emptied
        // keys leave the six commas between the brackets.
        cFixedKey bare;
        bare.SetTableName(table);
        EXPECT_EQ(bare.ReplaceKey(S("[") + counts + S("]"), -1, false), S("[,,,,,,]")) << table.toStdString();
    }
    // All four rows are still there, so the DROP inside the table name was not run.
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM B_物件")), 4);
}

TEST_F(FixedKeyEngine, FormulaTextAndSearchKeys)
{
    // Properties 1 to 3 are kind 1 and 4 and 5 are kind 0. Only property 2 has class 1, so key A
    // would count 2 instead of 3 if its profile asked for class 0.
    for (int no = 1; no <= 5; ++no)
        AddProperty(no, no <= 3 ? 1 : 0, no == 2 ? 1 : 0);
    // Search keys of kind 1 (all classes: 3) and kind 0 (class 通常: 2).
    const long a = AddKey(S("[[ %A% ]]"), 0, S("SELECT * FROM B_物件 WHERE 種別=1 ORDER BY 物件番号"));
    WriteProfile(a, 5);
    const long b = AddKey(S("[[ %B% ]]"), 0, S("SELECT * FROM B_物件 WHERE 種別=0"));
    WriteProfile(b, 0);
    AddKey(S("[[ %空検索% ]]"), 0, S(""));
    // No profile is written for this key, so it stays as text, whereas the empty search above it
    // counts as 0.
    AddKey(S("[[ %無設定% ]]"), 0, S("SELECT * FROM B_物件 WHERE 種別=1"));
    const QChar sp(0x3000);
    // Formulas are written with full-width blanks and signs. With A = 3 and B = 2 the sum key
    // gives 5 and the difference key 1.
    const QString plus(QChar(0xFF0B)), minus(QChar(0xFF0D));
    AddKey(S("[[ %和% ]]"), 1, sp + S("[[ %A% ]]") + sp + plus + sp + S("[[ %B% ]]"));
    AddKey(S("[[ %差% ]]"), 1, sp + S("[[ %A% ]]") + sp + minus + sp + S("[[ %B% ]]"));
    AddKey(S("[[ %単% ]]"), 1, sp + S("[[ %A% ]]"));
    // A term needs the full-width blank before it; without one nothing is added up and the result
    // is 0. The next key ends in a sign with no term after it, and that leaves the whole key as
    // text.
    AddKey(S("[[ %空白なし% ]]"), 1, S("[[ %A% ]]"));
    AddKey(S("[[ %末尾% ]]"), 1, sp + S("[[ %A% ]]") + sp + plus);
    // A formula may name another formula: the text key adds 0 and the sum key 5.
    AddKey(S("[[ %入れ子% ]]"), 1, sp + S("[[ %文% ]]") + sp + plus + sp + S("[[ %和% ]]"));
    AddKey(S("[[ %文% ]]"), 2, S("TEL: [[ %TEL% ]]"));
    AddKey(S("[[ %空文% ]]"), 2, S("   "));
    AddKey(S("[[ %自己% ]]"), 2, S("前[[ %自己% ]]後"));
    // A formula that leads back to itself has no value, so the key must stay as text and the
    // expansion must end.
    AddKey(S("[[ %循環% ]]"), 1, sp + S("[[ %循環% ]]") + sp + plus + sp + S("[[ %A% ]]"));

    struct Case
    {
        const char *text, *expected;
    } cases[] = {
        {"[[ %A% ]]", "3"},
        {"[[ %B% ]]", "2"},
        {"[[ %空検索% ]]", "0"},
        {"[[ %無設定% ]]", "[[ %無設定% ]]"},
        {"[[ %和% ]]", "5"},
        {"[[ %差% ]]", "1"},
        {"[[ %単% ]]", "3"},
        {"[[ %空白なし% ]]", "0"},
        {"[[ %末尾% ]]", "[[ %末尾% ]]"},
        {"[[ %入れ子% ]]", "5"}, // a text key as a term counts 0
        {"[[ %文% ]]", "TEL: 03-1111-2222"},
        {"[[ %空文% ]]", "[[ %空文% ]]"},
        {"[[ %自己% ]]", "前[[ %自己% ]]後"},
        {"[[ %循環% ]]", "[[ %循環% ]]"},
        {"[[ %a% ]]", "3"}, // the table's comparison ignores case
        {"[[ %未登録% ]]", "[[ %未登録% ]]"},
    };
    auto e = Engine();
    for (const Case &c : cases)
        EXPECT_EQ(e->ReplaceKey(S(c.text), -1, false), S(c.expected)) << c.text;
    // With the last argument true a text key is not expanded, though the same engine filled it in
    // the loop above.
    EXPECT_EQ(e->ReplaceKey(S("[[ %文% ]]"), -1, true), S("[[ %文% ]]"));
    // A search key's value is kept once counted.
    AddProperty(9, 1, 0);
    EXPECT_EQ(e->ReplaceKey(S("[[ %A% ]]"), -1, false), S("3"));
    EXPECT_EQ(Engine()->ReplaceKey(S("[[ %A% ]]"), -1, false), S("4"));
}

// Text keys that name each other (F1 through F3, F3 itself and F1) once grew the text without end: every
// occurrence was filled again with a value holding the same keys. A key that names itself is expanded once and left
// as text.
TEST_F(FixedKeyEngine, TextKeysNamingEachOtherExpandOnce)
{
    // The stray [[ between the two keys belongs to the text. It has to come through unchanged and
    // must not spoil the match of the key right after it.
    AddKey(S("[[ %F1% ]]"), 2, S("[[ %F3% ]][[[[ %F3% ]]"));
    AddKey(S("[[ %F3% ]]"), 2, S("x[[ %F3% ]][[ %F1% ]]"));
    // F3 as reached from F1: both keys inside it are already being expanded, so they stay as
    // written.
    const QString three = S("x[[ %F3% ]][[ %F1% ]]");
    const QString boilerplate = S("いつもお世話になっております。") + QString(150, u'・');
    auto e = Engine();
    EXPECT_EQ(e->ReplaceKey(boilerplate + S("[[ %F1% ]]"), -1, false), boilerplate + three + S("[[") + three);
    // From F3 the other way round: F1 inside it is expanded once, F3 inside F1 stays.
    const QString fromThree = S("x[[ %F3% ]][[ %F3% ]][[[[ %F3% ]]");
    // The limit holds along one chain of nested keys, not for the whole text: the second F3 is
    // expanded just like the first.
    EXPECT_EQ(e->ReplaceKey(S("[[ %F3% ]]|[[ %F3% ]]"), -1, false), fromThree + u'|' + fromThree);
}

TEST_F(FixedKeyEngine, StoredSearchTextIsNeverRun)
{
    AddProperty(1, 1, 0);
    AddProperty(2, 1, 1);
    AddProperty(3, 0, 0);
    const long k = AddKey(S("[[ %悪% ]]"), 0, S("SELECT * FROM B_物件 WHERE 種別=1; DELETE FROM B_物件"));
    auto e = Engine();
    EXPECT_EQ(e->ReplaceKey(S("[[ %悪% ]]"), -1, false), S("[[ %悪% ]]"));
    // With a profile the key counts property 1 alone: kind 1 from the stored text, class 0 from
    // the profile. Property 2 has class 1, and the DELETE has no effect, as the row count at the
    // end shows.
    WriteProfile(k, 0);
    EXPECT_EQ(Engine()->ReplaceKey(S("[[ %悪% ]]"), -1, false), S("1"));
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM B_物件")), 3);
}

TEST_F(FixedKeyEngine, SearchCountAndItsHelpers)
{
    AddProperty(1, 2, 0);
    AddProperty(2, 4, 0);
    auto e = Engine();
    EXPECT_EQ(e->GetBukkenSearchData(cSrchQuery{}, S("物件番号")), 0);
    cSrchQuery all;
    // The lambda writes profile 50 before its path is handed over, because Rebuild fails on a
    // profile that does not exist, as with 51 below. Kind 5 sets no limit, so kinds 2 and 4 are
    // both counted.
    ASSERT_TRUE(mFixedKeySearch::Rebuild(
        [&] {
            WriteProfile(50, 5);
            return mFixedKeySearch::ProfileFile(50);
        }(),
        5, all));
    EXPECT_EQ(e->GetBukkenSearchData(all, S("物件番号")), 2);
    EXPECT_FALSE(mFixedKeySearch::Rebuild(mFixedKeySearch::ProfileFile(51), 5, all));

    EXPECT_EQ(cFixedKey::FuncMentananceSQL(S("SELECT * FROM B_物件 WHERE 種別=0 ORDER BY 物件番号 ASC")),
              S("SELECT * FROM B_物件 WHERE 種別=0"));
    // Text without an ORDER BY comes back unchanged, even its trailing blank.
    EXPECT_EQ(cFixedKey::FuncMentananceSQL(S("SELECT * FROM B_物件 ")), S("SELECT * FROM B_物件 "));
    // The last 種別 condition wins, so 2 followed by 4 gives 4. No condition at all gives 5, and a
    // value that is not a number gives 0.
    struct Kind
    {
        const char *sql;
        int kind;
    } kinds[] = {{"SELECT * WHERE 種別=2 AND x=1 AND 種別=4", 4}, {"SELECT * WHERE 価格>1", 5}, {"種別=x", 0}};
    for (const Kind &k : kinds)
        EXPECT_EQ(mFixedKeySearch::KindFromSearchSql(S(k.sql)), k.kind) << k.sql;
    EXPECT_EQ(mFixedKeySearch::ReadProfileClass(mFixedKeySearch::ProfileFile(50)), 5);
    // A missing profile reads as class 0, just like a stored 0, so this result cannot tell the two
    // apart; the return value of Rebuild can.
    EXPECT_EQ(mFixedKeySearch::ReadProfileClass(mFixedKeySearch::ProfileFile(51)), 0);
}

TEST_F(FixedKeyEngine, RecordKeysOfTheChosenProperty)
{
    gAddText = S("号");
    gBukkenAddMode = 1;
    // The kind is an index into this table, so it is emptied first to keep マンション at position 1,
    // the kind of property 7.
    gKindTable.clear();
    for (const char *k : {"土地", "マンション"})
        gKindTable.append(KindEntry{S(k), {}, {}});
    AddProperty(7, 1, 0, S("青葉ハイツ"));
    // The values aim at the formatting: 1234.5 gets a thousands separator, 100 square metres
    // become 100 × 0.3025 = 30.25坪, and a room count of 0 or a blank building date empties its
    // key.
    db.Execute(S("UPDATE B_物件 SET 価格=1234.5, 土地面積=100, 部屋数=0, 西暦築年月='' WHERE 物件番号=7"));
    AddProperty(8, 9, 0);
    auto e = Engine();
    // Before a property number is set, record keys stay as text.
    EXPECT_EQ(e->ReplaceKey(S("[[ %物件名% ]]"), 22, false), S("[[ %物件名% ]]"));
    e->SetSelectBukkenNo(S("7"));
    struct Case
    {
        const char *text, *expected;
    } cases[] = {
        {"[[ %物件番号% ]]", "7号"},
        {"[[ %物件名% ]]/[[ %諸費用名2% ]]", "青葉ハイツ/費用2"},
        {"[[ %Price% ]]", "1,234.5万円"},
        {"[[ %Symbol% ]]", "m"},
        {"[[ %種別名称% ]]", "マンション"},
        {"[[ %Number% ]]", "7"},
        {"[[ %土地面積(坪)% ]]|[[ %建物面積(坪)% ]]", "30.25坪|0坪"},
        {"a[[ %部屋数% ]]b", "ab"},
        {"a[[ %築年数% ]]b[[ %和暦築年月(築年数)% ]]c", "abc"},
        {"a[[ %列なし% ]]b", "ab"},
        {"[[ %元付業者名% ]]", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(e->ReplaceKey(S(c.text), -1, false), S(c.expected)) << c.text;
    // A missing side row empties only its own keys.
    db.Execute(S("DELETE FROM 諸費用マスタ WHERE 物件番号=7 AND 表示順=1"));
    // The cost names run one ahead of 表示順, so deleting row 1 empties 諸費用名2 and leaves 諸費用名1
    // filled.
    EXPECT_EQ(e->ReplaceKey(S("[[ %諸費用名2% ]]|[[ %物件名% ]]|[[ %諸費用名1% ]]"), -1, false),
              S("|青葉ハイツ|費用1"));
    // Kind 9 has no letter (removed) and no name (stays); an unknown or malformed number leaves the text.
    e->SetSelectBukkenNo(S("8"));
    EXPECT_EQ(e->ReplaceKey(S("a[[ %Symbol% ]]b[[ %種別名称% ]]"), -1, false), S("ab[[ %種別名称% ]]"));
    // Without a loaded record even the key of an unknown column stays, while with property 7
    // loaded it was removed. Property 7 exists, so the second value must fail as a whole and not
    // be read as 7.
    for (const char *no : {"99", "7 OR 1=1"}) {
        e->SetSelectBukkenNo(S(no));
        EXPECT_EQ(e->ReplaceKey(S("[[ %物件名% ]][[ %列なし% ]]"), -1, false), S("[[ %物件名% ]][[ %列なし% ]]")) << no;
    }
}

TEST_F(FixedKeyEngine, BuildingKeys)
{
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 棟物件名) VALUES (3, 'タワー')"));
    auto e = Engine();
    // Here the customer name and the count key are removed. ReplaceKey on the same empty property
    // table would write 0 for the count.
    EXPECT_EQ(e->ReplaceKeyTou(S("[[ %棟物件名% ]]:[[ %会社名% ]]:[[ %顧客名% ]]:[[ %新着全物件数% ]]"), 3, -1, false),
              S("タワー:タブロ不動産::"));
    // An unknown building empties its keys, unlike an unknown property number, which leaves them
    // standing.
    EXPECT_EQ(e->ReplaceKeyTou(S("x[[ %棟物件名% ]]y"), 4, -1, false), S("xy"));
}

TEST_F(FixedKeyEngine, KeyColouring)
{
    QTextDocument doc;
    cFixedKey e;
    doc.setPlainText(S("本文だけ"));
    EXPECT_FALSE(e.HighlightFixedKey(&doc));
    // The second form has no blanks inside its brackets and must stay uncoloured; the wider one on
    // the next line, with doubled percent signs, is still coloured.
    doc.setPlainText(S("[[ %会社名% ]]と[[%会社名%]]\n[[  %%会社名%%  ]]"));
    EXPECT_TRUE(e.HighlightFixedKey(&doc));
    EXPECT_TRUE(e.HighlightFixedKey(&doc)); // a second call keeps one highlighter
    EXPECT_EQ(doc.findChildren<QSyntaxHighlighter *>().size(), 1);
    // A syntax highlighter puts its colours in the block's layout and not in the document's own
    // character formats, so they are read from there.
    const auto ranges = [&](int block) {
        QStringList out;
        const QTextBlock b = doc.findBlockByNumber(block);
        for (const QTextLayout::FormatRange &r : b.layout()->formats()) {
            EXPECT_EQ(r.format.foreground().color(), QColor(0, 0, 255));
            EXPECT_EQ(r.format.fontWeight(), QFont::Bold);
            out << b.text().mid(r.start, r.length);
        }
        return out;
    };
    EXPECT_EQ(ranges(0), QStringList{S("[[ %会社名% ]]")});
    EXPECT_EQ(ranges(1), QStringList{S("[[  %%会社名%%  ]]")});
}

} // namespace
