#pragma once
#include <QImage>
#include <QString>

// The pages of a picture file, one read at a time: what the page pickers show of a multi-page TIFF.
class cPageSource
{
public:
    // Reads the file's information; false when it cannot be read (ErrorCode tells why).
    bool Open(const QString &path);
    int PageCount() const { return m_pages; }
    // Loads the page (0-based); false with ErrorCode set when it cannot be read.
    bool Load(int page);
    const QImage &Image() const { return m_image; }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // Bits per pixel of the page as stored (1, 8, 24, 32).
    int BitCount() const { return m_bits; }
    qint16 ErrorCode() const { return m_error; }

private:
    QString m_path;
    int m_pages = 0;
    int m_bits = 0;
    QImage m_image;
    qint16 m_error = 0;
};
