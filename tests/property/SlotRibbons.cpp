/*
 * Exercises the publication ribbons of the image boxes on a bare cEstFormState, with no window. A
 * test picks a publication option, may set a page through the Tag of a slide control, and then
 * presses ribbons through SetRibbon or SlotRibbonClick. The outcome shows in two places that have
 * to agree: the control's Checked, Text and BackColor, and the tables in f.Slots.
 * RefreshSlotPublishRibbons runs the other way, from the tables to the ribbons. In the ribbon
 * names, 1 and 2 are plans, 4 to 8 photos, 9 the map and 10 the movie.
 */
#include "core/BgrColor.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

QString HP(int i)
{
    return QStringLiteral("spHP(%1)").arg(i);
}
QString Member(int i)
{
    return QStringLiteral("spKaiin(%1)").arg(i);
}

// A new property's form with one publication option chosen.
class SlotRibbons : public ::testing::Test
{
protected:
    cEstFormState f;
    void SetUp() override { f.ClearForm(); }
    // Checks one of the four option buttons and clears the other three, so a test can't leave two
    // options on at once.
    void Option(int option)
    {
        for (int i = 0; i < 4; ++i)
            f.SetChecked(QStringLiteral("rbnBukkenKoukai(%1)").arg(i), i == option);
    }
};

TEST_F(SlotRibbons, ColoursAreTheWindowsValues)
{
    // The low byte is red and the high byte blue: 0xC0C0FF splits into blue 192, green 192, red
    // 255.
    EXPECT_EQ(BgrColor(0xC0C0FF), QColor(255, 192, 192));
    EXPECT_EQ(BgrColor(0xFFFF00), QColor(0, 255, 255));
    f.SetRibbon(Member(5), true);
    EXPECT_EQ(f.C(Member(5)).Text, S("会員"));
    EXPECT_EQ(f.C(Member(5)).BackColor, QColor(0, 255, 255));
    f.SetRibbon(Member(9), true);
    EXPECT_EQ(f.C(Member(9)).Text, S("Gマップ会員"));
}

TEST_F(SlotRibbons, RoughOptionRefusesPressesButTheMapMemberRibbon)
{
    Option(3);
    // Starts the entry at false, so a press that got through to the table would show up below.
    f.Slots.mPhotoKokai[0][1] = false;
    for (int i : {5, 9, 10}) {
        bool value = true;
        // Stands for a button that has already gone down when the click handler runs. The handler
        // must undo both the control and the value passed by reference.
        f.C(HP(i)).Checked = true;
        f.SlotRibbonClick(HP(i), value);
        EXPECT_FALSE(value) << i;
        EXPECT_FALSE(f.C(HP(i)).Checked) << i;
        EXPECT_EQ(f.C(HP(i)).Text, S("非公開")) << i;
        EXPECT_EQ(f.C(HP(i)).BackColor, QColor(128, 255, 128)) << i;
    }
    EXPECT_FALSE(f.Slots.mPhotoKokai[0][1]);
    // Member(6) is the third photo box, hence column 2 of the page's row.
    f.SetRibbon(Member(6), true);
    EXPECT_FALSE(f.Checked(Member(6)));
    EXPECT_FALSE(f.Slots.mPhotoKaiin[0][2]);
    // Releasing stays possible.
    f.Slots.mMadoriKokai[0][0] = true;
    // The table entry was set directly, so the ribbon is put down by hand to match before it is
    // released.
    f.C(HP(1)).Checked = true;
    f.SetRibbon(HP(1), false);
    EXPECT_FALSE(f.Slots.mMadoriKokai[0][0]);

    f.SetRibbon(Member(9), true);
    EXPECT_TRUE(f.Checked(Member(9)));
    EXPECT_TRUE(f.GoogleMapKaiin);
    EXPECT_EQ(f.C(Member(9)).Text, S("Gマップ会員"));
}

TEST_F(SlotRibbons, MemberOptionRefusesMemberReleases)
{
    Option(2);
    f.SetRibbon(Member(4), true);
    EXPECT_TRUE(f.Slots.mPhotoKaiin[0][0]);
    // Mirror image of the refusal under option 3: here the button has already come up, and the
    // handler must push it down again and turn value back to true.
    bool value = false;
    f.C(Member(4)).Checked = false;
    f.SlotRibbonClick(Member(4), value);
    EXPECT_TRUE(value);
    EXPECT_TRUE(f.Checked(Member(4)));
    EXPECT_EQ(f.C(Member(4)).Text, S("会員"));
    EXPECT_TRUE(f.Slots.mPhotoKaiin[0][0]);
    // HP ribbons are not bound by option 2.
    f.SetRibbon(HP(4), false);
    EXPECT_FALSE(f.Slots.mPhotoKokai[0][0]);
    // The map's member ribbon is exempt.
    f.SetRibbon(Member(9), true);
    f.SetRibbon(Member(9), false);
    EXPECT_FALSE(f.Checked(Member(9)));
    EXPECT_FALSE(f.GoogleMapKaiin);
    EXPECT_EQ(f.C(Member(9)).Text, S("Gマップ一般"));
}

TEST_F(SlotRibbons, ClicksWriteTheEntryOfThePageShown)
{
    // The Tag holds the zero-based page as text, and that page picks the table row that a click
    // writes.
    f.C(S("pbPicSlide(0)")).Tag = S("2");
    f.C(S("pbMadoriSlide(0)")).Tag = S("1");
    f.Slots.mPhotoKokai[2][2] = false;
    // Page 0 gets the same starting value, so a write to the wrong row can't pass unnoticed.
    f.Slots.mPhotoKokai[0][2] = false;
    f.SetRibbon(HP(6), false);
    f.SetRibbon(HP(6), true);
    EXPECT_TRUE(f.Slots.mPhotoKokai[2][2]);
    // Photo page 2, box 6 is slot 20, so the flat list must show the same entry as
    // mPhotoKokai[2][2].
    EXPECT_TRUE(f.Slots.GetSlotKoukaiFlags()[20]);
    EXPECT_FALSE(f.Slots.mPhotoKokai[0][2]);
    f.SetRibbon(Member(2), true);
    EXPECT_TRUE(f.Slots.mMadoriKaiin[1][1]);
    // Plan page 1, box 2 is slot 12, and a members-only slot has code 1.
    EXPECT_EQ(f.Slots.GetSlotGazouKoukaiCodes()[12], 1);
    f.SetRibbon(Member(10), true);
    EXPECT_TRUE(f.Slots.mMovieKaiin);
    f.SetRibbon(HP(10), true);
    EXPECT_TRUE(f.Slots.mMovieKokai);
}

TEST_F(SlotRibbons, RibbonsWithoutEntryChangeOnlyTheirLook)
{
    // Both lists are taken before the presses and compared after them, so a stray write to any
    // slot they cover is found.
    const QList<bool> hp = f.Slots.GetSlotKoukaiFlags();
    const QList<qint32> members = f.Slots.GetSlotGazouKoukaiCodes();
    for (int i : {0, 3, 9}) {
        f.SetRibbon(HP(i), true);
        EXPECT_EQ(f.C(HP(i)).Text, S("公開")) << i;
        EXPECT_EQ(f.C(HP(i)).BackColor, QColor(255, 192, 192)) << i;
    }
    f.SetRibbon(Member(0), true);
    f.SetRibbon(Member(3), true);
    EXPECT_EQ(f.Slots.GetSlotKoukaiFlags(), hp);
    EXPECT_EQ(f.Slots.GetSlotGazouKoukaiCodes(), members);
    EXPECT_FALSE(f.GoogleMapKaiin);
    EXPECT_FALSE(f.GoogleMap);
}

TEST_F(SlotRibbons, RefreshShowsThePageOfTheTables)
{
    // Plan page 1: slots 11 and 12.
    f.Slots.mMadoriKokai[1] = {false, true};
    f.Slots.mMadoriKaiin[1] = {false, true};
    f.C(S("pbMadoriSlide(0)")).Tag = S("1");
    f.RefreshSlotPublishRibbons(1);
    EXPECT_FALSE(f.Checked(HP(1)));
    EXPECT_EQ(f.C(HP(1)).Text, S("非公開"));
    EXPECT_TRUE(f.Checked(HP(2)));
    EXPECT_FALSE(f.Checked(Member(1)));
    EXPECT_TRUE(f.Checked(Member(2)));
    EXPECT_EQ(f.C(Member(2)).Text, S("会員"));
    EXPECT_EQ(f.C(Member(2)).BackColor, QColor(0, 255, 255));
    // The photo ribbons are not touched by a plan refresh.
    EXPECT_TRUE(f.Checked(HP(4)));

    // The two rows have different patterns, so mixing up the public and the member table would
    // fail.
    f.Slots.mPhotoKokai[3] = {false, true, false, true, false};
    f.Slots.mPhotoKaiin[3] = {true, false, false, false, true};
    f.C(S("pbPicSlide(0)")).Tag = S("3");
    f.RefreshSlotPublishRibbons(2);
    // Photo boxes start at 4, so column j belongs to ribbon 4 + j: column 3 is shown by HP(7).
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(f.Checked(HP(4 + j)), f.Slots.mPhotoKokai[3][j]) << j;
        EXPECT_EQ(f.Checked(Member(4 + j)), f.Slots.mPhotoKaiin[3][j]) << j;
        EXPECT_EQ(f.C(HP(4 + j)).Text, f.Slots.mPhotoKokai[3][j] ? S("公開") : S("非公開")) << j;
    }
    // Page 0 was not written by the ribbons' handling.
    EXPECT_TRUE(f.Slots.mPhotoKokai[0][0]);
}

TEST_F(SlotRibbons, PageTagBeyondTheTablesWritesNothing)
{
    f.C(S("pbPicSlide(0)")).Tag = S("9");
    f.C(S("pbMadoriSlide(0)")).Tag = S("2");
    const QList<bool> hp = f.Slots.GetSlotKoukaiFlags();
    f.SetRibbon(HP(4), false);
    f.SetRibbon(HP(1), false);
    // A refresh must cope with the missing row as well, not just a press.
    f.RefreshSlotPublishRibbons(2);
    f.RefreshSlotPublishRibbons(1);
    EXPECT_EQ(f.Slots.GetSlotKoukaiFlags(), hp);
    // The look still follows the press, although there is no entry behind it.
    EXPECT_EQ(f.C(HP(4)).Text, S("非公開"));
}

TEST_F(SlotRibbons, OtherNamesAreNoSlotRibbons)
{
    EXPECT_TRUE(cEstFormState::IsSlotRibbon(S("spKaiin(10)")));
    // The index must be a number from 0 to 10 in brackets; the name alone is not enough.
    for (const char *n : {"spHP(11)", "spHP", "spKaiin(x)", "rbnService", "spHP(-1)"})
        EXPECT_FALSE(cEstFormState::IsSlotRibbon(S(n))) << n;
    bool value = true;
    // For a foreign name the click handler leaves the control alone, while SetRibbon below still
    // works as a plain setter for it.
    f.SlotRibbonClick(S("rbnService"), value);
    EXPECT_FALSE(f.Checked(S("rbnService")));
    f.SetRibbon(S("rbnService"), true);
    EXPECT_TRUE(f.Checked(S("rbnService")));
}

} // namespace
