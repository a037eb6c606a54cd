#pragma once
// A property as the FAX field texts read it: one B_物件 row with its four expense and four road rows, read
// through the property list query.
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "support/PropertyRows.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace FaxSupport {
using TestSupport::Columns;

// The property list query's row of that number.
cRecordset OpenProperty(const cDatabase &db, qint32 number);
} // namespace FaxSupport
