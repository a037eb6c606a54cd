// The railway master window and its edit dialog as a user meets them.
#include "data/mItemStruct.h"
#include "masters/IRailSession.h"
#include "masters/mEstRail.h"
#include "masters/support/MastersFixture.h"
#include "masters/support/RailFixture.h"
#include "masters/windows/dRailEdit.h"
#include "masters/windows/fEstRailEx.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace MastersTest;
using TestSupport::click;
using TestSupport::SameList;
using TestSupport::Script;
using TestSupport::whenShown;

namespace {

struct Session : IRailSession
{
    qint32 DataSetCount() const override { return 0; }
    bool Authority() const override { return true; }
    QString SelectNumber() const override { return QString(); }
};

class RailWindow : public ::testing::Test
{
protected:
    cDatabase db = Db();
    Session session;
    cItemStructPtr tree = std::make_shared<cItemStruct>();

    void SetUp() override
    {
        RailTest::Seed(db);
        mEstRail::ReadTable(db, tree);
    }
    static QStringList Tabs(QWidget *w)
    {
        auto *tabs = w->findChild<QTabWidget *>(S("SSActiveTabs1"));
        return {tabs->tabText(0), tabs->tabText(1)};
    }
    static cGridView *Grid(QWidget *w, const char *name) { return w->findChild<cGridView *>(S(name)); }
    static QLineEdit *Box(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(S(name)); }
    // Answers the edit dialog: types the name and presses OK.
    static void WhenEdit(const char *name)
    {
        whenShown(S("dRailEdit"), [name](QWidget *d) {
            Box(d, "txtName")->setText(S(name));
            click(d, "pbOK");
        });
    }
};

TEST_F(RailWindow, AddDeleteAndCancelQuestions)
{
    fEstRailEx window(session);
    window.SetTrainName(S("路線"));
    window.SetReinsType(2); // the REINS number takes its default
    bool checked = false;
    whenShown(S("fEstRailEx"), [&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), S("路線名・駅名設定"));
        EXPECT_TRUE(SameList(Tabs(w), {S("路線名設定 (4)"), S("駅名設定 (5)")}));

        // A line added and deleted again leaves nothing behind.
        WhenEdit("JR横須賀線");
        click(w, "pbTrainAdd");
        EXPECT_EQ(Tabs(w).first(), S("路線名設定 (5)"));
        Script().Expect(S("JR横須賀線"), Mb::Yes);
        click(w, "pbTrainDel");
        EXPECT_EQ(Tabs(w).first(), S("路線名設定 (4)"));
        EXPECT_EQ(Grid(w, "vfTrain")->Rows(), 5);
        click(w, "pbCancel"); // nothing pending: no question
    });
    EXPECT_EQ(window.ShowDlg(tree), -1);
    EXPECT_EQ(Script().History().size(), 1);

    whenShown(S("fEstRailEx"), [&](QWidget *w) {
        cGridView *lines = Grid(w, "vfTrain");
        lines->SetCurrentCell(2, 2);
        Script().Expect(S("JR山手線"), Mb::Yes);
        click(w, "pbTrainDel");
        const auto asked = Script().History().last();
        EXPECT_EQ(asked.text, S("路線名 [ JR山手線 ] を削除します。よろしいですか？"));
        EXPECT_EQ(asked.title, S("路線名削除"));
        EXPECT_EQ(Mb::DefaultIndex(asked.style), 1);
        EXPECT_EQ(Tabs(w).first(), S("路線名設定 (3)"));

        Script().Expect(S("変更したデータがあります"), Mb::No);
        click(w, "pbCancel");
        EXPECT_EQ(Script().History().last().title, S("路線名・駅名設定"));
        EXPECT_TRUE(w->isVisible());
        Script().Expect(S("変更したデータがあります"), Mb::Yes);
        click(w, "pbCancel");
        checked = true;
    });
    EXPECT_EQ(window.ShowDlg(tree), -1);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(mEstRail::DataModify(tree));
}

TEST_F(RailWindow, DialogRefusesASiblingsNameUntilItIsDeleted)
{
    dRailEdit dialog;
    dialog.SetTitle(S("路線名変更"));
    dialog.SetLabelName(S("路線名"));
    const cGroupItemsPtr &lines = tree->GroupItems();
    const cGroupItemPtr nambu = lines->FindItem(1, S("JR南武線"), 0);
    Script().Expect(S("同じ名前"), Mb::OK);
    whenShown(S("dRailEdit"), [](QWidget *d) {
        Box(d, "txtName")->setText(S("JR山手線"));
        click(d, "pbOK");
        EXPECT_TRUE(d->isVisible());
        click(d, "pbCancel");
    });
    EXPECT_EQ(dialog.ShowDlg(nambu, *lines, S("9999")), -1);
    const auto refused = Script().History().last();
    EXPECT_EQ(refused.text, S("同じ名前が既に存在します\r\n違う名前にしてください"));
    EXPECT_EQ(refused.title, S("路線名変更"));
    EXPECT_EQ(Mb::IconOf(refused.style), int(Mb::Critical));
    EXPECT_EQ(nambu->Name(), S("JR南武線"));

    lines->FindItem(1, S("JR山手線"), 0)->SetAction(4);
    WhenEdit("JR山手線");
    EXPECT_EQ(dialog.ShowDlg(nambu, *lines, S("9999")), 0);
    EXPECT_EQ(nambu->Name(), S("JR山手線"));
}

TEST_F(RailWindow, DialogDefaultsCleaningAndByteLimit)
{
    dRailEdit dialog;
    dialog.SetTitle(S("駅名追加"));
    dialog.SetLabelName(S("駅名"));
    dialog.SetReinsType(2);
    const cSubItemsPtr &stations = tree->GroupItems()->Item(1)->SubItems();
    auto station = std::make_shared<cSubItem>();
    WhenEdit("西大井");
    ASSERT_EQ(dialog.ShowDlg(station, *stations, S("999")), 0);
    EXPECT_EQ(station->Value().toString(), S("999"));
    EXPECT_EQ(station->Tag(), S("西大井"));

    whenShown(S("dRailEdit"), [](QWidget *d) {
        QLineEdit *name = Box(d, "txtName");
        name->clear();
        QApplication::clipboard()->setText(S("品川\r\n駅"));
        name->paste();
        EXPECT_EQ(name->text(), S("品川駅"));
        name->clear();
        // Japanese arrives as input-method commits.
        QInputMethodEvent commit;
        commit.setCommitString(S("あいうえおかきくけこさしすせそたちつてとなにぬねのは"));
        QApplication::sendEvent(name, &commit);
        EXPECT_EQ(name->text().size(), 25);
        click(d, "pbCancel");
    });
    EXPECT_EQ(dialog.ShowDlg(station, *stations, S("999")), -1);
    EXPECT_EQ(station->Name(), S("西大井"));
}

} // namespace
