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
#include "images/processing/JpegWriter.h"
#include "images/processing/cImagingHelper.h"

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

void cImageCtl::ClearPictureObject()
{
    m_busy = {};
    m_pagePicker = {};
}

void cImageCtl::ThumsDataSettings(BusyHook owner)
{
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

const cJpegParams &cImageCtl::Params(const QString &key) const
{
    static const cJpegParams kDefault;
    const auto it = m_params.constFind(key);
    return it == m_params.constEnd() ? kDefault : it.value();
}

const cJpegParams &cImageCtl::ParamsOfSlot(qint32 slot) const
{
    const qint32 k = cImageObject::Photo_GroupGet(slot);
    return Params(k == 3 || k == 5 ? QStringLiteral("MASTER") : QStringLiteral("PARAMS") + QString::number(k));
}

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
    if (!ReadImagePage(0))
        return false;
    QImageReader reader(path);
    const int pages = reader.imageCount();
    if (pages > 1) {
        int code = 0;
        const int page = m_pagePicker ? m_pagePicker(path, code) : 0;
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
    m_sourceSize = m_image.size();
    m_working = m_image;
    return true;
}

bool cImageCtl::ReadImagePage(int page)
{
    QImageReader reader(m_file);
    reader.setAutoTransform(false);
    if (page > 0 && !reader.jumpToImage(page)) {
        m_lastError = 1;
        Error(kOpenFailed + Code(m_lastError), kOpenTitle);
        return false;
    }
    // The size is checked before the pixels are decoded, so an oversized file costs nothing.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > 4096 || size.height() > 4096)) {
        Warn(QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"), kOpenTitle);
        return false;
    }
    QImage img;
    if (!reader.read(&img)) {
        m_lastError = int(reader.error()) + 1;
        Error(kOpenFailed + Code(m_lastError), kOpenTitle);
        return false;
    }
    if (img.width() <= 0 || img.height() <= 0) {
        Warn(QStringLiteral("画像サイズの大きさが1ピクセルよりも小さい画像は取得できません。"), kOpenTitle);
        return false;
    }
    if (img.width() > 4096 || img.height() > 4096) {
        Warn(QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"), kOpenTitle);
        return false;
    }
    m_image = img.convertToFormat(QImage::Format_RGB32);
    m_image.setDotsPerMeterX(img.dotsPerMeterX());
    m_image.setDotsPerMeterY(img.dotsPerMeterY());
    return true;
}

void cImageCtl::NormalizeImageResolution()
{
    if (!loaded())
        return;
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
        nh = qMax(1, RoundEven(double(nh) * 4096 / nw));
        nw = 4096;
    }
    if (nh > 4096) {
        nw = qMax(1, RoundEven(double(nw) * 4096 / nh));
        nh = 4096;
    }
    if (!ResizeImage(nw, nh, false))
        return;
    const int dpm = qRound(t / 0.0254);
    m_image.setDotsPerMeterX(dpm);
    m_image.setDotsPerMeterY(dpm);
    m_sourceSize = m_image.size();
    m_working = m_image;
}

// ---------------------------------------------------------------------------------------------------------------
// Resize

QSize cImageCtl::PresetSize(qint32 index)
{
    static const QSize kPresets[] = {{320, 240},  {640, 480},   {800, 600},  {1024, 768},
                                     {1152, 864}, {1280, 1024}, {1600, 1200}};
    return index >= 0 && index < 7 ? kPresets[index] : QSize(0, 0);
}

QSize cImageCtl::baseSize() const
{
    return m_settings.SourceResize != 0 ? m_sourceSize : m_image.size();
}

bool cImageCtl::NeedsResize() const
{
    if (!loaded())
        return false;
    const Settings &s = m_settings;
    if (s.AspectResize != 0 || s.NotResize != 1)
        return true;
    QSize target;
    if (s.SelectResize == 0)
        target = PresetSize(s.FixedSize);
    else if (s.SelectResize == 1)
        target = QSize(s.SpecWidth, s.SpecHeight);
    else
        return true;
    if (target.width() == 0 || target.height() == 0)
        return false;
    const QSize base = baseSize();
    return base.width() > target.width() || base.height() > target.height();
}

QSize cImageCtl::GetResizeTarget() const
{
    const QSize base = baseSize();
    if (!loaded() || base.width() <= 0 || base.height() <= 0)
        return {0, 0};
    const Settings &s = m_settings;
    if (s.SelectResize == 0 || s.SelectResize == 1) {
        const QSize frame = s.SelectResize == 0 ? PresetSize(s.FixedSize) : QSize(s.SpecWidth, s.SpecHeight);
        if (frame.width() == 0 || frame.height() == 0)
            return {0, 0};
        qint32 w = 0, h = 0;
        cImagingHelper::EnlargeSizeAdjust(base.width(), base.height(), frame.width(), frame.height(), w, h,
                                          s.AspectResize == 0);
        return {w, h};
    }
    if (s.SelectResize == 2)
        return {RoundEven(base.width() * s.RatioSize), RoundEven(base.height() * s.RatioSize)};
    return {0, 0};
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
    if (width <= 0 || height <= 0) {
        Warn(QStringLiteral("1ピクセルを下回るリサイズは実行できません。"), kResizeTitle);
        return false;
    }
    if (width > 4096 || height > 4096) {
        Warn(QStringLiteral("4096ピクセルを超えるリサイズは実行できません。"), kResizeTitle);
        return false;
    }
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
    PlaceWatermarkRegion();
    ApplyWatermark();
}

void cImageCtl::PlaceWatermarkRegion()
{
    const int W = m_image.width(), H = m_image.height();
    const Settings &s = m_settings;
    if (s.SecretAlign == 0) {
        // Right and bottom are edges, not the last pixel.
        m_selection.setCoords(0, 0, W, H);
        return;
    }
    const int w = qMin(s.SecretAlignWidth, W), h = qMin(s.SecretAlignHeight, H);
    const int mx = RoundEven((W - w) / 2.0), my = RoundEven((H - h) / 2.0);
    int left, top;
    switch (s.SecretAlignPos) {
    case 0:
        left = 0;
        top = 0;
        break;
    case 1:
        left = mx;
        top = 0;
        break;
    case 2:
        left = W - w;
        top = 0;
        break;
    case 3:
        left = 0;
        top = my;
        break;
    case 4:
        left = mx;
        top = my;
        break;
    case 5:
        left = W - w;
        top = my;
        break;
    case 6:
        left = 0;
        top = H - h;
        break;
    case 7:
        left = mx;
        top = H - h;
        break;
    case 8:
        left = W - w;
        top = H - h;
        break;
    default:
        return;
    }
    m_selection.setCoords(left, top, left + w, top + h);
}

int cImageCtl::WatermarkStrength() const
{
    const int m = int(m_settings.SecretOpacity / 100.0 * 20);
    return m_settings.SecretBorder == 0 ? -m : m;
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
    QFont font = Maker() ? Maker()(s.FontName, s.FontSize, s.FontBold, s.FontItalic) : QFont(s.FontName);
    font.setPointSize(qMax(1, s.FontSize));
    font.setBold(s.FontBold);
    font.setItalic(s.FontItalic);
    font.setUnderline(s.FontUnderline);
    font.setStrikeOut(s.FontStrikeOut);
    const int m = WatermarkStrength();
    QImage out = m_image;
    {
        QPainter p(&out);
        p.setFont(font);
        p.setPen(m < 0 ? Qt::black : Qt::white);
        // Twelve faint passes build the mark up, as the kit's strength did.
        p.setOpacity(qMin(1.0, qAbs(m) / 100.0));
        const QRect area(QPoint(r.left(), r.top()), QSize(r.right() - r.left(), r.bottom() - r.top()));
        for (int i = 0; i < 12; ++i)
            p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, s.SecretString);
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
    int q = params.JpegQuantum;
    if (params.SavePriority != 0) {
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

int cImageCtl::FindJpegQualityForSize(const QString &trialPath, int target, int subsampling, bool progressive)
{
    busy(true);
    int found = 0;
    // The encoded size grows with the quality, so halving the range finds the highest quality that fits with
    // seven encodings where counting down from 100 takes up to a hundred.
    const qsizetype limit = qsizetype(target) * 1000;
    int low = 1, high = 100;
    while (loaded() && low <= high) {
        const int q = (low + high) / 2;
        m_trial.clear();
        if (!WriteJpegImage(trialPath, q, subsampling, progressive, true)) {
            found = 0;
            break;
        }
        if (m_trial.size() <= limit) {
            found = q;
            low = q + 1;
        } else {
            high = q - 1;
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
    const int i = slot <= 27 ? slot : 28;
    if (i >= 0 && m_settings.ResizeSet[i] == 1)
        AutoResizeImage();
    if (i >= 0 && m_settings.SecretSet[i] == 1)
        AutoWatermarkImage();
    const bool ok = SaveJpegFile(slotPath, ParamsOfSlot(slot));
    m_trial.clear();
    if (ok) {
        images.PhotoData_DBTroku(no, hp, member != 0 ? -1 : 0, slot);
        mWin32Api::TouchFileTime(slotPath);
    }
    m_working = QImage();
    return true;
}
