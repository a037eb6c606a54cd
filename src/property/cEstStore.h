#pragma once
#include "data/RecordFields.h"
#include "data/StoreResults.h"
#include "property/EstServices.h"
#include "property/EstStoreTypes.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class cDatabase;
class cEstFormState;
class cEstRecord;
struct cEstContext;

// The property master's record on the main database: the window hands it a key or its record, and each call opens
// the connection and, for a write, the transaction itself. The store is what the windows call; the save's and the
// delete's writes themselves live in their steps, cEstRegister::Write and cEstDelete::Remove, which Save and Delete
// run, and which know the store only by the types they share (EstStoreTypes.h).
namespace cEstStore {
// The one kind rule of a stored record's 種別: a whole number from 0 to 4.
bool IsKind(const QVariant &stored);
int KindOf(const QVariant &stored);
// The one box that tells a stored record's 種別 is none of the kinds; title names the check that found it.
void TellBadKind(const QString &title);

// What a read hands the window to show: the stored kind and the row of the window's list query, kept once the
// statement is closed.
struct Record
{
    int kind = 0;
    RecordFields::cStoredRow row;
};
using Loaded = Store::tLoaded<Record>;
// Reads the property whose column (物件番号 or 物件コード) holds value through the window's list query. No when
// there is none; BadKind after the "「種別」データが異常です！！" box, nothing kept.
Loaded Load(const cEstContext &ctx, const QString &column, const QVariant &value);
// By number.
Loaded Load(const cEstContext &ctx, Store::Key number);

// The form's property written by its record (over its stored row in edit mode 2, else as a new property under a new
// number), in one transaction with the histories, the image rows' publication (through images) and inSave's writes
// (edit mode 2 only; it reports a failure by raising); then the image files follow. Done when it stood; Refused
// before any write (no new number, or the database could not be opened, after its box); No when the stored row is
// gone, Changed when another computer saved it after the form's read (both write nothing and show nothing); Failed
// when a write failed and everything was rolled back, after its box.
Outcome Save(cEstRecord &record, cEstFormState &form, const Asked &asked, IEstImageCatalogue *images,
             const std::function<void(cDatabase &db)> &inSave = {});

// The form's images as read: the stored class and each slot's publication.
ImagesAsRead ImagesOf(const cEstFormState &form);
// The stored property deleted with its side rows and its two delete histories in one transaction, then its image
// files and rows (through images), its documents folder and its building links. No when it is not stored (nothing
// changed, nothing shown); Failed after the error's box, rolled back.
Store::Deleted Delete(Store::Key bukkenNo, const ImagesAsRead &asRead, IEstImageCatalogue *images,
                      IEstFieldEditors *documents);

// The stored property's 編集日 (stamped with now first when stamp); none when the property is not stored.
std::optional<QString> StampEdited(Store::Key bukkenNo, bool stamp);
// 確認予定日 (and, when given, 確認日) written on the stored property with the stamp of now; true when its row was
// written.
bool SaveKakuninDates(Store::Key bukkenNo, const std::optional<QString> &kakunin, const QString &yotei);
// Whether an image record of the stored property is there in any of the slots.
bool HasImageIn(Store::Key bukkenNo, const QList<int> &candidates);
// The building the stored property belongs to into touNo (0 for none); the buildings it is a member of.
qint32 BuildingOf(Store::Key bukkenNo, Store::Key &touNo);
// The map image's row of the stored property, added when it has none.
void AddMapImage(Store::Key bukkenNo);
// The highest photo order of the property's images.
int MaxPhotoOrder(Store::Key bukkenNo);
} // namespace cEstStore
