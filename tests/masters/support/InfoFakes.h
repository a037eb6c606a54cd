#pragma once
// The settings window's session and master pages as its tests drive them: the pages record every call in
// order and can be told to fail one of them.
#include "core/TvError.h"
#include "masters/IInfoMasterPages.h"
#include "masters/IInfoSession.h"

#include <QStringList>
#include <functional>

namespace InfoTest {

struct Session : IInfoSession
{
    qint32 count = 0;
    bool rights = true;
    QString suffix;
    qint32 DataSetCount() const override { return count; }
    bool Authority() const override { return rights; }
    QString SelectNumber() const override { return suffix; }
    QString AddCaptionInfo(const QString &caption) const override { return caption + QStringLiteral(" [0]"); }
};

struct Pages : IInfoMasterPages
{
    QStringList calls;
    QString failAt;       // the call that raises
    bool changed = false; // what the changed questions answer
    bool asLoaded = true; // what the check of the stored lists answers
    // What the icons' writing does and answers (the paths not written); none by default.
    std::function<QStringList()> onWriteIcons;

    void call(const QString &name)
    {
        calls << name;
        if (name == failAt)
            Err::Raise(3022, QStringLiteral("injected"));
    }
    void LoadKindNames(const cDatabase &) override { call(QStringLiteral("LoadKindNames")); }
    void LoadTokusenItems(const cDatabase &) override { call(QStringLiteral("LoadTokusenItems")); }
    void LoadTokusyokuItems(const cDatabase &) override { call(QStringLiteral("LoadTokusyokuItems")); }
    bool IsKindNamesChanged() override { return changed; }
    bool IsTokusenChanged() override { return changed; }
    bool IsTokusyokuChanged(bool) override { return changed; }
    bool StoredAsLoaded(const cDatabase &) override { return asLoaded; }
    void BeginSave() override { call(QStringLiteral("BeginSave")); }
    void SaveKindNames(const cDatabase &) override { call(QStringLiteral("SaveKindNames")); }
    void SaveTokusenItems(const cDatabase &) override { call(QStringLiteral("SaveTokusenItems")); }
    void SaveTokusyokuItems(const cDatabase &) override { call(QStringLiteral("SaveTokusyokuItems")); }
    void RewriteTokusenCodes(const cDatabase &) override { call(QStringLiteral("RewriteTokusenCodes")); }
    void RewriteTokusyokuCodes(const cDatabase &) override { call(QStringLiteral("RewriteTokusyokuCodes")); }
    void SaveTokusyokuIcons() override { call(QStringLiteral("SaveTokusyokuIcons")); }
    QList<mEstRail::ProfileWrite> PendingProfiles() const override { return {}; }
    QStringList WriteIcons() override
    {
        call(QStringLiteral("WriteIcons"));
        return onWriteIcons ? onWriteIcons() : QStringList();
    }
    void FinishSave() override { call(QStringLiteral("FinishSave")); }
    void RestoreAfterFailure() override { call(QStringLiteral("RestoreAfterFailure")); }
};
} // namespace InfoTest
