// The operation-log viewer shows its texts whole: the big message and the grid's columns for the longest texts
// the program writes into them.
#include "core/AppContext.h"
#include "support/TestSupport.h"
#include "ui/cGridView.h"
#include "ui/fLogView.h"

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The parameter is the value of gPixelUnit. It is set before the test body builds its window, so
// the window is laid out with that unit.
class LogViewTexts : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override { gPixelUnit = GetParam(); }
};

TEST_P(LogViewTexts, MessageShowsEveryCharacterInsideItsFrame)
{
    auto *w = new fLogView;
    w->show();
    const auto *frame = w->findChild<QFrame *>(QStringLiteral("frmMessage"));
    const auto *label = w->findChild<QLabel *>(QStringLiteral("Label2"));
    ASSERT_TRUE(QTest::qWaitFor([frame] { return frame->isVisible(); }, 5000));
    EXPECT_EQ(label->text(), QStringLiteral("ログデータがありません！！"));
    // The width the text needs on one line, in pixels of the label's own font; the label's inner
    // area must be at least as wide.
    const int text = label->fontMetrics().horizontalAdvance(label->text());
    EXPECT_GE(label->contentsRect().width(), text);
    EXPECT_GE(label->x(), 0);
    // QRect::right() is x plus width minus one, so the last pixel column inside the frame is its
    // width minus one.
    EXPECT_LE(label->geometry().right(), frame->width() - 1);
    delete w;
}

TEST_P(LogViewTexts, ColumnsHoldTheLongestTextsTheProgramWrites)
{
    // Never shown: the column widths must be right as soon as the window is constructed.
    fLogView w;
    const auto *grid = w.findChild<cGridView *>(QStringLiteral("VSLogDisp"));
    ASSERT_NE(grid, nullptr);
    const QFontMetrics fm = grid->fontMetrics();
    const struct
    {
        int col;
        const char16_t *text;
    } cases[] = {{5, u"自動データベースバックアップ"},
                 {5, u"自動データベースバックアップ【最適化】"},
                 {2, u"24/05/20 12:00:00"},
                 {4, u"最新版ダウンロード"},
                 {6, u"物件No-1234567890"}};
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // ColWidth counts gPixelUnit units to the pixel, so the measured pixels are multiplied: a
        // text of 100 pixels needs more than 1500 at 15 and more than 1000 at 10.
        EXPECT_GT(grid->ColWidth(c.col), fm.horizontalAdvance(text) * gPixelUnit) << text.toStdString();
    }
    // A column no known text needs keeps its designed width.
    EXPECT_EQ(grid->ColWidth(14), 2250);
}

INSTANTIATE_TEST_SUITE_P(PixelUnits, LogViewTexts, ::testing::Values(15, 10));
} // namespace
