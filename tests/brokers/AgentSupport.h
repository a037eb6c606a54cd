/*
 * Puts broker and property rows into a database and reads them back as one string or one number,
 * so that a test can arrange and check its data in single calls. The functions keep no state of
 * their own and work on the database they are given, so the rows a read expects must have been
 * inserted beforehand.
 */
#pragma once
// A broker database for the broker master's logic: brokers, properties naming them and bank accounts.
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"

#include <QString>
#include <QVariant>

namespace AgentSupport {
inline void AddBroker(const cDatabase &db, qint32 no, int kind, const QString &name, const QString &tel = {},
                      const QString &fax = {}, const QString &email = {}, const QString &keitai = {})
{
    db.Execute(
        QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel, 業者Fax, 業者Email, 携帯電話) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {no, kind, name, tel, fax, email, keitai});
}

inline void AddProperty(const cDatabase &db, qint32 no, qint32 moto, qint32 kyaku, qint32 owner,
                        const QVariant &memo = {}, int bunrui = 0, int syubetu = 0)
{
    // The parameters name bunrui before syubetu, but the columns take syubetu first. The edit date
    // is the same for every row.
    db.Execute(QStringLiteral("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 元付業者No, 客付業者No, オーナーNo, メモ, "
                              "編集日) VALUES (?, ?, ?, ?, ?, ?, ?, '25/01/01')"),
               {no, syubetu, bunrui, moto, kyaku, owner, memo});
}

// "元付,客付,オーナー|メモ" of a property.
inline QString Roles(const cDatabase &db, qint32 no)
{
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM B_物件 WHERE 物件番号=?"), {no});
    return rs.Text(QStringLiteral("元付業者No")) + u',' + rs.Text(QStringLiteral("客付業者No")) + u',' +
           rs.Text(QStringLiteral("オーナーNo")) + u'|' + rs.Text(QStringLiteral("メモ"));
}

inline long Count(const cDatabase &db, const QString &sql, const QVariantList &params = {})
{
    // A result that does not convert to a number counts as 0.
    return long(db.Scalar(sql, params).toLongLong());
}
} // namespace AgentSupport
