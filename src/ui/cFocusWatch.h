#pragma once
#include <QApplication>
#include <QMetaObject>
#include <QObject>
#include <utility>

// Follows the application's focus for a window. Qt deletes a window's children only after the window's own part is
// gone, and a focused child deleted then moves the focus: a plain connection would reach the half-destroyed window.
// As a member the watch ends with the window's own part.
class cFocusWatch
{
public:
    cFocusWatch() = default;
    ~cFocusWatch() { QObject::disconnect(m_connection); }
    cFocusWatch(const cFocusWatch &) = delete;
    cFocusWatch &operator=(const cFocusWatch &) = delete;

    // f(QWidget *old, QWidget *now)
    template <class F> void Start(QObject *context, F &&f)
    {
        QObject::disconnect(m_connection);
        m_connection = QObject::connect(qApp, &QApplication::focusChanged, context, std::forward<F>(f));
    }

private:
    QMetaObject::Connection m_connection;
};
