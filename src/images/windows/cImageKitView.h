#pragma once
#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <QRect>

class cPanWindow;

// The image window's view of one image: whole page, page width, page height or a zoom factor; rulers and a grid in
// pixels, millimetres or inches; a position tool tip; a floating pan window that shows the whole image and moves
// the view; a rectangle selection by mouse or for the whole image that can be dragged; files dropped on it. It never
// changes the image itself: the window's edits replace it.
class cImageKitView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum DisplayMode { WholePage = 1, ByFactor = 3, PageWidth = 4, PageHeight = 5 };
    enum Unit { NoUnit = 0, Pixel = 1, Millimetre = 2, Inch = 3 };

    explicit cImageKitView(QWidget *parent = nullptr);
    ~cImageKitView() override;

    // Showing an image keeps the display mode and zoom; the selection goes.
    void SetImage(const QImage &image);
    void Clear() { SetImage(QImage()); }
    const QImage &Image() const { return m_image; }
    bool HasImage() const { return !m_image.isNull(); }
    // Dots per inch across and down (from the image; 96 when it states none).
    double ResolutionX() const { return m_dpiX; }
    double ResolutionY() const { return m_dpiY; }
    void SetResolution(double x, double y);

    int DisplayMode() const { return m_mode; }
    void SetDisplayMode(int mode);
    double ZoomX() const { return m_zoomX; }
    double ZoomY() const { return m_zoomY; }
    // The factors of mode 3 (1.0 = 100 %), kept between 1/64 and 64.
    void SetZoom(double x, double y);
    // Screen pixels per image pixel as shown now.
    double ScaleX() const;
    double ScaleY() const;

    int RulerUnit() const { return m_rulerUnit; }
    void SetRulerUnit(int unit);
    int GridUnit() const { return m_gridUnit; }
    void SetGridUnit(int unit);
    // In the grid's unit.
    double GridSpacing() const { return m_gridSpacing; }
    void SetGridSpacing(double spacing);
    bool ToolTipOn() const { return m_toolTip; }
    void SetToolTipOn(bool on) { m_toolTip = on; }
    // The position tool tip's text for an image pixel, in the grid's unit (pixels when none is set).
    QString PositionText(const QPointF &imagePoint) const;

    // The pan window: a square of side size screen pixels at (left, top) on the screen.
    void SetPanWindowGeometry(int left, int top, int size);
    QPoint PanWindowPosition() const;
    int PanWindowSize() const { return m_panSize; }
    void SetPanWindowCaption(const QString &caption);
    void ShowPanWindow(bool show);
    bool PanWindowVisible() const;

    void SetBusy(bool busy);

    // The selection in image pixels, right and bottom exclusive; a null rectangle is none.
    QRect Selection() const { return m_selection; }
    void SetSelection(const QRect &rect);
    void SelectAll();
    void ClearSelection() { SetSelection(QRect()); }
    bool MouseSelection() const { return m_mouseSelection; }
    void SetMouseSelection(bool on) { m_mouseSelection = on; }
    bool DragMove() const { return m_dragMove; }
    void SetDragMove(bool on) { m_dragMove = on; }

    // The image as shown, rulers and grid included, for printing.
    QImage ViewPicture() const;
    // Image pixel under a viewport position.
    QPointF ImagePoint(const QPoint &viewportPos) const;

signals:
    void SelectionChanged();
    // The view zoomed itself (Ctrl and the wheel); the new horizontal factor.
    void ZoomChanged(double factor);
    void FileDropped(const QString &path);
    // The pan window was shown or hidden, by the program or by the user closing it.
    void PanWindowVisibilityChanged(bool visible);
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class cPanWindow;
    void relayout();
    QPointF origin() const;
    int rulerSize() const { return m_rulerUnit == NoUnit ? 0 : 20; }
    double pixelsPerUnit(int unit, bool across) const;
    void paintView(QPainter &p, const QRect &area) const;
    void paintRulers(QPainter &p, const QRect &area) const;
    void scrollToImageCentre(const QPointF &imagePoint);
    QRectF visibleImageRect() const;

    QImage m_image;
    double m_dpiX = 96, m_dpiY = 96;
    int m_mode = ByFactor;
    double m_zoomX = 1.0, m_zoomY = 1.0;
    int m_rulerUnit = NoUnit, m_gridUnit = NoUnit;
    double m_gridSpacing = 2;
    bool m_toolTip = false;
    QRect m_selection;
    bool m_mouseSelection = false, m_dragMove = false;
    enum class Drag { None, Select, Move } m_drag = Drag::None;
    QPoint m_dragStart;
    QRect m_dragFrom;
    cPanWindow *m_pan = nullptr;
    int m_panSize = 160;
};
