// The FAX document of the Office way: the bookmarks of a tab, the template's bookmarks filled, the data sheet's
// rows as the table at its end, a template made a document, and the templates it refuses.
#include "brokers/cOoxmlPackage.h"
#include "brokers/mFaxDocument.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// %1 becomes "template" or "document" and decides what kind of file the package claims to be. The
// rest is the same for both.
const char *const kTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
    "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.%1.main+xml\"/></Types>";
const char *const kRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

// Writes the smallest package the tests need. The body goes in as raw XML ahead of the section
// properties, which must stay last in w:body, so it has to be well-formed paragraphs, bookmarks or
// tables using the w prefix. The path is returned so that the call can stand as an argument.
QString Template(const QString &path, const QString &kind, const QString &body)
{
    cOoxmlPackage p;
    p.SetPart(S("[Content_Types].xml"), QString::fromUtf8(kTypes).arg(kind).toUtf8());
    p.SetPart(S("_rels/.rels"), kRels);
    p.SetPart(S("word/document.xml"),
              (S("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document "
                 "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                 "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"w14\" "
                 "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:body>") +
               body + S("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>"))
                  .toUtf8());
    EXPECT_TRUE(p.Write(path));
    return path;
}

// The texts of the document's paragraphs and table rows, lines joined by "/".
struct Doc
{
    cOoxmlPackage package;
    std::shared_ptr<XmlNode> root;
    explicit Doc(const QString &path)
    {
        // An ASSERT macro returns from its function and cannot be used in a constructor, so a
        // failed read is recorded and the parsing still runs.
        EXPECT_TRUE(package.Read(path));
        root = XmlTree::Parse(package.Part(S("word/document.xml")));
    }
    // Walks the tree depth first and takes text from w:t elements only, with "/" for each line
    // break. Nothing marks the end of a paragraph, so two paragraphs in one cell would run
    // together.
    static QString Text(const XmlNode &n)
    {
        QString out;
        for (const auto &c : n.children) {
            if (c->kind != XmlNode::Element)
                continue;
            if (c->name == u"w:t")
                out += c->InnerText();
            else if (c->name == u"w:br")
                out += u'/';
            else
                out += Text(*c);
        }
        return out;
    }
    QList<XmlNode *> Rows() const
    {
        // Child and Elements take the name without its prefix, whereas XmlNode's name field
        // includes it, as in the comparisons above. Only the first table directly in the body is
        // read; without one the list is empty. The nodes belong to the tree under root, so the Doc
        // must outlive the returned pointers.
        XmlNode *tbl = root->Child(S("body"))->Child(S("tbl"));
        return tbl ? tbl->Elements(S("tr")) : QList<XmlNode *>();
    }
};

// Widths and positions describe the items only, while each row starts with the tick-box cell:
// widths[0] belongs to the second cell of a row. The last item has width 0, so its column must not
// reach the document. The third row carries a carriage return and the fourth a leading apostrophe,
// to show how cell text is converted.
mFaxDataSheet::Sheet ThreeRows()
{
    mFaxDataSheet::Sheet s;
    s.widths = {S("10"), S("0")};
    s.positions = {S("右寄せ"), S("左寄せ")};
    s.colour = true;
    s.bukkenFont = S("ＭＳ 明朝");
    s.bukkenFontSize = 9;
    s.rows = {{S(" "), S("物件名"), S("隠し")},
              {S("□"), S("一"), S("x")},
              {S("□"), S("二\r三"), S("x")},
              {S("□"), S("'1-2"), S("x")}};
    return s;
}

TEST(FaxDocument, BookmarksOfEachTab)
{
    // The sender's details come from these globals, the recipient's from the arguments of
    // Bookmarks.
    gCompanyName = S("南北住宅");
    gCompanyAddress = S("東京都");
    gCompanyTel = S("03-1");
    gCompanyFax = S("03-2");
    auto texts = [](int tab) {
        QStringList out;
        for (const auto &b : mFaxDocument::Bookmarks(tab, S("東西不動産"), S("03-5"), S("03-6")))
            out << b.name + u'=' + b.text;
        return out.join(u'|');
    };
    // The entries are joined in the order they are returned, so this comparison fixes the order as
    // well as the texts.
    EXPECT_EQ(texts(0), S("Address=東京都\r\nTEL:03-1\r\nFAX:03-2|Company=南北住宅|To=東西不動産　御中|Tel=03-5|"
                          "Fax=03-6|From=南北住宅|Subject=物件確認のお願い"));
    // Tab 1 ignores the recipient passed in: the name and both numbers stay empty and only the
    // form of address remains.
    EXPECT_EQ(texts(1), S("Address=東京都\r\nTEL:03-1\r\nFAX:03-2|Company=南北住宅|To=　御中|Tel=|Fax=|From=南北住宅|"
                          "Subject=物件のご案内"));
    EXPECT_TRUE(texts(2).endsWith(S("Subject=成約状況の報告")));
    EXPECT_TRUE(texts(2).contains(S("To=東西不動産　御中")));
}

TEST(FaxDocument, FillsTheBookmarksAndAppendsTheTable)
{
    const QString dir = TestSupport::AppDir();
    // The three bookmarks differ in where they stand: To encloses a bold run with text to replace,
    // Address is empty inside a paragraph, and Subject lies directly in the body, outside any
    // paragraph.
    const QString templ = Template(
        dir + S("Fax_K.dotx"), S("template"),
        S("<w:p><w:r><w:t>宛先：</w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"To\"/><w:r><w:rPr><w:b/></w:rPr>"
          "<w:t>XXX</w:t></w:r><w:bookmarkEnd w:id=\"0\"/></w:p>"
          "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"Address\"/><w:bookmarkEnd w:id=\"1\"/></w:p>"
          "<w:bookmarkStart w:id=\"2\" w:name=\"Subject\"/><w:bookmarkEnd w:id=\"2\"/>"));
    // The bytes are kept to show that Make only reads the template and writes its result
    // elsewhere.
    const QByteArray before = TestSupport::ReadBytes(templ);
    const QString out = dir + S("out.docx");
    // Tel has no bookmark in this template, and Make must pass over it without an error. The CR LF
    // in the address has to become a single line break, hence the one "/" expected below.
    mFaxDocument::Make(templ,
                       {{S("To"), S("東西不動産　御中")},
                        {S("Address"), S("東京都\r\nTEL:03-1")},
                        {S("Subject"), S("物件のご案内")},
                        {S("Tel"), S("03")}},
                       ThreeRows(), out);
    EXPECT_EQ(TestSupport::ReadBytes(templ), before);
    const Doc d(out);
    const QList<XmlNode *> paras = d.root->Child(S("body"))->Elements(S("p"));
    // The checks below index the first three paragraphs, so the test has to stop here if there are
    // fewer. More are allowed.
    ASSERT_GE(paras.size(), 3);
    EXPECT_EQ(Doc::Text(*paras[0]), S("宛先：東西不動産　御中"));
    EXPECT_EQ(Doc::Text(*paras[1]), S("東京都/TEL:03-1"));
    EXPECT_EQ(Doc::Text(*paras[2]), S("物件のご案内")); // a bookmark between paragraphs gets its own
    // The bold mark belonged to the run holding XXX, so the new text must take over the format of
    // the text it replaces.
    EXPECT_TRUE(QString::fromUtf8(d.package.Part(S("word/document.xml"))).contains(S("<w:b/>")));
    // The attribute names a prefix declared on the root element; both have to survive the parsing
    // and writing of the document.
    EXPECT_TRUE(QString::fromUtf8(d.package.Part(S("word/document.xml"))).contains(S("mc:Ignorable=\"w14\"")));
    // The document's content type, not the template's.
    const QString types = QString::fromUtf8(d.package.Part(S("[Content_Types].xml")));
    EXPECT_TRUE(types.contains(S("wordprocessingml.document.main+xml")));
    EXPECT_FALSE(types.contains(S("template.main+xml")));

    // Every row: the heading repeated, the shown columns only, colours as the sheet's rows 1 and 3.
    const QList<XmlNode *> rows = d.Rows();
    ASSERT_EQ(rows.size(), 4);
    QStringList texts, fills;
    for (XmlNode *tr : rows) {
        QStringList cells;
        for (XmlNode *tc : tr->Elements(S("tc")))
            cells << Doc::Text(*tc);
        texts << cells.join(u',');
        // The first cell stands for the whole row. A row without shading has no shd element and is
        // noted as "-".
        const XmlNode *shd = tr->Elements(S("tc"))[0]->Child(S("tcPr"))->Child(S("shd"));
        fills << (shd ? shd->Attr(S("w:fill")) : S("-"));
    }
    // The hidden item is gone from every row, the carriage return has become a line break and the
    // apostrophe before 1-2 has been dropped.
    EXPECT_EQ(texts.join(u'|'), S(" ,物件名|□,一|□,二/三|□,1-2"));
    EXPECT_EQ(fills.join(u','), S("CCFFFF,-,CCFFCC,-"));
    // This mark makes Word repeat the row at the top of each page, so only the heading may carry
    // it.
    EXPECT_TRUE(rows[0]->Child(S("trPr"))->Child(S("tblHeader")));
    EXPECT_FALSE(rows[1]->Child(S("trPr"))->Child(S("tblHeader")));
    EXPECT_EQ(rows[2]->Child(S("trPr"))->Child(S("jc"))->Attr(S("w:val")), S("center"));
    const XmlNode *cell = rows[1]->Elements(S("tc"))[1];
    EXPECT_EQ(cell->Child(S("tcPr"))->Child(S("vAlign"))->Attr(S("w:val")), S("center"));
    EXPECT_EQ(cell->Child(S("p"))->Child(S("pPr"))->Child(S("jc"))->Attr(S("w:val")), S("right"));
    // Table widths are in twentieths of a point: at 96 pixels to the inch one pixel is 15 of them,
    // and 41 times 15 is 615.
    EXPECT_EQ(cell->Child(S("tcPr"))->Child(S("tcW"))->Attr(S("w:w")), S("615")); // 10 mm as the sheet's 41 px
    // The section properties must remain the last child of the body, so the table has to go in
    // before them and not simply at the end.
    const XmlNode *sectPr = d.root->Child(S("body"))->children.last().get();
    EXPECT_EQ(sectPr->name, S("w:sectPr"));
}

TEST(FaxDocument, ShippedTemplatesCarryTheSevenBookmarks)
{
    for (const char *name : {"Fax_M.docx", "Fax_K.docx", "Fax_O.docx", "Fax_C.docx"}) {
        const QString out = TestSupport::AppDir() + S("out.docx");
        // The template is read from the source tree and the result goes to the test's own folder,
        // where each round overwrites the one before.
        mFaxDocument::Make(TestSupport::SourcePath(S("resources/B_Temp/")) + S(name),
                           {{S("Address"), S("A")},
                            {S("Company"), S("B")},
                            {S("To"), S("C")},
                            {S("Tel"), S("D")},
                            {S("Fax"), S("E")},
                            {S("From"), S("F")},
                            {S("Subject"), S("G")}},
                           ThreeRows(), out);
        const Doc d(out);
        QString all;
        for (const XmlNode *p : d.root->Child(S("body"))->Elements(S("p")))
            all += Doc::Text(*p) + u'|';
        // The bar after each paragraph makes the match exact at its end: "|B|" needs a paragraph
        // holding nothing but B, and the TEL line shows two bookmarks filled within one paragraph.
        for (const char *t : {"送付先：C|", "TEL：D　　FAX：E|", "発信元：F|", "|B|", "|A|", "件名：G|"})
            EXPECT_TRUE(all.contains(S(t))) << name << ' ' << t << ' ' << qPrintable(all);
        EXPECT_EQ(d.Rows().size(), 4) << name;
    }
}

TEST(FaxDocument, TemplatesWithoutBookmarksAndThoseItRefuses)
{
    const QString dir = TestSupport::AppDir();
    const QString plain = Template(dir + S("plain.docx"), S("document"), S("<w:p><w:r><w:t>本文</w:t></w:r></w:p>"));
    // With no bookmark to fill, the texts are passed over and the table is still appended.
    mFaxDocument::Make(plain, mFaxDocument::Bookmarks(0, S("甲"), {}, {}), ThreeRows(), dir + S("out.docx"));
    EXPECT_EQ(Doc(dir + S("out.docx")).Rows().size(), 4);

    // These bytes do not begin like a zip package, so the file cannot be opened as a document
    // whatever its name.
    TestSupport::WriteBytes(dir + S("Fax_M.dot"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    try {
        mFaxDocument::Make(dir + S("Fax_M.dot"), {}, ThreeRows(), dir + S("bad.docx"));
        // Reached only if Make accepts the file; without it the test would pass when no error is
        // raised.
        ADD_FAILURE();
    } catch (const TvError &e) {
        EXPECT_EQ(e.Description(), S("FAX用紙を読み込めません。\r\nWord 文書 (*.docx) の用紙を指定してください。"));
    }
    // The refusal has to come before anything is written, so no output file may be left.
    EXPECT_FALSE(QFile::exists(dir + S("bad.docx")));
    // An ordinary file now stands where the output path needs a folder, so the write must fail,
    // and its error number has to reach the caller.
    TestSupport::WriteBytes(dir + S("plain"), "x");
    EXPECT_EQ(TestSupport::ErrorOf([&] { mFaxDocument::Make(plain, {}, ThreeRows(), dir + S("plain/out.docx")); }), 75);
}
} // namespace
