#pragma once
#include "core/ImgLib.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

// The images a window's kit holds under 32-bit handles (0 = none); each is released exactly once.
class cIkImages : public IIkCommon
{
public:
    qint32 Add(const QImage &image);
    const QImage *Get(qint32 handle) const;
    void SetImageHandle(qint32 handle) override { m_current = handle; }
    void ReleaseImage() override;
    qsizetype Count() const { return m_images.size(); }

private:
    QHash<qint32, QImage> m_images;
    qint32 m_next = 1;
    qint32 m_current = 0;
};

// Where windows turn image files, the clipboard and window contents into JPEG files, read an image file's size,
// and draw image files or window contents fitted into a rectangle. A "device context" is what the window renders
// into: an image to capture from, a painter to draw on. No image outlives an operation.
class cImageKit
{
public:
    cImageKit();

    // The owner's image store; the kit keeps its own until one is given.
    void SourceIk5Common(cIkImages &images) { m_images = &images; }
    const cIkImages &Images() const { return *m_images; }

    QString InitPath() const { return m_initPath; }
    void SetInitPath(const QString &path);
    QString OpenExt() const { return m_openExt; }
    void SetOpenExt(const QString &ext);
    bool DispErr() const { return m_dispErr; }
    void SetDispErr(bool on) { m_dispErr = on; }
    // The page (0-based) of a multi-page file to convert, -1 when cancelled; the windows install dIKPageSel.
    using PagePicker = std::function<int(const QString &file)>;
    void SetPagePicker(PagePicker picker) { m_pagePicker = std::move(picker); }

    // The image file (chosen through the file chooser when src is empty) as the JPEG dst; the path read, or "".
    QString ConvertFromFile(const QString &dst, const QString &src, bool antiAlias = false);
    QString ConvertFromClipBrd(const QString &dst);
    QString ConvertFromhDC(const QImage &dc, qint32 width, qint32 height, const QString &dst);
    int GetPropFromFile(const QString &file, qint32 &width, qint32 &height, qint32 &bitCount);
    // Draws the file's first page at its own size with its top-left corner at (left, top).
    int OpenFromFile(const QString &file, QPainter &dc, qint32 width, qint32 height, qint32 left, qint32 top);
    // Draws the first page fitted into width × height (kept proportions with adjust) at (left, top).
    int StrechFromFile(const QString &file, QPainter &dc, qint32 width, qint32 height, qint32 left, qint32 top,
                       bool adjust);
    int StrechFromhDC(const QImage &src, qint32 srcWidth, qint32 srcHeight, QPainter &dst, qint32 width, qint32 height,
                      qint32 left, qint32 top, bool adjust);
    int StretchBltFromhDC(const QImage &src, qint32 srcWidth, qint32 srcHeight, QPainter &dst, qint32 width,
                          qint32 height, qint32 left, qint32 top);
    static void TimeStumpChange(const QString &file);
    // The floor-plan program leaves its drawing as a bitmap beside the image path: it becomes the image (the
    // bitmap goes), and the image's name ends in ".jpg" whatever case it had. Raises at the first step that fails.
    static void ConvertPlanBitmap(const QString &imagePath);
    // The destination, or with keepAspect the largest size of the source's proportions within it.
    static QSize FitSize(qint32 srcWidth, qint32 srcHeight, qint32 dstWidth, qint32 dstHeight, bool keepAspect);

private:
    int SaveImageAsJpeg(const QImage &image, const QString &path);
    void ReleaseImageHandle(qint32 &handle);
    void Fail(const QString &text) const;
    int draw(qint32 &handle, QPainter &dc, qint32 width, qint32 height, qint32 left, qint32 top, bool adjust);

    cIkImages m_own;
    cIkImages *m_images = &m_own;
    QString m_initPath;
    QString m_openExt = QStringLiteral("jpg;jpeg;bmp;png;pcx;fpx;tif;tiff;gif");
    bool m_dispErr = false;
    PagePicker m_pagePicker;
};
