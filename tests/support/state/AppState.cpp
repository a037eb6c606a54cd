// The application's program-wide state, put back before every test of the app test program.
#include "app/ISession.h"
#include "app/TvMain.h"
#include "app/cPassWord.h"
#include "app/fOpening.h"
#include "app/mSupportMail.h"
#include "app/mUpdateHelper.h"
#include "support/TestSupport.h"

namespace {
struct Defaults
{
    QString supportAddress = mSupportMail::SupportAddress();
    QString updatePath = mUpdateHelper::UpdatePath();
};

const bool kRegistered = [] {
    TestSupport::AddStateReset([] {
        // Taken at the first test, before any test has changed them.
        static const Defaults d;
        gSession.reset();
        gPassWord.reset();
        gDrawKeepAspect = false;
        TvMain::SetMainMenuFactory({});
        fOpening::SetStatusHook({});
        fOpening::SetCtrlKeyProbe({});
        mSupportMail::SetSupportAddress(d.supportAddress);
        mUpdateHelper::SetUpdatePath(d.updatePath);
        mUpdateHelper::SetStartObserver({});
    });
    return true;
}();
} // namespace
