// The flyer colour window: its samples, buttons, questions and the settings file.
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "flyers/cFlyerSettings.h"
#include "flyers/windows/fAdvColor.h"
#include "support/LogTest.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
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
    static void Show(fAdvColor &w)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    void Press(fAdvColor &w, const char *button)
    {
        auto *b = w.findChild<QPushButton *>(S(button));
        ASSERT_TRUE(b && b->isVisible()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A tab chosen by a click on its tab.
    static void ClickTab(fAdvColor &w, int index)
    {
        QTabBar *bar = w.Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(w.Tabs()->currentIndex(), index);
    }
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
    Show(w);
    // A stored colour that is not a whole number reads as the key's default.
    EXPECT_EQ(w.Colour(u"LabCompany(2)"_qs), 16777215);
    EXPECT_EQ(w.Colour(u"LabTitle4(0)"_qs), 255);
    EXPECT_EQ(w.Colour(u"lblTitle4(5)"_qs), 65280);
    EXPECT_EQ(w.Colour(u"lblItem2(0)"_qs), 0);
    EXPECT_FALSE(w.Changed());

    ClickTab(w, 1);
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
    Show(same);
    same.answers = {255};
    ClickLabel(same, u"LabTitle4(0)"_qs);
    EXPECT_FALSE(same.Changed());
    same.close();
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());

    // クリア on ２コマ asks, then resets the tab and the company band.
    ClickTab(w, 0);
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
        Show(w);
        ClickTab(w, 2);
        w.answers = {123};
        Press(w, "pbEditAll");
        EXPECT_EQ(w.Colour(u"LabBack9(7)"_qs), 123);
        EXPECT_EQ(w.Colour(u"lblTitle8(0)"_qs), 0);

        // A failure in the replacement leaves the file byte for byte, logs nothing and keeps the window.
        const QByteArray before = TestSupport::ReadBytes(File());
        IniFile::SetBeforeReplaceHook([](const QString &) { return false; });
        TestSupport::Script().Expect(S("色の設定を保存します。"), Mb::OK);
        TestSupport::Script().Expect(S("色の設定を保存できませんでした。"), Mb::OK);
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

// The group buttons: 種目一括, 価格一括 and 背景一括 on ２コマ start at white; ﾀｲﾄﾙ一括 and 詳細一括 start at black and
// colour the title or detail areas of ４コマ and ８コマ; a tab shows its own frame of buttons; a cancelled dialog and
// a cancelled クリア change nothing.
TEST_F(AdvColor, GroupButtonsOfEachTab)
{
    TestColor w;
    Show(w);
    auto *fr2 = w.findChild<QWidget *>(S("fr2"));
    auto *fr9 = w.findChild<QWidget *>(S("fr9"));
    EXPECT_TRUE(fr2->isVisible());
    EXPECT_FALSE(fr9->isVisible());
    w.answers = {11, 22, 33};
    Press(w, "pbItemAll");
    Press(w, "pbPriceAll");
    Press(w, "pbBgAll");
    EXPECT_EQ(w.asked, (QList<std::pair<qint64, bool>>{{16777215, true}, {16777215, true}, {16777215, true}}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(w.Colour(u"LabItem2(%1)"_qs.arg(i)), 11);
        EXPECT_EQ(w.Colour(u"LabPrice2(%1)"_qs.arg(i)), 22);
        EXPECT_EQ(w.Colour(u"LabBack2(%1)"_qs.arg(i)), 33);
    }
    EXPECT_EQ(w.Colour(u"LabCompany(0)"_qs), 16777215);

    ClickTab(w, 1);
    EXPECT_FALSE(fr2->isVisible());
    EXPECT_TRUE(fr9->isVisible());
    w.answers = {44};
    Press(w, "pbTitleAll");
    EXPECT_EQ(w.asked.last(), std::pair(qint64(-1), false));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.Colour(u"LabTitle4(%1)"_qs.arg(i)), 44);
        EXPECT_EQ(w.Colour(u"LabBack4(%1)"_qs.arg(i)), 16777215);
    }
    EXPECT_EQ(w.Colour(u"LabTitle9(0)"_qs), 16777215); // another tab's areas stay
    ClickTab(w, 2);
    EXPECT_TRUE(fr9->isVisible());
    w.answers = {55};
    Press(w, "pbDetailsAll");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w.Colour(u"LabBack9(%1)"_qs.arg(i)), 55);
    EXPECT_EQ(w.Colour(u"LabBack4(0)"_qs), 16777215);

    // A cancelled dialog and a cancelled クリア leave the colours.
    ClickLabel(w, u"LabTitle9(3)"_qs);
    EXPECT_EQ(w.Colour(u"LabTitle9(3)"_qs), 16777215);
    TestSupport::Script().Expect(S("８コマを初期の色に戻します。\r\nよろしいですか？"), Mb::Cancel);
    Press(w, "pbClear");
    EXPECT_EQ(w.Colour(u"LabBack9(0)"_qs), 55);
    TestSupport::Script().Expect(S("８コマを初期の色に戻します。\r\nよろしいですか？"), Mb::OK);
    Press(w, "pbClear");
    EXPECT_EQ(w.Colour(u"LabBack9(0)"_qs), 16777215);
    EXPECT_EQ(w.Colour(u"LabTitle4(0)"_qs), 44);
    EXPECT_EQ(w.focusWidget(), w.findChild<QPushButton *>(S("pbOK")));
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
    TestSupport::Script().Expect(S("色が変更されています。保存しますか？"), Mb::No);
    w.close();
}

// 閉じる after a change asks; Yes writes the colours without a log row, No writes nothing; the next opening reads
// the file afresh.
TEST_F(AdvColor, CloseAsksAboutAChangeAndYesWritesWithoutALogRow)
{
    gLoggingEnabled = true;
    {
        TestColor w;
        Show(w);
        w.answers = {77};
        ClickLabel(w, u"lblItem2(1)"_qs);
        TestSupport::Script().Expect(S("色が変更されています。保存しますか？"), Mb::No);
        Press(w, "pbClose");
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_FALSE(QFile::exists(File()) &&
                 !IniFile::ReadString(File(), u"FONT"_qs, u"AdvItem2C_1"_qs, QString()).isEmpty());
    {
        TestColor w;
        Show(w);
        EXPECT_EQ(w.Colour(u"lblItem2(1)"_qs), 0);
        w.answers = {77};
        ClickLabel(w, u"lblItem2(1)"_qs);
        TestSupport::Script().Expect(S("色が変更されています。保存しますか？"), Mb::Yes);
        Press(w, "pbClose");
        EXPECT_EQ(TestSupport::Script().History().last().title, S("チラシ色編集"));
    }
    EXPECT_EQ(IniFile::ReadString(File(), u"FONT"_qs, u"AdvItem2C_1"_qs, QString()), u"77"_qs);
    EXPECT_TRUE(TestSupport::LogRows().isEmpty());
    TestColor again;
    Show(again);
    EXPECT_EQ(again.Colour(u"lblItem2(1)"_qs), 77);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
    gLoggingEnabled = false;
}

} // namespace
