/*
 * Turns recorded page items, measured in twips, into output: painted through QPainter for screen,
 * images and PDF, or written by hand as enhanced metafile records. Draw() maps a page onto a
 * target rectangle and hands its items, then its frame, to drawItem(), which takes pictures from
 * picture(). ExportPdf() and PageImage() go through Draw(), while ExportEmf() walks the same two
 * lists itself and calls text(), stretchDib() or shape(). The PDF is built in memory because
 * FixPdfText() edits its bytes before they reach the disk. drawnGlyphs() must visit items in the
 * order Draw() does, or its glyph numbers stop matching.
 */
#include "print/cPageRenderer.h"

#include "core/AppContext.h"
#include "core/ScreenTwips.h"
#include "paint/JpegWriter.h"
#include "print/cPdfTextMap.h"
#include "print/cPrintDoc.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>
#include <QtEndian>
#include <cmath>
#include <numbers>

namespace {
// Style 0 and unknown values fall through to a solid line. The numbers 0 to 5 are also the
// metafile's own pen styles, so shape() writes them unchanged.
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

// QPainter's pie and arc calls take whole sixteenths of a degree, while items hold radians: pi / 2
// gives 90 * 16 = 1440.
int sixteenths(double radians)
{
    return qRound(radians * 180 / std::numbers::pi * 16);
}

bool writeFile(const QString &path, const QByteArray &data)
{
    // QSaveFile writes to a temporary file and replaces the target in commit(). Returning early
    // skips the commit, so a file already at the path survives a failed or short write.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return false;
    return f.commit();
}
} // namespace

namespace {
// The outline of a filled shape.
QPainterPath shapePath(const cPageItem &item)
{
    QPainterPath path;
    switch (item.kind) {
    case cPageItem::Rect:
        // The item holds the full width and height of the corner ellipse, and Qt wants radii,
        // hence the halves. drawItem() halves them too, so the hatch clip and the outline share
        // their corners.
        if (item.radiusX > 0 || item.radiusY > 0)
            path.addRoundedRect(item.rect, item.radiusX / 2, item.radiusY / 2);
        else
            path.addRect(item.rect);
        break;
    case cPageItem::Ellipse:
        path.addEllipse(item.rect);
        break;
    case cPageItem::Polygon:
        path.addPolygon(item.points);
        path.closeSubpath();
        break;
    case cPageItem::Pie:
        // Starting at the centre makes arcTo() add the first straight edge, and closing the
        // subpath adds the second. Unlike drawPie(), arcTo() takes plain degrees.
        path.moveTo(item.rect.center());
        path.arcTo(item.rect, item.startAngle * 180 / std::numbers::pi, item.spanAngle * 180 / std::numbers::pi);
        path.closeSubpath();
        break;
    // Lines, polylines and arcs enclose nothing here, so they yield an empty path and hatch()
    // returns without drawing.
    default:
        break;
    }
    return path;
}

// Hatch fills drawn as lines in page units: the device's own patterns are device pixels, which a PDF in twips
// packs into a grey.
void hatch(QPainter &painter, const cPageItem &item)
{
    constexpr double kStep = 120; // twips between hatch lines
    const QPainterPath path = shapePath(item);
    if (path.isEmpty())
        return;
    const QRectF b = path.boundingRect();
    painter.save();
    // Intersecting keeps the page clip set by Draw() in force, so a shape that hangs over the page
    // edge isn't hatched outside it.
    painter.setClipPath(path, Qt::IntersectClip);
    // A cosmetic pen of width 0 stays one device pixel wide at any scale, so hatch lines don't
    // thicken when the page is enlarged.
    QPen pen(item.fillColor, 0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    // Styles 2 to 5 are one direction each, and 6 and 7 are the crossed pairs: 6 sets horizontal
    // and vertical, 7 sets both diagonals.
    const bool horizontal = item.fillStyle == 2 || item.fillStyle == 6;
    const bool vertical = item.fillStyle == 3 || item.fillStyle == 6;
    const bool up = item.fillStyle == 4 || item.fillStyle == 7;
    const bool down = item.fillStyle == 5 || item.fillStyle == 7;
    // Lines start half a step inside the edge so none lies on the outline. A shape 300 twips high
    // gets them at 60 and 180; the next, at 300, is no longer above the bottom.
    if (horizontal)
        for (double y = b.top() + kStep / 2; y < b.bottom(); y += kStep)
            painter.drawLine(QPointF(b.left(), y), QPointF(b.right(), y));
    if (vertical)
        for (double x = b.left() + kStep / 2; x < b.right(); x += kStep)
            painter.drawLine(QPointF(x, b.top()), QPointF(x, b.bottom()));
    // Each diagonal runs as far across as the shape is high, so it slopes at 45 degrees in page
    // units. Starting one height left of the shape covers its left corner: for a 240 by 240 shape
    // x runs through -240, -120, 0 and 120, and the clip cuts off what lies outside.
    const double h = b.height();
    for (double x = b.left() - h; x < b.right(); x += kStep) {
        if (up)
            painter.drawLine(QPointF(x, b.bottom()), QPointF(x + h, b.top()));
        if (down)
            painter.drawLine(QPointF(x, b.top()), QPointF(x + h, b.bottom()));
    }
    painter.restore();
}
} // namespace

cPageRenderer::cPageRenderer(const cPrintDoc &doc, Pictures pictures) : m_doc(doc), m_pictures(pictures)
{
    // m_fonts keeps the order of the document's face table, because an item's font number indexes
    // both.
    for (const cPageFont &f : doc.Fonts())
        m_fonts.append(cPrintDoc::MakeFont(f));
    // The uses are counted over the whole document before anything is drawn, which lets picture()
    // know when a draw is the last one. The counts hold for a single pass over the pages.
    if (pictures == Pictures::Output)
        for (const cPage &p : doc.Pages())
            for (const auto *list : {&p.items, &p.frame})
                for (const cPageItem &i : *list)
                    if (i.kind == cPageItem::Picture)
                        ++m_uses[i.image];
}

QImage cPageRenderer::picture(qint32 index, QSize shown) const
{
    if (m_pictures == Pictures::Preview)
        return m_doc.Images().At(index, shown);
    // The size the picture would be decoded at decides whether a held copy can serve, so two
    // slightly different shown sizes may still share one image.
    const QSize size = m_doc.Images().DecodeSize(index, shown);
    auto held = m_held.find(index);
    const QImage image =
        held != m_held.end() && held->size == size ? held->image : m_doc.Images().Uncached(index, shown);
    // Each call uses up one counted draw. A picture placed three times is decoded and held at 3 ->
    // 2, reused at 2 -> 1, and reused then dropped at 1 -> 0. Draws beyond the count decode again
    // and hold nothing.
    const bool again = --m_uses[index] > 0;
    // A held copy goes when no draw is left or when this draw needed another size. The byte total
    // is lowered before the erase, while the entry can still be read.
    if (held != m_held.end() && (!again || held->size != size)) {
        m_heldBytes -= held->image.sizeInBytes();
        m_held.erase(held);
        // Resetting the iterator lets the next test store the newly decoded size in place of the
        // one just dropped.
        held = m_held.end();
    }
    // Held within the cache's bound; past it a later draw decodes the picture again.
    if (again && held == m_held.end() && m_heldBytes + image.sizeInBytes() <= cPagePictures::kCacheBytes) {
        m_held.insert(index, {size, image});
        m_heldBytes += image.sizeInBytes();
    }
    return image;
}

void cPageRenderer::Draw(QPainter &painter, int page, const QRectF &target) const
{
    // A page number outside the document draws nothing, and the painter's state is untouched.
    if (page < 0 || page >= m_doc.PageCount())
        return;
    const cPage &p = m_doc.Pages()[page];
    // The page size is the divisor of the scale below, so an empty page has to stop here.
    if (p.width <= 0 || p.height <= 0)
        return;
    // Faces recorded after the renderer was made (a preview over a document still being built).
    while (m_fonts.size() < m_doc.Fonts().size())
        m_fonts.append(cPrintDoc::MakeFont(m_doc.Fonts()[m_fonts.size()]));
    // The save and restore pair keeps the hints, transform and clip from leaking into the caller's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The move comes before the scale so that the target's corner is taken in the caller's units.
    // From then on one unit is one twip: 12240 twips onto 816 pixels scales by 1/15.
    painter.translate(target.topLeft());
    painter.scale(target.width() / p.width, target.height() / p.height);
    // Set after the scale, so the rectangle is in twips and covers exactly the target area.
    painter.setClipRect(QRectF(0, 0, p.width, p.height));
    for (const cPageItem &i : p.items)
        drawItem(painter, i);
    // The frame is painted last and so lies over the page's items.
    for (const cPageItem &i : p.frame)
        drawItem(painter, i);
    painter.restore();
}

void cPageRenderer::drawItem(QPainter &painter, const cPageItem &item) const
{
    if (item.kind == cPageItem::Text) {
        // A text whose font number has no entry is skipped rather than drawn in the painter's
        // current font.
        if (item.font < 0 || item.font >= m_fonts.size())
            return;
        painter.setFont(m_fonts[item.font]);
        painter.setPen(item.penColor);
        // drawText() with a point places the baseline there, so the ascent is added to the top of
        // the item's box.
        painter.drawText(QPointF(item.rect.left(), item.rect.top() + item.ascent), item.text);
        return;
    }
    if (item.kind == cPageItem::Picture) {
        // Decoded at the size it covers on the device: a preview page need not decode a photograph whole.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // The rectangle goes through the painter's transform and the device's pixel ratio. The
        // extra pixel makes up for toSize() rounding down: 100.4 becomes 100, then 101, so the
        // picture isn't decoded smaller than the area it fills.
        const QSize shown = (painter.transform().mapRect(item.rect).size() * ratio).toSize() + QSize(1, 1);
        const QImage image = picture(item.image, shown);
        if (!image.isNull())
            painter.drawImage(item.rect, image);
        return;
    }
    QPen pen(item.penColor, item.penWidth, penStyle(item.penStyle));
    // Qt's default square cap would lengthen each line by half the pen width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    // Fill styles 0 and 1 are solid; from 2 on the fill is made of lines. An invalid colour means
    // no fill at all.
    const bool hatched = item.fillColor.isValid() && item.fillStyle >= 2;
    // The hatch goes first so that the outline, drawn below, covers the ends of its lines.
    if (hatched)
        hatch(painter, item);
    painter.setPen(pen);
    // A hatched shape gets an empty brush, since a solid one would paint over the lines just
    // drawn.
    painter.setBrush(item.fillColor.isValid() && !hatched ? QBrush(item.fillColor) : QBrush());
    switch (item.kind) {
    case cPageItem::Line:
        // Reading both points needs exactly two of them; a line item with another count draws
        // nothing.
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

namespace {
// The glyphs of each face in the order the pages draw them, as the PDF writer numbers them: the texts shaped as
// drawText shapes them. A glyph's text is known where the shaping gave one glyph per character.
QList<cPdfTextMap::FaceGlyphs> drawnGlyphs(const cPrintDoc &doc)
{
    // faces and seen grow together and share an index, and byName finds that index from a face's
    // name.
    QList<cPdfTextMap::FaceGlyphs> faces;
    QHash<QString, qsizetype> byName;
    QList<QSet<quint32>> seen;
    QList<QFont> fonts;
    for (const cPageFont &f : doc.Fonts())
        fonts.append(cPrintDoc::MakeFont(f));
    for (const cPage &p : doc.Pages())
        for (const auto *list : {&p.items, &p.frame})
            for (const cPageItem &it : *list) {
                if (it.kind != cPageItem::Text || it.font < 0 || it.font >= fonts.size() || it.text.isEmpty())
                    continue;
                // The text is laid out on one line with no width set, so it doesn't wrap and the
                // runs come in drawing order.
                QTextLayout layout(it.text, fonts[it.font]);
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                const QList<QGlyphRun> runs = layout.glyphRuns();
                const QList<uint> chars = it.text.toUcs4();
                // Code points are counted, not UTF-16 units, so a surrogate pair with one glyph
                // still matches. A ligature breaks the match: "fi" drawn as one glyph is two
                // characters, and that text's glyphs get no text.
                const bool oneEach = runs.size() == 1 && runs[0].glyphIndexes().size() == chars.size();
                for (const QGlyphRun &run : runs) {
                    const QRawFont raw = run.rawFont();
                    // The key leaves out the size, so one face used at 10 and 12 points shares a
                    // single glyph list.
                    const QString name = raw.familyName() + u'|' + raw.styleName() + u'|' +
                                         QString::number(raw.weight()) + u'|' + QString::number(raw.style());
                    qsizetype face = byName.value(name, -1);
                    if (face < 0) {
                        face = faces.size();
                        byName.insert(name, face);
                        faces.append({raw, {}, {}});
                        seen.append(QSet<quint32>());
                    }
                    const QList<quint32> glyphs = run.glyphIndexes();
                    for (qsizetype i = 0; i < glyphs.size(); ++i) {
                        // Glyph 0 is the missing-glyph box and takes no place in the list. A
                        // repeated glyph keeps the position, and the text or lack of one, from its
                        // first use.
                        if (glyphs[i] == 0 || seen[face].contains(glyphs[i]))
                            continue;
                        seen[face].insert(glyphs[i]);
                        faces[face].glyphs.append(glyphs[i]);
                        // texts gets an entry for each glyph, even an empty one, so both lists
                        // stay parallel.
                        faces[face].texts.append(
                            oneEach ? QString::fromUcs4(reinterpret_cast<const char32_t *>(&chars[i]), 1) : QString());
                    }
                }
            }
    return faces;
}
} // namespace

int cPageRenderer::FixPdfText(const cPrintDoc &doc, QByteArray &pdf)
{
    // The space is put in whether or not a page draws one, so Fix() leaves a map entry for it
    // alone and may map other codes back to it.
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
    // Font numbers were gathered unchecked above, so those outside the face table are dropped
    // here.
    for (qint32 f : std::as_const(faces))
        if (f >= 0 && f < doc.Fonts().size())
            fonts.append(cPrintDoc::MakeFont(doc.Fonts()[f]));
    // Fix() overwrites entries without changing the length of the PDF; AddMissing() then works on
    // that result and may lengthen it. The return value is the sum of both.
    const int fixed = cPdfTextMap::Fix(pdf, fonts, drawn);
    return fixed + cPdfTextMap::AddMissing(pdf, drawnGlyphs(doc));
}

bool cPageRenderer::ExportPdf(const cPrintDoc &doc, const QString &path)
{
    if (doc.PageCount() == 0)
        return false;
    QByteArray data;
    {
        // The inner block destroys the painter, writer and buffer before data is read, as they all
        // work on it.
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Tavro-Mizen"));
        // 1440 dots per inch makes one device unit one twip, so Draw() below scales by exactly 1.
        writer.setResolution(1440);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        auto pageSize = [&](int i) {
            const cPage &p = doc.Pages()[i];
            // Twenty twips make a point: 12240 by 15840 twips becomes 612 by 792 points.
            writer.setPageSize(QPageSize(QSizeF(p.width / 20.0, p.height / 20.0), QPageSize::Point));
        };
        // The first page begins with the painter, so its size has to be set before the painter
        // exists. Later pages are sized just before newPage() for the same reason.
        pageSize(0);
        QPainter painter(&writer);
        // Output mode fits here because the loop draws each page once and in order.
        const cPageRenderer renderer(doc, Pictures::Output);
        for (int i = 0; i < doc.PageCount(); ++i) {
            if (i > 0) {
                pageSize(i);
                writer.newPage();
            }
            const cPage &p = doc.Pages()[i];
            renderer.Draw(painter, i, QRectF(0, 0, p.width, p.height));
        }
        // Ending the painter makes the writer finish the document, including the cross-reference
        // table that AddMissing() needs.
        painter.end();
    }
    // The count of changed entries isn't needed here: with none changed, the PDF is written as the
    // writer made it.
    FixPdfText(doc, data);
    return writeFile(path, data);
}

QSize cPageRenderer::OwnPixelSize(const cPrintDoc &doc, int page)
{
    if (page < 0 || page >= doc.PageCount())
        return {};
    const cPage &p = doc.Pages()[page];
    const int unit = ScreenTwips::Unit();
    // Both divisions are whole-number ones and drop the remainder: with 15 twips per pixel, 11906
    // twips gives 793 pixels.
    return QSize(int(p.width) / unit, int(p.height) / unit);
}

QImage cPageRenderer::PageImage(const cPrintDoc &doc, int page, QSize size)
{
    if (page < 0 || page >= doc.PageCount() || size.isEmpty())
        return {};
    QImage img(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the page items don't have to cover the whole sheet.
    img.fill(Qt::white);
    // Pixels over inches, then over metres, so the image prints at the page's real size: 816
    // pixels for 12240 twips (8.5 inches) is 96 per inch, stored as 3780 per metre.
    const double dpm = size.width() / (doc.Pages()[page].width / 1440.0) / 0.0254;
    img.setDotsPerMeterX(qRound(dpm));
    img.setDotsPerMeterY(qRound(size.height() / (doc.Pages()[page].height / 1440.0) / 0.0254));
    QPainter painter(&img);
    // This uses the default Preview mode, so pictures come from the document's own cache and
    // asking for the same page again is fine.
    cPageRenderer(doc).Draw(painter, page, QRectF(QPointF(0, 0), QSizeF(size)));
    return img;
}

bool cPageRenderer::ExportJpeg(const cPrintDoc &doc, int page, const QString &path, int widthPixel, int heightPixel,
                               int quality)
{
    // Both sizes must be positive to count; giving just one falls back to the page's own size.
    const QSize size = widthPixel > 0 && heightPixel > 0 ? QSize(widthPixel, heightPixel) : OwnPixelSize(doc, page);
    const QImage img = PageImage(doc, page, size);
    // A bad page number also ends here: OwnPixelSize() returns an invalid size for it, and
    // PageImage() answers with a null image.
    if (img.isNull())
        return false;
    // Colour not subsampled, as the imaging kit writes every page and window it saves.
    const QByteArray data = JpegWriter::Encode(img.convertToFormat(QImage::Format_RGB888), quality, 2, false);
    if (data.isEmpty())
        return false;
    return writeFile(path, data);
}

namespace {
// The little-endian record writer of an enhanced metafile.
class EmfOut
{
public:
    QByteArray d;
    int records = 0;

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
    void rect(const QRectF &r) { rect(qRound(r.left()), qRound(r.top()), qRound(r.right()), qRound(r.bottom())); }
    void point(const QPointF &p) { i32(qRound(p.x())), i32(qRound(p.y())); }
    // Overwrites four bytes already written, so at + 4 must not pass the end of the buffer.
    void patch(qsizetype at, quint32 v) { qToLittleEndian(v, d.data() + at); }
    // Starts a record; end() writes its size.
    qsizetype begin(quint32 type)
    {
        // The returned offset identifies the record to end(). The zero written after the type
        // holds the place of the size, and records counts the header and end record as well.
        const qsizetype at = d.size();
        u32(type);
        u32(0);
        ++records;
        return at;
    }
    void end(qsizetype at)
    {
        // Metafile records have sizes that are multiples of four. As each one is padded, the next
        // starts aligned, so testing the whole buffer's length is enough.
        while (d.size() % 4)
            d.append('\0');
        // The size counts the type and size fields too: a record with one value is 12 bytes.
        patch(at + 4, quint32(d.size() - at));
    }
    void simple(quint32 type, std::initializer_list<qint32> values)
    {
        const qsizetype at = begin(type);
        for (qint32 v : values)
            i32(v);
        end(at);
    }
};

// Metafile colours keep red in the lowest byte: red 255, green 128, blue 0 becomes 0x000080FF.
// Alpha is dropped.
quint32 colorRef(const QColor &c)
{
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

// Stock objects have the top bit set and need no slot in the handle table. shape() selects them to
// let go of its own pen and brush.
constexpr quint32 kNullBrush = 0x80000005, kNullPen = 0x80000008;
enum : quint32 {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_EOF = 14,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_PIE = 47,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};

void stretchDib(EmfOut &o, const QImage &source, const QRectF &dest)
{
    const QImage img = source.convertToFormat(QImage::Format_RGB888);
    const qint32 w = img.width(), h = img.height();
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and are stored as
    // 16.
    const quint32 stride = quint32((w * 3 + 3) & ~3);
    const quint32 bits = stride * quint32(h);
    const qsizetype at = o.begin(EMR_STRETCHDIBITS);
    o.rect(0, 0, 0, 0);
    o.i32(qRound(dest.left())), o.i32(qRound(dest.top()));
    o.i32(0), o.i32(0), o.i32(w), o.i32(h);
    // Offsets count from the start of the record: the fixed fields fill 80 bytes, the 40-byte
    // bitmap header follows, and the pixels start at 120. Adding a field above means moving both
    // offsets.
    o.u32(80), o.u32(40), o.u32(120), o.u32(bits);
    o.u32(0);          // RGB colours
    o.u32(0x00CC0020); // copy
    o.i32(qRound(dest.width())), o.i32(qRound(dest.height()));
    o.u32(40), o.i32(w), o.i32(h); // bottom-up rows
    o.u16(1), o.u16(24);
    o.u32(0), o.u32(bits), o.i32(0), o.i32(0), o.u32(0), o.u32(0);
    // One row buffer serves all rows; its padding bytes are never written and stay zero.
    QByteArray row(int(stride), '\0');
    // A positive height in the bitmap header means the last row comes first, so the image is read
    // from the bottom up.
    for (int y = h - 1; y >= 0; --y) {
        const uchar *src = img.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // The bitmap stores blue, green, red, while RGB888 holds red first, so the outer bytes
            // swap places.
            row[3 * x] = char(src[3 * x + 2]);
            row[3 * x + 1] = char(src[3 * x + 1]);
            row[3 * x + 2] = char(src[3 * x]);
        }
        o.d.append(row);
    }
    o.end(at);
}

void text(EmfOut &o, const cPageItem &item, const cPageFont &face, const QFont &font)
{
    // The face as recorded, so a reader with the original's fonts draws it in them.
    const qsizetype f = o.begin(EMR_EXTCREATEFONTINDIRECTW);
    // Slot 3 of the handle table belongs to the font; shape() uses 1 for the pen and 2 for the
    // brush.
    o.u32(3);
    // A negative height asks for the character height without the internal leading: 12 points
    // gives -240.
    o.i32(-qRound(face.pointSize * 20)); // character height in twips
    o.i32(0), o.i32(0), o.i32(0);
    o.i32(face.bold ? 700 : 400);
    o.d.append(char(face.italic)), o.d.append(char(face.underline)), o.d.append(char(face.strikeOut));
    o.d.append(char(1)), o.d.append(char(0)), o.d.append(char(0)), o.d.append(char(0)), o.d.append(char(0));
    // The name field is 32 UTF-16 units with a closing zero, so at most 31 are kept and the rest
    // is filled with zeros.
    QString name = face.family.left(31);
    for (int i = 0; i < 32; ++i)
        o.u16(i < name.size() ? name[i].unicode() : 0);
    o.end(f);
    o.simple(EMR_SELECTOBJECT, {3});
    o.simple(EMR_SETTEXTCOLOR, {qint32(colorRef(item.penColor))});

    const QString &t = item.text;
    const QFontMetricsF fm(font);
    const quint32 n = quint32(t.size());
    const qsizetype at = o.begin(EMR_EXTTEXTOUTW);
    o.rect(0, 0, 0, 0);
    o.u32(1);           // compatible graphics mode
    o.u32(0), o.u32(0); // scales (unused in that mode)
    o.point(QPointF(item.rect.left(), item.rect.top() + item.ascent));
    o.u32(n);
    // The characters start at byte 76, right after the fixed fields, which end with the advance
    // offset written below.
    o.u32(76);
    o.u32(0);
    o.rect(0, 0, 0, 0);
    // The advances follow the characters, rounded up to four bytes: 5 characters take 10 bytes,
    // padded to 12, so they start at 88. The padding loop below must arrive at the same place.
    const quint32 dxAt = 76 + ((n * 2 + 3) & ~3u);
    o.u32(dxAt);
    for (QChar c : t)
        o.u16(c.unicode());
    while ((o.d.size() - at) % 4)
        o.d.append('\0');
    // Each character's advance as measured here, so the line keeps its laid-out width.
    double x = 0;
    int done = 0;
    for (int i = 0; i < t.size(); ++i) {
        const bool pair = t[i].isHighSurrogate() && i + 1 < t.size();
        // The running total is rounded, not each advance, so errors don't add up: three advances
        // of 10.4 are written as 10, 11 and 10, which sum to 31 rather than 30.
        x += fm.horizontalAdvance(t.mid(i, pair ? 2 : 1));
        const int next = qRound(x);
        o.i32(next - done);
        done = next;
        // A surrogate pair is measured as one character, and its second half gets 0, because the
        // record needs one advance for each of its n UTF-16 units.
        if (pair) {
            o.i32(0);
            ++i;
        }
    }
    o.end(at);
    o.simple(EMR_SELECTOBJECT, {qint32(kNullPen)});
    o.simple(EMR_DELETEOBJECT, {3});
}

void shape(EmfOut &o, const cPageItem &item)
{
    // The pen takes slot 1 for each shape and is deleted at the end, so the handle table doesn't
    // grow with the page.
    const qsizetype p = o.begin(EMR_CREATEPEN);
    o.u32(1);
    o.u32(item.penStyle <= 5 ? item.penStyle : 0);
    o.i32(qRound(item.penWidth)), o.i32(0);
    o.u32(colorRef(item.penColor));
    o.end(p);
    o.simple(EMR_SELECTOBJECT, {1});
    // Open shapes get no brush even if the item carries a fill colour.
    const bool filled = item.fillColor.isValid() && item.kind != cPageItem::Line && item.kind != cPageItem::Polyline &&
                        item.kind != cPageItem::Arc;
    if (filled) {
        static const quint32 hatch[] = {0, 0, 0, 1, 3, 2, 4, 5}; // by fill style 0-7
        const qsizetype b = o.begin(EMR_CREATEBRUSHINDIRECT);
        o.u32(2);
        // Brush style 2 is hatched and 0 is solid; the hatch number counts only for the former.
        o.u32(item.fillStyle >= 2 ? 2 : 0);
        o.u32(colorRef(item.fillColor));
        // The table follows the metafile's hatch numbers, where downward comes before upward: fill
        // style 4 (upward) gives 3 and style 5 (downward) gives 2. Styles above 7 are read as 7,
        // which keeps the index inside the table.
        o.u32(hatch[qMin<int>(item.fillStyle, 7)]);
        o.end(b);
        o.simple(EMR_SELECTOBJECT, {2});
    } else {
        o.simple(EMR_SELECTOBJECT, {qint32(kNullBrush)});
    }
    auto poly = [&](quint32 type, const QPolygonF &pts) {
        const qsizetype at = o.begin(type);
        o.rect(pts.boundingRect());
        o.u32(quint32(pts.size()));
        for (const QPointF &pt : pts)
            o.point(pt);
        o.end(at);
    };
    // The point on the item's ellipse at angle a. The sine is subtracted because y grows downward:
    // 0 gives the middle of the right edge, pi / 2 the middle of the top edge.
    auto radial = [&](double a) {
        const QPointF c = item.rect.center();
        return QPointF(c.x() + item.rect.width() / 2 * std::cos(a), c.y() - item.rect.height() / 2 * std::sin(a));
    };
    switch (item.kind) {
    case cPageItem::Line:
    case cPageItem::Polyline:
        poly(EMR_POLYLINE, item.points);
        break;
    case cPageItem::Polygon:
        poly(EMR_POLYGON, item.points);
        break;
    case cPageItem::Rect:
        if (item.radiusX > 0 || item.radiusY > 0) {
            const qsizetype at = o.begin(EMR_ROUNDRECT);
            o.rect(item.rect);
            // The record wants the full width and height of the corner ellipse, so these aren't
            // halved as they are for Qt.
            o.i32(qRound(item.radiusX)), o.i32(qRound(item.radiusY));
            o.end(at);
        } else {
            const qsizetype at = o.begin(EMR_RECTANGLE);
            o.rect(item.rect);
            o.end(at);
        }
        break;
    case cPageItem::Ellipse: {
        const qsizetype at = o.begin(EMR_ELLIPSE);
        o.rect(item.rect);
        o.end(at);
        break;
    }
    case cPageItem::Pie:
    case cPageItem::Arc: {
        const qsizetype at = o.begin(item.kind == cPageItem::Pie ? EMR_PIE : EMR_ARC);
        o.rect(item.rect);
        // Pies and arcs are given by their box and two end points rather than by angles, so start
        // and span become two points on the ellipse.
        o.point(radial(item.startAngle));
        o.point(radial(item.startAngle + item.spanAngle));
        o.end(at);
        break;
    }
    default:
        break;
    }
    // GDI doesn't delete a pen or brush that is still selected, so the stock ones replace them
    // first.
    o.simple(EMR_SELECTOBJECT, {qint32(kNullPen)});
    o.simple(EMR_SELECTOBJECT, {qint32(kNullBrush)});
    o.simple(EMR_DELETEOBJECT, {1});
    // Slot 2 is filled just for a filled shape, so there is nothing else to delete.
    if (filled)
        o.simple(EMR_DELETEOBJECT, {2});
}
} // namespace

bool cPageRenderer::ExportEmf(const cPrintDoc &doc, int page, const QString &path)
{
    // Vector records in twips: the text stays text, the pictures go in as bitmaps of their own.
    if (page < 0 || page >= doc.PageCount())
        return false;
    const cPage &p = doc.Pages()[page];
    const QSize px = OwnPixelSize(doc, page);
    // About 56.7 twips make a millimetre: 11906 twips is 209.98 mm, stored as 20998.
    const qint32 frameW = qRound(p.width / 56.7 * 100), frameH = qRound(p.height / 56.7 * 100); // 0.01 mm
    EmfOut o;
    const qsizetype head = o.begin(EMR_HEADER);
    // The header's rectangles include their right and bottom edges, hence the - 1.
    o.rect(0, 0, px.width() - 1, px.height() - 1);
    o.rect(0, 0, frameW - 1, frameH - 1);
    o.u32(0x464D4520);
    o.u32(0x10000);
    o.u32(0); // total size, patched
    o.u32(0); // records, patched
    o.u16(4); // handles: the reserved one, pen, brush, font
    o.u16(0);
    o.u32(0), o.u32(0), o.u32(0);
    o.i32(px.width()), o.i32(px.height());    // reference device in pixels
    o.i32(frameW / 100), o.i32(frameH / 100); // and in millimetres
    o.u32(0), o.u32(0), o.u32(0);
    o.i32(frameW * 10), o.i32(frameH * 10); // micrometres
    o.end(head);

    o.simple(EMR_SETMAPMODE, {8}); // anisotropic: twips onto the page's pixels
    // The window extent in twips is mapped onto the viewport extent in pixels, so the records
    // below can use item coordinates as they are.
    o.simple(EMR_SETWINDOWEXTEX, {qRound(p.width), qRound(p.height)});
    o.simple(EMR_SETVIEWPORTEXTEX, {px.width(), px.height()});
    o.simple(EMR_SETBKMODE, {1});     // transparent
    // Baseline alignment matches the point text() writes, which already includes the ascent.
    o.simple(EMR_SETTEXTALIGN, {24}); // left, baseline

    // Nothing is painted with this renderer; its font list gives text() the metrics for measuring
    // advances.
    const cPageRenderer renderer(doc);
    while (renderer.m_fonts.size() < doc.Fonts().size())
        renderer.m_fonts.append(cPrintDoc::MakeFont(doc.Fonts()[renderer.m_fonts.size()]));
    // Same order as Draw(), so the frame again covers the items.
    for (const auto *list : {&p.items, &p.frame}) {
        for (const cPageItem &i : *list) {
            if (i.kind == cPageItem::Text) {
                if (i.font >= 0 && i.font < doc.Fonts().size() && !i.text.isEmpty())
                    text(o, i, doc.Fonts()[i.font], renderer.m_fonts[i.font]);
            } else if (i.kind == cPageItem::Picture) {
                // Asked for without a shown size, as the metafile may be scaled later, and past
                // the cache. A picture that can't be had is left out and the export goes on.
                if (const QImage image = doc.Images().Uncached(i.image); !image.isNull())
                    stretchDib(o, image, i.rect);
            } else {
                shape(o, i);
            }
        }
    }
    const qsizetype eof = o.begin(EMR_EOF);
    // No palette entries, and the last value repeats the record's own size: 8 bytes of type and
    // size plus these 12 make 20.
    o.u32(0), o.u32(16), o.u32(20);
    o.end(eof);
    // Both totals are known only once the end record is in. Bytes 48 and 52 of the header are the
    // two zeros marked as patched above, so fields put in before them would move these offsets.
    o.patch(head + 48, quint32(o.d.size()));
    o.patch(head + 52, quint32(o.records));
    return writeFile(path, o.d);
}
