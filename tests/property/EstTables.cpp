/*
 * Pins down the fixed tables behind the property form: the order in which its fields are visited,
 * the width limits of their text and the controls shown for each property kind. Names from the
 * order and width tables are looked up in a cEstFormState, so an entry that matches no control
 * fails. Visibility takes a kind and a window mode and returns a map from control name to shown or
 * hidden. A name absent from that map keeps the state it already has, which is why the layout
 * tests treat absent and hidden as different results.
 */
#include "property/EstFormTables.h"
#include "property/cEstFormState.h"
#include "support/TestSupport.h"

#include <QSet>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

TEST(EstFormTables, EnterOrder)
{
    const QStringList &order = EstFormTables::TabOrder();
    ASSERT_EQ(order.size(), 169);
    // A set drops duplicates, so an equal size proves that no field is visited twice.
    EXPECT_EQ(QSet<QString>(order.begin(), order.end()).size(), 169);
    EXPECT_EQ(order.first(), S("cmbSyumoku"));
    EXPECT_EQ(order.last(), S("cmbDropDown"));
    // Positions count from 0: lvwBukken at 26 is the 27th stop. Inserting a field moves the
    // positions after it, so the numbers here have to move too.
    const std::pair<int, const char *> positions[] = {
        {3, "fgSyubetu"},        {5, "txtTrain(0)"},      {19, "txtCar(2)"},      {26, "lvwBukken"},
        {35, "lvwAddress"},      {48, "txtHeyasuu(1)"},   {54, "txtHikiM"},       {55, "cobHiki"},
        {84, "txtHeyasuu(0)"},   {91, "pbMadoSet"},       {105, "txtKoumoku(0)"}, {112, "txtSyohiyou(3)"},
        {114, "txtSetsuDir(0)"}, {133, "txtSetsuMen(3)"}, {134, "lvwGyousya"},    {149, "txtGyouKeitaiTel(2)"},
        {156, "txtOFTokki"},     {159, "fgTokusyoku"},    {167, "txtOFMemo"}};
    for (const auto &[pos, name] : positions)
        EXPECT_EQ(order.at(pos), S(name)) << pos;
    // Every field of the order is a control of the form state (the grids and suggestion lists are not).
    cEstFormState f;
    for (const QString &n : order)
        if (!n.startsWith(S("fg")) && !n.startsWith(S("lvw"))) {
            EXPECT_TRUE(f.Has(n)) << n.toStdString();
        }
    for (const char *n : {"txtBukkenNo", "cmbSyubetu", "cobClass", "txtKDate(0)", "txtTDate"})
        EXPECT_FALSE(order.contains(S(n))) << n;
}

TEST(EstFormTables, FieldWidthsInBytes)
{
    // Widths cannot be inferred from a similar name: txtTokki has 254 but txtBikou has 0. Indexed
    // controls are looked up by their full name, index included.
    const std::pair<const char *, int> cases[] = {
        {"txtBukken", 126},  {"txtKakaku", 13},     {"txtTokki", 254},      {"txtOFTokki", 254},
        {"txtBikou", 0},     {"txtOFBikou", 0},     {"txtOFMemo", 5860},    {"txtTokusyoku", 5860},
        {"txtKanrihi", 8},   {"txtHeyasuu(1)", 3},  {"txtSetsuMen(3)", 35}, {"txtGyouKeitaiTel(2)", 20},
        {"txtYouto(1)", 60}, {"txtDmyFocus(4)", 0}, {"txtSourceText", 0},   {"txtKDate(1)", 10},
        {"cobBus", 4},       {"cmbSyumoku", 50},    {"cobTrain", 50},       {"cmbMadori(0)", 0},
        {"cmbDropDown", 0},  {"txtBukkenCode", 50}, {"txtBus(2)", 4},       {"txtGyousya(0)", 254}};
    for (const auto &[name, width] : cases)
        EXPECT_EQ(EstFormTables::FieldWidth(S(name)), width) << name;
    // A misspelt name in the table would limit nothing.
    cEstFormState f;
    for (auto it = EstFormTables::FieldWidths().cbegin(); it != EstFormTables::FieldWidths().cend(); ++it)
        EXPECT_TRUE(f.Has(it.key())) << it.key().toStdString();
    EXPECT_TRUE(TestSupport::SameList(EstFormTables::KeepFocusColour(),
                                      {S("txtBukkenNo"), S("txtOFTokusyoku"), S("txtOFWebComm"), S("txtOFMobComm")}));
}

class EstTypeLayoutTest : public ::testing::Test
{
protected:
    // A failed ASSERT leaves only this helper, not the calling test. The first missing name
    // therefore ends the check of its own list, and the test's later Expect calls still run.
    static void Expect(const QHash<QString, bool> &v, std::initializer_list<const char *> names, bool shown)
    {
        for (const char *n : names) {
            // Looking the name up with value() would give false for a missing one, and a list of
            // hidden controls would pass although the map says nothing about them.
            const auto it = v.constFind(S(n));
            ASSERT_NE(it, v.constEnd()) << n;
            EXPECT_EQ(*it, shown) << n;
        }
    }
};

TEST_F(EstTypeLayoutTest, CondominiumHasFloorAndFeesButNoLand)
{
    const auto v = EstTypeLayout::Visibility(1, 0);
    Expect(v,
           {"frSenyuuMenseki", "frSyozaiKai", "frKaidate", "txtRoomNo", "lab物件(6)", "txtKanrihi", "txtBaruMen",
            "pbCustom(6)", "txtKumiai", "txtParkingPrice"},
           true);
    // frTateMenseki is hidden here while frSenyuuMenseki is shown; kind 4 has them the other way
    // round.
    Expect(v,
           {"frTateMenseki", "frKai", "frSetback", "txtTochiMen", "lab物件(31)", "txtSetsuJyou", "txtSitei(3)",
            "lab物件(191)", "pbCustom(8)", "txtKenpei(1)", "txtBikou"},
           false);
}

TEST_F(EstTypeLayoutTest, LandHasSetbackPricePerTsuboAndConditions)
{
    const auto v = EstTypeLayout::Visibility(2, 0);
    // frSetback is hidden for kinds 1 and 4 and appears for this one.
    Expect(v, {"frSetback", "txtTuboTanka", "lab物件(12)", "txtJyouken", "txtTochiMen", "txtSetsuMen(0)"}, true);
    Expect(v,
           {"txtParking", "pbCustom(5)", "txtZei", "frKai", "frSyozaiKai", "txtRoomNo", "txtKouzou", "pbCustom(7)",
            "txtHeyasuu(0)", "pbMadori(1)", "txtSyousai"},
           false);
}

TEST_F(EstTypeLayoutTest, PartOfBuildingShowsEveryGroupButTheSetback)
{
    const auto v = EstTypeLayout::Visibility(4, 0);
    // value() gives false for an absent name, so this loop fails on a group name that is missing
    // as well as on one that is hidden.
    for (const EstTypeLayout::Group &g : EstTypeLayout::Groups())
        for (const QString &n : g.Names())
            EXPECT_TRUE(v.value(n)) << n.toStdString();
    // These frames cannot belong to a group, since the loop above has just required the group
    // names to be shown.
    Expect(v, {"frSetback", "frSenyuuMenseki", "frSyozaiKai"}, false);
    Expect(v, {"frTateMenseki", "frKai", "frKaidate", "frSub", "frControls(4)"}, true);
}

TEST_F(EstTypeLayoutTest, ReadOnlyWindowHidesEditingRowAndListButtons)
{
    const auto ro = EstTypeLayout::Visibility(0, 2);
    Expect(ro, {"txtSyousai", "lab物件(54)", "txtKouzou"}, true);
    Expect(ro,
           {"txtHeyaKai", "cmbHeyaKai", "cmbHeyaType", "txtHeyaSize", "lab物件(52)", "lab物件(53)", "pbMadoSet",
            "pbMadoClr", "pbKindChg", "pbCustom(0)", "pbCustom(7)", "pbCustom(31)", "pbCustom(32)", "pbMadori(0)"},
           false);
    const auto edit = EstTypeLayout::Visibility(0, 1);
    // The kind is 0 as in the read-only case, so the mode alone turns these four from hidden to
    // shown.
    Expect(edit, {"txtHeyaKai", "pbMadoSet", "pbCustom(7)", "pbMadori(0)"}, true);
    // The other list buttons keep the state the window's load gave them.
    for (const char *kept : {"pbKindChg", "pbCustom(0)", "pbCustom(29)"})
        EXPECT_FALSE(edit.contains(S(kept))) << kept;
    // A list button of a hidden group is hidden in any window.
    Expect(edit, {"pbCustom(6)"}, false);
}

TEST_F(EstTypeLayoutTest, KindOutsideTheTableShowsOnlyTheFixedFrames)
{
    // Kind 5 is one past the last kind, 4. The map must still hold the names of the hidden
    // controls as false, because Expect fails on an absent name.
    const auto v = EstTypeLayout::Visibility(5, 0);
    Expect(v, {"frSub", "frGazou", "frChiban"}, true);
    Expect(v, {"frSetback", "frTateMenseki", "txtZei", "txtBikou", "pbCustom(5)"}, false);
    EXPECT_EQ(EstTypeLayout::FrameBackColor(), QColor(192, 255, 192));
}

TEST_F(EstTypeLayoutTest, SettingDrivenNameLists)
{
    EXPECT_TRUE(TestSupport::SameList(EstTypeLayout::BukkenCodeNames(), {S("lab物件(1)"), S("txtBukkenCode")}));
    const QStringList &t = EstTypeLayout::TransportTimeNames();
    // The count catches a name added or dropped, which the samples below would miss.
    EXPECT_EQ(t.size(), 27);
    EXPECT_TRUE(t.contains(S("txtCar(2)")));
    EXPECT_TRUE(t.contains(S("lab物件(136)")));
    EXPECT_TRUE(t.contains(S("lab物件(153)")));
    EXPECT_FALSE(t.contains(S("txtTrain(0)")));
}

} // namespace
