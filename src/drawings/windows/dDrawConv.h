#pragma once
#include <QDialog>
#include <array>

class QComboBox;
class QRadioButton;
class cSpinBox;

// "変換画像サイズ指定": the pixel size of the JPEG the drawing viewer saves its page into, given as two numbers,
// a scale, a width or a height (the other side in proportion) or a fixed size.
class dDrawConv : public QDialog
{
    Q_OBJECT
public:
    explicit dDrawConv(QWidget *parent = nullptr);
    ~dDrawConv() override;

    // 0 with the chosen size written back; -1 (the numbers unchanged) on Cancel or the close box.
    short OpenDlg(qint32 &nWidthPixel, qint32 &nHeightPixel);

    // The size of mode 0 size, 1 scale, 2 width, 3 height, 4 fixed ("w × h") for the given size w × h and the
    // box values.
    static QSize ResultSize(int mode, qint32 w, qint32 h, double width0, double height0, double scale, double width2,
                            double height3, const QString &fixed);

private:
    void setMode(int mode);
    void accept() override;

    std::array<QRadioButton *, 5> optResize{};
    std::array<cSpinBox *, 5> m_spins{}; // width 0, height 0, scale, width 2, height 3
    QComboBox *cobFixedSize = nullptr;
    qint32 m_width = 0, m_height = 0;
    short m_result = -1;
};
