/*
 * Keeps the process-wide table from a window number to its image view owner, with a finder
 * function as fallback, and the one shared cPictMastNeighbours object. The table holds plain
 * pointers and owns nothing, so an owner must be unregistered before it is destroyed.
 */
#include "images/windows/PictMastNeighbours.h"

#include <QHash>

namespace {
QHash<qint32, IImageViewOwner *> &viewOwners()
{
    static QHash<qint32, IImageViewOwner *> owners;
    return owners;
}
std::function<IImageViewOwner *(qint32)> &finder()
{
    static std::function<IImageViewOwner *(qint32)> f;
    return f;
}
} // namespace

namespace ImageViewOwners {
void SetFinder(std::function<IImageViewOwner *(qint32 hwnd)> f)
{
    finder() = std::move(f);
}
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
    // A registered owner wins over the finder; with neither, the result is null.
    if (IImageViewOwner *o = viewOwners().value(hwnd, nullptr))
        return o;
    return finder() ? finder()(hwnd) : nullptr;
}
} // namespace ImageViewOwners

cPictMastNeighbours &PictMastNeighbours()
{
    static cPictMastNeighbours n;
    return n;
}
