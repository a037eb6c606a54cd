#pragma once
#include <QList>
#include <QString>
#include <functional>

struct cEstContext;
class cEstFormState;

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

struct Hooks
{
    // The dialog: the chosen kind, or -1 (or the current kind) for no change.
    std::function<int(int current)> ShowDlg;
    // Selects the property's row in the list and scrolls it to the top.
    std::function<void(qint32 number)> SelectListRow;
};
// The command. True when the property was moved and shown again under its new kind.
bool pbKindChg_Click(cEstContext &ctx, const Hooks &hooks);

} // namespace cEstKindChange
