// What the drawing benchmarks share: the company band every sheet draws.
#pragma once

#include "core/AppContext.h"
#include "drawings/cDrawObject.h"
#include "print/cPrintDoc.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QList>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

namespace DrawBench {
// B_Draw/DrawCompany.dcf: two pictures of the given file and nine company texts.
inline void WriteBand(const QString &picturePath)
{
    QDir().mkpath(gAppPath + QStringLiteral("B_Draw"));
    cDrawObject band;
    band.SetFileName(gAppPath + QStringLiteral("B_Draw/DrawCompany.dcf"));
    const char *texts[] = {"Company", "Address", "Tel", "Fax", "URL", "Email", "License", "Member1", "Member2"};
    for (int k = 0; k < 11; ++k) {
        auto i = band.Add(QString::number(k + 1), QString());
        i->SetObjectType(k < 2 ? 0 : 1);
        i->SetPath(k < 2 ? picturePath : QStringLiteral("Noto Sans CJK JP"));
        i->SetText(k < 2 ? QString() : QString::fromUtf8(texts[k - 2]));
        i->SetdstLeft(float(300 + 900 * k));
        i->SetdstTop(float(100 + 120 * (k % 4)));
        i->SetdstWidth(800);
        i->SetdstHeight(500);
        i->SetSize(9);
    }
    band.WriteDrawFile();
    if (!QFileInfo::exists(band.FileName())) {
        std::fprintf(stderr, "set-up failed: the company band %s was not written\n", qPrintable(band.FileName()));
        std::exit(1);
    }
}
// A finished page's items drawn by a bare QPainter onto an image of `size`, antialiased as a printed page is drawn:
// texts at their baselines, lines, boxes, polygons, arcs and pictures, nothing of the page document's renderer. The
// fonts are the page's own, made once by the caller.
inline QImage PaintPage(const cPrintDoc &doc, int pageIndex, const QList<QFont> &fonts, QSize size)
{
    const cPage &page = doc.Pages()[pageIndex];
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter p(&image);
    // The hints the page is drawn with, so both draw the same pixels.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(size.width() / page.width, size.height() / page.height);
    for (const cPageItem &i : page.items) {
        switch (i.kind) {
        case cPageItem::Text:
            p.setFont(fonts[i.font]);
            p.setPen(i.penColor);
            p.drawText(QPointF(i.rect.left(), i.rect.top() + i.ascent), i.text);
            break;
        case cPageItem::Line:
            p.setPen(QPen(i.penColor, i.penWidth));
            p.drawLine(i.points.value(0), i.points.value(1));
            break;
        case cPageItem::Rect:
        case cPageItem::Ellipse:
            p.setPen(QPen(i.penColor, i.penWidth));
            p.setBrush(i.fillColor.isValid() ? QBrush(i.fillColor) : QBrush());
            if (i.kind == cPageItem::Ellipse)
                p.drawEllipse(i.rect);
            else if (i.radiusX > 0)
                p.drawRoundedRect(i.rect, i.radiusX, i.radiusY);
            else
                p.drawRect(i.rect);
            break;
        case cPageItem::Picture:
            p.drawImage(i.rect, doc.Images().At(i.image));
            break;
        case cPageItem::Polygon:
        case cPageItem::Polyline:
            p.setPen(QPen(i.penColor, i.penWidth));
            p.setBrush(i.fillColor.isValid() ? QBrush(i.fillColor) : QBrush());
            if (i.kind == cPageItem::Polygon)
                p.drawPolygon(i.points);
            else
                p.drawPolyline(i.points);
            break;
        case cPageItem::Pie:
        case cPageItem::Arc: {
            // Angles in radians, as Qt's sixteenths of a degree.
            const int start = qRound(i.startAngle * 180 / 3.141592653589793 * 16);
            const int span = qRound(i.spanAngle * 180 / 3.141592653589793 * 16);
            p.setPen(QPen(i.penColor, i.penWidth));
            p.setBrush(i.fillColor.isValid() ? QBrush(i.fillColor) : QBrush());
            if (i.kind == cPageItem::Pie)
                p.drawPie(i.rect, start, span);
            else
                p.drawArc(i.rect, start, span);
            break;
        }
        default:
            break;
        }
    }
    return image;
}
// The mean difference of two pictures' grey levels, each scaled to 64 × 64; -1 when their sizes differ.
inline double Difference(const QImage &a, const QImage &b)
{
    if (a.isNull() || a.size() != b.size())
        return -1;
    const QImage sa = a.scaled(64, 64).convertToFormat(QImage::Format_Grayscale8);
    const QImage sb = b.scaled(64, 64).convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            sum += std::abs(int(sa.constScanLine(y)[x]) - int(sb.constScanLine(y)[x]));
    return sum / (64 * 64);
}
} // namespace DrawBench
