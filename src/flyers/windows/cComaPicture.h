#pragma once
#include <QCheckBox>
#include <QImage>
#include <QList>
#include <QWidget>

// A place's picture box: a canvas in its own pixels that the window draws the guides, images and caption on.
class cComaPicture : public QWidget
{
    Q_OBJECT
public:
    struct Text
    {
        QString text;
        QPoint at;
    };
    explicit cComaPicture(QWidget *parent = nullptr);
    // Sized to the box on first use, also before the box was ever shown.
    QImage &Canvas();
    void Cls();
    const QList<Text> &Texts() const { return m_texts; }
    void AddText(const QString &text, QPoint at) { m_texts << Text{text, at}; }
signals:
    void Clicked();
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage m_canvas;
    QList<Text> m_texts;
};

// A check box whose user click only ticks and clears; the grey state is set from code.
class cTriCheck : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};
