#pragma once
#include "core/cWaitCursor.h"
#include "data/cDatabase.h"
#include "import/cCsvReader.h"
#include "import/cCsvRun.h"
#include "import/cMsgBocEx.h"
#include "import/cReinsList.h"
#include "ui/cSingleWindow.h"

#include <QWidget>
#include <functional>
#include <optional>

class IRepeatConfirm;
class cGridView;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;

// The CSV import window: a CSV file of properties or brokers read into the list, rows marked, the checked rows
// registered under the duplicate rules, the outcome in the result and error lists. Closing it takes the user
// back to the list printing window that opened it.
class fCsvGet : public QWidget, public ICsvRunView, public IDupHandBack
{
public:
    // Opens the one window; backToOwner refreshes and shows the list printing window when it is left.
    static fCsvGet *Open(std::function<void()> backToOwner);
    ~fCsvGet() override;

    cReinsList &List() { return m_list; }
    cCsvReader &Reader() { return m_reader; }
    cMsgBocEx &Box() { return m_box; }
    cGridView *Grid() const { return m_vsCsv; }
    cGridView *ErrorGrid() const { return m_vsErr; }
    void SetRepeatConfirm(IRepeatConfirm *confirm);
    // The image store the run's writer uses; the program's own when none is set.
    void SetImageStore(cImageObject *images) { m_images = images; }
    short CsvDataKind() const { return m_reader.CsvDataKind; }

    // Reads a file into the list, as the file choice does after its dialog.
    void ReadFile(const QString &path, bool askAutoSize);
    void pbFileSel_Click();
    void TxFileNm_Enter();
    void pbSet_Click();
    void pbDataGet_Click();
    void ChkGet_Click();
    void pbAppearReport_Click();
    void pbLog_Click();
    void pbBack_Click();
    void LvwKekka_ItemClick(int index);
    void VsCsv_MouseDown(int row, int col);
    void VsCsv_MouseUp(int row, int col);
    void VsCsv_AfterEdit(int row, int col, const QString &text);
    void VsErr_DblClick(int row, int col);

    // The duplicate handling's hand-back.
    void SetReinsBukkenNo(qint32) override {}
    void SetBukkenBunrui(qint32 bunrui) override;
    void SetCsvBukkenNo(qint32 no) override;
    void SetBunruiSwitch(int on) override;
    qint32 BukkenNo = -1;
    qint32 BukkenBunrui = 0;
    int BunruiSwitch = 0;

    // ICsvRunView
    void SetRunning(bool on) override;
    void ClearRunResults() override;
    void AddRunResult(const QString &text, const QString &tag) override;
    void SetRunResult(int index, const QString &text) override;
    void OpenProgress(const QString &message, int maximum, const QString &caption) override;
    void ShowProgress(int value) override;
    bool ProgressAborted() const override;
    void CloseProgress() override;
    void HideProgress() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit fCsvGet(std::function<void()> backToOwner);
    void build();
    void opening();
    void closing();
    void showList();
    void showColours();
    void setMark(int row, const QString &mark);
    void autoSize();
    void startEdit(int row, int col);
    void layErrors(const QList<QStringList> &errors);
    QString settingsFile() const;

    std::function<void()> m_back;
    cReinsList m_list;
    cCsvReader m_reader{m_list};
    cDatabase m_db;
    cMsgBocEx m_box;
    IRepeatConfirm *m_confirm = nullptr;
    cImageObject *m_images = nullptr;
    QString m_lastFolder;
    QString m_listTag;
    int m_editRow = -1, m_editCol = -1;
    bool m_closing = false;
    bool m_running = false;
    std::optional<cWaitCursor> m_runWait; // while the import runs
    cCsvRun *m_run = nullptr;

    QLabel *m_labCsv = nullptr, *m_labJyufuku = nullptr, *m_txReinsCnt = nullptr, *m_label1 = nullptr;
    QLineEdit *m_txFileNm = nullptr, *m_edit = nullptr;
    QPushButton *m_pbFileSel = nullptr, *m_pbSet = nullptr, *m_chkGet = nullptr, *m_pbDataGet = nullptr,
                *m_pbAppearReport = nullptr, *m_pbLog = nullptr, *m_pbBack = nullptr;
    QComboBox *m_comJyufuku = nullptr;
    QTabWidget *m_ssat = nullptr;
    cGridView *m_vsCsv = nullptr, *m_vsErr = nullptr;
    QListWidget *m_lvwKekka = nullptr;
    QTimer *m_timerLabel = nullptr;
};

// cSingleWindow<fCsvGet>: the one window Open made; a later Open retargets it.
