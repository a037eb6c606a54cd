#pragma once
#include <functional>

struct cEstContext;
class cDatabase;

// The register command of the property master (operator button 4): edit mode 2 writes the shown property over
// its stored row; modes 1 and 3 add it under a new number (a copy then takes the source's map position,
// documents and images). Everything the database gets from one save is one transaction: an error in any writer
// rolls all of it back.
namespace cEstRegister {
// True when the save stood (committed). inSave, when set, runs in edit mode 2 inside the save's transaction right
// after the property's row is written, so its writes stand or fall with the save; it reports a failure by raising.
bool RegisterRecord(cEstContext &ctx, const std::function<void(cDatabase &db)> &inSave = {});
} // namespace cEstRegister
