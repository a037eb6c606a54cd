#pragma once
#include "print/cPageRenderer.h"

#include <QAbstractScrollArea>
#include <memory>

class cPrintDoc;

// The preview of a page document: its pages one below the other, zoomed to the whole page, to the page width or
// to a percentage. Only the pages in view are drawn, so a long document opens at once.
class cPrintPreview : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum ZoomMode { ZoomPercent, ZoomWholePage, ZoomPageWidth };

    explicit cPrintPreview(QWidget *parent = nullptr);
    ~cPrintPreview() override;

    // The document is not owned; call Refresh after it changed.
    void SetDocument(const cPrintDoc *doc);
    const cPrintDoc *Document() const { return m_doc; }
    void Refresh();

    void SetZoomMode(ZoomMode mode);
    ZoomMode GetZoomMode() const { return m_mode; }
    // A percentage of the page's real size on this screen.
    void SetZoom(int percent);
    int Zoom() const;

    // Page (from 0) shown at the top of the view; scrolling to one puts it there.
    int CurrentPage() const;
    void ShowPage(int page);

    // The page under a point of the view and the point's position on it in twips; false off every page.
    bool PagePosition(const QPoint &viewportPos, int *page, QPointF *twips) const;
    bool IsOffPage(const QPoint &viewportPos) const { return !PagePosition(viewportPos, nullptr, nullptr); }
    // The rectangle of a page in the view's coordinates.
    QRect PageRect(int page) const;

    // Pages drawn since the document was set, for tests of what a paint touches.
    int RenderedPages() const { return m_rendered; }

signals:
    void ZoomChanged(int percent);
    void PointerMoved(int page, double xTwips, double yTwips);
    void Clicked(int page, double xTwips, double yTwips);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double scale() const; // pixels per twip
    void layoutPages();
    void updateBars();

    const cPrintDoc *m_doc = nullptr;
    std::unique_ptr<cPageRenderer> m_renderer;
    ZoomMode m_mode = ZoomWholePage;
    int m_percent = 100;
    int m_lastPercent = -1;
    QList<double> m_tops; // each page's top in twips of the stacked column
    double m_maxWidth = 0, m_maxHeight = 0, m_total = 0;
    int m_rendered = 0;
};
