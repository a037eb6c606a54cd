#pragma once
#include "data/cDatabase.h"
#include "data/cItemStruct.h"
#include "masters/mEstRail.h"

class IRailSession;

// The railway part of the settings window's save. Write runs inside the caller's transaction on a copy of the
// edited tree; only Finish, after the commit, hands the written tree back and writes the profile values. Without
// Finish (a rollback) the trees and every profile file stay as they were, so the same save can run again.
class cRailSave
{
public:
    cRailSave(const cDatabase &db, const IRailSession &session, const QString &trainName, const QString &stationName);

    // Raises on a database failure. Does nothing without the edit right or without pending changes.
    void Write(const cItemStructPtr &edited, const cItemStructPtr &asRead);
    // After the commit: edited becomes the tree as written, asRead a copy of it, both without marks. False when a
    // profile file could not be written.
    bool Finish(cItemStructPtr &edited, cItemStructPtr &asRead);

private:
    cDatabase m_db;
    const IRailSession &m_session;
    QString m_trainName;
    QString m_stationName;
    cItemStructPtr m_written;
    QList<mEstRail::ProfileWrite> m_profiles;
};
