// The image window's four entry points and the opening of a file: its page, the checks of its kind and size, the
// Exif notice, the 24-bit copy shown, and the resolution made equal across for a newly opened image.
#include "images/windows/ImageViewHelpers.h"
#include "images/windows/cImageKitView.h"
#include "images/windows/dImageViewEx.h"
#include "images/windows/dMultiPageSel.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/mShlwVB.h"
#include "data/cImageObject.h"
#include "images/processing/mImageEdits.h"
#include "images/thumbs/mThumbFiles.h"
#include "paint/JpegWriter.h"
#include "paint/mImageHeader.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

using ImageViewHelpers::fillComment;
using ImageViewHelpers::kCaption;

namespace {
const QString kOpenError = QStringLiteral("ファイルオープンエラー");
const QString kOpenFailed = QStringLiteral("ファイルオープン時にエラーが発生しました。");

// Codes shown to the user: 1 is given directly by the steps below, and a QImageReader error is
// shifted up by one, so that its UnknownError (0) reads as 1 and InvalidDataError (4) as 5.
QString errorCode(int code)
{
    return kOpenFailed + QStringLiteral("\r\nエラーコード：") + QString::number(code);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Entry points

QString dImageViewEx::OpenDlg(qint32 owner, const QString &fileName)
{
    // The folder as it stood on entry, handed back when no file opens. After a successful opening
    // the return is InitDirectory, which OpenImageFile sets to the folder of the opened file and a
    // later open inside the window can move again.
    const QString given = InitDirectory;
    mExtendMode = false;
    mViewMode = false;
    mOwnerHwnd = owner;
    cImageObject &cat = cImageObject::Program();
    cat.SetSymbolIndex(symbol);
    // The save goes to the slot's own path, while the picture shown comes from fileName. The two
    // meet only when the user saves.
    mSavePath = cat.ImagePath(Number, m_imgIndex, Class, m_imgUpload, m_imgMember);
    mPhotoFolder = cat.PhotoFolderPath(Number, m_imgIndex, Class, m_imgUpload, m_imgMember);
    // A file the slot holds under other letter case is the one the save replaces, not one left beside it.
    if (const QString existing = cImageObject::Existing(mSavePath); !existing.isEmpty())
        mSavePath = existing;
    loadWindow();
    SetZoomStep(8);
    // An empty fileName makes OpenImageFile ask for one. A cancelled choice or a refused file ends
    // here, before the window is ever shown.
    if (!OpenImageFile(fileName, -1)) {
        unloadWindow();
        return given;
    }
    // Takes the digest of the slot's file as it is now, so mSavePath must be final by this point,
    // letter case included. SaveImage compares against it to notice a picture stored by another
    // computer meanwhile.
    noteSaveTarget();
    equalizeResolution();
    // Marks the picture as not yet stored: the move question is then asked even without an edit,
    // and saveToSlot removes the slot's plan file after the save.
    m_newImage = true;
    ApplyAutoEditsOnOpen();
    fillComment(m_shortComment, PresetEasyComment(m_imgIndex));
    setupToolbar(true, true, false);
    setSymbolPanel();
    showModal();
    return InitDirectory;
}

int dImageViewEx::ViewDlg(qint32 owner, bool edit, bool plan)
{
    mExtendMode = false;
    mViewMode = true;
    // Editing without a SystemDataFile is refused by a throw before any window is loaded. Plain
    // viewing goes on.
    if (SystemDataFile.isEmpty() && edit)
        throw TvError(17, QStringLiteral("この操作は実行できません。"));
    mViewResult = 0;
    mOwnerHwnd = owner;
    cImageObject &cat = cImageObject::Program();
    cat.SetSymbolIndex(symbol);
    if (cat.Check(Number, m_imgIndex, Class, m_imgUpload, m_imgMember)) {
        Prompt::MsgBox(QStringLiteral("画像ファイルが見つかりません。"), Mb::Critical, kCaption);
        return 0;
    }
    mSavePath = cat.ImagePath(Number, m_imgIndex, Class, m_imgUpload, m_imgMember);
    mPhotoFolder = cat.PhotoFolderPath(Number, m_imgIndex, Class, m_imgUpload, m_imgMember);
    loadWindow();
    SetZoomStep(8);
    // A file stored under other letter case (copied from Windows) is the one shown, saved over and deleted.
    const QString existing = cImageObject::Existing(mSavePath);
    if (!existing.isEmpty())
        mSavePath = existing;
    if (!OpenImageFile(mSavePath, -1)) {
        unloadWindow();
        return 0;
    }
    noteSaveTarget();
    m_newImage = false;
    setupToolbar(false, edit, plan);
    // Has to follow OpenImageFile, which clears m_modified, because this call sets it again for an
    // unregistered slot. It also fills the lists that CanMoveTo counts below.
    loadKindRecords(edit);
    if (edit) {
        const bool missing = IsRecordMissing();
        // Save starts enabled just for a slot without a row, where saving registers the picture
        // even though nothing was edited.
        m_tools[QStringLiteral("ID_Save")]->setEnabled(missing);
        if (missing) {
            m_tools[QStringLiteral("ID_MoveLeft")]->setVisible(false);
            m_tools[QStringLiteral("ID_MoveRight")]->setVisible(false);
        }
    }
    // Slots 1 and 4 offer no move to the left and slot 12 none to the right, whatever the lists
    // hold. For the other slots the position in the lists decides.
    if (m_imgIndex != 1 && m_imgIndex != 4)
        m_tools[QStringLiteral("ID_MoveLeft")]->setEnabled(CanMoveTo(QStringLiteral("ID_MoveLeft")));
    else
        m_tools[QStringLiteral("ID_MoveLeft")]->setEnabled(false);
    m_tools[QStringLiteral("ID_MoveRight")]->setEnabled(m_imgIndex != 12 && CanMoveTo(QStringLiteral("ID_MoveRight")));
    // For slots 0 and 9 no comments are read, so this step leaves their boxes and m_commentsRead
    // as they were.
    if (m_imgIndex != 0 && m_imgIndex != 9)
        readComments();
    setWindowTitle(GetWindowTitle());
    setSymbolPanel();
    setFilePanel();
    showModal();
    return mViewResult;
}

QString dImageViewEx::ExtendOpenDlg(qint32 owner, const QString &savePath, const QString &fileName)
{
    const QString given = InitDirectory;
    mExtendMode = true;
    mOwnerHwnd = owner;
    // The target is the caller's path and no slot: SaveImage in this mode writes the file and
    // returns before any row or comment is touched.
    mSavePath = savePath;
    loadWindow();
    SetZoomStep(8);
    if (!OpenImageFile(fileName, -1)) {
        unloadWindow();
        return given;
    }
    noteSaveTarget();
    equalizeResolution();
    m_newImage = true;
    ApplyAutoEditsOnOpen();
    setupToolbar(true, true, false);
    showModal();
    return InitDirectory;
}

int dImageViewEx::ExtendViewDlg(qint32 owner, const QString &filePath, bool edit)
{
    mExtendMode = true;
    if (SystemDataFile.isEmpty() && edit)
        throw TvError(17, QStringLiteral("この操作は実行できません。"));
    mOwnerHwnd = owner;
    mViewResult = 0;
    if (!QFileInfo::exists(filePath)) {
        Prompt::MsgBox(QStringLiteral("画像ファイルが見つかりません。"), Mb::Critical, kCaption);
        return 0;
    }
    loadWindow();
    SetZoomStep(8);
    // The file shown is also the one a save replaces, hence the digest taken after the opening is
    // that of the picture on screen.
    mSavePath = filePath;
    if (!OpenImageFile(filePath, -1)) {
        unloadWindow();
        return 0;
    }
    noteSaveTarget();
    m_newImage = false;
    setupToolbar(false, edit, false);
    setFilePanel();
    showModal();
    return 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Opening

bool dImageViewEx::readPage(const QString &path, int page, QImage &out)
{
    QImageReader reader(path);
    // Page 0 is read without a jump, since the reader already stands there and formats without
    // page support answer false to any jump.
    if (page > 0 && !reader.jumpToImage(page)) {
        Prompt::MsgBox(errorCode(1), Mb::Critical, kOpenError);
        return false;
    }
    // A side of none across is said as such: Qt's readers take no such file and would report a failed read.
    if (const auto stated = mImageHeader::StatedSize(path, qMax(0, page));
        stated && (stated->width() <= 0 || stated->height() <= 0)) {
        Prompt::MsgBox(mThumbFiles::SizeRefusal(*stated), Mb::Exclamation, kOpenError);
        return false;
    }
    // The size comes from the header where the format allows it, so a picture too large is refused
    // before its pixels are decoded. An invalid size skips that check and leaves the verdict to
    // read().
    const QSize size = reader.size();
    if (!reader.canRead()) {
        Prompt::MsgBox(errorCode(int(reader.error()) + 1), Mb::Critical, kOpenError);
        return false;
    }
    if (size.isValid()) {
        const QString refusal = mThumbFiles::SizeRefusal(size);
        if (!refusal.isEmpty()) {
            Prompt::MsgBox(refusal, Mb::Exclamation, kOpenError);
            return false;
        }
    }
    out = reader.read();
    if (out.isNull()) {
        Prompt::MsgBox(errorCode(int(reader.error()) + 1), Mb::Critical, kOpenError);
        return false;
    }
    return true;
}

// An empty path asks the user. With page -1 a file of several pages brings up the page choice,
// while 0 or more takes that page unasked; a file of one page ignores the argument. Every failure
// returns before SetImage, so the picture on screen, m_imageFile and InitDirectory stay as they
// were, and openEntry needs only to put m_imgIndex back.
bool dImageViewEx::OpenImageFile(const QString &given, int page)
{
    QString path = given;
    if (path.isEmpty()) {
        QString start = InitDirectory;
        if (start.isEmpty() || !QFileInfo(start).isDir())
            start = mShlwVB::AddBackslash(gAppPath) + cImageObject::Program().TEMPSourcePath();
        // Turns a list such as "jpg;bmp" into the filter "*.jpg *.bmp"; empty parts between
        // semicolons are dropped.
        QStringList patterns;
        for (const QString &e : mOpenFileTypes.split(u';', Qt::SkipEmptyParts))
            patterns << QStringLiteral("*.") + e;
        path = Prompt::Get()->ChooseOpenFile(QStringLiteral("ファイルを開く"), start,
                                             QStringLiteral("画像ファイル (") + patterns.join(u' ') + u')');
        if (path.isEmpty())
            return false;
    }
    const QString folder = mShlwVB::FindPathName(path, true);
    static const QRegularExpression names(QStringLiteral("jpg|jpeg|bmp|png|pcx|fpx|tif|tiff|gif"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!names.match(path).hasMatch()) {
        Prompt::MsgBox(QStringLiteral("このファイルは読み込み対象外です。\r\n") + path, Mb::Critical, kOpenError);
        return false;
    }
    QImage img;
    // The first page is read before the page question, so an unreadable or oversized file is
    // refused without asking for a page.
    if (!readPage(path, 0, img))
        return false;
    mThumbFiles::PageInfo info = mThumbFiles::ReadPageInfo(path, 0);
    int chosen = 0;
    if (info.pages > 1 && page == -1) {
        dMultiPageSel sel(this);
        const int answer = sel.ShowDlg(path);
        // A negative answer means no page was taken; ErrorCode then separates a failure, which is
        // reported, from a plain cancel. Answer 0 keeps the page already read.
        if (answer < 0) {
            if (sel.ErrorCode() != 0)
                Prompt::MsgBox(errorCode(sel.ErrorCode()), Mb::Critical, kOpenError);
            return false;
        }
        chosen = answer;
    } else if (info.pages > 1 && page >= 0) {
        chosen = page;
    }
    if (chosen > 0) {
        if (!readPage(path, chosen, img)) {
            Prompt::MsgBox(errorCode(1), Mb::Critical, kOpenError);
            return false;
        }
        // Bit depth can differ from page to page, so the status text needs the details of the
        // chosen one.
        info = mThumbFiles::ReadPageInfo(path, chosen);
    }
    QFile f(path);
    QByteArray head;
    // An Exif block stands near the start of a JPEG, so the first 262144 bytes are examined rather
    // than the whole file. If the file cannot be opened here, head stays empty.
    if (f.open(QIODevice::ReadOnly))
        head = f.read(256 * 1024);
    if (JpegWriter::HasExif(head) && !mExifNoted) {
        Prompt::MsgBox(
            QStringLiteral("読み込まれた画像はExif(付属情報付きJpeg)です。\r\n\r\nTavroでは付属情報を除いて"
                           "ノーマルなJpegファイルとして保存します。\r\n(読込元ファイルには影響がありません。)"),
            Mb::Information, QStringLiteral("Exif(Jpeg)画像が読み込まれました"));
        mExifNoted = true;
    }
    // Taken from the picture as read, before the 24-bit copy: an 8-bit palette image is reported
    // as 8 bits, not as the depth it is shown in.
    const int bits = info.bitDepth > 0 ? info.bitDepth : img.depth();
    // 32-bit pixels without alpha are 24-bit colour already: kept as read, they paint and encode without a copy.
    const QImage rgb = img.format() == QImage::Format_RGB32 ? img : mImageEdits::To24Bits(img);
    if (rgb.isNull()) {
        Prompt::MsgBox(errorCode(1), Mb::Critical, kOpenError);
        return false;
    }
    m_view->SetImage(rgb);
    // Dots per metre to dots per inch: 3780 × 0.0254 gives about 96.
    m_view->SetResolution(img.dotsPerMeterX() * 0.0254, img.dotsPerMeterY() * 0.0254);
    m_imageFile = QFileInfo(path).absoluteFilePath();
    m_openedPage = chosen;
    if (!folder.isEmpty())
        InitDirectory = folder;
    m_modified = false;
    editOpened(rgb);
    // Zoom mode 0 becomes 3; another mode is kept, so it carries over from one picture to the
    // next.
    setZoom(m_zoomMode == 0 ? 3 : m_zoomMode, m_zoomFactor, false);
    m_fileBits = bits;
    setStatus(3, QStringLiteral("画像ｻｲｽﾞ : %1 × %2 × %3bit").arg(img.width()).arg(img.height()).arg(bits));
    const qint64 bytes = QFileInfo(path).size();
    setStatus(4, QStringLiteral("ﾌｧｲﾙｻｲｽﾞ : ") + mShlwVB::FormatKBSize(double(bytes)) + QStringLiteral(" ( ") +
                     QLocale(QLocale::English).toString(bytes) + QStringLiteral(" バイト )"));
    return true;
}

void dImageViewEx::equalizeResolution()
{
    const QImage &img = m_view->Image();
    if (img.isNull())
        return;
    // Rounding to whole dots per inch keeps tiny differences from causing a resize: 3780 and 3779
    // per metre both give 96. A missing resolution, read as 0, leaves the picture alone.
    const double x = std::round(img.dotsPerMeterX() * 0.0254), y = std::round(img.dotsPerMeterY() * 0.0254);
    if (x == y || x <= 0 || y <= 0)
        return;
    // The coarser direction is stretched to match the finer one, so no pixels are given up at this
    // step. 1600 × 1000 pixels at 200 × 100 dpi become 1600 × 2000 at 200 dpi.
    double w = img.width(), h = img.height();
    if (x > y)
        h = h * x / y;
    else
        w = w * y / x;
    // Caps each side at 4096 with the proportions kept: 1600 × 6000 becomes 1092 × 4096. The other
    // side must be scaled before this one is overwritten. The width check comes second and can
    // only lower the height further, so both limits hold at the end.
    if (h > 4096) {
        w = w * 4096 / h;
        h = 4096;
    }
    if (w > 4096) {
        h = h * 4096 / w;
        w = 4096;
    }
    QImage resized = mImageEdits::Resized(img, int(std::nearbyint(w)), int(std::nearbyint(h)));
    if (resized.isNull())
        return;
    // 200 dpi is stored as 7874 dots per metre, which rounds back to 200 both ways, so a second
    // pass would change nothing.
    const int dpm = int(std::round(qMax(x, y) / 0.0254));
    resized.setDotsPerMeterX(dpm);
    resized.setDotsPerMeterY(dpm);
    m_view->SetImage(resized);
    m_view->SetResolution(qMax(x, y), qMax(x, y));
    editOpened(resized);
}

void dImageViewEx::cmdOpen()
{
    // The empty path brings up the file dialog. mSavePath is not touched, so the new picture is
    // still saved where the former one would have been.
    if (OpenImageFile(QString(), -1))
        newFileOpened();
}

// A file opened by the command or a drop: no tool stays on the new image (the edit bar's drawing aside), then the
// automatic edits run.
void dImageViewEx::newFileOpened()
{
    // Comes before the automatic edits, so that they work on the picture in its final proportions.
    equalizeResolution();
    m_newImage = true;
    ShowToolPanel(false, -1);
    leaveSelectionTools();
    m_view->ClearSelection();
    if (mToolState != 1)
        mToolState = 0;
    ApplyAutoEditsOnOpen();
}
