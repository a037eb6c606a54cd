/*
 * Keeps the member properties of a building in a temporary SQLite table, where they can be added,
 * selected and excluded before anything is stored. MakeDmyTable has to run first: it copies the
 * column layout of the list query and adds the two flags. RefillMembers then loads a building's
 * members, the member functions change rows or flags, and MemberQuery with WithMemberOrder gives
 * the statement for showing them. The table is the only shared state, and every function that
 * works on it is given its name. DropWorkTables ignores database errors; the others let them
 * through to the caller.
 */
#include "buildings/TouWorkTable.h"

#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/RecordFields.h"
#include "data/SortOrderCheck.h"
#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "data/cStatement.h"
#include "data/mShellTv.h"

namespace TouWork {
namespace {
// Work table names contain the computer's name and column names are Japanese, so both are quoted
// before they enter a statement.
QString q(const QString &name)
{
    return MainDb::QuoteName(name);
}

// Callers append their own WHERE on B_物件.物件番号, so the text must name that table and end where a
// WHERE may follow. It is fetched once and kept for the whole run.
const QString &BaseSelect()
{
    static const QString lst0 = cSQLStringX().SourceQuery(QStringLiteral("lst0"));
    return lst0;
}

// The work table's columns without the two flags, in table order.
QStringList CopiedColumns(cDatabase &db, const QString &tableName)
{
    // Serves as the target list of INSERT ... SELECT, which pairs columns by position: the source
    // query must give as many columns in the same order. The flags are left out so that new rows
    // take their default of 0. The names come back already quoted.
    QStringList cols;
    cRecordset rs = db.OpenRecordset(QStringLiteral("PRAGMA temp.table_info(") + q(tableName) + u')');
    while (!rs.Eof()) {
        const QString n = rs.Text(QStringLiteral("name"));
        if (n != u"選択フラグ" && n != u"削除フラグ")
            cols << q(n);
        rs.MoveNext();
    }
    return cols;
}
} // namespace

QString MakeWorkTablePrefix(const QString &computerName)
{
    // A set of single characters, not a pattern: each one is removed wherever it stands. "PC-01
    // (A)" becomes "PC01A", giving the prefix 棟マスタワーク_PC01A.
    static const QString removed = QStringLiteral("[!:;/\\\"#$&()|`{*}<>!?', ]-");
    QString name = computerName;
    for (QChar c : removed)
        name.remove(c);
    return QStringLiteral("棟マスタワーク_") + name;
}

QString WorkTableName(const QString &prefix, const QTime &time)
{
    // Adds exactly six digits, 090507 for 9:05:07, and DropWorkTables recognises leftovers by that
    // length. Two calls with one prefix within the same second give the same name.
    return prefix + time.toString(QStringLiteral("HHmmss"));
}

void DropWorkTables(cDatabase &db, const QString &tableName, const QString &prefix)
{
    // The names are gathered first and the tables dropped afterwards, because SQLite refuses to
    // drop a table while a query on the connection is still being read.
    QStringList names;
    Err::Catch(
        [&] {
            cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type='table'"));
            while (!rs.Eof()) {
                names << rs.Text(QStringLiteral("name"));
                rs.MoveNext();
            }
        },
        [](const TvError &) {});
    for (const QString &n : names) {
        bool leftover = false;
        // A leftover is the prefix plus six characters that read as a number. The exact length
        // spares longer computer names: for a prefix ending in PC1, a table ending in PC10090507
        // has seven characters more and stays.
        if (n != tableName && n.startsWith(prefix) && n.size() == prefix.size() + 6) {
            bool digits = false;
            n.mid(prefix.size()).toInt(&digits);
            leftover = digits;
        }
        // Each drop is caught by itself, so one table that cannot be dropped does not keep the
        // rest.
        if (n == tableName || leftover)
            Err::Catch([&] { db.Execute(QStringLiteral("DROP TABLE temp.") + q(n)); }, [](const TvError &) {});
    }
}

void MakeDmyTable(cDatabase &db, const QString &tableName)
{
    // The condition on number 0 is there to take over the columns without rows. CREATE TABLE AS
    // copies no keys, so nothing in the table itself stops a property from being entered twice;
    // IncludeMember looks first for that reason.
    db.Execute(QStringLiteral("CREATE TEMP TABLE ") + q(tableName) + QStringLiteral(" AS SELECT * FROM ( ") +
               BaseSelect() + QStringLiteral(" WHERE B_物件.物件番号=0 )"));
    db.Execute(QStringLiteral("ALTER TABLE temp.") + q(tableName) +
               QStringLiteral(" ADD COLUMN 選択フラグ SMALLINT DEFAULT 0"));
    db.Execute(QStringLiteral("ALTER TABLE temp.") + q(tableName) +
               QStringLiteral(" ADD COLUMN 削除フラグ SMALLINT DEFAULT 0"));
}

void RefillMembers(cDatabase &db, const QString &tableName, qint32 touNo)
{
    // Excluded rows and selections go too, so unsaved changes to the members are lost. Should the
    // insert below fail, the table stays empty unless the caller's transaction brings the rows
    // back.
    db.Execute(QStringLiteral("DELETE FROM temp.") + q(tableName));
    const QString tms = cSQLStringX().SourceQuery(QStringLiteral("tms"));
    db.Execute(QStringLiteral("INSERT INTO temp.") + q(tableName) + u'(' + CopiedColumns(db, tableName).join(u',') +
                   QStringLiteral(") ") + tms + QStringLiteral(" WHERE 棟物件.棟番号=?"),
               {touNo});
}

// Excluded rows are included, unlike in MemberQuery with withoutExcluded.
QString AllRowsQuery(const QString &tableName)
{
    return QStringLiteral("SELECT * FROM ") + q(tableName);
}

QString MemberQuery(cSQLStringX &sql, const QString &tableName, bool withoutExcluded)
{
    QString base = QStringLiteral("SELECT * FROM ") + q(tableName);
    // A null flag would also fail this test and hide its row; the column default of 0 keeps new
    // rows listed.
    if (withoutExcluded)
        base += QStringLiteral(" WHERE 削除フラグ<>1");
    sql.SetQuery(base);
    sql.QueryClassOn(base);
    return sql.Query();
}

QString WithMemberOrder(cDatabase &db, const QString &query, const QString &items, const QString &order)
{
    // A query that already carries an order is left alone, since a second ORDER BY would be a
    // syntax error.
    if (query.contains(QStringLiteral("ORDER BY")))
        return query;
    // The work table is this connection's own: its columns come from the prepared statement.
    QStringList columns;
    {
        cStatement st(*db.Connection(), query);
        for (int i = 0; i < st.ColumnCount(); ++i)
            columns << st.ColumnName(i);
    }
    const QStringList terms =
        SortOrderCheck::Terms(query, columns, mShellTv::MergeSortKeys(items, QStringLiteral("物件番号")),
                              order.isEmpty() ? QStringLiteral("ASC") : order);
    // Without usable terms the query goes back unsorted, as a bare ORDER BY would not parse.
    return terms.isEmpty() ? query : query + QStringLiteral(" ORDER BY ") + terms.join(u',');
}

int FilterIndexOfRibbon(int ribbon)
{
    return ribbon == 0 ? 0 : ribbon == 1 ? 4 : 5;
}

// Ribbon 1 stands for the whole range 1 to 4, although choosing it sets 4: at index 2 it changes
// nothing, at 0 or 5 it does.
bool RibbonChangesFilter(int ribbon, int filterIndex)
{
    if (ribbon == 0)
        return filterIndex != 0;
    if (ribbon == 1)
        return filterIndex < 1 || filterIndex > 4;
    return filterIndex != 5;
}

void SetSelectFlag(cDatabase &db, const QString &tableName, qint64 bukkenNo, int flag)
{
    // A number that is not in the table changes no row and raises no error.
    db.Execute(QStringLiteral("UPDATE ") + q(tableName) + QStringLiteral(" SET 選択フラグ=? WHERE 物件番号=?"),
               {flag, bukkenNo});
}

QSet<qint64> ListedSelection(cDatabase &db, const QString &tableName)
{
    QSet<qint64> numbers;
    // Leaves out excluded rows, which SelectedMembers does not. The two differ when a row is
    // selected after its exclusion, because ExcludeMember clears the selection.
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 物件番号 FROM ") + q(tableName) +
                                     QStringLiteral(" WHERE 選択フラグ=1 AND 削除フラグ<>1"));
    while (!rs.Eof()) {
        numbers.insert(qint64(Vb::NumberOf(rs.Field(QStringLiteral("物件番号")))));
        rs.MoveNext();
    }
    return numbers;
}

BukkenStatus ReadBukkenStatus(cDatabase &db, qint64 bukkenNo)
{
    BukkenStatus s;
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 種別 FROM B_物件 WHERE 物件番号=?"), {bukkenNo});
    if (!rs.Eof()) {
        // Kind 0 is a real kind, so callers must look at found before they trust syubetu.
        s.found = true;
        s.syubetu = int(Vb::NumberOf(rs.Field(QStringLiteral("種別"))));
    }
    return s;
}

QVariant ListedKind(cDatabase &db, qint64 bukkenNo)
{
    // Takes the kind as the list query yields it, where ReadBukkenStatus reads B_物件 directly. It
    // stays a QVariant so that a null can be told from kind 0.
    return db.Scalar(QStringLiteral("SELECT 種別 FROM (") + cSQLStringX().SourceQuery(QStringLiteral("lst0")) +
                         QStringLiteral(" WHERE B_物件.物件番号=?)"),
                     {bukkenNo});
}

void IncludeMember(cDatabase &db, const QString &tableName, qint64 bukkenNo, bool clearSelect)
{
    const QVariant there = db.Scalar(
        QStringLiteral("SELECT 物件番号 FROM ") + q(tableName) + QStringLiteral(" WHERE 物件番号=?"), {bukkenNo});
    if (there.isNull()) {
        // A number the list query does not find inserts nothing and raises no error.
        db.Execute(QStringLiteral("INSERT INTO temp.") + q(tableName) + u'(' + CopiedColumns(db, tableName).join(u',') +
                       QStringLiteral(") ") + BaseSelect() + QStringLiteral(" WHERE B_物件.物件番号=?"),
                   {bukkenNo});
        return;
    }
    // A row already there keeps its data as first copied and merely loses its exclusion;
    // ReplaceMember is the one that reads the property again.
    db.Execute(
        QStringLiteral("UPDATE ") + q(tableName) +
            (clearSelect ? QStringLiteral(" SET 選択フラグ=0, 削除フラグ=0") : QStringLiteral(" SET 削除フラグ=0")) +
            QStringLiteral(" WHERE 物件番号=?"),
        {bukkenNo});
}

QList<qint64> SelectedMembers(cDatabase &db, const QString &tableName)
{
    QList<qint64> numbers;
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 物件番号 FROM ") + q(tableName) +
                                     QStringLiteral(" WHERE 選択フラグ=1"));
    while (!rs.Eof()) {
        numbers << qint64(Vb::NumberOf(rs.Field(QStringLiteral("物件番号"))));
        rs.MoveNext();
    }
    return numbers;
}

void ExcludeMember(cDatabase &db, const QString &tableName, qint64 bukkenNo)
{
    // The row stays with its mark, so the save can still see which member was taken out and
    // IncludeMember can bring it back.
    db.Execute(QStringLiteral("UPDATE ") + q(tableName) +
                   QStringLiteral(" SET 選択フラグ=0, 削除フラグ=1 WHERE 物件番号=?"),
               {bukkenNo});
}

void ReplaceMember(cDatabase &db, const QString &tableName, qint64 bukkenNo, int kind)
{
    // The old row goes first, whatever follows: a property that was deleted or now has another
    // kind disappears from the table. One that is still there comes back with fresh data and both
    // flags at 0, so a selection or exclusion must be set again.
    db.Execute(QStringLiteral("DELETE FROM ") + q(tableName) + QStringLiteral(" WHERE 物件番号=?"), {bukkenNo});
    const QVariant there =
        db.Scalar(QStringLiteral("SELECT 物件番号 FROM B_物件 WHERE 種別 = ? AND 物件番号= ?"), {kind, bukkenNo});
    if (there.isNull())
        return;
    db.Execute(QStringLiteral("INSERT INTO temp.") + q(tableName) + u'(' + CopiedColumns(db, tableName).join(u',') +
                   QStringLiteral(") ") + BaseSelect() + QStringLiteral(" WHERE B_物件.物件番号=?"),
               {bukkenNo});
}
void TakeListNames(cDatabase &db, const QString &tableName)
{
    const QStringList have = CopiedColumns(db, tableName);
    QStringList sets;
    for (const char *name : {"種目", "バス停種別", "建物構造", "土地権利"}) {
        const QString col = q(QString::fromUtf8(name));
        // Both sides are quoted names, so they compare directly. A column the table lacks is
        // skipped, as naming it would make the whole UPDATE fail.
        if (have.contains(col))
            sets << col + QStringLiteral("=(SELECT b.") + col +
                        QStringLiteral(" FROM B_物件 b WHERE b.物件番号=w.物件番号)");
    }
    if (sets.isEmpty())
        return;
    // The alias w lets the inner queries refer to the row being updated. Without the EXISTS test a
    // member whose property is gone would have these columns set to null; with it, the row keeps
    // its old values.
    db.Execute(QStringLiteral("UPDATE temp.") + q(tableName) + QStringLiteral(" AS w SET ") + sets.join(u',') +
               QStringLiteral(" WHERE EXISTS (SELECT 1 FROM B_物件 b WHERE b.物件番号=w.物件番号)"));
}

} // namespace TouWork
