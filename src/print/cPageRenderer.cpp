#include "print/cPageRenderer.h"

#include "core/AppContext.h"
#include "print/cPdfTextMap.h"
#include "print/cPrintDoc.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QtEndian>
#include <numbers>

namespace {
Qt::PenStyle penStyle(quint8 s)
{
    switch (s) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle brushStyle(quint8 s)
{
    switch (s) {
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::BDiagPattern;
    case 5:
        return Qt::FDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

int sixteenths(double radians)
{
    return qRound(radians * 180 / std::numbers::pi * 16);
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return false;
    return f.commit();
}
} // namespace

cPageRenderer::cPageRenderer(const cPrintDoc &doc) : m_doc(doc)
{
    for (const cPageFont &f : doc.Fonts())
        m_fonts.append(cPrintDoc::MakeFont(f));
}

void cPageRenderer::Draw(QPainter &painter, int page, const QRectF &target) const
{
    if (page < 0 || page >= m_doc.PageCount())
        return;
    const cPage &p = m_doc.Pages()[page];
    if (p.width <= 0 || p.height <= 0)
        return;
    // Faces recorded after the renderer was made (a preview over a document still being built).
    while (m_fonts.size() < m_doc.Fonts().size())
        m_fonts.append(cPrintDoc::MakeFont(m_doc.Fonts()[m_fonts.size()]));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(target.topLeft());
    painter.scale(target.width() / p.width, target.height() / p.height);
    painter.setClipRect(QRectF(0, 0, p.width, p.height));
    for (const cPageItem &i : p.items)
        drawItem(painter, i);
    for (const cPageItem &i : p.frame)
        drawItem(painter, i);
    painter.restore();
}

void cPageRenderer::drawItem(QPainter &painter, const cPageItem &item) const
{
    if (item.kind == cPageItem::Text) {
        if (item.font < 0 || item.font >= m_fonts.size())
            return;
        painter.setFont(m_fonts[item.font]);
        painter.setPen(item.penColor);
        painter.drawText(QPointF(item.rect.left(), item.rect.top() + item.ascent), item.text);
        return;
    }
    if (item.kind == cPageItem::Picture) {
        if (item.image >= 0 && item.image < m_doc.Images().size())
            painter.drawImage(item.rect, m_doc.Images()[item.image]);
        return;
    }
    QPen pen(item.penColor, item.penWidth, penStyle(item.penStyle));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(item.fillColor.isValid() ? QBrush(item.fillColor, brushStyle(item.fillStyle)) : QBrush());
    switch (item.kind) {
    case cPageItem::Line:
        if (item.points.size() == 2)
            painter.drawLine(item.points[0], item.points[1]);
        break;
    case cPageItem::Rect:
        if (item.radiusX > 0 || item.radiusY > 0)
            painter.drawRoundedRect(item.rect, item.radiusX / 2, item.radiusY / 2);
        else
            painter.drawRect(item.rect);
        break;
    case cPageItem::Ellipse:
        painter.drawEllipse(item.rect);
        break;
    case cPageItem::Polygon:
        painter.drawPolygon(item.points);
        break;
    case cPageItem::Polyline:
        painter.drawPolyline(item.points);
        break;
    case cPageItem::Pie:
        painter.drawPie(item.rect, sixteenths(item.startAngle), sixteenths(item.spanAngle));
        break;
    case cPageItem::Arc:
        painter.drawArc(item.rect, sixteenths(item.startAngle), sixteenths(item.spanAngle));
        break;
    default:
        break;
    }
}

int cPageRenderer::FixPdfText(const cPrintDoc &doc, QByteArray &pdf)
{
    QSet<char32_t> drawn{U' '};
    QSet<qint32> faces;
    for (const cPage &p : doc.Pages())
        for (const auto *list : {&p.items, &p.frame})
            for (const cPageItem &it : *list)
                if (it.kind == cPageItem::Text) {
                    faces.insert(it.font);
                    for (char32_t c : it.text.toUcs4())
                        drawn.insert(c);
                }
    QList<QFont> fonts;
    for (qint32 f : std::as_const(faces))
        if (f >= 0 && f < doc.Fonts().size())
            fonts.append(cPrintDoc::MakeFont(doc.Fonts()[f]));
    return cPdfTextMap::Fix(pdf, fonts, drawn);
}

bool cPageRenderer::ExportPdf(const cPrintDoc &doc, const QString &path)
{
    if (doc.PageCount() == 0)
        return false;
    QByteArray data;
    {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Tavro-Mizen"));
        writer.setResolution(1440);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        auto pageSize = [&](int i) {
            const cPage &p = doc.Pages()[i];
            writer.setPageSize(QPageSize(QSizeF(p.width / 20.0, p.height / 20.0), QPageSize::Point));
        };
        pageSize(0);
        QPainter painter(&writer);
        const cPageRenderer renderer(doc);
        for (int i = 0; i < doc.PageCount(); ++i) {
            if (i > 0) {
                pageSize(i);
                writer.newPage();
            }
            const cPage &p = doc.Pages()[i];
            renderer.Draw(painter, i, QRectF(0, 0, p.width, p.height));
        }
        painter.end();
    }
    FixPdfText(doc, data);
    return writeFile(path, data);
}

QSize cPageRenderer::OwnPixelSize(const cPrintDoc &doc, int page)
{
    if (page < 0 || page >= doc.PageCount())
        return {};
    const cPage &p = doc.Pages()[page];
    const int unit = gPixelUnit > 0 ? gPixelUnit : 15;
    return QSize(int(p.width) / unit, int(p.height) / unit);
}

QImage cPageRenderer::PageImage(const cPrintDoc &doc, int page, QSize size)
{
    if (page < 0 || page >= doc.PageCount() || size.isEmpty())
        return {};
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    const double dpm = size.width() / (doc.Pages()[page].width / 1440.0) / 0.0254;
    img.setDotsPerMeterX(qRound(dpm));
    img.setDotsPerMeterY(qRound(size.height() / (doc.Pages()[page].height / 1440.0) / 0.0254));
    QPainter painter(&img);
    cPageRenderer(doc).Draw(painter, page, QRectF(QPointF(0, 0), QSizeF(size)));
    return img;
}

bool cPageRenderer::ExportJpeg(const cPrintDoc &doc, int page, const QString &path, int widthPixel, int heightPixel,
                               int quality)
{
    const QSize size = widthPixel > 0 && heightPixel > 0 ? QSize(widthPixel, heightPixel) : OwnPixelSize(doc, page);
    const QImage img = PageImage(doc, page, size);
    if (img.isNull())
        return false;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter w(&buffer, "jpg");
    w.setQuality(quality);
    if (!w.write(img.convertToFormat(QImage::Format_RGB888)))
        return false;
    return writeFile(path, data);
}

namespace {
// The little-endian record writer of an enhanced metafile.
struct EmfOut
{
    QByteArray d;
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        d.append(b, 4);
    }
    void i32(qint32 v) { u32(quint32(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        d.append(b, 2);
    }
    void rect(qint32 l, qint32 t, qint32 r, qint32 b) { i32(l), i32(t), i32(r), i32(b); }
    void patch(qsizetype at, quint32 v) { qToLittleEndian(v, d.data() + at); }
};
} // namespace

bool cPageRenderer::ExportEmf(const cPrintDoc &doc, int page, const QString &path)
{
    // The page picture at screen resolution in one bitmap record: every reader of the format shows it alike.
    const QSize size = OwnPixelSize(doc, page);
    const QImage img = PageImage(doc, page, size).convertToFormat(QImage::Format_RGB888);
    if (img.isNull())
        return false;
    const cPage &p = doc.Pages()[page];
    const qint32 w = img.width(), h = img.height();
    const qint32 frameW = qRound(p.width / 56.7 * 100), frameH = qRound(p.height / 56.7 * 100); // 0.01 mm
    const quint32 stride = quint32((w * 3 + 3) & ~3);
    const quint32 bits = stride * quint32(h);

    EmfOut o;
    // Header
    o.u32(1);
    o.u32(108);
    o.rect(0, 0, w - 1, h - 1);
    o.rect(0, 0, frameW - 1, frameH - 1);
    o.u32(0x464D4520);
    o.u32(0x10000);
    const qsizetype bytesAt = o.d.size();
    o.u32(0); // total size, patched
    o.u32(3); // records
    o.u16(1);
    o.u16(0);
    o.u32(0), o.u32(0), o.u32(0);
    o.i32(w), o.i32(h);                       // reference device in pixels
    o.i32(frameW / 100), o.i32(frameH / 100); // and in millimetres
    o.u32(0), o.u32(0), o.u32(0);
    o.i32(frameW * 10), o.i32(frameH * 10); // micrometres
    // The page bitmap
    const quint32 recSize = 80 + 40 + bits;
    o.u32(81);
    o.u32(recSize);
    o.rect(0, 0, w - 1, h - 1);
    o.i32(0), o.i32(0), o.i32(0), o.i32(0), o.i32(w), o.i32(h);
    o.u32(80), o.u32(40), o.u32(120), o.u32(bits);
    o.u32(0);          // RGB colours
    o.u32(0x00CC0020); // copy
    o.i32(w), o.i32(h);
    o.u32(40), o.i32(w), o.i32(h);
    o.u16(1), o.u16(24);
    o.u32(0), o.u32(bits);
    o.i32(qRound(w / (p.width / 1440.0) / 0.0254)), o.i32(qRound(h / (p.height / 1440.0) / 0.0254));
    o.u32(0), o.u32(0);
    QByteArray row(int(stride), '\0');
    for (int y = h - 1; y >= 0; --y) {
        const uchar *src = img.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = char(src[3 * x + 2]);
            row[3 * x + 1] = char(src[3 * x + 1]);
            row[3 * x + 2] = char(src[3 * x]);
        }
        o.d.append(row);
    }
    // End of file
    o.u32(14), o.u32(20), o.u32(0), o.u32(16), o.u32(20);
    o.patch(bytesAt, quint32(o.d.size()));
    return writeFile(path, o.d);
}
