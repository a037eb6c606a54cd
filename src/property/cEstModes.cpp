/*
 * Switches the property form between its modes and puts the controls into the state each mode
 * needs. The SetMode functions store the wanted mode in mEditMode and call ChangeEditMode, which
 * compares it with mPrevEditMode, asks about unsaved edits and then runs SetupEditMode with the
 * mode buttons disabled. SetupEditMode first resets what the modes share and then branches, and
 * each branch records its mode in mPrevEditMode for the next comparison. mReadResult tells whether
 * a stored property is loaded and so whether mode 2 opens for editing or for entering a number.
 * The frame and building services may be null, and calls to them are then skipped.
 */
#include "property/cEstModes.h"

#include "core/BgrColor.h"
#include "core/Prompt.h"
#include "data/CodeValues.h"
#include "data/mShellTv.h"
#include "property/EstUnsaved.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "property/cEstModified.h"

namespace {
// Controls that only some window layouts have are passed over when missing.
cControlState *Ctl(cEstFormState &f, const QString &name)
{
    return f.Has(name) ? &f.C(name) : nullptr;
}

void SetEnabled(cEstFormState &f, const QString &name, bool on)
{
    if (cControlState *c = Ctl(f, name))
        c->Enabled = on;
}

// Moves the focus when focusFlag is exactly -1, a frame exists, and the control is both present
// and enabled; in every other case the focus stays where it is.
void Focus(cEstContext &ctx, int focusFlag, const QString &name)
{
    if (focusFlag != -1 || !ctx.svc.frame)
        return;
    if (cControlState *c = Ctl(ctx.form, name); c && c->Enabled)
        ctx.svc.frame->SetFocus(name);
}

void Pane(cEstContext &ctx, int preset)
{
    if (ctx.svc.frame)
        ctx.svc.frame->pbSizeButton_Click(preset);
}

// Reopens the two boxes by which a property is looked up. Called after LockControls(1), so that
// these states are the last ones set.
void OpenKeyBoxes(cEstFormState &f)
{
    for (const QString n : {EstCtl::txtBukkenNo, EstCtl::txtBukkenCode}) {
        cControlState &c = f.C(n);
        c.ForeColor = EstColor::WindowText();
        c.BackColor = EstColor::Open();
        c.Enabled = true;
    }
}

void MaskBrokers(cEstContext &ctx)
{
    if (ctx.svc.frame)
        ctx.svc.frame->MaskBrokerFields();
}

void NoBuilding(cEstContext &ctx)
{
    ctx.form.C(EstCtl::pbOperator(12)).BackColor = EstColor::Locked();
    if (ctx.svc.building)
        ctx.svc.building->MarkNoBuilding();
}
// Mode 1: the form emptied for a new property, its number and class locked.
void SetupNewMode(cEstContext &ctx, cControlState &reg, cControlState &no, int paneFlag, int focusFlag)
{
    cEstFormState &f = ctx.form;
    f.C(EstCtl::pbOperator(0)).BackColor = EstColor::CurrentMode();
    reg.Enabled = true;
    f.ClearForm();
    f.LockControls(0);
    // Broker masking follows LockControls in each mode, and the single locks below come after
    // both, so they have the last word on their controls.
    MaskBrokers(ctx);
    no.BackColor = EstColor::Locked();
    no.Enabled = false;
    f.SetListIndex(EstCtl::cobClass, 0);
    cControlState &cls = f.C(EstCtl::cobClass);
    cls.ForeColor = BgrColor(0xFF0000);
    cls.BackColor = QColor(QRgb(Code::BunruiColour(Code::kBunruiTsujo)));
    cls.Enabled = false;
    for (int i = 0; i < 3; ++i) {
        cControlState &st = f.C(EstCtl::txtStation(i));
        st.BackColor = EstColor::Locked();
        st.Enabled = false;
    }
    cControlState &hist = f.C(EstCtl::pbHistory);
    hist.Enabled = false;
    hist.BackColor = EstColor::ButtonFace();
    // With the tag empty, the next read's ImageSlotsAndTail sets the photo page back to "0".
    f.C(EstCtl::pbPicSlide(0)).Tag.clear();
    f.C(EstCtl::pbPicSlide(0)).Enabled = true;
    ctx.mPhotoPage = 0;
    f.C(EstCtl::pbPicSlide(1)).Enabled = false;
    f.C(EstCtl::pbThumsList).Enabled = false;
    // A new record leaves the list as the user sized it; only the callers that arrange the panes restore the
    // remembered height (putting the list at its minimum here left it one pixel tall after 新規 and a kind change).
    if (paneFlag != 0)
        Pane(ctx, 0);
    mShellTv::WaitSeconds(0);
    Focus(ctx, focusFlag, EstCtl::cmbSyumoku);
    ctx.mPrevEditMode = 1;
    // Marks that no stored property is loaded, so a later change to mode 2 takes the branch that
    // opens the number boxes instead of editing what is left in the form.
    f.mReadResult = -1;
    NoBuilding(ctx);
}

} // namespace

namespace cEstModes {

void SetModeNew(cEstContext &ctx)
{
    ctx.form.mEditMode = 1;
    ChangeEditMode(ctx, 0, -1);
}

void SetModeEdit(cEstContext &ctx)
{
    ctx.form.mEditMode = 2;
    ChangeEditMode(ctx, 0, -1);
}

void SetModeCopy(cEstContext &ctx)
{
    ctx.form.mEditMode = 3;
    ChangeEditMode(ctx, 0, -1);
}

// Relies on mEditMode holding the wanted mode and mPrevEditMode the one being left. If the user
// refuses, nothing on the form has been touched yet and only mEditMode has to be put back.
void ChangeEditMode(cEstContext &ctx, int paneFlag, int focusFlag)
{
    cEstFormState &f = ctx.form;
    // Choosing mode 1 again counts as a change because it empties the form, while going from 2 to
    // 2 repeats the set-up without a question.
    const bool changes = f.mEditMode != ctx.mPrevEditMode || f.mEditMode == 1;
    // Mode 2 has something to lose only after a successful read (mReadResult 0). Leaving mode 3
    // asks nothing.
    const bool somethingToLose = ctx.mPrevEditMode == 1 || (ctx.mPrevEditMode == 2 && f.mReadResult == 0);
    if (changes && somethingToLose && cEstModified::IsRecordModified(ctx, ctx.mPrevEditMode)) {
        // The window is disabled while the question is open and enabled again on both answers,
        // before the refusal is acted on.
        if (ctx.svc.frame)
            ctx.svc.frame->SetWindowEnabled(false);
        const bool goOn = ConfirmUnsavedLoss(QStringLiteral("物件情報が変更されています。"));
        if (ctx.svc.frame)
            ctx.svc.frame->SetWindowEnabled(true);
        if (!goOn) {
            f.mEditMode = ctx.mPrevEditMode;
            if (ctx.svc.frame)
                ctx.svc.frame->ShowWindow();
            return;
        }
    }
    // The mode buttons stay disabled until the set-up ends, so that none of them can start a
    // second switch while the controls are half arranged.
    EnableModeButtons(ctx, false);
    SetupEditMode(ctx, paneFlag, focusFlag);
    EnableModeButtons(ctx, true);
    ResetCheckGridUndo(ctx);
}

void SetupEditMode(cEstContext &ctx, int paneFlag, int focusFlag)
{
    cEstFormState &f = ctx.form;
    if (ctx.svc.frame) {
        ctx.svc.frame->CloseCheckWindow();
        ctx.svc.frame->CloseTagSupport();
    }
    // All three mode buttons go back to the locked colour first; the branch for the chosen mode
    // then colours its own.
    for (int i = 0; i < 3; ++i)
        f.C(EstCtl::pbOperator(i)).BackColor = EstColor::Locked();
    cControlState &reg = f.C(EstCtl::pbOperator(4));
    // Registering starts disabled with its normal caption. Modes 1 and 2 enable it as needed, and
    // mode 3 also replaces the caption.
    reg.Enabled = false;
    reg.Text = QStringLiteral("   登録");
    f.C(EstCtl::pbOperator(3)).Enabled = false;
    SetEnabled(f, EstCtl::pbKindChg, false);
    SetEnabled(f, EstCtl::pbDocuments, false);
    for (int i = 0; i < 11; ++i)
        f.C(EstCtl::picGazou(i)).Tag.clear();
    // The tag holds the current floor-plan page as text. An empty one starts at page 0, with the
    // second slide button disabled.
    if (f.C(EstCtl::pbMadoriSlide(0)).Tag.isEmpty()) {
        f.C(EstCtl::pbMadoriSlide(0)).Tag = QStringLiteral("0");
        f.C(EstCtl::pbMadoriSlide(1)).Enabled = false;
    }

    cControlState &no = f.C(EstCtl::txtBukkenNo);
    switch (f.mEditMode) {
    case 1:
        SetupNewMode(ctx, reg, no, paneFlag, focusFlag);
        break;
    case 2: {
        f.C(EstCtl::pbOperator(1)).BackColor = EstColor::CurrentMode();
        // A property is loaded: its fields open for editing and its number is locked. Without one,
        // the other branch locks the form and opens the number boxes so a property can be called
        // up.
        if (!no.Text.isEmpty() && f.mReadResult != -1) {
            bool isNumber = false;
            const double typed = no.Text.trimmed().toDouble(&isNumber);
            // The tag holds the number as read, so a number typed over it without a read is
            // undone. With tag "120", a typed "125" goes back to "120", while "0120" has the same
            // value and stays.
            if (!isNumber || (typed != 0 && typed != no.Tag.trimmed().toDouble()))
                no.Text = no.Tag;
            reg.Enabled = true;
            f.C(EstCtl::pbOperator(3)).Enabled = true;
            SetEnabled(f, EstCtl::pbDocuments, true);
            SetEnabled(f, EstCtl::pbKindChg, true);
            f.LockControls(0);
            MaskBrokers(ctx);
            f.C(EstCtl::pbThumsList).Enabled = true;
            no.ForeColor = EstColor::GreyText();
            no.BackColor = EstColor::Locked();
            no.Enabled = false;
            for (int i = 0; i < 3; ++i) {
                cControlState &st = f.C(EstCtl::txtStation(i));
                // Only station boxes without text are locked here, whereas mode 1 locks all three.
                if (st.Text.isEmpty()) {
                    st.ForeColor = EstColor::GreyText();
                    st.BackColor = EstColor::Locked();
                    st.Enabled = false;
                }
            }
            Pane(ctx, 0);
            Focus(ctx, focusFlag, EstCtl::cmbSyumoku);
        } else {
            if (ctx.svc.frame)
                ctx.svc.frame->CloseTagSupport();
            f.LockControls(1);
            MaskBrokers(ctx);
            OpenKeyBoxes(f);
            f.C(EstCtl::pbThumsList).Enabled = false;
            Pane(ctx, 2);
            Focus(ctx, focusFlag, EstCtl::txtBukkenNo);
            NoBuilding(ctx);
        }
        ctx.mPrevEditMode = 2;
        break;
    }
    case 3: {
        f.C(EstCtl::pbOperator(2)).BackColor = EstColor::CurrentMode();
        // Copying needs a property that was read successfully. Without one the register button
        // keeps the disabled state set above, though the number boxes still open.
        if (!no.Text.isEmpty() && f.mReadResult == 0) {
            reg.Enabled = true;
            f.C(EstCtl::pbOperator(3)).Enabled = true;
            SetEnabled(f, EstCtl::pbDocuments, true);
        }
        reg.Text = QStringLiteral("ｺﾋﾟｰ作成");
        if (ctx.svc.frame)
            ctx.svc.frame->CloseTagSupport();
        f.LockControls(1);
        MaskBrokers(ctx);
        OpenKeyBoxes(f);
        f.C(EstCtl::pbThumsList).Enabled = false;
        Pane(ctx, 2);
        Focus(ctx, focusFlag, EstCtl::txtBukkenNo);
        ctx.mPrevEditMode = 3;
        break;
    }
    // Any other mode value leaves mPrevEditMode and the locked button colours as they are.
    default:
        break;
    }
    if (ctx.svc.frame) {
        ctx.svc.frame->ShowDocumentCount();
        RefreshUrlButtons(ctx);
        ctx.svc.frame->RefreshKakuninDateState();
    } else {
        RefreshUrlButtons(ctx);
    }
}

void EnableModeButtons(cEstContext &ctx, bool enabled)
{
    for (int i = 0; i < 3; ++i)
        ctx.form.C(EstCtl::pbOperator(i)).Enabled = enabled;
}

void ResetCheckGridUndo(cEstContext &ctx)
{
    if (ctx.svc.frame)
        ctx.svc.frame->ResetCheckGridUndo();
}

void RefreshUrlButtons(cEstContext &ctx)
{
    for (int i = 0; i < 3; ++i) {
        cControlState &b = ctx.form.C(EstCtl::pbURL(i));
        b.BackColor = b.ToolTip.isEmpty() ? EstColor::Locked() : EstColor::Yellow();
    }
}
} // namespace cEstModes
