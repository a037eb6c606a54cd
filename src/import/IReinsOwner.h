#pragma once
#include "data/StoreResults.h"

#include <QString>

// The window that opened the REINS import (the property master): its list is queried again and the property it
// showed read back when the import window closes.
class IReinsOwner
{
public:
    virtual ~IReinsOwner() = default;
    virtual void DBQuery_Search(const QString &sql) = 0;
    // The property the master showed read again from its store and shown; nothing when it is no longer stored.
    virtual void ShowStoredProperty(Store::Key bukkenNo) = 0;
    virtual void ShowOwner() = 0;
};
