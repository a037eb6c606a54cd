#include "import/cCsvFields.h"

#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/Numbering.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"

#include <QRegularExpression>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

float NumberOr(const QVariant &v, float fallback)
{
    if (v.isNull() || !v.isValid())
        return fallback;
    return Vb::IsNumeric(v) ? float(Vb::CDbl(v)) : fallback;
}

cRecordset OpenSideRow(const cDatabase &db, const char *table, qint32 no, int order)
{
    return db.OpenRecordset(S("SELECT * FROM ") + S(table) + S(" WHERE 物件番号=? AND 表示順=?"), {no, order});
}

// Adds the row or edits the one found, sets its fields and stores it; a failure drops the pending edit and raises.
template <class Fill> void WriteSideRow(const cDatabase &db, const char *table, qint32 no, int order, Fill fill)
{
    cRecordset rs = OpenSideRow(db, table, no, order);
    try {
        if (rs.Eof()) {
            rs.AddNew();
            rs.SetField(S("物件番号"), no);
            rs.SetField(S("表示順"), order);
        } else {
            rs.Edit();
        }
        fill(rs);
        rs.Update();
    } catch (const TvError &) {
        if (rs.Mode() != cRecordset::EditNone)
            rs.CancelUpdate();
        throw;
    }
}

} // namespace

namespace cCsvFields {

bool TestPattern(const QString &text, const QString &pattern)
{
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    return re.isValid() && re.match(text).hasMatch();
}

void LoadStoredRoadsAndExpenses(const cDatabase &db, qint32 bukkenNo, RoadRows &roads, ExpenseRows &expenses)
{
    for (int k = 0; k < 4; ++k) {
        roads[k] = RoadRow();
        cRecordset road = OpenSideRow(db, "B_物件接道", bukkenNo, k);
        if (!road.Eof()) {
            roads[k].種別 = road.Text(S("種別"));
            roads[k].方向 = road.Text(S("方向"));
            roads[k].位置指定 = road.Text(S("位置指定"));
            roads[k].幅員 = NumberOr(road.Field(S("幅員")), 0);
            roads[k].接面 = NumberOr(road.Field(S("接面")), 0);
        }
        expenses[k] = ExpenseRow();
        cRecordset expense = OpenSideRow(db, "諸費用マスタ", bukkenNo, k);
        if (!expense.Eof()) {
            expenses[k].諸費用名 = expense.Text(S("諸費用名"));
            expenses[k].諸費用額 = NumberOr(expense.Field(S("諸費用額")), 0);
        }
    }
}

void WriteRoadRow(const cDatabase &db, qint32 bukkenNo, const RoadRows &roads)
{
    for (int k = 0; k < 4; ++k)
        WriteSideRow(db, "B_物件接道", bukkenNo, k, [&](cRecordset &rs) {
            rs.SetField(S("種別"), roads[k].種別);
            rs.SetField(S("方向"), roads[k].方向);
            rs.SetField(S("位置指定"), roads[k].位置指定);
            rs.SetField(S("幅員"), double(roads[k].幅員));
            rs.SetField(S("接面"), double(roads[k].接面));
        });
}

void WriteExpenseRow(const cDatabase &db, qint32 bukkenNo, const ExpenseRows &expenses)
{
    for (int k = 0; k < 4; ++k)
        WriteSideRow(db, "諸費用マスタ", bukkenNo, k, [&](cRecordset &rs) {
            rs.SetField(S("諸費用名"), expenses[k].諸費用名);
            rs.SetField(S("諸費用額"), double(expenses[k].諸費用額));
            rs.SetField(S("単位"), S("円"));
        });
}

QString EraToWesternYearMonth(const QString &era, const QString &western)
{
    if (era.isEmpty())
        return western;
    int offset = 0;
    switch (era.at(0).unicode()) {
    case 'S':
        offset = 1925;
        break;
    case 'H':
        offset = 1988;
        break;
    case 'R':
        offset = 2018;
        break;
    default:
        return western;
    }
    return QString::number(Vb::CInt(era.mid(1, 2)) + offset) + era.mid(3, 3);
}

QString WesternToEraYearMonth(const QString &western, const QString &era)
{
    if (western.isEmpty() || western.startsWith(u'H') || western.startsWith(u'R') || western.startsWith(u'S'))
        return era;
    const QString f = Vb::Format(western, S("yyyy/mm"));
    const int year = Vb::CInt(f.left(4));
    const QString month = f.right(2);
    const int m = Vb::CInt(month);
    QChar letter;
    int eraYear = 0;
    if (year < 2019 || (year == 2019 && m < 5)) {
        letter = year <= 1988 ? u'S' : u'H';
        eraYear = year <= 1988 ? year - 1925 : year - 1988;
    } else {
        letter = u'R';
        eraYear = year - 2018;
    }
    return letter + QString::number(eraYear).rightJustified(2, u'0') + u'/' + month;
}

qint32 MadoriCode(const cDatabase &db, const QString &layout, double rooms)
{
    const QString name = WidthConv::ToNarrow(Vb::Trim(layout));
    const qint32 count = qint32(Vb::Round(rooms));
    if (name.isEmpty() || count <= 0)
        return -1;
    const QVariant no = db.Scalar(S("SELECT 間取番号 FROM B_間取マスタ WHERE 間取=?"), {name});
    if (no.isNull() || !no.isValid())
        return -1;
    return (count - 1) * 100 + Vb::CLng(no);
}

qint32 TakeNewBukkenNo(const cDatabase &db)
{
    return Numbering::TakeCounter(db, S("物件番号"));
}

qint32 TakeNewGyosyaNo(const cDatabase &db)
{
    return Numbering::MaxPlusOne(db, S("業者マスタ"), S("業者No"));
}

} // namespace cCsvFields
