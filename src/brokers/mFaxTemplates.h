#pragma once
#include <QString>
#include <functional>

// The Word template of a FAX sheet kind, recorded by file name under [YousiNini] of B_SysDat<n>.ini and kept in
// B_Temp/: choosing another file, and storing the choice when the FAX settings window closes.
namespace mFaxTemplates {

// The key of a template kind the settings window is opened for: 0 "Moto", 1 "Kyaku", 7 "Owner"; "" otherwise.
QString KeyOf(qint32 kind);
// The file chooser on B_Temp/ for Word templates: the chosen file's full path, "" when cancelled.
QString ChooseTemplate();
// Whether closing offers to store the box's template: its file-name part is given and differs from the stored
// name beyond letter case.
bool IsChanged(qint32 kind, const QString &boxText);
// Stores the box's template (its file-name part) for the kind. A file chosen elsewhere is copied into B_Temp/
// first; when B_Temp/ already holds another file of that name the user is asked whether to replace it. False,
// with no key written, when the user keeps the old file, the copy fails or the key cannot be written.
bool SaveTemplateChoice(qint32 kind, const QString &boxText, const QString &chosenPath);

// Tests make the copy fail: the hook replaces the copy and answers whether it succeeded.
void SetCopyHook(std::function<bool(const QString &from, const QString &to)> hook);

} // namespace mFaxTemplates
