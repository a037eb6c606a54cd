#pragma once
#include <QString>

class QListWidget;
class QWidget;

// What both import windows do for their run: the result list, whose lines carry their row's key as a tag, and
// the progress window over the import window, application-modal while the run lasts.
namespace mImportRunView {
void AddResult(QListWidget &list, const QString &text, const QString &tag);
void SetResult(QListWidget &list, int index, const QString &text);
void OpenProgress(QWidget *owner, const QString &message, int maximum, const QString &caption);
void ShowProgress(int value);
// Lets pending events run once, so the cancel button is seen.
bool ProgressAborted();
void HideProgress();
void CloseProgress();
} // namespace mImportRunView
