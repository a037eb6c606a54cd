#pragma once
#include <QtGlobal>

// What the image release needs of the imaging layer's common control: it holds images under 32-bit handles
// (0 = none) and frees the image of its current handle. The imaging layer's common control implements it.
class IIkCommon
{
public:
    virtual ~IIkCommon() = default;
    virtual void SetImageHandle(qint32 handle) = 0;
    // Frees the image behind the current handle.
    virtual void ReleaseImage() = 0;
};

namespace ImgLib {
// Frees the image behind handle through the common control; a handle of 0 is no image and leaves the control
// untouched. The caller's handle keeps its value. A failure of the control reaches the caller.
void ReleaseIkImageHandle(const qint32 &handle, IIkCommon &common);
} // namespace ImgLib
