// 200 standard drawing sheets (20 small items, an 11-item company band file) recorded into the page document and
// drawn by its renderer onto a page-sized image, against the same texts and shapes drawn by a bare QPainter onto
// an image of the same size with the renderer's antialiasing (the two pages must look alike, or it fails). Five runs
// each; medians, their ratio and sheets per second; the recording alone too.
//   bench_DrawSheets [first-sheet.png]
#include "core/AppContext.h"
#include "data/MasterTables.h"
#include "drawings/IDrawDocHost.h"
#include "drawings/cDrawDocBS.h"
#include "drawings/cDrawObject.h"
#include "drawings/cDrawRow.h"
#include "print/cPageRenderer.h"
#include "print/cPrintDoc.h"
#include "support/DrawBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
constexpr int kRuns = 5;
constexpr int kSheets = 200;

// Works on a copy and needs at least one value. Five runs give index 2 after sorting.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The viewer's part: base page settings, band pictures and texts.
class Host : public IDrawDocHost
{
public:
    // The document is kept by reference and must outlive the host; the picture is held as a QImage
    // of its own.
    explicit Host(cPrintDoc &doc, const QImage &picture) : m_doc(doc), m_picture(picture) {}
    QString Caption() const override { return QStringLiteral("図面"); }
    void ResetPrinterMargin() override
    {
        m_doc.SetMarginTop(QStringLiteral("7.5mm"));
        m_doc.SetMarginBottom(QStringLiteral("7.5mm"));
        m_doc.SetMarginLeft(QStringLiteral("5mm"));
        m_doc.SetMarginRight(QStringLiteral("5mm"));
        m_doc.SetTableBorder(7);
        m_doc.SetPenWidth(1);
        m_doc.SetPenStyle(0);
    }
    void DrawImageStdLocate(float &x, float &y, const QString &, float l, float t, float w, float h) override
    {
        // The picture name is ignored, so whatever picture is asked for, the same image is drawn.
        // x and y come in by reference but are only read, here and in the two methods below.
        m_doc.DrawPicture(m_picture, x + l, y + t, w, h);
    }
    void DrawImageStdNothing(float &x, float &y, float l, float t, float w, float h) override
    {
        // DrawRectangle is given two corners where DrawPicture is given a width and height: with x
        // = 0, l = 100 and w = 50 the right edge is 150.
        m_doc.DrawRectangle(x + l, y + t, x + l + w, y + t + h);
    }
    void DrawTextStdLocate(float &x, float &y, cDrawItem &item, bool) override
    {
        // The size goes to the document first, as DrawText carries no font of its own. Only the
        // item's size, position and text are used.
        m_doc.SetFontSize(item.Size());
        m_doc.DrawText(x + item.dstLeft(), y + item.dstTop(), item.Text());
    }

private:
    cPrintDoc &m_doc;
    QImage m_picture;
};

cDrawRow PropertyRow(int n)
{
    // Only the number and the price depend on n: sheet 5 gets 1005 and 3985. The sheets therefore
    // carry practically the same load, and sheet 0 can stand for the rest in Paint and Render.
    cDrawRow row;
    const std::pair<const char *, QVariant> values[] = {{"物件番号", 1000 + n},
                                                        {"物件名", QStringLiteral("グランドハイツ")},
                                                        {"号室", 305},
                                                        {"種別", 0},
                                                        {"価格", 3980 + n},
                                                        {"土地面積", 165.5},
                                                        {"建物面積", 98.12},
                                                        {"住所1", QStringLiteral("本町3")},
                                                        {"住所2", QStringLiteral("12-5")},
                                                        {"沿線", QStringLiteral("東西線")},
                                                        {"駅名", QStringLiteral("中央")},
                                                        {"徒歩", 7},
                                                        {"間取", QStringLiteral("LDK")},
                                                        {"部屋数", 3},
                                                        {"和暦築年月", QStringLiteral("H10/04")},
                                                        {"建物構造", QStringLiteral("木造")},
                                                        {"階建", 2},
                                                        {"用途地域1", QStringLiteral("第一種低層住居専用地域")},
                                                        {"建ぺい率1", 60},
                                                        {"容積率1", 200},
                                                        {"取引態様", QStringLiteral("専任")},
                                                        {"手数料", QStringLiteral("3%")},
                                                        {"手数料単位", QStringLiteral("+6万円")},
                                                        {"特色", QStringLiteral("南向き、角地")},
                                                        {"現況", QStringLiteral("空家")},
                                                        {"引渡時期", QStringLiteral("相談")},
                                                        {"引渡年月", QVariant()},
                                                        {"諸費用名1", QStringLiteral("管理費")},
                                                        {"諸費用額1", 12000},
                                                        {"接道方向1", QStringLiteral("南")},
                                                        {"幅員1", 4.5},
                                                        {"接道種別1", QStringLiteral("公道")},
                                                        {"接面1", 10},
                                                        {"バス", 0},
                                                        {"車", 0},
                                                        {"沿線2", QVariant()}};
    for (const auto &v : values)
        row.Set(QString::fromUtf8(v.first), v.second);
    // The numbered columns 2 to 4 are set but null: seven names times three, from 諸費用名2 to 接面4.
    // Their number 1 counterparts have values above, except 位置指定1, which the next loop sets to
    // null.
    for (int k = 2; k <= 4; ++k)
        for (const char *c : {"諸費用名", "諸費用額", "接道方向", "幅員", "接道種別", "位置指定", "接面"})
            row.Set(QString::fromUtf8(c) + QString::number(k), QVariant());
    for (const char *c : {"位置指定1", "間取予備", "建ぺい率2", "容積率2", "用途地域2", "管理費"})
        row.Set(QString::fromUtf8(c), QVariant());
    return row;
}

bool WriteBand(const QImage &picture)
{
    // The folder has to exist before the picture is saved into it, and the picture is saved before
    // the band is written with its path.
    QDir().mkpath(gAppPath + QStringLiteral("B_Draw"));
    if (!picture.save(gAppPath + QStringLiteral("B_Draw/logo.jpg")))
        return false;
    DrawBench::WriteBand(gAppPath + QStringLiteral("B_Draw/logo.jpg"));
    // Success is judged by the band file being there after the call.
    return QFile::exists(gAppPath + QStringLiteral("B_Draw/DrawCompany.dcf"));
}

// Each sheet recorded and, when asked, drawn onto a page-sized image; -1 when a sheet comes out without its page.
double Record(const QImage &picture, const QStringList &small, std::unique_ptr<cPrintDoc> *keep, bool draw)
{
    // The time covers everything a sheet needs, including creating and destroying its document,
    // host and row. A real duration is not negative, which leaves -1 free to mean failure.
    QElapsedTimer t;
    t.start();
    for (int s = 0; s < kSheets; ++s) {
        // Owned through a pointer so that the first sheet can be handed to the caller without
        // copying; the others are freed at the end of their turn.
        auto owned = std::make_unique<cPrintDoc>();
        cPrintDoc &doc = *owned;
        doc.SetOrientation(1);
        doc.StartDoc();
        Host host(doc, picture);
        // Must run before MarginTop and MarginLeft are read below, since this call sets the
        // margins the sheet's frame is placed from.
        host.ResetPrinterMargin();
        const cDrawRow row = PropertyRow(s);
        // Declared after the host and the row, whose addresses it is given, so it is destroyed
        // before them.
        cDrawDocBS bs;
        bs.SetSourceForm(&host);
        bs.SetSourceVSPrinter(&doc);
        bs.SetSourceRecordset(&row);
        bs.Setsymbol(0);
        bs.SetOptions(7);
        bs.SetExtend(4);
        bs.SetDeadlineDate(QStringLiteral("2026/12/31"));
        bs.SetBigContentsColor(0xFFE0C0);
        bs.SetContentsNameColor(0xE0FFE0);
        bs.SetContentsBodyColor(0xFFFFFF);
        // 56.7 units make a millimetre, so the frame starts 2.5 mm (141.75 units) inside the
        // margins. Right minus left is 196 mm, and bottom minus top is 157.5 - 2.5 = 155 mm, which
        // must agree with the height set separately below.
        bs.SetTop(float(doc.MarginTop() + 2.5 * 56.7));
        bs.SetLeft(float(doc.MarginLeft() + 2.5 * 56.7));
        bs.SetRight(float(doc.MarginLeft() + 198.5 * 56.7));
        bs.SetHeight(float(155 * 56.7));
        bs.SetBottom(float(doc.MarginTop() + 157.5 * 56.7));
        bs.SetShareItems(1);
        bs.SetBigContents({QStringLiteral("価格"), QStringLiteral("土地面積")});
        bs.SetSmallContents(small);
        bs.SetSmallContentsDisp(small);
        bs.DrawContents();
        bs.DrawContentsNumber();
        // The same left edge as before, set again so that the band starts there whatever the two
        // drawing calls left in it.
        bs.SetLeft(float(doc.MarginLeft() + 2.5 * 56.7));
        bs.DrawCompany();
        doc.EndDoc();
        if (doc.PageCount() != 1)
            return -1;
        // The image is dropped after the null check; with draw set, its making is what this run
        // times on top of the recording.
        if (draw && cPageRenderer::PageImage(doc, 0, cPageRenderer::OwnPixelSize(doc, 0)).isNull())
            return -1;
        // Last use of the document in this turn: after the move owned is empty, though the object
        // itself lives on with the caller.
        if (keep && s == 0)
            *keep = std::move(owned);
    }
    return double(t.nsecsElapsed()) / 1e9;
}

// The same steps as the recorded sheet, each drawn straight onto a page-sized image.
double Paint(const cPrintDoc &sheet)
{
    // Size and fonts are worked out before the timer starts, so the bare figure holds the painting
    // alone.
    const QSize size = cPageRenderer::OwnPixelSize(sheet, 0);
    QList<QFont> fonts;
    for (const cPageFont &f : sheet.Fonts())
        fonts << cPrintDoc::MakeFont(f);
    QElapsedTimer t;
    t.start();
    for (int s = 0; s < kSheets; ++s)
        if (DrawBench::PaintPage(sheet, 0, fonts, size).isNull())
            return -1;
    return double(t.nsecsElapsed()) / 1e9;
}

// The page document's renderer alone on the finished sheet, as many times.
double Render(const cPrintDoc &sheet)
{
    const QSize size = cPageRenderer::OwnPixelSize(sheet, 0);
    QElapsedTimer t;
    t.start();
    // Comparing sizes also catches a null image, whose size is 0 x 0.
    for (int s = 0; s < kSheets; ++s)
        if (cPageRenderer::PageImage(sheet, 0, size).size() != size)
            return -1;
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The closing slash is needed because file paths are made by plain joining, as in gAppPath +
    // "B_Draw".
    gAppPath = dir.path() + u'/';
    gKindTable.clear();
    for (const char *k : {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部", "全て"}) {
        KindEntry e;
        e.種別 = QString::fromUtf8(k);
        gKindTable.append(e);
    }
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    if (!WriteBand(picture)) {
        std::fprintf(stderr, "set-up failed: the company band was not written\n");
        return 1;
    }
    QStringList small;
    for (const char *n : {"所在地",   "沿線･駅名", "土地面積", "建物面積", "間取", "和暦築年月", "建物構造･階建",
                          "用途地域", "建ぺい率",  "容積率",   "引渡時期", "現況", "取引態様",   "種別",
                          "価格",     "管理費",    "接道情報", "諸費用",   "特色", "間取詳細"})
        small << QString::fromUtf8(n);

    std::unique_ptr<cPrintDoc> first;
    // An untimed first pass that proves the set-up and keeps sheet 0 for the comparisons. The
    // order of the tests matters: a result that is not negative means exactly one page, and first
    // is checked before Pages()[0] is read.
    if (Record(picture, small, &first, false) < 0 || !first || first->Pages()[0].items.isEmpty()) {
        std::fprintf(stderr, "set-up failed: the sheet recorded no page\n");
        return 1;
    }
    const cPrintDoc &sheet = *first;
    // Saved at twice the page's own pixel size, before any timing starts.
    if (argc > 1)
        cPageRenderer::PageImage(sheet, 0, cPageRenderer::OwnPixelSize(sheet, 0) * 2)
            .save(QString::fromLocal8Bit(argv[1]));
    // The bare painter draws what the renderer draws.
    {
        QList<QFont> fonts;
        for (const cPageFont &f : sheet.Fonts())
            fonts << cPrintDoc::MakeFont(f);
        const QSize size = cPageRenderer::OwnPixelSize(sheet, 0);
        const double d = DrawBench::Difference(DrawBench::PaintPage(sheet, 0, fonts, size),
                                               cPageRenderer::PageImage(sheet, 0, size));
        // A negative difference fails as well as one above 3, so no timing is reported for pages
        // that do not match.
        if (d < 0 || d > 3) {
            std::fprintf(stderr, "failed: the bare painter's sheet differs from the renderer's (%.2f)\n", d);
            return 1;
        }
    }
    std::vector<double> drawn, recorded, painted, rendered;
    // The four measurements take turns within each run, so a slow spell of the machine tends to
    // touch all of them and not just one side of the ratio.
    for (int r = 0; r < kRuns; ++r) {
        drawn.push_back(Record(picture, small, nullptr, true));
        painted.push_back(Paint(sheet));
        recorded.push_back(Record(picture, small, nullptr, false));
        rendered.push_back(Render(sheet));
        if (drawn.back() < 0 || recorded.back() < 0 || painted.back() < 0 || rendered.back() < 0) {
            std::fprintf(stderr, "failed: a sheet came out without its page\n");
            return 1;
        }
    }
    // Each median is the seconds for all 200 sheets: 0.5 s would print as 400 sheets/s.
    const double draw = Median(drawn), rec = Median(recorded), paint = Median(painted), render = Median(rendered);
    std::printf("%d sheets, %lld items a sheet\n", kSheets, qlonglong(sheet.Pages()[0].items.size()));
    std::printf("recorded and drawn by the page document: %.3f s (%.0f sheets/s)\n", draw, kSheets / draw);
    std::printf("painted by a bare QPainter:              %.3f s (%.0f sheets/s)\n", paint, kSheets / paint);
    // The upper figure includes recording each sheet, while the bare painter starts from a
    // finished one. The ratio is only printed; missing the goal does not change the exit code.
    std::printf("ratio: %.2f (goal: at most 2)\n", draw / paint);
    std::printf("of it the recording alone:               %.3f s (%.0f sheets/s)\n", rec, kSheets / rec);
    std::printf("the renderer alone on the finished sheet: %.3f s (%.2f times the bare QPainter)\n", render,
                render / paint);
    return 0;
}
