/*
 * Forwards the property record's image operations to a shared cImageObject and decides which
 * failures are contained here. Move, Copy, Rename and Delete go through Run, which turns a TvError
 * into a message box and a bool for the caller. Photo_DBTroku_ALL, PhotoData_DBCopy and
 * SetSymbolIndex are passed straight on, so an error raised in them is not caught here.
 */
#include "property/cEstImageCatalogue.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/cImageObject.h"

namespace {
// A file step that failed after the save stood: the user learns which, the rest of the save is kept.
bool Run(const std::function<void()> &f)
{
    // The callers' lambdas capture their arguments by reference, so f has to run before Run
    // returns; it must not be queued or deferred.
    return Err::Catch(f, [](const TvError &e) {
        Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QStringLiteral("画像ファイル"));
    });
}
} // namespace

// Only the reference is kept, so the image object must outlive this one.
cEstImageCatalogue::cEstImageCatalogue(cImageObject &images) : m_images(images) {}

bool cEstImageCatalogue::Photo_DBTroku_ALL(qint32 bukkenNo, const SlotFlags &hp, const SlotCodes &member)
{
    return m_images.Photo_DBTroku_ALL(bukkenNo, hp, member);
}

bool cEstImageCatalogue::PhotoData_DBCopy(qint32 source, qint32 target)
{
    return m_images.PhotoData_DBCopy(source, target);
}

bool cEstImageCatalogue::Move(qint32 bukkenNo, qint32 slot, qint32 oldClass, qint32 newClass, const SlotFlags &oldHp,
                              const SlotFlags &newHp, const SlotCodes &oldMember, const SlotCodes &newMember)
{
    // The answer tells only whether an error was raised; the lambda returns nothing from the image
    // object itself.
    return Run([&] { m_images.Move(bukkenNo, slot, oldClass, newClass, oldHp, newHp, oldMember, newMember); });
}

bool cEstImageCatalogue::Copy(qint32 source, qint32 target, qint32 sourceClass, qint32 newClass,
                              const SlotFlags &sourceHp, const SlotFlags &newHp, const SlotCodes &sourceMember,
                              const SlotCodes &newMember)
{
    return Run([&] { m_images.Copy(source, target, sourceClass, newClass, sourceHp, newHp, sourceMember, newMember); });
}

bool cEstImageCatalogue::Rename(qint32 bukkenNo, qint32 cls, const SlotFlags &hp, const SlotCodes &member,
                                qint32 oldKind, qint32 newKind)
{
    return Run([&] { m_images.Rename(bukkenNo, cls, hp, member, oldKind, newKind); });
}

bool cEstImageCatalogue::Delete(qint32 bukkenNo, qint32 slot, qint32 cls, const SlotFlags &hp, const SlotCodes &member)
{
    return Run([&] { m_images.Delete(bukkenNo, slot, cls, hp, member); });
}

void cEstImageCatalogue::SetSymbolIndex(qint32 kind)
{
    m_images.SetSymbolIndex(kind);
}
