#pragma once
#include <QApplication>

// The wait cursor over the whole program for as long as the object lives.
class cWaitCursor
{
public:
    cWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~cWaitCursor() { QApplication::restoreOverrideCursor(); }
    cWaitCursor(const cWaitCursor &) = delete;
    cWaitCursor &operator=(const cWaitCursor &) = delete;
};
