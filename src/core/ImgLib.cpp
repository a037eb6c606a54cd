/*
 * Frees one image by making its handle current, then releasing it.
 */
#include "core/ImgLib.h"

namespace ImgLib {
void ReleaseIkImageHandle(const qint32 &handle, IIkCommon &common)
{
    if (handle == 0)
        return;
    common.SetImageHandle(handle);
    common.ReleaseImage();
}
} // namespace ImgLib
