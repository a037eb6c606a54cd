// The matching-mail engine: reading templates, finding keys, the frame keys and the property block.
#include "FixedKeyFixture.h"
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/MasterTables.h"
#include "mail/cMatchingTemplate.h"

#include <QDir>
#include <QFile>

using TestSupport::S;

namespace {

// Records every property the block asks for instead of filling its keys.
class RecordingTemplate : public cMatchingTemplate
{
public:
    // The prefix makes each call visible in the mail text: number, ordinal, detail flag and the
    // keys collected at that moment. Because KeyList() is read here, the result also shows that
    // the keys of the parts text were collected before the call.
    QString FillPropertyKeys(const QString &parts, const QString &bukkenNo, int ordinal, bool detail) override
    {
        return S("%1:%2:%3:%4:").arg(bukkenNo).arg(ordinal).arg(int(detail)).arg(KeyList().join(u',')) + parts;
    }
};

// Gives the engine an empty template folder below AppDir(). The tests write the templates they
// need, so a file that a test leaves out is really missing.
class MatchingTemplate : public FixedKeyTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        QDir().mkpath(Folder());
    }
    static QString Folder() { return TestSupport::AppDir() + S("B_Temp/TempMail/"); }
    // Encodes to code page 932 because the engine decodes its templates from it. Line ends in the
    // text are written as given, which lets a test choose CR LF, a lone CR or no end at all.
    static void WriteTemplate(const QString &name, const QString &text)
    {
        TestSupport::WriteBytes(Folder() + name, Cp932::Encode(text));
    }
};

TEST_F(MatchingTemplate, LoadTextFileEndsLinesAtCrLfOrLoneCrAndKeepsLoneLf)
{
    // In the first case the bytes A, CR, B, LF, C, CR LF make two lines: the lone CR ends the
    // first and comes back as CR LF, while the lone LF stays inside the second. A last line
    // without an end gets one, so a single A becomes A and CR LF. An empty file has no line and
    // gives empty text, not a line break. CR CR LF is two empty lines, since the first CR stands
    // alone.
    const struct
    {
        const char *bytes;
        QString expected;
    } cases[] = {
        {"41 0D 42 0A 43 0D 0A", S("A\r\nB\nC\r\n")},
        {"", QString()},
        {"41", S("A\r\n")},
        {"0D 0D 0A", S("\r\n\r\n")},
        {"41 0A", S("A\n\r\n")},
        // A double-byte character whose trail byte looks like no line end: あ and ソ (83 5C).
        {"82 A0 83 5C 0D 0A 41", S("あソ\r\nA\r\n")},
    };
    for (const auto &c : cases) {
        const QString path = Folder() + S("t.txt");
        TestSupport::WriteBytes(path, TestSupport::Hex(c.bytes));
        EXPECT_EQ(cMatchingTemplate::LoadTextFile(path), c.expected) << c.bytes;
    }
}

TEST_F(MatchingTemplate, MissingFileRaisesFileNotFoundNamingItsPath)
{
    const QString path = Folder() + S("none.txt");
    try {
        cMatchingTemplate::LoadTextFile(path);
        FAIL() << "no error";
    } catch (const TvError &e) {
        EXPECT_EQ(e.Number(), 53);
        EXPECT_TRUE(e.Description().contains(path)) << e.Description().toStdString();
    }
}

// A template past the readers' bound is refused by its size, naming it, and a device is no template.
TEST_F(MatchingTemplate, AnOversizedTemplateOrADeviceIsNotReadWhole)
{
    const QString big = Folder() + S("big.txt");
    TestSupport::WriteBytes(big, QByteArray(Cp932::LineReader::kMaxLineBytes + 1, 'a'));
    try {
        cMatchingTemplate::LoadTextFile(big);
        FAIL() << "no error";
    } catch (const TvError &e) {
        EXPECT_EQ(e.Number(), 57);
        EXPECT_EQ(e.Description(), S("ファイルが 8 MB を超えているため読み込めません。\n") + big);
    }
    TestSupport::WriteBytes(big, QByteArray(Cp932::LineReader::kMaxLineBytes, 'a'));
    // A file of exactly the limit is still read. It has no line end, so the result is two
    // characters longer than the file: the CR LF added to the last line.
    EXPECT_EQ(cMatchingTemplate::LoadTextFile(big).size(), Cp932::LineReader::kMaxLineBytes + 2);
    // This device never reaches an end, so reading it until the end would not return. It is
    // answered like a file that does not exist.
    EXPECT_EQ(TestSupport::ErrorOf([] { cMatchingTemplate::LoadTextFile(S("/dev/zero")); }), 53);
}

TEST_F(MatchingTemplate, KeysAreShortestMatchesOnOneLineWithBothBlanks)
{
    // A key needs a blank on the inner side of both bracket pairs, and no CR or LF within it. The
    // shortest match wins: in the case with a second closing mark the key ends at the first one,
    // and the rest stays plain text. An empty name still counts as a key.
    const struct
    {
        QString text;
        QStringList keys;
    } cases[] = {
        {S("a[[ %価格% ]]b[[ %Number% ]]c[[ %価格% ]]"), {S("[[ %価格% ]]"), S("[[ %Number% ]]"), S("[[ %価格% ]]")}},
        {S("[[ %価\r\n格% ]]"), {}},
        {S("[[ %価\r格% ]]"), {}},
        {S("[[ %価\n格% ]]"), {}},
        {S("[[%価格%]]"), {}},
        {S("[[ %価格%]]"), {}},
        {S("[[%価格% ]]"), {}},
        {S("[[ %a% ]] b % ]]"), {S("[[ %a% ]]")}},
        {S("[[ %% ]]"), {S("[[ %% ]]")}},
    };
    cMatchingTemplate engine;
    for (const auto &c : cases) {
        // CollectKeys reports whether it found a key, and KeyList() then holds them in text order
        // with repeats kept: the first case lists 価格 twice. The one engine serves the whole loop,
        // so a collection must also replace the list of the one before.
        EXPECT_EQ(engine.CollectKeys(c.text), !c.keys.isEmpty()) << c.text.toStdString();
        EXPECT_TRUE(TestSupport::SameList(engine.KeyList(), c.keys)) << c.text.toStdString();
        EXPECT_EQ(cMatchingTemplate::HasKeys(c.text), !c.keys.isEmpty());
    }
    // HasKeys leaves the list of the last collection.
    engine.CollectKeys(S("[[ %x% ]]"));
    EXPECT_TRUE(cMatchingTemplate::HasKeys(S("[[ %y% ]]")));
    EXPECT_TRUE(TestSupport::SameList(engine.KeyList(), {S("[[ %x% ]]")}));
    // Removal compares exact text, letter case included: every occurrence goes, nothing else.
    EXPECT_EQ(engine.RemoveLeftoverKeys(S("a[[ %k% ]]b[[ %K% ]]c[[ %k% ]]d[[%k%]]")), S("abcd[[%k%]]"));
    // A removed key joins the text on its two sides into a new key: no key is left all the same.
    for (const char *nested : {"[[ [[ %% ]]%% ]]", "a[[ [[ [[ %x% ]]%y% ]]%z% ]]b"}) {
        // For the first text, taking out the inner key joins the outer opening mark with the
        // remaining percent signs and closing mark, which is a new empty-named key. One pass would
        // leave it standing, so removal has to repeat until none is found.
        const QString left = engine.RemoveLeftoverKeys(S(nested));
        EXPECT_FALSE(cMatchingTemplate::HasKeys(left)) << nested << " -> " << left.toStdString();
    }
    // Three rounds are needed here: the key x goes first, which forms the key y, whose removal
    // forms the key z. After that, a and b are left side by side.
    EXPECT_EQ(engine.RemoveLeftoverKeys(S("a[[ [[ [[ %x% ]]%y% ]]%z% ]]b")), S("ab"));
}

TEST_F(MatchingTemplate, FrameKeysByStyleModeAndSettings)
{
    // The settings the frame keys read are globals. Values that are easy to tell apart show in the
    // result which setting filled which key.
    gCompanyEmail = S("office@ex.jp");
    gTrainName = S("路線");
    gStationName = S("最寄駅");
    gHomepageColors.EkiTitle = S("112233");
    gHomepageColors.EkiTitleFont = S("445566");
    const QString frame =
        S("T[[ %物件情報タイトル% ]]|[[ %物件情報ヘッダ背景色% ]]|[[ %物件情報ヘッダ文字色% ]]\r\n"
          "[[ %自メールアドレス% ]]|[[ %沿線名ヘッダ% ]]|[[ %駅名ヘッダ% ]]|[[ %物件番号ヘッダ% ]]\r\n"
          "[[ %送信フォーム% ]]|[[ %送信ボタン% ]]\r\n"
          "[[ %詳細リンクヘッダ% ]]|[[ %動的リンクヘッダ% ]]|[[ %スマートフォンリンクヘッダ% ]]\r\n"
          "[[ %未知のキー% ]]|[[ %価\r\n格% ]]\r\n");
    // Styles 4, 5 and 6 read agent_m, agent_k and agent_O. All of them get the same frame, so the
    // differences between the cases below come from style, mode and settings alone.
    for (const char *base : {"agent_m", "agent_k", "agent_O"})
        for (const char *ext : {".txt", ".html"})
            WriteTemplate(S(base) + S(ext), frame);
    const QString detail = S("<TH align=\"middle\"><FONT color=\"445566\" size=\"2\">詳細</FONT></TH>");
    const QString smart = S("<TH align=\"middle\"><FONT color=\"445566\" size=\"2\">スマートフォン</FONT></TH>");
    // The bar inside this text is the frame's own separator. The first key gives the opening FORM
    // tag, the second the button together with the closing tag, so a template must use both keys
    // in this order.
    const QString form = S("<FORM method=\"POST\" action=\"MAILTO:office@ex.jp\" enctype=\"text/plain\">|"
                           "<INPUT type=\"SUBMIT\" value=\"送信\"></FORM>");
    const QString common = S("office@ex.jp|路線|最寄駅|");
    const struct
    {
        // The table pins these conditions. Colours are filled in HTML and empty in text mode. The
        // form appears for style 4 in HTML with gOutlookMode 0 and is gone with 1. The number
        // header reads 物件番号 for gBCodeMode 0 and 物件コード for 1 or 2. The link headers appear in the
        // HTML of styles 5 and 6, not in that of style 4 or in text mode.
        int style;
        bool text;
        short outlook, bcode;
        QString colours, numberHeader, formLine, linkLine;
    } cases[] = {
        {4, false, 0, 0, S("112233|445566"), S("物件番号"), form, S("||")},
        {4, false, 1, 0, S("112233|445566"), S("物件番号"), S("|"), S("||")},
        {4, true, 0, 0, S("|"), S("物件番号"), S("|"), S("||")},
        {5, false, 0, 1, S("112233|445566"), S("物件コード"), S("|"), detail + u'|' + detail + u'|' + smart},
        {5, true, 0, 0, S("|"), S("物件番号"), S("|"), S("||")},
        {6, false, 0, 2, S("112233|445566"), S("物件コード"), S("|"), detail + u'|' + detail + u'|' + smart},
    };
    for (const auto &c : cases) {
        // Both modes are globals, so every case sets them anew; otherwise a value from the case
        // before would leak into this one.
        gOutlookMode = c.outlook;
        gBCodeMode = c.bcode;
        cMatchingTemplate engine;
        engine.SetTempStyle(c.style);
        engine.Settextmode(c.text);
        engine.SetTitleContents(S("題名"));
        // The expected text starts with T and a bar: the title key leaves nothing, although a
        // title has been set. The unknown key is removed as well, while the one broken by a line
        // end is no key and survives unchanged.
        const QString expected = S("T|") + c.colours + S("\r\n") + common + c.numberHeader + S("\r\n") + c.formLine +
                                 S("\r\n") + c.linkLine + S("\r\n|[[ %価\r\n格% ]]\r\n");
        EXPECT_EQ(engine.ReadTemplate(), expected) << c.style << c.text << c.outlook;
    }
}

TEST_F(MatchingTemplate, FrameWithoutKeysComesBackLineByLine)
{
    WriteTemplate(S("agent_m.txt"), S("一行目\r\n二行目\r三行目"));
    cMatchingTemplate engine;
    engine.SetTempStyle(4);
    engine.Settextmode(true);
    // Even without a key to fill, the frame passes through the line reader: the lone CR after the
    // second line becomes CR LF, and the third line gains an end.
    EXPECT_EQ(engine.ReadTemplate(), S("一行目\r\n二行目\r\n三行目\r\n"));
}

TEST_F(MatchingTemplate, PropertyBlockFillsThePartsOncePerPropertyInOrder)
{
    // The owner templates as the editor writes them; the engine asks for agent_o.
    WriteTemplate(S("agent_O.html"), S("<P>[[ %物件情報% ]]</P>\r\n--\r\n[[ %物件情報% ]]"));
    WriteTemplate(S("agent_parts_O.html"), S("<TR>[[ %Number% ]][[ %価格% ]]</TR>\r\n"));
    // No property is added to the database in this test. The override stands in for the record
    // lookup, so what is checked is purely which calls the engine makes and in what order.
    RecordingTemplate engine;
    engine.SetTempStyle(6);
    engine.SetDatailFlg(true);
    // The numbers are deliberately unsorted: the block must follow the order of the selection, and
    // the ordinal counts 1, 2, 3 along it whatever the numbers are.
    engine.SetSelectBukkenNo({S("5"), S("9"), S("2")});
    const QString block = S("5:1:1:[[ %Number% ]],[[ %価格% ]]:<TR>[[ %Number% ]][[ %価格% ]]</TR>\r\n"
                            "9:2:1:[[ %Number% ]],[[ %価格% ]]:<TR>[[ %Number% ]][[ %価格% ]]</TR>\r\n"
                            "2:3:1:[[ %Number% ]],[[ %価格% ]]:<TR>[[ %Number% ]][[ %価格% ]]</TR>\r\n");
    // Keys the filler leaves are removed at the end, in the block as in the frame.
    QString filled = block;
    // The keys stand twice in each recorded line, once in the key list and once in the row, and
    // both places are emptied. The first line thus becomes 5:1:1:,: followed by an empty TR row.
    filled.remove(S("[[ %Number% ]]")).remove(S("[[ %価格% ]]"));
    // The frame holds the block key twice and each place receives the whole block. The second one
    // is the last line of the file without an end, hence the additional CR LF after it.
    EXPECT_EQ(engine.ReadTemplate(), S("<P>") + filled + S("</P>\r\n--\r\n") + filled + S("\r\n"));
}

TEST_F(MatchingTemplate, PropertyWhoseRecordCannotBeReadAddsNothing)
{
    AddProperty(5, 0, 0);
    AddProperty(2, 1, 0);
    WriteTemplate(S("agent_k.txt"), S("[[ %物件情報% ]]end"));
    WriteTemplate(S("agent_parts_k.txt"), S("row[[ %Number% ]]"));
    cMatchingTemplate engine;
    engine.SetTempStyle(5);
    engine.Settextmode(true);
    // The number must be a plain whole number: 2.0 is not read as 2, and the entry with SQL behind
    // the 5 is not cut down to 5. Both are skipped like the unknown 99, and the remaining
    // properties are still written.
    engine.SetSelectBukkenNo({S("5"), S("99"), S("2"), S("2.0"), S("5; DELETE FROM B_物件")});
    EXPECT_EQ(engine.ReadTemplate(), S("row5\r\nrow2\r\nend\r\n"));
    // Both records must still be there, which shows that the last entry never ran as a statement.
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM B_物件")), 2);
}

TEST_F(MatchingTemplate, MissingTemplateRaisesFileNotFound)
{
    // The frame exists here but agent_parts_m.html does not, so the first error below comes from
    // the parts file.
    WriteTemplate(S("agent_m.html"), S("[[ %物件情報% ]]"));
    cMatchingTemplate engine;
    engine.SetTempStyle(4);
    engine.SetSelectBukkenNo({S("1")});
    EXPECT_EQ(TestSupport::ErrorOf([&] { engine.ReadTemplate(); }), 53);
    // The frame is looked up with the extension of the mode.
    engine.Settextmode(true);
    EXPECT_EQ(TestSupport::ErrorOf([&] { engine.ReadTemplate(); }), 53);
}

} // namespace

namespace {

// Adds known kind and railway tables to the template fixture. Wish columns hold positions in these
// tables, counted from 0, so the expected names depend on the order in which SetUp fills them.
class CustomerWish : public MatchingTemplate
{
protected:
    QList<KindEntry> savedKinds;
    QList<RailLine> savedLines;
    void SetUp() override
    {
        MatchingTemplate::SetUp();
        // The two tables are globals shared with other tests. They are saved before being
        // replaced, and TearDown puts them back.
        savedKinds = gKindTable;
        savedLines = gRailLines;
        gKindTable = QList<KindEntry>(6);
        const char *kinds[] = {"売一戸建", "売マンション", "売土地", "売事業用", "売投資用", "全て"};
        for (int i = 0; i < 6; ++i)
            gKindTable[i].種別 = S(kinds[i]);
        RailLine line;
        line.沿線名 = S("中央線");
        // The third station has no name, and the second line below has neither a name nor
        // stations. They are valid positions without a text, as opposed to positions beyond the
        // end of the list.
        for (const char *name : {"東京", "神田", ""}) {
            RailStation st;
            st.駅名 = S(name);
            line.Stations << st;
        }
        RailLine unnamed;
        gRailLines = {line, unnamed};
    }
    void TearDown() override
    {
        gKindTable = savedKinds;
        gRailLines = savedLines;
    }
    // A wish set of customer 1 with the given columns; returns its wish number.
    int AddWish(const QString &columns, const QString &values)
    {
        // The number grows within a test so that several wish sets of customer 1 can exist side by
        // side. The fixture object is new for each test, so counting restarts at 1.
        const int no = ++lastWish;
        // Column names and values go into the statement as written, so the values must be SQL
        // literals with their own quotes. With both arguments empty the commas vanish too, and the
        // row keeps the defaults of its other columns.
        db.Execute(S("INSERT INTO B_顧客希望管理 (顧客番号, 希望番号%1) VALUES (1, %2%3)")
                       .arg(columns.isEmpty() ? QString() : S(", ") + columns)
                       .arg(no)
                       .arg(values.isEmpty() ? QString() : S(", ") + values));
        return no;
    }
    int lastWish = 0;
};

// Ranges are written as minimum, ～, maximum. A side of 0 or below is open and becomes a single
// blank: 0 and 5000 give a blank, ～ and 5000万円. With both sides open the price gives --- but the
// yield gives empty text. The area keys depend on the kind: kind 1 has no land area and kind 2 no
// building area, whatever limits are stored.
TEST_F(CustomerWish, WishTextsByTheirRules)
{
    // A layout side needs both a room count and a layout name, so 2 rooms with an empty name count
    // as open. Building dates turn into Japanese years: 2020/06 is 令和02年06月, since 2020 less 2018
    // is 2, and 1985/00 is 昭和60年, since month 00 is left out. For the walking time 0 is a real
    // limit, and -1 means no wish.
    const struct
    {
        const char *columns, *values, *key, *expected;
    } cases[] = {
        {"価格min, 価格max", "0, 5000", "希望価格", " ～5000万円"},
        {"価格min, 価格max", "3000, 0", "希望価格", "3000万円～ "},
        {"価格min, 価格max", "2980.5, -1", "希望価格", "2980.5万円～ "},
        {"価格min, 価格max", "0, 0", "希望価格", "---"},
        {"利回りmin, 利回りmax", "0, 0", "希望利回り", ""},
        {"利回りmin, 利回りmax", "4.5, 8", "希望利回り", "4.5%～8%"},
        {"物件種別, 面積min, 面積max", "1, 100, 200", "希望土地面積", "---"},
        {"物件種別, 面積min, 面積max", "2, 100, 200", "希望土地面積", "100平米～200平米"},
        {"物件種別, 建物面積min, 建物面積max", "2, 80, 120", "希望建物面積", "---"},
        {"物件種別, 建物面積min", "0, 80", "希望建物面積", "80平米～ "},
        {"物件種別", "-1", "希望種別", "---"},
        {"物件種別", "2", "希望種別", "売土地"},
        {"物件種別", "7", "希望種別", "---"},
        {"徒歩max", "-1", "希望徒歩", "---"},
        {"徒歩max", "0", "希望徒歩", "0分以下"},
        {"", "", "希望徒歩", "0分以下"},
        {"沿線番号, 駅番号min, 駅番号max", "-1, 0, 1", "希望沿線名", "---"},
        {"沿線番号, 駅番号min, 駅番号max", "-1, 0, 1", "希望駅名", ""},
        {"沿線番号, 駅番号min, 駅番号max", "0, 0, 1", "希望沿線名", "中央線"},
        {"沿線番号, 駅番号min, 駅番号max", "0, 0, 1", "希望駅名", "東京～神田"},
        {"沿線番号, 駅番号min, 駅番号max", "0, -1, -1", "希望駅名", "～"},
        {"沿線番号, 駅番号min, 駅番号max", "0, 2, 1", "希望駅名", " ～神田"},
        {"沿線番号, 駅番号min, 駅番号max", "0, 2, 2", "希望駅名", "---"},
        {"沿線番号, 駅番号min, 駅番号max", "0, 0, 9", "希望駅名", "---"},
        {"沿線番号, 駅番号min, 駅番号max", "1, -1, -1", "希望沿線名", "---"},
        {"沿線番号, 駅番号min, 駅番号max", "5, 0, 1", "希望沿線名", "---"},
        {"沿線番号, 駅番号min, 駅番号max", "5, 0, 1", "希望駅名", "---"},
        {"部屋数min, 間取min, 部屋数max, 間取max", "0, 'LDK', 3, 'LDK'", "希望間取", " ～3LDK"},
        {"部屋数min, 間取min, 部屋数max, 間取max", "2, '', 4, 'SLDK'", "希望間取", " ～4SLDK"},
        {"部屋数min, 間取min, 部屋数max, 間取max", "2, 'DK', 0, 'LDK'", "希望間取", "2DK～ "},
        {"部屋数min, 間取min", "0, ''", "希望間取", "---"},
        {"築年月min, 築年月max", "'2020/06', ''", "希望築年月", "令和02年06月～ "},
        {"築年月min, 築年月max", "'1985/00', '2001/04'", "希望築年月", "昭和60年～平成13年04月"},
        {"", "", "希望築年月", "---"},
        {"物件種目, バス, 住所", "'', 'バス可', ''", "希望種目", "---"},
        {"物件種目, バス, 住所", "'', 'バス可', ''", "希望バス", "バス可"},
        {"物件種目, バス, 住所", "'', 'バス可', ''", "希望住所", "---"},
        {"小学校区, 中学校区, 現状・予想", "'第一小', NULL, '空室'", "希望小学校区", "第一小"},
        {"小学校区, 中学校区, 現状・予想", "'第一小', NULL, '空室'", "希望中学校区", "---"},
        {"小学校区, 中学校区, 現状・予想", "'第一小', NULL, '空室'", "希望現状・予想", "空室"},
    };
    for (const auto &c : cases) {
        const int no = AddWish(S(c.columns), S(c.values));
        // A new engine for each case, because a loaded wish set stays in the engine until another
        // one replaces it.
        cMatchingTemplate engine;
        engine.SetCustNo(S("1"));
        engine.SetKibouNo(QString::number(no));
        engine.LoadCustomerWish();
        // The angle brackets make leading and trailing blanks of the wish text visible in the
        // comparison.
        EXPECT_EQ(engine.FillWishKeys(S("<[[ %") + S(c.key) + S("% ]]>")), S("<") + S(c.expected) + S(">"))
            << c.columns << " " << c.values << " " << c.key;
    }
}

TEST_F(CustomerWish, ColoursOnlyForHtmlOfStyleTwoAndTheSharedHeaderKeys)
{
    gCompanyEmail = S("office@ex.jp");
    gTrainName = S("路線");
    gStationName = S("最寄駅");
    gBCodeMode = 1;
    gHomepageColors.EkiOddLine = S("ABCDEF");
    gHomepageColors.EkiOddLineFont = S("010203");
    // The last two keys have nothing to show here: the property block is not filled by
    // FillWishKeys, and no wish set was loaded. Both must vanish instead of staying in the mail as
    // keys.
    const QString text = S("[[ %希望条件ヘッダ背景色% ]]|[[ %希望条件背景色% ]]|[[ %希望条件ヘッダ文字色% ]]|"
                           "[[ %希望条件文字色% ]]|[[ %自メールアドレス% ]]|[[ %沿線名ヘッダ% ]]|[[ %駅名ヘッダ% ]]|"
                           "[[ %物件番号ヘッダ% ]]|[[ %物件情報% ]]|[[ %希望種別% ]]");
    const QString headers = S("|office@ex.jp|路線|最寄駅|物件コード||");
    const struct
    {
        int style;
        bool text;
        QString colours;
    } cases[] = {
        {2, false, S("FF962D|ABCDEF|FFFFFF|010203")},
        {2, true, S("|||")},
        {1, false, S("|||")},
    };
    for (const auto &c : cases) {
        cMatchingTemplate engine;
        engine.SetTempStyle(c.style);
        engine.Settextmode(c.text);
        // No wish set read: the wish texts are empty.
        EXPECT_EQ(engine.FillWishKeys(text), c.colours + headers) << c.style << c.text;
    }
}

TEST_F(CustomerWish, MissingOrMalformedWishSetChangesNothing)
{
    const int no = AddWish(S("物件種別, 価格max"), S("2, 5000"));
    cMatchingTemplate engine;
    engine.SetCustNo(S("1"));
    engine.SetKibouNo(QString::number(no));
    engine.LoadCustomerWish();
    const QString key = S("[[ %希望種別% ]][[ %希望価格% ]]");
    ASSERT_EQ(engine.FillWishKeys(key), S("売土地 ～5000万円"));
    // Customer 2 has no wish set, and the other two are not plain numbers. Loading then leaves the
    // engine as it was, so one that is reused for another customer still shows the earlier wishes.
    for (const char *cust : {"2", "1 OR 1=1", "1.0"}) {
        engine.SetCustNo(S(cust));
        engine.LoadCustomerWish();
        EXPECT_EQ(engine.FillWishKeys(key), S("売土地 ～5000万円")) << cust;
    }
}

TEST_F(CustomerWish, ExplanationAndTitleLine)
{
    db.Execute(
        S("INSERT INTO 帯送信用雛型説明マスタ (説明, 携帯フラグ, 情報) VALUES ('PC向け', 0, 3), ('携帯向け', 1, 3)"));
    cMatchingTemplate engine;
    // The text is chosen by 情報 and the mobile flag together: both rows share 情報 3 and differ in
    // the flag alone. A pair without a row gives empty text.
    EXPECT_EQ(engine.GetTemplateExplanation(3, 1), S("携帯向け"));
    EXPECT_EQ(engine.GetTemplateExplanation(3, 0), S("PC向け"));
    EXPECT_EQ(engine.GetTemplateExplanation(4, 0), QString());

    // Removal and insertion find the title by this exact HTML, including the full-width blank.
    // Removal takes out both occurrences, and a note is placed directly behind the title line,
    // which itself stays.
    const QString title = S("<P ALIGN=center><FONT size=5><B>様向け　物件情報</B></FONT></P>");
    EXPECT_EQ(cMatchingTemplate::RemoveTitleLine(S("a") + title + S("b") + title), S("ab"));
    EXPECT_EQ(cMatchingTemplate::InsertTitleNote(S("x") + title + S("y"), S("ご案内")),
              S("x") + title + S("<p>ご案内<br>y"));
}

} // namespace

namespace {

// The twelve templates a new program folder starts with.
TEST_F(MatchingTemplate, ShippedTemplatesAreCrLfCodePage932AndLeaveNoKey)
{
    const QString shipped = TestSupport::SourcePath(QStringLiteral("resources/B_Temp/TempMail/"));
    const QStringList names = QDir(shipped).entryList(QDir::Files);
    // Three styles in two modes each read a frame and a parts file, which makes 12. The count is
    // asserted first, so an empty or wrong folder cannot pass the loop below unnoticed.
    ASSERT_EQ(names.size(), 12) << names.join(u' ').toStdString();
    for (const QString &name : names) {
        const QByteArray bytes = TestSupport::ReadBytes(shipped + name);
        QByteArray plain = bytes;
        // Once the CR LF pairs are gone, a CR or LF that is left must have stood alone. The reader
        // would take a lone CR as a line end but keep a lone LF as text.
        plain.replace("\r\n", "");
        EXPECT_FALSE(plain.contains('\r') || plain.contains('\n')) << name.toStdString();
        EXPECT_TRUE(bytes.endsWith("\r\n")) << name.toStdString();
        // U+FFFD is the replacement character that a decoder puts in place of bytes it cannot
        // read.
        EXPECT_FALSE(Cp932::Decode(bytes).contains(QChar(0xFFFD))) << name.toStdString();
        // QFile::copy does not overwrite, so this also fails if the folder already holds a
        // template of that name.
        ASSERT_TRUE(QFile::copy(shipped + name, Folder() + name));
    }
    AddProperty(5, 0, 0);
    AddProperty(2, 1, 0);
    for (int style : {4, 5, 6})
        for (bool text : {true, false}) {
            cMatchingTemplate engine;
            engine.SetTempStyle(style);
            engine.Settextmode(text);
            engine.SetSelectBukkenNo({S("5"), S("2")});
            const QString mail = engine.ReadTemplate();
            EXPECT_FALSE(cMatchingTemplate::HasKeys(mail)) << style << text;
            // One block per property (and the header row of an HTML list).
            EXPECT_EQ(mail.count(text ? S("物件名：") : S("<TR bgcolor=")), text ? 2 : 3) << style << text;
        }
}

} // namespace
