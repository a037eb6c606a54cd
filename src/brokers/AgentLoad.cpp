#include "brokers/AgentLoad.h"

#include "data/cDatabase.h"
#include "data/cRecordset.h"

namespace AgentLoad {
bool ReadBroker(cDatabase &db, qint32 gyosyaNo, int kindTab, cAgentRecord &out)
{
    const mAgentQuery::BoundSql one = mAgentQuery::BrokerRow(gyosyaNo);
    cRecordset rs = db.OpenRecordset(one.sql, one.params);
    if (rs.Eof())
        return false;
    out = cAgentRecord::FromRecord(rs, kindTab);
    return true;
}

cRecordset OpenRow(cDatabase &db, qint32 gyosyaNo)
{
    const mAgentQuery::BoundSql row = mAgentQuery::BrokerRow(gyosyaNo);
    return db.OpenRecordset(row.sql, row.params);
}

bool BrokerExists(cDatabase &db, qint32 gyosyaNo)
{
    return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 業者マスタ WHERE 業者No=?"), {gyosyaNo}).toLongLong() >= 1;
}

std::optional<QVariant> StoredKind(cDatabase &db, qint32 gyosyaNo)
{
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=?"), {gyosyaNo});
    if (rs.Eof())
        return std::nullopt;
    return rs.Field(QStringLiteral("業者種別"));
}

std::optional<SendDates> StoredSendDates(cDatabase &db, qint32 gyosyaNo)
{
    cRecordset rs =
        db.OpenRecordset(QStringLiteral("SELECT メール送信日, FAX送信日 FROM 業者マスタ WHERE 業者No=?"), {gyosyaNo});
    if (rs.Eof())
        return std::nullopt;
    return SendDates{rs.Text(QStringLiteral("メール送信日")), rs.Text(QStringLiteral("FAX送信日"))};
}

bool HasPropertiesInRole(cDatabase &db, int kindTab, qint32 gyosyaNo)
{
    const QString role = kindTab == 2 ? QStringLiteral("オーナーNo") : QStringLiteral("元付業者No");
    return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE %1=?").arg(role), {gyosyaNo}).toLongLong() >= 1;
}
} // namespace AgentLoad
