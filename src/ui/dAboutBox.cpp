#include "ui/dAboutBox.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "ui/ScreenCentre.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QThread>
#include <QWindow>

namespace {
// How long the notice waits for the window system to put it on the screen before the caller's work goes on.
constexpr qint64 kPaintWaitMs = 1000;

// The numbered picture list; the sales line's picture is number 3, the mail program's number 8.
QPixmap picture(qint32 number)
{
    QStyle *s = QApplication::style();
    switch (number) {
    case 8:
        return s->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32);
    default:
        return s->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32);
    }
}
} // namespace

dAboutBox::dAboutBox(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("dAboutBox"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A notice while work runs: the window doing the work keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    lbMsge = new QLabel(this);
    lbMsge->setObjectName(QStringLiteral("lbMsge"));
    imgIcon->setGeometry(ScreenTwips::ToPixels(240), ScreenTwips::ToPixels(240), 32, 32);
}

void dAboutBox::ArrangeWindow(const QString &message, const QString &caption, qint32 pictureNumber)
{
    if (pictureNumber == 0)
        pictureNumber = 3; // the line letter "B" selects the sales line's picture
    m_picture = pictureNumber;
    const QPixmap pic = picture(pictureNumber);
    imgIcon->setPixmap(pic);

    lbMsge->setText(message);
    lbMsge->adjustSize();
    // Lengths in twips, as the layout was designed.
    const int iconLeft = ScreenTwips::FromPixels(imgIcon->x()), iconTop = ScreenTwips::FromPixels(imgIcon->y()),
              iconWidth = ScreenTwips::FromPixels(imgIcon->width());
    const int labelLeft = iconLeft + iconWidth + 180;
    const int labelTop = iconTop + 4 * ScreenTwips::Unit();
    const int labelWidth = ScreenTwips::FromPixels(lbMsge->width());
    const int labelHeight = qMax(600, ScreenTwips::FromPixels(lbMsge->height()));
    const int width = qMax(6000, labelLeft + labelWidth + 360);
    const int height = labelTop + labelHeight + 540;
    lbMsge->setGeometry(ScreenTwips::ToPixels(labelLeft), ScreenTwips::ToPixels(labelTop),
                        ScreenTwips::ToPixels(labelWidth), ScreenTwips::ToPixels(labelHeight));
    setFixedSize(ScreenTwips::ToPixels(width), ScreenTwips::ToPixels(height));
    ScreenCentre::Centre(this);
    setWindowTitle(caption.isEmpty() ? Prompt::AppTitle() : caption);
    setWindowIcon(QIcon(pic));
    const int iconRight = imgIcon->x() + imgIcon->width();
    lbMsge->move(iconRight + (width / ScreenTwips::Unit() - iconRight - lbMsge->width()) / 2, lbMsge->y());
}

void dAboutBox::ShowWindow(const QString &message, const QString &caption, qint32 pictureNumber)
{
    dAboutBox *box = &cSingleWindow<dAboutBox>::Get();
    box->ArrangeWindow(message, caption, pictureNumber);
    box->show();
    box->raise();
    box->paintOnScreen();
}

void dAboutBox::paintOnScreen()
{
    // A window is on the screen some time after show(): the window system maps it and then tells it to paint.
    // Until then a repaint draws nothing, and the caller's work that follows at once would leave the notice an
    // empty frame. So the window system's own events are let through, none of the user's input, until the notice
    // has been painted while exposed; bounded, so a window system that never exposes it does not hold the work up.
    m_painted = false;
    QElapsedTimer waited;
    waited.start();
    while (!m_painted && waited.elapsed() < kPaintWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!m_painted && windowHandle() && windowHandle()->isExposed())
            repaint();
        if (!m_painted)
            QThread::msleep(2);
    }
}

void dAboutBox::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (windowHandle() && windowHandle()->isExposed())
        m_painted = true;
}

void dAboutBox::CloseWindow()
{
    if (dAboutBox *box = cSingleWindow<dAboutBox>::Existing()) {
        cSingleWindow<dAboutBox>::Release(box);
        box->close();
    }
}
