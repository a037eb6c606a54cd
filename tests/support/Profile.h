#pragma once
// A settings file's key written as a test sets it up.
#include "core/cPrivateProfile.h"

#include <QString>
#include <gtest/gtest.h>

namespace TestSupport {

inline void PutProfileString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    cPrivateProfile ini;
    ini.SetFileName(file);
    ini.SetSectionName(section);
    ini.SetKeyName(key);
    ASSERT_NE(ini.SetString(value), 0);
}

} // namespace TestSupport
