/*
 * Carries a picture from file to saved JPEG by passing one shared bitmap, m_image, through
 * opening, resolution correction, resizing, watermarking and encoding. PictureDataDragAndDrop runs
 * these steps in that order, and each step reads what the step before left in m_image. Beside it,
 * m_working and m_sourceSize keep the picture as it was before resizing, so a resize can start
 * from the full pixels. The settings and parameter sets must be loaded before a drop, since they
 * decide which steps run and how the file is encoded. Steps that fail show their own message and
 * return false.
 */
#include "images/processing/cImageCtl.h"

#include "images/processing/mImageSettings.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/mGuid.h"
#include "core/mWin32Api.h"
#include "data/cImageObject.h"
#include "images/processing/mImageProcessRules.h"
#include "paint/JpegWriter.h"
#include "paint/cImagingHelper.h"
#include "paint/mImageHeader.h"
#include "paint/mPcxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>

using cImagingHelper::RoundEven;

namespace {

const QString kOpenTitle = QStringLiteral("ファイルオープンエラー");
const QString kResizeTitle = QStringLiteral("リサイズ実行エラー");
const QString kMarkTitle = QStringLiteral("電子透かし実行エラー");
const QString kSaveTitle = QStringLiteral("ファイルセーブエラー");
const QString kOpenFailed = QStringLiteral("ファイルオープン時にエラーが発生しました。");

// Holds the one font maker shared by all processors. Being a function-local static, it is built on
// first use, so SetFontMaker works even when called during static initialisation.
cImageCtl::FontMaker &Maker()
{
    static cImageCtl::FontMaker maker;
    return maker;
}

void Error(const QString &text, const QString &title)
{
    Prompt::MsgBox(text, Mb::OKOnly | Mb::Critical, title);
}

void Warn(const QString &text, const QString &title)
{
    Prompt::MsgBox(text, Mb::OKOnly | Mb::Exclamation, title);
}

QString Code(int code)
{
    return QStringLiteral("\r\nエラーコード：") + QString::number(code);
}

} // namespace

void cImageCtl::SetFontMaker(FontMaker maker)
{
    Maker() = std::move(maker);
}

cImageCtl::cImageCtl() = default;

// Drops only the two callbacks; picture, settings and selection stay. Afterwards long work runs
// without a busy display, and multi-page files are read at page 0.
void cImageCtl::ClearPictureObject()
{
    m_busy = {};
    m_pagePicker = {};
}

void cImageCtl::ThumsDataSettings(BusyHook owner)
{
    // An empty owner keeps the hook installed earlier, so settings can be reloaded without losing
    // the window.
    if (owner)
        m_busy = std::move(owner);
    LoadImageSettings();
}

void cImageCtl::LoadImageSettings()
{
    const QString ini = mImageSettings::SettingsFile();
    m_params.clear();
    for (const char *key : {"MASTER", "PARAMS0", "PARAMS1", "PARAMS2", "PARAMS4"})
        m_params.insert(QString::fromLatin1(key), mImageSettings::ReadParams(ini, QString::fromLatin1(key)));
    mImageSettings::ReadSettings(ini, m_settings);
}

// The reference points into m_params, or to a shared default when the key is unknown.
// LoadImageSettings clears the map, so the reference must not be kept across a reload.
const cJpegParams &cImageCtl::Params(const QString &key) const
{
    static const cJpegParams kDefault;
    const auto it = m_params.constFind(key);
    return it == m_params.constEnd() ? kDefault : it.value();
}

const cJpegParams &cImageCtl::ParamsOfSlot(qint32 slot) const
{
    // Groups 3 and 5 share MASTER and the others use their own number: group 2 gives PARAMS2. A
    // group whose key was not loaded ends up with the defaults from Params.
    const qint32 k = cImageObject::Photo_GroupGet(slot);
    return Params(k == 3 || k == 5 ? QStringLiteral("MASTER") : QStringLiteral("PARAMS") + QString::number(k));
}

// Sets the picture, its working copy and the source size together; resizing relies on the three
// describing the same picture.
void cImageCtl::SetImage(const QImage &image)
{
    m_image = image.convertToFormat(QImage::Format_RGB32);
    m_working = m_image;
    m_sourceSize = m_image.size();
}

void cImageCtl::busy(bool on) const
{
    if (m_busy)
        m_busy(on);
}

// ---------------------------------------------------------------------------------------------------------------
// Open

bool cImageCtl::IsImageFileName(const QString &path)
{
    static const QRegularExpression re(QStringLiteral("jpg|jpeg|bmp|png|pcx|fpx|tif|tiff|gif"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(path).hasMatch();
}

bool cImageCtl::OpenImageFile(const QString &path)
{
    if (!IsImageFileName(path)) {
        Error(QStringLiteral("このファイルは読み込み対象外です。\r\n") + path, kOpenTitle);
        return false;
    }
    m_file = path;
    // Page 0 is read before any page is asked for, so an unreadable or oversized file is refused
    // without bothering the user with the picker.
    if (!ReadImagePage(0))
        return false;
    QImageReader reader(path);
    const int pages = reader.imageCount();
    // Formats that cannot tell their page count report 0 or less and are treated as single pages.
    if (pages > 1) {
        int code = 0;
        const int page = m_pagePicker ? m_pagePicker(path, code) : 0;
        // A negative page ends the opening. It is silent when the user cancelled (code 0) and
        // shows a message when the picker itself failed.
        if (page < 0) {
            if (code != 0)
                Error(kOpenFailed + Code(code), kOpenTitle);
            return false;
        }
        if (!ReadImagePage(page)) {
            Error(kOpenFailed + Code(m_lastError), kOpenTitle);
            return false;
        }
    }
    // Taken only once the final page is in m_image, so the size and working copy belong to the
    // chosen page and not to page 0.
    m_sourceSize = m_image.size();
    m_working = m_image;
    return true;
}

bool cImageCtl::ReadImagePage(int page)
{
    QImageReader reader(m_file);
    // Orientation metadata is not applied: the pixels stay as stored, and the size checked below
    // has the same width and height as the decoded picture.
    reader.setAutoTransform(false);
    if (page > 0 && !reader.jumpToImage(page)) {
        m_lastError = 1;
        Error(kOpenFailed + Code(m_lastError), kOpenTitle);
        return false;
    }
    // The size is checked before the pixels are decoded, so an oversized file costs nothing; a size of none
    // across is read from the header, as Qt's readers take no such file and would report a failed read.
    const QSize size = reader.size();
    const std::optional<QSize> stated = mImageHeader::StatedSize(m_file, page);
    if ((stated && (stated->width() <= 0 || stated->height() <= 0)) ||
        (size.isValid() && (size.width() <= 0 || size.height() <= 0))) {
        Warn(QStringLiteral("画像サイズの大きさが1ピクセルよりも小さい画像は取得できません。"), kOpenTitle);
        return false;
    }
    // A side of exactly 4096 passes. A format that states no size gives an invalid QSize, skips
    // this test and is caught by the same limits after decoding.
    if (size.isValid() && (size.width() > 4096 || size.height() > 4096)) {
        Warn(QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"), kOpenTitle);
        return false;
    }
    QImage img;
    if (!reader.read(&img)) {
        // Qt reads no PCX: such a file goes through the PCX reader.
        const auto pcx = page == 0 ? mPcxReader::ReadHeader(m_file) : std::nullopt;
        // The limit is tested on the PCX header too, before its pixels are decoded. Only page 0 is
        // tried as PCX.
        if (pcx && (pcx->size.width() > 4096 || pcx->size.height() > 4096)) {
            Warn(QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"), kOpenTitle);
            return false;
        }
        img = pcx ? mPcxReader::Read(m_file) : QImage();
        if (img.isNull()) {
            // Qt's unknown error is 0, so 1 is added to keep the code from being 0; an unsupported
            // format, 3 in Qt, shows as 4.
            m_lastError = int(reader.error()) + 1;
            Error(kOpenFailed + Code(m_lastError), kOpenTitle);
            return false;
        }
    }
    if (img.width() <= 0 || img.height() <= 0) {
        Warn(QStringLiteral("画像サイズの大きさが1ピクセルよりも小さい画像は取得できません。"), kOpenTitle);
        return false;
    }
    if (img.width() > 4096 || img.height() > 4096) {
        Warn(QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"), kOpenTitle);
        return false;
    }
    // m_image is replaced only here, after every check, so a refused page leaves the previous
    // picture in place.
    m_image = img.convertToFormat(QImage::Format_RGB32);
    // The resolution is carried over because NormalizeImageResolution works from it.
    m_image.setDotsPerMeterX(img.dotsPerMeterX());
    m_image.setDotsPerMeterY(img.dotsPerMeterY());
    return true;
}

// Makes pixels square by enlarging the side with the lower resolution. With 200 × 100 dpi, a 1000
// × 500 picture becomes 1000 × 1000 at 200 dpi.
void cImageCtl::NormalizeImageResolution()
{
    if (!loaded())
        return;
    // Dots per metre become whole dpi, so tiny differences vanish: 2835 gives 72. A 0 means that
    // no resolution is stated, and the picture is left alone.
    const int x = qRound(m_image.dotsPerMeterX() * 0.0254);
    const int y = qRound(m_image.dotsPerMeterY() * 0.0254);
    if (x == y || x == 0 || y == 0)
        return;
    const int w = m_image.width(), h = m_image.height();
    int t, nw = w, nh = h;
    if (x > y) {
        t = x;
        nh = RoundEven(double(h) * x / y);
    } else {
        t = y;
        nw = RoundEven(double(w) * y / x);
    }
    // The enlarged side is held at the limit, the other follows its factor.
    if (nw > 4096) {
        // Both sides shrink by the same factor to keep the proportions. For example, 3000 × 3000
        // at 300 × 150 dpi would become 3000 × 6000 and ends as 2048 × 4096.
        nh = qMax(1, RoundEven(double(nh) * 4096 / nw));
        nw = 4096;
    }
    if (nh > 4096) {
        nw = qMax(1, RoundEven(double(nw) * 4096 / nh));
        nh = 4096;
    }
    if (!ResizeImage(nw, nh, false))
        return;
    // ResizeImage carried over the old, unequal values, so both axes are now set to the higher
    // one. Without this a second call would stretch the picture again.
    const int dpm = qRound(t / 0.0254);
    m_image.setDotsPerMeterX(dpm);
    m_image.setDotsPerMeterY(dpm);
    // The corrected picture becomes the new source; otherwise a resize from the working copy would
    // bring the unequal pixels back.
    m_sourceSize = m_image.size();
    m_working = m_image;
}

// ---------------------------------------------------------------------------------------------------------------
// Resize

QSize cImageCtl::PresetSize(qint32 index)
{
    return index >= 0 && index < 7 ? mImageProcessRules::FixedSize(index) : QSize(0, 0);
}

// Chooses the size the rule is measured against: the source size, or the current picture's. It
// follows the same switch that AutoResizeImage passes on as fromWorkingCopy, so the size and the
// pixels scaled come from the same picture.
QSize cImageCtl::baseSize() const
{
    return m_settings.SourceResize != 0 ? m_sourceSize : m_image.size();
}

mImageProcessRules::ResizeRule cImageCtl::resizeRule() const
{
    const Settings &s = m_settings;
    mImageProcessRules::ResizeRule r;
    r.Select = s.SelectResize;
    r.FixedIndex = s.FixedSize;
    r.SpecWidth = s.SpecWidth;
    r.SpecHeight = s.SpecHeight;
    r.Ratio = s.RatioSize;
    r.Fit = s.AspectResize == 0;
    r.NotResize = s.NotResize == 1;
    return r;
}

bool cImageCtl::NeedsResize() const
{
    return loaded() &&
           mImageProcessRules::CheckResizeNeeded(resizeRule(), baseSize()) == mImageProcessRules::Need::Resize;
}

// Gives 0 × 0 when no picture is loaded. The target alone does not say that a resize is due;
// NeedsResize decides that.
QSize cImageCtl::GetResizeTarget() const
{
    QSize out(0, 0);
    if (loaded())
        mImageProcessRules::ComputeResizeSize(resizeRule(), baseSize(), out);
    return out;
}

void cImageCtl::AutoResizeImage()
{
    const QSize target = GetResizeTarget();
    if (NeedsResize())
        ResizeImage(target.width(), target.height(), m_settings.SourceResize != 0);
}

bool cImageCtl::ResizeImage(qint32 width, qint32 height, bool fromWorkingCopy)
{
    if (!loaded()) {
        Error(QStringLiteral("編集可能な画像が読み込まれていません。"), kResizeTitle);
        return false;
    }
    if (const QString refusal = mImageProcessRules::SizeRefusal(width, height); !refusal.isEmpty()) {
        Warn(refusal, kResizeTitle);
        return false;
    }
    // Scaling from the working copy avoids adding up losses: going from 4000 to 800 and then to
    // 1600 pixels still starts from the 4000. m_working and m_sourceSize are left unchanged for
    // that reason. When the working copy has been released, the current picture serves.
    const QImage &from = fromWorkingCopy && !m_working.isNull() ? m_working : m_image;
    QImage out = from.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (out.isNull()) {
        Error(QStringLiteral("リサイズ実行時にエラーが発生しました。") + Code(7), kResizeTitle);
        return false;
    }
    out.setDotsPerMeterX(m_image.dotsPerMeterX());
    out.setDotsPerMeterY(m_image.dotsPerMeterY());
    m_image = out.convertToFormat(QImage::Format_RGB32);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Watermark

void cImageCtl::AutoWatermarkImage()
{
    // The region is placed on the current size of m_image, so this must run after resizing. A
    // later resize from the working copy would also lose the mark, as m_working never receives it.
    PlaceWatermarkRegion();
    ApplyWatermark();
}

void cImageCtl::PlaceWatermarkRegion()
{
    const Settings &s = m_settings;
    // The previous selection goes in as the starting box. Its right and bottom are edges here, so
    // a box from 0 to 100 is 100 wide, although QRect::width() would say 101.
    mImageProcessRules::Box box{m_selection.left(), m_selection.top(), m_selection.right(), m_selection.bottom()};
    mImageProcessRules::PlaceWatermarkBox(s.SecretAlign, s.SecretAlignPos, s.SecretAlignWidth, s.SecretAlignHeight,
                                          m_image.size(), box);
    // Right and bottom are edges, not the last pixel.
    m_selection.setCoords(box.X1, box.Y1, box.X2, box.Y2);
}

int cImageCtl::WatermarkStrength() const
{
    return mImageProcessRules::WatermarkDepth(m_settings.SecretOpacity, m_settings.SecretBorder == 0);
}

bool cImageCtl::ApplyWatermark()
{
    if (!loaded()) {
        Error(QStringLiteral("編集可能な画像が読み込まれていません。"), kMarkTitle);
        return false;
    }
    const QRect &r = m_selection;
    if (r.right() == 0 || r.bottom() == 0 || r.right() == r.left() || r.bottom() == r.top()) {
        Error(QStringLiteral("電子透かしを実行する為の領域が選択されていません。"), kMarkTitle);
        return false;
    }
    if (m_settings.SecretString.trimmed().isEmpty()) {
        Error(QStringLiteral("透かし文字を入力してください。"), kMarkTitle);
        return false;
    }
    const Settings &s = m_settings;
    // The maker receives only face, size, bold and italic. The calls below set these again and add
    // underline and strike-out, so the result follows the settings whichever font it returns. The
    // size is at least 1, as QFont accepts no smaller one.
    QFont font = Maker() ? Maker()(s.FontName, s.FontSize, s.FontBold, s.FontItalic) : QFont(s.FontName);
    font.setPointSize(qMax(1, s.FontSize));
    font.setBold(s.FontBold);
    font.setItalic(s.FontItalic);
    font.setUnderline(s.FontUnderline);
    font.setStrikeOut(s.FontStrikeOut);
    const int depth = WatermarkStrength();
    const mImageProcessRules::Box box{r.left(), r.top(), r.right(), r.bottom()};
    // The mark is drawn on a copy, so a failed pass leaves m_image unmarked.
    QImage out = m_image;
    if (!mImageProcessRules::EmbedWatermark(out, [&](QImage &img, int) {
            return mImageProcessRules::WatermarkPass(img, s.SecretString, font, depth, box);
        })) {
        Error(QStringLiteral("電子透かし実行時にエラーが発生しました。") + Code(8), kMarkTitle);
        return false;
    }
    m_image = out.convertToFormat(QImage::Format_RGB32);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Save

bool cImageCtl::SaveJpegFile(const QString &path, const cJpegParams &params)
{
    const QString dir = QFileInfo(path).path();
    if (!QFileInfo(dir).isDir())
        cImageObject::MakeFolder(dir);
    // With SavePriority 0 the stored quality is used directly. Otherwise the quality is searched
    // to fit JpegFileSize, and 0 from the search means nothing is written to the target path.
    int q = params.JpegQuantum;
    if (params.SavePriority != 0) {
        // The name is merely handed through; trial encodings create no file under it.
        const QString trial = m_tempDirectory + mGuid::CreateGuidString() + QStringLiteral(".jpg");
        q = FindJpegQualityForSize(trial, params.JpegFileSize, params.JpegSubsamp, params.JpegProgressive != 0);
        if (q == 0) {
            Error(QStringLiteral("指定のファイルサイズに保存できません。\r\n画質を指定して保存するか、画像サイズを"
                                 "小さくしてください。"),
                  kSaveTitle);
            return false;
        }
    }
    return WriteJpegImage(path, q, params.JpegSubsamp, params.JpegProgressive != 0, false);
}

// Encodes the whole picture once per quality tried, up to 100 times, hence the busy display. The
// first fit ends the search, and a failed encoding ends it with 0. m_trial keeps the last
// encoding, whose size TrialSize reports.
int cImageCtl::FindJpegQualityForSize(const QString &trialPath, int target, int subsampling, bool progressive)
{
    busy(true);
    int found = 0;
    // Counted down from 100: the encoded size does not always grow with the quality (a noisy picture can come out
    // smaller at 2 than at 1), so halving the range could miss the highest quality that fits, or every one.
    const qsizetype limit = qsizetype(target) * 1000;
    for (int q = 100; q >= 1 && loaded(); --q) {
        m_trial.clear();
        if (!WriteJpegImage(trialPath, q, subsampling, progressive, true))
            break;
        if (m_trial.size() <= limit) {
            found = q;
            break;
        }
    }
    busy(false);
    return found;
}

bool cImageCtl::WriteJpegImage(const QString &path, int quality, int subsampling, bool progressive, bool trial)
{
    if (!loaded()) {
        Error(QStringLiteral("保存可能な画像が読み込まれていません。"), kSaveTitle);
        return false;
    }
    const QByteArray data = JpegWriter::Encode(m_image, quality, subsampling, progressive);
    if (data.isEmpty()) {
        Error(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。") + Code(9), kSaveTitle);
        return false;
    }
    // Trial encodings stay in memory: only their size counts.
    if (trial) {
        m_trial = data;
        return true;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the slot's earlier JPEG intact.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        Error(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。") + Code(10), kSaveTitle);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Drop

bool cImageCtl::PictureDataDragAndDrop(const QString &path, qint32 no, qint16, qint32 cls, bool hp, qint32 &member,
                                       qint32 slot)
{
    return PictureDataDragAndDrop(cImageObject::Program(), path, no, cls, hp, member, slot);
}

bool cImageCtl::PictureDataDragAndDrop(cImageObject &images, const QString &path, qint32 no, qint32 cls, bool hp,
                                       qint32 &member, qint32 slot)
{
    const QString slotPath = images.ImagePath(no, slot, cls, hp, member);
    if (!OpenImageFile(path))
        return false;
    NormalizeImageResolution();
    // The switch arrays have 29 entries: slots 0 to 27 have their own, and all higher slots share
    // entry 28, so slot 40 reads entry 28. A negative slot skips both steps.
    const int i = slot <= 27 ? slot : 28;
    if (i >= 0 && m_settings.ResizeSet[i] == 1)
        AutoResizeImage();
    if (i >= 0 && m_settings.SecretSet[i] == 1)
        AutoWatermarkImage();
    // A file the slot already holds under other letter case is replaced, not left beside the new one.
    const QString old = cImageObject::Existing(slotPath);
    const bool ok = SaveJpegFile(slotPath, ParamsOfSlot(slot));
    m_trial.clear();
    // Where the file system ignores case, both names lead to the file just written; comparing
    // canonical paths keeps it from being deleted. The old file goes only after a successful save.
    if (ok && !old.isEmpty() && old != slotPath && QFileInfo(old).isFile() &&
        QFileInfo(old).canonicalFilePath() != QFileInfo(slotPath).canonicalFilePath())
        QFile::remove(old);
    // The row is registered only once the JPEG is on disk, so a failed save adds no row for it.
    // Any non-zero member is passed on as -1.
    if (ok) {
        images.PhotoData_DBTroku(no, hp, member != 0 ? -1 : 0, slot);
        mWin32Api::TouchFileTime(slotPath);
    }
    // Releases the full-size copy; m_image stays available through Image().
    m_working = QImage();
    return true;
}
