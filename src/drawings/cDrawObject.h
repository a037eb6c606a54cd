#pragma once
#include "drawings/cDrawItem.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// The images and texts of one drawing file, in an ordered collection with optional unique keys (positions from 1).
// The file is a code-page-932 settings file: [Global] Option and Count, then one [Object-<n>] per item.
class cDrawObject
{
public:
    using ItemPtr = std::shared_ptr<cDrawItem>;

    // APLSourcePath starts as the program folder.
    cDrawObject();

    QString APLSourcePath() const { return m_apl; }
    // Image paths are stored relative to this folder; it always ends with a separator.
    void SetAPLSourcePath(const QString &folder);
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &v) { m_fileName = v; }
    qint32 Options() const { return m_options; }
    void SetOptions(qint32 v) { m_options = v; }

    // Adds the file's items to the collection (it is not emptied first). A missing file leaves it unchanged; an
    // empty FileName raises 17; a Flags or image placement that is no value of its kind raises 13, the items
    // read so far staying.
    void ReadDrawFile(bool dropMissingImages);
    // Replaces the file with the whole collection through a temporary file beside it, so a failed write leaves
    // the old file as it was. Raises 17 for an empty FileName, 75 when the file cannot be written.
    void WriteDrawFile();

    // The front-most item (smallest Order) whose rectangle, widened by margin, holds the point; null for none.
    ItemPtr HitTest(float x, float y, qint32 margin) const;
    // The first item whose Key (0), Name (1), Number (2) or Index (3) equals the value as trimmed text.
    ItemPtr FindItem(qint32 selector, const QVariant &value) const;
    qint32 TotalActionCount() const;
    qint32 ValidActionCount() const;
    // The highest Number (0), Order (1) or Index (2), never below 0 (Number never below the base number).
    qint32 MaxProperty(qint32 selector) const;
    qint32 TextObjectCount() const;

    void Clear();
    // Re-sorts the items by Order (byOrder not 0) or Number; equal values end in whatever order the sort leaves.
    void Replace(qint32 byOrder);
    // Renumbers Order 1, 2, ... (byOrder not 0, marking bit 0 of Action on each change) or closes the gaps of
    // Number from the base number up. Returns 0, or the error number that stopped it.
    qint32 Relocate(qint32 byOrder);
    ItemPtr Add(const QString &key, const QString &name);
    // Raises 9 for a position and 5 for a key that is not there.
    ItemPtr Item(qint32 position) const;
    ItemPtr Item(const QString &key) const;
    qint32 Count() const { return qint32(m_entries.size()); }
    void Remove(qint32 position);
    void Remove(const QString &key);
    // The items in collection order.
    QList<ItemPtr> Items() const;

    // Called after each section of a write is built; a test throws from it to make the write fail there.
    static void SetWriteStepHook(std::function<void(const QString &section)> hook);

private:
    struct Entry
    {
        QString key;
        ItemPtr item;
    };
    void addEntry(const QString &key, ItemPtr item);
    qsizetype keyIndex(const QString &key) const;
    QList<std::array<qint32, 2>> sortedPairs(qint32 byOrder) const;
    QString storedImagePath(const QString &path) const;

    QList<Entry> m_entries;
    QString m_apl;
    QString m_fileName;
    qint32 m_options = 0;
    qint32 m_serial = 0;
    qint32 m_baseNumber = 0;
};
