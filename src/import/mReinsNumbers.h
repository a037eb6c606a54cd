#pragma once
#include <QString>

// The number forms the REINS readers write into their cells, as the runtime conversions give them. Plain decimals
// ("01500", "120.50"), which make up nearly every numeric field of an export, are read without the general
// conversions; any other text takes them, errors included.
namespace ReinsNumbers {
// CStr(Val(text)): the leading number in its shortest form ("04.50" gives "4.5"; no number gives "0").
QString Leading(const QString &text);
// Val(text) to the nearest integer, half to even, as decimal text; 6 beyond 32 or 16 bits.
QString Whole(const QString &text);
QString Whole16(const QString &text);
// True when the whole text is digits with at most one decimal point: a number for IsNumeric and CDbl.
bool IsPlain(const QString &text);
// CStr(CDbl(text)): the whole text as a number; 13 when it is none.
QString Number(const QString &text);
// CInt(text) and CInt(value): 13 when the text is no number, 6 beyond 16 bits.
short Int16(const QString &text);
short Int16(double value);
// A text over a literal's characters, which live as long as the program: a code word costs no copy.
QString Literal(const char16_t *text);
} // namespace ReinsNumbers
