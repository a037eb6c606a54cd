#pragma once
#include "core/Prompt.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace TestSupport {
// Puts every program-wide setting back to its start value, so that no test sees another's leftovers.
void BeginTest();
void EndTest();
// The prompt script of the running test; unexpected prompts fail the test at its end.
ScriptedPrompt &Script();
// Lets a test accept unexpected prompts (it checks Script().Unexpected() itself).
void AllowUnexpectedPrompts();
// Adds a reset of program-wide state that BeginTest runs before every test; the state of the areas above core
// registers its own from a file linked into that area's test program.
void AddStateReset(std::function<void()> reset);
// The running test's program folder, ending with '/'.
QString AppDir();
// A file of the shared real-data folder, of the source tree ("resources/B_Temp/…") and of the build folder
// ("tavro-mizen"; an empty name gives the folder itself). The folders are known to one unit only, TestPaths.cpp, so no
// other test unit depends on where the tree was cloned and the compiler cache serves them to every clone.
QString SharedData(const QString &relative);
QString SourcePath(const QString &relative);
QString BinaryPath(const QString &relative);
QByteArray ReadBytes(const QString &path);
void WriteBytes(const QString &path, const QByteArray &bytes);
QByteArray Hex(const char *spaced); // "81 60 81 7C" -> bytes

// A text written in the source's own UTF-8.
QString S(const char *utf8);
// The number of the TvError f raises, or 0.
long ErrorOf(const std::function<void()> &f);
// Equal lists, or a failure that shows both joined with '|'.
::testing::AssertionResult SameList(const QStringList &actual, const QStringList &expected);

// Fixes today's date at 10:00 for the life of the object.
struct FixedToday
{
    explicit FixedToday(QDate d);
    ~FixedToday();
    FixedToday(const FixedToday &) = delete;
    FixedToday &operator=(const FixedToday &) = delete;
};
} // namespace TestSupport
