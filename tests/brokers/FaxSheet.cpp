// The FAX sheet of the ticked properties: the header, the rows under the marker row, sheets per recipient, and
// the failures that reach the FAX road.
#include "FaxSupport.h"
#include "XlsxSupport.h"
#include "brokers/IFaxSourceGrid.h"
#include "brokers/cFAX.h"
#include "brokers/cXlsReport.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using TestSupport::S;
using XlsxSupport::Book;

namespace {

// The sending list: each row's tick and 物件番号; 物件コード differs from it on purpose.
class Grid : public IFaxSourceGrid
{
public:
    // Tick and property number of each row, set by the tests before the sheet is built.
    QList<std::pair<bool, qint32>> rows;
    // One more than the data, for the heading row 0 of the grid.
    int RowCount() const override { return int(rows.size()) + 1; }
    QString CellText(int row, const QString &key) const override
    {
        // Data rows start at 1, so row 1 is the first entry; row 0 must not be asked for here.
        const auto &[ticked, number] = rows.at(row - 1);
        // The tick arrives as the text "True" or "False", not as a number.
        if (key == u"選択")
            return ticked ? S("True") : S("False");
        if (key == u"物件番号")
            return QString::number(number);
        return key == u"物件コード" ? S("C%1").arg(number) : QString();
    }
};

// Builds whole workbooks from a template and reads them back from the file. The grid and the
// report belong to the fixture, because the cFAX objects only hold pointers to them.
class FaxSheet : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    TestSupport::FixedToday today{QDate(2026, 3, 1)};
    Grid grid;
    cXlsReport report;
    // The paths handed to the opener, which records them and starts no program. An empty list
    // means that the user was shown nothing.
    QStringList opened;
    QString custom = TestSupport::AppDir() + S("custom.xlsx");

    void SetUp() override
    {
        // The finished workbook is saved under this folder, so it has to exist first.
        QDir().mkpath(gAppPath + S("B_Temp"));
        report.SetOpener([this](const QString &path) { opened << path; });
        // Header markers in column A; the marker row is row 4 (from 0: 3), 18 points high.
        XlsxSupport::MakeTemplate(custom, {{S("S"),
                                            {{S("A1"), S("**H物件番号")},
                                             {S("B1"), S("**送付先")},
                                             {S("C1"), S("**H駅名")},
                                             {S("A4"), S("**物件名")},
                                             {S("B4"), S("**住所2")},
                                             {S("C4"), S("**物件番号")},
                                             {S("D4"), S("**価格変更")},
                                             {S("E4"), S("**賃料変更")}},
                                            {},
                                            {{3, 18.0}},
                                            false,
                                            3}});
        TestSupport::AddPropertyRows(db, 1, {{S("物件名"), S("一番")}, {S("住所2"), S("1-2")}});
        TestSupport::AddPropertyRows(db, 2, {{S("物件名"), S("二番")}});
        // Two line breaks, which make the row three lines high in the height checks.
        TestSupport::AddPropertyRows(db, 3, {{S("物件名"), S("上\r\n中\r\n下")}});
    }
    // A builder ready to run on the given template and sheet; tests change single settings before
    // CreateXlsReport.
    cFAX Fax(const QString &file, const QString &sheet)
    {
        cFAX fax;
        fax.SetSourceXlsReport(&report);
        fax.SetSourceDatabase(db);
        fax.SetSourceFlexGrid(&grid);
        fax.SetFileName(file);
        fax.SetSheetName(sheet);
        fax.SetViewCaption(S("業者"));
        fax.SetSQLString(S("SELECT 物件名, 住所2, 物件番号 FROM B_物件"));
        fax.SetEdition_Symbol(S("B"));
        fax.SetLineFeedCode(S("\r\n"));
        return fax;
    }
};

TEST_F(FaxSheet, NothingTickedGivesTheHeaderSheetAndOpensIt)
{
    const QString shipped = gAppPath + S("B_Temp/Fax_Template.xlsx");
    ASSERT_TRUE(QFile::copy(TestSupport::SourcePath(S("resources/B_Temp/Fax_Template.xlsx")), shipped));
    grid.rows = {{false, 1}, {false, 2}};
    // Each walk mode has its own sheet in the workbook. The twin without the times has fewer
    // columns, so the sender moves from H4 to G4 and the date from M2 to K2.
    for (const qint16 walk : {0, 1}) {
        opened.clear();
        cFAX fax = Fax(shipped, S("元付業者向け"));
        fax.SetWalkMode(walk);
        fax.SetToAddress(S("東西不動産"));
        fax.SetFromName(S("南北住宅"));
        fax.SetRequirement(S("ご確認ください"));
        fax.CreateXlsReport();
        ASSERT_TRUE(TestSupport::SameList(opened, {cXlsReport::ViewFile()}));
        const Book b(opened[0]);
        // Only the sheet that was chosen may remain in the result.
        EXPECT_TRUE(
            TestSupport::SameList(b.Sheets(), {walk ? S("元付業者向け（バス徒歩非表示）") : S("元付業者向け")}));
        EXPECT_EQ(b.Text(0, S("B4")), S("東西不動産"));
        EXPECT_EQ(b.Text(0, walk ? S("G4") : S("H4")), S("南北住宅"));
        EXPECT_EQ(b.Text(0, S("B9")), S("ご確認ください"));
        EXPECT_EQ(b.Text(0, walk ? S("K2") : S("M2")), S("2026/3/1"));
        EXPECT_EQ(b.Text(0, S("A11")), S("物件番号"));
        EXPECT_FALSE(b.Has(0, S("F11")));                // no station caption set
        EXPECT_EQ(b.Text(0, S("A12")), S("**物件番号")); // the rows area untouched
        EXPECT_EQ(b.Title(), S("業者ＦＡＸ"));
    }
    // The owner workbook ships its sheet and twin too.
    cXlsReport owner;
    owner.SetTemplateFile(TestSupport::SourcePath(S("resources/B_Temp/FaxTemplate_Owner.xlsx")));
    owner.ReportStart();
    owner.SheetStart(S("オーナー向け（バス徒歩非表示）"), S("1-99999"));
    int c = 0, r = 0;
    // Fills in the column and the row, both counted from 0, so 11 is row 12 of the sheet, where
    // the other workbook has its markers too.
    owner.FindMarker(S("**物件状況"), c, r, 0);
    EXPECT_EQ(r, 11);
}

// The listing broker's and the owner's name arrive with their 御中, so the shipped sheets carry none of their
// own; the buyer-side sheets name no one in B4 and keep theirs.
TEST_F(FaxSheet, ShippedSheetsSayOnchuOnce)
{
    const struct
    {
        const char *file;
        const char *sheet;
        qint16 walk;
    } cases[] = {{"Fax_Template.xlsx", "元付業者向け", 0},      {"Fax_Template.xlsx", "元付業者向け", 1},
                 {"FaxTemplate_Owner.xlsx", "オーナー向け", 0}, {"FaxTemplate_Owner.xlsx", "オーナー向け", 1},
                 {"Fax_Template.xlsx", "客付業者向け", 0},      {"Fax_Template.xlsx", "客付業者向け", 1}};
    grid.rows = {{false, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + (c.walk ? " walk" : ""));
        const QString shipped = gAppPath + S("B_Temp/") + S(c.file);
        // QFile::copy does not overwrite, and several cases use the same file.
        QFile::remove(shipped);
        ASSERT_TRUE(QFile::copy(TestSupport::SourcePath(S("resources/B_Temp/")) + S(c.file), shipped));
        cFAX fax = Fax(shipped, S(c.sheet));
        fax.SetWalkMode(c.walk);
        // For the buyer-side sheets no address is set, so the one 御中 has to come from the template
        // itself.
        const bool buyers = QString::fromUtf8(c.sheet).startsWith(u"客付");
        if (!buyers)
            fax.SetToAddress(S("中野不動産株式会社　御中"));
        fax.CreateXlsReport();
        const Book b(cXlsReport::ViewFile());
        int onchu = 0;
        // Adds up row 4 from A to M, so the word is found wherever the sheet or the address puts
        // it. A second one anywhere in the row makes the sum 2.
        for (char col = 'A'; col <= 'M'; ++col)
            onchu += int(b.Text(0, QString(QLatin1Char(col)) + u'4').count(u"御中"));
        EXPECT_EQ(onchu, 1);
        if (!buyers) {
            EXPECT_EQ(b.Text(0, S("B4")), S("中野不動産株式会社　御中"));
        }
    }
}

TEST_F(FaxSheet, TickedPropertiesFillTheRowsBelowTheMarkerRow)
{
    // 99 is no longer stored: its row keeps the template's and the next property still moves down.
    grid.rows = {{true, 1}, {false, 2}, {true, 99}, {true, 3}};
    cFAX fax = Fax(custom, S("S"));
    // With code mode 1 the header marker for 物件番号 shows 物件コード.
    fax.SetBCodeMode(1);
    fax.CreateXlsReport();
    const Book b(cXlsReport::ViewFile());
    EXPECT_EQ(b.Text(0, S("A1")), S("物件コード"));
    // The items follow the markers from left to right. Edition B leaves out 賃料変更, so E4 keeps its
    // marker text.
    EXPECT_TRUE(TestSupport::SameList(fax.SplitItem(), {S("物件名"), S("住所2"), S("物件番号"), S("価格変更")}));
    // Counted from 0, so this is row 4 of the sheet.
    EXPECT_EQ(fax.MarkerRow(), 3);
    EXPECT_EQ(b.Text(0, S("A4")), S("一番"));
    EXPECT_EQ(b.Text(0, S("B4")), S("1-2")); // a string, without the text mark
    EXPECT_EQ(b.Text(0, S("C4")), S("1"));
    EXPECT_EQ(b.Text(0, S("E4")), S("**賃料変更")); // not an item of this edition
    // Row 5 belongs to property 99. It gets no values, but it is still used up, which puts
    // property 3 in row 6.
    EXPECT_FALSE(b.Has(0, S("A5")));
    // The stored breaks are CR LF; the cell holds a bare LF.
    EXPECT_EQ(b.Text(0, S("A6")), S("上\n中\n下"));
    EXPECT_EQ(b.Text(0, S("E6")), S("**賃料変更")); // the copied marker row
    EXPECT_TRUE(b.Wraps(0, S("A6")));
    EXPECT_DOUBLE_EQ(b.Height(0, 4), 18.0);
    EXPECT_DOUBLE_EQ(b.Height(0, 6), 18.0); // the two line breaks asked 54, a later value reset it
    EXPECT_FALSE(b.Has(0, S("A7")));

    // A row whose last value has two line breaks ends three times the base height.
    const QString solo = TestSupport::AppDir() + S("solo.xlsx");
    XlsxSupport::MakeTemplate(solo, {{S("S"), {{S("A2"), S("**物件名")}}, {}, {{1, 20.0}}, false, -1}});
    grid.rows = {{true, 3}, {true, 1}};
    cFAX one = Fax(solo, S("S"));
    one.CreateXlsReport();
    const Book s(cXlsReport::ViewFile());
    EXPECT_EQ(s.Text(0, S("A2")), S("上\n中\n下"));
    // Two breaks make three lines: 3 times 20 points is 60. The next row starts again from 20.
    EXPECT_DOUBLE_EQ(s.Height(0, 2), 60.0);
    EXPECT_EQ(s.Text(0, S("A3")), S("一番"));
    EXPECT_DOUBLE_EQ(s.Height(0, 3), 20.0);
}

TEST_F(FaxSheet, EditionChoosesTheChangeItems)
{
    // The symbol is compared without regard to case. Anything other than B, even an empty symbol,
    // selects 賃料変更.
    const struct
    {
        const char *edition;
        const char *last;
    } cases[] = {{"B", "価格変更"}, {"b", "価格変更"}, {"C", "賃料変更"}, {"", "賃料変更"}};
    for (const auto &c : cases) {
        cFAX fax = Fax(custom, S("S"));
        fax.SetEdition_Symbol(S(c.edition));
        report.SetTemplateFile(custom);
        // ScanTemplateMarkers reads the report's current sheet, so the template, the report and
        // the sheet have to be started first, in this order. CreateXlsReport is not called here.
        report.ReportStart();
        report.SheetStart(S("S"), S("1-99999"));
        fax.ScanTemplateMarkers();
        // The fourth item is the change item. value gives an empty text when the list is shorter,
        // so a missing item fails the check without stopping the test.
        EXPECT_EQ(fax.SplitItem().value(3), S(c.last)) << c.edition;
    }
}

// Only neighbours with the same name share a sheet. 甲, 甲, 乙 give two sheets, while 甲, 乙, 甲 give
// three because the second 甲 does not go back to the first sheet. An empty list still gives one
// sheet, with no recipient in its header.
TEST_F(FaxSheet, DestinationsShareASheetWhileTheirNamesRepeat)
{
    grid.rows = {{true, 1}, {true, 2}};
    const struct
    {
        QStringList names;
        QStringList sheets;
        QStringList headers; // "**送付先" of each sheet
    } cases[] = {{{S("甲"), S("甲"), S("乙")}, {S("S"), S("S (2)")}, {S("甲"), S("乙")}},
                 {{S("甲"), S("乙"), S("甲")}, {S("S"), S("S (2)"), S("S (3)")}, {S("甲"), S("乙"), S("甲")}},
                 {{}, {S("S")}, {QString()}}};
    for (const auto &c : cases) {
        cFAX fax = Fax(custom, S("S"));
        fax.SetOperationMode(1);
        QList<FaxDestination> list;
        for (const QString &n : c.names)
            list << FaxDestination{n, S("03-1"), S("03-2")};
        fax.SetDestinationList(list);
        fax.CreateXlsReport();
        const Book b(cXlsReport::ViewFile());
        // An assertion, since the checks below address the sheets by index.
        ASSERT_TRUE(TestSupport::SameList(b.Sheets(), c.sheets));
        for (int i = 0; i < c.headers.size(); ++i)
            EXPECT_EQ(b.Text(i, S("B1")), c.headers[i]) << i;
        // True just for the first case. Two ticked properties fill rows 4 and 5, row 6 stays
        // empty, and the second run for 甲 starts in row 7.
        if (c.names.size() == 3 && c.sheets.size() == 2) {
            // The first sheet holds both runs of 甲 with one untouched row between them.
            EXPECT_EQ(b.Text(0, S("A4")), S("一番"));
            EXPECT_EQ(b.Text(0, S("A5")), S("二番"));
            EXPECT_FALSE(b.Has(0, S("A6")));
            EXPECT_EQ(b.Text(0, S("A7")), S("一番"));
            EXPECT_EQ(b.Text(0, S("A8")), S("二番"));
            EXPECT_EQ(b.Text(1, S("A4")), S("一番"));
            EXPECT_FALSE(b.Has(1, S("A6")));
        }
    }
}

TEST_F(FaxSheet, FailuresReachTheCallerAndShowNothing)
{
    grid.rows = {{true, 1}};
    cFAX fax = Fax(custom, S("S"));
    // Walk mode 1 looks for the sheet name with （バス徒歩非表示） added, which this template lacks; the
    // missing sheet raises error 9.
    fax.SetWalkMode(1); // the template has no twin
    EXPECT_EQ(TestSupport::ErrorOf([&] { fax.CreateXlsReport(); }), 9);
    EXPECT_TRUE(opened.isEmpty());
    // The failure comes before anything is saved, so no half-filled workbook is left to open.
    EXPECT_FALSE(QFile::exists(cXlsReport::ViewFile()));

    // B_Temp a plain file: the workbook cannot be saved.
    ASSERT_TRUE(QDir(gAppPath + S("B_Temp")).removeRecursively());
    TestSupport::WriteBytes(gAppPath + S("B_Temp"), "x");
    cFAX plain = Fax(custom, S("S"));
    // Error 75 is the path/file access error. The sheet is filled by then, but the opener must
    // still not be called.
    EXPECT_EQ(TestSupport::ErrorOf([&] { plain.CreateXlsReport(); }), 75);
    EXPECT_TRUE(opened.isEmpty());
    // The file that blocks the folder must be left as it was.
    EXPECT_EQ(TestSupport::ReadBytes(gAppPath + S("B_Temp")), QByteArray("x"));

    // Checked by the start of its message and not by a number, since this text tells the user that
    // the template could not be read.
    cFAX old = Fax(TestSupport::AppDir() + S("Fax_Template.xls"), S("S"));
    TestSupport::WriteBytes(TestSupport::AppDir() + S("Fax_Template.xls"), "not a workbook");
    try {
        old.CreateXlsReport();
        // Reached only when nothing was thrown, which would otherwise pass unnoticed.
        ADD_FAILURE();
    } catch (const TvError &e) {
        EXPECT_TRUE(e.Description().startsWith(S("FAX用紙を読み込めません。")));
    }
}

} // namespace
