/*
 * Lets the user drag a grid row to a new place, through an event filter on the grid's viewport. A
 * press with Shift stores the row in m_dragRow, mouse moves are swallowed while it is set, and the
 * release turns the pointer position into a row and calls Drop. Drop moves the row, starts a timer
 * and emits Moved; the timeout selects the row again by the text in m_kept. RowMoveButtons stands
 * apart and only builds buttons.
 */
#include "property/windows/cGridRowDrag.h"

#include "ui/cGridView.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

cGridRowDrag::cGridRowDrag(cGridView *grid, mVSFlex::SetOrderFn setOrder, QObject *parent)
    : QObject(parent), m_grid(grid), m_setOrder(std::move(setOrder)), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &cGridRowDrag::reselect);
    grid->viewport()->installEventFilter(this);
}

// Returning true keeps an event from the grid. The Destroy test has to come first, so that
// viewport() is not called on a grid being destroyed.
bool cGridRowDrag::eventFilter(QObject *watched, QEvent *event)
{
    // Sent while the grid is deleted, when it is half gone.
    if (event->type() == QEvent::Destroy || watched != m_grid->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton || !(me->modifiers() & Qt::ShiftModifier) || m_grid->Row() < 1)
            return false;
        // The filter runs before the grid sees the press, so this is the row that was already
        // current, not the one under the pointer.
        m_dragRow = m_grid->Row();
        m_grid->viewport()->setCursor(Qt::DragMoveCursor);
        return true;
    }
    case QEvent::MouseMove:
        return m_dragRow > 0;
    case QEvent::MouseButtonRelease: {
        if (m_dragRow < 1)
            return false;
        auto *me = static_cast<QMouseEvent *>(event);
        const int row = m_dragRow;
        m_dragRow = 0;
        m_grid->viewport()->unsetCursor();
        // rowAt is -1 beside the rows; the header row lies outside the viewport.
        const int at = m_grid->rowAt(me->position().toPoint().y());
        if (at >= 0)
            Drop(row, at + 1);
        return true;
    }
    default:
        return false;
    }
}

// Rows count from the header as 0, so a release over view row 2 arrives as position 3. Row 5
// dropped on 2 calls MoveItemRowUp with 5 and 3; row 2 dropped on 5 calls MoveItemRowDown with 2
// and 4. A refused drop neither emits Moved nor starts the timer.
void cGridRowDrag::Drop(int row, int position)
{
    if (row < 1 || position < 1 || row >= m_grid->Rows() || position >= m_grid->Rows() || row == position)
        return;
    m_kept = m_grid->TextMatrix(row, 1);
    const int top = m_grid->TopRow();
    if (position < row)
        mVSFlex::MoveItemRowUp(m_setOrder, *m_grid, row, position + 1);
    else
        mVSFlex::MoveItemRowDown(m_setOrder, *m_grid, row, position - 1);
    m_grid->SetTopRow(top);
    // Another drop within 100 ms restarts the timer, so only the last row is selected again.
    // Receivers of Moved run before that selection.
    m_timer->start();
    emit Moved();
}

// Relies on the text of column 1 to tell the rows apart; when it is not found, the selection
// stays.
void cGridRowDrag::reselect()
{
    const long found = m_grid->FindRowFrom(m_kept, 1, 1, true, true);
    if (found >= 1)
        m_grid->SelectRow(int(found));
}

// The buttons belong to parent, but the returned layout has no parent yet: the caller installs it
// and connects up and down.
QLayout *RowMoveButtons(QWidget *parent, QPushButton *&up, QPushButton *&down)
{
    auto make = [parent](const char *name, QStyle::StandardPixmap icon, const QString &caption) {
        auto *b = new QPushButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setIcon(parent->style()->standardIcon(icon));
        b->setAccessibleName(caption);
        b->setToolTip(caption);
        return b;
    };
    up = make("pbUp", QStyle::SP_ArrowUp, QStringLiteral("上へ"));
    down = make("pbDown", QStyle::SP_ArrowDown, QStringLiteral("下へ"));
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();
    return moves;
}
