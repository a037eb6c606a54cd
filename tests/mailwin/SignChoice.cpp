// The boilerplate and signature chooser: its lists, the composed texts, ticking and its placement.
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "mail/mMail.h"
#include "mail/windows/fSignChoice.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::S;

// Runs the chooser against template and signature rows put into the database and compares the
// composed text, which has the form subject||||body. SubLoad does the whole job: it reads the
// rows, ticks the defaults or the preselected number, opens the window if there is something to
// choose, and returns the text. A modal runner takes the place of the user, working the visible
// window from inside SubLoad. Chosen numbers and the shown state are read from the window object
// after that. Texts are compared as UTF-8 strings.
#define EXPECT_TEXT(a, b) EXPECT_EQ(QString(a).toStdString(), QString(b).toStdString())

namespace {

// Holds the state the tests share with the chooser: the database, the company name that fills [[
// %会社名% ]], and placement slot 14, which is cleared so that no test inherits another's window
// position.
class SignChoice : public ::testing::Test
{
protected:
    cDatabase db;
    void SetUp() override
    {
        db = cDatabase(MainDb::Acquire());
        gCompanyName = S("東都不動産");
        gWindowPlacements[14] = WindowPlacement{};
    }
    // The runner belongs to the class, not to one window, and may hold references to a test's
    // locals, so it must be dropped before the next test.
    void TearDown() override { fSignChoice::SetModalRunner({}); }
    // kind 1 boilerplate, 2 signature (action -1).
    void Add(int kind, int no, int action, const QString &title, const QString &subject, const QString &body,
             bool isDefault, int order, int phMode = 1)
    {
        // A default is stored as -1, not 1, and a signature gets action -1 whatever the caller
        // passes.
        db.Execute(
            S("INSERT INTO 雛形署名マスタ (切替フラグ, 番号, 動作, 動作Index, 携帯フラグ, タイトル, 件名, 本体, 規定, "
              "表示順) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
            {kind, no, kind == 2 ? -1 : action, phMode, title, subject, body, isDefault ? -1 : 0, order});
    }
    // The chooser run as the mail helpers run it; shown tells whether the window opened.
    static QString Choose(int action, const QString &contents, bool &shown, bool regulationOnly = false,
                          qint16 templateNo = -1, qint16 *chosenTemplate = nullptr)
    {
        // The setters must come before SubLoad, which works from them; -1 means that no number is
        // preselected.
        fSignChoice w;
        w.SetActionNo(qint16(action));
        w.SetPhMode(1);
        w.SetAddContents(contents);
        w.SetRegulationOnly(regulationOnly);
        w.SetSignNo(-1);
        w.SetTemplateNo(templateNo);
        const QString result = w.SubLoad();
        shown = w.WasShown();
        if (chosenTemplate)
            *chosenTemplate = w.TemplateNo();
        return result;
    }
};

TEST_F(SignChoice, ComposedAtOnceWhenNoListOffersAChoice)
{
    // Starts as true, so the false expected below has to come from the call.
    bool shown = true;
    // Nothing at all: the own text alone, never shown, and still a result.
    EXPECT_TEXT(Choose(6, S("物件一覧"), shown), S("||||物件一覧"));
    EXPECT_FALSE(shown);
    // The defaults alone, keys filled; another action's and the mobile entries are not read.
    Add(1, 1, 6, S("元付"), S("ご案内 [[ %会社名% ]]"), S("本文"), true, 0);
    // Neither this row nor the next matches action 6 with mobile flag 1. That leaves one default
    // in each list, hence nothing to choose.
    Add(1, 2, 7, S("客付"), S("別"), S("別"), false, 0);
    Add(1, 3, 6, S("携帯"), S("別"), S("別"), false, 1, 2);
    Add(2, 4, -1, S("署名"), QString(), S("--\r\n[[ %会社名% ]]"), true, 0);
    EXPECT_TEXT(Choose(6, S("物件一覧"), shown), S("ご案内 東都不動産||||本文\r\n物件一覧\r\n--\r\n東都不動産"));
    EXPECT_FALSE(shown);
}

TEST_F(SignChoice, BodyJoinsBoilerplateOwnTextAndSignature)
{
    const struct
    {
        // Boilerplate brings a line break after it and a signature one before it, even when the
        // own text between them is empty. So B and S give B, two breaks, S, while a signature
        // alone starts with a break.
        QString body, own, sign, expected;
    } cases[] = {
        {S("B"), QString(), S("S"), S("B\r\n\r\nS")},
        {QString(), S("A"), QString(), S("A")},
        {QString(), QString(), S("S"), S("\r\nS")},
    };
    for (const auto &c : cases) {
        // Rows of the previous case would otherwise be composed into this one.
        db.Execute(S("DELETE FROM 雛形署名マスタ"));
        if (!c.body.isEmpty())
            Add(1, 1, 1, S("t"), S("件"), c.body, true, 0);
        if (!c.sign.isEmpty())
            Add(2, 2, -1, S("s"), QString(), c.sign, true, 0);
        bool shown = true;
        const QString result = Choose(1, c.own, shown);
        // Skips the subject and the four separator characters, leaving the body alone.
        EXPECT_TEXT(result.mid(result.indexOf(S("||||")) + 4), c.expected) << c.body.toStdString();
    }
}

TEST_F(SignChoice, ShownForAChoiceAndOkTakesTheFirstTickedRow)
{
    // Two defaults in one list: both ticked, the first by display order goes into the text and its number back.
    Add(1, 8, 1, S("二"), S("件名二"), S("本文二"), true, 1);
    Add(1, 5, 1, S("一"), S("件名一"), S("本文一"), true, 0);
    // This row is not a default, so there is something to choose and the window opens.
    Add(1, 9, 1, S("三"), S("件名三"), S("本文三"), false, 2);
    // Called once the window is visible and the ticked defaults are already in the subject box;
    // SubLoad goes on when it returns.
    fSignChoice::SetModalRunner([](fSignChoice &w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_TEXT(w.rtbSubject->toPlainText(), S("件名一"));
        QTest::mouseClick(w.pbSet, Qt::LeftButton);
    });
    bool shown = false;
    qint16 chosen = -1;
    EXPECT_TEXT(Choose(1, QString(), shown, false, -1, &chosen), S("件名一||||本文一\r\n"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(chosen, 5);
    // Defaults only: not shown, the defaults used.
    EXPECT_TEXT(Choose(1, QString(), shown, true), S("件名一||||本文一\r\n"));
    EXPECT_FALSE(shown);
    // A preselected number no row has: no boilerplate.
    EXPECT_TEXT(Choose(1, S("A"), shown, true, 4), S("||||A"));
    // A preselected number: that row alone is ticked.
    EXPECT_TEXT(Choose(1, QString(), shown, true, 9, &chosen), S("件名三||||本文三\r\n"));
    EXPECT_EQ(chosen, 9);
}

TEST_F(SignChoice, TickingMovesTheTickAndRebuildsThePreview)
{
    Add(1, 1, 13, S("一"), S("件名一"), S("本文一"), false, 0);
    Add(1, 2, 13, S("二"), S("件名二"), S("本文二"), false, 1);
    Add(2, 3, -1, S("署一"), QString(), S("署名一"), true, 0);
    Add(2, 4, -1, S("署二"), QString(), S("署名二"), false, 1);
    fSignChoice::SetModalRunner([](fSignChoice &w) {
        QApplication::setActiveWindow(&w);
        const auto press = [](cGridView *list, int row, const char *column) {
            // Grid rows count the header as row 0 but model rows do not, so grid row 2 is model
            // row 1. LogicalOf likewise turns the grid column into the model's. The cell rectangle
            // is in viewport coordinates, which is why the click goes to the viewport.
            const QModelIndex cell = list->model()->index(row - 1, list->LogicalOf(list->ColIndex(S(column))));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(cell).center());
        };
        cGridView *list = w.VsTemplate;
        const int use = list->ColIndex(S("使用"));
        // No default: nothing ticked at first, and a press elsewhere ticks nothing.
        EXPECT_TEXT(w.rtbSubject->toPlainText(), QString());
        // The boilerplate part is empty, so the signature's leading break comes first; the text
        // box reports breaks as \n, while the returned text has \r\n.
        EXPECT_TEXT(w.rtbPreview->toPlainText(), S("\n署名一"));
        press(list, 2, "タイトル");
        EXPECT_TEXT(list->TextMatrix(2, use), S("False"));
        press(list, 2, "使用");
        EXPECT_TEXT(w.rtbSubject->toPlainText(), S("件名二"));
        EXPECT_TEXT(w.rtbPreview->toPlainText(), S("本文二\n\n署名一"));
        // The signature list ticks the same way, and the preview takes both ticks.
        cGridView *signs = w.VsSign;
        press(signs, 2, "使用");
        EXPECT_TEXT(signs->TextMatrix(1, signs->ColIndex(S("使用"))), S("False"));
        EXPECT_TEXT(w.rtbPreview->toPlainText(), S("本文二\n\n署名二"));
        // Moving the tick back clears row 2 and leaves the signature list's tick where it was.
        press(list, 1, "使用");
        EXPECT_TEXT(list->TextMatrix(2, use), S("False"));
        EXPECT_TEXT(w.rtbPreview->toPlainText(), S("本文一\n\n署名二"));
        QTest::mouseClick(w.pbSet, Qt::LeftButton);
    });
    fSignChoice w;
    w.SetActionNo(13);
    w.SetPhMode(1);
    EXPECT_TEXT(w.SubLoad(), S("件名一||||本文一\r\n\r\n署名二"));
    EXPECT_EQ(w.TemplateNo(), 1);
    // The number stored in the row, not its position: 署二 is the second signature row but has
    // number 4.
    EXPECT_EQ(w.SignNo(), 4);
}

TEST_F(SignChoice, AClickOnTheUseCellTicksThatRowOnly)
{
    Add(1, 1, 13, S("一"), S("件名一"), S("本文一"), true, 0);
    Add(1, 2, 13, S("二"), S("件名二"), S("本文二"), false, 1);
    QStringList seen;
    fSignChoice::SetModalRunner([&seen](fSignChoice &w) {
        QApplication::setActiveWindow(&w);
        cGridView *list = w.VsTemplate;
        const int use = list->ColIndex(S("使用"));
        const auto click = [&](int row) {
            const QModelIndex cell = list->model()->index(row - 1, list->LogicalOf(use));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(cell).center());
            // Records both ticks and the subject after the click, such as False/True/件名二. The list
            // is compared after SubLoad has returned.
            seen << list->TextMatrix(1, use) + u'/' + list->TextMatrix(2, use) + u'/' + w.rtbSubject->toPlainText();
        };
        click(2);
        click(2); // the ticked row stays ticked
        click(1);
        QTest::mouseClick(w.pbSet, Qt::LeftButton);
    });
    bool shown = false;
    qint16 chosen = -1;
    EXPECT_TEXT(Choose(13, QString(), shown, false, -1, &chosen), S("件名一||||本文一\r\n"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(seen, (QStringList{S("False/True/件名二"), S("False/True/件名二"), S("True/False/件名一")}));
}

TEST_F(SignChoice, CancelOrCloseBoxGiveNothingAndTheHelperKeepsTheSubject)
{
    // Not a default, so the window has a choice to offer and the runner gets to dismiss it.
    Add(1, 1, 1, S("一"), S("件名一"), S("本文一"), false, 0);
    for (bool closeBox : {false, true}) {
        fSignChoice::SetModalRunner([closeBox](fSignChoice &w) {
            if (closeBox)
                w.close();
            else
                TestSupport::clickToClose(&w, "pbCancel");
        });
        fSignChoice w;
        QString subject = S("元の件名"), body;
        // False tells the caller that nothing was chosen. The subject is left as it was, but the
        // body, empty before the call, comes back holding the own text.
        EXPECT_FALSE(mMail::ChooseTemplateAndSign(w, 1, 1, subject, body, S("物件"), {}, 0, false, -1, -1));
        EXPECT_TEXT(subject, S("元の件名"));
        EXPECT_TEXT(body, S("物件"));
    }
}

TEST_F(SignChoice, PlacementIsStoredAlsoWhenNeverShown)
{
    // No seeded value exceeds 100, so the sizes of at least 13965 and 8400 below must have been
    // written during the run.
    gWindowPlacements[14] = WindowPlacement{30, 45, 100, 100, 1};
    bool shown = true;
    Choose(1, QString(), shown);
    EXPECT_FALSE(shown);
    const WindowPlacement &p = gWindowPlacements[14];
    EXPECT_GE(p.Width, 13965);
    EXPECT_GE(p.Height, 8400);
    EXPECT_EQ(p.State, 0);
}

} // namespace
