/*
 * Appends a fixed warning to the caller's sentence and counts every answer but Yes as a refusal,
 * so a caller has to stop on false.
 */
#include "property/EstUnsaved.h"

#include "core/Prompt.h"

bool ConfirmUnsavedLoss(const QString &whatChanged)
{
    return Prompt::MsgBox(whatChanged + QStringLiteral("\r\n"
                                                       "このまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                                       "操作を中止する場合は「いいえ」をクリックしてください。"),
                          Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2,
                          QStringLiteral("変更内容未登録")) == Mb::Yes;
}
