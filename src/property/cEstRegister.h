#pragma once
#include "data/StoreResults.h"
#include "property/EstStoreTypes.h"

#include <functional>
#include <optional>

struct cEstContext;
class cDatabase;
class cEstFormState;
class cEstRecord;
class IEstAnswerView;
class IEstImageCatalogue;
class IEstSession;

// The register command of the property master (operator button 4): edit mode 2 writes the shown property over
// its stored row; modes 1 and 3 add it under a new number (a copy then takes the source's map position,
// documents and images). Everything the database gets from one save is one transaction: an error in any writer
// rolls all of it back. The window runs the steps: Ask, the store's save (which runs Write), then TakeSaved on its
// answer.
namespace cEstRegister {
// What comes before the write: the right to register (a refusal is logged), the number box outside new mode,
// 登録日 of a new property or a copy, the checks (unless checks is false, as for the kind change) and the price
// question of an edited price, asked before the save takes the write lock. None when the save must not go on, after
// the step's box.
std::optional<cEstStore::Asked> Ask(cEstFormState &form, IEstSession *session, bool checks);
// The save's writes, as cEstStore::Save answers them; inSave, when set, runs in edit mode 2 inside the save's
// transaction right after the property's row is written, so its writes stand or fall with the save.
cEstStore::Outcome Write(cEstRecord &record, cEstFormState &form, const cEstStore::Asked &asked,
                         IEstImageCatalogue *images, const std::function<void(cDatabase &db)> &inSave);
// What follows the store's answer, the window's half through view. A save that stood: the broker master that opened
// the window is told of an edit, a copy takes its source's map position (after asking), documents folder and images
// and belongs to no building; the list window's list is read again with its cursor on the property while its number
// is shown; what was saved becomes the window's as-stored state (a new property's window is cleared for the next
// one); an open duplicate-check window is brought up to date and the window comes in front again. Refused (told
// already): nothing. Otherwise nothing was written: the box of a property not stored (No) or saved by another
// computer since the read (Changed), then the list refreshed, the fields as the user typed them. True when the save
// stood.
bool TakeSaved(cEstContext &ctx, const cEstStore::Outcome &saved, IEstAnswerView &view);
} // namespace cEstRegister
