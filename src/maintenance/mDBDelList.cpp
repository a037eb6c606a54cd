/*
 * Describes the property and broker lists as column sets and turns their stored values into cell
 * texts, SQL and sort terms. A column's key names it in the grid while its field names it in the
 * list query; ListSelect bridges the two by selecting fields under their keys and renaming the
 * sort terms to match. PropertyList hooks that into the paged list, and RememberedSortItem goes
 * back from a clicked header to a field. CellText works on the value alone, so sorting does not
 * see the shown names.
 */
#include "maintenance/mDBDelList.h"

#include "core/VbCompat.h"
#include "data/CodeValues.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/mPagedList.h"
#include "data/mShellTv.h"

#include <QHash>
#include <algorithm>

qint32 gOpenedBukkenNo = 0;

namespace mDBDelList {
namespace {
Column col(const char *key, const char *field, int width, int align = 9, int fixedAlign = 9, Text text = Text::Plain)
{
    Column c;
    c.key = QString::fromUtf8(key);
    c.field = QString::fromUtf8(field);
    c.width = width;
    c.align = align;
    c.fixedAlign = fixedAlign;
    c.text = text;
    return c;
}

const QString kSelect = QStringLiteral("選択");
} // namespace

QList<Column> PropertyColumns(const QString &trainName, const QString &stationName, int bCodeMode, int walkMode)
{
    // The order matters: the hidden flags below address columns by their index in this list, so an
    // inserted or moved column needs those indexes changed too.
    QList<Column> c{
        col("選択", "", 600, 4, 4),
        col("物件分類", "物件分類", 900, 4, 9, Text::Class),
        col("HP公開", "HP公開", 825, 9, 9, Text::Publish),
        col("確認日", "確認日", 900),
        // Sorted by the publication setting, shown empty: the list leaves its text open.
        col("物件公開", "公開オプション", 1050, 9, 9, Text::None),
        col("画像公開", "", 900, 9, 9, Text::None),
        col("物件番号", "物件番号", 900, 7, 4),
        col("物件コード", "物件コード", 900, 7, 4),
        col("登録日", "登録日", 1050, 4, 4, Text::Date),
        col("種目", "種目", 1200),
        col("物件名", "物件名", 2100, 1),
        col("住所1", "住所1", 3000, 1),
        col("土地面積", "土地面積", 900, 9, 9, Text::Positive),
        col("建物面積", "建物面積", 900, 9, 9, Text::Positive),
        col("価格", "価格", 900, 9, 9, Text::Positive),
        col("元付業者名", "元付業者名", 2250),
        col("元付業者Tel", "元付業者Tel", 1500),
        col("特色", "特色", 4500, 1),
        col("メモ", "メモ", 4500, 1),
    };
    // A caption equal to a fixed column's key shows what that key shows.
    auto captioned = [&c](const QString &caption, const char *field) {
        Column r = col("", field, 1200);
        r.key = caption;
        for (const Column &f : std::as_const(c)) {
            // With the caption "住所1", for example, the column takes over that column's field and
            // text form in place of 沿線. 選択 is excepted because it has no field to show.
            if (f.key == caption && f.key != kSelect) {
                r.field = f.field;
                r.text = f.text;
            }
        }
        return r;
    };
    c << captioned(trainName, "沿線") << captioned(stationName, "駅名");
    c << col("バス", "バス", 525, 9, 9, Text::Positive) << col("徒歩", "徒歩", 525)
      << col("バス停種別", "バス停種別", 1125) << col("バス停名", "バス停名", 1125)
      << col("バス停手段", "バス停手段", 1125) << col("バス停時間", "バス停時間", 1125, 9, 9, Text::Positive);
    for (Column &x : c) {
        if (x.key == QStringLiteral("物件番号") || x.key == QStringLiteral("物件コード"))
            x.keyCell = true;
    }
    c[5].hidden = true; // 画像公開
    // Index 6 is 物件番号 and 7 is 物件コード; exactly one of them stays visible. Both are key cells, so
    // the visible one is marked whichever mode is set.
    c[bCodeMode == 0 ? 7 : 6].hidden = true;
    // Indexes 21 and 22 are バス and 徒歩, counted after the nineteen fixed columns and the two
    // captioned ones.
    if (walkMode == 1)
        c[21].hidden = c[22].hidden = true;
    return c;
}

QList<Column> BrokerColumns()
{
    QList<Column> c{
        col("選択", "", 600, 4, 4),
        col("業者種別", "業者種別", 900, 4, 9, Text::Kind),
        col("業者No", "業者No", 900, 7),
        col("業者名", "業者名", 1200, 1),
        col("業者名フリガナ", "業者名フリガナ", 1500, 1),
        col("ランク", "ランク", 600),
        col("業者Tel", "業者Tel", 1350),
        col("携帯電話", "携帯電話", 1350),
        col("業者Fax", "業者Fax", 1350),
        col("業者Email", "業者Email", 1500, 1),
        col("住所", "住所", 3000, 1),
    };
    c[2].keyCell = true;
    return c;
}

QString ClassText(qint64 code)
{
    // A code outside the known range is passed as -1, and the check comes before the narrowing to
    // int, so a large value cannot wrap into a valid code.
    return Code::BunruiName(code >= Code::kBunruiTsujo && code <= Code::kBunruiUridome ? int(code) : -1);
}

QString PublishText(bool flag)
{
    return flag ? QStringLiteral("公開") : QStringLiteral("未公開");
}

QString GyosyaKindText(qint64 code)
{
    static const char *const names[] = {"元", "客", "元･客", "オ", "元･オ", "客･オ", "元･客･オ"};
    // The number is a sum of bits, 1 for 元, 2 for 客 and 4 for オ: 5 shows "元･オ". Here 0 and unknown
    // numbers show nothing, not a word for unknown.
    return code >= 1 && code <= 7 ? QString::fromUtf8(names[code - 1]) : QString();
}

namespace {
qint64 wholeNumber(const QVariant &v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    // A text that is a number throughout is converted directly; one with other characters after
    // the number falls back to Val, which reads the leading part. Both drop the fraction, so 2.7
    // gives 2, and Null gives 0.
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? qint64(d) : qint64(Vb::Val(v.toString()));
}
} // namespace

QString CellText(Text text, const QVariant &value)
{
    switch (text) {
    case Text::None:
        return {};
    case Text::Class:
        return ClassText(wholeNumber(value));
    case Text::Publish:
        // Null counts as unpublished and any whole number but 0 as published, negative ones
        // included.
        return PublishText(!value.isNull() && wholeNumber(value) != 0);
    case Text::Kind:
        return value.isNull() ? QString() : GyosyaKindText(wholeNumber(value));
    case Text::Positive:
        // Zero, negative and non-numeric values leave the cell empty. The test uses the number,
        // but the shown text is made from the stored value itself.
        return !value.isNull() && Vb::Val(value.toString()) > 0 ? cPagedQuery::DisplayText(value) : QString();
    case Text::Date: {
        if (value.isNull() || value.toString().trimmed().isEmpty())
            return {};
        const QString s = Vb::Format(value, QStringLiteral("YY/MM/DD"));
        return s;
    }
    case Text::Plain:
        break;
    }
    return cPagedQuery::DisplayText(value);
}

KindColours ColoursOfKind(int kindIndex)
{
    switch (kindIndex) {
    case 0:
        return {QColor(192, 192, 255), QColor(192, 192, 255)};
    case 1:
        return {QColor(224, 224, 224), QColor(255, 255, 255)};
    case 2:
        return {QColor(255, 192, 192), QColor(255, 192, 192)};
    case 3:
        return {QColor(255, 192, 255), QColor(255, 192, 255)};
    case 4:
        return {QColor(192, 255, 255), QColor(192, 255, 255)};
    default:
        return {QColor(255, 255, 192), QColor(255, 255, 192)};
    }
}

mAgentQuery::BoundSql GyosyaListSQL(int entry)
{
    // Each fragment completes the "業者種別 = " opened below, so it starts with a bare number. The
    // parentheses around the whole keep the OR terms together should a further condition be added.
    const char *kinds = entry == 1   ? "2 Or 業者種別 = 3 Or 業者種別 = 6 Or 業者種別 = 7"
                        : entry == 2 ? "4 Or 業者種別 = 5 Or 業者種別 = 6 Or 業者種別 = 7"
                                     : "1 Or 業者種別 = 3 Or 業者種別 = 5 Or 業者種別 = 7";
    return {QStringLiteral("SELECT * FROM 業者マスタ WHERE (業者種別 = ") + QString::fromUtf8(kinds) +
                QStringLiteral(")"),
            {}};
}

QString GyosyaDefaultItems()
{
    return QStringLiteral("業者名フリガナ,業者No");
}

QStringList GyosyaSortKeys(const QString &items)
{
    const QStringList columns = Schema::ColumnNames(QStringLiteral("業者マスタ"));
    QStringList keys;
    for (const QString &k : mShellTv::MergeSortKeys(items, GyosyaDefaultItems())) {
        const QString t = k.trimmed();
        // Only names that are real columns pass, since these keys serve as column names in a sort.
        // A repeated name keeps its first place, which is the one that decides the order.
        if (columns.contains(t) && !keys.contains(t))
            keys << t;
    }
    // The number ends every order, so ties keep one order.
    if (!keys.contains(QStringLiteral("業者No")))
        keys << QStringLiteral("業者No");
    return keys;
}

Shown ListSelect(const QString &source, const QList<cPagedQuery::Term> &terms, const QList<Column> &columns,
                 const QString &keyField)
{
    Shown s;
    QStringList select;
    // When two columns show the same field, the first one's key is kept, so a sort on that field
    // is expressed through one alias.
    QHash<QString, QString> aliasOf; // field -> column key
    for (const Column &c : columns) {
        if (c.key == kSelect)
            continue;
        // A column without a field still gets a NULL under its key, so the result holds every key
        // of the set except 選択.
        if (c.field.isEmpty()) {
            select << QStringLiteral("NULL AS ") + MainDb::QuoteName(c.key);
            continue;
        }
        select << QStringLiteral("q.") + MainDb::QuoteName(c.field) + QStringLiteral(" AS ") + MainDb::QuoteName(c.key);
        if (!aliasOf.contains(c.field))
            aliasOf.insert(c.field, c.key);
    }
    // Returns the name under which a field can be sorted. 公開オプション is found as 物件公開 and adds
    // nothing; a field no column shows is selected under its own name and noted in extra. Entering
    // it in aliasOf keeps a second request from selecting it twice.
    auto carried = [&](const QString &field) {
        if (aliasOf.contains(field))
            return aliasOf.value(field);
        s.extra << field;
        aliasOf.insert(field, field);
        select << QStringLiteral("q.") + MainDb::QuoteName(field) + QStringLiteral(" AS ") + MainDb::QuoteName(field);
        return field;
    };
    for (const cPagedQuery::Term &t : terms)
        s.terms << cPagedQuery::Term{carried(t.field), t.descending};
    // Called for its effect alone: the key field has to be in the result even when no column shows
    // it, and it may therefore appear in extra as well.
    if (!keyField.isEmpty())
        carried(keyField);
    // The sort is not written into the statement: the caller gets the terms separately, already in
    // the outer aliases.
    s.sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + source +
            QStringLiteral(") AS q");
    return s;
}

std::unique_ptr<cPagedQuery> PropertyList(const QString &query, const QList<Column> &columns, const QString &keyField,
                                          QStringList &extra)
{
    mPagedList::Paging paging;
    paging.key = keyField;
    paging.keyWhenShown = false;
    // The function captures columns, keyField and extra by reference, so it may run only while
    // this call is active. The extra list is filled from inside it, as a side effect of building
    // the statement.
    paging.reshape = [&](const mPagedList::Parts &parts, cPagedQuery &) {
        const Shown shown = ListSelect(parts.source, parts.terms, columns, keyField);
        extra = shown.extra;
        mPagedList::Parts over;
        over.source = shown.sql;
        over.terms = shown.terms;
        return over;
    };
    return mPagedList::Paged(query, paging);
}

QString RememberedSortItem(const QString &header, const QString &trainName, const QString &stationName)
{
    // Tested ahead of the captions, so a railway or station caption equal to one of these two
    // headers also gives nothing.
    if (header == QStringLiteral("特色") || header == QStringLiteral("メモ"))
        return {};
    if (header == trainName)
        return QStringLiteral("沿線");
    if (header == stationName)
        return QStringLiteral("駅名");
    if (header == QStringLiteral("物件公開"))
        return QStringLiteral("公開オプション");
    return header;
}

RowRange MarkRange(int pressRow, int releaseRow)
{
    // A drag upwards works like one downwards: press 5, release 2 gives 2 to 5. Row 0 is the
    // header, so 3 to 0 gives 1 to 3, and 0 to 0 gives from 1 to 0, an empty range.
    RowRange r{std::min(pressRow, releaseRow), std::max(pressRow, releaseRow)};
    if (r.from <= 0)
        r.from = 1;
    return r;
}

int DropTarget(int to)
{
    return to <= 1 ? 2 : to;
}

} // namespace mDBDelList
