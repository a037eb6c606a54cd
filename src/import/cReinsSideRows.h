#pragma once
#include <QString>
#include <array>

class cDatabase;
class cReinsList;

// The small routines that both REINS record writers share: the new property number, the four road and the four
// expense rows every stored property has, and the date texts built from list cells. Database failures raise, so
// the writer fails the whole row instead of keeping half of it.
class cReinsSideRows
{
public:
    using Texts4 = std::array<QString, 4>;

    // The next 物件番号 from 共通定義マスタ (left one higher); -1 when the table has no row. Call it inside the
    // run's transaction.
    static qint32 TakeNewBukkenNo(const cDatabase &db);

    // Rows 0-3 of B_物件接道 for the property, added or overwritten, also with empty texts.
    static void WriteRoadRows(const cDatabase &db, qint32 bukkenNo, const Texts4 &directions, const Texts4 &widths,
                              const Texts4 &kinds, const Texts4 &positions, const Texts4 &frontages);
    // Adds the rows 0-3 of 諸費用マスタ the property lacks (単位 "円"); rows that exist stay as they are.
    static void WriteExpenseRows(const cDatabase &db, qint32 bukkenNo);

    // "YYYY/MM/DD" from an era year-month ("R02/05") and a 旬 (empty counts as 下旬); empty when the year-month
    // is not six characters. A non-numeric year or month raises 13.
    static QString DeliveryDate(const QString &yearMonth, const QString &jun);
    static QString DeliveryDateFromCells(const cReinsList &list, int row, int yearMonthCol, int junCol);
    // "yyyy/mm" from "H05/03"; empty for an empty text or an unknown era letter.
    static QString EraToWesternYearMonth(const QString &text);
};
