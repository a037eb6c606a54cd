// The matching-mail engine: reading templates, finding keys, the frame keys and the property block.
#include "FixedKeyFixture.h"
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "mail/cMatchingTemplate.h"

#include <QDir>

using TestSupport::S;

namespace {

// Records every property the block asks for instead of filling its keys.
class RecordingTemplate : public cMatchingTemplate
{
public:
    QString FillPropertyKeys(const QString &parts, const QString &bukkenNo, int ordinal, bool detail) override
    {
        return S("%1:%2:%3:%4:").arg(bukkenNo).arg(ordinal).arg(int(detail)).arg(KeyList().join(u',')) + parts;
    }
};

class MatchingTemplate : public FixedKeyTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        QDir().mkpath(Folder());
    }
    static QString Folder() { return TestSupport::AppDir() + S("B_Temp/TempMail/"); }
    static void WriteTemplate(const QString &name, const QString &text)
    {
        TestSupport::WriteBytes(Folder() + name, Cp932::Encode(text));
    }
};

TEST_F(MatchingTemplate, LoadTextFileEndsLinesAtCrLfOrLoneCrAndKeepsLoneLf)
{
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

TEST_F(MatchingTemplate, KeysAreShortestMatchesOnOneLineWithBothBlanks)
{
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
}

TEST_F(MatchingTemplate, FrameKeysByStyleModeAndSettings)
{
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
    for (const char *base : {"agent_m", "agent_k", "agent_O"})
        for (const char *ext : {".txt", ".html"})
            WriteTemplate(S(base) + S(ext), frame);
    const QString detail = S("<TH align=\"middle\"><FONT color=\"445566\" size=\"2\">詳細</FONT></TH>");
    const QString smart = S("<TH align=\"middle\"><FONT color=\"445566\" size=\"2\">スマートフォン</FONT></TH>");
    const QString form = S("<FORM method=\"POST\" action=\"MAILTO:office@ex.jp\" enctype=\"text/plain\">|"
                           "<INPUT type=\"SUBMIT\" value=\"送信\"></FORM>");
    const QString common = S("office@ex.jp|路線|最寄駅|");
    const struct
    {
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
        gOutlookMode = c.outlook;
        gBCodeMode = c.bcode;
        cMatchingTemplate engine;
        engine.SetTempStyle(c.style);
        engine.Settextmode(c.text);
        engine.SetTitleContents(S("題名"));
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
    EXPECT_EQ(engine.ReadTemplate(), S("一行目\r\n二行目\r\n三行目\r\n"));
}

TEST_F(MatchingTemplate, PropertyBlockFillsThePartsOncePerPropertyInOrder)
{
    // The owner templates as the editor writes them; the engine asks for agent_o.
    WriteTemplate(S("agent_O.html"), S("<P>[[ %物件情報% ]]</P>\r\n--\r\n[[ %物件情報% ]]"));
    WriteTemplate(S("agent_parts_O.html"), S("<TR>[[ %Number% ]][[ %価格% ]]</TR>\r\n"));
    RecordingTemplate engine;
    engine.SetTempStyle(6);
    engine.SetDatailFlg(true);
    engine.SetSelectBukkenNo({S("5"), S("9"), S("2")});
    const QString block = S("5:1:1:[[ %Number% ]],[[ %価格% ]]:<TR>[[ %Number% ]][[ %価格% ]]</TR>\r\n"
                            "9:2:1:[[ %Number% ]],[[ %価格% ]]:<TR>[[ %Number% ]][[ %価格% ]]</TR>\r\n"
                            "2:3:1:[[ %Number% ]],[[ %価格% ]]:<TR>[[ %Number% ]][[ %価格% ]]</TR>\r\n");
    // Keys the filler leaves are removed at the end, in the block as in the frame.
    QString filled = block;
    filled.remove(S("[[ %Number% ]]")).remove(S("[[ %価格% ]]"));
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
    engine.SetSelectBukkenNo({S("5"), S("99"), S("2"), S("2.0"), S("5; DELETE FROM B_物件")});
    EXPECT_EQ(engine.ReadTemplate(), S("row\r\nrow\r\nend\r\n"));
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM B_物件")), 2);
}

TEST_F(MatchingTemplate, MissingTemplateRaisesFileNotFound)
{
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
