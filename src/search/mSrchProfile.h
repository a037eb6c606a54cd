#pragma once
#include <QString>
#include <QStringList>

class cSrchFormState;

// The condition profile of the property search: one [Items] section, one key per condition control
// ("txtKakuYY2" for txtKakuYY(1)) and the search window's own keys (check codes, railway choices and ticks,
// broker, publication code, tab, 築年数).
namespace mSrchProfile {
// The profile of a saved search: B_system/find<n>/b<番号>.ini.
QString SavedSearchFile(long number);

// The lines the search window writes, in its order.
QStringList GetSrchItemsBuffer(const cSrchFormState &form);
// Replaces the [Items] section of the file; false when it could not be written.
bool WriteSrchItems(const QString &path, const cSrchFormState &form);
// Restores the form from the file (a missing file restores every default). The railway grid must be filled
// first: its ticks are restored over its cells.
void ReadSrchItems(const QString &path, cSrchFormState &form);
// The quick list of the active quick tab (3 the code list, 4 the REINS list) in the window's grid file: one entry
// a line, CP932, CR LF after each. On another tab the file is deleted; false when it could not be written or
// deleted.
bool WriteQuickList(const QString &path, const cSrchFormState &form);
// Reads the file into the list of the active quick tab; false when there is no file (the list is left alone).
bool ReadQuickList(const QString &path, cSrchFormState &form);
} // namespace mSrchProfile
