/*
 * Makes a Word document from a .docx template by editing its XML parts directly. Make reads the
 * package, finds the main part, fills the bookmarks, appends the data sheet as a table and writes
 * the package to a new path. Every added element is built through Words, which carries the
 * template's own namespace prefix. The table takes its widths, fills, alignments and cell texts
 * through the functions of mFaxDataSheet, so it follows the same rules as the worksheet. Element
 * order matters throughout, because WordprocessingML prescribes the sequence of children.
 */
#include "brokers/mFaxDocument.h"

#include "brokers/cOoxmlPackage.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/TvError.h"

namespace mFaxDocument {
namespace {
const QString kSource = QStringLiteral("MakeFaxDocument");

// Raises and never returns, so code after a check can rely on the checked value. An empty reason
// is replaced by the request for a .docx template.
[[noreturn]] void Refuse(const QString &why = {})
{
    Err::Raise(75,
               QStringLiteral("FAX用紙を読み込めません。\r\n") +
                   (why.isEmpty() ? QStringLiteral("Word 文書 (*.docx) の用紙を指定してください。") : why),
               kSource);
}

std::shared_ptr<XmlNode> Element(const QString &name, QList<std::pair<QString, QString>> attrs = {})
{
    auto n = std::make_shared<XmlNode>();
    n->name = name;
    n->attrs = std::move(attrs);
    return n;
}

std::shared_ptr<XmlNode> TextNode(const QString &text)
{
    auto n = std::make_shared<XmlNode>();
    n->kind = XmlNode::Text;
    n->text = text;
    return n;
}

// Builds elements under the document's own prefix for the word-processing namespace.
struct Words
{
    QString p; // "w:" as the document writes it, or "" when that namespace is the default one
    QString n(const char *local) const { return p + QString::fromLatin1(local); }
    std::shared_ptr<XmlNode> el(const char *local, QList<std::pair<QString, QString>> attrs = {}) const
    {
        return Element(n(local), std::move(attrs));
    }
    std::shared_ptr<XmlNode> val(const char *local, const QString &v) const { return el(local, {{n("val"), v}}); }
    // A run of the lines of text, each line break a w:br.
    std::shared_ptr<XmlNode> run(const QString &text, const std::shared_ptr<XmlNode> &rPr) const
    {
        // The properties must be the run's first child. They are cloned because one rPr serves
        // many runs, and each tree position needs a node of its own.
        auto r = el("r");
        if (rPr)
            r->children << rPr->Clone();
        // "a\r\nb" becomes a text, a break and a text. An empty text still gives one empty w:t. A
        // lone CR is not split here, so a text that may hold one has to be normalised beforehand.
        const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                r->children << el("br");
            // Without xml:space="preserve" Word would drop blanks at the start and end of a line.
            auto t = el("t", {{QStringLiteral("xml:space"), QStringLiteral("preserve")}});
            t->children << TextNode(lines[i]);
            r->children << t;
        }
        return r;
    }
};

// Where a bookmark starts: the node holding it and its position among that node's children. A null
// parent means not found, and the index is good only until those children change.
struct Place
{
    XmlNode *parent = nullptr;
    qsizetype index = -1;
};

// Searches depth first in document order, so the first of several bookmarks with the same name is
// taken.
Place FindBookmark(XmlNode &node, const Words &w, const QString &name)
{
    for (qsizetype i = 0; i < node.children.size(); ++i) {
        XmlNode &c = *node.children[i];
        if (c.kind != XmlNode::Element)
            continue;
        if (c.name == w.n("bookmarkStart") && c.Attr(w.n("name")) == name)
            return {&node, i};
        if (const Place p = FindBookmark(c, w, name); p.parent)
            return p;
    }
    return {};
}

// The bookmark's text replaces what it held; a bookmark between paragraphs gets a paragraph of its own.
void FillBookmark(XmlNode &body, const Words &w, const Bookmark &b)
{
    const Place at = FindBookmark(body, w, b.name);
    // A template may leave out bookmarks; the text meant for a missing one is simply not printed.
    if (!at.parent)
        return;
    auto &kids = at.parent->children;
    // Word pairs a bookmark's start and end by id, since the end element carries no name.
    const QString id = kids[at.index]->Attr(w.n("id"));
    // The end is sought only among the siblings after the start. If it lies in another paragraph,
    // end stays -1, nothing is removed and the new text goes in directly after the start.
    qsizetype end = -1;
    for (qsizetype i = at.index + 1; i < kids.size(); ++i)
        if (kids[i]->kind == XmlNode::Element && kids[i]->name == w.n("bookmarkEnd") &&
            kids[i]->Attr(w.n("id")) == id) {
            end = i;
            break;
        }
    std::shared_ptr<XmlNode> rPr;
    if (end > at.index) {
        // The first formatted run inside the bookmark lends its look to the new text. It has to be
        // copied before the removal below discards that run.
        for (qsizetype i = at.index + 1; i < end && !rPr; ++i)
            if (kids[i]->kind == XmlNode::Element && kids[i]->name == w.n("r"))
                if (XmlNode *p = kids[i]->Child(QStringLiteral("rPr")))
                    rPr = p->Clone();
        // Only what lies between the two marks goes, so the bookmark itself remains around the new
        // text. Marks that directly follow each other give a count of 0.
        kids.remove(at.index + 1, end - at.index - 1);
    }
    auto run = w.run(b.text, rPr);
    // The body and a table cell may hold paragraphs but no bare runs, so there the run is wrapped;
    // inside a paragraph it is inserted directly.
    if (at.parent->LocalName() == u"body" || at.parent->LocalName() == u"tc") {
        auto para = w.el("p");
        para->children << run;
        kids.insert(at.index + 1, para);
    } else {
        kids.insert(at.index + 1, run);
    }
}

std::shared_ptr<XmlNode> Borders(const Words &w)
{
    auto b = w.el("tblBorders");
    // The sides are listed in the order the schema requires. Border sizes count eighths of a
    // point, so the outer 12 is 1.5 pt and the inner 6 is 0.75 pt.
    for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        const bool outer = QByteArray(side).startsWith("inside") == false;
        b->children << w.el(side, {{w.n("val"), QStringLiteral("single")},
                                   {w.n("sz"), outer ? QStringLiteral("12") : QStringLiteral("6")},
                                   {w.n("space"), QStringLiteral("0")},
                                   {w.n("color"), QStringLiteral("000000")}});
    }
    return b;
}

// Returns null when neither face nor size is given, and the run then gets no properties and keeps
// the template's default look.
std::shared_ptr<XmlNode> RunProperties(const Words &w, const QString &face, int size)
{
    auto rPr = w.el("rPr");
    // The eastAsia attribute is needed as well, because Word picks the font for Japanese
    // characters from it and not from ascii.
    if (!face.isEmpty())
        rPr->children << w.el("rFonts", {{w.n("ascii"), face}, {w.n("hAnsi"), face}, {w.n("eastAsia"), face}});
    if (size > 0) {
        // Word counts font sizes in half points, so 11 is written as 22; szCs is the same size for
        // complex scripts.
        rPr->children << w.val("sz", QString::number(size * 2));
        rPr->children << w.val("szCs", QString::number(size * 2));
    }
    return rPr->children.isEmpty() ? nullptr : rPr;
}

// The data sheet's rows as a table: a column per sheet column that the sheet shows (width above 0).
std::shared_ptr<XmlNode> Table(const Words &w, const mFaxDataSheet::Sheet &sheet)
{
    const int first = sheet.tickColumn ? 1 : 0;
    const int cols = sheet.rows.isEmpty() ? 0 : int(sheet.rows.first().size());
    // Two lists in parallel: shown[k] is the sheet's column number and twips[k] its width. The
    // grid and the cells both use them, which keeps their widths equal.
    QList<int> shown, twips;
    for (int c = 0; c < cols; ++c) {
        // A pixel at 96 dpi is 15 twips: a width of 20 mm is 82 pixels and so 1230 twips. An empty
        // or unreadable width counts as 0 and drops the column.
        const int width =
            sheet.tickColumn && c == 0
                ? 390
                : int(mFaxDataSheet::FaxWidthToPixels(sheet.widths.value(c - first).trimmed().toInt()) * 15);
        if (width > 0) {
            shown << c;
            twips << width;
        }
    }
    auto tbl = w.el("tbl");
    auto tblPr = w.el("tblPr");
    // The fixed layout makes Word keep the given widths instead of fitting the columns to their
    // contents.
    tblPr->children << w.el("tblW", {{w.n("w"), QStringLiteral("0")}, {w.n("type"), QStringLiteral("auto")}})
                    << w.val("jc", QStringLiteral("center")) << Borders(w)
                    << w.el("tblLayout", {{w.n("type"), QStringLiteral("fixed")}});
    tbl->children << tblPr;
    auto grid = w.el("tblGrid");
    for (int t : twips)
        grid->children << w.el("gridCol", {{w.n("w"), QString::number(t)}});
    tbl->children << grid;
    const auto headFont = RunProperties(w, sheet.titleFont, sheet.titleFontSize);
    const auto rowFont = RunProperties(w, sheet.bukkenFont, sheet.bukkenFontSize);
    const int rows = int(sheet.rows.size());
    for (int r = 0; r < rows; ++r) {
        auto tr = w.el("tr");
        auto trPr = w.el("trPr");
        // Marks the heading row to be repeated at the top of every page the table runs onto.
        if (r == 0)
            trPr->children << w.el("tblHeader");
        trPr->children << w.val("jc", QStringLiteral("center"));
        tr->children << trPr;
        // The row number and the row count are those of the whole sheet, so the same rows are
        // coloured as in the workbook.
        const quint32 fill = mFaxDataSheet::Fill(r, rows, sheet.colour);
        for (qsizetype k = 0; k < shown.size(); ++k) {
            const int c = shown[k];
            auto tc = w.el("tc");
            auto tcPr = w.el("tcPr");
            tcPr->children << w.el("tcW",
                                   {{w.n("w"), QString::number(twips[k])}, {w.n("type"), QStringLiteral("dxa")}});
            if (fill)
                tcPr->children << w.el("shd",
                                       {{w.n("val"), QStringLiteral("clear")},
                                        {w.n("color"), QStringLiteral("auto")},
                                        {w.n("fill"), QString::number(fill, 16).toUpper().rightJustified(6, u'0')}});
            tcPr->children << w.val("vAlign", QStringLiteral("center"));
            tc->children << tcPr;
            // The same choice as in WriteSheet: heading left, tick box centred, the rest by the
            // layout. The result 0 writes no jc at all and leaves the paragraph's default.
            const int align = r == 0 ? 1
                              : (sheet.tickColumn && c == 0)
                                  ? 2
                                  : mFaxDataSheet::Alignment(sheet.positions.value(c - first));
            auto p = w.el("p");
            if (align > 0) {
                auto pPr = w.el("pPr");
                static const char *const kJc[] = {"", "left", "center", "right"};
                pPr->children << w.val("jc", QString::fromLatin1(kJc[align]));
                p->children << pPr;
            }
            // CellText turns lone CRs into LFs first, since run breaks lines only at LF and CR LF.
            // A row shorter than the header gives empty cells.
            p->children << w.run(mFaxDataSheet::CellText(sheet.rows[r].value(c)), r == 0 ? headFont : rowFont);
            tc->children << p;
            tr->children << tc;
        }
        tbl->children << tr;
    }
    return tbl;
}
} // namespace

QList<Bookmark> Bookmarks(int tab, const QString &toName, const QString &toTel, const QString &toFax)
{
    static const char16_t *const kSubjects[3] = {u"物件確認のお願い", u"物件のご案内", u"成約状況の報告"};
    const bool nobody = tab == 1; // the buyer-side sheet goes to whoever the user faxes it to
    return {{QStringLiteral("Address"),
             gCompanyAddress + QStringLiteral("\r\nTEL:") + gCompanyTel + QStringLiteral("\r\nFAX:") + gCompanyFax},
            {QStringLiteral("Company"), gCompanyName},
            {QStringLiteral("To"), (nobody ? QString() : toName) + QStringLiteral("　御中")},
            {QStringLiteral("Tel"), nobody ? QString() : toTel},
            {QStringLiteral("Fax"), nobody ? QString() : toFax},
            {QStringLiteral("From"), gCompanyName},
            {QStringLiteral("Subject"), QString::fromUtf16(kSubjects[tab >= 0 && tab <= 2 ? tab : 0])}};
}

void Make(const QString &templatePath, const QList<Bookmark> &bookmarks, const mFaxDataSheet::Sheet &sheet,
          const QString &path)
{
    cOoxmlPackage package;
    if (!package.Read(templatePath))
        Refuse(package.Refusal());
    // The main part is found through the package relationships, since its name is not fixed.
    // Comparing only the end of the type accepts different namespace prefixes before it.
    QString mainPart;
    if (auto rels = XmlTree::Parse(package.Part(QStringLiteral("_rels/.rels"))))
        for (const XmlNode *r : rels->Elements(QStringLiteral("Relationship")))
            if (r->Attr(QStringLiteral("Type")).endsWith(u"/officeDocument"))
                mainPart = cOoxmlPackage::Resolve(QString(), r->Attr(QStringLiteral("Target")));
    auto document = mainPart.isEmpty() ? nullptr : XmlTree::Parse(package.Part(mainPart));
    // An unreadable package, a missing main part and a document without a body all end in a
    // refusal, before anything is written.
    XmlNode *body = document ? document->Child(QStringLiteral("body")) : nullptr;
    if (!body)
        Refuse();
    // "w:body" gives the prefix "w:" and a plain "body" gives an empty one. Bookmarks are looked
    // up with this prefix too.
    const qsizetype colon = body->name.indexOf(u':');
    const Words w{colon < 0 ? QString() : body->name.left(colon + 1)};

    // The bookmarks come before the insertion point is worked out, because filling one can add a
    // paragraph to the body and move the section settings.
    for (const Bookmark &b : bookmarks)
        FillBookmark(*body, w, b);
    // The table follows the template's text in a paragraph of its own, before the section settings.
    qsizetype at = body->children.size();
    // Without a sectPr directly under the body, at stays at the end. Otherwise the new elements
    // push the sectPr back, as it has to remain the body's last child.
    for (qsizetype i = 0; i < body->children.size(); ++i)
        if (body->children[i]->kind == XmlNode::Element && body->children[i]->LocalName() == u"sectPr")
            at = i;
    body->children.insert(at, w.el("p"));
    // A sheet without rows adds only the blank paragraph, because a table needs at least one row.
    if (!sheet.rows.isEmpty()) {
        body->children.insert(at + 1, Table(w, sheet));
        // A table may not end the body: Word wants a paragraph after it.
        body->children.insert(at + 2, w.el("p"));
    }
    package.SetPart(mainPart, XmlTree::Write(*document));

    // A template's main part becomes a document's.
    if (auto types = XmlTree::Parse(package.Part(QStringLiteral("[Content_Types].xml")))) {
        // Part names carry a leading slash here, while mainPart has none. Changing the type makes
        // the content agree with a .docx name when the template was a .dotx.
        for (XmlNode *o : types->Elements(QStringLiteral("Override")))
            if (o->Attr(QStringLiteral("PartName")) == u'/' + mainPart &&
                o->Attr(QStringLiteral("ContentType")).contains(u"template.main+xml"))
                o->SetAttr(
                    QStringLiteral("ContentType"),
                    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));
        package.SetPart(QStringLiteral("[Content_Types].xml"), XmlTree::Write(*types));
    }
    if (!package.Write(path))
        Err::Raise(75, QStringLiteral("FAX用紙を保存できません。"), kSource);
}

QString DocumentFile()
{
    // The computer's name keeps PCs that share the folder from using one file, while repeated
    // calls on the same PC return the same path.
    return gAppPath + QStringLiteral("B_Temp/") + gComputerName + QStringLiteral("_FAX.docx");
}

} // namespace mFaxDocument
