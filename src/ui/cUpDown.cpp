/*
 * Draws two stacked push-button halves with arrows and turns mouse presses into signals. A press
 * is reported raw first, for whichever button, and a left press then also raises the click of the
 * half it hit.
 */
#include "ui/cUpDown.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

cUpDown::cUpDown(QWidget *parent) : QWidget(parent)
{
    // Without focus, a press on the arrows leaves the keyboard focus in the field beside them.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QSize cUpDown::sizeHint() const
{
    return {16, 22};
}

void cUpDown::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int half = height() / 2;
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        // The lower half takes the odd pixel: a height of 23 gives 11 and 12.
        button.rect = QRect(0, i * half, width(), i == 0 ? half : height() - half);
        style()->drawControl(QStyle::CE_PushButtonBevel, &button, &p, this);
        QStyleOption arrow(button);
        arrow.rect = button.rect.adjusted(3, 2, -3, -2);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
    }
}

void cUpDown::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit MouseDown(event->button(), pos.x(), pos.y());
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    if (pos.y() < height() / 2.0)
        emit UpClick();
    else
        emit DownClick();
}

void cUpDown::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Qt keeps sending the mouse to the pressed widget, so the position may lie outside it, even
    // below zero.
    emit MouseUp(event->button(), pos.x(), pos.y());
}
