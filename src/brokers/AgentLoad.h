#pragma once
#include "brokers/cAgentRecord.h"
#include "brokers/mAgentQuery.h"

class cDatabase;

// The broker master's reads of a stored 業者マスタ row.
namespace AgentLoad {
// The broker's own row, as the list shows it when the window opens on one broker.
mAgentQuery::BoundSql BrokerRow(qint32 gyosyaNo);
// The broker's record; kindTab (0-2) gives the box of a row without kind. False when there is none.
bool ReadBroker(cDatabase &db, qint32 gyosyaNo, int kindTab, cAgentRecord &out);
} // namespace AgentLoad
