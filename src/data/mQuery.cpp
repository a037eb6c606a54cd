/*
 * Describes the list kinds by number and checks sort columns against what a SELECT really returns.
 * Kind supplies the statement and the default sort, which KeptSortColumns can merge with the
 * user's own items and reduce to the usable ones. Column tests ask a temporary cPagedQuery, so no
 * second list of columns has to be kept in step with the tables. HiddenColumns reads the global
 * modes at each call and so follows a change of them.
 */
#include "data/mQuery.h"

#include "core/SysFile.h"
#include "data/cPagedQuery.h"
#include "data/mShellTv.h"

namespace mQuery {
namespace {
// The property list of the selection lists joins two broker tables of the same columns: each is named by its
// qualified name, so layout keys and field tests stay unique.
QString PropertyStatement()
{
    // Gives eight columns such as 業者マスタ.業者Tel AS "業者マスタ.業者Tel"; the dot is part of the result
    // name.
    QStringList cols;
    for (const char16_t *table : {u"業者マスタ", u"客付業者マスタ"}) {
        for (const char16_t *col : {u"業者名", u"業者Tel", u"業者Fax", u"業者Email"}) {
            const QString q = QString::fromUtf16(table) + QLatin1Char('.') + QString::fromUtf16(col);
            cols << q + QStringLiteral(" AS \"") + q + QLatin1Char('"');
        }
    }
    // Both outer joins keep every B_取扱物件 row, so a property without a matching broker still
    // appears, with nulls in that broker's columns.
    return QStringLiteral("SELECT B_取扱物件.*,") + cols.join(QLatin1Char(',')) +
           QStringLiteral(" FROM 業者マスタ RIGHT OUTER JOIN ( 客付業者マスタ RIGHT OUTER JOIN B_取扱物件 ON "
                          "客付業者マスタ.業者No=B_取扱物件.客付業者No ) ON 業者マスタ.業者No=B_取扱物件.元付業者No");
}
} // namespace

bool Kind(int listKind, const QString &source, ListKind &k)
{
    switch (listKind) {
    case 0:
        k = {QStringLiteral("Bukken"), QStringLiteral("B5"), PropertyStatement(), QStringLiteral("物件番号"),
             QStringLiteral("物件番号")};
        return true;
    case 1:
        k = {QStringLiteral("Cust"), QStringLiteral("C"), QStringLiteral("SELECT * FROM 顧客マスタ"),
             QStringLiteral("氏名フリガナ,顧客番号"), QStringLiteral("顧客番号")};
        return true;
    case 2:
        k = {QStringLiteral("Send"), QStringLiteral("S"), QStringLiteral("SELECT * FROM 送信済みリスト"),
             QStringLiteral("顧客番号"), QStringLiteral("顧客番号")};
        return true;
    case 3:
        // The sort name is qualified although SELECT * returns bare names; KeptSortColumns then
        // finds it by the part after the dot. The empty key means that this kind has no key
        // column.
        k = {QStringLiteral("Schedul"), QStringLiteral("R"), QStringLiteral("SELECT * FROM スケジュールマスタ"),
             QStringLiteral("スケジュールマスタ.顧客番号"), QString()};
        return true;
    case 4:
        k = {QStringLiteral("Rule"), QStringLiteral("R"), QStringLiteral("SELECT * FROM ルールマスタ"),
             QStringLiteral("ルールNo"), QStringLiteral("ルールNo")};
        return true;
    case 6:
        k = {QStringLiteral("Gyosya"), QStringLiteral("G"), source, QStringLiteral("業者No"), QStringLiteral("業者No")};
        return true;
    default:
        // k is left as the caller passed it, so its contents count only after true.
        return false;
    }
}

bool HasField(const QString &statement, const QString &name)
{
    // Returns before the statement is touched, so an empty name cannot raise.
    if (name.isEmpty())
        return false;
    cPagedQuery q;
    q.SetSource(statement);
    return q.Fields().contains(name);
}

QStringList KeptSortColumns(const QString &statement, const QString &items, const QString &defaults,
                            QStringList &fields)
{
    cPagedQuery q;
    q.SetSource(statement);
    const QStringList have = q.Fields();
    QStringList kept;
    fields.clear();
    for (const QString &name : mShellTv::MergeSortKeys(items, defaults)) {
        if (name.isEmpty())
            continue;
        QString field;
        // The whole name goes first because kind 0 has result columns with a dot in their names;
        // cutting at the dot at once would lose the table they belong to.
        if (have.contains(name))
            field = name;
        else if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot > 0 && have.contains(name.mid(dot + 1)))
            field = name.mid(dot + 1);
        // Compares result columns, not given names: of "価格" and "B_物件.価格", both sorting on 価格,
        // only the first is kept. The two lists stay parallel, entry by entry.
        if (field.isEmpty() || fields.contains(field))
            continue;
        kept << name;
        fields << field;
    }
    return kept;
}

QStringList HiddenColumns(int listKind)
{
    QStringList h;
    switch (listKind) {
    case 2:
        if (gBCodeMode == 0)
            h << QStringLiteral("物件コード");
        break;
    case 3:
        if (gDispMode == 0)
            h << QStringLiteral("ルールNo") << QStringLiteral("スケジュールNo") << QStringLiteral("対応日")
              << QStringLiteral("アクションNo");
        break;
    case 4:
        // Hidden in both display modes, unlike the two columns below, which are hidden only in
        // mode 0.
        h << QStringLiteral("対象SQL");
        if (gDispMode == 0)
            h << QStringLiteral("固定条件") << QStringLiteral("アクションNo");
        break;
    case 6:
        h << QStringLiteral("業者種別");
        break;
    default:
        break;
    }
    return h;
}
} // namespace mQuery
