// The duplicate-file dialog as its callers use it: the mode and name handed back, the refusal of a name in use,
// cancelling, and the file blocks.
#include "images/windows/fEstDocSelect.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::click;
using TestSupport::S;
using TestSupport::whenShown;

namespace {
class DocSelectDialog : public ::testing::Test
{
protected:
    QString folder = TestSupport::AppDir() + S("docs/");
    QString incoming = TestSupport::AppDir() + S("in/");
    void SetUp() override
    {
        QDir().mkpath(folder);
        QDir().mkpath(incoming);
        TestSupport::WriteBytes(folder + S("x.txt"), QByteArray(3500, 'o'));
        TestSupport::WriteBytes(incoming + S("x.txt"), QByteArray(2500, 'n'));
    }
    static QLineEdit *NameBox(QWidget *dlg) { return dlg->findChild<QLineEdit *>(S("txtFileName")); }
    // The name typed over the box's text.
    static void Type(QWidget *dlg, const char *text)
    {
        QTest::mouseClick(NameBox(dlg), Qt::LeftButton);
        QTest::keyClick(NameBox(dlg), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(NameBox(dlg), QString::fromLatin1(text));
    }
    static void Choose(QWidget *dlg, int mode)
    {
        TestSupport::tick(dlg->findChild<QRadioButton *>(S("optMode(%1)").arg(mode)));
    }
};

TEST_F(DocSelectDialog, ConfirmingHandsBackTheModeAndTheName)
{
    // Straight away: skip, the name unchanged.
    QString proposal;
    bool boxEnabled = true;
    whenShown(S("fEstDocSelect"), [&](QWidget *dlg) {
        proposal = NameBox(dlg)->text();
        boxEnabled = NameBox(dlg)->isEnabled();
        TestSupport::clickToClose(dlg, "pbOK");
    });
    QString name = S("x.txt");
    short mode = 5;
    {
        fEstDocSelect d;
        EXPECT_EQ(d.sub_load(name, mode, folder), 0);
    }
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(name, S("x.txt"));
    EXPECT_EQ(proposal, S("x_1.txt"));
    EXPECT_FALSE(boxEnabled);

    // Under another name: a name in use (blanks or letter case aside) is refused and the dialog stays.
    TestSupport::Script().Expect(S("指定されたファイル名は既に使用されています。"), Mb::OK, true);
    TestSupport::Script().Expect(S("ファイル名にに使用できない記号が含まれています。"), Mb::OK);
    QStringList shownTitles;
    whenShown(S("fEstDocSelect"), [&](QWidget *dlg) {
        Choose(dlg, 1);
        EXPECT_TRUE(NameBox(dlg)->isEnabled());
        for (const char *typed : {"x.txt ", "X.TXT", "a?b.txt"}) {
            Type(dlg, typed);
            click(dlg, "pbOK");
            shownTitles << (!dlg->isVisible()                           ? S("closed")
                            : TestSupport::Script().History().isEmpty() ? S("nothing asked")
                                                                        : TestSupport::Script().History().last().title);
            // The box has the focus again for the next try.
            EXPECT_EQ(dlg->focusWidget(), NameBox(dlg)) << typed;
        }
        Type(dlg, "  y.txt ");
        TestSupport::clickToClose(dlg, "pbOK");
    });
    fEstDocSelect d;
    d.SetAddFilePath(incoming + S("x.txt"));
    d.SetOldFilePath(folder + S("x.txt"));
    EXPECT_EQ(d.sub_load(name, mode, folder), 0);
    EXPECT_EQ(shownTitles, (QStringList{S("使用不可ファイル名"), S("使用不可ファイル名"), S("使用不可ファイル名")}));
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(name, S("y.txt"));
    EXPECT_TRUE(d.findChild<QLabel *>(S("lblInfo1"))->text().startsWith(S("ﾌｧｲﾙｻｲｽﾞ：2KB\r\n更新日時：")));
    EXPECT_TRUE(d.findChild<QLabel *>(S("lblInfo2"))->text().startsWith(S("ﾌｧｲﾙｻｲｽﾞ：4KB")));
    EXPECT_EQ(d.findChild<QLabel *>(S("lblFileName1"))->text(), S("ﾌｧｲﾙ名：x.txt"));
}

TEST_F(DocSelectDialog, CancelAndTheFrameAnswerMinusOne)
{
    QString name = S("x.txt");
    short mode = 0;
    QString design;
    whenShown(S("fEstDocSelect"), [&](QWidget *dlg) {
        design = dlg->findChild<QLabel *>(S("lblFileName1"))->text();
        Choose(dlg, 2);
        EXPECT_FALSE(NameBox(dlg)->isEnabled());
        TestSupport::clickToClose(dlg, "pbCancel");
    });
    {
        fEstDocSelect d;
        EXPECT_EQ(d.sub_load(name, mode, folder), -1);
    }
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(name, S("x.txt"));
    EXPECT_EQ(design, S("ファイル名：XXXXXXX.jpg")); // no paths: the design texts

    whenShown(S("fEstDocSelect"), [&](QWidget *dlg) {
        Choose(dlg, 1);
        Type(dlg, "z.txt");
        dlg->close();
    });
    fEstDocSelect d;
    EXPECT_EQ(d.sub_load(name, mode, folder), -1);
    EXPECT_EQ(name, S("x.txt"));

    // An emptied name box gets the proposal back before any check, in every mode.
    whenShown(S("fEstDocSelect"), [&](QWidget *dlg) {
        Choose(dlg, 1);
        Type(dlg, "  ");
        TestSupport::clickToClose(dlg, "pbOK");
    });
    fEstDocSelect e;
    EXPECT_EQ(e.sub_load(name, mode, folder), 0);
    EXPECT_EQ(name, S("x_1.txt"));
}
} // namespace
