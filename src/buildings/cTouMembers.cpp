/*
 * Keeps one window's member list in a TEMP table, passing the work to TouWork with the name held
 * in m_name. The constructor clears leftovers and creates the table, Refill loads a building's
 * members, and later calls change rows and flags or build the statement that reads them. The
 * destructor drops the table. Methods that touch the database get it through Opened for each call,
 * so no handle is kept between calls.
 */
#include "buildings/cTouMembers.h"

#include "buildings/TouWorkTable.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"
#include "property/cEstStore.h"

namespace {
// A TEMP table is visible only on the connection that made it, so the methods here must all reach
// the database this same way.
cDatabase Opened()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}
} // namespace

// m_name is built from m_prefix, and members are initialised in the order the class declares them,
// so m_prefix has to stay declared before m_name.
cTouMembers::cTouMembers(const QString &computerName, const QTime &time)
    : m_prefix(TouWork::MakeWorkTablePrefix(computerName)), m_name(TouWork::WorkTableName(m_prefix, time))
{
    cDatabase db = Opened();
    TouWork::DropWorkTables(db, m_name, m_prefix);
    // Only the creation is caught and kept. An error raised by Opened above leaves the
    // constructor, and then there is no object.
    Err::Catch([&] { TouWork::MakeDmyTable(db, m_name); }, [this](const TvError &e) { m_makeFailure = e; });
}

cTouMembers::~cTouMembers()
{
    // The opening stands inside the caught part as well, because an error escaping a destructor
    // would end the program.
    Err::Catch(
        [&] {
            cDatabase db = Opened();
            TouWork::DropWorkTables(db, m_name, m_prefix);
        },
        [](const TvError &) {});
}

void cTouMembers::Refill(Store::Key touNo)
{
    cDatabase db = Opened();
    TouWork::RefillMembers(db, m_name, touNo);
}

QString cTouMembers::Query(cSQLStringX &sql, bool withoutExcluded) const
{
    return TouWork::MemberQuery(sql, m_name, withoutExcluded);
}

QString cTouMembers::AllRowsQuery() const
{
    return TouWork::AllRowsQuery(m_name);
}

QString cTouMembers::WithOrder(cDatabase &db, const QString &query, const QString &items, const QString &order)
{
    return TouWork::WithMemberOrder(db, query, items, order);
}

int cTouMembers::FilterIndexOfRibbon(int ribbon)
{
    return TouWork::FilterIndexOfRibbon(ribbon);
}

bool cTouMembers::RibbonChangesFilter(int ribbon, int filterIndex)
{
    return TouWork::RibbonChangesFilter(ribbon, filterIndex);
}

QVariant cTouMembers::ListedKind(Store::Key bukkenNo) const
{
    cDatabase db = Opened();
    return TouWork::ListedKind(db, bukkenNo);
}

void cTouMembers::Add(Store::Key bukkenNo)
{
    cDatabase db = Opened();
    TouWork::IncludeMember(db, m_name, bukkenNo, false);
}

int cTouMembers::Include(const QList<Store::Key> &picked, Store::Key shownTouNo)
{
    cDatabase db = Opened();
    int taken = 0;
    for (Store::Key n : picked) {
        Store::Key tou = 0;
        // With shownTouNo 7, a pick belonging to building 7 is taken, one belonging to 9 is
        // skipped, and one for which BuildingOf returns 0 is taken, so the result is 2. A number
        // listed twice in picked is counted twice.
        if (cEstStore::BuildingOf(n, tou) > 0 && tou != shownTouNo)
            continue;
        TouWork::IncludeMember(db, m_name, n, true);
        ++taken;
    }
    return taken;
}

void cTouMembers::Replace(Store::Key bukkenNo, int kind)
{
    cDatabase db = Opened();
    TouWork::ReplaceMember(db, m_name, bukkenNo, kind);
}

void cTouMembers::TakeListNames()
{
    cDatabase db = Opened();
    TouWork::TakeListNames(db, m_name);
}

void cTouMembers::Select(Store::Key bukkenNo, bool on)
{
    cDatabase db = Opened();
    TouWork::SetSelectFlag(db, m_name, bukkenNo, on ? 1 : 0);
}

void cTouMembers::SelectAll(const QList<Store::Key> &shown, bool on)
{
    cDatabase db = Opened();
    // Only the numbers handed in are changed; members the caller's filter hides keep their ticks.
    for (Store::Key n : shown)
        TouWork::SetSelectFlag(db, m_name, n, on ? 1 : 0);
}

// The table's rows hold stored property numbers, each within the range of a key.
QList<Store::Key> cTouMembers::Selected() const
{
    cDatabase db = Opened();
    QList<Store::Key> out;
    for (qint64 n : TouWork::SelectedMembers(db, m_name))
        out << Store::Key(n);
    return out;
}

QSet<Store::Key> cTouMembers::SelectionMarks() const
{
    cDatabase db = Opened();
    QSet<Store::Key> out;
    for (qint64 n : TouWork::ListedSelection(db, m_name))
        out << Store::Key(n);
    return out;
}

void cTouMembers::ExcludeSelected()
{
    cDatabase db = Opened();
    // SelectedMembers hands back a finished list before the first exclusion, so clearing ticks
    // inside the loop does not disturb what is still to be visited.
    for (qint64 n : TouWork::SelectedMembers(db, m_name))
        TouWork::ExcludeMember(db, m_name, n);
}
