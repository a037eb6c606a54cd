#pragma once

struct cEstContext;

// The three edit modes of the property master (1 new, 2 edit, 3 copy): the mode buttons, the unsaved-changes
// question before a switch and the set-up of the controls for a mode.
namespace cEstModes {
void SetModeNew(cEstContext &ctx);
void SetModeEdit(cEstContext &ctx);
void SetModeCopy(cEstContext &ctx);
// With mEditMode already the wanted mode: asks before unsaved changes are lost, then sets the window up.
void ChangeEditMode(cEstContext &ctx, int paneFlag, int focusFlag);
// Sets the controls up for mEditMode; paneFlag chooses the new-property pane preset, focusFlag -1 moves the
// focus to the mode's first field.
void SetupEditMode(cEstContext &ctx, int paneFlag, int focusFlag);
void EnableModeButtons(cEstContext &ctx, bool enabled);
void ResetCheckGridUndo(cEstContext &ctx);
// pbURL(0..2) yellow when their tool tip holds a URL, grey otherwise.
void RefreshUrlButtons(cEstContext &ctx);
} // namespace cEstModes
