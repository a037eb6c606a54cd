#pragma once
#include "images/processing/cImageCtl.h"

class QWidget;

namespace ImagesWin {
// The watermark draws its stored face names through the font helper's Noto mapping.
void InstallFontHelper();
// The page picker that the image processor asks for a multi-page file.
cImageCtl::PagePicker MultiPagePicker(QWidget *parent);
} // namespace ImagesWin
