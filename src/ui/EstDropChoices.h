#pragma once
#include "ui/cDropDownEditor.h"

// The record rules' drop-down choices and checks (the property and building masters' field rules) in the shared
// drop-down editor's terms. Written for any rules type with those members, so that the editor's area needs none
// of the records' areas.
namespace EstDropChoices {
template <typename DropChoices>
auto Of(const DropChoices &c) -> decltype((void)c.widthFactor, cDropDownEditor::Choices())
{
    return {c.items, c.rankList, c.limit, c.widthFactor};
}
// A refused text stays in the editor as it is.
template <typename Check> auto Of(const Check &c) -> decltype((void)c.ok, cDropDownEditor::Verdict())
{
    return {c.ok, c.ok ? c.value : QString(), c.message, c.title, c.style};
}
} // namespace EstDropChoices
