#pragma once
#include "core/Prompt.h"

#include <QByteArray>
#include <QString>

namespace TestSupport {
void BeginTest();
void EndTest();
// The prompt script of the running test; unexpected prompts fail the test at its end.
ScriptedPrompt &Script();
// Lets a test accept unexpected prompts (it checks Script().Unexpected() itself).
void AllowUnexpectedPrompts();
// The running test's program folder, ending with '/'.
QString AppDir();
// A file of the shared real-data folder.
QString SharedData(const QString &relative);
QByteArray ReadBytes(const QString &path);
void WriteBytes(const QString &path, const QByteArray &bytes);
QByteArray Hex(const char *spaced); // "81 60 81 7C" -> bytes
} // namespace TestSupport
