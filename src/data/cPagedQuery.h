#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

class cConnection;

// The rows of one list SELECT in a fixed order, read in blocks only where they are looked at, so a list of a
// hundred thousand properties opens as fast as its first screen and holds a few blocks in memory. No statement
// stays open between calls, so a list on screen holds no read lock. The order always ends with the list's key,
// so ties keep one order and a row number means the same row in every block, in a find and in a key search.
//
// With a key that is unique in the list, the ordered keys are read once (a small column) and each block is
// fetched by its keys; without one, blocks are read with LIMIT/OFFSET over the same ORDER BY.
class cPagedQuery
{
public:
    struct Term
    {
        QString field;
        bool descending = false;
    };
    struct FindSpec
    {
        bool whole = false;    // the cell text equals the search text; otherwise it starts with it
        bool backward = false; // towards row 0
        bool wrap = false;     // once round past the end (or the start)
    };

    static constexpr int kBlock = 256;
    static constexpr int kFirstRows = 100;
    static constexpr int kCachedBlocks = 12;

    cPagedQuery();
    ~cPagedQuery();

    // Without a connection, the main database's.
    void SetConnection(std::shared_ptr<cConnection> connection);
    const std::shared_ptr<cConnection> &Connection();
    // One SELECT without ORDER BY; values as ? in params.
    void SetSource(const QString &sql, const QVariantList &params = {});
    const QString &Source() const { return m_sql; }
    // The list's key column (a result column); empty for none.
    void SetKeyField(const QString &field) { m_key = field; }
    const QString &KeyField() const { return m_key; }
    // The sort terms. Each field must be a result column of the source (compared exactly; raises 3265 else); the
    // key follows as the last term unless it is one already. Takes effect at the next Open.
    void SetOrder(const QList<Term> &terms);
    const QList<Term> &Order() const { return m_terms; }
    // The ORDER BY list as run, key included: "\"価格\" DESC, \"物件番号\" ASC".
    QString OrderByText() const;

    // The result columns of the source, read without fetching a row. Raises on a bad statement.
    QStringList Fields();
    int FieldIndex(const QString &field);

    // Runs the list again: the first block is read now; the rest of the order on the first need.
    void Open();
    // Whether Open reads the whole order of a keyed list at once (then KnownRows is its length): for a caller that
    // will look rows up by key straight away.
    void SetOrderAtOpen(bool on) { m_orderAtOpen = on; }
    // Whether the ORDER BY goes on the source itself rather than on a SELECT around it: for a source that is one
    // plain SELECT (a DISTINCT one, say) whose result columns are the sort fields by their own names. SQLite then
    // drops the repeats in the order's sort, or reads an index in order, instead of sorting every row again.
    void SetOrderOnSource(bool on) { m_orderOnSource = on; }
    bool IsOpen() const { return m_open; }
    // Rows known so far: the first block until the whole order was read, then all.
    long KnownRows() const;
    bool Complete() const { return m_complete; }
    // Whether the whole order was read with each key in it once: rows then come by key, and a key's row is found
    // without a pass over the rows.
    bool ByKeys() const { return m_byKeys; }
    // Reads the whole order (the keys, or the count), so KnownRows is the list's length.
    void LoadAll();
    // Reads on in the whole order for about budgetMs, so a caller on the event loop can read a long list's order
    // between the user's input rather than holding it; true once the order is whole. The read's statement stays
    // open between the slices (a read lock): a read begun over a second ago is finished at once.
    bool LoadSome(int budgetMs);
    // The rows read so far, moved out: the query holds none after. Letting a few thousand rows go costs about what
    // reading them did, which a caller may rather do off the screen's thread. Their values are numbers, texts,
    // byte arrays and nulls only.
    QList<QVariantList> TakeRows();
    // With the whole order read: rows first..last (0-based) of blocks not read yet, a few around them, and not the
    // rest of their blocks: what a screen shows, read by their keys before it is drawn. The rest of such a block is
    // read with it when a row outside is looked at.
    void ReadRows(long first, long last);
    // The stored value of a row and column (0-based); a null QVariant beyond the rows.
    QVariant Value(long row, int column);
    // COUNT(*) of the source, for counts shown to the user.
    long TotalCount();
    // COUNT(*) of a SELECT on a connection, counted as a paged list counts its rows.
    static long TotalCountOf(const std::shared_ptr<cConnection> &connection, const QString &sql,
                             const QVariantList &params = {});

    // The first row (0-based) from fromRow on (in the direction given) whose column, shown as the grid shows it
    // with the format, matches the text regardless of case; -1 when none. Run in SQL over the list's order, so
    // rows never fetched are found too.
    long FindRow(const QString &field, const QString &text, long fromRow, const FindSpec &spec,
                 const QString &format = {});
    // The first row whose column holds the value; -1 when none.
    long RowOfValue(const QString &field, const QVariant &value);
    // The row of each key text of the list's key column (the first row of a repeated key), -1 for a key not in
    // the list; over a long list with a unique key it reads the whole order once and no row blocks. Without a key
    // column every answer is -1.
    QList<long> RowsOfKeys(const QStringList &keys);

    // The text a list cell shows for a stored value: numbers as Qt writes them, "Currency" in the Japanese
    // currency format ("￥15,000"), Null as "".
    static QString DisplayText(const QVariant &value, const QString &format = {});
    // The case folding both the grid's find and the SQL find use.
    static QString Fold(const QString &text);
    // The text with %, _ and the escape character \ escaped for LIKE ... ESCAPE '\'.
    static QString EscapeLike(const QString &text);

private:
    struct Block
    {
        long first = 0; // the place in the block of rows[0]
        QList<QVariantList> rows;
        quint64 used = 0;
    };
    void ensureConnection();
    void readFields();
    void loadOrder();
    bool readOrder(qint64 budgetNs);
    const QVariantList *row(long r);
    // Block b, or by keys only its rows first..end-1 (places in the block).
    void fetchBlock(long b, long first = 0, long end = kBlock);
    QVariant keyAt(long r) const;
    QString orderedSql() const;

    std::shared_ptr<cConnection> m_conn;
    QString m_sql;
    QVariantList m_params;
    QString m_key;
    QList<Term> m_terms;
    QStringList m_fields;
    bool m_fieldsRead = false;
    bool m_open = false;
    bool m_complete = false;
    bool m_byKeys = false;
    bool m_orderAtOpen = false;
    bool m_orderOnSource = false;
    long m_rows = 0;
    // With m_byKeys: the keys in the list's order, as numbers when every one is a whole number.
    QList<QVariant> m_keys;
    std::vector<qint64> m_wholeKeys;
    // With m_byKeys: m_wholeKeys rises, so a key's row is its place there (m_numberRows is then empty).
    bool m_keysRising = false;
    // With m_byKeys and only whole-number keys: each key and its row, sorted by key.
    std::vector<std::pair<qint64, long>> m_numberRows;
    QHash<long, Block> m_blocks;
    quint64 m_tick = 0;
    // The whole order's keys while they are read in slices.
    struct OrderRead;
    std::unique_ptr<OrderRead> m_reading;
};
