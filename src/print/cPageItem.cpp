/*
 * Writes and reads pages, items and fonts as bare field sequences. The stream carries no field
 * names, so each pair of operators must keep the same fields in the same order, and a change to
 * either makes stored data unreadable. A page's two lists go through the item operators.
 */
#include "print/cPageItem.h"

#include <QDataStream>

QDataStream &operator<<(QDataStream &s, const cPageItem &i)
{
    s << quint8(i.kind) << i.rect << i.points << i.text << i.font << i.penColor << i.penWidth << i.penStyle
      << i.fillColor << i.fillStyle << i.radiusX << i.radiusY << i.startAngle << i.spanAngle << i.image << i.ascent;
    return s;
}

QDataStream &operator>>(QDataStream &s, cPageItem &i)
{
    quint8 kind = 0;
    s >> kind >> i.rect >> i.points >> i.text >> i.font >> i.penColor >> i.penWidth >> i.penStyle >> i.fillColor >>
        i.fillStyle >> i.radiusX >> i.radiusY >> i.startAngle >> i.spanAngle >> i.image >> i.ascent;
    // Picture is the last kind, 8, so a byte of 9 or more marks the stream corrupt. The remaining
    // fields are already read by then, and the caller learns of it only from the stream's status.
    if (kind > cPageItem::Picture)
        s.setStatus(QDataStream::ReadCorruptData);
    i.kind = cPageItem::Kind(kind);
    return s;
}

QDataStream &operator<<(QDataStream &s, const cPageFont &f)
{
    return s << f.family << f.pointSize << f.bold << f.italic << f.underline << f.strikeOut;
}

QDataStream &operator>>(QDataStream &s, cPageFont &f)
{
    return s >> f.family >> f.pointSize >> f.bold >> f.italic >> f.underline >> f.strikeOut;
}

QDataStream &operator<<(QDataStream &s, const cPage &p)
{
    return s << p.width << p.height << p.items << p.frame;
}

QDataStream &operator>>(QDataStream &s, cPage &p)
{
    return s >> p.width >> p.height >> p.items >> p.frame;
}
