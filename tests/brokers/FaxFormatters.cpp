// The FAX builder's number formatter and the small formatters its field texts share.
#include "FaxSupport.h"
#include "brokers/cFAX.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::ErrorOf;

namespace {
// One value with the format the caller passes in, the text expected back and the state of the
// caller's format after the call.
struct DeFactoCase
{
    QVariant value;
    const char16_t *format;
    const char16_t *text;
    // FormatDeFactoStandard takes the format by reference and may lengthen it, so this is checked
    // as a second result.
    const char16_t *formatAfter;
};

class FaxDeFacto : public ::testing::TestWithParam<DeFactoCase>
{
};
} // namespace

TEST_P(FaxDeFacto, KeepsTheDecimalsTheValueHasAndExtendsTheCallersFormat)
{
    const DeFactoCase &c = GetParam();
    cFAX fax;
    // A local copy, because the call writes to it.
    QString format = QString::fromUtf16(c.format);
    EXPECT_EQ(fax.FormatDeFactoStandard(c.value, format), QString::fromUtf16(c.text));
    EXPECT_EQ(format, QString::fromUtf16(c.formatAfter));
}

// For a value with decimals the format gets a point and one "#" more than the value has places:
// 12.25 turns "###,###" into "###,###.###", and 1234.5 turns it into "###,###.##". Whole numbers
// leave the format alone. Zero is empty under "###,###" and needs the fixed digit of "###,##0" to
// show as "0". An empty text stays empty.
INSTANTIATE_TEST_SUITE_P(Values, FaxDeFacto,
                         ::testing::Values(DeFactoCase{12.25, u"###,###", u"12.25", u"###,###.###"},
                                           DeFactoCase{1500, u"###,###", u"1,500", u"###,###"},
                                           DeFactoCase{0, u"###,###", u"", u"###,###"},
                                           DeFactoCase{0, u"###,##0", u"0", u"###,##0"},
                                           DeFactoCase{u"1234.5"_qs, u"###,###", u"1,234.5", u"###,###.##"},
                                           DeFactoCase{0.5, u"###,###", u".5", u"###,###.##"},
                                           DeFactoCase{u""_qs, u"###,###", u"", u"###,###"}));

TEST(FaxFormatters, ClassAndKindNames)
{
    // Codes 0 to 3 have names; a code outside that range comes back as its own digits, with the
    // sign.
    const struct
    {
        qint16 code;
        const char16_t *name;
    } classes[] = {{0, u"通常"}, {1, u"商談中"}, {2, u"成約"}, {3, u"売止め"}, {4, u"4"}, {-1, u"-1"}};
    for (const auto &c : classes)
        EXPECT_EQ(cFAX::GetBunruiName(c.code), QString::fromUtf16(c.name)) << c.code;

    // Must run before LoadKindMaster below, since the table is a global that stays filled once
    // loaded.
    EXPECT_EQ(ErrorOf([] { cFAX::GetSyubetuName(0); }), 9); // the kind table is not loaded yet
    cDatabase db(MainDb::Acquire());
    mShellTv::LoadKindMaster(db);
    EXPECT_EQ(cFAX::GetSyubetuName(1), gKindTable[1].種別);
    // Keeps the comparison above from passing with two empty names.
    EXPECT_FALSE(gKindTable[1].種別.isEmpty());
    // The size is the first index past the end. Once the table is loaded, an index outside it
    // gives an empty name and no error.
    EXPECT_EQ(cFAX::GetSyubetuName(qint16(gKindTable.size())), QString());
    EXPECT_EQ(cFAX::GetSyubetuName(-1), QString());
}

TEST(FaxFormatters, JoinLinesLeavesNoEmptyLines)
{
    cFAX fax;
    fax.SetLineFeedCode(u"\r\n"_qs);
    // The separator goes only between parts that hold text, so the empty first and third parts
    // leave no break at the start or in the middle.
    EXPECT_EQ(fax.JoinLines({}, u"A"_qs, {}, u"B"_qs), u"A\r\nB"_qs);
    EXPECT_EQ(fax.JoinLines(u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs), u"A\r\nB\r\nC\r\nD"_qs);
    EXPECT_EQ(fax.JoinLines({}, {}, {}, {}), QString());
}

TEST(FaxFormatters, RoadTextHoldsOnlyThePartsTheRoadHas)
{
    // The parts always come in the order direction, width, kind, designation, frontage, with one
    // space between those present. A width or frontage of "0" counts as absent, so a road with
    // only zeros gives an empty text.
    const struct
    {
        const char16_t *direction, *width, *kind, *designated, *frontage, *text;
    } cases[] = {
        {u"北", u"4", u"公道", u"", u"6", u"北 4m(幅員) 公道 6m(接面)"},
        {u"", u"4.5", u"", u"", u"", u"4.5m(幅員)"},
        {u"", u"0", u"", u"", u"0", u""},
        {u"", u"", u"", u"X", u"", u"位置指定X"},
        {u"南", u"", u"", u"", u"", u"南"},
    };
    cFAX fax;
    for (const auto &c : cases)
        EXPECT_EQ(fax.FormatRoadText(QString::fromUtf16(c.direction), QString::fromUtf16(c.width),
                                     QString::fromUtf16(c.kind), QString::fromUtf16(c.designated),
                                     QString::fromUtf16(c.frontage)),
                  QString::fromUtf16(c.text));
}

TEST(FaxFormatters, ExpenseText)
{
    cFAX fax;
    EXPECT_EQ(fax.FormatExpenseText(u"管理費"_qs, 15000), u"管理費 15,000円"_qs);
    // Zero is a real amount and is printed; only a negative one means that there is none. Without
    // a name the amount is dropped as well.
    EXPECT_EQ(fax.FormatExpenseText(u"管理費"_qs, 0), u"管理費 0円"_qs);
    EXPECT_EQ(fax.FormatExpenseText(u"管理費"_qs, -1), u"管理費"_qs);
    EXPECT_EQ(fax.FormatExpenseText({}, 500), QString());
}

TEST(FaxFormatters, BukkenColumnReadsTheStoredBrokerNumbersOnly)
{
    cDatabase db(MainDb::Acquire());
    TestSupport::AddPropertyRows(db, 7, {{u"元付業者No"_qs, 12}, {u"客付業者No"_qs, QVariant()}});
    EXPECT_EQ(cFAX::GetBukkenColumn(7, u"元付業者No"_qs), u"12"_qs);
    EXPECT_EQ(cFAX::GetBukkenColumn(7, u"客付業者No"_qs), QString());
    // Property 8 is not stored. A missing row gives the same empty text as the Null column above.
    EXPECT_EQ(cFAX::GetBukkenColumn(8, u"元付業者No"_qs), QString());
    // Any other name would go into the statement.
    for (const QString &column : {u"物件名"_qs, u"元付業者No FROM B_物件 --"_qs})
        EXPECT_EQ(ErrorOf([&] { cFAX::GetBukkenColumn(7, column); }), 5);
}

TEST(FaxBuilder, StartsEmptyAndKeepsTheDestinationList)
{
    cFAX fax;
    EXPECT_EQ(fax.SelectMode(), 0);
    EXPECT_TRUE(fax.SplitItem().isEmpty());
    EXPECT_TRUE(fax.TitleFont().isEmpty());
    EXPECT_EQ(fax.SourceFlexGrid(), nullptr);
    // The builder starts with a closed database handle, so a caller has to set one before any
    // field is read from it.
    EXPECT_FALSE(fax.SourceDatabase().IsOpen());
    QList<FaxDestination> list{{u"A不動産"_qs, u"03-1"_qs, u"03-2"_qs}};
    fax.SetDestinationList(list);
    // The builder must hold its own copy, so changing the caller's list afterwards may not reach
    // it.
    list[0].Name = u"changed"_qs;
    // An assertion, because the next lines index the first entry.
    ASSERT_EQ(fax.DestinationList().size(), 1);
    EXPECT_EQ(fax.DestinationList()[0].Name, u"A不動産"_qs);
    EXPECT_EQ(fax.DestinationList()[0].Fax, u"03-2"_qs);
}
