#pragma once
#include <QList>
#include <QString>
#include <optional>

class cSQLStringX;

// What the property record's commands call in the property master's frame, its field editors, image slots and
// the windows around it. Each is an interface the owner implements, so the commands run (and are tested)
// without the windows.

// The frame of the property master window as the mode set-up and the load call it: its list, its panes and the
// windows it keeps open beside it. The record commands' window steps on the store's answers go through
// IEstAnswerView below, which the window hands the step it runs on each answer.
class IEstFrame
{
public:
    virtual ~IEstFrame() = default;
    // Reload the list keeping the cursor on the same property; nothing in a one-property window.
    virtual void popMenu_Refresh_Click() = 0;
    // Switch the window to the form's kind; -1 also reloads the list for it.
    virtual void ApplySyubetu(int refreshList) = 0;
    // The list row holding the number, negative when none; the row is selected, and with makeCurrent non-zero
    // also scrolled to the top.
    virtual qint32 FindListRow(qint32 number, int makeCurrent) = 0;
    virtual void MaskBrokerFields() = 0;
    virtual void CloseCheckWindow() = 0;
    virtual void CloseTagSupport() = 0;
    virtual void pbSizeButton_Click(int index) = 0;
    virtual void ShowDocumentCount() = 0;
    virtual void RefreshKakuninDateState() = 0;
    // Moves the focus to a control; a control that cannot take it is passed over.
    virtual void SetFocus(const QString &control) = 0;
    // Enter in a box that does not act on it moves the focus on (Shift: back) in the window's focus order.
    virtual void EnterFocus(const QString &control, bool shift) = 0;
    // The check lists' undo forgets its code (and the feature list its text).
    virtual void ResetCheckGridUndo() = 0;
    // The window itself: shown in front again, and disabled around a question.
    virtual void ShowWindow() = 0;
    virtual void SetWindowEnabled(bool enabled) = 0;
};

// The window's half of what follows the store's answer to 登録, 削除 or a kind change: its list and its own showing.
// The property's step for the answer (cEstRegister::TakeSaved, cEstDelete::TakeDeleted, cEstKindChange::TakeChanged)
// calls it at its place in the sequence, so the window and the tests run the one sequence.
class IEstAnswerView
{
public:
    virtual ~IEstAnswerView() = default;
    // The list read again from the window's query, its cursor kept by the mode (0 scroll and line, 1 and 2 the
    // shown number's row).
    virtual void ReloadList(int cursorMode) = 0;
    // The list shows what is stored now, the cursor on the same property; nothing in a one-property window.
    virtual void RefreshList() = 0;
    // The window in front again, after the duplicate-check window was brought up to date.
    virtual void ShowWindow() = 0;
    // The window switched to the form's kind (its list reloaded for it), before the changed property fills it.
    virtual void ApplyKind() = 0;
    // The list row of the number selected and scrolled to the top.
    virtual void SelectListRow(qint32 number) = 0;
};

// The field editors' document-folder operations.
class IEstFieldEditors
{
public:
    virtual ~IEstFieldEditors() = default;
    // Copies B_FileManager/<source> to B_FileManager/<target> when the source folder exists.
    virtual void CopyDocumentFolder(qint32 source, qint32 target) = 0;
    // Deletes B_FileManager/<number>; shows and swallows its own errors.
    virtual void DeleteDocumentFolder(const QString &number) = 0;
};

// Image slot lists: indexed by slot from 0 to the last photo slot; slots 0, 3 and 9 hold false and 0.
using SlotFlags = QList<bool>;
using SlotCodes = QList<qint32>;

// The image catalogue's row and file operations for one property.
class IEstImageCatalogue
{
public:
    virtual ~IEstImageCatalogue() = default;
    // Sets 公開 and 画像公開 of every stored 画像マスタ row of a slot from the lists. Runs inside the caller's
    // transaction; false when it failed (its message shown), so the caller rolls the save back.
    virtual bool Photo_DBTroku_ALL(qint32 bukkenNo, const SlotFlags &hp, const SlotCodes &member) = 0;
    // Copies the source's 画像マスタ rows to the target; true when no error occurred.
    virtual bool PhotoData_DBCopy(qint32 source, qint32 target) = 0;
    // File operations after a commit; slot -1 means every slot.
    virtual bool Move(qint32 bukkenNo, qint32 slot, qint32 oldClass, qint32 newClass, const SlotFlags &oldHp,
                      const SlotFlags &newHp, const SlotCodes &oldMember, const SlotCodes &newMember) = 0;
    virtual bool Copy(qint32 source, qint32 target, qint32 sourceClass, qint32 newClass, const SlotFlags &sourceHp,
                      const SlotFlags &newHp, const SlotCodes &sourceMember, const SlotCodes &newMember) = 0;
    virtual bool Rename(qint32 bukkenNo, qint32 cls, const SlotFlags &hp, const SlotCodes &member, qint32 oldKind,
                        qint32 newKind) = 0;
    virtual bool Delete(qint32 bukkenNo, qint32 slot, qint32 cls, const SlotFlags &hp, const SlotCodes &member) = 0;
    // The kind whose file letter the following file names use.
    virtual void SetSymbolIndex(qint32 kind) = 0;
};

// One difference the image-slot phase of the modified check found (the slot lists themselves are the form's
// cImageSlots).
struct SlotDifference
{
    QString item;
    QString storedValue;
    QString currentValue;
};

// The session's operator right and the program password.
class IEstSession
{
public:
    virtual ~IEstSession() = default;
    virtual bool CheckFormAccessAuthority() = 0;
    // -1 when access is granted (at once when that password is not in use), 0 otherwise.
    virtual int ShowPasswordInput(int mode) = 0;
    // True when the operator's rights keep them from the SNS hand-off.
    virtual bool CheckBukkenOnlyAuthority() { return false; }
};

// The broker master, when it opened this window.
class IAgentMaster
{
public:
    virtual ~IAgentMaster() = default;
    virtual void SetAgentBukkenSave(bool saved) = 0;
};

// Open windows by handle.
class IEstWindows
{
public:
    virtual ~IEstWindows() = default;
    // The broker master with that handle; nullptr when the handle names no window or another one.
    virtual IAgentMaster *FindAgentMaster(qint32 handle) = 0;
};

// The duplicate-check window and the must-fill settings window.
class IEstOverlap
{
public:
    virtual ~IEstOverlap() = default;
    virtual bool IsLoaded() = 0;
    virtual void SetSyubetu(int kind) = 0;
    // Searches for the scratch row's duplicates and shows itself.
    virtual void ShowOverlap() = 0;
    // The must-fill settings window for a kind, modal.
    virtual void ShowRequiredSettings(int kind) = 0;
};

// The boilerplate-and-signature chooser and the mail composer.
class IEstMail
{
public:
    virtual ~IEstMail() = default;
    // Fills subject and body from the chosen boilerplate; false when the user cancelled the choice (an empty
    // choice is a choice).
    virtual bool ChooseTemplateAndSign(int action, int mobileFlag, QString &subject, QString &body,
                                       const QString &extraContents, const QString &header, int customerMode,
                                       bool rulesOnly, qint32 templateNo, qint32 signNo) = 0;
    // Hands one mail with one attachment to the mail program of the route.
    virtual void Send(const QString &subject, const QString &body, const QString &attachment, int route) = 0;
};

// The REINS import window.
class IEstReinsImport
{
public:
    virtual ~IEstReinsImport() = default;
    // Opens the import window for the owner; bukkenNo 0 imports new properties.
    virtual void Open(qint32 ownerHandle, qint32 bukkenNo, const cSQLStringX &querySet) = 0;
};

// The building button of the window (a property copied, deleted or new belongs to no building).
class IEstBuilding
{
public:
    virtual ~IEstBuilding() = default;
    virtual void MarkNoBuilding() = 0;
};

// The services one property master window hands its record commands. Unset services are skipped.
struct cEstServices
{
    IEstFrame *frame = nullptr;
    IEstFieldEditors *editors = nullptr;
    IEstImageCatalogue *images = nullptr;
    IEstSession *session = nullptr;
    IEstWindows *windows = nullptr;
    IEstOverlap *overlap = nullptr;
    IEstMail *mail = nullptr;
    IEstReinsImport *reins = nullptr;
    IEstBuilding *building = nullptr;
};
