/*
 * Fills and serves the property grids of the broker master, one grid per tab. The class ribbons
 * and the own-company box change the statement held in m_s.sql and pass it to DBQuery_Search,
 * which splits it for RefreshBukkenList; that method puts condition and order together and gives
 * the grid a paged query. Check_Est_Status calls RefreshBukkenList directly to read the list
 * again. The marks of the 選択 column exist on screen alone, so a refill loses them unless
 * Check_Est_Status puts them back by key. Handlers work on the tab in m_s.gyosyaTab or on the one
 * passed in.
 */
#include "brokers/windows/cAgentBukkenLists.h"

#include "brokers/windows/cAgentMastState.h"
#include "brokers/windows/cAgentWidgets.h"

#include "brokers/AgentControls.h"
#include "brokers/cAgentSave.h"
#include "brokers/mAgentSend.h"
#include "brokers/windows/AgentMastParts.h"
#include "brokers/windows/cAgentGridLists.h"
#include "contracts/AgentNeighbours.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/cPagedQuery.h"
#include "data/mPagedList.h"
#include "data/mShellTv.h"
#include "property/cEstStore.h"
#include "ui/cDisabledWindow.h"
#include "ui/cFocusKept.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/dAboutBox.h"
#include "ui/mVSFlex.h"

#include <QPainter>

using mAgentQuery::BoundSql;
namespace C = AgentCtl;
using namespace AgentMast;

// ---------------------------------------------------------------------------------------------------------------
// The broker's property lists

void cAgentBukkenLists::DBQuery_Search(const QString &sql)
{
    // The refill rebuilds the columns, so the horizontal scroll position is taken before it and
    // set again at the end.
    cGridView *g = m_w.Bukken(m_s.gyosyaTab);
    const int left = g->LeftCol();
    const cDisabledWindow busy(&m_host.Window());
    if (m_s.gyosyaTab == 1) {
        // Setting the box can run chkZisya_Click, which would start another search from inside
        // this one; the flag makes it return at once.
        m_s.zisyaSetting = true;
        m_w.Check(C::chkZisya)->setChecked(m_s.agentZisya != 0);
        m_s.zisyaSetting = false;
    }
    const mAgentQuery::QueryParts p = mAgentQuery::SplitPropertyQuery(mAgentQuery::ToSqlite(sql));
    Err::Catch(
        [&] {
            // The number is passed empty because a broker number on tabs 0 and 2 would replace the
            // search's condition with the broker's own. The base must not be empty, or the list
            // query is used in its place.
            QString base = p.select;
            RefreshBukkenList(m_s.gyosyaTab, QString(), base, p.condition, p.order);
            // RefreshBukkenList took the base as given: the query keeps its condition.
        },
        [this](const TvError &e) { m_host.showListError(e); });
    // Reached after a failed read as well, since the error has been shown by then: the ribbons
    // follow the source class in either case.
    DBQuery_Change(m_s.sql.SourceClass());
    g->SetLeftCol(left);
}

// Colours and presses the ribbon of the class and releases the other two. rbnChange_Click calls
// this itself, hence the quiet setter for the value.
void cAgentBukkenLists::DBQuery_Change(int cls)
{
    for (int i = 0; i < 3; ++i) {
        m_w.Ribbon(C::rbnChange(i))->SetBackColor(i == cls ? BgrColor(0x9CFAFC) : BgrColor(0xE0E0E0));
        m_w.Ribbon(C::rbnChange(i))->SetValueQuiet(i == cls);
    }
}

void cAgentBukkenLists::rbnChange_Click(int index, bool &value)
{
    if (!value) {
        // A ribbon stays down until another one is pressed.
        if (m_s.sql.SourceClass() == index)
            value = true;
        return;
    }
    m_host.hideOptionFrames();
    DBQuery_Change(index);
    // On tabs 0 and 2 an empty grid without a broker number has nothing to read. Only the ribbon
    // moves, and RefreshBukkenList looks at the pressed ribbon when it next starts from an empty
    // base.
    if (m_s.gyosyaTab != 1 && m_w.Bukken(m_s.gyosyaTab)->Rows() <= 1 && m_w.NumberText().isEmpty())
        return;
    // The list already shows what the ribbon asks for: 通常以外 covers every single class but 通常.
    const int shown = m_s.sql.SourceIndex();
    // With source index 2 shown, a press on ribbon 1 reads nothing; with 5 shown it goes on and
    // sets 4.
    if (index == 0 ? shown == 0 : index == 1 ? shown >= 1 && shown <= 4 : shown == 5)
        return;
    // The source index each ribbon stands for; chkZisya_Click and RefreshBukkenList use the same
    // three values and must change with it.
    static const int kIndex[3] = {0, 4, 5};
    m_s.sql.SetSourceIndex(kIndex[index]);
    // The class is applied to the query in force when there is one, and to the list query only
    // when nothing has been read yet.
    m_s.sql.QueryClassOn(m_s.sql.Query().isEmpty() ? m_s.sql.SourceQuery(QStringLiteral("lst0")) : m_s.sql.Query());
    if (m_s.prevKindTab != 0)
        DBQuery_Search(m_s.sql.MakeQuery());
    DBQuery_Change(index);
    ResetSelectAllButton();
    m_host.Window().activateWindow();
}

void cAgentBukkenLists::chkZisya_Click()
{
    if (m_s.zisyaSetting)
        return;
    // Disabling a focused widget makes Qt move the focus on, so it is kept here and the box can be
    // disabled against a second click during the search.
    const cFocusKept keep(m_w.Check(C::chkZisya));
    m_w.Check(C::chkZisya)->setEnabled(false);
    m_s.agentZisya = m_w.Check(C::chkZisya)->isChecked() ? 1 : 0;
    const QString q = mAgentQuery::WithOwnCompany(m_s.sql.Query(), m_s.agentZisya != 0);
    // The index is taken from the pressed ribbon, so a single class such as 2 widens to 4 here.
    const int pressed = m_w.Ribbon(C::rbnChange(0))->Value() ? 0 : m_w.Ribbon(C::rbnChange(1))->Value() ? 4 : 5;
    m_s.sql.SetSourceIndex(pressed);
    m_s.sql.QueryClassOn(q);
    DBQuery_Search(m_s.sql.MakeQuery());
    m_w.Check(C::chkZisya)->setEnabled(true);
}

// Builds the statement and refills the grid of the tab. An empty base stands for the list query
// under the pressed ribbon, and on return base holds the whole statement with condition and order.
// On tabs 0 and 2 a number that is not empty replaces the condition by the broker's; on tab 1 it
// has no part in the statement. Errors pass to the caller, so the callers here wrap it in
// Err::Catch.
void cAgentBukkenLists::RefreshBukkenList(int tab, const QString &number, QString &base, const QString &condition,
                                          const QString &order)
{
    // "-1" and "0" fill the list without the notice and the short pause, but on tabs 0 and 2 they
    // still set the broker condition.
    const bool wait = number != QStringLiteral("-1") && number != QStringLiteral("0");
    if (wait) {
        dAboutBox::ShowWindow(QStringLiteral("物件一覧を更新中・・・"), kCaption, 3);
        mShellTv::WaitSeconds(0.1f, false);
    }
    // Cleared first, so that a run stopped below does not leave the previous list's statement as
    // the query in force.
    m_s.sql.SetQuery(QString());
    if (base.isEmpty()) {
        // With none of the three pressed, the source index stays as it was.
        if (m_w.Ribbon(C::rbnChange(0))->Value())
            m_s.sql.SetSourceIndex(0);
        else if (m_w.Ribbon(C::rbnChange(1))->Value())
            m_s.sql.SetSourceIndex(4);
        else if (m_w.Ribbon(C::rbnChange(2))->Value())
            m_s.sql.SetSourceIndex(5);
        m_s.sql.SetSyubetu(-1);
        m_s.sql.QueryClassOn(m_s.sql.SourceQuery(QStringLiteral("lst0")));
        base = m_s.sql.Query();
    }
    QString cond = condition;
    if (!number.isEmpty() && tab != 1) {
        bool ok = false;
        const qint32 n = cAgentSave::ParseNumber(number, &ok);
        if (!ok) {
            // The raise skips the closing at the end of the method, so the notice has to go before
            // it.
            dAboutBox::CloseWindow();
            Err::Raise(13, QStringLiteral("型が一致しません。"), QStringLiteral("RefreshBukkenList"));
        }
        cond = mAgentQuery::BrokerCondition(tab, n);
    }
    base = mAgentQuery::WithCondition(base, cond);
    // Stored before the order is added: the ribbons and the own-company box go on from this text,
    // while the sort is held apart in Items and Order.
    m_s.sql.SetQuery(base);
    // The sort items come from the settings and the headers: only result columns and ASC or DESC pass.
    base = mAgentQuery::WithOrder(base, order);

    cGridView *g = m_w.Bukken(tab);
    // Painting stays off until the selection column stands in its place.
    g->SetRedraw(false);
    // Every fill starts unselected: the marks of the grid's own column would otherwise follow the rows over.
    g->GridModel()->Clear();
    mPagedList::Paging paging;
    paging.keyWhenShown = false;
    // Marks put back by key need the whole order: read it now, and the length with it.
    paging.orderAtOpen = m_s.agentBukkenSave;
    // The kind and class show as names: the list reads them so from the statement itself.
    paging.reshape = [](const mPagedList::Parts &parts, cPagedQuery &list) {
        mPagedList::Parts shown = parts;
        // An empty statement means there is no version with names, and the parts stay as they are.
        // Otherwise source and parameters are replaced together, because the placeholders belong
        // to the statement.
        if (const mAgentQuery::BoundSql named = mAgentQuery::PropertyListSelect(parts.source, list.Fields());
            !named.sql.isEmpty()) {
            shown.source = named.sql;
            shown.params = named.params;
        }
        return shown;
    };
    g->SetQuery(mPagedList::Paged(base, paging));
    // The key cells stand out; the grid keeps a column's colour over its refills.
    for (const char *key : {"物件番号", "物件コード"})
        if (const int c = g->ColIndex(QString::fromUtf8(key)); c > 0)
            g->GridModel()->ColumnRef(g->LogicalOf(c)).back = BgrColor(0x8080FF);
    // A list already read to its end knows its length, which saves a separate count.
    const long count = g->Query()->Complete() ? g->Query()->KnownRows() : g->Query()->TotalCount();
    m_w.Label(C::lblBukkenCnt)->setText(QString::number(count) + QStringLiteral("件"));
    // Added after the query is set, since it is no column of the result.
    const int sel = g->AddColumn(QStringLiteral("選択"), QStringLiteral("選択"));
    // The model counts columns in their logical order and the grid in the order shown. LogicalOf
    // translates, and has to be asked again after a column has moved.
    g->GridModel()->ColumnRef(g->LogicalOf(sel)).select = true;
    g->MoveColumn(sel, 1);
    g->SetColWidth(1, 600);
    g->SetColAlignment(1, 4);
    g->SetRedraw(true);
    // The stored layout can move columns, so 選択 is looked up by name again below and not taken to
    // be at 1.
    mVSFlex::LoadGridLayout(QStringLiteral("GyoBukken"), *g, QStringLiteral("GB"), true);
    mVSFlex::SetPropertyGridColumns(*g, true, -1, true, false);
    // The selection column leads whatever the stored layout says.
    if (const int at = g->ColIndex(QStringLiteral("選択")); at > 1)
        g->MoveColumn(at, 1);
    // The new rows carry no marks, so a select-all button still pressed would be out of step with
    // them.
    ResetSelectAllButton();
    if (wait)
        dAboutBox::CloseWindow();
    // The window comes to the front again after the notice, with the keyboard.
    if (m_host.Window().isVisible()) {
        m_host.Window().raise();
        m_host.Window().activateWindow();
    }
}

void cAgentBukkenLists::ClearBukkenSelection()
{
    cGridView *g = m_w.Bukken(m_s.gyosyaTab);
    const int sel = g->ColIndex(QStringLiteral("選択"));
    // Row 0 is the heading. Without the 選択 column the loop does not run.
    for (int r = 1; sel > 0 && r < g->Rows(); ++r)
        g->SetCellValue(r, sel, QStringLiteral("False"));
}

void cAgentBukkenLists::presetBukkenSelection()
{
    cGridView *g = m_w.Bukken(m_s.gyosyaTab);
    const int sel = g->ColIndex(QStringLiteral("選択"));
    if (sel < 0)
        return;
    // The buyer-side list (every property of the class) starts unmarked: one value for the whole column, without
    // reading the list's whole order first.
    if (m_s.gyosyaTab == 1 && g->Query()) {
        g->GridModel()->SetColumnAll(g->LogicalOf(sel), QStringLiteral("False"));
        return;
    }
    // Loads the remaining pages first, so that Rows covers the whole list and rows not yet
    // scrolled to are marked too.
    if (g->Query())
        g->Query()->LoadAll();
    const QString v = m_s.gyosyaTab == 1 ? QStringLiteral("False") : QStringLiteral("True");
    for (int r = 1; r < g->Rows(); ++r)
        g->SetCellValue(r, sel, v);
}

void cAgentBukkenLists::RbnAllSend_Click(bool &value)
{
    cGridView *g = m_w.Bukken(m_s.gyosyaTab);
    if (g->Query())
        g->Query()->LoadAll();
    // With the heading alone there is nothing to mark, and the button is released through value.
    if (g->Rows() <= 1) {
        value = false;
        return;
    }
    // The caption names what the next press does: once everything is marked it reads 全解除.
    m_w.Ribbon(C::RbnAllSend)->setText(value ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    const int sel = g->ColIndex(QStringLiteral("選択"));
    for (int r = 1; sel > 0 && r < g->Rows(); ++r)
        g->SetCellValue(r, sel, value ? QStringLiteral("True") : QStringLiteral("False"));
}

// Releases the button without touching the marks. Going through its click would unmark every row.
void cAgentBukkenLists::ResetSelectAllButton()
{
    if (m_w.Ribbon(C::RbnAllSend)->Value()) {
        m_w.Ribbon(C::RbnAllSend)->setText(QStringLiteral("全選択"));
        m_w.Ribbon(C::RbnAllSend)->SetValueQuiet(false);
    }
}

// Gives for example "3行目 : 120 [ name ]", with the key the office works by. Heading and
// out-of-range rows give an empty text, and a column that is not there leaves its place empty.
QString cAgentBukkenLists::ScrollTipText(int tab, int row) const
{
    cGridView *g = m_w.Bukken(tab);
    if (row < 1 || row >= g->Rows())
        return {};
    const int key = g->ColIndex(gBCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード"));
    const int name = g->ColIndex(QStringLiteral("物件名"));
    return QString::number(row) + QStringLiteral("行目 : ") + (key > 0 ? g->TextMatrix(row, key) : QString()) +
           QStringLiteral(" [ ") + (name > 0 ? g->TextMatrix(row, name) : QString()) + QStringLiteral(" ]");
}

int cAgentBukkenLists::CountSelectedBukken() const
{
    return int(cAgentSendingGrid(m_w.Bukken(m_s.gyosyaTab)).TickedRows().size());
}

// Reads the list again when m_s.agentBukkenSave is set, keeping the marks and the scroll position;
// otherwise it changes nothing. The flag is cleared only at the end because RefreshBukkenList uses
// it to read the whole order at once, which finding rows by key needs.
void cAgentBukkenLists::Check_Est_Status()
{
    const int source = m_s.sql.SourceIndex();
    cGridView *g = m_w.Bukken(m_s.gyosyaTab);
    if (m_s.agentBukkenSave) {
        // The marks by key as they stand: the list's order is read once, after the refill.
        const int selBefore = g->ColIndex(QStringLiteral("選択"));
        // Keys and not row numbers are noted, since a row may stand elsewhere after the refill.
        // Without a paged query they come from the ticked rows.
        QStringList keys;
        if (selBefore > 0 && g->Query())
            keys = g->GridModel()->OwnKeys(g->LogicalOf(selBefore), QStringLiteral("True"));
        else
            for (const cTickedRow &m : cAgentSendingGrid(g).TickedRows())
                keys << m.key;
        const int top = g->TopRow();
        m_s.sql.SetSourceIndex(0);
        m_host.setupAgentListColumns(1);
        ResetSelectAllButton();
        // Read again from the list query with the pressed ribbon: a search's narrowing is not kept.
        QString base;
        // Gives for example "物件番号 DESC", and nothing when no sort column has been set.
        const QString order = m_s.sql.Items().isEmpty() ? QString() : m_s.sql.Items() + u' ' + m_s.sql.Order();
        Err::Catch(
            [&] {
                RefreshBukkenList(m_s.gyosyaTab, m_s.gyosyaTab == 1 ? QString() : m_w.NumberText(), base, {}, order);
            },
            [this](const TvError &e) { m_host.showListError(e); });
        g->SetTopRow(top);
        const int sel = g->ColIndex(QStringLiteral("選択"));
        if (sel > 0 && !keys.isEmpty()) {
            // Marks of rows that left the list are dropped; the last one still there becomes the current cell.
            int last = -1;
            if (cPagedQuery *q = g->Query()) {
                // One entry for each key in the same order, negative for a key no longer in the
                // list.
                const QList<long> rows = q->RowsOfKeys(keys);
                QStringList kept;
                kept.reserve(keys.size());
                for (qsizetype i = 0; i < keys.size(); ++i)
                    if (rows[i] >= 0) {
                        kept << keys[i];
                        // Query rows count from 0 and grid rows from 1 below the heading, so query
                        // row 4 is grid row 5. The highest row wins, whatever the order of the
                        // keys.
                        last = std::max(last, int(rows[i]) + 1);
                    }
                g->GridModel()->SetOwnCellsByKey(g->LogicalOf(sel), kept, QStringLiteral("True"));
            }
            if (last > 0)
                g->SetCurrentCell(last, sel);
        }
    }
    m_s.agentBukkenSave = false;
    // The refill set the index of the pressed ribbon; an earlier 2, for instance, would otherwise
    // stay at 4.
    m_s.sql.SetSourceIndex(source);
}

// True means that the property is gone, and the four results then keep the values the caller gave
// them.
bool cAgentBukkenLists::CheckBukkenData(qint32 number, qint32 &bunrui, QString &checkDate, bool &hpPublic,
                                        qint32 &syubetu)
{
    mAgentSend::BukkenCheck c{bunrui, checkDate, hpPublic, syubetu};
    const bool gone = mAgentSend::CheckBukkenData(m_s.sql.SourceQuery(QStringLiteral("lst0")), number, c);
    if (!gone) {
        bunrui = c.bunrui;
        checkDate = c.checkDate;
        hpPublic = c.hpPublic;
        syubetu = c.syubetu;
    }
    return gone;
}

void cAgentBukkenLists::VSFlexGrid2_DblClick(int tab, int row, int col)
{
    cGridView *g = m_w.Bukken(tab);
    if (g->Rows() <= 1 || row < 1 || col < 1)
        return;
    // Only the two key columns open a property; a double click elsewhere in the row does nothing.
    const QString key = g->ColKey(col);
    if (key != QStringLiteral("物件番号") && key != QStringLiteral("物件コード"))
        return;
    bool ok = false;
    // The lookup goes by 物件番号 even where the office works by 物件コード.
    const qint32 number = g->TextMatrix(row, g->ColIndex(QStringLiteral("物件番号"))).toInt(&ok);
    qint32 bunrui = 0, syubetu = -1;
    QString checkDate;
    bool hp = false;
    // A number that cannot be read counts as gone without asking the database. A failed lookup is
    // a different case: its error is shown and the method ends, with no word of a deletion.
    bool gone = true;
    if (!Err::Catch([&] { gone = !ok || CheckBukkenData(number, bunrui, checkDate, hp, syubetu); },
                    [this](const TvError &e) { m_host.showListError(e); }))
        return;
    if (gone) {
        const int shown = g->ColIndex(gBCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード"));
        Prompt::MsgBox(m_s.keyColumn + QStringLiteral("：") + (shown > 0 ? g->TextMatrix(row, shown) : QString()) +
                           QStringLiteral("は「削除」されています！！"),
                       Mb::Critical, QStringLiteral("物件データチェック"));
        return;
    }
    if (!cEstStore::IsKind(syubetu)) {
        cEstStore::TellBadKind(QStringLiteral("物件データチェック"));
        return;
    }
    // Stays -1 when no entry is set, so the window is not hidden then either.
    qint32 id = -1;
    {
        Hourglass wait;
        const cDisabledWindow busy(&m_host.Window());
        // The property master through its contract entry, which the program's wiring sets.
        if (const auto &open = AgentNeighbours().ShowSingle)
            id = open(number, m_s.openMode == 2, m_host.EstOwner());
    }
    // A property that could not be shown leaves this window in view.
    if (id != -1)
        m_host.Window().hide();
}

void cAgentBukkenLists::bukkenSort(int tab, int col)
{
    cGridView *g = m_w.Bukken(tab);
    const int logical = g->LogicalOf(col);
    const QList<cGridModel::SortTerm> &terms = g->GridModel()->SortTerms();
    // Only a column that already leads the sort in ascending order turns to descending, so
    // repeated clicks alternate and another column starts ascending.
    const bool descending = !terms.isEmpty() && terms.first().column == logical && !terms.first().descending;
    if (g->TextMatrix(0, col) == QStringLiteral("選択")) {
        // The marks live on screen alone: the list is not read again for them and the next query keeps its sort.
        return;
    }
    const QString key = g->ColKey(col);
    if (key.isEmpty())
        return;
    // Kept for the next reading as well: Check_Est_Status builds its order from these two.
    m_s.sql.SetItems(key);
    m_s.sql.SetOrder(descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    // 物件分類 and 種別 are read as their names, so the database sorts those columns by name.
    Err::Catch(
        [&] {
            g->GridModel()->Sort({cGridModel::SortTerm{logical, descending}});
        },
        [this](const TvError &e) { m_host.showListError(e); });
    emit g->Sorted();
}

void cAgentBukkenLists::listMouseRelease(int tab, int row, int col)
{
    cGridView *g = m_w.Bukken(tab);
    if (row < 1 || col != g->ColIndex(QStringLiteral("選択")))
        return;
    // The anchor is held per tab, so a click in one list does not start a range in another.
    const mAgentQuery::RowRange range = mAgentQuery::ToggleRange(m_s.anchor[size_t(tab)], row);
    // Each row flips by its own value: over rows 2 to 4 with only 3 marked, 2 and 4 become marked
    // and 3 is cleared. A cell without a value counts as unmarked.
    for (int r = range.from; r <= range.to; ++r)
        g->SetCellValue(r, col,
                        cGridModel::Truthy(g->CellValue(r, col)) &&
                                g->CellValue(r, col).toString() == QStringLiteral("True")
                            ? QStringLiteral("False")
                            : QStringLiteral("True"));
}
