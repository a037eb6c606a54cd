// The panel rules of the search window: frames by kind, the floating editor's boxes and choices, the 築年数 label,
// the postal code's clean-up and the suggestion lists.
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "search/mSrchPanels.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;
using namespace mSrchPanels;

namespace {

// Pins which frames belong to a kind. Kinds 1 and 5 differ in frSenyuuMen, so they cannot share
// one list, and a kind outside the known range (9) gives an empty list instead of an error.
TEST(SrchPanelRules, FramesByKind)
{
    EXPECT_EQ(FramesForKind(2), (QStringList{S("frMenseki"), S("frTubo")}));
    EXPECT_FALSE(FramesForKind(5).contains(S("frSenyuuMen")));
    EXPECT_EQ(FramesForKind(5).size(), 8);
    EXPECT_TRUE(FramesForKind(1).contains(S("frSenyuuMen")));
    EXPECT_TRUE(FramesForKind(9).isEmpty());
    // KindFrames has to contain whatever FramesForKind returns for kinds 0 to 5; a frame added for
    // one kind must be added there as well.
    for (int k = 0; k <= 5; ++k)
        for (const QString &f : FramesForKind(k))
            EXPECT_TRUE(KindFrames().contains(f)) << f.toStdString();
}

TEST(SrchPanelRules, EditorAndPartOfEachBox)
{
    // Editor and part are looked up separately by box name, including names with an index in
    // brackets. txtSyougaku shows why both are needed: it has a DropDown editor like the date
    // boxes, but its part is Other, so date rules must not be chosen by the editor.
    const struct
    {
        const char *box;
        Editor editor;
        BoxPart part;
    } cases[] = {
        {"txtTikuY1", Editor::DropDown, BoxPart::BuiltYear},   {"txtTikuM2", Editor::DropDown, BoxPart::Month},
        {"txtKakuYY(1)", Editor::DropDown, BoxPart::DateYear}, {"txtHenDD(0)", Editor::DropDown, BoxPart::Day},
        {"txtMoneyMM(1)", Editor::DropDown, BoxPart::Month},   {"txtMadori1", Editor::DropList, BoxPart::Other},
        {"txtBus", Editor::DropList, BoxPart::Other},          {"txtSyougaku", Editor::DropDown, BoxPart::Other},
        {"txtAddress", Editor::None, BoxPart::Other},          {"txtMemo", Editor::None, BoxPart::Other},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EditorFor(S(c.box)), c.editor) << c.box;
        EXPECT_EQ(PartOf(S(c.box)), c.part) << c.box;
    }
    EXPECT_EQ(RankListFor(S("txtSyougaku"), 0), 13);
    EXPECT_EQ(RankListFor(S("txtChuugaku"), 0), 14);
    // For txtGenkyo the list depends on the kind: 1 gives 23, 2 gives 24 and 5 gives 25.
    EXPECT_EQ(RankListFor(S("txtGenkyo"), 1), 23);
    EXPECT_EQ(RankListFor(S("txtGenkyo"), 2), 24);
    EXPECT_EQ(RankListFor(S("txtGenkyo"), 5), 25);
}

TEST(SrchPanelRules, YearLinesCarryTheTwoEraYearsOf2019)
{
    // The year is an argument, so the result does not depend on the day of the run. From 2036 down
    // to 1987 are 50 years, and 2019 has two lines, which makes 51.
    const QStringList built = FixedChoices(S("txtTikuY1"), 2026);
    ASSERT_EQ(built.size(), 51);
    EXPECT_EQ(built.first(), S("R18  | 2036"));
    EXPECT_EQ(built.last(), S("S62  | 1987"));
    // Lines run from new to old, so R01 stands directly before H31 for the same western year.
    EXPECT_EQ(built.indexOf(S("R01  | 2019")) + 1, built.indexOf(S("H31  | 2019")));
    // 2026 down to 2000 are 27 years, plus the second line of 2019: 28. Here the western year
    // leads, the reverse of the built-year boxes.
    const QStringList dates = FixedChoices(S("txtTouYY(0)"), 2026);
    ASSERT_EQ(dates.size(), 28);
    EXPECT_EQ(dates.first(), S("2026  | R08"));
    EXPECT_EQ(dates.last(), S("2000  | H12"));
    EXPECT_EQ(dates.indexOf(S("2019  | R01")) + 1, dates.indexOf(S("2019  | H31")));
    // What is kept is the part before the bar without its trailing blanks, so the result depends
    // on which form leads the line.
    EXPECT_EQ(CutPickedLine(S("R01  | 2019")), S("R01"));
    EXPECT_EQ(CutPickedLine(S("2019  | H31")), S("2019"));
    EXPECT_EQ(FixedChoices(S("txtWalk"), 2026).size(), 61);
    EXPECT_EQ(FixedChoices(S("txtKakuDD(1)"), 2026).last(), S("31"));
}

TEST(SrchPanelRules, ChikunenLabelAndPostalCode)
{
    const QDate today(2024, 5, 20);
    // With the first argument true the typed 10 is ignored: the twelve months ending with May 2024
    // begin in June 2023. With false the years are subtracted and the month stays, so 10 gives May
    // 2014.
    EXPECT_EQ(ChikunenLabel(true, S("10"), today), S("2023年06月 ～"));
    EXPECT_EQ(ChikunenLabel(false, S("10"), today), S("2014年05月 ～"));
    EXPECT_EQ(ChikunenLabel(false, S("5"), today), S("2019年05月 ～"));
    EXPECT_EQ(ChikunenLabel(false, QString(), today), QString());
    EXPECT_EQ(NormalizePostal(S("150-0041")), S("1500041"));
    EXPECT_EQ(NormalizePostal(S("1500041-")), S("1500041"));
    EXPECT_EQ(NormalizePostal(S("150-")), S("150"));
}

TEST(SrchPanelRules, SuggestionsMatchTheTypedTextLiterally)
{
    cDatabase db(MainDb::Acquire());
    int no = 0;
    // A wildcard character, a quote, an empty address and a repeated one are all in the data, so
    // the later counts also test distinctness and the dropping of empty values.
    for (const char *a : {"渋谷区神南", "渋谷区50%引", "渋谷区5_0", "O'Hara町", "", "渋谷区神南"})
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 住所1) VALUES (?, 0, ?)"), {++no, S(a)});
    // This row leaves 住所1 null, which must not turn up as a suggestion either.
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別) VALUES (99, 0)"));

    bool noRows = true;
    // As a LIKE wildcard, % would match every address; taken literally it finds one. The list
    // begins with a blank entry.
    EXPECT_EQ(Suggestions(Family::Address, S("%"), &noRows), (QStringList{QString(), S("渋谷区50%引")}));
    EXPECT_FALSE(noRows);
    EXPECT_EQ(Suggestions(Family::Address, S("_")), (QStringList{QString(), S("渋谷区5_0")}));
    EXPECT_EQ(Suggestions(Family::Address, S("'H")), (QStringList{QString(), S("O'Hara町")}));
    EXPECT_EQ(Suggestions(Family::Address, QString()).size(), 5); // blank + 4 distinct non-empty values
    // The blank entry is returned even without a match, so the list is not empty and noRows is
    // what tells the caller that nothing was found.
    EXPECT_EQ(Suggestions(Family::Address, S("該当なし"), &noRows), QStringList{QString()});
    EXPECT_TRUE(noRows);

    int b = 0;
    for (auto [name, kind] :
         {std::pair{"甲不動産", QVariant(1)}, {"乙オーナー", QVariant(4)}, {"丙不動産", QVariant()}})
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者名, 業者種別) VALUES (?, ?, ?)"), {++b, S(name), kind});
    // Of the kinds 1, 4 and null just the broker of kind 1 is offered; a missing kind does not
    // count as a match.
    EXPECT_EQ(Suggestions(Family::Gyousya, QString()), (QStringList{QString(), S("甲不動産")}));
}

} // namespace
