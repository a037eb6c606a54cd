// The flyer page drivers and the panels' head, location and details tables, read from the page document's
// kept tables.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cImageObject.h"
#include "data/mShellTvFormat.h"
#include "flyers/cFlyerLayout.h"
#include "print/cPrintDoc.h"
#include "support/PropertyRows.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {
using TestSupport::Columns;
using TestSupport::InsertRow;
using TestSupport::S;
constexpr double kTwipsPerMm = 56.7;

// Records the blocks and page parts that the later layouts draw.
class StepLayout : public cFlyerLayout
{
public:
    using cFlyerLayout::cFlyerLayout;
    QStringList steps;
    bool drawBlocks = false; // the blocks drawn as well as recorded

protected:
    void DrawRoadAccessBlock(const Panel &p) override
    {
        steps << u"road"_qs;
        if (drawBlocks)
            cFlyerLayout::DrawRoadAccessBlock(p);
    }
    void DrawFeatureBlock(const Panel &p) override
    {
        steps << u"features"_qs;
        if (drawBlocks)
            cFlyerLayout::DrawFeatureBlock(p);
    }
    void DrawPanelFooter(const Panel &p) override
    {
        steps << u"footer"_qs;
        if (drawBlocks)
            cFlyerLayout::DrawPanelFooter(p);
    }
    void DrawPanelPhotos(const Panel &p) override
    {
        steps << u"photos"_qs;
        if (drawBlocks)
            cFlyerLayout::DrawPanelPhotos(p);
    }
    void Draw4UpPageHeader(const QString &t, const QString &d, qint32 p) override
    {
        steps << u"header"_qs;
        if (drawBlocks)
            cFlyerLayout::Draw4UpPageHeader(t, d, p);
    }
    void Draw8UpPageHeader(const QString &t, const QString &d, qint32 p) override
    {
        steps << u"header"_qs;
        if (drawBlocks)
            cFlyerLayout::Draw8UpPageHeader(t, d, p);
    }
    void Draw2UpCompanyBand(double, double, const QString &, const QString &) override { steps << u"band"_qs; }
    void Draw4UpCompanyBand(double, double, const QString &) override { steps << u"band"_qs; }
    void Draw8UpCompanyBand(double, double, const QString &) override { steps << u"band"_qs; }
    void Draw4UpIconLegend(qint32 c, double x, double y) override
    {
        steps << u"legend"_qs;
        if (drawBlocks)
            cFlyerLayout::Draw4UpIconLegend(c, x, y);
    }
    void Draw8UpIconLegend(qint32 c, double x, double y) override
    {
        steps << u"legend"_qs;
        if (drawBlocks)
            cFlyerLayout::Draw8UpIconLegend(c, x, y);
    }
};

class FlyerPages : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    cPrintDoc doc;
    StepLayout layout{&doc};
    qint32 next = 1;

    void SetUp() override
    {
        mShellTv::LoadKindMaster(db);
        layout.mDatabase = db;
        doc.SetOrientation(1);
        doc.StartDoc();
        doc.SetKeepTables(true);
    }

    // A new property with its four cost and road rows (roads by side 1-4: "方向", "幅員", "種別", "接面").
    qint32 Add(const Columns &columns, const QHash<int, Columns> &roads = {}, int withoutRoad = 0)
    {
        const qint32 number = next++;
        TestSupport::AddPropertyRows(db, number, columns, {}, roads, withoutRoad);
        return number;
    }

    // One page of the layout (2, 4 or 8) with the entries.
    void Draw(int layoutSize, const QStringList &list, qint32 category = 0)
    {
        if (layoutSize == 2)
            layout.Draw2UpPage(category, list, QString());
        else if (layoutSize == 4)
            layout.Draw4UpPage(category, list, QString(), QString(), 0);
        else
            layout.Draw8UpPage(category, list, QString(), QString(), 0);
    }
    static QString Entry(qint32 number, bool showName = true, bool hide2 = false, bool tax = false)
    {
        const auto b = [](bool v) { return v ? u"True"_qs : u"False"_qs; };
        return QString::number(number) + u',' + b(showName) + u',' + b(hide2) + u',' + b(tax);
    }
    // The one panel of a property in slot 0, and its tables.
    const QList<cTableRecord> &Panel(int layoutSize, const Columns &columns, qint32 category = 0,
                                     const QHash<int, Columns> &roads = {}, bool tax = false)
    {
        Draw(layoutSize, {Entry(Add(columns, roads), true, false, tax)}, category);
        return doc.KeptTables();
    }
    // The details table: the last one a panel draws here.
    const cTableRecord &Details(int layoutSize, const Columns &columns, const QHash<int, Columns> &roads = {})
    {
        return Panel(layoutSize, columns, 0, roads).last();
    }
    const cTableRecord *WithLabel(const QString &label) const
    {
        for (const cTableRecord &t : doc.KeptTables())
            if (t.Rows() > 0 && t.Cols() >= 2 && t.Text(1, 1) == label)
                return &t;
        return nullptr;
    }
};

TEST_F(FlyerPages, PanelOriginsOnTheirGrids)
{
    const struct
    {
        int layoutSize, index;
        double xMm, yMm, bottomMm;
    } cases[] = {{2, 0, 5.5, 5, 40},    {2, 1, 149.5, 5, 40}, {4, 1, 5.5, 94, 36},
                 {4, 2, 149.5, 14, 36}, {8, 5, 101, 132, 18}, {8, 8, 196.5, 132, 18}};
    for (const auto &c : cases) {
        const QPointF o = c.layoutSize == 2   ? layout.Get2UpPanelOrigin(c.index)
                          : c.layoutSize == 4 ? layout.Get4UpPanelOrigin(c.index)
                                              : layout.Get8UpPanelOrigin(c.index);
        EXPECT_NEAR(o.x(), c.xMm * kTwipsPerMm, 0.05) << c.layoutSize << '/' << c.index;
        EXPECT_NEAR(o.y(), c.yMm * kTwipsPerMm, 0.05) << c.layoutSize << '/' << c.index;
        EXPECT_NEAR(doc.MarginBottom(), c.bottomMm * kTwipsPerMm, 1e-6);
        EXPECT_EQ(doc.TextAlign(), 6);
    }
}

TEST_F(FlyerPages, SlotsWithoutAPanelAndThePageParts)
{
    const qint32 good = Add({{u"種別"_qs, 0}});
    const qint32 noRoad3 = Add({{u"種別"_qs, 0}}, {}, 3);
    // Empty slots, short or malformed entries, a missing number, a property without its third road row, and a
    // ninth entry on the 8-up page draw no panel.
    QStringList list{QString(),
                     u"%1,True"_qs.arg(good),
                     u"abc,True,False,False"_qs,
                     u"1.5,True,False,False"_qs,
                     Entry(999),
                     Entry(noRoad3),
                     QString(),
                     QString(),
                     Entry(good)};
    Draw(8, list);
    EXPECT_TRUE(doc.KeptTables().isEmpty());
    EXPECT_TRUE(TestSupport::SameList(layout.steps, {u"header"_qs, u"band"_qs, u"legend"_qs}));

    // A panel keeps its slot: slot 1 of a 4-up page is the lower left one.
    layout.steps.clear();
    doc.SetKeepTables(true);
    Draw(4, {QString(), Entry(good)});
    ASSERT_FALSE(doc.KeptTables().isEmpty());
    const QPointF title = doc.KeptTables().first().topLeft;
    EXPECT_NEAR(title.x(), 5.5 * kTwipsPerMm, 0.05);
    EXPECT_NEAR(title.y(), 94 * kTwipsPerMm, 0.05);
    EXPECT_TRUE(TestSupport::SameList(layout.steps, {u"header"_qs, u"road"_qs, u"features"_qs, u"footer"_qs,
                                                     u"photos"_qs, u"legend"_qs, u"band"_qs}));
    EXPECT_EQ(doc.PageCount(), 1);

    layout.steps.clear();
    Draw(2, {Entry(good), Entry(good)});
    EXPECT_TRUE(TestSupport::SameList(layout.steps, {u"features"_qs, u"footer"_qs, u"photos"_qs, u"features"_qs,
                                                     u"footer"_qs, u"photos"_qs, u"band"_qs}));
}

TEST_F(FlyerPages, DetailsFrameByLayoutAndKind)
{
    const struct
    {
        int layoutSize, kind, rows;
        bool road;
        int lastFilled;
    } cases[] = {{4, 5, 10, false, 0},  {2, 2, 13, false, 10}, {4, 0, 9, true, 9},    {8, 3, 8, true, 8},
                 {8, 1, 10, false, 10}, {2, 4, 13, false, 13}, {4, 4, 10, false, 10}, {2, 0, 13, false, 11}};
    for (const auto &c : cases) {
        doc.SetKeepTables(true);
        layout.steps.clear();
        const cTableRecord &t = Details(c.layoutSize, {{u"種別"_qs, c.kind}});
        ASSERT_EQ(t.Rows(), c.rows) << c.layoutSize << '/' << c.kind;
        for (int r = 1; r <= t.Rows(); ++r)
            EXPECT_EQ(t.Text(r, 1).isEmpty(), r > c.lastFilled) << c.layoutSize << '/' << c.kind << " row " << r;
        EXPECT_EQ(layout.steps.contains(u"road"_qs), c.road) << c.layoutSize << '/' << c.kind;
        // Sizes, codes and faces of the frame.
        const bool two = c.layoutSize == 2, eight = c.layoutSize == 8;
        EXPECT_NEAR(t.widths[0], (eight ? 15 : 16) * kTwipsPerMm, 1e-6);
        EXPECT_NEAR(t.widths[1], (two ? 48 : eight ? 33 : 40) * kTwipsPerMm, 1e-6);
        EXPECT_EQ(t.At(1, 1).align, two ? 0 : 6);
        EXPECT_EQ(t.At(1, 2).align, 6);
        EXPECT_EQ(t.At(t.Rows(), 2).wrap, !two);
        EXPECT_EQ(t.At(t.Rows(), 2).fontSize, eight ? 8 : 9);
        EXPECT_EQ(t.border, 0);
    }
}

TEST_F(FlyerPages, DetailRowsOfTheKinds)
{
    const QVariant null;
    const struct
    {
        int layoutSize;
        Columns columns;
        int row;
        const char *label, *value;
    } cases[] = {
        {8, {{u"種別"_qs, 1}, {u"建物構造"_qs, S("鉄骨鉄筋ｺﾝｸﾘｰﾄ造")}}, 4, "構造", "ＳＲＣ"},
        {8, {{u"種別"_qs, 1}, {u"建物構造"_qs, S("鉄骨鉄筋コンクリート造")}}, 4, "構造", "鉄骨鉄筋コンクリート造"},
        {4, {{u"種別"_qs, 1}, {u"建物構造"_qs, S("鉄骨鉄筋ｺﾝｸﾘｰﾄ造")}}, 4, "構造", "鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
        {2,
         {{u"種別"_qs, 0}, {u"用途地域1"_qs, S("第一種低層住居専用地域")}, {u"用途地域2"_qs, S("近隣商業地域")}},
         7,
         "用途地域",
         "第一種低層・近隣商業"},
        {4, {{u"種別"_qs, 2}, {u"用途地域1"_qs, S("第一種低層住居専用地域")}}, 5, "用途地域", "第一種低層"},
        {2, {{u"種別"_qs, 2}, {u"用途地域1"_qs, S("第一種低層住居専用地域")}}, 5, "用途地域", "第一種低層住居専用地域"},
        {4, {{u"種別"_qs, 3}, {u"年間収入"_qs, 1234.5}}, 8, "年間収入", "1,234.5万円"},
        {4, {{u"種別"_qs, 3}, {u"利回り"_qs, 7.25}, {u"現状・予想"_qs, S("予想")}}, 9, "利回り", "7.25％(予想)"},
        {2, {{u"種別"_qs, 4}, {u"利回り"_qs, 8.5}}, 13, "利回り", "8.5％"},
        {8, {{u"種別"_qs, 4}, {u"階建"_qs, 0}, {u"地上階"_qs, 3}}, 5, "階建", "3階部分"},
        {2, {{u"種別"_qs, 3}, {u"階建"_qs, 5}, {u"地上階"_qs, 3}}, 5, "階建", "5階建 "},
        {2, {{u"種別"_qs, 0}, {u"私道面積"_qs, 12.5}}, 3, "私道面積", "12.5㎡"},
        {2, {{u"種別"_qs, 0}, {u"私道面積"_qs, 0}}, 3, "私道面積", "-"},
        {2, {{u"種別"_qs, 0}, {u"私道面積"_qs, -1}}, 3, "私道面積", ""},
        {2, {{u"種別"_qs, 0}, {u"私道面積"_qs, null}}, 3, "私道面積", ""},
        {4, {{u"種別"_qs, 2}, {u"私道面積"_qs, u"abc"_qs}}, 2, "私道面積", ""},
        {8, {{u"種別"_qs, 0}}, 7, "建ぺい率", "　容積率　"},
        {8, {{u"種別"_qs, 2}, {u"建ぺい率1"_qs, 60}, {u"容積率1"_qs, 200}}, 6, "建ぺい率", "60％　容積率　200％"},
        {2,
         {{u"種別"_qs, 0}, {u"部屋数"_qs, 4}, {u"間取"_qs, u"LDK"_qs}, {u"間取予備"_qs, u"S"_qs}},
         4,
         "間取",
         "4LDK＋S"},
        {2, {{u"種別"_qs, 1}, {u"間取予備"_qs, u"S"_qs}}, 3, "間取", ""},
        {2, {{u"種別"_qs, 1}, {u"管理費"_qs, 8000}, {u"修繕積立費"_qs, -1}}, 8, "管理費", "￥8,000"},
        {2, {{u"種別"_qs, 1}, {u"修繕積立費"_qs, -1}}, 9, "修繕費", ""},
        {2, {{u"種別"_qs, 1}, {u"現況"_qs, S("空家")}}, 11, "現況", "空家"},
        {4, {{u"種別"_qs, 0}, {u"和暦築年月"_qs, u"R01/00"_qs}}, 6, "築年月", "令和01年"},
        {2,
         {{u"種別"_qs, 2}, {u"引渡時期"_qs, S("期日指定")}, {u"引渡年月"_qs, u"2024/05/18"_qs}},
         9,
         "引渡",
         "期日指定：2024/05/中旬"},
    };
    for (const auto &c : cases) {
        doc.SetKeepTables(true);
        const cTableRecord &t = Details(c.layoutSize, c.columns);
        ASSERT_GE(t.Rows(), c.row);
        EXPECT_EQ(t.Text(c.row, 1), S(c.label)) << c.layoutSize << ' ' << c.label << ' ' << c.value;
        EXPECT_EQ(t.Text(c.row, 2), S(c.value)) << c.layoutSize << ' ' << c.label << ' ' << c.value;
    }
}

TEST_F(FlyerPages, RoadRowOfTheTwoUpDetails)
{
    const QVariant null;
    const struct
    {
        QHash<int, Columns> roads;
        const char *text;
    } cases[] = {
        {{{1, {{u"方向"_qs, S("西")}, {u"幅員"_qs, 2.7}, {u"種別"_qs, S("私道")}, {u"接面"_qs, 0}}}},
         "西 2.7m(幅員) 私道 "},
        {{{1, {{u"方向"_qs, S("西")}, {u"幅員"_qs, null}, {u"接面"_qs, null}}}}, "西 "},
        {{{4, {{u"種別"_qs, S("公道")}}}}, " 他"},
    };
    for (const auto &c : cases) {
        doc.SetKeepTables(true);
        const cTableRecord &t = Details(2, {{u"種別"_qs, 2}}, c.roads);
        EXPECT_EQ(t.Text(10, 1), S("接道情報"));
        EXPECT_EQ(t.Text(10, 2), S(c.text)) << c.text;
    }
}

TEST_F(FlyerPages, HeadTitleAndPrice)
{
    gKindTable[3].種別 = S("建物全部");
    // A business 2-up panel: the kind name above 種目.
    const Columns columns{{u"種別"_qs, 3},
                          {u"種目"_qs, S("店舗付住宅")},
                          {u"駅名"_qs, S("本町")},
                          {u"価格"_qs, 3980},
                          {u"消費税"_qs, S("税込")}};
    const QList<cTableRecord> business = Panel(2, columns, 1, {}, true);
    const cTableRecord &title = business[0];
    ASSERT_EQ(title.Rows(), 2);
    EXPECT_EQ(title.Text(1, 1), S("建物全部"));
    EXPECT_EQ(title.At(1, 1).fontSize, 12);
    EXPECT_EQ(title.At(1, 1).align, 4);
    EXPECT_EQ(title.At(1, 1).rowSpan, 1);
    EXPECT_EQ(title.Text(2, 1), S("店舗付住宅"));
    EXPECT_EQ(title.At(2, 1).fontSize, 14);
    EXPECT_EQ(title.At(2, 1).align, 1);
    EXPECT_NEAR(title.topLeft.x(), (5.5 + 3) * kTwipsPerMm, 0.05);
    EXPECT_EQ(business[1].Text(1, 1), S("本町"));
    EXPECT_EQ(business[1].Text(2, 1), S("3,980万円(税込)"));

    // A residential one: 種目 alone in the joined cell.
    doc.SetKeepTables(true);
    const cTableRecord home = Panel(2, columns, 0, {}, false)[0];
    EXPECT_EQ(home.Text(1, 1), S("店舗付住宅"));
    EXPECT_EQ(home.At(1, 1).rowSpan, 2);
    EXPECT_EQ(home.At(1, 1).align, 7);
    EXPECT_EQ(doc.KeptTables()[1].Text(2, 1), S("3,980万円"));

    // The 4-up title bar: station, kind, 種目 and price in their cells.
    doc.SetKeepTables(true);
    const cTableRecord bar = Panel(4, columns, 1, {}, true)[0];
    ASSERT_EQ(bar.Rows(), 3);
    EXPECT_EQ(bar.Text(1, 2), S("本町"));
    EXPECT_EQ(bar.Text(1, 3), S("建物全部"));
    EXPECT_EQ(bar.Text(2, 3), S("店舗付住宅"));
    EXPECT_EQ(bar.Text(1, 4), S("3,980万円(税込)"));
    EXPECT_EQ(bar.At(1, 2).rowSpan, 2);
    EXPECT_EQ(bar.At(3, 1).colSpan, 5);
    EXPECT_EQ(bar.At(1, 4).align, 8);
    // The kind name's 9 pt, a half point less where its glyphs would touch the bar's top line.
    EXPECT_GE(bar.At(1, 3).fontSize, 8.5);
    EXPECT_LE(bar.At(1, 3).fontSize, 9);
    EXPECT_EQ(bar.At(1, 4).fontSize, 12);

    // A price that is not a number shows nothing, tax or not.
    for (const QVariant &price : {QVariant(u"abc"_qs), QVariant(0)}) {
        doc.SetKeepTables(true);
        const QList<cTableRecord> t =
            Panel(2, {{u"種別"_qs, 0}, {u"価格"_qs, price}, {u"消費税"_qs, S("税込")}}, 0, {}, true);
        EXPECT_EQ(t[1].Text(2, 1), QString()) << price.toString().toStdString();
    }
}

TEST_F(FlyerPages, LocationAndBusStop)
{
    const Columns bus{{u"種別"_qs, 0},
                      {u"徒歩"_qs, 5},
                      {u"住所1"_qs, S("本町一丁目")},
                      {u"住所2"_qs, S("２－３")},
                      {u"バス停名"_qs, S("市役所前")},
                      {u"バス停手段"_qs, S("徒歩")},
                      {u"バス停時間"_qs, 5},
                      {u"バス停種別"_qs, S("バス停")}};
    const QList<cTableRecord> two = Panel(2, bus);
    const cTableRecord *where = WithLabel(S("交通"));
    ASSERT_TRUE(where);
    EXPECT_EQ(where->Text(1, 2), S("徒歩5分"));
    EXPECT_EQ(where->Text(2, 1), S("所在地"));
    EXPECT_EQ(where->Text(2, 2), S("本町一丁目2-3"));
    EXPECT_NEAR(where->topLeft.x(), (5.5 + 2) * kTwipsPerMm, 0.05);
    EXPECT_NEAR(where->topLeft.y(), (5 + 43) * kTwipsPerMm, 0.05);
    const cTableRecord *stop = WithLabel(S("バス停"));
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->Rows(), 1);
    EXPECT_EQ(stop->Text(1, 2), S("市役所前より徒歩5分"));
    EXPECT_NEAR(stop->widths[1], 48 * kTwipsPerMm, 1e-6);

    // The 8-up page never draws the bus stop.
    doc.SetKeepTables(true);
    Panel(8, bus);
    EXPECT_TRUE(WithLabel(S("交通")));
    EXPECT_FALSE(WithLabel(S("バス停")));

    // Line and station on two lines on the 2-up page; a walk mode other than 0 labels the row with the station
    // caption and leaves the minutes out.
    doc.SetKeepTables(true);
    Panel(2, {{u"種別"_qs, 0}, {u"沿線"_qs, S("東西線")}, {u"駅名"_qs, S("本町")}, {u"徒歩"_qs, 7}});
    ASSERT_TRUE(WithLabel(S("交通")));
    EXPECT_EQ(WithLabel(S("交通"))->Text(1, 2), S("東西線本町\r\n徒歩7分"));
    gWalkMode = 1;
    gStationName.clear();
    doc.SetKeepTables(true);
    const QList<cTableRecord> modeOne =
        Panel(4, {{u"種別"_qs, 0}, {u"沿線"_qs, S("東西線")}, {u"駅名"_qs, S("本町")}, {u"徒歩"_qs, 7}});
    ASSERT_EQ(modeOne.size(), 3);
    const cTableRecord &station = modeOne[1];
    EXPECT_EQ(station.Text(1, 1), QString());
    EXPECT_EQ(station.Text(1, 2), S("東西線本町"));
    EXPECT_EQ(station.Text(2, 1), S("所在地"));
}
} // namespace

class FlyerBlocks : public FlyerPages
{
protected:
    short savedCodeMode = gBCodeMode;
    void SetUp() override
    {
        FlyerPages::SetUp();
        layout.drawBlocks = true;
    }
    void TearDown() override { gBCodeMode = savedCodeMode; }
    const cTableRecord *Footer() const
    {
        for (const cTableRecord &t : doc.KeptTables())
            if (t.Cols() == 4 && (t.Text(1, 1) == S("物件番号") || t.Text(1, 1) == S("物件ｺｰﾄﾞ")))
                return &t;
        return nullptr;
    }
};

TEST_F(FlyerBlocks, RoadAccessTableUnderTheDetails)
{
    const QHash<int, Columns> road1{
        {1, {{u"方向"_qs, S("北")}, {u"幅員"_qs, 4}, {u"種別"_qs, S("公道")}, {u"接面"_qs, 10}}}};
    Panel(4, {{u"種別"_qs, 2}}, 0, road1);
    const cTableRecord *t = WithLabel(S("接道情報"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Rows(), 1);
    EXPECT_EQ(t->Text(1, 2), S("北 4m(幅員) 公道 10m(接面) "));

    QHash<int, Columns> wide = road1;
    wide[1][1].second = 4.5;
    wide[3] = {{u"接面"_qs, 7}};
    doc.SetKeepTables(true);
    Panel(8, {{u"種別"_qs, S("")}}, 0, wide);
    t = WithLabel(S("接道情報"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text(1, 2), S("北 4.5m(幅員) 公道 10m(接面) "));

    doc.SetKeepTables(true);
    Panel(4, {{u"種別"_qs, 1}}, 0, road1);
    EXPECT_FALSE(WithLabel(S("接道情報")));
}

TEST_F(FlyerBlocks, FooterCells)
{
    gBCodeMode = 1;
    Panel(4,
          {{u"種別"_qs, 1}, {u"物件コード"_qs, S("")}, {u"取引態様"_qs, S("専任媒介")}, {u"引渡時期"_qs, S("即時")}});
    const cTableRecord *t = Footer();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text(1, 1), S("物件番号"));
    EXPECT_EQ(t->Text(1, 2), mShellTv::AddBukkenText(u"Bm"_qs + QString::number(next - 1)));
    EXPECT_EQ(t->Text(1, 3), QString()); // residential: no hand-over
    EXPECT_EQ(t->Text(1, 4), S("[専任媒介]"));

    doc.SetKeepTables(true);
    Panel(4, {{u"種別"_qs, 0}, {u"物件コード"_qs, S("A-7")}, {u"取引態様"_qs, S("")}}, 1);
    t = Footer();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text(1, 1), S("物件ｺｰﾄﾞ"));
    EXPECT_EQ(t->Text(1, 2), S("A-7"));
    EXPECT_EQ(t->Text(1, 3), S("引渡 : "));
    EXPECT_EQ(t->Text(1, 4), QString());

    gBCodeMode = 0;
    doc.SetKeepTables(true);
    Panel(2, {{u"種別"_qs, 0}, {u"物件コード"_qs, S("A-7")}, {u"取引態様"_qs, S("先物")}});
    t = Footer();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text(1, 1), S("物件番号"));
    EXPECT_EQ(t->Text(1, 3), S("図面と現況が異なる場合は現況を優先いたします。"));
    EXPECT_EQ(t->Text(1, 4), S("[仲介]"));
    // Residential: the remarks table alone carries "備考".
    EXPECT_EQ(std::count_if(doc.KeptTables().begin(), doc.KeptTables().end(),
                            [](const cTableRecord &t) { return t.Cols() == 2 && t.Text(1, 1) == S("備考"); }),
              1);
}

TEST_F(FlyerBlocks, TwoUpBusinessRemarksBeforeTheFooter)
{
    Panel(2, {{u"種別"_qs, 3}, {u"備考"_qs, S("")}}, 1);
    const QList<cTableRecord> &tables = doc.KeptTables();
    int at = -1;
    for (int i = 0; i < tables.size(); ++i)
        if (tables[i].Cols() == 2 && tables[i].Text(1, 1) == S("備考"))
            at = i;
    ASSERT_GE(at, 0);
    EXPECT_EQ(tables[at].Rows(), 4);
    EXPECT_EQ(tables[at].Text(1, 2), QString());
    ASSERT_LT(at + 1, tables.size());
    EXPECT_EQ(tables[at + 1].Text(1, 1), S("物件番号"));
}

TEST_F(FlyerBlocks, TwoUpFeatureNamesAndRemarks)
{
    const struct
    {
        const char *features;
        std::array<const char *, 4> cells;
    } cases[] = {
        {"駅近、角地、新築、南向き、駐車場", {"駅近", "角地", "新築", "南向き 他"}},
        {"駅近、角地、新築、南向き", {"駅近", "角地", "新築", "南向き"}},
        {"駅近、、角地、", {"駅近", "", "角地", ""}},
        {"", {"", "", "", ""}},
    };
    for (const auto &c : cases) {
        doc.SetKeepTables(true);
        Panel(2, {{u"種別"_qs, 0}, {u"特色"_qs, S(c.features)}});
        const cTableRecord *t = WithLabel(S("特色"));
        ASSERT_TRUE(t);
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(t->Text(r, 2), S(c.cells[size_t(r - 1)])) << c.features << r;
    }
    doc.SetKeepTables(true);
    Panel(2, {{u"種別"_qs, 0}, {u"特記事項"_qs, S("角部屋")}, {u"建築確認番号"_qs, S("第123号")}});
    const cTableRecord *t = WithLabel(S("備考"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text(1, 2), S("角部屋、建築確認番号／第123号"));
    EXPECT_EQ(t->Rows(), 4);
    doc.SetKeepTables(true);
    Panel(2, {{u"種別"_qs, 0}, {u"特記事項"_qs, S("角部屋")}}, 1);
    ASSERT_TRUE(WithLabel(S("特記事項")));
    EXPECT_EQ(WithLabel(S("特記事項"))->Text(1, 2), S("角部屋"));
}

class FlyerIcons : public FlyerBlocks
{
protected:
    void SetUp() override
    {
        FlyerBlocks::SetUp();
        QDir().mkpath(gAppPath + u"B_Icon"_qs);
        layout.mIconFlags[0].resize(16);
    }
    void Flag(int number, bool withIcon = true)
    {
        layout.mIconFlags[0][number] = {u"F"_qs + QString::number(number), true};
        if (withIcon) {
            QImage icon(16, 16, QImage::Format_ARGB32);
            icon.fill(Qt::red);
            ASSERT_TRUE(icon.save(gAppPath + u"B_Icon/K"_qs + QString::number(number) + u".ICO"_qs, "ICO"));
        }
    }
    // The pictures in the first panel's features table, by their place from the features table's corner in whole 0.25
    // mm steps.
    QList<QPoint> Places(qsizetype from = 0)
    {
        const QPointF o = layout.Get4UpPanelOrigin(0);
        const double x0 = o.x() + 1 * kTwipsPerMm, y0 = o.y() + (78 - 16) * kTwipsPerMm;
        QList<QPoint> places;
        const QList<cPageItem> &items = doc.Pages().last().items;
        for (qsizetype k = from; k < items.size(); ++k)
            if (const cPageItem &i = items[k]; i.kind == cPageItem::Picture) {
                const QPoint at(qRound((i.rect.left() - x0) / kTwipsPerMm * 4),
                                qRound((i.rect.top() - y0) / kTwipsPerMm * 4));
                if (at.y() >= 0 && at.y() < 44) // the features table, not the page's legend
                    places << at;
            }
        return places;
    }
};

TEST_F(FlyerIcons, FourUpPlacesInTwoLinesOfSix)
{
    for (int n = 1; n <= 15; ++n)
        Flag(n, n != 3);
    layout.mIconFlags[0][5].チラシ表示 = false;
    Panel(4, {{u"種別"_qs, 0}, {u"特色コード"_qs, S("0111111111111111")}});
    // 5 takes no place, 3 keeps its place empty; 1-13 fill the twelve places.
    QList<QPoint> expected;
    for (int u = 0; u < 12; ++u)
        if (u != 2)
            expected << QPoint(43 + 22 * (u % 6), 1 + 22 * (u / 6));
    EXPECT_EQ(Places(), expected);

    const qsizetype from = doc.Pages().last().items.size();
    Panel(4, {{u"種別"_qs, 0}, {u"特色コード"_qs, S("0100")}});
    EXPECT_EQ(Places(from), QList<QPoint>{QPoint(43, 1)});
}

TEST_F(FlyerBlocks, PageHeaderColumns)
{
    Clock::Set(QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
    const auto width = [&](const QString &text, double points) {
        doc.SetFontName(layout.mFlyerFonts.AdvTitle);
        doc.SetFontSize(points);
        return doc.TextWidth(text) + 205;
    };
    const auto header = [&]() -> const cTableRecord * {
        for (const cTableRecord &t : doc.KeptTables())
            if (t.Text(1, 1) == S("チラシ"))
                return &t;
        return nullptr;
    };
    layout.Draw8UpPage(0, {}, S("チラシ"), QString(), 1);
    const cTableRecord *t = header();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text(1, 2), QString());
    EXPECT_EQ(t->At(1, 1).rowSpan, 2);
    EXPECT_NEAR(t->widths[1], width(S("[ 2024/04/01 ]"), 16), 0.5);
    EXPECT_NEAR(t->widths[0] + t->widths[1], 285 * kTwipsPerMm, 1);

    const QString deadline = S("2024年4月30日まで、お問い合わせはお早めにお願いいたします");
    doc.SetKeepTables(true);
    layout.Draw4UpPage(0, {}, S("チラシ"), deadline, 0);
    t = header();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text(1, 2), S("[ 2024/04/01 ]"));
    EXPECT_EQ(t->Text(2, 2), S("広告有効期限 : ") + deadline);
    EXPECT_NEAR(t->widths[1], width(S("広告有効期限 : ") + deadline, 8), 0.5);
    EXPECT_NEAR(t->widths[0] + t->widths[1], 285 * kTwipsPerMm, 1);
    Clock::Reset();
}

TEST_F(FlyerIcons, LegendLinesByKind)
{
    layout.mIconFlags[0].clear();
    const auto flag = [&](int kind, int count) {
        layout.mIconFlags[kind].resize(count + 1);
        for (int n = 1; n <= count; ++n)
            layout.mIconFlags[kind][n] = {u"K"_qs + QString::number(kind) + u'-' + QString::number(n), true};
    };
    flag(0, 3);
    layout.mIconFlags[1] = {{u"X"_qs, false}};
    flag(2, 8);
    flag(3, 2);
    flag(4, 1);
    layout.Draw4UpPage(0, {}, QString(), QString(), 0);
    const cTableRecord *t = WithLabel(QString());
    for (const cTableRecord &r : doc.KeptTables())
        if (r.Cols() == 12)
            t = &r;
    ASSERT_TRUE(t && t->Cols() == 12);
    const auto lineText = [&](int row) {
        QStringList names;
        for (int c = 2; c <= 12; c += 2)
            if (!t->Text(row, c).isEmpty())
                names << t->Text(row, c);
        return names.join(u' ');
    };
    EXPECT_EQ(lineText(1), u"K0-1 K0-2 K0-3"_qs);
    EXPECT_EQ(lineText(2), QString());
    EXPECT_EQ(lineText(3), u"K2-1 K2-2 K2-3 K2-4 K2-5 K2-6"_qs);
    EXPECT_EQ(lineText(4), u"K2-7 K2-8"_qs);
    EXPECT_EQ(lineText(5), QString());

    doc.SetKeepTables(true);
    layout.Draw8UpPage(1, {}, QString(), QString(), 0);
    QStringList names;
    for (const cTableRecord &r : doc.KeptTables())
        if (r.Cols() == 2 && r.Rows() == 1 && r.Text(1, 2).startsWith(u'K'))
            names << r.Text(1, 2);
    EXPECT_EQ(names, (QStringList{u"K3-1"_qs, u"K3-2"_qs, u"K4-1"_qs}));
}

class FlyerPhotos : public FlyerBlocks
{
protected:
    // A property of kind 0 with image rows; a 4:3 photo in slot 4, a file without a picture in slot 6, the 1:2
    // placeholder stored under another letter case.
    qint32 With()
    {
        const qint32 number = Add({{u"種別"_qs, 0}, {u"物件名"_qs, S("駅前の家")}});
        InsertRow(db, u"画像マスタ"_qs,
                  {{u"物件番号"_qs, number}, {u"種類"_qs, 2}, {u"表示順"_qs, 0}, {u"公開"_qs, 1}, {u"画像公開"_qs, 0}});
        QList<bool> up;
        QList<qint32> member;
        EXPECT_TRUE(layout.GetPhotoPublishData(number, up, member));
        cImageObject &images = cImageObject::Program();
        images.SetSymbolIndex(0);
        const auto put = [&](int slot, const QImage &image) {
            const QString path = images.ImagePath(number, slot, 0, up.value(slot), member.value(slot));
            QDir().mkpath(QFileInfo(path).path());
            if (image.isNull())
                TestSupport::WriteBytes(path, "not a picture");
            else
                EXPECT_TRUE(image.save(path, "JPG"));
        };
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        put(4, photo);
        put(6, QImage());
        QDir().mkpath(gAppPath + u"b_jpeg"_qs);
        QImage none(10, 20, QImage::Format_RGB32);
        none.fill(Qt::gray);
        EXPECT_TRUE(none.save(gAppPath + u"b_jpeg/noimage.BMP"_qs, "BMP"));
        return number;
    }
    void Choose(int layoutSize, int first, int second)
    {
        if (layoutSize == 2) {
            layout.mImage2_1[0].Index = first;
            layout.mImage2_2[0].Index = second;
        } else {
            layout.mImage4_1[0].Index = first;
            layout.mImage4_2[0].Index = second;
        }
    }
    // The pictures drawn: their aspect (width / height) and size in mm.
    qsizetype from = 0;
    // The page is one surface: each panel is told apart by where its items start.
    void Next() { from = doc.Pages().last().items.size(); }
    QList<QRectF> Pictures() const
    {
        QList<QRectF> out;
        const QList<cPageItem> &items = doc.Pages().last().items;
        for (qsizetype k = from; k < items.size(); ++k)
            if (const cPageItem &i = items[k]; i.kind == cPageItem::Picture)
                out << QRectF(i.rect.topLeft() / kTwipsPerMm, i.rect.size() / kTwipsPerMm);
        return out;
    }
};

TEST_F(FlyerPhotos, ArrangementOfTheChoices)
{
    const qint32 number = With();
    const struct
    {
        int layout, first, second;
        double aspect, minWidth, minHeight;
    } cases[] = {
        {2, 28, 28, 0.5, 0, 130},   // the placeholder over the joined 144 mm
        {2, 28, 4, 4.0 / 3, 60, 0}, // the real photo alone
        {4, 4, 28, 4.0 / 3, 60, 0}, // over the three columns (83 mm)
        {4, 6, 4, 4.0 / 3, 60, 0},  // a file without a picture counts as missing
    };
    for (const auto &c : cases) {
        Next();
        Choose(c.layout, c.first, c.second);
        Draw(c.layout, {Entry(number)});
        const QList<QRectF> pictures = Pictures();
        ASSERT_EQ(pictures.size(), 1) << c.layout << c.first << c.second;
        const QRectF r = pictures[0];
        EXPECT_NEAR(r.width() / r.height(), c.aspect, 0.05) << c.layout << c.first << c.second;
        EXPECT_GE(r.width(), c.minWidth);
        EXPECT_GE(r.height(), c.minHeight);
    }
    Next();
    Choose(4, 4, 4);
    Draw(4, {Entry(number)});
    EXPECT_EQ(Pictures().size(), 2);
}

TEST_F(FlyerPhotos, NameRowAndBox)
{
    const qint32 number = With();
    const auto nameBoxes = [&] {
        int n = 0;
        const QList<cPageItem> &items = doc.Pages().last().items;
        for (qsizetype k = from; k < items.size(); ++k)
            if (const cPageItem &i = items[k]; i.kind == cPageItem::Rect &&
                                               qAbs(i.rect.width() - 71 * kTwipsPerMm) < 2 &&
                                               qAbs(i.rect.height() - 8 * kTwipsPerMm) < 2)
                ++n;
        return n;
    };
    const auto hasName = [&] {
        for (const cTableRecord &t : doc.KeptTables())
            if (t.Rows() == 5 && t.Text(1, 1) == S("駅前の家"))
                return true;
        return false;
    };
    Draw(2, {Entry(number, false)});
    EXPECT_EQ(nameBoxes(), 0);
    EXPECT_FALSE(hasName());
    Next();
    doc.SetKeepTables(true);
    Draw(2, {Entry(number, true)});
    EXPECT_EQ(nameBoxes(), 1);
    EXPECT_TRUE(hasName());
    EXPECT_TRUE(cFlyerLayout::ContainsText(u"a/B_Jpeg/NoImage.bmp"_qs, u"NoImage.bmp"_qs));
    EXPECT_FALSE(cFlyerLayout::ContainsText(u"a/noimage.bmp"_qs, u"NoImage.bmp"_qs));
}
