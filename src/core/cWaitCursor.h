#pragma once
#include <QCursor>
#include <QGuiApplication>

// The wait cursor over the whole program for as long as the object lives: for the windows and for the commands
// they run alike.
class cWaitCursor
{
public:
    cWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~cWaitCursor() { Release(); }
    cWaitCursor(const cWaitCursor &) = delete;
    cWaitCursor &operator=(const cWaitCursor &) = delete;

    // The normal cursor before the object ends: for a message or a dialog after the work, or in the middle of it
    // until Resume.
    void Release()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }
    void Resume()
    {
        if (!m_on)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_on = true;
    }

private:
    bool m_on = true;
};
