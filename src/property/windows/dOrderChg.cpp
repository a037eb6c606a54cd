/*
 * Lets the user rearrange the columns of a grid and retype their widths, working on a copy until
 * OK. ShowDlg reads the grid into mItems, one item per column, and shows them as rows; moving,
 * dragging and width edits change the items, and pbOK_Click writes them back. The Key column ties
 * a row to its item, so rows may move freely. The width editor is one line edit laid over the
 * cell, with m_editRow above 0 while it is open, and code that moves rows or applies the result
 * closes it first.
 */
#include "property/windows/dOrderChg.h"

#include "core/AppContext.h"
#include "core/ScreenTwips.h"
#include "core/cWaitCursor.h"
#include "data/cGroupItems.h"
#include "property/cEstContext.h"
#include "property/windows/cGridRowDrag.h"
#include "ui/ButtonKeys.h"
#include "ui/ScreenCentre.h"
#include "ui/cGridView.h"
#include "ui/mVSFlex.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A width typed into the list: a whole number of pixels above 0, or 0 for anything else.
qint32 TypedWidth(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // "120.7" gives 120, while "0.5", "abc" and values above 1000000 give 0. Writing the test as
    // !(v >= 1) also turns away a NaN, for which v < 1 would be false.
    if (!ok || !(v >= 1) || v > 1e6)
        return 0;
    return qint32(v);
}
} // namespace

dOrderChg::dOrderChg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dOrderChg"));
    setWindowTitle(QStringLiteral("列位置並び替え"));

    auto *hint = new QLabel(QStringLiteral("並び替えたい列名を選択して↑↓ボタンで移動させます"), this);
    VSFlexGrid1 = new cGridView(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    VSFlexGrid1->setAccessibleName(QStringLiteral("列"));
    VSFlexGrid1->SetPickList();
    VSFlexGrid1->horizontalHeader()->setSectionsMovable(false);
    VSFlexGrid1->verticalHeader()->hide();
    const QList<cGridView::ColumnSpec> columns = {
        {u"Name"_qs, u"列名"_qs, 2400},
        {u"Width"_qs, u"列幅"_qs, 900},
        {u"Field"_qs, u"フィールド名"_qs, 1500, -1, true},
        {u"Visible"_qs, u"表示"_qs, 900, -1, true},
        {u"Key"_qs, u"Key"_qs, 900, -1, true},
        {u"Order"_qs, u"Order"_qs, 900, -1, true},
    };
    // One more than the specs, because column 0 lies before them: Name is 1, Width 2 and Visible
    // 4, the numbers used in the calls below.
    VSFlexGrid1->SetCols(1 + int(columns.size()));
    VSFlexGrid1->SetRows(1);
    VSFlexGrid1->SetColumns(columns);
    VSFlexGrid1->SetColAlignment(2, 7);
    VSFlexGrid1->SetColBoolean(4, true);
    VSFlexGrid1->installEventFilter(this);
    connect(VSFlexGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // The view counts rows from 0, the grid's own methods from 1 with row 0 as the heading,
        // hence the added 1.
        if (index.column() == VSFlexGrid1->LogicalOf(VSFlexGrid1->ColIndex(QStringLiteral("Width"))))
            beginEdit(index.row() + 1);
    });
    new cGridRowDrag(
        VSFlexGrid1, [this](const QString &key, qint32 order) { mVSFlex::SetItemOrder(*mItems, key, order); }, this);

    // A child of the viewport, so the cell rectangle from visualRect can be used as its geometry
    // unchanged.
    txtWidth = new QLineEdit(VSFlexGrid1->viewport());
    txtWidth->setObjectName(QStringLiteral("txtWidth"));
    txtWidth->setAccessibleName(QStringLiteral("列幅"));
    txtWidth->setAlignment(Qt::AlignRight);
    txtWidth->hide();
    txtWidth->installEventFilter(this);
    // Comes when the focus leaves the editor, so clicking elsewhere keeps the typed width.
    connect(txtWidth, &QLineEdit::editingFinished, this, [this] { endEdit(true); });

    // The picture beside the note stands for a hidden column.
    QPixmap mark(12, 12);
    mark.fill(palette().color(QPalette::Mid));
    auto *markLabel = new QLabel(this);
    markLabel->setPixmap(mark);
    auto *note = new QLabel(QStringLiteral("の列はリストに表示されません"), this);
    chkAutoSize = new QCheckBox(QStringLiteral("全ての列幅を最適化"), this);
    chkAutoSize->setObjectName(QStringLiteral("chkAutoSize"));

    QLayout *moves = RowMoveButtons(this, pbUp, pbDown);
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbOK->setAutoDefault(false);
    pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setAutoDefault(false);

    auto *middle = new QHBoxLayout;
    middle->addWidget(VSFlexGrid1, 1);
    middle->addLayout(moves);
    auto *noteRow = new QHBoxLayout;
    noteRow->addWidget(markLabel);
    noteRow->addWidget(note);
    noteRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkAutoSize);
    buttons->addStretch();
    buttons->addWidget(pbOK);
    buttons->addWidget(pbCancel);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(hint);
    lay->addLayout(middle, 1);
    lay->addLayout(noteRow);
    lay->addLayout(buttons);
    resize(360, 420);

    connect(pbUp, &QPushButton::clicked, this, &dOrderChg::pbUp_Click);
    connect(pbDown, &QPushButton::clicked, this, &dOrderChg::pbDown_Click);
    connect(pbOK, &QPushButton::clicked, this, &dOrderChg::pbOK_Click);
    connect(pbCancel, &QPushButton::clicked, this, &dOrderChg::reject);
    // Enter presses the button that has the focus; the dialog names no default.
    ButtonKeys::FocusOnly(this);
}

dOrderChg::~dOrderChg() = default;

// Returns 0 after OK and -1 after any other closing. The items live for this one call, so each
// opening starts from the grid's present state.
int dOrderChg::ShowDlg(cGridView *grid)
{
    mResult = -1;
    mGrid = grid;
    mItems = std::make_unique<cGroupItems>();
    chkAutoSize->setChecked(false);
    ReadGrid();
    FillGrid();
    ScreenCentre::Centre(this);
    exec();
    // An editor still open after Cancel is closed without keeping its text, while the items still
    // exist.
    endEdit(false);
    mItems.reset();
    mGrid = nullptr;
    return mResult;
}

void dOrderChg::ReadGrid()
{
    if (!mGrid)
        return;
    for (int c = 1; c < mGrid->Cols(); ++c) {
        const auto item = mItems->Add(QString::number(c), mGrid->TextMatrix(0, c));
        item->SetTag(mGrid->ColKey(c));
        // Widths are edited in pixels: with 15 units to the pixel, a column of 1500 shows as 100.
        // pbOK_Click multiplies by the same unit.
        item->SetValue(qint32(mGrid->ColWidth(c) / ScreenTwips::Unit()));
        item->SetOrder(c);
        item->SetVisible(!mGrid->ColHidden(c));
    }
}

void dOrderChg::FillGrid()
{
    cGridView &g = *VSFlexGrid1;
    g.SetRedraw(false);
    g.SetRows(1);
    for (const auto &item : mItems->NewEnum())
        g.AddRow({item->Name(), item->Value(), item->Tag(), item->Visible(), item->Key(), item->Order()});
    if (g.Rows() > 1) {
        g.GridModel()->Sort({{g.LogicalOf(g.ColIndex(QStringLiteral("Order"))), false}});
        // Rows are hidden after the sort, by the item each row shows.
        const int keyCol = g.ColIndex(QStringLiteral("Key"));
        // Hidden columns stay in the list as hidden rows, so they keep an item and a place in the
        // order.
        for (int r = 1; r < g.Rows(); ++r)
            g.setRowHidden(r - 1, !mItems->Item(g.TextMatrix(r, keyCol))->Visible());
        g.SelectRow(1);
    }
    g.SetRedraw(true);
}

void dOrderChg::pbUp_Click()
{
    // The open editor belongs to a row number, which the move would give to another column, so its
    // text is stored first.
    endEdit(true);
    const int row = VSFlexGrid1->Row();
    mVSFlex::MoveItemRowUp(*mItems, *VSFlexGrid1, row, row);
    VSFlexGrid1->ShowCell(VSFlexGrid1->Row(), 1);
}

void dOrderChg::pbDown_Click()
{
    endEdit(true);
    const int row = VSFlexGrid1->Row();
    mVSFlex::MoveItemRowDown(*mItems, *VSFlexGrid1, row, row);
    VSFlexGrid1->ShowCell(VSFlexGrid1->Row(), 1);
}

void dOrderChg::pbOK_Click()
{
    endEdit(true);
    if (mGrid) {
        cWaitCursor wait;
        mItems->Replace(1);
        const bool autoSize = chkAutoSize->isChecked();
        mGrid->SetRedraw(false);
        for (const auto &item : mItems->NewEnum()) {
            // Looked up by column key for each item, since every MoveColumn may shift the numbers
            // of the other columns. An item whose key yields no column from 1 on is passed over.
            const int col = mGrid->ColIndex(item->Tag());
            if (col < 1)
                continue;
            if (!autoSize)
                mGrid->SetColWidth(col, item->Value().toInt() * ScreenTwips::Unit());
            mGrid->MoveColumn(col, item->Order());
        }
        if (autoSize) {
            // Sizing comes after all moves, and typed widths are ignored in this case.
            for (int c = 1; c < mGrid->Cols(); ++c)
                mGrid->AutoSizeCol(c);
        }
        mGrid->SetRedraw(true);
    }
    mResult = 0;
    accept();
}

// Opens the editor over the Width cell of a row. Without firstKey it shows the present width,
// selected; with "8" typed on the cell it starts with "8" and the caret behind it, so the next
// digit is appended.
void dOrderChg::beginEdit(int row, const QString &firstKey)
{
    cGridView &g = *VSFlexGrid1;
    if (row < 1 || row >= g.Rows())
        return;
    endEdit(true);
    const int col = g.ColIndex(QStringLiteral("Width"));
    g.SetCurrentCell(row, col);
    const QRect cell = g.visualRect(g.GridModel()->index(row - 1, g.LogicalOf(col)));
    m_editRow = row;
    txtWidth->setGeometry(cell);
    txtWidth->setText(firstKey.isEmpty() ? g.TextMatrix(row, col) : firstKey);
    if (firstKey.isEmpty())
        txtWidth->selectAll();
    txtWidth->show();
    txtWidth->setFocus();
}

void dOrderChg::endEdit(bool keep)
{
    if (m_editRow < 1)
        return;
    const int row = m_editRow;
    // Cleared before hide, because hiding takes the focus and can raise editingFinished, which
    // calls endEdit(true) again. That inner call then returns at once; otherwise Escape would
    // store the text it is meant to drop.
    m_editRow = 0;
    txtWidth->hide();
    if (keep)
        afterEdit(row, txtWidth->text());
    VSFlexGrid1->setFocus();
}

void dOrderChg::afterEdit(int row, const QString &text)
{
    cGridView &g = *VSFlexGrid1;
    if (!mItems || row < 1 || row >= g.Rows())
        return;
    const auto item = mItems->Item(g.TextMatrix(row, g.ColIndex(QStringLiteral("Key"))));
    const qint32 width = TypedWidth(text);
    if (width > 0)
        item->SetValue(width);
    // Writes the item's value rather than the text, so a rejected entry such as "abc" puts the old
    // width back and "120.7" shows as 120.
    g.SetCellValue(row, g.ColIndex(QStringLiteral("Width")), item->Value());
}

bool dOrderChg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *ke = static_cast<QKeyEvent *>(event);
    if (watched == txtWidth) {
        if (ke->key() == Qt::Key_Escape) {
            endEdit(false);
            return true;
        }
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            endEdit(true);
            // Consumed here, so the Enter that ends the edit does not go on to the dialog.
            return true;
        }
        return false;
    }
    // With no editor open, F2, Enter or a printable character on the Width cell starts one. On
    // other columns the key goes to the grid as usual.
    if (watched == VSFlexGrid1 && m_editRow < 1) {
        const int widthCol = VSFlexGrid1->ColIndex(QStringLiteral("Width"));
        if (VSFlexGrid1->Col() != widthCol || VSFlexGrid1->Row() < 1)
            return false;
        if (ke->key() == Qt::Key_F2 || ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            beginEdit(VSFlexGrid1->Row());
            return true;
        }
        const QString typed = ke->text();
        // Keys with Ctrl or Alt are left to the grid, so a shortcut does not open the editor.
        if (typed.size() == 1 && typed.at(0).isPrint() &&
            !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            beginEdit(VSFlexGrid1->Row(), typed);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
