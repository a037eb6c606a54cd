/*
 * Reads the kind names, special selections and features into memory, records edits as Action and
 * Using bits on the entries, and turns those bits into table rows and icon changes on a save.
 * Loading also keeps a model copy and the row texts, the base for finding changes by others and
 * for rewriting stored codes. A save runs BeginSave, the table saves, the code rewrites, icon
 * staging and WriteIcons in that order, since later steps need the row IDs and positions settled
 * earlier. It ends in FinishSave or RestoreAfterFailure, which both drop the state held for the
 * save.
 */
#include "masters/cInfoMasters.h"

#include "core/Clock.h"
#include "data/MasterTables.h"
#include "data/cStatement.h"
#include "data/mItemStruct.h"
#include "masters/mCodeRewrite.h"

#include <QFileInfo>

namespace {

QString Txt(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Null and 0 are false and any other number is true, so a stored -1 counts as set just like 1.
bool Flag(const QVariant &v)
{
    return !v.isNull() && v.toLongLong() != 0;
}

// Adds up the lists' action totals; callers only ask whether the result is zero, which means no
// row edits.
qint32 TotalActions(const cItemStructPtr &model)
{
    qint32 n = 0;
    for (const cGroupItemPtr &g : model->GroupItems()->NewEnum())
        n += g->SubItems()->TotalActionCount();
    return n;
}

// Deleted entries go from the table and the list; the rest are numbered and ordered as the table will hold them.
template <typename Update, typename Insert>
void SaveLists(const cDatabase &db, const cItemStructPtr &model, const QString &table, const Update &update,
               const Insert &insert)
{
    // Deletions run over every group before any renumbering, so the positions given out below
    // count surviving entries only. Action 4 is a deleted loaded entry, 5 one that was also
    // changed; both have a row to delete, found by the ID in Attrib.
    for (const cGroupItemPtr &g : model->GroupItems()->NewEnum())
        for (const cSubItemPtr &e : g->SubItems()->NewEnum())
            if (e->Action() == 4 || e->Action() == 5) {
                db.Execute(QStringLiteral("DELETE FROM %1 WHERE ID=?").arg(table), {e->Attrib()});
                g->SubItems()->Remove(e->Key());
            }
    for (const cGroupItemPtr &g : model->GroupItems()->NewEnum()) {
        const cSubItemsPtr &list = g->SubItems();
        list->Relocate(0);
        list->Relocate(1);
        list->Replace(1);
    }
    for (const cGroupItemPtr &g : model->GroupItems()->NewEnum())
        for (const cSubItemPtr &e : g->SubItems()->NewEnum()) {
            // Actions 0 and 1 already have a row, 2 and 3 do not. Unchanged entries are updated
            // too, because a deletion or move elsewhere in the list can shift their position.
            if (e->Action() < 2)
                update(g, e);
            else
                insert(g, e);
        }
}

} // namespace

// Must run before LoadTokusyokuItems, which looks for the stored icons under this folder.
void cInfoMasters::SetContext(qint32 dataSetCount, const QString &appPath)
{
    m_dataSetCount = dataSetCount;
    m_appPath = appPath;
}

// ---- kind names

void cInfoMasters::LoadKindNames(const cDatabase &db)
{
    for (int i = 0; i < 5; ++i) {
        cStatement rs(*db.Connection(), QStringLiteral("SELECT 種別 FROM B_種別マスタ WHERE 種別番号=?"), {i});
        // A kind without a row keeps the name it held before; the loaded copy below is taken
        // either way, so the two start out equal.
        if (rs.Next())
            m_kindNames[i] = Txt(rs.Value(0));
        m_kindLoaded[i] = m_kindNames[i];
    }
}

bool cInfoMasters::IsKindNamesChanged()
{
    for (int i = 0; i < 5; ++i) {
        // Before the program-wide table is read, the names as this window read them.
        const QString held = i < gKindTable.size() ? gKindTable[i].種別 : m_kindLoaded[i];
        // A difference in letter case alone does not count as a change: "Abc" against "ABC" leaves
        // the names unsaved.
        if (m_kindNames[i].compare(held, Qt::CaseInsensitive) != 0)
            return true;
    }
    return false;
}

void cInfoMasters::SaveKindNames(const cDatabase &db)
{
    // Existing rows only: a kind without a row is never written.
    cStatement up(*db.Connection(), QStringLiteral("UPDATE B_種別マスタ SET 種別=? WHERE 種別番号=?"), {},
                  cStatement::Access::Write);
    for (int i = 0; i < 5; ++i) {
        // Trimmed only on the way into the table; the name held in memory keeps its blanks.
        up.Bind({m_kindNames[i].trimmed(), i});
        up.Exec();
    }
}

// ---- loading

namespace {
// Shared by the load and by StoredAsLoaded, so both see the same columns in the same order. The
// load reads the columns by position: a column added or moved here must be followed there.
const char *const kTokusenRows = "SELECT ID, 特選No, 特選名称, ファイル名, HP表示, 表示順番 FROM 特選マスタ WHERE "
                                 "切替フラグ=? ORDER BY 表示順番 ASC, 特選No ASC";
const char *const kTokusyokuRows = "SELECT ID, 特色No, 特色名称, チラシ表示, 表示順番 FROM 特色マスタ WHERE "
                                   "種別番号=? ORDER BY 表示順番 ASC, 特色No ASC";
} // namespace

// One row as a single comparable text, its list number first, so a row moved to another list
// differs. Null is written as a mark of its own and so stays distinct from an empty text. Row ID 7
// with number 3 in list 1 starts with 1, 7, 3, joined by the separator character.
QString cInfoMasters::RowText(int group, const cStatement &rs)
{
    QStringList row{QString::number(group)};
    for (int c = 0; c < rs.ColumnCount(); ++c)
        row << (rs.Value(c).isNull() ? QStringLiteral("<null>") : rs.Value(c).toString());
    return row.join(u'\x1f');
}

// Walks the lists from 0 upwards as the load does; the results are compared as whole lists, so an
// added, missing or reordered row shows as well as an edited one.
QStringList cInfoMasters::StoredRows(const cDatabase &db, const QString &sql, int groups)
{
    QStringList rows;
    for (int n = 0; n < groups; ++n) {
        cStatement rs(*db.Connection(), sql, {n});
        while (rs.Next())
            rows << RowText(n, rs);
    }
    return rows;
}

// Has to run before the save's own writes, which would make the stored rows differ from the loaded
// ones. Lists without edits are skipped, so another computer's change to those does not stop this
// save.
bool cInfoMasters::StoredAsLoaded(const cDatabase &db)
{
    if (IsKindNamesChanged()) {
        for (int i = 0; i < 5; ++i) {
            cStatement rs(*db.Connection(), QStringLiteral("SELECT 種別 FROM B_種別マスタ WHERE 種別番号=?"), {i});
            // Unlike the changed check, this comparison is exact, including letter case. A kind
            // whose row is absent is passed over, as the save would not write it either.
            if (rs.Next() && Txt(rs.Value(0)) != m_kindLoaded[i])
                return false;
        }
    }
    if (IsTokusenChanged() && StoredRows(db, QString::fromUtf8(kTokusenRows), 2) != m_tokusenRows)
        return false;
    if (IsTokusyokuChanged(false) && StoredRows(db, QString::fromUtf8(kTokusyokuRows), 5) != m_tokusyokuRows)
        return false;
    return true;
}

void cInfoMasters::LoadTokusenItems(const cDatabase &db)
{
    m_tokusen = std::make_shared<cItemStruct>();
    m_tokusenRows.clear();
    for (int n = 0; n < 2; ++n) {
        const cGroupItemPtr g = m_tokusen->GroupItems()->Add(QString::number(n), QString());
        g->SetNumber(n);
        cStatement rs(*db.Connection(), QString::fromUtf8(kTokusenRows), {n});
        for (int i = 0; rs.Next(); ++i) {
            m_tokusenRows << RowText(n, rs);
            // The key is the position in the loaded list, not the stored number; it stays with the
            // entry when its number and order change.
            const cSubItemPtr e = g->SubItems()->Add(QString::number(i), Txt(rs.Value(2)));
            // Attrib carries the row ID, by which the save later updates or deletes this row.
            e->SetAttrib(qint32(rs.Value(0).toLongLong()));
            e->SetNumber(qint32(rs.Value(1).toLongLong()));
            e->SetTag(Txt(rs.Value(3)));
            e->SetVisible(Flag(rs.Value(4)));
            e->SetOrder(qint32(rs.Value(5).toLongLong()));
            e->SetValue(false);
        }
    }
    // Saved searches have file names too; they are kept here so that a new special selection is
    // not given one of them.
    m_searchFileNames.clear();
    cStatement names(*db.Connection(), QStringLiteral("SELECT ファイル名 FROM 検索条件マスタ"));
    while (names.Next())
        m_searchFileNames << Txt(names.Value(0));
    // Copied last, when the model is complete: the code rewrite compares this state with the saved
    // one.
    mItemStruct::CopyItemStruct(m_tokusen, m_tokusenLoaded);
}

void cInfoMasters::LoadTokusyokuItems(const cDatabase &db)
{
    m_tokusyoku = std::make_shared<cItemStruct>();
    m_tokusyokuRows.clear();
    const QString icons = IconFolder();
    for (int k = 0; k < 5; ++k) {
        const cGroupItemPtr g = m_tokusyoku->GroupItems()->Add(QString::number(k), QString());
        g->SetNumber(k);
        cStatement rs(*db.Connection(), QString::fromUtf8(kTokusyokuRows), {k});
        for (int i = 0; rs.Next(); ++i) {
            m_tokusyokuRows << RowText(k, rs);
            const cSubItemPtr e = g->SubItems()->Add(QString::number(i), Txt(rs.Value(2)));
            e->SetAttrib(qint32(rs.Value(0).toLongLong()));
            e->SetNumber(qint32(rs.Value(1).toLongLong()));
            e->SetVisible(Flag(rs.Value(3)));
            e->SetOrder(qint32(rs.Value(4).toLongLong()));
            e->SetValue(false);
            // A stored icon that cannot be read counts as none.
            const QString stored = mFeatureIcons::StoredName(icons, k, e->Number());
            if (QFileInfo(stored).isFile() && !mFeatureIcons::Load(stored).isNull()) {
                // Tag holds the icon's path and Flags records that a stored icon exists. The icon
                // edits and DeleteEntry read Flags to tell replacing or removing a stored file
                // from adding a first one.
                e->SetTag(stored);
                e->SetFlags(true);
            }
        }
    }
    mItemStruct::CopyItemStruct(m_tokusyoku, m_tokusyokuLoaded);
}

// ---- changed checks

bool cInfoMasters::IsTokusenChanged()
{
    return TotalActions(m_tokusen) != 0;
}

// Without iconMode only row edits count. With it an icon edit counts as well, and so does any row
// edit, since renumbering a feature changes the file name its icon is stored under.
bool cInfoMasters::IsTokusyokuChanged(bool iconMode)
{
    if (!iconMode)
        return TotalActions(m_tokusyoku) != 0;
    // During a save the lists as they were before it: a deleted feature's icon is gone from the saved ones.
    const cItemStructPtr &model = m_tokusyokuBefore ? m_tokusyokuBefore : m_tokusyoku;
    for (const cGroupItemPtr &g : model->GroupItems()->NewEnum())
        for (const cSubItemPtr &e : g->SubItems()->NewEnum())
            if (e->Using() != 0 || e->Action() != 0)
                return true;
    return false;
}

// Page 4 selects the special selections and any other value the features; an unknown list counts
// as 0.
qint32 cInfoMasters::ValidCount(int page, int group) const
{
    const cGroupItemPtr g = List(page == 4 ? m_tokusen : m_tokusyoku, QString::number(group));
    return g ? g->SubItems()->ValidActionCount() : 0;
}

cGroupItemPtr cInfoMasters::List(const cItemStructPtr &model, const QString &key)
{
    if (!model)
        return {};
    for (const cGroupItemPtr &g : model->GroupItems()->NewEnum())
        if (g->Key() == key)
            return g;
    return {};
}

// ---- edits

cSubItemPtr cInfoMasters::AddEntry(const cSubItemsPtr &list, const QString &name, bool visible)
{
    // With a largest Index of 4, Number of 7 and Order of 5, the new entry gets key "5", number 8
    // and order 6.
    const qint32 index = list->MaxProperty(2), number = list->MaxProperty(0), order = list->MaxProperty(1);
    const cSubItemPtr e = list->Add(QString::number(index + 1), name);
    e->SetNumber(number + 1);
    e->SetOrder(order + 1);
    e->SetVisible(visible);
    // Marks an entry without a row. A later rename or flyer toggle makes it 3, which SaveLists
    // still inserts.
    e->SetAction(2);
    e->SetValue(false);
    return e;
}

void cInfoMasters::RenameEntry(const cSubItemPtr &entry, const QString &name)
{
    // Holds the name just before the latest rename: after A to B to C it is B, not the loaded A.
    entry->SetBeforeName(entry->Name());
    entry->SetName(name);
    entry->SetAction(entry->Action() | 1);
}

void cInfoMasters::DeleteEntry(const cSubItemsPtr &list, const cSubItemPtr &entry)
{
    // A loaded entry goes from 0 to 4 or from 1 to 5 and stays listed, so the save can delete its
    // row. A new one goes from 2 to 6 or from 3 to 7 and is dropped below, having no row.
    entry->SetAction(entry->Action() | 4);
    if (entry->Flags())
        entry->SetUsing(4);
    if (entry->Action() > 5)
        list->Remove(entry->Key());
}

qint32 cInfoMasters::CountFlyer(const cSubItemsPtr &list)
{
    qint32 n = 0;
    if (list)
        for (const cSubItemPtr &e : list->NewEnum())
            if (e->Action() < 4 && e->Visible())
                ++n;
    return n;
}

bool cInfoMasters::ToggleFlyer(const cSubItemsPtr &list, const cSubItemPtr &entry)
{
    // Only switching on is limited: with 11 set the twelfth is accepted, with 12 set the next is
    // refused. Switching off works even if the table already held more than the limit.
    if (!entry->Visible() && CountFlyer(list) >= kMaxFlyer)
        return false;
    entry->SetVisible(!entry->Visible());
    entry->SetAction(entry->Action() | 1);
    return true;
}

QString cInfoMasters::FeatureName(const QString &name)
{
    QString out = name;
    return out.replace(QStringLiteral("、"), QStringLiteral("，"));
}

void cInfoMasters::ChooseIcon(const cSubItemPtr &entry, const QString &path)
{
    entry->SetTag(path);
    // 1 replaces a stored icon, 2 adds one where none was stored.
    entry->SetUsing(entry->Flags() ? 1 : 2);
}

void cInfoMasters::RemoveIcon(const cSubItemPtr &entry)
{
    entry->SetTag(QString());
    // 4 asks for the stored file to be removed. Without a stored icon, 0 simply takes back an
    // earlier choice, so no icon work remains.
    entry->SetUsing(entry->Flags() ? 4 : 0);
}

bool cInfoMasters::IsStoredIconFile(const QString &path) const
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (const cGroupItemPtr &g : m_tokusyoku->GroupItems()->NewEnum())
        for (const cSubItemPtr &e : g->SubItems()->NewEnum()) {
            // Names are built from the loaded number, not the current order, because the files
            // keep their old names until the save. Whether the file exists is not asked.
            const QString stored =
                QFileInfo(mFeatureIcons::StoredName(IconFolder(), g->Number(), e->Number())).absoluteFilePath();
            if (stored.compare(wanted, Qt::CaseInsensitive) == 0)
                return true;
        }
    return false;
}

QString cInfoMasters::NewTokusenFileName(qint32 start) const
{
    // Counts upwards from start to the first free name: with tokusen3 and tokusen4 taken, a start
    // of 3 gives tokusen5. The 64-bit counter can pass the largest qint32 start without
    // overflowing.
    for (qint64 n = start;; ++n) {
        const QString name = QStringLiteral("tokusen") + QString::number(n);
        if (IsTokusenFileNameFree(name))
            return name;
    }
}

// Looks through both special-selection lists and the saved searches' names as last loaded. A
// deleted entry no longer holds its name, so that name can be used again within the same edit.
bool cInfoMasters::IsTokusenFileNameFree(const QString &name) const
{
    for (const cGroupItemPtr &g : m_tokusen->GroupItems()->NewEnum())
        for (const cSubItemPtr &e : g->SubItems()->NewEnum())
            if (e->Action() < 4 && e->Tag().compare(name, Qt::CaseInsensitive) == 0)
                return false;
    for (const QString &used : m_searchFileNames)
        if (used.compare(name, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

// ---- the save

void cInfoMasters::BeginSave()
{
    // Taken before the table saves remove deleted entries and renumber the rest. While the feature
    // copy exists, the icon check and SaveTokusyokuIcons work from it instead of the live model.
    mItemStruct::CopyItemStruct(m_tokusen, m_tokusenBefore);
    mItemStruct::CopyItemStruct(m_tokusyoku, m_tokusyokuBefore);
    m_profiles.clear();
    // Icon work left from an earlier save is undone before its object is dropped.
    if (m_icons)
        m_icons->Discard();
    m_icons.reset();
}

void cInfoMasters::SaveTokusenItems(const cDatabase &db)
{
    cConnection &conn = *db.Connection();
    cStatement update(
        conn,
        QStringLiteral("UPDATE 特選マスタ SET 切替フラグ=?, 特選No=?, 特選名称=?, ファイル名=?, HP表示=?, "
                       "表示順番=? WHERE ID=?"),
        {}, cStatement::Access::Write);
    cStatement insert(
        conn,
        QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {}, cStatement::Access::Write);
    SaveLists(
        db, m_tokusen, QStringLiteral("特選マスタ"),
        [&](const cGroupItemPtr &g, const cSubItemPtr &e) {
            // Number and display order both receive Order, so after a save they are equal in the
            // table. The values follow the placeholders, with the row ID last.
            update.Bind({g->Number(), e->Order(), e->Name(), e->Tag(), e->Visible(), e->Order(), e->Attrib()});
            update.Exec();
        },
        [&](const cGroupItemPtr &g, const cSubItemPtr &e) {
            // The name is set on the entry at once, so the next unnamed entry of this save finds
            // it taken.
            if (e->Tag().isEmpty())
                e->SetTag(NewTokusenFileName(e->Number()));
            insert.Bind({g->Number(), e->Order(), e->Name(), e->Tag(), e->Visible(), e->Order()});
            insert.Exec();
            // Read straight after the insert, before another one replaces the value; the entry
            // then carries its row ID like a loaded one.
            e->SetAttrib(qint32(db.Scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong()));
        });
}

void cInfoMasters::SaveTokusyokuItems(const cDatabase &db)
{
    cConnection &conn = *db.Connection();
    cStatement update(conn,
                      QStringLiteral("UPDATE 特色マスタ SET 種別番号=?, 特色No=?, 特色名称=?, チラシ表示=?, 表示順番=? "
                                     "WHERE ID=?"),
                      {}, cStatement::Access::Write);
    cStatement insert(conn,
                      QStringLiteral("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) VALUES "
                                     "(?, ?, ?, ?, ?)"),
                      {}, cStatement::Access::Write);
    SaveLists(
        db, m_tokusyoku, QStringLiteral("特色マスタ"),
        [&](const cGroupItemPtr &g, const cSubItemPtr &e) {
            update.Bind({g->Number(), e->Order(), e->Name(), e->Visible(), e->Order(), e->Attrib()});
            update.Exec();
        },
        [&](const cGroupItemPtr &g, const cSubItemPtr &e) {
            insert.Bind({g->Number(), e->Order(), e->Name(), e->Visible(), e->Order()});
            insert.Exec();
            e->SetAttrib(qint32(db.Scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong()));
        });
}

void cInfoMasters::RewriteTokusenCodes(const cDatabase &db)
{
    mCodeRewrite::cCodeRewrite run(db, {m_dataSetCount, m_appPath});
    // Needs the model as SaveTokusenItems left it, with final positions and the IDs of new rows.
    run.RewriteTokusen(m_tokusenLoaded, m_tokusen);
    // Appended, because the feature rewrite adds its keys to the same list; BeginSave empties it.
    m_profiles << run.PendingProfiles();
}

void cInfoMasters::RewriteTokusyokuCodes(const cDatabase &db)
{
    mCodeRewrite::cCodeRewrite run(db, {m_dataSetCount, m_appPath});
    run.RewriteTokusyoku(m_tokusyokuLoaded, m_tokusyoku);
    m_profiles << run.PendingProfiles();
}

void cInfoMasters::SaveTokusyokuIcons()
{
    // The lists as they were before the save name the stored files; the saved lists give the new numbers.
    const cItemStructPtr before = m_tokusyokuBefore ? m_tokusyokuBefore : m_tokusyoku;
    // Without row edits the table was not rewritten and the stored numbers stand. A feature with
    // number 7 and order 3 then keeps 7 for its icon; after a row save it takes its new Order.
    const bool renumbered = TotalActions(before) != 0;
    m_icons.emplace(IconFolder(), TempFolder());
    for (const cGroupItemPtr &g : before->GroupItems()->NewEnum()) {
        const cGroupItemPtr saved = List(m_tokusyoku, g->Key());
        for (const cSubItemPtr &e : g->SubItems()->NewEnum()) {
            mFeatureIcons::Change c;
            c.kind = g->Number();
            c.oldNumber = e->Number();
            // The key links an entry to its saved self, as numbers may have changed. A deleted
            // feature is no longer found and gets -1.
            const cSubItemPtr now = saved ? saved->SubItems()->FindItem(0, e->Key(), 0) : nullptr;
            c.newNumber = !now ? -1 : renumbered ? now->Order() : e->Number();
            c.stored = e->Flags();
            c.using_ = e->Using();
            c.chosen = e->Tag();
            // Untouched features are passed on too, since another entry's deletion or move may
            // have given them a new number.
            m_icons->Add(c);
        }
    }
    m_icons->Stage();
}

QList<mEstRail::ProfileWrite> cInfoMasters::PendingProfiles() const
{
    return m_profiles;
}

QStringList cInfoMasters::WriteIcons()
{
    // With no icon work pending the empty list reads as success, and the caller goes on to commit.
    return m_icons ? m_icons->Apply(Clock::Now()) : QStringList();
}

void cInfoMasters::FinishSave()
{
    m_profiles.clear();
    // Finish deletes the replaced files, which cannot be taken back, so it must not run before the
    // commit has succeeded.
    if (m_icons)
        m_icons->Finish();
    m_icons.reset();
    m_tokusenBefore.reset();
    m_tokusyokuBefore.reset();
}

void cInfoMasters::RestoreAfterFailure()
{
    // The live model may have lost its deleted entries and taken IDs of rows that were rolled
    // back, so the copy replaces it. Model or entry pointers fetched before the save then refer to
    // the abandoned model and must be fetched again. Without a preceding BeginSave there is no
    // copy and the model stays.
    if (m_tokusenBefore)
        m_tokusen = m_tokusenBefore;
    if (m_tokusyokuBefore)
        m_tokusyoku = m_tokusyokuBefore;
    m_tokusenBefore.reset();
    m_tokusyokuBefore.reset();
    m_profiles.clear();
    // Kind names need no restoring, as the save does not alter them in memory; the icon files do,
    // and Discard puts them back.
    if (m_icons)
        m_icons->Discard();
    m_icons.reset();
}
