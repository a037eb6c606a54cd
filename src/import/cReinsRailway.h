#pragma once
#include <QHash>
#include <QString>

class cDatabase;

// One matched line or station of the railway master: its number, display order and name; -1, -1 and the
// row's own text when nothing matched.
struct RailMatch
{
    qint32 Number = -1;
    qint32 Order = -1;
    QString Name;
};

// The railway line and station of a REINS row looked up in the railway master: by REINS codes in areas 0 and
// 1, by names elsewhere. The results stay until the next row is matched.
class cReinsRailway
{
public:
    // True when the row matched a station on its line, or when unknown stations are imported (gEkiCheck 1).
    bool MatchReinsRailway(const cDatabase &db, const QString &lineText, const QString &stationText);

    RailMatch MatchedLine;
    RailMatch MatchedStation;

    // While the caller holds the write lock without a break (scope: one number per unbroken hold, -1 for none),
    // no other computer can change the railway master, so a line and station matched once are answered from
    // memory; a new scope forgets them.
    void SetMatchScope(qint64 scope);

private:
    struct Kept
    {
        RailMatch line, station;
        bool matched = false;
    };
    qint64 m_scope = -1;
    QHash<QString, Kept> m_kept;
};
