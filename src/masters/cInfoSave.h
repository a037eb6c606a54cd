#pragma once
#include "data/cDatabase.h"
#include "data/cItemStruct.h"

#include <QString>
#include <QStringList>

class IInfoMasterPages;
class IInfoSession;
class cInfoSettings;

// The settings window's save: every database write in one transaction; the settings keys, FAX templates, saved
// searches' profile keys and feature icons written just before its commit, and put back with the database rolled
// back when one of them cannot be written or the commit fails. So a failure leaves the database and every file as
// they were. The controls must have been taken back first.
class cInfoSave
{
public:
    cInfoSave(cInfoSettings &settings, const IInfoSession &session, IInfoMasterPages &pages);

    struct Result
    {
        bool failed = false; // rolled back
        long number = 0;
        QString description;
        QStringList notWritten; // files that could not be written: nothing was saved
        // A settings key the save would write was saved by another computer after the window read it: nothing
        // was written.
        bool changedElsewhere = false;
    };
    // railEdited and railLoaded become the tree as written when the railway changed.
    Result Run(cItemStructPtr &railEdited, cItemStructPtr &railLoaded, const QString &officeUseText,
               const QString &ownerTempText);

    // Takes the property codes (codesOff) and the bus and walk fields (walkHidden) out of the field lists of the
    // property master's duplicate and missing-input checks (重複処理マスタ, モード 2 and 3).
    static void AdjustDuplicateFieldLists(const cDatabase &db, bool codesOff, bool walkHidden);
    // Drops every entry equal to name (case ignored) and every empty one, so no separator is left over.
    static void RemoveListEntry(QString &list, const QString &name, const QString &separator);

    // Reloads the special-selection, feature and railway tables into the working copies after a save.
    static void ReloadMasterTables(cInfoSettings &settings);

private:
    cInfoSettings &m_settings;
    const IInfoSession &m_session;
    IInfoMasterPages &m_pages;
};
