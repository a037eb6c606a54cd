#pragma once
#include "data/cItemStruct.h"
#include "data/cRowStamp.h"

#include <QDateTime>
#include <QString>

class cDatabase;

// The flyers' feature icons as the icon window edits them: the features of kinds 0 to 4 from 特色マスタ in one
// item tree (group key = the kind, entry key = the row's position), their names, flyer flags and icon files, all
// changed in memory and saved at once. Entry fields: Name 特色名称, Number 特色No, Order 表示順番, Visible
// チラシ表示, Action bit 1 after a change of name or flag, Using 0 / 1 replaced / 2 added / 4 removed, Tag the icon
// file shown (empty for none), Flags whether a readable icon file was there when the features were read.
class cAdvIconItems
{
public:
    static constexpr qint32 kMaxFlyer = 12;

    // Full folder paths ending with '/'.
    cAdvIconItems(const QString &iconFolder, const QString &tempFolder);

    const QString &IconFolder() const { return m_icons; }
    const QString &TempFolder() const { return m_temp; }

    // Reads the five kinds and finds their icons. Raises TvError; the tree is then left empty.
    void ReadFeatureMaster(const cDatabase &db);
    // The same on a connection of its own.
    void ReadFeatureMaster();
    const cItemStructPtr &Items() const { return m_items; }
    // The list of a kind; none for a kind outside 0 to 4.
    cSubItemsPtr Kind(int kind) const;
    cSubItemPtr Item(int kind, const QString &key) const;

    // <icon folder><letter><特色No>.ico; sets the image catalogue's current kind to take its letter.
    QString IconPath(int kind, qint32 number) const;
    // An empty path fails; a missing file passes without loading; an existing one must read as a picture.
    static bool TryLoadIcon(const QString &path);
    // Whether the path is, letter case ignored, the icon file of any feature, with an icon or not.
    bool IsIconFileInUse(const QString &path) const;

    qint32 CountFlyerFlags(int kind) const;
    // Turns the flag over; ticking is refused (false) while the kind has kMaxFlyer flags or more.
    bool ToggleFlag(int kind, const cSubItemPtr &entry);
    // A name that equals the old one, letter case ignored, is not taken (false).
    static bool Rename(const cSubItemPtr &entry, const QString &name);
    static void AssignIcon(const cSubItemPtr &entry, const QString &path);
    static void RemoveIcon(const cSubItemPtr &entry);

    // Anything to save: a change of name or flag, or of an icon.
    bool HasChanges() const;

    // Writes names and flags and carries out the icon changes in one IMMEDIATE transaction; the file steps are
    // journaled, so on any failure the rows and both folders are left as they were and the TvError is raised.
    // The working copy is never changed, so the edits stay for another try. Backups are stamped by the clock.
    // Names and flags are written for every feature read: when another computer has changed the name or flag of any
    // of them since, nothing at all is saved and changed is set (a feature deleted since is passed over).
    void SaveFeatures(const cDatabase &db, bool *changed = nullptr);
    // The same on a connection of its own.
    void SaveFeatures(bool *changed);

private:
    void writeFeatureRows(const cDatabase &db);
    class Journal;
    void commitIconFiles(Journal &journal);

    QString m_icons, m_temp;
    cItemStructPtr m_items = std::make_shared<cItemStruct>();
    // The name and flag of each feature as read ("<kind>/<特色No>").
    cRowStamp m_read{QStringList{}};
};
