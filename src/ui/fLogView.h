#pragma once
#include "ui/cFocusWatch.h"

#include <QPointer>
#include <QWidget>

class ILogViewOwner;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class cGridView;
class cUpDown;

// "ログデータ表示画面": the rows of one month's operation log, newest first, narrowed to the rows whose chosen
// column contains a text, with a pick list of the values found in that column. It only reads the log.
// It deletes itself when closed and then shows its owner again.
class fLogView : public QWidget
{
    Q_OBJECT
public:
    explicit fLogView(ILogViewOwner *owner = nullptr, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void loadMonth();
    QString selectedLogPath() const;
    bool fillItemList(const QString &text);
    void endBusy();
    void stepYear(int by);
    void stepMonth(int by);
    void searchClicked();
    void resetClicked();
    void selectClicked();
    void itemChanged(const QString &text);
    void showItemList(bool focus);
    void hideItemList();
    void chooseListLine();
    void focusChanged(QWidget *old, QWidget *now);

    ILogViewOwner *m_owner;
    bool m_loaded = false;
    bool m_suppressChange = false;
    QPointer<QLineEdit> m_listOwner;

    QFrame *frmDate = nullptr;
    QLineEdit *TxYear = nullptr;
    cUpDown *UpDnYear = nullptr;
    QLineEdit *TxMonth = nullptr;
    cUpDown *UpDnMonth = nullptr;
    QPushButton *CmdGetLogData = nullptr;
    QFrame *frmCount = nullptr;
    QLabel *LabCount = nullptr;
    QPushButton *CmdClose = nullptr;
    QFrame *frmSrch = nullptr;
    QPushButton *CmdReset = nullptr;
    QComboBox *CmbSelect = nullptr;
    QLineEdit *TxItem = nullptr;
    QPushButton *CmdSrch = nullptr;
    QProgressBar *pnlGauge = nullptr;
    cGridView *VSLogDisp = nullptr;
    QFrame *frmMessage = nullptr;
    QListWidget *lvwItem = nullptr;
    cFocusWatch m_focusWatch; // last: ends first, before any part the watch reads
};
