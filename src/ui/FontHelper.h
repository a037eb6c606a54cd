#pragma once
#include "paint/FontHelper.h"

class QLabel;
class QWidget;

// The widget side of the font mapping: a widget's font and a label's size.
namespace FontHelper {
void Apply(QWidget *widget, const QString &faceName, double pointSize = 0);
// A label placed by fixed geometry grows, where its text needs it, to the size its font draws the text in,
// keeping the side or centre its alignment anchors and staying inside its parent where the parent is wide enough.
// Layouts in twips were made for one font at one resolution; this keeps them readable at any other.
void FitLabel(QLabel *label);
} // namespace FontHelper
