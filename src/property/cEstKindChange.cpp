/*
 * Changes the kind of a stored property in steps that share the form in ctx.form, where mSyubetu
 * is the current kind. MayChange and Confirm can refuse before anything is touched. Change then
 * writes the new kind and the carried areas into the form, saves, and puts the old values back if
 * the save does not stand. TakeChanged works on the outcome of Change: it reads the stored record
 * back, fills the form from it and updates the window through the view.
 */
#include "property/cEstKindChange.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/mDbUtilities.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "property/cEstLoad.h"
#include "property/cEstModes.h"
#include "property/cEstModified.h"
#include "property/cEstRecord.h"
#include "property/cEstRegister.h"
#include "property/cEstStore.h"

#include <functional>

namespace {
// The log's refusal marker of a kind change the operator had no right to.
const QString kRefused = QStringLiteral("種別変更権限なし");

// The form values a failed save must not leave changed.
struct Kept
{
    int kind = 0;
    // Runs parallel to kCarried: texts[i] holds the text of the box kCarried[i].
    QString texts[4];
};
// These are the boxes CarryAreas can write. A further box written there must be added here, with
// the array sizes and both loops in Change, or a failed save would leave it altered.
const EstCtl::Control kCarried[4] = {EstCtl::txtSenyuuMen, EstCtl::txtSyozaiKai, EstCtl::txtTateMen, EstCtl::txtUpKai};
} // namespace

namespace cEstKindChange {

bool IsResidential(int kind)
{
    return kind >= 0 && kind <= 2;
}

QString KindName(int kind)
{
    // A kind outside the table gives an empty name instead of an index error.
    return kind >= 0 && kind < gKindTable.size() ? gKindTable.at(kind).種別 : QString();
}

QList<int> OfferedKinds(int current)
{
    QList<int> out;
    // The values returned are table indexes, not list positions. With current 1 and every name
    // filled, the list starts 0, 2, 3, so a dialog row must be mapped back through the list.
    for (int k = 0; k < gKindTable.size() && k <= 5; ++k)
        if (k != current && !gKindTable.at(k).種別.isEmpty() && gKindTable.at(k).種別 != QStringLiteral("物件"))
            out << k;
    return out;
}

QString BeforeText(int current)
{
    return QStringLiteral("【") + KindName(current) + QStringLiteral("】から変更したい種別を選択してください");
}

QString Question(int from, int to)
{
    // What counts is whether the change crosses the border between kinds 0 to 2 and the rest. From
    // 1 to 2 the text announces only the loss of 特色; from 2 to 3 it names 特選 as well.
    const QString note = IsResidential(from) == IsResidential(to)
                             ? QStringLiteral("種別が変更されると､特色データはクリアされます｡")
                             : QStringLiteral("種別が変更されると､特選および特色データはクリアされます｡");
    return QStringLiteral("現在の種別【") + KindName(from) + QStringLiteral("】から ") +
           QStringLiteral("選択された種別【") + KindName(to) + QStringLiteral("】へ変更します。\r\n") + note +
           QStringLiteral("\r\nよろしいですか？");
}

void CarryAreas(cEstFormState &f, int from, int to)
{
    // Kind 1 keeps its area and floor in txtSenyuuMen and txtSyozaiKai, the others here in
    // txtTateMen and txtUpKai. From 0 to 1 the values go one way, from 1 to 3 the other; from 1 to
    // 2 or 0 to 3 nothing is copied. The source boxes keep their text.
    if (to == 1) {
        f.SetText(EstCtl::txtSenyuuMen, Vb::Trim(f.Text(EstCtl::txtTateMen)));
        f.SetText(EstCtl::txtSyozaiKai, Vb::Trim(f.Text(EstCtl::txtUpKai)));
    } else if (to != 2 && from == 1) {
        f.SetText(EstCtl::txtTateMen, Vb::Trim(f.Text(EstCtl::txtSenyuuMen)));
        f.SetText(EstCtl::txtUpKai, Vb::Trim(f.Text(EstCtl::txtSyozaiKai)));
    }
}

bool MayChange(cEstContext &ctx)
{
    if (!cEstModified::IsRecordModified(ctx, ctx.form.mEditMode))
        return true;
    Prompt::MsgBox(QStringLiteral("物件情報が変更されています。\r\n"
                                  "物件情報を登録してから種別の変更をしてください。"),
                   Mb::OKOnly | Mb::Exclamation, QStringLiteral("変更内容未登録"));
    return false;
}

bool Confirm(cEstContext &ctx, int chosen)
{
    cEstFormState &f = ctx.form;
    // This silent refusal comes before the rights check, so a cancelled dialog writes no log row.
    if (chosen == f.mSyubetu || chosen < 0 || chosen > 4)
        return false;
    if (ctx.svc.session && !ctx.svc.session->CheckFormAccessAuthority()) {
        mLogData::WriteLog(gLoggingEnabled, f.C(EstCtl::pbOperator(4)).Text, QStringLiteral("物件マスタ"), kRefused);
        Prompt::MsgBox(QStringLiteral("登録する権限がありません。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("物件情報登録"));
        return false;
    }
    return true;
}

cEstStore::Outcome Change(cEstContext &ctx, cEstRecord &record, int kind)
{
    cEstFormState &f = ctx.form;
    Kept kept;
    kept.kind = f.mSyubetu;
    // The texts must be taken before CarryAreas overwrites them.
    for (int i = 0; i < 4; ++i)
        kept.texts[i] = f.Text(kCarried[i]);
    CarryAreas(f, f.mSyubetu, kind);

    const qint32 number = qint32(Vb::NumberOf(f.Text(EstCtl::txtBukkenNo)));
    // Set before Ask and Save, since both are given the form and must find the new kind in it.
    f.mSyubetu = kind;
    cEstStore::Outcome saved;
    // When Ask gives no answer, nothing is saved and the outcome stays at its default.
    if (const std::optional<cEstStore::Asked> asked = cEstRegister::Ask(f, ctx.svc.session, false))
        // The property leaves its building in the save itself, so a save that does not stand leaves the link too;
        // a failure there raises, which rolls the whole save back.
        saved = cEstStore::Save(record, f, *asked, ctx.svc.images, [number](cDatabase &db) {
            qint32 tou = 0;
            // Only a positive answer means tou was filled in; a property without a building skips
            // both the unlinking and the stamp.
            if (mDbUtilities::FindTouOfBukken(db, number, tou) > 0) {
                mDbUtilities::UnlinkBukkenFromTou(db, number, tou);
                mDbUtilities::WriteTouStamp(db, tou, 1);
            }
        });
    if (saved.saved != Store::Saved::Done) {
        // The window stays on the kind that is stored.
        f.mSyubetu = kept.kind;
        for (int i = 0; i < 4; ++i)
            f.SetText(kCarried[i], kept.texts[i]);
    }
    return saved;
}

namespace {
Store::Found ShowChanged(cEstContext &ctx, qint32 number, const std::function<void()> &applyKind)
{
    cEstFormState &f = ctx.form;
    const cEstStore::Loaded loaded = cEstStore::Load(ctx, number);
    // The callback runs only for a record that was found, and before the form is filled. ClearForm
    // has to stay in it: called after the fill, it would wipe the values just read.
    cEstLoad::Show(ctx, loaded, [&](int kind) {
        f.mSyubetu = kind;
        f.SetListIndex(EstCtl::cmbSyubetu, f.mSyubetu);
        if (applyKind)
            applyKind();
        f.ClearForm();
    });
    if (loaded.found == Store::Found::No)
        Prompt::MsgBox(QStringLiteral("物件番号が違います！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("物件情報読込み"));
    if (loaded.found != Store::Found::Yes)
        return loaded.found;
    // The mode is set first because SetupEditMode works on the same context.
    f.mEditMode = 2;
    cEstModes::SetupEditMode(ctx, 0, -1);
    return Store::Found::Yes;
}

void TellChanged()
{
    mShellTv::WaitSeconds(0.1f);
    Prompt::MsgBox(QStringLiteral("種別を変更しました。\r\n"
                                  "物件情報は以前の種別のデータになっていますので修正を行ってください。"),
                   Mb::OKOnly | Mb::Information, QStringLiteral("種別変更完了"));
}
} // namespace

bool TakeChanged(cEstContext &ctx, qint32 number, const cEstStore::Outcome &saved, IEstAnswerView &view)
{
    // A save that was not taken ends here, so the form is not reloaded over what the user still
    // has on screen.
    if (!cEstRegister::TakeSaved(ctx, saved, view))
        return false;
    const Store::Found shown = ShowChanged(ctx, number, [&view] { view.ApplyKind(); });
    // Only a vanished record refreshes the list; other failures leave it as it is.
    if (shown == Store::Found::No)
        view.RefreshList();
    if (shown != Store::Found::Yes)
        return false;
    view.SelectListRow(number);
    TellChanged();
    return true;
}

} // namespace cEstKindChange
