/*
 * Lays out the version dialog and fills it from program-wide globals and the addresses kept by
 * mWebPage. The constructor makes every widget and only then calls SetupWindow, which writes to
 * them and centres the result. Labels send no click signal, so the icon and the two links are
 * watched through eventFilter: a link opens the address in its "Tag" property, and a double click
 * on the icon starts the support mail. That mail works on an emptied select number, which is put
 * back before the dialog closes.
 */
#include "app/fSysVer.h"

#include "app/ISession.h"
#include "app/mSupportMail.h"
#include "app/mWebPage.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "ui/ButtonKeys.h"
#include "ui/ScreenCentre.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString kVersion = QStringLiteral("Version1.14");
}

fSysVer::fSysVer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fSysVer"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    imgIcon->installEventFilter(this);
    lbSystemName = new QLabel(this);
    lbSystemName->setObjectName(QStringLiteral("lbSystemName"));
    lbProgramName = new QLabel(this);
    lbProgramName->setObjectName(QStringLiteral("lbProgramName"));
    lstMessage = new QListWidget(this);
    lstMessage->setObjectName(QStringLiteral("lstMessage"));
    lstMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstMessage->setFixedHeight(48);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    lbTavroURL = new QLabel(this);
    lbTavroURL->setObjectName(QStringLiteral("lbTavroURL"));
    lbMakerURL = new QLabel(this);
    lbMakerURL->setObjectName(QStringLiteral("lbMakerURL"));
    for (QLabel *link : {lbTavroURL, lbMakerURL}) {
        // Without tracking, a label gets mouse moves only while a button is down, and the hand
        // cursor would not appear on hovering.
        link->setMouseTracking(true);
        link->installEventFilter(this);
        QPalette p = link->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
        link->setPalette(p);
    }
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    connect(pbOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *names = new QVBoxLayout;
    names->addWidget(lbSystemName);
    names->addWidget(lbProgramName);
    auto *top = new QHBoxLayout;
    top->addWidget(imgIcon);
    top->addLayout(names, 1);
    auto *bottom = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    links->addWidget(lbTavroURL);
    links->addWidget(lbMakerURL);
    bottom->addLayout(links, 1);
    bottom->addWidget(pbOK, 0, Qt::AlignBottom);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(lstMessage);
    lay->addWidget(line);
    lay->addLayout(bottom);
    setMinimumWidth(420);
    // Called after the layout is complete, because the centring depends on the size the layout
    // gives, and after the icon label has its picture, because the window icon is made from it.
    SetupWindow();
    // Enter presses the focused button alone: on the message list it closes nothing.
    ButtonKeys::FocusOnly(this);
}

void fSysVer::SetupWindow()
{
    setWindowTitle(gProgramName.isEmpty() ? QStringLiteral("バージョン情報") : gProgramName);
    // The window icon of the sales line ("B"), the product picture the window shows.
    setWindowIcon(QIcon(imgIcon->pixmap()));
    lbSystemName->setText(gSystemName + QStringLiteral("     ") + kVersion);
    lbProgramName->setText(gProgramName);
    lstMessage->clear();
    lstMessage->addItem(gUserName + QStringLiteral(" ( ") + gComputerName + QStringLiteral(" )"));
    lstMessage->addItem(QStringLiteral("ｲﾝｽﾄｰﾙDir ") + gAppPath);
    const QString product = mWebPage::Address(mWebPage::Page::Product);
    lbTavroURL->setText(product);
    lbTavroURL->setProperty("Tag", product);
    lbTavroURL->setToolTip(QStringLiteral("不動産営業支援システムTavro-Mizen"));
    lbMakerURL->setText(mWebPage::MakerNotice());
    // The maker's label shows a notice and not its address, so a click cannot use the visible
    // text. Both links therefore keep their address in "Tag", the one place eventFilter reads it
    // from.
    lbMakerURL->setProperty("Tag", mWebPage::Address(mWebPage::Page::MakerHome));
    // Centred once its texts are in, at the size they give it.
    ScreenCentre::Centre(this);
}

void fSysVer::ShowInformation()
{
    // Lives on the stack for the length of exec, so each call shows freshly read values. With no
    // active window the parent is null and the dialog stands alone.
    fSysVer dlg(QApplication::activeWindow());
    dlg.exec();
}

void fSysVer::OpenWebPage(const QString &address)
{
    mWebPage::Open(address);
}

void fSysVer::SetLinkCursor(QLabel *link)
{
    link->setCursor(Qt::PointingHandCursor);
}

// Keeps the current select number, empties it for the length of the mail and then puts it back.
// The number is read from and written to the session when there is one and AppContext otherwise,
// so the same test guards all three places. The dialog closes last, once the old number is in
// force again.
void fSysVer::SendDatabaseToSupport()
{
    // The mail goes out for the default data set.
    const QString kept = gSession ? gSession->SelectNumber() : AppContext::SelectNumber();
    if (gSession)
        gSession->SetSelectNumber(QString());
    else
        AppContext::SetSelectNumber(QString());
    Prompt::MsgBox(QStringLiteral("データベースをコルヴェーン株式会社に送信します。\n"
                                  "このままメールソフトが立ち上がりますので送信を行ってください。"),
                   Mb::Exclamation | Mb::OKOnly, QStringLiteral("データベース送信確認"));
    mSupportMail::SendDatabase(true);
    if (gSession)
        gSession->SetSelectNumber(kept);
    else
        AppContext::SetSelectNumber(kept);
    accept();
}

bool fSysVer::eventFilter(QObject *watched, QEvent *event)
{
    // The icon is a QLabel too, so the cast succeeds for it as well; comparing with the two link
    // labels is what sends it on to the double-click branch.
    auto *link = qobject_cast<QLabel *>(watched);
    if (link == lbTavroURL || link == lbMakerURL) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            // While a button is held, moves keep coming to the label even when the pointer has
            // left it, so the position is tested.
            if (link->rect().contains(p))
                SetLinkCursor(link);
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            OpenWebPage(link->property("Tag").toString());
            return true;
        }
    } else if (watched == imgIcon && event->type() == QEvent::MouseButtonDblClick) {
        SendDatabaseToSupport();
        // The event stops here: the send has already accepted the dialog, and the label has
        // nothing more to do with the click.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
