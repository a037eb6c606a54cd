#pragma once
#include "data/cItemStruct.h"
#include "masters/cInfoMasters.h"
#include "masters/cInfoSettings.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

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
    explicit fInfoWinEx(const IInfoSession &session, QWidget *parent = nullptr);
    ~fInfoWinEx() override;

    // Shows the window modeless; the window of that handle (the main menu, or the window whose railway notice
    // asked) is disabled while it is open, and refuses its window manager's close meanwhile.
    void ShowWnd(qint32 ownerHandle);
    // The same on the railway page with the railway master in front: the way from a window that has no line to
    // offer yet.
    void ShowRailMaster(qint32 ownerHandle);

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

    // The masters the kind-name, special-selection and feature pages edit.
    cInfoMasters &Masters() { return m_masters; }
    // A kind name box about to lose the focus: true (the focus stays) when its name is empty.
    bool TxSyubetu1_Validate(int index);

    // The special-selection page (lists 0 and 1) and the feature page (kinds 0 to 4).
    void pbSyumokuAdd_Click() { listAdd(4); }
    void pbSyumokuEdit_Click() { listEdit(4); }
    void pbSyumokuDel_Click() { listDel(4); }
    void pbSyumokuUp_Click() { listMove(4, true); }
    void pbSyumokuDown_Click() { listMove(4, false); }
    void pbTokusyokuAdd_Click() { listAdd(5); }
    void pbTokusyokuEdit_Click() { listEdit(5); }
    void pbTokusyokuDel_Click() { listDel(5); }
    void pbTokusyokuUp_Click() { listMove(5, true); }
    void pbTokusyokuDown_Click() { listMove(5, false); }
    void FillSyumokuList(int list);
    void FillTokusyokuList(int kind);
    // The flyer flag of the feature grid's current row; nothing when the 12 of the kind are set.
    void ToggleFlyer();
    // Icons of the feature grid: 0 when the file was taken for the row, -1 otherwise.
    int ApplyIconFile(const QString &path, int row, int col);
    void ChooseIconFile();
    void RemoveIcon();
    int TryLoadIcon(const QString &path);
    QImage RenderIcon(const QString &path) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildPage(int page);
    struct PageParts;
    void buildMailerPage(PageParts &p);
    void buildImageFolderPage(PageParts &p);
    void buildCompanyPage(PageParts &p);
    void buildKindPage(PageParts &p);
    void buildListPage(PageParts &p, int page);
    void buildTrainPage(PageParts &p);
    void buildFlyerPage(PageParts &p);
    void buildCheckPage(PageParts &p);
    void buildCodePage(PageParts &p);
    void buildAutoCompletePage(PageParts &p);
    void buildMessagePage(PageParts &p);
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

    void setupListGrid(cGridView *grid, bool features);
    bool listGridEvent(cGridView *grid, QEvent *event);
    bool listViewportEvent(cGridView *grid, QEvent *event);
    void listAdd(int page);
    void listEdit(int page);
    void listDel(int page);
    void listMove(int page, bool up);
    cGridView *listGrid(int page) const;
    cGroupItemPtr GetSelectedListGroup(const cItemStructPtr &model, const QString &parentKey) const;
    cSubItemPtr GetCurrentListItem(const cGroupItemPtr &list, cGridView *grid) const;
    void RenumberListRows(cGridView *grid);
    void AutoSizeList(cGridView *grid, int mode);
    void addListRow(cGridView *grid, const cSubItemPtr &e, bool features);
    void fillList(cGridView *grid, const cGroupItemPtr &list, bool features);
    QTreeWidgetItem *selectedListNode() const;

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
    cInfoMasters m_masters;
    QString m_iconFolder; // the folder of the last icon taken through the chooser
    cInfoSettings m_s;
    cItemStructPtr m_rail, m_railLoaded;
    qint32 m_owner = 0;
    class OwnerOff;
    std::unique_ptr<OwnerOff> m_ownerOff;
    int m_lastMailer = 0;
    bool m_published = false;
    bool m_selecting = false;
    // The key of the node whose page is shown.
    QString m_shownKey;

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
    QLabel *imgItemNew = nullptr;
    QWidget *Picture1 = nullptr;
    std::unique_ptr<cREreroListEx> m_mapList;
    std::unique_ptr<cFolderDialog> m_folder;
    cTabOrder *m_tabs = nullptr;
    fEstRailEx *m_railMaster = nullptr;
};
