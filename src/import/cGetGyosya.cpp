/*
 * Turns the broker cells of one property row into a 業者No. The first non-empty search cell decides:
 * its text is looked up in 業者マスタ, and when no record holds it a new broker is inserted from the
 * cells that the list has for that side. The new number is read before the insert uses it, so both
 * steps belong in one transaction. Only the query texts are kept between calls.
 */
#include "import/cGetGyosya.h"

#include "core/Clock.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "data/EditStamp.h"
#include "data/Numbering.h"
#include "data/cDatabase.h"
#include "data/cStatement.h"
#include "import/cReinsList.h"

#include <QHash>

namespace {

using Utf8Text::S;

} // namespace

qint32 cGetGyosya::GetGyosya(const cDatabase &db, const cReinsList &list, int row, bool moto) const
{
    struct Field
    {
        const QString &key;
        const char *column;
    };
    // Search order; the web address is stored but never searched.
    const Field fields[] = {{moto ? GyosyaTel : KyakuGyosyaTel, "業者Tel"},
                            {moto ? GyosyaName : KyakuGyosyaName, "業者名"},
                            {moto ? GyosyaFax : KyakuGyosyaFax, "業者Fax"},
                            {moto ? GyosyaEmail : KyakuGyosyaEmail, "業者Email"},
                            {moto ? GyosyaKeitai : KyakuGyosyaKeitai, "携帯電話"}};
    // A key left empty, or one the list has no column for, counts as absent. That differs from a
    // column whose cell is empty: the insert below leaves out the first and stores the second as
    // empty text.
    const auto cell = [&](const QString &key, bool &present) {
        const int col = key.isEmpty() ? -1 : list.ColIndex(key);
        present = col >= 0;
        return present ? list.TextMatrix(row, col) : QString();
    };
    const Field *search = nullptr;
    QString value;
    for (const Field &f : fields) {
        bool present = false;
        value = cell(f.key, present);
        if (present && !value.isEmpty()) {
            search = &f;
            break;
        }
    }
    if (!search)
        return -1;
    // A column name from the table above; the cell is a bound value, blanks and apostrophes as written. The text
    // is made once per column: a run asks for every row.
    thread_local QHash<const char *, QString> lookups;
    // The hash key is the literal's address, not its text; literals live as long as the program,
    // so an address keeps meaning the same column.
    auto lookup = lookups.constFind(search->column);
    if (lookup == lookups.cend())
        lookup = lookups.insert(search->column, QStringLiteral("SELECT 業者No FROM 業者マスタ WHERE ") +
                                                    S(search->column) + QStringLiteral("=? LIMIT 1"));
    // A telephone that is not stored ends the search: the name is not tried next. 業者種別 takes no
    // part, so the client side can find a listing broker.
    const QVariant found = db.Scalar(*lookup, {value});
    if (found.isValid() && !found.isNull())
        return Vb::CLng(found);

    const qint32 next = Numbering::MaxPlusOne(db, QStringLiteral("業者マスタ"), QStringLiteral("業者No"));
    // 32767 is still given out; 32768 raises before anything is inserted.
    if (next > 32767)
        Err::Raise(6, QStringLiteral("オーバーフローしました。"), QStringLiteral("cGetGyosya"));
    QStringList cols{QStringLiteral("業者No"), QStringLiteral("業者種別")};
    QVariantList values{next, moto ? 1 : 2};
    const Field stored[] = {
        {moto ? GyosyaName : KyakuGyosyaName, "業者名"}, {moto ? GyosyaTel : KyakuGyosyaTel, "業者Tel"},
        {moto ? GyosyaFax : KyakuGyosyaFax, "業者Fax"},  {moto ? GyosyaEmail : KyakuGyosyaEmail, "業者Email"},
        {moto ? GyosyaURL : KyakuGyosyaURL, "URL"},      {moto ? GyosyaKeitai : KyakuGyosyaKeitai, "携帯電話"}};
    for (const Field &f : stored) {
        bool present = false;
        const QString text = cell(f.key, present);
        if (present) {
            cols << S(f.column);
            values << text;
        }
    }
    cols << QStringLiteral("編集日");
    values << EditStamp::Text(Clock::Now());
    // Column names from the table above only; every cell a bound value.
    cStatement(*db.Connection(),
               QStringLiteral("INSERT INTO 業者マスタ (") + cols.join(u',') + QStringLiteral(") VALUES (") +
                   QStringList(cols.size(), QStringLiteral("?")).join(u',') + u')',
               values, cStatement::Access::Write)
        .Exec();
    return next;
}
