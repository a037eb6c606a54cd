#pragma once
#include <QString>

// What the railway master needs of the running session; the program's wiring hands the session in.
class IRailSession
{
public:
    virtual ~IRailSession() = default;
    // The highest data-set number (0: only the default set).
    virtual qint32 DataSetCount() const = 0;
    // Whether the user may edit the masters.
    virtual bool Authority() const = 0;
    // The data-set suffix of the settings files (B_SysCfg<n>.ini).
    virtual QString SelectNumber() const = 0;
};
