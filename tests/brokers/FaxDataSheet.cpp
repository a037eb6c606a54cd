// The FAX data sheet: its widths, the rows of the ticked properties one after another, the cells as the workbook
// holds them (read back from the sheet XML) and a failed write that leaves the old sheet.
#include "brokers/AgentSupport.h"
#include "brokers/cFAX.h"
#include "brokers/mFaxDataSheet.h"
#include "core/AppContext.h"
#include "core/TvError.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <zip.h>

using TestSupport::S;

namespace {
// An archive that cannot be opened and an entry that is absent both give an empty array, so a
// later check on the contents fails instead of the read itself.
QByteArray ZipEntry(const QString &path, const char *name)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    QByteArray out;
    if (zip_file_t *f = zip_fopen(z, name, 0)) {
        char buf[4096];
        zip_int64_t n;
        // zip_fread returns 0 at the end and -1 on an error; either ends the loop, so a read error
        // leaves the bytes got so far.
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            out.append(buf, qsizetype(n));
        zip_fclose(f);
    }
    zip_close(z);
    return out;
}

// Cell reference ("B2") to the cell's text, through the shared strings; styles by reference too.
struct SheetCells
{
    QHash<QString, QString> text;
    QHash<QString, int> style;
};
// The shared strings are read first, because a text cell in the sheet holds only an index into
// them.
SheetCells ReadCells(const QString &path)
{
    QStringList shared;
    QXmlStreamReader s(ZipEntry(path, "xl/sharedStrings.xml"));
    QString current;
    while (!s.atEnd()) {
        s.readNext();
        // One shared string may be split into several runs, each with its own t element. The runs
        // are joined until the si element closes, so that the list index still matches the
        // string's number.
        if (s.isStartElement() && s.name() == u"si")
            current.clear();
        else if (s.isStartElement() && s.name() == u"t")
            current += s.readElementText();
        else if (s.isEndElement() && s.name() == u"si")
            shared << current;
    }
    SheetCells cells;
    QXmlStreamReader x(ZipEntry(path, "xl/worksheets/sheet1.xml"));
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            ref = x.attributes().value(S("r")).toString();
            type = x.attributes().value(S("t")).toString();
            // A cell without a style attribute gets 0, the default style. The style is stored even
            // when the cell has no value, while text gets an entry only from a v element; a
            // missing key in text therefore means no value.
            cells.style.insert(ref, x.attributes().value(S("s")).toInt());
        } else if (x.isStartElement() && x.name() == u"v") {
            const QString v = x.readElementText();
            // Type "s" marks an index: with "s" and 2 the text is the third shared string. Other
            // values are kept as they are written, so a number reads back as its digits.
            cells.text.insert(ref, type == u"s" ? shared.value(v.toInt()) : v);
        }
    }
    return cells;
}

// The fault hook is set through a static call and would outlive a test, so TearDown clears it even
// when a test stops early at a failed assertion.
class FaxDataSheet : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    QString path = gAppPath + S("B_Temp/export.xlsx");
    void SetUp() override { QDir().mkpath(gAppPath + S("B_Temp")); }
    void TearDown() override { mFaxDataSheet::SetFaultHook({}); }
    // A null name is stored as NULL, which is how a test gets a property with an empty first item.
    // Each property also gets four rows, with display order 0 to 3, in both the cost and the road
    // table.
    void Property(qint32 no, const QVariant &name, const QString &address2)
    {
        AgentSupport::AddProperty(db, no, 0, 0, 0);
        db.Execute(S("UPDATE B_物件 SET 物件名=?, 住所2=? WHERE 物件番号=?"), {name, address2, no});
        for (int k = 0; k < 4; ++k) {
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, k});
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, k});
        }
    }
    // The four lists run in parallel: index 1 is the item 住所2 with the heading 物件状況(+), 3 mm wide
    // and right-aligned. The heading is expected in the sheet without its "(+)", and the last item
    // has width 0 but still gets its cells.
    cFAX Layout() const
    {
        cFAX fax;
        fax.SetSplitItem({S("物件名"), S("住所2"), S("物件番号")});
        fax.SetSplitName({S("物件名"), S("物件状況(+)"), S("番号")});
        fax.SetSplitWidth({S("10"), S("3"), S("0")});
        fax.SetSplitPos({S("両端"), S("右寄せ"), S("中央寄せ")});
        fax.SetBukkenFontSize(10);
        fax.SetTitleFontSize(12);
        fax.SetLineFeedCode(S("\r"));
        return fax;
    }
};

TEST_F(FaxDataSheet, WidthConversions)
{
    EXPECT_DOUBLE_EQ(mFaxDataSheet::FaxWidthToPixels(0), 0);
    EXPECT_DOUBLE_EQ(mFaxDataSheet::PixelsToColumnWidth(0), 0);
    // 3 mm at 4.1 pixels per mm are 12.3 pixels. By the same factor 10 mm are 41 pixels, which the
    // chained call below turns into 4.5 characters.
    EXPECT_NEAR(mFaxDataSheet::FaxWidthToPixels(3), 12.3, 1e-9);
    EXPECT_NEAR(mFaxDataSheet::PixelsToColumnWidth(12.3), 0.974, 1e-9);
    EXPECT_NEAR(mFaxDataSheet::PixelsToColumnWidth(mFaxDataSheet::FaxWidthToPixels(10)), 4.5, 1e-9);
    // A leading apostrophe only marks the value as text and is dropped; a carriage return becomes
    // the line feed that a cell uses for a line break.
    EXPECT_EQ(mFaxDataSheet::CellText(S("'1-2")), S("1-2"));
    EXPECT_EQ(mFaxDataSheet::CellText(S("上\r下")), S("上\n下"));
}

TEST_F(FaxDataSheet, TickedRowsFollowOneAnotherAndEmptyFirstItemsStay)
{
    // Property 3 has no name, to test the empty first item. Property 6 has the address 1-2, which
    // a spreadsheet could take for a date, so B4 has to show the same characters.
    for (int i = 1; i <= 6; ++i)
        Property(i, i == 3 ? QVariant() : QVariant(S("物件%1").arg(i)), i == 6 ? S("1-2") : S("1"));
    const cFAX fax = Layout();
    // The owner sheet: column A is the first item, empty for property 3.
    mFaxDataSheet::Sheet owner = mFaxDataSheet::BuildSheet(fax, S("SELECT * FROM B_物件"), {1, 3, 6}, 2);
    owner.colour = true;
    mFaxDataSheet::WriteSheet(path, owner, [](const QString &) { return false; });
    SheetCells c = ReadCells(path);
    EXPECT_EQ(c.text.value(S("A1")), S("物件名"));
    EXPECT_EQ(c.text.value(S("B1")), S("物件状況"));
    EXPECT_EQ(c.text.value(S("A2")), S("物件1"));
    EXPECT_EQ(c.text.value(S("A3")), S(" ")); // property 3 keeps its row
    EXPECT_EQ(c.text.value(S("A4")), S("物件6"));
    EXPECT_EQ(c.text.value(S("B4")), S("1-2"));
    EXPECT_EQ(c.text.value(S("C4")), S("6"));
    // Three properties fill rows 2 to 4 under the heading, so a value in A5 would mean a row too
    // many.
    EXPECT_FALSE(c.text.contains(S("A5")));

    // The buyer-side sheet leads with the tick-box column.
    mFaxDataSheet::WriteSheet(path, mFaxDataSheet::BuildSheet(fax, S("SELECT * FROM B_物件"), {2, 4}, 1), {});
    c = ReadCells(path);
    // The tick-box column moves every item one column to the right: the first item is now in B and
    // the item of width 0 in D, which is why the widths below are looked up at columns 2 and 4.
    EXPECT_EQ(c.text.value(S("A1")), S(" "));
    EXPECT_EQ(c.text.value(S("A2")), S("□"));
    EXPECT_EQ(c.text.value(S("B3")), S("物件4"));
    const QByteArray xml = ZipEntry(path, "xl/worksheets/sheet1.xml");
    // Widths: 10 mm is 4.5 characters as the spreadsheet shows them (the file adds the cell padding), 0 mm is 0.
    EXPECT_TRUE(xml.contains("<col min=\"2\" max=\"2\" width=\"5.28515625\"")) << xml.constData();
    EXPECT_TRUE(xml.contains("<col min=\"4\" max=\"4\" width=\"0\"")) << xml.constData();
    const QByteArray styles = ZipEntry(path, "xl/styles.xml");
    // Both checks search the whole style sheet, so they show that the alignment and the border
    // exist, not which cell uses them.
    EXPECT_TRUE(styles.contains("horizontal=\"right\""));
    EXPECT_TRUE(styles.contains("thick"));
}

TEST_F(FaxDataSheet, ColoursOnlyUpToTheRowBeforeTheLast)
{
    mFaxDataSheet::Sheet s;
    // Without the tick column each row holds just its items, so column A is the first item and its
    // style stands for the row.
    s.tickColumn = false;
    s.colour = true;
    s.rows = {{S("名")}, {S("a")}, {S("b")}, {S("c")}, {S("d")}};
    mFaxDataSheet::WriteSheet(path, s, {});
    const SheetCells c = ReadCells(path);
    const QByteArray styles = ZipEntry(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("FFCCFFFF"));
    EXPECT_TRUE(styles.contains("FFCCFFCC"));
    // Rows 2 and 4 plain, row 3 green; row 5, the last, would be next but stays plain.
    EXPECT_EQ(c.style.value(S("A2")), c.style.value(S("A4")));
    // These are style indexes, not colours: equal numbers mean the same format, and different ones
    // only that something in the format differs.
    EXPECT_NE(c.style.value(S("A3")), c.style.value(S("A2")));
    // The colour may occur once only, as one fill that the cells refer to.
    EXPECT_EQ(styles.count("FFCCFFCC"), 1);
}

TEST_F(FaxDataSheet, FailedWriteKeepsTheOldSheet)
{
    mFaxDataSheet::Sheet s;
    s.rows = {{S(" "), S("名")}, {S("□"), S("a")}, {S("□"), S("b")}};
    mFaxDataSheet::WriteSheet(path, s, {});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // The hook throws while the rows are being written, when part of the new sheet already exists.
    mFaxDataSheet::SetFaultHook([](int row) {
        if (row == 2)
            throw TvError(75, S("書き込み中断"));
    });
    // The content must differ from the old sheet; otherwise a file that had been replaced could
    // still match the saved bytes.
    s.rows[1][1] = S("changed");
    EXPECT_THROW(mFaxDataSheet::WriteSheet(path, s, {}), TvError);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    // The list includes hidden files, so a temporary file left behind by the failed write would
    // show up beside export.xlsx.
    EXPECT_EQ(QDir(gAppPath + S("B_Temp")).entryList(QDir::Files | QDir::Hidden).join(u','), S("export.xlsx"));
    // A parent that is a plain file: the error reaches the caller.
    mFaxDataSheet::SetFaultHook({});
    QFile plain(gAppPath + S("B_Temp/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_THROW(mFaxDataSheet::WriteSheet(gAppPath + S("B_Temp/plain/export.xlsx"), s, {}), TvError);
}
} // namespace
