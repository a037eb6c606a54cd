/*
 * Lets the user change the order of one set of pictures by exchanging the slots they are stored
 * in, with each move carried out at once and not on closing. sub_load() fills a grid with one cell
 * per position, runs the dialog and reports whether a move was started. A mouse press reaches
 * eventFilter() first, which settles the Ctrl state and the old marks, and CellClicked() then
 * turns the click into m_source or m_dest. Mode 0 exchanges neighbours or two marked cells, mode 1
 * takes the destination from a list. The buttons hand the slots to m_store and afterwards renew
 * the previews, the marks and the source cell.
 */
#include "images/windows/fPictMove.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/cImageObject.h"
#include "images/order/cPictMoveGrid.h"
#include "ui/ButtonKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("画像移動");

// One number per cell, unique as long as there are no more than 8 columns: row 2, column 3 gives
// 19. MarkCell() and the delegate below must use the same formula to find each other's marks.
int Key(int row, int column)
{
    return row * 8 + column;
}

// The blue border of a marked cell.
class MarkDelegate : public QStyledItemDelegate
{
public:
    MarkDelegate(const fPictMove *dialog, QObject *parent) : QStyledItemDelegate(parent), m_dialog(dialog) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        // Without the selected state the style paints no highlight, which leaves the blue border
        // as the only sign of a chosen cell.
        o.state &= ~QStyle::State_Selected;
        o.decorationAlignment = Qt::AlignCenter;
        o.decorationPosition = QStyleOptionViewItem::Top;
        QStyledItemDelegate::paint(p, o, index);
        // The marks are read from the dialog at each paint, so a change shows once the viewport is
        // updated.
        if (m_dialog->Marks().contains(Key(index.row(), index.column()))) {
            p->save();
            p->setPen(QPen(QColor(0, 0, 255), 4));
            // A pen 4 wide reaches 2 pixels to either side of its line; drawing 2 pixels inside
            // keeps the border from running into the neighbouring cells.
            p->drawRect(option.rect.adjusted(2, 2, -2, -2));
            p->restore();
        }
    }

private:
    const fPictMove *m_dialog;
};

// The 選択 column: a check box in the middle of its cell, ticked or not by the row's check state.
class CentredCheckDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // The style would draw its own check box at the edge of the cell. Without this feature it
        // draws only the background, and the box follows separately in the middle.
        o.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        o.text.clear();
        const QWidget *w = o.widget;
        // The option need not carry a widget; the application's style then stands in.
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        const QVariant state = index.data(Qt::CheckStateRole);
        // Cells without a check state keep just their background.
        if (!state.isValid())
            return;
        QStyleOptionViewItem check = option;
        const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, w),
                         style->pixelMetric(QStyle::PM_IndicatorHeight, &option, w));
        check.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
        // The copied option may bring state flags of its own. They are cleared first, so that
        // exactly one of on and off is set; a partly checked state is drawn as off.
        check.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_HasFocus);
        check.state |= state.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, p, w);
    }
};
} // namespace

// images may be null; the program-wide object is used then.
fPictMove::fPictMove(QWidget *parent, cImageObject *images)
    : QDialog(parent), m_images(images ? *images : cImageObject::Program())
{
    setObjectName(QStringLiteral("fPictMove"));
    setWindowTitle(kTitle);
    auto *frame2 = new QGroupBox(QStringLiteral("移動モード選択"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    // The index in m_opt is the mode number given to SetMode(), and m_help uses the same index.
    m_opt[0] = new QRadioButton(QStringLiteral("上下、入れ替え移動"), frame2);
    m_opt[1] = new QRadioButton(QStringLiteral("指定移動先入れ替え"), frame2);
    m_opt[0]->setObjectName(QStringLiteral("optMode(0)"));
    m_opt[1]->setObjectName(QStringLiteral("optMode(1)"));
    m_chkMove = new QCheckBox(QStringLiteral("入換間画像も移動"), frame2);
    m_chkMove->setObjectName(QStringLiteral("chkMove"));
    auto *f2 = new QHBoxLayout(frame2);
    f2->addWidget(m_opt[0]);
    f2->addWidget(m_opt[1]);
    f2->addWidget(m_chkMove);
    auto *frame1 = new QGroupBox(QStringLiteral("使用方法"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    m_label1 = new QLabel(QStringLiteral("使用上の注意を守って正しくお使いください。"), frame1);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setWordWrap(true);
    (new QVBoxLayout(frame1))->addWidget(m_label1);

    m_box = new QTableWidget(this);
    m_box->setObjectName(QStringLiteral("VsBox"));
    m_box->horizontalHeader()->hide();
    m_box->verticalHeader()->hide();
    m_box->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control rather than stepping through its cells.
    m_box->setTabKeyNavigation(false);
    m_box->setSelectionMode(QAbstractItemView::NoSelection);
    m_box->setIconSize(QSize(70, 93));
    m_box->setItemDelegate(new MarkDelegate(this, m_box));
    // Two filters are needed, as mouse presses and the resizing that matters arrive at the
    // viewport, while keys arrive at the table itself.
    m_box->viewport()->installEventFilter(this);
    m_box->installEventFilter(this);
    m_box->setMouseTracking(true);
    m_list = new QTableWidget(0, 2, this);
    m_list->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("選択"), QStringLiteral("画像")});
    m_list->verticalHeader()->hide();
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a delegate, so the list is made its parent in order to
    // delete it.
    m_list->setItemDelegateForColumn(0, new CentredCheckDelegate(m_list));
    // Tab leaves the list for the next control, as it leaves the thumbnail grid.
    m_list->setTabKeyNavigation(false);

    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    m_up = button("pbSignUp", QStringLiteral("▲"));
    m_up->setAccessibleName(QStringLiteral("前へ移動"));
    m_down = button("pbSignDown", QStringLiteral("▼"));
    m_down->setAccessibleName(QStringLiteral("後へ移動"));
    m_ok = button("pbOK", QStringLiteral("確定"));
    QPushButton *close = button("pbClose", QStringLiteral("閉じる"));

    auto *side = new QVBoxLayout;
    side->addWidget(m_up);
    side->addWidget(m_down);
    side->addWidget(m_list);
    side->addStretch();
    side->addWidget(m_ok);
    side->addWidget(close);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_box, 1);
    middle->addLayout(side);
    auto *main = new QVBoxLayout(this);
    main->addWidget(frame2);
    main->addWidget(frame1);
    main->addLayout(middle, 1);
    resize(720, 620);

    m_help[0] = QStringLiteral(
        "画像の順序の変更、入れ替えを行うことができます。\r\n入れ替えを行う場合は、移動元をクリックし移動先を"
        "Ctrlキーを押しながらクリックして選択してください。\r\n選択後は、確定ボタンをクリックしてください。"
        "\r\n※ 画像は上下ボタン、あるいは確定ボタンを押されるとその場で順序が変更されます。");
    m_help[1] = QStringLiteral(
        "選択済みの画像をグリッドで指定された場所に移動させることができます。\r\n確定ボタンをクリックすると"
        "画像が移動されます。");
    connect(m_opt[0], &QRadioButton::clicked, this, [this] { SetMode(0); });
    connect(m_opt[1], &QRadioButton::clicked, this, [this] { SetMode(1); });
    connect(m_box, &QTableWidget::cellClicked, this, &fPictMove::CellClicked);
    // A click anywhere in a row ticks that row and clears all others, which makes the column work
    // like radio buttons. DestinationFromList() therefore has a single tick to find.
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int) {
        for (int r = 0; r < m_list->rowCount(); ++r)
            m_list->item(r, 0)->setCheckState(r == row ? Qt::Checked : Qt::Unchecked);
    });
    connect(m_up, &QPushButton::clicked, this, &fPictMove::pbSignUp_Click);
    connect(m_down, &QPushButton::clicked, this, &fPictMove::pbSignDown_Click);
    connect(m_ok, &QPushButton::clicked, this, &fPictMove::pbOK_Click);
    // Closing takes nothing back. sub_load() ignores the dialog's result and goes by m_changed.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // A button reacts to Return only while it has the focus; none is the default.
    ButtonKeys::FocusOnly(this);
}

fPictMove::~fPictMove() = default;

// m_no, m_kind, m_cls and m_syubetu must be set before this call, because the loading reads them.
// It also creates m_store, which the move buttons use, so it has to come before exec().
bool fPictMove::sub_load()
{
    LoadThumbnails();
    exec();
    return m_changed;
}

void fPictMove::LoadThumbnails()
{
    m_changed = false;
    m_store = std::make_unique<cPictMoveStore>(m_images, m_no, m_kind, m_cls, m_syubetu);
    m_store->PreparePreviewFolders(false);
    // If there is no highest order yet, the grid is sized as if it were 20.
    m_rows = cPictMoveGrid::Rows(m_kind, cImageObject::HighestOrder(m_no, m_kind).value_or(20));
    const int columns = cPictMoveGrid::Columns(m_kind);
    m_box->clear();
    m_box->setRowCount(m_rows);
    m_box->setColumnCount(columns);
    FitColumns();
    for (int r = 0; r < m_rows; ++r) {
        m_box->setRowHeight(r, 120);
        for (int c = 0; c < columns; ++c) {
            // Positions count from 1 with five to a row, so row 1, column 2 is number 8.
            auto *item = new QTableWidgetItem(cPictMoveGrid::Label(m_kind, 5 * r + c + 1));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
            // The label under the mouse, also where a picture covers the cell's text.
            item->setToolTip(item->text());
            m_box->setItem(r, c, item);
        }
    }
    // The rows are read whole first: the previews are made with no statement open.
    for (const cImageObject::ImageRow &r : cImageObject::KindRows(m_no, m_kind)) {
        const int order = r.Order;
        int row = 0, column = 0;
        cPictMoveGrid::CellOfOrder(order, row, column);
        const int slot = cImageObject::PictureFolder(m_kind, order).toInt();
        const bool hp = r.Hp;
        const qint32 member = r.Member;
        m_images.SetSymbolIndex(m_syubetu);
        // Pictures beyond the last row, and those for which Check() returns a non-zero value, are
        // passed over; their cells keep just the label.
        if (row >= m_rows || m_images.Check(m_no, slot, m_cls, hp, member))
            continue;
        const QString image = cImageObject::Existing(m_images.ImagePath(m_no, slot, m_cls, hp, member));
        const QString preview = m_store->PreviewFolder() + QFileInfo(image).fileName();
        // A preview is shown only if the store answers 3 and the file is really there, so no cell
        // gets the path of a missing file.
        if (m_store->MakePreview(image, m_store->PreviewFolder()) == 3 && QFileInfo::exists(preview))
            ShowPreview(row, column, preview);
    }
    m_list->setRowCount(0);
    for (int r = 0; r < m_rows; ++r) {
        // The list repeats the grid cell by cell with the same label formula, because a
        // destination is found again by comparing these texts.
        for (int c = 0; c < columns; ++c) {
            const int n = m_list->rowCount();
            m_list->insertRow(n);
            // Ticked by the click on its row, never by the check box alone.
            auto *tick = new QTableWidgetItem;
            tick->setFlags(tick->flags() & ~Qt::ItemIsUserCheckable);
            tick->setCheckState(Qt::Unchecked);
            m_list->setItem(n, 0, tick);
            m_list->setItem(n, 1, new QTableWidgetItem(cPictMoveGrid::Label(m_kind, 5 * r + c + 1)));
        }
    }
    m_opt[0]->setChecked(true);
    // setChecked() does not emit clicked(), so the mode has to be set by hand as well.
    SetMode(0);
    m_source = QPoint(0, 0);
    m_dest = QPoint(-1, -1);
    // Has to be false before the marking, or the first cell would be added to marks left over
    // instead of replacing them.
    m_ctrl = false;
    MarkCell(0, 0);
}

// An empty path removes the picture, which is how a cell looks after its image has moved into
// another slot. Positions without a cell are ignored.
void fPictMove::ShowPreview(int row, int column, const QString &preview)
{
    QTableWidgetItem *item = m_box->item(row, column);
    if (!item)
        return;
    item->setIcon(preview.isEmpty() ? QIcon() : QIcon(QPixmap(preview)));
    item->setData(Qt::UserRole, preview);
}

void fPictMove::SetMode(int mode)
{
    m_mode = mode;
    m_list->setVisible(mode == 1);
    m_up->setVisible(mode == 0);
    m_down->setVisible(mode == 0);
    m_up->setEnabled(true);
    m_down->setEnabled(true);
    // In mode 0 the button stays hidden until CellClicked() has two marked cells to exchange.
    m_ok->setVisible(mode == 1);
    m_label1->setText(m_help[mode]);
    if (mode == 1) {
        m_ctrl = false;
        // Entering mode 1 with two marked cells falls back to the source alone, since the
        // destination now comes from the list.
        if (m_source.x() >= 0) {
            MarkCell(m_source.x(), m_source.y());
            m_dest = QPoint(-1, -1);
        }
    }
}

// Marks a cell and makes it the current one, which the arrow buttons start from. m_ctrl decides
// whether the mark replaces the others or joins them. m_secondMark is only ever raised here;
// whoever starts a new selection has to lower it.
void fPictMove::MarkCell(int row, int column)
{
    if (!m_ctrl)
        m_marks.clear();
    else if (m_firstMark)
        m_secondMark = true;
    m_box->setCurrentCell(row, column);
    m_marks.insert(Key(row, column));
    m_firstMark = true;
    // The whole viewport is repainted, as the borders of cells that lost their mark must disappear
    // too.
    m_box->viewport()->update();
}

void fPictMove::FitColumns()
{
    // Floor plans a quarter of the grid's width each, photos a fifth: every position shows without scrolling.
    const int columns = m_box->columnCount();
    if (columns < 1)
        return;
    // The division rounds down, so the columns together are at most as wide as the viewport: 702
    // pixels over 5 columns give 140 each and leave 2 unused.
    const int width = m_box->viewport()->width() / columns;
    for (int c = 0; c < columns; ++c)
        m_box->setColumnWidth(c, width);
}

bool fPictMove::eventFilter(QObject *watched, QEvent *event)
{
    // No return here, as the table still has to handle the resize itself.
    if (watched == m_box->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    if (watched == m_box->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *me = static_cast<QMouseEvent *>(event);
        // Mode 1 knows no second marked cell, so Ctrl is ignored and the press counts as a plain
        // one.
        if (m_mode == 1) {
            m_ctrl = false;
        } else if (me->modifiers() & Qt::ControlModifier) {
            // Two cells are marked already and this press would add a third. On No the press is
            // swallowed, so no click follows and both marks stay. On Yes it goes on below as a
            // plain press and starts afresh.
            if (me->modifiers() == Qt::ControlModifier && m_firstMark && m_secondMark) {
                if (Prompt::MsgBox(
                        QStringLiteral("3箇所以上複数選択することはできません。\r\n複数選択を解除しますか？"),
                        Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("複数選択解除")) != Mb::Yes)
                    return true;
                m_ctrl = false;
            } else {
                // The table gets the press as usual, and the click that follows finds m_ctrl
                // raised and adds its cell as the second mark.
                m_ctrl = true;
                return false;
            }
        }
        // A plain press: the current cell alone keeps the border and is the source, wherever the press lands (a
        // press on a cell goes on to its click, one beside the cells ends here).
        m_firstMark = m_secondMark = false;
        if (m_mode == 0)
            m_ok->hide();
        // The filter runs before the table handles the press, so the current cell is still the
        // earlier one. If the press lands on another cell, CellClicked() moves mark and source
        // there.
        if (m_box->currentRow() >= 0 && m_box->currentColumn() >= 0) {
            MarkCell(m_box->currentRow(), m_box->currentColumn());
            m_source = QPoint(m_box->currentRow(), m_box->currentColumn());
        }
        m_dest = QPoint(-1, -1);
        if (m_mode == 0) {
            m_up->setEnabled(true);
            m_down->setEnabled(true);
        }
        return false;
    }
    if (watched == m_box && event->type() == QEvent::KeyPress && m_mode == 0) {
        // The grid is not moved by keyboard in this mode; Tab still takes the focus on.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Holding Ctrl raises the flag and another key lowers it. Returning true keeps the key
        // from the table, so arrow keys cannot shift the current cell away from the mark.
        m_ctrl = key == Qt::Key_Control;
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    if (watched == m_box && event->type() == QEvent::KeyRelease)
        m_ctrl = false;
    return QDialog::eventFilter(watched, event);
}

void fPictMove::CellClicked(int row, int column)
{
    if (row < 0 || column < 0)
        return;
    MarkCell(row, column);
    // Lowered only after MarkCell() has read it, so that a later mark set from code does not join
    // this one.
    m_ctrl = false;
    // A plain click on (0,1) makes it the source; a Ctrl click on (0,3) then makes that the
    // destination and the source stays.
    if (m_secondMark)
        m_dest = QPoint(row, column);
    else
        m_source = QPoint(row, column);
    if (m_firstMark && m_secondMark) {
        m_ok->show();
        // With two cells marked it would be unclear which one an arrow moves, so only the confirm
        // button remains usable.
        m_up->setEnabled(false);
        m_down->setEnabled(false);
        return;
    }
    m_dest = QPoint(-1, -1);
    m_ok->setVisible(m_mode == 1);
    m_list->setVisible(m_mode == 1);
    m_up->setEnabled(m_mode == 0);
    m_down->setEnabled(m_mode == 0);
}

// Cells are kept in a QPoint with the row in x and the column in y: QPoint(1, 2) is row 1, column
// 2.
int fPictMove::SlotOf(QPoint cell) const
{
    return cPictMoveGrid::SlotOfCell(m_kind, cell.x(), cell.y());
}

// The way back from SlotOf(): the slot is turned into its order number, and that into a cell.
QPoint fPictMove::CellOfSlot(int slot) const
{
    int row = 0, column = 0;
    cPictMoveGrid::CellOfOrder(cImageObject::Photo_OrderNumber(slot), row, column);
    return {row, column};
}

// Lets the selection follow the moved picture, so that another press of the same arrow carries it
// one place further.
void fPictMove::AfterMove(QPoint cell, bool hasPreview)
{
    m_source = cell;
    m_dest = QPoint(-1, -1);
    // Without a preview the source is already the new cell, but marks and current cell stay where
    // they were.
    if (!hasPreview)
        return;
    // All three flags must be down before MarkCell(), so that the new cell becomes the single
    // first mark.
    m_ctrl = m_firstMark = m_secondMark = false;
    MarkCell(cell.x(), cell.y());
    if (m_mode == 0) {
        m_ok->hide();
        m_up->setEnabled(true);
        m_down->setEnabled(true);
    }
    m_box->scrollToItem(m_box->item(cell.x(), 0), QAbstractItemView::PositionAtTop);
}

void fPictMove::pbSignUp_Click()
{
    const int row = m_box->currentRow(), column = m_box->currentColumn();
    if (row < 0 || column < 0)
        return;
    const int s = SlotOf({row, column});
    // Nothing lies in front of the first slot, so the press has no effect.
    if (s == cPictMoveGrid::FirstSlot(m_kind))
        return;
    setEnabled(false);
    const int p = cPictMoveGrid::PrevSlot(m_kind, s);
    // From column 0 the place before is the last of the five columns one row up: (2,0) leads to
    // (1,4).
    const QPoint prev = column == 0 ? QPoint(row - 1, 4) : QPoint(row, column - 1);
    QString ps, pp;
    Err::Catch(
        [&] {
            m_store->SwapSlots(s, p);
            // The paths come back in the order of the slots passed, ps for s and pp for p. After
            // the exchange pp belongs to the picture that was moved.
            m_store->RefreshSlotPreviews(s, p, ps, pp);
        },
        [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Critical, kTitle); });
    ShowPreview(row, column, ps);
    ShowPreview(prev.x(), prev.y(), pp);
    AfterMove(prev, !pp.isEmpty());
    m_changed = true;
    setEnabled(true);
}

void fPictMove::pbSignDown_Click()
{
    const int row = m_box->currentRow(), column = m_box->currentColumn();
    if (row < 0 || column < 0)
        return;
    const int lastColumn = cPictMoveGrid::Columns(m_kind) - 1;
    // The last place has no successor: column 3 for kind 1, the last cell of the last row for kind
    // 2.
    if ((m_kind == 1 && column == 3) || (m_kind == 2 && row == m_rows - 1 && column == lastColumn))
        return;
    const int s = SlotOf({row, column});
    setEnabled(false);
    const int n = cPictMoveGrid::NextSlot(m_kind, s);
    // The mirror image of moving up: (1,4) leads to (2,0).
    const QPoint next = column == 4 ? QPoint(row + 1, 0) : QPoint(row, column + 1);
    QString pn, ps;
    Err::Catch(
        [&] {
            // Here the later slot goes first, so pn is filled before ps in the call below.
            m_store->SwapSlots(n, s);
            m_store->RefreshSlotPreviews(n, s, pn, ps);
        },
        [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Critical, kTitle); });
    ShowPreview(row, column, ps);
    ShowPreview(next.x(), next.y(), pn);
    AfterMove(next, !pn.isEmpty());
    m_changed = true;
    setEnabled(true);
}

// Finds the grid cell whose label equals that of the ticked list row. Without a tick or a match it
// returns false and leaves m_dest as it was.
bool fPictMove::DestinationFromList()
{
    int ticked = -1;
    for (int r = 0; r < m_list->rowCount() && ticked < 0; ++r)
        if (m_list->item(r, 0)->checkState() == Qt::Checked)
            ticked = r;
    if (ticked < 0)
        return false;
    const QString label = m_list->item(ticked, 1)->text();
    for (int r = 0; r < m_box->rowCount(); ++r)
        for (int c = 0; c < m_box->columnCount(); ++c)
            if (m_box->item(r, c)->text() == label) {
                m_dest = QPoint(r, c);
                return true;
            }
    return false;
}

void fPictMove::pbOK_Click()
{
    if (m_source.x() < 0)
        return;
    // In mode 0 the destination must already have been marked with Ctrl; in mode 1 it is read from
    // the list just below.
    if (m_mode == 0 && m_dest.x() < 0)
        return;
    if (m_mode == 1 && !DestinationFromList())
        return;
    setEnabled(false);
    // A failing step ends the move where it stands; the files and rows of that step are back as they were.
    Err::Catch([this] { m_chkMove->isChecked() ? MoveWithShift() : SwapSelected(); }, [](const TvError &) {});
    // Set after a failure too, because steps before the failing one may have moved pictures and
    // the caller has to know.
    m_changed = true;
    setEnabled(true);
}

void fPictMove::SwapSelected()
{
    if (m_mode == 1 && m_dest == m_source) {
        Prompt::MsgBox(QStringLiteral("移動先と移動元が同じです！"), Mb::OKOnly | Mb::Information, kTitle);
        return;
    }
    if (m_dest.x() < 0)
        return;
    const int x = SlotOf(m_dest), y = SlotOf(m_source);
    QString px, py;
    m_store->SwapSlots(x, y);
    // px belongs to the destination slot x and py to the source slot y, so each cell gets the
    // picture its slot holds now.
    m_store->RefreshSlotPreviews(x, y, px, py);
    ShowPreview(m_source.x(), m_source.y(), py);
    ShowPreview(m_dest.x(), m_dest.y(), px);
    // Kept apart because m_dest is reset before the cell is marked.
    const QPoint moved = m_dest;
    m_ctrl = m_firstMark = m_secondMark = false;
    m_source = moved;
    m_dest = QPoint(-1, -1);
    MarkCell(moved.x(), moved.y());
    if (m_mode == 0) {
        m_ok->hide();
        m_up->setEnabled(true);
        m_down->setEnabled(true);
    }
    m_box->scrollToItem(m_box->item(moved.x(), 0), QAbstractItemView::PositionAtTop);
}

void fPictMove::MoveWithShift()
{
    const int a = SlotOf(m_source), b = SlotOf(m_dest);
    if (a == b) {
        Prompt::MsgBox(QStringLiteral("移動先と移動元が同じです！"), Mb::OKOnly | Mb::Information, kTitle);
        return;
    }
    if (Prompt::MsgBox(cPictMoveGrid::SlotCaption(a) + QStringLiteral("を") + cPictMoveGrid::SlotCaption(b) +
                           QStringLiteral("まで入替移動します。\r\nよろしいですか？"),
                       Mb::YesNo | Mb::Information | Mb::DefaultButton2, QStringLiteral("画像入替移動")) != Mb::Yes)
        return;
    // Stays at the source if no step is reported, so AfterMove() has a valid cell in either case.
    QPoint last = m_source;
    bool preview = false;
    // The function given here runs after each step the store reports and redraws the two cells
    // involved. If a step throws, AfterMove() is skipped and the error ends in pbOK_Click(), with
    // the cells of finished steps already up to date.
    m_store->MoveWithShift(a, b, [&](qint32 from, qint32 to) {
        QString pf, pt;
        m_store->RefreshSlotPreviews(from, to, pf, pt);
        const QPoint cf = CellOfSlot(from), ct = CellOfSlot(to);
        ShowPreview(cf.x(), cf.y(), pf);
        ShowPreview(ct.x(), ct.y(), pt);
        last = ct;
        preview = !pf.isEmpty() || !pt.isEmpty();
        // Lets the grid repaint between the steps. Mouse and key input is held back, so no second
        // move can start in the middle of this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    AfterMove(last, preview);
    m_changed = true;
}
