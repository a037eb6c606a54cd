#pragma once
#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class cGridView;
class cGroupItems;

// "列位置並び替え": the column order and widths of a list grid. The dialog lists the grid's columns (the hidden
// ones as hidden rows), moves them up and down (buttons, or Shift + drag), takes widths in pixels in its "列幅"
// column, and on OK applies order and widths to the grid.
class dOrderChg : public QDialog
{
    Q_OBJECT
public:
    explicit dOrderChg(QWidget *parent = nullptr);
    ~dOrderChg() override;

    // Modal, centred on the screen. Every column of the grid but column 0 needs a key of its own. 0 after OK, with
    // the grid already showing the new order and widths (the caller stores the layout); -1 after Cancel or the
    // close box, with the grid unchanged.
    int ShowDlg(cGridView *grid);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ReadGrid();
    void FillGrid();
    void pbUp_Click();
    void pbDown_Click();
    void pbOK_Click();
    // The width editor of a row's "列幅" cell (the only column that takes input).
    void beginEdit(int row, const QString &firstKey = {});
    void endEdit(bool keep);
    void afterEdit(int row, const QString &text);

    cGridView *VSFlexGrid1 = nullptr;
    QCheckBox *chkAutoSize = nullptr;
    QPushButton *pbUp = nullptr;
    QPushButton *pbDown = nullptr;
    QPushButton *pbOK = nullptr;
    QPushButton *pbCancel = nullptr;
    QLineEdit *txtWidth = nullptr;
    int m_editRow = 0;
    cGridView *mGrid = nullptr;
    std::unique_ptr<cGroupItems> mItems;
    int mResult = -1;
};
