// An 8-up flyer page: eight 1920 x 1080 JPEG photos, texts, feature icons and a three-item company band file, laid
// out and recorded in the page document and replayed into an A4 image at 150 dpi and into a PDF, against the same
// texts, shapes and pictures drawn directly with QPainter into a QImage and a QPdfWriter. Five runs each; medians,
// their ratio and pages per second.
//   bench_FlyerPage
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "drawings/cDrawObject.h"
#include "flyers/cFlyerLayout.h"
#include "flyers/mFlyerFormat.h"
#include "print/cPageRenderer.h"
#include "print/cPrintDoc.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kRuns = 5;
// Drawing units per millimetre: 1440 units to the inch divided by 25.4 mm gives 56.69. It matches
// the 1440 dpi that Direct sets on the PDF writer, so a change to one needs the other.
constexpr double kMm = 56.7;
// The letter of the first kind, whose feature icons the legend of category 0 shows.
const QString kIconLetter = QStringLiteral("k");
// A4 landscape in pixels: 297 / 25.4 * 150 is about 1754 and 210 / 25.4 * 150 about 1240.
const QSize kA4At150(1754, 1240);

// The using declarations republish the two drawing steps as public members, so Document can call
// each at a position of its own choosing. The constructors are inherited unchanged.
class BenchLayout : public cFlyerLayout
{
public:
    using cFlyerLayout::cFlyerLayout;
    using cFlyerLayout::Draw8UpCompanyBand;
    using cFlyerLayout::Draw8UpIconLegend;
};

// Takes the list by value because the sort reorders it. Five samples give index 2, the middle one;
// an even count would give the upper of the two middle values. The list must not be empty.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Decodes from disk on every call, so the direct drawing pays for its picture decoding inside the
// timed run. A file that cannot be read gives a null image.
QImage Load(const QString &path)
{
    QImageReader r(path);
    return r.read();
}

// Cell i of a grid three wide, in drawing units: the remainder picks the column (95 mm apart) and
// the integer quotient the row (64 mm apart). Slot 4 is column 1, row 1, so its corner lies at
// 100.5 mm, 74 mm. The rectangle covers the photo alone; the text goes in the rest of the column.
QRectF Slot(int i)
{
    return QRectF((5.5 + (i % 3) * 95) * kMm, (10 + (i / 3) * 64) * kMm, 60 * kMm, 34 * kMm);
}

QString Photo(int i)
{
    return gAppPath + QStringLiteral("B_Jpeg/p%1.jpg").arg(i);
}

// The page document: photos and texts of the panels, the legend and the band, then the replay.
double Document(bool pdf, const QString &out)
{
    // Started before the document is built, so the time covers recording as well as replay.
    QElapsedTimer t;
    t.start();
    cPrintDoc doc;
    doc.SetOrientation(1);
    doc.SetSinglePage(true);
    doc.StartDoc();
    BenchLayout layout(&doc);
    // Five categories, of which only category 0 gets flags, because that is the one the legend
    // call below asks for. The twelve labels are the same strings that DrawDirect writes.
    layout.mIconFlags = QList<QList<cFlyerLayout::IconFlag>>(5);
    for (int k = 0; k < 12; ++k)
        layout.mIconFlags[0] << cFlyerLayout::IconFlag{QStringLiteral("特色%1").arg(k), true};
    for (int i = 0; i < 8; ++i) {
        // The photo is 60 mm wide, the gap of 100 units is about 1.8 mm and the text box 30 mm, so
        // a panel takes about 92 mm and stays inside the 95 mm column.
        const QRectF r = Slot(i);
        mFlyerFormat::DrawPictureInRect(doc, Photo(i), r.left(), r.top(), r.width(), r.height());
        doc.SetFontSize(9);
        doc.TextBox(QStringLiteral("東京都渋谷区道玄坂 売一戸建 ￥35,800,000 徒歩5分"), r.right() + 100, r.top(),
                    30 * kMm, r.height());
    }
    layout.Draw8UpIconLegend(0, Slot(8).left() + 190 * kMm, Slot(8).top());
    layout.Draw8UpCompanyBand(Slot(8).left() + 190 * kMm, Slot(6).top(), QStringLiteral("16777215"));
    doc.EndDoc();
    // The legend drew the twelve icons the bare painter draws.
    qsizetype pictures = 0;
    // Counting the recorded pictures catches a legend that silently skipped its icons, which would
    // make this side look faster than it is. The test is a lower bound of 20, so a picture added
    // by the company band does not fail it.
    for (const cPageItem &i : doc.Pages().value(0).items)
        pictures += i.kind == cPageItem::Picture;
    if (pictures < 8 + 12)
        BenchSupport::SetUpFailed(
            QStringLiteral("the page holds %1 pictures, not the 8 photos and 12 icons").arg(pictures));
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
    for (int i = 0; i < 8; ++i) {
        const QRectF r = Slot(i);
        p.drawImage(r, Load(Photo(i)));
        QFont f(QStringLiteral("Sans"));
        // A point is 20 units at 1440 to the inch, so 9 points become 180. A pixel size is used
        // because it follows the painter's coordinates, and the text then scales with everything
        // else in both the image and the PDF.
        f.setPixelSize(int(9 * 20));
        p.setFont(f);
        p.drawText(QRectF(r.right() + 100, r.top(), 30 * kMm, r.height()), Qt::TextWordWrap,
                   QStringLiteral("東京都渋谷区道玄坂 売一戸建 ￥35,800,000 徒歩5分"));
    }
    const QRectF band(Slot(8).left() + 190 * kMm, Slot(6).top() + 6 * kMm, 95 * kMm, 52.5 * kMm);
    for (int k = 0; k < 12; ++k) {
        const QRectF icon(band.left() + k * 24 * kMm, band.top() - 60 * kMm, 4 * kMm, 4 * kMm);
        p.drawImage(icon, Load(cFlyerLayout::FeatureIconPath(kIconLetter, k)));
        p.drawText(icon.translated(4 * kMm, 0), QStringLiteral("特色%1").arg(k));
    }
    // The font chosen in the photo loop is still set on the painter, so the icon labels and these
    // band texts are drawn with it too. The white brush fills the band, so the box has to come
    // before its texts and logo.
    p.setBrush(Qt::white);
    p.drawRoundedRect(band, 3 * kMm, 3 * kMm);
    p.drawText(band.translated(100, 100), QStringLiteral("東都不動産"));
    p.drawText(band.translated(100, 600), QStringLiteral("TEL : 03-1111-2222"));
    p.drawImage(QRectF(band.left() + 2000, band.top() + 200, 1500, 800),
                Load(gAppPath + QStringLiteral("B_Draw/logo.jpg")));
}

double Direct(bool pdf, const QString &out)
{
    QElapsedTimer t;
    t.start();
    if (pdf) {
        // At 1440 dpi one device unit equals one drawing unit, so DrawDirect needs no scaling
        // here. Resolution, page size, orientation and margins are set before the painter begins
        // on the writer.
        QPdfWriter w(out);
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
        // Maps the page in drawing units onto the pixels: 1754 / (297 * 56.7) is about 0.104, the
        // same as 150 / 1440.
        p.scale(kA4At150.width() / (297 * kMm), kA4At150.height() / (210 * kMm));
        DrawDirect(p);
    }
    // Read after the branch has closed: the painter, declared after its target, is destroyed
    // first, and the PDF is finished within the measured time.
    return t.nsecsElapsed() / 1e6;
}

void Setup()
{
    QDir().mkpath(gAppPath + QStringLiteral("B_Jpeg"));
    QDir().mkpath(gAppPath + QStringLiteral("B_Icon"));
    QDir().mkpath(gAppPath + QStringLiteral("B_Draw"));
    QImage photo(1920, 1080, QImage::Format_RGB32);
    // One image is reused for all eight photos. The fill covers the whole of it, so nothing of the
    // previous photo remains, and each hue differs. The painter is ended before saving so that the
    // drawing is complete.
    for (int i = 0; i < 8; ++i) {
        QPainter p(&photo);
        p.fillRect(photo.rect(), QColor::fromHsv(i * 40, 200, 200));
        p.drawEllipse(photo.rect().adjusted(200, 100, -200, -100));
        p.end();
        BenchSupport::Wrote(photo.save(Photo(i), "JPG", 85), Photo(i));
    }
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::darkGreen);
    // Named as the legend looks them up: the kind's letter and the feature's number.
    for (int k = 0; k < 12; ++k) {
        const QString file =
            gAppPath + QStringLiteral("B_Icon/") + kIconLetter + QString::number(k) + QStringLiteral(".ico");
        BenchSupport::Wrote(icon.save(file, "ICO"), file);
        // Asks the layout itself where it looks for the icon, so a change in its naming stops the
        // run here and not later as a legend with missing pictures.
        if (cFlyerLayout::FeatureIconPath(kIconLetter, k) != file)
            BenchSupport::SetUpFailed(QStringLiteral("the legend does not find ") + file);
    }
    QImage logo(300, 160, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    BenchSupport::Wrote(logo.save(gAppPath + QStringLiteral("B_Draw/logo.jpg"), "JPG"),
                        gAppPath + QStringLiteral("B_Draw/logo.jpg"));
    cDrawObject band;
    band.SetFileName(gAppPath + QStringLiteral("B_Draw/DrawADV8.dcf"));
    // Items 0 and 1 are texts of type 1 whose path holds a font name; item 2 has type 0 and its
    // path is the logo file. The offsets step by 1500 and 400, giving lefts of 100, 1600 and 3100.
    for (int i = 0; i < 3; ++i) {
        const auto item = band.Add(QStringLiteral("K%1").arg(i), QStringLiteral("item%1").arg(i));
        item->SetObjectType(i == 2 ? 0 : 1);
        item->SetPath(i == 2 ? gAppPath + QStringLiteral("B_Draw/logo.jpg") : QStringLiteral("Sans"));
        item->SetText(i == 0 ? QStringLiteral("Company") : QStringLiteral("Tel"));
        item->SetSize(10);
        item->SetdstLeft(100 + 1500 * i);
        item->SetdstTop(200 + 400 * i);
        item->SetdstWidth(1500);
        item->SetdstHeight(800);
    }
    band.WriteDrawFile();
    BenchSupport::Wrote(true, gAppPath + QStringLiteral("B_Draw/DrawADV8.dcf"));
}
} // namespace

int main(int argc, char **argv)
{
    // Must be set before the application object is constructed, since Qt picks its platform plugin
    // there. The benchmark then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The trailing slash matters, because every path here is made by appending straight to this
    // string. Setup reads it, so it is assigned first.
    gAppPath = dir.path() + u'/';
    Setup();
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    for (const bool toPdf : {false, true}) {
        std::vector<double> d, b;
        // One run of each side with its result dropped, so that first-use costs such as font
        // loading do not fall on the first sample. The timed runs then alternate, which spreads
        // any drift of the machine over both sides.
        Document(toPdf, pdf);
        Direct(toPdf, pdf);
        for (int r = 0; r < kRuns; ++r) {
            d.push_back(Document(toPdf, pdf));
            b.push_back(Direct(toPdf, pdf));
        }
        // A missing file also reports size 0, so this catches both no file and an empty one.
        if (toPdf && QFileInfo(pdf).size() == 0) {
            std::fprintf(stderr, "failed: no PDF written\n");
            return 1;
        }
        // The medians are milliseconds per page, so 1000 divided by one gives pages per second: 50
        // ms is 20 pages/s. A ratio above 1 means the page document is the slower side.
        const double dm = Median(d), bm = Median(b);
        std::printf("%s: page document %.1f ms (%.1f pages/s), direct QPainter %.1f ms (%.1f pages/s), ratio %.2f\n",
                    toPdf ? "PDF" : "QImage 150 dpi", dm, 1000 / dm, bm, 1000 / bm, dm / bm);
    }
    return 0;
}
