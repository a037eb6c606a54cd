#pragma once
#include "search/cFindList.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QStackedWidget;
class QTableWidget;
class QTimer;

// "検索条件保存" / "検索条件選択": the saved-conditions list over cFindList, shown modally. The match counts run
// from a one-shot 100 ms timer on this thread, row by row, letting events run between rows (every database
// handle shares one connection, so no worker thread may take them).
class fFindList : public QDialog
{
public:
    // The program's one list object: what a caller sets stays until set again.
    static cFindList &List();

    explicit fFindList(QWidget *parent = nullptr);
    // Fills the list and shows the page of the mode.
    void SetupWindow();
    QTableWidget *Grid() const { return m_grid; }
    QTimer *CountTimer() const { return m_timer; }
    void pbOK_Click();
    void pbSelect_Click();
    void pbDelete_Click();
    // The rename through the title dialog.
    void pbEdit_Click();
    // The dialog's answer; unset: the rename dialog.
    std::function<QString(const QString &title)> AskNewTitle;
    void MoveListRow(int delta);
    void chkViewColumn_Click();
    // A click on a column header: sorts by it, the other way on a second click of the same column.
    void VsFindList_HeaderClick(int column);
    QProgressBar *Percent() const { return m_percent; }
    // Every close (a choice, Cancel, the title bar) ends here: the order goes back to the table first, and the
    // window stays open when that fails.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPage(int page);
    void showRows();
    void enableListButtons();
    QString counterFile() const;
    void countRows();
    cFindList &m_list;
    QStackedWidget *m_pages = nullptr;
    QTableWidget *m_grid = nullptr;
    QLineEdit *m_title = nullptr;
    QCheckBox *m_view = nullptr;
    QTimer *m_timer = nullptr;
    QProgressBar *m_percent = nullptr;
    bool m_filling = false;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
};
