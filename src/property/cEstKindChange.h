#pragma once
#include "data/StoreResults.h"
#include "property/cEstStore.h"

#include <QList>
#include <QString>

struct cEstContext;
class IEstAnswerView;
class cEstFormState;
class cEstRecord;

// Moving a stored property to another kind (the 種別 button beside the kind combo): it keeps its number, is saved
// under the new kind with the kind-bound codes reset, leaves its building in the same save, and the window then
// shows it for editing under the new kind.
namespace cEstKindChange {

bool IsResidential(int kind);
// The name of a kind in the program-wide kind table.
QString KindName(int kind);
// The kinds the dialog offers, in table order: every kind but the current one and the all-kinds entry "物件".
QList<int> OfferedKinds(int current);
// The dialog's prompt label and its question before the change.
QString BeforeText(int current);
QString Question(int from, int to);
// The kind-specific area and floor values a change carries over (売マンション keeps them in other boxes).
void CarryAreas(cEstFormState &f, int from, int to);

// The command's steps, which the window runs with the dialog between the first two and TakeChanged on the answer of
// Change. Before the dialog: false, after its box, while the shown property has changes not registered.
bool MayChange(cEstContext &ctx);
// The kind chosen in the dialog: false for no change (cancelled, the current kind or none of the kinds) and,
// after its box and log row, without the right to register.
bool Confirm(cEstContext &ctx, int chosen);
// The shown property saved under the kind by the store (no checks), its areas carried over, out of its building in
// the same save: the store's answer. The form keeps the stored kind and areas when the save does not stand.
cEstStore::Outcome Change(cEstContext &ctx, cEstRecord &record, int kind);
// What follows the store's answer to the change of property number, the window's half through view: the save's
// answer as cEstRegister::TakeSaved takes it; one that stood is read back under its kind and shown for editing (the
// window switched to the kind before the fill), its list row selected and the change told. A property gone meanwhile
// refreshes the list after the "物件番号が違います！！" box; a bad kind ends after its box. True when the property is
// shown under its new kind.
bool TakeChanged(cEstContext &ctx, qint32 number, const cEstStore::Outcome &saved, IEstAnswerView &view);

} // namespace cEstKindChange
