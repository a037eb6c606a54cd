/*
 * Looks up the stored path's last component, as a wildcard pattern, in its literally taken folder,
 * and hands the same path on for time stamping.
 */
#include "core/cFileOperation.h"

#include "core/mWin32Api.h"

#include <QDir>
#include <QFileInfo>

QString cFileOperation::Find() const
{
    const QString p = QDir::fromNativeSeparators(m_path);
    if (p.isEmpty())
        return {};
    const QFileInfo fi(p);
    QString pattern = fi.fileName();
    // A path ending in a slash, such as "data/", has no name to match.
    if (pattern.isEmpty())
        return {};
    // "*.*" matches every name, with or without a dot.
    if (pattern == QLatin1String("*.*"))
        pattern = QStringLiteral("*");
    const QDir dir = fi.dir();
    // IgnoreCase affects only the sorting; the name filter ignores case because
    // QDir::CaseSensitive is absent.
    const QStringList found =
        dir.entryList(QStringList{pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDir::Name | QDir::IgnoreCase);
    return found.isEmpty() ? QString() : found.first();
}

void cFileOperation::TimeStumpChange() const
{
    mWin32Api::TouchFileTime(m_path);
}
