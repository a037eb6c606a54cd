/*
 * Edits the text maps inside a finished PDF held in memory, finding them by searching for their
 * plain-text operators. Fix() overwrites destinations in place, four hex digits for four, so no
 * offset in the file moves. AddMissing() inserts entries for codes that have none, and so must
 * also rewrite the stream length, the cross-reference offsets and the startxref number. It
 * collects its edits against the unchanged bytes and applies them in the last step, so a failed
 * check on the way leaves the PDF as it was.
 */
#include "print/cPdfTextMap.h"

#include <QHash>
#include <QRawFont>

#include <algorithm>
#include <optional>

namespace {
struct Glyphs
{
    QRawFont raw;
    QHash<quint32, char32_t> drawnByGlyph; // glyph -> the one drawn character that uses it (0: more than one)
    // Gives 0 when the face lacks the character or shapes it into several glyphs. Index 0 is also
    // the missing glyph, so callers need just one test.
    quint32 glyph(char32_t c) const
    {
        const QString s = QString::fromUcs4(&c, 1);
        const QList<quint32> g = raw.glyphIndexesForString(s);
        return g.size() == 1 ? g[0] : 0;
    }
};

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Reads "<hex>" at pos; returns the start of the hex digits and their count, or -1.
qsizetype hexToken(const QByteArray &d, qsizetype &pos, qsizetype end, int &digits)
{
    // On failure pos stays at the first character that isn't white space, which is how the callers
    // then see a '[' or ']'. On success it stands behind the '>'.
    while (pos < end && isSpace(d[pos]))
        ++pos;
    if (pos >= end || d[pos] != '<')
        return -1;
    const qsizetype start = ++pos;
    while (pos < end && d[pos] != '>')
        ++pos;
    // Counts what stands between the brackets without checking that it is hex; fixAt() and
    // hexNumber() do that.
    digits = int(pos - start);
    ++pos;
    return start;
}

// Keeps references to the PDF bytes and the set of drawn characters, so both must outlive it. The
// reverse glyph lookup is built once in the constructor, then run() walks the file.
class Mapper
{
public:
    Mapper(QByteArray &pdf, const QList<QFont> &fonts, const QSet<char32_t> &drawn) : m_pdf(pdf), m_drawn(drawn)
    {
        for (const QFont &f : fonts) {
            Glyphs g{QRawFont::fromFont(f), {}};
            if (!g.raw.isValid())
                continue;
            for (char32_t c : drawn) {
                const quint32 gi = g.glyph(c);
                if (gi == 0)
                    continue;
                // The first drawn character claims its glyph. A second one on the same glyph turns
                // the entry to 0, as nothing tells which of the two was meant.
                auto it = g.drawnByGlyph.find(gi);
                if (it == g.drawnByGlyph.end())
                    g.drawnByGlyph.insert(gi, c);
                else if (*it != c)
                    *it = 0;
            }
            m_fonts.append(g);
        }
    }

    // The destination at start (4 hex digits) mapped back to a drawn character where it names one's glyph.
    bool fixAt(qsizetype start, int digits)
    {
        // Longer destinations, such as surrogate pairs or several characters, stay as they are.
        if (digits != 4)
            return false;
        char32_t w = 0;
        for (int i = 0; i < 4; ++i) {
            const int v = hexValue(m_pdf.at(start + i));
            if (v < 0)
                return false;
            w = w << 4 | char32_t(v);
        }
        // A character that was drawn is taken as right. The rest are characters no page holds,
        // such as U+00A0 written for a space in a face where both share one glyph: the glyph leads
        // back to the space and 00A0 becomes 0020.
        if (m_drawn.contains(w))
            return false;
        // The answer depends only on the character, so it is kept for later maps, including the 0
        // that means nothing was found.
        auto cached = m_cache.constFind(w);
        char32_t c = 0;
        if (cached != m_cache.constEnd()) {
            c = *cached;
        } else {
            for (const Glyphs &g : std::as_const(m_fonts)) {
                const quint32 gi = g.glyph(w);
                const char32_t d = gi ? g.drawnByGlyph.value(gi, 0) : 0;
                // Only a character that fits the four digits can be written back. The first face
                // with an answer wins.
                if (d && d <= 0xFFFF) {
                    c = d;
                    break;
                }
            }
            m_cache.insert(w, c);
        }
        if (!c)
            return false;
        // Written from the last digit to the first, taking the low four bits each time.
        for (int i = 3; i >= 0; --i, c >>= 4)
            m_pdf[start + i] = "0123456789ABCDEF"[c & 0xF];
        return true;
    }

    // Both kinds of map in one walk through the file.
    int run()
    {
        static constexpr QByteArrayView kBegin("beginbf"), kChar("char"), kRange("range");
        int changed = 0;
        qsizetype from = 0;
        for (;;) {
            const qsizetype b = m_pdf.indexOf(kBegin, from);
            if (b < 0)
                break;
            const QByteArrayView rest = QByteArrayView(m_pdf).sliced(b + kBegin.size());
            const bool ranges = rest.startsWith(kRange);
            // "beginbf" with any other ending isn't a map section, so the search goes on just
            // behind it.
            if (!ranges && !rest.startsWith(kChar)) {
                from = b + kBegin.size();
                continue;
            }
            const qsizetype pos = b + kBegin.size() + (ranges ? kRange : kChar).size();
            const qsizetype e = m_pdf.indexOf(ranges ? "endbfrange" : "endbfchar", pos);
            // A section without its end marker stops the walk; changes made in earlier sections
            // stay.
            if (e < 0)
                break;
            changed += ranges ? rangeSection(pos, e) : charSection(pos, e);
            from = e;
        }
        return changed;
    }

private:
    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    }

    int charSection(qsizetype pos, qsizetype e)
    {
        int changed = 0;
        for (;;) {
            int n1 = 0, n2 = 0;
            // Entries are pairs of code and destination. The loop ends at the first thing that
            // isn't a hex token, normally the end of the section.
            if (hexToken(m_pdf, pos, e, n1) < 0)
                break;
            const qsizetype dst = hexToken(m_pdf, pos, e, n2);
            if (dst < 0)
                break;
            changed += fixAt(dst, n2);
        }
        return changed;
    }

    int rangeSection(qsizetype pos, qsizetype e)
    {
        int changed = 0;
        for (;;) {
            int n1 = 0, n2 = 0;
            const qsizetype a = hexToken(m_pdf, pos, e, n1);
            if (a < 0)
                break;
            const qsizetype z = hexToken(m_pdf, pos, e, n2);
            if (z < 0)
                break;
            const QByteArrayView pdf(m_pdf);
            // First and last code are compared as text, so <0041> <0041> is a single code. This is
            // worked out before any digits are rewritten.
            const bool single = pdf.sliced(a, n1) == pdf.sliced(z, n2);
            while (pos < e && isSpace(m_pdf.at(pos)))
                ++pos;
            // In the bracketed form each code has its own destination, so every one of them can be
            // looked up by itself.
            if (pos < e && m_pdf.at(pos) == '[') {
                ++pos;
                for (;;) {
                    int n = 0;
                    const qsizetype dst = hexToken(m_pdf, pos, e, n);
                    if (dst < 0)
                        break;
                    changed += fixAt(dst, n);
                }
                while (pos < e && m_pdf.at(pos) != ']')
                    ++pos;
                ++pos;
            } else {
                int n = 0;
                const qsizetype dst = hexToken(m_pdf, pos, e, n);
                if (dst < 0)
                    break;
                if (single) // a run maps a sequence: only a one-code run names one glyph
                    changed += fixAt(dst, n);
            }
        }
        return changed;
    }

    QByteArray &m_pdf;
    const QSet<char32_t> &m_drawn;
    QList<Glyphs> m_fonts;
    QHash<char32_t, char32_t> m_cache;
};
} // namespace

namespace {
using cPdfTextMap::FaceGlyphs;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The value of count hex digits at start, or -1.
qint64 hexNumber(const QByteArray &d, qsizetype start, int count)
{
    // Eight digits fill 32 bits, the width of the codes kept by mappedCodes().
    if (count <= 0 || count > 8)
        return -1;
    qint64 v = 0;
    for (int i = 0; i < count; ++i) {
        const int h = hexDigit(d.at(start + i));
        if (h < 0)
            return -1;
        v = v << 4 | h;
    }
    return v;
}

// Every code a text map between from and to maps, with the first character it maps to.
QHash<quint32, char32_t> mappedCodes(const QByteArray &d, qsizetype from, qsizetype to)
{
    QHash<quint32, char32_t> codes;
    // Fewer than four digits give 0, which agrees() takes as a code with no usable character.
    const auto first = [&](qsizetype start, int digits) {
        return digits >= 4 ? char32_t(hexNumber(d, start, 4)) : char32_t(0);
    };
    qsizetype pos = from;
    for (;;) {
        const qsizetype b = d.indexOf("beginbf", pos);
        if (b < 0 || b >= to)
            break;
        const bool ranges = QByteArrayView(d).sliced(b + 7).startsWith("range");
        // A section has to end within the same map, or codes of the next font would be mixed in.
        const qsizetype e = d.indexOf(ranges ? "endbfrange" : "endbfchar", b);
        if (e < 0 || e > to)
            break;
        // Skips the operator name: "beginbfrange" has 12 characters and "beginbfchar" 11.
        qsizetype at = b + (ranges ? 12 : 11);
        for (;;) {
            int n1 = 0, n2 = 0;
            const qsizetype a = hexToken(d, at, e, n1);
            if (a < 0)
                break;
            if (!ranges) {
                const qsizetype dst = hexToken(d, at, e, n2);
                if (dst < 0)
                    break;
                codes.insert(quint32(hexNumber(d, a, n1)), first(dst, n2));
                continue;
            }
            const qsizetype z = hexToken(d, at, e, n2);
            if (z < 0)
                break;
            const qint64 lo = hexNumber(d, a, n1), hi = hexNumber(d, z, n2);
            while (at < e && isSpace(d.at(at)))
                ++at;
            if (at < e && d.at(at) == '[') {
                ++at;
                // Destinations in brackets belong to consecutive codes from lo on.
                for (qint64 c = lo;; ++c) {
                    int n = 0;
                    const qsizetype dst = hexToken(d, at, e, n);
                    if (dst < 0)
                        break;
                    codes.insert(quint32(c), first(dst, n));
                }
                while (at < e && d.at(at) != ']')
                    ++at;
                ++at;
            } else {
                int n = 0;
                const qsizetype dst = hexToken(d, at, e, n);
                if (dst < 0)
                    break;
                const char32_t base = first(dst, n);
                // A run counts both sides up together: <0003> <0005> <0041> maps 3, 4 and 5 to A,
                // B and C. The limit of 0x10000 codes keeps a malformed range from filling memory.
                for (qint64 c = lo; c >= 0 && c <= hi && c - lo < 0x10000; ++c)
                    codes.insert(quint32(c), base ? base + char32_t(c - lo) : 0);
            }
        }
        pos = e;
    }
    return codes;
}

// The face's glyph order agrees with every code the map holds.
bool agrees(const FaceGlyphs &f, const QHash<quint32, char32_t> &mapped)
{
    if (!f.raw.isValid())
        return false;
    for (auto it = mapped.cbegin(); it != mapped.cend(); ++it) {
        // Code 0 stands for the missing glyph, which the glyph list leaves out.
        if (it.key() == 0)
            continue;
        // Codes count from 1, so code n belongs to glyphs[n - 1]. A code beyond the list, or one
        // with no character, means this isn't the map's face.
        if (it.key() > quint32(f.glyphs.size()) || !it.value())
            return false;
        const char32_t c = it.value();
        const QList<quint32> g = f.raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
        if (g.size() != 1 || g[0] != f.glyphs[it.key() - 1])
            return false;
    }
    // A map holding nothing but code 0 agrees with every valid face, which is why AddMissing()
    // compares what the faces ask for.
    return true;
}

// Four digits for each UTF-16 unit, so a character above U+FFFF comes out as its surrogate pair:
// U+1F600 gives D83DDE00.
QByteArray utf16Hex(const QString &text)
{
    QByteArray out;
    for (QChar c : text)
        out += QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
    return out;
}

// One replacement at pos: removed bytes give way to added. Positions refer to the PDF before any
// edit; removed 0 is a plain insertion.
struct Edit
{
    qsizetype pos, removed;
    QByteArray added;
};

// The offset after the last "startxref" and the start of the table it names; false when either is not there.
bool readXref(const QByteArray &d, qsizetype &numberPos, qsizetype &numberEnd, qsizetype &table)
{
    const qsizetype sx = d.lastIndexOf("startxref");
    if (sx < 0)
        return false;
    // Nine is the length of "startxref"; the number after it is the table's byte offset.
    numberPos = sx + 9;
    while (numberPos < d.size() && isSpace(d.at(numberPos)))
        ++numberPos;
    numberEnd = numberPos;
    while (numberEnd < d.size() && d.at(numberEnd) >= '0' && d.at(numberEnd) <= '9')
        ++numberEnd;
    bool ok = false;
    table = d.mid(numberPos, numberEnd - numberPos).toLongLong(&ok);
    // Requires a classic text table at that offset. A PDF with a cross-reference stream fails
    // here, and AddMissing() then changes nothing.
    return ok && table >= 0 && table < d.size() && QByteArrayView(d).sliced(table).startsWith("xref");
}
} // namespace

namespace cPdfTextMap {
int AddMissing(QByteArray &pdf, const QList<FaceGlyphs> &faces)
{
    QList<Edit> edits;
    int added = 0;
    for (qsizetype from = 0;;) {
        const qsizetype b = pdf.indexOf("begincmap", from);
        if (b < 0)
            break;
        const qsizetype e = pdf.indexOf("endcmap", b);
        if (e < 0)
            break;
        // Moves on before any of the skips below, so each continue goes to the next map.
        from = e;
        const QHash<quint32, char32_t> mapped = mappedCodes(pdf, b, e);
        // Every face that agrees with the map must ask for the same codes, or none is sure.
        std::optional<QList<QPair<quint32, QString>>> wanted;
        bool sure = true;
        for (const FaceGlyphs &f : faces) {
            if (!agrees(f, mapped))
                continue;
            QList<QPair<quint32, QString>> missing;
            // Only codes the map lacks and whose text is known are asked for; a glyph from a
            // ligature has an empty text and is passed over.
            for (int i = 0; i < f.glyphs.size(); ++i)
                if (!mapped.contains(quint32(i + 1)) && !f.texts.value(i).isEmpty())
                    missing.append({quint32(i + 1), f.texts[i]});
            // Two faces may both fit a short map. If they want different entries, the map is left
            // alone rather than given the wrong text.
            if (wanted && *wanted != missing)
                sure = false;
            wanted = missing;
        }
        if (!wanted || !sure || wanted->isEmpty())
            continue;
        // The stream's length, written directly in its dictionary.
        const qsizetype stream = pdf.lastIndexOf("stream", b);
        const qsizetype object = pdf.lastIndexOf(" obj", stream);
        const qsizetype length = pdf.lastIndexOf("/Length ", stream);
        // A "/Length " that stands before the object's own start belongs to an earlier object and
        // must not be changed.
        if (stream < 0 || length < 0 || length < object)
            continue;
        const qsizetype digits = length + 8;
        qsizetype digitsEnd = digits;
        while (digitsEnd < stream && pdf.at(digitsEnd) >= '0' && pdf.at(digitsEnd) <= '9')
            ++digitsEnd;
        // The length has to be a direct number at the end of the dictionary. "/Length 12 0 R"
        // names another object that holds the value, and such a map is skipped.
        const QByteArrayView after = QByteArrayView(pdf).sliced(digitsEnd, stream - digitsEnd).trimmed();
        if (digitsEnd == digits || after.startsWith("0 R") || !after.startsWith(">>"))
            continue;
        QByteArray section;
        // The map format allows at most 100 entries in a section, so 250 missing codes become
        // sections of 100, 100 and 50.
        for (qsizetype i = 0; i < wanted->size(); i += 100) {
            const qsizetype n = std::min<qsizetype>(100, wanted->size() - i);
            section += QByteArray::number(n) + " beginbfchar\n";
            for (qsizetype k = i; k < i + n; ++k)
                section += '<' + QByteArray::number(wanted->at(k).first, 16).toUpper().rightJustified(4, '0') + "> <" +
                           utf16Hex(wanted->at(k).second) + ">\n";
            section += "endbfchar\n";
        }
        const qint64 oldLength = pdf.mid(digits, digitsEnd - digits).toLongLong();
        // The stream grows by exactly the inserted text. The number itself may gain a digit, as
        // from 998 to 1010, which moves the bytes behind it too and is counted by shift().
        edits.append({digits, digitsEnd - digits, QByteArray::number(oldLength + section.size())});
        // Inserted right before "endcmap", where further sections are still allowed.
        edits.append({e, 0, section});
        added += int(wanted->size());
    }
    if (edits.isEmpty())
        return 0;
    qsizetype numberPos = 0, numberEnd = 0, table = 0;
    if (!readXref(pdf, numberPos, numberEnd, table))
        return 0;
    // The table: "xref", then sections of "first count" and count entries of 20 bytes.
    QList<qsizetype> entryPos;
    // Four is the length of "xref".
    qsizetype at = table + 4;
    for (;;) {
        while (at < pdf.size() && isSpace(pdf.at(at)))
            ++at;
        // The table ends at the trailer. Anything else must be a header of two numbers, or the
        // call gives up with nothing changed.
        if (QByteArrayView(pdf).sliced(at).startsWith("trailer"))
            break;
        const qsizetype lineEnd = pdf.indexOf('\n', at);
        if (lineEnd < 0)
            return 0;
        const QList<QByteArray> head = pdf.mid(at, lineEnd - at).trimmed().split(' ');
        bool ok = head.size() == 2;
        const int count = ok ? head[1].toInt(&ok) : 0;
        if (!ok || count < 0)
            return 0;
        at = lineEnd + 1;
        for (int i = 0; i < count; ++i, at += 20) {
            // An entry is ten offset digits, a space, five generation digits, a space, the type
            // letter and two line-end bytes. The space at byte 10 is a cheap check that the walk
            // is still in step.
            if (at + 20 > pdf.size() || pdf.at(at + 10) != ' ')
                return 0;
            entryPos.append(at);
        }
    }
    // How far a byte moves: the growth of all edits in front of it. With a length one digit longer
    // and 60 bytes inserted before it, an object at 5000 moves to 5061.
    const auto shift = [&](qsizetype offset) {
        qsizetype s = 0;
        for (const Edit &ed : std::as_const(edits))
            if (ed.pos < offset)
                s += ed.added.size() - ed.removed;
        return s;
    };
    // Offsets first, read before anything moves.
    for (qsizetype p : std::as_const(entryPos)) {
        // Byte 17 is the type letter. Free entries hold no byte offset, so they keep their value.
        if (pdf.at(p + 17) != 'n')
            continue;
        const qsizetype offset = pdf.mid(p, 10).toLongLong();
        const QByteArray moved = QByteArray::number(offset + shift(offset)).rightJustified(10, '0');
        // An offset of more than ten digits can't be stored in the table, so the whole change is
        // dropped.
        if (moved.size() != 10)
            return 0;
        // Ten bytes replace ten, so these edits add nothing to later calls of shift().
        edits.append({p, 10, moved});
    }
    edits.append({numberPos, numberEnd - numberPos, QByteArray::number(table + shift(table))});
    // Applied from the end of the file to its start, so each edit leaves the positions of those
    // still to come valid.
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.pos > b.pos; });
    for (const Edit &ed : std::as_const(edits))
        pdf.replace(ed.pos, ed.removed, ed.added);
    return added;
}

// Returns the number of destinations overwritten; the size of the PDF stays the same.
int Fix(QByteArray &pdf, const QList<QFont> &fonts, const QSet<char32_t> &drawn)
{
    return Mapper(pdf, fonts, drawn).run();
}
} // namespace cPdfTextMap
