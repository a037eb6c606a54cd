#pragma once

struct cEstContext;

// The register command of the property master (operator button 4): edit mode 2 writes the shown property over
// its stored row; modes 1 and 3 add it under a new number (a copy then takes the source's map position,
// documents and images). Everything the database gets from one save is one transaction: an error in any writer
// rolls all of it back.
namespace cEstRegister {
void RegisterRecord(cEstContext &ctx);
} // namespace cEstRegister
