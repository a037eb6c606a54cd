// What the drawing viewer's tests share: a program folder with the image folders, the main database, a property
// with its joined rows, print patterns, settings and the property's drawing file.
#pragma once
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/mShellTv.h"
#include "drawings/cDrawViewSheet.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace DrawViewKit {
struct Fixture : ::testing::Test
{
    cDatabase db;
    QString app;

    void SetUp() override
    {
        using TestSupport::S;
        app = TestSupport::AppDir();
        gAppPath = app;
        gComputerName = QStringLiteral("PC01");
        gPixelUnit = 15;
        cImageObject &img = cImageObject::Program();
        img.SetAPLSourcePath(app);
        img.SetDRAWSourcePath(QStringLiteral("B_Draw"));
        img.SetJPEGSourcePath(QStringLiteral("B_Jpeg"));
        img.SetICONSourcePath(QStringLiteral("B_Icon"));
        img.SetTEMPSourcePath(QStringLiteral("B_Temp"));
        gKindTable.clear();
        for (const char *k : {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部", "全て"}) {
            KindEntry e;
            e.種別 = S(k);
            gKindTable.append(e);
        }
        QDir().mkpath(app + QStringLiteral("B_system"));
        QDir().mkpath(app + QStringLiteral("B_Draw"));
        mShellTv::OpenMainDatabase(db);
    }
    // What every opener sets, for property 1234 of kind 0.
    void SetProps(cDrawViewProps &p) const
    {
        p.Number = 1234;
        p.symbol = 0;
        p.Edition = QStringLiteral("B");
        p.SystemFile = app + QStringLiteral("B_system/B_SysCfg1.ini");
        p.ColorFile = app + QStringLiteral("B_system/B_SysInf.ini");
        p.SearchSettingFile = app + QStringLiteral("B_system/B_SysDat1.ini");
        p.DeadlineDate = QStringLiteral("2026/12/31");
    }
    void addProperty(qint32 no, int kind = 0, int hp = -1, int option = 0)
    {
        using TestSupport::S;
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, HP公開, 公開オプション, 編集日) "
                     "VALUES (?, ?, 0, ?, ?, '25/01/01')"),
                   {no, kind, hp, option});
        // The base query joins the four expense and road rows a saved property has.
        for (int k = 0; k < 4; ++k) {
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, k});
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, k});
        }
    }
    void addPattern(int kind, bool master, bool isDefault, const QString &items, const QString &captions, int side = 0,
                    const QString &split = QStringLiteral("1"), const QString &name = QStringLiteral("p"))
    {
        db.Execute(TestSupport::S("INSERT INTO 図面マスタ (パターン名, 種別, マスタ, 既定, 設定項目, 設定項目表示名, "
                                  "表示位置, 項目分割) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {name, kind, master ? -1 : 0, isDefault ? -1 : 0, items, captions, side, split});
    }
    static void ini(const QString &file, const char *section, const char *key, const QString &value)
    {
        IniFile::WriteString(file, QString::fromUtf8(section), QString::fromUtf8(key), value);
    }
    // The drawing file of property 1234 (kind 0) with the given sections after [Global].
    void drawing(const QString &body, int option = 0)
    {
        TestSupport::WriteBytes(app + QStringLiteral("B_Draw/k1234p3.txt"),
                                Cp932::Encode(QStringLiteral("[Global]\r\nOption=%1\r\n").arg(option) + body));
    }
};
} // namespace DrawViewKit
