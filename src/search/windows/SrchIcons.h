#pragma once
#include <QPixmap>
#include <QString>

// The 13×13 check marks of the search window's lists: "ID_CHK_ENABLE" (ticked), "ID_NOCHK_ENABLE" (not ticked),
// "ID_CHK_DISABLE" (ticked, greyed). An unknown id gives a null pixmap.
namespace SrchIcons {
QPixmap Get(const QString &id);
}
