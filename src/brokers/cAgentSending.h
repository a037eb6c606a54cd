#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TvError;

// One row of the broker list as a sending reads it (rows from 1). A marked row is one whose selection cell shows
// "■"; the list is read once into these rows, so the sending needs no grid.
struct cListedBroker
{
    int row = 0;
    QString no, name, tel, fax, email;
    bool marked = false;
};

// A ticked row of a sending list (rows from 1) with its 物件番号 text.
struct cTickedRow
{
    int row = 0;
    QString key;
};

// A sending list as a sending reads it: its ticked rows in row order (taken from the list's model, so rows never
// scrolled to are not read), the cells of a row by column key, and the untick of a row.
class IAgentSendingList
{
public:
    virtual ~IAgentSendingList() = default;
    // The rows, the header row included.
    virtual int RowCount() const = 0;
    virtual QList<cTickedRow> TickedRows() const = 0;
    virtual bool HasColumn(const QString &key) const = 0;
    // "" for a column the list does not have.
    virtual QString Cell(int row, const QString &key) const = 0;
    virtual void Untick(int row) = 0;
};

// What the broker master's sendings decide and do without a window: the ticked rows, the brokers a send date goes
// on and its stamping, and the check of the ticked properties before a sending. Questions and messages go
// through the prompt service.
namespace cAgentSending {

// The ticked rows of a list over the database from the marked keys and the rows they stand at (-1 for a key no
// longer listed): the listed ones, in row order.
QList<cTickedRow> TickedFromKeys(const QStringList &keys, const QList<long> &rows);
// The 物件番号 of each ticked row: its cell when the list shows the column, else the row's key.
QList<qint32> TickedNumbers(const IAgentSendingList &list);

// The brokers a sending's date goes on: the marked brokers of the list on the 客付業者 tab (tab 1) of the main
// window (open mode 0), else the shown broker when its number text is a whole number.
QList<qint32> StampNumbers(int tab, int openMode, const QList<cListedBroker> &brokers, const QString &shownNo);
// Mode 1 メール送信日, 2 FAX送信日: today by the program clock on the brokers, in one transaction; the date text
// ("yyyy/MM/dd"). Errors reach the caller with nothing stamped.
QString StampSendDate(int mode, const QList<qint32> &numbers);

// The ticked properties that no longer exist are told under title ("<keyCaption>：<key>は「削除」されています！！")
// and unticked; true when there was one. baseQuery is the list query the properties are read through; bCodeMode 1
// tells a property by its 物件コード cell.
bool UntickDeletedRows(IAgentSendingList &list, const QString &baseQuery, const QString &keyCaption, int bCodeMode,
                       const QString &title, const std::function<void(const TvError &)> &onError);

} // namespace cAgentSending
