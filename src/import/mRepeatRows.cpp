/*
 * Lines up an incoming record with a stored one so that the two can be compared row by row. A
 * property has fifteen fixed rows, five common ones and ten chosen by its kind, and a broker has
 * eight; names and values are separate lists joined only by position. ReadStoredProperty and
 * ReadStoredBroker fill those positions from the database row and append the columns that have no
 * fixed place. A change to one list's order therefore has to be made in the name lists,
 * IncomingValues and FixedRow alike.
 */
#include "import/mRepeatRows.h"

#include "core/SysFile.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cStatement.h"
#include "import/IncomingRecord.h"
#include "import/mPropertyListColumns.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace mRepeatRows {
namespace {
using Utf8Text::S;

// Rows 5-14 of a kind letter: the incoming row names.
QStringList KindRowNames(const QString &letter)
{
    if (letter == QLatin1String("k"))
        return {S("建物面積"), S("土地面積"), S("建ペイ率"), S("容積率"),   S("用途地域"),
                S("階／階建"), S("業者名"),   S("業者Tel"),  S("取引態様"), S("建物構造")};
    if (letter == QLatin1String("m"))
        return {S("建物面積"), S("バルコニ面積"), S("管理費"),  S("間取"),     S("用途地域"),
                S("築年月"),   S("業者名"),       S("業者Tel"), S("取引態様"), S("建物構造")};
    if (letter == QLatin1String("t"))
        return {S("土地面積"), S("私道面積"), S("建ペイ率"), S("容積率"),  S("用途地域"),
                S("都市計画"), S("地目"),     S("業者名"),   S("業者Tel"), S("取引態様")};
    if (letter == QLatin1String("i") || letter == QLatin1String("z"))
        return {S("建物面積"), S("土地面積"), S("建ペイ率"), S("容積率"),  S("用途地域"),
                S("階建"),     S("棟総戸数"), S("業者名"),   S("業者Tel"), S("取引態様")};
    // Ten empty names keep the list at fifteen rows for an unknown letter, so the row numbers
    // FixedRow returns still exist when ReadStoredProperty writes to them.
    return QStringList(10);
}

// The order is shared with IncomingValues and with the fixed list in ReadStoredBroker, which match
// these names by position. Only the rank is named differently on the two sides.
QStringList BrokerNames(bool stored)
{
    return {S("業者No"),
            S("業者名"),
            S("業者Tel"),
            S("業者Fax"),
            S("業者Email"),
            S("住所"),
            stored ? S("ランク") : S("業者ランク"),
            S("URL")};
}

// Names not listed pass unchanged. 用途地域 keeps its caption although its value comes from the column
// 用途地域1, which works because ReadStoredProperty fills rows by number and not by caption.
QString StoredFormOfPropertyName(const QString &name)
{
    if (name == S("建ペイ率"))
        return S("建ぺい率1");
    if (name == S("業者名"))
        return S("元付業者名");
    if (name == S("業者Tel"))
        return S("元付業者Tel");
    return name;
}

QString IntegerText(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? GroupDigits(qRound64(v)) : text;
}
} // namespace

QString CaptionSuffix()
{
    return S(" ： ");
}

QStringList IncomingNames(int view, const QString &letter)
{
    if (view == kBrokerView)
        return BrokerNames(false);
    QStringList names{S("No"), S("価格"), S("住所"), gTrainName, gStationName};
    names += KindRowNames(letter);
    return names;
}

QStringList StoredNames(int view, const QString &letter)
{
    if (view == kBrokerView)
        return BrokerNames(true);
    QStringList names{S("物件番号"), S("価格"), S("住所"), gTrainName, gStationName};
    for (const QString &name : KindRowNames(letter))
        names << StoredFormOfPropertyName(name);
    return names;
}

// Each branch must list its values in the order KindRowNames gives for the same letter, because
// nothing but the position ties a value to its name.
QStringList IncomingValues(const IncomingRecord &r, int view, const QString &letter)
{
    if (view == kBrokerView)
        return {r.GyosyaNo,    r.GyosyaName,    r.GyosyaTel,  r.GyosyaFax,
                r.GyosyaEmail, r.GyosyaAddress, r.GyosyaRank, r.GyosyaUrl};
    QStringList values{r.ListNo, r.PriceText, WidthConv::ToNarrow(r.Address1) + WidthConv::ToNarrow(r.Address2),
                       r.LineName, r.StationName};
    if (letter == QLatin1String("k"))
        values += {r.BuildingArea, r.LandArea,          r.CoverageRatio,    r.FloorAreaRatio, r.Zoning,
                   r.FloorsText,   r.ListingBrokerName, r.ListingBrokerTel, r.TradeForm,      r.Structure};
    else if (letter == QLatin1String("m"))
        values += {r.BuildingArea,   r.BalconyArea,       IntegerText(r.ManagementFee), r.Layout,    r.Zoning,
                   r.BuiltYearMonth, r.ListingBrokerName, r.ListingBrokerTel,           r.TradeForm, r.Structure};
    else if (letter == QLatin1String("t"))
        values += {r.LandArea,     r.PrivateRoadArea, r.CoverageRatio,     r.FloorAreaRatio,   r.Zoning,
                   r.CityPlanning, r.LandCategory,    r.ListingBrokerName, r.ListingBrokerTel, r.TradeForm};
    else if (letter == QLatin1String("i") || letter == QLatin1String("z"))
        values += {r.BuildingArea, r.LandArea,  r.CoverageRatio,     r.FloorAreaRatio,   r.Zoning,
                   r.FloorsText,   r.UnitCount, r.ListingBrokerName, r.ListingBrokerTel, r.TradeForm};
    else
        values += QStringList(10);
    return values;
}

QString ToStoredName(const QString &incoming, int view)
{
    if (incoming == S("建ペイ率"))
        return S("建ぺい率1");
    // In the broker view 業者名 and 業者Tel are the stored names already, so the 元付業者 forms must not be
    // applied there.
    if (view == kBrokerView)
        return incoming == S("業者ランク") ? S("ランク") : incoming;
    return StoredFormOfPropertyName(incoming);
}

QString ToIncomingName(const QString &stored, int view)
{
    if (stored == S("元付業者名"))
        return S("業者名");
    if (stored == S("元付業者Tel"))
        return S("業者Tel");
    if (stored == S("建ぺい率1"))
        return S("建ペイ率");
    // The view is tested so that ランク is renamed only among broker rows.
    if (view == kBrokerView && stored == S("ランク"))
        return S("業者ランク");
    return stored;
}

// Removes differences of notation only: outer blanks, the full-width percent sign and grouping
// commas. "1,200％" and "1200%" both become "1200%", while the comma in "12,34" stays because three
// digits do not follow it.
static QString ComparableText(const QString &text)
{
    static const QRegularExpression groupComma(QStringLiteral("(?<=\\d),(?=\\d{3})"));
    QString t = text.trimmed();
    t.replace(QChar(0xFF05), QLatin1Char('%'));
    t.remove(groupComma);
    return t;
}

// An empty incoming text matches nothing, not even an empty stored one, so a field the import does
// not supply is not reported as equal.
bool Matches(const QString &incoming, const QString &stored)
{
    return !incoming.isEmpty() && ComparableText(incoming) == ComparableText(stored);
}

// The index is the stored 種別 value; any other number, including the -1 used for a missing kind,
// gives an empty letter and so the blank row names.
QString KindLetter(int kind)
{
    static const char *letters[] = {"k", "m", "t", "z", "i"};
    return kind >= 0 && kind <= 4 ? QString::fromLatin1(letters[kind]) : QString();
}

QString KindCaption(int kind)
{
    static const char *captions[] = {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部"};
    return kind >= 0 && kind <= 4 ? S(captions[kind]) : QString();
}

QString GroupDigits(qint64 value)
{
    // The sign is taken off first so that no comma can land behind it: -123456 gives "-123,456".
    QString digits = QString::number(value < 0 ? -value : value);
    // Works from the right so that earlier insertions do not shift later ones. For 1234567 the
    // commas go in at 4 and then 1; stopping above 0 avoids a leading comma in "123456".
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Text without a number gives "0". Whole values are written without a decimal point; others take
// the default form of QString::number, six significant digits, so 1234.567 gives "1234.57".
QString LeadingNumberText(const QString &text)
{
    const double v = Vb::LeadingNumber(text.trimmed(), Vb::Sign | Vb::Point).value_or(0);
    return v == qint64(v) ? QString::number(qint64(v)) : QString::number(v);
}

namespace {
QString Text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Rule A: the unit after a text that reads as 0 or more; a negative or non-numeric text stays as it is.
QString UnitA(const QString &text, const QString &unit)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Trimming serves the test only; the unit goes after the text as it was passed in.
    return ok && v >= 0 ? text + unit : text;
}
// Rule B: the unit after a stored value of 0 or more; no value, no text.
QString UnitB(const QVariant &value, const QString &unit)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok && v >= 0 ? Text(value) + unit : Text(value);
}
// Rule C: the unit after any text that is not empty.
QString UnitC(const QString &text, const QString &unit)
{
    return text.isEmpty() ? text : text + unit;
}

// The row of a field fixed for a kind, -1 when the field has none there.
int FixedRow(const QString &field, int kind)
{
    static const QHash<QString, int> common{{S("物件番号"), 0}, {S("価格"), 1}, {S("住所1"), 2},
                                            {S("沿線"), 3},     {S("駅名"), 4}, {S("用途地域1"), 9}};
    static const QList<QStringList> byKind{
        {S("建物面積"), S("土地面積"), S("建ぺい率1"), S("容積率1"), S("階建"), S("元付業者名"), S("元付業者Tel"),
         S("取引態様"), S("建物構造")},
        {S("建物面積"), S("バルコニ面積"), S("管理費"), S("間取"), S("和暦築年月"), S("元付業者名"), S("元付業者Tel"),
         S("取引態様"), S("建物構造")},
        {S("土地面積"), S("私道面積"), S("建ぺい率1"), S("容積率1"), S("都市計画"), S("地目"), S("元付業者名"),
         S("元付業者Tel"), S("取引態様")},
        {S("建物面積"), S("土地面積"), S("建ぺい率1"), S("容積率1"), S("階建"), S("棟総戸数"), S("元付業者名"),
         S("元付業者Tel"), S("取引態様")},
    };
    // Maps a position in the byKind list to its row. Row 9 is left out because the common field
    // 用途地域1 takes it for every kind. For kind 0, 階建 stands at index 4 and so goes to row 10.
    static const int rowsOf[] = {5, 6, 7, 8, 10, 11, 12, 13, 14};
    const auto c = common.constFind(field);
    // Common fields are settled before the kind is checked, so a property with a missing or
    // unknown kind still gets its number, price, address and station.
    if (c != common.constEnd())
        return *c;
    if (kind < 0 || kind > 4)
        return -1;
    // Kinds 3 and 4 share one layout, so the table holds four lists for five kinds.
    const int at = byKind[kind == 4 ? 3 : kind].indexOf(field);
    return at < 0 ? -1 : rowsOf[at];
}

// The kinds a field gets an appended row for, where that depends on the kind.
const QHash<QString, QList<int>> &AppendedKinds()
{
    // A field that is fixed for some kinds is listed here only for the others, so it is never
    // placed twice: 土地面積 has a fixed row for 0, 2, 3 and 4 and is appended for 1 alone. Keep this
    // in step with FixedRow when a layout changes.
    static const QHash<QString, QList<int>> table = [] {
        QHash<QString, QList<int>> t;
        const auto put = [&t](std::initializer_list<const char *> fields, QList<int> kinds) {
            for (const char *f : fields)
                t.insert(S(f), kinds);
        };
        put({"土地面積", "建ぺい率1", "容積率1"}, {1});
        put({"私道面積", "都市計画", "地目", "消費税"}, {0, 1, 3, 4});
        put({"バルコニ面積", "管理費", "間取", "建ぺい率2", "容積率2", "用途地域2"}, {0, 2, 3, 4});
        put({"階建"}, {1, 2});
        put({"棟総戸数"}, {0, 1, 2});
        put({"建物構造"}, {2, 3, 4});
        put({"地上階", "間取詳細"}, {0, 1, 4});
        put({"修繕積立費", "駐車場月額", "号室", "方向", "管理組合", "管理形態", "管理会社", "管理人状況"}, {1, 4});
        put({"坪単価", "建築条件"}, {2, 4});
        put({"現状・予想", "利回り", "年間収入"}, {3, 4});
        put({"地下階"}, {0, 4});
        put({"駐車場"}, {1, 3, 4});
        put({"借地期間年", "借地期間月", "借地料", "借地期限年", "借地期限月"}, {0, 2, 4});
        return t;
    }();
    return table;
}

// Lets ReadStoredProperty tell a field that merely has no place for the present kind from one that
// no layout knows; the first is dropped, the second appended.
bool FixedForSomeKind(const QString &field)
{
    for (int k = 0; k <= 4; ++k)
        if (FixedRow(field, k) >= 0)
            return true;
    return false;
}

// Tests the finished caption, not the column name, so a column that ReadStoredProperty renames has
// to be listed here under its new caption. A hidden row stays in the list with a flag, which
// leaves the row numbers as they are.
bool RowHidden(const QString &caption, const DisplaySettings &s)
{
    static const QSet<QString> always{
        S("元付業者名フリガナ"), S("元付業者種別"), S("元付ランク"),       S("元付業者メモ"),
        S("元付業者郵便番号"),   S("元付住所"),     S("元付メール送信日"), S("元付FAX送信日"),
        S("客付業者名フリガナ"), S("客付業者種別"), S("客付ランク"),       S("客付業者メモ"),
        S("客付業者郵便番号"),   S("客付住所"),     S("客付メール送信日"), S("客付FAX送信日")};
    static const QSet<QString> walk{S("バス"), S("徒歩"),  S("車"),    S("バス2"), S("徒歩2"),
                                    S("車2"),  S("バス3"), S("徒歩3"), S("車3")};
    static const QSet<QString> numbers = [] {
        QSet<QString> n{S("沿線番号"),      S("駅番号"),      S("沿線番号2"),     S("駅番号2"),
                        S("沿線番号3"),     S("駅番号3"),     S("沿線表示番号"),  S("駅表示番号"),
                        S("沿線表示番号2"), S("駅表示番号2"), S("沿線表示番号3"), S("駅表示番号3"),
                        S("間取番号"),      S("間取1"),       S("間取2"),         S("動画")};
        for (int i = 1; i <= 20; ++i)
            n.insert(S("写真") + QString::number(i));
        return n;
    }();
    if (always.contains(caption))
        return true;
    if (s.walkMode == 1 && walk.contains(caption))
        return true;
    if (s.bCodeMode == 0 && caption == S("物件コード"))
        return true;
    return s.dispMode == 0 && numbers.contains(caption);
}

// A column missing from the catalogue has no definition and counts as not a memo, so it is still
// shown.
bool IsMemo(const Schema::ColumnDef *def)
{
    return def && def->type == QLatin1String(Schema::kMemo);
}

QList<Row> EmptyRows(const QStringList &names)
{
    QList<Row> rows;
    for (const QString &n : names)
        rows.append(Row{n, {}, false});
    return rows;
}
} // namespace

StoredRecord ReadStoredProperty(const cDatabase &db, const QString &lst0, const QString &number,
                                const DisplaySettings &s)
{
    StoredRecord out;
    out.shownNumber = number;
    bool ok = false;
    const qint64 no = number.trimmed().toLongLong(&ok);
    // A number that does not parse is answered without a query: found stays unset and shownNumber
    // keeps the text that was asked for.
    if (!ok)
        return out;
    // lst0 goes into the statement as SQL text, so it must be a complete SELECT that yields a 物件番号
    // column; only the number is bound as a parameter.
    cStatement q(*db.Connection(), QStringLiteral("SELECT * FROM (") + lst0 + QStringLiteral(") WHERE 物件番号=?"),
                 {no});
    if (!q.Next())
        return out;
    // All columns are read before any is formatted, because some texts need a second column that
    // may come later in the query. The list keeps the query's order for the appended rows, and the
    // hash serves lookups by name.
    QList<QPair<QString, QVariant>> fields;
    QHash<QString, QVariant> byName;
    for (int i = 0; i < q.ColumnCount(); ++i) {
        const QString name = q.ColumnName(i);
        // When the joined query yields a name twice, the first value is kept and the later one
        // ignored.
        if (byName.contains(name))
            continue;
        fields.append({name, q.Value(i)});
        byName.insert(name, q.Value(i));
    }
    out.found = true;
    out.kind = byName.value(S("種別")).isNull() ? -1 : byName.value(S("種別")).toInt();
    // The fixed rows must exist before the loop, which writes to them by index and appends
    // everything else behind them.
    out.rows = EmptyRows(StoredNames(kPropertyView, KindLetter(out.kind)));

    const QString rooms = Text(byName.value(S("部屋数")));
    const QString layoutWord = Text(byName.value(S("間取")));
    static const QSet<QString> never{S("住所2"),          S("西暦築年月"), S("HP公開"),
                                     S("公開オプション"), S("評価点"),     S("物件情報更新")};
    // 住所2 is skipped as a row of its own because it is joined to 住所1 below.
    for (const auto &[name, value] : fields) {
        if (never.contains(name) || IsMemo(PropertyListColumns::Find(name)))
            continue;
        QString text = Text(value);
        if (name == S("物件番号")) {
            text = QString::number(value.toLongLong());
            out.shownNumber = text;
        } else if (name == S("価格")) {
            // A stored 2980 becomes "2,980万円"; zero, negative and missing prices leave the row
            // blank.
            text = !value.isNull() && value.toDouble() > 0 ? GroupDigits(qRound64(value.toDouble())) + S("万円")
                                                           : QString();
        } else if (name == S("住所1")) {
            text += Text(byName.value(S("住所2")));
        } else if (name == S("間取")) {
            // The room count and the layout word form one text, 3 and "LDK" giving "3LDK". If
            // either is missing or the count is 0, the text is empty.
            text = rooms.toDouble() != 0 && !layoutWord.isEmpty() ? rooms + layoutWord : QString();
        } else if (QStringList{S("建物面積"), S("土地面積"), S("私道面積"), S("バルコニ面積")}.contains(name)) {
            text = UnitA(text, S("㎡"));
        } else if (QStringList{S("建ぺい率1"), S("容積率1"), S("建ぺい率2"), S("容積率2"), S("借地料")}.contains(
                       name)) {
            text = UnitA(text, S("％"));
        } else if (name == S("借地期間年") || name == S("借地期限年")) {
            text = UnitA(text, S("年"));
        } else if (name == S("借地期間月") || name == S("借地期限月")) {
            text = UnitA(text, S("ヶ月"));
        } else if (name == S("管理費") || name == S("修繕積立費") || name == S("駐車場月額")) {
            text = UnitB(value, S("円"));
        } else if (name == S("坪単価")) {
            text = UnitB(value, S("万円"));
        } else if (name == S("利回り")) {
            text = UnitC(text, S("％"));
        } else if (name == S("年間収入")) {
            text = UnitC(text, S("万円"));
        }

        const int fixed = FixedRow(name, out.kind);
        if (fixed >= 0) {
            out.rows[fixed].value = text;
            continue;
        }
        QString caption = name;
        const auto appended = AppendedKinds().constFind(name);
        if (appended != AppendedKinds().constEnd()) {
            // Also drops every field of this table for an unknown kind, since -1 is in none of its
            // lists.
            if (!appended->contains(out.kind))
                continue;
            if (name == S("地上階") && out.kind != 0)
                caption = S("所在階");
            // Only an appended layout row is dropped when empty. For kind 1 the layout has fixed
            // row 8, handled above, and stays there as a blank.
            if (name == S("間取") && text.isEmpty())
                continue;
        } else if (FixedForSomeKind(name)) {
            continue;
        } else if (name == S("沿線2") || name == S("沿線3")) {
            // The second and third lines take the caption from the settings plus their own digit,
            // which right(1) cuts from the column name.
            caption = s.trainName + name.right(1);
        } else if (name == S("駅名2") || name == S("駅名3")) {
            caption = s.stationName + name.right(1);
        }
        out.rows.append(Row{caption, text, false});
    }
    // Done last, when fixed and appended rows all have their final captions.
    for (Row &row : out.rows)
        row.hidden = RowHidden(row.name, s);
    return out;
}

StoredRecord ReadStoredBroker(const cDatabase &db, const QString &number)
{
    // Unlike ReadStoredProperty, this does not put the requested number into shownNumber; it is
    // set only from a row that was found.
    StoredRecord out;
    cStatement q(*db.Connection(), QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=?"), {number.trimmed()});
    if (!q.Next())
        return out;
    out.found = true;
    out.rows = EmptyRows(StoredNames(kBrokerView, {}));
    // The positions here are used as indexes into the eight rows built just above, so the order
    // must be that of BrokerNames.
    const QStringList fixed{S("業者No"),    S("業者名"), S("業者Tel"), S("業者Fax"),
                            S("業者Email"), S("住所"),   S("ランク"),  S("URL")};
    for (int i = 0; i < q.ColumnCount(); ++i) {
        const QString name = q.ColumnName(i);
        if (IsMemo(Schema::FindColumn(QStringLiteral("業者マスタ"), name)))
            continue;
        const QString text = Text(q.Value(i));
        const int at = fixed.indexOf(name);
        if (at >= 0)
            out.rows[at].value = text;
        else
            out.rows.append(Row{name, text, false});
        if (name == S("業者No"))
            out.shownNumber = text;
    }
    return out;
}
} // namespace mRepeatRows
