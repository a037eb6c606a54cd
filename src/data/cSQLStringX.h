#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

// The named base SELECTs over B_物件 that the list windows start from, narrowed to one property kind and class,
// with the ORDER BY clause appended. Each window keeps its own instance.
class cSQLStringX
{
public:
    // Holds the 16 base statements (lgt0/1, lst0/1, std0/1, tbl0/1, egg0/1, mod0/1, mch0/1, mnt, tms).
    cSQLStringX();

    // Adds a base statement under a key (keys compare regardless of case); a key already held raises 457.
    void AddSourceQuery(const QString &key, const QString &statement);
    // The base statement of a key; a key never added raises 5.
    QString SourceQuery(const QString &key) const;
    // The base statement of a key narrowed to the property whose 物件番号 is bound to its one ?.
    QString OneProperty(const QString &key) const { return SourceQuery(key) + QStringLiteral(" WHERE 物件番号=?"); }
    // The base statement of a key with no row: its columns alone, for laying a list out.
    QString NoRows(const QString &key) const { return SourceQuery(key) + QStringLiteral(" WHERE 物件番号=0"); }

    // Class filter: 0-3 物件分類 equal to it, 4 物件分類<>0, 5 (and above) none.
    qint32 SourceIndex() const { return m_sourceIndex; }
    void SetSourceIndex(qint32 value) { m_sourceIndex = value; }
    // 0 for SourceIndex 0, 2 for 5, 1 otherwise.
    qint32 SourceClass() const;
    QString Tag() const { return m_tag; }
    void SetTag(const QString &value) { m_tag = value; }
    QString Query() const { return m_query; }
    void SetQuery(const QString &value) { m_query = value; }
    // Query = the statement without its former kind and class conditions, with those of Syubetu and SourceIndex.
    void QueryClassOn(const QString &statement);
    // The user's comma-separated sort columns.
    QString Items() const { return m_items; }
    void SetItems(const QString &value) { m_items = value; }
    // "ASC" or "DESC", applied to every sort column.
    QString Order() const { return m_order; }
    void SetOrder(const QString &value) { m_order = value; }
    // Kind filter 0-4, or -1 for all kinds.
    qint32 Syubetu() const { return m_syubetu; }
    void SetSyubetu(qint32 value) { m_syubetu = value; }
    // Columns always sorted on after the user's.
    QString DefaultItem() const { return m_defaultItem; }
    void SetDefaultItem(const QString &value) { m_defaultItem = value; }

    // Query + " ORDER BY " + each sort column with Order. Items and Order come from settings files, so a column
    // that is not a result column of Query, or a direction other than ASC/DESC, is left out with a WARN line in
    // the text log (without any column left, Query alone). Both Items and DefaultItem empty raises 5. Query itself
    // is not changed.
    QString MakeQuery() const;
    // The items followed by each default item they do not already contain, split at commas; the default items
    // alone when items is empty.
    QStringList ArrayItem(const QString &items, const QString &defaultItems) const;

private:
    QHash<QString, QString> m_sources;
    QString m_query;
    QString m_items;
    QString m_order = QStringLiteral("ASC");
    QString m_defaultItem;
    qint32 m_syubetu = -1;
    qint32 m_sourceIndex = 0;
    QString m_tag;
};
