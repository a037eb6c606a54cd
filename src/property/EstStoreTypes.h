#pragma once
#include "data/StoreResults.h"
#include "property/EstServices.h"

#include <QtGlobal>

// What the property's store and the steps that run its writes (cEstRegister, cEstDelete) hand each other: the
// operator's answers before a save, how a save ended, and where the images lay when the property was read.
namespace cEstStore {
// What the operator answered before a save: whether the edited price goes into the price history.
struct Asked
{
    bool priceHistory = false;
};
// How a save ended and the number the property is stored under (the new number of a new property or a copy).
struct Outcome
{
    Store::Saved saved = Store::Saved::Refused;
    Store::Key number = 0;
};
// Where the window read the property's image files to lie: its class and each slot's publication as read.
struct ImagesAsRead
{
    qint32 storedClass = 0;
    SlotFlags hp;
    SlotCodes member;
};
} // namespace cEstStore
