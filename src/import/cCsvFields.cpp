/*
 * Carries the four road rows and four expense rows of a property between the database and fixed
 * arrays, and adds the text, date and number helpers of a CSV import. Loading fills both arrays
 * and can report which 表示順 were stored; the writers take those flags, or query them, to choose
 * between INSERT and UPDATE. A property with no stored row gets all four in one statement, any
 * other is written row by row. Values are bound as parameters, while table and column names come
 * from constants in the code. Between calls only the compiled patterns and the fixed SQL texts are
 * kept.
 */
#include "import/cCsvFields.h"

#include "core/JapaneseEra.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/Numbering.h"
#include "data/cDatabase.h"
#include "data/cStatement.h"

#include <QHash>
#include <QRegularExpression>

namespace {

using Utf8Text::S;

float NumberOr(const QVariant &v, float fallback)
{
    // Null must be caught before the numeric test, so that an empty column gives the fallback.
    // Text that is not a number ends there too.
    if (v.isNull() || !v.isValid())
        return fallback;
    return Vb::IsNumeric(v) ? float(Vb::CDbl(v)) : fallback;
}

// The 表示順 0-3 a property has rows of in a side table.
cCsvFields::StoredOrders StoredOrdersOf(const cDatabase &db, const char *table, qint32 no)
{
    // The braces set all four flags to false; without them the array would start with undefined
    // values.
    cCsvFields::StoredOrders found{};
    cStatement q(*db.Connection(),
                 QStringLiteral("SELECT 表示順 FROM ") + S(table) + QStringLiteral(" WHERE 物件番号=?"), {no});
    while (q.Next()) {
        const qint64 order = q.Value(0).toLongLong();
        // A 表示順 outside 0-3 has no place in the array and is passed over, so such rows are neither
        // reported nor overwritten.
        if (order >= 0 && order < 4)
            found[size_t(order)] = true;
    }
    return found;
}

// Adds the row of 表示順 order or overwrites the one stored, with the given columns and values.
void WriteSideRow(const cDatabase &db, const char *table, qint32 no, int order, bool stored, const QStringList &cols,
                  QVariantList values)
{
    QString sql;
    if (stored) {
        sql = QStringLiteral("UPDATE ") + S(table) + QStringLiteral(" SET ") + cols.join(QStringLiteral("=?, ")) +
              QStringLiteral("=? WHERE 物件番号=? AND 表示順=?");
        // The values follow the order of the question marks: the columns first, then the two keys
        // of the WHERE clause.
        values << no << order;
    } else {
        sql = QStringLiteral("INSERT INTO ") + S(table) + QStringLiteral(" (物件番号, 表示順, ") +
              cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?, ?") +
              QString(QStringLiteral(", ?")).repeated(cols.size()) + u')';
        // Prepending the order first and the property number second puts the number in front: {a,
        // b} becomes {no, order, a, b}, as the column list asks.
        values.prepend(order);
        values.prepend(no);
    }
    cStatement(*db.Connection(), sql, values, cStatement::Access::Write).Exec();
}

// A new property's four rows of a side table in one statement: 物件番号, 表示順 0-3, then each row's values.
QString FourRowsSql(const char *table, const QStringList &cols)
{
    // One group holds two keys and the columns: five columns give 7 marks, so the whole statement
    // binds 28 values.
    const QString one = QStringLiteral("(?, ?") + QString(QStringLiteral(", ?")).repeated(cols.size()) + u')';
    return QStringLiteral("INSERT INTO ") + S(table) + QStringLiteral(" (物件番号, 表示順, ") +
           cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ") +
           QStringList(4, one).join(QStringLiteral(", "));
}

void InsertFourRows(const cDatabase &db, const QString &sql, qint32 no, qsizetype cols,
                    const std::array<QVariantList, 4> &rows)
{
    QVariantList values;
    values.reserve(4 * (2 + cols));
    // Streaming a list into a QVariantList appends its elements one by one, so the values stay
    // flat and match the marks of FourRowsSql. Each row must hold exactly cols values.
    for (int k = 0; k < 4; ++k)
        values << no << k << rows[size_t(k)];
    cStatement(*db.Connection(), sql, values, cStatement::Access::Write).Exec();
}

} // namespace

namespace cCsvFields {

bool TestPattern(const QString &text, const QString &pattern)
{
    // Compiled once per pattern: a run tests the same few patterns on every row.
    thread_local QHash<QString, QRegularExpression> compiled;
    auto it = compiled.find(pattern);
    if (it == compiled.end()) {
        // The cache is emptied at 64 patterns to bound its size. This drops the iterator found
        // above, which the insert then replaces.
        if (compiled.size() >= 64)
            compiled.clear();
        it = compiled.insert(pattern, QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
    }
    // An invalid pattern is cached as well, so it is not compiled again on each row.
    return it->isValid() && it->match(text).hasMatch();
}

void LoadStoredRoadsAndExpenses(const cDatabase &db, qint32 bukkenNo, RoadRows &roads, ExpenseRows &expenses,
                                StoredOrders *roadOrders, StoredOrders *expenseOrders)
{
    // Both arrays are reset first, so nothing of a previous property remains. An expense row that
    // is not stored keeps the amount -1, while a stored one without a readable amount becomes 0.
    roads = RoadRows();
    expenses = ExpenseRows();
    StoredOrders roadsFound{}, expensesFound{};
    {
        // The inner block ends the road query before the expense query starts.
        cStatement q(*db.Connection(),
                     QStringLiteral("SELECT 表示順, 種別, 方向, 位置指定, 幅員, 接面 FROM B_物件接道 WHERE 物件番号=?"),
                     {bukkenNo});
        while (q.Next()) {
            const qint64 k = q.Value(0).toLongLong();
            if (k < 0 || k > 3)
                continue;
            roadsFound[size_t(k)] = true;
            RoadRow &r = roads[size_t(k)];
            r.種別 = q.Value(1).toString();
            r.方向 = q.Value(2).toString();
            r.位置指定 = q.Value(3).toString();
            r.幅員 = NumberOr(q.Value(4), 0);
            r.接面 = NumberOr(q.Value(5), 0);
        }
    }
    cStatement q(*db.Connection(),
                 QStringLiteral("SELECT 表示順, 諸費用名, 諸費用額 FROM 諸費用マスタ WHERE 物件番号=?"), {bukkenNo});
    while (q.Next()) {
        const qint64 k = q.Value(0).toLongLong();
        if (k < 0 || k > 3)
            continue;
        expensesFound[size_t(k)] = true;
        expenses[size_t(k)].諸費用名 = q.Value(1).toString();
        expenses[size_t(k)].諸費用額 = NumberOr(q.Value(2), 0);
    }
    if (roadOrders)
        *roadOrders = roadsFound;
    if (expenseOrders)
        *expenseOrders = expensesFound;
}

void WriteRoadRow(const cDatabase &db, qint32 bukkenNo, const RoadRows &roads, const StoredOrders *storedOrders)
{
    // Flags handed in are used without another look at the table. A flag that no longer holds
    // would send an UPDATE to a row that is gone, or an INSERT for one that exists.
    const StoredOrders stored = storedOrders ? *storedOrders : StoredOrdersOf(db, "B_物件接道", bukkenNo);
    static const QStringList cols{QStringLiteral("種別"), QStringLiteral("方向"), QStringLiteral("位置指定"),
                                  QStringLiteral("幅員"), QStringLiteral("接面")};
    static const QString four = FourRowsSql("B_物件接道", cols);
    std::array<QVariantList, 4> rows;
    for (int k = 0; k < 4; ++k) {
        const RoadRow &r = roads[size_t(k)];
        rows[size_t(k)] = {r.種別, r.方向, r.位置指定, double(r.幅員), double(r.接面)};
    }
    // All flags false means no row yet, so one INSERT serves. With {true, false, false, false},
    // row 0 is updated and rows 1 to 3 are inserted.
    if (stored == StoredOrders{}) {
        InsertFourRows(db, four, bukkenNo, cols.size(), rows);
        return;
    }
    for (int k = 0; k < 4; ++k)
        WriteSideRow(db, "B_物件接道", bukkenNo, k, stored[size_t(k)], cols, rows[size_t(k)]);
}

void WriteExpenseRow(const cDatabase &db, qint32 bukkenNo, const ExpenseRows &expenses,
                     const StoredOrders *storedOrders)
{
    const StoredOrders stored = storedOrders ? *storedOrders : StoredOrdersOf(db, "諸費用マスタ", bukkenNo);
    static const QStringList cols{QStringLiteral("諸費用名"), QStringLiteral("諸費用額"), QStringLiteral("単位")};
    static const QString four = FourRowsSql("諸費用マスタ", cols);
    static const QString yen = QStringLiteral("円");
    std::array<QVariantList, 4> rows;
    for (int k = 0; k < 4; ++k) {
        const ExpenseRow &e = expenses[size_t(k)];
        // An entry without an amount is written as -1 and is read back as -1 by the next load.
        rows[size_t(k)] = {e.諸費用名, double(e.諸費用額), yen};
    }
    if (stored == StoredOrders{}) {
        InsertFourRows(db, four, bukkenNo, cols.size(), rows);
        return;
    }
    for (int k = 0; k < 4; ++k)
        WriteSideRow(db, "諸費用マスタ", bukkenNo, k, stored[size_t(k)], cols, rows[size_t(k)]);
}

QString EraToWesternYearMonth(const QString &era, const QString &western)
{
    return JapaneseEra::StoredToWesternYearMonth(era, u"SHR", JapaneseEra::OtherLetter::None).value_or(western);
}

QString WesternToEraYearMonth(const QString &western, const QString &era)
{
    // A text led by an era letter is already in era form, so the caller's era text stands and no
    // date formatting is tried.
    if (western.isEmpty() || western.startsWith(u'H') || western.startsWith(u'R') || western.startsWith(u'S'))
        return era;
    const QString f = Vb::Format(western, QStringLiteral("yyyy/mm"));
    const int year = Vb::CInt(f.left(4));
    const QString month = f.right(2);
    const int m = Vb::CInt(month);
    // The month takes part because an era can change within a year. The era year is padded to two
    // digits, so year 1 is written "01".
    const QChar letter = JapaneseEra::StoredEraOf(year, m).letter;
    const int eraYear = JapaneseEra::StoredEraYear(year, m);
    return letter + QString::number(eraYear).rightJustified(2, u'0') + u'/' + month;
}

qint32 MadoriCode(const cDatabase &db, const QString &layout, double rooms)
{
    const QString name = WidthConv::ToNarrow(Vb::Trim(layout));
    // The count is rounded before the test, so 0.4 rooms becomes 0 and gives -1 without a query.
    const qint32 count = qint32(Vb::Round(rooms));
    if (name.isEmpty() || count <= 0)
        return -1;
    const QVariant no = db.Scalar(QStringLiteral("SELECT 間取番号 FROM B_間取マスタ WHERE 間取=?"), {name});
    if (no.isNull() || !no.isValid())
        return -1;
    // Three rooms and master number 5 give (3 - 1) × 100 + 5 = 205. Codes stay distinct only while
    // the master's numbers are below 100.
    return (count - 1) * 100 + Vb::CLng(no);
}

qint32 TakeNewBukkenNo(const cDatabase &db)
{
    return Numbering::TakeCounter(db, QStringLiteral("物件番号"));
}

qint32 TakeNewGyosyaNo(const cDatabase &db)
{
    return Numbering::MaxPlusOne(db, QStringLiteral("業者マスタ"), QStringLiteral("業者No"));
}

} // namespace cCsvFields
