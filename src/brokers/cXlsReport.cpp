/*
 * Fills copies of the sheets of an Excel template and saves them as a new workbook. ReportStart
 * reads the package, parses its sheets and maps cell texts to positions. SheetStart clones one
 * template sheet and makes it current; the cell and row methods then work on that clone until
 * SheetEnd or the next SheetStart. Save leaves the loaded package as it is and builds the result
 * in a copy, where the output sheets replace the template's. Columns and rows count from 0 in the
 * methods and from 1 in the XML.
 */
#include "brokers/cXlsReport.h"

#include "core/AppContext.h"
#include "core/TvError.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>

namespace {
const QString kSource = QStringLiteral("cXlsReport");

// The text of a shared or inline string: its runs' texts, without the phonetic readings (rPh).
void CollectText(const XmlNode &n, QString &out)
{
    // Formatted text is split into runs, each with its own t, so the recursion goes down into a
    // run and joins the pieces in order. A marker split into two runs is thus still found as one
    // text.
    for (const auto &c : n.children) {
        if (c->kind != XmlNode::Element || c->LocalName() == u"rPh")
            continue;
        if (c->LocalName() == u"t")
            out += c->InnerText();
        else
            CollectText(*c, out);
    }
}

QString SharedText(const XmlNode &si)
{
    QString out;
    CollectText(si, out);
    return out;
}

// The attribute that holds a relationship id ("r:id" under whatever prefix the part chose).
QString RelIdAttrName(const XmlNode &n)
{
    // The colon matters: a sheet element also has a sheetId attribute, which must not be taken for
    // the relationship.
    for (const auto &a : n.attrs)
        if (a.first.endsWith(u":id"))
            return a.first;
    return {};
}

// Zero-based; -1 when the number is missing or unreadable. ReportStart numbers rows that have
// none, so the searches by row can rely on it.
int RowNumber(const XmlNode &row)
{
    return row.Attr(QStringLiteral("r")).toInt() - 1;
}

} // namespace

// A sheet as loaded. Nothing changes it after ReportStart, so one template sheet can serve several
// output sheets.
struct cXlsReport::TemplateSheet
{
    QString name;
    // The place in the workbook's sheet list, which localSheetId of a defined name refers to.
    int index = 0;
    QString part;
    std::shared_ptr<XmlNode> tree;
    std::shared_ptr<XmlNode> rels; // nullptr when the sheet has none
    // Whole cell text to its first place, with x as the column and y as the row.
    QHash<QString, QPoint> markers;
};

// One sheet of the result, with its own deep copy of the template's tree.
struct cXlsReport::OutputSheet
{
    QString name;
    // Owned by m_templates; ReportStart empties both lists together, so the pointer does not
    // outlive its sheet.
    const TemplateSheet *from = nullptr;
    std::shared_ptr<XmlNode> tree;
    // Points into tree and lives as long as that does.
    XmlNode *sheetData = nullptr;

    // Finds the row with zero-based number r. Rows stand in ascending order, so the scan stops at
    // the first higher number, and that is also where a new row belongs. With rows 1, 2 and 5 in
    // the XML and r = 3, it stops at row 5 and inserts row 4 before it.
    XmlNode *row(int r, bool create)
    {
        if (!sheetData)
            return nullptr;
        auto &rows = sheetData->children;
        qsizetype at = 0;
        for (; at < rows.size(); ++at) {
            if (rows[at]->kind != XmlNode::Element)
                continue;
            const int n = RowNumber(*rows[at]);
            if (n == r)
                return rows[at].get();
            if (n > r)
                break;
        }
        if (!create)
            return nullptr;
        auto n = std::make_shared<XmlNode>();
        n->name = prefixed(QStringLiteral("row"));
        n->SetAttr(QStringLiteral("r"), QString::number(r + 1));
        rows.insert(at, n);
        return n.get();
    }
    // Works like row, one level down: cells are ordered by column, and a new one goes before the
    // first cell further right. With create set, a missing row is made as well.
    XmlNode *cell(int column, int r, bool create)
    {
        XmlNode *rowNode = row(r, create);
        if (!rowNode)
            return nullptr;
        auto &cells = rowNode->children;
        qsizetype at = 0;
        for (; at < cells.size(); ++at) {
            if (cells[at]->kind != XmlNode::Element || cells[at]->LocalName() != u"c")
                continue;
            int c = 0, rr = 0;
            cXlsReport::ParseCellRef(cells[at]->Attr(QStringLiteral("r")), c, rr);
            if (c == column)
                return cells[at].get();
            if (c > column)
                break;
        }
        if (!create)
            return nullptr;
        auto n = std::make_shared<XmlNode>();
        n->name = prefixed(QStringLiteral("c"));
        n->SetAttr(QStringLiteral("r"), cXlsReport::CellRef(column, r));
        // A new cell takes its row's style, as the sheet shows the empty cell.
        if (rowNode->Attr(QStringLiteral("customFormat")) == u"1")
            n->SetAttr(QStringLiteral("s"), rowNode->Attr(QStringLiteral("s")));
        cells.insert(at, n);
        // spans tells readers which columns the row uses; the new cell may lie outside it, and the
        // attribute is optional.
        rowNode->RemoveAttr(QStringLiteral("spans"));
        return n.get();
    }
    // The sheet's own prefix for its elements (none in the usual default namespace).
    QString prefixed(const QString &local) const
    {
        // With "x:sheetData" the local name "row" becomes "x:row". A new element without the
        // prefix would fall outside the sheet's namespace. sheetData must not be null here.
        const qsizetype colon = sheetData->name.indexOf(u':');
        return colon < 0 ? local : sheetData->name.left(colon + 1) + local;
    }
    // Zero-based; a sheet without rows gives 0, the same as one that holds only its first row.
    int lastRow() const
    {
        int last = 0;
        if (sheetData)
            for (const XmlNode *r : sheetData->Elements(QStringLiteral("row")))
                last = std::max(last, RowNumber(*r));
        return last;
    }
    int lastColumn() const
    {
        int last = 0;
        if (sheetData)
            for (const XmlNode *r : sheetData->Elements(QStringLiteral("row")))
                for (const XmlNode *c : r->Elements(QStringLiteral("c"))) {
                    int col = 0, rr = 0;
                    if (cXlsReport::ParseCellRef(c->Attr(QStringLiteral("r")), col, rr))
                        last = std::max(last, col);
                }
        return last;
    }
};

cXlsReport::cXlsReport() = default;
cXlsReport::~cXlsReport() = default;

// Reads a reference such as "C12" into column 2 and row 11. On failure column and row keep what
// the caller put there, which ReportStart uses for its defaults. Lower case letters and "$" are
// not accepted.
bool cXlsReport::ParseCellRef(const QString &ref, int &column, int &row)
{
    int c = 0;
    qsizetype i = 0;
    // Three letters at most (XFD is the last column), so the number cannot overflow.
    while (i < ref.size() && i < 3 && ref[i] >= u'A' && ref[i] <= u'Z')
        c = c * 26 + (ref[i++].unicode() - u'A' + 1);
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1)
        return false;
    column = c - 1;
    row = r - 1;
    return true;
}

QString cXlsReport::CellRef(int column, int row)
{
    QString letters;
    // Letters count in base 26 without a zero, hence the c - 1 in each step. Column 27 starts with
    // c = 28: 27 % 26 = 1 gives B, then c = 27 / 26 = 1 gives A, so the result is "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

QString cXlsReport::ViewFile()
{
    // One file for each computer name, replaced by the next view from there. No separator is
    // added, so gAppPath has to end with one.
    return gAppPath + QStringLiteral("B_Temp/") + gComputerName + QStringLiteral("_FAX.xlsx");
}

void cXlsReport::ReportStart()
{
    // Output sheets point into the templates and m_wrapStyles holds indexes into the old style
    // table, so all of it goes before a new template is read.
    m_templates.clear();
    m_outputs.clear();
    m_current = nullptr;
    m_wrapStyles.clear();
    // Raise throws, so the code after a call to refuse can use the pointers just tested.
    auto refuse = [](const QString &why = {}) {
        Err::Raise(75,
                   QStringLiteral("FAX用紙を読み込めません。\r\n") +
                       (why.isEmpty() ? QStringLiteral("Excel ブック (*.xlsx) の用紙を指定してください。") : why),
                   kSource);
    };
    if (!m_package.Read(m_templatePath))
        refuse(m_package.Refusal());
    // The workbook part is the package's office document.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    // A package without readable root relationships keeps the usual name set above.
    if (auto rels = XmlTree::Parse(m_package.Part(QStringLiteral("_rels/.rels"))))
        for (const XmlNode *r : rels->Elements(QStringLiteral("Relationship")))
            if (r->Attr(QStringLiteral("Type")).endsWith(u"/officeDocument"))
                workbookPart = cOoxmlPackage::Resolve(QString(), r->Attr(QStringLiteral("Target")));
    m_workbook = XmlTree::Parse(m_package.Part(workbookPart));
    m_workbookRels = XmlTree::Parse(m_package.Part(cOoxmlPackage::RelsOf(workbookPart)));
    if (!m_workbook || !m_workbookRels || !m_workbook->Child(QStringLiteral("sheets")))
        refuse();
    m_workbookPart = workbookPart;
    // Relationship id to part name, to find the sheet parts further down.
    QHash<QString, QString> targets;
    QString sharedPart, stylesPart;
    for (const XmlNode *r : m_workbookRels->Elements(QStringLiteral("Relationship"))) {
        const QString part = cOoxmlPackage::Resolve(workbookPart, r->Attr(QStringLiteral("Target")));
        targets.insert(r->Attr(QStringLiteral("Id")), part);
        if (r->Attr(QStringLiteral("Type")).endsWith(u"/sharedStrings"))
            sharedPart = part;
        else if (r->Attr(QStringLiteral("Type")).endsWith(u"/styles"))
            stylesPart = part;
    }
    // May stay nullptr: a template without styles is accepted, and styleWithWrap then returns
    // styles unchanged.
    m_styles = stylesPart.isEmpty() ? nullptr : XmlTree::Parse(m_package.Part(stylesPart));
    m_stylesPart = stylesPart;
    QStringList shared;
    if (!sharedPart.isEmpty())
        if (auto sst = XmlTree::Parse(m_package.Part(sharedPart)))
            for (const XmlNode *si : sst->Elements(QStringLiteral("si")))
                shared << SharedText(*si);

    int index = 0;
    for (const XmlNode *s : m_workbook->Child(QStringLiteral("sheets"))->Elements(QStringLiteral("sheet"))) {
        auto t = std::make_shared<TemplateSheet>();
        t->name = s->Attr(QStringLiteral("name"));
        t->index = index++;
        // An id without a relationship gives an empty part name, whose empty bytes do not parse,
        // so the template is refused below.
        t->part = targets.value(s->Attr(RelIdAttrName(*s)));
        t->tree = XmlTree::Parse(m_package.Part(t->part));
        if (!t->tree)
            refuse();
        if (m_package.Has(cOoxmlPackage::RelsOf(t->part)))
            t->rels = XmlTree::Parse(m_package.Part(cOoxmlPackage::RelsOf(t->part)));
        // Cells without a reference follow the one before; give each its place so rows and cells can be found.
        if (XmlNode *data = t->tree->Child(QStringLiteral("sheetData"))) {
            // The number a row without one gets: after row 5 it becomes row 6.
            int nextRow = 0;
            for (XmlNode *row : data->Elements(QStringLiteral("row"))) {
                if (!row->HasAttr(QStringLiteral("r")))
                    row->SetAttr(QStringLiteral("r"), QString::number(nextRow + 1));
                const int r = RowNumber(*row);
                nextRow = r + 1;
                int nextColumn = 0;
                for (XmlNode *c : row->Elements(QStringLiteral("c"))) {
                    int col = nextColumn, rr = r;
                    // When the reference is missing, col still holds nextColumn, so a cell after
                    // C5 becomes D5.
                    if (!ParseCellRef(c->Attr(QStringLiteral("r")), col, rr))
                        c->SetAttr(QStringLiteral("r"), CellRef(col, r));
                    nextColumn = col + 1;
                    const QString type = c->Attr(QStringLiteral("t"));
                    QString text;
                    if (type == u"s") {
                        const XmlNode *v = c->Child(QStringLiteral("v"));
                        // An index beyond the table gives an empty text and therefore no marker.
                        text = v ? shared.value(v->InnerText().toInt()) : QString();
                    } else if (type == u"inlineStr") {
                        const XmlNode *is = c->Child(QStringLiteral("is"));
                        text = is ? SharedText(*is) : QString();
                    } else if (type == u"str") {
                        const XmlNode *v = c->Child(QStringLiteral("v"));
                        text = v ? v->InnerText() : QString();
                    } else {
                        // Numbers and other types without text cannot be markers.
                        continue;
                    }
                    // The first cell in reading order wins when a text occurs more than once.
                    if (!text.isEmpty() && !t->markers.contains(text))
                        t->markers.insert(text, QPoint(col, r));
                }
            }
        }
        m_templates << t;
    }
}

// Starts a new output sheet from the named template sheet and makes it the target of the cell and
// row methods. A sheet still open is ended first.
void cXlsReport::SheetStart(const QString &templateSheet, const QString &pages)
{
    Q_UNUSED(pages) // every page of the sheet is output
    if (m_current)
        SheetEnd();
    const TemplateSheet *from = nullptr;
    for (const auto &t : m_templates)
        if (t->name == templateSheet)
            from = t.get();
    if (!from)
        Err::Raise(9, QStringLiteral("FAX用紙にシート「%1」がありません。").arg(templateSheet), kSource);
    auto out = std::make_shared<OutputSheet>();
    out->from = from;
    // A deep copy, so the next sheet from the same template starts without the values written to
    // this one.
    out->tree = from->tree->Clone();
    out->sheetData = out->tree->Child(QStringLiteral("sheetData"));
    if (!out->sheetData)
        Err::Raise(5, QStringLiteral("FAX用紙のシート「%1」を読み込めません。").arg(templateSheet), kSource);
    // A repeated name gets " (2)", " (3)", ... as a copied sheet does.
    const QStringList used = OutputSheets();
    out->name = from->name;
    // Excel takes names that differ only in case as the same, so the comparison ignores case.
    for (int n = 2; used.contains(out->name, Qt::CaseInsensitive); ++n)
        out->name = from->name + QStringLiteral(" (%1)").arg(n);
    m_outputs << out;
    m_current = out.get();
}

// Only ends the editing; the sheet stays in m_outputs and is saved.
void cXlsReport::SheetEnd()
{
    m_current = nullptr;
}

// Gate for the methods that work on a sheet: calling one before SheetStart or after SheetEnd
// raises 91.
cXlsReport::OutputSheet &cXlsReport::current() const
{
    if (!m_current)
        Err::Raise(91, QStringLiteral("FAX用紙のシートが始まっていません。"), kSource);
    return *m_current;
}

QStringList cXlsReport::OutputSheets() const
{
    QStringList names;
    for (const auto &o : m_outputs)
        names << o->name;
    return names;
}

// Looks in the map of the template, not in the output sheet, so a marker is found at its original
// place even after its cell was overwritten or its row replaced. Both results are -1 when it is
// absent.
void cXlsReport::FindMarker(const QString &marker, int &column, int &row, int flags) const
{
    Q_UNUSED(flags)
    const QPoint p = current().from->markers.value(marker, QPoint(-1, -1));
    column = p.x();
    row = p.y();
}

// As FindMarker, for markers the template must have: a missing one is raised instead of reported.
void cXlsReport::CellOfMarker(const QString &marker, int &column, int &row) const
{
    FindMarker(marker, column, row, 0);
    if (column < 0 || row < 0)
        Err::Raise(9, QStringLiteral("FAX用紙に「%1」がありません。").arg(marker), kSource);
}

// Gives the index of a style equal to the given one but with line wrapping. A style is a position
// in cellXfs, so the copy goes to the end, where it shifts no index that cells already use. An
// empty style reads as 0, the default. Without a usable style table the input comes back
// unchanged.
QString cXlsReport::styleWithWrap(const QString &style)
{
    if (!m_styles)
        return style;
    // Each source style is extended once; later cells share the same copy.
    if (const auto it = m_wrapStyles.constFind(style); it != m_wrapStyles.cend())
        return *it;
    XmlNode *xfs = m_styles->Child(QStringLiteral("cellXfs"));
    if (!xfs)
        return style;
    const QList<XmlNode *> all = xfs->Elements(QStringLiteral("xf"));
    const int index = style.toInt();
    if (index < 0 || index >= all.size())
        return style;
    auto copy = all[index]->Clone();
    XmlNode *align = copy->Child(QStringLiteral("alignment"));
    if (!align) {
        auto a = std::make_shared<XmlNode>();
        const qsizetype colon = copy->name.indexOf(u':');
        a->name = (colon < 0 ? QString() : copy->name.left(colon + 1)) + QStringLiteral("alignment");
        // In front, because the schema wants alignment before the protection element.
        copy->children.prepend(a);
        align = a.get();
    }
    align->SetAttr(QStringLiteral("wrapText"), QStringLiteral("1"));
    copy->SetAttr(QStringLiteral("applyAlignment"), QStringLiteral("1"));
    // all was taken before this append, so its size is the index of the copy: with 12 styles the
    // copy has index 12 and count becomes 13.
    xfs->children.append(copy);
    xfs->SetAttr(QStringLiteral("count"), QString::number(all.size() + 1));
    const QString wrapped = QString::number(all.size());
    m_wrapStyles.insert(style, wrapped);
    return wrapped;
}

// Replaces the content of a cell with text and keeps its style. The cell and its row are created
// when missing.
void cXlsReport::SetCellValue(int column, int row, const QString &text)
{
    OutputSheet &s = current();
    if (column < 0 || row < 0)
        Err::Raise(1004, QStringLiteral("セルの位置が正しくありません。"), kSource);
    // A leading apostrophe is Excel's mark for text and no part of the value: "'0120" is stored as
    // "0120".
    QString value = text.startsWith(u'\'') ? text.mid(1) : text;
    // A line break inside a cell is a single line feed.
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    XmlNode *c = s.cell(column, row, true);
    // Takes out a formula as well as the old value; the type has to go too, since it described
    // that value.
    c->children.clear();
    c->RemoveAttr(QStringLiteral("t"));
    if (value.isEmpty())
        return;
    // The text is stored in the cell itself, so the shared string table needs no change.
    c->SetAttr(QStringLiteral("t"), QStringLiteral("inlineStr"));
    XmlNode *t = c->AddChild(s.prefixed(QStringLiteral("is")))->AddChild(s.prefixed(QStringLiteral("t")));
    // Without this, spaces at the start or end of the text may be lost on loading.
    t->SetAttr(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    auto chars = std::make_shared<XmlNode>();
    chars->kind = XmlNode::Text;
    chars->text = value;
    t->children << chars;
    // Excel shows a line feed as a break only in a cell with wrapping on.
    if (value.contains(u'\n'))
        c->SetAttr(QStringLiteral("s"), styleWithWrap(c->Attr(QStringLiteral("s"))));
}

// In points: the row's own height, else the sheet's default, else 15. The row is looked up without
// creating it, so asking leaves the sheet unchanged.
double cXlsReport::RowHeight(int row) const
{
    OutputSheet &s = current();
    if (const XmlNode *r = s.row(row, false); r && r->HasAttr(QStringLiteral("ht")))
        return r->Attr(QStringLiteral("ht")).toDouble();
    if (const XmlNode *f = s.tree->Child(QStringLiteral("sheetFormatPr")); f && f->HasAttr(u"defaultRowHeight"_qs))
        return f->Attr(QStringLiteral("defaultRowHeight")).toDouble();
    return 15.0;
}

void cXlsReport::SetRowHeight(int row, double points)
{
    OutputSheet &s = current();
    if (row < 0)
        Err::Raise(1004, QStringLiteral("セルの位置が正しくありません。"), kSource);
    XmlNode *r = s.row(row, true);
    r->SetAttr(QStringLiteral("ht"), QString::number(points, 'g', 10));
    // Marks the height as set by hand, so that Excel keeps it rather than fitting the row to its
    // content.
    r->SetAttr(QStringLiteral("customHeight"), QStringLiteral("1"));
}

// Overwrites the target row with a copy of the source row, with cells, styles, height and
// single-row merges. Nothing is shifted down: what the target held is gone.
void cXlsReport::RowCopy(int sourceRow, int targetRow)
{
    OutputSheet &s = current();
    if (sourceRow < 0 || targetRow < 0)
        Err::Raise(1004, QStringLiteral("セルの位置が正しくありません。"), kSource);
    if (sourceRow == targetRow)
        return;
    auto &rows = s.sheetData->children;
    // The old target goes first, even when the source row does not exist; the target is then left
    // empty, as the source is.
    rows.removeIf([&](const std::shared_ptr<XmlNode> &n) {
        return n->kind == XmlNode::Element && n->LocalName() == u"row" && RowNumber(*n) == targetRow;
    });
    if (const XmlNode *src = s.row(sourceRow, false)) {
        auto copy = src->Clone();
        copy->SetAttr(QStringLiteral("r"), QString::number(targetRow + 1));
        for (XmlNode *c : copy->Elements(QStringLiteral("c"))) {
            int col = 0, r = 0;
            ParseCellRef(c->Attr(QStringLiteral("r")), col, r);
            // References inside the copy still name the source row and must move: B3 copied to
            // targetRow 7 becomes B8.
            c->SetAttr(QStringLiteral("r"), CellRef(col, targetRow));
            // A formula shared from the source row would point back at it.
            if (XmlNode *f = c->Child(QStringLiteral("f")); f && f->HasAttr(QStringLiteral("t")))
                c->children.removeIf([](const std::shared_ptr<XmlNode> &n) { return n->LocalName() == u"f"; });
        }
        // The copy goes before the first row with a higher number, which keeps the ascending order
        // that the row search depends on.
        qsizetype at = 0;
        while (at < rows.size() && !(rows[at]->kind == XmlNode::Element && RowNumber(*rows[at]) > targetRow))
            ++at;
        rows.insert(at, copy);
    }
    // Merges: the target row loses its own and gets the source row's.
    if (XmlNode *merges = s.tree->Child(QStringLiteral("mergeCells"))) {
        // Collected apart, because the list cannot grow while removeIf walks it.
        QList<std::shared_ptr<XmlNode>> added;
        merges->children.removeIf([&](const std::shared_ptr<XmlNode> &m) {
            if (m->kind != XmlNode::Element)
                return false;
            const QStringList ends = m->Attr(QStringLiteral("ref")).split(u':');
            int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
            if (ends.size() != 2 || !ParseCellRef(ends[0], c1, r1) || !ParseCellRef(ends[1], c2, r2))
                return false;
            // Only merges within the source row are repeated: B3:D3 with targetRow 7 gives B8:D8.
            // One that spans several rows is not copied.
            if (r1 == sourceRow && r2 == sourceRow) {
                auto copy = m->Clone();
                copy->SetAttr(QStringLiteral("ref"), CellRef(c1, targetRow) + u':' + CellRef(c2, targetRow));
                added << copy;
            }
            // Drops each merge that touches the target row, including one that merely passes
            // through it, since the new merges could overlap it.
            return r1 <= targetRow && targetRow <= r2;
        });
        merges->children << added;
        merges->SetAttr(QStringLiteral("count"), QString::number(merges->Elements().size()));
    }
}

// Saves the output sheets to the view file and hands its path to the opener. Without an opener the
// file is only written.
void cXlsReport::ShowView(int left, int top, int width, int height)
{
    Q_UNUSED(left)
    Q_UNUSED(top)
    Q_UNUSED(width)
    Q_UNUSED(height) // the desktop places the program that shows the workbook
    const QString path = ViewFile();
    QDir().mkpath(gAppPath + QStringLiteral("B_Temp"));
    Save(path);
    if (m_opener)
        m_opener(path);
}

// Changes neither the loaded package nor the output sheets, so it can be called again after more
// edits.
void cXlsReport::Save(const QString &path) const
{
    if (m_outputs.isEmpty())
        Err::Raise(5, QStringLiteral("FAX用紙のシートがありません。"), kSource);
    cOoxmlPackage out = m_package;
    auto contentTypes = XmlTree::Parse(m_package.Part(QStringLiteral("[Content_Types].xml")));
    if (!contentTypes)
        Err::Raise(75, QStringLiteral("FAX用紙を読み込めません。"), kSource);
    // Holds only the parts listed by name; those typed by their extension are absent. PartName
    // starts with a slash, which part names here do not have.
    QHash<QString, QString> overrides; // part name -> content type
    for (const XmlNode *o : contentTypes->Elements(QStringLiteral("Override")))
        overrides.insert(o->Attr(QStringLiteral("PartName")).mid(1), o->Attr(QStringLiteral("ContentType")));
    // The order counts: dropping the template parts first frees their names for the new ones, and
    // the content types come last because they are matched against the parts then present.
    dropTemplateParts(out);
    const QList<std::pair<QString, QString>> newOverrides = writeWorkbook(out, overrides);
    if (m_styles)
        out.SetPart(m_stylesPart, XmlTree::Write(*m_styles));
    writeTitle(out);
    writeContentTypes(out, *contentTypes, newOverrides);
    if (!out.Write(path))
        Err::Raise(75, QStringLiteral("FAX用紙を保存できません。"), kSource);
}

void cXlsReport::dropTemplateParts(cOoxmlPackage &out) const
{
    // The template sheets drop out with the parts only they point at; their copies take new names.
    for (const auto &t : m_templates) {
        out.Remove(t->part);
        out.Remove(cOoxmlPackage::RelsOf(t->part));
        if (t->rels)
            for (const XmlNode *r : t->rels->Elements(QStringLiteral("Relationship")))
                if (r->Attr(QStringLiteral("TargetMode")) != u"External") {
                    // Goes one level deep: a drawing goes with its relationships, while an image
                    // that only the drawing names stays and is shared by the drawing's copies.
                    const QString part = cOoxmlPackage::Resolve(t->part, r->Attr(QStringLiteral("Target")));
                    out.Remove(part);
                    out.Remove(cOoxmlPackage::RelsOf(part));
                }
    }
}

// The workbook, its relations and a sheet part for each output sheet; gives the content types the new parts take.
QList<std::pair<QString, QString>> cXlsReport::writeWorkbook(cOoxmlPackage &out,
                                                             const QHash<QString, QString> &overrides) const
{
    const QString workbookPart = m_workbookPart;
    auto workbookRels = m_workbookRels->Clone();
    QString worksheetType;
    QString calcChain;
    workbookRels->children.removeIf([&](const std::shared_ptr<XmlNode> &r) {
        const QString type = r->Attr(QStringLiteral("Type"));
        if (type.endsWith(u"/worksheet")) {
            // Remembered so that the new sheets get the same relationship type as the template's.
            worksheetType = type;
            return true;
        }
        if (type.endsWith(u"/calcChain")) {
            // The calculation chain lists formula cells of the sheets that were dropped; Excel
            // builds a new one when it is missing.
            calcChain = cOoxmlPackage::Resolve(workbookPart, r->Attr(QStringLiteral("Target")));
            return true;
        }
        return false;
    });
    if (!calcChain.isEmpty())
        out.Remove(calcChain);
    const QString sheetType =
        QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
    const QString sheetDir = workbookPart.left(workbookPart.lastIndexOf(u'/') + 1) + QStringLiteral("worksheets/");
    // Finds an unused name like the given one by replacing the digits before the extension:
    // "xl/drawings/drawing3.xml" tries drawing1.xml, then drawing2.xml, and so on. A name counts
    // as taken only once its part is in out, so it must be set before the next request of the same
    // kind.
    auto freeName = [&](const QString &like) {
        static const QRegularExpression digits(QStringLiteral("\\d*(\\.[^./]*)$"));
        const QRegularExpressionMatch m = digits.match(like);
        const QString stem = like.left(m.capturedStart());
        for (int k = 1;; ++k) {
            const QString name = stem + QString::number(k) + m.captured(1);
            if (!out.Has(name))
                return name;
        }
    };

    auto workbook = m_workbook->Clone();
    XmlNode *sheets = workbook->Child(QStringLiteral("sheets"));
    const QList<XmlNode *> templateSheetNodes = sheets->Elements(QStringLiteral("sheet"));
    const QString idAttr =
        templateSheetNodes.isEmpty() ? QStringLiteral("r:id") : RelIdAttrName(*templateSheetNodes.first());
    const QString sheetNodeName = templateSheetNodes.isEmpty() ? QStringLiteral("sheet") : templateSheetNodes[0]->name;
    // Frees the nodes in templateSheetNodes, so the attribute and element names are copied out of
    // them before this.
    sheets->children.clear();
    QList<std::pair<QString, QString>> newOverrides;
    QList<std::shared_ptr<XmlNode>> names; // defined names for the output sheets
    XmlNode *definedNames = workbook->Child(QStringLiteral("definedNames"));
    QList<std::shared_ptr<XmlNode>> templateNames;
    if (definedNames) {
        // Names bound to a template sheet are taken out and made anew for each output sheet; names
        // for the whole workbook stay.
        definedNames->children.removeIf([&](const std::shared_ptr<XmlNode> &n) {
            if (n->kind == XmlNode::Element && n->HasAttr(QStringLiteral("localSheetId"))) {
                templateNames << n;
                return true;
            }
            return false;
        });
    }
    for (qsizetype i = 0; i < m_outputs.size(); ++i) {
        const OutputSheet &o = *m_outputs[i];
        const QString part = freeName(sheetDir + QStringLiteral("sheet1.xml"));
        // A clone again, so the changes needed only in the file do not reach the sheet being
        // edited.
        auto tree = o.tree->Clone();
        // Only the first sheet is selected, so the copies open ungrouped.
        if (XmlNode *views = tree->Child(QStringLiteral("sheetViews")))
            for (XmlNode *v : views->Elements(QStringLiteral("sheetView"))) {
                if (i == 0)
                    v->SetAttr(QStringLiteral("tabSelected"), QStringLiteral("1"));
                else
                    v->RemoveAttr(QStringLiteral("tabSelected"));
            }
        // The used range as the sheet now holds it.
        if (XmlNode *dim = tree->Child(QStringLiteral("dimension")))
            dim->SetAttr(QStringLiteral("ref"), QStringLiteral("A1:") + CellRef(o.lastColumn(), o.lastRow()));
        if (o.from->rels) {
            auto rels = o.from->rels->Clone();
            for (XmlNode *r : rels->Elements(QStringLiteral("Relationship"))) {
                if (r->Attr(QStringLiteral("TargetMode")) == u"External")
                    continue;
                const QString original = cOoxmlPackage::Resolve(o.from->part, r->Attr(QStringLiteral("Target")));
                // Each output sheet gets its own copy of a related part, since two sheets made
                // from one template must not share a drawing.
                const QString copy = freeName(original);
                // Taken from m_package, because out has lost the original by now.
                out.SetPart(copy, m_package.Part(original));
                // The copy lies in the folder of the original, so the relative targets inside
                // these relationships still hold without a change.
                if (m_package.Has(cOoxmlPackage::RelsOf(original)))
                    out.SetPart(cOoxmlPackage::RelsOf(copy), m_package.Part(cOoxmlPackage::RelsOf(original)));
                if (overrides.contains(original))
                    newOverrides.append({copy, overrides.value(original)});
                r->SetAttr(QStringLiteral("Target"), cOoxmlPackage::Relative(part, copy));
            }
            out.SetPart(cOoxmlPackage::RelsOf(part), XmlTree::Write(*rels));
        }
        out.SetPart(part, XmlTree::Write(*tree));
        newOverrides.append({part, sheetType});
        // The prefix keeps these ids apart from the usual "rId1" style of ids on the relationships
        // that remain.
        const QString relId = QStringLiteral("rIdTv%1").arg(i + 1);
        XmlNode *rel = workbookRels->AddChild(QStringLiteral("Relationship"));
        rel->SetAttr(QStringLiteral("Id"), relId);
        rel->SetAttr(
            QStringLiteral("Type"),
            worksheetType.isEmpty()
                ? QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet")
                : worksheetType);
        rel->SetAttr(QStringLiteral("Target"), cOoxmlPackage::Relative(workbookPart, part));
        XmlNode *sheet = sheets->AddChild(sheetNodeName);
        sheet->SetAttr(QStringLiteral("name"), o.name);
        sheet->SetAttr(QStringLiteral("sheetId"), QString::number(i + 1));
        sheet->SetAttr(idAttr, relId);
        // The template's print area and titles, on this sheet; the area reaches down to the last row written.
        for (const auto &n : templateNames) {
            if (n->Attr(QStringLiteral("localSheetId")).toInt() != o.from->index)
                continue;
            auto copy = n->Clone();
            copy->SetAttr(QStringLiteral("localSheetId"), QString::number(i));
            QString text = copy->InnerText();
            // Quotes are needed for a name such as "FAX (2)", and an apostrophe inside a name is
            // doubled.
            const QString quoted = u'\'' + QString(o.name).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'!");
            text.replace(u'\'' + QString(o.from->name).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'!"),
                         quoted);
            // The template may have the name without quotes. A name replaced above now ends in an
            // apostrophe before the "!", so it is not replaced twice.
            text.replace(o.from->name + u'!', quoted);
            if (copy->Attr(QStringLiteral("name")) == u"_xlnm.Print_Area") {
                static const QRegularExpression end(QStringLiteral("\\$(\\d+)$"));
                const QRegularExpressionMatch m = end.match(text);
                // Only ever extends the area: $A$1:$H$40 with row 45 as the last becomes
                // $A$1:$H$45, while a last row of 30 leaves it at 40.
                if (m.hasMatch() && m.captured(1).toInt() < o.lastRow() + 1)
                    text = text.left(m.capturedStart()) + u'$' + QString::number(o.lastRow() + 1);
            }
            auto chars = std::make_shared<XmlNode>();
            chars->kind = XmlNode::Text;
            chars->text = text;
            copy->children = {chars};
            names << copy;
        }
    }
    if (definedNames) {
        definedNames->children << names;
        // An empty definedNames element is not valid in a workbook, so it is left out.
        if (definedNames->Elements().isEmpty())
            workbook->children.removeIf(
                [](const std::shared_ptr<XmlNode> &n) { return n->LocalName() == u"definedNames"; });
    }
    if (XmlNode *views = workbook->Child(QStringLiteral("bookViews")))
        for (XmlNode *v : views->Elements(QStringLiteral("workbookView"))) {
            // Both are positions in the template's list of sheets and could point past the new
            // one; without them the first sheet is shown.
            v->RemoveAttr(QStringLiteral("activeTab"));
            v->RemoveAttr(QStringLiteral("firstSheet"));
        }
    out.SetPart(workbookPart, XmlTree::Write(*workbook));
    out.SetPart(cOoxmlPackage::RelsOf(workbookPart), XmlTree::Write(*workbookRels));
    return newOverrides;
}

void cXlsReport::writeTitle(cOoxmlPackage &out) const
{
    // The caption as the workbook's title.
    QString corePart;
    // A package without a readable core properties part is saved without a title.
    if (auto rels = XmlTree::Parse(m_package.Part(QStringLiteral("_rels/.rels"))))
        for (const XmlNode *r : rels->Elements(QStringLiteral("Relationship")))
            if (r->Attr(QStringLiteral("Type")).endsWith(u"/core-properties"))
                corePart = cOoxmlPackage::Resolve(QString(), r->Attr(QStringLiteral("Target")));
    if (auto core = corePart.isEmpty() ? nullptr : XmlTree::Parse(m_package.Part(corePart))) {
        XmlNode *title = core->Child(QStringLiteral("title"));
        if (!title) {
            QString prefix;
            for (const auto &a : core->attrs)
                if (a.second == u"http://purl.org/dc/elements/1.1/")
                    prefix = a.first.mid(6);
            if (prefix.isEmpty()) {
                prefix = QStringLiteral("dc");
                core->SetAttr(QStringLiteral("xmlns:dc"), QStringLiteral("http://purl.org/dc/elements/1.1/"));
            }
            title = core->AddChild(prefix + QStringLiteral(":title"));
        }
        auto chars = std::make_shared<XmlNode>();
        chars->kind = XmlNode::Text;
        chars->text = m_caption;
        title->children = {chars};
        out.SetPart(corePart, XmlTree::Write(*core));
    }
}

void cXlsReport::writeContentTypes(cOoxmlPackage &out, XmlNode &contentTypes,
                                   const QList<std::pair<QString, QString>> &newOverrides)
{
    // Content types for the parts the workbook now holds.
    QSet<QString> newParts;
    for (const auto &p : newOverrides)
        newParts.insert(p.first);
    // Drops the entries of parts that are gone and of names used again, such as sheet1.xml;
    // without the second test that part would be listed twice.
    contentTypes.children.removeIf([&](const std::shared_ptr<XmlNode> &n) {
        if (n->kind != XmlNode::Element || n->LocalName() != u"Override")
            return false;
        const QString part = n->Attr(QStringLiteral("PartName")).mid(1);
        return !out.Has(part) || newParts.contains(part);
    });
    const QString overrideName = contentTypes.Elements(QStringLiteral("Override")).isEmpty()
                                     ? QStringLiteral("Override")
                                     : contentTypes.Elements(QStringLiteral("Override")).first()->name;
    for (const auto &[part, type] : newOverrides) {
        XmlNode *o = contentTypes.AddChild(overrideName);
        o->SetAttr(QStringLiteral("PartName"), u'/' + part);
        o->SetAttr(QStringLiteral("ContentType"), type);
    }
    out.SetPart(QStringLiteral("[Content_Types].xml"), XmlTree::Write(contentTypes));
}
