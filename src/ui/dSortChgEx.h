#pragma once
#include <QDialog>

class ISortFindTarget;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "複数条件ソート": up to five sort fields of a list in priority order and one direction for all of them.
class dSortChgEx : public QDialog
{
    Q_OBJECT
public:
    explicit dSortChgEx(QWidget *parent = nullptr);
    // keys: comma-separated column keys; order "ASC" or "DESC" (empty reads as "ASC"). Every way of closing hands
    // back the edited keys and direction.
    void ShowDlg(ISortFindTarget *grid, QString &keys, QString &order, const QString &defaultKeys, int syubetu);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadSortRows();
    void StoreSortSettings();
    void PackSortRows(int row);
    void applyToRow(int row, int position);
    bool usedByRow(const QString &text, int exceptRow) const;
    QString fieldText(int row) const;
    void flxSortClick(int row, int col);
    void cmbSortClick(int position);
    void cmbSortLostFocus();
    void pbSortResetClick();

    QTableWidget *flxSort = nullptr;
    QComboBox *cmbSort = nullptr;
    QComboBox *cmbKey = nullptr;
    QRadioButton *optSort0 = nullptr;
    QRadioButton *optSort1 = nullptr;
    QPushButton *pbSortReset = nullptr;
    QPushButton *pbClose = nullptr;
    ISortFindTarget *m_grid = nullptr;
    QString m_keys;
    QString m_order;
    QString m_default;
    int m_syubetu = 0;
    int m_editRow = -1;
    bool m_warning = false; // the duplicate warning is up
    bool m_stored = false;
};
