// The mail list's stored column layout.
#include "core/cPrivateProfile.h"
#include "mail/windows/mMailGrid.h"
#include "support/TestSupport.h"
#include "ui/cGridView.h"
#include "ui/mVSFlex.h"

#include <QDir>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Checks that a grid's column layout reaches the ini file and comes back through
// mMail::SaveGridColumns and mMail::LoadGridColumns. Stored values are planted straight into the
// layout file, and a small four-column grid supplies starting widths that show which columns a
// load touched. Both tests work on the same file and section.
void Put(const QString &section, const QString &key, const QString &value)
{
    cPrivateProfile ini;
    ini.SetFileName(mVSFlex::LayoutFile(S("ML"), false));
    ini.SetSectionName(section);
    ini.SetKeyName(key);
    ini.SetStrValue(value);
}

// Columns: unkeyed, 業者名, 送信日, unkeyed.
void Shape(cGridView &grid, int rows)
{
    grid.SetCols(4);
    grid.SetRows(rows);
    grid.SetColKey(1, S("業者名"));
    grid.SetColKey(2, S("送信日"));
    // Gives 700, 701, 702 and 703, so a column left alone can be told from a restored one.
    for (int c = 0; c < 4; ++c)
        grid.SetColWidth(c, 700 + c);
}

TEST(MailGridColumns, LoadRestoresKeyedColumnsWithTheirDefaults)
{
    QDir().mkpath(TestSupport::AppDir() + S("B_system"));
    Put(S("Gyousya-Mail"), S("FrozenCol"), S("1"));
    // Widths sit in the section name plus "Width", alignments in the plain section under the
    // column key plus "Align". A stored 0 is not used as a width: the column comes back at 1000.
    Put(S("Gyousya-MailWidth"), S("業者名"), S("0"));
    Put(S("Gyousya-MailWidth"), S("送信日"), S("2400"));
    Put(S("Gyousya-Mail"), S("送信日Align"), S("4"));
    cGridView grid;
    Shape(grid, 3);
    mMail::LoadGridColumns(S("Gyousya-Mail"), grid, S("ML"));
    EXPECT_EQ(grid.FrozenCols(), 1);
    EXPECT_EQ(grid.RowHeightMin(), 300);
    // Unkeyed column 0 still gets 405, while unkeyed column 3 keeps its 703.
    EXPECT_EQ(grid.ColWidth(0), 405);
    EXPECT_EQ(grid.ColWidth(1), 1000);
    EXPECT_EQ(grid.ColWidth(2), 2400);
    EXPECT_EQ(grid.ColWidth(3), 703);
    EXPECT_EQ(grid.ColAlignment(1), 9);
    EXPECT_EQ(grid.ColAlignment(2), 4);
    EXPECT_EQ(grid.FixedAlignment(2), 4);

    // Only a header row: widths are restored, alignments stay.
    cGridView header;
    Shape(header, 1);
    const int before = header.ColAlignment(2);
    mMail::LoadGridColumns(S("Gyousya-Mail"), header, S("ML"));
    EXPECT_EQ(header.ColWidth(2), 2400);
    EXPECT_EQ(header.ColAlignment(2), before);
}

TEST(MailGridColumns, SaveWritesOnlyKeyedWidths)
{
    QDir().mkpath(TestSupport::AppDir() + S("B_system"));
    cGridView grid;
    Shape(grid, 2);
    grid.SetColWidth(2, 1800);
    mMail::SaveGridColumns(S("Gyousya-Mail"), grid, S("ML"));
    const QString file = mVSFlex::LayoutFile(S("ML"), false);
    EXPECT_EQ(file, TestSupport::AppDir() + S("B_system/TESTPCB_SysColML.ini"));
    cGridView back;
    Shape(back, 2);
    // Differs from the saved 1800, so the width expected below has to come from the file.
    back.SetColWidth(2, 50);
    mMail::LoadGridColumns(S("Gyousya-Mail"), back, S("ML"));
    EXPECT_EQ(back.ColWidth(1), 701);
    EXPECT_EQ(back.ColWidth(2), 1800);
    EXPECT_EQ(back.ColWidth(3), 703);
}

} // namespace
