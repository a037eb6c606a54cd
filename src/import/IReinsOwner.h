#pragma once
#include <QString>

class cRecordset;

// The window that opened the REINS import (the property master): its list is queried again and the property it
// showed read back when the import window closes.
class IReinsOwner
{
public:
    virtual ~IReinsOwner() = default;
    virtual void DBQuery_Search(const QString &sql) = 0;
    virtual void Database_Read(cRecordset &rs) = 0;
    virtual void ShowOwner() = 0;
};
