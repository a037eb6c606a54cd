#include "data/SqlFunctions.h"

#include "core/Clock.h"
#include "core/Cp932.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// ---- JAPANESE collation -------------------------------------------------------------------------------------
// Texts are compared by their code-page 932 codes after folding the differences an office user does not read as
// different: upper and lower case, full- and half-width letters, digits and katakana, hiragana and katakana. So
// ASCII sorts first, then symbols, kana in 50-sound order (あ, ア and ｱ together), then JIS level-1 kanji by reading
// and level-2 kanji by radical, as the old engine's Japanese sort order did. Ties are broken by the unfolded codes
// and finally by the UTF-16 text, so that the order is total (an index needs that). Characters without a code
// sort after all others.

// Weight of each BMP character: its code-page 932 code as a 16-bit value, single bytes in the high byte so that
// the order of weights equals the order of the encoded bytes. 0xFFFF for characters without a code.
const std::vector<quint16> &cp932Weights()
{
    static const std::vector<quint16> table = [] {
        std::vector<quint16> w(0x10000, 0xFFFF);
        QString all;
        std::vector<char16_t> chars;
        for (char32_t c = 1; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            chars.push_back(char16_t(c));
        }
        all = QString(reinterpret_cast<const QChar *>(chars.data()), qsizetype(chars.size()));
        const QByteArray bytes = Cp932::Encode(all);
        auto isLead = [](uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
        qsizetype i = 0;
        bool ok = true;
        for (char16_t c : chars) {
            if (i >= bytes.size()) {
                ok = false;
                break;
            }
            const uchar b = uchar(bytes[i]);
            if (isLead(b) && i + 1 < bytes.size()) {
                w[c] = quint16((b << 8) | uchar(bytes[i + 1]));
                i += 2;
            } else {
                // "?" stands for an unmappable character unless the character is "?" itself.
                w[c] = (b == '?' && c != u'?') ? quint16(0xFFFF) : quint16(b << 8);
                i += 1;
            }
        }
        if (!ok || i != bytes.size()) {
            // The one-pass decode lost step; fall back to encoding each character alone.
            for (char16_t c : chars) {
                bool mapped = true;
                const QByteArray one = Cp932::Encode(QString(QChar(c)), &mapped);
                if (!mapped || one.isEmpty())
                    w[c] = 0xFFFF;
                else if (one.size() == 1)
                    w[c] = quint16(uchar(one[0]) << 8);
                else
                    w[c] = quint16((uchar(one[0]) << 8) | uchar(one[1]));
            }
        }
        w[0] = 0;
        return w;
    }();
    return table;
}

// Half-width katakana U+FF61..U+FF9F as their full-width forms.
constexpr char16_t kHalfKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};

bool hasVoiced(char16_t k)
{
    return (k >= 0x30AB && k <= 0x30C2 && (k - 0x30AB) % 2 == 0) || k == 0x30C4 || k == 0x30C6 || k == 0x30C8 ||
           (k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0);
}
bool hasSemiVoiced(char16_t k)
{
    return k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0;
}

using Weights = QVarLengthArray<quint16, 128>;

void foldedWeights(QStringView s, Weights &out)
{
    const auto &w = cp932Weights();
    out.clear();
    for (qsizetype i = 0; i < s.size(); ++i) {
        char16_t c = s[i].unicode();
        if (c >= 0xFF01 && c <= 0xFF5E)
            c = char16_t(c - 0xFEE0);
        else if (c == 0x3000)
            c = u' ';
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 0x20);
        else if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E)
            c = char16_t(c + 0x60);
        else if (c >= 0xFF61 && c <= 0xFF9F) {
            c = kHalfKana[c - 0xFF61];
            const char16_t next = i + 1 < s.size() ? s[i + 1].unicode() : 0;
            if (next == 0xFF9E && (hasVoiced(c) || c == 0x30A6)) {
                c = c == 0x30A6 ? char16_t(0x30F4) : char16_t(c + 1);
                ++i;
            } else if (next == 0xFF9F && hasSemiVoiced(c)) {
                c = char16_t(c + 2);
                ++i;
            }
        }
        out.append(w[c]);
    }
}

void rawWeights(QStringView s, Weights &out)
{
    const auto &w = cp932Weights();
    out.clear();
    for (QChar ch : s)
        out.append(w[ch.unicode()]);
}

int compareWeights(const Weights &a, const Weights &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int japaneseCollation(void *, int lenA, const void *a, int lenB, const void *b)
{
    return SqlFunctions::JapaneseCompare(QStringView(static_cast<const char16_t *>(a), lenA / 2),
                                         QStringView(static_cast<const char16_t *>(b), lenB / 2));
}

bool isAscii(const unsigned char *s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] >= 0x80)
            return false;
    return true;
}

// The order of JapaneseCompare on two ASCII texts (codes, postal codes, numbers): an ASCII character's weight is
// its own byte, and only a-z fold (to A-Z), so the comparison runs on the bytes without decoding them.
int asciiCompare(const unsigned char *a, int lenA, const unsigned char *b, int lenB)
{
    const auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 0x20 : int(c); };
    const int n = std::min(lenA, lenB);
    for (int i = 0; i < n; ++i) {
        const int x = fold(a[i]), y = fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (lenA != lenB)
        return lenA < lenB ? -1 : 1;
    const int r = n > 0 ? std::memcmp(a, b, size_t(n)) : 0;
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

using Utf16 = QVarLengthArray<char16_t, 128>;

// Well-formed UTF-8 as UTF-16 into out, without a string of its own: false for anything else (a leading byte order
// mark, a malformed or overlong sequence, a surrogate or a noncharacter), which is left to QString::fromUtf8.
bool plainUtf8(const unsigned char *s, int n, Utf16 &out)
{
    out.clear();
    if (n >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF)
        return false;
    for (int i = 0; i < n;) {
        const unsigned lead = s[i];
        if (lead < 0x80) {
            out.append(char16_t(lead));
            ++i;
            continue;
        }
        // The sequence's length, the lead byte's bits and the least code point that needs that length.
        const int len = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0)
            return false;
        char32_t cp = lead & (0x7F >> len);
        const char32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            const unsigned next = s[i + k];
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || (cp >= 0xFDD0 && cp <= 0xFDEF) ||
            (cp & 0xFFFE) == 0xFFFE)
            return false;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.append(char16_t(0xD800 + (cp >> 10)));
            out.append(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.append(char16_t(cp));
        }
        i += len;
    }
    return true;
}

// The same order on the database's own UTF-8 text, so the engine need not convert both sides for each comparison.
int japaneseCollationUtf8(void *, int lenA, const void *a, int lenB, const void *b)
{
    const auto *ua = static_cast<const unsigned char *>(a);
    const auto *ub = static_cast<const unsigned char *>(b);
    // The same bytes are the same text (an index's look-up of a stored value meets it at every match).
    if (lenA == lenB && (lenA == 0 || std::memcmp(ua, ub, size_t(lenA)) == 0))
        return 0;
    if (isAscii(ua, lenA) && isAscii(ub, lenB))
        return asciiCompare(ua, lenA, ub, lenB);
    // An index insert compares a few times per level: the texts are decoded on the stack, not into new strings.
    Utf16 wa, wb;
    if (plainUtf8(ua, lenA, wa) && plainUtf8(ub, lenB, wb))
        return SqlFunctions::JapaneseCompare(QStringView(wa.constData(), wa.size()),
                                             QStringView(wb.constData(), wb.size()));
    return SqlFunctions::JapaneseCompare(QString::fromUtf8(static_cast<const char *>(a), lenA),
                                         QString::fromUtf8(static_cast<const char *>(b), lenB));
}

// ---- Pattern matching ---------------------------------------------------------------------------------------

struct Tok
{
    enum Kind { Lit, One, Many, Digit, Set } kind = Lit;
    char32_t ch = 0;
    bool negate = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;
};

char32_t fold(char32_t c)
{
    return QChar::toCaseFolded(c);
}

std::vector<Tok> parsePattern(const std::u32string &p)
{
    std::vector<Tok> toks;
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        Tok t;
        if (c == U'*') {
            t.kind = Tok::Many;
        } else if (c == U'?') {
            t.kind = Tok::One;
        } else if (c == U'#') {
            t.kind = Tok::Digit;
        } else if (c == U'[') {
            const size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos) {
                t.ch = fold(c); // an unclosed bracket is taken literally
            } else {
                size_t j = i + 1;
                t.kind = Tok::Set;
                if (j < close && p[j] == U'!') {
                    t.negate = true;
                    ++j;
                }
                for (; j < close; ++j) {
                    if (j + 2 < close && p[j + 1] == U'-')
                        t.ranges.emplace_back(fold(p[j]), fold(p[j + 2])), j += 2;
                    else
                        t.ranges.emplace_back(fold(p[j]), fold(p[j]));
                }
                i = close;
                if (t.ranges.empty() && !t.negate)
                    continue; // "[]" matches the empty text: it adds nothing
            }
        } else {
            t.ch = fold(c);
        }
        toks.push_back(std::move(t));
    }
    return toks;
}

bool matchOne(const Tok &t, char32_t c)
{
    switch (t.kind) {
    case Tok::Lit:
        return t.ch == c;
    case Tok::One:
        return true;
    case Tok::Digit:
        return c >= U'0' && c <= U'9';
    case Tok::Set: {
        bool in = false;
        for (const auto &r : t.ranges)
            in = in || (c >= r.first && c <= r.second);
        return in != t.negate;
    }
    case Tok::Many:
        return false;
    }
    return false;
}

// ---- The SQL function's matcher: a pattern compiled once per statement ----------------------------------
// The function is called once per row with the same pattern. The pattern is parsed once and kept with the
// statement (sqlite3_set_auxdata) or, where the engine cannot keep it (a pattern read from a subquery), in a
// one-entry cache of the connection. A pattern of literals only, or literals between leading and trailing stars,
// is searched in the stored UTF-8 text directly when no other character folds to one of its characters, so the
// common "*text*" search builds nothing per row. Everything else runs the same tokens as JetLike over the value
// folded into a reused buffer.

// True for a character that folds to itself and to which no other character folds: a raw search finds exactly
// where a folded search would.
bool foldsOnlyToItself(char32_t c)
{
    static const std::vector<bool> target = [] {
        std::vector<bool> t(0x10000, false);
        for (char32_t x = 0; x < 0x10000; ++x) {
            const char32_t f = fold(x);
            if (f != x && f < 0x10000) {
                t[f] = true;
                t[x] = true;
            }
        }
        return t;
    }();
    return c < 0x10000 && !(c >= 0xD800 && c <= 0xDFFF) && !target[c] && fold(c) == c;
}

struct CompiledLike
{
    enum Kind { Exact, Prefix, Contains, Head, Tokens } kind = Tokens;
    QByteArray pattern;     // the pattern's UTF-8 bytes, to know it again
    QByteArray literalUtf8; // Exact/Prefix/Contains: the literal characters
    std::vector<Tok> toks;
};

bool isLiteral(const Tok &t, char32_t &c)
{
    if (t.kind == Tok::Lit) {
        c = t.ch;
        return true;
    }
    // "[*]" and the like: a set of one character stands for that character.
    if (t.kind == Tok::Set && !t.negate && t.ranges.size() == 1 && t.ranges[0].first == t.ranges[0].second) {
        c = t.ranges[0].first;
        return true;
    }
    return false;
}

std::shared_ptr<const CompiledLike> compileLike(const QByteArray &utf8)
{
    auto cl = std::make_shared<CompiledLike>();
    cl->pattern = utf8;
    std::u32string p;
    for (char32_t c : QString::fromUtf8(utf8).toUcs4())
        p.push_back(c);
    cl->toks = parsePattern(p);
    const auto &t = cl->toks;
    const bool lead = !t.empty() && t.front().kind == Tok::Many;
    const bool trail = t.size() > (lead ? 1u : 0u) && t.back().kind == Tok::Many;
    std::u32string literal;
    bool plain = true;
    for (size_t i = lead ? 1 : 0; i < t.size() - (trail ? 1 : 0) && plain; ++i) {
        char32_t c = 0;
        plain = isLiteral(t[i], c) && foldsOnlyToItself(c);
        literal.push_back(c);
    }
    if (plain && !literal.empty()) {
        cl->literalUtf8 = QString::fromUcs4(literal.data(), qsizetype(literal.size())).toUtf8();
        cl->kind = lead && trail ? CompiledLike::Contains
                   : trail       ? CompiledLike::Prefix
                   : !lead       ? CompiledLike::Exact
                                 : CompiledLike::Tokens;
    } else if (trail && std::none_of(t.begin(), t.end() - 1, [](const Tok &k) { return k.kind == Tok::Many; })) {
        // Fixed-width tokens and a trailing star ("1#1#*" of the check codes): only the head is read.
        cl->kind = CompiledLike::Head;
    }
    return cl;
}

// The character at s[i] of UTF-8 text of n bytes; i moves past it.
char32_t nextUtf8(const unsigned char *s, int n, int &i)
{
    char32_t c = s[i];
    int len = 1;
    if (c >= 0xF0 && i + 3 < n)
        c = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F), len = 4;
    else if (c >= 0xE0 && i + 2 < n)
        c = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F), len = 3;
    else if (c >= 0xC0 && i + 1 < n)
        c = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F), len = 2;
    i += len;
    return c;
}

// The value's characters folded, decoded from UTF-8 into a buffer the caller keeps.
void foldUtf8(const unsigned char *s, int n, std::u32string &out)
{
    out.clear();
    for (int i = 0; i < n;)
        out.push_back(fold(nextUtf8(s, n, i)));
}

// Greedy matching with one remembered star: linear for the patterns stored conditions use.
bool matchTokens(const std::vector<Tok> &toks, const std::u32string &v)
{
    size_t ti = 0, vi = 0, starT = std::string::npos, starV = 0;
    while (vi < v.size()) {
        if (ti < toks.size() && toks[ti].kind == Tok::Many) {
            starT = ti++;
            starV = vi;
        } else if (ti < toks.size() && matchOne(toks[ti], v[vi])) {
            ++ti;
            ++vi;
        } else if (starT != std::string::npos) {
            ti = starT + 1;
            vi = ++starV;
        } else {
            return false;
        }
    }
    while (ti < toks.size() && toks[ti].kind == Tok::Many)
        ++ti;
    return ti == toks.size();
}

// Whether the literal's bytes occur in v. The values are short, so the search goes by the literal's last byte,
// found with memchr (a continuation byte in Japanese text, rarer than a lead byte), then compares what comes before
// it: cheaper per value than a general search. UTF-8 lead bytes keep a match on character boundaries.
bool containsBytes(const unsigned char *v, size_t n, const QByteArray &lit)
{
    const size_t m = size_t(lit.size());
    if (m == 0)
        return true;
    if (m > n)
        return false;
    const auto *l = reinterpret_cast<const unsigned char *>(lit.constData());
    const unsigned char last = l[m - 1];
    const unsigned char *end = v + n;
    for (const unsigned char *p = v + m - 1; p < end; ++p) {
        p = static_cast<const unsigned char *>(std::memchr(p, last, size_t(end - p)));
        if (!p)
            return false;
        if (std::memcmp(p + 1 - m, l, m - 1) == 0)
            return true;
    }
    return false;
}

bool matchCompiled(const CompiledLike &cl, const unsigned char *v, int n)
{
    const QByteArray &lit = cl.literalUtf8;
    switch (cl.kind) {
    case CompiledLike::Contains:
        return containsBytes(v, size_t(n), lit);
    case CompiledLike::Prefix:
        return n >= lit.size() && std::memcmp(v, lit.constData(), size_t(lit.size())) == 0;
    case CompiledLike::Exact:
        return n == lit.size() && std::memcmp(v, lit.constData(), size_t(lit.size())) == 0;
    case CompiledLike::Head: {
        int i = 0;
        for (size_t k = 0; k + 1 < cl.toks.size(); ++k) {
            if (i >= n || !matchOne(cl.toks[k], fold(nextUtf8(v, n, i))))
                return false;
        }
        return true;
    }
    case CompiledLike::Tokens:
        break;
    }
    thread_local std::u32string folded;
    foldUtf8(v, n, folded);
    return matchTokens(cl.toks, folded);
}

// The connection's last pattern, for statements whose pattern the engine does not keep.
struct JetLikeCache
{
    std::shared_ptr<const CompiledLike> last;
};

// ---- Date texts ---------------------------------------------------------------------------------------------

bool parseDateText(const QString &text, QDateTime &out)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{2}|\d{4})[/\-.](\d{1,2})(?:[/\-.](\d{1,2}))?(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    int year = m.captured(1).toInt();
    if (m.captured(1).size() == 2) {
        // A two-digit year is read in the window from 80 years back to 19 years ahead.
        const int now = Clock::Today().year();
        const int low = now - 80;
        year = low - (low % 100) + year;
        if (year < low)
            year += 100;
        if (year > now + 19)
            year -= 100;
    }
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).isEmpty() ? 1 : m.captured(3).toInt();
    const QDate d(year, month, day);
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid())
        return false;
    out = QDateTime(d, t);
    return true;
}

QString two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// ---- SQLite glue ----------------------------------------------------------------------------------------------

QString argText(sqlite3_value *v)
{
    const void *p = sqlite3_value_text16(v);
    const int n = sqlite3_value_bytes16(v);
    return QString(static_cast<const QChar *>(p), n / 2);
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    }
    return false;
}

void fnFormat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, SqlFunctions::FormatDateText(argText(argv[0]), argText(argv[1])));
}

void fnFix(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    const double t = std::trunc(sqlite3_value_double(argv[0]));
    if (std::fabs(t) < 9.0e15)
        return sqlite3_result_int64(ctx, sqlite3_int64(t));
    sqlite3_result_double(ctx, t);
}

void fnPower(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, std::pow(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1])));
}

void fnNow(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, Clock::NowStamp());
}

void deleteKept(void *p)
{
    delete static_cast<std::shared_ptr<const CompiledLike> *>(p);
}

void fnJetLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const unsigned char *value = sqlite3_value_text(argv[0]);
    const int valueBytes = sqlite3_value_bytes(argv[0]);
    // The engine keeps a pattern with the statement only while that argument holds the same value (it drops it on
    // a reset and after each row where the argument is not constant), so a kept one needs no comparing.
    if (const auto *kept = static_cast<const std::shared_ptr<const CompiledLike> *>(sqlite3_get_auxdata(ctx, 1)))
        return sqlite3_result_int(ctx, matchCompiled(**kept, value, valueBytes) ? 1 : 0);
    const unsigned char *pattern = sqlite3_value_text(argv[1]);
    const int patternBytes = sqlite3_value_bytes(argv[1]);
    const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char *>(pattern), patternBytes);
    auto *cache = static_cast<JetLikeCache *>(sqlite3_user_data(ctx));
    if (!cache->last || cache->last->pattern != key)
        cache->last = compileLike(QByteArray(reinterpret_cast<const char *>(pattern), patternBytes));
    const std::shared_ptr<const CompiledLike> cl = cache->last;
    sqlite3_result_int(ctx, matchCompiled(*cl, value, valueBytes) ? 1 : 0);
    // Last: the engine may drop what it is given at once.
    sqlite3_set_auxdata(ctx, 1, new std::shared_ptr<const CompiledLike>(cl), deleteKept);
}

} // namespace

namespace SqlFunctions {

void Register(sqlite3 *db)
{
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "FORMAT", 2, det, nullptr, fnFormat, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "FIX", 1, det, nullptr, fnFix, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "POWER", 2, det, nullptr, fnPower, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "NOW", 0, SQLITE_UTF8, nullptr, fnNow, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "JETLIKE", 2, det, new JetLikeCache, fnJetLike, nullptr, nullptr,
                               [](void *p) { delete static_cast<JetLikeCache *>(p); });
    sqlite3_create_collation_v2(db, kJapaneseCollation, SQLITE_UTF16_ALIGNED, nullptr, japaneseCollation, nullptr);
    sqlite3_create_collation_v2(db, kJapaneseCollation, SQLITE_UTF8, nullptr, japaneseCollationUtf8, nullptr);
}

bool JetLike(const QString &value, const QString &pattern)
{
    std::u32string v;
    for (char32_t c : value.toUcs4())
        v.push_back(fold(c));
    std::u32string p;
    for (char32_t c : pattern.toUcs4())
        p.push_back(c);
    return matchTokens(parsePattern(p), v);
}

QString FormatDateText(const QString &value, const QString &pattern)
{
    QDateTime dt;
    if (!parseDateText(value, dt))
        return value;
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    bool afterHour = false; // "mm" right after an hour means minutes
    for (qsizetype i = 0; i < pattern.size();) {
        auto run = [&](QChar c) {
            qsizetype n = 0;
            while (i + n < pattern.size() && pattern[i + n].toLower() == c)
                ++n;
            return n;
        };
        const QChar c = pattern[i].toLower();
        if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        const qsizetype n = (c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u'n' || c == u's') ? run(c) : 0;
        if (c == u'y' && n >= 3) {
            out += QString::number(d.year());
        } else if (c == u'y' && n >= 1) {
            out += two(d.year() % 100);
        } else if (c == u'm' && afterHour) {
            out += n >= 2 ? two(t.minute()) : QString::number(t.minute());
        } else if (c == u'm') {
            out += n >= 2 ? two(d.month()) : QString::number(d.month());
        } else if (c == u'd') {
            out += n >= 2 ? two(d.day()) : QString::number(d.day());
        } else if (c == u'h') {
            out += n >= 2 ? two(t.hour()) : QString::number(t.hour());
        } else if (c == u'n') {
            out += n >= 2 ? two(t.minute()) : QString::number(t.minute());
        } else if (c == u's') {
            out += n >= 2 ? two(t.second()) : QString::number(t.second());
        } else {
            out += pattern[i];
            i += 1;
            continue;
        }
        afterHour = c == u'h' || (afterHour && c != u'y' && c != u'd' && c != u'm');
        i += n;
    }
    return out;
}

int JapaneseCompare(QStringView a, QStringView b)
{
    Weights wa, wb;
    foldedWeights(a, wa);
    foldedWeights(b, wb);
    if (int r = compareWeights(wa, wb))
        return r;
    rawWeights(a, wa);
    rawWeights(b, wb);
    if (int r = compareWeights(wa, wb))
        return r;
    return a.compare(b);
}

} // namespace SqlFunctions
