/*
 * Turns ribbon, combo and header choices into list statements, and parts a statement's sort terms
 * from its SELECT so that they can be checked and quoted before use. ResetBukkenQueries fills the
 * caller's six settings and empties gMastSortParams at the same indexes, so a Query and its bound
 * values have to change together. BuildListStatement takes such a query with its values and sort,
 * and ListStatement::Ordered writes the final text from the result. The two broker globals are
 * only defined here; no function below reads or writes them.
 */
#include "lists/mListQueries.h"

#include "brokers/mAgentQuery.h"
#include "core/Cp932.h"
#include "core/VbCompat.h"
#include "data/mQuery.h"
#include "data/mShellTv.h"
#include "data/mShellTvText.h"

MastSortSetting gAgentListQuery;
QVariantList gAgentListParams;
std::array<QVariantList, 6> gMastSortParams;

namespace mListQueries {

// Ribbon 6 covers both broker lists, so listing matters only there: true gives 6, false gives 7.
// Every index without a case, not just 0, falls back to code 0.
int FormatIndex(int ribbonIndex, bool listing)
{
    switch (ribbonIndex) {
    case 1:
    case 2:
        return ribbonIndex;
    case 6:
        return listing ? 6 : 7;
    default:
        return 0;
    }
}

bool IsPropertyKind(int code)
{
    return code < 3 || code == 5;
}

QString RibbonCaption(int ribbonIndex)
{
    switch (ribbonIndex) {
    case 1:
        return QStringLiteral("抜取表");
    case 2:
        return QStringLiteral("業者別一覧");
    case 6:
        return QStringLiteral("業者一覧");
    default:
        return QStringLiteral("物件一覧");
    }
}

QString BaseKey(int comboIndex)
{
    return comboIndex == 5 || comboIndex < 3 ? QStringLiteral("lst0") : QStringLiteral("lst1");
}

QString KindQuery(const QString &base, int k)
{
    // The base must not hold a WHERE of its own, since one is appended here. For k = 2 the text
    // ends in " WHERE 種別=2 AND 物件分類=0"; any k outside 0 to 4 drops the kind condition.
    if (k >= 0 && k <= 4)
        return base + QStringLiteral(" WHERE 種別=") + QString::number(k) + QStringLiteral(" AND 物件分類=0");
    return base + QStringLiteral(" WHERE 物件分類=0");
}

void ResetBukkenQueries(std::array<MastSortSetting, 6> &settings, const QString &base)
{
    for (int i = 0; i < 6; ++i) {
        MastSortSetting &s = settings[std::size_t(i)];
        s.Query = KindQuery(base, i);
        // KindQuery adds no placeholder, so values left from an earlier search would no longer fit
        // the statement just set.
        gMastSortParams[std::size_t(i)].clear();
        s.Items = QString::fromUtf8(kDefaultBukkenItems);
        s.Order = QStringLiteral("ASC");
    }
}

MastSortSetting AgentListQuery(bool listing)
{
    MastSortSetting q;
    q.Query = mAgentQuery::TabSelect(listing ? 0 : 1);
    q.Items = QStringLiteral("業者名フリガナ,業者No");
    q.Order = QStringLiteral("ASC");
    return q;
}

QString ListStatement::Ordered() const
{
    if (fields.isEmpty())
        return source;
    QStringList terms;
    // terms.size() is read before the new term is added, so it equals the index of f and picks
    // that field's own direction. Quotes inside a name are doubled to keep it one identifier.
    for (const QString &f : fields)
        terms << u'"' + QString(f).replace(u'"', QStringLiteral("\"\"")) + u'"' +
                     (Descending(terms.size()) ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return source + QStringLiteral(" ORDER BY ") + terms.join(QLatin1Char(','));
}

ListStatement BuildListStatement(const QString &sql, const QVariantList &params, const QString &items,
                                 const QString &order, const QString &defaultKey)
{
    ListStatement st;
    st.params = params;
    // The search is for capitals and stops at the first hit, so the words should stand once,
    // before the sort terms. When they are found, items, order and defaultKey are ignored.
    const int at = sql.indexOf(QStringLiteral("ORDER BY"));
    if (at >= 0) {
        // A statement with its own order (the search's) is parted at it; its terms are checked the same way.
        st.source = sql.left(at).trimmed();
        const QString tail = sql.mid(at + 8);
        QStringList names;
        QList<bool> desc;
        for (const QString &term : tail.split(u',', Qt::SkipEmptyParts)) {
            // simplified() folds line breaks and runs of blanks, leaving a name or a name with a
            // direction. An expression with inner blanks makes more than two words and is dropped.
            const QStringList words = term.simplified().split(u' ', Qt::SkipEmptyParts);
            if (words.isEmpty() || words.size() > 2)
                continue;
            bool down = false;
            if (words.size() == 2) {
                if (words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
                    down = true;
                else if (words[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
                    continue;
            }
            QString name = words.first();
            // Quotes and brackets go first, then everything up to the last dot, so both [T].[価格]
            // and T."価格" become 価格.
            name.remove(u'"').remove(u'[').remove(u']');
            if (const int dot = name.lastIndexOf(u'.'); dot >= 0)
                name = name.mid(dot + 1);
            // The first mention of a name wins. Skipping repeats keeps names and desc parallel,
            // which the indexOf lookup below relies on.
            if (name.isEmpty() || names.contains(name))
                continue;
            names << name;
            desc << down;
        }
        // Only result columns of the statement pass; no key is added to the statement's own order.
        QStringList fields;
        const QStringList kept = mQuery::KeptSortColumns(st.source, names.join(u','), QString(), fields);
        st.fields = fields;
        // Descending reads directions by position in fields, so they are rebuilt in the order of
        // the kept names. If 価格 DESC is dropped and 駅名 ASC stays, directions is [false].
        for (const QString &name : kept)
            st.directions << desc.value(names.indexOf(name));
        return st;
    }
    st.source = sql.trimmed();
    QStringList fields;
    // directions stays empty on this path, so the single descending flag set below applies to each
    // field.
    mQuery::KeptSortColumns(st.source, items, defaultKey, fields);
    st.fields = fields;
    st.descending = order.trimmed().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    return st;
}

QString HeaderSortKey(bool brokerList, const QString &header, const QString &key, const QString &trainName,
                      const QString &stationName)
{
    // Broker lists record the header text itself; key plays no part.
    if (brokerList)
        return header == QStringLiteral("業者メモ") || header == QStringLiteral("選択") ? QString() : header;
    if (header == QStringLiteral("選択") || header == QStringLiteral("メモ") ||
        header == QStringLiteral("Webコメント") || header == QStringLiteral("特色"))
        return {};
    // The emptiness test stops an unset name from matching an empty key, which would record 沿線 for
    // an unrelated column.
    if (!trainName.isEmpty() && key == trainName)
        return QStringLiteral("沿線");
    if (!stationName.isEmpty() && key == stationName)
        return QStringLiteral("駅名");
    return key;
}

// The entry's Items, not lastKey, decides whether the key is the same. With an empty lastOrder,
// three clicks on the entry's current key give ASC, DESC, ASC.
void RecordHeaderSort(MastSortSetting &entry, const QString &key, QString &lastKey, QString &lastOrder)
{
    if (key.isEmpty())
        return;
    if (entry.Items != key) {
        entry.Items = key;
        entry.Order = QStringLiteral("ASC");
    } else if (lastOrder != entry.Order) {
        entry.Order = QStringLiteral("ASC");
    } else {
        entry.Order = entry.Order == QStringLiteral("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    }
    lastKey = key;
    lastOrder = entry.Order;
}

int RowsPerPage(int paperIndex)
{
    return paperIndex == 0 ? 25 : 32;
}

long MarkLimit(int code, const QString &pagesText, int paperIndex)
{
    if (code != 1)
        return 0;
    // Pages are whole numbers here (only digits are typed), so the product needs no rounding.
    const long pages = long(Vb::Val(pagesText));
    // Three pages on paper index 0 give 75 rows, on another paper 96. Zero or negative pages give
    // 0, which LimitedCount takes as no limit.
    return pages > 0 ? pages * RowsPerPage(paperIndex) : 0;
}

long LimitedCount(long marked, long limit)
{
    return limit > 0 && marked > limit ? limit : marked;
}

QString MakeWorkTablePrefix(const QString &computerName)
{
    static const QString refused = QStringLiteral("[!:;/\\\"#$&()|{*}<>?',]-` ");
    QString name;
    // Refused characters are dropped rather than replaced, so PC-01 becomes tmpdbwk_PC01.
    for (const QChar c : computerName)
        if (!refused.contains(c))
            name += c;
    return QStringLiteral("tmpdbwk_") + name;
}

QString WorkTableName(const QString &prefix, const QString &time)
{
    // A time such as 10:20:30 keeps its colons, so the name needs quoting wherever it goes into
    // SQL.
    return prefix + time;
}

QString CleanTitle(const QString &text)
{
    QString t = mShellTv::StripForbiddenChars(text, 0);
    // A character takes at most two bytes in CP932, so 32 of them stay within 64 and the cut title
    // is no longer full by TitleFull's test. Forty full-width characters (80 bytes) become 32 (64
    // bytes).
    if (Cp932::ByteLength(t) >= 65)
        t = t.left(32);
    return t;
}

bool TitleFull(const QString &text)
{
    return Cp932::ByteLength(text) >= 65;
}

QString ReportTitle(const QString &typed, const QString &caption, const QString &kindText)
{
    // Trimming serves the blank test only; the typed title is returned with its outer blanks.
    if (!typed.trimmed().isEmpty())
        return typed;
    if (caption == QStringLiteral("物件一覧"))
        return kindText.isEmpty() ? QString() : caption + QStringLiteral(" (") + kindText + u')';
    return caption;
}

int HistoryKind(int code)
{
    if (code == 6)
        return 4;
    if (code == 7)
        return 5;
    return 1;
}
} // namespace mListQueries
