#include "buildings/cTouStore.h"

#include "support/TouFixture.h"

using namespace TouTest;

namespace {
struct TouStoreTest : ::testing::Test
{
    cDatabase db = Db();
};
} // namespace

// A read tells what it found; a row of no kind comes with its row and figures all the same, for the window that
// shows it, and the load by a typed number refuses it.
TEST_F(TouStoreTest, LoadTellsWhatItFoundAndReadsTheRowWithItsFigures)
{
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名) VALUES (12, 3, '南町ハイツ'), (13, 9, '北町ハイツ'), "
                 "(14, 2.5, '東町ハイツ'), (15, NULL, '西町ハイツ')"));
    StoreProperty(db, 304, 3, 0, 2980);
    StoreProperty(db, 305, 3, 0, 3050);
    for (qint32 tou : {12, 13, 14, 15})
        for (qint32 no : {304, 305})
            AddMember(db, tou, no);
    struct Case
    {
        Store::Key touNo;
        Store::Found found;
        int kind;
        const char *name;
    };
    const Case cases[] = {{12, Store::Found::Yes, 3, "南町ハイツ"},
                          {13, Store::Found::BadKind, 0, "北町ハイツ"},
                          {14, Store::Found::BadKind, 0, "東町ハイツ"},
                          {15, Store::Found::Yes, 0, "西町ハイツ"}, // an empty kind counts as 0
                          {16, Store::Found::No, 0, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.touNo);
        const cTouStore::Loaded loaded = cTouStore::Load(c.touNo);
        EXPECT_EQ(loaded.found, c.found);
        EXPECT_EQ(loaded.record.kind, c.kind);
        EXPECT_EQ(loaded.record.row.values.value(S("棟物件名")).toString(), S(c.name));
        const bool read = c.found != Store::Found::No;
        EXPECT_EQ(loaded.record.figures.MinKakaku, read ? S("2,980") : QString());
        EXPECT_EQ(loaded.record.figures.MaxKakaku, read ? S("3,050") : QString());
    }
}
