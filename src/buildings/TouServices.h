#pragma once
#include <QString>

// The window that opened the building master: the main menu or a property master. The closing hands its list
// back to a property master and shows the caller again.
class ITouCaller
{
public:
    virtual ~ITouCaller() = default;
    virtual bool IsPropertyMaster() const = 0;
    // A property master's list refill and its class-filter mark; the main menu has neither.
    virtual void DBQuery_Search(const QString &query) { (void)query; }
    virtual void DBQuery_Change(int sourceClass) { (void)sourceClass; }
    // Enabled and shown again.
    virtual void ShowCaller() = 0;
};

// The session's services the building master asks (the program's wiring hands them in).
class ITouSession
{
public:
    virtual ~ITouSession() = default;
    virtual bool CheckFormAccessAuthority() = 0;
    // True when the program password was given (or is not in use).
    virtual bool ShowPasswordInput(int mode) = 0;
    virtual QString AddCaptionInfo(const QString &caption) = 0;
};
