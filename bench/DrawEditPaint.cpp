// The drawing editor's canvas repainted with 25 image items of 1600 x 1200 pixels (each kept at its own size,
// stretched to a third), against a bare QPainter drawing the same images into the same rectangles of a canvas of
// the same size. Twenty repaints a run, five runs each; medians and their ratio (goal: within 1.3 times).
//   bench_DrawEditPaint [canvas.png]
#include "core/AppContext.h"
#include "drawings/cDrawEditCanvas.h"
#include "drawings/cDrawObject.h"
#include "drawings/mDrawEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kRuns = 5;
constexpr int kRepaints = 20;
constexpr int kItems = 25;

// Takes its own copy, so sorting leaves the caller's run order alone. With five runs it returns
// index 2, the true middle; an even count would give the upper of the two middle values. The
// vector must not be empty.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Set before anything is measured, because the canvas, the source sizes and the Px calls below
    // all take their scale from it.
    gPixelUnit = 15;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.jpg"));
    {
        QImage photo(1600, 1200, QImage::Format_RGB32);
        QPainter p(&photo);
        QLinearGradient g(0, 0, 1600, 1200);
        g.setColorAt(0, Qt::darkGreen);
        g.setColorAt(1, Qt::yellow);
        p.fillRect(photo.rect(), g);
        p.end();
        if (!photo.save(file, "JPEG", 90)) {
            std::fprintf(stderr, "set-up failed: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    cDrawEditCanvas canvas;
    canvas.SetPixelUnit(gPixelUnit);
    // At 56.7 units a millimetre: 196 x 56.7 = 11113.2 and 155 x 56.7 = 8788.5.
    canvas.SetSize(11113.2f, 8788.5f); // 196 x 155 mm
    cDrawObject doc;
    for (int n = 0; n < kItems; ++n) {
        cDrawObject::ItemPtr i = doc.Add(QString::number(n + 1), QStringLiteral("写真%1").arg(n + 1));
        i->SetObjectType(0);
        i->SetPath(file);
        i->SetOrder(n + 1);
        // 1600 pixels x 15 = 24000 units; the third taken for the destination is 8000 units, about
        // 533 pixels.
        i->SetsrcWidth(1600.0f * gPixelUnit);
        i->SetsrcHeight(1200.0f * gPixelUnit);
        // Five columns by five rows, heavily overlapping: n = 7 lands at left 1400, top 550. The
        // last item ends at 2800 + 8000 = 10800 and 2200 + 6000 = 8200, still inside the canvas,
        // so no item is cut off.
        i->SetdstLeft(float((n % 5) * 700));
        i->SetdstTop(float((n / 5) * 550));
        i->SetdstWidth(i->srcWidth() / 3);
        i->SetdstHeight(i->srcHeight() / 3);
        canvas.CreatePicture(*i);
        // The bare loop dereferences these pictures without a check, so a missing one has to stop
        // the run here.
        if (!canvas.Picture(*i) || canvas.Picture(*i)->isNull()) {
            std::fprintf(stderr, "set-up failed: the canvas has no picture for item %d\n", n + 1);
            return 1;
        }
    }
    QImage out(canvas.PixelSize(), QImage::Format_RGB32);
    std::vector<double> ours, bare;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        for (int r = 0; r < kRepaints; ++r) {
            // A new painter for each repaint in both loops, so its set-up cost weighs on both
            // sides.
            QPainter p(&out);
            canvas.Paint(p, doc);
        }
        ours.push_back(double(t.nsecsElapsed()) / 1e6 / kRepaints);
        t.restart();
        for (int r = 0; r < kRepaints; ++r) {
            QPainter p(&out);
            p.fillRect(out.rect(), Qt::white);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            const QList<cDrawObject::ItemPtr> items = doc.Items();
            // Walked from the end, so the list's first item is painted last and lies on top. The
            // index is signed, which lets n >= 0 end the loop.
            for (qsizetype n = items.size() - 1; n >= 0; --n) {
                const cDrawItem &i = *items[n];
                const QImage &image = *canvas.Picture(i);
                p.drawImage(QRect(mDrawEdit::Px(i.dstLeft(), gPixelUnit), mDrawEdit::Px(i.dstTop(), gPixelUnit),
                                  mDrawEdit::Px(i.dstWidth(), gPixelUnit), mDrawEdit::Px(i.dstHeight(), gPixelUnit)),
                            image, image.rect());
            }
        }
        bare.push_back(double(t.nsecsElapsed()) / 1e6 / kRepaints);
    }
    // Painted once more because out still holds the bare painter's last picture.
    if (argc > 1) {
        QPainter p(&out);
        canvas.Paint(p, doc);
        p.end();
        if (!out.save(QString::fromLocal8Bit(argv[1])))
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
    }
    const double a = Median(ours), b = Median(bare);
    std::printf("editor canvas: %.2f ms a repaint, bare QPainter: %.2f ms, ratio %.2f (goal 1.30)\n", a, b, a / b);
    return 0;
}
