#pragma once
#include "data/StoreResults.h"
#include "property/EstStoreTypes.h"

#include <QtGlobal>

struct cEstContext;
class cDatabase;
class cEstFormState;
class cRecordset;
class IEstAnswerView;
class IEstFieldEditors;
class IEstImageCatalogue;
class IEstSession;

// The delete command of the property master (operator button 3): the property's row and side rows in one
// transaction with the two delete histories, then its image files and rows, documents and building membership. The
// window runs the steps: Ask, the store's delete (which runs Remove), then TakeDeleted on its answer.
namespace cEstDelete {
// What comes before the delete: the right to delete (a refusal is logged), the number box, the question and, unless
// deletePassword is 1, the program password. False when the delete must not go on, after the step's box.
bool Ask(const cEstFormState &form, IEstSession *session, qint32 deletePassword);
// The delete's rows and files, as cEstStore::Delete answers them.
Store::Deleted Remove(Store::Key bukkenNo, const cEstStore::ImagesAsRead &asRead, IEstImageCatalogue *images,
                      IEstFieldEditors *documents);
// What follows the store's answer, the window's half through view: the box of a delete that found no stored
// property (No); a delete that stood leaves the window ready for a new property, the list read again at its place
// and an open duplicate-check window brought up to date. Nothing for the other answers (told already).
void TakeDeleted(cEstContext &ctx, Store::Deleted deleted, IEstAnswerView &view);
// With withSideRows -1: the side rows and history rows of the property on rs, then the row itself. 0 deleted,
// -1 after an error (shown); the caller rolls back.
qint16 DeleteRelatedRows(cDatabase &db, cRecordset &rs, qint16 withSideRows);
} // namespace cEstDelete
