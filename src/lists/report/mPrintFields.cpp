/*
 * Works out which items can be chosen for a printed list, starting from the column names of the
 * list's own query. FillFieldList opens a query that returns no rows, collects its field names and
 * passes them to OfferedItems. That runs each name through offered(), which drops it, keeps it,
 * renames it or turns it into several entries depending on format, property kind and settings. The
 * results are in displayed form, so cPrintPatternRecords::StoredName is needed before they are
 * stored in a pattern.
 */
#include "lists/report/mPrintFields.h"

#include "brokers/mAgentQuery.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "lists/ListServices.h"
#include "lists/report/cPrintPatternRecords.h"

namespace mPrintFields {
namespace {
using Sl = QStringList;

// Kind 5, 全て, appears in none of the lists passed here, so it passes each of these tests and gets
// the items of all property kinds.
bool notIn(int kind, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (k == kind)
            return false;
    return true;
}

// Both ends are included: numbered("幅員", 1, 4) gives 幅員1 to 幅員4.
Sl numbered(const char *base, int from, int to)
{
    Sl l;
    for (int i = from; i <= to; ++i)
        l << QString::fromUtf8(base) + QString::number(i);
    return l;
}

// Compared by exact name and as the last rule in offered(), so a name that an earlier rule also
// matches never gets this far.
const Sl &neverOffered()
{
    static const Sl names = {
        QStringLiteral("沿線番号"),         QStringLiteral("沿線表示番号"),   QStringLiteral("駅番号"),
        QStringLiteral("駅表示番号"),       QStringLiteral("沿線番号2"),      QStringLiteral("沿線表示番号2"),
        QStringLiteral("駅番号2"),          QStringLiteral("駅表示番号2"),    QStringLiteral("沿線番号3"),
        QStringLiteral("沿線表示番号3"),    QStringLiteral("駅番号3"),        QStringLiteral("駅表示番号3"),
        QStringLiteral("間取番号"),         QStringLiteral("部屋数"),         QStringLiteral("地番"),
        QStringLiteral("特色コード"),       QStringLiteral("特選コード"),     QStringLiteral("手数料単位"),
        QStringLiteral("物件情報更新"),     QStringLiteral("公開オプション"), QStringLiteral("携帯Webコメント"),
        QStringLiteral("オーナーNo"),       QStringLiteral("オーナー名"),     QStringLiteral("オーナーTel"),
        QStringLiteral("オーナーFax"),      QStringLiteral("オーナーEmail"),  QStringLiteral("オーナーURL"),
        QStringLiteral("オーナー携帯電話"), QStringLiteral("元付業者No"),     QStringLiteral("元付業者URL"),
        QStringLiteral("客付業者No"),       QStringLiteral("客付業者URL"),    QStringLiteral("評価点"),
        QStringLiteral("自宅郵便番号"),     QStringLiteral("自宅住所"),       QStringLiteral("自宅Tel"),
        QStringLiteral("自宅携帯電話"),     QStringLiteral("自宅Fax"),        QStringLiteral("自宅Email"),
        QStringLiteral("家族構成")};
    return names;
}

const Sl &imageMarks()
{
    // Built once, on the first call. The order is the one the user sees: six sheet and floor plan
    // marks, 写真1有無 to 写真20有無, then map and video, 28 in all.
    static const Sl marks = [] {
        Sl l{QStringLiteral("原紙有無"),  QStringLiteral("間取1有無"), QStringLiteral("間取2有無"),
             QStringLiteral("間取3有無"), QStringLiteral("間取4有無"), QStringLiteral("図面有無")};
        for (int i = 1; i <= 20; ++i)
            l << QStringLiteral("写真%1有無").arg(i);
        l << QStringLiteral("地図有無") << QStringLiteral("動画有無");
        return l;
    }();
    return marks;
}

// The entries one column gives, by the first rule that matches it.
Sl offered(const QString &n, int format, int k, const ListReportContext &c)
{
    // Tested first and by substring, so a column with Expr anywhere in its name is dropped
    // whatever else it matches.
    if (n.contains(QStringLiteral("Expr")))
        return {};
    // ShownName shows 物件コード as 物件番号 unless BCodeMode is 1, so the column is offered under its own
    // name in that mode only.
    if (n == QStringLiteral("物件コード"))
        return c.BCodeMode == 1 ? Sl{n} : Sl{};
    // The renamings here and in the floor and area rules must stay in step with ShownName and
    // StoredName; otherwise a chosen item could not be turned back into its stored name.
    if (n == QStringLiteral("沿線"))
        return {cPrintPatternRecords::TrainCaption(c)};
    if (n == QStringLiteral("沿線2") || n == QStringLiteral("沿線3"))
        return {cPrintPatternRecords::TrainCaption(c) + n.back()};
    if (n == QStringLiteral("駅名"))
        return {cPrintPatternRecords::StationCaption(c)};
    if (n == QStringLiteral("駅名2") || n == QStringLiteral("駅名3"))
        return {cPrintPatternRecords::StationCaption(c) + n.back()};
    static const Sl walk = {QStringLiteral("バス"),  QStringLiteral("徒歩"),  QStringLiteral("車"),
                            QStringLiteral("バス2"), QStringLiteral("徒歩2"), QStringLiteral("車2"),
                            QStringLiteral("バス3"), QStringLiteral("徒歩3"), QStringLiteral("車3")};
    // Any WalkMode other than 0 removes all nine access columns together.
    if (walk.contains(n))
        return c.WalkMode == 0 ? Sl{n} : Sl{};
    // One column gives two entries here, 住所2 itself and 住所 after it.
    if (n == QStringLiteral("住所2"))
        return {n, QStringLiteral("住所")};
    // Captures n by reference, which is sound because the lambda is used only within this call.
    auto when = [&n](bool on) { return on ? Sl{n} : Sl{}; };
    if (Sl{QStringLiteral("消費税"), QStringLiteral("駐車場"), QStringLiteral("建物構造"), QStringLiteral("和暦築年月"),
           QStringLiteral("西暦築年月")}
            .contains(n))
        return when(k != 2);
    if (Sl{QStringLiteral("号室"), QStringLiteral("管理費"), QStringLiteral("修繕積立費"), QStringLiteral("駐車場月額"),
           QStringLiteral("方向")}
            .contains(n))
        return when(notIn(k, {0, 2, 3}));
    if (n == QStringLiteral("坪単価") || n == QStringLiteral("建築条件"))
        return when(notIn(k, {0, 1, 3}));
    if (Sl{QStringLiteral("現状・予想"), QStringLiteral("利回り"), QStringLiteral("年間収入")}.contains(n))
        return when(notIn(k, {0, 1, 2}));
    if (Sl{QStringLiteral("間取"), QStringLiteral("間取詳細"), QStringLiteral("間取予備")}.contains(n))
        return when(notIn(k, {2, 3}));
    // Land (2) has no floor entry, kind 1 gets 所在階, and the remaining kinds keep 地上階.
    if (n == QStringLiteral("地上階"))
        return k == 2 ? Sl{} : k == 1 ? Sl{QStringLiteral("所在階")} : Sl{n};
    if (n == QStringLiteral("地下階"))
        return when(notIn(k, {1, 2}));
    if (n == QStringLiteral("階建") || n == QStringLiteral("棟総戸数"))
        return when(notIn(k, {0, 2}));
    // Area columns give a second entry for the same area in tsubo: 土地面積 yields 土地面積 and 土地面積(坪).
    if (n == QStringLiteral("土地面積") || n == QStringLiteral("私道面積"))
        return k == 1 ? Sl{} : Sl{n, n + QStringLiteral("(坪)")};
    if (n == QStringLiteral("建物面積")) {
        if (k == 2)
            return {};
        // The shown names for kind 1; StoredName takes both back to 建物面積 and 建物面積(坪).
        if (k == 1)
            return {QStringLiteral("専有面積"), QStringLiteral("専有面積(坪)")};
        return {n, n + QStringLiteral("(坪)")};
    }
    if (n == QStringLiteral("バルコニ面積"))
        return notIn(k, {0, 2, 3}) ? Sl{n, n + QStringLiteral("(坪)")} : Sl{};
    if (Sl{QStringLiteral("管理組合"), QStringLiteral("管理形態"), QStringLiteral("管理会社"),
           QStringLiteral("管理人状況")}
            .contains(n))
        return when(notIn(k, {0, 2, 3}));
    if (Sl{QStringLiteral("建ぺい率1"), QStringLiteral("容積率1"), QStringLiteral("建ぺい率2"),
           QStringLiteral("容積率2"), QStringLiteral("地目"), QStringLiteral("都市計画"), QStringLiteral("借地期間月"),
           QStringLiteral("借地期限月"), QStringLiteral("借地料")}
            .contains(n))
        return when(k != 1);
    // The combined year and month entry comes before the plain year. The matching month column is
    // offered by the rule above, under the same condition.
    if (n == QStringLiteral("借地期限年"))
        return k == 1 ? Sl{} : Sl{QStringLiteral("借地期限(年/月)"), n};
    if (n == QStringLiteral("借地期間年"))
        return k == 1 ? Sl{} : Sl{QStringLiteral("借地期間(年/月)"), n};
    if (n == QStringLiteral("セットバック区分") || n == QStringLiteral("セットバック距離"))
        return when(notIn(k, {1, 4}));
    if (n == QStringLiteral("セットバック面積"))
        return notIn(k, {1, 4}) ? Sl{n, n + QStringLiteral("(坪)")} : Sl{};
    static const Sl road = numbered("接道種別", 1, 4) + numbered("位置指定", 1, 4) + numbered("接道方向", 1, 4) +
                           numbered("幅員", 1, 4) + numbered("接面", 1, 4) + Sl{QStringLiteral("接道状況")};
    if (road.contains(n))
        return when(k != 1);
    // The image marks have no columns of their own in these rules; they are attached to 特色, so a
    // query without that column offers none of them. With it, 29 entries result.
    if (n == QStringLiteral("特色"))
        return Sl{n} + imageMarks();
    if (n == QStringLiteral("備考")) {
        // The broker formats never offer 備考; for the others it depends on the kind, and 0, 1 and 2
        // go without it.
        if (format == 6 || format == 7)
            return {};
        return when(notIn(k, {0, 1, 2}));
    }
    if (neverOffered().contains(n))
        return {};
    // A column that no rule names is offered as it is. One added to the query therefore shows up
    // in the choice by itself unless it is listed in neverOffered().
    return {n};
}
} // namespace

// Only the column names are wanted, so formats 6 and 7 use LIMIT 0 and the property lists select
// 物件番号=0. Columns must match what the format's list really prints, which is why each has its own
// query.
QString SourceQuery(int format)
{
    if (format == 6)
        return mAgentQuery::CountQueryHead(QStringLiteral("元付業者No")) +
               QStringLiteral(" WHERE (業者種別 = 1 Or 業者種別 = 3) LIMIT 0");
    if (format == 7)
        return QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No>0 AND 業者種別>=2 LIMIT 0");
    return cSQLStringX().SourceQuery(QStringLiteral("lst0")) + QStringLiteral(" WHERE 物件番号=0");
}

// Entries follow the order of the query's columns, and duplicates are not removed. 通し番号 is no
// column, so it is added at the end for every format and kind.
QStringList OfferedItems(const QStringList &columns, int format, int kind, const ListReportContext &context)
{
    QStringList items;
    for (const QString &n : columns)
        items << offered(n, format, kind, context);
    items << QStringLiteral("通し番号");
    return items;
}

QStringList FillFieldList(int format, int kind, const ListReportContext &context)
{
    return FillFieldList(cDatabase(MainDb::Acquire()), format, kind, context);
}

QStringList FillFieldList(const cDatabase &db, int format, int kind, const ListReportContext &context)
{
    cRecordset rs = db.OpenRecordset(SourceQuery(format));
    QStringList columns;
    for (int i = 0; i < rs.FieldCount(); ++i)
        columns << rs.FieldName(i);
    // The names have been copied into columns by now, so the record set can be closed before the
    // rules run.
    rs.Close();
    return OfferedItems(columns, format, kind, context);
}
} // namespace mPrintFields
