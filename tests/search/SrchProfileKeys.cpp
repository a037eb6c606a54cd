// The condition profile as a file format: array keys, the lines of an empty search, 築年数, and a whole profile
// compared byte for byte with a stored one.
#include "search/cSrchFormState.h"
#include "search/mSrchProfile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Both tests that use this path write the file before they read it, so a profile left by an
// earlier test cannot affect them.
QString path()
{
    return TestSupport::AppDir() + S("PCEstSrchItems.ini");
}

TEST(SrchProfileKeys, AnEmptySearchWritesItsListsAndCodesButNoTextBox)
{
    cSrchFormState form;
    const QStringList lines = mSrchProfile::GetSrchItemsBuffer(form);
    // An untouched form still writes these lines: the rank without a value, the digit strings at
    // their full lengths of 200 and 29, and -1 for Ensen.
    for (const QString &line :
         {S("cobRank="), S("Tokusen=") + QString(200, u'0'), S("Gazou=") + QString(29, u'0'), S("Ensen=-1")})
        EXPECT_TRUE(lines.contains(line)) << line.left(20).toStdString();
    // Empty text boxes are left out of the profile; txtChikunensu is the one exception and is
    // written even without a value.
    for (const QString &line : lines)
        EXPECT_FALSE(line.startsWith(S("txt")) && line != S("txtChikunensu=")) << line.toStdString();

    // Control indexes start at 0 but the keys in the file at 1, so txtHenMM(1) is stored as
    // txtHenMM2.
    form.SetText(S("txtHenMM(1)"), S("4"));
    EXPECT_TRUE(mSrchProfile::GetSrchItemsBuffer(form).contains(S("txtHenMM2=4")));
}

TEST(SrchProfileKeys, BuildingAgeIsKeptAsAWholePositiveNumber)
{
    cSrchFormState form;
    form.SetText(S("txtChikunensu"), S("12"));
    ASSERT_TRUE(mSrchProfile::WriteSrchItems(path(), form));
    EXPECT_TRUE(TestSupport::ReadBytes(path()).contains("txtChikunensu=12\r\n"));
    // Reading into a new form makes sure that the 12 comes from the file.
    cSrchFormState back;
    mSrchProfile::ReadSrchItems(path(), back);
    EXPECT_EQ(back.Text(S("txtChikunensu")), S("12"));

    // Written by hand so that the reader alone has to deal with the negative number. It drops the
    // value and does not tick chkShinchiku in its place.
    TestSupport::WriteBytes(path(), "[Items]\r\ntxtChikunensu=-3\r\n");
    cSrchFormState negative;
    mSrchProfile::ReadSrchItems(path(), negative);
    EXPECT_TRUE(negative.Text(S("txtChikunensu")).isEmpty());
    EXPECT_FALSE(negative.Checked(S("chkShinchiku")));
}

TEST(SrchProfileKeys, AWrittenProfileIsByteIdenticalToTheStoredOne)
{
    cSrchFormState form;
    // The values cover the different ways of storing: Japanese text, list indexes, a rank kept as
    // text, tick and option boxes, and a digit string.
    form.SetText(S("txtSyumoku"), S("マンション"));
    form.SetText(S("txtKakaku2"), S("3000"));
    form.SetText(S("txtKakuYY(1)"), S("2024"));
    form.SetListIndex(S("cobClass"), 5);
    form.SetListIndex(S("cobConnect2"), 1);
    form.SetText(S("cobRank"), S("Ａ"));
    form.SetChecked(S("chkZisya"), true);
    form.SetChecked(S("optUnit(1)"), true);
    form.SetListIndex(S("cboBukkenKokai"), 4);
    form.SyubetuCode = S("1") + QString(199, u'0');
    form.ActiveTab = 2;
    ASSERT_TRUE(mSrchProfile::WriteSrchItems(path(), form));
    // Compares raw bytes, so key order, line ends and encoding count as well as values. An
    // intended change of the format needs a new stored file.
    EXPECT_EQ(TestSupport::ReadBytes(path()),
              TestSupport::ReadBytes(TestSupport::SourcePath(S("tests/search/golden/EstSrchItems.ini"))));
}

TEST(SrchProfileKeys, TheQuickListOfTheActiveTabIsKeptAsCp932Lines)
{
    const QString grid = TestSupport::AppDir() + S("PCEstSrchGrid");
    cSrchFormState form;
    form.ActiveTab = 4;
    form.ReinsList = {S("100123"), S("ﾌﾚﾝｽﾞ7")};
    ASSERT_TRUE(mSrchProfile::WriteQuickList(grid, form));
    // Half-width katakana take one byte each in CP932. The literal is split before the 7 because a
    // hex escape would otherwise take that digit as part of itself.
    EXPECT_EQ(TestSupport::ReadBytes(grid), QByteArray("100123\r\n\xcc\xda\xdd\xbd\xde"
                                                       "7\r\n"));
    cSrchFormState back;
    // The file does not name its tab, so ActiveTab has to be set before reading to choose the list
    // that is filled.
    back.ActiveTab = 4;
    ASSERT_TRUE(mSrchProfile::ReadQuickList(grid, back));
    EXPECT_EQ(back.ReinsList, form.ReinsList);
    EXPECT_FALSE(mSrchProfile::ReadQuickList(grid + S(".none"), back));
    // A search on a condition tab deletes the list an earlier number search left.
    form.ActiveTab = 1;
    ASSERT_TRUE(mSrchProfile::WriteQuickList(grid, form));
    EXPECT_FALSE(QFile::exists(grid));
    // With the file already gone, there is nothing to delete, and that still counts as success.
    EXPECT_TRUE(mSrchProfile::WriteQuickList(grid, form));
}

} // namespace
