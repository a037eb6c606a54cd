#pragma once
#include <QString>
#include <QStringList>

// The settings files of one computer (<PC>B_SysEnv.ini, <PC>B_WinDat.ini, <PC>B_SysCol<code>.ini), made from the
// shared ones the first time the program starts on that computer. A per-computer file that exists is not
// replaced; <PC>B_SysEnv.ini only gains the mail, map and version keys it lacks. File-system failures raise.
namespace mPerComputerFiles {
// The grid-layout codes and the sections of B_SysCol.ini each one receives, in processing order.
struct ColumnFileCode
{
    QString code;
    QStringList sections;
};
const QList<ColumnFileCode> &ColumnFileCodes();

// The environment file, then the window placements.
void PreparePerComputerFiles();
void MigrateSysEnvFile(const QString &sharedPath, const QString &pcPath);
// Every code of ColumnFileCodes() from B_system/B_SysCol.ini.
void MigrateColumnFiles();
// The per-computer file of a code: <folder of oldPath>/<PC><name of oldPath><code><extension>.
QString ColumnFilePath(const QString &oldPath, const QString &code);
void CopyIniSections(const QString &oldPath, const QString &code, const QStringList &sections);
// True when the file exists within 5000 ms; pending events run meanwhile.
bool WaitForFile(const QString &path);
} // namespace mPerComputerFiles
