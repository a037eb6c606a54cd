/*
 * Turns one designed band item into calls on the shared page document and resolves company keys to
 * the text that gets printed. A text passes through itemText twice, once to measure the width of
 * its cell and once to fill it, so both steps must see the same string. A picture is decoded
 * first, and a failed read ends either in the placeholder or in nothing, depending on the viewer
 * rules. Measuring borrows the document's current font and puts it back, whereas drawing leaves
 * its brush, pen, margin and position changes behind.
 */
#include "drawings/cBandItemDrawer.h"

#include "core/SysFile.h"
#include "core/cPrivateProfile.h"
#include "drawings/cDrawItem.h"
#include "paint/mWin32ApiPaint.h"
#include "print/cPrintDoc.h"

#include <QImageReader>
#include <QPainter>

namespace {
constexpr int All = cPrintDoc::All;
constexpr double kTwipsPerMm = 56.7;
} // namespace

QString cBandItemDrawer::itemText(const cDrawItem &item, bool custom, int editMode) const
{
    // With custom off, a text that happens to equal a key, such as "Tel", is printed literally and
    // the settings are not read.
    return custom ? PseudoFixedKey(item.Text(), editMode, m_systemFile) : item.Text();
}

QImage cBandItemDrawer::NothingImage()
{
    // Drawn in code, so the placeholder depends on no picture file. An outline from 0 with extent
    // 15 touches pixels 0 to 15 and so fills the 16 pixel edge exactly.
    QImage image(16, 16, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, 15, 15);
    p.setPen(Qt::black);
    p.drawRect(1, 1, 13, 13);
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(4, 4, 11, 11);
    p.drawLine(11, 4, 4, 11);
    return image;
}

QString cBandItemDrawer::PseudoFixedKey(const QString &keyName, int, const QString &systemFile)
{
    if (keyName.isEmpty())
        return QString();
    // The sentinel is handed to the profile as its default, so getting it back means unset. A
    // setting stored as "***" therefore also counts as unset, while any other returned value, even
    // an empty one, counts as set.
    static const QString kUnset = QStringLiteral("***");
    cPrivateProfile profile;
    profile.SetFileName(systemFile.isEmpty() ? SysFile::SysCfgFile() : systemFile);
    profile.SetSectionName(QStringLiteral("Printer"));
    profile.SetKeyName(keyName);
    profile.SetDefault(kUnset);
    const QString value = profile.GetString();
    if (value != kUnset) {
        static const std::pair<const char *, const char *> kLabels[] = {
            {"Tel", "TEL : "}, {"Fax", "FAX : "}, {"URL", "URL : "}, {"Email", "Email : "}};
        // The labels match without regard to case, so "tel" and "Tel" both get "TEL : " in front
        // of the value. Keys outside this table, such as "Company", return the bare value.
        for (const auto &[key, label] : kLabels)
            if (keyName.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                return QLatin1String(label) + value;
        return value;
    }
    static const QStringList kKnown = {QStringLiteral("License"), QStringLiteral("Member1"), QStringLiteral("Member2"),
                                       QStringLiteral("Member3"), QStringLiteral("URL"),     QStringLiteral("Email"),
                                       QStringLiteral("Company"), QStringLiteral("Address"), QStringLiteral("Tel"),
                                       QStringLiteral("Fax")};
    // This lookup is case-sensitive, unlike the labels: with nothing stored, "Tel" prints nothing
    // and "tel" prints as typed.
    return kKnown.contains(keyName) ? QString() : keyName;
}

double cBandItemDrawer::MeasureTextCellWidth(const cDrawItem &item, bool custom, int editMode)
{
    const QString text = itemText(item, custom, editMode);
    const double n = text.size();
    // TextWidth measures in the document's current font, so all six font properties are saved
    // before the item's are set and put back afterwards. A property added to the measuring needs a
    // matching save and restore, or it leaks into later output.
    const QString face = m_doc.FontName();
    const double size = m_doc.FontSize();
    const bool bold = m_doc.FontBold(), italic = m_doc.FontItalic(), under = m_doc.FontUnderline(),
               strike = m_doc.FontStrikeOut();
    m_doc.SetFontName(item.Path());
    m_doc.SetFontSize(item.Size());
    m_doc.SetFontUnderline(item.Underline() != 0);
    m_doc.SetFontStrikeOut(item.StrikeThrough() != 0);
    m_doc.SetFontItalic(item.Italic() != 0);
    m_doc.SetFontBold(item.Bold() != 0);
    const double w = m_doc.TextWidth(text);
    m_doc.SetFontName(face);
    m_doc.SetFontSize(size);
    m_doc.SetFontBold(bold);
    m_doc.SetFontItalic(italic);
    m_doc.SetFontUnderline(under);
    m_doc.SetFontStrikeOut(strike);
    // Padding is added to the measured width and grows with the text length. For 10 characters it
    // is 6 + 39 + 149 = 194 on top of the width; for an empty text 149 remains, so the column
    // never has zero width.
    return 0.06 * n * n + w + 3.9 * n + 149;
}

void cBandItemDrawer::DrawTextStdLocate(float baseLeft, float baseTop, const cDrawItem &item, int editMode, bool custom)
{
    // The position has to be set before StartTable, because the single-cell table is placed by the
    // margin and the current Y. The -1 passed for measuring in place of editMode changes nothing,
    // since the key lookup ignores the mode.
    m_doc.SetTextAlign(0);
    m_doc.SetMarginLeft(double(baseLeft) + item.dstLeft());
    m_doc.SetCurrentY(double(baseTop) + item.dstTop());
    m_doc.StartTable();
    m_doc.SetTableBorder(0);
    m_doc.TableCell(cPrintDoc::tcCols, All, All, 1);
    m_doc.TableCell(cPrintDoc::tcRows, All, All, 1);
    m_doc.TableCell(cPrintDoc::tcAlign, 1, 1, 0);
    m_doc.TableCell(cPrintDoc::tcColWidth, All, 1, MeasureTextCellWidth(item, custom, -1));
    // The original's face names ("ＭＳ 明朝") stand for the faces they are mapped to.
    if (mWin32Api::IsFontInstalled(item.Path()))
        m_doc.TableCell(cPrintDoc::tcFontName, 1, 1, item.Path());
    m_doc.TableCell(cPrintDoc::tcFontSize, 1, 1, item.Size());
    m_doc.TableCell(cPrintDoc::tcForeColor, 1, 1, item.Color());
    m_doc.TableCell(cPrintDoc::tcFontUnderline, 1, 1, item.Underline() != 0);
    m_doc.TableCell(cPrintDoc::tcFontStrike, 1, 1, item.StrikeThrough() != 0);
    m_doc.TableCell(cPrintDoc::tcFontItalic, 1, 1, item.Italic() != 0);
    m_doc.TableCell(cPrintDoc::tcFontBold, 1, 1, item.Bold() != 0);
    m_doc.TableCell(cPrintDoc::tcText, 1, 1, itemText(item, custom, editMode));
    m_doc.EndTable();
}

void cBandItemDrawer::DrawImageStdNothing(float baseLeft, float baseTop, float left, float top, float width,
                                          float height)
{
    const QImage image = NothingImage();
    const QSizeF natural = cPrintDoc::NaturalSize(image);
    // A negative offset is taken as 0, so the box does not start left of or above the base point.
    // The size has a floor as well: the picture's natural size plus 1 mm on each side, so a
    // natural width of 240 gives at least 240 + 113.4 = 353.4.
    const double x = left < 0 ? double(baseLeft) : double(baseLeft) + left;
    const double y = top < 0 ? double(baseTop) : double(baseTop) + top;
    const double mm2 = 2 * kTwipsPerMm;
    const double w = width < natural.width() + mm2 ? natural.width() + mm2 : double(width);
    const double h = height < natural.height() + mm2 ? natural.height() + mm2 : double(height);
    if (!m_viewerRules)
        m_doc.SetBrushStyle(0);
    m_doc.SetBrushColor(16777215);
    m_doc.SetPenWidth(2);
    m_doc.DrawRectangle(x, y, x + w, y + h);
    // The picture stays at 100% one millimetre inside the top left corner, so a larger box gets
    // more white space and not a larger cross.
    m_doc.DrawPictureScaled(image, x + kTwipsPerMm, y + kTwipsPerMm, QStringLiteral("100%"));
}

void cBandItemDrawer::DrawImageStdLocate(float baseLeft, float baseTop, const QString &file, float left, float top,
                                         float width, float height)
{
    QImageReader reader(file);
    // Applies the orientation stored in the picture's metadata while reading, so a photo taken
    // sideways is upright before it is stretched.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (!m_viewerRules)
            DrawImageStdNothing(baseLeft, baseTop, left, top, width, height);
        return;
    }
    m_doc.DrawPicture(image, double(baseLeft) + left, double(baseTop) + top, double(width), double(height));
}
