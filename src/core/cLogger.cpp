#include "core/cLogger.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/TvError.h"
#include "core/mShlwVB.h"

QString cLogger::OutputPath() const
{
    // The default follows the program folder, which may be set after the instance is made.
    return m_path.isEmpty() ? gAppPath + QStringLiteral("logger.log") : m_path;
}

void cLogger::Out(qint32 level, const QString &message, const TvError *error)
{
    if (!m_allow || level < m_level)
        return;
    static const char16_t *const tags[] = {u"【DEBUG】", u"【INFO】", u"【WARN】", u"【ERROR】"};
    QString record = Clock::NowStamp();
    if (level >= Debug && level <= Error)
        record += QString::fromUtf16(tags[level]);
    record += message;
    if (error) {
        record += QStringLiteral("\r\n【Err.Number】") + QString::number(error->Number());
        record += QStringLiteral("\r\n【Err.Description】") + error->Description();
        record += QStringLiteral("\r\n【Err.Source】") + error->Source();
        // The SQL and the engine's message are for diagnosis: an ERROR record carries them, the user never sees
        // them.
        if (level == Error && !error->Detail().isEmpty()) {
            const QStringList lines = error->Detail().split(QLatin1Char('\n'));
            for (const QString &line : lines)
                record += QStringLiteral("\r\n【Err.Detail】") + QString(line).remove(QLatin1Char('\r'));
        }
    }
    // A missing folder, a locked file or a full disk loses the line and nothing else.
    try {
        Cp932::AppendLine(OutputPath(), record);
    } catch (...) {
    }
}

cLogger &cLogger::Program()
{
    static cLogger instance;
    return instance;
}

void ConfigureProgramLogger(qint32 forceDebugOut)
{
    cLogger &log = cLogger::Program();
    log.SetOutputPath(mShlwVB::AddBackslash(gAppPath) + QStringLiteral("Tavro") +
                      Clock::Today().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"));
    log.SetAllowOutput(true);
    log.SetAllowConsole(true);
    log.SetOutputLevel(forceDebugOut == 1 ? cLogger::Debug : cLogger::Info);
}
