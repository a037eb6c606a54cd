/*
 * Ends a search by handing its result back to the window that opened it, in a way chosen by
 * CallType. Whenever the close goes through, the viewer is unloaded first and the caller is shown
 * last, so the caller already holds its new query or rows when it appears. The return value tells
 * the search window whether to hide, unload or stay open.
 */
#include "search/cSrchCall.h"

#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "data/mShellTv.h"

std::array<MastSortSetting, 6> gTouSortSettings;

cSrchCall::Outcome cSrchCall::Close(ISrchCaller *caller, cSQLStringX &query, const QList<qint32> &ticked,
                                    const std::function<bool()> &askPassword)
{
    if (caller) {
        if (CallType == 2) {
            caller->DBQuery_Search(query.MakeQuery(), true);
            caller->DBQuery_Change(query.SourceClass());
        } else if (CallType == 1 && caller->FormName() == QStringLiteral("fTouMast")) {
            TouMode = false;
            // Syubetu starts at -1, so the range test keeps the write inside the array. The ticked
            // rows are handed over even when the sort is not.
            if (Syubetu >= 0 && Syubetu < int(gTouSortSettings.size())) {
                gTouSortSettings[Syubetu].Items = query.Items();
                gTouSortSettings[Syubetu].Order = query.Order();
            }
            caller->AppendBukken(ticked);
        } else if (CallType == 1) {
            if (AgentType == 2) {
                caller->SetAgentZisya(OwnCompany);
            } else if (AgentType != 1 && AgentType != 3) {
                // With the default prefix, source index 0 gives "lst0" and any other index "lst1".
                const QString base = query.SourceQuery(
                    QueryPrefix + (query.SourceIndex() == 0 ? QStringLiteral("0") : QStringLiteral("1")));
                cDatabase db;
                mShellTv::OpenMainDatabase(db);
                // LIMIT 0 fetches no rows but still describes the columns, and the layout needs
                // only their names.
                const cRecordset rs = db.OpenRecordset(base + QStringLiteral(" LIMIT 0"));
                QStringList fields;
                for (int i = 0; i < rs.FieldCount(); ++i)
                    fields << rs.FieldName(i);
                caller->LoadGridLayout(QStringLiteral("Bukken") + QString::number(Syubetu),
                                       QStringLiteral("B") + QString::number(Syubetu), fields);
            }
            caller->DBQuery_Search(query.MakeQuery(), false);
        }
    }
    // The viewer stays on top: it goes before the caller is shown again, in the menu's search once it may close.
    const auto unloadViewer = [this] {
        if (UnloadViewer)
            UnloadViewer();
    };
    if (CallType == 1) {
        unloadViewer();
        if (caller)
            caller->ShowCaller();
        return Hide;
    }
    // Asked before anything is unloaded or shown, so a refusal leaves the window as it was. A
    // missing askPassword counts as a refusal.
    if (CallType == 0 && !(askPassword && askPassword()))
        return StayOpen;
    unloadViewer();
    if (caller)
        caller->ShowCaller();
    return Unload;
}
