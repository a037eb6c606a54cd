/*
 * Draws a flyer from text templates, one comma-separated instruction a line, onto the page
 * VsPreview points to. ChangeTemplate loads the texts for the four frame layouts. ReloadBackImage
 * then draws the company part and takes the frame positions from its first line, and
 * DocumentByTemplateEx draws the filled property slots over it, so the calls go in that order.
 * While a text runs, m_offsetX, m_offsetY, m_folder and mSlotRow tell the instructions where they
 * are drawn and which slot row the placeholders read. FrameType selects the texts, frames and slot
 * table used throughout.
 */
#include "flyers/cAdvTemplate.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/FileCase.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cLogger.h"
#include "data/MasterTables.h"
#include "data/RecordFields.h"
#include "data/SysLib.h"
#include "data/cImageObject.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "flyers/cFlyerLayout.h"
#include "print/cPrintDoc.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <cmath>

namespace {
// Key of column 0 in each slot table; its cell is "1" for a filled slot and "-1" for an empty one.
const QString kSelect = QStringLiteral("選択");
const QString kCrLf = QStringLiteral("\r\n");
// Frames on the page for FrameType 0 to 3. The count also names the template's subfolder and sets
// the number of rows in the slot table.
constexpr int kFrameCounts[] = {1, 2, 4, 8};
// Indexed by 種別 0 to 4, so the order must not change.
const char *const kKindFiles[] = {"Bukken_k.txt", "Bukken_m.txt", "Bukken_t.txt", "Bukken_z.txt", "Bukken_i.txt"};

// π as the drawing always took it.
constexpr double kPi = 3.14159;

// The leading number of a field, blanks and tabs anywhere dropped ("12.5mm" is 12.5).
double FieldNumber(QString text)
{
    text.remove(u' ').remove(u'\t');
    return Vb::Val(text);
}
qint16 FieldInt(const QString &text)
{
    return Vb::CInt(FieldNumber(text));
}

// A colour number, red in the low byte: decimal, or hexadecimal after "&H".
qint64 ColourNumber(const QString &field)
{
    // "&HFF" and "255" are both pure red here. This is the opposite byte order to RgbText; Rec and
    // LIN lines use this form and TXT lines the other.
    const QString t = Vb::Trim(field);
    if (t.startsWith(u"&H"_qs, Qt::CaseInsensitive)) {
        bool ok = false;
        const qint64 v = t.mid(2).toLongLong(&ok, 16);
        if (!ok)
            Err::Raise(13);
        return v;
    }
    return qint64(Vb::CDbl(t));
}

// An RGB text, red first: "&HFF0000" and "FF0000" are both red.
qint64 RgbText(const QString &field)
{
    // "FF8000" gives 255 + 256 * 128 + 0 = 33023. A text shorter than six digits leaves an empty
    // part, which HexByte refuses with error 13.
    QString t = field;
    t.remove(u"&H"_qs);
    const qint32 r = cAdvTemplate::HexByte(t.mid(0, 2));
    const qint32 g = cAdvTemplate::HexByte(t.mid(2, 2));
    const qint32 b = cAdvTemplate::HexByte(t.mid(4, 2));
    return r + 256 * g + 65536 * b;
}

// A path written in a template: '\' as '/', relative to the program folder, found ignoring letter case.
QString ResolvePath(QString path)
{
    // An empty result stands for "nothing there", for an empty path as well as for a missing file
    // or a folder; the caller then draws no picture.
    path.replace(u'\\', u'/');
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).isRelative())
        path = gAppPath + path;
    const QString found = FileCase::Find(path);
    return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

QString Number(double n)
{
    return Vb::CStr(n);
}

// Breaks a text at full-width blanks into lines no wider than the box, in the page's current font.
QString BreakAtBlanks(const cPrintDoc &doc, const QString &text, double width)
{
    // Words are added to the current line as long as it still fits. A blank at a break is replaced
    // by the line end, and a single word wider than the box stays whole on its own line. The
    // result depends on the font size, so it has to be made again after each change of size.
    const QStringList words = text.split(u'　');
    if (words.size() < 2)
        return text;
    QStringList lines{words.first()};
    for (int i = 1; i < words.size(); ++i) {
        const QString joined = lines.last() + u'　' + words[i];
        if (doc.TextWidth(joined) <= width)
            lines.last() = joined;
        else
            lines << words[i];
    }
    return lines.join(kCrLf);
}

void ShowError(const TvError &e)
{
    // Logged before the message box, which waits for the user.
    cLogger::Program().WarnOut(gComputerName + u".cAdvTemplate.AnalysisInstruction"_qs, e);
    Prompt::MsgBox(u"ErrNo："_qs + QString::number(e.Number()) + kCrLf + u"ErrDescription："_qs + e.Description(),
                   Mb::Critical, u"エラー情報"_qs);
}
} // namespace

cAdvTemplate::cAdvTemplate()
{
    QStringList columns;
    cDatabase db;
    cRecordset rs;
    // An error is only logged. The slot tables are then made with the columns gathered so far,
    // possibly none but 選択, and cell raises for a column they lack.
    const bool read = Err::Catch(
        [&] {
            mShellTv::OpenMainDatabase(db);
            // Only the field names of the result are used, not its rows.
            rs = db.OpenRecordset(cSQLStringX().SourceQuery(u"lst0"_qs) + u" WHERE B_物件.物件番号=0"_qs);
            for (int i = 0; i < rs.FieldCount(); ++i)
                columns << rs.FieldName(i);
        },
        [](const TvError &e) { cLogger::Program().WarnOut(gComputerName + u".cAdvTemplate.CreateSlotTables"_qs, e); });
    (void)read;
    // Runs after success and failure alike, since the error was caught above.
    mShellTv::CloseDaoObjects(&db, &rs);
    createSlotTables(columns);
}

cAdvTemplate::cAdvTemplate(const QStringList &columns)
{
    createSlotTables(columns);
}

void cAdvTemplate::createSlotTables(const QStringList &columns)
{
    for (int t = 0; t < 4; ++t) {
        SlotTable &table = mSlotTables[t];
        // 選択 is put in front of the given columns, so a real column has an index of at least 1;
        // SetDataByRecordset relies on that.
        table.Keys = QStringList{kSelect} + columns;
        table.Rows.clear();
        for (int k = 0; k < kFrameCounts[t]; ++k) {
            // Each row gets as many cells as there are keys, so an index found in Keys is valid in
            // the row too.
            QStringList row(table.Keys.size());
            row[0] = u"-1"_qs;
            table.Rows << row;
        }
    }
}

cPrintDoc &cAdvTemplate::page() const
{
    // Turns a missing preview into a TvError that the callers' Err::Catch can report, instead of a
    // null access.
    if (!VsPreview)
        Err::Raise(91);
    return *VsPreview;
}

// --- files

void cAdvTemplate::ChangeTemplate()
{
    // Each layout may report a bad first line once more after a new choice.
    m_layoutWarned = {};
    for (int t = 0; t < 4; ++t) {
        TemplateTexts &x = m_texts[t];
        x = TemplateTexts();
        // FrameType 2, for example, reads from B_Adv/<template>/4/. Only texts are loaded here;
        // the frame positions follow when ReloadBackImage runs the company text.
        x.FolderPath = gAppPath + u"B_Adv/"_qs + TemplateName + u'/' + QString::number(kFrameCounts[t]) + u'/';
        ReadTemplateFile(x.FolderPath + u"Company.txt"_qs, x.CompanyText);
        for (int k = 0; k < 5; ++k)
            ReadTemplateFile(x.FolderPath + QString::fromLatin1(kKindFiles[k]), x.KindTexts[k]);
    }
}

// CR LF or a lone CR ends a line; a lone LF stays inside it.
void cAdvTemplate::ReadTemplateFile(const QString &path, QString &text)
{
    // Cleared first, so a missing or unreadable file gives an empty text, which the drawing
    // methods skip.
    text.clear();
    const QString found = FileCase::Find(path);
    if (found.isEmpty())
        return;
    QFile f(found);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QString all = Cp932::Decode(f.readAll());
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i] != u'\r')
            continue;
        text += all.mid(start, i - start) + kCrLf;
        // Steps over the LF of a CR LF pair, which would otherwise begin the next line.
        if (i + 1 < all.size() && all[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A last line without an end gets one too, so RunInstructions can split at CR LF alone.
    if (start < all.size())
        text += all.mid(start) + kCrLf;
}

void cAdvTemplate::RunInstructions(const QString &text, int mode)
{
    // Mode 0 is the company text, whose first line is the frame layout; in mode 1, a property
    // kind's text, the first line is already an instruction.
    if (mode != 0 && mode != 1)
        return;
    QStringList lines = text.split(kCrLf);
    // The text ends with CR LF, so the split leaves an empty last element; run as an instruction
    // it would be reported as too short.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        if (mode == 0 && i == 0)
            ReadFrameLayout(lines[i]);
        else
            AnalysisInstruction(lines[i]);
    }
}

// A value that is not a number leaves the table of zeros and is reported once for each template choice.
void cAdvTemplate::ReadFrameLayout(const QString &line)
{
    // The line holds the common width and height, then left and top of each frame, in millimetres.
    // With two frames, "100,140,5,10,5,150" places both at left 5, tops 10 and 150, each 100 by
    // 140. Values beyond the last frame are ignored.
    const int t = qBound(0, int(FrameType), 3);
    const int n = kFrameCounts[t];
    QList<FrameRect> frames(n);
    const QStringList v = line.split(u',');
    const auto value = [&](int i, bool &bad) {
        bool ok = false;
        // A missing value reads as an empty text and so counts as bad too.
        const double d = Vb::Trim(v.value(i)).toDouble(&ok);
        if (!ok)
            bad = true;
        return ok ? d : 0.0;
    };
    bool bad = false;
    const double w = value(0, bad), h = value(1, bad);
    for (int i = 0; i < n; ++i)
        frames[i] = {value(2 + 2 * i, bad), value(3 + 2 * i, bad), w, h};
    if (bad) {
        // One bad value discards the whole table, but its length stays n, so drawFrames still
        // finds an entry for each slot.
        frames = QList<FrameRect>(n);
        if (!m_layoutWarned[t]) {
            m_layoutWarned[t] = true;
            ShowError(TvError(13, Err::StandardDescription(13)));
        }
    }
    m_frames[t] = frames;
}

qint32 cAdvTemplate::HexByte(const QString &two)
{
    bool ok = false;
    const qint32 v = two.toInt(&ok, 16);
    // toInt would also take a sign or surrounding blanks, which are no hex digits; hence the extra
    // tests. One digit alone passes: "F" is 15.
    if (two.isEmpty() || !ok || two.contains(u'-') || two.contains(u'+') || two.contains(u' '))
        Err::Raise(13);
    return v;
}

// --- instructions

void cAdvTemplate::AnalysisInstruction(const QString &line)
{
    // An error ends only this line: it is logged and shown, and RunInstructions goes on with the
    // next one.
    Err::Catch(
        [&] {
            const QStringList f = line.split(u',');
            // Fields 0 to 28 are read below by index.
            if (f.size() < 29)
                Err::Raise(9);
            // Every number in field order, so a bad one fails the line whatever its kind.
            const double ox = m_offsetX, oy = m_offsetY;
            const auto mm = [](double v) { return double(mShellTv::MmToTwips(v)); };
            // The frame's offset is added in millimetres before the conversion: x 10 in a frame at
            // left 105 lands at 115 mm. Width and height are sizes and take no offset.
            const double x1 = mm(FieldNumber(f[1]) + ox), y1 = mm(FieldNumber(f[2]) + oy);
            const double x2 = mm(FieldNumber(f[3]) + ox), y2 = mm(FieldNumber(f[4]) + oy);
            const double width = mm(FieldNumber(f[5])), height = mm(FieldNumber(f[6]));
            QList<double> corners;
            for (int i = 7; i <= 10; ++i)
                corners << mm(FieldNumber(f[i]));
            // The results are dropped; the calls are made for the error a bad number raises before
            // anything is drawn.
            for (int i : {11, 13, 14, 16, 18, 20, 21, 22, 24, 26, 27, 28})
                FieldInt(f[i]);
            const QString kind = f[0];
            // Expanded for each kind of line, so a placeholder naming a column the slot table
            // lacks fails the line even when its kind does not use the text.
            const QString text = ExpandPlaceholders(f[25]);
            cPrintDoc &d = page();
            if (kind == u"Rec"_qs) {
                drawRoundRect(QList<double>{x1, y1, x2, y2} + corners +
                              QList<double>{double(FieldInt(f[11])), double(ColourNumber(f[12])),
                                            double(FieldInt(f[13])), double(FieldInt(f[14])),
                                            double(ColourNumber(f[15]))});
            } else if (kind == u"LIN"_qs) {
                // A level line: both ends take y1, and the second y of the line is not used.
                d.SetPenStyle(FieldInt(f[13]));
                d.SetPenColor(ColourNumber(f[15]));
                d.SetPenWidth(double(FieldInt(f[14])));
                d.DrawLine(x1, y1, x2, y1);
            } else if (kind == u"TXT"_qs) {
                // Read before the test for an empty text, so a malformed colour is reported even
                // when there is nothing to write.
                const qint64 fill = RgbText(f[12]), lineColour = RgbText(f[15]), textColour = RgbText(f[23]);
                if (!text.isEmpty()) {
                    d.SetTextAlign(FieldInt(f[24]));
                    d.SetTextColor(textColour);
                    // The font has to be set before drawText, which measures the text in the
                    // page's current font.
                    d.SetFontName(f[19]);
                    d.SetFontSize(FieldInt(f[20]));
                    d.SetFontBold(FieldInt(f[21]) != 0);
                    d.SetFontItalic(FieldInt(f[22]) != 0);
                    d.SetPenStyle(FieldInt(f[13]));
                    d.SetPenColor(lineColour);
                    d.SetPenWidth(double(FieldInt(f[14])));
                    d.SetBrushColor(fill);
                    d.SetBrushStyle(FieldInt(f[11]));
                    drawText(f, text);
                    (void)x2;
                }
            } else if (kind == u"IMG"_qs || kind == u"PIC"_qs) {
                bool shade = FieldInt(f[18]) != 0;
                const bool pic = kind == u"PIC"_qs;
                // Debug mode gives a picture's place a fill and a line of its own and forces the
                // shading on.
                if (pic && DebugMode != 0) {
                    d.SetBrushStyle(6);
                    d.SetBrushColor(0xC0C0C0);
                    d.SetPenStyle(3);
                    shade = true;
                }
                // PIC takes its path from the text field after the placeholders are filled in, IMG
                // takes field 17 exactly as written.
                const QString file = ResolvePath(pic ? text : f[17]);
                if (!file.isEmpty()) {
                    // A path that leads to no file is passed over silently; a file that exists but
                    // is no picture is an error.
                    if (!QImageReader(file).canRead())
                        Err::Raise(481, u"ピクチャが不正です。"_qs);
                    d.DrawPictureFile(file, x1, y1, width, height, shade, FieldInt(f[16]));
                }
            }
            // The next instruction starts with text and pen colour 0 again, whatever this one set.
            resetTextAndLineColour();
        },
        ShowError);
}

void cAdvTemplate::drawText(const QStringList &f, const QString &text)
{
    // Fits the text into its box by one of three ways chosen by the fields, then draws it once.
    // AnalysisInstruction has already set font, pen and brush.
    cPrintDoc &d = page();
    const auto mm = [](double v) { return double(mShellTv::MmToTwips(v)); };
    const double x1 = mm(FieldNumber(f[1]) + m_offsetX), y1 = mm(FieldNumber(f[2]) + m_offsetY);
    const double w = mm(FieldNumber(f[5])), h = mm(FieldNumber(f[6]));
    const bool wrap = FieldInt(f[26]) != 0;
    const bool shrink = FieldInt(f[27]) == 1;
    const bool blanks = FieldInt(f[28]) == 1;
    bool shade = FieldInt(f[18]) != 0;
    // The same TextBox call as the drawing one at the end, but with the flag before shade on; its
    // result is the height that is compared with h.
    const auto measure = [&](const QString &t) { return d.TextBox(t, x1, y1, w, h, wrap, true, shade); };
    double measured = measure(text);
    if (DebugMode != 0) {
        d.SetBrushStyle(0);
        d.SetBrushColor(0xC0C0C0);
        d.SetPenStyle(3);
        shade = true;
    }
    const auto lower = [&] { d.SetFontSize(d.FontSize() - 1); };
    QString out = text;
    // Breaking at blanks comes first and shrinks as well, whether or not the shrink field is set.
    if (wrap && blanks) {
        for (;;) {
            // Broken again in each round, because a smaller font lets more words onto a line. From
            // 12 points the loop makes at most seven steps down to 5, where it stops even if the
            // text is still too high.
            out = BreakAtBlanks(d, text, w);
            if (measured <= h)
                break;
            lower();
            measured = measure(out);
            if (measured <= h || d.FontSize() <= 5)
                break;
        }
    } else if (wrap && shrink) {
        // Ordinary wrapping: only the height can be exceeded, so only that is tested.
        while (measured > h) {
            lower();
            measured = measure(text);
            if (d.FontSize() <= 5)
                break;
        }
    } else if (!wrap && shrink) {
        // Without wrapping the text must fit in width as well as height; the size goes down by one
        // until both hold or 5 is reached.
        if (d.TextWidth(text) > w || d.TextHeight(text) > h) {
            const double boxWidth = Vb::Round(w, 1);
            do
                lower();
            while (!((d.TextWidth(text) <= boxWidth && d.TextHeight(text) <= h) || d.FontSize() <= 5));
        }
    }
    // Differs from the given text only when it was broken at blanks.
    d.TextBox(out, x1, y1, w, h, wrap, false, shade);
}

// v: x1, y1, x2, y2, the four corner diameters, fill style, fill colour, line style, line width, line colour.
void cAdvTemplate::drawRoundRect(const QList<double> &v)
{
    cPrintDoc &d = page();
    const double x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3];
    // The fields hold diameters, while the arcs, pies and edges below work with radii.
    const double r1 = v[4] / 2, r2 = v[5] / 2, r3 = v[6] / 2, r4 = v[7] / 2;
    d.SetBrushColor(qint64(v[9]));
    d.SetBrushStyle(int(v[8]));
    d.SetPenStyle(int(v[10]));
    // The corners as quarter circles, each with its own radius.
    struct Corner
    {
        double cx, cy, r, from, to;
    };
    // Order: top left, bottom left, bottom right, top right. Angles grow counterclockwise from the
    // right, so the top left corner runs from a quarter to a half turn. The outline below goes
    // round in the same order.
    const Corner corners[] = {{x1 + r1, y1 + r1, r1, kPi / 2, kPi},
                              {x1 + r2, y2 - r2, r2, kPi, 3 * kPi / 2},
                              {x2 - r3, y2 - r3, r3, 3 * kPi / 2, 2 * kPi},
                              {x2 - r4, y1 + r4, r4, 0, kPi / 2}};
    const auto pen = d.PenStyle();
    // With a pen, the pies and the polygon would leave lines inside the shape where they meet.
    d.SetPenStyle(5); // the fill has no outline of its own
    for (const Corner &c : corners)
        if (c.r > 0)
            d.DrawPie(c.cx, c.cy, c.r, c.from, c.to);
    // The rectangle with a square notch at each corner, which the pies fill. For a box from 0,0 to
    // 100,60 with radii of 10 it starts 90 0, 90 10, 100 10, 100 50. A radius of 0 makes the
    // notch's points coincide and leaves a square corner.
    const double pts[][2] = {{x2 - r4, y1},      {x2 - r4, y1 + r4}, {x2, y1 + r4},      {x2, y2 - r3},
                             {x2 - r3, y2 - r3}, {x2 - r3, y2},      {x1 + r2, y2},      {x1 + r2, y2 - r2},
                             {x1, y2 - r2},      {x1, y1 + r1},      {x1 + r1, y1 + r1}, {x1 + r1, y1}};
    QStringList text;
    for (const auto &p : pts)
        text << Number(p[0]) + u' ' + Number(p[1]);
    d.DrawPolygon(text.join(u','));
    d.SetPenStyle(pen);

    d.SetBrushStyle(int(v[8]));
    // The outline needs the line style back, together with colour and width, which the fill did
    // not use.
    d.SetPenStyle(int(v[10]));
    d.SetPenColor(qint64(v[12]));
    d.SetPenWidth(v[11]);
    // The outline: corner, edge, corner, edge, and so round.
    const auto arc = [&](const Corner &c) {
        if (c.r > 0)
            d.DrawArc(c.cx, c.cy, c.r, c.from, c.to);
    };
    arc(corners[0]);
    // Each edge starts and ends where the neighbouring arcs do, so arcs and edges join without
    // overlapping.
    d.DrawLine(x1, y1 + r1, x1, y2 - r2);
    arc(corners[1]);
    d.DrawLine(x1 + r2, y2, x2 - r3, y2);
    arc(corners[2]);
    d.DrawLine(x2, y1 + r4, x2, y2 - r3);
    arc(corners[3]);
    d.DrawLine(x1 + r1, y1, x2 - r4, y1);
}

void cAdvTemplate::resetTextAndLineColour()
{
    page().SetTextColor(0);
    page().SetPenColor(0);
}

// --- pages

void cAdvTemplate::setupPageMargins()
{
    cPrintDoc &d = page();
    d.SetMarginLeft("5.5mm");
    d.SetMarginTop("5mm");
    d.SetMarginRight("5mm");
    d.SetMarginBottom("5mm");
    d.SetPenWidth(1);
    d.SetPenStyle(0);
}

void cAdvTemplate::ReloadBackImage()
{
    // Starts a new document for the chosen layout and draws the company part on it. Paper,
    // orientation and margins are set before StartDoc.
    cPrintDoc &d = page();
    d.SetPaperSize(9);
    d.SetOrientation(1);
    d.SetZoom(100);
    d.SetSinglePage(true);
    setupPageMargins();
    d.StartDoc();
    const int t = qBound(0, int(FrameType), 3);
    // The company text is placed on the page itself, not in a frame, so an offset left from the
    // last slot must not shift it.
    m_offsetX = m_offsetY = 0;
    m_folder = m_texts[t].FolderPath;
    if (!m_texts[t].CompanyText.isEmpty()) {
        // Marks that no property is in play: property placeholders become empty instead of reading
        // a slot row.
        mSlotRow = -1;
        RunInstructions(m_texts[t].CompanyText, 0);
    }
    setupPageMargins();
    d.EndDoc();
}

void cAdvTemplate::DocumentByTemplateEx()
{
    // Draws over the page ReloadBackImage finished, and needs the frames it read: while there are
    // none, each filled slot is logged and left out.
    cPrintDoc &d = page();
    d.StartOverlay(1);
    d.StartFrame();
    drawFrames();
    d.EndFrame();
    d.EndOverlay();
}

// A slot of a kind outside 0-4, or beyond the frames the layout line placed, is left out and logged.
void cAdvTemplate::drawFrames()
{
    const int t = qBound(0, int(FrameType), 3);
    m_offsetX = m_offsetY = 0;
    m_folder = m_texts[t].FolderPath;
    const SlotTable &table = mSlotTables[t];
    const int kindColumn = int(table.Keys.indexOf(u"種別"_qs));
    const int numberColumn = int(table.Keys.indexOf(u"物件番号"_qs));
    for (int i = 1; i <= table.Rows.size(); ++i) {
        const QStringList &row = table.Rows[i - 1];
        // Only slots marked as filled are drawn; an empty one keeps its place, since frames are
        // assigned by row and do not move up.
        if (row[0] != u"1"_qs)
            continue;
        // Reset for each slot, so that when the read below fails, the previous property's flags
        // are not used; picturePath then gives the substitute picture.
        mPublishUp = QList<bool>(1);
        mPublishMember = QList<qint32>(1);
        const qint32 number = numberColumn < 0 ? 0 : qint32(Vb::Round(Vb::Val(row[numberColumn])));
        mHasImageRows = false;
        Err::Catch(
            [&] { mHasImageRows = cImageObject::Program().Photo_KokaiDataSet(number, mPublishUp, mPublishMember); },
            [](const TvError &e) { cLogger::Program().WarnOut(gComputerName + u".cAdvTemplate.DrawFrames"_qs, e); });
        // A table without the 種別 column gives -1, which the range test below turns into a skipped
        // slot.
        const int kind = kindColumn < 0 ? -1 : int(Vb::Round(Vb::Val(row[kindColumn])));
        if (kind < 0 || kind > 4 || i > m_frames[t].size()) {
            // value() is used because kindColumn may be -1, where it returns an empty text.
            cLogger::Program().WarnOut(gComputerName + u".cAdvTemplate.DrawFrames: slot "_qs + QString::number(i) +
                                       u" skipped (種別 "_qs + row.value(kindColumn) + u")"_qs);
            continue;
        }
        // i counts from 1 and the frames from 0. These offsets move each coordinate of the kind's
        // text into the slot's frame.
        m_offsetX = m_frames[t][i - 1].Left;
        m_offsetY = m_frames[t][i - 1].Top;
        if (!m_texts[t].KindTexts[kind].isEmpty()) {
            // The row number counts from 1 for cell, which subtracts 1 again.
            mSlotRow = i;
            RunInstructions(m_texts[t].KindTexts[kind], 1);
        }
    }
    // Drawn last, so the mark lies over the slots' contents.
    if (SelectMode != 0)
        drawSelectedFrame();
}

void cAdvTemplate::drawSelectedFrame()
{
    const int t = qBound(0, int(FrameType), 3);
    cPrintDoc &d = page();
    // An index outside the frames marks nothing, but the colours are still reset.
    if (SelectIndex >= 0 && SelectIndex < m_frames[t].size()) {
        const FrameRect &r = m_frames[t][SelectIndex];
        const auto mmText = [](double v) { return Number(v) + u"mm"_qs; };
        // Blue, as colour numbers carry red in the low byte.
        d.SetPenColor(0xFF0000);
        d.SetBrushStyle(1);
        d.SetPenStyle(0);
        d.SetPenWidth("1mm");
        d.DrawRectangle(mmText(r.Left), mmText(r.Top), mmText(r.Left + r.Width), mmText(r.Top + r.Height));
    }
    resetTextAndLineColour();
}

bool cAdvTemplate::CheckRectEnvelopmentJudging(qint32 table, double x, double y, qint16 &frame) const
{
    // Table 0, the single frame, is refused along with numbers out of range; frame stays unchanged
    // whenever the result is false.
    if (table < 1 || table > 3)
        return false;
    const QList<FrameRect> &frames = m_frames[table];
    for (int i = 0; i < frames.size(); ++i) {
        const FrameRect &r = frames[i];
        // Position and frames are in millimetres and the edges belong to the frame: one at left 5
        // with width 100 still takes x 105. On an edge shared by two frames the first one wins.
        if (r.Left <= x && x <= r.Left + r.Width && r.Top <= y && y <= r.Top + r.Height) {
            frame = qint16(i);
            return true;
        }
    }
    return false;
}

// --- slots

void cAdvTemplate::SetDataByRecordset(qint32 table, qint32 frame, const RecordFields::cStoredRow &record)
{
    if (table < 0 || table > 3 || frame < 0 || frame >= mSlotTables[table].Rows.size())
        Err::Raise(9);
    SlotTable &t = mSlotTables[table];
    QStringList &row = t.Rows[frame];
    // This mark is what makes drawFrames draw the slot.
    row[0] = u"1"_qs;
    for (const QString &name : record.Columns()) {
        const int c = int(t.Keys.indexOf(name));
        // Columns the table does not know are passed over, and index 0 is kept out so that a
        // record cannot overwrite the mark. A table column the record lacks keeps its earlier
        // text; ClearBukkenData empties it.
        if (c > 0)
            row[c] = record.Text(name);
    }
}

void cAdvTemplate::ClearBukkenData(qint32 table, qint32 frame)
{
    if (table < 0 || table > 3 || frame < 0 || frame >= mSlotTables[table].Rows.size())
        Err::Raise(9);
    QStringList &row = mSlotTables[table].Rows[frame];
    // Column 0 goes back to "-1", so drawFrames passes the slot over.
    for (int c = 0; c < row.size(); ++c)
        row[c] = c == 0 ? u"-1"_qs : QString();
}

// --- placeholders

bool cAdvTemplate::GetFixedKeyFromText(const QString &text, QStringList &keys)
{
    // The shortest match is taken, so "[[ %a% ]][[ %b% ]]" gives two keys, not one. The blanks
    // inside the brackets are part of the form; without them a text is left as it is.
    static const QRegularExpression re(u"\\[\\[ \\%.*?\\% \\]\\]"_qs,
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    keys.clear();
    for (auto it = re.globalMatch(text); it.hasNext();)
        keys << it.next().captured(0);
    return !keys.isEmpty();
}

QString cAdvTemplate::ExpandPlaceholders(const QString &text)
{
    QString out = text;
    QStringList keys;
    if (GetFixedKeyFromText(text, keys)) {
        const QString logo = gAppPath + u"B_Icon/logo.bmp"_qs;
        // Values that belong to the page or the company and need no slot. They are looked up
        // before the property keys, so a name listed here hides a column of the same name. The
        // last pair has an empty name and is skipped by the search.
        const std::array<std::pair<const char *, QString>, 18> page = {{
            {"[[ %会社名% ]]", gCompanyName},
            {"[[ %会社住所% ]]", gCompanyAddress},
            {"[[ %会社TEL% ]]", gCompanyTel},
            {"[[ %会社FAX% ]]", gCompanyFax},
            {"[[ %会社EMAIL% ]]", gCompanyEmail},
            {"[[ %会社URL% ]]", gCompanyUrl},
            {"[[ %免許% ]]", gCompanyNoteLines[0]},
            {"[[ %会員1% ]]", gCompanyNoteLines[1]},
            {"[[ %会員2% ]]", gCompanyNoteLines[2]},
            {"[[ %会員3% ]]", gCompanyNoteLines[3]},
            {"[[ %有効期限% ]]", DeadlineDate},
            {"[[ %有効期限ヘッダ% ]]", DeadlineDate.isEmpty() ? QString() : u"有効期限："_qs},
            {"[[ %タイトル% ]]", TitleCaption},
            {"[[ %ロゴ% ]]", logo},
            {"[[ %背景% ]]", m_folder + u"BackImage.jpg"_qs},
            {"[[ %デバッグ写真% ]]", m_folder + u"DPicture.jpg"_qs},
            {"[[ %デバッグ間取% ]]", m_folder + u"DMadori.jpg"_qs},
            {"", QString()},
        }};
        for (const QString &key : keys) {
            QString value;
            bool found = false;
            for (const auto &[name, v] : page) {
                if (*name && key == QString::fromUtf8(name)) {
                    value = v;
                    found = true;
                    break;
                }
            }
            // In the company text a key not listed above ends up empty.
            if (!found && mSlotRow != -1) {
                QString name = key;
                // "[[ %価格% ]]" becomes "価格" once the marks are removed and the blanks trimmed.
                name.remove(u'[').remove(u']').remove(u'%');
                value = propertyKey(Vb::Trim(name));
            }
            // Replaces each occurrence at once, so a key that appears twice finds nothing left the
            // second time.
            out.replace(key, value);
        }
    }
    // Drops one line end at the end, such as a closing 改行 placeholder leaves.
    if (out.endsWith(kCrLf))
        out.chop(2);
    return out;
}

QString cAdvTemplate::cell(const QString &key) const
{
    const int t = qBound(0, int(FrameType), 3);
    const SlotTable &table = mSlotTables[t];
    const int c = int(table.Keys.indexOf(key));
    // An unknown column, or no current slot, raises an error naming the column, and the
    // instruction being run is given up.
    if (c < 0 || mSlotRow < 1 || mSlotRow > table.Rows.size())
        Err::Raise(9, u"列 "_qs + key + u" がありません。"_qs);
    return table.Rows[mSlotRow - 1][c];
}

QString cAdvTemplate::AreaToTsubo(const QString &area)
{
    const double n = Vb::Val(area);
    if (n <= 0)
        return {};
    // Cut off after two decimals, not rounded: 50.5 gives 15.276 and so 15.27.
    return Vb::CStr(mShellTv::TruncateDecimalsVar(n * Vb::Sng(0.3025), 2));
}

QString cAdvTemplate::RoadContactText(const QString &key) const
{
    // The digit after 接道 selects the numbered columns, so 接道2 reads 接道方向2, 幅員2 and so on. With 南,
    // 4, a set position, 公道 and 8 the text is 南側幅員4ｍ位置指定公道に8ｍ接面; empty parts are left out.
    const QString n = key.mid(2);
    const QString direction = cell(u"接道方向"_qs + n), width = cell(u"幅員"_qs + n);
    const QString position = cell(u"位置指定"_qs + n), kind = cell(u"接道種別"_qs + n);
    const QString frontage = cell(u"接面"_qs + n);
    QString out;
    if (!direction.isEmpty())
        out += direction + u"側"_qs;
    // Tested after rounding, so a width of 0.4 is not shown.
    if (Vb::Round(Vb::Val(width)) > 0)
        out += u"幅員"_qs + width + u"ｍ"_qs;
    if (!position.isEmpty())
        out += u"位置指定"_qs;
    if (!kind.isEmpty())
        out += kind;
    if (Vb::Val(frontage) > 0)
        out += u"に"_qs + frontage + u"ｍ接面"_qs;
    return out;
}

QString cAdvTemplate::GetSlotImagePath(qint32 number, qint32 slot, qint32 cls, bool web, qint32 member, qint32 kind)
{
    return cFlyerLayout::GetPanelPhotoPath(number, slot, cls, web, member, kind);
}

QString cAdvTemplate::picturePath(const QString &name) const
{
    qint32 slot = -1;
    if (name == u"地図"_qs) {
        slot = 9;
    } else {
        // The picture names map to gaps in the slot numbers: 間取1-2 are slots 1-2, 間取3-4 are 11-12,
        // 写真1-5 are 4-8 and 写真6-20 are 13-27; 写真6 is 6 + 7 = 13. Another number leaves -1.
        const bool madori = name.startsWith(u"間取"_qs);
        const double k = Vb::Round(Vb::Val(name.mid(2)));
        if (madori && (k == 1 || k == 2))
            slot = qint32(k);
        else if (madori && (k == 3 || k == 4))
            slot = qint32(k) + 8;
        else if (!madori && k >= 1 && k <= 5)
            slot = qint32(k) + 3;
        else if (!madori && k >= 6 && k <= 20)
            slot = qint32(k) + 7;
    }
    // Comes before the range check, so a property without image rows gets the substitute picture
    // for each name.
    if (!mHasImageRows)
        return gAppPath + u"B_Jpeg/NoImage.bmp"_qs;
    // Catches a name without a slot as well as lists that are too short for it.
    if (slot < 0 || slot >= mPublishMember.size() || slot >= mPublishUp.size())
        Err::Raise(9);
    // The map is fetched as not for the web, whatever its flag says.
    const bool web = slot == 9 ? false : mPublishUp[slot];
    return GetSlotImagePath(qint32(Vb::Val(cell(u"物件番号"_qs))), slot, qint32(Vb::Val(cell(u"物件分類"_qs))), web,
                            mPublishMember[slot], qint32(Vb::Val(cell(u"種別"_qs))));
}

QString cAdvTemplate::propertyKey(const QString &name) const
{
    // n reads a column as a number and v as its text; both raise when the slot table lacks the
    // column.
    const auto n = [this](const char *column) { return Vb::Val(cell(QString::fromUtf8(column))); };
    const auto v = [this](const char *column) { return cell(QString::fromUtf8(column)); };
    const auto is = [&name](std::initializer_list<const char *> names) {
        for (const char *x : names)
            if (name == QString::fromUtf8(x))
                return true;
        return false;
    };
    // The key with its unit suffix taken off, when it has that suffix.
    const auto base = [&name](const QString &suffix) { return name.left(name.size() - suffix.size()); };

    if (name.startsWith(u"接道"_qs) && is({"接道1", "接道2", "接道3", "接道4"}))
        return RoadContactText(name);
    if (is({"価格", "坪単価", "年間収入", "修繕積立費", "管理費"})) {
        const double x = Vb::Val(cell(name));
        return x > 0 ? mShellTv::FormatAmount(x) : QString();
    }
    if (is({"価格(万円)", "坪単価(万円)", "年間収入(万円)", "修繕積立費(円)", "管理費(円)"})) {
        // The key's bracketed unit is cut off to find the column and written without brackets:
        // 価格(万円) reads 価格 and ends in 万円. A value of 0 or less shows neither number nor unit.
        const QString unit = name.endsWith(u"(万円)"_qs) ? u"(万円)"_qs : u"(円)"_qs;
        const double x = Vb::Val(cell(base(unit)));
        return x > 0 ? mShellTv::FormatAmount(x) + unit.mid(1, unit.size() - 2) : QString();
    }
    if (is({"車", "バス", "車2", "バス2", "車3", "バス3", "徒歩", "徒歩2", "徒歩3"})) {
        const double x = Vb::Val(cell(name));
        return x > 0 ? Number(x) : QString();
    }
    if (is({"車(分)", "バス(分)", "車2(分)", "バス2(分)", "車3(分)", "バス3(分)", "徒歩(分)", "徒歩2(分)",
            "徒歩3(分)"})) {
        const double x = Vb::Val(cell(base(u"(分)"_qs)));
        return x > 0 ? Number(x) + u"分"_qs : QString();
    }
    if (is({"土地面積", "建物面積", "バルコニ面積"}))
        return Vb::Val(cell(name)) > 0 ? cell(name) : QString();
    if (is({"土地面積(㎡)", "建物面積(㎡)", "バルコニ面積(㎡)"})) {
        // The area is shown as stored, not as a reformatted number; the number only decides
        // whether it is shown.
        const QString s = cell(base(u"(㎡)"_qs));
        return Vb::Val(s) > 0 ? s + u"㎡"_qs : QString();
    }
    // An empty private road shows nothing; a stored 0 shows as 0.
    if (is({"私道面積", "私道面積(㎡)"})) {
        const QString s = v("私道面積");
        if (s.isEmpty() || Vb::Val(s) < 0)
            return {};
        return name == u"私道面積"_qs ? s : s + u"㎡"_qs;
    }
    if (is({"土地面積(坪)", "建物面積(坪)", "バルコニ面積(坪)"})) {
        const QString s = cell(base(u"(坪)"_qs));
        return Vb::Val(s) > 0 ? AreaToTsubo(s) + u"坪"_qs : QString();
    }
    if (name == u"私道面積(坪)"_qs) {
        const double x = n("私道面積");
        return x > 0 ? AreaToTsubo(v("私道面積")) + u"坪"_qs : x == 0 ? u"0坪"_qs : QString();
    }
    if (name == u"現状・予想利回り(％)"_qs)
        return v("現状・予想") + (n("利回り") > 0 ? v("利回り") + u"％"_qs : QString());
    if (is({"建ぺい率1", "容積率1", "建ぺい率2", "容積率2", "利回り"}))
        return Vb::Val(cell(name)) > 0 ? cell(name) : QString();
    if (is({"建ぺい率1(％)", "容積率1(％)", "建ぺい率2(％)", "容積率2(％)", "利回り(％)"})) {
        const QString s = cell(base(u"(％)"_qs));
        return Vb::Val(s) > 0 ? s + u"％"_qs : QString();
    }
    if (name == u"部屋数間取"_qs) {
        if (!(n("部屋数") > 0 && !v("間取").isEmpty()))
            return {};
        // 3, LDK and S give 3LDK＋S. Without a room count or a 間取 nothing is shown, even if 間取予備 is
        // filled.
        return v("部屋数") + v("間取") + (v("間取予備").isEmpty() ? QString() : u"＋"_qs + v("間取予備"));
    }
    if (name == u"物件番号"_qs)
        return mShellTv::AddBukkenText(u"B"_qs + SysLib::GetSyubetuCode(qint32(n("種別"))) + v("物件番号"));
    if (name == u"消費税(括弧)"_qs)
        return v("消費税").isEmpty() ? QString() : u"("_qs + v("消費税") + u")"_qs;
    if (is({"物件コード", "消費税", "種目", "沿線", "駅名", "住所1", "取引態様", "建物構造", "用途地域1", "用途地域2",
            "現況", "管理形態", "地目", "都市計画", "地勢", "号室"}))
        return cell(name);
    if (name == u"特色"_qs) {
        const QString s = v("特色");
        return s.isEmpty() ? QString() : u"■"_qs + QString(s).replace(u"、"_qs, u"　■"_qs);
    }
    if (name == u"階建詳細"_qs) {
        const double floors = n("階建"), floor = n("地上階");
        // The two parts are independent: 10 and 3 give 10階建3階部分, and a missing one is left out.
        return (floors > 0 ? Number(floors) + u"階建"_qs : QString()) +
               (floor > 0 ? Number(floor) + u"階部分"_qs : QString());
    }
    if (name == u"和暦築年月"_qs)
        return mShellTv::EraCodeToText(v("和暦築年月"));
    if (name == u"引渡時期"_qs) {
        const QString t = Vb::Trim(v("引渡時期")), d = Vb::Trim(v("引渡年月"));
        // The date is used only when the timing is 期日指定 or empty; another timing is shown as it
        // stands, even if a date is stored.
        if (!d.isEmpty() && (t == u"期日指定"_qs || t.isEmpty())) {
            // Both are year/month/day texts with leading zeros, so comparing them as text compares
            // the dates. A day already past shows 即時; today still shows as a date.
            if (Clock::Today().toString(u"yyyy/MM/dd"_qs) > d)
                return u"即時"_qs;
            return SysLib::FormatEraYear(Vb::CInt(d.left(4)), Vb::CInt(d.mid(5, 2)), u"gggee"_qs) + u"年"_qs +
                   d.mid(5, 2) + u"月"_qs + mShellTv::DayToJun(d.right(2));
        }
        return t;
    }
    if (name == u"最寄種別"_qs)
        return Vb::Trim(v("バス停種別"));
    if (name == u"最寄情報"_qs) {
        const QString s = Vb::Trim(v("バス停名")) + u"より"_qs + Vb::Trim(v("バス停手段"));
        // With neither name nor means only より is left, which counts as empty. Otherwise 駅前, 徒歩 and
        // 5 give 駅前より徒歩5分.
        if (n("バス停時間") > 0 && s != u"より"_qs)
            return s + Vb::Trim(v("バス停時間") + u"分"_qs);
        return {};
    }
    if (name == u"物件名"_qs)
        return Vb::Trim(v("物件名"));
    if (name == u"バス徒歩車(分)"_qs) {
        // Bus goes before walking and walking before car. With a bus time the walk counts as the
        // way from the stop: 10 and 5 give バス10分 停歩5分.
        const double b = n("バス"), w = n("徒歩"), c = n("車");
        if (b > 0)
            return u"バス"_qs + Number(b) + u"分 停歩"_qs + (w > 0 ? Number(w) : QString()) + u"分"_qs;
        if (w > 0)
            return u"徒歩"_qs + Number(w) + u"分"_qs;
        if (c > 0)
            return u"車"_qs + Number(c) + u"分"_qs;
        return {};
    }
    if (name == u"種別"_qs) {
        const double k = n("種別");
        // Only a whole number inside the kind table is used as an index; anything else shows
        // nothing.
        if (k >= 0 && k <= 4 && k == std::floor(k) && int(k) < gKindTable.size())
            return gKindTable[int(k)].種別;
        return {};
    }
    if (name == u"改行"_qs)
        return kCrLf;
    if ((name.startsWith(u"写真"_qs) || name.startsWith(u"間取"_qs)) || name == u"地図"_qs)
        return picturePath(name);
    // An unknown name gives an empty text, so its placeholder disappears from the page without an
    // error.
    return {};
}
