// The rewrite of a PDF's text maps back to the characters drawn.
#include "print/cPdfTextMap.h"
#include "print/cPrintDoc.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
QSet<char32_t> chars(const QString &s)
{
    QSet<char32_t> out;
    for (char32_t c : s.toUcs4())
        out.insert(c);
    return out;
}

QList<QFont> noto()
{
    cPageFont f;
    f.family = QStringLiteral("Noto Sans CJK JP");
    return {cPrintDoc::MakeFont(f)};
}

TEST(PdfTextMap, RadicalsAndTheTabGoBackToWhatWasDrawn)
{
    // 土 U+571F drawn, its glyph also U+2F1F; the blank's glyph also U+0009; 谷 U+8C37 / U+2F95 in a one-code run.
    QByteArray pdf("2 beginbfchar\n<0001> <2F1F>\n<0002> <0009>\nendbfchar\n"
                   "3 beginbfrange\n<0003> <0003> <2F95>\n<0004> <0005> [<2F47> <5730>]\n<0006> <0007> <2F1F>\n"
                   "endbfrange\n");
    const QByteArray before = pdf;
    const int changed = cPdfTextMap::Fix(pdf, noto(), chars(TestSupport::S("土地 日 谷")));
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(pdf.size(), before.size()) << "offsets of the file stay valid";
    EXPECT_TRUE(pdf.contains("<0001> <571F>"));
    EXPECT_TRUE(pdf.contains("<0002> <0020>"));
    EXPECT_TRUE(pdf.contains("<0003> <0003> <8C37>"));
    EXPECT_TRUE(pdf.contains("[<65E5> <5730>]"));
    EXPECT_TRUE(pdf.contains("<0006> <0007> <2F1F>")) << "a run of several codes is left alone";
}

TEST(PdfTextMap, DrawnCharactersAndUnknownGlyphsStay)
{
    // The radical itself drawn beside the kanji: the entry is right as it is. 2F00 names a glyph nothing drew.
    QByteArray pdf("2 beginbfchar\n<0001> <2F1F>\n<0002> <2F00>\nendbfchar\n");
    const QByteArray before = pdf;
    EXPECT_EQ(cPdfTextMap::Fix(pdf, noto(), chars(TestSupport::S("土⼟"))), 0);
    EXPECT_EQ(pdf, before);
    EXPECT_EQ(cPdfTextMap::Fix(pdf, {}, chars(TestSupport::S("土"))), 0) << "without fonts nothing is known";
}

// A text map of a face whose codes 1 and 2 are B and m, inside a file whose table names the map's object.
QByteArray smallPdf(bool withTable = true)
{
    const QByteArray map = "begincmap\n1 beginbfrange\n<0001> <0002> [<0042> <006D>]\nendbfrange\nendcmap\n";
    QByteArray pdf = "%PDF-1.4\n";
    const qsizetype object = pdf.size();
    pdf += "1 0 obj\n<< /Length " + QByteArray::number(map.size()) + " >>\nstream\n" + map + "endstream\nendobj\n";
    const qsizetype table = pdf.size();
    pdf += "xref\n0 2\n0000000000 65535 f \n" + QByteArray::number(object).rightJustified(10, '0') +
           " 00000 n \ntrailer\n<< /Size 2 >>\n";
    if (withTable)
        pdf += "startxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

cPdfTextMap::FaceGlyphs face(const QString &texts, const QString &drawn = TestSupport::S("Bm"))
{
    cPdfTextMap::FaceGlyphs f;
    f.raw = QRawFont::fromFont(noto().first());
    for (quint32 g : f.raw.glyphIndexesForString(drawn))
        f.glyphs << g;
    f.glyphs << 60000; // a glyph the character map does not name
    for (QChar c : texts)
        f.texts << QString(c);
    return f;
}

TEST(PdfTextMap, ACodeTheMapLacksIsAddedAndTheFileStaysReadable)
{
    QByteArray pdf = smallPdf();
    ASSERT_EQ(cPdfTextMap::AddMissing(pdf, {face(TestSupport::S("Bm5"))}), 1);
    EXPECT_TRUE(pdf.contains("endbfrange\n1 beginbfchar\n<0003> <0035>\nendbfchar\nendcmap")) << pdf.constData();
    const qsizetype start = pdf.indexOf("stream\n") + 7;
    EXPECT_TRUE(pdf.contains("/Length " + QByteArray::number(pdf.indexOf("endstream") - start) + " >>"));
    const qsizetype table = pdf.mid(pdf.lastIndexOf("startxref") + 10).split('\n').value(0).toLongLong();
    EXPECT_TRUE(pdf.mid(table).startsWith("xref\n0 2\n")) << table;
    EXPECT_TRUE(pdf.mid(pdf.mid(table + 29, 10).toLongLong()).startsWith("1 0 obj"));
}

TEST(PdfTextMap, NothingIsAddedWithoutCertainty)
{
    const QByteArray before = smallPdf();
    const struct
    {
        const char *what;
        QByteArray pdf;
        QList<cPdfTextMap::FaceGlyphs> faces;
    } cases[] = {
        {"two faces agree with the map but want different texts",
         before,
         {face(TestSupport::S("Bm5")), face(TestSupport::S("Bm6"))}},
        {"the glyph's text is not known", before, {face(TestSupport::S("Bm"))}},
        {"no face agrees with the map", before, {face(TestSupport::S("mB5"), TestSupport::S("mB"))}},
        {"a file without its table", smallPdf(false), {face(TestSupport::S("Bm5"))}},
    };
    for (const auto &c : cases) {
        QByteArray pdf = c.pdf;
        EXPECT_EQ(cPdfTextMap::AddMissing(pdf, c.faces), 0) << c.what;
        EXPECT_EQ(pdf, c.pdf) << c.what;
    }
}
} // namespace
