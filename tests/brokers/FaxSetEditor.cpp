// The FAX settings editor's rules: the print fields offered per kind and office setting, the heading of a new
// column, the width budget and the font-size checks.
#include "brokers/mFaxSetEditor.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "support/TestSupport.h"

#include <QSet>
#include <gtest/gtest.h>

using TestSupport::S;

TEST(FaxSetEditor, PrintFieldsFollowTheKindAndTheOfficeSettings)
{
    // A short query result with one example of each case: fields that are offered, fields that
    // depend on a setting, and fields such as 間取番号, オーナー名 and メモ that are never offered.
    const QStringList query{S("物件番号"), S("物件コード"), S("間取番号"),   S("沿線"), S("駅名"),        S("徒歩"),
                            S("バス2"),    S("価格"),       S("オーナー名"), S("メモ"), S("ポータル公開")};
    gTrainName = S("路線");
    gStationName = S("最寄駅");
    gBCodeMode = 0;
    gWalkMode = 0;
    // The query's fields come first, in their own order and with the railway fields under their
    // captions; the composite fields of the kind follow. Kind 3 adds only two of those.
    EXPECT_TRUE(TestSupport::SameList(mFaxSetEditor::PrintFields(query, 3),
                                      {S("物件番号"), S("路線"), S("最寄駅"), S("徒歩"), S("バス2"), S("価格"),
                                       S("施設・バス停名"), S("セットバック")}));
    // Code mode 1 lets 物件コード in, and walk mode 1 takes out 徒歩 and the numbered バス2. Kind 1 adds
    // eight composite fields.
    gBCodeMode = 1;
    gWalkMode = 1;
    EXPECT_TRUE(TestSupport::SameList(mFaxSetEditor::PrintFields(query, 1),
                                      {S("物件番号"), S("物件コード"), S("路線"), S("最寄駅"), S("価格"),
                                       S("施設・バス停名"), S("諸費用(全て)"), S("接道(全て)"), S("セットバック"),
                                       S("元付業者No"), S("客付業者No"), S("借地期間"), S("借地期限")}));
    // Without captions the railway fields keep their own names.
    gTrainName.clear();
    gStationName.clear();
    EXPECT_TRUE(TestSupport::SameList(mFaxSetEditor::PrintFields({S("沿線"), S("駅名")}, 3),
                                      {S("沿線"), S("駅名"), S("施設・バス停名"), S("セットバック")}));
    // An empty query leaves just the fields that the kind adds by itself, 20 for kind 0.
    const QStringList kind0 = mFaxSetEditor::PrintFields(QStringList(), 0);
    EXPECT_EQ(kind0.size(), 20);
    EXPECT_EQ(kind0.first(), S("施設・バス停名"));
    EXPECT_EQ(kind0.last(), S("客付業者No"));

    // From the property list query itself: its own broker and owner fields are never offered (the kind's
    // broker numbers come after 施設・バス停名 only).
    gBCodeMode = 0;
    gWalkMode = 0;
    const QStringList real = mFaxSetEditor::PrintFields(cDatabase(MainDb::Acquire()), 0);
    // The first added field marks where the query's own fields end.
    const qsizetype own = real.indexOf(S("施設・バス停名"));
    // Also stops the test when the field is not found, since indexOf then gives -1.
    ASSERT_GT(own, 10);
    const QStringList fromQuery = real.mid(0, own);
    for (const char *never : {"元付業者No", "客付業者名", "オーナーTel", "間取番号", "登録日", "物件コード"})
        EXPECT_FALSE(fromQuery.contains(S(never))) << never;
    for (const char *offered : {"物件番号", "価格", "徒歩", "諸費用名1"})
        EXPECT_TRUE(fromQuery.contains(S(offered))) << offered;
    // A set drops repeats, so equal sizes mean that no field is offered twice.
    EXPECT_EQ(QSet<QString>(real.begin(), real.end()).size(), real.size());
}

TEST(FaxSetEditor, HeadingsWidthsAndFontSizes)
{
    EXPECT_EQ(mFaxSetEditor::DefaultHeading(S("セットバック")), S("セットバック"));
    // Only the longer name is shortened to "SB"; セットバック alone, above, keeps its full heading.
    EXPECT_EQ(mFaxSetEditor::DefaultHeading(S("セットバック面積(坪)")), S("SB面積(坪)"));
    EXPECT_EQ(mFaxSetEditor::DefaultHeading(S("価格")), S("価格"));

    // The budget is 160. Three columns of 35 use 105 and leave 55, with "0" and an empty width
    // counting nothing; five use 175 and give -15. Using up exactly 160 is not over. Text after
    // the number is ignored, so "20mm" counts 20 and "x" counts 0.
    const struct
    {
        QStringList widths;
        int left;
        bool over;
    } widths[] = {{{S("35"), S("35"), S("35"), S("0"), S("")}, 55, false},
                  {{S("35"), S("35"), S("35"), S("35"), S("35")}, -15, true},
                  {{S("160")}, 0, false},
                  {{S("12.5"), S("12.5")}, 136, false}, // 12, then 24.5 to 24
                  {{S("20mm"), S("x")}, 140, false}};
    for (const auto &c : widths) {
        // Starts as the opposite of the expected value, so the check fails if the call does not
        // write it.
        bool over = !c.over;
        EXPECT_EQ(mFaxSetEditor::RemainingWidth(c.widths, &over), c.left) << c.widths.join(u'|').toStdString();
        EXPECT_EQ(over, c.over) << c.widths.join(u'|').toStdString();
    }

    // A lone point holds no digit and gets the same message as an empty text, whereas zero in
    // either spelling gets the second one.
    EXPECT_EQ(mFaxSetEditor::FontSizeError(S(".")), S("数字を入力してください。"));
    EXPECT_EQ(mFaxSetEditor::FontSizeError(S("")), S("数字を入力してください。"));
    EXPECT_EQ(mFaxSetEditor::FontSizeError(S("0")), S("0以上の数字を入力してください。"));
    EXPECT_EQ(mFaxSetEditor::FontSizeError(S("0.0")), S("0以上の数字を入力してください。"));
    EXPECT_EQ(mFaxSetEditor::FontSizeError(S("10.5")), QString());
    // Asks whether one more digit may be typed after this text. One decimal is the limit, so "10."
    // still takes a digit and "10.5" does not. Full-width digits and points follow the same rule.
    for (const char *text : {"", "10", "10.", "１０．"})
        EXPECT_TRUE(mFaxSetEditor::FontSizeTakesDigit(S(text))) << text;
    for (const char *text : {"10.5", ".5", "１０．５"})
        EXPECT_FALSE(mFaxSetEditor::FontSizeTakesDigit(S(text))) << text;
}
