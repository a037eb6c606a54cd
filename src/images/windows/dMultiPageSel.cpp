/*
 * Lets the user pick one image out of a file that holds several. ShowDlg loads the first page,
 * runs the dialog and returns the chosen page counted from 0, or -1. The arrow buttons move
 * m_current, which counts from 1, and ShowPage draws that page with its size and bit count.
 * Cancelling sets m_current to 0, and that value, not the result of exec, tells ShowDlg what
 * happened.
 */
#include "images/windows/dMultiPageSel.h"

#include "core/Prompt.h"
#include "core/cWaitCursor.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
// The dialog's layout is given in twips; 15 twips make a pixel at 96 dots per inch.
QRect Tw(int left, int top, int width, int height)
{
    // Whole-number division: the preview's (180, 720, 3030, 3030) becomes x 12, y 48 and 202 by
    // 202 pixels.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// The design's places with its sizes as the least: a text in the program's font keeps the room it needs.
void Fit(QLabel *l)
{
    // Only ever enlarges the label and keeps its top left corner, so calling it again after a text
    // change is harmless to the layout.
    const QSize need = l->sizeHint();
    l->resize(qMax(l->width(), need.width()), qMax(l->height(), need.height()));
}

QLabel *Label(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    Fit(l);
    return l;
}
} // namespace

// All controls are children of the dialog and sit at fixed places without a layout, in a window of
// 318 by 287 pixels.
dMultiPageSel::dMultiPageSel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dMultiPageSel"));
    setWindowTitle(QStringLiteral("複数イメージの選択"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(4770 / 15, 4305 / 15);
    Label(this, "Label1", QStringLiteral("ファイルに複数のイメージが存在します"), Tw(180, 180, 2970, 180));
    Label(this, "Label2", QStringLiteral("取り込みたいイメージを選択してください"), Tw(180, 420, 3015, 180));
    m_preview = Label(this, "ImageKit1", {}, Tw(180, 720, 3030, 3030));
    m_preview->setFrameShape(QFrame::Box);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setAccessibleName(QStringLiteral("プレビュー"));
    Label(this, "Label3", QStringLiteral("幅"), Tw(3420, 3060, 180, 180));
    // The four zeros are a placeholder: Fit makes the label wide enough for four digits before the
    // first page is shown.
    m_width = Label(this, "labWidth", QStringLiteral("0000"), Tw(3900, 3060, 360, 180));
    Label(this, "Label4", QStringLiteral("高さ"), Tw(3420, 3300, 315, 180));
    m_height = Label(this, "labHeight", QStringLiteral("0000"), Tw(3900, 3300, 360, 180));
    Label(this, "Label5", QStringLiteral("色数"), Tw(3420, 3540, 360, 180));
    m_bits = Label(this, "labBitCount", QStringLiteral("0000"), Tw(3900, 3540, 360, 180));
    m_counter = Label(this, "SSPanel1", {}, Tw(900, 3780, 1575, 315));
    m_counter->setFrameShape(QFrame::Panel);
    m_counter->setFrameShadow(QFrame::Sunken);
    m_counter->setAlignment(Qt::AlignCenter);

    auto button = [this](const char *name, const QString &text, QRect geometry) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(geometry);
        return b;
    };
    m_prev = button("pbPrev", {}, Tw(180, 3780, 675, 315));
    m_prev->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    m_prev->setAccessibleName(QStringLiteral("前のイメージ"));
    m_next = button("pbNext", {}, Tw(2520, 3780, 675, 315));
    m_next->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    m_next->setAccessibleName(QStringLiteral("次のイメージ"));
    QPushButton *ok = button("pbOk", QStringLiteral("OK"), Tw(3360, 720, 1215, 375));
    QPushButton *cancel = button("pbCancel", QStringLiteral("Cancel"), Tw(3360, 1200, 1215, 375));
    // Enter accepts the page on show.
    ok->setDefault(true);
    connect(m_prev, &QPushButton::clicked, this, &dMultiPageSel::pbPrev_Click);
    connect(m_next, &QPushButton::clicked, this, &dMultiPageSel::pbNext_Click);
    connect(ok, &QPushButton::clicked, this, &dMultiPageSel::pbOK_Click);
    connect(cancel, &QPushButton::clicked, this, &dMultiPageSel::pbCancel_Click);
}

// Returns the page's index from 0, so the third page gives 2. Both cancelling and a first page
// that cannot be loaded give -1; in the second case the dialog does not open, and m_errorCode
// holds the reader's code if the file was tried.
qint16 dMultiPageSel::ShowDlg(const QString &path)
{
    cWaitCursor wait;
    m_errorCode = 0;
    m_current = 1;
    m_path = path;
    if (!ShowPage()) {
        m_current = 0;
        wait.Release();
        return -1;
    }
    // The wait cursor has to go before exec, which returns only when the dialog closes.
    wait.Release();
    m_prev->setEnabled(false);
    m_next->setEnabled(true);
    exec();
    // OK leaves m_current at the page on show, while reject has set it to 0, which makes -1 here.
    return qint16(m_current - 1);
}

// Opens m_path and loads page m_current, turning the count from 1 into the reader's index from 0.
// The labels are touched only after both steps succeed.
bool dMultiPageSel::ShowPage()
{
    if (m_path.isEmpty())
        return false;
    if (!m_pages.Open(m_path) || !m_pages.Load(m_current - 1)) {
        m_errorCode = m_pages.ErrorCode();
        return false;
    }
    const QImage &page = m_pages.Image();
    // The 2 pixels leave room for the box frame, one on each side. In the 202 pixel square a page
    // of 1000 by 2000 is drawn as 100 by 200.
    m_preview->setPixmap(QPixmap::fromImage(
        page.scaled(m_preview->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_width->setText(QString::number(m_pages.Width()));
    m_height->setText(QString::number(m_pages.Height()));
    m_bits->setText(QString::number(m_pages.BitCount()));
    // A number longer than the placeholder, such as a width of 12000, may need a wider label.
    for (QLabel *l : {m_width, m_height, m_bits})
        Fit(l);
    m_counter->setText(QString::number(m_current) + QStringLiteral(" / ") + QString::number(m_pages.PageCount()));
    return true;
}

void dMultiPageSel::pbPrev_Click()
{
    // Never goes below page 1, so m_current cannot reach 0, which stands for a cancelled dialog.
    if (m_current > 1) {
        --m_current;
        ShowPage();
    }
    m_prev->setEnabled(m_current != 1);
    m_next->setEnabled(true);
}

void dMultiPageSel::pbNext_Click()
{
    // The count comes from the file opened by ShowPage, and the last page is the upper limit. The
    // button goes off on reaching it.
    if (m_current < m_pages.PageCount()) {
        ++m_current;
        ShowPage();
    }
    m_next->setEnabled(m_current != m_pages.PageCount());
    m_prev->setEnabled(true);
}

void dMultiPageSel::pbOK_Click()
{
    accept();
}

void dMultiPageSel::pbCancel_Click()
{
    reject();
}

// Overridden because Escape and the window's close button end here as well as Cancel. The mark
// must be set before the base class closes the dialog, as ShowDlg reads it once exec returns.
void dMultiPageSel::reject()
{
    m_current = 0;
    QDialog::reject();
}
