#include "buildings/TouInputs.h"

#include "data/SysLib.h"
#include "data/mShellTvFormat.h"

namespace TouInputs {

QString TsuboText(const QString &area)
{
    if (area.isEmpty())
        return QStringLiteral("(0.00坪)");
    return QLatin1Char('(') + SysLib::SquareMetersToTsubo(area) + QStringLiteral("坪)");
}

QString PostalCodeLeft(const QString &code)
{
    QString out = code;
    if (out.endsWith(QLatin1Char('-')))
        out.chop(1);
    const qsizetype hyphen = out.indexOf(QLatin1Char('-'));
    if (hyphen >= 0)
        out = mShellTv::DeleteCharAt(out, qint32(hyphen + 1));
    return out;
}

} // namespace TouInputs
