#pragma once
#include "data/cDatabase.h"

#include <QString>

// Which product series a database file belongs to and which data version it carries, read from the first row of
// its table バージョンマスタ. Works on a handle given to it or opens the file (ours or an Access file) for each
// query. Nothing is caught: an empty path raises 17, a missing or unreadable file the engine's error.
class cSeriesChecker
{
public:
    // The Series texts of the two series, as their databases store them.
    static const QString kVantarSeries; // code 2
    static const QString kKobaltSeries; // code 1

    bool TableExists(const cDatabase &db, const QString &tableName) const;
    // A handle to work on; it is left open.
    void SetDatabase(const cDatabase &db);
    void SetDatabasePath(const QString &path);
    // Kept for the callers that hand it on; neither engine here needs it.
    void SetPassword(const QString &password);

    bool IsVantarSeries();
    long SeriesCode();
    QString VersionText();
    QString SeriesName();

private:
    cDatabase OpenDatabase() const;
    cRecordset OpenTable(const cDatabase &db, const QString &tableName) const;

    QString m_path;
    QString m_password;
    cDatabase m_db;
    bool m_given = false;
};
