// The texts of a printed list's cells: code labels, amounts, areas, units, derived items and image marks.
#include "lists/report/cListReportCells.h"
#include "support/TestSupport.h"

#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// One row of the value table below. `set` is placed directly after SET in an UPDATE, so it may
// hold several assignments separated by commas. `type` is the list code and stays 0 unless a case
// tests another list's rules.
struct CellCase
{
    const char *item;
    const char *set; // assignments to the property row, "" for none
    const char *expected;
    int type = 0;
};

class ReportCellsTest : public ::testing::TestWithParam<CellCase>
{
protected:
    // gBCodeMode and gKindTable are globals that other tests may have changed. A kind code is the
    // position in gKindTable, so the order of the names matters: kind 2 must be 売土地. The cases
    // rely on property 1234 starting with kind 0 and class 0.
    void SetUp() override
    {
        gBCodeMode = 0;
        gKindTable.clear();
        for (const char *name : {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部", "全て"}) {
            KindEntry e;
            e.種別 = S(name);
            gKindTable << e;
        }
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類) VALUES (1234, 0, 0)"));
    }
    // The assignments are applied before the recordset is opened, so that it reads the changed
    // row. BeginRecord has to come before the first cell of a record, as in the image test further
    // down. `serial` belongs to the caller and is advanced through the reference.
    QString Cell(const QString &item, const QString &set, int type, long &serial)
    {
        if (!set.isEmpty())
            db.Execute(S("UPDATE B_物件 SET ") + set + S(" WHERE 物件番号=1234"));
        // 家賃 and the sent list's 物件種別 are no columns of B_物件: they come as the list's own expressions.
        cRecordset rs = db.OpenRecordset(S("SELECT *, 85000 AS 家賃, 0 AS 物件種別, '' AS 住所 FROM B_物件"));
        cListReportCells cells(db, type, S("B"));
        cells.BeginRecord();
        return cells.FormatCellText(item, rs, serial);
    }
    cDatabase db{MainDb::Acquire()};
};
} // namespace

TEST_P(ReportCellsTest, TextOfTheCell)
{
    const CellCase &c = GetParam();
    long serial = 0;
    EXPECT_EQ(Cell(S(c.item), S(c.set), c.type, serial), S(c.expected)) << c.item << " / " << c.set;
}

// Some values are derived. 100 times 0.3025 is 30.25坪, and 10 gives 3.025, shown as 3.03. A
// setback of 1.231 is rounded up to 1.24. 住所 gets a hyphen only between two digits: 本町1 and 2-3
// give 本町1-2-3, but 本町 and 2-3 give 本町2-3. Walking minutes need a station name, and a lease term
// needs its month. Zero gives an empty cell for 建物面積 but "-" for 修繕積立費. Code 4 prints raw values,
// such as 1980 instead of 1,980万.
INSTANTIATE_TEST_SUITE_P(
    Values, ReportCellsTest,
    ::testing::Values(CellCase{"物件分類", "物件分類=3", "売約"}, CellCase{"物件分類", "物件分類=1", "商談"},
                      CellCase{"物件分類", "物件分類=5", "5"}, CellCase{"価格", "価格=1980", "1,980万"},
                      CellCase{"価格", "価格=0", ""}, CellCase{"家賃", "", "85,000円"},
                      CellCase{"土地面積(坪)", "土地面積=100", "30.25坪"},
                      CellCase{"セットバック面積(坪)", "セットバック面積=10", "3.03坪"},
                      CellCase{"徒歩", "徒歩=7, 駅名=''", ""}, CellCase{"徒歩", "徒歩=7, 駅名='本町'", "7分"},
                      CellCase{"徒歩2", "徒歩2=5", ""}, CellCase{"地上階", "地上階=3", "3階"},
                      CellCase{"借地期限(年/月)", "借地期限年=2030, 借地期限月=4", "2030年04月"},
                      CellCase{"借地期限(年/月)", "借地期限年=2030, 借地期限月=0", ""},
                      CellCase{"借地期間(年/月)", "借地期間年=30, 借地期間月=0", ""},
                      CellCase{"借地期間(年/月)", "借地期間年=30, 借地期間月=6", "30年6ヶ月"},
                      CellCase{"引渡年月", "引渡年月='2020/03/15'", "2020/03/中旬"},
                      CellCase{"住所", "住所1='本町1', 住所2='2-3'", "本町1-2-3"},
                      CellCase{"住所", "住所1='本町', 住所2='2-3'", "本町2-3"},
                      CellCase{"住所", "住所1='本町1', 住所2=' '", "本町1 "}, CellCase{"種別", "種別=2", "売土地"},
                      CellCase{"広告可", "広告可=-1", "可"}, CellCase{"HP公開", "HP公開=0", "未公開"},
                      CellCase{"自社", "自社=-1", "自社物件"}, CellCase{"物件番号", "", "Bk1234"},
                      CellCase{"物件コード", "種別=1", "Bm1234"}, CellCase{"間取", "間取='LDK', 部屋数=3", "3LDK"},
                      CellCase{"建物面積", "建物面積=0", ""}, CellCase{"修繕積立費", "修繕積立費=0", "-"},
                      CellCase{"修繕積立費", "修繕積立費=12000", "12,000円"},
                      CellCase{"間取", "間取='LDK', 部屋数=3, 間取予備='S'", "3LDK＋S"},
                      CellCase{"公開オプション", "公開オプション=3", "ラフ公開"},
                      CellCase{"セットバック距離", "セットバック距離=1.231", "1.24m"},
                      CellCase{"建ぺい率1", "建ぺい率1=60", "60％"}, CellCase{"地上階", "地上階=0", ""},
                      CellCase{"地下階", "地下階=2", "2階"}, CellCase{"物件分類", "物件分類=3", "3", 4},
                      CellCase{"住所", "住所1='本町1', 住所2='2-3'", "", 3},
                      // The sent list's own rules.
                      CellCase{"物件番号", "", "Bk1234", 4}, CellCase{"価格", "価格=1980", "1980", 4}));

TEST(ReportCells, SerialNumbersCountEveryCell)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別) VALUES (1, 0), (2, 0)"));
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件 ORDER BY 物件番号"));
    cListReportCells cells(db, 0, S("B"));
    long serial = 0;
    QStringList texts;
    // Two cells for each of two records give 1 to 4: the counter goes up with every serial cell,
    // not with every record. A list with the item printed twice would therefore skip numbers in
    // each column.
    for (; !rs.Eof(); rs.MoveNext())
        for (int i = 0; i < 2; ++i)
            texts << cells.FormatCellText(S("通し番号"), rs, serial);
    EXPECT_EQ(texts, (QStringList{S("1"), S("2"), S("3"), S("4")}));
}

TEST(ReportCells, ImageMarksAskForTheirKindAndOrder)
{
    // `kind` and `order` are matched with 種類 and 表示順 in 画像マスタ. The number in the item name becomes
    // the order, as 写真7 gives kind 2, order 7. 写真21 is the exception and asks for kind 0, order 1,
    // the same image as 原紙有無.
    struct
    {
        const char *item;
        int kind, order;
    } marks[] = {{"原紙有無", 0, 1}, {"間取2有無", 1, 2}, {"間取3有無", 1, 3},
                 {"図面有無", 3, 1}, {"写真5有無", 2, 5}, {"写真7有無", 2, 7},
                 {"地図有無", 4, 1}, {"動画有無", 5, 1},  {"写真21有無", 0, 1}};
    for (const auto &m : marks) {
        // Starting from -1, which no mark expects, shows that both outputs are really written.
        int kind = -1, order = -1;
        ASSERT_TRUE(cListReportCells::ImageMark(S(m.item), kind, order)) << m.item;
        EXPECT_EQ(kind, m.kind) << m.item;
        EXPECT_EQ(order, m.order) << m.item;
    }
    int kind = 0, order = 0;
    // An ordinary item is reported as no mark, which lets the caller go on to treat it as a
    // column.
    EXPECT_FALSE(cListReportCells::ImageMark(S("特色"), kind, order));

    cDatabase db(MainDb::Acquire());
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別) VALUES (1, 0), (2, 0)"));
    // Property 1 has only photo 7 and property 2 only a drawing, so the expected texts are mirror
    // images.
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (1, 2, 7), (2, 3, 1)"));
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件 ORDER BY 物件番号"));
    cListReportCells cells(db, 0, S("B"));
    long serial = 0;
    QStringList texts;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Called once per record, before its cells. The second row must show its own images: a
        // mark carried over from property 1 would give 有 in the wrong place.
        cells.BeginRecord();
        texts << cells.FormatCellText(S("写真7有無"), rs, serial) + u'|' +
                     cells.FormatCellText(S("図面有無"), rs, serial);
    }
    EXPECT_EQ(texts, (QStringList{S("有|"), S("|有")}));
}

TEST(ReportCells, AnItemThatIsNoColumnEndsTheBuild)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別) VALUES (1, 0)"));
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件"));
    cListReportCells cells(db, 0, S("B"));
    long serial = 0;
    // An unknown item raises an error instead of giving an empty cell, so a pattern with a wrong
    // name does not print a blank column unnoticed.
    EXPECT_THROW(cells.FormatCellText(S("存在しない項目"), rs, serial), TvError);
    db.Execute(S("UPDATE B_物件 SET 種別=9"));
    // The recordset was opened while the kind was still 0. Going back to the row after the update
    // lets the cell be built from 9, a kind without a name, which raises an error as well.
    rs.MoveFirst();
    EXPECT_THROW(cells.FormatCellText(S("種別"), rs, serial), TvError);
}
