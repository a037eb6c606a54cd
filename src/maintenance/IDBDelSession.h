#pragma once
#include <QString>

// What the data maintenance window asks of the session and of the program's passwords; the program hands it in.
class IDBDelSession
{
public:
    virtual ~IDBDelSession() = default;
    // The caption with the data set and the operator, when data sets are in use.
    virtual QString AddCaptionInfo(const QString &caption) = 0;
    virtual bool CheckFormAccessAuthority() = 0;
    // The data set's suffix of the settings files; empty with one data set.
    virtual QString SelectNumber() = 0;
    // -1 when the password (0 the program's, 1 the owner data's) was given or is not in use.
    virtual int ShowPasswordInput(int mode) = 0;
};
