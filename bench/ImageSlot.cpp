// The slot processing of a 12-megapixel JPEG (open, resolution, resize to the 640 × 640 frame, the target-size
// search for 100 KB and the write) against the same steps written directly: a full decode and a smooth resize with
// Qt, trial encodes by libjpeg-turbo at the slot's 4:4:4 (Qt's writer offers 4:2:0 only, whose smaller files fit
// at a higher quality after fewer trials), counting the quality down from 100 as the processor does.
// Five runs each; medians and their ratio.
//   bench_ImageSlot
#include "core/AppContext.h"
#include "images/processing/cImageCtl.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSysInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <turbojpeg.h>

namespace {
constexpr int kRuns = 5;
constexpr qsizetype kTargetBytes = 100000; // the slot's 100 KB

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

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The processor's own steps, as a drop runs them; *bytes gets the file's size.
double Processor(const QString &source, const QString &target, qint64 &bytes)
{
    QElapsedTimer t;
    t.start();
    cImageCtl ctl;
    ctl.LoadImageSettings();
    if (!ctl.OpenImageFile(source))
        return -1;
    ctl.NormalizeImageResolution();
    ctl.AutoResizeImage();
    if (!ctl.SaveJpegFile(target, ctl.ParamsOfSlot(4)))
        return -1;
    const double ms = t.nsecsElapsed() / 1e6;
    bytes = QFile(target).size();
    return ms;
}

// The same work with Qt alone: the same search as the processor's (the highest quality from 100 down whose
// encoding fits: a JPEG's size does not always grow with its quality), the fitting encoding kept and written.
double Direct(const QString &source, const QString &target, int &quality, int &encodes)
{
    QElapsedTimer t;
    t.start();
    QImageReader reader(source);
    QImage img = reader.read();
    if (img.isNull())
        return -1;
    img = img.scaled(QSize(640, 640), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray best;
    quality = 0;
    encodes = 0;
    img = img.convertToFormat(QImage::Format_RGB32);
    tjhandle tj = tjInitCompress();
    if (!tj)
        return -1;
    const int pixel = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
    for (int q = 100; q >= 1 && best.isEmpty(); --q) {
        unsigned char *out = nullptr;
        unsigned long size = 0;
        const int rc = tjCompress2(tj, img.constBits(), img.width(), int(img.bytesPerLine()), img.height(), pixel, &out,
                                   &size, TJSAMP_444, q, 0);
        ++encodes;
        if (rc == 0 && out && qsizetype(size) <= kTargetBytes) {
            best = QByteArray(reinterpret_cast<const char *>(out), qsizetype(size));
            quality = q;
        }
        tjFree(out);
        if (rc != 0) {
            tjDestroy(tj);
            return -1;
        }
    }
    tjDestroy(tj);
    QFile f(target);
    if (best.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(best) != best.size())
        return -1;
    f.close();
    return t.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    gAppPath = dir.path() + u'/';
    const QString source = dir.filePath(QStringLiteral("camera.jpg"));
    {
        QImageWriter w(source, "JPEG");
        w.setQuality(90);
        if (!w.write(Photo(4000, 3000))) {
            std::fprintf(stderr, "cannot write the source\n");
            return 1;
        }
    }
    std::vector<double> ours, direct;
    qint64 bytes = 0;
    int quality = 0, encodes = 0;
    for (int i = 0; i < kRuns; ++i) {
        ours.push_back(Processor(source, dir.filePath(QStringLiteral("ours.jpg")), bytes));
        direct.push_back(Direct(source, dir.filePath(QStringLiteral("direct.jpg")), quality, encodes));
        if (ours.back() < 0 || bytes <= 0 || bytes > kTargetBytes) {
            std::fprintf(stderr, "failed: the processor wrote no slot file within 100 KB (%lld bytes)\n",
                         (long long)bytes);
            return 1;
        }
        if (direct.back() < 0) {
            std::fprintf(stderr, "failed: no quality fits 100 KB with Qt alone\n");
            return 1;
        }
    }
    const double a = Median(ours), b = Median(direct);
    std::printf("slot processing of a 4000x3000 JPEG, median of %d runs\n", kRuns);
    std::printf("  processor (4:4:4, libjpeg-turbo): %8.1f ms  (file %lld bytes)\n", a, (long long)bytes);
    std::printf("  direct (Qt decode, libjpeg-turbo 4:4:4): %8.1f ms  (quality %d, %d encodes counting down)\n", b,
                quality, encodes);
    std::printf("  ratio processor / direct: %.2f (goal 1.2 or less)\n", a / b);
    return 0;
}
