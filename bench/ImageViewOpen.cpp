// The image viewer opening a twelve-megapixel JPEG (read, 24 bits, the loaded and source copies, first paint of the
// view at 100 %) against QImageReader::read plus one QPainter draw of the same file into an area of the view's
// size. Also the size search (the highest quality whose JPEG fits a target) on the same picture: a target that
// quality 90 meets, and one that nothing meets (all 100 trials).
#include "core/AppContext.h"
#include "images/windows/cImageKitView.h"
#include "images/windows/dImageViewEx.h"
#include "paint/JpegWriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kRuns = 5;
const QSize kViewSize(1000, 700);

QString makePhoto(const QString &folder)
{
    QImage img(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb((x * 255) / img.width(), (y * 255) / img.height(), ((x ^ y) * 7) & 0xFF);
    }
    const QString path = folder + QStringLiteral("/photo.jpg");
    QImageWriter writer(path, "JPEG");
    writer.setQuality(90);
    if (!writer.write(img)) {
        std::fprintf(stderr, "set-up failed: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) // in the cache for every run
        f.readAll();
    return path;
}

double bare(const QString &path)
{
    QElapsedTimer t;
    t.start();
    const QImage img = QImageReader(path).read();
    if (img.size() != QSize(4000, 3000))
        return -1;
    QImage area(kViewSize, QImage::Format_RGB32);
    QPainter p(&area);
    p.drawImage(0, 0, img);
    p.end();
    return double(t.nsecsElapsed()) / 1e6;
}

double viewer(dImageViewEx &v, const QString &path)
{
    QImage area(v.View()->viewport()->size(), QImage::Format_RGB32);
    QElapsedTimer t;
    t.start();
    if (!v.OpenImageFile(path, -1) || v.ImageSize() != QSize(4000, 3000))
        return -1;
    v.View()->viewport()->render(&area);
    return double(t.nsecsElapsed()) / 1e6;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    gAppPath = dir.path() + u'/';
    const QString path = makePhoto(dir.path());
    dImageViewEx v;
    v.resize(kViewSize + QSize(40, 120));
    v.show();
    v.SetZoomStep(8);
    QList<double> plain, ours;
    for (int run = 0; run < kRuns; ++run) {
        plain << bare(path);
        ours << viewer(v, path);
        if (plain.last() < 0 || ours.last() < 0) {
            std::fprintf(stderr, "failed: the picture did not open at 4000 x 3000\n");
            return 1;
        }
    }
    const double b = median(plain), o = median(ours);
    std::printf("opening a 4000 x 3000 JPEG, medians of %d runs\n", kRuns);
    std::printf("  QImageReader::read and one QPainter draw:       %8.1f ms\n", b);
    std::printf("  viewer: open, 24 bits, copies, first paint 100%%: %8.1f ms  (%.2f times)\n", o, o / b);

    const int q90 = int(JpegWriter::Encode(v.View()->Image(), 90, 2, false).size());
    QElapsedTimer t;
    t.start();
    const int found = v.FindQualityForSize(q90 / 1000, 2, false);
    const double near = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    const int none = v.FindQualityForSize(1, 2, false);
    const double all = double(t.nsecsElapsed()) / 1e6;
    std::printf("  size search to %d KB (quality 90's size): quality %d in %.1f ms\n", q90 / 1000, found, near);
    std::printf("  size search to 1 KB (100 trials, none fits): %d in %.1f ms\n", none, all);
    return 0;
}
