// The property windows' program-wide state, put back before every test of the property-window test program.
#include "property/windows/fEstMastEx.h"
#include "support/TestSupport.h"

#include <QApplication>

namespace {
const bool kRegistered = [] {
    TestSupport::AddStateReset([] {
        // A window a failed test left open goes without its unload's questions.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<fEstMastEx *>(w))
                delete w;
        EstGridPosition() = mVSFlex::GridPosition{};
        gMastListSource = 0;
    });
    return true;
}();
} // namespace
