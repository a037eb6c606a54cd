#pragma once
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QRawFont>
#include <QSet>
#include <QStringList>

// The PDF writer fills a font's text map from the font's own character map, which gives several glyphs to more
// than one character: Noto CJK's 土 is also the radical ⼟, its blank also the tab. A search in the PDF would then
// miss what was written. This maps each such entry back to the character the document drew with that glyph.
namespace cPdfTextMap {
// Rewrites the text maps of a PDF in place (every entry keeps its length, so offsets stay valid); returns the
// number of entries changed.
int Fix(QByteArray &pdf, const QList<QFont> &fonts, const QSet<char32_t> &drawn);

// The glyphs one face drew, in the order the PDF writer first met them, which is the order of its codes 1, 2, ...
// (code 0 is the blank glyph); texts[i] is the text glyph i stands for, empty when not known.
struct FaceGlyphs
{
    QRawFont raw;
    QList<quint32> glyphs;
    QStringList texts;
};

// The writer maps a code only when the font's character map leads to its glyph, so a glyph the shaping put in place
// of a character (Noto CJK's proportional digits after Latin letters: the 5 of "Bm5") maps to nothing and its text
// cannot be searched or copied. Adds those codes to each text map whose face is known without doubt, then the
// stream length and the cross-reference table follow; a file whose table cannot be read is left as it is. Returns
// the number of codes added.
int AddMissing(QByteArray &pdf, const QList<FaceGlyphs> &faces);
} // namespace cPdfTextMap
