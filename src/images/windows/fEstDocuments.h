#pragma once
#include "contracts/DocNeighbours.h"

#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <functional>

class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class cGridView;

// "ファイル管理": the documents of one property (useDocMode 0, B_FileManager/<n>/) or one broker (1, B_Agent/<n>/)
// as a folder tree and the file list of the chosen folder. Modal; masterCallType 2 browses only.
class fEstDocuments : public QDialog
{
public:
    explicit fEstDocuments(QWidget *parent = nullptr);

    void SetUseDocMode(qint32 v) { m_useDocMode = v; }
    void SetMasterCallType(qint32 v) { m_masterCallType = v; }
    void SetDocumentsNumber(qint32 v) { m_docNumberText = QString::number(v); }
    void SetMailListMode(qint16 v) { m_mailListMode = v; }
    // The broker's address and name the broker documents are mailed to (the broker master's recipient).
    void SetMailTo(const QString &address, const QString &name)
    {
        m_mailToAddress = address;
        m_mailToName = name;
    }
    // Shows the window modally; true when files were mailed from it.
    bool sub_load();

    // The commands, as the menus and the toolbar run them.
    void AddFiles();
    void AddDroppedFiles(const QStringList &paths);
    void DeleteFiles();
    void SelectAll();
    void MailFiles();
    void OpenFile(int row);
    void ShowFileInformation();
    void FolderNewMake();
    void FolderNameChange();
    void FolderDelete();
    // Marks rows first to last (one row toggles alone).
    void ToggleRows(int first, int last);

    void ShowFileList(const QString &folder);
    QTreeWidget *Tree() const { return m_tree; }
    cGridView *FileList() const { return m_list; }
    QString FolderInfo() const;
    QString CurrentFolder() const;
    QString RootKey() const;
    // The icon cache's keys, in the order they were made.
    QStringList IconKeys() const { return m_iconOrder; }
    // Tests make a copy or a deletion fail: the hook is asked before each ("copy" or "delete", the target path)
    // and false fails it.
    static void SetFileHook(std::function<bool(const QString &operation, const QString &path)> hook);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void Form_Load();
    void BuildFolderTree(const QString &selectKey);
    bool ManageLoadSubFolders(QTreeWidgetItem *parent);
    void nodeExpanded(QTreeWidgetItem *node);
    void CacheFileIcon(const QString &path);
    int CountMarkedFiles() const;
    QStringList CollectMarkedFilePaths() const;
    QString CurrentFilePath() const;
    // False, copying nothing, when the source is no plain file (a folder, a device).
    bool copyChosen(const QString &source, const QString &name, const QString &target, bool log);
    // Names the dropped or chosen paths that were no files, in one box.
    void TellPassedOver(const QStringList &paths);
    void showFolderInfo();
    void showError(const QString &title, long number, const QString &description);
    void listingError(const class TvError &e);
    void unload();

    qint32 m_useDocMode = 0;
    qint32 m_masterCallType = 0;
    qint16 m_mailListMode = 0;
    QString m_docNumberText = QStringLiteral("0");
    QString m_lastAddFolder;
    QString m_mailToAddress, m_mailToName;
    bool m_selectAllState = false;
    bool m_mailSent = false;
    bool m_unloaded = false;
    bool m_quietListing = false;
    int m_anchorRow = 0;

    QTreeWidget *m_tree = nullptr;
    cGridView *m_list = nullptr;
    QStatusBar *m_status = nullptr;
    QLabel *m_folderInfo = nullptr;
    QTimer *m_timer = nullptr;
    QHash<QString, QPixmap> m_icons;
    QStringList m_iconOrder;
    QList<QAction *> m_editTools;
};
