#pragma once
#include "data/RecordFields.h"
#include "data/StoreResults.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class cDatabase;
struct cEstContext;

// The property master's record on the main database: the window hands it a key or its form, and each call opens the
// connection itself.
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

// The form's property stored by the register command (over its row in edit mode 2, else as a new property), in one
// transaction with inSave's writes (edit mode 2 only; it reports a failure by raising). Done when it stood; Refused
// when it did not, after the command said why.
Store::Saved Save(cEstContext &ctx, const std::function<void(cDatabase &db)> &inSave = {});
// The shown property deleted by the delete command, with its side rows, histories, images, documents and building
// links. Refused when the operator had no right, gave no number or said No; No when it is not stored; Failed after
// the error's box.
Store::Deleted Delete(cEstContext &ctx);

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
