#include "data/cRecordset.h"

#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cStatement.h"

#include <QHash>
#include <QRegularExpression>
#include <optional>
#include <sqlite3.h>

namespace {
const QString kSource = QStringLiteral("cRecordset");
const QString kRowId = QStringLiteral("__tvrowid");

QString key(const QString &name)
{
    return name.toCaseFolded();
}

QString unquoteName(QString n)
{
    if (n.size() >= 2 && ((n.startsWith(u'"') && n.endsWith(u'"')) || (n.startsWith(u'[') && n.endsWith(u']'))))
        n = n.mid(1, n.size() - 2);
    return n;
}

// Whether the statement folds several rows into one (an aggregate, a grouping, a window): its rows are then no
// table's rows, whatever the engine reports for a bare column.
bool folds(cConnection &conn, const QString &sql, const QVariantList &params)
{
    cStatement plan(conn, QStringLiteral("EXPLAIN ") + sql, params);
    while (plan.Next()) {
        if (plan.Value(1).toString().startsWith(QLatin1String("Agg"))) {
            plan.Reset();
            return true;
        }
    }
    return false;
}
} // namespace

// What a record set learns of its statement before the first row: the same for every record set opened on the
// same text, so the connection keeps it (the engine's column metadata and the plan's check for an aggregate cost
// more than a one-row read).
struct RecordsetPlan
{
    QString sql;         // the statement as the caller gave it (or built from a table name)
    QString execSql;     // what runs: with the rowid column when updatable
    QString table;       // set when updatable
    QString quotedTable; // with its database: "main"."諸費用マスタ"
    bool described = false;
    QStringList names;         // visible fields in order
    QHash<QString, int> exact; // name as the result gives it -> column of the result
    QHash<QString, int> index; // folded name -> column of the result
    QStringList origins;       // per result column: the table's column it reads, empty when it cannot be written
    QList<char> yesNo;         // per result column: whether the column it writes is a Yes/No column
    QString readSql;           // re-reads the written columns of one row
    QHash<QList<int>, QString> writeSql; // INSERT / UPDATE text per set of columns written
    int rowidCol = -1;
    int columns = 0;
};

struct cRecordset::Impl
{
    std::shared_ptr<cConnection> conn;
    QVariantList params;
    std::shared_ptr<RecordsetPlan> plan;
    std::optional<cStatement> q;
    QVariantList values;
    QVariantList ahead; // the next row, read early so the statement ends (and lets its lock go) with the last row
    bool hasAhead = false;
    bool haveRow = false, bof = true, eof = true, exhausted = false;
    int pos = -1;
    EditMode mode = EditNone;
    QList<int> pendingCols; // result columns set since AddNew / Edit, in order
    QList<int> pendingAt;   // per result column: its place in pendingCols, -1 when not set
    QVariantList pendingVals;

    // Whether the analysis came to a result that holds for the text (not a failure that may pass).
    bool analyse(const QString &text);
    void describe();
    void run();
    void step();
    bool fetch();
    int column(const QString &name) const;
    const QVariant &current(const QString &name) const;
    QString target(const QString &field, int col) const;
    void clearPending()
    {
        for (int c : std::as_const(pendingCols))
            pendingAt[c] = -1;
        pendingCols.clear();
        pendingVals.clear();
    }
};

// Which table a record set writes, and which of its columns, comes from the engine's own metadata of the prepared
// statement: a statement with the table's rowid in front (which a join, a view, a subquery or a compound refuses
// or leaves without a table) whose rows are no aggregate, each result column writing the column it reads.
bool cRecordset::Impl::analyse(const QString &text)
{
    RecordsetPlan &p = *plan;
    static const QRegularExpression bareName(QStringLiteral(R"(^\s*(\[[^\]]+\]|"[^"]+"|[^\s,;()]+)\s*$)"));
    const auto bare = bareName.match(text);
    if (bare.hasMatch() && bare.captured(1).compare(QStringLiteral("SELECT"), Qt::CaseInsensitive) != 0) {
        p.sql = QStringLiteral("SELECT * FROM ") + MainDb::QuoteName(unquoteName(bare.captured(1)));
    } else {
        p.sql = text.trimmed();
        while (p.sql.endsWith(u';'))
            p.sql.chop(1);
    }
    static const QRegularExpression select(QStringLiteral(R"(^\s*SELECT\s+(?!(DISTINCT|ALL)\b))"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto s = select.match(p.sql);
    if (!s.hasMatch())
        return true;
    const QString withRowid =
        QStringLiteral("SELECT rowid AS ") + kRowId + QStringLiteral(", ") + p.sql.mid(s.capturedEnd());
    try {
        cStatement probe(*conn, withRowid, params);
        const QString rowTable = probe.ColumnTable(0);
        if (rowTable.isEmpty() || probe.ColumnName(0) != kRowId)
            return true;
        const char *database = sqlite3_column_database_name(probe.Handle(), 0);
        const QString db = database ? QString::fromUtf8(database) : QStringLiteral("main");
        QStringList written;
        for (int i = 1; i < probe.ColumnCount(); ++i) {
            const char *d = sqlite3_column_database_name(probe.Handle(), i);
            const bool ours = probe.ColumnTable(i) == rowTable && d && QString::fromUtf8(d) == db;
            written << (ours ? probe.ColumnOrigin(i) : QString());
        }
        if (folds(*conn, withRowid, params))
            return true;
        p.table = rowTable;
        p.quotedTable = MainDb::QuoteName(db) + u'.' + MainDb::QuoteName(rowTable);
        p.origins = QStringList{QString()} + written;
        p.execSql = withRowid;
        return true;
    } catch (const TvError &) {
        // The statement without the rowid is read-only (a join's rowid is ambiguous): settled when it prepares on
        // its own, so the next record set of the same text is spared the probe; one that fails on its own fails
        // again with its own error when it runs.
        try {
            const cStatement plain(*conn, p.sql, params);
            return true;
        } catch (const TvError &) {
            return false;
        }
    }
}

void cRecordset::Impl::describe()
{
    RecordsetPlan &p = *plan;
    const cStatement &st = *q;
    p.columns = st.ColumnCount();
    for (int i = 0; i < p.columns; ++i) {
        const QString n = st.ColumnName(i);
        if (n == kRowId && p.rowidCol < 0 && !p.table.isEmpty()) {
            p.rowidCol = i;
            continue;
        }
        p.names << n;
        if (!p.exact.contains(n))
            p.exact.insert(n, i);
        if (!p.index.contains(key(n)))
            p.index.insert(key(n), i);
    }
    if (p.origins.size() != p.columns)
        p.origins = QStringList(p.columns, QString());
    for (const QString &origin : std::as_const(p.origins))
        p.yesNo << char(!origin.isEmpty() && Schema::IsYesNo(p.table, origin));
    p.described = true;
}

void cRecordset::Impl::run()
{
    if (!q) {
        q.emplace(*conn, plan->execSql.isEmpty() ? plan->sql : plan->execSql, params);
        if (!plan->described)
            describe();
    } else {
        q->Bind(params);
    }
    exhausted = false;
    pos = -1;
    hasAhead = false; // a read that raises leaves no earlier row standing as the next one
    hasAhead = fetch();
    step();
    bof = !haveRow;
}

// Reads the next row of the statement into ahead; at the end the statement is reset at once, so the read lock
// goes with the last row and other computers can write (a record set on one row never holds it).
bool cRecordset::Impl::fetch()
{
    if (exhausted)
        return false;
    try {
        if (q->Next()) {
            q->ReadRow(ahead);
            return true;
        }
    } catch (...) {
        exhausted = true;
        throw;
    }
    exhausted = true;
    return false;
}

void cRecordset::Impl::step()
{
    if (!hasAhead) {
        haveRow = false;
        eof = true;
        return;
    }
    values.swap(ahead);
    haveRow = true;
    eof = false;
    ++pos;
    hasAhead = false; // as in run
    hasAhead = fetch();
}

int cRecordset::Impl::column(const QString &name) const
{
    if (const auto e = plan->exact.constFind(name); e != plan->exact.constEnd())
        return *e;
    const auto it = plan->index.constFind(key(name));
    if (it == plan->index.constEnd())
        throw TvError(DbErr::kItemNotFound, QStringLiteral("このコレクションには項目 '%1' がありません。").arg(name),
                      kSource);
    return *it;
}

const QVariant &cRecordset::Impl::current(const QString &name) const
{
    const int c = column(name);
    if (!haveRow)
        throw TvError(DbErr::kNoCurrentRecord, Err::StandardDescription(DbErr::kNoCurrentRecord), kSource);
    return values[c];
}

QString cRecordset::Impl::target(const QString &field, int col) const
{
    const QString origin = plan->origins.value(col);
    if (origin.isEmpty())
        throw TvError(DbErr::kFieldReadOnly, QStringLiteral("フィールド '%1' は更新できません。").arg(field), kSource);
    return origin;
}

cRecordset::cRecordset() = default;
cRecordset::cRecordset(cRecordset &&) noexcept = default;
cRecordset &cRecordset::operator=(cRecordset &&) noexcept = default;
cRecordset::~cRecordset()
{
    Close();
}

cRecordset::cRecordset(std::shared_ptr<cConnection> connection, const QString &sqlOrTable, const QVariantList &params)
    : d(std::make_unique<Impl>())
{
    if (!connection)
        throw TvError(91, Err::StandardDescription(91), kSource);
    d->conn = std::move(connection);
    d->params = params;
    const QString planKey = QString::number(params.size()) + u'\x1f' + sqlOrTable;
    d->plan = d->conn->FindPlan(planKey);
    if (d->plan) {
        d->run();
        return;
    }
    d->plan = std::make_shared<RecordsetPlan>();
    const bool settled = d->analyse(sqlOrTable);
    d->run();
    if (settled)
        d->conn->KeepPlan(planKey, d->plan);
}

cRecordset::Impl &cRecordset::impl() const
{
    if (!d)
        throw TvError(91, Err::StandardDescription(91), kSource);
    return *d;
}

bool cRecordset::IsOpen() const
{
    return bool(d);
}

void cRecordset::Close()
{
    if (!d)
        return;
    d->q.reset();
    d.reset();
}

bool cRecordset::Bof() const
{
    return impl().bof;
}
bool cRecordset::Eof() const
{
    return impl().eof;
}

void cRecordset::MoveFirst()
{
    Impl &i = impl();
    if (i.bof && i.eof)
        throw TvError(DbErr::kNoCurrentRecord, Err::StandardDescription(DbErr::kNoCurrentRecord), kSource);
    i.mode = EditNone;
    if (i.haveRow && i.pos == 0)
        return;
    i.run();
}

void cRecordset::MoveNext()
{
    Impl &i = impl();
    if (i.eof)
        throw TvError(DbErr::kNoCurrentRecord, Err::StandardDescription(DbErr::kNoCurrentRecord), kSource);
    i.mode = EditNone;
    i.step();
    i.bof = false;
}

void cRecordset::MoveLast()
{
    Impl &i = impl();
    if (i.bof && i.eof)
        throw TvError(DbErr::kNoCurrentRecord, Err::StandardDescription(DbErr::kNoCurrentRecord), kSource);
    i.mode = EditNone;
    if (!i.haveRow)
        i.run();
    while (i.hasAhead)
        i.step();
    i.bof = false;
}

namespace {
// The statement without its closing ORDER BY, which changes no count but makes the engine sort every row of
// the subquery it counts. Kept whole when a LIMIT or a parameter follows the ORDER BY, or a comment appears.
QString withoutClosingOrder(const QString &sql)
{
    const auto word = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c.unicode() >= 0x80; };
    const auto keywordAt = [&](qsizetype at, QLatin1StringView kw) {
        return QStringView(sql).mid(at, kw.size()).compare(kw, Qt::CaseInsensitive) == 0 &&
               (at == 0 || !word(sql.at(at - 1))) && (at + kw.size() >= sql.size() || !word(sql.at(at + kw.size())));
    };
    qsizetype order = -1;
    int depth = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            const qsizetype end = sql.indexOf(close, i + 1);
            if (end < 0)
                return sql;
            i = end;
        } else if ((c == u'-' && sql.mid(i, 2) == u"--") || (c == u'/' && sql.mid(i, 2) == u"/*")) {
            return sql;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (order >= 0 && (c == u'?' || c == u':' || c == u'@' || c == u'$')) {
            return sql;
        } else if (depth == 0 && keywordAt(i, QLatin1StringView("LIMIT")) && order >= 0) {
            return sql;
        } else if (depth == 0 && keywordAt(i, QLatin1StringView("ORDER"))) {
            qsizetype j = i + 5;
            while (j < sql.size() && sql.at(j).isSpace())
                ++j;
            if (j > i + 5 && keywordAt(j, QLatin1StringView("BY")))
                order = i;
        }
    }
    return order >= 0 ? sql.left(order) : sql;
}
} // namespace

long cRecordset::RecordCount() const
{
    Impl &i = impl();
    QVariant n;
    i.conn->RunNative(QStringLiteral("SELECT COUNT(*) FROM (") + withoutClosingOrder(i.plan->sql) + QStringLiteral(")"),
                      i.params, cConnection::Access::Read, &n);
    return long(n.toLongLong());
}

int cRecordset::FieldCount() const
{
    return int(impl().plan->names.size());
}
QString cRecordset::FieldName(int index) const
{
    return impl().plan->names.value(index);
}
bool cRecordset::HasField(const QString &name) const
{
    return impl().plan->index.contains(key(name));
}
const Schema::ColumnDef *cRecordset::FieldColumn(const QString &name) const
{
    Impl &i = impl();
    const int col = i.column(name);
    if (!i.q)
        return nullptr;
    return Schema::FindColumn(i.q->ColumnTable(col), i.q->ColumnOrigin(col));
}

QVariant cRecordset::Field(const QString &name) const
{
    return impl().current(name);
}

QString cRecordset::Text(const QString &name) const
{
    return TextAt(impl().column(name));
}

int cRecordset::FieldSlot(const QString &name) const
{
    return impl().column(name);
}

QString cRecordset::TextAt(int slot) const
{
    Impl &i = impl();
    if (!i.haveRow)
        throw TvError(DbErr::kNoCurrentRecord, Err::StandardDescription(DbErr::kNoCurrentRecord), kSource);
    const QVariant &v = i.values.at(slot);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double && !i.plan->table.isEmpty()) {
        // A Single column holds a float's value: shown with a Single's digits, as it was typed.
        const Schema::ColumnDef *col = Schema::FindColumn(i.plan->table, i.plan->origins.value(slot));
        if (col && col->type == QLatin1String(Schema::kSingle))
            return Vb::CStr(QVariant(float(v.toDouble())));
    }
    return v.typeId() == QMetaType::QString ? v.toString() : Vb::CStr(v);
}

QVariant cRecordset::TextValueAt(int slot) const
{
    const Impl &i = impl();
    if (i.haveRow && i.values.at(slot).typeId() == QMetaType::QString)
        return i.values.at(slot);
    return TextAt(slot);
}

QVariant cRecordset::Value(const QString &name) const
{
    const QVariant &v = impl().current(name);
    if (v.isNull())
        throw TvError(DbErr::kInvalidNull,
                      Err::StandardDescription(DbErr::kInvalidNull) + QStringLiteral(" (") + name + QStringLiteral(")"),
                      kSource);
    return v;
}

bool cRecordset::IsNull(const QString &name) const
{
    return impl().current(name).isNull();
}

bool cRecordset::Updatable() const
{
    return !impl().plan->table.isEmpty();
}
QString cRecordset::TableName() const
{
    return impl().plan->table;
}
cRecordset::EditMode cRecordset::Mode() const
{
    return impl().mode;
}

static void requireUpdatable(const QString &table, const QString &sql)
{
    if (table.isEmpty())
        throw TvError(DbErr::kReadOnly,
                      QStringLiteral("データベースまたはオブジェクトが読み取り専用なので、更新できません。"), kSource,
                      QStringLiteral("SQL: ") + sql);
}

void cRecordset::AddNew()
{
    Impl &i = impl();
    requireUpdatable(i.plan->table, i.plan->sql);
    i.clearPending();
    i.mode = EditAdd;
}

void cRecordset::Edit()
{
    Impl &i = impl();
    requireUpdatable(i.plan->table, i.plan->sql);
    if (!i.haveRow)
        throw TvError(DbErr::kNoCurrentRecord, Err::StandardDescription(DbErr::kNoCurrentRecord), kSource);
    // Read the row afresh: another computer may have changed or deleted it since it was fetched.
    if (i.plan->readSql.isEmpty()) {
        QStringList cols;
        for (int c = 0; c < int(i.plan->origins.size()); ++c) {
            const QString &origin = i.plan->origins[c];
            cols << (c == i.plan->rowidCol ? QStringLiteral("rowid")
                     : origin.isEmpty()    ? QStringLiteral("NULL")
                                           : MainDb::QuoteName(origin));
        }
        i.plan->readSql = QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                          i.plan->quotedTable + QStringLiteral(" WHERE rowid=?");
    }
    cStatement q(*i.conn, i.plan->readSql, {i.values.value(i.plan->rowidCol)});
    if (!q.Next())
        throw TvError(DbErr::kRowDeleted, Err::StandardDescription(DbErr::kRowDeleted), kSource,
                      QStringLiteral("SQL: ") + i.plan->sql);
    // Columns the record set computes keep the values the statement gave them.
    for (int c = 0; c < int(i.values.size()); ++c) {
        if (c == i.plan->rowidCol || !i.plan->origins.value(c).isEmpty())
            i.values[c] = q.Value(c);
    }
    i.clearPending();
    i.mode = EditInProgress;
}

void cRecordset::SetField(const QString &name, const QVariant &value)
{
    Impl &i = impl();
    if (i.mode == EditNone)
        throw TvError(DbErr::kUpdateWithoutEdit, QStringLiteral("AddNew または Edit を実行せずに値を設定しました。"),
                      kSource);
    const int col = i.column(name);
    i.target(name, col);
    const QVariant v = i.plan->yesNo.value(col) ? MainDb::YesNoValue(value) : MainDb::NormalizeBool(value);
    if (i.pendingAt.size() <= col)
        i.pendingAt.resize(col + 1, -1);
    if (const int at = i.pendingAt[col]; at >= 0) {
        i.pendingVals[at] = v;
        return;
    }
    i.pendingAt[col] = int(i.pendingCols.size());
    i.pendingCols.append(col);
    i.pendingVals.append(v);
}

void cRecordset::Update()
{
    Impl &i = impl();
    if (i.mode == EditNone)
        throw TvError(DbErr::kUpdateWithoutEdit,
                      QStringLiteral("AddNew または Edit を実行せずに Update を実行しました。"), kSource);
    const bool adding = i.mode == EditAdd;
    if (!adding && i.pendingCols.isEmpty()) {
        i.mode = EditNone;
        return;
    }
    // The text depends only on which columns are written; built once per set of columns.
    QList<int> sqlKey = i.pendingCols;
    sqlKey.append(adding ? -1 : -2);
    QString &sql = i.plan->writeSql[sqlKey];
    if (sql.isEmpty()) {
        QStringList cols;
        for (int c : std::as_const(i.pendingCols))
            cols << MainDb::QuoteName(i.plan->origins[c]);
        const QString &table = i.plan->quotedTable;
        if (adding && cols.isEmpty())
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES");
        else if (adding)
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(QLatin1Char(',')) +
                  QStringLiteral(") VALUES (") + QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                  QStringLiteral(")");
        else
            sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + cols.join(QStringLiteral("=?,")) +
                  QStringLiteral("=? WHERE rowid=?");
    }
    if (adding) {
        i.conn->RunNative(sql, i.pendingVals, cConnection::Access::Write);
    } else {
        QVariantList vals = i.pendingVals;
        vals << i.values.value(i.plan->rowidCol);
        if (i.conn->RunNative(sql, vals, cConnection::Access::Write) == 0)
            throw TvError(DbErr::kRowDeleted, Err::StandardDescription(DbErr::kRowDeleted), kSource,
                          QStringLiteral("SQL: ") + sql);
        for (qsizetype k = 0; k < i.pendingCols.size(); ++k)
            i.values[i.pendingCols[k]] = i.pendingVals[k];
    }
    i.clearPending();
    i.mode = EditNone;
}

void cRecordset::CancelUpdate()
{
    Impl &i = impl();
    if (i.mode == EditNone)
        throw TvError(DbErr::kUpdateWithoutEdit,
                      QStringLiteral("AddNew または Edit を実行せずに CancelUpdate を実行しました。"), kSource);
    i.clearPending();
    i.mode = EditNone;
}
