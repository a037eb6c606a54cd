/*
 * Searches a postal table by code or address, shows the hits in a paged list and returns the
 * chosen pair to the caller; in call type 1 the same window also adds, changes, deletes and
 * imports pairs. PostSearch drives one use: it checks the table, calls Load, runs the first
 * search, shows the window modally and then calls Unload. Refreshes go through PostQuery_Search
 * and RefreshList with the conditions kept in m_searchCode and m_searchAddress. Whether pbSel is
 * enabled doubles as the mark that a row has been chosen: RefreshList switches it off,
 * ChooseCurrent on.
 */
#include "masters/windows/dPostAddrEx.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/cWaitCursor.h"
#include "data/cPagedQuery.h"
#include "data/mShellTv.h"
#include "masters/windows/dGetPostData.h"
#include "ui/ButtonKeys.h"
#include "ui/cGridView.h"
#include "ui/cTabOrder.h"
#include "ui/dAboutBox.h"
#include "ui/mShellTvControls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kAddTitle = QStringLiteral("郵便番号 - 住所追加");
const QString kEditTitle = QStringLiteral("郵便番号 - 住所変更");
const QString kDelTitle = QStringLiteral("郵便番号 - 住所削除");
const QString kSearching = QStringLiteral("検索中．．．しばらくお待ちください");
const QString kWriting = QStringLiteral("登録中．．．しばらくお待ちください");
constexpr int kPlacement = 50;
constexpr int kOffScreen = -300; // twips: a stored place at or left of this is not used

QPushButton *Button(QWidget *parent, const char *name, const QString &caption, const QString &accessible = {})
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    if (!accessible.isEmpty())
        b->setAccessibleName(accessible);
    return b;
}

QString ErrText(const TvError &e)
{
    return QStringLiteral("ErrNumber：%1\nErrDescription：%2").arg(e.Number()).arg(e.Description());
}
} // namespace

dPostAddrEx::dPostAddrEx(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dPostAddrEx"));
    setWindowTitle(QStringLiteral("郵便番号　-　住所検索"));

    frmCommand = new QGroupBox(QStringLiteral("<< 検索条件・編集 >>"), this);
    frmCommand->setObjectName(QStringLiteral("frmCommand"));
    txtPostNo = new QLineEdit(frmCommand);
    txtPostNo->setObjectName(QStringLiteral("txtPostNo"));
    txtPostNo->setAccessibleName(QStringLiteral("郵便番号"));
    txtPostNo->setMaxLength(7);
    // Together with the length limit of 7 this lets only up to seven digits be typed, so
    // CheckInput need only look for a short code. An empty box passes, as it is allowed in a
    // search.
    txtPostNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtPostNo));
    txtPostNo->setInputMethodHints(Qt::ImhDigitsOnly);
    txtAddress = new QLineEdit(frmCommand);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtAddress->setAccessibleName(QStringLiteral("住所"));
    for (QLineEdit *box : {txtPostNo, txtAddress}) {
        box->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255, 255, 192); }"
                                          "QLineEdit:focus { background: rgb(192, 255, 255); }"));
        // textEdited comes from the user's typing only, not from setText, so rows that
        // ChooseCurrent copies into the boxes do not pass through here.
        connect(box, &QLineEdit::textEdited, this, [box] {
            QString none;
            mShellTv::StripForbiddenInControl(box, none, 0);
        });
        connect(box, &QLineEdit::returnPressed, this, &dPostAddrEx::pbSearch_Click);
    }
    pbSearch = Button(frmCommand, "pbSearch", QStringLiteral("検索"));
    pbClr = Button(frmCommand, "pbClr", QStringLiteral("クリア"));
    pbAdd = Button(frmCommand, "pbAdd", QStringLiteral("追加"));
    pbEdit = Button(frmCommand, "pbEdit", QStringLiteral("変更"));
    pbDel = Button(frmCommand, "pbDel", QStringLiteral("削除"));
    auto *form = new QVBoxLayout(frmCommand);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(new QLabel(QStringLiteral("郵便番号"), frmCommand));
    codeRow->addWidget(txtPostNo);
    codeRow->addWidget(new QLabel(QStringLiteral("住所"), frmCommand));
    codeRow->addWidget(txtAddress, 1);
    form->addLayout(codeRow);
    auto *edits = new QHBoxLayout;
    for (QPushButton *b : {pbSearch, pbClr, pbAdd, pbEdit, pbDel})
        edits->addWidget(b);
    edits->addStretch();
    form->addLayout(edits);

    VsPost = new cGridView(this);
    VsPost->setObjectName(QStringLiteral("VsPost"));
    VsPost->setAccessibleName(QStringLiteral("郵便番号一覧"));
    VsPost->SetPickList(QAbstractItemView::ExtendedSelection);
    VsPost->verticalHeader()->hide();
    VsPost->horizontalHeader()->setStretchLastSection(true);
    VsPost->SetRowHeightMin(20 * ScreenTwips::UnitOrOne());
    VsPost->setStyleSheet(QStringLiteral("QHeaderView::section { background: rgb(224, 224, 224); }"));
    QPalette pal = VsPost->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 192));
    pal.setColor(QPalette::AlternateBase, Qt::white);
    VsPost->setPalette(pal);
    VsPost->setAlternatingRowColors(true);
    // Two filters because keys arrive at the list itself and mouse events at its viewport;
    // eventFilter tells them apart by the watched object.
    VsPost->installEventFilter(this);
    VsPost->viewport()->installEventFilter(this);
    // The clicked signal carries neither button nor modifiers, so the handler uses those that
    // eventFilter stored from the mouse event just before.
    connect(VsPost, &QAbstractItemView::clicked, this, [this](const QModelIndex &) {
        if (VsPost->Row() < 1)
            return;
        // Shift with the left button in upkeep mode extends a block: add and change stay off for it.
        const bool block =
            m_callType == 1 && m_releaseButton == Qt::LeftButton && m_releaseModifiers == Qt::ShiftModifier;
        // Ctrl with the click has added the row to the selection or taken it out: the selection stays as it made it.
        ChooseCurrent(!block, !(m_releaseModifiers & Qt::ControlModifier));
    });
    connect(VsPost, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) {
        if (VsPost->Row() < 1 || !pbSel->isEnabled())
            return;
        mShellTv::WaitSeconds(0.3f);
        pbSel_Click();
    });

    frmProcess = new QGroupBox(this);
    frmProcess->setObjectName(QStringLiteral("frmProcess"));
    pbDashBack = Button(frmProcess, "pbDashBack", QStringLiteral("先頭へ"));
    pbBack = Button(frmProcess, "pbBack", QStringLiteral("◀"), QStringLiteral("前へ"));
    pbFor = Button(frmProcess, "pbFor", QStringLiteral("▶"), QStringLiteral("次へ"));
    pbDashFor = Button(frmProcess, "pbDashFor", QStringLiteral("末尾へ"));
    pbSel = Button(frmProcess, "pbSel", QStringLiteral("　確定"));
    pbClose = Button(frmProcess, "pbClose", QStringLiteral(" 閉じる"));
    pbGetPostData = Button(frmProcess, "pbGetPostData", QStringLiteral(" 郵便番号データ取込"));
    // Child of the window and not of frmProcess: pbDel_Click disables both group boxes while it
    // works, and this button has to stay usable.
    pbAbort = Button(this, "pbAbort", QStringLiteral("中止"));
    ssatb = new QStackedWidget(frmProcess);
    ssatb->setObjectName(QStringLiteral("ssatb"));
    lbSearchCount = new QLabel(ssatb);
    lbSearchCount->setObjectName(QStringLiteral("lbSearchCount"));
    lbSearchCount->setAutoFillBackground(true);
    pnlProgless = new QProgressBar(ssatb);
    pnlProgless->setObjectName(QStringLiteral("pnlProgless"));
    pnlProgless->setRange(0, 100);
    ssatb->addWidget(lbSearchCount);
    ssatb->addWidget(pnlProgless);
    auto *process = new QHBoxLayout(frmProcess);
    for (QPushButton *b : {pbDashBack, pbBack, pbFor, pbDashFor})
        process->addWidget(b);
    process->addWidget(ssatb, 1);
    for (QPushButton *b : {pbGetPostData, pbSel, pbClose})
        process->addWidget(b);

    lbMessage = new QLabel(this);
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    lbOperate = new QLabel(this);
    lbOperate->setObjectName(QStringLiteral("lbOperate"));
    auto *messages = new QHBoxLayout;
    messages->addWidget(lbMessage, 1);
    messages->addWidget(lbOperate);
    messages->addWidget(pbAbort);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(frmCommand);
    lay->addWidget(VsPost, 1);
    lay->addLayout(messages);
    lay->addWidget(frmProcess);
    resize(560, 480);

    timGridMoreSel = new QTimer(this);
    // Polls the number of selected rows twice a second for lbOperate; Load starts it only in call
    // type 1, and deleting stops it while lbOperate shows the time left.
    timGridMoreSel->setInterval(500);
    connect(timGridMoreSel, &QTimer::timeout, this, &dPostAddrEx::SelectionSize);

    connect(pbSearch, &QPushButton::clicked, this, &dPostAddrEx::pbSearch_Click);
    connect(pbClr, &QPushButton::clicked, this, &dPostAddrEx::pbClr_Click);
    connect(pbAdd, &QPushButton::clicked, this, &dPostAddrEx::pbAdd_Click);
    connect(pbEdit, &QPushButton::clicked, this, &dPostAddrEx::pbEdit_Click);
    connect(pbDel, &QPushButton::clicked, this, &dPostAddrEx::pbDel_Click);
    connect(pbSel, &QPushButton::clicked, this, &dPostAddrEx::pbSel_Click);
    connect(pbClose, &QPushButton::clicked, this, &dPostAddrEx::pbClose_Click);
    connect(pbGetPostData, &QPushButton::clicked, this, &dPostAddrEx::pbGetPostData_Click);
    // Only raises a flag: the delete loop processes events at the start of each pass and looks at
    // the flag at its end.
    connect(pbAbort, &QPushButton::clicked, this, [this] { m_abort = true; });
    connect(pbDashBack, &QPushButton::clicked, this, [this] { Page(0); });
    connect(pbBack, &QPushButton::clicked, this, [this] { Page(1); });
    connect(pbFor, &QPushButton::clicked, this, [this] { Page(2); });
    connect(pbDashFor, &QPushButton::clicked, this, [this] { Page(3); });
    // Enter presses a button the mouse left the focus on, as it presses those of the focus order.
    ButtonKeys::FocusOnly(this);
}

dPostAddrEx::~dPostAddrEx() = default;

// The service object has no state and stays alive from its first use on; each call builds a window
// of its own on the stack, so nothing chosen in one search reaches the next.
IPostalSearch &dPostAddrEx::Service()
{
    struct Fresh : IPostalSearch
    {
        qint32 PostSearch(QString &code, QString &address, const QString &table, qint32 left, qint32 top,
                          qint16 callType, qint16 customerTable) override
        {
            // Over the window the user asked from: a window kept on top (the property search) would hide the
            // modal list and ignore every click.
            dPostAddrEx window(QApplication::activeWindow());
            return window.PostSearch(code, address, table, left, top, callType, customerTable);
        }
    };
    static Fresh service;
    return service;
}

qint32 dPostAddrEx::PostSearch(QString &strPostNo, QString &strAddress, const QString &strTargetTable, qint32, qint32,
                               qint16 lngCallType, qint16)
{
    // Errors up to and including the first search end here in a message and the return value 0;
    // the window is then not shown and the caller's strings stay as they were.
    const bool ok = Err::Catch(
        [&] {
            mPostalData::CheckTable(strTargetTable);
            m_table = strTargetTable;
            m_callType = lngCallType;
            setProperty("Tag", m_table);
            // After m_callType is set, because Load decides from it which buttons show and whether
            // the timer runs.
            Load();
            m_searchCode = strPostNo;
            m_searchAddress = strAddress;
            dAboutBox::ShowWindow(QStringLiteral("郵便番号および住所データ検索中．．．"),
                                  QStringLiteral("郵便番号 - 住所検索"), 0);
            try {
                PostQuery_Search(m_searchCode, m_searchAddress, m_table);
            } catch (...) {
                dAboutBox::CloseWindow();
                throw;
            }
            dAboutBox::CloseWindow();
        },
        [](const TvError &e) { Prompt::MsgBox(ErrText(e), Mb::Critical, QStringLiteral("郵便番号 - 住所検索")); });
    if (!ok)
        return 0;
    const WindowPlacement &p = gWindowPlacements[kPlacement];
    const int unit = ScreenTwips::UnitOrOne();
    QPoint at = pos();
    // Stored places are in twips and the window moves in pixels: with 15 twips to a pixel, a
    // stored Left of 3000 becomes 200. Each axis is judged on its own, so one unusable value
    // leaves only that coordinate at the window's present position.
    if (p.Left > kOffScreen)
        at.setX(p.Left / unit);
    if (p.Top > kOffScreen)
        at.setY(p.Top / unit);
    move(at);
    m_unloaded = false;
    exec();
    Unload();
    // The caller's strings change only for a row confirmed with pbSel_Click. Escape and the close
    // box also return 0 but leave m_chosenCode empty, so 0 alone does not mean that something was
    // chosen; the close button returns 1.
    if (!m_chosenCode.isEmpty() && m_result == 0) {
        strPostNo = m_chosenCode;
        strAddress = m_chosenAddress;
    }
    return m_result;
}

void dPostAddrEx::Load()
{
    // A fresh state for every opening.
    m_result = 0;
    m_abort = false;
    m_chosenCode.clear();
    m_chosenAddress.clear();
    m_count = 0;
    txtPostNo->clear();
    txtAddress->clear();
    txtPostNo->setProperty("Tag", QString());
    txtAddress->setProperty("Tag", QString());
    // One focus order per opening.
    delete m_tabs;
    m_tabs = new cTabOrder(this);
    cTabOrder *tabs = m_tabs;
    tabs->SetTargetForm(this);
    tabs->DisableTabs();
    // Tab reaches the other commands as well, where they stand: the clear and upkeep buttons after 検索, 中止 and the
    // paging buttons before 確定; Enter keeps to the order.
    for (QWidget *w : std::initializer_list<QWidget *>{VsPost, txtPostNo, txtAddress, pbSearch})
        tabs->AddTab(w);
    for (QWidget *w :
         std::initializer_list<QWidget *>{pbClr, pbAdd, pbEdit, pbDel, pbAbort, pbDashBack, pbBack, pbFor, pbDashFor})
        tabs->AddTabOnly(w);
    for (QWidget *w : std::initializer_list<QWidget *>{pbSel, pbClose, pbGetPostData})
        tabs->AddTab(w);
    // Enter searches from either box and takes the row from the list.
    for (QWidget *w : std::initializer_list<QWidget *>{VsPost, txtPostNo, txtAddress})
        tabs->KeepOwnEnter(w);
    ssatb->setCurrentIndex(0);
    lbMessage->clear();
    lbOperate->clear();
    if (m_callType == 1)
        timGridMoreSel->start();
    else
        timGridMoreSel->stop();
    pbSel->setEnabled(false);
    pbAbort->hide();
    pbAdd->setEnabled(true);
    pbEdit->setEnabled(false);
    pbDel->setEnabled(false);
    const bool upkeep = m_callType == 1;
    for (QPushButton *b : {pbAdd, pbEdit, pbDel, pbGetPostData})
        b->setVisible(upkeep);
}

void dPostAddrEx::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    timGridMoreSel->stop();
    if (windowState() == Qt::WindowNoState) {
        WindowPlacement &p = gWindowPlacements[kPlacement];
        const int unit = ScreenTwips::UnitOrOne();
        // The limit is the one PostSearch applies when reading. With 15 twips to a pixel, x = -20
        // gives exactly -300, which is not above it, so the old value stays.
        if (x() * unit > kOffScreen)
            p.Left = x() * unit;
        if (y() * unit > kOffScreen)
            p.Top = y() * unit;
    }
    // The list holds no statement between reads; dropping it lets the table go.
    VsPost->GridModel()->Clear();
}

void dPostAddrEx::PostQuery_Search(const QString &strPostNo, const QString &strAddress, const QString &strTargetTable)
{
    mPostalData::CheckTable(strTargetTable);
    // Noted before the list is refilled and set again after, so a refresh following an add or
    // delete stays at the same place.
    const int top = VsPost->TopRow();
    m_table = strTargetTable;
    RefreshList(strPostNo, strAddress);
    VsPost->SetTopRow(top);
    lbMessage->setText(m_count == 0 ? QStringLiteral("該当するデータが存在しません")
                                    : QStringLiteral("一覧から選択してください"));
}

// Acts on every button at any depth except 中止. Switching busy off enables them all, whatever their
// state before, so the caller must then disable those that need a chosen row, as finish in
// RefreshList does.
void dPostAddrEx::SetBusy(bool busy)
{
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b != pbAbort)
            b->setEnabled(!busy);
    txtPostNo->setEnabled(!busy);
    txtAddress->setEnabled(!busy);
}

void dPostAddrEx::RefreshList(const QString &code, const QString &address)
{
    cWaitCursor wait;
    SetBusy(true);
    VsPost->SetRedraw(false);
    auto finish = [this, &wait] {
        VsPost->SetRedraw(true);
        SetBusy(false);
        for (QPushButton *b : {pbSel, pbEdit, pbDel, pbAbort})
            b->setEnabled(false);
        wait.Release();
    };
    try {
        auto q = std::make_unique<cPagedQuery>();
        mShellTv::ConnectDataControl(*q);
        mPostalData::SetUpList(*q, m_table, code, address);
        // q is empty after the move below, so the raw pointer is taken first; the list owns the
        // query from then on.
        cPagedQuery *list = q.get();
        VsPost->SetQuery(std::move(q));
        m_count = list->TotalCount();
    } catch (...) {
        m_count = 0;
        finish();
        throw;
    }
    const int unit = ScreenTwips::UnitOrOne();
    VsPost->SetColWidth(1, 60 * unit);
    VsPost->SetColWidth(2, 305 * unit);
    VsPost->clearSelection();
    VsPost->setCurrentIndex({});
    lbSearchCount->setText(QStringLiteral("0/%1").arg(m_count));
    lbSearchCount->setProperty("Tag", qlonglong(m_count));
    finish();
}

mPostalData::Pair dPostAddrEx::RowPair(int row) const
{
    // Grid columns 1 and 2 are code and address; the query counts the same columns from 0, as
    // pbAdd_Click does when it reads q->Value.
    return {VsPost->TextMatrix(row, 1), VsPost->TextMatrix(row, 2)};
}

// Brings the count, the buttons and the message in line with the current row. With wholeRow false,
// as for a block extended with Shift, add and change go off while delete stays on, since those two
// work on a single pair. When pbSel is disabled no row counts as chosen, and only the count and
// the selection are updated.
void dPostAddrEx::ShowChosenRow(bool wholeRow, bool selectRow)
{
    lbSearchCount->setText(QStringLiteral("%1/%2").arg(VsPost->Row()).arg(lbSearchCount->property("Tag").toLongLong()));
    if (wholeRow && selectRow && VsPost->Row() > 0)
        VsPost->selectionModel()->select(VsPost->currentIndex(),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (pbSel->isEnabled()) {
        pbAdd->setEnabled(wholeRow);
        pbEdit->setEnabled(wholeRow);
        pbDel->setEnabled(true);
        lbMessage->setText(QStringLiteral("郵便番号[ ") + VsPost->TextMatrix(VsPost->Row(), 1) +
                           QStringLiteral(" ]を選択しています"));
    }
}

void dPostAddrEx::ChooseCurrent(bool wholeRow, bool selectRow)
{
    // First, because ShowChosenRow touches the edit buttons and the message only while pbSel is
    // enabled.
    pbSel->setEnabled(true);
    const mPostalData::Pair p = RowPair(VsPost->Row());
    // The boxes now hold the row's pair; pbEdit_Click later takes the old values from the list and
    // the new ones from here.
    txtPostNo->setText(p.code);
    txtAddress->setText(p.address);
    ShowChosenRow(wholeRow, selectRow);
}

void dPostAddrEx::SelectionSize()
{
    const int n = int(VsPost->selectionModel() ? VsPost->selectionModel()->selectedRows().size() : 0);
    lbOperate->setText(n >= 2 ? QString::number(n) + QStringLiteral("件 選択中...") : QString());
}

bool dPostAddrEx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == VsPost->viewport() &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress)) {
        auto *me = static_cast<QMouseEvent *>(event);
        m_releaseButton = me->button();
        m_releaseModifiers = me->modifiers();
    } else if (watched == VsPost && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (pbSel->isEnabled())
                pbSel_Click();
            else
                pbClose_Click();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // The list moves first; the row it reaches is then chosen.
            const Qt::KeyboardModifiers mods = ke->modifiers();
            // The modifiers are copied because the event is gone when the call runs; with this as
            // context, the call is dropped if the window is destroyed first.
            QTimer::singleShot(0, this, [this, mods] {
                if (VsPost->Row() < 1)
                    return;
                ChooseCurrent(!(m_callType == 1 && (mods & Qt::ShiftModifier)));
            });
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Moves the current row: 0 first, 1 back, 2 forward, 3 last. Without a current row it does
// nothing, so after a search a row must be picked first. One step stays within 1 and Rows() - 1:
// with 40 data rows, forward from row 40 stays at 40.
void dPostAddrEx::Page(int kind)
{
    const int row = VsPost->Row();
    if (row < 1)
        return;
    const int last = VsPost->Rows() - 1;
    int to = row;
    switch (kind) {
    case 0:
        to = 1;
        break;
    case 1:
        to = qMax(1, row - 1);
        break;
    case 2:
        to = qMin(last, row + 1);
        break;
    default:
        // The list reads in pages, so the number of the last row is certain only when all have
        // been read; KnownRows asked earlier could fall short.
        VsPost->Query()->LoadAll();
        to = int(VsPost->Query()->KnownRows());
        break;
    }
    // Drops a block selected before, so that just the row reached is selected and a later delete
    // takes only that one.
    VsPost->clearSelection();
    VsPost->SetCurrentCell(to, 1);
    VsPost->SetTopRow(kind == 0 ? 1 : to);
    ShowChosenRow(true);
    VsPost->setFocus();
}

void dPostAddrEx::pbSearch_Click()
{
    lbMessage->setText(kSearching);
    // Kept apart from the boxes, because picking a row overwrites their text; refreshes after an
    // add, change, delete or import repeat these conditions.
    m_searchCode = txtPostNo->text();
    m_searchAddress = txtAddress->text();
    Err::Catch(
        [&] { PostQuery_Search(m_searchCode, m_searchAddress, m_table); },
        [](const TvError &e) { Prompt::MsgBox(ErrText(e), Mb::Critical, QStringLiteral("郵便番号 - 住所検索")); });
}

void dPostAddrEx::pbClr_Click()
{
    txtPostNo->clear();
    txtAddress->clear();
    txtPostNo->setFocus();
}

// Used by add and change alike. It stops at the first problem, checking code before address, and
// puts the focus in the box concerned; six digits such as 123456 are refused.
bool dPostAddrEx::CheckInput(const QString &title)
{
    if (txtPostNo->text().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("郵便番号を入力してください"), Mb::Critical, title);
        txtPostNo->setFocus();
        return false;
    }
    if (txtPostNo->text().size() < 7) {
        Prompt::MsgBox(QStringLiteral("7桁の郵便番号を入力してください"), Mb::Critical, title);
        txtPostNo->setFocus();
        return false;
    }
    if (txtAddress->text().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("住所を入力してください"), Mb::Critical, title);
        txtAddress->setFocus();
        return false;
    }
    return true;
}

void dPostAddrEx::ShowWriteError(const QString &title, long number, const QString &description)
{
    Prompt::MsgBox(QStringLiteral("ｴﾗｰ番号 : %1\n説明 : %2").arg(number).arg(description), Mb::Exclamation,
                   title + QStringLiteral("エラー"));
}

void dPostAddrEx::pbAdd_Click()
{
    if (!CheckInput(kAddTitle))
        return;
    const mPostalData::Pair input{txtPostNo->text(), txtAddress->text()};
    Err::Catch(
        [&] {
            // A duplicate is the same code with the same address; one code may have several
            // addresses. When the pair exists nothing is written, yet the code below still
            // searches and moves to the existing row if it is listed.
            if (mPostalData::CountRows(m_table, input) == 0) {
                lbMessage->setText(kWriting);
                mPostalData::AddPair(m_table, input);
            } else {
                Prompt::MsgBox(QStringLiteral("すでに全く同じデータが登録されているので追加しません"), Mb::Critical,
                               kAddTitle);
            }
        },
        [&](const TvError &e) { ShowWriteError(kAddTitle, e.Number(), e.Description()); });
    lbMessage->setText(kSearching);
    // Repeats the last search, not one for the new pair, so the pair may be missing from the list
    // when the conditions do not match it.
    Err::Catch([&] { PostQuery_Search(m_searchCode, m_searchAddress, m_table); },
               [](const TvError &e) { Prompt::MsgBox(ErrText(e), Mb::Critical, kAddTitle); });
    cPagedQuery *q = VsPost->Query();
    if (!q)
        return;
    q->LoadAll();
    const long rows = q->KnownRows();
    // The list is in code order, so the pair stands among the rows of its code: they alone are read, where a walk
    // from the first row over the whole national list holds the window for minutes. With no match the last row
    // is current, as at the end of such a walk.
    long found = -1;
    // The walk starts at the row found for the code, and a negative value ends it at once. If the
    // code stands in rows 10 to 12 and the address matches in 11, found is 11; query rows count
    // from 0, so that is grid row 12.
    for (long r = q->RowOfValue(QStringLiteral("郵便番号"), input.code);
         r >= 0 && r < rows && q->Value(r, 0).toString() == input.code; ++r)
        if (q->Value(r, 1).toString() == input.address) {
            found = r;
            break;
        }
    if (found >= 0) {
        VsPost->SetCurrentCell(int(found + 1), 1);
        VsPost->SetTopRow(int(found + 1));
    } else if (rows > 0) {
        VsPost->SetCurrentCell(int(rows), 1);
    }
    // The search has left pbSel disabled, so this selects the row and sets the count, and the row
    // must still be picked before it can be confirmed.
    ShowChosenRow(true);
}

void dPostAddrEx::pbEdit_Click()
{
    if (!CheckInput(kEditTitle))
        return;
    // The old pair comes from the list row, the new one from the boxes. Both are copied now, as
    // the search below refills the list.
    const mPostalData::Pair from = RowPair(VsPost->Row());
    const mPostalData::Pair to{txtPostNo->text(), txtAddress->text()};
    Err::Catch(
        [&] {
            if (mPostalData::CountRows(m_table, from) == 0) {
                Prompt::MsgBox(QStringLiteral("変更できるデータがありません"), Mb::Critical, kEditTitle);
                return;
            }
            // The return leaves only the lambda; the search below runs after a No as well.
            if (Prompt::MsgBox(QStringLiteral("このデータを変更します\nよろしいですか？"), Mb::YesNo | Mb::Question,
                               kEditTitle) != Mb::Yes)
                return;
            lbMessage->setText(kWriting);
            mPostalData::ChangePair(m_table, from, to);
        },
        [&](const TvError &e) { ShowWriteError(kEditTitle, e.Number(), e.Description()); });
    lbMessage->setText(kSearching);
    Err::Catch([&] { PostQuery_Search(m_searchCode, m_searchAddress, m_table); },
               [](const TvError &e) { Prompt::MsgBox(ErrText(e), Mb::Critical, kEditTitle); });
    ShowChosenRow(true);
}

void dPostAddrEx::pbDel_Click()
{
    QList<int> rows;
    for (const QModelIndex &i : VsPost->selectionModel()->selectedRows())
        rows << i.row() + 1;
    std::sort(rows.begin(), rows.end());
    const int n = int(rows.size());
    QList<mPostalData::Pair> pairs;
    if (n > 1) {
        const QString text = QString::number(n) + QStringLiteral(" 件のデータを削除します\n") +
                             (n > 100 ? QStringLiteral("削除にはかなり時間がかかりますがよろしいですか？")
                                      : QStringLiteral("よろしいですか？"));
        if (Prompt::MsgBox(text, Mb::YesNo | Mb::Question, kDelTitle) != Mb::Yes)
            return;
        // Copied as values before anything is deleted, so the loop does not depend on row numbers
        // or on the list.
        for (int r : rows)
            pairs << RowPair(r);
        pbAbort->show();
        // RefreshList leaves 中止 disabled, so showing it is not enough.
        pbAbort->setEnabled(true);
    } else {
        // The one row the selection holds; none when Ctrl+click took the current row out of it.
        const int row = n == 1 ? rows.first() : 0;
        if (row < 1)
            return;
        pairs << RowPair(row);
    }
    timGridMoreSel->stop();
    VsPost->setEnabled(false);
    QElapsedTimer clock;
    clock.start();
    // The loop processes events, and without this a click could start a search or a second delete
    // halfway.
    frmCommand->setEnabled(false);
    frmProcess->setEnabled(false);
    ssatb->setCurrentIndex(1);
    qint64 elapsed = 0;
    Err::Catch(
        [&] {
            for (int i = 0; i < pairs.size(); ++i) {
                QApplication::processEvents();
                // Checked just before each delete; a pair already gone ends the whole run, leaving
                // the later rows alone.
                if (mPostalData::CountRows(m_table, pairs[i]) == 0) {
                    Prompt::MsgBox(QStringLiteral("削除できるデータが存在しません"), Mb::Critical, kDelTitle);
                    break;
                }
                int answer = Mb::Yes;
                // Several rows were confirmed together before the loop; a single one is asked
                // about here, after the check that it exists.
                if (n <= 1)
                    answer = Prompt::MsgBox(QStringLiteral("このデータを削除します\nよろしいですか？"),
                                            Mb::YesNo | Mb::Question, kDelTitle);
                else
                    lbOperate->setText(QStringLiteral("あと") +
                                       mPostalData::TimeFormat(mPostalData::RemainingTime(elapsed, i, n)));
                if (answer == Mb::Yes) {
                    lbSearchCount->setText(QStringLiteral("%1/%2").arg(i + 1).arg(pairs.size()));
                    lbSearchCount->setStyleSheet(QStringLiteral("background: yellow;"));
                    // i counts from 0, so the second of 8 rows gives 2 * 100 / 8 = 25 and the last
                    // always 100.
                    pnlProgless->setValue(int((i + 1) * 100 / pairs.size()));
                    lbMessage->setStyleSheet(QStringLiteral("color: red;"));
                    lbMessage->setText(QStringLiteral("削除中．．．しばらくお待ちください"));
                    // Own catch for each row: a failed delete is reported and the loop goes on
                    // with the next row.
                    Err::Catch([&] { mPostalData::DeletePair(m_table, pairs[i]); },
                               [&](const TvError &e) { ShowWriteError(kDelTitle, e.Number(), e.Description()); });
                }
                // Time spent on the i + 1 rows done so far; the next pass has i raised by one, so
                // RemainingTime gets matching numbers. In the first pass both are 0.
                elapsed = clock.elapsed();
                // Looked at after the row is done, so 中止 never stops in the middle of one; rows
                // deleted until then are not put back here. Cleared so that the next delete does
                // not stop at once.
                if (m_abort) {
                    Prompt::MsgBox(QStringLiteral("削除処理を中止しました"), Mb::Information, kDelTitle);
                    m_abort = false;
                    break;
                }
            }
        },
        [](const TvError &e) { Prompt::MsgBox(ErrText(e), Mb::Critical, QStringLiteral("郵便番号削除エラー")); });
    lbMessage->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    lbMessage->setText(kSearching);
    QApplication::processEvents();
    lbSearchCount->setStyleSheet(QStringLiteral("background: white;"));
    lbOperate->clear();
    pbAbort->hide();
    VsPost->setEnabled(true);
    if (m_callType == 1)
        timGridMoreSel->start();
    // Searched while the group boxes are still disabled, so the buttons SetBusy enables inside
    // them take no clicks until the boxes are enabled below.
    Err::Catch(
        [&] { PostQuery_Search(m_searchCode, m_searchAddress, m_table); },
        [](const TvError &e) { Prompt::MsgBox(ErrText(e), Mb::Critical, QStringLiteral("郵便番号削除エラー")); });
    frmCommand->setEnabled(true);
    frmProcess->setEnabled(true);
    ssatb->setCurrentIndex(0);
}

void dPostAddrEx::pbSel_Click()
{
    timGridMoreSel->stop();
    hide();
    QApplication::processEvents();
    if (pbSel->isEnabled() && VsPost->Row() > 0) {
        // The pair is read from the list, not from the boxes, so text edited there is not
        // returned. PostSearch copies it to the caller once exec ends.
        const mPostalData::Pair p = RowPair(VsPost->Row());
        m_chosenCode = p.code;
        m_chosenAddress = p.address;
    }
    m_result = 0;
    done(QDialog::Accepted);
}

void dPostAddrEx::pbClose_Click()
{
    timGridMoreSel->stop();
    hide();
    QApplication::processEvents();
    // done does not go through reject, which would set the result back to 0, so the 1 reaches
    // PostSearch and keeps it from handing over a pair.
    m_result = 1;
    done(QDialog::Rejected);
}

void dPostAddrEx::reject()
{
    // Escape and the close box: no choice, result 0.
    m_result = 0;
    QDialog::reject();
}

void dPostAddrEx::closeEvent(QCloseEvent *event)
{
    m_result = 0;
    QDialog::closeEvent(event);
}

void dPostAddrEx::pbGetPostData_Click()
{
    txtPostNo->setProperty("Tag", m_searchCode);
    txtAddress->setProperty("Tag", m_searchAddress);
    Err::Catch(
        [&] {
            dGetPostData import(this);
            import.SetTable(m_table);
            // True only when the import window was closed with its own button; the last search is
            // then repeated so that imported rows matching it appear.
            if (import.ShowDlg())
                PostQuery_Search(txtPostNo->property("Tag").toString(), txtAddress->property("Tag").toString(),
                                 m_table);
        },
        [](const TvError &e) { Prompt::MsgBox(ErrText(e), Mb::Critical, QStringLiteral("郵便番号取得")); });
}
