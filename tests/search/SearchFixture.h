#pragma once
// The railway table the search tests fill their grids from.
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"

#include <QString>

namespace SearchTest {
// Lines 12 and 15 (display orders 0 and 1), four stations each, numbered 1 to 4; line 1 with station 4 after
// them, whose keys share the first digit of line 12.
inline void FillRailTable()
{
    gRailLines.clear();
    for (long number : {12L, 15L, 1L}) {
        RailLine line;
        line.沿線番号 = number;
        line.沿線名 = QStringLiteral("線%1").arg(number);
        for (long s = (number == 1 ? 4 : 1); s <= 4; ++s) {
            RailStation st;
            st.駅番号 = s;
            st.駅名 = QStringLiteral("駅%1-%2").arg(number).arg(s);
            line.Stations << st;
        }
        gRailLines << line;
    }
}

// The same lines and stations stored in the railway masters, for the windows that reload them as they open.
inline void SaveRailTable()
{
    FillRailTable();
    cDatabase db(MainDb::Acquire());
    for (int l = 0; l < gRailLines.size(); ++l) {
        const RailLine &line = gRailLines.at(l);
        db.Execute(QStringLiteral("INSERT INTO 沿線マスタ VALUES (?, ?, ?, ?, '', 1)"),
                   {qint32(line.沿線番号), line.沿線名, line.沿線名, l});
        for (int s = 0; s < line.Stations.size(); ++s) {
            const RailStation &st = line.Stations.at(s);
            db.Execute(QStringLiteral("INSERT INTO 駅名マスタ VALUES (?, ?, ?, ?, ?, '', 0, 0)"),
                       {qint32(line.沿線番号), qint32(st.駅番号), st.駅名, st.駅名, s});
        }
    }
}
} // namespace SearchTest
