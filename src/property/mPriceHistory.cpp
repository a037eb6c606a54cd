/*
 * Reads, adds, rewrites and deletes the price-change rows of 価格履歴マスタ, and turns price texts into
 * numbers and back. No connection or row is kept between calls, so a row can change or vanish
 * between the caller's read and its save. Write meets this by comparing the stored row with the
 * one read earlier, inside one transaction. Write and Remove leave the property's edit date alone,
 * so a caller that wants it renewed calls StampEditDate as well.
 */
#include "property/mPriceHistory.h"

#include "core/Clock.h"
#include "core/VbCompat.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "property/EstEditStamp.h"
#include "property/EstFieldRules.h"

namespace mPriceHistory {

namespace {
const QString kTable = QStringLiteral("価格履歴マスタ");

// A null column reads as 0, false or an empty text, the same as the defaults of Row. Stored rows
// reach callers and Write's comparison through this one conversion, so two reads of an unchanged
// row compare equal.
Row ReadRow(const cRecordset &rs)
{
    Row r;
    r.id = rs.Field(QStringLiteral("ID")).toInt();
    r.date = rs.Field(QStringLiteral("日付")).toString();
    r.bukkenNo = rs.Field(QStringLiteral("物件No")).toInt();
    r.attribute = rs.Field(QStringLiteral("属性")).toInt();
    r.before = rs.Field(QStringLiteral("金額変更前")).toDouble();
    r.after = rs.Field(QStringLiteral("金額")).toDouble();
    r.unit = rs.Field(QStringLiteral("単位")).toString();
    r.hp = rs.Field(QStringLiteral("HP掲載")).toInt() != 0;
    r.comment = rs.Field(QStringLiteral("コメント")).toString();
    return r;
}

cDatabase Open()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}
} // namespace

// Both outputs stay untouched for any other attribute, so the result must be tested before they
// are used.
bool AttributeWords(qint32 attribute, QString &unit, QString &word)
{
    if (attribute == 1) {
        unit = QStringLiteral("円");
        word = QStringLiteral("賃料");
        return true;
    }
    if (attribute == 2) {
        unit = QStringLiteral("万円");
        word = QStringLiteral("価格");
        return true;
    }
    return false;
}

// An entered "0" and a text such as "abc" both give 0; a caller that must tell them apart has to
// check the text itself.
double PriceValue(const QString &text)
{
    return Vb::IsGeneralNumber(text) ? Vb::GeneralNumber(text) : 0.;
}

QString PriceText(double value)
{
    return mShellTv::FormatAmount(value);
}

// Zero-padded, year-first dates sort as text in calendar order; ID breaks the tie within one day.
QList<Row> Rows(qint32 bukkenNo, qint32 attribute)
{
    cDatabase db = Open();
    cRecordset rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM 価格履歴マスタ WHERE 物件No=? AND 属性=? ORDER BY 日付 DESC, ID DESC"),
        {bukkenNo, attribute});
    QList<Row> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << ReadRow(rs);
    mShellTv::CloseObjects(db, rs);
    return rows;
}

// Sorted as in Rows, so this is the entry Rows would put first, without fetching the others.
std::optional<Row> Newest(qint32 bukkenNo, qint32 attribute)
{
    cDatabase db = Open();
    cRecordset rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM 価格履歴マスタ WHERE 物件No=? AND 属性=? ORDER BY 日付 DESC, ID DESC LIMIT 1"),
        {bukkenNo, attribute});
    std::optional<Row> row;
    if (!rs.Eof())
        row = ReadRow(rs);
    mShellTv::CloseObjects(db, rs);
    return row;
}

// Unit, HP掲載 and comment don't count: a row that differs only in these is still the same price
// change.
bool SameExists(qint32 bukkenNo, qint32 attribute, double before, double after, const QString &date)
{
    cDatabase db = Open();
    const QVariant n = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 価格履歴マスタ WHERE 物件No=? AND 属性=? AND "
                                                "金額変更前=? AND 金額=? AND 日付=?"),
                                 {bukkenNo, attribute, before, after, date});
    return n.toLongLong() > 0;
}

bool Exists(qint32 bukkenNo, qint32 attribute, qint32 id)
{
    cDatabase db = Open();
    return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 価格履歴マスタ WHERE 物件No=? AND 属性=? AND ID=?"),
                     {bukkenNo, attribute, id})
               .toLongLong() > 0;
}

// The parameter id chooses between adding and rewriting; row.id is not looked at. changed is never
// reset to false here, so the caller must initialise it.
bool Write(const Row &row, qint32 id, const Row *asRead, bool *changed)
{
    cDatabase db = Open();
    // The check and the write see the same row.
    cTransaction tx(db);
    cRecordset rs;
    if (id != 0) {
        // Property and attribute are part of the search, so a rewrite can't move a row to another
        // property or attribute.
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 価格履歴マスタ WHERE 物件No=? AND 属性=? AND ID=?"),
                              {row.bukkenNo, row.attribute, id});
        if (rs.Eof()) {
            mShellTv::CloseObjects(db, rs);
            return false;
        }
        // Row's equality covers every field, so a changed comment alone is enough to refuse.
        // Nothing has been written at this point.
        if (asRead && !(ReadRow(rs) == *asRead)) {
            if (changed)
                *changed = true;
            mShellTv::CloseObjects(db, rs);
            return false;
        }
        rs.Edit();
    } else {
        rs = db.OpenRecordset(kTable);
        rs.AddNew();
    }
    rs.SetField(QStringLiteral("物件No"), row.bukkenNo);
    rs.SetField(QStringLiteral("属性"), row.attribute);
    rs.SetField(QStringLiteral("金額変更前"), row.before);
    rs.SetField(QStringLiteral("金額"), row.after);
    rs.SetField(QStringLiteral("単位"), row.unit);
    rs.SetField(QStringLiteral("日付"), row.date);
    rs.SetField(QStringLiteral("HP掲載"), row.hp);
    rs.SetField(QStringLiteral("コメント"), row.comment);
    // Update stores the fields set above and must come before the Commit that makes them lasting.
    rs.Update();
    tx.Commit();
    mShellTv::CloseObjects(db, rs);
    return true;
}

bool Remove(qint32 bukkenNo, qint32 attribute, qint32 id)
{
    cDatabase db = Open();
    const long n = db.Execute(QStringLiteral("DELETE FROM 価格履歴マスタ WHERE 物件No=? AND 属性=? AND ID=?"),
                              {bukkenNo, attribute, id});
    mShellTv::CloseObjects(db);
    return n > 0;
}

void StampEditDate(qint32 bukkenNo)
{
    cDatabase db = Open();
    EstEditStamp::Write(db, bukkenNo);
    mShellTv::CloseObjects(db);
}

QStringList Comments(const QString &text, bool &none)
{
    QString sql = QStringLiteral("SELECT DISTINCT コメント FROM 価格履歴マスタ");
    QVariantList params;
    if (!text.isEmpty()) {
        // The ESCAPE character lets a % or _ in the typed text stand for itself; only the two
        // outer % are wildcards.
        sql += QStringLiteral(" WHERE コメント LIKE ? ESCAPE '\\'");
        params << (QLatin1Char('%') + cPagedQuery::EscapeLike(text) + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY コメント");
    cDatabase db = Open();
    cRecordset rs = db.OpenRecordset(sql, params);
    // Taken before empty comments are skipped: if the only matching row has an empty comment, none
    // is false although the returned list is empty.
    none = rs.Eof();
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
        if (const QString c = rs.Field(QStringLiteral("コメント")).toString(); !c.isEmpty())
            out << c;
    mShellTv::CloseObjects(db, rs);
    return out;
}

} // namespace mPriceHistory
