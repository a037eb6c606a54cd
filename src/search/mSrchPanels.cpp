/*
 * Answers what the search window's panels need to know about a property kind or an input box: the
 * frames to show, the editor to open, the choices it offers and the form in which a picked or
 * typed value is kept. The box name is the key: PartOf sorts it into a year, month, day or other
 * box, and EditorFor and FixedChoices build on that answer. Suggestions is the one function here
 * that runs a query, with the typed text as its filter.
 */
#include "search/mSrchPanels.h"

#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cStatement.h"
#include "search/mSrchWhere.h"

namespace mSrchPanels {

namespace {
QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromUtf8(n);
    return out;
}

const QStringList &builtYears()
{
    // Built on the first call and kept, so the returned reference stays valid for the callers.
    static const QStringList l = names({"txtTikuY1", "txtTikuY2"});
    return l;
}

// "txtKakuYY(1)" -> "txtKakuYY".
QString arrayName(const QString &box)
{
    const qsizetype at = box.indexOf(u'(');
    return at < 0 ? box : box.left(at);
}

QString eraYear(int year, int month)
{
    return SysLib::FormatEraYear(qint16(year), qint16(month), QStringLiteral("gee"));
}
} // namespace

const QStringList &KindFrames()
{
    static const QStringList l = names({"frMenseki", "frTateMen", "frSenyuuMen", "frTubo", "frMadori", "frTikuNengetsu",
                                        "frKanrihi", "frRimawari", "frKouzouChikunen"});
    return l;
}

// Each name returned here also stands in KindFrames, so that list covers every frame a change of
// kind can affect; a new frame belongs in both. Kinds 4 and 5 share one set, and an unknown kind
// such as -1 gets no frames.
QStringList FramesForKind(int kind)
{
    switch (kind) {
    case 0:
        return names({"frMenseki", "frTateMen", "frMadori", "frTikuNengetsu", "frKouzouChikunen"});
    case 1:
        return names({"frSenyuuMen", "frMadori", "frTikuNengetsu", "frKanrihi", "frKouzouChikunen"});
    case 2:
        return names({"frMenseki", "frTubo"});
    case 3:
        return names({"frMenseki", "frTateMen", "frTikuNengetsu", "frRimawari", "frKouzouChikunen"});
    case 4:
    case 5:
        return names({"frMenseki", "frTateMen", "frTubo", "frMadori", "frTikuNengetsu", "frKanrihi", "frRimawari",
                      "frKouzouChikunen"});
    default:
        return {};
    }
}

BoxPart PartOf(const QString &box)
{
    if (builtYears().contains(box))
        return BoxPart::BuiltYear;
    // The date boxes are array elements, so the index is cut before comparing: "txtKakuMM(1)"
    // becomes "txtKakuMM" and answers Month.
    const QString a = arrayName(box);
    if (a == u"txtTikuM1" || a == u"txtTikuM2")
        return BoxPart::Month;
    static const QStringList dates = names({"txtKaku", "txtTou", "txtMoney", "txtHen"});
    for (const QString &d : dates) {
        if (a == d + QStringLiteral("YY"))
            return BoxPart::DateYear;
        if (a == d + QStringLiteral("MM"))
            return BoxPart::Month;
        if (a == d + QStringLiteral("DD"))
            return BoxPart::Day;
    }
    return BoxPart::Other;
}

Editor EditorFor(const QString &box)
{
    static const QStringList lists = names({"txtBus", "txtMadori1", "txtMadori2"});
    static const QStringList drops = names({"txtSyumoku", "txtWalk", "txtHeyasuu1", "txtHeyasuu2", "txtSyougaku",
                                            "txtChuugaku", "txtRimawari", "txtGenkyo"});
    if (lists.contains(box))
        return Editor::DropList;
    // Year, month and day boxes get the drop-down through PartOf and need no entry in the list
    // above.
    if (drops.contains(box) || PartOf(box) != BoxPart::Other)
        return Editor::DropDown;
    return Editor::None;
}

QStringList FixedChoices(const QString &box, int currentYear)
{
    QStringList out;
    const auto numbers = [&out](int from, int to, bool twoDigits) {
        for (int i = from; i <= to; ++i)
            out << (twoDigits ? QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) : QString::number(i));
    };
    const QString sep = QStringLiteral("  | ");
    switch (PartOf(box)) {
    case BoxPart::BuiltYear:
        // Newest first, fifty years in all: for 2024 the list runs from 2034 down to 1985. The era
        // year stands first in the line, so it is the part CutPickedLine keeps.
        for (int y = currentYear + 10; y > currentYear - 40; --y) {
            // The era changed on 1 May 2019, so that year is listed twice, once as of May and once
            // as of January.
            if (y == 2019)
                out << eraYear(y, 5) + sep + QString::number(y);
            out << eraYear(y, 1) + sep + QString::number(y);
        }
        return out;
    case BoxPart::DateYear:
        // Ends at 2000. The western year stands first here, so CutPickedLine reduces a picked line
        // to "2021", for example.
        for (int y = currentYear; y > 1999; --y) {
            if (y == 2019)
                out << QString::number(y) + sep + eraYear(y, 5);
            out << QString::number(y) + sep + eraYear(y, 1);
        }
        return out;
    case BoxPart::Month:
        numbers(1, 12, true);
        return out;
    case BoxPart::Day:
        numbers(1, 31, true);
        return out;
    case BoxPart::Other:
        break;
    }
    if (box == u"txtWalk")
        numbers(0, 60, false);
    else if (box == u"txtHeyasuu1" || box == u"txtHeyasuu2")
        numbers(1, 20, false);
    else if (box == u"txtBus")
        out << QStringLiteral("不可") << QStringLiteral("可");
    else if (box == u"txtRimawari")
        out << QStringLiteral("現状") << QStringLiteral("予想");
    // A box without fixed choices, such as txtMadori1, gets an empty list.
    return out;
}

int RankListFor(const QString &box, int kind)
{
    if (box == u"txtSyougaku")
        return 13;
    if (box == u"txtChuugaku")
        return 14;
    // Kinds 0 and 1 share a list and kind 2 has its own; every other kind, -1 included, takes the
    // last one.
    if (box == u"txtGenkyo")
        return kind == 0 || kind == 1 ? 23 : kind == 2 ? 24 : 25;
    return 0;
}

QString CutPickedLine(const QString &text)
{
    // The bar marks a line picked from a year list. Text without it is returned whole, so typed
    // text keeps its blanks.
    if (!text.contains(u'|'))
        return text;
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

QString ChikunenLabel(bool shinchiku, const QString &years, const QDate &today)
{
    // Eleven months back plus the current month make twelve: in June 2024 the label starts at
    // 2023年07月. Otherwise whole years are taken off, so "5" gives 2019年06月.
    int months = 11;
    if (!shinchiku) {
        if (years.isEmpty())
            return {};
        // Years whose months pass the 32-bit range read 0.
        const double typed = Vb::LeadingNumber(years, Vb::Digits).value_or(0);
        // The limit is divided by 12 before the cast, so the multiplication cannot overflow int.
        months = typed > 2147483647. / 12 ? 0 : int(typed) * 12;
    }
    return today.addMonths(-months).toString(QStringLiteral("yyyy年MM月")) + QStringLiteral(" ～");
}

QString NormalizePostal(QString code)
{
    // Removes at most one hyphen at the end and then the first one left: "123-4567" becomes
    // "1234567" and "123-" becomes "123".
    if (code.endsWith(u'-'))
        code.chop(1);
    const qsizetype at = code.indexOf(u'-');
    if (at >= 0)
        code.remove(at, 1);
    return code;
}

QStringList Suggestions(Family family, const QString &text, bool *noRows)
{
    QString column, table, fixed;
    switch (family) {
    case Family::Address:
        column = QStringLiteral("住所1");
        table = QStringLiteral("B_物件");
        break;
    case Family::Bukken:
        column = QStringLiteral("物件名");
        table = QStringLiteral("B_物件");
        break;
    case Family::Gyousya:
        column = QStringLiteral("業者名");
        table = QStringLiteral("業者マスタ");
        fixed = QStringLiteral("業者種別 <> 4");
        break;
    }
    // The fixed condition has no placeholder, so params holds a value only when text was typed.
    // With empty text the whole column is offered, for brokers still under the fixed condition.
    QStringList terms;
    QVariantList params;
    if (!fixed.isEmpty())
        terms << fixed;
    if (!text.isEmpty()) {
        // The typed text is bound and matched as it stands: wildcards in it are plain characters.
        terms << QStringLiteral("JETLIKE(%1, ?)").arg(column);
        // The stars are added after the text has been made literal, so they alone act as wildcards
        // and the text matches anywhere in the column.
        params << u'*' + mSrchWhere::LiteralPattern(text) + u'*';
    }
    QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(column, table);
    if (!terms.isEmpty())
        sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + column;

    cDatabase db(MainDb::Acquire());
    cStatement st(*db.Connection(), sql, params);
    // The list opens with an empty line, so it has an entry even when the query finds nothing.
    QStringList out{QString()};
    bool any = false;
    while (st.Next()) {
        // Set before blank values are dropped: a result of blanks alone still counts as rows,
        // although the list then holds just its empty line.
        any = true;
        const QString v = st.Value(0).toString();
        if (!v.isEmpty())
            out << v;
    }
    if (noRows)
        *noRows = !any;
    return out;
}

} // namespace mSrchPanels
