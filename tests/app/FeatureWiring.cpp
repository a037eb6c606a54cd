// The program's start-up wiring sets every entry of every neighbours table: a window never finds a neighbour
// missing in the running program.
#include "app/fMainMnu.h"
#include "app/mFeatureWindows.h"
#include "contracts/AdvPrintNeighbours.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/DocNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "contracts/ListNeighbours.h"
#include "contracts/ListWinNeighbours.h"
#include "contracts/PictMastNeighbours.h"
#include "contracts/TouNeighbours.h"
#include "property/windows/dMoviePlay.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/TestSupport.h"
#include "ui/SysLibForms.h"

#include <QApplication>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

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
    wired("EstNeighbours", &EstNeighbours),   wired("AgentNeighbours", &AgentNeighbours),
    wired("TouNeighbours", &TouNeighbours),   wired("PictMastNeighbours", &PictMastNeighbours),
    wired("DocNeighbours", &DocNeighbours),   wired("AdvPrintNeighbours", &AdvPrintNeighbours),
    wired("ListNeighbours", &ListNeighbours), wired("ListWinNeighbours", &ListWinNeighbours),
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

} // namespace
