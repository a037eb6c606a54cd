// A page of the picture master's thumbnails: 20 twelve-megapixel JPEGs appended to the thumbnail list until the
// last picture is drawn, against QImageReader with setScaledSize to the same sizes on the same files in a plain
// loop on as many threads as the list decodes on. Also the longest stretch the user-interface thread went without
// handling its events while the list loaded, and the picture master's LoadThumbnailPage over the same files stored as a
// property's photos.
#include "core/AppContext.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/mShellTv.h"
#include "images/thumbs/mThumbFiles.h"
#include "images/windows/cThumsPicture.h"
#include "images/windows/fPictMast.h"
#include "support/BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QListWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {
constexpr int kFiles = 20;
constexpr int kRuns = 7;
const QSize kArea(150, 120);

QStringList makePhotos(const QString &folder)
{
    // A photo-like picture: gradients and detail, so the decoder does real work.
    QImage img(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb((x * 255) / img.width(), (y * 255) / img.height(), ((x ^ y) * 7) & 0xFF);
    }
    QStringList paths;
    const QString first = folder + QStringLiteral("/photo0.jpg");
    QImageWriter writer(first, "JPEG");
    writer.setQuality(90);
    if (!writer.write(img)) {
        std::fprintf(stderr, "set-up failed: cannot write %s\n", qPrintable(first));
        return {};
    }
    paths << first;
    for (int i = 1; i < kFiles; ++i) {
        paths << folder + QStringLiteral("/photo%1.jpg").arg(i);
        if (!QFile::copy(first, paths.last())) {
            std::fprintf(stderr, "set-up failed: cannot write %s\n", qPrintable(paths.last()));
            return {};
        }
    }
    for (const QString &p : paths) { // in the cache for every run
        QFile f(p);
        if (f.open(QIODevice::ReadOnly))
            f.readAll();
    }
    return paths;
}

// The thumbnail list decodes on a pool of one thread fewer than the machine has: the plain loop runs on as many.
int decodeThreads()
{
    return qMax(1, QThread::idealThreadCount() - 1);
}

// The plain decodes on a pool of that many threads; the pictures decoded at the thumbnail size into *decoded.
double bareLoop(const QStringList &paths, int *decoded)
{
    QThreadPool pool;
    pool.setMaxThreadCount(decodeThreads());
    std::atomic<int> done{0};
    QElapsedTimer t;
    t.start();
    for (const QString &p : paths)
        pool.start([p, &done] {
            QImageReader reader(p);
            const QSize size = mThumbFiles::FitThumbSize(reader.size(), kArea);
            reader.setScaledSize(size);
            QImage img;
            if (reader.read(&img) && img.size() == size)
                ++done;
        });
    pool.waitForDone();
    *decoded = done;
    return double(t.nsecsElapsed()) / 1e6;
}

double thumbnailList(const QStringList &paths, double &stallMs)
{
    QListWidget list;
    cThumsPicture thumbs;
    thumbs.SourceListView(&list);
    thumbs.ThumbAreaX = kArea.width();
    thumbs.ThumbAreaY = kArea.height();
    thumbs.DataClear();
    // The longest gap between two turns of the event loop while the page loads.
    QElapsedTimer gap;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, gap.nsecsElapsed());
        if (qEnvironmentVariableIsSet("BENCH_TRACE") && gap.nsecsElapsed() > 16000000)
            std::printf("gap %.1f ms\n", double(gap.nsecsElapsed()) / 1e6);
        gap.restart();
    });
    QEventLoop loop;
    QObject::connect(&thumbs, &cThumsPicture::DecodesIdle, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    gap.start();
    tick.start();
    for (int i = 0; i < paths.size(); ++i) {
        // One thumbnail a turn of the loop, as a page load appends them.
        QElapsedTimer one;
        one.start();
        thumbs.Append(paths[i], 7, 4 + i, QStringLiteral("写真%1").arg(i + 1), false);
        longest = std::max(longest, one.nsecsElapsed());
        if (qEnvironmentVariableIsSet("BENCH_TRACE"))
            std::printf("append %d: %.1f ms\n", i, double(one.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
        gap.restart();
    }
    if (thumbs.PendingDecodes() > 0)
        loop.exec();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    tick.stop();
    // The figure is that of every picture in the list.
    if (thumbs.Count() != paths.size())
        BenchSupport::SetUpFailed(
            QStringLiteral("the thumbnail list holds %1 of %2 pictures").arg(thumbs.Count()).arg(paths.size()));
    stallMs = double(longest) / 1e6;
    return ms;
}

// The photos as orders 1 to 20 of property 7, with their rows; false, with a line, when one is not stored.
bool storePhotos(const QStringList &paths)
{
    cImageObject &images = cImageObject::Program();
    images.SetAPLSourcePath(gAppPath);
    images.SetJPEGSourcePath(QStringLiteral("B_Jpeg"));
    QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    for (int i = 0; i < paths.size(); ++i) {
        const qint32 slot = cImageObject::PictureFolder(2, i + 1).toInt();
        const QString target = images.ImagePath(7, slot, 0, false, 0);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(paths[i], target)) {
            std::fprintf(stderr, "set-up failed: cannot write %s\n", qPrintable(target));
            return false;
        }
        db.Execute(
            QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (7, 2, ?, 0, 0)"),
            {i + 1});
    }
    const qint64 rows = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=7")).toLongLong();
    if (rows != paths.size()) {
        std::fprintf(stderr, "set-up failed: %lld picture rows stored of %lld\n", rows, qint64(paths.size()));
        return false;
    }
    return true;
}

// LoadThumbnailPage to the last picture drawn; syncMs is the part that ran on the user-interface thread before
// the page returned to the event loop.
double pictureMasterPage(fPictMast &window, double &syncMs)
{
    QEventLoop loop;
    QObject::connect(&window.Thumbnails(), &cThumsPicture::DecodesIdle, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    window.LoadThumbnailPage(false);
    syncMs = double(t.nsecsElapsed()) / 1e6;
    if (window.Thumbnails().PendingDecodes() > 0)
        loop.exec();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (window.Thumbnails().Count() != kFiles)
        BenchSupport::SetUpFailed(QStringLiteral("the picture master's page holds %1 of %2 pictures")
                                      .arg(window.Thumbnails().Count())
                                      .arg(kFiles));
    return ms;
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
    const QStringList paths = makePhotos(dir.path());
    if (paths.size() != kFiles)
        return 1;
    if (!storePhotos(paths))
        return 1;
    fPictMast window;
    cEstThumbsRequest request;
    request.bukkenNo = 7;
    window.Show(request);
    // The plain loop, the list and the picture master's page in turn, run by run, so a slow spell of the machine
    // falls on each alike.
    QList<double> stalls, pageSync;
    const QList<double> m = BenchSupport::Medians(
        kRuns, {[&] {
                    int decoded = 0;
                    const double ms = bareLoop(paths, &decoded);
                    if (decoded != kFiles)
                        BenchSupport::SetUpFailed(
                            QStringLiteral("the plain loop decoded %1 of %2 pictures").arg(decoded).arg(kFiles));
                    return ms;
                },
                [&] {
                    double stall = 0;
                    const double ms = thumbnailList(paths, stall);
                    stalls << stall;
                    return ms;
                },
                [&] {
                    double sync = 0;
                    const double ms = pictureMasterPage(window, sync);
                    pageSync << sync;
                    return ms;
                }});
    window.close();
    const double b = m[0], o = m[1];
    std::printf("%d thumbnails of 4000 x 3000 JPEGs, medians of %d runs\n", kFiles, kRuns);
    std::printf("  plain QImageReader loop (setScaledSize): %8.1f ms  (%d threads, as the list)\n", b, decodeThreads());
    std::printf("  thumbnail list to the last picture:      %8.1f ms  (%.2f times)\n", o, o / b);
    std::printf("  longest user-interface stall:            %8.1f ms  (median of the runs' longest)\n", median(stalls));
    std::printf("  picture master LoadThumbnailPage:        %8.1f ms  (%.2f times)\n", m[2], m[2] / b);
    std::printf("    of it on the user-interface thread:    %8.1f ms  (%.1f ms a thumbnail)\n", median(pageSync),
                median(pageSync) / kFiles);
    return 0;
}
