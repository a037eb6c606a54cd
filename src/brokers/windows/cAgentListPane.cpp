/*
 * Fills the broker list from a query, dresses it for the kind tab in force and answers the user's
 * actions on it. The query and its sort live in the shared state; GyosyaList_Get rebuilds the
 * columns, reads the records and lays the stored layout over them. The buyer-side tab (1) has a
 * selection column in front that is kept out of the layout saved here, so saving, refilling and
 * printing each take steps to put it and its marks back. Showing a record and counting the list
 * are left to the host.
 */
#include "brokers/windows/cAgentListPane.h"

#include "brokers/windows/cAgentMastState.h"
#include "brokers/windows/cAgentWidgets.h"

#include "brokers/AgentControls.h"
#include "brokers/cAgentSave.h"
#include "brokers/cAgentStore.h"
#include "brokers/windows/AgentMastParts.h"
#include "brokers/windows/fAgentPrint.h"
#include "brokers/windows/fAgentSrch.h"
#include "contracts/AgentNeighbours.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/CodeValues.h"
#include "data/SysLib.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"
#include "ui/SysLibForms.h"
#include "ui/cFocusKept.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/dAboutBox.h"
#include "ui/mVSFlex.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

using mAgentQuery::BoundSql;
namespace C = AgentCtl;
using namespace AgentMast;

// ---------------------------------------------------------------------------------------------------------------
// Filling the broker list

namespace {
// One list column: its key in the grid, its header text and the record field it shows. An empty
// field means that no field is read for it, as with 選択 and 業者種別.
struct ListColumn
{
    const char *key;
    const char *header;
    const char *field;
};
// The broker list's columns 1-29 (column 0 is the row header).
const ListColumn kListColumns[29] = {
    {"選択", "選択", ""},
    {"業者No", "業者No", "業者No"},
    {"業者名", "業者名", "業者名"},
    {"業者名フリガナ", "業者名フリガナ", "業者名フリガナ"},
    {"業者Tel", "業者Tel", "業者Tel"},
    {"業者Fax", "業者Fax", "業者Fax"},
    {"業者Email", "業者Email", "業者Email"},
    {"URL", "URL", "URL"},
    {"ランク", "ランク", "ランク"},
    {"メモ", "メモ", "業者メモ"},
    {"業者郵便番号", "業者郵便番号", "業者郵便番号"},
    {"住所", "住所", "住所"},
    {"メール送信日", "メール送信日", "メール送信日"},
    {"Fax送信日", "Fax作成日", "FAX送信日"},
    {"通常", "通常", "通常"},
    {"商談中", "商談中", "商談中"},
    {"成約", "成約", "成約"},
    {"売止め", "売止め", "売止め"},
    {"業者種別", "業者種別", ""},
    {"携帯電話", "携帯電話", "携帯電話"},
    {"自宅郵便番号", "自宅郵便番号", "自宅郵便番号"},
    {"自宅住所", "自宅住所", "自宅住所"},
    {"自宅携帯電話", "自宅携帯電話", "自宅携帯電話"},
    {"自宅Tel", "自宅Tel", "自宅Tel"},
    {"自宅Fax", "自宅Fax", "自宅Fax"},
    {"自宅Email", "自宅Email", "自宅Email"},
    {"家族構成", "家族構成", "家族構成"},
    {"備考", "備考", "備考"},
    {"編集日", "編集日", "編集日"},
};
// Keys of the columns that GyosyaList_Get shows on the owner tab (2) and hides on the other two.
const char *const kHomeKeys[8] = {"自宅住所", "自宅郵便番号", "自宅携帯電話", "自宅Tel",
                                  "自宅Fax",  "自宅Email",    "家族構成",     "備考"};
// The count columns, one per class, named as the classes are.
const QStringList &CountKeys()
{
    return Code::BunruiNames();
}

} // namespace

// Modes 1 and 3 empty property grids: 1 the current tab's, 3 all three, and both do nothing there
// if the current tab's grid has no rows below its header. Another mode, such as the 2 of
// GyosyaList_Get, rebuilds the broker list with a header row and no data.
void cAgentListPane::setupAgentListColumns(int mode)
{
    cGridView *list = m_w.List();
    if (m_s.openMode == 0)
        m_w.MailList()->SetRows(1);
    if (mode == 1 || mode == 3) {
        cGridView *g = m_w.Bukken(m_s.gyosyaTab);
        if (g->Rows() <= 1)
            return;
        for (int i = 0; i < 3; ++i)
            if (mode == 3 || i == m_s.gyosyaTab)
                m_w.Bukken(i)->GridModel()->Clear();
        return;
    }
    // The selection column is the buyer-side tab's alone.
    const int first = m_s.gyosyaTab == 1 ? 0 : 1;
    // The list is cut down to its header row and header column before it gets its new size. The
    // buyer-side tab ends with 30 columns, the others with 29, row header included.
    list->SetRows(1);
    list->SetCols(1);
    list->SetCols(30 - first);
    QList<cGridView::ColumnSpec> columns;
    // With first = 1, column 1 takes entry 1 (業者No) and column 28 takes entry 28 (編集日). With first
    // = 0, column 1 takes entry 0 (選択) and column 29 takes entry 28.
    for (int c = 1; c < 30 - first; ++c)
        columns << cGridView::ColumnSpec{QString::fromUtf8(kListColumns[c - 1 + first].key),
                                         QString::fromUtf8(kListColumns[c - 1 + first].header)};
    list->SetColumns(columns);
    if (first == 0)
        list->SetColAlignment(1, 4);
    if (m_w.Ribbon(C::RbnAllGyousya)->Value())
        m_w.Ribbon(C::RbnAllGyousya)->SetValue(false);
}

// Refills the list in one pass: columns, rows, widths, hidden columns, then the stored layout. An
// error while reading goes to the host's showListError and the steps after the read still run, so
// the list is laid out and redraws again even when it stayed empty.
void cAgentListPane::GyosyaList_Get(const BoundSql &sql)
{
    cGridView *list = m_w.List();
    list->SetRedraw(false);
    setupAgentListColumns(2);
    const int tab = m_s.gyosyaTab;
    const bool ok = Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            cRecordset rs = db.OpenRecordset(
                sql.sql + mAgentQuery::OrderBy(m_s.lists.gGyosyaSortItems, m_s.lists.gGyosyaSortOrder, tab + 1),
                sql.params);
            // No records leaves the bare header row that setupAgentListColumns made; the layout
            // below is still applied to it.
            if (rs.Eof())
                return;
            dAboutBox::ShowWindow(QStringLiteral("業者一覧を更新中・・・"), kCaption, 3);
            mShellTv::WaitSeconds(0.1f, false);
            // What each column shows is decided once; the rows then only read their fields.
            const bool counts = tab != 1 && rs.HasField(QStringLiteral("通常"));
            // Per grid column: the place of the field read in the record set's rows, or one of these.
            constexpr int kEmpty = -1, kSelect = -2;
            // This list must run in the same order as the columns setupAgentListColumns has just
            // made, since the cells are handed over by position.
            QList<int> places;
            for (const ListColumn &c : kListColumns) {
                const QString key = QString::fromUtf8(c.key);
                // The grid has no selection column on these tabs. Skipping its entry keeps the
                // places in step: places[0] then belongs to 業者No, as grid column 1 does.
                if (tab != 1 && &c == &kListColumns[0])
                    continue;
                const bool countKey = CountKeys().contains(key);
                // A column can exist on a tab without having data there: the class counts when the
                // tab or the query does not supply them, and the home columns outside the owner
                // tab. These get empty cells, so the column numbering stays the same.
                const bool empty = (!counts && countKey) || (tab != 2 && key.startsWith(QStringLiteral("自宅")));
                if (key == QStringLiteral("選択"))
                    places << kSelect;
                else
                    places << (empty || !*c.field ? kEmpty : rs.FieldSlot(QString::fromUtf8(c.field)));
            }
            const QVariant unticked(QStringLiteral("□")), nothing(QString{});
            QList<QList<QVariant>> rows;
            for (; !rs.Eof(); rs.MoveNext()) {
                QList<QVariant> cells;
                cells.reserve(places.size());
                for (const int slot : std::as_const(places))
                    cells << (slot >= 0 ? rs.TextValueAt(slot) : slot == kSelect ? unticked : nothing);
                rows << std::move(cells);
            }
            // The rows go in together, before the widths are fitted, because AutoSizeCol needs the
            // cells to measure.
            list->AddRows(rows);
            // The columns the tab hides keep their widths, and those of the stored layout take its widths below:
            // fitting them would only cost time.
            const QSet<QString> stored = mVSFlex::StoredColumns(QStringLiteral("Gyosya"), *list, QStringLiteral("G"));
            for (int c = 1; c < list->Cols(); ++c) {
                const QString key = list->ColKey(c);
                const bool hidden =
                    stored.contains(key) || key == QStringLiteral("業者種別") ||
                    (tab != 2 && std::any_of(std::begin(kHomeKeys), std::end(kHomeKeys),
                                             [&](const char *k) { return key == QString::fromUtf8(k); })) ||
                    (tab == 1 && CountKeys().contains(key));
                if (!hidden)
                    list->AutoSizeCol(c);
            }
            dAboutBox::CloseWindow();
        },
        [this](const TvError &e) { m_host.showListError(e); });
    // The columns to hide are looked up by key, as their numbers differ by one between the
    // buyer-side tab and the others.
    list->SetColHidden(list->ColIndex(QStringLiteral("業者種別")), true);
    for (const QString &k : CountKeys())
        list->SetColHidden(list->ColIndex(k), tab == 1);
    for (const char *k : kHomeKeys)
        list->SetColHidden(list->ColIndex(QString::fromUtf8(k)), tab != 2);
    mVSFlex::LoadGridLayout(QStringLiteral("Gyosya"), *list, QStringLiteral("G"), true);
    // The stored frozen count leaves out the selection column, so one is added for it here: a
    // stored 2 becomes 3. saveGyosyaListLayout takes it off again. If all columns are frozen
    // already, there is none to add.
    if (tab == 1 && list->FrozenCols() != list->Cols())
        list->SetFrozenCols(list->FrozenCols() + 1);
    if (list->FrozenCols() < 0)
        list->SetFrozenCols(0);
    // Without a selection column the layout can be saved as it stands. The buyer-side tab is not
    // saved here; it gets its selection column back to the front instead, wherever the stored
    // layout has put it.
    if (tab != 1) {
        list->SetLeftCol(1);
        list->setProperty("Tag", -1);
        mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *list, QStringLiteral("G"));
    } else if (const int sel = list->ColIndex(QStringLiteral("選択")); sel > 0) {
        list->MoveColumn(sel, 1);
        list->SetColAlignment(1, 4);
    }
    list->SetRedraw(true);
    if (m_w.Ribbon(C::RbnAllGyousya)->Value())
        m_w.Ribbon(C::RbnAllGyousya)->SetValue(false);
    (void)ok;
}

// Does nothing unless the user changed the layout since the last save. The selection column is
// taken out of the way for the save and put back afterwards, so the list looks the same to the
// user.
void cAgentListPane::saveGyosyaListLayout()
{
    cGridView *list = m_w.List();
    if (m_s.gyosyaLayoutChanged != 1)
        return;
    // The layout is stored without the buyer-side tab's own selection column and its frozen place.
    // The buyer-side list's selection column is frozen in front of the stored ones, whatever the user changed:
    // stored with it, the frozen count would grow by one at every refill.
    const int frozen = list->FrozenCols();
    const int sel = list->ColIndex(QStringLiteral("選択"));
    if (m_s.gyosyaTab == 1 && sel > 0 && frozen > 0)
        list->SetFrozenCols(frozen - 1);
    m_s.gyosyaFrozenChanged = 0;
    // The selection column goes to the far end, hidden and without a key. In a list of 30 columns
    // it moves from 1 to 29, and the others close up to the places they have on a tab without it.
    if (sel > 0) {
        list->MoveColumn(sel, list->Cols() - 1);
        list->SetColHidden(list->Cols() - 1, true);
        list->SetColKey(list->Cols() - 1, QString());
    }
    mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *list, QStringLiteral("G"));
    // Here sel serves as the sign that the column was moved; its old number no longer holds. The
    // key is given back while the column is still last, and the move to the front comes at the
    // end.
    if (sel > 0) {
        list->SetColKey(list->Cols() - 1, QStringLiteral("選択"));
        list->SetColHidden(list->Cols() - 1, false);
        list->MoveColumn(list->Cols() - 1, 1);
    }
    // Puts back the count taken before the save, which includes the selection column.
    list->SetFrozenCols(frozen);
    m_s.gyosyaLayoutChanged = 0;
}

// ---------------------------------------------------------------------------------------------------------------
// The broker list

void cAgentListPane::pbReset_Click()
{
    Hourglass wait;
    m_host.hideOptionFrames();
    cSingleWindow<fAgentSrch>::Unload();
    // Query and sort must be set before the two calls at the end: GyosyaList_Get reads the sort
    // from the shared state, not from its argument.
    m_s.lists.gGyosyaListSQL = {mAgentQuery::TabSelect(m_s.gyosyaTab), {}};
    m_s.lists.gGyosyaSortItems = QStringLiteral("業者No");
    m_s.lists.gGyosyaSortOrder = QStringLiteral("ASC");
    m_host.rerunList();
    GyosyaList_Get(m_s.lists.gGyosyaListSQL);
}

// Marks or unmarks all rows. The value is passed by reference, so setting it to false refuses the
// press when there is no selection column or no row to mark.
void cAgentListPane::RbnAllGyousya_Click(bool &value)
{
    cGridView *list = m_w.List();
    const int sel = list->ColIndex(QStringLiteral("選択"));
    if (sel < 0 || list->Rows() < 2) {
        value = false;
        return;
    }
    // The caption names what the next press will do: once all are marked it reads 全解除.
    m_w.Ribbon(C::RbnAllGyousya)->setText(value ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    for (int r = 1; r < list->Rows(); ++r)
        list->SetTextMatrix(r, sel, value ? QStringLiteral("■") : QStringLiteral("□"));
}

// Brings the column widths and places back to their initial state and stores that, for the main
// menu's window (openMode 0) alone. The question has No as its default button, so a stray Enter
// changes nothing.
void cAgentListPane::pbInitialize_Click()
{
    cGridView *list = m_w.List();
    m_host.hideOptionFrames();
    if (m_s.openMode != 0)
        return;
    if (Prompt::MsgBox(QStringLiteral("業者一覧表の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("業者一覧表初期化")) != Mb::Yes)
        return;
    Hourglass wait;
    mVSFlex::LoadGridLayout(QStringLiteral("Gyosya"), *list, QStringLiteral("G"), true, true);
    mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *list, QStringLiteral("G"));
    mVSFlex::SaveColumnAlign(QStringLiteral("Gyosya"), *list, QStringLiteral("G"));
    // The reset layout is applied to the selection column too, so it is moved back to the front
    // with its width and alignment. The marks the user had set are cleared with it.
    if (const int sel = list->ColIndex(QStringLiteral("選択")); sel > 0) {
        list->MoveColumn(sel, 1);
        list->SetColWidth(1, 600);
        list->SetColAlignment(1, 4);
        for (int r = 1; r < list->Rows(); ++r)
            list->SetTextMatrix(r, 1, QStringLiteral("□"));
    }
}

// Makes the row of the given 業者No the current one and scrolls it into view. Returns false, and
// leaves the current row alone, for an empty number, a missing column or a number not in the list.
bool cAgentListPane::FindAgentRow(const QString &number)
{
    cGridView *list = m_w.List();
    const int col = list->ColIndex(QStringLiteral("業者No"));
    if (col < 0 || number.isEmpty())
        return false;
    const long row = list->FindRowFrom(number, 1, col, false, true);
    if (row < 1)
        return false;
    // Passing the present left column keeps the list from jumping sideways.
    list->ShowCell(int(row), list->LeftCol());
    list->SetCurrentCell(int(row), list->LeftCol());
    return true;
}

// Called from code, this selects the grid's current row again. For a real click it works from the
// mouse cell in the shared state, which must be up to date by then.
void cAgentListPane::VSFlexGrid1_Click(bool fromCode)
{
    cGridView *list = m_w.List();
    const int row = fromCode ? list->Row() : m_s.mouseRow;
    if (row < 1 || list->Rows() < 2)
        return;
    const int sel = list->ColIndex(QStringLiteral("選択"));
    // A click in the selection column flips the mark and leaves the row selection as it was.
    if (!fromCode && sel > 0 && m_s.mouseCol == sel) {
        const bool on = list->TextMatrix(row, sel) == QStringLiteral("□");
        list->SetTextMatrix(row, sel, on ? QStringLiteral("■") : QStringLiteral("□"));
        if (m_s.gyosyaTab == 1)
            m_s.gyosyaListRow = row;
        return;
    }
    // The left column is noted and put back, so that selecting a row does not lose the sideways
    // scroll position.
    const int left = list->LeftCol();
    list->SelectRow(row);
    list->SetLeftCol(left);
}

// Opens the broker of the row for editing. The row counts from 1; the header, a row past the end
// and a number that does not parse are ignored.
void cAgentListPane::VSFlexGrid1_DblClick(int row)
{
    cGridView *list = m_w.List();
    if (row < 1 || row >= list->Rows())
        return;
    bool ok = false;
    const qint32 no = cAgentSave::ParseNumber(list->TextMatrix(row, list->ColIndex(QStringLiteral("業者No"))), &ok);
    if (!ok)
        return;
    // A listing broker or owner of its own: the next property search for it starts from empty conditions, not
    // from those of the broker shown before.
    if (m_s.gyosyaTab != 1)
        m_host.forgetSearchConditions();
    m_w.Box(C::txtGyosyaNo)->setText(QString::number(no));
    m_host.showGyosyaRecord(no);
    // If the 修正 ribbon is already down, its handler is called directly, so the mode's steps run
    // for the new broker too. Otherwise the ribbon is pressed.
    if (m_w.Ribbon(C::RbnInpMode(1))->Value())
        m_host.RbnInpMode_Click(1, true);
    else
        m_w.Ribbon(C::RbnInpMode(1))->SetValue(true);
    m_host.rerunList();
    m_w.SetStatus(0, SysLib::GetBrokerCountText());
    m_w.SetStatus(1, cAgentStore::SendHistoryText(cAgentStore::StoredSendDates(QString::number(no))));
    m_w.Label(C::lblGBukken)
        ->setText(m_s.gyosyaTab == 1 ? QString() : SysLib::GetBrokerPropertyCountText(no, m_s.gyosyaTab == 2 ? 4 : 1));
}

// Sorts by the clicked header in one of two ways. メモ and 選択 reorder the rows already shown; other
// columns change the stored sort and read the list again.
void cAgentListPane::afterListSort(int col)
{
    cGridView *list = m_w.List();
    if (list->Rows() < 2)
        return;
    const QString caption = list->TextMatrix(0, col);
    if (caption == QStringLiteral("メモ") || caption == QStringLiteral("選択")) {
        // The rows on screen follow the header alone: the stored sort and the query stay.
        const QString key = list->ColKey(col);
        const QList<IGridSortFind::SortKey> shown = list->SortKeys();
        // Descending applies if this column already leads the sort in ascending order, so repeated
        // clicks alternate.
        const bool descending = !shown.isEmpty() && shown.first().key == key && !shown.first().descending;
        list->SortByKeys({IGridSortFind::SortKey{key, descending}});
        return;
    }
    // A second click on the same header turns the order round: 業者No with ASC becomes DESC, then
    // ASC again, while a different column starts at ASC. The header Fax作成日 stands for the field
    // FAX送信日, so the field's name is what is compared and stored.
    const bool descending = m_s.lists.gGyosyaSortItems ==
                                (caption == QStringLiteral("Fax作成日") ? QStringLiteral("FAX送信日") : caption) &&
                            m_s.lists.gGyosyaSortOrder == QStringLiteral("ASC");
    m_s.lists.gGyosyaSortItems = caption == QStringLiteral("Fax作成日") ? QStringLiteral("FAX送信日") : caption;
    m_s.lists.gGyosyaSortOrder = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    m_host.rerunList();
    // The rows follow the stored sort; their marks stay with them.
    QHash<QString, QString> marks;
    // The refill throws the rows away, so the marks are kept by 業者No, which stays with a broker
    // when its row number changes.
    const int sel = list->ColIndex(QStringLiteral("選択")), key = list->ColIndex(QStringLiteral("業者No"));
    for (int r = 1; sel > 0 && r < list->Rows(); ++r)
        marks.insert(list->TextMatrix(r, key), list->TextMatrix(r, sel));
    GyosyaList_Get(m_s.lists.gGyosyaListSQL);
    // The refill has rebuilt the columns and may have moved them, so both numbers are looked up
    // again. A broker that was not in the list before starts with □.
    const int sel2 = list->ColIndex(QStringLiteral("選択")), key2 = list->ColIndex(QStringLiteral("業者No"));
    for (int r = 1; sel2 > 0 && r < list->Rows(); ++r)
        list->SetTextMatrix(r, sel2, marks.value(list->TextMatrix(r, key2), QStringLiteral("□")));
}

// Saves the layout, restores the buyer-side marks and then prints the list with the query and sort
// in force, not from the grid's rows.
void cAgentListPane::pbPrint_Click()
{
    cGridView *list = m_w.List();
    m_host.hideOptionFrames();
    // The buyer-side marks survive the layout's save.
    QList<bool> marks;
    int selWidth = 0, frozen = 0;
    if (m_s.gyosyaTab == 1) {
        const int sel = list->ColIndex(QStringLiteral("選択"));
        if (sel > 0) {
            selWidth = list->ColWidth(sel);
            for (int r = 1; r < list->Rows(); ++r)
                marks << (list->TextMatrix(r, sel) == QStringLiteral("■"));
        }
        frozen = list->FrozenCols();
    }
    saveGyosyaListLayout();
    // Normally the save has put the selection column back and this is skipped. If the column is
    // missing, it is added at the end, where the old column count is its number, and moved to the
    // front with its former width and frozen count.
    if (m_s.gyosyaTab == 1 && list->ColIndex(QStringLiteral("選択")) < 1) {
        const int c = list->Cols();
        list->SetCols(c + 1);
        list->SetColKey(c, QStringLiteral("選択"));
        list->SetTextMatrix(0, c, QStringLiteral("選択"));
        list->MoveColumn(c, 1);
        list->SetColAlignment(1, 4);
        if (selWidth > 0)
            list->SetColWidth(1, selWidth);
        list->SetFrozenCols(frozen);
        m_s.gyosyaFrozenChanged = 1;
    }
    if (m_s.gyosyaTab == 1) {
        const int sel = list->ColIndex(QStringLiteral("選択"));
        // marks[0] belongs to row 1, and the second bound covers a list that had no selection
        // column when the marks were taken.
        for (int r = 1; r < list->Rows() && r <= marks.size(); ++r)
            list->SetTextMatrix(r, sel, marks[r - 1] ? QStringLiteral("■") : QStringLiteral("□"));
    }
    // Checked after the save, so a changed layout is stored even when there is nothing to print.
    if (m_s.listCount <= 0) {
        Prompt::MsgBox(QStringLiteral("印刷するデータがありません。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("業者一覧印刷"));
        return;
    }
    const cAgentNeighbours &n = AgentNeighbours();
    IAgentPrint &print = n.print ? *n.print : DefaultAgentPrint();
    Hourglass wait;
    QWidget *button = m_w.W(C::pbPrint);
    // The focus keeper is made before the button is disabled, because Qt takes the focus away from
    // a widget that gets disabled. The button stays off while the print runs, so it cannot be
    // started twice.
    const cFocusKept keep(button);
    button->setEnabled(false);
    // The order is added to a copy. Added to the shared query, it would be there a second time at
    // the next refill, which appends its own.
    mAgentQuery::BoundSql data1 = m_s.lists.gGyosyaListSQL;
    data1.sql += mAgentQuery::OrderBy(m_s.lists.gGyosyaSortItems, m_s.lists.gGyosyaSortOrder, m_s.gyosyaTab + 1);
    print.Document_Print(data1, m_s.gyosyaTab);
    button->setEnabled(true);
}
