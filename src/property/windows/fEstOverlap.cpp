/*
 * Looks for stored properties that agree with the one under edit in the chosen fields, and lists
 * them in a sortable, class-filtered grid. ShowOverlap() loads the window on first use, lays the
 * grid out with no row so the panel can offer its columns as fields, and then runs the check.
 * runCheck() turns the chosen fields into m_condition, which the class buttons and header clicks
 * reuse without building it again; m_sql carries the class and the sort beside it. Every listing
 * goes through DBQuery_Search(). A double click opens a property window held in a slot of
 * m_masters, and closing the window passes through the panel's question before Unload() lets go of
 * the query set and the slots.
 */
#include "property/windows/fEstOverlap.h"

#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "core/cWaitCursor.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/mPagedList.h"
#include "data/mShellTv.h"
#include "property/cEstContext.h"
#include "property/cEstListRules.h"
#include "property/windows/cJudgeItemsPanel.h"
#include "property/windows/fEstMastEx.h"
#include "ui/ButtonKeys.h"
#include "ui/SysLibForms.h"
#include "ui/UiCursors.h"
#include "ui/cDisabledWindow.h"
#include "ui/cGridView.h"
#include "ui/mAlignMenu.h"
#include "ui/mVSFlex.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolTip>
#include <QTreeWidget>

namespace {
using Utf8Text::S;

const QString kKey = QStringLiteral("物件番号");
const QString kTitle = QStringLiteral("重複チェック");
// The key under which Load() restores and Unload() saves the window's place; both must use the
// same number.
constexpr qint16 kPlacement = 19;
constexpr int kMinWidth = 820, kMinHeight = 600;
// Upper limit of slots in m_masters, so at most this many property windows are held at a time.
constexpr int kMaxMasters = 14;
const QColor kInForce(252, 250, 156);
const QColor kOther(224, 224, 224);

cJudgeItemsPanel::Setup OverlapSetup()
{
    cJudgeItemsPanel::Setup s;
    s.use = 2;
    s.excluded = {S("特色コード"), S("確認予定日"), S("公開オプション"), S("携帯Webコメント")};
    s.frameCaption = S("重複判定条件");
    s.fieldsCaption = S("重複判定項目");
    s.messageTitle = S("重複チェック項目設定");
    s.questionTitle = S("重複チェック項目");
    s.saveQuestion = S("重複チェック項目を保存しますか？");
    s.logAction = S("重複項目保存");
    s.logFunc01 = S("物件マスタ");
    s.logFunc02 = S("重複チェック");
    s.columns = 4;
    return s;
}

// The property windows opened from the check belong to no window that waits for them: their close reports to
// nobody, also after the check window has unloaded.
struct NoOwner : IEstOwner
{
    void Check_Est_Status() override {}
    QWidget *OwnerWindow() override { return nullptr; }
};
// The static object lives until the program ends, so a property window that outlasts the check
// window still holds a valid owner pointer.
NoOwner &TheNoOwner()
{
    static NoOwner owner;
    return owner;
}

// A property window through its own close, which asks before unsaved edits go; one that never loaded just goes.
void CloseMaster(fEstMastEx *w)
{
    if (w->MasterCallType() != 0)
        w->CloseWindow();
    else
        w->close();
}

void ShowError(const TvError &e)
{
    Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, kTitle);
}

// Text of a comparison value for the report. Booleans are written True and False, where QVariant
// itself would give lower case. Doubles are cut to 15 significant digits, so a sum such as 0.1 +
// 0.2 reads 0.3 and not 0.30000000000000004.
QString ValueText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}
} // namespace

// Builds the widgets only. The query set and the settings come with Load(), so one object can be
// loaded, unloaded and loaded again.
fEstOverlap::fEstOverlap() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("fEstOverlap"));
    setWindowTitle(kTitle);
    setWindowIcon(QIcon(QStringLiteral(":/property/B.png")));
    build();
    // Enter presses the focused button, as Space does.
    ButtonKeys::FocusOnly(this);
    resize(1040, 720);
}

// Does not call Unload(): saving the place and closing the property windows happen through
// closeEvent().
fEstOverlap::~fEstOverlap() = default;

void fEstOverlap::build()
{
    m_label1 = new QLabel(S("現在の物件情報で選択した項目と重複する物件を抽出します"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_lblKind = new QLabel(S("種別"), this);
    m_lblKind->setObjectName(S("lbl種別"));
    m_lblSyubetu = new QLabel(this);
    m_lblSyubetu->setObjectName(QStringLiteral("lblSyubetu"));
    m_lblSyubetu->setFrameShape(QFrame::Panel);
    m_lblSyubetu->setFrameShadow(QFrame::Sunken);

    m_panel = new cJudgeItemsPanel(OverlapSetup(), this);
    m_panel->setObjectName(QStringLiteral("frOverlap"));
    auto *hint = new QLabel(S("判定項目は８件まで設定できます"), this);
    hint->setObjectName(QStringLiteral("Label2"));

    m_pbOverlap = new QPushButton(S("　 重複チェック"), this);
    m_pbOverlap->setObjectName(QStringLiteral("pbOverlap"));
    connect(m_pbOverlap, &QPushButton::clicked, this, [this] { pbOverlap_Click(); });
    const char *captions[] = {"通常", "通常以外", "全て"};
    // The position in this array is the button index that pbChange_Click() and DBQuery_Change()
    // work with, so captions and indexes must keep the same order.
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(S(captions[i]), this);
        b->setObjectName(QStringLiteral("pbChange(%1)").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { pbChange_Click(i); });
        m_pbChange[std::size_t(i)] = b;
    }
    m_pnCount = new QLabel(S("0件"), this);
    m_pnCount->setObjectName(QStringLiteral("pnCount"));
    m_pnCount->setAlignment(Qt::AlignCenter);
    m_pnCount->setFrameShape(QFrame::Panel);
    m_pnCount->setFrameShadow(QFrame::Sunken);
    m_pnCount->setAccessibleName(S("件数"));
    m_pbSave = new QPushButton(S("　重複項目保存"), this);
    m_pbSave->setObjectName(QStringLiteral("pbSave"));
    connect(m_pbSave, &QPushButton::clicked, this, [this] { m_panel->pbSave_Click(); });
    m_pbClose = new QPushButton(S("　 閉じる"), this);
    m_pbClose->setObjectName(QStringLiteral("pbClose"));
    connect(m_pbClose, &QPushButton::clicked, this, [this] { close(); });

    auto *frame = new QGroupBox(S("重複チェック実行結果"), this);
    frame->setObjectName(QStringLiteral("frExecute"));
    m_frExecute = frame;
    m_listView = new QTreeWidget(frame);
    m_listView->setObjectName(QStringLiteral("ListView1"));
    m_listView->setAccessibleName(S("重複チェック実行結果"));
    m_listView->setRootIsDecorated(false);
    m_listView->setSelectionMode(QAbstractItemView::NoSelection);
    // Headers that do not act as buttons.
    m_listView->header()->setSectionsClickable(false);

    m_grid = new cGridView(this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_grid->setAccessibleName(S("重複物件一覧"));
    m_grid->SetAlignMenu(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->SetSortHandler([this](int col) { SortByColumn(col); });
    QHeaderView *header = m_grid->horizontalHeader();
    m_grid->SetHeaderPointer(UiCursors::DownArrow());
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint &pos) {
        // Column numbers in this class are positions as shown, counted from 1. If the user has
        // moved columns, the logical index differs, so it is turned into the visual one: the third
        // column from the left has visual index 2 and becomes 3. Right of the last column the
        // logical index is -1 and no menu opens.
        const int logical = header->logicalIndexAt(pos);
        if (logical >= 0)
            ShowAlignMenu(header->visualIndex(logical) + 1);
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // Model rows count from 0, while the grid's text rows have the header as row 0; the first
        // property is therefore row 1.
        if (index.isValid())
            OpenListedProperty(index.row() + 1);
    });
    // sliderMoved comes only while the user drags the slider, so scrolling from code does not
    // bring up the tip.
    connect(m_grid->verticalScrollBar(), &QAbstractSlider::sliderMoved, this, [this](int value) {
        QToolTip::showText(QCursor::pos(), ScrollTipText(value + 1), m_grid->verticalScrollBar());
    });

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    auto *counts = new QLabel(m_status);
    counts->setObjectName(QStringLiteral("StatusText"));
    m_status->addWidget(counts, 1);

    m_popAlign = new QMenu(this);
    m_popAlign->setObjectName(QStringLiteral("popAlign"));
    struct Align
    {
        const char *name, *text;
        int code;
    };
    // The number beside each caption is the code that setColumnAlign() passes to the grid
    // unchanged.
    for (const Align &a : {Align{"popAlign_Left", "左寄せ", 1}, Align{"popAlign_Center", "中央寄せ", 4},
                           Align{"popAlign_Right", "右寄せ", 7}, Align{"popAlign_General", "自動", 9}}) {
        QAction *action = m_popAlign->addAction(S(a.text));
        action->setObjectName(QLatin1String(a.name));
        action->setCheckable(true);
        action->setData(a.code);
        const int code = a.code;
        connect(action, &QAction::triggered, this, [this, code] { setColumnAlign(code); });
    }
    m_popAlign->addSeparator()->setObjectName(QStringLiteral("popAlign_Space"));
    QAction *frozen = m_popAlign->addAction(S("固定列にする"));
    frozen->setObjectName(QStringLiteral("popAlign_Frozen"));
    // The entries act on the column noted in m_alignTag when the menu was opened. It is empty
    // until ShowAlignMenu() has accepted a column, and until then they do nothing.
    connect(frozen, &QAction::triggered, this, [this] {
        if (!m_alignTag.isEmpty())
            m_grid->SetFrozenCols(m_alignTag.toInt());
    });
    QAction *fit = m_popAlign->addAction(S("列幅を最適化"));
    fit->setObjectName(QStringLiteral("popAlign_AutoSize"));
    connect(fit, &QAction::triggered, this, [this] {
        if (!m_alignTag.isEmpty())
            m_grid->AutoSizeCol(m_alignTag.toInt());
    });
    QAction *fitAll = m_popAlign->addAction(S("全ての列幅を最適化"));
    fitAll->setObjectName(QStringLiteral("popAlign_AllAutoSize"));
    connect(fitAll, &QAction::triggered, this, [this] {
        if (m_alignTag.isEmpty())
            return;
        // Starts at 1: column 0 is left out, as it is in ShowAlignMenu().
        for (int c = 1; c < m_grid->Cols(); ++c)
            m_grid->AutoSizeCol(c);
    });

    QWidget::setTabOrder(m_panel, m_pbSave);
    QWidget::setTabOrder(m_pbSave, m_pbClose);
    layoutControls();
}

// ---------------------------------------------------------------------------------------------------------------
// Loading and unloading

void fEstOverlap::Load()
{
    m_sql = std::make_unique<cSQLStringX>();
    m_sql->SetSourceIndex(0);
    m_sql->SetDefaultItem(kKey);
    // A failed restore is swallowed on purpose: the window then opens at its built size instead of
    // not at all.
    Err::Catch([&] { SysLib::RestoreFormPosition(this, kPlacement, kMinWidth, kMinHeight); }, [](const TvError &) {});
    // Clears just the minimized bit, so a maximized state that was restored stays.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    setMinimumSize(kMinWidth, kMinHeight);
    // One empty slot to begin with; OpenListedProperty() fills it first and adds more as needed.
    m_masters.assign(1, nullptr);
    cPrivateProfile ini;
    ini.SetFileName(gAppPath + QStringLiteral("B_system/B_SysCfg.ini"));
    ini.SetSectionName(QStringLiteral("Option"));
    ini.SetKeyName(QStringLiteral("OverlapMastEx"));
    // Without the entry the value is 0: property windows open editable and are closed together
    // with the check.
    ini.SetDefault(0);
    m_readOnlyMasters = qint16(ini.GetInteger());
    m_condition = {};
    // Set last, once m_sql exists, because the click handlers test this flag before they use the
    // query set.
    m_loaded = true;
}

void fEstOverlap::Unload()
{
    // The size and place only in the normal state, the state always.
    Err::Catch([&] { SysLib::SaveFormPosition(this, kPlacement); }, [](const TvError &) {});
    m_sql.reset();
    {
        cWaitCursor wait;
        // Editable windows close with the check, each through its own close (unsaved edits ask there);
        // read-only ones stay open.
        const std::vector<QPointer<fEstMastEx>> masters = std::move(m_masters);
        // The loop below walks the local list, so nothing that happens to m_masters while a window
        // asks its question can disturb it. A QPointer turns null by itself when its window is
        // deleted.
        m_masters.clear();
        // In read-only mode the windows are merely forgotten: they stay on screen but no longer
        // take a slot after the next load.
        if (m_readOnlyMasters == 0)
            for (const QPointer<fEstMastEx> &w : masters)
                if (w)
                    CloseMaster(w);
        // These windows are found by object name among all top-level windows of the program, so
        // they close whatever the read-only setting is and whoever opened them.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName().compare(QStringLiteral("fAgentMastEx"), Qt::CaseInsensitive) == 0)
                w->close();
    }
    m_loaded = false;
}

void fEstOverlap::closeEvent(QCloseEvent *event)
{
    // An unloaded window has no settings to save and nothing to ask.
    if (!m_loaded) {
        event->accept();
        return;
    }
    m_closeCancelled = false;
    QString list;
    // Only the return value matters here. With unsaved field choices the window is brought to the
    // front first, so the question does not appear over a hidden or minimized window.
    if (m_panel->JudgeItemsChanged(list)) {
        if (isMinimized())
            showNormal();
        show();
        raise();
    }
    // A refusal leaves everything loaded. Unload() may run only after this point, since it drops
    // the query set the window needs to go on.
    if (!m_panel->QueryUnload()) {
        m_closeCancelled = true;
        event->ignore();
        return;
    }
    Unload();
    event->accept();
}

// close() runs closeEvent() before it returns, so m_closeCancelled already holds the answer on the
// next line. A window that is not loaded reports false, as nothing stands in the way.
bool fEstOverlap::QueryFormClose()
{
    if (!m_loaded)
        return false;
    close();
    return m_closeCancelled;
}

// ---------------------------------------------------------------------------------------------------------------
// The check

void fEstOverlap::ShowOverlap()
{
    if (!m_loaded)
        Load();
    unsetCursor();
    const int kind = m_syubetu;
    // A kind outside the table gives an empty label instead of an access past its end.
    m_lblSyubetu->setText(kind >= 0 && kind < gKindTable.size() ? gKindTable.at(kind).種別 : QString());
    // If laying out the list or filling the panel fails, the check is skipped, but the window is
    // still shown after the message.
    const bool ok = Err::Catch(
        [&] {
            // The panel's entries are the list's columns: the list laid out first with no row.
            m_sql->SetSyubetu(kind);
            m_sql->QueryClassOn(m_sql->NoRows(QStringLiteral("lst0")));
            DBQuery_Search(m_sql->MakeQuery(), {}, false);
            DBQuery_Change(m_sql->SourceClass());
            m_panel->LoadJudgeItems(*m_grid, kind);
        },
        ShowError);
    // This run applies the stored column layout in full; the check button, the class filter and
    // sorting pass false.
    if (ok)
        runCheck(true);
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void fEstOverlap::pbOverlap_Click()
{
    if (m_loaded)
        runCheck(false);
}

// Reads the chosen fields, builds the condition, writes the report, then fills the list and the
// class counts. The order matters: the report must describe the condition the list is read with.
void fEstOverlap::runCheck(bool layout)
{
    // The report is rebuilt once, as filled or as reset: a reset before each fill would lay its header out twice.
    bool reported = false;
    Err::Catch(
        [&] {
            QString keys;
            // Called for the list of chosen fields it writes into keys; whether they changed is of
            // no interest here.
            m_panel->JudgeItemsChanged(keys);
            mOverlapQuery::Condition condition;
            QList<mOverlapQuery::ReportItem> items;
            bool made = false;
            {
                // The inner block closes this connection before the list is read.
                cDatabase db;
                mShellTv::OpenMainDatabase(db);
                made = mOverlapQuery::MakeOverlapWhere(db, *m_sql, m_syubetu, keys, condition, items);
            }
            // Stored even when no condition came out, so that a later filter click cannot fall
            // back on the condition of an earlier check.
            m_condition = condition;
            if (made)
                fillReport(items);
            else
                resetReport();
            reported = true;
            m_sql->SetSyubetu(m_syubetu);
            DBQuery_Search(mOverlapQuery::ListQuery(*m_sql, m_condition), m_condition.params, layout);
            showCounts();
        },
        [&](const TvError &e) {
            // A failure while the condition is built resets the report. A failure after that, in
            // the list or the counts, leaves it, because it already matches the stored condition.
            if (!reported)
                resetReport();
            ShowError(e);
        });
}

// Reads the list again with the condition of the last check, after the class in m_sql has changed.
// The report stays as it is, since the condition is the same.
void fEstOverlap::requery()
{
    Err::Catch(
        [&] {
            DBQuery_Search(mOverlapQuery::ListQuery(*m_sql, m_condition), m_condition.params, false);
            showCounts();
        },
        ShowError);
}

long fEstOverlap::DBQuery_Search(const QString &sql, const QVariantList &params, bool layout)
{
    // Noted before the query is replaced and set again afterwards, so filtering or sorting does
    // not throw the user back to the first column.
    const int leftCol = m_grid->LeftCol();
    m_grid->SetRedraw(false);
    long count = 0;
    struct Restore
    {
        fEstOverlap *w;
        // Runs on every way out, including an exception from the query; otherwise the grid would
        // stay frozen.
        ~Restore() { w->m_grid->SetRedraw(true); }
    } restore{this};
    // The list is read without handling an event: the window is disabled only once one is (a message).
    const cDisabledWindow busy(this, cDisabledWindow::WhenEventsRun);
    mPagedList::Paging paging;
    paging.params = params;
    m_grid->SetQuery(mPagedList::Paged(sql, paging));
    // A list shorter than its first screen was read whole at open: its length is the count, with no COUNT(*).
    cPagedQuery &query = *m_grid->Query();
    count = query.Complete() ? query.KnownRows() : query.TotalCount();
    m_pnCount->setText(QString::number(count) + S("件"));
    m_grid->SetLeftCol(leftCol);
    // Layouts are kept per kind: kind 3 uses the names Bukken3 and B3.
    const QString k = QString::number(m_syubetu);
    mVSFlex::LoadGridLayout(QStringLiteral("Bukken") + k, *m_grid, QStringLiteral("B") + k, layout, false);
    mVSFlex::SetPropertyGridColumns(*m_grid, false, m_syubetu, false, false);
    return count;
}

// Compares the index with the three buttons, so a value outside 0 to 2 leaves them all grey.
void fEstOverlap::DBQuery_Change(int index)
{
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = m_pbChange[std::size_t(i)];
        const QColor c = i == index ? kInForce : kOther;
        QPalette p = b->palette();
        p.setColor(QPalette::Button, c);
        b->setPalette(p);
        // A sheet set again, though the same, polishes and paints the button anew.
        const QString sheet = QStringLiteral("background-color: %1;").arg(c.name());
        if (b->styleSheet() != sheet)
            b->setStyleSheet(sheet);
    }
}

void fEstOverlap::pbChange_Click(int index)
{
    if (!m_loaded || cEstListRules::IgnoresSourcePress(index, m_sql->SourceIndex()))
        return;
    cWaitCursor wait;
    // The query set does not take the button index directly: SourceIndexOf() translates it.
    // DBQuery_Change() below takes the button index itself.
    m_sql->SetSourceIndex(cEstListRules::SourceIndexOf(index));
    requery();
    DBQuery_Change(index);
}

void fEstOverlap::SortByColumn(int col)
{
    if (!m_loaded)
        return;
    const QString field = m_grid->ColKey(col);
    // Columns without a key, and those the query rules refuse, leave list and sort order
    // untouched.
    if (field.isEmpty() || mOverlapQuery::RefusesSort(field))
        return;
    // A second click on the column the list is sorted by turns the direction round.
    const bool descending = m_sql->Items() == field && m_sql->Order() == QStringLiteral("ASC");
    // Example: the first click on a column sorts ASC, the second finds the same field with ASC and
    // gives DESC, the third finds DESC and gives ASC again. Another column starts at ASC.
    m_sql->SetItems(field);
    m_sql->SetOrder(descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    // The statement comes from m_sql and the values from m_condition. Both must stem from the same
    // check, or placeholders and values no longer fit together. The class counts are not read
    // again, as sorting does not change them.
    Err::Catch([&] { DBQuery_Search(m_sql->MakeQuery(), m_condition.params, false); }, ShowError);
}

// Catches nothing itself: runCheck() and requery() call it inside their own Err::Catch, which
// shows the message.
void fEstOverlap::showCounts()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    const auto counts = mOverlapQuery::ClassCounts(db, *m_sql, m_condition, m_syubetu);
    if (auto *text = m_status->findChild<QLabel *>(QStringLiteral("StatusText")))
        text->setText(mOverlapQuery::CountsText(counts));
    m_status->show();
}

// ---------------------------------------------------------------------------------------------------------------
// The report list

void fEstOverlap::resetReport()
{
    m_listView->clear();
    m_listView->setHeaderHidden(true);
    m_listView->setColumnCount(1);
    m_listView->setHeaderLabels({S("レポート")});
    m_listView->setColumnWidth(0, m_listView->viewport()->width());
    // The list owns the row through the parent argument; the next clear() deletes it.
    auto *row = new QTreeWidgetItem(m_listView, {S("重複判定条件が存在しないため全ての物件が抽出されます")});
    row->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxInformation));
}

void fEstOverlap::fillReport(const QList<mOverlapQuery::ReportItem> &items)
{
    m_listView->clear();
    m_listView->setHeaderHidden(false);
    m_listView->setColumnCount(3);
    m_listView->setHeaderLabels({S("判定項目"), S("比較値"), S("レポート")});
    m_listView->setColumnWidth(0, 150);
    m_listView->setColumnWidth(1, 200);
    // The last column takes what the first two leave, 150 + 200 = 350: a viewport of 1000 gives
    // 650, one of 380 gives the minimum of 50.
    m_listView->setColumnWidth(2, qMax(50, m_listView->viewport()->width() - 350));
    const QIcon note = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    for (const mOverlapQuery::ReportItem &item : items) {
        auto *row = new QTreeWidgetItem(m_listView);
        row->setText(0, item.Tag);
        // Flags tells whether the item has a value to compare. An item without one is still
        // listed, with a note, so the user sees why a chosen field did not narrow the result.
        row->setText(1, item.Flags ? ValueText(item.Value) : S("---"));
        if (!item.Flags) {
            row->setIcon(2, note);
            row->setText(2, S("比較値が未入力のため条件に含めることができません"));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The list's menu, tip and opening

void fEstOverlap::ShowAlignMenu(int col)
{
    if (m_grid->LogicalOf(col) < 0 || col < 1 || col >= m_grid->Cols())
        return;
    // Noted before the menu appears, because its entries read the column from here when they are
    // triggered.
    m_alignTag = QString::number(col);
    mAlignMenu::ShowAlignMenu(*m_grid, *m_popAlign, col, QPoint(1, 1));
}

void fEstOverlap::setColumnAlign(int code)
{
    const int col = m_alignTag.toInt();
    if (m_alignTag.isEmpty() || col < 1)
        return;
    cWaitCursor wait;
    m_grid->ChooseAlignment(col, code);
}

QString fEstOverlap::ScrollTipText(int row) const
{
    // The tip names a property by number or by code depending on the program's mode, whereas
    // opening one goes by the number in either mode.
    const QString keyColumn = gBCodeMode == 0 ? kKey : QStringLiteral("物件コード");
    return cEstListRules::ScrollTip(row, m_grid->TextMatrix(row, m_grid->ColIndex(keyColumn)),
                                    m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("物件名"))));
}

void fEstOverlap::OpenListedProperty(int row)
{
    // Rows() counts the header too: five properties give 6 rows, of which 1 to 5 can be opened,
    // and fewer than 2 means an empty list.
    if (!m_loaded || m_grid->Rows() < 2 || row < 1 || row >= m_grid->Rows())
        return;
    cWaitCursor wait;
    // Keeps a second double click from starting another opening while this one is running; the
    // guard below enables the window again on every way out, also at the limit message.
    setEnabled(false);
    struct Enable
    {
        QWidget *w;
        ~Enable() { w->setEnabled(true); }
    } enable{this};
    const qint32 number = qint32(Vb::Val(m_grid->TextMatrix(row, m_grid->ColIndex(kKey))));
    // The size itself stands for "no free slot". A slot is free when its window is gone or not
    // visible; Qt counts a minimized window as visible, so that one keeps its slot.
    std::size_t slot = m_masters.size();
    for (std::size_t i = 0; i < m_masters.size(); ++i)
        if (!m_masters[i] || !m_masters[i]->isVisible()) {
            slot = i;
            break;
        }
    if (slot == m_masters.size()) {
        // The list grows one slot at a time: a second window beside the first makes it 2, and with
        // 14 visible windows the next is refused.
        if (m_masters.size() >= std::size_t(kMaxMasters)) {
            // The wait cursor goes before the message, so the user does not have to answer it
            // under an hourglass.
            wait.Release();
            Prompt::MsgBox(
                S("フォーム数が上限になりました。\r\n開きたい場合は他のフォームを閉じてからにしてください。"),
                Mb::OKOnly | Mb::Information, S("フォーム上限"));
            return;
        }
        m_masters.emplace_back();
    } else if (QPointer<fEstMastEx> held = m_masters[slot]) {
        // A window that is hidden but still exists is closed the regular way before its slot is
        // given to the new one.
        CloseMaster(held);
        m_masters[slot] = nullptr;
    }
    auto *w = new fEstMastEx;
    // Entered before it is shown, so the window is known even if opening it handles events. If it
    // does not open, it stays invisible and the next call takes the slot again.
    m_masters[slot] = w;
    const bool readOnly = m_readOnlyMasters != 0;
    if (ShowSingle)
        ShowSingle(w, number, readOnly);
    else
        w->ShowSingle(number, readOnly, &TheNoOwner());
}

// Windows that exist but are hidden are left out, by the same test that makes their slots free.
QList<fEstMastEx *> fEstOverlap::OpenedMasters() const
{
    QList<fEstMastEx *> out;
    for (const QPointer<fEstMastEx> &w : m_masters)
        if (w && w->isVisible())
            out << w.data();
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

void fEstOverlap::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

// Places everything from top to bottom, each part starting from the one above. With a panel 200
// high, its bottom is 227, the button row starts at 233, the report frame at 295 and the grid at
// 440.
void fEstOverlap::layoutControls()
{
    const int w = width(), h = height();
    m_label1->setGeometry(8, 6, 460, 20);
    m_lblKind->setGeometry(480, 6, 36, 20);
    m_lblSyubetu->setGeometry(518, 6, 140, 20);
    m_panel->setGeometry(8, 28, m_panel->minimumWidth(), m_panel->minimumHeight());
    const int row = m_panel->geometry().bottom() + 6;
    // The hint has no member and is found by its object name; it must match the one given in
    // build().
    if (QWidget *hint = findChild<QWidget *>(QStringLiteral("Label2")))
        hint->setGeometry(8, row + 38, 260, 20);
    m_pbOverlap->setGeometry(8, row, 130, 28);
    for (int i = 0; i < 3; ++i)
        m_pbChange[std::size_t(i)]->setGeometry(150 + i * 82, row, 78, 28);
    m_pnCount->setGeometry(400, row, 100, 28);
    // The right-hand buttons are placed from the window's edge inwards: at width 1040, close
    // starts at 928 and save at 794.
    m_pbClose->setGeometry(w - 2 - 110, row, 110, 28);
    m_pbSave->setGeometry(m_pbClose->x() - 4 - 130, row, 130, 28);
    const int frameTop = row + 62;
    m_frExecute->setGeometry(8, frameTop, qMax(50, w - 16), 140);
    m_listView->setGeometry(8, 20, qMax(30, m_frExecute->width() - 16), 112);
    const int statusHeight = m_status->sizeHint().height();
    m_status->setGeometry(0, h - statusHeight, w, statusHeight);
    const int gridTop = m_frExecute->geometry().bottom() + 6;
    // The grid takes the height left above the status bar, and at least 20, so a low window cannot
    // give it a negative height.
    m_grid->setGeometry(0, gridTop, w, qMax(20, h - statusHeight - 1 - gridTop));
    m_status->show();
}
