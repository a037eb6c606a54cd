/*
 * Keeps a bitmap the size of the widget, painted under a grey border, and turns left presses and
 * double clicks into signals.
 */
#include "flyers/windows/cComaPicture.h"

#include <QMouseEvent>
#include <QPainter>

cComaPicture::cComaPicture(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
}

QImage &cComaPicture::Canvas()
{
    // A new size copies the old pixels to the top left of a white image, so growing adds white and
    // shrinking crops for good.
    if (m_canvas.size() != size()) {
        QImage next(size(), QImage::Format_RGB32);
        next.fill(Qt::white);
        QPainter p(&next);
        p.drawImage(0, 0, m_canvas);
        m_canvas = next;
    }
    return m_canvas;
}

void cComaPicture::Cls()
{
    Canvas().fill(Qt::white);
    m_texts.clear();
    update();
}

void cComaPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, Canvas());
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void cComaPicture::resizeEvent(QResizeEvent *)
{
    Canvas();
}

void cComaPicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit Clicked();
}

void cComaPicture::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
}
