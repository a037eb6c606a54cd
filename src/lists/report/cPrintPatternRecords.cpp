/*
 * Keeps each print pattern as one row whose items lie in four comma-joined lists, and translates
 * item names between their stored and displayed forms. The where() helper builds the selection the
 * pattern functions share, so reading, saving, renaming and deleting agree on what identifies a
 * row. Functions that take a cDatabase do the work; their namesakes without one acquire a
 * connection and forward to them. An edit goes through ReadPattern, which leaves a stamp of the
 * row in a cRowStamp, and then SavePattern, which compares the row with that stamp before writing.
 * Seeding fills the factory table first and then copies it into the office's table.
 */
#include "lists/report/cPrintPatternRecords.h"

#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cRowStamp.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"
#include "lists/mListQueries.h"

namespace cPrintPatternRecords {
namespace {
// The selection of a group (and a pattern) with its bound values.
QString where(const Group &g, QVariantList &params, std::optional<int> pattern = std::nullopt)
{
    // Placeholders and params grow in step. A caller with a value of its own must bind it where
    // its "?" stands: RenamePattern puts the name before these values, AddPattern after them.
    QString sql = QStringLiteral(" WHERE 区分=? AND 印刷モード=?");
    // The table holds Ｂ４ as -1 while Group holds it as 1, so a group with paper 1 selects
    // 印刷モード=-1; 0 or less selects 0.
    params << g.format << (g.paper <= 0 ? 0 : -1);
    // Formats without property kinds are selected without 種別, so whatever g.kind holds has no
    // effect on them.
    if (mListQueries::IsPropertyKind(g.format)) {
        sql += QStringLiteral(" AND 種別=?");
        params << g.kind;
    }
    // Left out, the selection spans the whole group, as the highest number and the check for a
    // taken name need.
    if (pattern) {
        sql += QStringLiteral(" AND パターン=?");
        // Numbers below 1 all mean pattern 0, the default one; PatternKey and the insert in
        // SavePattern clamp the same way.
        params << (*pattern < 1 ? 0 : *pattern);
    }
    return sql;
}

void afterWrite()
{
    // Calling an empty std::function throws, hence the test. Callers run this before Commit, so an
    // exception from the hook leaves their transaction uncommitted.
    if (WriteHook())
        WriteHook()();
}

// LoadPattern reads these by position: 0 names, 1 captions, 2 widths, 3 alignments. JoinLists
// returns its lists in the same order, and the statements that write lists[0] to lists[3] rely on
// it.
const QStringList kListColumns = {QStringLiteral("設定項目"), QStringLiteral("設定項目表示名"),
                                  QStringLiteral("設定項目幅"), QStringLiteral("設定項目位置")};
} // namespace

std::function<void()> &WriteHook()
{
    // One hook for the whole process, empty until a caller assigns through the returned reference.
    static std::function<void()> hook;
    return hook;
}

QString TrainCaption(const ListReportContext &c)
{
    return c.TrainCaption.isEmpty() ? QStringLiteral("沿線") : c.TrainCaption;
}

QString StationCaption(const ListReportContext &c)
{
    return c.StationCaption.isEmpty() ? QStringLiteral("駅名") : c.StationCaption;
}

// Translates exact names only. With the railway caption 路線, 沿線 becomes 路線 and 沿線2 becomes 路線2,
// while 沿線番号 falls through unchanged. The kind matters just for the floor and area items: 建物面積 is
// shown as 専有面積 for kind 1 and as itself otherwise.
QString ShownName(const QString &stored, int kind, const ListReportContext &c)
{
    if (stored == QStringLiteral("沿線"))
        return TrainCaption(c);
    // The last character is the digit, carried over behind the caption.
    if (stored == QStringLiteral("沿線2") || stored == QStringLiteral("沿線3"))
        return TrainCaption(c) + stored.back();
    if (stored == QStringLiteral("駅名"))
        return StationCaption(c);
    if (stored == QStringLiteral("駅名2") || stored == QStringLiteral("駅名3"))
        return StationCaption(c) + stored.back();
    if (stored == QStringLiteral("地上階"))
        return kind == 1 ? QStringLiteral("所在階") : stored;
    if (stored == QStringLiteral("建物面積"))
        return kind == 1 ? QStringLiteral("専有面積") : stored;
    if (stored == QStringLiteral("建物面積(坪)"))
        return kind == 1 ? QStringLiteral("専有面積(坪)") : stored;
    if (stored == QStringLiteral("物件コード"))
        return c.BCodeMode == 1 ? stored : QStringLiteral("物件番号");
    return stored;
}

// Compares with the captions in c, so it needs the same settings the name was shown under; a name
// shown under another caption matches nothing and comes back unchanged. 物件番号 has no case here and
// stays 物件番号, even where ShownName made it from 物件コード.
QString StoredName(const QString &shown, const ListReportContext &c)
{
    // With the caption 路線, "路線3" fails against "路線" and "路線2" and matches on the third pass,
    // giving 沿線3. Railway captions are tried before station captions.
    for (const char *n : {"", "2", "3"}) {
        const QString suffix = QString::fromLatin1(n);
        if (shown == TrainCaption(c) + suffix)
            return QStringLiteral("沿線") + suffix;
    }
    for (const char *n : {"", "2", "3"}) {
        const QString suffix = QString::fromLatin1(n);
        if (shown == StationCaption(c) + suffix)
            return QStringLiteral("駅名") + suffix;
    }
    if (shown == QStringLiteral("所在階"))
        return QStringLiteral("地上階");
    if (shown == QStringLiteral("専有面積"))
        return QStringLiteral("建物面積");
    if (shown == QStringLiteral("専有面積(坪)"))
        return QStringLiteral("建物面積(坪)");
    return shown;
}

bool IsCaptionedItem(const QString &stored)
{
    // The first two tests go by prefix, so 沿線2 and 駅名3 count as well, whereas the floor and area
    // names must match exactly.
    return stored.startsWith(QStringLiteral("沿線")) || stored.startsWith(QStringLiteral("駅名")) ||
           stored == QStringLiteral("地上階") || stored == QStringLiteral("建物面積") ||
           stored == QStringLiteral("建物面積(坪)");
}

std::optional<Loaded> LoadPattern(const cDatabase &db, const Group &group, int pattern, bool factory)
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT 印刷モード, 設定項目, 設定項目表示名, 設定項目幅, 設定項目位置 FROM ") +
                        (factory ? QStringLiteral("一覧表初期マスタ") : QStringLiteral("一覧表マスタ")) +
                        where(group, params, pattern);
    cRecordset rs = db.OpenRecordset(sql, params);
    // A missing row gives nullopt; a row whose item list is empty gives a Loaded with its paper
    // and no items. Callers can tell the two apart.
    if (rs.Eof())
        return std::nullopt;
    Loaded l;
    l.paper = rs.Field(QStringLiteral("印刷モード")).toLongLong() != 0 ? 1 : 0;
    const QString items = rs.Text(QStringLiteral("設定項目"));
    // Splitting an empty string yields one empty entry, which would become an item without a name.
    if (items.isEmpty())
        return l;
    QList<QStringList> lists;
    // split keeps empty parts, so a blank caption holds its place: "a,,c" gives three entries and
    // the later captions stay with their items.
    for (const QString &c : kListColumns)
        lists << rs.Text(c).split(u',');
    const QStringList &names = lists[0];
    // The names decide how many items there are. Three names with two widths raise here, before
    // lists[2][2] would be read out of range; surplus entries in the other lists are ignored.
    for (int i = 1; i < 4; ++i)
        if (lists[i].size() < names.size())
            throw TvError(9, QStringLiteral("インデックスが有効範囲にありません。"), QStringLiteral("LoadPattern"));
    for (int i = 0; i < names.size(); ++i)
        l.items << ListPrintItem{names[i], lists[1][i], lists[2][i], lists[3][i]};
    return l;
}

std::optional<qint32> HighestPattern(const cDatabase &db, const Group &group)
{
    QVariantList params;
    const QVariant v =
        db.Scalar(QStringLiteral("SELECT MAX(パターン) FROM 一覧表マスタ") + where(group, params), params);
    // MAX over no rows is NULL, which keeps an empty group distinct from one whose highest pattern
    // is 0.
    if (v.isNull())
        return std::nullopt;
    return qint32(v.toLongLong());
}

// Entry n of each list belongs to item n, which is how LoadPattern pairs them again. No items give
// four empty strings.
QStringList JoinLists(const QList<ListPrintItem> &items)
{
    QStringList names, captions, widths, aligns;
    for (const ListPrintItem &i : items) {
        names << i.FieldName;
        captions << i.Caption;
        widths << i.Width;
        aligns << i.Align;
    }
    return {names.join(u','), captions.join(u','), widths.join(u','), aligns.join(u',')};
}

namespace {
// Normalises the group as where() does, so two groups that select the same row share one stamp.
// Format 6, kind 3, paper 0 and pattern -2 give "6/-1/0/0".
QString PatternKey(const Group &group, int pattern)
{
    return QStringLiteral("%1/%2/%3/%4")
        .arg(group.format)
        .arg(mListQueries::IsPropertyKind(group.format) ? group.kind : -1)
        .arg(group.paper <= 0 ? 0 : 1)
        .arg(pattern < 1 ? 0 : pattern);
}
} // namespace

// The stamp covers the four item lists but not パターン名, so renaming a pattern elsewhere does not
// make a later save count as a conflict. The columns must stay the same as those SavePattern
// selects for its comparison.
void KeepPattern(const cDatabase &db, const Group &group, int pattern, cRowStamp &read)
{
    QVariantList params;
    const QString w = where(group, params, pattern);
    read.Keep(PatternKey(group, pattern),
              db.OpenRecordset(QStringLiteral("SELECT 設定項目, 設定項目表示名, 設定項目幅, 設定項目位置 FROM "
                                              "一覧表マスタ") +
                                   w,
                               params));
}

// The name is used only when the row has to be inserted; an existing row keeps the name it has.
// Callers must pass items under their stored names, since nothing is translated here.
bool SavePattern(const cDatabase &db, const Group &group, int pattern, const QString &name,
                 const QList<ListPrintItem> &items, cRowStamp *read)
{
    const QStringList lists = JoinLists(items);
    cTransaction tx(db);
    QVariantList params;
    const QString w = where(group, params, pattern);
    // The comparison runs inside the transaction that then writes. A pattern that was never kept
    // in read has no key there and is written without a comparison.
    if (read && read->Has(PatternKey(group, pattern)) &&
        !read->Same(PatternKey(group, pattern),
                    db.OpenRecordset(QStringLiteral("SELECT 設定項目, 設定項目表示名, 設定項目幅, 設定項目位置 FROM "
                                                    "一覧表マスタ") +
                                         w,
                                     params)))
        return false;
    // The rowid decides between insert and update, and it confines the update to a single row even
    // if several match the selection.
    const QVariant rowid = db.Scalar(QStringLiteral("SELECT rowid FROM 一覧表マスタ") + w, params);
    if (rowid.isNull()) {
        db.Execute(QStringLiteral("INSERT INTO 一覧表マスタ (印刷モード, 区分, 種別, パターン, パターン名, 設定項目, "
                                  "設定項目表示名, 設定項目幅, 設定項目位置) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {group.paper <= 0 ? 0 : -1, group.format,
                    mListQueries::IsPropertyKind(group.format) ? group.kind : -1, pattern < 1 ? 0 : pattern, name,
                    lists[0], lists[1], lists[2], lists[3]});
    } else {
        db.Execute(QStringLiteral("UPDATE 一覧表マスタ SET 設定項目=?, 設定項目表示名=?, 設定項目幅=?, 設定項目位置=? "
                                  "WHERE rowid=?"),
                   {lists[0], lists[1], lists[2], lists[3], rowid});
    }
    // The hook comes before KeepPattern, so if it raises, read still holds the stamp from before
    // this save.
    afterWrite();
    if (read)
        KeepPattern(db, group, pattern, *read);
    tx.Commit();
    return true;
}

// The name has to be unique within the group only; another paper, format or property kind may use
// it too.
bool AddPattern(const cDatabase &db, const Group &group, const QString &name, const QList<ListPrintItem> &items)
{
    const QStringList lists = JoinLists(items);
    cTransaction tx(db);
    QVariantList params;
    const QString w = where(group, params);
    // A copy, because the MAX query below binds the same selection without the name; an extra
    // value in params would have no placeholder there.
    QVariantList named = params;
    named << name;
    if (db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 一覧表マスタ") + w + QStringLiteral(" AND パターン名=?"), named)
            .toLongLong() != 0)
        return false;
    const QVariant highest = db.Scalar(QStringLiteral("SELECT MAX(パターン) FROM 一覧表マスタ") + w, params);
    // An empty group starts at 1, which leaves 0 to the default pattern. With patterns 0, 1 and 4
    // the new one gets 5; gaps are not filled, but the number of a deleted highest pattern is
    // given out again.
    const qint64 number = highest.isNull() ? 1 : highest.toLongLong() + 1;
    db.Execute(
        QStringLiteral("INSERT INTO 一覧表マスタ (区分, 印刷モード, パターン名, パターン, 種別, 設定項目, "
                       "設定項目表示名, 設定項目幅, 設定項目位置) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {group.format, group.paper <= 0 ? 0 : -1, name, number, group.kind, lists[0], lists[1], lists[2], lists[3]});
    afterWrite();
    tx.Commit();
    return true;
}

void RenamePattern(const cDatabase &db, const Group &group, int pattern, const QString &name)
{
    cTransaction tx(db);
    // The name goes in first because its "?" in SET precedes those of the selection.
    QVariantList params{name};
    const QString w = where(group, params, pattern);
    // The subquery limits the change to one row; if none matches, the update touches nothing and
    // the transaction still commits.
    db.Execute(QStringLiteral("UPDATE 一覧表マスタ SET パターン名=? WHERE rowid IN (SELECT rowid FROM 一覧表マスタ") +
                   w + QStringLiteral(" LIMIT 1)"),
               params);
    afterWrite();
    tx.Commit();
}

// The remaining patterns keep their numbers, so a group may have gaps afterwards.
void DeletePattern(const cDatabase &db, const Group &group, int pattern)
{
    cTransaction tx(db);
    QVariantList params;
    const QString w = where(group, params, pattern);
    db.Execute(QStringLiteral("DELETE FROM 一覧表マスタ WHERE rowid IN (SELECT rowid FROM 一覧表マスタ") + w +
                   QStringLiteral(" LIMIT 1)"),
               params);
    afterWrite();
    tx.Commit();
}

std::optional<qint32> HighestPattern(const Group &group)
{
    return HighestPattern(cDatabase(MainDb::Acquire()), group);
}

// A factory read ignores the pattern number, since the factory rows are seeded under pattern 0
// only. It also leaves read alone: a stamp kept earlier stays in force, so saving restored factory
// items is still checked against the office's row.
std::optional<Loaded> ReadPattern(const Group &group, int pattern, bool factory, cRowStamp &read)
{
    const cDatabase db(MainDb::Acquire());
    auto row = LoadPattern(db, group, factory ? 0 : pattern, factory);
    if (!factory)
        KeepPattern(db, group, pattern, read);
    return row;
}

bool SavePattern(const Group &group, int pattern, const QString &name, const QList<ListPrintItem> &items,
                 cRowStamp *read)
{
    // The temporary cDatabase lives until the end of the full expression, so it outlasts the call
    // it is passed to. The forwarding functions below rely on the same.
    return SavePattern(cDatabase(MainDb::Acquire()), group, pattern, name, items, read);
}

bool AddPattern(const Group &group, const QString &name, const QList<ListPrintItem> &items)
{
    return AddPattern(cDatabase(MainDb::Acquire()), group, name, items);
}

void RenamePattern(const Group &group, int pattern, const QString &name)
{
    RenamePattern(cDatabase(MainDb::Acquire()), group, pattern, name);
}

void DeletePattern(const Group &group, int pattern)
{
    DeletePattern(cDatabase(MainDb::Acquire()), group, pattern);
}

namespace {
struct FactoryItem
{
    // name is the stored form and caption the heading printed above the column; they differ where
    // the list uses another word, as in 建物面積 headed 専有面積 for kind 1.
    const char16_t *name, *caption;
    int width; // mm
    const char16_t *align;
};
// The columns an office reads first in a list of each kind, within the 277 mm of A4 landscape.
QList<FactoryItem> factoryItems(int kind)
{
    const char16_t *L = u"左寄せ", *C = u"中央寄せ", *R = u"右寄せ";
    // These shared columns take 182 mm. Each kind's additions must fit the remaining 95 mm: kind 2
    // is the widest with 94 more, 276 in all, and kind 0 reaches 248.
    QList<FactoryItem> items = {{u"物件番号", u"物件番号", 16, C}, {u"種目", u"種目", 31, L}, {u"沿線", u"沿線", 30, L},
                                {u"駅名", u"駅名", 22, L},         {u"徒歩", u"徒歩", 10, R}, {u"住所", u"住所", 51, L},
                                {u"価格", u"価格", 22, R}};
    switch (kind) {
    case 0:
        items << FactoryItem{u"土地面積", u"土地面積", 18, R} << FactoryItem{u"建物面積", u"建物面積", 18, R}
              << FactoryItem{u"間取", u"間取", 14, C} << FactoryItem{u"和暦築年月", u"築年月", 16, C};
        break;
    case 1:
        items << FactoryItem{u"建物面積", u"専有面積", 18, R} << FactoryItem{u"間取", u"間取", 14, C}
              << FactoryItem{u"地上階", u"所在階", 12, R} << FactoryItem{u"和暦築年月", u"築年月", 16, C}
              << FactoryItem{u"管理費", u"管理費", 16, R};
        break;
    case 2:
        items << FactoryItem{u"土地面積", u"土地面積", 18, R} << FactoryItem{u"土地面積(坪)", u"土地面積(坪)", 18, R}
              << FactoryItem{u"建ぺい率1", u"建ぺい率", 14, R} << FactoryItem{u"容積率1", u"容積率", 14, R}
              << FactoryItem{u"用途地域1", u"用途地域", 30, L};
        break;
    case 3:
        items << FactoryItem{u"土地面積", u"土地面積", 18, R} << FactoryItem{u"建物面積", u"建物面積", 18, R}
              << FactoryItem{u"建物構造", u"構造", 20, L} << FactoryItem{u"和暦築年月", u"築年月", 16, C}
              << FactoryItem{u"利回り", u"利回り", 12, R};
        break;
    case 4:
        items << FactoryItem{u"建物面積", u"建物面積", 18, R} << FactoryItem{u"地上階", u"地上階", 12, R}
              << FactoryItem{u"建物構造", u"構造", 20, L} << FactoryItem{u"和暦築年月", u"築年月", 16, C}
              << FactoryItem{u"管理費", u"管理費", 16, R};
        break;
    case 5:
        items << FactoryItem{u"土地面積", u"土地面積", 18, R} << FactoryItem{u"建物面積", u"建物面積", 18, R}
              << FactoryItem{u"間取", u"間取", 14, C};
        break;
    default: // the broker lists
        // Assigns instead of appending, so the property columns above are dropped; the four
        // columns take 210 mm. Seeding gets here with kind -1.
        items = {{u"業者名", u"業者名", 60, L},
                 {u"業者Tel", u"TEL", 30, L},
                 {u"業者Fax", u"FAX", 30, L},
                 {u"住所", u"住所", 90, L}};
    }
    return items;
}
} // namespace

// The prepared insert is bound anew for each row. The copy into 一覧表マスタ must come after the loops,
// because it selects the rows they have just written.
void SeedFactoryPatterns(cConnection &conn)
{
    cStatement q(
        conn,
        QStringLiteral("INSERT INTO 一覧表初期マスタ (区分, 種別, 印刷モード, パターン, パターン名, 設定項目, "
                       "設定項目表示名, 設定項目幅, 設定項目位置) VALUES (?, ?, ?, 0, 'デフォルト', ?, ?, ?, ?)"),
        {}, cStatement::Access::Write);
    for (int format : {0, 1, 2, 6, 7}) {
        const bool kinds = mListQueries::IsPropertyKind(format);
        // Property formats run through kinds 0 to 5; the others make a single pass with -1.
        // Formats 0, 1 and 2 give 36 rows over both papers, 6 and 7 give 4.
        for (int kind = kinds ? 0 : -1; kind <= (kinds ? 5 : -1); ++kind) {
            QStringList names, captions, widths, aligns;
            for (const FactoryItem &i : factoryItems(kind)) {
                names << QString::fromUtf16(i.name);
                captions << QString::fromUtf16(i.caption);
                widths << QString::number(i.width);
                aligns << QString::fromUtf16(i.align);
            }
            // Papers are in their stored form here, 0 and -1. Both get the same columns and
            // widths.
            for (int paper : {0, -1}) {
                q.Bind(
                    {format, kind, paper, names.join(u','), captions.join(u','), widths.join(u','), aligns.join(u',')});
                q.Exec();
            }
        }
    }
    // The office's own default pattern of every group starts as the factory one, as restoring and saving it would
    // make it: named "デフォルト", with -1 as the kind of the formats that have none.
    conn.RunNative(
        QStringLiteral(
            "INSERT INTO 一覧表マスタ (印刷モード, 区分, 種別, パターン, パターン名, 設定項目, 設定項目表示名, "
            "設定項目幅, "
            "設定項目位置) SELECT 印刷モード, 区分, CASE WHEN 区分 IN (0, 1, 2, 5) THEN 種別 ELSE -1 END, 0, "
            "'デフォルト', 設定項目, 設定項目表示名, 設定項目幅, 設定項目位置 FROM 一覧表初期マスタ WHERE パターン=0 "
            "ORDER BY rowid"),
        {}, cConnection::Access::Write);
}

void RegisterFactoryPatterns()
{
    // Writes nothing by itself: it only hands the function to Schema under the factory table's
    // name, though the function fills the office's table as well.
    Schema::RegisterSeeder(QStringLiteral("一覧表初期マスタ"), &SeedFactoryPatterns);
}
} // namespace cPrintPatternRecords
