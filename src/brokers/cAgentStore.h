#pragma once
#include "brokers/AgentLoad.h"
#include "brokers/cAgentSave.h"
#include "data/StoreResults.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

// The broker master's record on the main database: the window hands it a number or its record, and each call opens
// the connection and, for a write, the transaction itself.
namespace cAgentStore {
// The broker's record; kindTab (0-2) gives the box of a row without kind. No when there is none.
using Loaded = Store::tLoaded<cAgentRecord>;
Loaded Load(Store::Key gyosyaNo, int kindTab);
// The record stored (editMode 1 new, 2 over its row) in one transaction: the outcome's saved is Done, No when the
// stored row is gone, Changed when another computer saved it after record.read was taken (both write nothing).
// Errors raise with every row as it was.
cAgentSave::Outcome Save(const cAgentRecord &record, int editMode, int kindTab);
// The broker out of its properties, with its accounts and row in one transaction, then its documents folder. No
// (nothing changed) when it is not there; errors raise with every row as it was.
Store::Deleted Delete(Store::Key gyosyaNo);

// The broker's stored 業者種別 as stored (Null for an empty column); nothing when there is no such broker.
std::optional<QVariant> StoredKind(Store::Key gyosyaNo);
// The same by a number field's text; nothing, without a read, for a text that is no whole number.
std::optional<QVariant> StoredKind(const QString &numberText);
// The stored kind as the broker window's number of it; an empty column raises 94.
int KindNumber(const QVariant &stored);
// The stored kind as text: "" without the broker or for an empty column.
QString KindText(const std::optional<QVariant> &stored);

// The broker's stored send dates; nothing when there is no such broker.
std::optional<AgentLoad::SendDates> StoredSendDates(Store::Key gyosyaNo);
std::optional<AgentLoad::SendDates> StoredSendDates(const QString &numberText);
// "メール：【date】 FAX：【date】 " of the send dates, each only when it is there; "" without the broker.
QString SendHistoryText(const std::optional<AgentLoad::SendDates> &dates);

// Whether another stored broker has the record's stored forms, as cAgentRecord::IsDuplicate tells.
bool IsDuplicate(const cAgentRecord &record, int editMode);
// How a stored broker's row stands before its save: Gone when its number is no whole number or the row is not
// there, Changed when another computer saved it after record.read was taken.
enum class Stand { Same, Gone, Changed };
Stand StandOf(const cAgentRecord &record);
// Whether any property names the broker in the role of the kind tab (2 オーナー, otherwise 元付業者).
bool HasPropertiesInRole(int kindTab, Store::Key gyosyaNo);
// The broker's whole row as the list shows it, column by column as text (none when there is no such broker), for
// the property master's broker boxes.
std::optional<QHash<QString, QString>> LoadRowTexts(Store::Key gyosyaNo);
} // namespace cAgentStore
