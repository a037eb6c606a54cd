// The picture master's record editor: the stored row of the image picked, the unsaved-change guard, the image
// index that mirrors the thumbnails, and the registration of one, several or all images.
#include "images/windows/fPictMast.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/mShlwVB.h"
#include "data/cImageObject.h"
#include "data/cRowStamp.h"
#include "images/thumbs/mThumbFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {
const QString kUnsaved = QStringLiteral("画像情報が変更されています。\r\n"
                                        "このまま操作を続行すると変更情報が反映されませんが、\r\n"
                                        "よろしいですか？\r\n\r\n"
                                        "操作を中止する場合は「いいえ」をクリックしてください。");

// Replaces only the Button role of the palette the widget already has, so its text and border
// colours stay as they were.
void paint(QPushButton *b, const QString &caption, const QColor &colour)
{
    b->setText(caption);
    QPalette p = b->palette();
    p.setColor(QPalette::Button, colour);
    b->setPalette(p);
}

QString grouped(qint64 bytes)
{
    QString digits = QString::number(bytes);
    // Commas go in from the right, so an insertion does not shift the places still to come:
    // 1234567 becomes 1234,567 at i = 4 and 1,234,567 at i = 1. Stopping before 0 keeps 123456
    // from getting a leading comma.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}
} // namespace

void fPictMast::setHp(bool on)
{
    {
        // Setting the state from code must not look like a click of the user, so the button's
        // signals are held back until this block ends. Caption and colour are then painted even if
        // the state did not change.
        const QSignalBlocker block(m_srHpopen);
        m_srHpopen->setChecked(on);
    }
    paint(m_srHpopen, on ? QStringLiteral("公　開") : QStringLiteral("非　公　開"),
          on ? QColor(255, 192, 192) : QColor(128, 255, 128));
}

void fPictMast::setMember(bool on)
{
    {
        const QSignalBlocker block(m_srPictOpen);
        m_srPictOpen->setChecked(on);
    }
    paint(m_srPictOpen, on ? QStringLiteral("会　員") : QStringLiteral("一　般"),
          on ? QColor(0, 255, 255) : QColor(128, 255, 128));
}

void fPictMast::updateCounters()
{
    // Both counts are QString sizes, that is UTF-16 units, so a character outside the basic plane
    // counts as two.
    m_lbComment->setText(QString::number(m_txtComment->toPlainText().size()) + QStringLiteral(" / 50 文字"));
    m_lbEasyComment->setText(QString::number(m_txtEasyComment->text().size()) + QStringLiteral(" / 10 文字"));
}

// Sets the editor to its defaults: public and non-member, unless Thums_Kokai 2 fixes member on or
// Thums_AfterKokai 3 fixes both off. If both settings apply, the first one wins. Buttons are only
// disabled here; ApplyEditPanelAccess() is what enables them again.
void fPictMast::ClearRecordEditor()
{
    setHp(true);
    setMember(false);
    if (Thums_Kokai == 2) {
        m_srPictOpen->setEnabled(false);
        setMember(true);
    } else if (Thums_AfterKokai == 3) {
        m_srHpopen->setEnabled(false);
        m_srPictOpen->setEnabled(false);
        setHp(false);
        setMember(false);
    }
    m_txtComment->clear();
    m_txtEasyComment->clear();
    // With all images as the target there is no single comment to edit: ApplyPublishToAllImages()
    // hands each row its own comment back.
    if (m_applyToAll) {
        m_chkAllData->setChecked(true);
        m_frComment->hide();
    }
    updateCounters();
    for (int i = 2; i <= 4; ++i)
        m_panel[i]->clear();
    // Comes last so that mode 2 ends with everything locked, whatever the settings above chose.
    // Each name has to be a key of m_tools, as the pointer found is used without a test.
    if (MasterCallMode == 2) {
        for (const char *id : {"ID_TopSelect", "ID_Open", "ID_Plan", "ID_DelFrame", "ID_PhotoTool", "ID_OrderForm"})
            m_tools[QString::fromLatin1(id)]->setEnabled(false);
        m_txtComment->setEnabled(false);
        m_txtEasyComment->setEnabled(false);
        m_srHpopen->setEnabled(false);
        m_srPictOpen->setEnabled(false);
        m_pbTouroku->hide();
        m_chkAllData->hide();
    }
}

// Sets what may be edited without touching the values shown. It first enables everything and then
// takes away what the mode or the publish settings forbid, so it can follow ClearRecordEditor(),
// which only takes away.
void fPictMast::ApplyEditPanelAccess()
{
    m_chkAllData->setChecked(false);
    m_txtComment->setEnabled(true);
    m_txtEasyComment->setEnabled(true);
    if (MasterCallMode == 2) {
        m_pbTouroku->hide();
        m_srHpopen->setEnabled(false);
        m_srPictOpen->setEnabled(false);
        // Read-only rather than disabled, so in mode 2 the text can still be selected and copied.
        m_txtComment->setReadOnly(true);
        m_txtEasyComment->setReadOnly(true);
        m_lbGazo->hide();
        return;
    }
    m_srHpopen->setEnabled(true);
    m_srPictOpen->setEnabled(true);
    if (Thums_Kokai == 2)
        m_srPictOpen->setEnabled(false);
    else if (Thums_AfterKokai == 3) {
        m_srHpopen->setEnabled(false);
        m_srPictOpen->setEnabled(false);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The stored record

bool fPictMast::readRecord(qint32 slot, cPictImageRow &row, bool tell)
{
    // Stays false both when the row is missing and when the read throws. The caller's row is
    // written only on success, so a value it held before survives a failed read.
    bool found = false;
    Err::Catch(
        [&] {
            if (const auto stored = cImageObject::OrderRow(Thums_BukkenNo, m_imageKind,
                                                           qint32(cImageObject::Photo_OrderNumber(slot)))) {
                found = true;
                row = *stored;
            }
        },
        [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString()); });
    // Callers for which a missing row is a normal case pass tell as false and get only the return
    // value.
    if (!found && tell)
        Prompt::MsgBox(QStringLiteral("画像レコードが見つかりませんでした。\r\n"
                                      "別PCから画像が削除されている可能性があります。データの更新を行ってください。"),
                       Mb::OKOnly, QString());
    return found;
}

// False means that the row could not be read. A row whose image file is missing still counts as
// shown and returns true.
bool fPictMast::ShowImageRecord(qint32 slot)
{
    cPictImageRow row;
    for (int i = 2; i <= 4; ++i)
        m_panel[i]->clear();
    // Cleared before the read, so that after a failure no slot counts as shown and
    // pbTouroku_Click() does not compare against the record of an earlier image.
    m_shownSlot = -1;
    if (!readRecord(slot, row, true))
        return false;
    // This copy is what registerImage() later holds against the stored row to notice a save made
    // elsewhere in the meantime.
    m_shownRecord = row;
    m_shownSlot = slot;
    m_txtComment->setPlainText(row.Comment);
    m_txtEasyComment->setText(row.EasyComment);
    setHp(row.Hp);
    setMember(row.Member != 0);
    updateCounters();
    const qint32 rowSlot = cImageObject::PictureFolder(row.Kind, row.Order).toInt();
    // The publish and member flags are part of the path, so they must come from the stored row and
    // not from the buttons, which the user may have switched.
    const QString path = cImageObject::Existing(
        cImageObject::Program().ImagePath(Thums_BukkenNo, rowSlot, Thums_Bunrui, row.Hp, row.Member));
    if (path.isEmpty())
        return true;
    const mThumbFiles::PageInfo info = mThumbFiles::ReadPageInfo(path, 0);
    const qint64 bytes = QFileInfo(path).size();
    m_panel[2]->setText(QStringLiteral("画像ﾌｧｲﾙ : ") + mShlwVB::StripPath(path));
    if (info.readable)
        m_panel[3]->setText(QStringLiteral("画像ｻｲｽﾞ : ") + QString::number(info.size.width()) + QStringLiteral(" × ") +
                            QString::number(info.size.height()) + QStringLiteral(" × ") +
                            QString::number(info.bitDepth) + QStringLiteral("bit"));
    m_panel[4]->setText(QStringLiteral("ﾌｧｲﾙｻｲｽﾞ : ") + mShlwVB::FormatKBSize(double(bytes)) + QStringLiteral(" ( ") +
                        grouped(bytes) + QStringLiteral(" バイト )"));
    return true;
}

// Compares the editor with a fresh read, not with m_shownRecord, so a save from another computer
// also counts as a change. A row that cannot be read counts as unchanged; otherwise the user could
// not leave an image that has been deleted.
bool fPictMast::IsImageRecordChanged(qint32 slot)
{
    cPictImageRow row;
    if (!readRecord(slot, row, true))
        return false;
    return m_srPictOpen->isChecked() != (row.Member != 0) || m_srHpopen->isChecked() != row.Hp ||
           row.Comment != m_txtComment->toPlainText() || row.EasyComment != m_txtEasyComment->text();
}

bool fPictMast::askUnsaved()
{
    // True means go on and lose the edits. The second button, No, is the default, so a hasty
    // Return keeps them.
    return Prompt::MsgBox(kUnsaved, Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2,
                          QStringLiteral("変更内容未登録")) == Mb::Yes;
}

// Returns true when the caller may leave the current image, either because nothing is pending or
// because the user gave the edits up.
bool fPictMast::ChangeingPhotoChecked()
{
    if (m_selectingByCode || MasterCallMode == 2)
        return true;
    if (m_grid.isEmpty())
        return true;
    // 0 stands for no remembered row; the first image is checked in its place. Rows count from 1
    // and m_grid from 0, so row 3 is m_grid[2].
    if (m_gridRow == 0)
        m_gridRow = 1;
    if (m_gridRow > m_grid.size())
        return true;
    const qint32 slot = m_grid[m_gridRow - 1].Using;
    if (!IsImageRecordChanged(slot))
        return true;
    if (!askUnsaved())
        return false;
    // Loads the stored values over the abandoned edits, so the next check finds no difference and
    // does not ask again.
    ShowImageRecord(slot);
    return true;
}

// The answer is the reverse of ChangeingPhotoChecked(): true means stop. It looks at
// m_gridCurrent, the row marked now, instead of m_gridRow, the row remembered for the editor, and
// it leaves the editor's contents alone when the user goes on.
bool fPictMast::AbortForUnsavedChanges()
{
    if (MasterCallMode == 2 || m_selectingByCode || m_grid.isEmpty() || m_gridCurrent < 1)
        return false;
    if (IsImageRecordChanged(m_grid[m_gridCurrent - 1].Using))
        return !askUnsaved();
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// The image index

int fPictMast::gridRowOfKey(const QString &key) const
{
    // Rows are returned counting from 1, which leaves 0 free for an empty or unknown key. If a key
    // occurred twice, the first row would be returned.
    if (key.isEmpty())
        return 0;
    for (int i = 0; i < m_grid.size(); ++i)
        if (m_grid[i].Key == key)
            return i + 1;
    return 0;
}

void fPictMast::selectGridRow(int row)
{
    for (cPictIndexRow &r : m_grid)
        r.Selected = false;
    // A row outside the index becomes 0, which leaves nothing marked. Only the index changes here;
    // the thumbnails need their own SetSelected().
    m_gridCurrent = row >= 1 && row <= m_grid.size() ? row : 0;
    if (m_gridCurrent > 0)
        m_grid[m_gridCurrent - 1].Selected = true;
}

void fPictMast::MarkSelectedGridRows()
{
    for (cPictIndexRow &r : m_grid)
        r.Selected = false;
    // With one thumbnail or none selected the marks stay cleared, and the caller marks the single
    // row through selectGridRow().
    if (!m_thumbs || m_thumbs->selected().isEmpty() || m_thumbs->IsMultiSelectCount() <= 1)
        return;
    for (const QString &key : m_thumbs->SelectedThumbs())
        if (const int row = gridRowOfKey(key); row > 0)
            m_grid[row - 1].Selected = true;
}

void fPictMast::ShowCommentPanel(bool show)
{
    // Showing the panel empties it, so a caller that wants an image's comment in it has to call
    // ShowImageRecord() afterwards.
    if (show) {
        m_txtComment->clear();
        m_txtEasyComment->clear();
    }
    m_frComment->setVisible(show);
}

void fPictMast::oThumbnail_PictMastThumbClick(const QString &key, const QString &name, const QString &tag)
{
    Q_UNUSED(name);
    Q_UNUSED(tag);
    if (!m_thumbs)
        return;
    bool goOn = true;
    // In these two states the editor does not hold the values of one image, and a comparison would
    // report changes nobody made. Raising m_selectingByCode makes the check pass at once.
    if (m_applyToAll || m_frComment->isHidden()) {
        m_selectingByCode = true;
        goOn = ChangeingPhotoChecked();
        m_selectingByCode = false;
    } else {
        goOn = ChangeingPhotoChecked();
    }
    if (!goOn) {
        // The user chose to stay, but the thumbnail view has already moved on. Index and view are
        // both set back to the row being edited.
        if (m_gridRow >= 1 && m_gridRow <= m_grid.size()) {
            selectGridRow(m_gridRow);
            m_thumbs->SetSelected(m_grid[m_gridRow - 1].Key);
        }
        return;
    }
    MarkSelectedGridRows();
    const int row = gridRowOfKey(key);
    // Mode 2 counts as no multiple selection, so the record of the clicked image is still shown at
    // the end even if several are selected.
    const int n = MasterCallMode == 2 ? 0 : m_thumbs->IsMultiSelectCount();
    if (row > 0) {
        // selectGridRow() would wipe the marks just set for the other images, so here only the
        // current row moves.
        if (m_thumbs->IsMultiSelectCount() > 1) {
            m_grid[row - 1].Selected = true;
            m_gridCurrent = row;
        } else {
            selectGridRow(row);
        }
    }
    if (MasterCallMode != 2) {
        if (n > 1 || m_applyToAll) {
            ShowCommentPanel(false);
            // Left raised after the return: while several images are selected the unsaved-change
            // check stays off, until a single selection lowers it again.
            m_selectingByCode = true;
            m_gridRow = 0;
            m_lbGazo->setText(QStringLiteral(
                "※ 複数選択時は『編集登録』ボタンを押す事で画像公開設定を複数の画像に反映させる事ができます。"));
        } else {
            ShowCommentPanel(true);
            m_selectingByCode = false;
            // Remembers which row the editor is about to show, as the next click checks this one
            // for unsaved changes.
            m_gridRow = m_gridCurrent;
            m_lbGazo->setText(QStringLiteral("※ 『編集登録』ボタンを押す事で情報が反映されます。"));
        }
    }
    if (n <= 1 && !m_applyToAll && row > 0)
        ShowImageRecord(m_grid[row - 1].Using);
}

// Takes a copy of the item's values as they are now. Later changes of the item reach the index
// only when the row is added again.
void fPictMast::addGridRow(const cGroupItemPtr &item, int number)
{
    Q_UNUSED(number);
    cPictIndexRow r;
    r.Name = item->Name();
    r.Tag = item->Tag();
    r.Visible = item->Visible();
    r.Key = item->Key();
    r.Index = item->Index();
    r.Order = item->Order();
    r.Number = item->Number();
    r.Using = item->Using();
    m_grid << r;
}

void fPictMast::finishGrid()
{
    if (m_grid.isEmpty() || !m_thumbs)
        return;
    // Stable, so images with the same Order keep the sequence in which they were added. Row
    // numbers change here, which is why the selected thumbnail is looked up again below.
    std::stable_sort(m_grid.begin(), m_grid.end(),
                     [](const cPictIndexRow &a, const cPictIndexRow &b) { return a.Order < b.Order; });
    const QString current = m_thumbs->selected();
    if (current.isEmpty())
        return;
    const cGroupItemPtr item = m_thumbs->ThumbList()->GroupItems()->FindItem(0, current.trimmed(), 1);
    if (!item)
        return;
    // The click is repeated from code to bring index and editor in line with the selection, so it
    // must not raise the unsaved-change question.
    m_selectingByCode = true;
    oThumbnail_PictMastThumbClick(item->Key(), item->Name(), item->Tag());
    m_selectingByCode = false;
}

void fPictMast::oThumbnail_ThumbChangeCount(int count)
{
    Q_UNUSED(count);
    if (!m_thumbs)
        return;
    m_grid.clear();
    m_gridCurrent = 0;
    int n = 0;
    for (const cGroupItemPtr &item : m_thumbs->ThumbList()->GroupItems()->NewEnum()) {
        // Items whose Action is 4 or more get no row, so they cannot be reached from the index;
        // the single-item update applies the same limit.
        if (item->Action() >= 4)
            continue;
        addGridRow(item, ++n);
    }
    finishGrid();
}

void fPictMast::oThumbnail_ThumbOneChange(int count)
{
    Q_UNUSED(count);
    if (!m_thumbs)
        return;
    const cGroupItemsPtr &items = m_thumbs->ThumbList()->GroupItems();
    // Items count from 1, so Item(Count()) is the newest. It must not be in the index yet, because
    // its key is not looked for before the row is added.
    if (items->Count() > 0) {
        const cGroupItemPtr last = items->Item(items->Count());
        if (last && last->Action() < 4)
            addGridRow(last, items->Count());
    }
    finishGrid();
}

// ---------------------------------------------------------------------------------------------------------------
// Registration

bool fPictMast::registerImage(qint32 slot, const QString *comment, const QString *easy, bool hp, qint32 member,
                              const cPictImageRow *asRead, bool *refused)
{
    // A null comment or easy keeps the stored text. A null asRead skips the comparison with what
    // the editor read. refused is set to true only if the row is gone or was changed elsewhere,
    // which lets the caller tell this from a failed move or write.
    const cImageObject &images = cImageObject::Program();
    // Without a stored row the file's present folder has to be assumed from the general publish
    // settings; a stored row replaces both values further down.
    bool presentHp = Thums_HpKokai == 1;
    qint32 presentMember = Thums_Kokai == 2 ? 1 : 0;
    cPictImageRow stored;
    const bool hasRow = readRecord(slot, stored, asRead != nullptr);
    const auto refuse = [&] {
        if (refused)
            *refused = true;
        Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("この画像"), QStringLiteral("登録"),
                                              QStringLiteral("画像を選択し直して")),
                       Mb::OKOnly | Mb::Exclamation, QStringLiteral("データ登録"));
        return false;
    };
    // The editor's values replace the whole record it read: a record another computer saved since keeps that
    // save, before the file is moved; a deleted one has been told of above.
    cImageObject::PhotoRowAsRead readRow;
    if (asRead) {
        if (!hasRow) {
            if (refused)
                *refused = true;
            return false;
        }
        // One differing field is enough to refuse, even if the user did not touch that field.
        if (stored.Hp != asRead->Hp || stored.Member != asRead->Member || stored.Comment != asRead->Comment ||
            stored.EasyComment != asRead->EasyComment)
            return refuse();
        readRow = {asRead->Hp, asRead->Member, asRead->Comment, asRead->EasyComment};
    }
    if (hasRow) {
        presentHp = stored.Hp;
        presentMember = stored.Member;
    }
    // The file moves first: a failed move leaves the row as it was, and a failed row write takes the file back,
    // so the row always names the folder its file is in.
    const bool moved = Err::Catch(
        [&] {
            cImageObject::Program().MovingThumsData(Thums_BukkenNo, slot, Thums_Bunrui, hp, member, presentHp,
                                                    presentMember);
        },
        [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString()); });
    if (!moved)
        return false;
    // Without a row there is nothing to update, so moving the file completes the job and the texts
    // are not used.
    if (!hasRow)
        return true;
    const QString c = comment ? *comment : stored.Comment;
    const QString s = easy ? *easy : stored.EasyComment;
    bool changed = false;
    // The row may still change between the comparison above and this write. The values read go
    // along, and changed reports that case.
    if (images.PhotoData_DBEditTroku(Thums_BukkenNo, slot, c, s, hp, member, asRead ? &readRow : nullptr, &changed)) {
        // Renews the copy for the image on show; otherwise a second registration of it would be
        // refused because of the first one.
        if (slot == m_shownSlot)
            readRecord(slot, m_shownRecord, false);
        return true;
    }
    Err::Catch(
        [&] {
            // The same move with old and new flags exchanged. A file moved from public to
            // non-public goes back to public.
            cImageObject::Program().MovingThumsData(Thums_BukkenNo, slot, Thums_Bunrui, presentHp, presentMember, hp,
                                                    member);
        },
        [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString()); });
    if (changed)
        return refuse();
    return false;
}

void fPictMast::pbTouroku_Click()
{
    const int remembered = m_gridCurrent;
    setEnabled(false);
    // Enables the window again on every way out, including the early return after a refusal.
    auto enable = qScopeGuard([this] { setEnabled(true); });
    QStringList slotList;
    qint32 slot = 0;
    if (m_applyToAll) {
        ApplyPublishToAllImages();
    } else {
        const bool hp = m_srHpopen->isChecked();
        const qint32 member = m_srPictOpen->isChecked() ? 1 : 0;
        int selectedRows = 0;
        for (const cPictIndexRow &r : m_grid)
            selectedRows += r.Selected ? 1 : 0;
        if (selectedRows <= 1) {
            if (remembered >= 1 && remembered <= m_grid.size()) {
                slot = m_grid[remembered - 1].Using;
                const QString comment = m_txtComment->toPlainText();
                const QString easy = m_txtEasyComment->text();
                bool refused = false;
                // The comparison copy fits only the image on show; for another slot null is passed
                // and no comparison takes place.
                registerImage(slot, &comment, &easy, hp, member, slot == m_shownSlot ? &m_shownRecord : nullptr,
                              &refused);
                if (refused)
                    return;
                slotList << QString::number(slot);
            }
        } else if (m_thumbs && !m_thumbs->selected().isEmpty()) {
            for (const QString &key : m_thumbs->SelectedThumbs()) {
                const int row = gridRowOfKey(key);
                if (row <= 0)
                    continue;
                slot = m_grid[row - 1].Using;
                // Only the publish settings are shared among the selected images; the null texts
                // let each keep its own comments.
                registerImage(slot, nullptr, nullptr, hp, member);
                slotList << QString::number(slot);
            }
        }
    }
    if (IPictMastOwner *owner = Owner()) {
        owner->UpdateGazouCode(Thums_BukkenNo, slot, Thums_Bunrui, QStringLiteral("1"), QStringLiteral("画像保存"));
        owner->UpdateDragAndDropScroll_Add(m_imageKind, true, slotList.join(QLatin1Char(',')));
    }
}

void fPictMast::ApplyPublishToAllImages()
{
    const bool hp = m_srHpopen->isChecked();
    const qint32 member = m_srPictOpen->isChecked() ? 1 : 0;
    QueryImageRecords();
    // The loop walks its own list, so a refill of m_rows cannot disturb it. The copy is cheap, as
    // QList shares its data until one side changes.
    const QList<cPictImageRow> rows = m_rows;
    for (const cPictImageRow &r : rows)
        registerImage(cImageObject::PictureFolder(m_imageKind, r.Order).toInt(), &r.Comment, &r.EasyComment, hp,
                      member);
    QueryImageRecords();
}

void fPictMast::chkAllData_Click(bool checked)
{
    if (checked) {
        Prompt::MsgBox(QStringLiteral("チェックを付けた場合全ての画像が変更対象になります"),
                       Mb::OKOnly | Mb::Information, QStringLiteral("全て変更対象"));
        m_applyToAll = true;
        // Reads m_applyToAll, so the flag has to be set before this call.
        ClearRecordEditor();
        m_frComment->hide();
        return;
    }
    m_applyToAll = false;
    // Several images are still selected, so there is no single record to bring back into the
    // editor.
    if (m_thumbs && m_thumbs->IsMultiSelectCount() > 1)
        return;
    ClearRecordEditor();
    m_frComment->show();
    m_gridRow = 1;
    if (m_grid.isEmpty())
        return;
    selectGridRow(1);
    m_thumbs->SetSelected(m_grid[0].Key);
    ShowImageRecord(m_grid[0].Using);
}

// ---------------------------------------------------------------------------------------------------------------
// The thumbnail menu and its selection commands

QMenu *fPictMast::ThumbnailMenu(int selectedCount)
{
    // With nothing selected only mnu_Input remains; with several, the two entries that need a
    // single image are taken out again.
    for (QAction *a : std::as_const(m_menuItems))
        a->setVisible(selectedCount >= 1);
    if (selectedCount > 1) {
        m_menuItems[QStringLiteral("mnu_Open")]->setVisible(false);
        m_menuItems[QStringLiteral("Division")]->setVisible(false);
    }
    if (selectedCount == 0)
        m_menuItems[QStringLiteral("mnu_Input")]->setVisible(true);
    return m_menu;
}

void fPictMast::mnu_AllSelect_Click()
{
    if (m_grid.isEmpty() || !m_thumbs)
        return;
    m_thumbs->AllSelect();
    // Selecting from code goes through the click handler too, which sets the marks and the panel.
    // It ignores name and tag, so empty strings will do.
    oThumbnail_PictMastThumbClick(m_thumbs->selected(), QString(), QString());
    if (m_thumbs->IsMultiSelectCount() > 1) {
        ClearRecordEditor();
        m_frComment->hide();
        m_selectingByCode = false;
        return;
    }
    ClearRecordEditor();
    if (!m_applyToAll)
        m_frComment->show();
    m_gridRow = 1;
    selectGridRow(1);
    m_thumbs->SetSelected(m_grid[0].Key);
    ShowImageRecord(m_grid[0].Using);
    m_selectingByCode = true;
}

void fPictMast::mnu_ReverseSelect_Click()
{
    if (m_grid.isEmpty() || !m_thumbs)
        return;
    m_thumbs->ReverceSelect();
    oThumbnail_PictMastThumbClick(m_thumbs->selected(), QString(), QString());
    if (m_thumbs->IsMultiSelectCount() > 1) {
        m_tools[QStringLiteral("ID_Open")]->setEnabled(false);
        m_tools[QStringLiteral("ID_Plan")]->setEnabled(false);
        m_frComment->hide();
        return;
    }
    ClearRecordEditor();
    m_tools[QStringLiteral("ID_Open")]->setEnabled(true);
    m_tools[QStringLiteral("ID_Plan")]->setEnabled(true);
    if (!m_applyToAll)
        m_frComment->show();
    m_gridRow = 1;
    selectGridRow(1);
    m_thumbs->SetSelected(m_grid[0].Key);
    ShowImageRecord(m_grid[0].Using);
}
