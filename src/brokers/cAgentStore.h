#pragma once
#include "brokers/cAgentSave.h"

#include <QHash>
#include <QString>
#include <optional>

// The broker master's record on the main database: the window hands it a number or its record, and each call opens
// the connection and, for a write, the transaction itself.
namespace cAgentStore {
// The broker's record; kindTab (0-2) gives the box of a row without kind. False when there is none.
bool Load(qint32 gyosyaNo, int kindTab, cAgentRecord &out);
// The record stored (editMode 1 new, 2 over its row), as cAgentSave::SaveGyosyaRecord does.
cAgentSave::Outcome Save(const cAgentRecord &record, int editMode, int kindTab);
// The broker out of its properties, with its accounts, row and documents folder; false (nothing changed) when it is
// not there.
bool Delete(qint32 gyosyaNo);
// The broker's stored 業者種別 as stored; nothing when there is no such broker.
std::optional<int> StoredKind(qint32 gyosyaNo);
// The stored 業者種別 of the broker as text, for the broker window; "" when there is no such broker, the column is
// empty or the number text is not a whole number.
QString GetStoredGyosyaKind(const QString &numberText);
// "メール：【date】 FAX：【date】 " of the broker's send dates; "" without the broker or dates.
QString ShowSendHistory(const QString &numberText);
// Whether another stored broker has the record's stored forms, as cAgentRecord::IsDuplicate tells.
bool IsDuplicate(const cAgentRecord &record, int editMode);
// How a stored broker's row stands before its save: Gone when its number is no whole number or the row is not
// there, Changed when another computer saved it after record.read was taken.
enum class Stand { Same, Gone, Changed };
Stand StandOf(const cAgentRecord &record);
// Whether any property names the broker in the role of the kind tab (2 オーナー, otherwise 元付業者).
bool HasPropertiesInRole(int kindTab, qint32 gyosyaNo);
// The broker's whole row as the list shows it, column by column as text (none when there is no such broker), for
// the property master's broker boxes.
std::optional<QHash<QString, QString>> LoadRowTexts(qint32 gyosyaNo);
} // namespace cAgentStore
