// The settings window's list pages: the special selections (two lists) and the features (one list per kind)
// with their icons. The grids show the live entries of the masters' models; every edit goes to the model.
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "masters/mFeatureIcons.h"
#include "masters/windows/fInfoWinEx.h"
#include "ui/cGridView.h"
#include "ui/cIconCellDelegate.h"
#include "ui/dItemsEdit.h"
#include "ui/mVSFlex.h"

#include <QApplication>
#include <QDir>
#include <QDragMoveEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

namespace {

// Grid columns counted from 1, in the order in which setupListGrid defines them and addListRow
// supplies its values; a change to one has to be made in all three. cKey is hidden but carries the
// link to the model: a row's entry is found by the key text in it, not by its position.
enum Col { cCount = 1, cName, cVisible, cTag, cKey, cIndex, cNumber, cOrder };
const QColor kPaleYellow(255, 255, 202);
// Alternate-row tints of the feature page, one per kind 0 to 4. FillTokusyokuList clamps the kind
// to 4 before it indexes here, so the bound there has to follow the length of this array.
const QColor kKindTints[] = {QColor(192, 192, 255), QColor(224, 224, 224), QColor(255, 192, 192), QColor(255, 192, 255),
                             QColor(192, 255, 255)};

// The 200 is plain text. The limit that listAdd tests is cInfoMasters::kMaxEntries, so a new limit
// has to be written here as well.
QString MaxMessage()
{
    return QStringLiteral("最大登録数は 200 個までです。\r\nこれ以上追加できません。");
}

// The marker of an entry added since the window opened.
QPixmap NewPicture()
{
    QPixmap pm(14, 14);
    pm.fill(QColor(0xd0, 0x30, 0x30));
    QPainter p(&pm);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(10);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("新"));
    return pm;
}

} // namespace

// Prepares one of the two list grids before its first fill: addListRow reads the pixmap of
// imgItemNew, which is made here. With features false the flyer and icon columns are hidden and
// none of the icon, drop and flyer handling below is connected.
void fInfoWinEx::setupListGrid(cGridView *grid, bool features)
{
    // Both grids share this hidden label as the holder of the marker picture, so only the first
    // call makes it.
    if (!imgItemNew) {
        imgItemNew = new QLabel(this);
        imgItemNew->setObjectName(QStringLiteral("imgItemNew"));
        imgItemNew->setPixmap(NewPicture());
        imgItemNew->hide();
    }
    grid->SetPickList();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->SetCols(9);
    // Row 0 is the heading and data starts at row 1. Hence Rows() > 1 is the test for a list with
    // entries, and a row below 1 means that no entry is current.
    grid->SetRows(1);
    // The specials list shows the running number and the name only. Name left, Visible centred.
    const auto caption = [features](const QString &feature, const QString &key) { return features ? feature : key; };
    // The last value of a column is its hidden flag. Key, Index, Number and Order are hidden in
    // both grids, Visible and Tag only in the grid of the specials.
    grid->SetColumns({{u"Count"_qs, QString(), 480},
                      {u"Name"_qs, features ? u"特色名称"_qs : u"特選名称"_qs, features ? 2895 : 3600, 1},
                      {u"Visible"_qs, caption(u"チラシ表示"_qs, u"Visible"_qs), 1005, 4, !features},
                      {u"Tag"_qs, caption(u"アイコン"_qs, u"Tag"_qs), 810, -1, !features},
                      {u"Key"_qs, u"Key"_qs, 900, -1, true},
                      {u"Index"_qs, u"Index"_qs, 900, -1, true},
                      {u"Number"_qs, u"Number"_qs, 900, -1, true},
                      {u"Order"_qs, u"Order"_qs, 900, -1, true}},
                     cCount);
    grid->SetColBoolean(cVisible, true);
    // The running numbers keep their width; the input method stays off for the grid.
    grid->horizontalHeader()->setSectionResizeMode(grid->LogicalOf(cCount), QHeaderView::Fixed);
    grid->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Key presses reach the grid itself, while mouse and drag events go to its viewport, so the
    // window has to filter both objects.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    // The column test uses the grid's current cell, not the clicked index: a double click opens
    // the name editor only while the name column is current.
    connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid, features](const QModelIndex &index) {
        if (m_s.rights && grid->Rows() > 1 && index.isValid() && grid->Col() == cName)
            listEdit(features ? 5 : 4);
    });
    if (!features)
        return;
    grid->setAcceptDrops(true);
    grid->viewport()->setAcceptDrops(true);
    // Delegates and model indexes count in Qt's logical columns, so the grid's own column number
    // goes through LogicalOf first.
    grid->setItemDelegateForColumn(
        grid->LogicalOf(cTag),
        new cIconCellDelegate(
            grid, [this, grid] { return m_s.rights && grid->Rows() > 1; }, [this] { ChooseIconFile(); }));
    // The flag flips only when both the clicked index and the current cell are in the flyer
    // column, so clicks elsewhere in the row just select.
    connect(grid, &QAbstractItemView::clicked, this, [this, grid](const QModelIndex &index) {
        if (m_s.rights && grid->Rows() > 1 && index.isValid() && index.column() == grid->LogicalOf(cVisible) &&
            grid->Col() == cVisible)
            ToggleFlyer();
    });
}

// Page 4 is the special selections; any other number gives the feature grid, and the callers here
// pass 5.
cGridView *fInfoWinEx::listGrid(int page) const
{
    return page == 4 ? vfSyumokuList : vfTokusyokuList;
}

// Only tree nodes whose second data role holds 3 stand for a list. With another node current, or
// before the tree exists, the result is null and the editing methods that start from it do
// nothing.
QTreeWidgetItem *fInfoWinEx::selectedListNode() const
{
    QTreeWidgetItem *item = SSTree1 ? SSTree1->currentItem() : nullptr;
    return item && item->data(0, Qt::UserRole + 1).toInt() == 3 ? item : nullptr;
}

// Finds the list being edited through the tree: the parent's key must be the one of the page asked
// for, and the node's third data role names the list inside the model. The key check keeps a
// feature command from working on a list of the specials, since both models name their lists by
// small numbers such as "0".
cGroupItemPtr fInfoWinEx::GetSelectedListGroup(const cItemStructPtr &model, const QString &parentKey) const
{
    QTreeWidgetItem *item = selectedListNode();
    if (!item || !item->parent() || item->parent()->data(0, Qt::UserRole).toString() != parentKey)
        return {};
    const QString tag = item->data(0, Qt::UserRole + 2).toString();
    return tag.isEmpty() ? nullptr : cInfoMasters::List(model, tag);
}

// Turns the grid's current row into its model entry by way of the hidden Key cell. Null comes back
// without a list, on the heading row or for an empty key, so callers have to test the result.
cSubItemPtr fInfoWinEx::GetCurrentListItem(const cGroupItemPtr &list, cGridView *grid) const
{
    if (!list || grid->Row() < 1)
        return {};
    const QString key = grid->TextMatrix(grid->Row(), grid->ColIndex(QStringLiteral("Key")));
    return key.isEmpty() ? nullptr : list->SubItems()->FindItem(0, key, 0);
}

// Rewrites only the displayed numbers 1, 2, 3 and so on; the entries' own Order is left alone.
// Needed after rows are added, removed or moved.
void fInfoWinEx::RenumberListRows(cGridView *grid)
{
    if (grid->Rows() < 2)
        return;
    grid->SetRedraw(false);
    for (int r = 1; r < grid->Rows(); ++r)
        grid->SetTextMatrix(r, cCount, QString::number(r));
    grid->SetRedraw(true);
}

// Mode 0 fits the columns, 1 the row heights and 2 both.
void fInfoWinEx::AutoSizeList(cGridView *grid, int mode)
{
    if (grid->Rows() < 2)
        return;
    grid->SetRedraw(false);
    if (mode == 0 || mode == 2)
        for (int c = cCount; c <= cOrder; ++c)
            grid->AutoSizeCol(c);
    if (mode == 1 || mode == 2) {
        const int tag = grid->LogicalOf(grid->ColIndex(QStringLiteral("Tag")));
        for (int r = 1; r < grid->Rows(); ++r) {
            // The grid model has no heading row, so grid row 1 is its row 0. An icon 32 pixels
            // high gives a row of 36 pixels, converted to twips; a row without an icon goes back
            // to the minimum, which is how it shrinks after RemoveIcon.
            const QPixmap picture = grid->GridModel()->Picture(r - 1, tag);
            grid->SetRowHeight(r, picture.isNull() ? grid->RowHeightMin() : grid->PixelsToTwips(picture.height() + 4));
        }
    }
    grid->SetRedraw(true);
}

// Appends one entry as the last row without renumbering or sizing; the callers do that once their
// rows are in place.
void fInfoWinEx::addListRow(cGridView *grid, const cSubItemPtr &e, bool features)
{
    // For features the Tag is the path of the icon file, so the text stays empty and the picture
    // is set in the cell below.
    grid->AddRow({QString(), e->Name(), e->Visible(), features ? QString() : e->Tag(), e->Key(), e->Index(),
                  e->Number(), e->Order()});
    const int row = grid->Rows() - 1;
    // Action is a set of bits, and 2 marks an entry that was added in this window.
    if (e->Action() & 2)
        grid->SetCellPicture(row, cName, imgItemNew->pixmap());
    if (features && !e->Tag().isEmpty())
        grid->SetCellPicture(row, cTag, QPixmap::fromImage(RenderIcon(e->Tag())));
}

namespace {
// Entries with an Action of 4 or more are left out: one that was added and then changed has 2 + 1
// = 3 and stays, one with 4 + 1 = 5 is dropped. The stable sort keeps entries of equal Order in
// the sequence of the model, and a null list gives an empty result.
QList<cSubItemPtr> LiveByOrder(const cGroupItemPtr &list)
{
    QList<cSubItemPtr> out;
    if (list)
        for (const cSubItemPtr &e : list->SubItems()->NewEnum())
            if (e->Action() < 4)
                out << e;
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a->Order() < b->Order(); });
    return out;
}

void SetColours(cGridView *grid, const QColor &background, const QColor &alternate)
{
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, background);
    grid->setPalette(pal);
    grid->SetAlternateRowColor(alternate);
}
} // namespace

// List 0 has a white ground with yellow alternate rows and list 1 the reverse, so the two can be
// told apart in the one grid they share. A negative number leaves the grid as it is.
void fInfoWinEx::FillSyumokuList(int list)
{
    if (list < 0)
        return;
    fillList(vfSyumokuList, cInfoMasters::List(m_masters.Tokusen(), QString::number(list)), false);
    list == 0 ? SetColours(vfSyumokuList, Qt::white, kPaleYellow) : SetColours(vfSyumokuList, kPaleYellow, Qt::white);
}

void fInfoWinEx::FillTokusyokuList(int kind)
{
    if (kind < 0)
        return;
    fillList(vfTokusyokuList, cInfoMasters::List(m_masters.Tokusyoku(), QString::number(kind)), true);
    // The clamp protects the tint array only; the list itself was looked up with the kind as
    // given.
    SetColours(vfTokusyokuList, Qt::white, kKindTints[qBound(0, kind, 4)]);
    // Row heights depend on the icons, so they can be set only after the rows are filled.
    AutoSizeList(vfTokusyokuList, 1);
}

// Rebuilds the grid from the model: cutting it to one row drops the old data but keeps the
// heading. A null list therefore leaves an empty grid, and otherwise the first entry becomes
// current.
void fInfoWinEx::fillList(cGridView *grid, const cGroupItemPtr &list, bool features)
{
    grid->SetRedraw(false);
    grid->SetRows(1);
    for (const cSubItemPtr &e : LiveByOrder(list))
        addListRow(grid, e, features);
    if (grid->Rows() > 1)
        grid->SetCurrentCell(1, cName);
    RenumberListRows(grid);
    grid->SetRedraw(true);
}

// Adds to the list selected in the tree: limit check, name question, model entry, then grid row.
// The entry comes first because the row is built from it, including the key by which later edits
// find it.
void fInfoWinEx::listAdd(int page)
{
    const bool features = page == 5;
    cGridView *grid = listGrid(page);
    const QString title = features ? QStringLiteral("特色項目追加") : QStringLiteral("特選項目追加");
    const cGroupItemPtr list =
        GetSelectedListGroup(features ? m_masters.Tokusyoku() : m_masters.Tokusen(),
                             features ? QStringLiteral("Estate_Tokusyoku") : QStringLiteral("Estate_Syumoku"));
    if (!list)
        return;
    if (list->SubItems()->ValidActionCount() >= cInfoMasters::kMaxEntries) {
        Prompt::MsgBox(MaxMessage(), Mb::Information, title);
        grid->setFocus();
        return;
    }
    QString name;
    // Ask returns true when there is no name to take over, so this branch leaves model and grid
    // untouched.
    if (dItemsEdit::Ask(name, list->SubItems(), title, this)) {
        grid->setFocus();
        return;
    }
    // Looked up in the typed text, before FeatureName replaces the character; afterwards there
    // would be nothing left to report. The notice itself waits until the new row is on screen.
    const bool comma = features && name.contains(QStringLiteral("、"));
    const cSubItemPtr e =
        cInfoMasters::AddEntry(list->SubItems(), features ? cInfoMasters::FeatureName(name) : name, !features);
    grid->SetRedraw(false);
    addListRow(grid, e, features);
    grid->SetCurrentCell(grid->Rows() - 1, cName);
    RenumberListRows(grid);
    grid->ShowCell(grid->Row(), cName);
    grid->SetRedraw(true);
    // The tree shows a count for the list, so it is refreshed whenever an entry is added or
    // deleted.
    RefreshNodeCount(selectedListNode());
    if (comma)
        Prompt::MsgBox(QStringLiteral("「、」は使用できないため、「，」に変換しました。"), Mb::Information,
                       QStringLiteral("特色項目変更"));
    grid->setFocus();
}

void fInfoWinEx::listEdit(int page)
{
    const bool features = page == 5;
    cGridView *grid = listGrid(page);
    if (grid->Rows() < 2)
        return;
    const QString title = features ? QStringLiteral("特色項目変更") : QStringLiteral("特選項目変更");
    const cGroupItemPtr list =
        GetSelectedListGroup(features ? m_masters.Tokusyoku() : m_masters.Tokusen(),
                             features ? QStringLiteral("Estate_Tokusyoku") : QStringLiteral("Estate_Syumoku"));
    const cSubItemPtr e = GetCurrentListItem(list, grid);
    if (!e)
        return;
    QString name = e->Name();
    if (dItemsEdit::Ask(name, list->SubItems(), title, this)) {
        grid->setFocus();
        return;
    }
    // An unchanged name ends here, so the entry is not renamed for nothing and no question
    // appears.
    if (name == e->Name())
        return;
    // Only the specials ask before renaming, with No as the default button; a feature is renamed
    // at once.
    if (!features && Prompt::MsgBox(QStringLiteral("この特選項目名 [ ") + e->Name() + QStringLiteral(" ] を [ ") +
                                        name + QStringLiteral(" ] に変更します。よろしいですか？"),
                                    Mb::YesNo | Mb::Question | Mb::DefaultButton2, title) != Mb::Yes) {
        grid->setFocus();
        return;
    }
    const bool comma = features && name.contains(QStringLiteral("、"));
    cInfoMasters::RenameEntry(e, features ? cInfoMasters::FeatureName(name) : name);
    // The cell is read back from the entry, so it shows the name as stored after any character
    // replacement.
    grid->SetTextMatrix(grid->Row(), cName, e->Name());
    if (comma)
        Prompt::MsgBox(QStringLiteral("「、」は使用できないため、「，」に変換しました。"), Mb::Information, title);
    grid->setFocus();
}

void fInfoWinEx::listDel(int page)
{
    const bool features = page == 5;
    cGridView *grid = listGrid(page);
    if (grid->Rows() < 2)
        return;
    const cGroupItemPtr list =
        GetSelectedListGroup(features ? m_masters.Tokusyoku() : m_masters.Tokusen(),
                             features ? QStringLiteral("Estate_Tokusyoku") : QStringLiteral("Estate_Syumoku"));
    const cSubItemPtr e = GetCurrentListItem(list, grid);
    if (!e)
        return;
    const QString what = features ? QStringLiteral("特色項目") : QStringLiteral("特選項目");
    if (Prompt::MsgBox(QStringLiteral("この") + what + QStringLiteral(" [ ") + e->Name() +
                           QStringLiteral(" ] を削除します。よろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, what + QStringLiteral("削除")) != Mb::Yes) {
        grid->setFocus();
        return;
    }
    // Rows can be cut only from the end, so the deleted one is first moved there. With five
    // entries, deleting row 2 leaves row 2 current, now showing the former row 3; deleting row 5
    // selects row 4.
    const int row = grid->Row();
    grid->MoveRow(row, grid->Rows() - 1);
    grid->SetRows(grid->Rows() - 1);
    if (grid->Rows() > 1) {
        grid->SetCurrentCell(std::min(row, grid->Rows() - 1), cName);
        grid->ShowCell(grid->Row(), cName);
    }
    // The entry was fetched before its row disappeared, since the lookup depends on the current
    // row's key.
    cInfoMasters::DeleteEntry(list->SubItems(), e);
    RenumberListRows(grid);
    RefreshNodeCount(selectedListNode());
    grid->setFocus();
}

// Moves the current row by one place and has the new order written to the model. The first row
// cannot go up nor the last one down.
void fInfoWinEx::listMove(int page, bool up)
{
    const bool features = page == 5;
    cGridView *grid = listGrid(page);
    const int row = grid->Row();
    if (grid->Rows() < 2 || row < 1 || (up && row == 1) || (!up && row == grid->Rows() - 1))
        return;
    const cGroupItemPtr list =
        GetSelectedListGroup(features ? m_masters.Tokusyoku() : m_masters.Tokusen(),
                             features ? QStringLiteral("Estate_Tokusyoku") : QStringLiteral("Estate_Syumoku"));
    if (!list)
        return;
    const cSubItemsPtr items = list->SubItems();
    // Callback through which the row mover hands over a key and its new order. Bit 1 is added to
    // Action without clearing the others, so a newly added entry with 2 becomes 3 and keeps its
    // marker.
    const auto setOrder = [&](const QString &key, qint32 order) {
        if (const cSubItemPtr e = items->FindItem(0, key, 0)) {
            e->SetOrder(order);
            e->SetAction(e->Action() | 1);
        }
    };
    if (up)
        mVSFlex::MoveItemRowUp(setOrder, *grid, row, row);
    else
        mVSFlex::MoveItemRowDown(setOrder, *grid, row, row);
    if (grid->Row() > 0)
        grid->ShowCell(grid->Row(), cName);
    RenumberListRows(grid);
}

// The masters decide whether the flag may change. On refusal the cell stays as it was; otherwise
// it is set from the entry.
void fInfoWinEx::ToggleFlyer()
{
    cGridView *grid = vfTokusyokuList;
    const cGroupItemPtr list = GetSelectedListGroup(m_masters.Tokusyoku(), QStringLiteral("Estate_Tokusyoku"));
    const cSubItemPtr e = GetCurrentListItem(list, grid);
    if (!e || !cInfoMasters::ToggleFlyer(list->SubItems(), e))
        return;
    grid->SetCellValue(grid->Row(), cVisible, e->Visible());
}

// Gives -1 for an empty path or a file that does not load, but 0 for a path that does not exist. A
// 0 is thus no proof of a usable file, which is why ApplyIconFile also tests isFile().
int fInfoWinEx::TryLoadIcon(const QString &path)
{
    if (path.isEmpty())
        return -1;
    if (!QFileInfo(path).exists())
        return 0;
    return mFeatureIcons::Load(path).isNull() ? -1 : 0;
}

QImage fInfoWinEx::RenderIcon(const QString &path) const
{
    return mFeatureIcons::Render(path, Picture1 ? Picture1->palette().color(QPalette::Window) : QColor(Qt::white));
}

// Gives the icon to the entry of the grid's current row; the row argument only says where the
// picture is drawn. Callers must make that row current first, as the drop handler does, or picture
// and entry would belong to different rows.
int fInfoWinEx::ApplyIconFile(const QString &path, int row, int col)
{
    cGridView *grid = vfTokusyokuList;
    const QString title = QStringLiteral("アイコン選択");
    if (row < 1 || col != cTag)
        return -1;
    int result = -1;
    if (!path.isEmpty()) {
        // Files that the masters already hold as stored icons are turned down before any attempt
        // to load them.
        if (m_masters.IsStoredIconFile(path)) {
            Prompt::MsgBox(QStringLiteral("そのアイコンは使用中のため選択できません。"), Mb::Critical, title);
            return -1;
        }
        if (TryLoadIcon(path) == -1 || !QFileInfo(path).isFile()) {
            Prompt::MsgBox(
                QStringLiteral("ファイルのロードに失敗しました。\r\nアイコンファイルではない可能性があります。"),
                Mb::Critical, title);
        } else {
            const cSubItemPtr e = GetCurrentListItem(
                GetSelectedListGroup(m_masters.Tokusyoku(), QStringLiteral("Estate_Tokusyoku")), grid);
            if (!e)
                return -1;
            // Replacing an existing icon needs a Yes. Any other answer returns -1, and entry and
            // cell keep the old one.
            if (!e->Tag().isEmpty() &&
                Prompt::MsgBox(QStringLiteral("既にアイコンが登録されています。上書きしてもよろしいですか？"),
                               Mb::YesNo | Mb::Question | Mb::DefaultButton2, title) != Mb::Yes)
                return -1;
            cInfoMasters::ChooseIcon(e, path);
            grid->SetCellPicture(row, col, QPixmap::fromImage(RenderIcon(path)));
            result = 0;
        }
    }
    AutoSizeList(grid, 1);
    grid->viewport()->update();
    return result;
}

void fInfoWinEx::ChooseIconFile()
{
    cGridView *grid = vfTokusyokuList;
    if (!m_s.rights || grid->Rows() < 2 || grid->Row() < 1 || grid->Col() != cTag)
        return;
    const int row = grid->Row();
    const QString name = grid->TextMatrix(row, cName);
    // The window stays disabled through the chooser and the messages of ApplyIconFile, so the
    // current row cannot be changed by the user meanwhile.
    setEnabled(false);
    const QString file = Prompt::Get()->ChooseOpenFile(name + QStringLiteral("のアイコン選択"),
                                                       m_iconFolder.isEmpty() ? m_masters.TempFolder() : m_iconFolder,
                                                       QStringLiteral("アイコン (*.ico)"));
    // A file chooser can change the working directory of the process; this puts it back to the
    // program's folder.
    QDir::setCurrent(gAppPath);
    // The folder is remembered only when the icon was taken, so a cancelled or refused choice
    // leaves the next start folder unchanged.
    if (!file.isEmpty() && ApplyIconFile(file, row, cTag) == 0)
        m_iconFolder = QFileInfo(file).absolutePath();
    // Has to come before setFocus, because a widget in a disabled window cannot take the focus.
    setEnabled(true);
    grid->setFocus();
}

void fInfoWinEx::RemoveIcon()
{
    cGridView *grid = vfTokusyokuList;
    const cSubItemPtr e =
        GetCurrentListItem(GetSelectedListGroup(m_masters.Tokusyoku(), QStringLiteral("Estate_Tokusyoku")), grid);
    if (!e || e->Tag().isEmpty())
        return;
    if (Prompt::MsgBox(QStringLiteral("このアイコンを削除します。よろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("アイコン削除")) != Mb::Yes) {
        grid->setFocus();
        return;
    }
    cInfoMasters::RemoveIcon(e);
    grid->SetCellPicture(grid->Row(), cTag, QPixmap());
    // Without its picture the row falls back to the minimum height.
    AutoSizeList(grid, 1);
    grid->viewport()->update();
    grid->setFocus();
}

// True means the key is used up. Insert, F2 and Delete are swallowed even when nothing happens, so
// the grid's own handling never sees them, while Space is kept only in the flyer column of the
// features.
bool fInfoWinEx::listGridEvent(cGridView *grid, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool features = grid == vfTokusyokuList;
    const int page = features ? 5 : 4;
    // Rights and at least one entry are tested here once for all keys; the editing methods do not
    // look at the rights themselves.
    const bool ready = m_s.rights && grid->Rows() > 1;
    const int col = grid->Col();
    switch (key) {
    case Qt::Key_Insert:
        if (ready && col == cName)
            listAdd(page);
        else if (ready && features && col == cTag)
            ChooseIconFile();
        return true;
    case Qt::Key_F2:
        if (ready && col == cName)
            listEdit(page);
        return true;
    case Qt::Key_Delete:
        if (ready && col == cName)
            listDel(page);
        else if (ready && features && col == cTag)
            RemoveIcon();
        return true;
    case Qt::Key_Space:
        if (features && col == cVisible) {
            if (ready)
                ToggleFlyer();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Mouse and drag handling of the feature grid; events of the specials' grid pass through
// untouched. Drag events always return true, which keeps the view's built-in drag handling out.
bool fInfoWinEx::listViewportEvent(cGridView *grid, QEvent *event)
{
    const bool features = grid == vfTokusyokuList;
    if (!features)
        return false;
    // Converts a point to a grid row counted from 1, with 0 for a point outside the cells.
    const auto rowAt = [grid](const QPoint &pos) {
        const QModelIndex i = grid->indexAt(pos);
        return i.isValid() ? i.row() + 1 : 0;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Presses outside the data cells (the running numbers, the empty space) are cancelled.
        const QModelIndex i = grid->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        return !i.isValid() || i.column() == grid->LogicalOf(cCount);
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        activateWindow();
        raise();
        const int row = rowAt(drop->position().toPoint());
        const QList<QUrl> urls = drop->mimeData()->urls();
        // Exactly one local file that looks like an icon is accepted. The size test stands first
        // so that urls[0] is not read from an empty list.
        const bool one =
            urls.size() == 1 && urls[0].isLocalFile() && mFeatureIcons::LooksLikeIcon(urls[0].toLocalFile());
        if (!m_s.rights || !one) {
            drop->ignore();
            return true;
        }
        if (event->type() == QEvent::DragEnter) {
            // Taken so the moves keep coming; each move decides for the row under the pointer.
            drop->acceptProposedAction();
            return true;
        }
        if (row < 1) {
            drop->ignore();
            return true;
        }
        // Shows the row after the one under the pointer, so a drag can scroll on downwards. With
        // ten entries, row 3 brings row 4 into view, and row 10 stays at 10.
        grid->ShowCell(std::min(row + 1, grid->Rows() - 1), cName);
        // Each move makes the row under the pointer current. For the drop this is essential, as
        // ApplyIconFile takes its entry from the current row.
        grid->SetCurrentCell(row, cTag);
        // Forced to copy, so that a source offering a move does not remove the user's file after
        // the drop.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (event->type() == QEvent::Drop)
            ApplyIconFile(urls[0].toLocalFile(), row, cTag);
        return true;
    }
    default:
        return false;
    }
}
