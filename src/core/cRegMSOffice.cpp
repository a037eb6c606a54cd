#include "core/cRegMSOffice.h"

#include "core/cRegistry.h"

#include <QStandardPaths>

namespace {
QString registered(const QString &name)
{
    cRegistry reg;
    reg.SetRegKey(cRegistry::HKEY_CLASSES_ROOT);
    reg.SetSubKey(name + QStringLiteral(".Application\\CurVer"));
    reg.SetValueName(QString());
    reg.SetDefault(QString());
    return reg.GetString();
}

// The first name found wins, so soffice is taken even where localc is installed too.
QString onPath(std::initializer_list<const char *> names)
{
    for (const char *n : names) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(n));
        if (!p.isEmpty())
            return p;
    }
    return {};
}
} // namespace

bool cRegMSOffice::IsMSOffice()
{
    m_excel = registered(QStringLiteral("Excel"));
    if (m_excel.isEmpty())
        m_excel = onPath({"soffice", "libreoffice", "localc"});
    m_word = registered(QStringLiteral("Word"));
    if (m_word.isEmpty())
        m_word = onPath({"soffice", "libreoffice", "lowriter"});
    return !m_excel.isEmpty() && !m_word.isEmpty();
}
