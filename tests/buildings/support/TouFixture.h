#pragma once
// A main database with properties and buildings for the building window's logic and windows.
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace TouTest {
using TestSupport::S;

inline cDatabase Db()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}

// A property with the side rows the list's joins need.
inline void StoreProperty(const cDatabase &db, qint32 no, int kind, int bunrui = 0, double price = 0)
{
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 価格, 物件名) VALUES (?, ?, ?, ?, ?)"),
               {no, kind, bunrui, price, QStringLiteral("p%1").arg(no)});
    for (int i = 0; i < 4; ++i) {
        db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
        db.Execute(
            S("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?, ?, '', -1, '円')"),
            {no, i});
    }
}

inline void StoreBuilding(const cDatabase &db, qint32 touNo, int kind, const QString &name = {})
{
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名) VALUES (?, ?, ?)"), {touNo, kind, name});
}

inline void AddMember(const cDatabase &db, qint32 touNo, qint32 bukkenNo)
{
    db.Execute(S("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (?, ?)"), {touNo, bukkenNo});
}
} // namespace TouTest
