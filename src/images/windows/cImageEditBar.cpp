/*
 * Lets the user draw over a picture without changing it: strokes, shapes, text and stamps go into
 * a transparent layer of the picture's size, which the bar keeps and cEditLayer shows over the
 * view. The layer widget turns mouse positions into image pixels and calls the bar's Draw methods,
 * which paint through paintOn. Begin must come first, as it creates the layer, and Committed must
 * be called before Finish, which drops it.
 */
#include "images/windows/cImageEditBar.h"

#include "images/windows/cImageKitView.h"

#include "core/Prompt.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

// The layer lies over the view's viewport, shows what is drawn at the view's zoom and takes the mouse while the
// bar is open.
class cEditLayer : public QWidget
{
public:
    // A child of the viewport, which thus owns it; it stays hidden until Begin shows it.
    cEditLayer(cImageEditBar *bar, QWidget *viewport) : QWidget(viewport), m_bar(bar)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setMouseTracking(false);
        hide();
    }
    void Follow()
    {
        if (parentWidget())
            setGeometry(parentWidget()->rect());
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show)
            Follow();
        return QWidget::event(e);
    }
    // The fraction is cut off, so 12.9 becomes pixel 12.
    QPoint toImage(const QPoint &p) const
    {
        const QPointF ip = m_bar->m_view->ImagePoint(p);
        return QPoint(int(ip.x()), int(ip.y()));
    }
    // The way back from ImagePoint, measured from the image point at the view's top left corner:
    // with that at (100, 50) and a scale of 2, image point (110, 60) lies at (20, 20).
    QPointF toView(const QPointF &ip) const
    {
        const QPointF o = m_bar->m_view->ImagePoint(QPoint(0, 0));
        return QPointF((ip.x() - o.x()) * m_bar->m_view->ScaleX(), (ip.y() - o.y()) * m_bar->m_view->ScaleY());
    }
    void paintEvent(QPaintEvent *) override
    {
        if (m_bar->m_layer.isNull())
            return;
        QPainter p(this);
        const QRectF target(toView(QPointF(0, 0)), toView(QPointF(m_bar->m_layer.width(), m_bar->m_layer.height())));
        p.drawImage(target, m_bar->m_layer);
        // Relies on the codes of the line, rectangle and ellipse tools lying in one run. A line,
        // too, shows the dashed frame around its ends; a freehand stroke appears only on release.
        if (m_dragging && m_bar->m_function >= cImageEditBar::Line && m_bar->m_function <= cImageEditBar::Ellipse) {
            p.setPen(QPen(m_bar->m_fore, 1, Qt::DashLine));
            p.drawRect(QRectF(toView(m_from), toView(m_to)).normalized());
        }
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        const QPoint at = toImage(e->position().toPoint());
        switch (m_bar->m_function) {
        case cImageEditBar::Text:
            // Cancel or an empty text draws nothing. Text and stamps are done on the press and
            // start no drag, so the move and release handlers pass them by.
            if (const auto text =
                    Prompt::InputBox(QStringLiteral("描画する文字を入力してください。"), QStringLiteral("画像編集"));
                text && !text->isEmpty())
                m_bar->DrawText(at, *text);
            return;
        case cImageEditBar::Stamp:
            m_bar->DrawStamp(at);
            return;
        default:
            m_dragging = true;
            m_from = m_to = at;
            m_stroke = {at};
        }
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (!m_dragging)
            return;
        m_to = toImage(e->position().toPoint());
        if (m_bar->m_function == cImageEditBar::Freehand)
            m_stroke << m_to;
        update();
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (!m_dragging || e->button() != Qt::LeftButton)
            return;
        // Lowered before drawing, so the repaint that paintOn asks for leaves out the dashed
        // frame.
        m_dragging = false;
        m_to = toImage(e->position().toPoint());
        if (m_bar->m_function == cImageEditBar::Freehand)
            m_bar->DrawFreehand(m_stroke << m_to);
        else
            m_bar->DrawShape(m_bar->m_function, m_from, m_to);
    }

private:
    cImageEditBar *m_bar;
    bool m_dragging = false;
    QPoint m_from, m_to;
    QList<QPoint> m_stroke;
};

cImageEditBar::cImageEditBar(cImageKitView *view, QWidget *parent) : QWidget(parent, Qt::Tool), m_view(view)
{
    setObjectName(QStringLiteral("EditBar"));
    setWindowTitle(QStringLiteral("編集"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    m_functions = new QButtonGroup(this);
    const struct
    {
        int code;
        const char *name, *text;
    } tools[] = {{Freehand, "Freehand", "フリーハンド"}, {Line, "Line", "直線"}, {Rectangle, "Rectangle", "四角形"},
                 {Ellipse, "Ellipse", "楕円"},           {Text, "Text", "文字"}, {Stamp, "Stamp", "スタンプ"}};
    int i = 0;
    for (const auto &t : tools) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("tool") + QString::fromLatin1(t.name));
        b->setText(QString::fromUtf8(t.text));
        b->setAccessibleName(QString::fromUtf8(t.text));
        b->setCheckable(true);
        b->setChecked(t.code == m_function);
        m_functions->addButton(b, t.code);
        // Three to a row: i = 4 lands in row 1, column 1. The six tools fill rows 0 and 1 and
        // leave row 2 to the buttons below.
        grid->addWidget(b, i / 3, i % 3);
        ++i;
    }
    // idClicked comes from clicks only, so the setChecked in SetCurrentFunction does not lead back
    // here.
    connect(m_functions, &QButtonGroup::idClicked, this, &cImageEditBar::SetCurrentFunction);
    const struct
    {
        const char *name, *text;
        void (cImageEditBar::*signal)();
    } buttons[] = {{"pbForeColor", "前景色", &cImageEditBar::ChooseForeColor},
                   {"pbBackColor", "背景色", &cImageEditBar::ChooseBackColor},
                   {"pbFont", "フォント", &cImageEditBar::ChooseFont}};
    i = 0;
    for (const auto &b : buttons) {
        auto *p = new QPushButton(QString::fromUtf8(b.text), this);
        p->setObjectName(QString::fromLatin1(b.name));
        // The click goes out as the bar's own signal; the bar opens no chooser itself.
        connect(p, &QPushButton::clicked, this, b.signal);
        grid->addWidget(p, 2, i++);
    }
    m_layerWidget = new cEditLayer(this, view->viewport());
}

cImageEditBar::~cImageEditBar() = default;

void cImageEditBar::SetCurrentFunction(int function)
{
    if (m_function == function)
        return;
    m_function = function;
    if (QAbstractButton *b = m_functions->button(function))
        b->setChecked(true);
    emit FunctionChanged(function);
}

void cImageEditBar::Begin()
{
    // One layer pixel per image pixel, so the Draw methods take image coordinates at any zoom. A
    // second Begin starts blank and discards what was drawn.
    m_layer = QImage(m_view->Image().size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    m_layer.fill(Qt::transparent);
    m_drawn = false;
    m_open = true;
    m_layerWidget->Follow();
    m_layerWidget->show();
    m_layerWidget->raise();
    show();
}

void cImageEditBar::Finish()
{
    m_open = false;
    m_layer = QImage();
    m_drawn = false;
    m_layerWidget->hide();
    hide();
}

QImage cImageEditBar::Committed(const QImage &image) const
{
    // Works on a converted copy, so neither the given image nor the layer changes. The layer goes
    // on unscaled from the top left corner, so the image should have the size it had at Begin.
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    if (!m_layer.isNull()) {
        QPainter p(&out);
        p.drawImage(0, 0, m_layer);
    }
    return out;
}

void cImageEditBar::paintOn(const std::function<void(QPainter &)> &draw)
{
    if (m_layer.isNull())
        return;
    {
        // The inner block ends this painter before the widget is asked to show the layer.
        QPainter p(&m_layer);
        p.setRenderHint(QPainter::Antialiasing);
        // The width is in image pixels, so the line looks thicker as the view zooms in.
        p.setPen(QPen(m_fore, 2));
        draw(p);
    }
    m_drawn = true;
    m_layerWidget->update();
}

void cImageEditBar::DrawFreehand(const QList<QPoint> &points)
{
    paintOn([&](QPainter &p) { p.drawPolyline(QPolygon(points)); });
}

void cImageEditBar::DrawShape(int function, const QPoint &from, const QPoint &to)
{
    paintOn([&](QPainter &p) {
        const QRect r = QRect(from, to).normalized();
        // A line keeps its raw ends, since the normalized rectangle no longer tells which way it
        // slants. Any code but Line and Rectangle draws an ellipse.
        if (function == Line)
            p.drawLine(from, to);
        else if (function == Rectangle)
            p.drawRect(r);
        else
            p.drawEllipse(r);
    });
}

void cImageEditBar::DrawText(const QPoint &at, const QString &text)
{
    paintOn([&](QPainter &p) {
        p.setFont(m_font);
        // The point is the left end of the baseline, so the letters stand above it.
        p.drawText(at, text);
    });
}

bool cImageEditBar::DrawStamp(const QPoint &at)
{
    // Loaded anew for each stamp; when the file cannot be read, nothing is drawn.
    QImage stamp(m_stampFile);
    if (stamp.isNull())
        return false;
    // The cleared pixels need an alpha channel to be stored in.
    stamp = stamp.convertToFormat(QImage::Format_ARGB32);
    // The mask marks the transparent colour's pixels; they are left out of the stamp.
    const QImage mask = stamp.createMaskFromColor(m_trans.rgb() | 0xFF000000u, Qt::MaskInColor);
    // The match covers alpha as well, so only fully opaque pixels of that colour are cleared.
    for (int y = 0; y < stamp.height(); ++y)
        for (int x = 0; x < stamp.width(); ++x)
            if (mask.pixelIndex(x, y) == 1)
                stamp.setPixel(x, y, qRgba(0, 0, 0, 0));
    const QImage &shown = stamp;
    // Centred on the point: a 60 x 40 stamp at (100, 100) starts at (70, 80).
    paintOn([&](QPainter &p) { p.drawImage(at - QPoint(shown.width() / 2, shown.height() / 2), shown); });
    return true;
}
