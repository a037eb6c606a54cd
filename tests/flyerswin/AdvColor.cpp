// The flyer colour window: its samples, buttons, questions and the settings file.
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "flyers/cFlyerSettings.h"
#include "flyers/windows/fAdvColor.h"
#include "support/LogTest.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using TestSupport::S;

class TestColor : public fAdvColor
{
public:
    QList<qint64> answers; // the colours the dialog answers in turn; none left cancels
    QList<std::pair<qint64, bool>> asked;

protected:
    bool pickColor(qint64 &colour, bool preset) override
    {
        asked << std::pair{preset ? colour : -1, preset};
        if (answers.isEmpty())
            return false;
        colour = answers.takeFirst();
        return true;
    }
};

class AdvColor : public ::testing::Test
{
protected:
    void SetUp() override { QDir().mkpath(gAppPath + u"B_system"_qs); }
    QString File() const { return cFlyerSettings::FileName(); }
    void Press(fAdvColor &w, const char *button) { w.findChild<QPushButton *>(S(button))->click(); }
    // A sample clicked as the user clicks it.
    void ClickLabel(fAdvColor &w, const QString &name)
    {
        QLabel *l = w.findChild<QLabel *>(name);
        ASSERT_TRUE(l) << name.toStdString();
        QTest::mouseClick(l, Qt::LeftButton);
    }
};

TEST_F(AdvColor, SamplesTakeTheirColoursByGroup)
{
    TestSupport::WriteBytes(File(), "[COLOR]\r\nCompany=abc\r\nTitle4_1=255\r\n[FONT]\r\nAdvTitle4C_1=65280\r\n");
    TestColor w;
    // A stored colour that is not a whole number reads as the key's default.
    EXPECT_EQ(w.Colour(u"LabCompany(2)"_qs), 16777215);
    EXPECT_EQ(w.Colour(u"LabTitle4(0)"_qs), 255);
    EXPECT_EQ(w.Colour(u"lblTitle4(5)"_qs), 65280);
    EXPECT_EQ(w.Colour(u"lblItem2(0)"_qs), 0);
    EXPECT_FALSE(w.Changed());

    w.Tabs()->setCurrentIndex(1);
    w.answers = {100};
    ClickLabel(w, u"LabCompany(1)"_qs);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w.Colour(u"LabCompany(%1)"_qs.arg(i)), 100);
    w.answers = {200};
    ClickLabel(w, u"lblTitle4(4)"_qs);
    EXPECT_EQ(w.asked.last(), std::pair(qint64(65280), true));
    for (int i = 2; i <= 6; ++i)
        EXPECT_EQ(w.Colour(u"lblTitle4(%1)"_qs.arg(i)), i >= 3 && i <= 5 ? 200 : i == 2 ? 0 : 0) << i;
    w.answers = {300};
    ClickLabel(w, u"lblPrice2(1)"_qs);
    EXPECT_EQ(w.Colour(u"lblPrice2(0)"_qs), 300);
    EXPECT_EQ(w.Colour(u"lblPrice2(2)"_qs), 0);
    EXPECT_TRUE(w.Changed());

    // The same colour again changes nothing.
    TestColor same;
    same.answers = {255};
    ClickLabel(same, u"LabTitle4(0)"_qs);
    EXPECT_FALSE(same.Changed());
    same.close();
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());

    // クリア on ２コマ asks, then resets the tab and the company band.
    w.Tabs()->setCurrentIndex(0);
    TestSupport::Script().Expect(S("２コマを初期の色に戻します。\r\nよろしいですか？"), Mb::OK);
    Press(w, "pbClear");
    EXPECT_EQ(TestSupport::Script().History().last().title, S("チラシ色編集"));
    EXPECT_EQ(w.Colour(u"lblPrice2(0)"_qs), 0);
    EXPECT_EQ(w.Colour(u"LabCompany(1)"_qs), 16777215);
    EXPECT_EQ(w.Colour(u"lblTitle4(4)"_qs), 200); // another tab's texts stay
    TestSupport::Script().Expect(S("色が変更されています。保存しますか？"), Mb::No);
    w.close();
}

TEST_F(AdvColor, SaveWritesItsKeysOnceOrNothing)
{
    TestSupport::WriteBytes(File(), "[COLOR]\r\nTitle9=255\r\n");
    gLoggingEnabled = true;
    {
        TestColor w;
        w.Tabs()->setCurrentIndex(2);
        w.answers = {123};
        Press(w, "pbEditAll");
        EXPECT_EQ(w.Colour(u"LabBack9(7)"_qs), 123);
        EXPECT_EQ(w.Colour(u"lblTitle8(0)"_qs), 0);

        // A failure in the replacement leaves the file byte for byte, logs nothing and keeps the window.
        const QByteArray before = TestSupport::ReadBytes(File());
        IniFile::SetBeforeReplaceHook([](const QString &) { return false; });
        TestSupport::Script().Expect(S("色の設定を保存します。"), Mb::OK);
        TestSupport::Script().Expect(S("色の設定を保存できませんでした。"), Mb::OK);
        w.show();
        Press(w, "pbOK");
        EXPECT_EQ(TestSupport::ReadBytes(File()), before);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(TestSupport::LogRows().isEmpty());

        IniFile::SetBeforeReplaceHook({});
        TestSupport::Script().Expect(S("色の設定を保存します。"), Mb::OK);
        Press(w, "pbOK");
        EXPECT_FALSE(w.isVisible());
    }
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(IniFile::ReadString(File(), u"COLOR"_qs, u"Title%1"_qs.arg(n), QString()), u"123"_qs) << n;
    EXPECT_EQ(IniFile::ReadString(File(), u"COLOR"_qs, u"Title9"_qs, QString()), u"255"_qs);
    EXPECT_EQ(IniFile::ReadString(File(), u"COLOR"_qs, u"Company"_qs, QString()), u"123"_qs);
    EXPECT_EQ(TestSupport::LogRows(), QStringList{S("保存|チラシ印刷|色編集")});
}

} // namespace
