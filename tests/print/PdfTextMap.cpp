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
} // namespace
