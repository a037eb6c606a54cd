#pragma once
#include "data/MasterTables.h"

#include <QList>
#include <QString>

// The rules of the property condition panel that need no widgets: the date and days inputs, the railway pick
// lists, the 特選 group of a kind and the check grids' column counts.
namespace mDBDelConditions {

// The 確認日 setting's date: an empty text passes; otherwise it must hold two slashes and read as a date
// (Western, S/H era or "R<year>/m/d"); the text then becomes "yy/mm/dd". A refusal carries its message.
struct DateCheck
{
    bool ok = true;
    QString text;
    QString message;
};
DateCheck ValidateDate(const QString &text);

// The days of the 確認予定日 setting: the number a non-empty text reads as (separators dropped, 0 when it holds
// none); an empty text stays empty.
QString NormalizeDays(const QString &text);

// The 特選 list of a kind: 0 for kinds 0-2, 1 for kinds 3 and 4, -1 (none) otherwise.
int TokusenGroup(int kind);
// [CheckCols-1] of B_SysDat.ini: "Syubetu<group>" or "Tokusyoku<kind>"; 0 when missing.
int CheckColumns(const QString &sysDatFile, const QString &key);

// A pick-list entry with the position of its line or station in the railway table, so a pick finds its entry
// whatever entries without a name the list leaves out. The blank first entry has position -1.
struct Entry
{
    QString text;
    int position = -1;
};
QList<Entry> TrainEntries(const QList<RailLine> &lines);
QList<Entry> StationEntries(const QList<RailLine> &lines, int linePosition);

// The messages of the panel.
QString KindChangeMessage();
QString PublishMessage(bool pressed);       // checking the ＨＰ公開 setting
QString PublishRibbonMessage(bool pressed); // pressing or releasing its ribbon

} // namespace mDBDelConditions
