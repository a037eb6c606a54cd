// The application object's event delivery: an error of the program's own that escapes a window's handler ends
// nothing (it is told in the "ErrNumber：" box, and the window stays with what was typed), and a disabled control's
// clicks, keys, commits and drops reach no event filter of a window.
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "support/TestSupport.h"
#include "ui/cApplication.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// A window's filter: counts the input it is shown.
class Recorder : public QObject
{
public:
    explicit Recorder(QObject *watched) : QObject(watched) { watched->installEventFilter(this); }
    int seen = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        seen += cApplication::IsControlInput(event->type()) && event->type() != QEvent::MouseMove;
        return false;
    }
};

// Every kind of input a user gives a control: a click, a double click, a key, a commit of the input method, a drop.
void GiveEveryInput(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::mouseDClick(w, Qt::LeftButton);
    QTest::keyClick(w, Qt::Key_A);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("あ"));
    QApplication::sendEvent(w, &commit);
    QMimeData mime;
    mime.setText(QStringLiteral("x"));
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
}
} // namespace

TEST(EscapedErrors, AnErrorFromAClickOrAKeyIsToldAndTheWindowKeepsItsText)
{
    // The tests deliver events as the program does.
    ASSERT_NE(dynamic_cast<cApplication *>(QCoreApplication::instance()), nullptr);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit;
    auto *button = new QPushButton(QStringLiteral("登録"));
    layout->addWidget(box);
    layout->addWidget(button);
    int clicks = 0, converted = 0;
    // A handler that converts the box's text, as a window's click does.
    QObject::connect(button, &QPushButton::clicked, [&] {
        ++clicks;
        converted = Vb::CInt(box->text());
    });
    QObject::connect(box, &QLineEdit::returnPressed, [] { Err::Raise(6); });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("abc"));
    TestSupport::Script().Expect(QStringLiteral("ErrNumber：13\nErrDescription：型が一致しません。"), Mb::OK);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().style & 0xF0, Mb::Critical);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("abc"));

    // From a key the same; and the window runs on: typing and the next click work as before.
    TestSupport::Script().Expect(QStringLiteral("ErrNumber：6\nErrDescription：オーバーフローしました。"), Mb::OK);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_EQ(box->text(), QStringLiteral("abc"));
    box->clear();
    QTest::keyClicks(box, QStringLiteral("42"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(converted, 42);
    EXPECT_TRUE(window.isVisible());
}

// A handler that fails again while the box of its first failure is up (a repaint behind the box) adds no second box.
TEST(EscapedErrors, AFailureWhileItsBoxIsUpAddsNoBox)
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("登録"), &window);
    QObject::connect(button, &QPushButton::clicked, [] { Err::Raise(13); });
    // The box's own event loop hands the window a click meanwhile.
    struct BoxWithLoop : ScriptedPrompt
    {
        QPushButton *button = nullptr;
        int boxes = 0;
        int MsgBox(const QString &text, int style, const QString &title) override
        {
            ++boxes;
            QTest::mouseClick(button, Qt::LeftButton);
            return ScriptedPrompt::MsgBox(text, style, title);
        }
    } prompt;
    prompt.button = button;
    prompt.Expect(QStringLiteral("ErrNumber：13"), Mb::OK);
    Prompt::Set(&prompt);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button, Qt::LeftButton);
    Prompt::Set(&TestSupport::Script());
    EXPECT_EQ(prompt.boxes, 1);
    EXPECT_TRUE(prompt.Unused().isEmpty());
    // The next failure is told again.
    TestSupport::Script().Expect(QStringLiteral("ErrNumber：13"), Mb::OK);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST(DisabledInput, ADisabledControlsInputReachesNoFilterAndGoesOnToItsParentAsBefore)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit;
    auto *button = new QPushButton(QStringLiteral("登録"));
    auto *grid = new QTableWidget(3, 2);
    auto *plain = new QWidget;
    plain->setMinimumSize(20, 20);
    for (QWidget *w : std::initializer_list<QWidget *>{box, button, grid, plain}) {
        w->setAcceptDrops(true);
        layout->addWidget(w);
    }
    grid->viewport()->setAcceptDrops(true);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    Recorder onWindow(&window);

    const struct
    {
        const char *name;
        QWidget *control, *target; // the control disabled, the widget the input is given to
    } cases[] = {
        {"text box", box, box},
        {"button", button, button},
        {"grid cell", grid, grid->viewport()},
        {"plain panel", plain, plain},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Recorder onControl(c.target);
        c.control->setEnabled(false);
        const QString typed = box->text();
        GiveEveryInput(c.target);
        EXPECT_EQ(onControl.seen, 0);
        EXPECT_EQ(box->text(), typed);
        EXPECT_EQ(clicks, 0);
        // Enabled again, the same input reaches the filter.
        c.control->setEnabled(true);
        GiveEveryInput(c.target);
        EXPECT_GT(onControl.seen, 0);
        clicks = 0;
    }
    EXPECT_EQ(box->text(), QStringLiteral("xaあ"));

    // A click on a disabled panel still goes on to the window, as Qt sends it there.
    plain->setEnabled(false);
    onWindow.seen = 0;
    QTest::mousePress(plain, Qt::LeftButton);
    QTest::mouseRelease(plain, Qt::LeftButton);
    EXPECT_EQ(onWindow.seen, 2);
}
