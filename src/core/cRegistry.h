#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

// Single values of what the original kept in the Windows registry. This system has no registry: the values
// live in B_system/<PC>B_Registry.ini, one section per key named root + "\" + sub-key path (for example
// [HKEY_CLASSES_ROOT\Excel.Application\CurVer]) and one entry per value name, "@" for the key's default
// (unnamed) value. A number is written as decimal text or as "dword:" and eight hexadecimal digits.
// A missing file, section or entry answers as a missing registry key or value does.
class cRegistry
{
public:
    enum RootKey : qint32 {
        HKEY_CLASSES_ROOT = qint32(0x80000000u),
        HKEY_CURRENT_USER = qint32(0x80000001u),
        HKEY_LOCAL_MACHINE = qint32(0x80000002u),
        HKEY_USERS = qint32(0x80000003u),
        HKEY_CURRENT_CONFIG = qint32(0x80000005u),
    };

    qint32 RegKey() const { return m_root; }
    void SetRegKey(qint32 root) { m_root = root; }
    QString SubKey() const { return m_subKey; }
    void SetSubKey(const QString &subKey) { m_subKey = subKey; }
    // The text SetString writes.
    QString SetValue() const { return m_setValue; }
    void SetSetValue(const QString &value) { m_setValue = value; }
    // Empty for the key's default value.
    QString ValueName() const { return m_valueName; }
    void SetValueName(const QString &name) { m_valueName = name; }
    QVariant Default() const { return m_default; }
    void SetDefault(const QVariant &value) { m_default = value; }

    // The names of the key's direct sub-keys in file order; empty when the key is missing or has none.
    QStringList GetRegEnumKeys(qint32 root, const QString &subKey) const;
    // The value's text; Default as text when the key or value is missing, or when the value with its
    // terminating NUL takes more than 1024 code-page bytes.
    QString GetString() const;
    // 0 when written; 2 (not found) when the key does not exist, 5 when the file cannot be written.
    qint32 SetString() const;
    // Creates the key SubKey below RegKey (the property's setter takes the path).
    void SetSubKey() const;
    // The value as a 32-bit number; otherwise the leading number of Default rounded half to even ("12ab" 12).
    qint32 GetDWORD() const;

    // The file that stands in for the registry, and the section of a key.
    static QString FileName();
    static QString SectionOf(qint32 root, const QString &subKey);

private:
    bool KeyExists(const QString &section) const;
    // The raw text of the value, or nullopt when it is missing.
    std::optional<QString> RawValue() const;

    qint32 m_root = 0;
    QString m_subKey;
    QString m_setValue;
    QString m_valueName;
    QVariant m_default;
};
