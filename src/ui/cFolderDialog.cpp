/*
 * Holds a start folder, a root and titles for choosing a folder. A lookup that yields an empty
 * path leaves the earlier setting in place, and a successful FolderBrowse makes its result the
 * start of the next one.
 */
#include "ui/cFolderDialog.h"

#include "core/KnownFolders.h"
#include "core/Prompt.h"
#include "ui/mFolderDialog.h"

#include <QDir>
#include <QFileInfo>

cFolderDialog::cFolderDialog()
{
    m_folder = mFolderDialog::GetSpecialFolderIDList(cSpecialFolder::CSIDL_DESKTOP);
    m_root = m_folder;
}

void cFolderDialog::SetFolderPath(const QString &path)
{
    const QString id = mFolderDialog::GetIDListFromPath(path);
    if (!id.isEmpty())
        m_folder = id;
}

bool cFolderDialog::FolderIDSet(int csidl)
{
    const QString id = mFolderDialog::GetSpecialFolderIDList(csidl);
    if (id.isEmpty())
        return false;
    m_folder = id;
    return true;
}

void cFolderDialog::SetRootFolderPath(const QString &path)
{
    const QString id = mFolderDialog::GetIDListFromPath(path);
    if (id.isEmpty())
        return;
    m_root = id;
    // No id belongs to a root set by path; without the reset, SetRootFolderID with the earlier id
    // would return early and keep this path.
    m_rootId = -1;
}

void cFolderDialog::SetRootFolderID(int csidl)
{
    if (csidl == m_rootId)
        return;
    const QString id = mFolderDialog::GetSpecialFolderIDList(csidl);
    if (id.isEmpty())
        return;
    m_root = id;
    m_rootId = csidl;
}

bool cFolderDialog::FolderBrowse()
{
    // The chooser has one title line: the caption when one is set, else the text above the tree.
    const QString title = m_caption.isEmpty() ? m_title : m_caption;
    const QString chosen = mFolderDialog::GetIDListFromPath(Prompt::Get()->ChooseFolder(title, m_folder));
    if (chosen.isEmpty())
        return false;
    m_folder = chosen;
    // A drive root such as C:/ has no file name, so m_displayName then keeps its former value.
    const QString name = QFileInfo(chosen).fileName();
    if (!name.isEmpty())
        m_displayName = name;
    return true;
}
