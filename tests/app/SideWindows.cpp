// Closing the property master closes the side windows it opened: the drawing viewer, the image viewer, the movie
// player and the enlarged check list, through the program's own registration.
#include "app/fMainMnu.h"
#include "app/mFeatureWindows.h"
#include "drawings/windows/dDrawView.h"
#include "images/windows/dImageViewEx.h"
#include "property/windows/dMoviePlay.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/TestSupport.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cVFCheckGrid.h"
#include "ui/dVFCheckWin2.h"

#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class SideWindows : public EstWinTest::Fixture
{
protected:
    void TearDown() override
    {
        EstWinTest::Fixture::TearDown();
        for (const char *c : {"pbSerch", "pbEstMast"})
            MainMenuWindows::Unregister(QString::fromLatin1(c));
        SysLib::SetPostalSearch(nullptr);
    }
};

TEST_F(SideWindows, ClosingTheMasterClosesEachSideWindowThatIsOpen)
{
    mFeatureWindows::Register();
    ASSERT_NE(EstNeighbours().sideWindows, nullptr);
    StoreProperty(1);
    const struct
    {
        const char *name;
        std::function<QWidget *(QWidget *master)> open;
    } cases[] = {
        {"dDrawView", [](QWidget *) -> QWidget * { return &cSingleWindow<dDrawView>::Get(); }},
        {"dImageViewEx", [](QWidget *) -> QWidget * { return &cSingleWindow<dImageViewEx>::Get(); }},
        {"dMoviePlay", [](QWidget *master) -> QWidget * { return new dMoviePlay(master); }},
        {"dVFCheckWin2", [](QWidget *) -> QWidget * { return &cSingleWindow<dVFCheckWin2>::Get(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<fEstMastEx> master = cSingleWindow<fEstMastEx>::Open();
        ASSERT_TRUE(master);
        QPointer<QWidget> side = c.open(master);
        side->show();
        ASSERT_TRUE(side->isVisible());
        master->CloseWindow();
        EstWinTest::Settle();
        EXPECT_TRUE(!side || !side->isVisible());
        EXPECT_TRUE(master.isNull() || !master->isVisible());
    }
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

} // namespace
