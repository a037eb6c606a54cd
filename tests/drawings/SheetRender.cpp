// The sheets recorded into the page document: the contents box, the number block, the company band and the
// brief sheet's tables.
#include "DrawKit.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "data/MasterTables.h"
#include "drawings/cDrawDocBE.h"
#include "drawings/cDrawDocBS.h"
#include "drawings/cDrawObject.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {
using DrawKit::kMm;
using TestSupport::S;

// Collects column names and values for a row. The names are narrow literals decoded as UTF-8, and
// a name given twice keeps the later value, since QHash::insert replaces.
QVariantHash cols(std::initializer_list<std::pair<const char *, QVariant>> l)
{
    QVariantHash h;
    for (const auto &p : l)
        h.insert(QString::fromUtf8(p.first), p.second);
    return h;
}

QStringList list(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << S(s);
    return out;
}

// A landscape A4 document with a standard or brief renderer handed over as the viewer does.
struct DrawSheet : ::testing::Test
{
    // doc must stay declared above host: members are built in declaration order, and host is
    // constructed from doc.
    cPrintDoc doc;
    DrawKit::Host host{doc};
    // A member and not a local of hand(), because its address goes to the renderer there and the
    // drawing only starts after hand() has returned.
    cDrawRow row;

    void SetUp() override
    {
        // The table is global, so it is emptied first; otherwise every test would add six more
        // kinds. The order matters too: a kind is looked up by its position, so 0 is 売一戸建 and 1 is
        // 売マンション.
        gKindTable.clear();
        for (const char *k : {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部", "全て"}) {
            KindEntry e;
            e.種別 = S(k);
            gKindTable.append(e);
        }
        doc.SetOrientation(1);
        doc.StartDoc();
        // The host logs this reset as well, so the tests below count it along with the one made
        // while drawing.
        host.ResetPrinterMargin();
    }
    // Gives a renderer its sources first and then its area in the document's units. The numbers
    // agree with each other: the top at 2.5 mm plus a height of 155 mm is the bottom at 157.5 mm.
    // A test that needs another edge sets it after this call, as a later hand() would overwrite
    // it. There is one row per fixture, so a second call also changes the row an earlier renderer
    // was given.
    void hand(IDrawDoc &d, const QVariantHash &values, int kind = 0)
    {
        row = DrawKit::Row(values);
        d.SetSourceForm(&host);
        d.SetSourceVSPrinter(&doc);
        d.SetSourceRecordset(&row);
        d.Setsymbol(kind);
        d.SetTop(float(doc.MarginTop() + 2.5 * kMm));
        d.SetLeft(float(doc.MarginLeft() + 2.5 * kMm));
        d.SetRight(float(doc.MarginLeft() + 198.5 * kMm));
        d.SetHeight(float(155 * kMm));
        d.SetBottom(float(doc.MarginTop() + 157.5 * kMm));
    }
};

TEST_F(DrawSheet, BoxPlacementAddressAndNameRow)
{
    cDrawDocBS bs;
    hand(bs,
         cols({{"住所1", S("本町３")},
               {"住所2", QStringLiteral("12-5")},
               {"物件名", S("グランドハイツ")},
               {"号室", 305},
               {"種別", 1}}),
         1);
    // With this setting the box is expected to the left of the given edge: the edge is at 93.5 mm,
    // and the box runs from 7.59 to 92.09 mm, 84.5 mm wide.
    bs.SetPrevPosition(1);
    bs.SetLeft(float(93.5 * kMm));
    bs.SetOptions(3);
    bs.SetBigContents(list({"所在地"}));
    bs.SetSmallContents(list({"所在地"}));
    bs.SetSmallContentsDisp(list({"所在地"}));
    bs.DrawContents();
    const auto rects = DrawKit::Items(doc, cPageItem::Rect);
    // Stops the test here, since rects[0] below would read past the end of an empty list.
    ASSERT_FALSE(rects.isEmpty());
    EXPECT_NEAR(rects[0].rect.left() / kMm, 7.59, 0.01);
    EXPECT_NEAR(rects[0].rect.right() / kMm, 92.09, 0.01);
    const QStringList texts = DrawKit::Texts(doc);
    // 住所1 ends in the full-width digit ３, which counts as a digit, so a hyphen goes between it and
    // 12-5.
    EXPECT_TRUE(texts.contains(S("本町３-12-5"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(S("グランドハイツ 305号室")));
    // One reset comes from SetUp and one from the drawing.
    EXPECT_EQ(host.calls.count(QStringLiteral("reset")), 2);

    // A full-width 丁目 ends without a digit: no hyphen.
    cPrintDoc other;
    DrawKit::Host otherHost(other);
    other.StartDoc();
    cDrawDocBS again;
    const cDrawRow r2 = DrawKit::Row(cols({{"住所1", S("本町3丁目")}, {"住所2", QStringLiteral("12-5")}}));
    again.SetSourceForm(&otherHost);
    again.SetSourceVSPrinter(&other);
    again.SetSourceRecordset(&r2);
    again.SetOptions(2);
    again.SetHeight(float(155 * kMm));
    again.SetSmallContents(list({"所在地"}));
    again.SetSmallContentsDisp(list({"所在地"}));
    again.DrawContents();
    EXPECT_TRUE(DrawKit::Texts(other).contains(S("本町3丁目12-5")));

    // A column the row lacks goes to the caller.
    const cDrawRow bare;
    // A default row has no columns at all. Rows from DrawKit::Row do not show this case: there a
    // column that was not listed reads as Null and raises nothing.
    again.SetSourceRecordset(&bare);
    again.SetOptions(1);
    EXPECT_EQ(TestSupport::ErrorOf([&] { again.DrawContents(); }), 3265);
}

TEST_F(DrawSheet, LastItemsShareTheRoomLeft)
{
    cDrawDocBS bs;
    hand(bs, cols({{"価格", 100}}));
    // Five items with three sharing: the last three divide what the first two leave. If both of
    // those take 5 mm, each sharer gets (155 - 10) / 3 = 48.3 mm.
    bs.SetShareItems(3);
    bs.SetSmallContents(list({"A", "B", "C", "D", "E"}));
    bs.SetSmallContentsDisp(list({"a", "b", "c", "d", "e"}));
    bs.DrawContents();
    // The heights are kept in recorded order and not sorted, so the differences below also rely on
    // the items being drawn from top to bottom.
    QList<double> ys;
    for (const cPageItem &l : DrawKit::Items(doc, cPageItem::Line))
        ys << l.points[0].y();
    ASSERT_EQ(ys.size(), 4); // under every item but the last
    const double bottom = doc.MarginTop() + 2.5 * kMm + 155 * kMm;
    // The tolerance is in the document's units and not in millimetres, because both sides are
    // already multiplied by kMm.
    EXPECT_NEAR(ys[1] - ys[0], 5 * kMm, 0.5);
    const double share = ys[3] - ys[2];
    EXPECT_NEAR(ys[2] - ys[1], share, 0.5);
    EXPECT_NEAR(bottom - ys[3], share, 0.5);
    EXPECT_GT(share, 30 * kMm);
}

TEST_F(DrawSheet, TrafficBlockLabelsAndOnePageMessage)
{
    cDrawDocBS bs;
    QVariantHash values = cols({{"沿線", S("東西線")}, {"駅名", S("中央")}, {"徒歩", 7}});
    for (int n = 1; n <= 4; ++n) {
        values.insert(S("諸費用名") + QString::number(n), S("管理費"));
        values.insert(S("諸費用額") + QString::number(n), 1000);
    }
    hand(bs, values);
    bs.SetExtend(1);
    // A full-width middle dot still names the traffic block.
    QStringList small = list({"沿線・駅名"});
    // Filler to use up the box: forty rows of 5 mm would need 200 mm, and the box has 155.
    for (int i = 0; i < 40; ++i)
        small << QStringLiteral("X%1").arg(i);
    // A table of several rows is what runs onto the next page.
    small << S("諸費用");
    bs.SetSmallContents(small);
    bs.SetSmallContentsDisp(small);
    // Has to be scripted before the drawing, because the message comes up inside DrawContents.
    TestSupport::Script().Expect(S("設定が異常なため"), Mb::OK);
    bs.DrawContents();
    ASSERT_EQ(doc.PageCount(), 2);
    const QStringList texts = DrawKit::Texts(doc);
    // The label's dot is a text of its own and comes out half-width, although the item was named
    // with the full-width one.
    EXPECT_TRUE(texts.contains(S("･")));
    EXPECT_TRUE(texts.contains(S("東西線中央徒歩7分")));
    const auto seen = TestSupport::Script().History();
    // The overflow is reported once for the whole sheet, and seen[0] is valid only if this holds.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].title, S("図面"));
    EXPECT_EQ(seen[0].text, S("設定が異常なため、正しく表示できません。\r\n設定を調整してください。"));
    EXPECT_EQ(Mb::IconOf(seen[0].style), Mb::Critical);
}

TEST_F(DrawSheet, NumberBlockWithAddText)
{
    gAddText = QStringLiteral("B-");
    // In mode 0 the added text stands before the number: B- and 1234 give B-1234.
    gBukkenAddMode = 0;
    cDrawDocBS bs;
    hand(bs, cols({{"物件番号", 1234}}), 0);
    bs.DrawContentsNumber();
    EXPECT_TRUE(DrawKit::Texts(doc).contains(S(" 物件番号 : B-1234"))) << DrawKit::Texts(doc).join(u'|').toStdString();
    EXPECT_TRUE(DrawKit::Texts(doc).contains(S("【売一戸建】")));

    gBukkenDiscernment = 2; // the brief sheet shows the number for anything but 1
    cDrawDocBE be;
    // Both sheets draw into the same document, so the second needs a number of its own to be told
    // apart from the first.
    hand(be, cols({{"物件番号", 77}}), 3);
    be.DrawContentsNumber();
    EXPECT_TRUE(DrawKit::Texts(doc).contains(S(" 物件番号 : B-77")));
}

TEST_F(DrawSheet, CompanyBandFrameTermsAndLogo)
{
    QDir().mkpath(gAppPath + QStringLiteral("B_Icon"));
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(gAppPath + QStringLiteral("B_Icon/Logo.bmp")));
    cDrawDocBS bs;
    hand(bs, cols({{"手数料", QStringLiteral("3%")}, {"手数料単位", S("+6万円")}, {"取引態様", S("専任")}}));
    bs.SetCompanyRectFame(1);
    bs.SetOptions(4);
    bs.SetTEL(QStringLiteral("03-1234"));
    // The file was saved as Logo.bmp and is asked for as logo.bmp, so it has to be found whatever
    // the case of its name.
    bs.SetLogoFile(gAppPath + QStringLiteral("B_Icon/logo.bmp"));
    bs.DrawCompany();
    const QStringList texts = DrawKit::Texts(doc);
    EXPECT_TRUE(texts.contains(S("[ 3%+6万円 ]")));
    EXPECT_TRUE(texts.contains(S("[ 専任 ]")));
    EXPECT_TRUE(texts.contains(QStringLiteral("TEL : 03-1234")));
    bool rounded = false, line = false;
    for (const cPageItem &r : DrawKit::Items(doc, cPageItem::Rect))
        rounded |= r.radiusX > 0;
    for (const cPageItem &l : DrawKit::Items(doc, cPageItem::Line))
        line |= qAbs(l.points[0].x() / kMm - 257.5) < 0.01 && l.points[1].x() == l.points[0].x();
    EXPECT_FALSE(rounded);
    EXPECT_TRUE(line);
    EXPECT_EQ(DrawKit::Items(doc, cPageItem::Picture).size(), 1);

    // A logo that cannot be read is left out; the band is still drawn.
    TestSupport::WriteBytes(gAppPath + QStringLiteral("B_Icon/Logo.bmp"), "not a picture");
    // A fresh document, so the texts and the picture of the first band cannot satisfy or spoil the
    // checks. The sheet keeps its telephone number and logo path.
    cPrintDoc other;
    other.StartDoc();
    bs.SetSourceVSPrinter(&other);
    bs.SetCompanyRectFame(0);
    bs.DrawCompany();
    EXPECT_TRUE(DrawKit::Texts(other).contains(QStringLiteral("TEL : 03-1234")));
    EXPECT_TRUE(DrawKit::Items(other, cPageItem::Picture).isEmpty());
}

TEST_F(DrawSheet, BandFileDrawnLastToFirst)
{
    QDir().mkpath(gAppPath + QStringLiteral("B_Draw"));
    // One byte is enough: the host only logs the picture it is asked to draw, so the file has to
    // exist but not to be readable.
    TestSupport::WriteBytes(gAppPath + QStringLiteral("B_Draw/pic.jpg"), "x");
    cDrawObject band;
    band.SetFileName(gAppPath + QStringLiteral("B_Draw/DrawCompany.dcf"));
    // Three cases in one band: 1 is a picture whose file exists, 2 a text, 3 a picture whose file
    // is missing. Drawn from last to first they log nothing, text and image, in that order.
    for (int k = 1; k <= 3; ++k) {
        auto i = band.Add(QString::number(k), QString());
        i->SetObjectType(k == 2 ? 1 : 0);
        i->SetPath(k == 1   ? gAppPath + QStringLiteral("B_Draw/pic.jpg")
                   : k == 3 ? gAppPath + QStringLiteral("gone.jpg")
                            : QString());
        i->SetText(QStringLiteral("Tel"));
        i->SetdstLeft(100);
    }
    band.WriteDrawFile();

    cDrawDocBS bs;
    hand(bs, {});
    bs.SetLeft(500);
    bs.SetTEL(QStringLiteral("03-1234"));
    bs.DrawCompany();
    // The sum is made from two floats because the logged position is compared as text and must
    // match digit for digit. The x in that text is the sheet's left 500 plus the item's 100.
    const float top = float(doc.MarginTop() + 157.5 * kMm) + float(5.5 * kMm);
    EXPECT_TRUE(TestSupport::SameList(host.calls.mid(2), {QStringLiteral("nothing"), QStringLiteral("text Tel 1"),
                                                          QStringLiteral("image pic.jpg 600,%1").arg(top)}));
    EXPECT_FALSE(DrawKit::Texts(doc).contains(QStringLiteral("TEL : 03-1234"))); // the band file replaces the firm

    cDrawDocBE be;
    // Without the log of SetUp and the first sheet, four calls remain: one reset and the three
    // items.
    host.calls.clear();
    hand(be, {});
    be.SetBottom(float(doc.MarginTop() + 152.5 * kMm)); // the brief sheet's image area ends higher
    be.DrawCompany();
    EXPECT_EQ(host.calls.size(), 4);
    EXPECT_EQ(DrawKit::Items(doc, cPageItem::Ellipse).size(), 71);
}

TEST_F(DrawSheet, BriefSheetTables)
{
    cDrawDocBE be;
    hand(be,
         cols({{"沿線", S("東西線")},
               {"駅名", S("中央")},
               {"バス", 10},
               {"徒歩", 3},
               {"車", 15},
               {"部屋数", 3},
               {"間取", QStringLiteral("LDK")},
               {"間取予備", QStringLiteral("S")},
               {"階建", 10},
               {"地上階", 5},
               {"価格", 0},
               {"消費税", S("税込")}}),
         1);
    be.SetTax(1);
    EXPECT_EQ(be.Tax(), 1);
    be.DrawContents();
    const double top = doc.MarginTop();
    const char *minutes[] = {"バス１０分", "停歩３分", "車１５分"};
    // The three rows are 10 mm high and start at the margin itself, so their centres lie 5, 15 and
    // 25 mm below it. The minutes are printed in full-width digits.
    for (int k = 0; k < 3; ++k) {
        const cPageItem *t = DrawKit::TextItem(doc, S(minutes[k]));
        ASSERT_NE(t, nullptr) << minutes[k];
        EXPECT_NEAR(t->rect.center().y(), top + (k + 0.5) * 10 * kMm, 1 * kMm);
    }
    // A price of 0 prints no figure, but its tax note still stands alone.
    const cPageItem *tax = DrawKit::TextItem(doc, S("(税込)"));
    ASSERT_NE(tax, nullptr);
    EXPECT_EQ(doc.Fonts()[tax->font].pointSize, 50);
    EXPECT_NE(DrawKit::TextItem(doc, S("価格")), nullptr);
    const cPageItem *layout = DrawKit::TextItem(doc, S("3LDK+S　　階建　10階建5階部分"));
    ASSERT_NE(layout, nullptr) << DrawKit::Texts(doc).join(u'|').toStdString();
    const cPageItem *label = DrawKit::TextItem(doc, S("間取"));
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->rect.center().y(), layout->rect.center().y(), 1);

    cDrawDocBS bs;
    bs.SetTax(1);
    // The standard sheet ignores the setter and keeps 0, unlike the brief sheet above.
    EXPECT_EQ(bs.Tax(), 0);
}

} // namespace
