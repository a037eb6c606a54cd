#pragma once
#include <QString>

// One recipient of a mail: a display name and an address, kept as given.
class cMailAddrItem
{
public:
    QString DisplayName() const { return m_displayName; }
    void SetDisplayName(const QString &name) { m_displayName = name; }
    QString Address() const { return m_address; }
    void SetAddress(const QString &address) { m_address = address; }

private:
    QString m_displayName;
    QString m_address;
};
