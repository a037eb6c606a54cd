#pragma once
#include "property/EstServices.h"

class cImageObject;

// The property record's image operations on the program's image catalogue. The window hands one to the record
// commands; a file operation that fails shows its error here and answers false, the save itself standing.
class cEstImageCatalogue : public IEstImageCatalogue
{
public:
    explicit cEstImageCatalogue(cImageObject &images);

    bool Photo_DBTroku_ALL(qint32 bukkenNo, const SlotFlags &hp, const SlotCodes &member) override;
    bool PhotoData_DBCopy(qint32 source, qint32 target) override;
    bool Move(qint32 bukkenNo, qint32 slot, qint32 oldClass, qint32 newClass, const SlotFlags &oldHp,
              const SlotFlags &newHp, const SlotCodes &oldMember, const SlotCodes &newMember) override;
    bool Copy(qint32 source, qint32 target, qint32 sourceClass, qint32 newClass, const SlotFlags &sourceHp,
              const SlotFlags &newHp, const SlotCodes &sourceMember, const SlotCodes &newMember) override;
    bool Rename(qint32 bukkenNo, qint32 cls, const SlotFlags &hp, const SlotCodes &member, qint32 oldKind,
                qint32 newKind) override;
    bool Delete(qint32 bukkenNo, qint32 slot, qint32 cls, const SlotFlags &hp, const SlotCodes &member) override;
    void SetSymbolIndex(qint32 kind) override;

private:
    cImageObject &m_images;
};
