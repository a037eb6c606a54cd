// The flyer fonts and colours in B_system/B_SysInf.ini.
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "flyers/cFlyerLayout.h"
#include "print/cPrintDoc.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
using TestSupport::S;

class FlyerSettings : public ::testing::Test
{
protected:
    // The document has to be declared before the layout, which is constructed with its address.
    cPrintDoc doc;
    cFlyerLayout layout{&doc};
    QString file = TestSupport::AppDir() + u"B_system/B_SysInf.ini"_qs;

    void SetUp() override
    {
        QDir().mkpath(TestSupport::AppDir() + u"B_system"_qs);
        // A name no other value uses, so a face that fell back can be told from one that was read.
        doc.SetFontName(u"Fallback Face"_qs);
    }
    // The hook outlives the test that sets it, and one of them captures a local by reference, so
    // it is cleared after each test.
    void TearDown() override { IniFile::SetBeforeReplaceHook({}); }
    void Write(const char *utf8) { TestSupport::WriteBytes(file, Cp932::Encode(S(utf8))); }
};

TEST_F(FlyerSettings, ReadingFallsBackPerKey)
{
    Write("[FONT]\r\nContents=\r\nCompany=ＭＳ Ｐゴシック\r\nAdvTitle=No Such Face\r\nAdvItem2C_0=\r\n"
          "AdvTitle9C_8=255\r\n[COLOR]\r\nTitle9=65280\r\nItemLeft=abc\r\n");
    layout.ReadParameter();
    const FlyerFonts &f = layout.mFlyerFonts;
    const FlyerColors &c = layout.mFlyerColors;
    // A face present but empty, or not installed, reads as the page document's face.
    EXPECT_EQ(f.Contents, u"Fallback Face"_qs);
    EXPECT_EQ(f.Company, S("ＭＳ Ｐゴシック"));
    EXPECT_EQ(f.AdvTitle, u"Fallback Face"_qs);
    // This key is absent from the file, the third way to reach the fallback face.
    EXPECT_EQ(f.AdvTitle9_[8], u"Fallback Face"_qs);
    // A font colour that is present but empty stays empty; the next one, whose key is absent, gets
    // the default 0.
    EXPECT_EQ(f.AdvItem2C_[0], QString());
    EXPECT_EQ(f.AdvItem2C_[1], u"0"_qs);
    EXPECT_EQ(f.AdvTitle9C_[8], u"255"_qs);
    // Title keys count from 1 and the array from 0, so Title9 lands in element 8. The suffix of
    // AdvTitle9C_8 is the index itself.
    EXPECT_EQ(c.Title[8], u"65280"_qs);
    EXPECT_EQ(c.Company, u"16777215"_qs);
    // Colour texts are kept as read; one that is not a whole number draws as the default.
    EXPECT_EQ(c.Item[0], u"abc"_qs);
    EXPECT_EQ(cFlyerSettings::ColorValue(c.Item[0], cFlyerSettings::kWhite), 16777215);
    // A fraction is not cut to 12: the whole text is refused and the given default, black, is
    // used.
    EXPECT_EQ(cFlyerSettings::ColorValue(u"12.5"_qs, cFlyerSettings::kBlack), 0);
    EXPECT_EQ(cFlyerSettings::ColorValue(c.Title[8], cFlyerSettings::kWhite), 65280);
}

TEST_F(FlyerSettings, WritingGivesTheBytesOfSeventySingleWrites)
{
    // The old file mixes letter cases in section and key names and holds sections that are not
    // flyer settings, so the comparison covers how these are treated too.
    const char *before = "[Draw]\r\nGrid=1\r\n\r\n[font]\r\ncontents=ＭＳ ゴシック\r\nAdvTitle4_2=古い書体\r\n\r\n"
                         "[IMAGE]\r\nItem0=3\r\n";
    Write(before);
    cFlyerSettings::SetDefaults(layout.mFlyerFonts, layout.mFlyerColors, S("ＭＳ Ｐゴシック"));
    layout.mFlyerFonts.Contents = S("ＭＳ 明朝");
    layout.mFlyerFonts.AdvTitle9C_[8] = u"65280"_qs;
    layout.mFlyerColors.Company = u"12345"_qs;
    layout.mFlyerColors.Title[8] = u"255"_qs;
    EXPECT_TRUE(layout.WriteParameter());
    const QByteArray golden =
        TestSupport::ReadBytes(TestSupport::SourcePath(u"tests/flyers/data/B_SysInf_saved.ini"_qs));
    // An unreadable golden file should stop the test here, not enter the comparison as empty
    // bytes.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(TestSupport::ReadBytes(file), golden);

    // Reading the file back gives the same records.
    cFlyerLayout again(&doc);
    // A second layout starts without the edited records, so what it holds afterwards came from the
    // file.
    again.ReadParameter();
    EXPECT_EQ(again.mFlyerFonts.Contents, S("ＭＳ 明朝"));
    EXPECT_EQ(again.mFlyerColors.Title[8], u"255"_qs);
    EXPECT_EQ(again.mFlyerFonts.AdvTitle9C_[8], u"65280"_qs);
}

TEST_F(FlyerSettings, AFailedWriteLeavesTheFileAndSaysSo)
{
    Write("[FONT]\r\nContents=ＭＳ 明朝\r\n");
    const QByteArray before = TestSupport::ReadBytes(file);
    int replaced = 0;
    // Returning false refuses the replacement, which stands in for a disk failure at the last
    // step.
    IniFile::SetBeforeReplaceHook([&](const QString &) {
        ++replaced;
        return false;
    });
    // The answer must be queued before the write, which raises this message itself.
    TestSupport::Script().Expect(S("フォントと色の設定を保存できませんでした。"), Mb::OK);
    EXPECT_FALSE(layout.WriteParameter());
    EXPECT_EQ(replaced, 1); // one replacement for all the keys
    EXPECT_EQ(TestSupport::ReadBytes(file), before);
    ASSERT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_EQ(TestSupport::Script().History()[0].title, S("チラシ表示"));
}
} // namespace
