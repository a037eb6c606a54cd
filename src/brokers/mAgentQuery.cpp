/*
 * Builds the statements of the broker list and of a broker's property list as text plus bound
 * values, by joining fixed pieces. Two of the three tab lists start from one count query, which
 * ToSqlite converts and CountSql later recognises by its exact text. Conditions are appended at
 * the end of a statement, so they have to go in before OrderBy or WithOrder adds the sorting. The
 * only state that callers share is the object behind AgentListState, and the builders neither read
 * nor change it.
 */
#include "brokers/mAgentQuery.h"

#include "data/CodeValues.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/SortOrderCheck.h"
#include "data/mShellTv.h"

#include <QRegularExpression>
#include <algorithm>

// Callers must keep the result as a reference: changes made to a copy would not reach the other
// holders.
cAgentListState &AgentListState()
{
    static cAgentListState state;
    return state;
}

namespace mAgentQuery {
namespace {
// The count query as the list has always been written; ToSqlite turns it into SQLite's form.
const char *const kCountQuery =
    "SELECT 業者マスタ.*, B_通常.通常, B_商談中.商談中, B_成約.成約, B_売止め.売止め FROM (((業者マスタ LEFT JOIN "
    "[SELECT B_物件.元付業者No, Count(B_物件.元付業者No) AS 商談中 FROM B_物件 WHERE B_物件.物件分類 = 1 GROUP BY "
    "B_物件.元付業者No]. AS B_商談中 ON 業者マスタ.業者No = B_商談中.元付業者No) LEFT JOIN [SELECT B_物件.元付業者No, "
    "Count(B_物件.元付業者No) AS 成約 FROM B_物件 WHERE B_物件.物件分類 = 2 GROUP BY B_物件.元付業者No]. AS B_成約 ON "
    "業者マスタ.業者No = B_成約.元付業者No) LEFT JOIN [SELECT B_物件.元付業者No, Count(B_物件.元付業者No) AS 売止め "
    "FROM B_物件 WHERE B_物件.物件分類 = 3 GROUP BY B_物件.元付業者No]. AS B_売止め ON 業者マスタ.業者No = "
    "B_売止め.元付業者No) LEFT JOIN [SELECT B_物件.元付業者No, Count(B_物件.元付業者No) AS 通常 FROM B_物件 WHERE "
    "物件分類 = 0 GROUP BY B_物件.元付業者No ]. AS B_通常 ON 業者マスタ.業者No = B_通常.元付業者No";

// Already carries a WHERE, so NarrowToBroker can append its AND here just as on the count queries.
const char *const kKyakuSelect = "SELECT * FROM 業者マスタ WHERE 業者No>0 AND (業者種別=2 Or 業者種別=3 Or 業者種別=6 "
                                 "Or 業者種別=7)";

// The count columns, one per class, named as the classes are.
const QStringList &Counts()
{
    return Code::BunruiNames();
}
} // namespace

QString CountQueryHead(const QString &roleColumn)
{
    QString sql = ToSqlite(QString::fromUtf8(kCountQuery));
    // Swaps the column everywhere at once: in the inner SELECTs, their GROUP BY and the outer
    // joins. These must agree, or the joins would name a column the derived tables do not return.
    if (roleColumn != QStringLiteral("元付業者No"))
        sql.replace(QStringLiteral("元付業者No"), roleColumn);
    return sql;
}

QString TabSelect(int tab)
{
    // 業者種別 works as a sum of 1 (元付業者), 2 (客付業者) and 4 (オーナー), so a broker of kind 6 is listed
    // under tabs 1 and 2, and one of kind 7 under all three. Any index other than 1 or 2 gives the
    // 元付業者 list.
    switch (tab) {
    case 1:
        return QString::fromUtf8(kKyakuSelect);
    case 2:
        return CountQueryHead(QStringLiteral("オーナーNo")) +
               QStringLiteral(" WHERE (業者種別 = 4 Or 業者種別 = 5 Or 業者種別 = 6 Or 業者種別 = 7)");
    default:
        return CountQueryHead(QStringLiteral("元付業者No")) +
               QStringLiteral(" WHERE (業者種別 = 1 Or 業者種別 = 3 Or 業者種別 = 5 Or 業者種別 = 7)");
    }
}

BoundSql NarrowToBroker(const BoundSql &list, qint32 gyosyaNo)
{
    BoundSql out = list;
    // The list must end in its WHERE clause, without ORDER BY. The new placeholder is the last in
    // the text, so its value goes last in params.
    out.sql += QStringLiteral(" AND 業者No=?");
    out.params << gyosyaNo;
    return out;
}

QString CountSql(const QString &listSql)
{
    for (const QString &role : {QStringLiteral("元付業者No"), QStringLiteral("オーナーNo")}) {
        const QString head = CountQueryHead(role);
        if (!listSql.startsWith(head))
            continue;
        const QString condition = listSql.mid(head.size());
        // A plain text search, so a count name inside a quoted value also counts as a use. That
        // only leads to the wrapped count below, which gives the same number with more work.
        const bool namesCounts =
            condition.contains(QStringLiteral("B_")) ||
            std::any_of(Counts().begin(), Counts().end(), [&](const QString &c) { return condition.contains(c); });
        if (!namesCounts)
            return QStringLiteral("SELECT COUNT(*) FROM 業者マスタ") + condition;
    }
    return QStringLiteral("SELECT COUNT(*) FROM (") + listSql + u')';
}

BoundSql OneBrokerOfTab(int tab, qint32 gyosyaNo)
{
    return NarrowToBroker({TabSelect(tab), {}}, gyosyaNo);
}

BoundSql BrokerRow(qint32 gyosyaNo)
{
    return {QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=?"), {gyosyaNo}};
}

QString ToSqlite(const QString &text)
{
    // The match runs to the first closing bracket, so a derived table may not contain brackets of
    // its own.
    static const QRegularExpression derived(QStringLiteral("\\[(SELECT [^\\]]*)\\]\\. AS"));
    QString out = text;
    out.replace(derived, QStringLiteral("(\\1) AS"));
    out.replace(QStringLiteral("自社=True"), QStringLiteral("自社<>0"));
    return out;
}

const QStringList &ListColumns()
{
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("業者No"),         QStringLiteral("業者種別"),     QStringLiteral("業者名"),
                      QStringLiteral("業者名フリガナ"), QStringLiteral("業者Tel"),      QStringLiteral("業者Fax"),
                      QStringLiteral("業者Email"),      QStringLiteral("URL"),          QStringLiteral("ランク"),
                      QStringLiteral("業者メモ"),       QStringLiteral("業者郵便番号"), QStringLiteral("住所"),
                      QStringLiteral("メール送信日"),   QStringLiteral("FAX送信日"),    QStringLiteral("携帯電話"),
                      QStringLiteral("自宅郵便番号"),   QStringLiteral("自宅住所"),     QStringLiteral("自宅Tel"),
                      QStringLiteral("自宅Fax"),        QStringLiteral("自宅Email"),    QStringLiteral("自宅携帯電話"),
                      QStringLiteral("家族構成"),       QStringLiteral("備考"),         QStringLiteral("編集日")};
        // The counts come from the same name list that SortKeys and CountSql test against, so the
        // three stay in step.
        return c + Counts();
    }();
    return columns;
}

// Only exact names from ListColumns get through, which is why OrderBy can put the keys into the
// SQL unquoted. 業者No is always among them, so brokers with equal values keep a fixed order.
QStringList SortKeys(const QString &items, int tabNumber)
{
    QStringList out;
    for (const QString &raw : mShellTv::BuildSortKeyList(items, QStringLiteral("業者No"), tabNumber)) {
        const QString key = raw.trimmed();
        // The 客付業者 list has no count columns.
        if (!ListColumns().contains(key) || (tabNumber == 2 && Counts().contains(key)) || out.contains(key))
            continue;
        out << key;
    }
    if (!out.contains(QStringLiteral("業者No")))
        out << QStringLiteral("業者No");
    return out;
}

QString OrderBy(const QString &items, const QString &order, int tabNumber)
{
    const QString dir = order.trimmed().compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("DESC")
                            : QStringLiteral("ASC");
    QStringList terms;
    // The direction applies to each key: 業者名 and 業者No with DESC give " ORDER BY 業者名 DESC,業者No
    // DESC".
    for (const QString &key : SortKeys(items, tabNumber))
        terms << key + u' ' + dir;
    return QStringLiteral(" ORDER BY ") + terms.join(u',');
}

bool SplitAtWord(const QString &text, const QString &word, QString &before, QString &after)
{
    const qsizetype at = text.indexOf(word);
    if (at < 0)
        return false;
    // before is written while text is still needed for after, so the two must not be the same
    // string.
    before = text.left(at);
    after = text.mid(at + word.size());
    return true;
}

QueryParts SplitPropertyQuery(const QString &sql)
{
    QueryParts p;
    QString head;
    // The order is cut off first so that WHERE is looked for only in front of it. "SELECT * FROM
    // B_物件 WHERE 物件分類 = 1 ORDER BY 物件番号" gives the condition " 物件分類 = 1", whose leading space
    // WithCondition relies on, and the order "物件番号".
    if (!SplitAtWord(sql, QStringLiteral(" ORDER BY"), head, p.order))
        head = sql;
    p.order = p.order.trimmed();
    if (!SplitAtWord(head, QStringLiteral(" WHERE"), p.select, p.condition))
        p.select = head;
    return p;
}

QString WithOwnCompany(const QString &query, bool on)
{
    QString q = query;
    // Only this spelling is recognised, the one ToSqlite writes. The test is removed before it is
    // added, so switching it on twice does not double it.
    const QString test = QStringLiteral("自社<>0");
    // In front of a class condition, or at the end of the query.
    q.replace(QStringLiteral(" ") + test + QStringLiteral(" AND"), QString());
    // Looks at the very end of the text, so the query has to come without its ORDER BY.
    for (const QString &tail : {QStringLiteral(" AND ") + test, QStringLiteral(" WHERE ") + test})
        if (q.endsWith(tail))
            q.chop(tail.size());
    q = q.trimmed();
    if (on)
        q += (q.contains(QStringLiteral("WHERE")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + test;
    return q;
}

QString BrokerCondition(int tab, qint32 gyosyaNo)
{
    // The leading space is needed because WithCondition adds AND or WHERE without one after it.
    return (tab == 2 ? QStringLiteral(" オーナーNo=") : QStringLiteral(" 元付業者No=")) + QString::number(gyosyaNo);
}

QString WithCondition(const QString &base, const QString &condition)
{
    if (condition.isEmpty())
        return base;
    return base + (base.contains(QStringLiteral("WHERE")) ? QStringLiteral(" AND") : QStringLiteral(" WHERE")) +
           condition;
}

QString WithOrder(const QString &base, const QString &order)
{
    const QString checkedOrder =
        order.isEmpty() ? QString() : SortOrderCheck::OrderBy(base, SortOrderCheck::ResultColumns(base), order);
    return base + QStringLiteral(" ORDER BY ") + (checkedOrder.isEmpty() ? QStringLiteral("物件番号") : checkedOrder);
}

BoundSql PropertyListSelect(const QString &source, const QStringList &fields)
{
    // removeDuplicates works on a temporary copy and returns how many names it dropped; fields
    // itself is unchanged.
    if (!fields.contains(QStringLiteral("種別")) || !fields.contains(QStringLiteral("物件分類")) ||
        QStringList(fields).removeDuplicates() != 0)
        return {};
    QStringList select;
    QVariantList params;
    for (const QString &f : fields) {
        const QString name = MainDb::QuoteName(f);
        if (f == QStringLiteral("種別")) {
            QString e = QStringLiteral("CASE ") + name;
            for (int k = 0; k <= 4; ++k) {
                e += QStringLiteral(" WHEN %1 THEN ?").arg(k);
                // One value per placeholder, added in the order the text is built, so params
                // follows the order of fields. An index past the end of gKindTable still binds an
                // empty string, which keeps the count at five.
                params << (k < gKindTable.size() ? gKindTable.at(k).種別 : QString());
            }
            select << e + QStringLiteral(" ELSE ") + name + QStringLiteral(" END AS ") + name;
        } else if (f == QStringLiteral("物件分類")) {
            // The typeof test lets only stored integers get a class name; text, fractions and NULL
            // fall to the outer ELSE. The inner ELSE can only mean 3, as 0 to 2 are handled before
            // it.
            select << QStringLiteral("CASE WHEN %1 IN (0,1,2,3) AND typeof(%1)='integer' THEN (CASE %1 WHEN 0 "
                                     "THEN ? WHEN 1 THEN ? WHEN 2 THEN ? ELSE ? END) ELSE ? END AS %1")
                          .arg(name);
            params << Code::BunruiName(Code::kBunruiTsujo) << Code::BunruiName(Code::kBunruiShodanchu)
                   << Code::BunruiName(Code::kBunruiSeiyaku) << Code::BunruiName(Code::kBunruiUridome)
                   << Code::BunruiName(-1);
        } else {
            select << name;
        }
    }
    // These placeholders all stand before source in the text, so values for any placeholder inside
    // source would have to be bound after them.
    return {QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + source +
                QStringLiteral(") AS q"),
            params};
}

QString GetBukkenBunruiName(const QVariant &value)
{
    bool ok = false;
    const QString text = value.toString().trimmed();
    const int n = text.toInt(&ok);
    // " 2 " is looked up as class 2; null, empty or non-numeric values are looked up as -1.
    return Code::BunruiName(ok ? n : -1);
}

RowRange ToggleRange(int anchor, int releaseRow)
{
    // The default range runs from 0 to -1, so a loop over it does nothing.
    if (releaseRow < 1)
        return {};
    // Dragging upwards works too: anchor 5 and release 2 give 2 to 5. An anchor of 0 with release
    // 3 is raised to 1 to 3.
    RowRange r{qMin(anchor, releaseRow), qMax(anchor, releaseRow)};
    r.from = qMax(r.from, 1);
    return r;
}
} // namespace mAgentQuery
