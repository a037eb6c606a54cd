/*
 * Gives C++ code the conversion, formatting and date rules of the Visual Basic runtime, working on
 * QVariant values. Numeric conversions run through CDbl, which takes numbers, dates as day
 * serials, and text by way of ParseNumber; date conversions run through DateOf, which uses
 * ParseDate for text and FromSerial for numbers. Format joins the two paths and picks one from the
 * pattern and the value. The parsing helpers report failure with an empty optional, and the public
 * conversions turn that into a raised TvError, a default or a false result. No state is kept
 * between calls, but dates with a short year or no year depend on Clock::Today.
 */
#include "core/VbCompat.h"

#include "core/Clock.h"
#include "core/JapaneseEra.h"
#include "core/TvError.h"

#include <QRegularExpression>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Serial 0. Whole days count from here and the time of day is the fraction, so 1900-01-01 is
// serial 2.
const QDate kSerialBase(1899, 12, 30);

// An invalid QVariant stands for Empty, which converts to 0, to an empty text or to the base day,
// where Null raises an error.
bool IsEmpty(const QVariant &v)
{
    return !v.isValid();
}
bool IsNull(const QVariant &v)
{
    // isNull is also true for an invalid variant, so validity is tested first to keep Empty and
    // Null apart.
    return v.isValid() && v.isNull();
}

// The noreturn mark matters to the callers: CDbl ends in this call without a return value, and
// others use an optional right after testing it.
[[noreturn]] void Mismatch(const char *source)
{
    Err::Raise(13, {}, QString::fromLatin1(source));
}
[[noreturn]] void Overflow(const char *source)
{
    Err::Raise(6, {}, QString::fromLatin1(source));
}
[[noreturn]] void NullUse(const char *source)
{
    Err::Raise(94, {}, QString::fromLatin1(source));
}

// A lone QTime is not counted, so CDbl raises 13 for it.
bool IsDateType(const QVariant &v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime;
}

double NumberOfType(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    return v.toDouble();
}

// ---- numbers in text ----

// Reads a whole text as a number the way the runtime's conversions do: blanks around, a sign, digits with
// thousands commas, one point, an exponent; or "&H"/"&O". Full-width digits and signs count as their narrow forms.
std::optional<double> ParseNumber(const QString &in)
{
    // Most texts are plain decimals ("120", "65.50"): digits, at most one point between them, read at once.
    if (!in.isEmpty() && in.front().isDigit() && in.back().isDigit()) {
        // Both ends must be digits to come here, so ".5" and "5." take the longer way below. Every
        // character is checked because PlainDecimal by itself accepts a number followed by other
        // text and would read "12a4" as 12.
        int points = 0;
        bool plainForm = true;
        for (const QChar ch : in) {
            const char16_t c = ch.unicode();
            if (c == u'.')
                ++points;
            else if (c < u'0' || c > u'9')
                plainForm = false;
        }
        if (double d = 0; plainForm && points <= 1 && Vb::PlainDecimal(in, &d))
            return d;
    }
    // The full-width forms lie at a fixed distance from ASCII: U+FF11 becomes 0xFF11 - 0xFF00 +
    // 0x20 = 0x31, the digit 1.
    QString s;
    s.reserve(in.size());
    for (const QChar ch : in) {
        const char16_t c = ch.unicode();
        if (c >= 0xFF01 && c <= 0xFF5E)
            s += QChar(char16_t(c - 0xFF00 + 0x20));
        else if (c == 0x3000)
            s += QChar(u' ');
        else
            s += ch;
    }
    s = s.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    if (s.startsWith(u'&')) {
        // The prefix needs at least one digit after it.
        if (s.size() < 3)
            return std::nullopt;
        const QChar kind = s.at(1).toUpper();
        const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (!base)
            return std::nullopt;
        bool ok = false;
        // "&HFFFF" gives -1 and "&H8000" gives -32768, while "&H10000" gives 65536 and
        // "&HFFFFFFFF" gives -1 again. Anything wider than 32 bits is not a number here; Val
        // raises an overflow for it instead.
        const qulonglong u = s.mid(2).toULongLong(&ok, base);
        if (!ok || u > 0xFFFFFFFFull)
            return std::nullopt;
        // Up to four hex digits is an Integer, beyond a Long, both signed.
        if (u <= 0xFFFF)
            return double(qint16(quint16(u)));
        return double(qint32(quint32(u)));
    }
    qsizetype i = 0;
    QString plain;
    if (s.at(i) == u'+' || s.at(i) == u'-') {
        if (s.at(i) == u'-')
            plain += u'-';
        ++i;
        // Blanks between the sign and the digits are allowed: "- 5" reads as -5.
        while (i < s.size() && s.at(i) == u' ')
            ++i;
    }
    bool digits = false;
    bool point = false;
    // Commas are skipped wherever they stand between the first digit and the point, without
    // checking groups of three: "1,2,3" reads as 123. A leading comma, or one after the point,
    // ends the loop and the text is refused.
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isDigit() && c.unicode() < 0x80) {
            plain += c;
            digits = true;
        } else if (c == u',' && !point && digits) {
            continue;
        } else if (c == u'.' && !point) {
            plain += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < s.size() && (s.at(i) == u'e' || s.at(i) == u'E' || s.at(i) == u'd' || s.at(i) == u'D')) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-'))
            exp += s.at(j++);
        const qsizetype start = j;
        while (j < s.size() && s.at(j).isDigit() && s.at(j).unicode() < 0x80)
            exp += s.at(j++);
        // An exponent letter without digits makes the whole text no number, where Val reads "1E"
        // as 1.
        if (j == start)
            return std::nullopt;
        plain += exp;
        i = j;
    }
    // The whole text has to be used up. This is the main difference from Val: "12abc" is refused
    // here and gives 12 there.
    if (i != s.size())
        return std::nullopt;
    bool ok = false;
    const double d = plain.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// ---- dates in text ----

double SerialOf(const QDateTime &dt)
{
    // 1899-12-29 06:00 is one day before the base, so days is -1, frac is 0.25 and the serial is
    // -1.25.
    const double days = double(kSerialBase.daysTo(dt.date()));
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the base day the fraction counts away from zero, as the runtime stores it.
    return days < 0 ? days - frac : days + frac;
}

// The inverse of SerialOf. The fraction is taken by its size, so -1.25 gives 1899-12-29 06:00. The
// limits admit dates from year 100 through 9999.
std::optional<QDateTime> FromSerial(double serial)
{
    if (!std::isfinite(serial) || serial < -657434.0 || serial >= 2958466.0)
        return std::nullopt;
    const double whole = std::trunc(serial);
    const double frac = std::fabs(serial - whole);
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    qint64 days = qint64(whole);
    // Rounding to milliseconds can fill up a whole day, which QTime cannot hold. 1.9999999999
    // rounds to 86400000 ms and becomes midnight of day 2; before the base day the carry goes the
    // other way, to -2.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += serial < 0 ? -1 : 1;
    }
    return QDateTime(kSerialBase.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

std::optional<QTime> ParseTime(const QString &s)
{
    // Minutes and seconds may have one digit and seconds may be absent: "9:5" is 09:05:00. An
    // absent group converts to 0.
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?$"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    const int h = m.captured(1).toInt(), n = m.captured(2).toInt(), sec = m.captured(3).toInt();
    if (h > 23 || n > 59 || sec > 59)
        return std::nullopt;
    return QTime(h, n, sec);
}

// An era prefix (letter or name) at the start of a text; the rest is left in rest.
const JapaneseEra::Era *EraPrefix(const QString &s, QString *rest)
{
    // "H30" leaves "30" in rest when the table has an era with the letter H. The typed letter may
    // be in either case, but the table's letter has to be upper case to match.
    for (const auto &e : JapaneseEra::Eras()) {
        if (s.startsWith(e.name)) {
            *rest = s.mid(e.name.size());
            return &e;
        }
        if (!s.isEmpty() && s.at(0).toUpper() == e.letter) {
            *rest = s.mid(1);
            return &e;
        }
    }
    *rest = s;
    return nullptr;
}

// The year of a year text, with its era when given; 0 when it is not a year.
int YearOf(const JapaneseEra::Era *era, const QString &y)
{
    // The character for a first year counts only after an era; without one it fails the digit test
    // below and gives 0.
    if (era && y == QStringLiteral("元"))
        return era->start.year();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    if (!digits.match(y).hasMatch())
        return 0;
    const int n = y.toInt();
    // Era years count from 1: for an era that began in 1989, year 30 is 1989 + 30 - 1 = 2018.
    if (era)
        return n >= 1 ? era->start.year() + n - 1 : 0;
    if (y.size() <= 2)
        return Vb::ExpandTwoDigitYear(n);
    // A year of three or four digits is taken as written, so "0045" is refused and not expanded to
    // a nearby century.
    return n >= 100 ? n : 0;
}

// Returns an invalid date for anything it refuses, including the year 0 by which YearOf reports
// failure. With an era, a day before the era's first day is refused even when the year number
// fits.
QDate MakeDate(const JapaneseEra::Era *era, int year, int month, int day)
{
    if (year < 100 || year > 9999)
        return {};
    const QDate d(year, month, day);
    if (!d.isValid() || (era && d < era->start))
        return {};
    return d;
}

std::optional<QDateTime> ParseDate(const QString &in)
{
    QString s = in.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // Full-width digits and signs typed through the input method read as their narrow forms.
    for (QChar &ch : s) {
        const char16_t c = ch.unicode();
        if (c >= 0xFF01 && c <= 0xFF5E)
            ch = QChar(char16_t(c - 0xFF00 + 0x20));
        else if (c == 0x3000)
            ch = QChar(u' ');
    }
    QString datePart = s;
    QTime time(0, 0, 0);
    // Whatever follows the first blank must be a time, or the whole text is refused. "2024/1/5
    // 9:30" splits into the date and 09:30.
    const qsizetype blank = s.indexOf(u' ');
    if (blank > 0) {
        const auto t = ParseTime(s.mid(blank + 1).trimmed());
        if (!t)
            return std::nullopt;
        time = *t;
        datePart = s.left(blank);
    } else if (const auto t = ParseTime(s)) {
        // A time alone sits on the base day, so its serial is the bare fraction: "6:00" becomes
        // 0.25.
        return QDateTime(kSerialBase, *t);
    }

    QString rest;
    const JapaneseEra::Era *era = EraPrefix(datePart, &rest);
    static const QRegularExpression kanji(QStringLiteral("^(元|[0-9]{1,4})年([0-9]{1,2})月(?:([0-9]{1,2})日)?$"));
    // The back reference asks for the same separator twice: "2024-1-5" matches and "2024/1-5" does
    // not.
    static const QRegularExpression slash(QStringLiteral("^([0-9]{1,4})([/-])([0-9]{1,2})(?:\\2([0-9]{1,2}))?$"));
    const auto km = kanji.match(rest);
    const auto sm = km.hasMatch() ? QRegularExpressionMatch() : slash.match(rest);
    if (!km.hasMatch() && !sm.hasMatch())
        return std::nullopt;
    const auto &m = km.hasMatch() ? km : sm;
    const QString yText = m.captured(1);
    // The slash pattern has the separator as its second group, which moves its month and day one
    // group further than in the kanji pattern.
    const int second = m.captured(km.hasMatch() ? 2 : 3).toInt();
    const QString dayText = m.captured(km.hasMatch() ? 3 : 4);
    QDate d;
    if (!dayText.isEmpty()) {
        d = MakeDate(era, YearOf(era, yText), second, dayText.toInt());
    } else if (era || yText.size() >= 3 || km.hasMatch()) {
        // A year and a month: the first of that month.
        d = MakeDate(era, YearOf(era, yText), second, 1);
    } else {
        // Two small numbers: a month and day of this year when they make one, else a two-digit year and month.
        const int a = yText.toInt();
        // "1/5" is 5 January of the current year. "24/5" has no month 24, so it falls through to
        // the year and month reading and gives 1 May 2024 while the two-digit window covers that
        // year.
        d = QDate(Clock::Today().year(), a, second);
        if (!d.isValid())
            d = MakeDate(nullptr, YearOf(nullptr, yText), second, 1);
    }
    if (!d.isValid())
        return std::nullopt;
    return QDateTime(d, time);
}

std::optional<QDateTime> DateOf(const QVariant &v)
{
    // Null has no date, while Empty is serial 0. CDate tests for Null before calling here because
    // both kinds of failure look alike in the result.
    if (IsNull(v))
        return std::nullopt;
    if (IsEmpty(v))
        return QDateTime(kSerialBase, QTime(0, 0));
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().isValid() ? std::optional(QDateTime(v.toDate(), QTime(0, 0))) : std::nullopt;
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? std::optional(v.toDateTime()) : std::nullopt;
    case QMetaType::QString:
        return ParseDate(v.toString());
    default:
        // Numbers are read as serials, Booleans included: True is -1 and so the day before the
        // base.
        if (Vb::IsNumberType(v))
            return FromSerial(NumberOfType(v));
        return std::nullopt;
    }
}

// ---- Format ----

// Significant digits the runtime shows of a value: 7 for a Single, 15 for anything else.
int SignificantDigits(const QVariant &v)
{
    return v.metaType().id() == QMetaType::Float ? 7 : 15;
}

// Decimal digits of |x| rounded half away from zero at `decimals` places, from its significant digits (the
// runtime formats the decimal text, so 2.675 rounds to 2.68). Returns integer and fraction digits.
void DecimalDigits(double x, int decimals, int significant, QString *intDigits, QString *fracDigits)
{
    // Works on the decimal digits, not the binary value. For 2.675 at two places, 15 digits give
    // 2.67500000000000, so the digit after 267 is a true 5 and the result is 2 and 68, even though
    // the stored double lies slightly below 2.675.
    const QString e = QString::number(std::fabs(x), 'e', significant - 1); // d.ddd...e±XX
    const qsizetype ePos = e.indexOf(u'e');
    QString mant = e.left(ePos);
    mant.remove(u'.');
    const int exp = e.mid(ePos + 1).toInt();
    // digits as a fixed string: value = 0.mant * 10^(exp+1)
    const int pointPos = exp + 1; // digits before the point
    QString all;
    int intLen;
    if (pointPos <= 0) {
        // Values below 0.1 need their zeros back: 0.05 has the exponent -2, so one zero goes in
        // front and the digits read 05.
        all = QString(-pointPos, u'0') + mant;
        intLen = 0;
    } else if (pointPos >= mant.size()) {
        // Past the significant digits the number is filled up with zeros: 1E+20 gets 6 zeros after
        // its 15 digits.
        all = mant + QString(pointPos - mant.size(), u'0');
        intLen = pointPos;
    } else {
        all = mant;
        intLen = pointPos;
    }
    const int keep = intLen + decimals;
    if (all.size() < keep)
        all += QString(keep - all.size(), u'0');
    QString kept = all.left(keep);
    const bool roundUp = all.size() > keep && all.at(keep) >= u'5';
    if (roundUp) {
        // Carries from right to left through the nines. When it runs off the left end, a new
        // leading 1 lengthens the integer part: 9.99 at one place keeps "99", turns into "00" and
        // then "100", giving 10 and 0. The same branch turns 0.6 at no places into 1, starting
        // from no kept digits.
        qsizetype i = kept.size() - 1;
        for (; i >= 0; --i) {
            if (kept.at(i) == u'9') {
                kept[i] = u'0';
            } else {
                kept[i] = QChar(kept.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            kept.prepend(u'1');
            ++intLen;
        }
    }
    *intDigits = kept.left(intLen);
    *fracDigits = kept.mid(intLen);
    // Zero leaves no integer digits at all; FormatNumber puts back as many as the pattern asks
    // for, so "0" shows 0 and "#" shows nothing.
    while (intDigits->size() > 0 && intDigits->at(0) == u'0')
        intDigits->remove(0, 1);
}

// The test for zero also keeps a negative zero from being written with a sign.
QString GeneralNumberText(double x, int significant)
{
    // Shortest form within the significant digits, exponent form from 1E+15 (1E+07 for a Single) and below
    // 1E-04, as the runtime writes them.
    return x == 0 ? QStringLiteral("0") : QString::number(x, 'G', significant);
}

// Decides which way Format goes. Commas may stand only before the point, and at least one # or 0
// is required, so a lone "." is not a number pattern.
bool IsNumberPattern(const QString &p)
{
    static const QRegularExpression re(QStringLiteral("^[#0,]*(\\.[#0]*)?$"));
    return !p.isEmpty() && (p.contains(u'#') || p.contains(u'0')) && re.match(p).hasMatch();
}

QString FormatNumber(double x, const QString &pattern, int significant)
{
    if (pattern.compare(QStringLiteral("General Number"), Qt::CaseInsensitive) == 0)
        return GeneralNumberText(x, significant);
    const qsizetype dot = pattern.indexOf(u'.');
    const QString intPat = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPat = dot < 0 ? QString() : pattern.mid(dot + 1);
    // For "#,##0.0#" the integer part without commas is "###0", so minInt is 1, maxDec is 2 and
    // minDec is 1. 1234.5 gives the digits 1234 and 50, loses the last zero and comes out as
    // "1,234.5".
    const bool group = intPat.contains(u',');
    QString placeholders = intPat;
    placeholders.remove(u',');
    const qsizetype firstZero = placeholders.indexOf(u'0');
    const int minInt = firstZero < 0 ? 0 : int(placeholders.size() - firstZero);
    const int maxDec = int(fracPat.size());
    const int minDec = int(fracPat.lastIndexOf(u'0') + 1);

    QString intDigits, fracDigits;
    DecimalDigits(x, maxDec, significant, &intDigits, &fracDigits);
    while (fracDigits.size() > minDec && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    if (intDigits.size() < minInt)
        intDigits = QString(minInt - intDigits.size(), u'0') + intDigits;
    // Grouping follows the zero padding, so that padded zeros are grouped too: 5 with "0,000"
    // becomes "0005" and then "0,005". Going from right to left keeps the remaining positions
    // valid after each insertion.
    if (group) {
        for (qsizetype i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, u',');
    }
    QString out = intDigits;
    // The point stays even when no decimals are left: 5 with "#.##" gives "5.".
    if (dot >= 0)
        out += u'.' + fracDigits;
    if (x < 0)
        out.prepend(u'-');
    return out;
}

QString Pad2(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString FormatDate(const QDateTime &dt, const QString &pattern)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    const JapaneseEra::Era *era = JapaneseEra::EraOf(d);
    QString out;
    // Set by an hour and cleared by the next field, but not by separators or quoted text. In
    // "yyyy/mm hh:mm" the first mm is the month and the second the minute.
    bool afterHour = false;
    qsizetype i = 0;
    // Counts how often the character repeats from position i, ignoring case. The count is at least
    // 1 because the caller passes the character it has just read, so the main loop moves on.
    const auto run = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        const QChar c = pattern.at(i).toLower();
        qsizetype n = 1;
        if (c == u'y') {
            const qsizetype r = run(c);
            if (r >= 4) {
                n = 4;
                out += QString::number(d.year()).rightJustified(4, u'0');
            } else if (r >= 2) {
                n = 2;
                out += Pad2(d.year() % 100);
            } else {
                // A single y is the day of the year: 5 February gives 36.
                out += QString::number(d.dayOfYear());
            }
            afterHour = false;
        } else if (c == u'm') {
            n = qMin<qsizetype>(run(c), 2);
            // "m" right after an hour is the minute.
            const int v = afterHour ? t.minute() : d.month();
            out += n == 2 ? Pad2(v) : QString::number(v);
            afterHour = false;
        } else if (c == u'n') {
            n = qMin<qsizetype>(run(c), 2);
            out += n == 2 ? Pad2(t.minute()) : QString::number(t.minute());
            afterHour = false;
        } else if (c == u'd') {
            n = qMin<qsizetype>(run(c), 2);
            out += n == 2 ? Pad2(d.day()) : QString::number(d.day());
            afterHour = false;
        } else if (c == u'h') {
            n = qMin<qsizetype>(run(c), 2);
            out += n == 2 ? Pad2(t.hour()) : QString::number(t.hour());
            afterHour = true;
        } else if (c == u's') {
            n = qMin<qsizetype>(run(c), 2);
            out += n == 2 ? Pad2(t.second()) : QString::number(t.second());
            afterHour = false;
        } else if (c == u'g') {
            // One g is the era's letter, two its first character, three its full name. For a date
            // in no era this writes nothing and the year code e below falls back to the western
            // year.
            n = qMin<qsizetype>(run(c), 3);
            if (era)
                out += n == 1 ? QString(era->letter) : n == 2 ? era->name.left(1) : era->name;
            afterHour = false;
        } else if (c == u'e') {
            n = qMin<qsizetype>(run(c), 2);
            const int y = era ? JapaneseEra::EraYear(d) : d.year();
            out += n == 2 ? Pad2(y) : QString::number(y);
            afterHour = false;
        } else if (c == u'"') {
            // Text between quotes is copied as it is. Without a closing quote it runs to the end
            // of the pattern; n then steps one past the end, which still stops the loop.
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            // Counts both quotes and the text between them.
            n = stop - i + 1;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            // The character after a backslash loses its meaning as a code. A backslash at the very
            // end falls to the last branch and is written itself.
            out += pattern.at(i + 1);
            n = 2;
        } else {
            // Separators and other characters stand as they are; they do not end an hour's reach.
            out += pattern.at(i);
        }
        i += n;
    }
    return out;
}

QString GeneralDate(const QDateTime &dt)
{
    // A time on the base day is shown without a date, and a date at midnight without a time. The
    // base day at midnight therefore shows as 1899/12/30.
    const bool hasTime = dt.time() != QTime(0, 0);
    if (dt.date() == kSerialBase && hasTime)
        return FormatDate(dt, QStringLiteral("h:nn:ss"));
    return FormatDate(dt, hasTime ? QStringLiteral("yyyy/mm/dd h:nn:ss") : QStringLiteral("yyyy/mm/dd"));
}

} // namespace

namespace Vb {

// Reads the number at the start of a text and ignores what follows. marks names what is allowed
// besides digits: with Point "12.5kg" gives 12.5, without it 12. A character that is not allowed
// ends the number, and no digit before that means no value.
std::optional<double> LeadingNumber(QStringView text, unsigned marks)
{
    qsizetype i = 0;
    if (marks & Spaces) {
        while (i < text.size() && text[i] == u' ')
            ++i;
    }
    QString s;
    if ((marks & Sign) && i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        s += text[i++];
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u'.' && (marks & Point) && !point) {
            point = true;
        } else {
            break;
        }
        s += c;
    }
    if (!digits)
        return std::nullopt;
    return s.toDouble();
}

// Narrower than ParseNumber: no exponent, no "&H" and no full-width digits. The pattern also lets
// a lone "-" or "." through, which is why the conversion's own result decides.
bool IsGeneralNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?([0-9][0-9,]*)?(\\.[0-9]*)?$"));
    const QString t = text.trimmed();
    if (t.isEmpty() || !number.match(t).hasMatch())
        return false;
    bool ok = false;
    QString(t).remove(QLatin1Char(',')).toDouble(&ok);
    return ok;
}

// Commas count only when the whole text is a number: "1,234" gives 1234, but "1,234kg" is read up
// to the comma and gives 1. A text that starts with no number gives 0.
double GeneralNumber(const QString &text)
{
    if (IsGeneralNumber(text))
        return text.trimmed().remove(QLatin1Char(',')).toDouble();
    return LeadingNumber(text, Point).value_or(0);
}

// A lenient reading in which Null and Empty are 0 and text goes to Val. It can still raise an
// overflow, since Val does so for a number too large for a double.
double NumberOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    if (IsNumberType(value))
        return NumberOfType(value);
    const QString t = value.toString();
    // Looks for "&" as the first character after blanks, because Val drops those blanks and would
    // read "&H10" as 16 where 0 is wanted here.
    for (const QChar c : t) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        if (c == u'&')
            return 0;
        break;
    }
    return Val(t);
}

// The stored type decides, not the content: a QString "12" is not a number type and has to be
// parsed.
bool IsNumberType(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// A quick reading of simple numbers. False means only that the general way must decide, not that
// the text is no number, and leaves the outputs unwritten. "65.50" collects the mantissa 6550 with
// two fraction digits and gives 6550 / 100 = 65.5. As with Val, trailing text is ignored, so
// callers that need the whole text to be a number check that themselves.
bool PlainDecimal(QStringView text, double *value, QString *shortest)
{
    // Exact powers of ten: a mantissa below 2^53 divided by one of them rounds once, as the decimal reader does.
    static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                       1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    const qsizetype n = text.size();
    quint64 mantissa = 0;
    int significant = 0, fraction = 0, leadingFractionZeros = 0;
    qsizetype i = 0, intStart = -1, intEnd = -1, fracStart = -1, fracEnd = -1;
    bool point = false, digits = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits = true;
            if (point) {
                ++fraction;
                if (mantissa == 0 && c == u'0')
                    ++leadingFractionZeros;
            }
            // Leading zeros of the integer part are skipped, so they use up no significant digits
            // and intStart marks the first digit worth keeping.
            if (mantissa == 0 && c == u'0' && !point)
                continue;
            if (!point && intStart < 0)
                intStart = i;
            // Counted from the first digit that is not zero. Stopping after 15 keeps the mantissa
            // exact in a double and far from overflowing its 64 bits.
            if (mantissa != 0 || c != u'0')
                ++significant;
            mantissa = mantissa * 10 + (c - u'0');
            if (significant > 15)
                return false;
        } else if (c == u'.' && !point) {
            point = true;
            intEnd = i;
            fracStart = i + 1;
        } else {
            break;
        }
    }
    // 18 fraction digits is the last index of kTens.
    if (!digits || fraction > 18)
        return false;
    // Val drops blanks anywhere and reads an exponent: a number stopped by either is left to the general path.
    if (i < n) {
        const char16_t c = text[i].unicode();
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'e' || c == u'E' || c == u'd' || c == u'D')
            return false;
    }
    if (point)
        fracEnd = i;
    else
        intEnd = i;
    // CStr writes numbers below 1E-04 in the exponent form.
    if (mantissa != 0 && intStart < 0 && leadingFractionZeros > 3)
        return false;
    // Builds the text by copying, without formatting a double: "007.500" becomes "7.5", ".50"
    // becomes "0.5" and "3.00" becomes "3".
    if (shortest) {
        QString out;
        if (intStart < 0)
            out = QStringLiteral("0");
        else
            out = text.mid(intStart, intEnd - intStart).toString();
        if (point) {
            qsizetype e = fracEnd;
            while (e > fracStart && text[e - 1] == u'0')
                --e;
            if (e > fracStart) {
                out += u'.';
                out += text.mid(fracStart, e - fracStart);
            }
        }
        *shortest = out;
    }
    *value = double(mantissa) / kTens[fraction];
    return true;
}

// Reads as much of the start of a text as makes a number and gives 0 when there is none. Blanks,
// tabs and line feeds are dropped first, even between digits, so "1 2 3" is 123.
double Val(QStringView text)
{
    if (double d; PlainDecimal(text, &d))
        return d;
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c;
    }
    if (s.size() >= 2 && s.at(0) == u'&') {
        const QChar kind = s.at(1).toUpper();
        const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (!base)
            return 0;
        qsizetype j = 2;
        QString digits;
        while (j < s.size()) {
            const QChar c = s.at(j);
            // The ASCII test has to come first: isxdigit is undefined for the negative values a
            // char can take beyond it.
            const bool ok = base == 16 ? (c.unicode() < 0x80 && std::isxdigit(c.toLatin1())) : (c >= u'0' && c <= u'7');
            if (!ok)
                break;
            digits += c;
            ++j;
        }
        if (digits.isEmpty())
            return 0;
        bool ok = false;
        const qulonglong u = digits.toULongLong(&ok, base);
        // Unlike ParseNumber, which only refuses the text, this raises error 6.
        if (!ok || u > 0xFFFFFFFFull)
            Overflow("Val");
        // Values that fit 16 bits are signed 16-bit numbers, so "&HFFFF" gives -1 here too.
        if (u <= 0xFFFF)
            return double(qint16(quint16(u)));
        return double(qint32(quint32(u)));
    }
    QString plain;
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) {
        if (s.at(i) == u'-')
            plain += u'-';
        ++i;
    }
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c >= u'0' && c <= u'9') {
            plain += c;
            digits = true;
        } else if (c == u'.' && !point) {
            plain += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    if (i < s.size() && (s.at(i) == u'e' || s.at(i) == u'E' || s.at(i) == u'd' || s.at(i) == u'D')) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-'))
            exp += s.at(j++);
        const qsizetype start = j;
        while (j < s.size() && s.at(j) >= u'0' && s.at(j) <= u'9')
            exp += s.at(j++);
        // An exponent letter with no digits after it is left out and the number stands: "5 days"
        // loses its blank, stops at the d and gives 5.
        if (j > start)
            plain += exp;
    }
    const double d = plain.toDouble();
    // "1E400" has the form of a number but converts to infinity, which is raised as an overflow.
    if (!std::isfinite(d))
        Overflow("Val");
    return d;
}

bool IsNumeric(const QVariant &value)
{
    // Empty counts as numeric because CDbl turns it into 0. An empty text does not, and neither
    // does a date. Text is judged by ParseNumber, so what passes here is also accepted by CDbl,
    // though CInt or CLng may still overflow.
    if (IsEmpty(value))
        return true;
    if (IsNull(value))
        return false;
    if (IsNumberType(value))
        return true;
    if (value.metaType().id() == QMetaType::QString)
        return ParseNumber(value.toString()).has_value();
    return false;
}

// The base of CSng, CInt, CLng and CCur, so they share its errors: 94 for Null, 13 for an empty or
// unreadable text. Dates give their serial.
double CDbl(const QVariant &value)
{
    if (IsEmpty(value))
        return 0;
    if (IsNull(value))
        NullUse("CDbl");
    if (IsNumberType(value))
        return NumberOfType(value);
    if (IsDateType(value)) {
        const auto dt = DateOf(value);
        if (!dt)
            Mismatch("CDbl");
        return SerialOf(*dt);
    }
    if (value.metaType().id() == QMetaType::QString) {
        if (const auto d = ParseNumber(value.toString()))
            return *d;
    }
    Mismatch("CDbl");
}

float CSng(const QVariant &value)
{
    const double d = CDbl(value);
    // Tested before the cast, since converting a double outside the float range is undefined.
    if (std::fabs(d) > double(std::numeric_limits<float>::max()))
        Overflow("CSng");
    return float(d);
}

short CInt(const QVariant &value)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is tested after
    // rounding, so 32767.4 fits and 32767.5 overflows.
    const double r = Round(CDbl(value));
    if (!(r >= -32768.0 && r <= 32767.0))
        Overflow("CInt");
    return short(r);
}

qint32 CLng(const QVariant &value)
{
    const double r = Round(CDbl(value));
    // Written as a negated range so that a NaN, for which both comparisons are false, also counts
    // as an overflow.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        Overflow("CLng");
    return qint32(r);
}

QString CStr(const QVariant &value)
{
    if (IsEmpty(value))
        return {};
    if (IsNull(value))
        NullUse("CStr");
    // Must stand before the number branch, because Bool is a number type there and True would be
    // written as -1.
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // A whole number that the general form writes in plain digits, written without going through a double.
    if (const int id = value.metaType().id(); id == QMetaType::LongLong || id == QMetaType::Int) {
        const qint64 n = value.toLongLong();
        // The general form keeps 15 digits: 999999999999999 is written out, while 1000000000000000
        // goes on below and becomes "1E+15".
        if (n > -1000000000000000LL && n < 1000000000000000LL)
            return QString::number(n);
    }
    if (IsNumberType(value))
        return GeneralNumberText(NumberOfType(value), SignificantDigits(value));
    if (IsDateType(value)) {
        const auto dt = DateOf(value);
        return dt ? GeneralDate(*dt) : QString();
    }
    return value.toString();
}

double CCur(const QVariant &value)
{
    const double d = CDbl(value);
    // Four decimals, with halves to the even side: 0.03125 scales to 312.5, rounds to 312 and
    // gives 0.0312. The limit is that of a 64-bit count of ten-thousandths, about 922337203685477.
    const double scaled = std::nearbyint(d * 10000.0);
    if (!(std::fabs(scaled) <= 9223372036854775807.0))
        Overflow("CCur");
    return scaled / 10000.0;
}

// Rounds to Single precision but stays a double, so 0.1 comes back as about 0.10000000149. Callers
// can repeat Single arithmetic step by step with it.
double Sng(double x)
{
    if (std::fabs(x) > double(std::numeric_limits<float>::max()))
        Overflow("Sng");
    return double(float(x));
}

double SngMul(double a, double b)
{
    // Both factors are narrowed first. The product of two floats is exact in a double, so the
    // result is rounded only once.
    return Sng(Sng(a) * Sng(b));
}

double SngDiv(double a, double b)
{
    // The divisor is tested after narrowing, because a tiny value such as 1E-60 becomes 0 as a
    // float. Without the test the infinite quotient would be raised as an overflow and not as
    // error 11.
    if (float(Sng(b)) == 0.0f)
        Err::Raise(11, {}, QStringLiteral("SngDiv"));
    return Sng(Sng(a) / Sng(b));
}

// Halves go to the even side, unlike in Format: Round of 0.125 to two places gives 0.12, while the
// pattern "0.00" shows 0.13. Zero or negative decimals round to a whole number.
double Round(double x, int decimals)
{
    if (decimals <= 0)
        return std::nearbyint(x); // the default rounding mode: halves to even
    const double f = std::pow(10.0, decimals);
    return std::nearbyint(x * f) / f;
}

// Finds out first whether the value is a number or a date, then converts it to the kind the
// pattern needs. Empty, Null and an empty text give an empty text.
QString Format(const QVariant &value, const QString &pattern)
{
    if (IsEmpty(value) || IsNull(value))
        return {};
    const bool numberPattern =
        IsNumberPattern(pattern) || pattern.compare(QStringLiteral("General Number"), Qt::CaseInsensitive) == 0;
    std::optional<double> number;
    std::optional<QDateTime> date;
    if (IsNumberType(value)) {
        number = NumberOfType(value);
    } else if (IsDateType(value)) {
        date = DateOf(value);
        if (!date)
            return {};
    } else {
        const QString text = value.toString();
        if (text.isEmpty())
            return {};
        // A number is tried before a date, and a text that is neither comes back unchanged
        // whatever the pattern.
        number = ParseNumber(text);
        if (!number) {
            date = ParseDate(text);
            if (!date)
                return text;
        }
    }
    // From here on exactly one of number and date is set, so the other can be used without a test.
    if (pattern.isEmpty())
        return number ? GeneralNumberText(*number, SignificantDigits(value)) : GeneralDate(*date);
    if (numberPattern) {
        // A date under a number pattern shows its serial: "2024/1/5" with "0" gives "45296".
        if (!number)
            number = SerialOf(*date);
        return FormatNumber(*number, pattern, SignificantDigits(value));
    }
    if (!date) {
        // The reverse case: 45296 with "yyyy/mm/dd" gives "2024/01/05".
        date = FromSerial(*number);
        if (!date) {
            // 20240105 lies beyond the last serial. As a text it is returned as typed; as a number
            // it raises error 6.
            if (!IsNumberType(value))
                return value.toString(); // a numeric text beyond the date range stays as typed
            Overflow("Format");
        }
    }
    return FormatDate(*date, pattern);
}

// Stricter than CDate: numbers and Empty are not dates here, although CDate converts both.
bool IsDate(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (IsDateType(value))
        return DateOf(value).has_value();
    if (value.metaType().id() == QMetaType::QString)
        return ParseDate(value.toString()).has_value();
    return false;
}

QDateTime CDate(const QVariant &value)
{
    // Without this test Null would end below as a type mismatch, 13, and not as 94.
    if (IsNull(value))
        NullUse("CDate");
    const auto dt = DateOf(value);
    if (!dt)
        Mismatch("CDate");
    return *dt;
}

// Drops the time of day. A text holding only a time gives the base day.
QDate CDateOnly(const QVariant &value)
{
    return CDate(value).date();
}

int ExpandTwoDigitYear(int yy)
{
    // The window covers the hundred years that end 19 years after the current one. In 2025 last is
    // 2044, so 44 gives 2044 and 45 gives 1945. It moves with the clock, so the same two digits
    // can mean another century in a later year.
    const int last = Clock::Today().year() + 19;
    return last - ((last - yy) % 100 + 100) % 100;
}

QDate DateSerial(int year, int month, int day)
{
    // The arguments are 16-bit Integers: a value past that range is an overflow, not a date far away.
    for (const int v : {year, month, day})
        if (v < -32768 || v > 32767)
            Err::Raise(6, {}, QStringLiteral("DateSerial"));
    // Comes before the month carry, so the carry works on the full year.
    if (year >= 0 && year < 100)
        year = ExpandTwoDigitYear(year);
    // Months outside 1 to 12 move the year. Month 13 has m0 = 12 and gives January of the next
    // year; month 0 has m0 = -1 and gives December of the year before. The separate negative
    // branch is needed because C++ division rounds towards zero.
    const int m0 = month - 1;
    year += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    const int m = ((m0 % 12) + 12) % 12 + 1;
    // The day is added to the first of the month, so it may run over either end: year 2024, month
    // 3, day 0 gives 29 February 2024.
    const QDate result = QDate(year, m, 1).addDays(day - 1);
    if (!result.isValid() || result.year() < 100 || result.year() > 9999)
        Err::Raise(5, {}, QStringLiteral("DateSerial"));
    return result;
}

// The interval's case does not matter, and one other than d, m or yyyy raises error 5. A day the
// target month lacks is moved to its last day: 31 January 2024 plus one month is 29 February.
QDate DateAdd(const QString &interval, int number, const QDate &date)
{
    const QString i = interval.toLower();
    if (i == QStringLiteral("d"))
        return date.addDays(number);
    if (i == QStringLiteral("m"))
        return date.addMonths(number);
    if (i == QStringLiteral("yyyy"))
        return date.addYears(number);
    Err::Raise(5, {}, QStringLiteral("DateAdd"));
}

// Months and years count calendar boundaries, not full spans: from 31 December 2023 to 1 January
// 2024 the result is 1 for all three intervals. It is negative when d2 is the earlier date.
qint64 DateDiff(const QString &interval, const QDate &d1, const QDate &d2)
{
    const QString i = interval.toLower();
    if (i == QStringLiteral("d"))
        return d1.daysTo(d2);
    if (i == QStringLiteral("m"))
        return qint64(d2.year() - d1.year()) * 12 + (d2.month() - d1.month());
    if (i == QStringLiteral("yyyy"))
        return d2.year() - d1.year();
    Err::Raise(5, {}, QStringLiteral("DateDiff"));
}

int Weekday(const QDate &date)
{
    // Qt counts Monday as 1 and Sunday as 7; the runtime starts with Sunday as 1. Sunday gives 7 %
    // 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7.
    return date.dayOfWeek() % 7 + 1;
}

// Removes only the narrow blank. Tabs and full-width blanks stay, which QString::trimmed would
// take away, so the two cannot be swapped.
QString LTrim(const QString &text)
{
    qsizetype b = 0;
    while (b < text.size() && text.at(b) == u' ')
        ++b;
    return text.mid(b);
}

QString RTrim(const QString &text)
{
    qsizetype e = text.size();
    while (e > 0 && text.at(e - 1) == u' ')
        --e;
    return text.left(e);
}

QString Trim(const QString &text)
{
    return LTrim(RTrim(text));
}

} // namespace Vb
