/*
 * Writes the rows a property has outside B_物件, four road rows and four expense rows, takes the
 * next property number, and turns the list's date texts into stored ones. Both row writers first
 * ask StoredOrders which 表示順 values the property has and then choose: with none stored, one INSERT
 * adds all four rows, otherwise the positions 0 to 3 are handled one by one. Nothing here opens or
 * commits a transaction, so the rows stand or fall with the one the caller holds. The date
 * functions touch no table.
 */
#include "import/cReinsSideRows.h"

#include "core/JapaneseEra.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "data/Numbering.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cStatement.h"
#include "data/mShellTvFormat.h"
#include "import/cReinsList.h"

#include <QHash>
#include <QSet>

namespace {

using Utf8Text::S;

// A table or column the catalogue lacks gives an invalid QVariant instead of an error.
QVariant ColumnDefault(const char *table, const char *column)
{
    const Schema::ColumnDef *def = Schema::FindColumn(S(table), S(column));
    return def ? def->defaultValue : QVariant();
}

// A leading number taken as a Single must be positive to be stored; else the column keeps its default.
QVariant PositiveOrDefault(const QString &text, const char *column)
{
    const double value = Vb::Val(text);
    // The test uses the Single but the Double is returned, so a value that rounds to 0 in single
    // precision counts as not positive. "4.5" gives 4.5; an empty text gives 0 and therefore the
    // default.
    if (Vb::Sng(value) > 0)
        return value;
    // Looked up once and kept, because these two columns are asked for with every road row.
    static const QVariant width = ColumnDefault("B_物件接道", "幅員");
    static const QVariant frontage = ColumnDefault("B_物件接道", "接面");
    if (qstrcmp(column, "幅員") == 0)
        return width;
    if (qstrcmp(column, "接面") == 0)
        return frontage;
    return ColumnDefault("B_物件接道", column);
}

} // namespace

qint32 cReinsSideRows::TakeNewBukkenNo(const cDatabase &db)
{
    return Numbering::TakeCounter(db, QStringLiteral("物件番号"));
}

namespace {
// The 表示順 of the property's rows in a side table keyed by 物件番号 and 表示順.
QSet<int> StoredOrders(const cDatabase &db, const char *table, qint32 bukkenNo)
{
    // Made once per table: every row of a run asks.
    thread_local QHash<const char *, QString> texts;
    // The key is the address of the table name, not its characters, so callers must pass string
    // literals; a reused buffer could find another table's query.
    auto it = texts.constFind(table);
    if (it == texts.cend())
        it =
            texts.insert(table, QStringLiteral("SELECT 表示順 FROM ") + S(table) + QStringLiteral(" WHERE 物件番号=?"));
    QSet<int> orders;
    cStatement q(*db.Connection(), *it, {bukkenNo});
    while (q.Next())
        orders.insert(q.Value(0).toInt());
    return orders;
}
} // namespace

void cReinsSideRows::WriteRoadRows(const cDatabase &db, qint32 bukkenNo, const Texts4 &directions, const Texts4 &widths,
                                   const Texts4 &kinds, const Texts4 &positions, const Texts4 &frontages)
{
    const QSet<int> stored = StoredOrders(db, "B_物件接道", bukkenNo);
    // The order of these five values is fixed: it follows the columns after 表示順 in both INSERTs
    // and the indexes 0 to 4 of the update below.
    const auto rowValues = [&](int i) {
        return QVariantList{Vb::Trim(directions[i]), PositiveOrDefault(widths[i], "幅員"), Vb::Trim(kinds[i]),
                            Vb::Trim(positions[i]), PositiveOrDefault(frontages[i], "接面")};
    };
    if (stored.isEmpty()) {
        // A new property's four rows in one statement.
        QVariantList all;
        // Seven values a row (number, position and the five row values) make 28, one for each
        // placeholder of the statement.
        all.reserve(4 * 7);
        for (int i = 0; i < 4; ++i) {
            all << bukkenNo << i;
            for (const QVariant &v : rowValues(i))
                all << MainDb::NormalizeBool(v);
        }
        static const QString four =
            S("INSERT INTO B_物件接道 (物件番号, 表示順, 方向, 幅員, 種別, 位置指定, 接面) VALUES (?, ?, ?, ?, ?, "
              "?, ?), (?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?)");
        db.Execute(four, all);
        return;
    }
    // Some positions exist already. With 0 and 2 stored, 1 and 3 are inserted and 0 and 2 are
    // updated.
    for (int i = 0; i < 4; ++i) {
        const QVariantList values = rowValues(i);
        if (!stored.contains(i)) {
            QVariantList row = {bukkenNo, i};
            for (const QVariant &v : values)
                row << MainDb::NormalizeBool(v);
            db.Execute(
                S("INSERT INTO B_物件接道 (物件番号, 表示順, 方向, 幅員, 種別, 位置指定, 接面) VALUES (?, ?, ?, ?, "
                  "?, ?, ?)"),
                row);
            continue;
        }
        cRecordset rs =
            db.OpenRecordset(QStringLiteral("SELECT * FROM B_物件接道 WHERE 物件番号=? AND 表示順=?"), {bukkenNo, i});
        // StoredOrders has reported this position, so Edit is the usual branch. If the query finds
        // nothing after all, the row is added and then needs its 物件番号 too.
        if (rs.Eof()) {
            rs.AddNew();
            rs.SetField(QStringLiteral("物件番号"), bukkenNo);
        } else {
            rs.Edit();
        }
        rs.SetField(QStringLiteral("表示順"), i);
        rs.SetField(QStringLiteral("方向"), values[0]);
        rs.SetField(QStringLiteral("幅員"), values[1]);
        rs.SetField(QStringLiteral("種別"), values[2]);
        rs.SetField(QStringLiteral("位置指定"), values[3]);
        rs.SetField(QStringLiteral("接面"), values[4]);
        rs.Update();
    }
}

void cReinsSideRows::WriteExpenseRows(const cDatabase &db, qint32 bukkenNo)
{
    const QSet<int> stored = StoredOrders(db, "諸費用マスタ", bukkenNo);
    // Both defaults go through NormalizeBool once here, so the INSERTs below bind them directly.
    static const QVariant name = MainDb::NormalizeBool(ColumnDefault("諸費用マスタ", "諸費用名"));
    static const QVariant amount = MainDb::NormalizeBool(ColumnDefault("諸費用マスタ", "諸費用額"));
    if (stored.isEmpty()) {
        // A new property's four rows in one statement.
        static const QVariant yen = QStringLiteral("円");
        static const QString four =
            S("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?, ?, ?, ?, ?), (?, ?, "
              "?, ?, ?), (?, ?, ?, ?, ?), (?, ?, ?, ?, ?)");
        QVariantList all;
        all.reserve(4 * 5);
        for (int i = 0; i < 4; ++i)
            all << bukkenNo << i << name << amount << yen;
        db.Execute(four, all);
        return;
    }
    // Only the missing positions are added: with 0 and 1 stored, 2 and 3 are inserted and the
    // amounts of the first two survive an overwrite.
    for (int i = 0; i < 4; ++i) {
        if (stored.contains(i))
            continue;
        db.Execute(QStringLiteral(
                       "INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?, ?, ?, ?, ?)"),
                   {bukkenNo, i, name, amount, QStringLiteral("円")});
    }
}

QString cReinsSideRows::DeliveryDate(const QString &yearMonth, const QString &jun)
{
    const QString ym = Vb::Trim(yearMonth);
    QString year;
    QString month;
    // The six characters are the era letter, two digits of the year, a separator that is not
    // checked, and two digits of the month. "R02/05" gives the year 2020 and the month "05".
    if (ym.size() == 6) {
        // Any letter but R counts as 平成.
        const int base = *JapaneseEra::StoredYearBase(ym.at(0), u"R", JapaneseEra::OtherLetter::Heisei);
        year = QString::number(Vb::CInt(ym.mid(1, 2)) + base);
        month = ym.right(2);
    }
    QString j = Vb::Trim(jun);
    if (j.isEmpty())
        j = QStringLiteral("下旬");
    // Both parts are still empty when the text did not have six characters, so "2020/05" with its
    // seven ends here.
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
    // Unlike DeliveryDate, an unknown letter is not taken for 平成 here: only R, H, S and T are
    // accepted and the rest gives an empty text.
    return JapaneseEra::StoredToWesternYearMonth(text, u"RHST", JapaneseEra::OtherLetter::None).value_or(QString());
}
