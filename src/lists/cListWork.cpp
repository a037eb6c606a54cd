/*
 * Ties the work tables of one list window to a connection and a name prefix, and runs the window's
 * list statements on that connection. A Source pairs a SELECT with its bound values; Keys and
 * Sorted wrap it as a subquery, so the inner statement and its parameters stay unchanged. The
 * table building itself is passed on to cListWorkTables. ReportMarks goes the other way and turns
 * a finished selection table back into key texts.
 */
#include "lists/cListWork.h"

#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/cPagedQuery.h"
#include "lists/mListQueries.h"

cListWork::cListWork(const QString &computerName)
    : m_prefix(mListQueries::MakeWorkTablePrefix(computerName)), m_db(MainDb::Acquire())
{}

cListWork::~cListWork()
{
    // The members still exist while this body runs, so the tables are dropped before the
    // connection is released.
    if (m_db.IsOpen())
        cListWorkTables::DropWorkTables(m_db, m_prefix);
}

QString cListWork::MakeDmyTable(const QString &time, const Source &list, const QString &keyField, bool brokers,
                                const Marks &marks, long &count) const
{
    return cListWorkTables::MakeDmyTable(m_db, m_prefix, time, list, keyField, brokers, marks, count);
}

long cListWork::MakeNukitoriTable(const Source &source, const Marks &marks, long limit, bool copyAll,
                                  const QList<ListPrintItem> &items, const QStringList &sortColumns) const
{
    return cListWorkTables::MakeNukitoriTable(m_db, source, marks, limit, copyAll, items, sortColumns);
}

long cListWork::Count(const Source &source) const
{
    return cPagedQuery::TotalCountOf(m_db.Connection(), source.sql, source.params);
}

cRecordset cListWork::Rows(const Source &source) const
{
    return m_db.OpenRecordset(source.sql, source.params);
}

QStringList cListWork::Keys(const Source &source, const QString &key, const QString &condition) const
{
    QString sql = QStringLiteral("SELECT ") + MainDb::QuoteName(key) + QStringLiteral(" FROM (") + source.sql + u')';
    // Only the source's own values are bound, so the condition must carry its values in its text
    // and add no placeholder.
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    QStringList keys;
    for (cRecordset rs = m_db.OpenRecordset(sql, source.params); !rs.Eof(); rs.MoveNext())
        keys << rs.Text(key);
    return keys;
}

cListWork::Source cListWork::Sorted(const Source &source, const QString &orderBy)
{
    return {QStringLiteral("SELECT * FROM (") + source.sql + QStringLiteral(") ORDER BY ") + orderBy, source.params};
}

QString cListWork::BrokerSortTerm(int index)
{
    static const QString terms[] = {QStringLiteral("\"元付業者Tel\""), QStringLiteral("\"元付業者名\""),
                                    QStringLiteral("\"元付業者No\""),
                                    QStringLiteral("(SELECT 業者名フリガナ FROM 業者マスタ WHERE 業者マスタ.業者No = "
                                                   "\"元付業者No\")")};
    // An index out of range is clamped: -1 gives the Tel term, 9 the kana lookup.
    return terms[qBound(0, index, 3)];
}

QString cListWork::KeyText(const QVariant &value)
{
    // Going through a whole number gives one spelling per key: 12 as a number and "12" as text
    // both become "12".
    return QString::number(qint64(Vb::Val(value.toString())));
}

QSet<QString> cListWork::ReportMarks(const QString &tableName, int reportType)
{
    return ReportMarks(cDatabase(MainDb::Acquire()), tableName, reportType);
}

QSet<QString> cListWork::ReportMarks(const cDatabase &db, const QString &tableName, int reportType)
{
    // The table's name holds ":" and comes from our own work-table rule; it is quoted as an identifier.
    QSet<QString> marks;
    for (cRecordset rs =
             db.OpenRecordset(QStringLiteral("SELECT 物件ID, 顧客ID, 業者ID FROM ") + MainDb::QuoteName(tableName));
         !rs.Eof(); rs.MoveNext()) {
        // The report type must suit the way the table was filled, because a column that was not
        // filled holds its default 0. For type 4, property 15 with customer 7 gives "15|7". Rows
        // with equal keys collapse into one mark.
        if (reportType == 3)
            marks.insert(KeyText(rs.Field(QStringLiteral("顧客ID"))));
        else if (reportType == 4)
            marks.insert(KeyText(rs.Field(QStringLiteral("物件ID"))) + u'|' +
                         KeyText(rs.Field(QStringLiteral("顧客ID"))));
        else if (reportType == 6 || reportType == 7)
            marks.insert(KeyText(rs.Field(QStringLiteral("業者ID"))));
        else
            marks.insert(KeyText(rs.Field(QStringLiteral("物件ID"))));
    }
    return marks;
}
