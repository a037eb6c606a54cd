/*
 * Shows a modal dialog in which the features of one kind get an icon, a name and a flag for the
 * flyer. ShowIconWindow calls Open, which reads the features into m_items and fills the list, then
 * runs the dialog. Clicks, keys and dropped files change the items in m_items at once and then the
 * matching cell, but the database is untouched until reject asks and calls SaveFeatures. The
 * hidden key of the current row links the grid to its item, and ready() holds edits back without
 * the edit right or without rows.
 */
#include "flyers/windows/fAdvIconEx.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cWaitCursor.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "ui/ButtonKeys.h"
#include "ui/ScreenCentre.h"
#include "ui/cGridView.h"
#include "ui/cIconCellDelegate.h"
#include "ui/dItemsEdit.h"
#include "ui/mVSFlex.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragMoveEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("チラシアイコン設定");
const QString kChoose = QStringLiteral("アイコン選択");

void ShowError(const TvError &e)
{
    Prompt::MsgBox(QString::number(e.Number()) + QStringLiteral("\r\n") + e.Description(), Mb::Critical);
}

// The folder of the last file taken through the icon dialog, for the rest of the program run.
QString &LastFolder()
{
    static QString folder;
    return folder;
}
} // namespace

fAdvIconEx::fAdvIconEx(QWidget *parent)
    : QDialog(parent),
      m_items(gAppPath + cImageObject::Program().ICONSourcePath(), gAppPath + cImageObject::Program().TEMPSourcePath())
{
    setObjectName(QStringLiteral("fAdvIconEx"));
    setWindowTitle(kTitle);
    setModal(true);

    auto *top = new QHBoxLayout;
    lblSyubetu = new QLabel(QStringLiteral("種別"), this);
    lblSyubetu->setObjectName(QStringLiteral("lblSyubetu"));
    cboSyubetu = new QComboBox(this);
    cboSyubetu->setObjectName(QStringLiteral("cboSyubetu"));
    cboSyubetu->setAccessibleName(QStringLiteral("種別"));
    lblSyubetu->setBuddy(cboSyubetu);
    top->addWidget(lblSyubetu);
    top->addWidget(cboSyubetu, 1);

    vfTokusyokuList = new cGridView(this);
    vfTokusyokuList->setObjectName(QStringLiteral("vfTokusyokuList"));
    vfTokusyokuList->setAccessibleName(QStringLiteral("特色一覧"));
    cGridView *grid = vfTokusyokuList;
    grid->SetPickList();
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->SetCols(8);
    grid->SetRows(1);
    const auto twips = [grid](int pixels) { return grid->PixelsToTwips(pixels); };
    // Name left, centred vertically.
    grid->SetColumns({{u"Tag"_qs, u"アイコン"_qs, twips(54)},
                      {u"Name"_qs, u"特色名称"_qs, twips(193), 1},
                      {u"Visible"_qs, u"チラシ表示"_qs, twips(67)},
                      {u"Key"_qs, QString(), twips(60), -1, true},
                      {u"Index"_qs, QString(), twips(60), -1, true},
                      {u"Number"_qs, QString(), twips(60), -1, true},
                      {u"Order"_qs, QString(), twips(60), -1, true}},
                     cTag);
    grid->SetColBoolean(cVisible, true);
    grid->SetColAlignment(cVisible, 4);
    grid->setAttribute(Qt::WA_InputMethodEnabled, false);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, Qt::white);
    grid->setPalette(pal);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    grid->horizontalHeader()->installEventFilter(this);
    grid->setAcceptDrops(true);
    grid->viewport()->setAcceptDrops(true);
    grid->horizontalHeader()->setAcceptDrops(true);
    grid->setItemDelegateForColumn(grid->LogicalOf(cTag),
                                   new cIconCellDelegate(
                                       grid, [this] { return ready(); }, [this] { ChooseIconFile(); }));
    connect(grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (ready() && index.isValid() && index.column() == vfTokusyokuList->LogicalOf(cVisible))
            ToggleFlag();
    });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (ready() && index.isValid() && index.column() == vfTokusyokuList->LogicalOf(cName))
            EditName();
    });

    pbClose = new QPushButton(QStringLiteral("閉じる"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    pbClose->setAutoDefault(false);
    connect(pbClose, &QPushButton::clicked, this, &fAdvIconEx::reject);

    // Never shown: RenderIcon takes the icon size of 32 by 32 pixels and the background colour
    // from it.
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedSize(32, 32);
    Picture1->hide();

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(pbClose);
    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(grid, 1);
    v->addLayout(bottom);
    resize(360, 420);

    connect(cboSyubetu, &QComboBox::currentIndexChanged, this, [this] {
        FillFeatureList();
        if (!m_loading)
            vfTokusyokuList->setFocus();
    });
    // Enter presses the button that has the focus; the dialog names no default.
    ButtonKeys::FocusOnly(this);
}

fAdvIconEx::~fAdvIconEx() = default;

// Maps the flyer window's category and kind position to one of the five kinds here: category 0
// takes positions 0 to 2 as they are, category 1 puts 0 and 1 at 3 and 4. So (1, 1) gives 4, and
// (0, 3) gives -1, no kind selected.
int fAdvIconEx::FirstKind(int category, int kindPosition)
{
    if (category == 0 && kindPosition >= 0 && kindPosition <= 2)
        return kindPosition;
    if (category == 1 && kindPosition >= 0 && kindPosition <= 1)
        return 3 + kindPosition;
    return -1;
}

void fAdvIconEx::ShowIconWindow(QWidget *owner, int category, int kindPosition, bool editRight)
{
    fAdvIconEx w(owner);
    if (!w.Open(category, kindPosition, editRight))
        return;
    // The user works in it under the normal pointer; the flyer window's command waits again once it closes.
    const cWaitCursor::UserTurn turn;
    w.exec();
}

bool fAdvIconEx::Open(int category, int kindPosition, bool editRight)
{
    ScreenCentre::Centre(this);
    cDatabase db;
    const bool read = Err::Catch(
        [&] {
            mShellTv::OpenMainDatabase(db);
            m_items.ReadFeatureMaster(db);
        },
        [](const TvError &e) { ShowError(e); });
    // Err::Catch has ended by now, so the database is closed after a failed read as well as after
    // a good one.
    mShellTv::CloseObjects(db);
    if (!read)
        return false;

    m_loading = true;
    {
        // Filled with no kind selected, so that only the flyer window's kind fills the list.
        const QSignalBlocker quiet(cboSyubetu);
        cboSyubetu->clear();
        for (int k = 0; k < 5; ++k)
            cboSyubetu->addItem(gKindTable.value(k).種別);
        cboSyubetu->setCurrentIndex(-1);
    }
    cboSyubetu->setCurrentIndex(FirstKind(category, kindPosition));
    // The change signal may have filled the list already; a second fill starts from the heading
    // row alone and so adds nothing twice.
    FillFeatureList();
    m_loading = false;
    m_editRight = editRight;
    return true;
}

int fAdvIconEx::SelectedKind() const
{
    return cboSyubetu->currentIndex();
}

// Draws the file onto a canvas of Picture1's size and returns a null image when the path is empty
// or the file is gone. The picture is stretched to the full square, so one of 64 by 32 pixels is
// squeezed to half its width.
QImage fAdvIconEx::RenderIcon(const QString &path) const
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    QImage canvas(Picture1->size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Picture1->palette().color(QPalette::Window));
    // A file that cannot be drawn leaves the canvas blank.
    const QImage picture = QImageReader(path).read();
    if (!picture.isNull()) {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), canvas.size()), picture);
    }
    return canvas;
}

// Rebuilds the rows from the kind selected, sorted by Order, with the icon drawn for items whose
// Tag holds a path. A kind without a list leaves the grid as it is. Items with equal Order keep
// the sequence of the list, since the sort is stable.
void fAdvIconEx::FillFeatureList()
{
    const int kind = SelectedKind();
    const cSubItemsPtr list = m_items.Kind(kind);
    if (!list)
        return;
    cGridView *grid = vfTokusyokuList;
    grid->SetRedraw(false);
    grid->SetRows(1);
    QList<cSubItemPtr> rows = list->NewEnum();
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a->Order() < b->Order(); });
    for (const cSubItemPtr &e : rows) {
        grid->AddRow({QString(), e->Name(), e->Visible(), e->Key(), e->Index(), e->Number(), e->Order()});
        if (!e->Tag().isEmpty())
            grid->SetCellPicture(grid->Rows() - 1, cTag, QPixmap::fromImage(RenderIcon(e->Tag())));
    }
    if (grid->Rows() > 1)
        grid->SetCurrentCell(1, cName);
    // Every second data row takes the colour of its kind.
    grid->SetAlternateRowColor(mVSFlex::KindTintColor(kind));
    grid->SetRedraw(true);
    fitRowHeights();
}

// Needs the pictures in place: a row with a 32 pixel icon becomes 36 pixels high, converted to
// twips, and one without falls back to the minimum. Grid rows count from 1 under the heading and
// model rows from 0, hence r - 1.
void fAdvIconEx::fitRowHeights()
{
    cGridView *grid = vfTokusyokuList;
    grid->SetRedraw(false);
    const int tag = grid->LogicalOf(cTag);
    for (int r = 1; r < grid->Rows(); ++r) {
        const QPixmap picture = grid->GridModel()->Picture(r - 1, tag);
        grid->SetRowHeight(r, picture.isNull() ? grid->RowHeightMin() : grid->PixelsToTwips(picture.height() + 4));
    }
    grid->SetRedraw(true);
    grid->viewport()->update();
}

bool fAdvIconEx::ready() const
{
    return m_editRight && vfTokusyokuList->Rows() > 1;
}

// Finds the item by the key in its hidden column, so the sorted display order doesn't matter. Null
// on the heading or with no row current; callers must check.
cSubItemPtr fAdvIconEx::currentItem() const
{
    const int row = vfTokusyokuList->Row();
    if (row < 1)
        return {};
    return m_items.Item(SelectedKind(), vfTokusyokuList->TextMatrix(row, cKey));
}

// Gives the icon file to the current item and draws it in the row passed, so that row must be the
// current one; ChooseIconFile passes Row() and listDrag moves the current cell first. Refused are
// a file already in use, one that does not load as an icon, and a replacement the user doesn't
// confirm. True only when the icon was taken.
bool fAdvIconEx::AssignIcon(const QString &path, int row, int col)
{
    if (row < 1 || col != cTag)
        return false;
    bool taken = false;
    if (!path.isEmpty()) {
        if (m_items.IsIconFileInUse(path)) {
            Prompt::MsgBox(QStringLiteral("そのアイコンは使用中のため選択できません。"), Mb::Critical, kChoose);
            return false;
        }
        if (!cAdvIconItems::TryLoadIcon(path) || !QFileInfo(path).isFile()) {
            Prompt::MsgBox(
                QStringLiteral("ファイルのロードに失敗しました。\r\nアイコンファイルではない可能性があります。"),
                Mb::Critical, kChoose);
        } else {
            const cSubItemPtr e = currentItem();
            if (!e)
                return false;
            if (!e->Tag().isEmpty() &&
                Prompt::MsgBox(QStringLiteral("既にアイコンが登録されています。上書きしてもよろしいですか？"),
                               Mb::YesNo | Mb::Question | Mb::DefaultButton2, kChoose) != Mb::Yes)
                return false;
            cAdvIconItems::AssignIcon(e, path);
            vfTokusyokuList->SetCellPicture(row, cTag, QPixmap::fromImage(RenderIcon(path)));
            taken = true;
        }
    }
    fitRowHeights();
    return taken;
}

void fAdvIconEx::ChooseIconFile()
{
    cGridView *grid = vfTokusyokuList;
    if (!ready() || grid->Row() < 1 || grid->Col() != cTag)
        return;
    const int row = grid->Row();
    // The window is locked while the file dialog is open, and it must be enabled again before
    // setFocus, since a disabled grid can't take the focus.
    setEnabled(false);
    const QString file = Prompt::Get()->ChooseOpenFile(grid->TextMatrix(row, cName) + QStringLiteral("のアイコン選択"),
                                                       LastFolder().isEmpty() ? m_items.TempFolder() : LastFolder(),
                                                       QStringLiteral("アイコン (*.ico)|*.ico"));
    QDir::setCurrent(gAppPath);
    // The folder is remembered only for a file that was accepted, so a refused one does not move
    // the next start.
    if (!file.isEmpty() && AssignIcon(file, row, cTag))
        LastFolder() = QFileInfo(file).absolutePath();
    setEnabled(true);
    grid->setFocus();
}

// Does not test the edit right itself; listKey does so before the call. Without an icon nothing
// happens, and No is the default answer.
void fAdvIconEx::RemoveIconFile()
{
    cGridView *grid = vfTokusyokuList;
    const cSubItemPtr e = currentItem();
    if (!e || e->Tag().isEmpty())
        return;
    if (Prompt::MsgBox(QStringLiteral("このアイコンを削除します。よろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("アイコン削除")) != Mb::Yes) {
        grid->setFocus();
        return;
    }
    cAdvIconItems::RemoveIcon(e);
    grid->SetCellPicture(grid->Row(), cTag, QPixmap());
    fitRowHeights();
    grid->setFocus();
}

// m_items decides whether the flag may change; when it refuses, the user is told of the limit of
// 12 per kind and the cell stays. Otherwise the cell is filled from the item, so both show the
// same value.
void fAdvIconEx::ToggleFlag()
{
    cGridView *grid = vfTokusyokuList;
    const cSubItemPtr e = currentItem();
    if (!e)
        return;
    if (!m_items.ToggleFlag(SelectedKind(), e)) {
        Prompt::MsgBox(
            QStringLiteral("チラシ印刷に表示できるアイコンは各種別１２個までです。\r\nこれ以上選択できません。"),
            Mb::Critical);
        return;
    }
    grid->SetCellValue(grid->Row(), cVisible, e->Visible());
}

void fAdvIconEx::EditName()
{
    cGridView *grid = vfTokusyokuList;
    const cSubItemPtr e = currentItem();
    if (!e)
        return;
    QString name = e->Name();
    // A true result from Ask ends the edit with nothing changed; only false leads on to Rename,
    // and the cell follows only when Rename accepts the name.
    if (dItemsEdit::Ask(name, m_items.Kind(SelectedKind()), QStringLiteral("特色項目変更"), this)) {
        grid->setFocus();
        return;
    }
    if (cAdvIconItems::Rename(e, name)) {
        grid->SetTextMatrix(grid->Row(), cName, name);
        grid->setFocus();
    }
}

// True means the key is used up. Insert, F2 and Delete are kept from the grid even when the column
// or the edit right rules them out, while Space is used up only in the flag column and elsewhere
// goes on to the grid.
bool fAdvIconEx::listKey(int key)
{
    const int col = vfTokusyokuList->Col();
    switch (key) {
    case Qt::Key_Insert:
        if (ready() && col == cTag)
            ChooseIconFile();
        return true;
    case Qt::Key_F2:
        if (ready() && col == cName)
            EditName();
        return true;
    case Qt::Key_Delete:
        if (ready() && col == cTag)
            RemoveIconFile();
        return true;
    case Qt::Key_Space:
        if (col != cVisible)
            return false;
        if (ready())
            ToggleFlag();
        return true;
    default:
        return false;
    }
}

// Handles enter, move and drop for the list; the three event classes share QDropEvent, so one cast
// serves. A usable drag is a single local file with .ico in its path; whether it really loads is
// settled by AssignIcon at the drop. The event is always consumed, and ignore() is what tells the
// source that nothing would be taken.
bool fAdvIconEx::listDrag(QEvent *event, bool overHeader)
{
    cGridView *grid = vfTokusyokuList;
    auto *drop = static_cast<QDropEvent *>(event);
    activateWindow();
    raise();
    const QList<QUrl> urls = drop->mimeData()->urls();
    const bool one = urls.size() == 1 && urls[0].isLocalFile() &&
                     urls[0].toLocalFile().contains(QStringLiteral(".ico"), Qt::CaseInsensitive);
    if (event->type() == QEvent::DragEnter) {
        // Taken so that the moves keep coming: each move scrolls and decides for the row under the pointer.
        drop->acceptProposedAction();
        return true;
    }
    const QPoint pos = drop->position().toPoint();
    int row = 0;
    if (!overHeader) {
        const QModelIndex i = grid->indexAt(pos);
        row = i.isValid() ? i.row() + 1 : 0;
    }
    if (event->type() == QEvent::DragMove) {
        // One row toward the pointer: the next below the last row shown, the one above the first over the heading.
        const int top = grid->TopRow();
        // rowAt gives -1 when the rows do not fill the view, so last becomes 0 and nothing scrolls
        // down. With model row 9 at the bottom edge last is 10, and a pointer on that row brings
        // row 11 into view if there is one.
        const int last = grid->rowAt(grid->viewport()->height() - 1) + 1;
        if (overHeader && top > 1)
            grid->SetTopRow(top - 1);
        else if (!overHeader && last >= 1 && last < grid->Rows() - 1 && pos.y() >= grid->rowViewportPosition(last - 1))
            grid->ShowCell(last + 1, cName);
    }
    if (!m_editRight || !one || row < 1) {
        drop->ignore();
        return true;
    }
    // AssignIcon changes the current item, so the row under the pointer has to be current before
    // the drop.
    grid->SetCurrentCell(row, grid->Col() >= 1 ? grid->Col() : cName);
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop)
        AssignIcon(urls[0].toLocalFile(), row, cTag);
    return true;
}

bool fAdvIconEx::eventFilter(QObject *watched, QEvent *event)
{
    cGridView *grid = vfTokusyokuList;
    const bool header = watched == grid->horizontalHeader();
    if (watched == grid && event->type() == QEvent::KeyPress)
        return listKey(static_cast<QKeyEvent *>(event)->key());
    if (watched == grid->viewport() || header) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Presses on the heading or outside the cells select nothing.
            return header || !grid->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).isValid();
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return listDrag(event, header);
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// True only when saving raised no error and left changed unset; otherwise reject keeps the dialog
// open. A set changed brings a message to open the window again. The wait pointer is released
// before that message, so the user answers it under the normal one.
bool fAdvIconEx::SaveFeatures()
{
    cWaitCursor wait;
    setEnabled(false);
    cDatabase db;
    bool changed = false;
    const bool saved = Err::Catch(
        [&] {
            mShellTv::OpenMainDatabase(db);
            m_items.SaveFeatures(db, &changed);
        },
        [](const TvError &e) { ShowError(e); });
    mShellTv::CloseObjects(db);
    setEnabled(true);
    QApplication::processEvents();
    wait.Release();
    if (changed)
        Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("特色"), QStringLiteral("保存"),
                                              QStringLiteral("この画面を開き直して")),
                       Mb::OKOnly | Mb::Exclamation, windowTitle());
    return saved && !changed;
}

// The close button ends here: without changes the dialog closes at once, otherwise it asks, with
// Cancel as the default. No drops the edits, which live only in m_items and go with the dialog.
void fAdvIconEx::reject()
{
    if (m_items.HasChanges()) {
        const int answer = Prompt::MsgBox(QStringLiteral("内容が変更されています。保存しますか？"),
                                          Mb::YesNoCancel | Mb::Question | Mb::DefaultButton3, windowTitle());
        if (answer == Mb::Cancel)
            return;
        if (answer == Mb::Yes) {
            // A failed save keeps the window open with its edits, for another try.
            if (!SaveFeatures())
                return;
            // The edits are stored by now, so a TvError from LoadTokusyokuMaster is shown but
            // stops neither the log entry nor the closing.
            Err::Catch(
                [] {
                    cDatabase db;
                    mShellTv::OpenMainDatabase(db);
                    mShellTv::LoadTokusyokuMaster(db);
                    mShellTv::CloseObjects(db);
                },
                [](const TvError &e) { ShowError(e); });
            mLogData::WriteLog(gLoggingEnabled, QStringLiteral("保存"), QStringLiteral("チラシ印刷"),
                               QStringLiteral("アイコン設定"));
        }
    }
    QApplication::processEvents();
    QDialog::reject();
}
