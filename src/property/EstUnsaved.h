#pragma once
#include <QString>

// The unsaved-changes question of the property master and its dialogs: what changed ("物件情報が変更されています。",
// "表示順番が変更されています。"), then that going on loses it. Yes/No, warning icon, No preselected; true for Yes.
bool ConfirmUnsavedLoss(const QString &whatChanged);
