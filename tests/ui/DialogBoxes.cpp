// The exit box, the notice window and the custom message box.
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/dAboutBox.h"
#include "ui/dExitBox.h"
#include "ui/dMsgBoxEx.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using TestSupport::whenShown;

// The import's question over a similar stored property: skip, overwrite, their "all" forms, stop and show.
QStringList OverwriteCaptions()
{
    return {QStringLiteral("読み飛ばし"),     QStringLiteral("上書"),     QString(),
            QStringLiteral("全て読み飛ばし"), QStringLiteral("全て上書"), QStringLiteral("中止"),
            QStringLiteral("物件情報表示")};
}

// Shows the box as its modal run would and clicks the button of that index.
void pressButton(dMsgBoxEx &box, int index)
{
    if (!box.isVisible()) {
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }
    QPushButton *b = box.Button(index);
    ASSERT_NE(b, nullptr) << index;
    ASSERT_TRUE(b->isVisible()) << index;
    QTest::mouseClick(b, Qt::LeftButton);
}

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

TEST(DialogMsgBoxEx, AnswersTheValueOfThePressedButton)
{
    gPixelUnit = 15;
    const struct
    {
        int code;
        int press; // -1: the close box
        int result;
    } cases[] = {{6, 1, 1}, {6, -1, 0}, {-4, 2, -2}, {-2, 1, -2}, {-1, -1, -1}, {-5, 0, -6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code * 10 + c.press);
        dMsgBoxEx::SetRunner([&](dMsgBoxEx &box) {
            if (c.press >= 0) {
                pressButton(box, c.press);
                return;
            }
            box.show();
            box.close();
            // A box of several buttons refuses its close box and Escape; forced shut, it answers button 0.
            if (box.HighestIndex() > 0) {
                EXPECT_TRUE(box.isVisible());
                QTest::keyClick(&box, Qt::Key_Escape);
                EXPECT_TRUE(box.isVisible());
                box.reject();
            }
        });
        EXPECT_EQ(dMsgBoxEx::ShowBox(QStringLiteral("本文"), c.code, 1, QStringLiteral("題"), 0,
                                     {QStringLiteral("はい"), QStringLiteral("いいえ")}, {}, 1, c.code == 6),
                  c.result);
    }
    dMsgBoxEx::SetRunner({});
}

TEST(DialogMsgBoxEx, LaysOutTheImportSetInTwips)
{
    gPixelUnit = 15;
    MsgBoxRequest r;
    r.prompt = QStringLiteral("一行");
    r.buttons = 6;
    r.icon = 5;
    r.captions = {QStringLiteral("読み飛ばし"),     QStringLiteral("新規登録"),     QString(),
                  QStringLiteral("全て読み飛ばし"), QStringLiteral("全て新規登録"), QStringLiteral("中止"),
                  QStringLiteral("物件情報表示")};
    int result = -9;
    dMsgBoxEx::SetRunner([&](dMsgBoxEx &box) {
        EXPECT_EQ(box.HighestIndex(), 6);
        QPushButton *b0 = box.Button(0), *b1 = box.Button(1), *b3 = box.Button(3), *b6 = box.Button(6);
        // Every button is as wide as the widest caption needs, in the box's font.
        const int widest = QFontMetrics(box.font()).horizontalAdvance(QStringLiteral("全て読み飛ばし")) * 15;
        const int bw = dMsgBoxEx::ButtonWidth(widest);
        EXPECT_EQ(b0->width(), (bw + 7) / 15);
        EXPECT_EQ(b0->height(), 345 / 15);
        EXPECT_FALSE(box.Button(2)->isVisibleTo(&box));
        EXPECT_NEAR(b1->x() - b0->x(), (bw + 60) / 15.0, 1);
        EXPECT_NEAR(b3->y() - b0->y(), (345 + 60) / 15.0, 1);
        // The view button stands alone in the second column of the third row.
        EXPECT_EQ(b6->x(), b1->x());
        EXPECT_EQ(b6->y() - b3->y(), (345 + 60) / 15);
        EXPECT_EQ(box.WidthTwips(), qMax(4500, 3 * bw + 2 * 60 + 1800));
        EXPECT_EQ(box.windowTitle(), Prompt::AppTitle());
        pressButton(box, 5);
    });
    result = dMsgBoxEx::ShowBox(r);
    EXPECT_EQ(result, 5);
    EXPECT_EQ(dMsgBoxEx::ButtonWidth(975), 1215);
    EXPECT_EQ(dMsgBoxEx::ButtonWidth(976), 1216);
    EXPECT_EQ(dMsgBoxEx::ButtonWidth(1500), 1740);
    dMsgBoxEx::SetRunner({});
}

// As the box opens only the focused default wears the focus frame: the view button's face is the pale blue, and its
// edge is drawn as the edge of the other buttons beside it.
TEST(DialogMsgBoxEx, OnlyTheDefaultLooksChosen)
{
    gPixelUnit = 15;
    MsgBoxRequest r;
    r.prompt = QStringLiteral("類似の重複物件（物件番号：41）が存在します。");
    r.buttons = 6;
    r.captions = OverwriteCaptions();
    dMsgBoxEx::SetRunner([&](dMsgBoxEx &box) {
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_EQ(box.focusWidget(), box.Button(0));
        const QImage view = box.Button(6)->grab().toImage(), plain = box.Button(5)->grab().toImage();
        ASSERT_EQ(view.size(), plain.size());
        // The outline along the left and the top edge: grey as the other button's, give or take the face's tint.
        const auto near = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
        };
        for (int y = 3; y < view.height() - 3; y += 3)
            EXPECT_TRUE(near(view.pixel(0, y), plain.pixel(0, y)))
                << y << ' ' << QColor(view.pixel(0, y)).name().toStdString();
        for (int x = 3; x < view.width() - 3; x += 5)
            EXPECT_TRUE(near(view.pixel(x, 0), plain.pixel(x, 0)))
                << x << ' ' << QColor(view.pixel(x, 0)).name().toStdString();
        // Beside the caption, the face.
        const QColor face = view.pixel(4, view.height() / 2);
        EXPECT_GT(face.blue() - face.red(), 40) << face.name().toStdString();
        pressButton(box, 0);
    });
    EXPECT_EQ(dMsgBoxEx::ShowBox(r), 0);
    dMsgBoxEx::SetRunner({});
}

TEST(DialogMsgBoxEx, ViewButtonKeepsTheBoxAndHandsTheShownNumberBack)
{
    gPixelUnit = 15;
    const struct
    {
        const char *shown;
        qint32 handed;
    } cases[] = {{"", 31}, {"47", 47}};
    for (const auto &c : cases) {
        MsgBoxRequest r;
        r.prompt = QStringLiteral("類似の重複物件が2件存在します。");
        r.buttons = 7;
        r.captions = {QStringLiteral("読み飛ばし"),
                      QStringLiteral("上書"),
                      QStringLiteral("新規登録"),
                      QStringLiteral("全て読み飛ばし"),
                      QString(),
                      QStringLiteral("全て新規登録"),
                      QStringLiteral("中止"),
                      QStringLiteral("物件情報表示")};
        r.candidates = QStringLiteral("31,47");
        QStringList opened;
        r.info = [&](int mode, const QString &numbers, short kind) {
            opened << QStringLiteral("%1|%2|%3").arg(mode).arg(numbers).arg(kind);
            return QString::fromUtf8(c.shown);
        };
        qint32 handed = 0;
        r.reinsNumber = [&](qint32 no) { handed = no; };
        dMsgBoxEx::SetRunner([&](dMsgBoxEx &box) {
            pressButton(box, 7);
            EXPECT_TRUE(box.isVisible());
            EXPECT_EQ(box.findChild<QLabel *>(QStringLiteral("lbPrompt"))->text(),
                      QStringLiteral("物件番号（%1）との処理を選択してください。").arg(QString::fromUtf8(c.shown)));
            pressButton(box, 1);
        });
        EXPECT_EQ(dMsgBoxEx::ShowBox(r), 1);
        EXPECT_EQ(opened, QStringList({QStringLiteral("0|31,47|1")}));
        EXPECT_EQ(handed, c.handed);
    }
    dMsgBoxEx::SetRunner({});
}

TEST(DialogNotice, SizesItselfToTheMessage)
{
    gPixelUnit = 15;
    dAboutBox::ShowWindow(QStringLiteral("業者一覧を更新中・・・"), QString(), 0);
    dAboutBox *box = cSingleWindow<dAboutBox>::Existing();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->width(), 6000 / 15);
    EXPECT_GE(box->findChild<QLabel *>(QStringLiteral("lbMsge"))->height(), 600 / 15);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Tavro-Mizen(売買版)"));
    EXPECT_EQ(box->PictureNumber(), 3);
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);

    // A second notice lays the same window out again.
    const QString long_ = QString(120, QChar(0x3042));
    dAboutBox::ShowWindow(long_, QStringLiteral("送信"), 8);
    EXPECT_EQ(cSingleWindow<dAboutBox>::Existing(), box);
    EXPECT_GT(box->width(), 6000 / 15);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("送信"));
    EXPECT_EQ(box->PictureNumber(), 8);
    dAboutBox::CloseWindow();
    QApplication::processEvents();
    EXPECT_EQ(cSingleWindow<dAboutBox>::Existing(), nullptr);
}

// The caller's work starts as soon as the notice returns, and nothing paints while it runs: what the screen shows
// of the notice by then is all the user sees. The message's dark letters must be there, on the window's own white.
TEST(DialogNotice, IsOnTheScreenWithItsMessageWhenItReturns)
{
    gPixelUnit = 15;
    for (const QString &message :
         {QStringLiteral("業者番号取得中・・・"), QStringLiteral("郵便番号および住所データ検索中．．．")}) {
        SCOPED_TRACE(message.toStdString());
        dAboutBox::ShowWindow(message, QStringLiteral("業者マスタ"), 3);
        dAboutBox *box = cSingleWindow<dAboutBox>::Existing();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->windowHandle(), nullptr);
        EXPECT_TRUE(box->windowHandle()->isExposed());
        auto *label = box->findChild<QLabel *>(QStringLiteral("lbMsge"));
        const QImage shown = box->screen()->grabWindow(box->winId()).toImage();
        ASSERT_FALSE(shown.isNull());
        int dark = 0;
        const QRect letters = label->geometry() & shown.rect();
        for (int y = letters.top(); y <= letters.bottom(); ++y)
            for (int x = letters.left(); x <= letters.right(); ++x)
                if (qGray(shown.pixel(x, y)) < 96)
                    ++dark;
        EXPECT_GT(dark, 20) << "the notice's message is not on the screen";
        dAboutBox::CloseWindow();
        QApplication::processEvents();
    }
}

} // namespace

// The choice box by keyboard: Enter presses the default button while it has the focus, and the button the user
// tabbed to once the focus is there, as the system's own dialogs do.
TEST(DialogMsgBoxEx, EnterPressesTheFocusedButton)
{
    gPixelUnit = 15;
    const struct
    {
        int tabs;
        int chosen;
    } cases[] = {{0, 0}, {1, 1}, {2, 3}};
    for (const auto &c : cases) {
        MsgBoxRequest r;
        r.prompt = QStringLiteral("類似の重複物件が2件存在します。");
        r.buttons = 6;
        r.captions = OverwriteCaptions();
        dMsgBoxEx::SetRunner([&](dMsgBoxEx &box) {
            box.show();
            box.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(dMsgBoxEx::ShowBox(r), c.chosen) << c.tabs;
    }
    dMsgBoxEx::SetRunner({});
}
