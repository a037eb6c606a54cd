/*
 * Converts between QString and CP932 bytes through tables filled once from iconv, and reads and
 * writes text files in that encoding. Decode looks its bytes up directly, while encoding,
 * mappability checks and byte lengths go through CodeAt and so agree on what a character costs.
 * LineReader keeps a file's unread bytes in one buffer: Next looks for a line end, fill fetches
 * more when there is none, and take decodes the line and notes whether its bytes also form UTF-8.
 * Those notes describe the last line only, so CheckCodePage belongs right after the Next it
 * concerns.
 */
#include "core/Cp932.h"
#include "core/TvError.h"

#include <QFile>
#include <QStringDecoder>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <vector>

namespace {

// Code 0 means "no code" in the tables below, except for U+0000 itself, which is handled apart.
constexpr char16_t kReplacement = 0xFFFD;

// The gap A1 to DF between the two ranges holds the half-width katakana, which are single bytes.
bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Windows gives these single bytes a character of their own; glibc rejects them.
struct Extra
{
    unsigned char byte;
    char16_t ch;
};
constexpr Extra kExtras[] = {{0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// Both directions of the code page, built once from glibc's CP932 converter, so that every character
// costs a table look-up instead of a converter call.
struct Tables
{
    std::array<char16_t, 256> single{};                        // 0 where the byte is a lead byte or undefined
    std::vector<char16_t> dbcs = std::vector<char16_t>(65536); // (lead << 8 | trail) -> character, 0 when none
    std::vector<quint16> enc = std::vector<quint16>(65536);    // character -> code (< 0x100 single byte), 0 when none

    Tables()
    {
        // Naming the byte order keeps a byte order mark out of the output and lets the code join
        // and split the two bytes by hand on any machine.
        iconv_t dec = iconv_open("UTF-16LE", "CP932");
        iconv_t en = iconv_open("CP932", "UTF-16LE");
        if (dec == iconv_t(-1) || en == iconv_t(-1))
            qFatal("iconv has no CP932 converter");

        auto decodeOne = [&](const char *in, size_t len) -> char16_t {
            // Resets the converter, so that a rejected sequence leaves no state behind for the
            // next one.
            iconv(dec, nullptr, nullptr, nullptr, nullptr);
            char inBuf[2] = {in[0], len > 1 ? in[1] : char(0)};
            unsigned char outBuf[8];
            char *ip = inBuf, *op = reinterpret_cast<char *>(outBuf);
            size_t il = len, ol = sizeof outBuf;
            // Accepts a result only when all input was used and exactly one UTF-16 unit came out;
            // anything else counts as no character.
            if (iconv(dec, &ip, &il, &op, &ol) == size_t(-1) || il != 0 || sizeof outBuf - ol != 2)
                return 0;
            return char16_t(outBuf[0] | (outBuf[1] << 8));
        };

        for (int b = 0x01; b < 0x100; ++b) {
            if (IsLeadByte(uchar(b)))
                continue;
            const char c = char(b);
            single[b] = decodeOne(&c, 1);
        }
        for (const auto &x : kExtras)
            single[x.byte] = x.ch;
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(uchar(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F)
                    continue;
                const char in[2] = {char(lead), char(trail)};
                dbcs[(lead << 8) | trail] = decodeOne(in, 2);
            }
        }

        // Encoding goes through glibc per character: its choices among the duplicated NEC and IBM codes
        // (IBM extension FA-FC over the NEC-selected ED/EE rows, NEC row 13 over the IBM copies, JIS X 0208 over
        // NEC row 13) and its one-way mappings (U+301C to the wave dash's code) are those of Windows.
        for (int u = 0x01; u < 0x10000; ++u) {
            // Surrogates are halves of a pair, not characters, so their entries stay 0 and a lone
            // one is unmappable.
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            iconv(en, nullptr, nullptr, nullptr, nullptr);
            char inBuf[2] = {char(u & 0xFF), char(u >> 8)};
            unsigned char outBuf[8];
            char *ip = inBuf, *op = reinterpret_cast<char *>(outBuf);
            size_t il = 2, ol = sizeof outBuf;
            if (iconv(en, &ip, &il, &op, &ol) == size_t(-1) || il != 0)
                continue;
            const size_t n = sizeof outBuf - ol;
            // A two-byte code is stored lead byte first: 82 A0 becomes 0x82A0. Lead bytes start at
            // 0x81, so values under 0x100 can only be single bytes, which is how CodeAt tells the
            // lengths apart.
            if (n == 1)
                enc[u] = outBuf[0];
            else if (n == 2)
                enc[u] = quint16((outBuf[0] << 8) | outBuf[1]);
        }
        // Runs after the loop so that these five override whatever the converter gave, and
        // decoding followed by encoding returns the same byte.
        for (const auto &x : kExtras)
            enc[x.ch] = x.byte;
        iconv_close(dec);
        iconv_close(en);
    }
};

// The tables are built on first use; initialisation of a local static is thread-safe, and they are
// constant afterwards.
const Tables &T()
{
    static const Tables t;
    return t;
}

// Bytes of the character at text[i] (advancing i past it), or 0 when it has no code.
int CodeAt(const QString &text, qsizetype &i, quint16 &code)
{
    const char16_t c = text.at(i).unicode();
    ++i;
    // Handled before the table look-up, where a 0 would read as "no code".
    if (c == 0) {
        code = 0;
        return 1;
    }
    if (c < 0x80) {
        code = c;
        return 1;
    }
    if (QChar::isHighSurrogate(c) && i < text.size() && QChar::isLowSurrogate(text.at(i).unicode()))
        ++i; // outside the code page: one "?" for the whole character
    code = T().enc[c];
    if (code == 0)
        return 0;
    return code < 0x100 ? 1 : 2;
}

} // namespace

namespace Cp932 {

QString Decode(const QByteArray &bytes)
{
    return Decode(bytes, nullptr);
}

QString Decode(const QByteArray &bytes, bool *allValid)
{
    const Tables &t = T();
    bool valid = true;
    QString out;
    // Each character uses up at least one byte, so the byte count is room enough; the excess is
    // cut off at the end.
    out.resize(bytes.size());
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype w = 0;
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            o[w++] = b;
            ++i;
        } else if (IsLeadByte(b) && i + 1 < n && t.dbcs[(b << 8) | p[i + 1]] != 0) {
            o[w++] = t.dbcs[(b << 8) | p[i + 1]];
            i += 2;
        } else {
            // A lead byte without a valid trail counts as one bad byte; the trail is read again on its own.
            if (!t.single[b])
                valid = false;
            // For example 82 41 is no valid pair: 82 becomes U+FFFD, and 41 is then read as "A",
            // so a damaged lead byte does not swallow the character after it.
            o[w++] = t.single[b] ? t.single[b] : kReplacement;
            ++i;
        }
    }
    out.truncate(w);
    if (allValid)
        *allValid = valid;
    return out;
}

// Each unmappable character becomes one "?", a surrogate pair included. Use EncodeStrict where
// such a loss must not pass unnoticed.
QByteArray Encode(const QString &text, bool *allMapped)
{
    bool all = true;
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size();) {
        quint16 code = 0;
        switch (CodeAt(text, i, code)) {
        case 0:
            out.append('?');
            all = false;
            break;
        case 1:
            out.append(char(code));
            break;
        default:
            out.append(char(code >> 8));
            out.append(char(code & 0xFF));
        }
    }
    if (allMapped)
        *allMapped = all;
    return out;
}

std::optional<QByteArray> EncodeStrict(const QString &text)
{
    bool all = true;
    QByteArray b = Encode(text, &all);
    if (!all)
        return std::nullopt;
    return b;
}

bool IsMappable(const QString &text)
{
    for (qsizetype i = 0; i < text.size();) {
        quint16 code = 0;
        if (CodeAt(text, i, code) == 0)
            return false;
    }
    return true;
}

// Equals the size of what Encode returns: an unmappable character counts 1, for its "?".
int ByteLength(const QString &text)
{
    qsizetype len = 0;
    for (qsizetype i = 0; i < text.size();) {
        quint16 code = 0;
        len += qMax(1, CodeAt(text, i, code));
    }
    return int(len);
}

// Keeps whole characters only, so the result may be shorter than n bytes: "aあ" with n = 2 gives
// "a", since 1 + 2 exceeds 2. Zero or a negative n gives an empty string.
QString LeftBytes(const QString &text, int n)
{
    qsizetype len = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype next = i;
        quint16 code = 0;
        const int w = qMax(1, CodeAt(text, next, code));
        if (len + w > n)
            break;
        len += w;
        i = next;
    }
    return text.left(i);
}

// CR, LF and CR LF each end a line. "a\r\n\r\nb" gives "a", "" and "b"; an ending at the very end
// of the text adds no empty line, and empty text gives an empty list.
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// When opening fails, out is left as it was; when reading fails, it holds the part that was read,
// so check the result before using it.
bool ReadTextFile(const QString &path, QString &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = Decode(f.readAll());
    // readAll stops at a failed read and keeps what came before it: that is no whole file.
    return f.error() == QFileDevice::NoError;
}

LineReader::LineReader(const QString &path, qsizetype maxLineBytes) : m_file(path), m_maxLine(maxLineBytes) {}

namespace {
// Follows the line number in the message of CheckCodePage. IsCodePageError recognises the error by
// this ending, so both have to use the same text.
const char kUtf8Line[] = "行目がShift_JISではなくUTF-8で書かれています。";
}

// Scans line by line and stops at the first line that is not UTF-8. A file that cannot be opened
// or read to its end, or that is empty, gives false.
bool LineReader::IsUtf8File(const QString &path)
{
    LineReader scan(path);
    if (!scan.Open())
        return false;
    bool wide = false;
    QString line;
    while (scan.Next(line)) {
        if (!scan.IsUtf8())
            return false;
        wide = wide || scan.LooksUtf8();
    }
    return wide && !scan.ReadFailed();
}

// Raises error 5, with the line's number in front, when the last line read looks like UTF-8 but is
// being decoded as CP932.
void LineReader::CheckCodePage(const QString &source) const
{
    if (m_utf8 && !m_decodeUtf8)
        Err::Raise(5, QString::number(m_lineNo) + QString::fromUtf8(kUtf8Line), source);
}

bool LineReader::IsCodePageError(const TvError &e)
{
    return e.Number() == 5 && e.Description().endsWith(QString::fromUtf8(kUtf8Line));
}

QString LineReader::FailureDescription() const
{
    if (m_tooLong)
        return QStringLiteral("1 行が %1 MB を超えているため読み込めません。").arg(m_maxLine / (1024 * 1024));
    return Err::StandardDescription(57);
}

bool LineReader::Open()
{
    return m_file.open(QIODevice::ReadOnly);
}

// Appends up to one chunk to the buffer; true only when bytes arrived. It first drops the consumed
// bytes, which sets m_pos to 0 and may move the data, so callers must keep positions as offsets
// from m_pos and fetch the data pointer again.
bool LineReader::fill()
{
    constexpr qint64 kChunk = 64 * 1024;
    if (m_eof || m_failed)
        return false;
    if (m_pos > 0) {
        m_buf.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype had = m_buf.size();
    // At least doubling the capacity keeps a very long line from being copied again for every
    // chunk.
    if (m_buf.capacity() < had + kChunk)
        m_buf.reserve(qMax(2 * m_buf.capacity(), had + kChunk));
    m_buf.resize(had + kChunk);
    const qint64 got = m_file.read(m_buf.data() + had, kChunk);
    // Cuts the buffer back to what was read; a failed read returns -1 and adds nothing.
    m_buf.resize(had + qMax<qint64>(got, 0));
    if (got < 0)
        m_failed = true;
    else if (got == 0)
        m_eof = true;
    return got > 0;
}

namespace {
struct Utf8Form
{
    bool valid = true; // UTF-8 throughout (ASCII alone is)
    bool wide = false; // and holding a character of three or more bytes
};

// Checks each sequence and builds its code point to catch forbidden values: E3 81 82 gives 3, then
// 0xC1, then 0x3042. One bad sequence makes the whole line invalid.
Utf8Form Utf8FormOf(const char *bytes, qsizetype size)
{
    Utf8Form form;
    for (qsizetype i = 0; i < size;) {
        const auto b = uchar(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        // C0 and C1 are left out because they could only begin overlong forms of ASCII.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        } else {
            return {false, false};
        }
        // Must come before the loop below, which would otherwise read past the end of the line.
        if (i + len > size)
            return {false, false};
        for (int k = 1; k < len; ++k) {
            const auto c = uchar(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return {false, false};
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return {false, false};
        // Two-byte forms are weak evidence: C3 B1 is one accented letter in UTF-8 but also two
        // half-width katakana in CP932.
        form.wide = form.wide || len >= 3;
        i += len;
    }
    return form;
}
} // namespace

// Sets the flags for this line, then decodes it. The UTF-8 test runs in either mode; plain ASCII
// sets m_isUtf8 but not m_utf8.
void LineReader::take(const char *bytes, qsizetype size, QString &line)
{
    const Utf8Form form = Utf8FormOf(bytes, size);
    m_isUtf8 = form.valid;
    m_utf8 = form.valid && form.wide;
    if (m_decodeUtf8) {
        // Stateless makes a sequence cut off at the line's end an error instead of being held back
        // for more input.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        line = utf8.decode(QByteArrayView(bytes, size));
        m_bad = utf8.hasError();
        return;
    }
    // Wraps the buffer without copying, which holds because Decode is done with it on return.
    // m_bad first receives "all valid" and is inverted on the next line.
    line = Decode(QByteArray::fromRawData(bytes, size), &m_bad);
    m_bad = !m_bad;
}

// Returns false at the end of the file, after a failed read and for an over-long line, leaving
// line untouched; ReadFailed and FailureDescription serve to tell these apart.
bool LineReader::Next(QString &line)
{
    // Marks how far the search has come, so a line spanning several chunks is not searched from
    // its start after each fill.
    qsizetype scanned = m_pos;
    for (;;) {
        const char *d = m_buf.constData();
        qsizetype i = scanned;
        while (i < m_buf.size() && d[i] != '\r' && d[i] != '\n')
            ++i;
        // Tested before the line end is looked at, so the limit holds for finished and unfinished
        // lines alike; the ending itself is not counted.
        if (i - m_pos > m_maxLine) {
            m_failed = m_tooLong = true;
            return false;
        }
        if (i < m_buf.size()) {
            // A CR at the end of the buffer may be the first half of CR LF.
            if (d[i] == '\r' && i + 1 == m_buf.size() && !m_eof && !m_failed) {
                // After the fill the same CR is examined again, now with its successor in view or
                // with the end or failure flag set, which ends the repetition.
                const qsizetype offset = i - m_pos;
                fill();
                scanned = m_pos + offset;
                continue;
            }
            qsizetype next = i + 1;
            if (d[i] == '\r' && next < m_buf.size() && d[next] == '\n')
                ++next;
            take(d + m_pos, i - m_pos, line);
            m_pos = next;
            m_ended = true;
            ++m_lineNo;
            return true;
        }
        const qsizetype offset = i - m_pos;
        if (!fill()) {
            // After a failed read the partial line is withheld. At the end of the file, leftover
            // bytes form a last line without an ending, recorded by m_ended = false; nothing left
            // over means no extra empty line.
            if (m_failed || m_pos >= m_buf.size())
                return false;
            take(m_buf.constData() + m_pos, m_buf.size() - m_pos, line);
            m_pos = m_buf.size();
            m_ended = false;
            ++m_lineNo;
            return true;
        }
        scanned = m_pos + offset;
    }
}

// Creates the file when it is missing. Characters without a code are written as "?" and do not
// make it fail.
bool AppendLine(const QString &path, const QString &line)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = Encode(line) + "\r\n";
    // The flush hands QFile's buffered bytes to the system now, so that a write error such as a
    // full disk shows in the result.
    return f.write(bytes) == bytes.size() && f.flush();
}

} // namespace Cp932
