#pragma once
// Properties as the property lists show them: a row of B_物件 with its four cost and four road rows, which the
// list statements join.
#include "data/IAccessReader.h"
#include "data/cDatabase.h"

#include <QString>

namespace ListFixture {
inline void AddListedProperty(const cDatabase &db, qint32 no, int syubetu, int bunrui, qint64 price = 0)
{
    db.Execute(QStringLiteral("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 価格, 編集日) "
                              "VALUES (?, ?, ?, ?, ?, '25/01/01')"),
               {no, syubetu, bunrui, QStringLiteral("物件") + QString::number(no), price});
    for (int order = 0; order < 4; ++order) {
        db.Execute(QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, order});
        db.Execute(QStringLiteral("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, order});
    }
}

// An upload table of a sibling product's database: BUKKEN_NO, RECORD_DATE, SOFT_ID.
inline AccessTable UploadTable(const QString &name, const QList<QVariantList> &rows)
{
    AccessTable t;
    t.name = name;
    t.columns = {{QStringLiteral("BUKKEN_NO"), AccessColumn::Integer},
                 {QStringLiteral("RECORD_DATE"), AccessColumn::DateTime},
                 {QStringLiteral("SOFT_ID"), AccessColumn::Integer}};
    t.rows = rows;
    return t;
}
} // namespace ListFixture
