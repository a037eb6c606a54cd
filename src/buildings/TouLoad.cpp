/*
 * Fetches one row by its number and copies names and values into a StoredRow, which Row then
 * offers as a lookup function.
 */
#include "buildings/TouLoad.h"

#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"

namespace TouLoad {
namespace {
bool Read(cDatabase &db, const QString &sql, const QVariantList &params, StoredRow &out)
{
    cRecordset rs = db.OpenRecordset(sql, params);
    if (rs.Eof())
        return false;
    // out is added to, not cleared, so it should come in fresh.
    for (int i = 0; i < rs.FieldCount(); ++i) {
        out.columns << rs.FieldName(i);
        out.values.insert(rs.FieldName(i), rs.Field(rs.FieldName(i)));
    }
    return true;
}
} // namespace

TouRow StoredRow::Row() const
{
    // The function captures this, so the StoredRow must outlive it and stay where it is.
    return [this](const QString &c) {
        if (!columns.contains(c))
            Err::Raise(3265, QStringLiteral("コレクションに項目がありません。"), c);
        return values.value(c);
    };
}

bool ReadTou(cDatabase &db, qint64 touNo, StoredRow &out)
{
    return Read(db, QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=?"), {touNo}, out);
}

bool TouExists(cDatabase &db, qint64 touNo)
{
    return !db.Scalar(QStringLiteral("SELECT 棟番号 FROM 棟マスタ WHERE 棟番号=?"), {touNo}).isNull();
}

bool ReadMember(cDatabase &db, const QString &workTable, qint64 bukkenNo, StoredRow &out)
{
    // A table name cannot be bound as a parameter, so it is quoted into the text.
    return Read(db,
                QStringLiteral("SELECT * FROM ") + MainDb::QuoteName(workTable) + QStringLiteral(" WHERE 物件番号=?"),
                {bukkenNo}, out);
}
} // namespace TouLoad
