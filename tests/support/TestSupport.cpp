/*
 * Gives each test a program folder, settings and prompt script of its own and takes them away
 * afterwards, and holds the small file, text and error helpers the tests share. BeginTest and
 * EndTest bracket a test: what Script returns exists only between them. Areas outside core hook in
 * through AddStateReset, whose functions BeginTest runs after core's own settings are back.
 */
#include "support/TestSupport.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<QTemporaryDir> gDir;
std::unique_ptr<ScriptedPrompt> gScript;
bool gAllowUnexpected = false;

// Built on first use, so a reset registered while another unit's globals are being initialised
// finds the list ready, whatever the order of the units.
std::vector<std::function<void()>> &stateResets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

namespace TestSupport {

void DropWindowWatches();

void AddStateReset(std::function<void()> reset)
{
    stateResets().push_back(std::move(reset));
}

void BeginTest()
{
    gDir = std::make_unique<QTemporaryDir>();
    // Named before AppContext::Init runs, so whatever Init takes from the environment belongs to
    // this test's folder.
    qputenv("TAVRO_HOME", gDir->path().toUtf8());
    AppContext::Init();
    gComputerName = QStringLiteral("TESTPC");
    gUserName = QStringLiteral("tester");
    gPixelUnit = 15;
    AppContext::SetSelectNumber(QString());
    Clock::Reset();
    Clock::SetPausesPass(false);
    gSystemSettings = SystemSettings{};
    gNewUpDate = 1;
    gHomepageColors = HomepageColors{};
    gCurrentSyubetu = 0;
    gMapSettings = MapSettings{};
    gWindowPlacements = {};
    Prompt::SetAppTitle(QStringLiteral("Tavro-Mizen(売買版)"));
    // Run in the order of registration, and before the new script is installed as the prompt.
    for (const auto &reset : stateResets())
        reset();
    gScript = std::make_unique<ScriptedPrompt>();
    gAllowUnexpected = false;
    Prompt::Set(gScript.get());
}

void EndTest()
{
    if (gScript && !gAllowUnexpected) {
        for (const auto &s : gScript->Unexpected())
            ADD_FAILURE() << "unexpected prompt [" << s.title.toStdString() << "] " << s.text.toStdString();
    }
    // Pending window watches go before the rest, or their timers could fire into the next test.
    DropWindowWatches();
    // The prompt lets go of the script before the script is destroyed; the other way round it
    // would hold a dangling pointer.
    Prompt::Set(nullptr);
    gScript.reset();
    gDir.reset();
}

ScriptedPrompt &Script()
{
    return *gScript;
}
void AllowUnexpectedPrompts()
{
    gAllowUnexpected = true;
}
QString AppDir()
{
    return gAppPath;
}
QByteArray ReadBytes(const QString &path)
{
    // A file that cannot be opened reads as empty bytes, the same as an empty file.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    // Creates the folders on the way, so a test may write to a path below a folder that does not
    // exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray Hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

long ErrorOf(const std::function<void()> &f)
{
    // Only a TvError becomes a number; an exception of another type passes through to the test.
    try {
        f();
    } catch (const TvError &e) {
        return e.Number();
    }
    return 0;
}

::testing::AssertionResult SameList(const QStringList &actual, const QStringList &expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got [" << actual.join(QStringLiteral("|")).toStdString() << "] expected ["
                                         << expected.join(QStringLiteral("|")).toStdString() << "]";
}

FixedToday::FixedToday(QDate d)
{
    Clock::Set(QDateTime(d, QTime(10, 0)));
}
FixedToday::~FixedToday()
{
    // Goes back to the clock's reset state, not to a date fixed earlier, so an inner FixedToday
    // ends the outer one's effect as well.
    Clock::Reset();
}

} // namespace TestSupport
