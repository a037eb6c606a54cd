#include "import/cDupCandidates.h"

#include "data/MainDb.h"
#include "data/cStatement.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace {

bool gScanForTest = false;

QString QuotedName(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Fifteen significant digits: the database writes a real as text with as many, so a number and the text it
// turns into under a text column share a key.
QString NumberKey(double d)
{
    if (d == 0)
        d = 0; // -0 equals 0
    // A whole number below 10^15 is written out in full by either form; the integer one is the quicker.
    if (std::abs(d) < 1e15 && d == std::trunc(d))
        return u'n' + QString::number(qint64(d));
    return u'n' + QString::number(d, 'g', 15);
}

// ASCII letters fold (NOCASE folds no others; BINARY and JAPANESE equality is exact); a text that reads as a
// number, as the database would turn it into one under a numeric column, keys as that number. Reading more texts
// as numbers than the database does only puts more records under one key.
QString TextKey(const QString &text)
{
    QString folded = text;
    for (QChar &c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 0x20);
    const QString t = folded.trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok)
        return NumberKey(d); // "Inf" too, as the database writes an infinite real
    // A literal out of the reader's range still reads as infinity or zero, as it does to the database. Only
    // digits, signs, points and e can make one: most texts are told at a glance.
    static const QRegularExpression literal(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)(e[+-]?[0-9]+)?$"));
    const bool literalChars = !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e';
    });
    if (literalChars && literal.match(t).hasMatch())
        return std::isinf(d) ? NumberKey(d) : NumberKey(0);
    return u't' + folded;
}

} // namespace

namespace DupKey {

std::optional<QString> Of(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return NumberKey(value.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return NumberKey(double(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (std::isnan(d))
            return std::nullopt; // bound as Null
        return NumberKey(d);
    }
    case QMetaType::QByteArray:
        return std::nullopt;
    default:
        return TextKey(value.toString());
    }
}

} // namespace DupKey

// The records of the table under one list of key columns.
struct cDupCandidates::Hash
{
    QStringList columns;
    QString readOne;
    QHash<QString, std::vector<qint64>> keys;
    QHash<qint64, QString> ofRow;

    static std::optional<QString> keyOf(const QVariantList &values, int from)
    {
        QString key;
        for (int i = from; i < values.size(); ++i) {
            const std::optional<QString> k = DupKey::Of(values.at(i));
            if (!k)
                return std::nullopt;
            key += QString::number(k->size()) + u':' + *k;
        }
        return key;
    }

    void add(qint64 rowid, const QString &key)
    {
        std::vector<qint64> &rows = keys[key];
        if (rows.empty() || rows.back() < rowid)
            rows.push_back(rowid);
        else
            rows.insert(std::lower_bound(rows.begin(), rows.end(), rowid), rowid);
        ofRow.insert(rowid, key);
    }

    void remove(qint64 rowid)
    {
        const auto it = ofRow.constFind(rowid);
        if (it == ofRow.constEnd())
            return;
        auto bucket = keys.find(it.value());
        if (bucket != keys.end()) {
            std::vector<qint64> &rows = bucket.value();
            const auto at = std::lower_bound(rows.begin(), rows.end(), rowid);
            if (at != rows.end() && *at == rowid)
                rows.erase(at);
            if (rows.empty())
                keys.erase(bucket);
        }
        ofRow.erase(it);
    }
};

cDupCandidates::cDupCandidates(const cDatabase &db, const QString &table)
    : m_db(db), m_table(table), m_tableUtf8(table.toUtf8())
{}

cDupCandidates::~cDupCandidates()
{
    if (m_installed && m_db.IsOpen()) {
        sqlite3 *h = m_db.Connection()->Handle();
        sqlite3_update_hook(h, nullptr, nullptr);
        sqlite3_rollback_hook(h, nullptr, nullptr);
    }
}

void cDupCandidates::changed(void *self, int, const char *db, const char *table, long long rowid)
{
    auto *me = static_cast<cDupCandidates *>(self);
    if (std::strcmp(db, "main") == 0 && std::strcmp(table, me->m_tableUtf8.constData()) == 0)
        me->m_dirty.push_back(rowid);
}

void cDupCandidates::rolledBack(void *self)
{
    static_cast<cDupCandidates *>(self)->m_stale = true;
}

void cDupCandidates::install()
{
    if (m_installed)
        return;
    sqlite3 *h = m_db.Connection()->Handle();
    sqlite3_update_hook(h, &cDupCandidates::changed, this);
    sqlite3_rollback_hook(h, &cDupCandidates::rolledBack, this);
    m_installed = true;
}

void cDupCandidates::refresh()
{
    install();
    const qint64 version = m_db.Scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    if (m_stale || version != m_dataVersion) {
        m_hashes.clear();
        m_dirty.clear();
        m_stale = false;
        m_dataVersion = version;
        return;
    }
    if (m_dirty.empty())
        return;
    std::sort(m_dirty.begin(), m_dirty.end());
    m_dirty.erase(std::unique(m_dirty.begin(), m_dirty.end()), m_dirty.end());
    for (const std::shared_ptr<Hash> &h : std::as_const(m_hashes)) {
        cStatement rs(*m_db.Connection(), h->readOne);
        for (qint64 rowid : m_dirty) {
            h->remove(rowid);
            rs.Bind({rowid});
            if (rs.Next()) {
                const QVariantList values = rs.Row();
                rs.Reset();
                if (const std::optional<QString> key = Hash::keyOf(values, 0))
                    h->add(rowid, *key);
            }
        }
    }
    m_dirty.clear();
}

cDupCandidates::Hash &cDupCandidates::hash(const QStringList &columns)
{
    const QString name = columns.join(u'\n');
    if (const auto it = m_hashes.constFind(name); it != m_hashes.constEnd())
        return *it.value();
    auto h = std::make_shared<Hash>();
    h->columns = columns;
    QStringList quoted;
    for (const QString &c : columns)
        quoted << QuotedName(c);
    const QString list = quoted.join(u',');
    h->readOne = QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + QuotedName(m_table) +
                 QStringLiteral(" WHERE rowid=?");
    {
        cStatement rs(*m_db.Connection(),
                      QStringLiteral("SELECT rowid,") + list + QStringLiteral(" FROM ") + QuotedName(m_table));
        while (rs.Next()) {
            const QVariantList values = rs.Row();
            if (const std::optional<QString> key = Hash::keyOf(values, 1))
                h->add(values.first().toLongLong(), *key);
        }
    }
    Hash &out = *h;
    m_hashes.insert(name, std::move(h));
    return out;
}

std::optional<std::vector<qint64>> cDupCandidates::Find(const QList<Item> &items)
{
    QStringList columns;
    QVariantList values;
    for (const Item &item : items) {
        if (!item.keyed)
            continue;
        if (item.value.typeId() == QMetaType::QByteArray)
            return std::nullopt;
        columns << item.column;
        values << item.value;
    }
    if (columns.isEmpty())
        return std::nullopt;
    const std::optional<QString> key = Hash::keyOf(values, 0);
    if (!key)
        return std::vector<qint64>(); // an equality with Null finds nothing
    refresh();
    const Hash &h = hash(columns);
    const auto it = h.keys.constFind(*key);
    if (it == h.keys.constEnd())
        return std::vector<qint64>();
    if (it.value().size() > kMaxChecked)
        return std::nullopt;
    return it.value();
}

void cDupCandidates::SetScanForTest(bool scan)
{
    gScanForTest = scan;
}

void cDupCandidates::Run(const QString &sql, const QVariantList &params, const QString &numberColumn,
                         const QList<Item> &items, const std::function<bool(const cStatement &)> &row)
{
    const std::optional<std::vector<qint64>> rows = gScanForTest ? std::nullopt : Find(items);
    if (!rows) {
        // In the number's order, as the keyed run gives them, whichever index the engine reads the table by.
        cStatement rs(*m_db.Connection(), sql + QStringLiteral(" ORDER BY ") + QuotedName(numberColumn), params);
        while (rs.Next())
            if (!row(rs))
                return;
        return;
    }
    if (rows->empty())
        return;
    QVariantList bound = params;
    bound << QVariant();
    // A run asks the same query for every row: its restricted text is made once.
    if (sql != m_keyedFrom || numberColumn != m_keyedColumn) {
        m_keyedSql = sql + QStringLiteral(" AND ") + QuotedName(numberColumn) + QStringLiteral("=?");
        m_keyedFrom = sql;
        m_keyedColumn = numberColumn;
    }
    cStatement rs(*m_db.Connection(), m_keyedSql);
    for (qint64 rowid : *rows) {
        bound.last() = rowid;
        rs.Bind(bound);
        while (rs.Next())
            if (!row(rs))
                return;
    }
}
