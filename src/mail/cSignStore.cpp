#include "mail/cSignStore.h"

#include "core/AppContext.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"

namespace cSignStore {
namespace {
cDatabase Open()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}

QString Sql(const QString &text)
{
    return QString(text).replace(QStringLiteral("%T"), u'"' + TableName() + u'"');
}

SignRow RowOf(const cRecordset &rs)
{
    SignRow r;
    r.id = qint32(Vb::Val(rs.Text(QStringLiteral("ID"))));
    r.number = qint32(Vb::Val(rs.Text(QStringLiteral("番号"))));
    r.kind = qint16(Vb::Val(rs.Text(QStringLiteral("切替フラグ"))));
    r.action = qint16(Vb::Val(rs.Text(QStringLiteral("動作"))));
    r.phMode = qint16(Vb::Val(rs.Text(QStringLiteral("携帯フラグ"))));
    r.title = rs.Text(QStringLiteral("タイトル"));
    r.subject = rs.Text(QStringLiteral("件名"));
    r.body = rs.Text(QStringLiteral("本体"));
    r.isDefault = Vb::Val(rs.Text(QStringLiteral("規定"))) != 0;
    r.order = qint32(Vb::Val(rs.Text(QStringLiteral("表示順"))));
    r.actionIndex = qint16(Vb::Val(rs.Text(QStringLiteral("動作Index"))));
    return r;
}
} // namespace

QString TableName()
{
    return Schema::DataSetTableName(QStringLiteral("雛形署名マスタ"), AppContext::SelectNumber());
}

QList<SignRow> List(qint16 kind, qint16 action, qint16 phMode)
{
    QString sql = Sql(QStringLiteral("SELECT * FROM %T WHERE 切替フラグ=?"));
    QVariantList params{kind};
    if (action >= 0) {
        sql += QStringLiteral(" AND 動作=?");
        params << action;
    }
    if (phMode >= 1) {
        sql += QStringLiteral(" AND 携帯フラグ=?");
        params << phMode;
    }
    sql += QStringLiteral(" ORDER BY 表示順 ASC");
    QList<SignRow> rows;
    for (cRecordset rs = Open().OpenRecordset(sql, params); !rs.Eof(); rs.MoveNext())
        rows << RowOf(rs);
    return rows;
}

qint32 NextNumber()
{
    const QVariant max = Open().Scalar(Sql(QStringLiteral("SELECT max(番号) as 最大番号 FROM %T")));
    return max.isNull() ? 1 : qint32(max.toLongLong() + 1);
}

bool HasDefault(qint16 kind, qint16 action, qint16 phMode, qint32 exceptId)
{
    return Open()
               .Scalar(Sql(QStringLiteral("SELECT COUNT(*) FROM %T WHERE 動作=? AND 切替フラグ=? AND 携帯フラグ=? AND "
                                          "規定<>0 AND ID<>?")),
                       {action, kind, phMode, exceptId})
               .toLongLong() > 0;
}

SignRow Save(const SignRow &row, const SignRow *asRead, bool *changed)
{
    const cDatabase db = Open();
    cTransaction tx(db);
    SignRow out = row;
    if (row.id < 0) {
        const QVariant number = db.Scalar(Sql(QStringLiteral("SELECT max(番号) FROM %T")));
        out.number = number.isNull() ? 1 : qint32(number.toLongLong() + 1);
        const QVariant order =
            db.Scalar(Sql(QStringLiteral("SELECT max(表示順) FROM %T WHERE 切替フラグ=? AND 動作=? AND 携帯フラグ=?")),
                      {row.kind, row.action, row.phMode});
        out.order = order.isNull() ? 0 : qint32(order.toLongLong() + 1);
        const QVariant index =
            db.Scalar(Sql(QStringLiteral(
                          "SELECT max(動作Index) as 最大番号 FROM %T WHERE 動作=? AND 切替フラグ=? AND 携帯フラグ=?")),
                      {row.action, row.kind, row.phMode});
        out.actionIndex = index.isNull() ? 1 : qint16(index.toLongLong() + 1);
    } else {
        cRecordset rs =
            db.OpenRecordset(Sql(QStringLiteral("SELECT * FROM %T WHERE ID=? AND 切替フラグ=?")), {row.id, row.kind});
        if (rs.Eof())
            Err::Raise(3021, Err::StandardDescription(3021), QStringLiteral("cSignStore"));
        const SignRow stored = RowOf(rs);
        if (asRead && (stored.title != asRead->title || stored.subject != asRead->subject ||
                       stored.body != asRead->body || stored.isDefault != asRead->isDefault)) {
            if (changed)
                *changed = true;
            return stored;
        }
        out.number = stored.number;
        out.action = stored.action;
        out.phMode = stored.phMode;
        out.order = stored.order;
        out.actionIndex = stored.actionIndex;
    }
    if (out.isDefault)
        db.Execute(Sql(QStringLiteral("UPDATE %T SET 規定=0 WHERE 動作=? AND 切替フラグ=? AND 携帯フラグ=? AND 規定<>0 "
                                      "AND ID<>?")),
                   {out.action, out.kind, out.phMode, out.id});
    if (row.id < 0) {
        db.Execute(
            Sql(QStringLiteral("INSERT INTO %T (切替フラグ, 番号, 動作, 動作Index, 携帯フラグ, タイトル, 件名, 本体, "
                               "規定, 表示順) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
            {out.kind, out.number, out.action, out.actionIndex, out.phMode, out.title, out.subject, out.body,
             out.isDefault ? -1 : 0, out.order});
        out.id = qint32(db.Scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong());
    } else {
        db.Execute(Sql(QStringLiteral("UPDATE %T SET タイトル=?, 件名=?, 本体=?, 規定=? WHERE ID=?")),
                   {out.title, out.subject, out.body, out.isDefault ? -1 : 0, out.id});
    }
    tx.Commit();
    return out;
}

std::optional<SignRow> Load(qint16 kind, qint32 number, qint32 id, qint16 action, qint16 phMode)
{
    QString sql = Sql(QStringLiteral("SELECT * FROM %T WHERE 切替フラグ=?"));
    QVariantList params{kind};
    sql += number < 0 ? QStringLiteral(" AND ID=?") : QStringLiteral(" AND 番号=?");
    params << (number < 0 ? id : number);
    if (action >= 1) {
        sql += QStringLiteral(" AND 動作=?");
        params << action;
    }
    if (phMode >= 1) {
        sql += QStringLiteral(" AND 携帯フラグ=?");
        params << phMode;
    }
    cRecordset rs = Open().OpenRecordset(sql, params);
    if (rs.Eof())
        return std::nullopt;
    return RowOf(rs);
}

bool Delete(qint32 id)
{
    return Open().Execute(Sql(QStringLiteral("DELETE FROM %T WHERE ID=?")), {id}) > 0;
}

void SwapOrder(qint32 firstId, qint32 secondId)
{
    const cDatabase db = Open();
    cTransaction tx(db);
    const QVariant a = db.Scalar(Sql(QStringLiteral("SELECT 表示順 FROM %T WHERE ID=?")), {firstId});
    const QVariant b = db.Scalar(Sql(QStringLiteral("SELECT 表示順 FROM %T WHERE ID=?")), {secondId});
    if (!a.isValid() || !b.isValid() || a.isNull() || b.isNull())
        Err::Raise(3021, Err::StandardDescription(3021), QStringLiteral("cSignStore"));
    db.Execute(Sql(QStringLiteral("UPDATE %T SET 表示順=? WHERE ID=?")), {b, firstId});
    db.Execute(Sql(QStringLiteral("UPDATE %T SET 表示順=? WHERE ID=?")), {a, secondId});
    tx.Commit();
}
} // namespace cSignStore
