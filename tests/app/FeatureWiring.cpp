// The program's start-up wiring sets every entry of every neighbours table and gives every main-menu command its
// window: a window never finds a neighbour missing in the running program, nor the menu a window.
#include "app/fMainMnu.h"
#include "app/mFeatureWindows.h"
#include "contracts/AdvPrintNeighbours.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/DBDelNeighbours.h"
#include "contracts/DocNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "contracts/ListNeighbours.h"
#include "contracts/ListWinNeighbours.h"
#include "contracts/PictMastNeighbours.h"
#include "contracts/TouNeighbours.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/RecordFields.h"
#include "data/cDatabase.h"
#include "import/windows/fReinsGet.h"
#include "property/windows/dMoviePlay.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "search/windows/cSrchPanels.h"
#include "search/windows/fEstSrchEx.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct WiredTable
{
    const char *name;
    // The table's entries still unset, as the program's table holds them now.
    std::function<cUnsetEntries()> programs;
    // The same for a table of that kind as constructed, before any wiring.
    std::function<cUnsetEntries()> fresh;
};

template <typename Table> cUnsetEntries unsetOf(const Table &table)
{
    cUnsetEntries unset;
    table.Unset(unset);
    return unset;
}

template <typename Table> WiredTable wired(const char *name, Table &(*program)())
{
    return {name, [program] { return unsetOf(program()); }, [] { return unsetOf(Table{}); }};
}

const WiredTable kTables[] = {
    wired("EstNeighbours", &EstNeighbours),     wired("AgentNeighbours", &AgentNeighbours),
    wired("TouNeighbours", &TouNeighbours),     wired("PictMastNeighbours", &PictMastNeighbours),
    wired("DocNeighbours", &DocNeighbours),     wired("AdvPrintNeighbours", &AdvPrintNeighbours),
    wired("ListNeighbours", &ListNeighbours),   wired("ListWinNeighbours", &ListWinNeighbours),
    wired("DBDelNeighbours", &DBDelNeighbours),
};

class FeatureWiring : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const QString &command : MainMenuWindows::Commands())
            MainMenuWindows::Unregister(command);
        SysLib::SetPostalSearch(nullptr);
    }
};

TEST_F(FeatureWiring, TheStartUpWiringSetsEveryEntryOfEveryTable)
{
    mFeatureWindows::Register();
    for (const WiredTable &t : kTables) {
        const cUnsetEntries unset = t.programs();
        EXPECT_TRUE(unset.Names().isEmpty())
            << t.name << " leaves unset: " << unset.Names().join(QStringLiteral(", ")).toStdString();
    }
}

// The main menu finds its windows by command name: a window registered under a name the menu does not have, or a
// command left without its window, shows only as a disabled button. After the wiring every button and entry of the
// menu is enabled and every registered command is one of them (each one's window opening is the layout test's).
TEST_F(FeatureWiring, EveryMainMenuCommandHasItsWindowAndEveryWindowItsCommand)
{
    mFeatureWindows::Register();
    const std::unique_ptr<fMainMnu> menu = std::make_unique<fMainMnu>();
    const QList<QPushButton *> buttons = menu->findChildren<QPushButton *>();
    EXPECT_FALSE(buttons.isEmpty());
    for (const QPushButton *b : buttons)
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString() << " has no window";
    for (const QAction *a : menu->findChildren<QAction *>())
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString() << " has no window";
    const QStringList commands = MainMenuWindows::Commands();
    EXPECT_FALSE(commands.isEmpty());
    for (const QString &command : commands)
        EXPECT_TRUE(menu->findChild<QPushButton *>(command) || menu->findChild<QAction *>(command))
            << command.toStdString() << " is no button or entry of the menu";
}

TEST(FeatureWiringCheck, ATableAsConstructedReportsEveryEntryItListsAsUnset)
{
    for (const WiredTable &t : kTables) {
        const cUnsetEntries unset = t.fresh();
        EXPECT_GT(unset.Listed(), 0) << t.name;
        EXPECT_EQ(unset.Listed(), unset.Names().size()) << t.name << " sees set: an entry no check would notice";
    }
}

// The wired movie player gives each property master a dialog of its own, kept from one opening to the next.
class FeatureWiringMovie : public EstWinTest::Fixture
{
protected:
    void TearDown() override
    {
        // A master's movie dialog is a window of its own that goes with the master: each master is closed through
        // a guard, so that no window the closing deletes is visited afterwards.
        QList<QPointer<fEstMastEx>> masters;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<fEstMastEx *>(w))
                masters << m;
        for (const QPointer<fEstMastEx> &m : masters)
            if (m)
                m->close();
        EstWinTest::Settle();
        EstWinTest::Fixture::TearDown();
        for (const QString &command : MainMenuWindows::Commands())
            MainMenuWindows::Unregister(command);
        SysLib::SetPostalSearch(nullptr);
    }
};

TEST_F(FeatureWiringMovie, EachPropertyMasterKeepsAMovieDialogOfItsOwn)
{
    mFeatureWindows::Register();
    StoreProperty(1);
    StoreProperty(2);
    QPointer<fEstMastEx> first = cSingleWindow<fEstMastEx>::Open();
    ASSERT_TRUE(first);
    QPointer<fEstMastEx> second = new fEstMastEx;
    ASSERT_NE(second->ShowSingle(2, true, nullptr), -1);
    auto dialogsOf = [](QWidget *master) {
        return master->findChildren<dMoviePlay *>(QString(), Qt::FindDirectChildrenOnly);
    };
    IEstMoviePlayer *player = EstNeighbours().moviePlayer;
    ASSERT_NE(player, nullptr);
    // A path that is no file ends the dialog before it shows, with the folder it was given.
    auto open = [&](fEstMastEx *master, const char *folder) {
        cEstMovieMembers members;
        members.InitPath = QString::fromLatin1(folder);
        player->SetMembers(members);
        return player->OpenDlg(master->WindowHandle(), gAppPath + QStringLiteral("none.mpg"));
    };
    EXPECT_EQ(open(first, "/a"), QStringLiteral("/a"));
    ASSERT_EQ(dialogsOf(first).size(), 1);
    const QPointer<dMoviePlay> firstsDialog = dialogsOf(first).first();
    EXPECT_TRUE(dialogsOf(second).isEmpty());
    EXPECT_EQ(open(second, "/b"), QStringLiteral("/b"));
    EXPECT_EQ(dialogsOf(second).size(), 1);
    EXPECT_EQ(open(first, "/c"), QStringLiteral("/c"));
    EXPECT_EQ(dialogsOf(first), QList<dMoviePlay *>{firstsDialog.data()});

    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// The windows of other areas reach the property master only through their tables' entries: each opens a real
// one-property window, and the building master's caller is the property master that opened it.
using FeatureWiringPropertyMaster = FeatureWiringMovie;

TEST_F(FeatureWiringPropertyMaster, TheOtherWindowsEntriesOpenAOnePropertyWindow)
{
    mFeatureWindows::Register();
    StoreProperty(2);
    using Open = std::function<qint32()>;
    const struct
    {
        const char *entry;
        Open open;
        int callType; // 1 editable, 2 read-only
    } cases[] = {
        {"AdvPrintNeighbours", [] { return AdvPrintNeighbours().ShowSingle(2, true, nullptr); }, 2},
        {"DBDelNeighbours", [] { return DBDelNeighbours().ShowSingle(2, false, nullptr); }, 1},
        {"TouNeighbours", [] { return TouNeighbours().ShowSingle(2, nullptr); }, 1},
        {"AgentNeighbours", [] { return AgentNeighbours().ShowSingle(2, true, nullptr); }, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_NE(c.open(), -1);
        fEstMastEx *shown = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<fEstMastEx *>(w); m && m->isVisible())
                shown = m;
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->MasterCallType(), c.callType);
        EXPECT_EQ(shown->Form().Text(QStringLiteral("txtBukkenNo")), QStringLiteral("2"));
        shown->close();
        EstWinTest::Settle();
    }
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(FeatureWiringPropertyMaster, TheBuildingMastersCallerIsThePropertyMasterOfTheHandle)
{
    mFeatureWindows::Register();
    StoreProperty(1);
    QPointer<fEstMastEx> master = cSingleWindow<fEstMastEx>::Open();
    ASSERT_TRUE(master);
    auto *grid = master->findChild<cGridView *>(QStringLiteral("VSFlexGrid1"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Rows(), 2);
    const std::unique_ptr<ITouCaller> caller = TouNeighbours().PropertyMasterCaller(master->WindowHandle());
    ASSERT_TRUE(caller);
    EXPECT_TRUE(caller->IsPropertyMaster());
    // The list refill reaches the master: a property stored meanwhile is listed.
    StoreProperty(2);
    caller->DBQuery_Search(master->MakeQuery());
    EXPECT_EQ(grid->Rows(), 3);
    master->hide();
    caller->ShowCaller();
    EXPECT_TRUE(master->isVisible());

    // No master has the handle: still the property master's caller, and its calls do nothing.
    const std::unique_ptr<ITouCaller> none = TouNeighbours().PropertyMasterCaller(master->WindowHandle() + 1000);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->IsPropertyMaster());
    master->hide();
    none->DBQuery_Search(master->MakeQuery());
    none->DBQuery_Change(1);
    none->ShowCaller();
    EXPECT_FALSE(master->isVisible());
    master->close();
    EstWinTest::Settle();
    // Once the master is gone, its caller does nothing either.
    if (master)
        delete master.data();
    caller->ShowCaller();
    caller->DBQuery_Search(QStringLiteral("SELECT 1"));
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// The REINS import opened from a property master hands the master its property back as it closes: the master reads
// it from its store and fills with no statement open, so another computer writes meanwhile without waiting; a
// property deleted while the import was open is passed over, and one stored with none of the kinds is refused with
// the store's box. The master comes back from 閉じる as from the title bar's close.
TEST_F(FeatureWiringPropertyMaster, TheReinsImportsCloseShowsTheMastersPropertyAsStored)
{
    mFeatureWindows::Register();
    const struct
    {
        const char *name;
        const char *meanwhile; // what another computer did while the import was open
        const char *box;       // the box of the close, answered OK; none when null
        const char *shown;     // the master's 物件名 once it is back
        bool titleBar;
    } cases[] = {
        {"saved elsewhere", "UPDATE B_物件 SET 物件名='取込後' WHERE 物件番号=1", nullptr, "取込後", false},
        {"saved elsewhere, title bar", "UPDATE B_物件 SET 物件名='取込後' WHERE 物件番号=1", nullptr, "取込後", true},
        {"deleted", "DELETE FROM B_物件 WHERE 物件番号=1", nullptr, "本町", false},
        {"no kind", "UPDATE B_物件 SET 種別=7, 物件名='取込後' WHERE 物件番号=1", "「種別」データが異常です！！",
         "本町", true},
    };
    const TestSupport::ShortBusyTimeout busy;
    cDatabase other = TestSupport::OtherComputer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"B_物件", "B_物件接道", "諸費用マスタ"})
            db.Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(table)));
        StoreProperty(1, 0, QStringLiteral("本町"));
        StoreProperty(2);
        // 編集, and the property called up by its number.
        QPointer<fEstMastEx> master = cSingleWindow<fEstMastEx>::Open();
        ASSERT_TRUE(master);
        QApplication::setActiveWindow(master);
        EstWinTest::ClickButton(master, QStringLiteral("pbOperator(1)"));
        auto *number = master->Widgets().As<QLineEdit>(QStringLiteral("txtBukkenNo"));
        ASSERT_TRUE(number && number->isEnabled());
        number->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(number, QStringLiteral("1"));
        QTest::keyClick(number, Qt::Key_Return);
        ASSERT_EQ(master->Form().Text(QStringLiteral("txtBukken")), QStringLiteral("本町"));
        EstWinTest::ClickButton(master, QStringLiteral("pbOperator(6)"));
        QPointer<fReinsGet> reins = cSingleWindow<fReinsGet>::Existing();
        ASSERT_TRUE(reins);
        EXPECT_FALSE(master->isVisible());

        other.Execute(QString::fromUtf8(c.meanwhile));
        bool filled = false, otherWrote = false;
        const auto fill = master->Context().Database_Read;
        master->Context().Database_Read = [&](const RecordFields::cStoredRow &row) {
            filled = true;
            Err::Catch(
                [&] {
                    other.Execute(QStringLiteral("UPDATE B_物件 SET 物件名='他社' WHERE 物件番号=2"));
                    otherWrote = true;
                },
                [](const TvError &) {});
            return fill(row);
        };
        if (c.box)
            TestSupport::Script().Expect(QString::fromUtf8(c.box), Mb::OK);
        if (c.titleBar)
            EstWinTest::TitleBarClose(reins);
        else
            QTest::mouseClick(reins->findChild<QPushButton *>(QStringLiteral("pbBack")), Qt::LeftButton);
        EstWinTest::Settle();
        master->Context().Database_Read = fill;

        // The title bar's close sent here leaves the closed window to the window system to take away.
        if (c.titleBar && reins)
            delete reins.data();
        EXPECT_FALSE(reins);
        EXPECT_TRUE(master->isVisible());
        EXPECT_EQ(master->Form().Text(QStringLiteral("txtBukken")), QString::fromUtf8(c.shown));
        EXPECT_EQ(filled, c.box == nullptr && QByteArray(c.name) != "deleted");
        EXPECT_EQ(otherWrote, filled);
        EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
        master->close();
        EstWinTest::Settle();
    }
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// The visible controls of the box's frame that the search's drop-down lies over, by name or caption.
QStringList UnderTheEditor(cSrchPanels *panels, QWidget *box)
{
    QComboBox *editor = panels->DropDown();
    const QRect over(editor->mapTo(panels, QPoint()), editor->size());
    QStringList out;
    for (QWidget *w : box->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w == box || !w->isVisible())
            continue;
        if (QRect(w->mapTo(panels, QPoint()), w->size()).intersects(over)) {
            const auto *label = qobject_cast<QLabel *>(w);
            out << (label && w->objectName().isEmpty() ? label->text() : w->objectName());
        }
    }
    return out;
}

// The search opened by the master's 検索: its floating drop-down lies over its box alone. The box keeps its room,
// so the labels and boxes after it in its row stay where they were and none of them lies under the drop-down.
TEST_F(FeatureWiringPropertyMaster, TheSearchsDropDownCoversItsBoxOnlyAndTheRowStaysInPlace)
{
    mFeatureWindows::Register();
    StoreProperty(1);
    QPointer<fEstMastEx> master = cSingleWindow<fEstMastEx>::Open();
    ASSERT_TRUE(master);
    EstWinTest::Settle();
    QTest::mouseClick(master->findChild<QPushButton *>(QStringLiteral("pbSearch")), Qt::LeftButton);
    ASSERT_TRUE(cSingleWindow<fEstSrchEx>::IsLoaded());
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    ASSERT_TRUE(w.isVisible());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    cSrchPanels *p = w.Panels();
    // The kind box has the focus at the opening; the others are clicked into.
    for (const char *name : {"txtSyumoku", "txtSyougaku", "txtTikuY1", "txtTikuM1"}) {
        SCOPED_TRACE(name);
        auto *box = p->As<QLineEdit>(QString::fromLatin1(name));
        ASSERT_TRUE(box);
        QList<QPair<QWidget *, QPoint>> row;
        if (QLatin1String(name) != QLatin1String("txtSyumoku")) {
            for (QWidget *o : box->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (o->isVisible() && o->y() == box->y())
                    row << qMakePair(o, o->pos());
            QTest::mouseClick(box, Qt::LeftButton);
            QApplication::processEvents();
        }
        ASSERT_EQ(p->EditingBox(), QString::fromLatin1(name));
        // The rows are laid out again through events posted in turn up to the scroll area.
        QTest::qWait(100);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(UnderTheEditor(p, box), QStringList());
        for (const auto &[o, at] : std::as_const(row))
            EXPECT_EQ(o->pos(), at) << o->objectName().toStdString();
    }
    w.Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EstWinTest::Settle();
}

} // namespace
