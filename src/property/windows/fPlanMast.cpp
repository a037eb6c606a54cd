/*
 * Lets the user reorder a list held in mItems and stores the new order on OK. ShowDlg creates
 * mItems, fills the grid from it, runs the modal loop and drops it again, so the move and OK
 * handlers may run only in between. Moves go to mItems as well as to the grid, and the count of
 * pending actions in mItems decides whether OK writes and whether closing asks first. mResult
 * carries the outcome from the handlers back to ShowDlg.
 */
#include "property/windows/fPlanMast.h"

#include "core/cWaitCursor.h"
#include "data/cGroupItems.h"
#include "property/EstUnsaved.h"
#include "property/cEstContext.h"
#include "property/mPlanOrder.h"
#include "property/windows/cGridRowDrag.h"
#include "ui/ButtonKeys.h"
#include "ui/ScreenCentre.h"
#include "ui/cGridView.h"
#include "ui/mVSFlex.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace {} // namespace

fPlanMast::fPlanMast(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fPlanMast"));
    setWindowTitle(QStringLiteral("表示順番変更"));

    VSFlexGrid1 = new cGridView(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    VSFlexGrid1->setAccessibleName(QStringLiteral("間取"));
    VSFlexGrid1->SetPickList();
    VSFlexGrid1->horizontalHeader()->setSectionsMovable(false);
    VSFlexGrid1->verticalHeader()->hide();
    // Alignment 1 left, 7 right.
    const QList<cGridView::ColumnSpec> columns = {
        {u"Number"_qs, u"番号"_qs, 585, 7, false},
        {u"Name"_qs, u"名称"_qs, 900, 1, false},
        {u"Key"_qs, u"Key"_qs, 900, 1, true},
        {u"Order"_qs, u"Order"_qs, 900, 1, true},
    };
    VSFlexGrid1->SetCols(1 + int(columns.size()));
    VSFlexGrid1->SetRows(1);
    VSFlexGrid1->SetColumns(columns);
    // The callback captures this and looks mItems up when a drag happens; at construction the
    // pointer is still null.
    new cGridRowDrag(
        VSFlexGrid1, [this](const QString &key, qint32 order) { mVSFlex::SetItemOrder(*mItems, key, order); }, this);

    // pbUp and pbDown are null until this call, so it has to come before the connects below.
    QLayout *moves = RowMoveButtons(this, pbUp, pbDown);
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbOK->setAutoDefault(false);
    pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(VSFlexGrid1, 1);
    top->addLayout(moves);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pbOK);
    buttons->addWidget(pbCancel);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top, 1);
    lay->addLayout(buttons);
    resize(260, 320);

    connect(pbUp, &QPushButton::clicked, this, &fPlanMast::pbUp_Click);
    connect(pbDown, &QPushButton::clicked, this, &fPlanMast::pbDown_Click);
    connect(pbOK, &QPushButton::clicked, this, &fPlanMast::pbOK_Click);
    connect(pbCancel, &QPushButton::clicked, this, &fPlanMast::reject);
    // Enter presses the button that has the focus; the dialog names no default.
    ButtonKeys::FocusOnly(this);
}

// Defined here because the header only forward-declares cGroupItems, and unique_ptr needs the
// complete type to delete it.
fPlanMast::~fPlanMast() = default;

int fPlanMast::ShowDlg(QWidget *owner)
{
    // Over the owner's window without being owned by it: the caller keeps the dialog.
    if (owner && !parentWidget()) {
        // Forces the native window into existence; before that windowHandle() is null and the
        // transient parent could not be set.
        winId();
        if (QWindow *ownerWindow = owner->window()->windowHandle())
            windowHandle()->setTransientParent(ownerWindow);
    }
    // The same dialog can be shown again, so the result of an earlier run is cleared first.
    mResult = -1;
    mItems = std::make_unique<cGroupItems>();
    LoadPlanItems();
    FillGrid();
    ScreenCentre::Centre(this, owner ? owner->screen() : nullptr);
    exec();
    mItems.reset();
    return mResult;
}

void fPlanMast::LoadPlanItems()
{
    // A read error has been shown; the list shows the rows read before it.
    mPlanOrder::LoadPlanItems(*mItems);
}

void fPlanMast::FillGrid()
{
    cGridView &g = *VSFlexGrid1;
    g.SetRedraw(false);
    g.SetRows(1);
    for (const auto &item : mItems->NewEnum())
        g.AddRow({item->Number(), item->Name(), item->Key(), item->Order()});
    // Row 0 is not an item, so an empty list leaves Rows() at 1 with nothing to sort or select.
    if (g.Rows() > 1) {
        g.GridModel()->Sort({{g.LogicalOf(g.ColIndex(QStringLiteral("Order"))), false}});
        g.SelectRow(1);
    }
    g.SetRedraw(true);
}

// Rewrites the visible numbers as 1, 2, 3 from the top after a move. Just the grid cells change;
// the items in mItems keep their own Number().
void fPlanMast::RenumberRows()
{
    cGridView &g = *VSFlexGrid1;
    const int col = g.ColIndex(QStringLiteral("Number"));
    for (int r = 1; r < g.Rows(); ++r)
        g.SetCellValue(r, col, r);
}

void fPlanMast::pbUp_Click()
{
    const int row = VSFlexGrid1->Row();
    mVSFlex::MoveItemRowUp(*mItems, *VSFlexGrid1, row, row);
    VSFlexGrid1->ShowCell(VSFlexGrid1->Row(), 1);
    RenumberRows();
}

void fPlanMast::pbDown_Click()
{
    const int row = VSFlexGrid1->Row();
    mVSFlex::MoveItemRowDown(*mItems, *VSFlexGrid1, row, row);
    // Row() is read again here, so the view follows whichever row is current after the move.
    VSFlexGrid1->ShowCell(VSFlexGrid1->Row(), 1);
    RenumberRows();
}

void fPlanMast::pbOK_Click()
{
    mResult = -1;
    // Without a move nothing is written and the dialog closes with -1, the same result as Cancel.
    if (mItems->TotalActionCount() == 0) {
        accept();
        return;
    }
    mItems->Replace(1);
    // Anything but 0 counts as a failed save, and so does this starting value.
    short saved = -1;
    {
        cWaitCursor wait;
        saved = mPlanOrder::SavePlanOrder(*mItems);
    }
    // A failed save has been shown; the moves stay for another try.
    if (saved != 0)
        return;
    mResult = 0;
    accept();
}

void fPlanMast::reject()
{
    // mItems is null outside ShowDlg, and then there is nothing to lose. After a failed save the
    // pending actions still count, so closing asks again.
    if (mItems && mItems->TotalActionCount() > 0 && !ConfirmUnsavedLoss(QStringLiteral("表示順番が変更されています。")))
        return;
    mResult = -1;
    QDialog::reject();
}
