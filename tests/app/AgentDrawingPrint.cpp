// The broker master's drawing print through the program's wiring: the drawing viewer renders each property's sheet
// into the document the print names.
#include "app/mDrawingWindows.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "drawings/DrawViewKit.h"
#include "print/cPrintDoc.h"

#include <QFileInfo>

namespace {
using TestSupport::S;

struct AgentDrawingPrint : DrawViewKit::Fixture
{
};

TEST_F(AgentDrawingPrint, TheWiredViewerWritesEachSheetTypeAndNothingForAMissingProperty)
{
    mDrawingWindows::Register();
    IAgentDrawView *viewer = AgentNeighbours().drawView;
    ASSERT_NE(viewer, nullptr);
    addProperty(1234);
    drawing(QString());
    // What the print hands over for each ticked row.
    auto members = [this](qint32 number) {
        cEstDrawMembers m;
        m.Number = number;
        m.symbol = 0;
        m.Edition = S("B");
        m.SystemFile = app + S("B_system/B_SysCfg1.ini");
        m.ColorFile = app + S("B_system/B_SysInf.ini");
        m.SearchSettingFile = app + S("B_system/B_SysDat1.ini");
        m.DeadlineDate = S("2026/12/31");
        return m;
    };
    for (int sheetType : {0, 1}) {
        SCOPED_TRACE(sheetType);
        const QString path = app + S("B_Temp/PC01_k1234p3.vp");
        QFile::remove(path);
        EXPECT_EQ(viewer->SaveDoc(members(1234), sheetType, path), path);
        cPrintDoc loaded;
        ASSERT_TRUE(loaded.LoadDoc(path));
        EXPECT_EQ(loaded.PageCount(), 1);
    }
    const QString missing = app + S("B_Temp/PC01_k99p3.vp");
    EXPECT_EQ(viewer->SaveDoc(members(99), 0, missing), QString());
    EXPECT_FALSE(QFileInfo::exists(missing));
}
} // namespace
