#pragma once
#include "data/cDatabase.h"

#include <QList>
#include <QString>
#include <functional>

class IProgressForm;
class QObject;

// The daily change of sold properties: every property that has been 成約 for the set number of days is withdrawn
// (売止め, with a class-change history row) and/or taken off the web, one transaction per property. The day's
// backup of the database marks the run as done; a lock file keeps two computers from running it at once.
class cAutoClassChange
{
public:
    enum Mode : short { Withdraw = 1, OffWeb = 2 };

    // A handle to work on instead of opening DatabasePath; it is never closed here.
    void SetDatabase(const cDatabase &db);
    void SetDatabasePath(const QString &path);
    // Kept for the callers that hand it on; SQLite does not use it.
    void SetPassword(const QString &password);
    void SetTableName(const QString &table);
    void SetClassTitle(const QString &title);
    // Without a progress window (or an owner) none is shown.
    void SetProgressForm(IProgressForm *form);
    void SetOwnerForm(QObject *owner);

    // True when a run of today holds the lock and nothing was done; else False. Failures are shown and logged.
    bool DoClassChange(short days, short mode);
    // Whether the backup of that day ("yyyymmdd") exists.
    bool HasChanged(const QString &stamp);
    void ExecClassChange(const QString &stamp, const QString &cutOff, short mode);
    // The properties 成約 now whose 成約 row lies on or before cutOff ("yyyy/mm/dd") with no class change after it.
    QList<qint32> GetClassData(const QString &cutOff, short mode);
    // B_db/<stamp>seiyaku-backup.db through SQLite's online backup, then removes the older backups.
    void BackupDatabase(const QString &stamp);
    // Creates the lock exclusively; a lock left by a run that was cut off (older than 30 minutes, or of a process
    // of this computer that is gone) is taken over. False when another run holds it.
    bool CreateLock(const QString &path);
    void DeleteLock(const QString &path);

    // gAppPath + "B_db/" + stamp + "seiyaku-backup.db".
    static QString BackupPath(const QString &stamp);
    static QString LockPath(const QString &stamp);
    static constexpr int kStaleLockMinutes = 30;

private:
    cDatabase OpenDatabase();
    void CloseDatabase(cDatabase &db);

    cDatabase m_given;
    bool m_dbGiven = false;
    cDatabase m_db;
    QString m_path;
    QString m_password;
    QString m_table = QStringLiteral("B_物件");
    QString m_title;
    IProgressForm *m_progress = nullptr;
    QObject *m_owner = nullptr;
    bool m_lockOwned = false;
};
