#include "brokers/windows/cAgentPanes.h"

#include "brokers/AgentControls.h"
#include "brokers/cAgentFields.h"
#include "brokers/windows/fAgentMastEx.h"
#include "core/AppContext.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "ui/ByteLimit.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"
#include "ui/cTabOrder.h"
#include "ui/mImm32API.h"
#include "ui/mShellTvControls.h"
#include "ui/mVSFlex.h"
#include "ui/mWin32ApiWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace C = AgentCtl;

namespace {

// The sending lists' cells: the grid's own painting (the status marks by code) first, then the class marker by
// the shown class name.
class cBukkenClassDelegate : public QStyledItemDelegate
{
public:
    cBukkenClassDelegate(QAbstractItemDelegate *base, QObject *parent) : QStyledItemDelegate(parent), m_base(base) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_base->paint(painter, option, index);
        const auto *model = qobject_cast<const cGridModel *>(index.model());
        if (model && index.column() < model->ColumnCount())
            fAgentMastEx::DrawBukkenClassCell(*painter, model->ColumnAt(index.column()).key, index.row() + 1,
                                              index.data(Qt::DisplayRole).toString(), option.rect);
    }

private:
    QAbstractItemDelegate *m_base;
};
int pixels(int twips)
{
    return twips / qMax(1, gPixelUnit);
}
} // namespace

void cAgentPaneBuilder::Build()
{
    fAgentMastEx *win = &w;
    auto *outer = new QVBoxLayout(win);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(commandBar(win));

    w.m_splitter = new cSplitter(win);
    w.m_splitter->setObjectName(C::SSSplitter1);
    // The broker list above, the broker in hand and its properties below it.
    QWidget *record = recordPane();
    w.m_splitter->AddPane(QStringLiteral("View"), listPane());
    w.m_splitter->AddPane(QStringLiteral("Input"), record);
    w.m_splitter->SetMinHeight(QStringLiteral("Input"), 120);
    w.m_splitter->SetMinHeight(QStringLiteral("View"), 60);
    outer->addWidget(w.m_splitter, 1);
    QObject::connect(w.m_splitter, &cSplitter::UserMoved, win, [win] { win->rememberInputHeight(); });

    outer->addWidget(statusBar(win));
    win->setMinimumSize(1000, 700);
    win->resize(1000, 760);
    fieldInput();
}

QWidget *cAgentPaneBuilder::commandBar(QWidget *parent)
{
    fAgentMastEx *win = &w;
    auto *bar = new QWidget(parent);
    bar->setObjectName(C::frCmdBtn(1));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    auto addButton = [&](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, bar);
        b->setObjectName(name);
        w.m_w.insert(name, b);
        barLayout->addWidget(b);
        return b;
    };
    QObject::connect(addButton(C::pbComd(2), QStringLiteral(" 登録")), &QPushButton::clicked, win,
                     [win] { win->pbComd_Click(2); });
    QObject::connect(addButton(C::pbComd(0), QStringLiteral(" 削除")), &QPushButton::clicked, win,
                     [win] { win->pbComd_Click(0); });
    QPushButton *print = addButton(C::pbPrint, QStringLiteral("印刷"));
    QObject::connect(print, &QPushButton::clicked, win, [win] { win->pbPrint_Click(); });
    barLayout->addStretch(1);
    QObject::connect(addButton(C::pbClose, QStringLiteral("閉じる")), &QPushButton::clicked, win,
                     [win] { win->pbClose_Click(); });
    return bar;
}

QWidget *cAgentPaneBuilder::statusBar(QWidget *parent)
{
    auto *status = new QStatusBar(parent);
    status->setObjectName(C::StBar);
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        QLabel *&panel = w.m_status[size_t(i)];
        panel = new QLabel(status);
        panel->setObjectName(C::StBarPanel(i + 1));
        status->addWidget(panel, i == 1 ? 2 : 1);
        panel->installEventFilter(&w);
        panel->setMouseTracking(true);
    }
    return status;
}

QWidget *cAgentPaneBuilder::recordPane()
{
    auto *pane = new QWidget;
    pane->setObjectName(C::Frame2);
    pane->setAutoFillBackground(true);
    auto *v = new QVBoxLayout(pane);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(recordTop(pane));
    v->addWidget(kindBoxes(pane));
    v->addWidget(pages(pane));
    // The phone-number match list drops over the pages, under the phone field.
    w.m_telList = new cGridView(pane);
    w.m_telList->setObjectName(C::VsGyosyaTelList);
    w.m_telList->hide();
    v->addWidget(sendingRow(pane));
    optionFrames(pane);
    v->addWidget(bukkenGrids(pane), 1);
    return pane;
}

// The kind tabs and the input-mode ribbons.
QHBoxLayout *cAgentPaneBuilder::recordTop(QWidget *pane)
{
    fAgentMastEx *win = &w;
    auto *top = new QHBoxLayout;
    w.m_tabs = new QTabBar(pane);
    w.m_tabs->setObjectName(C::tabGyosya);
    for (const char *t : {"元付業者向け", "客付業者向け", "オーナー"})
        w.m_tabs->addTab(QString::fromUtf8(t));
    QObject::connect(w.m_tabs, &QTabBar::currentChanged, win, [win](int i) { win->tabGyosya_Click(i + 1); });
    top->addWidget(w.m_tabs);
    for (int i = 0; i < 2; ++i) {
        auto *r = new cRibbon(pane);
        r->setObjectName(C::RbnInpMode(i));
        r->setText(i == 0 ? QStringLiteral("新規") : QStringLiteral("修正"));
        QObject::connect(r, &cRibbon::Click, win, [win, i](bool &value) {
            if (value)
                win->m_rbnInpMode[size_t(1 - i)]->SetValueQuiet(false);
            win->RbnInpMode_Click(i, value);
        });
        w.m_rbnInpMode[size_t(i)] = r;
        top->addWidget(r);
    }
    for (int i = 0; i < 2; ++i) {
        auto *r = new cRibbon(pane);
        r->setObjectName(C::rbnSelect(i));
        r->setText(i == 0 ? QStringLiteral("業者情報") : QStringLiteral("自宅情報"));
        QObject::connect(r, &cRibbon::Click, win, [win, i](bool &value) { win->rbnSelect_Click(i, value); });
        w.m_rbnSelect[size_t(i)] = r;
        top->addWidget(r);
    }
    top->addStretch(1);
    return top;
}

// The kind boxes and the revert button.
QWidget *cAgentPaneBuilder::kindBoxes(QWidget *pane)
{
    fAgentMastEx *win = &w;
    auto *kinds = new QWidget(pane);
    kinds->setObjectName(C::Frame4);
    auto *kl = new QHBoxLayout(kinds);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->addWidget(new QLabel(QStringLiteral("業者種別"), kinds));
    for (int i = 0; i < 3; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(i == 0 ? "元付業者" : i == 1 ? "客付業者" : "オーナー"), kinds);
        c->setObjectName(C::chkSyubetu(i));
        c->setAttribute(Qt::WA_InputMethodEnabled, false);
        QObject::connect(c, &QCheckBox::clicked, win, [win, i] { win->chkSyubetu_Click(i); });
        w.m_kind[size_t(i)] = c;
        kl->addWidget(c);
    }
    auto *ret = new QPushButton(QStringLiteral("元に戻す"), kinds);
    ret->setObjectName(C::pbReturn);
    w.m_w.insert(ret->objectName(), ret);
    QObject::connect(ret, &QPushButton::clicked, win, [win] { win->pbReturn_Click(); });
    kl->addWidget(ret);
    kl->addStretch(1);
    return kinds;
}

// The business and home pages.
QStackedWidget *cAgentPaneBuilder::pages(QWidget *pane)
{
    w.m_pages = new QStackedWidget(pane);
    page(C::frGyosya, false);
    w.m_frHome = page(C::frGyosya_home, true);
    return w.m_pages;
}

// One page: the record's text fields of the page, two to a row beside their captions.
QWidget *cAgentPaneBuilder::page(const QString &name, bool home)
{
    fAgentMastEx *win = &w;
    auto *p = new QWidget(w.m_pages);
    p->setObjectName(name);
    auto *g = new QGridLayout(p);
    g->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const cAgentFields::Field &f : cAgentFields::TextFields()) {
        if (f.home != home)
            continue;
        g->addWidget(new QLabel(f.Label(), p), i / 2, (i % 2) * 2);
        QWidget *field = nullptr;
        if (f.kind == cAgentFields::Control::Combo) {
            w.m_rank = new QComboBox(p);
            w.m_rank->setEditable(true);
            w.m_rank->setObjectName(f.control);
            ByteLimit::Set(w.m_rank, f.limit);
            field = w.m_rank;
        } else {
            auto *e = new QLineEdit(p);
            e->setObjectName(f.control);
            field = e;
        }
        w.m_w.insert(f.control, field);
        // The Web button beside the URL, a postal lookup button beside each postal box.
        const int postal = C::txtYubin.IndexOf(f.control);
        QString button;
        if (f.control == C::txtURL)
            button = C::pbWeb;
        else if (postal >= 0)
            button = C::pbYubinSrch(postal);
        if (button.isEmpty()) {
            g->addWidget(field, i / 2, (i % 2) * 2 + 1);
        } else {
            auto *cell = new QWidget(p);
            auto *h = new QHBoxLayout(cell);
            h->setContentsMargins(0, 0, 0, 0);
            field->setParent(cell);
            h->addWidget(field, 1);
            auto *b = new QPushButton(postal < 0 ? QStringLiteral("Web") : QStringLiteral("〒検索"), cell);
            b->setObjectName(button);
            w.m_w.insert(button, b);
            h->addWidget(b);
            g->addWidget(cell, i / 2, (i % 2) * 2 + 1);
            if (postal < 0)
                QObject::connect(b, &QPushButton::clicked, win, [win] { win->pbWeb_Click(); });
            else
                QObject::connect(b, &QPushButton::clicked, win, [win, postal] { win->pbYubinSrch_Click(postal); });
        }
        ++i;
    }
    w.m_pages->addWidget(p);
    return p;
}

// The sending controls above the property grids.
QWidget *cAgentPaneBuilder::sendingRow(QWidget *pane)
{
    fAgentMastEx *win = &w;
    auto *send = new QWidget(pane);
    send->setObjectName(C::frCmdBtn(2));
    // Seventeen controls and the counts do not fit a row of the window's default width whole: the choices and
    // counts on one row, the commands on a second.
    auto *rows = new QVBoxLayout(send);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    auto *sl = new QHBoxLayout;
    sl->setSpacing(2);
    auto *cl = new QHBoxLayout;
    cl->setSpacing(2);
    rows->addLayout(sl);
    rows->addLayout(cl);
    for (int i = 0; i < 3; ++i) {
        auto *r = new cRibbon(send);
        r->setObjectName(C::rbnChange(i));
        r->setText(QString::fromUtf8(i == 0 ? "通常" : i == 1 ? "通常以外" : "全て"));
        QObject::connect(r, &cRibbon::Click, win, [win, i](bool &value) { win->rbnChange_Click(i, value); });
        w.m_rbnChange[size_t(i)] = r;
        sl->addWidget(r);
    }
    w.m_rbnAllSend = new cRibbon(send);
    w.m_rbnAllSend->setObjectName(C::RbnAllSend);
    w.m_rbnAllSend->setText(QStringLiteral("全選択"));
    QObject::connect(w.m_rbnAllSend, &cRibbon::Click, win, [win](bool &value) { win->RbnAllSend_Click(value); });
    sl->addWidget(w.m_rbnAllSend);
    w.m_chkZisya = new QCheckBox(QStringLiteral("自社フィルタ"), send);
    w.m_chkZisya->setObjectName(C::chkZisya);
    QObject::connect(w.m_chkZisya, &QCheckBox::clicked, win, [win] { win->chkZisya_Click(); });
    sl->addWidget(w.m_chkZisya);
    w.m_chkEasy = new QCheckBox(QStringLiteral("簡易で一括"), send);
    w.m_chkEasy->setObjectName(C::ChkEasy);
    w.m_chkEasy->setMinimumWidth(w.m_chkEasy->sizeHint().width());
    // The box is read when the drawings print; its click only puts away an open option frame.
    QObject::connect(w.m_chkEasy, &QCheckBox::clicked, win, [win] { win->hideOptionFrames(); });
    sl->addWidget(w.m_chkEasy);
    const std::pair<QString, QString> buttons[] = {{C::pbBukkenSrch, QStringLiteral("物件検索")},
                                                   {C::pbDocument, QStringLiteral("指定書類")},
                                                   {C::pbZumen, QStringLiteral("図面一括印刷")},
                                                   {C::pbStencilPrint, QStringLiteral("原紙一括印刷")},
                                                   {C::pbMailGyousya(0), QStringLiteral("メール")},
                                                   {C::pbMailGyousya(1), QStringLiteral("自宅メール")},
                                                   {C::pbKouza, QStringLiteral("口座番号")},
                                                   {C::pbMailSend, QStringLiteral(" メール送信")},
                                                   {C::pbMailSet, QStringLiteral("▼")},
                                                   {C::pbFax, QStringLiteral(" FAX用紙作成")},
                                                   {C::pbFaxReportSet, QStringLiteral("▼")}};
    for (const auto &[name, caption] : buttons) {
        auto *b = new QPushButton(caption, send);
        b->setObjectName(name);
        // The drop-down arrows beside a command need no more than their arrow, so the row fits the window.
        if (b->text() == QStringLiteral("▼"))
            b->setFixedWidth(b->fontMetrics().height() + 12);
        else
            b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 14);
        w.m_w.insert(b->objectName(), b);
        cl->addWidget(b);
        connectSendingButton(b);
    }
    cl->addStretch(1);
    sl->addStretch(1);
    w.m_lblBukkenCnt = new QLabel(QStringLiteral("0件"), send);
    w.m_lblBukkenCnt->setObjectName(C::lblBukkenCnt);
    sl->addWidget(w.m_lblBukkenCnt);
    w.m_lblGBukken = new QLabel(send);
    w.m_lblGBukken->setObjectName(C::lblGBukken);
    sl->addWidget(w.m_lblGBukken);
    return send;
}

void cAgentPaneBuilder::connectSendingButton(QPushButton *b)
{
    fAgentMastEx *win = &w;
    const QString name = b->objectName();
    const int mail = C::pbMailGyousya.IndexOf(name);
    void (fAgentMastEx::*click)() = nullptr;
    if (name == C::pbBukkenSrch)
        click = &fAgentMastEx::pbBukkenSrch_Click;
    else if (name == C::pbDocument)
        click = &fAgentMastEx::pbDocument_Click;
    else if (name == C::pbKouza)
        click = &fAgentMastEx::pbKouza_Click;
    else if (name == C::pbMailSet)
        click = &fAgentMastEx::pbMailSet_Click;
    else if (name == C::pbFaxReportSet)
        click = &fAgentMastEx::pbFaxReportSet_Click;
    else if (name == C::pbZumen)
        click = &fAgentMastEx::pbZumen_Click;
    else if (name == C::pbMailSend)
        click = &fAgentMastEx::pbMailSend_Click;
    else if (name == C::pbFax)
        click = &fAgentMastEx::pbFax_Click;
    else if (name == C::pbStencilPrint)
        click = &fAgentMastEx::pbStencilPrint_Click;
    if (mail >= 0) {
        QObject::connect(b, &QPushButton::clicked, win, [win, mail] { win->pbMailGyousya_Click(mail); });
    } else if (click) {
        QObject::connect(b, &QPushButton::clicked, win, [win, click] { (win->*click)(); });
    }
}

QStackedWidget *cAgentPaneBuilder::bukkenGrids(QWidget *pane)
{
    fAgentMastEx *win = &w;
    w.m_bukkenStack = new QStackedWidget(pane);
    for (int i = 0; i < 3; ++i) {
        auto *g = new cGridView(w.m_bukkenStack);
        g->setObjectName(C::VSFlexGrid2(i));
        g->BindLayout(QStringLiteral("GyoBukken"), QStringLiteral("GB"), false);
        g->viewport()->installEventFilter(win);
        g->viewport()->setProperty("bukkenTab", i);
        g->SetSortHandler([win, i](int col) { win->bukkenSort(i, col); });
        // The grid's own painting (the status marks by code) first, then the class marker by the shown name.
        g->setItemDelegate(new cBukkenClassDelegate(g->itemDelegate(), g));
        // The selection column leads and keeps its width: a move or resize of it is put back.
        QObject::connect(g->horizontalHeader(), &QHeaderView::sectionMoved, win, [g] {
            if (const int sel = g->ColIndex(QStringLiteral("選択")); sel > 1) {
                g->MoveColumn(sel, 1);
                mVSFlex::SaveGridLayout(QStringLiteral("GyoBukken"), *g, QStringLiteral("GB"));
            }
        });
        QObject::connect(g->horizontalHeader(), &QHeaderView::sectionResized, win, [g](int logical) {
            const int sel = g->ColIndex(QStringLiteral("選択"));
            if (sel > 0 && g->LogicalOf(sel) == logical && g->ColWidth(sel) != 600)
                QTimer::singleShot(0, g, [g] {
                    if (const int at = g->ColIndex(QStringLiteral("選択")); at > 0)
                        g->SetColWidth(at, 600);
                });
        });
        QObject::connect(g->verticalScrollBar(), &QScrollBar::sliderMoved, win, [win, i](int value) {
            const QString tip = win->ScrollTipText(i, value + 1);
            if (!tip.isEmpty())
                QToolTip::showText(QCursor::pos(), tip, win->m_bukken[size_t(i)]);
        });
        QObject::connect(g, &QAbstractItemView::doubleClicked, win, [win, i, g](const QModelIndex &at) {
            win->VSFlexGrid2_DblClick(i, at.row() + 1, g->horizontalHeader()->visualIndex(at.column()) + 1);
        });
        w.m_bukken[size_t(i)] = g;
        w.m_bukkenStack->addWidget(g);
    }
    return w.m_bukkenStack;
}

QWidget *cAgentPaneBuilder::listPane()
{
    auto *pane = new QWidget;
    pane->setObjectName(C::Frame3);
    auto *v = new QVBoxLayout(pane);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(sizeButtons(pane));
    w.m_viewTabs = new QTabWidget(pane);
    w.m_viewTabs->setObjectName(C::SSActiveTabs2);
    w.m_viewTabs->addTab(listTab(w.m_viewTabs), QStringLiteral("List"));
    w.m_mailList = new cGridView(w.m_viewTabs);
    w.m_mailList->setObjectName(C::VsMailList);
    // A width the user changed is stored when the window closes.
    cGridView *mailList = w.m_mailList;
    QObject::connect(mailList, &cGridView::AfterUserResize, &w,
                     [mailList](int) { mailList->setProperty("Tag", u"1"_qs); });
    w.m_viewTabs->addTab(w.m_mailList, QStringLiteral("MAIL"));
    v->addWidget(w.m_viewTabs, 1);
    return pane;
}

QWidget *cAgentPaneBuilder::sizeButtons(QWidget *pane)
{
    fAgentMastEx *win = &w;
    auto *sizes = new QWidget(pane);
    sizes->setObjectName(C::frmResizeBotton);
    auto *sz = new QHBoxLayout(sizes);
    sz->setContentsMargins(0, 0, 0, 0);
    sz->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(i == 0 ? "□" : i == 1 ? "▲" : "▼"), sizes);
        b->setObjectName(C::pbSizeButton(i));
        w.m_w.insert(b->objectName(), b);
        QObject::connect(b, &QPushButton::clicked, win, [win, i] { win->pbSizeButton_Click(i); });
        sz->addWidget(b);
    }
    w.m_rbnSizeLock = new cRibbon(sizes);
    w.m_rbnSizeLock->setObjectName(C::rbnSizeLock);
    w.m_rbnSizeLock->setText(QStringLiteral("固定"));
    sz->addWidget(w.m_rbnSizeLock);
    return sizes;
}

// The broker list with its select-all ribbon, search, reset and initialise buttons and its count.
QWidget *cAgentPaneBuilder::listTab(QWidget *parent)
{
    fAgentMastEx *win = &w;
    auto *listTab = new QWidget(parent);
    auto *lv = new QVBoxLayout(listTab);
    lv->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    w.m_rbnAllGyousya = new cRibbon(listTab);
    w.m_rbnAllGyousya->setObjectName(C::RbnAllGyousya);
    w.m_rbnAllGyousya->setText(QStringLiteral("全選択"));
    QObject::connect(w.m_rbnAllGyousya, &cRibbon::Click, win, [win](bool &value) { win->RbnAllGyousya_Click(value); });
    buttons->addWidget(w.m_rbnAllGyousya);
    const std::pair<QString, QString> commands[] = {{C::pbComd(3), QStringLiteral(" 業者検索")},
                                                    {C::pbReset, QStringLiteral("リセット")},
                                                    {C::pbInitialize, QStringLiteral("初期化")}};
    for (const auto &[name, caption] : commands) {
        auto *b = new QPushButton(caption, listTab);
        b->setObjectName(name);
        w.m_w.insert(b->objectName(), b);
        buttons->addWidget(b);
    }
    QObject::connect(qobject_cast<QPushButton *>(w.m_w.value(C::pbComd(3))), &QPushButton::clicked, win,
                     [win] { win->pbComd_Click(3); });
    QObject::connect(qobject_cast<QPushButton *>(w.m_w.value(C::pbReset)), &QPushButton::clicked, win,
                     [win] { win->pbReset_Click(); });
    QObject::connect(qobject_cast<QPushButton *>(w.m_w.value(C::pbInitialize)), &QPushButton::clicked, win,
                     [win] { win->pbInitialize_Click(); });
    buttons->addStretch(1);
    w.m_lblSrchCnt = new QLabel(listTab);
    w.m_lblSrchCnt->setObjectName(C::lblSrchCnt);
    buttons->addWidget(w.m_lblSrchCnt);
    lv->addLayout(buttons);
    cGridView *list = w.m_list = new cGridView(listTab);
    list->setObjectName(C::VSFlexGrid1);
    list->SetHeaderSort(true);
    list->SetSortHandler([win](int col) { win->afterListSort(col); });
    list->viewport()->installEventFilter(win);
    list->viewport()->setMouseTracking(true);
    QObject::connect(list, &QAbstractItemView::doubleClicked, win,
                     [win](const QModelIndex &i) { win->VSFlexGrid1_DblClick(i.row() + 1); });
    QObject::connect(list, &cGridView::AfterUserResize, win, [win, list](int row) {
        mVSFlex::ApplyRowHeightToAll(row, *list);
        win->m_gyosyaLayoutChanged = 1;
    });
    QObject::connect(list, &cGridView::AfterUserMoveColumn, win, [win, list] {
        win->m_gyosyaLayoutChanged = 1;
        // The selection column stays first on the buyer-side tab.
        if (win->m_gyosyaTab == 1)
            if (const int sel = list->ColIndex(QStringLiteral("選択")); sel > 1)
                list->MoveColumn(sel, 1);
    });
    lv->addWidget(list, 1);
    return listTab;
}

// The mail options under the mail button and the FAX options under the FAX button, floating, hidden until asked.
void cAgentPaneBuilder::optionFrames(QWidget *pane)
{
    fAgentMastEx *win = &w;
    auto *mailFrame = new QFrame(pane);
    w.m_ssfMail = mailFrame;
    mailFrame->setObjectName(C::ssfMail);
    mailFrame->setFrameShape(QFrame::Panel);
    mailFrame->setAutoFillBackground(true);
    auto *ml = new QVBoxLayout(mailFrame);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("メール形式"), mailFrame));
    w.m_mailType = new QComboBox(mailFrame);
    w.m_mailType->setObjectName(C::cmbMailType);
    w.m_mailType->addItems({QStringLiteral("TEXT形式"), QStringLiteral("HTML形式")});
    typeRow->addWidget(w.m_mailType);
    ml->addLayout(typeRow);
    for (int i = 0; i < 3; ++i) {
        auto *o = new QRadioButton(QString::fromUtf8(i == 0   ? "原紙送信"
                                                     : i == 1 ? "帯情報送信"
                                                              : "パスワード送信"),
                                   mailFrame);
        o->setObjectName(C::optGyoMail(i));
        o->setChecked(i == 1);
        QObject::connect(o, &QRadioButton::clicked, win, [win, i] { win->optGyoMail_Click(i); });
        ml->addWidget(o);
    }
    mailFrame->adjustSize();
    mailFrame->hide();

    auto *faxFrame = new QFrame(pane);
    w.m_ssfFax = faxFrame;
    faxFrame->setObjectName(C::ssfFax);
    faxFrame->setFrameShape(QFrame::Panel);
    faxFrame->setAutoFillBackground(true);
    auto *fl = new QVBoxLayout(faxFrame);
    const std::pair<QString, QString> boxes[] = {{C::chkFaxColor, QStringLiteral("色を付ける")},
                                                 {C::chkStencilPrint, QStringLiteral("原紙も印刷")}};
    for (const auto &[name, caption] : boxes) {
        auto *c = new QCheckBox(caption, faxFrame);
        c->setObjectName(name);
        w.m_w.insert(c->objectName(), c);
        fl->addWidget(c);
    }
    auto *set = new QPushButton(QStringLiteral("印刷設定"), faxFrame);
    set->setObjectName(C::pbFaxSet);
    w.m_w.insert(set->objectName(), set);
    QObject::connect(set, &QPushButton::clicked, win, [win] { win->pbFaxSet_Click(); });
    fl->addWidget(set);
    faxFrame->adjustSize();
    faxFrame->hide();
}

// The record fields' input rules: the Enter and Tab order, the input-method modes, the keys each takes, and the
// change handling.
void cAgentPaneBuilder::fieldInput()
{
    fAgentMastEx *win = &w;
    w.m_tabOrder = new cTabOrder(win);
    w.m_tabOrder->SetTargetForm(win);
    w.m_tabOrder->SetEnterFilter(false);
    for (int i = 0; i < 3; ++i)
        w.m_tabOrder->AddTab(w.m_kind[size_t(i)]);
    for (const cAgentFields::Field &f : cAgentFields::TypedFields())
        w.m_tabOrder->AddTab(w.m_w.value(f.control));
    for (const cAgentFields::Field &f : cAgentFields::TypedFields())
        if (f.kind == cAgentFields::Control::Text)
            fieldRules(w.m_w.value(f.control), f.control);
    auto *rank = new cAsciiKeyFilter(w.m_rank, [](cAsciiCode &a) { a.SetMaxLength(5); });
    QObject::connect(rank, &cAsciiKeyFilter::EnterPressed, win, [win](QWidget *field) { win->fieldEnter(field); });
    QComboBox *rankBox = w.m_rank;
    QObject::connect(w.m_rank, &QComboBox::editTextChanged, win, [rankBox] {
        QString none;
        mShellTv::StripForbiddenInControl(rankBox, none, 0);
    });
    w.m_rank->addItems({QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                        QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H"),
                        QStringLiteral("I"), QStringLiteral("J")});
    w.m_rank->setMaxVisibleItems(16);
    mWin32Api::TrackImeReading(w.box(C::txtGyosyaName));
    telList();
}

void cAgentPaneBuilder::fieldRules(QWidget *field, const QString &name)
{
    fAgentMastEx *win = &w;
    auto *e = qobject_cast<QLineEdit *>(field);
    using namespace mImm32API;
    const int hiragana = IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE;
    const QHash<QString, int> ime{{C::txtGyosyaName, hiragana}, {C::txtFurigana, IME_CMODE_NATIVE | IME_CMODE_KATAKANA},
                                  {C::txtAddress(0), hiragana}, {C::txtAddress(1), hiragana},
                                  {C::txtMemo, hiragana},       {C::txtKazoku, hiragana},
                                  {C::txtFree, hiragana}};
    const bool mail = C::txtEmail.IndexOf(name) >= 0;
    const bool postal = C::txtYubin.IndexOf(name) >= 0;
    const bool noIme = mail || name == C::txtURL || postal;
    if (noIme)
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
    else
        SetImeMode(e, ime.value(name, IME_CMODE_ALPHANUMERIC));
    const bool phone = C::txtTel.IndexOf(name) >= 0 || C::txtFax.IndexOf(name) >= 0 || C::txtKeitai.IndexOf(name) >= 0;
    auto *filter = new cAsciiKeyFilter(e, [name, mail, postal, phone](cAsciiCode &a) {
        if (name == C::txtGyosyaNo) {
            a.SetPressChar(QStringLiteral("[0-9]"));
            a.SetCtrlAccept(false);
        } else if (name == C::txtGyosyaName) {
            a.SetMaxLength(127);
        } else if (mail) {
            a.SetField(AsciiField::MailAddress);
            a.SetMaxLength(127);
        } else if (name == C::txtURL) {
            a.SetMaxLength(128);
        } else if (postal) {
            a.SetField(AsciiField::PostalCode);
        } else if (phone) {
            a.SetPressChar(QStringLiteral("[-0-9]"));
            a.SetMaxLength(25);
        }
    });
    QObject::connect(filter, &cAsciiKeyFilter::EnterPressed, win, [win](QWidget *field) { win->fieldEnter(field); });
    if (mail) {
        QObject::connect(e, &QLineEdit::textChanged, win, [e](const QString &text) {
            const QString clean = mShellTv::StripSymbols(text);
            if (clean == text)
                return;
            const int caret = e->cursorPosition() - int(text.size() - clean.size());
            e->setText(clean);
            e->setCursorPosition(qBound(0, caret, int(clean.size())));
        });
    } else if (name != C::txtURL) {
        const int tel = C::txtTel.IndexOf(name);
        QObject::connect(e, &QLineEdit::textChanged, win, [win, e, tel] {
            QString none;
            mShellTv::StripForbiddenInControl(e, none, 0);
            if (tel >= 0)
                win->txtTel_Change(tel);
        });
    }
    e->installEventFilter(win);
}

// The phone-number match list's columns and handling.
void cAgentPaneBuilder::telList()
{
    fAgentMastEx *win = &w;
    cGridView *list = w.m_telList;
    list->SetCols(6);
    list->SetRows(1);
    const struct
    {
        const char *key;
        int twips;
        int align;
    } cols[] = {
        {"業者No", 900, 4}, {"業者種別", 1005, 4}, {"業者名", 4200, 4}, {"業者Tel", 1770, 1}, {"業者Email", 1200, 1}};
    int width = 0;
    QList<cGridView::ColumnSpec> columns;
    for (const auto &c : cols) {
        columns << cGridView::ColumnSpec{QString::fromUtf8(c.key), QString::fromUtf8(c.key), c.twips, c.align};
        width += pixels(c.twips);
    }
    list->SetColumns(columns);
    list->SetColWidth(0, 0);
    list->resize(width + 24, pixels(1400));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->installEventFilter(win);
    QObject::connect(list, &QAbstractItemView::doubleClicked, win, [win] { win->VsGyosyaTelList_DblClick(); });
}
