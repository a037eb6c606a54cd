/*
 * Draws the boxed sheet: a fixed-size information box beside the drawing, the number line below it
 * and the company band at the bottom. In the box, the coloured backgrounds are painted before the
 * texts that lie on them, and the items then follow one another through the document's current Y.
 * The item lists decide what is printed and in which order, while the option bits switch the name
 * row, the second address part and the fee. Texts that do not fit are set smaller, and some items
 * may take a second line first. The number line and the company band are placed from the sheet's
 * bottom edge, independently of the box's contents.
 */
#include "drawings/cDrawDocBS.h"

#include "core/AppContext.h"
#include "core/FileCase.h"
#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/mShellTvFormat.h"
#include "drawings/IDrawDocHost.h"
#include "drawings/cDrawRow.h"
#include "drawings/mDrawSheet.h"
#include "print/cPrintDoc.h"

namespace {

using P = cPrintDoc;

// Address parts joined with a hyphen where the first ends with a digit and the second does not start with one.
QString addressJoin(const QString &a, const QString &b)
{
    // An empty first part yields an empty result even when the second is set; an empty second part
    // returns the first unchanged.
    if (a.isEmpty() || b.isEmpty())
        return a;
    // "1-2" and "3" become "1-2-3", while "1-2" and "-3" are joined without another hyphen.
    const bool hyphen = !b.startsWith(u'-') && mShellTv::EndsWithDigit(a);
    return a + (hyphen ? QStringLiteral("-") : QString()) + b;
}

bool isTrafficItem(const QString &name)
{
    // Both sides are narrowed and case-folded, so full-width and half-width spellings of the item
    // name match. The reference string is built once and reused.
    static const QString traffic = WidthConv::ToNarrow(QStringLiteral("沿線･駅名")).toCaseFolded();
    return WidthConv::ToNarrow(name).toCaseFolded() == traffic;
}

} // namespace

void cDrawDocBS::DrawContents()
{
    cLBitOrder opts;
    // Bit 0 shows the name row and bit 1 appends the second address part to 所在地; DrawCompany reads
    // bit 2 for the fee.
    opts.SetValue(m_options);
    const QString cf = fontOr(m_contentsFont);
    host().ResetPrinterMargin();
    cPrintDoc &d = doc();

    const float boxWidth = mm(84.5);
    // The box stands outside the drawing frame with a gap of 80 on the chosen side, and x1 is its
    // left edge in both cases, so the drawing code below needs no further distinction.
    const float x1 = m_boxLeft ? m_left - boxWidth - 80 : m_right + 80;
    const float x2 = m_boxLeft ? m_left - 80 : m_right + 80 + boxWidth;
    const float y1 = m_top, y2 = m_top + mm(155);

    d.SetBrushStyle(1);
    d.SetPenWidth(23);
    d.DrawRectangle(x1, y1, x2, y2);
    // The tables are placed by margin and alignment, not by x1, so this choice has to agree with
    // the side used for the rectangles.
    if (m_boxLeft) {
        d.SetMarginLeft(mm(7.5));
        d.SetTextAlign(6);
    } else {
        d.SetMarginRight(mm(7.5));
        d.SetTextAlign(8);
    }
    d.SetCurrentY(m_top);

    // The big-item band: always both rows, so it keeps its height with an empty text.
    drawBigBand(x1, y1, x2);
    if (opts.Extract(0))
        drawNameRow(cf, x1, x2);
    {
        // Read after the bands above have ended, so the background starts wherever they stopped.
        // With the 21 mm band and the 5 mm name row, 155 - 26 = 129 mm remain for the items. It
        // must be painted before them, or it would cover their texts.
        const float y = float(d.CurrentY());
        brush(m_nameColor);
        d.DrawRectangle(x1, y, x1 + mm(22.5), y2);
        brush(m_bodyColor);
        d.DrawRectangle(x1 + mm(22.5), y, x2, y2);
    }

    // Without item names or their labels, the box keeps its coloured but empty body.
    if (m_small.isEmpty() || m_smallDisp.isEmpty())
        return;
    const int last = int(m_small.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // The traffic item is drawn completely by its own method, so the loop skips both the
        // EndTable and the separator line that the other items get here.
        if (isTrafficItem(m_small[i])) {
            if (m_extend.Extract(0))
                DrawTrafficTriple(cf, 10, x1, y1, x2, y2);
            else
                DrawTrafficSingle(cf, 10, x1, y1, x2, y2);
            continue;
        }
        drawSmallItem(i, cf, opts);
        // Closes the table drawSmallItem left open. This has to come before the line, which is
        // drawn at the current Y below the finished item.
        d.EndTable();
        if (i != last)
            d.DrawLine(x1, d.CurrentY(), x2, d.CurrentY());
    }
}

void cDrawDocBS::drawBigBand(float x1, float y1, float x2)
{
    cPrintDoc &d = doc();
    brush(m_bigColor);
    // The height of 21 mm is the sum of the two rows below, 13 + 8; changing one of them means
    // changing this as well.
    d.DrawRectangle(x1, y1, x2, y1 + mm(21));
    startTable({0.5, 24.5, 0.5, 59});
    const struct
    {
        double height;
        QString font;
        double size;
        qint32 color;
    } bands[2] = {{mm(13), fontOr(m_itemFont), 22, m_itemColor}, {mm(8), fontOr(m_rentFont), 18, m_rentColor}};
    for (int k = 0; k < 2; ++k) {
        const int n = k + 1;
        addRow(n, bands[k].height);
        cell(P::tcFontName, n, 1, bands[k].font);
        cell(P::tcFontSize, n, 1, bands[k].size);
        cell(P::tcForeColor, n, 1, bands[k].color);
        cell(P::tcAlign, n, 1, 7);
        // The text spans all four columns, 0.5 + 24.5 + 0.5 + 59 = 84.5 mm, which is the width
        // given to FitFontSize.
        cell(P::tcColSpan, n, 1, 4);
        const QString text = k < m_big.size() ? FormatItemValue(m_big[k]) : QString();
        cell(P::tcText, n, 1, text);
        // A long text is set smaller rather than run over the band's lines.
        const double fit = FitFontSize(text, bands[k].font, bands[k].size, mm(84.5), bands[k].height, 7);
        if (fit != bands[k].size)
            cell(P::tcFontSize, n, 1, fit);
    }
    d.EndTable();
}

void cDrawDocBS::drawNameRow(const QString &cf, float x1, float x2)
{
    cPrintDoc &d = doc();
    const cDrawRow &r = row();
    const float y = float(d.CurrentY());
    brush(m_nameColor);
    d.DrawRectangle(x1, y, x2, y + mm(5));
    startTable({0.5, 22, 0.5, 61.5});
    addRow(1, mm(5));
    cell(P::tcFontName, 1, 1, cf);
    cell(P::tcFontSize, 1, 1, 11);
    cell(P::tcAlign, 1, 1, 7);
    cell(P::tcColSpan, 1, 1, 4);
    QString name = r.Trimmed(QStringLiteral("物件名"));
    const double kind = r.Number(QStringLiteral("種別"));
    const QString room = r.Trimmed(QStringLiteral("号室"));
    // The room number is appended only for kinds 1 and 4 and only to an existing name: room 101
    // adds a blank and 101号室. It has to happen before the fitting below, which measures the full
    // text.
    if (!name.isEmpty() && (kind == 1 || kind == 4) && !room.isEmpty())
        name += u' ' + room + QStringLiteral("号室");
    cell(P::tcText, 1, 1, name);
    if (const double fit = FitFontSize(name, cf, 11, mm(84.5), mm(5), 7); fit != 11)
        cell(P::tcFontSize, 1, 1, fit);
    d.EndTable();
}

// One item of the box below the name row, as a table the caller ends; the traffic items are drawn on their own.
void cDrawDocBS::drawSmallItem(int i, const QString &cf, const cLBitOrder &opts)
{
    cPrintDoc &d = doc();
    const cDrawRow &r = row();
    const int last = int(m_small.size()) - 1;
    const QString name = m_small[i];
    // The display list may be shorter than the item list; value() then gives an empty label
    // instead of reading past the end.
    const QString label = m_smallDisp.value(i);
    startTable({0.3, 22, 0.3, 61.9});
    cells(P::tcColAlign, P::All, 2, P::All, 4, 6);
    if (name == QStringLiteral("特色"))
        cells(P::tcColAlign, P::All, 4, P::All, 4, m_tokusyokuAlign);
    const QString value = FormatItemValue(name);

    // The last ShareItems items divide what is left of the box, each its part of what remains at its turn.
    const double left = m_height - (d.CurrentY() - m_top);
    // Minus one means that the item does not share. With 90 mm left and three sharing items, the
    // first takes 90 / 3 = 30, the next 60 / 2 = 30 and the last the remaining 30. If the box is
    // already overfull, the remainder is negative and the item falls back to the plain 5 mm row.
    double share = -1;
    if (m_shareItems == 1 && i == last)
        share = left;
    else if (m_shareItems == 2 && (i == last - 1 || i == last))
        share = i == last ? left : left / 2;
    else if (m_shareItems == 3 && i >= last - 2)
        share = i == last ? left : i == last - 1 ? left / 2 : left / 3;
    const bool sharing = share >= 0;
    const double plain = sharing ? share : mm(5);

    // A label or value that would run over its row's lines or out of its column is set smaller.
    const int valueAlign = name == QStringLiteral("特色") ? m_tokusyokuAlign : 6;
    auto fitCell = [&](int n, int col, const QString &text, double height, double size) {
        // The width is read back from the open table, so this works only after startTable has
        // defined the columns.
        const double width = d.TableCellValue(P::tcColWidth, 0, col).toDouble();
        const double fit = FitFontSize(text, cf, size, width, height, col == 4 ? valueAlign : 6);
        if (fit != size)
            cell(P::tcFontSize, n, col, fit);
    };
    auto texts = [&](const QString &l, const QString &v, double height) {
        cell(P::tcText, 1, 2, l);
        cell(P::tcText, 1, 4, v);
        fitCell(1, 2, l, height, 10);
        fitCell(1, 4, v, height, 10);
    };
    auto oneRow = [&](const QString &l, const QString &v) {
        AddTableRow(1, plain, cf, 10);
        texts(l, v, plain);
    };
    // A value too wide for its column gets a second line: the row grows from 5 to 11 mm.
    auto shareOrFit = [&](const QString &l, const QString &v) {
        // A sharing item has its height fixed by the division, so it does not grow; a long value
        // is only set smaller.
        if (sharing) {
            oneRow(l, v);
            return;
        }
        AddTableRow(1, mm(5), cf, 10);
        double height = mm(5);
        if (IsTextTooWide(v, d.TableCellValue(P::tcColWidth, 0, 4).toDouble(), cf, 10)) {
            AddTableRow(2, mm(6), QString(), 0);
            // The second row must exist before the cells can span it. The texts are then fitted
            // against 11 mm instead of 5, so the size is reduced only if two lines are not enough.
            cells(P::tcRowSpan, 1, 1, 1, 4, 2);
            height += mm(6);
        }
        texts(l, v, height);
    };

    if (name == QStringLiteral("施設･バス停名")) {
        // The kind of stop serves as the label in place of the configured one. If it or the value
        // is missing, no row is added.
        const QString stop = WidthConv::ToWide(r.Trimmed(QStringLiteral("バス停種別")));
        if (!value.isEmpty() && !stop.isEmpty())
            shareOrFit(stop, value);
    } else if (name == QStringLiteral("所在地")) {
        shareOrFit(label, opts.Extract(1) ? addressJoin(value, r.Trimmed(QStringLiteral("住所2"))) : value);
    } else if (name == QStringLiteral("間取詳細")) {
        shareOrFit(label, value);
    } else if (name == QStringLiteral("住所1+2")) {
        // Reads both address columns directly and ignores the formatted value, so the second part
        // appears here whatever option bit 1 says.
        shareOrFit(label, addressJoin(r.Trimmed(QStringLiteral("住所1")), r.Trimmed(QStringLiteral("住所2"))));
    } else if (name == QStringLiteral("接道情報")) {
        // Empty lines are removed first, because the label's row span and height are taken from
        // the count: three lines give a span of 3 and 12 mm.
        QStringList lines;
        for (const QString &l : GetRoadAccessLines())
            if (!l.isEmpty())
                lines.append(WidthConv::ToNarrow(l));
        for (int k = 0; k < lines.size(); ++k) {
            const int n = k + 1;
            AddTableRow(n, mm(4), cf, 10);
            cell(P::tcRowKeep, n, 1, false);
            cell(P::tcFontSize, n, 4, 8);
            cell(P::tcRangeSwitch, n, 4, true);
            cell(P::tcText, n, 4, lines[k]);
            fitCell(n, 4, lines[k], mm(4), 8);
        }
        if (!lines.isEmpty()) {
            cell(P::tcText, 1, 2, label);
            cell(P::tcRowSpan, 1, 2, int(lines.size()));
            fitCell(1, 2, label, mm(4) * lines.size(), 10);
        } else if (sharing) {
            // Without any road line, a sharing item still draws its row, so that its part of the
            // box is used up.
            oneRow(label, QString());
        }
    } else if (name == QStringLiteral("諸費用")) {
        // Counts only the lines that are printed, so rows stay consecutive and the label lands on
        // the first visible one even when earlier lines are empty.
        int n = 0;
        for (const QString &l : GetExpenseLines()) {
            if (l.isEmpty())
                continue;
            AddTableRow(++n, mm(4), cf, 10);
            cell(P::tcRowKeep, n, 1, false);
            cell(P::tcText, n, 2, n == 1 ? label : QString());
            cell(P::tcText, n, 4, l);
            fitCell(n, 2, n == 1 ? label : QString(), mm(4), 10);
            fitCell(n, 4, l, mm(4), 10);
        }
    } else if (name.size() == 4 && name.startsWith(QStringLiteral("諸費用")) && name.at(3) >= u'1' &&
               name.at(3) <= u'4') {
        // The value carries its own label before the first slash and the text up to the next one:
        // "A/B/C" prints A as the label and B as the value, and C is dropped. Without a slash the
        // whole value becomes the label; an empty label prints nothing.
        const qsizetype slash = value.indexOf(u'/');
        const QString part = slash < 0 ? value : value.left(slash);
        const QString rest = slash < 0 ? QString() : value.mid(slash + 1).section(u'/', 0, 0);
        if (!part.isEmpty())
            shareOrFit(part, rest);
    } else {
        shareOrFit(label, value);
    }
}

void cDrawDocBS::DrawContentsNumber()
{
    const QString font = fontOr(m_companyFont);
    host().ResetPrinterMargin();
    cPrintDoc &d = doc();
    // Any setting other than 0 selects the code. The label is also the column name, so the
    // narrowed form is kept apart for display.
    const QString label = gBukkenDiscernment != 0 ? QStringLiteral("物件コード") : QStringLiteral("物件番号");
    const QString value = gBukkenDiscernment != 0 ? row().Text(label) : mShellTv::AddBukkenText(row().Text(label));
    const QString kind = kindName();
    const QString kindCell = kind.isEmpty() ? QString() : QStringLiteral("【") + kind + QStringLiteral("】");
    const QString shown = WidthConv::ToNarrow(label);
    const QString keyCell =
        m_business ? shown + QStringLiteral(" : ") + value + u' ' : u' ' + shown + QStringLiteral(" : ") + value;
    const QString notice = QStringLiteral("図面と現況が異なる場合は現況を優先します");
    // The business layout mirrors the line: kind first, key last, and the column widths and the
    // blank beside the key swap sides with it. The order of texts and the AddTable format must
    // change together.
    if (m_business) {
        d.SetMarginRight(mm(7.5));
        d.SetTextAlign(8);
    } else {
        d.SetMarginLeft(mm(7.5));
        d.SetTextAlign(6);
    }
    d.SetCurrentY(m_bottom + mm(0.25));
    d.StartTable();
    d.SetTableBorder(0);
    d.AddTable(m_business ? QStringLiteral("^+50mm|^+75mm|^+75mm") : QStringLiteral("^+75mm|^+75mm|^+50mm"), QString(),
               QString());
    addRow(1, mm(5));
    const QStringList texts =
        m_business ? QStringList{kindCell, notice, keyCell} : QStringList{keyCell, notice, kindCell};
    for (int c = 1; c <= 3; ++c)
        cell(P::tcText, 1, c, texts[c - 1]);
    cells(P::tcFontName, 1, 1, 1, 3, font);
    cells(P::tcFontSize, 1, 1, 1, 3, 9);
    cell(P::tcAlign, 1, 1, 6);
    cell(P::tcAlign, 1, 2, 7);
    cell(P::tcAlign, 1, 3, 8);
    d.EndTable();
}

void cDrawDocBS::DrawCompany()
{
    const QString bandFile = FileCase::Find(gAppPath + QStringLiteral("B_Draw/DrawCompany.dcf"));
    host().ResetPrinterMargin();
    cPrintDoc &d = doc();
    const cDrawRow &r = row();
    // The number line ends 0.25 + 5 = 5.25 mm below the bottom edge, so the band starts just under
    // it.
    const float top = m_bottom + mm(5.5);
    const float left = mm(7.5);

    brush(m_companyColor);
    d.SetPenWidth(24);
    // Frame setting 0 draws a rounded box and a borderless table; any other value skips the box
    // and gives the table border 4 instead.
    if (m_rectFrame == 0)
        d.DrawRectangle(left, top, left + mm(282), top + mm(30), QStringLiteral("4mm"), QStringLiteral("4mm"));
    // The first six columns add up to 2.5 + 36 + 2.5 + 60 + 60 + 89 = 250 mm, so this line falls
    // on the left edge of the 32 mm terms column. A change to those widths has to move it too.
    d.DrawLine(left + mm(250), top, left + mm(250), top + mm(29.75));

    d.SetMarginRight(mm(7.5));
    d.SetTextAlign(8);
    d.SetCurrentY(top);
    startTable({2.5, 36, 2.5, 60, 60, 89, 32}, m_rectFrame == 0 ? 0 : 4);
    companyBandCells(fontOr(m_contentsFont));
    companyBandTexts(!bandFile.isEmpty(), m_logoFile, m_url, m_email);

    const QString terms = r.Trimmed(QStringLiteral("取引態様"));
    // No rows are added here, so rows 2 to 5 must already exist after the band calls above.
    cell(P::tcText, 2, 7, QStringLiteral("■取引態様"));
    cell(P::tcText, 3, 7, terms.isEmpty() ? QString() : QStringLiteral("[ ") + terms + QStringLiteral(" ]"));
    cLBitOrder opts;
    opts.SetValue(m_options);
    // The fee heading follows the option alone, while the bracketed line also needs a fee or a
    // unit; with both empty, only the heading appears.
    if (opts.Extract(2)) {
        const QString fee = r.Trimmed(QStringLiteral("手数料")), unit = r.Trimmed(QStringLiteral("手数料単位"));
        cell(P::tcText, 4, 7, QStringLiteral("■手数料"));
        if (!fee.isEmpty() || !unit.isEmpty())
            cell(P::tcText, 5, 7, QStringLiteral("[ ") + fee + unit + QStringLiteral(" ]"));
    }
    d.EndTable();

    if (!bandFile.isEmpty())
        mDrawSheet::DrawBandItems(host(), bandFile, m_left, top);
}
