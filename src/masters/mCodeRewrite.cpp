/*
 * Converts stored strings of "1" and "0" flags, one per list entry, when entries of the list move
 * or disappear. A map from old to new positions is built per list and then applied, table by
 * table, to codes in columns, to patterns inside saved SQL texts and to codes in ini files. The
 * two public runs differ in columns and notes but share the same private steps. Table changes go
 * to the database at once, while ini values gather in m_profiles, which later steps of the run
 * also read back.
 */
#include "masters/mCodeRewrite.h"

#include "core/Clock.h"
#include "core/cPrivateProfile.h"
#include "data/EditStamp.h"
#include "data/Schema.h"
#include "data/cStatement.h"

#include <QFile>
#include <QRegularExpression>
#include <optional>

namespace mCodeRewrite {

namespace {

QString Txt(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Data set 0 has no suffix, so a loop up to dataSetCount = 2 yields "", "1" and "2".
QString SetSuffix(qint32 n)
{
    return n == 0 ? QString() : QString::number(n);
}

QString AppendNote(const QString &memo, const QString &note)
{
    return memo.isEmpty() ? note : memo + QStringLiteral("、") + note;
}

// The code of a row with nothing selected. The queries leave such rows out, since mapping cannot
// change them.
const QString &Zeros()
{
    static const QString zeros(kCodeLength, u'0');
    return zeros;
}

// The kinds a list covers: special-selection list 0 is kinds 0-2, list 1 kinds 3-4; a feature list its kind.
QList<int> KindsOf(qint32 number, bool features)
{
    if (features)
        return {number};
    return number == 0 ? QList<int>{0, 1, 2} : QList<int>{3, 4};
}

// "(column LIKE '%種別=0%' OR ...)": the stored texts naming one of the kinds.
QString NamesKinds(const QString &column, const QString &word, const QList<int> &kinds)
{
    QStringList parts;
    // The two-text arg fills %1 and %2 and leaves %3 for the number; the % in front of %2 stays as
    // the LIKE wildcard.
    for (int k : kinds)
        parts << QStringLiteral("%1 LIKE '%%2=%3%'").arg(column, word).arg(k);
    return QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// Must cover the same kinds as KindsOf: list 0 becomes 種別>=0 AND 種別<=2, and a feature list
// compares with its one kind.
QString KindRange(const QString &column, qint32 number, bool features)
{
    if (features)
        return QStringLiteral("%1=%2").arg(column).arg(number);
    return number == 0 ? QStringLiteral("%1>=0 AND %1<=2").arg(column) : QStringLiteral("%1>=3 AND %1<=4").arg(column);
}

// Reads the whole result before returning, so no read statement is open when the caller updates
// the same table.
QList<QVariantList> Rows(const cDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QList<QVariantList> rows;
    cStatement rs(*db.Connection(), sql, params);
    while (rs.Next())
        rows << rs.Row();
    return rows;
}

// The lists of a model by Number.
cSubItemsPtr ListOf(const cItemStructPtr &model, qint32 number)
{
    for (const cGroupItemPtr &g : model->GroupItems()->NewEnum())
        if (g->Number() == number)
            return g->SubItems();
    // A list absent from the saved model gives null, which cCodeMap takes as all entries deleted.
    return {};
}

} // namespace

// Old list A, B, C and new list C, A give m_newPos = {1, -1, 0} and m_newCount = 2; the old names
// are kept for the notes. A null new list leaves position empty, so each old entry gets -1, and a
// null old list gives an empty map.
cCodeMap::cCodeMap(const cSubItemsPtr &oldList, const cSubItemsPtr &newList)
{
    QHash<QString, int> position;
    if (newList) {
        int i = 0;
        // A Key that occurs twice in the new list keeps its last position, because insert
        // overwrites.
        for (const cSubItemPtr &e : newList->NewEnum())
            position.insert(e->Key(), i++);
        m_newCount = i;
    }
    if (oldList)
        for (const cSubItemPtr &e : oldList->NewEnum()) {
            m_newPos.push_back(position.value(e->Key(), -1));
            m_names << e->Name();
        }
}

bool cCodeMap::IsIdentity() const
{
    // Comparing the sizes catches an entry added at the end: old A, B against new A, B, C maps 0
    // to 0 and 1 to 1, yet m_newCount is 3.
    if (int(m_newPos.size()) != m_newCount)
        return false;
    for (size_t i = 0; i < m_newPos.size(); ++i)
        if (m_newPos[i] != int(i))
            return false;
    return true;
}

// Starts from zeros and sets only the flags that survive, so added entries stay unset. With the
// map {1, -1, 0} the code "110" sets out[1] for the first entry and puts the second entry's name
// into removed, giving "01" followed by 198 zeros.
QString cCodeMap::RewriteCode(const QString &code, QString *removed, bool raw) const
{
    QString out(raw ? m_newCount : kCodeLength, u'0');
    QString names;
    // Reading stops at the shortest of the code, the old list and 200, so entries beyond the end
    // of a short code count as unset.
    const qsizetype n = std::min<qsizetype>({code.size(), qsizetype(m_newPos.size()), kCodeLength});
    for (qsizetype i = 0; i < n; ++i) {
        if (code[i] != u'1')
            continue;
        const int to = m_newPos[size_t(i)];
        if (to < 0) {
            if (!names.isEmpty())
                names += u'・';
            names += m_names[i];
        } else if (to < out.size()) {
            out[to] = u'1';
        }
    }
    if (removed)
        *removed = names;
    return out;
}

// Turns the pattern into a plain code, maps it and turns it back. With a list of two entries
// swapped, "#0*" becomes "01", maps to "10" and comes back as "0#*". A starred pattern gets one
// character per new entry, one without a star is filled up to 200.
QString cCodeMap::RewritePattern(const QString &pattern) const
{
    const bool starred = pattern.contains(u'*');
    const bool negative = pattern.contains(u'0');
    QString code = pattern;
    code.remove(u'*');
    // "0" must become "1" before "#" becomes "0"; the other way round the two could no longer be
    // told apart.
    code.replace(u'0', u'1');
    code.replace(u'#', u'0');
    code = RewriteCode(code, nullptr, starred);
    code.replace(u'0', u'#');
    if (negative)
        code.replace(u'1', u'0');
    if (starred)
        code += u'*';
    return code;
}

QString cCodeMap::RewriteConditions(const QString &text, const QString &column) const
{
    const QRegularExpression condition(column + QStringLiteral("\\s?[LIKE|=]+\\s?'+[01#*]+'+"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quoted(QStringLiteral("'+([01#*]+)'+"), QRegularExpression::CaseInsensitiveOption);
    struct Found
    {
        qsizetype start, length;
        QString text;
    };
    QList<Found> found;
    for (auto it = condition.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString rewritten = m.captured(0);
        // Runs of quotes are accepted, so a pattern inside doubled SQL quotes is found too, and
        // only the characters between them are replaced.
        const QRegularExpressionMatch p = quoted.match(rewritten);
        if (p.hasMatch()) {
            const QString pattern = p.captured(1);
            rewritten.replace(rewritten.indexOf(pattern), pattern.size(), RewritePattern(pattern));
        }
        found.append({m.capturedStart(0), m.capturedLength(0), rewritten});
    }
    QString out = text;
    // Goes from the last match to the first, because a starred pattern can change its length and
    // that would shift the offsets of the matches behind it.
    for (auto it = found.crbegin(); it != found.crend(); ++it)
        out.replace(it->start, it->length, it->text);
    return out;
}

QString RemoveFeatureNames(const QString &names, const QString &removed)
{
    // The names "A、B、A" with "A" removed give "B、A"; a name that is not in the text changes
    // nothing.
    QString current = names;
    for (const QString &r : removed.split(u'・')) {
        QStringList parts = current.split(QStringLiteral("、"));
        const qsizetype at = parts.indexOf(r);
        if (at < 0)
            continue;
        parts.removeAt(at);
        current = parts.join(QStringLiteral("、"));
    }
    return current;
}

// The time is taken once, so the properties that get a note in one run carry the same 編集日.
cCodeRewrite::cCodeRewrite(const cDatabase &db, const Context &context)
    : m_db(db), m_ctx(context), m_now(EditStamp::Text(Clock::Now()))
{}

// Builds the maps before touching a table, then goes through the tables list by list. The kind
// ranges of lists 0 and 1 do not overlap, so a property or wish is mapped once. A saved search can
// name kinds of both lists; the second call then reads the text the first one wrote.
void cCodeRewrite::RewriteTokusen(const cItemStructPtr &loaded, const cItemStructPtr &saved)
{
    std::vector<std::pair<qint32, cCodeMap>> maps;
    // Kept in step with maps, so index i means the same list in both; stationList needs the
    // entries themselves, not just their positions.
    QList<std::pair<cSubItemsPtr, cSubItemsPtr>> lists;
    for (const cGroupItemPtr &g : loaded->GroupItems()->NewEnum()) {
        const cSubItemsPtr edited = ListOf(saved, g->Number());
        maps.emplace_back(g->Number(), cCodeMap(g->SubItems(), edited));
        lists.append({g->SubItems(), edited});
    }
    for (const auto &[number, map] : maps)
        properties(map, KindRange(QStringLiteral("種別"), number, false), false);
    for (qint32 n = 0; n <= m_ctx.dataSetCount; ++n)
        for (const auto &[number, map] : maps)
            wishes(map, SetSuffix(n), KindRange(QStringLiteral("物件種別"), number, false), false);
    for (const auto &[number, map] : maps)
        deletionHistory(map, KindRange(QStringLiteral("種別"), number, false));
    for (size_t i = 0; i < maps.size(); ++i)
        stationList(lists[qsizetype(i)].first, lists[qsizetype(i)].second, maps[i].first);
    for (qint32 n = 0; n <= m_ctx.dataSetCount; ++n)
        for (const auto &[number, map] : maps)
            searches(map, SetSuffix(n),
                     NamesKinds(QStringLiteral("検索SQL"), QStringLiteral("種別"), KindsOf(number, false)), true,
                     false);
    for (qint32 n = 0; n <= m_ctx.dataSetCount; ++n)
        for (const auto &[number, map] : maps)
            searches(map, SetSuffix(n),
                     NamesKinds(QStringLiteral("検索SQL"), QStringLiteral("物件種別"), KindsOf(number, false)), false,
                     false);
    for (const auto &[number, map] : maps)
        fixedKeys(map, NamesKinds(QStringLiteral("固定キー定義"), QStringLiteral("種別"), KindsOf(number, false)),
                  false);
}

// Takes the same order of steps with one map per kind, but leaves out the deletion history and the
// station list, which hold special selections only.
void cCodeRewrite::RewriteTokusyoku(const cItemStructPtr &loaded, const cItemStructPtr &saved)
{
    std::vector<std::pair<qint32, cCodeMap>> maps;
    for (const cGroupItemPtr &g : loaded->GroupItems()->NewEnum())
        maps.emplace_back(g->Number(), cCodeMap(g->SubItems(), ListOf(saved, g->Number())));
    for (const auto &[kind, map] : maps)
        properties(map, KindRange(QStringLiteral("種別"), kind, true), true);
    for (qint32 n = 0; n <= m_ctx.dataSetCount; ++n)
        for (const auto &[kind, map] : maps)
            wishes(map, SetSuffix(n), KindRange(QStringLiteral("物件種別"), kind, true), true);
    for (qint32 n = 0; n <= m_ctx.dataSetCount; ++n)
        for (const auto &[kind, map] : maps)
            searches(map, SetSuffix(n), NamesKinds(QStringLiteral("検索SQL"), QStringLiteral("種別"), {kind}), true,
                     true);
    for (qint32 n = 0; n <= m_ctx.dataSetCount; ++n)
        for (const auto &[kind, map] : maps)
            searches(map, SetSuffix(n), NamesKinds(QStringLiteral("検索SQL"), QStringLiteral("物件種別"), {kind}),
                     false, true);
    for (const auto &[kind, map] : maps)
        fixedKeys(map, NamesKinds(QStringLiteral("固定キー定義"), QStringLiteral("種別"), {kind}), true);
}

void cCodeRewrite::properties(const cCodeMap &map, const QString &where, bool features)
{
    const QString code = features ? QStringLiteral("特色コード") : QStringLiteral("特選コード");
    // The filler '' keeps the SELECT at four columns in both modes.
    const QString names = features ? QStringLiteral("特色") : QStringLiteral("''");
    // In SQL the comparison with NULL is not true even after NOT, so rows without a code are
    // skipped like all-zero ones.
    const QList<QVariantList> rows = Rows(
        m_db, QStringLiteral("SELECT rowid, %1, メモ, %2 FROM B_物件 WHERE %3 AND NOT %1=?").arg(code, names, where),
        {Zeros()});
    if (rows.isEmpty())
        return;
    cConnection &conn = *m_db.Connection();
    cStatement setCode(conn, QStringLiteral("UPDATE B_物件 SET %1=? WHERE rowid=?").arg(code), {},
                       cStatement::Access::Write);
    std::optional<cStatement> setNote;
    const QString note = features ? QStringLiteral("特色削除：") : QStringLiteral("特選削除：");
    for (const QVariantList &r : rows) {
        const QString old = Txt(r[1]);
        QString removed;
        const QString rewritten = map.RewriteCode(old, &removed);
        // No selected entry was deleted, so at most the code is written; memo and 編集日 stay as they
        // are.
        if (removed.isEmpty()) {
            if (rewritten != old) {
                setCode.Bind({rewritten, r[0]});
                setCode.Exec();
            }
            continue;
        }
        // Prepared at the first row that lost an entry. The parameters below must follow its
        // placeholders: code, memo, date, 特色 for features only, rowid.
        if (!setNote)
            setNote.emplace(conn,
                            QStringLiteral("UPDATE B_物件 SET %1=?, メモ=?, 編集日=?%2 WHERE rowid=?")
                                .arg(code, features ? QStringLiteral(", 特色=?") : QString()),
                            QVariantList{}, cStatement::Access::Write);
        QVariantList params = {rewritten, AppendNote(Txt(r[2]), note + removed), m_now};
        // A NULL name list stays NULL and is not turned into an empty text.
        if (features)
            params << (r[3].isNull() ? r[3] : QVariant(RemoveFeatureNames(Txt(r[3]), removed)));
        params << r[0];
        setNote->Bind(params);
        setNote->Exec();
    }
}

void cCodeRewrite::wishes(const cCodeMap &map, const QString &suffix, const QString &where, bool features)
{
    const QString code = features ? QStringLiteral("特色コード") : QStringLiteral("特選コード");
    const QString table = Schema::DataSetTableName(QStringLiteral("B_顧客希望管理"), suffix);
    const QString customers = Schema::DataSetTableName(QStringLiteral("顧客マスタ"), suffix);
    const QList<QVariantList> rows = Rows(
        m_db,
        QStringLiteral("SELECT rowid, %1, 顧客番号, 希望番号 FROM %2 WHERE %3 AND NOT %1=?").arg(code, table, where),
        {Zeros()});
    if (rows.isEmpty())
        return;
    cConnection &conn = *m_db.Connection();
    cStatement setCode(conn, QStringLiteral("UPDATE %1 SET %2=? WHERE rowid=?").arg(table, code), {},
                       cStatement::Access::Write);
    const QString note = features ? QStringLiteral("希望】特色削除：") : QStringLiteral("希望】特選削除：");
    for (const QVariantList &r : rows) {
        const QString old = Txt(r[1]);
        QString removed;
        const QString rewritten = map.RewriteCode(old, &removed);
        if (!removed.isEmpty()) {
            // The memo is read again for each wish, because an earlier wish of the same customer
            // may just have added to it. Wish 2 losing the special selections A and B adds
            // "【第2希望】特選削除：A・B".
            const QList<QVariantList> customer =
                Rows(m_db, QStringLiteral("SELECT rowid, メモ FROM %1 WHERE 顧客番号=?").arg(customers), {r[2]});
            // Without a customer row there is no note, while the wish's code is still rewritten
            // below.
            if (!customer.isEmpty())
                m_db.Execute(QStringLiteral("UPDATE %1 SET メモ=? WHERE rowid=?").arg(customers),
                             {AppendNote(Txt(customer[0][1]), QStringLiteral("【第") + Txt(r[3]) + note + removed),
                              customer[0][0]});
        }
        if (rewritten != old) {
            setCode.Bind({rewritten, r[0]});
            setCode.Exec();
        }
    }
}

void cCodeRewrite::deletionHistory(const cCodeMap &map, const QString &where)
{
    const QList<QVariantList> rows = Rows(
        m_db, QStringLiteral("SELECT rowid, 特選コード FROM 削除履歴マスタ WHERE %1 AND NOT 特選コード=?").arg(where),
        {Zeros()});
    if (rows.isEmpty())
        return;
    cStatement setCode(*m_db.Connection(), QStringLiteral("UPDATE 削除履歴マスタ SET 特選コード=? WHERE rowid=?"), {},
                       cStatement::Access::Write);
    for (const QVariantList &r : rows) {
        const QString old = Txt(r[1]);
        // Called without removed: the history gets the new code but no note of the deleted names.
        const QString rewritten = map.RewriteCode(old);
        if (rewritten != old) {
            setCode.Bind({rewritten, r[0]});
            setCode.Exec();
        }
    }
}

// The stored 特選No finds the entry in the old list, and that entry's Key finds it in the new one,
// whose Order is then stored. If either look-up fails, the row is deleted.
void cCodeRewrite::stationList(const cSubItemsPtr &oldList, const cSubItemsPtr &newList, qint32 number)
{
    const QList<QVariantList> rows =
        Rows(m_db, QStringLiteral("SELECT rowid, 特選No FROM 駅別一覧表示マスタ WHERE 切替フラグ=? AND 特選No>-1"),
             {number});
    for (const QVariantList &r : rows) {
        const cSubItemPtr was = oldList ? oldList->FindItem(2, r[1], 0) : nullptr;
        const cSubItemPtr now = was && newList ? newList->FindItem(0, was->Key(), 0) : nullptr;
        if (!now)
            m_db.Execute(QStringLiteral("DELETE FROM 駅別一覧表示マスタ WHERE rowid=?"), {r[0]});
        else if (now->Order() != r[1].toLongLong())
            m_db.Execute(QStringLiteral("UPDATE 駅別一覧表示マスタ SET 特選No=? WHERE rowid=?"), {now->Order(), r[0]});
    }
}

// 物件モード splits the rows: propertyMode takes the non-zero ones, whose ini file name starts with
// "b", and otherwise the rows with 0 are taken.
void cCodeRewrite::searches(const cCodeMap &map, const QString &suffix, const QString &where, bool propertyMode,
                            bool features)
{
    const QString code = features ? QStringLiteral("特色コード") : QStringLiteral("特選コード");
    const QString table = Schema::DataSetTableName(QStringLiteral("検索条件マスタ"), suffix);
    const QList<QVariantList> rows = Rows(
        m_db, QStringLiteral("SELECT rowid, 番号, 検索SQL FROM %1 WHERE %2 AND 検索SQL LIKE '%%3%' AND 物件モード%4")
                  .arg(table, where, code, propertyMode ? QStringLiteral("<>0") : QStringLiteral("=0")));
    for (const QVariantList &r : rows) {
        const QString old = Txt(r[2]);
        const QString rewritten = map.RewriteConditions(old, code);
        if (rewritten != old)
            m_db.Execute(QStringLiteral("UPDATE %1 SET 検索SQL=? WHERE rowid=?").arg(table), {rewritten, r[0]});
        // Runs even when the SQL text stayed the same, because the ini file holds a code of its
        // own. Data set 1 and number 7 give find1/b7.ini in property mode and find1/7.ini
        // otherwise.
        profile(map,
                QStringLiteral("%1B_system/find%2/%3%4.ini")
                    .arg(m_ctx.appPath, suffix, propertyMode ? QStringLiteral("b") : QString(), Txt(r[1])),
                features ? QStringLiteral("Tokusyoku") : QStringLiteral("Tokusen"));
    }
}

// Treats the rows as searches does, but there is one table for all data sets, and オートNo is both
// the row's key and the file's name.
void cCodeRewrite::fixedKeys(const cCodeMap &map, const QString &where, bool features)
{
    const QString code = features ? QStringLiteral("特色コード") : QStringLiteral("特選コード");
    const QList<QVariantList> rows = Rows(
        m_db, QStringLiteral("SELECT オートNo, 固定キー定義 FROM 固定キーマスタ WHERE %1 AND 固定キー定義 LIKE '%%2%' "
                             "AND モード=0")
                  .arg(where, code));
    for (const QVariantList &r : rows) {
        const QString old = Txt(r[1]);
        const QString rewritten = map.RewriteConditions(old, code);
        if (rewritten != old)
            m_db.Execute(QStringLiteral("UPDATE 固定キーマスタ SET 固定キー定義=? WHERE オートNo=?"),
                         {rewritten, r[0]});
        profile(map, QStringLiteral("%1B_system/fixedkey/%2.ini").arg(m_ctx.appPath, Txt(r[0])),
                features ? QStringLiteral("Tokusyoku") : QStringLiteral("Tokusen"));
    }
}

void cCodeRewrite::profile(const cCodeMap &map, const QString &path, const QString &key)
{
    // A file written earlier in this run (the same search in both lists) is read as this run left it.
    QString value;
    bool queued = false;
    // Goes backwards, because the last entry for a path and key holds the newest value.
    for (auto it = m_profiles.rbegin(); it != m_profiles.rend(); ++it)
        if (it->path == path && it->key == key) {
            value = it->value;
            queued = true;
            break;
        }
    if (!queued) {
        // A missing file queues nothing, and neither does an empty or missing key further down.
        if (!QFile::exists(path))
            return;
        cPrivateProfile p;
        p.SetFileName(path);
        p.SetSectionName(QStringLiteral("Items"));
        p.SetKeyName(key);
        p.SetDefault(QString());
        value = p.GetString();
    }
    if (value.isEmpty())
        return;
    // Appended without touching the earlier entry, so anyone going through the list in order ends
    // on the newest value of a key.
    m_profiles.append({path, key, map.RewriteCode(value)});
}

} // namespace mCodeRewrite
