#pragma once
#include "data/cDatabase.h"
#include "data/cItemStruct.h"
#include "masters/mEstRail.h"

class IRailSession;

// The railway part of the settings window's save. Write runs inside the caller's transaction on a copy of the
// edited tree and collects the profile values, which the caller writes before its commit; only Finish, after the
// commit, hands the written tree back. Without Finish (a rollback) the trees stay as they were, so the same save
// can run again.
class cRailSave
{
public:
    cRailSave(const cDatabase &db, const IRailSession &session, const QString &trainName, const QString &stationName);

    // Raises on a database failure. Does nothing without the edit right or without pending changes.
    void Write(const cItemStructPtr &edited, const cItemStructPtr &asRead);
    // The profile keys the last Write decided.
    const QList<mEstRail::ProfileWrite> &Profiles() const { return m_profiles; }
    // After the commit: edited becomes the tree as written, asRead a copy of it, both without marks.
    void Finish(cItemStructPtr &edited, cItemStructPtr &asRead);

private:
    cDatabase m_db;
    const IRailSession &m_session;
    QString m_trainName;
    QString m_stationName;
    cItemStructPtr m_written;
    QList<mEstRail::ProfileWrite> m_profiles;
};
