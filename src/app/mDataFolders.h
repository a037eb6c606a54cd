#pragma once
#include <QString>
#include <QStringList>

// The data folders beside the program (image slots, plans, drawings, imports, outputs, flyers, saved searches,
// building photos) and the property icons unpacked from the icon library at the first complete start.
namespace mDataFolders {
struct Folder
{
    QString path; // relative to gAppPath, ending with '/'
    bool reported = false;
};
// Every folder examined, in order.
QList<Folder> Folders();
// The folder of an image slot 0-27: its number, "a" for slot 10.
QString SlotFolderName(int slot);

// Creates the missing folders; from the second complete start on (gStartUpMode 1) tells which were created.
void CheckSubfolders();
// True when the folder existed or could not be created (shown), false when it has just been created.
bool EnsureFolder(const QString &path);
// Unpacks B_Icon/B_iclib.ico into <kind letter><n>.ico, one file per feature of the kind, stopping at the first
// file that exists already.
void ExtractIconLibrary();
inline const QString kIconLibrary = QStringLiteral("B_iclib.ico");
} // namespace mDataFolders
