// The field editors' arithmetic and checks: price per tsubo, yield, tsubo captions and entries, amount forms, the
// shared drop-down editor's choices and its year and month checks.
#include "core/Prompt.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "property/EstFieldRules.h"
#include "property/cImageSlots.h"

#include <gtest/gtest.h>

namespace R = EstFieldRules;

namespace {
// Decodes the Japanese literals as UTF-8 whatever the locale of the machine.
QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace

TEST(EstFieldRules, TsuboFactorIsTheSinglePrecisionValue)
{
    // 0.3025 has no exact binary form, and this is its float value widened to double. The tsubo
    // entries further down depend on it: 100T gives 330.578501974736, where the double 0.3025
    // would give 330.578512396694.
    EXPECT_DOUBLE_EQ(R::TsuboFactor(), 0.30250000953674316);
}

TEST(EstFieldRules, PricePerTsuboIsCutNotRounded)
{
    struct Case
    {
        const char *price, *area, *expected;
    };
    // The price is divided by the area times the factor and cut to two decimals: 2500 / (50 *
    // 0.3025) is 165.289, shown as 165.28. A comma in the price is ignored, and a T after the area
    // does not make it a tsubo figure here, so 100T counts as 100.
    for (const Case &c : {Case{"3000", "100", "99.17"}, Case{"2500", "50", "165.28"}, Case{"1980", "99.17", "66"},
                          Case{"2000", "75", "88.15"}, Case{"3,000", "100", "99.17"}, Case{"3000", "100T", "99.17"}}) {
        SCOPED_TRACE(c.price);
        QString text = S("old");
        EXPECT_TRUE(R::TuboTanka(S(c.price), S(c.area), text));
        EXPECT_EQ(text, S(c.expected));
    }
    QString text = S("old");
    // An empty price or area clears the box and returns true, unlike a 0, which returns false and
    // leaves the text alone.
    EXPECT_TRUE(R::TuboTanka(QString(), S("100"), text));
    EXPECT_EQ(text, QString());
    text = S("old");
    EXPECT_TRUE(R::TuboTanka(S("3000"), QString(), text));
    EXPECT_EQ(text, QString());
    // A price or an area of 0 leaves the box as it is.
    text = S("old");
    EXPECT_FALSE(R::TuboTanka(S("0"), S("100"), text));
    EXPECT_FALSE(R::TuboTanka(S("3000"), S("0"), text));
    // A lone T has no digits and counts as an area of 0, not as an empty one.
    EXPECT_FALSE(R::TuboTanka(S("3000"), S("T"), text));
    EXPECT_EQ(text, S("old"));
}

TEST(EstFieldRules, YieldIsCutToTwoDecimalsAndWholeShowsWithoutThem)
{
    struct Case
    {
        const char *income, *price, *expected;
    };
    // Income is taken as a percentage of the price: 250 / 3000 is 8.333 and shows as 8.33. The
    // 1.15 case guards the cut, because a double holds 1.15 slightly too low and cutting it
    // without care would give 1.14.
    for (const Case &c : {Case{"400", "5000", "8"}, Case{"333", "5000", "6.66"}, Case{"1.15", "100", "1.15"},
                          Case{"250", "3000", "8.33"}}) {
        SCOPED_TRACE(c.income);
        QString text;
        EXPECT_TRUE(R::Rimawari(S(c.income), S(c.price), text));
        EXPECT_EQ(text, S(c.expected));
    }
    QString text = S("5");
    // Same rule as for the price per tsubo: a 0 keeps the box and returns false, an empty price
    // clears it and returns true.
    EXPECT_FALSE(R::Rimawari(S("0"), S("5000"), text));
    EXPECT_EQ(text, S("5"));
    EXPECT_TRUE(R::Rimawari(S("400"), QString(), text));
    EXPECT_EQ(text, QString());
}

TEST(EstFieldRules, TsuboCaptionsAndEntries)
{
    struct Caption
    {
        const char *area, *caption;
    };
    // Captions are cut too: 75 * 0.3025 is 22.6875 and shows as 22.68. Trailing zeros are dropped,
    // as in 60.5 and 10, but an empty area gives the fixed 0.00 form.
    for (const Caption &c :
         {Caption{"", "(0.00坪)"}, Caption{"100", "(30.25坪)"}, Caption{"200", "(60.5坪)"}, Caption{"50", "(15.12坪)"},
          Caption{"33.06", "(10坪)"}, Caption{"75", "(22.68坪)"}, Caption{"10T", "(3.02坪)"}})
        EXPECT_EQ(R::TsuboCaption(S(c.area)), S(c.caption)) << c.area;
    struct Entry
    {
        const char *typed, *area;
    };
    // The number is divided by the factor and kept to 15 significant digits. Each T is removed
    // wherever it stands, so 3T0T reads as 30, and a T alone gives 0.
    for (const Entry &e : {Entry{"30T", "99.1735505924209"}, Entry{"10T", "33.0578501974736"},
                           Entry{"100T", "330.578501974736"}, Entry{"3T0T", "99.1735505924209"}, Entry{"T", "0"}})
        EXPECT_EQ(R::TsuboEntryToArea(S(e.typed)), S(e.area)) << e.typed;
    EXPECT_TRUE(R::IsTsuboEntry(S("30T")));
    // Only the capital T marks a tsubo entry.
    EXPECT_FALSE(R::IsTsuboEntry(S("30t")));
}

TEST(EstFieldRules, AmountFormsOnFocusAndLeaving)
{
    struct Case
    {
        const char *text, *plain, *general, *amount, *yen;
    };
    // The forms differ in how they shorten and in what they do with odd text. AmountForm cuts to
    // four decimals, so 1234.56789 gives 1,234.5678, while YenForm rounds to a whole number and
    // takes 2980.5 up to 2,981. GeneralNumberForm returns 30T and abc unchanged where the others
    // read 30 and 0. Empty text stays empty in all four.
    for (const Case &c :
         {Case{"3000", "3000", "3000", "3,000", "3,000"}, Case{"3,000", "3000", "3000", "3,000", "3,000"},
          Case{"2980.5", "2980.5", "2980.5", "2,980.5", "2,981"},
          Case{"1234.56789", "1234.56789", "1234.56789", "1,234.5678", "1,235"}, Case{"30T", "30", "30T", "30", "30"},
          Case{"abc", "0", "abc", "0", "0"}, Case{"", "", "", "", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(R::PlainNumberForm(S(c.text)), S(c.plain));
        EXPECT_EQ(R::GeneralNumberForm(S(c.text)), S(c.general));
        EXPECT_EQ(R::AmountForm(S(c.text)), S(c.amount));
        EXPECT_EQ(R::YenForm(S(c.text)), S(c.yen));
    }
    // The yearly income is divided by 12 and shown with two decimals: 1000 / 12 gives 83.33. An
    // empty box gets an explanatory text in place of a figure.
    EXPECT_EQ(R::MonthlyIncomeTip(S("1200")), S("月額収入：100.00万円"));
    EXPECT_EQ(R::MonthlyIncomeTip(S("1,000")), S("月額収入：83.33万円"));
    EXPECT_EQ(R::MonthlyIncomeTip(QString()), S("おおよその月額収入が表示されます"));
}

TEST(EstFieldRules, DropDownChoicesFollowTheKindAndTheYear)
{
    EXPECT_EQ(R::Choices(S("txtKeisoku"), 1, 2024).items, (QStringList{S("壁芯"), S("内法")}));
    EXPECT_EQ(R::Choices(S("txtKeisoku"), 2, 2024).items, (QStringList{S("公簿"), S("実測")}));
    EXPECT_EQ(R::Choices(S("txtKeisoku"), 3, 2024).items.size(), 4);
    // Some boxes refer to a list by number through rankList instead of carrying items, and that
    // number can depend on the kind: 15 for kind 0 but 16 for kind 4.
    EXPECT_EQ(R::Choices(S("txtParking"), 0, 2024).rankList, 15);
    EXPECT_EQ(R::Choices(S("txtParking"), 4, 2024).rankList, 16);
    EXPECT_EQ(R::Choices(S("txtGenkyo"), 2, 2024).rankList, 24);
    EXPECT_EQ(R::Choices(S("txtKanriNin"), 0, 2024).limit, 0);
    EXPECT_EQ(R::Choices(S("txtHeyasuu(1)"), 0, 2024).items.last(), S("20"));
    // A control without choices is reported through known.
    EXPECT_FALSE(R::Choices(S("txtBukken"), 0, 2024).known);

    const R::DropChoices hiki = R::Choices(S("txtHikiY"), 0, 2018);
    EXPECT_DOUBLE_EQ(hiki.widthFactor, 1.4);
    EXPECT_EQ(hiki.limit, 4);
    // The 31 years from 2018 to 2048 make 32 rows because the era changed on 1 May 2019: H31
    // covers the months before and R01 those after. A year outside the change has one row.
    EXPECT_EQ(hiki.items.size(), 32); // 2018 to 2048, 2019 twice
    EXPECT_EQ(hiki.items.at(1), S("2019  | H31"));
    EXPECT_EQ(hiki.items.at(2), S("2019  | R01"));
    EXPECT_EQ(R::Choices(S("txtHikiY"), 0, 2024).items.first(), S("2024  | R06"));
    EXPECT_DOUBLE_EQ(R::Choices(S("txtLimitY"), 0, 2024).widthFactor, 1.7);
    EXPECT_EQ(R::Choices(S("txtLimitY"), 0, 2024).items.size(), 101);
    EXPECT_EQ(R::Choices(S("txtHikiM"), 0, 2024).items.first(), S("01"));
}

TEST(EstFieldRules, YearCheckTakesWesternAndEraYears)
{
    struct Case
    {
        const char *typed, *value;
    };
    // An era letter in either case is turned into a western year: H17 is 1988 + 17, R1 is 2018 + 1
    // and S60 is 1925 + 60. A row picked from the drop-down list keeps only the part before the
    // bar. Empty input is accepted and stays empty.
    for (const Case &c : {Case{"2005", "2005"}, Case{"H17", "2005"}, Case{"h17", "2005"}, Case{"R1", "2019"},
                          Case{"2019  | H31", "2019"}, Case{"S60", "1985"}, Case{"", ""}}) {
        SCOPED_TRACE(c.typed);
        const R::Check ch = R::CheckYear(S("txtHikiY"), S(c.typed));
        EXPECT_TRUE(ch.ok) << ch.message.toStdString();
        EXPECT_EQ(ch.value, S(c.value));
    }
    // X names no era, so the check fails and supplies the message, title and style for the box to
    // show.
    const R::Check letter = R::CheckYear(S("txtLimitY"), S("X1"));
    EXPECT_FALSE(letter.ok);
    EXPECT_EQ(letter.message,
              S("入力した文字が日付として認識できません\r\nH17 のように、元号を先頭に付けてください。"));
    EXPECT_EQ(letter.title, S("入力エラー"));
    EXPECT_EQ(letter.style, int(Mb::Critical));
}

TEST(EstFieldRules, MonthCheckRefusesAboveTwelveAndPadsToTwoDigits)
{
    // Only the upper end is refused. A 0 passes and is padded to 00, and an empty month stays
    // empty without padding.
    EXPECT_EQ(R::CheckMonth(S("7")).value, S("07"));
    EXPECT_EQ(R::CheckMonth(S("0")).value, S("00"));
    EXPECT_EQ(R::CheckMonth(S("12")).value, S("12"));
    EXPECT_EQ(R::CheckMonth(QString()).value, QString());
    const R::Check over = R::CheckMonth(S("13"));
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.message, S("12 以下の数字を入力してください。"));
    EXPECT_EQ(over.title, S("入力エラー"));
}

TEST(EstFieldRules, HeaderDateBoxesTakeWesternAndEraDates)
{
    struct Case
    {
        const char *typed, *shown;
    };
    // Accepted dates come back with a two-digit year and padded month and day: S60/3/4 is 1985 and
    // becomes 85/03/04. H1/1/8 is the very first day of its era.
    for (const Case &c :
         {Case{"S60/3/4", "85/03/04"}, Case{"H1/1/8", "89/01/08"}, Case{"h1/1/8", "89/01/08"},
          Case{"H17/1/1", "05/01/01"}, Case{"R2/5/1", "20/05/01"}, Case{"2026/3/1", "26/03/01"}, Case{"", ""}}) {
        SCOPED_TRACE(c.typed);
        const R::Check ch = R::CheckDateBox(S(c.typed));
        EXPECT_TRUE(ch.ok) << ch.message.toStdString();
        EXPECT_EQ(ch.value, S(c.shown));
    }
    struct Refusal
    {
        const char *typed, *message;
    };
    const char *notDate =
        "入力した文字が日付として認識できません\r\n西暦で入力する場合は 2005/01/01 、和暦で入力する場合は "
        "H17/01/01 としてください。";
    // Parts are counted by slashes before the date itself is judged, so 20050101 is one part and
    // asks for month and day. R5/2/30 has three parts but fails as a date, because February 2023
    // has no 30th.
    for (const Refusal &r : {Refusal{"2024/6", "日を入力してください"}, Refusal{"12", "月、日を入力してください"},
                             Refusal{"20050101", "月、日を入力してください"}, Refusal{"R5/2/30", notDate},
                             Refusal{"2005/13/01", notDate}}) {
        SCOPED_TRACE(r.typed);
        const R::Check ch = R::CheckDateBox(S(r.typed));
        EXPECT_FALSE(ch.ok);
        EXPECT_EQ(ch.message, S(r.message));
        EXPECT_EQ(ch.title, S("入力エラー"));
    }
}

TEST(EstFieldRules, SuggestionQueryBindsTheTypedTextWithWildcardsEscaped)
{
    // Without typed text there is no WHERE clause and nothing to bind.
    const R::ListQuery all = R::AutoCompleteQuery(S("住所1"), QString());
    EXPECT_EQ(all.sql, S("SELECT DISTINCT 住所1 FROM B_物件 ORDER BY 住所1"));
    EXPECT_TRUE(all.params.isEmpty());
    // Only % and _ are wildcards for LIKE in SQLite, so they alone get a backslash, and *, ? and #
    // stay literal. The quote needs no doubling because the text is bound as a parameter.
    const R::ListQuery q = R::AutoCompleteQuery(S("物件名"), S("a'%_*?#"));
    EXPECT_EQ(q.sql,
              S("SELECT DISTINCT 物件名,物件名フリガナ FROM B_物件 WHERE 物件名 LIKE ? ESCAPE '\\' ORDER BY 物件名"));
    ASSERT_EQ(q.params.size(), 1);
    EXPECT_EQ(q.params.at(0).toString(), S("%a'\\%\\_*?#%"));
}

TEST(EstFieldRules, SuggestionsGiveTheListQuerysRowsAndABudgetStopsALongOne)
{
    cDatabase db(MainDb::Acquire());
    struct Row
    {
        int no;
        const char *name, *reading, *address;
    };
    // Rows 1 and 2 are identical and collapse under DISTINCT, while row 3 has the same name with
    // another reading and stays separate. Rows 3 to 6 also cover empty names, readings and
    // addresses.
    for (const Row &r : {Row{1, "青山ハイツ", "ｱｵﾔﾏ", "東京都港区"}, Row{2, "青山ハイツ", "ｱｵﾔﾏ", "東京都港区"},
                         Row{3, "青山ハイツ", "ｾｲｻﾞﾝ", ""}, Row{4, "いろは荘", "", "大阪府"},
                         Row{5, "", "ｶﾗ", "京都府"}, Row{6, "ABC", "", "東京都港区"}})
        db.Execute(
            S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 物件名フリガナ, 住所1) VALUES (?, 0, 0, ?, ?, ?)"),
            {r.no, S(r.name), S(r.reading), S(r.address)});
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類) VALUES (7, 0, 0)"));

    // The rows and order of the list query itself, empty values left out.
    for (const char *column : {"物件名", "住所1"})
        for (const char *typed : {"", "山", "都", "zz"}) {
            const R::ListQuery q = R::AutoCompleteQuery(S(column), S(typed));
            cRecordset rs = db.OpenRecordset(q.sql, q.params);
            // Taken before the loop, so it tells whether the query itself found no row, and not
            // whether the rows found were left out as empty.
            const bool none = rs.Eof();
            QList<QStringList> want;
            for (; !rs.Eof(); rs.MoveNext())
                if (!rs.Field(S(column)).toString().isEmpty())
                    want << (S(column) == S("物件名") ? QStringList{rs.Field(S("物件名")).toString(),
                                                                    rs.Field(S("物件名フリガナ")).toString()}
                                                      : QStringList{rs.Field(S("住所1")).toString()});
            const R::Suggestions got = R::ReadSuggestions(S(column), S(typed), R::kSuggestBudgetMs);
            EXPECT_TRUE(got.complete) << column << typed;
            EXPECT_EQ(got.none, none) << column << typed;
            EXPECT_EQ(got.rows, want) << column << typed;
        }
    // The four are ABC, いろは荘 and 青山ハイツ with each of its two readings.
    EXPECT_EQ(R::ReadSuggestions(S("物件名"), QString()).rows.size(), 4); // a name with two readings twice

    // A query that cannot end within its budget is stopped and gives nothing; without one it reads to the end.
    cTransaction tx(db);
    // One transaction spares a commit for each of the 20,000 rows. The numbers start at 100 to
    // stay clear of rows 1 to 7.
    for (int no = 100; no < 20100; ++no)
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名) VALUES (?, 0, 0, ?)"),
                   {no, S("サンプル%1").arg(no)});
    tx.Commit();
    const R::Suggestions stopped = R::ReadSuggestions(S("物件名"), QString(), 1);
    // The complete flag is what tells a stopped query from one that found nothing, since both
    // return no rows.
    EXPECT_FALSE(stopped.complete);
    EXPECT_TRUE(stopped.rows.isEmpty());
    // The 20,000 new names are distinct and join the 4 rows found before.
    EXPECT_EQ(R::ReadSuggestions(S("物件名"), QString()).rows.size(), 20004);
    // The connection answers as before once the budget is gone.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 20007);
}

TEST(EstFieldRules, ReadingAndPostalCode)
{
    EXPECT_EQ(R::ReadingToFurigana(S("とうきょう")), S("ﾄｳｷｮｳ"));
    // A voiced kana becomes two half-width characters, so these 4 characters turn into 6. A
    // reading can therefore fill a length limit sooner than its full-width form suggests.
    EXPECT_EQ(R::ReadingToFurigana(S("ガーデン")), S("ｶﾞｰﾃﾞﾝ"));
    // The last argument is the longest result allowed: 1 + 2 characters just fit into 3, but 1 + 3
    // do not, and then the old text is returned unchanged.
    EXPECT_EQ(R::AppendFurigana(S("ｱ"), S("ｲｳ"), 3), S("ｱｲｳ"));
    EXPECT_EQ(R::AppendFurigana(S("ｱ"), S("ｲｳｴ"), 3), S("ｱ")); // nothing partial
    // Hyphens are removed even when the second part is missing.
    EXPECT_EQ(R::PostalLeave(S("100-")), S("100"));
    EXPECT_EQ(R::PostalLeave(S("100-0001")), S("1000001"));
    EXPECT_EQ(R::PostalLeave(S("1000001")), S("1000001"));
}

TEST(EstFieldRules, SetAllSlotFlagsChangesTheCurrentTablesOnly)
{
    cImageSlots images;
    images.Reset(3, 0); // HP on, member off
    // Set by hand to the opposite of what the next call writes, so that a change reaching the
    // Origin tables would show.
    images.mPhotoKokaiOrigin[1][2] = true;
    images.SetAllSlotPublish(false);
    for (const cImageSlots::PhotoPage &page : images.mPhotoKokai)
        for (bool v : page)
            EXPECT_FALSE(v);
    EXPECT_FALSE(images.mMadoriKokai[1][1]);
    EXPECT_FALSE(images.mMovieKokai);
    EXPECT_TRUE(images.mPhotoKokaiOrigin[1][2]);
    images.SetAllSlotKaiin(true);
    EXPECT_TRUE(images.mPhotoKaiin[3][4]);
    EXPECT_TRUE(images.mMadoriKaiin[0][0]);
    EXPECT_TRUE(images.mMovieKaiin);
    EXPECT_FALSE(images.mPhotoKaiinOrigin[0][0]);
    EXPECT_FALSE(images.mPhotoKokai[0][0]); // the HP flags stay as they were
}

TEST(EstFieldRules, NameBoxLeavesMovingLockAndFunctionKeysAlone)
{
    // F16 is the last function key left alone; F17 in the second list is already handled.
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_Clear), int(Qt::Key_Return), int(Qt::Key_Shift), int(Qt::Key_Pause),
                    int(Qt::Key_CapsLock), int(Qt::Key_Space), int(Qt::Key_PageDown), int(Qt::Key_Home),
                    int(Qt::Key_Left), int(Qt::Key_Up), int(Qt::Key_Right), int(Qt::Key_Insert), int(Qt::Key_Help),
                    int(Qt::Key_NumLock), int(Qt::Key_F1), int(Qt::Key_F16)})
        EXPECT_FALSE(R::NameBoxHandlesKey(key)) << key;
    // Down is handled although Up and the other arrows are not.
    for (int key : {int(Qt::Key_Down), int(Qt::Key_Escape), int(Qt::Key_Delete), int(Qt::Key_Backspace), int(Qt::Key_A),
                    int(Qt::Key_0), int(Qt::Key_F17)})
        EXPECT_TRUE(R::NameBoxHandlesKey(key)) << key;
}
