#pragma once
#include <QString>
#include <QStringList>

class cEstFormState;

// The checks before a property is registered: dates and date-like field groups, and the must-fill fields of the
// kind declared in 重複処理マスタ (モード 3).
namespace cEstChecks {
// mode -1 asks and shows; any other value runs silently (every question answered Yes, reports skipped).
// 0 lets the save go on, -1 stops it. Half-filled groups it completes or clears stay so.
qint16 ValidateRecord(cEstFormState &form, qint16 mode);
// True when a declared field is empty; labels then receives their labels in declared order.
bool CheckRequiredFields(const cEstFormState &form, QStringList &labels);
QString RequiredFieldLabel(const cEstFormState &form, const QString &name);
} // namespace cEstChecks
