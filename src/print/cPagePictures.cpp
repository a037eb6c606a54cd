/*
 * Holds pictures in a list whose positions are the numbers handed out; entries are only appended
 * until Clear, so a number stays valid. An entry has either an image or a file path with its size,
 * and the path is decoded on demand. At and Uncached both let DecodeSize settle the size and look
 * in the cache, but only At adds to it. Two hashes, by image key and by path, find pictures
 * already added.
 */
#include "print/cPagePictures.h"

#include <QFileInfo>
#include <QImageReader>

qint32 cPagePictures::Add(const QImage &image)
{
    // Copies of a QImage share the key until one is changed; equal pixels loaded separately have
    // different keys and get two entries.
    const auto it = m_imageKeys.constFind(image.cacheKey());
    if (it != m_imageKeys.constEnd())
        return *it;
    m_entries.append({image, {}, image.size()});
    const qint32 i = qint32(m_entries.size() - 1);
    m_imageKeys.insert(image.cacheKey(), i);
    return i;
}

qint32 cPagePictures::AddFile(const QString &path, QSize *size)
{
    // Relative and absolute spellings of a path meet in one key; symbolic links are not resolved.
    const QString key = QFileInfo(path).absoluteFilePath();
    if (const auto it = m_fileKeys.constFind(key); it != m_fileKeys.constEnd()) {
        if (size)
            *size = m_entries[*it].size;
        return *it;
    }
    QImageReader reader(key);
    const QSize s = ReaderSize(reader);
    // Nothing is stored on failure, so a later call for the same path tries again.
    if (!s.isValid())
        return -1;
    m_entries.append({QImage(), key, s});
    const qint32 i = qint32(m_entries.size() - 1);
    m_fileKeys.insert(key, i);
    if (size)
        *size = s;
    return i;
}

QSize cPagePictures::ReaderSize(QImageReader &reader)
{
    reader.setAutoTransform(true);
    QSize s = reader.size();
    if (!reader.canRead() || !s.isValid())
        return {};
    // Rotations by 270 degrees contain this bit as well. The reader gives the size before turning,
    // so a stored 4000x3000 becomes 3000x4000.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        s.transpose();
    return s;
}

QImage cPagePictures::decode(const QString &file, QSize scaled)
{
    QImageReader reader(file);
    reader.setAutoTransform(true);
    if (scaled.isValid()) {
        // The reader scales before it turns the picture.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            scaled.transpose();
        // The size arrived as seen upright: 300x400 for a turned picture is set as 400x300.
        reader.setScaledSize(scaled);
    }
    return reader.read();
}

QSize cPagePictures::DecodeSize(int index, QSize shown) const
{
    if (index < 0 || index >= m_entries.size() || m_entries[index].file.isEmpty())
        return {};
    // A 4000x3000 picture shown at 1000x750 is decoded at that size, and so it is at exactly half,
    // 2000x1500. At 2500x1000 the doubled width passes 4000 and the picture is decoded whole.
    const Entry &e = m_entries[index];
    // Shown at less than half its size (a preview page), the picture is decoded small: a JPEG is then scaled
    // while it is decoded, far cheaper than decoding it whole and scaling that down.
    if (!shown.isValid() || shown.width() * 2 > e.size.width() || shown.height() * 2 > e.size.height())
        return {};
    return shown;
}

const QImage *cPagePictures::cached(int index, QSize size) const
{
    for (int i = 0; i < m_cache.size(); ++i)
        if (m_cache[i].index == index && m_cache[i].shown == size) {
            // A hit moves to the front, which keeps the list in order of use. The returned pointer
            // holds only until the cache next changes, so callers copy the image at once.
            if (i > 0)
                m_cache.move(i, 0);
            return &m_cache.first().image;
        }
    return nullptr;
}

QImage cPagePictures::At(int index, QSize shown) const
{
    if (index < 0 || index >= m_entries.size())
        return {};
    const Entry &e = m_entries[index];
    if (e.file.isEmpty())
        return e.image;
    // Sizes that need the whole picture all become the same invalid size, so they share one cached
    // copy.
    shown = DecodeSize(index, shown);
    if (const QImage *c = cached(index, shown))
        return *c;
    const QImage image = decode(e.file, shown);
    // A failed decode is kept too, as a null image, and is not tried again at this size while it
    // stays in the cache.
    m_cache.prepend({index, shown, image});
    qsizetype held = 0;
    for (int i = 0; i < m_cache.size(); ++i) {
        held += m_cache[i].image.sizeInBytes();
        // Drops the first copy that passes the limit and everything older: copies of 60, 50 and 40
        // MB add up to 150, so two stay. Position 0 is exempt, however large.
        if (i > 0 && held > kCacheBytes) {
            m_cache.resize(i);
            break;
        }
    }
    return image;
}

QImage cPagePictures::Uncached(int index, QSize shown) const
{
    if (index < 0 || index >= m_entries.size())
        return {};
    const Entry &e = m_entries[index];
    if (e.file.isEmpty())
        return e.image;
    shown = DecodeSize(index, shown);
    // A copy that At left behind is still used, and counts as recently used from then on.
    if (const QImage *c = cached(index, shown))
        return *c;
    return decode(e.file, shown);
}

QSize cPagePictures::Size(int index) const
{
    return index < 0 || index >= m_entries.size() ? QSize() : m_entries[index].size;
}

QList<QImage> cPagePictures::Decoded() const
{
    QList<QImage> out;
    out.reserve(m_entries.size());
    // One image per entry in the same order, null where a file fails, so the numbers recorded in
    // pages still match.
    for (const Entry &e : m_entries)
        out << (e.file.isEmpty() ? e.image : decode(e.file, {}));
    return out;
}

void cPagePictures::Clear()
{
    m_entries.clear();
    m_imageKeys.clear();
    m_fileKeys.clear();
    m_cache.clear();
}

void cPagePictures::Assign(const QList<QImage> &images)
{
    Clear();
    // Appended directly, as Add would merge equal pictures and shift the numbers after them. The
    // keys are not recorded, so a later Add of one of these makes a new entry.
    for (const QImage &i : images)
        m_entries.append({i, {}, i.size()});
}

qint32 cPagePictures::AddFrom(const cPagePictures &other, int index)
{
    // The index must exist in the other object. The number returned belongs to this one, and is -1
    // when the file can no longer be read.
    const Entry &e = other.m_entries[index];
    return e.file.isEmpty() ? Add(e.image) : AddFile(e.file);
}
