#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The rows of the REINS import list, held apart from the grid that shows them: the readers fill it, the window
// copies it into its grid after each reading and writes the user's marks back, and the registration reads its
// cells by column key. Row 0 holds the captions.
class cReinsList
{
public:
    // Twips of a row written by the readers, and of the caption row of the new REINS layout.
    static constexpr int kRowHeight = 300;
    // The keys of the railway line and station columns of the areas that read them by name. Their captions are the
    // data set's own names (empty on a new folder, or alike), so the columns are found by these keys, never by
    // caption; they are the names the duplicate rules store the pair under.
    static inline const QString kLineKey = QStringLiteral("沿線");
    static inline const QString kStationKey = QStringLiteral("駅名");

    cReinsList();

    // Lays the list out for a REINS area: column count, captions, keys and hidden columns; one row (the captions).
    // The flag is accepted and does not change the layout.
    void SetupReinsListColumns(bool flag = false);
    // A layout of empty columns: keys, captions and widths unset, one row (the captions), "0件".
    void SetCols(int cols);
    // Down to the caption row, with the count text "0件".
    void ClearReinsList();

    int Rows() const { return int(m_cells.size()); }
    // Rows above the limit raise 30006; rows taken away lose their cells, heights, data and colours.
    void SetRows(int rows);
    int Cols() const { return m_cols; }
    // The limit of SetRows (the grid's capacity); tests lower it.
    int MaxRows() const { return m_maxRows; }
    void SetMaxRows(int rows) { m_maxRows = rows; }

    // Out-of-range cells read as "" and raise 381 when written.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString &text);
    // The whole row, for readers that fill one at a time (its size is the column count).
    void SetRowTexts(int row, QStringList texts);
    const QStringList &RowTexts(int row) const;
    // A row added below the last with its texts and height, as SetRows one row more and the two setters do.
    void AppendRow(QStringList texts, int twips);

    // Sets a column's header caption, its key (the caption when empty) and its width (pixels x gPixelUnit).
    void SetReinsColumn(int col, int pixels, const QString &caption, const QString &key);
    // The cell of the column keyed key, without leading and trailing ASCII spaces; "" for an unknown key or a
    // row outside the list, never an error. Row 0 gives the caption.
    QString GetReinsCell(int row, const QString &key) const;
    // The same of a column by its index (-1: "").
    QString GetReinsCellAt(int row, int col) const;
    int ColWidth(int col) const;
    // Grid alignment code of a header caption (5 from column 1: centred, bottom).
    int HeaderAlignment(int col) const;
    // The order the grid shows the columns in, changed when the user drags one; cells, keys and lookups keep the
    // layout's positions.
    void MoveColumn(int fromPosition, int toPosition);
    int ColAtPosition(int position) const;

    // Column by key; -1 when no column has it.
    int ColIndex(const QString &key) const;
    // Changes whenever the columns or their keys change, so a caller that keeps a column by key knows to look
    // again.
    quint64 LayoutSerial() const { return m_layoutSerial; }
    QString ColKey(int col) const;
    bool ColHidden(int col) const;

    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);
    // 1 marks a row whose kind was read as 不明.
    int RowData(int row) const;
    void SetRowData(int row, int value);
    // Background colour of a cell (0x00BBGGRR); -1 when none was set.
    qint64 CellBackColor(int row, int col) const;
    void SetCellBackColor(int row, int col, quint32 colour);

    // The count label: "<n>件".
    const QString &CountText() const { return m_countText; }
    void SetCountText(const QString &text) { m_countText = text; }
    // The count label of the rows below the caption row.
    void ShowRowCount();

    // The select-all toggle: its state and caption ("全件取込" when off, "全件解除" when on).
    bool ChkGet() const { return m_chkGet; }
    QString ChkGetCaption() const;
    void SetChkGet(bool on) { m_chkGet = on; }

    // Rent records skipped by a reader, as decimal text; empty when none.
    const QString &RentRowCount() const { return m_rentRowCount; }
    void SetRentRowCount(const QString &text) { m_rentRowCount = text; }

    // The address choice: 1 "都道府県付" (the prefecture is written into the address), 0 "都道府県無".
    int OpAddress() const { return m_opAddress; }
    void SetOpAddress(int choice) { m_opAddress = choice == 1 ? 1 : 0; }

    // The tag of the file button, emptied by each layout.
    const QString &FileButtonTag() const { return m_fileTag; }
    void SetFileButtonTag(const QString &tag) { m_fileTag = tag; }

    // The property-kind word of a type text that carries no kind category.
    static QString MapReinsKindName(const QString &text);
    // The text without its full-width spaces.
    static QString RemoveZenkakuSpaces(const QString &text);

private:
    void checkCell(int row, int col) const;

    int m_cols = 0;
    int m_maxRows;
    QList<QStringList> m_cells;
    QList<int> m_heights;
    QList<int> m_rowData;
    QHash<qint64, quint32> m_colours;
    QStringList m_keys;
    QHash<QString, int> m_keyIndex;
    quint64 m_layoutSerial = 0;
    QList<int> m_widths;
    QList<int> m_headerAlign;
    QList<int> m_order;
    QList<bool> m_hidden;
    QString m_countText;
    bool m_chkGet = false;
    QString m_rentRowCount;
    int m_opAddress = 0;
    QString m_fileTag;
};
