// The HTML tags of the web comments and their insertion around a selection.
#include "property/cTagSupport.h"
#include "support/TestSupport.h"

using TestSupport::S;

namespace {

// Builds a chooser that answers the given colour without opening a dialog; std::nullopt plays a
// cancelled choice. The counter is captured as a pointer, so it must outlive the chooser, and null
// means the calls are not counted.
cTagSupport::ColourChooser Chosen(std::optional<quint32> colour, int *asked = nullptr)
{
    return [colour, asked] {
        if (asked)
            ++*asked;
        return colour;
    };
}

struct WrapCase
{
    int type;
    int selStart, selLength;
    const char *text; // after the insertion
    // The selection expected in the tagged text, not in "abcdef": with "<b>" put in front, a start
    // of 2 becomes 2 + 3 = 5 while the length stays 2.
    int newStart, newLength;
};

class TagSupportWrap : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(TagSupportWrap, WrapsTheSelectionAndSelectsItAgain)
{
    const WrapCase &c = GetParam();
    QString start, end;
    // The colour matters to the type 8 case alone, where the low byte is red and 0x804020 comes
    // out as #204080.
    cTagSupport::GetElement(c.type, Chosen(0x804020), start, end);
    const cTagSupport::Edit e = cTagSupport::Wrap(S("abcdef"), c.selStart, c.selLength, start, end);
    EXPECT_EQ(e.text, S(c.text));
    EXPECT_EQ(e.selStart, c.newStart);
    EXPECT_EQ(e.selLength, c.newLength);
}

// Each new start is the old start plus the length of the opening tag. The font colour tag has 22
// characters, so 0 becomes 22; the marquee tag has 36, so 1 becomes 37. In the last case 4 + 9
// runs past the six characters, so the length drops to 2.
INSTANTIATE_TEST_SUITE_P(Cases, TagSupportWrap,
                         ::testing::Values(WrapCase{0, 2, 2, "ab<b>cd</b>ef", 5, 2},
                                           // nothing selected: the caret ends between the tags
                                           WrapCase{3, 3, 0, "abc<u></u>def", 6, 0},
                                           // 改行 goes in front of the selection, which stays selected
                                           WrapCase{10, 2, 2, "ab<br />cdef", 8, 2},
                                           WrapCase{8, 0, 6, "<font color=\"#204080\">abcdef</font>", 22, 6},
                                           WrapCase{6, 6, 0, "abcdef<font size=\"+1\"></font>", 22, 0},
                                           WrapCase{9, 1, 1, "a<marquee loop=\"0\" behavior=\"scroll\">b</marquee>cdef",
                                                    37, 1},
                                           // a selection past the end is cut to the text
                                           WrapCase{1, 4, 9, "abcd<i>ef</i>", 7, 2}));

TEST(TagSupportElements, TagsOfEveryType)
{
    // Both lists are indexed by the type number, so their order is part of the check, and a new
    // type needs an entry in each before kTypeCount grows.
    const QStringList starts = {S("<b>"),
                                S("<i>"),
                                S("<s>"),
                                S("<u>"),
                                S("<sup>"),
                                S("<sub>"),
                                S("<font size=\"+1\">"),
                                S("<font size=\"-1\">"),
                                S("<font color=\"#000000\">"),
                                S("<marquee loop=\"0\" behavior=\"scroll\">"),
                                S("<br />"),
                                S("<blink>")};
    const QStringList ends = {S("</b>"),    S("</i>"),    S("</s>"),    S("</u>"),       S("</sup>"), S("</sub>"),
                              S("</font>"), S("</font>"), S("</font>"), S("</marquee>"), QString(),   S("</blink>")};
    for (int t = 0; t < cTagSupport::kTypeCount; ++t) {
        SCOPED_TRACE(t);
        int asked = 0;
        QString start, end;
        cTagSupport::GetElement(t, Chosen(0, &asked), start, end);
        EXPECT_EQ(start, starts[t]);
        EXPECT_EQ(end, ends[t]);
        // The chooser is asked exactly once for the colour type and not at all for the others, so
        // no other button would bring up a colour choice.
        EXPECT_EQ(asked, t == cTagSupport::kColour ? 1 : 0);
    }
    // The numbers just outside 0 to 11. Both strings start filled, so the check proves that
    // GetElement empties them and does not merely leave them alone.
    for (const int t : {-1, 12}) {
        QString start = S("x"), end = S("y");
        cTagSupport::GetElement(t, Chosen(0), start, end);
        EXPECT_TRUE(start.isEmpty() && end.isEmpty()) << t;
    }
}

TEST(TagSupportElements, ColourIsRedGreenBlueInLowerCase)
{
    EXPECT_EQ(cTagSupport::ColourDigits(0x804020), S("204080"));
    EXPECT_EQ(cTagSupport::ColourDigits(0x0000FF), S("ff0000"));
    EXPECT_EQ(cTagSupport::ColourDigits(0xFF0000), S("0000ff"));
    // Each byte keeps its leading zero: 0x0A0B0C gives "0c0b0a", not "cba".
    EXPECT_EQ(cTagSupport::ColourDigits(0x0A0B0C), S("0c0b0a"));
    // A cancelled choice gives no tags, so the text stays as it was.
    QString start = S("x"), end = S("y");
    cTagSupport::GetElement(cTagSupport::kColour, Chosen(std::nullopt), start, end);
    EXPECT_TRUE(start.isEmpty() && end.isEmpty());
    // With two empty tags Wrap must change neither the text nor the selection.
    const cTagSupport::Edit e = cTagSupport::Wrap(S("abcdef"), 2, 2, start, end);
    EXPECT_EQ(e.text, S("abcdef"));
    EXPECT_EQ(e.selStart, 2);
    EXPECT_EQ(e.selLength, 2);
}

TEST(TagSupportElements, ButtonsOfEachComment)
{
    QStringList pc, mobile;
    // The second argument of Shown picks the comment, 0 for pc and 1 for mobile. Captions are
    // gathered in type order, and types 8 and 10 stand in both lists.
    for (int t = 0; t < cTagSupport::kTypeCount; ++t) {
        if (cTagSupport::Shown(t, 0))
            pc << cTagSupport::Caption(t);
        if (cTagSupport::Shown(t, 1))
            mobile << cTagSupport::Caption(t);
    }
    EXPECT_TRUE(
        TestSupport::SameList(pc, {S("太文字"), S("斜体"), S("取消線"), S("下線"), S("上付き"), S("下付き"),
                                   S("文字サイズ大"), S("文字サイズ小"), S("文字色"), S("マーキー"), S("改行")}));
    EXPECT_TRUE(TestSupport::SameList(mobile, {S("文字色"), S("改行"), S("点滅")}));
    EXPECT_FALSE(cTagSupport::Shown(12, 0));
}
} // namespace
