/*
 * Writes small .xlsx templates with libxlsxwriter and reads workbooks back for the tests to
 * compare. A Book parses the package once in its constructor and keeps sheet names, part paths and
 * sheet trees in lists that share one index, beside the shared strings and styles that cell
 * lookups need. Sheets count from 0 in workbook order, while cells and rows are addressed as the
 * file writes them, such as A1 and row 1.
 */
#include "XlsxSupport.h"

#include <QBuffer>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace XlsxSupport {

// ASSERT_NE and ASSERT_EQ return from the function they stand in, so this one must be void; the
// calling test goes on after such a failure.
void MakeTemplate(const QString &path, const QList<TemplateSheet> &sheets)
{
    lxw_workbook *wb = workbook_new(path.toLocal8Bit().constData());
    ASSERT_NE(wb, nullptr);
    // The picture is encoded once in memory and used for each sheet that asks for an image.
    QByteArray png;
    {
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        image.save(&buf, "PNG");
    }
    for (const TemplateSheet &s : sheets) {
        lxw_worksheet *ws = workbook_add_worksheet(wb, s.name.toUtf8().constData());
        // The keys of heights count rows from 0: key 4 sets row 5.
        for (auto it = s.heights.cbegin(); it != s.heights.cend(); ++it)
            worksheet_set_row(ws, lxw_row_t(it.key()), it.value(), nullptr);
        // Merging writes the text of the first cell itself, so that text is looked up in the cell
        // list beforehand: for B5:C5 it is the one listed for B5.
        for (const QString &m : s.merges) {
            const QStringList ends = m.split(u':');
            const QByteArray first = ends[0].toLatin1(), last = ends[1].toLatin1();
            QString text;
            for (const auto &[ref, t] : s.cells)
                if (ref == ends[0])
                    text = t;
            worksheet_merge_range(ws, lxw_name_to_row(first.constData()), lxw_name_to_col(first.constData()),
                                  lxw_name_to_row(last.constData()), lxw_name_to_col(last.constData()),
                                  text.toUtf8().constData(), nullptr);
        }
        for (const auto &[ref, text] : s.cells) {
            bool merged = false;
            // These cells got their text with the merge. The colon belongs to the comparison:
            // without it A1 would also match a range such as A10:C10.
            for (const QString &m : s.merges)
                merged = merged || m.startsWith(ref + u':');
            if (merged)
                continue;
            const QByteArray r = ref.toLatin1();
            worksheet_write_string(ws, lxw_name_to_row(r.constData()), lxw_name_to_col(r.constData()),
                                   text.toUtf8().constData(), nullptr);
        }
        if (s.image)
            worksheet_insert_image_buffer(ws, 0, 3, reinterpret_cast<const unsigned char *>(png.constData()),
                                          size_t(png.size()));
        // A negative last row means no print area. Otherwise it spans columns A to D from row 1,
        // so 4 gives A1:D5.
        if (s.printLastRow >= 0)
            worksheet_print_area(ws, 0, 0, lxw_row_t(s.printLastRow), 3);
    }
    // The workbook is written to disk only on closing, so this result tells whether the template
    // exists.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

namespace {
// Joins the plain text and the text of formatted runs in their order. Other children are passed
// over, so phonetic readings, which have t elements of their own, do not get into the result.
QString Texts(const XmlNode &n)
{
    QString out;
    for (const auto &c : n.children)
        if (c->kind == XmlNode::Element && c->LocalName() == u"t")
            out += c->InnerText();
        else if (c->kind == XmlNode::Element && c->LocalName() == u"r")
            out += Texts(*c);
    return out;
}
} // namespace

// A package that cannot be read, or one without a readable workbook part or its relationships,
// leaves the lists empty.
Book::Book(const QString &path)
{
    if (!m_package.Read(path))
        return;
    auto workbook = XmlTree::Parse(m_package.Part(u"xl/workbook.xml"_qs));
    auto rels = XmlTree::Parse(m_package.Part(u"xl/_rels/workbook.xml.rels"_qs));
    if (!workbook || !rels)
        return;
    QHash<QString, QString> targets;
    // Sheets name their part only by relationship id, so the ids are mapped to full part paths
    // first; worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml.
    for (const XmlNode *r : rels->Elements(u"Relationship"_qs))
        targets.insert(r->Attr(u"Id"_qs), cOoxmlPackage::Resolve(u"xl/workbook.xml"_qs, r->Attr(u"Target"_qs)));
    for (const XmlNode *s : workbook->Child(u"sheets"_qs)->Elements(u"sheet"_qs)) {
        m_names << s->Attr(u"name"_qs);
        m_parts << targets.value(s->Attr(u"r:id"_qs));
        m_trees << XmlTree::Parse(m_package.Part(m_parts.last()));
    }
    // Cells refer to shared strings by position, so each si adds exactly one entry, even an empty
    // one.
    if (auto sst = XmlTree::Parse(m_package.Part(u"xl/sharedStrings.xml"_qs)))
        for (const XmlNode *si : sst->Elements(u"si"_qs))
            m_shared << Texts(*si);
    m_styles = XmlTree::Parse(m_package.Part(u"xl/styles.xml"_qs));
}

// Gives null for a sheet index out of range, a sheet that did not parse or a cell that is not
// stored. The node belongs to the Book's tree and must not outlive it.
const XmlNode *Book::cell(int sheet, const QString &ref) const
{
    if (sheet < 0 || sheet >= m_trees.size() || !m_trees[sheet])
        return nullptr;
    for (const XmlNode *row : m_trees[sheet]->Child(u"sheetData"_qs)->Elements(u"row"_qs))
        for (const XmlNode *c : row->Elements(u"c"_qs))
            if (c->Attr(u"r"_qs) == ref)
                return c;
    return nullptr;
}

bool Book::Has(int sheet, const QString &ref) const
{
    const XmlNode *c = cell(sheet, ref);
    // A cell that is stored only for its format has neither element and counts as empty.
    return c && (c->Child(u"v"_qs) || c->Child(u"is"_qs));
}

QString Book::Text(int sheet, const QString &ref) const
{
    const XmlNode *c = cell(sheet, ref);
    if (!c)
        return {};
    // With type s the v element holds an index into the shared strings, not the text. Inline
    // strings keep their text in the cell, and other cells return v as stored.
    if (c->Attr(u"t"_qs) == u"s")
        return m_shared.value(c->Child(u"v"_qs)->InnerText().toInt());
    if (const XmlNode *is = c->Child(u"is"_qs))
        return Texts(*is);
    const XmlNode *v = c->Child(u"v"_qs);
    return v ? v->InnerText() : QString();
}

bool Book::Wraps(int sheet, const QString &ref) const
{
    const XmlNode *c = cell(sheet, ref);
    if (!c || !m_styles)
        return false;
    const QList<XmlNode *> xfs = m_styles->Child(u"cellXfs"_qs)->Elements(u"xf"_qs);
    // The cell's s attribute is an index into cellXfs; one past the end counts as not wrapping.
    const int s = c->Attr(u"s"_qs).toInt();
    const XmlNode *align = s < xfs.size() ? xfs[s]->Child(u"alignment"_qs) : nullptr;
    return align && align->Attr(u"wrapText"_qs) == u"1";
}

// Here row counts from 1 as in the file, unlike RowHeight of the report: its row 6 is 7 here. A
// row that is not stored gives 0.
double Book::Height(int sheet, int row) const
{
    for (const XmlNode *r : m_trees.value(sheet)->Child(u"sheetData"_qs)->Elements(u"row"_qs))
        if (r->Attr(u"r"_qs).toInt() == row)
            return r->Attr(u"ht"_qs).toDouble();
    return 0;
}

QStringList Book::Merges(int sheet) const
{
    QStringList out;
    if (const XmlNode *m = m_trees.value(sheet)->Child(u"mergeCells"_qs))
        for (const XmlNode *c : m->Elements(u"mergeCell"_qs))
            out << c->Attr(u"ref"_qs);
    return out;
}

QStringList Book::DefinedNames() const
{
    QStringList out;
    auto workbook = XmlTree::Parse(m_package.Part(u"xl/workbook.xml"_qs));
    if (const XmlNode *names = workbook ? workbook->Child(u"definedNames"_qs) : nullptr)
        for (const XmlNode *n : names->Elements(u"definedName"_qs))
            out << n->Attr(u"name"_qs) + u'|' + n->Attr(u"localSheetId"_qs) + u'|' + n->InnerText();
    // One line per name with its sheet index, for example _xlnm.Print_Area|0|'T'!$A$1:$D$7.
    return out;
}

QString Book::Title() const
{
    auto core = XmlTree::Parse(m_package.Part(u"docProps/core.xml"_qs));
    const XmlNode *t = core ? core->Child(u"title"_qs) : nullptr;
    return t ? t->InnerText() : QString();
}

// Targets are resolved against the sheet's own part, so the results can be looked up in the
// package directly.
QStringList Book::Related(int sheet) const
{
    QStringList out;
    const QString part = m_parts.value(sheet);
    if (auto rels = XmlTree::Parse(m_package.Part(cOoxmlPackage::RelsOf(part))))
        for (const XmlNode *r : rels->Elements(u"Relationship"_qs))
            out << cOoxmlPackage::Resolve(part, r->Attr(u"Target"_qs));
    return out;
}

// Lists overrides that name an absent part or repeat one, and sheets that have no override. Parts
// typed only by their file extension are not checked.
QStringList Book::ContentTypeFaults() const
{
    QStringList faults;
    auto types = XmlTree::Parse(m_package.Part(u"[Content_Types].xml"_qs));
    QSet<QString> seen;
    for (const XmlNode *o : types->Elements(u"Override"_qs)) {
        // Part names start with a slash here but not in the package, so it is cut off before
        // comparing.
        const QString part = o->Attr(u"PartName"_qs).mid(1);
        if (!m_package.Has(part) || seen.contains(part))
            faults << part;
        seen.insert(part);
    }
    for (const QString &p : m_parts)
        if (!seen.contains(p))
            faults << u"no type: "_qs + p;
    return faults;
}

} // namespace XlsxSupport
