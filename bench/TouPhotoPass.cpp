// The building window's photo pass: five 12-megapixel JPEG previews drawn into 64 × 48 boxes through the window's
// preview (as after a mode switch) against QImageReader with setScaledSize on the same files, and a pass that finds
// nothing changed (an existence test and a time read per box). Medians of five runs.
//   bench_TouPhotoPass
// Measured: preview 333 ms, reader 370 ms (ratio 0.90); the unchanged pass 0.08 ms. Through the image kit's
// full decode and smooth scale the previews took 4144 ms (12.8 times), so the boxes decode scaled.
#include "buildings/TouPhotoPreview.h"
#include "core/AppContext.h"
#include "data/BuildingAggregates.h"
#include "support/BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr int kRuns = 5;

QImage Photo(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar *line = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            line[3 * x] = uchar((x * 7 + y * 3) ^ (x / 5));
            line[3 * x + 1] = uchar((y * 5) ^ (x * 3 / 7));
            line[3 * x + 2] = uchar(((x + y) * 2) ^ (y / 3));
        }
    }
    return img;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    gAppPath = dir.path() + u'/';
    QStringList files;
    const QImage photo = Photo(4000, 3000);
    for (int slot = 4; slot <= 8; ++slot) {
        const QString path = mShellTv::GetTouImagePath(12, slot, false);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImageWriter w(path, "JPEG");
        w.setQuality(90);
        if (!w.write(photo)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        files << path;
    }
    const QSize box(64, 48);
    for (const QString &f : files)
        if (TouPhoto::Preview(f, box).isNull() || QImageReader(f).size() != photo.size()) {
            std::fprintf(stderr, "set-up failed: no preview of %s\n", qPrintable(f));
            return 1;
        }
    const auto kitOnce = [&] {
        QElapsedTimer t;
        t.start();
        for (const QString &f : files)
            (void)TouPhoto::Preview(f, box);
        return t.nsecsElapsed() / 1e6;
    };
    const auto readerOnce = [&] {
        QElapsedTimer t;
        t.start();
        for (const QString &f : files) {
            QImageReader r(f);
            r.setScaledSize(r.size().scaled(box, Qt::KeepAspectRatio));
            QImage image(box, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter p(&image);
            p.drawImage(QPoint(0, 0), r.read());
        }
        return t.nsecsElapsed() / 1e6;
    };
    // The preview and its peer in turn, run by run.
    const QList<double> previews = BenchSupport::Medians(kRuns, {kitOnce, readerOnce});
    const double kit = previews[0], reader = previews[1];
    const double idle = BenchSupport::Median(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        for (int slot = 4; slot <= 8; ++slot)
            if (mShellTv::TouImageExists(12, slot, false))
                (void)mShellTv::GetFileUpdateTime(mShellTv::GetTouImagePath(12, slot, false));
        return t.nsecsElapsed() / 1e6;
    });
    std::printf("five 4000x3000 JPEG previews into 64x48 boxes, median of %d runs\n", kRuns);
    std::printf("  window preview:              %8.1f ms\n", kit);
    std::printf("  QImageReader setScaledSize:  %8.1f ms\n", reader);
    std::printf("  ratio preview / reader: %.2f (goal 1.2 or less)\n", kit / reader);
    std::printf("  pass with nothing changed:   %8.3f ms\n", idle);
    return 0;
}
