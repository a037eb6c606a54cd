#pragma once
#include <QString>
#include <functional>

class cImageObject;

// What the image order dialog does to files and rows: previews of the thumbnail grid, the row of a slot, and the
// exchange of two slots' images. A swap copies the images it takes out into the work folder, writes each target
// under a temporary name and renames it into place, removes old files last and rewrites both rows' 表示順 in one
// transaction; a step that fails puts every file and row back as it was.
class cPictMoveStore
{
public:
    // kind: 種類 1 floor plans or 2 photos; syubetu: the property's 種別 for the file letter.
    cPictMoveStore(cImageObject &images, qint32 no, qint32 kind, qint32 cls, qint32 syubetu);

    QString PreviewFolder() const;
    QString MoveFolder() const;
    QString PlanFolder() const;

    // Creates the preview folder (and with work the two work folders) and empties the preview folder of its
    // previews. The work folders are emptied only by a swap that put back all it took out.
    void PreparePreviewFolders(bool work);
    // 0 error (message shown), 1 resize failed, 2 outline failed, 3 done.
    int MakePreview(const QString &imagePath, const QString &previewFolder);

    struct SlotRow
    {
        bool found = false;
        bool hp = false;
        qint32 member = 0;
        qint64 id = 0;
    };
    // The slot's row; a row whose file is missing is deleted on the way and its slot counts as empty.
    SlotRow FindSlotRow(qint32 slot);
    void SetSlotOrder(qint32 slot, qint64 id);
    // Exchanges the images (and floor plans) of two slots, or moves one into an empty slot.
    void SwapSlots(qint32 x, qint32 y);
    void RefreshSlotPreviews(qint32 x, qint32 y, QString &previewX, QString &previewY);
    // The image of slot a walks to slot b by swaps with its neighbours; every position between moves one step
    // toward a. Each step calls step(slot the image left, slot it reached) after its swap.
    void MoveWithShift(qint32 a, qint32 b, const std::function<void(qint32, qint32)> &step = {});

private:
    cImageObject &m_images;
    qint32 m_no, m_kind, m_cls, m_syubetu;
};
