#include "import/cReinsRailway.h"

#include "core/SysFile.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

bool cReinsRailway::MatchReinsRailway(const cDatabase &db, const QString &lineText, const QString &stationText)
{
    const bool byCode = gReinsArea == 0 || gReinsArea == 1;
    QString key;
    if (m_scope >= 0) {
        key = (byCode ? u'c' : u'n') + lineText + u'\x1f' + stationText;
        if (const auto it = m_kept.constFind(key); it != m_kept.cend()) {
            MatchedLine = it->line;
            MatchedStation = it->station;
            return it->matched || gEkiCheck == 1;
        }
    }
    MatchedLine = {-1, -1, byCode ? QString() : lineText};
    MatchedStation = {-1, -1, byCode ? QString() : stationText};

    bool matched = false;
    if (!lineText.isEmpty() && !stationText.isEmpty()) {
        cRecordset line =
            byCode ? db.OpenRecordset(S("SELECT 沿線番号, 表示順位, 沿線名 FROM 沿線マスタ WHERE レインズ沿線番号=?"),
                                      {lineText})
                   : db.OpenRecordset(S("SELECT 沿線番号, 表示順位, 沿線名 FROM 沿線マスタ WHERE 沿線名=? OR 表示名=?"),
                                      {lineText, lineText});
        if (!line.Eof()) {
            MatchedLine = {line.Field(S("沿線番号")).toInt(), line.Field(S("表示順位")).toInt(),
                           line.Text(S("沿線名"))};
            const QString withEki = stationText + S("駅");
            cRecordset station =
                byCode ? db.OpenRecordset(S("SELECT 駅番号, 表示順位, 駅名 FROM 駅名マスタ WHERE 沿線番号=? AND "
                                            "レインズ駅番号=?"),
                                          {MatchedLine.Number, stationText})
                       : db.OpenRecordset(S("SELECT 駅番号, 表示順位, 駅名 FROM 駅名マスタ WHERE 沿線番号=? AND "
                                            "(駅名=? OR 表示名=? OR 駅名=? OR 表示名=?)"),
                                          {MatchedLine.Number, stationText, stationText, withEki, withEki});
            if (!station.Eof()) {
                MatchedStation = {station.Field(S("駅番号")).toInt(), station.Field(S("表示順位")).toInt(),
                                  station.Text(S("駅名"))};
                matched = true;
            }
        }
    }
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
