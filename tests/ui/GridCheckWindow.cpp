#include "core/IniFile.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cVFCheckGrid.h"
#include "ui/dVFCheckWin2.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
// An owner with its feature frame at (100, 120) on screen, a small check grid and its text box and back button.
struct Owner
{
    QWidget window;
    QFrame *frame = new QFrame(&window);
    cGridView *grid = new cGridView(frame);
    QLineEdit *box = new QLineEdit(&window);
    QPushButton *back = new QPushButton(&window);
    cVFCheckGrid check;
    QString file;

    Owner()
    {
        window.setGeometry(80, 100, 600, 400);
        frame->setGeometry(20, 20, 300, 150);
        grid->setGeometry(2, 2, 296, 146);
        box->setGeometry(20, 200, 300, 24);
        window.show();
        check.SetSourceVSFlexGridL(grid);
        check.SetSyncTextBox(box);
        for (const char *n : {"南向き", "南東向き", "角地", "駐車場"})
            check.CheckItems()->Add(QString::number(check.CheckItems()->Count() + 1), QString::fromUtf8(n));
        check.SetColumnCount(2);
        check.Refresh();
        QDir().mkpath(TestSupport::AppDir() + QStringLiteral("B_system"));
        file = TestSupport::AppDir() + QStringLiteral("B_system/B_SysDat.ini");
    }
    dVFCheckWin2 &Open(bool withBack = true)
    {
        dVFCheckWin2 &w = cSingleWindow<dVFCheckWin2>::Get();
        w.SetSourceCheckGrid(&check);
        w.SetSyncTextBox(box);
        w.SetSyncpbBack(withBack ? back : nullptr);
        w.SetBasehWnd(frame);
        w.SetTitle(QStringLiteral("特色"));
        w.SetSystemDataFile(file);
        w.SetSectionName(QStringLiteral("CheckCols-1"));
        w.SetBaseKeyName(QStringLiteral("Tokusyoku2"));
        w.ShowDlg(&window);
        return w;
    }
    ~Owner()
    {
        if (cSingleWindow<dVFCheckWin2>::IsLoaded())
            cSingleWindow<dVFCheckWin2>::Get().close();
        cSingleWindow<dVFCheckWin2>::Get().setParent(nullptr);
    }
};
} // namespace

TEST(GridCheckWindow, FirstOpeningCoversTheOwnersFrame)
{
    Owner o;
    dVFCheckWin2 &w = o.Open();
    const QPoint base = o.frame->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("特色チェック欄拡張表示"));
    // Left and top are the window frame's, as a stored place is.
    EXPECT_EQ(QRect(w.pos(), w.size()), QRect(base.x() - 8, base.y() - 28, 316, 184));
    EXPECT_EQ(w.CheckGrid()->ColumnCount(), 2);
    EXPECT_EQ(w.CheckGrid()->CheckItems(), o.check.CheckItems()); // the same list
    w.close();
    EXPECT_EQ(IniFile::ReadInt(o.file, QStringLiteral("CheckCols-1"), QStringLiteral("Tokusyoku2.Ext.Width"), 0),
              316 * 15);

    ASSERT_TRUE(IniFile::WriteString(o.file, QStringLiteral("CheckCols-1"), QStringLiteral("Tokusyoku2.Ext.Left"),
                                     QStringLiteral("-48000")));
    dVFCheckWin2 &again = o.Open(false);
    EXPECT_EQ(again.pos().x(), 0);
    EXPECT_FALSE(again.findChild<QPushButton *>(QStringLiteral("pbBack"))->isVisible());
}

TEST(GridCheckWindow, ClearCheckAllAndBack)
{
    Owner o;
    dVFCheckWin2 &w = o.Open();
    auto *clear = w.findChild<QPushButton *>(QStringLiteral("pbClear"));
    auto *back = w.findChild<QPushButton *>(QStringLiteral("pbBack"));
    QTest::mouseClick(clear, Qt::LeftButton); // nothing checked: all, without a question
    EXPECT_EQ(o.check.ShortCheckCode(), QStringLiteral("1111"));
    EXPECT_TRUE(back->isEnabled());

    o.check.SetCheckCode(QStringLiteral("0101"));
    o.box->setText(QStringLiteral("南東向き、駐車場"));
    TestSupport::Script().Expect(QStringLiteral("チェックをクリアします。"), Mb::No);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(o.check.ShortCheckCode(), QStringLiteral("0101"));
    TestSupport::Script().Expect(QStringLiteral("チェックをクリアします。"), Mb::Yes);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(o.check.ShortCheckCode(), QStringLiteral("0000"));
    EXPECT_EQ(o.box->text(), QString());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(o.check.ShortCheckCode(), QStringLiteral("0101"));
    EXPECT_EQ(o.box->text(), QStringLiteral("南東向き、駐車場"));
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(o.back->isEnabled());
}

TEST(GridCheckWindow, ToggleInTheWindowReachesTheOwner)
{
    Owner o;
    dVFCheckWin2 &w = o.Open();
    // A click on the item's text ticks it, as one on its box does.
    TestSupport::clickCell(w.CheckGrid()->SourceVSFlexGridL(), 1, 2); // 角地
    EXPECT_EQ(o.check.ShortCheckCode(), QStringLiteral("0010"));
    EXPECT_EQ(o.grid->CellValue(2, 2), QVariant(true)); // the owner's grid was redrawn
    EXPECT_EQ(o.box->text(), QStringLiteral("角地"));
    EXPECT_FALSE(o.back->isEnabled());
}

TEST(GridCheckWindow, SearchBoxDropsBracketsAndFindCycles)
{
    Owner o;
    dVFCheckWin2 &w = o.Open();
    auto *text = w.findChild<QLineEdit *>(QStringLiteral("txtFindText"));
    // Typed brackets insert nothing.
    text->insert(QStringLiteral("駐"));
    QTest::keyClick(text, '[');
    text->insert(QStringLiteral("車"));
    QTest::keyClick(text, ']');
    text->insert(QStringLiteral("場"));
    EXPECT_EQ(text->text(), QStringLiteral("駐車場"));
    text->setText(QStringLiteral("[南]"));
    EXPECT_EQ(text->text(), QStringLiteral("南"));
    // A commit of the input method loses its brackets the same way.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("[側]"));
    QApplication::sendEvent(text, &commit);
    EXPECT_EQ(text->text(), QStringLiteral("南側"));
    text->setText(QStringLiteral("南"));
    auto *find = w.findChild<QPushButton *>(QStringLiteral("pbFindText"));
    QList<int> found;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(find, Qt::LeftButton);
        found << w.CheckGrid()->FindIndex() - 1;
    }
    EXPECT_EQ(found, (QList<int>{1, 2, 1}));
}

// The window lives in its opener: when the opener goes, the window goes with it, and the next caller gets a new one
// in place of the one gone.
TEST(GridCheckWindow, AnOpenerThatGoesTakesTheWindowAndTheNextCallGetsANewOne)
{
    Owner o;
    dVFCheckWin2 &w = cSingleWindow<dVFCheckWin2>::Get();
    w.SetSourceCheckGrid(&o.check);
    w.SetSyncTextBox(o.box);
    w.SetBasehWnd(o.frame);
    w.SetTitle(QStringLiteral("特色"));
    w.SetSystemDataFile(o.file);
    w.SetSectionName(QStringLiteral("CheckCols-1"));
    w.SetBaseKeyName(QStringLiteral("Tokusyoku2"));
    auto opener = std::make_unique<QWidget>();
    opener->show();
    w.ShowDlg(opener.get());
    ASSERT_TRUE(cSingleWindow<dVFCheckWin2>::IsLoaded());
    opener.reset();
    dVFCheckWin2 *next = &cSingleWindow<dVFCheckWin2>::Get();
    ASSERT_TRUE(QApplication::allWidgets().contains(next));
    EXPECT_FALSE(cSingleWindow<dVFCheckWin2>::IsLoaded());
}

// Each button reached by Tab runs its command on Enter as on a click: クリア ticks all of an empty check, 元に戻す
// gives the check back, 検索 finds the next item holding the search text.
TEST(GridCheckWindow, EnterOnAButtonReachedByTabRunsIt)
{
    Owner o;
    dVFCheckWin2 &w = o.Open();
    auto *text = w.findChild<QLineEdit *>(QStringLiteral("txtFindText"));
    text->setText(QStringLiteral("角"));
    TestSupport::RunEnterCases(
        &w, text,
        {
            {"pbClear", {}, [&] { EXPECT_EQ(o.check.ShortCheckCode(), QStringLiteral("1111")); }},
            {"pbBack", {}, [&] { EXPECT_EQ(o.check.ShortCheckCode(), QStringLiteral("0000")); }},
            {"pbFindText", {}, [&] { EXPECT_EQ(w.CheckGrid()->FindIndex() - 1, 3); }}, // 角地, the third item
        });
}
