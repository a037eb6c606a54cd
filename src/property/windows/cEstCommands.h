#pragma once
#include "property/EstServices.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;
class IEstMastHost;
class cEstWidgets;
struct cEstMastState;

// The property master's operator bar and command buttons beside the fields: the record commands of the bar, the
// selectable-name list editors, documents, thumbnails, building, kind change, floor-plan order, bulk publication,
// the floor-plan page, the page keys, the reception display and its masks, and the small field handlers. The
// window owns one and hands it itself; windows of other areas are reached through EstNeighbours().
class cEstCommands : public QObject, private IEstAnswerView
{
    Q_OBJECT
public:
    cEstCommands(cEstWidgets &widgets, cEstMastState &state, IEstMastHost &host);
    ~cEstCommands() override;

    // Builds what the commands add to the window (the reception ribbon) and draws the buttons' icons; before the
    // window binds its widgets.
    void Build();
    // Wires the buttons, the handlers and the page keys; after the window has bound its widgets.
    void Connect();

    // The operator bar's commands 3 to 12 (the window runs the mode buttons and the close itself).
    void pbOperator_Click(int index);
    void pbCustom_Click(int index);
    void pbKindChg_Click();
    void pbMadori_Click(int index);
    void pbDocuments_Click();
    void ShowDocumentCount();
    void pbThumsList_Click();
    void OpenBuildingMaster();
    void popEditAdd_Click();
    void popNewAdd_Click();
    void pbKokai_Click(int index);
    void pbMadoriSlide_Click(int index);
    void rbnService_Click(bool value);
    void pbGyousya_Click();
    void pbTesuu_Click();
    void pbMemo_Click();
    void MaskBrokerFields();
    void SyncDropDownMask(QWidget *box, bool masked);
    // The tool tip of the 築 label from the built year and month.
    void UpdateBuiltYearTip();
    // The detail page whose ribbon is down.
    int CurrentPage() const;

    bool mMaskAgent = false;
    bool mMaskTesuu = false;
    bool mMaskMemo = false;

    // The floor-plan order dialog (fPlanMast::ShowDlg): 0 after a saved order, -1 otherwise.
    std::function<int(QWidget *owner)> ShowPlanDialog;
    // The kind-change dialog: the chosen kind or -1; fEstKindChg::ShowDlg unless a test sets another.
    std::function<int(int current, QWidget *owner)> ShowKindDialog;
    // The list pop-up menu beside operator button 11.
    std::function<void()> ShowListMenu;
    // The building menu (popEditAdd, popNewAdd) while it is open, for tests.
    QMenu *BuildingMenu() const { return m_touMenu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Run(const std::function<void()> &command);
    // The register command; true when the save stood.
    bool Register();
    // The delete command: a delete that stood leaves a new form and the list reloaded.
    void Delete();
    // The window's half of the steps on the store's answers.
    void ReloadList(int cursorMode) override;
    void RefreshList() override;
    void ShowWindow() override;
    void ApplyKind() override;
    void SelectListRow(qint32 number) override;
    // The window handed to the REINS import for the shown property and hidden.
    void ImportFromReins();
    void OpenTouMast(int mode);
    void TakeComboList(const QString &name);
    void PressPage(int index);

    cEstWidgets &m_w;
    cEstMastState &m_s;
    IEstMastHost &m_host;
    QPointer<QMenu> m_touMenu;
};
