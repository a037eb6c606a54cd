// The property keys of the matching mails: the record read, the composite keys, links and the column rule.
#include "FixedKeyFixture.h"
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "mail/cMatchingTemplate.h"

#include <QDir>
#include <QFile>

using TestSupport::S;

// Readable failures: the texts compared as UTF-8.
#define EXPECT_TEXT(a, b) EXPECT_EQ(QString(a).toStdString(), QString(b).toStdString())

namespace {

// Fills single keys straight through FillPropertyKeys, mostly without template files. The texts
// depend on one property row with its side rows, on several globals and on the link settings file,
// so a test has to control all of these.
class PropertyKeys : public FixedKeyTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // Colours, number prefix and the two modes are globals that change the key texts. They are
        // reset before each test so that the expected texts do not depend on the test order.
        gHomepageColors = HomepageColors{};
        gAddText.clear();
        gBukkenAddMode = 0;
        gBCodeMode = 0;
        // A settings file left in the program folder would change the links. It is removed before
        // the test as well as after it, since an aborted run may have skipped the TearDown.
        QFile::remove(DynFile());
    }
    void TearDown() override { QFile::remove(DynFile()); }
    static QString DynFile() { return TestSupport::AppDir() + S("dyn_srv.ini"); }
    static void WriteDyn(const QString &account)
    {
        QString text = S("[pc]\r\ndetail=https://ex.jp/d?no=\r\n[smf]\r\ndetail=https://ex.jp/s?no=\r\n");
        // A null account leaves out the whole section, whereas an empty one would write the
        // section with an empty value. The link test relies on that difference.
        if (!account.isNull())
            text += S("[account]\r\naccount=") + account + S("\r\n");
        TestSupport::WriteBytes(DynFile(), Cp932::Encode(text));
    }
    void Set(int no, const QString &assignments, const QVariantList &values)
    {
        QVariantList params = values;
        // The property number is bound last because its placeholder stands in the WHERE clause
        // behind all assignments. The values must therefore come in the order of their question
        // marks.
        params << no;
        db.Execute(S("UPDATE B_物件 SET ") + assignments + S(" WHERE 物件番号=?"), params);
    }
    // The parts text filled as the engine fills it for one property.
    static QString Fill(const QString &parts, const QString &no, bool text = true, int style = 5, bool detail = true,
                        int ordinal = 1)
    {
        cMatchingTemplate engine;
        engine.Settextmode(text);
        engine.SetTempStyle(style);
        // The keys must be collected from the same text first, as FillPropertyKeys works with the
        // list the engine holds and does not receive one.
        engine.CollectKeys(parts);
        return engine.FillPropertyKeys(parts, no, ordinal, detail);
    }
};

TEST_F(PropertyKeys, RecordReadAndItsEdges)
{
    AddProperty(5, 0, 0);
    // An empty number leaves the parts as they are, keys included; a missing or malformed number adds nothing.
    EXPECT_TEXT(Fill(S("a[[ %価格% ]]"), QString()), S("a[[ %価格% ]]"));
    // A property without a record gives empty text, not its row with the keys blanked, so that it
    // takes no space in the mail.
    EXPECT_TEXT(Fill(S("a[[ %価格% ]]"), S("99")), QString());
    EXPECT_TEXT(Fill(S("a[[ %価格% ]]"), S("5 OR 1=1")), QString());
    EXPECT_TEXT(Fill(S("no keys\r\n"), S("5")), S("no keys\r\n"));
    // A key missing a blank is no key; one differing in letter case is a column key of no column: removed.
    EXPECT_TEXT(Fill(S("[[%価格% ]]|[[ %number% ]]|[[ %未知% ]]|[[ %Number% ]]"), S("5")), S("[[%価格% ]]|||5"));
    // A repeated key gets its text at every place.
    Set(5, S("住所1=?, 住所2=?"), {S("東京都"), S("港区")});
    EXPECT_TEXT(Fill(S("[[ %住所1+2% ]]/[[ %住所1+2% ]]"), S("5")), S("東京都港区/東京都港区"));
}

TEST_F(PropertyKeys, SideRowsAreLeftJoinedSoAMissingOneGivesMissingTexts)
{
    AddProperty(5, 0, 0);
    // The side rows count from 0 and the keys from 1: 表示順 0 is cost 1 and road 1.
    db.Execute(S("UPDATE 諸費用マスタ SET 諸費用額=? WHERE 物件番号=5 AND 表示順=0"), {12000});
    db.Execute(S("UPDATE B_物件接道 SET 方向=?, 種別=? WHERE 物件番号=5 AND 表示順=0"), {S("南"), S("公道")});
    db.Execute(S("DELETE FROM 諸費用マスタ WHERE 物件番号=5 AND 表示順=1"));
    const QString parts = S("[[ %諸費用名1% ]]=[[ %諸費用額1% ]]|[[ %諸費用額2% ]]|[[ %接道1% ]]|[[ %接道種別1% ]]|"
                            "[[ %接道2% ]]|[[ %接道種別3% ]]");
    // Cost 2's row is gone: the property is still listed and its keys give "---". 接道種別1 names a column that
    // gives no text; road 3 is not joined, so its column key goes with the clean-up.
    EXPECT_TEXT(Fill(parts, S("5")), S("費用1=12000円|---|南 公道 ||---|"));
}

TEST_F(PropertyKeys, RowColoursFollowTheOrdinalAndUnreadablePropertiesKeepTheirPlace)
{
    for (int no : {5, 9, 2})
        AddProperty(no, 0, 0);
    const QString folder = TestSupport::AppDir() + S("B_Temp/TempMail/");
    QDir().mkpath(folder);
    TestSupport::WriteBytes(folder + S("agent_m.html"), Cp932::Encode(S("[[ %物件情報% ]]")));
    TestSupport::WriteBytes(folder + S("agent_parts_m.html"),
                            Cp932::Encode(S("<TR bgcolor=\"[[ %物件情報背景色% ]]\">[[ %Number% ]]</TR>")));
    cMatchingTemplate engine;
    engine.SetTempStyle(4);
    // The ordinals are 1 for 5, 2 for 9, 3 for 99 and 4 for 2. Number 99 writes no row but uses up
    // its place, so the last row is even and gets the same grey as the one before it.
    engine.SetSelectBukkenNo({S("5"), S("9"), S("99"), S("2")});
    EXPECT_TEXT(engine.ReadTemplate(), S("<TR bgcolor=\"FFFFFF\">5</TR>\r\n<TR bgcolor=\"E6E6E6\">9</TR>\r\n"
                                         "<TR bgcolor=\"E6E6E6\">2</TR>\r\n\r\n"));
    // Text colours too, and nothing in a text template.
    const QString parts = S("[[ %物件情報文字色% ]]/[[ %物件情報背景色% ]]");
    gHomepageColors.EkiOddLineFont = S("111111");
    gHomepageColors.EkiEvenLineFont = S("222222");
    // The last argument is the ordinal: 3 is odd and takes the odd-line font colour with a white
    // background, while 2 below takes the even pair.
    EXPECT_TEXT(Fill(parts, S("5"), false, 4, true, 3), S("111111/FFFFFF"));
    EXPECT_TEXT(Fill(parts, S("5"), false, 4, true, 2), S("222222/E6E6E6"));
    EXPECT_TEXT(Fill(parts, S("5"), true, 4, true, 1), S("/"));
}

TEST_F(PropertyKeys, LinksByStyleSettingsAndPublication)
{
    AddProperty(12, 0, 0);
    const QString cell = S("<TD align=\"middle\"><FONT size=\"2\"><A href=\"https://ex.jp/d?no=12\" "
                           "target=\"_blank\">詳細</A></FONT></TD>");
    // A property without a link still gets a cell, holding one full-width blank, so that the table
    // row keeps its number of columns.
    const QString blank = S("<TD align=\"middle\">　</TD>");
    const QString link = S("[[ %動的リンク% ]]");
    // A link needs HP公開 set, the detail flag on and 公開オプション 0 or 2; options 1 and 3 give the blank
    // cell. The account setting matters for option 2 and not for 0. It passes as True, as a number
    // other than 0 or when the section is missing, and not as False, 0 or yes. Style 4 has no link
    // column at all, so its text is empty instead of a blank cell.
    const struct
    {
        QString account; // null: no [account] section
        int hp;
        int option;
        bool detail;
        int style;
        QString expected;
    } html[] = {
        {S("False"), -1, 2, true, 5, blank}, {S("True"), -1, 2, true, 5, cell},  {S("True"), -1, 2, true, 4, {}},
        {QString(), -1, 2, true, 5, cell},   {S("0"), -1, 2, true, 5, blank},    {S("5"), -1, 2, true, 5, cell},
        {S("yes"), -1, 2, true, 5, blank},   {S("True"), 0, 0, true, 5, blank},  {S("True"), -1, 0, false, 5, blank},
        {S("True"), -1, 1, true, 5, blank},  {S("True"), -1, 3, true, 5, blank}, {S("False"), -1, 0, true, 5, cell},
    };
    for (const auto &c : html) {
        // The settings file is rewritten before each case, since the account value in it is part
        // of the case.
        WriteDyn(c.account);
        Set(12, S("HP公開=?, 公開オプション=?"), {c.hp, c.option});
        EXPECT_TEXT(Fill(link, S("12"), false, c.style, c.detail), c.expected)
            << c.account.toStdString() << ' ' << c.hp << ' ' << c.option << ' ' << c.style;
        // The label is never filled in HTML.
        EXPECT_TEXT(Fill(S("[[ %動的リンクヘッダ% ]]"), S("12"), false, c.style, c.detail), QString());
    }
    // Text templates: the address by style, labels only for a linked property; owner and buyer-list styles none.
    WriteDyn(S("True"));
    Set(12, S("HP公開=?, 公開オプション=?"), {-1, 0});
    const QString text =
        S("[[ %動的リンクヘッダ% ]][[ %動的リンク% ]]|[[ %スマートフォンリンクヘッダ% ]][[ %スマートフォンリンク% ]]");
    EXPECT_TEXT(Fill(text, S("12"), true, 5), S("詳細 : https://ex.jp/d?no=12|スマートフォン : https://ex.jp/s?no=12"));
    // The style decides which addresses are written: style 3 keeps the label 詳細 without an
    // address, while the smartphone link has both.
    EXPECT_TEXT(Fill(text, S("12"), true, 3), S("詳細 : |スマートフォン : https://ex.jp/s?no=12"));
    EXPECT_TEXT(Fill(text, S("12"), true, 6), S("|"));
    EXPECT_TEXT(Fill(text, S("12"), true, 5, false), S("|"));
    // Without the settings file a link is the property number alone.
    QFile::remove(DynFile());
    // The address is a prefix from the settings file followed by the number. Without the file the
    // prefix is empty and 12 is what remains.
    EXPECT_TEXT(Fill(link, S("12"), true, 1), S("12"));
    // The detail link keys of the old list are always empty.
    EXPECT_TEXT(Fill(S("[[ %詳細リンク% ]][[ %詳細リンクヘッダ% ]]"), S("12"), false, 5), QString());
}

TEST_F(PropertyKeys, CompositeKeys)
{
    AddProperty(7, 2, 0);
    // Row 0 supplies 接道1. Its width of 0.5 rounds to 0 and is left out, while the frontage of 6.5
    // rounds to 6, counts as present and is printed unrounded as 6.5m.
    db.Execute(S("UPDATE B_物件接道 SET 方向=?, 幅員=?, 種別=?, 位置指定=?, 接面=? WHERE 物件番号=7 AND 表示順=0"),
               {S("南"), 0.5, S("公道"), S("有"), 6.5});
    db.Execute(S("UPDATE B_物件接道 SET 幅員=?, 接面=? WHERE 物件番号=7 AND 表示順=1"), {2.5, 4});
    // A position mark alone does not make a road text: 接道3 has nothing else and gives ---. Road 4
    // with just its kind does give a text, including the blank that follows it.
    db.Execute(S("UPDATE B_物件接道 SET 位置指定=? WHERE 物件番号=7 AND 表示順=2"), {S("有")});
    db.Execute(S("UPDATE B_物件接道 SET 種別=? WHERE 物件番号=7 AND 表示順=3"), {S("私道")});
    Set(7,
        S("バス停名=?, バス停手段=?, バス停時間=?, 最寄施設距離=?, 部屋数=?, 間取=?, 間取予備=?, 借地期限年=?, "
          "借地期限月=?, 借地期間年=?, 借地期間月=?, 引渡時期=?, 引渡年月=?, セットバック区分=?, セットバック面積=?, "
          "セットバック距離=?, 物件コード=?"),
        {S("市役所前"), S("バス"), 8, 350, 3, S("LDK"), S("S"), 2040, 3, 20, 0, S("予定"), S("2025/03/31"), S("有"),
         12.5, 0.5, S("C-7")});
    // Some texts need all their parts: the lease period of 20 years and 0 months gives ---. The
    // setback area of 12.5平米 is about 3.781坪 and is shown as 3.79, so it is rounded up at the
    // second decimal. Day 31 of the handover date falls into the last third of the month, 下旬.
    const struct
    {
        QString key;
        QString expected;
    } cases[] = {
        {S("最寄施設"), S("市役所前よりバス8分 350m")},
        {S("間取内容"), S("3LDK＋S")},
        {S("接道1"), S("南 公道 位置指定有 6.5m(接面)")},
        // Sizes rounded half to even: 2.5 is shown, 0.5 is not.
        {S("接道2"), S("2.5m(幅員) 4m(接面)")},
        {S("接道3"), S("---")},
        {S("接道4"), S("私道 ")},
        {S("借地期限"), S("2040年3月")},
        {S("借地期間"), S("---")},
        {S("引渡時期年月"), S("予定 2025年03月下旬")},
        {S("セットバック"), S("有 面積12.5平米(3.79坪) 距離0.5m")},
        {S("変更前価格"), S("---")},
        {S("最寄施設ヘッダ"), S("最寄")},
        {S("物件番号チェック"), QString()},
        {S("物件番号ヘッダ"), S("物件番号")},
    };
    for (const auto &c : cases)
        EXPECT_TEXT(Fill(S("[[ %") + c.key + S("% ]]"), S("7")), c.expected) << c.key.toStdString();
    // The check box text only in the listing brokers' HTML, by number or by code.
    EXPECT_TEXT(Fill(S("[[ %物件番号チェック% ]]"), S("7"), false, 4), S("物件番号:7"));
    gBCodeMode = 1;
    EXPECT_TEXT(Fill(S("[[ %物件番号チェック% ]]"), S("7"), false, 6), S("物件コードC-7"));
    gBCodeMode = 0;
    // Time 0 drops the whole text, distance 0 only the distance; rooms 0 gives "---" without the extra.
    Set(7, S("バス停時間=?, 部屋数=?, 引渡年月=?"), {0, 0, S("")});
    // The handover key needs its date: 引渡時期 still holds 予定, but with an empty 引渡年月 the whole text
    // is ---.
    EXPECT_TEXT(Fill(S("[[ %最寄施設% ]]|[[ %間取内容% ]]|[[ %引渡時期年月% ]]"), S("7")), S("---|---|---"));
    Set(7, S("バス停時間=?, 最寄施設距離=?, セットバック区分=?"), {8, 0, S("済")});
    // Area and distance of the setback are still stored, but the state 済 replaces them with one
    // fixed text.
    EXPECT_TEXT(Fill(S("[[ %最寄施設% ]]|[[ %セットバック% ]]"), S("7")), S("市役所前よりバス8分|セットバック済"));
    // The newest price change by ID.
    for (int amount : {4500, 4280})
        db.Execute(S("INSERT INTO 価格履歴マスタ (物件No, 金額変更前, 単位) VALUES (?, ?, ?)"), {7, amount, S("万円")});
    // Both amounts belong to property 7. 4280 was inserted last, has the higher ID and is
    // therefore the one shown.
    EXPECT_TEXT(Fill(S("[[ %変更前価格% ]]"), S("7")), S("4280万円"));
}

TEST_F(PropertyKeys, FixedAreaAgeAndFloorKeys)
{
    AddProperty(7, 2, 0);
    Set(7, S("土地面積=?, 建物面積=?, 私道面積=?, セットバック面積=?, 地上階=?, 地下階=?, 階建=?, 西暦築年月=?"),
        {100, 0, 0, 100, 5, 1, 10, S("1990/00")});
    // Zero means different things by column: a building area of 0 gives ---, but 私道面積 0 is a real
    // value shown as 0坪 and 0平米. The same 100平米 gives 30.25坪 as land area and 30.26坪 as setback
    // area, so the two keys cannot be exchanged.
    const struct
    {
        QString key;
        QString expected;
    } cases[] = {
        {S("土地面積(坪)"), S("30.25坪")},
        {S("建物面積(坪)"), S("---")},
        {S("私道面積(坪)"), S("0坪")},
        {S("セットバック面積(坪)"), S("30.26坪")},
        {S("セットバック面積"), S("100平米")},
        {S("私道面積"), S("0平米")},
        {S("Number"), S("7")},
        {S("物件番号"), S("Bt7")},
        {S("物件コード"), S("Bt7")},
        {S("西暦築年月"), S("1990/00")},
        {S("階／階建"), S("地上:5階 地下:1階／10階建")},
    };
    for (const auto &c : cases)
        EXPECT_TEXT(Fill(S("[[ %") + c.key + S("% ]]"), S("7")), c.expected) << c.key.toStdString();
    const QString ageKey = Fill(S("[[ %西暦築年月(築年数)% ]]"), S("7"));
    // Just the beginning is compared because the age in years depends on the day the test runs.
    // This key reads 1990/00 as the year 1990, whereas the plain column key above prints the
    // stored text.
    EXPECT_TRUE(ageKey.startsWith(S("1990年 ( 築"))) << ageKey.toStdString();
    Set(7, S("私道面積=?, 種別=?, 地上階=?, 地下階=?, 階建=?, 西暦築年月=?"), {-1, 1, 0, 0, 0, S("")});
    // For 私道面積 it is -1, not 0, that stands for no value. All three floor numbers must be empty
    // before the floor key gives ---.
    EXPECT_TEXT(Fill(S("[[ %私道面積(坪)% ]]|[[ %私道面積% ]]|[[ %階／階建% ]]|[[ %築年数% ]]"), S("7")),
                S("---|---|---|---"));
    gAddText = S("No.");
    // The prefix from gAddText goes in front of both number forms. Changing 種別 to 1 above also
    // turned the letters before the number from Bt into Bm.
    EXPECT_TEXT(Fill(S("[[ %Number% ]]|[[ %物件番号% ]]"), S("7")), S("No.7|No.Bm7"));
}

TEST_F(PropertyKeys, JapaneseBuildingDateAndSchoolDistrictEdges)
{
    AddProperty(8, 0, 0);
    // The school name carries the text: a distance of 0 is left out and the name stands alone, but
    // a distance of 800 without a name gives --- and not a bare distance.
    const struct
    {
        QString assignments;
        QVariantList values;
        QString key, expected;
    } cases[] = {
        // Without a Western date the Japanese one stands alone, with no age.
        {S("西暦築年月=?, 和暦築年月=?"), {S(""), S("H13/05")}, S("和暦築年月(築年数)"), S("平成13年05月")},
        {S("小学校区=?, 小学校距離=?"), {S("第一小"), 0}, S("小学校区"), S("第一小")},
        {S("小学校区=?, 小学校距離=?"), {S(""), 800}, S("小学校区"), S("---")},
    };
    for (const auto &c : cases) {
        Set(8, c.assignments, c.values);
        EXPECT_TEXT(Fill(S("[[ %") + c.key + S("% ]]"), S("8")), c.expected) << c.key.toStdString();
    }
}

TEST_F(PropertyKeys, ColumnRuleByNameThenByType)
{
    AddProperty(3, 0, 0);
    // A rule for the column's name goes before the general rule for its type, so equal values read
    // differently. -1 is 公開 for HP公開, 有り for 地番, a basement-like -1階 for 地上階, True for 自社 and ---
    // for オーナーNo. Zero is --- for 価格 and 徒歩, but 0円 for 修繕積立費 and 0 for オーナーNo. メモ and 特色コード give
    // no text at all.
    const struct
    {
        // Dates are normalised where they can be read: 2024/3/5 becomes 2024/03/05 and abc becomes
        // ---. A building date with month 00 stays as stored, while 2001/05 is written out with
        // year and month. For the handover date, day 15 gives the middle third of the month, 中旬.
        const char16_t *column;
        QVariant value;
        QString expected;
    } cases[] = {
        {u"物件分類", 3, S("売止め")},
        {u"物件分類", 7, S("---")},
        {u"公開オプション", 5, S("---")},
        {u"公開オプション", 2, S("会員公開")},
        {u"地上階", -1, S("-1階")},
        {u"地上階", 0, S("---")},
        {u"HP公開", 0, S("非公開")},
        {u"HP公開", -1, S("公開")},
        {u"地番", -1, S("有り")},
        {u"広告可", 0, S("広告不可")},
        {u"確認日", S("abc"), S("---")},
        {u"確認日", S("2024/3/5"), S("2024/03/05")},
        {u"西暦築年月", S("1990/00"), S("1990/00")},
        {u"西暦築年月", S("2001/05"), S("2001年05月")},
        {u"メモ", S("覚え書き"), QString()},
        {u"特色コード", S("A1"), QString()},
        {u"間取", S("LDK"), S("LDK")},
        {u"オーナーNo", -1, S("---")},
        {u"オーナーNo", 0, S("0")},
        {u"階建", 0, S("---")},
        {u"階建", 10, S("10")},
        {u"部屋数", 0, S("---")},
        {u"価格", 3980, S("3980万円")},
        {u"価格", 0, S("---")},
        {u"管理費", 0, S("---")},
        {u"修繕積立費", 0, S("0円")},
        {u"修繕積立費", -1, S("---")},
        {u"徒歩", 0, S("---")},
        {u"徒歩", 7, S("7分")},
        {u"引渡年月", S("2024/03/15"), S("2024年03月中旬")},
        {u"評価点", QVariant(), S("0")},
        {u"セットバック距離", 0.123, S("0.13m")},
        {u"郵便番号", S(""), S("---")},
        {u"自社", -1, S("True")},
        {u"自社", 0, S("---")},
    };
    for (const auto &c : cases) {
        const QString column = QString::fromUtf16(c.column);
        // All cases write to the same property and nothing is reset in between, so a case may rely
        // on its own column but not on the others being untouched.
        Set(3, column + S("=?"), {c.value});
        EXPECT_TEXT(Fill(S("[[ %") + column + S("% ]]"), S("3")), c.expected)
            << column.toStdString() << ' ' << c.value.toString().toStdString();
    }
    Set(3, S("小学校区=?, 小学校距離=?, 手数料=?, 手数料単位=?"), {S("第一小"), 800, S("3"), S("%")});
    // Two keys join a second column to their own: the distance behind the school district and the
    // unit behind the fee. 中学校区 was not set and gives ---.
    EXPECT_TEXT(Fill(S("[[ %小学校区% ]]|[[ %手数料% ]]|[[ %中学校区% ]]"), S("3")), S("第一小 800m|3%|---"));
    db.Execute(S("UPDATE B_種別マスタ SET 種別=? WHERE 種別番号=1"), {S("マンション")});
    Set(3, S("種別=?"), {1});
    EXPECT_TEXT(Fill(S("[[ %種別% ]]"), S("3")), S("マンション"));
    // A kind the master lacks: the key disappears.
    db.Execute(S("DELETE FROM B_種別マスタ WHERE 種別番号=1"));
    EXPECT_TEXT(Fill(S("[[ %種別% ]]"), S("3")), QString());
    Set(3, S("種別=?"), {9});
    // Kind 9 gives ---, unlike kind 1 above, whose missing master row leaves empty text.
    EXPECT_TEXT(Fill(S("[[ %種別% ]]"), S("3")), S("---"));
}

} // namespace
