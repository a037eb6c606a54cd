// Character-setting files: the saved form, the read rules and a long wording.
#include "core/Cp932.h"
#include "drawings/mDrawProfile.h"
#include "paint/mWin32ApiPaint.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
using TestSupport::S;

// Covers the round trip of a setting file: the exact bytes on disk, the values read back, and a
// second write that leaves the wording alone.
TEST(DrawProfile, SavedFileHoldsTheKeysInOrderAndLoadsBack)
{
    // The face has to be an installed one, because reading replaces an unknown face with the
    // fallback, as the next test shows.
    const QStringList faces = mWin32Api::FontList();
    ASSERT_FALSE(faces.isEmpty());
    const QString file = TestSupport::AppDir() + QStringLiteral("saved.ems");
    cDrawItem t;
    t.SetText(S("1行目\r\n2行目"));
    t.SetPath(faces.first());
    t.SetSize(12);
    // Bold 1 and colour 0 do not survive as given: the file holds Bold=-1 and Color=1, and both
    // are read back that way.
    t.SetBold(1);
    t.SetColor(0);
    mDrawProfile::WriteDrawProfile(file, t, true);
    // Comparing the whole file fixes the key order, the CRLF line ends and the line break in the
    // wording, which is stored as "||" to stay on one line.
    EXPECT_EQ(Cp932::Decode(TestSupport::ReadBytes(file)),
              S("[CharacterSetting]\r\nText=1行目||2行目\r\nFont=") + faces.first() +
                  S("\r\nSize=12\r\nBold=-1\r\nItalic=0\r\nUnderline=0\r\nStrikeThrough=0\r\nColor=1\r\n"));
    // The fallback differs from the saved face, so the Path check below fails if the fallback is
    // used by mistake.
    const cDrawItem back = mDrawProfile::ReadDrawProfile(file, true, QStringLiteral("Other"));
    EXPECT_EQ(back.ObjectType(), 1);
    EXPECT_EQ(back.Text(), t.Text());
    EXPECT_EQ(back.Path(), faces.first());
    EXPECT_EQ(back.Size(), 12);
    EXPECT_EQ(back.Bold(), -1);
    EXPECT_EQ(back.Italic(), 0);
    EXPECT_EQ(back.Color(), 1);
    // Without the wording: empty, and a write keeps the wording already in the file.
    EXPECT_TRUE(mDrawProfile::ReadDrawProfile(file, false, QString()).Text().isEmpty());
    t.SetSize(9);
    mDrawProfile::WriteDrawProfile(file, t, false);
    // The two reads together show a partial update: the wording comes from the first write, the
    // size 9 from the second.
    EXPECT_EQ(mDrawProfile::ReadDrawProfile(file, true, QString()).Text(), t.Text());
    EXPECT_EQ(mDrawProfile::ReadDrawProfile(file, true, QString()).Size(), 9);
}

TEST(DrawProfile, MissingKeysUnknownFacesAndLooseValues)
{
    const QString file = TestSupport::AppDir() + QStringLiteral("loose.ems");
    // Text, Italic, Underline and Color are left out on purpose, to show what a missing key reads
    // as.
    TestSupport::WriteBytes(file, Cp932::Encode(S("[CharacterSetting]\r\nFont=No Such Face\r\nSize=10.5\r\nBold=5\r\n"
                                                  "StrikeThrough=2\r\n")));
    const cDrawItem t = mDrawProfile::ReadDrawProfile(file, true, QStringLiteral("Canvas Face"));
    EXPECT_EQ(t.Path(), QStringLiteral("Canvas Face"));
    EXPECT_EQ(t.Size(), 10); // halves to even
    // A flag that is not zero reads as -1, whatever its number: here 5 for Bold and 2 for
    // StrikeThrough. The missing Italic reads as 0.
    EXPECT_EQ(t.Bold(), -1);
    EXPECT_EQ(t.StrikeThrough(), -1);
    EXPECT_EQ(t.Italic(), 0);
    EXPECT_EQ(t.Color(), 0);
    EXPECT_TRUE(t.Text().isEmpty());
    // A file that does not exist is no error; the result has size 8 and the caller's face.
    const cDrawItem none = mDrawProfile::ReadDrawProfile(TestSupport::AppDir() + QStringLiteral("none.ems"), false,
                                                         QStringLiteral("Canvas Face"));
    EXPECT_EQ(none.Size(), 8);
    EXPECT_EQ(none.Path(), QStringLiteral("Canvas Face"));
    // An empty path, unlike a missing file, raises error 17.
    EXPECT_EQ(TestSupport::ErrorOf([] { mDrawProfile::ReadDrawProfile(QString(), false, QString()); }), 17);
}

TEST(DrawProfile, LongWordingLoadsBackWhole)
{
    const QString file = TestSupport::AppDir() + QStringLiteral("long.ems");
    cDrawItem t;
    t.SetText(QString(600, QChar(0x3042))); // 1,200 bytes in the file
    t.SetSize(8);
    mDrawProfile::WriteDrawProfile(file, t, true);
    // The full text is compared, so a read that stops at some buffer length fails here.
    EXPECT_EQ(mDrawProfile::ReadDrawProfile(file, true, QString()).Text(), t.Text());
}
} // namespace
