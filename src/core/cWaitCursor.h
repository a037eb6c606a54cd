#pragma once
#include <QCursor>
#include <QGuiApplication>

// The wait cursor over the whole program for as long as the object lives: for the windows and for the commands
// they run alike.
class cWaitCursor
{
public:
    cWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~cWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    cWaitCursor(const cWaitCursor &) = delete;
    cWaitCursor &operator=(const cWaitCursor &) = delete;
};
