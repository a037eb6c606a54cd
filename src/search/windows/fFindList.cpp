/*
 * Runs a modal dialog over one shared cFindList, with a page listing the saved conditions and a
 * page asking for a title. SetupWindow has to follow the constructor: it fills the list and picks
 * the page by CallMode. Handlers change the cFindList and showRows then draws the grid afresh from
 * it. Matches are counted on this same thread with events let in between, so another handler, even
 * a close, can run in the middle of a count; StopRequest and Closing in the shared list signal
 * that.
 */
#include "search/windows/fFindList.h"

#include "core/cPrivateProfile.h"
#include "ui/ButtonKeys.h"
#include "ui/fRepear.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// Built on the first call and alive until the program ends, so KeptRow outlasts each dialog, and
// so do flags left set at a close.
cFindList &fFindList::List()
{
    static cFindList list;
    return list;
}

// Builds both pages and wires them up but loads no data. The page added first gets index 0, the
// second index 1, the numbers showPage is called with.
fFindList::fFindList(QWidget *parent) : QDialog(parent), m_list(List())
{
    setObjectName(QStringLiteral("fFindList"));
    auto *column = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("ssChange"));
    column->addWidget(m_pages);

    auto *listPage = new QWidget;
    auto *lc = new QVBoxLayout(listPage);
    m_grid = new QTableWidget(0, 2, listPage);
    m_grid->setObjectName(QStringLiteral("VsFindList"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the buttons; the arrows walk its rows.
    m_grid->setTabKeyNavigation(false);
    lc->addWidget(m_grid);
    m_view = new QCheckBox(QStringLiteral("条件該当数表示"), listPage);
    m_view->setObjectName(QStringLiteral("chkViewColumn"));
    lc->addWidget(m_view);
    m_percent = new QProgressBar(listPage);
    m_percent->setObjectName(QStringLiteral("SSPanel2"));
    m_percent->setRange(0, 100);
    m_percent->setFormat(QStringLiteral("%p%"));
    m_percent->hide();
    lc->addWidget(m_percent);
    auto *buttons = new QHBoxLayout;
    // enableListButtons finds the buttons by these object names, so a name changed here has to
    // change there too.
    auto button = [&](const char *name, const QString &caption, const QString &tip, auto slot) {
        auto *b = new QPushButton(caption, listPage);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button("pbSelect", QStringLiteral("　検索条件呼出"), QStringLiteral("選択検索条件を選択します。"),
           [this] { pbSelect_Click(); });
    button("pbEdit", QStringLiteral("　タイトル編集"), QStringLiteral("選択検索条件のタイトルを編集します。"),
           [this] { pbEdit_Click(); });
    button("pbDelete", QStringLiteral("　検索条件削除"), QStringLiteral("選択検索条件を削除します。"),
           [this] { pbDelete_Click(); });
    button("pbUp", QStringLiteral("▲"), QStringLiteral("表示順位を上げる"), [this] { MoveListRow(-1); });
    button("pbDown", QStringLiteral("▼"), QStringLiteral("表示順位を下げる"), [this] { MoveListRow(+1); });
    lc->addLayout(buttons);
    m_pages->addWidget(listPage);

    auto *titlePage = new QWidget;
    auto *tc = new QVBoxLayout(titlePage);
    tc->addWidget(new QLabel(QStringLiteral("【 タイトル 】"), titlePage));
    m_title = new QLineEdit(titlePage);
    m_title->setObjectName(QStringLiteral("txtTitle"));
    tc->addWidget(m_title);
    tc->addWidget(new QLabel(QStringLiteral("上記タイトルで検索条件を保存してよろしいですか？"), titlePage));
    auto *ok = new QPushButton(QStringLiteral(" OK"), titlePage);
    ok->setObjectName(QStringLiteral("pbOK"));
    auto *cancel = new QPushButton(QStringLiteral(" Cancel"), titlePage);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    // The two buttons side by side at their own size under the prompt.
    auto *answer = new QHBoxLayout;
    answer->addStretch();
    answer->addWidget(ok);
    answer->addWidget(cancel);
    tc->addLayout(answer);
    tc->addStretch();
    connect(ok, &QPushButton::clicked, this, [this] { pbOK_Click(); });
    connect(m_title, &QLineEdit::returnPressed, this, [this] { pbOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_pages->addWidget(titlePage);

    // Starting it again while it waits begins the 100 ms anew, so quick repeated starts lead to
    // one count.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] { countRows(); });
    connect(m_view, &QCheckBox::clicked, this, [this] { chkViewColumn_Click(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { pbSelect_Click(); });
    // While showRows rebuilds the grid, Qt may move the current cell by itself; m_filling keeps
    // those moves from overwriting Current. Row -1 means the grid has no current cell and is not
    // stored either.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            m_list.Current = row;
        enableListButtons();
    });
    // Enter in the list chooses, as a double click does.
    m_grid->installEventFilter(this);
    // The title takes the list's width, the count its own: a long title is not cut off.
    m_grid->horizontalHeader()->setMinimumSectionSize(17);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->setColumnWidth(1, 72);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { VsFindList_HeaderClick(column); });
    // A button reacts to Return only while it has the focus; none is the default.
    ButtonKeys::FocusOnly(this);
}

// Shared by SetupWindow and done(), so both use the same file. No separator is put after SysPath.
QString fFindList::counterFile() const
{
    return m_list.SysPath + QStringLiteral("B_SysDat") + m_list.Suffix() + QStringLiteral(".ini");
}

void fFindList::SetupWindow()
{
    // done() leaves StopRequest and Closing true in the shared list, and the next dialog gets that
    // same list. They are cleared here so that a new count can run and draw.
    m_list.StopRequest = m_list.Closing = m_list.OrderChanged = false;
    // Whether the counts show is kept from the last opening.
    cPrivateProfile ini;
    ini.SetFileName(counterFile());
    ini.SetSectionName(QStringLiteral("FindList"));
    ini.SetKeyName(QStringLiteral("Counter"));
    ini.SetDefault(0);
    m_view->setChecked(ini.GetInteger() != 0);
    m_list.Fill();
    showRows();
    if (m_list.CallMode == -1) {
        showPage(1);
        setWindowTitle(QStringLiteral("検索条件保存"));
        m_title->setText(m_list.Title);
        return;
    }
    showPage(0);
    setWindowTitle(QStringLiteral("検索条件選択"));
    // The row chosen last time, while the caller's conditions are still there; else the first.
    if (QFile::exists(m_list.FileName) && m_list.KeptRow >= 0 && m_list.KeptRow < m_list.Rows.size())
        m_list.Current = m_list.KeptRow;
    else if (!m_list.Rows.isEmpty())
        m_list.Current = 0;
    // Drawn a second time because Current was set after the first; this call selects that row in
    // the grid.
    showRows();
    // An empty list, or one that could not be read, has nothing to count.
    if (m_view->isChecked() && !m_list.Rows.isEmpty())
        m_timer->start();
}

void fFindList::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    // The window takes the size of the page shown: the list's room would leave the title page half blank.
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->widget(i)->setSizePolicy(i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                          i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // The stack's size hint follows its largest page but takes an Ignored page as zero, so the
    // policies have to be set before the window is fitted.
    adjustSize();
}

void fFindList::showRows()
{
    m_filling = true;
    m_grid->setRowCount(int(m_list.Rows.size()));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("タイトル"), m_list.CountHeader()});
    m_grid->setColumnHidden(1, !m_view->isChecked());
    for (int i = 0; i < m_list.Rows.size(); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(m_list.Rows[i].title));
        m_grid->setItem(i, 1, new QTableWidgetItem(m_list.Rows[i].count));
    }
    if (m_list.Current >= 0)
        m_grid->selectRow(m_list.Current);
    m_filling = false;
    // Called directly, since a rebuild that leaves the current cell where it was emits no signal.
    enableListButtons();
}

// The five buttons switch together, so ▲ stays enabled on the first row and ▼ on the last. With 3
// rows, Current enables them at 0 to 2.
void fFindList::enableListButtons()
{
    const bool row = m_list.Current >= 0 && m_list.Current < m_list.Rows.size();
    for (const char *name : {"pbSelect", "pbEdit", "pbDelete", "pbUp", "pbDown"})
        if (QWidget *b = findChild<QWidget *>(QString::fromLatin1(name)))
            b->setEnabled(row);
}

bool fFindList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pbSelect_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void fFindList::pbOK_Click()
{
    if (m_list.Save(m_title->text()))
        accept();
}

void fFindList::pbSelect_Click()
{
    // The grid's row wins when there is one: grid row 3 with Current 1 chooses 3, while grid row
    // -1 keeps 1.
    m_list.Current = m_grid->currentRow() >= 0 ? m_grid->currentRow() : m_list.Current;
    if (m_list.Current < 0)
        return;
    m_list.Select();
    accept();
}

void fFindList::pbDelete_Click()
{
    QCoreApplication::processEvents();
    if (m_grid->currentRow() >= 0)
        m_list.Current = m_grid->currentRow();
    // Several rows can be selected at once, so the grid's selection is copied into the rows' flags
    // before Delete() runs.
    for (int i = 0; i < m_list.Rows.size(); ++i)
        m_list.Rows[i].selected = m_grid->selectionModel() && m_grid->selectionModel()->isRowSelected(i);
    const qsizetype before = m_list.Rows.size();
    m_list.Delete();
    // Cancelled or refused: the rows the user picked stay picked.
    if (m_list.Rows.size() != before)
        showRows();
}

void fFindList::pbEdit_Click()
{
    QCoreApplication::processEvents();
    // Tested after processEvents, since an event handled there may change Current or the rows; the
    // bounds keep the index below valid.
    if (m_list.RefusedWhileCounting() || m_list.Current < 0 || m_list.Current >= m_list.Rows.size())
        return;
    const QString title = m_list.Rows[m_list.Current].title;
    QString name;
    if (AskNewTitle) {
        name = AskNewTitle(title);
    } else {
        fRepear dialog(this);
        dialog.SetFormCaption(QStringLiteral("検索条件タイトル変更"));
        dialog.SetFormWidth(QStringLiteral("7215"));
        name = dialog.SubLoad(title, title);
    }
    if (m_list.Rename(name))
        showRows();
}

// A delta of -1 is up, +1 down. Nothing is checked here: the ends of the list are left to Move().
void fFindList::MoveListRow(int delta)
{
    QCoreApplication::processEvents();
    m_list.Move(delta);
    showRows();
}

void fFindList::chkViewColumn_Click()
{
    // Disabled while the handler runs, because processEvents could otherwise deliver another click
    // and enter it again.
    m_view->setEnabled(false);
    if (m_list.Counting) {
        QCoreApplication::processEvents();
        m_list.StopRequest = true;
    }
    if (m_list.OrderChanged)
        m_list.SaveListOrder();
    m_grid->setColumnHidden(1, !m_view->isChecked());
    if (m_list.CallMode == 0 && m_view->isChecked()) {
        m_list.StopRequest = false;
        m_timer->start();
    }
    m_view->setEnabled(true);
}

void fFindList::VsFindList_HeaderClick(int column)
{
    // The same column flips the direction, another one starts ascending: from m_sortColumn -1, a
    // first click on 0 sorts ascending, a second descending, a third ascending, and a click on 1
    // then ascending.
    const bool descending = column == m_sortColumn && !m_sortDescending;
    if (!m_list.Sort(column, descending))
        return;
    // Stored after Sort() has succeeded, so a refused sort does not turn the direction of the next
    // click.
    m_sortColumn = column;
    m_sortDescending = descending;
    showRows();
}

void fFindList::countRows()
{
    m_timer->stop();
    setCursor(Qt::BusyCursor);
    m_percent->setValue(0);
    m_percent->show();
    m_list.CountRows(
        [this] {
            // An event handled here may close the dialog, so Closing is tested after the events
            // and not before.
            QCoreApplication::processEvents();
            if (!m_list.Closing)
                showRows();
        },
        [this](int percent) {
            if (!m_list.Closing)
                m_percent->setValue(percent);
        });
    if (!m_list.Closing) {
        showRows();
        m_percent->hide();
        unsetCursor();
    }
}

// The flags go up first, so a count still on the stack draws nothing more into a closing window.
// When the order cannot be saved, QDialog::done is not reached and Closing is lowered again, which
// lets drawing go on.
void fFindList::done(int result)
{
    m_list.StopRequest = m_list.Closing = true;
    if (m_list.OrderChanged && m_list.CallMode != -1 && !m_list.SaveListOrder()) {
        m_list.Closing = false;
        return;
    }
    // Kept after a cancel as well as a choice; SetupWindow goes back to this row if it still
    // exists.
    m_list.KeptRow = m_list.Current;
    cPrivateProfile ini;
    ini.SetFileName(counterFile());
    ini.SetSectionName(QStringLiteral("FindList"));
    ini.SetKeyName(QStringLiteral("Counter"));
    ini.SetString(m_view->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Cleared in the shared list, so values set for this opening do not carry over into the next.
    m_list.PagePublish = m_list.ForceFilter = false;
    QDialog::done(result);
}
