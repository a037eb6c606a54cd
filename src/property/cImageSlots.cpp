/*
 * Keeps the home-page and member flags of a property's plans, photos and movie in paged tables and
 * converts them to flat lists indexed by slot. Reset sizes the tables and fills in defaults, then
 * ReadImagePublishFlags lays the stored rows over them, writing current and origin alike so that a
 * freshly read state shows no change. The photo tables must be large enough before the photos are
 * read; LastPhotoPageFor works out the page to size them to. The four photo tables are sized
 * together, which lets the size of mPhotoKokai stand for all of them.
 */
#include "property/cImageSlots.h"

#include "data/cImageObject.h"

#include "core/TvError.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"

namespace {
constexpr long kSubscriptOutOfRange = 9;

[[noreturn]] void RaiseSubscript()
{
    Err::Raise(kSubscriptOutOfRange, QStringLiteral("インデックスが有効範囲にありません。"),
               QStringLiteral("cImageSlots"));
}
} // namespace

cImageSlots::cImageSlots()
{
    Reset(3, 0);
}

// The catalogue's slot model is the one the image rows are written with.
int cImageSlots::Photo_GroupGet(int slot)
{
    return int(cImageObject::Photo_GroupGet(slot));
}

int cImageSlots::Photo_OrderNumber(int slot)
{
    return int(cImageObject::Photo_OrderNumber(slot));
}

int cImageSlots::GetMadoriSlotNumber(int page, int column)
{
    return page == 0 ? column + 1 : 11 + column;
}

// Photo slots are not continuous: page 0 gives 4 to 8, page 1 gives 13 to 17 and page 3 ends at
// 27. The gap leaves room for the movie in slot 10 and the second plan page in 11 and 12.
int cImageSlots::GetPhotoSlotNumber(int page, int column)
{
    return page == 0 ? column + 4 : page * 5 + column + 8;
}

void cImageSlots::Reset(int lastPage, int koukaiOption)
{
    // Sizing comes first because ResetPhotoFlags takes its page count from the table as it stands.
    ResizePhotoTables(std::max(lastPage, 3), false);
    ResetPhotoFlags(koukaiOption);
    ResetMadoriFlags(koukaiOption);
    ResetMovieFlags(koukaiOption);
}

void cImageSlots::ResizePhotoTables(int lastPage, bool keep)
{
    for (QVector<PhotoPage> *t : {&mPhotoKokai, &mPhotoKokaiOrigin, &mPhotoKaiin, &mPhotoKaiinOrigin}) {
        // Without the clear, resize would leave the old flags on the pages that remain.
        if (!keep)
            t->clear();
        t->resize(lastPage + 1, PhotoPage{});
    }
}

// Options 2 and 3 are the special cases: 2 turns both flags on, 3 turns both off, and any other
// value gives home page on, member off. Origin is set to match, so the defaults do not count as a
// change.
void cImageSlots::ResetPhotoFlags(int koukaiOption)
{
    PhotoPage hpPage, memberPage;
    hpPage.fill(koukaiOption != 3);
    memberPage.fill(koukaiOption == 2);
    const qsizetype pages = mPhotoKokai.size();
    mPhotoKokai = QVector<PhotoPage>(pages, hpPage);
    mPhotoKokaiOrigin = mPhotoKokai;
    mPhotoKaiin = QVector<PhotoPage>(pages, memberPage);
    mPhotoKaiinOrigin = mPhotoKaiin;
}

void cImageSlots::ResetMadoriFlags(int koukaiOption)
{
    for (auto &page : mMadoriKokai)
        page.fill(koukaiOption != 3);
    for (auto &page : mMadoriKaiin)
        page.fill(koukaiOption == 2);
    mMadoriKokaiOrigin = mMadoriKokai;
    mMadoriKaiinOrigin = mMadoriKaiin;
}

void cImageSlots::ResetMovieFlags(int koukaiOption)
{
    // Unlike photos and plans, the movie's home-page flag starts off whatever the option.
    mMovieKokai = mMovieKokaiOrigin = false;
    mMovieKaiin = mMovieKaiinOrigin = koukaiOption == 2;
}

int cImageSlots::LastPhotoPageFor(qint32 bukkenNo, bool hasNumber)
{
    if (!hasNumber)
        return 3;
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    const qint32 order = MaxPhotoOrder(db, bukkenNo);
    // The photo tables start at page 0, so order 19 fits page 3 and order 23 gives page 4. A
    // multiple of five gets one page beyond its own: order 25 lies on page 4 but gives 5.
    return order < 20 ? 3 : order / 5;
}

int cImageSlots::MaxPhotoOrder(cDatabase &db, qint32 bukkenNo)
{
    return cImageObject::HighestOrder(db, bukkenNo, 2).value_or(0);
}

void cImageSlots::AddMapImageRow(cDatabase &db, qint32 bukkenNo)
{
    db.Execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                              "VALUES (?, 4, 1, 0, 0, '', '')"),
               {bukkenNo});
}

// Entries without a row keep the value they had, so the defaults must be set beforehand. A raise
// in the middle leaves the rows already read in the tables.
void cImageSlots::ReadImagePublishFlags(qint32 bukkenNo, int kind)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cRecordset rs = db.OpenRecordset(
        QStringLiteral("SELECT 公開, 表示順, 画像公開 FROM 画像マスタ WHERE 物件番号=? AND 種類=? ORDER BY 表示順"),
        {bukkenNo, kind});
    for (; !rs.Eof(); rs.MoveNext()) {
        const int n = rs.Field(QStringLiteral("表示順")).toInt();
        const bool hp = rs.Field(QStringLiteral("公開")).toInt() != 0;
        const int member = rs.Field(QStringLiteral("画像公開")).toInt();
        if (kind == 1) {
            if (n < 1 || n > 4)
                RaiseSubscript();
            // Orders count from 1 and fill a page before the next: order 3 is page 1, column 0.
            const int col = (n - 1) % 2, page = (n - 1) / 2;
            mMadoriKokai[page][col] = mMadoriKokaiOrigin[page][col] = hp;
            mMadoriKaiin[page][col] = mMadoriKaiinOrigin[page][col] = member != 0;
        } else if (kind == 2) {
            const int col = (n - 1) % 5, page = (n - 1) / 5;
            // The test on n is needed beside the one on page: order 0 gives page 0 by integer
            // division but column -1. Both stand before any table access.
            if (n < 1 || page >= mPhotoKokai.size())
                RaiseSubscript();
            mPhotoKokai[page][col] = mPhotoKokaiOrigin[page][col] = hp;
            mPhotoKaiin[page][col] = mPhotoKaiinOrigin[page][col] = member == 1;
        } else if (kind == 5) {
            mMovieKokai = mMovieKokaiOrigin = hp;
            mMovieKaiin = mMovieKaiinOrigin = member == 1;
        }
    }
}

QList<bool> cImageSlots::slotValues(const QVector<PhotoPage> &photo, const MadoriTable &madori, bool movie) const
{
    // The last photo slot sets the length: four pages end at slot 27, giving 28 entries. That also
    // covers plan slots 11 and 12, as long as there are at least two photo pages.
    const int lastSlot = GetPhotoSlotNumber(int(photo.size()) - 1, 4);
    QList<bool> out(lastSlot + 1, false);
    for (int page = 0; page < 2; ++page)
        for (int col = 0; col < 2; ++col)
            out[GetMadoriSlotNumber(page, col)] = madori[page][col];
    for (int page = 0; page < photo.size(); ++page)
        for (int col = 0; col < 5; ++col)
            out[GetPhotoSlotNumber(page, col)] = photo[page][col];
    // Slot 10 is the movie; slots 0, 3 and 9 are never written and stay false.
    out[10] = movie;
    return out;
}

QList<bool> cImageSlots::slotFlags(bool origin) const
{
    return origin ? slotValues(mPhotoKokaiOrigin, mMadoriKokaiOrigin, mMovieKokaiOrigin)
                  : slotValues(mPhotoKokai, mMadoriKokai, mMovieKokai);
}

QList<qint32> cImageSlots::slotCodes(bool origin) const
{
    const QList<bool> flags = origin ? slotValues(mPhotoKaiinOrigin, mMadoriKaiinOrigin, mMovieKaiinOrigin)
                                     : slotValues(mPhotoKaiin, mMadoriKaiin, mMovieKaiin);
    QList<qint32> out;
    for (bool f : flags)
        out << (f ? 1 : 0);
    return out;
}

namespace {
// Writes only the tables it is handed; both callers pass the current ones, so the origin values
// remain for comparison.
void SetAll(QVector<cImageSlots::PhotoPage> &photo, cImageSlots::MadoriTable &madori, bool &movie, bool value)
{
    for (cImageSlots::PhotoPage &page : photo)
        page.fill(value);
    for (auto &page : madori)
        page.fill(value);
    movie = value;
}
} // namespace

void cImageSlots::SetAllSlotPublish(bool value)
{
    SetAll(mPhotoKokai, mMadoriKokai, mMovieKokai, value);
}

void cImageSlots::SetAllSlotKaiin(bool value)
{
    SetAll(mPhotoKaiin, mMadoriKaiin, mMovieKaiin, value);
}
