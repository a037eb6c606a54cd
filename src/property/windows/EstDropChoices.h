#pragma once
#include "property/EstFieldRules.h"
#include "ui/cDropDownEditor.h"

// The record rules' drop-down choices and checks in the shared drop-down editor's terms.
namespace EstDropChoices {
inline cDropDownEditor::Choices Of(const EstFieldRules::DropChoices &c)
{
    return {c.items, c.rankList, c.limit, c.widthFactor};
}
// A refused text stays in the editor as it is.
inline cDropDownEditor::Verdict Of(const EstFieldRules::Check &c)
{
    return {c.ok, c.ok ? c.value : QString(), c.message, c.title, c.style};
}
} // namespace EstDropChoices
