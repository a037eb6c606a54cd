#pragma once
#include "data/cItemStruct.h"
#include "masters/cInfoSettings.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class IInfoMasterPages;
class IInfoSession;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class cAsciiCode;
class cFolderDialog;
class cGridView;
class cREreroListEx;
class cSpinBox;
class cTabOrder;
class cUpDown;
class fEstRailEx;

// "環境設定": the program's settings and the system-wide masters, one page at a time through the tree. The window
// edits working copies; OK saves them in one transaction and the window publishes its copies when it closes.
class fInfoWinEx : public QWidget
{
    Q_OBJECT
public:
    fInfoWinEx(const IInfoSession &session, IInfoMasterPages &pages, QWidget *parent = nullptr);
    ~fInfoWinEx() override;

    // Shows the window modeless; the owner (the main menu) keeps itself disabled while it is open.
    void ShowWnd(qint32 ownerHandle);

    bool IsAnythingChanged();
    void SettingsToControls();
    void ControlsToSettings();
    const cInfoSettings &Settings() const { return m_s; }
    const cItemStructPtr &RailTree() const { return m_rail; }
    // The railway master the page opens; made on first use.
    fEstRailEx &RailMaster();

    // The question of OK and Cancel; false when the window stays open.
    bool pbOK_Click();
    bool pbCancel_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildPage(int page);
    void buildTree();
    void LoadAll();
    bool SaveAll();
    void SetTabOrder();
    void RefreshNodeCount(QTreeWidgetItem *node);
    void nodeChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void NodeSelected(QTreeWidgetItem *node);
    void selectNode(QTreeWidgetItem *node);
    QTreeWidgetItem *node(const QString &key) const;
    void optOfficeUse_Click(int index);
    void optSeiyaku_Click(int index);
    void chkSeiyaku_Click(int index);
    void chkHulvek_Click();
    void pbBkup_Click();
    void pickTemplate(QLineEdit *box);
    void pbRailChg_Click();
    bool cancelQuestion();
    void unload();

    QRadioButton *opt(const QString &name, int index, const QString &caption, QWidget *parent);
    QCheckBox *chk(const QString &name, const QString &caption, QWidget *parent);
    QLineEdit *txt(const QString &name, QWidget *parent);
    QPushButton *btn(const QString &name, const QString &caption, QWidget *parent);
    cSpinBox *spin(const QString &box, const QString &arrows, const QString &timer1, const QString &timer2, int min,
                   int max, QLineEdit *&text, cUpDown *&updown, QWidget *parent);
    int optionIndex(const QString &name, int count, int unchanged) const;
    void setOption(const QString &name, int count, int index);
    template <typename T> T *find(const QString &name) const { return findChild<T *>(name); }

    const IInfoSession &m_session;
    IInfoMasterPages &m_pages;
    cInfoSettings m_s;
    cItemStructPtr m_rail, m_railLoaded;
    qint32 m_owner = 0;
    int m_lastMailer = 0;
    bool m_published = false;
    bool m_selecting = false;

    QTreeWidget *SSTree1 = nullptr;
    QStackedWidget *SSActiveTabs1 = nullptr;
    QList<QLabel *> lbNodeName;
    QHash<QString, QTreeWidgetItem *> m_nodes;
    QIcon m_selectIcon;
    QPushButton *pbOK = nullptr, *pbCancel = nullptr;
    QGroupBox *frFAX = nullptr, *frmHulvek = nullptr, *frTrain = nullptr, *frTrainDisp = nullptr;
    QLabel *lbEnsen = nullptr, *lbEki = nullptr, *lbCaution = nullptr;
    QLineEdit *txDeadLine = nullptr, *txtSeiyaku = nullptr, *txtKakunin = nullptr, *txtHulvek = nullptr;
    cUpDown *updDeadLine = nullptr, *upSeiyaku = nullptr, *upKakunin = nullptr, *UpHulvek = nullptr;
    cSpinBox *oDeadLine = nullptr, *oSeiyaku = nullptr, *oKakunin = nullptr, *oHulvek = nullptr;
    QTreeWidget *ListView1 = nullptr;
    cGridView *vfSyumokuList = nullptr, *vfTokusyokuList = nullptr;
    std::unique_ptr<cREreroListEx> m_mapList;
    std::unique_ptr<cFolderDialog> m_folder;
    cTabOrder *m_tabs = nullptr;
    fEstRailEx *m_railMaster = nullptr;
};
