// The company band's item drawers: company texts, cell widths and the missing-picture frame.
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/cPrivateProfile.h"
#include "drawings/cBandItemDrawer.h"
#include "drawings/cDrawItem.h"
#include "print/cPrintDoc.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
// Checks what cBandItemDrawer makes of company keys, text items and missing pictures.
// SetPrinterKey stores values in the Printer section of the system settings file, creating its
// folder first, and has to run before the key is looked up. The fixture ties one drawer to one
// cPrintDoc, so a test sets the font on the document, lets the drawer work and reads the kept
// tables or page items back from the same document.
void SetPrinterKey(const QString &key, const QString &value)
{
    QDir().mkpath(QFileInfo(SysFile::SysCfgFile()).path());
    cPrivateProfile p;
    p.SetFileName(SysFile::SysCfgFile());
    p.SetSectionName(QStringLiteral("Printer"));
    p.SetKeyName(key);
    p.SetStrValue(value);
}

class BandItems : public ::testing::Test
{
protected:
    cPrintDoc doc;
    // Must stay below doc: members are initialised in the order of declaration, and the drawer is
    // built from doc.
    cBandItemDrawer drawer{doc};
    void SetUp() override
    {
        doc.StartDoc();
        // Without this the KeptTables checks would have nothing to read.
        doc.SetKeepTables(true);
    }
};

TEST_F(BandItems, CompanyTexts)
{
    SetPrinterKey(QStringLiteral("Tel"), QStringLiteral("03-1111-2222"));
    SetPrinterKey(QStringLiteral("Email"), QStringLiteral("***"));
    SetPrinterKey(QStringLiteral("DeadLine"), QStringLiteral("月末"));
    // Keys match in either letter case. A value of *** and a key that was not set both give an
    // empty text, while a text that is no key comes back unchanged.
    const struct
    {
        const char *key, *want;
    } cases[] = {{"Tel", "TEL : 03-1111-2222"}, {"tel", "TEL : 03-1111-2222"}, {"Email", ""}, {"Fax", ""},
                 {"DeadLine", "月末"},          {"営業時間", "営業時間"},      {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(cBandItemDrawer::PseudoFixedKey(QString::fromUtf8(c.key), 3), QString::fromUtf8(c.want)) << c.key;
}

TEST_F(BandItems, TextCellSizedToTheTextInTheItemsFont)
{
    doc.SetFontName(QStringLiteral("Sans"));
    doc.SetFontSize(12);
    cDrawItem item;
    item.SetObjectType(1);
    item.SetPath(QStringLiteral("No Such Face Installed"));
    item.SetSize(10);
    item.SetText(QStringLiteral("0123456789"));
    // Measures the expected width in the item's own font and size, then returns the document to
    // Sans 12. The drawer therefore has to switch fonts itself, and the size check afterwards
    // shows that it switches back.
    doc.SetFontName(item.Path());
    doc.SetFontSize(10);
    const double w = doc.TextWidth(item.Text());
    doc.SetFontName(QStringLiteral("Sans"));
    doc.SetFontSize(12);
    EXPECT_NEAR(drawer.MeasureTextCellWidth(item, false, -1), w + 194, 1e-6);
    EXPECT_EQ(doc.FontSize(), 12);

    item.SetText(QStringLiteral("一行目\r\n二行目"));
    item.SetdstLeft(100);
    item.SetdstTop(50);
    drawer.DrawTextStdLocate(1000, 2000, item, 2, false);
    ASSERT_EQ(doc.KeptTables().size(), 1);
    const cTableRecord &t = doc.KeptTables().last();
    EXPECT_EQ(t.Rows(), 1);
    EXPECT_EQ(t.Text(1, 1), item.Text());
    // The item's face is not installed, so the cell falls back to the document's font.
    EXPECT_EQ(t.At(1, 1).fontName, QStringLiteral("Sans"));
    // The item's offset is added to the band's origin: 1000 + 100 and 2000 + 50.
    EXPECT_EQ(t.topLeft, QPointF(1100, 2050));
}

TEST_F(BandItems, AMappedWindowsFaceIsTakenAsInstalledForTheBandText)
{
    doc.SetFontName(QStringLiteral("Sans"));
    for (const char *face : {"ＭＳ 明朝", "ＭＳ Ｐゴシック"}) {
        cDrawItem item;
        item.SetObjectType(1);
        item.SetPath(QString::fromUtf8(face));
        item.SetSize(10);
        item.SetText(QStringLiteral("会社名"));
        drawer.DrawTextStdLocate(1000, 2000, item, 2, false);
        ASSERT_FALSE(doc.KeptTables().isEmpty());
        EXPECT_EQ(doc.KeptTables().last().At(1, 1).fontName, QString::fromUtf8(face));
    }
}

TEST_F(BandItems, MissingPictureFrameFromTheBandEdge)
{
    // The item lies 300 to the left of the band, yet the frame starts at the band's edge, 1000 and
    // not 700. The top offset does count: 2000 + 40 = 2040.
    drawer.DrawImageStdNothing(1000, 2000, -300, 40, 5, 5);
    const QSizeF natural = cPrintDoc::NaturalSize(cBandItemDrawer::NothingImage());
    const QList<cPageItem> &items = doc.Pages().last().items;
    ASSERT_GE(items.size(), 2);
    // The frame is drawn just before its picture, so it is the last item but one.
    const cPageItem &frame = items[items.size() - 2];
    EXPECT_EQ(frame.kind, cPageItem::Rect);
    EXPECT_NEAR(frame.rect.left(), 1000, 1e-3);
    EXPECT_NEAR(frame.rect.top(), 2040, 1e-3);
    EXPECT_NEAR(frame.rect.width(), natural.width() + 2 * 56.7, 1e-3);
    EXPECT_EQ(items.last().kind, cPageItem::Picture);
}
} // namespace
