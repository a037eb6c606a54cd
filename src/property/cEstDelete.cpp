/*
 * Deletes one property so that its database rows go together or not at all, while everything
 * outside that transaction is cleared afterwards as far as it can be. Ask only puts questions and
 * leaves the stored property alone; Remove owns the transaction and answers No, Failed or Done;
 * TakeDeleted turns that answer into the state of the window. DeleteRows does the SQL for both
 * Remove and DeleteRelatedRows and leaves errors, commit and rollback to them.
 */
#include "property/cEstDelete.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cWaitCursor.h"
#include "data/cSQLStringX.h"
#include "data/cTransaction.h"
#include "data/mDbUtilities.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "property/cEstModes.h"
#include "property/cEstRecord.h"

#include <optional>

namespace {
const QString kTitle = QStringLiteral("物件情報削除");
}

namespace cEstDelete {

namespace {
// The recordset must stand on the property's row, because the number to delete is read from it.
// Only -1 takes the side rows along; with any other value just the B_物件 row goes.
void DeleteRows(cDatabase &db, cRecordset &rs, qint16 withSideRows)
{
    if (withSideRows == -1)
        mDbUtilities::DeleteBukkenSideRows(db, rs);
    db.Execute(QStringLiteral("DELETE FROM B_物件 WHERE 物件番号=?"), {rs.Field(QStringLiteral("物件番号"))});
}
} // namespace

qint16 DeleteRelatedRows(cDatabase &db, cRecordset &rs, qint16 withSideRows)
{
    try {
        DeleteRows(db, rs, withSideRows);
        return 0;
    } catch (const TvError &e) {
        Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString());
        return -1;
    }
}

bool Ask(const cEstFormState &f, IEstSession *session, qint32 deletePassword)
{
    if (session && !session->CheckFormAccessAuthority()) {
        mLogData::WriteLog(gLoggingEnabled, QStringLiteral("削除"), QStringLiteral("物件マスタ"));
        Prompt::MsgBox(QStringLiteral("削除する権限がありません。"), Mb::OKOnly | Mb::Critical, kTitle);
        return false;
    }
    if (f.Text(EstCtl::txtBukkenNo).isEmpty()) {
        Prompt::MsgBox(QStringLiteral("物件番号が未設定です！！"), Mb::OKOnly | Mb::Critical, kTitle);
        return false;
    }
    // The second button, No, is the default, so pressing Enter at once keeps the property.
    if (Prompt::MsgBox(QStringLiteral("選択された物件情報を削除します。\r\nよろしいですか？"),
                       Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, kTitle) == Mb::No)
        return false;
    // The password box opens only when deletePassword is not 1, and only the answer -1 lets the
    // delete go on. Without a session there is nobody to ask, so the answer is then false.
    return deletePassword == 1 || (session && session->ShowPasswordInput(0) == -1);
}

Store::Deleted Remove(Store::Key number, const cEstStore::ImagesAsRead &asRead, IEstImageCatalogue *images,
                      IEstFieldEditors *documents)
{
    cWaitCursor wait;
    const QString noText = QString::number(number);
    // Optional so that the transaction can be ended by hand: reset() without a Commit rolls back,
    // and it must happen before a box opens.
    std::optional<cTransaction> tx;
    cDatabase db;
    try {
        mShellTv::OpenMainDatabase(db);
        tx.emplace(db);
        // The class as it was read picks the base statement: 0 takes std0, any other value std1.
        cRecordset rs = db.OpenRecordset(
            cSQLStringX().OneProperty(asRead.storedClass == 0 ? QStringLiteral("std0") : QStringLiteral("std1")),
            {number});
        // Every message comes after the rollback: a box left open must not hold every other computer's save.
        if (rs.Eof()) {
            // No box is shown here; the answer No makes TakeDeleted show it.
            rs.Close();
            tx.reset();
            return Store::Deleted::No;
        }
        DeleteRows(db, rs, -1);
        rs.Close();
        tx->Commit();
        tx.reset();
    } catch (const TvError &e) {
        tx.reset();
        Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString());
        return Store::Deleted::Failed;
    }

    // After the commit: files, image rows, documents and the building link; a failure here leaves the delete.
    if (images)
        images->Delete(number, -1, asRead.storedClass, asRead.hp, asRead.member);
    // Caught on its own so that the document folder and the building links are still dealt with
    // and the answer stays Done.
    try {
        mDbUtilities::DeleteImageRecords(db, number);
    } catch (const TvError &e) {
        Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString());
    }
    if (documents)
        documents->DeleteDocumentFolder(noText);
    // Each pass asks again which building holds the property, so one in two buildings takes two
    // passes and a third query ends the loop.
    qint32 touNo = 0;
    cDatabase own;
    // Out of every building it is in: two computers may each have put it into one. Bounded, so a link that
    // cannot be removed does not hold the window.
    for (int i = 0; i < 1000 && mDbUtilities::GetTouOfBukken(number, touNo, own) > 0; ++i) {
        mDbUtilities::RemoveBukkenFromTou(number, touNo, own);
        mDbUtilities::StampTouUpdate(touNo, 1, own);
    }
    // Reached only after a commit; the answers No and Failed have returned earlier and log no
    // delete.
    mLogData::WriteLog(gLoggingEnabled, QStringLiteral("削除"), QStringLiteral("物件マスタ"),
                       QStringLiteral("物件No-") + noText);
    db.Close();
    return Store::Deleted::Done;
}

void TakeDeleted(cEstContext &ctx, Store::Deleted deleted, IEstAnswerView &view)
{
    if (deleted == Store::Deleted::No)
        Prompt::MsgBox(QStringLiteral("物件番号が違います！！"), Mb::OKOnly | Mb::Critical, kTitle);
    if (deleted != Store::Deleted::Done)
        return;
    // The window shows no property any more, and so belongs to no building either.
    ctx.form.mEditMode = 1;
    cEstModes::SetupEditMode(ctx, -1, -1);
    view.ReloadList(0);
    if (ctx.svc.overlap && ctx.svc.overlap->IsLoaded())
        ctx.svc.overlap->ShowOverlap();
}
} // namespace cEstDelete
