// Window lookups, pick-list lookups and the selectable-name combo.
#include "core/Prompt.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"
#include "ui/mShellTvControls.h"
#include "ui/mShellTvWindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ShellTvWindows, FormLookups)
{
    QWidget form;
    form.setObjectName(QStringLiteral("fEstMastEx"));
    form.show();
    EXPECT_TRUE(mShellTv::IsFormLoaded(QStringLiteral("fEstMastEx")));
    EXPECT_FALSE(mShellTv::IsFormLoaded(QStringLiteral("festmastex")));
    EXPECT_EQ(mShellTv::GetFormByHwnd(quintptr(form.winId())), &form);
    EXPECT_EQ(mShellTv::GetFormByHwnd(0), nullptr);
}

TEST(ShellTvWindows, PickListLookups)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("通常"), QStringLiteral("成約"), QStringLiteral("Abc")});
    QListWidget list;
    list.addItems({QStringLiteral("通常"), QStringLiteral("成約")});
    EXPECT_EQ(mShellTv::FindComboIndex(&combo, QStringLiteral("成約"), true), 1);
    EXPECT_EQ(mShellTv::FindComboIndex(&combo, QStringLiteral("abc"), true), -1); // case counts
    EXPECT_EQ(mShellTv::FindComboIndex(&combo, QStringLiteral("無い"), false), 0);
    EXPECT_EQ(mShellTv::FindListIndex(&list, QStringLiteral("成約")), 1);
    EXPECT_EQ(mShellTv::FindListIndex(&list, QStringLiteral("無い")), 0);
}

namespace {
void AddRank(const cDatabase &db, int list, int number, const QVariant &name, int order)
{
    db.Execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (?,?,?,?)"),
               {list, number, name, order});
}
QStringList Items(const QComboBox &c)
{
    QStringList s;
    for (int i = 0; i < c.count(); ++i)
        s << c.itemText(i) + u'=' + c.itemData(i).toString();
    return s;
}
} // namespace

TEST(ShellTvWindows, FillRankComboListsOneListInOrderAndKeepsTheChoice)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    db.Execute(QStringLiteral("DELETE FROM ランクマスタ"));
    AddRank(db, 3, 10, QStringLiteral("Ｂランク"), 2);
    AddRank(db, 3, 11, QStringLiteral("Ａランク"), 1);
    AddRank(db, 3, 12, QVariant(), 3);
    AddRank(db, 4, 13, QStringLiteral("他の一覧"), 0);

    QComboBox dropList;
    dropList.addItem(QStringLiteral("Ｂランク"));
    mShellTv::FillRankCombo(&dropList, 3);
    EXPECT_EQ(Items(dropList), (QStringList{QStringLiteral("="), QStringLiteral("Ａランク=11"),
                                            QStringLiteral("Ｂランク=10"), QStringLiteral("=12")}));
    EXPECT_EQ(dropList.currentIndex(), 2);

    db.Execute(QStringLiteral("DELETE FROM ランクマスタ WHERE 番号=10"));
    mShellTv::FillRankCombo(&dropList, 3);
    EXPECT_EQ(dropList.count(), 3);
    EXPECT_EQ(dropList.currentIndex(), -1); // the chosen name is gone

    QComboBox editable;
    editable.setEditable(true);
    editable.setEditText(QStringLiteral("手入力"));
    mShellTv::FillRankCombo(&editable, 4);
    EXPECT_EQ(editable.currentText(), QStringLiteral("手入力"));
    EXPECT_EQ(editable.count(), 2);
}

TEST(ShellTvWindows, FillRankComboReportsAFailure)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    db.Execute(QStringLiteral("DROP TABLE ランクマスタ"));
    TestSupport::Script().Expect(QStringLiteral("取得失敗"), Mb::OK);
    QComboBox combo;
    mShellTv::FillRankCombo(&combo, 1);
    ASSERT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_TRUE(
        TestSupport::Script().History()[0].text.startsWith(QStringLiteral("ErrNumber：3000\nErrDescription：")));
    EXPECT_EQ(TestSupport::Script().History()[0].style & Mb::Critical, int(Mb::Critical));
}

// A forbidden character typed into a field vanishes at once; the caret stays at its position (at the end when the
// text got shorter than that). A text handed in is cleaned instead of the control.
TEST(ShellTvWindows, StripForbiddenInControlKeepsTheCaret)
{
    struct
    {
        const char *before;
        int caret, mode;
        const char *after;
        int caretAfter;
    } cases[] = {{"ab|cd", 3, 0, "abcd", 3},  {"abc|", 4, 0, "abc", 3}, {"a'b[c", 1, 0, "abc", 1},
                 {"a；b{c}", 2, 2, "abc", 2}, {"a[b", 3, 1, "a[b", 3},  {"  ", 1, 0, "  ", 1},
                 {"abc", 1, 0, "abc", 1}};
    for (const auto &c : cases) {
        QLineEdit edit(QString::fromUtf8(c.before));
        edit.setCursorPosition(c.caret);
        QString none;
        mShellTv::StripForbiddenInControl(&edit, none, c.mode);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.after)) << c.before;
        EXPECT_EQ(edit.cursorPosition(), c.caretAfter) << c.before;
    }

    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("東|京"));
    QString none;
    mShellTv::StripForbiddenInControl(&combo, none, 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("東京"));

    QLineEdit untouched(QStringLiteral("x|y"));
    QString text = QStringLiteral("p'q|r");
    mShellTv::StripForbiddenInControl(&untouched, text, 0);
    EXPECT_EQ(text, QStringLiteral("pqr"));
    EXPECT_EQ(untouched.text(), QStringLiteral("x|y"));
    mShellTv::StripForbiddenInControl(nullptr, none, 0); // no control, nothing to do
}
