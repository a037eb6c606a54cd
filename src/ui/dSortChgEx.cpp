/*
 * Lets the user edit, in a modal dialog, which list columns a sort uses, in what order and in
 * which direction. ShowDlg copies the caller's keys in, fills the rows, runs the dialog and copies
 * the result back out. A single drop-down is moved over the clicked row, and a hidden twin combo
 * box holds the matching column keys at the same positions. A choice is written to the row when an
 * entry is picked or when the focus leaves the drop-down. The row being edited is kept in
 * m_editRow, with -1 for none, and filled rows stay contiguous from row 1.
 */
#include "ui/dSortChgEx.h"

#include "core/Prompt.h"
#include "data/mShellTv.h"
#include "ui/FocusLeaves.h"
#include "ui/ISortFindTarget.h"
#include "ui/ScreenCentre.h"
#include "ui/mShellTvWindows.h"
#include "ui/mWin32ApiWidgets.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// One heading row plus five sort fields, so the loops over fields run from row 1 to row 5.
constexpr int kRows = 6;
constexpr int kRowHeight = 20;
const QString kCaption = QStringLiteral("複数条件ソート");

// Returns the item of a cell, creating a read-only one that the table then owns if the cell has
// none, so callers can use the result without a null test.
QTableWidgetItem *cell(QTableWidget *t, int r, int c)
{
    QTableWidgetItem *it = t->item(r, c);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        t->setItem(r, c, it);
    }
    return it;
}

// Hidden columns are normally not offered. The exceptions are headers with one of the two
// prefixes, and "間取番号" unless syubetu is 2 or 3.
bool offeredHidden(const QString &header, int syubetu)
{
    if (header.startsWith(QStringLiteral("沿線表示番号")) || header.startsWith(QStringLiteral("駅表示番号")))
        return true;
    return header == QStringLiteral("間取番号") && syubetu != 2 && syubetu != 3;
}

// A visible column is offered unless its header is empty or equals one of these names exactly; a
// longer header that merely starts with such a name stays offered.
bool offeredVisible(const QString &header)
{
    static const QStringList left = {QStringLiteral("メモ"),
                                     QStringLiteral("特色"),
                                     QStringLiteral("備考"),
                                     QStringLiteral("Webコメント"),
                                     QStringLiteral("携帯Webコメント"),
                                     QStringLiteral("接客履歴"),
                                     QStringLiteral("選択")};
    return !header.isEmpty() && !left.contains(header);
}
} // namespace

dSortChgEx::dSortChgEx(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dSortChgEx"));
    setWindowTitle(kCaption);
    auto *l1 = new QLabel(QStringLiteral("リスト一覧の並び替え設定を変更します。"), this);
    auto *l2 = new QLabel(QStringLiteral("設定後、閉じるボタンを押して下さい。"), this);
    flxSort = new QTableWidget(kRows, 3, this);
    flxSort->setObjectName(QStringLiteral("flxSort"));
    flxSort->horizontalHeader()->hide();
    flxSort->verticalHeader()->hide();
    flxSort->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxSort->setSelectionMode(QAbstractItemView::SingleSelection);
    flxSort->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flxSort->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flxSort->setColumnWidth(0, 25);
    flxSort->setColumnWidth(1, 110);
    // The key column lies outside the grid.
    flxSort->setColumnHidden(2, true);
    for (int r = 0; r < kRows; ++r)
        flxSort->setRowHeight(r, kRowHeight);
    flxSort->setFixedSize(25 + 110 + 2 * flxSort->frameWidth(), kRows * kRowHeight + 1 + 2 * flxSort->frameWidth());

    // A child of the viewport, so the cell rectangles from visualRect can be used directly as its
    // geometry.
    cmbSort = new QComboBox(flxSort->viewport());
    cmbSort->setObjectName(QStringLiteral("cmbSort"));
    cmbSort->setEditable(false);
    cmbSort->installEventFilter(this);
    cmbSort->hide();
    cmbKey = new QComboBox(this);
    cmbKey->setObjectName(QStringLiteral("cmbKey"));
    cmbKey->hide();

    optSort0 = new QRadioButton(QStringLiteral("昇順"), this);
    optSort0->setObjectName(QStringLiteral("optSort0"));
    optSort1 = new QRadioButton(QStringLiteral("降順"), this);
    optSort1->setObjectName(QStringLiteral("optSort1"));
    // Exclusive: a click on the selected option keeps it. A stored direction of neither kind still opens with
    // neither selected.
    auto *group = new QButtonGroup(this);
    group->addButton(optSort0);
    group->addButton(optSort1);
    pbSortReset = new QPushButton(QStringLiteral("条件リセット"), this);
    pbSortReset->setObjectName(QStringLiteral("pbSortReset"));
    pbClose = new QPushButton(QStringLiteral("閉じる"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));

    auto *opts = new QVBoxLayout;
    opts->addWidget(optSort0);
    opts->addWidget(optSort1);
    opts->addStretch();
    opts->addWidget(pbSortReset);
    opts->addWidget(pbClose);
    auto *mid = new QHBoxLayout;
    mid->addWidget(flxSort);
    mid->addLayout(opts);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(l1);
    lay->addLayout(mid);
    lay->addWidget(l2);

    connect(flxSort, &QTableWidget::cellClicked, this, &dSortChgEx::flxSortClick);
    // The activated signal comes from a user's pick only, so the setCurrentIndex calls in this
    // class do not count as a choice.
    connect(cmbSort, &QComboBox::activated, this, &dSortChgEx::cmbSortClick);
    connect(pbSortReset, &QPushButton::clicked, this, &dSortChgEx::pbSortResetClick);
    connect(pbClose, &QPushButton::clicked, this, &QWidget::close);
}

// keys and order are read on entry and overwritten on return. The members must be set before
// LoadSortRows, which reads them, and the grid pointer is held only while the dialog runs.
void dSortChgEx::ShowDlg(ISortFindTarget *grid, QString &keys, QString &order, const QString &defaultKeys, int syubetu)
{
    m_grid = grid;
    m_keys = keys;
    m_order = order.isEmpty() ? QStringLiteral("ASC") : order;
    m_default = defaultKeys;
    m_syubetu = syubetu;
    m_stored = false;
    m_editRow = -1;
    LoadSortRows();
    ScreenCentre::Centre(this);
    exec();
    // Covers a way of closing that did not pass through closeEvent, so the edited rows are handed
    // back either way.
    if (!m_stored)
        StoreSortSettings();
    keys = m_keys;
    order = m_order;
    m_grid = nullptr;
}

QString dSortChgEx::fieldText(int row) const
{
    const QTableWidgetItem *it = flxSort->item(row, 1);
    return it ? it->text() : QString();
}

void dSortChgEx::LoadSortRows()
{
    const QStringList list = mShellTv::MergeSortKeys(m_keys, m_default);
    if (m_order == QStringLiteral("ASC"))
        optSort0->setChecked(true);
    else if (m_order == QStringLiteral("DESC"))
        optSort1->setChecked(true);

    // Drops the items of an earlier showing; the loop below then creates one in each cell, so
    // PackSortRows can read the key column without a null test.
    flxSort->clearContents();
    cell(flxSort, 0, 0)->setText(QStringLiteral("順"));
    cell(flxSort, 0, 1)->setText(QStringLiteral("項目"));
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < 3; ++c)
            cell(flxSort, r, c);
        if (r > 0)
            cell(flxSort, r, 0)->setText(QString::number(r));
        cell(flxSort, r, 0)->setBackground(palette().button());
    }
    cell(flxSort, 0, 1)->setBackground(palette().button());

    // A stored key that is no column of the grid is left out.
    int row = 1;
    // Skipped keys use up no row: with keys A, X, B and no column X, A goes to row 1 and B to row
    // 2. Keys beyond the fifth match are ignored. Since storing reads the rows, whatever is left
    // out here is also missing from the keys handed back.
    for (const QString &key : list) {
        if (row >= kRows)
            break;
        const int col = m_grid ? m_grid->ColIndex(key) : -1;
        if (col < 0)
            continue;
        cell(flxSort, row, 1)->setText(m_grid->HeaderText(col));
        cell(flxSort, row, 2)->setText(m_grid->ColKey(col));
        ++row;
    }

    cmbSort->clear();
    cmbKey->clear();
    // Both lists start with a blank entry, which clears a row when chosen. Each later entry is
    // added to both in the same pass, because applyToRow finds the key by the position of the
    // header.
    cmbSort->addItem(QString());
    cmbKey->addItem(QString());
    for (int c = 0; m_grid && c < m_grid->Cols(); ++c) {
        const QString header = m_grid->HeaderText(c);
        const bool offered = m_grid->ColHidden(c) ? offeredHidden(header, m_syubetu) : offeredVisible(header);
        if (!offered)
            continue;
        cmbSort->addItem(header);
        cmbKey->addItem(m_grid->ColKey(c));
    }
    cmbSort->hide();
}

// Builds the result from the rows alone: keys A and B in rows 1 and 2 give "A,B", and no filled
// row gives an empty string. With neither option selected the direction becomes "DESC". It changes
// no row, so running it again gives the same result.
void dSortChgEx::StoreSortSettings()
{
    QStringList keys;
    for (int r = 1; r < kRows; ++r) {
        const QTableWidgetItem *it = flxSort->item(r, 2);
        if (it && !it->text().isEmpty())
            keys << it->text();
    }
    m_keys = keys.join(u',');
    m_order = optSort0->isChecked() ? QStringLiteral("ASC") : QStringLiteral("DESC");
    m_stored = true;
}

// Compares header texts, not keys. Passing -1 as exceptRow leaves no row out, as no row has that
// number.
bool dSortChgEx::usedByRow(const QString &text, int exceptRow) const
{
    for (int r = 1; r < kRows; ++r)
        if (r != exceptRow && fieldText(r) == text)
            return true;
    return false;
}

void dSortChgEx::flxSortClick(int row, int)
{
    flxSort->setCurrentCell(row, 1);
    if (row < 1)
        return;
    // A field can be set only directly below a filled one, which keeps the priority order free of
    // gaps.
    if (row > 1 && fieldText(row - 1).isEmpty())
        return;
    // The drop-down opens on the row's present field, so leaving it untouched changes nothing.
    cmbSort->setCurrentIndex(mShellTv::FindComboIndex(cmbSort, fieldText(row), false));
    const QRect r = flxSort->visualRect(flxSort->model()->index(row, 1));
    cmbSort->setGeometry(r.left(), r.top(), r.width() - 1, r.height());
    cmbSort->show();
    cmbSort->setFocus(Qt::MouseFocusReason);
    m_editRow = row;
}

// Writes header and key from the same position of the twin lists, then closes the gap if the blank
// entry was chosen.
void dSortChgEx::applyToRow(int row, int position)
{
    cmbSort->hide();
    cell(flxSort, row, 1)->setText(cmbSort->itemText(position));
    cmbKey->setCurrentIndex(position);
    cell(flxSort, row, 2)->setText(cmbKey->itemText(position));
    PackSortRows(row);
}

void dSortChgEx::cmbSortClick(int position)
{
    if (m_editRow < 0)
        return;
    const QString text = cmbSort->itemText(position);
    // The edited row is exempt, so picking its own field again is accepted; a blank is never a
    // duplicate.
    if (!text.isEmpty() && usedByRow(text, m_editRow)) {
        // The message box takes the focus; that is no end of the edit: the drop-down stays on its row.
        m_warning = true;
        Prompt::MsgBox(QStringLiteral("その項目は既に指定されています。別の項目を指定してください。"), Mb::Exclamation,
                       windowTitle());
        m_warning = false;
        // The edit may have ended while the message box was up, so the row is tested again.
        if (m_editRow >= 0) {
            cmbSort->show();
            cmbSort->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // The row is given up before applyToRow hides the drop-down: hiding it takes away its focus,
    // and cmbSortLostFocus then finds -1 and writes nothing.
    const int row = m_editRow;
    m_editRow = -1;
    applyToRow(row, position);
}

// Ends the edit without a message. The row number is taken and cleared first, so a nested call
// caused by the hiding returns early.
void dSortChgEx::cmbSortLostFocus()
{
    const int row = m_editRow;
    m_editRow = -1;
    cmbSort->hide();
    if (row < 0)
        return;
    const QString text = cmbSort->currentText();
    // Here the edited row counts too, so both an unchanged field and one used elsewhere leave the
    // rows as they were.
    if (!text.isEmpty() && usedByRow(text, -1))
        return;
    // Without a current entry the index is -1, which is raised to 0, the blank entry, and clears
    // the row.
    applyToRow(row, qMax(0, cmbSort->currentIndex()));
}

// Closes the single gap a cleared row leaves. With A, B, C, D and row 2 cleared, C moves to row 2,
// D to row 3, and row 4 becomes empty. Text and key move together, or a row would show one column
// and sort by another.
void dSortChgEx::PackSortRows(int row)
{
    if (!fieldText(row).isEmpty())
        return;
    for (int r = row + 1; r < kRows; ++r) {
        if (fieldText(r).isEmpty())
            continue;
        cell(flxSort, r - 1, 1)->setText(fieldText(r));
        cell(flxSort, r - 1, 2)->setText(flxSort->item(r, 2)->text());
        cell(flxSort, r, 1)->setText(QString());
        cell(flxSort, r, 2)->setText(QString());
    }
}

void dSortChgEx::pbSortResetClick()
{
    if (Prompt::MsgBox(QStringLiteral("ソート条件をリセットしますか？"), Mb::YesNo | Mb::Question, windowTitle()) !=
        Mb::Yes)
        return;
    // With the keys emptied, LoadSortRows has only the default keys to merge. Until the dialog
    // closes, the caller's strings stay untouched.
    m_keys.clear();
    m_order = QStringLiteral("ASC");
    m_editRow = -1;
    LoadSortRows();
}

void dSortChgEx::closeEvent(QCloseEvent *event)
{
    // An edit still open is written to its row first, since StoreSortSettings reads only the rows.
    if (m_editRow >= 0)
        cmbSortLostFocus();
    StoreSortSettings();
    QDialog::closeEvent(event);
}

void dSortChgEx::keyPressEvent(QKeyEvent *event)
{
    // Enter presses a focused button only: outside one (the rows, the drop-down, the options) it would press
    // the first button, "条件リセット", and a second Enter would answer its question with Yes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool dSortChgEx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbSort) {
        // While the duplicate warning is up, the loss of focus is ignored; otherwise the edit
        // would end behind the message box.
        if (LeavesControl(watched, event) && !m_warning)
            cmbSortLostFocus();
        else if (event->type() == QEvent::MouseButtonPress)
            mWin32Api::SetComboDropDownHeight(cmbSort, 16, this);
    }
    return QDialog::eventFilter(watched, event);
}
