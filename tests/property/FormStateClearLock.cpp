/*
 * Checks cEstFormState without a window: what ClearForm resets and what it leaves, how the event
 * locks move, and which controls LockControls closes with 1 and opens with 0. Controls are reached
 * by name, with array elements written as "name(index)", and the state is read back through C,
 * Text, Checked and ListIndex. The lock tests share a fixture, and some of them lock, open and
 * lock again on one form, so the order of their calls matters. The read-only case sets
 * MasterCallType, then calls LockForReadOnly, and only then changes the lock. The last test covers
 * the control table and the pick lists filled from the global gRailLines.
 */
#include "core/TvError.h"
#include "data/MasterTables.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// A form with something in every kind of control that clearing must undo.
void Fill(cEstFormState &f)
{
    f.SetText(S("txtKDate(0)"), S("24/04/01"));
    f.SetText(S("txtKDate(1)"), S("24/04/15"));
    f.SetText(S("txtOFMemo"), S("memo"));
    f.SetText(S("txtDmyFocus(3)"), S("x"));
    f.C(S("txtTrain(1)")).Tag = S("12");
    f.C(S("txtStation(2)")).Tag = S("34");
    f.C(S("txtBukkenCode")).Tag = S("C1");
    // This tag, like chkButtonImage and rbnDrawView below, is expected to survive ClearForm. The
    // three are the counterexamples that show clearing picks its controls instead of wiping
    // everything.
    f.C(S("txtSourceText")).Tag = S("kept");
    f.SetText(S("cobRank"), S("A"));
    f.C(S("cobRank")).ListIndex = 1;
    f.SetChecked(S("chkUpGazou(4)"), true);
    f.SetChecked(S("chkButtonImage"), true);
    f.C(S("pbURL(2)")).ToolTip = S("https://example.jp/");
    f.C(S("pbHistory")).Tag = S("1980");
    f.SetChecked(S("RbnHpUp"), true);
    f.SetChecked(S("rbnPortalUp"), true);
    f.SetChecked(S("rbnDrawView"), true);
    f.GoogleMap = true;
    f.GoogleMapKaiin = true;
}

TEST(FormStateClear, NewPropertyStartsFromKnownState)
{
    // ClearForm writes today's date into txtTDate as yy/MM/dd, so the day is fixed: 2024-05-03 has
    // to appear as 24/05/03.
    TestSupport::FixedToday today(QDate(2024, 5, 3));
    cEstFormState f;
    f.mDefaultKumiai = S("有");
    QList<bool> hook;
    // The expectations run inside the hook, so both flags must already have their new value when
    // it is called, on locking as well as on unlocking.
    f.OnEventLock = [&](bool on) {
        hook << on;
        // The fields are filled under the locks.
        EXPECT_EQ(f.mEventLockBukken, on);
        EXPECT_EQ(f.mEventLockKanri, on);
    };
    // The hook is already set here. Since the test ends by expecting exactly one true and one
    // false, filling the controls must not reach the hook by itself.
    Fill(f);
    // Option 3 of the shown property must not stop the new property's HP ribbons from going down.
    f.SetChecked(S("rbnBukkenKoukai(3)"), true);
    // Only this list is emptied. cobHiki keeps its entries, so the two index checks below see both
    // outcomes: -1 here, 0 there.
    f.C(S("cmbHeyaKai")).List.clear();
    f.ClearForm();

    EXPECT_EQ(f.Text(S("txtTDate")), S("24/05/03"));
    EXPECT_TRUE(f.Text(S("txtKDate(0)")).isEmpty());
    EXPECT_TRUE(f.Text(S("txtKDate(1)")).isEmpty());
    // The cleared form takes this text from mDefaultKumiai, set above, and does not leave the
    // field empty.
    EXPECT_EQ(f.Text(S("txtKumiai")), S("有"));
    EXPECT_TRUE(f.Text(S("txtOFMemo")).isEmpty());
    EXPECT_TRUE(f.Text(S("txtDmyFocus(3)")).isEmpty());
    for (const char *n : {"txtTrain(1)", "txtStation(2)", "txtBukkenCode", "pbHistory"})
        EXPECT_TRUE(f.C(S(n)).Tag.isEmpty()) << n;
    // A wider tag reset in ClearForm would fail here, while the loop above would still pass.
    EXPECT_EQ(f.C(S("txtSourceText")).Tag, S("kept"));
    EXPECT_TRUE(f.C(S("pbURL(2)")).ToolTip.isEmpty());
    EXPECT_TRUE(f.Text(S("cobRank")).isEmpty());
    EXPECT_EQ(f.ListIndex(S("cobRank")), -1);
    // A fixed list without entries selects nothing; one with entries its first.
    EXPECT_EQ(f.ListIndex(S("cmbHeyaKai")), -1);
    EXPECT_EQ(f.ListIndex(S("cobHiki")), 0);
    EXPECT_FALSE(f.Checked(S("chkUpGazou(4)")));
    EXPECT_TRUE(f.Checked(S("chkButtonImage")));
    EXPECT_FALSE(f.Checked(S("RbnHpUp")));
    EXPECT_FALSE(f.Checked(S("rbnPortalUp")));
    EXPECT_TRUE(f.Checked(S("rbnDrawView")));
    // Option 3 was checked before the clearing, so the result must be 0 with ribbon 3 released as
    // well; two ribbons left down would contradict the option.
    EXPECT_EQ(f.GetKoukaiOption(), 0);
    EXPECT_FALSE(f.Checked(S("rbnBukkenKoukai(3)")));
    EXPECT_FALSE(f.GoogleMap);
    EXPECT_FALSE(f.GoogleMapKaiin);

    // Plan and photo HP ribbons down, the others and every member ribbon up, the tables alike.
    for (int i = 0; i <= 10; ++i) {
        // True for 1, 2 and 4 to 8. So element 4 must be down, pink and 公開, while 0, 3, 9 and 10
        // stay up, green and 非公開.
        const bool on = i == 1 || i == 2 || (i >= 4 && i <= 8);
        const cControlState &hp = f.C(QStringLiteral("spHP(%1)").arg(i));
        EXPECT_EQ(hp.Checked, on) << i;
        EXPECT_EQ(hp.Text, on ? S("公開") : S("非公開")) << i;
        EXPECT_EQ(hp.BackColor, on ? QColor(255, 192, 192) : QColor(128, 255, 128)) << i;
        const cControlState &member = f.C(QStringLiteral("spKaiin(%1)").arg(i));
        EXPECT_FALSE(member.Checked) << i;
        EXPECT_EQ(member.BackColor, QColor(128, 255, 128)) << i;
        // Element 9 has a caption of its own, so the member caption depends on the index and not
        // only on the up or down state.
        EXPECT_EQ(member.Text, i == 9 ? S("Gマップ一般") : S("一般")) << i;
    }
    EXPECT_TRUE(f.Slots.mMadoriKokai[1][1]);
    EXPECT_TRUE(f.Slots.mPhotoKokai[3][4]);
    EXPECT_FALSE(f.Slots.mPhotoKaiin[0][0]);
    EXPECT_FALSE(f.Slots.mMovieKokai);

    // One lock and one unlock for the whole clearing. A step in ClearForm that locked again for
    // itself would add entries and let handlers run before the end.
    EXPECT_EQ(hook, (QList<bool>{true, false}));
    EXPECT_FALSE(f.EventLocked());
}

// SetEventLock moves all eight flags at once, but each can also be set alone. EventLocked has to
// look at the flags themselves: after SetEventLock(false) a single mEventLockTanka still counts as
// locked.
TEST(FormStateClear, EventLocksMoveTogether)
{
    cEstFormState f;
    f.SetEventLock(true); // no hook set: nothing to call
    for (bool lock : {f.mEventLockClass, f.mEventLockBukken, f.mEventLockAddress, f.mEventLockAgent, f.mEventLockHpUp,
                      f.mEventLockTanka, f.mEventLockKenpei, f.mEventLockKanri})
        EXPECT_TRUE(lock);
    f.SetEventLock(false);
    f.mEventLockTanka = true; // a handler's own lock
    EXPECT_TRUE(f.EventLocked());
}

class FormStateLock : public ::testing::Test
{
protected:
    cEstFormState f;
    // The txtDmyFocus controls take this colour while the detail is locked; an odd value shows
    // that it was copied from the viewport.
    void SetUp() override { f.ViewportBackColor = QColor(10, 20, 30); }
};

TEST_F(FormStateLock, LockedDetailIsGreyButTheSlotFocusStays)
{
    f.SetChecked(S("chkAgent"), true);
    // A class colour of its own: locking must disable cobClass without painting it grey.
    f.C(S("cobClass")).BackColor = QColor(0, 255, 0);
    f.C(S("pbOperator(0)")).Enabled = true;
    f.LockControls(1);

    for (const char *n : {"txtKakaku", "txtBukkenNo", "txtOFMemo", "cmbSyumoku", "cmbMadori(0)", "cobTrain"}) {
        const cControlState &c = f.C(S(n));
        EXPECT_FALSE(c.Enabled) << n;
        EXPECT_EQ(c.BackColor, EstColor::Locked()) << n;
        EXPECT_EQ(c.ForeColor, EstColor::GreyText()) << n;
    }
    // The two ends of the array; index 11 raises error 340 in the last test.
    for (int i : {0, 10}) {
        const cControlState &c = f.C(QStringLiteral("txtDmyFocus(%1)").arg(i));
        EXPECT_TRUE(c.Enabled) << i;
        EXPECT_EQ(c.BackColor, QColor(10, 20, 30)) << i;
    }
    EXPECT_FALSE(f.C(S("cobClass")).Enabled);
    EXPECT_EQ(f.C(S("cobClass")).BackColor, QColor(0, 255, 0));
    for (const char *n :
         {"chkAgent", "chkUpGazou(3)", "chkChiban", "picGazou(4)", "picTemp", "pbMadoSet", "pbYubin", "pbKokai(2)",
          "pbSyubetu(0)", "pbTagCall(1)", "pbTDate", "spHP(4)", "spKaiin(9)", "rbnBukkenKoukai(1)", "RbnHpUp"})
        EXPECT_FALSE(f.C(S(n)).Enabled) << n;
    // Outside the detail's rules: the operator bar, the page and service ribbons, the frames.
    for (const char *n :
         {"pbOperator(0)", "pbURL(0)", "rbnService", "rbnSizeLock", "frControls(1)", "frGazou", "chkRequest"})
        EXPECT_TRUE(f.C(S(n)).Enabled) << n;
    EXPECT_FALSE(f.CheckListsEnabled);
}

TEST_F(FormStateLock, OpenDetailKeepsTheAlwaysClosedOnes)
{
    f.LockControls(1);
    f.C(S("pbWebPaste")).Enabled = true; // a copied Web comment opened it
    f.LockControls(0);
    const cControlState &price = f.C(S("txtKakaku"));
    EXPECT_TRUE(price.Enabled);
    EXPECT_EQ(price.BackColor, EstColor::Open());
    EXPECT_EQ(price.ForeColor, EstColor::WindowText());
    for (const char *n : {"txtHDate", "pbWebPaste", "pbSyubetu(3)", "pbTokusyoku(3)"})
        EXPECT_FALSE(f.C(S(n)).Enabled) << n;
    // Disabled and still painted open: the colour follows the lock state, not the Enabled flag.
    EXPECT_EQ(f.C(S("txtHDate")).BackColor, EstColor::Open());
    for (const char *n : {"pbSyubetu(2)", "pbTokusyoku(0)", "spHP(0)", "chkAgent", "pbKokai(3)", "cmbTantousha"})
        EXPECT_TRUE(f.C(S(n)).Enabled) << n;
    EXPECT_TRUE(f.CheckListsEnabled);
}

TEST_F(FormStateLock, StaffComboNeedsAdministratorRights)
{
    f.AdminRights = false;
    // The second 0 shows that opening after a lock does not hand the combo back either. Only its
    // colour changes with the state.
    for (int state : {0, 1, 0}) {
        f.LockControls(state);
        EXPECT_FALSE(f.C(S("cmbTantousha")).Enabled) << state;
        EXPECT_EQ(f.C(S("cmbTantousha")).BackColor, state == 0 ? EstColor::Open() : EstColor::Locked());
    }
}

TEST_F(FormStateLock, ReadOnlyWindowKeepsItsRulesThroughLockChanges)
{
    f.MasterCallType = 2;
    f.LockForReadOnly();
    // Locked stops changes to a control, while Enabled decides whether it is greyed. chkChiban is
    // not Locked itself, but its frame frChiban is disabled below.
    EXPECT_TRUE(f.C(S("txtBukken")).Locked);
    EXPECT_TRUE(f.C(S("cmbSyumoku")).Locked);
    EXPECT_TRUE(f.C(S("cobClass")).Locked);
    EXPECT_FALSE(f.C(S("chkChiban")).Locked);
    EXPECT_FALSE(f.C(S("chkRequest")).Visible);
    EXPECT_TRUE(f.CheckListsLocked);
    for (const char *n : {"frControls(1)", "frControls(3)", "frControls(4)", "frChiban", "frGazou"})
        EXPECT_FALSE(f.C(S(n)).Enabled) << n;
    EXPECT_TRUE(f.C(S("frControls(0)")).Enabled);
    EXPECT_TRUE(f.C(S("frControls(2)")).Enabled);
    EXPECT_FALSE(f.C(S("pbMadoSet")).Enabled);

    // A mode change opens the fields' colours, not their typing.
    f.LockControls(0);
    const cControlState &name = f.C(S("txtBukken"));
    EXPECT_TRUE(name.Enabled);
    EXPECT_EQ(name.BackColor, EstColor::Open());
    EXPECT_TRUE(name.Locked);
    EXPECT_FALSE(f.C(S("chkRequest")).Visible);
    EXPECT_FALSE(f.C(S("frGazou")).Enabled);
    EXPECT_TRUE(f.CheckListsLocked);
    for (const char *n : {"chkAgent", "pbYubin", "pbKokai(0)", "pbKokai(3)", "spHP(4)", "spKaiin(9)", "spHP(10)"})
        EXPECT_FALSE(f.C(S(n)).Enabled) << n;
    // The room-line buttons follow the lock as in any window.
    EXPECT_TRUE(f.C(S("pbMadoSet")).Enabled);
    EXPECT_TRUE(f.C(S("pbMadoClr")).Enabled);
    EXPECT_TRUE(f.C(S("rbnBukkenKoukai(0)")).Enabled);

    // chkAgent keeps whatever state it has in this window.
    f.C(S("chkAgent")).Enabled = true;
    // In an ordinary window this call disables chkAgent. It is enabled by hand first, so that
    // leaving it alone can be told from closing it.
    f.LockControls(1);
    EXPECT_TRUE(f.C(S("chkAgent")).Enabled);
}

TEST(FormStateControls, TableNamesAndPickLists)
{
    // gRailLines is shared by the whole test program, so it is emptied before use and again once
    // the lists are checked.
    gRailLines.clear();
    RailLine a, empty, b;
    a.沿線名 = S("A線");
    b.沿線名 = S("B線");
    RailStation s0, s1, unnamed;
    s0.駅名 = S("a0");
    s1.駅名 = S("a1");
    a.Stations = {s0, unnamed, s1};
    // Lines and stations without a name must be skipped, and each list starts with a blank entry.
    // The stations come from the first line, so a0, unnamed, a1 gives blank, a0, a1.
    gRailLines = {a, empty, b};
    cEstFormState f;
    f.LoadPickLists();
    EXPECT_TRUE(TestSupport::SameList(f.C(S("cobTrain")).List, {QString(), S("A線"), S("B線")}));
    EXPECT_TRUE(TestSupport::SameList(f.C(S("cobStation")).List, {QString(), S("a0"), S("a1")}));
    gRailLines.clear();

    // New names follow the old ones, whose order the record code's walks rely on.
    const QStringList &names = f.Names();
    EXPECT_LT(names.indexOf(S("pbOperator(12)")), names.indexOf(S("pbYubin")));
    EXPECT_EQ(f.C(S("frGazou")).kind, RecordControlKind::Frame);
    EXPECT_EQ(f.C(S("cmbDropDown")).kind, RecordControlKind::Combo);
    EXPECT_EQ(f.C(S("chkUpGazou(10)")).kind, RecordControlKind::CheckBox);
    EXPECT_EQ(TestSupport::ErrorOf([&] { f.C(S("txtDmyFocus(11)")); }), 340);
    // By constant the same: an element outside its array, and a widget of the window the form state does not hold.
    EXPECT_EQ(TestSupport::ErrorOf([&] { f.C(EstCtl::txtDmyFocus(11)); }), 340);
    // Has answers false for a control the form state does not hold, where C raises 340. Callers
    // that are unsure must ask Has first.
    EXPECT_FALSE(f.Has(EstCtl::labBukken(14)));
    EXPECT_EQ(TestSupport::ErrorOf([&] { f.C(EstCtl::labBukken(14)); }), 340);
    EXPECT_TRUE(f.Has(EstCtl::frGazou));
}

} // namespace
