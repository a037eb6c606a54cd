#include "ui/ChildSignals.h"
#include "ui/cFocusWatch.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// A window that follows the focus and says when its own part has ended.
struct Trace
{
    int moves = 0;
    int movesAfterEnd = 0;
    bool ended = false;
};

class WatchingWindow : public QWidget
{
public:
    explicit WatchingWindow(Trace &trace) : m_trace(trace)
    {
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(first = new QLineEdit);
        lay->addWidget(second = new QLineEdit);
        m_watch.Start(this, [this](QWidget *, QWidget *) {
            ++m_trace.moves;
            if (m_trace.ended)
                ++m_trace.movesAfterEnd;
        });
    }
    ~WatchingWindow() override { m_trace.ended = true; }
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;

private:
    Trace &m_trace;
    cFocusWatch m_watch;
};
} // namespace

TEST(FocusWatch, FollowsTheFocusAndEndsBeforeTheWindowsChildrenAreDeleted)
{
    Trace trace;
    auto *window = new WatchingWindow(trace);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->first->setFocus();
    QTest::keyClick(window->first, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->second);
    EXPECT_GE(trace.moves, 1);

    // The focused field deleted with the window moves the focus once more.
    delete window;
    EXPECT_TRUE(trace.ended);
    EXPECT_EQ(trace.movesAfterEnd, 0);
}

namespace {
// A window whose focused box tells it its editing finished, as a dialog's fields do.
class EditingWindow : public QWidget
{
public:
    explicit EditingWindow(Trace &trace) : m_trace(trace)
    {
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(box = new QLineEdit);
        connect(box, &QLineEdit::editingFinished, this, [this] {
            ++m_trace.moves;
            if (m_trace.ended)
                ++m_trace.movesAfterEnd;
        });
    }
    ~EditingWindow() override
    {
        ChildSignals::End(this);
        m_trace.ended = true;
    }
    QLineEdit *box = nullptr;

private:
    Trace &m_trace;
};
} // namespace

TEST(ChildSignals, AFocusedBoxDeletedWithItsWindowReachesTheWindowNoMore)
{
    Trace trace;
    auto *window = new EditingWindow(trace);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->box->setFocus();
    QTest::keyClicks(window->box, QStringLiteral("12"));
    QTest::keyClick(window->box, Qt::Key_Return);
    EXPECT_EQ(trace.moves, 1);

    // Typed on, its focus leaving on deletion finishes the editing once more.
    QTest::keyClicks(window->box, QStringLiteral("3"));
    delete window;
    EXPECT_TRUE(trace.ended);
    EXPECT_EQ(trace.movesAfterEnd, 0);
}
