// The standard sheet's value texts: item values, traffic, road-access and expense texts.
#include "core/Clock.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/MasterTables.h"
#include "data/RecordFields.h"
#include "data/SysLib.h"
#include "data/mShellTvFormat.h"
#include "data/mTextConvert.h"
#include "drawings/cDrawDocBS.h"
#include "drawings/cDrawRow.h"
#include "drawings/mDrawSheet.h"
#include "print/cPrintDoc.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString num(double v)
{
    return RecordFields::ShownAsNumber(v);
}

QString grouped(double v)
{
    return Vb::Format(v, QStringLiteral("###,##0"));
}

// Empty parts are dropped before joining, so a missing one leaves no stray separator: an empty
// text and "80％" give just "80％".
QString joined(const QStringList &parts, const QString &sep)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.isEmpty())
            kept.append(p);
    return kept.join(sep);
}

// The nearest whole number of a stored value, halves to even; Null or no number gives nothing.
std::optional<double> wholeValue(const cDrawRow &row, const QString &column)
{
    const QVariant v = row.Field(column);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // The text checks apply only to values not stored as numbers; they keep blank or non-numeric
    // text away from CDbl.
    if (!Vb::IsNumberType(v) && (Vb::Trim(v.toString()).isEmpty() || !Vb::IsNumeric(v)))
        return std::nullopt;
    // Callers compare this whole number with 0 or -1: 0.4 and 0.5 both become 0, while 1.5 becomes
    // 2.
    return Vb::Round(Vb::CDbl(v));
}

// "-" for 0, nothing for -1, else the grouped amount and the unit.
QString dashedAmount(double n, const QString &unit)
{
    if (n == 0)
        return QStringLiteral("-");
    if (n == -1)
        return {};
    return grouped(n) + unit;
}

// "築" is added only when the widened text holds "年", so an empty date does not leave the word
// standing alone.
QString builtText(const QString &era)
{
    const QString e = WidthConv::ToWide(era);
    return e.contains(QStringLiteral("年")) ? e + QStringLiteral(" 築") : e;
}

} // namespace

QString cDrawDocBS::areaWithTsubo(const QString &column) const
{
    return mDrawSheet::AreaText(row().Number(column));
}

QString cDrawDocBS::amountText(const QString &column) const
{
    const double n = row().Number(column);
    return n > 0 ? WidthConv::ToNarrow(mShellTv::FormatAmount(n, 4)) + QStringLiteral("万円") : QString();
}

QString cDrawDocBS::FormatItemValue(const QString &name) const
{
    // The rules in itemValue may raise freely: a TvError from any of them costs this one item's
    // text and does not reach the caller.
    try {
        return itemValue(name);
    } catch (const TvError &) {
        return {};
    }
}

// Names are compared whole, so "階建/階" and "階建" are separate rules and one cannot catch the other.
// A name that matches no rule is looked up as a column at the end.
QString cDrawDocBS::itemValue(const QString &name) const
{
    const cDrawRow &r = row();
    auto N = [&r](const char *c) { return r.Number(QString::fromUtf8(c)); };
    auto T = [&r](const char *c) { return r.Text(QString::fromUtf8(c)); };
    auto Tr = [&r](const char *c) { return r.Trimmed(QString::fromUtf8(c)); };
    auto is = [&name](const char *n) { return name == QString::fromUtf8(n); };

    if (is("価格") || is("坪単価") || is("年間収入"))
        return amountText(name);
    if (is("価格(消費税)")) {
        const QString tax = T("消費税");
        return amountText(QStringLiteral("価格")) + (tax.isEmpty() ? QString() : u'(' + tax + u')');
    }
    if (is("管理費")) {
        const double n = N("管理費");
        return n > 0 ? grouped(n) + QStringLiteral("円") : QString();
    }
    if (is("借地料") || is("修繕積立費") || is("駐車場月額"))
        return dashedAmount(r.Number(name), QStringLiteral("円"));
    // The amount goes in brackets after the parking text: "有" with 10000 gives "有 (10,000円／月)". A
    // stored 0 still counts as an amount and gives "有 (-)", while -1 leaves "有" alone.
    if (is("駐車場")) {
        const QString a = dashedAmount(N("駐車場月額"), QStringLiteral("円／月"));
        const QString p = Tr("駐車場");
        if (!a.isEmpty() && !p.isEmpty())
            return p + QStringLiteral(" (") + a + u')';
        return p.isEmpty() ? a : p;
    }
    if (is("利回り")) {
        const double n = N("利回り");
        const QString state = Tr("現状・予想");
        return (n > 0 ? num(n) + QStringLiteral("％") : QString()) +
               (state.isEmpty() ? QString() : QStringLiteral(" (") + state + u')');
    }
    if (is("諸費用1") || is("諸費用2") || is("諸費用3") || is("諸費用4")) {
        // The last digit of the name selects the pair of columns, so "諸費用2" reads 諸費用名2 and 諸費用額2.
        const QString d = name.right(1);
        const QString label = r.Text(QStringLiteral("諸費用名") + d);
        const QString amountColumn = QStringLiteral("諸費用額") + d;
        if (label.isEmpty() || r.Text(amountColumn).isEmpty())
            return QStringLiteral(" / ");
        // Rounding comes before the tests for 0 and -1 in dashedAmount, so 0.4 is shown as "-".
        const double n = Vb::Round(r.Number(amountColumn));
        return label + u'/' + dashedAmount(n, QStringLiteral("円"));
    }
    // These two take four lines each, which a single text cannot hold; GetExpenseLines and
    // GetRoadAccessLines build them.
    if (is("諸費用") || is("接道情報"))
        return {};
    if (is("土地面積") || is("建物面積"))
        return areaWithTsubo(name);
    if (is("私道面積")) {
        const double n = N("私道面積");
        if (n == 0)
            return QStringLiteral("-");
        if (n < 0)
            return {};
        const QString tsubo = mDrawSheet::TsuboText(n);
        // When TsuboText has nothing to give for a small area, "0" takes its place, so the
        // brackets are not left without a figure.
        return num(n) + QStringLiteral("㎡ (") + (tsubo.isEmpty() ? QStringLiteral("0") : tsubo) +
               QStringLiteral("坪)");
    }
    if (is("バルコニ面積")) {
        const double n = N("バルコニ面積");
        return n > 0 ? num(n) + QStringLiteral("㎡") : QString();
    }
    if (is("計測方法･土地面積")) {
        // Leaving here without an area keeps the measuring method from being printed with nothing
        // behind it.
        if (N("土地面積") <= 0)
            return {};
        const QString method = Tr("計測方法");
        return (method.isEmpty() ? QString() : method + u' ') + areaWithTsubo(QStringLiteral("土地面積"));
    }
    if (is("セットバック"))
        return SysLib::FormatSetback(T("セットバック区分"), float(N("セットバック面積")), float(N("セットバック距離")),
                                     false);
    if (is("間取")) {
        const double rooms = N("部屋数");
        const QString m = Tr("間取");
        // Both the room count and the layout are needed: 3 and "ＬＤＫ" give "3LDK". The spare text
        // is added only to such a layout, so "S" makes "3LDK＋S" but is not printed by itself.
        QString layout = rooms > 0 && !m.isEmpty() ? num(rooms) + WidthConv::ToNarrow(m) : QString();
        if (!layout.isEmpty() && !T("間取予備").isEmpty())
            layout += QStringLiteral("＋") + T("間取予備");
        return layout;
    }
    if (is("階建/階")) {
        // Each half is left out when its number is not above 0: 10 and 3 give "10階建3階部分", 0 and 3
        // give "3階部分".
        const double all = N("階建"), floor = N("地上階");
        return (all > 0 ? num(all) + QStringLiteral("階建") : QString()) +
               (floor > 0 ? num(floor) + QStringLiteral("階部分") : QString());
    }
    if (is("階建")) {
        const double n = N("階建");
        return n > 0 ? num(n) + QStringLiteral("階建") : QString();
    }
    if (is("地上階") || is("地下階")) {
        const double n = r.Number(name);
        return n > 0 ? num(n) + QStringLiteral("階") : QString();
    }
    if (is("建物構造･階建")) {
        const double n = N("階建");
        return Tr("建物構造") + (n > 0 ? num(n) + QStringLiteral("階建") : QString());
    }
    if (is("棟総戸数")) {
        const double n = N("棟総戸数");
        return n > 0 ? num(n) + QStringLiteral("戸") : QString();
    }
    if (is("和暦築年月"))
        return builtText(mShellTv::EraCodeToText(Tr("和暦築年月")));
    if (is("西暦築年月"))
        return builtText(mShellTv::YearMonthToText(Tr("西暦築年月")));
    if (is("和暦築年月･棟総戸数") || is("西暦築年月･棟総戸数")) {
        const QString built = is("和暦築年月･棟総戸数") ? builtText(mShellTv::EraCodeToText(Tr("和暦築年月")))
                                                        : builtText(mShellTv::YearMonthToText(Tr("西暦築年月")));
        const double n = N("棟総戸数");
        return joined({built, n > 0 ? QStringLiteral("総戸数 ") + num(n) + QStringLiteral("戸") : QString()},
                      QStringLiteral("　　 "));
    }
    if (is("用途地域")) {
        const QString z1 = Tr("用途地域1"), z2 = Tr("用途地域2");
        // Names are shortened only when two zones share the field; a single zone is printed as
        // stored.
        if (!z1.isEmpty() && !z2.isEmpty())
            return mTextConvert::ShortenUseArea(z1) + QStringLiteral("、") + mTextConvert::ShortenUseArea(z2);
        return z1.isEmpty() ? z2 : z1;
    }
    if (is("建ぺい率") || is("容積率")) {
        // The item name plus 1 or 2 is the column name; 60 and 80 give "60％、80％", and a 0 drops
        // out together with its separator.
        const double a = r.Number(name + u'1'), b = r.Number(name + u'2');
        return joined(
            {a > 0 ? num(a) + QStringLiteral("％") : QString(), b > 0 ? num(b) + QStringLiteral("％") : QString()},
            QStringLiteral("、"));
    }
    if (is("借地期間")) {
        const double y = N("借地期間年"), m = N("借地期間月");
        return (y > 0 ? num(y) + QStringLiteral("年") : QString()) +
               (m > 0 ? num(m) + QStringLiteral("ヶ月") : QString());
    }
    if (is("借地期限")) {
        const double y = N("借地期限年"), m = N("借地期限月");
        // This is a calendar month, padded to two digits (4 gives "04月"), unlike the count of
        // months in the lease period above.
        return (y > 0 ? num(y) + QStringLiteral("年") : QString()) +
               (m > 0 ? Vb::Format(m, QStringLiteral("00")) + QStringLiteral("月") : QString());
    }
    if (is("引渡時期")) {
        QString t = Tr("引渡時期");
        const QString d = Tr("引渡年月");
        // The date replaces the stored text only when that text is empty or "期日指定"; any other
        // wording wins over the date.
        if (!d.isEmpty() && (t.isEmpty() || t == QStringLiteral("期日指定"))) {
            // Dates are compared as text, which gives calendar order only because both sides are
            // zero-padded year/month/day. A date equal to today is not yet past and is still
            // written out.
            if (Clock::Today().toString(QStringLiteral("yyyy/MM/dd")) > d) {
                t = QStringLiteral("即時");
            } else {
                // Year, month and day are cut by position: characters 1-4, 6-7 and the last two.
                // The text is assigned only after the whole expression has succeeded, so a raise
                // halfway leaves it unchanged.
                try {
                    const QString month = d.mid(5, 2);
                    t = SysLib::FormatEraYear(qint16(Vb::NumberOf(d.left(4))), qint16(Vb::NumberOf(month)),
                                              QStringLiteral("gggee")) +
                        QStringLiteral("年") + month + QStringLiteral("月") + mShellTv::DayToJun(d.right(2));
                } catch (const TvError &) {
                    // a date that cannot be read keeps the stored text
                }
            }
        }
        return WidthConv::ToWide(t);
    }
    if (is("所在地"))
        return Tr("住所1");
    if (is("種別")) {
        const double k = Vb::Round(N("種別"));
        // The range is checked before the table is indexed; a kind outside it gives an empty text
        // here, whereas kindName raises 9.
        return k >= 0 && k < gKindTable.size() ? gKindTable[int(k)].種別 : QString();
    }
    if (is("特色")) {
        const QString f = Tr("特色");
        // Extract(3) asks for one feature per line, Extract(4) for the sign before each. With "・"
        // as the sign, "駅近、南向" becomes "・駅近・南向" for the sign alone, and "・駅近" above "・南向" for
        // both. An empty text stays empty and gets no lone sign.
        const bool lines = m_extend.Extract(3), marks = m_extend.Extract(4);
        const QString sep = QStringLiteral("、");
        if (!lines && !marks)
            return f;
        if (lines && !marks)
            return QString(f).replace(sep, kCrLf);
        if (!lines) {
            const QString s = QString(f).replace(sep, m_sign);
            return s.isEmpty() ? s : m_sign + s;
        }
        return f.isEmpty() ? f : m_sign + QString(f).replace(sep, kCrLf + m_sign);
    }
    if (is("施設･バス停名")) {
        const QString s = Tr("バス停名"), h = Tr("バス停手段");
        const double t = N("バス停時間");
        // Stop, means and time must all be there: "駅前", "徒歩" and 5 give "駅前より徒歩５分". If one of the
        // last two is missing, the stop's name is printed alone.
        if (!s.isEmpty() && !h.isEmpty() && t > 0)
            return s + QStringLiteral("より") + h + WidthConv::ToWide(num(t)) + QStringLiteral("分");
        return s;
    }
    if (is("小学校区") || is("中学校区")) {
        const QString s = r.Text(name);
        // The first three characters name the school level, so "小学校区" takes its distance from the
        // column 小学校距離.
        const double d = r.Number(name.left(3) + QStringLiteral("距離"));
        return d > 0 && !s.isEmpty() ? s + u' ' + num(d) + u'm' : s;
    }
    if (is("Webコメント") || is("携帯Webコメント"))
        return StripHtmlTags(r.Text(name));
    // Has is asked first, so a name that is neither a rule nor a column of the row gives an empty
    // text.
    return r.Has(name) ? r.Text(name) : QString();
}

QString cDrawDocBS::StripHtmlTags(const QString &text)
{
    // The lazy match ends at the nearest ">", so "<b>安</b>" yields two tags and keeps the text
    // between them. The dot does not cross a line break, so a tag must open and close on one line
    // to be matched.
    static const QRegularExpression tag(QStringLiteral("<.+?>"), QRegularExpression::CaseInsensitiveOption |
                                                                     QRegularExpression::MultilineOption);
    QStringList found;
    for (auto it = tag.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    QString out = text;
    // Each replace removes every occurrence of that tag, so a tag found twice simply has nothing
    // left to remove the second time.
    for (const QString &m : std::as_const(found))
        out.replace(m, QString());
    return out;
}

std::array<QString, 4> cDrawDocBS::GetRoadAccessLines() const
{
    const cDrawRow &r = row();
    std::array<QString, 4> out;
    // Road n keeps slot n - 1 even when it is empty, so later roads do not move up. Direction "南",
    // width "4.0", kind "公道" and frontage "10" give "南 4.0m(幅員) 公道 10m(接面)".
    for (int n = 1; n <= 4; ++n) {
        const QString d = QString::number(n);
        const QString dir = r.Text(QStringLiteral("接道方向") + d);
        const QString width = r.Text(QStringLiteral("幅員") + d);
        const QString kind = r.Text(QStringLiteral("接道種別") + d);
        const QString pos = r.Text(QStringLiteral("位置指定") + d);
        const QString front = r.Text(QStringLiteral("接面") + d);
        QString s;
        if (!dir.isEmpty())
            s += dir + u' ';
        // The rounded number only decides whether the width appears; what is printed is the stored
        // text. 4.5 shows as "4.5", while 0.5 rounds to 0 and is left out. The frontage below
        // works the same way.
        if (wholeValue(r, QStringLiteral("幅員") + d).value_or(0) > 0)
            s += width + QStringLiteral("m(幅員) ");
        if (!kind.isEmpty()) {
            s += kind + u' ';
            // The position designation depends on the road kind and is not printed without it.
            if (!pos.isEmpty())
                s += QStringLiteral("位置指定") + pos + u' ';
        }
        if (wholeValue(r, QStringLiteral("接面") + d).value_or(0) > 0)
            s += front + QStringLiteral("m(接面)");
        out[size_t(n - 1)] = s;
    }
    return out;
}

std::array<QString, 4> cDrawDocBS::GetExpenseLines() const
{
    const cDrawRow &r = row();
    std::array<QString, 4> out;
    for (int n = 1; n <= 4; ++n) {
        const QString d = QString::number(n);
        const QString name = r.Text(QStringLiteral("諸費用名") + d);
        // An expense without a name leaves its slot empty, and the following ones keep their
        // places.
        if (name.isEmpty())
            continue;
        QString s = name + QStringLiteral(" ： ");
        const QString column = QStringLiteral("諸費用額") + d;
        // An amount that is no number prints nothing, as -1 does.
        const auto whole = wholeValue(r, column);
        // The rounded value selects the form and the stored value is formatted: "町会費" with 300
        // gives "町会費 ： 300円", with 0 "町会費 ： -". With -1 or Null only the name and the colon
        // remain.
        if (whole && *whole == 0)
            s += u'-';
        else if (whole && *whole != -1)
            s += WidthConv::ToNarrow(Vb::Format(r.Field(column), QStringLiteral("###,##0"))) + QStringLiteral("円");
        out[size_t(n - 1)] = s;
    }
    return out;
}

void cDrawDocBS::AddTableRow(int row, double height, const QString &fontName, double fontSize) const
{
    // The row has to exist before its cells can be given a font. A size of 0 or an empty font name
    // leaves that setting untouched, which DrawTrafficTriple uses for its second row. The
    // parameter hides the inherited row() inside this method.
    addRow(row, height);
    if (fontSize > 0)
        cells(cPrintDoc::tcFontSize, row, 2, row, 4, fontSize);
    if (!fontName.isEmpty())
        cells(cPrintDoc::tcFontName, row, 2, row, 4, fontName);
}

bool cDrawDocBS::IsTextTooWide(const QString &text, double width, const QString &fontName, double fontSize) const
{
    cPrintDoc &d = doc();
    // Measuring uses the document's current font, so face and size are saved, replaced for the
    // measurement and put back once the width has been read. Text exactly as wide as the limit
    // still counts as fitting.
    const double size = d.FontSize();
    const QString face = d.FontName();
    d.SetFontSize(fontSize);
    d.SetFontName(fontName);
    d.SetMeasureText(text);
    const double w = d.MeasuredWidth();
    d.SetFontSize(size);
    d.SetFontName(face);
    return w > width;
}

// Each size is tried by laying the text out and working out where its topmost and lowest ink would
// fall in the cell. The first size with enough room at both edges wins, which is the largest that
// fits. From 10 points it tries 10, 9.5 and so on to 6.5; if none fits, 6 is returned without a
// test.
double cDrawDocBS::FitFontSize(const QString &text, const QString &fontName, double fontSize, double width,
                               double height, int align) const
{
    if (text.trimmed().isEmpty() || fontSize <= 0)
        return fontSize;
    cPrintDoc &d = doc();
    const double size = d.FontSize();
    const QString face = d.FontName();
    d.SetFontName(fontName);
    // The sheet's lines are 23 twips wide, drawn on the cell's edges; the glyphs keep 0.3 mm more, a gap that
    // stays open once a printer's ink spreads (0.1 mm printed as touching).
    const double clear = 11.5 + mm(0.3);
    const double spacing = d.CellSpacing();
    // Only the vertical part of the alignment matters here: 6, which the traffic tables use, gives
    // 6 / 3 = 2, and a negative value counts as top.
    const int v = qMax(0, align) / 3; // 0 top, 1 bottom, 2 middle
    // Without its line breaks the text is measured as one run. Its highest and lowest glyphs then
    // stand for the first and the last line, whichever line they are really on.
    QString oneLine = text;
    oneLine.replace(QStringLiteral("\r\n"), QString()).replace(u'\r', QString()).replace(u'\n', QString());
    double fit = fontSize;
    for (; fit > 6; fit -= 0.5) {
        d.SetFontSize(fit);
        const cPageFont measured{d.FontName(), fit};
        const double lh = cPrintDoc::FaceLineSpacing(measured);
        // The layout width is the cell's width less the padding on both sides, so lines should
        // wrap here as they do in the table.
        const double laid = d.TextBox(text, 0, 0, width - 2 * cPrintDoc::CellPadding, 0, true, true);
        // The line count is the laid-out height divided by the line spacing, rounded because the
        // quotient may fall just short of a whole number.
        const int lines = qMax(1, int(std::lround(laid / lh)));
        const double inner = height - 2 * spacing;
        // The offset is the free space above the text: none for top, all of it for bottom, half
        // for middle. An inner height of 400 and a text of 240 give 80 when centred.
        const double offset = v == 0 ? 0 : v == 1 ? inner - laid : (inner - laid) / 2;
        const QRectF ink = cPrintDoc::InkBounds(measured, oneLine);
        const double ascent = cPrintDoc::FaceAscent(measured);
        // Ink positions are relative to the baseline, hence the added ascent. With no spacing,
        // offset 80, ascent 200 and one line with ink from -170 to 30, the ink runs from 110 to
        // 310. In a cell 400 high with a clearance of about 28.5 that passes.
        const double top = spacing + offset + ascent + ink.top();
        const double bottom = spacing + offset + (lines - 1) * lh + ascent + ink.bottom();
        if (top >= clear && bottom <= height - clear)
            break;
    }
    d.SetFontSize(size);
    d.SetFontName(face);
    // An asked size below 6 skips the loop altogether and is raised to 6 here.
    return qMax(6.0, fit);
}

// The suffix is empty for the first station and "2" or "3" for the others. Walking after a bus
// ride is written "停歩", without one "徒歩": bus 10, walk 3 and car 8 give "バス10分 停歩3分 車8分".
QString cDrawDocBS::accessText(const QString &suffix) const
{
    const cDrawRow &r = row();
    const double bus = r.Number(QStringLiteral("バス") + suffix);
    const double walk = r.Number(QStringLiteral("徒歩") + suffix);
    const double car = r.Number(QStringLiteral("車") + suffix);
    QString s;
    if (bus > 0) {
        s = QStringLiteral("バス") + num(bus) + QStringLiteral("分");
        if (walk > 0)
            s += QStringLiteral(" 停歩") + num(walk) + QStringLiteral("分");
    } else if (walk > 0) {
        s = QStringLiteral("徒歩") + num(walk) + QStringLiteral("分");
    }
    if (car > 0)
        s += (s.isEmpty() ? QStringLiteral("車") : QStringLiteral(" 車")) + num(car) + QStringLiteral("分");
    return s;
}

void cDrawDocBS::DrawTrafficSingle(const QString &fontName, double fontSize, float x1, float, float x2, float) const
{
    cPrintDoc &d = doc();
    const cDrawRow &r = row();
    // Columns 2 and 4 hold the heading and the value; 1 and 3 are narrow gaps of 0.3 mm.
    startTable({0.3, 22, 0.3, 61.5});
    cells(cPrintDoc::tcColAlign, cPrintDoc::All, 2, cPrintDoc::All, 4, 6);
    const QString line = r.Trimmed(QStringLiteral("沿線")), station = r.Trimmed(QStringLiteral("駅名"));
    AddTableRow(1, mm(5), fontName, fontSize);
    cell(cPrintDoc::tcText, 1, 2, m_trainName);
    cell(cPrintDoc::tcText, 1, 4, line);
    AddTableRow(2, mm(5), fontName, fontSize);
    cell(cPrintDoc::tcRowKeep, 2, 1, false);
    cell(cPrintDoc::tcText, 2, 2, m_stationName);
    cell(cPrintDoc::tcText, 2, 4, station);
    // The access row needs walk mode 0 and a line or station to refer to; it is not added for an
    // empty access text, so the table then stays at two rows.
    if (m_walkMode == 0 && (!line.isEmpty() || !station.isEmpty())) {
        const QString access = WidthConv::ToWide(accessText(QString()));
        if (!access.isEmpty()) {
            AddTableRow(3, mm(5), fontName, fontSize);
            cell(cPrintDoc::tcRowKeep, 3, 1, false);
            cell(cPrintDoc::tcText, 3, 4, access);
        }
    }
    d.EndTable();
    // The rule is drawn at the height the finished table leaves behind, so EndTable must come
    // first. Of the arguments only the horizontal ones are used.
    d.DrawLine(x1, d.CurrentY(), x2, d.CurrentY());
}

void cDrawDocBS::DrawTrafficTriple(const QString &fontName, double fontSize, float x1, float, float x2, float) const
{
    cPrintDoc &d = doc();
    const cDrawRow &r = row();
    for (int k = 1; k <= 3; ++k) {
        // The first station's columns carry no number (沿線), the others do (沿線2, 沿線3). Each station
        // gets a table of its own.
        const QString suffix = k == 1 ? QString() : QString::number(k);
        startTable({0.3, 22, 0.3, 61.5});
        cells(cPrintDoc::tcColAlign, cPrintDoc::All, 2, cPrintDoc::All, 4, 6);
        QString text = r.Trimmed(QStringLiteral("沿線") + suffix) + r.Trimmed(QStringLiteral("駅名") + suffix);
        if (m_walkMode == 0 && !text.isEmpty())
            text += accessText(suffix);
        if (!text.isEmpty()) {
            AddTableRow(1, mm(5), fontName, fontSize);
            const double width = d.TableCellValue(cPrintDoc::tcColWidth, 0, 4).toDouble();
            // Text too wide for column 4 gets a second row, and the cells of row 1 are stretched
            // over both, giving it 5 + 6 = 11 mm to wrap in. The added row needs no font because
            // the merged cells cover it.
            if (IsTextTooWide(text, width, fontName, fontSize)) {
                AddTableRow(2, mm(6), QString(), 0);
                cells(cPrintDoc::tcRowSpan, 1, 1, 1, 4, 2);
            }
            cell(cPrintDoc::tcText, 1, 2, k == 1 ? m_trainName + QStringLiteral("･") + m_stationName : QString());
            cell(cPrintDoc::tcText, 1, 4, text);
        }
        d.EndTable();
        // A rule is drawn for each station, even one without text. The first two start 22.5 mm in,
        // past the heading column, so the heading is not cut; the last one runs the full width and
        // closes the block.
        d.DrawLine(k < 3 ? x1 + mm(22.5) : x1, d.CurrentY(), x2, d.CurrentY());
    }
}
