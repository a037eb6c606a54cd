#pragma once
#include "data/cItemStruct.h"
#include "masters/IInfoMasterPages.h"
#include "masters/mEstRail.h"
#include "masters/mFeatureIcons.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class cStatement;

// The settings window's masters without their pages: the five kind names, the special-selection lists (two, by
// 切替フラグ) and the feature lists (five, by kind) as item models with their as-loaded copies, the edits the
// pages make on them, their save into the tables and the carrying of a save into the stored codes. Entries are
// live while their Action is below 4 (bits: 1 changed, 2 new, 4 deleted).
class cInfoMasters : public IInfoMasterPages
{
public:
    static constexpr int kMaxEntries = 200;
    static constexpr int kMaxFlyer = 12;

    // The data sets 0 to dataSetCount and the program folder (ending with '/') the rewrites and icons use.
    void SetContext(qint32 dataSetCount, const QString &appPath);

    void LoadKindNames(const cDatabase &db) override;
    void LoadTokusenItems(const cDatabase &db) override;
    void LoadTokusyokuItems(const cDatabase &db) override;
    bool IsKindNamesChanged() override;
    bool IsTokusenChanged() override;
    bool IsTokusyokuChanged(bool iconMode) override;
    bool StoredAsLoaded(const cDatabase &db) override;
    void BeginSave() override;
    void SaveKindNames(const cDatabase &db) override;
    void SaveTokusenItems(const cDatabase &db) override;
    void SaveTokusyokuItems(const cDatabase &db) override;
    void RewriteTokusenCodes(const cDatabase &db) override;
    void RewriteTokusyokuCodes(const cDatabase &db) override;
    void SaveTokusyokuIcons() override;
    QList<mEstRail::ProfileWrite> PendingProfiles() const override;
    QStringList WriteIcons() override;
    void FinishSave() override;
    void RestoreAfterFailure() override;

    QString KindName(int kind) const { return kind >= 0 && kind < 5 ? m_kindNames[kind] : QString(); }
    void SetKindName(int kind, const QString &name)
    {
        if (kind >= 0 && kind < 5)
            m_kindNames[kind] = name;
    }

    const cItemStructPtr &Tokusen() const { return m_tokusen; }
    const cItemStructPtr &Tokusyoku() const { return m_tokusyoku; }
    const cItemStructPtr &TokusenLoaded() const { return m_tokusenLoaded; }
    const cItemStructPtr &TokusyokuLoaded() const { return m_tokusyokuLoaded; }
    // The list of a model by its key ("0", "1", ...); none when there is no such list.
    static cGroupItemPtr List(const cItemStructPtr &model, const QString &key);
    // Live entries of list group of page 4 (special selections) or 5 (features).
    qint32 ValidCount(int page, int group) const;

    // The page edits. A new entry takes the largest Index, Number and Order of the list (deleted ones included)
    // plus one; deleting marks a loaded entry and drops a new one; a feature's stored icon goes with it.
    static cSubItemPtr AddEntry(const cSubItemsPtr &list, const QString &name, bool visible);
    static void RenameEntry(const cSubItemPtr &entry, const QString &name);
    static void DeleteEntry(const cSubItemsPtr &list, const cSubItemPtr &entry);
    // Features: the flyer flag, at most 12 set among the live features of a kind; false when refused.
    static qint32 CountFlyer(const cSubItemsPtr &list);
    static bool ToggleFlyer(const cSubItemsPtr &list, const cSubItemPtr &entry);
    // Features: "、" separates the names stored with a property, so a name carries "，" in its place.
    static QString FeatureName(const QString &name);
    // Icons: a chosen file, and the removal of the icon.
    static void ChooseIcon(const cSubItemPtr &entry, const QString &path);
    static void RemoveIcon(const cSubItemPtr &entry);
    // Whether the path names the stored icon of any feature (deleted ones included), ignoring case.
    bool IsStoredIconFile(const QString &path) const;

    QString NewTokusenFileName(qint32 start) const;
    bool IsTokusenFileNameFree(const QString &name) const;

    // The icon folder (B_Icon/) and the temporary folder (B_Temp/) of the program folder.
    QString IconFolder() const { return m_appPath + QStringLiteral("B_Icon/"); }
    QString TempFolder() const { return m_appPath + QStringLiteral("B_Temp/"); }

private:
    static void renumber(const cSubItemsPtr &list);

    qint32 m_dataSetCount = 0;
    QString m_appPath;
    QString m_kindNames[5];
    QString m_kindLoaded[5];
    // The stored rows of both item lists as they were loaded, for the save's check.
    QStringList m_tokusenRows, m_tokusyokuRows;
    static QStringList StoredRows(const cDatabase &db, const QString &sql, int groups);
    static QString RowText(int group, const cStatement &rs);
    cItemStructPtr m_tokusen = std::make_shared<cItemStruct>();
    cItemStructPtr m_tokusyoku = std::make_shared<cItemStruct>();
    cItemStructPtr m_tokusenLoaded = std::make_shared<cItemStruct>();
    cItemStructPtr m_tokusyokuLoaded = std::make_shared<cItemStruct>();
    QStringList m_searchFileNames;
    // During a save: the edited models as they were, the profile keys and the icon files to write.
    cItemStructPtr m_tokusenBefore, m_tokusyokuBefore;
    QList<mEstRail::ProfileWrite> m_profiles;
    std::optional<mFeatureIcons::cIconSave> m_icons;
};
