// The data area's program-wide state, put back before every test of a program that links the data library.
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cImageObject.h"
#include "data/mLogData.h"
#include "data/mSiblingDb.h"
#include "support/TestSupport.h"

namespace {
struct Defaults
{
    QString mainPassword = MainDb::Password();
    int mainBusyMs = MainDb::BusyTimeoutMs();
    QString logPassword = mLogData::Password();
    int logBusyMs = mLogData::BusyTimeoutMs();
    QString portalPassword = mShellTv::PortalPassword();
    QString siblingPassword = mShellTv::SiblingPassword();
};

const bool kRegistered = [] {
    TestSupport::AddStateReset([] {
        // Taken at the first test, before any test has changed them.
        static const Defaults d;
        MainDb::CloseConnection();
        MainDb::SetPassword(d.mainPassword);
        MainDb::SetBusyTimeoutMs(d.mainBusyMs);
        gLoggingEnabled = false;
        gLogErrMode = true;
        gLogDatabaseFailed = false;
        mLogData::SetPassword(d.logPassword);
        mLogData::SetBusyTimeoutMs(d.logBusyMs);
        mShellTv::SetPortalPassword(d.portalPassword);
        mShellTv::SetSiblingPassword(d.siblingPassword);
        gRailLines.clear();
        gKindTable.clear();
        gTokusenTable.clear();
        gMadoriTable.clear();
        cImageObject::Program() = cImageObject();
        cImageObject::SetFileStepHook({});
    });
    return true;
}();
} // namespace
