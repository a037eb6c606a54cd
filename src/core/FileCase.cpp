/*
 * Tries a path as given before searching for its spelling on disk. Find returns a path that exists
 * at once, and otherwise splits it for Walk, which starts at the root or the current folder. Walk
 * handles one component per call, and an empty result sends it back to the next candidate name.
 */
#include "core/FileCase.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

QString Join(const QString &dir, const QString &name)
{
    // A '/' added here would turn a relative path into one from the root.
    if (dir.isEmpty())
        return name;
    return dir.endsWith(u'/') ? dir + name : dir + u'/' + name;
}

// Depth first: the exact name, then each name that differs only in case, so that a folder pair such as
// "Img" and "IMG" still finds the one that holds the rest of the path.
QString Walk(const QString &dir, const QStringList &parts, qsizetype index)
{
    if (index == parts.size())
        return dir;
    const QString &part = parts[index];
    const QString exact = Join(dir, part);
    const bool last = index + 1 == parts.size();
    if (part == QLatin1String(".") || part == QLatin1String("..") ||
        (QFileInfo::exists(exact) && (last || QFileInfo(exact).isDir()))) {
        const QString found = Walk(exact, parts, index + 1);
        if (!found.isEmpty())
            return found;
    }
    if (part == QLatin1String(".") || part == QLatin1String(".."))
        return {};
    const QDir::Filters filters =
        (last ? QDir::AllEntries : QDir::Dirs) | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    // Sorted, so that among several case variants the order of trying is fixed.
    const QStringList names = QDir(dir.isEmpty() ? QStringLiteral(".") : dir).entryList(filters, QDir::Name);
    for (const QString &name : names) {
        if (name == part || name.compare(part, Qt::CaseInsensitive) != 0)
            continue;
        const QString found = Walk(Join(dir, name), parts, index + 1);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

namespace FileCase {

QString Find(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    if (p.isEmpty())
        return {};
    if (QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(u'/');
    // The split drops a final '/', so it is noted here: "DATA/" may match a folder "data", giving
    // "data/", but not a file.
    const bool trailing = p.endsWith(u'/') && p.size() > 1;
    QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    QString found = Walk(absolute ? QStringLiteral("/") : QString(), parts, 0);
    if (found.isEmpty())
        return {};
    if (trailing) {
        if (!QFileInfo(found).isDir())
            return {};
        found += u'/';
    }
    return found;
}

} // namespace FileCase
