#pragma once
#include "ui/IGridSortFind.h"
#include "ui/ISortFindTarget.h"
#include "ui/cGridModel.h"

#include <QHash>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>

class cPagedQuery;

// The list grid of every window: a table view over cGridModel that speaks the grid's own terms. Row 0 is the
// header row and column 0 the row-header column; data rows and columns count from 1, and column c is the c-th
// column as shown (moving a column changes its index). Widths and heights are in twips (gPixelUnit per pixel).
// It offers the selection column 選択 (■/□, clicked or Space to toggle), sorting by a header click, the
// alignment pop-up menu of the header, frozen columns (an overlay view sharing the vertical scroll bar), a height
// per row or, over the database, one height for all rows, per-cell pictures and colours, and the status marks of
// the property lists. Bound to a layout section, it saves its layout itself after the user resized or moved a
// column or picked an alignment.
class cGridView : public QTableView, public IGridSortFind, public ISortFindTarget
{
    Q_OBJECT
public:
    explicit cGridView(QWidget *parent = nullptr);
    ~cGridView() override;

    cGridModel *GridModel() const { return m_model; }

    // Plain grids: rows and columns including the header row and row-header column (as the grid counts them).
    int Rows() const;
    int Cols() const override;
    void SetRows(int rows);
    void SetCols(int cols);
    // A list over the database: the grid takes the query, runs it and shows one height for all rows.
    void SetQuery(std::unique_ptr<cPagedQuery> query);
    cPagedQuery *Query() const;

    // Column by key: its index (1 ...) or -1.
    int ColIndex(const QString &key) const override;
    QString ColKey(int col) const override;
    void SetColKey(int col, const QString &key);
    // Row 0 is the header caption.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString &text);
    QVariant CellValue(int row, int col) const;
    void SetCellValue(int row, int col, const QVariant &value);
    int ColWidth(int col) const; // col 0: the row-header column
    void SetColWidth(int col, int twips);
    bool ColHidden(int col) const override;
    void SetColHidden(int col, bool hidden);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int code);
    int FixedAlignment(int col) const;
    void SetFixedAlignment(int col, int code);
    // An alignment chosen in a column menu: the column's cells and its header take it and, with a section, the
    // grid's alignments are saved there under the layout code.
    void ChooseAlignment(int col, int code, const QString &section = {}, const QString &layoutCode = {});
    QString ColFormat(int col) const;
    void SetColFormat(int col, const QString &format);
    bool ColBoolean(int col) const;
    void SetColBoolean(int col, bool boolean);
    // Moves column col to index to; the columns between shift by one.
    void MoveColumn(int col, int to);
    // Adds a column at the end; its index.
    int AddColumn(const QString &key, const QString &caption);
    // One column as a window lays it out.
    struct ColumnSpec
    {
        QString key;
        QString caption; // the header text (row 0)
        int twips = -1;  // the width; below 0 keeps the grid's
        int align = -1;  // the alignment code; below 0 keeps the grid's
        bool hidden = false;
        int fixedAlign = -1;  // the header cell's alignment code; below 0 keeps the grid's
        bool boolean = false; // shown as a check box
    };
    // Lays out the columns first, first + 1 ... (within Cols()) from the specs, in their order.
    void SetColumns(const QList<ColumnSpec> &columns, int first = 1);
    void AutoSizeCol(int col, int extraTwips = 0);

    int FrozenCols() const { return m_frozenCols; }
    void SetFrozenCols(int n);
    // Where the header shows column logical, in its viewport's coordinates: a frozen column where the frozen
    // part shows it, whatever the grid's sideways scrolling.
    int ShownSectionX(int logical) const;

    int RowHeightMin() const { return m_rowHeightMin; }
    void SetRowHeightMin(int twips) { m_rowHeightMin = twips; }
    // Row -1 sets every row; row 0 is the header row.
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);
    bool UniformRows() const { return m_uniform; }

    // Current cell (0 when there is none), scroll position.
    int Row() const;
    int Col() const;
    void SetCurrentCell(int row, int col);
    int TopRow() const;
    void SetTopRow(int row);
    int LeftCol() const;
    void SetLeftCol(int col);
    void SelectRow(int row);
    void ShowCell(int row, int col) override;
    // Suspends painting (and the frozen view's) while code changes many cells.
    void SetRedraw(bool on);
    // Plain rows: adds a data row at the end with the cells in model column order (as the columns were made).
    void AddRow(const QList<QVariant> &cells) { m_model->AppendRow(cells); }
    void AddRows(const QList<QList<QVariant>> &rows) { m_model->AppendRows(rows); }
    // Plain rows: row from moves to index to.
    void MoveRow(int from, int to);

    void SetCellPicture(int row, int col, const QPixmap &picture);
    void SetCellForeColor(int row, int col, const QColor &colour);
    QColor CellForeColor(int row, int col) const;
    void SetCellBackColor(int row, int col, const QColor &colour);
    QColor CellBackColor(int row, int col) const;
    void SetCellFontBold(int row, int col, bool bold);
    bool CellFontBold(int row, int col) const;
    void SetAlternateRowColor(const QColor &colour);

    // The grid's find-row: the first row from startRow on whose cell matches; -1 when none.
    long FindRowFrom(const QString &text, long startRow, int col, bool caseSensitive, bool fullMatch) const;

    void SetHeaderSort(bool on) { m_headerSort = on; }
    // A list that sorts itself (in its own query): a header click hands it the column instead of sorting.
    void SetSortHandler(std::function<void(int col)> handler) { m_sortHandler = std::move(handler); }
    void SetAlignMenu(bool on) { m_alignMenu = on; }
    // The alignment menu (its entries ticked by the column's alignment) offers "固定列にする", "列幅を最適化" and
    // "全ての列幅を最適化" below it.
    void SetColumnMenuCommands(bool on) { m_columnCommands = on; }
    // The pointer shown over the header row (the program's "ID_DOWNARROW" in the lists); the header's own
    // dividers keep their resize pointer.
    void SetHeaderPointer(const QCursor &pointer);
    // The header menu for column col (1 ...), popped up at a global position.
    void ShowColumnMenu(int col, const QPoint &globalPos);
    // What a choice of that menu does: an alignment code (1, 4, 7, 9) or one of the commands; the layout is saved
    // as after the user's own change.
    enum ColumnCommand { FreezeColumns = -1, FitColumnWidth = -2, FitAllColumnWidths = -3 };
    void ApplyColumnMenuChoice(int col, int choice);
    // Column 1 stays first and keeps its width: dragging it, or dropping another column in front of it, leaves
    // it where it is.
    void SetFirstColumnPinned(bool on);
    // Runs when the current cell has changed and before the view scrolls to it (model row, visual column), so
    // that an owner refusing the move can refuse the scroll as well.
    void SetBeforeFollowCurrent(std::function<void(int row, int col)> handler) { m_beforeFollow = std::move(handler); }
    // While it answers false the grid does not scroll to a cell.
    void SetScrollGuard(std::function<bool()> allowed) { m_scrollGuard = std::move(allowed); }
    // A list the user only picks whole rows from: no header sort, no alignment menu, no editing in place, and Tab
    // and Shift+Tab leave it for the window's next or previous control instead of walking its cells.
    void SetPickList(SelectionMode mode = SingleSelection)
    {
        SetHeaderSort(false);
        SetAlignMenu(false);
        setSelectionBehavior(SelectRows);
        setSelectionMode(mode);
        setEditTriggers(NoEditTriggers);
        setTabKeyNavigation(false);
    }
    // The layout section and file code the grid saves itself to after a user change; byFields for grids loaded
    // by fields; extraFrozen for a window that puts a selection column of its own in front, frozen: the layout is
    // stored without it.
    void BindLayout(const QString &section, const QString &code, bool byFields, bool extraFrozen = false);
    void UnbindLayout() { m_section.clear(); }

    // The sort and find the dialogs use.
    QList<Column> SortFindColumns() const override;
    bool SortByKeys(const QList<SortKey> &keys) override;
    QList<SortKey> SortKeys() const override;
    long FindRow(const QString &text, const QString &columnKey, long fromRow, const FindOptions &options) override;
    long CurrentRow() const override { return Row(); }
    void ShowFoundCell(long row, const QString &columnKey) override;
    long DataRowCount() override;

    // The same for the dialogs' column-index form.
    QString HeaderText(int col) const override { return TextMatrix(0, col); }
    bool ColIsCheckBox(int col) const override { return ColBoolean(col); }
    int FindRow(const QString &text, int startRow, int col, bool caseSensitive, bool fullMatch) const override;
    void SelectCell(int row, int col) override { SetCurrentCell(row, col); }

    int TwipsToPixels(int twips) const;
    int PixelsToTwips(int pixels) const;
    int LogicalOf(int col) const;

    // Columns moved and sized one after another (a stored layout applied): the view lays its geometry out and
    // syncs its frozen columns once, when the last batch ends, not after every move.
    class ColumnBatch
    {
    public:
        explicit ColumnBatch(cGridView &grid) : m_grid(grid) { ++m_grid.m_batch; }
        ~ColumnBatch();
        ColumnBatch(const ColumnBatch &) = delete;
        ColumnBatch &operator=(const ColumnBatch &) = delete;

    private:
        cGridView &m_grid;
    };

signals:
    // After the user sorted by a header click.
    void Sorted();
    // After the user picked an alignment for a column (its index and the code).
    void AlignmentChosen(int col, int code);
    void SelectToggled(int row, bool selected);
    // After the user resized a row (row >= 1) or a column (row -1).
    void AfterUserResize(int row);
    void AfterUserMoveColumn();
    // After the user froze the columns up to one through the header menu.
    void AfterUserFreeze();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void headerClicked(int logical);
    void headerMenu(const QPoint &pos);
    void cellClicked(const QModelIndex &index);
    void toggleSelect(int modelRow, int logical);
    void updateFrozen();
    void syncFrozen();
    void placeFrozen();
    void afterUserChange(int row);
    void saveLayout();
    void applyHeaderHeight();
    void ensureRow(int row);

    cGridModel *m_model;
    QTableView *m_frozen;
    int m_frozenCols = 0;
    int m_rowHeightMin = 225;
    int m_headerTwips = 225;
    int m_uniformTwips = 225;
    bool m_uniform = false;
    bool m_headerSort = true;
    bool m_alignMenu = true;
    bool m_columnCommands = false;
    bool m_pinFirst = false;
    bool m_inCode = false;
    bool m_syncing = false;
    bool m_painted = false;                              // the rows of the last query were painted
    int m_batch = 0;                                     // open column batches
    bool m_batchGeometry = false, m_batchFrozen = false; // what the batches put off
    std::optional<QPoint> m_menuAt;                      // where a right press on the frozen header opened the menu
    std::function<void(int col)> m_sortHandler;
    std::function<void(int row, int col)> m_beforeFollow;
    std::function<bool()> m_scrollGuard;
    QHash<int, int> m_colTwips; // widths set in twips, by model column
    QString m_section, m_code;
    bool m_byFields = false, m_extraFrozen = false;
};
