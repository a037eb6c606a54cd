/*
 * Looks a property up when Enter is pressed in the number or code box. The key handler calls
 * ReadByNumberOrCode through Guarded; that loads the record from the store, switches the window to
 * its kind, lets ctx.Database_Read fill the form, then sets the mode and finds the list row. On -1
 * the handler empties both boxes and returns the focus to the one used. The kind, edit mode and
 * read result are shared through ctx.form.
 */
#include "property/cEstLoad.h"

#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "property/cEstModes.h"
#include "property/cEstRecord.h"
#include "property/cEstStore.h"

namespace {
const QString kTitle = QStringLiteral("物件情報読込み");
constexpr int kEnter = 13;

// A database failure of the look-up is reported by the error convention and counts as not found.
qint16 Guarded(cEstContext &ctx, cEstLoad::Box box)
{
    try {
        return cEstLoad::ReadByNumberOrCode(ctx, box);
    } catch (const TvError &e) {
        Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString());
        return -1;
    }
}
} // namespace

namespace cEstLoad {

bool Show(cEstContext &ctx, const cEstStore::Loaded &loaded, const std::function<void(int kind)> &kindFirst)
{
    if (loaded.found != Store::Found::Yes)
        return false;
    // The kind goes first because a callback may clear the form, as the kind change does; after
    // the reader it would erase the loaded values.
    if (kindFirst)
        kindFirst(loaded.record.kind);
    ctx.form.mReadResult = ctx.Database_Read ? ctx.Database_Read(loaded.record.row) : -1;
    return true;
}

qint16 ReadByNumberOrCode(cEstContext &ctx, Box box)
{
    cEstFormState &f = ctx.form;
    const bool byNumber = box == Box::Number;
    const QString column = byNumber ? QStringLiteral("物件番号") : QStringLiteral("物件コード");
    const QString text = f.Text(byNumber ? EstCtl::txtBukkenNo : EstCtl::txtBukkenCode);
    // An empty box ends here with its own message, before the store is asked.
    if (text.isEmpty()) {
        Prompt::MsgBox(column + QStringLiteral("を入力してください！！"), Mb::OKOnly | Mb::Critical, kTitle);
        return -1;
    }
    // The key goes in as a value of its column's type: typed or pasted text never changes the query.
    QVariant value = text;
    if (byNumber) {
        const double n = Vb::NumberOf(text);
        // "123" equals its whole part and is bound as the integer 123. "12.5" does not, so it
        // stays a double and is not cut down to property 12.
        value = n == double(qint64(n)) ? QVariant(qint64(n)) : QVariant(n);
    }
    const cEstStore::Loaded loaded = cEstStore::Load(ctx, column, value);
    Show(ctx, loaded, [&](int kind) {
        // The old kind is remembered so that the window is rearranged only when the kind really
        // differs; the combo is set either way.
        const int before = f.mSyubetu;
        f.mSyubetu = kind;
        cControlState &kindBox = f.C(EstCtl::cmbSyubetu);
        kindBox.ListIndex = f.mSyubetu;
        kindBox.Text = kindBox.List.value(f.mSyubetu);
        if (f.mSyubetu != before && ctx.svc.frame)
            ctx.svc.frame->ApplySyubetu(-1);
    });
    // The list is refreshed too, since it may still show a record that is gone.
    if (loaded.found == Store::Found::No) {
        Prompt::MsgBox(column + QStringLiteral("が違います！！"), Mb::OKOnly | Mb::Critical, kTitle);
        if (ctx.svc.frame)
            ctx.svc.frame->popMenu_Refresh_Click();
        return -1;
    }
    // No message and no list refresh from here for a bad kind; the caller just gets -1.
    if (loaded.found == Store::Found::BadKind)
        return -1;
    // Applied after the fill, and only for modes 2 and 3; any other mode is left as it stands.
    if (f.mEditMode == 2)
        cEstModes::SetModeEdit(ctx);
    else if (f.mEditMode == 3)
        cEstModes::SetModeCopy(ctx);
    if (ctx.svc.frame)
        ctx.svc.frame->FindListRow(qint32(Vb::NumberOf(f.Text(EstCtl::txtBukkenNo))), -1);
    return 0;
}

void txtBukkenNo_KeyDown(cEstContext &ctx, int keyCode)
{
    if (keyCode != kEnter)
        return;
    // Both boxes are emptied on failure, so the code of the previous property does not stay beside
    // an empty number.
    if (Guarded(ctx, Box::Number) == -1) {
        ctx.form.SetText(EstCtl::txtBukkenNo, QString());
        if (ctx.svc.frame)
            ctx.svc.frame->SetFocus(EstCtl::txtBukkenNo);
        ctx.form.SetText(EstCtl::txtBukkenCode, QString());
    }
}

void txtBukkenCode_KeyDown(cEstContext &ctx, int keyCode, bool shift)
{
    if (keyCode != kEnter)
        return;
    // Enter looks up by code only outside mode 1, with gBCodeMode at 1 and the number box enabled.
    // Otherwise it goes to EnterFocus, which is also told whether Shift was held.
    if (ctx.form.mEditMode != 1 && gBCodeMode == 1 && ctx.form.C(EstCtl::txtBukkenNo).Enabled) {
        if (Guarded(ctx, Box::Code) == -1) {
            ctx.form.SetText(EstCtl::txtBukkenCode, QString());
            if (ctx.svc.frame)
                ctx.svc.frame->SetFocus(EstCtl::txtBukkenCode);
            ctx.form.SetText(EstCtl::txtBukkenNo, QString());
        }
        // The look-up ends the key handling here, even when it failed, so EnterFocus does not move
        // the focus again.
        return;
    }
    if (ctx.svc.frame)
        ctx.svc.frame->EnterFocus(EstCtl::txtBukkenCode, shift);
}
} // namespace cEstLoad
