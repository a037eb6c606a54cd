// The four list layouts: positions, keys, widths, hidden columns, and reading a cell by key.
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "import/cReinsList.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Lays out one list object for different area codes and checks the columns, widths and cell
// lookups that result. The layout takes the area, the pixel unit and the two railway captions from
// globals, so SetUp sets them before each test and Laid writes the area before it calls
// SetupReinsListColumns. Each known area replaces the layout before it on the same list. Cells are
// then written by column number and read back by key, which need not equal the caption shown in
// row 0.
class ReinsLayouts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gPixelUnit = 15;
        gTrainName = S("沿線名");
        gStationName = S("駅名");
    }
    cReinsList &Laid(short area)
    {
        gReinsArea = area;
        list.SetupReinsListColumns();
        return list;
    }
    QStringList Keys()
    {
        QStringList keys;
        for (int c = 0; c < list.Cols(); ++c)
            keys << list.ColKey(c);
        return keys;
    }
    cReinsList list;
};

TEST_F(ReinsLayouts, ColumnsHiddenColumnsAndWidths)
{
    Laid(2);
    EXPECT_EQ(list.Cols(), 62);
    for (int c = 0; c < list.Cols(); ++c)
        EXPECT_EQ(list.ColHidden(c), c >= 30 && c <= 32) << c;
    // Widths are scaled by gPixelUnit, which SetUp sets to 15, so 260 becomes 3900.
    EXPECT_EQ(list.ColWidth(13), 260 * 15);
    EXPECT_EQ(list.HeaderAlignment(0), 0);
    EXPECT_EQ(list.HeaderAlignment(61), 5);
    EXPECT_EQ(list.RowHeight(0), 0);

    // The comma operator lays out area 3 first and drops that result, so Keys reads the new
    // columns.
    const QStringList area3 = (Laid(3), Keys());
    EXPECT_EQ(area3.size(), 79);
    EXPECT_EQ(Keys(), (Laid(4), Keys()));
    EXPECT_TRUE(list.ColHidden(15));
    EXPECT_TRUE(list.ColHidden(17));

    // Area -1 has a layout of its own with 72 columns, unlike area 6 below, which changes nothing.
    EXPECT_EQ(Laid(-1).Cols(), 72);
    EXPECT_EQ(list.ColIndex(S("沿線番号")), 10);

    Laid(5);
    EXPECT_EQ(list.Cols(), 90);
    EXPECT_EQ(list.RowHeight(0), cReinsList::kRowHeight);
    EXPECT_TRUE(list.ColHidden(85));
    EXPECT_EQ(list.TextMatrix(0, 85), S("登記地目"));
    // An unknown area keeps the columns and rows.
    list.SetRows(3);
    Laid(6);
    EXPECT_EQ(list.Cols(), 90);
    EXPECT_EQ(list.Rows(), 3);
}

TEST_F(ReinsLayouts, KeysThatDifferFromCaptionsAndTheRailwayNames)
{
    Laid(5);
    list.SetRows(2);
    const struct
    {
        const char *key, *caption;
    } renamed[] = {
        {"駐車場料金", "駐車場月額"}, {"西暦築年月", "築年月"}, {"計測方法", "計算方法"}, {"管理組合", "管理組合有無"}};
    // The column is found by its caption, filled, and read back by its key; the caption itself is
    // no key and reads empty.
    for (const auto &r : renamed) {
        const int col = int(list.RowTexts(0).indexOf(S(r.caption)));
        ASSERT_GE(col, 0) << r.caption;
        list.SetTextMatrix(1, col, S(r.key) + S("値"));
        EXPECT_EQ(list.GetReinsCell(1, S(r.key)), S(r.key) + S("値"));
        EXPECT_EQ(list.GetReinsCell(1, S(r.caption)), S("")) << r.caption;
    }
    EXPECT_EQ(list.GetReinsCell(0, S("取込")), S("取込"));

    gTrainName = S("路線");
    Laid(5);
    EXPECT_EQ(list.TextMatrix(0, 12), S("路線"));
    // The fixed key still finds column 12 although the caption changed, while the caption text
    // finds nothing.
    EXPECT_EQ(list.ColIndex(cReinsList::kLineKey), 12);
    EXPECT_EQ(list.ColIndex(S("路線")), -1);
    EXPECT_EQ(list.GetReinsCell(0, S("沿線番号")), S(""));
    // Changing the setting does not change a laid-out list.
    gTrainName = S("沿線名");
    EXPECT_EQ(list.TextMatrix(0, 12), S("路線"));
    // Captions empty, as on a new folder, or alike: the line and the station keep their own columns.
    for (const QString &station : {QString(), S("路線")}) {
        gTrainName = station.isEmpty() ? QString() : S("路線");
        gStationName = station;
        for (const short area : {short(2), short(3), short(5)}) {
            Laid(area);
            // With empty or equal captions only the fixed keys can tell the two columns apart.
            const int line = list.ColIndex(cReinsList::kLineKey);
            EXPECT_GT(line, 0) << area;
            EXPECT_EQ(list.ColIndex(cReinsList::kStationKey), line + 1) << area;
            EXPECT_EQ(list.TextMatrix(0, line), gTrainName);
            EXPECT_EQ(list.TextMatrix(0, line + 1), station);
        }
    }
    gTrainName = S("沿線名");
    gStationName = S("駅名");
}

TEST_F(ReinsLayouts, CellsReadByKeyTrimOnlyAsciiSpacesAndIgnoreTheShownOrder)
{
    Laid(0);
    list.SetRows(2);
    list.SetTextMatrix(1, 5, S(" 12.5 "));
    list.SetTextMatrix(1, 6, S("　12.5"));
    // The ASCII spaces around 12.5 are cut, but the full-width space in the next check stays part
    // of the value.
    EXPECT_EQ(list.GetReinsCell(1, S("価格")), S("12.5"));
    EXPECT_EQ(list.GetReinsCell(1, S("土地面積")), S("　12.5"));
    // A row past the end, a negative row and a key this layout lacks all read as empty text.
    EXPECT_EQ(list.GetReinsCell(7, S("価格")), S(""));
    EXPECT_EQ(list.GetReinsCell(-1, S("価格")), S(""));
    EXPECT_EQ(list.GetReinsCell(1, S("利回り")), S(""));

    // Moving a column changes its position only: column 5 is now shown last and column 6 takes
    // position 5, yet the key still reads the value stored in column 5.
    list.MoveColumn(5, list.Cols() - 1);
    EXPECT_EQ(list.ColAtPosition(list.Cols() - 1), 5);
    EXPECT_EQ(list.ColAtPosition(5), 6);
    EXPECT_EQ(list.GetReinsCell(1, S("価格")), S("12.5"));
}

} // namespace
