// The standard sheet's contents box as the factory print patterns fill it: every label and value stays inside its
// row and column, clear of the lines around it, at the sheet's own font.
#include "DrawKit.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "drawings/cDrawDocBS.h"
#include "drawings/mDrawPatterns.h"
#include "print/support/GlyphBoxes.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
using DrawKit::kMm;
using TestSupport::S;

// Draws the contents box once for every seeded factory pattern, with and without the name row, and
// measures where the glyphs land. factoryLists reads the patterns from a fresh in-memory database,
// and fullRecord supplies the values that cDrawDocBS prints into a cPrintDoc. GlyphBoxes then
// turns the finished document into text rectangles and line edges, which the test compares with
// each other. Every violation is reported with its text and position, so one run shows all places
// that are too tight.
struct FactoryPattern
{
    int kind = 0;
    // small and captions run in parallel: the caption at an index labels the item at that index.
    QStringList big, small, captions;
};

// The factory default of every kind, as a new database holds it.
QList<FactoryPattern> factoryLists()
{
    QList<FactoryPattern> out;
    cConnection conn(QStringLiteral(":memory:"), false);
    QSqlDatabase mem = conn.Db();
    QSqlQuery(mem).exec(S("CREATE TABLE 図面マスタ (パターン INTEGER PRIMARY KEY, パターン名 TEXT, 種別 INTEGER, "
                          "マスタ INTEGER, 既定 INTEGER, 設定項目 TEXT, 設定項目表示名 TEXT, 表示位置 INTEGER, "
                          "項目分割 TEXT)"));
    mDrawPatterns::SeedFactoryPatterns(conn);
    QSqlQuery q(mem);
    // The result is not checked here; a failed query gives an empty list, which the caller's check
    // for five patterns catches.
    q.exec(S("SELECT 種別, 設定項目, 設定項目表示名 FROM 図面マスタ ORDER BY 種別"));
    while (q.next()) {
        FactoryPattern p;
        p.kind = q.value(0).toInt();
        const QString items = q.value(1).toString();
        // "A|B||C" gives A and B as big items and C as a small one. split keeps empty parts, so an
        // empty half becomes a list with one empty string, not an empty list.
        p.big = items.section(QStringLiteral("||"), 0, 0).split(u'|');
        p.small = items.section(QStringLiteral("||"), 1).split(u'|');
        p.captions = q.value(2).toString().section(QStringLiteral("||"), 1).split(u'|');
        out << p;
    }
    return out;
}

// A property with every column the factory lists show filled as a full record would fill it.
QVariantHash fullRecord(int kind)
{
    // Keyed by column name, as the renderer looks the values up. The texts are long on purpose of
    // the check: a short value would fit any column and prove nothing. Only 種目 and 種別 depend on
    // the kind.
    QVariantHash v;
    const auto set = [&v](const char *column, const QVariant &value) { v.insert(S(column), value); };
    set("種別", kind);
    set("種目", kind == 1 ? S("中古マンション") : kind == 2 ? S("売地") : S("中古一戸建"));
    set("価格", 12800);
    set("消費税", S("税込"));
    set("物件名", S("グランドメゾン世田谷北沢"));
    set("号室", 1205);
    set("住所1", S("東京都世田谷区北沢三丁目"));
    set("住所2", QStringLiteral("12-5"));
    set("沿線", S("小田急小田原線"));
    set("駅名", S("下北沢"));
    set("徒歩", 8);
    set("土地面積", 165.29);
    set("建物面積", 98.54);
    set("私道面積", 12.3);
    set("坪単価", 256);
    set("バルコニ面積", 12.5);
    set("部屋数", 4);
    set("間取", QStringLiteral("LDK"));
    set("間取予備", QStringLiteral("S"));
    set("階建", 14);
    set("地上階", 12);
    set("建物構造", S("鉄筋コンクリート造"));
    set("棟総戸数", 148);
    set("和暦築年月", QStringLiteral("H1505"));
    set("用途地域1", S("第一種低層住居専用地域"));
    set("用途地域2", S("第一種中高層住居専用地域"));
    set("建ぺい率1", 60);
    set("建ぺい率2", 80);
    set("容積率1", 150);
    set("容積率2", 200);
    set("土地権利", S("所有権"));
    set("接道状況", S("南側公道 幅員6.0m 接面12.0m"));
    set("セットバック区分", S("有"));
    set("セットバック面積", 3.2);
    set("セットバック距離", 0.5);
    set("地目", S("宅地"));
    set("都市計画", S("市街化区域"));
    set("建築条件", S("無"));
    set("駐車場", S("空有"));
    set("駐車場月額", 25000);
    set("管理費", 15800);
    set("修繕積立費", 12500);
    set("管理形態", S("全部委託／日勤"));
    set("現況", S("居住中"));
    set("引渡時期", S("相談"));
    set("小学校区", S("北沢小学校"));
    set("小学校距離", 450);
    set("中学校区", S("北沢中学校"));
    set("中学校距離", 900);
    set("特色", S("南向き、角地、閑静な住宅街、駅徒歩８分、平成２８年リフォーム済み、床暖房"));
    set("特記事項", S("建築確認申請済み。前面道路の一部にセットバックを要します。"));
    set("利回り", 6.25);
    set("年間収入", 7800);
    set("現状・予想", S("満室"));
    set("備考", S("オーナーチェンジ物件"));
    // The expense columns carry the numbers 1 to 4 in their names, one pair of name and amount for
    // each of the four joined expense rows.
    for (int n = 1; n <= 4; ++n) {
        v.insert(S("諸費用名") + QString::number(n), S("修繕積立基金"));
        v.insert(S("諸費用額") + QString::number(n), 385000);
    }
    return v;
}

using GlyphBoxes::GlyphBox;

// Half the 23-twip pen and 0.3 mm of air (less a rounding): the gap a printed line leaves open.
constexpr double kClear = 11.5 + 0.3 * kMm - 0.5;

// Returns an empty string when the text keeps its distance, otherwise a message in millimetres. A
// line counts only if it runs alongside the glyphs and lies inside their box widened by kClear,
// about 28 twips: with glyphs ending at 1000, a line at 1020 is reported and one at 1030 is not.
// Slanted lines are not examined.
QString tooNear(const GlyphBox &ink, const QLineF &e)
{
    const QRectF r = ink.rect;
    if (e.y1() == e.y2()) {
        const double y = e.y1();
        // The comparisons are strict, so a line that merely ends level with the side of the glyphs
        // does not count as passing them.
        if (qMax(e.x1(), e.x2()) > r.left() && qMin(e.x1(), e.x2()) < r.right() && y > r.top() - kClear &&
            y < r.bottom() + kClear)
            return QStringLiteral("%1: glyphs %2-%3 mm, line at %4 mm")
                .arg(ink.text)
                .arg(r.top() / kMm, 0, 'f', 2)
                .arg(r.bottom() / kMm, 0, 'f', 2)
                .arg(y / kMm, 0, 'f', 2);
    } else if (e.x1() == e.x2()) {
        const double x = e.x1();
        if (qMax(e.y1(), e.y2()) > r.top() && qMin(e.y1(), e.y2()) < r.bottom() && x > r.left() - kClear &&
            x < r.right() + kClear)
            return QStringLiteral("%1: glyphs %2-%3 mm across, edge at %4 mm")
                .arg(ink.text)
                .arg(r.left() / kMm, 0, 'f', 2)
                .arg(r.right() / kMm, 0, 'f', 2)
                .arg(x / kMm, 0, 'f', 2);
    }
    return {};
}

struct SheetFit : ::testing::Test
{
    void SetUp() override
    {
        // The table is global and may hold another test's entries; appending to those would shift
        // the kinds' positions.
        gKindTable.clear();
        for (const char *k : {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部", "全て"}) {
            KindEntry e;
            e.種別 = S(k);
            gKindTable.append(e);
        }
    }
};

TEST_F(SheetFit, EveryFactoryItemFitsItsRowAndColumn)
{
    const QList<FactoryPattern> patterns = factoryLists();
    // Without this stop an empty list would skip the loops and the test would pass without drawing
    // anything.
    ASSERT_EQ(patterns.size(), 5);
    for (const FactoryPattern &p : patterns) {
        for (int options : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("kind %1, name row %2").arg(p.kind).arg(options).toStdString());
            cPrintDoc doc;
            DrawKit::Host host(doc);
            doc.SetOrientation(1);
            doc.StartDoc();
            // Has to come before the box is placed, because MarginTop and MarginLeft are read from
            // the document below.
            host.ResetPrinterMargin();
            // Kept in a local variable, since the renderer gets only a pointer and the row must
            // live until DrawContents is done.
            const cDrawRow row = DrawKit::Row(fullRecord(p.kind));
            cDrawDocBS bs;
            bs.SetSourceForm(&host);
            bs.SetSourceVSPrinter(&doc);
            bs.SetSourceRecordset(&row);
            bs.Setsymbol(p.kind);
            bs.SetOptions(options);
            bs.SetShareItems(1);
            bs.SetTop(float(doc.MarginTop() + 2.5 * kMm));
            bs.SetLeft(float(doc.MarginLeft() + 2.5 * kMm));
            // From 2.5 to 198.5 mm the box is 196 mm wide, and 155 mm high: the same size as the
            // left-hand frame in the viewer's tests, before its 80 twips of widening.
            bs.SetRight(float(doc.MarginLeft() + 198.5 * kMm));
            bs.SetHeight(float(155 * kMm));
            bs.SetBigContents(p.big);
            bs.SetSmallContents(p.small);
            bs.SetSmallContentsDisp(p.captions);
            bs.DrawContents();
            // Contents that run over onto a second page fail here, before positions of different
            // pages could be compared as if they shared one.
            ASSERT_EQ(doc.PageCount(), 1);

            const QList<GlyphBox> all = GlyphBoxes::Of(doc);
            QList<QLineF> lines;
            for (const GlyphBoxes::Edge &e : GlyphBoxes::Edges(doc))
                lines << e.line;
            // Every caption of the list is printed whole, on one line.
            QStringList texts;
            for (const GlyphBox &i : all)
                texts << i.text;
            for (const QString &c : p.captions) {
                // The expense captions and 交通 are left out of the search for whole captions; their
                // glyphs still take part in the distance checks.
                if (!c.startsWith(S("諸費用")) && c != S("交通")) {
                    EXPECT_TRUE(texts.contains(c)) << c.toStdString();
                }
            }
            // Each text is held against every line of the page, not just those of its own cell, so
            // a text that strays into a neighbouring row is found too.
            for (const GlyphBox &i : all) {
                for (const QLineF &e : lines) {
                    if (const QString m = tooNear(i, e); !m.isEmpty()) {
                        ADD_FAILURE() << m.toStdString();
                    }
                }
            }
            // Starting b after a compares each pair once and no text with itself. Rectangles that
            // only touch along an edge do not intersect for QRectF, so adjoining texts pass.
            for (int a = 0; a < all.size(); ++a)
                for (int b = a + 1; b < all.size(); ++b)
                    EXPECT_FALSE(all[a].rect.intersects(all[b].rect))
                        << all[a].text.toStdString() << " over " << all[b].text.toStdString();
        }
    }
}
} // namespace
