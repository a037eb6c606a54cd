#pragma once
#include <QString>

// The window that opens the fixed-key master beside itself (the signature master): it takes a chosen key and is
// hidden while the master's property search runs.
class IFixedKeyOwner
{
public:
    virtual ~IFixedKeyOwner() = default;
    // Inserts the key text at the caret of the owner's current text box.
    virtual void FixedKeySelect(const QString &keyText) = 0;
    virtual void HideOwner() = 0;
    virtual void ShowOwner() = 0;
};
