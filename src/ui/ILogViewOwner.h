#pragma once

// What the operation-log viewer needs of the window that opened it: that window hides itself while the viewer is
// open and is shown again when the viewer closes.
class ILogViewOwner
{
public:
    virtual ~ILogViewOwner() = default;
    // Shows the owner again (not modal).
    virtual void Show() = 0;
};
