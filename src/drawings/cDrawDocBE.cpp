/*
 * Draws the brief property sheet from top to bottom: access, kind, price, two figures and up to
 * two details, then the number line and the company band. The tables in DrawContents are chained
 * through the document's current Y, so the height of each one moves everything after it. The
 * number line and the band are placed from the sheet's bottom edge instead and do not depend on
 * how far the contents reached. Each of the three drawing methods first has the host reset the
 * page margins, then sets its own margin, alignment and position. Empty values blank their cells,
 * but the rows are mostly kept so that the layout holds still.
 */
#include "drawings/cDrawDocBE.h"

#include "core/AppContext.h"
#include "core/FileCase.h"
#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/RecordFields.h"
#include "data/cImageObject.h"
#include "data/mShellTvFormat.h"
#include "data/mTextConvert.h"
#include "drawings/IDrawDocHost.h"
#include "drawings/cDrawRow.h"
#include "drawings/mDrawSheet.h"
#include "print/cPrintDoc.h"

namespace {

using P = cPrintDoc;

QString num(double v)
{
    return RecordFields::ShownAsNumber(v);
}

} // namespace

void cDrawDocBE::DrawContents()
{
    host().ResetPrinterMargin();
    cPrintDoc &d = doc();
    const cDrawRow &r = row();
    d.SetMarginLeft(mm(20));
    d.SetTextAlign(6);
    const double bus = r.Number(QStringLiteral("バス")), car = r.Number(QStringLiteral("車"));
    // Bus and car together need a third access row of 10 mm. The table then starts 10 mm higher,
    // so with rows at their set height it ends at the same place: 0 + 3 x 10 or 10 + 2 x 10, both
    // 30 mm below the top margin.
    const bool threeLines = bus > 0 && car > 0;
    d.SetCurrentY(d.MarginTop() + (threeLines ? 0 : mm(10)));
    const QString cf = fontOr(m_contentsFont);

    // Every table: borderless at the left margin, one font and size over all its cells, then a gap below.
    auto table = [&](std::initializer_list<double> widths, int rows, double rowMm, const QString &font, double size) {
        // The table is left open here; the code that follows fills its cells and must call
        // EndTable before the next gap or table. Cell settings made after this call override the
        // font and size given to the whole table.
        startTable(widths);
        d.TableCell(P::tcRows, 0, 0, 0, 0, rows);
        cells(P::tcRowHeight, 1, P::All, rows, P::All, double(mm(rowMm)));
        cells(P::tcFontName, P::All, P::All, P::All, P::All, font);
        cells(P::tcFontSize, P::All, P::All, P::All, P::All, size);
    };
    auto gap = [&](double gapMm) { d.SetCurrentY(d.CurrentY() + mm(gapMm)); };

    // Access: line and station on the left, the minutes on the right.
    table({215, 45}, threeLines ? 3 : 2, 10, cf, 20);
    cells(P::tcAlign, P::All, P::All, P::All, P::All, 6);
    const QString line = r.Trimmed(QStringLiteral("沿線")), station = r.Trimmed(QStringLiteral("駅名"));
    cell(P::tcText, 1, 1, line);
    cell(P::tcText, 2, 1, station);
    const bool hasStation = !line.isEmpty() || !station.isEmpty();
    // The travel times are printed only in walk mode 0 and only with a line or station to refer
    // to; otherwise the right column stays blank.
    if (m_walkMode == 0 && hasStation) {
        int row = 1;
        if (bus > 0) {
            cell(P::tcText, 1, 2, WidthConv::ToWide(QStringLiteral("バス") + num(bus) + QStringLiteral("分")));
            row = 2;
        }
        const double walk = r.Number(QStringLiteral("徒歩"));
        QString walkText;
        // The prefix changes when there is a bus ride, because the walk then starts at the bus
        // stop: bus 10 and walk 5 give 停歩5分 below the bus row, while walk 5 alone gives 徒歩5分 in
        // row 1.
        if (walk > 0)
            walkText = (bus > 0 ? QStringLiteral("停歩") : QStringLiteral("徒歩")) + num(walk) + QStringLiteral("分");
        cell(P::tcText, row, 2, WidthConv::ToWide(walkText));
        // With bus and car both present, the bus is in row 1 and the walk in row 2, so the car
        // moves on to row 3.
        if (threeLines)
            ++row;
        if (car > 0)
            cell(P::tcText, row, 2, WidthConv::ToWide(QStringLiteral("車") + num(car) + QStringLiteral("分")));
    }
    d.EndTable();
    gap(5);

    table({165}, 1, 10, fontOr(m_itemFont), 20);
    cell(P::tcAlign, 1, 1, 6);
    cell(P::tcForeColor, 1, 1, m_itemColor);
    cell(P::tcText, 1, 1, r.Trimmed(QStringLiteral("種目")));
    d.EndTable();
    gap(5);

    // Price.
    const double price = r.Number(QStringLiteral("価格"));
    QString priceText =
        price > 0 ? WidthConv::ToNarrow(mShellTv::FormatAmount(price, 4)) + QStringLiteral("万円") : QString();
    const QString tax = r.Text(QStringLiteral("消費税"));
    const bool withTax = m_tax == 1 && !tax.isEmpty();
    if (withTax)
        priceText += u'(' + tax + u')';
    table({20, 145}, 1, 30, fontOr(m_rentFont), 20);
    cell(P::tcAlign, 1, 1, 3);
    cell(P::tcAlign, 1, 2, 5);
    // The tax note lengthens the price string, so the size drops from 60 to 50 when it is
    // appended.
    cell(P::tcFontSize, 1, 2, withTax ? 50 : 60);
    cell(P::tcForeColor, 1, 2, m_rentColor);
    // Without a price text the label is blanked too, but the 30 mm row is still drawn, so the
    // tables below keep their place.
    cell(P::tcText, 1, 1, priceText.isEmpty() ? QString() : QStringLiteral("価格"));
    cell(P::tcText, 1, 2, priceText);
    d.EndTable();
    gap(5);

    // Areas, unit price or income by kind.
    auto positive = [&r](const char *column, const QString &unit) {
        // Zero and negative numbers give an empty string, which later hides the label as well.
        const double n = r.Number(QString::fromUtf8(column));
        return n > 0 ? WidthConv::ToNarrow(num(n) + unit) : QString();
    };
    QString labels[2], values[2];
    // The property kind selects two label and value pairs, and values outside 0 to 2 take the
    // income layout. The code below needs both labels set in every branch, as it hides a label
    // only when its value is empty.
    switch (m_symbol) {
    case 0:
        labels[0] = QStringLiteral("土地面積");
        values[0] = WidthConv::ToNarrow(mDrawSheet::AreaText(r.Number(QStringLiteral("土地面積"))));
        labels[1] = QStringLiteral("建物面積");
        values[1] = WidthConv::ToNarrow(mDrawSheet::AreaText(r.Number(QStringLiteral("建物面積"))));
        break;
    case 1:
        labels[0] = QStringLiteral("建物面積");
        values[0] = positive("建物面積", QStringLiteral("㎡"));
        labels[1] = QStringLiteral("バルコニー面積");
        // The column name is spelled without the long vowel mark that the printed label has; the
        // two strings are not interchangeable.
        values[1] = positive("バルコニ面積", QStringLiteral("㎡"));
        break;
    case 2: {
        labels[0] = QStringLiteral("坪単価");
        const double unit = r.Number(QStringLiteral("坪単価"));
        values[0] =
            unit > 0 ? WidthConv::ToNarrow(mShellTv::FormatAmount(unit, 4)) + QStringLiteral("万円") : QString();
        labels[1] = QStringLiteral("土地面積");
        values[1] = WidthConv::ToNarrow(mDrawSheet::AreaText(r.Number(QStringLiteral("土地面積"))));
        break;
    }
    default: {
        labels[0] = QStringLiteral("年間収入");
        values[0] = positive("年間収入", QStringLiteral("万円"));
        labels[1] = QStringLiteral("利回り");
        const double yield = r.Number(QStringLiteral("利回り"));
        const QString state = r.Trimmed(QStringLiteral("現状・予想"));
        // The yield and its state are independent: 5 with 現状 gives "5％ (現状)", and a state without
        // a yield is still printed in its brackets.
        values[1] = (yield > 0 ? num(yield) + QStringLiteral("％") : QString()) +
                    (state.isEmpty() ? QString() : QStringLiteral(" (") + state + u')');
        break;
    }
    }
    table({55, 110}, 2, 12, cf, 24);
    // Has to follow table(), which has just set 24 for all cells; only the label column goes back
    // to 20.
    cells(P::tcFontSize, 1, 1, 2, 1, 20);
    cells(P::tcAlign, P::All, P::All, P::All, P::All, 5);
    for (int k = 0; k < 2; ++k) {
        cell(P::tcText, k + 1, 1, values[k].isEmpty() ? QString() : labels[k]);
        cell(P::tcText, k + 1, 2, values[k]);
    }
    d.EndTable();
    gap(10);

    // Details: at most two lines of label and value.
    QList<std::pair<QString, QString>> details;
    auto add = [&details](const QString &label, const QString &value) {
        // Empty values are dropped rather than leaving a gap, so the second detail moves up to row
        // 1 when the first is missing.
        if (!value.isEmpty())
            details.append({label, value});
    };
    auto ageLine = [&] {
        const QString e = WidthConv::ToWide(mShellTv::EraCodeToText(r.Trimmed(QStringLiteral("和暦築年月"))));
        // The suffix 築 is added only when the converted text contains 年; other text is printed as
        // it comes, and an empty one is dropped by add.
        add(QStringLiteral("築年月"), e.contains(QStringLiteral("年")) ? e + QStringLiteral(" 築") : e);
    };
    switch (m_symbol) {
    case 0:
        add(QStringLiteral("構造"), WidthConv::ToNarrow(r.Trimmed(QStringLiteral("建物構造"))));
        ageLine();
        break;
    case 1: {
        const double rooms = r.Number(QStringLiteral("部屋数"));
        const QString m = r.Trimmed(QStringLiteral("間取"));
        // A layout needs both the room count and the layout type: 3 and LDK give 3LDK, and an
        // extra of S makes it 3LDK＋S before narrowing. If either is missing, the extra is left out
        // too.
        QString layout = !m.isEmpty() && rooms > 0 ? num(rooms) + m : QString();
        if (!layout.isEmpty() && !r.Text(QStringLiteral("間取予備")).isEmpty())
            layout += QStringLiteral("＋") + r.Text(QStringLiteral("間取予備"));
        layout = WidthConv::ToNarrow(layout);
        const double all = r.Number(QStringLiteral("階建")), floor = r.Number(QStringLiteral("地上階"));
        // The total floors and the unit's own floor are each optional: 10 and 3 give 10階建3階部分, and
        // 3 alone gives 3階部分.
        QString floors = (all > 0 ? num(all) + QStringLiteral("階建") : QString()) +
                         (floor > 0 ? num(floor) + QStringLiteral("階部分") : QString());
        if (!floors.isEmpty())
            floors = QStringLiteral("階建　") + WidthConv::ToNarrow(floors);
        const QString joined =
            !layout.isEmpty() && !floors.isEmpty() ? layout + QStringLiteral("\t\t") + floors : layout + floors;
        // The floors text already carries its own 階建 heading, so without a layout it goes into the
        // value column with an empty label.
        add(layout.isEmpty() ? QString() : QStringLiteral("間取"), joined);
        ageLine();
        break;
    }
    case 2: {
        const QString z1 = r.Trimmed(QStringLiteral("用途地域1")), z2 = r.Trimmed(QStringLiteral("用途地域2"));
        // Zone names are shortened only when two have to share the line; a single one is printed
        // in full, whichever of the two columns holds it.
        add(QStringLiteral("用途地域"),
            !z1.isEmpty() && !z2.isEmpty()
                ? mTextConvert::ShortenUseArea(z1) + QStringLiteral("、") + mTextConvert::ShortenUseArea(z2)
            : z1.isEmpty() ? z2
                           : z1);
        add(QStringLiteral("現況"), r.Trimmed(QStringLiteral("現況")));
        break;
    }
    default:
        add(QStringLiteral("土地面積"),
            WidthConv::ToNarrow(mDrawSheet::AreaText(r.Number(QStringLiteral("土地面積")))));
        add(QStringLiteral("建物面積"),
            WidthConv::ToNarrow(mDrawSheet::AreaText(r.Number(QStringLiteral("建物面積")))));
        break;
    }
    while (details.size() > 2)
        details.removeLast();
    table({35, 130}, 1, 10, cf, 20);
    // The table is opened with one row, and the second exists only for a second detail. The added
    // row gets its font and size here, since table() ran before it was there.
    if (details.size() > 1) {
        addRow(2, mm(10));
        cells(P::tcFontName, 2, 1, 2, 2, cf);
        cells(P::tcFontSize, 2, 1, 2, 2, 20);
    }
    cells(P::tcAlign, P::All, P::All, P::All, P::All, 6);
    for (int k = 0; k < details.size(); ++k) {
        cell(P::tcText, k + 1, 1, details[k].first);
        // The page document keeps no tab stops: each tab of the layout-and-floors line shows as a wide blank.
        cell(P::tcText, k + 1, 2, QString(details[k].second).replace(u'\t', QChar(0x3000)));
    }
    d.EndTable();
}

void cDrawDocBE::DrawContentsNumber()
{
    const QString font = fontOr(m_companyFont);
    host().ResetPrinterMargin();
    cPrintDoc &d = doc();
    const bool code = gBukkenDiscernment == 1;
    // The label doubles as the name of the record column, so it is read unchanged and narrowed
    // only for printing. The number goes through AddBukkenText, the code does not.
    const QString label = code ? QStringLiteral("物件コード") : QStringLiteral("物件番号");
    const QString value = code ? row().Text(label) : mShellTv::AddBukkenText(row().Text(label));
    const QString kind = kindName();
    const QString texts[3] = {u' ' + WidthConv::ToNarrow(label) + QStringLiteral(" : ") + value,
                              QStringLiteral("図面と現況が異なる場合は現況を優先します"),
                              kind.isEmpty() ? QString() : QStringLiteral("【") + kind + QStringLiteral("】")};
    d.SetMarginLeft(mm(10));
    d.SetTextAlign(6);
    // The 5 mm row runs from 1.5 to 6.5 mm below the bottom edge, which leaves room for the
    // circles centred at 8.5 mm and the band starting at 10.5 mm.
    d.SetCurrentY(m_bottom + mm(1.5));
    d.StartTable();
    d.SetTableBorder(0);
    d.AddTable(QStringLiteral("^+75mm|^+75mm|^+50mm"), QString(), QString());
    addRow(1, mm(5));
    for (int c = 1; c <= 3; ++c)
        cell(P::tcText, 1, c, texts[c - 1]);
    cells(P::tcFontName, 1, 1, 1, 3, font);
    cells(P::tcFontSize, 1, 1, 1, 3, 9);
    cell(P::tcAlign, 1, 1, 6);
    cell(P::tcAlign, 1, 2, 7);
    cell(P::tcAlign, 1, 3, 8);
    d.EndTable();
}

void cDrawDocBE::DrawCompany()
{
    const QString bandFile = FileCase::Find(gAppPath + QStringLiteral("B_Draw/DrawCompany.dcf"));
    host().ResetPrinterMargin();
    cPrintDoc &d = doc();
    const float top = m_bottom + mm(10.5);

    // A row of unfilled circles between the number block and the band.
    d.SetPenWidth(QStringLiteral("0.5mm"));
    d.SetBrushStyle(1);
    // The centres run from 7.5 to 287.5 mm in steps of 4: k reaches 70, as 4 x 70 = 280 still fits
    // into 282, which makes 71 circles.
    for (int k = 0; 7.5 + 4 * k <= 7.5 + 282; ++k)
        d.DrawCircle(mm(7.5 + 4 * k), top - mm(2), QStringLiteral("1mm"));

    // The columns add up to 2.5 + 40 + 2.5 + 66 + 66 + 105 = 282 mm. On a page 297 mm wide the
    // right margin of 7.5 puts the left edge at 7.5 mm, where the band items are also based.
    d.SetMarginRight(mm(7.5));
    d.SetTextAlign(8);
    d.SetCurrentY(top);
    startTable({2.5, 40, 2.5, 66, 66, 105});
    companyBandCells(QString());
    companyBandTexts(!bandFile.isEmpty(),
                     gAppPath + cImageObject::Program().ICONSourcePath() + QStringLiteral("Logo.bmp"),
                     QStringLiteral("URL   ：") + m_url, QStringLiteral("E-mail：") + m_email);
    d.EndTable();

    // The designed items come after EndTable, so they are laid over the finished band table.
    if (!bandFile.isEmpty())
        mDrawSheet::DrawBandItems(host(), bandFile, mm(7.5), top);
}
