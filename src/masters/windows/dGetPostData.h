#pragma once
#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class cGridView;

// "郵便番号取得": reads a file of the national postal-code list, narrows it by keywords, lets the user tick rows and
// appends the ticked rows to the postal table of the search window that opened it.
class dGetPostData : public QDialog
{
    Q_OBJECT
public:
    explicit dGetPostData(QWidget *parent = nullptr);
    ~dGetPostData() override;

    // The table that receives the rows; only the two postal tables are taken (another raises 5).
    void SetTable(const QString &table);
    // Modal; true when closed with pbClose (the search window then searches again), false for the close box.
    bool ShowDlg();
    // The folder the next file choice starts in, while the program runs; empty until a file was chosen.
    static QString &RememberedFolder();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ReadPostalFile();
    void RewriteAddresses();
    int CountTicked() const;
    void ToggleRows(int from, int to);
    void ShowProgress(int percent);

    void pbGetPostData_Click();
    void pbYubinSrch_Click();
    void AllCheck_Toggled(bool down);
    void pbAdd_Click();
    void pbClose_Click();

    QPushButton *pbGetPostData = nullptr;
    QLineEdit *txtFileName = nullptr;
    QGroupBox *frmKen = nullptr;
    QRadioButton *OpPost[2] = {nullptr, nullptr};
    QLineEdit *txKeyWord = nullptr;
    QRadioButton *OpSelect[2] = {nullptr, nullptr};
    QPushButton *pbYubinSrch = nullptr;
    QPushButton *AllCheck = nullptr;
    QLabel *lblSrchCnt = nullptr;
    QProgressBar *pnlprogless = nullptr;
    QPushButton *pbAdd = nullptr;
    QPushButton *pbClose = nullptr;
    cGridView *VsPost = nullptr;

    QString m_table;
    bool m_closedByButton = false;
    int m_pressedRow = 0; // 0: none
};
