/*
 * Asks for a pixel size in one of five ways and hands it back to the caller of OpenDlg. OpenDlg
 * fills the boxes from the given size and blocks in exec(); accept() reads the checked option,
 * lets ResultSize do the arithmetic and leaves the answer in m_width and m_height with m_result at
 * 0. Cancel and the close box skip accept(), so m_result stays -1 and the caller's numbers are not
 * written. The index of a box in kSpins is used throughout: in m_spins, in the starting values and
 * in setMode.
 */
#include "drawings/windows/dDrawConv.h"

#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "data/mShellTvFormat.h"
#include "ui/ButtonKeys.h"
#include "ui/ScreenCentre.h"
#include "ui/cSpinBox.h"
#include "ui/cUpDown.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {
using Utf8Text::S;

// A product within rounding error of a whole number counts as that number.
qint32 truncated(double v)
{
    return qint32(mShellTv::TruncateDecimals(v, 0).toDouble());
}

qint32 rounded(double v)
{
    return qint32(Vb::Round(v));
}

// The limits and number format of one box. The name is only a suffix for object names: "RateSize"
// gives txtRateSize, upRateSize, tmrRateSize1 and tmrRateSize2.
struct SpinDef
{
    const char *name;
    double min, max, step;
    const char *format;
};
// The row order is fixed: setMode, OpenDlg and accept address the boxes by these positions, 0 and
// 1 for the size pair, 2 for the scale, 3 for the width alone and 4 for the height alone.
const SpinDef kSpins[] = {
    {"FixedWidth", 10, 2250, 1, "0"},  {"FixedHeight", 10, 1590, 1, "0"},  {"RateSize", 0.1, 2.0, 0.1, "0.0"},
    {"SourceWidth", 10, 2250, 1, "0"}, {"SourceHeight", 10, 1590, 1, "0"},
};
} // namespace

dDrawConv::dDrawConv(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dDrawConv"));
    setWindowTitle(S("変換画像サイズ指定"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(S("大きさ"), this);
    auto *grid = new QGridLayout(frame);
    const char *modes[] = {"サイズ指定", "倍率指定", "横幅指定", "縦幅指定", "定型"};
    // Builds one box with its arrows and timers, ties them together in a cSpinBox stored under the
    // same index in m_spins, and returns only the row layout for the caller to place.
    const auto spinBox = [this](int index, QWidget *owner) {
        const SpinDef &d = kSpins[index];
        const QString name = QString::fromLatin1(d.name);
        auto *box = new QLineEdit(owner);
        box->setObjectName(QStringLiteral("txt") + name);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(70);
        auto *up = new cUpDown(owner);
        up->setObjectName(QStringLiteral("up") + name);
        auto *t1 = new QTimer(this);
        t1->setObjectName(QStringLiteral("tmr") + name + QStringLiteral("1"));
        auto *t2 = new QTimer(this);
        t2->setObjectName(QStringLiteral("tmr") + name + QStringLiteral("2"));
        auto *spin = new cSpinBox(this);
        spin->SetSourceTextBox(box);
        spin->SetSourceUpDown(up);
        spin->SetSourceTimer1(t1);
        spin->SetSourceTimer2(t2);
        spin->SetInterval1(200);
        spin->SetInterval2(20);
        spin->SetIncrement(d.step);
        spin->SetFormatNumeric(QString::fromLatin1(d.format));
        spin->SetMin(d.min);
        spin->SetMax(d.max);
        m_spins[size_t(index)] = spin;
        // The box keeps Return from itself; it is the OK the dialog shows as its default.
        connect(spin, &cSpinBox::KeyDown, this, [this](short &key, short &) {
            if (key == 13)
                accept();
        });
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(box);
        row->addWidget(up);
        return row;
    };
    // The loop index is at once the mode number, the grid row and the place in optResize. The
    // connection is to clicked, which setChecked does not emit, so setMode can check a button
    // without calling itself again.
    for (int m = 0; m < 5; ++m) {
        optResize[size_t(m)] = new QRadioButton(S(modes[m]), frame);
        optResize[size_t(m)]->setObjectName(QStringLiteral("optResize_%1").arg(m));
        grid->addWidget(optResize[size_t(m)], m, 0);
        connect(optResize[size_t(m)], &QRadioButton::clicked, this, [this, m] { setMode(m); });
    }
    const auto label = [frame](const char *text) { return new QLabel(S(text), frame); };
    grid->addWidget(label("横幅"), 0, 1);
    grid->addLayout(spinBox(0, frame), 0, 2);
    grid->addWidget(label("縦幅"), 0, 3);
    grid->addLayout(spinBox(1, frame), 0, 4);
    grid->addLayout(spinBox(2, frame), 1, 2);
    grid->addWidget(label("倍"), 1, 3);
    grid->addWidget(label("横幅"), 2, 1);
    grid->addLayout(spinBox(3, frame), 2, 2);
    grid->addWidget(label("縦幅"), 3, 1);
    grid->addLayout(spinBox(4, frame), 3, 2);
    cobFixedSize = new QComboBox(frame);
    cobFixedSize->setObjectName(QStringLiteral("cobFixedSize"));
    // A pick-only list: the OK step needs two numbers joined by "×".
    cobFixedSize->setEditable(false);
    for (const char *size :
         {"320 × 240", "640 × 480", "800 × 600", "1024 × 768", "1152 × 864", "1280 × 1024", "1600 × 1200"})
        cobFixedSize->addItem(S(size));
    grid->addWidget(cobFixedSize, 4, 1, 1, 4);
    layout->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &dDrawConv::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter presses the focused button alone: on an option it presses no OK.
    ButtonKeys::FocusOnly(this);
}

dDrawConv::~dDrawConv() = default;

// Checks the option and enables only the inputs that ResultSize reads in that mode. The disabled
// ones keep their values, so switching back shows them unchanged.
void dDrawConv::setMode(int mode)
{
    optResize[size_t(mode)]->setChecked(true);
    m_spins[0]->SetEnabled(mode == 0);
    m_spins[1]->SetEnabled(mode == 0);
    m_spins[2]->SetEnabled(mode == 1);
    m_spins[3]->SetEnabled(mode == 2);
    m_spins[4]->SetEnabled(mode == 3);
    cobFixedSize->setEnabled(mode == 4);
}

short dDrawConv::OpenDlg(qint32 &nWidthPixel, qint32 &nHeightPixel)
{
    m_width = nWidthPixel;
    m_height = nHeightPixel;
    m_result = -1;
    ScreenCentre::Centre(this, screen());
    // A size of zero or less is shown as 1, but only in the boxes: m_width and m_height keep the
    // given numbers, and those are what the proportional modes calculate with.
    const double w = m_width > 0 ? m_width : 1;
    const double h = m_height > 0 ? m_height : 1;
    const double starts[] = {w, h, 1.0, w, h};
    for (size_t i = 0; i < m_spins.size(); ++i)
        m_spins[i]->SetValue(starts[i]);
    cobFixedSize->setCurrentIndex(0);
    setMode(0);
    exec();
    if (m_result == 0) {
        nWidthPixel = m_width;
        nHeightPixel = m_height;
    }
    return m_result;
}

QSize dDrawConv::ResultSize(int mode, qint32 w, qint32 h, double width0, double height0, double scale, double width2,
                            double height3, const QString &fixed)
{
    switch (mode) {
    case 0:
        return {rounded(width0), rounded(height0)};
    case 1:
        return {truncated(w * scale), truncated(h * scale)};
    case 2: {
        // The height follows the width: 800 × 600 with a width of 400 gives r = 0.5 and a height
        // of 300. A zero width gives r = 0 and a height of 0 instead of a division by zero.
        const double r = w != 0 ? width2 / w : 0;
        return {rounded(width2), truncated(h * r)};
    }
    case 3: {
        const double r = h != 0 ? height3 / h : 0;
        return {truncated(w * r), rounded(height3)};
    }
    default: {
        // "640 × 480" splits into "640 " and " 480", which are trimmed before conversion. A
        // missing or unreadable part becomes 0.
        const QStringList parts = fixed.split(S("×"));
        return {parts.value(0).trimmed().toInt(), parts.value(1).trimmed().toInt()};
    }
    }
}

void dDrawConv::accept()
{
    int mode = 0;
    for (int m = 0; m < 5; ++m)
        if (optResize[size_t(m)]->isChecked())
            mode = m;
    // The size must be worked out before m_width and m_height are overwritten below, since they
    // still hold the original size the scale and the proportions refer to.
    const QSize size =
        ResultSize(mode, m_width, m_height, m_spins[0]->Value(), m_spins[1]->Value(), m_spins[2]->Value(),
                   m_spins[3]->Value(), m_spins[4]->Value(), cobFixedSize->currentText());
    m_width = size.width();
    m_height = size.height();
    m_result = 0;
    QDialog::accept();
}
