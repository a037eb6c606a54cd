#pragma once
#include "core/TvFile.h"

#include <QDate>
#include <QRect>
#include <QString>

// The frame of the data maintenance window without its widgets: the help texts of the tools tab, the placement
// rules and the files of its saved search conditions.
namespace mDBDelFrame {

// The help text of a tool button ("pbCompact", "pbPicture", "pbDBbkup", "pbRestore"), lines joined by CR LF;
// empty for another name.
QString HelpText(const QString &button);
// Where the red notes (※) of a help text start: the first empty line; -1 for none. The compaction's text has no
// red part.
int RedPartStart(const QString &button, const QString &text);

// The window's rectangle and state from its stored record (twips converted by unit): a coordinate is taken when
// left/top are above -300 and width/height above 0, the design value stays otherwise; a stored minimised state
// opens normal.
struct Placement
{
    QRect rect;
    int state = 0;
};
Placement FromRecord(const WindowPlacement &record, const QRect &design, int unit);
// The record after closing: coordinates only in the normal state (and only those in range), the state always.
void ToRecord(WindowPlacement &record, const QRect &rect, int state, int unit);

// The save folder dialog's title for the day: "<YYMMDD>-Q7KapDB.db" and the request.
QString SaveFolderTitle(const QDate &today);

// The saved conditions of this window's property search: B_system/<PC><id>EstSrchItems.ini.
QString SearchItemsFile(const QString &appPath, const QString &computerName, qint32 windowId);
// The broker search's conditions: B_system/<PC>CustSrchItems.ini.
QString CustSearchItemsFile(const QString &appPath, const QString &computerName);

} // namespace mDBDelFrame
