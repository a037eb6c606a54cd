#pragma once
#include "data/MasterTables.h"

#include "core/cWaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QString>

// The flyer printing window's naming of its places, shared by the window and its panes: the layouts of two,
// four and nine cells (the ninth the company's) and the template frames, the indexed control names
// ("txtBukken4(2)") and the Tag each control carries.
namespace AdvPlaces {
inline const QString kAdvCaption = QStringLiteral("チラシ印刷");
inline const QString kNumberColumn = QStringLiteral("物件番号");
inline constexpr int kGroups[3] = {2, 4, 9};
inline constexpr int kFrames[4] = {1, 2, 4, 8};

inline QString Indexed(const QString &name, int i)
{
    return QStringLiteral("%1(%2)").arg(name).arg(i);
}
inline int GroupIndex(int group)
{
    return group == 2 ? 0 : group == 4 ? 1 : 2;
}
inline int GroupPlaces(int group)
{
    return group == 2 ? 2 : group == 4 ? 4 : 9;
}
// The places a user can fill: the ninth cell of the 8-up page is the company's.
inline int UsablePlaces(int group)
{
    return group == 9 ? 8 : GroupPlaces(group);
}
inline int LayoutOfGroup(int group)
{
    return GroupIndex(group) + 1;
}
inline int Val(const QCheckBox *c)
{
    return c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0;
}
inline void SetVal(QCheckBox *c, int v)
{
    c->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}
inline QString Tag(const QObject *o)
{
    return o->property("Tag").toString();
}
inline void SetTag(QObject *o, const QString &tag)
{
    o->setProperty("Tag", tag);
}
inline QString KindName(int kind)
{
    return kind >= 0 && kind < gKindTable.size() ? gKindTable.at(kind).種別 : QString();
}
using Hourglass = cWaitCursor;
} // namespace AdvPlaces
