#pragma once
#include <QString>

class QWidget;

// Lets the user pick a folder through the prompt service's folder chooser, starting at FolderPath.
class cFolderDialog
{
public:
    cFolderDialog();

    QString FolderPath() const { return m_folder; }
    // A path that names no existing folder leaves the folder as it was.
    void SetFolderPath(const QString &path);
    // False, and nothing changed, when there is no such special folder.
    bool FolderIDSet(int csidl);
    QString GetFolderIDList() const { return m_folder; }
    QString RootFolderPath() const { return m_root; }
    // On success RootFolderID becomes -1.
    void SetRootFolderPath(const QString &path);
    int RootFolderID() const { return m_rootId; }
    void SetRootFolderID(int csidl);
    QString FolderDisplayName() const { return m_displayName; }
    void SetFolderDisplayName(const QString &name) { m_displayName = name; }
    QWidget *DialogOwnerHWnd() const { return m_owner; }
    void SetDialogOwnerHWnd(QWidget *owner) { m_owner = owner; }
    QString DialogTitle() const { return m_title; }
    void SetDialogTitle(const QString &title) { m_title = title; }
    QString DialogCaption() const { return m_caption; }
    void SetDialogCaption(const QString &caption) { m_caption = caption; }
    qint32 DialogStyle() const { return m_style; }
    void SetDialogStyle(qint32 style) { m_style = style; }

    // True when a folder was chosen: it becomes FolderPath and its name FolderDisplayName. A cancel changes
    // nothing.
    bool FolderBrowse();

private:
    QString m_folder;
    QString m_root;
    int m_rootId = 0;
    QString m_displayName;
    QWidget *m_owner = nullptr;
    QString m_title;
    QString m_caption;
    qint32 m_style = 0;
};
