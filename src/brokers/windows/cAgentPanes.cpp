#include "brokers/windows/cAgentPanes.h"

#include "brokers/AgentControls.h"
#include "brokers/cAgentFields.h"
#include "brokers/windows/cAgentBukkenLists.h"
#include "brokers/windows/cAgentFieldInput.h"
#include "brokers/windows/cAgentListPane.h"
#include "brokers/windows/cAgentMastState.h"
#include "brokers/windows/cAgentSendingRow.h"
#include "brokers/windows/cAgentWidgets.h"
#include "core/ScreenTwips.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "ui/ButtonKeys.h"
#include "ui/ByteLimit.h"
#include "ui/TextSplice.h"
#include "ui/UiCursors.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cClassMarkDelegate.h"
#include "ui/cComboDownKey.h"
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
#include <QValidator>
#include <memory>
#include <utility>

namespace C = AgentCtl;

namespace {

// The class marker of a sending-list cell by its shown class name (rows from 1, the header row 0).
void DrawBukkenClassCell(QPainter &painter, const QString &columnKey, int row, const QString &text, const QRect &cell)
{
    if (row < 1 || columnKey != QStringLiteral("物件分類"))
        return;
    const QColor colour =
        cClassMarkDelegate::MarkColour(text, cClassMarkDelegate::Reads::Name, cClassMarkDelegate::Others::Unmarked);
    if (colour.isValid())
        cClassMarkDelegate::PaintMark(painter, cell, colour);
}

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
            DrawBukkenClassCell(*painter, model->ColumnAt(index.column()).key, index.row() + 1,
                                index.data(Qt::DisplayRole).toString(), option.rect);
    }

private:
    QAbstractItemDelegate *m_base;
};

// What the user puts into a box by other ways than its keys (the menu's paste, the middle button's, a drop) keeps
// what the keys would have typed there, in order; text the program sets is taken as it is.
class cTypedOnly : public QValidator
{
public:
    cTypedOnly(QLineEdit *box, AsciiRule rule)
        : QValidator(box), m_box(box), m_rule(std::move(rule)), m_last(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_last = text; });
    }

    State validate(QString &input, int &pos) const override
    {
        // setText empties the undo history before it validates.
        if (!m_box->isUndoAvailable() || input == m_last)
            return Acceptable;
        // The part put in lies between what is left of the old text at both ends.
        const auto [head, tail] = TextSplice::Of(m_last, input);
        const QString added = input.mid(head, input.size() - head - tail);
        if (added.isEmpty())
            return Acceptable;
        const QString before = input.left(head), after = input.right(tail);
        const QString kept = AsciiFilterTyped(m_rule, before + after, int(head), added);
        if (kept.isEmpty())
            return Invalid;
        input = before + kept + after;
        pos = int(head + kept.size());
        return Acceptable;
    }

private:
    QLineEdit *m_box;
    AsciiRule m_rule;
    QString m_last;
};

// The phone, FAX and mobile boxes: digits and "-" only, 25 characters at most by typing, nothing pasted by keys.
AsciiRule PhoneRule()
{
    AsciiRule r;
    r.PressChar = QStringLiteral("[-0-9]");
    r.MaxLength = 25;
    r.CtrlAccept = false;
    return r;
}
} // namespace

void cAgentPaneBuilder::Build()
{
    QWidget *win = &m_host.Window();
    auto *outer = new QVBoxLayout(win);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(commandBar(win));

    cSplitter *splitter = m_w.Add(C::SSSplitter1, new cSplitter(win));
    // The broker list above, the broker in hand and its properties below it.
    QWidget *record = recordPane();
    splitter->AddPane(QStringLiteral("View"), listPane());
    splitter->AddPane(QStringLiteral("Input"), record);
    splitter->SetMinHeight(QStringLiteral("Input"), 120);
    splitter->SetMinHeight(QStringLiteral("View"), 60);
    outer->addWidget(splitter, 1);

    outer->addWidget(statusBar(win));
    optionFrames();
    win->setMinimumSize(1000, 700);
    win->resize(1000, 760);
    fieldInput();
}

QWidget *cAgentPaneBuilder::commandBar(QWidget *parent)
{
    QWidget *win = &m_host.Window();
    auto *bar = m_w.Add(C::frCmdBtn(1), new QWidget(parent));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    auto addButton = [&](C::Control name, const QString &caption) {
        auto *b = m_w.Add(name, new QPushButton(caption, bar));
        barLayout->addWidget(b);
        return b;
    };
    addButton(C::pbComd(2), QStringLiteral(" 登録"));
    addButton(C::pbComd(0), QStringLiteral(" 削除"));
    QPushButton *print = addButton(C::pbPrint, QStringLiteral("印刷"));
    cAgentListPane *list = &m_p.list;
    QObject::connect(print, &QPushButton::clicked, win, [list] { list->pbPrint_Click(); });
    barLayout->addStretch(1);
    addButton(C::pbClose, QStringLiteral("閉じる"));
    return bar;
}

QWidget *cAgentPaneBuilder::statusBar(QWidget *parent)
{
    auto *status = m_w.Add(C::StBar, new QStatusBar(parent));
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        QLabel *panel = m_w.Add(C::StBarPanel(i + 1), new QLabel(status));
        status->addWidget(panel, i == 1 ? 2 : 1);
        panel->installEventFilter(&m_host.Window());
        panel->setMouseTracking(true);
    }
    return status;
}

QWidget *cAgentPaneBuilder::recordPane()
{
    auto *pane = m_w.Add(C::Frame2, new QWidget);
    pane->setAutoFillBackground(true);
    auto *v = new QVBoxLayout(pane);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(recordTop(pane));
    v->addWidget(kindBoxes(pane));
    v->addWidget(pages(pane));
    // The phone-number match list drops over the pages, under the phone field.
    m_w.Add(C::VsGyosyaTelList, new cGridView(pane))->hide();
    v->addWidget(sendingRow(pane));
    v->addWidget(bukkenGrids(pane), 1);
    return pane;
}

// The kind tabs and the input-mode ribbons.
QHBoxLayout *cAgentPaneBuilder::recordTop(QWidget *pane)
{
    QWidget *win = &m_host.Window();
    auto *top = new QHBoxLayout;
    QTabBar *tabs = m_w.Add(C::tabGyosya, new QTabBar(pane));
    for (const char *t : {"元付業者向け", "客付業者向け", "オーナー"})
        tabs->addTab(QString::fromUtf8(t));
    top->addWidget(tabs);
    for (int i = 0; i < 2; ++i) {
        auto *r = m_w.Add(C::RbnInpMode(i), new cRibbon(pane));
        r->setText(i == 0 ? QStringLiteral("新規") : QStringLiteral("修正"));
        // The builder is gone by the time a ribbon is pressed: the lambda keeps the table and the host.
        QObject::connect(r, &cRibbon::Click, win, [widgets = &m_w, host = &m_host, i](bool &value) {
            if (value)
                widgets->Ribbon(C::RbnInpMode(1 - i))->SetValueQuiet(false);
            host->RbnInpMode_Click(i, value);
        });
        top->addWidget(r);
    }
    for (int i = 0; i < 2; ++i) {
        auto *r = m_w.Add(C::rbnSelect(i), new cRibbon(pane));
        r->setText(i == 0 ? QStringLiteral("業者情報") : QStringLiteral("自宅情報"));
        top->addWidget(r);
    }
    top->addStretch(1);
    return top;
}

// The kind boxes and the revert button.
QWidget *cAgentPaneBuilder::kindBoxes(QWidget *pane)
{
    auto *kinds = m_w.Add(C::Frame4, new QWidget(pane));
    auto *kl = new QHBoxLayout(kinds);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->addWidget(new QLabel(QStringLiteral("業者種別"), kinds));
    for (int i = 0; i < 3; ++i) {
        auto *c = m_w.Add(C::chkSyubetu(i), new QCheckBox(QString::fromUtf8(i == 0   ? "元付業者"
                                                                            : i == 1 ? "客付業者"
                                                                                     : "オーナー"),
                                                          kinds));
        c->setAttribute(Qt::WA_InputMethodEnabled, false);
        kl->addWidget(c);
    }
    auto *ret = m_w.Add(C::pbReturn, new QPushButton(QStringLiteral("元に戻す"), kinds));
    kl->addWidget(ret);
    kl->addStretch(1);
    return kinds;
}

// The business and home pages.
QStackedWidget *cAgentPaneBuilder::pages(QWidget *pane)
{
    QStackedWidget *stack = m_w.Add(C::stkPages, new QStackedWidget(pane));
    page(stack, C::frGyosya, false);
    page(stack, C::frGyosya_home, true);
    return stack;
}

// One page: the record's text fields of the page, two to a row beside their captions.
QWidget *cAgentPaneBuilder::page(QStackedWidget *stack, C::Control name, bool home)
{
    QWidget *win = &m_host.Window();
    cAgentFieldInput *input = &m_p.input;
    auto *p = m_w.Add(name, new QWidget(stack));
    auto *g = new QGridLayout(p);
    g->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const cAgentFields::Field &f : cAgentFields::TextFields()) {
        if (f.home != home)
            continue;
        g->addWidget(new QLabel(f.Label(), p), i / 2, (i % 2) * 2);
        QWidget *field = nullptr;
        if (f.widget == cAgentFields::Widget::Combo) {
            auto *rank = m_w.Add(f.control, new QComboBox(p));
            rank->setEditable(true);
            ByteLimit::Set(rank, f.limit);
            field = rank;
        } else {
            field = m_w.Add(f.control, new QLineEdit(p));
        }
        // The Web button beside the URL, a postal lookup button beside each postal box.
        const int postal = C::txtYubin.IndexOf(f.control);
        C::Control button{};
        if (f.control == C::txtURL)
            button = C::pbWeb;
        else if (postal >= 0)
            button = C::pbYubinSrch(postal);
        if (!button.Valid()) {
            g->addWidget(field, i / 2, (i % 2) * 2 + 1);
        } else {
            auto *cell = new QWidget(p);
            auto *h = new QHBoxLayout(cell);
            h->setContentsMargins(0, 0, 0, 0);
            field->setParent(cell);
            h->addWidget(field, 1);
            auto *b =
                m_w.Add(button, new QPushButton(postal < 0 ? QStringLiteral("Web") : QStringLiteral("〒検索"), cell));
            h->addWidget(b);
            g->addWidget(cell, i / 2, (i % 2) * 2 + 1);
            if (postal < 0)
                QObject::connect(b, &QPushButton::clicked, win, [input] { input->pbWeb_Click(); });
            else
                QObject::connect(b, &QPushButton::clicked, win, [input, postal] { input->pbYubinSrch_Click(postal); });
        }
        ++i;
    }
    stack->addWidget(p);
    return p;
}

// The sending controls above the property grids.
QWidget *cAgentPaneBuilder::sendingRow(QWidget *pane)
{
    QWidget *win = &m_host.Window();
    cAgentBukkenLists *lists = &m_p.bukken;
    auto *send = m_w.Add(C::frCmdBtn(2), new QWidget(pane));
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
        auto *r = m_w.Add(C::rbnChange(i), new cRibbon(send));
        r->setText(QString::fromUtf8(i == 0 ? "通常" : i == 1 ? "通常以外" : "全て"));
        QObject::connect(r, &cRibbon::Click, win, [lists, i](bool &value) { lists->rbnChange_Click(i, value); });
        sl->addWidget(r);
    }
    cRibbon *allSend = m_w.Add(C::RbnAllSend, new cRibbon(send));
    allSend->setText(QStringLiteral("全選択"));
    QObject::connect(allSend, &cRibbon::Click, win, [lists](bool &value) { lists->RbnAllSend_Click(value); });
    sl->addWidget(allSend);
    QCheckBox *zisya = m_w.Add(C::chkZisya, new QCheckBox(QStringLiteral("自社フィルタ"), send));
    QObject::connect(zisya, &QCheckBox::clicked, win, [lists] { lists->chkZisya_Click(); });
    sl->addWidget(zisya);
    QCheckBox *easy = m_w.Add(C::ChkEasy, new QCheckBox(QStringLiteral("簡易で一括"), send));
    easy->setMinimumWidth(easy->sizeHint().width());
    // The box is read when the drawings print; its click only puts away an open option frame.
    cAgentSendingRow *sending = &m_p.sending;
    QObject::connect(easy, &QCheckBox::clicked, win, [sending] { sending->hideOptionFrames(); });
    sl->addWidget(easy);
    const std::pair<C::Control, QString> buttons[] = {{C::pbBukkenSrch, QStringLiteral("物件検索")},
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
        auto *b = m_w.Add(name, new QPushButton(caption, send));
        // The drop-down arrows beside a command need no more than their arrow, so the row fits the window.
        if (b->text() == QStringLiteral("▼"))
            b->setFixedWidth(b->fontMetrics().height() + 12);
        else
            b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 14);
        cl->addWidget(b);
        connectSendingButton(name, b);
    }
    cl->addStretch(1);
    sl->addStretch(1);
    sl->addWidget(m_w.Add(C::lblBukkenCnt, new QLabel(QStringLiteral("0件"), send)));
    sl->addWidget(m_w.Add(C::lblGBukken, new QLabel(send)));
    return send;
}

void cAgentPaneBuilder::connectSendingButton(C::Control name, QPushButton *b)
{
    QWidget *win = &m_host.Window();
    const int mail = C::pbMailGyousya.IndexOf(name);
    cAgentSendingRow *sending = &m_p.sending;
    void (cAgentSendingRow::*click)() = nullptr;
    if (name == C::pbBukkenSrch)
        click = &cAgentSendingRow::pbBukkenSrch_Click;
    else if (name == C::pbDocument)
        click = &cAgentSendingRow::pbDocument_Click;
    else if (name == C::pbKouza)
        click = &cAgentSendingRow::pbKouza_Click;
    else if (name == C::pbMailSet)
        click = &cAgentSendingRow::pbMailSet_Click;
    else if (name == C::pbFaxReportSet)
        click = &cAgentSendingRow::pbFaxReportSet_Click;
    else if (name == C::pbZumen)
        click = &cAgentSendingRow::pbZumen_Click;
    else if (name == C::pbMailSend)
        click = &cAgentSendingRow::pbMailSend_Click;
    else if (name == C::pbFax)
        click = &cAgentSendingRow::pbFax_Click;
    else if (name == C::pbStencilPrint)
        click = &cAgentSendingRow::pbStencilPrint_Click;
    if (mail >= 0) {
        QObject::connect(b, &QPushButton::clicked, win, [sending, mail] { sending->pbMailGyousya_Click(mail); });
    } else if (click) {
        QObject::connect(b, &QPushButton::clicked, win, [sending, click] { (sending->*click)(); });
    }
}

QStackedWidget *cAgentPaneBuilder::bukkenGrids(QWidget *pane)
{
    QWidget *win = &m_host.Window();
    cAgentBukkenLists *lists = &m_p.bukken;
    QStackedWidget *stack = m_w.Add(C::stkBukken, new QStackedWidget(pane));
    for (int i = 0; i < 3; ++i) {
        auto *g = m_w.Add(C::VSFlexGrid2(i), new cGridView(stack));
        g->BindLayout(QStringLiteral("GyoBukken"), QStringLiteral("GB"), false);
        g->SetColumnMenuCommands(true);
        g->viewport()->installEventFilter(win);
        g->viewport()->setProperty("bukkenTab", i);
        g->SetSortHandler([lists, i](int col) { lists->bukkenSort(i, col); });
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
        QObject::connect(g->verticalScrollBar(), &QScrollBar::sliderMoved, win, [lists, i, g](int value) {
            const QString tip = lists->ScrollTipText(i, value + 1);
            if (!tip.isEmpty())
                QToolTip::showText(QCursor::pos(), tip, g);
        });
        QObject::connect(g, &QAbstractItemView::doubleClicked, win, [lists, i, g](const QModelIndex &at) {
            lists->VSFlexGrid2_DblClick(i, at.row() + 1, g->horizontalHeader()->visualIndex(at.column()) + 1);
        });
        stack->addWidget(g);
    }
    return stack;
}

QWidget *cAgentPaneBuilder::listPane()
{
    auto *pane = m_w.Add(C::Frame3, new QWidget);
    auto *v = new QVBoxLayout(pane);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(sizeButtons(pane));
    QTabWidget *viewTabs = m_w.Add(C::SSActiveTabs2, new QTabWidget(pane));
    viewTabs->addTab(listTab(viewTabs), QStringLiteral("List"));
    cGridView *mailList = m_w.Add(C::VsMailList, new cGridView(viewTabs));
    // A width the user changed is stored when the window closes.
    QObject::connect(mailList, &cGridView::AfterUserResize, &m_host.Window(),
                     [mailList](int) { mailList->setProperty("Tag", u"1"_qs); });
    viewTabs->addTab(mailList, QStringLiteral("MAIL"));
    v->addWidget(viewTabs, 1);
    return pane;
}

QWidget *cAgentPaneBuilder::sizeButtons(QWidget *pane)
{
    auto *sizes = m_w.Add(C::frmResizeBotton, new QWidget(pane));
    auto *sz = new QHBoxLayout(sizes);
    sz->setContentsMargins(0, 0, 0, 0);
    sz->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        auto *b = m_w.Add(C::pbSizeButton(i), new QPushButton(QString::fromUtf8(i == 0   ? "□"
                                                                                : i == 1 ? "▲"
                                                                                         : "▼"),
                                                              sizes));
        sz->addWidget(b);
    }
    cRibbon *lock = m_w.Add(C::rbnSizeLock, new cRibbon(sizes));
    lock->setText(QStringLiteral("固定"));
    sz->addWidget(lock);
    return sizes;
}

// The broker list with its select-all ribbon, search, reset and initialise buttons and its count.
QWidget *cAgentPaneBuilder::listTab(QWidget *parent)
{
    QWidget *win = &m_host.Window();
    auto *listTab = new QWidget(parent);
    auto *lv = new QVBoxLayout(listTab);
    lv->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    cRibbon *all = m_w.Add(C::RbnAllGyousya, new cRibbon(listTab));
    all->setText(QStringLiteral("全選択"));
    cAgentListPane *pane = &m_p.list;
    QObject::connect(all, &cRibbon::Click, win, [pane](bool &value) { pane->RbnAllGyousya_Click(value); });
    buttons->addWidget(all);
    const std::pair<C::Control, QString> commands[] = {{C::pbComd(3), QStringLiteral(" 業者検索")},
                                                       {C::pbReset, QStringLiteral("リセット")},
                                                       {C::pbInitialize, QStringLiteral("初期化")}};
    for (const auto &[name, caption] : commands)
        buttons->addWidget(m_w.Add(name, new QPushButton(caption, listTab)));
    QObject::connect(m_w.As<QPushButton>(C::pbReset), &QPushButton::clicked, win, [pane] { pane->pbReset_Click(); });
    QObject::connect(m_w.As<QPushButton>(C::pbInitialize), &QPushButton::clicked, win,
                     [pane] { pane->pbInitialize_Click(); });
    buttons->addStretch(1);
    buttons->addWidget(m_w.Add(C::lblSrchCnt, new QLabel(listTab)));
    lv->addLayout(buttons);
    cGridView *list = m_w.Add(C::VSFlexGrid1, new cGridView(listTab));
    list->SetHeaderSort(true);
    list->SetColumnMenuCommands(true);
    list->SetHeaderPointer(UiCursors::DownArrow());
    list->SetSortHandler([pane](int col) { pane->afterListSort(col); });
    list->viewport()->installEventFilter(win);
    list->viewport()->setMouseTracking(true);
    QObject::connect(list, &QAbstractItemView::doubleClicked, win,
                     [pane](const QModelIndex &i) { pane->VSFlexGrid1_DblClick(i.row() + 1); });
    cAgentMastState *state = &m_s;
    QObject::connect(list, &cGridView::AfterUserResize, win, [state, list](int row) {
        mVSFlex::ApplyRowHeightToAll(row, *list);
        state->gyosyaLayoutChanged = 1;
    });
    // The list's layout waits for the window's own save; an alignment is stored at once.
    QObject::connect(list, &cGridView::AlignmentChosen, win,
                     [list] { mVSFlex::SaveColumnAlign(QStringLiteral("Gyosya"), *list, QStringLiteral("G")); });
    QObject::connect(list, &cGridView::AfterUserFreeze, win, [state] {
        state->gyosyaLayoutChanged = 1;
        state->gyosyaFrozenChanged = 1;
    });
    // The grid tells a user's move just before the header's own report of it, which gives the places.
    auto userMove = std::make_shared<bool>(false);
    QObject::connect(list, &cGridView::AfterUserMoveColumn, win, [state, userMove] {
        state->gyosyaLayoutChanged = 1;
        *userMove = true;
    });
    // The selection column stays first on the buyer-side tab: a move that would take it from there, by dragging it
    // or by dropping another column in front of it, does not happen.
    QObject::connect(list->horizontalHeader(), &QHeaderView::sectionMoved, win,
                     [state, list, userMove](int, int from, int to) {
                         if (!std::exchange(*userMove, false))
                             return;
                         if (state->gyosyaTab == 1 && list->ColIndex(QStringLiteral("選択")) > 1)
                             list->MoveColumn(to + 1, from + 1);
                     });
    lv->addWidget(list, 1);
    return listTab;
}

// The mail options under the mail button and the FAX options under the FAX button, floating, hidden until asked.
// They float over the whole window, not the record pane, whose lower edge would cut them off.
void cAgentPaneBuilder::optionFrames()
{
    QWidget *win = &m_host.Window();
    cAgentSendingRow *sending = &m_p.sending;
    auto *mailFrame = m_w.Add(C::ssfMail, new QFrame(win));
    mailFrame->setFrameShape(QFrame::Panel);
    mailFrame->setAutoFillBackground(true);
    auto *ml = new QVBoxLayout(mailFrame);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("メール形式"), mailFrame));
    QComboBox *mailType = m_w.Add(C::cmbMailType, new QComboBox(mailFrame));
    cComboDownKey::Install(mailType);
    mailType->addItems({QStringLiteral("TEXT形式"), QStringLiteral("HTML形式")});
    typeRow->addWidget(mailType);
    ml->addLayout(typeRow);
    for (int i = 0; i < 3; ++i) {
        auto *o = m_w.Add(C::optGyoMail(i), new QRadioButton(QString::fromUtf8(i == 0   ? "原紙送信"
                                                                               : i == 1 ? "帯情報送信"
                                                                                        : "パスワード送信"),
                                                             mailFrame));
        o->setChecked(i == 1);
        QObject::connect(o, &QRadioButton::clicked, win, [sending, i] { sending->optGyoMail_Click(i); });
        ml->addWidget(o);
    }
    mailFrame->adjustSize();
    mailFrame->hide();

    auto *faxFrame = m_w.Add(C::ssfFax, new QFrame(win));
    faxFrame->setFrameShape(QFrame::Panel);
    faxFrame->setAutoFillBackground(true);
    auto *fl = new QVBoxLayout(faxFrame);
    const std::pair<C::Control, QString> boxes[] = {{C::chkFaxColor, QStringLiteral("色を付ける")},
                                                    {C::chkStencilPrint, QStringLiteral("原紙も印刷")}};
    for (const auto &[name, caption] : boxes)
        fl->addWidget(m_w.Add(name, new QCheckBox(caption, faxFrame)));
    auto *set = m_w.Add(C::pbFaxSet, new QPushButton(QStringLiteral("印刷設定"), faxFrame));
    QObject::connect(set, &QPushButton::clicked, win, [sending] { sending->pbFaxSet_Click(); });
    fl->addWidget(set);
    faxFrame->adjustSize();
    faxFrame->hide();
}

// The record fields' input rules: the Enter and Tab order, the input-method modes, the keys each takes, and the
// change handling.
void cAgentPaneBuilder::fieldInput()
{
    QWidget *win = &m_host.Window();
    m_s.tabOrder = new cTabOrder(win);
    m_s.tabOrder->SetTargetForm(win);
    m_s.tabOrder->SetEnterFilter(false);
    // Every control loses its tab stop and the kinds and record fields take theirs in Enter's order, with every other
    // control a user works beside them as stops of Tab alone. The option frames keep out of the order: Tab reaches
    // them from their arrows, as the window leads it.
    m_s.tabOrder->DisableTabs();
    for (const C::Control n : {C::cmbMailType, C::optGyoMail(0), C::optGyoMail(1), C::optGyoMail(2), C::chkFaxColor,
                               C::chkStencilPrint, C::pbFaxSet}) {
        // The mail options keep their own group's stop: one, on the option chosen.
        m_w.W(n)->removeEventFilter(m_s.tabOrder);
        m_w.W(n)->setFocusPolicy(Qt::StrongFocus);
    }
    // The pages lie on each other: a field of the page behind comes to the front as the order reaches it.
    cAgentFieldInput *input = &m_p.input;
    m_s.tabOrder->SetPageReveal([input](QWidget *field) { return input->revealPage(field); });
    // A list clicked into keeps no Tab of its own: it goes on to the next stop.
    for (cGridView *grid : {m_w.List(), m_w.Bukken(0), m_w.Bukken(1), m_w.Bukken(2), m_w.TelList(), m_w.MailList()})
        grid->setTabKeyNavigation(false);
    for (QWidget *stop : input->order()) {
        if (input->optionFrameStop(stop))
            continue;
        if (input->enterStop(stop)) {
            m_s.tabOrder->AddTab(stop);
            continue;
        }
        m_s.tabOrder->AddTabOnly(stop);
    }
    // Enter presses a button that has the focus, as Space does.
    ButtonKeys::FocusOnly(win);
    for (const cAgentFields::Field &f : cAgentFields::TypedFields())
        if (f.widget == cAgentFields::Widget::Text)
            fieldRules(m_w.Box(f.control), f.control);
    QComboBox *rankBox = m_w.Rank();
    auto *rank = new cAsciiKeyFilter(rankBox, [](cAsciiCode &a) { a.SetMaxLength(5); });
    QObject::connect(rank, &cAsciiKeyFilter::EnterPressed, win, [input](QWidget *field) { input->fieldEnter(field); });
    QObject::connect(rankBox, &QComboBox::editTextChanged, win, [rankBox] {
        QString none;
        mShellTv::StripForbiddenInControl(rankBox, none, 0);
    });
    rankBox->addItems({QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                       QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H"),
                       QStringLiteral("I"), QStringLiteral("J")});
    rankBox->setMaxVisibleItems(16);
    cComboDownKey::Install(rankBox);
    mWin32Api::TrackImeReading(m_w.Box(C::txtGyosyaName));
    telList();
}

void cAgentPaneBuilder::fieldRules(QLineEdit *e, C::Control name)
{
    QWidget *win = &m_host.Window();
    using namespace mImm32API;
    const int hiragana = IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE;
    const std::pair<C::Control, int> ime[] = {
        {C::txtGyosyaName, hiragana}, {C::txtFurigana, IME_CMODE_NATIVE | IME_CMODE_KATAKANA},
        {C::txtAddress(0), hiragana}, {C::txtAddress(1), hiragana},
        {C::txtMemo, hiragana},       {C::txtKazoku, hiragana},
        {C::txtFree, hiragana}};
    const bool mail = C::txtEmail.Holds(name);
    const bool postal = C::txtYubin.Holds(name);
    const bool noIme = mail || name == C::txtURL || postal;
    if (noIme) {
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
    } else {
        int mode = IME_CMODE_ALPHANUMERIC;
        for (const auto &[c, m] : ime)
            if (c == name)
                mode = m;
        SetImeMode(e, mode);
    }
    const bool phone = C::txtTel.Holds(name) || C::txtFax.Holds(name) || C::txtKeitai.Holds(name);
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
            const AsciiRule r = PhoneRule();
            a.SetPressChar(r.PressChar);
            a.SetMaxLength(r.MaxLength);
            a.SetCtrlAccept(r.CtrlAccept);
        }
    });
    // Set before the byte limits, which keep it.
    if (phone)
        e->setValidator(new cTypedOnly(e, PhoneRule()));
    cAgentFieldInput *input = &m_p.input;
    QObject::connect(filter, &cAsciiKeyFilter::EnterPressed, win,
                     [input](QWidget *field) { input->fieldEnter(field); });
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
        QObject::connect(e, &QLineEdit::textChanged, win, [input, e, tel] {
            QString none;
            mShellTv::StripForbiddenInControl(e, none, 0);
            if (tel >= 0)
                input->txtTel_Change(tel);
        });
    }
    e->installEventFilter(win);
}

// The phone-number match list's columns and handling.
void cAgentPaneBuilder::telList()
{
    QWidget *win = &m_host.Window();
    cGridView *list = m_w.TelList();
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
        width += ScreenTwips::ToPixelsOrOne(c.twips);
    }
    list->SetColumns(columns);
    list->SetColWidth(0, 0);
    list->resize(width + 24, ScreenTwips::ToPixelsOrOne(1400));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->installEventFilter(win);
    cAgentFieldInput *input = &m_p.input;
    QObject::connect(list, &QAbstractItemView::doubleClicked, win, [input] { input->VsGyosyaTelList_DblClick(); });
}
