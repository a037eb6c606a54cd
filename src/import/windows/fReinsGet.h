#pragma once
#include "core/cWaitCursor.h"
#include "data/cSQLStringX.h"
#include "import/IReinsView.h"
#include "import/cMsgBocEx.h"
#include "import/cReinsRailway.h"
#include "import/cReinsReaders.h"
#include "import/cReinsRun.h"
#include "ui/cSingleWindow.h"

#include <QWidget>
#include <optional>

class IReinsOwner;
class cGridView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;

// The REINS import window: the readers fill its list from a REINS or ふれんず file, the user checks rows and
// corrects their kind, the run registers the checked rows and reports each in the result list, and the close
// button takes the user back to the property master.
class fReinsGet : public QWidget, public IReinsView, public IReinsRunView
{
public:
    // Opens the window for the owner (the property master) with the master's property number and query builder.
    static fReinsGet *Open(IReinsOwner *owner, qint32 bukkenNo, const cSQLStringX &querySet);
    ~fReinsGet() override;

    cReinsReaders &Readers() { return m_readers; }
    cReinsList &List() { return m_readers.List(); }
    cGridView *Grid() const { return m_vsReins; }
    cMsgBocEx &Box() { return m_box; }
    // The duplicate view for the settings button and the information button; not owned.
    void SetRepeatConfirm(IRepeatConfirm *confirm);

    // The list's mouse handling (Ctrl state and the right button as the event gave them).
    void VsReins_MouseDown(int row, int col, bool right);
    void VsReins_MouseUp(int row, int col);
    // The kind combo losing its focus.
    void cmbSyubetu_LostFocus();
    void ChkGet_Click();
    void LabReinsFile_Click(bool ctrl);
    void chkNewReins_Click();
    void pbDataGet_Click();
    void pbBack_Click();
    void LvwKekka_Click(int index);
    void SaveReinsListLayout();
    void SetColumnAlign(int code);

    // IReinsView
    void SetBusy(bool on) override;
    void ShowList(const cReinsList &list) override;
    void LoadGridLayout(const QString &section, const QString &code) override;
    void FitColumns() override;
    void ShowFileName(const QString &name) override;
    void ClearResults() override;
    void AddResult(const QString &text) override;
    void ScrollToLastResult() override;
    QStringList Results() const override;
    // IReinsRunView
    void SetRunning(bool on) override;
    void ClearRunResults() override { ClearResults(); }
    void AddRunResult(const QString &text, const QString &tag) override;
    void SetRunResult(int index, const QString &text) override;
    void OpenProgress(const QString &message, int maximum, const QString &caption) override;
    void ShowProgress(int value) override;
    bool ProgressAborted() const override;
    void CloseProgress() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    fReinsGet(IReinsOwner *owner, qint32 bukkenNo, const cSQLStringX &querySet);
    void build();
    void opening();
    void closing();
    void applyArea(bool afterSwitch);
    void layOutList();
    void setMark(int row, const QString &mark);
    void paintRow(int row, quint32 colour);
    void showColumnMenu(int code, int col, const QPoint &at);
    QString areaCaption() const;

    IReinsOwner *m_owner;
    qint32 m_bukkenNo;
    cSQLStringX m_sql;
    cReinsReaders m_readers;
    cReinsRailway m_rail;
    cMsgBocEx m_box;
    IRepeatConfirm *m_confirm = nullptr;
    int m_regionalArea = 0; // the tag of chkNewReins
    bool m_closing = false;
    std::optional<cWaitCursor> m_busyWait, m_runWait; // while a file is read, while the import runs
    QString m_listTag, m_comboTag;
    int m_menuCol = -1;

    QLineEdit *m_txFileNm = nullptr;
    QPushButton *m_pbFileSel = nullptr, *m_pbSet = nullptr, *m_chkGet = nullptr, *m_pbDataGet = nullptr,
                *m_pbLog = nullptr, *m_pbBack = nullptr;
    QLabel *m_labReinsFile = nullptr, *m_labReinsRepeat = nullptr, *m_label1 = nullptr, *m_txReinsCnt = nullptr;
    QCheckBox *m_chkNewReins = nullptr, *m_chkStationMatch = nullptr;
    QGroupBox *m_frmNewReins = nullptr, *m_frStationMatch = nullptr;
    QRadioButton *m_opAddress[2] = {nullptr, nullptr};
    QComboBox *m_cobReins = nullptr, *m_cobRuiji = nullptr, *m_cmbSyubetu = nullptr;
    cGridView *m_vsReins = nullptr;
    QListWidget *m_lvwKekka = nullptr;
    QMenu *m_popAlign = nullptr;
};

// cSingleWindow<fReinsGet>: the window Open made last.
