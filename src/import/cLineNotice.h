#pragma once
#include <QList>
#include <QString>

// What a reader of an import file passed over or changed, line by line, told the user in one notice after the
// read: lines skipped or cut for their field count, bytes that are no character, fields longer than their column
// holds, a file that ends inside a line.
class cLineNotice
{
public:
    enum Kind {
        Skipped,   // too few fields: not listed
        Cut,       // too many fields: the surplus dropped
        Filled,    // too few fields: the missing ones read empty
        BadBytes,  // bytes of no character, shown as U+FFFD
        LongField, // a field cut to what its column holds
        KindCount
    };

    void Add(Kind kind, qint64 line);
    // The file's last line had no line break and was passed over or is incomplete.
    void SetCutShort(qint64 line) { m_cutShort = line; }
    qint64 CutShort() const { return m_cutShort; }
    // The lines noted for a kind, in file order.
    const QList<qint64> &Lines(Kind kind) const { return m_lines[kind]; }
    bool IsEmpty() const;
    // The notice: "" when nothing was noted. At most kShownLines numbers of a kind are written out.
    QString Text() const;
    // Shows the notice (information icon) when anything was noted.
    void Show(const QString &title) const;

    static constexpr int kShownLines = 20;

private:
    QList<qint64> m_lines[KindCount];
    qint64 m_cutShort = 0;
};
