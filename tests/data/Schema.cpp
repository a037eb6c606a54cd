#include "data/Schema.h"
#include "core/TvError.h"
#include "data/CodeValues.h"
#include "data/MainDb.h"
#include "data/SqlFunctions.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The tables of a new main database with their columns, transcribed by hand from the schema's description.
// Type letters: T text (Text or Memo), L Long, I Integer, D Double, Y Yes/No, DT Date/Time, A AutoNumber;
// "?" is a column whose type is free. A table given with a count only lists its count.
struct Expected
{
    const char16_t *table;
    // A count of -1 asks just for a table with at least one column.
    int count;
    const char16_t *columns; // "name:type name:type ...", or nullptr
};

// The table names also serve as the complete list: a table in the database or the catalogue that
// has no row here fails the first test. The order of the rows is free because both sides are
// sorted, but the columns within a row are matched by position. The count must equal the number of
// name:type entries, and entries are split at single spaces, so each continued string piece has to
// end in one.
const Expected kExpected[] = {
    {u"B_物件", 135,
     u"物件分類:I 広告可:Y HP公開:Y 公開オプション:L ポータル公開:Y 確認日:T 確認予定日:DT 登録日:T 編集日:T "
     u"特選コード:T 物件番号:L 物件コード:T 種別:L 種目:T 区分:T 物件担当者:T 地勢:T 沿線:T 沿線表示番号:L "
     u"沿線番号:L 駅名:T 駅表示番号:L 駅番号:L バス:D 徒歩:D 車:D 沿線2:T 沿線表示番号2:L 沿線番号2:L 駅名2:T "
     u"駅表示番号2:L 駅番号2:L バス2:D 徒歩2:D 車2:D 沿線3:T 沿線表示番号3:L 沿線番号3:L 駅名3:T 駅表示番号3:L "
     u"駅番号3:L バス3:D 徒歩3:D 車3:D バス停種別:T バス停名:T バス停手段:T バス停時間:D 小学校区:T 中学校区:T "
     u"小学校距離:D 中学校距離:D 最寄施設距離:D 物件名:T 物件名フリガナ:T 号室:T 地番:Y 郵便番号:T 住所1:T "
     u"住所2:T 価格:D 消費税:T 坪単価:D 年間収入:D 現状・予想:T 利回り:D 駐車場:T 管理費:D 修繕積立費:D "
     u"駐車場月額:D 現況:T 引渡時期:T 引渡年月:T 計測方法:T 土地面積:D 私道面積:D 建物面積:D バルコニ面積:D "
     u"方向:T レインズ番号:T 国土法届出:T 都市計画:T 地目:T 建築確認番号:T 用途地域1:T 用途地域2:T 建ぺい率1:D "
     u"建ぺい率2:D 容積率1:D 容積率2:D 土地権利:T 借地期間年:D 借地期間月:D 借地期限年:D 借地期限月:D 借地料:D "
     u"建築条件:T 建物構造:T 和暦築年月:T 西暦築年月:T 間取番号:L 部屋数:D 間取:T 間取詳細:T 間取予備:T "
     u"地上階:D 地下階:D 階建:D 棟総戸数:D 管理組合:T 管理形態:T 管理人状況:T 管理会社:T セットバック区分:T "
     u"セットバック面積:D セットバック距離:D 接道状況:T 元付業者No:L 客付業者No:L オーナーNo:L 自社:Y "
     u"取引態様:T 業者取引態様:T 担当者:T 手数料:T 手数料単位:T 特記事項:T 特色コード:T 特色:T Webコメント:T "
     u"携帯Webコメント:T メモ:T 備考:T 物件情報更新:Y 評価点:?"},
    {u"B_物件接道", 7, u"物件番号:L 表示順:I 方向:T 幅員:D 種別:T 位置指定:T 接面:D"},
    {u"諸費用マスタ", 5, u"物件番号:L 表示順:I 諸費用名:T 諸費用額:D 単位:T"},
    {u"緯度経度マスタ", 8, u"物件ID:L 分類ID:L 名称:T コメント:T 緯度:D 経度:D GoogleMap公開:Y 会員公開:Y"},
    {u"価格履歴マスタ", 9, u"ID:A 物件No:L 属性:L 金額:D 金額変更前:D 単位:T 日付:T HP掲載:Y コメント:T"},
    {u"画像マスタ", 8, u"ID:A 物件番号:L 種類:I 表示順:L 公開:I 画像公開:I コメント:T 簡易コメント:T"},
    {u"物件分類変更履歴", 3, u"物件番号:L 分類:L 日付:T"},
    {u"削除履歴マスタ", 13,
     u"物件番号:L 沿線番号:L 沿線番号2:L 沿線番号3:L 駅番号:L 駅番号2:L 駅番号3:L 駅名:T 駅名2:T 駅名3:T "
     u"特選コード:T 種別:L 削除日:T"},
    {u"物件削除履歴", 2, u"物件番号:L 削除日:T"},
    {u"業者マスタ", 24,
     u"業者No:L 業者種別:I 業者名:T 業者名フリガナ:T 業者Tel:T 業者Fax:T 業者Email:T URL:T ランク:T 業者メモ:T "
     u"業者郵便番号:T 住所:T メール送信日:T FAX送信日:T 携帯電話:T 自宅郵便番号:T 自宅住所:T 自宅Tel:T 自宅Fax:T "
     u"自宅Email:T 自宅携帯電話:T 家族構成:T 備考:T 編集日:T"},
    {u"口座番号マスタ", 10,
     u"ID:A 業者No:L 銀行コード:T 銀行名:T 支店コード:T 支店名:T 口座種類:I 口座番号:T 口座名義人:T "
     u"名義人フリガナ:T"},
    {u"共通定義マスタ", 4, u"物件番号:L 顧客番号:L 棟番号:L 沿線オートNo:L"},
    {u"重複チェックリスト", 135, nullptr},
    {u"沿線マスタ", 6, u"沿線番号:L 沿線名:T 表示名:T 表示順位:L レインズ沿線番号:T オートNo:L"},
    {u"駅名マスタ", 8, u"沿線番号:L 駅番号:L 駅名:T 表示名:T 表示順位:L レインズ駅番号:T HP表示:Y HP表示J:Y"},
    {u"エリア駅", 2, u"沿線番号:L 駅番号:L"},
    {u"B_種別マスタ", 2, u"種別番号:L 種別:T"},
    {u"B_間取マスタ", 3, u"間取番号:L 間取:T 表示順:L"},
    {u"ランクマスタ", 4, u"切替フラグ:L 番号:L ランク名称:T 表示順位:L"},
    {u"特選マスタ", 7, u"ID:A 切替フラグ:L 特選No:L 特選名称:T ファイル名:T HP表示:Y 表示順番:L"},
    {u"特色マスタ", 6, u"ID:A 種別番号:L 特色No:L 特色名称:T チラシ表示:Y 表示順番:L"},
    {u"駅別一覧表示マスタ", 2, u"切替フラグ:L 特選No:L"},
    {u"郵便番号", 2, u"郵便番号:T 住所:T"},
    {u"郵便番号_顧客", 2, u"郵便番号:T 住所:T"},
    {u"レインズ定義", 6,
     u"東部配列No:L 東部取得配列:L 近畿配列No:L 近畿取得配列:L 近畿日報配列No:L 近畿日報取得配列:L"},
    {u"検索条件マスタ", 11,
     u"番号:L タイトル:T 並び順:L 検索SQL:T ページ公開:Y HP表示:Y 物件モード:Y 分類:I 物件種別:L 表示名:T "
     u"ファイル名:T"},
    {u"固定キーマスタ", 5, u"オートNo:A 固定キー:T 固定キー名称:T 固定キー定義:T モード:L"},
    {u"雛形署名マスタ", 11,
     u"ID:A 切替フラグ:I 番号:L 動作:I 動作Index:I 携帯フラグ:I タイトル:T 件名:T 本体:T 規定:Y 表示順:L"},
    {u"雛形説明マスタ", 4, u"説明:T 携帯フラグ:I 表示:Y 表示順:L"},
    {u"帯送信用雛型説明マスタ", 5, u"説明:T 携帯フラグ:I 表示:Y 表示順:L 情報:L"},
    {u"一覧表マスタ", 9,
     u"区分:I 種別:I 印刷モード:I パターン:L パターン名:T 設定項目:T 設定項目表示名:T 設定項目幅:T 設定項目位置:T"},
    {u"一覧表初期マスタ", 9, nullptr},
    {u"図面マスタ", 9,
     u"パターン:A パターン名:T 種別:I マスタ:Y 既定:Y 設定項目:T 設定項目表示名:T 表示位置:I 項目分割:T"},
    {u"業者FAXリスト", 12,
     u"パターン:L 区分:I 既定:Y パターン名:T タイトルフォント:T 物件フォント:T タイトルフォントサイズ:T "
     u"物件フォントサイズ:T 設定項目:T 設定項目位置:T 設定項目幅:T 設定項目名:T"},
    {u"業者FAXマスタ", 12, nullptr},
    {u"履歴マスタ", 4, u"ID:A 切替フラグ:L 履歴:T 使用頻度:I"},
    {u"重複処理マスタ", 3, u"種別:L モード:I 重複項目:T"},
    {u"データパスマスタ", 2, u"用途ID:I Password:T"},
    {u"顧客マスタ", 3, u"顧客番号:L 氏名フリガナ:T メモ:T"},
    {u"B_顧客希望管理", 32,
     u"顧客番号:L 希望番号:L 物件種別:L 沿線番号:L 沿線:T 駅番号min:L 駅番号max:L 駅名min:T 駅名max:T "
     u"特選コード:T 特色コード:T 物件種目:T 価格min:D 価格max:D 部屋数min:L 間取min:T 部屋数max:L 間取max:T "
     u"面積min:D 面積max:D 建物面積min:D 建物面積max:D 築年月min:T 築年月max:T バス:T 徒歩max:L 住所:T "
     u"小学校区:T 中学校区:T 現状・予想:T 利回りmin:D 利回りmax:D"},
    {u"棟マスタ", 69,
     u"棟番号:L 種別:L 種目:T 登録日:T HP公開:Y 更新日時:T 沿線:T 沿線表示番号:L 沿線番号:L 駅名:T 駅表示番号:L "
     u"駅番号:L バス:D 徒歩:D 車:D 沿線2:T 沿線表示番号2:L 沿線番号2:L 駅名2:T 駅表示番号2:L 駅番号2:L バス2:D "
     u"徒歩2:D 車2:D 沿線3:T 沿線表示番号3:L 沿線番号3:L 駅名3:T 駅表示番号3:L 駅番号3:L バス3:D 徒歩3:D 車3:D "
     u"バス停種別:T バス停名:T バス停手段:T バス停時間:D 最寄施設距離:D 棟物件名:T 棟物件名フリガナ:T 郵便番号:T "
     u"住所1:T 住所2:T 写真1:Y 写真2:Y 写真3:Y 写真4:Y 写真5:Y 国土法届出:T 都市計画:T 地目:T 建築確認番号:T "
     u"用途地域1:T 用途地域2:T 土地権利:T 建物構造:T 和暦築年月:T 西暦築年月:T 階建:D 棟総戸数:D 管理組合:T "
     u"管理形態:T 管理人状況:T 管理会社:T 取引態様:T 備考:T メモ:T Webコメント:T 棟情報更新:I"},
    {u"棟物件", 2, u"棟番号:L 物件番号:L"},
    {u"棟削除履歴", 2, u"棟番号:L 削除日:T"},
    {u"B_取扱物件", 3, u"物件番号:L 元付業者No:L 客付業者No:L"},
    {u"客付業者マスタ", 5, u"業者No:L 業者名:T 業者Tel:T 業者Fax:T 業者Email:T"},
    {u"送信済みリスト", 2, u"顧客番号:L 物件コード:T"},
    {u"スケジュールマスタ", 5, u"顧客番号:L ルールNo:L スケジュールNo:L 対応日:T アクションNo:L"},
    {u"ルールマスタ", 4, u"ルールNo:L 対象SQL:? 固定条件:? アクションNo:L"},
    {u"マッチング物件リスト", -1, nullptr},
    {u"一括マッチングリスト", -1, nullptr},
    {u"抽出物件リスト", -1, nullptr},
    {u"B_抜取表", 135, nullptr},
};

// View -> its output columns.
const std::pair<const char16_t *, const char16_t *> kViews[] = {
    {u"Q_諸費用1", u"諸費用物件番号1 諸費用名1 諸費用額1"},
    {u"Q_諸費用4", u"諸費用物件番号4 諸費用名4 諸費用額4"},
    {u"Q_接道1", u"接道物件番号1 接道種別1 位置指定1 接道方向1 幅員1 接面1"},
    {u"Q_接道4", u"接道物件番号4 接道種別4 位置指定4 接道方向4 幅員4 接面4"},
    {u"Q_元付業者", u"元付業者番号 元付業者名 元付業者Tel 元付業者Fax 元付業者Email 元付業者URL 元付業者携帯電話"},
    {u"Q_客付業者", u"客付業者番号 客付業者名 客付業者Tel 客付業者Fax 客付業者Email 客付業者URL 客付業者携帯電話"},
    {u"Q_オーナー", u"オーナー番号 オーナー名 オーナーTel オーナーFax オーナーEmail オーナーURL オーナー携帯電話"},
    {u"Q_物件緯度経度", u"物件番号 GoogleMap公開"},
    {u"Q_価格履歴", u"物件番号 物件No 日付"},
};

// The SQLite storage a column of a given letter must have, and the Jet types the letter allows.
QString SqlTypeOf(const QString &letter)
{
    // Dates are kept as text, so DT shares its storage with T; JetTypesOf tells the two apart.
    if (letter == u"T"_qs || letter == u"DT"_qs)
        return u"TEXT"_qs;
    if (letter == u"D"_qs)
        return u"REAL"_qs;
    // L, I, Y and A end here. The "?" letter does not reach this function, as the caller skips
    // such columns first.
    return u"INTEGER"_qs;
}

// A list, because a letter may allow more than one catalogue type; the caller asks whether the
// column's type is among them.
QStringList JetTypesOf(const QString &letter)
{
    if (letter == u"T"_qs)
        return {u"Text"_qs, u"Memo"_qs};
    static const QHash<QString, QString> one = {{u"L"_qs, u"Long"_qs},      {u"I"_qs, u"Integer"_qs},
                                                {u"D"_qs, u"Double"_qs},    {u"Y"_qs, u"YesNo"_qs},
                                                {u"DT"_qs, u"DateTime"_qs}, {u"A"_qs, u"AutoNumber"_qs}};
    // A letter not in the table gives a list holding one empty string, which matches no named
    // type, so a mistyped letter fails the check instead of passing.
    return {one.value(letter)};
}

// One column as SQLite itself reports it, as opposed to Schema::ColumnDef, which is the
// catalogue's view of it.
struct DbColumn
{
    QString name;
    QString type;
    // The default as the SQL text of its expression, not as a value; null when the column declares
    // none.
    QVariant dflt;
    bool notNull;
};

// Gives each test an open connection on an empty file. Creating the schema is left to the test
// body, since some tests have to register a seeder before it.
class SchemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::BeginTest();
        const QString path = TestSupport::AppDir() + u"schema.db"_qs;
        QFile file(path);
        // WriteOnly creates the file or cuts an existing one to zero bytes. SQLite takes a
        // zero-length file for a valid empty database, so tables of an earlier run cannot be found
        // here.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        conn = std::make_unique<cConnection>(path, false);
        // QSqlDatabase is a handle: this copy works on the same connection as conn, so the checks
        // see what CreateDatabase did without opening the file a second time.
        db = conn->Db();
    }
    void TearDown() override
    {
        // The handle goes before the connection that it refers to. Qt complains of a connection
        // still in use when one is removed while copies of its handle are alive.
        db = QSqlDatabase();
        conn.reset();
        // The seeders of these tests may hold references to local variables of a finished test
        // body; one left registered would be called by the next CreateDatabase with those
        // references dangling.
        Schema::UnregisterSeeder(u"test"_qs);
        TestSupport::EndTest();
    }

    QList<DbColumn> Columns(const QString &table)
    {
        QList<DbColumn> cols;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(u"PRAGMA table_info(\"%1\")"_qs.arg(table))) << q.lastError().text().toStdString();
        // A row of table_info is cid, name, type, notnull, dflt_value, pk; hence the indexes 1, 2,
        // 4 and 3 for the four fields.
        while (q.next())
            cols << DbColumn{q.value(1).toString(), q.value(2).toString(), q.value(4), q.value(3).toInt() != 0};
        return cols;
    }

    // Takes the first column of the first row. Without a row the answer is an invalid QVariant,
    // and isNull() is true for that just as for an SQL NULL.
    QVariant Scalar(const QString &sql)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    QStringList Names(const QString &type)
    {
        QStringList names;
        QSqlQuery q(db);
        // The name filter drops SQLite's internal tables, such as the sqlite_sequence that comes
        // with AUTOINCREMENT. SQLite's bytewise order and the UTF-16 order of QStringList::sort
        // agree for these names, since none needs a surrogate pair, so callers need to sort just
        // their own list.
        q.exec(
            u"SELECT name FROM sqlite_master WHERE type='%1' AND name NOT LIKE 'sqlite_%' ORDER BY name"_qs.arg(type));
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    std::unique_ptr<cConnection> conn;
    QSqlDatabase db; // the connection's, for the checks
};

// Walks kExpected and checks each table in the file and in the catalogue together, then compares
// the whole set of table names in both directions.
TEST_F(SchemaTest, NewDatabaseHoldsEveryTableAndColumnAsDescribed)
{
    Schema::CreateDatabase(*conn);

    QStringList expectedTables;
    for (const Expected &e : kExpected) {
        const QString table = QString::fromUtf16(e.table);
        expectedTables << table;
        SCOPED_TRACE(table.toStdString());
        const QList<DbColumn> cols = Columns(table);
        // The size is compared without stopping the test, so that the column loop below can still
        // report where the layouts first part.
        if (e.count >= 0)
            EXPECT_EQ(cols.size(), e.count);
        else
            EXPECT_FALSE(cols.isEmpty());
        // Tables without a column text are done once their count is checked; the two copies of
        // B_物件 are compared column by column in a test of their own.
        if (!e.columns)
            continue;
        const QStringList spec = QString::fromUtf16(e.columns).split(u' ');
        // Checks the handwritten row against itself: a count and a column text that disagree would
        // otherwise look like an error of the schema.
        ASSERT_EQ(spec.size(), e.count);
        // Bounded by both sizes, because a column count that differs was just reported without
        // ending the test, and the shorter list must not be read past its end.
        for (qsizetype i = 0; i < spec.size() && i < cols.size(); ++i) {
            // Splits at the colon: "物件番号:L" gives the name 物件番号 and the letter L.
            const QString name = spec[i].section(u':', 0, 0), letter = spec[i].section(u':', 1);
            EXPECT_EQ(cols[i].name, name) << "position " << i;
            const Schema::ColumnDef *def = Schema::FindColumn(table, name);
            ASSERT_NE(def, nullptr) << name.toStdString();
            // For a free type the name, the position and the presence in the catalogue still
            // count; 評価点 is one such column.
            if (letter == u"?"_qs)
                continue;
            EXPECT_EQ(cols[i].type, SqlTypeOf(letter)) << name.toStdString();
            EXPECT_TRUE(JetTypesOf(letter).contains(def->type)) << name.toStdString() << " " << def->type.toStdString();
        }
    }
    QStringList actual = Names(u"table"_qs);
    expectedTables.sort();
    // Equality of the sorted lists also catches a table that was created without being described
    // above.
    EXPECT_EQ(actual, expectedTables);
    // The catalogue answers for the same tables, in the same order as the database.
    QStringList catalogued;
    for (const Schema::TableDef &t : Schema::Tables()) {
        catalogued << t.name;
        // Sizes are enough here, since names and types were compared above for the described
        // tables.
        EXPECT_EQ(Schema::ColumnNames(t.name).size(), Columns(t.name).size()) << t.name.toStdString();
    }
    catalogued.sort();
    EXPECT_EQ(catalogued, expectedTables);
}

// Runs each insert twice: the second run shows whether a unique key stands behind the columns
// named.
TEST_F(SchemaTest, KeysRejectDuplicatesAndAutoNumbersCount)
{
    Schema::CreateDatabase(*conn);
    struct Case
    {
        QString insert;
        // True where a key must refuse the repeated row, false for tables that may hold equal
        // rows.
        bool secondFails;
    };
    const Case cases[] = {
        {u"INSERT INTO B_物件 (物件番号) VALUES (7)"_qs, true},
        {u"INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (7, 0)"_qs, true},
        {u"INSERT INTO 業者マスタ (業者No) VALUES (3)"_qs, true},
        {u"INSERT INTO ランクマスタ (切替フラグ, 番号) VALUES (13, 1)"_qs, true}, // a list a new database leaves empty
        {u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (1, 7)"_qs, true},
        {u"INSERT INTO 緯度経度マスタ (物件ID) VALUES (0)"_qs, false}, // free positions share 物件ID 0
        {u"INSERT INTO 重複チェックリスト (物件番号) VALUES (7)"_qs, false},
        {u"INSERT INTO B_抜取表 (物件番号) VALUES (7)"_qs, false},
    };
    for (const Case &c : cases) {
        QSqlQuery q(db);
        // The first run has to succeed, so a refusal of the second can come from nothing but the
        // row just written, not from a row that a new database brings along.
        EXPECT_TRUE(q.exec(c.insert)) << c.insert.toStdString() << q.lastError().text().toStdString();
        EXPECT_EQ(!q.exec(c.insert), c.secondFails) << c.insert.toStdString();
    }
    // Two lists may hold the same 番号 under different switch flags.
    EXPECT_TRUE(QSqlQuery(db).exec(u"INSERT INTO ランクマスタ (切替フラグ, 番号) VALUES (14, 1)"_qs));
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (7, 1, 1)"_qs));
    ASSERT_TRUE(q.exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (7, 1, 2)"_qs));
    // The distance is checked rather than the numbers themselves, so the first number is free: IDs
    // 1 and 2 give 1, and so would 8 and 9.
    EXPECT_EQ(Scalar(u"SELECT MAX(ID) - MIN(ID) FROM 画像マスタ"_qs).toInt(), 1);
}

// Every column of these tables gets a default of its own storage type when a row names only the key.
TEST_F(SchemaTest, DefaultsAreValidForEveryColumnType)
{
    Schema::CreateDatabase(*conn);
    for (const QString &table : {u"B_物件"_qs, u"B_物件接道"_qs, u"棟マスタ"_qs, u"重複チェックリスト"_qs}) {
        SCOPED_TRACE(table.toStdString());
        // The building table is keyed by its own number; the other three carry the property
        // number.
        const QString key = table == u"棟マスタ"_qs ? u"棟番号"_qs : u"物件番号"_qs;
        ASSERT_TRUE(QSqlQuery(db).exec(u"INSERT INTO %1 (%2) VALUES (5)"_qs.arg(table, key)));
        for (const DbColumn &c : Columns(table)) {
            // The key was given as 5 and so says nothing about defaults.
            if (c.name == key)
                continue;
            const Schema::ColumnDef *def = Schema::FindColumn(table, c.name);
            ASSERT_NE(def, nullptr);
            // typeof tells how the value is really stored. SQLite lets a text default stand in an
            // INTEGER column, and such a column would answer "text" here although it is declared
            // otherwise. The table holds the one row just inserted, so no WHERE is needed.
            const QString stored = Scalar(u"SELECT typeof(\"%1\") FROM %2"_qs.arg(c.name, table)).toString();
            if (def->type == u"DateTime"_qs) {
                // A date column starts as "no date": readers take Null for that, and NOW comparisons skip it.
                EXPECT_EQ(stored, u"null"_qs) << c.name.toStdString();
                continue;
            }
            EXPECT_FALSE(def->defaultValue.isNull()) << c.name.toStdString();
            // typeof answers in lower case, the declared types are upper case: a REAL column has
            // to answer "real".
            EXPECT_EQ(stored, c.type.toLower()) << c.name.toStdString();
            // An unset Yes/No has to be a real 0, not merely some integer.
            if (def->type == u"YesNo"_qs) {
                EXPECT_EQ(Scalar(u"SELECT \"%1\" FROM %2"_qs.arg(c.name, table)).toInt(), 0);
            }
        }
    }
    // "No line chosen" and "no layout" are -1.
    EXPECT_EQ(Scalar(u"SELECT 沿線番号 || ',' || 駅表示番号3 || ',' || 間取番号 || ',' || 住所1 || '.' FROM B_物件"_qs),
              u"-1,-1,-1,."_qs);
}

// Compares both copies with B_物件 in the file and in the catalogue, position by position, so a
// column added to B_物件 alone fails here.
TEST_F(SchemaTest, ScratchTablesMatchThePropertyTableColumnForColumn)
{
    Schema::CreateDatabase(*conn);
    const QList<DbColumn> property = Columns(u"B_物件"_qs);
    for (const QString &table : {u"重複チェックリスト"_qs, u"B_抜取表"_qs}) {
        const QList<DbColumn> copy = Columns(table);
        ASSERT_EQ(copy.size(), property.size()) << table.toStdString();
        for (qsizetype i = 0; i < copy.size(); ++i) {
            EXPECT_EQ(copy[i].name, property[i].name);
            EXPECT_EQ(copy[i].type, property[i].type);
            // Compares the SQL text of the defaults, so 0 and 0.0 would count as different.
            EXPECT_EQ(copy[i].dflt, property[i].dflt) << copy[i].name.toStdString();
            const Schema::ColumnDef *a = Schema::FindColumn(table, copy[i].name);
            const Schema::ColumnDef *b = Schema::FindColumn(u"B_物件"_qs, copy[i].name);
            // Both pointers are read right after this, so a column unknown to the catalogue has to
            // end the test here.
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->type, b->type);
            EXPECT_EQ(a->defaultValue, b->defaultValue);
        }
    }
    // The extraction sheet is filled by position from rows that start with B_物件.*.
    ASSERT_TRUE(QSqlQuery(db).exec(u"INSERT INTO B_物件 (物件番号, 物件名) VALUES (3, 'A')"_qs));
    // INSERT ... SELECT * pairs columns by position and ignores their names. With the order
    // changed in one table the values would mostly be stored without an error, just in the wrong
    // columns; hence the name is read back below.
    ASSERT_TRUE(QSqlQuery(db).exec(u"INSERT INTO B_抜取表 SELECT * FROM B_物件"_qs));
    EXPECT_EQ(Scalar(u"SELECT 物件名 FROM B_抜取表 WHERE 物件番号=3"_qs), u"A"_qs);
}

// Checks the set of views, then the output columns of a sample of them, then what they deliver for
// one filled and one bare property.
TEST_F(SchemaTest, ViewsRunAndJoinAsTheListsExpect)
{
    Schema::CreateDatabase(*conn);
    QStringList expected;
    // Four numbered views of each kind and the five below make thirteen; one more or one less
    // fails the comparison.
    for (int k = 1; k <= 4; ++k)
        expected << u"Q_諸費用%1"_qs.arg(k) << u"Q_接道%1"_qs.arg(k);
    expected << u"Q_元付業者"_qs << u"Q_客付業者"_qs << u"Q_オーナー"_qs << u"Q_物件緯度経度"_qs << u"Q_価格履歴"_qs;
    expected.sort();
    EXPECT_EQ(Names(u"view"_qs), expected);
    for (const auto &[view, columns] : kViews) {
        QSqlQuery q(db);
        const QString name = QString::fromUtf16(view);
        // The views are still without rows at this point, but an executed SELECT describes its
        // columns all the same, so record() has the names.
        ASSERT_TRUE(q.exec(u"SELECT * FROM %1 LIMIT 1"_qs.arg(name))) << q.lastError().text().toStdString();
        QStringList got;
        for (int i = 0; i < q.record().count(); ++i)
            got << q.record().fieldName(i);
        EXPECT_EQ(got.join(u' '), QString::fromUtf16(columns)) << name.toStdString();
    }
    // Two properties, one with a position, history and its four road and cost rows; one without any of them.
    const QStringList fill = {
        u"INSERT INTO B_物件 (物件番号, 元付業者No) VALUES (1, 9)"_qs,
        u"INSERT INTO B_物件 (物件番号) VALUES (2)"_qs,
        u"INSERT INTO 業者マスタ (業者No, 業者名) VALUES (9, '元付')"_qs,
        u"INSERT INTO 緯度経度マスタ (物件ID, GoogleMap公開) VALUES (1, -1)"_qs,
        u"INSERT INTO 価格履歴マスタ (物件No, 日付) VALUES (1, '2024/05/01')"_qs,
    };
    for (const QString &sql : fill)
        ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
    // Display orders run from 0 to 3 and widths from 4 to 7, so each row can be told by its width.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(QSqlQuery(db).exec(
            u"INSERT INTO B_物件接道 (物件番号, 表示順, 幅員) VALUES (1, %1, %2)"_qs.arg(i).arg(i + 4)));
        // A single arg() replaces both places of %1, so the row with display order 1 is named c1.
        ASSERT_TRUE(QSqlQuery(db).exec(
            u"INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名) VALUES (1, %1, 'c%1')"_qs.arg(i)));
    }
    // The views count from 1 and the display order from 0: view 3 shows the row with order 2,
    // whose width is 2 + 4 = 6. In the same way cost view 2 below shows order 1, which is c1.
    EXPECT_EQ(Scalar(u"SELECT 幅員3 FROM Q_接道3 WHERE 接道物件番号3=1"_qs).toDouble(), 6.0);
    EXPECT_EQ(Scalar(u"SELECT 諸費用名2 FROM Q_諸費用2 WHERE 諸費用物件番号2=1"_qs), u"c1"_qs);
    EXPECT_EQ(Scalar(u"SELECT 元付業者名 FROM B_物件 LEFT JOIN Q_元付業者 ON B_物件.元付業者No = "
                     u"Q_元付業者.元付業者番号 WHERE 物件番号=1"_qs),
              u"元付"_qs);
    // Yes is stored as -1, as Jet does it; the view has to pass the value on unchanged.
    EXPECT_EQ(Scalar(u"SELECT GoogleMap公開 FROM Q_物件緯度経度 WHERE 物件番号=1"_qs).toInt(), -1);
    EXPECT_TRUE(Scalar(u"SELECT GoogleMap公開 FROM Q_物件緯度経度 WHERE 物件番号=2"_qs).isNull());
    EXPECT_TRUE(Scalar(u"SELECT 物件No FROM Q_価格履歴 WHERE 物件番号=2"_qs).isNull());
    // Dates written as yyyy/MM/dd sort as text in calendar order, so a plain string comparison
    // picks the period. Property 2 has no history and must not be counted.
    EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM Q_価格履歴 WHERE 物件No IS NOT NULL AND 日付>='2024/01/01'"_qs).toInt(), 1);
}

TEST_F(SchemaTest, NewDatabaseStartsWithCountersKindsVersionAndSeeders)
{
    QStringList seen;
    // Both lambdas note their call in seen and write a different pattern number, so the call and
    // its effect on the table can be checked separately.
    Schema::RegisterSeeder(u"test"_qs, [&seen](cConnection &d) {
        seen << u"first"_qs;
        ASSERT_TRUE(QSqlQuery(d.Db()).exec(u"INSERT INTO 業者FAXマスタ (パターン, 区分) VALUES (1, 0)"_qs));
    });
    Schema::RegisterSeeder(u"test"_qs, [&seen](cConnection &d) { // replaces the first
        seen << u"second"_qs;
        ASSERT_TRUE(QSqlQuery(d.Db()).exec(u"INSERT INTO 業者FAXマスタ (パターン, 区分) VALUES (2, 0)"_qs));
    });
    Schema::CreateDatabase(*conn);
    EXPECT_EQ(seen, QStringList{u"second"_qs});
    // One row, lowest pattern 2. Had both seeders run, the answer would be "2:1"; pattern 0 is
    // left out of the count.
    EXPECT_EQ(Scalar(u"SELECT COUNT(*) || ':' || MIN(パターン) FROM 業者FAXマスタ WHERE パターン<>0"_qs), u"1:2"_qs);
    // The four counters stand in a single row and each starts at 1, hence "1" for the row and
    // "1111" for the values. The columns beside COUNT(*) come from one row, which is unambiguous
    // while the count is 1.
    EXPECT_EQ(
        Scalar(u"SELECT COUNT(*) || ':' || 物件番号 || 顧客番号 || 棟番号 || 沿線オートNo FROM 共通定義マスタ"_qs),
        u"1:1111"_qs);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(u"SELECT 種別番号, 種別 FROM B_種別マスタ ORDER BY 種別番号"_qs));
    QStringList kinds;
    while (q.next())
        kinds << q.value(0).toString() + q.value(1).toString();
    EXPECT_EQ(kinds,
              (QStringList{u"0売一戸建"_qs, u"1売マンション"_qs, u"2売土地"_qs, u"3建物全部"_qs, u"4建物一部"_qs}));
    // user_version lives in the file header, outside the tables. A new file must carry the current
    // number at once, or the next open would take it for an older one.
    EXPECT_EQ(Scalar(u"PRAGMA user_version"_qs).toInt(), Schema::kVersion);
    // The masters themselves start empty.
    EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM 沿線マスタ"_qs).toInt(), 0);
}

TEST_F(SchemaTest, FailedCreationLeavesTheDatabaseEmpty)
{
    // The seeder fails after nothing but its own call, so whatever is left in the file afterwards
    // was left by CreateDatabase.
    Schema::RegisterSeeder(u"test"_qs, [](cConnection &) { Err::Raise(3022, u"dup"_qs); });
    try {
        Schema::CreateDatabase(*conn);
        // Reached just when no error came; without it a creation that swallowed the seeder's error
        // would go on to the checks below.
        FAIL() << "no error";
    } catch (const TvError &e) {
        EXPECT_EQ(e.Number(), 3022);
    }
    // Tables and version number both have to be gone: a half-made file with a version would pass
    // for a finished one.
    EXPECT_TRUE(Names(u"table"_qs).isEmpty());
    EXPECT_EQ(Scalar(u"PRAGMA user_version"_qs).toInt(), 0);
    // A database that already holds the schema is refused with a numbered error, and keeps its rows.
    Schema::UnregisterSeeder(u"test"_qs);
    // This succeeds only because the failed attempt left no table behind and the failing seeder is
    // no longer registered.
    Schema::CreateDatabase(*conn);
    EXPECT_THROW(Schema::CreateDatabase(*conn), TvError);
    // Still the five kinds of the first creation: neither emptied nor seeded twice by the refused
    // call.
    EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM B_種別マスタ"_qs).toInt(), 5);
}

// Some tables exist once per data set under their base name plus a number. The catalogue holds the
// base alone and has to resolve the numbered names to it.
TEST_F(SchemaTest, PerSetTablesResolveAndAreCreatedPerSuffix)
{
    Schema::CreateDatabase(*conn);
    struct Case
    {
        QString name;
        QString base; // empty: unknown
    };
    // The suffix may have several digits, but it counts just for tables kept per data set: 業者マスタ2
    // is unknown although 業者マスタ exists, and a view is no table.
    const Case cases[] = {
        {u"検索条件マスタ"_qs, u"検索条件マスタ"_qs},
        {u"検索条件マスタ12"_qs, u"検索条件マスタ"_qs},
        {u"B_顧客希望管理3"_qs, u"B_顧客希望管理"_qs},
        {u"雛形署名マスタ1"_qs, u"雛形署名マスタ"_qs},
        {u"帯送信用雛型説明マスタ2"_qs, u"帯送信用雛型説明マスタ"_qs},
        {u"業者マスタ2"_qs, {}},
        {u"検索条件マスタ２"_qs, {}}, // only ASCII digits make a suffix
        {u"Q_諸費用1"_qs, {}},
    };
    for (const Case &c : cases) {
        const Schema::TableDef *t = Schema::FindTable(c.name);
        // The definition found carries the base name, not the name asked for, so code that creates
        // a numbered table has to pass the full name itself.
        EXPECT_EQ(t ? t->name : QString(), c.base) << c.name.toStdString();
    }
    EXPECT_TRUE(Schema::IsYesNo(u"検索条件マスタ4"_qs, u"物件モード"_qs));
    EXPECT_FALSE(Schema::IsYesNo(u"一覧表マスタ"_qs, u"種別"_qs));
    // Positions count from 0: ten columns stand before 物件番号 in B_物件.
    EXPECT_EQ(Schema::ColumnIndex(u"B_物件"_qs, u"物件番号"_qs), 10);

    Schema::CreateDataSetTables(*conn, u"2"_qs);
    Schema::CreateDataSetTables(*conn, u"2"_qs); // a second run finds them present
    for (const QString &base : {u"検索条件マスタ"_qs, u"雛形署名マスタ"_qs, u"雛形説明マスタ"_qs,
                                u"帯送信用雛型説明マスタ"_qs, u"B_顧客希望管理"_qs})
        EXPECT_EQ(Columns(base + u"2"_qs).size(), Columns(base).size()) << base.toStdString();
    // The broker table is shared by the data sets, so no numbered copy may appear.
    EXPECT_TRUE(Columns(u"業者マスタ2"_qs).isEmpty());
}

// Uses catalogue definitions under another name: a working copy in SQLite's temp schema, then a
// small table built from nothing but a name.
TEST_F(SchemaTest, TempCopyAndMarkerDefinitions)
{
    Schema::CreateDatabase(*conn);
    const Schema::TableDef *image = Schema::FindTable(u"画像マスタ"_qs);
    ASSERT_NE(image, nullptr);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(Schema::CreateTableSql(*image, u"temp.画像ワーク"_qs))) << q.lastError().text().toStdString();
    // An index lives in the same schema as its table, so the prefix "temp." has to be carried over
    // from the table name to the index statement as well.
    for (const QString &sql : Schema::CreateIndexSql(*image, u"temp.画像ワーク"_qs))
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
    // Two entries share this tbl_name: the table itself and one index. The check on main below
    // shows that neither went into the file.
    EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM temp.sqlite_master WHERE tbl_name='画像ワーク'"_qs).toInt(), 2);
    EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM main.sqlite_master WHERE tbl_name='画像ワーク'"_qs).toInt(), 0);

    const Schema::TableDef marker = Schema::MarkerTableDef(u"RecBukData_Keisoku"_qs);
    ASSERT_TRUE(q.exec(Schema::CreateTableSql(marker)));
    ASSERT_TRUE(q.exec(u"INSERT INTO RecBukData_Keisoku DEFAULT VALUES"_qs));
    // The row was made from defaults alone. A result of "." means that Number is an empty text; a
    // NULL would have made the whole expression NULL.
    EXPECT_EQ(Scalar(u"SELECT Number || '.' FROM RecBukData_Keisoku"_qs), u"."_qs);
}

TEST_F(SchemaTest, TextColumnsDeclareTheJapaneseCollation)
{
    Schema::CreateDatabase(*conn);
    // Every text column names the collation; numeric columns do not.
    const QString sql = Scalar(u"SELECT sql FROM sqlite_master WHERE name='B_種別マスタ'"_qs).toString();
    // SQLite keeps the text of a CREATE TABLE as it was written, so quotes and spacing of the
    // generated statement matter here. JAPANESE is not one of SQLite's built-in collations; a
    // connection has to register it before it can compare or sort such a column.
    EXPECT_TRUE(sql.contains(u"\"種別\" TEXT COLLATE JAPANESE"_qs)) << sql.toStdString();
    EXPECT_FALSE(sql.contains(u"\"種別番号\" INTEGER NOT NULL COLLATE"_qs)) << sql.toStdString();
}
} // namespace

namespace {
TEST(CodeValues, LabelsSlotsGroupsAndLayoutCodes)
{
    EXPECT_EQ(Code::BunruiName(2), u"成約"_qs);
    EXPECT_EQ(Code::BunruiName(4), u"その他"_qs);
    // Numbers outside 0 to 3 share one fallback label, below as well as above the range.
    EXPECT_EQ(Code::BunruiName(-1), u"その他"_qs);
    // Name and code both ways, and the mark colour of every list; only the four names themselves are classes.
    const struct
    {
        int code;
        const char16_t *name;
        quint32 colour;
    } classes[] = {{0, u"通常", 0x00FF00}, {1, u"商談中", 0xFFFF00}, {2, u"成約", 0x0000FF}, {3, u"売止め", 0xFF0000}};
    for (const auto &c : classes) {
        EXPECT_EQ(Code::BunruiCode(QString::fromUtf16(c.name)), c.code);
        EXPECT_EQ(Code::BunruiNames().at(c.code), QString::fromUtf16(c.name));
        EXPECT_EQ(Code::BunruiColour(c.code), c.colour) << c.code;
    }
    // The name must match exactly: a trailing space or a shortened word is no class, and the
    // fallback label does not lead back to a code.
    for (const char16_t *other : {u"その他", u"", u"通常 ", u"売止"})
        EXPECT_EQ(Code::BunruiCode(QString::fromUtf16(other)), -1);
    EXPECT_EQ(Code::BunruiColour(4), 0x000000u);
    EXPECT_EQ(Code::BunruiColour(-1), 0x000000u);
    // The labels listed fit a sum of 1 for 元, 2 for 客 and 4 for オ: 5 is 1 + 4 and gives 元･オ. With
    // none of them set, and for 8, the label is empty.
    const std::pair<int, const char16_t *> brokers[] = {{1, u"元"},       {3, u"元･客"}, {5, u"元･オ"},
                                                        {7, u"元･客･オ"}, {0, u""},      {8, u""}};
    for (const auto &[kind, label] : brokers)
        EXPECT_EQ(Code::GyosyaShortLabel(kind), QString::fromUtf16(label)) << kind;

    struct Slot
    {
        int slot, kind, order;
        const char16_t *name;
    };
    // The order within a kind does not follow from the slot by one fixed offset: photo 5 is slot 8
    // (offset 3), photo 6 is slot 13 (offset 7). Slot 28 lies past the last one and answers -1, -1
    // and an empty name.
    const Slot slotCases[] = {{0, 0, 1, u"原紙"},   {2, 1, 2, u"間取2"},    {3, 3, 1, u"図面"},
                              {8, 2, 5, u"写真5"},  {10, 5, 1, u"動画"},    {12, 1, 4, u"間取4"},
                              {13, 2, 6, u"写真6"}, {27, 2, 20, u"写真20"}, {28, -1, -1, u""}};
    for (const Slot &s : slotCases) {
        EXPECT_EQ(Code::ImageSlotKind(s.slot), s.kind) << s.slot;
        EXPECT_EQ(Code::ImageSlotOrder(s.slot), s.order) << s.slot;
        EXPECT_EQ(Code::ImageSlotName(s.slot), QString::fromUtf16(s.name)) << s.slot;
        // The way back from kind and order to the slot is checked for real slots alone, since the
        // invalid one has no pair to look up.
        if (s.kind >= 0) {
            EXPECT_EQ(Code::ImageSlot(s.kind, s.order), s.slot);
        }
    }

    // Kinds run from 0 to 4; the numbers on either side, -1 and 5, must give group -1 and no
    // letter.
    const std::tuple<int, int, const char16_t *> kinds[] = {{0, 0, u"k"}, {2, 0, u"t"}, {3, 1, u"z"},
                                                            {4, 1, u"i"}, {5, -1, u""}, {-1, -1, u""}};
    for (const auto &[kind, group, letter] : kinds) {
        EXPECT_EQ(Code::TokusenGroup(kind), group) << kind;
        EXPECT_EQ(Code::SyubetuFileLetter(kind), QString::fromUtf16(letter)) << kind;
    }

    // 205 fits (rooms - 1) * 100 + layout: (3 - 1) * 100 + 5. MadoriCode has to undo what the two
    // readers take apart.
    EXPECT_EQ(Code::MadoriRooms(205), 3);
    EXPECT_EQ(Code::MadoriLayout(205), 5);
    EXPECT_EQ(Code::MadoriCode(3, 5), 205);
    // Codes have a fixed length of 200: three digits get 197 zeros behind them, and 250 digits are
    // cut.
    EXPECT_EQ(Code::NormalizeCode(u"101"_qs), u"101"_qs + QString(197, u'0'));
    EXPECT_EQ(Code::NormalizeCode(QString(250, u'1')).size(), 200);
}

// The pattern of a check list finds the stored codes that hold every chosen entry (or, excluded, none of them),
// whatever the other entries and the filling zeros hold.
TEST(CodeValues, SearchPatternOfChosenEntries)
{
    // In a Jet pattern # stands for one digit and * for any run of characters. Chosen entries
    // become 1, or 0 when excluded, the others #, so 0110 turns into #11#, and the closing *
    // covers the filling zeros.
    EXPECT_EQ(Code::CodeSearchPattern(u"0110"_qs, false), u"#11#*"_qs);
    EXPECT_EQ(Code::CodeSearchPattern(u"0110"_qs, true), u"#00#*"_qs);
    EXPECT_EQ(Code::CodeSearchPattern(u"0000"_qs, false), QString()) << "nothing chosen, no condition";
    EXPECT_EQ(Code::CodeSearchPattern(QString(), true), QString());

    const struct
    {
        const char16_t *stored;
        bool exclude, found;
    } cases[] = {{u"0110", false, true}, {u"1111", false, true}, {u"0100", false, false}, {u"0010", false, false},
                 {u"0001", true, true},  {u"1001", true, true},  {u"0100", true, false}};
    // With 0110 chosen, a stored 0100 is found neither way: its third digit breaks #11#* and its
    // second breaks #00#*. A stored 0001 fits #00#*, since the last # takes any digit.
    for (const auto &c : cases) {
        const QString stored = Code::NormalizeCode(QString::fromUtf16(c.stored));
        EXPECT_EQ(SqlFunctions::JetLike(stored, Code::CodeSearchPattern(u"0110"_qs, c.exclude)), c.found)
            << QString::fromUtf16(c.stored).toStdString() << " exclude " << c.exclude;
    }
}
} // namespace
