// The two REINS record writers: what a new row and an overwrite store, the side rows and histories around them,
// and a failing row leaving nothing of itself behind.
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "import/cReinsList.h"
#include "import/cReinsWriteContext.h"
#include "import/cReinsWriter.h"
#include "support/ImageStoreTest.h"

#include <optional>

using TestSupport::S;

namespace {

// Feeds one list row through the REINS writers and checks what reaches the property table, its
// side tables, the histories and the image folders. A test calls Lay first, because the area
// decides which columns exist, then fills row 1 with Cells and runs Write, which picks the writer
// by area and commits. The context carries the overwrite target, the matched line and station and
// the queued image moves between these steps. Database, image object and application folder come
// from the base fixture.
class ReinsWriters : public ImageTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        gPixelUnit = 15;
        gTrainName = S("沿線名");
        gStationName = S("駅名");
        // The context is built on db, so it can only be made after the base set-up. The optional
        // lets TearDown destroy it at a chosen moment.
        ctx.emplace(db, list);
        ctx->Images = &img;
        ctx->MatchedLine = {2, 11, S("東京メトロ銀座線")};
        ctx->MatchedStation = {19, 4, S("渋谷")};
    }
    void TearDown() override
    {
        // The context goes before the base fixture tears down what it refers to. The trigger is
        // dropped here too, for a test that stops before its own clean-up.
        ctx.reset();
        db.Execute(S("DROP TRIGGER IF EXISTS temp.injected"));
        Fixture::TearDown();
    }
    void Lay(short area)
    {
        // The area must be set before the columns are built. Two rows are the header and the one
        // data row that the tests fill.
        gReinsArea = area;
        list.SetupReinsListColumns();
        list.SetRows(2);
    }
    void Cell(const char *key, const char *text)
    {
        const int col = list.ColIndex(S(key));
        // A fatal assertion leaves only this helper, so the test itself runs on after an unknown
        // key.
        ASSERT_GE(col, 0) << key;
        list.SetTextMatrix(1, col, S(text));
    }
    void Cells(std::initializer_list<std::pair<const char *, const char *>> cells)
    {
        for (const auto &[key, text] : cells)
            Cell(key, text);
    }
    // Writes row 1 and commits the run, as the run does at its end.
    bool Write(bool overwrite, qint32 target = -1)
    {
        // The target -1 stands for a new record; an overwrite passes the stored number.
        ctx->OverwriteBukkenNo = target;
        const bool ok = gReinsArea == 5 ? cReinsWriter::WriteNewReinsRecord(*ctx, 1, overwrite)
                                        : cReinsWriter::WriteReinsRecord(*ctx, 1, overwrite);
        // The commit also follows a failed row, which is why the tests can check what such a row
        // leaves in the database.
        ctx->CommitRun();
        return ok;
    }
    void Store(qint32 no, const QString &columns, const QVariantList &values)
    {
        // One mark for the number plus one for each value: two values give ?,?,?.
        QString marks = S("?");
        for (qsizetype i = 0; i < values.size(); ++i)
            marks += S(",?");
        db.Execute(S("INSERT INTO B_物件 (物件番号,%1) VALUES (%2)").arg(columns, marks), QVariantList{no} + values);
    }
    QVariant Col(qint32 no, const char *column)
    {
        // The column goes into the SQL text unbound, so a test can also pass an expression such as
        // typeof(地上階) or several columns joined with ||.
        return db.Scalar(S("SELECT %1 FROM B_物件 WHERE 物件番号=?").arg(S(column)), {no});
    }
    int Count(const char *sql, const QVariantList &params = {}) { return db.Scalar(S(sql), params).toInt(); }
    // The number the next new record will take, so tests read it before they write.
    qint32 Counter() { return Count("SELECT 物件番号 FROM 共通定義マスタ"); }
    // Makes inserts into one table fail while the SQL condition holds: 1 stops every insert, 0
    // stops none. The trigger name is fixed, so one must be dropped before the next is made.
    void FailOn(const char *table, const char *when)
    {
        db.Execute(S("CREATE TEMP TRIGGER injected BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, "
                     "'injected'); END")
                       .arg(S(table), S(when)));
    }
    // A published photo of a class-0 property, in the public page folder.
    QString PublishedPhoto(qint32 no)
    {
        // The image row and the file below must describe the same photo slot, here 4, for the move
        // code to find both.
        db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, ?, ?, 1, 0)"),
                   {no, cImageObject::Photo_GroupGet(4), cImageObject::Photo_OrderNumber(4)});
        const QString name = S("B_Html/4/m%1p4.jpg").arg(no);
        Put(name);
        return name;
    }
    bool Has(const QString &rel) { return QFileInfo::exists(app + rel); }

    cReinsList list;
    std::optional<cReinsWriteContext> ctx;
};

TEST_F(ReinsWriters, RegionalNewFlatOfFriends)
{
    Lay(3);
    Cells({{"種別", "売マンション"},
           {"物件番号", "100012345678"},
           {"種目", "中古マンション"},
           {"価格", "2980"},
           {"所在階", "5"},
           {"地上階", "14"},
           {"バルコニ面積", " 8.5"},
           {"停歩", "4"},
           {"最寄バス停名", ""},
           {"特記事項", "眺望良好|CRLF|南向き"},
           {"手数料", "0"},
           {"メモ", "角部屋"},
           {"設備", "エアコン"},
           {"徒歩", "7"},
           {"元付業者名", "丸山不動産"},
           {"元付業者TEL", "03-1111-2222"}});
    const qint32 n = Counter();
    ASSERT_TRUE(Write(false));
    EXPECT_EQ(Counter(), n + 1);
    // The columns shift: the incoming floor 所在階 lands in 地上階, and the incoming 地上階 lands in 階建.
    EXPECT_EQ(Col(n, "地上階").toDouble(), 5);
    EXPECT_EQ(Col(n, "階建").toDouble(), 14);
    // Numbers must be stored as reals, not as the texts the list holds.
    EXPECT_EQ(Col(n, "typeof(地上階) || typeof(価格)").toString(), S("realreal"));
    EXPECT_EQ(Col(n, "バルコニ面積").toDouble(), 8.5);
    // The walk from the stop was given as 4, but the name of the stop is empty, and the time stays
    // NULL.
    EXPECT_TRUE(Col(n, "バス停時間").isNull());
    // The marker |CRLF| in the list text becomes a real line break.
    EXPECT_EQ(Col(n, "特記事項").toString(), S("眺望良好\r\n南向き"));
    // A fee of 0 is stored as an empty text.
    EXPECT_EQ(Col(n, "手数料").toString(), S(""));
    EXPECT_EQ(Col(n, "メモ").toString(), S("角部屋"));
    EXPECT_EQ(Col(n, "物件コード").toString(), QString::number(n));
    EXPECT_EQ(Col(n, "物件分類").toInt(), 0);
    EXPECT_EQ(Col(n, "レインズ番号").toString(), S("100012345678"));
    // Line and station come from the match in the context, as no cell names them. The walk is a
    // real, so it prints as 7.0.
    EXPECT_EQ(Col(n, "沿線 || 駅番号 || '/' || 徒歩").toString(), S("東京メトロ銀座線19/7.0"));
    EXPECT_TRUE(Col(n, "バス").isNull());
    EXPECT_EQ(Col(n, "特選コード").toString(), QString(200, u'0'));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件接道 WHERE 物件番号=?", {n}), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 諸費用マスタ WHERE 物件番号=? AND 単位='円'", {n}), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 物件番号=? AND 分類=0", {n}), 1);
    // Together with the check above this proves a single history row, and that it's for class 0.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 物件番号=?", {n}), 1);
    // The broker is found through the number stored in the property, which proves both the new
    // broker row and the link to it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 業者マスタ WHERE 業者No=? AND 業者名='丸山不動産'", {Col(n, "元付業者No")}),
              1);
}

TEST_F(ReinsWriters, RegionalEastHouseTaxRemarkAndUnitPricePerTsubo)
{
    Lay(0);
    Cells({{"種別", "建物一部"},
           {"価格", "3000"},
           {"建物面積", "100"},
           {"消費税額", "1500"},
           {"設備", "エアコン"},
           {"引渡年月", "R02/05"},
           {"引渡旬", "中旬"},
           {"和暦築年月", "H05/03"}});
    const qint32 n = Counter();
    ASSERT_TRUE(Write(false));
    // 100 square metres are 30.25 tsubo, and 3000 / 30.25 rounds to 99.17.
    EXPECT_DOUBLE_EQ(Col(n, "坪単価").toDouble(), 99.17);
    EXPECT_EQ(Col(n, "消費税").toString(), S("税込"));
    // The tax remark comes first, with its amount grouped, and the equipment text follows after
    // the separator.
    EXPECT_EQ(Col(n, "メモ").toString(), S("うち消費税額 ： 1,500万円、エアコン"));
    EXPECT_EQ(Col(n, "引渡年月").toString(), S("2020/05/20"));
    EXPECT_EQ(Col(n, "西暦築年月").toString(), S("1993/03"));
    EXPECT_EQ(Col(n, "種別").toInt(), 4);
}

TEST_F(ReinsWriters, RegionalWithdrawnOverClassOneKeepsBrokerMemoAndRemarks)
{
    Lay(4);
    Store(50, S("種別,物件分類,元付業者No,メモ,特記事項,価格"), {1, 1, 7, S("社内メモ"), S("既存"), 2000});
    const QString photo = PublishedPhoto(50);
    // Taken before the write, so that the later count shows no row was added for 別業者.
    const int brokers = Count("SELECT COUNT(*) FROM 業者マスタ");
    Cells({{"種別", "売マンション"},
           {"データ種類", "売止め"},
           {"特記事項", "新しい"},
           {"元付業者名", "別業者"},
           {"メモ", "x"},
           {"価格", "2000"}});
    ASSERT_TRUE(Write(true, 50));
    EXPECT_EQ(Col(50, "物件分類").toInt(), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 物件番号=50 AND 分類=3"), 1);
    EXPECT_EQ(Col(50, "元付業者No").toInt(), 7);
    EXPECT_EQ(Col(50, "メモ").toString(), S("社内メモ"));
    EXPECT_EQ(Col(50, "特記事項").toString(), S("既存"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 業者マスタ"), brokers);
    // Old and new price are both 2000, and an unchanged price makes no history row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 価格履歴マスタ"), 0);
    // Over class 1 the published file stays where it is; the next test shows the move over class
    // 0.
    EXPECT_TRUE(Has(photo));
}

TEST_F(ReinsWriters, WithdrawnOverClassZeroMovesItsImagesOnlyAfterTheCommit)
{
    Lay(4);
    Store(51, S("種別,物件分類"), {1, 0});
    const QString photo = PublishedPhoto(51);
    Cells({{"種別", "売マンション"}, {"データ種類", "売止め"}});
    ctx->OverwriteBukkenNo = 51;
    // The writer is called directly because Write would commit at once and hide the state in
    // between.
    ASSERT_TRUE(cReinsWriter::WriteReinsRecord(*ctx, 1, true));
    // The row only queues the move. Files change after the commit, so a failed row can't leave
    // images that disagree with the database.
    EXPECT_EQ(ctx->PendingImageMoves().size(), 1);
    EXPECT_TRUE(Has(photo));
    ctx->CommitRun();
    EXPECT_FALSE(Has(photo));
    EXPECT_TRUE(Has(S("B_Jpeg/4/m51p4.jpg")));
    EXPECT_EQ(Col(51, "物件分類").toInt(), 3);
}

TEST_F(ReinsWriters, AnOverwriteThatChangesTheKindRenamesTheImageFilesToTheNewKind)
{
    struct Case
    {
        const char *data;   // データ種類
        const char *before; // where the file lay
        const char *after;  // where it lies after the run
    } cases[] = {
        {"", "B_Html/4/m%1p4.jpg", "B_Html/4/k%1p4.jpg"},       // stays published, takes the house letter
        {"売止め", "B_Html/4/m%1p4.jpg", "B_Jpeg/4/k%1p4.jpg"}, // withdrawn: back to work, then renamed
    };
    Lay(4);
    qint32 no = 80;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data);
        Store(no, S("種別,物件分類"), {1, 0});
        PublishedPhoto(no);
        // Both passes reuse row 1, so データ種類 is set each time, even to an empty text.
        Cells({{"種別", "売一戸建"}, {"データ種類", c.data}});
        ASSERT_TRUE(Write(true, no));
        // 売一戸建 is kind 0, whose file letter is k, while the stored kind 1 uses m.
        EXPECT_EQ(Col(no, "種別").toInt(), 0);
        EXPECT_FALSE(Has(S(c.before).arg(no)));
        EXPECT_TRUE(Has(S(c.after).arg(no)));
        ++no;
    }
}

TEST_F(ReinsWriters, NewReinsOverwriteOfAWholeBuilding)
{
    Lay(5);
    Store(60, S("種別,物件分類,価格,沿線,沿線番号,駅名,駅番号,メモ"),
          {3, 0, 3500, S("山手線"), 1, S("渋谷"), 5, S("社内メモ")});
    Cells({{"種別", "建物全部"},
           {"価格", "38000000"},
           {"利回り", "5.2"},
           {"地上階", "4"},
           {"引渡年月", "2022/12"},
           {"メモ", "新メモ"}});
    ASSERT_TRUE(Write(true, 60));
    // This layout gives the price in yen and the table holds units of 10,000 yen: 38000000 becomes
    // 3800. The history below compares the converted value with the stored 3500.
    EXPECT_EQ(Col(60, "価格").toDouble(), 3800);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 価格履歴マスタ"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 価格履歴マスタ WHERE 物件No=60 AND 属性=2 AND 単位='万円' AND "
                    "金額変更前=3500 AND 金額=3800"),
              1);
    EXPECT_EQ(Col(60, "現状・予想").toString(), S("予想"));
    EXPECT_EQ(Col(60, "利回り").toDouble(), 5.2);
    // This writer puts the same floor count into 地上階 and 階建.
    EXPECT_EQ(Col(60, "地上階").toDouble(), 4);
    EXPECT_EQ(Col(60, "階建").toDouble(), 4);
    // Without 引渡旬 the date falls on the last day of the month.
    EXPECT_EQ(Col(60, "引渡年月").toString(), S("2022/12/31"));
    // The stored line and station survive, although the context holds another match.
    EXPECT_EQ(Col(60, "沿線 || 沿線番号 || 駅名 || 駅番号").toString(), S("山手線1渋谷5"));
    EXPECT_EQ(Col(60, "メモ").toString(), S("社内メモ"));
    // The class stays 0, so no class history is written.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 物件分類変更履歴"), 0);
}

TEST_F(ReinsWriters, NewReinsLandUnitPriceMemoAndFlatSetback)
{
    Lay(5);
    Cells({{"種別", "売土地"},
           {"坪単価", "990000"},
           {"交通状況", " 駅徒歩5分 "},
           {"メモ", "角地"},
           {"登記地目", "宅地"},
           {"データ種類", "売止め"},
           {"接道方向1", "南"}});
    const qint32 n = Counter();
    ASSERT_TRUE(Write(false));
    EXPECT_EQ(Col(n, "坪単価").toDouble(), 99);
    // Traffic text, memo and registered land use are joined in this order, the first one trimmed.
    EXPECT_EQ(Col(n, "メモ").toString(), S("駅徒歩5分、角地、登記地目： 宅地"));
    // 売止め doesn't change the class of a new record, which still starts in class 0.
    EXPECT_EQ(Col(n, "物件分類").toInt(), 0);
    EXPECT_EQ(db.Scalar(S("SELECT 方向 FROM B_物件接道 WHERE 物件番号=? AND 表示順=0"), {n}).toString(), S("南"));

    Store(61, S("種別,物件分類,セットバック区分,セットバック面積,セットバック距離"), {1, 0, S("有"), 5, 2});
    db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順, 方向) VALUES (61, 0, '北')"));
    Lay(5);
    Cells({{"種別", "売マンション"}, {"接道方向1", "南"}});
    ASSERT_TRUE(Write(true, 61));
    // The land row above was given no setback, so its values serve as the column defaults that the
    // overwritten flat must fall back to.
    const QVariant defaults = db.Scalar(S("SELECT セットバック区分 || '/' || セットバック面積 || '/' || "
                                          "セットバック距離 FROM B_物件 WHERE 物件番号=?"),
                                        {n});
    EXPECT_EQ(Col(61, "セットバック区分 || '/' || セットバック面積 || '/' || セットバック距離"), defaults);
    // A flat takes no road data: the incoming 南 is ignored, the stored 北 is cleared, and the three
    // missing rows are added empty.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件接道 WHERE 物件番号=61 AND 方向=''"), 4);
}

TEST_F(ReinsWriters, OverwriteKeepsAStoredShumokuAndTakesAStoredNullPriceAsZero)
{
    Lay(3);
    Store(80, S("種別,物件分類,種目"), {1, 0, S("既存種目")});
    Store(81, S("種別,物件分類,種目"), {1, 0, S("")});
    // With this setting an overwrite fills 種目 only where the stored text is empty, as the two
    // properties show.
    ctx->ShumokuOverwrite = 1;
    Cells({{"種別", "売マンション"}, {"種目", "中古マンション"}, {"価格", "2500"}});
    ASSERT_TRUE(Write(true, 80));
    ASSERT_TRUE(Write(true, 81));
    EXPECT_EQ(Col(80, "種目").toString(), S("既存種目"));
    EXPECT_EQ(Col(81, "種目").toString(), S("中古マンション"));
    // Store left the price out, so the history treats the missing old price as 0.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 価格履歴マスタ WHERE 物件No=80 AND 金額変更前=0 AND 金額=2500"), 1);
    // Writing the same price again adds nothing: the two history rows are one for each property.
    ASSERT_TRUE(Write(true, 80));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 価格履歴マスタ"), 2);
}

TEST_F(ReinsWriters, AFailingRowLeavesNothingButItsNumber)
{
    Lay(3);
    Cells({{"種別", "売一戸建"}, {"元付業者名", "新しい業者"}, {"元付業者TEL", "03-9999-0000"}});
    const int brokers = Count("SELECT COUNT(*) FROM 業者マスタ");
    // The first case fails late, at the third road row, after other rows of the record went in. In
    // the second the trigger condition is 0 and doesn't fire; the price text 応相談 itself causes the
    // error.
    const struct
    {
        const char *price, *table, *when;
        long error;
    } cases[] = {
        {"2980", "B_物件接道", "NEW.表示順=2", 3022},
        {"応相談", "業者マスタ", "0", 13},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        FailOn(c.table, c.when);
        Cell("価格", c.price);
        // The expected message box is announced before the write that raises it.
        TestSupport::Script().Expect(S("ErrorNo："), Mb::OK);
        const int boxes = int(TestSupport::Script().History().size());
        const qint32 n = Counter();
        EXPECT_FALSE(Write(false));
        // The number stays used up after a failure, so the next record gets a fresh one.
        EXPECT_EQ(Counter(), n + 1);
        EXPECT_FALSE(ctx->RunActive());
        for (const char *table : {"B_物件", "B_物件接道", "諸費用マスタ", "物件分類変更履歴"})
            EXPECT_EQ(Count(qPrintable(S("SELECT COUNT(*) FROM %1 WHERE 物件番号=?").arg(S(table))), {n}), 0) << table;
        // The new broker is undone together with the property it was added for.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM 業者マスタ"), brokers);
        ASSERT_EQ(TestSupport::Script().History().size(), boxes + 1);
        const auto &box = TestSupport::Script().History().last();
        EXPECT_EQ(box.title, S("エラー情報"));
        // The mask cuts out the icon bits of the style, leaving the button bits aside.
        EXPECT_EQ(box.style & 0x70, int(Mb::Critical));
        EXPECT_TRUE(box.text.startsWith(S("ErrorNo：%1\r\nErrorDescription：").arg(c.error))) << qPrintable(box.text);
        // The next pass creates a trigger of the same name.
        db.Execute(S("DROP TRIGGER temp.injected"));
    }
}

TEST_F(ReinsWriters, AFailingClassHistoryKeepsTheStoredRowAndItsImages)
{
    Lay(5);
    Store(70, S("種別,物件分類,価格,元付業者No"), {1, 0, 3500, 7});
    const QString photo = PublishedPhoto(70);
    // Condition 1 stops any class history row, which the change from class 0 to withdrawn needs.
    FailOn("物件分類変更履歴", "1");
    Cells({{"種別", "売マンション"}, {"データ種類", "売止め"}, {"価格", "38000000"}});
    TestSupport::Script().Expect(S("ErrorNo："), Mb::OK);
    EXPECT_FALSE(Write(true, 70));
    // Class, price and broker are compared in one text, so a partly applied update shows up too.
    EXPECT_EQ(Col(70, "物件分類 || '/' || 価格 || '/' || 元付業者No").toString(), S("0/3500.0/7"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 価格履歴マスタ"), 0);
    // No move may remain queued, or the commit would shift the photo of a property that is still
    // in class 0.
    EXPECT_TRUE(ctx->PendingImageMoves().isEmpty());
    EXPECT_TRUE(Has(photo));
    EXPECT_EQ(TestSupport::Script().History().size(), 1);
}

TEST_F(ReinsWriters, AnOverwriteOfAPropertyGoneWritesNothing)
{
    Lay(5);
    Cells({{"種別", "売マンション"}});
    // A missing target is reported by the return value alone: no row is inserted and no message
    // box opens.
    EXPECT_FALSE(Write(true, 999));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件 WHERE 物件番号=999"), 0);
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
}

} // namespace

// A value longer than its text column fails its row with the engine's 3163, as the CSV import refuses it: nothing of
// the row is stored, neither whole nor cut.
TEST_F(ReinsWriters, AValueLongerThanItsColumnFailsTheRow)
{
    // Area 3 goes through WriteReinsRecord and area 5 through WriteNewReinsRecord, so both writers
    // are held to the limit.
    for (const short area : {short(3), short(5)}) {
        SCOPED_TRACE(area);
        Lay(area);
        Cells({{"種別", area == 5 ? "建物全部" : "売一戸建"}, {"価格", "2980"}});
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid during the call.
        Cell("物件名", QString(1048576, u'名').toUtf8().constData());
        TestSupport::Script().Expect(S("ErrorNo："), Mb::OK);
        const qint32 n = Counter();
        EXPECT_FALSE(Write(false));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件 WHERE 物件番号=?", {n + 1}), 0);
        ASSERT_FALSE(TestSupport::Script().History().isEmpty());
        EXPECT_TRUE(TestSupport::Script().History().last().text.startsWith(S("ErrorNo：3163\r\n")))
            << qPrintable(TestSupport::Script().History().last().text);

        // 255 characters, the column's size, still go in whole.
        Cell("物件名", QString(255, u'名').toUtf8().constData());
        ASSERT_TRUE(Write(false));
        // WrittenBukkenNo gives the number the writer used, so the test needn't work it out from
        // the counter.
        EXPECT_EQ(Col(ctx->WrittenBukkenNo, "物件名").toString(), QString(255, u'名'));
    }
}
