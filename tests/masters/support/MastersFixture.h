#pragma once
// What the masters' tests share: the postal fixture file, the stored pairs and the log rows.
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/mLogData.h"
#include "support/LogTest.h"
#include "support/TestSupport.h"

#include <QFile>

namespace MastersTest {
using TestSupport::S;

// About forty lines of the national list, cut byte for byte.
inline QString KenPart()
{
    return TestSupport::SourcePath(QStringLiteral("tests/masters/data/ken_part.csv"));
}

inline cDatabase Db()
{
    return cDatabase(MainDb::Acquire());
}

// "code address" of every stored row of the table, in code and address order.
inline QStringList Stored(const QString &table = S("郵便番号"))
{
    QStringList out;
    cRecordset rs = Db().OpenRecordset(S("SELECT 郵便番号, 住所 FROM \"%1\" ORDER BY 郵便番号, 住所").arg(table));
    for (; !rs.Eof(); rs.MoveNext())
        out << rs.Text(S("郵便番号")) + u' ' + rs.Text(S("住所"));
    return out;
}

using TestSupport::LogRows;

// A failure of the table's inserts once it holds `after` rows.
inline void FailInsertsAfter(const QString &table, int after)
{
    Db().Execute(S("CREATE TEMP TRIGGER fail_insert BEFORE INSERT ON main.\"%1\" WHEN (SELECT COUNT(*) FROM "
                   "main.\"%1\")>=%2 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                     .arg(table)
                     .arg(after));
}
} // namespace MastersTest
