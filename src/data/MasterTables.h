#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class cDatabase;

// The masters every window fills its pick lists from, read into program-wide tables at start-up and replaced as
// a whole by each reload. Lists are 0-based; a line sits at the index of its 表示順位, a station at its own
// 表示順位 within the line, and positions no row fills hold empty entries.

struct RailStation
{
    QString 駅名;
    QString 表示名;
    long 駅番号 = 0;
    QString レインズ駅番号;
    bool HP表示 = false;
};

struct RailLine
{
    QList<RailStation> Stations;
    QString 沿線名;
    QString 表示名;
    long 沿線番号 = 0;
    QString レインズ沿線番号;
};

// One entry of a special-selection (特選) or feature (特色) list.
struct MasterItem
{
    long No = 0;
    QString 名称;
    QString ファイル名; // special selections only
    bool 表示 = false;  // 特選マスタ.HP表示, or 特色マスタ.チラシ表示
};

struct KindEntry
{
    QString 種別;
    QStringList ランク名称;
    QList<MasterItem> 特色;
};

struct MadoriEntry
{
    QString 間取番号;
    QString 間取;
};

// The feature lists of kinds 0 to 4, which live in the kind table.
struct TokusyokuTable
{
    // The list of a kind; an empty list for a kind the kind table does not hold.
    const QList<MasterItem> &operator[](int kind) const;
    int size() const;
};

extern QList<RailLine> gRailLines;
extern QList<KindEntry> gKindTable;            // entries 0 to 5 once loaded; 5 is the all-kinds entry
extern QList<QList<MasterItem>> gTokusenTable; // lists 0 (kinds 0-2) and 1 (kinds 3-4) once loaded
extern const TokusyokuTable gTokusyokuTable;
extern QList<MadoriEntry> gMadoriTable;

namespace mShellTv {
// Opens the main database and runs the rail, kind, special-selection and feature loaders in this order.
void LoadMasterTables();
// The single loaders work on the caller's handle and leave it open. They catch nothing: a failure stops the
// loader where it is, the table being filled keeps what it had received.
void LoadRailMaster(const cDatabase &db);
void LoadKindMaster(const cDatabase &db);
void LoadTokusenMaster(const cDatabase &db);
// Refills the feature lists of kinds 0 to 4; the kind table must be loaded first.
void LoadTokusyokuMaster(const cDatabase &db);
// The same on a connection of its own.
void ReloadTokusyokuMaster();
void LoadMadoriMaster(const cDatabase &db);
// Rows of 特選マスタ for a kind's group (mode 0) or of 特色マスタ for a kind (mode 1).
int CountTokusenTokusyoku(int mode, long kind);
// The rows of 特色マスタ of a kind as stored now, in the table's order, on a connection of its own; 表示 is
// チラシ表示 read as a number other than 0 (the flyer's icons).
QList<MasterItem> ReadTokusyokuRows(long kind);

// The 沿線番号 of a line position, or -1 when the table is empty or the position lies outside it.
long RailLineNumber(int linePosition);
// The 駅番号 of a station position of a line position, or -1 likewise.
long RailStationNumber(int linePosition, int stationPosition);
} // namespace mShellTv
