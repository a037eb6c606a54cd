#pragma once
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QSet>

// The PDF writer fills a font's text map from the font's own character map, which gives several glyphs to more
// than one character: Noto CJK's 土 is also the radical ⼟, its blank also the tab. A search in the PDF would then
// miss what was written. This maps each such entry back to the character the document drew with that glyph.
namespace cPdfTextMap {
// Rewrites the text maps of a PDF in place (every entry keeps its length, so offsets stay valid); returns the
// number of entries changed.
int Fix(QByteArray &pdf, const QList<QFont> &fonts, const QSet<char32_t> &drawn);
} // namespace cPdfTextMap
