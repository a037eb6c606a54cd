#pragma once
#include "images/processing/cImageCtl.h"
#include "paint/cImageKit.h"

class QWidget;

namespace ImagesWin {
// The watermark draws its stored face names through the font helper's Noto mapping.
void InstallFontHelper();
// The page picker that the image processor asks for a multi-page file.
cImageCtl::PagePicker MultiPagePicker(QWidget *parent);
// The page picker that the imaging kit asks when it converts a multi-page file.
cImageKit::PagePicker KitPagePicker(QWidget *parent);
} // namespace ImagesWin
