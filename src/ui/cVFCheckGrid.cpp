/*
 * Turns a plain grid view into a check list from outside: an event filter takes keys, focus and
 * clicks, and the selection model's currentChanged signal leads to currentMoved. Refresh rebuilds
 * the grid from m_items and fills m_keys, the map from grid slots to item keys that toggling,
 * cursor moves and searching depend on. SetCheckItems and SetColumnCount only store their values,
 * so Refresh has to follow before the grid shows them. Cells count from 0 here and from 1 in the
 * grid view, hence the + 1 offsets. While m_moving is set, current-cell changes are ignored.
 */
#include "ui/cVFCheckGrid.h"

#include "core/AppContext.h"
#include "core/BgrColor.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/TvError.h"
#include "ui/cGridView.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {
const QColor kCurrentBack(160, 255, 255);
const QColor kFoundBack(255, 255, 0);

// The four 13 x 13 check pictures: ticked or empty, normal or greyed.
QPixmap checkPicture(bool checked, bool enabled)
{
    // Each picture is drawn at its first use and then kept, because a QPixmap can only be made
    // once the application object exists. The indexes are the two flags themselves.
    static QPixmap cache[2][2];
    QPixmap &p = cache[checked][enabled];
    if (p.isNull()) {
        p = QPixmap(13, 13);
        p.fill(enabled ? Qt::white : QColor(224, 224, 224));
        QPainter g(&p);
        const QColor ink = enabled ? Qt::black : QColor(128, 128, 128);
        g.setPen(ink);
        // A one-pixel outline of width 12 covers pixels 0 to 12, which is the full 13-pixel
        // picture.
        g.drawRect(0, 0, 12, 12);
        if (checked) {
            g.setPen(QPen(ink, 2));
            g.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 9), QPoint(10, 3)}));
        }
    }
    return p;
}

QString boxText(QWidget *box)
{
    if (auto *e = qobject_cast<QLineEdit *>(box))
        return e->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(box))
        return p->toPlainText();
    // Any other widget type, and null, reads as empty text here and as caret 0 in caretOf, while
    // the two setters do nothing with it.
    return {};
}

void setBoxText(QWidget *box, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(box))
        e->setText(text);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(box))
        p->setPlainText(text);
}

int caretOf(QWidget *box)
{
    if (auto *e = qobject_cast<QLineEdit *>(box))
        return e->cursorPosition();
    if (auto *p = qobject_cast<QPlainTextEdit *>(box))
        return p->textCursor().position();
    return 0;
}

// Both branches leave the caret without a selection. textCursor() returns a copy, so the moved
// cursor has to be handed back with setTextCursor to take effect.
void setCaret(QWidget *box, int pos)
{
    if (auto *e = qobject_cast<QLineEdit *>(box)) {
        e->deselect();
        e->setCursorPosition(pos);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(box)) {
        QTextCursor c = p->textCursor();
        c.setPosition(pos);
        p->setTextCursor(c);
    }
}

// Keys that do not count as the user working in the text box.
bool passiveKey(int key)
{
    // The range test relies on Qt numbering the function keys consecutively. Arrows, Home, End,
    // Backspace and Delete are not listed below, so they do count as work in the box.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16)
        return true;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Pause:
    case Qt::Key_CapsLock:
    case Qt::Key_Escape:
    case Qt::Key_Clear:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Select:
    case Qt::Key_Print:
    case Qt::Key_Execute:
    case Qt::Key_SysReq:
    case Qt::Key_Insert:
    case Qt::Key_Help:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}
} // namespace

cVFCheckGrid::cVFCheckGrid(QObject *parent) : QObject(parent), m_pixelUnit(ScreenTwips::Unit()) {}

cVFCheckGrid::~cVFCheckGrid() = default;

int cVFCheckGrid::rows() const
{
    // The grid's count includes one fixed row, and cols() has the same for columns, so SetRows(1)
    // means an empty list and gives 0 here.
    return m_grid ? m_grid->Rows() - 1 : 0;
}

int cVFCheckGrid::cols() const
{
    return m_grid ? m_grid->Cols() - 1 : 0;
}

void cVFCheckGrid::SetSourceVSFlexGridL(cGridView *grid)
{
    // The old grid must lose its callbacks, filters and connections first, since they all lead
    // back to this object and would go on acting on the new grid's state.
    if (m_grid) {
        m_grid->SetBeforeFollowCurrent({});
        m_grid->SetScrollGuard({});
        m_grid->removeEventFilter(this);
        m_grid->viewport()->removeEventFilter(this);
        disconnect(m_grid, nullptr, this, nullptr);
        disconnect(m_grid->selectionModel(), nullptr, this, nullptr);
    }
    m_grid = grid;
    if (!grid)
        return;
    // Composed (input-method) text never reaches the check grid.
    grid->setAttribute(Qt::WA_InputMethodEnabled, false);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->SetHeaderSort(false);
    grid->SetAlignMenu(false);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab leave the list for the window's next or previous field; the cells are walked by the arrows
    // and Enter.
    grid->setTabKeyNavigation(false);
    grid->setShowGrid(false);
    grid->horizontalHeader()->setSectionsMovable(false);
    // The grid starts empty and m_keys with it; the two must always describe the same cells. Items
    // appear at the next Refresh.
    grid->SetRows(1);
    grid->SetCols(1);
    m_keys.clear();
    // Two filters are needed because Qt delivers keys and focus changes to the view itself but
    // mouse events to its viewport.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    // A move onto an empty slot is refused before the view scrolls to it, so the list does not shift.
    grid->SetBeforeFollowCurrent([this](int row, int col) {
        if (!m_moving && rows() > 0 && row >= 0 && col >= 0 && emptySlot(row, col))
            m_scrollAllowed = false;
    });
    // Once a move has been refused, scrolling stays blocked until a key is released or a mouse
    // button is pressed, or a left click completes; eventFilter lifts the block.
    grid->SetScrollGuard([this] { return m_scrollAllowed; });
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                if (!m_grid || m_moving)
                    return;
                // Slots are worked out from the position on screen, so the model column is turned
                // into a visual one. An invalid index becomes -1, which currentMoved takes as no
                // cell.
                const int c = now.isValid() ? m_grid->horizontalHeader()->visualIndex(now.column()) : -1;
                const int oc = before.isValid() ? m_grid->horizontalHeader()->visualIndex(before.column()) : -1;
                currentMoved(now.isValid() ? now.row() : -1, c, before.isValid() ? before.row() : -1, oc);
            });
}

void cVFCheckGrid::SetSyncTextBox(QWidget *box)
{
    if (m_box)
        m_box->removeEventFilter(this);
    m_box = box;
    if (box)
        box->installEventFilter(this);
}

bool cVFCheckGrid::haveItems(const char *message)
{
    // Only a missing list brings the message; a list with no items in it passes.
    if (m_items.Items())
        return true;
    Prompt::MsgBox(QString::fromUtf8(message), Mb::OKOnly);
    return false;
}

void cVFCheckGrid::CheckAll()
{
    if (!haveItems("先に項目を設定してください"))
        return;
    m_items.SetAll(true);
    // SetAll changes the items only, so the text box is brought into step name by name.
    // ItemChecked is not emitted on this path, only by ToggleItem.
    if (m_box) {
        for (const auto &item : m_items.Items()->NewEnum())
            SyncCheckItem(item->Name(), true);
    }
    Refresh();
}

void cVFCheckGrid::UncheckAll()
{
    if (!haveItems("先に項目を設定してください"))
        return;
    m_items.SetAll(false);
    if (m_box) {
        for (const auto &item : m_items.Items()->NewEnum())
            SyncCheckItem(item->Name(), false);
    }
    Refresh();
}

void cVFCheckGrid::Undo()
{
    // SetCheckCode restores the check states and redraws but does not touch the text box, so its
    // text is put back separately. Both values are those last given to SetUndoCheckCode and
    // SetUndoCheckText.
    SetCheckCode(m_undoCode);
    if (m_box)
        setBoxText(m_box, m_undoText);
}

void cVFCheckGrid::SetEnabled(bool on)
{
    // Must be set before the loop below, because drawItem chooses the picture and the text colour
    // from m_enabled.
    m_enabled = on;
    if (!m_grid)
        return;
    m_grid->SetRedraw(false);
    if (m_items.Items()) {
        for (int r = 0; r < m_keys.size(); ++r) {
            for (int s = 0; s < m_keys[r].size(); ++s) {
                // The state comes from the hidden check cell, for example grid column 5 for slot
                // 1. Empty slots have no picture to redraw.
                if (!m_keys[r][s].isEmpty())
                    drawItem(r, s, cGridModel::Truthy(m_grid->CellValue(r + 1, s * 3 + 2)));
            }
        }
    }
    m_grid->setEnabled(on);
    m_grid->SetRedraw(true);
}

void cVFCheckGrid::SetVisible(bool on)
{
    if (m_grid)
        m_grid->setVisible(on);
}

bool cVFCheckGrid::Visible() const
{
    return m_grid && m_grid->isVisible();
}

bool cVFCheckGrid::Modified(qint32 mode)
{
    if (!haveItems("先に項目名を設定してください"))
        return false;
    return m_items.Modified(mode);
}

QString cVFCheckGrid::OriginCode()
{
    return haveItems("先に項目名を設定してください") ? m_items.OriginCode() : QString();
}

void cVFCheckGrid::SetOriginCode(const QString &code)
{
    if (haveItems("先に項目名を設定してください"))
        m_items.SetOriginCode(code);
}

QString cVFCheckGrid::CheckCode()
{
    return haveItems("先に項目名を設定してください") ? m_items.CheckCode() : QString();
}

void cVFCheckGrid::SetCheckCode(const QString &code)
{
    if (!haveItems("先に項目名を設定してください"))
        return;
    m_items.SetCheckCode(code);
    Refresh();
}

QString cVFCheckGrid::ShortCheckCode()
{
    return haveItems("先に項目名を設定してください") ? m_items.ShortCheckCode() : QString();
}

QString cVFCheckGrid::CheckNameString(const QString &delimiter)
{
    return haveItems("先に項目名を設定してください") ? m_items.CheckNameString(delimiter) : QString();
}

void cVFCheckGrid::Clear()
{
    m_items.Clear();
    Refresh();
}

QString cVFCheckGrid::keyAt(int row, int slot) const
{
    // A position outside the list gives the same empty key as an unused slot, so callers treat
    // both as a place without an item.
    if (row < 0 || row >= m_keys.size() || slot < 0 || slot >= m_keys[row].size())
        return {};
    return m_keys[row][slot];
}

bool cVFCheckGrid::emptySlot(int row, int col) const
{
    // Columns 3, 4 and 5 all give slot 1. The column must not be negative: -1 / 3 is 0 in C++ and
    // would stand for the first slot, so callers test for that beforehand.
    return keyAt(row, col / 3).isEmpty();
}

QPair<int, int> cVFCheckGrid::NameCellOf(const QString &key) const
{
    for (int r = 0; r < m_keys.size(); ++r) {
        const int s = int(m_keys[r].indexOf(key));
        if (s >= 0)
            return {r, s * 3 + 2};
    }
    return {-1, -1};
}

int cVFCheckGrid::CurrentRow() const
{
    return m_grid ? m_grid->Row() - 1 : -1;
}

int cVFCheckGrid::CurrentCol() const
{
    return m_grid ? m_grid->Col() - 1 : -1;
}

void cVFCheckGrid::SetCurrentCell(int row, int col)
{
    if (m_grid)
        m_grid->SetCurrentCell(row + 1, col + 1);
}

void cVFCheckGrid::drawItem(int row, int slot, bool checked)
{
    const int c = slot * 3;
    m_grid->SetCellPicture(row + 1, c + 1, checkPicture(checked, m_enabled));
    const QPalette pal = m_grid->palette();
    // The greyed colour takes precedence over the check colour. With the default m_checkColor of
    // 255 the low byte is red, so ticked names are red.
    const QColor text = !m_enabled ? pal.color(QPalette::Disabled, QPalette::Text)
                        : checked  ? BgrColor(m_checkColor)
                                   : pal.color(QPalette::Active, QPalette::WindowText);
    m_grid->SetCellForeColor(row + 1, c + 3, text);
}

void cVFCheckGrid::Refresh()
{
    if (!m_grid)
        return;
    // Emptying the grid loses the scroll position, so it is remembered here and put back once the
    // rows exist again.
    const int top = m_grid->verticalScrollBar()->value(), left = m_grid->horizontalScrollBar()->value();
    // Shrinking the grid moves its current cell; m_moving keeps currentMoved from answering while
    // m_keys no longer fits the grid.
    m_moving = true;
    m_grid->SetRows(1);
    m_grid->SetCols(1);
    m_keys.clear();
    m_moving = false;
    // Tested only after emptying, so with no item list the grid is left blank and m_keys is empty
    // as well.
    if (!haveItems("先に項目名を設定してください"))
        return;
    m_grid->setEnabled(false);
    m_grid->SetRedraw(false);
    m_moving = true;
    const int n = m_items.Items()->Count();
    const cCheckItems::Layout l = cCheckItems::GridLayout(n, m_columnCount);
    m_grid->SetCols(l.cols + 1);
    m_grid->SetRows(l.rows + 1);
    m_grid->SetRowHeightMin(0);
    const int slotsPerRow = l.cols / 3;
    // Items are numbered from 1 and fill the grid row by row, so with two slots a row item 4 lands
    // in row 1, slot 1.
    int i = 1;
    for (int r = 0; r < l.rows; ++r) {
        QStringList keys;
        for (int s = 0; s < slotsPerRow; ++s) {
            const int c = s * 3;
            m_grid->SetColWidth(c + 1, 16 * m_pixelUnit);
            m_grid->SetColWidth(c + 2, 0);
            m_grid->SetColBoolean(c + 2, true);
            m_grid->SetColWidth(c + 3, 100 * m_pixelUnit);
            // Leftover slots still get an empty key, which keeps the key lists as long as the row
            // has slots. Five items at two slots a row leave the second slot of the third row
            // empty.
            if (i > n) {
                keys << QString();
                continue;
            }
            cGroupItemPtr item;
            try {
                item = m_items.Items()->Item(QString::number(i));
            } catch (const TvError &) {
                // A number without an item leaves its slot empty, and i still advances so that the
                // following items keep their places.
                keys << QString();
                ++i;
                continue;
            }
            // A null value or empty string is stored back as false, so the item itself holds a
            // definite state and not only the grid.
            const QVariant v = item->Value();
            if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                item->SetValue(false);
            const bool checked = cCheckItems::IsChecked(*item);
            m_grid->SetCellValue(r + 1, c + 2, checked);
            keys << item->Key();
            m_grid->SetTextMatrix(r + 1, c + 3, cCheckItems::DisplayName(*item));
            // The item placed last in a row decides whether the row shows.
            m_grid->SetRowHeight(r + 1, item->Name().isEmpty() ? 0 : 18 * m_pixelUnit);
            drawItem(r, s, checked);
            ++i;
        }
        m_keys << keys;
    }
    // Name cells are columns 2, 5, 8 and so on, grid columns 3, 6, 9. They are fitted after the
    // loop because the width depends on the names just written.
    for (int c = 2; c < l.cols; c += 3)
        m_grid->AutoSizeCol(c + 1, 3 * m_pixelUnit);
    m_moving = false;
    // A scroll bar clamps its value to its range, so the old position can only be restored after
    // the grid has been filled.
    m_grid->horizontalScrollBar()->setValue(left);
    m_grid->verticalScrollBar()->setValue(top);
    m_grid->SetRedraw(true);
    m_grid->setEnabled(true);
}

void cVFCheckGrid::ToggleItem(int row, int checkCol)
{
    // The lock is tested here, so it stops Space, clicks and direct calls alike.
    if (!m_grid || m_locked)
        return;
    const QString key = keyAt(row, checkCol / 3);
    if (key.isEmpty() || !m_items.Items())
        return;
    cGroupItemPtr item;
    try {
        item = m_items.Items()->Item(key);
    } catch (const TvError &) {
        return;
    }
    // The new state is the reverse of the hidden check cell, and then goes to that cell, the item,
    // the picture and the text box, in that order, before the signal tells others.
    bool now = !cGridModel::Truthy(m_grid->CellValue(row + 1, checkCol + 1));
    m_grid->SetCellValue(row + 1, checkCol + 1, now);
    item->SetValue(now);
    item->SetAction(1);
    drawItem(row, checkCol / 3, now);
    QString name = m_grid->TextMatrix(row + 1, checkCol + 2);
    SyncCheckItem(name, now);
    // The signal takes references, so both arguments are local variables; what a slot writes to
    // them is not read back.
    emit ItemChecked(name, now);
}

void cVFCheckGrid::SyncCheckItem(const QString &name, bool value)
{
    if (!m_box)
        return;
    QString text = boxText(m_box);
    int caret = caretOf(m_box);
    // The Tag property is filled by eventFilter once the user has worked in the box. Only whether
    // it is empty matters here, and a caret at 0 is stored as "0", which is not empty.
    const bool touched = !m_box->property("Tag").toString().isEmpty();
    const QString before = text;
    cCheckItems::SyncText(text, caret, touched, name, value);
    // Text is replaced only when it differs, since setting it resets the box's own undo history.
    // The caret follows last because replacing the text moves it.
    if (text != before)
        setBoxText(m_box, text);
    setCaret(m_box, caret);
}

bool cVFCheckGrid::FindText(const QString &text, bool)
{
    if (!m_items.Items() || m_items.Items()->Count() == 0)
        return false;
    // The last hit goes in as the starting point, so repeated calls step through the matches. A
    // result of 0 is kept too, which puts the next search back where FindReset would.
    m_findIndex = qint32(m_items.FindText(text, m_findIndex));
    if (m_findIndex == 0)
        return false;
    const auto cell = NameCellOf(QString::number(m_findIndex));
    if (cell.first < 0)
        return false;
    m_grid->ShowCell(cell.first + 1, cell.second + 1);
    SetCurrentCell(cell.first, cell.second);
    // Painted after the move because currentMoved may have just given the cell the cursor colour,
    // which would otherwise cover the found colour.
    paintCell(cell.first, cell.second, kFoundBack);
    return true;
}

void cVFCheckGrid::SetFocus()
{
    // Brings the current cell into view without changing which cell is current, unlike
    // RefreshFocus, which goes back to the first item.
    if (m_grid && rows() > 0 && cols() > 0)
        m_grid->ShowCell(m_grid->Row(), m_grid->Col());
}

void cVFCheckGrid::RefreshFocus()
{
    if (!m_grid || rows() <= 0 || cols() <= 0)
        return;
    // The cursor moves first because following it may scroll the view; the bars are set to 0
    // afterwards so the list ends up at its top left.
    SetCurrentCell(0, 2);
    m_grid->verticalScrollBar()->setValue(0);
    m_grid->horizontalScrollBar()->setValue(0);
}

void cVFCheckGrid::paintCell(int row, int col, const QColor &colour)
{
    if (m_grid && row >= 0 && col >= 0 && row < rows() && col < cols())
        m_grid->SetCellBackColor(row + 1, col + 1, colour);
}

void cVFCheckGrid::currentMoved(int row, int col, int oldRow, int oldCol)
{
    if (rows() <= 0 || row < 0 || col < 0)
        return;
    // Before-move rules: a picture cell gives way to its name cell, an empty slot refuses the move.
    if (emptySlot(row, col)) {
        m_scrollAllowed = false;
        // Going back raises currentChanged again, and m_moving stops that second call from being
        // judged as a new move.
        m_moving = true;
        if (oldRow >= 0 && oldCol >= 0)
            SetCurrentCell(oldRow, oldCol);
        m_moving = false;
        return;
    }
    // Columns 3 and 4 both lead to 5, the name cell of slot 1. This is also how the grid's own
    // Right key, going from 2 to 3, reaches the next item.
    if (col % 3 != 2) {
        m_moving = true;
        SetCurrentCell(row, col - col % 3 + 2);
        m_moving = false;
        col = col - col % 3 + 2;
    }
    if (m_colorChange)
        return;
    // The remembered cell loses its colour before the new one is painted, so the cursor colour
    // does not stay behind. Without the focus the new cell is only remembered.
    if (m_lastRow >= 0 && (m_lastRow != row || m_lastCol != col))
        paintCell(m_lastRow, m_lastCol, QColor());
    if (m_grid->hasFocus())
        paintCell(row, col, kCurrentBack);
    m_lastRow = row;
    m_lastCol = col;
}

void cVFCheckGrid::exitFocus(int key, Qt::KeyboardModifiers mods)
{
    // Qt's codes for Return and Enter do not fit in a short, so both are sent as 13. The shift
    // value adds 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl+Shift gives 3.
    short k = short(key == Qt::Key_Enter || key == Qt::Key_Return ? 13 : key);
    short shift = short((mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) |
                        (mods & Qt::AltModifier ? 4 : 0));
    emit ExitFocus(k, shift);
}

// True means the key is used up and the grid does not see it. Other keys, such as Up, Down and
// Right, go to the grid, and currentMoved then corrects where the cursor lands.
bool cVFCheckGrid::keyDown(int key, Qt::KeyboardModifiers mods)
{
    const int r = CurrentRow(), c = CurrentCol();
    const int nCols = cols();
    switch (key) {
    case Qt::Key_Left:
        if (c >= 3) {
            // From 5 this goes to 2, and the cell shown is grid column 1, the picture of that
            // item. The grid's own Left would land inside the same item and currentMoved would
            // send it back to the name.
            SetCurrentCell(r, c - c % 3 - 1);
            m_grid->ShowCell(r + 1, c - c % 3 - 2);
        }
        return true;
    case Qt::Key_Space:
        // The cursor rests on a name cell, so the check cell is one to the left: name 5, check 4.
        if (rows() > 0 && nCols > 0 && c >= 1)
            ToggleItem(r, c - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods & Qt::ShiftModifier) {
            // Shift+Enter walks backwards: out of the list from the first item, from a row's first
            // slot to the last slot of the row above, otherwise one slot left.
            if (nCols == 0 || (r <= 0 && c <= 3)) {
                exitFocus(key, mods);
            } else if (c <= 3) {
                SetCurrentCell(r - 1, nCols - 1);
                m_grid->ShowCell(r, nCols);
            } else {
                SetCurrentCell(r, c - 3);
                m_grid->ShowCell(r + 1, std::max(1, c - 5));
            }
            return true;
        }
        // Enter walks forwards and leaves the list after the last item, which is either the last
        // slot of the last row or the one before an empty slot. With 6 columns, c >= 3 means the
        // last slot.
        if (nCols == 0 || (r == rows() - 1 && c >= nCols - 3)) {
            exitFocus(key, mods);
        } else if (c >= nCols - 3) {
            SetCurrentCell(r + 1, 2);
            m_grid->ShowCell(r + 2, 1);
        } else if (emptySlot(r, c + 3)) {
            exitFocus(key, mods);
        } else {
            SetCurrentCell(r, c + 3);
            // Shows the slot after the new one where there is one: with 9 columns, going from 2 to
            // 5 brings grid column 9 into view.
            m_grid->ShowCell(r + 1, std::min(nCols, c + 7));
        }
        return true;
    default:
        return false;
    }
}

bool cVFCheckGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (m_box && watched == m_box) {
        // The filter runs before the box handles the event, so this is the caret from before the
        // click or key. Returning false lets the box work as usual.
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_box->setProperty("Tag", QString::number(caretOf(m_box)));
        else if (event->type() == QEvent::KeyPress && !passiveKey(static_cast<QKeyEvent *>(event)->key()))
            m_box->setProperty("Tag", QString::number(caretOf(m_box)));
        return false;
    }
    // Sent while the grid is deleted, when it is half gone and no grid view any more; so is the focus leaving it.
    if (event->type() == QEvent::Destroy || !m_grid)
        return false;
    auto *grid = qobject_cast<cGridView *>(watched);
    if (grid && grid == m_grid) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(event);
            return keyDown(k->key(), k->modifiers());
        }
        case QEvent::KeyRelease:
            m_scrollAllowed = true;
            return false;
        case QEvent::FocusIn:
            if (rows() > 0 && cols() > 0) {
                if (m_focusByMouse)
                    SetFocus();
                else
                    RefreshFocus();
                if (!m_colorChange) {
                    // Painted and remembered here as well, because currentMoved is not called when
                    // the current cell is already the right one.
                    paintCell(CurrentRow(), CurrentCol(), kCurrentBack);
                    m_lastRow = CurrentRow();
                    m_lastCol = CurrentCol();
                }
            }
            m_focusByMouse = false;
            emit GotFocus();
            return false;
        case QEvent::FocusOut:
            if (CurrentCol() > 0)
                paintCell(CurrentRow(), CurrentCol(), QColor());
            emit LostFocus();
            return false;
        default:
            return false;
        }
    }
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    if (mouse && watched == m_grid->viewport()) {
        auto *m = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress) {
            m_focusByMouse = true;
            m_scrollAllowed = true;
            if (m->button() == Qt::LeftButton) {
                // Bit 1 records the press and bit 2 the release, and only both together, 3, count
                // as a click. The item under the press is toggled, wherever the button is let go.
                m_mouseButtonState |= 1;
                const QModelIndex i = m_grid->indexAt(m->position().toPoint());
                m_mouseDownRow = i.isValid() ? i.row() : -1;
                m_mouseDownCol = i.isValid() ? m_grid->horizontalHeader()->visualIndex(i.column()) : -1;
            }
        } else if (event->type() == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton) {
            m_mouseButtonState |= 2;
            if (m_mouseButtonState == 3) {
                m_mouseButtonState = 0;
                const int r = m_mouseDownRow, c = m_mouseDownCol;
                if (rows() > 0 && r >= 0 && c >= 0 && !emptySlot(r, c)) {
                    m_grid->SetRedraw(false);
                    // Any cell of the item gives its check cell: 3, 4 and 5 all give 4. The cursor
                    // then goes to name cell 5, and grid column 4, the picture, is shown.
                    const int checkCol = c - c % 3 + 1;
                    ToggleItem(r, checkCol);
                    SetCurrentCell(r, checkCol + 1);
                    m_grid->ShowCell(r + 1, checkCol);
                    m_grid->SetRedraw(true);
                }
                m_scrollAllowed = true;
            }
        }
    }
    return false;
}
