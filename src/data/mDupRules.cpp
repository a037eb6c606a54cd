/*
 * Reads and writes the stored lists of field names, and turns them into what the rule editor shows
 * and back. A list is kept as one text whose separator depends on its use, so text split for one
 * use must be joined again for the same use. Names pass through ShownItems on their way to the
 * editor and through StoredItems on their way back. The functions that write open a transaction of
 * their own on the caller's handle.
 */
#include "data/mDupRules.h"

#include "data/cDatabase.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"

namespace mDupRules {

QString Separator(int use)
{
    return use >= CheckFields ? QStringLiteral("|") : QStringLiteral(",");
}

QStringList SplitItems(const QString &items, int use)
{
    return items.split(Separator(use), Qt::SkipEmptyParts);
}

QString JoinItems(const QStringList &names, int use)
{
    return names.join(Separator(use));
}

QString ReadItems(const cDatabase &db, int kind, int use)
{
    // The order by rowid settles which of several rows counts, and it picks the same row that
    // WriteItems updates.
    const QVariant v = db.Scalar(
        QStringLiteral("SELECT 重複項目 FROM 重複処理マスタ WHERE モード=? AND 種別=? ORDER BY rowid LIMIT 1"),
        {use, kind});
    return v.isNull() ? QString() : v.toString();
}

CsvRules ReadCsvRules(const cDatabase &db)
{
    CsvRules rules;
    cStatement rs(*db.Connection(),
                  QStringLiteral("SELECT 種別, 重複項目 FROM 重複処理マスタ WHERE モード=? ORDER BY 種別, rowid"),
                  {int(CsvRule)});
    // Within a kind the rows come by rowid, so a later one overwrites an earlier one. A Null list
    // still fills its optional, which keeps it apart from a kind that has no row.
    while (rs.Next()) {
        const int kind = rs.Value(0).toInt();
        const QString items = rs.Value(1).isNull() ? QString() : rs.Value(1).toString();
        // The range test also guards the array index; kind 5 meets neither branch and is dropped.
        if (kind >= 0 && kind <= 4)
            rules.kinds[size_t(kind)] = items;
        else if (kind == kBrokerKind)
            rules.broker = items;
    }
    return rules;
}

void WriteItems(const cDatabase &db, int kind, int use, const QString &items)
{
    // The lookup shares the transaction with the write that depends on it. Further rows of the
    // same kind and use stay as they are; ReplaceItems is the one that clears them.
    cTransaction t(db);
    const QVariant first =
        db.Scalar(QStringLiteral("SELECT rowid FROM 重複処理マスタ WHERE 種別=? AND モード=? ORDER BY rowid LIMIT 1"),
                  {kind, use});
    if (first.isNull())
        db.Execute(QStringLiteral("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (?, ?, ?)"),
                   {kind, use, items});
    else
        db.Execute(QStringLiteral("UPDATE 重複処理マスタ SET 重複項目=? WHERE rowid=?"), {items, first});
    t.Commit();
}

void ReplaceItems(const cDatabase &db, int kind, int use, const QString &items)
{
    cTransaction t(db);
    db.Execute(QStringLiteral("DELETE FROM 重複処理マスタ WHERE 種別=? AND モード=?"), {kind, use});
    db.Execute(QStringLiteral("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (?, ?, ?)"),
               {kind, use, items});
    t.Commit();
}

QString ShownName(const QString &stored, int use, int area, const QString &trainName, const QString &stationName)
{
    // For use 0 in areas 0 and 1 the line and station go by number: a stored 沿線 shows as 沿線番号
    // there, but as trainName in area 2 or for any other use.
    const bool codes = use == ReinsRule && area <= 1;
    // 沿線番号 can itself be a stored name, because StoredName hands that caption back unchanged; 駅番号
    // likewise.
    if (stored == u"沿線" || (use == ReinsRule && stored == u"沿線番号"))
        return codes ? QStringLiteral("沿線番号") : trainName;
    if (stored == u"駅名" || (use == ReinsRule && stored == u"駅番号"))
        return codes ? QStringLiteral("駅番号") : stationName;
    if (use == ReinsRule && stored == u"担当者")
        return QStringLiteral("業者担当者");
    return stored;
}

QString StoredName(const QString &shown, const QString &trainName, const QString &stationName)
{
    // An unset caption must match nothing, or an empty shown name would be stored as 沿線.
    if (!trainName.isEmpty() && shown == trainName)
        return QStringLiteral("沿線");
    if (!stationName.isEmpty() && shown == stationName)
        return QStringLiteral("駅名");
    if (shown == u"業者担当者")
        return QStringLiteral("担当者");
    return shown;
}

QString ShownItems(const QString &items, int use, int area, const QString &trainName, const QString &stationName)
{
    QStringList shown;
    for (const QString &name : SplitItems(items, use))
        shown << ShownName(name, use, area, trainName, stationName);
    return JoinItems(shown, use);
}

QString StoredItems(const QStringList &shown, int use, const QString &trainName, const QString &stationName)
{
    QStringList stored;
    for (const QString &name : shown)
        if (!name.isEmpty())
            stored << StoredName(name, trainName, stationName);
    return JoinItems(stored, use);
}

QString RemoveName(const QString &items, const QString &name, const QString &separator)
{
    // Whole entries are compared, so taking 徒歩 out of "バス|徒歩||徒歩2" gives "バス|徒歩2". An empty name
    // matches no entry and only drops the empty pieces.
    QStringList kept;
    for (const QString &entry : items.split(separator))
        if (!entry.isEmpty() && entry.compare(name, Qt::CaseInsensitive) != 0)
            kept << entry;
    return kept.join(separator);
}

void RemoveSwitchedOffFields(const cDatabase &db, bool codesOff, bool walkHidden)
{
    if (!codesOff && !walkHidden)
        return;
    cTransaction t(db);
    for (int use : {int(CheckFields), int(RequiredFields)}) {
        // The rows are gathered first and the statement ends with its block, so this read of the
        // table is over before the loop below updates it.
        QList<QVariantList> rows;
        {
            cStatement rs(*db.Connection(), QStringLiteral("SELECT rowid, 重複項目 FROM 重複処理マスタ WHERE モード=?"),
                          {use});
            while (rs.Next())
                rows << rs.Row();
        }
        for (const QVariantList &r : rows) {
            QString list = r[1].isNull() ? QString() : r[1].toString();
            if (codesOff)
                list = RemoveName(list, QStringLiteral("物件コード"));
            // RemoveName matches full names only, so バス, 徒歩 and 車 are each removed bare, with 2
            // and with 3.
            if (walkHidden)
                for (const QString &suffix : {QString(), QStringLiteral("2"), QStringLiteral("3")})
                    for (const char *field : {"バス", "徒歩", "車"})
                        list = RemoveName(list, QString::fromUtf8(field) + suffix);
            // Even with nothing removed, the bars are tidied.
            list = RemoveName(list, QString());
            db.Execute(QStringLiteral("UPDATE 重複処理マスタ SET 重複項目=? WHERE rowid=?"), {list, r[0]});
        }
    }
    t.Commit();
}

} // namespace mDupRules
