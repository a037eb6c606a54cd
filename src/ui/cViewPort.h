#pragma once
#include "ui/cFocusWatch.h"

#include <QPointer>
#include <QScrollArea>
#include <QSize>

// A scrolling viewport over one content widget with a set virtual area (pixels). The content is at least the
// virtual area and at least the visible area, so its children may be stretched to the visible width when the
// viewport is the larger. A widget inside the content that receives the focus is scrolled into view.
// ContentMoved follows every scroll of the content, by the user or by code.
class cViewPort : public QScrollArea
{
    Q_OBJECT
public:
    explicit cViewPort(QWidget *parent = nullptr);

    // The viewport takes over content; a previous content is deleted.
    void SetContent(QWidget *content);
    QWidget *Content() const { return widget(); }

    void SetVirtualSize(int width, int height);
    QSize VirtualSize() const { return m_virtual; }
    int VirtualWidth() const { return m_virtual.width(); }
    int VirtualHeight() const { return m_virtual.height(); }

    // Offset of the visible area in the content.
    QPoint ScrollPos() const;
    void SetScrollPos(const QPoint &pos);
    // Scrolls a widget inside the content wholly into view, with a small margin.
    void EnsureVisible(QWidget *child);

signals:
    void ContentMoved();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitContent();
    void onFocusChanged(QWidget *now);

    QSize m_virtual;
    cFocusWatch m_focusWatch;
};
