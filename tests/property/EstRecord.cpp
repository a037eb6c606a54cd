/*
 * Saves form states through cEstRecord::Database_Write, reads them back with Database_Read and
 * compares the stored rows and the shown texts. A save takes a property number, puts it into the
 * form and writes the main row, its side rows and its brokers in one transaction, which the caller
 * commits only on success. Reading needs the kind and the lists to be set before the record is
 * loaded. Later tests cover brokers, image slots, property numbers and the clearing and locking of
 * the form itself.
 */
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "data/cTransaction.h"
#include "property/cEstFormState.h"
#include "property/cEstRecord.h"
#include "property/support/EstFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::S;

using Rows = QList<QVariantMap>;

class EstRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixed time makes the results repeatable: it decides which delivery dates have passed
        // and which date a new form and a save receive.
        Clock::Set(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
        db = cDatabase(MainDb::Acquire());
        // The railway rows give the line and station texts their numbers, such as 20 for B線 and
        // 201 for b1.
        EstTest::FillTwoRailLines();
        EstTest::FillSmallMasters();
    }
    // The clock is shared by the whole program, so a test that left it set would change the dates
    // seen by the next one.
    void TearDown() override { Clock::Reset(); }

    // A form for a kind, cleared as for a new property.
    void NewForm(cEstFormState &f, int kind)
    {
        // The kind is set before the lists are loaded, and ClearForm runs last so that its
        // defaults are what remains.
        f.mSyubetu = kind;
        f.LoadPickLists();
        f.LoadCheckLists();
        f.ClearForm();
    }

    // Takes the next number, puts it into the form and writes the record as new. A failed write is
    // reported with EXPECT because ASSERT cannot be used in a function that returns a value.
    qint32 SaveNew(cEstFormState &f)
    {
        const qint32 no = cEstRecord::GetNewBukkenNo();
        f.SetText(S("txtBukkenNo"), QString::number(no));
        cTransaction tx(db);
        // No property has the number -1, so this opens an empty recordset that still has all
        // columns, ready for the new row.
        cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件 WHERE 物件番号=-1"));
        EXPECT_EQ(cEstRecord(f).Database_Write(rs, true, 0), 0);
        tx.Commit();
        return no;
    }
    // Commits only when the write returns 0. Otherwise the transaction ends uncommitted with the
    // function and its changes are rolled back. The kind change is passed on to the write; 0 means
    // that the kind stays.
    qint16 SaveEdit(cEstFormState &f, qint32 no, qint16 kindChange = 0)
    {
        cTransaction tx(db);
        cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件 WHERE 物件番号=?"), {no});
        const qint16 r = cEstRecord(f).Database_Write(rs, false, kindChange);
        if (r == 0)
            tx.Commit();
        return r;
    }
    // Does not clear the form first, so state that a read leaves alone, such as the chosen plan
    // page, carries over from the property before. The ASSERTs leave only this helper.
    void Read(cEstFormState &f, qint32 no, int kind)
    {
        f.mSyubetu = kind;
        f.LoadPickLists();
        f.LoadCheckLists();
        // The query draws on more than one table, which is why the number is written with its
        // table name.
        cRecordset rs =
            db.OpenRecordset(cSQLStringX().SourceQuery(QStringLiteral("mod0")) + S(" WHERE B_物件.物件番号=?"), {no});
        ASSERT_FALSE(rs.Eof());
        ASSERT_EQ(cEstRecord(f).Database_Read(rs), 0);
    }
    // Names of tables and columns cannot be bound as parameters, so they are put into the text,
    // while the number is bound. The order by rowid lets two snapshots be compared row by row.
    Rows Table(const char *table, const char *key, qint32 no)
    {
        Rows out;
        cRecordset rs = db.OpenRecordset(S("SELECT * FROM %1 WHERE %2=? ORDER BY rowid").arg(S(table), S(key)), {no});
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantMap row;
            for (int i = 0; i < rs.FieldCount(); ++i)
                row.insert(rs.FieldName(i), rs.Field(rs.FieldName(i)));
            // These two columns record that a save took place, not what was entered, so they are
            // kept out of the comparison.
            row.remove(S("編集日"));
            row.remove(S("物件情報更新"));
            out << row;
        }
        return out;
    }
    // The position matters to the tests: 0 is the main row, 1 the road sides and 2 the expenses.
    QList<Rows> Snapshot(qint32 no)
    {
        return {Table("B_物件", "物件番号", no), Table("B_物件接道", "物件番号", no),
                Table("諸費用マスタ", "物件番号", no)};
    }
    // The sizes are asserted before the rows are indexed, because a missing row would otherwise be
    // read past the end of the list. Columns are matched by name, so their order does not matter.
    static void ExpectSame(const QList<Rows> &before, const QList<Rows> &after)
    {
        ASSERT_EQ(before.size(), after.size());
        for (qsizetype t = 0; t < before.size(); ++t) {
            ASSERT_EQ(before[t].size(), after[t].size());
            for (qsizetype r = 0; r < before[t].size(); ++r)
                for (auto it = before[t][r].cbegin(); it != before[t][r].cend(); ++it)
                    EXPECT_EQ(it.value(), after[t][r].value(it.key()))
                        << "table " << t << " row " << r << " column " << it.key().toStdString() << ": "
                        << it.value().toString().toStdString() << " / "
                        << after[t][r].value(it.key()).toString().toStdString();
        }
    }
    QVariant Col(qint32 no, const char *col)
    {
        return db.Scalar(S("SELECT %1 FROM B_物件 WHERE 物件番号=?").arg(S(col)), {no});
    }

    // Every field the property master writes, with a value.
    static void Fill(cEstFormState &f)
    {
        // The values are picked for their edges. Some amounts are "0" and others are left out, so
        // that zero and nothing entered can be told apart. Amounts carry commas, dates come in
        // several forms, and 上/下 thirds or floors are filled even where a kind does not use them.
        const QList<std::pair<const char *, const char *>> texts = {{"cmbSyumoku", "中古"},
                                                                    {"cobRank", "A"},
                                                                    {"cmbTantousha", "山田"},
                                                                    {"cmbChisei", "平坦"},
                                                                    {"txtKDate(0)", "2026/3/1"},
                                                                    {"txtKDate(1)", "26/04/01"},
                                                                    {"txtTDate", "26/02/01"},
                                                                    {"txtTrain(0)", "B線"},
                                                                    {"txtStation(0)", "b1"},
                                                                    {"txtBus(0)", "5"},
                                                                    {"txtWalk(0)", "0"},
                                                                    {"txtTrain(1)", "手入力線"},
                                                                    {"txtBusStpSyu", "バス停"},
                                                                    {"txtBusStpNm", "市役所前"},
                                                                    {"txtBusStp", "徒歩"},
                                                                    {"txtBusStpTm", "3"},
                                                                    {"txtSyougaku", "第一"},
                                                                    {"txtChuugaku", "第二"},
                                                                    {"txtGakkuKyori(0)", "400"},
                                                                    {"txtBusStpDs", "120"},
                                                                    {"txtReinsNo", "R123"},
                                                                    {"txtBukken", "テスト"},
                                                                    {"txtFuri", "ﾃｽﾄ"},
                                                                    {"txtRoomNo", "101"},
                                                                    {"txtYubin", "100-0001"},
                                                                    {"txtAddress1", "東京都"},
                                                                    {"txtAddress2", "千代田1-1"},
                                                                    {"txtKakaku", "1,980.5"},
                                                                    {"txtZei", "税込"},
                                                                    {"txtTuboTanka", "55.5"},
                                                                    {"txtNensyuu", "120"},
                                                                    {"txtStatus", "現状"},
                                                                    {"txtRimawari", "6.5"},
                                                                    {"txtParking", "有"},
                                                                    {"txtKanrihi", "12,000"},
                                                                    {"txtSyuzenhi", "0"},
                                                                    {"txtGenkyo", "空家"},
                                                                    {"txtHikiJiki", "期日指定"},
                                                                    {"txtHikiY", "2028"},
                                                                    {"txtHikiM", "02"},
                                                                    {"cobHiki", "下旬"},
                                                                    {"txtKeisoku", "公簿"},
                                                                    {"txtTochiMen", "165.29"},
                                                                    {"txtShidoMen", "0"},
                                                                    {"txtSenyuuMen", "70.5"},
                                                                    {"txtTateMen", "98.1"},
                                                                    {"txtBaruMen", "10"},
                                                                    {"txtBaruDir", "南"},
                                                                    {"txtKokudo", "不要"},
                                                                    {"txtToshiplan", "市街化区域"},
                                                                    {"txtTimoku", "宅地"},
                                                                    {"txtKenchikuNo", "第123号"},
                                                                    {"txtYouto(0)", "商業地域"},
                                                                    {"txtKenpei(0)", "60"},
                                                                    {"txtYouseki(0)", "200"},
                                                                    {"txtKenri", "所有権"},
                                                                    {"txtSyakuY", "20"},
                                                                    {"txtSyakuM", "6"},
                                                                    {"txtLimitY", "2040"},
                                                                    {"txtLimitM", "03"},
                                                                    {"txtSyakuryo", "15,000"},
                                                                    {"txtJyouken", "条件無"},
                                                                    {"txtKouzou", "木造"},
                                                                    {"txtTikuY", "H17"},
                                                                    {"txtTikuM", "04"},
                                                                    {"txtHeyasuu(0)", "3"},
                                                                    {"txtHeyasuu(1)", "3"},
                                                                    {"cmbMadori(0)", "LDK"},
                                                                    {"cmbMadori(1)", "LDK"},
                                                                    {"cmbMadoriYobi(0)", "納戸付"},
                                                                    {"txtSyousai", "洋6 和6"},
                                                                    {"txtSyozaiKai", "5"},
                                                                    {"txtUpKai", "2"},
                                                                    {"txtUdKai", "1"},
                                                                    {"txtKaidate", "10"},
                                                                    {"txtTouKosuu", "40"},
                                                                    {"txtKumiai", "有"},
                                                                    {"txtKanriKei", "全部委託"},
                                                                    {"txtKanriNin", "日勤"},
                                                                    {"txtKanriCorp", "管理会社"},
                                                                    {"cmbSetback", "有"},
                                                                    {"txtSetback(0)", "1.5"},
                                                                    {"txtSetback(1)", "0.5"},
                                                                    {"txtSetsuJyou", "一方"},
                                                                    {"txtSetsuDir(0)", "南"},
                                                                    {"txtFukuin(0)", "4.5"},
                                                                    {"txtSetsuSyu(0)", "公道"},
                                                                    {"txtSitei(0)", "有"},
                                                                    {"txtSetsuMen(0)", "8"},
                                                                    {"txtKoumoku(0)", "水道負担金"},
                                                                    {"txtSyohiyou(0)", "1,234"},
                                                                    {"txtKoumoku(1)", "測量費"},
                                                                    {"txtSyohiyou(1)", "0"},
                                                                    {"txtGyousya(0)", "A不動産"},
                                                                    {"txtGyouTel(0)", "03-1111-2222"},
                                                                    {"txtGyouFax(0)", "03-1111-3333"},
                                                                    {"txtGyouEmail(0)", "a@ex.jp"},
                                                                    {"txtGyousya(2)", "大家"},
                                                                    {"txtGyouTel(2)", "090-1"},
                                                                    {"txtTorihiki", "専任"},
                                                                    {"txtTorihikiGyou", "仲介"},
                                                                    {"txtTantousya", "佐藤"},
                                                                    {"txtTesuu", "3%"},
                                                                    {"txtTesuuTani", "円"},
                                                                    {"txtTokki", "特記"},
                                                                    {"txtTokusyoku", "item1"},
                                                                    {"txtWebComm", "web"},
                                                                    {"txtMobComm", "mob"},
                                                                    {"txtMemo", "memo"},
                                                                    {"txtBikou", "bikou"}};
        // TypeText stands for the user's typing, so the save has to take these values over.
        for (const auto &[ctl, text] : texts)
            f.TypeText(S(ctl), S(text));
        // The tag ties the text to a list entry: line and station with tag 2 are saved as 20 and
        // 201. Tag 0 marks a name typed by hand, for which -1 is stored as the number.
        f.C(S("txtTrain(0)")).Tag = QStringLiteral("2");
        f.C(S("txtStation(0)")).Tag = QStringLiteral("2");
        f.C(S("txtTrain(1)")).Tag = QStringLiteral("0");
        f.SetListIndex(S("cobClass"), 1);
        f.SetChecked(S("rbnAdPermit"), true);
        f.SetChecked(S("RbnHpUp"), true);
        // The buttons are set one by one: the default is taken off before button 2 is put on,
        // which is saved as 公開オプション 2.
        f.SetChecked(S("rbnBukkenKoukai(0)"), false);
        f.SetChecked(S("rbnBukkenKoukai(2)"), true);
        f.SetChecked(S("chkChiban"), true);
        f.SetChecked(S("chkAgent"), true);
        // Short codes are enough here; the save fills them up with zeros to 200 places.
        f.ofgSyubetu.SetCheckCode(QStringLiteral("101"));
        f.ofgTokusyoku.SetCheckCode(QStringLiteral("01"));
    }

    cDatabase db;
};

// Reading rules 1-7 and the writing rules 10-16 on the text each shows.
TEST_F(EstRecord, ConversionRules)
{
    // Each case runs in a circle: the stored value is turned into text by the reading rule, and
    // that text is turned back by the writing rule.
    struct Case
    {
        int readRule;
        QVariant stored;
        const char *shown;
        int writeRule;
        QVariant written;
    };
    const QVariant null;
    // Rule 1 trims blanks but keeps tabs and line ends. Rule 3 keeps null and 0 apart, while rule
    // 4 shows zero and negative numbers as empty, so -3 comes back as 0. Rule 5 hides only 0.
    // Under rule 4 a stored text "1,200" is read up to the comma and gives 1. Dates are shown with
    // a two-digit year; rule 15 stores them that way and rule 16 with four digits, or null for an
    // empty text.
    const Case cases[] = {
        {1, S(" 南向き "), "南向き", 10, S("南向き")},
        {1, S("\t a\n "), "\t a\n", 10, S("\t a\n")},
        {1, null, "", 10, S("")},
        {2, S("  x "), "  x ", 10, S("x")},
        {3, null, "", 12, null},
        {3, 0.0, "0", 12, 0.0},
        {3, 2.5, "2.5", 12, 2.5},
        {4, 0.0, "", 11, 0.0},
        {4, -3.0, "", 11, 0.0},
        {4, 165.29, "165.29", 11, 165.29},
        {4, S("1,200"), "1", 11, 1.0},
        {4, 1234.0, "1234", 11, 1234.0},
        {5, -1.0, "-1", 13, -1.0},
        {5, 0.0, "", 13, 0.0},
        {6, S("2024/5/1"), "24/05/01", 15, S("24/05/01")},
        {6, S(""), "", 15, S("")},
        {6, S("未定"), "未定", 15, S("未定")},
        {7, S("2024/05/01"), "24/05/01", 16, S("2024/05/01")},
        {7, null, "", 16, null},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.readRule);
        const QString shown = cEstRecord::ReadRule(c.readRule, c.stored);
        EXPECT_EQ(shown, S(c.shown));
        const QVariant w = cEstRecord::WriteRule(c.writeRule, shown);
        EXPECT_EQ(w.isNull(), c.written.isNull());
        if (!c.written.isNull()) {
            EXPECT_EQ(w, c.written) << w.toString().toStdString();
        }
    }
    // Rule 16 stores null for a text that is no date, whereas rule 15 keeps such a text.
    EXPECT_TRUE(cEstRecord::WriteRule(16, S("no date")).isNull());
    // Blanks, tabs and line ends inside the number are skipped and reading stops at the first
    // character that does not fit: " 1 2.5e1x" becomes 12.5e1, which is 125.
    EXPECT_EQ(Vb::NumberOf(S(" 1 2.5e1x")), 125.0);
    EXPECT_EQ(Vb::NumberOf(S("\t1\n2")), 12.0);
    // The hexadecimal value is too large for the number type and gives 0 instead of an error.
    EXPECT_EQ(Vb::NumberOf(S("&HFFFFFFFFFF")), 0.0);
    // Commas are accepted as grouping only when the whole text is an amount. "1,2x" is not one, so
    // the number before the comma is taken.
    EXPECT_EQ(cEstRecord::AmountOf(S("1,980.5")), 1980.5);
    EXPECT_EQ(cEstRecord::AmountOf(S("1,2x")), 1.0);
}

// A property of each kind, saved, read and saved again without an edit, keeps every stored value.
TEST_F(EstRecord, ReadAndWriteBackKeepsEveryKind)
{
    // Each kind stores and shows different fields, so the circle is run for each of the five.
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        cEstFormState f;
        NewForm(f, kind);
        Fill(f);
        const qint32 no = SaveNew(f);
        // Taken before anything is read, so it shows what the first save alone has stored.
        const QList<Rows> before = Snapshot(no);
        ASSERT_EQ(before[1].size(), 4);
        ASSERT_EQ(before[2].size(), 4);

        // A second form is used because the first still holds the typed texts and would hide a
        // value that the read failed to load.
        cEstFormState g;
        Read(g, no, kind);
        EXPECT_EQ(g.Text(S("txtBukkenNo")), QString::number(no));
        EXPECT_EQ(g.Text(S("txtHikiY")), S("2028"));
        EXPECT_EQ(g.ListIndex(S("cobClass")), 1);
        // Loading a record must not count as an edit of the check list.
        EXPECT_FALSE(g.ofgSyubetu.Modified(0));
        // Kind 1 shows no lease end although Fill entered one; the other kinds bring the month
        // back.
        EXPECT_EQ(g.Text(S("txtLimitM")), kind == 1 ? S("") : S("03"));
        ASSERT_EQ(SaveEdit(g, no), 0);
        ExpectSame(before, Snapshot(no));
    }
}

TEST_F(EstRecord, WrittenValuesOfTheFieldGroups)
{
    cEstFormState f;
    NewForm(f, 1);
    Fill(f);
    const qint32 no = SaveNew(f);
    // Without a code of its own a property takes its number as code.
    EXPECT_EQ(Col(no, "物件コード").toString(), QString::number(no));
    EXPECT_EQ(Col(no, "価格").toDouble(), 1980.5);
    EXPECT_EQ(Col(no, "管理費").toDouble(), 12000.0);
    // An entered "0" is stored as 0, but the parking fee, which was left empty, is stored as -1.
    // The -1 keeps an amount that was not entered apart from a real zero.
    EXPECT_EQ(Col(no, "修繕積立費").toDouble(), 0.0);
    EXPECT_EQ(Col(no, "駐車場月額").toDouble(), -1.0);
    // The last third of a month is stored as its last day, and 2028 is a leap year.
    EXPECT_EQ(Col(no, "引渡年月").toString(), S("2028/02/29"));
    EXPECT_EQ(Col(no, "和暦築年月").toString(), S("H17/04"));
    // Derived from the era year: H17 is 1988 + 17 = 2005, and the month is kept.
    EXPECT_EQ(Col(no, "西暦築年月").toString(), S("2005/04"));
    EXPECT_EQ(Col(no, "間取番号").toInt(), 205);
    // Kind 1 stores the floor of the flat, 5 from txtSyozaiKai, in this column and not the 2 typed
    // into txtUpKai.
    EXPECT_EQ(Col(no, "地上階").toDouble(), 5.0);
    // A setback was typed too, but kind 1 does not keep it. The direction of the road side,
    // checked further down, is dropped in the same way.
    EXPECT_EQ(Col(no, "セットバック区分").toString(), S(""));
    EXPECT_EQ(Col(no, "沿線番号").toInt(), 20);
    EXPECT_EQ(Col(no, "駅番号").toInt(), 201);
    EXPECT_EQ(Col(no, "沿線表示番号2").toInt(), -1);
    EXPECT_EQ(Col(no, "沿線番号2").toInt(), -1);
    EXPECT_EQ(Col(no, "公開オプション").toInt(), 2);
    // The two confirmation dates are stored differently: this one keeps the two-digit year and the
    // next one has four digits.
    EXPECT_EQ(Col(no, "確認日").toString(), S("26/03/01"));
    EXPECT_EQ(Col(no, "確認予定日").toString(), S("2026/04/01"));
    EXPECT_EQ(Col(no, "特選コード").toString(), S("101").leftJustified(200, u'0'));
    EXPECT_EQ(Col(no, "備考").toString(), S(""));
    EXPECT_EQ(db.Scalar(S("SELECT 諸費用額 FROM 諸費用マスタ WHERE 物件番号=? AND 表示順=0"), {no}).toDouble(), 1234.0);
    // Expenses 0 and 1 were filled; row 2 exists all the same and has -1 as its amount.
    EXPECT_EQ(db.Scalar(S("SELECT 諸費用額 FROM 諸費用マスタ WHERE 物件番号=? AND 表示順=2"), {no}).toDouble(), -1.0);
    EXPECT_EQ(db.Scalar(S("SELECT 方向 FROM B_物件接道 WHERE 物件番号=? AND 表示順=0"), {no}).toString(), S(""));

    cEstFormState g;
    Read(g, no, 1);
    // The stored 1980.5 gets its grouping comma back on the form.
    EXPECT_EQ(g.Text(S("txtKakaku")), S("1,980.5"));
    // The stored 0 is shown as "0" and the stored -1 of the parking fee as empty, so both survive
    // the next save.
    EXPECT_EQ(g.Text(S("txtSyuzenhi")), S("0"));
    EXPECT_EQ(g.Text(S("txtParkingPrice")), S(""));
    EXPECT_EQ(g.Text(S("txtSyohiyou(0)")), S("1,234"));
    EXPECT_EQ(g.Text(S("txtSyohiyou(1)")), S("0"));
    EXPECT_EQ(g.Text(S("txtSyohiyou(2)")), S(""));
    EXPECT_EQ(g.C(S("txtTrain(0)")).Tag, S("2"));
    EXPECT_EQ(g.C(S("txtTrain(1)")).Tag, S("0"));
    EXPECT_EQ(g.Text(S("cmbMadori(1)")), S("LDK"));
    EXPECT_EQ(g.Text(S("txtHDate")), S("26/03/04"));
    // The button remembers the price as it was read, without the grouping comma.
    EXPECT_EQ(g.C(S("pbHistory")).Tag, S("1980.5"));
    EXPECT_EQ(g.C(S("cobClass")).BackColor, QColor(255, 255, 0));
    EXPECT_EQ(g.mKoukaiOption, 2);
    EXPECT_TRUE(g.Checked(S("rbnBukkenKoukai(2)")));
    EXPECT_EQ(g.Text(S("txtGyousya(0)")), S("A不動産"));

    // Edits: empty monthly amounts, a kind change across the groups.
    g.TypeText(S("txtSyuzenhi"), QString());
    // Typed as zero, in contrast to the repair fund above, which is emptied. The first must be
    // stored as 0 and the second as -1.
    g.TypeText(S("txtKanrihi"), S("0"));
    g.TypeText(S("txtHeyasuu(0)"), QString());
    // The last argument tells the write that the kind has changed, and the codes and the text of
    // 特選 and 特色 are emptied.
    ASSERT_EQ(SaveEdit(g, no, 2), 0);
    EXPECT_EQ(Col(no, "修繕積立費").toDouble(), -1.0);
    EXPECT_EQ(Col(no, "管理費").toDouble(), 0.0);
    EXPECT_EQ(Col(no, "部屋数").toDouble(), 0.0);
    // The layout number needs the room count: 3 and LDK gave 205, and without the 3 it is -1.
    EXPECT_EQ(Col(no, "間取番号").toInt(), -1);
    EXPECT_EQ(Col(no, "特選コード").toString(), QString(200, u'0'));
    EXPECT_EQ(Col(no, "特色コード").toString(), QString(200, u'0'));
    EXPECT_EQ(Col(no, "特色").toString(), S(""));
    cEstFormState h;
    Read(h, no, 1);
    // Unlike the repair fund, a stored management fee of 0 is shown as empty.
    EXPECT_EQ(h.Text(S("txtKanrihi")), S(""));
}

// Stored values the fields cannot show survive a read and a save without an edit.
TEST_F(EstRecord, UnshowableStoredValuesAreKept)
{
    // Each of these values misses what its field can show: a layout that is not in the list, a
    // build month with one digit, a setback text with a trailing blank and a price with five
    // decimals. The broker's contact has characters that typing would drop.
    const QString code = S("1000010").leftJustified(200, u'0');
    db.Execute(S("INSERT INTO B_物件 (物件番号, 物件コード, 種別, 間取, 部屋数, 間取番号, 和暦築年月, 西暦築年月, "
                 "セットバック区分, 特選コード, 担当者, 価格, 駅番号, 駅番号2, 駅番号3, 特色コード) "
                 "VALUES (50, 'X50', 0, '9LDKX', 3, 200, 'H17/4', '2005/4', '済 ', ?, 'O''Brien|[x]', "
                 "1980.12345, -1, -1, -1, '')"),
               {code});
    // Four rows in each side table, the number that a saved property has.
    for (int i = 0; i < 4; ++i) {
        db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (50, ?)"), {i});
        db.Execute(
            S("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (50, ?, '', -1, '円')"),
            {i});
    }
    const QList<Rows> before = Snapshot(50);
    cEstFormState f;
    Read(f, 50, 0);
    // Index 0 means that no entry of the list fits the stored layout. Saving that choice would
    // lose the text 9LDKX.
    EXPECT_EQ(f.ListIndex(S("cmbMadori(0)")), 0);
    EXPECT_EQ(f.Text(S("txtTikuY")), S(""));
    EXPECT_EQ(f.ListIndex(S("cmbSetback")), 0);
    // The form shows four decimals while the database keeps five, so a save that wrote the shown
    // text back would change the price.
    EXPECT_EQ(f.Text(S("txtKakaku")), S("1,980.1234"));
    EXPECT_EQ(f.Text(S("txtTantousya")), S("O'Brien|[x]"));
    // None of the fields was edited, so the save has to keep the stored values and not what the
    // form shows.
    ASSERT_EQ(SaveEdit(f, 50), 0);
    ExpectSame(before, Snapshot(50));

    // Typed text is stripped and then written.
    f.TypeText(S("txtTantousya"), S("O'Brien|[x]"));
    // Typing drops ' and | and [ but keeps the closing bracket. The text loaded by the read was
    // left whole.
    EXPECT_EQ(f.Text(S("txtTantousya")), S("OBrienx]"));
    ASSERT_EQ(SaveEdit(f, 50), 0);
    EXPECT_EQ(Col(50, "担当者").toString(), S("OBrienx]"));
}

TEST_F(EstRecord, DeliveryDates)
{
    struct Case
    {
        const char *y, *m, *jun, *stored;
    };
    // The first third is stored as the 10th and the last third as the last day of the month, 29 in
    // February 2028 and 31 in December. Without a month there is no date and an empty text is
    // stored.
    const Case cases[] = {{"2028", "02", "下旬", "2028/02/29"},
                          {"2030", "4", "上旬", "2030/04/10"},
                          {"2030", "12", "下旬", "2030/12/31"},
                          {"2030", "", "中旬", ""}};
    cEstFormState f;
    NewForm(f, 0);
    const qint32 no = SaveNew(f);
    // All cases save the same property, so the last one also shows that an incomplete date empties
    // the one stored before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        f.TypeText(S("txtHikiY"), S(c.y));
        f.TypeText(S("txtHikiM"), S(c.m));
        f.SetText(S("cobHiki"), S(c.jun));
        ASSERT_EQ(SaveEdit(f, no), 0);
        EXPECT_EQ(Col(no, "引渡年月").toString(), S(c.stored));
    }
    struct ReadCase
    {
        const char *stored, *jiki, *y, *jun, *shownJiki;
    };
    // Day 11 is read as the middle third and day 21 as the last. The clock stands at 2026/03/04:
    // that day still counts as open, while the day before is shown empty. A passed date turns 期日指定
    // into 即時 but leaves 相談 as it is.
    const ReadCase reads[] = {{"2030/05/11", "期日指定", "2030", "中旬", "期日指定"},
                              {"2030/05/21", "", "2030", "下旬", ""},
                              {"2026/03/04", "", "2026", "上旬", ""},
                              {"2026/03/03", "期日指定", "", "", "即時"},
                              {"2026/03/03", "相談", "", "", "相談"}};
    for (const ReadCase &r : reads) {
        SCOPED_TRACE(r.stored);
        db.Execute(S("UPDATE B_物件 SET 引渡年月=?, 引渡時期=? WHERE 物件番号=?"), {S(r.stored), S(r.jiki), no});
        cEstFormState g;
        Read(g, no, 0);
        EXPECT_EQ(g.Text(S("txtHikiY")), S(r.y));
        EXPECT_EQ(g.Text(S("cobHiki")), S(r.jun));
        EXPECT_EQ(g.Text(S("txtHikiJiki")), S(r.shownJiki));
        // A passed date is stored empty by the next save.
        ASSERT_EQ(SaveEdit(g, no), 0);
        // A date that is still open keeps its exact day: 2030/05/11 is shown only as the middle
        // third, yet the save does not move it.
        EXPECT_EQ(Col(no, "引渡年月").toString(), S(r.y).isEmpty() ? S("") : S(r.stored));
    }
}

TEST_F(EstRecord, NewPropertiesHaveFourSideRowsOfEachTable)
{
    // Nothing is filled in here, so the four rows of each side table come from the save itself and
    // not from entered data.
    for (int kind = 0; kind < 5; ++kind) {
        cEstFormState f;
        NewForm(f, kind);
        const qint32 no = SaveNew(f);
        const QList<Rows> rows = Snapshot(no);
        EXPECT_EQ(rows[1].size(), 4) << kind;
        EXPECT_EQ(rows[2].size(), 4) << kind;
        EXPECT_EQ(rows[2][3].value(S("諸費用額")).toDouble(), -1.0);
        EXPECT_EQ(Col(no, "間取番号").toInt(), -1);
        EXPECT_EQ(Col(no, "元付業者No").toInt(), 0);
    }
    // Empty broker blocks store number 0 and must not create a broker without a name.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者マスタ")).toInt(), 0);
}

TEST_F(EstRecord, Brokers)
{
    // An empty broker table: the first broker is number 1.
    qint32 bits = 0;
    // The first argument selects the block: 0 is the listing side, which registers the broker with
    // kind 1.
    EXPECT_EQ(cEstRecord::RegisterAgent(0, S("A社"), S("03-1"), {}, {}, {}, false, bits), 1);
    EXPECT_EQ(db.Scalar(S("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=1")).toInt(), 1);
    // Number 7 leaves a gap after 1, so the next number has to come from the highest one and not
    // from the count of rows.
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel) VALUES (7, 2, 'B社', '03-7')"));
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel) VALUES (0, 1, 'Z社', '03-0')"));

    cEstFormState f;
    NewForm(f, 0);
    // Owner block: the listing broker A社 becomes listing broker and owner.
    f.TypeText(S("txtGyousya(2)"), S("A社"));
    f.TypeText(S("txtGyouTel(2)"), S("03-1"));
    f.TypeText(S("txtGyouFax(2)"), S("03-9"));
    // Buyer-side block: a broker not yet registered gets the highest number plus one.
    f.TypeText(S("txtGyousya(1)"), S("C社"));
    f.TypeText(S("txtGyouTel(1)"), S("03-3"));
    // Listing block: only a broker numbered 0 has this name and phone.
    f.TypeText(S("txtGyousya(0)"), S("Z社"));
    f.TypeText(S("txtGyouTel(0)"), S("03-0"));
    const qint32 no = SaveNew(f);
    // Name and phone match broker 1, so it is used again and no new row is made.
    EXPECT_EQ(Col(no, "オーナーNo").toInt(), 1);
    // The kinds are added as bits: 1 for listing and 4 for owner make 5. The fax typed into the
    // owner block is added to the same row.
    EXPECT_EQ(db.Scalar(S("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=1")).toInt(), 5);
    EXPECT_EQ(db.Scalar(S("SELECT 業者Fax FROM 業者マスタ WHERE 業者No=1")).toString(), S("03-9"));
    // Number 0 stands for no broker, so the row numbered 0 cannot be used and Z社 is registered
    // anew as 7 + 1 = 8. The listing block is handled before the buyer's side, which then gets 9.
    EXPECT_EQ(Col(no, "元付業者No").toInt(), 8);
    EXPECT_EQ(Col(no, "客付業者No").toInt(), 9);
    EXPECT_EQ(db.Scalar(S("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=9")).toInt(), 2);

    // A block emptied stores 0 and touches no broker row.
    const QVariant stamp = db.Scalar(S("SELECT 編集日 FROM 業者マスタ WHERE 業者No=9"));
    // The clock moves on by a day so that a write to the broker's row would show in its edit date.
    Clock::Set(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    for (const char *c : {"txtGyousya(1)", "txtGyouTel(1)"})
        f.TypeText(S(c), QString());
    ASSERT_EQ(SaveEdit(f, no), 0);
    EXPECT_EQ(Col(no, "客付業者No").toInt(), 0);
    EXPECT_EQ(db.Scalar(S("SELECT 編集日 FROM 業者マスタ WHERE 業者No=9")), stamp);
    // Five rows: A社, B社, Z社 under 0 and again under 8, and C社.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者マスタ")).toInt(), 5);

    // Look-up only finds, never registers; the URL comes from the row.
    db.Execute(S("UPDATE 業者マスタ SET URL='https://a.example/' WHERE 業者No=1"));
    // With the lookup flag set an unknown broker gives 0 and no row is added.
    EXPECT_EQ(cEstRecord::RegisterAgent(0, S("無い社"), S("1"), {}, {}, {}, true, bits), 0);
    EXPECT_EQ(cEstRecord::RegisterAgent(0, S("A社"), S("03-1"), {}, {}, {}, true, bits), 1);
    // The last argument returns the kind bits of the broker found, here listing and owner.
    EXPECT_EQ(bits, 5);
    EXPECT_EQ(cEstRecord::GetAgentUrl(0, S("A社"), S("03-1")), S("https://a.example/"));
    // Both name and phone must match; another phone number is another broker, so no address comes
    // back.
    EXPECT_EQ(cEstRecord::GetAgentUrl(0, S("A社"), S("03-2")), S(""));

    cEstFormState g;
    Read(g, no, 0);
    EXPECT_EQ(g.C(S("pbURL(2)")).ToolTip, S("https://a.example/"));
    EXPECT_EQ(g.Text(S("txtGyouFax(2)")), S("03-9"));
}

// A registration that fails makes the save fail and roll back, instead of storing no broker.
TEST_F(EstRecord, FailedBrokerRegistrationRollsTheSaveBack)
{
    cEstFormState f;
    NewForm(f, 0);
    // A filled broker block is what makes the save register a broker, which then fails because the
    // table is gone.
    f.TypeText(S("txtGyousya(0)"), S("A社"));
    db.Execute(S("DROP TABLE 業者マスタ"));
    TestSupport::Script().Expect(S("エラー番号"), Mb::OK);
    f.SetText(S("txtBukkenNo"), S("77"));
    {
        // The block ends the transaction without a commit, so the counts below see the database
        // after the rollback.
        cTransaction tx(db);
        cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件 WHERE 物件番号=-1"));
        EXPECT_EQ(cEstRecord(f).Database_Write(rs, true, 0), -1);
    }
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 0);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 諸費用マスタ")).toInt(), 0);
}

// The duplicate check's scratch row leaves the stored side rows and the brokers as they are.
TEST_F(EstRecord, ScratchWriteKeepsStoredRows)
{
    cEstFormState f;
    NewForm(f, 0);
    const qint32 no = SaveNew(f);
    const QList<Rows> before = Snapshot(no);
    // Only the form changes after the snapshot. The filled brokers and sides would be visible if
    // the scratch write went to the real tables.
    Fill(f);
    // The scratch write puts its side rows into these temporary tables, which take their columns
    // from the real ones and must exist before the write.
    db.Execute(Schema::CreateTableSql(*Schema::FindTable(S("B_物件接道")), S("temp.重複チェック接道")));
    db.Execute(Schema::CreateTableSql(*Schema::FindTable(S("諸費用マスタ")), S("temp.重複チェック諸費用")));
    {
        cTransaction tx(db);
        cRecordset rs = db.OpenRecordset(S("重複チェックリスト"));
        // The last argument marks the scratch write: side rows go to the temporary tables and
        // brokers are not registered.
        ASSERT_EQ(cEstRecord(f).Database_Write(rs, true, 0, true), 0);
        tx.Commit();
    }
    ExpectSame(before, Snapshot(no));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者マスタ")).toInt(), 0);
    // Fill typed in brokers, but the scratch row stores 0 for them instead of a number.
    EXPECT_EQ(db.Scalar(S("SELECT 元付業者No FROM 重複チェックリスト")).toInt(), 0);
    EXPECT_EQ(db.Scalar(S("SELECT 価格 FROM 重複チェックリスト")).toDouble(), 1980.5);
    // The scratch sides carry the number of the stored property, so the real and the temporary
    // rows are told apart by their table alone.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 重複チェック接道 WHERE 物件番号=?"), {no}).toInt(), 4);
    EXPECT_EQ(db.Scalar(S("SELECT 諸費用額 FROM 重複チェック諸費用 WHERE 表示順=0")).toDouble(), 1234.0);
}

TEST_F(EstRecord, PropertyNumbers)
{
    // The counter is stored with each call, so two calls in a row give different numbers even
    // though no property was saved between them.
    EXPECT_EQ(cEstRecord::GetNewBukkenNo(), 1);
    EXPECT_EQ(cEstRecord::GetNewBukkenNo(), 2);
    // A counter without a value gives -1 and stays null; it does not start again at 1. A missing
    // row, tested next, gives -1 as well but also shows a message.
    db.Execute(S("UPDATE 共通定義マスタ SET 物件番号=NULL"));
    EXPECT_EQ(cEstRecord::GetNewBukkenNo(), -1);
    EXPECT_TRUE(db.Scalar(S("SELECT 物件番号 FROM 共通定義マスタ")).isNull());
    db.Execute(S("DELETE FROM 共通定義マスタ"));
    TestSupport::Script().Expect(S("共通定義マスタが異常です！！"), Mb::OK);
    EXPECT_EQ(cEstRecord::GetNewBukkenNo(), -1);

    // The number box is bound as a whole number; leading zeros are allowed, other texts refused.
    cEstFormState f;
    NewForm(f, 2);
    f.SetText(S("txtBukkenNo"), S("007"));
    {
        cTransaction tx(db);
        cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件 WHERE 物件番号=-1"));
        ASSERT_EQ(cEstRecord(f).Database_Write(rs, true, 0), 0);
        tx.Commit();
    }
    // The side rows are stored under the number 7, while the property's code keeps the text "007"
    // as it was entered.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 諸費用マスタ WHERE 物件番号=7")).toInt(), 4);
    EXPECT_EQ(Col(7, "物件コード").toString(), S("007"));
    TestSupport::Script().Expect(S("物件番号が違います！！"), Mb::OK);
    // The text begins with a valid number, but the whole of it must be one. The write is refused
    // with -1 and a message.
    f.SetText(S("txtBukkenNo"), S("7 OR 1=1"));
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件 WHERE 物件番号=7"));
    EXPECT_EQ(cEstRecord(f).Database_Write(rs, false, 0), -1);
    // One prompt came from the missing counter row and one from the refused number.
    ASSERT_EQ(TestSupport::Script().History().size(), 2);
    EXPECT_EQ(TestSupport::Script().History().last().title, S("物件情報登録"));
}

TEST_F(EstRecord, ReadFailureOnAnOptionOutsideTheRibbons)
{
    cEstFormState f;
    NewForm(f, 0);
    const qint32 no = SaveNew(f);
    // Option 4 has no button on the form, so the read must fail with -1 and a message.
    db.Execute(S("UPDATE B_物件 SET 公開オプション=4 WHERE 物件番号=?"), {no});
    TestSupport::Script().Expect(S("エラー番号"), Mb::OK);
    f.mSyubetu = 0;
    // The record is opened by hand because the Read helper asserts a result of 0.
    cRecordset rs =
        db.OpenRecordset(cSQLStringX().SourceQuery(QStringLiteral("mod0")) + S(" WHERE B_物件.物件番号=?"), {no});
    EXPECT_EQ(cEstRecord(f).Database_Read(rs), -1);
    // A read that breaks off still has to release the event lock, or the form would no longer
    // react to the user.
    EXPECT_FALSE(f.EventLocked());
}

TEST_F(EstRecord, ImageSlotsOfTheRecord)
{
    cEstFormState f;
    NewForm(f, 0);
    f.SetChecked(S("rbnBukkenKoukai(0)"), false);
    f.SetChecked(S("rbnBukkenKoukai(2)"), true);
    const qint32 no = SaveNew(f);
    // Photos 1 (published) and 20 (not), plan 3, the movie.
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, 1, 1, 0), "
                 "(?, 2, 20, 0, 1), (?, 1, 3, 0, 0), (?, 5, 1, 1, 1)"),
               {no, no, no, no});
    cEstFormState g;
    Read(g, no, 0);
    // Photos come five to a page, so photo 20 is the fifth on page 3, counted from 0. The pages
    // reach one further, to 4.
    EXPECT_EQ(g.Slots.LastPhotoPage(), 4);
    // The row of photo 1 has 公開 1 and 画像公開 0, which sets the first flag and clears the second.
    EXPECT_TRUE(g.Slots.mPhotoKokai[0][0]);
    EXPECT_FALSE(g.Slots.mPhotoKaiin[0][0]);
    EXPECT_TRUE(g.Slots.mPhotoKaiin[0][1]); // option 2 default
    EXPECT_FALSE(g.Slots.mPhotoKokai[3][4]);
    // Plans come two to a page, so plan 3 is the first on page 1.
    EXPECT_FALSE(g.Slots.mMadoriKokai[1][0]);
    EXPECT_TRUE(g.Slots.mMovieKokai);
    EXPECT_EQ(g.C(S("spHP(4)")).Text, S("公開"));
    EXPECT_EQ(g.C(S("spHP(10)")).Text, S("公開"));
    EXPECT_EQ(g.C(S("spKaiin(4)")).Text, S("一般"));
    EXPECT_EQ(g.C(S("pbPicSlide(0)")).Tag, S("0"));
    // Grey shows that the property belongs to no building.
    EXPECT_EQ(g.C(S("pbOperator(12)")).BackColor, QColor(224, 224, 224));
    const QList<bool> hp = g.Slots.GetSlotKoukaiFlags();
    // The list has one entry for each slot up to the last photo of page 4: slot 32, so 33 entries.
    EXPECT_EQ(hp.size(), cImageSlots::GetPhotoSlotNumber(4, 4) + 1);
    EXPECT_FALSE(hp[0]);
    EXPECT_TRUE(hp[4]);
    EXPECT_FALSE(hp[11]);
    // Photo 20 sits in slot 27 and keeps the 画像公開 value 1 of its row.
    EXPECT_EQ(g.Slots.GetSlotGazouKoukaiCodes()[cImageSlots::GetPhotoSlotNumber(3, 4)], 1);
    // Slot 4 is photo 1 and slot 11 is plan 3, which both have rows. Slot 5 is photo 2, which has
    // none.
    EXPECT_TRUE(cEstRecord::ImageRecordExists(db, 4, no));
    EXPECT_FALSE(cEstRecord::ImageRecordExists(db, 5, no));
    EXPECT_TRUE(cEstRecord::ImageRecordExists(db, 11, no));

    // Clearing for a new property: four pages, option 0 defaults.
    g.ClearForm();
    // The pages added for photo 20 must not stay for the next property, and the flags go back to
    // the defaults of option 0.
    EXPECT_EQ(g.Slots.LastPhotoPage(), 3);
    EXPECT_TRUE(g.Slots.mMadoriKokai[1][1]);
    EXPECT_FALSE(g.Slots.mMovieKaiin);
    EXPECT_TRUE(g.Checked(S("rbnBukkenKoukai(0)")));
    EXPECT_EQ(g.Text(S("txtTDate")), S("26/03/04"));
}

// The pages and the building mark follow the property read; a plan page chosen before stays.
TEST_F(EstRecord, PagesAndBuildingFollowTheNextRead)
{
    cEstFormState f;
    NewForm(f, 0);
    const qint32 many = SaveNew(f);
    const qint32 few = SaveNew(f);
    // Photo 20 gives the first property page 4, while the second property has no photos and so
    // fewer pages.
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, 20, 1, 0)"), {many});
    db.Execute(S("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (6, ?)"), {few});
    cEstFormState g;
    Read(g, many, 0);
    EXPECT_EQ(g.mTouNo, 0);
    EXPECT_EQ(g.C(S("pbOperator(12)")).BackColor, QColor(224, 224, 224));
    // Page 4 exists only for the property with many photos, whereas plan page 1 exists for both.
    g.C(S("pbPicSlide(0)")).Tag = S("4");
    g.C(S("pbMadoriSlide(0)")).Tag = S("1");
    Read(g, many, 0);
    // Reading the same property again keeps the page, because it still exists.
    EXPECT_EQ(g.C(S("pbPicSlide(0)")).Tag, S("4"));
    Read(g, few, 0);
    // Page 4 is beyond the pages of this property, so the view returns to the first one.
    EXPECT_EQ(g.C(S("pbPicSlide(0)")).Tag, S("0"));
    EXPECT_EQ(g.C(S("pbMadoriSlide(0)")).Tag, S("1"));
    EXPECT_EQ(g.mTouNo, 6);
    // The colour of the button changes with the building number: grey for 0 and this one for
    // building 6.
    EXPECT_EQ(g.C(S("pbOperator(12)")).BackColor, QColor(0x80, 0xFF, 0xFF));
}

TEST(ImageSlotNumbers, SlotsKindsAndOrders)
{
    struct Case
    {
        int slot, kind, order;
    };
    // The first page takes slots 0 to 10: plans in 1 and 2, photos in 4 to 8, and single pictures
    // in 0, 3, 9 and 10. Plans 3 and 4 follow in 11 and 12, and from 13 on come the photos from
    // number 6. Slot 27 is therefore photo 27 - 13 + 6 = 20.
    const Case cases[] = {{0, 0, 1}, {1, 1, 1},  {2, 1, 2},  {3, 3, 1},  {4, 2, 1},  {8, 2, 5},
                          {9, 4, 1}, {10, 5, 1}, {11, 1, 3}, {12, 1, 4}, {13, 2, 6}, {27, 2, 20}};
    for (const Case &c : cases) {
        EXPECT_EQ(cImageSlots::Photo_GroupGet(c.slot), c.kind) << c.slot;
        EXPECT_EQ(cImageSlots::Photo_OrderNumber(c.slot), c.order) << c.slot;
    }
    EXPECT_EQ(cImageSlots::GetMadoriSlotNumber(1, 1), 12);
    EXPECT_EQ(cImageSlots::GetPhotoSlotNumber(0, 4), 8);
    EXPECT_EQ(cImageSlots::GetPhotoSlotNumber(1, 0), 13);
    EXPECT_EQ(cImageSlots::GetPhotoSlotNumber(3, 4), 27);
    // The base years are 1925 for S, 1988 for H and 2018 for R. A month of "00" is carried over
    // unchanged, since it marks a build date without a month.
    EXPECT_EQ(cEstRecord::EraToWesternYearMonth(S("S64/01")), S("1989/01"));
    EXPECT_EQ(cEstRecord::EraToWesternYearMonth(S("H17/00")), S("2005/00"));
    EXPECT_EQ(cEstRecord::EraToWesternYearMonth(S("R01/05")), S("2019/05"));
}

} // namespace

namespace {
TEST(EstFormState, ClearLockAndTypedText)
{
    // ClearForm puts the current day into the registration date, so the clock must be set before
    // it runs.
    Clock::Set(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
    cEstFormState f;
    f.mDefaultKumiai = QString::fromUtf8("有");
    f.SetText(QStringLiteral("txtSourceText"), QStringLiteral("src"));
    f.SetText(QStringLiteral("txtMemo"), QStringLiteral("m"));
    f.SetChecked(QStringLiteral("chkRequest"), true);
    f.SetChecked(QStringLiteral("chkAgent"), true);
    f.SetChecked(QStringLiteral("rbnSizeLock"), true);
    f.SetChecked(QStringLiteral("rbnBukkenKoukai(3)"), true);
    f.SetListIndex(QStringLiteral("cmbSetback"), 3);
    f.C(QStringLiteral("pbHistory")).Tag = QStringLiteral("1980");
    f.ClearForm();
    // Clearing spares the source text, chkRequest and the size lock, which have to last from one
    // property to the next. The memo, the agent mark, the publishing option and the price
    // remembered for the history are reset.
    EXPECT_EQ(f.Text(QStringLiteral("txtSourceText")), QStringLiteral("src"));
    EXPECT_EQ(f.Text(QStringLiteral("txtMemo")), QString());
    // This field is not emptied but returns to the default held in mDefaultKumiai.
    EXPECT_EQ(f.Text(QStringLiteral("txtKumiai")), QString::fromUtf8("有"));
    EXPECT_EQ(f.Text(QStringLiteral("txtTDate")), QStringLiteral("26/03/04"));
    EXPECT_TRUE(f.Checked(QStringLiteral("chkRequest")));
    EXPECT_FALSE(f.Checked(QStringLiteral("chkAgent")));
    EXPECT_TRUE(f.Checked(QStringLiteral("rbnSizeLock")));
    EXPECT_FALSE(f.Checked(QStringLiteral("rbnBukkenKoukai(3)")));
    EXPECT_EQ(f.GetKoukaiOption(), 0);
    EXPECT_EQ(f.ListIndex(QStringLiteral("cmbSetback")), 0);
    EXPECT_EQ(f.ListIndex(QStringLiteral("cobClass")), 0);
    EXPECT_TRUE(f.C(QStringLiteral("pbHistory")).Tag.isEmpty());
    // LoadPickLists was not called in this test, so the 13 entries do not depend on it.
    EXPECT_EQ(f.C(QStringLiteral("cmbHeyaType")).List.size(), 13);

    f.LockControls(1);
    // Locking changes both the state and the colour, so a locked box can also be seen as such.
    EXPECT_FALSE(f.C(QStringLiteral("txtKakaku")).Enabled);
    EXPECT_EQ(f.C(QStringLiteral("txtKakaku")).BackColor, QColor(0xE0, 0xE0, 0xE0));
    // The number box is locked with the rest; the mode set-up opens it again for a look-up.
    EXPECT_FALSE(f.C(QStringLiteral("txtBukkenNo")).Enabled);
    f.LockControls(0);
    EXPECT_TRUE(f.C(QStringLiteral("txtKakaku")).Enabled);

    // Only typing into the stripping boxes drops | ' [.
    f.TypeText(QStringLiteral("txtMemo"), QStringLiteral("a'b|c[d"));
    EXPECT_EQ(f.Text(QStringLiteral("txtMemo")), QStringLiteral("abcd"));
    // The property name is not one of the stripping boxes, so its apostrophe stays.
    f.TypeText(QStringLiteral("txtBukken"), QStringLiteral("a'b"));
    EXPECT_EQ(f.Text(QStringLiteral("txtBukken")), QStringLiteral("a'b"));
    // An unknown control name throws instead of creating a control, so a mistyped name is found at
    // once. An index outside the list throws as well.
    EXPECT_THROW(f.C(QStringLiteral("txtNone")), TvError);
    EXPECT_THROW(f.SetListIndex(QStringLiteral("cobClass"), 4), TvError);
    // This test has no fixture to reset the clock, so it does so itself.
    Clock::Reset();
}
} // namespace
