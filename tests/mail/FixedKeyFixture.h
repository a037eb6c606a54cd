#pragma once
// A small property table for the fixed keys: properties with their side rows, user keys and search profiles.
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "mail/mFixedKeySearch.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace FixedKeyTest {
using TestSupport::S;

class Fixture : public ::testing::Test
{
protected:
    cDatabase db;
    void SetUp() override
    {
        db = cDatabase(MainDb::Acquire());
        QDir().mkpath(TestSupport::AppDir() + S("B_system/fixedkey"));
    }
    // A property with its four cost and road rows.
    void AddProperty(int no, int kind, int cls, const QString &name = {}, const QString &registered = {})
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 登録日) VALUES (?, ?, ?, ?, ?)"),
                   {no, kind, cls, name, registered});
        for (int i = 0; i < 4; ++i) {
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名) VALUES (?, ?, ?)"),
                       {no, i, S("費用%1").arg(i + 1)});
        }
    }
    long AddKey(const QString &key, int mode, const QString &definition, const QString &name = {})
    {
        db.Execute(S("INSERT INTO 固定キーマスタ (固定キー, 固定キー名称, モード, 固定キー定義) VALUES (?, ?, ?, ?)"),
                   {key, name, mode, definition});
        return db.Scalar(S("SELECT MAX(オートNo) FROM 固定キーマスタ")).toLongLong();
    }
    // A search profile whose only condition is the class index.
    void WriteProfile(long autoNo, int cls)
    {
        cPrivateProfile ini;
        ini.SetFileName(mFixedKeySearch::ProfileFile(autoNo));
        ini.SetSectionName(S("Items"));
        ini.SetKeyName(S("cobClass"));
        ini.SetStrValue(QString::number(cls));
    }
    long Count(const QString &sql) { return db.Scalar(sql).toLongLong(); }
};
} // namespace FixedKeyTest
