#pragma once
#include <QString>
#include <QVariant>
#include <functional>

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
} // namespace cEstStore
