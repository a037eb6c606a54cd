/*
 * Copies a two-level item tree into new objects, so that later changes to one tree do not show in
 * the other, and resets the values of second-level entries in place.
 */
#include "data/mItemStruct.h"

namespace mItemStruct {

void CopyItemStruct(const cItemStructPtr &source, cItemStructPtr &dest)
{
    auto tree = std::make_shared<cItemStruct>();
    // Assigned before source is tested, so a null source leaves dest with an empty tree, not a
    // null pointer. source must therefore be a different variable from dest.
    dest = tree;
    if (!source)
        return;
    const cGroupItemsPtr &from = source->GroupItems();
    const cGroupItemsPtr &to = tree->GroupItems();
    to->SetBaseNumber(from->BaseNumber());
    for (const cGroupItemPtr &g : from->NewEnum()) {
        const cGroupItemPtr c = to->Add(g->Key(), QString());
        c->SetName(g->Name());
        // Takes the place of the Index that Add gave the new entry. ReserveIndex below then moves
        // the counter on: after copied entries 1, 2 and 7 it stands past 7.
        c->SetIndex(g->Index());
        c->SetNumber(g->Number());
        c->SetOrder(g->Order());
        c->SetAction(g->Action());
        c->SetVisible(g->Visible());
        c->SetValue(g->Value());
        c->SetTag(g->Tag());
        c->SetFlags(g->Flags());
        c->SetUsing(g->Using());
        to->ReserveIndex(g->Index());

        const cSubItemsPtr &subFrom = g->SubItems();
        const cSubItemsPtr &subTo = c->SubItems();
        subTo->SetBaseNumber(subFrom->BaseNumber());
        for (const cSubItemPtr &s : subFrom->NewEnum()) {
            const cSubItemPtr d = subTo->Add(s->Key(), QString());
            d->SetName(s->Name());
            d->SetIndex(s->Index());
            d->SetNumber(s->Number());
            d->SetOrder(s->Order());
            d->SetAction(s->Action());
            d->SetVisible(s->Visible());
            d->SetValue(s->Value());
            d->SetTag(s->Tag());
            d->SetFlags(s->Flags());
            d->SetUsing(s->Using());
            // Attrib is carried at this level only; the other fields are the same ones as for a
            // group.
            d->SetAttrib(s->Attrib());
            subTo->ReserveIndex(s->Index());
        }
    }
}

void ClearSubItemValues(const cItemStructPtr &tree)
{
    if (!tree)
        return;
    for (const cGroupItemPtr &g : tree->GroupItems()->NewEnum())
        for (const cSubItemPtr &s : g->SubItems()->NewEnum())
            s->SetValue(false);
}

} // namespace mItemStruct
