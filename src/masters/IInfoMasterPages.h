#pragma once
#include "data/cDatabase.h"

#include <QString>
#include <QStringList>

class QWidget;

// The kind-name, special-selection and feature pages of the settings window: their lists live in item models
// of their own, loaded, compared, saved and carried into stored data at fixed points of the window's sequence.
// Database work runs inside the caller's transaction and raises on failure. Files the pages decide (icons) are
// only collected during the save and written by FinishSave, after the commit.
class IInfoMasterPages
{
public:
    virtual ~IInfoMasterPages() = default;

    // Whether the pages are there at all; the window disables their buttons meanwhile.
    virtual bool IsBuilt() const { return false; }

    // Loading: the kind names, then both item models with their as-loaded copies.
    virtual void LoadKindNames(const cDatabase &db) = 0;
    virtual void LoadTokusenItems(const cDatabase &db) = 0;
    virtual void LoadTokusyokuItems(const cDatabase &db) = 0;

    virtual bool IsKindNamesChanged() = 0;
    virtual bool IsTokusenChanged() = 0;
    virtual bool IsTokusyokuChanged(bool iconMode) = 0;

    // The save, in the window's order. BeginSave keeps copies of the edited models; RestoreAfterFailure puts them
    // back, so a failed save leaves every edit as it was.
    virtual void BeginSave() = 0;
    virtual void SaveKindNames(const cDatabase &db) = 0;
    virtual void SaveTokusenItems(const cDatabase &db) = 0;
    virtual void SaveTokusyokuItems(const cDatabase &db) = 0;
    virtual void RewriteTokusenCodes(const cDatabase &db) = 0;
    virtual void RewriteTokusyokuCodes(const cDatabase &db) = 0;
    virtual void SaveTokusyokuIcons() = 0;
    // After the commit: writes what was collected; the paths that could not be written.
    virtual QStringList FinishSave() = 0;
    virtual void RestoreAfterFailure() = 0;

    // The tree's list nodes: page 4 (special selections, groups 0 and 1) and page 5 (features, kinds 0 to 4).
    virtual qint32 ValidCount(int page, int group) = 0;
    // Fills the page's grid with one list.
    virtual void FillList(int page, int group) = 0;
    // The kind names the window shows and takes back (kinds 0 to 4).
    virtual QString KindName(int kind) = 0;
    virtual void SetKindName(int kind, const QString &name) = 0;
};

// The pages until they are built: empty lists, nothing changed, nothing saved.
class cPendingMasterPages : public IInfoMasterPages
{
public:
    void LoadKindNames(const cDatabase &) override {}
    void LoadTokusenItems(const cDatabase &) override {}
    void LoadTokusyokuItems(const cDatabase &) override {}
    bool IsKindNamesChanged() override { return false; }
    bool IsTokusenChanged() override { return false; }
    bool IsTokusyokuChanged(bool) override { return false; }
    void BeginSave() override {}
    void SaveKindNames(const cDatabase &) override {}
    void SaveTokusenItems(const cDatabase &) override {}
    void SaveTokusyokuItems(const cDatabase &) override {}
    void RewriteTokusenCodes(const cDatabase &) override {}
    void RewriteTokusyokuCodes(const cDatabase &) override {}
    void SaveTokusyokuIcons() override {}
    QStringList FinishSave() override { return {}; }
    void RestoreAfterFailure() override {}
    qint32 ValidCount(int, int) override { return 0; }
    void FillList(int, int) override {}
    QString KindName(int) override { return {}; }
    void SetKindName(int, const QString &) override {}
};
