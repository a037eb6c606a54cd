/*
 * Builds the WHERE clause of a property search from the form, in two forms side by side: a
 * readable text for storing and an SQL with placeholders and bound values for running. Small
 * helpers each return one condition, empty when the form asks for nothing, and the clause frame
 * joins those that are not empty. Tabs 3 and 4 search by a list of numbers or codes instead of the
 * condition boxes. Values have to be collected in the order of their placeholders, so both forms
 * are always extended together. The finished text is measured last, and one that is too long or
 * has too many conditions is refused.
 */
#include "search/mSrchWhere.h"

#include "core/Clock.h"
#include "core/JapaneseEra.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "search/cSrchFormState.h"

#include <cmath>

namespace {

// One condition in both forms.
struct Cond
{
    // The stored form with its values written in; its length and number of ANDs decide whether the
    // search is accepted.
    QString text;
    // The form that is run. It holds one "?" for each entry of params, in the same order.
    QString sql;
    QVariantList params;
    // Only the text is looked at, so a condition has to fill both forms or neither.
    bool empty() const { return text.isEmpty(); }
    Cond &operator+=(const Cond &o)
    {
        text += o.text;
        sql += o.sql;
        params += o.params;
        return *this;
    }
};

Cond same(const QString &both)
{
    // For pieces that read the same in both forms and bind nothing, such as joiners, parentheses
    // and numbers worked out here.
    return {both, both, {}};
}

// The frame: " WHERE " before the first condition, " AND " before every further one.
struct Clause
{
    Cond all;
    void Append(const Cond &c)
    {
        // Skipping empty conditions here lets callers append without testing, and no AND is left
        // without a partner.
        if (c.empty())
            return;
        all += same(all.empty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "));
        all += c;
    }
};

QString quoted(QString text)
{
    // Doubles the quotes for the stored text: O'Hara becomes 'O''Hara'. The running form binds the
    // bare value instead.
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

bool isBlank(QChar c)
{
    // The second character is the full-width blank of Japanese input.
    return c == u' ' || c == QChar(0x3000);
}

bool emptyTrimmed(const QString &text)
{
    for (QChar c : text)
        if (!isBlank(c))
            return false;
    return true;
}

// A number as the clause writes it (at most 15 significant digits) and the same value bound.
struct Num
{
    QString text;
    double value = 0;
};
Num num(double v)
{
    Num n;
    // The bound value is read back from the written text, so the stored and the running form
    // compare against the same number after rounding.
    n.text = Vb::CStr(QVariant(v));
    n.value = n.text.toDouble();
    return n;
}
Num numberOf(const QString &text)
{
    return num(Vb::Val(text));
}
// Prices and fees accept thousands separators.
Num amountOf(const QString &text)
{
    // The format step drops the separators first, because Val stops at a comma: "1,200" would
    // otherwise be read as 1.
    return num(Vb::Val(Vb::Format(text, QStringLiteral("General Number"))));
}

Cond compare(const QString &column, const QString &op, const Num &n)
{
    // The column and operator become part of the SQL itself, so callers must pass fixed names; the
    // number alone is bound. A price from 3000 gives 価格>=3000 as text and 価格>=? with 3000.
    return {column + op + n.text, column + op + u'?', {n.value}};
}
Cond equalsText(const QString &column, const QString &text)
{
    return {column + u'=' + quoted(text), column + QStringLiteral("=?"), {text}};
}
// A LIKE over a pattern in the engine's wildcards; SQLite runs it through JETLIKE.
Cond like(const QString &column, const QString &pattern)
{
    return {column + QStringLiteral(" LIKE ") + quoted(pattern),
            QStringLiteral("JETLIKE(") + column + QStringLiteral(", ?)"),
            {pattern}};
}
Cond contains(const QString &column, const QString &word)
{
    // The word is escaped before the stars are added, so a typed star or question mark is searched
    // for as itself.
    return like(column, u'*' + mSrchWhere::LiteralPattern(word) + u'*');
}
Cond yesNo(const QString &column, bool yes)
{
    // The running form tests for nonzero because a stored True may be -1 or 1. A NULL matches
    // neither the yes nor the no test.
    return {column + (yes ? QStringLiteral("=True") : QStringLiteral("=False")),
            column + (yes ? QStringLiteral("<>0") : QStringLiteral("=0")),
            {}};
}
// Parts joined by AND, in parentheses when there is more than one.
Cond group(const QList<Cond> &parts, const QString &joiner = QStringLiteral(" AND "))
{
    Cond c;
    for (const Cond &p : parts) {
        if (p.empty())
            continue;
        // The joiner is placed between conditions that have content, so skipped parts leave no
        // gap.
        if (!c.empty())
            c += same(joiner);
        c += p;
    }
    int n = 0;
    for (const Cond &p : parts)
        n += !p.empty();
    // The parentheses keep an OR group whole when the clause frame puts AND around it.
    if (n > 1) {
        Cond wrapped = same(QStringLiteral("("));
        wrapped += c;
        wrapped += same(QStringLiteral(")"));
        return wrapped;
    }
    return c;
}

// The joiner a list box chose, as text and as SQL: only AND and OR are ever run.
Cond joinerOf(const cSrchFormState &form, const QString &list)
{
    const QString t = form.Text(list);
    // The stored text shows the list's wording, while the running form falls back to AND for
    // anything but "OR".
    return {u' ' + t + u' ', t == QStringLiteral("OR") ? QStringLiteral(" OR ") : QStringLiteral(" AND "), {}};
}

// Words at full-width blanks only; without one the whole text, untrimmed, is the one word.
QStringList wordsOf(const QString &text, bool &split)
{
    split = text.contains(QChar(0x3000));
    if (!split)
        return {text};
    QStringList words = text.split(QChar(0x3000));
    // Doubled, leading or trailing blanks leave empty pieces. An empty word would match every
    // filled column, so they are removed.
    words.removeAll(QString());
    return words;
}

template <typename Term> Cond wordSearch(const QString &text, const Cond &joiner, Term term)
{
    // Text of blanks alone sets no condition. This also guarantees at least one word below, so the
    // parentheses are never empty.
    if (emptyTrimmed(text))
        return {};
    bool split = false;
    const QStringList words = wordsOf(text, split);
    if (!split)
        return term(words.first());
    // The parentheses are written even if one word is left after splitting. They hold the words
    // together when the chosen joiner is OR.
    Cond c = same(QStringLiteral("("));
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0)
            c += joiner;
        c += term(words[i]);
    }
    c += same(QStringLiteral(")"));
    return c;
}

Cond checkCode(const QString &column, QString code, bool notSearch)
{
    // Unticked positions become "#", which matches any one digit, so they do not restrict the
    // search: "0100" turns into "#1##".
    code.replace(u'0', u'#');
    // Without a tick there is nothing to look for, in the reversed search too.
    if (!code.contains(u'1'))
        return {};
    // The reversed search wants a 0 at each ticked position, so "#1##" becomes "#0##". It must
    // come after the first replacement, which would turn these zeros into "#" as well.
    if (notSearch)
        code.replace(u'1', u'0');
    // The star lets the stored code be longer than the form's.
    return like(column, code + u'*');
}

// ---- Part one: from the special selections to the feature words ----

Cond yield(const cSrchFormState &f)
{
    const QString state = f.Text(QStringLiteral("txtRimawari"));
    const QString low = f.Text(QStringLiteral("txtRimawari1"));
    const QString high = f.Text(QStringLiteral("txtRimawari2"));
    // State, lower and upper bound are independent and both bounds are inclusive; whatever is
    // filled in must hold together.
    QList<Cond> parts;
    if (!state.isEmpty())
        parts << equalsText(QStringLiteral("現状・予想"), state);
    if (!low.isEmpty())
        parts << compare(QStringLiteral("利回り"), QStringLiteral(">="), numberOf(low));
    if (!high.isEmpty())
        parts << compare(QStringLiteral("利回り"), QStringLiteral("<="), numberOf(high));
    return group(parts);
}

Cond area(const cSrchFormState &f, const QString &box, const QString &column, const QString &op)
{
    const QString text = f.Text(box);
    if (text.isEmpty())
        return {};
    double v = Vb::Val(text);
    // The column is compared in ㎡, so with the 坪 unit chosen a typed 30 becomes about 99.17.
    if (f.Checked(QStringLiteral("optUnit(1)")))
        v = v / Vb::Sng(0.3025); // 坪 to ㎡
    return compare(column, op, num(v));
}

Cond buildYear(const cSrchFormState &f, const QString &yearBox, const QString &monthBox, const QString &op,
               const QString &noMonth)
{
    const QString y = f.Text(yearBox);
    if (y.isEmpty())
        return {};
    // The box holds an era letter and the year: "H17" gives H and 17, which is 2005.
    const QString digits = y.mid(1);
    // Only an era letter and two digits make a year; anything else the editor never gives is skipped.
    if (digits.size() != 2 || !digits[0].isDigit() || !digits[1].isDigit())
        return {};
    const QChar era = y[0];
    const int year = JapaneseEra::StoredWesternYear(era, digits.toInt());
    // A missing month takes the caller's default: "00" for the lower bound, to include the whole
    // year and a stored month 00, and "12" for the upper.
    const QString month = f.Text(monthBox).isEmpty() ? noMonth : f.Text(monthBox);
    const QString ym = QStringLiteral("%1/%2").arg(year).arg(month);
    // Year and month are compared as text in the form yyyy/mm, where text order is also time
    // order.
    return {QStringLiteral("西暦築年月") + op + quoted(ym), QStringLiteral("西暦築年月") + op + u'?', {ym}};
}

Cond access(const cSrchFormState &f, const QString &s)
{
    const int line = f.ListIndex(QStringLiteral("cobTrain"));
    const int s1 = f.ListIndex(QStringLiteral("cobStation1"));
    const int s2 = f.ListIndex(QStringLiteral("cobStation2"));
    const QString bus = f.Text(QStringLiteral("txtBus"));
    const QString walk = f.Text(QStringLiteral("txtWalk"));
    // Both tests sit in parentheses because the OR would otherwise break up the ANDs around it. A
    // missing or zero bus value means no bus ride.
    const QString busNone = QStringLiteral("(バス%1<=0 OR バス%1 IS NULL)").arg(s);
    auto onFoot = [&] {
        Cond c = compare(QStringLiteral("徒歩") + s, QStringLiteral("<="), numberOf(walk));
        // A property without a walking time is left out when a limit is typed.
        c += same(QStringLiteral(" AND 徒歩%1 IS NOT NULL").arg(s));
        return c;
    };
    Cond a;
    if (line >= 1) {
        // Position 0 of the line list is no choice, and the entries after it are numbered from 0
        // in the database, hence the minus one.
        a = same(QStringLiteral("沿線表示番号%1=%2").arg(s).arg(line - 1));
        int from = -1, to = -1;
        if (s1 >= 1 && s2 >= 1) {
            // The two stations may be picked in either order: positions 7 and 3 give the range 2
            // to 6.
            from = std::min(s1, s2) - 1;
            to = std::max(s1, s2) - 1;
        } else if (s1 >= 1) {
            // The first station alone leaves the range open at its end.
            from = s1 - 1;
        } else if (s2 >= 1) {
            // The second station alone starts the range at the beginning of the line.
            from = 0;
            to = s2 - 1;
        }
        if (from >= 0)
            a += same(QStringLiteral(" AND 駅表示番号%1>=%2").arg(s).arg(from));
        if (to >= 0)
            a += same(QStringLiteral(" AND 駅表示番号%1<=%2").arg(s).arg(to));
        if (bus == QStringLiteral("不可"))
            a += same(QStringLiteral(" AND ") + busNone);
        if (!walk.isEmpty()) {
            a += same(QStringLiteral(" AND "));
            a += onFoot();
        }
    } else {
        // With no line chosen, a number above -1 stands for a property that has a line in this
        // slot. Without that test, properties with no access data would pass the bus test.
        if (bus == QStringLiteral("不可"))
            a = same(QStringLiteral("沿線表示番号%1>-1 AND ").arg(s) + busNone);
        else if (bus == QStringLiteral("可"))
            a = same(QStringLiteral("沿線表示番号%1>-1").arg(s));
        if (!walk.isEmpty()) {
            if (!a.empty())
                a += same(QStringLiteral(" AND "));
            // The walking limit brings its own line test, since the bus choice may have added
            // none.
            a += same(QStringLiteral("沿線表示番号%1>-1 AND ").arg(s));
            a += onFoot();
        }
    }
    return a;
}

Cond railwayAccess(const cSrchFormState &f)
{
    // A property has up to three access entries, whose columns carry no suffix, 2 or 3. Line,
    // stations, bus and walk must all fit the same entry, so each is built whole and the three are
    // joined by OR.
    const Cond a1 = access(f, {}), a2 = access(f, QStringLiteral("2")), a3 = access(f, QStringLiteral("3"));
    // Whether a condition arises depends on the form and not on the suffix, so the first entry
    // speaks for all three.
    if (a1.empty())
        return {};
    Cond c = same(QStringLiteral("(("));
    c += a1;
    c += same(QStringLiteral(") OR ("));
    c += a2;
    c += same(QStringLiteral(") OR ("));
    c += a3;
    c += same(QStringLiteral("))"));
    return c;
}

qint32 madoriCode(const QString &rooms, const QString &madori)
{
    // A rooms box that is no number reads as no bound: the editor never gives one.
    try {
        // Turns rooms and layout type into the one number that 間取番号 is compared with; zero or less
        // means no bound to the caller.
        return mShellTv::EncodeMadoriCode(rooms, madori);
    } catch (const TvError &) {
        return -1;
    }
}

void layoutRange(const cSrchFormState &f, Clause &clause)
{
    const qint32 c1 = madoriCode(f.Text(QStringLiteral("txtHeyasuu1")), f.Text(QStringLiteral("txtMadori1")));
    const qint32 c2 = madoriCode(f.Text(QStringLiteral("txtHeyasuu2")), f.Text(QStringLiteral("txtMadori2")));
    qint32 from = 0, to = 0;
    // Bounds given in reverse are swapped: codes 40 and 25 search from 25 to 40.
    if (c1 > 0 && c2 > 0) {
        from = std::min(c1, c2);
        to = std::max(c1, c2);
    } else if (c1 > 0) {
        from = c1;
    } else if (c2 > 0) {
        // An upper bound alone starts at 1, which keeps out properties with the layout number 0.
        from = 1;
        to = c2;
    }
    // The two ends are appended as separate conditions and count separately towards the limit on
    // ANDs.
    if (from > 0)
        clause.Append(same(QStringLiteral("間取番号>=%1").arg(from)));
    if (to > 0)
        clause.Append(same(QStringLiteral("間取番号<=%1").arg(to)));
}

Cond schoolDistrict(const cSrchFormState &f, const QString &box, const QString &column)
{
    const QString text = f.Text(box);
    // The same list decides the method for both school boxes; with nothing selected there, the
    // typed text is ignored.
    const int method = f.ListIndex(QStringLiteral("cobChgQuery"));
    if (emptyTrimmed(text) || method < 0)
        return {};
    // Method 1 wants the whole column to equal the text, wildcards taken literally and blanks not
    // split.
    if (method == 1)
        return like(column, mSrchWhere::LiteralPattern(text));
    bool split = false;
    const QStringList words = wordsOf(text, split);
    if (!split)
        return contains(column, text);
    Cond c = same(QStringLiteral("("));
    for (qsizetype i = 0; i < words.size(); ++i) {
        // Several districts are alternatives, so the words are joined by OR, unlike the address
        // words.
        if (i > 0)
            c += same(QStringLiteral(" OR "));
        c += same(QStringLiteral("("));
        c += contains(column, words[i]);
        c += same(QStringLiteral(")"));
    }
    c += same(QStringLiteral(")"));
    return c;
}

// ---- Part two: from the publication conditions to the railway grid ----

QString nowText(qint64 addSeconds = 0)
{
    // Gives the current time, shifted by the given seconds, as the text the date columns are
    // compared with.
    return Clock::Stamp(Clock::Now().addSecs(addSeconds));
}

Cond plannedConfirmation(const cSrchFormState &f)
{
    // The first option sets no condition, the second finds planned dates already past, and the
    // third those still to come.
    if (f.Checked(QStringLiteral("opKakunin(0)")))
        return {};
    if (f.Checked(QStringLiteral("opKakunin(1)")))
        return {QStringLiteral("確認予定日<NOW"), QStringLiteral("確認予定日<?"), {nowText()}};
    if (!f.Checked(QStringLiteral("opKakunin(2)")))
        return {};
    const QString days = f.Text(QStringLiteral("txtKakunin"));
    if (days.isEmpty())
        return {QStringLiteral("確認予定日>=NOW"), QStringLiteral("確認予定日>=?"), {nowText()}};
    // Days may have fractions, so they are turned into seconds: 1.5 days are 129600. The lower
    // test keeps dates already past out of the range.
    const Num n = numberOf(days);
    return {QStringLiteral("確認予定日<=NOW+%1 AND 確認予定日>NOW").arg(n.text),
            QStringLiteral("確認予定日<=? AND 確認予定日>?"),
            {nowText(qint64(std::llround(n.value * 86400.0))), nowText()}};
}

// The build year-month as months counted from year 0, and back.
QString yearMonthText(long months)
{
    // 24064 months are 2005 years and 4 months over, which gives "2005/05". The leading zeros
    // matter because the result is compared as text.
    return QStringLiteral("%1/%2")
        .arg(months / 12, 4, 10, QLatin1Char('0'))
        .arg(months % 12 + 1, 2, 10, QLatin1Char('0'));
}

Cond buildingAge(const cSrchFormState &f)
{
    static const QString kExpr = QStringLiteral(
        "DATEDIFF('m',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月 = '' , '1900/01', IIF(LEN(西暦築年月) <> 7 "
        ",'1900/01' ,IIF(RIGHT(西暦築年月, 2) = '00', LEFT(西暦築年月, 4) & '/01' , 西暦築年月))),'YYYY/MM'),Now)");
    // The same reading of the stored year-month: empty or malformed is 1900/01, month 00 is 01.
    static const QString kSql = QStringLiteral(
        "(CASE WHEN 西暦築年月 IS NULL OR LENGTH(西暦築年月)<>7 THEN '1900/01' WHEN SUBSTR(西暦築年月,6,2)='00' "
        "THEN SUBSTR(西暦築年月,1,4)||'/01' ELSE 西暦築年月 END)");
    const QDate today = Clock::Today();
    // January counts as 0, so May 2024 is 2024 × 12 + 4 = 24292. The running form works out the
    // earliest month allowed once, instead of an age for each row.
    const long now = long(today.year()) * 12 + today.month() - 1;
    // 新築 comes before any typed years. In May 2024 the bound is "2023/05" and excluded, so
    // buildings from June 2023 on match, at most 11 months old.
    if (f.Checked(QStringLiteral("chkShinchiku")))
        return {kExpr + QStringLiteral(" < 12"), kSql + QStringLiteral(">?"), {yearMonthText(now - 12)}};
    const double years = Vb::Val(f.Text(QStringLiteral("txtChikunensu")));
    // An empty, zero or negative age sets no condition.
    if (!(years > 0))
        return {};
    const Num months = num(years * 12);
    // Here the bound month belongs to the range: 10 years in May 2024 accept "2014/05". Part
    // months are cut off, so 2.3 years, or 27.6 months, count as 27.
    return {kExpr + QStringLiteral(" <= ") + months.text,
            kSql + QStringLiteral(">=?"),
            {yearMonthText(now - long(std::floor(months.value)))}};
}

// One end of a date range: the bound as text and SQL, empty without a year.
Cond dateEnd(const cSrchFormState &f, const QString &prefix, int end, const QString &column, bool editStamp,
             const QString &lead = {})
{
    const QString y = f.Text(QStringLiteral("txt%1YY(%2)").arg(prefix).arg(end));
    const QString m = f.Text(QStringLiteral("txt%1MM(%2)").arg(prefix).arg(end));
    const QString d = f.Text(QStringLiteral("txt%1DD(%2)").arg(prefix).arg(end));
    // Month and day are ignored without a year, and a day is ignored without a month.
    if (y.isEmpty())
        return {};
    const QString op = end == 0 ? QStringLiteral(">=") : QStringLiteral("<=");
    const QString yyyy = Vb::Format(y, QStringLiteral("0000"));
    QString pattern, value;
    // The column is formatted only as finely as the typed date, so "2024" as an upper bound
    // includes the whole of that year and "2024/05" the whole of that month.
    if (m.isEmpty()) {
        pattern = QStringLiteral("yyyy");
        value = yyyy;
    } else if (d.isEmpty()) {
        pattern = QStringLiteral("yyyy/mm");
        value = yyyy + u'/' + Vb::Format(m, QStringLiteral("00"));
    } else {
        pattern = QStringLiteral("yyyy/mm/dd");
        value = yyyy + u'/' + Vb::Format(m, QStringLiteral("00")) + u'/' + Vb::Format(d, QStringLiteral("00"));
        // 編集日 is handled with its time of day, so a lower bound starts at midnight.
        if (editStamp && end == 0) {
            pattern = QStringLiteral("yyyy/mm/dd hh:mm:ss");
            value += QStringLiteral(" 00:00:00");
        } else if (editStamp) {
            // The column stays formatted to the day here. "2024/05/01" sorts before "2024/05/01
            // 23:59:59", so the last day is included.
            value += QStringLiteral(" 23:59:59");
        }
    }
    const QString fmt = QStringLiteral("FORMAT(%1,").arg(column);
    // The pattern stands in double quotes in the stored text but in single quotes in the running
    // form, since SQLite takes double quotes for names.
    return {lead + fmt + u'"' + pattern + QStringLiteral("\")") + op + quoted(value),
            lead + fmt + u'\'' + pattern + QStringLiteral("')") + op + u'?',
            {value}};
}

void dateRange(const cSrchFormState &f, const QString &prefix, const QString &column, Clause &clause)
{
    // End 0 is the lower and end 1 the upper bound; either may be missing, which leaves the range
    // open on that side.
    for (int end = 0; end < 2; ++end)
        clause.Append(dateEnd(f, prefix, end, column, column == QStringLiteral("編集日")));
}

Cond priceHistory(const cSrchFormState &f)
{
    const int pos = f.ListIndex(QStringLiteral("cobMoney"));
    // The second entry finds properties whose history row has no 物件No, and the first those with
    // one. The date boxes matter for the first alone.
    if (pos == 2)
        return {QStringLiteral("物件番号 IN ((SELECT Q_価格履歴.物件番号 FROM Q_価格履歴 WHERE 物件No IS NULL))"),
                QStringLiteral("物件番号 IN (SELECT Q_価格履歴.物件番号 FROM Q_価格履歴 WHERE 物件No IS NULL)"),
                {}};
    if (pos != 1)
        return {};
    Cond c{QStringLiteral("物件番号 IN ((SELECT Q_価格履歴.物件番号 FROM Q_価格履歴 WHERE 物件No IS NOT NULL"),
           QStringLiteral("物件番号 IN (SELECT Q_価格履歴.物件番号 FROM Q_価格履歴 WHERE 物件No IS NOT NULL"),
           {}};
    // One typed year is enough to bring in the dates; months or days alone do not restrict the
    // history.
    if (!f.Text(QStringLiteral("txtMoneyYY(0)")).isEmpty() || !f.Text(QStringLiteral("txtMoneyYY(1)")).isEmpty()) {
        bool notNull = false;
        for (int end = 0; end < 2; ++end) {
            bool anyPart = false;
            for (const char *part : {"YY", "MM", "DD"})
                anyPart = anyPart ||
                          !f.Text(QStringLiteral("txtMoney%1(%2)").arg(QString::fromUtf8(part)).arg(end)).isEmpty();
            if (!anyPart)
                continue;
            // The NULL test is written once, even when both ends are given.
            if (!notNull)
                c += same(QStringLiteral(" AND 日付 IS NOT NULL"));
            notNull = true;
            // The bound brings its own leading AND, so an end without a year adds nothing, not
            // even a joiner.
            c += dateEnd(f, QStringLiteral("Money"), end, QStringLiteral("日付"), false, QStringLiteral(" AND "));
        }
    }
    // The stored text opened two parentheses after IN and the running form one, so they are closed
    // differently.
    c.text += QStringLiteral("))");
    c.sql += u')';
    return c;
}

// Image slot k of the check list: its kind and order in 画像マスタ.
struct ImageEntry
{
    int kind;
    int order;
};
ImageEntry imageEntry(int k)
{
    // Slots are not in the order of kinds. Slot 5 is kind 2, order 2; slot 11 is kind 1, order 3;
    // and slot 20 is kind 2, order 13.
    if (k == 0)
        return {0, 1};
    if (k <= 2)
        return {1, k};
    if (k == 3)
        return {3, 1};
    if (k <= 8)
        return {2, k - 3};
    if (k == 9)
        return {4, 1};
    if (k == 10)
        return {5, 1};
    if (k <= 12)
        return {1, k - 8};
    return {2, k - 7}; // 13..27 写真6..写真20, 28 写真21以降
}

Cond images(const cSrchFormState &f)
{
    const QString code = f.GazouCode;
    QStringList terms;
    int checked = 0;
    // The loop ends with the code or at slot 28, so a shorter code leaves its missing slots
    // unticked.
    for (int k = 0; k < code.size() && k <= 28; ++k) {
        if (code[k] != u'1')
            continue;
        ++checked;
        const ImageEntry e = imageEntry(k);
        // The last slot covers an open range of orders, so it is written here and its table entry
        // is not used.
        terms << (k == 28 ? QStringLiteral("(種類=2 And 表示順>=21)")
                          : QStringLiteral("(種類=%1 And 表示順=%2)").arg(e.kind).arg(e.order));
    }
    // Without a tick the choice of with or without images has no effect.
    if (checked == 0)
        return {};
    const QString where = terms.join(QStringLiteral(" OR "));
    const bool with = f.ListIndex(QStringLiteral("cobGazou")) == 1;
    // With images, as many different slots must be found as were ticked. The running form numbers
    // them by kind and order, capped at 21: photos 22 and 25 both give 2021 and count once.
    // Without images, one ticked image is enough to exclude the property.
    const int count = with ? checked : 1;
    const QString text =
        QStringLiteral(
            "(物件番号%1 IN(SELECT 物件番号 FROM 画像マスタ WHERE %2 GROUP BY 物件番号 HAVING (COUNT(*) >= %3)))")
            .arg(with ? QString() : QStringLiteral(" Not"), where)
            .arg(count);
    // Every checked kind is required: the rows of one entry (two copies of a slot, the photos from 21 on)
    // count once.
    const QString sql =
        with ? QStringLiteral("(物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE %1 GROUP BY 物件番号 HAVING "
                              "COUNT(DISTINCT 種類*1000+MIN(表示順,21))>=%2))")
                   .arg(where)
                   .arg(count)
             : QStringLiteral("(物件番号 NOT IN (SELECT 物件番号 FROM 画像マスタ WHERE %1))").arg(where);
    return {text, sql, {}};
}

void conditionPath(cSrchFormState &f, Clause &clause)
{
    // The order of the calls below fixes the order of both the stored text and the bound values.
    const auto T = [&](const char *n) { return f.Text(QString::fromUtf8(n)); };
    // Part one.
    clause.Append(
        checkCode(QStringLiteral("特選コード"), f.SyubetuCode, f.Checked(QStringLiteral("chkSyubetuNotSearch"))));
    if (!T("txtSyumoku").isEmpty())
        clause.Append(equalsText(QStringLiteral("種目"), T("txtSyumoku")));
    for (const auto &[box, column, op] : {std::tuple{"txtKakaku1", "価格", ">="},
                                          {"txtKakaku2", "価格", "<="},
                                          {"txtTuboTanka1", "坪単価", ">="},
                                          {"txtTuboTanka2", "坪単価", "<="},
                                          {"txtKanrihi1", "管理費", ">="},
                                          {"txtKanrihi2", "管理費", "<="}}) {
        // The test is made on the typed text, so a typed 0 is a real bound here, unlike in the
        // property number boxes.
        if (!T(box).isEmpty())
            clause.Append(compare(QString::fromUtf8(column), QString::fromUtf8(op), amountOf(T(box))));
    }
    clause.Append(yield(f));
    // The boxes for building area and for exclusive area test the same column. If both are filled,
    // both sets of bounds apply.
    for (const auto &[box, column, op] : {std::tuple{"txtTochiMen1", "土地面積", ">="},
                                          {"txtTochiMen2", "土地面積", "<="},
                                          {"txtTateMen1", "建物面積", ">="},
                                          {"txtTateMen2", "建物面積", "<="},
                                          {"txtSenyuuMen1", "建物面積", ">="},
                                          {"txtSenyuuMen2", "建物面積", "<="}})
        clause.Append(area(f, QString::fromUtf8(box), QString::fromUtf8(column), QString::fromUtf8(op)));
    clause.Append(buildYear(f, QStringLiteral("txtTikuY1"), QStringLiteral("txtTikuM1"), QStringLiteral(">="),
                            QStringLiteral("00")));
    clause.Append(buildYear(f, QStringLiteral("txtTikuY2"), QStringLiteral("txtTikuM2"), QStringLiteral("<="),
                            QStringLiteral("12")));
    clause.Append(railwayAccess(f));
    const Cond andJoin = same(QStringLiteral(" AND "));
    clause.Append(
        wordSearch(T("txtAddress"), andJoin, [](const QString &w) { return contains(QStringLiteral("住所1"), w); }));
    // The postal code is searched as one piece anywhere in the column, without splitting it into
    // words.
    if (!emptyTrimmed(T("txtYubin")))
        clause.Append(contains(QStringLiteral("郵便番号"), T("txtYubin")));
    layoutRange(f, clause);
    clause.Append(schoolDistrict(f, QStringLiteral("txtSyougaku"), QStringLiteral("小学校区")));
    clause.Append(schoolDistrict(f, QStringLiteral("txtChuugaku"), QStringLiteral("中学校区")));
    clause.Append(
        checkCode(QStringLiteral("特色コード"), f.TokusyokuCode, f.Checked(QStringLiteral("chkTokusyokuNotSearch"))));
    clause.Append(wordSearch(T("txtTokusyoku"), joinerOf(f, QStringLiteral("cobConnect1")),
                             [](const QString &w) { return contains(QStringLiteral("特色"), w); }));

    // Part two.
    auto yesNoList = [&](const char *list, const char *column) {
        const int pos = f.ListIndex(QString::fromUtf8(list));
        // The first entry asks for yes and the second for no; any other position sets no
        // condition.
        if (pos == 1 || pos == 2)
            clause.Append(yesNo(QString::fromUtf8(column), pos == 1));
    };
    yesNoList("cobHpUp", "HP公開");
    // The choice is made by the entry's data value, not its position. Values 1, 2, 3 and 7 ask for
    // one publication state, and 4 to 6 for either of two.
    switch (f.ItemData(QStringLiteral("cboBukkenKokai"))) {
    case 1:
        clause.Append(same(QStringLiteral("公開オプション=0")));
        break;
    case 2:
        clause.Append(same(QStringLiteral("公開オプション=1")));
        break;
    case 3:
        clause.Append(same(QStringLiteral("公開オプション=2")));
        break;
    case 7:
        clause.Append(same(QStringLiteral("公開オプション=3")));
        break;
    case 4:
        clause.Append(same(QStringLiteral("(公開オプション=0 OR 公開オプション=2)")));
        break;
    case 5:
        clause.Append(same(QStringLiteral("(公開オプション=0 OR 公開オプション=1)")));
        break;
    case 6:
        clause.Append(same(QStringLiteral("(公開オプション=1 OR 公開オプション=2)")));
        break;
    default:
        break;
    }
    if (!T("cobRank").isEmpty())
        clause.Append(equalsText(QStringLiteral("区分"), T("cobRank")));
    yesNoList("cobAdPermit", "広告可");
    yesNoList("cobPortal", "ポータル公開");
    clause.Append(wordSearch(T("txtBukken"), andJoin, [](const QString &w) {
        // Each word may be found in the name or in its reading, but every word has to be found in
        // one of them.
        return group({contains(QStringLiteral("物件名"), w), contains(QStringLiteral("物件名フリガナ"), w)},
                     QStringLiteral(" OR "));
    }));
    const Num broker = numberOf(f.C(QStringLiteral("txtGyousya")).Tag);
    // For these two types the number kept in the box's Tag is searched, not the name shown.
    // Without a number above 0 there is no broker condition, even if the box has text.
    if (f.mAgentType == 1 || f.mAgentType == 3) {
        if (broker.value > 0)
            clause.Append(compare(f.mAgentType == 1 ? QStringLiteral("元付業者No") : QStringLiteral("オーナーNo"),
                                  QStringLiteral("="), broker));
    } else {
        clause.Append(wordSearch(T("txtGyousya"), joinerOf(f, QStringLiteral("cobConnect2")), [](const QString &w) {
            return group({contains(QStringLiteral("元付業者名"), w), contains(QStringLiteral("客付業者名"), w)},
                         QStringLiteral(" OR "));
        }));
    }
    clause.Append(wordSearch(T("txtMemo"), joinerOf(f, QStringLiteral("cobConnect")),
                             [](const QString &w) { return contains(QStringLiteral("メモ"), w); }));
    for (const auto &[box, op] : {std::pair{"txtBukkenNo1", ">="}, {"txtBukkenNo2", "<="}}) {
        // Zero, an empty box or a negative number means no bound.
        const Num n = numberOf(T(box));
        if (n.value > 0)
            clause.Append(compare(QStringLiteral("物件番号"), QString::fromUtf8(op), n));
    }
    if (!T("txtBukkenCode").isEmpty())
        clause.Append(contains(QStringLiteral("物件コード"), T("txtBukkenCode")));
    clause.Append(plannedConfirmation(f));
    clause.Append(buildingAge(f));
    // Asking for properties without a confirmation date replaces the range of confirmation dates,
    // which could not be met at the same time.
    if (f.Checked(QStringLiteral("chkKaku")))
        clause.Append(
            {QStringLiteral(" (確認日 IS NULL or 確認日='' )"), QStringLiteral("(確認日 IS NULL OR 確認日='')"), {}});
    else
        dateRange(f, QStringLiteral("Kaku"), QStringLiteral("確認日"), clause);
    dateRange(f, QStringLiteral("Tou"), QStringLiteral("登録日"), clause);
    dateRange(f, QStringLiteral("Hen"), QStringLiteral("編集日"), clause);
    const int map = f.ListIndex(QStringLiteral("cobGoogleMap"));
    // Entry 2 includes rows whose setting is NULL as well as those set to no.
    if (map == 1)
        clause.Append({QStringLiteral("物件番号 IN ((SELECT Q_物件緯度経度.物件番号 FROM Q_物件緯度経度 WHERE "
                                      "GoogleMap公開=True ))"),
                       QStringLiteral("物件番号 IN (SELECT Q_物件緯度経度.物件番号 FROM Q_物件緯度経度 WHERE "
                                      "GoogleMap公開<>0)"),
                       {}});
    else if (map == 2)
        clause.Append({QStringLiteral("物件番号 IN ((SELECT Q_物件緯度経度.物件番号 FROM Q_物件緯度経度 WHERE "
                                      "GoogleMap公開=False OR GoogleMap公開 IS NULL))"),
                       QStringLiteral("物件番号 IN (SELECT Q_物件緯度経度.物件番号 FROM Q_物件緯度経度 WHERE "
                                      "GoogleMap公開=0 OR GoogleMap公開 IS NULL)"),
                       {}});
    clause.Append(priceHistory(f));
    clause.Append(wordSearch(T("txtWebComm"), joinerOf(f, QStringLiteral("cobConnect3")), [](const QString &w) {
        return group({contains(QStringLiteral("Webコメント"), w), contains(QStringLiteral("携帯Webコメント"), w)},
                     QStringLiteral(" OR "));
    }));
    if (!emptyTrimmed(T("txtGenkyo")))
        clause.Append(equalsText(QStringLiteral("現況"), T("txtGenkyo")));
    if (f.Checked(QStringLiteral("chkZisya")))
        clause.Append(yesNo(QStringLiteral("自社"), true));
    clause.Append(images(f));
    const int cls = f.ItemData(QStringLiteral("cobClass"));
    // Value 4 takes every class except 0, while 0 to 3 name one class. Other values leave the
    // class open.
    if (cls == 4)
        clause.Append(same(QStringLiteral("物件分類<>0")));
    else if (cls >= 0 && cls <= 3)
        clause.Append(same(QStringLiteral("物件分類=%1").arg(cls)));
    if (!T("cobKouzou").isEmpty())
        clause.Append(equalsText(QStringLiteral("建物構造"), T("cobKouzou")));
    if (!T("cmbTantousha").isEmpty())
        clause.Append(equalsText(QStringLiteral("物件担当者"), T("cmbTantousha")));
    // The grid's ticks count only while the railway tab is active. The grid's text serves both
    // forms and binds no values.
    if (f.ActiveTab == 5)
        clause.Append(same(f.grdEnsenEki.BuildEnsenEkiCondition(true)));
}

// Tabs 3 and 4: the rows of the tab's list joined by OR.
Cond listPath(const cSrchFormState &f)
{
    const Num broker = numberOf(f.C(QStringLiteral("txtGyousya")).Tag);
    // For type 1 with a broker number, listed properties must also belong to that broker.
    const bool listing = f.mAgentType == 1 && broker.value > 0;
    Cond c;
    const QStringList &rows = f.ActiveTab == 3 ? f.BukkenCodeList : f.ReinsList;
    for (const QString &t : rows) {
        // The first row opens the WHERE and its parenthesis itself, because this path does not go
        // through the clause frame.
        c += same(c.empty() ? QStringLiteral(" WHERE (") : QStringLiteral(" OR "));
        Cond row;
        // REINS numbers match by their beginning, so a shortened number finds all that start with
        // it. Codes and property numbers on tab 3 are compared whole.
        if (f.ActiveTab == 4)
            row = like(QStringLiteral("レインズ番号"), mSrchWhere::LiteralPattern(t) + u'*');
        else if (gBCodeMode == 1)
            row = {QStringLiteral("物件コード= ") + quoted(t), QStringLiteral("物件コード=?"), {t}};
        else
            row = {QStringLiteral("物件番号=") + QString(t).replace(u'\'', QStringLiteral("''")),
                   QStringLiteral("物件番号=?"),
                   {t}};
        // The broker is tested again beside every row. The parentheses make each pair one
        // alternative, such as (物件番号=? AND 元付業者No=?).
        if (listing && f.ActiveTab == 3) {
            Cond b = same(QStringLiteral("("));
            b += row;
            b += same(QStringLiteral(" AND "));
            b += compare(QStringLiteral("元付業者No"), QStringLiteral("="), broker);
            b += same(QStringLiteral(")"));
            row = b;
        }
        c += row;
    }
    // A clause was started, so the parenthesis opened by the first row is closed here.
    if (!c.empty()) {
        c += same(QStringLiteral(")"));
        return c;
    }
    // With an empty list the broker alone is the condition and all of that broker's properties are
    // found.
    if (f.ActiveTab == 3 && listing) {
        Cond b = same(QStringLiteral(" WHERE ( "));
        b += compare(QStringLiteral("元付業者No"), QStringLiteral("="), broker);
        b += same(QStringLiteral(")"));
        return b;
    }
    if (f.ActiveTab == 3 && f.mAgentType == 3 && broker.value > 0) {
        Clause frame;
        Cond b = same(QStringLiteral(" "));
        b += compare(QStringLiteral("オーナーNo"), QStringLiteral("="), broker);
        frame.Append(b);
        return frame.all;
    }
    // An empty list without a usable broker or owner number gives no clause at all, so the search
    // is limited by the query's other filters alone.
    return {};
}

} // namespace

namespace mSrchWhere {

QString LiteralPattern(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // A wildcard in brackets stands for itself: "3*" becomes "3[*]". A closing bracket needs
        // no treatment when no opening one is left bare.
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            out += u'[' + QString(c) + u']';
        else
            out += c;
    }
    return out;
}

bool WithinLimits(const QString &text)
{
    // The stored text is measured, not the running form. At most 98 top-level ANDs pass.
    return text.size() <= 30000 && mShellTv::CountTopLevelAnd(text) < 99;
}

cSrchWhere BuildSearchWhere(cSrchFormState &form)
{
    cSrchWhere w;
    Cond all;
    if (form.ActiveTab == 3 || form.ActiveTab == 4) {
        all = listPath(form);
        // A list search is not narrowed by class, so it uses 5, the code also given when no class
        // is chosen.
        w.ClassCode = 5;
    } else {
        Clause clause;
        conditionPath(form, clause);
        all = clause.all;
        const int cls = form.ItemData(QStringLiteral("cobClass"));
        w.ClassCode = cls >= 0 ? cls : 5;
    }
    // This changes the caller's form, and it happens even if the condition is refused below.
    if (form.mAgentType == 2)
        form.mOwnCompany = form.Checked(QStringLiteral("chkZisya")) ? 1 : 0;
    // On refusal the user is told, and the text, SQL and values stay empty while the class code
    // remains set. A caller can therefore still build a list filtered by class.
    if (!WithinLimits(all.text)) {
        Prompt::MsgBox(QStringLiteral("検索条件が複雑すぎます！\r\n検索条件を減らしてください"), Mb::Exclamation);
        w.Refused = true;
        return w;
    }
    w.Text = all.text;
    w.Sql = all.sql;
    w.Params = all.params;
    return w;
}

} // namespace mSrchWhere
