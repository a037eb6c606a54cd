// The duplicate-file dialog as its callers use it: the mode and name handed back, the refusal of a name in use,
// cancelling, and the file blocks.
#include "images/windows/fEstDocSelect.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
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
};

TEST_F(DocSelectDialog, ConfirmingHandsBackTheModeAndTheName)
{
    // Straight away: skip, the name unchanged.
    QString proposal;
    bool boxEnabled = true;
    whenShown(S("fEstDocSelect"), [&](QWidget *dlg) {
        proposal = NameBox(dlg)->text();
        boxEnabled = NameBox(dlg)->isEnabled();
        click(dlg, "pbOK");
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
    QStringList shownTitles;
    whenShown(S("fEstDocSelect"), [&](QWidget *dlg) {
        dlg->findChild<QRadioButton *>(S("optMode(1)"))->click();
        for (const char *typed : {"x.txt ", "X.TXT"}) {
            NameBox(dlg)->setText(S(typed));
            click(dlg, "pbOK");
            shownTitles << (dlg->isVisible() ? TestSupport::Script().History().last().title : S("closed"));
        }
        NameBox(dlg)->setText(S("  y.txt "));
        click(dlg, "pbOK");
    });
    fEstDocSelect d;
    d.SetAddFilePath(incoming + S("x.txt"));
    d.SetOldFilePath(folder + S("x.txt"));
    EXPECT_EQ(d.sub_load(name, mode, folder), 0);
    EXPECT_EQ(shownTitles, (QStringList{S("使用不可ファイル名"), S("使用不可ファイル名")}));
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
        dlg->findChild<QRadioButton *>(S("optMode(2)"))->click();
        click(dlg, "pbCancel");
    });
    {
        fEstDocSelect d;
        EXPECT_EQ(d.sub_load(name, mode, folder), -1);
    }
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(name, S("x.txt"));
    EXPECT_EQ(design, S("ファイル名：XXXXXXX.jpg")); // no paths: the design texts

    whenShown(S("fEstDocSelect"), [&](QWidget *dlg) {
        dlg->findChild<QRadioButton *>(S("optMode(1)"))->click();
        NameBox(dlg)->setText(S("z.txt"));
        dlg->close();
    });
    fEstDocSelect d;
    EXPECT_EQ(d.sub_load(name, mode, folder), -1);
    EXPECT_EQ(name, S("x.txt"));

    // An emptied name box gets the proposal back before any check, in every mode.
    whenShown(S("fEstDocSelect"), [&](QWidget *dlg) {
        dlg->findChild<QRadioButton *>(S("optMode(1)"))->click();
        NameBox(dlg)->setText(S("  "));
        click(dlg, "pbOK");
    });
    fEstDocSelect e;
    EXPECT_EQ(e.sub_load(name, mode, folder), 0);
    EXPECT_EQ(name, S("x_1.txt"));
}
} // namespace
