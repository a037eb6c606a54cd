// The exit box, the notice window and the custom message box.
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/dAboutBox.h"
#include "ui/dExitBox.h"
#include "ui/dMsgBoxEx.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using TestSupport::whenShown;

TEST(DialogExitBox, CancelHasTheFocusAndEveryAnswerEnablesTheOwner)
{
    enum Way { Ok, Cancel, CloseBox, SpaceOnFocus };
    const struct
    {
        Way way;
        bool answer;
    } cases[] = {{Ok, true}, {Cancel, false}, {CloseBox, false}, {SpaceOnFocus, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.way));
        QWidget owner;
        owner.show();
        bool ownerDisabled = false;
        QString focused, caption, lines;
        whenShown(QStringLiteral("dExitBox"), [&](QWidget *box) {
            ownerDisabled = !owner.isEnabled();
            // The box's own focus widget: the offscreen platform may not have activated the window yet.
            QWidget *f = box->focusWidget();
            focused = f ? f->objectName() : QString();
            caption = box->windowTitle();
            for (QLabel *l : box->findChildren<QLabel *>())
                lines += l->text();
            switch (c.way) {
            case Ok:
                QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
                break;
            case Cancel:
                QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
                break;
            case CloseBox:
                box->close();
                break;
            case SpaceOnFocus:
                QTest::keyClick(box->focusWidget(), Qt::Key_Space);
                break;
            }
        });
        EXPECT_EQ(dExitBox::ShowBox(&owner, QStringLiteral("Tavro-Mizen 売買版")), c.answer);
        EXPECT_TRUE(ownerDisabled);
        EXPECT_EQ(focused, QStringLiteral("cmdCancel"));
        EXPECT_EQ(caption, QStringLiteral("Tavro-Mizen 売買版"));
        EXPECT_EQ(lines, QStringLiteral("プログラムを終了しますよろしいですか？"));
        EXPECT_TRUE(owner.isEnabled());
        EXPECT_TRUE(owner.isVisible());
        QApplication::processEvents();
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->objectName() == QStringLiteral("dExitBox") && w->isVisible());
    }
}

TEST(DialogMsgBoxEx, CaptionedButtonsAnswerTheirIndex)
{
    const struct
    {
        int answer;
        int index;
    } cases[] = {{Mb::Yes, 0}, {Mb::No, 1}};
    for (const auto &c : cases) {
        TestSupport::Script().Expect(QStringLiteral("本文"), c.answer);
        EXPECT_EQ(dMsgBoxEx::ShowBox(QStringLiteral("本文"), 6, 1, QStringLiteral("題"), 0,
                                     {QStringLiteral("はい"), QStringLiteral("いいえ")}, {}, 1, true),
                  c.index);
    }
    const auto &seen = TestSupport::Script().History();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(Mb::Buttons(seen[0].style), int(Mb::YesNo));
    EXPECT_EQ(Mb::DefaultIndex(seen[0].style), 0);
    EXPECT_EQ(Mb::IconOf(seen[0].style), 0);
    EXPECT_EQ(seen[0].title, QStringLiteral("題"));

    // The default button answers when the box is closed without a choice.
    TestSupport::Script().Expect(QStringLiteral("三択"), Mb::Cancel);
    EXPECT_EQ(dMsgBoxEx::ShowBox(QStringLiteral("三択"), 2, 5, {}, 1,
                                 {QStringLiteral("上書"), QStringLiteral("追加"), QStringLiteral("中止")}),
              2);
    EXPECT_EQ(Mb::IconOf(TestSupport::Script().History().last().style), int(Mb::Information));
}

TEST(DialogNotice, SizesItselfToTheMessage)
{
    gPixelUnit = 15;
    Prompt::SetAppTitle(QStringLiteral("Tavro-Mizen"));
    dAboutBox::ShowWindow(QStringLiteral("業者一覧を更新中・・・"), QString(), 0);
    dAboutBox *box = dAboutBox::Current();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->width(), 6000 / 15);
    EXPECT_GE(box->findChild<QLabel *>(QStringLiteral("lbMsge"))->height(), 600 / 15);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Tavro-Mizen"));
    EXPECT_EQ(box->PictureNumber(), 3);
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);

    // A second notice lays the same window out again.
    const QString long_ = QString(120, QChar(0x3042));
    dAboutBox::ShowWindow(long_, QStringLiteral("送信"), 8);
    EXPECT_EQ(dAboutBox::Current(), box);
    EXPECT_GT(box->width(), 6000 / 15);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("送信"));
    EXPECT_EQ(box->PictureNumber(), 8);
    dAboutBox::CloseWindow();
    QApplication::processEvents();
    EXPECT_EQ(dAboutBox::Current(), nullptr);
}

} // namespace
