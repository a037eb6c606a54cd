#pragma once
#include "images/order/cPictMoveStore.h"

#include <QDialog>
#include <QPoint>
#include <QSet>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class cImageObject;

// "画像移動": reorders the floor plans or photos of one property. Every move changes the files and rows at once;
// sub_load answers whether anything moved.
class fPictMove : public QDialog
{
    Q_OBJECT
public:
    explicit fPictMove(QWidget *parent = nullptr, cImageObject *images = nullptr);
    ~fPictMove() override;

    void set_pictmove_mode(qint16 kind) { m_kind = kind; }
    void set_pictmove_BukkenNo(qint32 no) { m_no = no; }
    void set_pictmove_BukkenClass(qint32 cls) { m_cls = cls; }
    void set_pictmove_BukkenSyubetu(qint16 syubetu) { m_syubetu = syubetu; }

    // Loads the grid, shows the dialog modally and answers the changed flag.
    bool sub_load();
    // The opening steps without the modal loop (the window tests drive the dialog shown).
    void LoadThumbnails();
    bool Changed() const { return m_changed; }
    QPoint Source() const { return m_source; }
    // The marked cells, for the border.
    const QSet<int> &Marks() const { return m_marks; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetMode(int mode);
    void FitColumns();
    void MarkCell(int row, int column);
    void ShowPreview(int row, int column, const QString &preview);
    void CellClicked(int row, int column);
    void pbSignUp_Click();
    void pbSignDown_Click();
    void pbOK_Click();
    void SwapSelected();
    void MoveWithShift();
    bool DestinationFromList();
    int SlotOf(QPoint cell) const;
    QPoint CellOfSlot(int slot) const;
    void AfterMove(QPoint cell, bool hasPreview);

    cImageObject &m_images;
    std::unique_ptr<cPictMoveStore> m_store;
    qint16 m_kind = 2, m_syubetu = 0;
    qint32 m_no = 0, m_cls = 0;
    int m_rows = 5;
    int m_mode = 0;
    QPoint m_source{-1, -1}, m_dest{-1, -1};
    bool m_ctrl = false, m_firstMark = false, m_secondMark = false, m_changed = false;
    QSet<int> m_marks;
    QString m_help[2];

    QRadioButton *m_opt[2];
    QCheckBox *m_chkMove;
    QLabel *m_label1;
    QTableWidget *m_box, *m_list;
    QPushButton *m_up, *m_down, *m_ok;
};
