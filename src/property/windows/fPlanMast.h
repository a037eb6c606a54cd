#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class QPushButton;
class cGridView;
class cGroupItems;

// "表示順番変更": the display order of the layout names (B_間取マスタ) that the layout combos offer, changed by
// moving rows up and down (buttons, or Shift + drag) and stored on OK.
class fPlanMast : public QDialog
{
    Q_OBJECT
public:
    explicit fPlanMast(QWidget *parent = nullptr);
    ~fPlanMast() override;

    // Modal, centred on the screen, over owner (none: no owner). 0 after a changed order was stored; -1 after
    // Cancel, the close box, or OK without a move (the table is untouched then).
    int ShowDlg(QWidget *owner);

public slots:
    // Cancel, Escape and the close box: asks before moves are lost; No keeps the dialog open.
    void reject() override;

private:
    void LoadPlanItems();
    void FillGrid();
    void RenumberRows();
    void pbUp_Click();
    void pbDown_Click();
    void pbOK_Click();

    cGridView *VSFlexGrid1 = nullptr;
    QPushButton *pbUp = nullptr;
    QPushButton *pbDown = nullptr;
    QPushButton *pbOK = nullptr;
    QPushButton *pbCancel = nullptr;
    std::unique_ptr<cGroupItems> mItems;
    int mResult = -1;
};
