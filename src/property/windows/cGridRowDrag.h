#pragma once
#include "ui/mVSFlex.h"

#include <QObject>
#include <QString>

class QLayout;
class QPushButton;
class QTimer;
class QWidget;
class cGridView;

// The up and down buttons beside a reorderable list ("pbUp" 上へ, "pbDown" 下へ), stacked and centred.
QLayout *RowMoveButtons(QWidget *parent, QPushButton *&up, QPushButton *&down);

// Dragging a row of a reorderable list (columns "Order" and "Key") with Shift and the left button: the drop moves
// the row there one step at a time through the row moves, which keep the items' orders, and a moment later
// selects the row again by the text of its first column, which it kept. A drop on the header row or beside the
// rows does nothing.
class cGridRowDrag : public QObject
{
    Q_OBJECT
public:
    cGridRowDrag(cGridView *grid, mVSFlex::SetOrderFn setOrder, QObject *parent);

    // Moves row to position as a drop there does, and arms the re-selection.
    void Drop(int row, int position);

signals:
    // After a drop moved a row.
    void Moved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reselect();

    cGridView *m_grid;
    mVSFlex::SetOrderFn m_setOrder;
    QTimer *m_timer;
    QString m_kept;
    int m_dragRow = 0;
};
