/*
 * Drives the data maintenance window: two lists, properties and brokers, whose marked rows are
 * deleted or bulk edited, and a page of database tools. A request for a list goes through
 * runPropertyList or runBrokerList, which make a paged query and hand it to showList to refill the
 * grid. The marks stand in the grid model's 選択 column; MarkedKeys gathers them in list order and
 * pbDel_Click works them off through cDBDelRun. The kind in gCurrentSyubetu and the broker
 * statement in AgentListState() are shared beyond this window, so the order in which they are
 * changed and put back matters. Searches and masters run in other windows while this one is
 * hidden, and answer through ShowCaller, the DBQuery methods and Check_Est_Status.
 */
#include "maintenance/windows/fDBDel.h"

#include "brokers/mAgentSearch.h"
#include "brokers/windows/fAgentMastEx.h"
#include "contracts/DBDelNeighbours.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/VbCompat.h"
#include "core/WindowIds.h"
#include "core/cWaitCursor.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cPagedQuery.h"
#include "data/cRecordset.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "maintenance/IDBDelSession.h"
#include "maintenance/cDBDelRun.h"
#include "maintenance/mDBDelBulk.h"
#include "maintenance/mDBDelFrame.h"
#include "maintenance/mDBDelPicture.h"
#include "maintenance/mDBDelTools.h"
#include "maintenance/windows/cDBDelPanels.h"
#include "maintenance/windows/cDBDelTabs.h"
#include "property/cEstStore.h"
#include "search/windows/fEstSrchEx.h"
#include "ui/ButtonKeys.h"
#include "ui/SysLibForms.h"
#include "ui/cComboDownKey.h"
#include "ui/cDisabledWindow.h"
#include "ui/cFocusKept.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cTabOrder.h"
#include "ui/dProgressBox.h"
#include "ui/mAlignMenu.h"
#include "ui/mVSFlex.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {
// The window's record in gWindowPlacements. InitializeWindow reads it and Form_Unload writes it,
// so both have to use the same index.
constexpr int kPlacement = 3;
constexpr int kMinWidth = 880, kMinHeight = 660;
// Both the key and the caption of the mark column. The mouse, sort and menu code recognise the
// column by comparing keys with this text.
const QString kSelect = QStringLiteral("選択");
const QString kLayoutCode = QStringLiteral("D");
// Indexed by tab. A list's column layout is loaded, bound and saved under the same section, so a
// changed name would lose the users' stored layouts.
const QString kSections[2] = {QStringLiteral("DataMaimte1"), QStringLiteral("DataMaimte3")};
// The key field of each tab's list: it identifies the rows of the query, names the cell OpenRow
// reads, and for properties it also breaks ties in a sort.
const QString kKeys[2] = {QStringLiteral("物件番号"), QStringLiteral("業者No")};
// The columns the delete mode hides from the property list.
const char *const kEditColumns[] = {"物件分類", "HP公開", "確認日", "物件公開"};

// The window's id, unique in the process and between its window classes.
qint32 NewHandle()
{
    // The id taken here is given back in the destructor.
    return WindowIds::Take();
}

// Sets the colour in the palette and again as a style sheet, since some platform styles ignore a
// palette's button colour. A style sheet without a selector also reaches the widget's children.
void paintBack(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Button, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

// The run buttons' pictures: a waste bin for the delete, a pencil for the bulk edit.
QIcon runPicture(bool edit)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    if (!edit) {
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(5, 6, 10, 12);
        p.drawLine(3, 5, 17, 5);
        p.drawRect(8, 2, 4, 3);
        for (int x : {8, 10, 12})
            p.drawLine(x, 8, x, 16);
    } else {
        p.setBrush(QColor(250, 210, 90));
        p.drawPolygon(QPolygon({QPoint(4, 16), QPoint(14, 3), QPoint(17, 6), QPoint(7, 18)}));
        p.setBrush(QColor(60, 60, 60));
        // The dark tip shares the points (4,16) and (7,18) with the body above, so the two shapes
        // join without a gap.
        p.drawPolygon(QPolygon({QPoint(3, 19), QPoint(4, 16), QPoint(7, 18)}));
    }
    p.end();
    return QIcon(pm);
}

// The window's picture: a database drum.
QIcon formPicture()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 60, 120), 2));
    p.setBrush(QColor(120, 170, 230));
    p.drawRect(6, 8, 20, 18);
    p.drawEllipse(6, 4, 20, 8);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. A
    // start of 180 and a span of 180 degrees give the lower half of the ellipse, the drum's bottom
    // edge.
    p.drawArc(6, 22, 20, 8, 180 * 16, 180 * 16);
    p.end();
    return QIcon(pm);
}
// The program's progress window over this window, with "中止".
class cRunProgress : public IDBDelProgress
{
public:
    explicit cRunProgress(QWidget *owner) : m_owner(owner) {}
    void OpenWindow(const QString &message, qint32 maximum, const QString &title) override
    {
        cSingleWindow<dProgressBox>::Get().OpenWindow(m_owner, message, maximum, title, true);
    }
    void ShowWindow(qint32 position) override { cSingleWindow<dProgressBox>::Get().ShowWindow(position); }
    bool Abort() const override { return cSingleWindow<dProgressBox>::Get().Abort(); }
    void CloseWindow() override { cSingleWindow<dProgressBox>::Get().CloseWindow(); }

private:
    // Borrowed. The window makes this object as a local of its own handlers and passes itself.
    QWidget *m_owner;
};
} // namespace

// Only builds and wires the controls. Data is first read in Form_Load, so the combo and tab
// handlers that fire before then find no m_query and return.
fDBDel::fDBDel(IDBDelSession &session, QWidget *parent)
    : QWidget(parent, Qt::Window), m_session(session), m_handle(NewHandle())
{
    setObjectName(QStringLiteral("fDBDel"));
    // A closed window deletes itself, so whoever keeps a pointer to it past the close needs a
    // guard, as the QPointer in pbSearch_Click.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("データメンテ"));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kMinWidth, kMinHeight);
    // A replaceable entry: ShowAlignMenu shows its menu through it and takes an empty function or
    // a null result as nothing chosen.
    ExecMenu = [](QMenu &menu, const QPoint &at) { return menu.exec(at); };
    // The property master through its contract entry, which the program's wiring sets.
    ShowSingle = [](fDBDel &owner, qint32 number) -> qint32 {
        if (const auto &open = DBDelNeighbours().ShowSingle)
            return open(number, false, &owner);
        // OpenRow takes an id of 0 or less as not opened: it keeps this window shown and puts the
        // kind back.
        return -1;
    };
    buildControls();
    // Enter presses the focused button, as Space does.
    ButtonKeys::FocusOnly(this);
}

fDBDel::~fDBDel()
{
    // Form_Unload releases the window too. This call covers a window destroyed without a close
    // event, for example together with its parent.
    cSingleWindow<fDBDel>::Release(this);
    WindowIds::Release(m_handle);
}

// The loading step of the single window. It has no failure result of its own: Form_Load shows or
// swallows the errors it catches and carries on.
template <> bool cSingleWindow<fDBDel>::Load(fDBDel &w)
{
    w.Form_Load();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Controls

void fDBDel::buildControls()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    SSActiveTabs1 = new QTabWidget(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    SSActiveTabs1->addTab(buildListTab(0), QStringLiteral("物件情報"));
    SSActiveTabs1->addTab(buildListTab(1), QStringLiteral("業者情報"));
    SSActiveTabs1->addTab(buildToolsTab(), QStringLiteral("データベース"));
    SSActiveTabs1->widget(0)->setObjectName(QStringLiteral("SSActiveTabPanel1"));
    SSActiveTabs1->widget(1)->setObjectName(QStringLiteral("SSActiveTabPanel4"));
    root->addWidget(SSActiveTabs1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    pbEnd = new QPushButton(QStringLiteral("閉じる"), this);
    pbEnd->setObjectName(QStringLiteral("pbEnd"));
    bottom->addWidget(pbEnd);
    root->addLayout(bottom);
    // Goes the same way as the title bar's close: closeEvent, then Form_Unload.
    connect(pbEnd, &QPushButton::clicked, this, &QWidget::close);
    // Made only after both list tabs, because it takes their settings frames and the kind combo.
    // That is also why the 条件リセット buttons are connected here and not in buildListTab.
    m_panels = new cDBDelPanels(fraSetup[0], fraSetup[1], cboSyubetu, this);
    for (int tab = 0; tab < 2; ++tab)
        connect(pbConditionReset[std::size_t(tab)], &QPushButton::clicked, this,
                [this, tab] { m_panels->ResetConditions(tab, false); });
    // Connected after the tabs are in place, since adding the first tab already emits
    // currentChanged.
    connect(SSActiveTabs1, &QTabWidget::currentChanged, this, &fDBDel::tabSelected);
    setWindowIcon(formPicture());
}

// Makes the pane and copies its control pointers into the per-tab arrays, so that the rest of the
// class reaches either list by its index, 0 or 1. The pane has no parent yet; addTab takes it
// over.
QWidget *fDBDel::buildListTab(int tab)
{
    auto *pane = new cDBDelListTab(tab);
    const auto t = std::size_t(tab);
    SSSplitter1[t] = pane->splitter;
    pbConditionReset[t] = pane->conditionReset;
    m_mode[t] = pane->mode;
    m_middle[t] = pane->middle;
    m_under[t] = pane->under;
    VSViewPort1[t] = pane->viewPort;
    fraSetup[t] = pane->setup;
    rbnSelect[t] = pane->select;
    lbSearchCount[t] = pane->count;
    pbReset[t] = pane->reset;
    pbSearch[t] = pane->search;
    pbDel[t] = pane->del;
    m_list[t] = pane->grid;
    if (tab == 0) {
        cmbClass = pane->cmbClass;
        cboSyubetu = pane->cboSyubetu;
        connect(cmbClass, &QComboBox::currentIndexChanged, this, &fDBDel::cmbClass_Click);
        connect(cboSyubetu, &QComboBox::currentIndexChanged, this, &fDBDel::cboSyubetu_Click);
    } else {
        cboSyubetuG = pane->cboSyubetuG;
        connect(cboSyubetuG, &QComboBox::currentIndexChanged, this, &fDBDel::cboSyubetuG_Click);
    }
    // The ribbon hands its new value over by reference, so the handler can refuse a press by
    // writing the old value back.
    for (int i = 0; i < 2; ++i)
        connect(pane->mode[std::size_t(i)], &cRibbon::Click, this,
                [this, tab, i](bool &value) { rbnOperationMode_Click(tab, i, value); });
    connect(pane->select, &cRibbon::Click, this, [this, tab](bool &value) { rbnSelect_Click(tab, value); });
    connect(pane->reset, &QPushButton::clicked, this, [this, tab] { pbReset_Click(tab); });
    connect(pane->search, &QPushButton::clicked, this, [this, tab] { pbSearch_Click(tab); });
    connect(pane->del, &QPushButton::clicked, this, [this, tab] { pbDel_Click(tab); });
    cGridView *grid = pane->grid;
    // Mouse events over the cells come to the viewport and keys come to the grid itself, so both
    // are watched; eventFilter tells them apart by the watched object.
    grid->viewport()->installEventFilter(this);
    grid->installEventFilter(this);
    grid->horizontalHeader()->installEventFilter(this);
    // The header's right click reaches the header as a menu request, not as an event: the window's own menu
    // takes it instead of the grid's, which lacks the column commands.
    grid->SetAlignMenu(false);
    connect(grid->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this, tab](const QPoint &pos) { headerMenuAt(tab, pos); });
    grid->SetSortHandler([this, tab](int col) { sortList(tab, col); });
    connect(
        grid->horizontalHeader(), &QHeaderView::sectionMoved, this,
        [this, tab](int logical, int oldVisual, int newVisual) { columnMoved(tab, logical, oldVisual, newVisual); });
    return pane;
}

QWidget *fDBDel::buildToolsTab()
{
    auto *pane = new cDBDelToolsTab;
    // The pane is watched as well as its buttons: entering a button fills the help box, and moving
    // over the pane beside them empties it.
    pane->installEventFilter(this);
    m_toolsPanel = pane;
    m_tools = pane->tools;
    chkPict = pane->picturesOnly;
    for (QPushButton *b : m_tools)
        b->installEventFilter(this);
    // The order of m_tools is fixed by the tab. InitializeWindow counts on 1 being the image check
    // and pbDBbkup_Click on 2 being its own button.
    connect(m_tools[0], &QPushButton::clicked, this, [this] { pbCompact_Click(); });
    connect(m_tools[1], &QPushButton::clicked, this, [this] { pbPicture_Click(); });
    connect(m_tools[2], &QPushButton::clicked, this, [this] { pbDBbkup_Click(); });
    connect(m_tools[3], &QPushButton::clicked, this, [this] { pbRestore_Click(); });
    rtfDB = pane->rtfDB;
    return pane;
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up and closing

void fDBDel::Form_Load()
{
    // The query and the columns have to stand before InitializeWindow, because that already runs
    // the property list: the handlers return without m_query, and showList formats the grid from
    // the column lists.
    m_query = std::make_unique<cDBDelQuery>(gAppPath + QStringLiteral("B_system/B_SysCfg") + m_session.SelectNumber() +
                                            QStringLiteral(".ini"));
    // A failure is told to the user but does not stop the opening.
    Err::Catch([] { mShellTv::LoadMasterTables(); }, [this](const TvError &e) { showListError(e); });
    m_propertyColumns = mDBDelList::PropertyColumns(gTrainName, gStationName, gBCodeMode, gWalkMode);
    m_brokerColumns = mDBDelList::BrokerColumns();
    // Mode 0 drops the search conditions stored under this window's id, so the first search does
    // not start from leftovers of an earlier holder of the same id.
    DeleteSearchConditionFiles(0);
    m_query->LoadSortSettings(gCurrentSyubetu);
    SetGyosyaListQuery();
    InitializeWindow();
    // An error is passed over in silence: the window opens all the same, with these combos as far
    // as they were filled.
    Err::Catch([this] { m_panels->FillSchoolDistrictCombos(); }, [](const TvError &) {});
    m_panels->LoadAutoCompleteSettings();
    // Lets waiting events, such as the layout requests of the controls just filled, be handled
    // before the window appears.
    QCoreApplication::processEvents();
    show();
    // The window opens on the database tab. Selecting it runs no list.
    SelectTab(3);
}

// Restores the window's place, fixes the order of the focus and brings the controls to their first
// state. The steps at the end run the property list more than once: on selecting the tab, on
// choosing the class and on filling the kinds.
void fDBDel::InitializeWindow()
{
    // Kept for Form_Unload, which gives this kind back if the window is closed on 全て.
    mSyubetuAtOpen = gCurrentSyubetu;
    const mDBDelFrame::Placement p =
        mDBDelFrame::FromRecord(gWindowPlacements.at(kPlacement), SysLib::WindowPlace(this), ScreenTwips::Unit());
    // Left and top place the frame, width and height the client area, as the close stores them: a window at the
    // screen's corner keeps its title bar on the screen.
    SysLib::PlaceWindow(this, QRect(p.rect.topLeft(),
                                    QSize(std::max(p.rect.width(), kMinWidth), std::max(p.rect.height(), kMinHeight))));
    // The states are those Form_Unload stores: 0 normal, 1 minimised, 2 maximised. A window closed
    // while minimised therefore opens at its normal size.
    if (p.state == 2)
        setWindowState(Qt::WindowMaximized);
    setWindowTitle(m_session.AddCaptionInfo(QStringLiteral("データメンテ")));

    // Every control loses its tab stop (keeping the focus by a click, an option group too), then the close button,
    // the class, each tab's buttons and the tools take theirs in this order. Enter keeps its meaning in each.
    // Every other control a user works is a stop of Tab alone, at its place on screen: the tab row under the close
    // button, each list tab's header (its kind, 条件リセット, the operation modes), the settings panel row by row,
    // the select-all above the list and the list after its buttons; the image check's option beside its button.
    auto *tabs = new cTabOrder(this);
    tabs->SetTargetForm(this);
    tabs->SetEnterFilter(false);
    tabs->DisableTabs();
    const auto tabOnly = [tabs](const QList<QWidget *> &controls) {
        for (QWidget *c : controls)
            tabs->AddTabOnly(c);
    };
    tabs->AddTab(pbEnd);
    // The tab row takes the stop itself: the tab box handing its focus on to the row would stand for it a second
    // time at the box's own place, before 閉じる.
    SSActiveTabs1->setFocusProxy(nullptr);
    SSActiveTabs1->setFocusPolicy(Qt::NoFocus);
    tabOnly({SSActiveTabs1->tabBar()});
    tabs->AddTab(cmbClass);
    for (std::size_t t = 0; t < 2; ++t) {
        tabOnly({t == 0 ? cboSyubetu : cboSyubetuG, pbConditionReset[t], m_mode[t][0], m_mode[t][1]});
        tabOnly(m_panels->TabStops(int(t)));
        tabOnly({rbnSelect[t]});
        for (QWidget *w : std::initializer_list<QWidget *>{pbReset[t], pbSearch[t], pbDel[t]})
            tabs->AddTab(w);
        tabOnly({m_list[t]});
    }
    for (QPushButton *b : m_tools) {
        tabs->AddTab(b);
        if (b == m_tools[1])
            tabOnly({chkPict});
    }
    // A settings input reached by the keys is scrolled into view.
    m_focusWatch.Start(this, [this](QWidget *, QWidget *now) {
        // The widget now is null when the focus leaves the program. Each pane scrolls only for an
        // input of its own.
        for (QScrollArea *area : VSViewPort1)
            if (now && area->widget()->isAncestorOf(now))
                area->ensureWidgetVisible(now);
    });

    SetupComboBoxes();

    SelectTab(1);
    {
        // setCurrentIndex emits nothing when the index is 0 already and would run the handler when
        // it is not. With the signal blocked and the handler called by hand, the list runs exactly
        // once in both cases.
        QSignalBlocker block(cmbClass);
        cmbClass->setCurrentIndex(0);
    }
    cmbClass_Click(0);
    // Both lists start in delete mode, so the settings frames are closed at first.
    for (int tab = 0; tab < 2; ++tab)
        m_mode[std::size_t(tab)][0]->SetValue(true);
    // The lock keeps cboSyubetuG_Click from running the broker list now; that list is read when
    // its tab is selected.
    mLoadingG = true;
    cboSyubetuG->setCurrentIndex(0);
    mLoadingG = false;
    Err::Catch([this] { m_panels->FillConditionLists(); }, [this](const TvError &e) { showListError(e); });
    m_panels->SetConditionInputsEnabled(false, -1, 0);
    // Last, because the handler it calls fills the check grids for the current kind and runs the
    // property list once more with that kind's sort.
    FillKindCombo();
}

// Covers the combos that stand under the window at this moment. One made later gets neither
// setting.
void fDBDel::SetupComboBoxes()
{
    for (QComboBox *c : findChildren<QComboBox *>()) {
        c->setMaxVisibleItems(16);
        cComboDownKey::Install(c);
    }
}

// An entry's index has to equal its kind, since handlers use the index as the kind. Kinds without
// a row in gKindTable therefore show their number instead of being left out: with three rows,
// entries 3 and 4 read "3" and "4", and 全て stays at 5.
void fDBDel::FillKindCombo()
{
    QSignalBlocker block(cboSyubetu);
    cboSyubetu->clear();
    for (int k = 0; k < 5; ++k)
        cboSyubetu->addItem(k < gKindTable.size() ? gKindTable.at(k).種別 : QString::number(k));
    cboSyubetu->addItem(QStringLiteral("全て"));
    m_panels->FillKindCombo();
    // An out-of-range kind is pulled to the nearest end: 7 becomes 5 (全て), and -1 becomes 0.
    const int kind = std::clamp(int(gCurrentSyubetu), 0, 5);
    cboSyubetu->setCurrentIndex(kind);
    // The handler is called by hand after the block ends, so it runs once whether or not the index
    // changed.
    block.unblock();
    cboSyubetu_Click(kind);
}

// The close is not refused: the steps of Form_Unload swallow their errors, and the event is
// accepted whatever they gave.
void fDBDel::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void fDBDel::Form_Unload()
{
    // Each step stands on its own: a settings file that cannot be written does not keep the window open.
    auto step = [](const std::function<void()> &f) { Err::Catch(f, [](const TvError &) {}); };
    // 5 is 全て, a choice of this window's combo. Closed on it, the window gives back the kind it
    // was opened with, for example 2; if the user had moved on to kind 3, that one stays.
    if (gCurrentSyubetu == 5)
        gCurrentSyubetu = mSyubetuAtOpen;
    step([this] {
        const int state = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
        mDBDelFrame::ToRecord(gWindowPlacements.at(kPlacement), SysLib::WindowPlace(this), state, ScreenTwips::Unit());
    });
    // Without Form_Load there is no query and so no sort to store.
    if (m_query) {
        step([this] {
            m_query->RememberSort(gCurrentSyubetu);
            m_query->SaveSortSettings(true, gCurrentSyubetu);
        });
    }
    step([this] { CloseLinkedWindows(); });
    step([this] { DeleteSearchConditionFiles(2); });
    // Released already at the close, because the deletion that follows may come later than the
    // next request for the window, which then has to get a new one.
    cSingleWindow<fDBDel>::Release(this);
}

// Runs at the close and before the database file is compacted, saved or replaced, so that linked
// windows are not left working on it.
void fDBDel::CloseLinkedWindows()
{
    const cWaitCursor wait;
    // Asked first because Get makes the window when there is none.
    if (cSingleWindow<fEstSrchEx>::IsLoaded())
        cSingleWindow<fEstSrchEx>::Get().Unload();
    if (cSingleWindow<fAgentSrch>::IsLoaded())
        cSingleWindow<fAgentSrch>::Unload();
    // There may be several broker masters, so they are looked up among the program's top-level
    // windows. This closes those opened from elsewhere as well.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *a = qobject_cast<fAgentMastEx *>(w))
            a->close();
    }
}

// Mode 0 deletes the property search's conditions, 1 the broker search's, and 2 both. Opening and
// resetting use 0; the close uses 2.
void fDBDel::DeleteSearchConditionFiles(int mode)
{
    if (mode == 0 || mode == 2) {
        const QString path = mDBDelFrame::SearchItemsFile(gAppPath, gComputerName, m_handle);
        // When a property search is registered, it is given the path and deletes the file itself;
        // otherwise the file is removed here.
        if (IEstSearchWindow *s = EstNeighbours().search) {
            s->SetSearchFilePath(path);
            s->DeleteSearchItemsFile();
        } else if (QFile::exists(path)) {
            QFile::remove(path);
        }
    }
    // This file's name holds the computer but no window id, unlike the property search's.
    if (mode == 1 || mode == 2) {
        const QString path = mDBDelFrame::CustSearchItemsFile(gAppPath, gComputerName);
        if (QFile::exists(path))
            QFile::remove(path);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Tabs, modes, layout

int fDBDel::SelectedTab() const
{
    // Counts from 1, as SelectTab does, while the handlers and arrays count the tabs from 0. With
    // no current tab the result is 0.
    return SSActiveTabs1->currentIndex() + 1;
}

// setCurrentIndex emits nothing for the tab already shown, so the handler is called directly then.
// SelectTab(1) while the property tab is up thus still runs its list.
void fDBDel::SelectTab(int tab)
{
    if (SSActiveTabs1->currentIndex() == tab - 1)
        tabSelected(tab - 1);
    else
        SSActiveTabs1->setCurrentIndex(tab - 1);
}

// Reads the list again at every change to its tab. The refill in showList clears its marks, so
// marks do not survive leaving a list tab and coming back.
void fDBDel::tabSelected(int index)
{
    if (!m_query)
        return;
    const cWaitCursor wait;
    if (index == 0)
        runPropertyList(m_query->KindQuery(gCurrentSyubetu));
    else if (index == 1)
        runBrokerList(AgentListState().gGyosyaListSQL, AgentListState().gGyosyaSortItems,
                      AgentListState().gGyosyaSortOrder);
}

bool fDBDel::EditMode(int tab) const
{
    return m_mode[std::size_t(tab)][1]->isChecked();
}

void fDBDel::rbnOperationMode_Click(int tab, int index, bool &value)
{
    // The two ribbons work as a pair: the one down stays down until the other is pressed.
    if (!value) {
        value = true;
        return;
    }
    // 1 - index is the partner: 1 for 0 and 0 for 1. The quiet setter is used because this already
    // runs inside a ribbon's Click.
    m_mode[std::size_t(tab)][std::size_t(1 - index)]->SetValueQuiet(false);
    m_mode[std::size_t(tab)][std::size_t(index)]->SetValueQuiet(true);
    applyMode(tab);
}

// Gives a tab the look of its mode. The run button is one and the same for both modes; pbDel_Click
// asks the ribbons again which one applies.
void fDBDel::applyMode(int tab)
{
    const bool edit = EditMode(tab);
    QPushButton *run = pbDel[std::size_t(tab)];
    run->setText(QStringLiteral("　 ") + (edit ? QStringLiteral("一括編集") : QStringLiteral("削除実行")));
    run->setIcon(runPicture(edit));
    paintBack(run, edit ? QColor(192, 192, 255) : QColor(255, 128, 128));
    pbConditionReset[std::size_t(tab)]->setVisible(edit);
    fraSetup[std::size_t(tab)]->setVisible(edit);
    if (tab == 0) {
        applyModeColumns();
        m_list[0]->SetLeftCol(1);
    }
    ArrangeModePanes(tab);
}

// Also called by showList after the stored layout is loaded, since the mode and not the layout
// decides on these columns. A column absent from the list, or at position 0, is passed over.
void fDBDel::applyModeColumns()
{
    cGridView *g = m_list[0];
    const bool edit = EditMode(0);
    for (const char *key : kEditColumns) {
        const int c = g->ColIndex(QString::fromUtf8(key));
        if (c > 0)
            g->SetColHidden(c, !edit);
    }
    // Hidden in both modes.
    const int image = g->ColIndex(QStringLiteral("画像公開"));
    if (image > 0)
        g->SetColHidden(image, true);
}

void fDBDel::ArrangeModePanes(int tab)
{
    QSplitter *s = SSSplitter1[std::size_t(tab)];
    QWidget *middle = m_middle[std::size_t(tab)];
    if (m_mode[std::size_t(tab)][0]->isChecked()) {
        // Delete mode: the condition pane closed and held shut.
        middle->hide();
        // Handles count from 1 here because a splitter's handle 0 lies before the first pane and
        // is not shown.
        for (int i = 1; i < s->count(); ++i)
            s->handle(i)->setEnabled(false);
    } else if (EditMode(tab)) {
        middle->show();
        for (int i = 1; i < s->count(); ++i)
            s->handle(i)->setEnabled(true);
        // The header pane keeps its size; the other two share the rest, with at least 120 pixels
        // kept for the list where there is room. With 500 to share and 450 wanted, the conditions
        // get 380 and the list 120; with 200 wanted, they get 200 and 300. With only 100 to share,
        // the list gets it all.
        QList<int> sizes = s->sizes();
        const int want = fraSetup[std::size_t(tab)]->sizeHint().height() + 10;
        const int total = sizes.value(1) + sizes.value(2);
        sizes[1] = std::min(want, std::max(0, total - 120));
        sizes[2] = std::max(0, total - sizes[1]);
        s->setSizes(sizes);
    }
}

// Does nothing until rtfDB is made. For a tab box 660 high the help box gets at least 348 pixels;
// at 372 or less it stays at 60.
void fDBDel::ArrangeControls()
{
    // The layouts place the controls; the tools' help box follows the tab's height.
    if (rtfDB)
        rtfDB->setMinimumHeight(std::max(60, SSActiveTabs1->height() - 312));
}

void fDBDel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A minimised window is left alone, as growing it to the minimum size would work against the
    // minimising.
    if (isMinimized())
        return;
    // This resize brings a further event, which finds both limits met, so the correction ends
    // there.
    if (width() < kMinWidth || height() < kMinHeight)
        resize(std::max(width(), kMinWidth), std::max(height(), kMinHeight));
    ArrangeControls();
}

void fDBDel::showHelp(const QString &button)
{
    const QString text = mDBDelFrame::HelpText(button);
    rtfDB->clear();
    const int red = mDBDelFrame::RedPartStart(button, text);
    // The red part's start counts in the text with its \r\n pairs, so the text is cut first and
    // the line ends are shortened afterwards. Converting first would shift the cut by one
    // character per line before it: a start of 20 after two line ends would have to be 18.
    auto lines = [](QString t) { return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
    QTextCursor c(rtfDB->document());
    c.insertText(lines(red < 0 ? text : text.left(red)), QTextCharFormat());
    if (red >= 0) {
        // The notes (※) from the first empty line on are red.
        QTextCharFormat redFormat;
        redFormat.setForeground(QColor(255, 0, 0));
        c.insertText(lines(text.mid(red)), redFormat);
    }
    // Inserting leaves the cursor at the end; this shows a long help text from its top.
    rtfDB->moveCursor(QTextCursor::Start);
}

// ---------------------------------------------------------------------------------------------------------------
// Lists

QString fDBDel::CountCaption(int tab) const
{
    return lbSearchCount[std::size_t(tab)]->text();
}

void fDBDel::cboSyubetu_Click(int kind)
{
    // The kind is negative while the combo has no entry selected.
    if (!m_query || kind < 0)
        return;
    const cWaitCursor wait;
    const mDBDelList::KindColours colours = mDBDelList::ColoursOfKind(kind);
    // Sort settings belong to a kind, so the old kind's are remembered and saved before
    // gCurrentSyubetu changes below. The other way round they would be stored under the new kind.
    Err::Catch(
        [&] {
            m_query->RememberSort(gCurrentSyubetu);
            m_query->SaveSortSettings(false, gCurrentSyubetu);
        },
        [this](const TvError &e) { showListError(e); });
    gCurrentSyubetu = kind;
    paintBack(cboSyubetu, colours.combo);
    m_list[0]->SetAlternateRowColor(colours.rows);
    m_panels->FillCheckGrids(kind);
    // DBQuery_Search sets the lock while it takes over a kind chosen in the search. A reset here
    // would drop the very conditions whose result is about to be listed.
    if (!mKindSyncLock)
        pbReset_Click(0);
}

void fDBDel::cmbClass_Click(int entry)
{
    if (mClassClickLock || !m_query)
        return;
    const cWaitCursor wait;
    const int source = cDBDelQuery::SourceIndexOfClass(entry);
    // An entry without a source leaves the statement's source as it was.
    if (source >= 0)
        m_query->mSQLString.SetSourceIndex(source);
    runPropertyList(m_query->ClassQuery());
}

void fDBDel::cboSyubetuG_Click()
{
    if (mLoadingG)
        return;
    pbReset_Click(1);
}

// Lets the combo show a class chosen elsewhere. The lock keeps its handler from changing the
// source and running the list.
void fDBDel::DBQuery_Change(int cls)
{
    mClassClickLock = true;
    cmbClass->setCurrentIndex(cls);
    mClassClickLock = false;
}

// Puts the shared broker statement back to the whole list of the selected kind in its default
// order. What an earlier search narrowed or a header click sorted is overwritten.
void fDBDel::SetGyosyaListQuery()
{
    AgentListState().gGyosyaListSQL = mDBDelList::GyosyaListSQL(cboSyubetuG->currentIndex());
    AgentListState().gGyosyaSortItems = mDBDelList::GyosyaDefaultItems();
    AgentListState().gGyosyaSortOrder = QStringLiteral("ASC");
}

void fDBDel::pbReset_Click(int tab)
{
    if (!m_query)
        return;
    const cWaitCursor wait;
    if (tab == 0) {
        DeleteSearchConditionFiles(0);
        // The order of the steps counts: the kind's stored sort is loaded, then the kind,
        // direction and items go into the statement, and only then is the query made from it.
        m_query->LoadSortSettings(gCurrentSyubetu);
        const int kind = cboSyubetu->currentIndex();
        m_query->mSQLString.SetSyubetu(kind);
        // The settings are indexed by kind, 0 to 5. The clamp turns -1, a combo without a
        // selection, into 0.
        const MastSortSetting &s = m_query->mSortSettings.at(std::size_t(std::clamp(kind, 0, 5)));
        m_query->mSQLString.SetOrder(s.Order);
        m_query->mSQLString.SetItems(s.Items);
        if (cmbClass->currentIndex() != 0)
            cmbClass->setCurrentIndex(0); // its handler runs the list
        else
            runPropertyList(m_query->ClassQuery());
    } else {
        SetGyosyaListQuery();
        runBrokerList(AgentListState().gGyosyaListSQL, AgentListState().gGyosyaSortItems,
                      AgentListState().gGyosyaSortOrder);
    }
}

void fDBDel::pbSearch_Click(int tab)
{
    if (tab == 1) {
        // The broker search starts from this window's broker list and sort, hides the window and hands the
        // narrowed statement back through DBQuery_Search.
        gGyosyaSelectQuery = {AgentListState().gGyosyaListSQL.sql, AgentListState().gGyosyaSortOrder,
                              AgentListState().gGyosyaSortItems, AgentListState().gGyosyaListSQL.params};
        const int kind = cboSyubetuG->currentIndex();
        cSingleWindow<fAgentSrch>::Get().Initial_Load(this, kind + 1, kind);
        return;
    }
    const cWaitCursor wait;
    // The current sort is saved before the search opens. A failed write is passed over, as it need
    // not keep the user from searching.
    m_query->RememberSort(gCurrentSyubetu);
    Err::Catch([this] { m_query->SaveSortSettings(false, gCurrentSyubetu); }, [](const TvError &) {});
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.Call.Syubetu = cboSyubetu->currentIndex();
    w.SearchFilePath = mDBDelFrame::SearchItemsFile(gAppPath, gComputerName, m_handle);
    // The search gets a pointer to this window's own statement, which is why DBQuery_Search has
    // only to run it afterwards. The statement has to outlive that use; the close unloads the
    // search before m_query goes.
    w.BukkenSQL = &m_query->mSQLString;
    // The search hands its result back to the window of this id. Set at each opening: a lookup another window
    // left there may not know this one, and the search would leave this window hidden.
    w.FindCaller = [self = QPointer<fDBDel>(this)](qint32 id) -> ISrchCaller * {
        return self && self->m_handle == id ? self.data() : nullptr;
    };
    hide();
    w.ShowOwnerSearch(m_handle, m_query->mSQLString.SourceIndex(), 0, 3, false, false);
}

// Brings the window back after the hide() in pbSearch_Click or OpenRow.
void fDBDel::ShowCaller()
{
    show();
    raise();
}

// The arguments are not used: the result already stands in the statement the search worked on, or
// in the shared broker state. The selected tab decides which list runs.
void fDBDel::DBQuery_Search(const QString &, bool)
{
    if (!m_query)
        return;
    const int tab = SelectedTab();
    if (tab == 1) {
        int kind = 0;
        if (IEstSearchWindow *s = EstNeighbours().search; s && s->TakeSyubetuChange(kind)) {
            mKindSyncLock = true;
            // Kinds outside 0 to 4 select entry 5, 全て; so -1 gives 5 and 3 gives 3. Under the lock
            // the combo's handler still changes the colours and check grids, but does not reset
            // the list.
            cboSyubetu->setCurrentIndex(kind < 0 || kind > 4 ? 5 : kind);
            m_panels->ResetConditions(0, true);
            mKindSyncLock = false;
        }
        runPropertyList(m_query->mSQLString.MakeQuery());
    } else if (tab == 2) {
        runBrokerList(AgentListState().gGyosyaListSQL, AgentListState().gGyosyaSortItems,
                      AgentListState().gGyosyaSortOrder);
    }
}

// The statement is kept even when another tab is up; the broker list then runs with it when its
// tab is selected.
void fDBDel::DBQuery_SearchG(const mAgentQuery::BoundSql &sql, const QString &items, const QString &order)
{
    AgentListState().gGyosyaListSQL = sql;
    AgentListState().gGyosyaSortItems = items;
    AgentListState().gGyosyaSortOrder = order;
    if (SelectedTab() == 2)
        runBrokerList(sql, items, order);
}

// The error end of the list runs. They show the message and return normally, so their callers are
// not told that a list failed.
void fDBDel::showListError(const TvError &e)
{
    if (e.Number() == 3011)
        Prompt::MsgBox(QStringLiteral("他のユーザーが編集中です。検索リセットボタンをクリックしてください。"),
                       Mb::OKOnly | Mb::Exclamation);
    else
        Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation);
}

void fDBDel::runPropertyList(const QString &query)
{
    // The window is closed to input while the list reads; the focus is where it was afterwards (the tab row after a
    // tab switched by the keys, the command pressed).
    const cDisabledWindow disabled(this);
    Err::Catch(
        [&] {
            // PropertyList fills extra with fields that the query carries but the user is not to
            // see; showList hides their columns.
            QStringList extra;
            std::unique_ptr<cPagedQuery> q = mDBDelList::PropertyList(query, m_propertyColumns, kKeys[0], extra);
            showList(0, std::move(q), extra);
        },
        [this](const TvError &e) { showListError(e); });
}

void fDBDel::runBrokerList(const mAgentQuery::BoundSql &sql, const QString &items, const QString &order)
{
    const cDisabledWindow disabled(this);
    Err::Catch(
        [&] {
            // Case and surrounding blanks do not count: " desc " sorts descending. Any other text,
            // an empty one too, means ascending. The one direction holds for all the keys.
            const bool descending = order.trimmed().compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0;
            QList<cPagedQuery::Term> terms;
            for (const QString &k : mDBDelList::GyosyaSortKeys(items))
                terms << cPagedQuery::Term{k, descending};
            const mDBDelList::Shown shown = mDBDelList::ListSelect(sql.sql, terms, m_brokerColumns, kKeys[1]);
            auto q = std::make_unique<cPagedQuery>();
            mShellTv::ConnectDataControl(*q);
            // The search's values stay bound parameters beside the statement; they have to be
            // passed along with it, in its order.
            q->SetSource(shown.sql, sql.params);
            // Marks are kept by this key and not by row position, so MarkedKeys depends on it.
            q->SetKeyField(kKeys[1]);
            q->SetOrder(shown.terms);
            showList(1, std::move(q), shown.extra);
        },
        [this](const TvError &e) { showListError(e); });
}

void fDBDel::showList(int tab, std::unique_ptr<cPagedQuery> query, const QStringList &extra)
{
    cGridView *g = m_list[std::size_t(tab)];
    const QList<mDBDelList::Column> &columns = tab == 0 ? m_propertyColumns : m_brokerColumns;
    // The grid is taken off its stored layout while the columns are made anew, and bound to it
    // again once they are complete.
    g->UnbindLayout();
    g->SetRedraw(false);
    // A fill starts with every row unmarked.
    g->GridModel()->Clear();
    // With no remembered column, the first click on a header sorts ascending.
    m_sortKey[std::size_t(tab)].clear();
    rbnSelect[std::size_t(tab)]->SetValueQuiet(false);
    rbnSelect[std::size_t(tab)]->setText(QStringLiteral("全選択"));
    // Read before the next line, which moves the query away and leaves this pointer empty.
    const long count = query->TotalCount();
    g->SetQuery(std::move(query));
    lbSearchCount[std::size_t(tab)]->setText(QString::number(count) +
                                             (tab == 0 ? QStringLiteral("件") : QStringLiteral("社")));
    const int sel = g->AddColumn(kSelect, kSelect);
    // The model is addressed by logical column and the grid by position. Moving a column changes
    // only its position, so this setting stays with 選択 after the move below.
    cGridModel::Column &selColumn = g->GridModel()->ColumnRef(g->LogicalOf(sel));
    // The cell holds a truth value and shows ■ or □. isMarked compares the shown text, so the two
    // have to change together.
    selColumn.display = [](const QVariant &v) {
        return cGridModel::Truthy(v) ? QStringLiteral("■") : QStringLiteral("□");
    };
    g->MoveColumn(sel, 1);
    for (const mDBDelList::Column &c : columns) {
        const int at = g->ColIndex(c.key);
        // A column the query does not deliver is skipped; position 0 is the running number's.
        if (at <= 0)
            continue;
        g->SetColWidth(at, c.width);
        // 9 leaves the alignment as the grid has it.
        if (c.align != 9)
            g->SetColAlignment(at, c.align);
        if (c.fixedAlign != 9)
            g->SetFixedAlignment(at, c.fixedAlign);
        g->SetColHidden(at, c.hidden);
        cGridModel::Column &m = g->GridModel()->ColumnRef(g->LogicalOf(at));
        if (c.text != mDBDelList::Text::Plain) {
            const mDBDelList::Text t = c.text;
            m.display = [t](const QVariant &v) { return mDBDelList::CellText(t, v); };
        }
        // The coloured cells are those a double click opens; eventFilter tests the same keyCell.
        if (c.keyCell)
            m.back = QColor(255, 128, 128);
    }
    for (const QString &f : extra) {
        if (const int at = g->ColIndex(f); at > 0)
            g->SetColHidden(at, true);
    }
    // Loaded after the defaults above, so that the user's stored widths and positions win. What
    // must not follow the layout is set after it: 選択 back at position 1 and centred, and the
    // columns the mode hides.
    mVSFlex::LoadGridLayout(kSections[tab], *g, kLayoutCode, true);
    if (const int at = g->ColIndex(kSelect); at > 1)
        g->MoveColumn(at, 1);
    g->SetColAlignment(1, 4);
    g->SetFixedAlignment(1, 4);
    g->SetRowHeight(-1, 225);
    g->SetRowHeight(0, 225);
    if (tab == 0)
        applyModeColumns();
    g->BindLayout(kSections[tab], kLayoutCode, false);
    g->SetRedraw(true);
    g->SetLeftCol(1);
    g->SetTopRow(1);
}

void fDBDel::rbnSelect_Click(int tab, bool &value)
{
    cGridView *g = m_list[std::size_t(tab)];
    cRibbon *r = rbnSelect[std::size_t(tab)];
    // Rows counts the header, so 1 is an empty list. Writing false back lets the button spring up
    // again.
    if (g->Rows() <= 1) {
        value = false;
        return;
    }
    r->setText(value ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    const int sel = g->ColIndex(kSelect);
    // Sets one value for the whole column instead of a cell per row, so rows not read yet are
    // marked too.
    if (sel > 0)
        g->GridModel()->SetColumnAll(g->LogicalOf(sel), value);
}

bool fDBDel::isMarked(int tab, int row) const
{
    cGridView *g = m_list[std::size_t(tab)];
    return g->TextMatrix(row, g->ColIndex(kSelect)) == QStringLiteral("■");
}

// Grid rows count the header as row 0, model rows do not: grid row 1 is model row 0.
void fDBDel::setMark(int tab, int row, bool on)
{
    cGridView *g = m_list[std::size_t(tab)];
    const int sel = g->ColIndex(kSelect);
    if (sel > 0 && row >= 1)
        g->GridModel()->SetCell(row - 1, g->LogicalOf(sel), on);
}

void fDBDel::toggleMark(int tab, int row)
{
    setMark(tab, row, !isMarked(tab, row));
}

void fDBDel::markRelease(int tab, int row, Qt::KeyboardModifiers modifiers)
{
    cGridView *g = m_list[std::size_t(tab)];
    if (row < 1)
        return;
    // Only Shift by itself counts; Shift with Ctrl falls through to the toggling below. The
    // clicked row decides for the whole selection: if it was unmarked, all the selected rows
    // become marked, those marked before too.
    if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier) {
        const bool on = !isMarked(tab, row);
        for (const QModelIndex &i : g->selectionModel()->selectedRows())
            setMark(tab, i.row() + 1, on);
        return;
    }
    // Here each row between the press and the release flips by itself, so a marked row among
    // unmarked ones becomes the unmarked one. The bound on Rows holds off a start row remembered
    // from a longer list.
    const mDBDelList::RowRange r = mDBDelList::MarkRange(mMarkStartRow, row);
    for (int i = r.from; i <= r.to && i < g->Rows(); ++i)
        toggleMark(tab, i);
}

void fDBDel::sortList(int tab, int col)
{
    cGridView *g = m_list[std::size_t(tab)];
    const QString key = g->ColKey(col);
    if (key == kSelect || col < 1)
        return;
    if (tab == 0 && g->Rows() <= 1)
        return;
    bool &descending = m_sortDescending[std::size_t(tab)];
    // Another click on the same header turns the direction round; a different header starts
    // ascending.
    descending = m_sortKey[std::size_t(tab)] == key ? !descending : false;
    m_sortKey[std::size_t(tab)] = key;
    QList<cGridModel::SortTerm> terms{{g->LogicalOf(col), descending}};
    // Rows equal in the clicked column stand in 物件番号 order, in the same direction.
    if (tab == 0 && key != kKeys[0])
        terms << cGridModel::SortTerm{g->GridModel()->ColumnOfKey(kKeys[0]), descending};
    const bool ok = Err::Catch([&] { g->GridModel()->Sort(terms); }, [this](const TvError &e) { showListError(e); });
    if (!ok)
        return;
    const QString header = g->TextMatrix(0, col);
    // The sort is remembered so that the next run of the list keeps it: for properties in the
    // kind's sort settings, where true stands for ascending, for brokers in the shared state by
    // the header's caption.
    if (tab == 0) {
        m_query->RememberHeaderSort(mDBDelList::RememberedSortItem(header, gTrainName, gStationName), !descending);
    } else {
        AgentListState().gGyosyaSortItems = header;
        AgentListState().gGyosyaSortOrder = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    }
}

void fDBDel::columnMoved(int tab, int, int, int newVisual)
{
    cGridView *g = m_list[std::size_t(tab)];
    // Positions 0 and 1 are the running number's and 選択's.
    const int to = newVisual + 1;
    if (to > 1 || g->ColKey(to) == kSelect)
        return;
    g->MoveColumn(to, mDBDelList::DropTarget(to));
    Err::Catch([&] { mVSFlex::SaveGridLayout(kSections[tab], *g, kLayoutCode); }, [](const TvError &) {});
}

// Gives the grids their mouse and key behaviour and the tools their help. Returning true keeps an
// event from the control; false lets it work as usual.
bool fDBDel::eventFilter(QObject *watched, QEvent *event)
{
    for (int tab = 0; tab < 2; ++tab) {
        cGridView *g = m_list[std::size_t(tab)];
        // While the first tab is being built, the second grid does not exist yet.
        if (!g)
            continue;
        if (watched == g->viewport()) {
            auto *me = dynamic_cast<QMouseEvent *>(event);
            // Leaves the loop, not just this test: events of the viewport other than mouse events
            // go on to the base class.
            if (!me)
                break;
            const QModelIndex idx = g->indexAt(me->position().toPoint());
            // Converts to the grid's own counting, where row 0 is the header and column 0 the
            // running number: the first cell at model row 0 and visual column 0 becomes row 1,
            // column 1. Outside the cells both are -1.
            const int row = idx.isValid() ? idx.row() + 1 : -1;
            const int col = idx.isValid() ? g->horizontalHeader()->visualIndex(idx.column()) + 1 : -1;
            const QString key = col > 0 ? g->ColKey(col) : QString();
            const QList<mDBDelList::Column> &columns = tab == 0 ? m_propertyColumns : m_brokerColumns;
            const bool keyCell =
                row >= 1 && std::any_of(columns.cbegin(), columns.cend(),
                                        [&key](const mDBDelList::Column &c) { return c.keyCell && c.key == key; });
            switch (event->type()) {
            case QEvent::MouseButtonPress:
                // Start of a possible drag over the marks; markRelease takes the range from here.
                if (col == 1)
                    mMarkStartRow = row;
                // Swallowed, so a right press does not move the current cell or the selection.
                if (me->button() == Qt::RightButton)
                    return true;
                break;
            case QEvent::MouseButtonRelease:
                if (me->button() != Qt::RightButton && row >= 1 && key == kSelect)
                    markRelease(tab, row, me->modifiers());
                break;
            case QEvent::MouseMove:
                g->viewport()->setCursor(keyCell ? Qt::PointingHandCursor : Qt::ArrowCursor);
                break;
            case QEvent::MouseButtonDblClick:
                if (keyCell) {
                    OpenRow(tab, row);
                    return true;
                }
                break;
            default:
                break;
            }
            return false;
        }
        if (watched == g && event->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(event);
            if (ke->key() == Qt::Key_Space) {
                // Space marks only when the current cell is in 選択, which stands at visual 0. In
                // other cells it is swallowed as well, so the grid does not act on it.
                const QModelIndex i = g->currentIndex();
                if (i.isValid() && g->horizontalHeader()->visualIndex(i.column()) == 0)
                    toggleMark(tab, i.row() + 1);
                return true;
            }
            return false;
        }
        if (watched == g->horizontalHeader() && event->type() == QEvent::MouseButtonPress) {
            const auto *me = static_cast<QMouseEvent *>(event);
            const int logical = g->horizontalHeader()->logicalIndexAt(me->position().toPoint());
            // Beside the last column there is no section: a right press ends here and other
            // buttons pass.
            if (logical < 0)
                return me->button() == Qt::RightButton;
            // The 選択 header does not sort.
            return g->ColKey(g->horizontalHeader()->visualIndex(logical) + 1) == kSelect;
        }
    }
    if (event->type() == QEvent::Enter) {
        for (QPushButton *b : m_tools) {
            if (watched == b)
                showHelp(b->objectName());
        }
    } else if (watched == m_toolsPanel && event->type() == QEvent::MouseMove) {
        // Moves come in a stream, so the box is cleared only when it holds text.
        if (!rtfDB->toPlainText().isEmpty())
            rtfDB->clear();
    }
    return QWidget::eventFilter(watched, event);
}

void fDBDel::headerMenuAt(int tab, const QPoint &pos)
{
    // Beside the last column no menu; the 選択 header opens none either.
    cGridView *g = m_list[std::size_t(tab)];
    QHeaderView *h = g->horizontalHeader();
    const int logical = h->logicalIndexAt(pos);
    if (logical < 0)
        return;
    const int col = h->visualIndex(logical) + 1;
    if (g->ColKey(col) == kSelect)
        return;
    // Just below the header cell, at its left edge.
    ShowAlignMenu(tab, col, h->mapToGlobal(QPoint(h->sectionViewportPosition(logical), h->height())));
}

void fDBDel::ShowAlignMenu(int tab, int col, const QPoint &globalPos)
{
    cGridView *g = m_list[std::size_t(tab)];
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("popAlign"));
    menu.setProperty("Tag", QString::number(col));
    struct Item
    {
        const char *name, *text;
        int code;
    };
    // The codes are the grid's alignments: 1 left, 4 centre, 7 right, 9 automatic. They travel as
    // the actions' data and are read back after the choice.
    const Item items[] = {{"popAlign_Left", "左寄せ", 1},
                          {"popAlign_Center", "中央寄せ", 4},
                          {"popAlign_Right", "右寄せ", 7},
                          {"popAlign_General", "自動", 9}};
    for (const Item &i : items) {
        QAction *a = menu.addAction(QString::fromUtf8(i.text));
        a->setObjectName(QLatin1String(i.name));
        a->setCheckable(true);
        a->setData(i.code);
    }
    mAlignMenu::TickAlignment(menu, g->ColAlignment(col));
    menu.addSeparator();
    QAction *frozen = menu.addAction(QStringLiteral("固定列にする"));
    frozen->setObjectName(QStringLiteral("popAlign_Frozen"));
    QAction *fit = menu.addAction(QStringLiteral("列幅を最適化"));
    fit->setObjectName(QStringLiteral("popAlign_AutoSize"));
    QAction *fitAll = menu.addAction(QStringLiteral("全ての列幅を最適化"));
    fitAll->setObjectName(QStringLiteral("popAlign_AllAutoSize"));
    QAction *chosen = ExecMenu ? ExecMenu(menu, globalPos) : nullptr;
    if (!chosen)
        return;
    const cWaitCursor wait;
    if (chosen == frozen) {
        g->SetFrozenCols(col);
        SaveActiveListLayout(tab);
    } else if (chosen == fit) {
        g->AutoSizeCol(col);
        SaveActiveListLayout(tab);
    } else if (chosen == fitAll) {
        // Starts at 1, leaving out the running number's column.
        for (int c = 1; c < g->Cols(); ++c)
            g->AutoSizeCol(c);
        SaveActiveListLayout(tab);
    } else {
        // Only the alignment items are left here. ChooseAlignment gets the section and layout code
        // along with the choice, while the other commands store the layout through
        // SaveActiveListLayout.
        const int code = chosen->data().toInt();
        Err::Catch([&] { g->ChooseAlignment(col, code, kSections[tab], kLayoutCode); }, [](const TvError &) {});
    }
}

// A layout that cannot be written is passed over; the grid keeps its new look for now.
void fDBDel::SaveActiveListLayout(int tab)
{
    Err::Catch([&] { mVSFlex::SaveGridLayout(kSections[tab], *m_list[std::size_t(tab)], kLayoutCode); },
               [](const TvError &) {});
}

// ---------------------------------------------------------------------------------------------------------------
// Opening a row in its master

void fDBDel::OpenRow(int tab, int row)
{
    cGridView *g = m_list[std::size_t(tab)];
    const QString number = g->TextMatrix(row, g->ColIndex(kKeys[tab]));
    if (number.isEmpty())
        return;
    if (tab == 0) {
        const qint32 n = number.toInt();
        gOpenedBukkenNo = n;
        bool deleted = false;
        QVariant kind;
        if (!Err::Catch(
                [&] {
                    // Looks the property up again, because the list may be older than the
                    // database: a row deleted since it was read is told to the user instead of
                    // being opened.
                    cDatabase db(MainDb::Acquire());
                    cRecordset rs = db.OpenRecordset(m_query->mSQLString.SourceQuery(QStringLiteral("std0")) +
                                                         QStringLiteral(" WHERE 物件番号=?"),
                                                     {n});
                    deleted = rs.Eof();
                    if (!deleted)
                        kind = rs.Field(QStringLiteral("種別"));
                },
                [this](const TvError &e) { showListError(e); }))
            return;
        if (deleted) {
            Prompt::MsgBox(QStringLiteral("物件番号：%1は「削除」されています！！").arg(n), Mb::OKOnly | Mb::Critical,
                           QStringLiteral("物件データチェック"));
            return;
        }
        // Kept so that Check_Est_Status can put the kind back after the master. With 全て chosen and
        // a property of kind 2, gCurrentSyubetu goes from 5 to 2 for the master and back to 5.
        mSyubetuBeforeEdit = gCurrentSyubetu;
        // Over all kinds the master opens on the property's own kind.
        if (gCurrentSyubetu == 5)
            gCurrentSyubetu = qint32(Vb::Val(kind.toString()));
        if (!cEstStore::IsKind(gCurrentSyubetu)) {
            cEstStore::TellBadKind(QStringLiteral("物件データチェック"));
            gCurrentSyubetu = mSyubetuBeforeEdit;
            return;
        }
        qint32 id = -1;
        {
            const cDisabledWindow disabled(this);
            id = ShowSingle ? ShowSingle(*this, n) : -1;
        }
        // When the master has opened, the changed kind stays until Check_Est_Status; otherwise it
        // goes back at once.
        if (id > 0)
            hide();
        else
            gCurrentSyubetu = mSyubetuBeforeEdit;
        return;
    }
    const QString kind = g->TextMatrix(row, g->ColIndex(QStringLiteral("業者種別")));
    // A grant here opens this broker alone; only the broker bulk edit keeps its grant for the window.
    if (kind.contains(QStringLiteral("オ")) && !mOwnerPasswordOk) {
        Prompt::MsgBox(QStringLiteral("オーナーの情報が含まれる業者を開く場合、パスワードが必要となります。\r\n"),
                       Mb::OKOnly | Mb::Exclamation, QStringLiteral("業者表示"));
        // -1 means the password was accepted. Any other result leaves the broker closed.
        if (m_session.ShowPasswordInput(1) != -1)
            return;
    }
    IEstAgentMaster *master = EstNeighbours().agentMaster;
    if (!master)
        return;
    master->Open(this, m_handle, 2, number, QString(), true);
    hide();
}

// Puts back the kind that OpenRow may have changed for the master, then shows what was edited
// there.
void fDBDel::Check_Est_Status()
{
    gCurrentSyubetu = mSyubetuBeforeEdit;
    RefreshOpenedBukkenRow();
}

void fDBDel::RefreshOpenedBukkenRow()
{
    // The list runs again over its own order: a row that left the list's class or kind goes, a changed cell
    // shows its new value; marks stay with their rows.
    cGridView *g = m_list[0];
    if (!g->Query())
        return;
    const int top = g->TopRow();
    const int leftCol = g->LeftCol();
    const bool ok =
        Err::Catch([&] { g->GridModel()->Requery(); },
                   [](const TvError &e) {
                       if (e.Number() != 32755)
                           Prompt::MsgBox(Err::InfoText(e), Mb::OKOnly | Mb::Exclamation, QStringLiteral("エラー情報"));
                   });
    if (!ok)
        return;
    const long count = g->Query()->TotalCount();
    lbSearchCount[0]->setText(QString::number(count) + QStringLiteral("件"));
    // The list may have become shorter. A top row of 50 in a list now of 40 properties (41 rows
    // with the header) becomes 40; an empty list gives 1.
    g->SetTopRow(std::min(top, std::max(1, g->Rows() - 1)));
    g->SetLeftCol(leftCol);
}

// Returns the keys of the marked rows in list order, by one of two ways: all rows but the
// exceptions after 全選択, or only the rows marked one by one.
QList<qint32> fDBDel::MarkedKeys(int tab) const
{
    cGridView *g = m_list[std::size_t(tab)];
    const int sel = g->ColIndex(kSelect);
    cPagedQuery *q = g->Query();
    if (sel <= 0 || !q)
        return {};
    const int logical = g->LogicalOf(sel);
    const cGridModel *model = g->GridModel();
    if (cGridModel::Truthy(model->ColumnAllValue(logical))) {
        // After 全選択 every row is marked, rows not read yet too, but those unmarked since.
        const QHash<QString, QVariant> own = model->OwnValues(logical);
        const int keyField = q->FieldIndex(q->KeyField());
        // The rows come in pages, so all have to be loaded before they are walked. A row counts
        // unless it has a value of its own that says unmarked: 500 rows with 2 unmarked after 全選択
        // give 498 keys.
        q->LoadAll();
        QList<qint32> out;
        for (long r = 0; r < q->KnownRows(); ++r) {
            const QString key = q->Value(r, keyField).toString();
            const auto it = own.constFind(key);
            if (it == own.cend() || cGridModel::Truthy(it.value()))
                out << qint32(Vb::Val(key));
        }
        return out;
    }
    const QStringList keys = model->OwnKeys(logical, true);
    // A key that is no longer in the list gets a negative row and is left out below.
    const QList<long> rows = q->RowsOfKeys(keys);
    QList<std::pair<long, qint32>> order;
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (rows[i] >= 0)
            order.append({rows[i], qint32(Vb::Val(keys[i]))});
    // The pairs sort by row first, so the run follows the list and not the order of marking: key
    // 30 in row 7 and key 12 in row 2 give 12, then 30.
    std::sort(order.begin(), order.end());
    QList<qint32> out;
    for (const auto &o : order)
        out << o.second;
    return out;
}

// Checks the right, the marks and, for an edit, the settings, asks the user, and then lets
// cDBDelRun work through the keys with one function per unit. After a run, stopped early or not,
// the list is read again and the count is logged.
void fDBDel::pbDel_Click(int index)
{
    if (index != 0 && index != 1)
        return;
    const auto t = std::size_t(index);
    const bool del = m_mode[t][0]->Value(), edit = m_mode[t][1]->Value();
    const QString subject = index == 0 ? QStringLiteral("物件情報") : QStringLiteral("業者情報");
    if (!m_session.CheckFormAccessAuthority()) {
        const QString w = del ? QStringLiteral("削除") : edit ? QStringLiteral("一括編集") : QString();
        Prompt::MsgBox(w + QStringLiteral("する権限がありません。"), Mb::OKOnly | Mb::Critical, subject + w);
        return;
    }
    if (!del && !edit)
        return;
    // Pressed by the keys, the button has the focus again after its run, not the next control.
    const cFocusKept keep(pbDel[t]);
    // Filled only on the delete path once all questions are answered, because the window has to
    // take input until then. The edit path disables just its button.
    std::optional<cDisabledWindow> disabled;
    cWaitCursor wait;
    const QList<qint32> keys = MarkedKeys(index);
    // Gathering the marks may read the whole list, hence the wait cursor; it is gone before the
    // first message box.
    wait.Release();
    const qint32 count = qint32(keys.size());
    const QString unitWord = index == 0 ? QStringLiteral("件") : QStringLiteral("社");
    const QString counted = index == 0 ? QStringLiteral("件の物件は、") : QStringLiteral("社の業者は、");
    cRunProgress progress(this);
    cDBDelRun::Outcome out;
    if (del) {
        const QString title = subject + QStringLiteral("削除");
        if (count <= 0) {
            Prompt::MsgBox(QStringLiteral("削除するデータがありません！！"), Mb::OKOnly | Mb::Information, title);
            return;
        }
        if (Prompt::MsgBox(QString::number(count) +
                               (index == 0 ? QStringLiteral("件の物件情報を削除します。")
                                           : QStringLiteral("社の業者情報を削除します。")) +
                               QStringLiteral("\r\n\r\nよろしいですか？"),
                           Mb::OKCancel | Mb::Exclamation | Mb::DefaultButton2, title) != Mb::OK)
            return;
        // Password 1 is asked when at least one marked broker is an owner, otherwise 0.
        const bool owner = index == 1 && mDBDelBulk::AnyOwner(keys);
        if (m_session.ShowPasswordInput(owner ? 1 : 0) != -1)
            return;
        disabled.emplace(this);
        if (index == 0) {
            cDBDelRun run(progress, QStringLiteral("物件一括削除"), QStringLiteral("物件情報を削除中・・・"), counted,
                          QStringLiteral("削除"));
            // Looked up once for the whole run and lent to each delete, instead of being searched
            // again per property. It has to live until Run returns.
            const QSet<qint32> withFiles = mDBDelBulk::PropertiesWithFiles(cImageObject::Program());
            // Run gets a function for a single property, an empty one in the place where the
            // broker edit passes its password check, and one that deletes a set of properties
            // together.
            out = run.Run(
                keys,
                [&withFiles](const cDatabase &db, qint32 n) {
                    mDBDelBulk::DeleteBukken(db, n, cImageObject::Program(), &withFiles);
                },
                {},
                [&withFiles](const cDatabase &db, const QList<qint32> &set) {
                    mDBDelBulk::DeleteBukkenSet(db, set, cImageObject::Program(), &withFiles);
                });
        } else {
            cDBDelRun run(progress, QStringLiteral("業者一括削除"), QStringLiteral("業者情報を削除中・・・"), counted,
                          QStringLiteral("削除"));
            out = run.Run(keys, [](const cDatabase &db, qint32 n) { mDBDelBulk::DeleteGyosya(db, n); });
        }
    } else {
        const QString title = subject + QStringLiteral("一括編集");
        const bool anyBox = index == 0 ? [&] {
            // A box number may have no box behind it, so the pointer is tested first.
            for (int i = 0; i < 18; ++i)
                if (m_panels->Box(i) && m_panels->Box(i)->isChecked())
                    return true;
            return false;
        }()
                                       : m_panels->BoxG()->isChecked();
        if (!anyBox) {
            Prompt::MsgBox(QStringLiteral("「設定条件」から一括編集したい項目にチェックをつけてください。"),
                           Mb::OKOnly | Mb::Critical, title);
            return;
        }
        if (index == 1 && m_panels->BoxG()->isChecked() && m_panels->GyosyaKind() == 0) {
            Prompt::MsgBox(QStringLiteral("編集したい種別にチェックをつけてください。"), Mb::OKOnly | Mb::Critical,
                           title);
            return;
        }
        if (count <= 0) {
            Prompt::MsgBox(QStringLiteral("編集するデータを選択してください。"), Mb::OKOnly | Mb::Information, title);
            return;
        }
        if (index == 0) {
            mDBDelBulk::BukkenEdit s = m_panels->BukkenSettings();
            // The check may change the settings, so the broker tags go back to the panel even when
            // it refuses them. The summary and the run below use the settings as the check left
            // them.
            const bool ok = mDBDelBulk::ValidateBukkenEdit(s, gTrainName, gStationName);
            m_panels->SetGyosyaTags(s.gyosyaTag);
            if (!ok)
                return;
            if (Prompt::MsgBox(mDBDelBulk::BukkenEditSummary(s, count, gTrainName, gStationName),
                               Mb::OKCancel | Mb::Information | Mb::DefaultButton2, title) != Mb::OK)
                return;
            pbDel[t]->setEnabled(false);
            cDBDelRun run(progress, QStringLiteral("物件一括編集"), QStringLiteral("物件情報を更新中・・・"), counted,
                          QStringLiteral("設定"));
            out = run.Run(keys, [&s](const cDatabase &db, qint32 n) {
                mDBDelBulk::EditBukken(db, n, s, cImageObject::Program());
            });
        } else {
            const bool kindBox = m_panels->BoxG()->isChecked();
            const qint32 newKind = m_panels->GyosyaKind();
            if (Prompt::MsgBox(mDBDelBulk::GyosyaEditSummary(kindBox, m_panels->GyosyaKindCaptions(), count),
                               Mb::OKCancel | Mb::Information | Mb::DefaultButton2, title) != Mb::OK)
                return;
            pbDel[t]->setEnabled(false);
            cDBDelRun run(progress, QStringLiteral("業者一括編集"), QStringLiteral("業者情報を更新中・・・"), counted,
                          QStringLiteral("設定"));
            // The owner password is asked once per window, between units, never inside one.
            out = run.Run(
                keys, [&](const cDatabase &db, qint32 n) { mDBDelBulk::EditGyosya(db, n, kindBox, newKind); },
                [&](cDBDelRun &r, qint32 n) {
                    if (mOwnerPasswordOk)
                        return true;
                    qint32 old = 0;
                    try {
                        old = mDBDelBulk::StoredGyosyaKind(cDatabase(MainDb::Acquire()), n);
                    } catch (const TvError &) {
                        return true; // the unit reports it
                    }
                    // The password is needed when the stored or the new kind is 4 or more. From 3
                    // to 2 passes without it; from 4 to 2 or from 2 to 4 asks.
                    if (old < 4 && newKind < 4)
                        return true;
                    // What has been done so far is committed before the dialog opens, so no open
                    // transaction waits for the user.
                    if (!r.CommitNow())
                        return false;
                    mOwnerPasswordOk = m_session.ShowPasswordInput(1) == -1;
                    return mOwnerPasswordOk;
                });
        }
    }
    // Runs the statement as it stands, so a search stays in force; the refill also clears the
    // marks.
    if (index == 0)
        runPropertyList(m_query->mSQLString.MakeQuery());
    else
        runBrokerList(AgentListState().gGyosyaListSQL, AgentListState().gGyosyaSortItems,
                      AgentListState().gGyosyaSortOrder);
    // Logs the units really done, which can be fewer than were marked when the run was stopped.
    mLogData::WriteLog(gLoggingEnabled, del ? QStringLiteral("一括削除") : QStringLiteral("一括編集"),
                       QStringLiteral("データメンテ"), subject, QString::number(out.done) + unitWord);
    disabled.reset();
    // The refusals above all return before the button is disabled, so this is the only place that
    // has to enable it again.
    pbDel[t]->setEnabled(true);
}

void fDBDel::DisconnectListData()
{
    // No statement of the lists may be open on the file while it is compacted or replaced.
    for (cGridView *g : m_list)
        g->GridModel()->Clear();
}

// The counterpart of DisconnectListData: both lists were emptied, so both are read again,
// whichever tab is up.
void fDBDel::ConnectListData()
{
    runPropertyList(m_query->mSQLString.MakeQuery());
    runBrokerList(AgentListState().gGyosyaListSQL, AgentListState().gGyosyaSortItems,
                  AgentListState().gGyosyaSortOrder);
}

void fDBDel::pbCompact_Click()
{
    const QString title = QStringLiteral("データベース最適化");
    if (Prompt::MsgBox(QStringLiteral("データベースを最適化します。\r\nネットワーク上で") + gSystemName +
                           QStringLiteral("を使用している場合は全て終了させてください。\r\nよろしいですか？"),
                       Mb::OKCancel | Mb::Exclamation, title) != Mb::OK)
        return;
    const cWaitCursor wait;
    const cDisabledWindow disabled(this);
    // The order is needed: linked windows and list queries let go of the file first, then it is
    // compacted, and only then do the lists read it again.
    CloseLinkedWindows();
    DisconnectListData();
    mDBDelTools::CompactMainDatabase();
    ConnectListData();
    mLogData::WriteLog(gLoggingEnabled, QStringLiteral("最適化"), QStringLiteral("データメンテ"),
                       QStringLiteral("データベース"));
}

void fDBDel::pbDBbkup_Click()
{
    const QString title = QStringLiteral("データベース保存");
    if (Prompt::MsgBox(QStringLiteral("現在使用しているデータベースを名前を付けて保存します。\r\nよろしいですか？"),
                       Mb::OKCancel | Mb::Exclamation, title) != Mb::OK)
        return;
    const QDate day = Clock::Today();
    const QString folder = Prompt::Get()->ChooseFolder(mDBDelFrame::SaveFolderTitle(day), mDBDelTools::DbFolder());
    if (folder.isEmpty())
        return;
    QPushButton *button = m_tools[2];
    const cWaitCursor wait;
    const cFocusKept keep(button);
    button->setEnabled(false);
    CloseLinkedWindows();
    // The lists are released for the saving and read again whether or not it worked; only the log
    // entry depends on the result.
    DisconnectListData();
    const QString target = mDBDelTools::SaveTarget(folder, day);
    const bool saved = mDBDelTools::SaveMainDatabase(target);
    ConnectListData();
    if (saved)
        mLogData::WriteLog(gLoggingEnabled, QStringLiteral("保存"), QStringLiteral("データメンテ"),
                           QStringLiteral("データベース"), target);
    button->setEnabled(true);
}

void fDBDel::pbRestore_Click()
{
    const QString title = QStringLiteral("データベース呼出");
    // The right, the warning, the password and the choice of a file come first. Until all have
    // passed, nothing open is touched.
    if (!m_session.CheckFormAccessAuthority()) {
        Prompt::MsgBox(QStringLiteral("データベース呼出する権限がありません。"), Mb::OKOnly | Mb::Critical, title);
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("保存したデータベースを呼び出します。\r\n現在使用しているデータベースは呼び出した"
                                      "データベースに上書きされます。\r\nよろしいですか？"),
                       Mb::OKCancel | Mb::Exclamation | Mb::DefaultButton2, title) != Mb::OK)
        return;
    if (m_session.ShowPasswordInput(0) != -1)
        return;
    const QString chosen = Prompt::Get()->ChooseOpenFile(title, mDBDelTools::DbFolder(),
                                                         QStringLiteral("データベースファイル (*Q7KapDB.db)"));
    if (chosen.isEmpty())
        return;
    // A choice refused here leaves the linked windows and the lists as they are.
    if (mDBDelTools::CheckRestoreChoice(chosen) != mDBDelTools::Restore::Done)
        return;
    const cWaitCursor wait;
    const cDisabledWindow disabled(this);
    CloseLinkedWindows();
    DisconnectListData();
    const mDBDelTools::Restore r = mDBDelTools::PlaceRestoreChoice(chosen);
    // Read again whatever the result, since the tables held in memory come from the file that may
    // just have been replaced.
    Err::Catch([] { mShellTv::LoadMasterTables(); }, [this](const TvError &e) { showListError(e); });
    // Only after a replacement do the settings and check grids start afresh, as their entries were
    // filled from the former database. The lists follow, over the new one.
    if (r == mDBDelTools::Restore::Done) {
        m_panels->ResetConditions(0, true);
        m_panels->ResetConditions(1, true);
        m_panels->FillCheckGrids(gCurrentSyubetu);
    }
    ConnectListData();
    if (r == mDBDelTools::Restore::Done)
        mLogData::WriteLog(gLoggingEnabled, QStringLiteral("呼出"), QStringLiteral("データメンテ"),
                           QStringLiteral("データベース"), QFileInfo(chosen).fileName());
}

void fDBDel::pbPicture_Click()
{
    const QString title = QStringLiteral("画像有無");
    if (Prompt::MsgBox(QStringLiteral("画像の有無をチェックします。\r\nネットワーク上で") + gSystemName +
                           QStringLiteral("を使用している場合は全て終了させてください。\r\nよろしいですか？"),
                       Mb::OKCancel | Mb::Exclamation, title) != Mb::OK)
        return;
    // The second question, about the long running time, is asked once per window; after an OK only
    // the first one comes back.
    if (!mGazoConfirmed) {
        if (Prompt::MsgBox(QStringLiteral("画像の有無のチェックは全ての画像フォルダから画像を探しにいく為、\r\n"
                                          "非常に時間がかかりますがよろしいですか？"),
                           Mb::OKCancel | Mb::Exclamation | Mb::DefaultButton2, title) != Mb::OK)
            return;
        mGazoConfirmed = true;
    }
    cWaitCursor wait;
    {
        const cDisabledWindow disabled(this);
        cRunProgress progress(this);
        mDBDelPicture::GazoCheck(progress, cImageObject::Program());
        // The lists are read again so that they show what the check has changed.
        ConnectListData();
        mLogData::WriteLog(gLoggingEnabled, QStringLiteral("画像有無"), QStringLiteral("データメンテ"),
                           QStringLiteral("データベース"));
    }
    wait.Release();
    show();
    activateWindow();
}
