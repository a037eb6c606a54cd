#include "support/TestSupport.h"

#include "core/AppContext.h"
#include "core/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> gDir;
std::unique_ptr<ScriptedPrompt> gScript;
bool gAllowUnexpected = false;
} // namespace

namespace TestSupport {

void BeginTest()
{
    gDir = std::make_unique<QTemporaryDir>();
    qputenv("TAVRO_HOME", gDir->path().toUtf8());
    AppContext::Init();
    gComputerName = QStringLiteral("TESTPC");
    gUserName = QStringLiteral("tester");
    gPixelUnit = 15;
    AppContext::SetSelectNumber(QString());
    Clock::Reset();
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
QString SharedData(const QString &relative)
{
    return QStringLiteral(TAVRO_SHARED_DATA "/") + relative;
}

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray Hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

} // namespace TestSupport
