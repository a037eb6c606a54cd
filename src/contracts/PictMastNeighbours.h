#pragma once
#include "contracts/Wiring.h"
#include <QHash>
#include <QString>
#include <functional>

// The property master as the picture master reports to it: found by the handle the picture master was given,
// nothing called when no open window has that handle.
class IPictMastOwner
{
public:
    virtual ~IPictMastOwner() = default;
    virtual void UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString &bit, const QString &action) = 0;
    virtual void UpdateGazouScroll_Add(qint32 number, qint32 slot) = 0;
    virtual void UpdateGazouScroll_Delete(qint32 number, qint32 slot) = 0;
    // Mode 1 floor plans, 2 photos.
    virtual void UpdateDragAndDropScroll_Add(int mode, bool flag, const QString &slots = {}) = 0;
    // The picture master has closed: the owner is usable again.
    virtual void PictMast_Return() = 0;
    // Hidden while the floor-plan program runs; shown again still disabled.
    virtual void HideOwner() = 0;
    virtual void ShowOwnerDisabled() = 0;
};

// The window the image viewer reports to when it was opened with that window's handle: the picture master.
class IImageViewOwner
{
public:
    virtual ~IImageViewOwner() = default;
    virtual void UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString &bit, const QString &action) = 0;
    virtual void UpdateGazouScroll_Add(qint32 number, qint32 slot) = 0;
    virtual void UpdateGazouScroll_Delete(qint32 number, qint32 slot) = 0;
    virtual bool PlanExists(qint32 number, qint32 slot, qint32 cls, bool hp, qint32 member) = 0;
    virtual void MailMessage(const QString &path) = 0;
};
namespace ImageViewOwners {
inline QHash<qint32, IImageViewOwner *> &Registered()
{
    static QHash<qint32, IImageViewOwner *> owners;
    return owners;
}
// Windows that do not register themselves (the property master) are found by the program's wiring.
inline std::function<IImageViewOwner *(qint32 hwnd)> &Finder()
{
    static std::function<IImageViewOwner *(qint32)> finder;
    return finder;
}
inline void SetFinder(std::function<IImageViewOwner *(qint32 hwnd)> finder)
{
    Finder() = std::move(finder);
}
inline void Register(qint32 hwnd, IImageViewOwner *owner)
{
    Registered().insert(hwnd, owner);
}
inline void Unregister(qint32 hwnd)
{
    Registered().remove(hwnd);
}
inline IImageViewOwner *Find(qint32 hwnd)
{
    if (IImageViewOwner *o = Registered().value(hwnd, nullptr))
        return o;
    return Finder() ? Finder()(hwnd) : nullptr;
}
} // namespace ImageViewOwners

// What the picture master takes from the program; the wiring fills it once at start-up.
struct cPictMastNeighbours
{
    // The open property master of a handle; nullptr when none is open.
    std::function<IPictMastOwner *(qint32 hwnd)> FindOwner;

    // The entries still unset, by name.
    void Unset(cUnsetEntries &unset) const { unset("FindOwner", FindOwner); }
};
static_assert(sizeof(cPictMastNeighbours) == kNeighboursSize<0, 1>,
              "an entry of cPictMastNeighbours is not listed in its Unset()");
inline cPictMastNeighbours &PictMastNeighbours()
{
    static cPictMastNeighbours n;
    return n;
}
