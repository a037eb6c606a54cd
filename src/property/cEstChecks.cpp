/*
 * Decides whether a property form may be saved, asking the operator or running silently by the
 * mode given to ValidateRecord. That function checks single dates and required fields first, then
 * the delivery, build and lease-end groups in turn, and the first failure or refusal ends it.
 * CheckRequiredFields reads the declared field names from the database and tests each against the
 * cEstFields table through Applies and IsEmpty. Corrections go straight into the form, so those
 * made before a later stop remain.
 */
#include "property/cEstChecks.h"

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "data/SysLib.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "property/cEstFields.h"
#include "property/cEstFormState.h"

namespace {
const QString kTitle = QStringLiteral("物件情報登録");

// Returned as zero-padded text because ValidateRecord compares dates as strings: "2024/03/31"
// sorts before "2024/04/01". Another format here would break the past-date tests.
QString Today()
{
    return Vb::Format(Clock::Today(), QStringLiteral("yyyy/mm/dd"));
}

bool ReadsAsDate(const QString &text)
{
    return Vb::IsDate(text);
}

// Interactive: shows the message; both modes stop.
qint16 Stop(bool interactive, const QString &text)
{
    if (interactive)
        Prompt::MsgBox(text, Mb::OKOnly | Mb::Critical, kTitle);
    return -1;
}

// Interactive: asks; silent: Yes.
bool Agree(bool interactive, const QString &text, int defaultButton)
{
    if (!interactive)
        return true;
    return Prompt::MsgBox(text, Mb::YesNo | Mb::Exclamation | defaultButton, kTitle) == Mb::Yes;
}

using cEstFields::Check;

bool IsEmpty(const cEstFormState &f, const cEstFields::Field &r)
{
    // One field can sit in different controls depending on the property kind, so the control is
    // looked up before the test.
    const EstCtl::Control control = r.ControlFor(f.mSyubetu);
    switch (r.check) {
    case Check::Text:
        return f.Text(control).trimmed().isEmpty();
    // Not trimmed, unlike Text above: a lone space counts as filled here.
    case Check::TextAsShown:
        return f.Text(control).isEmpty();
    case Check::SwitchOff:
        return !f.Checked(control);
    case Check::OptionZero:
        return f.GetKoukaiOption() == 0;
    case Check::NoDate:
        // Text that does not read as a date counts as missing, not only a blank entry.
        return !Vb::IsDate(Vb::Format(f.Text(control).trimmed(), QStringLiteral("yyyy/mm/dd")));
    // The field is empty only when all its controls are; one filled part is enough to pass.
    case Check::Joined: {
        QString joined;
        for (const EstCtl::Control c : r.Controls(f.mSyubetu))
            joined += f.Text(c).trimmed();
        return joined.isEmpty();
    }
    case Check::NothingChecked:
        // Nothing is ticked when the code is exactly 200 zeros. A code of any other length counts
        // as filled, so this number must match what CheckCode returns.
        return f.CheckCode(control).trimmed() == QString(200, QLatin1Char('0'));
    case Check::None:
        break;
    }
    return false;
}

bool Applies(const cEstFormState &f, const cEstFields::Field &r)
{
    // checkKinds holds one bit per kind: kind 0 is value 1, kind 2 is value 4, so a mask of 5
    // covers both.
    if (!(r.checkKinds & (1 << f.mSyubetu)))
        return false;
    if (r.when == cEstFields::CheckWhen::BCodeMode)
        return gBCodeMode == 1;
    if (r.when == cEstFields::CheckWhen::WalkMode)
        return gWalkMode == 0;
    return true;
}
} // namespace

namespace cEstChecks {

QString RequiredFieldLabel(const cEstFormState &form, const QString &name)
{
    // The line and station labels come from global settings, so they can differ from the declared
    // names. The lookup in cEstFields still uses the declared name.
    if (name == QStringLiteral("沿線"))
        return gTrainName;
    if (name == QStringLiteral("駅名"))
        return gStationName;
    if (form.mSyubetu == 1) {
        if (name == QStringLiteral("建物面積"))
            return QStringLiteral("専有面積");
        if (name == QStringLiteral("地上階"))
            return QStringLiteral("所在階");
    }
    return name;
}

bool CheckRequiredFields(const cEstFormState &form, QStringList &labels)
{
    // The declaration is copied out and the database closed before the form is examined. With no
    // row for this kind the text stays empty and nothing is required.
    QString declared;
    {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cRecordset rs =
            db.OpenRecordset(QStringLiteral("SELECT * FROM 重複処理マスタ WHERE モード=3 AND 種別=?"), {form.mSyubetu});
        if (!rs.Eof())
            declared = rs.Text(QStringLiteral("重複項目"));
        mShellTv::CloseObjects(db, rs);
    }
    if (declared.isEmpty())
        return false;
    QStringList names;
    if (declared.contains(QLatin1Char('|')))
        names = declared.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    else
        names << declared;

    QStringList found;
    for (const QString &name : std::as_const(names)) {
        // A name the table does not know, or one without a check, is skipped silently and never
        // reported as missing.
        const cEstFields::Field *r = cEstFields::Find(name);
        if (r && r->check != Check::None && Applies(form, *r) && IsEmpty(form, *r))
            found << RequiredFieldLabel(form, name);
    }
    if (found.isEmpty())
        return false;
    // Labels are appended, so anything already in the caller's list is kept.
    labels << found;
    return true;
}

qint16 ValidateRecord(cEstFormState &f, qint16 mode)
{
    const bool interactive = mode == -1;

    // A silent run skips this whole block, including the registration date and required fields;
    // the three groups after it run in both modes.
    if (interactive) {
        if (!ReadsAsDate(f.Text(EstCtl::txtTDate)))
            return Stop(true, QStringLiteral("登録日が正しくありません。"));
        const QString k0 = f.Text(EstCtl::txtKDate(0));
        if (!k0.isEmpty() && !ReadsAsDate(k0))
            return Stop(true, QStringLiteral("確認日が正しくありません。"));
        const QString k1 = f.Text(EstCtl::txtKDate(1));
        if (!k1.isEmpty() && !ReadsAsDate(k1))
            return Stop(true, QStringLiteral("確認予定日が正しくありません。"));
        if (f.Checked(EstCtl::chkRequest)) {
            QStringList labels;
            if (CheckRequiredFields(f, labels)) {
                for (const QString &label : std::as_const(labels)) {
                    // A label can be empty, for instance when the global station name is; no
                    // question is asked for it and it does not stop the save.
                    if (label.isEmpty())
                        continue;
                    if (Prompt::MsgBox(label + QStringLiteral("が未入力です。\r\nこのまま登録してもよろしいですか？"),
                                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, kTitle) == Mb::No)
                        return -1;
                }
            }
        }
    }

    // Delivery date.
    {
        const QString y = f.Text(EstCtl::txtHikiY);
        const QString m = f.Text(EstCtl::txtHikiM);
        const QString j = f.Text(EstCtl::cobHiki);
        // Counts the filled parts: 3 is checked as a date, 1 or 2 is offered for clearing, and 0
        // passes untouched.
        const int filled = int(!y.isEmpty()) + int(!m.isEmpty()) + int(!j.isEmpty());
        if (filled == 3) {
            if (!ReadsAsDate(y + QLatin1Char('/') + m))
                return Stop(interactive, QStringLiteral("引渡年月が日付として認められません\r\n"
                                                        "正しい引渡年月を指定してください"));
            const QString d = mShellTv::JunToDate(y, m, j);
            const QString timing = f.Text(EstCtl::txtHikiJiki).trimmed();
            // Applies only if the timing is blank or 期日指定, since other timings do not rest on the
            // date. A silent run leaves a past date and its timing alone.
            if (!d.isEmpty() && Today() > d && (timing == QStringLiteral("期日指定") || timing.isEmpty()) &&
                interactive) {
                if (Prompt::MsgBox(QStringLiteral("引渡年月日が現在の日付より古い日付で入力されています。\r\n"
                                                  "引渡時期を【即時】に変更しますがよろしいですか？"),
                                   Mb::YesNo | Mb::Exclamation | Mb::DefaultButton1, kTitle) != Mb::Yes)
                    return -1;
                f.SetText(EstCtl::txtHikiJiki, QStringLiteral("即時"));
            }
        } else if (filled > 0) {
            if (!Agree(interactive,
                       QStringLiteral("引渡年月日が全て入力されていません。\r\n"
                                      "引渡年月日を登録できませんがよろしいですか？"),
                       Mb::DefaultButton2))
                return -1;
            // A silent run gets here too, because Agree then returns true: a half-filled date is
            // cleared without a word.
            f.SetText(EstCtl::txtHikiY, QString());
            f.SetText(EstCtl::txtHikiM, QString());
            f.SetListIndex(EstCtl::cobHiki, 0);
        }
    }

    // Build year-month.
    {
        QString y = f.Text(EstCtl::txtTikuY);
        const QString m = f.Text(EstCtl::txtTikuM);
        if (!y.isEmpty() && m.isEmpty()) {
            // A year without a month is stored with month 00. The date test below exempts 00, so
            // the same record passes when it is checked again.
            f.SetText(EstCtl::txtTikuM, QStringLiteral("00"));
        } else if (!y.isEmpty() && !m.isEmpty()) {
            // Only the local copy is converted for the date test; the form keeps the year as
            // typed, such as R5.
            if (y.trimmed().startsWith(QLatin1Char('R')))
                y = SysLib::ReiwaToGregorian(y + QStringLiteral("/05/01"), QStringLiteral("yyyy"));
            if (!ReadsAsDate(y + QLatin1Char('/') + m) && m != QStringLiteral("00"))
                return Stop(interactive, QStringLiteral("築年月が日付として認められません\r\n"
                                                        "正しい築年月を指定してください"));
        } else if (y.isEmpty() && !m.isEmpty()) {
            if (!Agree(interactive,
                       QStringLiteral("築年月が全て入力されていません。\r\n築年月を登録できませんがよろしいですか？"),
                       Mb::DefaultButton2))
                return -1;
            f.SetText(EstCtl::txtTikuY, QString());
            f.SetText(EstCtl::txtTikuM, QString());
        }
    }

    // Lease end.
    const QString y = f.Text(EstCtl::txtLimitY);
    const QString m = f.Text(EstCtl::txtLimitM);
    // The last group, so an empty lease end finishes the whole check with success.
    if (y.isEmpty() && m.isEmpty())
        return 0;
    if (!y.isEmpty() && !m.isEmpty()) {
        if (ReadsAsDate(y + QLatin1Char('/') + m)) {
            const QString d = mShellTv::JunToDate(y, m, QString());
            // Unlike the delivery date, a past lease end is never altered: Yes saves it as it is
            // and No stops the save.
            if (!d.isEmpty() && Today() > d && interactive)
                return Prompt::MsgBox(QStringLiteral("借地期限が現在の日付より古い日付で入力されています。\r\n"
                                                     "このまま登録してよろしいですか？"),
                                      Mb::YesNo | Mb::Exclamation | Mb::DefaultButton1, kTitle) == Mb::Yes
                           ? 0
                           : -1;
            return 0;
        }
        return Stop(interactive,
                    QStringLiteral("借地期限が日付として認められません\r\n正しい借地期限を指定してください"));
    }
    if (!Agree(interactive,
               QStringLiteral("借地期限が全て入力されていません。\r\n借地期限を登録できませんがよろしいですか？"),
               Mb::DefaultButton2))
        return -1;
    f.SetText(EstCtl::txtLimitY, QString());
    f.SetText(EstCtl::txtLimitM, QString());
    return 0;
}
} // namespace cEstChecks
