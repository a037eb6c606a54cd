/*
 * Decides whether the building form holds changes that are not yet in the database, and words the
 * messages about them. IsTouChanged drives the check: it reads the column names of 棟マスタ, loads the
 * stored row when asked to, and passes both to FirstFieldDifference, which compares column by
 * column under the rule TouFields gives each one. For a stored building it also runs
 * MemberDifference on the work table of member properties. Either result makes the form count as
 * changed. The database is only read here, and AskDiscard is a separate question for the caller to
 * put.
 */
#include "buildings/TouChanged.h"

#include "buildings/TouFields.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/RecordFields.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"

namespace TouChanged {
namespace {
// The save trims every white space, the full-width blank included: so does the comparison with what it stored.
QString trimmed(const QString &s)
{
    return s.trimmed();
}

double number(const QVariant &v)
{
    return Vb::NumberOf(v);
}

// Text made only of blanks counts as no value, the same as null.
bool hasValue(const QVariant &v)
{
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

QString numberText(double n)
{
    return RecordFields::ShownAsNumber(n);
}

// -1 for anything not above -1.
double displayNo(double n)
{
    // Keeps numbers at or below -1 equal to each other, so -1 and -6 do not count as a difference.
    return n > -1 ? n : -1;
}
} // namespace

std::optional<Difference> FirstFieldDifference(const cTouForm &f, const QStringList &columns, const TouRow *stored,
                                               const QString &kumiai)
{
    using TouFields::Compare;
    // One bit for each building kind: kind 2 gives 4, which is tested against the field's kinds
    // mask. A kind outside 0 to 4 gives 0, so no column is compared and the result is no
    // difference.
    const int kindBit = f.mSyubetu >= 0 && f.mSyubetu <= 4 ? 1 << f.mSyubetu : 0;
    for (const QString &col : columns) {
        const TouFields::Field *field = TouFields::ByColumn(col);
        if (!field || field->compare == Compare::None || !(field->kinds & kindBit))
            continue;
        // Without a stored row ref stays invalid, and each case below supplies what a new building
        // is expected to hold.
        const QVariant ref = stored ? (*stored)(col) : QVariant();
        Difference d;
        d.column = col;
        bool differs = false;
        switch (field->compare) {
        case Compare::None:
            continue;
        case Compare::Syumoku:
            // The item text is compared only while the kind combo agrees with the form's kind;
            // otherwise the column is passed over.
            if (f.kindCombo != f.mSyubetu)
                continue;
            d.screen = trimmed(f.syumoku);
            // A null QString equals an empty one, so a blank box on a new building is no
            // difference.
            d.reference = stored ? trimmed(ref.toString()) : QString();
            differs = d.screen != d.reference;
            break;
        case Compare::Text:
            d.screen = trimmed(f.Text(field->control));
            d.reference = stored ? trimmed(ref.toString()) : QString();
            differs = d.screen != d.reference;
            break;
        case Compare::Kumiai:
            d.screen = trimmed(f.Text(field->control));
            // A new building is expected to hold the kumiai passed in, not an empty box.
            d.reference = stored ? trimmed(ref.toString()) : kumiai;
            differs = d.screen != d.reference;
            break;
        case Compare::BuiltDate: {
            const QString y = trimmed(f.Text(TouCtl::txtTikuY));
            const QString m = trimmed(f.Text(TouCtl::txtTikuM));
            // Both parts are needed: 2005 and 4 give "2005/4", while a year alone gives an empty
            // text. The comparison is on text, so "2005/04" would differ from "2005/4".
            d.screen = !y.isEmpty() && !m.isEmpty() ? y + u'/' + m : QString();
            d.reference = stored ? trimmed(ref.toString()) : QString();
            differs = d.screen != d.reference;
            break;
        }
        case Compare::DisplayNo: {
            // The control's tag is one higher than the stored number: tag 3 matches a stored 2. A
            // tag of 0 gives -1, which is also what a new building is expected to have.
            const double s = displayNo(number(f.Tag(field->control)) - 1);
            const double rv = stored ? displayNo(number(ref)) : -1;
            d.screen = numberText(s);
            d.reference = numberText(rv);
            differs = s != rv;
            break;
        }
        case Compare::Minutes: {
            const QString box = f.Text(field->control);
            // Here an empty box and 0 are different things, unlike in the Number case: a stored 0
            // against an empty box is a change. Values are compared as numbers only when both
            // sides have one.
            d.screenHasValue = !box.isEmpty();
            d.referenceHasValue = stored && hasValue(ref);
            if (d.screenHasValue)
                d.screen = numberText(number(box));
            if (d.referenceHasValue)
                d.reference = numberText(number(ref));
            differs = d.screenHasValue != d.referenceHasValue || (d.screenHasValue && number(box) != number(ref));
            break;
        }
        case Compare::Number: {
            const QString box = f.Text(field->control);
            // An empty box stands for 0, so it equals a stored 0 and the reference of a new
            // building.
            const double s = box.isEmpty() ? 0 : number(box);
            const double rv = stored ? number(ref) : 0;
            d.screen = numberText(s);
            d.reference = numberText(rv);
            differs = s != rv;
            break;
        }
        case Compare::Photo: {
            // A photo flag is compared only against a stored value; a new building or an empty
            // column is skipped.
            if (!stored || !hasValue(ref))
                continue;
            const bool s = f.mPhotoKokaiRecord[std::size_t(field->index)];
            const bool rv = number(ref) != 0;
            d.screen = s ? QStringLiteral("True") : QStringLiteral("False");
            d.reference = rv ? QStringLiteral("True") : QStringLiteral("False");
            differs = s != rv;
            break;
        }
        }
        if (differs) {
            if (!d.screenHasValue)
                d.screen.clear();
            if (!d.referenceHasValue)
                d.reference.clear();
            return d;
        }
    }
    return std::nullopt;
}

QString MemberDifference(cDatabase &db, qint32 touNo, const QString &workTable)
{
    // A table name cannot be bound as a parameter, so it is quoted into the statement.
    const QString work = MainDb::QuoteName(workTable);
    QList<qint64> stored;
    {
        cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 物件番号 FROM 棟物件 WHERE 棟番号 = ?"), {touNo});
        while (!rs.Eof()) {
            stored << qint64(number(rs.Field(QStringLiteral("物件番号"))));
            rs.MoveNext();
        }
    }
    // Counts the members still in the list. With 3 stored members and 5 work rows, 2 of them
    // flagged 1, both sides are 3 and the check goes on.
    const qint64 working =
        db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + work + QStringLiteral(" WHERE 削除フラグ<>1")).toLongLong();
    if (working != stored.size())
        return QStringLiteral("一覧に追加された物件が保存されていません。");
    // Equal counts can hide an exchange: stored 1 and 2, work rows 1, 2 (flagged) and 3 also count
    // 2 each. The flag of each stored member reveals it.
    for (qint64 n : stored) {
        const QVariant flag =
            db.Scalar(QStringLiteral("SELECT 削除フラグ FROM ") + work + QStringLiteral(" WHERE 物件番号=?"), {n});
        if (hasValue(flag) && number(flag) != 0)
            return QStringLiteral("一覧から物件が削除され保存されていません。");
    }
    return {};
}

QString MemberDiagnostic(const QString &touNoText, const QString &reason)
{
    return QStringLiteral("棟番号=") + touNoText + QStringLiteral("\n変更内容：") + reason;
}

QString FieldDiagnostic(const QString &touNoText, const Difference &d)
{
    // A missing value leaves the brackets empty, while a present but empty text shows 0, so the
    // two can be told apart.
    auto len = [](const QString &v, bool has) { return has ? QString::number(v.size()) : QString(); };
    return QStringLiteral("棟番号=") + touNoText + QStringLiteral("\n項目=") + d.column + QStringLiteral("\n参照値(") +
           len(d.reference, d.referenceHasValue) + QStringLiteral(")=") + d.reference + QStringLiteral("\n変更値(") +
           len(d.screen, d.screenHasValue) + QStringLiteral(")=") + d.screen;
}

bool IsTouChanged(const cTouForm &f, bool storedMode, const QString &kumiai, const QString &workTable,
                  const std::function<bool()> &ctrlDown)
{
    bool changed = false;
    Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            QStringList columns;
            {
                // Used only for the field names, which set the order of comparison; no row is read
                // from it.
                cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=0"));
                for (int i = 0; i < rs.FieldCount(); ++i)
                    columns << rs.FieldName(i);
            }
            std::optional<Difference> diff;
            QString reason;
            const QString touText = f.Text(TouCtl::txtTouNo);
            if (storedMode) {
                // An empty building number, like a number with no row below, leaves the result at
                // unchanged.
                if (touText.isEmpty())
                    return;
                bool whole = false;
                const qint64 touNo = touText.trimmed().toLongLong(&whole);
                if (!whole)
                    Err::Raise(13, Err::StandardDescription(13), QStringLiteral("IsTouChanged"));
                QHash<QString, QVariant> values;
                {
                    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=?"), {touNo});
                    if (rs.Eof())
                        return;
                    for (const QString &c : columns)
                        values.insert(c, rs.Field(c));
                }
                // The row reads from values by reference, so values must outlive the comparison. A
                // column not in it yields an invalid QVariant.
                const TouRow row = [&values](const QString &c) { return values.value(c); };
                diff = FirstFieldDifference(f, columns, &row, kumiai);
                reason = MemberDifference(db, qint32(touNo), workTable);
            } else {
                diff = FirstFieldDifference(f, columns, nullptr, kumiai);
            }
            changed = diff.has_value() || !reason.isEmpty();
            // The key is asked for only after a change is found, and an empty ctrlDown is allowed.
            // The member reason takes precedence; when it is empty, changed being true guarantees
            // that diff holds a value.
            if (changed && ctrlDown && ctrlDown())
                Prompt::MsgBox(reason.isEmpty() ? FieldDiagnostic(touText, *diff) : MemberDiagnostic(touText, reason),
                               Mb::OKOnly);
        },
        [&](const TvError &e) {
            Prompt::MsgBox(Err::DataText(e), Mb::Exclamation);
            changed = true;
        });
    return changed;
}

bool AskDiscard(const QString &firstLine)
{
    const QString text = firstLine + QStringLiteral("\nこのまま操作を続行すると変更した情報は失われます。\n\n"
                                                    "操作を中止する場合は「いいえ」をクリックしてください。");
    return Prompt::MsgBox(text, Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("変更内容未登録")) ==
           Mb::Yes;
}
} // namespace TouChanged
