#pragma once
#include <QString>

namespace mGuid {
// A new GUID in the registry form: 38 characters, braces included, capital hexadecimal digits; empty on failure.
QString CreateGuidString();
} // namespace mGuid
