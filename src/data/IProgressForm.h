#pragma once
#include <QString>

class QObject;

// The progress window as the data layer drives it; the user-interface library supplies the real window.
class IProgressForm
{
public:
    virtual ~IProgressForm() = default;
    // Shows the window without blocking and disables the owner (which may be null) while it is open; the caption
    // falls back to the program's title when empty.
    virtual void OpenWindow(QObject *owner, const QString &message, qint32 maximum, const QString &caption,
                            bool cancelButton, bool topmost = false) = 0;
    // Sets the bar when the value lies within 0..maximum and lets pending events run.
    virtual void ShowWindow(qint32 value) = 0;
    // Enables the owner again and closes the window.
    virtual void CloseWindow() = 0;
};
