#pragma once
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// Reads the rows of a damaged SQLite file straight from its pages, for the rows SQLite itself no longer reaches
// (a file cut short, an interior page overwritten). Nothing in the file is trusted: every offset, length and page
// number is checked before use, and a page that fails a check is passed over with its rows.
class cDbPageReader
{
public:
    // One stored value: SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT (UTF-8), SQLITE_BLOB or SQLITE_NULL.
    struct Value
    {
        int type = 5; // SQLITE_NULL
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes;
    };
    struct Row
    {
        qint64 rowid = 0;
        QList<Value> values;
    };
    // What the leaves of a table tree hold.
    struct Leaves
    {
        QList<Row> rows;
        QList<qint64> unreadable; // rowids of cells whose record could not be read
    };

    explicit cDbPageReader(const QString &path);
    // The header names a page size and the file holds at least its first page.
    bool IsValid() const { return m_pageSize > 0; }
    int PageSize() const { return m_pageSize; }
    // The pages there are bytes for.
    quint32 PageCount() const { return m_pageCount; }

    // Every page of the tree under root (interior and leaf, damaged pages left out), its table leaves and, when
    // asked, its index pages. True when a page of the tree could not be read.
    bool Walk(quint32 root, QSet<quint32> &treePages, QList<quint32> &tableLeaves,
              QList<quint32> *indexPages = nullptr);
    // The rowids an index page's entries point to (the last value of each entry).
    void IndexRowids(quint32 page, QSet<qint64> &out);
    // The pages of the free list; their rows were deleted and stay so.
    QSet<quint32> FreelistPages();
    // Whether the page reads as a table leaf.
    bool IsTableLeaf(quint32 page);
    // The rows of a table leaf; the overflow pages its records run into are added to overflow.
    void ReadLeaf(quint32 page, Leaves &out, QSet<quint32> &overflow);

private:
    const QByteArray *page(quint32 number);
    // Offset of the b-tree header in the page (100 on the first page).
    static int headerOffset(quint32 number) { return number == 1 ? 100 : 0; }
    bool readPayload(const QByteArray &pg, int offset, qint64 size, int local, QByteArray &out,
                     QSet<quint32> &overflow);
    bool decodeRecord(const QByteArray &payload, QList<Value> &values) const;

    QFile m_file;
    int m_pageSize = 0;
    int m_usable = 0;
    int m_encoding = 1;
    quint32 m_pageCount = 0;
    QHash<quint32, QByteArray> m_cache;
    QSet<quint32> m_bad;
};
