// Enter and Esc on the program's question boxes: Enter presses the default button, Esc the cancel button, and an
// OK-only box closes on Esc, as the desktop's boxes do; the exit box names no default, so Enter presses the button
// that has the focus.
#include "core/Prompt.h"
#include "support/TestSupport.h"
#include "ui/QtPrompt.h"
#include "ui/dExitBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What became of a key pressed on a box.
struct Pressed
{
    QString focused;      // the control the key went to first
    bool ignored = false; // the box was still open after the key, and was closed for the test to go on
};

// Presses keys, once the first visible top-level widget that match accepts is shown, each on that widget's focus
// widget of the moment, so the keys travel as typed ones do: to the focused button first, then to the box.
void pressWhenShown(std::function<bool(QWidget *)> match, QList<Qt::Key> keys, Pressed &pressed)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, match, keys, &pressed] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && match(w)) {
                timer->stop();
                timer->deleteLater();
                const QPointer<QWidget> box(w);
                for (const Qt::Key key : keys) {
                    if (!box || !box->isVisible())
                        break;
                    QWidget *target = box->focusWidget() ? box->focusWidget() : box.data();
                    pressed.focused = target->objectName();
                    QTest::keyClick(target, key);
                }
                QTimer::singleShot(300, [box, &pressed] {
                    if (box && box->isVisible()) {
                        pressed.ignored = true;
                        box->close();
                    }
                });
                return;
            }
        }
    });
    timer->start();
}

void pressWhenShown(std::function<bool(QWidget *)> match, Qt::Key key, Pressed &pressed)
{
    pressWhenShown(std::move(match), QList<Qt::Key>{key}, pressed);
}

bool isExitBox(QWidget *w)
{
    return w->objectName() == QStringLiteral("dExitBox");
}

bool isMessageBox(QWidget *w)
{
    return qobject_cast<QMessageBox *>(w) != nullptr;
}

TEST(PromptKeysExitBox, EnterPressesTheFocusedButtonAndEscCancels)
{
    const struct
    {
        QList<Qt::Key> keys;
        const char *lastOn; // the control the last key went to
        bool answer;
    } cases[] = {{{Qt::Key_Return}, "cmdCancel", false},
                 {{Qt::Key_Enter}, "cmdCancel", false},
                 {{Qt::Key_Tab, Qt::Key_Return}, "cmdOk", true},
                 {{Qt::Key_Tab, Qt::Key_Enter}, "cmdOk", true},
                 {{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, "cmdCancel", false},
                 {{Qt::Key_Escape}, "cmdCancel", false},
                 {{Qt::Key_Tab, Qt::Key_Escape}, "cmdOk", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys.size() * 100 + int(c.keys.last()));
        QWidget owner;
        owner.show();
        Pressed pressed;
        pressWhenShown(isExitBox, c.keys, pressed);
        EXPECT_EQ(dExitBox::ShowBox(&owner, QStringLiteral("Tavro-Mizen 売買版")), c.answer);
        EXPECT_FALSE(pressed.ignored);
        EXPECT_EQ(pressed.focused, QString::fromLatin1(c.lastOn));
        EXPECT_TRUE(owner.isEnabled());
    }
}

TEST(PromptKeysExitBox, NoButtonIsTheDefault)
{
    dExitBox box;
    EXPECT_FALSE(box.findChild<QPushButton *>(QStringLiteral("cmdOk"))->isDefault());
    EXPECT_FALSE(box.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->isDefault());
}

struct BoxCase
{
    const char *name;
    int style;
    Qt::Key key;
    int answer;
};

class PromptKeysMessageBox : public ::testing::TestWithParam<BoxCase>
{
};

TEST_P(PromptKeysMessageBox, KeyPressesTheButtonOfItsRole)
{
    const BoxCase &c = GetParam();
    QtPrompt prompt;
    Pressed pressed;
    pressWhenShown(isMessageBox, c.key, pressed);
    EXPECT_EQ(prompt.MsgBox(QStringLiteral("削除してもよろしいですか？"), c.style, QStringLiteral("確認")), c.answer);
    EXPECT_FALSE(pressed.ignored);
    QApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(isMessageBox(w) && w->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Styles, PromptKeysMessageBox,
    ::testing::Values(
        BoxCase{"YesNoNoDefaultEnter", Mb::YesNo | Mb::Question | Mb::DefaultButton2, Qt::Key_Return, Mb::No},
        BoxCase{"YesNoNoDefaultKeypadEnter", Mb::YesNo | Mb::Question | Mb::DefaultButton2, Qt::Key_Enter, Mb::No},
        BoxCase{"YesNoNoDefaultEsc", Mb::YesNo | Mb::Question | Mb::DefaultButton2, Qt::Key_Escape, Mb::No},
        BoxCase{"YesNoYesDefaultEnter", Mb::YesNo | Mb::Question, Qt::Key_Return, Mb::Yes},
        BoxCase{"YesNoYesDefaultEsc", Mb::YesNo | Mb::Question, Qt::Key_Escape, Mb::No},
        BoxCase{"YesNoCancelNoDefaultEnter", Mb::YesNoCancel | Mb::Question | Mb::DefaultButton2, Qt::Key_Return,
                Mb::No},
        BoxCase{"YesNoCancelNoDefaultEsc", Mb::YesNoCancel | Mb::Question | Mb::DefaultButton2, Qt::Key_Escape,
                Mb::Cancel},
        BoxCase{"OkCancelEnter", Mb::OKCancel | Mb::Exclamation, Qt::Key_Return, Mb::OK},
        BoxCase{"OkCancelCancelDefaultEnter", Mb::OKCancel | Mb::DefaultButton2, Qt::Key_Return, Mb::Cancel},
        BoxCase{"OkCancelEsc", Mb::OKCancel | Mb::Exclamation, Qt::Key_Escape, Mb::Cancel},
        BoxCase{"OkOnlyEnter", Mb::OKOnly | Mb::Information, Qt::Key_Return, Mb::OK},
        BoxCase{"OkOnlyEscCloses", Mb::OKOnly | Mb::Critical, Qt::Key_Escape, Mb::OK},
        BoxCase{"RetryCancelEsc", Mb::RetryCancel | Mb::Exclamation, Qt::Key_Escape, Mb::Cancel}),
    [](const ::testing::TestParamInfo<BoxCase> &info) { return std::string(info.param.name); });

} // namespace
