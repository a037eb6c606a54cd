// The FAX sheet engine on .xlsx templates: output sheets copied from template sheets with what belongs to them,
// values and row copies as the finished workbook holds them, and the templates it refuses.
#include "XlsxSupport.h"
#include "brokers/cOoxmlPackage.h"
#include "brokers/cXlsReport.h"
#include "core/AppContext.h"
#include "core/TvError.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using TestSupport::S;
using XlsxSupport::Book;

namespace {

TEST(XmlTree, KeepsNamesAndDeclarationsAsWritten)
{
    // mc:Ignorable names a prefix that is declared only after it, so this input also checks that
    // attributes and declarations keep their order among each other.
    const QByteArray in = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<x:root xmlns:x=\"urn:main\" xmlns:mc=\"urn:mc\" mc:Ignorable=\"x14ac\" "
                          "xmlns:x14ac=\"urn:x14ac\"><x14ac:e v=\"1\">a &amp; b</x14ac:e><x:t xml:space=\"preserve\"> "
                          "</x:t><!-- kept --></x:root>";
    auto root = XmlTree::Parse(in);
    ASSERT_TRUE(root);
    const QString out = QString::fromUtf8(XmlTree::Write(*root));
    EXPECT_TRUE(out.contains(S("<x:root xmlns:x=\"urn:main\" xmlns:mc=\"urn:mc\" mc:Ignorable=\"x14ac\" "
                               "xmlns:x14ac=\"urn:x14ac\">")))
        << qPrintable(out);
    // The child x:t uses the same prefix, and it must not declare it a second time.
    EXPECT_EQ(out.count(S("xmlns:x=")), 1);
    EXPECT_TRUE(out.contains(S("<x14ac:e v=\"1\">a &amp; b</x14ac:e><x:t xml:space=\"preserve\"> </x:t>")));
    EXPECT_TRUE(out.contains(S("<!-- kept -->")));
    EXPECT_EQ(XmlTree::Parse("<a><b></a>"), nullptr);
}

TEST(OoxmlPackage, TargetsBetweenParts)
{
    // A target is taken from the folder of the part that refers to it: ".." climbs from
    // xl/worksheets to xl. A leading slash starts at the package root, and so does an empty source
    // part.
    EXPECT_EQ(cOoxmlPackage::Resolve(S("xl/worksheets/sheet1.xml"), S("../drawings/drawing1.xml")),
              S("xl/drawings/drawing1.xml"));
    EXPECT_EQ(cOoxmlPackage::Resolve(S("xl/workbook.xml"), S("/xl/styles.xml")), S("xl/styles.xml"));
    EXPECT_EQ(cOoxmlPackage::Resolve(QString(), S("xl/workbook.xml")), S("xl/workbook.xml"));
    EXPECT_EQ(cOoxmlPackage::Relative(S("xl/worksheets/sheet2.xml"), S("xl/drawings/drawing3.xml")),
              S("../drawings/drawing3.xml"));
    EXPECT_EQ(cOoxmlPackage::Relative(S("xl/workbook.xml"), S("xl/worksheets/sheet1.xml")), S("worksheets/sheet1.xml"));
    EXPECT_EQ(cOoxmlPackage::RelsOf(S("xl/workbook.xml")), S("xl/_rels/workbook.xml.rels"));
    int c = 0, r = 0;
    EXPECT_TRUE(cXlsReport::ParseCellRef(S("AB12"), c, r));
    // Column and row count from 0, column first: AB is 1*26+2 = 28, which gives 27, and row 12
    // gives 11.
    EXPECT_EQ(std::pair(c, r), std::pair(27, 11));
    EXPECT_EQ(cXlsReport::CellRef(27, 11), S("AB12"));
    // Refused are a reference without letters, one with four letters, row 0, and a row number too
    // large for a 32-bit integer.
    for (const char *bad : {"12", "AAAA1", "A0", "A99999999999"})
        EXPECT_FALSE(cXlsReport::ParseCellRef(S(bad), c, r)) << bad;
}

// Writes the template anew before each test. Sheet T has markers, three merged ranges, a height of
// 18 for row 5, an image and a print area; U has one marker and none of the rest, so it shows what
// a plain sheet must not gain.
class XlsReport : public ::testing::Test
{
protected:
    QString dir = TestSupport::AppDir();
    QString templ = dir + S("templ.xlsx");
    QString out = dir + S("out.xlsx");
    void SetUp() override
    {
        XlsxSupport::MakeTemplate(templ, {{S("T"),
                                           {{S("A1"), S("見出し")},
                                            {S("B3"), S("**A")},
                                            {S("A5"), S("**X")},
                                            {S("B5"), S("**Y")},
                                            {S("A7"), S("古い行")}},
                                           {S("A1:C1"), S("B5:C5"), S("A7:D7")},
                                           {{4, 18.0}},
                                           true,
                                           4},
                                          {S("U"), {{S("A1"), S("**A")}}, {}, {}, false, -1}});
    }
};

TEST_F(XlsReport, OutputSheetsAreCopiesWithWhatBelongsToThem)
{
    cXlsReport x;
    x.SetTemplateFile(templ);
    x.ReportStart();
    x.SetOutputSetting(0);
    x.SheetStart(S("T"), S("1-99999"));
    int c = 0, r = 0;
    x.CellOfMarker(S("**A"), c, r);
    // The leading apostrophe marks the value as text and is not part of it: the saved cell reads
    // 1-2.
    x.SetCellValue(c, r, S("'1-2"));
    // The template's place is still found once the marker cell holds a value.
    x.FindMarker(S("**A"), c, r, 0);
    EXPECT_EQ(std::pair(c, r), std::pair(1, 2));
    // FindMarker reports a marker that is not there as -1, -1, whereas CellOfMarker raises error 9
    // for it.
    x.FindMarker(S("**none"), c, r, 0);
    EXPECT_EQ(std::pair(c, r), std::pair(-1, -1));
    // Rows count from 0 here, so 4 is the sheet's row 5, the one the template gives its own
    // height.
    EXPECT_DOUBLE_EQ(x.RowHeight(4), 18.0);
    EXPECT_DOUBLE_EQ(x.RowHeight(2), 15.0); // the sheet's default
    // Copies row 5 over row 7, with its texts and its merged range. The value for A7 has to
    // follow, because the copy would otherwise put **X over it.
    x.RowCopy(4, 6);
    x.SetCellValue(0, 6, S("上\r\n下"));
    x.SetRowHeight(6, 36);
    x.SheetEnd();
    x.SheetStart(S("T"), S("1-99999"));
    x.SheetEnd();
    x.SheetStart(S("U"), S("1-99999"));
    x.SheetEnd();
    x.SetViewCaption(S("業者ＦＡＸ"));
    x.Save(out);

    const Book b(out);
    // Starting T a second time adds another sheet, and the name already taken gets " (2)"
    // appended.
    EXPECT_TRUE(TestSupport::SameList(b.Sheets(), {S("T"), S("T (2)"), S("U")}));
    EXPECT_EQ(b.Text(0, S("B3")), S("1-2"));
    // The CR LF of the value is stored as a single LF, and the cell is set to wrap so that both
    // lines show.
    EXPECT_EQ(b.Text(0, S("A7")), S("上\n下"));
    EXPECT_TRUE(b.Wraps(0, S("A7")));
    EXPECT_FALSE(b.Wraps(0, S("B3")));
    EXPECT_EQ(b.Text(0, S("B7")), S("**Y")); // the copy overwrote the old row
    EXPECT_DOUBLE_EQ(b.Height(0, 7), 36.0);
    // B5:C5 came along as B7:C7, and the old A7:D7 is gone; keeping both would leave two merged
    // ranges overlapping in row 7.
    EXPECT_TRUE(TestSupport::SameList(b.Merges(0), {S("A1:C1"), S("B5:C5"), S("B7:C7")}));
    EXPECT_EQ(b.Text(1, S("B3")), S("**A")); // the second copy starts from the template again
    EXPECT_EQ(b.Text(1, S("A7")), S("古い行"));
    // The template's print area ends at row 5, but in both copies it must reach row 7, where their
    // last cells are. Each name carries the index and the quoted name of its own sheet.
    EXPECT_TRUE(TestSupport::SameList(
        b.DefinedNames(), {S("_xlnm.Print_Area|0|'T'!$A$1:$D$7"), S("_xlnm.Print_Area|1|'T (2)'!$A$1:$D$7")}));
    // Each copy has its own drawing; the image stays one.
    const QStringList d0 = b.Related(0), d1 = b.Related(1);
    ASSERT_EQ(d0.size(), 1);
    ASSERT_EQ(d1.size(), 1);
    EXPECT_NE(d0[0], d1[0]);
    EXPECT_TRUE(b.Package().Has(d0[0]) && b.Package().Has(d1[0]));
    EXPECT_TRUE(b.Related(2).isEmpty());
    EXPECT_TRUE(b.ContentTypeFaults().isEmpty()) << qPrintable(b.ContentTypeFaults().join(u' '));
    EXPECT_EQ(b.Title(), S("業者ＦＡＸ"));
}

TEST_F(XlsReport, RefusesTemplatesItCannotRead)
{
    const QString refusal = S("FAX用紙を読み込めません。\r\nExcel ブック (*.xlsx) の用紙を指定してください。");
    TestSupport::WriteBytes(dir + S("old.xls"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, 0));
    for (const QString &file : {dir + S("old.xls"), dir + S("missing.xlsx")}) {
        // A new report for each file, so that the first refusal cannot influence the second.
        cXlsReport x;
        x.SetTemplateFile(file);
        try {
            x.ReportStart();
            // Reached only if ReportStart accepts the file. The catch is written out because the
            // message is compared here, not just the error number.
            ADD_FAILURE() << qPrintable(file);
        } catch (const TvError &e) {
            EXPECT_EQ(e.Description(), refusal);
        }
    }
    cXlsReport x;
    x.SetTemplateFile(templ);
    x.ReportStart();
    // An unknown sheet name raises 9 and starts nothing, which is why the Save after it still
    // finds no sheet; the report stays usable for the SheetStart of U.
    EXPECT_EQ(TestSupport::ErrorOf([&] { x.SheetStart(S("T（バス徒歩非表示）"), S("1-99999")); }), 9);
    EXPECT_EQ(TestSupport::ErrorOf([&] { x.Save(out); }), 5); // nothing started
    x.SheetStart(S("U"), S("1-99999"));
    int c = 0, r = 0;
    // T has **X but U does not: only the sheet that was started is searched.
    EXPECT_EQ(TestSupport::ErrorOf([&] { x.CellOfMarker(S("**X"), c, r); }), 9);
    // A folder that is a plain file: the error reaches the caller and nothing is left.
    TestSupport::WriteBytes(dir + S("plain"), "x");
    EXPECT_EQ(TestSupport::ErrorOf([&] { x.Save(dir + S("plain/out.xlsx")); }), 75);
    // The pattern matches any name containing "out", so a partly written file with a longer name
    // would be noticed too.
    EXPECT_EQ(QDir(dir).entryList({S("*out*")}).size(), 0);
}

} // namespace
