/*
 * Copies the master tables of the main database into program-wide lists and answers lookups on
 * them from memory. Each loader runs its queries on the caller's handle and converts row by row; a
 * value that cannot be converted raises an error and ends the load there. Feature lists are stored
 * inside the kind entries, so replacing the kind table empties them until the feature loader has
 * run again. Counting rows and reading a kind's features as stored bypass the lists and query the
 * database.
 */
#include "data/MasterTables.h"

#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/CodeValues.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"

QList<RailLine> gRailLines;
QList<KindEntry> gKindTable;
QList<QList<MasterItem>> gTokusenTable;
// Holds no data: each access goes through to gKindTable, so this constant object shows a reload at
// once.
const TokusyokuTable gTokusyokuTable;
QList<MadoriEntry> gMadoriTable;

namespace {
const QString kSource = u"mShellTv"_qs;
// One more than the highest index, so that the all-kinds entry has a place behind the real kinds:
// 5 gives entries 0 to 5.
constexpr int kKindEntries = Code::kSyubetuAll + 1;

// A list index outside the table, as the runtime's "subscript out of range".
[[noreturn]] void RaiseSubscript()
{
    Err::Raise(9, Err::StandardDescription(9), kSource);
}

// A number read as text: "" reads 0, then to the nearest Integer (halves to even, 6 beyond the range).
short TextNumber(const cRecordset &rs, const QString &field)
{
    return Vb::CInt(Vb::Val(rs.Text(field)));
}

// Yes/No (or text) as Boolean: any non-zero number or "True" is true; "" or any other text raises 13.
bool ToBoolean(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(u"True"_qs, Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(u"False"_qs, Qt::CaseInsensitive) == 0)
            return false;
        // Tested before the conversion below, so blank text ends in a type mismatch and does not
        // count as false. "-1" passes and becomes true, "0" becomes false.
        if (s.isEmpty() || !Vb::IsNumeric(s))
            Err::Raise(13, Err::StandardDescription(13), kSource);
    }
    return Vb::CDbl(v) != 0;
}

// "as text, then as Long": an empty field is a type mismatch, not 0.
long TextLong(const cRecordset &rs, const QString &field)
{
    const QString s = rs.Text(field);
    if (s.trimmed().isEmpty())
        Err::Raise(13, Err::StandardDescription(13), kSource);
    return Vb::CLng(s);
}

// Grows or cuts a list to 0..upper, keeping the entries it keeps.
template <typename T> void Resize(QList<T> &list, int upper)
{
    // A position of 3 makes four entries, 0 to 3. A negative one has no index and is refused
    // before the list changes.
    if (upper < 0)
        RaiseSubscript();
    list.resize(upper + 1);
}

// The writable way to a kind's feature list. It raises 9 while the kind table is not loaded, where
// the public operator answers with an empty list. The reference lasts only until gKindTable is
// replaced.
QList<MasterItem> &KindFeatures(int kind)
{
    if (kind < 0 || kind >= gKindTable.size())
        RaiseSubscript();
    return gKindTable[kind].特色;
}
} // namespace

const QList<MasterItem> &TokusyokuTable::operator[](int kind) const
{
    // Returned by reference, so the empty list has to outlive the call.
    static const QList<MasterItem> none;
    return kind >= 0 && kind < size() ? gKindTable[kind].特色 : none;
}

int TokusyokuTable::size() const
{
    // The cap hides the all-kinds entry: six loaded entries give 5, an unloaded table gives 0.
    return int(std::min<qsizetype>(gKindTable.size(), Code::kSyubetuCount));
}

namespace mShellTv {

void LoadMasterTables()
{
    cDatabase db;
    OpenMainDatabase(db);
    // Kinds before features: the kind loader re-creates the entries that hold the feature lists.
    LoadRailMaster(db);
    LoadKindMaster(db);
    LoadTokusenMaster(db);
    LoadTokusyokuMaster(db);
    CloseObjects(db);
}

// Positions come from the data, not from a row count: lines with 表示順位 1 and 3 give a table of
// four, where entries 0 and 2 stay empty with 沿線番号 0.
void LoadRailMaster(const cDatabase &db)
{
    cRecordset lines = db.OpenRecordset(u"SELECT * FROM 沿線マスタ ORDER BY 表示順位 ASC"_qs);
    gRailLines.clear();
    // Ascending order makes each resize grow the table; two lines of one 表示順位 share an entry.
    while (!lines.Eof()) {
        const int n = TextNumber(lines, u"表示順位"_qs);
        Resize(gRailLines, n);
        // The reference stays valid through the station loop because only line.Stations is resized
        // there, not gRailLines.
        RailLine &line = gRailLines[n];
        line.沿線名 = lines.Text(u"沿線名"_qs);
        line.表示名 = lines.Text(u"表示名"_qs);
        line.沿線番号 = Vb::CLng(lines.Value(u"沿線番号"_qs));
        line.レインズ沿線番号 = lines.Value(u"レインズ沿線番号"_qs).toString();
        cRecordset stations = db.OpenRecordset(u"SELECT * FROM 駅名マスタ WHERE 沿線番号=? ORDER BY 表示順位"_qs,
                                               {lines.Value(u"沿線番号"_qs)});
        while (!stations.Eof()) {
            const int m = TextNumber(stations, u"表示順位"_qs);
            Resize(line.Stations, m);
            RailStation &station = line.Stations[m];
            station.駅名 = stations.Text(u"駅名"_qs);
            station.表示名 = stations.Text(u"表示名"_qs);
            station.駅番号 = Vb::CLng(stations.Value(u"駅番号"_qs));
            station.レインズ駅番号 = stations.Value(u"レインズ駅番号"_qs).toString();
            station.HP表示 = ToBoolean(stations.Value(u"HP表示"_qs));
            stations.MoveNext();
        }
        CloseObjects(stations);
        lines.MoveNext();
    }
    CloseObjects(lines);
}

void LoadKindMaster(const cDatabase &db)
{
    cRecordset kinds = db.OpenRecordset(u"SELECT * FROM B_種別マスタ ORDER BY 種別番号"_qs);
    // Every entry starts empty here, including its features, so a kind without a row keeps an
    // empty name and empty lists. Run alone, this loader must be followed by LoadTokusyokuMaster.
    gKindTable = QList<KindEntry>(kKindEntries);
    while (!kinds.Eof()) {
        const int k = Vb::CInt(kinds.Value(u"種別番号"_qs));
        if (k < 0 || k >= kKindEntries)
            RaiseSubscript();
        KindEntry &entry = gKindTable[k];
        // Matters when a 種別番号 occurs twice: the later row replaces the names of the earlier one
        // instead of adding to them.
        entry.ランク名称.clear();
        entry.特色.clear();
        entry.種別 = kinds.Text(u"種別"_qs);
        // The all-kinds entry lists each kind detail once, by the first kind that has it and its place there.
        const QString sql =
            k == Code::kSyubetuAll
                ? u"SELECT ランク名称 FROM ランクマスタ WHERE 切替フラグ>=6 AND 切替フラグ<=10 GROUP BY ランク名称 "
                  u"ORDER BY MIN(切替フラグ),MIN(表示順位)"_qs
                : u"SELECT * FROM ランクマスタ WHERE 切替フラグ=%1 ORDER BY 切替フラグ,表示順位"_qs.arg(
                      Code::RankSyumoku(k));
        cRecordset names = db.OpenRecordset(sql);
        while (!names.Eof()) {
            // Appended in query order, so 表示順位 2 and 5 land at indices 0 and 1; gaps leave no
            // empty entries, unlike in the rail lists.
            entry.ランク名称 << names.Text(u"ランク名称"_qs);
            names.MoveNext();
        }
        CloseObjects(names);
        kinds.MoveNext();
    }
    CloseObjects(kinds);
}

void LoadTokusenMaster(const cDatabase &db)
{
    gTokusenTable = QList<QList<MasterItem>>(2);
    for (int f = 0; f <= 1; ++f) {
        cRecordset rs =
            db.OpenRecordset(u"SELECT * FROM 特選マスタ WHERE 切替フラグ=%1 ORDER BY 表示順番 ASC"_qs.arg(f));
        gTokusenTable[f].clear();
        while (!rs.Eof()) {
            MasterItem item;
            item.名称 = rs.Text(u"特選名称"_qs);
            item.表示 = ToBoolean(rs.Value(u"HP表示"_qs));
            item.ファイル名 = rs.Text(u"ファイル名"_qs);
            item.No = Vb::CLng(rs.Value(u"特選No"_qs));
            // Added only once all fields are converted, so a row that fails leaves no half-filled
            // entry behind.
            gTokusenTable[f] << item;
            rs.MoveNext();
        }
        CloseObjects(rs);
    }
}

void LoadTokusyokuMaster(const cDatabase &db)
{
    for (int k = 0; k < Code::kSyubetuCount; ++k) {
        cRecordset rs = db.OpenRecordset(u"SELECT * FROM 特色マスタ WHERE 種別番号=%1 ORDER BY 表示順番 ASC"_qs.arg(k));
        QList<MasterItem> &list = KindFeatures(k);
        // Refills the list in place. References to its items taken before a reload must not be
        // used afterwards.
        list.clear();
        while (!rs.Eof()) {
            MasterItem item;
            item.No = TextLong(rs, u"特色No"_qs);
            item.名称 = rs.Text(u"特色名称"_qs);
            item.表示 = ToBoolean(rs.Text(u"チラシ表示"_qs));
            list << item;
            rs.MoveNext();
        }
        CloseObjects(rs);
    }
}

void ReloadTokusyokuMaster()
{
    cDatabase db;
    OpenMainDatabase(db);
    LoadTokusyokuMaster(db);
}

void LoadMadoriMaster(const cDatabase &db)
{
    // 間取番号 settles the order of rows that share a 表示順.
    cRecordset rs = db.OpenRecordset(u"SELECT * FROM B_間取マスタ ORDER BY 表示順 ASC, 間取番号 ASC"_qs);
    gMadoriTable.clear();
    while (!rs.Eof()) {
        gMadoriTable << MadoriEntry{rs.Text(u"間取番号"_qs), rs.Text(u"間取"_qs)};
        rs.MoveNext();
    }
    CloseObjects(rs);
}

// Mode 0 first turns the kind into its 切替フラグ group, so kinds of one group get the same count; mode
// 1 counts for the kind itself. Any other mode raises 5 before the database is opened.
int CountTokusenTokusyoku(int mode, long kind)
{
    QString sql;
    if (mode == 0)
        sql = u"SELECT COUNT(*) FROM 特選マスタ WHERE 切替フラグ=%1"_qs.arg(Code::TokusenGroup(int(kind)));
    else if (mode == 1)
        sql = u"SELECT COUNT(*) FROM 特色マスタ WHERE 種別番号=%1"_qs.arg(kind);
    else
        Err::Raise(5, Err::StandardDescription(5), kSource);
    cDatabase db;
    OpenMainDatabase(db);
    const int count = Vb::CInt(db.Scalar(sql));
    CloseObjects(db);
    return count;
}

QList<MasterItem> ReadTokusyokuRows(long kind)
{
    cDatabase db;
    OpenMainDatabase(db);
    QList<MasterItem> rows;
    // Reads more leniently than LoadTokusyokuMaster: a blank 特色No becomes 0 and a blank チラシ表示
    // becomes false, where the loader raises 13. The program-wide lists stay untouched.
    for (cRecordset rs = db.OpenRecordset(u"SELECT * FROM 特色マスタ WHERE 種別番号=?"_qs, {qint64(kind)}); !rs.Eof();
         rs.MoveNext())
        rows << MasterItem{
            long(Vb::Val(rs.Text(u"特色No"_qs))), rs.Text(u"特色名称"_qs), {}, Vb::Val(rs.Text(u"チラシ表示"_qs)) != 0};
    return rows;
}

// A position inside the table that no row filled returns 0, not -1, so callers have to expect
// both.
long RailLineNumber(int linePosition)
{
    if (linePosition < 0 || linePosition >= gRailLines.size())
        return -1;
    return gRailLines[linePosition].沿線番号;
}

long RailStationNumber(int linePosition, int stationPosition)
{
    if (linePosition < 0 || linePosition >= gRailLines.size())
        return -1;
    // Bound by reference to avoid copying the list; the line position is already checked at this
    // point.
    const QList<RailStation> &stations = gRailLines[linePosition].Stations;
    if (stationPosition < 0 || stationPosition >= stations.size())
        return -1;
    return stations[stationPosition].駅番号;
}
} // namespace mShellTv
