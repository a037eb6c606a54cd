#pragma once
#include "data/cDatabase.h"
#include "masters/mEstRail.h"

#include <QList>
#include <QString>
#include <QStringList>

// The kind-name, special-selection and feature pages of the settings window: their lists live in item models
// of their own, loaded, compared, saved and carried into stored data at fixed points of the window's sequence.
// Database work runs inside the caller's transaction and raises on failure. Chosen icon files are staged in the
// icon folder during the save; the saved searches' profile keys are handed to the caller, which writes them with
// the settings files just before its commit, and WriteIcons then makes the icons' backups and renames.
// RestoreAfterFailure puts the icon files back as they were; FinishSave, after the commit, deletes the replaced ones.
class IInfoMasterPages
{
public:
    virtual ~IInfoMasterPages() = default;

    // Loading: the kind names, then both item models with their as-loaded copies.
    virtual void LoadKindNames(const cDatabase &db) = 0;
    virtual void LoadTokusenItems(const cDatabase &db) = 0;
    virtual void LoadTokusyokuItems(const cDatabase &db) = 0;

    virtual bool IsKindNamesChanged() = 0;
    virtual bool IsTokusenChanged() = 0;
    virtual bool IsTokusyokuChanged(bool iconMode) = 0;
    // Inside the save's transaction: whether every list the user changed is still stored as it was loaded. The
    // save writes a changed list whole, so another computer's save of it since would be lost.
    virtual bool StoredAsLoaded(const cDatabase & /*db*/) { return true; }

    // The save, in the window's order. BeginSave keeps copies of the edited models; RestoreAfterFailure puts them
    // back, so a failed save leaves every edit as it was.
    virtual void BeginSave() = 0;
    virtual void SaveKindNames(const cDatabase &db) = 0;
    virtual void SaveTokusenItems(const cDatabase &db) = 0;
    virtual void SaveTokusyokuItems(const cDatabase &db) = 0;
    virtual void RewriteTokusenCodes(const cDatabase &db) = 0;
    virtual void RewriteTokusyokuCodes(const cDatabase &db) = 0;
    virtual void SaveTokusyokuIcons() = 0;
    // The profile keys the code rewrites decided, for the caller to write.
    virtual QList<mEstRail::ProfileWrite> PendingProfiles() const = 0;
    // Just before the commit: the icons' backups and new names; the paths that could not be written, the icon
    // files then being as they were.
    virtual QStringList WriteIcons() = 0;
    // After the commit.
    virtual void FinishSave() = 0;
    virtual void RestoreAfterFailure() = 0;
};
