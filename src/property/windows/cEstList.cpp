/*
 * Fills and drives the list of properties, with its buttons, menus, status panels and stored
 * column layout. A command changes the shared query object m_sql (sort, source or whole query) and
 * hands the text from MakeQuery to DBQuery_Search, which binds it to the grid, applies the layout
 * of the current kind and emits Filled. Opening a row loads the record into the form state and
 * then sets the edit mode. The constructor makes the buttons and menus; Setup has to follow before
 * button clicks and grid events have an effect.
 */
#include "property/windows/cEstList.h"

#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/BgrColor.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "core/cWaitCursor.h"
#include "data/cPagedQuery.h"
#include "data/cSQLStringX.h"
#include "data/mPagedList.h"
#include "property/EstControls.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "property/cEstListRules.h"
#include "property/cEstListSummary.h"
#include "property/cEstLoad.h"
#include "property/cEstModes.h"
#include "property/cEstModified.h"
#include "property/cEstRecord.h"
#include "property/cEstStore.h"
#include "property/windows/EstCursors.h"
#include "property/windows/cEstBinder.h"
#include "property/windows/cEstMastState.h"
#include "property/windows/cEstWidgets.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/dSortChgEx.h"
#include "ui/dTextFind.h"
#include "ui/mAlignMenu.h"
#include "ui/mVSFlex.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolTip>
#include <optional>

namespace {
// The column that identifies a row: stored cursor positions, row searches and the opening of a
// property go by it, so a list query has to deliver this field.
const QString kKey = QStringLiteral("物件番号");

// The window takes no input while its list is filled, as the original's disabled form took none and still showed
// its controls as they were: disabling the window in Qt greys every control and repaints the whole window after
// the fill, which was most of the time a fill took beyond its query.
class cInputHold : public QObject
{
public:
    // The filter sits on the application because Qt delivers input straight to the child widgets,
    // where a filter on the window alone would not see it. The hold lasts exactly as long as this
    // object.
    explicit cInputHold(QWidget &window) : m_window(window) { qApp->installEventFilter(this); }
    ~cInputHold() override { qApp->removeEventFilter(this); }
    cInputHold(const cInputHold &) = delete;
    cInputHold &operator=(const cInputHold &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            // Swallows input for the window and the widgets inside it. A dialog is a window of its
            // own, so isAncestorOf is false for it and a message box can still be answered. Paint
            // and timer events are not listed above and pass through.
            if (auto *w = qobject_cast<QWidget *>(watched); w && (w == &m_window || m_window.isAncestorOf(w)))
                return true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget &m_window;
};

// Handler for both guarded parts of DBQuery_Search: a failed fill ends in a message, not in an
// exception reaching the command that asked for it. Error 3011 gets the text about another user's
// edit, with the advice to use the refresh button.
void ListFillError(const TvError &e)
{
    if (e.Number() == 3011)
        Prompt::MsgBox(QStringLiteral("他のユーザーが編集しているため一覧を更新できません。\r\n"
                                      "再表示ボタンをクリックしてください。"),
                       Mb::OKOnly | Mb::Exclamation, QString());
    else
        Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString());
}
} // namespace

// The host's window becomes the Qt parent, so this object is destroyed with the window at the
// latest. Menu entries are connected here already; button clicks, grid signals and event filters
// wait for Setup.
cEstList::cEstList(cEstWidgets &widgets, cEstMastState &state, IEstMastHost &host, cGridView *grid,
                   QStatusBar *statusBar)
    : QObject(&host.Window()), m_host(host), m_ctx(state.ctx), m_form(state.form), m_w(widgets), m_sql(state.sql),
      m_grid(grid), m_status(statusBar)
{
    BuildButtons();
    BuildMenus();
}

cEstList::~cEstList() = default;

// Uses no member of the list. The four panels are registered as StatusPanel 1 to 4, and Setup
// later decides which pair is visible. Panel 1 alone has a stretch, so it takes the spare width.
QStatusBar *cEstList::MakeStatusBar(QWidget *parent, cEstWidgets &w)
{
    auto *bar = new QStatusBar(parent);
    w.Add(EstCtl::StatusBar1, bar);
    bar->setSizeGripEnabled(false);
    for (int i = 1; i <= 4; ++i) {
        auto *panel = new QLabel(bar);
        w.Add(EstCtl::StatusPanel(i), panel);
        if (i == 1) {
            panel->setProperty("Key", QStringLiteral("COUNT"));
            panel->setAccessibleName(QStringLiteral("物件数"));
        }
        bar->addWidget(panel, i == 1 ? 1 : 0);
    }
    return bar;
}

// Opening, sorting, searching and refreshing begin with this test and do nothing under a call type
// other than 0.
bool cEstList::IsMain() const
{
    return m_form.MasterCallType == 0;
}

// Together with Code() this names where the column layout is stored, one place per kind: kind 2
// gives Bukken2 here and B2 there. Both read mSyubetu at the moment of the call, so the kind must
// be set before a layout is loaded or saved.
QString cEstList::Section() const
{
    return QStringLiteral("Bukken") + QString::number(m_form.mSyubetu);
}

QString cEstList::Code() const
{
    return QStringLiteral("B") + QString::number(m_form.mSyubetu);
}

// Computer name and window handle are both in the file name, so two windows, or two computers on
// one folder, do not share search items. Computer PC7 with handle 1234 gives
// B_system/PC71234EstSrchItems.ini. No separator is added after gAppPath, which must end in one.
QString cEstList::SearchFilePath() const
{
    return gAppPath + QStringLiteral("B_system/") + gComputerName + QString::number(m_host.WindowHandle()) +
           QStringLiteral("EstSrchItems.ini");
}

// Without the button frame or its horizontal layout no button is made. Setup copes with that,
// because it skips names it does not find.
void cEstList::BuildButtons()
{
    QWidget *frame = m_w.W(EstCtl::frButton(0));
    auto *row = frame ? qobject_cast<QHBoxLayout *>(frame->layout()) : nullptr;
    if (!row)
        return;
    struct Button
    {
        EstCtl::Control name;
        const char *caption, *accessible;
    };
    // After the refresh button, before the count panel.
    int at = row->indexOf(m_w.W(EstCtl::pnCount));
    for (const Button &b : {Button{EstCtl::pbReset, "検索リセット", ""}, Button{EstCtl::pbSort, " 複数ソート", ""},
                            Button{EstCtl::pbSearch, " 検索", ""}, Button{EstCtl::pbQuick, "", "クイック検索"},
                            Button{EstCtl::pbInitialize, "", "一覧表初期化"}}) {
        auto *button = new QPushButton(QString::fromUtf8(b.caption), frame);
        m_w.Add(b.name, button);
        // A click on these buttons leaves the keyboard focus where it was, for instance in the
        // list.
        button->setFocusPolicy(Qt::NoFocus);
        // Entries with an accessible name are the narrow ones: they show only an ellipsis, and the
        // name doubles as the tooltip.
        if (*b.accessible) {
            button->setAccessibleName(QString::fromUtf8(b.accessible));
            button->setToolTip(QString::fromUtf8(b.accessible));
            button->setText(QStringLiteral("…"));
            button->setFixedWidth(28);
        }
        // With the count panel at index 3 the five buttons go in at 3 to 7 and the panel ends up
        // at 8. If the panel is not in this row, each button goes in before the last item.
        row->insertWidget(at < 0 ? row->count() - 1 : at++, button);
    }
    // Fixed only now, so that the size hint takes the new buttons into account.
    frame->setFixedHeight(frame->sizeHint().height());
}

void cEstList::BuildMenus()
{
    m_popMenu = new QMenu(&m_host.Window());
    m_popMenu->setObjectName(QStringLiteral("popMenu"));
    auto add = [](QMenu *menu, const char *name, const char *text) {
        QAction *a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    connect(add(m_popMenu, "popMenu_Sort", "複数ｿｰﾄ"), &QAction::triggered, this, [this] { pbSort_Click(); });
    QAction *order = add(m_popMenu, "popMenu_Order", "列位置変更");
    connect(order, &QAction::triggered, this, [this] {
        // The order dialog is a hook that may be unset, and it needs a grid that has a query. The
        // layout is saved for each result other than -1.
        if (!ShowOrderDialog || !m_grid->Query())
            return;
        if (ShowOrderDialog(m_grid) != -1)
            SaveLayout();
    });
    connect(add(m_popMenu, "popMenu_Find", "ﾃｷｽﾄ検索"), &QAction::triggered, this,
            [this] { cSingleWindow<dTextFind>::Get().ShowDlg(m_grid, nullptr); });
    connect(add(m_popMenu, "popMenu_Jump", "ｶｰｿﾙｼﾞｬﾝﾌﾟ"), &QAction::triggered, this, [this] {
        const int row = m_grid->Row();
        // The list's first column may be hidden, and a hidden cell cannot be scrolled to: the first shown one.
        int col = 1;
        while (col < m_grid->Cols() - 1 && m_grid->ColHidden(col))
            ++col;
        // Row 0 is the heading, so without a current data row there is nothing to jump to.
        if (row >= 1)
            m_grid->ShowCell(row, col);
    });
    connect(add(m_popMenu, "popMenu_Refresh", "最新の状態に更新"), &QAction::triggered, this, [this] { Refresh(); });

    m_popAlign = new QMenu(&m_host.Window());
    m_popAlign->setObjectName(QStringLiteral("popAlign"));
    struct Align
    {
        const char *name, *text;
        int code;
    };
    for (const Align &a : {Align{"popAlign_Left", "左寄せ", 1}, Align{"popAlign_Center", "中央寄せ", 4},
                           Align{"popAlign_Right", "右寄せ", 7}, Align{"popAlign_Auto", "自動", 9}}) {
        QAction *action = add(m_popAlign, a.name, a.text);
        action->setCheckable(true);
        // The code is kept twice: the click uses the copy in the lambda, while the action data
        // lets code that is handed this menu tell the entries apart.
        action->setData(a.code);
        const int code = a.code;
        connect(action, &QAction::triggered, this, [this, code] { SetColumnAlign(code); });
    }
    m_popAlign->addSeparator();
    connect(add(m_popAlign, "popAlign_Freeze", "固定列にする"), &QAction::triggered, this, [this] {
        // m_alignTag is the column the menu was opened on, written by ShowAlignMenu. It is text so
        // that empty can mean no column yet; toInt would turn that into 0.
        const int col = m_alignTag.toInt();
        if (m_alignTag.isEmpty() || col < 1)
            return;
        cWaitCursor wait;
        m_grid->SetFrozenCols(col);
        SaveLayout();
    });
    connect(add(m_popAlign, "popAlign_Fit", "列幅を最適化"), &QAction::triggered, this, [this] {
        if (!m_alignTag.isEmpty())
            FitColumns(m_alignTag.toInt(), m_alignTag.toInt());
    });
    connect(add(m_popAlign, "popAlign_FitAll", "全ての列幅を最適化"), &QAction::triggered, this, [this] {
        if (!m_alignTag.isEmpty())
            FitColumns(1, m_grid->Cols() - 1);
    });
}

// Must run once, after the panes have registered their widgets. A widget missing at that time is
// skipped without a message, and a second run would connect the signals again, so that one click
// ran its command twice.
void cEstList::Setup()
{
    const int callType = m_form.MasterCallType;
    // Call type 0 shows panels 1 and 2, each other call type panels 3 and 4.
    for (int i = 1; i <= 4; ++i)
        if (QWidget *p = m_w.W(EstCtl::StatusPanel(i)))
            p->setVisible(callType == 0 ? i <= 2 : i >= 3);
    // Starts hidden; the right click with Shift, Ctrl and Alt on the count panel, handled in
    // eventFilter, brings it back.
    if (QWidget *b = m_w.W(EstCtl::pbOperator(11)))
        b->hide();

    for (int i = 0; i < 3; ++i)
        if (auto *b = m_w.As<QPushButton>(EstCtl::pbChange(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { m_host.Command([this, i] { pbChange_Click(i); }); });
    struct Wire
    {
        EstCtl::Control name;
        void (cEstList::*slot)();
    };
    for (const Wire &c :
         {Wire{EstCtl::pbReset, &cEstList::pbReset_Click}, Wire{EstCtl::pbSort, &cEstList::pbSort_Click},
          Wire{EstCtl::pbSearch, &cEstList::pbSearch_Click}, Wire{EstCtl::pbQuick, &cEstList::pbQuick_Click},
          Wire{EstCtl::pbInitialize, &cEstList::ResetLayout}})
        if (auto *b = m_w.As<QPushButton>(c.name)) {
            // The member pointer is copied because c refers to a temporary list that no longer
            // exists when the button is clicked.
            const auto slot = c.slot;
            connect(b, &QPushButton::clicked, this,
                    [this, slot] { m_host.Command([this, slot] { (this->*slot)(); }); });
        }

    // The grid's own alignment menu is off, since the header's context menu request is answered by
    // ShowAlignMenu below.
    m_grid->SetAlignMenu(false);
    m_grid->SetSortHandler([this](int col) { m_host.Command([this, col] { SortByColumn(col); }); });
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One stop on the window's Tab path: the arrows move in the list, Tab leaves it.
    m_grid->setTabKeyNavigation(false);
    QHeaderView *header = m_grid->horizontalHeader();
    m_grid->SetHeaderPointer(EstCursors::DownArrow());
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint &pos) {
        const int logical = header->logicalIndexAt(pos);
        // logicalIndexAt gives -1 beside the last section. The list counts columns from 1 by their
        // place on screen, so a section dragged to visual index 2 is column 3, whatever its
        // logical index.
        if (logical >= 0)
            ShowAlignMenu(header->visualIndex(logical) + 1);
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // Model rows count from 0 and grid rows from 1 with the heading as row 0, so model row 0
        // opens grid row 1.
        if (index.isValid())
            m_host.Command([this, index] { OpenListedProperty(index.row() + 1); });
    });
    // Puts the horizontal position back after a column was dragged, using the column noted by the
    // scroll handler below. An empty tag reads as 0 and leads to column 1.
    connect(m_grid, &cGridView::AfterUserMoveColumn, this, [this] {
        const int left = m_gridTag.toInt();
        m_grid->SetLeftCol(left > 0 ? left : 1);
    });
    // The tag keeps the left column from before the latest scroll step and m_leftNow the one after
    // it. Scrolling from column 2 to 5 leaves the tag at 2; a further step to 6 makes it 5.
    connect(m_grid->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this] {
        m_gridTag = QString::number(m_leftNow);
        m_leftNow = m_grid->LeftCol();
    });
    // sliderMoved comes only while the user drags the handle, so wheel and keyboard scrolling show
    // no tip. The slider counts from 0, hence the added 1.
    connect(m_grid->verticalScrollBar(), &QAbstractSlider::sliderMoved, this, [this](int value) {
        QToolTip::showText(QCursor::pos(), ScrollTipText(value + 1), m_grid->verticalScrollBar());
    });
    // The grid and its viewport are both watched, because an item view receives mouse events on
    // the viewport and key presses on itself.
    m_gridWatched = m_grid;
    m_viewportWatched = m_grid->viewport();
    m_countWatched = m_w.W(EstCtl::pnCount);
    for (QWidget *watched : {m_gridWatched.data(), m_viewportWatched.data(), m_countWatched.data()})
        if (watched)
            watched->installEventFilter(this);
    // Without tracking, mouse moves arrive only while a button is held, and m_mouseRow would not
    // follow a resting hand.
    m_grid->viewport()->setMouseTracking(true);
    // The count comes from the whole order the list reads after its first screen (in slices between the user's
    // input), not from a COUNT(*) of its own before it: both count the rows the list's SELECT gives.
    connect(m_grid->GridModel(), &cGridModel::Counted, this, [this](long rows) {
        // Each fill arms the flag and the first count after it clears it, so further Counted
        // signals leave the label alone until the next fill.
        if (!m_countPending)
            return;
        m_countPending = false;
        if (auto *c = m_w.As<QLabel>(EstCtl::pnCount))
            c->setText(QString::number(rows) + QStringLiteral("件"));
    });
}

// Each watched widget has its own job: the viewport keeps m_mouseRow current, the grid turns
// Shift+Enter into opening a property, and the count panel toggles a hidden button. Shift+Enter is
// the one event swallowed; the rest goes on to the base class.
bool cEstList::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched || (watched != m_gridWatched && watched != m_viewportWatched && watched != m_countWatched))
        return QObject::eventFilter(watched, event);
    if (watched == m_viewportWatched) {
        if (event->type() == QEvent::MouseMove)
            m_mouseRow = m_grid->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
        else if (event->type() == QEvent::Leave)
            m_mouseRow = -1;
    } else if (watched == m_gridWatched && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ShiftModifier)) {
            // Only while the mouse rests over a data row, as a double-click there would.
            if (m_mouseRow >= 0)
                m_host.Command([this] { OpenListedProperty(m_grid->Row()); });
            // Taken even when the mouse is off the rows, so the grid never handles Shift+Enter
            // itself. The row opened is the grid's current one; m_mouseRow serves only as the
            // condition.
            return true;
        }
    } else if (watched == m_countWatched && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        if (mouse->button() == Qt::RightButton && (mouse->modifiers() & all) == all && IsMain())
            if (QWidget *b = m_w.W(EstCtl::pbOperator(11))) {
                b->setVisible(!b->isVisible());
                // The form state takes over the new visibility, so that state and widget agree.
                m_form.C(EstCtl::pbOperator(11)).Visible = b->isVisible();
            }
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------
// The fill

void cEstList::SwitchKind(int kind)
{
    // Moves the form to another kind without filling the list, which is left to the caller. The
    // kind is stored first, because the layout names and the steps that follow depend on it; the
    // host refresh comes last so that it covers the new edit mode too.
    m_form.mSyubetu = kind;
    m_form.SetListIndex(EstCtl::cmbSyubetu, kind);
    m_host.ApplySyubetu(0);
    m_form.mEditMode = 1;
    cEstModes::SetupEditMode(m_ctx, -1, -1);
    m_host.Refresh();
}

// Works in two guarded parts: it first takes over a kind change left by the search window or the
// building master, then binds the query to the grid. The layout flag is passed on to the layout
// loading, and recount renews the status bar counts. The result is the number of rows known right
// after binding, which the later Counted signal may exceed; it stays 0 if binding fails.
long cEstList::DBQuery_Search(const QString &query, bool layout, bool recount)
{
    const cEstNeighbours &n = EstNeighbours();
    long count = 0;
    bool fromTouDone = false;
    Err::Catch(
        [&] {
            int kind = 0;
            if (n.search && n.search->TakeSyubetuChange(kind))
                SwitchKind(kind);
            if (n.buildingMaster && n.buildingMaster->TakeSyubetuChange(kind)) {
                SwitchKind(kind);
                // Restores the sort last used for that kind. The index is held to 0 to 5, so a
                // kind of 7 would read slot 5 and not fall outside the table. An empty stored
                // order means ascending.
                const MastSortSetting &s = gMastSortSettings.at(std::size_t(qBound(0, kind, 5)));
                m_sql.SetItems(s.Items);
                m_sql.SetOrder(s.Order.isEmpty() ? QStringLiteral("ASC") : s.Order);
                m_sql.SetSyubetu(kind);
                m_sql.SetSourceIndex(cEstListRules::SourceIndexOf(gMastListSource));
                m_sql.QueryClassOn(m_sql.SourceQuery(m_ctx.mQueryPrefix + QStringLiteral("0")));
                DBQuery_Search(m_sql.MakeQuery(), true, true);
                DBQuery_Change(m_sql.SourceClass());
                if (IEstSearchWindow *s = n.search) {
                    s->SetSearchFilePath(SearchFilePath());
                    s->DeleteSearchItemsFile();
                }
                m_form.C(EstCtl::pbOperator(12)).BackColor = BgrColor(0xE0E0E0);
                // Keeps the second part from handling the same return again through
                // FromBuildingMaster, and asks for the host refresh at the end.
                fromTouDone = true;
            }
        },
        ListFillError);

    // Read before the new query is bound, so that the horizontal position can be put back
    // afterwards.
    const int leftCol = m_grid->LeftCol();
    m_grid->SetRedraw(false);
    // Held in an optional so that input can be released before the host refresh and the Filled
    // signal, and not only when the function returns.
    std::optional<cInputHold> hold(std::in_place, m_host.Window());
    const bool ok = Err::Catch(
        [&] {
            // Armed before the query is bound, so that a count arriving early is not missed. The
            // label is emptied meanwhile, since the old number does not belong to the new rows.
            m_countPending = true;
            if (auto *c = m_w.As<QLabel>(EstCtl::pnCount))
                c->clear();
            m_grid->SetQuery(mPagedList::Paged(query));
            count = m_grid->Query()->KnownRows();
            m_grid->SetLeftCol(leftCol);
            mVSFlex::LoadGridLayout(Section(), *m_grid, Code(), layout, false);
            mVSFlex::SetPropertyGridColumns(*m_grid, false, m_form.mSyubetu, false, false);
            m_grid->BindLayout(Section(), Code(), false);
            m_grid->SetRedraw(true);
            if (!fromTouDone && n.buildingMaster && n.buildingMaster->TakeFromTou()) {
                FromBuildingMaster();
                fromTouDone = true;
            }
            if (recount)
                ShowSummaryCounts();
        },
        ListFillError);
    hold.reset();
    // The building master's return coloured the building button and may have read the detail.
    if (fromTouDone)
        m_host.Refresh();
    // Listeners hear of a fill only when it ended without an error; otherwise the user has already
    // seen the message.
    if (ok)
        emit Filled(query);
    return count;
}

// Brings list and form in line after a return from the building master: the cursor goes to the
// property in the form, the building button is coloured anew, and in edit mode 2 the detail is
// read again from the cursor's row.
void cEstList::FromBuildingMaster()
{
    const QString shown = m_form.Text(EstCtl::txtBukkenNo);
    const int col = m_grid->ColIndex(kKey);
    if (col >= 1 && !shown.isEmpty()) {
        // The search starts at row 1, past the heading. When the number is no longer listed, the
        // cursor stays where the fill left it.
        const long row = m_grid->FindRowFrom(shown, 1, col, false, true);
        if (row >= 1) {
            m_grid->ShowCell(int(row), m_grid->LeftCol());
            m_grid->SelectRow(int(row));
        }
    }
    qint32 touNo = 0;
    // Two results come back: a return value above 0 highlights the button, and touNo is filled in
    // for the form state.
    const qint32 buildings = cEstStore::BuildingOf(qint32(Vb::NumberOf(m_form.Text(EstCtl::txtBukkenNo))), touNo);
    m_form.mTouNo = touNo;
    m_form.C(EstCtl::pbOperator(12)).BackColor = BgrColor(buildings > 0 ? 0xFFFF80 : 0xE0E0E0);
    // Rows() includes the heading, so fewer than 2 means an empty list with nothing to read.
    if (m_form.mEditMode != 2 || m_grid->Rows() < 2)
        return;
    // The row the list's cursor is on (the first row when the property is no longer listed).
    const int row = qMax(1, m_grid->Row());
    if (!cEstLoad::Show(m_ctx, cEstStore::Load(m_ctx, qint32(Vb::NumberOf(m_grid->CellValue(row, col))))))
        m_form.mReadResult = -1;
}

// Counts by kind alone, independent of the search the list shows. That is why fills within the
// same kind pass recount as false and skip it.
void cEstList::ShowSummaryCounts()
{
    const cEstListSummary s = cEstListSummary::Count(m_form.mSyubetu);
    if (auto *panel = m_w.As<QLabel>(EstCtl::StatusPanel(1)))
        panel->setText(s.Text());
}

// Highlights the button of the source in use and greys the other two: class 1 lights pbChange(1).
// A class outside 0 to 2 leaves all three grey.
void cEstList::DBQuery_Change(int sourceClass)
{
    for (int i = 0; i < 3; ++i)
        if (QWidget *b = m_w.W(EstCtl::pbChange(i)))
            cEstBinder::SetBackColor(b, BgrColor(i == sourceClass ? 0x9CFAFC : 0xE0E0E0));
}

// Pairs with RestoreCursorPosition around a refill, and both calls need the same mode: 1 for
// refresh, reset and sort, 2 for PictMast_Return. The place is remembered by property number,
// because row numbers change when the order does.
void cEstList::StoreCursorPosition(int mode)
{
    mVSFlex::StoreGridPosition(*m_grid, EstGridPosition(), kKey, m_form.Text(EstCtl::txtBukkenNo), mode);
}

void cEstList::RestoreCursorPosition(int mode)
{
    mVSFlex::RestoreGridPosition(*m_grid, EstGridPosition(), kKey, mode);
}

// Runs the current query again with the columns and the status counts left as they are. The store
// and restore calls must enclose the fill, or the cursor would lose its property.
void cEstList::Refresh()
{
    if (!IsMain())
        return;
    cWaitCursor wait;
    StoreCursorPosition(1);
    DBQuery_Search(m_sql.MakeQuery(), false, false);
    RestoreCursorPosition(1);
}

// Looks the number up through the query and returns the grid row, or -1 when the column, the query
// or the number is missing. The query counts from 0, so a hit at 0 is grid row 1.
qint32 cEstList::SelectListRow(qint32 number, bool makeTop)
{
    const int col = m_grid->ColIndex(kKey);
    if (col < 1 || !m_grid->Query())
        return -1;
    const long found = m_grid->Query()->RowOfValue(kKey, qint64(number));
    if (found < 0)
        return -1;
    const int row = int(found + 1);
    const int left = m_grid->LeftCol();
    m_grid->ShowCell(row, left);
    m_grid->SetCurrentCell(row, left);
    // Set again because making the cell current can scroll the list sideways.
    m_grid->SetLeftCol(left);
    if (makeTop)
        m_grid->SetTopRow(row);
    return row;
}

// ---------------------------------------------------------------------------------------------------------------
// Opening a listed property and the header sort

void cEstList::OpenListedProperty(int row)
{
    // Row 0 is the heading and Rows() includes it: with Rows() at 5, rows 1 to 4 can be opened.
    if (!IsMain() || m_grid->Rows() < 2 || row < 1 || row >= m_grid->Rows())
        return;
    const qint32 shown = qint32(Vb::NumberOf(m_form.Text(EstCtl::txtBukkenNo)));
    const int mode = m_form.mEditMode;
    // The tests run from left to right, so the question appears only for a changed record, in mode
    // 1 or in mode 2 with read result 0. If the user declines, the cursor returns to the property
    // still in the form, and nothing has been loaded yet.
    if ((mode == 1 || (mode == 2 && m_form.mReadResult == 0)) && cEstModified::IsRecordModified(m_ctx, mode) &&
        !cEstListRules::AskDiscardChanges()) {
        SelectListRow(shown, false);
        return;
    }
    const QVariant number = m_grid->CellValue(row, m_grid->ColIndex(kKey));
    if (!cEstLoad::Show(m_ctx, cEstStore::Load(m_ctx, qint32(Vb::NumberOf(number)))))
        m_form.mReadResult = -1;
    // The property could not be read. The list is filled again, since its row may be out of date,
    // and the form falls back to edit mode 1.
    if (m_form.mReadResult == -1) {
        Refresh();
        m_form.mEditMode = 1;
        cEstModes::SetupEditMode(m_ctx, 0, -1);
        return;
    }
    // Mode 3 survives the opening of another property; other modes become 2. The mode is stored
    // first because SetupEditMode is not given it as an argument.
    m_form.mEditMode = mode == 3 ? 3 : 2;
    cEstModes::SetupEditMode(m_ctx, 0, 0);
    m_host.ResetCheckGridUndo();
}

void cEstList::SortByColumn(int col)
{
    if (!IsMain())
        return;
    const QString field = m_grid->ColKey(col);
    if (field.isEmpty() || cEstListRules::RefusesHeaderSort(field))
        return;
    // A second click on the column the list is sorted by alone turns the direction round.
    const bool descending = m_sql.Items() == field && m_sql.Order() == QStringLiteral("ASC");
    // If the list was sorted ascending by this field, a click gives DESC and the next one ASC
    // again. Another field, or a sort that joined several, starts with ASC.
    m_sql.SetItems(field);
    m_sql.SetOrder(descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    // The sort is kept per kind, and DBQuery_Search reads it back when the building master changes
    // the kind.
    MastSortSetting &s = gMastSortSettings.at(std::size_t(qBound(0, m_form.mSyubetu, 5)));
    s.Items = m_sql.Items();
    s.Order = m_sql.Order();
    DBQuery_Search(m_sql.MakeQuery(), false, false);
}

// ---------------------------------------------------------------------------------------------------------------
// The list commands

void cEstList::pbChange_Click(int index)
{
    if (!IsMain() || cEstListRules::IgnoresSourcePress(index, m_sql.SourceIndex()))
        return;
    cWaitCursor wait;
    // Button numbers and source indexes are separate numberings joined by SourceIndexOf.
    // gMastListSource below keeps the button number, which DBQuery_Search converts again when it
    // needs the source.
    m_sql.SetSourceIndex(cEstListRules::SourceIndexOf(index));
    m_sql.QueryClassOn(m_sql.Query());
    DBQuery_Search(m_sql.MakeQuery(), false, false);
    DBQuery_Change(index);
    gMastListSource = index;
}

// Returns the list to the default sort, ascending, and to source 0 of the current kind, while the
// cursor stays with its property if that is still listed.
void cEstList::pbReset_Click()
{
    if (!IsMain())
        return;
    cWaitCursor wait;
    StoreCursorPosition(1);
    m_sql.SetItems(m_sql.DefaultItem());
    m_sql.SetOrder(QStringLiteral("ASC"));
    m_sql.SetSourceIndex(0);
    m_sql.SetSyubetu(m_form.mSyubetu);
    // The source name is the prefix followed by the class number, so a prefix Q with class 0 gives
    // Q0. The class is asked for after the source index was set back.
    m_sql.QueryClassOn(m_sql.SourceQuery(m_ctx.mQueryPrefix + QString::number(m_sql.SourceClass())));
    m_sql.SetTag(QString());
    DBQuery_Search(m_sql.MakeQuery(), false, false);
    DBQuery_Change(0);
    RestoreCursorPosition(1);
    if (IEstSearchWindow *s = EstNeighbours().search) {
        // The delete call takes no path, so the path of this window's file has to be set first.
        // Removing the file keeps old search conditions from outliving the reset.
        s->SetSearchFilePath(SearchFilePath());
        s->DeleteSearchItemsFile();
    }
}

void cEstList::pbSort_Click()
{
    if (!IsMain())
        return;
    StoreCursorPosition(1);
    QString items = m_sql.Items();
    QString order = m_sql.Order();
    {
        // The inner block destroys the dialog before the list is filled. Its choices come back in
        // items and order, and the fill runs whatever the user did in the dialog.
        dSortChgEx dialog(&m_host.Window());
        dialog.ShowDlg(m_grid, items, order, m_sql.DefaultItem(), m_form.mSyubetu);
    }
    m_sql.SetItems(items);
    m_sql.SetOrder(order);
    // Draws the area the dialog had covered at once, because the fill that follows occupies the
    // same thread.
    m_host.Window().repaint();
    DBQuery_Search(m_sql.MakeQuery(), false, false);
    RestoreCursorPosition(1);
    MastSortSetting &s = gMastSortSettings.at(std::size_t(qBound(0, m_form.mSyubetu, 5)));
    s.Items = m_sql.Items();
    s.Order = m_sql.Order();
}

void cEstList::pbSearch_Click()
{
    IEstSearchWindow *search = EstNeighbours().search;
    if (!IsMain() || !search)
        return;
    cWaitCursor wait;
    // A true result ends the command before the search window is prepared.
    if (m_host.CloseOverlapWindow())
        return;
    m_host.CloseCheckWindow();
    m_host.CloseTagSupport();
    // The search window opens where this one stands: its place only from the normal state, the state always.
    SysLib::SaveFormPosition(&m_host.Window(), 1);
    IEstSearchWindow::Request r;
    const int mode = m_form.mEditMode;
    // The same condition under which OpenListedProperty asks about unsaved changes. Here the
    // question is not put; its text, its title and whether the record was changed travel in the
    // request for the search window to use.
    if (mode == 1 || (mode == 2 && m_form.mReadResult == 0)) {
        r.askBeforeKindChange = true;
        r.controlChanged = cEstModified::IsRecordModified(m_ctx, mode);
        r.messagePrompt = QStringLiteral("物件情報が変更されています。\r\n"
                                         "このまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                         "操作を中止する場合は「いいえ」をクリックしてください。");
        r.messageTitle = QStringLiteral("変更内容未登録");
    }
    r.callerHandle = m_host.WindowHandle();
    r.sourceIndex = m_sql.SourceIndex();
    r.syubetu = m_form.mSyubetu;
    r.searchFilePath = SearchFilePath();
    // A pointer to the list's own query, not a copy: what the search window sets there is what the
    // next MakeQuery call works with.
    r.query = &m_sql;
    search->ShowShubetuChSearch(r);
    m_host.HideWindow();
}

void cEstList::pbQuick_Click()
{
    IEstSavedSearches *saved = EstNeighbours().savedSearches;
    if (!IsMain() || !saved)
        return;
    const QString file = SearchFilePath();
    const QString query = saved->ChooseSavedSearch(file);
    if (query.isEmpty())
        return;
    // The kind is read from the text of the saved query. A search within the current kind leaves
    // the detail alone, so the question about unsaved changes comes only when the kind differs,
    // and before SwitchKind puts the form into edit mode 1.
    const int kind = cEstListRules::GetQuerySyubetu(query);
    const bool changed = kind != m_form.mSyubetu;
    if (changed) {
        if (cEstModified::IsRecordModified(m_ctx, m_form.mEditMode) && !cEstListRules::AskDiscardChanges())
            return;
        SwitchKind(kind);
    }
    m_sql.SetQuery(query);
    cPrivateProfile profile;
    profile.SetFileName(file);
    profile.SetSectionName(QStringLiteral("Items"));
    // The source index comes from the same file that was passed to ChooseSavedSearch; 0 is used
    // when the key is absent.
    profile.SetKeyName(QStringLiteral("cobClass"));
    profile.SetDefault(0);
    m_sql.SetSourceIndex(profile.GetInteger());
    // A search of another kind lists that kind: the status bar's counts are recounted for it.
    DBQuery_Search(m_sql.MakeQuery(), changed, changed);
    DBQuery_Change(m_sql.SourceClass());
}

void cEstList::PictMast_Return()
{
    if (IsMain()) {
        cWaitCursor wait;
        StoreCursorPosition(2);
        DBQuery_Search(m_sql.MakeQuery(), false, false);
        RestoreCursorPosition(2);
    }
    // Runs for each call type, also when the list was not refilled, so that the window takes input
    // again.
    m_host.SetWindowEnabled(true);
    m_host.Window().activateWindow();
}

// ---------------------------------------------------------------------------------------------------------------
// Layout and menus

void cEstList::SaveLayout()
{
    cWaitCursor wait;
    mVSFlex::SaveGridLayout(Section(), *m_grid, Code());
}

// The range is clamped to real columns: a first of 0 starts at 1, and a last beyond the end stops
// at the final column. Row heights are applied after the widths, and the result is stored for the
// current kind.
void cEstList::FitColumns(int first, int last)
{
    for (int c = qMax(1, first); c <= last && c < m_grid->Cols(); ++c)
        m_grid->AutoSizeCol(c);
    mVSFlex::ApplyRowHeightToAll(m_grid->Row(), *m_grid);
    SaveLayout();
}

void cEstList::ResetLayout()
{
    if (!IsMain())
        return;
    // No is the default button, so a stray Enter changes nothing.
    if (Prompt::MsgBox(QStringLiteral("一覧表の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("一覧表初期化")) != Mb::Yes)
        return;
    cWaitCursor wait;
    // The last flag, false in an ordinary fill, is true here. The layout this loads is written
    // back at once with the alignments, so the next fill does not bring the user's old arrangement
    // back.
    mVSFlex::LoadGridLayout(Section(), *m_grid, Code(), true, true);
    mVSFlex::SaveGridLayout(Section(), *m_grid, Code());
    mVSFlex::SaveColumnAlign(Section(), *m_grid, Code());
}

void cEstList::ShowListMenu()
{
    if (!IsMain())
        return;
    QWidget *button = m_w.W(EstCtl::pbOperator(11));
    if (!button) {
        PopupListMenuAt(-1, -1);
        return;
    }
    // One pixel in from the button's left edge and two below its bottom, in window coordinates,
    // which PopupListMenuAt turns into screen coordinates.
    const QPoint at = button->mapTo(&m_host.Window(), QPoint(1, button->height() + 2));
    PopupListMenuAt(at.x(), at.y());
}

void cEstList::PopupListMenuAt(int x, int y)
{
    // A -1 in either coordinate is enough to open the menu at the mouse pointer, so (-1, 40)
    // ignores the 40.
    m_popMenu->popup(x == -1 || y == -1 ? QCursor::pos() : m_host.Window().mapToGlobal(QPoint(x, y)));
}

void cEstList::ShowAlignMenu(int col)
{
    if (m_grid->LogicalOf(col) < 0)
        return;
    // Noted before the menu opens, because its entries read the column from here when they are
    // triggered.
    m_alignTag = QString::number(col);
    mAlignMenu::ShowAlignMenu(*m_grid, *m_popAlign, col, QPoint(2, 4));
}

void cEstList::SetColumnAlign(int code)
{
    const int col = m_alignTag.toInt();
    if (m_alignTag.isEmpty() || col < 1)
        return;
    cWaitCursor wait;
    // Section and code go along so that the alignment is filed under the current kind.
    m_grid->ChooseAlignment(col, code, Section(), Code());
}

QString cEstList::ScrollTipText(int row) const
{
    // The tip names a property by its number when gBCodeMode is 0 and by its code otherwise,
    // followed by the property name.
    const QString keyColumn = gBCodeMode == 0 ? kKey : QStringLiteral("物件コード");
    return cEstListRules::ScrollTip(row, m_grid->TextMatrix(row, m_grid->ColIndex(keyColumn)),
                                    m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("物件名"))));
}
