#pragma once
#include "buildings/TouLoad.h"
#include "buildings/TouWorkTable.h"
#include "buildings/cTouForm.h"
#include "buildings/cTouMembers.h"
#include "data/BuildingAggregates.h"
#include "data/StoreResults.h"

#include <QDateTime>
#include <array>

// The building master's record on the main database: the window hands it a number or its form, and each call opens
// the connection and, for a write, the transaction itself.
namespace cTouStore {
// What a read hands the window to show: the stored row, its kind and the building's figures.
struct Stored
{
    TouLoad::StoredRow row;
    int kind = 0;
    TouSummary figures;
};
using Loaded = Store::tLoaded<Stored>;
// The building's 棟マスタ row with its figures; No when there is none. BadKind when its 種別 is none of the kinds:
// the row and figures are read all the same (kind 0), for the window that shows a building whatever its kind.
Loaded Load(Store::Key touNo);

// The building's figures from its member properties, as a read shows them.
TouSummary Figures(Store::Key touNo);

// The form's building with the window's member list stored (new for mInputMode 0, which takes its number first) in
// one transaction: Done; Refused before any write, after its message; Failed when a write failed and was rolled
// back, after its box. Other errors are raised with everything put back.
Store::Saved Save(cTouForm &form, const cTouMembers &members, const std::array<bool, 5> &ribbons, const QDateTime &now);

// A member's row of the window's member list, to show as the building's data; No when there is none.
using LoadedMember = Store::tLoaded<TouLoad::StoredRow>;
LoadedMember LoadMember(const cTouMembers &members, Store::Key bukkenNo);

// Whether a member's property is still stored, and its kind, before the property master opens it.
using BukkenStatus = TouWork::BukkenStatus;
BukkenStatus MemberStatus(Store::Key bukkenNo);

// The building, its member links and its history row in one transaction, then its photo files from the folders
// storedFlags select. No (nothing changed) when the building is not there; Failed after the "エラー番号：" box.
Store::Deleted Delete(Store::Key touNo, const std::array<bool, 5> &storedFlags, const QDateTime &now);
} // namespace cTouStore
