#pragma once
#include <QString>

// The window that opened the drawing viewer, called back when the viewer changed the property's drawing. A viewer
// opened without an owner (nullptr) skips every call-back.
class IDrawViewOwner
{
public:
    virtual ~IDrawViewOwner() = default;
    // The property master's edit stamp and log row after an image slot of the property changed.
    virtual void UpdateGazouCode(qint32 nNumber, qint32 nIndex, qint32 nClass, const QString &sBit,
                                 const QString &sAct) = 0;
    // Hands the drawing's file to the owner's mail sending.
    virtual void MailMessage(const QString &filePath) = 0;
    // True for the property master: only there is the drawing's image record checked at opening.
    virtual bool IsPropertyMaster() const = 0;
};

// What the viewer asks of the running session. The program's wiring installs it; unset, every right is granted.
class IDrawViewSession
{
public:
    virtual ~IDrawViewSession() = default;
    // True when the operator may work on the properties only (no export, no mail).
    virtual bool CheckBukkenOnlyAuthority() = 0;
    virtual bool CheckFormAccessAuthority() = 0;
};
