#pragma once
#include <QtGlobal>

struct cEstContext;
class cDatabase;
class cRecordset;

// The delete command of the property master (operator button 3): the property's row and side rows in one
// transaction with the two delete histories, then its image files and rows, documents and building membership.
namespace cEstDelete {
void DeleteRecord(cEstContext &ctx);
// With withSideRows -1: the side rows and history rows of the property on rs, then the row itself. 0 deleted,
// -1 after an error (shown); the caller rolls back.
qint16 DeleteRelatedRows(cDatabase &db, cRecordset &rs, qint16 withSideRows);
} // namespace cEstDelete
