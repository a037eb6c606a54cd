/*
 * Holds the input rules of the property form without touching a widget: it converts typed numbers,
 * checks years, months and dates, names the choices of the drop-down boxes and reads suggestion
 * lists from the database. Boxes are told apart by comparing their name with the EstCtl constants.
 * The checks hand back a Check with either the value to put into the box or a message, title and
 * style to show. Number texts mostly go through Vb::GeneralNumber on the way in and PlainText on
 * the way out. The suggestion readers share AutoCompleteSource and run under a time budget; the
 * other functions work from their arguments alone.
 */
#include "property/EstFieldRules.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/CodeValues.h"
#include "data/EraYearInput.h"
#include "data/MainDb.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/cQueryBudget.h"
#include "data/cRecordset.h"
#include "data/mShellTvFormat.h"
#include "property/EstControls.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace EstFieldRules {

namespace {
// Whether the box is the control, or an element of the array.
bool Is(const QString &box, EstCtl::Control c)
{
    return box == c;
}
bool Is(const QString &box, EstCtl::ControlArray a)
{
    return a.IndexOf(box) >= 0;
}

const QString kNotDate = QStringLiteral("入力した文字が日付として認識できません");

// The cast drops a fraction, so the caller rounds first. The fixed locale keeps the comma as group
// mark on a machine with other settings: 1234567 gives "1,234,567".
QString Grouped(double whole)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(qint64(whole));
}

// Both ends are included. Width pads with zeros: Numbers(1, 12, 2) runs from "01" to "12", while
// width 0 gives plain "1".
QStringList Numbers(int from, int to, int width = 0)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return out;
}

const QString kSeparator = QStringLiteral("  | ");

// Ascending years, the western year first; 2019 twice (平成, then 令和).
QStringList WesternFirstYears(int from, int to)
{
    QStringList out;
    for (int y = from; y <= to; ++y) {
        if (y == 2019) {
            out << QStringLiteral("2019") + kSeparator + SysLib::FormatEraYear(2019, 4, QStringLiteral("gee"));
            out << QStringLiteral("2019") + kSeparator + SysLib::FormatEraYear(2019, 5, QStringLiteral("gee"));
        } else {
            out << QString::number(y) + kSeparator + SysLib::FormatEraYear(qint16(y), 1, QStringLiteral("gee"));
        }
    }
    return out;
}

// Descending years, the era year first; 2019 twice (令和, then 平成).
QStringList EraFirstYears(int from, int count)
{
    QStringList out;
    for (int y = from; y > from - count; --y) {
        if (y == 2019) {
            out << SysLib::FormatEraYear(2019, 5, QStringLiteral("gee")) + kSeparator + QStringLiteral("2019");
            out << SysLib::FormatEraYear(2019, 4, QStringLiteral("gee")) + kSeparator + QStringLiteral("2019");
        } else {
            out << SysLib::FormatEraYear(qint16(y), 1, QStringLiteral("gee")) + kSeparator + QString::number(y);
        }
    }
    return out;
}

// The value is left at its default, so a refused entry carries no text to put into the box.
Check Refuse(const QString &message, const QString &title, int style)
{
    Check c;
    c.ok = false;
    c.message = message;
    c.title = title;
    c.style = style;
    return c;
}

} // namespace

// The factor is the single-precision 0.3025 widened to double, about 0.3025000095. The conversions
// in both directions share it; a plain double 0.3025 in one of them could change the digits shown.
double TsuboFactor()
{
    return double(0.3025f);
}

QString PlainText(double value)
{
    // Infinity and NaN have no digits to place, so they are written as "0", like zero itself.
    if (value == 0. || !std::isfinite(value))
        return QStringLiteral("0");
    // 15 significant digits, then the point placed by the exponent: 1E+15 and 1E-05 are written out.
    const QString e = QString::number(value, 'e', 14);
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    const bool negative = e.startsWith(QLatin1Char('-'));
    QString digits = e.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0)).remove(QLatin1Char('.'));
    const int exponent = e.mid(ePos + 1).toInt();
    // Trailing zeros go, but one digit stays. For 1200 the digits shrink to "12"; the exponent 3
    // later brings the two zeros back.
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString out;
    // The exponent says where the point falls. 0.00001 has digit "1" and exponent -5, so four
    // zeros follow "0.". 1200 has two digits and exponent 3, so 3 + 1 - 2 = 2 zeros are appended.
    // 1234.5 has digits "12345" and exponent 3, so the point goes behind the fourth digit.
    if (exponent < 0) {
        out = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (digits.size() <= exponent + 1) {
        out = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    } else {
        out = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
    }
    return negative ? QLatin1Char('-') + out : out;
}

double Cut(double value, int n)
{
    return mShellTv::TruncateDecimalsVar(QVariant(value), n).toDouble();
}

// Converts whatever is not empty, unlike GeneralNumberForm, which hands back a text that is no
// number as it was typed.
QString PlainNumberForm(const QString &text)
{
    return text.isEmpty() ? text : PlainText(Vb::GeneralNumber(text));
}

QString GeneralNumberForm(const QString &text)
{
    return Vb::IsGeneralNumber(text) ? PlainText(Vb::GeneralNumber(text)) : text;
}

QString AmountForm(const QString &text)
{
    // An empty box stays empty instead of showing a formatted zero.
    if (text.isEmpty())
        return text;
    return mShellTv::FormatAmount(QVariant(Vb::GeneralNumber(text)), 4);
}

QString YenForm(const QString &text)
{
    if (text.isEmpty())
        return text;
    // std::round takes halves away from zero: 1234.5 gives "1,235" and -1234.5 gives "-1,235".
    return Grouped(std::round(Vb::GeneralNumber(text)));
}

// There are three outcomes: an empty price or area clears text and returns true, a zero price or
// area returns false and leaves text as it was, and otherwise text gets the price per tsubo. The
// caller therefore has to look at the result before it uses text.
bool TuboTanka(const QString &price, const QString &area, QString &text)
{
    if (price.isEmpty() || area.isEmpty()) {
        text.clear();
        return true;
    }
    const double yen = Vb::GeneralNumber(price);
    // An area without a leading number counts as 0 and ends in the false branch. Single precision
    // also takes the surplus of the factor away again: area 100 gives 30.25000095, stored as
    // 30.25, so a price of 3025 comes out as "100".
    const float tsubo = float(Vb::LeadingNumber(area, Vb::Point).value_or(0) * TsuboFactor());
    if (yen == 0. || tsubo == 0.f)
        return false;
    text = PlainText(Cut(yen / double(tsubo), 2));
    return true;
}

// Follows the pattern of TuboTanka: empty input clears text, a zero returns false and leaves text
// alone. Income 120 on price 3000 gives 120 / 3000 * 100, shown as "4".
bool Rimawari(const QString &income, const QString &price, QString &text)
{
    if (price.isEmpty() || income.isEmpty()) {
        text.clear();
        return true;
    }
    const double in = Vb::GeneralNumber(income);
    const double yen = Vb::GeneralNumber(price);
    if (in == 0. || yen == 0.)
        return false;
    text = PlainText(Cut(in / yen * 100., 2));
    return true;
}

QString TsuboCaption(const QString &area)
{
    // The empty box has its own fixed caption with two decimals. An area of "0" goes through
    // PlainText, which writes no trailing zeros, and shows "(0坪)".
    if (area.isEmpty())
        return QStringLiteral("(0.00坪)");
    return QStringLiteral("(") + PlainText(Cut(Vb::LeadingNumber(area, Vb::Point).value_or(0) * TsuboFactor(), 2)) +
           QStringLiteral("坪)");
}

bool IsTsuboEntry(const QString &area)
{
    // Only the capital letter marks a tsubo entry, wherever it stands in the text.
    return area.contains(QLatin1Char('T'));
}

QString TsuboEntryToArea(const QString &area)
{
    // The reverse of TsuboCaption, but without cutting decimals. "30.25T" divided by a factor
    // slightly above 0.3025 gives about 99.999997 rather than 100, and that is the text returned.
    return PlainText(Vb::LeadingNumber(QString(area).remove(QLatin1Char(u'T')), Vb::Point).value_or(0) / TsuboFactor());
}

QString MonthlyIncomeTip(const QString &income)
{
    if (income.isEmpty())
        return QStringLiteral("おおよその月額収入が表示されます");
    // The income is a yearly amount in 万円: 24000 gives "2,000.00万円" a month.
    const double monthly = Vb::GeneralNumber(income) / 12.;
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("月額収入：") + en.toString(monthly, 'f', 2) + QStringLiteral("万円");
}

// Finds the box by name and fills in either a fixed list or the number of a list. The kind changes
// the choices of txtParking, txtGenkyo and txtKeisoku alone; thisYear matters for the three year
// boxes. A new drop-down box needs a branch here and an entry in DropDownBoxes.
DropChoices Choices(const QString &box, int kind, int thisYear)
{
    DropChoices c;
    c.known = true;
    auto fixed = [&c](QStringList items, int limit) {
        c.items = std::move(items);
        c.limit = limit;
    };
    // Notes just the number of the list; items stays empty, so the caller has to fetch the entries
    // itself.
    auto rank = [&c](int list, int limit) {
        c.rankList = list;
        c.limit = limit;
    };
    const QStringList torihiki = {
        QStringLiteral("売主"),     QStringLiteral("代理"), QStringLiteral("専属専任媒介"), QStringLiteral("専任媒介"),
        QStringLiteral("一般媒介"), QStringLiteral("仲介"), QStringLiteral("その他")};
    if (Is(box, EstCtl::txtBusStpSyu))
        rank(12, 50);
    else if (Is(box, EstCtl::txtSyougaku))
        rank(13, 100);
    else if (Is(box, EstCtl::txtChuugaku))
        rank(14, 100);
    else if (Is(box, EstCtl::txtBusStp))
        fixed({QStringLiteral("停歩"), QStringLiteral("徒歩"), QStringLiteral("車")}, 20);
    else if (Is(box, EstCtl::txtStatus))
        fixed({QStringLiteral("現状"), QStringLiteral("予想")}, 10);
    else if (Is(box, EstCtl::txtZei))
        fixed({QStringLiteral("税込"), QStringLiteral("税別"), QStringLiteral("税無")}, 20);
    else if (Is(box, EstCtl::txtParking))
        rank(kind == 0 ? 15 : 16, 50);
    else if (Is(box, EstCtl::txtHeyasuu))
        fixed(Numbers(1, 20), 9);
    else if (Is(box, EstCtl::txtGenkyo))
        rank(kind == 0 || kind == 1 ? 23 : kind == 2 ? 24 : 25, 50);
    else if (Is(box, EstCtl::txtHikiJiki))
        fixed({QStringLiteral("即時"), QStringLiteral("相談"), QStringLiteral("期日指定")}, 50);
    else if (Is(box, EstCtl::txtHikiY)) {
        // thisYear + 30 is included, which makes 31 years, and one more row while 2019 lies in the
        // range.
        fixed(WesternFirstYears(thisYear, thisYear + 30), 4);
        c.widthFactor = 1.4;
    } else if (Is(box, EstCtl::txtLimitY)) {
        fixed(WesternFirstYears(thisYear, thisYear + 100), 4);
        c.widthFactor = 1.7;
    } else if (Is(box, EstCtl::txtTikuY)) {
        // Building years start ten years ahead and run backwards: with thisYear 2025 the list goes
        // from 2035 down to 1986.
        fixed(EraFirstYears(thisYear + 10, 50), 4);
        c.widthFactor = 1.7;
    } else if (Is(box, EstCtl::txtHikiM) || Is(box, EstCtl::txtTikuM) || Is(box, EstCtl::txtLimitM))
        fixed(Numbers(1, 12, 2), 2);
    else if (Is(box, EstCtl::txtKeisoku)) {
        // Kinds 0 and 2 offer one pair of measuring methods and kind 1 the other; the remaining
        // kinds get both pairs.
        if (kind == 0 || kind == 2)
            fixed({QStringLiteral("公簿"), QStringLiteral("実測")}, 50);
        else if (kind == 1)
            fixed({QStringLiteral("壁芯"), QStringLiteral("内法")}, 50);
        else
            fixed({QStringLiteral("公簿"), QStringLiteral("実測"), QStringLiteral("壁芯"), QStringLiteral("内法")}, 50);
    } else if (Is(box, EstCtl::txtBaruDir) || Is(box, EstCtl::txtSetsuDir))
        rank(17, 50);
    else if (Is(box, EstCtl::txtKokudo))
        fixed({QStringLiteral("要"), QStringLiteral("不要"), QStringLiteral("届出中")}, 50);
    else if (Is(box, EstCtl::txtToshiplan))
        fixed({QStringLiteral("市街化区域"), QStringLiteral("市街化調整区域"), QStringLiteral("非線引区域"),
               QStringLiteral("都市計画区域外"), QStringLiteral("準都市計画区域")},
              50);
    else if (Is(box, EstCtl::txtTimoku))
        fixed({QStringLiteral("宅地"), QStringLiteral("田"), QStringLiteral("畑"), QStringLiteral("山林"),
               QStringLiteral("雑種地"), QStringLiteral("その他")},
              50);
    else if (Is(box, EstCtl::txtYouto))
        fixed({QStringLiteral("第一種低層住居専用地域"), QStringLiteral("第二種低層住居専用地域"),
               QStringLiteral("第一種中高層住居専用地域"), QStringLiteral("第二種中高層住居専用地域"),
               QStringLiteral("第一種住居地域"), QStringLiteral("第二種住居地域"), QStringLiteral("準住居地域"),
               QStringLiteral("近隣商業地域"), QStringLiteral("商業地域"), QStringLiteral("準工業地域"),
               QStringLiteral("工業地域"), QStringLiteral("工業専用地域"), QStringLiteral("無指定")},
              60);
    else if (Is(box, EstCtl::txtKenri))
        rank(30, 50);
    else if (Is(box, EstCtl::txtJyouken))
        fixed({QStringLiteral("条件無"), QStringLiteral("条件付")}, 50);
    else if (Is(box, EstCtl::txtHeyaSize)) {
        // Room sizes in steps of a half, from "0.5" to "60". PlainText writes whole sizes without
        // a point: "0.5", "1", "1.5".
        QStringList sizes;
        for (int half = 1; half <= 120; ++half)
            sizes << PlainText(half / 2.);
        fixed(sizes, 10);
    } else if (Is(box, EstCtl::txtKouzou))
        rank(18, 60);
    else if (Is(box, EstCtl::txtKaidate) || Is(box, EstCtl::txtUpKai) || Is(box, EstCtl::txtUdKai) ||
             Is(box, EstCtl::txtSyozaiKai))
        fixed(Numbers(1, 99), 4);
    else if (Is(box, EstCtl::txtHeyaKai))
        fixed(QStringList{QStringLiteral("B3"), QStringLiteral("B2"), QStringLiteral("B1")} + Numbers(1, 99), 4);
    else if (Is(box, EstCtl::txtSetsuJyou))
        fixed({QStringLiteral("一方"), QStringLiteral("二方"), QStringLiteral("三方"), QStringLiteral("四方"),
               QStringLiteral("角地")},
              50);
    else if (Is(box, EstCtl::txtSetsuSyu))
        rank(19, 50);
    else if (Is(box, EstCtl::txtSitei) || Is(box, EstCtl::txtKumiai))
        fixed({QStringLiteral("有"), QStringLiteral("無")}, 50);
    else if (Is(box, EstCtl::txtKanriKei))
        fixed({QStringLiteral("自主管理"), QStringLiteral("一部委託"), QStringLiteral("全部委託")}, 50);
    else if (Is(box, EstCtl::txtKanriNin))
        fixed({QStringLiteral("常駐"), QStringLiteral("日勤"), QStringLiteral("巡回")}, 0);
    else if (Is(box, EstCtl::txtKoumoku))
        rank(22, 50);
    else if (Is(box, EstCtl::txtTorihiki) || Is(box, EstCtl::txtTorihikiGyou))
        fixed(torihiki, 50);
    else if (Is(box, EstCtl::txtTesuuTani))
        rank(20, 20);
    else
        c = DropChoices();
    // A box that matched no branch arrives here with a default-built DropChoices, which drops the
    // known = true set at the top.
    return c;
}

const QStringList &DropDownBoxes()
{
    // Built once, at the first call, and shared from then on, so the returned reference stays
    // valid. Each name in it has a branch in Choices.
    static const QStringList boxes = [] {
        QStringList out = RecordControlNames<EstControlTag>(
            {EstCtl::txtBusStpSyu,    EstCtl::txtSyougaku,  EstCtl::txtChuugaku, EstCtl::txtBusStp,
             EstCtl::txtStatus,       EstCtl::txtZei,       EstCtl::txtParking,  EstCtl::txtHeyasuu(0),
             EstCtl::txtHeyasuu(1),   EstCtl::txtGenkyo,    EstCtl::txtHikiJiki, EstCtl::txtHikiY,
             EstCtl::txtHikiM,        EstCtl::txtTikuM,     EstCtl::txtLimitM,   EstCtl::txtTikuY,
             EstCtl::txtLimitY,       EstCtl::txtKeisoku,   EstCtl::txtBaruDir,  EstCtl::txtKokudo,
             EstCtl::txtToshiplan,    EstCtl::txtTimoku,    EstCtl::txtKenri,    EstCtl::txtJyouken,
             EstCtl::txtHeyaSize,     EstCtl::txtKouzou,    EstCtl::txtKaidate,  EstCtl::txtUpKai,
             EstCtl::txtUdKai,        EstCtl::txtSyozaiKai, EstCtl::txtHeyaKai,  EstCtl::txtSetsuJyou,
             EstCtl::txtKumiai,       EstCtl::txtKanriKei,  EstCtl::txtKanriNin, EstCtl::txtTorihiki,
             EstCtl::txtTorihikiGyou, EstCtl::txtTesuuTani});
        // The row index is the outer loop, so the four boxes of row 0 stand together, followed by
        // those of row 1.
        for (int i = 0; i < 4; ++i)
            for (EstCtl::ControlArray a :
                 {EstCtl::txtSetsuDir, EstCtl::txtSetsuSyu, EstCtl::txtSitei, EstCtl::txtKoumoku})
                out << a(i);
        out << EstCtl::txtYouto(0) << EstCtl::txtYouto(1);
        return out;
    }();
    return boxes;
}

bool IsYearBox(const QString &box)
{
    return box == EstCtl::txtHikiY || box == EstCtl::txtLimitY || box == EstCtl::txtTikuY;
}

bool IsMonthBox(const QString &box)
{
    return box == EstCtl::txtHikiM || box == EstCtl::txtLimitM || box == EstCtl::txtTikuM;
}

QString YearEntryValue(const QString &text)
{
    return EraYearInput::EntryValue(text);
}

Check CheckYear(const QString &box, const QString &typed)
{
    // The second argument is true for the building-year box alone, so the same typed text may be
    // judged differently there than in the other year boxes.
    const EraYearInput::Result r = EraYearInput::Check(typed, box == EstCtl::txtTikuY);
    Check c;
    c.ok = r.ok;
    c.value = r.value;
    c.message = r.message;
    c.title = r.title;
    c.style = r.style;
    return c;
}

Check CheckMonth(const QString &text)
{
    Check ok;
    ok.value = text;
    if (text.isEmpty())
        return ok;
    // Text behind the number is ignored and a fraction is dropped when formatting: "3" and "3.7"
    // both give "03". The limit is tested before that, so "12.5" is refused.
    const double v = Vb::LeadingNumber(text, Vb::Point).value_or(0);
    if (v > 12)
        return Refuse(QStringLiteral("12 以下の数字を入力してください。"), QStringLiteral("入力エラー"), Mb::Critical);
    ok.value = QStringLiteral("%1").arg(qint64(v), 2, 10, QLatin1Char('0'));
    return ok;
}

Check CheckDateBox(const QString &text)
{
    Check ok;
    ok.value = text;
    if (text.isEmpty())
        return ok;
    // The number of slashes tells which part is missing: "2005" asks for month and day, "2005/01"
    // for the day. With two or more the text goes on to the date conversion.
    const int slashes = int(text.count(QLatin1Char('/')));
    if (slashes == 0)
        return Refuse(QStringLiteral("月、日を入力してください"), QStringLiteral("入力エラー"), Mb::Critical);
    if (slashes == 1)
        return Refuse(QStringLiteral("日を入力してください"), QStringLiteral("入力エラー"), Mb::Critical);
    QString typed = text;
    if (!typed.isEmpty())
        typed[0] = typed.at(0).toUpper();
    // The two patterns differ on purpose: in Qt's pattern "MM" is the month and "mm" would be the
    // minutes, while ReiwaToGregorian takes the month as "mm".
    const QDate date =
        QDate::fromString(SysLib::ReiwaToGregorian(typed, QStringLiteral("yyyy/mm/dd")), QStringLiteral("yyyy/MM/dd"));
    if (!date.isValid())
        return Refuse(kNotDate + QStringLiteral("\r\n西暦で入力する場合は 2005/01/01 、和暦で入力する場合は H17/01/01 "
                                                "としてください。"),
                      QStringLiteral("入力エラー"), Mb::Critical);
    // The box shows a two-digit year: 1 January 2005 becomes "05/01/01", whichever way it was
    // typed.
    ok.value = date.toString(QStringLiteral("yy/MM/dd"));
    return ok;
}

QString ClassQuestion(int index)
{
    // Both bounds are valid classes. An index outside them gives an empty text, which means there
    // is nothing to ask.
    if (index < Code::kBunruiTsujo || index > Code::kBunruiUridome)
        return QString();
    return QStringLiteral("この物件を「") + Code::BunruiName(index) +
           QStringLiteral("」に設定します｡\r\nよろしいですか？");
}

SuggestionPages::Source AutoCompleteSource(const QString &column, const QString &typed)
{
    SuggestionPages::Source s;
    // A column other than 物件名 is treated as the address, so no unknown name reaches the SQL text.
    const bool name = column == u"物件名";
    s.table = QStringLiteral("B_物件");
    s.columns = name ? QStringList{QStringLiteral("物件名"), QStringLiteral("物件名フリガナ")}
                     : QStringList{QStringLiteral("住所1")};
    // Without typed text the condition stays empty and the whole list is offered. The search looks
    // at the first column only; the reading in 物件名フリガナ comes along but is not searched.
    if (!typed.isEmpty()) {
        s.condition = s.columns.first() + QStringLiteral(" LIKE ? ESCAPE '\\'");
        s.params << (QLatin1Char('%') + cPagedQuery::EscapeLike(typed) + QLatin1Char('%'));
    }
    return s;
}

ListQuery AutoCompleteQuery(const QString &column, const QString &typed)
{
    // Uses the same source as ReadSuggestionPage, so the whole list and the pages follow the same
    // condition.
    const SuggestionPages::Source s = AutoCompleteSource(column, typed);
    ListQuery q;
    q.sql = SuggestionPages::WholeListSql(s);
    q.params = s.params;
    return q;
}

Suggestions ReadSuggestionPage(const QString &column, const QString &typed, SuggestionPages::Cursor &cursor, int limit,
                               int budgetMs)
{
    const std::shared_ptr<cConnection> conn = MainDb::Acquire();
    // The budget watches the very connection the page is read on, so it has to exist before the
    // query starts and live until the reading is over.
    const cQueryBudget budget(conn, budgetMs);
    try {
        const SuggestionPages::Page page =
            SuggestionPages::Read(conn, AutoCompleteSource(column, typed), cursor, limit);
        return Suggestions{true, !page.any, page.rows};
    } catch (const TvError &) {
        // An error after the time ran out is taken as the budget's doing and becomes an empty
        // result with its first field false. An error within the time is a real one and goes on to
        // the caller.
        if (!budget.Expired())
            throw;
        return Suggestions{false, true, {}};
    }
}

Suggestions ReadSuggestions(const QString &column, const QString &typed, int budgetMs)
{
    Suggestions out;
    ListQuery q = AutoCompleteQuery(column, typed);
    // The distinct values first, then their order: the engine's sort, which no budget can stop, then orders the
    // few distinct values rather than every row of the table.
    const qsizetype order = q.sql.lastIndexOf(QStringLiteral(" ORDER BY "));
    // The cut falls in front of " ORDER BY ", whose leading space stays with the second part:
    // "SELECT a FROM t ORDER BY a" becomes "SELECT * FROM (SELECT a FROM t) ORDER BY a". A
    // statement without an order runs unchanged.
    if (order > 0)
        q.sql = QStringLiteral("SELECT * FROM (") + q.sql.left(order) + u')' + q.sql.mid(order);
    const std::shared_ptr<cConnection> conn = MainDb::Acquire();
    const cQueryBudget budget(conn, budgetMs);
    try {
        cDatabase db(conn);
        cRecordset rs = db.OpenRecordset(q.sql, q.params);
        // Taken before empty values are skipped, so rows can be empty although none is false, when
        // the matches hold nothing but empty values.
        out.none = rs.Eof();
        const bool name = column == u"物件名";
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString value = rs.Field(column).toString();
            if (value.isEmpty())
                continue;
            out.rows << (name ? QStringList{value, rs.Field(QStringLiteral("物件名フリガナ")).toString()}
                              : QStringList{value});
        }
    } catch (const TvError &) {
        if (!budget.Expired())
            throw;
        // Rows read before the time ran out are thrown away, so a partial list is not mistaken for
        // the whole one.
        return Suggestions{false, true, {}};
    }
    return out;
}

QString ReadingToFurigana(const QString &reading)
{
    return WidthConv::ToNarrowKatakana(reading);
}

QString AppendFurigana(const QString &furigana, const QString &reading, int limitBytes)
{
    const QString joined = furigana + reading;
    // A reading that does not fit is dropped as a whole, not shortened. The limit counts bytes
    // rather than characters, reaching it exactly is allowed, and 0 or less means no limit.
    if (limitBytes > 0 && mShellTv::AnsiByteLength(joined) > limitBytes)
        return furigana;
    return joined;
}

QString PostalLeave(const QString &code)
{
    QString out = code;
    // The hyphen at the end goes first, then the first one left: "123-4567" gives "1234567" and
    // "123-" gives "123". Further hyphens stay, so "1-2-3" gives "12-3".
    if (out.endsWith(QLatin1Char('-')))
        out.chop(1);
    const qsizetype hyphen = out.indexOf(QLatin1Char('-'));
    if (hyphen >= 0)
        out.remove(hyphen, 1);
    return out;
}

bool NameBoxHandlesKey(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return false;
    // These keys return false. Key_Down, Key_Backspace, Key_Delete and Key_Escape are not in the
    // list, so they count as handled, just like letters and digits.
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Clear:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Pause:
    case Qt::Key_CapsLock:
    case Qt::Key_Space:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Select:
    case Qt::Key_Printer:
    case Qt::Key_Execute:
    case Qt::Key_Print:
    case Qt::Key_Insert:
    case Qt::Key_Help:
    case Qt::Key_NumLock:
        return false;
    default:
        return true;
    }
}

} // namespace EstFieldRules
