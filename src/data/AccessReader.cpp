/*
 * Copies whole tables out of an Access file into AccessTable values through mdbtools. Create gives
 * the reader of an installed factory, or else a cMdbReader. Open must come first: it loads the
 * catalog that TableNames and ReadTable search, and sets the buffer size and the Yes/No text that
 * the conversion relies on. ReadTable binds one text buffer per column, then turns each fetched
 * row into variants with valueOf, which takes some types from the stored bytes and others from the
 * bound text.
 */
#include "data/AccessReader.h"

#include "core/TvError.h"

#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <mdbtools.h>
#include <vector>

namespace {
const QString kSource = QStringLiteral("AccessReader");
// Large enough for the memo texts the callers read; each bound column gets a buffer of this size.
constexpr size_t kBindSize = 65536;

// A local static is built on first use, so a factory can be set even while other global objects
// are still being constructed.
AccessReader::Factory &factory()
{
    static AccessReader::Factory f;
    return f;
}

// Keep in step with valueOf, which picks the variant for the same column types; a type not listed
// here is declared as Text.
AccessColumn::Kind kindOf(int type)
{
    switch (type) {
    case MDB_BOOL:
        return AccessColumn::Boolean;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return AccessColumn::Integer;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return AccessColumn::Real;
    case MDB_DATETIME:
        return AccessColumn::DateTime;
    case MDB_BINARY:
    case MDB_OLE:
        return AccessColumn::Binary;
    default:
        return AccessColumn::Text;
    }
}

// Copied rather than cast, because a field may start at an address not aligned for T. The caller
// checks the length first.
template <typename T> T raw(const unsigned char *page, int start)
{
    T v;
    std::memcpy(&v, page + start, sizeof v); // Jet stores little-endian, as this machine does
    return v;
}

// Works on the row fetched last: the page buffer, the start and length in col and the bound text
// all change with the next fetch. A length too short for its type gives a null variant instead of
// reading into the neighbouring field.
QVariant valueOf(MdbHandle *mdb, const MdbColumn *col, const char *bound)
{
    const unsigned char *page = mdb->pg_buf;
    const int start = col->cur_value_start;
    const int len = col->cur_value_len;
    switch (col->col_type) {
    case MDB_BOOL:
        // A Yes/No value has no null: any text other than "1" counts as No. Yes becomes -1, the
        // value Access itself uses.
        return std::strcmp(bound, "1") == 0 ? -1 : 0;
    case MDB_BYTE:
        return len >= 1 ? QVariant(qint64(page[start])) : QVariant();
    case MDB_INT:
        return len >= 2 ? QVariant(qint64(raw<qint16>(page, start))) : QVariant();
    case MDB_LONGINT:
        return len >= 4 ? QVariant(qint64(raw<qint32>(page, start))) : QVariant();
    case MDB_FLOAT:
        return len >= 4 ? QVariant(double(raw<float>(page, start))) : QVariant();
    case MDB_DOUBLE:
        return len >= 8 ? QVariant(raw<double>(page, start)) : QVariant();
    case MDB_MONEY:
        // Currency is stored as a 64-bit count of ten-thousandths: 12345000 gives 1234.5.
        return len >= 8 ? QVariant(double(raw<qint64>(page, start)) / 10000.0) : QVariant();
    case MDB_DATETIME:
        return len == 8 ? QVariant(AccessReader::DateFromDouble(mdb_get_double(mdb->pg_buf, start))) : QVariant();
    case MDB_NUMERIC:
        return len ? QVariant(QString::fromUtf8(bound).toDouble()) : QVariant();
    case MDB_BINARY:
        return len ? QVariant(QByteArray(reinterpret_cast<const char *>(page + start), len)) : QVariant();
    case MDB_OLE:
    case MDB_COMPLEX:
        // The contents of these columns are not read; every row holds null, although kindOf
        // declares an OLE column as Binary.
        return {};
    default:
        // Text, memo and replication ids in the library's UTF-8; an empty field reads as Null, as Jet keeps it.
        return len ? QVariant(QString::fromUtf8(bound)) : QVariant();
    }
}
} // namespace

namespace AccessReader {
std::unique_ptr<IAccessReader> Create()
{
    if (factory())
        return factory()();
    return std::make_unique<cMdbReader>();
}

void SetFactory(Factory f)
{
    factory() = std::move(f);
}

QDateTime DateFromDouble(double value)
{
    // Truncation goes towards zero, so the fraction counts forward from midnight for negative
    // values too: -1.25 is day -1, 1899-12-29, at 06:00.
    const double days = std::trunc(value);
    const double fraction = std::fabs(value - days);
    qint64 seconds = std::llround(fraction * 86400.0);
    QDate date = QDate(1899, 12, 30).addDays(qint64(days));
    // Rounding can reach a full day: 1.999999 gives 86399.9 seconds, rounded to 86400.
    // QTime::addSecs would wrap to 00:00 on the same date, a day too early, so the date moves on
    // first.
    if (seconds >= 86400) {
        date = date.addDays(1);
        seconds -= 86400;
    }
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)));
}
} // namespace AccessReader

static MdbHandle *hd(void *p)
{
    return static_cast<MdbHandle *>(p);
}

cMdbReader::~cMdbReader()
{
    Close();
}

void cMdbReader::Open(const QString &path)
{
    // Releases a file opened earlier, so a failed Open leaves the reader closed, not on the old
    // file.
    Close();
    if (!QFileInfo(path).isFile())
        throw TvError(3024, QStringLiteral("ファイル '%1' が見つかりません。").arg(path), kSource);
    // Without MDB_WRITABLE the file is opened read-only: the sibling product owns it.
    m_mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!m_mdb || !mdb_read_catalog(hd(m_mdb), MDB_ANY)) {
        Close();
        throw TvError(3343, QStringLiteral("データベースの形式 '%1' が認識できません。").arg(path), kSource);
    }
    // Must match the buffers in ReadTable, which are one byte larger than this limit.
    mdb_set_bind_size(hd(m_mdb), kBindSize);
    // Makes the library write Yes as "1", the text valueOf compares with.
    mdb_set_boolean_fmt_numbers(hd(m_mdb));
    m_path = path;
}

void cMdbReader::Close()
{
    if (m_mdb)
        mdb_close(hd(m_mdb));
    m_mdb = nullptr;
    m_path.clear();
}

QStringList cMdbReader::TableNames()
{
    QStringList names;
    if (!m_mdb || !hd(m_mdb)->catalog)
        return names;
    for (guint i = 0; i < hd(m_mdb)->catalog->len; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(hd(m_mdb)->catalog, i));
        if (mdb_is_user_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

// Names match without regard to case, and the first match wins. With no file open the search finds
// nothing and ends in the same error 3078 as an unknown name.
AccessTable cMdbReader::ReadTable(const QString &name)
{
    MdbCatalogEntry *found = nullptr;
    if (m_mdb && hd(m_mdb)->catalog) {
        for (guint i = 0; i < hd(m_mdb)->catalog->len && !found; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(hd(m_mdb)->catalog, i));
            if (mdb_is_user_table(entry) &&
                QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0)
                found = entry;
        }
    }
    if (!found)
        throw TvError(3078, QStringLiteral("入力テーブルまたはクエリ '%1' が見つかりません。").arg(name), kSource);

    MdbTableDef *table = mdb_read_table(found);
    if (!table || !mdb_read_columns(table)) {
        if (table)
            mdb_free_tabledef(table);
        throw TvError(3343, QStringLiteral("テーブル '%1' を読み取れません。").arg(name), kSource);
    }
    AccessTable out;
    out.name = QString::fromUtf8(table->name);
    const unsigned n = table->num_cols;
    // The library keeps the addresses of these buffers and lengths from binding until the last
    // fetch, so neither vector may be resized after this point. Each column takes 64 KB, so 100
    // columns need about 6.5 MB.
    std::vector<std::vector<char>> buffers(n, std::vector<char>(kBindSize + 1, 0));
    std::vector<int> lengths(n, 0);
    for (unsigned i = 0; i < n; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        out.columns.append({QString::fromUtf8(col->name), kindOf(col->col_type)});
        // The library numbers bound columns from 1, while its column array starts at 0.
        mdb_bind_column(table, int(i + 1), buffers[i].data(), &lengths[i]);
    }
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        QVariantList row;
        row.reserve(int(n));
        for (unsigned i = 0; i < n; ++i)
            row.append(
                valueOf(hd(m_mdb), static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i)), buffers[i].data()));
        out.rows.append(row);
    }
    mdb_free_tabledef(table);
    return out;
}
