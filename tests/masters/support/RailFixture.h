#pragma once
// The railway fixture the masters' logic and window tests share: four lines cut from the shared railway data
// (register order), five stations each, stored as lines 1, 2, 5 and 6 with the line counter at 3.
#include "data/cDatabase.h"
#include "support/TestSupport.h"

#include <QList>
#include <QStringList>

namespace RailTest {
using TestSupport::S;

struct FixtureLine
{
    int number;
    const char *name;
    QStringList stations;
};

inline const QList<FixtureLine> &Lines()
{
    static const QList<FixtureLine> lines = {
        {1, "JR東海道本線(東京～熱海)", {S("東京"), S("新橋"), S("品川"), S("川崎"), S("横浜")}},
        {2, "JR山手線", {S("大崎"), S("五反田"), S("目黒"), S("恵比寿"), S("渋谷")}},
        {5, "JR南武線", {S("川崎"), S("尻手"), S("矢向"), S("鹿島田"), S("平間")}},
        {6, "東京メトロ銀座線", {S("浅草(その他)"), S("田原町(東京)"), S("稲荷町(東京)"), S("上野"), S("上野広小路")}},
    };
    return lines;
}

inline void Seed(const cDatabase &db)
{
    for (const char *t : {"沿線マスタ", "駅名マスタ", "エリア駅", "共通定義マスタ"})
        db.Execute(S("DELETE FROM \"%1\"").arg(S(t)));
    db.Execute(S("INSERT INTO 共通定義マスタ (沿線オートNo) VALUES (3)"));
    for (int i = 0; i < Lines().size(); ++i) {
        const FixtureLine &l = Lines()[i];
        db.Execute(S("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示名, 表示順位, レインズ沿線番号, オートNo) VALUES "
                     "(?, ?, ?, ?, ?, 6)"),
                   {l.number, S(l.name), S(l.name), i, QString::number(100 + l.number)});
        for (int j = 0; j < l.stations.size(); ++j)
            db.Execute(S("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位, レインズ駅番号, HP表示, "
                         "HP表示J) VALUES (?, ?, ?, ?, ?, '1', 0, 0)"),
                       {l.number, j + 1, l.stations[j], l.stations[j], j});
        db.Execute(S("INSERT INTO エリア駅 (沿線番号, 駅番号) VALUES (?, 1)"), {l.number});
    }
}
} // namespace RailTest
