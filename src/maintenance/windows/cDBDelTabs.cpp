/*
 * Builds the widget trees of two kinds of page: a list page, for properties when tab is 0 and for
 * brokers otherwise, and a page of database tools. A list page stacks a header, a scrolled
 * settings pane and a result list in one vertical splitter. The constructors only create, name and
 * arrange the widgets and keep the ones needed later in members. They connect no signals and load
 * no data, so behaviour and contents have to come from the code that owns the pages.
 */
#include "maintenance/windows/cDBDelTabs.h"

#include "ui/cGridView.h"
#include "ui/cRibbon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Gives the control-array style of object name, so indexedName("pbReset", 1) yields "pbReset(1)".
// The name is read as Latin-1, so it must stay plain ASCII.
QString indexedName(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}
} // namespace

// The tab number picks the captions, the index in the object names and which kind boxes exist.
// Widgets made without a parent get one when their layout or the splitter takes them in, so
// nothing is deleted by hand.
cDBDelListTab::cDBDelListTab(int tab)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(indexedName("SSSplitter1", tab));
    // The user may drag a pane down to zero height, so a pane can be out of sight without having
    // been hidden by code.
    splitter->setChildrenCollapsible(true);
    v->addWidget(splitter);

    // The header panel: the list's kind and class, the operation mode.
    auto *head = new QWidget;
    head->setObjectName(tab == 0 ? QStringLiteral("SSPanel1") : QStringLiteral("SSPanel5"));
    auto *h = new QHBoxLayout(head);
    h->setContentsMargins(4, 4, 4, 4);
    // Only the boxes of the branch taken are assigned: cmbClass and cboSyubetu for properties,
    // cboSyubetuG for brokers. Code that serves both tabs must check which one it has before using
    // them.
    if (tab == 0) {
        h->addWidget(new QLabel(QStringLiteral("物件分類")));
        cmbClass = new QComboBox;
        cmbClass->setObjectName(QStringLiteral("cmbClass"));
        cmbClass->addItems({QStringLiteral("通常"), QStringLiteral("通常以外"), QStringLiteral("全て")});
        cmbClass->setAccessibleName(QStringLiteral("物件分類"));
        h->addWidget(cmbClass);
        h->addWidget(new QLabel(QStringLiteral("種別")));
        // Left empty here, unlike the broker box below with its three fixed entries, so it has to
        // be filled before a kind can be chosen.
        cboSyubetu = new QComboBox;
        cboSyubetu->setObjectName(QStringLiteral("cboSyubetu"));
        cboSyubetu->setAccessibleName(QStringLiteral("種別"));
        cboSyubetu->setMinimumWidth(110);
        h->addWidget(cboSyubetu);
    } else {
        h->addWidget(new QLabel(QStringLiteral("種別")));
        cboSyubetuG = new QComboBox;
        cboSyubetuG->setObjectName(QStringLiteral("cboSyubetuG"));
        cboSyubetuG->setAccessibleName(QStringLiteral("業者種別"));
        cboSyubetuG->addItems({QStringLiteral("元付"), QStringLiteral("客付"), QStringLiteral("オーナー")});
        h->addWidget(cboSyubetuG);
    }
    conditionReset = new QPushButton(QStringLiteral(" 条件リセット"));
    conditionReset->setObjectName(indexedName("pbConditionReset", tab));
    h->addWidget(conditionReset);
    h->addStretch();
    auto *modeFrame = new QGroupBox(QStringLiteral("操作モード"));
    modeFrame->setObjectName(tab == 0 ? QStringLiteral("fraOperationMode") : QStringLiteral("fraOperationModeG"));
    auto *mh = new QHBoxLayout(modeFrame);
    mh->setContentsMargins(4, 2, 4, 2);
    // Index 0 is delete and 1 is edit, in the mode array as in the object names. On the property
    // tab the edit button is therefore mode[1], named "rbnOperationMode(1)".
    for (int i = 0; i < 2; ++i) {
        auto *r = new cRibbon;
        r->setObjectName(indexedName(tab == 0 ? "rbnOperationMode" : "rbnOperationModeG", i));
        r->setText(i == 0 ? QStringLiteral("削除") : QStringLiteral("編集"));
        r->setMinimumWidth(60);
        mode[std::size_t(i)] = r;
        mh->addWidget(r);
    }
    h->addWidget(modeFrame);
    splitter->addWidget(head);

    // The condition pane: the settings of a bulk edit, scrolled.
    middle = new QWidget;
    middle->setObjectName(QStringLiteral("Command_Middle"));
    auto *mv = new QVBoxLayout(middle);
    mv->setContentsMargins(0, 0, 0, 0);
    viewPort = new QScrollArea;
    viewPort->setObjectName(indexedName("VSViewPort1", tab));
    // Lets the inner widget follow the width of the view; scroll bars appear once its contents
    // need more room than the view has.
    viewPort->setWidgetResizable(true);
    auto *inner = new QWidget;
    auto *iv = new QVBoxLayout(inner);
    // The group box starts without a layout or inputs; only its frame and title are made here.
    setup = new QGroupBox(QStringLiteral("設定条件"));
    setup->setObjectName(indexedName("fraSetup", tab));
    iv->addWidget(setup);
    auto *spacer = new QWidget;
    spacer->setObjectName(indexedName("Shape1", tab));
    spacer->setFixedHeight(10);
    iv->addWidget(spacer);
    // Takes up the spare height, so the settings stay at the top when the pane is taller than they
    // are.
    iv->addStretch();
    viewPort->setWidget(inner);
    mv->addWidget(viewPort);
    splitter->addWidget(middle);

    // The list pane.
    under = new QWidget;
    under->setObjectName(QStringLiteral("Command_Under"));
    auto *uv = new QVBoxLayout(under);
    uv->setContentsMargins(0, 2, 0, 0);
    auto *buttons = new QHBoxLayout;
    select = new cRibbon;
    select->setObjectName(indexedName("rbnSelect", tab));
    select->setText(QStringLiteral("全選択"));
    buttons->addWidget(select);
    buttons->addStretch();
    count = new QLabel(tab == 0 ? QStringLiteral("件") : QStringLiteral("社"));
    count->setObjectName(indexedName("lbSearchCount", tab));
    count->setMinimumWidth(90);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buttons->addWidget(count);
    // Each call appends its button to the row at once, so the order of the calls is the order on
    // screen. The captures are by reference, which is fine because the lambda is used only inside
    // this constructor.
    auto make = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption);
        b->setObjectName(indexedName(name, tab));
        buttons->addWidget(b);
        return b;
    };
    reset = make("pbReset", QStringLiteral(" 検索リセット"));
    search = make("pbSearch", tab == 0 ? QStringLiteral("　 物件検索") : QStringLiteral("　 業者検索"));
    del = make("pbDel", QStringLiteral("　 削除実行"));
    uv->addLayout(buttons);
    grid = new cGridView;
    grid->setObjectName(tab == 0 ? QStringLiteral("VSFlexGrid1") : QStringLiteral("VSFlexGrid3"));
    grid->GridModel()->SetRowNumbers(true);
    // A click takes the whole row, and Ctrl or Shift extends the selection, so several records can
    // be marked together. Cells can't be edited in place.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list clicked into keeps no Tab of its own: it goes on to the window's next tab stop.
    grid->setTabKeyNavigation(false);
    // Mouse moves are reported even with no button held. The viewport needs the setting as well,
    // since it is the widget under the pointer when the mouse is over the cells.
    grid->setMouseTracking(true);
    grid->viewport()->setMouseTracking(true);
    uv->addWidget(grid, 1);
    splitter->addWidget(under);
    // Index 2 is the list pane, counted in the order of the addWidget calls: header 0, settings 1,
    // list 2. The other two keep a factor of 0, so extra window height goes to the list. A pane
    // inserted before it would shift this index.
    splitter->setStretchFactor(2, 1);
}

cDBDelToolsTab::cDBDelToolsTab()
{
    setObjectName(QStringLiteral("SSActiveTabPanel3"));
    setMouseTracking(true);
    auto *v = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    // Each pair is an object name and a caption. The captions are UTF-8 bytes and must go through
    // fromUtf8; read as Latin-1 like the names, they would come out garbled.
    const std::pair<const char *, const char *> names[] = {
        {"pbCompact", "最適化"}, {"pbPicture", "画像有無"}, {"pbDBbkup", "保存"}, {"pbRestore", "呼出"}};
    // The bound has to match the number of pairs, and the position in the table is also the index
    // in tools: 0 is pbCompact, 3 is pbRestore.
    for (std::size_t i = 0; i < 4; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(names[i].second));
        b->setObjectName(QLatin1String(names[i].first));
        b->setMinimumSize(120, 40);
        tools[i] = b;
        row->addWidget(b);
        // Placed right after pbPicture, the button it belongs to, so the check box stands between
        // the second and third buttons. If the table is reordered, this index must move with that
        // entry.
        if (i == 1) {
            auto *chk = new QCheckBox(QStringLiteral("画像無しチェックのみを行う"));
            chk->setObjectName(QStringLiteral("chkPict"));
            row->addWidget(chk);
            picturesOnly = chk;
        }
    }
    row->addStretch();
    v->addLayout(row);
    rtfDB = new QTextEdit;
    rtfDB->setObjectName(QStringLiteral("rtfDB"));
    rtfDB->setReadOnly(true);
    rtfDB->setAccessibleName(QStringLiteral("説明"));
    // The stretch factor gives the text all the height the button row leaves over.
    v->addWidget(rtfDB, 1);
}
