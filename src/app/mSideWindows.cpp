#include "app/mSideWindows.h"

#include "contracts/EstNeighbours.h"
#include "drawings/windows/dDrawView.h"
#include "images/windows/dImageViewEx.h"
#include "property/windows/dMoviePlay.h"
#include "property/windows/dTagSupport.h"
#include "ui/cGridView.h"
#include "ui/cVFCheckGrid.h"
#include "ui/dVFCheckWin2.h"

#include <QApplication>

namespace {

// Every shown window of the kind is closed as its close box closes it, so that its own unload runs (with its
// own questions). A window never made is not made here.
template <typename W> void closeShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<W *>(w); window && window->isVisible())
            window->close();
}

class SideWindows : public IEstSideWindows
{
public:
    void UnloadDrawView() override { closeShown<dDrawView>(); }
    void UnloadImageViewEx() override { closeShown<dImageViewEx>(); }
    // Each property master makes its own.
    void UnloadMoviePlay() override { closeShown<dMoviePlay>(); }
    void UnloadTagSupport() override
    {
        if (cSingleWindow<dTagSupport>::IsLoaded())
            cSingleWindow<dTagSupport>::Unload();
    }
    void UnloadVFCheckWin2() override
    {
        if (cSingleWindow<dVFCheckWin2>::IsLoaded())
            cSingleWindow<dVFCheckWin2>::Get().close();
    }
    // The program keeps its one image viewer until it ends; released here means unloaded, so that the next
    // opening starts from a cleared viewer.
    void ReleaseImageViewer() override { closeShown<dImageViewEx>(); }
};

} // namespace

namespace mSideWindows {
void Register()
{
    static SideWindows windows;
    EstNeighbours().sideWindows = &windows;
}
} // namespace mSideWindows
