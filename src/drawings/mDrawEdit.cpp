/*
 * Makes the drawing editor's decisions in functions that keep no state of their own: callers pass
 * in an item or document and get back a value or a changed object. The mode picks a row from
 * constant tables for canvas size, default files and built-in band. A drag takes its handle number
 * from HitHandle, goes through repeated MoveItem or ResizeItem steps and ends in NormalizeItem,
 * which clears the negative sides resizing can leave. Stacking changes work on the list from
 * ItemRows and update list and document together. IsModified reads the stored file into a second
 * document and lets SameDrawing judge the two.
 */
#include "drawings/mDrawEdit.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "data/mShellTvFormat.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace mDrawEdit {
namespace {
using Utf8Text::S;

struct Mode
{
    float width, height;
    const char *ems;
    const char *band;
};
// The row index is the mode itself, 0 to 4, so the order of the rows is fixed.
const Mode kModes[] = {
    {196, 155, "DefaultCSN.ems", ""},
    {249, 30, "DefaultCSC.ems", "DrawCompany.dcf"},
    {286, 28, "DefaultCSA2.ems", "DrawADV2.dcf"},
    {144, 27.5f, "DefaultCSA4.ems", "DrawADV4.dcf"},
    {95, 52.5f, "DefaultCSA8.ems", "DrawADV8.dcf"},
};

const char *const kCompanyKeys[] = {"License", "Member1", "Member2", "Member3", "URL",
                                    "Email",   "Company", "Address", "Tel",     "Fax"};

// The ten placeholders of each mode's band: left, top and size, in the order of kCompanyKeys.
struct BandText
{
    const char *left, *top, *size;
};
struct BandLayout
{
    // Left, top, width and height, held as text because they go into the band file unchanged.
    const char *logo[4];
    BandText texts[10];
};
// Starts at mode 1, since mode 0 has no band: mode 3 reads kBands[2]. DefaultBand pairs the texts
// with kCompanyKeys by index, so reordering one list means reordering the other.
const BandLayout kBands[] = {
    {{"150", "228.45", "2010", "1206"},
     {{"2325", "45", "8"},
      {"5730", "45", "8"},
      {"2325", "330", "8"},
      {"5730", "330", "8"},
      {"9120", "45", "9"},
      {"9120", "330", "9"},
      {"2325", "570", "26"},
      {"2325", "1140", "11"},
      {"2325", "1455", "9"},
      {"5730", "1455", "9"}}},
    {{"315", "270", "1753", "1050"},
     {{"2325", "0", "9"},
      {"6370", "0", "9"},
      {"2325", "225", "9"},
      {"6370", "225", "9"},
      {"10415", "0", "9"},
      {"10415", "225", "9"},
      {"2325", "465", "26"},
      {"2325", "1035", "10"},
      {"2325", "1335", "9"},
      {"6370", "1335", "9"}}},
    {{"0", "615", "1252", "750"},
     {{"0", "0", "8"},
      {"4080", "0", "8"},
      {"0", "200", "8"},
      {"4080", "200", "8"},
      {"1320", "1100", "8"},
      {"1320", "1300", "8"},
      {"1320", "375", "14"},
      {"1320", "675", "9"},
      {"1320", "900", "8"},
      {"3120", "900", "8"}}},
    {{"165", "1060", "600", "360"},
     {{"180", "180", "9"},
      {"180", "420", "9"},
      {"180", "630", "9"},
      {"180", "840", "9"},
      {"180", "1920", "9"},
      {"180", "2160", "9"},
      {"810", "1130", "11"},
      {"180", "1460", "9"},
      {"180", "1680", "9"},
      {"1900", "1680", "9"}}},
};

QString mmText(double twips)
{
    // Two decimals are written even for whole numbers, so the stripping stops at the point at the
    // latest: 567 twips give "10.00", then "10.", then "10". Without the point the loop would also
    // eat the zero of 10.
    QString s = QString::number(Vb::Round(twips / 56.7, 2), 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // A tiny negative length can come out as "-0.00", which the stripping turns into "-0".
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

qint32 findRow(const QList<ItemRow> &rows, const QString &key)
{
    for (qsizetype r = 0; r < rows.size(); ++r)
        if (rows[r].key == key)
            return qint32(r);
    return -1;
}

// Exchanges the Order of rows a and b, in the rows and their items, then the rows themselves.
void exchange(cDrawObject &doc, QList<ItemRow> &rows, qsizetype a, qsizetype b)
{
    std::swap(rows[a].order, rows[b].order);
    for (const qsizetype r : {a, b}) {
        // The rows already carry each other's Order here, so the items just copy it. A row whose
        // key finds no item still changes place in the list.
        if (cDrawObject::ItemPtr item = doc.FindItem(0, rows[r].key)) {
            item->SetOrder(rows[r].order);
            item->SetAction(item->Action() | 2);
        }
    }
    rows.swapItemsAt(a, b);
}

// The file names of the non-fixed images of one drawing or band file.
QStringList imageNames(const QString &file)
{
    QStringList names;
    cDrawObject doc;
    doc.SetFileName(file);
    try {
        doc.ReadDrawFile(true);
    } catch (...) {
        // An unreadable file refers to nothing that can be told.
    }
    // Whatever the document holds after a failed read still counts. Backslashes become slashes,
    // the separator Qt's path functions work with, and the lower case lets UnusedBandImages match
    // names by plain comparison.
    for (const cDrawObject::ItemPtr &i : doc.Items())
        if (i->ObjectType() == 0 && !i->Flags())
            names << QFileInfo(QString(i->Path()).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName().toLower();
    return names;
}
} // namespace

bool IsMode(int mode)
{
    return mode >= 0 && mode <= 4;
}

QString Caption(int mode)
{
    return mode == 0 ? S("図面作成") : S("会社帯設定");
}

bool CanvasMm(int mode, float &width, float &height)
{
    if (!IsMode(mode))
        return false;
    width = kModes[mode].width;
    height = kModes[mode].height;
    return true;
}

QString DefaultCharaSet(int mode)
{
    // A mode outside 0 to 4 falls back to the file of mode 0, whereas BandFile answers such a mode
    // with an empty string.
    return gAppPath + QStringLiteral("B_Draw/") + QLatin1String(kModes[IsMode(mode) ? mode : 0].ems);
}

QString BandFile(int mode)
{
    if (mode < 1 || mode > 4)
        return {};
    return gAppPath + QStringLiteral("B_Draw/") + QLatin1String(kModes[mode].band);
}

QString WorkBandFile()
{
    return gAppPath + QStringLiteral("B_Draw/dmy.txt");
}

CompanyItems LoadCompanyItems(const QString &systemFile)
{
    CompanyItems items;
    cPrivateProfile p;
    p.SetFileName(systemFile);
    p.SetSectionName(QStringLiteral("Printer"));
    p.SetDefault(QStringLiteral("***"));
    for (const char *key : kCompanyKeys) {
        p.SetKeyName(QLatin1String(key));
        // Each key gets an entry even when it is not set, so the list has all ten. With no system
        // file the marker is filled in without a lookup.
        items.append({QLatin1String(key), systemFile.isEmpty() ? QStringLiteral("***") : p.GetString()});
    }
    return items;
}

QString ReplaceCompanyText(const CompanyItems &items, const QString &text, int mode)
{
    if (text.isEmpty())
        return {};
    const QString sought = Vb::Trim(text);
    for (const CompanyEntry &e : items) {
        if (Vb::Trim(e.key).compare(sought, Qt::CaseInsensitive) != 0)
            continue;
        // A firm's key without a value shows nothing, not the marker and not the key word.
        if (e.value == QLatin1String("***"))
            return {};
        // The captions test the untrimmed text, while the entry was matched trimmed: "tel" gives
        // "TEL : " and the value, but " Tel " gives the bare value.
        const auto is = [&text](const char *k) { return text.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
        if (is("Tel"))
            return QStringLiteral("TEL : ") + e.value;
        if (is("Fax"))
            return QStringLiteral("FAX : ") + e.value;
        if (is("URL"))
            return (mode == 2 ? QStringLiteral("URL  : ") : QStringLiteral("URL : ")) + e.value;
        if (is("Email"))
            return QStringLiteral("Email : ") + e.value;
        return e.value;
    }
    return text;
}

QList<ItemRow> ItemRows(const cDrawObject &doc)
{
    QList<ItemRow> rows;
    for (const cDrawObject::ItemPtr &i : doc.Items())
        rows.append({i->Name(), i->Order(), i->Number(), i->Key(), i->Index()});
    // The sort is stable, so items with the same Order keep the sequence they have in the
    // document.
    std::stable_sort(rows.begin(), rows.end(), [](const ItemRow &a, const ItemRow &b) { return a.order < b.order; });
    return rows;
}

void MosttopItemOrder(cDrawObject &doc, QList<ItemRow> &rows, const QString &key)
{
    qint32 r = findRow(rows, key);
    if (r < 0)
        return;
    // Neighbour by neighbour, so the other items keep their relative order and the same set of
    // Order values stays in use. Raising C in A 1, B 2, C 3 gives A 1, C 2, B 3 and then C 1, A 2,
    // B 3.
    for (; r >= 1; --r)
        exchange(doc, rows, r, r - 1);
    doc.Replace(1);
}

void MostbottomItemOrder(cDrawObject &doc, QList<ItemRow> &rows, const QString &key)
{
    qint32 r = findRow(rows, key);
    if (r < 0)
        return;
    for (; r < rows.size() - 1; ++r)
        exchange(doc, rows, r, r + 1);
    doc.Replace(1);
}

qint32 RoundTwips(double v)
{
    return qint32(Vb::Round(v));
}

qint32 Px(double twips, int unit)
{
    // At 15 twips per pixel 567 gives 37 (37.8 cut off), and -10 gives 0 because integer division
    // drops towards zero. A unit of 0 or less counts as 15, which also keeps the division defined.
    return RoundTwips(twips) / (unit > 0 ? unit : 15);
}

QList<HandleRect> Handles(const cDrawItem &item, int unit)
{
    // Half a handle's side is 3 pixels: at 15 twips per pixel each handle reaches 45 twips either
    // way from its centre.
    const float h = 3.0f * float(unit);
    const float l = item.dstLeft(), t = item.dstTop(), w = item.dstWidth(), ht = item.dstHeight();
    const float xs[3] = {l, l + w / 2, l + w};
    const float ys[3] = {t, t + ht / 2, t + ht};
    // Column and row of each handle in xs and ys; the centre is left out. HitHandle and ResizeItem
    // rely on these index numbers, so the sequence cannot change alone.
    static const int places[8][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    QList<HandleRect> out;
    const int count = item.ObjectType() == 0 ? 8 : 1;
    for (int n = 0; n < count; ++n) {
        const float cx = xs[places[n][0]], cy = ys[places[n][1]];
        out.append({cx - h, cy - h, cx + h, cy + h});
    }
    return out;
}

int HitHandle(const QList<HandleRect> &hs, float x, float y, float m)
{
    const auto in = [x, y](float l, float t, float r, float b) { return x >= l && x <= r && y >= t && y <= b; };
    // The lowest number wins where areas overlap, so on a very small image the top left corner is
    // found before the others.
    for (int n = 0; n < hs.size(); ++n) {
        const HandleRect &s = hs[n];
        bool hit = false;
        // Fewer than eight handles means the single one of a text, which is tested like a corner.
        // This test must come first, because the side branches read hs[2], hs[5] and hs[7].
        if (hs.size() < 8 || n == 0 || n == 2 || n == 5 || n == 7)
            hit = in(s.left - m, s.top - m, s.right + m, s.bottom + m);
        else if (n == 1)
            hit = in(hs[0].right, s.top - m, hs[2].left, s.bottom + m);
        else if (n == 6)
            hit = in(hs[5].right, s.top - m, hs[7].left, s.bottom + m);
        else if (n == 3)
            hit = in(s.left - m, hs[0].bottom, s.right + m, hs[5].top);
        else if (n == 4)
            hit = in(s.left - m, hs[2].bottom, s.right + m, hs[7].top);
        if (hit)
            return n;
    }
    return -1;
}

void MoveItem(cDrawItem &item, float x, float y, float grabX, float grabY, float innerWidth, float innerHeight)
{
    // Just the edge in the direction of travel is checked. With size 300 and inner 1000, a wanted
    // 800 becomes 700 when moving right, and a wanted -20 becomes 0 when moving left. An item that
    // starts at -50 may stop at -20 on its way back in.
    const auto axis = [](float wanted, float old, float size, float inner) {
        if (wanted >= old)
            return wanted + size > inner ? inner - size : wanted;
        return wanted < 0 ? 0.0f : wanted;
    };
    // The grab offset is the pointer's distance from the item's corner, so the item does not jump
    // to the pointer when a drag begins.
    item.SetdstLeft(axis(x - grabX, item.dstLeft(), item.dstWidth(), innerWidth));
    item.SetdstTop(axis(y - grabY, item.dstTop(), item.dstHeight(), innerHeight));
}

void ResizeItem(cDrawItem &item, int handle, float x, float y)
{
    const float l = item.dstLeft(), t = item.dstTop(), w = item.dstWidth(), h = item.dstHeight();
    const auto clamp = [](float v) { return v > 0 ? v : 0.0f; };
    const bool left = handle == 0 || handle == 3 || handle == 5;
    const bool top = handle == 0 || handle == 1 || handle == 2;
    const bool right = handle == 2 || handle == 4 || handle == 7;
    const bool bottom = handle == 5 || handle == 6 || handle == 7;
    // The opposite edge stays put: with left 100 and width 200, x = 40 gives left 40 and width
    // 260, the right edge still at 300. The width is worked out from the clamped left, so a
    // pointer beyond 0 does not widen the item further.
    if (left) {
        item.SetdstLeft(clamp(x));
        item.SetdstWidth(l - item.dstLeft() + w);
    }
    // Dragging past the fixed edge gives a negative side, which stays that way during the drag:
    // left 100 and x = 40 give width -60. NormalizeItem turns it round.
    if (right)
        item.SetdstWidth(x - l);
    if (top) {
        item.SetdstTop(clamp(y));
        item.SetdstHeight(t - item.dstTop() + h);
    }
    if (bottom)
        item.SetdstHeight(y - t);
}

void NormalizeItem(cDrawItem &item, bool keepAspect)
{
    // Left 350 with width -50 becomes left 300 with width 50. This comes before the proportions,
    // whose check rejects sides of 0 or less.
    if (item.dstWidth() < 0) {
        const float l = item.dstLeft() - std::fabs(item.dstWidth());
        item.SetdstLeft(l > 0 ? l : 0);
        item.SetdstWidth(std::fabs(item.dstWidth()));
    }
    if (item.dstHeight() < 0) {
        const float t = item.dstTop() - std::fabs(item.dstHeight());
        item.SetdstTop(t > 0 ? t : 0);
        item.SetdstHeight(std::fabs(item.dstHeight()));
    }
    // An image without its own size has no proportions to keep.
    if (!keepAspect || item.dstWidth() <= 0 || item.dstHeight() <= 0 || item.srcWidth() == 0 || item.srcHeight() == 0)
        return;
    // The shorter side of the dragged rectangle is kept and the other follows from the image's own
    // size. For a 200 by 100 image, a 400 by 100 rectangle becomes 200 by 100, while a 100 by 100
    // one grows to 200 by 100.
    if (item.dstWidth() >= item.dstHeight())
        item.SetdstWidth(item.dstHeight() * item.srcWidth() / item.srcHeight());
    else
        item.SetdstHeight(item.dstWidth() * item.srcHeight() / item.srcWidth());
}

bool IsOutside(const cDrawItem &item, float canvasWidth, float canvasHeight, int unit)
{
    const double l = RoundTwips(item.dstLeft()), t = RoundTwips(item.dstTop());
    const double r = RoundTwips(item.dstLeft() + item.dstWidth()), b = RoundTwips(item.dstTop() + item.dstHeight());
    // Both edges are tested, so a small item lying fully on the canvas never counts as outside.
    // With unit 15 the limit is 75 twips: left -500 and width 560 leave 60 visible and count as
    // outside, while left 0 and width 60 do not.
    const double m = 5.0 * unit;
    return (t < 0 && b < m) || (l < 0 && r < m) || (t >= canvasHeight - m && b >= canvasHeight) ||
           (l >= canvasWidth - m && r >= canvasWidth);
}

QString PointText(const cDrawItem &item, int unit)
{
    // The millimetres come from the unrounded twips, not from the pixel count, so they keep
    // fractions that the pixels drop.
    return QStringLiteral(" %1 , %2 ( %3mm , %4mm )")
        .arg(Px(item.dstLeft(), unit))
        .arg(Px(item.dstTop(), unit))
        .arg(mmText(item.dstLeft()), mmText(item.dstTop()));
}

QString RectText(const cDrawItem &item, int unit)
{
    return QStringLiteral(" %1 x %2 ( %3mm , %4mm )")
        .arg(Px(item.dstWidth(), unit))
        .arg(Px(item.dstHeight(), unit))
        .arg(mmText(item.dstWidth()), mmText(item.dstHeight()));
}

void FindFreeTextLocation(const cDrawObject &doc, float width, float height, float canvasWidth, float canvasHeight,
                          int unit, float &left, float &top)
{
    const float s = 10.0f * float(unit);
    int c = 0, r = 0, n = 0;
    const QList<cDrawObject::ItemPtr> items = doc.Items();
    // One step per item is enough: each item can occupy one place at most and no place is visited
    // twice, so after passing as many taken places as there are items the next must be free. An
    // empty document gives 0, 0.
    for (qsizetype k = 0; k < items.size(); ++k) {
        const bool taken = std::any_of(items.begin(), items.end(), [&](const cDrawObject::ItemPtr &i) {
            return i->dstLeft() == s * float(c) && i->dstTop() == s * float(r);
        });
        if (!taken)
            break;
        ++c;
        ++r;
        // Room for the text, and a little below it, on the canvas.
        if (s * float(c) + width > canvasWidth || s * float(r) + height + 430 > canvasHeight) {
            // The next diagonal starts at the top again, one step further right: after the one
            // from (0, 0) comes the one from (1, 0), then (2, 0).
            ++n;
            c = n;
            r = 0;
        }
    }
    left = s * float(c);
    top = s * float(r);
}

void TakeStoredPlacement(cDrawObject &doc, const cDrawObject &stored)
{
    const QList<cDrawObject::ItemPtr> items = stored.Items();
    for (const cDrawObject::ItemPtr &mine : doc.Items()) {
        if (mine->ObjectType() != 0)
            continue;
        // The loop does not stop at a match, which is how the last one wins. An image whose Number
        // is not stored keeps its own rectangle.
        for (const cDrawObject::ItemPtr &s : items)
            if (s->ObjectType() == 0 && s->Number() == mine->Number()) {
                mine->SetdstLeft(s->dstLeft());
                mine->SetdstTop(s->dstTop());
                mine->SetdstWidth(s->dstWidth());
                mine->SetdstHeight(s->dstHeight());
            }
    }
}

bool SameDrawing(const cDrawObject &stored, const cDrawObject &edited)
{
    if (stored.Count() != edited.Count())
        return false;
    // Items are paired by position, so a changed stacking order shows up as differing fields;
    // Order itself is not compared. The equal counts checked above keep b[n] in range.
    const QList<cDrawObject::ItemPtr> a = stored.Items(), b = edited.Items();
    for (qsizetype n = 0; n < a.size(); ++n) {
        const cDrawItem &x = *a[n], &y = *b[n];
        if (x.ObjectType() != y.ObjectType() || x.Path() != y.Path() || x.dstLeft() != y.dstLeft() ||
            x.dstTop() != y.dstTop())
            return false;
        // The width and height of a text are left out of the comparison; its font size, wording,
        // colour and style decide.
        if (x.ObjectType() == 1 &&
            (x.Size() != y.Size() || x.Text() != y.Text() || x.Color() != y.Color() || x.Underline() != y.Underline() ||
             x.StrikeThrough() != y.StrikeThrough() || x.Italic() != y.Italic() || x.Bold() != y.Bold()))
            return false;
        if (x.ObjectType() == 0 && (x.Name() != y.Name() || x.Number() != y.Number() || x.dstWidth() != y.dstWidth() ||
                                    x.dstHeight() != y.dstHeight()))
            return false;
    }
    return true;
}

bool IsModified(const cDrawObject &edited, int mode, const QString &storedFile)
{
    QString file = storedFile;
    if (!QFileInfo::exists(file)) {
        // The work file stands in for the missing band file, so it has to hold the default band by
        // the time this runs.
        if (mode != 0 && edited.Count() == 11) {
            file = WorkBandFile();
        } else if (mode == 0 && edited.Count() == 1) {
            const cDrawItem &i = *edited.Item(1);
            // The comparison is exact, so it recognises the opening's image just when that was
            // placed with this same conversion and kept at its own size. Anything else goes on to
            // the comparison below.
            const float five = mShellTv::MmToTwips(QStringLiteral("5mm"));
            if (i.dstLeft() == five && i.dstTop() == five && i.dstWidth() == i.srcWidth() &&
                i.dstHeight() == i.srcHeight())
                return false;
        }
    }
    cDrawObject stored;
    stored.SetFileName(file);
    // A read that raises TvError does not end the check; other exceptions pass to the caller.
    try {
        stored.ReadDrawFile(true);
    } catch (const TvError &) {
        // What could be read counts; the rest differs.
    }
    return !SameDrawing(stored, edited);
}

bool AskStay(int mode)
{
    const QString what = mode == 0 ? S("図面") : S("会社帯設定");
    return Prompt::MsgBox(what + S("が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                   "操作を中止する場合は「いいえ」をクリックしてください。"),
                          Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, S("変更内容未登録")) == Mb::No;
}

QList<BandDefault> DefaultBand(int mode)
{
    QList<BandDefault> out;
    if (mode < 1 || mode > 4)
        return out;
    const BandLayout &b = kBands[mode - 1];
    // The pointers refer to string constants, so the result may be kept without copying the texts.
    // The logo has no key or size, and the texts have no width or height; those fields are null.
    out.append({nullptr, b.logo[0], b.logo[1], b.logo[2], b.logo[3], nullptr});
    for (int n = 0; n < 10; ++n)
        out.append({kCompanyKeys[n], b.texts[n].left, b.texts[n].top, nullptr, nullptr, b.texts[n].size});
    return out;
}

void WriteDefaultBand(const QString &file, int mode, const QString &font)
{
    const QList<BandDefault> band = DefaultBand(mode);
    if (band.isEmpty())
        return;
    QList<IniFile::Entry> e;
    const auto put = [&e](const QString &section, const char *key, const QString &value) {
        e.append({section, QLatin1String(key), value});
    };
    put(QStringLiteral("Global"), "Option", QStringLiteral("0"));
    // The count must match the sections written below, one logo and ten texts.
    put(QStringLiteral("Global"), "Count", QStringLiteral("11"));
    for (int n = 1; n <= 11; ++n) {
        const BandDefault &d = band[n - 1];
        const QString s = QStringLiteral("Object-%1").arg(n);
        put(s, "Order", QString::number(n));
        put(s, "ObjectType", n == 1 ? QStringLiteral("0") : QStringLiteral("1"));
        put(s, "Flags", QStringLiteral("True"));
        // The two kinds use different fields of the entry, so the null ones are not read here.
        if (n == 1) {
            put(s, "Left", QLatin1String(d.left));
            put(s, "Top", QLatin1String(d.top));
            put(s, "Width", QLatin1String(d.width));
            put(s, "Height", QLatin1String(d.height));
            put(s, "File", QStringLiteral("B_Icon\\Logo.bmp"));
            put(s, "Name", S("ロゴ"));
            put(s, "Number", QStringLiteral("0"));
        } else {
            // For a text the File entry holds the font name, not a path.
            put(s, "File", font);
            put(s, "Color", QStringLiteral("1"));
            for (const char *k : {"Underline", "StrikeThrough", "Italic", "Bold"})
                put(s, k, QStringLiteral("0"));
            put(s, "Left", QLatin1String(d.left));
            put(s, "Top", QLatin1String(d.top));
            put(s, "Size", QLatin1String(d.size));
            // The text stored is the key word, such as "Tel"; ReplaceCompanyText turns it into the
            // firm's value when it is shown.
            put(s, "Text", QLatin1String(d.key));
        }
    }
    IniFile::WriteStrings(file, e);
}

QString FreeBandImageName(const QString &folder, const QString &chosenFile)
{
    // Only the last extension is dropped, so "plan.a.png" leads to "plan.a.jpg".
    const QString base = QFileInfo(chosenFile).completeBaseName();
    const QDir dir(folder);
    const QStringList taken = dir.entryList(QDir::Files);
    // Letter case is ignored, so "Plan.JPG" in the folder also blocks "plan.jpg".
    const auto free = [&taken](const QString &name) {
        return std::none_of(taken.begin(), taken.end(),
                            [&name](const QString &t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
    };
    QString name = base + QStringLiteral(".jpg");
    // Numbering starts at 2, the plain name being the first. The name is only worked out, not
    // reserved: until the file is written, a second call returns the same one.
    for (int n = 2; !free(name); ++n)
        name = QStringLiteral("%1-%2.jpg").arg(base).arg(n);
    return name;
}

QStringList UnusedBandImages(const QStringList &inserted, const QString &drawFolder, const QStringList &otherFiles)
{
    const QDir dir(drawFolder);
    const QFileInfoList bands = dir.entryInfoList({QStringLiteral("*.dcf")}, QDir::Files);
    // With no band file there is nothing to judge the images by, and each of them would look
    // unused.
    if (bands.isEmpty())
        return {};
    QStringList used;
    // The text files are read as well, which takes in the work band file, so an image placed there
    // counts as used.
    for (const QFileInfo &f : dir.entryInfoList({QStringLiteral("*.dcf"), QStringLiteral("*.txt")}, QDir::Files))
        used << imageNames(f.filePath());
    for (const QString &f : otherFiles)
        used << imageNames(f);
    QStringList out;
    // Images that no longer exist are dropped from the answer, and the rest keep the order in
    // which they were inserted.
    for (const QString &image : inserted)
        if (!used.contains(QFileInfo(image).fileName().toLower()) && QFileInfo::exists(image))
            out << image;
    return out;
}

} // namespace mDrawEdit
