/*
 * Proposes, checks and describes file names by plain text rules. One function reads the disk, and
 * the list it returns is meant to be passed to both the proposal and the check, so files added to
 * the folder after that reading are not noticed.
 */
#include "images/mDocSelect.h"

#include "core/VbCompat.h"
#include "core/mShlwVB.h"
#include "data/mShellTvFormat.h"

#include <QDir>

namespace mDocSelect {
namespace {
bool Holds(const QStringList &names, const QString &name)
{
    // Blank entries are skipped, so the single empty entry that stands for an empty folder never
    // counts as a taken name.
    for (const QString &n : names)
        if (!n.trimmed().isEmpty() && n.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

QStringList FolderFileNames(const QString &folder)
{
    const QStringList names = QDir(mShlwVB::AddBackslash(folder)).entryList(QDir::Files, QDir::Unsorted);
    return names.isEmpty() ? QStringList{QString()} : names;
}

QString ProposeNewFileName(const QString &fileName, const QStringList &folderFiles)
{
    const QString name = mShlwVB::StripPath(fileName);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot >= 0 ? name.left(dot) : name;
    const QString extension = dot >= 0 ? name.mid(dot) : QString();
    // With plan_1.jpg in the list, plan.jpg gives plan_2.jpg. Only the last dot splits the name,
    // so a.b.jpg becomes a.b_1.jpg.
    for (qint64 i = 1;; ++i) {
        const QString candidate = base + u'_' + QString::number(i) + extension;
        if (!Holds(folderFiles, candidate))
            return candidate;
    }
}

NameCheck CheckNewFileName(const QString &name, const QString &saveFolder, const QString &fileName,
                           const QStringList &folderFiles)
{
    if (mShellTv::ReplaceFileNameChars(name, QStringLiteral(" ")) != name)
        return NameCheck::ForbiddenCharacter;
    // A sum of exactly 254 characters still passes; 255 is refused.
    if (saveFolder.size() + name.size() + mShlwVB::FindExtension(fileName, true).size() > 254)
        return NameCheck::TooLong;
    if (Holds(folderFiles, name.trimmed()))
        return NameCheck::InUse;
    return NameCheck::Passes;
}

QString NameCheckMessage(NameCheck check)
{
    switch (check) {
    case NameCheck::ForbiddenCharacter:
        return QStringLiteral("ファイル名にに使用できない記号が含まれています。\r\n/\\*<>$,:?|'[]!#()\"");
    case NameCheck::TooLong:
        return QStringLiteral("ファイルのパスを合わせたファイル名の文字数が設定できる文字数を超えています。\r\n"
                              "名称を短くしてください。");
    case NameCheck::InUse:
        return QStringLiteral("指定されたファイル名は既に使用されています。\r\n他の名称に変更してください。");
    case NameCheck::Passes:
        break;
    }
    return {};
}

QString FileInfoText(qint64 bytes, const QString &changed)
{
    // Halves go to the even number: 2500 bytes show as 2KB, 3500 as 4KB, and 500 or fewer as 0KB.
    return QStringLiteral("ﾌｧｲﾙｻｲｽﾞ：") + QString::number(qint64(Vb::Round(double(bytes) / 1000))) +
           QStringLiteral("KB\r\n更新日時：") + changed;
}
} // namespace mDocSelect
