/*
 * Decodes SQLite database files straight from their pages, without opening them through the SQLite
 * engine, so rows can still be read from a damaged file. The constructor checks the file header
 * and sets the page geometry that everything else relies on. Walk then collects the pages of a
 * tree, ReadLeaf turns a table leaf into rows, and IndexRowids gathers the rowids an index page
 * refers to. All of them fetch pages through page() and its cache. Counts and offsets found in the
 * file are checked against m_usable before they are followed, since any of them may be garbage.
 */
#include "data/cDbPageReader.h"

#include <cstring>
#include <sqlite3.h>

namespace {
// Values of the type byte that opens every b-tree page header.
constexpr int kLeafTable = 13;
constexpr int kInteriorTable = 5;
constexpr int kLeafIndex = 10;
constexpr int kInteriorIndex = 2;
// A tree deeper than this is a loop in a damaged file, not a real tree.
constexpr int kMaxDepth = 40;

quint32 be16(const char *p)
{
    // The quint8 casts keep a byte of 0x80 or more from being sign-extended where char is signed.
    return (quint32(quint8(p[0])) << 8) | quint8(p[1]);
}

quint32 be32(const char *p)
{
    return (quint32(quint8(p[0])) << 24) | (quint32(quint8(p[1])) << 16) | (quint32(quint8(p[2])) << 8) | quint8(p[3]);
}

// A varint at p, reading no further than end; the bytes used, 0 when it runs past end.
int varint(const char *p, const char *end, quint64 &v)
{
    v = 0;
    for (int i = 0; i < 9; ++i) {
        if (p + i >= end)
            return 0;
        const quint8 b = quint8(p[i]);
        // The first eight bytes give 7 bits each and the ninth gives all 8, which makes 64. For
        // example 0x81 0x00 is (1 << 7) | 0 = 128 and uses 2 bytes.
        if (i == 8) {
            v = (v << 8) | b;
            return 9;
        }
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80))
            return i + 1;
    }
    return 0;
}

qint64 serialLength(quint64 type)
{
    // Types 10 and 11 are reserved and give -1. From 12 on, even types are blobs and odd ones
    // text: 16 and 17 both mean 2 bytes.
    static const int fixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, -1, -1};
    if (type < 12)
        return fixed[type];
    return qint64((type - 12) / 2);
}
} // namespace

// The page size, usable size and page count are assigned together at the end, so a file that fails
// a check leaves all three at their initial values.
cDbPageReader::cDbPageReader(const QString &path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        return;
    const QByteArray head = m_file.read(100);
    // The literal's explicit zero byte is part of the 16-byte signature and is compared too.
    if (head.size() < 100 || !head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return;
    quint32 size = be16(head.constData() + 16);
    // 65536 does not fit the 16-bit field, so the format stores it as 1.
    if (size == 1)
        size = 65536;
    // The last test is for a power of two: 4096 & 4095 is 0, 5000 & 4999 is not.
    if (size < 512 || size > 65536 || (size & (size - 1)) != 0)
        return;
    const int reserved = quint8(head[20]);
    if (int(size) - reserved < 480)
        return;
    const quint32 enc = be32(head.constData() + 56);
    m_encoding = enc == 2 || enc == 3 ? int(enc) : 1;
    // Counted from the real file length, not from the header, so a truncated file has no pages
    // beyond its end; a partial last page is dropped by the division.
    const qint64 pages = m_file.size() / size;
    if (pages < 1)
        return;
    m_pageSize = int(size);
    m_usable = int(size) - reserved;
    m_pageCount = quint32(std::min<qint64>(pages, 0x7fffffff));
}

// The pointer is good only until the next call of page(), which may clear the cache or rehash it.
// A page that could not be read in full is remembered in m_bad and not tried again.
const QByteArray *cDbPageReader::page(quint32 number)
{
    if (number < 1 || number > m_pageCount || m_bad.contains(number))
        return nullptr;
    auto it = m_cache.find(number);
    if (it != m_cache.end())
        return &*it;
    // A page is read when it is needed and kept: a large file is never held whole.
    if (m_cache.size() > 4096)
        m_cache.clear();
    QByteArray bytes;
    if (m_file.seek(qint64(number - 1) * m_pageSize))
        bytes = m_file.read(m_pageSize);
    if (bytes.size() != m_pageSize) {
        m_bad.insert(number);
        return nullptr;
    }
    return &*m_cache.insert(number, bytes);
}

// Goes through the tree with its own stack and returns true if a page was unreadable or malformed,
// continuing with the rest. Pages already in treePages are skipped silently, so one set can serve
// several roots, and a loop in the tree ends.
bool cDbPageReader::Walk(quint32 root, QSet<quint32> &treePages, QList<quint32> &tableLeaves,
                         QList<quint32> *indexPages)
{
    bool damaged = false;
    struct Step
    {
        quint32 page;
        int depth;
    };
    QList<Step> todo{{root, 0}};
    while (!todo.isEmpty()) {
        const Step s = todo.takeLast();
        if (s.depth > kMaxDepth || treePages.contains(s.page))
            continue;
        const QByteArray *pg = page(s.page);
        if (!pg) {
            damaged = true;
            continue;
        }
        const char *p = pg->constData();
        const int h = headerOffset(s.page);
        const int type = quint8(p[h]);
        const bool interior = type == kInteriorTable || type == kInteriorIndex;
        const quint32 cells = be16(p + h + 3);
        // An interior header is 4 bytes longer because it ends with the right-most child's page
        // number.
        const int pointers = h + (interior ? 12 : 8);
        if ((!interior && type != kLeafTable && type != kLeafIndex) || pointers + qint64(cells) * 2 > m_usable) {
            damaged = true;
            continue;
        }
        // Recorded only after the checks, so malformed pages stay out of treePages.
        treePages.insert(s.page);
        if (type == kLeafTable)
            tableLeaves << s.page;
        else if (indexPages && (type == kLeafIndex || type == kInteriorIndex))
            *indexPages << s.page;
        if (!interior)
            continue;
        // Pushed first and therefore popped last, after the cells' children in reverse order;
        // tableLeaves does not come out in rowid order.
        todo.append({be32(p + h + 8), s.depth + 1});
        for (quint32 i = 0; i < cells; ++i) {
            const quint32 at = be16(p + pointers + i * 2);
            if (at + 4 <= quint32(m_usable))
                todo.append({be32(p + at), s.depth + 1});
        }
    }
    return damaged;
}

QSet<quint32> cDbPageReader::FreelistPages()
{
    QSet<quint32> out;
    const QByteArray *first = page(1);
    if (!first)
        return out;
    quint32 trunk = be32(first->constData() + 32);
    // A trunk page holds the next trunk's number, a count, and then that many free page numbers.
    // The contains test ends a chain that runs back into itself.
    while (trunk != 0 && !out.contains(trunk)) {
        const QByteArray *pg = page(trunk);
        if (!pg)
            break;
        out.insert(trunk);
        const quint32 count = be32(pg->constData() + 4);
        if (8 + qint64(count) * 4 > m_usable)
            break;
        for (quint32 i = 0; i < count; ++i)
            out.insert(be32(pg->constData() + 8 + i * 4));
        trunk = be32(pg->constData());
    }
    return out;
}

bool cDbPageReader::IsTableLeaf(quint32 number)
{
    const QByteArray *pg = page(number);
    if (!pg)
        return false;
    const int h = headerOffset(number);
    return quint8(pg->at(h)) == kLeafTable && h + 8 + qint64(be16(pg->constData() + h + 3)) * 2 <= m_usable;
}

// Joins the part of a payload stored in the page with its overflow chain. The chain's pages are
// added to overflow only once the whole payload has been read, so a broken chain claims none.
bool cDbPageReader::readPayload(const QByteArray &pg, int offset, qint64 size, int local, QByteArray &out,
                                QSet<quint32> &overflow)
{
    if (offset + qint64(local) > m_usable)
        return false;
    out = pg.mid(offset, local);
    if (size == local)
        return true;
    if (offset + qint64(local) + 4 > m_usable)
        return false;
    quint32 next = be32(pg.constData() + offset + local);
    QSet<quint32> chain;
    while (out.size() < size) {
        if (next == 0 || chain.contains(next))
            return false;
        const QByteArray *ov = page(next);
        if (!ov)
            return false;
        chain.insert(next);
        // Each overflow page starts with the 4-byte number of the next, leaving m_usable - 4 bytes
        // for data.
        const qint64 take = std::min<qint64>(size - out.size(), m_usable - 4);
        out.append(ov->constData() + 4, take);
        next = be32(ov->constData());
    }
    overflow.unite(chain);
    return true;
}

bool cDbPageReader::decodeRecord(const QByteArray &payload, QList<Value> &values) const
{
    const char *p = payload.constData();
    const char *end = p + payload.size();
    quint64 headerSize = 0;
    int n = varint(p, end, headerSize);
    // The header size counts its own varint, so it can never be below n.
    if (n == 0 || headerSize < quint64(n) || headerSize > quint64(payload.size()))
        return false;
    QList<quint64> types;
    const char *h = p + n;
    const char *hEnd = p + headerSize;
    qint64 body = 0;
    while (h < hEnd) {
        quint64 t = 0;
        const int used = varint(h, hEnd, t);
        if (used == 0 || t == 10 || t == 11)
            return false;
        h += used;
        types << t;
        // A serial type from damaged bytes can name a length near 2^63: compare before adding.
        const qint64 len = serialLength(t);
        if (len < 0 || len > payload.size() - body)
            return false;
        body += len;
    }
    // The values must fill the payload exactly: anything else is not a record of ours.
    if (qint64(headerSize) + body != payload.size())
        return false;
    // The type loop has already shown that the lengths add up to the rest of the payload, so v
    // stays within it.
    const char *v = hEnd;
    for (const quint64 t : types) {
        Value val;
        const qint64 len = serialLength(t);
        if (t == 0) {
            val.type = SQLITE_NULL;
        } else if (t <= 6) {
            // The bytes FF FE start as -1 and become (-1 << 8) | 0xFE = -2; the shift is done
            // unsigned to avoid shifting a negative value.
            qint64 x = qint8(v[0]); // sign from the first byte
            for (qint64 i = 1; i < len; ++i)
                x = qint64(quint64(x) << 8) | quint8(v[i]);
            val.type = SQLITE_INTEGER;
            val.integer = x;
        } else if (t == 7) {
            quint64 bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | quint8(v[i]);
            double d;
            static_assert(sizeof d == sizeof bits);
            std::memcpy(&d, &bits, sizeof d);
            val.type = SQLITE_FLOAT;
            val.real = d;
        } else if (t == 8 || t == 9) {
            // These two types stand for the constants 0 and 1 and take no bytes in the body.
            val.type = SQLITE_INTEGER;
            val.integer = t == 8 ? 0 : 1;
        } else if (t % 2 == 0) {
            val.type = SQLITE_BLOB;
            val.bytes = QByteArray(v, len);
        } else {
            val.type = SQLITE_TEXT;
            if (m_encoding == 1) {
                val.bytes = QByteArray(v, len);
            } else {
                // Units are put together byte by byte because the text may be unaligned or in the
                // other byte order. The result is UTF-8, so callers see one text form whatever the
                // file's encoding.
                QList<char16_t> units;
                for (qint64 i = 0; i + 1 < len; i += 2)
                    units << (m_encoding == 2 ? char16_t(quint8(v[i]) | (quint8(v[i + 1]) << 8))
                                              : char16_t((quint8(v[i]) << 8) | quint8(v[i + 1])));
                val.bytes = QString(reinterpret_cast<const QChar *>(units.constData()), units.size()).toUtf8();
            }
        }
        v += len;
        values << val;
    }
    return true;
}

void cDbPageReader::ReadLeaf(quint32 number, Leaves &out, QSet<quint32> &overflow)
{
    if (!IsTableLeaf(number))
        return;
    const QByteArray pg = *page(number); // a copy: reading overflow pages may drop the cache
    const char *p = pg.constData();
    const char *end = p + m_usable;
    const int h = headerOffset(number);
    const quint32 cells = be16(p + h + 3);
    // SQLite's limits for table leaf cells; with 4096 usable bytes they are 4061 and 489.
    const qint64 maxLocal = m_usable - 35;
    const qint64 minLocal = (qint64(m_usable - 12) * 32 / 255) - 23;
    for (quint32 i = 0; i < cells; ++i) {
        const quint32 at = be16(p + h + 8 + i * 2);
        // Skipped without an entry in unreadable, since no rowid is known at this point.
        if (at < quint32(h + 8) || at >= quint32(m_usable))
            continue;
        quint64 size = 0, rowid = 0;
        const int a = varint(p + at, end, size);
        if (a == 0)
            continue;
        const int b = varint(p + at + a, end, rowid);
        if (b == 0)
            continue;
        if (size > quint64(1) << 31) {
            out.unreadable << qint64(rowid);
            continue;
        }
        qint64 local = qint64(size);
        if (local > maxLocal) {
            // Sizes the local part so that the overflow pages are filled: for 5000 bytes and 4096
            // usable, 489 + 4511 % 4092 = 908 stay local and the other 4092 fill exactly one page.
            const qint64 k = minLocal + (qint64(size) - minLocal) % (m_usable - 4);
            local = k <= maxLocal ? k : minLocal;
        }
        QByteArray payload;
        Row row;
        // An INTEGER PRIMARY KEY column is stored as null in the record itself; its value is found
        // only here.
        row.rowid = qint64(rowid);
        if (!readPayload(pg, int(at) + a + b, qint64(size), int(local), payload, overflow) ||
            !decodeRecord(payload, row.values)) {
            out.unreadable << row.rowid;
            continue;
        }
        out.rows << row;
    }
}

// Interior pages are read as well as leaves because in an index b-tree their cells carry entries
// of their own, not just copies.
void cDbPageReader::IndexRowids(quint32 number, QSet<qint64> &out)
{
    const QByteArray *cached = page(number);
    if (!cached)
        return;
    // Copied for the same reason as in ReadLeaf: readPayload calls page().
    const QByteArray pg = *cached;
    const char *p = pg.constData();
    const char *end = p + m_usable;
    const int h = headerOffset(number);
    const int type = quint8(p[h]);
    if (type != kLeafIndex && type != kInteriorIndex)
        return;
    const bool interior = type == kInteriorIndex;
    const quint32 cells = be16(p + h + 3);
    const int pointers = h + (interior ? 12 : 8);
    if (pointers + qint64(cells) * 2 > m_usable)
        return;
    // Index cells have a lower limit than table leaves: 1002 bytes with 4096 usable.
    const qint64 maxLocal = (qint64(m_usable - 12) * 64 / 255) - 23;
    const qint64 minLocal = (qint64(m_usable - 12) * 32 / 255) - 23;
    QSet<quint32> spill;
    for (quint32 i = 0; i < cells; ++i) {
        quint32 at = be16(p + pointers + i * 2);
        // Steps over the left child's page number that precedes the payload size in an interior
        // cell.
        if (interior)
            at += 4;
        if (at < quint32(pointers) || at >= quint32(m_usable))
            continue;
        quint64 size = 0;
        const int a = varint(p + at, end, size);
        if (a == 0 || size > quint64(1) << 24)
            continue;
        qint64 local = qint64(size);
        if (local > maxLocal) {
            const qint64 k = minLocal + (qint64(size) - minLocal) % (m_usable - 4);
            local = k <= maxLocal ? k : minLocal;
        }
        QByteArray payload;
        QList<Value> values;
        // An index entry on a rowid table ends with the rowid, so the last value has to be an
        // integer; cells that do not decode that way are passed over.
        if (!readPayload(pg, int(at) + a, qint64(size), int(local), payload, spill) || !decodeRecord(payload, values) ||
            values.isEmpty() || values.last().type != SQLITE_INTEGER)
            continue;
        out.insert(values.last().integer);
    }
}
