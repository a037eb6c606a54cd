#pragma once
#include "drawings/cDrawDocBase.h"

#include <array>

class cLBitOrder;

// The standard sheet: a framed contents box of the print pattern's items beside the drawing's image area, the
// number block under it and the company band at the foot.
class cDrawDocBS : public cDrawDocBase
{
public:
    // The standard sheet ignores the tax setting.
    qint32 Tax() const override { return 0; }
    void SetTax(qint32) override {}
    void SetPrevPosition(qint32 v) override
    {
        cDrawDocBase::SetPrevPosition(v);
        m_boxLeft = v != 0;
    }
    void SetBigContents(const QStringList &v) override { m_big = v; }
    void SetSmallContents(const QStringList &v) override { m_small = v; }
    void SetSmallContentsDisp(const QStringList &v) override { m_smallDisp = v; }

    void DrawContents() override;
    void DrawContentsNumber() override;
    void DrawCompany() override;

    // The value text of a print item from the property row; never raises (a rule that fails gives "").
    QString FormatItemValue(const QString &name) const;
    // The four road-access and expense lines (empty texts where there is none).
    std::array<QString, 4> GetRoadAccessLines() const;
    std::array<QString, 4> GetExpenseLines() const;
    static QString StripHtmlTags(const QString &text);
    // Adds row n of the open table with its height, and the font of its cells 2 to 4 where given.
    void AddTableRow(int row, double height, const QString &fontName, double fontSize) const;
    // Wider than width twips in that font; the document's font is left as it was.
    bool IsTextTooWide(const QString &text, double width, const QString &fontName, double fontSize) const;
    // The size, from the asked one down in half points, at which the text laid out in a table cell of that width
    // and height keeps its glyphs clear of the lines on the cell's edges (at least 6 points). The document's font
    // is left as it was.
    double FitFontSize(const QString &text, const QString &fontName, double fontSize, double width, double height,
                       int align) const;
    void DrawTrafficSingle(const QString &fontName, double fontSize, float x1, float y1, float x2, float y2) const;
    void DrawTrafficTriple(const QString &fontName, double fontSize, float x1, float y1, float x2, float y2) const;

private:
    void drawBigBand(float x1, float y1, float x2);
    void drawNameRow(const QString &cf, float x1, float x2);
    void drawSmallItem(int i, const QString &cf, const cLBitOrder &opts);
    QString accessText(const QString &suffix) const;
    QString areaWithTsubo(const QString &column) const;
    QString amountText(const QString &column) const;
    QString itemValue(const QString &name) const;

    bool m_boxLeft = false;
    QStringList m_big, m_small, m_smallDisp;
};
