#include "images/windows/PictMastNeighbours.h"

#include <QHash>

namespace {
QHash<qint32, IImageViewOwner *> &viewOwners()
{
    static QHash<qint32, IImageViewOwner *> owners;
    return owners;
}
} // namespace

namespace ImageViewOwners {
void Register(qint32 hwnd, IImageViewOwner *owner)
{
    viewOwners().insert(hwnd, owner);
}
void Unregister(qint32 hwnd)
{
    viewOwners().remove(hwnd);
}
IImageViewOwner *Find(qint32 hwnd)
{
    return viewOwners().value(hwnd, nullptr);
}
} // namespace ImageViewOwners

cPictMastNeighbours &PictMastNeighbours()
{
    static cPictMastNeighbours n;
    return n;
}
