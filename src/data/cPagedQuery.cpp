#include "data/cPagedQuery.h"

#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cStatement.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <limits>
#include <sqlite3.h>
#include <vector>

namespace {
const QString kSource = QStringLiteral("cPagedQuery");

// TVGRIDFOLD(value, format): the folded text the grid shows for a value, for finds in SQL.
void gridFold(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const QString format = argc > 1 ? SqlValue::Argument(argv[1]).toString() : QString();
    const QString text = cPagedQuery::Fold(cPagedQuery::DisplayText(SqlValue::Argument(argv[0]), format));
    sqlite3_result_text16(ctx, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

QString keyText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

struct cPagedQuery::OrderRead
{
    std::unique_ptr<cStatement> st;
    QElapsedTimer since;
    // The keys in their order: as plain numbers while every one is a whole number, the usual key, else as read.
    std::vector<qint64> whole;
    QList<QVariant> keys;
    // Each key must be there once by its text. Whole numbers, the usual key, are compared as numbers (a set of a
    // hundred thousand texts cost more than reading the keys); the other keys by text, and the numbers against
    // those texts at the end.
    std::vector<std::pair<qint64, long>> numbers; // each whole-number key with its row
    QSet<QString> texts;
    bool unique = true;
    // The numbers are sorted a slice's run at a time, and runs merged as one grows as long as the run before it:
    // no slice sorts a long order whole. runs: where each sorted run starts; numbers from sortedTo are not sorted yet.
    std::vector<size_t> runs;
    size_t sortedTo = 0;
    // While every key is a whole number above the one before (a list in its key's order), the keys are their own
    // sorted list: each key's row is its place in whole, and numbers stays empty.
    bool rising = true;

    long Rows() const { return long(whole.size()) + long(keys.size()); }

    // The keys so far into numbers, for an order that no longer rises: one sorted run.
    void StopRising()
    {
        if (!rising)
            return;
        rising = false;
        numbers.reserve(whole.size() + 1);
        for (size_t i = 0; i < whole.size(); ++i)
            numbers.emplace_back(whole[i], long(i));
        if (!numbers.empty())
            runs.push_back(0);
        sortedTo = numbers.size();
    }

    // Sorts the numbers read since the last call as a run of their own; with all, merges every run into one.
    void SortNumbers(bool all)
    {
        const auto b = numbers.begin();
        if (sortedTo < numbers.size()) {
            // A list ordered by its key has its numbers in order already.
            if (!std::is_sorted(b + ptrdiff_t(sortedTo), numbers.end()))
                std::sort(b + ptrdiff_t(sortedTo), numbers.end());
            runs.push_back(sortedTo);
            sortedTo = numbers.size();
        }
        const auto length = [&](size_t i) { return (i + 1 < runs.size() ? runs[i + 1] : sortedTo) - runs[i]; };
        while (runs.size() > 1 && (all || length(runs.size() - 1) >= length(runs.size() - 2))) {
            const size_t mid = runs.back();
            runs.pop_back();
            if (numbers[mid] < numbers[mid - 1])
                std::inplace_merge(b + ptrdiff_t(runs.back()), b + ptrdiff_t(mid), b + ptrdiff_t(sortedTo));
        }
    }
};

cPagedQuery::cPagedQuery() = default;
cPagedQuery::~cPagedQuery() = default;

void cPagedQuery::SetConnection(std::shared_ptr<cConnection> connection)
{
    m_conn = std::move(connection);
}

const std::shared_ptr<cConnection> &cPagedQuery::Connection()
{
    ensureConnection();
    return m_conn;
}

void cPagedQuery::ensureConnection()
{
    if (!m_conn)
        m_conn = MainDb::Acquire();
}

void cPagedQuery::SetSource(const QString &sql, const QVariantList &params)
{
    m_sql = sql;
    m_params = params;
    m_fieldsRead = false;
    m_fields.clear();
    m_open = false;
    m_reading.reset();
}

void cPagedQuery::readFields()
{
    if (m_fieldsRead)
        return;
    ensureConnection();
    cStatement st(*m_conn, QStringLiteral("SELECT * FROM (") + m_sql + QStringLiteral(") LIMIT 0"), m_params);
    m_fields.clear();
    for (int i = 0; i < st.ColumnCount(); ++i)
        m_fields << st.ColumnName(i);
    m_fieldsRead = true;
}

QStringList cPagedQuery::Fields()
{
    readFields();
    return m_fields;
}

int cPagedQuery::FieldIndex(const QString &field)
{
    readFields();
    return int(m_fields.indexOf(field));
}

void cPagedQuery::SetOrder(const QList<Term> &terms)
{
    readFields();
    for (const Term &t : terms) {
        if (!m_fields.contains(t.field))
            throw TvError(DbErr::kItemNotFound,
                          QStringLiteral("この コレクションには項目がありません。(%1)").arg(t.field), kSource);
    }
    m_terms = terms;
}

QString cPagedQuery::OrderByText() const
{
    QStringList parts;
    bool keyed = m_key.isEmpty();
    for (const Term &t : m_terms) {
        parts << MainDb::QuoteName(t.field) + (t.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        keyed = keyed || t.field == m_key;
    }
    if (!keyed)
        parts << MainDb::QuoteName(m_key) + QStringLiteral(" ASC");
    return parts.join(QStringLiteral(", "));
}

QString cPagedQuery::orderedSql() const
{
    const QString order = OrderByText();
    if (m_orderOnSource && !order.isEmpty())
        return m_sql + QStringLiteral(" ORDER BY ") + order;
    QString sql = QStringLiteral("SELECT * FROM (") + m_sql + QStringLiteral(")");
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

void cPagedQuery::Open()
{
    ensureConnection();
    readFields();
    m_reading.reset();
    m_blocks.clear();
    m_keys.clear();
    m_wholeKeys.clear();
    m_numberRows.clear();
    m_byKeys = false;
    m_keysRising = false;
    m_complete = false;
    m_rows = 0;
    m_open = true;
    try {
        if (m_orderAtOpen && !m_key.isEmpty()) {
            // The whole order first: the first block then comes by its keys and the length is known.
            loadOrder();
            // The rows come by their keys where they are first looked at, which after a kept scroll position is
            // seldom the top.
            if (m_byKeys)
                return;
            m_complete = false;
        }
        Block first;
        // A screenful first; the rest of the block comes with the whole order.
        cStatement st(*m_conn, orderedSql() + QStringLiteral(" LIMIT %1").arg(kFirstRows), m_params);
        while (st.Next()) {
            const QVariantList r = st.Row();
            first.rows << r;
        }
        m_rows = long(first.rows.size());
        m_complete = m_rows < kFirstRows;
        first.used = ++m_tick;
        m_blocks.insert(0, first);
    } catch (...) {
        m_open = false;
        throw;
    }
}

long cPagedQuery::KnownRows() const
{
    return m_rows;
}

void cPagedQuery::LoadAll()
{
    if (m_open && !m_complete)
        loadOrder();
}

bool cPagedQuery::LoadSome(int budgetMs)
{
    if (!m_open || m_complete)
        return true;
    if (m_key.isEmpty() || !m_fields.contains(m_key) || (m_reading && m_reading->since.elapsed() > 1000)) {
        loadOrder();
        return true;
    }
    const bool resumed = bool(m_reading);
    try {
        return readOrder(qint64(budgetMs) * 1000000);
    } catch (const TvError &) {
        // The engine may end a read left open between slices (a rollback that changed the schema, say): the
        // order is read again, whole, at once.
        if (!resumed)
            throw;
        loadOrder();
        return true;
    }
}

void cPagedQuery::loadOrder()
{
    const int keyIndex = m_key.isEmpty() ? -1 : int(m_fields.indexOf(m_key));
    if (keyIndex >= 0) {
        readOrder(-1);
        return;
    }
    m_reading.reset();
    m_rows = TotalCount();
    m_complete = true;
}

bool cPagedQuery::readOrder(qint64 budgetNs)
{
    try {
        if (!m_reading) {
            m_reading = std::make_unique<OrderRead>();
            m_reading->since.start();
            m_reading->st = std::make_unique<cStatement>(*m_conn,
                                                         QStringLiteral("SELECT ") + MainDb::QuoteName(m_key) +
                                                             QStringLiteral(" FROM (") + m_sql +
                                                             QStringLiteral(") ORDER BY ") + OrderByText(),
                                                         m_params);
        }
        OrderRead &r = *m_reading;
        QElapsedTimer slice;
        slice.start();
        for (int n = 1;; ++n) {
            // The clock is read every few hundred rows, a slice then ends.
            if (budgetNs >= 0 && n % 256 == 0 && slice.nsecsElapsed() > budgetNs) {
                if (r.unique)
                    r.SortNumbers(false);
                return false;
            }
            if (!r.st->Next())
                break;
            // A whole-number key read as it is stored.
            if (sqlite3_column_type(r.st->Handle(), 0) == SQLITE_INTEGER) {
                const qint64 v = sqlite3_column_int64(r.st->Handle(), 0);
                if (r.rising && (!r.keys.isEmpty() || (!r.whole.empty() && v <= r.whole.back())))
                    r.StopRising();
                if (r.unique && !r.rising)
                    r.numbers.emplace_back(v, r.Rows());
                if (r.keys.isEmpty())
                    r.whole.push_back(v);
                else
                    r.keys.emplaceBack(qlonglong(v));
                continue;
            }
            r.StopRising();
            if (!r.whole.empty()) {
                r.keys.reserve(qsizetype(r.whole.size()) + 1);
                for (const qint64 v : r.whole)
                    r.keys.emplaceBack(qlonglong(v));
                r.whole.clear();
            }
            const QVariant k = r.st->Value(0);
            if (r.unique) {
                const int type = k.typeId();
                if (k.isNull()) {
                    r.unique = false;
                } else if (type == QMetaType::LongLong || type == QMetaType::Int) {
                    r.numbers.emplace_back(k.toLongLong(), r.Rows());
                } else {
                    const QString t = keyText(k);
                    if (r.texts.contains(t))
                        r.unique = false;
                    else
                        r.texts.insert(t);
                }
            }
            r.keys << k;
        }
    } catch (...) {
        m_reading.reset();
        throw;
    }
    const std::unique_ptr<OrderRead> done = std::move(m_reading);
    bool unique = done->unique;
    std::vector<std::pair<qint64, long>> &numbers = done->numbers;
    const bool rising = unique && done->rising;
    if (unique && !rising) {
        done->SortNumbers(true);
        unique = std::adjacent_find(numbers.begin(), numbers.end(),
                                    [](const auto &a, const auto &b) { return a.first == b.first; }) == numbers.end();
        for (size_t i = 0; unique && !done->texts.isEmpty() && i < numbers.size(); ++i)
            unique = !done->texts.contains(QString::number(numbers[i].first));
    }
    m_rows = done->Rows();
    m_byKeys = unique;
    m_keys.clear();
    m_wholeKeys.clear();
    if (unique) {
        m_keys = std::move(done->keys);
        m_wholeKeys = std::move(done->whole);
    }
    m_keysRising = rising;
    // Every key a whole number: a key's row is then found in this sorted list, not by a pass over the rows.
    m_numberRows.clear();
    if (unique && !rising && done->texts.isEmpty())
        m_numberRows = std::move(numbers);
    m_complete = true;
    return true;
}

QVariant cPagedQuery::keyAt(long r) const
{
    return m_wholeKeys.empty() ? m_keys[r] : QVariant(qlonglong(m_wholeKeys[size_t(r)]));
}

void cPagedQuery::fetchBlock(long b, long first, long end)
{
    Block block;
    if (m_byKeys) {
        block.first = first;
        const long from = b * kBlock + first;
        const long to = std::min<long>(m_rows, b * kBlock + std::min<long>(end, kBlock));
        QVariantList params = m_params;
        QStringList marks;
        // Each key's place in the block: whole-number keys by their numbers, without writing them as texts.
        const bool whole = !m_wholeKeys.empty();
        QHash<QString, long> position;
        QHash<qint64, long> wholePosition;
        for (long r = from; r < to; ++r) {
            const QVariant k = keyAt(r);
            params << k;
            marks << QStringLiteral("?");
            if (whole)
                wholePosition.insert(m_wholeKeys[size_t(r)], r - from);
            else
                position.insert(keyText(k), r - from);
        }
        block.rows.resize(to - from);
        const int keyIndex = int(m_fields.indexOf(m_key));
        cStatement st(*m_conn,
                      QStringLiteral("SELECT * FROM (") + m_sql + QStringLiteral(") WHERE ") +
                          MainDb::QuoteName(m_key) + QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) +
                          QStringLiteral(")"),
                      params);
        while (st.Next()) {
            const QVariantList r = st.Row();
            const QVariant k = r.value(keyIndex);
            long at = -1;
            if (!whole) {
                at = position.value(keyText(k), -1);
            } else if (k.typeId() == QMetaType::LongLong || k.typeId() == QMetaType::Int) {
                at = wholePosition.value(k.toLongLong(), -1);
            } else {
                bool ok = false;
                const qint64 n = keyText(k).toLongLong(&ok);
                at = ok && QString::number(n) == keyText(k) ? wholePosition.value(n, -1) : -1;
            }
            if (at >= 0)
                block.rows[at] = r; // a row deleted meanwhile stays empty
        }
    } else {
        QVariantList params = m_params;
        params << qlonglong(kBlock) << qlonglong(b * kBlock);
        cStatement st(*m_conn, orderedSql() + QStringLiteral(" LIMIT ? OFFSET ?"), params);
        while (st.Next()) {
            const QVariantList r = st.Row();
            block.rows << r;
        }
    }
    if (m_blocks.size() >= kCachedBlocks) {
        auto oldest = m_blocks.begin();
        for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it) {
            if (it->used < oldest->used)
                oldest = it;
        }
        m_blocks.erase(oldest);
    }
    block.used = ++m_tick;
    m_blocks.insert(b, block);
}

const QVariantList *cPagedQuery::row(long r)
{
    if (!m_open || r < 0 || r >= m_rows)
        return nullptr;
    const long b = r / kBlock;
    const long i = r - b * kBlock;
    auto it = m_blocks.find(b);
    if (it == m_blocks.end() || i < it->first || i - it->first >= it->rows.size()) {
        if (!m_complete)
            loadOrder();
        // The top of a list by keys starts with a screenful, as a list opened without its order does.
        const bool firstScreen = it == m_blocks.end() && b == 0 && i < kFirstRows;
        if (it != m_blocks.end())
            m_blocks.erase(it); // the first rows read at Open, or a screen's: the whole block now
        fetchBlock(b, 0, firstScreen ? kFirstRows : kBlock);
        it = m_blocks.find(b);
    }
    it->used = ++m_tick;
    const long at = i - it->first;
    return at >= 0 && at < it->rows.size() ? &it->rows[at] : nullptr;
}

void cPagedQuery::ReadRows(long first, long last)
{
    if (!m_open || !m_byKeys)
        return;
    first = std::max(0L, first);
    last = std::min(m_rows - 1, last);
    if (first > last)
        return;
    // A screen above and one below, so a short scroll finds its rows too.
    const long margin = last - first + 1;
    for (long b = first / kBlock; b <= last / kBlock; ++b) {
        if (m_blocks.contains(b))
            continue;
        const long start = b * kBlock;
        fetchBlock(b, std::max(first - margin, start) - start, std::min(last + 1 + margin, start + kBlock) - start);
    }
}

QList<QVariantList> cPagedQuery::TakeRows()
{
    QList<QVariantList> rows;
    qsizetype n = 0;
    for (const Block &b : std::as_const(m_blocks))
        n += b.rows.size();
    rows.reserve(n);
    for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it)
        for (QVariantList &r : it->rows)
            rows.emplaceBack(std::move(r));
    m_blocks.clear();
    return rows;
}

QVariant cPagedQuery::Value(long r, int column)
{
    const QVariantList *values = row(r);
    return values ? values->value(column) : QVariant();
}

long cPagedQuery::TotalCountOf(const std::shared_ptr<cConnection> &connection, const QString &sql,
                               const QVariantList &params)
{
    cPagedQuery q;
    q.SetConnection(connection);
    q.SetSource(sql, params);
    return q.TotalCount();
}

long cPagedQuery::TotalCount()
{
    ensureConnection();
    // Counted over a row of nothing per row: the engine then leaves out the columns, and the LEFT JOINs that add
    // none, which a count straight over a joined list would read for every row (the LIMIT keeps the two apart).
    cStatement st(*m_conn,
                  QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM (") + m_sql + QStringLiteral(") LIMIT -1)"),
                  m_params);
    return st.Next() ? long(st.Value(0).toLongLong()) : 0;
}

long cPagedQuery::FindRow(const QString &field, const QString &text, long fromRow, const FindSpec &spec,
                          const QString &format)
{
    readFields();
    if (!m_fields.contains(field))
        return -1;
    ensureConnection();
    sqlite3_create_function_v2(m_conn->Handle(), "TVGRIDFOLD", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, gridFold,
                               nullptr, nullptr, nullptr);
    const QString folded = Fold(text);
    const QString match =
        spec.whole ? QStringLiteral("TVGRIDFOLD(v, ?) = ?") : QStringLiteral("TVGRIDFOLD(v, ?) LIKE ? ESCAPE '\\'");
    const QString pattern = spec.whole ? folded : EscapeLike(folded) + QLatin1Char('%');
    const QString order = OrderByText();
    const QString numbered = QStringLiteral("SELECT ROW_NUMBER() OVER (") +
                             (order.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + order) +
                             QStringLiteral(") - 1 AS rn, ") + MainDb::QuoteName(field) +
                             QStringLiteral(" AS v FROM (") + m_sql + QStringLiteral(")");
    auto search = [&](long from) -> long {
        const QString sql = QStringLiteral("SELECT rn FROM (") + numbered + QStringLiteral(") WHERE rn ") +
                            (spec.backward ? QStringLiteral("<=") : QStringLiteral(">=")) + QStringLiteral(" ? AND ") +
                            match + QStringLiteral(" ORDER BY rn ") +
                            (spec.backward ? QStringLiteral("DESC") : QStringLiteral("ASC")) +
                            QStringLiteral(" LIMIT 1");
        QVariantList params = m_params;
        params << qlonglong(from) << format << pattern;
        cStatement st(*m_conn, sql, params);
        return st.Next() ? long(st.Value(0).toLongLong()) : -1;
    };
    long found = search(fromRow);
    if (found < 0 && spec.wrap)
        found = search(spec.backward ? std::numeric_limits<int>::max() : 0);
    return found;
}

long cPagedQuery::RowOfValue(const QString &field, const QVariant &value)
{
    readFields();
    if (!m_fields.contains(field))
        return -1;
    ensureConnection();
    const QString order = OrderByText();
    const QString sql = QStringLiteral("SELECT rn FROM (SELECT ROW_NUMBER() OVER (") +
                        (order.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + order) +
                        QStringLiteral(") - 1 AS rn, ") + MainDb::QuoteName(field) + QStringLiteral(" AS v FROM (") +
                        m_sql + QStringLiteral(")) WHERE v = ? ORDER BY rn LIMIT 1");
    QVariantList params = m_params;
    params << value;
    cStatement st(*m_conn, sql, params);
    return st.Next() ? long(st.Value(0).toLongLong()) : -1;
}

QList<long> cPagedQuery::RowsOfKeys(const QStringList &keys)
{
    QList<long> rows(keys.size(), -1);
    const int keyIndex = m_key.isEmpty() ? -1 : int(m_fields.indexOf(m_key));
    if (!m_open || keyIndex < 0 || keys.isEmpty())
        return rows;
    if (!m_complete)
        loadOrder();
    const bool rising = m_byKeys && m_keysRising && qsizetype(m_wholeKeys.size()) == qsizetype(m_rows);
    if (rising || (m_byKeys && !m_numberRows.empty() && qsizetype(m_numberRows.size()) == qsizetype(m_rows))) {
        // Only whole numbers, each once: a key that is not a number as a number writes it is in no row.
        for (qsizetype i = 0; i < keys.size(); ++i) {
            bool ok = false;
            const qint64 n = keys[i].toLongLong(&ok);
            if (!ok || QString::number(n) != keys[i])
                continue;
            if (rising) {
                const auto it = std::lower_bound(m_wholeKeys.cbegin(), m_wholeKeys.cend(), n);
                if (it != m_wholeKeys.cend() && *it == n)
                    rows[i] = long(it - m_wholeKeys.cbegin());
                continue;
            }
            const auto it = std::lower_bound(m_numberRows.cbegin(), m_numberRows.cend(), n,
                                             [](const auto &e, qint64 v) { return e.first < v; });
            if (it != m_numberRows.cend() && it->first == n)
                rows[i] = it->second;
        }
        return rows;
    }
    QHash<QString, qsizetype> wanted;
    for (qsizetype i = keys.size() - 1; i >= 0; --i)
        wanted.insert(keys[i], i);
    // Keys asked for that are whole numbers as a number writes them, to meet the whole-number keys without their
    // text.
    QHash<qint64, QString> wantedNumbers;
    for (const QString &k : keys) {
        bool ok = false;
        const qint64 n = k.toLongLong(&ok);
        if (ok && QString::number(n) == k)
            wantedNumbers.insert(n, k);
    }
    // The rows name their keys (the first row of a repeated key); only the keys asked for are kept.
    QHash<QString, long> rowOf;
    for (long r = m_rows - 1; r >= 0; --r) {
        const QVariant v = m_byKeys ? keyAt(r) : Value(r, keyIndex);
        const int type = v.typeId();
        if (!v.isNull() && (type == QMetaType::LongLong || type == QMetaType::Int)) {
            if (const auto it = wantedNumbers.constFind(v.toLongLong()); it != wantedNumbers.cend())
                rowOf.insert(*it, r);
            continue;
        }
        const QString k = keyText(v);
        if (wanted.contains(k))
            rowOf.insert(k, r);
    }
    for (qsizetype i = 0; i < keys.size(); ++i)
        rows[i] = rowOf.value(keys[i], -1);
    return rows;
}

QString cPagedQuery::DisplayText(const QVariant &value, const QString &format)
{
    if (value.isNull())
        return {};
    if (format.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok)
            return QLocale(QLocale::Japanese, QLocale::Japan).toCurrencyString(d);
    }
    return value.toString();
}

QString cPagedQuery::Fold(const QString &text)
{
    return text.toCaseFolded();
}

QString cPagedQuery::EscapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}
