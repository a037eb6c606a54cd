#pragma once
#include "data/MasterTables.h"

#include <QList>
#include <QString>

// The railway and station grid of the search window (grdEnsenEki) without the widget: rows of three cells,
// each slot a key ("<沿線番号>" for a line, "<沿線番号>-<駅番号>" for a station, empty for an unused slot), a
// name and a tick. A line row holds the line in slot 0; its stations follow three to a row.
class cEnsenGrid
{
public:
    struct Slot
    {
        QString key;
        QString name;
        bool ticked = false;
        bool bold = false;
    };
    struct Row
    {
        Slot cells[3];
        bool hidden = false; // a gap in the line table, or a row of gaps in a line's stations
    };

    // Fills the grid from the line table, every tick off.
    void Fill(const QList<RailLine> &lines);
    QList<Row> &Rows() { return m_rows; }
    const QList<Row> &Rows() const { return m_rows; }

    // The tick click: a line gives its new state to all its stations; a station unticks its line, and ticks it
    // when none of its stations is unticked any more. False for an empty slot.
    bool ToggleTick(int row, int slot);

    // The ticks as the search condition: a ticked line is one term for all its stations, a station one term
    // of its own unless its line is ticked; repeated for the second and third railway cells. Empty without a
    // tick or when the railway tab is not the active one.
    QString BuildEnsenEkiCondition(bool railwayTabActive) const;
    // The same ticks as the saved comma list ("12,15-3,15-4").
    QString GetEnsenCheckList(bool railwayTabActive) const;
    // Unticks everything, then ticks the cells the list names (a line item with all its stations).
    void RestoreEnsenChecks(const QString &list);
    void ClearEnsenChecks();

    // The last index of a line's station list / of the line table, -1 when empty.
    static long SafeUBoundA(const QList<RailStation> &stations) { return long(stations.size()) - 1; }
    static long SafeUBoundB(const QList<RailLine> &lines) { return long(lines.size()) - 1; }

private:
    QStringList tickedItems() const;
    QList<Row> m_rows;
};
