/*
 * Searches the version keys under the product's registry root and stops at the first whose path
 * and exe values lead to an existing file.
 */
#include "property/cMappleRegister.h"

#include "core/cRegistry.h"

#include <QFileInfo>

bool cMappleRegister::CheckMappleInstall() const
{
    const QString root = QStringLiteral("Software\\Super Mapple");
    cRegistry reg;
    reg.SetRegKey(cRegistry::HKEY_LOCAL_MACHINE);
    reg.SetDefault(QString());
    for (const QString &name : reg.GetRegEnumKeys(cRegistry::HKEY_LOCAL_MACHINE, root)) {
        if (!name.contains(QStringLiteral("Version"), Qt::CaseSensitive))
            continue;
        reg.SetSubKey(root + QLatin1Char('\\') + name + QStringLiteral("\\Mapple\\App"));
        reg.SetValueName(QStringLiteral("path"));
        QString path = reg.GetString();
        reg.SetValueName(QStringLiteral("exe"));
        const QString exe = reg.GetString();
        // An incomplete key is passed over, since a later version key may still hold both values.
        if (path.isEmpty() || exe.isEmpty())
            continue;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The separator is added only when missing, as path and exe are joined directly.
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        if (QFileInfo(path + exe).isFile())
            return true;
    }
    return false;
}
