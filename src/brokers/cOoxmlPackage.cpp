/*
 * Loads a zip package into an ordered list of named parts, lets callers look up, replace and
 * remove them in memory, and writes the list out as a new archive. Static helpers translate
 * between part names and the relative targets that relationships use. The second half turns the
 * bytes of an XML part into a tree of nodes and back: a caller takes a part, parses it, edits the
 * nodes, writes the tree and sets the part again.
 */
#include "brokers/cOoxmlPackage.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>
#include <zip.h>

bool cOoxmlPackage::Read(const QString &path)
{
    // Cleared first, so a failed Read does not leave the parts or the refusal of an earlier file
    // behind.
    m_parts.clear();
    m_refusal.clear();
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z)
        return false;
    // Templates come from outside: a small file may inflate to gigabytes or hold a flood of parts, so the sizes
    // the archive declares are checked before anything is inflated, and the bytes read are counted as well.
    const auto refuse = [&](const QString &why) {
        m_refusal = why;
        return false;
    };
    bool ok = true;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    if (n > kMaxEntries)
        ok = refuse(QStringLiteral("部品の数が %1 を超えています。").arg(kMaxEntries));
    qint64 total = 0;
    for (zip_int64_t i = 0; i < n && ok; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0) {
            ok = false;
            break;
        }
        const QString partName = QString::fromUtf8(st.name ? st.name : "");
        // An entry may come without a declared size; it counts as 0 here, and the count in the
        // read loop alone holds it to the limits.
        const qint64 declared = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        if (declared > kMaxEntryBytes || total + declared > kMaxTotalBytes) {
            ok = refuse(declared > kMaxEntryBytes ? entryTooLarge(partName) : totalTooLarge());
            break;
        }
        zip_file_t *f = st.name ? zip_fopen_index(z, zip_uint64_t(i), 0) : nullptr;
        if (!f) {
            ok = false;
            break;
        }
        QByteArray bytes;
        bytes.reserve(qsizetype(declared));
        char buf[16384];
        zip_int64_t got;
        // zip_fread gives 0 at the end of the entry and -1 on an error, so got is 0 after the loop
        // only when the entry was read whole.
        while ((got = zip_fread(f, buf, sizeof buf)) > 0) {
            if (bytes.size() + got > kMaxEntryBytes || total + bytes.size() + got > kMaxTotalBytes) {
                ok = refuse(bytes.size() + got > kMaxEntryBytes ? entryTooLarge(partName) : totalTooLarge());
                break;
            }
            bytes.append(buf, qsizetype(got));
        }
        ok = ok && got == 0;
        zip_fclose(f);
        total += bytes.size();
        // A name ending in a slash is a folder entry, which is not kept as a part.
        if (!partName.endsWith(u'/'))
            m_parts.append({partName, bytes});
    }
    // Closes the archive without writing anything back to the file.
    zip_discard(z);
    if (!ok)
        m_parts.clear();
    return ok;
}

QString cOoxmlPackage::entryTooLarge(const QString &part)
{
    return QStringLiteral("展開すると %1 MB を超える部品があります。(%2)").arg(kMaxEntryBytes >> 20).arg(part);
}

QString cOoxmlPackage::totalTooLarge()
{
    return QStringLiteral("展開すると合わせて %1 MB を超えます。").arg(kMaxTotalBytes >> 20);
}

bool cOoxmlPackage::Write(const QString &path) const
{
    const QFileInfo info(path);
    // "dir/a.xlsx" is first written as "dir/~a.xlsx.tmp"; staying in the same folder keeps the
    // rename on one file system.
    const QString temp = info.absolutePath() + QStringLiteral("/~") + info.fileName() + QStringLiteral(".tmp");
    QFile::remove(temp);
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    bool ok = true;
    for (const auto &[name, bytes] : m_parts) {
        // The buffers live in m_parts until zip_close has written them.
        zip_source_t *src = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // zip_file_add takes over the source only when it succeeds; after a failure it is still
        // ours to free.
        if (!src || zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src)
                zip_source_free(src);
            ok = false;
            break;
        }
    }
    if (!ok) {
        zip_discard(z);
        QFile::remove(temp);
        return false;
    }
    // The archive is actually written here, so errors such as a full disk show up now. A failed
    // zip_close leaves the handle open, hence the discard.
    if (zip_close(z) != 0) {
        zip_discard(z);
        QFile::remove(temp);
        return false;
    }
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

bool cOoxmlPackage::Has(const QString &name) const
{
    for (const auto &p : m_parts)
        if (p.first == name)
            return true;
    return false;
}

QByteArray cOoxmlPackage::Part(const QString &name) const
{
    for (const auto &p : m_parts)
        if (p.first == name)
            return p.second;
    return {};
}

void cOoxmlPackage::SetPart(const QString &name, const QByteArray &bytes)
{
    for (auto &p : m_parts)
        if (p.first == name) {
            p.second = bytes;
            return;
        }
    m_parts.append({name, bytes});
}

void cOoxmlPackage::Remove(const QString &name)
{
    m_parts.removeIf([&](const auto &p) { return p.first == name; });
}

QList<QString> cOoxmlPackage::Names() const
{
    QList<QString> names;
    for (const auto &p : m_parts)
        names << p.first;
    return names;
}

QString cOoxmlPackage::RelsOf(const QString &part)
{
    // Without a slash the index is -1, so the folder is empty: "workbook.xml" gives
    // "_rels/workbook.xml.rels".
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

QString cOoxmlPackage::Resolve(const QString &fromPart, const QString &target)
{
    QStringList parts;
    // A target with a leading slash starts at the package root; otherwise the folders of fromPart
    // are the start, one for each slash in its name. From "xl/worksheets/sheet1.xml" the target
    // "../drawings/drawing1.xml" starts at xl, worksheets, loses worksheets and ends as
    // "xl/drawings/drawing1.xml".
    if (!target.startsWith(u'/'))
        parts = fromPart.split(u'/').mid(0, fromPart.count(u'/'));
    for (const QString &s : target.split(u'/', Qt::SkipEmptyParts)) {
        if (s == u"..") {
            // A step above the root is ignored.
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (s != u".") {
            parts << s;
        }
    }
    return parts.join(u'/');
}

QString cOoxmlPackage::Relative(const QString &fromPart, const QString &part)
{
    const QStringList from = fromPart.split(u'/').mid(0, fromPart.count(u'/'));
    const QStringList to = part.split(u'/');
    qsizetype common = 0;
    // The last element of to is the file name, which must not count as a shared folder. From
    // "xl/worksheets/sheet1.xml" to "xl/drawings/drawing2.xml" only xl is common, which gives one
    // ".." and then "drawings/drawing2.xml".
    while (common < from.size() && common < to.size() - 1 && from[common] == to[common])
        ++common;
    QStringList out;
    for (qsizetype i = common; i < from.size(); ++i)
        out << QStringLiteral("..");
    out << to.mid(common);
    return out.join(u'/');
}

// ---------------------------------------------------------------------------------------------------------------

QString XmlNode::Attr(const QString &attrName) const
{
    for (const auto &a : attrs)
        if (a.first == attrName)
            return a.second;
    return {};
}

// Tells an attribute with an empty value from a missing one; Attr returns an empty string for
// both.
bool XmlNode::HasAttr(const QString &attrName) const
{
    for (const auto &a : attrs)
        if (a.first == attrName)
            return true;
    return false;
}

void XmlNode::SetAttr(const QString &attrName, const QString &value)
{
    for (auto &a : attrs)
        if (a.first == attrName) {
            a.second = value;
            return;
        }
    attrs.append({attrName, value});
}

void XmlNode::RemoveAttr(const QString &attrName)
{
    attrs.removeIf([&](const auto &a) { return a.first == attrName; });
}

QString XmlNode::LocalName() const
{
    // Without a colon indexOf gives -1, so mid(0) returns the whole name.
    return name.mid(name.indexOf(u':') + 1);
}

XmlNode *XmlNode::Child(const QString &localName) const
{
    for (const auto &c : children)
        if (c->kind == Element && c->LocalName() == localName)
            return c.get();
    return nullptr;
}

// The children list owns the new node; the pointer stays good while the node is in the list, even
// as siblings are added.
XmlNode *XmlNode::AddChild(const QString &qualifiedName)
{
    auto n = std::make_shared<XmlNode>();
    n->name = qualifiedName;
    children.append(n);
    return n.get();
}

// Direct children only, all elements when localName is empty. The list is a snapshot of unowned
// pointers, which dangle once their nodes are removed from the tree.
QList<XmlNode *> XmlNode::Elements(const QString &localName) const
{
    QList<XmlNode *> out;
    for (const auto &c : children)
        if (c->kind == Element && (localName.isEmpty() || c->LocalName() == localName))
            out << c.get();
    return out;
}

QString XmlNode::InnerText() const
{
    if (kind == Text)
        return text;
    QString out;
    for (const auto &c : children)
        if (c->kind != Other)
            out += c->InnerText();
    return out;
}

std::shared_ptr<XmlNode> XmlNode::Clone() const
{
    auto n = std::make_shared<XmlNode>(*this);
    // The copy constructor copies only the pointers to the children; without this step an edit in
    // the clone would change the source tree too.
    for (auto &c : n->children)
        c = c->Clone();
    return n;
}

namespace XmlTree {

std::shared_ptr<XmlNode> Parse(const QByteArray &bytes)
{
    QXmlStreamReader r(bytes);
    // Names stay as written: the declarations are kept as the attributes they are in the text.
    r.setNamespaceProcessing(false);
    std::shared_ptr<XmlNode> root;
    // The elements not yet closed, outermost first; the last one is the parent of whatever is read
    // next. Plain pointers are enough because root owns the tree.
    QList<XmlNode *> open;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto n = std::make_shared<XmlNode>();
            n->name = r.qualifiedName().toString();
            for (const QXmlStreamAttribute &a : r.attributes())
                n->attrs.append({a.qualifiedName().toString(), a.value().toString()});
            for (const QXmlStreamNamespaceDeclaration &d : r.namespaceDeclarations())
                n->attrs.append({d.prefix().isEmpty() ? QStringLiteral("xmlns") : u"xmlns:"_qs + d.prefix().toString(),
                                 d.namespaceUri().toString()});
            XmlNode *raw = n.get();
            if (open.isEmpty()) {
                if (root)
                    return nullptr;
                root = n;
            } else {
                open.last()->children.append(n);
            }
            open.append(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.isEmpty())
                open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            // Outside the document element there is no node to hold text, so it is dropped.
            if (!open.isEmpty()) {
                auto t = std::make_shared<XmlNode>();
                t->kind = XmlNode::Text;
                t->text = r.text().toString();
                open.last()->children.append(t);
            }
            break;
        case QXmlStreamReader::Comment:
            if (!open.isEmpty()) {
                auto c = std::make_shared<XmlNode>();
                c->kind = XmlNode::Other;
                c->text = r.text().toString();
                open.last()->children.append(c);
            }
            break;
        // Processing instructions and a DTD get no node and are missing when the tree is written.
        default:
            break;
        }
    }
    // The tree may be half built at an error. Empty input is an error as well, so the empty bytes
    // Part gives for an absent part end as nullptr.
    if (r.hasError())
        return nullptr;
    return root;
}

namespace {
void WriteNode(QXmlStreamWriter &w, const XmlNode &n)
{
    if (n.kind == XmlNode::Text) {
        w.writeCharacters(n.text);
        return;
    }
    if (n.kind == XmlNode::Other) {
        w.writeComment(n.text);
        return;
    }
    // An empty element must not be followed by writeEndElement, so a node without children returns
    // before it.
    if (n.children.isEmpty())
        w.writeEmptyElement(n.name);
    else
        w.writeStartElement(n.name);
    // The writer accepts attributes only directly after the start of an element, before any
    // content.
    for (const auto &[name, value] : n.attrs)
        w.writeAttribute(name, value);
    if (n.children.isEmpty())
        return;
    for (const auto &c : n.children)
        WriteNode(w, *c);
    w.writeEndElement();
}
} // namespace

QByteArray Write(const XmlNode &root)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    WriteNode(w, root);
    w.writeEndDocument();
    return out;
}

} // namespace XmlTree
