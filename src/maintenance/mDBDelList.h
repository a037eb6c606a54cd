#pragma once
#include "brokers/mAgentQuery.h"
#include "data/cPagedQuery.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// The 物件番号 of the property last opened from a list in a one-property window.
extern qint32 gOpenedBukkenNo;

// The two lists of the data maintenance window: their column sets, the texts their cells show for the stored
// values, the colours of each kind and the broker list statements. Sorts and runs read the stored values; only
// the shown text is turned into a name here.
namespace mDBDelList {

enum class Text {
    Plain,    // the value as text, Null empty
    Positive, // the value when it reads as a number above 0, else empty
    Date,     // "YY/MM/DD"
    Class,    // ClassText
    Publish,  // PublishText
    Kind,     // GyosyaKindText
    None,     // always empty
};

struct Column
{
    QString key;   // the caption, the key the code finds the column by
    QString field; // the column of the list query it shows (empty: none)
    int width = 900;
    int align = 9;      // cells: 1 left, 4 centre, 7 right, 9 the grid's own
    int fixedAlign = 9; // the header cell
    bool hidden = false;
    bool keyCell = false; // the record's key: the cells pale red, the hand pointer over them
    Text text = Text::Plain;
};

// The columns from 1 on of the property list (27) and of the broker list (11); column 0 is the grid's running
// number. The property list's railway and station columns carry the program's captions.
QList<Column> PropertyColumns(const QString &trainName, const QString &stationName, int bCodeMode, int walkMode);
QList<Column> BrokerColumns();

QString ClassText(qint64 code);
QString PublishText(bool flag);
QString GyosyaKindText(qint64 code);
// The text a cell of the column shows for a stored value.
QString CellText(Text text, const QVariant &value);

// The alternate-row colour of the property list and the back colour of the kind box for a kind index (0-5).
struct KindColours
{
    QColor rows;
    QColor combo;
};
KindColours ColoursOfKind(int kindIndex);

// The broker list statement of a broker-kind entry (0 元付, 1 客付, 2 オーナー, others as 0).
mAgentQuery::BoundSql GyosyaListSQL(int entry);
// The broker list's defaults for its sort: "業者名フリガナ,業者No" ascending.
QString GyosyaDefaultItems();
// The sort keys of the broker list: the items with 業者名フリガナ and 業者No appended where the items' text does
// not contain them. Items that are no columns of 業者マスタ are left out (they come from the settings and from
// the header texts).
QStringList GyosyaSortKeys(const QString &items);

// What the grid runs: a SELECT of the list's fields under their column keys over the list query, with the sort
// terms renamed to the column keys; a sort field the column set lacks is carried along as an extra column
// (named by the field) so the order can be kept.
struct Shown
{
    QString sql;
    QList<cPagedQuery::Term> terms;
    QStringList extra; // the carried sort fields, to hide
};
Shown ListSelect(const QString &source, const QList<cPagedQuery::Term> &terms, const QList<Column> &columns,
                 const QString &keyField);
// The property list's paged list: the list query (SELECT ... ORDER BY ...) under the column set as ListSelect
// makes it, keyed by keyField; the carried sort fields in extra.
std::unique_ptr<cPagedQuery> PropertyList(const QString &query, const QList<Column> &columns, const QString &keyField,
                                          QStringList &extra);

// The sort item a header click on the property list leaves in the window's builder: the field behind the
// captioned columns (沿線, 駅名, 公開オプション), the header itself otherwise, and nothing (empty) for 特色 and メモ.
QString RememberedSortItem(const QString &header, const QString &trainName, const QString &stationName);

// The marks a mouse release on the 選択 column gives: from the smaller to the larger of the press row and the
// release row, never above row 1.
struct RowRange
{
    int from = 1;
    int to = 0;
};
RowRange MarkRange(int pressRow, int releaseRow);
// Where a column dropped at position to lands: positions 0 and 1 hold the running number and 選択.
int DropTarget(int to);

} // namespace mDBDelList
