/*
 * Links the property window to its neighbours through cEstContext and global settings. The window
 * and mail services may be null, and the function that needs one then returns without doing
 * anything.
 */
#include "property/cEstCallbacks.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "property/cEstModified.h"
#include "property/cEstRecord.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>

namespace cEstCallbacks {

void NotifyAgentMaster(cEstContext &ctx)
{
    if (ctx.mOwnerHwnd <= 0 || !ctx.svc.windows)
        return;
    try {
        if (IAgentMaster *agent = ctx.svc.windows->FindAgentMaster(ctx.mOwnerHwnd))
            agent->SetAgentBukkenSave(true);
    } catch (...) {
        // The broker master refreshes its list on its own terms; a failed hint is no failure of the save.
    }
}

bool MayImportFromReins(cEstContext &ctx)
{
    cEstFormState &f = ctx.form;
    // The comparison runs last, and only in edit mode 2 after a read with result 0; in other
    // states the import goes ahead unasked.
    if (f.mEditMode != 2 || f.mReadResult != 0 || !cEstModified::IsRecordModified(ctx, 2))
        return true;
    const QString source = gReinsArea == 3 ? QStringLiteral("ふれんず") : QStringLiteral("レインズ");
    // Only No holds the import back, whereas ConfirmUnsavedLoss goes on only for Yes.
    return Prompt::MsgBox(QStringLiteral("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は") +
                              source +
                              QStringLiteral("取込でデータが上書きされる可能性があります。\r\n\r\n"
                                             "操作を中止する場合は「いいえ」をクリックしてください。"),
                          Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("変更内容未登録")) != Mb::No;
}

void MailMessage(cEstContext &ctx, const QString &filePath)
{
    if (!ctx.svc.mail)
        return;
    QString subject, body;
    if (!ctx.svc.mail->ChooseTemplateAndSign(1, 1, subject, body, QString(), QString(), 0, false, 0, 0))
        return;
    // Modes above 1 end here, after the template choice, without sending.
    if (gOutlookMode > 1)
        return;
    ctx.svc.mail->Send(subject, body, filePath, gOutlookMode);
    // Puts the working directory back to the program folder after the mail call, so later relative
    // paths resolve from there.
    QDir::setCurrent(gAppPath);
}
} // namespace cEstCallbacks
