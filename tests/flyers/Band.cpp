// The company bands: the built-in table of the firm's settings, and a designed band drawn over the empty table.
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "drawings/cDrawObject.h"
#include "flyers/cFlyerLayout.h"
#include "print/cPrintDoc.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {
// Draws company bands on a cPrintDoc that keeps its tables, then reads cell texts and positions
// back from the kept records. FlyerBand fills the firm's global settings and starts the document
// before each test. What is drawn also depends on files under gAppPath, so a test writes its logo
// or designed band before it calls the layout.
constexpr double kMm = 56.7;

// Makes the three band methods callable from the tests, so a band can be drawn without a whole
// flyer.
class BandLayout : public cFlyerLayout
{
public:
    using cFlyerLayout::cFlyerLayout;
    using cFlyerLayout::Draw2UpCompanyBand;
    using cFlyerLayout::Draw4UpCompanyBand;
    using cFlyerLayout::Draw8UpCompanyBand;
};

class FlyerBand : public ::testing::Test
{
protected:
    // Declared before layout, which takes its address; members are built in this order.
    cPrintDoc doc;
    BandLayout layout{&doc};
    void SetUp() override
    {
        doc.SetOrientation(1);
        doc.StartDoc();
        // Switched on before a band is drawn, since the tests read their results from
        // KeptTables().
        doc.SetKeepTables(true);
        gCompanyName = QStringLiteral("東都不動産");
        gCompanyTel = QStringLiteral("03-1111-2222");
        gCompanyFax = QStringLiteral("03-1111-2223");
        gCompanyNoteLines = {QStringLiteral("免許"),
                             QStringLiteral("会員1"),
                             QStringLiteral("会員2"),
                             QStringLiteral("会員3"),
                             QString(),
                             QString()};
    }
    // Returns void because gtest's ASSERT macros need a void function.
    void Logo()
    {
        QDir().mkpath(gAppPath + QStringLiteral("b_icon"));
        QImage logo(20, 10, QImage::Format_RGB32);
        logo.fill(Qt::red);
        ASSERT_TRUE(logo.save(gAppPath + QStringLiteral("b_icon/LOGO.bmp"), "BMP"));
    }
    int Pictures() const
    {
        int n = 0;
        for (const cPageItem &i : doc.Pages().last().items)
            n += i.kind == cPageItem::Picture;
        return n;
    }
};

TEST_F(FlyerBand, FourUpBuiltInTable)
{
    Logo();
    layout.Draw4UpCompanyBand(10000, 3000, QStringLiteral("255"));
    ASSERT_EQ(doc.KeptTables().size(), 1);
    const cTableRecord &t = doc.KeptTables().last();
    EXPECT_EQ(t.Text(5, 3), QStringLiteral("TEL : 03-1111-2222    FAX : 03-1111-2223"));
    EXPECT_EQ(t.Text(3, 3), gCompanyName);
    EXPECT_EQ(t.At(3, 2).rowSpan, 5);
    // The table starts one kMm to the left of the x passed in.
    EXPECT_NEAR(t.topLeft.x(), 10000 - kMm, 0.01);
    EXPECT_EQ(Pictures(), 1);
}

TEST_F(FlyerBand, EightUpDropsEmptyMemberRowsAndLogoMayBeMissing)
{
    // With entries 1 and 3 empty, 会員2 moves up to row 2 and the company name to row 3.
    gCompanyNoteLines[1].clear();
    gCompanyNoteLines[3].clear();
    layout.Draw8UpCompanyBand(10000, 3000, QStringLiteral("0"));
    const cTableRecord &t = doc.KeptTables().last();
    ASSERT_EQ(t.Rows(), 7);
    EXPECT_EQ(t.Text(1, 2), QStringLiteral("免許"));
    EXPECT_EQ(t.Text(2, 2), QStringLiteral("会員2"));
    EXPECT_EQ(t.Text(3, 3), gCompanyName);
    EXPECT_EQ(Pictures(), 0);
}

TEST_F(FlyerBand, TwoUpDeadlineUnderADesignedBandItemsLastFirst)
{
    Logo();
    QDir().mkpath(gAppPath + QStringLiteral("B_Draw"));
    cDrawObject band;
    band.SetFileName(gAppPath + QStringLiteral("B_Draw/DrawADV2.dcf"));
    for (int i = 1; i <= 3; ++i) {
        const auto item = band.Add(QStringLiteral("K%1").arg(i), QStringLiteral("item%1").arg(i));
        item->SetObjectType(1);
        item->SetText(QStringLiteral("text%1").arg(i));
        item->SetSize(9);
        item->SetdstLeft(100 * i);
        item->SetdstWidth(500);
        item->SetdstHeight(200);
    }
    band.WriteDrawFile();
    layout.Draw2UpCompanyBand(300, 300, QStringLiteral("2005/09/30"), QStringLiteral("16777215"));
    const QList<cTableRecord> &t = doc.KeptTables();
    // One table is the built-in one, and each of the three items adds its own.
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0].Text(5, 7), QStringLiteral("広告有効期限 : 2005/09/30"));
    // Under a designed band the built-in table still carries the deadline, but this cell stays
    // empty and the logo is not drawn although its file exists.
    EXPECT_EQ(t[0].Text(3, 4), QString());
    EXPECT_EQ(t[1].Text(1, 1), QStringLiteral("text3"));
    EXPECT_EQ(t[3].Text(1, 1), QStringLiteral("text1"));
    EXPECT_EQ(Pictures(), 0);
}
} // namespace
