// The long texts' overflow boxes in the property master as the user meets them: typing in the open box, deleting
// until the text fits, a press on the field's caption and a scroll of the detail.
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "property/cEstFormState.h"
#include "property/windows/cEstWidgets.h"
#include "property/windows/dTagSupport.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/ShippedMasters.h"
#include "support/TestSupport.h"
#include "ui/cRibbon.h"
#include "ui/cTabOrder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using TestSupport::S;

namespace {
class OverflowBoxes : public EstWinTest::Fixture
{
protected:
    EstWinTest::Owner owner;

    void SetUp() override
    {
        Fixture::SetUp();
        TestSupport::ClearShippedMasters(cDatabase(MainDb::Acquire()));
    }
    fEstMastEx *Open()
    {
        StoreProperty(7, 3); // 建物全部 shows 備考 too
        auto *w = new fEstMastEx;
        EXPECT_NE(w->ShowSingle(7, false, &owner), -1);
        QApplication::setActiveWindow(w);
        return w;
    }
    // Presses the page ribbon that shows the box, as the user turns to its page.
    static void TurnTo(fEstMastEx *w, QWidget *box)
    {
        for (int i = 0; i < 3 && !box->isVisible(); ++i)
            if (auto *page = w->Widgets().As<cRibbon>(QStringLiteral("rbnSelect(%1)").arg(i)))
                QTest::mouseClick(page, Qt::LeftButton);
        ASSERT_TRUE(box->isVisible()) << box->objectName().toStdString();
    }
    static void Focus(QWidget *box)
    {
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    // A text just one character too wide for the box.
    static QString TooWide(fEstMastEx *w, QLineEdit *box)
    {
        const QFontMetrics fm(w->font());
        QString text;
        while (fm.horizontalAdvance(text) <= box->width())
            text += QLatin1Char('x');
        return text;
    }
};
} // namespace

TEST_F(OverflowBoxes, TypingMirrorsIntoTheFieldAndDeletingUntilItFitsClosesTheBox)
{
    fEstMastEx *w = Open();
    auto *field = w->Widgets().As<QLineEdit>(S("txtBikou"));
    auto *box = w->Widgets().As<QPlainTextEdit>(S("txtOFBikou"));
    ASSERT_TRUE(field && box);
    const QString wide = TooWide(w, field);
    TurnTo(w, field);
    field->setText(wide);
    field->setCursorPosition(3);
    Focus(field);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->textCursor().position(), 3);
    QTest::keyClicks(box, S("ab"));
    EXPECT_EQ(w->Form().Text(S("txtBikou")), wide.left(3) + S("ab") + wide.mid(3));
    // Deleting back to a fitting text closes the box and hands the focus and caret back to the field.
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    for (int i = 0; i < 4 && box->isVisible(); ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->cursorPosition(), int(field->text().size()));
    EXPECT_LE(QFontMetrics(w->font()).horizontalAdvance(field->text()), field->width());
}

TEST_F(OverflowBoxes, CaptionPressAndAScrollOfTheDetailCloseTheOpenBox)
{
    fEstMastEx *w = Open();
    struct Case
    {
        const char *field, *overflow;
        int label;
        const char *caption;
    };
    for (const Case &c :
         {Case{"txtTokki", "txtOFTokki", 73, "特記事項"}, Case{"txtBikou", "txtOFBikou", 74, "備考"},
          Case{"txtTokusyoku", "txtOFTokusyoku", 77, "特色"}, Case{"txtWebComm", "txtOFWebComm", 78, "Web"},
          Case{"txtMobComm", "txtOFMobComm", 79, "携帯Web"}}) {
        SCOPED_TRACE(c.field);
        auto *field = w->Widgets().As<QLineEdit>(S(c.field));
        auto *box = w->Widgets().As<QPlainTextEdit>(S(c.overflow));
        auto *label = w->Widgets().As<QLabel>(EstCtl::labBukken(c.label));
        ASSERT_TRUE(field && box && label);
        EXPECT_TRUE(label->text().contains(S(c.caption))) << label->text().toStdString();
        TurnTo(w, field);
        field->setText(TooWide(w, field));
        Focus(field);
        ASSERT_TRUE(box->isVisible());
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_FALSE(box->isVisible());
        // The text stays whole in the field.
        EXPECT_EQ(w->Form().Text(S(c.field)), TooWide(w, field));
    }

    // A scroll of the detail closes every open box.
    auto *field = w->Widgets().As<QLineEdit>(S("txtTokki"));
    auto *box = w->Widgets().As<QPlainTextEdit>(S("txtOFTokki"));
    TurnTo(w, field);
    Focus(field);
    ASSERT_TRUE(box->isVisible());
    QWidget *detail = w->Widgets().W(S("VSViewPort1"));
    ASSERT_NE(detail, nullptr);
    QScrollBar *bar = nullptr;
    for (QScrollBar *b : detail->findChildren<QScrollBar *>())
        if (b->orientation() == Qt::Vertical && b->maximum() > 0)
            bar = b;
    ASSERT_NE(bar, nullptr);
    bar->setValue(bar->value() + 40);
    QCoreApplication::processEvents();
    EXPECT_FALSE(box->isVisible());
}

// タグキー beside a long web comment: the tag goes round what the user selected in the open overflow box.
TEST_F(OverflowBoxes, TagButtonWrapsTheSelectionMadeInTheOpenOverflowBox)
{
    fEstMastEx *w = Open();
    auto *field = w->Widgets().As<QLineEdit>(S("txtWebComm"));
    auto *box = w->Widgets().As<QPlainTextEdit>(S("txtOFWebComm"));
    ASSERT_TRUE(field && box);
    TurnTo(w, field);
    const QString wide = TooWide(w, field);
    field->setText(wide);
    field->setCursorPosition(0);
    Focus(field);
    ASSERT_TRUE(box->isVisible());
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbTagCall(0)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    dTagSupport *tags = cSingleWindow<dTagSupport>::Existing();
    ASSERT_NE(tags, nullptr);
    QTest::mouseClick(tags->findChild<QPushButton *>(S("pbAction(0)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    const QString once = wide.left(1) + S("<b>") + wide.mid(1, 2) + S("</b>") + wide.mid(3);
    EXPECT_EQ(w->Form().Text(S("txtWebComm")), once);

    // With the tag window open, a selection made in the overflow box is what the next tag goes round.
    Focus(field);
    ASSERT_TRUE(box->isVisible());
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QTest::mouseClick(tags->findChild<QPushButton *>(S("pbAction(0)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtWebComm")), once.chopped(1) + S("<b>x</b>"));
    cSingleWindow<dTagSupport>::Unload();
}

// Typed into an open box: 特記事項 drops | ' [ at once, the web comment keeps them; Enter moves on from the field,
// Shift+Enter back before it.
TEST_F(OverflowBoxes, OpenBoxDropsForbiddenCharactersWhereTheFieldDoesAndEnterMovesFromTheField)
{
    fEstMastEx *w = Open();
    struct Case
    {
        const char *field, *overflow;
        bool strips;
    };
    for (const Case &c : {Case{"txtTokki", "txtOFTokki", true}, Case{"txtWebComm", "txtOFWebComm", false}}) {
        SCOPED_TRACE(c.field);
        auto *field = w->Widgets().As<QLineEdit>(S(c.field));
        auto *box = w->Widgets().As<QPlainTextEdit>(S(c.overflow));
        TurnTo(w, field);
        const QString wide = TooWide(w, field);
        field->setText(wide);
        Focus(field);
        ASSERT_TRUE(box->isVisible());
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, S("a|b'c[d"));
        QCoreApplication::processEvents();
        const QString want = wide + (c.strips ? S("abcd") : S("a|b'c[d"));
        EXPECT_EQ(w->Form().Text(S(c.field)), want);
        EXPECT_EQ(box->toPlainText(), want);

        cTabOrder &order = w->TabOrder();
        const int at = order.TabIndexOf(field);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(box->isVisible());
        EXPECT_GT(order.TabIndexOf(QApplication::focusWidget()), at);
        EXPECT_LE(order.TabIndexOf(QApplication::focusWidget()), order.LastTab());
        Focus(field);
        ASSERT_TRUE(box->isVisible());
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        EXPECT_LT(order.TabIndexOf(QApplication::focusWidget()), at);
    }
}
