/*
 * Holds the flyers' feature entries in memory while they are edited, then writes the edits to
 * 特色マスタ and the icon folder together. ReadFeatureMaster has to run first: it fills m_items and
 * keeps the row stamps in m_read that a save compares with. The edit methods only mark entries
 * through Action, Using, Tag and Visible and touch neither rows nor files. SaveFeatures turns the
 * marks into row updates and file steps, with the transaction covering the rows and the Journal
 * covering the files. A save leaves the marks in place, so a fresh read is what clears them.
 */
#include "flyers/cAdvIconItems.h"

#include "core/Clock.h"
#include "core/FileCopy.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cRecordset.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {
constexpr int kKinds = 5;

QString Text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

bool YesNo(const QVariant &v)
{
    return MainDb::YesNoValue(v).toInt() != 0;
}

// Raises the standard text of the number with the path on a second line. It does not return, so
// the journal steps need no return after calling it.
[[noreturn]] void FileFailed(long number, const QString &path)
{
    Err::Raise(number, Err::StandardDescription(number) + QStringLiteral("\r\n") + QDir::toNativeSeparators(path),
               QStringLiteral("fAdvIconEx.SaveFeatures"));
}
} // namespace

// The file steps of one save, each one undone in reverse order when the save fails. A file that a step would
// delete or overwrite is renamed aside in its own folder instead, and deleted only once the save has succeeded.
// Every step passes the image catalogue's file-step hook, through which the tests make one fail.
class cAdvIconItems::Journal
{
public:
    void Remove(const QString &path)
    {
        // A missing file needs no step and leaves no record, so callers may pass a path without
        // testing it first.
        if (!QFileInfo::exists(path))
            return;
        const QFileInfo info(path);
        // The step number keeps two files of the same name apart: with two steps done, a.ico
        // becomes @@@undo3_a.ico in the same folder.
        const QString aside = info.path() + QStringLiteral("/@@@undo%1_").arg(m_done.size() + 1) + info.fileName();
        // QFile::rename refuses an existing target, so a leftover of that name has to go first.
        QFile::remove(aside);
        cImageObject::FileStep(QStringLiteral("rename"), path);
        if (!QFile::rename(path, aside))
            FileFailed(75, path);
        // Recorded only after the rename worked; Undo must not reverse a step that did not happen.
        m_done.append({Step::Aside, path, aside});
    }
    void Copy(const QString &from, const QString &to)
    {
        // An existing target is set aside as a step of its own, so undoing the copy also brings
        // the old file back.
        Remove(to);
        cImageObject::FileStep(QStringLiteral("copy"), to);
        if (!FileCopy::CopyAsNew(from, to)) {
            // The failed copy is not in m_done yet, so Undo would not find a half-written target;
            // it is removed here. The error is 53 with the source path when the source is missing,
            // otherwise 75 with the target path.
            QFile::remove(to);
            FileFailed(QFileInfo::exists(from) ? 75 : 53, QFileInfo::exists(from) ? to : from);
        }
        m_done.append({Step::Created, to, {}});
    }
    void Rename(const QString &from, const QString &to)
    {
        Remove(to);
        cImageObject::FileStep(QStringLiteral("rename"), to);
        if (!QFile::rename(from, to))
            FileFailed(75, to);
        m_done.append({Step::Renamed, from, to});
    }

    void Undo()
    {
        // Newest first, because a later step may occupy the name an earlier one freed. A copy over
        // an existing file is recorded as Aside, then Created: the undo deletes the copy, then
        // renames the old file back.
        for (auto it = m_done.crbegin(); it != m_done.crend(); ++it) {
            switch (it->kind) {
            case Step::Aside:
                // Frees the name, since the rename back would fail on an existing file.
                QFile::remove(it->path);
                QFile::rename(it->other, it->path);
                break;
            case Step::Created:
                QFile::remove(it->path);
                break;
            case Step::Renamed:
                QFile::rename(it->other, it->path);
                break;
            }
        }
        m_done.clear();
    }
    // After the commit: what was set aside goes for good.
    void Finish()
    {
        // Only set-aside files are left over after a success; created and renamed ones are the
        // result itself.
        for (const Done &d : m_done)
            if (d.kind == Step::Aside)
                QFile::remove(d.other);
        m_done.clear();
    }

private:
    enum class Step { Aside, Created, Renamed };
    struct Done
    {
        Step kind;
        QString path;  // the file as named before the step (Aside, Renamed) or made by it (Created)
        QString other; // where it went (Aside, Renamed)
    };
    QList<Done> m_done;
};

cAdvIconItems::cAdvIconItems(const QString &iconFolder, const QString &tempFolder)
    : m_icons(iconFolder), m_temp(tempFolder)
{}

cSubItemsPtr cAdvIconItems::Kind(int kind) const
{
    // Before the first read the tree has no groups, so the count check also returns an empty list
    // then.
    if (kind < 0 || kind >= m_items->GroupItems()->Count())
        return {};
    // Item counts from 1 while kinds count from 0, so kind 0 is group 1.
    return m_items->GroupItems()->Item(kind + 1)->SubItems();
}

cSubItemPtr cAdvIconItems::Item(int kind, const QString &key) const
{
    const cSubItemsPtr list = Kind(kind);
    return list && !key.isEmpty() ? list->FindItem(0, key, 0) : nullptr;
}

QString cAdvIconItems::IconPath(int kind, qint32 number) const
{
    cImageObject &images = cImageObject::Program();
    // The letter depends on the catalogue's current kind, which is shared by the whole program; it
    // has to be set before SymbolString and stays changed afterwards.
    images.SetSymbolIndex(kind);
    return m_icons + images.SymbolString() + QString::number(number) + QStringLiteral(".ico");
}

bool cAdvIconItems::TryLoadIcon(const QString &path)
{
    if (path.isEmpty())
        return false;
    // True here does not prove that there is an icon; a caller that needs one tests for the file
    // as well, as ReadFeatureMaster does.
    if (!QFileInfo::exists(path))
        return true;
    return !QImageReader(path).read().isNull();
}

void cAdvIconItems::ReadFeatureMaster()
{
    ReadFeatureMaster(cDatabase(MainDb::Acquire()));
}

void cAdvIconItems::ReadFeatureMaster(const cDatabase &db)
{
    // The tree and the stamps are built in locals and taken over together at the end, so an error
    // halfway leaves m_items and m_read as they were before the call.
    auto items = std::make_shared<cItemStruct>();
    cRowStamp read(QStringList{});
    for (int k = 0; k < kKinds; ++k) {
        const cGroupItemPtr group = items->GroupItems()->Add(QString::number(k), QString());
        group->SetNumber(k);
        cStatement rs(*db.Connection(),
                      QStringLiteral("SELECT 特色No, 特色名称, 表示順番, チラシ表示 FROM 特色マスタ WHERE 種別番号=? "
                                     "ORDER BY 表示順番 ASC, 特色No ASC"),
                      {k});
        for (int i = 0; rs.Next(); ++i) {
            // The entry key is the row's position within its kind, not the 特色No; that goes into
            // Number.
            const cSubItemPtr e = group->SubItems()->Add(QString::number(i), Text(rs.Value(1)));
            e->SetNumber(qint32(rs.Value(0).toLongLong()));
            e->SetOrder(qint32(rs.Value(2).toLongLong()));
            e->SetVisible(YesNo(rs.Value(3)));
            // The stamp key joins kind and number, as "2/15" for feature 15 of kind 2.
            // SaveFeatures builds the same key, so both places must change together.
            read.Keep(QStringLiteral("%1/%2").arg(k).arg(e->Number()),
                      QHash<QString, QVariant>{{QStringLiteral("特色名称"), rs.Value(1)},
                                               {QStringLiteral("チラシ表示"), rs.Value(3)}});
            const QString icon = IconPath(k, e->Number());
            if (QFileInfo::exists(icon) && TryLoadIcon(icon)) {
                e->SetTag(icon);
                // Flags stays as read through all edits; together with Using it tells the save
                // whether an icon is replaced, added or removed.
                e->SetFlags(true);
            }
        }
    }
    m_items = items;
    m_read = read;
}

bool cAdvIconItems::IsIconFileInUse(const QString &path) const
{
    // Both sides are made absolute, so a relative spelling of the same file also matches.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (int k = 0; k < kKinds; ++k)
        if (const cSubItemsPtr list = Kind(k))
            for (const cSubItemPtr &e : list->NewEnum())
                if (QFileInfo(IconPath(k, e->Number())).absoluteFilePath().compare(wanted, Qt::CaseInsensitive) == 0)
                    return true;
    return false;
}

qint32 cAdvIconItems::CountFlyerFlags(int kind) const
{
    qint32 n = 0;
    if (const cSubItemsPtr list = Kind(kind))
        for (const cSubItemPtr &e : list->NewEnum())
            n += e->Visible() ? 1 : 0;
    return n;
}

bool cAdvIconItems::ToggleFlag(int kind, const cSubItemPtr &entry)
{
    // The limit holds only for ticking; an entry already ticked can be cleared even when its kind
    // is over the limit.
    if (!entry->Visible() && CountFlyerFlags(kind) >= kMaxFlyer)
        return false;
    entry->SetVisible(!entry->Visible());
    // The bit is set, not flipped: ticking and clearing again still counts as a change.
    entry->SetAction(entry->Action() | 1);
    return true;
}

bool cAdvIconItems::Rename(const cSubItemPtr &entry, const QString &name)
{
    if (name.compare(entry->Name(), Qt::CaseInsensitive) == 0)
        return false;
    entry->SetName(name);
    entry->SetAction(entry->Action() | 1);
    return true;
}

void cAdvIconItems::AssignIcon(const cSubItemPtr &entry, const QString &path)
{
    entry->SetTag(path);
    // Decided by the state when read, not by the last edit: an icon removed (4) and then assigned
    // again becomes 1, replaced.
    entry->SetUsing(entry->Flags() ? 1 : 2);
}

void cAdvIconItems::RemoveIcon(const cSubItemPtr &entry)
{
    entry->SetTag(QString());
    // An icon added since the features were read simply goes away.
    entry->SetUsing(entry->Flags() ? 4 : 0);
}

bool cAdvIconItems::HasChanges() const
{
    for (int k = 0; k < kKinds; ++k)
        if (const cSubItemsPtr list = Kind(k)) {
            // Names and flags are counted through Action, icons through Using; an icon edit alone
            // does not touch Action, so both are looked at.
            if (list->TotalActionCount() > 0)
                return true;
            for (const cSubItemPtr &e : list->NewEnum())
                if (e->Using() != 0)
                    return true;
        }
    return false;
}

void cAdvIconItems::SaveFeatures(bool *changed)
{
    SaveFeatures(cDatabase(MainDb::Acquire()), changed);
}

void cAdvIconItems::SaveFeatures(const cDatabase &db, bool *changed)
{
    // Names and icons are tested apart, so a save with icon changes only neither compares nor
    // writes rows.
    bool named = false, icons = false;
    for (int k = 0; k < kKinds; ++k)
        if (const cSubItemsPtr list = Kind(k)) {
            named = named || list->TotalActionCount() > 0;
            for (const cSubItemPtr &e : list->NewEnum())
                icons = icons || e->Using() != 0;
        }
    Journal journal;
    cTransaction tx(db);
    try {
        if (named) {
            for (int k = 0; k < kKinds; ++k)
                if (const cSubItemsPtr list = Kind(k))
                    for (const cSubItemPtr &e : list->NewEnum()) {
                        // A feature whose row has gone loses nothing: its write is passed over.
                        const cRecordset rs =
                            db.OpenRecordset(QStringLiteral("SELECT 特色名称, チラシ表示 FROM 特色マスタ WHERE "
                                                            "種別番号=? AND 特色No=?"),
                                             {k, e->Number()});
                        // All rows are compared before the first one is written, so this return
                        // leaves with no row and no file touched.
                        if (!rs.Eof() && !m_read.Same(QStringLiteral("%1/%2").arg(k).arg(e->Number()), rs)) {
                            if (changed)
                                *changed = true;
                            return;
                        }
                    }
            writeFeatureRows(db);
        }
        // The files come after the rows and before the commit: a failing file step still leaves
        // the rows uncommitted, and a failing commit still reaches the undo below.
        if (icons)
            commitIconFiles(journal);
        tx.Commit();
    } catch (...) {
        journal.Undo();
        throw;
    }
    // The set-aside originals are the only way back, so they go only after the commit.
    journal.Finish();
}

void cAdvIconItems::writeFeatureRows(const cDatabase &db)
{
    // Every feature of every kind, changed or not; a feature whose row has gone is passed over.
    cStatement update(*db.Connection(),
                      QStringLiteral("UPDATE 特色マスタ SET 特色名称=?, チラシ表示=? WHERE 種別番号=? AND 特色No=?"),
                      {}, cStatement::Access::Write);
    for (int k = 0; k < kKinds; ++k)
        if (const cSubItemsPtr list = Kind(k))
            for (const cSubItemPtr &e : list->NewEnum()) {
                // The order follows the question marks of the statement: name, flag, kind, number.
                update.Bind({e->Name(), e->Visible(), k, e->Number()});
                update.Exec();
            }
}

void cAdvIconItems::commitIconFiles(Journal &journal)
{
    // Pass 1 moves every icon that stays or comes to its staging name, so that pass 2 overwrites no icon that has
    // not moved yet. Both passes name a feature's file by its 特色No.
    struct Staged
    {
        QString file, target;
    };
    QList<Staged> staged;
    QDir().mkpath(m_icons);
    for (int k = 0; k < kKinds; ++k) {
        const cSubItemsPtr list = Kind(k);
        if (!list)
            continue;
        for (const cSubItemPtr &e : list->NewEnum()) {
            const QString f = IconPath(k, e->Number());
            // Staging happens in the icon folder itself, under the icon's own file name with @@@
            // in front.
            const QString s = m_icons + QStringLiteral("@@@") + QFileInfo(f).fileName();
            // An older backup of the same name is replaced; backups are never deleted here.
            const auto backup = [&] {
                // The backup goes through the journal too, so a save that fails takes its new
                // backups away again.
                QDir().mkpath(m_temp);
                journal.Copy(f, m_temp + Clock::Now().toString(QStringLiteral("yyyyMMddHHmmss")) + u'_' +
                                    QFileInfo(f).fileName());
            };
            QString current;
            // Removed icon: it is backed up and set aside, and current stays empty, so pass 2 puts
            // nothing back.
            if (e->Flags() && e->Using() == 4) {
                if (QFileInfo::exists(f)) {
                    backup();
                    journal.Remove(f);
                }
            } else if (e->Flags() && e->Using() == 1) {
                // Replaced icon: the old file stays at f during this pass; the rename in pass 2
                // sets it aside.
                if (QFileInfo::exists(f))
                    backup();
                journal.Copy(e->Tag(), s);
                current = s;
            } else if (e->Flags() && e->Using() == 0) {
                // Unchanged icon: it only moves to its staging name and back. One that has
                // disappeared since the read is no error, as pass 2 skips a staged file that is
                // not there.
                if (QFileInfo::exists(f)) {
                    journal.Remove(s);
                    journal.Rename(f, s);
                }
                current = s;
            } else if (!e->Flags() && e->Using() == 2) {
                // Added icon: no backup is made, since no readable icon was there when the
                // features were read.
                journal.Copy(e->Tag(), s);
                current = s;
            }
            if (!current.isEmpty())
                staged.append({current, f});
        }
    }
    for (const Staged &s : staged)
        if (QFileInfo::exists(s.file))
            journal.Rename(s.file, s.target);
}
