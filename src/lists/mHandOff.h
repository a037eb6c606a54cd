#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class cDatabase;
class cImageObject;
class cRecordset;
class TvError;

// The hand-offs of marked properties to the sibling products Oxley and the Hulvek portal: their lock files, the
// fixed column lists of their CSV files, the cells of a property's row, and the withdrawal and update rows read
// from their upload records. The programs and databases are theirs; only what is handed over is fixed here.
namespace mHandOff {

// True while the sibling holds its lock file: a LockTime ten or fewer minute boundaries back (or later than now).
// An older lock is stale: the file is deleted (read-only too) and the answer is False. No file: False. A file
// without a readable LockTime ("yyyy/MM/dd HH:mm:ss" or ISO 8601) raises 13.
bool IsSiblingLocked(const QString &path);

// The 119 columns of the Oxley hand-off file, in order.
QStringList OxleyColumns();
// The same joined by single commas, as the window keeps it.
QString BuildOxleyColumnList();
// The 137 columns of the portal's three files, in order.
QStringList HulvekColumns();

// The look-ups of the exports.
// 画像公開 of the image master's row of a slot (its kind and order); false and 0 without one.
bool GetImageKoukai(const cDatabase &db, qint32 no, qint32 slot, qint32 &koukai);
// 1 when the property's 特色コード has "1" at the place of the feature of that name for the kind, else 0 (no
// such feature, a code too short).
int HasTokusyoku(const QString &name, const QString &code, const QString &syubetu, const cDatabase &db);
// 緯度 or 経度 of the property's first row of 緯度経度マスタ as text; empty for another column name, a number of 0
// or less, no row or a null value.
QString GetLatLngValue(const QString &column, qint32 no, const cDatabase &db);
// The path of a slot's image file as the image store names it for the kind (a number as text) and class, when
// the file is there; empty otherwise and for slot 0. The store's kind letter is put back afterwards.
QString GetExistingImagePath(cImageObject &images, qint32 no, qint32 cls, qint32 slot, const QString &syubetu);

// The image slot of a file-name column of the Oxley list (間取1ファイル名 1, 写真1ファイル名 4, 写真6ファイル名
// 13, ...) or of a portal column (間取2 2, 写真30 37); 0 for any other name.
int OxleyImageSlot(const QString &column);
int HulvekImageSlot(const QString &column);
// Free text made safe for the files: each double quote as |\\|, line breaks removed, trimmed.
QString QuoteSafe(const QString &text);
// A bus or walking time: unchanged when its leading number is above 0, else "-1".
QString PositiveOrMinusOne(const QString &text);
// "1" when the completion year-month ("yyyy/mm", month 00 read as January) lies fewer than 12 month boundaries
// back from today (or ahead); "0" otherwise and for an empty or unreadable one.
QString IsNewBuilding(const QString &yearMonth);

// The cells of one property's row, its values from a record of the list statement and the look-ups on db.
class cHandOffCells
{
public:
    cHandOffCells(const cDatabase &db, cImageObject &images);
    QString Oxley(const QString &column, const cRecordset &rs) const;
    QString Hulvek(const QString &column, const cRecordset &rs, const QString &contractDate) const;
    // The columns of each list whose cells are taken from the record (they must be in the statement), with the
    // fields the rules read besides.
    static QStringList OxleyRecordFields();
    static QStringList HulvekRecordFields();

private:
    QString text(const cRecordset &rs, const QString &field) const;
    QString image(const cRecordset &rs, qint32 slot, bool publicationTested) const;
    const cDatabase &m_db;
    cImageObject &m_images;
};

// A withdrawal row of Oxley: the number, -1 for the bus and walking times, "B" and "Version1.14".
QStringList OxleyDeleteRow(qint64 no);
// A delete row of the portal: the number, -1 for the bus and walking times, 削除物件 "True", the rest empty.
QStringList HulvekDeleteRow(const QString &no);

// The number k of an upload table: the whole number after its first 12 characters, 0 when there is none.
int UploadTableNumber(const QString &table);

// The withdrawal rows of Oxley's upload tables (those whose name holds RECORD_TABLE, in the database's order):
// by table number, the property numbers Oxley must take down. A table without rows of SOFT_ID 2 is absent; one with
// rows but none to take down maps to an empty list. progress runs once per upload row with (table, done, count).
struct Withdrawals
{
    QList<int> tables; // in order
    QHash<int, QList<qint64>> numbers;
};
Withdrawals OxleyWithdrawals(const cDatabase &main, const cDatabase &sibling,
                             const std::function<void(int done, int count)> &progress = {});

// The rows of the portal's update and delete files from its upload table. inFullFile tells whether a property
// is written to the full file already (marked in the list). Each file holds its header once a row arose for it
// (an update file may hold only its header: a changed property still published with option 0 writes no row).
struct PortalChanges
{
    QStringList updateLines, deleteLines; // with their header, empty when no row arose
};
PortalChanges HulvekUpdatePass(const cDatabase &main, const cDatabase &portal, cImageObject &images,
                               const QString &lst0, const std::function<bool(qint64 no)> &inFullFile,
                               const std::function<void(int done, int count)> &progress = {});

// The file side of the hand-offs, apart from what asks the user.
// An install root read from the registry as a folder path ending in one '/'.
QString RootFolder(const QString &installRoot);
// The marked rows each sibling may not take, as a condition on the rows of the property list: Oxley takes only
// 通常 properties published on the home page with publication option 0 (or outside 1-3); the portal only 通常
// properties published on it (a flag without a value counts as off).
QString OxleyRefusedRows();
QString HulvekRefusedRows();
// Lays out Oxley's folders under its root (tavrocsv, falling back to appPath's B_Temp/tavrocsv where it cannot be
// made, and tavrocsv/delbukken); the path of the hand-off file B_Oxley.csv.
QString PrepareOxleyFile(const QString &root, const QString &appPath);
// Writes Oxley's withdrawal files tavrocsv/delbukken/B_OxleyDel<k>.csv under root. A table with upload rows
// replaces its earlier file, also when none of its rows is to be withdrawn (then no file is left). A file that
// cannot be removed or written goes to failed and the others are still written.
void WriteOxleyWithdrawals(const QString &root, const Withdrawals &w,
                           const std::function<void(const TvError &)> &failed);
// The portal's full file hulvek/B_HulvekPortal.csv under appPath, making hulvek/updbukken; empty without the
// hulvek folder (the write of the full file then fails and the export stops there).
QString PreparePortalFile(const QString &appPath);
// Removes the portal's update and delete files of an earlier run.
void RemovePortalChanges(const QString &appPath);
// Writes the portal's update and delete files (HulvekUpdate.csv, HulvekDel.csv) under appPath's hulvek/updbukken,
// each when rows arose for it; a file that cannot be written goes to failed and the other is still written.
void WritePortalChanges(const QString &appPath, const PortalChanges &changes,
                        const std::function<void(const TvError &)> &failed);
// Records that the portal's notice was shown: HulvekDispMsg of [HulvekSet] in the system settings becomes "1".
void SetPortalNoticeShown();

// Runs work (writing a hand-off file of fixed name and starting the program that reads it) under the file's
// FileLock, so two computers never write it at once. The program's own later read is not covered: it is started
// and not waited for. False, after the message, when another computer held the lock for longer than the wait,
// and then work does not run. The errors of work pass through.
bool WithHandOffLock(const QString &file, const std::function<void()> &work);
inline constexpr int kHandOffWaitMs = 15000;
inline constexpr int kHandOffStaleMs = 10 * 60 * 1000; // longer than writing the largest list takes
} // namespace mHandOff
