/*
 * Stacks a document's pages in one scrolling column and paints those in view. layoutPages keeps
 * the column in twips, and scale turns twips into pixels on demand from the zoom mode and the
 * viewport size. Painting, paging and hit testing all derive from the same tops and scroll bar
 * values, so a change of document, zoom or size has to pass through layoutPages before positions
 * are read again.
 */
#include "print/windows/cPrintPreview.h"

#include "print/cPrintDoc.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {
// Screen pixels at every zoom, so it is added after scaling and left out of m_tops.
constexpr int kGap = 12; // pixels around and between pages
} // namespace

cPrintPreview::cPrintPreview(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("VsPreview"));
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
}

cPrintPreview::~cPrintPreview() = default;

void cPrintPreview::SetDocument(const cPrintDoc *doc)
{
    if (m_doc)
        disconnect(m_doc, nullptr, this, nullptr);
    m_doc = doc;
    m_renderer.reset();
    if (m_doc) {
        // A document that grows while shown shows its new pages.
        connect(m_doc, &cPrintDoc::Growing, this, &cPrintPreview::Refresh);
        // The document is not owned, so its destruction has to clear the pointer before a later
        // paint reads it.
        connect(m_doc, &QObject::destroyed, this, [this] { SetDocument(nullptr); });
    }
    m_rendered = 0;
    Refresh();
}

void cPrintPreview::Refresh()
{
    // Made again: a started or loaded document has a face table of its own.
    m_renderer = m_doc ? std::make_unique<cPageRenderer>(*m_doc) : nullptr;
    layoutPages();
    viewport()->update();
}

void cPrintPreview::layoutPages()
{
    m_tops.clear();
    m_maxWidth = m_maxHeight = m_total = 0;
    if (m_doc) {
        for (const cPage &p : m_doc->Pages()) {
            // Tops leave the gaps out: two pages 16838 twips high give 0 and 16838, with a total
            // of 33676.
            m_tops.append(m_total);
            m_total += p.height;
            m_maxWidth = std::max(m_maxWidth, p.width);
            m_maxHeight = std::max(m_maxHeight, p.height);
        }
    }
    updateBars();
    // Read after the bars are set, because a bar that appears or goes can change the viewport a
    // fit is measured from. m_lastPercent starts at -1, so the first layout reports its zoom.
    const int z = Zoom();
    if (z != m_lastPercent) {
        m_lastPercent = z;
        emit ZoomChanged(z);
    }
}

double cPrintPreview::scale() const
{
    const double full = logicalDpiX() / 1440.0; // 100 %: the page's real size
    if (m_tops.isEmpty() || m_mode == ZoomPercent)
        return full * m_percent / 100.0;
    // The fits take the largest page, so every page of the document shows whole.
    const QSize vs = viewport()->size();
    // In a view 800 pixels wide, an 11906 twip page gets 776 / 11906 = 0.0652 pixels per twip,
    // about 98 % at 96 dpi. The floor of 0.001 keeps the scale positive in a view smaller than its
    // gaps, as PagePosition divides by it.
    const double byWidth = (vs.width() - 2 * kGap) / std::max(1.0, m_maxWidth);
    if (m_mode == ZoomPageWidth)
        return std::max(0.001, byWidth);
    return std::max(0.001, std::min(byWidth, (vs.height() - 2 * kGap) / std::max(1.0, m_maxHeight)));
}

void cPrintPreview::SetZoomMode(ZoomMode mode)
{
    // Freezes the size a fit shows now; it must precede the change of m_mode, which scale reads.
    if (mode == ZoomPercent)
        m_percent = Zoom();
    m_mode = mode;
    layoutPages();
    viewport()->update();
}

void cPrintPreview::SetZoom(int percent)
{
    m_percent = qBound(5, percent, 1000);
    m_mode = ZoomPercent;
    layoutPages();
    viewport()->update();
}

int cPrintPreview::Zoom() const
{
    return qRound(scale() / (logicalDpiX() / 1440.0) * 100);
}

void cPrintPreview::updateBars()
{
    const double s = scale();
    const int n = int(m_tops.size());
    const int contentH = int(m_total * s) + (n + 1) * kGap;
    const int contentW = int(m_maxWidth * s) + 2 * kGap;
    verticalScrollBar()->setRange(0, std::max(0, contentH - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, viewport()->height() / 10));
    horizontalScrollBar()->setRange(0, std::max(0, contentW - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

QRect cPrintPreview::PageRect(int page) const
{
    if (!m_doc || page < 0 || page >= m_tops.size())
        return {};
    const double s = scale();
    const cPage &p = m_doc->Pages()[page];
    const int contentW = int(m_maxWidth * s) + 2 * kGap;
    const int w = int(p.width * s), h = int(p.height * s);
    // Centred in the wider of content and view: a 600 pixel page alone in an 800 pixel view starts
    // at 100.
    int x = (std::max(contentW, viewport()->width()) - w) / 2 - horizontalScrollBar()->value();
    const int y = int(m_tops[page] * s) + (page + 1) * kGap - verticalScrollBar()->value();
    return QRect(x, y, w, h);
}

int cPrintPreview::CurrentPage() const
{
    const double s = scale();
    const int v = verticalScrollBar()->value();
    // The last page whose top lies at or above the view's top.
    int lo = 0, hi = int(m_tops.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        // The gap above a page counts as part of it, hence mid gaps and not mid + 1, which matches
        // the value ShowPage sets. With 1000 pixel pages, page 1 counts from 1012 though its sheet
        // begins at 1024.
        if (int(m_tops[mid] * s) + mid * kGap <= v)
            lo = mid + 1;
        else
            hi = mid;
    }
    return std::max(0, lo - 1);
}

void cPrintPreview::ShowPage(int page)
{
    if (page < 0 || page >= m_tops.size())
        return;
    const double s = scale();
    // The bar clamps the value, so a page near the end may stay below the top and CurrentPage then
    // names an earlier one.
    verticalScrollBar()->setValue(int(m_tops[page] * s) + page * kGap);
}

bool cPrintPreview::PagePosition(const QPoint &pos, int *page, QPointF *twips) const
{
    if (!m_doc)
        return false;
    const double s = scale();
    for (int i = 0; i < m_tops.size(); ++i) {
        const QRect r = PageRect(i);
        if (r.top() > pos.y())
            break;
        if (r.contains(pos)) {
            if (page)
                *page = i;
            // At 100 % and 96 dpi, 96 pixels from the page's edge are 1440 twips.
            if (twips)
                *twips = QPointF((pos.x() - r.left()) / s, (pos.y() - r.top()) / s);
            return true;
        }
    }
    return false;
}

void cPrintPreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Mid));
    if (!m_doc || !m_renderer)
        return;
    const QRect view = viewport()->rect();
    for (int i = CurrentPage(); i < m_tops.size(); ++i) {
        const QRect r = PageRect(i);
        if (r.top() > view.bottom())
            break;
        if (!r.intersects(event->rect()))
            continue;
        painter.fillRect(r.translated(3, 3), Qt::darkGray);
        painter.fillRect(r, Qt::white);
        m_renderer->Draw(painter, i, QRectF(r));
        ++m_rendered;
    }
}

void cPrintPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutPages();
}

void cPrintPreview::scrollContentsBy(int, int)
{
    // PageRect subtracts the bar values, so a repaint is all it takes to move the pages.
    viewport()->update();
}

void cPrintPreview::mouseMoveEvent(QMouseEvent *event)
{
    int page = -1;
    QPointF t;
    if (PagePosition(event->position().toPoint(), &page, &t))
        emit PointerMoved(page, t.x(), t.y());
    QAbstractScrollArea::mouseMoveEvent(event);
}

void cPrintPreview::mousePressEvent(QMouseEvent *event)
{
    int page = -1;
    QPointF t;
    if (event->button() == Qt::LeftButton && PagePosition(event->position().toPoint(), &page, &t))
        emit Clicked(page, t.x(), t.y());
    QAbstractScrollArea::mousePressEvent(event);
}
