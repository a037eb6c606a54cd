// Replaying the page document into PDF, JPEG and metafile files and through the document file.
#include "core/AppContext.h"
#include "paint/JpegWriter.h"
#include "print/cPageRenderer.h"
#include "print/cPrintDoc.h"
#include "print/support/PrintDocs.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {
using TestSupport::AppDir;
using TestSupport::S;

// Leaves a finished document of exactly two pages, with the text and table on the first and the
// bold line and circle on the second. The tests below lean on that count: they expect 2 pages in
// the PDF and take page indexes 2 and 5 as ones that do not exist.
void twoPages(cPrintDoc &doc)
{
    doc.StartDoc();
    doc.SetFontName(S("ＭＳ 明朝"));
    doc.PrintText(S("物件一覧 土地"));
    PrintDocs::PropertyTable(doc);
    doc.NewPage();
    doc.SetFontBold(true);
    doc.PrintText(S("金額 大谷 日曜日"));
    doc.DrawCircle(3000, 3000, 500);
    doc.EndDoc();
}

// The words are looked for in text extracted from the PDF again, so this checks the mapping from
// glyphs back to characters, which a page that merely looks right could still have wrong.
TEST(PrintOutput, PdfTextIsSearchableAsWritten)
{
    cPrintDoc doc;
    doc.StartDoc();
    PrintDocs::PropertyTable(doc);
    doc.EndDoc();
    const QString pdf = AppDir() + QStringLiteral("table.pdf");
    ASSERT_TRUE(cPageRenderer::ExportPdf(doc, pdf));
    const QString text = PrintDocs::PdfText(pdf);
    for (const char *word : {"土地面積", "東京都渋谷区", "日本 大阪", "項目", "120.50㎡"})
        EXPECT_TRUE(text.contains(S(word))) << word << " in\n" << text.toStdString();
    // The range covers the CJK radical blocks. A font may draw a radical and the ordinary
    // ideograph with one glyph, such as U+2F1F and U+571F for 土, so a careless reverse mapping
    // gives text that looks right but is not found by a search.
    for (char16_t radical = 0x2E80; radical <= 0x2FDF; ++radical)
        ASSERT_FALSE(text.contains(QChar(radical))) << text.toStdString();
}

// The two PDFs are compared by page count and extracted text, not byte for byte, and the number of
// stored pictures is compared between the documents themselves.
TEST(PrintOutput, ADocumentFileLoadsToTheSamePdf)
{
    cPrintDoc doc;
    twoPages(doc);
    const QString direct = AppDir() + QStringLiteral("direct.pdf");
    const QString file = AppDir() + QStringLiteral("PC01_k1234p3.vp");
    const QString again = AppDir() + QStringLiteral("again.pdf");
    ASSERT_TRUE(cPageRenderer::ExportPdf(doc, direct));
    ASSERT_TRUE(doc.SaveDoc(file));
    cPrintDoc loaded;
    ASSERT_TRUE(loaded.LoadDoc(file));
    ASSERT_TRUE(cPageRenderer::ExportPdf(loaded, again));
    EXPECT_EQ(PrintDocs::PdfPages(direct), 2);
    EXPECT_EQ(PrintDocs::PdfPages(again), 2);
    const QString text = PrintDocs::PdfText(direct);
    EXPECT_TRUE(text.contains(S("金額 大谷 日曜日"))) << text.toStdString();
    EXPECT_EQ(PrintDocs::PdfText(again), text);
    EXPECT_EQ(loaded.Images().Count(), doc.Images().Count());
}

TEST(PrintOutput, DocumentFilesThatAreNotOursAreRefused)
{
    cPrintDoc doc;
    twoPages(doc);
    const QString file = AppDir() + QStringLiteral("doc.vp");
    ASSERT_TRUE(doc.SaveDoc(file));
    const QByteArray whole = TestSupport::ReadBytes(file);
    const QString cut = AppDir() + QStringLiteral("cut.vp");
    const QString other = AppDir() + QStringLiteral("other.vp");
    TestSupport::WriteBytes(cut, whole.left(whole.size() / 2));
    TestSupport::WriteBytes(other, QByteArray("%PDF-1.4 not a page document"));
    // Three different failures: a file that starts properly but ends halfway, one with foreign
    // content, and one that does not exist.
    for (const QString &bad : {cut, other, AppDir() + QStringLiteral("missing.vp")}) {
        cPrintDoc target;
        target.StartDoc();
        target.PrintText(QStringLiteral("kept"));
        EXPECT_FALSE(target.LoadDoc(bad)) << bad.toStdString();
        // The target already holds a page of its own, so a refused load must not leave it emptied
        // or with pages added from the half-read file.
        EXPECT_EQ(target.PageCount(), 1);
    }
    // A file that cannot be written leaves nothing behind and reports it.
    TestSupport::WriteBytes(AppDir() + QStringLiteral("plain"), "x");
    // "plain" was just written as an ordinary file, so a path that uses it as a directory cannot
    // be created.
    EXPECT_FALSE(doc.SaveDoc(AppDir() + QStringLiteral("plain/doc.vp")));
}

TEST(PrintOutput, JpegOfAGivenOrTheOwnPixelSize)
{
    cPrintDoc doc;
    twoPages(doc);
    // A requested size counts only when both sides are given. 800 by 0 falls back to the page's
    // own pixel size just as 0 by 0 does, while 800 by 600 is taken as it is, even though it does
    // not have the page's proportions.
    const struct
    {
        int w, h;
        QSize expected;
    } cases[] = {{0, 0, QSize(11906 / gPixelUnit, 16838 / gPixelUnit)},
                 {800, 0, QSize(11906 / gPixelUnit, 16838 / gPixelUnit)},
                 {800, 600, QSize(800, 600)}};
    for (const auto &c : cases) {
        const QString path = AppDir() + QStringLiteral("p%1x%2.jpg").arg(c.w).arg(c.h);
        ASSERT_TRUE(cPageRenderer::ExportJpeg(doc, 0, path, c.w, c.h));
        QImageReader r(path);
        EXPECT_EQ(r.format(), "jpeg");
        EXPECT_EQ(r.size(), c.expected) << c.w << "x" << c.h;
        // At quality 100, colour not subsampled.
        const QByteArray bytes = TestSupport::ReadBytes(path);
        // Two quantisation tables of 64 entries, with every divisor 1. The parentheses matter:
        // QList<int>(128, 1) is 128 ones, whereas braces would make a list of the two numbers 128
        // and 1.
        EXPECT_EQ(TestSupport::JpegQuantValues(bytes), QList<int>(128, 1));
        // One byte per colour component, with the horizontal factor in the high half and the
        // vertical in the low half. Equal factors of 0x11 mean that the colour is stored at full
        // resolution; halved colour would show as 0x22 for the first component.
        EXPECT_EQ(JpegWriter::SamplingFactors(bytes), (QList<int>{0x11, 0x11, 0x11}));
    }
    // Something is drawn: the page is not blank.
    const QImage img = cPageRenderer::PageImage(doc, 0, QSize(400, 566));
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50);
    // The document has pages 0 and 1 only, so index 5 must be reported as a failure.
    EXPECT_FALSE(cPageRenderer::ExportJpeg(doc, 5, AppDir() + QStringLiteral("none.jpg")));
}

TEST(PrintOutput, PicturesFromFilesAreReadWhenPaintedAndKeptInTheDocumentFile)
{
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = AppDir() + QStringLiteral("red.png");
    ASSERT_TRUE(red.save(file));
    EXPECT_EQ(cPrintDoc::PictureFileSize(file), QSize(400, 300));
    EXPECT_FALSE(cPrintDoc::PictureFileSize(AppDir() + QStringLiteral("missing.png")).isValid());

    cPrintDoc doc;
    doc.StartDoc();
    EXPECT_TRUE(doc.DrawPictureFile(file, 0, 0, 6000, 4500));
    EXPECT_TRUE(doc.DrawPictureFile(file, 6000, 0, 3000, 2250));
    EXPECT_FALSE(doc.DrawPictureFile(AppDir() + QStringLiteral("missing.png"), 0, 5000, 100, 100));
    doc.EndDoc();
    // The second drawing shares the first one's entry, and the missing file adds none.
    EXPECT_EQ(doc.Images().Count(), 1) << "one file drawn twice is held once";
    EXPECT_EQ(doc.Images().At(0).size(), QSize(400, 300));
    // A quarter of the stored 400 by 300 is asked for and comes back at that size. The next line
    // asks for 300 by 225, which is more than half, and gets the whole picture instead, so callers
    // must not count on getting the size they asked for.
    EXPECT_EQ(doc.Images().At(0, QSize(100, 75)).size(), QSize(100, 75)) << "shown small, decoded small";
    EXPECT_EQ(doc.Images().At(0, QSize(300, 225)).size(), QSize(400, 300)) << "over half its size: whole";
    // Exact equality works because PNG is lossless. Pixel 10 on a page 400 pixels wide lies about
    // 298 twips in, well inside the picture drawn from 0 to 6000.
    const auto redAt = [](const QImage &page, QPoint p) { return page.pixelColor(p) == QColor(Qt::red); };
    EXPECT_TRUE(redAt(cPageRenderer::PageImage(doc, 0, QSize(400, 566)), QPoint(10, 10)));

    // The document file holds the picture itself, so it outlives the file it was drawn from.
    const QString saved = AppDir() + QStringLiteral("pictures.tvpd");
    ASSERT_TRUE(doc.SaveDoc(saved));
    // The source file goes before loading, so the red pixel below can come only from the data in
    // the document file.
    ASSERT_TRUE(QFile::remove(file));
    cPrintDoc loaded;
    ASSERT_TRUE(loaded.LoadDoc(saved));
    EXPECT_TRUE(redAt(cPageRenderer::PageImage(loaded, 0, QSize(400, 566)), QPoint(10, 10)));
}

// The photos are told apart by pixel width, red being 400 wide and blue 300, because the size at
// which they are drawn does not show in that column.
TEST(PrintOutput, APdfEmbedsEachPictureFileOnce)
{
    // One photo on pages 1 and 3 at two sizes, another on page 1: two images in the file, each drawn where it was.
    const QString red = AppDir() + QStringLiteral("red.jpg"), blue = AppDir() + QStringLiteral("blue.jpg");
    ASSERT_TRUE(PrintDocs::Picture(400, 300, Qt::red).save(red));
    ASSERT_TRUE(PrintDocs::Picture(300, 200, Qt::blue).save(blue));
    cPrintDoc doc;
    doc.StartDoc();
    EXPECT_TRUE(doc.DrawPictureFile(red, 0, 0, 6000, 4500));
    EXPECT_TRUE(doc.DrawPictureFile(blue, 0, 5000, 3000, 2000));
    doc.NewPage();
    doc.PrintText(S("写真なし"));
    doc.NewPage();
    EXPECT_TRUE(doc.DrawPictureFile(red, 1000, 1000, 3000, 2250));
    doc.EndDoc();
    const QString pdf = AppDir() + QStringLiteral("photos.pdf");
    ASSERT_TRUE(cPageRenderer::ExportPdf(doc, pdf));

    QProcess p;
    // The pdfimages tool must be installed and on the path; if it cannot be started, the wait
    // below fails and ends the test.
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(p.waitForFinished(30000));
    // The first two lines are the column titles and a row of dashes.
    QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QMap<QString, QString> objectOf; // page and width -> object
    for (const QString &row : std::as_const(rows)) {
        const QStringList f = row.simplified().split(u' ');
        // Fields 0, 3 and 10 are read next: page, width in pixels and object number.
        ASSERT_GE(f.size(), 11) << row.toStdString();
        objectOf.insert(f[0] + u'/' + f[3], f[10]);
    }
    // QMap returns its keys in ascending order, so the list can be compared directly. Page 2 has
    // no picture and hence no key.
    EXPECT_EQ(objectOf.keys(), (QStringList{S("1/300"), S("1/400"), S("3/400")}));
    EXPECT_EQ(objectOf.value(S("1/400")), objectOf.value(S("3/400"))) << "the photo drawn twice is one image";
    EXPECT_NE(objectOf.value(S("1/300")), objectOf.value(S("1/400")));
    EXPECT_TRUE(PrintDocs::PdfText(pdf).contains(S("写真なし")));
}

TEST(PrintOutput, HatchLinesKeepTheirSpacingOnThePageAtAnyResolution)
{
    cPrintDoc doc;
    doc.StartDoc();
    doc.SetBrushColor(0x000000);
    doc.SetBrushStyle(6);
    doc.SetPenStyle(5);
    doc.DrawRectangle(1440, 1440, 7200, 7200);
    // Counts the hatch lines that one pixel row crosses in a page image of the given width, with
    // the height following from the page's proportions.
    auto linesAcross = [&](int width) {
        const QImage img = cPageRenderer::PageImage(doc, 0, QSize(width, width * 16838 / 11906));
        const int y = int(4000.0 * width / 11906); // a row inside the rectangle
        int lines = 0;
        bool dark = false;
        for (int x = 0; x < img.width(); ++x) {
            const bool d = qGray(img.pixel(x, y)) < 160;
            // Counts only the step from light to dark, so a line several pixels thick at the
            // larger size still counts once.
            lines += d && !dark;
            dark = d;
        }
        return lines;
    };
    const int small = linesAcross(800), large = linesAcross(1600);
    EXPECT_GT(small, 10);
    // Twice the pixels must give about the same number of lines. A spacing fixed in pixels would
    // give roughly twice as many.
    EXPECT_NEAR(large, small, 2);
}

TEST(PrintOutput, EmfRecordsTheTextShapesAndPictures)
{
    cPrintDoc doc;
    twoPages(doc);
    const QString path = AppDir() + QStringLiteral("page.emf");
    ASSERT_TRUE(cPageRenderer::ExportEmf(doc, 0, path));
    const QByteArray d = TestSupport::ReadBytes(path);
    ASSERT_GT(d.size(), 108);
    // Metafile numbers are little-endian, so they are converted rather than read in the machine's
    // own order.
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(d.constData() + at); };
    EXPECT_EQ(u32(0), 1u);
    EXPECT_EQ(u32(40), 0x464D4520u);
    EXPECT_EQ(u32(48), quint32(d.size()));
    EXPECT_EQ(qint32(u32(16)), 11906 / gPixelUnit - 1);         // bounds: right edge in pixels
    EXPECT_EQ(qint32(u32(36)), qRound(16838 / 56.7 * 100) - 1); // frame: bottom in 0.01 mm
    // The records tile the file exactly and end with the end-of-file record.
    QMap<quint32, int> kinds;
    QStringList texts;
    quint32 count = 0, last = 0;
    for (qsizetype at = 0; at < d.size();) {
        const quint32 type = u32(at), size = u32(at + 4);
        // The minimum of 8 covers the type and size fields and also guarantees that the loop moves
        // on; a record of size 0 would otherwise repeat for ever.
        ASSERT_TRUE(size >= 8 && size % 4 == 0 && at + size <= d.size()) << "record at " << at;
        ++kinds[type];
        if (type == 84) { // text: its characters as UTF-16 at the offset the record gives
            // The count is in characters, not bytes, and the offset runs from the start of the
            // record, hence at + off below.
            const quint32 n = u32(at + 44), off = u32(at + 48);
            texts << QString::fromUtf16(reinterpret_cast<const char16_t *>(d.constData() + at + off), n);
        }
        last = type;
        ++count;
        at += size;
    }
    // The header states the number of records, itself included, and the walk must arrive at the
    // same number.
    EXPECT_EQ(count, u32(52));
    EXPECT_EQ(last, 14u);
    EXPECT_TRUE(texts.contains(S("土地面積")));
    EXPECT_TRUE(texts.contains(S("日本 大阪")));
    EXPECT_EQ(kinds.value(81), 1) << "the table's picture";
    EXPECT_GE(kinds.value(43), 5) << "the table's cell rules";
    // Types 38, 39 and 82 create pens, brushes and fonts, and 40 deletes an object. With 3 pens, 2
    // brushes and 4 fonts there must be 9 deletions: 3 == 9 - 4 - 2.
    EXPECT_EQ(kinds.value(38), kinds.value(40) - kinds.value(82) - kinds.value(39)) << "every object made is deleted";
    EXPECT_FALSE(cPageRenderer::ExportEmf(doc, 2, AppDir() + QStringLiteral("none.emf")));
}
} // namespace

namespace {
// Each object the cross-reference table names starts where the table says.
void ExpectXrefHolds(const QByteArray &pdf)
{
    // The last occurrence is the one that counts in a PDF. The ASSERT checks here leave only this
    // helper, not the test that called it.
    const qsizetype sx = pdf.lastIndexOf("startxref");
    ASSERT_GE(sx, 0);
    // Skips the 9 letters of the keyword and takes the first line after it, which is the table's
    // byte offset.
    const qsizetype table = pdf.mid(sx + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
    ASSERT_TRUE(pdf.mid(table, 4) == "xref") << table;
    const QList<QByteArray> lines = pdf.mid(table, pdf.indexOf("trailer", table) - table).split('\n');
    ASSERT_GE(lines.size(), 3);
    const int first = lines[1].split(' ').value(0).toInt();
    for (int i = 2; i < lines.size(); ++i) {
        const QByteArray entry = lines[i].trimmed();
        // Skips entries of free objects, which end in "f", and the empty piece after the last line
        // break.
        if (!entry.endsWith(" n"))
            continue;
        const qsizetype offset = entry.left(10).toLongLong();
        // With first 0, index 3 stands for object 1, and the bytes at its offset must begin "1 0
        // obj".
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(first + i - 2) + " 0 obj")) << i;
    }
}

TEST(PrintOutput, PdfTextHoldsTheDigitsBesideLetters)
{
    // Noto CJK draws a digit after Latin letters with a proportional glyph its character map does not name.
    cPrintDoc doc;
    doc.StartDoc();
    doc.SetFontName(S("ＭＳ Ｐゴシック"));
    doc.StartTable();
    doc.AddTable(S("^+2400|^+3600"), S("物件番号|種目"), S("Bm5|中古マンション;Bm12|売地"));
    doc.EndTable();
    // The bold line brings a second style into the file, so the digit after its letters is checked
    // there as well as in the table.
    doc.SetFontBold(true);
    doc.PrintText(S("Bt3 物件"));
    doc.EndDoc();
    const QString path = AppDir() + QStringLiteral("codes.pdf");
    ASSERT_TRUE(cPageRenderer::ExportPdf(doc, path));
    const QString text = PrintDocs::PdfText(path);
    for (const char *word : {"Bm5", "Bm12", "Bt3", "中古マンション", "売地"})
        EXPECT_TRUE(text.contains(S(word))) << word << " in\n" << text.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Finding the words does not prove that the file is well formed: a reader may repair wrong
    // offsets without a word, so the table is checked separately.
    ExpectXrefHolds(f.readAll());
}
} // namespace
