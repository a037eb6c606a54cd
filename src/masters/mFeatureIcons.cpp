/*
 * Names, loads and draws the icon files of features, and carries a set of icon changes to disk so
 * that it can be undone until the caller commits. Stage copies the chosen icons into the icon
 * folder under temporary names, Apply backs up and renames, and then either Finish drops the
 * replaced files or Discard restores the former state. The lists of staged, moved, backed-up and
 * trashed files are the shared journal that these steps fill and Discard and Finish empty.
 */
#include "masters/mFeatureIcons.h"

#include "core/AppContext.h"
#include "core/FileCopy.h"
#include "core/TvError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace mFeatureIcons {

// A kind outside 0 to 4 gives an empty string. The letter keeps equal numbers of different kinds
// apart: kind 2 with number 15 is stored as "t15.ico".
QString Letter(int kind)
{
    static const char *const letters[] = {"k", "m", "t", "z", "i"};
    return kind >= 0 && kind < 5 ? QString::fromLatin1(letters[kind]) : QString();
}

QString IconFolder()
{
    return gAppPath + QStringLiteral("B_Icon/");
}

QString TempFolder()
{
    return gAppPath + QStringLiteral("B_Temp/");
}

QString StoredName(const QString &iconFolder, int kind, qint32 number)
{
    return iconFolder + Letter(kind) + QString::number(number) + QStringLiteral(".ico");
}

QString BackupName(const QString &tempFolder, int kind, qint32 number, const QDateTime &at)
{
    return tempFolder + at.toString(QStringLiteral("yyyyMMddHHmmss")) + u'_' + Letter(kind) + QString::number(number) +
           QStringLiteral(".ico");
}

bool LooksLikeIcon(const QString &path)
{
    return path.contains(QStringLiteral(".ico"), Qt::CaseInsensitive);
}

QImage Load(const QString &path)
{
    if (path.isEmpty())
        return {};
    // Read as an icon whatever the name says: a file of another format is no icon.
    QImageReader reader(path, "ico");
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

// A missing file gives a null image, while an existing file that can't be read as an icon still
// gives a plain 32 by 32 square of the background.
QImage Render(const QString &path, const QColor &background)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImage out(32, 32, QImage::Format_ARGB32_Premultiplied);
    out.fill(background);
    const QImage icon = Load(path);
    if (!icon.isNull()) {
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, 32, 32), icon);
    }
    return out;
}

cIconSave::cIconSave(const QString &iconFolder, const QString &tempFolder) : m_icons(iconFolder), m_temp(tempFolder) {}

// A differing number counts only for a stored icon, since without one there is no file to rename.
bool cIconSave::IsEmpty() const
{
    for (const Change &c : m_changes)
        if (c.using_ != 0 || (c.stored && c.newNumber != c.oldNumber))
            return false;
    return true;
}

// Lies in the icon folder itself, so taking the final name is a rename within one folder; the
// prefix keeps it clear of the final names.
QString cIconSave::stagedName(const Change &c) const
{
    return m_icons + QStringLiteral("@@@new_") + Letter(c.kind) + QString::number(c.newNumber) + QStringLiteral(".ico");
}

QString cIconSave::asideName(const QString &file) const
{
    return m_icons + QStringLiteral("@@@old_") + QFileInfo(file).fileName();
}

// Runs before Apply, while the stored icons are still untouched. A failure raises with the earlier
// copies still listed in m_staged, so Discard can remove them.
void cIconSave::Stage()
{
    QDir().mkpath(m_icons);
    for (const Change &c : m_changes) {
        if ((c.using_ != 1 && c.using_ != 2) || c.newNumber < 0)
            continue;
        const QString target = stagedName(c);
        QFile::remove(target);
        if (Load(c.chosen).isNull() || !FileCopy::CopyAsNew(c.chosen, target)) {
            QFile::remove(target);
            Err::Raise(53, QStringLiteral("アイコンファイルを読み込めません: ") + c.chosen);
        }
        m_staged << target;
    }
}

void cIconSave::Discard()
{
    // Renames back in reverse order, so a file that stepped aside for another is back before that one leaves.
    for (auto it = m_moved.crbegin(); it != m_moved.crend(); ++it)
        QFile::rename(it->second, it->first);
    // The trash list needs no deletion here: its files were moved through the journal and are back
    // under their own names. Staged files are removed last because the renames first return them
    // to their staged names.
    m_moved.clear();
    for (const QString &f : m_backups)
        QFile::remove(f);
    m_backups.clear();
    m_trash.clear();
    for (const QString &f : m_staged)
        QFile::remove(f);
    m_staged.clear();
}

// Returns an empty list on success, otherwise the names that could not be written, with Discard
// already done.
QStringList cIconSave::Apply(const QDateTime &now)
{
    // Backups first: a stored icon that is replaced or removed is kept under a dated name.
    QDir().mkpath(m_temp);
    for (const Change &c : m_changes) {
        const QString stored = StoredName(m_icons, c.kind, c.oldNumber);
        if (!c.stored || (c.using_ != 1 && c.using_ != 4 && c.newNumber >= 0) || !QFile::exists(stored))
            continue;
        const QString backup = BackupName(m_temp, c.kind, c.oldNumber, now);
        QFile::remove(backup);
        if (!QFile::copy(stored, backup)) {
            Discard();
            return {backup};
        }
        m_backups << backup;
    }

    // Renames, journaled: every stored icon steps aside, then each icon takes its final name.
    QStringList failed;
    const auto move = [&](const QString &from, const QString &to) {
        if (QFile::rename(from, to)) {
            m_moved.append({from, to});
            return true;
        }
        failed << to;
        return false;
    };
    bool ok = true;
    QList<std::pair<QString, QString>> finals; // aside or staged name, final name
    // Two passes let numbers be swapped: for 1 and 2 of kind 0, k1.ico and k2.ico both step aside
    // first, then the old k1 becomes k2.ico and the old k2 becomes k1.ico without either
    // overwriting the other.
    for (const Change &c : m_changes) {
        const QString stored = StoredName(m_icons, c.kind, c.oldNumber);
        if (c.stored && QFile::exists(stored)) {
            const QString aside = asideName(stored);
            QFile::remove(aside);
            // The result is kept in ok, so leaving this loop also skips the second pass.
            if (!(ok = move(stored, aside)))
                break;
            if (c.using_ == 0 && c.newNumber >= 0)
                finals.append({aside, StoredName(m_icons, c.kind, c.newNumber)});
            else
                m_trash << aside;
        }
        if ((c.using_ == 1 || c.using_ == 2) && c.newNumber >= 0)
            finals.append({stagedName(c), StoredName(m_icons, c.kind, c.newNumber)});
    }
    for (qsizetype i = 0; ok && i < finals.size(); ++i) {
        const QString &target = finals[i].second;
        // A file under the name that belongs to no feature steps aside too.
        if (QFile::exists(target)) {
            // The suffix keeps this name distinct from that of a stored icon that stepped aside.
            const QString aside = asideName(target) + QStringLiteral(".stray");
            QFile::remove(aside);
            if (!(ok = move(target, aside)))
                break;
            m_trash << aside;
        }
        ok = move(finals[i].first, target);
    }
    if (!ok) {
        Discard();
        return failed;
    }
    return {};
}

// Emptying the journal makes a later Discard do nothing. The dated backups stay on disk; only
// their list is cleared.
void cIconSave::Finish()
{
    // Only now, with the save committed, can the replaced and removed files go.
    for (const QString &f : m_trash)
        QFile::remove(f);
    m_trash.clear();
    m_moved.clear();
    m_backups.clear();
    m_staged.clear();
}

} // namespace mFeatureIcons
