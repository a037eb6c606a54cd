#include "ui/cRailNotice.h"

#include "data/MasterTables.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

cRailNotice::cRailNotice(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RailNotice"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    m_text = new QLabel(Message(), this);
    m_text->setObjectName(QStringLiteral("lblRailEmpty"));
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_open = new QPushButton(QStringLiteral("沿線マスタを開く"), this);
    m_open->setObjectName(QStringLiteral("pbRailMaster"));
    m_open->setAutoDefault(false);
    m_open->setEnabled(bool(Opener()));
    row->addWidget(m_text, 1);
    row->addWidget(m_open);
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (Opener())
            Opener()(window());
    });
    // A notice made without its window yet is set when it first shows.
    if (parent)
        Refresh();
}

bool cRailNotice::RailMasterEmpty()
{
    for (const RailLine &l : gRailLines)
        if (!l.沿線名.isEmpty())
            return false;
    return true;
}

QString cRailNotice::Message()
{
    return QStringLiteral("沿線・駅名が登録されていません。沿線と駅名は、先に沿線マスタ"
                          "（環境設定の「沿線情報」）で登録してください。");
}

std::function<void(QWidget *)> &cRailNotice::Opener()
{
    static std::function<void(QWidget *)> opener;
    return opener;
}

void cRailNotice::Refresh()
{
    watchWindow();
    m_open->setEnabled(bool(Opener()));
    setVisible(RailMasterEmpty());
}

void cRailNotice::watchWindow()
{
    // The window is known for sure only once the notice stands in it.
    QWidget *w = window();
    if (w == this || w == m_watched)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = w;
    m_watched->installEventFilter(this);
}

void cRailNotice::showEvent(QShowEvent *event)
{
    watchWindow();
    QWidget::showEvent(event);
    if (!RailMasterEmpty())
        hide();
}

bool cRailNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watched && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show))
        Refresh();
    return QWidget::eventFilter(watched, event);
}
