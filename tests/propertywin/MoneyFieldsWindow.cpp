// The price group's boxes as the user types into them and leaves them: the keys each box takes, the text shown
// while focused and once left, the income tip and the fixed choices of 消費税 and 現状・予想.
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "property/cEstFormState.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/ShippedMasters.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using TestSupport::S;

namespace {
// Fixture for the price boxes: a test stores property 7, opens it in the real window and sends it
// focus changes, keys and clicks, then compares the widgets' text with what Form() reports.
class MoneyFields : public EstWinTest::Fixture
{
protected:
    EstWinTest::Owner owner;

    void SetUp() override
    {
        Fixture::SetUp();
        TestSupport::ClearShippedMasters(cDatabase(MainDb::Acquire()));
    }
    // 建物一部 shows every box of the group.
    fEstMastEx *Open()
    {
        StoreProperty(7, 4);
        auto *w = new fEstMastEx;
        // EXPECT rather than ASSERT, because an ASSERT macro can't be used in a function that
        // returns a value.
        EXPECT_NE(w->ShowSingle(7, false, &owner), -1);
        // Qt gives keyboard focus only within the active window, so without this the boxes would
        // get no focus events and no text would be reformatted.
        QApplication::setActiveWindow(w);
        return w;
    }
    static QLineEdit *Box(fEstMastEx *w, const char *name) { return w->Widgets().As<QLineEdit>(S(name)); }
    static void Focus(QWidget *box)
    {
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
};
} // namespace

TEST_F(MoneyFields, BoxesFilterTheirKeysAndShowPlainWhileFocusedAndFormattedWhenLeft)
{
    fEstMastEx *w = Open();
    // Takes the focus so that the box under test loses it, which triggers the formatting.
    QLineEdit *elsewhere = Box(w, "txtBukken");
    struct Case
    {
        const char *box, *keys, *typed, *left, *focused;
    };
    // In the first row the letter, the comma and the second point are refused, giving 1234.56789.
    // Leaving the box cuts to four decimals without rounding (.5678, not .5679) and adds the
    // comma. Coming back removes only the comma, so the fifth decimal stays lost. The rows from
    // txtKanrihi on refuse the point as well: 15.0a00 becomes 15000.
    const Case cases[] = {
        {"txtKakaku", "1a2,34.56.789", "1234.56789", "1,234.5678", "1234.5678"},
        {"txtTuboTanka", "12.3x45678", "12.345678", "12.3456", "12.3456"},
        {"txtNensyuu", "12,00", "1200", "1,200", "1200"},
        {"txtRimawari", "1.2.5", "1.25", "1.25", "1.25"},
        {"txtKanrihi", "15.0a00", "15000", "15,000", "15000"},
        {"txtSyuzenhi", "8,000", "8000", "8,000", "8000"},
        {"txtParkingPrice", "12.000", "12000", "12,000", "12000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit *box = Box(w, c.box);
        ASSERT_NE(box, nullptr);
        Focus(box);
        // Drops whatever the box already shows, so that the text compared comes from these keys
        // alone.
        box->clear();
        QTest::keyClicks(box, S(c.keys));
        EXPECT_EQ(box->text(), S(c.typed));
        Focus(elsewhere);
        EXPECT_EQ(box->text(), S(c.left));
        EXPECT_EQ(w->Form().Text(S(c.box)), S(c.left));
        Focus(box);
        EXPECT_EQ(box->text(), S(c.focused));
        // An emptied box stays empty both ways.
        box->clear();
        Focus(elsewhere);
        EXPECT_EQ(box->text(), QString());
        Focus(box);
        EXPECT_EQ(box->text(), QString());
    }
    // The income tip follows 年間収入, and says what it shows while the box is empty.
    QLineEdit *income = Box(w, "txtNensyuu");
    // The loop above left this box empty, so the keys alone make up its value.
    Focus(income);
    QTest::keyClicks(income, S("1200"));
    Focus(elsewhere);
    // 1200 a year over 12 months gives 100.00.
    EXPECT_EQ(w->Widgets().W(EstCtl::labBukken(14))->toolTip(), S("月額収入：100.00万円"));
    Focus(income);
    income->clear();
    Focus(elsewhere);
    EXPECT_EQ(w->Widgets().W(EstCtl::labBukken(14))->toolTip(), S("おおよその月額収入が表示されます"));
}

TEST_F(MoneyFields, TaxAndIncomeStatusOfferTheirFixedChoices)
{
    fEstMastEx *w = Open();
    // One combo box serves both fields, so its list has to change with the field clicked.
    auto *drop = w->Widgets().As<QComboBox>(S("cmbDropDown"));
    ASSERT_NE(drop, nullptr);
    for (const auto &[box, choices] : {std::pair{"txtZei", QStringList{S("税込"), S("税別"), S("税無")}},
                                       std::pair{"txtStatus", QStringList{S("現状"), S("予想")}}}) {
        SCOPED_TRACE(box);
        QTest::mouseClick(Box(w, box), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(drop->isVisible());
        QStringList shown;
        // Blank entries are skipped; the rest must match in order as well as in content.
        for (int i = 0; i < drop->count(); ++i)
            if (!drop->itemText(i).isEmpty())
                shown << drop->itemText(i);
        EXPECT_EQ(shown, choices);
        TestSupport::chooseWithKeys(drop, drop->findText(choices.last()));
        // The choice is read from the form only after the focus has moved on.
        Focus(Box(w, "txtBukken"));
        EXPECT_EQ(w->Form().Text(S(box)), choices.last());
    }
}
