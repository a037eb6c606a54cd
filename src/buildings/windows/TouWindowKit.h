#pragma once
#include "core/BgrColor.h"
#include "core/cWaitCursor.h"

#include <QColor>
#include <QString>

class QWidget;
class TvError;

// The small shared pieces of the building master's window and panes.
namespace TouKit {
// The colours of the record: an editable box, a read-only one, the pressed mode button and the frames.
inline const QColor kEditable(255, 255, 192);
inline const QColor kReadOnly(224, 224, 224);
inline const QColor kModeOn(252, 250, 156);
inline const QColor kFrame(192, 255, 255);

// The back and text colour of a control, filled.
void Paint(QWidget *w, const QColor &back, const QColor &text);
// The text of a one-line box or a pop-out editor; the text set only when it differs.
QString BoxText(QWidget *w);
void SetBoxText(QWidget *w, const QString &text);
// The "ErrNumber：" box and the warning line of an operation.
void ShowError(const TvError &e, const QString &source, const QString &title = {});

// The wait cursor while it lives.
using Hourglass = cWaitCursor;
} // namespace TouKit
