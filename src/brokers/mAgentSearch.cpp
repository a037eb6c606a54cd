/*
 * Turns the broker search's input texts into one SQL statement and a parameter list kept in step.
 * CheckDateConditions reports incomplete or impossible dates and should run first, because
 * BuildSearchSQL quietly leaves out a date end that lacks a part and formats an unreadable part as
 * zero. SelectQueryOf and StatementOf carry the finished statement into and out of the ListQuery
 * form held in the global gGyosyaSelectQuery.
 */
#include "brokers/mAgentSearch.h"

#include <QDate>

namespace mAgentSearch {
namespace {
// Emptiness is tested without trimming, so a part holding only a blank counts as filled;
// CheckDateConditions then rejects it because toInt cannot read it.
bool Filled(const DateParts &d)
{
    return !d.yy.isEmpty() && !d.mm.isEmpty() && !d.dd.isEmpty();
}

// The date as the columns store it, each part at its full width ("4" compares as "04").
QString DateText(const DateParts &d)
{
    // The fixed widths make text order equal date order: 2024, 4, 10 becomes "2024/04/10", which
    // sorts before "2024/12/01", while "2024/4/10" would sort after it.
    return QStringLiteral("%1/%2/%3")
        .arg(d.yy.trimmed().toInt(), 4, 10, QLatin1Char('0'))
        .arg(d.mm.trimmed().toInt(), 2, 10, QLatin1Char('0'))
        .arg(d.dd.trimmed().toInt(), 2, 10, QLatin1Char('0'));
}
} // namespace

QString CheckDateConditions(const Conditions &c)
{
    const struct
    {
        const DateParts *d;
        const char *label;
    } ends[] = {
        {&c.mailFrom, "メール送信日"}, {&c.mailTo, "メール送信日"}, {&c.faxFrom, "FAX作成日"}, {&c.faxTo, "FAX作成日"}};
    for (const auto &e : ends) {
        const DateParts &d = *e.d;
        const QString label = QString::fromUtf8(e.label);
        if (d.yy.isEmpty() && d.mm.isEmpty() && d.dd.isEmpty())
            continue;
        if (d.yy.isEmpty())
            return label + QStringLiteral("の年を入力してください。");
        if (d.mm.isEmpty())
            return label + QStringLiteral("の月を入力してください。");
        if (d.dd.isEmpty())
            return label + QStringLiteral("の日を入力してください。");
        bool y = false, m = false, dd = false;
        // QDate checks the calendar as well as the ranges, so 2023/2/29 is refused and 2024/2/29
        // passes. Each end is judged alone; the from and to ends are not compared.
        const QDate date(d.yy.trimmed().toInt(&y), d.mm.trimmed().toInt(&m), d.dd.trimmed().toInt(&dd));
        if (!y || !m || !dd || !date.isValid())
            return label + QStringLiteral("が間違っています。");
    }
    return {};
}

mAgentQuery::BoundSql BuildSearchSQL(int kind, const Conditions &c)
{
    // 業者種別 works as a sum of 1, 2 and 4, one per list, and each row names the four sums holding
    // its value. A broker stored as 5 (1+4) therefore appears in the lists of kind 1 and kind 3.
    static const char *const kinds[3] = {"(業者種別=1 or 業者種別=3 or 業者種別=5 or 業者種別=7)",
                                         "(業者種別=2 or 業者種別=3 or 業者種別=6 or 業者種別=7)",
                                         "(業者種別=4 or 業者種別=5 or 業者種別=6 or 業者種別=7)"};
    mAgentQuery::BoundSql out;
    out.sql = kind == 1   ? mAgentQuery::CountQueryHead(QStringLiteral("元付業者No"))
              : kind == 2 ? QStringLiteral("SELECT * FROM 業者マスタ ")
                          : mAgentQuery::CountQueryHead(QStringLiteral("オーナーNo"));
    // The WHERE is appended directly, so the head must end in a space whichever branch supplied
    // it.
    if (!out.sql.endsWith(u' '))
        out.sql += u' ';
    out.sql += QStringLiteral("WHERE ") + QString::fromUtf8(kinds[kind == 1 ? 0 : kind == 2 ? 1 : 2]);
    // Every optional condition goes through here, so the nth "?" in the text always belongs to the
    // nth entry of params. Adding one without the other would shift all later values.
    auto add = [&](const QString &condition, const QVariant &value) {
        out.sql += QStringLiteral(" AND ") + condition;
        out.params << value;
    };
    // A text that is not a whole number, empty included, adds no condition: "12" narrows the list,
    // "12a" is ignored.
    auto number = [&](const QString &text, const char *op) {
        bool ok = false;
        const qlonglong v = text.trimmed().toLongLong(&ok);
        if (ok)
            add(QStringLiteral("業者マスタ.業者No") + QString::fromUtf8(op) + u'?', v);
    };
    // With anywhere set, "abc" becomes "*abc*"; otherwise "03" becomes "03*" and matches only at
    // the start.
    auto like = [&](const QString &column, const QString &text, bool anywhere) {
        if (!text.isEmpty())
            add(QStringLiteral("JETLIKE(%1, ?)").arg(column),
                (anywhere ? QStringLiteral("*") : QString()) + text + u'*');
    };
    number(c.noFrom, ">=");
    number(c.noTo, "<=");
    like(QStringLiteral("業者名"), c.name, true);
    like(QStringLiteral("業者Tel"), c.tel, false);
    like(QStringLiteral("業者郵便番号"), c.yubin, false);
    like(QStringLiteral("住所"), c.address, true);
    if (!c.rankFrom.isEmpty())
        add(QStringLiteral("ランク>=?"), c.rankFrom);
    if (!c.rankTo.isEmpty())
        add(QStringLiteral("ランク<=?"), c.rankTo);
    like(QStringLiteral("業者メモ"), c.memo, true);
    if (Filled(c.mailFrom))
        add(QStringLiteral("メール送信日>=?"), DateText(c.mailFrom));
    if (Filled(c.mailTo))
        add(QStringLiteral("メール送信日<=?"), DateText(c.mailTo));
    if (Filled(c.faxFrom))
        add(QStringLiteral("FAX送信日>=?"), DateText(c.faxFrom));
    if (Filled(c.faxTo))
        add(QStringLiteral("FAX送信日<=?"), DateText(c.faxTo));
    return out;
}

ListQuery SelectQueryOf(const mAgentQuery::BoundSql &sql, const QString &order, const QString &items)
{
    return ListQuery{sql.sql, order, items, sql.params};
}

mAgentQuery::BoundSql StatementOf(const ListQuery &query)
{
    return {query.Source, query.Params};
}

QString ResultColumnKey(const QString &header)
{
    if (header == QStringLiteral("業者メモ"))
        return QStringLiteral("メモ");
    if (header == QStringLiteral("FAX送信日"))
        return QStringLiteral("Fax送信日");
    return header;
}

bool IsHomeColumn(const QString &key)
{
    // ResultColumnKey changes none of these names, so a raw header and its key give the same
    // answer.
    static const QStringList home{QStringLiteral("自宅郵便番号"), QStringLiteral("自宅住所"),
                                  QStringLiteral("自宅携帯電話"), QStringLiteral("自宅Tel"),
                                  QStringLiteral("自宅Fax"),      QStringLiteral("自宅Email"),
                                  QStringLiteral("家族構成"),     QStringLiteral("備考")};
    return home.contains(key);
}

} // namespace mAgentSearch

ListQuery gGyosyaSelectQuery;
