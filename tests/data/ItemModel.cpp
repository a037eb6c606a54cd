/*
 * Exercises a tree of group items, each with its own sub items, and the routines that copy and
 * clear it. The collections keep entries in a sequence, look them up by 1-based position or by
 * key, and give each new entry an Index from a running counter. The tests fix how that counter,
 * the keys and the sequence behave when entries are added, removed, renumbered or sorted. Copies
 * are then changed to show that they share nothing with their source. Filled and Fields set and
 * read one field across a whole collection, so that most checks compare plain lists.
 */
#include "core/TvError.h"
#include "data/cItemStruct.h"
#include "data/mItemStruct.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::ErrorOf;

// Adds one entry per value, under keys "1", "2", ...; setter picks the field.
cGroupItemsPtr Filled(const QList<qint32> &values, void (cGroupItem::*setter)(qint32))
{
    auto items = std::make_shared<cGroupItems>();
    // In a fresh collection i + 1 makes key, position and Index agree, so a later change in the
    // Index list shows how entries were reordered.
    for (qsizetype i = 0; i < values.size(); ++i)
        (items->Add(QString::number(i + 1), QString()).get()->*setter)(values[i]);
    return items;
}

// Reads one field from each entry in stored sequence, so comparing lists checks positions as well
// as values.
QList<qint32> Fields(const cGroupItemsPtr &items, qint32 (cGroupItem::*getter)() const)
{
    QList<qint32> out;
    for (const auto &e : items->NewEnum())
        out.append((e.get()->*getter)());
    return out;
}

TEST(ItemModel, AddHandsOutIndexesAndRefusesKnownKeys)
{
    cGroupItems items;
    // An empty key means none: it may occur repeatedly and is not refused as a duplicate.
    EXPECT_EQ(items.Add(QString(), QStringLiteral("a"))->Index(), 1);
    EXPECT_EQ(items.Add(QString(), QStringLiteral("b"))->Index(), 2);
    EXPECT_EQ(items.Item(1)->Key(), QString());
    items.Add(QStringLiteral("3"), QString());
    EXPECT_EQ(ErrorOf([&] { items.Add(QStringLiteral("3"), QString()); }), 457);
    EXPECT_EQ(items.Add(QStringLiteral("4"), QString())->Index(), 5); // the failed Add used up 4
    items.Add(QStringLiteral("ab"), QString());
    // Keys are compared without regard to case, so AB collides with ab. Five entries remain
    // because neither refused Add stored anything.
    EXPECT_EQ(ErrorOf([&] { items.Add(QStringLiteral("AB"), QString()); }), 457);
    EXPECT_EQ(items.Count(), 5);
}

TEST(ItemModel, CounterAfterRemoveAndClear)
{
    // Removing the only entry lets its number be used again, so the next Index is 1.
    cSubItems one;
    one.Add(QStringLiteral("k"), QString());
    one.Remove(QStringLiteral("k"));
    EXPECT_EQ(one.Add(QString(), QString())->Index(), 1);

    // Clear empties the collection but does not reset the counter: after three entries the next
    // Index is 4.
    cSubItems three;
    for (int i = 0; i < 3; ++i)
        three.Add(QString(), QString());
    three.Clear();
    EXPECT_EQ(three.Count(), 0);
    EXPECT_EQ(three.Add(QString(), QString())->Index(), 4);
}

TEST(ItemModel, ItemByPositionOrKeyAndErrors)
{
    cGroupItems items;
    // The key "2" sits at position 1, so a key look-up and a position look-up give different
    // entries. The argument's type decides, also inside a QVariant: text is a key, a number is a
    // position.
    items.Add(QStringLiteral("2"), QStringLiteral("first"));
    items.Add(QStringLiteral("x"), QStringLiteral("second"));
    EXPECT_EQ(items.Item(2)->Name(), QStringLiteral("second"));
    // A look-up by position also records the key of the entry it found.
    EXPECT_EQ(items.LastAccessKey(), QStringLiteral("x"));
    EXPECT_EQ(items.Item(QStringLiteral("2"))->Name(), QStringLiteral("first"));
    EXPECT_EQ(items.Item(QVariant(QStringLiteral("2")))->Name(), QStringLiteral("first"));
    EXPECT_EQ(items.Item(QVariant(2))->Name(), QStringLiteral("second"));
    EXPECT_EQ(items.LastAccessItem()->Name(), QStringLiteral("second"));
    // Positions run from 1 to Count; anything outside raises 9. An unknown key raises 5, and so
    // does asking for the last entry before any look-up.
    EXPECT_EQ(ErrorOf([&] { items.Item(3); }), 9);
    EXPECT_EQ(ErrorOf([&] { items.Item(0); }), 9);
    EXPECT_EQ(ErrorOf([&] { items.Item(QStringLiteral("nope")); }), 5);
    EXPECT_EQ(ErrorOf([&] { cGroupItems().LastAccessItem(); }), 5);
}

TEST(ItemModel, FindItem)
{
    cGroupItems items;
    auto abc = items.Add(QStringLiteral("abc"), QStringLiteral("Name"));
    auto seven = items.Add(QStringLiteral("k7"), QString());
    seven->SetNumber(7);
    // Two entries share number 7 so that the searches below show that the first one wins.
    auto sevenAgain = items.Add(QStringLiteral("k8"), QString());
    sevenAgain->SetNumber(7);
    items.Add(QStringLiteral("ABCD"), QString());

    // The first argument picks the field: 0 key, 1 name, 2 number, 3 Index; 4 finds nothing. Text
    // is trimmed and compared whole, so " 7 " matches but "07" does not, and 7.5 is not cut to 7.
    // A last argument of 1 ignores case, 0 does not.
    EXPECT_EQ(items.FindItem(2, QStringLiteral("7"), 1), seven);
    EXPECT_EQ(items.FindItem(2, 7, 1), seven);
    EXPECT_EQ(items.FindItem(2, QStringLiteral(" 7 "), 0), seven);
    EXPECT_EQ(items.FindItem(2, QStringLiteral("07"), 1), nullptr);
    EXPECT_EQ(items.FindItem(2, 7.5, 1), nullptr);
    EXPECT_EQ(items.FindItem(0, QStringLiteral(" ABC "), 1), abc);
    EXPECT_EQ(items.FindItem(0, QStringLiteral("ABC"), 0), nullptr);
    EXPECT_EQ(items.FindItem(1, QStringLiteral("name"), 1), abc);
    EXPECT_EQ(items.FindItem(3, 2, 1), seven);
    EXPECT_EQ(items.FindItem(4, QStringLiteral("abc"), 1), nullptr);
}

TEST(ItemModel, CountsAndMaxProperty)
{
    auto items = Filled({0, 1, 2, 3, 4, 5, 6}, &cGroupItem::SetAction);
    // The total leaves out action 0, giving 6 of 7. The valid count includes it: changing that
    // entry from 0 to -1 lowers the count from 4 to 3.
    EXPECT_EQ(items->TotalActionCount(), 6);
    EXPECT_EQ(items->ValidActionCount(), 4);
    items->Item(1)->SetAction(-1);
    EXPECT_EQ(items->ValidActionCount(), 3);

    cGroupItems empty;
    // With no entries the highest number is the base number, while the highest order is 0. The
    // codes differ from those of FindItem: 0 is number, 1 order, 2 Index.
    empty.SetBaseNumber(12);
    EXPECT_EQ(empty.MaxProperty(0), 12);
    EXPECT_EQ(empty.MaxProperty(1), 0);
    // The result does not drop below 0, even if each order is negative.
    EXPECT_EQ(Filled({-3, -1}, &cGroupItem::SetOrder)->MaxProperty(1), 0);
    auto numbers = Filled({4, 9, 2}, &cGroupItem::SetNumber);
    EXPECT_EQ(numbers->MaxProperty(0), 9);
    EXPECT_EQ(numbers->MaxProperty(2), 3);
    EXPECT_EQ(numbers->MaxProperty(3), 0);
}

// One run of Relocate: the lists are in stored sequence, and alignment 0 renumbers Number while
// any other value renumbers Order. The name becomes part of the test's name, so it must be unique
// and hold only letters and digits or underscores.
struct RelocateCase
{
    const char *name;
    int alignment;
    qint32 baseNumber;
    QList<qint32> before;
    QList<qint32> after;
    QList<qint32> actions;
    qint32 baseNumberAfter;
};

class Relocate : public ::testing::TestWithParam<RelocateCase>
{
};

TEST_P(Relocate, RenumbersInPlace)
{
    const RelocateCase &c = GetParam();
    // The same choice decides which field is filled and which is read back, so both must use it.
    const bool byOrder = c.alignment != 0;
    auto items = Filled(c.before, byOrder ? &cGroupItem::SetOrder : &cGroupItem::SetNumber);
    items->SetBaseNumber(c.baseNumber);
    // Despite its name this holds Index values, which show that renumbering leaves the entries
    // where they are.
    const QList<qint32> keysBefore = Fields(items, &cGroupItem::Index);
    items->Relocate(c.alignment);
    EXPECT_EQ(Fields(items, byOrder ? &cGroupItem::Order : &cGroupItem::Number), c.after);
    EXPECT_EQ(Fields(items, &cGroupItem::Action), c.actions);
    EXPECT_EQ(Fields(items, &cGroupItem::Index), keysBefore); // no entry moved
    EXPECT_EQ(items->BaseNumber(), c.baseNumberAfter);
}

// Orders become ranks from 0, and only changed entries get action 1: {0, 7, 1} becomes {0, 2, 1}
// with just the middle one marked. Numbers up to the base stay and higher ones close up behind it:
// with base 10, 12 becomes 11 and 15 becomes 12, the base ends at 12 and no action is set.
INSTANTIATE_TEST_SUITE_P(ItemModel, Relocate,
                         ::testing::Values(RelocateCase{"OrderMarksAll", 1, 0, {5, 2, 9}, {1, 0, 2}, {1, 1, 1}, 0},
                                           RelocateCase{"OrderAlreadyDense", 1, 0, {0, 1, 2}, {0, 1, 2}, {0, 0, 0}, 0},
                                           RelocateCase{"OrderPartly", 1, 0, {0, 7, 1}, {0, 2, 1}, {0, 1, 0}, 0},
                                           RelocateCase{
                                               "NumberAboveBase", 0, 10, {3, 15, 12}, {3, 12, 11}, {0, 0, 0}, 12},
                                           RelocateCase{"NumberAllBelowBase", 0, 10, {3, 7}, {3, 7}, {0, 0}, 10},
                                           RelocateCase{"NumberFromZero", 0, 0, {40, 0, 20}, {2, 0, 1}, {0, 0, 0}, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ItemModel, ReplaceReordersWithoutChangingFields)
{
    auto items = Filled({2, 0, 1}, &cGroupItem::SetOrder);
    // The key is changed on the entry itself, behind the collection's back; Replace has to file it
    // anew, after which the old key "1" is unknown.
    items->Item(1)->SetKey(QStringLiteral("moved"));
    items->Replace(1);
    EXPECT_EQ(Fields(items, &cGroupItem::Order), (QList<qint32>{0, 1, 2}));
    // Orders 2, 0, 1 belong to Index 1, 2, 3, so sorting by order gives Index 2, 3, 1.
    EXPECT_EQ(Fields(items, &cGroupItem::Index), (QList<qint32>{2, 3, 1}));
    EXPECT_EQ(Fields(items, &cGroupItem::Action), (QList<qint32>{0, 0, 0}));
    EXPECT_EQ(items->Item(QStringLiteral("moved"))->Order(), 2); // re-filed under its new key
    EXPECT_EQ(ErrorOf([&] { items->Item(QStringLiteral("1")); }), 5);

    cGroupItems empty;
    empty.Replace(0);
    EXPECT_EQ(empty.Count(), 0);
}

TEST(ItemModel, RemovingWhileEnumeratingVisitsEveryEntryOnce)
{
    auto items = Filled({1, 2, 3, 4}, &cGroupItem::SetNumber);
    QList<qint32> seen;
    // Each pass removes the entry just visited. A walk over live positions would skip its
    // successor, which moves up into the free place, and see only 1 and 3.
    for (const auto &e : items->NewEnum()) {
        seen.append(e->Number());
        items->Remove(e->Key());
    }
    EXPECT_EQ(seen, (QList<qint32>{1, 2, 3, 4}));
    EXPECT_EQ(items->Count(), 0);
}

// Builds two groups with keys "2" and "3", so position 1 holds the group with Index 2. Both levels
// get a base order and the sub items a former name, which the copy test expects to be dropped.
cItemStructPtr SampleTree()
{
    auto tree = std::make_shared<cItemStruct>();
    const auto &groups = tree->GroupItems();
    groups->SetBaseNumber(5);
    groups->SetBaseOrder(3);
    for (int i = 1; i <= 3; ++i) {
        auto g = groups->Add(QString::number(i), QStringLiteral("line%1").arg(i));
        g->SetNumber(i * 10);
        g->SetValue(QStringLiteral("v%1").arg(i));
        g->SubItems()->SetBaseOrder(3);
        auto s = g->SubItems()->Add(QStringLiteral("s"), QStringLiteral("station"));
        s->SetBeforeName(QStringLiteral("old"));
        s->SetAttrib(i);
        s->SetValue(true);
    }
    groups->Remove(QStringLiteral("1")); // leaves Index values 2 and 3
    return tree;
}

TEST(ItemModel, CopyIsDeepAndLeavesTheSourceAlone)
{
    const cItemStructPtr source = SampleTree();
    cItemStructPtr held = std::make_shared<cItemStruct>();
    // dest and held point to the same tree, so the test can tell whether the copy replaces the
    // pointer or overwrites the tree behind it.
    cItemStructPtr dest = held;
    held->GroupItems()->Add(QStringLiteral("keep"), QString());
    mItemStruct::CopyItemStruct(source, dest);
    EXPECT_NE(dest, held);
    EXPECT_EQ(held->GroupItems()->Count(), 1); // the former tree is released, not changed

    const auto &copy = dest->GroupItems();
    ASSERT_EQ(copy->Count(), 2);
    // The base number is carried over but the base order is not, on either level. Index values
    // stay 2 and 3 and are not counted again from 1.
    EXPECT_EQ(copy->BaseNumber(), 5);
    EXPECT_EQ(copy->BaseOrder(), 0);
    EXPECT_EQ(Fields(copy, &cGroupItem::Index), (QList<qint32>{2, 3}));
    auto sub = copy->Item(1)->SubItems()->Item(1);
    EXPECT_EQ(sub->Name(), QStringLiteral("station"));
    // Position 1 is the group made with i = 2, hence attribute 2.
    EXPECT_EQ(sub->Attrib(), 2);
    EXPECT_EQ(sub->BeforeName(), QString());
    EXPECT_EQ(copy->Item(1)->SubItems()->BaseOrder(), 0);

    // An editor works on the copy and cancels: the source keeps every field.
    copy->Item(QStringLiteral("2"))->SetName(QStringLiteral("edited"));
    copy->Item(QStringLiteral("2"))->SetAction(1);
    sub->SetValue(false);
    copy->Remove(QStringLiteral("3"));
    const auto &orig = source->GroupItems();
    ASSERT_EQ(orig->Count(), 2);
    EXPECT_EQ(orig->Item(QStringLiteral("2"))->Name(), QStringLiteral("line2"));
    EXPECT_EQ(orig->Item(QStringLiteral("2"))->Action(), 0);
    EXPECT_EQ(orig->Item(QStringLiteral("2"))->SubItems()->Item(1)->Value(), QVariant(true));
    EXPECT_EQ(orig->Item(QStringLiteral("2"))->SubItems()->Item(1)->BeforeName(), QStringLiteral("old"));
}

TEST(ItemModel, AddAfterCopyGetsANewIndex)
{
    const cItemStructPtr source = SampleTree();
    // A null destination is accepted, since the copy creates its own tree.
    cItemStructPtr copy;
    mItemStruct::CopyItemStruct(source, copy);
    const auto &groups = copy->GroupItems();
    // The way editors add: key from the highest Index plus one.
    const qint32 next = groups->MaxProperty(2) + 1;
    auto added = groups->Add(QString::number(next), QStringLiteral("new"));
    EXPECT_EQ(added->Index(), 4);
    EXPECT_EQ(groups->FindItem(3, 4, 1), added);
    // Order -1 puts the new entry first, so Relocate gives it 0. If its Index repeated that of a
    // copied entry, the new order could land on the wrong one.
    added->SetOrder(-1);
    groups->Relocate(1);
    EXPECT_EQ(added->Order(), 0); // found by its own Index, not a copied entry's
}

TEST(ItemModel, ClearSubItemValues)
{
    const cItemStructPtr tree = SampleTree();
    // Only the sub items' values become false; the groups keep their own texts.
    mItemStruct::ClearSubItemValues(tree);
    for (const auto &g : tree->GroupItems()->NewEnum()) {
        EXPECT_EQ(g->SubItems()->Item(1)->Value(), QVariant(false));
        EXPECT_TRUE(g->Value().toString().startsWith(u'v'));
    }
    // A group without sub items must pass through unchanged, with none added to it.
    auto bare = std::make_shared<cItemStruct>();
    bare->GroupItems()->Add(QString(), QString())->SetValue(7);
    mItemStruct::ClearSubItemValues(bare);
    EXPECT_EQ(bare->GroupItems()->Item(1)->Value(), QVariant(7));
    EXPECT_EQ(bare->GroupItems()->Item(1)->SubItems()->Count(), 0);
}

} // namespace
