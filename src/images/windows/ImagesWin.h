#pragma once
#include "images/processing/cImageCtl.h"
#include "paint/cImageKit.h"

#include <QList>

class QWidget;

namespace ImagesWin {
// The watermark draws its stored face names through the font helper's Noto mapping.
void InstallFontHelper();
// The page picker that the image processor asks for a multi-page file.
cImageCtl::PagePicker MultiPagePicker(QWidget *parent);
// The page picker that the imaging kit asks when it converts a multi-page file.
cImageKit::PagePicker KitPagePicker(QWidget *parent);
// The Tab key's stops under scopes: only the controls of order, in that order; every other control there keeps its
// click and wheel focus but takes no Tab. An option group, or a group of buttons pressed one at a time, is one stop,
// at its checked member (its first while none is checked), as Tab enters a group of options on the desktop.
void SetTabStops(const QList<QWidget *> &scopes, const QList<QWidget *> &order);
} // namespace ImagesWin
