#include "cPrivateProfile.h"

#include "IniFile.h"
#include "TvError.h"

#include <cmath>

namespace {

// The numeric start of a text as Val reads it: blanks anywhere are skipped, then a sign, digits, a decimal
// part and an exponent; 0 when the text does not start with a number.
double ValOf(const QString &text)
{
    QString s;
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s.append(c);
    }
    qsizetype i = 0;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9')
            ++i;
        return i > from;
    };
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        ++i;
    bool any = digits();
    if (i < s.size() && s.at(i) == u'.') {
        ++i;
        any = digits() || any;
    }
    if (!any)
        return 0;
    qsizetype end = i;
    if (i < s.size() && (s.at(i) == u'e' || s.at(i) == u'E' || s.at(i) == u'd' || s.at(i) == u'D')) {
        ++i;
        if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
            ++i;
        if (digits())
            end = i;
    }
    QString number = s.left(end);
    number.replace(u'd', u'e').replace(u'D', u'e');
    return number.toDouble();
}

qint32 IntegerDefault(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    const double d = value.typeId() == QMetaType::QString ? ValOf(value.toString()) : value.toDouble();
    const double r = std::nearbyint(d); // the default rounding mode takes halves to the even neighbour
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        Err::Raise(6, {}, QStringLiteral("cPrivateProfile"));
    return qint32(r);
}

QString TextDefault(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

} // namespace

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
