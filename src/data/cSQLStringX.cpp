#include "data/cSQLStringX.h"

#include "core/TvError.h"
#include "core/cLogger.h"
#include "data/Schema.h"
#include "data/SortOrderCheck.h"

#include <QRegularExpression>

namespace {

// The base statements, as the list windows and their saved layouts know them.
const char16_t kLgt[] =
    u"SELECT B_物件.*, Q_元付業者.元付業者名, Q_元付業者.元付業者Tel, Q_元付業者.元付業者Fax,"
    u" Q_元付業者.元付業者Email, Q_元付業者.元付業者URL, Q_元付業者.元付業者携帯電話,Q_客付業者.客付業者名,"
    u" Q_客付業者.客付業者Tel, Q_客付業者.客付業者Fax, Q_客付業者.客付業者Email, Q_客付業者.客付業者URL,"
    u" Q_客付業者.客付業者携帯電話,Q_オーナー.オーナー名, Q_オーナー.オーナーTel, Q_オーナー.オーナーFax,"
    u" Q_オーナー.オーナーEmail, Q_オーナー.オーナーURL, Q_オーナー.オーナー携帯電話 FROM (( B_物件 LEFT"
    u" JOIN Q_元付業者 ON B_物件.元付業者No = Q_元付業者.元付業者番号) LEFT JOIN Q_客付業者 ON"
    u" B_物件.客付業者No = Q_客付業者.客付業者番号) LEFT JOIN Q_オーナー ON B_物件.オーナーNo ="
    u" Q_オーナー.オーナー番号";
// The lists take the cost and road columns by left joins: a property missing one of those side rows is still listed.
const char16_t kLst[] =
    u"SELECT B_物件.*,Q_諸費用1.諸費用名1, Q_諸費用1.諸費用額1,Q_諸費用2.諸費用名2,"
    u" Q_諸費用2.諸費用額2,Q_諸費用3.諸費用名3, Q_諸費用3.諸費用額3,Q_諸費用4.諸費用名4,"
    u" Q_諸費用4.諸費用額4,Q_元付業者.元付業者名, Q_元付業者.元付業者Tel, Q_元付業者.元付業者Fax,"
    u" Q_元付業者.元付業者Email, Q_元付業者.元付業者URL, Q_元付業者.元付業者携帯電話,Q_客付業者.客付業者名,"
    u" Q_客付業者.客付業者Tel, Q_客付業者.客付業者Fax, Q_客付業者.客付業者Email, Q_客付業者.客付業者URL,"
    u" Q_客付業者.客付業者携帯電話,Q_オーナー.オーナー名, Q_オーナー.オーナーTel, Q_オーナー.オーナーFax,"
    u" Q_オーナー.オーナーEmail, Q_オーナー.オーナーURL, Q_オーナー.オーナー携帯電話,Q_接道1.接道種別1,"
    u" Q_接道1.位置指定1, Q_接道1.接道方向1, Q_接道1.幅員1, Q_接道1.接面1,Q_接道2.接道種別2,"
    u" Q_接道2.位置指定2, Q_接道2.接道方向2, Q_接道2.幅員2, Q_接道2.接面2,Q_接道3.接道種別3,"
    u" Q_接道3.位置指定3, Q_接道3.接道方向3, Q_接道3.幅員3, Q_接道3.接面3,Q_接道4.接道種別4,"
    u" Q_接道4.位置指定4, Q_接道4.接道方向4, Q_接道4.幅員4, Q_接道4.接面4 FROM((((((((((B_物件"
    u" LEFT JOIN Q_諸費用1 ON B_物件.物件番号 = Q_諸費用1.諸費用物件番号1) LEFT JOIN Q_諸費用2"
    u" ON B_物件.物件番号 = Q_諸費用2.諸費用物件番号2) LEFT JOIN Q_諸費用3 ON B_物件.物件番号 ="
    u" Q_諸費用3.諸費用物件番号3) LEFT JOIN Q_諸費用4 ON B_物件.物件番号 = Q_諸費用4.諸費用物件番号4)"
    u" LEFT JOIN Q_接道1 ON B_物件.物件番号 = Q_接道1.接道物件番号1) LEFT JOIN Q_接道2 ON"
    u" B_物件.物件番号 = Q_接道2.接道物件番号2) LEFT JOIN Q_接道3 ON B_物件.物件番号 ="
    u" Q_接道3.接道物件番号3) LEFT JOIN Q_接道4 ON B_物件.物件番号 = Q_接道4.接道物件番号4) LEFT"
    u" JOIN Q_元付業者 ON B_物件.元付業者No = Q_元付業者.元付業者番号) LEFT JOIN Q_客付業者 ON"
    u" B_物件.客付業者No = Q_客付業者.客付業者番号) LEFT JOIN Q_オーナー ON B_物件.オーナーNo ="
    u" Q_オーナー.オーナー番号";
const char16_t kStd[] = u"SELECT * FROM B_物件";
const char16_t kTbl[] = u"B_物件";
const char16_t kEgg[] =
    u"SELECT B_物件.*,Q_諸費用1.諸費用名1, Q_諸費用1.諸費用額1,Q_諸費用2.諸費用名2,"
    u" Q_諸費用2.諸費用額2,Q_諸費用3.諸費用名3, Q_諸費用3.諸費用額3,Q_諸費用4.諸費用名4,"
    u" Q_諸費用4.諸費用額4,Q_元付業者.元付業者名, Q_元付業者.元付業者Tel, Q_元付業者.元付業者Fax,"
    u" Q_元付業者.元付業者Email, Q_元付業者.元付業者URL, Q_元付業者.元付業者携帯電話,Q_客付業者.客付業者名,"
    u" Q_客付業者.客付業者Tel, Q_客付業者.客付業者Fax, Q_客付業者.客付業者Email, Q_客付業者.客付業者URL,"
    u" Q_客付業者.客付業者携帯電話,Q_接道1.接道種別1, Q_接道1.位置指定1, Q_接道1.接道方向1, Q_接道1.幅員1,"
    u" Q_接道1.接面1,Q_接道2.接道種別2, Q_接道2.位置指定2, Q_接道2.接道方向2, Q_接道2.幅員2,"
    u" Q_接道2.接面2,Q_接道3.接道種別3, Q_接道3.位置指定3, Q_接道3.接道方向3, Q_接道3.幅員3,"
    u" Q_接道3.接面3,Q_接道4.接道種別4, Q_接道4.位置指定4, Q_接道4.接道方向4, Q_接道4.幅員4, Q_接道4.接面4"
    u" FROM(((((((((B_物件 INNER JOIN Q_諸費用1 ON B_物件.物件番号 = Q_諸費用1.諸費用物件番号1)"
    u" INNER JOIN Q_諸費用2 ON B_物件.物件番号 = Q_諸費用2.諸費用物件番号2) INNER JOIN Q_諸費用3"
    u" ON B_物件.物件番号 = Q_諸費用3.諸費用物件番号3) INNER JOIN Q_諸費用4 ON B_物件.物件番号 ="
    u" Q_諸費用4.諸費用物件番号4) INNER JOIN Q_接道1 ON B_物件.物件番号 = Q_接道1.接道物件番号1) INNER"
    u" JOIN Q_接道2 ON B_物件.物件番号 = Q_接道2.接道物件番号2) INNER JOIN Q_接道3 ON"
    u" B_物件.物件番号 = Q_接道3.接道物件番号3) INNER JOIN Q_接道4 ON B_物件.物件番号 ="
    u" Q_接道4.接道物件番号4) LEFT JOIN Q_元付業者 ON B_物件.元付業者No = Q_元付業者.元付業者番号) LEFT"
    u" JOIN Q_客付業者 ON B_物件.客付業者No = Q_客付業者.客付業者番号";
const char16_t kMod[] =
    u"SELECT B_物件.*,Q_元付業者.元付業者名, Q_元付業者.元付業者Tel, Q_元付業者.元付業者Fax,"
    u" Q_元付業者.元付業者Email, Q_元付業者.元付業者URL, Q_元付業者.元付業者携帯電話,Q_客付業者.客付業者名,"
    u" Q_客付業者.客付業者Tel, Q_客付業者.客付業者Fax, Q_客付業者.客付業者Email, Q_客付業者.客付業者URL,"
    u" Q_客付業者.客付業者携帯電話,Q_オーナー.オーナー名, Q_オーナー.オーナーTel, Q_オーナー.オーナーFax,"
    u" Q_オーナー.オーナーEmail, Q_オーナー.オーナーURL, Q_オーナー.オーナー携帯電話 FROM((B_物件 LEFT"
    u" JOIN Q_元付業者 ON B_物件.元付業者No = Q_元付業者.元付業者番号) LEFT JOIN Q_客付業者 ON"
    u" B_物件.客付業者No = Q_客付業者.客付業者番号) LEFT JOIN Q_オーナー ON B_物件.オーナーNo ="
    u" Q_オーナー.オーナー番号";
const char16_t kMch1[] =
    u"SELECT B_物件.*,Q_元付業者.元付業者名, Q_元付業者.元付業者Tel, Q_元付業者.元付業者Fax,"
    u" Q_元付業者.元付業者Email, Q_元付業者.元付業者URL, Q_元付業者.元付業者携帯電話,Q_客付業者.客付業者名,"
    u" Q_客付業者.客付業者Tel, Q_客付業者.客付業者Fax, Q_客付業者.客付業者Email, Q_客付業者.客付業者URL,"
    u" Q_客付業者.客付業者携帯電話, Q_オーナー.オーナー名, Q_オーナー.オーナーTel, Q_オーナー.オーナーFax,"
    u" Q_オーナー.オーナーEmail, Q_オーナー.オーナーURL, Q_オーナー.オーナー携帯電話 FROM((B_物件 LEFT"
    u" JOIN Q_元付業者 ON B_物件.元付業者No = Q_元付業者.元付業者番号) LEFT JOIN Q_客付業者 ON"
    u" B_物件.客付業者No = Q_客付業者.客付業者番号) LEFT JOIN Q_オーナー ON B_物件.オーナーNo ="
    u" Q_オーナー.オーナー番号";
const char16_t kMnt[] = u"SELECT"
                        u" B_物件.物件番号,B_物件.メモ,B_物件.元付業者No,B_物件.客付業者No,B_物件.オーナーNo,Q_"
                        u"元付業者.元付業者名,Q_客付業者.客付業者名,Q_オーナー.オーナー名"
                        u" FROM ((B_物件 LEFT JOIN Q_元付業者 ON B_物件.元付業者No = Q_元付業者.元付業者番号) LEFT"
                        u" JOIN Q_客付業者 ON B_物件.客付業者No = Q_客付業者.客付業者番号) LEFT JOIN Q_オーナー ON"
                        u" B_物件.オーナーNo = Q_オーナー.オーナー番号";
const char16_t kTms[] =
    u"SELECT B_物件.*,Q_諸費用1.諸費用名1, Q_諸費用1.諸費用額1,Q_諸費用2.諸費用名2,"
    u" Q_諸費用2.諸費用額2,Q_諸費用3.諸費用名3, Q_諸費用3.諸費用額3,Q_諸費用4.諸費用名4,"
    u" Q_諸費用4.諸費用額4,Q_元付業者.元付業者名, Q_元付業者.元付業者Tel, Q_元付業者.元付業者Fax,"
    u" Q_元付業者.元付業者Email, Q_元付業者.元付業者URL, Q_元付業者.元付業者携帯電話,Q_客付業者.客付業者名,"
    u" Q_客付業者.客付業者Tel, Q_客付業者.客付業者Fax, Q_客付業者.客付業者Email, Q_客付業者.客付業者URL,"
    u" Q_客付業者.客付業者携帯電話,Q_オーナー.オーナー名, Q_オーナー.オーナーTel, Q_オーナー.オーナーFax,"
    u" Q_オーナー.オーナーEmail, Q_オーナー.オーナーURL, Q_オーナー.オーナー携帯電話,Q_接道1.接道種別1,"
    u" Q_接道1.位置指定1, Q_接道1.接道方向1, Q_接道1.幅員1, Q_接道1.接面1,Q_接道2.接道種別2,"
    u" Q_接道2.位置指定2, Q_接道2.接道方向2, Q_接道2.幅員2, Q_接道2.接面2,Q_接道3.接道種別3,"
    u" Q_接道3.位置指定3, Q_接道3.接道方向3, Q_接道3.幅員3, Q_接道3.接面3,Q_接道4.接道種別4,"
    u" Q_接道4.位置指定4, Q_接道4.接道方向4, Q_接道4.幅員4, Q_接道4.接面4 FROM(((((((((((B_物件"
    u" INNER JOIN Q_諸費用1 ON B_物件.物件番号 = Q_諸費用1.諸費用物件番号1) INNER JOIN Q_諸費用2"
    u" ON B_物件.物件番号 = Q_諸費用2.諸費用物件番号2) INNER JOIN Q_諸費用3 ON B_物件.物件番号 ="
    u" Q_諸費用3.諸費用物件番号3) INNER JOIN Q_諸費用4 ON B_物件.物件番号 = Q_諸費用4.諸費用物件番号4)"
    u" INNER JOIN Q_接道1 ON B_物件.物件番号 = Q_接道1.接道物件番号1) INNER JOIN Q_接道2 ON"
    u" B_物件.物件番号 = Q_接道2.接道物件番号2) INNER JOIN Q_接道3 ON B_物件.物件番号 ="
    u" Q_接道3.接道物件番号3) INNER JOIN Q_接道4 ON B_物件.物件番号 = Q_接道4.接道物件番号4) LEFT"
    u" JOIN Q_元付業者 ON B_物件.元付業者No = Q_元付業者.元付業者番号) LEFT JOIN Q_客付業者 ON"
    u" B_物件.客付業者No = Q_客付業者.客付業者番号) LEFT JOIN Q_オーナー ON B_物件.オーナーNo ="
    u" Q_オーナー.オーナー番号) LEFT JOIN 棟物件 ON B_物件.物件番号=棟物件.物件番号";

struct Source
{
    const char16_t *key;
    const char16_t *statement;
};
const Source kSources[] = {
    {u"lgt0", kLgt}, {u"lgt1", kLgt},  {u"lst0", kLst}, {u"lst1", kLst}, {u"std0", kStd}, {u"std1", kStd},
    {u"tbl0", kTbl}, {u"tbl1", kTbl},  {u"egg0", kEgg}, {u"egg1", kEgg}, {u"mod0", kMod}, {u"mod1", kMod},
    {u"mch0", kMod}, {u"mch1", kMch1}, {u"mnt", kMnt},  {u"tms", kTms},

};

// Position (0-based) of the first word outside the "((SELECT" ... "))" subqueries, or -1.
qsizetype FindOutsideSubqueries(const QString &sql, const QString &word)
{
    if (sql.isEmpty())
        return -1;
    qsizetype start = 0;
    for (;;) {
        const qsizetype p = sql.indexOf(word, start, Qt::CaseSensitive);
        if (p < 0)
            return -1;
        const qsizetype sub = sql.indexOf(QStringLiteral("((SELECT"), start, Qt::CaseSensitive);
        if (sub < 0 || sub > p)
            return p;
        const qsizetype end = sql.indexOf(QStringLiteral("))"), sub, Qt::CaseSensitive);
        if (end < 0)
            return -1; // an open subquery runs to the end
        start = end + 2;
    }
}

// Cuts each named condition out with the word that leads it (" WHERE 物件分類=1", " AND 種別=3"); the condition
// that followed a removed WHERE then leads with WHERE.
QString RemoveConditions(QString sql, const QString &names)
{
    for (const QString &name : names.split(u',')) {
        if (name.isEmpty())
            continue;
        for (qsizetype p = sql.indexOf(name); p >= 0; p = sql.indexOf(name)) {
            qsizetype from = p - 2;
            while (from > 0 && sql.at(from) != u' ')
                --from;
            if (from < 0)
                from = 0;
            qsizetype digit = p;
            while (digit < sql.size() && !(sql.at(digit) >= u'0' && sql.at(digit) <= u'9'))
                ++digit;
            if (digit >= sql.size())
                break;
            sql.remove(from, digit - from + 1);
        }
    }
    if (!sql.isEmpty() && FindOutsideSubqueries(sql, QStringLiteral("WHERE")) < 0) {
        const qsizetype andPos = FindOutsideSubqueries(sql, QStringLiteral("AND"));
        if (andPos >= 0)
            sql.replace(andPos, 3, QStringLiteral("WHERE"));
    }
    return sql;
}

QString Conjunction(const QString &sql)
{
    return FindOutsideSubqueries(sql, QStringLiteral("WHERE")) < 0 ? QStringLiteral(" WHERE ")
                                                                   : QStringLiteral(" AND ");
}

// ---- result columns of a statement, from the schema catalogue ----

// Splits at commas outside parentheses.
QStringList SplitTopLevel(const QString &list)
{
    QStringList out;
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            out << list.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    out << list.mid(from).trimmed();
    return out;
}

// Position of a keyword outside parentheses (case-insensitive, as a whole word), or -1.
qsizetype FindKeyword(const QString &sql, const QString &keyword, qsizetype from = 0)
{
    int depth = 0;
    for (qsizetype i = from; i + keyword.size() <= sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'(') {
            ++depth;
            continue;
        }
        if (c == u')') {
            --depth;
            continue;
        }
        if (depth != 0 || sql.mid(i, keyword.size()).compare(keyword, Qt::CaseInsensitive) != 0)
            continue;
        const bool startOk = i == 0 || sql.at(i - 1).isSpace() || sql.at(i - 1) == u')';
        const qsizetype after = i + keyword.size();
        const bool endOk = after == sql.size() || sql.at(after).isSpace() || sql.at(after) == u'(';
        if (startOk && endOk)
            return i;
    }
    return -1;
}

QStringList ColumnsOfSource(const QString &name, int depth);

QStringList ResultColumnsOf(const QString &sql, int depth)
{
    if (depth > 4)
        return {};
    const QString text = sql.trimmed();
    const qsizetype select = FindKeyword(text, QStringLiteral("SELECT"));
    if (select < 0)
        return ColumnsOfSource(text, depth); // a table name opened as a record set
    const qsizetype from = FindKeyword(text, QStringLiteral("FROM"), select);
    QString list = text.mid(select + 6, from < 0 ? -1 : from - select - 6).trimmed();
    if (list.startsWith(QStringLiteral("DISTINCT "), Qt::CaseInsensitive))
        list = list.mid(9);
    QStringList sources;
    if (from >= 0) {
        static const QRegularExpression re(QStringLiteral("(?:^|[\\s)])(?:FROM|JOIN)[\\s(]*([^\\s(),]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
        for (auto it = re.globalMatch(text.mid(from)); it.hasNext();)
            sources << it.next().captured(1);
    }
    static const QRegularExpression as(QStringLiteral("\\s+AS\\s+([^\\s,()]+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList columns;
    for (const QString &item : SplitTopLevel(list)) {
        if (item == QStringLiteral("*")) {
            for (const QString &s : sources)
                columns << ColumnsOfSource(s, depth + 1);
        } else if (item.endsWith(QStringLiteral(".*"))) {
            columns << ColumnsOfSource(item.chopped(2), depth + 1);
        } else if (const auto m = as.match(item); m.hasMatch()) {
            columns << m.captured(1);
        } else if (!item.contains(u'(') && !item.contains(u' ')) {
            columns << item.mid(item.lastIndexOf(u'.') + 1);
        }
    }
    return columns;
}

QStringList ColumnsOfSource(const QString &name, int depth)
{
    if (Schema::FindTable(name))
        return Schema::ColumnNames(name);
    for (const Schema::ViewDef &v : Schema::Views()) {
        if (v.name == name)
            return ResultColumnsOf(v.sql, depth + 1);
    }
    return {};
}

// The tables and views a statement reads, for qualified sort columns.
bool NamesSource(const QString &sql, const QString &source)
{
    static const QRegularExpression re(QStringLiteral("(?:FROM|JOIN)[\\s(]*([^\\s(),]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(sql); it.hasNext();) {
        if (it.next().captured(1) == source)
            return true;
    }
    return sql.trimmed() == source;
}

void Warn(const QString &what)
{
    cLogger::Program().WarnOut(QStringLiteral("cSQLStringX.MakeQuery：") + what);
}

} // namespace

cSQLStringX::cSQLStringX()
{
    for (const Source &s : kSources)
        AddSourceQuery(QString::fromUtf16(s.key), QString::fromUtf16(s.statement));
}

void cSQLStringX::AddSourceQuery(const QString &key, const QString &statement)
{
    const QString k = key.toLower();
    if (m_sources.contains(k))
        Err::Raise(457, {}, QStringLiteral("cSQLStringX.AddSourceQuery"));
    m_sources.insert(k, statement);
}

QString cSQLStringX::SourceQuery(const QString &key) const
{
    const auto it = m_sources.constFind(key.toLower());
    if (it == m_sources.constEnd())
        Err::Raise(5, {}, QStringLiteral("cSQLStringX.SourceQuery"));
    return *it;
}

qint32 cSQLStringX::SourceClass() const
{
    if (m_sourceIndex == 0)
        return 0;
    return m_sourceIndex == 5 ? 2 : 1;
}

void cSQLStringX::QueryClassOn(const QString &statement)
{
    QString sql = RemoveConditions(statement, QStringLiteral("物件分類, 種別"));
    if (m_syubetu >= 0 && m_syubetu <= 4)
        sql += Conjunction(sql) + QStringLiteral("種別=") + QString::number(m_syubetu);
    if (m_sourceIndex >= 0 && m_sourceIndex <= 4) {
        sql += Conjunction(sql);
        sql += m_sourceIndex == 4 ? QStringLiteral("物件分類<>0")
                                  : QStringLiteral("物件分類=") + QString::number(m_sourceIndex);
    }
    m_query = sql;
}

QStringList cSQLStringX::ArrayItem(const QString &items, const QString &defaultItems) const
{
    if (items.isEmpty())
        return defaultItems.split(u',');
    QString merged = items;
    for (const QString &d : defaultItems.split(u',')) {
        if (!items.contains(d))
            merged += u',' + d;
    }
    return merged.split(u',');
}

QString cSQLStringX::MakeQuery() const
{
    if (m_items.isEmpty() && m_defaultItem.isEmpty())
        Err::Raise(5, QStringLiteral("並べ替えの列がありません。"), QStringLiteral("cSQLStringX.MakeQuery"));
    const QStringList terms = SortOrderCheck::Terms(m_query, SortOrderCheck::ResultColumns(m_query),
                                                    ArrayItem(m_items, m_defaultItem), m_order);
    if (terms.isEmpty())
        return m_query;
    return m_query + QStringLiteral(" ORDER BY ") + terms.join(u',');
}

namespace SortOrderCheck {

QStringList ResultColumns(const QString &query)
{
    return ResultColumnsOf(query, 0);
}

QStringList Terms(const QString &query, const QStringList &columns, const QStringList &keys, const QString &direction)
{
    QString order = direction.trimmed().toUpper();
    if (order != QStringLiteral("ASC") && order != QStringLiteral("DESC")) {
        Warn(QStringLiteral("並べ替えの方向「%1」は使えないため外しました。").arg(direction));
        order.clear();
    }
    static const QRegularExpression plainName(QStringLiteral("^[^\\s\\[\\]\"'`;,()=<>+\\-*/|&!?%]+$"));
    QStringList terms;
    for (const QString &raw : keys) {
        const QString key = raw.trimmed();
        if (key.isEmpty())
            continue;
        bool ok = plainName.match(key).hasMatch() && key.count(u'.') <= 1;
        if (ok) {
            const qsizetype dot = key.indexOf(u'.');
            const QString column = dot < 0 ? key : key.mid(dot + 1);
            ok = columns.contains(column) && (dot < 0 || NamesSource(query, key.left(dot)));
        }
        if (!ok) {
            Warn(QStringLiteral("並べ替えの列「%1」は結果にないため外しました。").arg(key));
            continue;
        }
        terms << (order.isEmpty() ? key : key + u' ' + order);
    }
    return terms;
}

QString OrderBy(const QString &query, const QStringList &columns, const QString &terms)
{
    QStringList out;
    for (const QString &raw : terms.split(u',', Qt::SkipEmptyParts)) {
        QString key = raw.trimmed();
        QString direction = QStringLiteral("ASC");
        const qsizetype blank = key.lastIndexOf(u' ');
        if (blank > 0) {
            direction = key.mid(blank + 1);
            key = key.left(blank).trimmed();
        }
        out << Terms(query, columns, {key}, direction);
    }
    return out.join(u',');
}

} // namespace SortOrderCheck
