/*
 * Carries one save of the line and station tree in two stages that share m_written and m_profiles.
 * Both are emptied before the checks, so a call that stops early or raises leaves no tree behind.
 * The second stage acts only on a tree left by the first, and ends by emptying both again.
 */
#include "masters/cRailSave.h"

#include "core/AppContext.h"
#include "data/mItemStruct.h"
#include "masters/IRailSession.h"

cRailSave::cRailSave(const cDatabase &db, const IRailSession &session, const QString &trainName,
                     const QString &stationName)
    : m_db(db), m_session(session), m_trainName(mEstRail::MasterWord(trainName, QStringLiteral("沿線名"))),
      m_stationName(mEstRail::MasterWord(stationName, QStringLiteral("駅名")))
{}

void cRailSave::Write(const cItemStructPtr &edited, const cItemStructPtr &asRead)
{
    m_written.reset();
    m_profiles.clear();
    if (!m_session.Authority() || !mEstRail::DataModify(edited))
        return;
    cItemStructPtr copy;
    mItemStruct::CopyItemStruct(edited, copy);
    mEstRail::WriteTable(m_db, copy);
    mEstRail::AdjustContext ctx;
    ctx.trainName = m_trainName;
    ctx.stationName = m_stationName;
    ctx.dataSetCount = m_session.DataSetCount();
    ctx.appPath = gAppPath;
    // The references are adjusted after WriteTable, because the adjustment relies on the copy's
    // Order values and marks as written; Finish clears the marks later.
    mEstRail::cRailAdjust run(m_db, asRead, copy, ctx);
    run.DataAdjust();
    m_profiles = run.PendingProfiles();
    m_written = copy;
}

void cRailSave::Finish(cItemStructPtr &edited, cItemStructPtr &asRead)
{
    if (!m_written)
        return;
    // The tables now hold the written tree: its marks are done with, and a later save compares against it.
    for (const cGroupItemPtr &line : m_written->GroupItems()->NewEnum()) {
        line->SetAction(0);
        for (const cSubItemPtr &st : line->SubItems()->NewEnum())
            st->SetAction(0);
    }
    edited = m_written;
    mItemStruct::CopyItemStruct(m_written, asRead);
    m_written.reset();
    m_profiles.clear();
}
