#pragma once
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;
class cPrintDoc;
struct cPage;
struct cPageItem;

// Replays recorded pages onto a painter: the screen, a printer, a PDF or an image all draw the same steps.
class cPageRenderer
{
public:
    // How pictures from files are held. A preview repaints, so its pictures stay in the document's cache. An
    // output (a PDF, a printer) draws the pages once in order: a picture is decoded when first drawn and kept only
    // while a later draw still needs it, so a PDF embeds it once, and its memory then serves the next decode.
    enum class Pictures { Preview, Output };
    explicit cPageRenderer(const cPrintDoc &doc, Pictures pictures = Pictures::Preview);
    // Page index from 0, drawn into the target rectangle in device coordinates of the painter.
    void Draw(QPainter &painter, int page, const QRectF &target) const;

    // Every page into one PDF whose text maps back to the characters drawn.
    static bool ExportPdf(const cPrintDoc &doc, const QString &path);
    // Maps the text of a PDF drawn from the document back to the characters drawn; returns the entries changed.
    static int FixPdfText(const cPrintDoc &doc, QByteArray &pdf);
    // One page (from 0) as a JPEG, colour not subsampled; a width or height of 0 or less gives the page's own size at
    // screen resolution.
    static bool ExportJpeg(const cPrintDoc &doc, int page, const QString &path, int widthPixel = 0, int heightPixel = 0,
                           int quality = 100);
    // One page as an enhanced metafile.
    static bool ExportEmf(const cPrintDoc &doc, int page, const QString &path);
    static QImage PageImage(const cPrintDoc &doc, int page, QSize size);
    // The page's size at screen resolution: whole twips divided by the program's twips per pixel.
    static QSize OwnPixelSize(const cPrintDoc &doc, int page);

private:
    void drawItem(QPainter &painter, const cPageItem &item) const;
    QImage picture(qint32 index, QSize shown) const;

    const cPrintDoc &m_doc;
    mutable QList<QFont> m_fonts; // grows with the document's face table
    const Pictures m_pictures;
    // Output only: the draws still to come of each picture, and the pictures held for them.
    struct Held
    {
        QSize size; // decoded at, invalid: whole
        QImage image;
    };
    mutable QHash<qint32, int> m_uses;
    mutable QHash<qint32, Held> m_held;
    mutable qsizetype m_heldBytes = 0;
};
