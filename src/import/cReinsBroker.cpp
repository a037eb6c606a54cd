/*
 * Matches an incoming row's broker to a record of 業者マスタ, adding one when no record fits, and
 * rewrites two kinds of cell text into stored wording. FindOrAddListingBroker settles the next
 * free number first, searches by a single key column, then either inserts a record or updates the
 * one it found, stamping both with the same row time. The two text helpers use no database and
 * keep no state.
 */
#include "import/cReinsBroker.h"

#include "core/Clock.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "data/EditStamp.h"
#include "data/Numbering.h"
#include "data/cDatabase.h"
#include "data/cStatement.h"

#include <QHash>

namespace {

using Utf8Text::S;

// The run's time, or the clock's for a run without one.
QDateTime StampTime(const QDateTime &now)
{
    return now.isValid() ? now : Clock::Now();
}

} // namespace

qint32 cReinsBroker::FindOrAddListingBroker(const cDatabase &db, const QString &name, const QString &tel,
                                            const QString &email, const QString &memo, const QString &fax,
                                            const QString &address, std::optional<qint32> *maxNo, const QDateTime &now)
{
    if (tel.isEmpty() && name.isEmpty())
        return -1;
    qint32 next = 0;
    if (maxNo && maxNo->has_value()) {
        // With *maxNo at 120 the candidate is 121. The caller's 120 stays until an insert has gone
        // through, so a broker that is found uses up no number.
        next = **maxNo + 1;
    } else {
        next = Numbering::MaxPlusOne(db, QStringLiteral("業者マスタ"), QStringLiteral("業者No"));
        if (maxNo)
            *maxNo = next - 1;
    }
    // Called only for its raise; the result is dropped. It tests the highest number in use, so at
    // 32767 a known broker can still be found, while the insert below raises on 32768.
    Vb::CInt(next - 1); // the stored numbers are 16-bit

    const char *keyColumn = "業者名";
    QString key = name;
    if (!tel.isEmpty()) {
        keyColumn = "業者Tel";
        key = tel;
    } else if (!fax.isEmpty()) {
        keyColumn = "業者Fax";
        key = fax;
    } else if (!email.isEmpty()) {
        keyColumn = "業者Email";
        key = email;
    }
    // The key column is one of the four above; the key a bound value. The text is made once per column: a run
    // asks for every row.
    thread_local QHash<const char *, QString> lookups;
    // The hash compares the pointer, not the text, which works because keyColumn points to one of
    // the literals above.
    auto lookup = lookups.constFind(keyColumn);
    if (lookup == lookups.cend())
        lookup = lookups.insert(
            keyColumn, S("SELECT rowid, 業者No, 業者種別, 業者Tel, 業者Fax, 業者Email, 住所 FROM 業者マスタ WHERE %1=? "
                         "ORDER BY 業者No LIMIT 1")
                           .arg(S(keyColumn)));
    cStatement found(*db.Connection(), *lookup, {key});
    if (!found.Next()) {
        const short number = Vb::CInt(next);
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者Fax, 住所, 業者Email, 業者種別, 業者メモ, "
                     "編集日) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {number, name, tel, fax, address, email, 1, memo, EditStamp::Text(StampTime(now))});
        if (maxNo)
            *maxNo = std::max<qint32>(**maxNo, number);
        return number;
    }
    const QVariantList row = found.Row();
    // The row has been copied out, so the select is closed before the updates below write to the
    // same table.
    found.Reset();
    const QVariant rowid = row.at(0);
    const short number = Vb::CInt(row.at(1));
    const QVariant kind = row.at(2);
    if (!kind.isNull()) {
        const int k = kind.toInt();
        // 2, 4 and 6 become 3, 5 and 7; a NULL or another kind stays as it is.
        if (k == 2 || k == 4 || k == 6)
            EditStamp::Write(db, QStringLiteral("業者マスタ"), QStringLiteral("rowid"), rowid,
                             {{QStringLiteral("業者種別"), k + 1}}, StampTime(now));
    }
    const std::pair<const char *, const QString *> fills[] = {
        {"業者Tel", &tel}, {"業者Fax", &fax}, {"業者Email", &email}, {"住所", &address}};
    // Index 3 + i relies on the SELECT naming these four columns in the same order as fills. A
    // value goes in only where an empty string is stored, not over a NULL.
    for (int i = 0; i < 4; ++i) {
        const auto &[column, value] = fills[i];
        const QVariant &stored = row.at(3 + i);
        if (value->isEmpty() || stored.isNull() || !stored.toString().isEmpty())
            continue;
        // The column is one of the four above.
        EditStamp::Write(db, QStringLiteral("業者マスタ"), QStringLiteral("rowid"), rowid, {{S(column), *value}},
                         StampTime(now));
    }
    return number;
}

QString cReinsBroker::MapStructureCode(const QString &text)
{
    static const struct
    {
        const char *from, *to;
    } table[] = {
        {"1", "木造"},
        {"2", "ブロック造"},
        {"ブロック", "ブロック造"},
        {"3", "鉄骨造"},
        {"4", "鉄筋ｺﾝｸﾘｰﾄ造"},
        {"ＲＣ", "鉄筋ｺﾝｸﾘｰﾄ造"},
        {"5", "鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
        {"ＳＲＣ", "鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
        {"鉄骨", "鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
        {"6", "ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {"ＰＣ", "ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {"7", "鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {"ＨＰＣ", "鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {"ＡＬＣ", "気泡ｺﾝｸﾘｰﾄ造"},
        {"9", "その他"},
    };
    // The whole cell must equal an entry, so "8" or a full name such as "木造" falls through and
    // comes back unchanged.
    for (const auto &entry : table)
        if (text == S(entry.from))
            return S(entry.to);
    return text;
}

QString cReinsBroker::FormatYearMonthText(const QString &text)
{
    if (text.isEmpty())
        return {};
    return Vb::Format(text, QStringLiteral("yyyy/mm"));
}
