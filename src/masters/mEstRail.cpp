/*
 * Reads and writes the railway lines and stations as a tree, then corrects other tables, saved SQL
 * texts and ini values that refer to them. WriteTable must come first and leave the marks on the
 * tree, since the adjustment uses them to tell a changed item from an untouched one. References
 * come in two forms: some hold an item's number and are looked up in the new tree directly, others
 * hold its old display order and go through the old tree to the number first. Ini values are
 * queued during the adjustment and written separately.
 */
#include "masters/mEstRail.h"

#include "core/Clock.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "data/EditStamp.h"
#include "data/Schema.h"
#include "data/cStatement.h"
#include "data/mShellTvText.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace mEstRail {
namespace {

const QString kSource = QStringLiteral("fEstRailEx");

// Raises error 94 with the column name on NULL, so that a missing value is not taken for 0, which
// the checks below treat as a real number or order.
qint32 Num(const QVariant &v, const QString &column)
{
    if (v.isNull())
        throw TvError(94, QStringLiteral("Null の使い方が不正です。"), kSource, column);
    return qint32(v.toLongLong());
}

QString Txt(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString Clean(const QString &text)
{
    return mShellTv::StripLineBreaks(text, true);
}

QString AppendNote(const QString &memo, const QString &note)
{
    return memo.isEmpty() ? note : memo + QStringLiteral("、") + note;
}

QString SetSuffix(qint32 n)
{
    return n == 0 ? QString() : QString::number(n);
}

} // namespace

// An empty caption falls back to current; otherwise "沿線" becomes "沿線名", while "駅名" stays as it is.
QString MasterWord(const QString &caption, const QString &current)
{
    if (caption.isEmpty())
        return current;
    return caption.endsWith(u'名') ? caption : caption + u'名';
}

// Fills the tree in display order with the position as key ("0", "1", ...), 表示名 in Tag and the
// レインズ number in Value. A NULL in a column read through Num raises and ends the reading.
qint32 ReadTable(const cDatabase &db, const cItemStructPtr &items)
{
    const cGroupItemsPtr &lines = items->GroupItems();
    const QVariant counter =
        db.Scalar(QStringLiteral("SELECT 沿線オートNo FROM 共通定義マスタ ORDER BY rowid LIMIT 1"));
    // The counter holds the next number, so one is subtracted. A counter of 12 gives 11, and a
    // stored 沿線番号 of 14 then raises the base to 14, so the base does not lie below a number in
    // use.
    qint32 lineBase = counter.isNull() ? 0 : Num(counter, QStringLiteral("沿線オートNo")) - 1;
    const QVariant maxLine = db.Scalar(QStringLiteral("SELECT MAX(沿線番号) FROM 沿線マスタ"));
    if (!maxLine.isNull())
        lineBase = std::max(lineBase, qint32(maxLine.toLongLong()));
    lines->SetBaseNumber(lineBase);

    cConnection &conn = *db.Connection();
    cStatement ls(conn, QStringLiteral("SELECT 沿線番号, 沿線名, 表示名, 表示順位, レインズ沿線番号, オートNo FROM "
                                       "沿線マスタ ORDER BY 表示順位 ASC,沿線番号 ASC"));
    // Prepared once and bound again for each line, while ls is still being stepped.
    cStatement ss(conn, QStringLiteral("SELECT 駅番号, 駅名, 表示名, 表示順位, レインズ駅番号 FROM 駅名マスタ WHERE "
                                       "沿線番号=? ORDER BY 表示順位 ASC,沿線番号 ASC,駅番号 ASC"));
    for (int i = 0; ls.Next(); ++i) {
        const cGroupItemPtr line = lines->Add(QString::number(i), Txt(ls.Value(1)));
        line->SetNumber(Num(ls.Value(0), QStringLiteral("沿線番号")));
        line->SetTag(Txt(ls.Value(2)));
        line->SetOrder(Num(ls.Value(3), QStringLiteral("表示順位")));
        line->SetValue(Txt(ls.Value(4)));
        // The same rule within the line: オートNo minus one, raised below to the highest station
        // number found.
        qint32 stationBase = Num(ls.Value(5), QStringLiteral("オートNo")) - 1;
        const cSubItemsPtr &stations = line->SubItems();
        ss.Bind({line->Number()});
        for (int j = 0; ss.Next(); ++j) {
            const cSubItemPtr st = stations->Add(QString::number(j), Txt(ss.Value(1)));
            st->SetNumber(Num(ss.Value(0), QStringLiteral("駅番号")));
            st->SetTag(Txt(ss.Value(2)));
            st->SetOrder(Num(ss.Value(3), QStringLiteral("表示順位")));
            st->SetValue(Txt(ss.Value(4)));
            stationBase = std::max(stationBase, st->Number());
        }
        stations->SetBaseNumber(stationBase);
    }
    return 0;
}

// The marks decide the work: 1 updates, 2 and 3 insert, 4 and 5 delete. Deleted items leave tables
// and tree first, then come updates, inserts and last the counters. The tree passed in is changed
// on the way, so a caller that may roll back must pass a copy.
qint32 WriteTable(const cDatabase &db, const cItemStructPtr &items)
{
    const cGroupItemsPtr &lines = items->GroupItems();
    const auto deleted = [](qint32 action) { return action == 4 || action == 5; };

    for (const cGroupItemPtr &line : lines->NewEnum()) {
        if (deleted(line->Action())) {
            // Stations go together with their line by 沿線番号 alone, so continue can skip the station
            // loop below.
            for (const char *table : {"駅名マスタ", "沿線マスタ", "エリア駅"})
                db.Execute(QStringLiteral("DELETE FROM %1 WHERE 沿線番号=?").arg(QString::fromUtf8(table)),
                           {line->Number()});
            lines->Remove(line->Key());
            continue;
        }
        const cSubItemsPtr &stations = line->SubItems();
        for (const cSubItemPtr &st : stations->NewEnum()) {
            if (!deleted(st->Action()))
                continue;
            for (const char *table : {"駅名マスタ", "エリア駅"})
                db.Execute(QStringLiteral("DELETE FROM %1 WHERE 沿線番号=? AND 駅番号=?").arg(QString::fromUtf8(table)),
                           {line->Number(), st->Number()});
            stations->Remove(st->Key());
        }
    }

    // Runs after the removals, so it sees only the items that remain, and before the statements
    // below, which store the Order and follow the Action the items have then.
    lines->Relocate(0);
    lines->Relocate(1);
    for (const cGroupItemPtr &line : lines->NewEnum()) {
        line->SubItems()->Relocate(0);
        line->SubItems()->Relocate(1);
    }

    // Taken after the removals, so no deleted line reaches the loops below.
    const QList<cGroupItemPtr> all = lines->NewEnum();
    for (const cGroupItemPtr &line : all)
        if (line->Action() == 1)
            db.Execute(
                QStringLiteral("UPDATE 沿線マスタ SET 沿線名=?, レインズ沿線番号=?, 表示名=?, 表示順位=? WHERE "
                               "沿線番号=?"),
                {Clean(line->Name()), line->Value().toString(), Clean(line->Tag()), line->Order(), line->Number()});
    for (const cGroupItemPtr &line : all)
        for (const cSubItemPtr &st : line->SubItems()->NewEnum())
            if (st->Action() == 1)
                db.Execute(QStringLiteral("UPDATE 駅名マスタ SET 駅名=?, レインズ駅番号=?, 表示名=?, 表示順位=? WHERE "
                                          "沿線番号=? AND 駅番号=?"),
                           {Clean(st->Name()), st->Value().toString(), Clean(st->Tag()), st->Order(), line->Number(),
                            st->Number()});
    // オートNo is inserted as 1 here and gets its real value in the last loop.
    for (const cGroupItemPtr &line : all)
        if (line->Action() == 2 || line->Action() == 3)
            db.Execute(
                QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, レインズ沿線番号, 表示名, 表示順位, "
                               "オートNo) VALUES (?, ?, ?, ?, ?, 1)"),
                {line->Number(), Clean(line->Name()), line->Value().toString(), Clean(line->Tag()), line->Order()});
    for (const cGroupItemPtr &line : all)
        for (const cSubItemPtr &st : line->SubItems()->NewEnum())
            if (st->Action() == 2 || st->Action() == 3)
                db.Execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, レインズ駅番号, 表示名, "
                                          "表示順位, HP表示, HP表示J) VALUES (?, ?, ?, ?, ?, ?, -1, -1)"),
                           {line->Number(), st->Number(), Clean(st->Name()), st->Value().toString(), Clean(st->Tag()),
                            st->Order()});

    // ReadTable takes the counter from the row with the lowest rowid, so that row is the one
    // updated; if there is none, a row is inserted. A base of 14 is stored as 15 and read back as
    // 14.
    if (db.Execute(QStringLiteral("UPDATE 共通定義マスタ SET 沿線オートNo=? WHERE rowid=(SELECT MIN(rowid) FROM "
                                  "共通定義マスタ)"),
                   {lines->BaseNumber() + 1}) == 0)
        db.Execute(QStringLiteral("INSERT INTO 共通定義マスタ (沿線オートNo) VALUES (?)"), {lines->BaseNumber() + 1});
    // Stored for each line whatever its mark, which also replaces the 1 of the lines inserted
    // above.
    for (const cGroupItemPtr &line : all)
        db.Execute(QStringLiteral("UPDATE 沿線マスタ SET オートNo=? WHERE 沿線番号=?"),
                   {line->SubItems()->BaseNumber() + 1, line->Number()});
    return 0;
}

// Reads the tables into a fresh tree and compares it with asRead, to tell whether they still hold
// what was read before. Name, Tag, Order and Value count; keys, marks and base numbers do not.
bool StoredAsRead(const cDatabase &db, const cItemStructPtr &asRead)
{
    const auto stored = std::make_shared<cItemStruct>();
    ReadTable(db, stored);
    const auto same = [](const auto &a, const auto &b) {
        return a->Name() == b->Name() && a->Tag() == b->Tag() && a->Order() == b->Order() &&
               a->Value().toString() == b->Value().toString();
    };
    // By number: a tree written by this window holds its items in the order it wrote them.
    const auto byNumber = [](const auto &items) {
        // The decay gives the plain pointer type of the list's items, so one lambda serves lines
        // and stations.
        QHash<qint32, std::decay_t<decltype(items.first())>> map;
        for (const auto &item : items)
            map.insert(item->Number(), item);
        return map;
    };
    const auto now = byNumber(stored->GroupItems()->NewEnum()), then = byNumber(asRead->GroupItems()->NewEnum());
    // With equal counts, finding each stored number in the other map proves that neither side has
    // an extra item.
    if (now.size() != then.size())
        return false;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto read = then.value(it.key());
        if (!read || !same(*it, read))
            return false;
        const auto a = byNumber((*it)->SubItems()->NewEnum()), b = byNumber(read->SubItems()->NewEnum());
        if (a.size() != b.size())
            return false;
        for (auto st = a.cbegin(); st != a.cend(); ++st) {
            const auto readSt = b.value(st.key());
            if (!readSt || !same(*st, readSt))
                return false;
        }
    }
    return true;
}

// Station counts are added line by line, so a change to a single station is enough even when the
// lines' own total is zero.
bool DataModify(const cItemStructPtr &items)
{
    const cGroupItemsPtr &lines = items->GroupItems();
    qint64 total = lines->TotalActionCount();
    for (const cGroupItemPtr &line : lines->NewEnum())
        total += line->SubItems()->TotalActionCount();
    return total != 0;
}

namespace {
// If several lines share an order, the first one counts; Lookup keeps the same rule.
cGroupItemPtr FirstByOrder(const cItemStructPtr &tree, qint32 order)
{
    for (const cGroupItemPtr &line : tree->GroupItems()->NewEnum())
        if (line->Order() == order)
            return line;
    return {};
}
} // namespace

// The order is valid in the old tree only, so it is turned into the line's Number, which leads to
// the same line in the new tree whatever its order is now. Null means that the old tree has no
// such order or the line was deleted.
cGroupItemPtr FindLineByOldOrder(const cItemStructPtr &oldTree, const cItemStructPtr &newTree, qint32 order)
{
    const cGroupItemPtr old = FirstByOrder(oldTree, order);
    return old ? newTree->GroupItems()->FindItem(2, old->Number(), 0) : cGroupItemPtr();
}

// A station order has a meaning only within its line, so both old orders are needed. If the line
// is gone the result is null, without a look at its stations.
cSubItemPtr FindStationByOldOrder(const cItemStructPtr &oldTree, const cItemStructPtr &newTree, qint32 lineOrder,
                                  qint32 stationOrder)
{
    const cGroupItemPtr old = FirstByOrder(oldTree, lineOrder);
    if (!old)
        return {};
    const cGroupItemPtr line = newTree->GroupItems()->FindItem(2, old->Number(), 0);
    if (!line)
        return {};
    for (const cSubItemPtr &st : old->SubItems()->NewEnum())
        if (st->Order() == stationOrder)
            return line->SubItems()->FindItem(2, st->Number(), 0);
    return {};
}

// The same look-ups as above, built once per run: the run asks them for every stored reference.
struct cRailAdjust::Lookup
{
    struct NewLine
    {
        cGroupItemPtr line;
        QHash<qint32, cSubItemPtr> stations; // by number
    };
    struct OldLine
    {
        qint32 number = 0;
        QHash<qint32, qint32> stationByOrder; // first station of each order: its number
    };
    QHash<qint32, NewLine> newLines; // by number
    QHash<qint32, OldLine> oldByOrder;

    Lookup(const cItemStructPtr &oldTree, const cItemStructPtr &newTree)
    {
        for (const cGroupItemPtr &line : newTree->GroupItems()->NewEnum()) {
            NewLine &n = newLines[line->Number()];
            n.line = line;
            for (const cSubItemPtr &st : line->SubItems()->NewEnum())
                n.stations.insert(st->Number(), st);
        }
        for (const cGroupItemPtr &line : oldTree->GroupItems()->NewEnum()) {
            // Keeps the first line of an order, as FirstByOrder does; overwriting would let the
            // last one win.
            if (oldByOrder.contains(line->Order()))
                continue;
            OldLine &o = oldByOrder[line->Order()];
            o.number = line->Number();
            for (const cSubItemPtr &st : line->SubItems()->NewEnum())
                if (!o.stationByOrder.contains(st->Order()))
                    o.stationByOrder.insert(st->Order(), st->Number());
        }
    }
    // The result points into newLines, which is filled in the constructor and not changed
    // afterwards, so it stays valid as long as the Lookup does.
    const NewLine *line(qint32 number) const
    {
        const auto it = newLines.constFind(number);
        return it == newLines.cend() ? nullptr : &*it;
    }
    // Accepts a null line and gives null for an unknown number, so callers need just one check.
    cSubItemPtr station(const NewLine *l, qint32 number) const { return l ? l->stations.value(number) : nullptr; }
    const NewLine *lineByOldOrder(qint32 order) const
    {
        const auto it = oldByOrder.constFind(order);
        return it == oldByOrder.cend() ? nullptr : line(it->number);
    }
    cSubItemPtr stationByOldOrder(qint32 lineOrder, qint32 order) const
    {
        const auto it = oldByOrder.constFind(lineOrder);
        if (it == oldByOrder.cend())
            return {};
        // Null when the line was deleted; the return statement tests it together with the station.
        const NewLine *l = line(it->number);
        const auto st = it->stationByOrder.constFind(order);
        return l && st != it->stationByOrder.cend() ? station(l, *st) : nullptr;
    }
};

cRailAdjust::cRailAdjust(const cDatabase &db, const cItemStructPtr &oldTree, const cItemStructPtr &newTree,
                         const AdjustContext &context)
    : m_db(db), m_ctx(context), m_lookup(std::make_unique<Lookup>(oldTree, newTree)),
      m_now(EditStamp::Text(Clock::Now()))
{}

// Defined here because the unique_ptr member needs the complete Lookup to delete it, and the
// header only knows its name.
cRailAdjust::~cRailAdjust() = default;

// Translates an old display order into the one to store now: -1 for a line that is gone, the new
// Order for a line marked 1, otherwise the old value. If old order 3 belongs to line number 12,
// which now has Order 1 and mark 1, the result is 1.
qint32 cRailAdjust::carriedLine(qint32 order) const
{
    const Lookup::NewLine *l = m_lookup->lineByOldOrder(order);
    if (!l)
        return -1;
    return l->line->Action() == 1 ? l->line->Order() : order;
}

// Expects the old line order, not the carried one, because the station is looked up through the
// old tree.
qint32 cRailAdjust::carriedStation(qint32 lineOrder, qint32 order) const
{
    const cSubItemPtr st = m_lookup->stationByOldOrder(lineOrder, order);
    if (!st)
        return -1;
    return st->Action() == 1 ? st->Order() : order;
}

// Tables kept per data set are visited for 0 up to and including dataSetCount. 棟マスタ has the same
// slot columns as B_物件, so both go through adjustSlotsTable and differ only in the stamp column.
// The new tree's orders and marks must be final before this runs.
void cRailAdjust::DataAdjust()
{
    adjustSlotsTable(QStringLiteral("B_物件"), QStringLiteral("編集日"));
    for (qint32 n = 0; n <= m_ctx.dataSetCount; ++n)
        adjustWishes(SetSuffix(n));
    adjustDeletionRecords();
    for (qint32 n = 0; n <= m_ctx.dataSetCount; ++n)
        adjustPropertySearches(SetSuffix(n));
    for (qint32 n = 0; n <= m_ctx.dataSetCount; ++n)
        adjustCustomerSearches(SetSuffix(n));
    adjustFixedKeys();
    adjustSlotsTable(QStringLiteral("棟マスタ"), QStringLiteral("更新日時"));
}

namespace {
// Column suffixes of the three slots; kMarks holds the matching full-width digits for the memo
// notes, index for index.
const QStringList kSlots = {QString(), QStringLiteral("2"), QStringLiteral("3")};
const QStringList kMarks = {QString(), QStringLiteral("２"), QStringLiteral("３")};
} // namespace

// Works out the new values in memory first and writes them afterwards. Slot k takes six values
// from b = k * 6, so the third slot starts at 12; index 18 is メモ and 19 the stamp. The slots are
// handled one by one but share a single memo text, to which each deletion adds.
void cRailAdjust::adjustSlotsTable(const QString &table, const QString &stamp)
{
    // Per slot: 沿線番号, 沿線表示番号, 沿線, 駅番号, 駅表示番号, 駅名.
    QStringList columns;
    QStringList where;
    for (const QString &s : kSlots) {
        for (const char *c : {"沿線番号", "沿線表示番号", "沿線", "駅番号", "駅表示番号", "駅名"})
            columns << QString::fromUtf8(c) + s;
        where << QStringLiteral("沿線番号%1>=0 OR 駅番号%1>=0").arg(s);
    }
    columns << QStringLiteral("メモ") << stamp;
    const QString select = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3")
                               .arg(columns.join(QStringLiteral(", ")), table, where.join(QStringLiteral(" OR ")));
    // Changed rows grouped by the columns they change: each group is one prepared UPDATE of those columns only.
    QHash<quint32, QList<QVariantList>> changes;
    {
        cStatement rs(*m_db.Connection(), select);
        while (rs.Next()) {
            QVariantList v = rs.Row();
            const QVariant rowid = v.takeFirst();
            // The values as read, needed below to find out which columns really changed.
            const QVariantList before = v;
            QString memo = Txt(v[18]);
            bool changed = false;
            for (int k = 0; k < 3; ++k) {
                const int b = k * 6;
                const QString &mark = kMarks[k];
                const qint32 ln = Num(v[b], columns[b]);
                if (ln < 0)
                    continue;
                const Lookup::NewLine *line = m_lookup->line(ln);
                if (!line) {
                    // Without its line the station cannot stay, so the whole slot is emptied and
                    // both names go into the memo. In the second slot, with the words 沿線名 and 駅名,
                    // line A and station B give "沿線名２削除：A、駅名２削除：B".
                    QString note = m_ctx.trainName + mark + QStringLiteral("削除：") + Txt(v[b + 2]);
                    if (!Txt(v[b + 5]).isEmpty())
                        note +=
                            QStringLiteral("、") + m_ctx.stationName + mark + QStringLiteral("削除：") + Txt(v[b + 5]);
                    v[b] = -1;
                    v[b + 1] = -1;
                    v[b + 2] = QString();
                    v[b + 3] = -1;
                    v[b + 4] = -1;
                    v[b + 5] = QString();
                    memo = AppendNote(memo, note);
                    changed = true;
                    continue;
                }
                // The number stays valid; only the copied name and display order are refreshed.
                // The same holds for stations below.
                if (line->line->Action() == 1) {
                    v[b + 2] = line->line->Name();
                    v[b + 1] = line->line->Order();
                    changed = true;
                }
                const qint32 sn = Num(v[b + 3], columns[b + 3]);
                if (sn < 0)
                    continue;
                const cSubItemPtr st = m_lookup->station(line, sn);
                // The line still exists, so only the three station values are cleared and only the
                // station is noted.
                if (!st) {
                    memo = AppendNote(memo, m_ctx.stationName + mark + QStringLiteral("削除：") + Txt(v[b + 5]));
                    v[b + 3] = -1;
                    v[b + 4] = -1;
                    v[b + 5] = QString();
                    changed = true;
                } else if (st->Action() == 1) {
                    v[b + 5] = st->Name();
                    v[b + 4] = st->Order();
                    changed = true;
                }
            }
            if (!changed)
                continue;
            // Assigned only if a note was added, so a NULL memo is not replaced by an empty text.
            if (memo != Txt(v[18]))
                v[18] = memo;
            v[19] = m_now;
            // One bit per column. Bit 19, the stamp, is set for each row that gets here; a row
            // whose first slot has a new order and name adds bits 1 and 2, which makes 524288 + 2
            // + 4 = 524294.
            quint32 mask = 1u << 19;
            QVariantList params;
            // Null-ness is compared beside the value, so a change between NULL and a value counts
            // too.
            for (int i = 0; i < 19; ++i)
                if (v[i] != before[i] || v[i].isNull() != before[i].isNull())
                    mask |= 1u << i;
            // Values go in by ascending column with rowid last, which is the order in which the
            // INSERT below names its columns.
            for (int i = 0; i < 20; ++i)
                if (mask & (1u << i))
                    params << v[i];
            params << rowid;
            changes[mask] << params;
        }
    }
    if (changes.isEmpty())
        return;
    // Each group goes through a TEMP table of the new values into one UPDATE of the stored rows: an UPDATE per row
    // makes SQLite read the whole wide row into fresh buffers every time, several times the work of the change.
    const QString work = QStringLiteral("temp.沿線調整値");
    // A TEMP table lasts as long as the connection, so a leftover of this name would make the
    // CREATE fail.
    m_db.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + work);
    QStringList workColumns;
    for (int i = 0; i < 20; ++i)
        workColumns << QStringLiteral("c%1").arg(i);
    // With rid as primary key, the UPDATE finds at most one set of values for each stored row.
    m_db.Execute(QStringLiteral("CREATE TABLE %1 (rid INTEGER PRIMARY KEY, %2)")
                     .arg(work, workColumns.join(QStringLiteral(", "))));
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        QStringList into, sets;
        // Rebuilds the column lists from the mask: for B_物件, bits 1, 2 and 19 give 沿線表示番号=w.c1,
        // 沿線=w.c2 and 編集日=w.c19.
        for (int i = 0; i < 20; ++i)
            if (it.key() & (1u << i)) {
                into << workColumns[i];
                sets << columns[i] + QStringLiteral("=w.") + workColumns[i];
            }
        // Removes the values of the previous group, which would otherwise be applied again with
        // other columns.
        m_db.Execute(QStringLiteral("DELETE FROM ") + work);
        {
            // There is one placeholder per changed column plus one for rid, so three columns give
            // (?, ?, ?, ?). The block ends the statement before the UPDATE uses the table.
            cStatement in(*m_db.Connection(),
                          QStringLiteral("INSERT INTO %1 (%2, rid) VALUES (%3?)")
                              .arg(work, into.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(into.size())),
                          {}, cStatement::Access::Write);
            for (const QVariantList &params : it.value()) {
                in.Bind(params);
                in.Exec();
            }
        }
        m_db.Execute(QStringLiteral("UPDATE %1 SET %2 FROM %3 AS w WHERE %1.rowid=w.rid")
                         .arg(table, sets.join(QStringLiteral(", ")), work));
    }
    m_db.Execute(QStringLiteral("DROP TABLE ") + work);
}

// 沿線番号, 駅番号min and 駅番号max hold display orders in this table, in spite of their names. Look-ups
// therefore go through the old tree, and the new Order is written back, not the number.
void cRailAdjust::adjustWishes(const QString &suffix)
{
    const QString table = Schema::DataSetTableName(QStringLiteral("B_顧客希望管理"), suffix);
    const QString customers = Schema::DataSetTableName(QStringLiteral("顧客マスタ"), suffix);
    QList<QVariantList> rows;
    {
        cStatement rs(*m_db.Connection(),
                      QStringLiteral("SELECT 沿線番号,沿線,駅番号min,駅名min,駅番号max,駅名max,顧客番号,希望番号,rowid "
                                     "FROM %1 WHERE 沿線番号>=0 OR 駅番号min>=0 OR 駅番号max>=0")
                          .arg(table));
        while (rs.Next())
            rows << rs.Row();
    }
    if (rows.isEmpty())
        return;
    cStatement up(*m_db.Connection(),
                  QStringLiteral("UPDATE %1 SET 沿線番号=?,沿線=?,駅番号min=?,駅名min=?,駅番号max=?,駅名max=? WHERE "
                                 "rowid=?")
                      .arg(table),
                  {}, cStatement::Access::Write);
    // Reads the memo from the table on each call, because an earlier wish in the loop may have
    // added a note for the same customer. Reset ends the read before the same table is updated; an
    // unknown customer gets no note.
    const auto noteCustomer = [&](const QVariant &customer, const QString &note) {
        const QString sel = QStringLiteral("SELECT rowid, メモ FROM %1 WHERE 顧客番号=?").arg(customers);
        QVariant rowid;
        QString memo;
        {
            cStatement rs(*m_db.Connection(), sel, {customer});
            if (!rs.Next())
                return;
            rowid = rs.Value(0);
            memo = Txt(rs.Value(1));
            rs.Reset();
        }
        m_db.Execute(QStringLiteral("UPDATE %1 SET メモ=? WHERE rowid=?").arg(customers),
                     {AppendNote(memo, note), rowid});
    };
    for (QVariantList v : rows) {
        const QVariant rowid = v.takeLast();
        const qint32 order = Num(v[0], QStringLiteral("沿線番号"));
        // A station order means nothing without its line, so a wish with station values only is
        // left alone.
        if (order < 0)
            continue;
        const QString head = QStringLiteral("【第") + Txt(v[7]) + QStringLiteral("希望】削除：");
        const QVariantList before = v;
        const Lookup::NewLine *line = m_lookup->lineByOldOrder(order);
        if (!line) {
            // Wish 2 for line A with stations B and C gives "【第2希望】削除：A B C"; an empty station
            // name adds no blank.
            QString note = head + Txt(v[1]);
            for (int i : {3, 5})
                if (!Txt(v[i]).isEmpty())
                    note += u' ' + Txt(v[i]);
            v[0] = -1;
            v[1] = QString();
            v[2] = -1;
            v[3] = QString();
            v[4] = -1;
            v[5] = QString();
            // The first six values match the SET list. Customer and wish number, at 6 and 7, serve
            // the note only.
            up.Bind(v.mid(0, 6) << rowid);
            up.Exec();
            noteCustomer(v[6], note);
            continue;
        }
        if (line->line->Action() == 1) {
            v[1] = line->line->Name();
            v[0] = line->line->Order();
        }
        QString removed;
        for (int i : {2, 4}) {
            const qint32 so = Num(v[i], QString::fromUtf8(i == 2 ? "駅番号min" : "駅番号max"));
            if (so < 0)
                continue;
            // Uses order, the old value, because v[0] may already hold the new one.
            const cSubItemPtr st = m_lookup->stationByOldOrder(order, so);
            if (!st) {
                // If both ends are gone, their names are joined by a blank and one note covers
                // them.
                if (!removed.isEmpty())
                    removed += u' ';
                removed += Txt(v[i + 1]);
                v[i + 1] = QString();
                v[i] = -1;
            } else if (st->Action() == 1) {
                v[i + 1] = st->Name();
                v[i] = st->Order();
            }
        }
        // When neither the line nor its stations changed, v still equals before and the row is not
        // written.
        if (v != before) {
            up.Bind(v.mid(0, 6) << rowid);
            up.Exec();
        }
        if (!removed.isEmpty())
            noteCustomer(v[6], head + removed);
    }
}

// These rows hold numbers, so the new tree is asked directly. Each slot has three columns here and
// no line name among them, so a renamed line needs no update, while a deleted one clears the slot.
// No memo or stamp is written.
void cRailAdjust::adjustDeletionRecords()
{
    QStringList columns;
    QStringList where;
    for (const QString &s : kSlots) {
        columns << QStringLiteral("沿線番号") + s << QStringLiteral("駅番号") + s << QStringLiteral("駅名") + s;
        where << QStringLiteral("沿線番号%1>=0 OR 駅番号%1>=0").arg(s);
    }
    QList<QVariantList> changes;
    {
        cStatement rs(*m_db.Connection(),
                      QStringLiteral("SELECT %1, rowid FROM 削除履歴マスタ WHERE %2")
                          .arg(columns.join(QStringLiteral(",")), where.join(QStringLiteral(" OR "))));
        while (rs.Next()) {
            QVariantList v = rs.Row();
            bool changed = false;
            for (int k = 0; k < 3; ++k) {
                const int b = k * 3;
                const qint32 ln = Num(v[b], columns[b]);
                if (ln < 0)
                    continue;
                const Lookup::NewLine *line = m_lookup->line(ln);
                if (!line) {
                    v[b] = -1;
                    v[b + 1] = -1;
                    v[b + 2] = QString();
                    changed = true;
                    continue;
                }
                const qint32 sn = Num(v[b + 1], columns[b + 1]);
                if (sn < 0)
                    continue;
                const cSubItemPtr st = m_lookup->station(line, sn);
                if (!st) {
                    v[b + 1] = -1;
                    v[b + 2] = QString();
                    changed = true;
                } else if (st->Action() == 1) {
                    v[b + 2] = st->Name();
                    changed = true;
                }
            }
            if (changed)
                changes << v;
        }
    }
    if (changes.isEmpty())
        return;
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral("=?");
    cStatement up(*m_db.Connection(),
                  QStringLiteral("UPDATE 削除履歴マスタ SET %1 WHERE rowid=?").arg(sets.join(QStringLiteral(", "))), {},
                  cStatement::Access::Write);
    for (const QVariantList &v : changes) {
        // The SELECT puts rowid behind the nine slot columns, so a row can be bound to the UPDATE
        // as it is.
        up.Bind(v);
        up.Exec();
    }
}

namespace {
// The operator must follow the column name directly, so the pattern for 沿線表示番号 does not hit
// 沿線表示番号2=5. Without signedNumber a value of -1 does not match, and such a condition stays as it
// is.
QRegularExpression Pattern(const QString &column, bool signedNumber)
{
    return QRegularExpression(QRegularExpression::escape(column) +
                                  (signedNumber ? QStringLiteral("[<>=]+-?\\d{1,}") : QStringLiteral("[<>=]+\\d{1,}")),
                              QRegularExpression::CaseInsensitiveOption);
}

// The condition's operator part and number in the token, or false when the token holds none.
bool MatchCondition(const QString &token, const QRegularExpression &pattern, bool signedNumber, QString &m, QString &op,
                    qint32 &value)
{
    // For 駅表示番号>=5, m becomes the whole condition, op ">=5" and value 5. A number too large for an
    // int makes toInt fail, and the token then counts as holding no condition.
    const QRegularExpressionMatch found = pattern.match(token);
    if (!found.hasMatch())
        return false;
    m = found.captured(0);
    static const QRegularExpression plain(QStringLiteral("[<>=]+(\\d{1,})"));
    static const QRegularExpression sign(QStringLiteral("[<>=]+(-?\\d{1,})"));
    const QRegularExpressionMatch inner = (signedNumber ? sign : plain).match(m);
    op = inner.captured(0);
    bool ok = false;
    value = inner.captured(1).toInt(&ok);
    return ok;
}

// Works from the inside out: the number in op, op in m, m in the token. Looking for the number in
// m directly could hit the slot digit, as in 沿線表示番号2=2, where only the part behind the = may
// change.
void Replace(QString &token, const QString &m, const QString &op, qint32 oldValue, qint32 newValue)
{
    QString op2 = op;
    const QString oldText = QString::number(oldValue);
    op2.replace(op2.indexOf(oldText), oldText.size(), QString::number(newValue));
    QString m2 = m;
    m2.replace(m2.indexOf(op), op.size(), op2);
    token.replace(m, m2);
}
} // namespace

// Returns the old order of the last condition found, or -1 if there is none. Callers need the old
// value to look up stations, and the tokens no longer hold it.
qint32 cRailAdjust::AdjustLineConditions(QStringList &tokens, const QString &column)
{
    const QRegularExpression pattern = Pattern(column, false);
    qint32 result = -1;
    for (QString &token : tokens) {
        QString m, op;
        qint32 old = 0;
        if (!MatchCondition(token, pattern, false, m, op, old))
            continue;
        // For a deleted line the condition stays in the text with -1, for example 沿線表示番号=-1.
        Replace(token, m, op, old, carriedLine(old));
        result = old;
    }
    return result;
}

void cRailAdjust::AdjustStationConditions(QStringList &tokens, qint32 oldLine, const QString &column)
{
    const QRegularExpression pattern = Pattern(column, false);
    for (QString &token : tokens) {
        QString m, op;
        qint32 old = 0;
        if (MatchCondition(token, pattern, false, m, op, old))
            Replace(token, m, op, old, carriedStation(oldLine, old));
    }
}

// k counts the matching tokens, including those left alone. For 駅番号min the first and second are
// carried, for 駅番号max the first and third: three max conditions with 4, 7 and 9 change 4 and 9 and
// keep 7. Negative numbers match here, so a bound of -1 also takes a place in the count.
void cRailAdjust::AdjustStationRangeConditions(QStringList &tokens, qint32 oldLine, const QString &column)
{
    const QRegularExpression pattern = Pattern(column, true);
    const bool isMin = column.compare(QStringLiteral("駅番号min"), Qt::CaseInsensitive) == 0;
    const bool isMax = column.compare(QStringLiteral("駅番号max"), Qt::CaseInsensitive) == 0;
    int k = 1;
    for (QString &token : tokens) {
        QString m, op;
        qint32 old = 0;
        if (!MatchCondition(token, pattern, true, m, op, old))
            continue;
        if ((isMin && (k == 1 || k == 2)) || (isMax && (k == 1 || k == 3)))
            Replace(token, m, op, old, carriedStation(oldLine, old));
        ++k;
    }
}

QString cRailAdjust::RewriteDisplayText(const QString &text)
{
    QString out = text;
    for (const QString &s : kSlots) {
        QStringList tokens = out.split(u' ');
        const qint32 oldLine = AdjustLineConditions(tokens, QStringLiteral("沿線表示番号") + s);
        // The line must be done first, as it supplies the old order. Without a line condition the
        // station orders cannot be resolved and stay as they are.
        if (oldLine >= 0)
            AdjustStationConditions(tokens, oldLine, QStringLiteral("駅表示番号") + s);
        out = tokens.join(u' ');
    }
    return out;
}

// These texts use the columns of the wish table, so there are no slots, the station is given as a
// range, and the numbers are display orders as in adjustWishes.
QString cRailAdjust::RewriteCustomerText(const QString &text)
{
    QStringList tokens = text.split(u' ');
    const qint32 oldLine = AdjustLineConditions(tokens, QStringLiteral("沿線番号"));
    if (oldLine >= 0) {
        AdjustStationRangeConditions(tokens, oldLine, QStringLiteral("駅番号min"));
        AdjustStationRangeConditions(tokens, oldLine, QStringLiteral("駅番号max"));
    }
    return tokens.join(u' ');
}

namespace {
// The default -1 stands for a missing key. The callers queue only values from 0 up, so such a key
// is not added to the file.
qint32 ReadProfileKey(const QString &path, const QString &key)
{
    cPrivateProfile p;
    p.SetFileName(path);
    p.SetSectionName(QStringLiteral("Items"));
    p.SetKeyName(key);
    p.SetDefault(-1);
    return p.GetInteger();
}
} // namespace

// Queues the carried order but returns the old one, which the station keys need for their look-up.
// A deleted line queues "-1".
qint32 cRailAdjust::AdjustLineProfileKey(const QString &path, const QString &key)
{
    const qint32 value = ReadProfileKey(path, key);
    if (value >= 0)
        m_profiles << ProfileWrite{path, key, QString::number(carriedLine(value))};
    return value;
}

void cRailAdjust::AdjustStationProfileKey(const QString &path, const QString &key, qint32 oldLine)
{
    const qint32 value = ReadProfileKey(path, key);
    if (value >= 0)
        m_profiles << ProfileWrite{path, key, QString::number(carriedStation(oldLine, value))};
}

// Both station keys depend on Ensen: if it is missing or negative, they are not even read.
void cRailAdjust::adjustDisplayProfile(const QString &path)
{
    const qint32 oldLine = AdjustLineProfileKey(path, QStringLiteral("Ensen"));
    if (oldLine >= 0) {
        AdjustStationProfileKey(path, QStringLiteral("Eki1"), oldLine);
        AdjustStationProfileKey(path, QStringLiteral("Eki2"), oldLine);
    }
}

// All rows are read before the first UPDATE, because it writes to the table being selected. For
// data set 1 and number 7 the ini file is find1/b7.ini.
void cRailAdjust::adjustPropertySearches(const QString &suffix)
{
    const QString table = Schema::DataSetTableName(QStringLiteral("検索条件マスタ"), suffix);
    QList<QVariantList> rows;
    {
        cStatement rs(
            *m_db.Connection(),
            QStringLiteral("SELECT rowid, 番号, 検索SQL FROM %1 WHERE 検索SQL LIKE '%沿線表示番号%' OR 検索SQL "
                           "LIKE '%駅表示番号%'")
                .arg(table));
        while (rs.Next())
            rows << rs.Row();
    }
    for (const QVariantList &r : rows) {
        m_db.Execute(QStringLiteral("UPDATE %1 SET 検索SQL=? WHERE rowid=?").arg(table),
                     {RewriteDisplayText(Txt(r[2])), r[0]});
        adjustDisplayProfile(QStringLiteral("%1B_system/find%2/b%3.ini").arg(m_ctx.appPath, suffix, Txt(r[1])));
    }
}

// The LIKE texts do not catch 沿線表示番号 or 駅表示番号, since 表示 stands in between, so this step and
// adjustPropertySearches rewrite different columns. The ini name has no "b" here, and a single
// station key is carried.
void cRailAdjust::adjustCustomerSearches(const QString &suffix)
{
    const QString table = Schema::DataSetTableName(QStringLiteral("検索条件マスタ"), suffix);
    QList<QVariantList> rows;
    {
        cStatement rs(*m_db.Connection(),
                      QStringLiteral("SELECT rowid, 番号, 検索SQL FROM %1 WHERE (検索SQL LIKE '%沿線番号%' OR 検索SQL "
                                     "LIKE '%駅番号%') AND 物件モード=0")
                          .arg(table));
        while (rs.Next())
            rows << rs.Row();
    }
    for (const QVariantList &r : rows) {
        m_db.Execute(QStringLiteral("UPDATE %1 SET 検索SQL=? WHERE rowid=?").arg(table),
                     {RewriteCustomerText(Txt(r[2])), r[0]});
        const QString path = QStringLiteral("%1B_system/find%2/%3.ini").arg(m_ctx.appPath, suffix, Txt(r[1]));
        const qint32 oldLine = AdjustLineProfileKey(path, QStringLiteral("CobEnsen"));
        if (oldLine >= 0)
            AdjustStationProfileKey(path, QStringLiteral("CobEkinm1"), oldLine);
    }
}

// The definitions use the display columns, so text and ini keys are treated as for property
// searches. オートNo identifies both the row and its ini file.
void cRailAdjust::adjustFixedKeys()
{
    QList<QVariantList> rows;
    {
        cStatement rs(*m_db.Connection(),
                      QStringLiteral("SELECT オートNo, 固定キー定義 FROM 固定キーマスタ WHERE (固定キー定義 LIKE "
                                     "'%沿線表示番号%' OR 固定キー定義 LIKE '%駅表示番号%') AND モード=0"));
        while (rs.Next())
            rows << rs.Row();
    }
    for (const QVariantList &r : rows) {
        m_db.Execute(QStringLiteral("UPDATE 固定キーマスタ SET 固定キー定義=? WHERE オートNo=?"),
                     {RewriteDisplayText(Txt(r[1])), r[0]});
        adjustDisplayProfile(QStringLiteral("%1B_system/fixedkey/%2.ini").arg(m_ctx.appPath, Txt(r[0])));
    }
}

// Does the whole adjustment in one call and writes the ini files right after the tables. Files are
// not part of a database transaction, so a later rollback would not undo them.
void DataAdjust(const cDatabase &db, const cItemStructPtr &oldTree, const cItemStructPtr &newTree,
                const AdjustContext &context)
{
    cRailAdjust run(db, oldTree, newTree, context);
    run.DataAdjust();
    WriteProfiles(run.PendingProfiles());
}

// Writes in queue order, so the last value queued for a key wins, and goes on after a failure. A
// file that does not exist is skipped without being reported, and a path with several failed keys
// appears once in the result.
QStringList WriteProfiles(const QList<ProfileWrite> &writes)
{
    QStringList failed;
    for (const ProfileWrite &w : writes) {
        if (!QFile::exists(w.path))
            continue;
        cPrivateProfile p;
        p.SetFileName(w.path);
        p.SetSectionName(QStringLiteral("Items"));
        p.SetKeyName(w.key);
        if (p.SetString(w.value) == 0 && !failed.contains(w.path))
            failed << w.path;
    }
    return failed;
}

} // namespace mEstRail
