#pragma once
#include "lists/ListServices.h"

#include <QList>
#include <QString>

class cDatabase;

// The print patterns of the list print (table 一覧表マスタ) and the report context built from them.
namespace cListPatterns {
struct Entry
{
    QString name;
    qint32 pattern = 0;
    bool operator==(const Entry &) const = default;
};
// The pattern combo's entries for a list code, paper and kind: the stored patterns in the table's order, or the
// single entry "デフォルト" (pattern 0) when none is stored. The kind counts for the property lists only.
QList<Entry> LoadPatternList(const cDatabase &db, int code, int paperIndex, int kindIndex);
// The same on a connection of its own.
QList<Entry> LoadPatternList(int code, int paperIndex, int kindIndex);
// The entry a pattern index selects: the index when the list has more than one entry and the index is not beyond
// its last (-1 then selects none), otherwise the first.
int ChooseEntry(int count, int patternIndex);

// Reads the chosen pattern into context.PrintItems and its paper into PaperMode. False after the message the
// failure shows ("パターンが設定されていません。", "印刷設定が見つかりません。",
// "印刷項目が１つも設定されていません。"). pattern is the selected entry's number, or -1 when no entry is selected.
bool LoadPrintPattern(const cDatabase &db, ListReportContext &context, int code, int kindIndex, int paperIndex,
                      int pattern, short walkMode);

// The items a walk mode leaves out of printed lists.
bool IsWalkItem(const QString &item);

// The rest of the context: the program's settings, the kind text, the title and the report window's placement.
void SetReportContext(ListReportContext &context, int code, const QString &kindText, const QString &title,
                      int paperIndex);
} // namespace cListPatterns
