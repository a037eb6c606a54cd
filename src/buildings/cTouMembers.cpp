#include "buildings/cTouMembers.h"

#include "buildings/TouWorkTable.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"
#include "property/cEstStore.h"

namespace {
cDatabase Opened()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}
} // namespace

cTouMembers::cTouMembers(const QString &computerName, const QTime &time)
    : m_prefix(TouWork::MakeWorkTablePrefix(computerName)), m_name(TouWork::WorkTableName(m_prefix, time))
{
    cDatabase db = Opened();
    TouWork::DropWorkTables(db, m_name, m_prefix);
    Err::Catch([&] { TouWork::MakeDmyTable(db, m_name); }, [this](const TvError &e) { m_makeFailure = e; });
}

cTouMembers::~cTouMembers()
{
    Err::Catch(
        [&] {
            cDatabase db = Opened();
            TouWork::DropWorkTables(db, m_name, m_prefix);
        },
        [](const TvError &) {});
}

void cTouMembers::Refill(qint32 touNo)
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

QVariant cTouMembers::ListedKind(qint64 bukkenNo) const
{
    cDatabase db = Opened();
    return TouWork::ListedKind(db, bukkenNo);
}

void cTouMembers::Add(qint64 bukkenNo)
{
    cDatabase db = Opened();
    TouWork::IncludeMember(db, m_name, bukkenNo, false);
}

int cTouMembers::Include(const QList<qint32> &picked, qint32 shownTouNo)
{
    cDatabase db = Opened();
    int taken = 0;
    for (qint32 n : picked) {
        qint32 tou = 0;
        if (cEstStore::BuildingOf(n, tou) > 0 && tou != shownTouNo)
            continue;
        TouWork::IncludeMember(db, m_name, n, true);
        ++taken;
    }
    return taken;
}

void cTouMembers::Replace(qint64 bukkenNo, int kind)
{
    cDatabase db = Opened();
    TouWork::ReplaceMember(db, m_name, bukkenNo, kind);
}

void cTouMembers::TakeListNames()
{
    cDatabase db = Opened();
    TouWork::TakeListNames(db, m_name);
}

void cTouMembers::Select(qint64 bukkenNo, bool on)
{
    cDatabase db = Opened();
    TouWork::SetSelectFlag(db, m_name, bukkenNo, on ? 1 : 0);
}

void cTouMembers::SelectAll(const QList<qint64> &shown, bool on)
{
    cDatabase db = Opened();
    for (qint64 n : shown)
        TouWork::SetSelectFlag(db, m_name, n, on ? 1 : 0);
}

QList<qint64> cTouMembers::Selected() const
{
    cDatabase db = Opened();
    return TouWork::SelectedMembers(db, m_name);
}

QSet<qint64> cTouMembers::SelectionMarks() const
{
    cDatabase db = Opened();
    return TouWork::ListedSelection(db, m_name);
}

void cTouMembers::ExcludeSelected()
{
    cDatabase db = Opened();
    for (qint64 n : TouWork::SelectedMembers(db, m_name))
        TouWork::ExcludeMember(db, m_name, n);
}
