#include "ui/cRibbon.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// A handler that refuses presses, as a publication rule does.
struct Refuser
{
    int calls = 0;
    void operator()(bool &value)
    {
        ++calls;
        value = false;
    }
};
} // namespace

TEST(RibbonClick, StateSetByCodeRunsTheClickHandlingOnce)
{
    cRibbon r;
    int clicks = 0;
    bool seen = false;
    QObject::connect(&r, &cRibbon::Click, [&](bool &v) {
        ++clicks;
        seen = v;
    });
    r.SetValue(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(r.Value());
    r.SetValue(true); // unchanged: no click
    EXPECT_EQ(clicks, 1);
    r.SetValueQuiet(false);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(r.Value());
}

TEST(RibbonClick, HandlerMayTakeTheChangeBackForCodeAndUser)
{
    cRibbon r;
    Refuser refuse;
    QObject::connect(&r, &cRibbon::Click, [&](bool &v) { refuse(v); });
    r.SetValue(true);
    EXPECT_FALSE(r.Value());
    r.click(); // the user's press
    EXPECT_FALSE(r.Value());
    EXPECT_EQ(refuse.calls, 2);
}

// A screen reader's toggle (the action it offers first) and press both click the ribbon: the click handling runs
// once with the new state, and a handler's refusal holds.
TEST(RibbonClick, AccessibleActionsClickAsTheUserDoes)
{
    for (const QString &action :
         {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}) {
        for (const bool refuse : {false, true}) {
            cRibbon r;
            r.setText(QStringLiteral("　項目&1"));
            int clicks = 0;
            bool seen = false;
            QObject::connect(&r, &cRibbon::Click, [&](bool &v) {
                ++clicks;
                seen = v;
                if (refuse)
                    v = false;
            });
            r.show();
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&r);
            ASSERT_TRUE(a && a->actionInterface());
            EXPECT_EQ(a->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
            EXPECT_TRUE(a->state().checkable);
            EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("項目1"));
            a->actionInterface()->doAction(action);
            EXPECT_TRUE(QTest::qWaitFor([&] { return clicks > 0; }, 1000)) << action.toStdString();
            QTest::qWait(50);
            EXPECT_EQ(clicks, 1) << action.toStdString();
            EXPECT_TRUE(seen);
            EXPECT_EQ(r.Value(), !refuse) << action.toStdString();
            EXPECT_EQ(a->state().checked, !refuse);
        }
    }
}

// A disabled ribbon offers no action and takes none.
TEST(RibbonClick, ADisabledRibbonTakesNoAccessibleAction)
{
    cRibbon r;
    int clicks = 0;
    QObject::connect(&r, &cRibbon::Click, [&](bool &) { ++clicks; });
    r.setEnabled(false);
    r.show();
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&r);
    ASSERT_TRUE(a && a->actionInterface());
    EXPECT_FALSE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTest::qWait(200);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(r.Value());
}

// A ribbon reached by Tab shows that it has the focus, with its own back colour too; the style alone draws nothing
// for a tool button. Space then presses it.
TEST(RibbonKeys, ARibbonReachedByTabShowsTheFocusAndSpacePressesIt)
{
    for (const QColor &back : {QColor(), QColor(0xC0, 0xC0, 0xFF)}) {
        SCOPED_TRACE(back.name().toStdString());
        QWidget form;
        auto *lay = new QVBoxLayout(&form);
        auto *before = new QLineEdit(&form);
        auto *r = new cRibbon(&form);
        r->setText(QStringLiteral("公開"));
        r->SetBackColor(back);
        r->SetTabStop(true);
        lay->addWidget(before);
        lay->addWidget(r);
        int clicks = 0;
        QObject::connect(r, &cRibbon::Click, [&](bool &) { ++clicks; });
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        before->setFocus();
        const QImage unfocused = r->grab().toImage();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), r);
        EXPECT_NE(r->grab().toImage(), unfocused);
        QTest::keyClick(r, Qt::Key_Space);
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(r->Value());
        EXPECT_EQ(QApplication::focusWidget(), r);
    }
}
