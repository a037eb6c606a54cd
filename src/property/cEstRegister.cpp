#include "property/cEstRegister.h"

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cWaitCursor.h"
#include "data/SysLib.h"
#include "data/cRowStamp.h"
#include "data/cSQLStringX.h"
#include "data/cTransaction.h"
#include "data/mDbUtilities.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "property/cEstCallbacks.h"
#include "property/cEstChecks.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "property/cEstMapCopy.h"
#include "property/cEstModes.h"
#include "property/cEstRecord.h"
#include "property/cImageSlots.h"

#include <QGuiApplication>
#include <optional>

namespace {
const QString kTitle = QStringLiteral("物件情報登録");

QString TodayYy()
{
    return Vb::Format(Clock::Today(), QStringLiteral("yy/mm/dd"));
}

void Log(const QString &action, const QString &number)
{
    mLogData::WriteLog(gLoggingEnabled, action, QStringLiteral("物件マスタ"), QStringLiteral("物件No-") + number);
}

bool IsResidential(int kind)
{
    return kind >= 0 && kind <= 2;
}

// The prices as the notice writes them: "1,980." for a whole number.
QString PriceText(double price)
{
    return Vb::Format(price, QStringLiteral("#,###.##"));
}

struct Derived
{
    qint32 storedClass = 0, newClass = 0;
    bool classMove = false;
    qint16 kindChange = 0;
    int kindAsRead = 0;
    SlotFlags storedHp, currentHp;
    SlotCodes storedMember, currentMember;
    double storedPrice = 0, newPrice = 0;
};

Derived Derive(const cEstFormState &f)
{
    Derived d;
    d.storedClass = qint32(Vb::NumberOf(f.C(EstCtl::cobClass).Tag));
    d.newClass = f.ListIndex(EstCtl::cobClass);
    d.classMove = (d.storedClass == 0) != (d.newClass == 0);
    d.kindAsRead = f.ListIndex(EstCtl::cmbSyubetu);
    if (d.kindAsRead != f.mSyubetu)
        d.kindChange = IsResidential(d.kindAsRead) != IsResidential(f.mSyubetu) ? 2 : 1;
    d.storedHp = f.Slots.GetSlotKoukaiFlags2();
    d.currentHp = f.Slots.GetSlotKoukaiFlags();
    d.storedMember = f.Slots.GetSlotGazouKoukaiCodes2();
    d.currentMember = f.Slots.GetSlotGazouKoukaiCodes();
    d.storedPrice = cEstRecord::AmountOf(f.C(EstCtl::pbHistory).Tag);
    d.newPrice = cEstRecord::AmountOf(f.Text(EstCtl::txtKakaku));
    return d;
}

void ShowError(const TvError &e)
{
    Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString());
}

// A writer that reports failure by true.
bool Fails(bool failed)
{
    return failed;
}

// The row the save writes: the base query of the new class (both classes read B_物件) for the number.
QString RowQuery(const Derived &d)
{
    return cSQLStringX().OneProperty(d.newClass == 0 ? QStringLiteral("std0") : QStringLiteral("std1"));
}

// Edit mode 2. Each refusal and failure ends the transaction before anything is shown: a box left open must not
// hold the write lock.
Store::Saved SaveEdit(cEstRecord &record, cEstFormState &f, const Derived &d, const cEstStore::Asked &asked,
                      IEstImageCatalogue *images, std::optional<cTransaction> &tx,
                      const std::function<void(cDatabase &)> &inSave, bool &committed, qint32 &number)
{
    cControlState &no = f.C(EstCtl::txtBukkenNo);
    no.Tag = no.Text;
    number = qint32(Vb::NumberOf(no.Text));
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    tx.emplace(db);
    cRecordset rs = db.OpenRecordset(RowQuery(d), {number});
    if (rs.Eof()) {
        tx.reset();
        return Store::Saved::No;
    }
    // The window writes back the whole record it read: when another computer saved it meanwhile, that save would
    // be lost without a word. Nothing is written then, and the typed values stay for the user to compare.
    if (!cEstRecord::StoredAsRead(f, db, number, rs)) {
        tx.reset();
        return Store::Saved::Changed;
    }
    if (d.kindChange > 0 || d.classMove || f.ofgSyubetu.Modified(1))
        mDbUtilities::AddDeleteHistory(db, rs);
    f.SetText(EstCtl::txtHDate, TodayYy());
    if (record.Database_Write(rs, false, d.kindChange, false) == -1) {
        tx.reset();
        return Store::Saved::Failed;
    }
    rs.Close();
    if (inSave)
        inSave(db);
    // The image rows go with the save: a failure there rolls the save back with everything else, and the user,
    // who saw only the image writer's error, is told that the property was not saved either.
    SlotFlags publishHp = d.currentHp;
    SlotCodes publishMember = d.currentMember;
    if (!cEstRecord::KeepStoredPublication(db, number, d.storedHp, d.storedMember, publishHp, publishMember)) {
        tx.reset();
        return Store::Saved::Changed;
    }
    if (images && !images->Photo_DBTroku_ALL(number, publishHp, publishMember)) {
        tx.reset();
        Prompt::MsgBox(QStringLiteral("画像情報を登録できなかったため、物件情報は登録されませんでした。"),
                       Mb::OKOnly | Mb::Critical, kTitle);
        return Store::Saved::Failed;
    }
    if (d.storedClass != d.newClass && Fails(mDbUtilities::AddClassChangeHistory(number, d.newClass))) {
        tx.reset();
        return Store::Saved::Failed;
    }
    if (asked.priceHistory && Fails(mDbUtilities::AddPriceHistory(number, 2, d.storedPrice, d.newPrice, false))) {
        tx.reset();
        return Store::Saved::Failed;
    }
    f.C(EstCtl::pbHistory).BackColor =
        mDbUtilities::CountPriceHistory(number, 2) > 0 ? EstColor::Yellow() : EstColor::ButtonFace();
    // What this save stored is what the window holds from now on: the next save compares with it.
    const cRowStamp stored = cEstRecord::StoredRows(f, db, number);

    tx->Commit();
    tx.reset();
    committed = true;
    db.Close();
    f.ReadRows = stored;
    // The log tells of a save only once it stands.
    Log(d.kindChange > 0 ? QStringLiteral("種別変更") : f.C(EstCtl::pbOperator(4)).Text, no.Text);
    if (d.newPrice > 0 && d.newPrice != d.storedPrice)
        Log(QStringLiteral("履歴自動更新"), no.Text);

    if (images) {
        if (d.kindChange > 0) {
            images->Rename(number, d.storedClass, d.storedHp, d.storedMember, d.kindAsRead, f.mSyubetu);
            images->SetSymbolIndex(f.mSyubetu);
        }
        if (d.classMove) {
            images->Move(number, -1, d.storedClass, d.newClass, d.storedHp, d.currentHp, d.storedMember,
                         d.currentMember);
        } else {
            for (int s = 0; s < d.storedHp.size(); ++s) {
                if (s == 0 || s == 3 || s == 9)
                    continue;
                if (d.storedMember.value(s) != d.currentMember.value(s) || d.storedHp.value(s) != d.currentHp.value(s))
                    images->Move(number, s, d.storedClass, d.newClass, d.storedHp, d.currentHp, d.storedMember,
                                 d.currentMember);
            }
        }
    }
    return Store::Saved::Done;
}

// Edit modes 1 and 3.
Store::Saved SaveNew(cEstRecord &record, cEstFormState &f, const Derived &d, std::optional<cTransaction> &tx,
                     bool &committed, qint32 &number)
{
    const qint32 newNo = cEstRecord::GetNewBukkenNo();
    if (newNo == -1)
        return Store::Saved::Refused;
    number = newNo;
    cControlState &no = f.C(EstCtl::txtBukkenNo);
    const bool copy = f.mEditMode == 3;
    // After a copy that did not stand the box shows the spent number, which names no property: the source is
    // still the one in the tag.
    bool keepSource = false;
    if (copy && !no.Tag.isEmpty()) {
        cDatabase check;
        mShellTv::OpenMainDatabase(check);
        keepSource =
            check
                .Scalar(QStringLiteral("SELECT 物件番号 FROM B_物件 WHERE 物件番号=?"), {qint32(Vb::NumberOf(no.Text))})
                .isNull();
    }
    if (!keepSource)
        no.Tag = no.Text;
    no.Text = QString::number(newNo);
    if (f.mEditMode == 1)
        no.Tag = no.Text;
    if (copy) {
        for (EstCtl::Control k : {EstCtl::txtKDate(0), EstCtl::txtKDate(1)}) {
            cControlState &c = f.C(k);
            c.Tag = c.Text;
            c.Text.clear();
        }
    }
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    tx.emplace(db);
    cRecordset rs = db.OpenRecordset(RowQuery(d), {newNo});
    if (record.Database_Write(rs, true, 0, false) == -1 ||
        Fails(mDbUtilities::AddClassChangeHistory(newNo, d.newClass))) {
        tx.reset();
        return Store::Saved::Failed;
    }
    rs.Close();
    // A copy stays on screen as the property just stored: 編集 then saves over it, so the read copy is its rows.
    std::optional<cRowStamp> stored;
    if (copy)
        stored = cEstRecord::StoredRows(f, db, newNo);
    tx->Commit();
    tx.reset();
    committed = true;
    db.Close();
    if (stored)
        f.ReadRows = *stored;
    Log(f.C(EstCtl::pbOperator(4)).Text, no.Text);
    return Store::Saved::Done;
}
} // namespace

namespace cEstRegister {

std::optional<cEstStore::Asked> Ask(cEstFormState &f, IEstSession *session, bool checks)
{
    const QString caption = f.C(EstCtl::pbOperator(4)).Text;
    if (session && !session->CheckFormAccessAuthority()) {
        mLogData::WriteLog(gLoggingEnabled, caption, QStringLiteral("物件マスタ"));
        Prompt::MsgBox(QStringLiteral("登録する権限がありません。"), Mb::OKOnly | Mb::Critical, kTitle);
        return std::nullopt;
    }
    if (f.mEditMode != 1 && f.Text(EstCtl::txtBukkenNo).isEmpty()) {
        Prompt::MsgBox(QStringLiteral("物件番号が未設定です！！"), Mb::OKOnly | Mb::Critical, kTitle);
        return std::nullopt;
    }
    if (f.mEditMode != 2)
        f.SetText(EstCtl::txtTDate, TodayYy());
    try {
        // The must-fill check reads its declaration from the database; a failure there stops the save.
        if (checks && cEstChecks::ValidateRecord(f, -1) == -1)
            return std::nullopt;
    } catch (const TvError &e) {
        ShowError(e);
        return std::nullopt;
    }
    cEstStore::Asked asked;
    const Derived d = Derive(f);
    // Asked before the write lock is taken: a box left open must not hold up every other computer's save. A row
    // changed meanwhile is still refused by the save.
    if (f.mEditMode == 2 && d.storedPrice > 0 && d.newPrice > 0 && d.storedPrice != d.newPrice)
        asked.priceHistory =
            Prompt::MsgBox(QStringLiteral("価格が") + PriceText(d.storedPrice) + QStringLiteral("万円 から ") +
                               PriceText(d.newPrice) +
                               QStringLiteral("万円 に変更されています。\r\n価格変更履歴に登録しますか？"),
                           Mb::YesNo | Mb::Question | Mb::DefaultButton1, QStringLiteral("価格変更通知")) == Mb::Yes;
    return asked;
}

cEstStore::Outcome Write(cEstRecord &record, cEstFormState &f, const cEstStore::Asked &asked,
                         IEstImageCatalogue *images, const std::function<void(cDatabase &)> &inSave)
{
    cWaitCursor wait;
    const Derived d = Derive(f);
    // The writer codes a property without a code by its number; a save that did not stand leaves the box empty,
    // so a retry under another number does not store the spent one as the code.
    const bool codeEmpty = f.Text(EstCtl::txtBukkenCode).isEmpty();
    // A copy empties the confirmation dates for the new property; one that is not stored gives them back, or 編集
    // then 登録 would store the source without them.
    const bool copy = f.mEditMode == 3;
    const QString dates[2] = {f.Text(EstCtl::txtKDate(0)), f.Text(EstCtl::txtKDate(1))};
    std::optional<cTransaction> tx;
    bool committed = false;
    cEstStore::Outcome out;
    try {
        out.saved = f.mEditMode == 2 ? SaveEdit(record, f, d, asked, images, tx, inSave, committed, out.number)
                                     : SaveNew(record, f, d, tx, committed, out.number);
    } catch (const TvError &e) {
        // The save's own database steps (handle, record set, commit) report by the error convention, once the
        // transaction is rolled back: the box must not hold the write lock.
        const bool open = tx.has_value();
        tx.reset();
        ShowError(e);
        // An error after the commit leaves the save standing; one before the transaction wrote nothing.
        out.saved = committed ? Store::Saved::Done : open ? Store::Saved::Failed : Store::Saved::Refused;
    }
    if (out.saved != Store::Saved::Done && codeEmpty)
        f.SetText(EstCtl::txtBukkenCode, QString());
    if (out.saved != Store::Saved::Done && copy)
        for (int i = 0; i < 2; ++i)
            f.SetText(EstCtl::txtKDate(i), dates[i]);
    return out;
}

namespace {
void Tell(Store::Saved saved)
{
    if (saved == Store::Saved::No)
        Prompt::MsgBox(QStringLiteral("物件番号が違います！！"), Mb::OKOnly | Mb::Critical, kTitle);
    else if (saved == Store::Saved::Changed)
        Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("この物件"), QStringLiteral("登録"),
                                              QStringLiteral("物件を読み込み直して")),
                       Mb::OKOnly | Mb::Exclamation, kTitle);
}

void AfterCommit(cEstContext &ctx)
{
    cEstFormState &f = ctx.form;
    // Told only of a save that stands.
    if (f.mEditMode == 2)
        cEstCallbacks::NotifyAgentMaster(ctx);
    if (f.mEditMode != 3)
        return;
    const Derived d = Derive(f);
    const qint32 source = qint32(Vb::NumberOf(f.C(EstCtl::txtBukkenNo).Tag));
    const qint32 newNo = qint32(Vb::NumberOf(f.Text(EstCtl::txtBukkenNo)));
    // The copy stands whatever fails here: each failure is shown and the rest goes on.
    try {
        cEstMapCopy::CopyMapPosition(ctx, source, newNo);
    } catch (const TvError &e) {
        ShowError(e);
    }
    try {
        if (ctx.svc.editors)
            ctx.svc.editors->CopyDocumentFolder(source, newNo);
        if (ctx.svc.images && ctx.svc.images->PhotoData_DBCopy(source, newNo))
            ctx.svc.images->Copy(source, newNo, d.storedClass, d.newClass, d.storedHp, d.currentHp, d.storedMember,
                                 d.currentMember);
        f.GoogleMap = SysLib::HasLatLong(newNo);
    } catch (const TvError &e) {
        ShowError(e);
    }
    f.C(EstCtl::pbHistory).BackColor = EstColor::ButtonFace();
    f.C(EstCtl::pbOperator(12)).BackColor = EstColor::Locked();
    if (ctx.svc.building)
        ctx.svc.building->MarkNoBuilding();
}

void TakeSavedAsStored(cEstContext &ctx)
{
    cEstFormState &f = ctx.form;
    cControlState &no = f.C(EstCtl::txtBukkenNo);
    no.Tag = no.Text;
    f.mDefaultKumiai = f.Text(EstCtl::txtKumiai);
    if (f.mEditMode == 1)
        cEstModes::SetupEditMode(ctx, -1, -1);
    cControlState &code = f.C(EstCtl::txtBukkenCode);
    code.Tag = code.Text;
    f.C(EstCtl::cobClass).Tag = QString::number(f.ListIndex(EstCtl::cobClass));
    f.C(EstCtl::pbHistory).Tag = Vb::Format(f.Text(EstCtl::txtKakaku), QStringLiteral("General Number"));
    f.ofgSyubetu.SetOriginCode(f.ofgSyubetu.CheckCode());
    cImageSlots &s = f.Slots;
    s.mPhotoKokaiOrigin = s.mPhotoKokai;
    s.mPhotoKaiinOrigin = s.mPhotoKaiin;
    s.mMadoriKokaiOrigin = s.mMadoriKokai;
    s.mMadoriKaiinOrigin = s.mMadoriKaiin;
    s.mMovieKokaiOrigin = s.mMovieKokai;
    s.mMovieKaiinOrigin = s.mMovieKaiin;
    // What was saved is now what is stored: the read copy follows, so the modified check and the next save
    // compare with it (a new property's window was cleared above and keeps no copy).
    if (f.mEditMode != 1)
        f.TakeWrittenAsRead();
}
} // namespace

bool TakeSaved(cEstContext &ctx, const cEstStore::Outcome &saved, IEstAnswerView &view)
{
    cEstFormState &f = ctx.form;
    cWaitCursor wait;
    switch (saved.saved) {
    case Store::Saved::Done: {
        // The list shows the property saved, its cursor on it, before the window takes the saved state as stored
        // (which clears a new property's number).
        const int cursor = f.mEditMode == 2 ? 2 : 1;
        AfterCommit(ctx);
        if (f.MasterCallType == 0)
            view.ReloadList(cursor);
        TakeSavedAsStored(ctx);
        if (ctx.svc.overlap && ctx.svc.overlap->IsLoaded()) {
            ctx.svc.overlap->ShowOverlap();
            view.ShowWindow();
        }
        return true;
    }
    case Store::Saved::Refused:
        return false;
    case Store::Saved::No:
    case Store::Saved::Changed:
    case Store::Saved::Failed:
        break;
    }
    // Nothing was written: the list shows what is stored now, and the fields keep what the user typed.
    Tell(saved.saved);
    view.RefreshList();
    return false;
}
} // namespace cEstRegister
