#pragma once
#include "masters/mPostalData.h"
#include "ui/IPostalSearch.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class cGridView;
class cTabOrder;

// "郵便番号　-　住所検索": the modal picker of a postal code and its address, over one of the two postal tables. In
// upkeep mode (call type 1) it also adds, changes and deletes pairs and opens the import. Each opening starts
// from a fresh state; the window keeps only its place (window placement 50, left and top).
class dPostAddrEx : public QDialog, public IPostalSearch
{
    Q_OBJECT
public:
    explicit dPostAddrEx(QWidget *parent = nullptr);
    ~dPostAddrEx() override;

    // 1 when closed with pbClose; 0 after a choice (the two texts then hold it) or the close box (they stay). A
    // table other than the two postal tables is refused with its message, and nothing opens.
    qint32 PostSearch(QString &strPostNo, QString &strAddress, const QString &strTargetTable, qint32 lngLeft,
                      qint32 lngTop, qint16 lngCallType, qint16 lngCallTableCust) override;
    // Lists the pairs found on the table and sets the guidance line; raises 5 for a table that is not a postal one.
    void PostQuery_Search(const QString &strPostNo, const QString &strAddress, const QString &strTargetTable);
    static QString TimeFormat(qint64 lngMiliSecond) { return mPostalData::TimeFormat(lngMiliSecond); }
    // What start-up registers (it runs before the application object exists): each call opens a fresh window.
    static IPostalSearch &Service();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Load();
    void RefreshList(const QString &code, const QString &address);
    // wholeRow clear: add and change stay off (a block is being extended); selectRow clear: the selection is left
    // as the user's Ctrl+click made it.
    void ShowChosenRow(bool wholeRow, bool selectRow = true);
    void ChooseCurrent(bool wholeRow, bool selectRow = true);
    void SelectionSize();
    mPostalData::Pair RowPair(int row) const;
    bool CheckInput(const QString &title);
    void ShowWriteError(const QString &title, long number, const QString &description);
    void SetBusy(bool busy);
    void Page(int kind);
    void Unload();

    void pbSearch_Click();
    void pbClr_Click();
    void pbAdd_Click();
    void pbEdit_Click();
    void pbDel_Click();
    void pbSel_Click();
    void pbClose_Click();
    void pbGetPostData_Click();

    QLineEdit *txtPostNo = nullptr;
    QLineEdit *txtAddress = nullptr;
    QPushButton *pbSearch = nullptr, *pbClr = nullptr, *pbAdd = nullptr, *pbEdit = nullptr, *pbDel = nullptr;
    QPushButton *pbSel = nullptr, *pbClose = nullptr, *pbGetPostData = nullptr, *pbAbort = nullptr;
    QPushButton *pbDashBack = nullptr, *pbBack = nullptr, *pbFor = nullptr, *pbDashFor = nullptr;
    QGroupBox *frmCommand = nullptr, *frmProcess = nullptr;
    QStackedWidget *ssatb = nullptr;
    QLabel *lbSearchCount = nullptr, *lbMessage = nullptr, *lbOperate = nullptr;
    QProgressBar *pnlProgless = nullptr;
    cGridView *VsPost = nullptr;
    QTimer *timGridMoreSel = nullptr;
    cTabOrder *m_tabs = nullptr;

    QString m_table;
    qint16 m_callType = 0;
    QString m_searchCode, m_searchAddress;
    QString m_chosenCode, m_chosenAddress;
    qint32 m_result = 0;
    bool m_abort = false;
    long m_count = 0;
    bool m_keyMove = false;
    Qt::KeyboardModifiers m_keyModifiers;
    Qt::MouseButton m_releaseButton = Qt::NoButton;
    Qt::KeyboardModifiers m_releaseModifiers;
    bool m_unloaded = true;
};
