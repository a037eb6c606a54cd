#pragma once
#include "core/TvError.h"
#include "data/StoreResults.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

class cDatabase;
class cSQLStringX;

// The member list of one building window: its properties with their select and exclusion flags, in a TEMP table
// of the program's connection that lives as long as this object. Each call opens the connection itself.
class cTouMembers
{
public:
    // The empty table named from the computer's prefix and the time, after this connection's leftovers of the
    // prefix went. A failure to make it is kept (MakeFailure), not raised: the window tells it and stays open.
    cTouMembers(const QString &computerName, const QTime &time);
    // Drops the table and the prefix's leftovers; errors are ignored.
    ~cTouMembers();
    cTouMembers(const cTouMembers &) = delete;
    cTouMembers &operator=(const cTouMembers &) = delete;

    const QString &Name() const { return m_name; }
    const std::optional<TvError> &MakeFailure() const { return m_makeFailure; }

    // The rows replaced by the members of the building (none for 0), flags 0.
    void Refill(Store::Key touNo);
    // The list's statement: the rows (without the excluded ones when asked), narrowed by the builder's kind and
    // class filter; the builder's Query holds it afterwards.
    QString Query(cSQLStringX &sql, bool withoutExcluded) const;
    // Every row, excluded members and hidden classes too.
    QString AllRowsQuery() const;
    // query with the list's sort keys, on the connection the list is read on (TouWork::WithMemberOrder).
    static QString WithOrder(cDatabase &db, const QString &query, const QString &items, const QString &order);
    // The class filter index of a class ribbon, and whether pressing it changes the filter in force.
    static int FilterIndexOfRibbon(int ribbon);
    static bool RibbonChangesFilter(int ribbon, int filterIndex);

    // The property's 種別 as the property list's source shows it; null when the source does not hold it.
    QVariant ListedKind(Store::Key bukkenNo) const;
    // One property by its number: a new row, or its row included again with its tick kept.
    void Add(Store::Key bukkenNo);
    // The search's pick: each property a new row, or its row included again with its tick cleared; a property
    // of another building than shownTouNo is left out. How many were taken.
    int Include(const QList<Store::Key> &picked, Store::Key shownTouNo);
    // The member's row taken again from its property (flags 0), or left out when it has gone or is no longer of
    // kind.
    void Replace(Store::Key bukkenNo, int kind);
    // The selectable names of each row taken again from its property, after a list of names was edited.
    void TakeListNames();

    // The tick of one member, of the shown ones, the ticked members and the ticked ones among the listed.
    void Select(Store::Key bukkenNo, bool on);
    void SelectAll(const QList<Store::Key> &shown, bool on);
    QList<Store::Key> Selected() const;
    QSet<Store::Key> SelectionMarks() const;
    // The ticked members excluded, their ticks cleared.
    void ExcludeSelected();

private:
    QString m_prefix;
    QString m_name;
    std::optional<TvError> m_makeFailure;
};
