/*
 * Exchanges the pictures of two slots, in the image files as well as in the database rows, and
 * keeps small preview files for display. A longer move is a chain of such exchanges between
 * neighbouring slots. Each exchange looks up both rows, copies their files to a work folder,
 * writes them to their new places and commits the new order last, so a failure can be undone from
 * the copies. An exchange deletes the previews of both slots, so RefreshSlotPreviews has to run
 * afterwards to show them again.
 */
#include "images/order/cPictMoveStore.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/mWin32Api.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "images/order/cPictMoveGrid.h"
#include "paint/cImagingHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

void RemoveMatching(const QString &folder, const QString &pattern)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList({pattern}, QDir::Files | QDir::Hidden)) {
        QFile f(dir.filePath(name));
        // Windows refuses to delete a read-only file, so write permission is added first.
        f.setPermissions(f.permissions() | QFile::WriteOwner);
        f.remove();
    }
}

// A name in the work folder not taken by a file another swap left behind.
QString FreeName(const QString &folder, const QString &name)
{
    // If a.jpg is taken, a.jpg.1 is tried next. Nothing is created here, so the name is held only
    // once the caller has written the file.
    QString path = folder + name;
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = folder + name + u'.' + QString::number(n);
    return path;
}

// Whether two names are one file: on a file system that tells letter case apart, K7P4.JPG and k7p4.jpg are two.
bool SameFile(const QString &a, const QString &b)
{
    // With the error code, a missing file makes the answer false instead of throwing, so a target
    // not yet written equals no other file.
    std::error_code ec;
    return std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                       std::filesystem::path(QFile::encodeName(b).toStdString()), ec) &&
           !ec;
}

// One file of a slot that the swap takes out and puts back elsewhere.
struct Taken
{
    QString from; // where it lay
    QString work; // its copy in the work folder
    QString to;   // where it goes
};

} // namespace

cPictMoveStore::cPictMoveStore(cImageObject &images, qint32 no, qint32 kind, qint32 cls, qint32 syubetu)
    : m_images(images), m_no(no), m_kind(kind), m_cls(cls), m_syubetu(syubetu)
{}

QString cPictMoveStore::PreviewFolder() const
{
    // The closing slash matters: callers append file names directly.
    return m_images.APLSourcePath() + m_images.TEMPSourcePath() + QStringLiteral("pict_preview/");
}

QString cPictMoveStore::MoveFolder() const
{
    return PreviewFolder() + QStringLiteral("move/");
}

QString cPictMoveStore::PlanFolder() const
{
    return PreviewFolder() + QStringLiteral("plan/");
}

void cPictMoveStore::PreparePreviewFolders(bool work)
{
    QDir().mkpath(PreviewFolder());
    // Without work folders the call clears old JPEG previews; with them it deletes nothing, so
    // files left by an earlier swap stay.
    if (!work) {
        RemoveMatching(PreviewFolder(), QStringLiteral("*.jpg"));
        return;
    }
    QDir().mkpath(MoveFolder());
    QDir().mkpath(PlanFolder());
}

// Returns 0 when the image cannot be read (after a message) or the preview cannot be written
// (without one), 1 when scaling yields no image, and 3 otherwise. An image that is not a JPEG also
// gives 3, though no preview file is written for it.
int cPictMoveStore::MakePreview(const QString &imagePath, const QString &previewFolder)
{
    const QString preview = previewFolder + QFileInfo(imagePath).fileName();
    // The old preview goes before the image is read, so a failed conversion does not leave an
    // outdated picture on show.
    if (QFileInfo::exists(preview)) {
        QFile f(preview);
        f.setPermissions(f.permissions() | QFile::WriteOwner);
        f.remove();
    }
    QImageReader reader(imagePath);
    // Asked for before read() moves through the file, since detection looks at its contents.
    const QByteArray format = reader.format();
    QImage img;
    if (!reader.read(&img) || img.width() <= 0) {
        Prompt::MsgBox(QStringLiteral("画像変換エラーが発生しました。\r\nErrorNo：") +
                           QString::number(int(reader.error()) + 1) + QStringLiteral("\r\nErrorDescription：") +
                           reader.errorString(),
                       Mb::OKOnly | Mb::Critical, QStringLiteral("画像変換エラー"));
        return 0;
    }
    const QSize size = cImagingHelper::PreviewSize(img.size());
    QImage small = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (small.isNull())
        return 1;
    // QPainter cannot draw on palette images and JPEG stores no transparency, so the pixels are
    // made plain RGB first.
    small = small.convertToFormat(QImage::Format_RGB888);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // writer uses it. The frame is drawn one less than the size: on a width of 100 it covers
        // columns 0 to 99.
        QPainter p(&small);
        p.setPen(Qt::black);
        p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    }
    // The order dialog shows JPEGs only.
    if (format != "jpeg" && format != "jpg")
        return 3;
    QImageWriter writer(preview, "JPEG");
    writer.setQuality(80);
    if (!writer.write(small))
        return 0;
    return 3;
}

// Gives the first row of the slot, by 表示順, whose image passes Check. This lookup also changes
// data: rows of the slot met before it that fail Check are deleted, on a separate connection, so
// they stay deleted even if a later swap fails.
cPictMoveStore::SlotRow cPictMoveStore::FindSlotRow(qint32 slot)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    m_images.SetSymbolIndex(m_syubetu);
    SlotRow row;
    cRecordset rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND 種類=? ORDER BY 表示順 ASC"), {m_no, m_kind});
    QList<qint64> missing;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (cImageObject::PictureFolder(rs.Value(QStringLiteral("種類")).toInt(),
                                        rs.Value(QStringLiteral("表示順")).toInt()) != QString::number(slot))
            continue;
        const bool hp = rs.Value(QStringLiteral("公開")).toInt() != 0;
        const qint32 member = rs.Field(QStringLiteral("画像公開")).toInt();
        const qint64 id = rs.Value(QStringLiteral("ID")).toLongLong();
        if (m_images.Check(m_no, slot, m_cls, hp, member)) {
            missing << id;
            // A failed row does not end the search; another row may map to the same slot.
            continue;
        }
        row = SlotRow{true, hp, member, id};
        break;
    }
    rs.Close();
    // The deletions wait until the recordset is closed, so the table is not changed while it is
    // being read.
    for (qint64 id : missing)
        db.Execute(QStringLiteral("DELETE FROM 画像マスタ WHERE ID=?"), {id});
    return row;
}

void cPictMoveStore::SetSlotOrder(qint32 slot, qint64 id)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    // Changes the row only; the image file keeps its name and place.
    db.Execute(QStringLiteral("UPDATE 画像マスタ SET 表示順=? WHERE ID=?"),
               {qint32(cImageObject::Photo_OrderNumber(slot)), id});
}

// Exchanges the contents of x and y; when only one of them has a file, that one moves and its old
// place becomes empty. The rows change inside a transaction and the files are covered by a list of
// undo steps, because the database cannot take back file operations. An exception reaches the
// caller after the undo steps have run.
void cPictMoveStore::SwapSlots(qint32 x, qint32 y)
{
    const SlotRow rx = FindSlotRow(x);
    const SlotRow ry = FindSlotRow(y);
    m_images.SetSymbolIndex(m_syubetu);
    for (const auto &[slot, row] : {std::pair{x, rx}, std::pair{y, ry}}) {
        if (!row.found)
            continue;
        QFile::remove(PreviewFolder() + m_images.ImageName(m_no, slot));
        // A preview made of a file named in other letter case bears that name.
        const QString image = cImageObject::Existing(m_images.ImagePath(m_no, slot, m_cls, row.hp, row.member));
        if (!image.isEmpty())
            QFile::remove(PreviewFolder() + QFileInfo(image).fileName());
    }
    // The work folders must exist before the copies below are written to them.
    PreparePreviewFolders(true);
    const bool plans = m_kind == 1;

    // What each found slot takes out, and where it goes.
    std::vector<Taken> taken;
    // The target path is built with the picture's own 公開 and 画像公開 values, so these move with it
    // rather than staying with the slot. A row without an image file is left out and keeps its
    // order. For kind 1 the plan file goes along as a second entry.
    auto takeOut = [&](qint32 from, const SlotRow &row, qint32 to) {
        if (!row.found)
            return;
        const QString image = cImageObject::Existing(m_images.ImagePath(m_no, from, m_cls, row.hp, row.member));
        if (image.isEmpty())
            return;
        taken.push_back({image, FreeName(MoveFolder(), m_images.ImageName(m_no, from)),
                         m_images.ImagePath(m_no, to, m_cls, row.hp, row.member)});
        if (plans) {
            const QString plan = cImageObject::Existing(m_images.PlanPath(m_no, from));
            if (!plan.isEmpty())
                taken.push_back(
                    {plan, FreeName(PlanFolder(), m_images.PlanName(m_no, from)), m_images.PlanPath(m_no, to)});
        }
    };
    takeOut(x, rx, y);
    // When both slots are the same, the file is taken once, with the slot's own path as its
    // target.
    if (x != y)
        takeOut(y, ry, x);
    if (taken.empty())
        return;
    // A file of another letter case that lies where a taken one goes and is none of them (one without a row) would
    // be found beside the new one: it goes as the file of that name would be replaced.
    std::vector<Taken> stale;
    for (const Taken &t : taken) {
        const QString found = cImageObject::Existing(t.to);
        // Skips a target with nothing there, one found under exactly the wanted name, anything
        // that is not a file, and a name that differs only in letter case on a file system that
        // treats both as one file.
        if (found.isEmpty() || found == t.to || !QFileInfo(found).isFile() || SameFile(found, t.to))
            continue;
        const bool isTaken =
            std::any_of(taken.begin(), taken.end(), [&](const Taken &o) { return SameFile(o.from, found); });
        const bool listed =
            std::any_of(stale.begin(), stale.end(), [&](const Taken &o) { return SameFile(o.from, found); });
        if (!isTaken && !listed)
            stale.push_back({found, FreeName(MoveFolder(), QFileInfo(found).fileName()), {}});
    }

    // Each step is added after its file operation has succeeded, so the list covers completed
    // operations only.
    std::vector<std::function<void()>> undo;
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cTransaction tx(db);
        // Tells whether the image of x was really taken out, by looking for its target path in the
        // list; otherwise the row must not get a new order.
        const bool xOut = rx.found && std::any_of(taken.begin(), taken.end(), [&](const Taken &t) {
                              return t.to == m_images.ImagePath(m_no, y, m_cls, rx.hp, rx.member);
                          });
        const bool yOut = x != y && ry.found && std::any_of(taken.begin(), taken.end(), [&](const Taken &t) {
                              return t.to == m_images.ImagePath(m_no, x, m_cls, ry.hp, ry.member);
                          });
        const QString order = QStringLiteral("UPDATE 画像マスタ SET 表示順=? WHERE ID=?");
        if (xOut)
            db.Execute(order, {qint32(cImageObject::Photo_OrderNumber(y)), rx.id});
        if (yOut)
            db.Execute(order, {qint32(cImageObject::Photo_OrderNumber(x)), ry.id});

        // 1. Copies of everything taken out or going: the originals stay until the end.
        for (const Taken &t : taken)
            cImageObject::PlaceCopy(t.from, t.work);
        for (const Taken &t : stale)
            cImageObject::PlaceCopy(t.from, t.work);
        // 2. Each target written under a temporary name and renamed into place. A target that is another taken
        // file gets that one back on undo; a new one goes.
        for (const Taken &t : taken) {
            cImageObject::MakeFolder(QFileInfo(t.to).path());
            const Taken *held = nullptr;
            // Looked up before the copy is placed, because afterwards the target path holds the
            // new file and the comparison would no longer find the old one.
            for (const Taken &o : taken)
                if (SameFile(o.from, t.to))
                    held = &o;
            const bool existed = QFileInfo::exists(t.to);
            cImageObject::PlaceCopy(t.work, t.to);
            if (held)
                undo.push_back([to = t.to, w = held->work] { cImageObject::PlaceCopy(w, to); });
            else if (!existed)
                undo.push_back([to = t.to] { QFile::remove(to); });
        }
        // 3. Old files that no target replaced go last, whatever the letter case of their names.
        std::vector<Taken> olds = taken;
        olds.insert(olds.end(), stale.begin(), stale.end());
        for (const Taken &t : olds) {
            // If slots 4 and 5 both have files and trade paths, each old file has been overwritten
            // and nothing is removed. If only 4 has one, its original is removed here, once the
            // copy lies at 5.
            bool replaced = false;
            for (const Taken &o : taken)
                replaced = replaced || SameFile(o.to, t.from);
            if (replaced || !QFileInfo::exists(t.from))
                continue;
            cImageObject::RemoveFile(t.from);
            undo.push_back([from = t.from, w = t.work] { cImageObject::PlaceCopy(w, from); });
        }
        // Committing after the last file operation means that a failure in any of them leaves the
        // new order uncommitted, and a failing commit still gets the files put back.
        tx.Commit();
    } catch (...) {
        // Back as it was; the work copies stay if anything could not be put back.
        bool restored = true;
        // Undo runs backwards: for a move from 4 to an empty 5, the file of 4 is restored first
        // and then the new one at 5 is removed. The transaction and connection are already
        // destroyed here, so only files are handled.
        for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
            try {
                (*it)();
            } catch (...) {
                restored = false;
            }
        }
        // After an incomplete undo, a work copy may be the last one of a picture, so none is
        // deleted.
        if (restored) {
            for (const Taken &t : taken)
                QFile::remove(t.work);
            for (const Taken &t : stale)
                QFile::remove(t.work);
        }
        throw;
    }
    for (const Taken &t : taken) {
        mWin32Api::TouchFileTime(t.to);
        // If this deletion fails, the swap still counts as done; FreeName steers the next one
        // around the leftover.
        QFile::remove(t.work);
    }
    for (const Taken &t : stale)
        QFile::remove(t.work);
}

void cPictMoveStore::RefreshSlotPreviews(qint32 x, qint32 y, QString &previewX, QString &previewY)
{
    // Yields an empty text when the slot has no row, no image file or no usable preview. Because
    // it calls FindSlotRow, a refresh can delete rows too.
    auto one = [this](qint32 slot) -> QString {
        const SlotRow row = FindSlotRow(slot);
        if (!row.found)
            return {};
        const QString image = cImageObject::Existing(m_images.ImagePath(m_no, slot, m_cls, row.hp, row.member));
        if (image.isEmpty() || MakePreview(image, PreviewFolder()) != 3)
            return {};
        const QString preview = PreviewFolder() + m_images.ImageName(m_no, slot);
        // The result 3 does not prove that a file was written, so its existence decides.
        return QFileInfo::exists(preview) ? preview : QString();
    };
    previewX = one(x);
    previewY = one(y);
}

// Carries the picture at a to b by swapping it with each neighbour on the way, which moves the
// pictures passed by one place towards a. For photos from 7 to 14 the path is 7, 8, 13, 14. Each
// swap commits by itself, so an exception midway leaves the earlier steps in place. With a equal
// to b nothing happens.
void cPictMoveStore::MoveWithShift(qint32 a, qint32 b, const std::function<void(qint32, qint32)> &step)
{
    while (a != b) {
        const qint32 next = a < b ? cPictMoveGrid::NextSlot(m_kind, a) : cPictMoveGrid::PrevSlot(m_kind, a);
        SwapSlots(next, a);
        // Reports the old and new slot after each finished swap; an empty function must not be
        // called, as that would throw.
        if (step)
            step(a, next);
        // Stops when the step reaches or jumps over b. For photos with a = 8 and b = 10 the next
        // slot is 13; without this test the loop would go back to 8 and swing between the two
        // forever.
        if ((a < b && next >= b) || (a > b && next <= b))
            break;
        a = next;
    }
}
