#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

// An Office Open XML file (.xlsx, .docx) as its parts, read whole through libzip and written back the same way.
// Parts keep their order, so a copy lists them as the original did.
class cOoxmlPackage
{
public:
    // Limits of what Read inflates: a template beyond them is refused before it fills the memory.
    static constexpr qint64 kMaxEntryBytes = qint64(32) << 20;
    static constexpr qint64 kMaxTotalBytes = qint64(64) << 20;
    static constexpr int kMaxEntries = 2000;

    // False when the file is missing, no zip archive, or beyond the limits above; Refusal then says which limit.
    bool Read(const QString &path);
    // Why the last Read refused the file in Japanese, for the caller's message; empty when it was not too large.
    QString Refusal() const { return m_refusal; }
    // Writes the parts to path through a temporary file beside it, renamed in only when whole. False (and no file
    // left) when any step fails.
    bool Write(const QString &path) const;

    bool Has(const QString &name) const;
    QByteArray Part(const QString &name) const;
    // Replaces the part, or adds it at the end.
    void SetPart(const QString &name, const QByteArray &bytes);
    void Remove(const QString &name);
    QList<QString> Names() const;

    // The relationships part of a part: "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
    static QString RelsOf(const QString &part);
    // A relationship's target as a part name, from the folder of the part that holds it.
    static QString Resolve(const QString &fromPart, const QString &target);
    // The target that names part from the folder of fromPart.
    static QString Relative(const QString &fromPart, const QString &part);

private:
    static QString entryTooLarge(const QString &part);
    static QString totalTooLarge();
    QList<std::pair<QString, QByteArray>> m_parts;
    QString m_refusal;
};

// An XML part as a tree that writes back as it was read: names and attributes are kept exactly as written, prefixes
// included, so namespace declarations and mc:Ignorable lists stay valid.
struct XmlNode
{
    enum Kind { Element, Text, Other };
    Kind kind = Element;
    QString name;                             // qualified name as written
    QList<std::pair<QString, QString>> attrs; // in order
    QList<std::shared_ptr<XmlNode>> children; // elements and texts
    QString text;                             // Text: the characters; Other: the raw markup

    QString Attr(const QString &attrName) const;
    bool HasAttr(const QString &attrName) const;
    void SetAttr(const QString &attrName, const QString &value);
    void RemoveAttr(const QString &attrName);
    // The name without its prefix.
    QString LocalName() const;
    // The first child element with that local name; nullptr when none (Add: a new one appended).
    XmlNode *Child(const QString &localName) const;
    XmlNode *AddChild(const QString &qualifiedName);
    QList<XmlNode *> Elements(const QString &localName = {}) const;
    // The characters of every descendant text, in order.
    QString InnerText() const;
    std::shared_ptr<XmlNode> Clone() const;
};

namespace XmlTree {
// The document element; nullptr when the bytes are no well-formed XML.
std::shared_ptr<XmlNode> Parse(const QByteArray &bytes);
// UTF-8 with a standalone declaration, as Office writes its parts.
QByteArray Write(const XmlNode &root);
} // namespace XmlTree
