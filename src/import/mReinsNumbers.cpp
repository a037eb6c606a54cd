#include "import/mReinsNumbers.h"

#include "core/VbCompat.h"

#include <cmath>

namespace {

// True when the whole text is digits with at most one decimal point.
bool IsPlainDecimalText(const QString &text)
{
    bool point = false, digit = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// True when the text already is the shortest form of its number ("1500", "4.5", "0.25"), so it can be kept as it
// is; false leaves the text to the conversion.
bool IsShortestDecimal(const QString &text)
{
    const qsizetype n = text.size();
    if (n == 0 || n > 15)
        return false;
    qsizetype point = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'.') {
            if (point >= 0)
                return false;
            point = i;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
    }
    if (point < 0)
        return n == 1 || text.at(0) != u'0';
    if (point == 0 || point == n - 1 || text.at(n - 1) == u'0')
        return false;
    if (text.at(0) != u'0')
        return true;
    // "0.xxx": only below 1E-04 does CStr change to the exponent form.
    if (point != 1)
        return false;
    qsizetype zeros = 0;
    while (2 + zeros < n && text.at(2 + zeros) == u'0')
        ++zeros;
    return zeros <= 3;
}

bool PlainWhole(const QString &text, double limit, qint64 &out)
{
    double d;
    if (!Vb::PlainDecimal(text, &d) || d != std::floor(d) || d > limit)
        return false;
    out = qint64(d);
    return true;
}

} // namespace

namespace ReinsNumbers {

bool IsPlain(const QString &text)
{
    return IsPlainDecimalText(text);
}

QString Leading(const QString &text)
{
    // An empty or missing field is the commonest text without a number.
    if (text.isEmpty())
        return QStringLiteral("0");
    if (IsShortestDecimal(text))
        return text;
    double d;
    if (QString out; Vb::PlainDecimal(text, &d, &out))
        return out;
    return Vb::CStr(Vb::Val(text));
}

QString Whole(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("0");
    if (qint64 n; PlainWhole(text, 2147483647.0, n))
        return QString::number(n);
    return QString::number(Vb::CLng(Vb::Val(text)));
}

QString Whole16(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("0");
    if (qint64 n; PlainWhole(text, 32767.0, n))
        return QString::number(n);
    return QString::number(Vb::CInt(Vb::Val(text)));
}

QString Number(const QString &text)
{
    if (IsShortestDecimal(text))
        return text;
    double d;
    if (QString out; IsPlainDecimalText(text) && Vb::PlainDecimal(text, &d, &out))
        return out;
    return Vb::CStr(Vb::CDbl(text));
}

short Int16(const QString &text)
{
    const qsizetype n = text.size();
    if (n >= 1 && n <= 4) {
        int v = 0;
        qsizetype i = 0;
        for (; i < n && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
            v = v * 10 + (text.at(i).unicode() - u'0');
        if (i == n)
            return short(v);
    }
    return Vb::CInt(text);
}

short Int16(double value)
{
    if (value >= -32768.0 && value <= 32767.0 && value == std::floor(value))
        return short(value);
    return Vb::CInt(value);
}

QString Literal(const char16_t *text)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(text),
                                qsizetype(std::char_traits<char16_t>::length(text)));
}

} // namespace ReinsNumbers
