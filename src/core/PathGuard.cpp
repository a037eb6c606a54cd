/*
 * Judges a name by its text alone, without asking the file system, so the file need not exist.
 */
#include "core/PathGuard.h"

#include <QRegularExpression>
#include <QStringList>

namespace PathGuard {

bool StaysInside(const QString &name)
{
    if (name.isEmpty())
        return true;
    if (name.startsWith(u'/') || name.startsWith(u'\\') || name.startsWith(u'~'))
        return false;
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(name).hasMatch())
        return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    // Steps are compared whole after trimming: "a/.. /b" is refused, while "a..b" passes.
    for (const QString &step : name.split(separators))
        if (step.trimmed() == QStringLiteral(".."))
            return false;
    return true;
}

} // namespace PathGuard
