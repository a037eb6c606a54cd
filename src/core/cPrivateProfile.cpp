/*
 * Passes the stored file, section and key names on to IniFile, one call per operation. The
 * operations run CheckNames first, so an empty name raises before IniFile is reached. The two
 * reads turn the same stored Default into the type they return, and the writes that report a
 * result turn IniFile's success into 1 or 0.
 */
#include "core/cPrivateProfile.h"

#include "core/IniFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"

namespace {

// Default read as a number: a text through Val ("21" gives 21, "abc" 0), then rounded half to even.
qint32 IntegerDefault(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    // Val runs on texts only; a number goes straight to the rounding, so 2.5 gives 2 and 3.5 gives
    // 4.
    return Vb::CLng(value.typeId() == QMetaType::QString ? QVariant(Vb::Val(value.toString())) : value);
}

QString TextDefault(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

} // namespace

// needKey is false for the operations on a whole section, which ignore a KeyName set earlier.
void cPrivateProfile::CheckNames(bool needKey) const
{
    if (m_fileName.isEmpty() || m_sectionName.isEmpty() || (needKey && m_keyName.isEmpty()))
        Err::Raise(17, QStringLiteral("要求された操作は実行できません。"), QStringLiteral("cPrivateProfile"));
}

qint32 cPrivateProfile::GetInteger()
{
    CheckNames(true);
    return IniFile::ReadInt(m_fileName, m_sectionName, m_keyName, IntegerDefault(m_default));
}

QString cPrivateProfile::GetString()
{
    CheckNames(true);
    return IniFile::ReadString(m_fileName, m_sectionName, m_keyName, TextDefault(m_default), 1024);
}

qint32 cPrivateProfile::SetString(const QString &value)
{
    CheckNames(true);
    return IniFile::WriteString(m_fileName, m_sectionName, m_keyName, value) ? 1 : 0;
}

void cPrivateProfile::DeleteSectionName()
{
    CheckNames(false);
    IniFile::DeleteSection(m_fileName, m_sectionName);
}

void cPrivateProfile::DeleteKeyName()
{
    CheckNames(true);
    IniFile::DeleteKey(m_fileName, m_sectionName, m_keyName);
}

QStringList cPrivateProfile::GetSectionValues()
{
    CheckNames(false);
    return IniFile::ReadSection(m_fileName, m_sectionName, 32767);
}

qint32 cPrivateProfile::SetSectionValues(const QStringList &lines)
{
    CheckNames(false);
    return IniFile::WriteSection(m_fileName, m_sectionName, lines) ? 1 : 0;
}
