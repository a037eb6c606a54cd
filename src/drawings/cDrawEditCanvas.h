#pragma once
#include "drawings/cDrawObject.h"
#include "drawings/mDrawEdit.h"
#include "paint/cImageKit.h"

#include <QFont>
#include <QImage>
#include <QSizeF>

class QPainter;

// The drawing editor's canvas as painted: grid dots, images stretched from their cached copies with their names
// as labels, texts in their fonts with the firm's data in place of placeholders. Each image item keeps a copy at
// its own pixel size (its handle in hBitmap) until it is released, so only the stretch is done at painting.
class cDrawEditCanvas
{
public:
    void SetPixelUnit(int unit) { m_unit = unit > 0 ? unit : 15; }
    int PixelUnit() const { return m_unit; }
    void SetSize(float widthTwips, float heightTwips);
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    // The canvas in pixels.
    QSize PixelSize() const;
    void SetGrid(bool shown, const QString &span);
    void SetMode(int mode) { m_mode = mode; }
    int Mode() const { return m_mode; }
    void SetCompany(const mDrawEdit::CompanyItems &items) { m_company = items; }
    const mDrawEdit::CompanyItems &Company() const { return m_company; }
    QString DisplayText(const QString &text) const;
    // The face last used to draw or measure a text; a text whose face is not installed takes it.
    QString CurrentFont() const { return m_currentFont; }
    void SetCurrentFont(const QString &face) { m_currentFont = face; }

    // Reads the item's image into a copy of its own pixel size; an unreadable file leaves the copy blank.
    void CreatePicture(cDrawItem &item);
    void DeletePicture(cDrawItem &item);
    qsizetype PictureCount() const { return m_images.Count(); }
    const QImage *Picture(const cDrawItem &item) const;

    void Paint(QPainter &p, const cDrawObject &doc);
    void PaintGrid(QPainter &p) const;
    // The font a text item is drawn in on this canvas.
    QFont TextFont(const cDrawItem &item) const;
    // The size (twips) the item's shown text takes in its font.
    QSizeF MeasureText(const cDrawItem &item);

private:
    int m_unit = 15;
    float m_width = 0, m_height = 0;
    bool m_gridShown = false;
    QString m_span = QStringLiteral("10");
    int m_mode = 0;
    mDrawEdit::CompanyItems m_company;
    QString m_currentFont = QString::fromUtf8("ＭＳ Ｐゴシック");
    cIkImages m_images;
};
