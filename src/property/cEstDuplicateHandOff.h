#pragma once
#include <QtGlobal>

struct cEstContext;
class cDatabase;
class cEstRecord;

// The duplicate check of the property master (operator button 8): the form goes into the scratch row of
// 重複チェックリスト, written as a save would store it, and the duplicate-check window searches for it. The row
// and its four road-contact and four other-cost rows live in this connection's TEMP tables 重複チェックリスト,
// 重複チェック接道 and 重複チェック諸費用 (the layouts of B_物件, B_物件接道 and 諸費用マスタ), so two computers'
// checks never meet and the stored property's side rows are never touched; no broker is registered.
namespace cEstDuplicateHandOff {
inline constexpr const char *kScratchTable = "重複チェックリスト";
inline constexpr const char *kScratchRoads = "重複チェック接道";
inline constexpr const char *kScratchCosts = "重複チェック諸費用";

// The scratch row written by the record and the duplicate-check window searching for it; false when the row was not
// written (the window then opens nothing).
bool ShowDuplicateCheck(cEstContext &ctx, cEstRecord &record);
// -1 when the row was not written, 0 when it was.
qint16 OverlapWrite(cEstContext &ctx, cEstRecord &record);
// Creates the three TEMP scratch tables when missing and empties them.
void PrepareScratchSideTables(const cDatabase &db);
// pbRequest follows chkRequest; pbRequest opens the must-fill settings of the kind.
void chkRequest_Click(cEstContext &ctx);
void pbRequest_Click(cEstContext &ctx);
} // namespace cEstDuplicateHandOff
