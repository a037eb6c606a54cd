#pragma once
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The feature icons: one Windows icon file per feature in the icon folder, named by the kind's letter and the
// feature's number (k3.ico), with dated copies in the temporary folder of the icons a save replaces or removes.
// Shared by every window that shows or changes them; no window of its own.
namespace mFeatureIcons {

// "k", "m", "t", "z", "i" for kinds 0 to 4; empty for others.
QString Letter(int kind);
// gAppPath + "B_Icon/" and gAppPath + "B_Temp/".
QString IconFolder();
QString TempFolder();
QString StoredName(const QString &iconFolder, int kind, qint32 number);
// <temp><yyyymmddhhnnss>_<letter><number>.ico
QString BackupName(const QString &tempFolder, int kind, qint32 number, const QDateTime &at);
// Whether a dropped path may be an icon: it holds ".ico" in any letter case.
bool LooksLikeIcon(const QString &path);
// The icon file's picture; null when the path is empty or the file is not a readable icon.
QImage Load(const QString &path);
// The icon drawn at 32 x 32 from the top-left corner of a picture of the background colour; null when the path
// is empty or the file is missing.
QImage Render(const QString &path, const QColor &background);

// One feature's icon in a save.
struct Change
{
    int kind = 0;
    qint32 oldNumber = 0;  // the number its stored file is named by
    qint32 newNumber = -1; // its number after the save; -1 when the feature is deleted
    bool stored = false;   // a stored icon was there when the lists were read
    int using_ = 0;        // 0 unchanged, 1 replaced, 2 first icon, 4 removed
    QString chosen;        // the chosen file (using 1 and 2)
};

// A save of the icon files in three steps. Stage, inside the database transaction, copies the chosen files into
// the icon folder under staging names and raises when one cannot be copied; Apply, just before the commit, makes
// the backups and gives every icon its new name, and puts every file back as it was when a step fails; Finish,
// after the commit, deletes the replaced and removed files. Discard, in place of Finish (a rollback), undoes what
// Stage and Apply did.
class cIconSave
{
public:
    cIconSave(const QString &iconFolder, const QString &tempFolder);

    void Add(const Change &change) { m_changes << change; }
    bool IsEmpty() const;
    void Stage();
    // The paths that could not be written; empty when every step succeeded.
    QStringList Apply(const QDateTime &now);
    void Finish();
    void Discard();

private:
    QString stagedName(const Change &c) const;
    QString asideName(const QString &file) const;

    QString m_icons, m_temp;
    QList<Change> m_changes;
    QStringList m_staged;
    // What Apply did, kept until Finish or Discard: the backups it made, its renames (from, to) in order, and the
    // replaced files set aside.
    QStringList m_backups;
    QList<std::pair<QString, QString>> m_moved;
    QStringList m_trash;
};

} // namespace mFeatureIcons
