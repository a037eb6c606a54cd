#include "data/cRecordset.h"

#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/Schema.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
const QString kSource = QStringLiteral("cRecordset");
const QString kRowId = QStringLiteral("__tvrowid");

QString key(const QString &name)
{
    return name.toCaseFolded();
}

// The text with quoted names, string literals and everything inside brackets blanked out, so that keyword searches
// see only the statement's own top level. Offsets stay those of the text.
QString topLevel(const QString &sql)
{
    QString m = sql;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            m[i] = u' ';
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            m[i] = u' ';
        } else if (c == u'[') {
            quote = u']';
            m[i] = u' ';
        } else if (c == u'(') {
            ++depth;
            m[i] = u' ';
        } else if (c == u')') {
            depth = std::max(0, depth - 1);
            m[i] = u' ';
        } else if (depth > 0) {
            m[i] = u' ';
        }
    }
    return m;
}

QString unquoteName(QString n)
{
    if (n.size() >= 2 && ((n.startsWith(u'"') && n.endsWith(u'"')) || (n.startsWith(u'[') && n.endsWith(u']'))))
        n = n.mid(1, n.size() - 2);
    return n;
}

bool isTable(cConnection &conn, const QString &name)
{
    const QString sql = QStringLiteral("SELECT type FROM sqlite_master WHERE name=? COLLATE NOCASE "
                                       "UNION ALL SELECT type FROM sqlite_temp_master WHERE name=? COLLATE NOCASE");
    QSqlQuery &q = conn.Prepared(sql, cConnection::Access::Read);
    conn.Run(q, {name, name}, sql, cConnection::Access::Read);
    const bool table = q.next() && q.value(0).toString() == QStringLiteral("table");
    q.finish();
    return table;
}
} // namespace

struct cRecordset::Impl
{
    std::shared_ptr<cConnection> conn;
    QString sql;     // the statement as the caller gave it (or built from a table name)
    QString execSql; // what runs: with the rowid column when updatable
    QVariantList params;
    QString table;      // set when updatable
    QString selectList; // for re-reading one row
    QString fromClause; // the table and its alias
    QSqlQuery q;
    QStringList names;                 // visible fields in order
    QHash<QString, int> exact;         // name as the result gives it -> column of the result
    QHash<QString, int> index;         // folded name -> column of the result
    QHash<QString, QString> tableCols; // folded name -> column name of the table
    struct Target
    {
        bool resolved = false;
        QString column; // the table's column, quoted
        bool yesNo = false;
    };
    QList<Target> targets;               // per result column, filled as fields are first set
    QHash<QList<int>, QString> writeSql; // INSERT / UPDATE text per set of columns written
    int rowidCol = -1;
    int columns = 0;
    QVariantList values;
    QVariantList ahead; // the next row, read early so the statement ends (and lets its lock go) with the last row
    bool hasAhead = false;
    bool haveRow = false, bof = true, eof = true, exhausted = false;
    int pos = -1;
    EditMode mode = EditNone;
    QList<int> pendingCols; // result columns set since AddNew / Edit, in order
    QVariantList pendingVals;

    void analyse(const QString &text);
    void run();
    void step();
    bool fetch();
    int column(const QString &name) const;
    const QVariant &current(const QString &name) const;
    const Target &target(const QString &field, int col);
    void clearPending()
    {
        pendingCols.clear();
        pendingVals.clear();
    }
};

void cRecordset::Impl::analyse(const QString &text)
{
    static const QRegularExpression bareName(QStringLiteral(R"(^\s*(\[[^\]]+\]|"[^"]+"|[^\s,;()]+)\s*$)"));
    const auto bare = bareName.match(text);
    if (bare.hasMatch() && bare.captured(1).compare(QStringLiteral("SELECT"), Qt::CaseInsensitive) != 0) {
        const QString name = unquoteName(bare.captured(1));
        sql = QStringLiteral("SELECT * FROM ") + MainDb::QuoteName(name);
        if (isTable(*conn, name)) {
            table = name;
            selectList = QStringLiteral("*");
            fromClause = MainDb::QuoteName(name);
        }
    } else {
        sql = text.trimmed();
        while (sql.endsWith(u';'))
            sql.chop(1);
        const QString top = topLevel(sql);
        static const QRegularExpression select(QStringLiteral(R"(^\s*SELECT\s+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression from(QStringLiteral(R"(\bFROM\b)"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression notSingle(
            QStringLiteral(R"(,|\b(JOIN|GROUP|HAVING|UNION|INTERSECT|EXCEPT|DISTINCT)\b)"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression aggregate(
            QStringLiteral(R"(\b(COUNT|SUM|MIN|MAX|AVG|TOTAL|GROUP_CONCAT)\s*\()"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression tableRef(
            QStringLiteral(
                R"(^\s*(\[[^\]]+\]|"[^"]+"|[^\s,;()\[\]"]+)(\s+(?:AS\s+)?(?!WHERE\b|ORDER\b|LIMIT\b)[^\s,;()]+)?)"),
            QRegularExpression::CaseInsensitiveOption);
        const auto s = select.match(top);
        const auto f = from.match(top);
        if (!s.hasMatch() || !f.hasMatch())
            return;
        const QString head = top.mid(s.capturedEnd(), f.capturedStart() - s.capturedEnd());
        const QString list = sql.mid(s.capturedEnd(), f.capturedStart() - s.capturedEnd());
        const qsizetype afterFrom = f.capturedEnd();
        const auto t = tableRef.match(sql.mid(afterFrom));
        if (!t.hasMatch() ||
            head.contains(QRegularExpression(QStringLiteral(R"(^\s*(DISTINCT|ALL)\b)"),
                                             QRegularExpression::CaseInsensitiveOption)) ||
            list.contains(aggregate) || top.mid(afterFrom + t.capturedEnd()).contains(notSingle) ||
            top.mid(afterFrom, t.capturedEnd()).contains(notSingle))
            return;
        const QString name = unquoteName(t.captured(1));
        if (!isTable(*conn, name))
            return;
        table = name;
        selectList = list.trimmed();
        fromClause = sql.mid(afterFrom, t.capturedEnd()).trimmed();
        execSql = QStringLiteral("SELECT rowid AS ") + kRowId + QStringLiteral(", ") + sql.mid(s.capturedEnd());
        return;
    }
    if (!table.isEmpty())
        execSql = QStringLiteral("SELECT rowid AS ") + kRowId + QStringLiteral(", * FROM ") + fromClause;
}

void cRecordset::Impl::run()
{
    q = QSqlQuery(conn->Db());
    q.setForwardOnly(true);
    const QString &text = execSql.isEmpty() ? sql : execSql;
    if (!q.prepare(text))
        conn->Raise(q.lastError(), text, cConnection::Access::Read);
    conn->Run(q, params, text, cConnection::Access::Read);
    if (names.isEmpty() && index.isEmpty()) {
        const QSqlRecord rec = q.record();
        columns = rec.count();
        for (int i = 0; i < rec.count(); ++i) {
            const QString n = rec.fieldName(i);
            if (n == kRowId && rowidCol < 0) {
                rowidCol = i;
                continue;
            }
            names << n;
            if (!exact.contains(n))
                exact.insert(n, i);
            if (!index.contains(key(n)))
                index.insert(key(n), i);
        }
    }
    exhausted = false;
    pos = -1;
    hasAhead = false; // a read that raises leaves no earlier row standing as the next one
    hasAhead = fetch();
    step();
    bof = !haveRow;
}

// Reads the next row of the statement into ahead; at the end the statement is finished at once, so the read lock
// goes with the last row and other computers can write (a record set on one row never holds it).
bool cRecordset::Impl::fetch()
{
    if (exhausted)
        return false;
    if (q.next()) {
        const int n = columns;
        ahead.resize(n);
        for (int i = 0; i < n; ++i)
            ahead[i] = q.value(i);
        return true;
    }
    const QSqlError error = q.lastError();
    q.finish();
    exhausted = true;
    if (error.isValid())
        conn->Raise(error, execSql.isEmpty() ? sql : execSql, cConnection::Access::Read);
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
    if (const auto e = exact.constFind(name); e != exact.constEnd())
        return *e;
    const auto it = index.constFind(key(name));
    if (it == index.constEnd())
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

const cRecordset::Impl::Target &cRecordset::Impl::target(const QString &field, int col)
{
    if (targets.size() != columns)
        targets.resize(columns);
    Target &t = targets[col];
    if (t.resolved)
        return t;
    if (tableCols.isEmpty()) {
        const QString sqlInfo = QStringLiteral("SELECT name FROM pragma_table_info(?)");
        QSqlQuery &info = conn->Prepared(sqlInfo, cConnection::Access::Read);
        conn->Run(info, {table}, sqlInfo, cConnection::Access::Read);
        while (info.next())
            tableCols.insert(key(info.value(0).toString()), info.value(0).toString());
        info.finish();
    }
    const auto it = tableCols.constFind(key(names.value(col < rowidCol || rowidCol < 0 ? col : col - 1, field)));
    if (it == tableCols.constEnd())
        throw TvError(DbErr::kFieldReadOnly, QStringLiteral("フィールド '%1' は更新できません。").arg(field), kSource);
    t.column = MainDb::QuoteName(*it);
    t.yesNo = Schema::IsYesNo(table, *it);
    t.resolved = true;
    return t;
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
    d->analyse(sqlOrTable);
    d->run();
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
    d->q.finish();
    d->q = QSqlQuery();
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

long cRecordset::RecordCount() const
{
    Impl &i = impl();
    QVariant n;
    i.conn->RunNative(QStringLiteral("SELECT COUNT(*) FROM (") + i.sql + QStringLiteral(")"), i.params,
                      cConnection::Access::Read, &n);
    return long(n.toLongLong());
}

int cRecordset::FieldCount() const
{
    return int(impl().names.size());
}
QString cRecordset::FieldName(int index) const
{
    return impl().names.value(index);
}
bool cRecordset::HasField(const QString &name) const
{
    return impl().index.contains(key(name));
}
QVariant cRecordset::Field(const QString &name) const
{
    return impl().current(name);
}

QString cRecordset::Text(const QString &name) const
{
    Impl &i = impl();
    const QVariant &v = i.current(name);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double && !i.table.isEmpty()) {
        // A Single column holds a float's value: shown with a Single's digits, as it was typed.
        const Schema::ColumnDef *col = Schema::FindColumn(i.table, name);
        if (col && col->type == QLatin1String(Schema::kSingle))
            return Vb::CStr(QVariant(float(v.toDouble())));
    }
    return v.typeId() == QMetaType::QString ? v.toString() : Vb::CStr(v);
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
    return !impl().table.isEmpty();
}
QString cRecordset::TableName() const
{
    return impl().table;
}
cRecordset::EditMode cRecordset::Mode() const
{
    return impl().mode;
}

static void requireUpdatable(const QString &table, const QString &sql)
{
    if (table.isEmpty())
        throw TvError(DbErr::kReadOnly,
                      QStringLiteral("データベースまたはオブジェクトが読み取り専用なので、更新できません。\nSQL: ") +
                          sql,
                      kSource);
}

void cRecordset::AddNew()
{
    Impl &i = impl();
    requireUpdatable(i.table, i.sql);
    i.clearPending();
    i.mode = EditAdd;
}

void cRecordset::Edit()
{
    Impl &i = impl();
    requireUpdatable(i.table, i.sql);
    if (!i.haveRow)
        throw TvError(DbErr::kNoCurrentRecord, Err::StandardDescription(DbErr::kNoCurrentRecord), kSource);
    // Read the row afresh: another computer may have changed or deleted it since it was fetched.
    const QString sql = QStringLiteral("SELECT rowid AS ") + kRowId + QStringLiteral(", ") + i.selectList +
                        QStringLiteral(" FROM ") + i.fromClause + QStringLiteral(" WHERE rowid=?");
    QSqlQuery &q = i.conn->Prepared(sql, cConnection::Access::Read);
    i.conn->Run(q, {i.values.value(i.rowidCol)}, sql, cConnection::Access::Read);
    if (!q.next()) {
        const bool failed = q.lastError().isValid();
        const QSqlError err = q.lastError();
        q.finish();
        if (failed)
            i.conn->Raise(err, sql, cConnection::Access::Read);
        throw TvError(DbErr::kRowDeleted,
                      Err::StandardDescription(DbErr::kRowDeleted) + QStringLiteral("\nSQL: ") + i.sql, kSource);
    }
    const int n = std::min<int>(q.record().count(), int(i.values.size()));
    for (int c = 0; c < n; ++c)
        i.values[c] = q.value(c);
    q.finish();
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
    const QVariant v = i.target(name, col).yesNo ? MainDb::YesNoValue(value) : MainDb::NormalizeBool(value);
    const qsizetype at = i.pendingCols.indexOf(col);
    if (at >= 0) {
        i.pendingVals[at] = v;
        return;
    }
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
    QString &sql = i.writeSql[sqlKey];
    if (sql.isEmpty()) {
        QStringList cols;
        for (int c : std::as_const(i.pendingCols))
            cols << i.targets[c].column;
        const QString table = MainDb::QuoteName(i.table);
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
        vals << i.values.value(i.rowidCol);
        if (i.conn->RunNative(sql, vals, cConnection::Access::Write) == 0)
            throw TvError(DbErr::kRowDeleted,
                          Err::StandardDescription(DbErr::kRowDeleted) + QStringLiteral("\nSQL: ") + sql, kSource);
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
