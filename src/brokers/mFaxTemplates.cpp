/*
 * Lets the user pick the Word template of a FAX sheet kind and records the choice. IsChanged and
 * SaveTemplateChoice both reduce the box's text to its file name, since the settings file holds
 * names and the files lie in B_Temp/. Saving copies the file first and writes the key last, so a
 * refused or failed copy leaves the recorded name alone.
 */
#include "brokers/mFaxTemplates.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/cPrivateProfile.h"
#include "data/SysLib.h"

#include <QFile>
#include <QFileInfo>

namespace mFaxTemplates {
namespace {
// An empty hook means the real copy; setting an empty function brings it back.
std::function<bool(const QString &, const QString &)> &copyHook()
{
    static std::function<bool(const QString &, const QString &)> hook;
    return hook;
}

// Replaces the file at to through a temporary beside it, so a failed copy leaves the old file.
bool CopyInto(const QString &from, const QString &to)
{
    if (copyHook())
        return copyHook()(from, to);
    const QString temp = to + QStringLiteral(".tmp");
    // QFile::copy does not write over an existing file, so a leftover temporary would make the
    // copy fail.
    QFile::remove(temp);
    if (!QFile::copy(from, temp))
        return false;
    // QFile::rename does not overwrite either, so the old file goes first, once the new one is
    // complete beside it.
    QFile::remove(to);
    if (!QFile::rename(temp, to)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}
} // namespace

QString KeyOf(qint32 kind)
{
    // Owners are 7 here but 3 among the layout patterns, so the two kinds of number cannot be
    // exchanged.
    switch (kind) {
    case 0:
        return QStringLiteral("Moto");
    case 1:
        return QStringLiteral("Kyaku");
    case 7:
        return QStringLiteral("Owner");
    default:
        return {};
    }
}

QString ChooseTemplate()
{
    // The Word 97 formats (.dot, .doc) cannot be read; the sheets are made from .docx and .dotx.
    return Prompt::Get()->ChooseOpenFile(QStringLiteral("用紙選択"), gAppPath + QStringLiteral("B_Temp/"),
                                         QStringLiteral("ワードファイル(*.docx;*.dotx)|*.docx;*.dotx"));
}

bool IsChanged(qint32 kind, const QString &boxText)
{
    const QString name = QFileInfo(boxText.trimmed()).fileName();
    return !name.isEmpty() && name.compare(SysLib::GetFaxTemplateFile(kind), Qt::CaseInsensitive) != 0;
}

bool SaveTemplateChoice(qint32 kind, const QString &boxText, const QString &chosenPath)
{
    const QString key = KeyOf(kind);
    const QString name = QFileInfo(boxText.trimmed()).fileName();
    if (key.isEmpty() || name.isEmpty())
        return false;
    const QString target = gAppPath + QStringLiteral("B_Temp/") + name;
    // The copy is skipped when no path was chosen, the file is not there, or it already is the one
    // in B_Temp/; then the name alone is stored. A target that does not exist has an empty
    // canonical path and so counts as different.
    const QFileInfo chosen(chosenPath);
    if (!chosenPath.isEmpty() && chosen.isFile() &&
        chosen.canonicalFilePath() != QFileInfo(target).canonicalFilePath()) {
        // The second button is the default, so pressing Enter keeps the existing file.
        if (QFileInfo::exists(target) &&
            Prompt::MsgBox(QStringLiteral("同じ名前のFAX用紙が既にあります。\r\n置き換えますか？"),
                           Mb::YesNo | Mb::Question | Mb::DefaultButton2,
                           QStringLiteral("用紙変更チェック")) != Mb::Yes)
            return false;
        if (!CopyInto(chosen.filePath(), target))
            return false;
    }
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(QStringLiteral("YousiNini"));
    ini.SetKeyName(key);
    return ini.SetString(name) != 0;
}

void SetCopyHook(std::function<bool(const QString &from, const QString &to)> hook)
{
    copyHook() = std::move(hook);
}

} // namespace mFaxTemplates
