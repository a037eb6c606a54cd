/*
 * Stores and restores the column layout of grids in an ini file, and holds the column, position
 * and row-order helpers of the lists. A section keeps each column's position under its key and its
 * alignment under the key plus "Align"; the widths stand in a second section named with "Width" at
 * the end. Loading gathers the wanted places in a map sorted by position and then moves the
 * columns from left to right. A selection column can be left out of the stored positions on
 * saving, and StoredPosition corrects for one that an older layout counted in.
 */
#include "ui/mVSFlex.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "data/cPagedQuery.h"
#include "ui/cGridView.h"

#include <QHash>
#include <QPainter>
#include <QRect>
#include <map>

namespace mVSFlex {
namespace {
constexpr int kMinRowHeight = 225;
constexpr int kScheduleRowHeight = 300;
constexpr int kDefaultWidth = 1000;
constexpr int kDefaultAlign = 9;

// One section read once: the profile reader's integer rule (missing or empty: the default; else the whole number
// at its start, 0 when it has none), keys without regard to case.
class SectionReader
{
public:
    SectionReader(const QString &file, const QString &section)
    {
        for (const QString &line : IniFile::ReadSection(file, section)) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // Lines without a key before the '=' are skipped. When a key occurs twice the later
            // line wins, here and in the index of SectionWriter.
            if (eq > 0)
                m_values.insert(line.left(eq).trimmed().toCaseFolded(), line.mid(eq + 1).trimmed());
        }
    }
    int Int(const QString &key, int def) const
    {
        const auto it = m_values.constFind(key.toCaseFolded());
        if (it == m_values.constEnd() || it->isEmpty())
            return def;
        const QString &v = *it;
        qsizetype i = 0;
        bool negative = false;
        if (i < v.size() && (v[i] == QLatin1Char('-') || v[i] == QLatin1Char('+')))
            negative = v[i++] == QLatin1Char('-');
        qint64 n = 0;
        // The bound on n ends the loop before qint64 could overflow: n is below 10^11 before a
        // step and so below 10^12 after it. The clamp then fits the result into an int:
        // "99999999999" gives INT_MAX, "-12px" gives -12.
        while (i < v.size() && v[i] >= QLatin1Char('0') && v[i] <= QLatin1Char('9') && n < 100000000000LL)
            n = n * 10 + (v[i++].unicode() - '0');
        return int(std::clamp<qint64>(negative ? -n : n, INT_MIN, INT_MAX));
    }

private:
    QHash<QString, QString> m_values;
};

// Keys written into one section with one write of the file: the keys already there keep their place and lines,
// new keys follow. A section that already reads so is not written again: the lists store their layout at every
// refill, mostly unchanged.
class SectionWriter
{
public:
    SectionWriter(const QString &file, const QString &section) : m_file(file), m_section(section)
    {
        m_lines = IniFile::ReadSection(file, section);
        for (int i = 0; i < m_lines.size(); ++i) {
            const qsizetype eq = m_lines[i].indexOf(QLatin1Char('='));
            if (eq > 0)
                m_index.insert(m_lines[i].left(eq).trimmed().toCaseFolded(), i);
        }
    }
    void Set(const QString &key, long value)
    {
        if (key.isEmpty())
            return;
        const QString line = key + QLatin1Char('=') + QString::number(value);
        const auto it = m_index.constFind(key.toCaseFolded());
        if (it != m_index.constEnd()) {
            // The whole line is compared, so an unchanged value stored as "a = 5" still counts as
            // a change and is rewritten as "a=5".
            if (m_lines[*it] == line)
                return;
            m_lines[*it] = line;
        } else {
            // The size before the append is the index the new line is about to get, so the index
            // entry must be made first.
            m_index.insert(key.toCaseFolded(), int(m_lines.size()));
            m_lines << line;
        }
        m_dirty = true;
    }
    void Remove(const QString &key)
    {
        const auto it = m_index.constFind(key.toCaseFolded());
        if (it == m_index.constEnd())
            return;
        m_lines.removeAt(*it);
        // Every line after the removed one has moved up by one, so the index is built anew from
        // the remaining lines.
        m_index.clear();
        for (int i = 0; i < m_lines.size(); ++i) {
            const qsizetype eq = m_lines[i].indexOf(QLatin1Char('='));
            if (eq > 0)
                m_index.insert(m_lines[i].left(eq).trimmed().toCaseFolded(), i);
        }
        m_dirty = true;
    }
    // Writes the section back if something changed. There is no write on destruction, so changes
    // that are not flushed are lost. The writer works on the lines it read when it was made: two
    // writers on one section must follow each other, the first flushed before the second is
    // constructed.
    void Flush()
    {
        if (m_dirty)
            IniFile::WriteSection(m_file, m_section, m_lines);
        m_dirty = false;
    }

private:
    QString m_file, m_section;
    QStringList m_lines;
    QHash<QString, int> m_index;
    bool m_dirty = false;
};

struct Slot
{
    QString key;
    int width = kDefaultWidth;
    int align = kDefaultAlign;
};

int storedWidth(const SectionReader &widths, const QString &key)
{
    // A stored width of 0 counts as missing, so such a column comes back 1000 wide and not
    // invisible.
    const int w = widths.Int(key, kDefaultWidth);
    return w == 0 ? kDefaultWidth : w;
}

const QString &selectKey()
{
    static const QString key = QString::fromUtf8(cGridModel::kSelectKey);
    return key;
}

// A list with a selection column of its own stores its data columns as they stand without it: the layout is the
// one the lists without that column read.
void writeColumns(const QString &section, cGridView &grid, const QString &file, bool ownSelect)
{
    SectionWriter positions(file, section);
    SectionWriter widths(file, section + QStringLiteral("Width"));
    const int selectAt = grid.ColIndex(selectKey());
    for (int c = 1; c < grid.Cols(); ++c) {
        const QString key = grid.ColKey(c);
        if (ownSelect && key == selectKey())
            continue;
        const int index = key.isEmpty() ? -1 : grid.ColIndex(key);
        if (index > 0) {
            // Columns to the right of the grid's own selection column are stored one place lower:
            // with the selection at 1, the columns at 2 and 3 are stored as 1 and 2. Columns to
            // its left keep their number.
            positions.Set(key, ownSelect && selectAt > 0 && index > selectAt ? index - 1 : index);
            widths.Set(key, grid.ColWidth(index));
        }
    }
    // A selection position the grid does not store (one an earlier save counted in) would shift the others.
    if (ownSelect || selectAt < 1) {
        positions.Remove(selectKey());
        widths.Remove(selectKey());
    }
    positions.Flush();
    widths.Flush();
}

// A layout stored with a selection column counted in, read for a grid that has none (yet): the columns after it
// stand one place further forward. 0 for the selection's own place.
class StoredPosition
{
public:
    StoredPosition(const SectionReader &keys, const cGridView &grid)
        : m_counted(grid.ColIndex(selectKey()) < 1 ? keys.Int(selectKey(), 0) : 0)
    {}
    int Of(int stored) const
    {
        // With the selection stored at 3, a stored 2 stays 2, 3 becomes 0 and 5 becomes 4. A key
        // that is not stored reads as 0 and stays 0, which the callers reject as a place.
        if (m_counted < 1 || stored < m_counted)
            return stored;
        return stored == m_counted ? 0 : stored - 1;
    }

private:
    int m_counted;
};

// Where the stored layout puts the grid's columns, by position.
std::map<int, Slot> storedPlaces(const QString &file, const SectionReader &keys, const QString &section,
                                 const cGridView &grid)
{
    const SectionReader widths(file, section + QStringLiteral("Width"));
    const int last = grid.Cols() - 1;
    const StoredPosition stored(keys, grid);
    std::map<int, Slot> placed;
    for (int c = 1; c <= last; ++c) {
        const QString key = grid.ColKey(c);
        if (key.isEmpty())
            continue;
        const int position = stored.Of(keys.Int(key, 0));
        // A column without a usable place gets no entry and ends up wherever the moves of the
        // others leave it.
        if (position < 1 || position > last || grid.ColIndex(key) < 1)
            continue;
        // When two columns are stored at the same position, the one further right in the grid
        // replaces the other, which then counts as not placed.
        placed[position] = Slot{key, storedWidth(widths, key), keys.Int(key + QStringLiteral("Align"), kDefaultAlign)};
    }
    return placed;
}
} // namespace

QString LayoutFile(const QString &code, bool sharedFile)
{
    // For computer "PC1" and code "2" the name is "B_system/PC1B_SysCol2.ini" behind gAppPath; the
    // shared file is "B_system/B_SysCol.ini" whatever the code. gAppPath is joined as it stands
    // and so has to end in a separator.
    return gAppPath + QStringLiteral("B_system/") + (sharedFile ? QString() : gComputerName) +
           QStringLiteral("B_SysCol") + (sharedFile ? QString() : code) + QStringLiteral(".ini");
}

QSet<QString> StoredColumns(const QString &section, const cGridView &grid, const QString &code, bool sharedFile)
{
    const QString file = LayoutFile(code, sharedFile);
    QSet<QString> keys;
    // The map holds copies of the keys, so the temporary SectionReader may be gone before the loop
    // body runs.
    for (const auto &[position, slot] : storedPlaces(file, SectionReader(file, section), section, grid))
        keys.insert(slot.key);
    return keys;
}

void LoadGridLayout(const QString &section, cGridView &grid, const QString &code, bool withColumns, bool sharedFile)
{
    const QString file = LayoutFile(code, sharedFile);
    const SectionReader keys(file, section);
    grid.SetRowHeightMin(kMinRowHeight);
    grid.SetRowHeight(-1, keys.Int(QStringLiteral("RowHeight"), kMinRowHeight));
    // The header row is set last, so that the stored height given to row -1, which stands for all
    // rows, does not stay on it.
    grid.SetRowHeight(0, grid.RowHeightMin());
    // Without columns just the row heights are restored; order, widths, alignment and the frozen
    // count remain as they are.
    if (!withColumns)
        return;
    grid.SetFrozenCols(keys.Int(QStringLiteral("FrozenCol"), 0));
    const std::map<int, Slot> placed = storedPlaces(file, keys, section, grid);
    const cGridView::ColumnBatch batch(grid);
    grid.SetRedraw(false);
    // The map yields the positions in ascending order. When the layout has no gaps, each column
    // comes from its target place or from the right of it, so the places already filled on the
    // left stay put.
    for (const auto &[position, slot] : placed) {
        // The index is asked for again at each move because the earlier moves have shifted the
        // remaining columns.
        grid.MoveColumn(grid.ColIndex(slot.key), position);
        grid.SetColWidth(position, slot.width);
        if (grid.Rows() >= 1) {
            grid.SetColAlignment(position, slot.align);
            grid.SetFixedAlignment(position, slot.align);
        }
    }
    grid.SetRedraw(true);
}

void LoadGridLayoutByFields(const QString &section, cGridView &grid, const QStringList &fields, const QString &code,
                            bool sharedFile)
{
    const QString file = LayoutFile(code, sharedFile);
    const SectionReader keys(file, section);
    const SectionReader widths(file, section + QStringLiteral("Width"));
    grid.SetFrozenCols(keys.Int(QStringLiteral("FrozenCol"), 0));
    // Built before any column moves, from the grid as it is now. A caller that adds the selection
    // column after loading therefore still gets the correction for a layout that counted one.
    const StoredPosition stored(keys, grid);
    std::map<int, Slot> placed;
    const int count = int(fields.size());
    for (const QString &name : fields) {
        const int position = stored.Of(keys.Int(name, 0));
        // Here the field list sets both the candidates and the upper limit: with 12 fields a
        // stored position of 13 is ignored, even if the grid has more columns. A field the grid
        // does not show is passed over as well.
        if (position >= 1 && position <= count && grid.ColIndex(name) > 0)
            placed[position] =
                Slot{name, storedWidth(widths, name), keys.Int(name + QStringLiteral("Align"), kDefaultAlign)};
    }
    // The minimum also serves as the default for a missing RowHeight on the next line, so it has
    // to be set first: 300 for the section "Schedul", 225 for the others.
    grid.SetRowHeightMin(section == QLatin1String("Schedul") ? kScheduleRowHeight : kMinRowHeight);
    grid.SetRowHeight(-1, keys.Int(QStringLiteral("RowHeight"), grid.RowHeightMin()));
    grid.SetRowHeight(0, grid.RowHeightMin());
    grid.SetColWidth(0, 405);
    const cGridView::ColumnBatch batch(grid);
    grid.SetRedraw(false);
    for (const auto &[position, slot] : placed) {
        grid.MoveColumn(grid.ColIndex(slot.key), position);
        grid.SetColWidth(position, slot.width);
        if (grid.Rows() > 1) {
            grid.SetColAlignment(position, slot.align);
            grid.SetFixedAlignment(position, slot.align);
        }
    }
    grid.SetRedraw(true);
}

void SaveGridLayout(const QString &section, cGridView &grid, const QString &code, bool extraFrozen)
{
    const QString file = LayoutFile(code, false);
    {
        SectionWriter keys(file, section);
        // Row 1 stands for the data rows. A grid with nothing but its header has no height to
        // offer, and the one stored earlier is kept.
        if (grid.Rows() > 1)
            keys.Set(QStringLiteral("RowHeight"), grid.RowHeight(1));
        // The extra frozen column is the selection column, which the loader freezes again by
        // itself: 3 frozen columns are stored as 2.
        keys.Set(QStringLiteral("FrozenCol"), grid.FrozenCols() - (extraFrozen ? 1 : 0));
        // This must reach the file before writeColumns reads the same section into a writer of its
        // own. Flushed later, this older copy of the lines would overwrite the new positions.
        keys.Flush();
    }
    writeColumns(section, grid, file, extraFrozen);
}

void SaveGridLayoutByFields(const QString &section, cGridView &grid, const QString &code, bool extraFrozen)
{
    const QString file = LayoutFile(code, false);
    // The order is the reverse of SaveGridLayout but keeps the same rule: writeColumns has flushed
    // before the writer below reads the section, so that writer starts from the new positions.
    writeColumns(section, grid, file, extraFrozen);
    SectionWriter keys(file, section);
    if (grid.Rows() > 1)
        keys.Set(QStringLiteral("RowHeight"), grid.RowHeight(1));
    keys.Set(QStringLiteral("FrozenCol"), grid.FrozenCols() - (extraFrozen ? 1 : 0));
    keys.Flush();
}

void SaveColumnAlign(const QString &section, cGridView &grid, const QString &code)
{
    SectionWriter keys(LayoutFile(code, false), section);
    for (int c = 1; c < grid.Cols(); ++c) {
        const QString key = grid.ColKey(c);
        // Alignment is stored by this function and not by the two layout saves; a column without
        // such an entry is loaded with the default 9.
        if (!key.isEmpty() && grid.ColIndex(key) > 0)
            keys.Set(key + QStringLiteral("Align"), grid.ColAlignment(c));
    }
    keys.Flush();
}

void ApplyRowHeightToAll(long row, cGridView &grid)
{
    if (row < 0 || row >= grid.Rows())
        return;
    const int height = grid.RowHeight(int(row));
    grid.SetRedraw(false);
    grid.SetRowHeight(-1, height);
    grid.SetRedraw(true);
}

QStringList PropertyHiddenColumns(long kind, bool brokerList, bool buildingList)
{
    auto list = [](std::initializer_list<const char16_t *> names) {
        QStringList l;
        for (const char16_t *n : names)
            l << QString::fromUtf16(n);
        return l;
    };
    // The blocks below add up, and a kind may meet several of them. A kind of -1 meets none of the
    // five tests: it hides the base list and what the global modes ask for, and keeps 種別 visible.
    const bool k0 = kind == 0, k1 = kind == 1, k2 = kind == 2, k3 = kind == 3, k4 = kind == 4;
    QStringList h = list({u"元付業者No", u"客付業者No", u"オーナーNo", u"画像コード", u"特選コード", u"特色コード",
                          u"西暦築年月", u"評価点", u"公開オプション", u"携帯Webコメント"});
    if (kind != -1)
        h << QStringLiteral("種別");
    if (k0 || k1 || k2)
        h << list({u"現状・予想", u"利回り", u"年間収入", u"備考"});
    if (k1) {
        h << list({u"土地面積", u"私道面積", u"建ぺい率1", u"容積率1", u"建ぺい率2", u"容積率2", u"地目", u"都市計画",
                   u"接道状況"});
        // Produces 20 names, from 接道方向1 to 接面4.
        for (int i = 1; i <= 4; ++i) {
            for (const char16_t *n : {u"接道方向", u"幅員", u"接道種別", u"位置指定", u"接面"})
                h << QString::fromUtf16(n) + QString::number(i);
        }
    }
    if (k2)
        h << list({u"消費税", u"和暦築年月", u"駐車場", u"建物面積", u"建物構造", u"地上階"});
    if (k0 || k2 || k3)
        h << list({u"管理費", u"修繕積立費", u"号室", u"駐車場月額", u"方向", u"バルコニ面積", u"管理組合", u"管理形態",
                   u"管理人状況", u"管理会社"});
    if (k2 || k3)
        h << list({u"間取番号", u"部屋数", u"間取", u"間取詳細", u"間取予備"});
    if (k0 || k2)
        h << list({u"階建", u"棟総戸数"});
    if (k0 || k1 || k3)
        h << list({u"坪単価", u"建築条件"});
    if (k1)
        h << list({u"借地期間年", u"借地期間月", u"借地料", u"借地期限年", u"借地期限月"});
    if (k1 || k2)
        h << QStringLiteral("地下階");
    if (k1 || k4)
        h << list({u"セットバック区分", u"セットバック面積", u"セットバック距離"});
    if (gWalkMode == 1)
        h << list({u"バス", u"徒歩", u"バス2", u"徒歩2", u"バス3", u"徒歩3", u"車", u"車2", u"車3"});
    if (gBCodeMode == 0)
        h << QStringLiteral("物件コード");
    // A name may enter the list twice, as 間取番号 does for kind 2 in this mode; hiding a column a
    // second time changes nothing.
    if (gDispMode == 0)
        h << list({u"沿線番号", u"駅番号", u"沿線番号2", u"駅番号2", u"沿線番号3", u"駅番号3", u"沿線表示番号",
                   u"駅表示番号", u"沿線表示番号2", u"駅表示番号2", u"沿線表示番号3", u"駅表示番号3", u"物件情報更新",
                   u"間取番号", u"元付業者URL", u"客付業者URL", u"オーナーURL"});
    if (gDispMode == 0 && !brokerList && !buildingList)
        h << QStringLiteral("物件分類");
    return h;
}

QColor KindTintColor(long kind)
{
    // Kind 1 has a grey row colour but is tinted white here, as is any kind KindRowColor does not
    // know.
    const QColor row = kind == 1 ? QColor() : KindRowColor(kind);
    return row.isValid() ? row : QColor(Qt::white);
}

QColor KindRowColor(long kind)
{
    switch (kind) {
    case 0:
        return QColor(192, 192, 255);
    case 1:
        return QColor(224, 224, 224);
    case 2:
        return QColor(255, 192, 192);
    case 3:
        return QColor(255, 192, 255);
    case 4:
        return QColor(192, 255, 255);
    default:
        return {};
    }
}

void SetPropertyGridColumns(cGridView &grid, bool keepColumn0, long kind, bool brokerList, bool buildingList)
{
    if (!keepColumn0)
        grid.SetColWidth(0, 300);
    // A column the grid lacks is skipped, so the same calls serve lists with different fields.
    auto caption = [&](const QString &key, const QString &text) {
        const int c = grid.ColIndex(key);
        if (c > 0)
            grid.SetTextMatrix(0, c, text);
    };
    caption(QStringLiteral("沿線"), gTrainName);
    caption(QStringLiteral("駅名"), gStationName);
    // Both captions are written for every kind, so a grid that showed kind 1 before gets its
    // ordinary captions back.
    caption(QStringLiteral("地上階"), kind == 1 ? QStringLiteral("所在階") : QStringLiteral("地上階"));
    caption(QStringLiteral("建物面積"), kind == 1 ? QStringLiteral("専有面積") : QStringLiteral("建物面積"));
    grid.SetRedraw(false);
    // The list below names just the columns to hide, so those hidden for an earlier kind have to
    // be shown again first.
    for (int c = 1; c < grid.Cols(); ++c)
        grid.SetColHidden(c, false);
    for (const QString &key : PropertyHiddenColumns(kind, brokerList, buildingList)) {
        const int c = grid.ColIndex(key);
        if (c > 0)
            grid.SetColHidden(c, true);
    }
    if (const int c = grid.ColIndex(QStringLiteral("管理費")); c > 0)
        grid.SetColFormat(c, QStringLiteral("Currency"));
    // The publication switches are Yes/No columns (-1 and 0): a tick, not the stored number.
    for (const char *yesNo : {"広告可", "HP公開", "ポータル公開"})
        if (const int c = grid.ColIndex(QString::fromUtf8(yesNo)); c > 0)
            grid.SetColBoolean(c, true);
    // An unknown kind yields an invalid colour, and the grid then keeps the alternate colour it
    // had.
    if (const QColor colour = KindRowColor(kind); colour.isValid())
        grid.SetAlternateRowColor(colour);
    grid.SetRedraw(true);
    grid.viewport()->update();
}

void StoreGridPosition(cGridView &grid, GridPosition &position, const QString &keyColumn, const QString &keyText,
                       int mode)
{
    position.LeftColumn = grid.LeftCol();
    // Mode 0 remembers the current row and reads the key from it. Mode 1 goes back to the first
    // row and takes the key from keyText; any other mode keeps the current rows and also takes the
    // key from keyText.
    if (mode == 0) {
        position.Row = grid.Row();
        position.TopRow = grid.TopRow();
        const int c = grid.ColIndex(keyColumn);
        // Without data rows or without the key column, KeyValue keeps what an earlier call stored
        // in it.
        if (grid.Rows() > 1 && c > 0)
            position.KeyValue = long(Vb::Val(grid.TextMatrix(int(position.Row), c)));
    } else if (mode == 1) {
        position.TopRow = 1;
        position.Row = 1;
        position.KeyValue = long(Vb::Val(keyText));
    } else {
        position.TopRow = grid.TopRow();
        position.Row = grid.Row();
        position.KeyValue = long(Vb::Val(keyText));
    }
}

namespace {
// Returns the grid row of a key, or -1. A column backed by a query field is looked up through the
// query, and so can be found beyond the rows fetched so far; other columns are compared cell by
// cell.
long rowOfKey(cGridView &grid, const QString &keyColumn, long keyValue)
{
    const int c = grid.ColIndex(keyColumn);
    if (c < 1)
        return -1;
    if (cPagedQuery *q = grid.Query(); q && grid.GridModel()->ColumnAt(grid.LogicalOf(c)).field >= 0) {
        // The list's own unique key is found in its whole order, which the grid reads anyway; any other column in
        // SQL over the order (numbering every row in a sort of its own). The row may not be fetched yet.
        if (q->KeyField() == keyColumn)
            q->LoadAll();
        const long r = q->KeyField() == keyColumn && q->ByKeys()
                           ? q->RowsOfKeys({QString::number(keyValue)}).value(0, -1)
                           : q->RowOfValue(keyColumn, qlonglong(keyValue));
        if (r >= 0)
            grid.GridModel()->fetchMore();
        // Query rows count from 0 while grid row 0 is the header, so query row 0 is grid row 1.
        return r < 0 ? -1 : r + 1;
    }
    for (int r = 1; r < grid.Rows(); ++r) {
        // Val makes the comparison numeric: a cell reading "0012" matches the key 12.
        if (Vb::Val(grid.TextMatrix(r, c)) == double(keyValue))
            return r;
    }
    return -1;
}
} // namespace

void RestoreGridPosition(cGridView &grid, const GridPosition &position, const QString &keyColumn, int mode)
{
    grid.SetLeftCol(int(position.LeftColumn));
    grid.SetTopRow(int(position.TopRow));
    if (mode != 0) {
        // A KeyValue of 0 means that no key was remembered, so no search is made and the first row
        // is selected.
        const long found = position.KeyValue != 0 ? rowOfKey(grid, keyColumn, position.KeyValue) : -1;
        // The query can report a row the grid does not hold yet, hence the check against Rows()
        // before selecting it.
        if (found > 0 && found < grid.Rows()) {
            grid.SelectRow(int(found));
            // Mode 1 puts the found row at the top of the view; the other modes leave the restored
            // top row and scroll just as far as the row needs to be seen.
            if (mode == 1)
                grid.SetTopRow(int(found));
            else
                grid.ShowCell(int(found), grid.Col());
        } else if (grid.Rows() > 1) {
            grid.SelectRow(1);
        }
        return;
    }
    if (grid.Rows() > 1) {
        // The list may have become shorter: a remembered row 40 in a grid of 31 rows, header
        // included, becomes row 30.
        const long row = std::min<long>(position.Row, grid.Rows() - 1);
        if (row > 0)
            grid.SelectRow(int(row));
        // Set once more after the selection, so that the remembered top row has the last word on
        // the scroll position.
        grid.SetTopRow(int(position.TopRow));
    }
}

void SetItemOrder(cGroupItems &items, const QString &key, qint32 order)
{
    const auto item = items.Item(key);
    item->SetOrder(order);
    // The bit is added to the action and not assigned, so that bits set by earlier changes
    // survive.
    item->SetAction(item->Action() | 1);
}

namespace {
// Exchanges two neighbouring rows. The Order values are swapped first, so that after the move they
// still ascend down the grid: a row with Order 4 moving above one with Order 3 takes the 3 and
// leaves the 4. Both new values go to setOrder before MoveRow, because r and other mean the rows
// as they stood before it.
void swapStep(const SetOrderFn &setOrder, cGridView &grid, int r, int other)
{
    const int oc = grid.ColIndex(QStringLiteral("Order")), kc = grid.ColIndex(QStringLiteral("Key"));
    const QString a = grid.TextMatrix(r, oc), b = grid.TextMatrix(other, oc);
    grid.SetTextMatrix(r, oc, b);
    grid.SetTextMatrix(other, oc, a);
    setOrder(grid.TextMatrix(r, kc), qint32(Vb::Val(b)));
    setOrder(grid.TextMatrix(other, kc), qint32(Vb::Val(a)));
    grid.MoveRow(r, other);
    grid.SetCurrentCell(other, 1);
}
} // namespace

void MoveItemRowUp(const SetOrderFn &setOrder, cGridView &grid, long fromRow, long lastStepRow)
{
    grid.SetRedraw(false);
    if (fromRow > 1 && fromRow < grid.Rows() && lastStepRow >= 1) {
        // lastStepRow is the last row a step starts from, not the target: from 5 with lastStepRow
        // 3 the steps start at 5, 4 and 3, and the row ends at 2. The lower limit of 2 keeps the
        // header out of the exchange.
        for (long r = fromRow; r >= std::max<long>(lastStepRow, 2); --r) {
            swapStep(setOrder, grid, int(r), int(r - 1));
            grid.ShowCell(int(r), 0);
        }
    }
    grid.SetRedraw(true);
}

void MoveItemRowDown(const SetOrderFn &setOrder, cGridView &grid, long fromRow, long lastStepRow)
{
    grid.SetRedraw(false);
    if (fromRow >= 1 && fromRow < grid.Rows() - 1) {
        // Going down from 2 with lastStepRow 4, the row ends at 5. The limit Rows() - 2 makes r +
        // 1 at most the last row.
        for (long r = fromRow; r <= std::min<long>(lastStepRow, grid.Rows() - 2); ++r)
            swapStep(setOrder, grid, int(r), int(r + 1));
    }
    grid.SetRedraw(true);
}

void FillCellRect(QPainter &painter, const QRect &rect, const QColor &colour)
{
    painter.save();
    painter.fillRect(rect, colour);
    // A pen of width 0 is cosmetic in Qt: the frame stays one pixel wide under any scaling of the
    // painter.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so it is shrunk by one to keep the frame inside rect.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}
} // namespace mVSFlex

// Hands out one position object, created at the first call and shared by its callers; it is
// returned by reference, so what one stores the next one reads.
mVSFlex::GridPosition &EstGridPosition()
{
    static mVSFlex::GridPosition position;
    return position;
}
