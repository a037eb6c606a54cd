#include "ui/cViewPort.h"

#include <QApplication>
#include <QScrollBar>

namespace {
// Room kept around a field scrolled into view, so its frame and a little of its neighbours show.
constexpr int kVisibleMargin = 8;
} // namespace

cViewPort::cViewPort(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &cViewPort::ContentMoved);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &cViewPort::ContentMoved);
    m_focusWatch.Start(this, [this](QWidget *, QWidget *now) { onFocusChanged(now); });
}

void cViewPort::SetContent(QWidget *content)
{
    delete takeWidget();
    if (!content)
        return;
    setWidget(content);
    content->show();
    fitContent();
}

void cViewPort::SetVirtualSize(int width, int height)
{
    m_virtual = QSize(qMax(0, width), qMax(0, height));
    fitContent();
}

QPoint cViewPort::ScrollPos() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void cViewPort::SetScrollPos(const QPoint &pos)
{
    horizontalScrollBar()->setValue(pos.x());
    verticalScrollBar()->setValue(pos.y());
}

void cViewPort::EnsureVisible(QWidget *child)
{
    if (!child || !widget() || !widget()->isAncestorOf(child))
        return;
    // The whole field, not only its caret as ensureWidgetVisible would; a field larger than the visible area
    // shows its top-left part.
    const QSize visible = viewport()->size() - QSize(2 * kVisibleMargin, 2 * kVisibleMargin);
    QRect area(child->mapTo(widget(), QPoint(0, 0)), child->size());
    area.setWidth(qMax(1, qMin(area.width(), visible.width())));
    area.setHeight(qMax(1, qMin(area.height(), visible.height())));
    ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + kVisibleMargin,
                  area.height() / 2 + kVisibleMargin);
}

void cViewPort::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fitContent();
}

void cViewPort::fitContent()
{
    QWidget *content = widget();
    if (!content)
        return;
    // Scroll bars appear only where the virtual area is larger than the visible one.
    const QSize visible = viewport()->size();
    const QSize size(qMax(m_virtual.width(), visible.width()), qMax(m_virtual.height(), visible.height()));
    if (content->size() != size)
        content->resize(size);
}

void cViewPort::onFocusChanged(QWidget *now)
{
    // A click gives the focus to what the user sees already: scrolling then would move the click's target away
    // (a wide check list put the detail sideways). Keys and code bring the field into view.
    if (QApplication::mouseButtons() != Qt::NoButton)
        return;
    EnsureVisible(now);
}
