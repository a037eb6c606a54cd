#include "print/cPdfTextMap.h"

#include <QHash>
#include <QRawFont>

namespace {
struct Glyphs
{
    QRawFont raw;
    QHash<quint32, char32_t> drawnByGlyph; // glyph -> the one drawn character that uses it (0: more than one)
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
    while (pos < end && isSpace(d[pos]))
        ++pos;
    if (pos >= end || d[pos] != '<')
        return -1;
    const qsizetype start = ++pos;
    while (pos < end && d[pos] != '>')
        ++pos;
    digits = int(pos - start);
    ++pos;
    return start;
}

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
        if (digits != 4)
            return false;
        char32_t w = 0;
        for (int i = 0; i < 4; ++i) {
            const int v = hexValue(m_pdf.at(start + i));
            if (v < 0)
                return false;
            w = w << 4 | char32_t(v);
        }
        if (m_drawn.contains(w))
            return false;
        auto cached = m_cache.constFind(w);
        char32_t c = 0;
        if (cached != m_cache.constEnd()) {
            c = *cached;
        } else {
            for (const Glyphs &g : std::as_const(m_fonts)) {
                const quint32 gi = g.glyph(w);
                const char32_t d = gi ? g.drawnByGlyph.value(gi, 0) : 0;
                if (d && d <= 0xFFFF) {
                    c = d;
                    break;
                }
            }
            m_cache.insert(w, c);
        }
        if (!c)
            return false;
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
            if (!ranges && !rest.startsWith(kChar)) {
                from = b + kBegin.size();
                continue;
            }
            const qsizetype pos = b + kBegin.size() + (ranges ? kRange : kChar).size();
            const qsizetype e = m_pdf.indexOf(ranges ? "endbfrange" : "endbfchar", pos);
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
            const bool single = pdf.sliced(a, n1) == pdf.sliced(z, n2);
            while (pos < e && isSpace(m_pdf.at(pos)))
                ++pos;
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

namespace cPdfTextMap {
int Fix(QByteArray &pdf, const QList<QFont> &fonts, const QSet<char32_t> &drawn)
{
    return Mapper(pdf, fonts, drawn).run();
}
} // namespace cPdfTextMap
