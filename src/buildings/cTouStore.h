#pragma once
#include "buildings/TouLoad.h"
#include "buildings/TouWorkTable.h"
#include "buildings/cTouForm.h"
#include "data/BuildingAggregates.h"

#include <QDateTime>
#include <array>

// The building master's record on the main database: the window hands it a number or its form, and each call opens
// the connection and, for a write, the transaction itself.
namespace cTouStore {
enum class Found { Yes, No, BadKind };
// What a read hands the window to show: the stored row, its kind and the building's figures.
struct Stored
{
    TouLoad::StoredRow row;
    int kind = 0;
    TouSummary figures;
};
// The building's 棟マスタ row; No when there is none, BadKind when its 種別 is none of the kinds.
Found Load(qint64 touNo, Stored &out);

// The building's figures from its member properties, as a read shows them.
TouSummary Figures(qint32 touNo);

// The form's building stored (new for mInputMode 0); the result as TouSave::Register gives it.
int Save(cTouForm &form, const QString &workTable, const std::array<bool, 5> &ribbons, const QDateTime &now);

// A member's row of the window's work table, to show as the building's data; false when there is none.
bool LoadMember(const QString &workTable, qint64 bukkenNo, TouLoad::StoredRow &out);

// Whether a member's property is still stored, and its kind, before the property master opens it.
TouWork::BukkenStatus MemberStatus(qint64 bukkenNo);

enum class Deleted { Done, No, Failed };
// The building, its member links and its history row in one transaction, then its photo files from the folders
// storedFlags select. No (nothing changed) when the building is not there; Failed after the "エラー番号：" box.
Deleted Delete(qint32 touNo, const std::array<bool, 5> &storedFlags, const QDateTime &now);
} // namespace cTouStore
