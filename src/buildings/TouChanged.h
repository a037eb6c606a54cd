#pragma once
#include "buildings/cTouForm.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class cDatabase;

namespace TouChanged {
// The first compared column whose screen value differs from its reference, with both values as text (no value:
// both the text and its length stay empty, hasValue false).
struct Difference
{
    QString column;
    QString reference, screen;
    bool referenceHasValue = true, screenHasValue = true;
};

// Walks the columns in table order; stored is the building's row, or unset for a new building's references.
std::optional<Difference> FirstFieldDifference(const cTouForm &form, const QStringList &columns, const TouRow *stored,
                                               const QString &kumiai);

// The member list's reason when the work table differs from 棟物件 (only rows not excluded count); empty when
// the same.
QString MemberDifference(cDatabase &db, qint32 touNo, const QString &workTable);

// The whole check against the database (storedMode: against the row in txtTouNo, else a new building's
// references). ctrlDown is read once, for the diagnostic boxes. A failure shows the "エラー番号：" box and counts
// as a change; a txtTouNo that is no whole number counts as a change without reaching any SQL.
bool IsTouChanged(const cTouForm &form, bool storedMode, const QString &kumiai, const QString &workTable,
                  const std::function<bool()> &ctrlDown);

// The diagnostic texts.
QString MemberDiagnostic(const QString &touNoText, const QString &reason);
QString FieldDiagnostic(const QString &touNoText, const Difference &d);

// The unsaved-change question (Yes/No, No preselected) with its first line; true when the operator goes on.
bool AskDiscard(const QString &firstLine);
} // namespace TouChanged
