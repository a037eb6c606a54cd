/*
 * Finds stored properties that agree with the one being edited, whose values lie in TEMP tables on
 * the caller's connection. MakeOverlapWhere reads that scratch row through the list query and
 * turns the chosen fields into a parameterised condition and report items. ListQuery and
 * ClassCounts then put the same condition behind the ordinary list query, so the list and its
 * totals follow one rule. The field table decides which keys may take part for a kind. Condition
 * text and parameters are built in step and must be passed on together, in order.
 */
#include "property/mOverlapQuery.h"

#include "core/SysFile.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/cSQLStringX.h"
#include "data/mShellTv.h"
#include "property/cEstDuplicateHandOff.h"

#include <QHash>
#include <initializer_list>

namespace mOverlapQuery {
namespace {
using Utf8Text::S;

// How a field is compared: Text for equality after trimming, Number for equality when above zero,
// Flag for on or off, and Contains for a part of the stored text. Never, the default of a Rule,
// admits nothing.
enum class Shape { Text, Number, Flag, Contains, Never };
// Which kinds and settings admit a field's condition.
enum class Setting { None, CodeMode, WalkMode };

struct Rule
{
    Shape shape = Shape::Never;
    unsigned kinds = 0; // bit k: kind k
    Setting setting = Setting::None;
};

// Five bits, one for each kind from 0 to 4.
constexpr unsigned kAll = 0x1F;
// Builds the mask from kind numbers: {1, 4} gives binary 10010, or 0x12.
constexpr unsigned Kinds(std::initializer_list<int> kinds)
{
    unsigned m = 0;
    for (int k : kinds)
        m |= 1u << k;
    return m;
}
// All kinds but one: Not(1) clears bit 1 of 0x1F and leaves 0x1D.
constexpr unsigned Not(int kind)
{
    return kAll & ~(1u << kind);
}

// The table is built on the first call and shared afterwards. It is also the list of permitted
// keys: a field without an entry here is reported but never compared.
const QHash<QString, Rule> &FieldTable()
{
    static const QHash<QString, Rule> table = [] {
        QHash<QString, Rule> t;
        const auto put = [&t](std::initializer_list<const char *> keys, Shape shape, unsigned kinds,
                              Setting setting = Setting::None) {
            for (const char *k : keys)
                t.insert(S(k), Rule{shape, kinds, setting});
        };
        // Enters a stem four times with the numbers 1 to 4, so "幅員" stands for 幅員1 to 幅員4.
        const auto numbered = [&t](const char *stem, Shape shape, unsigned kinds) {
            for (int i = 1; i <= 4; ++i)
                t.insert(S(stem) + QString::number(i), Rule{shape, kinds, Setting::None});
        };
        put({"種目",
             "区分",
             "物件担当者",
             "確認日",
             "登録日",
             "沿線",
             "沿線2",
             "沿線3",
             "駅名",
             "駅名2",
             "駅名3",
             "バス停種別",
             "バス停名",
             "バス停手段",
             "小学校区",
             "中学校区",
             "レインズ番号",
             "物件名",
             "物件名フリガナ",
             "郵便番号",
             "現況",
             "引渡時期",
             "引渡年月",
             "計測方法",
             "国土法届出",
             "建築確認番号",
             "用途地域1",
             "用途地域2",
             "土地権利",
             "地勢",
             "元付業者名",
             "元付業者Tel",
             "元付業者Fax",
             "元付業者Email",
             "元付業者携帯電話",
             "客付業者名",
             "客付業者Tel",
             "客付業者Fax",
             "客付業者Email",
             "客付業者携帯電話",
             "オーナー名",
             "オーナーTel",
             "オーナーFax",
             "オーナーEmail",
             "オーナー携帯電話",
             "取引態様",
             "業者取引態様",
             "担当者",
             "手数料",
             "手数料単位",
             "特記事項",
             "特色",
             "Webコメント",
             "メモ"},
            Shape::Text, kAll);
        numbered("諸費用名", Shape::Text, kAll);
        put({"物件コード"}, Shape::Text, kAll, Setting::CodeMode);
        put({"号室", "方向", "管理組合", "管理形態", "管理人状況", "管理会社"}, Shape::Text, Kinds({1, 4}));
        put({"現状・予想", "備考"}, Shape::Text, Kinds({3, 4}));
        put({"建築条件"}, Shape::Text, Kinds({2, 4}));
        put({"都市計画", "地目", "接道状況"}, Shape::Text, Not(1));
        numbered("接道方向", Shape::Text, Not(1));
        numbered("接道種別", Shape::Text, Not(1));
        numbered("位置指定", Shape::Text, Not(1));
        put({"消費税", "駐車場", "建物構造", "和暦築年月"}, Shape::Text, Not(2));
        put({"間取", "間取詳細", "間取予備"}, Shape::Text, Kinds({0, 1, 4}));
        put({"セットバック区分"}, Shape::Text, Kinds({0, 2, 3}));
        put({"価格", "バス停時間", "棟総戸数"}, Shape::Number, kAll);
        numbered("諸費用額", Shape::Number, kAll);
        put({"バス", "バス2", "バス3", "徒歩", "徒歩2", "徒歩3", "車", "車2", "車3"}, Shape::Number, kAll,
            Setting::WalkMode);
        put({"駐車場月額", "管理費", "修繕積立費", "バルコニ面積"}, Shape::Number, Kinds({1, 4}));
        put({"坪単価"}, Shape::Number, Kinds({2, 4}));
        put({"年間収入", "利回り"}, Shape::Number, Kinds({3, 4}));
        put({"土地面積", "私道面積", "建ぺい率1", "建ぺい率2", "容積率1", "容積率2", "借地期間年", "借地期間月",
             "借地期限年", "借地期限月", "借地料"},
            Shape::Number, Not(1));
        numbered("幅員", Shape::Number, Not(1));
        numbered("接面", Shape::Number, Not(1));
        put({"建物面積", "地上階"}, Shape::Number, Not(2));
        put({"地下階"}, Shape::Number, Kinds({0, 3, 4}));
        put({"階建"}, Shape::Number, Kinds({1, 3, 4}));
        put({"部屋数"}, Shape::Number, Kinds({0, 1, 4}));
        put({"セットバック面積", "セットバック距離"}, Shape::Number, Kinds({0, 2, 3}));
        put({"広告可", "HP公開", "地番", "自社", "ポータル公開"}, Shape::Flag, kAll);
        put({"住所1", "住所2"}, Shape::Contains, kAll);
        return t;
    }();
    return table;
}

bool Admits(const Rule &r, int kind)
{
    // The range of kind is tested before the shift, which would be undefined for a negative
    // number.
    if (r.shape == Shape::Never || kind < 0 || kind > 4 || !(r.kinds & (1u << kind)))
        return false;
    // These fields depend on a program setting as well as on the kind, so the same key can count
    // in one configuration and be skipped in another.
    if (r.setting == Setting::CodeMode)
        return gBCodeMode == 1;
    if (r.setting == Setting::WalkMode)
        return gWalkMode == 0;
    return true;
}

// The first condition opens the clause and later ones extend it; every addition has to go through
// here to keep the statement valid.
QString Joiner(const QString &where)
{
    return where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
}

// SQLite keeps TEMP tables per connection, so db must be the very connection that wrote the
// scratch row. Asking the catalogue first avoids an error from querying a table that is not there.
bool ScratchRowExists(const cDatabase &db)
{
    return !db.Scalar(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type='table' AND name=?"),
                      {QString::fromUtf8(cEstDuplicateHandOff::kScratchTable)})
                .isNull();
}
} // namespace

QString OverlapItemCaption(const QString &key, int kind)
{
    if (key == S("沿線"))
        return gTrainName;
    if (key == S("駅名"))
        return gStationName;
    // For kind 1 these two columns carry other captions, while the key itself, and so the column
    // compared, stays the same.
    if (kind == 1 && key == S("建物面積"))
        return S("専有面積");
    if (kind == 1 && key == S("地上階"))
        return S("所在階");
    return key;
}

QString ScratchQuery(const cSQLStringX &sql)
{
    QString q = sql.SourceQuery(QStringLiteral("lst0"));
    // This replacement runs before the view texts are put in, so it does not alter them.
    q.replace(S("B_物件"), QString::fromUtf8(cEstDuplicateHandOff::kScratchTable));
    // The road and cost queries read the scratch side rows: the saved queries' own text over the TEMP tables.
    const std::pair<const char *, const char *> sides[] = {{"諸費用マスタ", cEstDuplicateHandOff::kScratchCosts},
                                                           {"B_物件接道", cEstDuplicateHandOff::kScratchRoads}};
    // Each cost or road view joined by the list becomes a subquery with its own text, reading the
    // scratch side table in place of the stored one.
    for (const Schema::ViewDef &v : Schema::Views()) {
        const bool cost = v.name.startsWith(S("Q_諸費用")), road = v.name.startsWith(S("Q_接道"));
        if (!cost && !road)
            continue;
        const auto &[table, scratch] = sides[road ? 1 : 0];
        QString body = v.sql;
        body.replace(S("FROM ") + S(table), S("FROM temp.") + MainDb::QuoteName(S(scratch)));
        // The subquery keeps the view's name as its alias, so the other references in the list
        // query still resolve. The " ON" in the pattern stops a view name from matching the
        // beginning of a longer one.
        q.replace(S("JOIN ") + v.name + S(" ON"), S("JOIN (") + body + S(") AS ") + v.name + S(" ON"));
    }
    return q;
}

// Returns false without touching condition or items when there is no scratch row or no key. With a
// name "A", a price of 1000 and own number 7, the clause becomes name=? AND price=? AND 物件番号<>?,
// with the parameters A, 1000 and 7.
bool MakeOverlapWhere(const cDatabase &db, const cSQLStringX &sql, int kind, const QString &keys, Condition &condition,
                      QList<ReportItem> &items)
{
    // A connection that never wrote a scratch row has none to compare.
    if (!ScratchRowExists(db))
        return false;
    cRecordset rs = db.OpenRecordset(ScratchQuery(sql));
    // The scratch row supplies every value compared below, so without it there is nothing to
    // build.
    if (rs.Eof() || keys.isEmpty()) {
        rs.Close();
        return false;
    }
    QList<ReportItem> made;
    // Empty pieces from doubled or trailing bars are dropped. Every other key becomes a report
    // item, even one that later adds no condition.
    for (const QString &piece : keys.split(QLatin1Char('|'))) {
        if (piece.isEmpty())
            continue;
        ReportItem item;
        item.Name = piece;
        item.Tag = OverlapItemCaption(piece, kind);
        item.Value = QString();
        made << item;
    }
    Condition c;
    for (ReportItem &item : made) {
        const auto rule = FieldTable().constFind(item.Name);
        // Keys come from a stored list: only a field of the table and a column of the row reach the statement.
        if (rule == FieldTable().cend() || !Admits(*rule, kind) || !rs.HasField(item.Name))
            continue;
        // A column name cannot be bound as a parameter, so it is quoted as an identifier while the
        // values go in as parameters.
        const QString column = MainDb::QuoteName(item.Name);
        switch (rule->shape) {
        case Shape::Text:
        case Shape::Contains: {
            const QString text = Vb::Trim(rs.Text(item.Name));
            item.Value = text;
            // An empty field adds no condition; otherwise all properties that also lack the value
            // would count as duplicates.
            if (text.isEmpty())
                break;
            item.Flags = true;
            if (rule->shape == Shape::Text) {
                c.where += Joiner(c.where) + column + QStringLiteral("=?");
                c.params << text;
            } else {
                // The pattern finds the text anywhere in the column. The ESCAPE character belongs
                // with EscapeLike, which keeps wildcard characters in the text literal; the two
                // must change together.
                c.where += Joiner(c.where) + column + QStringLiteral(" LIKE ? ESCAPE '\\'");
                c.params << QStringLiteral("%") + cPagedQuery::EscapeLike(text) + QStringLiteral("%");
            }
            break;
        }
        case Shape::Number: {
            const double value = Vb::Val(rs.Text(item.Name));
            item.Value = value;
            // Zero and unreadable numbers count as not filled in: the value is reported but not
            // compared.
            if (value > 0) {
                item.Flags = true;
                c.where += Joiner(c.where) + column + QStringLiteral("=?");
                c.params << value;
            }
            break;
        }
        case Shape::Flag: {
            const QVariant stored = rs.Field(item.Name);
            // A switch is compared in both states, so an admitted one always adds a condition. Any
            // number other than zero means on, and null is read as off.
            const bool on = !stored.isNull() && stored.toDouble() != 0;
            item.Value = on;
            item.Flags = true;
            c.where += Joiner(c.where) + column + (on ? QStringLiteral("<>0") : QStringLiteral("=0"));
            break;
        }
        case Shape::Never:
            break;
        }
    }
    // Leaves the property itself out of its own duplicates. A number of zero or less has no stored
    // row to leave out, so nothing is added.
    const double own = Vb::Val(rs.Text(S("物件番号")));
    if (own > 0) {
        c.where += Joiner(c.where) + S("物件番号<>?");
        c.params << own;
    }
    rs.Close();
    // The results are handed over only here, so an error raised above leaves the caller's
    // condition and items as they were.
    condition = c;
    items = made;
    return true;
}

// Sets the statement on sql, which is changed by the call. The returned text still holds the
// condition's placeholders, so the caller has to bind condition.params in their order.
QString ListQuery(cSQLStringX &sql, const Condition &condition)
{
    sql.QueryClassOn(sql.SourceQuery(QStringLiteral("lst0")) + condition.where);
    return sql.MakeQuery();
}

// Counts the matches of one kind by class 0 to 3; a class without matches stays 0. In SQLite,
// LIMIT -1 sets no limit, so no row is lost by it.
std::array<long, 4> ClassCounts(const cDatabase &db, const cSQLStringX &sql, const Condition &condition, int kind)
{
    // Grouped over the class column alone of the list's rows: the LIMIT keeps the two SELECTs apart, so the
    // engine leaves out the columns and the LEFT JOINs that add none, which a GROUP BY straight over the joined
    // list would read for every row of every class.
    const QString statement = S("SELECT 物件分類,COUNT(*) AS サマリ FROM (SELECT 物件分類 FROM (") +
                              sql.SourceQuery(QStringLiteral("lst0")) + condition.where + Joiner(condition.where) +
                              S("種別=?) LIMIT -1) GROUP BY 物件分類");
    // The kind goes last because its placeholder follows those of the condition.
    QVariantList params = condition.params;
    params << kind;
    std::array<long, 4> counts{};
    cRecordset rs = db.OpenRecordset(statement, params);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant cls = rs.Field(S("物件分類"));
        // Null becomes -1 and drops out in the range test below; a class such as 1.5 fails the
        // whole-number comparison. Neither is counted anywhere.
        const int k = cls.isNull() ? -1 : int(cls.toDouble());
        if (k >= 0 && k <= 3 && double(k) == cls.toDouble())
            counts[std::size_t(k)] += long(rs.Field(S("サマリ")).toLongLong());
    }
    rs.Close();
    return counts;
}

// The text does not follow the index order: class 3 is shown second, before 1 and 2.
QString CountsText(const std::array<long, 4> &counts)
{
    return S("重複件数 < 通常 ") + QString::number(counts[0]) + S(" ： 売止め ") + QString::number(counts[3]) +
           S(" ： 商談中 ") + QString::number(counts[1]) + S(" ： 成約 ") + QString::number(counts[2]) + S(" >");
}

// Compares the whole column name, so a key that merely contains one of these names can still be
// sorted by.
bool RefusesSort(const QString &key)
{
    static const QStringList kLongText = {S("メモ"), S("特色"), S("Webコメント"), S("携帯Webコメント")};
    return kLongText.contains(key);
}
} // namespace mOverlapQuery
