#include "brokers/AgentLoad.h"

#include "data/cDatabase.h"
#include "data/cRecordset.h"

namespace AgentLoad {
mAgentQuery::BoundSql BrokerRow(qint32 gyosyaNo)
{
    return {QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=?"), {gyosyaNo}};
}

bool ReadBroker(cDatabase &db, qint32 gyosyaNo, int kindTab, cAgentRecord &out)
{
    const mAgentQuery::BoundSql one = BrokerRow(gyosyaNo);
    cRecordset rs = db.OpenRecordset(one.sql, one.params);
    if (rs.Eof())
        return false;
    out = cAgentRecord::FromRecord(rs, kindTab);
    return true;
}
} // namespace AgentLoad
