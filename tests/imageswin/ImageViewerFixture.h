/*
 * Builds the fixed scene in which each viewer test runs and gives it the means to look at the
 * result. SetUp points the shared image-path object at folders below gAppPath, registers the
 * recording owner under kOwner and presets the viewer for slot 4. A test then lays down rows and
 * JPEG files, opens the viewer with kOwner and compares the recorded calls, the files and the
 * settings. The path object is shared by the whole program, so SetUp has to run before a slot path
 * is asked for.
 */
#pragma once
// The image viewer's tests: an owner that records its call-backs and a viewer on a property of kind 0, number 123.
#include "contracts/PictMastNeighbours.h"
#include "images/windows/dImageViewEx.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

#include "core/IniFile.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using TestSupport::S;

class Owner : public IImageViewOwner
{
public:
    void UpdateGazouCode(qint32 n, qint32 slot, qint32 cls, const QString &bit, const QString &action) override
    {
        calls << QStringLiteral("Code(%1,%2,%3,%4,%5)").arg(n).arg(slot).arg(cls).arg(bit, action);
    }
    void UpdateGazouScroll_Add(qint32 n, qint32 slot) override
    {
        calls << QStringLiteral("Add(%1,%2)").arg(n).arg(slot);
    }
    void UpdateGazouScroll_Delete(qint32 n, qint32 slot) override
    {
        calls << QStringLiteral("Delete(%1,%2)").arg(n).arg(slot);
    }
    // The arguments are ignored, so linked answers alike for whichever slot the viewer asks about.
    bool PlanExists(qint32, qint32, qint32, bool, qint32) override { return linked; }
    void MailMessage(const QString &file) override { calls << QStringLiteral("Mail(%1)").arg(file); }
    QStringList calls;
    bool linked = false;
};
constexpr qint32 kOwner = 4242;

class ImageViewerTest : public ::testing::Test
{
protected:
    dImageViewEx view;
    Owner owner;
    QString ini;
    void SetUp() override
    {
        cImageObject &images = cImageObject::Program();
        images.SetAPLSourcePath(gAppPath);
        images.SetHTMLSourcePath(S("B_Html"));
        images.SetJPEGSourcePath(S("B_Jpeg"));
        images.SetMEMBERSourcePath(S("B_Member"));
        images.SetTEMPSourcePath(S("B_Temp"));
        images.SetSymbolIndex(0);
        QDir().mkpath(gAppPath + S("B_Temp"));
        QDir().mkpath(gAppPath + S("B_Jpeg"));
        ini = gAppPath + S("B_SysDat1.ini");
        ImageViewOwners::Register(kOwner, &owner);
        cEstImageViewMembers m;
        m.SystemDataFile = ini;
        m.symbol = 0;
        m.Number = 123;
        m.ImgIndex = 4;
        m.TempDirectory = gAppPath + S("B_Temp");
        view.SetMembers(m);
    }
    void TearDown() override
    {
        ImageViewOwners::Unregister(kOwner);
        // The hooks and the session are static and outlive the viewer. Tests hand in lambdas that
        // capture their locals by reference, so a hook left set would reach into a finished test.
        dImageViewEx::SetShowHook({});
        dImageViewEx::SetFileStepHook({});
        dImageViewEx::SetShellHook({});
        dImageViewEx::SetSession(nullptr);
    }
    QString SlotPath(qint32 slot = 4) { return cImageObject::Program().ImagePath(123, slot, 0, false, 0); }
    // A slot's stored JPEG, of a size of its own.
    QString StoredSlot(qint32 slot = 4, QSize size = QSize(40, 30))
    {
        const QString path = SlotPath(slot);
        // QImage::save creates no folders, so the slot's folder must exist before the write.
        QDir().mkpath(QFileInfo(path).path());
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(path, "JPEG");
        return path;
    }
    // Writes the row only; the picture file comes from StoredSlot, and tests use one without the
    // other to get a missing file or an unassigned one.
    void AddRow(int kind, int order)
    {
        cDatabase(MainDb::Acquire())
            .Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                       "VALUES (123, ?, ?, 0, 0, '', '')"),
                     {kind, order});
    }
    QString Key(const char *key) { return IniFile::ReadString(ini, S("ImageProperty"), S(key), S("<none>")); }
    int Rows()
    {
        cRecordset rs = cDatabase(MainDb::Acquire())
                            .OpenRecordset(S("SELECT 物件番号 FROM 画像マスタ WHERE 物件番号=123 AND 種類=2"));
        int n = 0;
        for (; !rs.Eof(); rs.MoveNext())
            ++n;
        return n;
    }
};
