#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QButtonGroup;
class cImageKitView;
class cEditLayer;

// The floating drawing bar "編集" over the image window's view: freehand, line, rectangle, ellipse, text and stamp,
// drawn into an edit layer above the image until the drawing is committed into it. The bar only draws; the
// window decides when the drawing becomes part of the image.
class cImageEditBar : public QWidget
{
    Q_OBJECT
public:
    // The drawing functions, by the codes the window knows them under (18 the stamp).
    enum Function { Freehand = 1, Line = 2, Rectangle = 3, Ellipse = 4, Text = 5, Stamp = 18 };

    cImageEditBar(cImageKitView *view, QWidget *parent);
    ~cImageEditBar() override;

    // Starts a new layer over the view's image and shows the bar; Finish ends it.
    void Begin();
    void Finish();
    bool IsOpen() const { return m_open; }
    // Something was drawn since Begin.
    bool Drawn() const { return m_drawn; }
    // The view's image with the layer drawn in.
    QImage Committed(const QImage &image) const;

    int CurrentFunction() const { return m_function; }
    void SetCurrentFunction(int function);
    QColor ForeColor() const { return m_fore; }
    void SetForeColor(const QColor &c) { m_fore = c; }
    QColor BackColor() const { return m_back; }
    void SetBackColor(const QColor &c) { m_back = c; }
    QFont DrawFont() const { return m_font; }
    void SetDrawFont(const QFont &f) { m_font = f; }
    QString FontFace() const { return m_face; }
    void SetFontFace(const QString &face) { m_face = face; }
    QColor StampTransColor() const { return m_trans; }
    void SetStampTransColor(const QColor &c) { m_trans = c; }
    QString StampFile() const { return m_stampFile; }
    void SetStampFile(const QString &file) { m_stampFile = file; }

    // Drawing as the mouse does it, in image pixels (also what the tests call).
    void DrawFreehand(const QList<QPoint> &points);
    void DrawShape(int function, const QPoint &from, const QPoint &to);
    void DrawText(const QPoint &at, const QString &text);
    // The stamp bitmap with its transparent colour left out; false when it cannot be read.
    bool DrawStamp(const QPoint &at);

signals:
    void FunctionChanged(int function);
    // The bar's own colour and font buttons.
    void ChooseForeColor();
    void ChooseBackColor();
    void ChooseFont();

private:
    friend class cEditLayer;
    void paintOn(const std::function<void(QPainter &)> &draw);

    QPointer<cImageKitView> m_view;
    cEditLayer *m_layerWidget = nullptr;
    QButtonGroup *m_functions = nullptr;
    QImage m_layer;
    bool m_open = false, m_drawn = false;
    int m_function = Freehand;
    QColor m_fore = Qt::black, m_back = Qt::white, m_trans = Qt::black;
    QFont m_font;
    QString m_face, m_stampFile;
};
