#pragma once
// A main database at office scale (100,000 properties with their side rows), for the bulk statements that write
// many rows in one transaction. Built with plain bulk statements on the program's own connection, so the set-up
// meets the same journal the program's own runs do.
#include "data/cDatabase.h"
#include "data/cTransaction.h"

#include <QString>
#include <gtest/gtest.h>

namespace OfficeScale {
constexpr int kProperties = 100000;

// The sanitizer build runs these sizes far too slowly to be worth it; the plain build runs them.
#if defined(__SANITIZE_ADDRESS__)
#define TAVRO_SKIP_AT_SANITIZER_SCALE() GTEST_SKIP() << "office-scale run: the plain build runs it"
#else
#define TAVRO_SKIP_AT_SANITIZER_SCALE() (void)0
#endif

// Properties 1..n (kind i%5, class i%4, line/station codes), four road and four cost rows, two image rows and a
// price history row each, 100 buildings holding them; all in one transaction.
inline void Fill(const cDatabase &db, int n = kProperties)
{
    cTransaction tx(db);
    db.Execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
            "INSERT INTO B_物件 (物件番号, 物件コード, 物件分類, 種別, 物件名, 住所1, 価格, 沿線番号, 沿線表示番号, "
            "沿線, 駅番号, 駅表示番号, 駅名, 特選コード, 登録日, 編集日) SELECT i, 'K'||i, i%4, i%5, "
            "'サンプルマンション'||i, '東京都千代田区'||(i%9), 30000000+i, 1+i%3, i%3, '線'||(1+i%3), 1+i%7, "
            "i%7, '駅'||(i%7), substr('1101000000'||printf('%0190d',0),1,200), '24/05/01', '旧' FROM n")
            .arg(n));
    for (int k = 0; k < 4; ++k) {
        db.Execute(QStringLiteral("INSERT INTO B_物件接道 (物件番号, 表示順) SELECT 物件番号, %1 FROM B_物件").arg(k));
        db.Execute(
            QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順) SELECT 物件番号, %1 FROM B_物件").arg(k));
    }
    for (int k = 1; k <= 2; ++k)
        db.Execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) "
                                  "SELECT 物件番号, 2, %1, 0, 0 FROM B_物件")
                       .arg(k));
    db.Execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額) SELECT 物件番号, 2, 1000 FROM B_物件"));
    db.Execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟情報更新, 沿線番号, 沿線表示番号, 沿線, 更新日時) "
                              "SELECT 物件番号, 0, 1+物件番号%3, 物件番号%3, '線'||(1+物件番号%3), '旧' FROM B_物件 "
                              "WHERE 物件番号 <= 100"));
    db.Execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) SELECT 1 + 物件番号 % 100, 物件番号 FROM B_物件"));
    tx.Commit();
}

inline long Count(const cDatabase &db, const QString &sql)
{
    return long(db.Scalar(sql).toLongLong());
}
} // namespace OfficeScale
