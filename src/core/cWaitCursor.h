#pragma once
#include <QCursor>
#include <QGuiApplication>
#include <QList>

// The wait cursor over the whole program for as long as the object lives: for the windows and for the commands
// they run alike.
class cWaitCursor
{
public:
    cWaitCursor() { take(); }
    ~cWaitCursor() { Release(); }
    cWaitCursor(const cWaitCursor &) = delete;
    cWaitCursor &operator=(const cWaitCursor &) = delete;

    // The normal cursor before the object ends: for a message or a dialog after the work, or in the middle of it
    // until Resume.
    void Release()
    {
        if (!m_on)
            return;
        m_on = false;
        give();
    }
    void Resume()
    {
        if (m_on)
            return;
        m_on = true;
        take();
    }

    // The normal pointer while a window waits for the user in the middle of a command, however many waits the
    // command and its callers hold: they are set aside for the life of the object and come back after it, so the
    // command goes on under the wait cursor. A wait taken while the window is up (its own work) shows as usual.
    class UserTurn
    {
    public:
        UserTurn()
        {
            Turn t;
            t.serial = ++lastSerial();
            while (const QCursor *c = QGuiApplication::overrideCursor()) {
                t.cursors.prepend(*c);
                QGuiApplication::restoreOverrideCursor();
            }
            turns().append(t);
        }
        ~UserTurn()
        {
            const Turn t = turns().takeLast();
            // What the window's own waits left on top goes first, so the order stays as it was.
            QList<QCursor> above;
            while (const QCursor *c = QGuiApplication::overrideCursor()) {
                above.prepend(*c);
                QGuiApplication::restoreOverrideCursor();
            }
            for (const QCursor &c : t.cursors + above)
                QGuiApplication::setOverrideCursor(c);
        }
        UserTurn(const UserTurn &) = delete;
        UserTurn &operator=(const UserTurn &) = delete;
    };

private:
    struct Turn
    {
        QList<QCursor> cursors; // set aside, the lowest first
        quint64 serial = 0;     // in the order the turns began
    };
    static QList<Turn> &turns()
    {
        static QList<Turn> list;
        return list;
    }
    static quint64 &lastSerial()
    {
        static quint64 serial = 0;
        return serial;
    }
    void take()
    {
        m_after = lastSerial();
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    // A wait taken before a turn that is still on gives back the cursor the first such turn set aside for it, not
    // the top one; a turn that began and ended meanwhile handed the cursor back to the stack.
    void give()
    {
        for (Turn &t : turns()) {
            if (t.serial <= m_after)
                continue;
            QList<QCursor> &set = t.cursors;
            for (qsizetype i = set.size() - 1; i >= 0; --i)
                if (set[i].shape() == Qt::WaitCursor) {
                    set.removeAt(i);
                    return;
                }
            return;
        }
        QGuiApplication::restoreOverrideCursor();
    }

    bool m_on = true;
    quint64 m_after = 0; // the last turn begun when the wait was taken
};
