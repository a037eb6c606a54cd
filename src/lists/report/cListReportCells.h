#pragma once
#include "data/cDatabase.h"

#include <QSet>
#include <QString>

class cRecordset;

// The text of one cell of a printed list: the record's value of a print item, or the value the report derives
// for it (areas in tsubo, joined addresses, lease terms, image marks, the serial number), with its unit, code
// labels and number formats. Failures (an item that is no column of the record set) raise TvError.
class cListReportCells
{
public:
    // reportType: the list's code (0 物件一覧 … 7 客付業者一覧); softMode: the domain letter ("B").
    cListReportCells(const cDatabase &db, int reportType, const QString &softMode);
    // The same on a connection of its own.
    cListReportCells(int reportType, const QString &softMode);

    // Call before the cells of each record: its image marks are read again on its first mark cell.
    void BeginRecord() { m_marksLoaded = false; }
    // serial is the document's counter, advanced by every "通し番号" cell.
    QString FormatCellText(const QString &item, const cRecordset &rs, long &serial);

    // Items that are made by the report rather than read from the record set.
    static bool IsDerived(const QString &item);
    // The 画像マスタ kind and order an image-mark item asks for; false for an item that is no image mark. A mark
    // name the report does not know ("写真21有無") asks for the first slot's image.
    static bool ImageMark(const QString &item, int &kind, int &order);
    // "B" + "k": the letter of a property kind; empty for another kind.
    static QString GetKindLetter(int kind);

private:
    QString imagePresence(const QString &item, const cRecordset &rs);
    QString stepFive(const QString &item, const QString &column, QString text, const QString &unit,
                     const cRecordset &rs) const;

    cDatabase m_db;
    int m_type;
    QString m_soft;
    bool m_marksLoaded = false;
    QSet<int> m_marks; // kind * 1000 + order of the current record's images
};
