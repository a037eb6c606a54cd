#pragma once
#include "images/processing/cJpegParams.h"
#include "images/processing/mImageProcessRules.h"

#include <QFont>
#include <QImage>
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

class cImageObject;

// The image processor behind the thumbnail lists: turns a dropped picture file into the JPEG of a property's image
// slot, steered by the "ImageProperty" settings of the data set. One processor serves one drop of files; it reads
// its settings fresh each time (ThumsDataSettings).
class cImageCtl
{
public:
    struct Settings
    {
        qint32 AspectResize = 0, NotResize = 1, SelectResize = 1, FixedSize = 0, SpecWidth = 640, SpecHeight = 640;
        double RatioSize = 1;
        qint32 SourceResize = 1;
        QString FontName = QStringLiteral("ＭＳ Ｐゴシック");
        qint32 FontSize = 9;
        bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikeOut = false;
        QString SecretString;
        qint32 SecretOpacity = 30, SecretBorder = 0, SecretAlign = 0, SecretAlignPos = 0, SecretAlignWidth = 100,
               SecretAlignHeight = 100;
        std::array<qint32, 29> ResizeSet{};
        std::array<qint32, 29> SecretSet{};
    };

    // How the processor shows its long work (the target-size search) on the window it works for.
    using BusyHook = std::function<void(bool busy)>;
    // The page of a multi-page file to read (0-based), negative when the user cancelled; errorCode non-zero when
    // the picker itself failed.
    using PagePicker = std::function<int(const QString &file, int &errorCode)>;
    // The watermark's font from its stored face name; the windows install the font helper's mapping.
    using FontMaker = std::function<QFont(const QString &face, int points, bool bold, bool italic)>;
    static void SetFontMaker(FontMaker maker);

    cImageCtl();

    void SetBusyHook(BusyHook hook) { m_busy = std::move(hook); }
    void SetPagePicker(PagePicker picker) { m_pagePicker = std::move(picker); }
    void SetTempDirectory(const QString &folder) { m_tempDirectory = folder; }
    // Forgets the window and the picker.
    void ClearPictureObject();
    // Takes the window to keep busy during the search, then loads the settings.
    void ThumsDataSettings(BusyHook owner = {});
    void LoadImageSettings();

    // Opens the file, sizes, resizes and watermarks it as the slot's switches say and writes the slot's JPEG, then
    // registers the slot's row. False only when the file could not be opened.
    bool PictureDataDragAndDrop(const QString &path, qint32 no, qint16 listKind, qint32 cls, bool hp, qint32 &member,
                                qint32 slot);
    bool PictureDataDragAndDrop(cImageObject &images, const QString &path, qint32 no, qint32 cls, bool hp,
                                qint32 &member, qint32 slot);

    // The processing steps, each with its own messages.
    static bool IsImageFileName(const QString &path);
    bool OpenImageFile(const QString &path);
    bool ReadImagePage(int page);
    void NormalizeImageResolution();
    void AutoResizeImage();
    bool NeedsResize() const;
    QSize GetResizeTarget() const;
    bool ResizeImage(qint32 width, qint32 height, bool fromWorkingCopy);
    void AutoWatermarkImage();
    void PlaceWatermarkRegion();
    bool ApplyWatermark();
    bool SaveJpegFile(const QString &path, const cJpegParams &params);
    // The highest quality whose encoding is at most target × 1000 bytes, 0 when none.
    int FindJpegQualityForSize(const QString &trialPath, int target, int subsampling, bool progressive);
    bool WriteJpegImage(const QString &path, int quality, int subsampling, bool progressive, bool trial);

    // The parameter set a slot's kind saves with.
    const cJpegParams &ParamsOfSlot(qint32 slot) const;
    const cJpegParams &Params(const QString &key) const;
    Settings &ImageSettings() { return m_settings; }
    const Settings &ImageSettings() const { return m_settings; }

    const QImage &Image() const { return m_image; }
    void SetImage(const QImage &image);
    QSize SourceSize() const { return m_sourceSize; }
    QRect Selection() const { return m_selection; }
    // The size in bytes of the last trial encoding.
    qsizetype TrialSize() const { return m_trial.size(); }
    // The watermark's strength, negative for dark.
    int WatermarkStrength() const;

    static QSize PresetSize(qint32 index);

private:
    QSize baseSize() const;
    mImageProcessRules::ResizeRule resizeRule() const;
    bool loaded() const { return !m_image.isNull(); }
    void busy(bool on) const;

    Settings m_settings;
    QMap<QString, cJpegParams> m_params;
    QString m_tempDirectory;
    BusyHook m_busy;
    PagePicker m_pagePicker;

    QString m_file;
    QImage m_image;
    QImage m_working;
    QSize m_sourceSize;
    QRect m_selection;
    QByteArray m_trial;
    int m_lastError = 0;
};
