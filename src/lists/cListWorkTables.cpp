/*
 * Builds the TEMP tables a list print works from: a selection table of marked keys for each run,
 * and the extraction sheet holding copied columns of the marked rows. Both builders read the whole
 * list statement, keep the rows whose key is marked and insert them one by one inside a
 * transaction. NukitoriColumns decides which columns the sheet needs, and MakeNukitoriTable
 * narrows that to the ones both sides have. DropWorkTables removes the tables carrying a prefix
 * and lets no error out, so it can be called from a destructor.
 */
#include "lists/cListWorkTables.h"

#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"

namespace cListWorkTables {
namespace {
const QString kSheet = QStringLiteral("B_抜取表");

QString quoted(const QString &name)
{
    // Doubling embedded quotes keeps the name a single identifier: a"b becomes "a""b". The copy is
    // needed because replace changes the string in place.
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Our own B_抜取表, made from the shared table's definition the first time.
void ensureSheet(const cDatabase &db)
{
    // TEMP tables are listed in sqlite_temp_master, not in the main schema, so a shared table of
    // the same name does not count as present.
    if (db.Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type='table' AND name=?"), {kSheet})
            .toLongLong() > 0)
        return;
    const Schema::TableDef *def = Schema::FindTable(kSheet);
    db.Execute(Schema::CreateTableSql(*def, QStringLiteral("temp.") + kSheet));
}

long keyNumber(const QVariant &v)
{
    return long(Vb::Val(v.toString()));
}
} // namespace

std::function<void(long row)> &NukitoriRowHook()
{
    static std::function<void(long)> hook;
    return hook;
}

QString MakeDmyTable(const cDatabase &db, const QString &prefix, const QString &time, const Source &list,
                     const QString &keyField, bool brokers, const Marks &marks, long &count)
{
    const QString name = prefix + time;
    const QString table = QStringLiteral("temp.") + quoted(name);
    count = 0;
    cTransaction tx(db);
    // A second run with the same prefix and time replaces the first one's table instead of adding
    // to it.
    db.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + table);
    db.Execute(QStringLiteral("CREATE TABLE ") + table +
               QStringLiteral(" (物件ID INTEGER DEFAULT 0, 顧客ID INTEGER DEFAULT 0, 業者ID INTEGER DEFAULT 0)"));
    cConnection &conn = *db.Connection();
    // Prepared only after the table has been created, as SQLite resolves table and column names
    // when it compiles a statement.
    cStatement insert(conn,
                      QStringLiteral("INSERT INTO ") + table +
                          (brokers ? QStringLiteral(" (業者ID) VALUES (?)") : QStringLiteral(" (物件ID) VALUES (?)")),
                      {}, cStatement::Access::Write);
    cStatement read(conn, QStringLiteral("SELECT ") + quoted(keyField) + QStringLiteral(" FROM (") + list.sql + u')',
                    list.params);
    while (read.Next()) {
        const QVariant key = read.Value(0);
        // The mark is looked up by the key's text as read; only the stored value is turned into a
        // number.
        if (!marks.IsMarked(key.toString()))
            continue;
        insert.Bind({qint64(keyNumber(key))});
        insert.Exec();
        ++count;
    }
    tx.Commit();
    // The name goes back unquoted and without "temp."; since the time puts colons in it, whoever
    // reads the table has to quote it.
    return name;
}

QStringList NukitoriColumns(const QList<ListPrintItem> &items, const QStringList &sortColumns)
{
    // Names that lead to no sheet column: 8 written out, 20 for the photos and 7 bases times 4
    // numbers, 56 in all. They are built once, on the first call.
    static const QStringList none = [] {
        QStringList n{QStringLiteral("原紙有無"),  QStringLiteral("間取1有無"), QStringLiteral("間取2有無"),
                      QStringLiteral("間取3有無"), QStringLiteral("間取4有無"), QStringLiteral("図面有無"),
                      QStringLiteral("地図有無"),  QStringLiteral("動画有無")};
        for (int i = 1; i <= 20; ++i)
            n << QStringLiteral("写真%1有無").arg(i);
        for (int i = 1; i <= 4; ++i)
            for (const char *base : {"諸費用名", "諸費用額", "接道種別", "位置指定", "接道方向", "幅員", "接面"})
                n << QString::fromUtf8(base) + QString::number(i);
        return n;
    }();
    static const QStringList moto = {QStringLiteral("元付業者名"), QStringLiteral("元付業者Tel"),
                                     QStringLiteral("元付業者Fax"), QStringLiteral("元付業者Email"),
                                     QStringLiteral("元付業者URL")};
    static const QStringList kyaku = {QStringLiteral("客付業者名"), QStringLiteral("客付業者Tel"),
                                      QStringLiteral("客付業者Fax"), QStringLiteral("客付業者Email"),
                                      QStringLiteral("客付業者URL")};
    QStringList cols{QStringLiteral("物件番号"), QStringLiteral("部屋数"), QStringLiteral("種別")};
    // Skipping repeats matters because the result becomes an INSERT column list, where a column
    // belongs once.
    auto add = [&](const QString &c) {
        if (!c.isEmpty() && !cols.contains(c))
            cols << c;
    };
    // Tests and adds in one step: true means the name was a derived one and its base column has
    // been taken in, so callers have nothing left to do for it.
    auto common = [&](const QString &name) {
        if (name == QStringLiteral("所在階"))
            add(QStringLiteral("地上階"));
        else if (name == QStringLiteral("土地面積(坪)"))
            add(QStringLiteral("土地面積"));
        else if (name == QStringLiteral("建物面積(坪)"))
            add(QStringLiteral("建物面積"));
        else
            return false;
        return true;
    };
    // Items 所在階, 住所, 元付業者名 and 元付業者Tel add 地上階, 住所1, 住所2 and 元付業者No after the three fixed columns;
    // the second broker item adds nothing new.
    for (const ListPrintItem &item : items) {
        const QString &n = item.FieldName;
        if (none.contains(n) || n == QStringLiteral("通し番号") || common(n))
            continue;
        if (n == QStringLiteral("住所")) {
            add(QStringLiteral("住所1"));
            add(QStringLiteral("住所2"));
        } else if (moto.contains(n)) {
            add(QStringLiteral("元付業者No"));
        } else if (kyaku.contains(n)) {
            add(QStringLiteral("客付業者No"));
        } else {
            add(n);
        }
    }
    for (const QString &s : sortColumns) {
        // Unlike print items, address and broker names are dropped here rather than replaced by
        // their base columns.
        if (none.contains(s) || s == QStringLiteral("住所") || moto.contains(s) || kyaku.contains(s) || common(s))
            continue;
        add(s);
    }
    return cols;
}

QString NukitoriOrder(const QString &query, const QStringList &sortColumns, const QString &order)
{
    QString sql = query + QStringLiteral(" ORDER BY 物件番号 DESC");
    // "desc" in any case, with or without blanks around it, sorts descending; any other text, even
    // an empty one, ascending. The one direction applies to each column of sortColumns.
    const QString dir = order.trimmed().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral(" DESC")
                            : QStringLiteral(" ASC");
    for (const QString &c : sortColumns)
        if (!c.isEmpty())
            sql += u',' + quoted(c) + dir;
    return sql;
}

long MakeNukitoriTable(const cDatabase &db, const Source &source, const Marks &marks, long limit, bool copyAll,
                       const QList<ListPrintItem> &items, const QStringList &sortColumns)
{
    const QStringList sheetCols = Schema::ColumnNames(kSheet);
    cTransaction tx(db);
    ensureSheet(db);
    // The sheet is kept between runs and only emptied, so it holds the rows of the latest run
    // alone.
    db.Execute(QStringLiteral("DELETE FROM temp.") + quoted(kSheet));
    cConnection &conn = *db.Connection();
    cStatement read(conn, source.sql, source.params);
    QStringList fields;
    for (int i = 0; i < read.ColumnCount(); ++i)
        fields << read.ColumnName(i);
    // Target column -> source column position.
    QList<QPair<QString, int>> copy;
    if (copyAll) {
        // Columns are paired purely by position, whatever their names, so the source must deliver
        // them in the sheet's order. The shorter side ends the pairing.
        for (int i = 0; i < sheetCols.size() && i < fields.size(); ++i)
            copy << qMakePair(sheetCols[i], i);
    } else {
        // Paired by name here; a column missing from the sheet or from the source is left out
        // silently.
        for (const QString &c : NukitoriColumns(items, sortColumns))
            if (sheetCols.contains(c) && fields.contains(c))
                copy << qMakePair(c, int(fields.indexOf(c)));
    }
    const int keyAt = int(fields.indexOf(QStringLiteral("物件番号")));
    QStringList names, marksQ;
    for (const auto &c : std::as_const(copy)) {
        names << quoted(c.first);
        marksQ << QStringLiteral("?");
    }
    long saved = 0;
    // Without a 物件番号 column in the source no mark can be tested, so the sheet stays empty and the
    // result is 0.
    if (!copy.isEmpty() && keyAt >= 0) {
        cStatement insert(conn,
                          QStringLiteral("INSERT INTO temp.") + quoted(kSheet) + QStringLiteral(" (") +
                              names.join(u',') + QStringLiteral(") VALUES (") + marksQ.join(u',') + u')',
                          {}, cStatement::Access::Write);
        while (read.Next()) {
            if (!marks.IsMarked(read.Value(keyAt).toString()))
                continue;
            // The hook gets the 1-based number of the row about to be stored, not of the row read;
            // an empty hook is skipped.
            if (const auto &hook = NukitoriRowHook())
                hook(saved + 1);
            QVariantList values;
            for (const auto &c : std::as_const(copy))
                values << read.Value(c.second);
            insert.Bind(values);
            insert.Exec();
            ++saved;
            // Only stored rows count: a limit of 2 stops after the second marked row, however many
            // unmarked ones came before. A limit of 0 or less means no limit.
            if (limit > 0 && saved >= limit)
                break;
        }
        // Leaving the loop at the limit keeps the SELECT active; resetting ends it before the
        // commit.
        read.Reset();
    }
    tx.Commit();
    return saved;
}

void DropWorkTables(const cDatabase &db, const QString &prefix)
{
    // An empty prefix would match every TEMP table of the connection, since instr finds an empty
    // text in any name.
    if (prefix.isEmpty())
        return;
    QStringList names;
    try {
        // The names are collected first and dropped after the loop, because SQLite refuses to drop
        // a table while a read is still active on the connection. With instr, a % or _ in the
        // prefix is an ordinary character, unlike with LIKE.
        for (cRecordset rs = db.OpenRecordset(
                 QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type='table' AND instr(name, ?)>0"),
                 {prefix});
             !rs.Eof(); rs.MoveNext())
            names << rs.Text(QStringLiteral("name"));
    } catch (...) {
        return;
    }
    for (const QString &n : std::as_const(names)) {
        // Each drop has its own try, so one failure does not keep the remaining tables from being
        // dropped.
        try {
            db.Execute(QStringLiteral("DROP TABLE temp.") + quoted(n));
        } catch (...) {
            // A table in use stays until the connection closes; it is ours alone.
        }
    }
}
} // namespace cListWorkTables
