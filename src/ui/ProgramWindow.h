#pragma once
#include <QCoreApplication>
#include <QObject>

// The program's one window of a kind, made on first use (after the application exists) and deleted when the
// application quits, so it never outlives what it uses.
template <typename W> W &ProgramWindow()
{
    static W *window = nullptr;
    if (!window) {
        window = new W();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete window;
            window = nullptr;
        });
    }
    return *window;
}
