#include "ui/SysLibForms.h"
#include "core/AppContext.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "support/TestSupport.h"
#include "ui/IPostalSearch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TestSupport::ErrorOf;
using TestSupport::S;

// The postal master's search, answering with a choice or a close, and recording what it was given.
class StubSearch : public IPostalSearch
{
public:
    bool choose = false;
    QString code, address, table;
    qint32 left = 0, top = 0;
    qint16 callType = 0, customer = 0;
    bool buttonEnabled = true, postalEnabled = true;
    QWidget *button = nullptr;
    QWidget *postal = nullptr;

    qint32 PostSearch(QString &postalCode, QString &addr, const QString &tableName, qint32 l, qint32 t, qint16 call,
                      qint16 customerTable) override
    {
        code = postalCode;
        address = addr;
        table = tableName;
        left = l;
        top = t;
        callType = call;
        customer = customerTable;
        buttonEnabled = button->isEnabled();
        postalEnabled = postal->isEnabled();
        if (!choose)
            return 1;
        postalCode = S("330-0802");
        addr = S("埼玉県さいたま市大宮区宮町");
        return 0;
    }
};

class Forms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setObjectName(S("fGyosyaMast"));
        auto *layout = new QVBoxLayout(&window);
        postal = new QLineEdit(&window);
        postal->setObjectName(S("txtYubin"));
        address = new QLineEdit(&window);
        address->setObjectName(S("txtJyusyo"));
        button = new QPushButton(&window);
        button->setObjectName(S("cmdYubin"));
        layout->addWidget(postal);
        layout->addWidget(address);
        layout->addWidget(button);
        window.move(100, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        stub.button = button;
        stub.postal = postal;
        SysLib::SetPostalSearch(&stub);
    }
    void TearDown() override
    {
        SysLib::SetPostalSearch(nullptr);
        gWindowPlacements = {};
    }

    QWidget window;
    QLineEdit *postal = nullptr;
    QLineEdit *address = nullptr;
    QPushButton *button = nullptr;
    StubSearch stub;
};

} // namespace

TEST_F(Forms, PostalSearchClosedWithoutChoice)
{
    postal->setText(S("330|'"));
    address->setText(S("大宮[区"));
    button->setFocus();
    SysLib::PostalCodeSearch(&window, postal, address, button, 50, 203, false, 1, false);
    EXPECT_EQ(stub.code, S("330"));
    EXPECT_EQ(stub.address, S("大宮区"));
    EXPECT_EQ(stub.table, S("郵便番号"));
    EXPECT_EQ(stub.left, (window.x() + 50) * 15);
    EXPECT_EQ(stub.top, (window.y() + 203) * 15);
    EXPECT_EQ(stub.callType, 1);
    EXPECT_EQ(stub.customer, 0);
    EXPECT_FALSE(stub.buttonEnabled);
    EXPECT_FALSE(stub.postalEnabled);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(postal->isEnabled());
    EXPECT_EQ(postal->text(), S("330")) << "the boxes keep their texts less the forbidden characters";
    EXPECT_EQ(address->text(), S("大宮区"));
    EXPECT_EQ(QApplication::focusWidget(), postal);
}

TEST_F(Forms, PostalSearchWithChoice)
{
    stub.choose = true;
    postal->setText(S("330"));
    SysLib::PostalCodeSearch(&window, postal, address, button, 95, 245, true, 1, false);
    EXPECT_EQ(stub.table, S("郵便番号_顧客"));
    EXPECT_EQ(stub.customer, -1);
    EXPECT_EQ(postal->text(), S("330-0802"));
    EXPECT_EQ(address->text(), S("埼玉県さいたま市大宮区宮町"));
    EXPECT_EQ(QApplication::focusWidget(), address);
    EXPECT_EQ(address->cursorPosition(), address->text().size()) << "so the house number can be typed on";
    EXPECT_FALSE(address->inputMethodHints().testFlag(Qt::ImhPreferLatin));

    button->setFocus();
    SysLib::PostalCodeSearch(&window, postal, address, button, 95, 245, false, 1, true);
    EXPECT_EQ(QApplication::focusWidget(), button) << "no-focus leaves the focus";

    SysLib::SetPostalSearch(nullptr);
    EXPECT_EQ(ErrorOf([&] { SysLib::PostalCodeSearch(&window, postal, address, button, 0, 0, false, 1, false); }), 91);
}

TEST_F(Forms, RestoreAndSaveFormPosition)
{
    gWindowPlacements[8] = {-120, 300, 0, 9000, 1};
    QWidget w;
    SysLib::RestoreFormPosition(&w, 8, 460, 504);
    EXPECT_EQ(w.pos(), QPoint(0, 20)) << "a negative left becomes 0";
    EXPECT_EQ(w.size(), QSize(460, 600)) << "a stored width of 0 becomes the minimum";
    EXPECT_EQ(w.windowState(), Qt::WindowNoState) << "stored minimised, opened normal";

    gWindowPlacements[9] = {1500, 1500, 9000, 9000, 2};
    QWidget m;
    SysLib::RestoreFormPosition(&m, 9, 100, 100);
    EXPECT_TRUE(m.windowState().testFlag(Qt::WindowMaximized));

    EXPECT_EQ(ErrorOf([&] { SysLib::RestoreFormPosition(&w, 71, 460, 504); }), 9);
    EXPECT_EQ(ErrorOf([&] { SysLib::RestoreFormPosition(&w, -1, 460, 504); }), 9);
    EXPECT_EQ(ErrorOf([&] { SysLib::RestoreFormPosition(&w, 8, 2200, 504); }), 6) << "2200 x 15 > 32767";
    EXPECT_EQ(ErrorOf([&] { SysLib::SaveFormPosition(&w, 71); }), 9);

    QWidget n;
    n.move(30, 40);
    n.resize(500, 400);
    SysLib::SaveFormPosition(&n, 28);
    const WindowPlacement saved = gWindowPlacements[28];
    EXPECT_EQ(saved.Left, 450);
    EXPECT_EQ(saved.Top, 600);
    EXPECT_EQ(saved.Width, 7500);
    EXPECT_EQ(saved.Height, 6000);
    EXPECT_EQ(saved.State, 0);

    n.show();
    n.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&n));
    ASSERT_NE(n.size(), QSize(500, 400));
    SysLib::SaveFormPosition(&n, 28);
    EXPECT_EQ(gWindowPlacements[28].Width, 7500) << "a maximised window changes only the state";
    EXPECT_EQ(gWindowPlacements[28].Left, 450);
    EXPECT_EQ(gWindowPlacements[28].State, 2);
    n.setWindowState(Qt::WindowMinimized);
    SysLib::SaveFormPosition(&n, 28);
    EXPECT_EQ(gWindowPlacements[28].State, 1);
    EXPECT_EQ(gWindowPlacements[28].Height, 6000);

    // A stored window comes back where it was.
    QWidget back;
    gWindowPlacements[28].State = 0;
    SysLib::RestoreFormPosition(&back, 28, 100, 100);
    EXPECT_EQ(back.pos(), QPoint(30, 40));
    EXPECT_EQ(back.size(), QSize(500, 400));
}

TEST_F(Forms, CtrlKeyState)
{
    QWindow *handle = window.windowHandle();
    ASSERT_NE(handle, nullptr);
    QTest::keyPress(handle, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(SysLib::IsCtrlKeyDown());
    QTest::keyRelease(handle, Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(SysLib::IsCtrlKeyDown());
}
