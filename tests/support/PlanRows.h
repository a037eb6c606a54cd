#pragma once
// The layouts of B_間取マスタ as the display-order tests lay them out and read them back.
#include "data/cDatabase.h"
#include "data/cRecordset.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <tuple>

namespace TestSupport {
// Replaces every layout with the rows (number, name, display order).
inline void SetPlans(const cDatabase &db, std::initializer_list<std::tuple<int, const char *, int>> rows)
{
    db.Execute(QStringLiteral("DELETE FROM B_間取マスタ"));
    for (const auto &[no, name, order] : rows)
        db.Execute(QStringLiteral("INSERT INTO B_間取マスタ (間取番号, 間取, 表示順) VALUES (?, ?, ?)"),
                   {no, QString::fromUtf8(name), order});
}

// "name:order" of every layout by its number.
inline QStringList StoredPlanOrders(const cDatabase &db)
{
    QStringList out;
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 間取, 表示順 FROM B_間取マスタ ORDER BY 間取番号"));
    for (; !rs.Eof(); rs.MoveNext())
        out << rs.Text(QStringLiteral("間取")) + u':' + rs.Text(QStringLiteral("表示順"));
    return out;
}
} // namespace TestSupport
