// The image catalogue: slot model, names and paths, rows of 画像マスタ and the file operations.
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "support/ImageStoreTest.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using TestSupport::S;

namespace {

// Tests share app, img and db from the base fixture. Paths are built as app + relative name, so
// app has to end in a separator.
class ImageCatalogue : public ImageTest::Fixture
{
protected:
    // The folders as a stored Windows setting names them.
    void SetUp() override
    {
        // The base set-up runs first, so the folder settings below are applied on top of it and
        // not the other way round.
        Fixture::SetUp();
        // Three of the settings end in a backslash and the members' one does not; the expected
        // paths further down hold single forward slashes in both cases, so either form has to be
        // accepted.
        img.SetDRAWSourcePath(S("B_Draw\\"));
        img.SetJPEGSourcePath(S("B_Jpeg\\"));
        img.SetHTMLSourcePath(S("B_Html\\"));
        img.SetMEMBERSourcePath(S("B_Html\\kaiin"));
    }

    bool Has(const QString &rel) const { return QFileInfo(app + rel).isFile(); }
    // A path outside app comes back whole, so a failed comparison shows where it really pointed.
    QString Rel(const QString &path) const { return path.startsWith(app) ? path.mid(app.size()) : path; }
    // Inserts one row with the fixed comments 'c' and 'e', which the row-reading test expects
    // back. Nothing here stops a second row for the same property, kind and order; the delete test
    // relies on that.
    void Row(qint32 no, int kind, int order, int pub = 1, int member = 0)
    {
        db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                     "VALUES (?, ?, ?, ?, ?, 'c', 'e')"),
                   {no, kind, order, pub, member});
    }
    // The condition is pasted into the statement as it stands, so it must be a complete SQL
    // expression; the default 1=1 counts the whole table.
    qint64 Rows(const QString &where = S("1=1"))
    {
        return db.Scalar(S("SELECT COUNT(*) FROM 画像マスタ WHERE ") + where).toLongLong();
    }
    // Flags for slots 0..27: published for everyone (or members) everywhere.
    static SlotFlags Hp(bool on = true) { return SlotFlags(28, on); }
    // One member code per slot, as long as the flags from Hp(), so that both can be indexed by the
    // same slot number.
    static SlotCodes Member(qint32 v = 0) { return SlotCodes(28, v); }
};

// A path is root folder, slot folder, then symbol letter, property number, "p" and slot. Class 0
// with publication on leads to B_Html, and a member code other than 0 adds kaiin; another class or
// an unpublished image leads to B_Jpeg.
TEST_F(ImageCatalogue, PathsFollowKindClassAndPublication)
{
    img.SetSymbolIndex(3);
    EXPECT_EQ(img.SymbolString(), S("z"));
    // Slots 3 and 9 are the exceptions in this table: they stay in B_Jpeg although class and flag
    // would publish them, and for slot 9 even the member code 1 changes nothing.
    struct Case
    {
        qint32 slot, cls;
        bool hp;
        qint32 member;
        const char *path;
    } cases[] = {
        {5, 0, true, 0, "B_Html/5/z456p5.jpg"},          {5, 0, true, 2, "B_Html/kaiin/5/z456p5.jpg"},
        {5, 1, true, 0, "B_Jpeg/5/z456p5.jpg"},          {5, 0, false, 0, "B_Jpeg/5/z456p5.jpg"},
        {3, 0, true, 0, "B_Jpeg/3/z456p3.jpg"},          {9, 0, true, 1, "B_Jpeg/9/z456p9.jpg"},
        {13, 0, true, 1, "B_Html/kaiin/13/z456p13.jpg"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Rel(img.ImagePath(456, c.slot, c.cls, c.hp, c.member)), S(c.path)) << c.slot << '/' << c.member;
    // The plan has its own root and extension but still a folder per slot, while the drawing text
    // has no slot folder and carries p3 in its name.
    EXPECT_EQ(Rel(img.PlanPath(456, 12)), S("B_plan/12/z456p12.zch"));
    EXPECT_EQ(Rel(img.DrawPath(456)), S("B_Draw/z456p3.txt"));
    // The folder of slot 10 is named "a", not "10", unlike what PictureFolder returns for the same
    // slot.
    EXPECT_EQ(Rel(img.PhotoFolderPath(456, 10, 0, true, 0)), S("B_Html/a"));
    EXPECT_EQ(Rel(img.PhotoFolderPath(456, 3, 0, true, 0)), S("B_Jpeg/3"));
    // Index 4 gives the letter i. Movie and page keep the extension of the source file in lower
    // case, with the name endings pa and pax; the dot in the folder name x.y must not be taken for
    // the start of the extension.
    img.SetSymbolIndex(4);
    EXPECT_EQ(Rel(img.MakeMoviePath(S("E:\\Movie.AVI"), 9, 0, true, 1)), S("B_Html/kaiin/a/i9pa.avi"));
    EXPECT_EQ(Rel(img.MakeBrowsePath(S("D:\\x.y\\Page.HTM"), 9, 2, true, 0)), S("B_Jpeg/a/i9pax.htm"));
    // No extension: none is made up.
    EXPECT_EQ(Rel(img.MakeMoviePath(S("E:\\clip"), 9, 0, false, 0)), S("B_Jpeg/a/i9pa"));
    // Index -1 means no letter at all, so the name starts with the property number.
    img.SetSymbolIndex(-1);
    EXPECT_EQ(img.ImageName(456, 5), S("456p5.jpg"));
    // MatchImageName does not use the letter of the current symbol: index 1 gives t in the rename
    // test, yet the name here starts with m. Slots 14 and 16 share one name, p14.
    img.SetSymbolIndex(1);
    EXPECT_EQ(img.MatchImageName(123, 16), S("m123p14.jpg"));
    EXPECT_EQ(img.MatchImageName(123, 14), S("m123p14.jpg"));
}

TEST_F(ImageCatalogue, SlotModelRoundTrips)
{
    // Each slot is split into kind and order and joined again. The range runs past 27 on purpose,
    // since photo slots go on beyond the standard ones.
    for (qint32 slot = 0; slot <= 40; ++slot) {
        const qint32 kind = cImageObject::Photo_GroupGet(slot);
        EXPECT_EQ(cImageObject::PictureFolder(kind, cImageObject::Photo_OrderNumber(slot)), QString::number(slot))
            << slot;
    }
    // Photo orders do not follow the slots without a gap: orders 1 to 3 are slots 4 to 6, but
    // order 6 is slot 13 and order 23 is slot 30. Kind 4 gives slot 9 even for order 7, and the
    // unknown kind 7 gives an empty name.
    EXPECT_EQ(cImageObject::PictureFolder(2, 6), S("13"));
    EXPECT_EQ(cImageObject::PictureFolder(4, 7), S("9"));
    EXPECT_EQ(cImageObject::PictureFolder(7, 1), QString());
    EXPECT_EQ(cImageObject::ImageNumberName(2, 6), S("写真6"));
    EXPECT_EQ(cImageObject::ImageNumberName(5, 3), S("動画"));
}

TEST_F(ImageCatalogue, StoredNamesAreFoundWhateverTheirCase)
{
    img.SetSymbolIndex(3);
    // Stored in capitals while the generated name is z456p5.jpg, so an exact comparison of names
    // would miss it.
    Put(S("B_Html/5/Z456P5.JPG"));
    // Check answers true when the file is missing. With member code 1 it looks in kaiin, where
    // nothing has been stored yet, hence true on the next line.
    EXPECT_FALSE(img.Check(456, 5, 0, true, 0));
    EXPECT_TRUE(img.Check(456, 5, 0, true, 1));
    EXPECT_EQ(Rel(cImageObject::Existing(img.ImagePath(456, 5, 0, true, 0))), S("B_Html/5/Z456P5.JPG"));
    EXPECT_FALSE(img.GetUpdateTime(456, 5, 0, true, 0).isEmpty());
    // No movie: missing, no time.
    EXPECT_TRUE(img.Check(456, 10, 0, true, 0));
    EXPECT_TRUE(img.GetUpdateTime(456, 10, 0, true, 0).isEmpty());

    // Moved into the members' folder under the generated name, nothing left behind.
    SlotFlags hp = Hp();
    // Class and publication stay equal and only the member code of slot 5 goes from 0 to 1, so the
    // move is caused by that code alone.
    SlotCodes before = Member(), after = Member();
    after[5] = 1;
    img.Move(456, 5, 0, 0, hp, hp, before, after);
    EXPECT_TRUE(Has(S("B_Html/kaiin/5/z456p5.jpg")));
    EXPECT_FALSE(Has(S("B_Html/5/Z456P5.JPG")));
}

TEST_F(ImageCatalogue, CountsAndPerSlotFlags)
{
    // With no image rows the count is still 27, the highest standard slot. The values of this
    // property row serve as defaults for slots that have no row of their own.
    db.Execute(S("INSERT INTO B_物件 (物件番号, HP公開, 公開オプション) VALUES (7, -1, 2)"));
    EXPECT_EQ(img.Photo_CountRecord(7), 27);
    // One-element lists show who writes to them: Photo_DataReturn finds no rows and leaves them
    // alone, while Photo_KokaiDataSet also returns false but resizes them to 28 and fills in the
    // property's option 2.
    SlotFlags hp{true};
    SlotCodes member{5};
    EXPECT_FALSE(img.Photo_DataReturn(7, hp, member));
    EXPECT_EQ(hp.size(), 1);
    EXPECT_FALSE(img.Photo_KokaiDataSet(7, hp, member));
    EXPECT_EQ(hp.size(), 28);
    EXPECT_EQ(member.value(27), 2);

    Row(7, 1, 5); // a fifth floor plan and a third photo raise nothing
    Row(7, 2, 3, 0, 1);
    EXPECT_EQ(img.Photo_CountRecord(7), 27);
    // Order 23 is slot 30, which raises the highest slot from 27 to 30; the lists then need 31
    // entries, for slots 0 to 30.
    Row(7, 2, 23, 0, 0);
    EXPECT_EQ(img.Photo_CountRecord(7), 30);
    ASSERT_TRUE(img.Photo_DataReturn(7, hp, member));
    ASSERT_EQ(hp.size(), 31);
    EXPECT_EQ(img.MaxImageCount(), 30);
    // Slots 30 and 6 take their flags from their rows. Slot 4 has none, so it falls back on the
    // property: published, member code 2.
    EXPECT_FALSE(hp[30]);
    EXPECT_FALSE(hp[6]);
    EXPECT_EQ(member[6], 1);
    EXPECT_TRUE(hp[4]);
    EXPECT_EQ(member[4], 2);
    // Both start at values the call must overwrite. Without a row for slot 4 it returns false and
    // sets true and 0, not the property's option 2 that Photo_DataReturn gives for that slot.
    bool h = false;
    qint32 m = 9;
    EXPECT_FALSE(img.Photo_SelectDataReturn(7, 4, h, m));
    EXPECT_TRUE(h);
    EXPECT_EQ(m, 0);

    // Only existing rows are written; member values other than 0 become 1.
    SlotFlags all(31, true);
    SlotCodes codes(31, 0);
    codes[6] = 2;
    EXPECT_TRUE(img.Photo_DBTroku_ALL(7, all, codes));
    // The count of 3 includes the fifth floor plan, which was published from the start; the other
    // two rows were switched on by the call. The slots without rows gained none.
    EXPECT_EQ(Rows(S("物件番号=7 AND 公開=1")), 3);
    EXPECT_EQ(Rows(S("物件番号=7 AND 表示順=3 AND 画像公開=1")), 1);
    EXPECT_EQ(Rows(S("物件番号=7")), 3);
}

TEST_F(ImageCatalogue, RowInsertsEditsAndDeletes)
{
    // The file has to exist and hold its entries before PhotoData_EasyCommentSet reads them, and
    // that call has to precede the inserts that use the defaults. Slot 30 takes its text from
    // ImageDef28; slot 9 stays blank although ImageDef9 is set.
    Put(S("B_system/B_SysDat.ini"));
    IniFile::WriteString(app + S("B_system/B_SysDat.ini"), S("DefaultEasyComment"), S("ImageDef28"), S("外観"));
    IniFile::WriteString(app + S("B_system/B_SysDat.ini"), S("DefaultEasyComment"), S("ImageDef9"), S("地図"));
    img.PhotoData_EasyCommentSet();
    // A member code of -1 is stored as 1 by the insert, whereas the edit further down stores its 2
    // unchanged.
    EXPECT_TRUE(img.PhotoData_DBTroku(3, true, -1, 30));
    EXPECT_TRUE(img.PhotoData_DBTroku(3, false, 0, 9));
    EXPECT_EQ(db.Scalar(S("SELECT 簡易コメント FROM 画像マスタ WHERE 表示順=23")).toString(), S("外観"));
    EXPECT_EQ(db.Scalar(S("SELECT 画像公開 FROM 画像マスタ WHERE 表示順=23")).toInt(), 1);
    EXPECT_EQ(db.Scalar(S("SELECT 簡易コメント FROM 画像マスタ WHERE 種類=4")).toString(), QString());
    EXPECT_TRUE(img.PhotoData_DBTroku(3, false, 0, 30)); // present: unchanged
    EXPECT_EQ(Rows(S("表示順=23 AND 公開=1")), 1);

    // Line breaks are removed from both comments. The check joins four columns: 一行, 短, member code
    // 2 and publication 0 read as 一行短20.
    EXPECT_TRUE(img.PhotoData_DBEditTroku(3, 30, S("一\r\n行"), S("短\n"), false, 2));
    EXPECT_EQ(
        db.Scalar(S("SELECT コメント || 簡易コメント || 画像公開 || 公開 FROM 画像マスタ WHERE 表示順=23")).toString(),
        S("一行短20"));

    // An answer has to be queued before the call that asks. No returns 7 and adds nothing; Yes
    // returns 6 and adds the row, so the third call finds it, asks nothing and returns 0.
    TestSupport::Script().Expect(S("この写真ファイルは現在Tavroに割付られていません"), Mb::No);
    EXPECT_EQ(img.PhotoRecord_Check(3, true, 0, 5), 7);
    TestSupport::Script().Expect(S("未登録ファイル"), Mb::Yes);
    EXPECT_EQ(img.PhotoRecord_Check(3, true, 0, 5), 6);
    EXPECT_EQ(img.PhotoRecord_Check(3, true, 0, 5), 0);
    EXPECT_EQ(Rows(S("物件番号=3")), 3);

    // Copies every row; one delete takes one row of a doubled slot.
    EXPECT_TRUE(img.PhotoData_DBCopy(3, 4));
    EXPECT_EQ(Rows(S("物件番号=4 AND 表示順=23 AND コメント='一行'")), 1);
    // The copied row plus these two make three rows for slot 5, and one delete leaves two.
    // Deleting kind 2 then removes those and order 23, so only the kind 4 row remains.
    Row(4, 2, 2);
    Row(4, 2, 2);
    EXPECT_TRUE(img.PhotoData_DBDelete(4, 5));
    EXPECT_EQ(Rows(S("物件番号=4 AND 種類=2 AND 表示順=2")), 2);
    EXPECT_TRUE(img.PhotoData_SelectALLDelete(4, 2));
    EXPECT_EQ(Rows(S("物件番号=4")), 1);
}

TEST_F(ImageCatalogue, NextFreeOrderStopsAtFourFloorPlans)
{
    bool cancelled = false;
    EXPECT_EQ(img.PhotoIndexSrch(db, 8, 1, cancelled), 1);
    // Orders 1 to 3 are taken, so 4 is the last one free. Once it is used, the search shows a
    // message, returns 0 and sets cancelled; a caller must not store an image under order 0.
    for (int o = 1; o <= 3; ++o)
        Row(8, 1, o);
    EXPECT_EQ(img.PhotoIndexSrch(db, 8, 1, cancelled), 4);
    Row(8, 1, 4);
    TestSupport::Script().Expect(S("画像の登録数が限界に達しているか"), Mb::OK);
    EXPECT_EQ(img.PhotoIndexSrch(db, 8, 1, cancelled), 0);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(TestSupport::Script().History().last().title, S("画像保存"));
    // The limit of four belongs to kind 1: for photos, order 25 is simply followed by 26.
    Row(8, 2, 25);
    EXPECT_EQ(img.PhotoIndexSrch(db, 8, 2, cancelled), 26);
}

// The image windows' reads: a kind's rows in order (those of a range of orders when asked), one order's row and the
// highest order, none of them another property's or another kind's; an empty publication reads as 0.
TEST_F(ImageCatalogue, AKindsRowsAnOrdersRowAndTheHighestOrder)
{
    // No rows gives nullopt, not 0, so a caller can tell an empty kind from a real order.
    EXPECT_EQ(cImageObject::HighestOrder(8, 2), std::nullopt);
    EXPECT_TRUE(cImageObject::KindRows(8, 2).isEmpty());
    Row(8, 2, 21, 0, 2);
    Row(8, 2, 3);
    // This row and the next are decoys with higher orders, one of another kind and one of another
    // property; a missing condition in a query would bring up 30 or 40 where 21 is expected.
    Row(8, 1, 30);
    Row(9, 2, 40);
    // Publication, member code and both comments are left out, so the reader has to turn empty
    // columns into false, 0 and an empty string.
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (8, 2, 7)"));
    // Reduces the rows to their orders in the sequence returned, so the comparisons check the
    // sorting as well as the selection.
    auto orders = [](const QList<cImageObject::ImageRow> &rows) {
        QList<qint32> out;
        for (const cImageObject::ImageRow &r : rows)
            out << r.Order;
        return out;
    };
    EXPECT_EQ(orders(cImageObject::KindRows(8, 2)), (QList<qint32>{3, 7, 21}));
    EXPECT_EQ(orders(cImageObject::KindRows(8, 2, 1, 20)), (QList<qint32>{3, 7}));

    const std::optional<cImageObject::ImageRow> row = cImageObject::OrderRow(8, 2, 21);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Kind, 2);
    EXPECT_FALSE(row->Hp);
    EXPECT_EQ(row->Member, 2);
    EXPECT_EQ(row->Comment, S("c"));
    EXPECT_EQ(row->EasyComment, S("e"));
    const std::optional<cImageObject::ImageRow> blank = cImageObject::OrderRow(8, 2, 7);
    ASSERT_TRUE(blank);
    EXPECT_FALSE(blank->Hp);
    EXPECT_EQ(blank->Member, 0);
    EXPECT_EQ(blank->Comment, QString());
    EXPECT_FALSE(cImageObject::OrderRow(8, 2, 30));

    EXPECT_EQ(cImageObject::HighestOrder(8, 2), 21);
    EXPECT_EQ(cImageObject::HighestOrder(db, 8, 1), 30);
    EXPECT_EQ(cImageObject::HighestOrder(9, 1), std::nullopt);
}

TEST_F(ImageCatalogue, MoveOutOfClassZeroRewritesTheFirstDrawingItem)
{
    // The drawing names the same file twice: the first time in another case and with a leading
    // backslash, the second time without.
    img.SetSymbolIndex(0);
    Put(S("B_Html/4/k12p4.jpg"));
    Put(S("B_Jpeg/3/k12p3.jpg"));
    Put(S("B_Draw/k12p3.txt"), Cp932::Encode(S("[Global]\r\nCount=2\r\n[Object-1]\r\nFile=\\B_HTML\\4\\K12P4.jpg\r\n"
                                               "[Object-2]\r\nFile=B_Html\\4\\k12p4.jpg\r\n")));
    // Slot -1 stands for every slot. Going from class 0 to 2 takes slot 4 out of B_Html, while
    // slot 3 lies in B_Jpeg both before and after, so its file must survive a move onto itself.
    img.Move(12, -1, 0, 2, Hp(), Hp(), Member(), Member());
    EXPECT_TRUE(Has(S("B_Jpeg/4/k12p4.jpg")));
    EXPECT_FALSE(Has(S("B_Html/4/k12p4.jpg")));
    EXPECT_TRUE(Has(S("B_Jpeg/3/k12p3.jpg")));
    const QString draw = app + S("B_Draw/k12p3.txt");
    // Only Object-1 is rewritten. It keeps its leading backslash and takes the generated
    // lower-case name; Object-2 still names the old place.
    EXPECT_EQ(IniFile::ReadString(draw, S("Object-1"), S("File"), {}), S("\\B_Jpeg\\4\\k12p4.jpg"));
    EXPECT_EQ(IniFile::ReadString(draw, S("Object-2"), S("File"), {}), S("B_Html\\4\\k12p4.jpg"));
}

TEST_F(ImageCatalogue, FailedMoveLosesNoFile)
{
    img.SetSymbolIndex(0);
    Put(S("B_Html/4/k12p4.jpg"), "four");
    Put(S("B_Jpeg/4/k12p4.jpg"), "stale");
    // A hook that returns true makes that file step fail. Here each rename fails, so the move
    // raises error 75 and the source must still hold its own bytes, even with an older file in the
    // target place.
    cImageObject::SetFileStepHook([](const QString &step, const QString &) { return step == S("rename"); });
    EXPECT_EQ(TestSupport::ErrorOf([&] { img.Move(12, 4, 0, 2, Hp(), Hp(), Member(), Member()); }), 75);
    EXPECT_EQ(TestSupport::ReadBytes(app + S("B_Html/4/k12p4.jpg")), QByteArray("four"));
    // The hook is static and outlives the call, so it is cleared before the second try. That try
    // replaces the stale target and removes the source.
    cImageObject::SetFileStepHook({});
    img.Move(12, 4, 0, 2, Hp(), Hp(), Member(), Member());
    EXPECT_EQ(TestSupport::ReadBytes(app + S("B_Jpeg/4/k12p4.jpg")), QByteArray("four"));
    EXPECT_FALSE(Has(S("B_Html/4/k12p4.jpg")));
}

TEST_F(ImageCatalogue, RenameToAnotherKindTakesEveryFile)
{
    img.SetSymbolIndex(1);
    Put(S("B_Html/4/t456p4.jpg"));
    Put(S("B_plan/1/t456p1.zch"));
    Put(S("B_Draw/t456p3.txt"), Cp932::Encode(S("[Global]\r\nCount=2\r\n[Object-1]\r\nFile=B_Html\\4\\t456p4.jpg\r\n"
                                                "[Object-2]\r\nFile=B_Html\\4\\t456p4.jpg\r\n")));
    Put(S("B_Html/a/t456pa.wmv"));
    Put(S("B_Html/a/t456pax.htm"),
        Cp932::Encode(S("<object><PARAM NAME=\"Album\" VALUE=\"t456pa.wmv\"></object>\r\n物件")));

    // For a rename the hook sees the new path. Only the movie's rename fails, so the run breaks
    // off with other files possibly renamed already, and the symbol index must still be back at 1.
    cImageObject::SetFileStepHook(
        [](const QString &step, const QString &path) { return step == S("rename") && path.endsWith(S("i456pa.wmv")); });
    EXPECT_NE(TestSupport::ErrorOf([&] { img.Rename(456, 0, Hp(), Member(), 2, 4); }), 0);
    EXPECT_EQ(img.SymbolIndex(), 1);
    cImageObject::SetFileStepHook({});

    // The same call again has to finish the job from whatever state the failed run left behind.
    img.Rename(456, 0, Hp(), Member(), 2, 4);
    EXPECT_EQ(img.SymbolIndex(), 1);
    for (const char *f : {"B_Html/4/i456p4.jpg", "B_plan/1/i456p1.zch", "B_Draw/i456p3.txt", "B_Html/a/i456pa.wmv",
                          "B_Html/a/i456pax.htm"})
        EXPECT_TRUE(Has(S(f))) << f;
    for (const char *f : {"B_Html/4/t456p4.jpg", "B_plan/1/t456p1.zch", "B_Draw/t456p3.txt", "B_Html/a/t456pa.wmv"})
        EXPECT_FALSE(Has(S(f))) << f;
    const QString draw = app + S("B_Draw/i456p3.txt");
    // As with Move, only the first drawing item follows the new name. In the page the param tag is
    // written anew in one fixed form, while the Japanese text after it stays intact.
    EXPECT_EQ(IniFile::ReadString(draw, S("Object-1"), S("File"), {}), S("B_Html\\4\\i456p4.jpg"));
    EXPECT_EQ(IniFile::ReadString(draw, S("Object-2"), S("File"), {}), S("B_Html\\4\\t456p4.jpg"));
    EXPECT_EQ(Cp932::Decode(TestSupport::ReadBytes(app + S("B_Html/a/i456pax.htm"))),
              S("<object><param name=\"Album\" value=\"i456pa.wmv\"></object>\r\n物件"));

    // Onto its own kind: nothing moves, nothing goes.
    img.Rename(456, 0, Hp(), Member(), 4, 4);
    EXPECT_TRUE(Has(S("B_Html/4/i456p4.jpg")));
}

TEST_F(ImageCatalogue, CopyAndDeleteAProperty)
{
    img.SetSymbolIndex(0);
    Put(S("B_Jpeg/0/k5p0.jpg"));
    Put(S("B_Html/1/k5p1.jpg"));
    Put(S("B_plan/1/k5p1.zch"));
    Put(S("B_Draw/k5p3.txt"), "[Global]\r\nCount=1\r\n[Object-1]\r\nFile=B_Html\\1\\k5p1.jpg\r\n");
    Put(S("B_Html/a/k5pa.mpg"));
    Put(S("B_Html/a/k5pax.html"), "<param name='album' value='k5pa.mpg'>");
    SlotFlags target = Hp();
    // Only slot 1 is unpublished in the target, so its copy goes to B_Jpeg while the original is
    // in B_Html. The copied drawing must name the new folder as well as the new number.
    target[1] = false;
    img.Copy(5, 6, 0, 0, Hp(), target, Member(), Member());
    for (const char *f : {"B_Jpeg/0/k6p0.jpg", "B_Jpeg/1/k6p1.jpg", "B_plan/1/k6p1.zch", "B_Draw/k6p3.txt",
                          "B_Html/a/k6pa.mpg", "B_Html/a/k6pax.html", "B_Html/1/k5p1.jpg"})
        EXPECT_TRUE(Has(S(f))) << f;
    EXPECT_EQ(IniFile::ReadString(app + S("B_Draw/k6p3.txt"), S("Object-1"), S("File"), {}), S("B_Jpeg\\1\\k6p1.jpg"));
    EXPECT_EQ(TestSupport::ReadBytes(app + S("B_Html/a/k6pax.html")),
              QByteArray("<param name=\"Album\" value=\"k6pa.mpg\">"));

    // Slot -1 removes the images along with plan, drawing, movie and page of property 5; the files
    // of property 6 stay.
    img.Delete(5, -1, 0, Hp(), Member());
    for (const char *f : {"B_Jpeg/0/k5p0.jpg", "B_Html/1/k5p1.jpg", "B_plan/1/k5p1.zch", "B_Draw/k5p3.txt",
                          "B_Html/a/k5pa.mpg", "B_Html/a/k5pax.html"})
        EXPECT_FALSE(Has(S(f))) << f;
    EXPECT_TRUE(Has(S("B_Jpeg/0/k6p0.jpg")));
}

TEST_F(ImageCatalogue, RowCleanUpKeepsRowsOfUnreachableFolders)
{
    img.SetSymbolIndex(0);
    Row(5, 2, 1); // slot 4: file present
    Row(5, 2, 2); // slot 5: file deleted by hand
    Row(5, 2, 3); // slot 6: its folder is gone
    Put(S("B_Html/4/k5p4.jpg"));
    // An existing but empty folder proves that the file itself is gone, so the row of slot 5 may
    // be deleted. Folder 6 is never created, and a folder that cannot be found proves nothing, so
    // that row is kept.
    QDir().mkpath(app + S("B_Html/5"));
    img.ImageRecord_Check(5, 0, Hp(), Member());
    EXPECT_EQ(Rows(S("物件番号=5 AND 表示順=1")), 1);
    EXPECT_EQ(Rows(S("物件番号=5 AND 表示順=2")), 0);
    EXPECT_EQ(Rows(S("物件番号=5 AND 表示順=3")), 1);
}

TEST_F(ImageCatalogue, TextStreams)
{
    QString text;
    // Without leave to create the file, writing to a missing one shows a message containing 53 and
    // returns -1. With the flag set the file is created and the result is 0.
    TestSupport::Script().Expect(S("53"), Mb::OK);
    EXPECT_EQ(cImageObject::WriteTextStream(app + S("none.htm"), S("a"), false), -1);
    EXPECT_EQ(cImageObject::WriteTextStream(app + S("new.htm"), S("①㈱"), true), 0);
    EXPECT_EQ(TestSupport::ReadBytes(app + S("new.htm")), Cp932::Encode(S("①㈱")));
    // Reading finds new.htm under a name in another case, as the image look-ups do.
    EXPECT_EQ(cImageObject::ReadTextStream(app + S("NEW.HTM"), text), 0);
    EXPECT_EQ(text, S("①㈱"));
}

} // namespace
