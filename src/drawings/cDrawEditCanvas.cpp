#include "drawings/cDrawEditCanvas.h"

#include "core/BgrColor.h"
#include "core/VbCompat.h"
#include "paint/FontHelper.h"
#include "paint/mWin32ApiPaint.h"

#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>

namespace {
constexpr int kUnbounded = 1 << 20;
}

void cDrawEditCanvas::SetSize(float widthTwips, float heightTwips)
{
    m_width = widthTwips;
    m_height = heightTwips;
}

QSize cDrawEditCanvas::PixelSize() const
{
    return {mDrawEdit::Px(m_width, m_unit), mDrawEdit::Px(m_height, m_unit)};
}

void cDrawEditCanvas::SetGrid(bool shown, const QString &span)
{
    m_gridShown = shown;
    m_span = span;
}

QString cDrawEditCanvas::DisplayText(const QString &text) const
{
    return mDrawEdit::ReplaceCompanyText(m_company, text, m_mode);
}

void cDrawEditCanvas::CreatePicture(cDrawItem &item)
{
    DeletePicture(item);
    const QSize size(qMax(1, mDrawEdit::Px(item.srcWidth(), m_unit)), qMax(1, mDrawEdit::Px(item.srcHeight(), m_unit)));
    QImageReader reader(item.Path());
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        image = QImage(size, QImage::Format_RGB32);
        image.fill(Qt::white);
    } else if (image.size() != size) {
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    item.SethBitmap(quint32(m_images.Add(image.convertToFormat(QImage::Format_RGB32))));
}

void cDrawEditCanvas::DeletePicture(cDrawItem &item)
{
    if (item.hBitmap() == 0)
        return;
    m_images.SetImageHandle(qint32(item.hBitmap()));
    m_images.ReleaseImage();
    item.SethBitmap(0);
}

const QImage *cDrawEditCanvas::Picture(const cDrawItem &item) const
{
    return item.hBitmap() ? m_images.Get(qint32(item.hBitmap())) : nullptr;
}

void cDrawEditCanvas::PaintGrid(QPainter &p) const
{
    if (!m_gridShown)
        return;
    const qint32 step = mDrawEdit::RoundTwips(Vb::Val(m_span) * m_unit);
    if (step <= 0)
        return;
    const qint32 w = mDrawEdit::RoundTwips(m_width), h = mDrawEdit::RoundTwips(m_height);
    QList<QPoint> dots;
    for (qint32 y = 0; y <= h; y += step)
        for (qint32 x = 0; x <= w; x += step)
            dots.append(QPoint(x / m_unit, y / m_unit));
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(QColor(0, 0, 255), 1));
    p.drawPoints(dots.constData(), int(dots.size()));
    p.restore();
}

QFont cDrawEditCanvas::TextFont(const cDrawItem &item) const
{
    QFont f = FontHelper::MakeFont(item.Path(), 0, item.Bold() != 0, item.Italic() != 0);
    // Points to the canvas's pixels: a point is 20 twips.
    f.setPixelSize(qMax(1, mDrawEdit::RoundTwips(item.Size() * 20.0 / m_unit)));
    f.setUnderline(item.Underline() != 0);
    f.setStrikeOut(item.StrikeThrough() != 0);
    return f;
}

QSizeF cDrawEditCanvas::MeasureText(const cDrawItem &item)
{
    m_currentFont = item.Path();
    const QFontMetrics fm(TextFont(item));
    const QString shown = DisplayText(item.Text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QRect r = fm.boundingRect(QRect(0, 0, kUnbounded, kUnbounded), Qt::AlignLeft | Qt::AlignTop, shown);
    return {double(r.width()) * m_unit, double(r.height()) * m_unit};
}

void cDrawEditCanvas::Paint(QPainter &p, const cDrawObject &doc)
{
    const QSize px = PixelSize();
    p.fillRect(QRect(QPoint(0, 0), px), Qt::white);
    PaintGrid(p);
    const QFont label = FontHelper::MakeFont(QString::fromUtf8("ＭＳ Ｐゴシック"), 12);
    const QList<cDrawObject::ItemPtr> items = doc.Items();
    for (qsizetype n = items.size() - 1; n >= 0; --n) {
        cDrawItem &i = *items[n];
        const int x = mDrawEdit::Px(i.dstLeft(), m_unit), y = mDrawEdit::Px(i.dstTop(), m_unit);
        const int w = mDrawEdit::Px(i.dstWidth(), m_unit), h = mDrawEdit::Px(i.dstHeight(), m_unit);
        if (i.ObjectType() == 0) {
            if (const QImage *image = Picture(i))
                mWin32Api::HalftoneStretchBlt(*image, image->width(), image->height(), p, w, h, x, y);
            p.setFont(label);
            const QRect at(x, y, kUnbounded, kUnbounded);
            p.setPen(Qt::white);
            p.drawText(at.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, i.Name());
            p.setPen(Qt::red);
            p.drawText(at, Qt::AlignLeft | Qt::AlignTop, i.Name());
        } else if (i.ObjectType() == 1) {
            m_currentFont = i.Path();
            p.setFont(TextFont(i));
            const qint32 c = i.Color();
            p.setPen(BgrColor(quint32(c)));
            const QString shown = DisplayText(i.Text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            p.drawText(QRect(x, y, qMax(w, 1), qMax(h, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, shown);
        }
    }
}
