#pragma once
#include <QString>

// The system's version, found once. Callers branch on VersionNumber below 6 (the oldest systems), which this
// platform never is.
class cOSVersion
{
public:
    cOSVersion();
    // The program-wide instance, created on first use.
    static const cOSVersion &Instance();
    // The kernel's major version, at least 6.
    short VersionNumber() const { return m_number; }
    // The distribution's name followed by " Build: " and the kernel version.
    QString VersionName() const { return m_name; }

private:
    void DetectVersion();
    short m_number = 0;
    QString m_name;
};
