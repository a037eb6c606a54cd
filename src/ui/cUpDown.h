#pragma once
#include <QWidget>

// The arrow pair of a spin box: an up and a down half. A left press on a half reports the click at once;
// the spin box does the repeating while the button is held.
class cUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit cUpDown(QWidget *parent = nullptr);
    QSize sizeHint() const override;

signals:
    void UpClick();
    void DownClick();
    // Position in pixels from the control's top-left corner.
    void MouseDown(Qt::MouseButton button, int x, int y);
    void MouseUp(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
