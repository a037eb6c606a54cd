/*
 * Reads pages through QImageReader and turns to mPcxReader when Qt cannot read the file. Open has
 * to come first, since it stores the path that Load reads from with a new reader each time. Load
 * replaces the image and bit count only on success, so a failed page leaves the former one in
 * place.
 */
#include "paint/cPageSource.h"

#include "paint/mPcxReader.h"

#include <QFileInfo>
#include <QImageReader>

namespace {
// The reader's errors as the pickers report them; 0 is reserved for "no error".
qint16 CodeOf(QImageReader::ImageReaderError e)
{
    // Qt's UnknownError is 0, so the shift keeps it apart from success; FileNotFoundError (1)
    // becomes 2.
    return qint16(int(e) + 1);
}
} // namespace

bool cPageSource::Open(const QString &path)
{
    m_path = path;
    m_error = 0;
    m_image = QImage();
    QImageReader reader(path);
    if (!reader.canRead()) {
        if (mPcxReader::ReadHeader(path)) {
            m_pages = 1;
            return true;
        }
        m_error = CodeOf(QFileInfo::exists(path) ? reader.error() : QImageReader::FileNotFoundError);
        return false;
    }
    // Formats that cannot count their images report 0, which still means one page here.
    m_pages = qMax(1, reader.imageCount());
    return true;
}

bool cPageSource::Load(int page)
{
    QImageReader reader(m_path);
    if (!reader.canRead() && page == 0) {
        if (const auto pcx = mPcxReader::ReadHeader(m_path)) {
            const QImage img = mPcxReader::Read(m_path);
            if (img.isNull()) {
                m_error = CodeOf(QImageReader::InvalidDataError);
                return false;
            }
            m_image = img;
            m_bits = pcx->bits;
            return true;
        }
    }
    if (page > 0 && !reader.jumpToImage(page)) {
        m_error = CodeOf(QImageReader::InvalidDataError);
        return false;
    }
    QImage img;
    if (!reader.read(&img)) {
        m_error = CodeOf(reader.error());
        return false;
    }
    m_image = img;
    // Qt holds opaque true colour in 32-bit pixels, so depth 32 without alpha is given as 24.
    m_bits = img.depth() == 32 && !img.hasAlphaChannel() ? 24 : img.depth();
    return true;
}
