// The image print list: running numbers, keys, removal and the walk in list order.
#include "brokers/cImagePrints.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::ErrorOf;

namespace {
// Collects the running numbers in the order NewEnum walks the list, so one comparison checks both
// numbering and order.
QList<qint32> Indexes(const cImagePrints &list)
{
    QList<qint32> out;
    for (const auto &e : list.NewEnum())
        out << e->Index();
    return out;
}
} // namespace

TEST(ImagePrintList, RunningNumbersSurviveRemovalAndRestartOnceEmpty)
{
    cImagePrints list;
    EXPECT_EQ(list.Count(), 0);
    list.Add(u"A"_qs, u"/p/a.jpg"_qs, u"1"_qs, u"物件番号"_qs);
    list.Add({}, u"/p/b.jpg"_qs, u"2"_qs, u"物件番号"_qs);
    list.Add({}, u"/p/b.jpg"_qs, u"2"_qs, u"物件番号"_qs); // unkeyed entries may repeat
    EXPECT_EQ(Indexes(list), (QList<qint32>{1, 2, 3}));

    // An integer argument is a position counted from 1. The freed number 2 is not given out again,
    // so the next entry gets 4.
    list.Remove(2);
    list.Add(u"D"_qs, u"/p/d.jpg"_qs, u"4"_qs, u"物件コード"_qs);
    EXPECT_EQ(Indexes(list), (QList<qint32>{1, 3, 4}));
    // The lookup ignores case, while Key() gives the key back as it was added.
    const auto d = list.Item(u"d"_qs);
    EXPECT_EQ(d->Path(), u"/p/d.jpg"_qs);
    EXPECT_EQ(d->Code(), u"4"_qs);
    EXPECT_EQ(d->Name(), u"物件コード"_qs);
    EXPECT_EQ(d->Key(), u"D"_qs);
    // Position 3 holds the entry numbered 4, since positions close up after a removal and numbers
    // do not.
    EXPECT_EQ(list.Item(QVariant(3))->Index(), 4);

    list.Remove(u"A"_qs);
    list.Remove(QVariant(1));
    list.Remove(1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add({}, {}, {}, {})->Index(), 1);
}

TEST(ImagePrintList, AKeyHeldAlreadyRaises457AfterTheCounterAdvanced)
{
    cImagePrints list;
    list.Add(u"A"_qs, u"/p/a.jpg"_qs, {}, {});
    EXPECT_EQ(ErrorOf([&] { list.Add(u"A"_qs, u"/p/other.jpg"_qs, {}, {}); }), 457);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(u"A"_qs)->Path(), u"/p/a.jpg"_qs);
    // A took 1 and the refused Add used up 2, so B gets 3.
    EXPECT_EQ(list.Add(u"B"_qs, {}, {}, {})->Index(), 3);
}

TEST(ImagePrintList, PositionsOutsideTheListRaise9AndUnknownKeys5)
{
    cImagePrints list;
    list.Add(u"A"_qs, {}, {}, {});
    // With one entry only position 1 exists, so both neighbours and a negative value must raise.
    for (int position : {0, 2, -1}) {
        EXPECT_EQ(ErrorOf([&] { list.Item(position); }), 9) << position;
        EXPECT_EQ(ErrorOf([&] { list.Remove(position); }), 9) << position;
    }
    EXPECT_EQ(ErrorOf([&] { list.Item(u"Z"_qs); }), 5);
    EXPECT_EQ(ErrorOf([&] { list.Remove(u"1"_qs); }), 5); // a text of digits is a key
    EXPECT_EQ(list.Count(), 1);
}
