#pragma once
#include "data/cDatabase.h"

#include <QString>
#include <QStringList>
#include <functional>

// The per-computer work database B_db/<PC>_work.db beside the main database: creates it with the definitions (not
// the rows) of the list tables and the image table of a source database, and compacts it.
class cCreateUserDatabase
{
public:
    // The copied tables, in their order.
    static const QStringList &CopiedTables();
    // gAppPath + "B_db/" + computer + "_work.db".
    static QString WorkDatabasePath(const QString &computer);

    // An open source to copy from, left open; an unopened handle means none.
    void SetSourceDatabase(const cDatabase &db);
    // Setting any of these makes Create open the source from its path again.
    void SetSourceDatabasePath(const QString &path);
    void SetPassword(const QString &password);
    void SetUserDatabasePath(const QString &path);

    // Rewrites the user database compacted: a copy _compact<name> is written beside it and renamed over it only
    // once it is complete. Errors are logged, never shown.
    void Compact();
    // Opens or creates the user database and copies each table's definition that it lacks. Errors are logged and
    // shown; the tables copied before stay.
    void Create();
    // Whether the database has a user table of that name, compared regardless of case.
    bool TableExists(const cDatabase &db, const QString &tableName) const;

    // Test hook run between the compacted copy and the swap.
    static void SetBeforeSwapHook(std::function<void()> hook);

private:
    void CopyTableDef(const cDatabase &source, const cDatabase &user, const QString &table);

    QString m_sourcePath;
    QString m_password;
    QString m_userPath;
    cDatabase m_source;
    bool m_sourceGiven = false;
};
