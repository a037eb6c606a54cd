// The FAX layout patterns: numbering, the one default of a kind, the readers' removals, the layout the FAX data
// sheet is built from, and the factory layouts of a new database.
#include "brokers/cFAX.h"
#include "brokers/mFaxPatterns.h"
#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::ErrorOf;
using TestSupport::SameList;
namespace P = mFaxPatterns;

namespace {
// Patterns get into the table in two ways: Pattern with SavePattern goes through the code under
// test, while Store writes the row directly and can hold lists that do not match in length.
class FaxPatternStore : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};

    // The number 0 asks SavePattern to give out the next free one. The lists are built from the
    // items: item i gets the heading "H" plus its name, a position that alternates between left
    // and right, and the width 10 + i, so a list that slips out of step shows up.
    static P::FaxPattern Pattern(qint16 kind, qint32 no, bool isDefault, const QStringList &items = {})
    {
        P::FaxPattern p;
        p.kind = kind;
        p.pattern = no;
        p.isDefault = isDefault;
        p.name = u"P%1"_qs.arg(no);
        p.titleFont = p.bukkenFont = u"ＭＳ Ｐゴシック"_qs;
        p.titleFontSize = u"10.5"_qs;
        p.bukkenFontSize = u"8"_qs;
        for (qsizetype i = 0; i < items.size(); ++i) {
            p.items << items[i];
            p.names << u"H"_qs + items[i];
            p.positions << (i % 2 ? u"右寄せ"_qs : u"左寄せ"_qs);
            p.widths << QString::number(10 + i);
        }
        return p;
    }
    // The default's pattern number of a kind, or 0.
    qint32 DefaultOf(qint16 kind) const
    {
        const auto p = P::LoadPattern(db, P::Source::Default, kind);
        // 0 can stand for "no default" because numbering starts at 1.
        return p ? p->pattern : 0;
    }
    // The lists are passed already joined with "|". The fonts are fixed as "T" and "B" and the
    // property font size as "9pt", which a reader has to turn into a number.
    void Store(qint16 kind, qint32 no, bool isDefault, const char16_t *items, const char16_t *names,
               const char16_t *positions, const char16_t *widths, const char16_t *titleSize = u"10")
    {
        db.Execute(u"INSERT INTO 業者FAXリスト (区分, パターン, 既定, 設定項目, 設定項目名, 設定項目位置, 設定項目幅, "
                   u"タイトルフォント, 物件フォント, タイトルフォントサイズ, 物件フォントサイズ) "
                   u"VALUES (?, ?, ?, ?, ?, ?, ?, 'T', 'B', ?, '9pt')"_qs,
                   {kind, no, isDefault ? -1 : 0, QString::fromUtf16(items), QString::fromUtf16(names),
                    QString::fromUtf16(positions), QString::fromUtf16(widths), QString::fromUtf16(titleSize)});
    }
};
} // namespace

TEST_F(FaxPatternStore, NumbersFollowTheHighestPatternOfTheKind)
{
    EXPECT_EQ(P::NextPatternNo(db, 1), 1);
    EXPECT_FALSE(P::LoadPattern(db, P::Source::Default, 1).has_value());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(P::SavePattern(db, Pattern(1, 0, false)), i + 1);
    P::SavePattern(db, Pattern(0, 7, false)); // another kind's numbers are its own
    // Removing a number from the middle leaves a gap: 1 and 3 remain, so the next is 4.
    P::DeletePattern(db, 1, 2);
    EXPECT_EQ(P::NextPatternNo(db, 1), 4);
    // Removing the highest number frees it: only 1 remains, so the next is 2.
    P::DeletePattern(db, 1, 3);
    EXPECT_EQ(P::NextPatternNo(db, 1), 2);
    P::DeletePattern(db, 1, 9); // no such row: nothing happens
    // Left over are pattern 1 of kind 1 and pattern 7 of kind 0.
    EXPECT_EQ(db.Scalar(u"SELECT COUNT(*) FROM 業者FAXリスト"_qs).toInt(), 2);
}

TEST_F(FaxPatternStore, OneDefaultPerKindMovesOnlyWithASaveThatSetsIt)
{
    P::SavePattern(db, Pattern(0, 1, true));
    P::SavePattern(db, Pattern(3, 1, true));
    // Takes the default away from pattern 1 of the same kind; kind 3 keeps its own.
    P::SavePattern(db, Pattern(0, 2, true));
    EXPECT_EQ(DefaultOf(0), 2);
    EXPECT_EQ(DefaultOf(3), 1);
    // Saves an existing number again, which updates that row and adds none. Without the default
    // flag it must not touch the default that pattern 2 now holds.
    P::SavePattern(db, Pattern(0, 1, false));
    EXPECT_EQ(DefaultOf(0), 2);
    EXPECT_EQ(db.Scalar(u"SELECT COUNT(*) FROM 業者FAXリスト WHERE 区分=0 AND 既定<>0"_qs).toInt(), 1);
    const auto list = P::PatternListSource(0);
    EXPECT_EQ(db.OpenRecordset(list.sql, list.params).RecordCount(), 2);
}

TEST_F(FaxPatternStore, AFailedSaveLeavesThePreviousDefaultAndAddsNoRow)
{
    P::SavePattern(db, Pattern(0, 1, true));
    // The insert fails after the kind's defaults were cleared.
    db.Execute(u"CREATE TRIGGER fail_insert BEFORE INSERT ON 業者FAXリスト BEGIN SELECT RAISE(ABORT, 'disk'); END"_qs);
    // Number 0 forces an insert, which is where the trigger strikes.
    EXPECT_NE(ErrorOf([&] { P::SavePattern(db, Pattern(0, 0, true)); }), 0);
    // Clearing the old default and inserting the new row have to succeed or fail together.
    // Otherwise the kind would be left without a default here.
    EXPECT_EQ(DefaultOf(0), 1);
    EXPECT_EQ(db.Scalar(u"SELECT COUNT(*) FROM 業者FAXリスト"_qs).toInt(), 1);
    db.Execute(u"DROP TRIGGER fail_insert"_qs);
    // The failed save used up no number, so the same save now gets 2.
    EXPECT_EQ(P::SavePattern(db, Pattern(0, 0, true)), 2);
}

TEST_F(FaxPatternStore, SavedListsRoundTripWithTheRailwayFieldsUnderTheirFixedNames)
{
    gTrainName = u"路線"_qs;
    gStationName = u"最寄駅"_qs;
    gBCodeMode = 1;
    // The items are given under the office's captions, as a user sees them.
    P::FaxPattern p = Pattern(1, 4, false, {u"路線"_qs, u"最寄駅"_qs, u"価格"_qs});
    // "|" separates the entries of a stored list, so one inside a heading would shift the headings
    // after it. It is removed on saving, as are the apostrophe and the bracket: "価|格'[円" is stored
    // as "価格円".
    p.names[2] = u"価|格'[円"_qs;
    p.name = u"名|前"_qs;
    P::SavePattern(db, p);
    cRecordset rs = db.OpenRecordset(u"SELECT * FROM 業者FAXリスト WHERE 区分=1"_qs);
    // The fixed names are stored in place of the captions, so a pattern still works after the
    // office changes a caption. The headings are the user's own text and keep "H路線".
    EXPECT_EQ(rs.Text(u"設定項目"_qs), u"沿線|駅名|価格"_qs);
    EXPECT_EQ(rs.Text(u"設定項目名"_qs), u"H路線|H最寄駅|価格円"_qs);
    EXPECT_EQ(rs.Text(u"設定項目幅"_qs), u"10|11|12"_qs);
    EXPECT_EQ(rs.Text(u"パターン名"_qs), u"名前"_qs);
    rs.Close();
    const auto back = P::LoadPattern(db, P::Source::One, 1, 4);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(SameList(back->items, {u"沿線"_qs, u"駅名"_qs, u"価格"_qs}));
    // LoadPattern returns the fixed name; ShownFieldName turns it back into the current caption
    // for display.
    EXPECT_EQ(P::ShownFieldName(back->items[0]), u"路線"_qs);
    EXPECT_EQ(back->titleFontSize, u"10.5"_qs);
    EXPECT_FALSE(back->isDefault);

    P::SavePattern(db, Pattern(1, 5, false)); // no items: four empty lists
    EXPECT_EQ(db.Scalar(u"SELECT 設定項目 || 設定項目名 || 設定項目位置 || 設定項目幅 FROM 業者FAXリスト "
                        u"WHERE パターン=5"_qs),
              QString());
    EXPECT_TRUE(P::LoadPattern(db, P::Source::One, 1, 5)->items.isEmpty());
}

TEST_F(FaxPatternStore, ReadersDropThePropertyCodeAndHiddenTimesKeepingTheListsAligned)
{
    // 物件コード stands in the middle of the lists, so the entry has to go from all four for the price
    // to keep its heading, side and width.
    Store(0, 1, false, u"物件番号|物件コード|価格", u"番号|コード|金額", u"中央寄せ|左寄せ|右寄せ", u"20|30|40");
    gBCodeMode = 0;
    auto p = P::LoadPattern(db, P::Source::One, 0, 1);
    ASSERT_TRUE(p.has_value());
    EXPECT_TRUE(SameList(p->items, {u"物件番号"_qs, u"価格"_qs}));
    EXPECT_TRUE(SameList(p->names, {u"番号"_qs, u"金額"_qs}));
    EXPECT_TRUE(SameList(p->positions, {u"中央寄せ"_qs, u"右寄せ"_qs}));
    EXPECT_TRUE(SameList(p->widths, {u"20"_qs, u"40"_qs}));

    // Each width is the entry's place in the list, so "3" and "4" show that the first two entries
    // went.
    Store(0, 2, false, u"バス|徒歩|バス2|距離", u"a|b|c|d", u"左寄せ|左寄せ|左寄せ|左寄せ", u"1|2|3|4");
    gWalkMode = 1;
    p = P::LoadPattern(db, P::Source::One, 0, 2);
    EXPECT_TRUE(SameList(p->items, {u"バス2"_qs, u"距離"_qs})); // the editor drops the first bus and walk only
    EXPECT_TRUE(SameList(p->widths, {u"3"_qs, u"4"_qs}));
}

namespace {
// Reads patterns through cFAX, which gets its modes by setters and not from the office globals
// that LoadPattern uses.
class FaxParameters : public FaxPatternStore
{
protected:
    cFAX Read(qint16 kind, qint16 bCodeMode = 0, qint16 walkMode = 0)
    {
        cFAX fax;
        // The kind and both modes have to be set before GetFaxParameters, which picks the row and
        // drops items by them.
        fax.SetSelectMode(kind);
        fax.SetBCodeMode(bCodeMode);
        fax.SetWalkMode(walkMode);
        fax.GetFaxParameters();
        return fax;
    }
};
} // namespace

TEST_F(FaxParameters, TheKindsDefaultPatternWithoutReadingTheFactoryLayouts)
{
    // Neither this pattern, which is not the default, nor the default of kind 0 stored below may
    // be picked for kind 1.
    Store(1, 1, false, u"物件名", u"名", u"左寄せ", u"30");
    Store(1, 2, true, u"物件番号|物件コード|バス|価格", u"番号|コード|バス|金額", u"中央寄せ|左寄せ|右寄せ|右寄せ",
          u"20|30|10|40", u"11.5");
    Store(0, 3, true, u"物件名", u"名", u"左寄せ", u"30");
    // Without the factory table any attempt to read it would fail, which shows that a stored
    // default is enough.
    db.Execute(u"DROP TABLE 業者FAXマスタ"_qs);
    const cFAX fax = Read(1, 0, 1);
    EXPECT_TRUE(SameList(fax.SplitItem(), {u"物件番号"_qs, u"価格"_qs}));
    EXPECT_TRUE(SameList(fax.SplitPos(), {u"中央寄せ"_qs, u"右寄せ"_qs}));
    EXPECT_TRUE(SameList(fax.SplitWidth(), {u"20"_qs, u"40"_qs}));
    EXPECT_TRUE(SameList(fax.SplitName(), {u"番号"_qs, u"金額"_qs}));
    // The select list keeps the fields that were dropped from the layout.
    EXPECT_EQ(fax.SelectFields(), u"物件番号,物件コード,バス,価格"_qs);
    EXPECT_EQ(fax.TitleFont(), u"T"_qs);
    EXPECT_EQ(fax.BukkenFont(), u"B"_qs);
    // "11.5" is rounded to 12, and "9pt" is read up to its first character that is not part of a
    // number, giving 9.
    EXPECT_EQ(fax.TitleFontSize(), 12);
    EXPECT_EQ(fax.BukkenFontSize(), 9);
}

TEST_F(FaxParameters, WithoutADefaultTheFactoryLayoutOfTheKind)
{
    // A stored pattern that is not the default does not keep the factory layout from being used.
    Store(3, 1, false, u"物件名", u"名", u"左寄せ", u"30");
    const cFAX fax = Read(3);
    cRecordset factory = db.OpenRecordset(u"SELECT * FROM 業者FAXマスタ WHERE 区分=3"_qs);
    // Compared with the whole stored list, so the removal for code mode 0 must find nothing to
    // drop in this factory layout.
    EXPECT_EQ(fax.SplitItem(), factory.Text(u"設定項目"_qs).split(u'|'));
    EXPECT_EQ(fax.SplitWidth(), factory.Text(u"設定項目幅"_qs).split(u'|'));
    EXPECT_EQ(fax.TitleFontSize(), 10);
    EXPECT_EQ(fax.BukkenFontSize(), 8);
    // A kind with neither leaves the layout as it was.
    const cFAX none = Read(2);
    EXPECT_TRUE(none.SplitItem().isEmpty());
    EXPECT_EQ(none.TitleFontSize(), 0);
}

TEST_F(FaxParameters, RemovalsFollowTheKeyAndWalkModes)
{
    Store(0, 1, true, u"物件コード|徒歩2|距離3|価格", u"a|b|c|d", u"左寄せ|左寄せ|左寄せ|左寄せ", u"1|2|3|4");
    // Only walk mode 1 hides the times; mode 2 drops nothing but the property code, which goes by
    // the code mode. Unlike LoadPattern, this reader drops the numbered fields 徒歩2 and 距離3 too.
    const struct
    {
        qint16 bCodeMode, walkMode;
        QStringList items;
    } cases[] = {
        {1, 0, {u"物件コード"_qs, u"徒歩2"_qs, u"距離3"_qs, u"価格"_qs}},
        {0, 2, {u"徒歩2"_qs, u"距離3"_qs, u"価格"_qs}},
        {1, 1, {u"物件コード"_qs, u"価格"_qs}},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(SameList(Read(0, c.bCodeMode, c.walkMode).SplitItem(), c.items)) << c.bCodeMode << c.walkMode;
}

TEST_F(FaxParameters, AListShorterThanTheItemsRaises9WhenItemsAreDropped)
{
    // Five items but only three headings.
    Store(0, 1, true, u"物件番号|物件名|住所1|価格|種別", u"a|b|c", u"左寄せ|左寄せ|左寄せ|左寄せ|左寄せ",
          u"1|2|3|4|5");
    // None of the five is 物件コード, yet the removal step for code mode 0 walks through the lists
    // together and runs past the end of the headings.
    EXPECT_EQ(ErrorOf([&] { Read(0, 0); }), 9);
    EXPECT_EQ(ErrorOf([&] { Read(0, 1); }), 0); // no removal step: the lists are handed on as stored
}

TEST_F(FaxParameters, FactoryLayoutsOfEachKindFitTheSheet)
{
    for (qint16 kind : {0, 1, 3}) {
        const cFAX fax = Read(kind, 1);
        // An empty layout would pass the checks below with all sizes 0, so it ends the test here.
        ASSERT_FALSE(fax.SplitItem().isEmpty()) << kind;
        EXPECT_EQ(fax.SplitPos().size(), fax.SplitItem().size());
        EXPECT_EQ(fax.SplitName().size(), fax.SplitItem().size());
        int total = 0;
        for (const QString &w : fax.SplitWidth())
            total += int(Vb::Val(w));
        // 160 is the same width budget that the settings editor counts down from.
        EXPECT_LE(total, 160) << kind;
        for (const QString &pos : fax.SplitPos())
            EXPECT_TRUE(pos == u"左寄せ"_qs || pos == u"中央寄せ"_qs || pos == u"右寄せ"_qs) << pos.toStdString();
    }
}
