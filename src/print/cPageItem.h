#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QDataStream;

// One recorded drawing step of a page, in twips from the page's top-left corner. Layout (line breaks, row
// heights, fits) is settled when the step is recorded, so every replay draws the same thing.
struct cPageItem
{
    enum Kind : quint8 { Text, Line, Rect, Ellipse, Polygon, Polyline, Pie, Arc, Picture };

    Kind kind = Text;
    QRectF rect;      // the box of a shape, picture or line of text
    QPolygonF points; // polygon and polyline corners
    QString text;     // one line of text
    qint32 font = -1; // index into the document's font table
    QColor penColor = Qt::black;
    double penWidth = 0;                  // twips; 0 draws the thinnest line the device has
    quint8 penStyle = 0;                  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    QColor fillColor;                     // invalid: not filled
    quint8 fillStyle = 0;                 // 0 solid, 2-7 hatches
    double radiusX = 0, radiusY = 0;      // rounded corners
    double startAngle = 0, spanAngle = 0; // radians, counter-clockwise from three o'clock
    qint32 image = -1;                    // index into the document's picture table
    double ascent = 0;                    // text: from the line's top to its baseline
};

// A text face as the document records it; the point size becomes a pixel size in twips when drawn.
struct cPageFont
{
    QString family;
    double pointSize = 9;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool operator==(const cPageFont &o) const
    {
        return family == o.family && pointSize == o.pointSize && bold == o.bold && italic == o.italic &&
               underline == o.underline && strikeOut == o.strikeOut;
    }
};

struct cPage
{
    double width = 0, height = 0; // twips
    QList<cPageItem> items;
    // The frame pass: drawn after the items; a new pass replaces it.
    QList<cPageItem> frame;
};

QDataStream &operator<<(QDataStream &s, const cPageItem &i);
QDataStream &operator>>(QDataStream &s, cPageItem &i);
QDataStream &operator<<(QDataStream &s, const cPageFont &f);
QDataStream &operator>>(QDataStream &s, cPageFont &f);
QDataStream &operator<<(QDataStream &s, const cPage &p);
QDataStream &operator>>(QDataStream &s, cPage &p);
