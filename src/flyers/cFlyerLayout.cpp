/*
 * Draws one flyer page of two, four or eight property panels, each filled from one database row. A
 * page driver walks its list of entry texts, queries the property of each usable entry and sends
 * the row through one shared panel routine that branches on the layout. Panel positions are
 * offsets from an origin derived from the page margins, but many tables inside a panel simply
 * continue at the left margin and current height left by the table before. The blocks therefore
 * have to be drawn in their given order, and the margins are reset between panels. The document
 * and the database have to be in place before a page is drawn.
 */
#include "flyers/cFlyerLayout.h"

#include "core/AppContext.h"
#include "core/FileCase.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/MasterTables.h"
#include "data/SysLib.h"
#include "data/cImageObject.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "flyers/FlyerLayoutParts.h"
#include "flyers/mFlyerFormat.h"
#include "print/cPrintDoc.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {
using F = mFlyerFormat::Road;
using FlyerLayoutParts::All;
using FlyerLayoutParts::CellPicture;
using FlyerLayoutParts::mm;
using FlyerLayoutParts::PictureFile;

// One property with its four cost rows, four road rows and both brokers; a property missing any of the cost or
// road rows finds no row.
const QString kPanelQuery =
    QStringLiteral("SELECT B_物件.*,Q_諸費用1.諸費用名1, Q_諸費用1.諸費用額1,Q_諸費用2.諸費用名2, Q_諸費用2.諸費用額2,"
                   "Q_諸費用3.諸費用名3, Q_諸費用3.諸費用額3,Q_諸費用4.諸費用名4, Q_諸費用4.諸費用額4,"
                   "Q_元付業者.元付業者名, Q_元付業者.元付業者Tel, Q_元付業者.元付業者Fax, Q_元付業者.元付業者Email,"
                   "Q_客付業者.客付業者名, Q_客付業者.客付業者Tel, Q_客付業者.客付業者Fax, Q_客付業者.客付業者Email,"
                   "Q_接道1.接道種別1, Q_接道1.位置指定1, Q_接道1.接道方向1, Q_接道1.幅員1, Q_接道1.接面1,"
                   "Q_接道2.接道種別2, Q_接道2.位置指定2, Q_接道2.接道方向2, Q_接道2.幅員2, Q_接道2.接面2,"
                   "Q_接道3.接道種別3, Q_接道3.位置指定3, Q_接道3.接道方向3, Q_接道3.幅員3, Q_接道3.接面3,"
                   "Q_接道4.接道種別4, Q_接道4.位置指定4, Q_接道4.接道方向4, Q_接道4.幅員4, Q_接道4.接面4 "
                   "FROM(((((((((B_物件 INNER JOIN Q_諸費用1 ON B_物件.物件番号 = Q_諸費用1.諸費用物件番号1)"
                   " INNER JOIN Q_諸費用2 ON B_物件.物件番号 = Q_諸費用2.諸費用物件番号2)"
                   " INNER JOIN Q_諸費用3 ON B_物件.物件番号 = Q_諸費用3.諸費用物件番号3)"
                   " INNER JOIN Q_諸費用4 ON B_物件.物件番号 = Q_諸費用4.諸費用物件番号4)"
                   " INNER JOIN Q_接道1 ON B_物件.物件番号 = Q_接道1.接道物件番号1)"
                   " INNER JOIN Q_接道2 ON B_物件.物件番号 = Q_接道2.接道物件番号2)"
                   " INNER JOIN Q_接道3 ON B_物件.物件番号 = Q_接道3.接道物件番号3)"
                   " INNER JOIN Q_接道4 ON B_物件.物件番号 = Q_接道4.接道物件番号4)"
                   " LEFT JOIN Q_元付業者 ON B_物件.元付業者No = Q_元付業者.元付業者番号)"
                   " LEFT JOIN Q_客付業者 ON B_物件.客付業者No = Q_客付業者.客付業者番号"
                   " WHERE 物件番号=?");

// The title bar and the panel are outlined 0.5 mm wide; a text keeps its glyphs 0.05 mm inside the outline's inner
// edge, where the eye still sees them clear of the line.
double OutlineInside()
{
    // Half of the outline lies inside the shape's edge, so this is 0.25 mm + 0.05 mm = 0.3 mm,
    // measured from the edge's centre line.
    return mm("0.5mm") / 2 + mm("0.05mm");
}

// The largest size, in half points from size down to 6, at which a one-line text set in the face and centred in
// its cell, whose rows start at top and are height high, keeps its glyphs at or below above and at or above below
// (page twips). The Windows faces the layouts were measured in left room at the given sizes; the CJK faces standing
// in for them reach further above and below their line.
double ClearFontSize(const cPrintDoc &d, const QString &text, const QString &face, double size, double top,
                     double height, double above, double below)
{
    // A blank text has no glyphs to keep clear and takes the wanted size unchanged.
    if (text.trimmed().isEmpty())
        return size;
    // The spacing is read from the document, so the caller must have set the cell spacing of its
    // table before asking for a size.
    const double spacing = d.CellSpacing();
    double fit = size;
    // The loop stops at 6 without testing it: a text that fits at no larger size gets 6 even if
    // its glyphs still cross a limit.
    for (; fit > 6; fit -= 0.5) {
        cPageFont f;
        f.family = face.trimmed().isEmpty() ? d.FontName() : face;
        f.pointSize = fit;
        f.bold = d.FontBold();
        f.italic = d.FontItalic();
        // The line is centred in what the row leaves after its spacing above and below, and the
        // ascent leads from the top of the line to its baseline. The glyph bounds are relative to
        // that baseline, so a negative top reaches above it. Face, bold and italic follow the
        // document, as the measured glyphs have to be the printed ones.
        const double baseline = top + spacing + (height - 2 * spacing - d.LineHeight(f)) / 2 + d.LineAscent(f);
        const QRectF ink = cPrintDoc::InkBounds(f, text);
        if (baseline + ink.top() >= above && baseline + ink.bottom() <= below)
            break;
    }
    return fit;
}

// The column names are UTF-8 literals in the source, hence the conversion before the lookup.
QString Col(const cRecordset &rs, const char *name)
{
    return rs.Text(QString::fromUtf8(name));
}

// The whole number of a kind text, or -1 for a fraction or a number out of range.
int KindNumber(const cRecordset &rs)
{
    // The range test comes before the cast, so a huge number never reaches int. A kind of 1.5
    // fails the truncation test and gives -1, which the callers treat as a kind without name, rows
    // or icons.
    const double x = Vb::Val(Col(rs, "種別"));
    return x == std::trunc(x) && x >= 0 && x <= 1000 ? int(x) : -1;
}

// The index is checked at both ends, so the -1 of KindNumber gives an empty name instead of
// reading outside the table.
QString KindName(int kind)
{
    return kind >= 0 && kind < gKindTable.size() ? gKindTable[kind].種別 : QString();
}

// The two words are compared first, in either case; anything else counts by its number. So "true"
// and "-1" are set, "FALSE" and "0" are not.
bool Flag(const QString &item)
{
    const QString t = item.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return Vb::Val(t) != 0;
}

// A Yes/No column: -1 (or any number but 0) and "True" are set.
bool YesNo(const QString &text)
{
    return Flag(text);
}

// Empty and non-numeric texts become 0 before the conversion can see them, so a road row without a
// width or frontage still yields a usable entry.
float Single(const QString &text)
{
    return !text.isEmpty() && Vb::IsNumeric(text) ? Vb::CSng(text) : 0.0f;
}

// The tax is only an addition in brackets: without an amount it is dropped, even when showTax is
// on, so the cell never shows a tax alone.
QString PriceText(const cRecordset &rs, bool showTax)
{
    const QString amount = mFlyerFormat::FormatManYen(Col(rs, "価格"));
    const QString tax = Col(rs, "消費税");
    if (!amount.isEmpty() && showTax && !tax.isEmpty())
        return amount + u'(' + tax + u')';
    return amount;
}

// Reads the field as a variant because a Null has to be told from a number. Null, blank and
// non-numeric values all give an empty text, which leaves the value cell blank beside its printed
// label.
QString PrivateRoadText(const cRecordset &rs)
{
    const QVariant v = rs.Field(QStringLiteral("私道面積"));
    if (v.isNull() || !Vb::IsNumeric(v) || v.toString().trimmed().isEmpty())
        return {};
    return SysLib::FormatPriceText(Vb::CDbl(v), QStringLiteral("私道面積"), false);
}

// Gathers the numbered columns of the four joined road rows, for example 幅員1 to 幅員4, into entries
// 0 to 3 and has them formatted as one text. All four are passed on, filled or not.
QString RoadText(const cRecordset &rs)
{
    std::array<F, 4> roads;
    for (int n = 1; n <= 4; ++n) {
        const QString d = QString::number(n);
        F &r = roads[size_t(n - 1)];
        r.direction = rs.Text(QStringLiteral("接道方向") + d);
        r.width = Single(rs.Text(QStringLiteral("幅員") + d));
        r.kind = rs.Text(QStringLiteral("接道種別") + d);
        r.position = rs.Text(QStringLiteral("位置指定") + d);
        r.frontage = Single(rs.Text(QStringLiteral("接面") + d));
    }
    return mFlyerFormat::FormatRoadAccessText(roads);
}

// The extra part is attached with a full-width plus only to an existing layout text; when the room
// count and type give nothing, the extra is dropped as well.
QString LayoutText(const cRecordset &rs)
{
    QString text = mFlyerFormat::JoinIfPositive(Col(rs, "部屋数"), Col(rs, "間取"));
    const QString extra = Col(rs, "間取予備");
    if (!text.isEmpty() && !extra.isEmpty())
        text += u'＋' + extra;
    return text;
}

// The callers ask for the short form on the 8-up pages, where the value column is only 33 mm wide.
QString Structure(const cRecordset &rs, bool abbreviated)
{
    const QString s = Col(rs, "建物構造");
    return abbreviated ? mShellTv::AbbreviateStructure(s) : s;
}

QString BuiltText(const cRecordset &rs)
{
    return mShellTv::EraCodeToText(Col(rs, "和暦築年月"));
}

QString HandOver(const cRecordset &rs)
{
    return SysLib::FormatDesignatedDate(Col(rs, "引渡時期"), Col(rs, "引渡年月"));
}

QString CoverageRatio(const cRecordset &rs)
{
    return mFlyerFormat::FormatPercentPair(Col(rs, "建ぺい率1"), Col(rs, "建ぺい率2"));
}

QString FloorAreaRatio(const cRecordset &rs)
{
    return mFlyerFormat::FormatPercentPair(Col(rs, "容積率1"), Col(rs, "容積率2"));
}

// The 8-up pages give both ratios one row.
QString BothRatios(const cRecordset &rs)
{
    return CoverageRatio(rs) + QStringLiteral("　容積率　") + FloorAreaRatio(rs);
}

// The column holds a plain area; withTsubo asks the formatter for the tsubo figure too, which the
// rows here leave out for the balcony alone.
QString Area(const cRecordset &rs, const char *column, bool withTsubo)
{
    return mFlyerFormat::FormatAreaWithTsubo(Col(rs, column), withTsubo);
}
} // namespace

// The picture lists get one entry for each panel of their layout (mImage9 one more than the eight
// drawn), so a page can be drawn before the choices are filled in. The fonts and colours start
// from the defaults for the same reason, until ReadParameter replaces them.
cFlyerLayout::cFlyerLayout(cPrintDoc *doc)
    : mImage2_1(2), mImage2_2(2), mImage4_1(4), mImage4_2(4), mImage9(9), mIconFlags(6), mPublishUp(1),
      mPublishMember(1), m_doc(doc)
{
    cFlyerSettings::SetDefaults(mFlyerFonts, mFlyerColors, QString());
}

cFlyerLayout::~cFlyerLayout() = default;

// Starts from a new database object, so a second call does not build on the old connection. It has
// to run before a page driver, since every panel's query goes through this member.
void cFlyerLayout::OpenDatabase()
{
    mDatabase = cDatabase();
    mShellTv::OpenMainDatabase(mDatabase);
}

// All drawing goes through this reference. The assertion stops only debug builds, so a caller must
// have supplied a document before it draws.
cPrintDoc &cFlyerLayout::doc() const
{
    Q_ASSERT(m_doc);
    return *m_doc;
}

// --- settings

void cFlyerLayout::ReadParameter()
{
    // The settings can be read without a document: a temporary one then supplies the face name
    // that is handed to the reader.
    const QString face = m_doc ? m_doc->FontName() : cPrintDoc().FontName();
    cFlyerSettings::Read(mFlyerFonts, mFlyerColors, face);
}

// The user is told of a failure here, so a caller getting false need not show a message of its
// own.
bool cFlyerLayout::WriteParameter()
{
    if (cFlyerSettings::Write(mFlyerFonts, mFlyerColors))
        return true;
    Prompt::MsgBox(QStringLiteral("フォントと色の設定を保存できませんでした。"), Mb::OKOnly | Mb::Exclamation,
                   QStringLiteral("チラシ表示"));
    return false;
}

// --- page drivers

bool cFlyerLayout::parseEntry(const QString &entry, SlotEntry &out)
{
    // Entries come from the printing window; one that is not "<number>,<flag>,<flag>,<flag>" is left blank.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    // At least three commas are required; further items are ignored. out is written only after the
    // number has passed, so a refused entry leaves it as it was. For example "123,1,0,-1" gives
    // property 123 with the name shown, the second address part not hidden and the tax shown.
    if (entry.count(u',') < 3)
        return false;
    const QString number = mShellTv::GetCommaItem(entry, 0).trimmed();
    // Nine digits at most keep the value at 999999999 or below, which fits 32 bits, so the
    // conversion that follows cannot overflow.
    if (!whole.match(number).hasMatch())
        return false;
    out.number = number.toInt();
    out.showName = Flag(mShellTv::GetCommaItem(entry, 1));
    out.hideAddress2 = Flag(mShellTv::GetCommaItem(entry, 2));
    out.showTax = Flag(mShellTv::GetCommaItem(entry, 3));
    return true;
}

// Runs the draw callback once for each slot that has a usable entry and a database row. The slot
// number, not the count of drawn panels, is passed on, so an empty or refused entry leaves its own
// place blank and the later panels keep theirs. A list shorter than count reads as empty entries.
template <typename DrawPanel> void cFlyerLayout::drawSlots(const QStringList &list, int count, DrawPanel draw)
{
    for (int i = 0; i < count; ++i) {
        SlotEntry e;
        if (list.value(i).isEmpty() || !parseEntry(list.value(i), e))
            continue;
        // The property number is bound to the query's placeholder, not pasted into its text.
        cRecordset rs = mDatabase.OpenRecordset(kPanelQuery, {e.number});
        if (!rs.Eof()) {
            // The panel before has moved the left margin and changed the pen and the cell spacing,
            // so each panel starts from the page defaults again. The callback then sets its own
            // margins through the origin method.
            SetupPageMargins();
            draw(i, rs, e);
        }
        rs.Close();
    }
}

// Draws the two panels and then the company band. The colours, fonts and picture choices are taken
// by slot, so a panel keeps its own look when the other slot is empty.
void cFlyerLayout::Draw2UpPage(qint32 category, const QStringList &list, const QString &deadline)
{
    doc().SetSinglePage(true);
    // The panels are laid out for lines one em high.
    doc().SetEmLines(true);
    drawSlots(list, 2, [&](int i, const cRecordset &rs, const SlotEntry &e) {
        const QPointF o = Get2UpPanelOrigin(i);
        const size_t s = size_t(i);
        // value() returns a default choice when the list is shorter than the page, where indexing
        // would read past its end.
        const ImageChoice a = mImage2_1.value(i), b = mImage2_2.value(i);
        Draw2UpPanel(category, o.x(), o.y(), rs, e.showName, e.hideAddress2, e.showTax, mFlyerColors.Item[s],
                     mFlyerColors.Price[s], mFlyerColors.Back[s], mFlyerFonts.AdvItem2_[s], mFlyerFonts.AdvItem2C_[s],
                     mFlyerFonts.AdvPrice2_[s], mFlyerFonts.AdvPrice2C_[s], a.Index, a.Name, b.Index, b.Name);
    });
    // The last panel left its own margins, pen and spacing behind; they are reset before the
    // band's origin is worked out from the margins.
    SetupPageMargins();
    const QPointF o = Get2UpPanelOrigin(0);
    Draw2UpCompanyBand(o.x(), o.y(), deadline, mFlyerColors.Company);
}

// The header comes first, then the panels, the icon legend and the company band. Each part sets
// the margins anew because each one changes them.
void cFlyerLayout::Draw4UpPage(qint32 category, const QStringList &list, const QString &title, const QString &deadline,
                               qint32 printDate)
{
    doc().SetSinglePage(true);
    // The panels are laid out for lines one em high.
    doc().SetEmLines(true);
    SetupPageMargins();
    Draw4UpPageHeader(title, deadline, printDate);
    drawSlots(list, 4, [&](int i, const cRecordset &rs, const SlotEntry &e) {
        const QPointF o = Get4UpPanelOrigin(i);
        const size_t s = size_t(i);
        const ImageChoice a = mImage4_1.value(i), b = mImage4_2.value(i);
        Draw4UpPanel(category, o.x(), o.y(), rs, e.showName, e.hideAddress2, e.showTax, mFlyerColors.Title4_[s],
                     mFlyerColors.Detail4_[s], mFlyerFonts.AdvTitle4_[s], mFlyerFonts.AdvTitle4C_[s], a.Index, a.Name,
                     b.Index, b.Name);
    });
    SetupPageMargins();
    // The legend is placed from panel 1, the lower left one, and the band from panel 3, the lower
    // right one, whether or not those slots are filled.
    QPointF o = Get4UpPanelOrigin(1);
    Draw4UpIconLegend(category, o.x(), o.y());
    SetupPageMargins();
    o = Get4UpPanelOrigin(3);
    Draw4UpCompanyBand(o.x(), o.y(), mFlyerColors.Company);
}

// Works like the 4-up page with one picture per panel. The nine places of the grid hold eight
// panels, and the ninth is left for the company band.
void cFlyerLayout::Draw8UpPage(qint32 category, const QStringList &list, const QString &title, const QString &deadline,
                               qint32 printDate)
{
    doc().SetSinglePage(true);
    // The panels are laid out for lines one em high.
    doc().SetEmLines(true);
    SetupPageMargins();
    Draw8UpPageHeader(title, deadline, printDate);
    drawSlots(list, 8, [&](int i, const cRecordset &rs, const SlotEntry &e) {
        const QPointF o = Get8UpPanelOrigin(i);
        const size_t s = size_t(i);
        const ImageChoice a = mImage9.value(i);
        Draw8UpPanel(category, o.x(), o.y(), rs, e.showName, e.hideAddress2, e.showTax, mFlyerColors.Title[s],
                     mFlyerColors.Detail[s], mFlyerFonts.AdvTitle9_[s], mFlyerFonts.AdvTitle9C_[s], a.Index, a.Name);
    });
    SetupPageMargins();
    // Index 8 lies just past the last panel: column 8 / 3 = 2 and row 8 % 3 = 2, so the band
    // starts 191 mm to the right of and 118 mm below the first panel. The legend uses place 2, the
    // lowest panel of the first column.
    QPointF o = Get8UpPanelOrigin(8);
    Draw8UpCompanyBand(o.x(), o.y(), mFlyerColors.Company);
    SetupPageMargins();
    o = Get8UpPanelOrigin(2);
    Draw8UpIconLegend(category, o.x(), o.y());
}

// Besides returning a point, this sets the left, top and bottom margins and the text alignment of
// the document, and the result is read back from those margins in page units. Calling it has an
// effect even if the point is not used.
QPointF cFlyerLayout::origin(const char *left, const char *top, const char *bottom, double x, double y)
{
    cPrintDoc &d = doc();
    d.SetMarginLeft(left);
    d.SetMarginTop(top);
    d.SetMarginBottom(bottom);
    d.SetTextAlign(6);
    return {d.MarginLeft() + x, d.MarginTop() + y};
}

// Panel 1 starts 142 mm + 2 mm gap = 144 mm to the right; any other index gives the left panel.
QPointF cFlyerLayout::Get2UpPanelOrigin(int index)
{
    return origin("5.5mm", "5mm", "40mm", index == 1 ? mm("142mm") + mm("2mm") : 0.0, 0);
}

// The panels run down the columns: 0 and 1 on the left, 2 and 3 on the right. Index 3 lies 144 mm
// across and 78 + 2 = 80 mm down.
QPointF cFlyerLayout::Get4UpPanelOrigin(int index)
{
    const double x = index >= 2 ? mm("142mm") + mm("2mm") : 0.0;
    const double y = index % 2 == 1 ? mm("78mm") + mm("2mm") : 0.0;
    return origin("5.5mm", "14mm", "36mm", x, y);
}

// Three panels to a column, filled downwards with a 0.5 mm gap. Index 4 gives column 1 and row 1,
// so 95.5 mm across and 59 mm down.
QPointF cFlyerLayout::Get8UpPanelOrigin(int index)
{
    const int c = index / 3, r = index % 3;
    return origin("5.5mm", "14mm", "18mm", c * (mm("95mm") + mm("0.5mm")), r * (mm("58.5mm") + mm("0.5mm")));
}

// The common starting state for each page part. It also restores the border, the cell spacing and
// the pen, which the panels change, but not the brush or the font. It has to precede the origin
// methods, because it would overwrite the margins they set.
void cFlyerLayout::SetupPageMargins()
{
    cPrintDoc &d = doc();
    d.SetMarginLeft("5.5mm");
    d.SetMarginTop("5mm");
    d.SetMarginRight("5mm");
    d.SetMarginBottom("5mm");
    d.SetCellSpacing("0.2mm");
    d.SetTableBorder(0);
    d.SetPenWidth(1);
    d.SetPenStyle(0);
}

// --- panels

void cFlyerLayout::Draw2UpPanel(qint32 category, double originX, double originY, const cRecordset &record,
                                bool showName, bool hideAddress2, bool showTax, const QString &titleFill,
                                const QString &priceFill, const QString &panelFill, const QString &titleFont,
                                const QString &titleTextColour, const QString &priceFont,
                                const QString &priceTextColour, qint32 image1Index, const QString &image1Name,
                                qint32 image2Index, const QString &image2Name)
{
    // The values fill the panel by position, so their order must follow the order of its fields.
    // The panel keeps only a pointer to the record, which is enough because it lives no longer
    // than this call.
    const Panel p{TwoUp,
                  category,
                  originX,
                  originY,
                  &record,
                  showName,
                  hideAddress2,
                  showTax,
                  SysLib::GetSyubetuCode(KindNumber(record)),
                  {image1Index, image1Name},
                  {image2Index, image2Name},
                  panelFill};
    drawPanel(p, titleFill, priceFill, panelFill, titleFont, titleTextColour, priceFont, priceTextColour);
}

void cFlyerLayout::Draw4UpPanel(qint32 category, double originX, double originY, const cRecordset &record,
                                bool showName, bool hideAddress2, bool showTax, const QString &titleFill,
                                const QString &detailFill, const QString &titleFont, const QString &titleTextColour,
                                qint32 image1Index, const QString &image1Name, qint32 image2Index,
                                const QString &image2Name)
{
    // This layout has no price box: the second fill colours the area under the title bar, and the
    // price is set in the title face. The panel fill and the price font stay empty because only
    // the 2-up parts read them.
    const Panel p{FourUp,
                  category,
                  originX,
                  originY,
                  &record,
                  showName,
                  hideAddress2,
                  showTax,
                  SysLib::GetSyubetuCode(KindNumber(record)),
                  {image1Index, image1Name},
                  {image2Index, image2Name},
                  {}};
    drawPanel(p, titleFill, detailFill, QString(), titleFont, titleTextColour, QString(), QString());
}

void cFlyerLayout::Draw8UpPanel(qint32 category, double originX, double originY, const cRecordset &record,
                                bool showName, bool hideAddress2, bool showTax, const QString &titleFill,
                                const QString &detailFill, const QString &titleFont, const QString &titleTextColour,
                                qint32 imageIndex, const QString &imageName)
{
    // The second picture stays empty, since the photo table of this layout has a single picture
    // cell.
    const Panel p{EightUp,
                  category,
                  originX,
                  originY,
                  &record,
                  showName,
                  hideAddress2,
                  showTax,
                  SysLib::GetSyubetuCode(KindNumber(record)),
                  {imageIndex, imageName},
                  {},
                  {}};
    drawPanel(p, titleFill, detailFill, QString(), titleFont, titleTextColour, QString(), QString());
}

// The order matters. The head paints the filled shapes that the rest lies on; the location table
// sets the left margin and height from which the details, road and 2-up feature tables follow on.
// The footer's remarks box continues that flow too, before the footer row and the photos move to
// fixed places.
void cFlyerLayout::drawPanel(const Panel &p, const QString &titleFill, const QString &secondFill,
                             const QString &panelFill, const QString &titleFont, const QString &titleTextColour,
                             const QString &priceFont, const QString &priceTextColour)
{
    drawHead(p, titleFill, secondFill, panelFill, titleFont, titleTextColour, priceFont, priceTextColour);
    drawLocation(p);
    drawDetails(p);
    // Kinds 0, 2 and 3 get their road text as a separate row under the details on the 4-up and
    // 8-up pages. On the 2-up page it is one of the detail rows already, and kinds 1 and 4 show
    // none.
    const int kind = KindNumber(*p.record);
    if (p.layout != TwoUp && (kind == 0 || kind == 2 || kind == 3))
        DrawRoadAccessBlock(p);
    DrawFeatureBlock(p);
    DrawPanelFooter(p);
    DrawPanelPhotos(p);
}

// Draws the panel's shapes and heading texts. The 2-up layout has two boxes, one for the title and
// one for station and price, and leaves early; the others share one title bar with three cells.
void cFlyerLayout::drawHead(const Panel &p, const QString &titleFill, const QString &secondFill,
                            const QString &panelFill, const QString &titleFont, const QString &titleTextColour,
                            const QString &priceFont, const QString &priceTextColour)
{
    cPrintDoc &d = doc();
    const cRecordset &rs = *p.record;
    const bool two = p.layout == TwoUp;
    const bool eight = p.layout == EightUp;
    const double ox = p.originX, oy = p.originY;
    using cFlyerSettings::ColorValue;
    using cFlyerSettings::kWhite;

    d.SetCellSpacing(two ? "0.1mm" : "0.05mm");
    d.SetPenColor(0);
    d.SetPenWidth("0.5mm");
    d.SetBrushStyle(0);
    const char *radius = two ? "4mm" : "3mm";
    // Corners are given in millimetres from the panel's origin. The fill is a setting's text, with
    // white passed as the fallback colour.
    const auto shape = [&](const QString &fill, const char *x1, const char *y1, const char *x2, const char *y2) {
        d.SetBrushColor(ColorValue(fill, kWhite));
        d.DrawRectangle(ox + mm(x1), oy + mm(y1), ox + mm(x2), oy + mm(y2), radius, radius);
    };
    const auto all = [&](int setting, const QVariant &v) { d.TableCell(setting, All, All, v); };
    const auto cell = [&](int setting, int r, int c, const QVariant &v) { d.TableCell(setting, r, c, v); };
    const auto range = [&](int setting, int r1, int c1, int r2, int c2, const QVariant &v) {
        d.TableCell(setting, r1, c1, r2, c2, v);
    };
    const int kind = KindNumber(rs);
    // The kind name is shown for category 1 only. On a residential page it stays empty and 種目
    // takes its place.
    const QString kindName = p.category == 1 ? KindName(kind) : QString();
    const bool residential = p.category == 0;

    if (two) {
        // The panel's own shape has to be drawn first, because the title and price boxes are
        // painted on top of it.
        shape(panelFill, "0", "0", "142mm", "167mm");
        shape(titleFill, "3mm", "3mm", "63mm", "19mm");
        // The title: one joined cell of 種目 on a residential page, the kind name above 種目 otherwise.
        d.SetCellSpacing("0.5mm");
        d.SetMarginBottom("5mm");
        d.SetMarginLeft(ox + mm("3mm"));
        d.SetCurrentY(oy + mm("3mm"));
        d.StartTable();
        d.SetTableBorder(0);
        all(cPrintDoc::tcCols, 1);
        all(cPrintDoc::tcColWidth, QStringLiteral("60mm"));
        all(cPrintDoc::tcRows, 2);
        all(cPrintDoc::tcRowHeight, QStringLiteral("8mm"));
        // On a residential page the two 8 mm rows become one cell, so 種目 stands in the middle of
        // the 16 mm box; otherwise it goes into row 2 under the kind name.
        if (residential)
            cell(cPrintDoc::tcRowSpan, 1, 1, 2);
        cell(cPrintDoc::tcAlign, 1, 1, residential ? 7 : 4);
        cell(cPrintDoc::tcAlign, 2, 1, 1);
        d.TableCell(cPrintDoc::tcWordWrap, All, 1, true);
        all(cPrintDoc::tcFontName, titleFont);
        cell(cPrintDoc::tcFontSize, 1, 1, 12);
        cell(cPrintDoc::tcFontSize, 2, 1, 14);
        all(cPrintDoc::tcForeColor, ColorValue(titleTextColour, cFlyerSettings::kBlack));
        cell(cPrintDoc::tcText, 1, 1, kindName);
        cell(cPrintDoc::tcText, residential ? 1 : 2, 1, Col(rs, "種目"));
        d.EndTable();

        // The price box repeats the title box 19 mm lower, with the station above the price and
        // its own face and colour.
        shape(secondFill, "3mm", "22mm", "63mm", "38mm");
        d.SetCellSpacing("0.5mm");
        d.SetMarginLeft(ox + mm("3mm"));
        d.SetCurrentY(oy + mm("22mm"));
        d.StartTable();
        d.SetTableBorder(0);
        all(cPrintDoc::tcCols, 1);
        all(cPrintDoc::tcColWidth, QStringLiteral("60mm"));
        all(cPrintDoc::tcRows, 2);
        all(cPrintDoc::tcRowHeight, QStringLiteral("8mm"));
        cell(cPrintDoc::tcAlign, 1, 1, 4);
        cell(cPrintDoc::tcAlign, 2, 1, 1);
        d.TableCell(cPrintDoc::tcWordWrap, All, 1, true);
        all(cPrintDoc::tcFontName, priceFont);
        cell(cPrintDoc::tcFontSize, 1, 1, 12);
        cell(cPrintDoc::tcFontSize, 2, 1, 14);
        all(cPrintDoc::tcForeColor, ColorValue(priceTextColour, cFlyerSettings::kBlack));
        cell(cPrintDoc::tcText, 1, 1, Col(rs, "駅名"));
        cell(cPrintDoc::tcText, 2, 1, PriceText(rs, p.showTax));
        d.EndTable();
        return;
    }

    shape(titleFill, "0", "0", eight ? "95mm" : "142mm", eight ? "6mm" : "7mm");
    shape(secondFill, "0", eight ? "6mm" : "7mm", eight ? "95mm" : "142mm", eight ? "58.5mm" : "78mm");
    // The title bar's three cells over the whole panel; row 3 lies under the later blocks.
    d.SetMarginLeft(ox);
    d.SetCurrentY(oy);
    d.StartTable();
    d.SetTableBorder(0);
    all(cPrintDoc::tcCols, 5);
    // The columns add up to the panel's width: 1 + 3 × 31 + 1 = 95 mm, or 1 + 46.5 + 46.5 + 47 + 1
    // = 142 mm. A change to one needs a matching change to another.
    const QStringList widths = eight ? QStringList{"1mm", "31mm", "31mm", "31mm", "1mm"}
                                     : QStringList{"1mm", "46.5mm", "46.5mm", "47mm", "1mm"};
    for (int c = 1; c <= 5; ++c)
        d.TableCell(cPrintDoc::tcColWidth, All, c, widths[c - 1]);
    all(cPrintDoc::tcRows, 3);
    // Each of the first two rows is half the bar, 3 or 3.5 mm high, so that the middle column can
    // stack two texts while the station and the price span both rows. Row 3 fills the panel: 6 +
    // 52.5 = 58.5 mm or 7 + 71 = 78 mm.
    const double bar = mm(eight ? "6mm" : "7mm") / 2;
    cell(cPrintDoc::tcRowHeight, 1, All, bar);
    cell(cPrintDoc::tcRowHeight, 2, All, bar);
    cell(cPrintDoc::tcRowHeight, 3, All, double(mm(eight ? "52.5mm" : "71mm")));
    cell(cPrintDoc::tcRowSpan, 1, 2, 2);
    cell(cPrintDoc::tcRowSpan, 1, 4, 2);
    cell(cPrintDoc::tcColSpan, 3, 1, 5);
    d.TableCell(cPrintDoc::tcColAlign, All, 2, 6);
    d.TableCell(cPrintDoc::tcColAlign, All, 3, 7);
    d.TableCell(cPrintDoc::tcColAlign, All, 4, 8);
    range(cPrintDoc::tcWordWrap, All, 1, All, 5, true);
    all(cPrintDoc::tcFontName, titleFont);
    all(cPrintDoc::tcForeColor, ColorValue(titleTextColour, cFlyerSettings::kBlack));
    range(cPrintDoc::tcFontSize, 1, 2, 1, 4, eight ? 10 : 12);
    range(cPrintDoc::tcFontSize, 1, 3, 2, 3, eight ? 8 : 9);
    // Each text inside the bar's outline: the kind name below its top line, 種目 above its bottom line, the station
    // and the price between both.
    const double barTop = oy + OutlineInside(), barBottom = oy + 2 * bar - OutlineInside();
    // An infinite limit switches off one side of the test, for the two stacked texts that border
    // on only one edge of the bar.
    constexpr double none = std::numeric_limits<double>::infinity();
    const struct
    {
        int row, col;
        QString text;
        double size, above, below;
    } texts[] = {{1, 2, Col(rs, "駅名"), eight ? 10.0 : 12.0, barTop, barBottom},
                 {1, 3, kindName, eight ? 8.0 : 9.0, barTop, none},
                 {2, 3, Col(rs, "種目"), eight ? 8.0 : 9.0, -none, barBottom},
                 {1, 4, PriceText(rs, p.showTax), eight ? 10.0 : 12.0, barTop, barBottom}};
    for (const auto &t : texts) {
        // Only the middle column has single rows; the cells beside it are centred over the full
        // bar, so their fit is measured with twice the row height.
        const bool spans = t.col != 3;
        const double fit = ClearFontSize(d, t.text, titleFont, t.size, oy + (t.row - 1) * bar, spans ? 2 * bar : bar,
                                         t.above, t.below);
        // The sizes set for the whole range above remain in force unless the fit had to go lower.
        // The exact comparison works because an accepted first size is returned unchanged.
        if (fit != t.size)
            cell(cPrintDoc::tcFontSize, t.row, t.col, fit);
        cell(cPrintDoc::tcText, t.row, t.col, t.text);
    }
    d.EndTable();
}

// Sets the place of the text column for the whole panel. The left margin chosen here also serves
// the details and the tables after it, which set none themselves.
void cFlyerLayout::drawLocation(const Panel &p)
{
    cPrintDoc &d = doc();
    const cRecordset &rs = *p.record;
    const bool two = p.layout == TwoUp;
    const bool eight = p.layout == EightUp;
    // The text starts 43 mm down on the 2-up panel, 5 mm under the price box, and 1 mm under the
    // title bar on the others: 8 mm down on 4-up, 7 mm on 8-up.
    const double top = two ? mm("43mm") : mm(eight ? "6mm" : "7mm") + mm("1mm");
    d.SetMarginLeft(p.originX + mm(two ? "2mm" : "1mm"));
    d.SetCurrentY(p.originY + top);
    if (two)
        d.SetCellSpacing("0.1mm");
    // Opens a table with the two text columns and leaves it open; the caller fills it and has to
    // end it. It is shared so that the bus stop row lines up with the rows above.
    const auto start = [&](int rows) {
        d.StartTable();
        d.SetTableBorder(0);
        d.TableCell(cPrintDoc::tcCols, All, All, 2);
        d.TableCell(cPrintDoc::tcRows, All, All, rows);
        d.TableCell(cPrintDoc::tcColWidth, All, 1, QString::fromLatin1(eight ? "15mm" : "16mm"));
        d.TableCell(cPrintDoc::tcColWidth, All, 2, QString::fromLatin1(two ? "48mm" : eight ? "78mm" : "124mm"));
        d.TableCell(cPrintDoc::tcColAlign, All, 1, two ? 0 : 6);
        d.TableCell(cPrintDoc::tcColAlign, All, 2, 6);
        d.TableCell(cPrintDoc::tcWordWrap, All, 1, true);
        d.TableCell(cPrintDoc::tcWordWrap, All, 2, !two);
        d.TableCell(cPrintDoc::tcFontName, All, All, mFlyerFonts.Contents);
        if (eight) {
            d.TableCell(cPrintDoc::tcFontSize, 1, 1, 2, 2, 8);
        } else {
            d.TableCell(cPrintDoc::tcFontSize, All, 1, 9);
            d.TableCell(cPrintDoc::tcFontSize, All, 2, 9);
        }
    };
    start(2);
    d.TableCell(cPrintDoc::tcText, 1, 1, gWalkMode == 0 ? QStringLiteral("交通") : gStationName);
    // The 2-up column is only 48 mm wide and does not wrap, so the parts of the transport text are
    // separated by a line break there and by a blank elsewhere.
    d.TableCell(cPrintDoc::tcText, 1, 2,
                mFlyerFormat::FormatTransportText(Col(rs, "沿線"), Col(rs, "駅名"), Col(rs, "バス"), Col(rs, "徒歩"),
                                                  two ? QStringLiteral("\r\n") : QStringLiteral(" ")));
    d.TableCell(cPrintDoc::tcText, 2, 1, QStringLiteral("所在地"));
    d.TableCell(cPrintDoc::tcText, 2, 2,
                mFlyerFormat::FormatLocationText(p.showName, p.hideAddress2, YesNo(Col(rs, "地番")), Col(rs, "住所1"),
                                                 Col(rs, "住所2")));
    d.EndTable();

    // The 8-up panel has no bus stop row.
    if (eight)
        return;
    const QString bus = mShellTv::FormatBusText(Col(rs, "バス停名"), Col(rs, "バス停手段"), Col(rs, "バス停時間"));
    const QString busKind = Col(rs, "バス停種別");
    // The row needs both its text and its label. Without either, no table is started and the
    // details move up to take its place.
    if (bus.isEmpty() || busKind.isEmpty())
        return;
    start(1);
    d.TableCell(cPrintDoc::tcText, 1, 1, busKind);
    d.TableCell(cPrintDoc::tcText, 1, 2, bus);
    d.EndTable();
}

// Continues directly under the location tables. The kind decides which rows are written, the
// layout how many there are and how wide.
void cFlyerLayout::drawDetails(const Panel &p)
{
    cPrintDoc &d = doc();
    const bool two = p.layout == TwoUp;
    const bool eight = p.layout == EightUp;
    const int kind = KindNumber(*p.record);
    const bool shortKind = kind == 0 || kind == 2 || kind == 3;
    d.StartTable();
    d.SetTableBorder(0);
    d.TableCell(cPrintDoc::tcCols, All, All, 2);
    // The row count has to cover the last row that the kind's method writes. Kind 3 ends at row 13
    // on 2-up, 9 on 4-up and 8 on 8-up; kinds 1 and 4 need 10 on the smaller panels. Rows that a
    // kind leaves unwritten stay empty, such as 12 and 13 for kind 0 on 2-up.
    d.TableCell(cPrintDoc::tcRows, All, All, two ? 13 : shortKind ? (eight ? 8 : 9) : 10);
    d.TableCell(cPrintDoc::tcColWidth, All, 1, QString::fromLatin1(eight ? "15mm" : "16mm"));
    d.TableCell(cPrintDoc::tcColWidth, All, 2, QString::fromLatin1(two ? "48mm" : eight ? "33mm" : "40mm"));
    d.TableCell(cPrintDoc::tcColAlign, All, 1, two ? 0 : 6);
    d.TableCell(cPrintDoc::tcColAlign, All, 2, 6);
    d.TableCell(cPrintDoc::tcWordWrap, All, 1, true);
    d.TableCell(cPrintDoc::tcWordWrap, All, 2, !two);
    d.TableCell(cPrintDoc::tcFontName, All, All, mFlyerFonts.Contents);
    if (two) {
        d.TableCell(cPrintDoc::tcFontSize, All, 1, 9);
        d.TableCell(cPrintDoc::tcFontSize, All, 2, 9);
    } else {
        d.TableCell(cPrintDoc::tcFontSize, 1, 1, 10, 2, eight ? 8 : 9);
    }
    switch (kind) {
    case 0:
        kind0Rows(p);
        break;
    case 1:
        kind1Rows(p);
        break;
    case 2:
        kind2Rows(p);
        break;
    case 3:
        kind3Rows(p);
        break;
    case 4:
        kind4Rows(p);
        break;
    default: // no rows of its own: the table stays empty
        break;
    }
    d.EndTable();
}

// Writes into whichever table is open, so it may be called only between StartTable and EndTable,
// with a row inside the table's count. The label is printed even when the value is empty.
void cFlyerLayout::row(int r, const QString &label, const QString &value)
{
    doc().TableCell(cPrintDoc::tcText, r, 1, label);
    doc().TableCell(cPrintDoc::tcText, r, 2, value);
}

// The first six rows are common to all layouts. After them the 2-up panel has room for the use
// areas and the road text, while the 8-up panel joins both ratios in one row to end at row 8.
void cFlyerLayout::kind0Rows(const Panel &p)
{
    const cRecordset &rs = *p.record;
    row(1, QStringLiteral("土地面積"), Area(rs, "土地面積", true));
    row(2, QStringLiteral("建物面積"), Area(rs, "建物面積", true));
    row(3, QStringLiteral("私道面積"), PrivateRoadText(rs));
    row(4, QStringLiteral("間取"), LayoutText(rs));
    row(5, QStringLiteral("構造"), Structure(rs, p.layout == EightUp));
    row(6, QStringLiteral("築年月"), BuiltText(rs));
    switch (p.layout) {
    case TwoUp:
        row(7, QStringLiteral("用途地域"), mFlyerFormat::JoinUseAreas(Col(rs, "用途地域1"), Col(rs, "用途地域2")));
        row(8, QStringLiteral("建ぺい率"), CoverageRatio(rs));
        row(9, QStringLiteral("容積率"), FloorAreaRatio(rs));
        row(10, QStringLiteral("引渡"), HandOver(rs));
        row(11, QStringLiteral("接道情報"), RoadText(rs));
        break;
    case FourUp:
        row(7, QStringLiteral("建ぺい率"), CoverageRatio(rs));
        row(8, QStringLiteral("容積率"), FloorAreaRatio(rs));
        row(9, QStringLiteral("引渡"), HandOver(rs));
        break;
    case EightUp:
        row(7, QStringLiteral("建ぺい率"), BothRatios(rs));
        row(8, QStringLiteral("引渡"), HandOver(rs));
        break;
    }
}

void cFlyerLayout::kind1Rows(const Panel &p)
{
    const cRecordset &rs = *p.record;
    // The floor space of this kind is kept in the 建物面積 column; only the label differs from the
    // other kinds.
    row(1, QStringLiteral("専有面積"), Area(rs, "建物面積", true));
    row(2, QStringLiteral("バルコニ"), Area(rs, "バルコニ面積", false));
    row(3, QStringLiteral("間取"), LayoutText(rs));
    row(4, QStringLiteral("構造"), Structure(rs, p.layout == EightUp));
    row(5, QStringLiteral("階建"), mFlyerFormat::FormatFloorsText(Col(rs, "階建"), Col(rs, "地上階")));
    row(6, QStringLiteral("築年月"), BuiltText(rs));
    row(7, QStringLiteral("管理形態"), Col(rs, "管理形態"));
    row(8, QStringLiteral("管理費"), mFlyerFormat::FormatFeeAmount(Col(rs, "管理費")));
    row(9, QStringLiteral("修繕費"), mFlyerFormat::FormatFeeAmount(Col(rs, "修繕積立費")));
    row(10, QStringLiteral("引渡"), HandOver(rs));
    // Row 11 exists only in the 13-row table of the 2-up layout; the other layouts have 10 rows
    // for this kind.
    if (p.layout == TwoUp)
        row(11, QStringLiteral("現況"), Col(rs, "現況"));
}

// The smaller panels use the short names of the use areas, as their value columns are 40 and 33 mm
// wide against 48 mm on 2-up.
void cFlyerLayout::kind2Rows(const Panel &p)
{
    const cRecordset &rs = *p.record;
    const QString use1 = Col(rs, "用途地域1"), use2 = Col(rs, "用途地域2");
    row(1, QStringLiteral("土地面積"), Area(rs, "土地面積", true));
    row(2, QStringLiteral("私道面積"), PrivateRoadText(rs));
    row(3, QStringLiteral("地目"), Col(rs, "地目"));
    row(4, QStringLiteral("都市計画"), Col(rs, "都市計画"));
    row(5, QStringLiteral("用途地域"),
        p.layout == TwoUp ? mFlyerFormat::JoinUseAreas(use1, use2) : mFlyerFormat::JoinShortUseAreas(use1, use2));
    // With both ratios in row 6, every later row moves up by one and the table ends at row 8.
    if (p.layout == EightUp) {
        row(6, QStringLiteral("建ぺい率"), BothRatios(rs));
        row(7, QStringLiteral("現況"), Col(rs, "現況"));
        row(8, QStringLiteral("引渡"), HandOver(rs));
        return;
    }
    row(6, QStringLiteral("建ぺい率"), CoverageRatio(rs));
    row(7, QStringLiteral("容積率"), FloorAreaRatio(rs));
    row(8, QStringLiteral("現況"), Col(rs, "現況"));
    row(9, QStringLiteral("引渡"), HandOver(rs));
    if (p.layout == TwoUp)
        row(10, QStringLiteral("接道情報"), RoadText(rs));
}

// Two area rows are shared, then each layout has its own selection. The yield always closes the
// table, so each case records its row number in last.
void cFlyerLayout::kind3Rows(const Panel &p)
{
    const cRecordset &rs = *p.record;
    const QString floors = mFlyerFormat::FormatFloorsText(Col(rs, "階建"), QString());
    const QString income = mFlyerFormat::FormatManYen(Col(rs, "年間収入"));
    row(1, QStringLiteral("土地面積"), Area(rs, "土地面積", true));
    row(2, QStringLiteral("建物面積"), Area(rs, "建物面積", true));
    int last = 0;
    switch (p.layout) {
    case TwoUp:
        row(3, QStringLiteral("私道面積"), PrivateRoadText(rs));
        row(4, QStringLiteral("構造"), Structure(rs, false));
        row(5, QStringLiteral("階建"), floors);
        row(6, QStringLiteral("築年月"), BuiltText(rs));
        row(7, QStringLiteral("用途地域"), mFlyerFormat::JoinUseAreas(Col(rs, "用途地域1"), Col(rs, "用途地域2")));
        row(8, QStringLiteral("建ぺい率"), CoverageRatio(rs));
        row(9, QStringLiteral("容積率"), FloorAreaRatio(rs));
        row(10, QStringLiteral("引渡"), HandOver(rs));
        row(11, QStringLiteral("接道情報"), RoadText(rs));
        row(12, QStringLiteral("年間収入"), income);
        last = 13;
        break;
    case FourUp:
        row(3, QStringLiteral("構造"), Structure(rs, false));
        row(4, QStringLiteral("階建"), floors);
        row(5, QStringLiteral("築年月"), BuiltText(rs));
        row(6, QStringLiteral("建ぺい率"), CoverageRatio(rs));
        row(7, QStringLiteral("容積率"), FloorAreaRatio(rs));
        row(8, QStringLiteral("年間収入"), income);
        last = 9;
        break;
    case EightUp:
        row(3, QStringLiteral("構造"), Structure(rs, true));
        row(4, QStringLiteral("階建"), floors);
        row(5, QStringLiteral("築年月"), BuiltText(rs));
        row(6, QStringLiteral("建ぺい率"), BothRatios(rs));
        row(7, QStringLiteral("年間収入"), income);
        last = 8;
        break;
    }
    doc().TableCell(cPrintDoc::tcText, last, 1, QStringLiteral("利回り"));
    yieldValue(p, last);
}

void cFlyerLayout::kind4Rows(const Panel &p)
{
    const cRecordset &rs = *p.record;
    row(1, QStringLiteral("土地面積"), Area(rs, "土地面積", true));
    row(2, QStringLiteral("建物面積"), Area(rs, "建物面積", true));
    row(3, QStringLiteral("間取"), LayoutText(rs));
    row(4, QStringLiteral("構造"), Structure(rs, p.layout == EightUp));
    row(5, QStringLiteral("階建"), mFlyerFormat::FormatFloorsText(Col(rs, "階建"), Col(rs, "地上階")));
    row(6, QStringLiteral("築年月"), BuiltText(rs));
    const QString fee = mFlyerFormat::FormatFeeAmount(Col(rs, "管理費"));
    const QString repair = mFlyerFormat::FormatFeeAmount(Col(rs, "修繕積立費"));
    const QString income = mFlyerFormat::FormatManYen(Col(rs, "年間収入"));
    // The smaller panels leave out the management type, the hand-over and the present state, so
    // their yield stands in row 10 instead of 13. Their hand-over can still appear in the panel's
    // footer.
    int last = 10;
    if (p.layout == TwoUp) {
        row(7, QStringLiteral("管理形態"), Col(rs, "管理形態"));
        row(8, QStringLiteral("管理費"), fee);
        row(9, QStringLiteral("修繕費"), repair);
        row(10, QStringLiteral("引渡"), HandOver(rs));
        row(11, QStringLiteral("現況"), Col(rs, "現況"));
        row(12, QStringLiteral("年間収入"), income);
        last = 13;
    } else {
        row(7, QStringLiteral("管理費"), fee);
        row(8, QStringLiteral("修繕費"), repair);
        row(9, QStringLiteral("年間収入"), income);
    }
    doc().TableCell(cPrintDoc::tcText, last, 1, QStringLiteral("利回り"));
    yieldValue(p, last);
}

// The yield row that closes both business kinds.
void cFlyerLayout::yieldValue(const Panel &p, int r)
{
    // The yield is formatted together with the column that tells a present figure from an expected
    // one.
    doc().TableCell(cPrintDoc::tcText, r, 2,
                    mFlyerFormat::FormatYieldText(Col(*p.record, "利回り"), Col(*p.record, "現状・予想")));
}

// --- the blocks and page parts drawn by the later layouts

// One row under the details table, lined up with its columns; the road text stays on one line.
void cFlyerLayout::DrawRoadAccessBlock(const Panel &p)
{
    cPrintDoc &d = doc();
    const bool eight = p.layout == EightUp;
    // No position is set here: the table starts where the details ended, with the same left margin
    // and column widths, so it looks like one more detail row.
    d.StartTable();
    d.SetTableBorder(0);
    d.TableCell(cPrintDoc::tcCols, All, All, 2);
    d.TableCell(cPrintDoc::tcRows, All, All, 1);
    d.TableCell(cPrintDoc::tcColWidth, All, 1, QString::fromLatin1(eight ? "15mm" : "16mm"));
    d.TableCell(cPrintDoc::tcColWidth, All, 2, QString::fromLatin1(eight ? "33mm" : "40mm"));
    d.TableCell(cPrintDoc::tcColAlign, All, 1, 6);
    d.TableCell(cPrintDoc::tcColAlign, All, 2, 6);
    d.TableCell(cPrintDoc::tcWordWrap, All, 2, false);
    d.TableCell(cPrintDoc::tcFontName, All, All, mFlyerFonts.Contents);
    d.TableCell(cPrintDoc::tcFontSize, 1, 1, 10, 2, eight ? 8 : 9);
    row(1, QStringLiteral("接道情報"), RoadText(*p.record));
    d.EndTable();
}

// The 2-up panel names its features in words and adds the remarks; the smaller ones show icons at
// a fixed height.
void cFlyerLayout::DrawFeatureBlock(const Panel &p)
{
    if (p.layout == TwoUp)
        drawFeatureNames(p);
    else
        drawFeatureIcons(p);
}

void cFlyerLayout::drawFeatureNames(const Panel &p)
{
    cPrintDoc &d = doc();
    const cRecordset &rs = *p.record;
    d.SetCurrentY(d.CurrentY() + mm("0.5mm"));
    d.StartTable();
    d.SetTableBorder(0);
    d.TableCell(cPrintDoc::tcCols, All, All, 2);
    d.TableCell(cPrintDoc::tcRows, All, All, 4);
    d.TableCell(cPrintDoc::tcColWidth, All, 1, QStringLiteral("16mm"));
    d.TableCell(cPrintDoc::tcColWidth, All, 2, QStringLiteral("48mm"));
    d.TableCell(cPrintDoc::tcColAlign, All, 1, 6);
    d.TableCell(cPrintDoc::tcColAlign, All, 2, 6);
    d.TableCell(cPrintDoc::tcWordWrap, All, 1, true);
    d.TableCell(cPrintDoc::tcWordWrap, All, 2, true);
    d.TableCell(cPrintDoc::tcFontName, All, All, mFlyerFonts.Contents);
    d.TableCell(cPrintDoc::tcFontSize, All, 1, 9);
    d.TableCell(cPrintDoc::tcFontSize, All, 2, 9);
    d.TableCell(cPrintDoc::tcText, 1, 1, QStringLiteral("特色"));
    QStringList names = mFlyerFormat::SplitFeatureList(Col(rs, "特色"));
    // There are four rows for the names. With six features the first four are printed and the
    // fourth gets " 他" appended to show that there are more.
    if (names.size() > 4)
        names[3] += QStringLiteral(" 他");
    for (int i = 0; i < qMin(4, int(names.size())); ++i)
        d.TableCell(cPrintDoc::tcText, i + 1, 2, names[i]);
    d.EndTable();

    d.SetCurrentY(d.CurrentY() + mm("0.5mm"));
    // On category 1 pages this box is labelled 特記事項, because the footer adds a second box there
    // that bears the label 備考.
    drawRemarksTable(p.category == 0 ? QStringLiteral("備考") : QStringLiteral("特記事項"),
                     mFlyerFormat::AppendConfirmationNumber(Col(rs, "特記事項"), Col(rs, "建築確認番号")));
}

// The icons are pictures drawn straight on the page at computed places; the table supplies only
// the label and the grid, so the pitch used for the icons is repeated from the column width.
void cFlyerLayout::drawFeatureIcons(const Panel &p)
{
    cPrintDoc &d = doc();
    const cRecordset &rs = *p.record;
    const bool eight = p.layout == EightUp;
    const double x0 = p.originX + mm("1mm");
    // The block is placed from the panel's bottom edge, not from the text above: 46 mm down on
    // 8-up and 62 mm on 4-up. A longer details table does not push it down.
    const double y0 = p.originY + (eight ? mm("58.5mm") - mm("12.5mm") : mm("78mm") - mm("16mm"));
    d.SetMarginLeft(x0);
    d.SetCurrentY(y0);
    d.StartTable();
    d.SetTableBorder(0);
    const int cols = eight ? 7 : 9;
    d.TableCell(cPrintDoc::tcCols, All, All, cols);
    d.TableCell(cPrintDoc::tcRows, All, All, 2);
    d.TableCell(cPrintDoc::tcColWidth, All, 1, QString::fromLatin1(eight ? "10.5mm" : "16mm"));
    for (int c = 2; c <= cols; ++c)
        d.TableCell(cPrintDoc::tcColWidth, All, c, QString::fromLatin1(eight ? "4.5mm" : "5.5mm"));
    d.TableCell(cPrintDoc::tcRowHeight, All, All, QString::fromLatin1(eight ? "4.5mm" : "5mm"));
    d.TableCell(cPrintDoc::tcColAlign, All, 1, 6);
    d.TableCell(cPrintDoc::tcFontName, All, All, mFlyerFonts.Contents);
    d.TableCell(cPrintDoc::tcFontSize, 1, 1, eight ? 8 : 10);
    d.TableCell(cPrintDoc::tcText, 1, 1, QStringLiteral("特色"));

    const int kind = KindNumber(rs);
    // A kind outside the flag list gets the label without icons.
    if (kind >= 0 && kind < mIconFlags.size()) {
        const QList<IconFlag> &flags = mIconFlags[kind];
        const QString code = Col(rs, "特色コード");
        const double pitch = mm(eight ? "4.5mm" : "5.5mm");
        const double size = mm(eight ? "4mm" : "5mm");
        // used counts all icons, place the position in the current line. Six fit on a line and two
        // lines are drawn, so the twelfth icon ends the loop.
        int used = 0, place = 0, line = 0;
        for (int i = 0; i < flags.size() && used < 12; ++i) {
            // Character i of the code stands for feature i, counted from 0: "0101" marks features
            // 1 and 3. A feature is drawn only if its flag also allows it on flyers, and a code
            // shorter than the flag list leaves the rest unset.
            if (!flags[i].チラシ表示 || i >= code.size() || code[i] != u'1')
                continue;
            if (used == 6) {
                place = 0;
                line = 1;
            }
            const QString path = FeatureIconPath(p.kindLetter, i);
            // A missing icon file leaves a gap, as its place is counted all the same. On a 4-up
            // panel the third icon stands 10.5 + 0.25 + 2 × 5.5 = 21.75 mm from the block's left
            // edge.
            if (!path.isEmpty())
                mFlyerFormat::DrawPictureInRect(d, path, x0 + mm("10.5mm") + mm("0.25mm") + pitch * place,
                                                y0 + mm("0.25mm") + pitch * line, size, size);
            ++place;
            ++used;
        }
    }
    d.EndTable();
}

// The file name is the kind's letter followed by the feature number from 0. The caller reads an
// empty path as no icon.
QString cFlyerLayout::FeatureIconPath(const QString &kindLetter, int number)
{
    return FileCase::Find(gAppPath + QStringLiteral("B_Icon/") + kindLetter + QString::number(number) +
                          QStringLiteral(".ico"));
}

// The one-text remarks box: four text lines high, the text spanning them.
void cFlyerLayout::drawRemarksTable(const QString &label, const QString &text)
{
    cPrintDoc &d = doc();
    d.StartTable();
    d.SetTableBorder(0);
    d.TableCell(cPrintDoc::tcCols, All, All, 2);
    d.TableCell(cPrintDoc::tcRows, All, All, 4);
    d.TableCell(cPrintDoc::tcColWidth, All, 1, QStringLiteral("16mm"));
    d.TableCell(cPrintDoc::tcColWidth, All, 2, QStringLiteral("48mm"));
    // One line of the document's current font plus the spacing above and below. The height is
    // fixed for all four rows, so the box keeps its size for an empty text.
    const double height = d.TextHeight(QStringLiteral("H")) + 2 * d.CellSpacing();
    d.TableCell(cPrintDoc::tcRowHeight, 1, All, 4, All, height);
    d.TableCell(cPrintDoc::tcColAlign, All, 1, 6);
    d.TableCell(cPrintDoc::tcColAlign, All, 2, 0);
    // The text cell covers the four rows while the label stays in the first.
    d.TableCell(cPrintDoc::tcRowSpan, 1, 2, 4);
    d.TableCell(cPrintDoc::tcFontName, All, All, mFlyerFonts.Contents);
    d.TableCell(cPrintDoc::tcFontSize, All, 1, 9);
    d.TableCell(cPrintDoc::tcFontSize, All, 2, 9);
    row(1, label, text);
    d.EndTable();
}

namespace {
// The largest size, in half points from size down to 6, at which the text takes one line of the width.
double OneLineFontSize(cPrintDoc &d, const QString &text, const QString &face, double size, double width)
{
    // TextWidth measures with the document's current font, so the face and size are changed for
    // the test and put back afterwards; otherwise the tables that follow would start from the
    // wrong font. As the size is lowered only to 6, that size is returned without a test.
    const QString oldFace = d.FontName();
    const double oldSize = d.FontSize();
    d.SetFontName(face);
    double fit = size;
    for (; fit > 6; fit -= 0.5) {
        d.SetFontSize(fit);
        if (d.TextWidth(text) <= width)
            break;
    }
    d.SetFontName(oldFace);
    d.SetFontSize(oldSize);
    return fit;
}
} // namespace

// Draws the line at the panel's foot: the number's label, the number, a middle text and the kind
// of trade. On a category 1 page in the 2-up layout the 備考 box comes first, because it has to
// follow the remarks above before the height is set anew.
void cFlyerLayout::DrawPanelFooter(const Panel &p)
{
    cPrintDoc &d = doc();
    const cRecordset &rs = *p.record;
    const bool two = p.layout == TwoUp;
    const bool eight = p.layout == EightUp;
    if (two && p.category == 1)
        drawRemarksTable(QStringLiteral("備考"), Col(rs, "備考"));

    const QString code = Col(rs, "物件コード");
    // The office's own code replaces the number only if that mode is on and the property has a
    // code; the label in the first cell follows the same choice.
    const bool byCode = gBCodeMode == 1 && !code.isEmpty();
    // Without a code the text is built from B, the kind's letter in lower case and the property
    // number: a letter K and number 12 give "Bk12" before AddBukkenText.
    const QString idText = byCode ? code : mShellTv::AddBukkenText(u'B' + p.kindLetter.toLower() + Col(rs, "物件番号"));
    QString third;
    // The 2-up panel carries the notice that the actual state takes precedence over the drawing.
    // The smaller panels show the hand-over here on category 1 pages and nothing otherwise.
    if (two)
        third = QStringLiteral("図面と現況が異なる場合は現況を優先いたします。");
    else if (p.category == 1)
        third = QStringLiteral("引渡 : ") + HandOver(rs);
    const QString trade = Col(rs, "取引態様");
    const QString tradeText = trade.isEmpty() ? QString() : u'[' + mShellTv::SakimonoToChukai(trade) + u']';

    d.SetMarginLeft(p.originX + mm(two ? "2mm" : "1mm"));
    // The row starts 161 mm down on 2-up, 74.5 mm on 4-up and 55 mm on 8-up. On the smaller panels
    // its 3.5 mm height ends exactly on the frame, which is why the texts are fitted below.
    d.SetCurrentY(p.originY + (two ? mm("167mm") - mm("6mm") : (eight ? mm("58.5mm") : mm("78mm")) - mm("3.5mm")));
    d.StartTable();
    d.SetTableBorder(0);
    d.TableCell(cPrintDoc::tcCols, All, All, 4);
    d.TableCell(cPrintDoc::tcRows, All, All, 1);
    // Each set adds up to the panel's width less the left inset on both sides: 138, 140 and 93 mm.
    static const char *const widths[3][4] = {
        {"18mm", "26mm", "56mm", "38mm"}, {"16mm", "24mm", "50mm", "50mm"}, {"15mm", "18mm", "32mm", "28mm"}};
    const int w = two ? 0 : eight ? 2 : 1;
    for (int c = 1; c <= 4; ++c)
        d.TableCell(cPrintDoc::tcColWidth, All, c, QString::fromLatin1(widths[w][c - 1]));
    d.TableCell(cPrintDoc::tcRowHeight, 1, All, QString::fromLatin1(two ? "5mm" : "3.5mm"));
    if (two) {
        d.TableCell(cPrintDoc::tcColAlign, All, 1, 6);
        d.TableCell(cPrintDoc::tcColAlign, All, 2, 6);
        d.TableCell(cPrintDoc::tcColAlign, All, 3, 7);
    } else {
        for (int c = 1; c <= 3; ++c)
            d.TableCell(cPrintDoc::tcColAlign, All, c, 6);
        for (int c = 1; c <= 4; ++c)
            d.TableCell(cPrintDoc::tcWordWrap, All, c, true);
    }
    d.TableCell(cPrintDoc::tcColAlign, All, 4, 8);
    d.TableCell(cPrintDoc::tcFontName, All, All, mFlyerFonts.Contents);
    if (two) {
        for (int c = 1; c <= 4; ++c)
            d.TableCell(cPrintDoc::tcFontSize, All, c, 10);
        // Has to come after the loop, which sets all four columns to 10: the long notice needs 7
        // to fit its 56 mm.
        d.TableCell(cPrintDoc::tcFontSize, All, 3, 7);
    } else {
        d.TableCell(cPrintDoc::tcFontSize, 1, 1, 1, 4, eight ? 8 : 9);
    }
    const QString texts[4] = {WidthConv::ToNarrow(byCode ? QStringLiteral("物件コード") : QStringLiteral("物件番号")),
                              idText, third, tradeText};
    // The upper edge of the frame's line is the lowest point a glyph may reach, 77.7 mm down on a
    // 4-up panel. Both values are used for the smaller panels only.
    const double rowTop = d.CurrentY(), frame = p.originY + (eight ? mm("58.5mm") : mm("78mm")) - OutlineInside();
    for (int c = 1; c <= 4; ++c) {
        // The row is one line high and ends on the panel's frame: a text that would wrap to a second line (the
        // 8-up hand-over "引渡 : 期日指定：…旬" in its 32 mm) gets a smaller size that keeps it on one line, and
        // one whose glyphs would reach the frame (the brackets of "[仲介]") one that keeps them above it.
        if (!two) {
            const double width = OneLineFontSize(d, texts[c - 1], mFlyerFonts.Contents, eight ? 8 : 9,
                                                 mm(widths[w][c - 1]) - 2 * cPrintDoc::CellPadding);
            const double clear = ClearFontSize(d, texts[c - 1], mFlyerFonts.Contents, eight ? 8 : 9, rowTop,
                                               mm("3.5mm"), -std::numeric_limits<double>::infinity(), frame);
            // The text has to meet both limits, the cell's width and the frame below, so the
            // smaller of the two sizes counts.
            const double size = qMin(width, clear);
            if (size < (eight ? 8 : 9))
                d.TableCell(cPrintDoc::tcFontSize, 1, c, size);
        }
        d.TableCell(cPrintDoc::tcText, 1, c, texts[c - 1]);
    }
    d.EndTable();
}

// The comparison is case-sensitive, so it recognises the placeholder only in the exact spelling
// that PlaceholderPath uses.
bool cFlyerLayout::ContainsText(const QString &text, const QString &searched)
{
    return text.contains(searched, Qt::CaseSensitive);
}

// Sets both lists to one entry, false and 0, so that nothing of the property drawn before remains
// when the next one is read.
void cFlyerLayout::ResetPublishArrays()
{
    mPublishUp = QList<bool>(1);
    mPublishMember = QList<qint32>(1);
}

// The result tells whether the property has picture rows; DrawPanelPhotos asks for no stored
// picture without them.
bool cFlyerLayout::GetPhotoPublishData(qint32 number, QList<bool> &publishUp, QList<qint32> &publishMember)
{
    return cImageObject::Program().Photo_KokaiDataSet(number, publishUp, publishMember);
}

namespace {
QString PlaceholderPath()
{
    return gAppPath + QStringLiteral("B_Jpeg/NoImage.bmp");
}
} // namespace

// A file that is there but holds no picture counts as missing.
QString cFlyerLayout::GetPanelPhotoPath(qint32 number, qint32 slot, qint32 cls, bool published, qint32 member,
                                        qint32 kind)
{
    // The picture store is one object shared by the whole program. The kind is set on it before
    // the path is asked for, and stays set after the call; a kind of -1 leaves the current one in
    // force.
    cImageObject &images = cImageObject::Program();
    if (kind != -1)
        images.SetSymbolIndex(kind);
    const QString path = images.ImagePath(number, slot, cls, published, member);
    if (const QString file = PictureFile(path); !file.isEmpty())
        return file;
    // The placeholder is tested like a photo, so the result is empty when that file is missing or
    // unreadable too.
    return PictureFile(PlaceholderPath()).isEmpty() ? QString() : PlaceholderPath();
}

// Draws the property's name and its pictures beside the text column. The table has a fixed place
// in the panel, so it does not depend on how far the texts reached.
void cFlyerLayout::DrawPanelPhotos(const Panel &p)
{
    cPrintDoc &d = doc();
    const cRecordset &rs = *p.record;
    const qint32 number = qint32(Vb::Val(Col(rs, "物件番号")));
    const qint32 cls = qint32(Vb::Val(Col(rs, "物件分類")));
    const qint32 kind = qint32(Vb::Val(Col(rs, "種別")));
    // Clears the lists before they are filled, so a property without rows cannot be drawn with the
    // flags of the one before.
    ResetPublishArrays();
    const bool hasRows = GetPhotoPublishData(number, mPublishUp, mPublishMember);
    const auto photo = [&](const ImageChoice &c) {
        // A stored picture is looked up only for an index below 28 and a property with picture
        // rows; anything else shows the placeholder. value() gives false and 0 for an index beyond
        // the lists, which may hold a single entry.
        if (c.Index < 28 && hasRows)
            return GetPanelPhotoPath(number, c.Index, cls, mPublishUp.value(c.Index), mPublishMember.value(c.Index),
                                     kind);
        return PlaceholderPath();
    };
    const bool two = p.layout == TwoUp;
    const bool eight = p.layout == EightUp;
    // The pictures start 68 mm from the panel's left edge on 2-up, 47 mm on 8-up and 58 mm on
    // 4-up. With table widths of 71, 47 and 83 mm they end 3 mm or 1 mm inside the right edge.
    const double left = p.originX + (two     ? mm("3mm") + mm("65mm")
                                     : eight ? mm("1mm") + mm("46mm")
                                             : mm("1mm") + mm("57mm"));
    const double top = p.originY + (two ? mm("3mm") : eight ? mm("13.5mm") : mm("19mm"));
    // The name's box is painted before the table so that the text lies on it; it matches the
    // table's first row, 71 × 8 mm.
    if (two && p.showName) {
        d.SetBrushColor(qint64(Vb::Val(p.panelFill)));
        d.DrawRectangle(left, top, left + mm("71mm"), top + mm("8mm"), "4mm", "4mm");
    }
    d.SetMarginLeft(left);
    d.SetCurrentY(top);
    d.StartTable();
    d.SetTableBorder(0);
    d.TableCell(cPrintDoc::tcCols, All, All, two || eight ? 1 : 3);
    d.TableCell(cPrintDoc::tcRows, All, All, two ? 5 : 2);
    if (two) {
        d.TableCell(cPrintDoc::tcColWidth, All, All, QStringLiteral("71mm"));
        // Name, gap, picture, gap, picture: 154 mm in all, which from 3 mm down ends at 157 mm,
        // above the footer at 161 mm.
        const char *const heights[] = {"8mm", "2mm", "71mm", "2mm", "71mm"};
        for (int r = 1; r <= 5; ++r)
            d.TableCell(cPrintDoc::tcRowHeight, r, All, QString::fromLatin1(heights[r - 1]));
    } else if (eight) {
        d.TableCell(cPrintDoc::tcColWidth, All, All, QStringLiteral("47mm"));
        d.TableCell(cPrintDoc::tcRowHeight, 1, All, QStringLiteral("3.5mm"));
        d.TableCell(cPrintDoc::tcRowHeight, 2, All, QStringLiteral("37mm"));
    } else {
        d.TableCell(cPrintDoc::tcColWidth, All, 1, QStringLiteral("41mm"));
        d.TableCell(cPrintDoc::tcColWidth, All, 2, QStringLiteral("1mm"));
        d.TableCell(cPrintDoc::tcColWidth, All, 3, QStringLiteral("41mm"));
        d.TableCell(cPrintDoc::tcRowHeight, 1, All, QStringLiteral("3.5mm"));
        d.TableCell(cPrintDoc::tcRowHeight, 2, All, QStringLiteral("51mm"));
        // The name runs across both pictures and the 1 mm gap between them.
        d.TableCell(cPrintDoc::tcColSpan, 1, 1, 3);
    }
    d.TableCell(cPrintDoc::tcColAlign, All, 1, 7);
    d.TableCell(cPrintDoc::tcWordWrap, All, 1, true);
    d.TableCell(cPrintDoc::tcFontName, All, All, mFlyerFonts.Contents);
    d.TableCell(cPrintDoc::tcFontSize, 1, 1, two ? 11 : eight ? 8 : 9);
    if (p.showName)
        d.TableCell(cPrintDoc::tcText, 1, 1, Col(rs, "物件名"));

    if (eight) {
        d.TableCell(cPrintDoc::tcPicture, 2, 1, CellPicture(photo(p.image1)));
    } else {
        const QString path1 = photo(p.image1), path2 = photo(p.image2);
        const QString placeholder = QStringLiteral("NoImage.bmp");
        const bool none1 = ContainsText(path1, placeholder), none2 = ContainsText(path2, placeholder);
        // The pictures lie under each other in rows 3 and 5 on the 2-up panel, and side by side in
        // columns 1 and 3 on the 4-up panel.
        const int r1 = two ? 3 : 2, c1 = 1, r2 = two ? 5 : 2, c2 = two ? 1 : 3;
        if (!none1 && !none2) {
            d.TableCell(cPrintDoc::tcPicture, r1, c1, CellPicture(path1));
            d.TableCell(cPrintDoc::tcPicture, r2, c2, CellPicture(path2));
        } else {
            // If either picture is the placeholder, the first cell is joined with the gap and the
            // second one, so a single picture gets the whole area: 71 × 144 mm on 2-up, 83 × 51 mm
            // on 4-up.
            d.TableCell(two ? cPrintDoc::tcRowSpan : cPrintDoc::tcColSpan, r1, c1, 3);
            // The picture that was found is drawn. When both are placeholders, none2 selects the
            // first path, and the placeholder appears once instead of twice.
            d.TableCell(cPrintDoc::tcPicture, r1, c1, CellPicture(none2 ? path1 : path2));
        }
    }
    d.EndTable();
}
