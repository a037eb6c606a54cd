// The name and address suggestion lists under 物件名 and 住所1: stepping in and out with the keys, taking a row with
// a double click, hiding when the focus leaves, and the read-only window's name box.
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "property/cEstFormState.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/ShippedMasters.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using TestSupport::S;

namespace {
class AutoComplete : public EstWinTest::Fixture
{
protected:
    EstWinTest::Owner owner;

    void SetUp() override
    {
        Fixture::SetUp();
        TestSupport::ClearShippedMasters(cDatabase(MainDb::Acquire()));
        StoreProperty(7, 0, S("青山ハイツ"));
        db.Execute(S("UPDATE B_物件 SET 物件名フリガナ='ｱｵﾔﾏﾊｲﾂ', 住所1='東京都港区' WHERE 物件番号=7"));
    }
    fEstMastEx *Open(bool readOnly)
    {
        auto *w = new fEstMastEx;
        EXPECT_NE(w->ShowSingle(7, readOnly, &owner), -1);
        QApplication::setActiveWindow(w);
        return w;
    }
    static QLineEdit *Box(fEstMastEx *w, const char *name) { return w->Widgets().As<QLineEdit>(S(name)); }
    static QTreeWidget *List(fEstMastEx *w, const char *name) { return w->Widgets().As<QTreeWidget>(S(name)); }
    // A conversion the input method hands over, as a typed kanji arrives.
    static void Commit(QWidget *box, const QString &text)
    {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(box, &e);
    }
    static void Focus(QWidget *box)
    {
        box->setFocus();
        QCoreApplication::processEvents();
    }
};
} // namespace

TEST_F(AutoComplete, KeysStepInAndOutAndADoubleClickOnTheBlankRowEmptiesNameAndReading)
{
    fEstMastEx *w = Open(false);
    QLineEdit *name = Box(w, "txtBukken");
    QTreeWidget *list = List(w, "lvwBukken");
    Focus(name);
    name->end(false);

    // Down opens the list with the focus on its first row; Up there goes back to the box.
    QTest::keyClick(name, Qt::Key_Down);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name);

    // Escape in the list, and Escape in the box, hide it.
    QTest::keyClick(name, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name);
    // The box came back with its caret where it was: the user selects the name to type over it.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    Commit(name, S("青"));
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());

    // Typing opens it again; a click into another box hides it.
    name->clear();
    Commit(name, S("青"));
    ASSERT_TRUE(list->isVisible());
    QLineEdit *other = Box(w, "txtAddress2");
    QTest::mouseClick(other, Qt::LeftButton);
    Focus(other);
    EXPECT_FALSE(list->isVisible());

    // A double click on the blank first row empties the name and its reading.
    Focus(name);
    QTest::keyClick(name, Qt::Key_Down);
    ASSERT_TRUE(list->isVisible());
    QTreeWidgetItem *blank = list->topLevelItem(0);
    const QRect at = list->visualItemRect(blank);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtBukken")), QString());
    EXPECT_EQ(w->Form().Text(S("txtFuri")), QString());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name);
}

TEST_F(AutoComplete, ReadOnlyWindowOpensTheAddressListOnDownButNotTheNameList)
{
    fEstMastEx *w = Open(true);
    for (const auto &[box, list, opens] :
         {std::tuple{"txtBukken", "lvwBukken", false}, std::tuple{"txtAddress1", "lvwAddress", true}}) {
        SCOPED_TRACE(box);
        Focus(Box(w, box));
        QTest::keyClick(Box(w, box), Qt::Key_Down);
        EXPECT_EQ(List(w, list)->isVisible(), opens);
        if (opens) {
            QTest::keyClick(List(w, list), Qt::Key_Down);
            QTest::keyClick(List(w, list), Qt::Key_Return);
            // The read-only window keeps its text.
            EXPECT_EQ(w->Form().Text(S("txtAddress1")), S("東京都港区"));
        }
    }
}

TEST_F(AutoComplete, ALongListShowsItsFirstRowsAtOnceAndEveryRowInOrderOnceTheWindowWaits)
{
    // More names than the first rows read, one of them with two readings where a page ends.
    cTransaction tx(db);
    for (int no = 100; no < 700; ++no)
        StoreProperty(no, 0, S("青葉%1").arg(no, 3, 10, QLatin1Char('0')));
    db.Execute(S("UPDATE B_物件 SET 物件名フリガナ=CASE WHEN 物件番号 % 2 = 0 THEN 'ｱｵﾊﾞ' ELSE 'ｱｵﾊﾞA' END WHERE "
                 "物件名='青葉149' OR 物件番号 BETWEEN 148 AND 151"));
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 物件名フリガナ) VALUES (900, 0, 0, '青葉149', "
                 "'ｾｲﾖｳ')"));
    tx.Commit();
    QStringList want{QString()};
    {
        cRecordset rs = db.OpenRecordset(S("SELECT DISTINCT 物件名,物件名フリガナ FROM B_物件 WHERE 物件名 LIKE '%青%' "
                                           "ORDER BY 物件名,物件名フリガナ"));
        for (; !rs.Eof(); rs.MoveNext())
            want << rs.Text(S("物件名")) + u'|' + rs.Text(S("物件名フリガナ"));
    }
    ASSERT_GT(want.size(), 600);

    fEstMastEx *w = Open(false);
    QLineEdit *name = Box(w, "txtBukken");
    QTreeWidget *list = List(w, "lvwBukken");
    Focus(name);
    name->clear();
    Commit(name, S("青"));
    ASSERT_TRUE(list->isVisible());
    // The keystroke itself shows the first rows, the blank entry selected.
    EXPECT_GT(list->topLevelItemCount(), 10);
    EXPECT_LT(list->topLevelItemCount(), want.size());
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    for (int tries = 0; list->topLevelItemCount() < want.size() && tries < 200; ++tries)
        QCoreApplication::processEvents();
    QStringList shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        shown << (i == 0 ? QString() : list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(1));
    EXPECT_EQ(shown, want);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));

    // A list closed while its rows come stops there; typing on fills it anew for the new text.
    Commit(name, S("葉1"));
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    Commit(name, S("4"));
    ASSERT_TRUE(list->isVisible());
    for (int tries = 0; tries < 50; ++tries)
        QCoreApplication::processEvents();
    QStringList names;
    for (int i = 1; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    EXPECT_EQ(names.size(), 11); // 青葉140 to 青葉149, the last with its second reading
    EXPECT_EQ(names.first(), S("青葉140"));
    EXPECT_EQ(names.last(), S("青葉149"));
}
