/*
 * Shows picture items as thumbnails in a list widget handed in from outside, and adds, rebuilds
 * and deletes them. A picture's header is read at once and a placeholder drawn; the picture itself
 * arrives later from m_decoder through decoded(), which finds its entry again by key.
 * SourceListView must bind a list before Append or Refresh runs. Refresh, Delete and DropFiles
 * hold the decoder while they work, and showFailures waits until that hold ends before it reports
 * unreadable pictures. The window to be told of changes is looked up by handle in ThumsOwners when
 * it is needed.
 */
#include "images/windows/cThumsPicture.h"

#include "core/AppContext.h"
#include "core/FileCopy.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cWaitCursor.h"
#include "core/mShlwVB.h"
#include "data/cDatabase.h"
#include "data/cGroupItems.h"
#include "data/cImageObject.h"
#include "data/mShellTv.h"
#include "images/processing/cImageCtl.h"
#include "images/thumbs/mThumbFiles.h"
#include "images/windows/ImagesWin.h"
#include "images/windows/dMultiPageSel.h"
#include "paint/mImageHeader.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTimer>

namespace {
// One item key appears in three forms: "l" + key on the list entry, "i" + key in m_pictures, and
// bare in m_captions and the decoder. Item key "12" is thus "l12" on its entry.
constexpr int kKeyRole = Qt::UserRole;     // "l" + item key
constexpr int kTagRole = Qt::UserRole + 1; // the file name

// A function-local static is built on first use, so a registration made during program start finds
// the table ready.
QHash<qint32, IThumsOwner *> &owners()
{
    static QHash<qint32, IThumsOwner *> o;
    return o;
}

// Drops the leading "l" to get back the item key; a null entry gives an empty string.
QString itemKey(const QListWidgetItem *entry)
{
    return entry ? entry->data(kKeyRole).toString().mid(1) : QString();
}

void showError(const TvError &e)
{
    Prompt::MsgBox(QStringLiteral("Error : %1\r\n%2").arg(e.Number()).arg(e.Description()), Mb::Critical, {});
}

} // namespace

namespace ThumsOwners {
// The table keeps the bare pointer and doesn't own it, so an owner has to unregister before it is
// destroyed. Registering a handle again replaces the earlier owner.
void Register(qint32 hwnd, IThumsOwner *owner)
{
    owners().insert(hwnd, owner);
}
void Unregister(qint32 hwnd)
{
    owners().remove(hwnd);
}
// Gives nullptr for a handle that isn't registered; callers test for it.
IThumsOwner *Find(qint32 hwnd)
{
    return owners().value(hwnd);
}
} // namespace ThumsOwners

// One hook shared by all instances, empty until somebody sets it. Delete calls it just before it
// removes an existing file, with a count that starts at 1 in each run.
std::function<void(int)> &cThumsPicture::DeleteFileHook()
{
    static std::function<void(int)> hook;
    return hook;
}

cThumsPicture::cThumsPicture(QObject *parent) : QObject(parent)
{
    // Both folders are kept with a trailing backslash; the two setters keep this rule and ignore
    // an empty path.
    m_initPath = mShlwVB::AddBackslash(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    m_regPath = mShlwVB::AddBackslash(gAppPath);
    connect(&m_decoder, &cThumbDecoder::Decoded, this, &cThumsPicture::decoded);
    // While failures are still queued the idle signal is held back; showFailures sends it once
    // they have been told.
    connect(&m_decoder, &cThumbDecoder::Idle, this, [this] {
        if (m_failed.isEmpty())
            emit DecodesIdle();
    });
}

// Decoding is cancelled before the entries go, so that no result is still on its way to them.
cThumsPicture::~cThumsPicture()
{
    m_decoder.CancelAll();
    if (m_list)
        m_list->clear();
}

void cThumsPicture::SetInitPath(const QString &path)
{
    if (!path.isEmpty())
        m_initPath = mShlwVB::AddBackslash(path);
}

void cThumsPicture::SetRegPath(const QString &path)
{
    if (!path.isEmpty())
        m_regPath = mShlwVB::AddBackslash(path);
}

// Binds the list and empties it; the pointer must not be null. ThumsList_Clear is the counterpart
// that lets go of it.
void cThumsPicture::SourceListView(QListWidget *list)
{
    if (m_list)
        m_list->viewport()->removeEventFilter(this);
    m_list = list;
    m_list->clear();
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setViewMode(QListView::ListMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setAcceptDrops(true);
    m_list->viewport()->setAcceptDrops(true);
    // Both filters are needed: key events reach the list itself, while mouse and drag events reach
    // its viewport.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *entry) {
        emit PictMastThumbClick(itemKey(entry), entry->text(), entry->data(kTagRole).toString());
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        // m_lastButton is noted by eventFilter at each press, so only a double click of the left
        // button (1) counts.
        if (m_list->count() > 0 && m_lastButton == 1)
            emit DblClick();
    });
}

// Starts a fresh, empty item set. The list entries stay as they are until Refresh or one of the
// clearing methods removes them.
void cThumsPicture::DataClear()
{
    m_decoder.CancelAll();
    m_failed.clear();
    m_items = std::make_shared<cItemStruct>();
}

// Creates the item set on first use. The reference points into the current m_items, so don't keep
// it across DataClear.
cGroupItems &cThumsPicture::items()
{
    if (!m_items)
        m_items = std::make_shared<cItemStruct>();
    return *m_items->GroupItems();
}

// ---------------------------------------------------------------------------------------------------------------
// Selection

int cThumsPicture::Count() const
{
    return m_list ? m_list->count() : 0;
}

// Goes by the current item, not by the highlight. The multi-selection queries and SelectedThumbs
// build on this and report nothing while no item is current, even if entries are highlighted.
bool cThumsPicture::IsSelected() const
{
    return m_list && m_list->currentItem();
}

bool cThumsPicture::IsMultiSelected() const
{
    return IsSelected() && m_list->selectedItems().size() > 1;
}

int cThumsPicture::IsMultiSelectCount() const
{
    return IsSelected() ? int(m_list->selectedItems().size()) : 0;
}

// Adds the entry to the selection and leaves the others alone, unlike SetSelected; an unknown key
// does nothing.
void cThumsPicture::MultiSelected(const QString &key)
{
    if (QListWidgetItem *e = entry(key)) {
        e->setSelected(true);
        m_list->scrollToItem(e);
    }
}

// Makes this the only selected entry. With an unknown key every entry is deselected and the
// current item stays where it was.
void cThumsPicture::SetSelected(const QString &key)
{
    QListWidgetItem *found = entry(key);
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setSelected(m_list->item(i) == found);
    if (found) {
        // The loop has already set the highlights, so this call only has to move the current item.
        m_list->setCurrentItem(found, QItemSelectionModel::Current);
        m_list->scrollToItem(found);
    }
}

QString cThumsPicture::selected() const
{
    return IsSelected() ? itemKey(m_list->currentItem()) : QString();
}

// Keys come in list order, not in the order they were clicked.
QStringList cThumsPicture::SelectedThumbs() const
{
    QStringList keys;
    if (!IsSelected())
        return keys;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            keys << itemKey(m_list->item(i));
    return keys;
}

// Works as a toggle. With one of five entries selected all five become selected; called again,
// only the current one stays selected.
void cThumsPicture::AllSelect()
{
    QListWidgetItem *current = m_list->currentItem();
    // Read before the loop, which changes the very selection this asks about.
    const bool several = IsMultiSelected();
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setSelected(!several);
    if (current)
        current->setSelected(true);
}

void cThumsPicture::ReverceSelect()
{
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setSelected(!m_list->item(i)->isSelected());
}

// Searches the entries one by one for an exact key and gives nullptr when there is none or no list
// is bound. Late decoder results are recognised as outdated by that nullptr.
QListWidgetItem *cThumsPicture::entry(const QString &key) const
{
    if (!m_list)
        return nullptr;
    const QString listKey = QStringLiteral("l") + key;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(kKeyRole).toString() == listKey)
            return m_list->item(i);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Entries and pictures

bool cThumsPicture::readHeader(const QString &path, int &page, bool choosePage, Header &out)
{
    // A side of none across is said as such: Qt's readers take no such file and would report a failed read.
    if (const auto stated = mImageHeader::StatedSize(path, 0);
        stated && (stated->width() <= 0 || stated->height() <= 0)) {
        Prompt::MsgBox(mThumbFiles::SizeRefusal(*stated), Mb::Exclamation, {});
        return false;
    }
    // Page 0 is read first just to learn whether the file is readable and how many pages it has.
    mThumbFiles::PageInfo info = mThumbFiles::ReadPageInfo(path, 0);
    if (!info.readable) {
        Prompt::MsgBox(QStringLiteral("画像の読み取りに失敗しました"), Mb::Critical, {});
        return false;
    }
    // A page of -1 means "not chosen yet". Append passes -1 and lets the user choose; Refresh
    // passes 0 and never asks. A single-page file skips this block and keeps its -1, which becomes
    // 0 in out.page.
    if (info.pages > 1 && (page >= 0 || choosePage)) {
        if (page < 0) {
            const int chosen = PagePicker ? PagePicker(path) : [&] {
                dMultiPageSel picker(m_owner);
                return int(picker.ShowDlg(path));
            }();
            if (chosen < 0)
                return false; // cancelled: nothing added, nothing said
            page = chosen;
        }
        // Pages can differ in size, so the header is read again for the chosen page. If page 2 of
        // a three-page file is picked, the size check and the fitted size below are those of page
        // 2.
        info = mThumbFiles::ReadPageInfo(path, page);
        if (!info.readable)
            return false;
    }
    if (const QString refusal = mThumbFiles::SizeRefusal(info.size); !refusal.isEmpty()) {
        Prompt::MsgBox(refusal, Mb::Exclamation, {});
        return false;
    }
    out.page = qMax(0, page);
    out.fitted = mThumbFiles::FitThumbSize(info.size, QSize(ThumbAreaX, ThumbAreaY));
    return true;
}

QListWidgetItem *cThumsPicture::addListEntry(const cGroupItemPtr &item, const Header &header)
{
    const QString key = item->Key();
    // Drawn without a picture, so the entry has its place and caption before decoding is done.
    const QImage placeholder = mThumbFiles::DrawThumb({}, QSize(ThumbAreaX, ThumbAreaY), item->Name(), BackgroundFile);
    m_pictures.insert(QStringLiteral("i") + key, placeholder);
    m_list->setIconSize(placeholder.size());
    auto *e = new QListWidgetItem(QIcon(QPixmap::fromImage(placeholder)), QStringLiteral(" "));
    e->setData(kKeyRole, QStringLiteral("l") + key);
    e->setData(kTagRole, item->Tag());
    e->setToolTip(item->Name());
    m_list->addItem(e);
    m_captions.insert(key, item->Name());
    // Requested last: decoded() needs both the entry and its caption in place, and drops a result
    // whose entry it can't find.
    m_decoder.Request(key, item->Value().toString(), header.page, header.fitted);
    return e;
}

// Cancels decoding first, then drops everything kept per entry. The items themselves stay, so
// Refresh can build the list anew from them.
void cThumsPicture::clearListEntries()
{
    m_decoder.CancelAll();
    m_captions.clear();
    m_pictures.clear();
    if (m_list)
        m_list->clear();
}

void cThumsPicture::decoded(const QString &key, const QImage &image)
{
    QListWidgetItem *e = entry(key);
    if (!e)
        return; // cleared, deleted or replaced meanwhile
    if (image.isNull()) {
        // Queued rather than reported on the spot, because a delete or rebuild may be running or
        // another dialog may be open.
        m_failed << key;
        showFailures();
        return;
    }
    const QImage thumb =
        mThumbFiles::DrawThumb(image, QSize(ThumbAreaX, ThumbAreaY), m_captions.value(key), BackgroundFile);
    m_pictures.insert(QStringLiteral("i") + key, thumb);
    e->setIcon(QIcon(QPixmap::fromImage(thumb)));
}

void cThumsPicture::showFailures()
{
    if (m_failed.isEmpty())
        return;
    // Told when no drop, delete, rebuild or modal window is under way.
    if (m_decoder.Held() || QApplication::activeModalWidget()) {
        // Tries again every 100 ms until the decoder is released and no modal window is up.
        QTimer::singleShot(100, this, &cThumsPicture::showFailures);
        return;
    }
    bool hidden = false;
    while (!m_failed.isEmpty()) {
        // Taken off the queue before the message appears, so a call made while the box is open
        // can't report the same key twice. Keys whose entry has gone are skipped silently.
        const QString key = m_failed.takeFirst();
        QListWidgetItem *e = entry(key);
        if (!e)
            continue;
        Prompt::MsgBox(QStringLiteral("画像の読み取りに失敗しました"), Mb::Critical, {});
        // Bit 4 marks the item as out of use while its other bits are kept: an Action of 1 becomes
        // 5, and Refresh skips everything from 4 up.
        if (const cGroupItemPtr item = items().FindItem(0, key, 0))
            item->SetAction(item->Action() | 4);
        m_pictures.remove(QStringLiteral("i") + key);
        // takeItem hands the entry over to the caller, so it has to be deleted here.
        delete m_list->takeItem(m_list->row(e));
        hidden = true;
    }
    if (hidden)
        emit ThumbChangeCount(Count());
    // Makes up for the signal the idle handler held back. If decodes are still pending, that
    // handler sends it later.
    if (m_decoder.Pending() == 0)
        emit DecodesIdle();
}

bool cThumsPicture::isCountLimitReached() const
{
    // A MaxCount of 0 means no limit. With a limit of 20, the call passes at 19 entries and
    // refuses at 20, with a message.
    if (MaxCount == 0 || Count() < MaxCount)
        return false;
    Prompt::MsgBox(QStringLiteral("登録できるファイル数は%1 までです。　これ以上は登録できません").arg(MaxCount),
                   Mb::Critical, {});
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Append, refresh, delete

bool cThumsPicture::Append(const QString &fileName, qint32 number, qint32 slot, const QString &caption, bool)
{
    if (fileName.isEmpty())
        return false; // no file dialog is bound
    bool added = false;
    {
        const cWaitCursor wait;
        Err::Catch(
            [&] {
                QString text = caption;
                // With neither a number nor a slot the given caption is replaced by the base name
                // of the registered file name.
                if (number <= 0 && slot <= 0)
                    text = QFileInfo(mThumbFiles::MakeRegFileName(m_regPath, fileName)).completeBaseName();
                int page = -1;
                Header header;
                // The header comes first, so an unreadable file or a cancelled page choice ends
                // here before the limit is checked.
                if (!readHeader(fileName, page, true, header) || isCountLimitReached())
                    return;
                QString target = fileName;
                if (ThumsMode) {
                    // With a number the name offered is that number in the source's folder: number
                    // 7 for "C:/in/a.png" offers "C:/in/7.jpg" to MakeRegFileName.
                    target = mThumbFiles::MakeRegFileName(m_regPath, number > 0 ? QFileInfo(fileName).path() + u'/' +
                                                                                      QString::number(number) +
                                                                                      QStringLiteral(".jpg")
                                                                                : fileName);
                    bool placed = false;
                    // A numbered file whose first page is wanted is copied unchanged, after an
                    // earlier file of that name is removed. Any other page, and a file without a
                    // number, is written out as a JPEG.
                    if (page <= 0 && number > 0) {
                        QFile::remove(target);
                        placed = FileCopy::CopyAsNew(fileName, target);
                    } else {
                        placed = mThumbFiles::SaveJpegFromFile(fileName, qMax(0, page), target);
                    }
                    if (!placed)
                        return;
                    // The target holds the wanted picture as its first page. Keeping, say, page 2
                    // of the source would ask the decoder for a page the new JPEG doesn't have.
                    header.page = 0;
                }
                const QString key = mThumbFiles::AddItem(items(), {number, slot, text, target});
                for (QListWidgetItem *e : m_list->selectedItems())
                    e->setSelected(false);
                m_list->scrollToItem(addListEntry(items().Item(key), header));
                // The source's folder becomes the starting folder for next time.
                SetInitPath(QFileInfo(fileName).absolutePath());
                added = true;
            },
            showError);
    }
    // Sets the working directory to the program's folder, also when the file was refused or an
    // error was shown.
    QDir::setCurrent(gAppPath);
    return added;
}

// Rebuilds every entry from the items; with keepPos the current entry is found again by its file
// name, not by its key.
void cThumsPicture::Refresh(bool keepPos)
{
    const cWaitCursor wait;
    // Held until the end, so failure messages don't come up while the list is half built.
    m_decoder.Hold();
    const QString selTag =
        keepPos && m_list->currentItem() ? m_list->currentItem()->data(kTagRole).toString() : QString();
    clearListEntries();
    for (const cGroupItemPtr &item : items().NewEnum()) {
        // 4 and up marks removed or unreadable items. An item that fails below gets that mark too
        // and is passed over next time.
        if (item->Action() >= 4)
            continue;
        int page = 0;
        Header header;
        if (readHeader(item->Value().toString(), page, false, header))
            addListEntry(item, header);
        else
            item->SetAction(item->Action() | 4);
    }
    // The loop runs to the end, so among entries with the same file name the last one becomes
    // current.
    if (!selTag.isEmpty())
        for (int i = 0; i < m_list->count(); ++i)
            if (m_list->item(i)->data(kTagRole).toString() == selTag) {
                m_list->setCurrentItem(m_list->item(i));
                m_list->scrollToItem(m_list->item(i));
            }
    m_decoder.Release();
}

// Returns false when nothing is selected, the user declines or a removal fails. After a failure
// the list is still rebuilt and the signals are sent.
bool cThumsPicture::Delete(bool messageOff)
{
    if (!m_list || m_list->selectedItems().isEmpty())
        return false;
    if (QListWidgetItem *current = m_list->currentItem())
        m_list->scrollToItem(current);
    if (!messageOff &&
        Prompt::MsgBox(QStringLiteral("選択されているファイルを削除します　よろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("画像データ削除")) != Mb::Yes)
        return false;
    const cWaitCursor wait;
    m_decoder.Hold();
    int first = 0;
    qint32 lastSlot = 0;
    QStringList slotList;
    int files = 0;
    // Each selected thumbnail on its own: its file, its plan file, its image record and its slot reported. A
    // failure stops there; what was removed before is still reported.
    const bool ok = Err::Catch(
        [&] {
            // Entries aren't taken out of the list here, so positions stay valid during the loop;
            // Refresh drops them afterwards.
            for (int pos = 0; pos < m_list->count(); ++pos) {
                QListWidgetItem *e = m_list->item(pos);
                if (!e->isSelected())
                    continue;
                // Kept as a 1-based position, with 0 meaning none found yet.
                if (first == 0)
                    first = pos + 1;
                const QString key = itemKey(e);
                const cGroupItemPtr item = items().FindItem(0, key, 0);
                if (!item)
                    continue;
                const qint32 slot = item->Using();
                const QString path = item->Value().toString();
                if (path.isEmpty())
                    continue;
                if (QFileInfo::exists(path)) {
                    if (const auto &hook = DeleteFileHook())
                        hook(++files);
                    mThumbFiles::RemoveItemFile(items(), key, path);
                } else {
                    // The file is already gone, so only the item is marked; the record and the
                    // slot are still handled below.
                    item->SetAction(4);
                    mThumbFiles::MarkItemMissing(items(), key);
                }
                if (Thums_Mode == 1) {
                    // The slot's plan file whatever the letter case of its name.
                    const QString plan = cImageObject::Existing(cImageObject::Program().PlanPath(Thums_BukkenNo, slot));
                    // An empty name means the slot has no plan file, which is fine; only a file
                    // that can't be removed raises the error.
                    if (!plan.isEmpty() && !QFile::remove(plan))
                        Err::Raise(75, QStringLiteral("パス/ファイル名が無効です。: ") + plan,
                                   QStringLiteral("cThumsPicture"));
                }
                cImageObject::Program().PhotoData_DBDelete(Thums_BukkenNo, slot);
                m_decoder.Cancel(key);
                // Noted last, so a slot whose removal fails midway is not among those reported to
                // the owner.
                lastSlot = slot;
                slotList << QString::number(slot);
            }
        },
        showError);
    if (!slotList.isEmpty()) {
        if (IThumsOwner *owner = ThumsOwners::Find(Thums_Esthwnd)) {
            owner->EstForm_BukkenKoshi(lastSlot, true);
            owner->UpdateDragAndDropScroll_Add(Thums_Mode, false, slotList.join(u','));
        }
    }
    emit Processing();
    // The items are put in order before Refresh reads them to build the new list.
    items().Relocate(1);
    Refresh(false);
    if (m_list->count() > 0) {
        // Selects what moved up into the gap. Deleting entries 2 and 3 of 5 gives first = 2 and
        // selects the former 4th; deleting 4 and 5 leaves three entries, so first drops to 3, the
        // new last one.
        first = qMin(first, m_list->count());
        QListWidgetItem *e = m_list->item(qMax(0, first - 1));
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setSelected(m_list->item(i) == e);
        m_list->setCurrentItem(e);
        m_list->scrollToItem(e);
    }
    emit ProcessComplete();
    emit ThumbChangeCount(Count());
    // Released only after the signals, so messages about unreadable pictures wait until the delete
    // is complete.
    m_decoder.Release();
    return ok;
}

// Lets go of the list without deleting the widget: filters and connections are removed so its
// events no longer arrive here. The items are kept.
void cThumsPicture::ThumsList_Clear()
{
    if (!m_list)
        return;
    m_decoder.CancelAll();
    m_captions.clear();
    m_list->clear();
    m_list->removeEventFilter(this);
    m_list->viewport()->removeEventFilter(this);
    disconnect(m_list, nullptr, this, nullptr);
    m_list = nullptr;
}

// Order numbers count from 1 and the set from 0, so order 3 reads set[2]. An order outside the
// set, such as 3 with two values, falls back to the general Thums_HpKokai.
bool cThumsPicture::LookupHpOpen(qint32 slot) const
{
    const QList<bool> &set = Thums_Mode == 1 ? Thums_MadoriHpOpenSet : Thums_HpOpenSet;
    const int i = cImageObject::Photo_OrderNumber(slot) - 1;
    return i >= 0 && i < set.size() ? set[i] : Thums_HpKokai != 0;
}

// Same lookup as LookupHpOpen, but the fallback is -1 when Thums_Kokai is 2 and 0 otherwise.
qint32 cThumsPicture::LookupImageOpen(qint32 slot) const
{
    const QList<qint32> &set = Thums_Mode == 1 ? Thums_MadoriKaiinSet : Thums_PhotoOpenSet;
    const int i = cImageObject::Photo_OrderNumber(slot) - 1;
    return i >= 0 && i < set.size() ? set[i] : (Thums_Kokai == 2 ? -1 : 0);
}

// Stores each dropped file in the next slot through cImageCtl and then tells the owner which slots
// were filled. Mode 2 is read-only and ends at once.
void cThumsPicture::DropFiles(const QStringList &files)
{
    if (ThumsMast_EstOpenMode == 2 || files.isEmpty())
        return;
    const cWaitCursor wait;
    m_decoder.Hold();
    // The loop below processes events, so the window is disabled to keep the user from starting
    // something else during the drop.
    if (m_owner)
        m_owner->setEnabled(false);
    cImageCtl ctl;
    // A file of several pages asks which page to take, as every other way of reading a picture does.
    ctl.SetPagePicker(ImagesWin::MultiPagePicker(m_owner));
    cDatabase db;
    IThumsOwner *callback = nullptr;
    // A failure ends the drop without a word: what was saved before stays.
    Err::Catch(
        [&] {
            mShellTv::OpenMainDatabase(db);
            callback = ThumsOwners::Find(Thums_Esthwnd);
            if (callback) {
                callback->ThumsDragDrop_DataSet();
                // The owner can turn the drop down here, before anything is stored.
                if (!callback->ChangeingPhotoChecked())
                    return;
            }
            cImageObject &images = cImageObject::Program();
            images.PhotoData_EasyCommentSet();
            ctl.ThumsDataSettings();
            QStringList slotList;
            qint32 last = 0;
            for (const QString &file : files) {
                QCoreApplication::processEvents();
                if (isCountLimitReached())
                    break;
                bool cancelled = false;
                // Cancelling the search for a slot ends the whole drop, not just this file; files
                // stored before it stay.
                const qint32 order = images.PhotoIndexSrch(db, Thums_BukkenNo, Thums_Mode, cancelled);
                if (cancelled)
                    break;
                const qint32 slot = qint32(Vb::Val(cImageObject::PictureFolder(Thums_Mode, order)));
                qint32 member = LookupImageOpen(slot);
                ctl.PictureDataDragAndDrop(file, Thums_BukkenNo, Thums_Mode, Thums_Bunrui, LookupHpOpen(slot), member,
                                           slot);
                last = slot;
                slotList << QString::number(slot);
            }
            // Looked up afresh, because the events processed in the loop may have closed the
            // window and unregistered its owner.
            if ((callback = ThumsOwners::Find(Thums_Esthwnd))) {
                callback->EstForm_BukkenKoshi(last, false);
                callback->UpdateDragAndDropScroll_Add(Thums_Mode, false, slotList.join(u','));
            }
        },
        [](const TvError &) {});
    // Runs after success, refusal and failure alike, since the returns above leave only the
    // lambda. The window is therefore enabled again in each case.
    ctl.ClearPictureObject();
    db.Close();
    if (m_owner)
        m_owner->setEnabled(true);
    m_decoder.Release();
}

bool cThumsPicture::eventFilter(QObject *watched, QEvent *event)
{
    if (m_list && watched == m_list->viewport()) {
        // Files from the desktop show the copy effect, also in read-only mode, where the drop does nothing.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (drag->mimeData()->hasUrls()) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            // Returning true keeps the list's own drag handling from overruling the answer given
            // here.
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            QStringList files;
            // Only local files are taken. A dragged web address leaves the list empty, and
            // DropFiles then returns at once.
            for (const QUrl &url : drop->mimeData()->urls())
                if (url.isLocalFile())
                    files << url.toLocalFile();
            drop->acceptProposedAction();
            DropFiles(files);
            return true;
        }
    }
    if (m_list && watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // 1 is left, 2 is right and 4 any other button. The press is only noted and still goes on
        // to the list.
        m_lastButton = mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2 : 4;
    }
    if (m_list && watched == m_list && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && ThumsMast_EstOpenMode != 2)
            Delete(false);
        else if (key->key() == Qt::Key_Space && m_list->count() > 0 && m_lastButton == 1)
            emit DblClick();
    }
    return QObject::eventFilter(watched, event);
}
