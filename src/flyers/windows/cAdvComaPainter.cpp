/*
 * Paints the picture of one cell in the flyer printing window, straight onto the picture box's own
 * canvas. Draw reads a property's stored row, clears the canvas, has Guide sketch the dotted image
 * boxes, turns the cell's image selectors into file paths and passes those to Stretch, which fits
 * each image over the guide. The image boxes are in twips and the canvas in pixels, so both
 * helpers divide by the twips per pixel. Each step ends its painter before the next one starts,
 * because a Qt paint device takes one active painter at a time.
 */
#include "flyers/windows/cAdvComaPainter.h"

#include "core/AppContext.h"
#include "core/FileCase.h"
#include "core/ScreenTwips.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/RecordFields.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "flyers/mAdvPrint.h"
#include "flyers/windows/AdvPrintPlaces.h"
#include "flyers/windows/fAdvPrint.h"
#include "ui/mWin32ApiWidgets.h"

#include <QComboBox>
#include <QPainter>
#include <cmath>

void cAdvComaPainter::Guide(fAdvPrint *w, cComaPicture *picture, int layout)
{
    using namespace AdvPlaces;
    // Layouts 1, 2 and 3 stand for the pages of two, four and nine cells; with any other value the
    // canvas stays as it is.
    if (!picture || layout < 1 || layout > 3)
        return;
    const double p = ScreenTwips::UnitOrOne();
    QPainter g(&picture->Canvas());
    g.setPen(QPen(Qt::black, 1, Qt::DotLine));
    const QFontMetrics fm(g.font());
    // Each rectangle is left, top, right, bottom in twips. Font metrics are in pixels, so the text
    // size is scaled up for the centring and the result divided back down.
    const auto box = [&](const std::array<qint32, 4> &r, const QString &text, bool centred) {
        g.drawRect(QRectF(r[0] / p, r[1] / p, (r[2] - r[0]) / p, (r[3] - r[1]) / p));
        const double tw = fm.horizontalAdvance(text) * p, th = fm.height() * p;
        // Without centring in the box, the label sits midway between the canvas edge at 0 and the
        // box's right edge: right 3000 and text 600 wide give x = 1200.
        const double x = centred ? (r[0] + r[2] - tw) / 2 : (r[2] - tw) / 2;
        const double y = (r[1] + r[3] - th) / 2;
        g.drawText(QPointF(x / p, y / p + fm.ascent()), text);
    };
    if (layout == 1) {
        box(w->mImageRect2_1, QStringLiteral("画像1"), false);
        box(w->mImageRect2_2, QStringLiteral("画像2"), false);
    } else if (layout == 2) {
        box(w->mImageRect4_1, QStringLiteral("画像1"), true);
        box(w->mImageRect4_2, QStringLiteral("画像2"), true);
    } else {
        const QString text = QStringLiteral("画像");
        // Here a single image fills the cell, so the label is centred on the picture directly in
        // pixels. drawText expects the baseline, hence the added ascent.
        g.drawText(QPointF((picture->width() - fm.horizontalAdvance(text)) / 2.0,
                           (picture->height() - fm.height()) / 2.0 + fm.ascent()),
                   text);
    }
    g.end();
    picture->update();
}

void cAdvComaPainter::Stretch(const QString &path, cComaPicture *picture, double left, double top, double width,
                              double height)
{
    using namespace AdvPlaces;
    if (path.isEmpty())
        return;
    QString file = FileCase::Find(path);
    QImage image;
    if (!file.isEmpty())
        image.load(file);
    // The fall-back path is not retried on itself. If it cannot be read either, the method returns
    // and the guide stays visible.
    if (image.isNull() && !fAdvPrint::IsNoImagePath(path)) {
        // A file that is there but does not read shows the fall-back.
        file = FileCase::Find(gAppPath + QStringLiteral("B_Jpeg/NoImage.bmp"));
        if (!file.isEmpty())
            image.load(file);
    }
    if (image.isNull())
        return;
    // FitImage works in twips, so the image's pixel size is scaled up first. The fitted result is
    // centred in the box and cut to whole pixels: a box 3000 wide at left 0 with an image fitted
    // to 2000 starts at 500, which at 15 twips per pixel is pixel 33, with a width of 133.
    const int p = ScreenTwips::UnitOrOne();
    const QRectF r =
        mAdvPrint::FitImage(image.width() * double(p), image.height() * double(p), QRectF(left, top, width, height));
    QPainter g(&picture->Canvas());
    mWin32Api::HalftoneStretchBlt(image, image.width(), image.height(), g, int(r.width()) / p, int(r.height()) / p,
                                  int(left + std::floor((width - r.width()) / 2)) / p,
                                  int(top + std::floor((height - r.height()) / 2)) / p);
    g.end();
    picture->update();
}

void cAdvComaPainter::Draw(fAdvPrint *w, cComaPicture *picture, const RecordFields::cStoredRow &record)
{
    using namespace AdvPlaces;
    const qint32 number = qint32(Vb::Val(record.Text(kNumberColumn)));
    const qint32 cls = qint32(Vb::Val(record.Text(QStringLiteral("物件分類"))));
    const int kind = int(Vb::Val(record.Text(QStringLiteral("種別"))));
    // The kind is set on the shared image object before the image paths are requested below.
    cImageObject::Program().SetSymbolIndex(kind);
    const int layout = w->SelectedTab() - 1;
    picture->Cls();
    Guide(w, picture, layout);
    const QString name = picture->objectName();
    // The cell number is read back from the control's name: "picGazou4(2)" gives "2)", then 2.
    // Renaming the pictures would break this.
    const int place = name.mid(name.indexOf(u'(') + 1).chopped(1).toInt();
    const int group = layout == 1 ? 2 : layout == 2 ? 4 : 9;
    const QString noImage = gAppPath + QStringLiteral("B_Jpeg/NoImage.bmp");
    QStringList paths;
    {
        // The nine-cell page has one selector per cell, so its missing second one adds no path. No
        // selection, or a slot above 27, gives the fall-back image; slot 9 skips the lookup that
        // the other slots need for their two extra arguments.
        for (bool second : {false, true}) {
            QComboBox *c = w->ImageSelect(group, place, second);
            if (!c)
                continue;
            const qint32 slot = c->currentData().toInt();
            if (slot > 27 || c->currentIndex() < 0) {
                paths << noImage;
            } else if (slot == 9) {
                paths << w->GetComaImagePath(number, slot, cls, false, 0);
            } else {
                bool kokai = false;
                qint32 member = 0;
                if (mAdvPrint::GetComaImageKokai(number, c->currentText(), kokai, member))
                    paths << w->GetComaImagePath(number, slot, cls, kokai, member);
                else
                    paths << noImage;
            }
        }
    }
    if (layout == 1) {
        const auto &a = w->mImageRect2_1;
        const auto &b = w->mImageRect2_2;
        // When one of the two images is the fall-back, the other is shown alone. When both are,
        // the fall-back itself is drawn once.
        if (fAdvPrint::IsNoImagePath(paths.value(0)) || fAdvPrint::IsNoImagePath(paths.value(1))) {
            const QString one = fAdvPrint::IsNoImagePath(paths.value(1)) ? paths.value(0) : paths.value(1);
            // A lone image keeps the first box's size but moves down between the two: box tops of
            // 0 and 3000 put it at 2250.
            Stretch(one, picture, a[0], (b[1] - a[1]) / 2 + 750, a[2] - a[0], a[3] - a[1]);
        } else {
            Stretch(paths.value(0), picture, a[0], a[1] + 15, a[2] - a[0], a[3] - a[1]);
            Stretch(paths.value(1), picture, b[0], b[1], b[2] - b[0], b[3] - b[1]);
        }
        QPainter g(&picture->Canvas());
        QFont f = g.font();
        f.setPointSize(12);
        g.setFont(f);
        const QFontMetrics fm(f);
        const QStringList lines = {KindName(kind), record.Text(QStringLiteral("種目")),
                                   record.Text(QStringLiteral("駅名"))};
        for (int i = 0; i < lines.size(); ++i) {
            // The painter needs the baseline, whereas AddText is given the top-left corner of the
            // same line.
            const QPoint at(0, i * fm.height());
            g.drawText(at + QPoint(0, fm.ascent()), lines.at(i));
            picture->AddText(lines.at(i), at);
        }
        // A price of zero or less leaves the text empty. Otherwise it is right-aligned on the
        // third line, level with the station name.
        const double price = Vb::Val(record.Text(QStringLiteral("価格")));
        const QString priceText = price > 0 ? mShellTv::FormatAmount(price) + QStringLiteral("万円") : QString();
        const QPoint at(picture->width() - fm.horizontalAdvance(priceText), 2 * fm.height());
        g.drawText(at + QPoint(0, fm.ascent()), priceText);
        picture->AddText(priceText, at);
        g.end();
    } else if (layout == 2) {
        const auto &a = w->mImageRect4_1;
        const auto &b = w->mImageRect4_2;
        if (fAdvPrint::IsNoImagePath(paths.value(0)) || fAdvPrint::IsNoImagePath(paths.value(1))) {
            const QString one = fAdvPrint::IsNoImagePath(paths.value(1)) ? paths.value(0) : paths.value(1);
            // A lone image may spread over both boxes: its size comes from the second box's right
            // and bottom edges.
            Stretch(one, picture, a[0] + 15, a[1] + 15, b[2] - 30, b[3] - 30);
        } else {
            Stretch(paths.value(0), picture, a[0] + 15, a[1] + 15, a[2] - a[0] - 15, a[3] - a[1] - 15);
            Stretch(paths.value(1), picture, b[0] + 30, b[1] + 15, b[2] - b[0] - 15, b[3] - b[1] - 15);
        }
    } else if (layout == 3) {
        const int p = ScreenTwips::UnitOrOne();
        // The picture's pixel size is turned into twips because Stretch expects its box in twips.
        Stretch(paths.value(0), picture, 0, 0, picture->width() * p, picture->height() * p);
    }
    picture->update();
    w->mControlChanged = true;
}
