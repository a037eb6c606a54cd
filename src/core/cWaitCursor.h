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
    };
    static QList<Turn> &turns()
    {
        static QList<Turn> list;
        return list;
    }
    void take()
    {
        m_level = int(turns().size());
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    // A wait taken before a turn that is still on gives back the cursor the turn set aside for it, not the top one.
    void give()
    {
        if (m_level < turns().size()) {
            QList<QCursor> &set = turns()[m_level].cursors;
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
    int m_level = 0;
};
