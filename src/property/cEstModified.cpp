/*
 * Decides whether the form holds edits that would be lost. IsRecordModified builds a list of
 * snapshot items from the source query's columns and fills it with the stored property's values,
 * or with a new property's when the mode is 1. FieldPhase then turns each field's control into a
 * value by that field's compare rule and looks for the first difference, and ImagePhase does the
 * same for the publication flags and the map's member flag. Either finding makes the answer true.
 * Nothing is written to the form or the database here.
 */
#include "property/cEstModified.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/SysLib.h"
#include "data/cSQLStringX.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "property/cEstContext.h"
#include "property/cEstFields.h"
#include "property/cEstFormState.h"
#include "property/cEstRecord.h"
#include "property/cEstSnapshot.h"

namespace {
using Form = cEstFormState;

// Current-value rules for the text of a control.
QVariant TextRule(const QString &t)
{
    return Vb::Trim(t);
}
QVariant NumberRule(const QString &t)
{
    return Vb::NumberOf(t);
}
QVariant GroupedRule(const QString &t)
{
    // Formatting first removes the grouping, so "1,200" is compared as 1200.
    return Vb::NumberOf(Vb::Format(t, QStringLiteral("General Number")));
}
QVariant DateRule(const QString &t)
{
    // A valid date is brought to one text form, so "2024/5/3" and "2024/05/03" both become
    // "24/05/03". Text that is no date is compared as typed, apart from outer blanks.
    if (Vb::IsDate(t))
        return Vb::Format(Vb::CDate(Vb::Trim(t)), QStringLiteral("yy/mm/dd"));
    return TextRule(t);
}
QVariant NumberOrNull(const QString &t)
{
    // An empty box gives null rather than 0, which lets Differs, called with nullRule for this
    // case, tell "nothing entered" from an entered zero.
    return t.isEmpty() ? QVariant() : NumberRule(t);
}
QVariant NumberOrMinusOne(const QString &t, bool plain)
{
    if (t.isEmpty())
        return -1.0;
    return plain ? NumberRule(t) : GroupedRule(t);
}
// The tag holds a display number plus one, as the reader stores it: "5" gives 4, while "0" and an
// empty tag give -1, meaning no selection.
QVariant TagPosition(const QString &tag)
{
    if (tag.isEmpty())
        return -1.0;
    const double n = Vb::NumberOf(tag);
    return n > -1 ? n - 1 : -1.0;
}

// Rule C; with nullRule both sides null are the same and exactly one null is a difference.
bool Differs(const QVariant &stored, const QVariant &current, bool nullRule)
{
    // Without nullRule a null on either side ends the comparison as equal, so a stored null
    // against typed text is not reported.
    if (stored.isNull() || current.isNull()) {
        if (!nullRule)
            return false;
        return stored.isNull() != current.isNull();
    }
    // Two numbers compare by value, so an integer 5 equals 5.0. A number against a text is a
    // difference even if both read the same, so each compare rule has to yield the type its item
    // is stored in.
    const bool sn = Vb::IsNumberType(stored), cn = Vb::IsNumberType(current);
    if (sn && cn)
        return Vb::NumberOf(stored) != Vb::NumberOf(current);
    if (sn != cn)
        return true;
    return stored.toString() != current.toString();
}

// Text for the diagnostic box; the comparison itself does not use it.
QString ValueText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (Vb::IsNumberType(v))
        return Vb::CStr(v.toDouble());
    return v.toString();
}

// The current value of a field as the modified check compares it.
QVariant Current(const Form &f, const cEstFields::Field &field)
{
    using cEstFields::Compare;
    // The same field can sit in different controls depending on the property kind, so the control
    // is looked up for the kind in mSyubetu.
    const EstCtl::Control ctl = field.ControlFor(f.mSyubetu);
    switch (field.compare) {
    case Compare::Text:
    case Compare::Item:
        return TextRule(f.Text(ctl));
    case Compare::Number:
        return NumberRule(f.Text(ctl));
    case Compare::Grouped:
        return GroupedRule(f.Text(ctl));
    case Compare::Date:
        return DateRule(f.Text(ctl));
    case Compare::NumberOrNull:
        return NumberOrNull(f.Text(ctl));
    case Compare::MinusOneGrouped:
        return NumberOrMinusOne(f.Text(ctl), false);
    case Compare::MinusOnePlain:
        return NumberOrMinusOne(f.Text(ctl), true);
    case Compare::TagPosition:
        return TagPosition(f.C(ctl).Tag);
    case Compare::Checked:
        return f.Checked(ctl);
    case Compare::ListIndex:
        return double(f.ListIndex(ctl));
    case Compare::Option:
        return double(f.GetKoukaiOption());
    case Compare::CheckCode:
        return f.CheckCode(ctl);
    case Compare::Delivery: {
        const QString y = Vb::Trim(f.Text(EstCtl::txtHikiY));
        const QString m = Vb::Trim(f.Text(EstCtl::txtHikiM));
        const QString j = Vb::Trim(f.Text(EstCtl::cobHiki));
        // A delivery date needs year, month and the part of the month. With one of them missing
        // the value is empty, which FieldPhase does not count as a change.
        if (y.isEmpty() || m.isEmpty() || j.isEmpty())
            return QString();
        return mShellTv::JunToDate(y, m, j);
    }
    case Compare::BuildYearMonth: {
        const QString y = Vb::Trim(f.Text(EstCtl::txtTikuY));
        const QString m = Vb::Trim(f.Text(EstCtl::txtTikuM));
        return y.isEmpty() || m.isEmpty() ? QString() : y + QLatin1Char('/') + m;
    }
    case Compare::AsShown:
        return f.Text(ctl);
    case Compare::OwnCompany:
        return f.Checked(ctl) ? 1.0 : 0.0;
    case Compare::None:
        break;
    }
    return {};
}

struct Finding
{
    QString item;
    QVariant stored, current;
};

// Goes through the items in order and returns at the first difference. Items with no field entry,
// with no compare rule or not meant for the current kind are passed over.
std::optional<Finding> FieldPhase(const cEstContext &ctx, const cEstSnapshot &items, bool stored)
{
    const Form &f = ctx.form;
    for (const cEstSnapshotItem &item : items) {
        const cEstFields::Field *field = cEstFields::Find(item.Name);
        if (!field || field->compare == cEstFields::Compare::None || !field->AppliesTo(f.mSyubetu))
            continue;
        // These fields are compared only while the kind shown in the list is still the kind the
        // form was set up for.
        if (field->compare == cEstFields::Compare::Item && f.ListIndex(EstCtl::cmbSyubetu) != f.mSyubetu)
            continue;
        // A field the user left as the read filled it is unchanged, whatever its text makes of the stored value.
        if (stored && f.UnchangedSinceRead(field->Controls(f.mSyubetu)))
            continue;
        const QVariant cur = Current(f, *field);
        // Delivery dates skip Differs: they count only when the boxes give a complete date that is
        // not the stored text. Boxes the reader left empty for a date already past therefore raise
        // no question.
        if (field->compare == cEstFields::Compare::Delivery) {
            if (!cur.toString().isEmpty() && cur.toString() != item.Value.toString())
                return Finding{item.Name, item.Value, cur};
            continue;
        }
        if (Differs(item.Value, cur, field->compare == cEstFields::Compare::NumberOrNull))
            return Finding{item.Name, item.Value, cur};
    }
    return std::nullopt;
}

// The image slots' publication flags against their origins (counted only for slots with a stored row), then the
// map's member flag against the stored one.
std::optional<SlotDifference> ImagePhase(const cEstContext &ctx, const cDatabase &db, qint32 number, bool compare,
                                         bool hasImages)
{
    const Form &f = ctx.form;
    const cImageSlots &s = f.Slots;
    std::optional<SlotDifference> found;
    auto text = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    if (compare && hasImages) {
        auto pages = [&](const QVector<cImageSlots::PhotoPage> &cur, const QVector<cImageSlots::PhotoPage> &org,
                         const QString &label) -> bool {
            int n = 1;
            // Pages are compared up to the shorter of the two lists, so a page without its
            // counterpart is not looked at.
            for (int p = 0; p < cur.size() && p < org.size(); ++p) {
                for (int c = 0; c < 5; ++c) {
                    if (cur[p][c] == org[p][c]) {
                        ++n;
                        continue;
                    }
                    // A changed flag counts only if the slot has an image row. The query runs just
                    // for slots that differ, so an unchanged form costs none here.
                    if (cEstRecord::ImageRecordExists(db, cImageSlots::GetPhotoSlotNumber(p, c), number)) {
                        found = SlotDifference{label.arg(n), text(org[p][c]), text(cur[p][c])};
                        return true;
                    }
                }
            }
            return false;
        };
        auto plans = [&](const cImageSlots::MadoriTable &cur, const cImageSlots::MadoriTable &org,
                         const QString &label) -> bool {
            int n = 1;
            for (int p = 0; p < 2; ++p) {
                for (int c = 0; c < 2; ++c) {
                    if (cur[p][c] == org[p][c]) {
                        ++n;
                        continue;
                    }
                    if (cEstRecord::ImageRecordExists(db, cImageSlots::GetMadoriSlotNumber(p, c), number)) {
                        found = SlotDifference{label.arg(n), text(org[p][c]), text(cur[p][c])};
                        return true;
                    }
                }
            }
            return false;
        };
        auto movie = [&](bool cur, bool org, const QString &label) -> bool {
            if (cur != org && cEstRecord::ImageRecordExists(db, 10, number)) {
                found = SlotDifference{label, text(org), text(cur)};
                return true;
            }
            return false;
        };
        // The || chain stops at the first group that reports a difference, and found keeps that
        // one; the value of the whole expression is not used.
        pages(s.mPhotoKokai, s.mPhotoKokaiOrigin, QStringLiteral("写真%1")) ||
            pages(s.mPhotoKaiin, s.mPhotoKaiinOrigin, QStringLiteral("写真%1画像公開")) ||
            plans(s.mMadoriKokai, s.mMadoriKokaiOrigin, QStringLiteral("間取%1")) ||
            plans(s.mMadoriKaiin, s.mMadoriKaiinOrigin, QStringLiteral("間取%1画像公開")) ||
            movie(s.mMovieKokai, s.mMovieKokaiOrigin, QStringLiteral("動画")) ||
            movie(s.mMovieKaiin, s.mMovieKaiinOrigin, QStringLiteral("動画画像公開"));
    }
    // This check also runs in mode 1 when a number is shown. A difference here replaces an image
    // difference found above.
    if (!f.Text(EstCtl::txtBukkenNo).isEmpty() && SysLib::HasLatLong(number)) {
        const bool storedKaiin = SysLib::IsLatLongMemberPublic(number);
        if (storedKaiin != f.GoogleMapKaiin)
            found = SlotDifference{QStringLiteral("GoogleMap公開"), text(storedKaiin), text(f.GoogleMapKaiin)};
    }
    return found;
}

// A null value and its length show as nothing.
QString Length(const QString &text, bool isNull)
{
    return isNull ? QString() : QString::number(text.size());
}

void ShowDiagnostic(const QString &number, const QString &item, const QString &stored, bool storedNull,
                    const QString &current, bool currentNull)
{
    Prompt::MsgBox(QStringLiteral("物件番号=") + number + QStringLiteral("\r\n項目=") + item +
                       QStringLiteral("\r\n参照値(") + Length(stored, storedNull) + QStringLiteral(")=") + stored +
                       QStringLiteral("\r\n変更値(") + Length(current, currentNull) + QStringLiteral(")=") + current,
                   Mb::OKOnly, QString());
}
} // namespace

namespace cEstModified {

// True means there are edits to lose. Besides the comparison itself, an empty number box or a
// property no longer stored gives false in modes 2 and 3, and a database error is shown and
// normally gives true, so that the caller asks rather than drops edits.
bool IsRecordModified(cEstContext &ctx, int mode)
{
    const cEstFormState &f = ctx.form;
    bool settled = false;
    try {
        cSQLStringX local;
        // The context's query source is used when there is one, otherwise a local default that
        // lives as long as this call.
        const cSQLStringX &sql = ctx.mSQLString ? *ctx.mSQLString : local;
        cEstSnapshot items;
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        {
            // This query serves to learn the columns; the values to compare with are filled in by
            // ReadStoredValues later.
            cRecordset columns =
                db.OpenRecordset(sql.SourceQuery(QStringLiteral("mod0")) + QStringLiteral(" WHERE 物件番号=0"));
            cEstSnapshotBuilder::BuildSnapshotItems(items, columns);
            mShellTv::CloseObjects(db, columns);
        }
        const QString noText = f.Text(EstCtl::txtBukkenNo);
        const qint32 number = qint32(Vb::NumberOf(noText));
        bool hasImages = false;
        const bool stored = mode != 1;
        if (!stored) {
            // Null rows ask for the values of a new property, so an untouched new form compares as
            // unmodified.
            cEstSnapshotBuilder::ReadStoredValues(items, nullptr, nullptr, nullptr, ctx.form.mDefaultKumiai);
        } else {
            if (noText.isEmpty())
                return false;
            mShellTv::OpenMainDatabase(db);
            // The class tag set by the reader selects the source query: 0 takes mod0, any other
            // class mod1.
            const QString key =
                Vb::NumberOf(f.C(EstCtl::cobClass).Tag) == 0 ? QStringLiteral("mod0") : QStringLiteral("mod1");
            // The number goes in as a value of its column's type.
            cRecordset rs = db.OpenRecordset(sql.SourceQuery(key) + QStringLiteral(" WHERE 物件番号=?"), {number});
            cRecordset roads[4], costs[4];
            for (int i = 0; i < 4; ++i) {
                roads[i] = db.OpenRecordset(QStringLiteral("SELECT * FROM B_物件接道 WHERE 物件番号=? AND 表示順=?"),
                                            {number, i});
                costs[i] = db.OpenRecordset(QStringLiteral("SELECT * FROM 諸費用マスタ WHERE 物件番号=? AND 表示順=?"),
                                            {number, i});
            }
            {
                cRecordset img = db.OpenRecordset(
                    QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND (種類=1 OR 種類=2 OR 種類=5)"),
                    {number});
                // Lets ImagePhase skip all its flag comparisons for a property without images.
                hasImages = !img.Eof();
            }
            if (rs.Eof()) {
                settled = true;
                return false;
            }
            const cRecordset *r[4] = {&roads[0], &roads[1], &roads[2], &roads[3]};
            const cRecordset *c[4] = {&costs[0], &costs[1], &costs[2], &costs[3]};
            cEstSnapshotBuilder::ReadStoredValues(items, &rs, r, c, ctx.form.mDefaultKumiai);
        }

        // Both phases run even when the first finds something, since either result is enough; the
        // diagnostic below prefers the field.
        const std::optional<Finding> field = FieldPhase(ctx, items, stored);
        const std::optional<SlotDifference> slot = ImagePhase(ctx, db, number, stored, hasImages);
        db.Close();
        if (!field && !slot)
            return false;
        // With Ctrl held down the item and its two values are shown first. The answer stays true
        // either way.
        if (ctx.IsCtrlKeyDown && ctx.IsCtrlKeyDown()) {
            if (field)
                ShowDiagnostic(noText, field->item, ValueText(field->stored), field->stored.isNull(),
                               ValueText(field->current), field->current.isNull());
            else
                ShowDiagnostic(noText, slot->item, slot->storedValue, false, slot->currentValue, false);
        }
        return true;
    } catch (const TvError &e) {
        Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString());
        return !settled;
    }
}
} // namespace cEstModified
