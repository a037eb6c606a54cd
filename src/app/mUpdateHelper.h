#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Hands the program over to the outside auto-updater gAppPath + "Autoup", which replaces the program's files.
// The identity the updater needs comes from constants here, since Linux executables carry no version resource.
namespace mUpdateHelper {
inline const QString kDescription = QStringLiteral("Tavro-Mizen");
inline constexpr int kMajorVersion = 1;
inline const QString kProgramName = QStringLiteral("tavro-mizen");
inline const QString kUpdaterName = QStringLiteral("Autoup");

// The update location on the maker's server (a setting).
QString UpdatePath();
void SetUpdatePath(const QString &path);

// Reads [Option] AutoUpdate of <name>B_SysEnv.ini (written as 1 when missing). When it is 1 and the updater lies
// in the program folder, starts it without a shell and answers true: the program must end at once. Otherwise, and
// after a failure (shown), answers false and start-up goes on.
bool RunAutoUpdate(qint32 nameMode);
// " /cm:-c /ap:"Tavro-MizenVer.1" /ex:tavro-mizen /us:<path> /up:<path>/", as the hidden switch shows it.
QString BuildUpdateArguments();
// The same as the argument list the updater receives (without the quotes, which only group the words).
QStringList UpdateArgumentList();
// Told of every start of the updater just before it is asked of the system, so tests can see what was started
// and that nothing was.
using StartObserver = std::function<void(const QString &program, const QStringList &arguments)>;
void SetStartObserver(StartObserver observer);
// 0 the computer name, 1 the user name; at most 255 characters, cut at a NUL.
QString GetComputerOrUserName(qint32 nameMode);
} // namespace mUpdateHelper
