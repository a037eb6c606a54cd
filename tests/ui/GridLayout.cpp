#include "core/AppContext.h"
#include "core/IniFile.h"
#include "support/TestSupport.h"
#include "ui/cGridView.h"
#include "ui/mVSFlex.h"

#include <QDir>
#include <QHeaderView>
#include <functional>
#include <gtest/gtest.h>

namespace {
const QString kSection = QStringLiteral("Bukken1");
const QString kCode = QStringLiteral("B1");

// A plain grid with keyed columns in the given order, widths 500 twips, alignment 1, and data rows.
struct Grid
{
    cGridView view;
    Grid(const QStringList &keys, int dataRows = 2)
    {
        QDir().mkpath(TestSupport::AppDir() + QStringLiteral("B_system"));
        view.SetCols(int(keys.size()) + 1);
        view.SetRows(dataRows + 1);
        for (int c = 1; c <= keys.size(); ++c) {
            view.SetColKey(c, keys[c - 1]);
            view.SetColWidth(c, 500);
            view.SetColAlignment(c, 1);
        }
    }
    QString Order() const
    {
        QStringList k;
        for (int c = 1; c < view.Cols(); ++c)
            k << view.ColKey(c);
        return k.join(QLatin1Char(','));
    }
};

void Write(const QString &section, const QString &key, const QString &value, bool shared = false)
{
    ASSERT_TRUE(IniFile::WriteString(mVSFlex::LayoutFile(kCode, shared), section, key, value));
}

int Read(const QString &section, const QString &key)
{
    return IniFile::ReadInt(mVSFlex::LayoutFile(kCode, false), section, key, -999);
}
} // namespace

TEST(GridLayout, FileNames)
{
    EXPECT_EQ(mVSFlex::LayoutFile(QStringLiteral("TB3"), false),
              gAppPath + QStringLiteral("B_system/TESTPCB_SysColTB3.ini"));
    EXPECT_EQ(mVSFlex::LayoutFile(QStringLiteral("TB3"), true), gAppPath + QStringLiteral("B_system/B_SysCol.ini"));
}

TEST(GridLayout, NoFileMovesNothingAndSetsDefaults)
{
    Grid g({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    g.view.SetFrozenCols(2);
    g.view.SetRowHeight(-1, 600);
    mVSFlex::LoadGridLayout(kSection, g.view, kCode, true);
    EXPECT_EQ(g.Order(), QStringLiteral("A,B,C"));
    EXPECT_EQ(g.view.FrozenCols(), 0);
    for (int r = 0; r < g.view.Rows(); ++r)
        EXPECT_EQ(g.view.RowHeight(r), 225) << r;
    for (int c = 1; c < g.view.Cols(); ++c) {
        EXPECT_EQ(g.view.ColWidth(c), 500);
        EXPECT_EQ(g.view.ColAlignment(c), 1);
    }
}

// Stored positions against a current order: the resulting order and which columns took stored widths.
struct PositionCase
{
    const char *name;
    QStringList current;
    QList<std::pair<QString, QString>> positions; // key, stored position
    QString expected;
    QStringList untouched; // keep width 500 and alignment 1
};

class GridLayoutPositions : public ::testing::TestWithParam<PositionCase>
{
};

TEST_P(GridLayoutPositions, Apply)
{
    const PositionCase &p = GetParam();
    Grid g(p.current);
    for (const auto &[key, pos] : p.positions) {
        Write(kSection, key, pos);
        Write(kSection + QStringLiteral("Width"), key, QStringLiteral("1500"));
        Write(kSection, key + QStringLiteral("Align"), QStringLiteral("7"));
    }
    // The columns the load will size, told before it: a list spares fitting them.
    QSet<QString> sized;
    for (const QString &key : p.current)
        if (!p.untouched.contains(key))
            sized.insert(key);
    EXPECT_EQ(mVSFlex::StoredColumns(kSection, g.view, kCode), sized);
    mVSFlex::LoadGridLayout(kSection, g.view, kCode, true);
    EXPECT_EQ(g.Order(), p.expected);
    for (int c = 1; c < g.view.Cols(); ++c) {
        const bool kept = p.untouched.contains(g.view.ColKey(c));
        EXPECT_EQ(g.view.ColWidth(c), kept ? 500 : 1500) << qPrintable(g.view.ColKey(c));
        EXPECT_EQ(g.view.ColAlignment(c), kept ? 1 : 7) << qPrintable(g.view.ColKey(c));
        EXPECT_EQ(g.view.FixedAlignment(c), kept ? 9 : 7) << qPrintable(g.view.ColKey(c));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayoutPositions,
    ::testing::Values(PositionCase{"Reorder", {"A", "B", "C"}, {{"A", "3"}, {"B", "1"}, {"C", "2"}}, "B,C,A", {}},
                      PositionCase{"OutOfRangeStays",
                                   {"A", "B", "C", "D"},
                                   {{"A", "0"}, {"B", "-2"}, {"C", "9"}, {"D", "1"}},
                                   "D,A,B,C",
                                   {"A", "B", "C"}},
                      PositionCase{
                          "SamePositionLaterWins", {"A", "B", "C"}, {{"A", "3"}, {"C", "3"}}, "A,B,C", {"A", "B"}},
                      PositionCase{"GapsShiftEarlierMoves", {"C", "A", "B"}, {{"A", "2"}, {"C", "3"}}, "A,B,C", {"B"}},
                      PositionCase{"TextValueReadsAsZero", {"A", "B"}, {{"A", "x2"}, {"B", "1abc"}}, "B,A", {"A"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GridLayout, ZeroWidthReadsAsDefault)
{
    Grid g({QStringLiteral("A"), QStringLiteral("B")});
    Write(kSection, QStringLiteral("A"), QStringLiteral("1"));
    Write(kSection + QStringLiteral("Width"), QStringLiteral("A"), QStringLiteral("0"));
    Write(kSection, QStringLiteral("B"), QStringLiteral("2")); // no width stored
    mVSFlex::LoadGridLayout(kSection, g.view, kCode, true);
    EXPECT_EQ(g.view.ColWidth(1), 1000);
    EXPECT_EQ(g.view.ColWidth(2), 1000);
    EXPECT_EQ(g.view.ColAlignment(1), 9);
}

TEST(GridLayout, WithoutColumnsOnlyRowHeights)
{
    Grid g({QStringLiteral("A"), QStringLiteral("B")});
    Write(kSection, QStringLiteral("A"), QStringLiteral("2"));
    Write(kSection, QStringLiteral("FrozenCol"), QStringLiteral("1"));
    Write(kSection, QStringLiteral("RowHeight"), QStringLiteral("450"));
    mVSFlex::LoadGridLayout(kSection, g.view, kCode, false);
    EXPECT_EQ(g.Order(), QStringLiteral("A,B"));
    EXPECT_EQ(g.view.FrozenCols(), 0);
    EXPECT_EQ(g.view.RowHeight(1), 450);
    EXPECT_EQ(g.view.RowHeight(2), 450);
    EXPECT_EQ(g.view.RowHeight(0), 225);
}

TEST(GridLayout, HeaderOnlyGrid)
{
    Grid g({QStringLiteral("A"), QStringLiteral("B")}, 0);
    Write(kSection, QStringLiteral("A"), QStringLiteral("1"));
    Write(kSection, QStringLiteral("AAlign"), QStringLiteral("4"));
    mVSFlex::LoadGridLayout(kSection, g.view, kCode, true);
    EXPECT_EQ(g.view.ColAlignment(1), 4); // the key family sets alignments on a header-only grid
    g.view.SetColAlignment(1, 1);
    mVSFlex::LoadGridLayoutByFields(kSection, g.view, {QStringLiteral("A"), QStringLiteral("B")}, kCode);
    EXPECT_EQ(g.view.ColAlignment(1), 1); // the field family does not
    mVSFlex::SaveGridLayout(kSection, g.view, kCode);
    mVSFlex::SaveGridLayoutByFields(kSection, g.view, kCode);
    EXPECT_EQ(Read(kSection, QStringLiteral("RowHeight")), -999);
    EXPECT_EQ(Read(kSection, QStringLiteral("FrozenCol")), 0);
}

// The stored order and widths reach the frozen columns too, which show the columns now in front.
TEST(GridLayout, LoadedOrderReachesTheFrozenColumns)
{
    Grid g({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Write(kSection, QStringLiteral("C"), QStringLiteral("1"));
    Write(kSection, QStringLiteral("FrozenCol"), QStringLiteral("1"));
    Write(kSection + QStringLiteral("Width"), QStringLiteral("C"), QStringLiteral("1500"));
    mVSFlex::LoadGridLayout(kSection, g.view, kCode, true);
    ASSERT_EQ(g.Order(), QStringLiteral("C,A,B"));
    QTableView *frozen = nullptr;
    for (QTableView *v : g.view.findChildren<QTableView *>())
        frozen = v != &g.view ? v : frozen;
    ASSERT_TRUE(frozen);
    const int c = g.view.LogicalOf(1), a = g.view.LogicalOf(2);
    EXPECT_EQ(frozen->horizontalHeader()->visualIndex(c), 0);
    EXPECT_FALSE(frozen->isColumnHidden(c));
    EXPECT_TRUE(frozen->isColumnHidden(a));
    EXPECT_EQ(frozen->columnWidth(c), g.view.columnWidth(c));
}

TEST(GridLayout, SaveWritesPositionsWidthsAndFrozenCount)
{
    Grid g({QStringLiteral("選択"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    g.view.MoveColumn(4, 2); // 選択, C, A, B
    g.view.SetColWidth(2, 1230);
    g.view.SetFrozenCols(3); // the window's own selection column and two data columns
    g.view.SetRowHeight(-1, 300);
    mVSFlex::SaveGridLayout(kSection, g.view, kCode, true);
    EXPECT_EQ(Read(kSection, QStringLiteral("FrozenCol")), 2);
    EXPECT_EQ(Read(kSection, QStringLiteral("RowHeight")), 300);
    // The positions are the data columns' own, as the lists without a selection column read them.
    EXPECT_EQ(Read(kSection, QStringLiteral("C")), 1);
    EXPECT_EQ(Read(kSection, QStringLiteral("B")), 3);
    EXPECT_EQ(Read(kSection, QStringLiteral("選択")), -999);
    EXPECT_EQ(Read(kSection + QStringLiteral("Width"), QStringLiteral("C")), 1230);
    g.view.SetColAlignment(2, 7);
    mVSFlex::SaveColumnAlign(kSection, g.view, kCode);
    EXPECT_EQ(Read(kSection, QStringLiteral("CAlign")), 7);
    EXPECT_EQ(Read(kSection, QStringLiteral("AAlign")), 1);

    // Loading applies the stored count unchanged, and the same layout comes back on a fresh grid, loaded before
    // its window adds the selection column.
    Grid fresh({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    mVSFlex::LoadGridLayout(kSection, fresh.view, kCode, true);
    EXPECT_EQ(fresh.Order(), QStringLiteral("C,A,B"));
    EXPECT_EQ(fresh.view.FrozenCols(), 2);
    EXPECT_EQ(fresh.view.ColWidth(1), 1230);
    EXPECT_EQ(fresh.view.ColAlignment(1), 7);
    EXPECT_EQ(fresh.view.RowHeight(1), 300);
}

// The save after a save: whatever changed between them is written, in either section, the rest stays.
TEST(GridLayout, SaveAgainWritesWhatChanged)
{
    Grid g({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    mVSFlex::SaveGridLayout(kSection, g.view, kCode);
    mVSFlex::SaveGridLayout(kSection, g.view, kCode); // nothing changed
    EXPECT_EQ(Read(kSection, QStringLiteral("C")), 3);
    struct Case
    {
        const char *what;
        std::function<void(cGridView &)> change;
        QString section, key;
        int expected;
    };
    const Case cases[] = {
        {"a width", [](cGridView &v) { v.SetColWidth(2, 1500); }, kSection + QStringLiteral("Width"),
         QStringLiteral("B"), 1500},
        {"a move", [](cGridView &v) { v.MoveColumn(3, 1); }, kSection, QStringLiteral("C"), 1},
        {"the frozen count", [](cGridView &v) { v.SetFrozenCols(2); }, kSection, QStringLiteral("FrozenCol"), 2},
        {"the row height", [](cGridView &v) { v.SetRowHeight(-1, 420); }, kSection, QStringLiteral("RowHeight"), 420},
    };
    for (const Case &c : cases) {
        c.change(g.view);
        mVSFlex::SaveGridLayout(kSection, g.view, kCode);
        EXPECT_EQ(Read(c.section, c.key), c.expected) << c.what;
    }
    EXPECT_EQ(Read(kSection + QStringLiteral("Width"), QStringLiteral("A")), 500);
    Grid fresh({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    mVSFlex::LoadGridLayout(kSection, fresh.view, kCode, true);
    EXPECT_EQ(fresh.Order(), QStringLiteral("C,A,B"));
}

TEST(GridLayout, ResetReadsSharedFileAndSaveMakesItTheComputers)
{
    Grid g({QStringLiteral("A"), QStringLiteral("B")});
    Write(kSection, QStringLiteral("A"), QStringLiteral("2"), true);
    Write(kSection + QStringLiteral("Width"), QStringLiteral("A"), QStringLiteral("2000"), true);
    Write(kSection, QStringLiteral("A"), QStringLiteral("1")); // the computer's own, not read by a reset
    mVSFlex::LoadGridLayout(kSection, g.view, kCode, true, true);
    mVSFlex::SaveGridLayout(kSection, g.view, kCode);
    mVSFlex::SaveColumnAlign(kSection, g.view, kCode);
    EXPECT_EQ(g.Order(), QStringLiteral("B,A"));
    EXPECT_EQ(Read(kSection, QStringLiteral("A")), 2);
    EXPECT_EQ(Read(kSection + QStringLiteral("Width"), QStringLiteral("A")), 2000);
    EXPECT_EQ(IniFile::ReadInt(mVSFlex::LayoutFile(kCode, true), kSection, QStringLiteral("B"), -1), -1);
}

TEST(GridLayout, FieldFamilyRowHeightsAndColumnZero)
{
    Grid g({QStringLiteral("顧客番号"), QStringLiteral("対応日")});
    mVSFlex::LoadGridLayoutByFields(QStringLiteral("Schedul"), g.view, {QStringLiteral("顧客番号")}, kCode);
    EXPECT_EQ(g.view.RowHeight(1), 300);
    EXPECT_EQ(g.view.RowHeight(0), 300);
    EXPECT_EQ(g.view.ColWidth(0), 405);
    mVSFlex::LoadGridLayoutByFields(QStringLiteral("Send"), g.view, {}, kCode);
    EXPECT_EQ(g.view.RowHeight(1), 225);
    // Only the fields given are placed: 対応日 has a position but is no field of this list.
    Write(QStringLiteral("Send"), QStringLiteral("対応日"), QStringLiteral("1"));
    mVSFlex::LoadGridLayoutByFields(QStringLiteral("Send"), g.view, {QStringLiteral("顧客番号")}, kCode);
    EXPECT_EQ(g.Order(), QStringLiteral("顧客番号,対応日"));
}

TEST(GridLayout, ApplyRowHeightToAll)
{
    Grid g({QStringLiteral("A")}, 3);
    g.view.SetRowHeight(2, 510);
    mVSFlex::ApplyRowHeightToAll(-1, g.view);
    EXPECT_EQ(g.view.RowHeight(1), 225);
    EXPECT_EQ(g.view.RowHeight(2), 510);
    mVSFlex::ApplyRowHeightToAll(2, g.view);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(g.view.RowHeight(r), 510) << r;
}

TEST(GridLayout, ReshapingKeepsTheColumnsThatStay)
{
    Grid g({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    g.view.MoveColumn(3, 1);
    g.view.SetColWidth(1, 1800);
    g.view.SetRows(20);
    g.view.SetRows(1);
    EXPECT_EQ(g.Order(), QStringLiteral("C,A,B"));
    EXPECT_EQ(g.view.ColWidth(1), 1800);
    g.view.SetRows(3);
    EXPECT_EQ(g.view.RowHeight(2), 225);
}

TEST(GridLayout, SortKeyOfARemovedColumnGoesWithIt)
{
    Grid g({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ASSERT_TRUE(g.view.SortByKeys({{QStringLiteral("C"), true}}));
    g.view.SetCols(3);
    EXPECT_TRUE(g.view.SortKeys().isEmpty());
    g.view.SetCols(4);
    g.view.SetColKey(3, QStringLiteral("D"));
    EXPECT_TRUE(g.view.SortKeys().isEmpty());
}
