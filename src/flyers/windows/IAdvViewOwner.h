#pragma once

// The flyer printing window as the preview sees it: shown again when the preview closes.
class IAdvViewOwner
{
public:
    virtual ~IAdvViewOwner() = default;
    virtual void ShowPrintWindow() = 0;
};
