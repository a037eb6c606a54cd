#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

// Reads and writes one settings file's keys. The caller sets FileName and SectionName once, then KeyName (and
// Default before a read) for each key; every property keeps its value until set again, so a Default left from
// the previous key still applies. Each operation opens the file anew and keeps nothing open.
// An operation whose file, section or (where it needs one) key name is empty raises error 17 before touching
// the file.
class cPrivateProfile
{
public:
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &value) { m_fileName = value; }
    QString SectionName() const { return m_sectionName; }
    void SetSectionName(const QString &value) { m_sectionName = value; }
    QString KeyName() const { return m_keyName; }
    void SetKeyName(const QString &value) { m_keyName = value; }
    // A number or a text; invalid (empty) until set.
    QVariant Default() const { return m_default; }
    void SetDefault(const QVariant &value) { m_default = value; }
    // What filled the read buffer in the original (0 blanks, else NULs); it does not change any result.
    qint32 FillType() const { return m_fillType; }
    void SetFillType(qint32 value) { m_fillType = value; }

    qint32 GetIntValue() { return GetInteger(); }
    QString GetStrValue() { return GetString(); }
    qint32 SetStrValue(const QString &value) { return SetString(value); }

    // The key's whole number, or Default read as a number (rounded half to even) when the key is missing or
    // empty; a value that does not start with a number gives 0.
    qint32 GetInteger();
    // The key's text (at most 1023 code-page bytes), or Default as text when the key is missing.
    QString GetString();
    // Non-zero when written, 0 when the file or its folder could not be written. The empty text keeps the key.
    qint32 SetString(const QString &value);
    void DeleteSectionName();
    void DeleteKeyName();
    // The section's lines "key=value" in file order; empty when the section is missing or empty.
    QStringList GetSectionValues();
    // Replaces the whole section with the lines; non-zero when written, 0 when the write failed.
    qint32 SetSectionValues(const QStringList &lines);

private:
    void CheckNames(bool needKey) const;

    QString m_fileName;
    QString m_sectionName;
    QString m_keyName;
    QVariant m_default;
    qint32 m_fillType = 0;
};
