/*
 * Fills, sorts, marks, lays out and prints the broker list, and routes the window's mouse, key and
 * focus events. GyosyaList_Get rebuilds the list from a bound statement plus the sort held in
 * m_state, so reset and header sorting first change that state and then call it. The selection
 * column exists on tab 1 only and is kept out of the stored layout, which is why loading, saving
 * and printing each treat it specially. eventFilter records the grid row and column under the
 * mouse before it calls the click handlers that read them.
 */
#include "brokers/windows/fAgentMastEx.h"

#include "brokers/AgentControls.h"
#include "brokers/cAgentSave.h"
#include "brokers/windows/AgentMastParts.h"
#include "brokers/windows/AgentNeighbours.h"
#include "brokers/windows/fAgentPrint.h"
#include "brokers/windows/fAgentSrch.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/WindowIds.h"
#include "data/MasterTables.h"
#include "data/SysLib.h"
#include "data/cPagedQuery.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"
#include "ui/cTabOrder.h"
#include "ui/dAboutBox.h"
#include "ui/mVSFlex.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>

using mAgentQuery::BoundSql;
namespace C = AgentCtl;
using namespace AgentMast;

// ---------------------------------------------------------------------------------------------------------------
// Filling the broker list

namespace {
// One list column: the key that code finds it by, the caption shown, and the query field that
// fills it. The three can differ: key Fax送信日 is headed Fax作成日 and reads FAX送信日.
struct ListColumn
{
    const char *key;
    const char *header;
    // Empty when no query field feeds the column; the fill then writes the unticked mark or a
    // blank.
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
// Columns filled and shown on tab 2 only.
const char *const kHomeKeys[8] = {"自宅住所", "自宅郵便番号", "自宅携帯電話", "自宅Tel",
                                  "自宅Fax",  "自宅Email",    "家族構成",     "備考"};
// The property counts, hidden on tab 1 and left blank when the query does not deliver them.
const char *const kCountKeys[4] = {"通常", "商談中", "成約", "売止め"};

} // namespace

// Modes 1 and 3 clear property lists: 1 the current tab's, 3 those of the three tabs. Any other
// mode rebuilds the broker list's columns and leaves it with its header row only.
void fAgentMastEx::setupAgentListColumns(int mode)
{
    if (m_openMode == 0)
        m_mailList->SetRows(1);
    if (mode == 1 || mode == 3) {
        cGridView *g = m_bukken[size_t(m_gyosyaTab)];
        if (g->Rows() <= 1)
            return;
        for (size_t i = 0; i < 3; ++i)
            if (mode == 3 || int(i) == m_gyosyaTab)
                m_bukken[i]->GridModel()->Clear();
        return;
    }
    // The selection column is the buyer-side tab's alone.
    const int first = m_gyosyaTab == 1 ? 0 : 1;
    m_list->SetRows(1);
    // Shrinking to the row header first drops the previous columns, with any order the user gave
    // them, before the new set is made.
    m_list->SetCols(1);
    m_list->SetCols(30 - first);
    // On tab 1 first is 0, giving 30 grid columns with column 1 as 選択. On the other tabs first is
    // 1, giving 29, and column 1 takes table entry 1, 業者No.
    for (int c = 1; c < 30 - first; ++c) {
        m_list->SetTextMatrix(0, c, QString::fromUtf8(kListColumns[c - 1 + first].header));
        m_list->SetColKey(c, QString::fromUtf8(kListColumns[c - 1 + first].key));
    }
    if (first == 0)
        m_list->SetColAlignment(1, 4);
    if (m_rbnAllGyousya->Value())
        m_rbnAllGyousya->SetValue(false);
}

// Rebuilds the columns, reads the rows, then applies hiding and the stored layout. An error is
// shown and the steps after the read still run, so redraw is switched on again in either case.
void fAgentMastEx::GyosyaList_Get(const BoundSql &sql)
{
    m_list->SetRedraw(false);
    setupAgentListColumns(2);
    const int tab = m_gyosyaTab;
    const bool ok = Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            cRecordset rs = db.OpenRecordset(
                sql.sql + mAgentQuery::OrderBy(m_state.gGyosyaSortItems, m_state.gGyosyaSortOrder, tab + 1),
                sql.params);
            // Leaves only the read; an empty result still gets its columns hidden and its layout
            // loaded.
            if (rs.Eof())
                return;
            dAboutBox::ShowWindow(QStringLiteral("業者一覧を更新中・・・"), kCaption, 3);
            mShellTv::WaitSeconds(0.1f);
            QList<QList<QVariant>> rows;
            // Not every statement returns the counts, so the field is tested once here before the
            // cells ask for it.
            const bool counts = tab != 1 && rs.HasField(QStringLiteral("通常"));
            for (; !rs.Eof(); rs.MoveNext()) {
                QList<QVariant> cells;
                cells.reserve(29);
                for (const ListColumn &c : kListColumns) {
                    // The cells must match the columns made above: 29 per row on tab 1, 28 on the
                    // others, where the selection entry is left out.
                    if (tab != 1 && &c == &kListColumns[0])
                        continue;
                    const QString field = QString::fromUtf8(c.field);
                    const QString key = QString::fromUtf8(c.key);
                    const bool countKey = std::any_of(std::begin(kCountKeys), std::end(kCountKeys),
                                                      [&](const char *k) { return key == QString::fromUtf8(k); });
                    if (key == QStringLiteral("選択"))
                        cells << QStringLiteral("□");
                    else if (field.isEmpty() || (!counts && countKey))
                        cells << QString();
                    else if (tab != 2 && key.startsWith(QStringLiteral("自宅")))
                        cells << QString();
                    else
                        cells << rs.Text(field);
                }
                rows << cells;
            }
            m_list->AddRows(rows);
            // The columns the tab hides keep their widths: fitting them would only cost time.
            for (int c = 1; c < m_list->Cols(); ++c) {
                const QString key = m_list->ColKey(c);
                const bool hidden =
                    key == QStringLiteral("業者種別") ||
                    (tab != 2 && std::any_of(std::begin(kHomeKeys), std::end(kHomeKeys),
                                             [&](const char *k) { return key == QString::fromUtf8(k); })) ||
                    (tab == 1 && std::any_of(std::begin(kCountKeys), std::end(kCountKeys),
                                             [&](const char *k) { return key == QString::fromUtf8(k); }));
                if (!hidden)
                    m_list->AutoSizeCol(c);
            }
            dAboutBox::CloseWindow();
        },
        [this](const TvError &e) { showListError(e); });
    // Columns are looked up by key because their positions vary with the tab and the user's
    // layout.
    m_list->SetColHidden(m_list->ColIndex(QStringLiteral("業者種別")), true);
    for (const char *k : kCountKeys)
        m_list->SetColHidden(m_list->ColIndex(QString::fromUtf8(k)), tab == 1);
    for (const char *k : kHomeKeys)
        m_list->SetColHidden(m_list->ColIndex(QString::fromUtf8(k)), tab != 2);
    mVSFlex::LoadGridLayout(QStringLiteral("Gyosya"), *m_list, QStringLiteral("G"), true);
    // The stored frozen count leaves out the selection column, so tab 1 adds it back: 2 stored
    // becomes 3 here. With every column already frozen there is none left to add.
    if (tab == 1 && m_list->FrozenCols() != m_list->Cols())
        m_list->SetFrozenCols(m_list->FrozenCols() + 1);
    if (m_list->FrozenCols() < 0)
        m_list->SetFrozenCols(0);
    if (tab != 1) {
        m_list->SetLeftCol(1);
        m_list->setProperty("Tag", -1);
        mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *m_list, QStringLiteral("G"));
    } else if (const int sel = m_list->ColIndex(QStringLiteral("選択")); sel > 0) {
        // Loading the layout may have moved the selection column, so it is brought back to the
        // front, inside the frozen part.
        m_list->MoveColumn(sel, 1);
        m_list->SetColAlignment(1, 4);
    }
    m_list->SetRedraw(true);
    // The rows have just been filled unticked, so a select-all button left on would not match
    // them.
    if (m_rbnAllGyousya->Value())
        m_rbnAllGyousya->SetValue(false);
    (void)ok;
}

void fAgentMastEx::saveGyosyaListLayout()
{
    if (m_gyosyaLayoutChanged != 1)
        return;
    // The layout is stored without the buyer-side tab's own selection column and its frozen place.
    // The buyer-side list's selection column is frozen in front of the stored ones, whatever the user changed:
    // stored with it, the frozen count would grow by one at every refill.
    const int frozen = m_list->FrozenCols();
    const int sel = m_list->ColIndex(QStringLiteral("選択"));
    // With 3 frozen columns on tab 1 the layout is saved with 2, and the next fill adds the one
    // back.
    if (m_gyosyaTab == 1 && sel > 0 && frozen > 0)
        m_list->SetFrozenCols(frozen - 1);
    m_gyosyaFrozenChanged = 0;
    if (sel > 0) {
        // For the save, the selection column is parked last, hidden and without its key; the block
        // after the save undoes this and returns it to column 1. Its marks travel with it.
        m_list->MoveColumn(sel, m_list->Cols() - 1);
        m_list->SetColHidden(m_list->Cols() - 1, true);
        m_list->SetColKey(m_list->Cols() - 1, QString());
    }
    mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *m_list, QStringLiteral("G"));
    if (sel > 0) {
        m_list->SetColKey(m_list->Cols() - 1, QStringLiteral("選択"));
        m_list->SetColHidden(m_list->Cols() - 1, false);
        m_list->MoveColumn(m_list->Cols() - 1, 1);
    }
    // Puts back the count read at the start, so the user sees no change on screen.
    m_list->SetFrozenCols(frozen);
    m_gyosyaLayoutChanged = 0;
}

// ---------------------------------------------------------------------------------------------------------------
// The broker list

void fAgentMastEx::pbReset_Click()
{
    // Back to the tab's plain statement, with no parameters, sorted by 業者No ascending. The state
    // is set before the refill because GyosyaList_Get takes its sort from there.
    Hourglass wait;
    fAgentSrch::Unload();
    m_state.gGyosyaListSQL = {mAgentQuery::TabSelect(m_gyosyaTab), {}};
    m_state.gGyosyaSortItems = QStringLiteral("業者No");
    m_state.gGyosyaSortOrder = QStringLiteral("ASC");
    rerunList();
    GyosyaList_Get(m_state.gGyosyaListSQL);
}

void fAgentMastEx::RbnAllGyousya_Click(bool &value)
{
    const int sel = m_list->ColIndex(QStringLiteral("選択"));
    // Without a selection column or rows there is nothing to tick; value is the button's new
    // state, and setting it to false refuses the press.
    if (sel < 0 || m_list->Rows() < 2) {
        value = false;
        return;
    }
    // The caption names what the next press will do: 全解除 while on, 全選択 while off.
    m_rbnAllGyousya->setText(value ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    for (int r = 1; r < m_list->Rows(); ++r)
        m_list->SetTextMatrix(r, sel, value ? QStringLiteral("■") : QStringLiteral("□"));
}

void fAgentMastEx::pbInitialize_Click()
{
    if (m_openMode != 0)
        return;
    // The second button is the default, so pressing Enter at once does not reset the layout.
    if (Prompt::MsgBox(QStringLiteral("業者一覧表の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("業者一覧表初期化")) != Mb::Yes)
        return;
    Hourglass wait;
    mVSFlex::LoadGridLayout(QStringLiteral("Gyosya"), *m_list, QStringLiteral("G"), true, true);
    // Saved at once, because the next fill loads the stored layout and would otherwise bring the
    // old one back.
    mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *m_list, QStringLiteral("G"));
    mVSFlex::SaveColumnAlign(QStringLiteral("Gyosya"), *m_list, QStringLiteral("G"));
    // Runs after the save and puts the selection column back in front on tab 1. The marks are
    // cleared as well.
    if (const int sel = m_list->ColIndex(QStringLiteral("選択")); sel > 0) {
        m_list->MoveColumn(sel, 1);
        m_list->SetColWidth(1, 600);
        m_list->SetColAlignment(1, 4);
        for (int r = 1; r < m_list->Rows(); ++r)
            m_list->SetTextMatrix(r, 1, QStringLiteral("□"));
    }
}

// Makes the row with this broker number current and scrolls it into view. Returns false, leaving
// the current row as it was, for an empty number, a missing column or a broker not in the list.
bool fAgentMastEx::FindAgentRow(const QString &number)
{
    const int col = m_list->ColIndex(QStringLiteral("業者No"));
    if (col < 0 || number.isEmpty())
        return false;
    const long row = m_list->FindRowFrom(number, 1, col, false, true);
    if (row < 1)
        return false;
    // Uses the leftmost visible column, so the list scrolls vertically without jumping sideways.
    m_list->ShowCell(int(row), m_list->LeftCol());
    m_list->SetCurrentCell(int(row), m_list->LeftCol());
    return true;
}

void fAgentMastEx::VSFlexGrid1_Click(bool fromCode)
{
    // A call from code acts on the current row, a real click on the row the event filter last
    // recorded.
    const int row = fromCode ? m_list->Row() : m_mouseRow;
    if (row < 1 || m_list->Rows() < 2)
        return;
    const int sel = m_list->ColIndex(QStringLiteral("選択"));
    // A click in the selection column flips that row's mark and stops there, without selecting the
    // row.
    if (!fromCode && sel > 0 && m_mouseCol == sel) {
        const bool on = m_list->TextMatrix(row, sel) == QStringLiteral("□");
        m_list->SetTextMatrix(row, sel, on ? QStringLiteral("■") : QStringLiteral("□"));
        if (m_gyosyaTab == 1)
            m_gyosyaListRow = row;
        return;
    }
    // Selecting a row can scroll the list sideways, so the left column is remembered and put back.
    const int left = m_list->LeftCol();
    m_list->SelectRow(row);
    m_list->SetLeftCol(left);
}

void fAgentMastEx::VSFlexGrid1_DblClick(int row)
{
    if (row < 1 || row >= m_list->Rows())
        return;
    bool ok = false;
    const qint32 no = cAgentSave::ParseNumber(m_list->TextMatrix(row, m_list->ColIndex(QStringLiteral("業者No"))), &ok);
    // A row without a readable number opens nothing, and the number box keeps its text.
    if (!ok)
        return;
    box(C::txtGyosyaNo)->setText(QString::number(no));
    showGyosyaRecord(no);
    if (m_rbnInpMode[1]->Value())
        RbnInpMode_Click(1, true);
    else
        m_rbnInpMode[1]->SetValue(true);
    rerunList();
    setStatus(0, SysLib::GetBrokerCountText());
    setStatus(1, ShowSendHistory(QString::number(no)));
    m_lblGBukken->setText(m_gyosyaTab == 1 ? QString()
                                           : SysLib::GetBrokerPropertyCountText(no, m_gyosyaTab == 2 ? 4 : 1));
}

void fAgentMastEx::afterListSort(int col)
{
    if (m_list->Rows() < 2)
        return;
    const QString caption = m_list->TextMatrix(0, col);
    if (caption == QStringLiteral("メモ") || caption == QStringLiteral("選択"))
        return;
    // Worked out before the stored sort is overwritten. The first click on 業者名 sorts ascending, a
    // second descending, a third ascending again. The caption Fax作成日 stands for the field FAX送信日.
    const bool descending =
        m_state.gGyosyaSortItems == (caption == QStringLiteral("Fax作成日") ? QStringLiteral("FAX送信日") : caption) &&
        m_state.gGyosyaSortOrder == QStringLiteral("ASC");
    m_state.gGyosyaSortItems = caption == QStringLiteral("Fax作成日") ? QStringLiteral("FAX送信日") : caption;
    m_state.gGyosyaSortOrder = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    rerunList();
    // The rows follow the stored sort; their marks stay with them.
    QHash<QString, QString> marks;
    const int sel = m_list->ColIndex(QStringLiteral("選択")), key = m_list->ColIndex(QStringLiteral("業者No"));
    // Marks are kept by broker number because row numbers change with the sort. Without a
    // selection column the loop does not run.
    for (int r = 1; sel > 0 && r < m_list->Rows(); ++r)
        marks.insert(m_list->TextMatrix(r, key), m_list->TextMatrix(r, sel));
    GyosyaList_Get(m_state.gGyosyaListSQL);
    // The refill has rebuilt the columns, so both positions are looked up again. A broker that was
    // not in the list before comes back unticked.
    const int sel2 = m_list->ColIndex(QStringLiteral("選択")), key2 = m_list->ColIndex(QStringLiteral("業者No"));
    for (int r = 1; sel2 > 0 && r < m_list->Rows(); ++r)
        m_list->SetTextMatrix(r, sel2, marks.value(m_list->TextMatrix(r, key2), QStringLiteral("□")));
}

void fAgentMastEx::listMouseRelease(int tab, int row, int col)
{
    cGridView *g = m_bukken[size_t(tab)];
    if (row < 1 || col != g->ColIndex(QStringLiteral("選択")))
        return;
    // Each row in the range is flipped by its own value, not set to one common value: True, False,
    // True becomes False, True, False. A cell holding anything other than True becomes True.
    const mAgentQuery::RowRange range = mAgentQuery::ToggleRange(m_anchor[size_t(tab)], row);
    for (int r = range.from; r <= range.to; ++r)
        g->SetCellValue(r, col,
                        cGridModel::Truthy(g->CellValue(r, col)) &&
                                g->CellValue(r, col).toString() == QStringLiteral("True")
                            ? QStringLiteral("False")
                            : QStringLiteral("True"));
}

bool fAgentMastEx::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    // Events can arrive while the window is still being built; until loading is done they get the
    // default handling only.
    if (!m_list || !m_loaded)
        return QWidget::eventFilter(watched, event);
    if (watched == m_w.value(C::txtGyosyaName) &&
        (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::InputMethod))
        return readingKey(event);
    if (t == QEvent::FocusIn && qobject_cast<QLineEdit *>(watched)) {
        fieldFocused(static_cast<QWidget *>(watched));
        return false;
    }
    if (watched == m_telList) {
        if (t == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
            // Switching to another window or opening a popup does not close the phone list; moving
            // the focus to another control does.
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                hideTelList(false);
        } else if (t == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                VsGyosyaTelList_DblClick();
                // Enter picks the match like a double-click and is consumed here, so the list does
                // not handle it as well.
                return true;
            }
        }
        return false;
    }
    if (watched == m_list->viewport() &&
        (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease)) {
        const auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex i = m_list->indexAt(me->position().toPoint());
        // Model rows start at 0 while grid row 0 is the header, so model row 4 is grid row 5.
        // Outside the rows both values become 0, which the click handler ignores.
        m_mouseRow = i.isValid() ? i.row() + 1 : 0;
        // The user can move columns, so the visual position is taken, to be compared with the
        // position ColIndex gives.
        m_mouseCol = i.isValid() ? m_list->horizontalHeader()->visualIndex(i.column()) + 1 : 0;
        if (t == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
            VSFlexGrid1_Click(false);
        return false;
    }
    // The property tells which tab's property list the event belongs to.
    const QVariant tab = watched->property("bukkenTab");
    if (tab.isValid() && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease)) {
        const int k = tab.toInt();
        cGridView *g = m_bukken[size_t(k)];
        const auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex i = g->indexAt(me->position().toPoint());
        const int row = i.isValid() ? i.row() + 1 : -1;
        const int col = i.isValid() ? g->horizontalHeader()->visualIndex(i.column()) + 1 : 0;
        const int sel = g->ColIndex(QStringLiteral("選択"));
        if (t == QEvent::MouseButtonPress) {
            // The row where the button went down is one end of the range; the release supplies the
            // other.
            if (col == sel && sel > 0)
                m_anchor[size_t(k)] = row;
            return false;
        }
        if (col == sel && sel > 0) {
            listMouseRelease(k, row, col);
            return true; // the grid's own toggle would undo the range
        }
        return false;
    }
    // Entering a status field copies its current text into the tool tip of its parent, so text cut
    // off by the width can still be read.
    for (size_t i = 0; i < 3; ++i)
        if (watched == m_status[i] && t == QEvent::Enter)
            m_status[i]->parentWidget()->setToolTip(m_status[i]->text());
    return QWidget::eventFilter(watched, event);
}

void fAgentMastEx::pbPrint_Click()
{
    hideOptionFrames();
    // The buyer-side marks survive the layout's save.
    QList<bool> marks;
    int selWidth = 0, frozen = 0;
    if (m_gyosyaTab == 1) {
        const int sel = m_list->ColIndex(QStringLiteral("選択"));
        if (sel > 0) {
            selWidth = m_list->ColWidth(sel);
            for (int r = 1; r < m_list->Rows(); ++r)
                marks << (m_list->TextMatrix(r, sel) == QStringLiteral("■"));
        }
        frozen = m_list->FrozenCols();
    }
    saveGyosyaListLayout();
    // If the save left no selection column, one is appended, moved to the front and given its
    // former width and frozen count.
    if (m_gyosyaTab == 1 && m_list->ColIndex(QStringLiteral("選択")) < 1) {
        const int c = m_list->Cols();
        m_list->SetCols(c + 1);
        m_list->SetColKey(c, QStringLiteral("選択"));
        m_list->SetTextMatrix(0, c, QStringLiteral("選択"));
        m_list->MoveColumn(c, 1);
        m_list->SetColAlignment(1, 4);
        if (selWidth > 0)
            m_list->SetColWidth(1, selWidth);
        m_list->SetFrozenCols(frozen);
        m_gyosyaFrozenChanged = 1;
    }
    if (m_gyosyaTab == 1) {
        const int sel = m_list->ColIndex(QStringLiteral("選択"));
        // marks starts at 0 and grid rows at 1, so row 1 takes marks[0]. The size limit also
        // covers an empty list of marks.
        for (int r = 1; r < m_list->Rows() && r <= marks.size(); ++r)
            m_list->SetTextMatrix(r, sel, marks[r - 1] ? QStringLiteral("■") : QStringLiteral("□"));
    }
    if (m_listCount <= 0) {
        Prompt::MsgBox(QStringLiteral("印刷するデータがありません。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("業者一覧印刷"));
        return;
    }
    const cAgentNeighbours &n = AgentNeighbours();
    // A printer supplied through AgentNeighbours takes precedence over the default one.
    IAgentPrint &print = n.print ? *n.print : DefaultAgentPrint();
    Hourglass wait;
    QWidget *button = m_w.value(C::pbPrint);
    // Disabled while printing, so a second press cannot start another print.
    button->setEnabled(false);
    // A copy, because the sort is appended to it; on the stored statement the ORDER BY would pile
    // up with each print and fill.
    mAgentQuery::BoundSql data1 = m_state.gGyosyaListSQL;
    data1.sql += mAgentQuery::OrderBy(m_state.gGyosyaSortItems, m_state.gGyosyaSortOrder, m_gyosyaTab + 1);
    print.Document_Print(data1, m_gyosyaTab);
    button->setEnabled(true);
}
