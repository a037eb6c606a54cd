#pragma once
#include "masters/IRailSession.h"

#include <QString>

// What the settings window asks of the running session, beyond the railway master's questions: Authority is the
// operator's right to edit the system-wide settings and masters.
class IInfoSession : public IRailSession
{
public:
    virtual QString AddCaptionInfo(const QString &caption) const = 0;
};
