// The page pickers as a user meets them, on a five-page TIFF made with tiffcp.
#include "core/AppContext.h"
#include "images/processing/cImageCtl.h"
#include "images/windows/ImagesWin.h"
#include "images/windows/dMultiPageSel.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/FontHelper.h"

#include <QApplication>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

using TestSupport::S;

namespace {

// Pages 1 to 5 are 101 to 105 pixels wide, so the page read tells which it was.
QString FivePageTiff()
{
    QStringList pages;
    for (int i = 1; i <= 5; ++i) {
        QImage img(100 + i, 60, QImage::Format_RGB888);
        // The channels stay in 0 to 255 for all five pages: page 5 gets QColor(200, 20, 50).
        img.fill(QColor(40 * i, 20, 200 - 30 * i));
        const QString p = gAppPath + S("page%1.tif").arg(i);
        EXPECT_TRUE(QImageWriter(p, "TIFF").write(img));
        pages << p;
    }
    const QString out = gAppPath + S("five.tif");
    QProcess tiffcp;
    // tiffcp joins its inputs in argument order and takes the last argument as the output, so the
    // list order fixes the page order.
    tiffcp.start(S("tiffcp"), pages + QStringList{out});
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. After a failure the path is still returned.
    EXPECT_TRUE(tiffcp.waitForFinished(30000));
    EXPECT_EQ(tiffcp.exitCode(), 0) << tiffcp.readAllStandardError().toStdString();
    return out;
}

// Runs f once the modal dialog is up, waiting for it within a deadline.
void WhenShown(const std::function<void(dMultiPageSel *)> &f)
{
    // The timer has no parent, so its own handler has to delete it.
    auto *timer = new QTimer;
    // Shared so that the handler, which captures by value and can't change its captures, can still
    // count across ticks.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, f] {
        auto *d = qobject_cast<dMultiPageSel *>(QApplication::activeModalWidget());
        // The count grows only while no picker is active. At 10 ms a tick, the 501st miss gives up
        // after about five seconds.
        if (d || ++*tries > 500) {
            // Stopped before f runs: f works the dialog, and a tick arriving in an event loop run
            // from there would call it a second time.
            timer->stop();
            timer->deleteLater();
            if (d)
                f(d);
            else
                ADD_FAILURE() << "the picker did not open";
        }
    });
    // Returns at once, so call this before ShowDlg, whose modal loop delivers the ticks.
    timer->start(10);
}

QString Text(dMultiPageSel *d, const char *name)
{
    // The name must be that of a QLabel in the dialog, since the result is used without a null
    // check.
    return d->findChild<QLabel *>(S(name))->text();
}

TEST(PagePickers, FourNextClicksReachTheLastPage)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(S("tiffcp")).isEmpty()) << "libtiff-tools is not installed";
    const QString file = FivePageTiff();
    dMultiPageSel dialog;
    QStringList seen;
    WhenShown([&seen](dMultiPageSel *d) {
        auto *next = d->findChild<QPushButton *>(S("pbNext"));
        auto *prev = d->findChild<QPushButton *>(S("pbPrev"));
        // The suffix is added only when the button is enabled, so the plain "1 / 5" expected below
        // also proves that pbPrev is disabled on the first page.
        seen << Text(d, "SSPanel1") + (prev->isEnabled() ? S(" prev") : QString());
        for (int i = 0; i < 4; ++i)
            TestSupport::click(d, "pbNext");
        seen << Text(d, "SSPanel1") + (next->isEnabled() ? S(" next") : QString()) << Text(d, "labWidth");
        TestSupport::clickToClose(d, "pbOk");
    });
    // The result is a zero-based page index: four steps on from page 1 give 4, shown as "5 / 5".
    EXPECT_EQ(dialog.ShowDlg(file), 4);
    EXPECT_EQ(seen, (QStringList{S("1 / 5"), S("5 / 5"), S("105")}));
    EXPECT_EQ(dialog.ErrorCode(), 0);

    // On and back one page, then cancel: -1 without an error.
    seen.clear();
    // The same dialog object is used again. "2 / 5" after one click shows that it starts over at
    // page 1, not at the page accepted before.
    WhenShown([&seen](dMultiPageSel *d) {
        auto *prev = d->findChild<QPushButton *>(S("pbPrev"));
        TestSupport::click(d, "pbNext");
        seen << Text(d, "SSPanel1") + (prev->isEnabled() ? S(" prev") : QString());
        TestSupport::click(d, "pbPrev");
        seen << Text(d, "SSPanel1") + (prev->isEnabled() ? S(" prev") : QString()) << Text(d, "labWidth");
        TestSupport::clickToClose(d, "pbCancel");
    });
    EXPECT_EQ(dialog.ShowDlg(file), -1);
    EXPECT_EQ(seen, (QStringList{S("2 / 5 prev"), S("1 / 5"), S("101")}));
    EXPECT_EQ(dialog.ErrorCode(), 0);

    // Closed from the title bar: a cancel too.
    WhenShown([](dMultiPageSel *d) { d->close(); });
    EXPECT_EQ(dialog.ShowDlg(file), -1);
}

// In the program's font every text of the dialog shows whole at its default size: the two prompt lines, the
// captions and the sizes of a page 4000 pixels wide, none cut at its box or the dialog's edge, none under a button.
TEST(PagePickers, EveryTextShowsWholeInTheProgramsFont)
{
    const QFont was = QApplication::font();
    QFont font = was;
    font.setFamilies({FontHelper::Family(S("ＭＳ Ｐゴシック"))});
    QApplication::setFont(font);
    QImage wide(4000, 30, QImage::Format_RGB888);
    wide.fill(Qt::white);
    const QString page = gAppPath + S("wide.tif");
    ASSERT_TRUE(QImageWriter(page, "TIFF").write(wide));
    QProcess tiffcp;
    // The same file given twice yields a two-page TIFF.
    tiffcp.start(S("tiffcp"), {page, page, gAppPath + S("two.tif")});
    ASSERT_TRUE(tiffcp.waitForFinished(30000) && tiffcp.exitCode() == 0);
    QStringList cut;
    WhenShown([&cut](dMultiPageSel *d) {
        const QList<QPushButton *> buttons = d->findChildren<QPushButton *>();
        for (QLabel *l : d->findChildren<QLabel *>()) {
            if (l->text().isEmpty())
                continue;
            const QSize need = l->sizeHint();
            // geometry() is in the parent's coordinates, so these checks hold for labels and
            // buttons placed directly on the dialog.
            if (l->width() < need.width() || l->height() < need.height() || !d->rect().contains(l->geometry()))
                cut << l->objectName();
            for (QPushButton *b : buttons)
                if (b->geometry().intersects(l->geometry()))
                    cut << l->objectName() + S(" under ") + b->objectName();
        }
        TestSupport::clickToClose(d, "pbCancel");
    });
    // Built after the application font is set, so that it is laid out in that font.
    dMultiPageSel dialog;
    dialog.ShowDlg(gAppPath + S("two.tif"));
    // The font is shared by the whole process, so it is put back for the tests that follow.
    QApplication::setFont(was);
    EXPECT_EQ(cut, QStringList{});
}

TEST(PagePickers, UnreadableFilesNeverShowTheDialog)
{
    dMultiPageSel dialog;
    // An empty path gives the same answer as a cancel, while a missing file differs only in its
    // error code.
    EXPECT_EQ(dialog.ShowDlg(QString()), -1);
    EXPECT_EQ(dialog.ErrorCode(), 0);
    EXPECT_EQ(dialog.ShowDlg(gAppPath + S("missing.tif")), -1);
    EXPECT_NE(dialog.ErrorCode(), 0);
}

TEST(PagePickers, TheProcessorReadsThePageChosen)
{
    const QString file = FivePageTiff();
    cImageCtl ctl;
    // The picker has to be set before OpenImageFile, which calls on it for the page.
    ctl.SetPagePicker(ImagesWin::MultiPagePicker(nullptr));
    WhenShown([](dMultiPageSel *d) {
        for (int i = 0; i < 2; ++i)
            TestSupport::click(d, "pbNext");
        TestSupport::clickToClose(d, "pbOk");
    });
    ASSERT_TRUE(ctl.OpenImageFile(file));
    // Two steps on from page 1 is page 3, which is 100 + 3 pixels wide.
    EXPECT_EQ(ctl.Image().width(), 103);
    EXPECT_EQ(ctl.SourceSize(), QSize(103, 60));
}

} // namespace
