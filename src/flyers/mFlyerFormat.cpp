/*
 * Builds the short strings of a flyer panel from the texts stored for a property, and draws its
 * picture. The formatters mostly use Val just to decide whether a figure appears and then print
 * the stored text itself, so its spelling is kept. A part that is left out takes its unit with it.
 * The transport text also depends on the global walk mode.
 */
#include "flyers/mFlyerFormat.h"

#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/SysLib.h"
#include "data/mShellTvFormat.h"
#include "data/mTextConvert.h"
#include "print/cPrintDoc.h"

#include <QImage>
#include <QLocale>
#include <cmath>

namespace mFlyerFormat {
namespace {
// A number written as text: no grouping, no trailing zeros.
QString NumberText(double x)
{
    return Vb::CStr(x);
}

QString RoadPiece(const Road &r)
{
    // Each part brings its own trailing blank, so a finished piece ends in one: "南 4.5m(幅員) 公道 ".
    QString piece;
    if (!r.direction.isEmpty())
        piece += r.direction + u' ';
    // The rounded width decides, the unrounded one is printed: 0.4 is left out, 4.5 appears as
    // 4.5m.
    if (Vb::Round(r.width) > 0)
        piece += Vb::CStr(r.width) + QStringLiteral("m(幅員) ");
    if (!r.kind.isEmpty())
        piece += r.kind + u' ';
    if (Vb::Round(r.frontage) > 0)
        piece += Vb::CStr(r.frontage) + QStringLiteral("m(接面) ");
    return piece;
}

bool HasRoadData(const Road &r)
{
    // Texts made of blanks alone do not count as data.
    return !Vb::Trim(r.direction).isEmpty() || !Vb::Trim(r.kind).isEmpty() || Vb::Round(r.width) > 0;
}
} // namespace

void DrawPictureInRect(cPrintDoc &doc, const QString &path, double left, double top, double width, double height)
{
    if (path.isEmpty())
        return;
    const QImage image(path);
    if (image.isNull())
        return;
    doc.DrawPicture(image, left, top, width, height);
}

QString FormatManYen(const QString &amount)
{
    const double x = Vb::Val(amount);
    if (!(x > 0))
        return {};
    // The amount is already counted in 万円, so nothing is divided here.
    return mShellTv::FormatAmount(x, 4) + QStringLiteral("万円");
}

QString FormatTransportText(const QString &line, const QString &station, const QString &busMinutes,
                            const QString &walkMinutes, const QString &separator)
{
    QString access;
    if (gWalkMode == 0) {
        const double bus = Vb::Val(busMinutes);
        const double walk = Vb::Val(walkMinutes);
        // Bus minutes decide the wording: bus 10 and walk 5 give "バス10分 停歩5分", walk 5 alone gives
        // "徒歩5分". The bus text is printed as stored, while the walk is printed from its number, so
        // "05" becomes 5.
        if (bus > 0) {
            access = QStringLiteral("バス") + busMinutes + u'分';
            if (walk > 0)
                access += QStringLiteral(" 停歩") + NumberText(walk) + u'分';
        } else if (walk > 0) {
            access = QStringLiteral("徒歩") + NumberText(walk) + u'分';
        }
    }
    const QString place = line + station;
    // The separator needs text on both sides, so a missing station or missing minutes leave no
    // stray one.
    const QString text = place + (!place.isEmpty() && !access.isEmpty() ? separator : QString()) + access;
    return WidthConv::ToNarrow(Vb::Trim(text));
}

QString FormatLocationText(bool showName, bool hideAddress2, bool parcelNumber, const QString &address1,
                           const QString &address2)
{
    QString text = address1;
    // The hyphen keeps two numbers from running together: an address 1 ending in 2 followed by "3"
    // gives "2-3", not "23".
    if (!parcelNumber && !address2.isEmpty() && showName && !hideAddress2)
        text = address1 + (mShellTv::EndsWithDigit(address1) ? QStringLiteral("-") : QString()) + address2;
    return WidthConv::ToNarrow(text);
}

QString FormatAreaWithTsubo(const QString &area, bool withTsubo)
{
    if (!(Vb::Val(area) > 0))
        return {};
    QString text = area + u'㎡';
    if (withTsubo)
        text += u'(' + SysLib::SquareMetersToTsubo(area) + QStringLiteral("坪)");
    return text;
}

QString JoinIfPositive(const QString &number, const QString &suffix)
{
    return Vb::Val(number) > 0 && !suffix.isEmpty() ? number + suffix : QString();
}

QString JoinUseAreas(const QString &useArea1, const QString &useArea2)
{
    if (!useArea1.isEmpty() && !useArea2.isEmpty())
        return JoinShortUseAreas(useArea1, useArea2);
    // If both are empty, the result is empty too.
    return useArea1.isEmpty() ? useArea2 : useArea1;
}

QString JoinShortUseAreas(const QString &useArea1, const QString &useArea2)
{
    const QString a = mTextConvert::ShortenUseArea(useArea1);
    const QString b = mTextConvert::ShortenUseArea(useArea2);
    // The separator depends on the shortened texts, not on the arguments, so one that shortens to
    // nothing leaves no dot behind.
    return a + (!a.isEmpty() && !b.isEmpty() ? QStringLiteral("・") : QString()) + b;
}

QString FormatPercentPair(const QString &ratio1, const QString &ratio2)
{
    // The dot belongs to the second ratio and stays when the first is missing: "0" and "200" give
    // "・200％".
    QString second = Vb::Val(ratio2) > 0 ? ratio2 + u'％' : QString();
    if (!second.isEmpty())
        second.prepend(u'・');
    return (Vb::Val(ratio1) > 0 ? ratio1 + u'％' : QString()) + second;
}

QString FormatFloorsText(const QString &totalFloors, const QString &floor)
{
    QString text;
    if (Vb::Val(totalFloors) > 0)
        text += totalFloors + QStringLiteral("階建 ");
    if (Vb::Val(floor) > 0)
        text += floor + QStringLiteral("階部分");
    return text;
}

QString FormatYieldText(const QString &yield, const QString &note)
{
    if (!(Vb::Val(yield) > 0))
        return {};
    return yield + u'％' + (note.isEmpty() ? QString() : u'(' + note + u')');
}

QStringList SplitFeatureList(const QString &list)
{
    const QChar sep(u'、');
    QString text = list;
    // Each round removes one trailing separator: "A、B、、" shrinks to "A、B" and is then split into A
    // and B. A text of separators only shrinks to nothing and leaves the loop.
    while (!text.isEmpty()) {
        if (!text.contains(sep))
            return {text};
        // Separators at the front or doubled in the middle are kept and give empty elements: "、A"
        // gives "" and "A".
        if (text.lastIndexOf(sep) != text.size() - 1)
            return text.split(sep);
        text.chop(1);
    }
    return {QString()};
}

QString AppendConfirmationNumber(const QString &remarks, const QString &number)
{
    QString text = remarks;
    if (!remarks.isEmpty() && !number.isEmpty())
        text += u'、';
    if (!number.isEmpty())
        text += QStringLiteral("建築確認番号／") + number;
    return text;
}

QString FormatFeeAmount(const QString &amount)
{
    const double x = Vb::Val(amount);
    // A text without a number reads as 0 and also gives "-".
    if (x == 0)
        return QStringLiteral("-");
    // Has to come before the formatting, or -1 would be printed as a negative amount.
    if (x == -1)
        return {};
    // Qt writes a negative amount in parentheses; the office's format puts the sign in front.
    const QString text = QLocale(QLocale::Japanese, QLocale::Japan).toCurrencyString(std::abs(x));
    return x < 0 ? u'-' + text : text;
}

QString FormatRoadAccessText(const std::array<Road, 4> &roads)
{
    QStringList pieces;
    // A road with nothing to print is skipped, so it adds no separator. Pieces keep their trailing
    // blank: "南 " and "東 " join to "南 、東 ".
    for (int i = 0; i < 2; ++i) {
        const QString piece = RoadPiece(roads[size_t(i)]);
        if (!piece.isEmpty())
            pieces << piece;
    }
    QString text = pieces.join(u'、');
    // Added even when roads 1 and 2 gave nothing; the text is then " 他" with its leading blank.
    if (HasRoadData(roads[2]) || HasRoadData(roads[3]))
        text += QStringLiteral(" 他");
    return text;
}

} // namespace mFlyerFormat
