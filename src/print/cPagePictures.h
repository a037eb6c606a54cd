#pragma once
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class QImageReader;

// The pictures of a page document. A picture drawn from a file is read from that file when a page is painted or
// printed, through a small cache: a document of a hundred photographs holds a few decoded copies, not a hundred.
// A file removed or spoilt in the meantime leaves its place empty.
class cPagePictures
{
public:
    // The same picture (by its cache key) is stored once.
    qint32 Add(const QImage &image);
    // A picture file, undecoded; -1 when the file cannot be read or holds no picture. The same file drawn twice
    // is stored once. The natural size (turned as the file's orientation says) goes to *size.
    qint32 AddFile(const QString &path, QSize *size = nullptr);
    int Count() const { return int(m_entries.size()); }
    // Decoded (a null image for an index out of range or a file that no longer decodes). A picture from a file
    // shown at under half its size is decoded at the size it is shown at.
    QImage At(int index, QSize shown = QSize()) const;
    // As At, but a file decoded afresh is not kept: an export or a print holds what it draws for as long as it
    // needs it, and a freed copy's memory serves the next decode instead of the cache taking more.
    QImage Uncached(int index, QSize shown = QSize()) const;
    // The size a picture shown at that size is decoded at; invalid when it is decoded whole.
    QSize DecodeSize(int index, QSize shown) const;
    // The pixel size, without decoding.
    QSize Size(int index) const;
    // Every picture decoded, for writing the document file.
    QList<QImage> Decoded() const;
    void Clear();
    void Assign(const QList<QImage> &images);
    // Holds another document's picture as it is held there (a file stays a file).
    qint32 AddFrom(const cPagePictures &other, int index);
    // The size a reader's picture shows at, turned as its orientation says; invalid when it holds none.
    static QSize ReaderSize(QImageReader &reader);
    // Decoded copies kept at most, in bytes; the last one painted is always kept.
    static constexpr qsizetype kCacheBytes = 128 * 1024 * 1024;

private:
    struct Entry
    {
        QImage image;
        QString file;
        QSize size;
    };
    static QImage decode(const QString &file, QSize scaled);
    // The cached copy at a decode size, if any.
    const QImage *cached(int index, QSize size) const;

    QList<Entry> m_entries;
    QHash<qint64, qint32> m_imageKeys;
    QHash<QString, qint32> m_fileKeys;
    // Most recently used first.
    struct Cached
    {
        int index;
        QSize shown;
        QImage image;
    };
    mutable QList<Cached> m_cache;
};
