// The image order dialog as a user meets it: the grid of a kind, the up and down buttons, Ctrl+click swaps and
// the shifting move, each checked on the files and rows it changes.
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "images/windows/fPictMove.h"
#include "support/ImageStoreTest.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

using TestSupport::S;

namespace {

class PictMove : public ImageTest::Fixture
{
protected:
    // A photo of the given order, a JPEG whose width tells it apart.
    void Photo(int order)
    {
        const int slot = cImageObject::PictureFolder(2, order).toInt();
        const QString path = app + S("B_Html/%1/k7p%1.jpg").arg(slot);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(100 + order, 75, QImage::Format_RGB888);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(QImageWriter(path, "JPEG").write(image));
        db.Execute(
            S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント) VALUES (7, 2, ?, 1, 0, ?)"),
            {order, QString::number(order)});
    }
    int OrderOf(int comment)
    {
        return db.Scalar(S("SELECT 表示順 FROM 画像マスタ WHERE コメント=?"), {QString::number(comment)}).toInt();
    }
    std::unique_ptr<fPictMove> Open(int kind)
    {
        auto d = std::make_unique<fPictMove>(nullptr, &img);
        d->set_pictmove_mode(qint16(kind));
        d->set_pictmove_BukkenNo(7);
        d->set_pictmove_BukkenClass(0);
        d->set_pictmove_BukkenSyubetu(0);
        d->LoadThumbnails();
        d->show();
        return d;
    }
    void Click(fPictMove &d, int row, int column, Qt::KeyboardModifiers mods = {})
    {
        auto *box = d.findChild<QTableWidget *>(S("VsBox"));
        box->scrollToItem(box->item(row, column));
        const QRect r = box->visualItemRect(box->item(row, column));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, mods, r.center());
    }
    QPushButton *Button(fPictMove &d, const char *name) { return d.findChild<QPushButton *>(S(name)); }
};

TEST_F(PictMove, GridsOfAKindWithoutRows)
{
    auto photos = Open(2);
    auto *box = photos->findChild<QTableWidget *>(S("VsBox"));
    EXPECT_EQ(box->rowCount(), 5);
    EXPECT_EQ(box->columnCount(), 5);
    EXPECT_EQ(box->item(4, 4)->text(), S("写真25"));
    EXPECT_EQ(photos->findChild<QTableWidget *>(S("VSFlexGrid1"))->rowCount(), 25);
    EXPECT_TRUE(photos->findChild<QLabel *>(S("Label1"))->text().startsWith(S("画像の順序の変更")));
    EXPECT_FALSE(Button(*photos, "pbOK")->isVisible());
    auto plans = Open(1);
    box = plans->findChild<QTableWidget *>(S("VsBox"));
    EXPECT_EQ(box->rowCount(), 1);
    EXPECT_EQ(box->item(0, 3)->text(), S("間取4"));
}

TEST_F(PictMove, DownFromTheFifthPhotoReachesSlotThirteen)
{
    Photo(5);
    auto d = Open(2);
    Click(*d, 0, 4);
    QTest::mouseClick(Button(*d, "pbSignDown"), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(app + S("B_Html/13/k7p13.jpg")));
    EXPECT_FALSE(QFileInfo::exists(app + S("B_Html/8/k7p8.jpg")));
    EXPECT_EQ(OrderOf(5), 6);
    EXPECT_TRUE(d->Changed());
    EXPECT_EQ(d->Source(), QPoint(1, 0));
    auto *box = d->findChild<QTableWidget *>(S("VsBox"));
    EXPECT_FALSE(box->item(1, 0)->icon().isNull());
    EXPECT_TRUE(box->item(0, 4)->icon().isNull());

    // Up again, and up on the first position does nothing.
    QTest::mouseClick(Button(*d, "pbSignUp"), Qt::LeftButton);
    EXPECT_EQ(OrderOf(5), 5);
    Click(*d, 0, 0);
    QTest::mouseClick(Button(*d, "pbSignUp"), Qt::LeftButton);
    EXPECT_EQ(OrderOf(5), 5);
}

// Files copied from an earlier office keep upper-case names (K7P4.JPG): a move takes them away whatever their
// case, and a file of another case lying where the image goes (one without a row) goes too, so each slot holds the
// one file of its image.
TEST_F(PictMove, DownMovesFilesOfUpperCaseNamesWithoutLeavingThemBehind)
{
    const auto upper = [this](int slot) {
        const QString dir = app + S("B_Html/%1/").arg(slot);
        ASSERT_TRUE(QFile::rename(dir + S("k7p%1.jpg").arg(slot), dir + S("K7P%1.JPG").arg(slot)));
    };
    const auto files = [this](int slot) { return QDir(app + S("B_Html/%1").arg(slot)).entryList(QDir::Files); };
    const auto width = [this](int slot) { return QImage(app + S("B_Html/%1/k7p%1.jpg").arg(slot)).width(); };
    struct Case
    {
        const char *what;
        bool second, secondUpper, orphan;
        QStringList slot4, slot5;
        int width4, width5;
    };
    const Case cases[] = {
        {"both upper", true, true, false, {S("k7p4.jpg")}, {S("k7p5.jpg")}, 102, 101},
        {"first upper, second lower", true, false, false, {S("k7p4.jpg")}, {S("k7p5.jpg")}, 102, 101},
        {"into an empty slot", false, false, false, {}, {S("k7p5.jpg")}, 0, 101},
        {"over a file without a row", false, false, true, {}, {S("k7p5.jpg")}, 0, 101},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.Execute(S("DELETE FROM 画像マスタ"));
        QDir(app + S("B_Html")).removeRecursively();
        Photo(1);
        upper(4);
        if (c.second) {
            Photo(2);
            if (c.secondUpper)
                upper(5);
        }
        if (c.orphan) {
            QDir().mkpath(app + S("B_Html/5"));
            QImage stray(50, 50, QImage::Format_RGB888);
            stray.fill(Qt::red);
            ASSERT_TRUE(QImageWriter(app + S("B_Html/5/K7P5.JPG"), "JPEG").write(stray));
        }
        auto d = Open(2);
        Click(*d, 0, 0);
        QTest::mouseClick(Button(*d, "pbSignDown"), Qt::LeftButton);
        EXPECT_EQ(files(4), c.slot4);
        EXPECT_EQ(files(5), c.slot5);
        EXPECT_EQ(width(4), c.width4);
        EXPECT_EQ(width(5), c.width5);
        EXPECT_EQ(OrderOf(1), 2);
    }
}

TEST_F(PictMove, CtrlClickSwapsAndTheCheckBoxShifts)
{
    for (int order : {2, 3, 4, 5})
        Photo(order);
    auto d = Open(2);
    Click(*d, 0, 1);
    Click(*d, 0, 3, Qt::ControlModifier);
    EXPECT_TRUE(Button(*d, "pbOK")->isVisible());
    EXPECT_FALSE(Button(*d, "pbSignUp")->isEnabled());
    // A third cell with Ctrl asks; No keeps the two marks.
    TestSupport::Script().Expect(S("3箇所以上複数選択することはできません。"), Mb::No);
    Click(*d, 0, 2, Qt::ControlModifier);
    QTest::mouseClick(Button(*d, "pbOK"), Qt::LeftButton);
    EXPECT_EQ(OrderOf(2), 4);
    EXPECT_EQ(OrderOf(4), 2);
    EXPECT_EQ(d->Source(), QPoint(0, 3));

    // Shifting: the image of position 1 (photo 4 now) walks to position 5 after the question.
    TestSupport::tick(d->findChild<QCheckBox *>(S("chkMove")));
    Click(*d, 0, 1);
    Click(*d, 0, 4, Qt::ControlModifier);
    TestSupport::Script().Expect(S("写真2を写真5まで入替移動します。\r\nよろしいですか？"), Mb::Yes);
    QTest::mouseClick(Button(*d, "pbOK"), Qt::LeftButton);
    EXPECT_EQ(OrderOf(4), 5);
    EXPECT_EQ(OrderOf(3), 2);
    EXPECT_EQ(OrderOf(2), 3);
    EXPECT_EQ(OrderOf(5), 4);
    EXPECT_EQ(d->Source(), QPoint(0, 4));
}

// A press beside the cells is a plain press: the grid's current cell alone keeps its border and is the source,
// 確定 goes and ▲▼ come back, and the next Ctrl+click chooses a destination again.
TEST_F(PictMove, APressBesideTheCellsLeavesTheCurrentCellAloneMarked)
{
    auto d = Open(1);
    auto *box = d->findChild<QTableWidget *>(S("VsBox"));
    Click(*d, 0, 1);
    Click(*d, 0, 3, Qt::ControlModifier);
    ASSERT_EQ(d->Marks().size(), 2);
    ASSERT_TRUE(Button(*d, "pbOK")->isVisible());
    const QRect row = box->visualItemRect(box->item(0, 0));
    ASSERT_LT(row.bottom() + 20, box->viewport()->height());
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(row.center().x(), row.bottom() + 20));
    EXPECT_EQ(d->Marks(), QSet<int>{3});
    EXPECT_EQ(d->Source(), QPoint(0, 3));
    EXPECT_FALSE(Button(*d, "pbOK")->isVisible());
    EXPECT_TRUE(Button(*d, "pbSignUp")->isEnabled());
    Click(*d, 0, 0, Qt::ControlModifier);
    EXPECT_EQ(d->Marks(), (QSet<int>{0, 3}));
    EXPECT_TRUE(Button(*d, "pbOK")->isVisible());
    EXPECT_FALSE(Button(*d, "pbSignUp")->isEnabled());
}

// While a move runs the dialog is disabled and waiting messages still run: a click on the grid then keeps the two
// marks and 確定, though the grid's filter sees it.
TEST_F(PictMove, TheDisabledGridKeepsItsMarks)
{
    for (int order : {2, 3, 4})
        Photo(order);
    auto d = Open(2);
    Click(*d, 0, 1);
    Click(*d, 0, 3, Qt::ControlModifier);
    ASSERT_TRUE(Button(*d, "pbOK")->isVisible());
    d->setEnabled(false);
    Click(*d, 0, 2);
    Click(*d, 0, 2, Qt::ControlModifier);
    d->setEnabled(true);
    EXPECT_TRUE(Button(*d, "pbOK")->isVisible());
    EXPECT_FALSE(Button(*d, "pbSignUp")->isEnabled());
    EXPECT_EQ(d->Source(), QPoint(0, 1));
}

TEST_F(PictMove, ListModeSwapsWithTheTickedRow)
{
    Photo(1);
    auto d = Open(2);
    QTest::mouseClick(d->findChild<QWidget *>(S("optMode(1)")), Qt::LeftButton);
    EXPECT_TRUE(d->findChild<QLabel *>(S("Label1"))->text().startsWith(S("選択済みの画像")));
    auto *list = d->findChild<QTableWidget *>(S("VSFlexGrid1"));
    ASSERT_TRUE(list->isVisible());
    // The 選択 column holds check boxes, every one unticked at loading; a click on a row ticks that row alone.
    const auto ticked = [list] {
        QList<int> rows;
        for (int r = 0; r < list->rowCount(); ++r) {
            EXPECT_TRUE(list->item(r, 0)->text().isEmpty()) << r;
            if (list->item(r, 0)->checkState() == Qt::Checked)
                rows << r;
            else
                EXPECT_EQ(list->item(r, 0)->checkState(), Qt::Unchecked) << r;
        }
        return rows;
    };
    const auto clickRow = [list](int row, int column) {
        list->scrollToItem(list->item(row, column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, column)).center());
    };
    EXPECT_EQ(ticked(), QList<int>{});
    QTest::mouseClick(Button(*d, "pbOK"), Qt::LeftButton); // nothing ticked: nothing happens
    EXPECT_EQ(OrderOf(1), 1);
    clickRow(3, 0);
    EXPECT_EQ(ticked(), QList<int>{3});
    clickRow(6, 1);
    EXPECT_EQ(ticked(), QList<int>{6});
    QTest::mouseClick(Button(*d, "pbOK"), Qt::LeftButton);
    EXPECT_EQ(OrderOf(1), 7);
    TestSupport::Script().Expect(S("移動先と移動元が同じです！"), Mb::OK);
    QTest::mouseClick(Button(*d, "pbOK"), Qt::LeftButton);
}

// The thumbnail columns share the grid's width: a fifth each for photos, a quarter for floor plans, in both modes
// and after the window is resized, so every position shows whole without scrolling sideways.
TEST_F(PictMove, ThumbnailColumnsShareTheGridsWidth)
{
    for (const auto &[kind, columns] : {std::pair{2, 5}, std::pair{1, 4}}) {
        SCOPED_TRACE(kind);
        auto d = Open(kind);
        auto *box = d->findChild<QTableWidget *>(S("VsBox"));
        const auto fits = [&](const char *when) {
            QApplication::processEvents();
            const int share = box->viewport()->width() / columns;
            ASSERT_EQ(box->columnCount(), columns) << when;
            for (int c = 0; c < columns; ++c)
                EXPECT_EQ(box->columnWidth(c), share) << when << " column " << c;
            EXPECT_FALSE(box->horizontalScrollBar()->isVisible()) << when;
        };
        fits("opened");
        QTest::mouseClick(d->findChild<QWidget *>(S("optMode(1)")), Qt::LeftButton);
        fits("with the list beside");
        d->resize(900, 700);
        fits("widened");
        QTest::mouseClick(d->findChild<QWidget *>(S("optMode(0)")), Qt::LeftButton);
        fits("back without the list");
    }
}

// The keyboard through the dialog in each of its states: Tab goes through the mode, the check box, the grid, the list
// when it is shown and the buttons that can be pressed, and back; Shift+Tab the other way. The list keeps no Tab.
TEST_F(PictMove, TabAndShiftTabGoThroughEachStateOfTheDialog)
{
    Photo(2);
    Photo(3);
    const struct
    {
        const char *state;
        QStringList order;
    } cases[] = {
        {"neighbours", {S("optMode(0)"), S("chkMove"), S("VsBox"), S("pbSignUp"), S("pbSignDown"), S("pbClose")}},
        {"a destination chosen", {S("optMode(0)"), S("chkMove"), S("VsBox"), S("pbOK"), S("pbClose")}},
        {"list", {S("optMode(1)"), S("chkMove"), S("VsBox"), S("VSFlexGrid1"), S("pbOK"), S("pbClose")}},
    };
    auto d = Open(2);
    QApplication::setActiveWindow(d.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        if (QByteArray(c.state) == "a destination chosen") {
            Click(*d, 0, 1);
            Click(*d, 0, 2, Qt::ControlModifier);
        } else if (QByteArray(c.state) == "list") {
            QTest::mouseClick(d->findChild<QWidget *>(S("optMode(1)")), Qt::LeftButton);
        }
        d->findChild<QWidget *>(c.order.first())->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(TestSupport::TabWalk(int(c.order.size())), c.order.mid(1) << c.order.first());
        QStringList backward;
        for (qsizetype i = c.order.size() - 1; i >= 0; --i)
            backward << c.order[i];
        EXPECT_EQ(TestSupport::TabWalk(int(c.order.size()), true), backward);
    }
}

// The grid takes no key in the neighbour mode, but Tab still leaves it; 閉じる answers whether anything moved.
TEST_F(PictMove, KeysLeaveTheGridAloneAndCloseAnswersTheChange)
{
    Photo(1);
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move);
        fPictMove d(nullptr, &img);
        d.set_pictmove_mode(2);
        d.set_pictmove_BukkenNo(7);
        d.set_pictmove_BukkenClass(0);
        d.set_pictmove_BukkenSyubetu(0);
        TestSupport::whenShown(S("fPictMove"), [&](QWidget *w) {
            auto *box = w->findChild<QTableWidget *>(S("VsBox"));
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Right);
            EXPECT_EQ(box->currentColumn(), 0);
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_NE(w->focusWidget(), box);
            if (move)
                QTest::mouseClick(w->findChild<QPushButton *>(S("pbSignDown")), Qt::LeftButton);
            TestSupport::clickToClose(w, "pbClose");
        });
        EXPECT_EQ(d.sub_load(), move);
        EXPECT_EQ(OrderOf(1), move ? 2 : 1);
    }
}

TEST_F(PictMove, TheMouseOverACellShowsItsLabel)
{
    Photo(7);
    auto d = Open(2);
    auto *box = d->findChild<QTableWidget *>(S("VsBox"));
    box->scrollToItem(box->item(1, 1));
    const QPoint at = box->visualItemRect(box->item(1, 1)).center();
    QTest::mouseMove(box->viewport(), at);
    QHelpEvent hover(QEvent::ToolTip, at, box->viewport()->mapToGlobal(at));
    QApplication::sendEvent(box->viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), S("写真7"));
    QToolTip::hideText();
}

} // namespace
