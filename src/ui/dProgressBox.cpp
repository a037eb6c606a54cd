#include "ui/dProgressBox.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "ui/ScreenCentre.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>

namespace {
// Escape and the window manager's close would hide the window in the middle of the job while its owner stays
// disabled; only the job closes it, and the user stops it with "中止".
class cProgressDialog : public QDialog
{
public:
    using QDialog::QDialog;
    void reject() override {}
};
} // namespace

dProgressBox::dProgressBox() = default;
dProgressBox::~dProgressBox()
{
    if (m_window)
        CloseWindow();
}

int dProgressBox::px(int twips) const
{
    const int unit = ScreenTwips::Unit();
    return (twips + unit / 2) / unit;
}

void dProgressBox::setOwnerEnabled(bool enabled)
{
    if (m_owner)
        m_owner->setEnabled(enabled);
}

void dProgressBox::load()
{
    m_window = std::make_unique<cProgressDialog>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_window->setObjectName(QStringLiteral("dProgressBox"));
    m_lbMsge = new QLabel(m_window.get());
    m_lbMsge->setObjectName(QStringLiteral("lbMsge"));
    m_lbMsge->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pgbCount = new QProgressBar(m_window.get());
    m_pgbCount->setObjectName(QStringLiteral("pgbCount"));
    m_pgbCount->setTextVisible(false);
    m_pbCancel = new QPushButton(QStringLiteral("中止"), m_window.get());
    m_pbCancel->setObjectName(QStringLiteral("pbCancel"));
    // Takes the focus when there is no cancel button, so no key reaches the owner's controls.
    m_dmy = new QWidget(m_window.get());
    m_dmy->setObjectName(QStringLiteral("dmy"));
    m_dmy->setFocusPolicy(Qt::StrongFocus);
    m_dmy->setGeometry(0, 0, 1, 1);
    QObject::connect(m_pbCancel, &QPushButton::clicked, m_window.get(), [this] { m_abort = true; });
    layout();
}

void dProgressBox::layout()
{
    m_lbMsge->setText(m_message);
    const QSize text = m_lbMsge->fontMetrics().size(0, m_message);
    const int labelW = text.width() + 2;
    const int labelH = std::max(text.height(), px(600));
    const int barTop = px(180) + labelH + px(180);
    const int barH = px(300);
    const int buttonTop = barTop + barH + px(180);
    const int buttonH = px(375), buttonW = px(1200);
    const int width = std::max(labelW + px(360), px(6000));
    const int bottom = m_buttonVisible ? buttonTop + buttonH : barTop + barH;
    // The window's 540 twips below its last control include its caption bar, which is not ours to size.
    m_window->setFixedSize(width, bottom + px(180));

    m_lbMsge->setGeometry((width - labelW) / 2, px(180), labelW, labelH);
    const int barW = width - px(360);
    m_pgbCount->setGeometry((width - barW) / 2, barTop, barW, barH);
    m_pgbCount->setRange(0, std::max<qint32>(m_maximum, 0));
    m_pgbCount->setValue(0);
    m_pbCancel->setGeometry((width - buttonW) / 2, buttonTop, buttonW, buttonH);
    m_pbCancel->setVisible(m_buttonVisible);
    m_pbCancel->setEnabled(m_buttonVisible);

    m_window->setWindowTitle(m_title.isEmpty() ? Prompt::AppTitle() : m_title);
    ScreenCentre::Centre(m_window.get());
    if (m_topMost)
        m_window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void dProgressBox::OpenWindow(QObject *owner, const QString &message, qint32 maximum, const QString &caption,
                              bool cancelButton, bool topmost)
{
    m_owner = qobject_cast<QWidget *>(owner);
    setOwnerEnabled(false);
    m_message = message;
    m_maximum = maximum;
    m_title = caption;
    m_buttonVisible = cancelButton;
    m_topMost = topmost;
    m_abort = false;
    if (!m_window) {
        load();
    } else {
        // A loaded window keeps its layout; the new values still show.
        m_lbMsge->setText(m_message);
        m_pgbCount->setRange(0, std::max<qint32>(m_maximum, 0));
        m_pbCancel->setVisible(m_buttonVisible);
        m_pbCancel->setEnabled(m_buttonVisible);
        m_window->setWindowTitle(m_title.isEmpty() ? Prompt::AppTitle() : m_title);
    }
    m_window->show();
    // Owned by the job's window without being its child, so disabling the owner leaves this window usable.
    if (m_owner && m_owner->window()->windowHandle() && m_window->windowHandle())
        m_window->windowHandle()->setTransientParent(m_owner->window()->windowHandle());
    if (m_buttonVisible)
        m_pbCancel->setFocus();
    else
        m_dmy->setFocus();
}

void dProgressBox::ShowWindow(qint32 value)
{
    if (!m_window)
        return;
    if (value >= 0 && value <= m_maximum)
        m_pgbCount->setValue(value);
    setOwnerEnabled(false);
    m_window->show();
    m_window->raise();
    QCoreApplication::processEvents();
    if (m_window && m_buttonVisible)
        m_pbCancel->setFocus();
}

void dProgressBox::HideWindow()
{
    setOwnerEnabled(true);
    if (m_window)
        m_window->hide();
}

void dProgressBox::CloseWindow()
{
    setOwnerEnabled(true);
    m_owner = nullptr;
    if (m_window) {
        m_window->hide();
        m_window.reset();
        m_lbMsge = nullptr;
        m_pgbCount = nullptr;
        m_pbCancel = nullptr;
        m_dmy = nullptr;
    }
}
