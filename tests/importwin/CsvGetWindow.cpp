// The CSV import window: reading a file named in the name box, marking rows, a run whose refused value is listed
// in the error list, the jump from an error line, the import log and the return to the window that opened it.
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "import/cCsvDuplicate.h"
#include "import/cCsvRun.h"
#include "import/windows/fCsvGet.h"
#include "importwin/ImportEnterCases.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

using TestSupport::S;

namespace {

class CsvGetWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gPixelUnit = 15;
        QDir().mkpath(gAppPath + S("B_system"));
        QDir().mkpath(gAppPath + S("B_Output"));
        cCsvRun::PropertyWarned = cCsvRun::BrokerWarned = true;
        w = fCsvGet::Open([this] { ++backs; });
    }
    void TearDown() override
    {
        if (cSingleWindow<fCsvGet>::Existing())
            cSingleWindow<fCsvGet>::Existing()->close();
        QApplication::processEvents();
        gCsvDupRules = QStringList(5);
    }
    template <class T> T *C(const char *name) { return w->findChild<T *>(S(name)); }
    void WriteFile(const char *name, const QStringList &lines)
    {
        TestSupport::WriteBytes(gAppPath + S("B_Output/") + S(name), Cp932::Encode(lines.join(S("\r\n")) + S("\r\n")));
    }
    void EnterName(const char *name)
    {
        C<QLineEdit>("TxFileNm")->setText(S(name));
        QTest::keyClick(C<QLineEdit>("TxFileNm"), Qt::Key_Return);
    }

    fCsvGet *w = nullptr;
    int backs = 0;
};

TEST_F(CsvGetWindow, RunListsTheRefusedValueAndJumpsToItsRow)
{
    EXPECT_EQ(w->windowTitle(), S("CSV取込"));
    EXPECT_EQ(C<QComboBox>("ComJyufuku")->currentText(), S("全て読み飛ばし"));
    // An empty list leaves the select-all button up.
    QTest::mouseClick(C<QPushButton>("ChkGet"), Qt::LeftButton);
    EXPECT_FALSE(C<QPushButton>("ChkGet")->isChecked());

    WriteFile("in.csv", {S("\"物件番号\",\"種別\",\"元付業者名\",\"価格\""), S("\"6\",\"0\",\"一\",\"1000\""),
                         S("\"7\",\"0\",\"二\",\"abc\""), S("\"8\",\"0\",\"三\",\"3000\"")});
    EnterName("in.csv");
    EXPECT_EQ(w->CsvDataKind(), 0);
    EXPECT_EQ(C<QLabel>("TxReinsCnt")->text(), S("3件"));
    QTest::mouseClick(C<QPushButton>("ChkGet"), Qt::LeftButton);
    EXPECT_EQ(C<QPushButton>("ChkGet")->text(), S("全件解除"));
    EXPECT_EQ(w->Grid()->GridModel()->data(w->Grid()->GridModel()->index(2, 2)).toString(), S("  ■"));

    TestSupport::choose(C<QComboBox>("ComJyufuku"), 2);
    TestSupport::Script().Expect(S("3件の物件データを取り込みます。"), Mb::OK);
    TestSupport::Script().Expect(S("2件の新規取込を正常に行いました。"), Mb::OK);
    QTest::mouseClick(C<QPushButton>("pbDataGet"), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    auto *lvw = C<QListWidget>("LvwKekka");
    ASSERT_EQ(lvw->count(), 7);
    EXPECT_EQ(lvw->item(2)->text(), S("No.0002 ：  異常 　[ 7 ]  取込を中止しました。"));
    EXPECT_EQ(C<QComboBox>("ComJyufuku")->currentIndex(), 2);
    EXPECT_FALSE(C<QPushButton>("pbAppearReport")->isHidden());
    cGridView *err = w->ErrorGrid();
    ASSERT_EQ(err->GridModel()->rowCount(), 1);
    EXPECT_EQ(err->GridModel()->data(err->GridModel()->index(0, 3)).toString(),
              S("[ 価格 (小数点数型) ] に データ [ abc ] を登録中にエラーが発生しました。"));
    const int priceCol = w->List().ColIndex(S("価格"));
    EXPECT_EQ(
        w->Grid()->GridModel()->data(w->Grid()->GridModel()->index(1, priceCol), Qt::BackgroundRole).value<QColor>(),
        QColor(255, 0, 0));

    auto *tabs = C<QTabWidget>("ssat");
    QTest::mouseClick(C<QPushButton>("pbAppearReport"), Qt::LeftButton);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // A double click on the error line, through the window as the window system hands it over.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const QPoint line = err->visualRect(err->GridModel()->index(0, 1)).center();
    QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, err->viewport()->mapTo(w, line));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(w->Grid()->Row(), 2);

    // Editing the red cell takes the colour of the cell beside it.
    w->VsCsv_AfterEdit(2, priceCol, S("2000"));
    EXPECT_NE(w->List().CellBackColor(2, priceCol), 0x0000FF);

    // The log: every line but the empty first one, in CP932 with CR LF.
    const QString log = gAppPath + S("B_Output/log.txt");
    TestSupport::Script().ExpectText(S("取込ログファイルを保存"), log);
    QTest::mouseClick(C<QPushButton>("pbLog"), Qt::LeftButton);
    QString text;
    ASSERT_TRUE(Cp932::ReadTextFile(log, text));
    EXPECT_EQ(text.count(S("\r\n")), lvw->count() - 1);
    EXPECT_TRUE(text.startsWith(S("No.0001 ：  OK 　[ 6 ]")));
    // A log under a plain file is refused with the error box, and no file is made.
    TestSupport::WriteBytes(gAppPath + S("B_Output/plain"), "x");
    TestSupport::Script().ExpectText(S("取込ログファイルを保存"), gAppPath + S("B_Output/plain/log.txt"));
    TestSupport::Script().Expect(S("ErrNo:"), Mb::OK);
    QTest::mouseClick(C<QPushButton>("pbLog"), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());

    // The first line (no tag) does nothing; a row's line selects its row.
    QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {}, lvw->visualItemRect(lvw->item(0)).center());
    EXPECT_EQ(w->Grid()->Row(), 2);
    QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {}, lvw->visualItemRect(lvw->item(3)).center());
    EXPECT_EQ(w->Grid()->Row(), 3);

    QTest::mouseClick(C<QPushButton>("pbBack"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(backs, 1);
}

// The keyboard's path, in the order of the window's controls, both ways and round again: as the window opens (the
// focus in the name box), with a file's rows listed, and after a run with refused rows, whose report button joins
// the path and whose error list takes the data list's place. Neither list keeps Tab.
TEST_F(CsvGetWindow, TabWalksEveryControlInTheWindowsOrder)
{
    const auto walk = [](const QStringList &order) {
        EXPECT_EQ(TestSupport::FocusName(), order.first());
        TestSupport::ExpectTabRound(order);
    };
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const QStringList order = {S("TxFileNm"), S("pbFileSel"), S("ComJyufuku"), S("pbSet"), S("ssat"),  S("VsCsv"),
                               S("ChkGet"),   S("pbDataGet"), S("LvwKekka"),   S("pbLog"), S("pbBack")};
    walk(order);

    WriteFile("in.csv", {S("\"物件番号\",\"種別\",\"元付業者名\",\"価格\""), S("\"6\",\"0\",\"一\",\"1000\""),
                         S("\"7\",\"0\",\"二\",\"abc\"")});
    EnterName("in.csv");
    ASSERT_EQ(C<QLabel>("TxReinsCnt")->text(), S("2件"));
    C<QLineEdit>("TxFileNm")->setFocus();
    walk(order);

    QTest::mouseClick(C<QPushButton>("ChkGet"), Qt::LeftButton);
    TestSupport::choose(C<QComboBox>("ComJyufuku"), 2);
    TestSupport::Script().Expect(S("2件の物件データを取り込みます。"), Mb::OK);
    TestSupport::Script().Expect(S("1件の新規取込を正常に行いました。"), Mb::OK);
    QTest::mouseClick(C<QPushButton>("pbDataGet"), Qt::LeftButton);
    ASSERT_FALSE(C<QPushButton>("pbAppearReport")->isHidden());
    QTest::mouseClick(C<QPushButton>("pbAppearReport"), Qt::LeftButton);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    C<QLineEdit>("TxFileNm")->setFocus();
    walk({S("TxFileNm"), S("pbFileSel"), S("ComJyufuku"), S("pbSet"), S("ssat"), S("VsErr"), S("ChkGet"),
          S("pbDataGet"), S("LvwKekka"), S("pbAppearReport"), S("pbLog"), S("pbBack")});
}

TEST_F(CsvGetWindow, AFullPathTypedInIsTakenAsItStands)
{
    const QString other = gAppPath + S("other/");
    QDir().mkpath(other);
    TestSupport::WriteBytes(other + S("full.csv"),
                            Cp932::Encode(S("\"業者No\",\"業者名\"\r\n\"1\",\"一\"\r\n\"2\",\"二\"\r\n")));
    EnterName((other + S("full.csv")).toUtf8().constData());
    EXPECT_EQ(w->CsvDataKind(), 4);
    EXPECT_EQ(C<QLabel>("TxReinsCnt")->text(), S("2件"));
}

// The list is disabled while a run goes: a click on a row's 取込 cell while the run tells its result ticks nothing,
// where the same click before the run ticks the row. The wait cursor shows until the run ends.
TEST_F(CsvGetWindow, TheListTakesNoClickWhileARunGoes)
{
    WriteFile("in.csv", {S("\"物件番号\",\"種別\",\"元付業者名\",\"価格\""), S("\"6\",\"0\",\"一\",\"1000\""),
                         S("\"7\",\"0\",\"二\",\"2000\"")});
    EnterName("in.csv");
    const auto mark = [this](int row) { return w->List().TextMatrix(row, 2); };
    TestSupport::clickCell(w->Grid(), 0, 2);
    ASSERT_EQ(mark(1), S("  ■"));
    struct ClickDuringResult : ScriptedPrompt
    {
        std::function<void()> during;
        int MsgBox(const QString &text, int style, const QString &title) override
        {
            if (text.contains(QStringLiteral("正常に行いました")) && during)
                during();
            return ScriptedPrompt::MsgBox(text, style, title);
        }
    } prompt;
    bool disabled = false, waiting = false;
    prompt.during = [&] {
        disabled = !w->Grid()->isEnabled();
        const QCursor *c = QGuiApplication::overrideCursor();
        waiting = c && c->shape() == Qt::WaitCursor;
        TestSupport::clickCell(w->Grid(), 1, 2);
    };
    prompt.Expect(S("データを取り込みます。"), Mb::OK);
    prompt.Expect(S("1件の新規取込を正常に行いました。"), Mb::OK);
    Prompt::Set(&prompt);
    QTest::mouseClick(C<QPushButton>("pbDataGet"), Qt::LeftButton);
    Prompt::Set(&TestSupport::Script());
    EXPECT_TRUE(prompt.Unused().isEmpty());
    EXPECT_TRUE(prompt.Unexpected().isEmpty());
    EXPECT_TRUE(disabled);
    // The run shows the wait cursor to its end, and leaves none.
    EXPECT_TRUE(waiting);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(mark(2), S("  □"));
}

TEST_F(CsvGetWindow, DragTogglesARangeAndTheFolderIsKept)
{
    WriteFile("b.csv", {S("\"業者No\",\"業者名\""), S("\"1\",\"a\""), S("\"2\",\"b\""), S("\"3\",\"c\""),
                        S("\"4\",\"d\""), S("\"5\",\"e\"")});
    TestSupport::Script().ExpectText(S(""), gAppPath + S("B_Output/b.csv"));
    QTest::mouseClick(C<QPushButton>("pbFileSel"), Qt::LeftButton);
    EXPECT_EQ(w->CsvDataKind(), 4);
    EXPECT_EQ(C<QLineEdit>("TxFileNm")->text(), S("b.csv"));
    w->List().SetTextMatrix(3, 2, S("  ■"));
    w->VsCsv_MouseDown(5, 2);
    w->VsCsv_MouseUp(2, 2);
    QStringList marks;
    for (int r = 1; r <= 5; ++r)
        marks << w->List().TextMatrix(r, 2);
    EXPECT_EQ(marks, QStringList({S("  □"), S("  ■"), S("  □"), S("  ■"), S("  ■")}));
    w->close();
    QApplication::processEvents();
    cPrivateProfile ini;
    ini.SetFileName(gAppPath + S("B_system/B_SysDat.ini"));
    ini.SetSectionName(S("CsvGetFolder"));
    ini.SetKeyName(S("CsvGetFld"));
    EXPECT_EQ(ini.GetString(), gAppPath + S("B_Output/"));
}

// Each button, reached by Tab from the file name, runs its command on Enter as on a click; each case goes on from
// the window the one before left.
TEST_F(CsvGetWindow, EnterOnAButtonReachedByTabRunsIt)
{
    WriteFile("b.csv", {S("\"物件番号\",\"種別\",\"元付業者名\",\"価格\""), S("\"6\",\"0\",\"一\",\"1000\""),
                        S("\"7\",\"0\",\"二\",\"2000\"")});
    const QString log = gAppPath + S("B_Output/enter.txt");
    bool rulesShown = false;
    TestSupport::RunEnterCases(
        w, C<QLineEdit>("TxFileNm"),
        {
            {"pbFileSel", [] { TestSupport::Script().ExpectText(S(""), gAppPath + S("B_Output/b.csv")); },
             [this] { EXPECT_EQ(C<QLabel>("TxReinsCnt")->text(), S("2件")); }},
            ImportEnterCases::Rules(rulesShown),
            ImportEnterCases::SelectAll(w),
            ImportEnterCases::RunWithoutName(w),
            {"pbLog",
             [&] {
                 w->AddRunResult(QString(), QString());
                 w->AddRunResult(S("No.0001 ：  正常"), S("1"));
                 TestSupport::Script().ExpectText(S("取込ログファイルを保存"), log);
             },
             [&] { EXPECT_TRUE(QFile::exists(log)); }},
            {"pbBack", [] {}, [this] { EXPECT_EQ(backs, 1); }},
        });
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

} // namespace

// A device named in the box is refused before any read, as the REINS readers refuse it; a file whose one line
// never ends stops the read at the line bound with the file-error box, nothing listed and its memory kept small.
TEST_F(CsvGetWindow, ADeviceOrALineWithoutEndIsRefusedWithoutReadingItAll)
{
    TestSupport::Script().Expect(S("指定したファイルが見つかりません。"), Mb::OK);
    EnterName("/dev/zero");
    EXPECT_EQ(TestSupport::Script().Texts().size(), 1);
    EXPECT_EQ(w->Grid()->GridModel()->rowCount(), 0);

    const QString big = gAppPath + S("B_Output/oneline.csv");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Cp932::Encode(S("\"物件番号\",\"物件名\",\"")));
        const QByteArray chunk(1024 * 1024, 'a');
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(f.write(chunk), chunk.size());
    }
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    TestSupport::Script().Expect(S("ファイルが異常です。"), Mb::OK);
    EnterName("oneline.csv");
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    ASSERT_EQ(TestSupport::Script().Texts().size(), 2);
    EXPECT_TRUE(TestSupport::Script().Texts().last().contains(S("8 MB")))
        << TestSupport::Script().Texts().last().toStdString();
    EXPECT_EQ(w->Grid()->GridModel()->rowCount(), 0);
    EXPECT_EQ(C<QLabel>("TxReinsCnt")->text(), S("0件"));
    // The peak grows by the bounded buffer at most, never by the file's 100 MB (ru_maxrss is in KiB).
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 48 * 1024);
}

// The opening takes every stored rule of the CSV import: a rule emptied (or Null) on another computer is no rule
// any more, and only a kind with no row keeps the rule it had.
TEST_F(CsvGetWindow, TheOpeningTakesEmptiedRulesAndKeepsKindsWithoutARow)
{
    w->close();
    QApplication::processEvents();
    cDatabase db(MainDb::Acquire());
    db.Execute(S("DELETE FROM 重複処理マスタ WHERE モード=1"));
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (0, 1, ''), (1, 1, NULL), (2, 1, '価格'), "
                 "(6, 1, '')"));
    gCsvDupRules = QStringList{S("物件名"), S("住所1"), S("住所2"), S("号室"), S("価格")};
    gCsvGyosyaDupRule = S("業者名");
    w = fCsvGet::Open([this] { ++backs; });
    EXPECT_EQ(gCsvDupRules, (QStringList{QString(), QString(), S("価格"), S("号室"), S("価格")}));
    EXPECT_EQ(gCsvGyosyaDupRule, QString());
    gCsvGyosyaDupRule.clear();
}

// At its default size every control of the window has its own room: no two overlap.
TEST_F(CsvGetWindow, NoControlsOverlapAtTheDefaultSize)
{
    EXPECT_EQ(w->size(), QSize(1000, 700));
    QList<QWidget *> shown;
    for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (c->isVisible())
            shown << c;
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << shown[i]->objectName().toStdString() << " / " << shown[j]->objectName().toStdString();
}

// Closed and opened again, the window comes back where it was, however often.
TEST_F(CsvGetWindow, AWindowReopenedComesBackWhereItWas)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->move(200, 150);
    QApplication::processEvents();
    const QRect frame = w->frameGeometry();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        w->close();
        QApplication::processEvents();
        w = fCsvGet::Open([this] { ++backs; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_EQ(w->pos(), QPoint(200, 150));
        EXPECT_EQ(w->frameGeometry(), frame);
    }
}
