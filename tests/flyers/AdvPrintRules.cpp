// The flyer printing window's rules without its widgets: image choices, page contents, the kind of a saved query,
// picture fitting, the image records and the selection files.
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "flyers/mAdvPrint.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using TestSupport::S;

// Calls the mAdvPrint functions directly and compares their results. The first tests need nothing
// but values, and the image record test adds a row to the database. The AdvSelectionFile tests
// work on a file under gAppPath: SelectionBytes gives the exact bytes, WriteSelection stores a
// selection by way of a .tmp file and a rename, and ReadSelection brings it back. Failures arrive
// as error numbers through ErrorOf.
TEST(AdvPrintRules, ImageChoicesTheirSlotsKeysAndStoredValues)
{
    EXPECT_EQ(mAdvPrint::ImageChoiceLabel(0), S("間取1"));
    EXPECT_EQ(mAdvPrint::ImageChoiceLabel(8), S("写真5"));
    // A 写真 choice is three above its own number: 写真5 is choice 8 and 写真20 is choice 23.
    EXPECT_EQ(mAdvPrint::ImageChoiceLabel(23), S("写真20"));
    EXPECT_EQ(mAdvPrint::ImageChoiceLabel(24), S("地図"));
    EXPECT_EQ(mAdvPrint::ImageChoiceLabel(25), S("画像なし"));
    // Slots do not follow the choices in one run. Choices 2 and 3 go to 11 and 12, 4 to 8 keep
    // their number, 9 to 23 are four higher, 地図 takes 9 and 画像なし takes 28. Slots 3 and 10 are not
    // given out.
    const int expectedSlots[26] = {1,  2,  11, 12, 4,  5,  6,  7,  8,  13, 14, 15, 16,
                                   17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 9,  28};
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(mAdvPrint::ImageChoiceSlot(i), expectedSlots[i]) << i;
    // With 2 and 4 the key ends in d for true and u for false; with 9 it has no such letter.
    EXPECT_EQ(mAdvPrint::ImageKey(2, 1, true), S("AgentSelect2_1d"));
    EXPECT_EQ(mAdvPrint::ImageKey(4, 3, false), S("AgentSelect4_3u"));
    EXPECT_EQ(mAdvPrint::ImageKey(9, 7, false), S("AgentSelect9_7"));
    // Defaults are choice numbers too, so 25 stands for 画像なし and 0 for 間取1.
    EXPECT_EQ(mAdvPrint::ImageDefault(2, true), 4);
    EXPECT_EQ(mAdvPrint::ImageDefault(4, true), 25);
    EXPECT_EQ(mAdvPrint::ImageDefault(9, false), 0);
    // A stored value outside -1 to 25 takes the key's default.
    EXPECT_EQ(mAdvPrint::StoredImageChoice(26, 4, true), 25);
    EXPECT_EQ(mAdvPrint::StoredImageChoice(-2, 2, true), 4);
    // The lower bound is -1 and not 0: -1 comes back as stored, while -2 gives way to the default
    // 4.
    EXPECT_EQ(mAdvPrint::StoredImageChoice(-1, 2, true), -1);
    EXPECT_EQ(mAdvPrint::StoredImageChoice(7, 2, false), 7);
    int kind = 0, order = 0;
    // Splits a label into its record kind, 2 for 写真 and 1 for 間取, and the whole number behind it,
    // so 写真12 gives 12 and not 1.
    mAdvPrint::ImageRecordOf(S("写真12"), kind, order);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(order, 12);
    mAdvPrint::ImageRecordOf(S("間取3"), kind, order);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(order, 3);
}

TEST(AdvPrintRules, PageContentsOfEachModeAndTab)
{
    using P = mAdvPrint::ContentPlace;
    // "1,123" loses the part before its comma. The place's own flag and the last two arguments
    // follow the number, here True, False, True. An empty place gives an empty text, so later
    // places keep their position.
    EXPECT_TRUE(TestSupport::SameList(
        mAdvPrint::BuildContents(false, 2, {P{S("1,123"), true}, P{QString(), false}}, false, true),
        {S("123,True,False,True"), QString()}));
    EXPECT_TRUE(
        TestSupport::SameList(mAdvPrint::BuildContents(true, 3, {P{}, P{}, P{S("0,55"), false}, P{}}, true, true),
                              {QString(), QString(), S("55,0,0,0"), QString()}));
    // With the first argument true, the flags do not come through although all are passed as true.
    // The text ends in False three times here and in 0 three times in the call above.
    EXPECT_TRUE(TestSupport::SameList(mAdvPrint::BuildContents(true, 4, {P{S("2,9"), true}}, true, true),
                                      {S("9,False,False,False")}));
    // A key without its number counts as empty.
    EXPECT_TRUE(
        TestSupport::SameList(mAdvPrint::BuildContents(false, 2, {P{S("1,"), true}}, false, false), {QString()}));
}

TEST(AdvPrintRules, KindOfASavedQuery)
{
    // The number is taken from the query's text, behind 種別 with a blank before it, whether after =
    // or inside IN (...). Queries where this does not fit, such as an empty one or 種別= with
    // nothing after it, give 0 and no error.
    const struct
    {
        const char *query;
        int kind;
    } cases[] = {{"SELECT * FROM q WHERE 種別=3 AND 物件分類=0", 3},
                 {"SELECT * FROM q WHERE (B_物件.種別 = 1)", 0}, // no blank before 種別
                 {"SELECT * FROM q WHERE 価格>1 AND 種別 IN (7)", 7},
                 {"SELECT * FROM q", 0},
                 {"", 0},
                 {"WHERE 種別=", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(mAdvPrint::GetKindFromQuery(S(c.query)), c.kind) << c.query;
}

// The picture is scaled by the smaller ratio and the spare room halved. 400 x 200 in 200 x 300 is
// scaled by 0.5 to 200 x 100, leaving 200 of height, so y is 100. In the second case 400 x 300
// becomes 200 x 150; half the spare width is 100, and the box's left edge of 10 makes x 110.
TEST(AdvPrintRules, PicturesKeepTheirAspectCentred)
{
    // Wide into a tall box: the width rules.
    EXPECT_EQ(mAdvPrint::FitImage(400, 200, QRectF(0, 0, 200, 300)), QRectF(0, 100, 200, 100));
    // Wide but the height would overflow: the height rules.
    EXPECT_EQ(mAdvPrint::FitImage(400, 300, QRectF(10, 0, 400, 150)), QRectF(110, 0, 200, 150));
    // Tall into a wide box, enlarged.
    EXPECT_EQ(mAdvPrint::FitImage(50, 100, QRectF(0, 0, 400, 200)), QRectF(150, 0, 100, 200));
    // A picture without width has no aspect ratio, so the result is an empty rectangle.
    EXPECT_TRUE(mAdvPrint::FitImage(0, 10, QRectF(0, 0, 1, 1)).isEmpty());
}

TEST(AdvPrintRules, ImageRecordsAreReadWithBoundValues)
{
    cDatabase db{MainDb::Acquire()};
    // Kind 2 with order 12 is what ImageRecordOf makes of 写真12, so that label finds this row.
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (7, 2, 12, -1, 2)"));
    bool kokai = false;
    qint32 member = 0;
    EXPECT_TRUE(mAdvPrint::GetComaImageKokai(db, 7, S("写真12"), kokai, member));
    // The stored -1 reads as true, while the member value comes back as the number it is.
    EXPECT_TRUE(kokai);
    EXPECT_EQ(member, 2);
    // Property 7 has no record of kind 1, and property 8 has none at all. Both give false and no
    // error.
    EXPECT_FALSE(mAdvPrint::GetComaImageKokai(db, 7, S("間取1"), kokai, member));
    EXPECT_FALSE(mAdvPrint::GetComaImageKokai(db, 8, S("写真12"), kokai, member));
}

class AdvSelectionFile : public ::testing::Test
{
protected:
    QString path = gAppPath + u"sel.adv"_qs;
    // The hook is set by a static call and outlives the test, so it is cleared here; otherwise
    // later writes would be stopped too.
    void TearDown() override { mAdvPrint::SetBeforeRenameHook({}); }
    // Eight places with only place 1 filled. Image1 equals the place's index, so a value written
    // to the wrong place shows up.
    static mAdvPrint::Selection Eight()
    {
        mAdvPrint::Selection s;
        s.places = 8;
        s.title = S("おすすめ\r\n一覧");
        s.secondImage = false;
        for (int i = 0; i < 8; ++i)
            s.items << mAdvPrint::SelectionPlace{i == 1 ? S("55") : QString(), i == 1 ? S("55") : QString(),
                                                 i == 1 ? 1 : 0, i, 0};
        s.address2 = 1;
        return s;
    }
};

TEST_F(AdvSelectionFile, KeyOrderAndATemplateLayout)
{
    // The line break in the title is dropped, because a value has to stay on its key's line.
    QStringList expected{S("[ADV8]"), S("Category=0"), S("Title=おすすめ一覧")};
    // The place's index follows the key name directly: Image13=3 is the Image1 value of place 3.
    // With secondImage off, Image1 is the only picture key.
    for (int i = 0; i < 8; ++i)
        expected << QStringLiteral("Number%1=%2").arg(i).arg(i == 1 ? S("55") : QString())
                 << QStringLiteral("Code%1=%2").arg(i).arg(i == 1 ? S("55") : QString())
                 << QStringLiteral("Disp%1=%2").arg(i).arg(i == 1 ? 1 : 0)
                 << QStringLiteral("Image1%1=%2").arg(i).arg(i);
    expected << S("Address2=1") << S("AdvMode=0") << S("Template=");
    EXPECT_EQ(mAdvPrint::SelectionBytes(Eight()), Cp932::Encode(expected.join(u"\r\n"_qs) + u"\r\n"_qs));

    mAdvPrint::Selection t;
    t.places = 2;
    t.category = 1;
    t.title = S("ignored");
    // When standard is false the title is written empty and the Disp and Image1 keys are left out.
    // The empty second place still gets its Number1 and Code1 lines.
    t.standard = false;
    t.items = {{S("3"), S("K-3")}, {}};
    t.advMode = 1;
    t.templateName = S("春");
    EXPECT_EQ(mAdvPrint::SelectionBytes(t),
              Cp932::Encode(S("[ADV2]\r\nCategory=1\r\nTitle=\r\nNumber0=3\r\nCode0=K-3\r\nNumber1=\r\nCode1=\r\n"
                              "Address2=0\r\nAdvMode=1\r\nTemplate=春\r\n")));
    mAdvPrint::WriteSelection(path, t);
    const mAdvPrint::Selection back = mAdvPrint::ReadSelection(path);
    EXPECT_EQ(back.places, 2);
    EXPECT_EQ(back.category, 1);
    EXPECT_EQ(back.advMode, 1);
    EXPECT_EQ(back.templateName, S("春"));
    EXPECT_EQ(back.items.value(0).code, S("K-3"));
}

TEST_F(AdvSelectionFile, AFailedSaveLeavesTheOldFileByteForByte)
{
    mAdvPrint::WriteSelection(path, Eight());
    const QByteArray before = TestSupport::ReadBytes(path);
    mAdvPrint::Selection other = Eight();
    other.places = 2;
    other.items = other.items.mid(0, 2);
    // Returning false stops the save just before the rename. The error must reach the caller, the
    // old file must stay as it is and the .tmp file must be gone.
    mAdvPrint::SetBeforeRenameHook([](const QString &) { return false; });
    EXPECT_NE(TestSupport::ErrorOf([&] { mAdvPrint::WriteSelection(path, other); }), 0);
    EXPECT_EQ(TestSupport::ReadBytes(path), before);
    EXPECT_FALSE(QFile::exists(path + u".tmp"_qs));
    // A folder that is a plain file cannot take the file.
    TestSupport::WriteBytes(gAppPath + u"plain"_qs, "x");
    EXPECT_NE(TestSupport::ErrorOf([&] { mAdvPrint::WriteSelection(gAppPath + u"plain/a.adv"_qs, other); }), 0);
}

TEST_F(AdvSelectionFile, BadFirstLinesAndCategoriesFail)
{
    // The place count is read from the end of the first line's section name, so a letter there, or
    // a line that is just "[", gives error 13.
    TestSupport::WriteBytes(path, "[ADVx]\r\nCategory=0\r\n");
    EXPECT_EQ(TestSupport::ErrorOf([&] { mAdvPrint::ReadSelection(path); }), 13);
    TestSupport::WriteBytes(path, "[");
    EXPECT_EQ(TestSupport::ErrorOf([&] { mAdvPrint::ReadSelection(path); }), 13);
    TestSupport::WriteBytes(path, "[ADV4]\r\nCategory=2\r\n");
    EXPECT_NE(TestSupport::ErrorOf([&] { mAdvPrint::ReadSelection(path); }), 0);
    // Another section name is read as it stands: its keys are missing and give their defaults.
    TestSupport::WriteBytes(path, "[OTHER2]\r\nCategory=1\r\n[ADV2]\r\nNumber0=5\r\n");
    const mAdvPrint::Selection s = mAdvPrint::ReadSelection(path);
    // The 2 comes from the name OTHER2, and Category=1 stands in that section. Number0=5 stands
    // under [ADV2], which is not searched, so place 0 has no number.
    EXPECT_EQ(s.places, 2);
    EXPECT_EQ(s.category, 1);
    EXPECT_TRUE(s.items.value(0).number.isEmpty());
}
