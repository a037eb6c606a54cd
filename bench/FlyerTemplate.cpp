// An 8-frame flyer template page: a background picture, and in every frame two 1920 x 1080 JPEG photos, a box
// and two texts, drawn by the template engine (background pass and frame pass) and replayed into an A4 image at
// 150 dpi and into a PDF, against the same pictures, boxes and texts drawn directly with QPainter into a QImage
// and a QPdfWriter. Five runs each; medians, their ratio and pages per second.
//   bench_FlyerTemplate
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "flyers/cAdvTemplate.h"
#include "print/cPageRenderer.h"
#include "print/cPrintDoc.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kRuns = 5;
// 1440 units to the inch over 25.4 mm, rounded. Template lines and Frame work in plain
// millimetres; only the direct drawing multiplies by this.
constexpr double kMm = 56.7;
const QSize kA4At150(1754, 1240);
// Frame width and height in millimetres, used both in the template that Setup writes and in
// DrawDirect, so the two sides stay the same size.
constexpr double kW = 70, kH = 100;

// Sorts its own copy and takes the element at half the length, index 2 of five. An empty list has
// no such element.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Top left corner of frame i in millimetres, four across and two down. Steps of 72 and 102 leave 2
// mm between frames of 70 by 100. Frame 5 is column 1, row 1, at (77, 107); the last frame ends at
// 291 by 207, inside the 297 by 210 page.
QPointF Frame(int i)
{
    return QPointF(5 + (i % 4) * 72, 5 + (i / 4) * 102);
}

// The name the direct drawing reads, for i from 0 to 15. The engine reads the same pictures under
// other names, made in Setup.
QString Photo(int i)
{
    return gAppPath + QStringLiteral("B_Jpeg/p%1.jpg").arg(i);
}

// The folder under B_Adv bears the name that Setup assigns to TemplateName, so the two must change
// together.
QString Folder()
{
    return gAppPath + QStringLiteral("B_Adv/bench/8/");
}

const QString kText = QStringLiteral("東京都渋谷区道玄坂 売一戸建 ￥35,800,000 徒歩5分");

double Engine(cAdvTemplate &adv, bool pdf, const QString &out)
{
    QElapsedTimer t;
    t.start();
    cPrintDoc doc;
    // The document lives only for this call while the engine object is shared by all runs, so the
    // pointer is set anew each time before anything is drawn.
    adv.VsPreview = &doc;
    // The same number indexes the slot table that Setup fills; another value here would leave
    // those rows out of use.
    adv.FrameType = 3;
    adv.ReloadBackImage();
    adv.DocumentByTemplateEx();
    // Every picture must be on the page, or the figures mean nothing.
    int pictures = 0;
    // A page keeps its recorded items in two lists, and pictures are counted in both. The total
    // must be exactly 17: one background and two photos in each of eight frames.
    for (const auto *list : {&doc.Pages()[0].items, &doc.Pages()[0].frame})
        for (const cPageItem &i : *list)
            pictures += i.kind == cPageItem::Picture;
    if (pictures != 17) {
        return -1;
    }
    if (pdf) {
        if (!cPageRenderer::ExportPdf(doc, out))
            return -1;
    } else if (cPageRenderer::PageImage(doc, 0, kA4At150).isNull()) {
        return -1;
    }
    return t.nsecsElapsed() / 1e6;
}

// The same render quality as the page document's replay.
void DrawDirect(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn first because it covers the whole page and would hide anything painted before it.
    p.drawImage(QRectF(0, 0, 297 * kMm, 210 * kMm), QImageReader(Folder() + QStringLiteral("BackImage.jpg")).read());
    QFont f(QStringLiteral("Sans"));
    // 9 points at 20 units each, 180 units, given as a pixel size so that it follows the painter's
    // scale.
    f.setPixelSize(int(9 * 20));
    p.setFont(f);
    for (int i = 0; i < 8; ++i) {
        // Converts the frame corner to drawing units once; the offsets below are millimetres
        // inside the frame. They repeat the positions in Setup's template lines (2, 44, 86 and 93
        // from the top) and have to be changed along with them.
        const QPointF o = Frame(i) * kMm;
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(o, QSizeF(kW * kMm, kH * kMm)), 3 * kMm, 3 * kMm);
        // Frame i takes photos 2i and 2i + 1, so frame 3 shows p6 and p7, which the engine reads
        // as p3a and p3b. Decoding happens here, within the timed run.
        p.drawImage(QRectF(o + QPointF(2, 2) * kMm, QSizeF(66, 40) * kMm), QImageReader(Photo(2 * i)).read());
        p.drawImage(QRectF(o + QPointF(2, 44) * kMm, QSizeF(66, 40) * kMm), QImageReader(Photo(2 * i + 1)).read());
        p.drawText(QRectF(o + QPointF(2, 86) * kMm, QSizeF(66, 6) * kMm), Qt::TextWordWrap, kText);
        p.drawText(QRectF(o + QPointF(2, 93) * kMm, QSizeF(66, 6) * kMm), Qt::TextWordWrap, kText);
    }
}

double Direct(bool pdf, const QString &out)
{
    QElapsedTimer t;
    t.start();
    if (pdf) {
        QPdfWriter w(out);
        // Makes device units equal to drawing units, so the PDF branch draws without the scaling
        // that the image branch needs.
        w.setResolution(1440);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageOrientation(QPageLayout::Landscape);
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        DrawDirect(p);
    } else {
        QImage image(kA4At150, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        // 1240 / (210 * 56.7) is about 0.104, and the width gives the same factor, so the page
        // fills the image without distortion.
        p.scale(kA4At150.width() / (297 * kMm), kA4At150.height() / (210 * kMm));
        DrawDirect(p);
    }
    return t.nsecsElapsed() / 1e6;
}

// One instruction of 29 fields with the given ones set.
QString Line(const char *kind, std::initializer_list<std::pair<int, QString>> set)
{
    // Fields start as "0", then some get a colour-style zero and some become empty. The given
    // pairs are applied last and so override any default. Indexes count from 0, with the kind in
    // field 0, and must stay below 29.
    QStringList f(29, QStringLiteral("0"));
    f[0] = QString::fromLatin1(kind);
    for (int i : {12, 15, 23})
        f[i] = QStringLiteral("&H000000");
    f[17] = f[19] = f[25] = QString();
    for (const auto &[i, v] : set)
        f[i] = v;
    return f.join(u',');
}

void Setup(cAdvTemplate &adv)
{
    QDir().mkpath(gAppPath + QStringLiteral("B_Jpeg"));
    QDir().mkpath(Folder());
    QImage photo(1920, 1080, QImage::Format_RGB32);
    // Seventeen pictures: 0 to 15 are the frame photos and 16 is saved as the background. Hues
    // step by 20, up to 320, so they all differ.
    for (int i = 0; i < 17; ++i) {
        QPainter p(&photo);
        p.fillRect(photo.rect(), QColor::fromHsv(i * 20, 200, 200));
        p.drawEllipse(photo.rect().adjusted(200, 100, -200, -100));
        p.end();
        const QString file = i < 16 ? Photo(i) : Folder() + QStringLiteral("BackImage.jpg");
        BenchSupport::Wrote(photo.save(file, "JPG", 85), file);
    }
    // The first line holds the frame size followed by the corner of each frame, all in
    // millimetres: 70,100,5,5,77,5 and so on. Its order decides which frame a slot row belongs to
    // in the direct drawing's numbering.
    QStringList company{QStringLiteral("%1,%2").arg(kW).arg(kH)};
    for (int i = 0; i < 8; ++i)
        company.last() += QStringLiteral(",%1,%2").arg(Frame(i).x()).arg(Frame(i).y());
    company << Line("PIC",
                    {{5, QStringLiteral("297")}, {6, QStringLiteral("210")}, {25, QStringLiteral("[[ %背景% ]]")}});
    // The photos of each frame are named by its 物件番号.
    const QStringList kind{
        Line("Rec", {{3, QString::number(kW)},
                     {4, QString::number(kH)},
                     {7, QStringLiteral("6")},
                     {8, QStringLiteral("6")},
                     {9, QStringLiteral("6")},
                     {10, QStringLiteral("6")},
                     {12, QStringLiteral("16777215")},
                     {14, QStringLiteral("10")}}),
        Line("PIC", {{1, QStringLiteral("2")},
                     {2, QStringLiteral("2")},
                     {5, QStringLiteral("66")},
                     {6, QStringLiteral("40")},
                     {25, gAppPath + QStringLiteral("B_Jpeg/p[[ %物件コード% ]]a.jpg")}}),
        Line("PIC", {{1, QStringLiteral("2")},
                     {2, QStringLiteral("44")},
                     {5, QStringLiteral("66")},
                     {6, QStringLiteral("40")},
                     {25, gAppPath + QStringLiteral("B_Jpeg/p[[ %物件コード% ]]b.jpg")}}),
        Line("TXT", {{1, QStringLiteral("2")},
                     {2, QStringLiteral("86")},
                     {5, QStringLiteral("66")},
                     {6, QStringLiteral("6")},
                     {19, QStringLiteral("Sans")},
                     {20, QStringLiteral("9")},
                     {26, QStringLiteral("1")},
                     {25, kText}}),
        Line("TXT", {{1, QStringLiteral("2")},
                     {2, QStringLiteral("93")},
                     {5, QStringLiteral("66")},
                     {6, QStringLiteral("6")},
                     {19, QStringLiteral("Sans")},
                     {20, QStringLiteral("9")},
                     {26, QStringLiteral("1")},
                     {25, kText}}),
    };
    // Writes the lines as CP932 with CRLF ends, the last line included. A failed open or a short
    // write is reported under the file's path.
    const auto write = [](const QString &path, const QStringList &lines) {
        QFile f(path);
        const QByteArray bytes = Cp932::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        BenchSupport::Wrote(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(), path);
    };
    write(Folder() + QStringLiteral("Company.txt"), company);
    write(Folder() + QStringLiteral("Bukken_k.txt"), kind);
    // Two photos share one number and differ by letter: 6 gives p3a.jpg and 7 gives p3b.jpg. The
    // picture lines above build the same names from 物件コード, which the loop below sets to the frame
    // number.
    const auto named = [](int i) {
        return gAppPath +
               QStringLiteral("B_Jpeg/p%1%2.jpg").arg(i / 2).arg(i % 2 ? QStringLiteral("b") : QStringLiteral("a"));
    };
    // Frees the plain names, so the copy at the end, which does not overwrite an existing file,
    // can create them again. Afterwards each photo exists under both names.
    for (int i = 0; i < 16; ++i)
        BenchSupport::Wrote(QFile::rename(Photo(i), named(i)), named(i));
    adv.TemplateName = QStringLiteral("bench");
    // Called once the template files are on disk; the slot table checked next has to reflect them.
    adv.ChangeTemplate();
    // A reference, so the rows filled below are the engine's own and not a copy.
    auto &table = adv.mSlotTables[3];
    if (table.Rows.size() < 8 || table.Keys.indexOf(QStringLiteral("種別")) < 0 ||
        table.Keys.indexOf(QStringLiteral("物件コード")) < 0)
        BenchSupport::SetUpFailed(QStringLiteral("the template gave no slot table of 8 frames"));
    // Row i is frame i. The size and key checks above are what make these indexes valid, since
    // indexOf gives -1 for a key that is absent.
    for (int i = 0; i < 8; ++i) {
        table.Rows[i][0] = QStringLiteral("1");
        table.Rows[i][table.Keys.indexOf(QStringLiteral("種別"))] = QStringLiteral("0");
        table.Rows[i][table.Keys.indexOf(QStringLiteral("物件コード"))] = QString::number(i);
    }
    // The direct drawing reads the same files.
    for (int i = 0; i < 16; ++i)
        BenchSupport::Wrote(QFile::copy(named(i), Photo(i)), Photo(i));
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    gAppPath = dir.path() + u'/';
    // Setup looks up 種別 and 物件コード among the slot table's keys, so both have to stay in this list.
    // The one object serves every engine run, for the image and for the PDF.
    cAdvTemplate adv(QStringList{QStringLiteral("物件番号"), QStringLiteral("種別"), QStringLiteral("物件コード")});
    Setup(adv);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    for (const bool toPdf : {false, true}) {
        std::vector<double> d, b;
        // An unrecorded run of each side takes the first-use costs. The recorded ones then take
        // turns, so a slow spell of the machine touches both.
        Engine(adv, toPdf, pdf);
        Direct(toPdf, pdf);
        for (int r = 0; r < kRuns; ++r) {
            d.push_back(Engine(adv, toPdf, pdf));
            b.push_back(Direct(toPdf, pdf));
        }
        if (toPdf && QFileInfo(pdf).size() == 0) {
            std::fprintf(stderr, "failed: no PDF written\n");
            return 1;
        }
        // Times are per page in milliseconds; a ratio of 2 means the engine takes twice as long as
        // the direct drawing.
        const double dm = Median(d), bm = Median(b);
        std::printf("%s: template engine %.1f ms (%.1f pages/s), direct QPainter %.1f ms (%.1f pages/s), ratio %.2f\n",
                    toPdf ? "PDF" : "QImage 150 dpi", dm, 1000 / dm, bm, 1000 / bm, dm / bm);
    }
    return 0;
}
