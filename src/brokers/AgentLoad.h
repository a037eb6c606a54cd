#pragma once
#include "brokers/cAgentRecord.h"
#include "brokers/mAgentQuery.h"

#include <QString>
#include <QVariant>
#include <optional>

class cDatabase;
class cRecordset;

// The broker master's reads of a stored 業者マスタ row.
namespace AgentLoad {
// The broker's record; kindTab (0-2) gives the box of a row without kind. False when there is none.
bool ReadBroker(cDatabase &db, qint32 gyosyaNo, int kindTab, cAgentRecord &out);
// The broker's whole row (none when there is no such broker), for the property master's broker boxes.
cRecordset OpenRow(cDatabase &db, qint32 gyosyaNo);
// Whether the broker's row is there.
bool BrokerExists(cDatabase &db, qint32 gyosyaNo);
// The broker's stored 業者種別 as stored (0, other values outside 1-7 and Null included); nothing when there is no
// such broker.
std::optional<QVariant> StoredKind(cDatabase &db, qint32 gyosyaNo);
// The broker's stored send dates as text ("" for an empty column); nothing when there is no such broker.
struct SendDates
{
    QString mail, fax; // メール送信日, FAX送信日
};
std::optional<SendDates> StoredSendDates(cDatabase &db, qint32 gyosyaNo);
// Whether any property names the broker in the role of the kind tab (2 オーナー, otherwise 元付業者).
bool HasPropertiesInRole(cDatabase &db, int kindTab, qint32 gyosyaNo);
} // namespace AgentLoad
