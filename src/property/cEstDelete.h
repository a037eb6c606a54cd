#pragma once
#include "data/StoreResults.h"

#include <QtGlobal>

struct cEstContext;
class cDatabase;
class cRecordset;

// The delete command of the property master (operator button 3): the property's row and side rows in one
// transaction with the two delete histories, then its image files and rows, documents and building membership.
namespace cEstDelete {
// Refused when the operator had no right, gave no number or said No; No when the property is not stored; Failed
// after the error's box (rolled back).
Store::Deleted DeleteRecord(cEstContext &ctx);
// With withSideRows -1: the side rows and history rows of the property on rs, then the row itself. 0 deleted,
// -1 after an error (shown); the caller rolls back.
qint16 DeleteRelatedRows(cDatabase &db, cRecordset &rs, qint16 withSideRows);
} // namespace cEstDelete
