#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

// Value conversions that behave as the original's runtime did under the Japanese locale, so stored texts,
// shown numbers and dates come out the same. An invalid QVariant stands for Empty (0 as a number, "" as a text).
// Errors are raised as TvError: 13 for a value that cannot be converted, 6 for an overflow.
namespace Vb {

// Trim, LTrim and RTrim: the runtime removes the ordinary space only (not tabs, not the full-width space).
QString Trim(const QString &text);
QString LTrim(const QString &text);
QString RTrim(const QString &text);

// The number at the start of a text: leading blanks skipped, blanks between digits ignored, "&H"/"&O" prefixes,
// an exponent ("1e3"); stops at the first other character (a comma, a full-width digit); nothing readable gives 0.
double Val(QStringView text);
// The plain decimal at the start of a text ("0120.50", "4.5m") read without the general path: true, with its value
// and its CStr form ("120.5"), when it is unsigned, of at most 15 significant digits and ends at a character that
// stops Val; false leaves both untouched and the caller takes the general path. Both agree with Val and CStr.
bool PlainDecimal(QStringView text, double *value, QString *shortest = nullptr);

// What a number at the start of a text may carry besides its ASCII digits (LeadingNumber).
enum LeadingMarks : unsigned { Digits = 0, Spaces = 1, Sign = 2, Point = 4 };
// The number written at the start of a text, read more narrowly than Val: ASCII digits, after ordinary spaces
// with Spaces, a "-" or "+" with Sign, one decimal point with Point ("5." and ".5" read); no blanks between digits,
// no exponent, no "&H". nullopt when no digit is read.
std::optional<double> LeadingNumber(QStringView text, unsigned marks);
// True when the whole text, blanks around aside, is a plain decimal with optional thousands commas ("1,980.5",
// "-3", "5."); no exponent, no full-width digits.
bool IsGeneralNumber(const QString &text);
// The number of such a text; any other text by its leading number with a point (LeadingNumber(text, Point)).
double GeneralNumber(const QString &text);

// The number of a stored value: Empty and Null 0, a Boolean -1/0, a number itself, a text its Val, except that a
// text starting with "&" (Val's "&H"/"&O" prefixes) reads 0.
double NumberOf(const QVariant &value);

// True when the value holds a number type (any integer or floating type, or a Boolean), whatever its value; a
// text, a date, Null and Empty are not.
bool IsNumberType(const QVariant &value);

// True when the value is a number, or a text that converts to one ("1,980.5", " -3 ", "1e3"); Empty is numeric.
bool IsNumeric(const QVariant &value);

// Double of a number, a Boolean (-1/0), a date (days since 1899/12/30) or a numeric text; raises 13 otherwise.
double CDbl(const QVariant &value);
// CDbl rounded to single precision; raises 6 beyond the float range.
float CSng(const QVariant &value);
// CDbl rounded half to even into -32768..32767 (2.5 -> 2, 3.5 -> 4); raises 6 outside it.
short CInt(const QVariant &value);
// CDbl rounded half to even into the 32-bit range; raises 6 outside it.
qint32 CLng(const QVariant &value);

// The plain text of a value: a number in its shortest form of up to 15 significant digits ("12.5", "1E+15"; 7 for
// a float, which stands for a Single: 0.3025f gives "0.3025"), a
// date as "yyyy/mm/dd" with " h:nn:ss" when it has a time, a Boolean as "True"/"False", Empty as ""; raises 94 for
// Null.
QString CStr(const QVariant &value);

// CDbl as the fixed-point Currency holds it: rounded half to even at four decimals; raises 6 beyond about 9.2e14.
double CCur(const QVariant &value);

// A double passed through single precision, as a Single variable would hold it (0.3025 -> 0.30250000953674316);
// raises 6 beyond the float range, as do the two below.
double Sng(double x);
// The product of two Singles as a Single result, widened back to double.
double SngMul(double a, double b);
// The quotient of two Singles as a Single result, widened back to double.
double SngDiv(double a, double b);

// VB's Round for a number: half to even at the given decimals (Round(2.5) = 2).
double Round(double x, int decimals = 0);

// Format with the number patterns ("###,##0", "###,##0.##" gives "2." for 2, "###,###" gives "" for 0, "0000",
// "0.0", "General Number" ...) rounding halves away from zero, or the date patterns ("yyyy/mm/dd hh:nn:ss",
// "yymmdd", "m/d" ...; "mm" after "h"/"hh" is minutes). A text that is a number or date is formatted as that
// value; any other text comes back as it is; an empty text or Empty gives "". A float is read to 7 digits.
QString Format(const QVariant &value, const QString &pattern);

// True for a QDate/QDateTime, or a text CDate accepts: "yyyy/m/d", "yy/mm/dd", "yyyy-mm-dd", "yyyy年m月d日",
// an optional " h:nn[:ss]", era forms "H17/4/1", "平成17年4月1日", "R元年5月1日"; invalid days are not dates.
bool IsDate(const QVariant &value);
// The date of such a value (time 00:00:00 when none is given); raises 13 when it is not a date.
QDateTime CDate(const QVariant &value);
// The date part of CDate.
QDate CDateOnly(const QVariant &value);

// The four-digit year of a two-digit one: from 80 years before to 19 years after Clock::Today()'s year.
int ExpandTwoDigitYear(int yy);

// DateSerial with overflow carried into the next unit: (2024, 13, 1) = 2025/01/01, day 0 = last day before;
// a year of 0..99 goes through ExpandTwoDigitYear; raises 5 outside the years 100..9999 and 6 for an argument
// outside -32768..32767.
QDate DateSerial(int year, int month, int day);
// DateAdd for "d", "m", "yyyy" ("m" and "yyyy" keep the day, or the month's last day when it is shorter).
QDate DateAdd(const QString &interval, int number, const QDate &date);
// DateDiff for "d", "m", "yyyy": the number of day, month or year boundaries crossed from d1 to d2.
qint64 DateDiff(const QString &interval, const QDate &d1, const QDate &d2);
// 1 for Sunday to 7 for Saturday.
int Weekday(const QDate &date);

} // namespace Vb
