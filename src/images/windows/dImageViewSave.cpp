// The image window's save: the JPEG set of the slot's kind, the quality found for a file size, the write that
// leaves the old file whole when it fails, the guard against a picture or comments another computer stored since,
// the save into the slot and elsewhere, and the delete of the slot's file.
#include "contracts/PictMastNeighbours.h"
#include "core/cWaitCursor.h"
#include "images/windows/ImageViewHelpers.h"
#include "images/windows/cImageKitView.h"
#include "images/windows/dImageViewEx.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/mShlwVB.h"
#include "core/mWin32Api.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cRowStamp.h"
#include "data/mDbUtilities.h"
#include "data/mShellTv.h"
#include "images/mImageComments.h"
#include "images/processing/mImageEdits.h"
#include "paint/JpegWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSaveFile>

using ImageViewHelpers::kSaveError;

namespace {
std::function<bool(const QString &, const QString &)> &fileHook()
{
    static std::function<bool(const QString &, const QString &)> h;
    return h;
}
bool stepFails(const QString &step, const QString &path)
{
    return fileHook() && fileHook()(step, path);
}

// The file at the path whatever the letter case of its name, empty when there is none.
QString StoredFile(const QString &path)
{
    const QString found = cImageObject::Existing(path);
    return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

// What a save compares the slot's file by: the digest of its bytes, empty when there is no file.
QByteArray FileDigest(const QString &path)
{
    const QString found = StoredFile(path);
    if (found.isEmpty())
        return {};
    QFile f(found);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return QByteArrayLiteral("?");
    return hash.result();
}
} // namespace

void dImageViewEx::SetFileStepHook(std::function<bool(const QString &, const QString &)> hook)
{
    fileHook() = std::move(hook);
}

// ---------------------------------------------------------------------------------------------------------------
// Saving

cJpegParams dImageViewEx::GetJpegParams(int category) const
{
    if (mExtendMode)
        return m_params.value(QStringLiteral("MASTER"));
    const int kind = category < 0 ? cImageObject::Photo_GroupGet(m_imgIndex) : category;
    if (kind == 0 || kind == 1 || kind == 2 || kind == 4)
        return m_params.value(QStringLiteral("PARAMS") + QString::number(kind));
    return m_params.value(QStringLiteral("MASTER"));
}

QByteArray dImageViewEx::encode(int quality, int subsampling, bool progressive) const
{
    const QImage &img = m_view->Image();
    return JpegWriter::Encode(img.hasAlphaChannel() ? mImageEdits::To24Bits(img) : img, quality, subsampling,
                              progressive);
}

int dImageViewEx::FindQualityForSize(int targetKB, int subsampling, bool progressive)
{
    if (!m_view->HasImage())
        return 0;
    m_view->SetBusy(true);
    cWaitCursor wait;
    const bool wasEnabled = isEnabled();
    setEnabled(false);
    int found = 0;
    for (int q = 100; q >= 1; --q) {
        if (m_busyTitle)
            m_busyTitle->setValue(100 - q);
        const QByteArray bytes = encode(q, subsampling, progressive);
        if (bytes.isEmpty())
            break;
        if (bytes.size() <= qint64(targetKB) * 1000) {
            found = q;
            break;
        }
    }
    setEnabled(wasEnabled);
    wait.Release();
    m_view->SetBusy(false);
    return found;
}

// Written beside the target and renamed over it, so that a failed write leaves the old file whole.
bool dImageViewEx::writeInPlace(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    bool ok = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    if (ok && stepFails(QStringLiteral("rename"), path)) {
        f.cancelWriting();
        ok = false;
    }
    ok = ok && f.commit();
    if (!ok) {
        f.cancelWriting();
        Prompt::MsgBox(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。\r\nエラーコード：") +
                           QString::number(f.error()),
                       Mb::Critical, kSaveError);
    }
    return ok;
}

bool dImageViewEx::SaveImage(const QString &given, const cJpegParams &p)
{
    QString path = given;
    if (!m_view->HasImage()) {
        Prompt::MsgBox(QStringLiteral("保存可能な画像が読み込まれていません。"), Mb::Critical, kSaveError);
        return false;
    }
    if (path.isEmpty()) {
        QString start = OutputDirectory;
        if (start.isEmpty() || !QFileInfo(start).isDir())
            start = mShlwVB::AddBackslash(gAppPath) + cImageObject::Program().TEMPSourcePath();
        path = Prompt::Get()->ChooseSaveFile(QStringLiteral("名前を付けて保存"), start,
                                             mSaveFileTypes.startsWith(u'*')
                                                 ? QStringLiteral("すべてのファイル (*);;JPEG (*.jpg)")
                                                 : QStringLiteral("JPEG (*.jpg)"));
        if (path.isEmpty())
            return false;
    }
    if (!mExtendMode && !mPhotoFolder.isEmpty() && !QFileInfo(mPhotoFolder).isDir())
        QDir().mkdir(mPhotoFolder);
    int quality = p.JpegQuantum;
    if (p.SavePriority != 0) {
        quality = FindQualityForSize(p.JpegFileSize, p.JpegSubsamp, p.JpegProgressive != 0);
        if (quality <= 0) {
            Prompt::MsgBox(QStringLiteral("指定のファイルサイズに保存できません。\r\n画質を指定して保存するか、画像サイ"
                                          "ズを小さくしてください。"),
                           Mb::Critical, kSaveError);
            return false;
        }
    }
    const QByteArray bytes = encode(qBound(1, quality, 100), p.JpegSubsamp, p.JpegProgressive != 0);
    if (bytes.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。\r\nエラーコード：1"), Mb::Critical,
                       kSaveError);
        return false;
    }
    // A picture another computer stored in the slot since the window took it stands: nothing is saved. One deleted
    // meanwhile is written again, as a row deleted meanwhile is registered again below.
    const bool intoSlot = path == mSavePath;
    if (intoSlot && saveTargetReplaced()) {
        Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("この画像"), QStringLiteral("保存"),
                                              QStringLiteral("画像を開き直して")),
                       Mb::OKOnly | Mb::Exclamation, kSaveError);
        return false;
    }
    // An edit of comments another computer saved since the opening saves nothing, the picture neither; a row
    // deleted meanwhile is registered again below with the comments shown.
    if (!mExtendMode && m_commentsRead) {
        int state = 0;
        try {
            state = mImageComments::StoredState(commentKey(), readCommentsKept());
        } catch (const TvError &) {
        }
        if (state == 2) {
            m_commentsRead = false;
        } else if (state == 1 && commentsEdited()) {
            tellCommentsSavedElsewhere();
            return false;
        }
    }
    if (!writeInPlace(path, bytes))
        return false;
    if (intoSlot)
        m_targetSeen = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    if (mExtendMode)
        return true;
    cImageObject &cat = cImageObject::Program();
    storeDefaultEasyComments();
    cat.PhotoData_EasyCommentSet();
    cat.PhotoData_DBTroku(Number, m_imgUpload, m_imgMember != 0, m_imgIndex);
    writeComments();
    return true;
}

void dImageViewEx::stampBuilding()
{
    if (!m_buildingOwner)
        return;
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    mDbUtilities::StampTouUpdate(Number, 1, db);
}

bool dImageViewEx::saveToSlot()
{
    if (!SaveImage(mSavePath, GetJpegParams(-1)))
        return false;
    mWin32Api::TouchFileTime(mSavePath);
    const bool wasNew = m_newImage;
    m_newImage = m_modified = false;
    if (mExtendMode) {
        stampBuilding();
        return true;
    }
    if (wasNew) {
        const QString plan = StoredFile(cImageObject::Program().PlanPath(Number, m_imgIndex));
        if (!plan.isEmpty())
            QFile::remove(plan);
    }
    if (IImageViewOwner *o = owner()) {
        o->UpdateGazouCode(Number, m_imgIndex, Class, QStringLiteral("1"), QStringLiteral("画像保存"));
        o->UpdateGazouScroll_Add(Number, m_imgIndex);
    }
    return true;
}

// The failure mark tells the close and move questions that the save did not complete.
void dImageViewEx::cmdSave()
{
    mToolState = 0;
    mSaveFailed = false;
    if (!saveToSlot()) {
        mSaveFailed = true;
        return;
    }
    if (mSavingFromPrompt)
        return;
    m_closing = true;
    if (isVisible())
        done(0);
    unloadWindow();
}

void dImageViewEx::cmdAsSave()
{
    SaveImage(QString(), GetJpegParams(-1));
}

void dImageViewEx::cmdDelete()
{
    // A file already gone (deleted by another computer, or by hand) leaves nothing to delete: nothing is asked,
    // nothing said, and the slot's row stays.
    if (StoredFile(mSavePath).isEmpty())
        return;
    if (Prompt::MsgBox(QStringLiteral("画像ファイルを削除します。\r\nよろしいですか？"),
                       Mb::OKCancel | Mb::Question | Mb::DefaultButton2, QStringLiteral("ファイル削除")) != Mb::OK)
        return;
    if (mExtendMode)
        stampBuilding();
    // A file that cannot be removed keeps its row and the window: nothing is reported as deleted.
    const auto cannotDelete = [this] {
        Prompt::MsgBox(QStringLiteral("画像ファイルを削除できませんでした。\r\n") + mSavePath, Mb::Critical,
                       QStringLiteral("ファイル削除"));
    };
    if (QFile::exists(mSavePath) && stepFails(QStringLiteral("remove"), mSavePath)) {
        cannotDelete();
        return;
    }
    if (mExtendMode) {
        if (QFile::exists(mSavePath) && !QFile::remove(mSavePath)) {
            cannotDelete();
            return;
        }
    } else {
        // The slot's files go as the catalogue names them: the image and, for a floor-plan slot, its plan file.
        cImageObject &cat = cImageObject::Program();
        try {
            cat.SetSymbolIndex(symbol);
            // The slot's publication as this window opened it, which named the file shown.
            SlotFlags hp(m_imgIndex + 1, false);
            SlotCodes member(m_imgIndex + 1, 0);
            hp[m_imgIndex] = m_imgUpload;
            member[m_imgIndex] = m_imgMember;
            cat.Delete(Number, m_imgIndex, Class, hp, member);
        } catch (const TvError &) {
            cannotDelete();
            return;
        }
        if (QFile::exists(mSavePath)) {
            cannotDelete();
            return;
        }
        cat.PhotoData_DBDelete(Number, m_imgIndex);
        if (IImageViewOwner *o = owner()) {
            o->UpdateGazouCode(Number, m_imgIndex, Class, QStringLiteral("0"), QStringLiteral("画像削除"));
            o->UpdateGazouScroll_Delete(Number, m_imgIndex);
        }
    }
    m_newImage = m_modified = false;
    m_closing = true;
    if (isVisible())
        done(0);
    unloadWindow();
}

void dImageViewEx::noteSaveTarget()
{
    m_targetSeen = FileDigest(mSavePath);
}

bool dImageViewEx::saveTargetReplaced() const
{
    const QByteArray now = FileDigest(mSavePath);
    return !now.isEmpty() && now != m_targetSeen;
}
