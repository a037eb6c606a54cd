/*
 * Creates the data folders under gAppPath and unpacks the icon library into single files. Folders
 * builds the list afresh at each call, CheckSubfolders walks it through EnsureFolder and gathers
 * the newly created ones for one message. ExtractIconLibrary works apart from them and takes its
 * paths and file letters from the program's shared cImageObject.
 */
#include "app/mDataFolders.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/cShlwVB.h"
#include "data/MasterTables.h"
#include "data/cImageObject.h"
#include "outside/cIconExtract.h"

#include <QFileInfo>

namespace mDataFolders {

QString SlotFolderName(int slot)
{
    return slot == 10 ? QStringLiteral("a") : QString::number(slot);
}

QList<Folder> Folders()
{
    QList<Folder> out;
    for (int slot = 0; slot <= 27; ++slot) {
        const QString name = SlotFolderName(slot) + u'/';
        // Slots 0, 3 and 9 get an image folder only; the others also get the two under B_Html.
        const bool web = slot != 0 && slot != 3 && slot != 9;
        if (web) {
            out << Folder{QStringLiteral("B_Html/") + name, true};
            out << Folder{QStringLiteral("B_Html/kaiin/") + name, true};
        }
        out << Folder{QStringLiteral("B_Jpeg/") + name, true};
        if (slot == 1 || slot == 2 || slot == 11 || slot == 12)
            out << Folder{QStringLiteral("B_plan/") + QString::number(slot) + u'/', false};
    }
    out << Folder{QStringLiteral("B_Draw/"), true} << Folder{QStringLiteral("B_Reins/"), true}
        << Folder{QStringLiteral("B_Output/"), true} << Folder{QStringLiteral("B_Adv/"), true}
        << Folder{QStringLiteral("B_system/find/"), false};
    for (int i = 4; i <= 8; ++i) {
        out << Folder{QStringLiteral("B_Html/g/%1/").arg(i), true};
        out << Folder{QStringLiteral("B_Jpeg/g/%1/").arg(i), true};
    }
    return out;
}

bool EnsureFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    return cShlwVB::VBMakeSureDirectoryPathExists(path);
}

void CheckSubfolders()
{
    QString report;
    for (const Folder &f : Folders()) {
        const QString path = cShlwVB::VBAddBackslash(gAppPath + f.path);
        // EnsureFolder has to come first in this condition, since it does the creating; folders
        // with reported unset are made without being mentioned.
        if (!EnsureFolder(path) && f.reported)
            report += path + u'\n';
    }
    if (!report.isEmpty() && gStartUpMode == 1) {
        Prompt::MsgBox(QStringLiteral("以下のサブフォルダを作成しました。\n") + report +
                           QStringLiteral("\nこれらのフォルダに格納されていたデータは失われた可能性があります。"),
                       Mb::Information, QStringLiteral("フォルダ検索"));
    }
}

void ExtractIconLibrary()
{
    cImageObject &images = cImageObject::Program();
    const QString library = gAppPath + images.ICONSourcePath() + kIconLibrary;
    if (!QFileInfo::exists(library))
        return;
    cIconExtract icons;
    icons.SetLibraryName(library);
    const qint32 count = icons.Count();
    int n = 0;
    for (qint32 p = 0; p < count; ++p) {
        // The library holds twelve icons per kind in sequence, and n counts along from 0 to 11:
        // icon 25 is kind 2, number 1, since 25 = 2 * 12 + 1.
        const int kind = p / 12;
        images.SetSymbolIndex(kind);
        const QString file =
            gAppPath + images.ICONSourcePath() + images.SymbolString() + QString::number(n) + QStringLiteral(".ico");
        if (QFileInfo::exists(file))
            return;
        // Positions beyond the kind's number of features are passed over without writing a file; a
        // true result from SaveFile ends the whole run.
        if (gTokusyokuTable[kind].size() > n && icons.SaveFile(icons.Handle(p), file))
            return;
        n = n < 11 ? n + 1 : 0;
    }
}

} // namespace mDataFolders
