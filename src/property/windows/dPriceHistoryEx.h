#pragma once
#include "property/mPriceHistory.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class IEstSession;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class cGridView;
class cTabOrder;

// "価格変更履歴" (or "賃料変更履歴"): the price-change history of one property and price attribute, newest first.
// The user adds a row, changes a loaded row, deletes it and closes; closing with 閉じる hands the newest row's
// prices back. Set the members, call ShowDlg, then read ShowResult and NewPrice; the values outlive the window.
class dPriceHistoryEx : public QDialog
{
    Q_OBJECT
public:
    // session: the operator's rights; nullptr grants them.
    explicit dPriceHistoryEx(IEstSession *session, QWidget *parent = nullptr);
    ~dPriceHistoryEx() override;

    void SetBukkenNo(qint32 no) { mBukkenNo = no; }
    // 2 price (万円), 1 rent (円); any other value leaves unit and word as they were.
    void SetPriceAttribute(qint32 attribute);
    double OldPrice() const { return mOldPrice; }
    void SetOldPrice(double value) { mOldPrice = value; }
    double NewPrice() const { return mNewPrice; }
    void SetNewPrice(double value) { mNewPrice = value; }
    // 0 edit mode, 1 view mode (no editing buttons, the entry area disabled).
    void SetShowMode(qint32 mode) { mShowMode = mode; }
    // True when a row was saved while the window was open.
    bool ShowResult() const { return mSaved; }
    // Modal; returns when the window is closed.
    void ShowDlg();

    void pbAdd_Click();
    void pbSave_Click();
    void pbDelete_Click();
    void pbClose_Click();
    // The double-click on a list row (grid row 1 ...).
    void LoadRow(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void prepare();
    void LoadHistoryList();
    void StampEditDate();
    bool checkRights(const QString &action);
    QString caption() const;
    void commentChanged();
    void PlaceCommentList();
    bool FillCommentList(const QString &text);
    void showComments(bool intoList);
    void takeComment();
    void hideComments(bool backToBox);

    IEstSession *m_session;
    qint32 mBukkenNo = 0;
    qint32 mPriceAttribute = 0;
    double mOldPrice = 0.;
    double mNewPrice = 0.;
    qint32 mShowMode = 0;
    bool mSaved = false;
    // The rows as the list last read them: an edit's save checks its row is still the one read.
    QList<mPriceHistory::Row> mLoadedRows;
    QString mUnitText;
    QString mPriceWord;
    bool mLoading = false;

    QLineEdit *txtBukkenNo = nullptr;
    cGridView *VSFlexGrid1 = nullptr;
    QGroupBox *SSFrame1 = nullptr;
    QLineEdit *txtOldPrice = nullptr;
    QLineEdit *txtNewPrice = nullptr;
    QComboBox *cboUnit = nullptr;
    QDateEdit *dtpDate = nullptr;
    QCheckBox *chkHP = nullptr;
    QLineEdit *txtComment = nullptr;
    QTreeWidget *lvwComment = nullptr;
    QPushButton *pbAdd = nullptr;
    QPushButton *pbSave = nullptr;
    QPushButton *pbDelete = nullptr;
    QPushButton *pbClose = nullptr;
    std::unique_ptr<cTabOrder> mTabOrder;
};
