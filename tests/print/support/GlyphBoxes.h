#pragma once
// Where a recorded page's glyphs and lines fall, to tell whether a text stays clear of the lines around it.
#include "print/cPrintDoc.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>

namespace GlyphBoxes {
struct GlyphBox
{
    QString text;
    QRectF rect;
};

// Where each text's glyphs fall on the page.
inline QList<GlyphBox> Of(const cPrintDoc &doc, int page = 0)
{
    QList<GlyphBox> out;
    for (const cPageItem &i : doc.Pages()[page].items) {
        if (i.kind != cPageItem::Text || i.text.trimmed().isEmpty())
            continue;
        const QFontMetricsF fm(cPrintDoc::MakeFont(doc.Fonts()[i.font]));
        out << GlyphBox{i.text, fm.tightBoundingRect(i.text).translated(i.rect.left(), i.rect.top() + i.ascent)};
    }
    return out;
}

struct Edge
{
    QLineF line;
    double pen = 0; // the line's width, in twips
};

// The straight edges drawn on the page: lines and the outlines of rectangles.
inline QList<Edge> Edges(const cPrintDoc &doc, int page = 0)
{
    QList<Edge> out;
    for (const cPageItem &i : doc.Pages()[page].items) {
        if (i.kind == cPageItem::Line)
            out << Edge{QLineF(i.points[0], i.points[1]), i.penWidth};
        else if (i.kind == cPageItem::Rect && i.penStyle != 5) {
            const QRectF r = i.rect;
            for (const QLineF &l : {QLineF(r.topLeft(), r.topRight()), QLineF(r.bottomLeft(), r.bottomRight()),
                                    QLineF(r.topLeft(), r.bottomLeft()), QLineF(r.topRight(), r.bottomRight())})
                out << Edge{l, i.penWidth};
        }
    }
    return out;
}
// What of the glyphs lies on the edge's line, in its width (and air more on either side): "" when nothing.
inline QString OnEdge(const GlyphBox &ink, const Edge &e, double air = 0)
{
    const QRectF r = ink.rect;
    const double half = e.pen / 2 + air;
    const auto mm = [](double twips) { return QString::number(twips / 56.7, 'f', 2); };
    if (e.line.y1() == e.line.y2()) {
        const double y = e.line.y1();
        if (qMax(e.line.x1(), e.line.x2()) > r.left() && qMin(e.line.x1(), e.line.x2()) < r.right() &&
            y + half > r.top() && y - half < r.bottom())
            return QStringLiteral("%1: glyphs %2-%3 mm, line %4 mm wide at %5 mm")
                .arg(ink.text, mm(r.top()), mm(r.bottom()), mm(e.pen), mm(y));
    } else if (e.line.x1() == e.line.x2()) {
        const double x = e.line.x1();
        if (qMax(e.line.y1(), e.line.y2()) > r.top() && qMin(e.line.y1(), e.line.y2()) < r.bottom() &&
            x + half > r.left() && x - half < r.right())
            return QStringLiteral("%1: glyphs %2-%3 mm across, line %4 mm wide at %5 mm")
                .arg(ink.text, mm(r.left()), mm(r.right()), mm(e.pen), mm(x));
    }
    return {};
}
} // namespace GlyphBoxes
