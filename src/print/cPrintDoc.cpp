/*
 * Builds a paged document in memory: the text, shape, picture and table calls turn into items in
 * twips, which add() appends to the list that target() picks, the body or the frame of the last
 * page or of the overlaid page. Items name their font and picture by index into lists the whole
 * document shares, so moving pages between documents means translating those indexes. Text is
 * split, wrapped or cut here, so an item holds one finished line at a fixed place. A table is only
 * collected between StartTable() and EndTable(); its heights, page breaks and drawing are worked
 * out in EndTable(). SaveDoc() and LoadDoc() write and read the finished pages in one fixed field
 * order.
 */
#include "print/cPrintDoc.h"

#include "core/BgrColor.h"
#include "paint/FontHelper.h"

#include <QDataStream>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextLayout>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {
// A twip is 1/1440 inch, so a millimetre is 56.69 twips, rounded here: 25.4 mm gives 1440.18 where
// 1 in gives 1440. Compare lengths of mixed units with some tolerance.
constexpr double kTwipsPerMm = 56.7;
constexpr double kCellPad = cPrintDoc::CellPadding;
// A tab in a cell's text shows as this many blanks.
const QString kTabGap = QStringLiteral("    ");
constexpr quint32 kFileMagic = 0x54565044; // "TVPD"
// LoadDoc() accepts this number only, so a change in what SaveDoc() writes needs a new one, and
// files with the old one are then refused.
constexpr quint32 kFileVersion = 1;

// The one place that decides what a line is; measuring and drawing both come through here and so
// agree on the count. Empty text gives one empty line, not none, and a break at the end gives an
// empty last line.
QStringList splitLines(const QString &text)
{
    QString t = text;
    // The pair goes first: turning single returns into breaks before it would make two lines of
    // each \r\n.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\t'), kTabGap);
    return t.split(QLatin1Char('\n'));
}

// An alignment code from 0 to 8 holds both directions: the remainder by 3 is the horizontal part,
// the quotient the vertical one. Code 7 gives 7 % 3 = 1, centre. Negative codes count as 0.
int hAlign(int code)
{
    return (code < 0 ? 0 : code) % 3; // 0 left, 1 centre, 2 right
}

// The quotient runs top, bottom, middle, while the result runs top, middle, bottom, hence the
// swap: code 4 gives 1 and so 2 (bottom), code 7 gives 2 and so 1 (middle).
int vAlign(int code)
{
    const int v = (code < 0 ? 0 : code) / 3;
    return v == 0 ? 0 : v == 1 ? 2 : 1; // 0 top, 1 middle, 2 bottom
}

// Text may be a word or a number: "True" and "-1" are true, "0" and text that is no number are
// false.
bool toBool(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        return s.toDouble() != 0;
    }
    return v.toBool() || v.toDouble() != 0;
}

// A plain number is already in twips; text may carry a unit, so 567 and "10mm" mean the same
// width.
double toTwips(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return cLength::Parse(v.toString());
    return v.toDouble();
}

// Text must be a decimal number; what does not parse becomes 0. The wide type keeps values with
// bit 31 set positive or negative as they came, and Color() takes both.
qint64 toRgb(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toLongLong();
    return v.toLongLong();
}
} // namespace

// --- lengths

cLength::cLength(const char *text) : m_twips(Parse(QString::fromUtf8(text))) {}
cLength::cLength(const QString &text) : m_twips(Parse(text)) {}

// Returns twips. A number without a unit is taken as twips, and case and blanks around the number
// do not matter: "2.5 CM" gives 2.5 * 567 = 1417.5. Text that is no number gives 0, and only the
// ok flag tells that from a real zero.
double cLength::Parse(const QString &text, bool *ok)
{
    QString t = text.trimmed().toLower();
    double factor = 1;
    static const struct
    {
        const char *unit;
        double factor;
    } units[] = {{"mm", kTwipsPerMm}, {"cm", kTwipsPerMm * 10}, {"in", 1440}, {"pt", 20}, {"tw", 1}};
    for (const auto &u : units) {
        if (t.endsWith(QLatin1String(u.unit))) {
            t.chop(int(qstrlen(u.unit)));
            factor = u.factor;
            break;
        }
    }
    bool good = false;
    const double v = t.trimmed().toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v * factor : 0;
}

// --- document

cPrintDoc::cPrintDoc(QObject *parent) : QObject(parent)
{
    m_font.family = FontHelper::Family(QString());
}

cPrintDoc::~cPrintDoc() = default;

// Plain values go to BgrColor(). Bit 31 marks a system colour whose index is the low byte:
// 0x8000000F, or the same bits as the negative number -2147483633, gives index 15, the button
// face. Indexes not listed come out black.
QColor cPrintDoc::Color(qint64 rgb)
{
    if (rgb < 0 || (rgb & 0x80000000LL)) {
        // The system colours a form would show, by their index.
        switch (int(rgb & 0xFF)) {
        case 5:  // window
        case 14: // highlighted text
            return Qt::white;
        case 13: // highlight
            return QColor(0, 120, 215);
        case 15: // button face
        case 4:  // menu
            return QColor(240, 240, 240);
        case 16: // button shadow
        case 17: // grey text
            return QColor(160, 160, 160);
        case 20: // button highlight
            return Qt::white;
        default:
            return Qt::black;
        }
    }
    return BgrColor(quint32(rgb));
}

namespace {
// One pixel of this font is one twip: a point is 20 twips, so 10.5 pt becomes 210 pixels and the
// metrics need no conversion. Hinting is off so that widths are not fitted to the pixels of some
// device. The size is kept at 1 or more because Qt refuses a pixel size of 0.
QFont buildFont(const cPageFont &face)
{
    QFont f(FontHelper::Family(face.family));
    f.setPixelSize(qMax(1, qRound(face.pointSize * 20)));
    f.setBold(face.bold);
    f.setItalic(face.italic);
    f.setUnderline(face.underline);
    f.setStrikeOut(face.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A face's font and metrics, kept per thread: a page lays out thousands of texts in a handful of faces, and making
// the font and asking its metrics anew for each was most of the layout's work.
struct FaceEntry
{
    cPageFont face;
    QFont font;
    QFontMetricsF metrics;
    double lineSpacing;
    double ascent;
};

// The reference points into the vector, so the next call with a new face may leave it dangling,
// either by growing the vector or by clearing it. Take what is needed, or copy the metrics, before
// asking for another face.
const FaceEntry &faceEntry(const cPageFont &face)
{
    // Never freed: fonts must not outlive the application's font cache at exit.
    thread_local std::vector<FaceEntry> &faces = *new std::vector<FaceEntry>;
    for (const FaceEntry &e : faces)
        if (e.face == face)
            return e;
    // A document that runs through many faces must not grow the list without end, and the search
    // above is linear. After 64 faces it starts over and rebuilds those still in use.
    if (faces.size() >= 64)
        faces.clear();
    QFont font = buildFont(face);
    QFontMetricsF metrics(font);
    // Read before the metrics are moved into the entry below.
    const double spacing = metrics.lineSpacing(), ascent = metrics.ascent();
    faces.push_back(FaceEntry{face, std::move(font), std::move(metrics), spacing, ascent});
    return faces.back();
}
} // namespace

QFont cPrintDoc::MakeFont(const cPageFont &face)
{
    return faceEntry(face).font;
}

double cPrintDoc::FaceLineSpacing(const cPageFont &face)
{
    return faceEntry(face).lineSpacing;
}

double cPrintDoc::FaceAscent(const cPageFont &face)
{
    return faceEntry(face).ascent;
}

namespace {
// Portrait paper sizes in twips by their paper codes.
QSizeF paperTwips(int code)
{
    // Width comes first and is the shorter side; landscape is made by swapping in PageWidth() and
    // PageHeight(). A code not listed counts as A4.
    switch (code) {
    case 8: // A3
        return {16838, 23811};
    case 11: // A5
        return {8391, 11906};
    case 12: // B4 (JIS)
        return {14570, 20636};
    case 13: // B5 (JIS)
        return {10318, 14570};
    default: // A4
        return {11906, 16838};
    }
}
} // namespace

// A size set in twips wins over the paper code. Both are held in portrait, so landscape swaps the
// sides: A4 is 11906 wide upright and 16838 wide when m_orientation is 1.
double cPrintDoc::PageWidth() const
{
    const QSizeF s = m_paperTwips.isValid() ? m_paperTwips : paperTwips(m_paper);
    return m_orientation == 1 ? s.height() : s.width();
}

double cPrintDoc::PageHeight() const
{
    const QSizeF s = m_paperTwips.isValid() ? m_paperTwips : paperTwips(m_paper);
    return m_orientation == 1 ? s.width() : s.height();
}

// Drops a size set in twips, which would otherwise keep winning over the code.
void cPrintDoc::SetPaperSize(int code)
{
    m_paper = code;
    m_paperTwips = QSizeF();
}

// Expects the upright size, as the orientation is applied later. A width or height of zero or less
// goes back to the paper code.
void cPrintDoc::SetPaperTwips(const QSizeF &portrait)
{
    m_paperTwips = portrait.isEmpty() ? QSizeF() : portrait;
}

void cPrintDoc::SetOrientation(int orientation)
{
    m_orientation = orientation == 1 ? 1 : 0;
}

// The page takes its size at this moment, so a later change of paper or orientation leaves it
// alone and shows from the next page on. Growing() is sent last, when the page is in the list and
// the position stands at its top left margin.
void cPrintDoc::beginPage()
{
    cPage p;
    p.width = PageWidth();
    p.height = PageHeight();
    m_pages.append(p);
    m_x = m_marginLeft;
    m_y = m_marginTop;
    emit Growing();
}

// Items hold indexes into m_fonts and m_images, so pages, fonts and pictures have to be emptied
// together. The paper, margins and current font are not reset, and the first page is made from
// them at once.
void cPrintDoc::StartDoc()
{
    m_pages.clear();
    m_fonts.clear();
    m_images.Clear();
    m_overlay = -1;
    m_inFrame = false;
    m_building = true;
    beginPage();
}

void cPrintDoc::EndDoc()
{
    // A table still open is drawn first, while the overlay is still set, so that it lands on the
    // page it was begun for.
    if (m_table.open)
        EndTable();
    m_building = false;
    m_overlay = -1;
}

// In single page mode only the first page is ever made here; later calls do nothing and leave the
// position where it is.
void cPrintDoc::NewPage()
{
    if (m_singlePage && !m_pages.isEmpty())
        return;
    beginPage();
}

// Pages count from 1. From here on items go to that page instead of the last one, and PrintText()
// and EndTable() stop breaking pages. A number outside the document changes nothing, so an overlay
// already begun goes on.
void cPrintDoc::StartOverlay(int page)
{
    if (page >= 1 && page <= m_pages.size())
        m_overlay = page - 1;
}

void cPrintDoc::EndOverlay()
{
    m_overlay = -1;
}

// The frame is a list of its own beside the page's items. Starting it again on the same page
// clears the earlier frame, so the last one drawn stays.
void cPrintDoc::StartFrame()
{
    target(); // a page to hold it
    m_inFrame = true;
    target().clear();
}

void cPrintDoc::EndFrame()
{
    m_inFrame = false;
}

// Makes the first page when there is none, so drawing works without StartDoc(). The reference is
// good only until another page is added.
cPage &cPrintDoc::current()
{
    if (m_pages.isEmpty())
        beginPage();
    return m_overlay >= 0 ? m_pages[m_overlay] : m_pages.last();
}

QList<cPageItem> &cPrintDoc::target()
{
    cPage &p = current();
    return m_inFrame ? p.frame : p.items;
}

void cPrintDoc::add(cPageItem item)
{
    target().append(std::move(item));
}

// Each face is listed once and found again by comparison, so a thousand lines in one face share
// one entry. Entries must not be removed or reordered while pages exist, as their items hold the
// position.
qint32 cPrintDoc::fontIndex(const cPageFont &f)
{
    const qint32 i = qint32(m_fonts.indexOf(f));
    if (i >= 0)
        return i;
    m_fonts.append(f);
    return qint32(m_fonts.size() - 1);
}

// --- text

void cPrintDoc::SetFontName(const QString &face)
{
    m_font.family = face.trimmed().isEmpty() ? m_font.family : face;
}

// Depends on m_emLines: a 10 pt face is 200 twips high, so with line spacing 290 its lines are 200
// apart in that mode and 290 otherwise. A face whose spacing is already smaller keeps it.
double cPrintDoc::LineHeight(const cPageFont &face) const
{
    const FaceEntry &e = faceEntry(face);
    return m_emLines ? qMin(e.lineSpacing, e.font.pixelSize() * 1.0) : e.lineSpacing;
}

double cPrintDoc::LineAscent(const cPageFont &face) const
{
    const FaceEntry &e = faceEntry(face);
    if (!m_emLines)
        return e.ascent;
    // The CJK faces' ideographic em box stands 0.88 em above the baseline: the glyphs keep inside the em line.
    const double em = e.font.pixelSize();
    // For a 10 pt face this is at most 176 of the 200 twips, which leaves 24 for what hangs below
    // the baseline.
    return qMin(e.ascent, em * 0.88);
}

// Counts the line breaks in the text only; nothing is wrapped. Empty text is one line high.
double cPrintDoc::TextHeight(const QString &text) const
{
    return LineHeight(m_font) * splitLines(text).size();
}

namespace {
// Widths and laid-out lines by face and text, kept for the whole program: sheets and lists lay out the same labels
// and values page after page, and Qt shapes a text anew each time it is measured. Emptied when it grows large.
class TextMeasures
{
public:
    static TextMeasures &Program()
    {
        static TextMeasures measures;
        return measures;
    }
    // A number in a key by its bits, exactly: formatting it as text was a large part of each measure.
    static void AppendBits(QString &key, double v)
    {
        // Copied by memcpy because reading a double through an integer pointer is not allowed. The
        // four characters are raw bits, not readable text, and serve only to tell keys apart.
        quint64 bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i)
            key += QChar(char16_t((bits >> (16 * i)) & 0xFFFF));
    }
    // The style is one letter made from four bits: bold with underline is 1 + 4 = 5, the letter f.
    // A new property of cPageFont that changes widths must enter this key, or faces that differ in
    // it would share their measures. The extra argument only reserves room for what the caller
    // appends.
    static QString FaceKey(const cPageFont &f, qsizetype extra = 0)
    {
        QString key;
        key.reserve(f.family.size() + 8 + extra);
        key += f.family;
        key += u'\x1f';
        AppendBits(key, f.pointSize);
        key += QChar(u'a' + (int(f.bold) | int(f.italic) << 1 | int(f.underline) << 2 | int(f.strikeOut) << 3));
        return key;
    }
    // The lock is let go while Qt measures, so threads do not wait for each other's shaping. Two
    // threads may then measure the same line; both get the same width and the second insert
    // changes nothing.
    double Advance(const cPageFont &face, const QFontMetricsF &fm, const QString &line)
    {
        QString key = FaceKey(face, line.size() + 1);
        key += u'\x1e';
        key += line;
        {
            const QMutexLocker locked(&m_lock);
            if (const auto it = m_widths.constFind(key); it != m_widths.constEnd())
                return *it;
        }
        const double w = fm.horizontalAdvance(line);
        const QMutexLocker locked(&m_lock);
        if (m_widths.size() >= kEntries)
            m_widths.clear();
        m_widths.insert(key, w);
        return w;
    }
    // Works as Advance() does, for the box of the drawn glyphs instead of the advance. The box is
    // measured from the baseline, so its top is negative for glyphs that stand above it.
    QRectF Ink(const cPageFont &face, const QFontMetricsF &fm, const QString &text)
    {
        QString key = FaceKey(face, text.size() + 1);
        key += u'\x1d';
        key += text;
        {
            const QMutexLocker locked(&m_lock);
            if (const auto it = m_inks.constFind(key); it != m_inks.constEnd())
                return *it;
        }
        const QRectF ink = fm.tightBoundingRect(text);
        const QMutexLocker locked(&m_lock);
        if (m_inks.size() >= kEntries)
            m_inks.clear();
        m_inks.insert(key, ink);
        return ink;
    }
    // Returns false and leaves the list alone when the key is unknown; an empty result could not
    // say so, since it might be a kept one.
    bool Lines(const QString &key, QStringList &lines)
    {
        const QMutexLocker locked(&m_lock);
        const auto it = m_lines.constFind(key);
        if (it == m_lines.constEnd())
            return false;
        lines = *it;
        return true;
    }
    void KeepLines(const QString &key, const QStringList &lines)
    {
        const QMutexLocker locked(&m_lock);
        if (m_lines.size() >= kEntries)
            m_lines.clear();
        m_lines.insert(key, lines);
    }

private:
    // Applies to each of the three tables by itself. A full table is emptied whole, which costs
    // some measuring again but needs no record of what was used last.
    static constexpr qsizetype kEntries = 20000;
    QMutex m_lock;
    QHash<QString, double> m_widths;
    QHash<QString, QStringList> m_lines;
    QHash<QString, QRectF> m_inks;
};
} // namespace

// The width of the widest line, without wrapping.
double cPrintDoc::TextWidth(const QString &text) const
{
    // A copy, not a reference, so it stays good whatever faceEntry() does to its list later.
    const QFontMetricsF fm = faceEntry(m_font).metrics;
    double w = 0;
    for (const QString &l : splitLines(text))
        w = qMax(w, TextMeasures::Program().Advance(m_font, fm, l));
    return w;
}

// Shares the kept measures with the layout, so asking again for the same text and face costs a
// lookup.
QRectF cPrintDoc::InkBounds(const cPageFont &face, const QString &text)
{
    return TextMeasures::Program().Ink(face, faceEntry(face).metrics, text);
}

// All text ends up here, one item for each line, with left and top already aligned by the caller.
// An empty line makes no item; the callers still move down by its height.
void cPrintDoc::addTextLine(double left, double top, const QString &line, const cPageFont &face, const QColor &color)
{
    if (line.isEmpty())
        return;
    const QFontMetricsF fm = faceEntry(face).metrics;
    cPageItem it;
    it.kind = cPageItem::Text;
    it.text = line;
    it.font = fontIndex(face);
    it.penColor = color;
    // Height and ascent are both taken now, so a later change of m_emLines does not touch items
    // already made.
    it.rect = QRectF(left, top, TextMeasures::Program().Advance(face, fm, line), LineHeight(face));
    it.ascent = LineAscent(face);
    add(std::move(it));
}

namespace {
// The lines of the text in the face within the width: wrapped, or each cut where the box ends.
QStringList measureLines(const QString &text, const cPageFont &face, double width, bool wrap)
{
    const QStringList paragraphs = splitLines(text);
    const QFont font = cPrintDoc::MakeFont(face);
    if (!wrap) {
        // Without wrapping a line is cut where the box ends.
        const QFontMetricsF fm(font);
        QStringList out;
        for (QString line : paragraphs) {
            if (fm.horizontalAdvance(line) > width) {
                // Finds the longest start that fits by halving: lo characters are known to fit,
                // more than hi are known not to. With 8 characters of which 5 fit, it tries 4
                // (fits), 6 (too wide) and 5 (fits), and ends at 5.
                int lo = 0, hi = int(line.size());
                while (lo < hi) {
                    // Rounded up on purpose: with lo 4 and hi 5, rounding down would try 4 again
                    // and never finish.
                    const int mid = (lo + hi + 1) / 2;
                    if (fm.horizontalAdvance(line.left(mid)) <= width)
                        lo = mid;
                    else
                        hi = mid - 1;
                }
                // A character outside the basic plane takes two units; a cut between them would
                // leave half a character, so the first half goes too.
                if (lo > 0 && line[lo - 1].isHighSurrogate())
                    --lo;
                line.truncate(lo);
            }
            out.append(line);
        }
        return out;
    }
    QStringList out;
    for (const QString &para : paragraphs) {
        // A blank line in the text keeps its place and its height.
        if (para.isEmpty()) {
            out.append(para);
            continue;
        }
        // Words are kept whole where they fit and broken anywhere where a single one is wider than
        // the box, so long numbers and text without blanks still wrap.
        QTextLayout layout(para, font);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            QString piece = para.mid(line.textStart(), line.textLength());
            // The blank at which a line wraps still belongs to it. Left in, it would count in the
            // width and shift centred and right aligned lines to the left.
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            out.append(piece);
        }
        layout.endLayout();
    }
    return out;
}
} // namespace

// With no width to fit, the text is neither wrapped nor cut and only its own line breaks count.
// Otherwise the result is looked up by face, width, mode and text, all of which decide where lines
// end; the line height does not and is left out of the key.
QStringList cPrintDoc::layoutLines(const QString &text, const cPageFont &face, double width, bool wrap) const
{
    if (width <= 0)
        return splitLines(text);
    // The 6 extra characters are the separator, four for the width's bits and one for the mode.
    QString key = TextMeasures::FaceKey(face, text.size() + 6);
    key += u'\x1e';
    TextMeasures::AppendBits(key, width);
    key += wrap ? u'w' : u'c';
    key += text;
    QStringList out;
    if (!TextMeasures::Program().Lines(key, out)) {
        out = measureLines(text, face, width, wrap);
        TextMeasures::Program().KeepLines(key, out);
    }
    return out;
}

// Prints at the running position and moves it down. Left aligned lines start at m_x; centred and
// right aligned ones use the space between the margins. Lines are not wrapped. Afterwards the
// position is at the left margin under the last line.
void cPrintDoc::PrintText(const QString &text)
{
    const QFontMetricsF fm = faceEntry(m_font).metrics;
    const double lh = LineHeight(m_font);
    const double right = PageWidth() - m_marginRight;
    for (const QString &line : splitLines(text)) {
        if (!m_singlePage && m_overlay < 0 && m_y + lh > PageHeight() - m_marginBottom && m_y > m_marginTop)
            NewPage();
        const double w = fm.horizontalAdvance(line);
        double x = m_x;
        if (hAlign(m_textAlign) == 1)
            x = m_marginLeft + (right - m_marginLeft - w) / 2;
        else if (hAlign(m_textAlign) == 2)
            x = right - w;
        addTextLine(x, m_y, line, m_font, m_textColor);
        m_y += lh;
    }
    m_x = m_marginLeft;
}

void cPrintDoc::DrawText(const cLength &x, const cLength &y, const QString &text)
{
    const QFontMetricsF fm = faceEntry(m_font).metrics;
    double top = y.Twips();
    for (const QString &line : splitLines(text)) {
        const double w = fm.horizontalAdvance(line);
        double left = x.Twips();
        if (hAlign(m_textAlign) == 1)
            left -= w / 2;
        else if (hAlign(m_textAlign) == 2)
            left -= w;
        addTextLine(left, top, line, m_font, m_textColor);
        top += LineHeight(m_font);
    }
}

// Returns the height of the laid out text, not of the box, so a caller can measure first with
// measureOnly and then draw. A height of zero or less makes the box as high as its text.
double cPrintDoc::TextBox(const QString &text, const cLength &left, const cLength &top, const cLength &width,
                          const cLength &height, bool wordWrap, bool measureOnly, bool shade)
{
    const QStringList lines = layoutLines(text, m_font, width.Twips(), wordWrap);
    const QFontMetricsF fm = faceEntry(m_font).metrics;
    const double lh = LineHeight(m_font);
    const double laid = lh * lines.size();
    if (measureOnly)
        return laid;
    const double boxH = height.Twips() > 0 ? height.Twips() : laid;
    const QRectF box(left.Twips(), top.Twips(), width.Twips(), boxH);
    if (shade && m_fillColor.isValid()) {
        // Goes in before the text, so the text lies over it. The fill is set outright because
        // shapeItem() leaves it out when m_fillStyle is 1, while shading is wanted whatever that
        // style is.
        cPageItem bg = shapeItem(cPageItem::Rect);
        bg.rect = box;
        bg.penStyle = 5;
        bg.fillStyle = 0;
        bg.fillColor = m_fillColor;
        add(std::move(bg));
    }
    double y = box.top();
    // A box 600 high with 240 of text starts 180 down for middle and 360 down for bottom. Text
    // higher than its box gets a negative shift and starts above the top; nothing is clipped here.
    if (vAlign(m_textAlign) == 1)
        y += (boxH - laid) / 2;
    else if (vAlign(m_textAlign) == 2)
        y += boxH - laid;
    for (const QString &line : lines) {
        const double w = fm.horizontalAdvance(line);
        double x = box.left();
        if (hAlign(m_textAlign) == 1)
            x += (box.width() - w) / 2;
        else if (hAlign(m_textAlign) == 2)
            x += box.width() - w;
        addTextLine(x, y, line, m_font, m_textColor);
        y += lh;
    }
    return laid;
}

// --- shapes

cPageItem cPrintDoc::shapeItem(cPageItem::Kind kind) const
{
    cPageItem it;
    it.kind = kind;
    it.penColor = m_penColor;
    it.penWidth = m_penWidth;
    it.penStyle = m_penStyle;
    if (m_fillStyle != 1 && m_fillColor.isValid()) {
        it.fillColor = m_fillColor;
        it.fillStyle = m_fillStyle;
    }
    return it;
}

void cPrintDoc::DrawLine(const cLength &x1, const cLength &y1, const cLength &x2, const cLength &y2)
{
    cPageItem it = shapeItem(cPageItem::Line);
    // A line encloses nothing, so the current fill is taken off again.
    it.fillColor = QColor();
    it.points = QPolygonF({QPointF(x1.Twips(), y1.Twips()), QPointF(x2.Twips(), y2.Twips())});
    add(std::move(it));
}

void cPrintDoc::DrawRectangle(const cLength &x1, const cLength &y1, const cLength &x2, const cLength &y2,
                              const cLength &radiusX, const cLength &radiusY)
{
    cPageItem it = shapeItem(cPageItem::Rect);
    // The corners may come in either order; normalized() keeps width and height from being
    // negative.
    it.rect = QRectF(QPointF(x1.Twips(), y1.Twips()), QPointF(x2.Twips(), y2.Twips())).normalized();
    it.radiusX = radiusX.Twips();
    // One radius is enough: with radiusX 100 and radiusY 0 both are 100.
    it.radiusY = radiusY.Twips() > 0 ? radiusY.Twips() : radiusX.Twips();
    add(std::move(it));
}

void cPrintDoc::DrawCircle(const cLength &x, const cLength &y, const cLength &radius)
{
    const double r = radius.Twips();
    DrawEllipse(x.Twips() - r, y.Twips() - r, x.Twips() + r, y.Twips() + r);
}

void cPrintDoc::DrawEllipse(const cLength &x1, const cLength &y1, const cLength &x2, const cLength &y2)
{
    cPageItem it = shapeItem(cPageItem::Ellipse);
    it.rect = QRectF(QPointF(x1.Twips(), y1.Twips()), QPointF(x2.Twips(), y2.Twips())).normalized();
    add(std::move(it));
}

namespace {
// Angles are in radians. An end at or before the start is taken to lie one turn further: from 3π/2
// to π/2 the difference is -π, which becomes π. Equal angles give a full turn, not nothing.
double span(double start, double end)
{
    double s = end - start;
    if (s <= 0)
        s += 2 * std::numbers::pi;
    return s;
}
} // namespace

void cPrintDoc::DrawArc(const cLength &x, const cLength &y, const cLength &radius, double start, double end)
{
    cPageItem it = shapeItem(cPageItem::Arc);
    // An arc is a bare curve and drops the fill; DrawPie() below differs in keeping it.
    it.fillColor = QColor();
    const double r = radius.Twips();
    it.rect = QRectF(x.Twips() - r, y.Twips() - r, 2 * r, 2 * r);
    it.startAngle = start;
    it.spanAngle = span(start, end);
    add(std::move(it));
}

void cPrintDoc::DrawPie(const cLength &x, const cLength &y, const cLength &radius, double start, double end)
{
    cPageItem it = shapeItem(cPageItem::Pie);
    const double r = radius.Twips();
    it.rect = QRectF(x.Twips() - r, y.Twips() - r, 2 * r, 2 * r);
    it.startAngle = start;
    it.spanAngle = span(start, end);
    add(std::move(it));
}

void cPrintDoc::DrawPolygon(const QPolygonF &points, bool closed)
{
    if (points.size() < 2)
        return;
    cPageItem it = shapeItem(closed ? cPageItem::Polygon : cPageItem::Polyline);
    // An open run of points has no inside to fill.
    if (!closed)
        it.fillColor = QColor();
    it.points = points;
    add(std::move(it));
}

void cPrintDoc::DrawPolygon(const QString &points, bool closed)
{
    DrawPolygon(ParsePoints(points), closed);
}

// Commas, semicolons and blanks all separate alike, and the values are taken in pairs: "10mm,20mm
// 30mm,40mm" gives (567, 1134) and (1701, 2268). A unit must touch its number, as "10 mm" would be
// read as two values, 10 and 0. A last value without a partner is dropped.
QPolygonF cPrintDoc::ParsePoints(const QString &text)
{
    static const QRegularExpression sep(QStringLiteral("[,;\\s]+"));
    const QStringList parts = text.trimmed().split(sep, Qt::SkipEmptyParts);
    QPolygonF poly;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        poly.append(QPointF(cLength::Parse(parts[i]), cLength::Parse(parts[i + 1])));
    return poly;
}

// --- pictures

QSizeF cPrintDoc::NaturalSize(const QImage &image)
{
    // Resolutions are stored in dots per metre: 3780 is the 96 dpi of a screen picture.
    auto twips = [](int px, int dpm) {
        // Rounded to whole dpi first: 3780 * 0.0254 is 96.012, which becomes 96, so a pixel is
        // exactly 15 twips and 200 pixels are 3000. A picture without a resolution is treated as
        // 96 dpi as well.
        const int dpi = qRound(dpm * 0.0254);
        return dpi > 0 ? px * 1440.0 / dpi : px * 15.0;
    };
    return QSizeF(twips(image.width(), image.dotsPerMeterX()), twips(image.height(), image.dotsPerMeterY()));
}

void cPrintDoc::DrawPicture(const QImage &image, const cLength &left, const cLength &top, const cLength &width,
                            const cLength &height, bool shade)
{
    const QRectF r(left.Twips(), top.Twips(), width.Twips(), height.Twips());
    // Comes before the check for an empty image, so a box without a picture is still shaded;
    // DrawPictureFile() relies on this.
    if (shade && m_fillColor.isValid()) {
        cPageItem bg = shapeItem(cPageItem::Rect);
        bg.rect = r;
        bg.penStyle = 5;
        bg.fillStyle = 0;
        bg.fillColor = m_fillColor;
        add(std::move(bg));
    }
    if (image.isNull())
        return;
    cPageItem it;
    it.kind = cPageItem::Picture;
    it.rect = r;
    it.image = m_images.Add(image);
    add(std::move(it));
}

bool cPrintDoc::DrawPictureFile(const QString &path, const cLength &left, const cLength &top, const cLength &width,
                                const cLength &height, bool shade, int placement)
{
    // Called with an empty image, this draws the shading alone. It therefore stays on the page
    // even when the file turns out unreadable and false is returned.
    DrawPicture(QImage(), left, top, width, height, shade);
    QSize natural; // from the file's header: the picture itself is decoded only when the page is painted
    const qint32 index = m_images.AddFile(path, &natural);
    if (index < 0)
        return false;
    QRectF box(left.Twips(), top.Twips(), width.Twips(), height.Twips());
    // Each placement other than stretch is handled alike: the whole picture, in its own
    // proportions, in the middle of the box. A square picture in a box of 3000 by 2000 becomes
    // 2000 by 2000 and starts 500 from the left. When the header gives no size, the picture fills
    // the box.
    if (placement != PictureStretch) {
        if (!natural.isEmpty()) {
            const QSizeF fit = QSizeF(natural).scaled(box.size(), Qt::KeepAspectRatio);
            box = QRectF(box.center().x() - fit.width() / 2, box.center().y() - fit.height() / 2, fit.width(),
                         fit.height());
        }
    }
    cPageItem it;
    it.kind = cPageItem::Picture;
    it.rect = box;
    it.image = index;
    add(std::move(it));
    return true;
}

QSize cPrintDoc::PictureFileSize(const QString &path)
{
    QImageReader reader(path);
    return cPagePictures::ReaderSize(reader);
}

// The percentage applies to the natural size and may come with or without its sign: "50%" and "50"
// both halve it. Text that is no number, zero and negative values mean full size. The size drawn
// is returned in twips, for placing what follows.
QSizeF cPrintDoc::DrawPictureScaled(const QImage &image, const cLength &left, const cLength &top,
                                    const QString &percent, bool shade)
{
    QString p = percent.trimmed();
    if (p.endsWith(QLatin1Char('%')))
        p.chop(1);
    bool ok = false;
    double f = p.toDouble(&ok) / 100;
    if (!ok || f <= 0)
        f = 1;
    const QSizeF s = NaturalSize(image) * f;
    DrawPicture(image, left, top, s.width(), s.height(), shade);
    return s;
}

// --- tables

void cPrintDoc::StartTable()
{
    m_table = Table();
    m_table.open = true;
}

// Keeps widths and colAlign equally long and gives each row a cell for each column; code that
// changes the number of rows or columns calls this afterwards. It only adds: new columns are an
// inch wide and have no alignment of their own (-1).
void cPrintDoc::ensureColumns(int n)
{
    while (m_table.widths.size() < n) {
        m_table.widths.append(1440);
        m_table.colAlign.append(-1);
    }
    for (Row &r : m_table.rows)
        while (r.cells.size() < m_table.widths.size())
            r.cells.append(Cell());
}

void cPrintDoc::AddTable(const QString &format, const QString &header, const QString &body)
{
    if (!m_table.open)
        StartTable();
    if (!format.isEmpty()) {
        const QStringList entries = format.split(QLatin1Char('|'));
        // The format counts only while the table has no columns, so later calls may repeat it
        // while adding rows. In "<2000|^1500|>800" the signs before a width set the column's
        // alignment, and the last of them wins; the other signs are skipped.
        if (m_table.widths.isEmpty()) {
            for (QString e : entries) {
                int align = -1;
                while (!e.isEmpty() && QStringLiteral("^<>+=~").contains(e[0])) {
                    // Codes 6, 7 and 8 are left, centre and right in the vertical middle, as
                    // hAlign() and vAlign() read them.
                    if (e[0] == QLatin1Char('<'))
                        align = 6;
                    else if (e[0] == QLatin1Char('^'))
                        align = 7;
                    else if (e[0] == QLatin1Char('>'))
                        align = 8;
                    e.remove(0, 1);
                }
                m_table.widths.append(cLength::Parse(e));
                m_table.colAlign.append(align);
            }
        }
    }
    auto makeRow = [this](const QString &line, bool isHeader) {
        Row r;
        r.header = isHeader;
        for (const QString &t : line.split(QLatin1Char('|'))) {
            Cell c;
            c.text = t;
            r.cells.append(c);
        }
        return r;
    };
    if (!header.isEmpty()) {
        Row h = makeRow(header, true);
        // The header is row 0 of the list whenever hasHeader is set; a second header replaces the
        // first instead of moving the rows down.
        if (m_table.hasHeader)
            m_table.rows[0] = h;
        else
            m_table.rows.prepend(h);
        m_table.hasHeader = true;
    }
    // Semicolons separate rows and bars separate cells, so a body that ends in a semicolon adds
    // one more row with an empty cell. Text that contains these signs can be set with TableCell()
    // instead.
    if (!body.isEmpty())
        for (const QString &line : body.split(QLatin1Char(';')))
            m_table.rows.append(makeRow(line, false));
    // The longest row decides: a row with more cells than the format has widths brings in further
    // columns.
    int n = int(m_table.widths.size());
    for (const Row &r : std::as_const(m_table.rows))
        n = qMax(n, int(r.cells.size()));
    ensureColumns(n);
}

// Callers count body rows from 1 whether or not there is a header, and row 0 is the header. Row 1
// is index 1 with a header and index 0 without; row 0 without a header, like a row past the end,
// gives -1.
int cPrintDoc::rowIndex(int row) const
{
    const int i = m_table.hasHeader ? row : row - 1;
    return i >= 0 && i < m_table.rows.size() ? i : -1;
}

// Row and column as callers count them, from 1. The pointer is null outside the table and good
// only until rows or cells are added or removed.
cPrintDoc::Cell *cPrintDoc::cellAt(int row, int col)
{
    const int r = rowIndex(row);
    if (r < 0 || col < 1 || col > m_table.rows[r].cells.size())
        return nullptr;
    return &m_table.rows[r].cells[col - 1];
}

const cPrintDoc::Cell *cPrintDoc::cellAt(int row, int col) const
{
    return const_cast<cPrintDoc *>(this)->cellAt(row, col);
}

// Works in two steps. Settings that change the grid or the whole table take their number from the
// value, ignore the range and return from the first switch. The rest apply to the range of cells,
// which is put in order and limited to the table first.
void cPrintDoc::TableCell(int setting, int row1, int col1, int row2, int col2, const QVariant &value)
{
    if (!m_table.open)
        StartTable();
    const int bodyRows = int(m_table.rows.size()) - (m_table.hasHeader ? 1 : 0);
    switch (setting) {
    case tcRows: {
        const int n = qMax(0, value.toInt());
        // The count is of body rows, so 5 means 6 entries when there is a header, and 0 leaves the
        // header standing.
        const int total = n + (m_table.hasHeader ? 1 : 0);
        while (m_table.rows.size() > total)
            m_table.rows.removeLast();
        while (m_table.rows.size() < total)
            m_table.rows.append(Row());
        ensureColumns(int(m_table.widths.size()));
        return;
    }
    case tcCols: {
        const int n = qMax(0, value.toInt());
        while (m_table.widths.size() > n) {
            m_table.widths.removeLast();
            m_table.colAlign.removeLast();
        }
        for (Row &r : m_table.rows)
            while (r.cells.size() > n)
                r.cells.removeLast();
        ensureColumns(n);
        return;
    }
    case tcInsertRow: {
        const int at = value.toInt();
        const int i = rowIndex(at);
        // The new row goes before the given one. Row 0 or a row that does not exist puts it at the
        // end, so nothing gets above the header.
        if (i < 0 || (m_table.hasHeader && i == 0))
            m_table.rows.append(Row());
        else
            m_table.rows.insert(i, Row());
        ensureColumns(int(m_table.widths.size()));
        return;
    }
    case tcTableSetting:
        m_table.ruling = value.toInt();
        return;
    case tcRemoveRow: {
        const int i = rowIndex(value.toInt());
        // The header cannot be removed this way, since hasHeader would then name a body row.
        if (i >= 0 && !(m_table.hasHeader && i == 0))
            m_table.rows.removeAt(i);
        return;
    }
    default:
        break;
    }

    // The rows and columns of the range: omitted means all, a range past the end keeps to what exists.
    const int firstRow = m_table.hasHeader ? 0 : 1;
    int r1 = row1 == All ? firstRow : row1;
    int r2 = row1 == All ? bodyRows : (row2 == All ? r1 : row2);
    int c1 = col1 == All ? 1 : col1;
    int c2 = col1 == All ? int(m_table.widths.size()) : (col2 == All ? c1 : col2);
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 > c2)
        std::swap(c1, c2);
    // After this each row of the range exists, so rowIndex() below does not give -1. A range
    // wholly outside ends up with r1 above r2, and the loops do nothing.
    r1 = qMax(r1, firstRow);
    r2 = qMin(r2, bodyRows);
    // Widths and alignments may be set for columns that do not exist yet, which creates them.
    // Other settings keep to the columns present.
    if (setting == tcColWidth || setting == tcColAlign)
        ensureColumns(c2);
    c2 = qMin(c2, int(m_table.widths.size()));

    if (setting == tcColWidth) {
        for (int c = c1; c <= c2; ++c)
            m_table.widths[c - 1] = toTwips(value);
        return;
    }
    // Without rows this sets the column's default, which cells with an alignment of their own
    // override. With rows it falls through and sets those cells.
    if (setting == tcColAlign && row1 == All) {
        for (int c = c1; c <= c2; ++c)
            m_table.colAlign[c - 1] = value.toInt();
        return;
    }
    if (setting == tcRowHeight) {
        for (int r = r1; r <= r2; ++r)
            m_table.rows[rowIndex(r)].height = toTwips(value);
        return;
    }
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            Cell *cell = cellAt(r, c);
            if (!cell)
                continue;
            switch (setting) {
            case tcText:
                cell->text = value.toString();
                break;
            case tcAlign:
            case tcColAlign:
                cell->align = value.toInt();
                break;
            case tcForeColor:
                cell->fore = Color(toRgb(value));
                break;
            case tcBackColor:
                cell->back = Color(toRgb(value));
                break;
            case tcFontName:
                cell->fontName = value.toString();
                break;
            case tcFontSize:
                cell->fontSize = value.toDouble();
                break;
            case tcFontBold:
                // Stores 0 or 1. Until it is set the field is negative, which cellFont() takes as
                // leaving the current font's style; the other styles and wrap follow the same
                // rule.
                cell->bold = toBool(value);
                break;
            case tcFontItalic:
                cell->italic = toBool(value);
                break;
            case tcFontUnderline:
                cell->underline = toBool(value);
                break;
            case tcFontStrike:
                cell->strike = toBool(value);
                break;
            case tcWordWrap:
                cell->wrap = toBool(value);
                break;
            case tcColSpan:
                // At least 1, as a span of 0 would give the cell no width.
                cell->colSpan = qMax(1, value.toInt());
                break;
            case tcRowSpan:
                cell->rowSpan = qMax(1, value.toInt());
                break;
            case tcPicture: {
                const QImage img = value.value<QImage>();
                // An empty image takes the picture out of the cell; -1 stands for none.
                cell->image = img.isNull() ? -1 : m_images.Add(img);
                break;
            }
            default: // placement, switches and whole-table settings: every cell fits its picture alike
                break;
            }
        }
    }
}

// Gives what is in effect, not just what was set: a row height is worked out from the content if
// none was fixed, and alignment and font fall back as they do when drawing. Settings not handled
// here, and cells outside the table, give an invalid value.
QVariant cPrintDoc::TableCellValue(int setting, int row, int col) const
{
    switch (setting) {
    case tcRows:
        return int(m_table.rows.size()) - (m_table.hasHeader ? 1 : 0);
    case tcCols:
        return int(m_table.widths.size());
    case tcColWidth:
        return col >= 1 && col <= m_table.widths.size() ? QVariant(m_table.widths[col - 1]) : QVariant();
    case tcRowHeight: {
        const int r = rowIndex(row);
        return r >= 0 ? QVariant(rowHeight(r)) : QVariant();
    }
    default:
        break;
    }
    const Cell *c = cellAt(row, col);
    if (!c)
        return {};
    switch (setting) {
    case tcText:
        return c->text;
    case tcAlign:
        // The cell's own alignment comes first, then the column's, then that of the document.
        return c->align >= 0                              ? c->align
               : m_table.colAlign.value(col - 1, -1) >= 0 ? m_table.colAlign[col - 1]
                                                          : m_textAlign;
    case tcColSpan:
        return c->colSpan;
    case tcRowSpan:
        return c->rowSpan;
    case tcFontName:
        return cellFont(*c).family;
    case tcFontSize:
        return cellFont(*c).pointSize;
    default:
        return {};
    }
}

// Starts from the font current at the time of the call and lays the cell's settings over it. A
// change of font before EndTable() therefore shows in the cells that set nothing themselves.
cPageFont cPrintDoc::cellFont(const Cell &c) const
{
    cPageFont f = m_font;
    if (!c.fontName.trimmed().isEmpty())
        f.family = c.fontName;
    if (c.fontSize > 0)
        f.pointSize = c.fontSize;
    if (c.bold >= 0)
        f.bold = c.bold;
    if (c.italic >= 0)
        f.italic = c.italic;
    if (c.underline >= 0)
        f.underline = c.underline;
    if (c.strike >= 0)
        f.strikeOut = c.strike;
    return f;
}

namespace {
// A span that reaches past the last column ends there.
double spanWidth(const QList<double> &widths, int col, int span)
{
    double w = 0;
    for (int c = col; c < col + span && c < widths.size(); ++c)
        w += widths[c];
    return w;
}
} // namespace

// A fixed height holds even if the text needs more. Otherwise the row is as high as its highest
// cell, at least one line of the current font, with the cell spacing added above and below.
double cPrintDoc::rowHeight(int r) const
{
    const Row &row = m_table.rows[r];
    if (row.height > 0)
        return row.height;
    double h = LineHeight(m_font);
    for (int c = 0; c < row.cells.size(); ++c) {
        const Cell &cell = row.cells[c];
        // What spans several rows has more than this row to stand in, so it does not make this one
        // higher.
        if (cell.rowSpan > 1)
            continue;
        const double w = spanWidth(m_table.widths, c, cell.colSpan) - 2 * kCellPad;
        if (cell.image >= 0) {
            const QSizeF s = NaturalSize(m_images.At(cell.image));
            // A picture counts with its natural height, or less when it has to shrink to the
            // column: 3000 by 2000 in a column 1500 wide needs 1000. The padding taken off w above
            // is added back for this.
            if (s.width() > 0)
                h = qMax(h, qMin(s.height(), s.height() * (w + 2 * kCellPad) / s.width()));
        }
        if (cell.text.isEmpty())
            continue;
        const cPageFont f = cellFont(cell);
        const bool wrap = cell.wrap < 0 ? m_table.wordWrap : cell.wrap == 1;
        const int lines = int(layoutLines(cell.text, f, w, wrap).size());
        h = qMax(h, LineHeight(f) * lines);
    }
    return h + 2 * m_cellSpacing;
}

// Needs m_table.heights filled for the whole table, as a spanning cell adds up rows still to come.
// Within a cell the order is background, picture, text, edge, so later items lie over earlier
// ones. rowsOnPage limits how far up spans are looked for.
void cPrintDoc::drawRow(int r, double top, double left, int rowsOnPage)
{
    const Row &row = m_table.rows[r];
    double x = left;
    for (int c = 0; c < row.cells.size(); ++c) {
        const double colW = m_table.widths.value(c);
        const Cell &cell = row.cells[c];
        // A cell covered by a span to its left or above draws nothing of its own.
        bool covered = false;
        for (int rr = qMax(0, r - rowsOnPage); rr <= r && !covered; ++rr) {
            const Row &above = m_table.rows[rr];
            for (int cc = 0; cc <= c && cc < above.cells.size(); ++cc) {
                if (rr == r && cc == c)
                    continue;
                const Cell &o = above.cells[cc];
                // A cell reaches this one if its spans pass both the row and the column: one at
                // row 2, column 0 with spans of 2 and 2 covers row 3, column 1, since 2 + 2 > 3
                // and 0 + 2 > 1.
                if (rr + o.rowSpan > r && cc + o.colSpan > c) {
                    covered = true;
                    break;
                }
            }
        }
        if (covered) {
            // A covered cell still takes up its column's width, or the cells after it would move
            // to the left.
            x += colW;
            continue;
        }
        const double w = spanWidth(m_table.widths, c, cell.colSpan);
        double h = 0;
        for (int rr = r; rr < r + cell.rowSpan && rr < m_table.heights.size(); ++rr)
            h += m_table.heights[rr];
        const QRectF box(x, top, w, h);
        if (cell.back.isValid()) {
            cPageItem bg;
            bg.kind = cPageItem::Rect;
            bg.rect = box;
            bg.penStyle = 5;
            bg.fillColor = cell.back;
            add(std::move(bg));
        }
        if (cell.image >= 0) {
            const QImage img = m_images.At(cell.image);
            const QRectF inner = box.adjusted(kCellPad, m_cellSpacing, -kCellPad, -m_cellSpacing);
            QSizeF s = NaturalSize(img);
            // Also enlarges: a small picture grows until it fills the cell in one direction, while
            // rowHeight() counted only its natural height.
            s.scale(inner.size(), Qt::KeepAspectRatio);
            cPageItem pic;
            pic.kind = cPageItem::Picture;
            pic.image = cell.image;
            pic.rect =
                QRectF(inner.center().x() - s.width() / 2, inner.center().y() - s.height() / 2, s.width(), s.height());
            add(std::move(pic));
        }
        if (!cell.text.isEmpty()) {
            const cPageFont f = cellFont(cell);
            const bool wrap = cell.wrap < 0 ? m_table.wordWrap : cell.wrap == 1;
            // The same width and wrapping as in rowHeight(), so the number of lines matches the
            // height that was set aside.
            const QStringList lines = layoutLines(cell.text, f, w - 2 * kCellPad, wrap);
            const QFontMetricsF fm = faceEntry(f).metrics;
            const double lh = LineHeight(f);
            const int code = cell.align >= 0                      ? cell.align
                             : m_table.colAlign.value(c, -1) >= 0 ? m_table.colAlign[c]
                                                                  : m_textAlign;
            const QRectF inner = box.adjusted(kCellPad, m_cellSpacing, -kCellPad, -m_cellSpacing);
            double y = inner.top();
            const double laid = lh * lines.size();
            if (vAlign(code) == 1)
                y += (inner.height() - laid) / 2;
            else if (vAlign(code) == 2)
                y += inner.height() - laid;
            const QColor color = cell.fore.isValid() ? cell.fore : m_textColor;
            for (const QString &line : lines) {
                const double lw = TextMeasures::Program().Advance(f, fm, line);
                double lx = inner.left();
                if (hAlign(code) == 1)
                    lx += (inner.width() - lw) / 2;
                else if (hAlign(code) == 2)
                    lx += inner.width() - lw;
                addTextLine(lx, y, line, f, color);
                y += lh;
            }
        }
        // Border 0 has no cell edges, and border 4 has only the outer box that EndTable() draws; a
        // ruling other than 0 brings the edges back in both cases.
        if ((m_table.border != 0 && m_table.border != 4) || m_table.ruling != 0) {
            cPageItem edge;
            edge.kind = cPageItem::Rect;
            edge.rect = box;
            edge.penWidth = m_penWidth;
            edge.penColor = m_penColor;
            edge.penStyle = m_penStyle;
            add(std::move(edge));
        }
        x += colW;
    }
}

void cPrintDoc::EndTable()
{
    if (!m_table.open)
        return;
    // Closed at once, so a second call does nothing. The content stays and can still be read with
    // TableCellValue(), but the next TableCell() or AddTable() starts a new table.
    m_table.open = false;
    double total = 0;
    for (double w : std::as_const(m_table.widths))
        total += w;
    double left = m_marginLeft;
    // Only right alignment moves the table; centred ones start at the left margin like the rest.
    if (hAlign(m_textAlign) == 2)
        left = PageWidth() - m_marginRight - total;
    // All heights come before the first row is drawn: the page break test and the cells that span
    // rows need them.
    m_table.heights.clear();
    for (int r = 0; r < m_table.rows.size(); ++r)
        m_table.heights.append(rowHeight(r));
    const bool paged = !m_singlePage && m_overlay < 0;
    const double pageBottom = PageHeight() - m_marginBottom;
    // A table that starts too near the bottom for its first row begins on the next page; at the top of a page
    // the row stays, as no page would hold it.
    if (paged && !m_table.heights.isEmpty() && m_y > m_marginTop && m_y + m_table.heights[0] > pageBottom)
        NewPage();
    // After the possible page break, so that the record has the page and the top where the table
    // really starts.
    if (m_keepTables)
        keepTable(left);
    double top = m_y;
    double segmentTop = top;
    int rowsOnPage = 0;
    // The outer box for border 4, drawn once for each part of the table that stands on one page. A
    // part without height gets none.
    auto box = [&](double bottom) {
        if (m_table.border != 4 || bottom <= segmentTop)
            return;
        cPageItem edge;
        edge.kind = cPageItem::Rect;
        edge.rect = QRectF(left, segmentTop, total, bottom - segmentTop);
        edge.penWidth = m_penWidth;
        edge.penColor = m_penColor;
        edge.penStyle = m_penStyle;
        add(std::move(edge));
    };
    for (int r = 0; r < m_table.rows.size(); ++r) {
        const double h = m_table.heights[r];
        // The first row on a page is not moved again, so one higher than a whole page is drawn
        // where it is. With the limit at 15838, a row 300 high at 15600 would end at 15900 and
        // goes over.
        const bool breaks = paged && rowsOnPage > 0 && top + h > pageBottom;
        if (breaks) {
            // The box has to be closed before NewPage(): items go to the current page, and
            // afterwards it would land on the next one.
            box(top);
            NewPage();
            top = segmentTop = m_y;
            rowsOnPage = 0;
            // The header is repeated on the new page and counts as a row there, so the row that
            // caused the break follows it without another test.
            if (m_table.hasHeader && r > 0) {
                drawRow(0, top, left, 0);
                top += m_table.heights[0];
                ++rowsOnPage;
            }
        }
        drawRow(r, top, left, rowsOnPage);
        top += h;
        ++rowsOnPage;
    }
    box(top);
    m_y = top;
    m_x = m_marginLeft;
}

// Copies the body rows with font, colour, alignment and wrapping already resolved, so the record
// does not change with later settings. The header is left out, and heights and cells stay in step,
// one entry for each body row. Needs m_table.heights, so it runs after EndTable() has filled them.
void cPrintDoc::keepTable(double left)
{
    cTableRecord rec;
    rec.page = int(m_pages.size());
    rec.topLeft = QPointF(left, m_y);
    rec.border = m_table.border;
    rec.widths = m_table.widths;
    for (int r = m_table.hasHeader ? 1 : 0; r < m_table.rows.size(); ++r) {
        rec.heights.append(m_table.heights[r]);
        QList<cTableRecord::Cell> row;
        for (int c = 0; c < m_table.rows[r].cells.size(); ++c) {
            const Cell &cell = m_table.rows[r].cells[c];
            const cPageFont f = cellFont(cell);
            cTableRecord::Cell out;
            out.text = cell.text;
            out.align = cell.align >= 0                      ? cell.align
                        : m_table.colAlign.value(c, -1) >= 0 ? m_table.colAlign[c]
                                                             : m_textAlign;
            out.fontName = f.family;
            out.fontSize = f.pointSize;
            out.fore = cell.fore.isValid() ? cell.fore : m_textColor;
            out.wrap = cell.wrap < 0 ? m_table.wordWrap : cell.wrap == 1;
            out.rowSpan = cell.rowSpan;
            out.colSpan = cell.colSpan;
            row.append(out);
        }
        rec.cells.append(row);
    }
    m_keptTables.append(rec);
}

// --- the document file

bool cPrintDoc::SaveDoc(const QString &path) const
{
    // Writes beside the target and replaces it only on commit(), so a failed save leaves an
    // existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream s(&f);
    // Fixed on both sides, because Qt's own types may be written differently from one stream
    // version to another.
    s.setVersion(QDataStream::Qt_6_4);
    // LoadDoc() reads in exactly this order. Of the paper only the code is written, not a size set
    // in twips; the pages carry their own width and height.
    s << kFileMagic << kFileVersion << qint32(m_paper) << qint32(m_orientation) << m_fonts << m_images.Decoded()
      << m_pages;
    if (s.status() != QDataStream::Ok)
        return false;
    return f.commit();
}

// Reads the file into a document of its own first, so a file that does not load changes nothing
// here. An empty document also takes over the paper and orientation.
bool cPrintDoc::AppendDoc(const QString &path)
{
    cPrintDoc other;
    if (!other.LoadDoc(path))
        return false;
    if (m_pages.isEmpty()) {
        m_paper = other.m_paper;
        m_paperTwips = other.m_paperTwips;
        m_orientation = other.m_orientation;
    }
    // These lists translate indexes: position i holds the place here of the file's font or picture
    // i. If the file's font 0 is already number 3 here, its items change from 0 to 3.
    QList<qint32> fonts, images;
    for (const cPageFont &f : std::as_const(other.m_fonts))
        fonts << fontIndex(f);
    for (int i = 0; i < other.m_images.Count(); ++i)
        images << m_images.AddFrom(other.m_images, i);
    for (cPage p : std::as_const(other.m_pages)) {
        for (auto *list : {&p.items, &p.frame})
            for (cPageItem &i : *list) {
                // A negative index means the item has no font or picture. The others are in range,
                // since LoadDoc() checked them.
                if (i.font >= 0)
                    i.font = fonts[i.font];
                if (i.image >= 0)
                    i.image = images[i.image];
            }
        m_pages.append(p);
    }
    emit Growing();
    return true;
}

// Everything is read into local variables and checked before the first member changes, so each
// return of false leaves the document as it was.
bool cPrintDoc::LoadDoc(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0;
    s >> magic >> version;
    if (magic != kFileMagic || version != kFileVersion)
        return false;
    qint32 paper = 9, orientation = 0;
    QList<cPageFont> fonts;
    QList<QImage> images;
    QList<cPage> pages;
    s >> paper >> orientation >> fonts >> images >> pages;
    // A file that ends early or holds broken data shows only in the stream's status; the values
    // read up to there must not be used.
    if (s.status() != QDataStream::Ok)
        return false;
    // Every index a page holds must name a font or picture the file has.
    for (const cPage &p : std::as_const(pages))
        for (const auto *list : {&p.items, &p.frame})
            for (const cPageItem &i : *list)
                if (i.font >= fonts.size() || i.image >= images.size())
                    return false;
    m_paper = paper;
    // A size set in twips before would win over the paper code just read.
    m_paperTwips = QSizeF();
    m_orientation = orientation;
    m_fonts = fonts;
    m_images.Assign(images);
    m_pages = pages;
    // The loaded document counts as finished, and an overlay or frame begun before must not direct
    // new items into its pages.
    m_building = false;
    m_overlay = -1;
    m_inFrame = false;
    emit Growing();
    return true;
}
