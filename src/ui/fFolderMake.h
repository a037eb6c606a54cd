#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class cTabOrder;

// A folder tree read from disk, to create a sub-folder in the chosen folder (LoadMode 1) or to choose a
// destination folder of a mail box (LoadMode 2). Folder paths end in '/'. The properties keep their values from
// one showing to the next; set every one relied on before each exec().
class fFolderMake : public QDialog
{
    Q_OBJECT
public:
    explicit fFolderMake(QWidget *parent = nullptr);
    ~fFolderMake() override;

    void SetLoadMode(int v) { m_loadMode = v; }
    void SetCallFormMode(int v) { m_callFormMode = v; }
    void SetUseDocMode(int v) { m_useDocMode = v; }
    void SetFolderNumber(const QString &v) { m_folderNumber = v; }
    void SetMailFolder(const QString &v) { m_mailFolder = v; }
    void SetFolderName(const QString &v) { m_folderName = v; }
    void SetFormCaption(const QString &v) { m_formCaption = v; }
    void SetLabelCaption(const QString &v) { m_labelCaption = v; }
    bool MakeFolder() const { return m_makeFolder; }
    void SetMakeFolder(bool v) { m_makeFolder = v; }
    QString MoveFolder() const { return m_moveFolder; }
    void SetMoveFolder(const QString &v) { m_moveFolder = v; }

    int exec() override;

private:
    void LoadFolderTree();
    void SetTabOrder();
    QString rootKey() const;
    void nodeExpanded(QTreeWidgetItem *node);
    void okClicked();

    QLineEdit *txtFolderName = nullptr;
    QLabel *lblNewFolder = nullptr;
    QTreeWidget *ssTree = nullptr;
    QPushButton *pbOK = nullptr;
    QPushButton *pbCancel = nullptr;
    cTabOrder *mTabOrder = nullptr;

    int m_loadMode = 0;
    int m_callFormMode = 0;
    int m_useDocMode = 0;
    QString m_folderNumber;
    QString m_mailFolder;
    QString m_folderName;
    QString m_formCaption;
    QString m_labelCaption;
    bool m_makeFolder = false;
    QString m_moveFolder;
    QString m_baseFolder;
};
