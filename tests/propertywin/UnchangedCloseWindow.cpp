// Closing a property the user only looked at asks nothing: focus moves through the boxes, a ribbon pressed and
// pressed back, a text typed and taken back. A real change is asked about, and No keeps the window.
#include "core/Prompt.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "property/cEstFormState.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/ShippedMasters.h"
#include "support/TestSupport.h"
#include "ui/cRibbon.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using TestSupport::S;
using TestSupport::Script;

namespace {
class UnchangedClose : public EstWinTest::Fixture
{
protected:
    EstWinTest::Owner owner;

    void SetUp() override
    {
        Fixture::SetUp();
        TestSupport::ClearShippedMasters(cDatabase(MainDb::Acquire()));
        // 売マンション with its price and monthly fees, shown grouped once left.
        StoreProperty(7, 1, S("ハイツ7"));
        db.Execute(S("UPDATE B_物件 SET 価格=3000, 管理費=15000, 修繕積立費=8000, 駐車場月額=12000, "
                     "建物面積=65.5 WHERE 物件番号=7"));
    }
    fEstMastEx *Open()
    {
        auto *w = new fEstMastEx;
        EXPECT_NE(w->ShowSingle(7, false, &owner), -1);
        QApplication::setActiveWindow(w);
        return w;
    }
    static void Focus(QWidget *box)
    {
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
};
} // namespace

TEST_F(UnchangedClose, LookingThroughTheBoxesAndUndoingAChangeAsksNothing)
{
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button ? "閉じる" : "title bar");
        QPointer<fEstMastEx> w = Open();
        for (const char *name : {"txtKakaku", "txtKanrihi", "txtSyuzenhi", "txtParkingPrice", "txtBukken"})
            if (auto *box = w->Widgets().As<QLineEdit>(S(name)); box && box->isVisible())
                Focus(box);
        // 物件名 would take the typed letter into its reading: 住所2 keeps to itself.
        auto *name = w->Widgets().As<QLineEdit>(S("txtAddress2"));
        Focus(name);
        name->end(false);
        QTest::keyClicks(name, S("x"));
        QTest::keyClick(name, Qt::Key_Backspace);
        auto *ad = w->Widgets().As<cRibbon>(S("rbnAdPermit"));
        ASSERT_NE(ad, nullptr);
        QTest::mouseClick(ad, Qt::LeftButton);
        QTest::mouseClick(ad, Qt::LeftButton);
        Focus(w->Widgets().W(S("txtKakaku")));
        if (button)
            QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbOperator(9)")), Qt::LeftButton);
        else
            EstWinTest::TitleBarClose(w);
        EstWinTest::Settle();
        EXPECT_TRUE(w.isNull());
        EXPECT_TRUE(Script().History().isEmpty());
    }
}

TEST_F(UnchangedClose, ARealChangeIsAskedAboutAndNoKeepsTheWindow)
{
    QPointer<fEstMastEx> w = Open();
    auto *price = w->Widgets().As<QLineEdit>(S("txtKakaku"));
    Focus(price);
    price->clear();
    QTest::keyClicks(price, S("2980"));
    Focus(w->Widgets().W(S("txtBukken")));
    Script().Expect(S("変更内容未登録"), Mb::No);
    EstWinTest::TitleBarClose(w);
    EstWinTest::Settle();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Form().Text(S("txtKakaku")), S("2,980"));
    EXPECT_EQ(Script().History().size(), 1);
}

// The REINS import leaves the cost rows' name and amount at the columns' default, Null: closing such a property
// raises no error and asks nothing, on opening and after 登録 alike.
TEST_F(UnchangedClose, CostRowsLeftNullByTheImportCloseWithoutAnErrorOrAQuestion)
{
    db.Execute(S("DELETE FROM 諸費用マスタ WHERE 物件番号=7"));
    for (int i = 0; i < 4; ++i)
        db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順, 単位) VALUES (7, ?, '円')"), {i});
    db.Execute(S("UPDATE B_物件 SET 登録日='24/04/01' WHERE 物件番号=7"));
    ASSERT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 諸費用マスタ WHERE 諸費用名 IS NULL AND 諸費用額 IS NULL")).toInt(), 4);

    QPointer<fEstMastEx> w = Open();
    w->close();
    EstWinTest::Settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(Script().History().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();

    w = Open();
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbOperator(4)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbOperator(9)")), Qt::LeftButton);
    EstWinTest::Settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(Script().History().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
}

// A cost row the import left Null holds "" and 0 as far as the change check is concerned: a name or an amount typed
// into it is a change, and the title bar's close asks before it is lost.
TEST_F(UnchangedClose, AValueTypedIntoACostRowLeftNullIsAskedAbout)
{
    db.Execute(S("DELETE FROM 諸費用マスタ WHERE 物件番号=7"));
    for (int i = 0; i < 4; ++i)
        db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順, 単位) VALUES (7, ?, '円')"), {i});
    for (const auto &[box, typed] : {std::pair{"txtSyohiyou(0)", "5000"}, std::pair{"txtKoumoku(0)", "survey"}}) {
        SCOPED_TRACE(box);
        QPointer<fEstMastEx> w = Open();
        auto *field = w->Widgets().As<QLineEdit>(S(box));
        ASSERT_NE(field, nullptr);
        for (int page = 0; page < 3 && !field->isVisible(); ++page)
            QTest::mouseClick(w->Widgets().W(S("rbnSelect(%1)").arg(page)), Qt::LeftButton);
        QTest::mouseClick(field, Qt::LeftButton);
        QCoreApplication::processEvents();
        // A name box with its choices takes the typing in the drop-down laid over it.
        QWidget *typing = QApplication::focusWidget();
        ASSERT_NE(typing, nullptr);
        QTest::keyClicks(typing, S(typed));
        QTest::keyClick(typing, Qt::Key_Tab);
        QCoreApplication::processEvents();
        const qsizetype asked = Script().History().size();
        Script().Expect(S("変更内容未登録"), Mb::No);
        EstWinTest::TitleBarClose(w);
        EstWinTest::Settle();
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Script().History().size(), asked + 1);
        EXPECT_EQ(w->Form().Text(S(box)).remove(QLatin1Char(',')), S(typed));
        Script().Expect(S("変更内容未登録"), Mb::Yes);
        EstWinTest::TitleBarClose(w);
        EstWinTest::Settle();
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(Script().History().size(), asked + 2);
    }
}
