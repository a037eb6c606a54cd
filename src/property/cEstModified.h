#pragma once

struct cEstContext;

// Whether the property in the form differs from the stored one (modes 2 and 3) or from a new property's values
// (mode 1). A field whose controls still hold what the last read put there counts as unchanged, so values the
// form keeps as stored (a floor plan not in the list, a short era text ...) never count as edits.
namespace cEstModified {
bool IsRecordModified(cEstContext &ctx, int mode);
} // namespace cEstModified
