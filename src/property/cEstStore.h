#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

struct cEstContext;

// The property master's record on the main database: the window hands it a key, and each call opens the
// connection itself.
namespace cEstStore {
// The one kind rule of a stored record's 種別: a whole number from 0 to 4.
bool IsKind(const QVariant &stored);
int KindOf(const QVariant &stored);

enum class Found { Yes, No, BadKind };
// Reads the property whose column (物件番号 or 物件コード) holds key through the window's list query into the
// form: beforeRead gets the stored kind first, then the record reader fills the form and mReadResult. No when
// there is none; BadKind after the "「種別」データが異常です！！" box, nothing read.
Found Load(cEstContext &ctx, const QString &column, const QVariant &key,
           const std::function<void(int kind)> &beforeRead = {});
// By number.
Found Load(cEstContext &ctx, const QVariant &number, const std::function<void(int kind)> &beforeRead = {});

// The stored property's 編集日 (stamped with now first when stamp); none when the property is not stored.
std::optional<QString> StampEdited(qint64 bukkenNo, bool stamp);
// 確認予定日 (and, when given, 確認日) written on the stored property with the stamp of now; true when its row was
// written.
bool SaveKakuninDates(qint64 bukkenNo, const std::optional<QString> &kakunin, const QString &yotei);
// Whether an image record of the stored property is there in any of the slots.
bool HasImageIn(qint32 bukkenNo, const QList<int> &candidates);
// The building the stored property belongs to into touNo (0 for none); the buildings it is a member of.
qint32 BuildingOf(qint32 bukkenNo, qint32 &touNo);
// The map image's row of the stored property, added when it has none.
void AddMapImage(qint32 bukkenNo);
// The highest photo order of the property's images.
int MaxPhotoOrder(qint32 bukkenNo);
} // namespace cEstStore
