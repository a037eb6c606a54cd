// The image order dialog's swaps and previews on real files and rows.
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "images/order/cPictMoveGrid.h"
#include "images/order/cPictMoveStore.h"
#include "support/ImageStoreTest.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

using TestSupport::S;

namespace {

// Runs swaps for property 456 on real files and rows. A file's content and its row's comment carry
// the same text in most tests, so both can be followed after a move.
class Swap : public ImageTest::Fixture
{
protected:
    // Each call builds a new store, so successive swaps share nothing but the files, the rows and
    // img.
    cPictMoveStore Store(int kind = 2) { return cPictMoveStore(img, 456, kind, 0, 3); }
    void Row(int kind, int order, const char *comment, int member = 0)
    {
        // The comment serves as the row's identity, since a swap changes the display order. The
        // member argument fills 画像公開, while 公開 is fixed at 1.
        db.Execute(
            S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント) VALUES (456, ?, ?, 1, ?, ?)"),
            {kind, order, member, S(comment)});
    }
    int OrderOf(const char *comment)
    {
        return db.Scalar(S("SELECT 表示順 FROM 画像マスタ WHERE コメント=?"), {S(comment)}).toInt();
    }
    void FillFourAndFive()
    {
        // Rows, images and work folder are cleared first, because the failure test calls this
        // before every round and must not see what the last one left.
        db.Execute(S("DELETE FROM 画像マスタ"));
        QDir(app + S("B_Html")).removeRecursively();
        QDir(app + S("B_Temp")).removeRecursively();
        Put(S("B_Html/4/z456p4.jpg"), "four");
        Put(S("B_Html/5/z456p5.jpg"), "five");
        Row(2, 1, "four");
        Row(2, 2, "five");
    }
    // Every file under the folder, by content.
    QStringList Contents(const QString &rel)
    {
        // QDirIterator promises no order, so callers should test for size or membership and not
        // for positions.
        QStringList out;
        QDirIterator it(app + rel, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QString::fromLatin1(TestSupport::ReadBytes(it.next()));
        return out;
    }
};

TEST_F(Swap, FilledSlotsExchangeFilesAndOrders)
{
    FillFourAndFive();
    Store().SwapSlots(4, 5);
    EXPECT_EQ(TestSupport::ReadBytes(app + S("B_Html/4/z456p4.jpg")), QByteArray("five"));
    EXPECT_EQ(TestSupport::ReadBytes(app + S("B_Html/5/z456p5.jpg")), QByteArray("four"));
    EXPECT_EQ(OrderOf("four"), 2);
    EXPECT_EQ(OrderOf("five"), 1);
    EXPECT_TRUE(Contents(S("B_Temp")).isEmpty());

    // The same slot twice: nothing moves.
    Store().SwapSlots(4, 4);
    EXPECT_EQ(TestSupport::ReadBytes(app + S("B_Html/4/z456p4.jpg")), QByteArray("five"));
    EXPECT_EQ(OrderOf("five"), 1);
}

// A failure at each file step in turn leaves every image under exactly one slot path, with its row's order
// matching, and none only in the work folder.
TEST_F(Swap, AFailureAtAnyStepLosesNothing)
{
    FillFourAndFive();
    int steps = 0;
    // The hook runs at each file step, and answering true makes that step fail. This first run
    // lets everything pass and only counts, which gives the number of rounds below.
    cImageObject::SetFileStepHook([&steps](const QString &, const QString &) {
        ++steps;
        return false;
    });
    Store().SwapSlots(4, 5);
    ASSERT_GE(steps, 4);
    const int total = steps;

    for (int fail = 1; fail <= total; ++fail) {
        FillFourAndFive();
        int n = 0;
        // Only the step numbered fail breaks; steps after it, such as those that put files back,
        // go through.
        cImageObject::SetFileStepHook([&n, fail](const QString &, const QString &) { return ++n == fail; });
        EXPECT_EQ(TestSupport::ErrorOf([&] { Store().SwapSlots(4, 5); }), 75) << fail;
        // The hook is static and refers to n, a local of this round, so it has to be removed
        // before n goes away.
        cImageObject::SetFileStepHook({});
        for (const char *image : {"four", "five"}) {
            QStringList where;
            for (int slot : {4, 5})
                if (TestSupport::ReadBytes(app + S("B_Html/%1/z456p%1.jpg").arg(slot)) == QByteArray(image))
                    where << QString::number(slot);
            // This has to be an ASSERT: the next line takes where.first(), which an empty list
            // does not have.
            ASSERT_EQ(where.size(), 1) << "step " << fail << ' ' << image;
            // Photo slots 4 and 5 hold orders 1 and 2, hence the 3 taken off.
            EXPECT_EQ(OrderOf(image), where.first().toInt() - 3) << "step " << fail << ' ' << image;
        }
        EXPECT_EQ(Contents(S("B_Html")).size(), 2) << fail;
        // Leftovers in the work folder are accepted only as duplicates of an image that also
        // stands in a slot.
        for (const QString &left : Contents(S("B_Temp")))
            EXPECT_TRUE(Contents(S("B_Html")).contains(left)) << fail;
    }
}

TEST_F(Swap, MoveIntoAnEmptySlotAndPlansTravel)
{
    Put(S("B_Html/kaiin/1/z456p1.jpg"), "plan image");
    Put(S("B_plan/1/z456p1.zch"), "plan");
    Row(1, 1, "p", 1);
    Store(1).SwapSlots(1, 11);
    EXPECT_FALSE(QFileInfo::exists(app + S("B_Html/kaiin/1/z456p1.jpg")));
    EXPECT_EQ(TestSupport::ReadBytes(app + S("B_Html/kaiin/11/z456p11.jpg")), QByteArray("plan image"));
    EXPECT_EQ(TestSupport::ReadBytes(app + S("B_plan/11/z456p11.zch")), QByteArray("plan"));
    EXPECT_FALSE(QFileInfo::exists(app + S("B_plan/1/z456p1.zch")));
    // The slots of kind 1 run 1, 2, 11, 12, so slot 11 is the third position.
    EXPECT_EQ(OrderOf("p"), 3);

    // Two empty slots: nothing happens; a row whose file went is purged on the way.
    Row(1, 2, "gone");
    Store(1).SwapSlots(2, 12);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 画像マスタ WHERE コメント='gone'")).toInt(), 0);
}

TEST_F(Swap, ShiftingMoveWalksThroughTheNeighbours)
{
    // Orders 2 to 5 lie in slots 5 to 8, and each file contains its own order as text.
    for (int order : {2, 3, 4, 5}) {
        Put(S("B_Html/%1/z456p%1.jpg").arg(order + 3), QByteArray::number(order));
        Row(2, order, QByteArray::number(order).constData());
    }
    QStringList steps;
    // The move is a chain of swaps between neighbours. File "2" is carried from slot 5 to 8, while
    // "3", "4" and "5" each slip back by one slot.
    Store().MoveWithShift(5, 8, [&steps](qint32 from, qint32 to) { steps << S("%1>%2").arg(from).arg(to); });
    EXPECT_EQ(steps, (QStringList{S("5>6"), S("6>7"), S("7>8")}));
    for (const auto &[slot, content] : {std::pair{8, "2"}, {5, "3"}, {6, "4"}, {7, "5"}})
        EXPECT_EQ(TestSupport::ReadBytes(app + S("B_Html/%1/z456p%1.jpg").arg(slot)), QByteArray(content)) << slot;
    EXPECT_EQ(OrderOf("2"), 5);
    EXPECT_EQ(OrderOf("3"), 2);

    // Position 5 of the photos is followed by slot 13, not 9.
    Store().MoveWithShift(8, 13);
    EXPECT_EQ(TestSupport::ReadBytes(app + S("B_Html/13/z456p13.jpg")), QByteArray("2"));
    EXPECT_EQ(OrderOf("2"), 6);
}

TEST(PictMoveGrid, GeometryOfTheKinds)
{
    EXPECT_EQ(cPictMoveGrid::Rows(2, 0), 5);
    EXPECT_EQ(cPictMoveGrid::Rows(2, 24), 5);
    EXPECT_EQ(cPictMoveGrid::Rows(2, 25), 6);
    EXPECT_EQ(cPictMoveGrid::Rows(1, 4), 1);
    // Rows have five cells, so row 4, column 0 is index 20. Slots 4 to 8 cover indices 0 to 4 and
    // the rest continue from 13: 13 + (20 - 5) = 28.
    EXPECT_EQ(cPictMoveGrid::SlotOfCell(2, 4, 0), 28);
    EXPECT_EQ(cPictMoveGrid::SlotOfCell(2, 4, 4), 32);
    EXPECT_EQ(cPictMoveGrid::SlotOfCell(1, 0, 3), 12);
    EXPECT_EQ(cPictMoveGrid::NextSlot(2, 8), 13);
    EXPECT_EQ(cPictMoveGrid::PrevSlot(1, 11), 2);
    // Label takes the position within the kind, but SlotCaption takes the slot, so slot 6 is photo
    // 3.
    EXPECT_EQ(cPictMoveGrid::Label(2, 7), S("写真7"));
    EXPECT_EQ(cPictMoveGrid::SlotCaption(6), S("写真3"));
}

TEST_F(Swap, PreviewsAreSeventyPixelsWide)
{
    struct Case
    {
        // Heights for a width of 70: 480 x 70 / 640 = 52.5 gives 52, 800 x 70 / 600 gives 93 and
        // 1080 x 70 / 1920 gives 39.
        int w, h, previewHeight;
    } cases[] = {{640, 480, 52}, {600, 800, 93}, {1920, 1080, 39}};
    int slot = 4;
    // One store is kept for the whole test, as the preview folders are prepared on it before any
    // preview is asked for.
    cPictMoveStore store = Store();
    store.PreparePreviewFolders(false);
    for (const Case &c : cases) {
        QImage image(c.w, c.h, QImage::Format_RGB888);
        image.fill(Qt::gray);
        const QString rel = S("B_Html/%1/z456p%1.jpg").arg(slot);
        QDir().mkpath(QFileInfo(app + rel).path());
        ASSERT_TRUE(QImageWriter(app + rel, "JPEG").write(image));
        Row(2, slot - 3, "x");
        QString px, py;
        store.RefreshSlotPreviews(slot, slot, px, py);
        ASSERT_FALSE(px.isEmpty());
        EXPECT_EQ(QImageReader(px).size(), QSize(70, c.previewHeight)) << c.w;
        // Each case uses a slot of its own, so a preview made for an earlier picture cannot stand
        // in for this one.
        ++slot;
    }
}

} // namespace
