// One resize of a 4000 × 3000 image through the image viewer's edit step (the copies to roll back to and undo, the
// resize, the view showing the result and the size labels refreshed) against QImage::scaled with
// Qt::SmoothTransformation alone, to 1600 × 1200, from the very image the viewer shows (its own pixel format: a
// 24-bit copy would take Qt's slower path and flatter the viewer). Both results are checked for their size.
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "images/processing/cImageEditStep.h"
#include "images/windows/cImageKitView.h"
#include "images/windows/dImageViewEx.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kRuns = 7;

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
    QImage img(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb((x * 255) / img.width(), (y * 255) / img.height(), ((x ^ y) * 7) & 0xFF);
    }
    const QString file = gAppPath + QStringLiteral("photo.bmp");
    if (!QImageWriter(file, "BMP").write(img)) {
        std::fprintf(stderr, "set-up failed: cannot write %s\n", qPrintable(file));
        return 1;
    }

    // The window's close question is answered No: nothing is saved.
    ScriptedPrompt prompt;
    prompt.Expect(QStringLiteral("保存しますか"), Mb::No, true);
    Prompt::Set(&prompt);
    QList<double> bare, ours;
    QString failed;
    dImageViewEx view;
    view.SystemDataFile = gAppPath + QStringLiteral("B_SysDat1.ini");
    view.TempDirectory = gAppPath;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        v.resize(1040, 760);
        // The two take turns, so that a busy machine weighs on both alike.
        const QImage shown = v.Edits().Current();
        if (shown.size() != QSize(4000, 3000)) {
            failed = QStringLiteral("the viewer did not open the picture");
            return;
        }
        for (int run = 0; run < kRuns; ++run) {
            QElapsedTimer t;
            t.start();
            const QImage out = shown.scaled(1600, 1200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            bare << t.nsecsElapsed() / 1e6;
            if (out.size() != QSize(1600, 1200)) {
                failed = QStringLiteral("QImage::scaled gave another size");
                return;
            }
            t.restart();
            const bool resized = v.ResizeImage(1600, 1200, true);
            v.View()->viewport()->repaint();
            ours << t.nsecsElapsed() / 1e6;
            if (!resized || v.ImageSize() != QSize(1600, 1200) || v.Edits().Current().size() != QSize(1600, 1200)) {
                failed = QStringLiteral("the viewer's resize left the picture at %1 x %2")
                             .arg(v.ImageSize().width())
                             .arg(v.ImageSize().height());
                return;
            }
            v.ToolClick(QStringLiteral("ID_Image_Undo"));
            if (v.ImageSize() != QSize(4000, 3000)) {
                failed = QStringLiteral("undo did not bring back the picture");
                return;
            }
        }
        v.Edits().Clear();
    });
    view.ExtendOpenDlg(0, gAppPath + QStringLiteral("out.jpg"), file);
    Prompt::Set(nullptr);
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(failed));
        return 1;
    }
    if (bare.size() != kRuns || ours.size() != kRuns) {
        std::fprintf(stderr, "failed: the viewer was not shown\n");
        return 1;
    }
    const double b = median(bare), o = median(ours);
    std::printf("one resize of 4000 x 3000 to 1600 x 1200 (both checked), medians of %d runs\n", kRuns);
    std::printf("  QImage::scaled (SmoothTransformation): %8.1f ms\n", b);
    std::printf("  the viewer's edit step, shown:         %8.1f ms  (%.2f times)\n", o, o / b);
    return 0;
}
