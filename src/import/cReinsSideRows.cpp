#include "import/cReinsSideRows.h"

#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/Numbering.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mShellTvFormat.h"
#include "import/cReinsList.h"

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

QVariant ColumnDefault(const char *table, const char *column)
{
    const Schema::ColumnDef *def = Schema::FindColumn(S(table), S(column));
    return def ? def->defaultValue : QVariant();
}

// A leading number taken as a Single must be positive to be stored; else the column keeps its default.
QVariant PositiveOrDefault(const QString &text, const char *column)
{
    const double value = Vb::Val(text);
    if (Vb::Sng(value) > 0)
        return value;
    return ColumnDefault("B_物件接道", column);
}

} // namespace

qint32 cReinsSideRows::TakeNewBukkenNo(const cDatabase &db)
{
    return Numbering::TakeCounter(db, S("物件番号"));
}

void cReinsSideRows::WriteRoadRows(const cDatabase &db, qint32 bukkenNo, const Texts4 &directions, const Texts4 &widths,
                                   const Texts4 &kinds, const Texts4 &positions, const Texts4 &frontages)
{
    for (int i = 0; i < 4; ++i) {
        cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件接道 WHERE 物件番号=? AND 表示順=?"), {bukkenNo, i});
        if (rs.Eof()) {
            rs.AddNew();
            rs.SetField(S("物件番号"), bukkenNo);
        } else {
            rs.Edit();
        }
        rs.SetField(S("表示順"), i);
        rs.SetField(S("方向"), Vb::Trim(directions[i]));
        rs.SetField(S("幅員"), PositiveOrDefault(widths[i], "幅員"));
        rs.SetField(S("種別"), Vb::Trim(kinds[i]));
        rs.SetField(S("位置指定"), Vb::Trim(positions[i]));
        rs.SetField(S("接面"), PositiveOrDefault(frontages[i], "接面"));
        rs.Update();
    }
}

void cReinsSideRows::WriteExpenseRows(const cDatabase &db, qint32 bukkenNo)
{
    for (int i = 0; i < 4; ++i) {
        cRecordset rs = db.OpenRecordset(S("SELECT * FROM 諸費用マスタ WHERE 物件番号=? AND 表示順=?"), {bukkenNo, i});
        if (!rs.Eof())
            continue;
        rs.AddNew();
        rs.SetField(S("物件番号"), bukkenNo);
        rs.SetField(S("表示順"), i);
        rs.SetField(S("諸費用名"), ColumnDefault("諸費用マスタ", "諸費用名"));
        rs.SetField(S("諸費用額"), ColumnDefault("諸費用マスタ", "諸費用額"));
        rs.SetField(S("単位"), S("円"));
        rs.Update();
    }
}

QString cReinsSideRows::DeliveryDate(const QString &yearMonth, const QString &jun)
{
    const QString ym = Vb::Trim(yearMonth);
    QString year;
    QString month;
    if (ym.size() == 6) {
        const int offset = ym.startsWith(QLatin1Char('R')) ? 2018 : 1988;
        year = QString::number(Vb::CInt(ym.mid(1, 2)) + offset);
        month = ym.right(2);
    }
    QString j = Vb::Trim(jun);
    if (j.isEmpty())
        j = S("下旬");
    if (year.isEmpty() || month.isEmpty())
        return {};
    return mShellTv::JunToDate(year, month, j);
}

QString cReinsSideRows::DeliveryDateFromCells(const cReinsList &list, int row, int yearMonthCol, int junCol)
{
    return DeliveryDate(list.TextMatrix(row, yearMonthCol), list.TextMatrix(row, junCol));
}

QString cReinsSideRows::EraToWesternYearMonth(const QString &text)
{
    if (text.isEmpty())
        return {};
    int offset = 0;
    switch (text.at(0).unicode()) {
    case 'R':
        offset = 2018;
        break;
    case 'H':
        offset = 1988;
        break;
    case 'S':
        offset = 1925;
        break;
    case 'T':
        offset = 1911;
        break;
    default:
        return {};
    }
    return QString::number(Vb::CInt(text.mid(1, 2)) + offset) + text.mid(3, 3);
}
