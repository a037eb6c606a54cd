#include "ui/dAboutBox.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>

namespace {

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
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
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
    box->repaint();
}

void dAboutBox::CloseWindow()
{
    if (dAboutBox *box = cSingleWindow<dAboutBox>::Existing()) {
        cSingleWindow<dAboutBox>::Release(box);
        box->close();
    }
}
