// The panels of an ordinary, fully filled property: on the 4-up and 8-up pages the location, details and road rows end
// above the features row, whose place on the panel is fixed, and the title bar's lines stay inside the bar; on the
// 2-up business page the remarks tables end above the footer.
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/mShellTvFormat.h"
#include "flyers/cFlyerLayout.h"
#include "print/cPrintDoc.h"
#include "print/support/GlyphBoxes.h"
#include "support/PropertyRows.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
using TestSupport::Columns;
using TestSupport::S;
// 1440 twips to the inch over 25.4 mm is about 56.69, rounded here to 56.7. Text rectangles are
// compared in twips, so each millimetre limit below goes through this factor: 62 mm becomes
// 3515.4.
constexpr double kFitTwipsPerMm = 56.7;

// Fills the columns that feed the panel rows, so that no row is short for lack of data. The kind
// changes just two entries: 種別 itself and 種目, where 0, 3 and 4 share the house text. 種目 must stay
// the second entry, because the glyph test reads it back with at(1).
Columns ordinaryRecord(int kind)
{
    return {{u"種別"_qs, kind},
            {u"種目"_qs, kind == 1   ? S("中古マンション")
                         : kind == 2 ? S("売地")
                                     : S("中古一戸建")},
            {u"価格"_qs, 12800},
            {u"消費税"_qs, S("税込")},
            {u"物件名"_qs, S("グランドメゾン北沢")},
            {u"住所1"_qs, S("東京都世田谷区北沢三丁目")},
            {u"住所2"_qs, S("12番34号")},
            {u"沿線"_qs, S("小田急小田原線")},
            {u"駅名"_qs, S("下北沢")},
            {u"徒歩"_qs, 12},
            {u"土地面積"_qs, 165.29},
            {u"建物面積"_qs, 98.76},
            {u"私道面積"_qs, 12.5},
            {u"部屋数"_qs, 4},
            {u"間取"_qs, u"LDK"_qs},
            {u"建物構造"_qs, S("木造")},
            {u"和暦築年月"_qs, u"H10/05"_qs},
            {u"用途地域1"_qs, S("第一種低層住居専用地域")},
            {u"建ぺい率1"_qs, 60},
            {u"容積率1"_qs, 200},
            {u"引渡時期"_qs, S("即時")},
            {u"現況"_qs, S("居住中")},
            {u"地目"_qs, S("宅地")},
            {u"都市計画"_qs, S("市街化区域")},
            {u"階建"_qs, 12},
            {u"地上階"_qs, 5},
            {u"管理形態"_qs, S("全部委託")},
            {u"管理費"_qs, 12000},
            {u"修繕積立費"_qs, 15000},
            {u"年間収入"_qs, 1234.5},
            {u"利回り"_qs, 7.25},
            {u"取引態様"_qs, S("仲介")},
            {u"特色"_qs, S("南向き、角地、駐車場２台、閑静な住宅街、日当たり良好")},
            {u"特記事項"_qs, S("私道負担あり")},
            {u"備考"_qs, S("現況渡し")},
            {u"バス停名"_qs, S("北沢小学校前")},
            {u"バス停手段"_qs, S("徒歩")},
            {u"バス停時間"_qs, 3},
            {u"バス停種別"_qs, S("バス停")}};
}

TEST(FlyerPanelFit, RowsEndAboveTheFeaturesAndTheTitleStaysInItsBar)
{
    cDatabase db{MainDb::Acquire()};
    mShellTv::LoadKindMaster(db);
    const struct
    {
        // The row is chosen by layout, and both heights are measured from the top of the panel,
        // not of the page.
        int layout;
        double featuresMm, barMm; // the fixed row's top, the title bar's bottom (none on the 2-up page)
        const char *last;         // the first text after the rows
    } layouts[] = {{2, 161, 0, "物件番号"}, {4, 62, 7, "特色"}, {8, 46, 6, "特色"}};
    // Each pass stores its own property: three layouts times five kinds use the numbers 1 to 15.
    qint32 number = 1;
    for (const auto &l : layouts) {
        for (int kind = 0; kind <= 4; ++kind) {
            cPrintDoc doc;
            cFlyerLayout layout(&doc);
            layout.mDatabase = db;
            doc.SetOrientation(1);
            doc.StartDoc();
            TestSupport::AddPropertyRows(
                db, number, ordinaryRecord(kind), {},
                {{1, {{u"方向"_qs, S("南")}, {u"幅員"_qs, 6}, {u"種別"_qs, S("公道")}, {u"接面"_qs, 8}}}});
            // The list entry starts with the number the rows were just stored under, so the
            // increment has to wait until after AddPropertyRows.
            const QStringList list{QString::number(number++) + u",True,False,True"_qs};
            if (l.layout == 2)
                layout.Draw2UpPage(1, list, QString());
            else if (l.layout == 4)
                layout.Draw4UpPage(1, list, S("おすすめ物件"), QString(), 0);
            else
                layout.Draw8UpPage(1, list, S("おすすめ物件"), QString(), 0);
            doc.EndDoc();
            // The list holds one property, so panel 0 is the one that is filled and measured.
            const QPointF o = l.layout == 2   ? layout.Get2UpPanelOrigin(0)
                              : l.layout == 4 ? layout.Get4UpPanelOrigin(0)
                                              : layout.Get8UpPanelOrigin(0);
            // On the 2-up page barMm is 0 and the bar limit falls on the panel's top edge, so
            // there the bar check only concerns texts that start above the panel.
            const double features = o.y() + l.featuresMm * kFitTwipsPerMm, bar = o.y() + l.barMm * kFitTwipsPerMm;
            // The loop relies on the order of the page's items: 交通 opens the checked stretch and
            // the layout's last text closes it.
            bool inDetails = false, sawFeatures = false;
            for (const cPageItem &i : doc.Pages().first().items) {
                if (i.kind != cPageItem::Text)
                    continue;
                const std::string what =
                    std::to_string(l.layout) + "-up kind " + std::to_string(kind) + ": " + i.text.toStdString();
                // A text belongs to the bar check when it starts above the bar's bottom. It may
                // then end at most one twip below that line, which leaves room for rounding.
                if (i.rect.top() < bar) {
                    EXPECT_LE(i.rect.bottom(), bar + 1) << what;
                }
                if (i.text == S("交通"))
                    inDetails = true;
                // The closing text is itself part of the fixed row, so the loop stops before
                // measuring it. The same word appearing before 交通 does not count.
                if (inDetails && i.text == S(l.last)) {
                    sawFeatures = true;
                    break;
                }
                if (inDetails) {
                    EXPECT_LE(i.rect.bottom(), features + 1) << what;
                }
            }
            // Without this check a page lacking either marker text would pass with few or no rows
            // measured.
            EXPECT_TRUE(inDetails && sawFeatures) << l.layout << ' ' << kind;
        }
    }
}

// The footer row is one line high and ends on the panel's frame: a hand-over date of the business page stays on one
// line of its column, inside the frame, on the 4-up and the 8-up page.
TEST(FlyerPanelFit, FooterHandOverStaysOnOneLineInsideTheFrame)
{
    cDatabase db{MainDb::Acquire()};
    mShellTv::LoadKindMaster(db);
    const struct
    {
        int layout;
        // On the 4-up page the column runs from 41 to 91 mm and the frame lies at 78 mm. On the
        // 8-up page it runs from 34 to 66 mm, with the frame at 58.5 mm.
        double columnLeftMm, columnMm, panelMm; // the hand-over column's left edge and width, the panel's height
    } layouts[] = {{4, 41, 50, 78}, {8, 34, 32, 58.5}};
    qint32 number = 700;
    for (const auto &l : layouts) {
        for (const char *when : {"期日指定", "即時"}) {
            cPrintDoc doc;
            cFlyerLayout layout(&doc);
            layout.mDatabase = db;
            doc.SetOrientation(1);
            doc.StartDoc();
            Columns record;
            // The ordinary record already has 引渡時期, so it is copied without that column, which is
            // then appended once with the value under test.
            for (const auto &c : ordinaryRecord(3))
                if (c.first != u"引渡時期"_qs)
                    record.append(c);
            record.append({u"引渡時期"_qs, S(when)});
            // The date is stored in both cases, so the 即時 pass also shows that a stored month does
            // not appear beside it.
            record.append({u"引渡年月"_qs, u"2020/03/25"_qs});
            TestSupport::AddPropertyRows(db, number, record, {}, {});
            const QStringList list{QString::number(number++) + u",True,False,True"_qs};
            if (l.layout == 4)
                layout.Draw4UpPage(1, list, S("おすすめ物件"), QString(), 0);
            else
                layout.Draw8UpPage(1, list, S("おすすめ物件"), QString(), 0);
            doc.EndDoc();
            const QPointF o = l.layout == 4 ? layout.Get4UpPanelOrigin(0) : layout.Get8UpPanelOrigin(0);
            // The day is printed as a third of the month: the 25th gives 下旬.
            const QString expected = S("引渡 : ") + (S(when) == S("即時") ? S("即時") : S("期日指定：2020/03/下旬"));
            QStringList shown;
            for (const cPageItem &i : doc.Pages().first().items) {
                // Moves the rectangle to panel coordinates, so the limits below are plain
                // distances from the panel's corner.
                const QRectF r = i.rect.translated(-o);
                // Texts are picked by their top left corner alone, on the 4-up page 72 to 78 mm
                // down and 40 to 91 mm across. One that runs over the right or bottom edge is
                // therefore still picked and fails below.
                if (i.kind != cPageItem::Text || r.top() < (l.panelMm - 6) * kFitTwipsPerMm ||
                    r.top() > l.panelMm * kFitTwipsPerMm || r.left() < (l.columnLeftMm - 1) * kFitTwipsPerMm ||
                    r.left() > (l.columnLeftMm + l.columnMm) * kFitTwipsPerMm)
                    continue;
                shown << i.text;
                const std::string what = std::to_string(l.layout) + "-up: " + i.text.toStdString();
                EXPECT_LE(r.bottom(), l.panelMm * kFitTwipsPerMm) << what;
                EXPECT_LE(r.right(), (l.columnLeftMm + l.columnMm) * kFitTwipsPerMm) << what;
            }
            // A date broken into two text items would be joined with a bar character and differ
            // from the expected single line. An empty column fails as well.
            EXPECT_EQ(shown.join(u'|').toStdString(), expected.toStdString()) << l.layout << ' ' << when;
        }
    }
}

// On the 4-up and 8-up pages the title bar's texts (the kind name and 種目 in its two rows, the station and the
// price across both) and the footer's texts keep their glyphs off the bar's and the panel's lines.
TEST(FlyerPanelFit, TitleBarAndFooterGlyphsStayOffTheLines)
{
    constexpr double kAir = 0.05 * kFitTwipsPerMm; // what the eye still sees as clear of a line
    cDatabase db{MainDb::Acquire()};
    mShellTv::LoadKindMaster(db);
    qint32 number = 900;
    for (int layout : {4, 8}) {
        for (int category : {0, 1}) {
            for (int kind = 0; kind <= 4; ++kind) {
                // Skips the pairs that do not belong together: category 0 is drawn with kinds 0 to
                // 2 and category 1 with kinds 3 and 4, which makes five pages for each layout.
                if ((category == 0) != (kind <= 2))
                    continue;
                cPrintDoc doc;
                cFlyerLayout flyer(&doc);
                flyer.mDatabase = db;
                doc.SetOrientation(1);
                doc.StartDoc();
                TestSupport::AddPropertyRows(db, number, ordinaryRecord(kind), {}, {});
                const QStringList list{QString::number(number++) + u",True,False,True"_qs};
                if (layout == 4)
                    flyer.Draw4UpPage(category, list, S("おすすめ物件"), QString(), 0);
                else
                    flyer.Draw8UpPage(category, list, S("おすすめ物件"), QString(), 0);
                doc.EndDoc();
                const QPointF o = layout == 4 ? flyer.Get4UpPanelOrigin(0) : flyer.Get8UpPanelOrigin(0);
                // Bar and panel heights in twips, measured from the panel's top: 7 and 78 mm on
                // the 4-up page, 6 and 58.5 mm on the 8-up page.
                const double bar = (layout == 4 ? 7 : 6) * kFitTwipsPerMm;
                const double panel = (layout == 4 ? 78 : 58.5) * kFitTwipsPerMm;
                const QList<GlyphBoxes::Edge> edges = GlyphBoxes::Edges(doc);
                QStringList checked;
                for (const GlyphBoxes::GlyphBox &ink : GlyphBoxes::Of(doc)) {
                    const QRectF r = ink.rect.translated(-o);
                    // Any overlap with the bar counts, so glyphs that stick out of it are tested
                    // too. Ink wholly above the panel, or starting beyond 142 mm, is left out.
                    const bool inBar =
                        r.top() < bar && r.bottom() > 0 && r.left() > 0 && r.left() < 142 * kFitTwipsPerMm;
                    // The footer is taken as the last 4 mm of the panel, from 74 to 78 mm on the
                    // 4-up page. Ink crossing the frame still counts, as long as it starts above
                    // it.
                    const bool inFooter = r.bottom() > panel - 4 * kFitTwipsPerMm && r.top() < panel && r.left() > 0 &&
                                          r.left() < 142 * kFitTwipsPerMm;
                    if (!inBar && !inFooter)
                        continue;
                    checked << ink.text;
                    // Each picked glyph box is held against all the edges of the page, not just
                    // the nearest line. An empty message means that it keeps its distance.
                    for (const GlyphBoxes::Edge &e : edges)
                        if (const QString m = GlyphBoxes::OnEdge(ink, e, kAir); !m.isEmpty())
                            ADD_FAILURE() << layout << "-up, category " << category << ", kind " << kind << ": "
                                          << m.toStdString();
                }
                // Proves that the footer or bar filter did pick up the texts in question; with
                // nothing picked, the loop above would report no failure.
                EXPECT_TRUE(checked.contains(S("[仲介]"))) << checked.join(u'|').toStdString();
                EXPECT_TRUE(checked.contains(ordinaryRecord(kind).at(1).second.toString()))
                    << checked.join(u'|').toStdString();
            }
        }
    }
}
} // namespace
