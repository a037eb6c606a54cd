#pragma once
#include <QList>
#include <QVector>
#include <array>

class cDatabase;

// The publication state of a property's images as the property master keeps it beside its fields: for every
// floor plan, photo and the movie a home-page flag (Kokai) and a member-site flag (Kaiin), each as a current value
// (what the ribbons show and the user changes) and an origin value (what 画像マスタ holds). Photos are held as
// pages of five, floor plans as two pages of two.
class cImageSlots
{
public:
    using PhotoPage = std::array<bool, 5>;
    using MadoriTable = std::array<std::array<bool, 2>, 2>; // [page][column]

    cImageSlots();

    // 画像マスタ.種類 of a slot: 0 原紙, 1 間取 (1, 2, 11, 12), 3 図面, 4 地図, 5 動画, 2 写真 for the others.
    static int Photo_GroupGet(int slot);
    // 画像マスタ.表示順 of a slot.
    static int Photo_OrderNumber(int slot);
    // The slot of a floor-plan entry (page 0: 1, 2; page 1: 11, 12) and of a photo entry (page 0: 4-8, page p:
    // p * 5 + column + 8).
    static int GetMadoriSlotNumber(int page, int column);
    static int GetPhotoSlotNumber(int page, int column);

    // Sizes the four photo tables to pages 0..lastPage (at least 3) and fills all twelve values with the defaults
    // of a 公開オプション: HP flags of photos and plans on unless it is 3, member flags on only when it is 2, the
    // movie's HP flag off.
    void Reset(int lastPage, int koukaiOption);
    // The defaults of one group alone, for the tables as they are sized.
    void ResetPhotoFlags(int koukaiOption);
    void ResetMadoriFlags(int koukaiOption);
    void ResetMovieFlags(int koukaiOption);
    // Sizes the four photo tables to pages 0..lastPage; with keep the pages that remain keep their flags (new
    // pages are off), else every page is off.
    void ResizePhotoTables(int lastPage, bool keep);
    // The last photo page the property's stored photos need: 3 below 表示順 20, else 表示順 / 5. 3 for no number.
    static int LastPhotoPageFor(qint32 bukkenNo, bool hasNumber);
    // The highest 表示順 of the property's stored photos; 0 for none.
    static int MaxPhotoOrder(cDatabase &db, qint32 bukkenNo);
    // Adds the row of the property's map picture (種類 4, 表示順 1, nothing public, no comments).
    static void AddMapImageRow(cDatabase &db, qint32 bukkenNo);
    // Sets current and origin entries from the property's 画像マスタ rows of one 種類 (1 間取, 2 写真, 5 動画).
    // A plan 表示順 outside 1-4 or a photo 表示順 below 1 or beyond the tables raises 9; database errors raise.
    void ReadImagePublishFlags(qint32 bukkenNo, int kind);

    int LastPhotoPage() const { return int(mPhotoKokai.size()) - 1; }

    // Per slot 0 .. the last photo slot: the HP flags (current, or origin for the "2" form) and the member codes
    // 1/0. Slots 0, 3 and 9 are off.
    QList<bool> GetSlotKoukaiFlags() const { return slotFlags(false); }
    QList<bool> GetSlotKoukaiFlags2() const { return slotFlags(true); }
    QList<qint32> GetSlotGazouKoukaiCodes() const { return slotCodes(false); }
    QList<qint32> GetSlotGazouKoukaiCodes2() const { return slotCodes(true); }

    // Every current HP (member) flag of the plans, photos and the movie set to the value; the stored twins stay.
    void SetAllSlotPublish(bool value);
    void SetAllSlotKaiin(bool value);

    // Current and origin tables; the ribbons write the current ones only.
    QVector<PhotoPage> mPhotoKokai, mPhotoKokaiOrigin, mPhotoKaiin, mPhotoKaiinOrigin;
    MadoriTable mMadoriKokai{}, mMadoriKokaiOrigin{}, mMadoriKaiin{}, mMadoriKaiinOrigin{};
    bool mMovieKokai = false, mMovieKokaiOrigin = false, mMovieKaiin = false, mMovieKaiinOrigin = false;

private:
    QList<bool> slotFlags(bool origin) const;
    QList<qint32> slotCodes(bool origin) const;
    QList<bool> slotValues(const QVector<PhotoPage> &photo, const MadoriTable &madori, bool movie) const;
};
