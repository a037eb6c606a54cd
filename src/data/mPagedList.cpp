/*
 * Cuts a SELECT text at its ORDER BY and builds a paged list from the halves. Split works from a
 * map of the characters outside brackets and quotes, and TermOf turns each comma-separated piece
 * of the order into a sort term. Paged hands these parts to a new cPagedQuery step by step:
 * connection, source, optional reshaping, key, order. The text is only scanned, so Split needs no
 * database.
 */
#include "data/mPagedList.h"

#include "data/mShellTv.h"

namespace {
// Positions of the text outside brackets and quoted names or strings.
QList<bool> TopLevel(const QString &s)
{
    // Brackets, quote marks and all they enclose stay false. In "a,(b,c)" only the a and the first
    // comma are marked, so only that comma separates terms.
    QList<bool> top(s.size(), false);
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (!quote.isNull()) {
            // A doubled quote inside a string closes it and reopens it at once, so 'it''s' stays
            // unmarked as a whole.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else
            top[i] = depth == 0;
    }
    return top;
}

QString Unquote(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && ((name.front() == QLatin1Char('"') && name.back() == QLatin1Char('"')) ||
                             (name.front() == QLatin1Char('[') && name.back() == QLatin1Char(']'))))
        name = name.mid(1, name.size() - 2);
    return name;
}

cPagedQuery::Term TermOf(QString text)
{
    text = text.trimmed();
    cPagedQuery::Term t;
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    // Only a last word that is ASC or DESC is cut off, so "価格 DESC" gives 価格 descending; a name
    // that merely contains a blank stays whole.
    if (blank > 0) {
        const QString dir = text.mid(blank + 1);
        if (dir.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ||
            dir.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0) {
            t.descending = dir.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
            text = text.left(blank).trimmed();
        }
    }
    // "table.column": the column part, unless the dot sits inside a quoted name.
    const QList<bool> top = TopLevel(text);
    qsizetype dot = -1;
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (top[i] && text.at(i) == QLatin1Char('.')) {
            dot = i;
            break;
        }
    t.field = Unquote(dot >= 0 ? text.mid(dot + 1) : text);
    return t;
}
} // namespace

namespace mPagedList {
Parts Split(const QString &query)
{
    Parts p;
    const QList<bool> top = TopLevel(query);
    static const QString kOrderBy = QStringLiteral("ORDER BY");
    // Keeps the last match, and the whitespace test stops a longer word that ends in ORDER BY's
    // letters from counting.
    qsizetype at = -1;
    for (qsizetype i = query.indexOf(kOrderBy, 0, Qt::CaseInsensitive); i >= 0;
         i = query.indexOf(kOrderBy, i + 1, Qt::CaseInsensitive))
        if (top[i] && (i == 0 || query.at(i - 1).isSpace()))
            at = i;
    if (at < 0) {
        p.source = query.trimmed();
        return p;
    }
    p.source = query.left(at).trimmed();
    const QString list = query.mid(at + kOrderBy.size());
    const QList<bool> listTop = TopLevel(list);
    qsizetype start = 0;
    // Runs one step past the end so that the last term is closed too; the size test must come
    // first to keep listTop[i] in range. Blank pieces are dropped, so "a,,b" gives two terms.
    for (qsizetype i = 0; i <= list.size(); ++i) {
        if (i == list.size() || (listTop[i] && list.at(i) == QLatin1Char(','))) {
            const QString term = list.mid(start, i - start);
            if (!term.trimmed().isEmpty())
                p.terms << TermOf(term);
            start = i + 1;
        }
    }
    return p;
}

std::unique_ptr<cPagedQuery> Paged(const QString &query, const Paging &paging)
{
    Parts parts = Split(query);
    parts.params = paging.params;
    auto q = std::make_unique<cPagedQuery>();
    mShellTv::ConnectDataControl(*q);
    // Must precede the reshaping, which may read the result columns of this source from the list.
    q->SetSource(parts.source, parts.params);
    if (paging.reshape) {
        parts = paging.reshape(parts, *q);
        q->SetSource(parts.source, parts.params);
    }
    // Tested after the reshaping, so the key is looked up in the columns really shown.
    if (!paging.keyWhenShown || q->Fields().contains(paging.key))
        q->SetKeyField(paging.key);
    q->SetOrder(parts.terms);
    q->SetOrderAtOpen(paging.orderAtOpen);
    return q;
}
} // namespace mPagedList
