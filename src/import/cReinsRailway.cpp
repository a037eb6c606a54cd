/*
 * Finds a row's railway line first and then its station within that line, in the master tables
 * 沿線マスタ and 駅名マスタ. The area decides whether the texts are compared as REINS codes or as names.
 * Results go into the two public members, and, while a match scope is set, also into a memory that
 * answers repeated pairs without a query.
 */
#include "import/cReinsRailway.h"

#include "core/SysFile.h"
#include "core/Utf8Text.h"
#include "data/cDatabase.h"
#include "data/cStatement.h"

#include <optional>

namespace {

using Utf8Text::S;

// The first row's number, 表示順位 and name; nullopt when there is none.
std::optional<RailMatch> FirstMatch(const cDatabase &db, const QString &sql, const QVariantList &params)
{
    // The three columns must be selected in the order number, 表示順位, name, as they are read by
    // position.
    cStatement q(*db.Connection(), sql, params);
    if (!q.Next())
        return std::nullopt;
    const QVariant name = q.Value(2);
    RailMatch m{q.Value(0).toInt(), q.Value(1).toInt(), name.isNull() ? QString() : name.toString()};
    q.Reset();
    return m;
}

} // namespace

bool cReinsRailway::MatchReinsRailway(const cDatabase &db, const QString &lineText, const QString &stationText)
{
    const bool byCode = gReinsArea == 0 || gReinsArea == 1;
    QString key;
    if (m_scope >= 0) {
        // The prefix keeps codes and names apart should the area change within a scope, and the
        // separator keeps "1"+"23" from meeting "12"+"3".
        key = (byCode ? u'c' : u'n') + lineText + u'\x1f' + stationText;
        if (const auto it = m_kept.constFind(key); it != m_kept.cend()) {
            MatchedLine = it->line;
            MatchedStation = it->station;
            // gEkiCheck is read afresh, so only the match itself is remembered.
            return it->matched || gEkiCheck == 1;
        }
    }
    MatchedLine = {-1, -1, byCode ? QString() : lineText};
    MatchedStation = {-1, -1, byCode ? QString() : stationText};

    bool matched = false;
    if (!lineText.isEmpty() && !stationText.isEmpty()) {
        const std::optional<RailMatch> line =
            byCode ? FirstMatch(db, S("SELECT 沿線番号, 表示順位, 沿線名 FROM 沿線マスタ WHERE レインズ沿線番号=?"),
                                {lineText})
                   : FirstMatch(db, S("SELECT 沿線番号, 表示順位, 沿線名 FROM 沿線マスタ WHERE 沿線名=? OR 表示名=?"),
                                {lineText, lineText});
        if (line) {
            MatchedLine = *line;
            // A name given without 駅 also finds a station stored with it: 東京 matches 東京駅.
            const QString withEki = stationText + S("駅");
            const std::optional<RailMatch> station =
                byCode ? FirstMatch(db,
                                    S("SELECT 駅番号, 表示順位, 駅名 FROM 駅名マスタ WHERE 沿線番号=? AND "
                                      "レインズ駅番号=?"),
                                    {MatchedLine.Number, stationText})
                       : FirstMatch(db,
                                    S("SELECT 駅番号, 表示順位, 駅名 FROM 駅名マスタ WHERE 沿線番号=? AND "
                                      "(駅名=? OR 表示名=? OR 駅名=? OR 表示名=?)"),
                                    {MatchedLine.Number, stationText, stationText, withEki, withEki});
            if (station) {
                MatchedStation = *station;
                matched = true;
            }
        }
    }
    // Failed matches are kept too. A known line with an unknown station keeps its line while the
    // station stays -1.
    if (m_scope >= 0)
        m_kept.insert(key, {MatchedLine, MatchedStation, matched});
    return matched || gEkiCheck == 1;
}

void cReinsRailway::SetMatchScope(qint64 scope)
{
    if (scope != m_scope)
        m_kept.clear();
    m_scope = scope;
}
