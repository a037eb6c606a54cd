/*
 * Keeps the ticks of railway lines and their stations and turns them into a search condition or a
 * comma list. Fill lays out the cells, ToggleTick and RestoreEnsenChecks set the ticks, and both
 * outputs read them through tickedItems, so they agree on what is ticked. The relation between a
 * line and its stations rests on the key text alone: a station's key is its line's key, a dash and
 * the station number.
 */
#include "search/cEnsenGrid.h"

namespace {
bool isStation(const QString &key)
{
    return key.contains(u'-');
}
QString lineOf(const QString &key)
{
    return key.section(u'-', 0, 0);
}
} // namespace

void cEnsenGrid::Fill(const QList<RailLine> &lines)
{
    m_rows.clear();
    for (const RailLine &line : lines) {
        Row head;
        head.hidden = line.沿線名.isEmpty();
        head.cells[0].key = QString::number(line.沿線番号);
        head.cells[0].name = line.沿線名;
        head.cells[0].bold = true;
        m_rows << head;
        // Three stations to a row: a line with 4 stations gets its head row, a row with three
        // cells filled and a row with one.
        for (qsizetype i = 0; i < line.Stations.size(); i += 3) {
            Row r;
            r.hidden = true;
            for (int s = 0; s < 3 && i + s < line.Stations.size(); ++s) {
                const RailStation &st = line.Stations[i + s];
                // A gap in the station table is no station: its cell stays empty, and a row of gaps is hidden.
                if (st.駅名.isEmpty())
                    continue;
                r.cells[s].key = QStringLiteral("%1-%2").arg(line.沿線番号).arg(st.駅番号);
                r.cells[s].name = st.駅名;
                r.hidden = false;
            }
            m_rows << r;
        }
    }
}

bool cEnsenGrid::ToggleTick(int row, int slot)
{
    if (row < 0 || row >= m_rows.size() || slot < 0 || slot > 2)
        return false;
    Slot &cell = m_rows[row].cells[slot];
    if (cell.key.isEmpty())
        return false;
    cell.ticked = !cell.ticked;
    const QString line = isStation(cell.key) ? lineOf(cell.key) : cell.key;
    const QString prefix = line + u'-';
    Slot *lineCell = nullptr;
    bool allTicked = true;
    for (Row &r : m_rows) {
        for (Slot &s : r.cells) {
            if (s.key == line)
                lineCell = &s;
            else if (s.key.startsWith(prefix)) {
                if (!isStation(cell.key))
                    s.ticked = cell.ticked;
                allTicked = allTicked && s.ticked;
            }
        }
    }
    // allTicked already includes the new state of the clicked cell, so ticking the last open
    // station ticks the line and unticking one clears it.
    if (isStation(cell.key) && lineCell)
        lineCell->ticked = cell.ticked && allTicked;
    return true;
}

QStringList cEnsenGrid::tickedItems() const
{
    QStringList items;
    QString lastLine;
    for (const Row &r : m_rows) {
        for (const Slot &s : r.cells) {
            if (!s.ticked || s.key.isEmpty())
                continue;
            if (!isStation(s.key)) {
                items << s.key;
                lastLine = s.key;
            } else if (lastLine.isEmpty() || !s.key.startsWith(lastLine + u'-')) {
                items << s.key;
            }
        }
    }
    return items;
}

QString cEnsenGrid::BuildEnsenEkiCondition(bool railwayTabActive) const
{
    if (!railwayTabActive)
        return {};
    QStringList terms;
    for (const QString &item : tickedItems()) {
        // The keys were made from the line table's numbers; written again as numbers, never as stored text.
        const long line = lineOf(item).toLong();
        if (!isStation(item))
            terms << QStringLiteral("沿線番号=%1").arg(line);
        else
            terms << QStringLiteral("(沿線番号=%1 AND 駅番号=%2)").arg(line).arg(item.section(u'-', 1).toLong());
    }
    if (terms.isEmpty())
        return {};
    const QString r = terms.join(QStringLiteral(" OR "));
    QString r2 = r, r3 = r;
    r2.replace(QStringLiteral("沿線番号"), QStringLiteral("沿線番号2"))
        .replace(QStringLiteral("駅番号"), QStringLiteral("駅番号2"));
    r3.replace(QStringLiteral("沿線番号"), QStringLiteral("沿線番号3"))
        .replace(QStringLiteral("駅番号"), QStringLiteral("駅番号3"));
    return u'(' + r + QStringLiteral(" OR ") + r2 + QStringLiteral(" OR ") + r3 + u')';
}

QString cEnsenGrid::GetEnsenCheckList(bool railwayTabActive) const
{
    return railwayTabActive ? tickedItems().join(u',') : QString();
}

void cEnsenGrid::RestoreEnsenChecks(const QString &list)
{
    ClearEnsenChecks();
    if (list.isEmpty())
        return;
    for (const QString &item : list.split(u',')) {
        const bool station = isStation(item);
        const QString prefix = item + u'-';
        for (Row &r : m_rows) {
            for (Slot &s : r.cells) {
                if (s.key.isEmpty())
                    continue;
                // A station item ticks its own cell and leaves the line's cell alone; items that
                // match no key are passed over without effect.
                if (s.key == item || (!station && s.key.startsWith(prefix)))
                    s.ticked = true;
            }
        }
    }
}

void cEnsenGrid::ClearEnsenChecks()
{
    for (Row &r : m_rows) {
        for (Slot &s : r.cells) {
            if (!s.key.isEmpty())
                s.ticked = false;
        }
    }
}
