// The boilerplate and signature master: opening on the default, the default guard, numbers, order and keys.
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "mail/cSignStore.h"
#include "mail/windows/fFixedKeyMast.h"
#include "mail/windows/fSignMast.h"
#include "search/windows/fEstSrchEx.h"
#include "support/KeyWalk.h"
#include "support/LogTest.h"
#include "support/OtherComputer.h"
#include "support/PromptCheck.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QValidator>
#include <QWindow>
#include <gtest/gtest.h>

using TestSupport::S;
using TestSupport::Script;

#define EXPECT_TEXT(a, b) EXPECT_EQ(QString(a).toStdString(), QString(b).toStdString())
#define ASSERT_TEXT(a, b) ASSERT_EQ(QString(a).toStdString(), QString(b).toStdString())

namespace {

class SignMast : public ::testing::Test
{
protected:
    cDatabase db;
    void SetUp() override
    {
        db = cDatabase(MainDb::Acquire());
        QDir().mkpath(TestSupport::AppDir() + S("B_system/fixedkey"));
    }
    static SignRow Row(const QString &title, bool isDefault, qint16 action = 1)
    {
        SignRow r;
        r.action = action;
        r.title = title;
        r.subject = title + S("件名");
        r.body = title + S("本文");
        r.isDefault = isDefault;
        return r;
    }
    static void Click(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The last prompt shown, or an empty one when none was: a step that did nothing fails, not crashes.
    static auto Last()
    {
        const auto shown = Script().History();
        return shown.isEmpty() ? decltype(shown)::value_type{} : shown.last();
    }
    // A click on the box itself, where the style takes it.
    static void Click(QCheckBox *box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        QTest::mouseClick(box, Qt::LeftButton, {},
                          box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center());
    }
    // The window shown and active, as the user meets it.
    static void Show(fSignMast &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
    }
    // A double click on the row's title, as the user loads an entry.
    static void DoubleClickTitle(fSignMast &w, int row)
    {
        const QModelIndex cell =
            w.VsList->model()->index(row - 1, w.VsList->LogicalOf(w.VsList->ColIndex(S("タイトル"))));
        static_cast<QAbstractItemView *>(w.VsList)->scrollTo(cell);
        const QPoint at = w.VsList->visualRect(cell).center();
        QTest::mouseClick(w.VsList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(w.VsList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Text typed into a box that has the focus.
    static void TypeInto(QWidget *box, const QString &text)
    {
        box->setFocus();
        TestSupport::TypeText(box, text);
    }
    static int RowOf(fSignMast &w, const QString &title)
    {
        for (int r = 1; r < w.VsList->Rows(); ++r)
            if (w.VsList->TextMatrix(r, w.VsList->ColIndex(S("タイトル"))) == title)
                return r;
        return -1;
    }
};

TEST_F(SignMast, OpensOnTheDefaultAndGuardsIt)
{
    cSignStore::Save(Row(S("他"), false));
    const SignRow def = cSignStore::Save(Row(S("既定"), true));
    fSignMast w;
    Show(w);
    EXPECT_EQ(w.CurrentId(), def.id);
    EXPECT_TRUE(w.ssRibon[1]->isChecked());
    EXPECT_TRUE(w.chkRegulation->isChecked());
    EXPECT_TEXT(w.txtTitle->text(), S("既定"));
    EXPECT_TEXT(w.rtbSubject->toPlainText(), S("既定件名"));
    EXPECT_EQ(w.DefaultProtection(), 1);
    EXPECT_TEXT(w.txtMaxNo->text(), S("3"));
    // Unticking is refused and the tick returns.
    Script().Expect(S("既定で設定されたひな形、署名のチェックは外せません。"), Mb::OK);
    Click(w.chkRegulation);
    EXPECT_TRUE(Script().Unused().isEmpty());
    EXPECT_TRUE(w.chkRegulation->isChecked());
    EXPECT_TRUE(Last().text.startsWith(S("「既定で設定」のチェックを直接外す事は出来ません")));
    // So is deleting.
    Script().Expect(S("既定設定されているひな形、署名は削除できません。"), Mb::OK);
    Click(w.pbDelete);
    EXPECT_TRUE(Script().Unused().isEmpty());
    EXPECT_EQ(cSignStore::List(1, 1, 1).size(), 2);
}

TEST_F(SignMast, NumberBoxFindsOnlyTheShownListAndTakesDigitsOnly)
{
    const SignRow other = cSignStore::Save(Row(S("元付"), true, 6));
    fSignMast w;
    Show(w);
    // The edit ribbon with no entry shown: the number box opens for a number.
    Click(w.ssRibon[1]);
    ASSERT_TRUE(w.txtNo->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w.txtNo);
    QTest::keyClicks(w.txtNo, S("ab") + QString::number(other.number));
    EXPECT_TEXT(w.txtNo->text(), QString::number(other.number));
    Script().Expect(S("番号未検出"), Mb::OK);
    QTest::keyClick(w.txtNo, Qt::Key_Return);
    EXPECT_TRUE(Script().Unused().isEmpty());
    EXPECT_TEXT(Last().text, S("指定の番号は 『メール送信ひな形 (PC用) 』の中では見つかりませんでした。"));
    EXPECT_TEXT(w.txtTitle->text(), QString());
    EXPECT_EQ(w.CurrentId(), -1);
    EXPECT_TRUE(w.txtNo->isEnabled());
}

TEST_F(SignMast, RegistrationKeepsOneDefaultAndAFailureChangesNothing)
{
    cSignStore::Save(Row(S("旧"), true));
    fSignMast w;
    Show(w);
    Click(w.ssRibon[0]);
    TypeInto(w.txtTitle, S("新"));
    TypeInto(w.rtbBody, S("本文"));
    Click(w.chkRegulation);
    ASSERT_TRUE(w.chkRegulation->isChecked());
    db.Execute(S("CREATE TEMP TRIGGER fail BEFORE INSERT ON 雛形署名マスタ BEGIN SELECT RAISE(ABORT, 'x'); END"));
    Script().Expect(S("データ登録エラー"), Mb::OK);
    Click(w.pbSave);
    db.Execute(S("DROP TRIGGER fail"));
    EXPECT_EQ(Last().title, S("データ登録エラー"));
    const QList<SignRow> rows = cSignStore::List(1, 1, 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].isDefault);
    EXPECT_TEXT(w.txtTitle->text(), S("新"));
    EXPECT_TEXT(w.rtbBody->toPlainText(), S("本文"));
    // Without the failure the new row becomes the only default and stays shown.
    Click(w.pbSave);
    ASSERT_EQ(cSignStore::List(1, 1, 1).size(), 2);
    EXPECT_TEXT(w.VsList->TextMatrix(RowOf(w, S("旧")), w.VsList->ColIndex(S("既定"))), S("False"));
    EXPECT_TEXT(w.VsList->TextMatrix(RowOf(w, S("新")), w.VsList->ColIndex(S("既定"))), S("True"));
    EXPECT_TRUE(w.ssRibon[1]->isChecked());
    // A non-default row in a list without default asks first; Cancel writes nothing.
    db.Execute(S("UPDATE 雛形署名マスタ SET 規定=0"));
    Click(w.ssRibon[0]);
    TypeInto(w.txtTitle, S("三"));
    Script().Expect(S("既定設定確認"), Mb::Cancel);
    Click(w.pbSave);
    EXPECT_EQ(cSignStore::List(1, 1, 1).size(), 2);
    EXPECT_TRUE(w.Modified());
    Script().Expect(S("変更内容未登録"), Mb::Yes);
}

TEST_F(SignMast, UpAndDownSwapTwoEntriesAndLogBothAndAnEntryGoneElsewhereSaysSo)
{
    gLoggingEnabled = true;
    cSignStore::Save(Row(S("一"), true));
    for (const char *t : {"二", "三"})
        cSignStore::Save(Row(QString::fromUtf8(t), false));
    db.Execute(S("UPDATE 雛形署名マスタ SET 表示順 = CASE タイトル WHEN '一' THEN 5 WHEN '二' THEN 7 ELSE 9 END"));
    fSignMast w;
    w.show();
    QApplication::setActiveWindow(&w);
    const auto order = [&](const char *t) {
        for (const SignRow &r : cSignStore::List(1, 1, 1))
            if (r.title == QString::fromUtf8(t))
                return r.order;
        return -1;
    };
    const auto clickRow = [&](const char *title) {
        const int r = RowOf(w, QString::fromUtf8(title));
        ASSERT_GT(r, 0) << title;
        const QModelIndex cell = w.VsList->model()->index(r - 1, w.VsList->ColIndex(S("タイトル")) - 1);
        QTest::mouseClick(w.VsList->viewport(), Qt::LeftButton, {}, w.VsList->visualRect(cell).center());
        ASSERT_EQ(w.VsList->Row(), r) << title;
    };
    // The entry shown (一) names the number and title of every row of the log.
    const QString logged = S("修正|ひな形/署名設定||メール送信||") + w.txtNo->text() + S("|一");
    ASSERT_FALSE(w.txtNo->text().isEmpty());
    clickRow("三");
    QTest::mouseClick(w.pbSignUp, Qt::LeftButton);
    EXPECT_EQ(order("三"), 7);
    EXPECT_EQ(order("二"), 9);
    EXPECT_EQ(w.VsList->Row(), 2);
    EXPECT_EQ(TestSupport::LogRows(6), (QStringList{logged, logged}));
    QTest::mouseClick(w.pbSignDown, Qt::LeftButton);
    EXPECT_EQ(order("三"), 9);
    EXPECT_EQ(order("二"), 7);
    EXPECT_EQ(w.VsList->Row(), 3);
    EXPECT_EQ(TestSupport::LogRows(6).size(), 4);

    // 二, above 三, deleted on another computer: nothing is stored or logged and the list shows what is.
    db.Execute(S("DELETE FROM 雛形署名マスタ WHERE タイトル='二'"));
    Script().Expect(S("番号無し"), Mb::OK);
    QTest::mouseClick(w.pbSignUp, Qt::LeftButton);
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_TEXT(Last().text, S("指定の ひな形が見つかりませんでした。"));
    EXPECT_EQ(Last().title, S("番号無し"));
    EXPECT_EQ(Last().style, int(Mb::OKOnly | Mb::Critical));
    EXPECT_EQ(order("三"), 9);
    EXPECT_EQ(w.VsList->Rows(), 3);
    EXPECT_EQ(w.VsList->Row(), RowOf(w, S("三")));
    EXPECT_EQ(TestSupport::LogRows(6).size(), 4);

    // A failing write is a database error in its own box.
    db.Execute(S("CREATE TEMP TRIGGER fail BEFORE UPDATE ON 雛形署名マスタ BEGIN SELECT RAISE(ABORT, 'x'); END"));
    Script().Expect(S("データ登録エラー"), Mb::OK);
    QTest::mouseClick(w.pbSignUp, Qt::LeftButton);
    db.Execute(S("DROP TRIGGER fail"));
    EXPECT_TRUE(Last().text.startsWith(S("ErrNumber："))) << Last().text.toStdString();
    EXPECT_EQ(order("三"), 9);
    EXPECT_EQ(order("一"), 5);
    EXPECT_EQ(TestSupport::LogRows(6).size(), 4);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(SignMast, AKindChosenInTheKindBoxSwitchesTheWindowAndTheRegistrationStoresIt)
{
    cSignStore::Save(Row(S("既定"), true));
    fSignMast w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.ssRibon[1]->isChecked());
    const auto choose = [&](const char *kind) {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(w.cmbType, Qt::LeftButton);
        QAbstractItemView *view = w.cmbType->view();
        ASSERT_TRUE(view->isVisible());
        const QRect at = view->visualRect(view->model()->index(w.cmbType->findText(S(kind)), 0))
                             .intersected(view->viewport()->rect());
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
        // The list closes, and the choice is made, once the chosen row has flashed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }, 2000));
        QApplication::processEvents();
    };
    // With the title edited, keeping the edits leaves the boilerplates shown.
    w.txtTitle->setFocus();
    QTest::keyClicks(w.txtTitle, S("x"));
    Script().Expect(S("変更内容未登録"), Mb::No);
    choose("署名");
    EXPECT_TEXT(w.cmbType->currentText(), S("ひな形"));
    EXPECT_TRUE(w.SSRType[0]->isChecked());
    EXPECT_TEXT(w.txtTitle->text(), S("既定x"));
    EXPECT_TRUE(w.Modified());
    // Going on: the signatures, of which there are none, in the new state.
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    choose("署名");
    EXPECT_TEXT(w.cmbType->currentText(), S("署名"));
    EXPECT_TRUE(w.SSRType[1]->isChecked());
    EXPECT_FALSE(w.SSRType[0]->isChecked());
    EXPECT_TRUE(w.SSRType[1]->styleSheet().contains(S("rgb(207, 254, 251)")));
    EXPECT_TRUE(w.SSRType[0]->styleSheet().contains(S("rgb(255, 192, 255)")));
    EXPECT_FALSE(w.rtbSubject->isVisible());
    EXPECT_TRUE(w.VsList->ColHidden(w.VsList->ColIndex(S("件名"))));
    EXPECT_EQ(w.VsList->Rows(), 1);
    EXPECT_TRUE(w.ssRibon[0]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w.txtTitle);
    // Registered as a signature.
    QTest::keyClicks(w.txtTitle, S("sign"));
    w.rtbBody->setFocus();
    QTest::keyClicks(w.rtbBody, S("Toto Realty"));
    Script().Expect(S("既定設定確認"), Mb::OK);
    QTest::mouseClick(w.pbSave, Qt::LeftButton);
    const QList<SignRow> signs = cSignStore::List(2, -1, 0);
    ASSERT_EQ(signs.size(), 1);
    EXPECT_TEXT(signs[0].title, S("sign"));
    EXPECT_TEXT(signs[0].body, S("Toto Realty"));
    EXPECT_EQ(signs[0].action, -1);
    EXPECT_EQ(cSignStore::List(1, -1, 0).size(), 1);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(SignMast, SearchWrapsRoundAndComparesExactly)
{
    for (const char *t : {"abc", "ABC", "xyz"})
        cSignStore::Save(Row(QString::fromUtf8(t), false));
    fSignMast w;
    Show(w);
    ASSERT_EQ(w.VsList->Rows(), 4);
    // The row clicked, then the text typed into the search box and Enter (Shift+Enter backwards).
    const auto find = [&](int from, const QString &text, bool back) {
        TestSupport::clickCell(w.VsList, from - 1, w.VsList->LogicalOf(w.VsList->ColIndex(S("タイトル"))));
        w.txtSearch->setFocus();
        w.txtSearch->clear();
        TestSupport::TypeText(w.txtSearch, text);
        QTest::keyClick(w.txtSearch, Qt::Key_Return, back ? Qt::ShiftModifier : Qt::NoModifier);
    };
    const struct
    {
        const char *text;
        int from;
        bool back;
        int expected;
    } cases[] = {
        {"xyz", 3, false, 3},                      // the last row current: on at row 1, finds row 3 again
        {"abc", 3, false, 1}, {"ABC", 1, true, 2}, // Shift+Enter on row 1 goes on at the last row
        {"abc", 1, false, 1},                      // "abc" does not find "ABC": stays
        {"", 1, false, 2},    {"nothing", 2, false, 2},
    };
    for (const auto &c : cases) {
        find(c.from, QString::fromUtf8(c.text), c.back);
        EXPECT_EQ(w.VsList->Row(), c.expected) << c.text << ' ' << c.from;
    }
    // A text only in the hidden ID column finds its row.
    db.Execute(S("UPDATE 雛形署名マスタ SET タイトル='q', 件名='q', 本体='q'"));
    w.RefreshSignList(1, 1, 1, false);
    find(1, w.VsList->TextMatrix(3, w.VsList->ColIndex(S("ID"))), false);
    EXPECT_EQ(w.VsList->Row(), 3);
}

TEST_F(SignMast, CsvExportInTheGridsColumnOrder)
{
    for (const char *t : {"一", "二", "三"})
        cSignStore::Save(Row(QString::fromUtf8(t), false));
    fSignMast w;
    Show(w);
    EXPECT_TRUE(w.pbCsvEx->isEnabled());
    const QString path = TestSupport::AppDir() + S("list.csv");
    Script().ExpectText(S("ＣＳＶファイルを保存"), path);
    Click(w.pbCsvEx);
    EXPECT_TEXT(Cp932::Decode(TestSupport::ReadBytes(path)),
                S("タイトル,件名,内容\r\n\"一\",\"一件名\",\"一本文\"\r\n\"二\",\"二件名\",\"二本文\"\r\n"
                  "\"三\",\"三件名\",\"三本文\"\r\n"));
    // 内容 moved in front: each line is the body alone, unquoted.
    w.VsList->MoveColumn(w.VsList->ColIndex(S("内容")), w.VsList->ColIndex(S("タイトル")));
    Script().ExpectText(S("ＣＳＶファイルを保存"), path);
    Click(w.pbCsvEx);
    EXPECT_TEXT(Cp932::Decode(TestSupport::ReadBytes(path)), S("内容\r\n一本文\r\n二本文\r\n三本文\r\n"));
    // A target under a plain file: the error box and no file.
    TestSupport::WriteBytes(TestSupport::AppDir() + S("plain"), "x");
    Script().ExpectText(S("ＣＳＶファイルを保存"), TestSupport::AppDir() + S("plain/list.csv"));
    Script().Expect(S("エラー情報"), Mb::OK);
    Click(w.pbCsvEx);
    EXPECT_EQ(Last().title, S("エラー情報"));
    EXPECT_FALSE(QFile::exists(TestSupport::AppDir() + S("plain/list.csv")));
    // Cancel in the dialog writes nothing.
    QFile::remove(path);
    Script().ExpectText(S("ＣＳＶファイルを保存"), S("<cancel>"));
    Click(w.pbCsvEx);
    EXPECT_TRUE(Script().Unused().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    // Signatures have no export.
    Click(w.SSRType[1]);
    ASSERT_TRUE(w.SSRType[1]->isChecked());
    EXPECT_FALSE(w.pbCsvEx->isEnabled());
}

TEST_F(SignMast, PreviewFillsTheKeysAndTabStaysInTheBody)
{
    gCompanyName = S("東都不動産");
    fSignMast w;
    Show(w);
    EXPECT_FALSE(w.pbPreView->isVisible());
    w.rtbBody->setPlainText(S("こちらは[[ %会社名% ]]です"));
    EXPECT_TRUE(w.pbPreView->isVisible());
    Click(w.pbPreView);
    EXPECT_TRUE(w.PreviewShown());
    EXPECT_TEXT(w.rtbPreview->toPlainText(), S("こちらは東都不動産です"));
    // The last key gone: the button hides, the pane collapses, the preview follows the text.
    w.rtbBody->setPlainText(S("こちらは"));
    EXPECT_FALSE(w.pbPreView->isVisible());
    EXPECT_TEXT(w.rtbPreview->toPlainText(), S("こちらは"));
    // Copy and paste carry subject and body to another entry.
    w.rtbSubject->setPlainText(S("件"));
    Click(w.pbCopy);
    EXPECT_TRUE(w.pbPaint->isEnabled());
    w.rtbSubject->clear();
    w.rtbBody->clear();
    Click(w.pbPaint);
    EXPECT_TEXT(w.rtbSubject->toPlainText(), S("件"));
    EXPECT_TEXT(w.rtbBody->toPlainText(), S("こちらは"));
    // Tab is typed into the body.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, S("\t"));
    QApplication::sendEvent(w.rtbBody, &tab);
    EXPECT_TRUE(w.rtbBody->toPlainText().contains(u'\t'));
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    w.close();
    // The pane sizes outlive the window.
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(S("Panel-9"));
    ini.SetKeyName(S("Height"));
    ini.SetDefault(-1);
    EXPECT_GT(ini.GetInteger(), 0);
}

// A key typed into the subject shows the preview button; with the preview on, the subject's preview follows each
// change with its keys replaced; the last key typed away from subject and body hides the button again.
TEST_F(SignMast, AKeyTypedIntoTheSubjectShowsItsPreview)
{
    gCompanyName = S("東都不動産");
    fSignMast w;
    Show(w);
    ASSERT_FALSE(w.pbPreView->isVisible());
    QTest::mouseClick(w.rtbSubject->viewport(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w.rtbSubject);
    TestSupport::TypeText(w.rtbSubject, S("[[ %会社名% ]]"));
    ASSERT_TRUE(w.pbPreView->isVisible());
    QTest::mouseClick(w.pbPreView, Qt::LeftButton);
    ASSERT_TRUE(w.rtbSubjectPreview->isVisible());
    EXPECT_TEXT(w.rtbSubjectPreview->toPlainText(), S("東都不動産"));
    QTest::mouseClick(w.rtbSubject->viewport(), Qt::LeftButton);
    QTest::keyClick(w.rtbSubject, Qt::Key_End);
    TestSupport::TypeText(w.rtbSubject, S("のご案内"));
    EXPECT_TEXT(w.rtbSubjectPreview->toPlainText(), S("東都不動産のご案内"));
    QTest::keyClick(w.rtbSubject, Qt::Key_A, Qt::ControlModifier);
    TestSupport::TypeText(w.rtbSubject, S("ご案内"));
    EXPECT_FALSE(w.pbPreView->isVisible());
    EXPECT_TEXT(w.rtbSubjectPreview->toPlainText(), S("ご案内"));
    EXPECT_TRUE(w.Modified());
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    w.close();
}

TEST_F(SignMast, FixedKeyMasterWritesIntoTheBody)
{
    fSignMast w;
    Show(w);
    Click(w.pbCallFixedKeyMast);
    ASSERT_NE(w.FixedKeyMaster(), nullptr);
    w.rtbBody->setPlainText(S("abc"));
    QTextCursor c = w.rtbBody->textCursor();
    c.setPosition(1);
    w.rtbBody->setTextCursor(c);
    w.FixedKeySelect(S("[[ %会社名% ]]"));
    EXPECT_TEXT(w.rtbBody->toPlainText(), S("a[[ %会社名% ]]bc"));
    EXPECT_EQ(w.rtbBody->textCursor().position(), 1 + 11);
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    w.close();
}

TEST_F(SignMast, AFixedKeyMasterClosedByItsOwnButtonIsMadeAgainAndNotClosedTwice)
{
    fSignMast w;
    w.show();
    const auto deliverDeletes = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    QTest::mouseClick(w.pbCallFixedKeyMast, Qt::LeftButton);
    QPointer<fFixedKeyMast> first = w.FixedKeyMaster();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    // 閉じる of the fixed-key master: it goes, and the signature master knows it.
    QTest::mouseClick(first->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
    deliverDeletes();
    EXPECT_FALSE(first);
    EXPECT_EQ(w.FixedKeyMaster(), nullptr);
    // 固定キー again makes a new one.
    QTest::mouseClick(w.pbCallFixedKeyMast, Qt::LeftButton);
    QPointer<fFixedKeyMast> second = w.FixedKeyMaster();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    // Closed and clicked again before the event loop ran: still a new one, not the closing one.
    QTest::mouseClick(second->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
    QTest::mouseClick(w.pbCallFixedKeyMast, Qt::LeftButton);
    QPointer<fFixedKeyMast> third = w.FixedKeyMaster();
    ASSERT_TRUE(third);
    EXPECT_NE(third.data(), second.data());
    EXPECT_TRUE(third->isVisible());
    deliverDeletes();
    EXPECT_FALSE(second);
    // Closing ひな形、署名設定 closes the live master; after its own close, nothing is left to close.
    QTest::mouseClick(w.pbClose, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    deliverDeletes();
    EXPECT_FALSE(third);
    w.show();
    QTest::mouseClick(w.pbCallFixedKeyMast, Qt::LeftButton);
    ASSERT_NE(w.FixedKeyMaster(), nullptr);
    QTest::mouseClick(w.FixedKeyMaster()->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
    deliverDeletes();
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// ひな形・署名 → 固定キー → 固定キー作成, a name, 次へ with the search option: both windows make way for the search,
// and its close (閉じる or the title bar) brings them back with the search's count, the wizard active.
TEST_F(SignMast, TheSearchOfANewSearchKeyHandsBackToBothWindowsWhenClosed)
{
    for (const bool titleBar : {false, true}) {
        SCOPED_TRACE(titleBar ? "title bar" : "閉じる");
        QWidget menu;
        menu.show();
        fSignMast w;
        w.SubLoad(&menu, false);
        QTest::mouseClick(w.pbCallFixedKeyMast, Qt::LeftButton);
        QPointer<fFixedKeyMast> keys = w.FixedKeyMaster();
        ASSERT_TRUE(keys);
        QApplication::setActiveWindow(keys);
        QTest::mouseClick(keys->findChild<QPushButton *>(S("pbMakeConstKey")), Qt::LeftButton);
        QTest::keyClicks(keys->findChild<QLineEdit *>(S("txtKeyName")), S("Count"));
        QTest::mouseClick(keys->findChild<QPushButton *>(S("ssStep(1)")), Qt::LeftButton);
        fEstSrchEx *search = cSingleWindow<fEstSrchEx>::Existing();
        ASSERT_NE(search, nullptr);
        ASSERT_TRUE(search->isVisible());
        EXPECT_FALSE(keys->isVisible());
        EXPECT_FALSE(w.isVisible());
        if (titleBar) {
            TestSupport::closeFromTitleBar(search);
        } else {
            QTest::mouseClick(search->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(cSingleWindow<fEstSrchEx>::Existing(), nullptr);
        ASSERT_TRUE(keys);
        EXPECT_TRUE(keys->isVisible());
        EXPECT_TRUE(w.isVisible());
        // The wizard goes on: it is the active window again, not ひな形、署名設定 shown with it.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), keys.data());
        EXPECT_FALSE(menu.isEnabled());
        EXPECT_EQ(keys->CurrentPage(), S("BukkenSearch"));
        EXPECT_TEXT(keys->findChild<QLineEdit *>(S("txtSearchCount"))->text(), S("0件"));
        w.close();
        EXPECT_TRUE(menu.isEnabled());
        delete cSingleWindow<fEstSrchEx>::Existing();
    }
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(SignMast, AClickOnThePressedRibbonKeepsTheEditsAndAChangeAsks)
{
    cSignStore::Save(Row(S("既定"), true));
    fSignMast w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(w.ssRibon[1]->isChecked());
    const auto edit = [&] {
        w.txtTitle->setFocus();
        w.txtTitle->selectAll();
        QTest::keyClicks(w.txtTitle, S("new title"));
        ASSERT_TRUE(w.Modified());
    };
    const auto expectKept = [&](QPushButton *pressed, const char *what) {
        EXPECT_TRUE(pressed->isChecked()) << what;
        EXPECT_TEXT(w.txtTitle->text(), S("new title"));
        EXPECT_TEXT(w.rtbBody->toPlainText(), S("既定本文"));
        EXPECT_TRUE(w.Modified()) << what;
    };
    // The pressed new/edit ribbon is light blue, the other yellow.
    EXPECT_TRUE(w.ssRibon[1]->styleSheet().contains(S("rgb(128, 255, 255)")));
    EXPECT_TRUE(w.ssRibon[0]->styleSheet().contains(S("rgb(252, 250, 156)")));
    // The pressed edit ribbon and the pressed boilerplate ribbon: nothing is asked and nothing changes.
    edit();
    for (QPushButton *b : {w.ssRibon[1], w.SSRType[0]}) {
        QTest::mouseClick(b, Qt::LeftButton);
        expectKept(b, qPrintable(b->objectName()));
    }
    EXPECT_FALSE(w.ssRibon[0]->isChecked());
    EXPECT_FALSE(w.SSRType[1]->isChecked());
    EXPECT_TRUE(Script().History().isEmpty());
    // A real change asks; keeping the edit leaves the edits, the mark and the pressed ribbon.
    const struct
    {
        QPushButton *clicked, *kept;
    } changes[] = {{w.ssRibon[0], w.ssRibon[1]}, {w.SSRType[1], w.SSRType[0]}};
    for (const auto &c : changes) {
        Script().Expect(S("変更内容未登録"), Mb::No);
        QTest::mouseClick(c.clicked, Qt::LeftButton);
        expectKept(c.kept, qPrintable(c.clicked->objectName()));
        EXPECT_FALSE(c.clicked->isChecked());
    }
    // In the new state a second click on 新規 keeps what was typed.
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    QTest::mouseClick(w.ssRibon[0], Qt::LeftButton);
    ASSERT_TRUE(w.ssRibon[0]->isChecked());
    EXPECT_TRUE(w.ssRibon[0]->styleSheet().contains(S("rgb(128, 255, 255)")));
    EXPECT_TEXT(w.txtTitle->text(), QString());
    QTest::keyClicks(w.txtTitle, S("typed"));
    QTest::mouseClick(w.ssRibon[0], Qt::LeftButton);
    EXPECT_TRUE(w.ssRibon[0]->isChecked());
    EXPECT_TEXT(w.txtTitle->text(), S("typed"));
    EXPECT_TRUE(w.Modified());
    EXPECT_TRUE(Script().Unexpected().isEmpty());
    Script().Expect(S("変更内容未登録"), Mb::Yes);
}

TEST_F(SignMast, AChoiceOfRibbonKindActionOrMailTypeLeavesTheFocusInTheTitle)
{
    cSignStore::Save(Row(S("既定"), true));
    fSignMast w;
    w.show();
    QApplication::setActiveWindow(&w);
    const auto typed = [&](const char *what) {
        QTest::keyClicks(QApplication::focusWidget(), S("ab"));
        EXPECT_TEXT(w.txtTitle->text(), S("ab")) << what;
        w.txtTitle->clear();
    };
    QTest::mouseClick(w.ssRibon[0], Qt::LeftButton);
    typed("新規");
    Script().Expect(S("変更内容未登録"), Mb::Yes, true);
    w.cmbPhMode->setFocus();
    QTest::keyClick(w.cmbPhMode, Qt::Key_Down);
    ASSERT_EQ(w.cmbPhMode->currentIndex(), 1);
    typed("携帯用");
    w.ListAction->setFocus();
    QTest::keyClick(w.ListAction, Qt::Key_Down);
    ASSERT_EQ(w.ListAction->currentRow(), 1);
    typed("元付メール送信");
    QTest::mouseClick(w.SSRType[1], Qt::LeftButton);
    ASSERT_TRUE(w.SSRType[1]->isChecked());
    typed("署名");
}

TEST_F(SignMast, ADoubleClickedKeyOfTheFixedKeyMasterGoesToTheCaretOfTheBody)
{
    gCompanyName = S("東都不動産");
    fSignMast w;
    w.show();
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(w.pbCallFixedKeyMast, Qt::LeftButton);
    fFixedKeyMast *keys = w.FixedKeyMaster();
    ASSERT_NE(keys, nullptr);
    auto *grid = keys->findChild<cGridView *>(S("VsKey"));
    ASSERT_NE(grid, nullptr);
    const int name = grid->ColIndex(S("固定キー名称"));
    const auto rowOf = [&](const QString &text) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, name) == text)
                return r;
        return -1;
    };
    const auto doubleClick = [&](int row) {
        // A double click is a click and then the double-click event.
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, grid->LogicalOf(name))).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    // The body had the focus last: the key goes in at its caret.
    w.rtbBody->setFocus();
    w.rtbBody->setPlainText(S("ab"));
    QTextCursor c = w.rtbBody->textCursor();
    c.setPosition(1);
    w.rtbBody->setTextCursor(c);
    ASSERT_GT(rowOf(S("会社名")), 0);
    doubleClick(rowOf(S("会社名")));
    EXPECT_TEXT(w.rtbBody->toPlainText(), S("a[[ %会社名% ]]b"));
    // A group row hands nothing over.
    doubleClick(rowOf(S("会社情報関連")));
    EXPECT_TEXT(w.rtbBody->toPlainText(), S("a[[ %会社名% ]]b"));
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    w.close();
    EXPECT_TRUE(keys->Closed());
}

TEST_F(SignMast, ADoubleClickOnATitleLoadsItsEntryAndOnTheNumberNothing)
{
    const SignRow def = cSignStore::Save(Row(S("既定"), true));
    const SignRow other = cSignStore::Save(Row(S("other"), false));
    fSignMast w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_EQ(w.CurrentId(), def.id);
    const auto doubleClick = [&](int row, const char *key) {
        const QModelIndex cell = w.VsList->model()->index(row - 1, w.VsList->LogicalOf(w.VsList->ColIndex(S(key))));
        const QPoint at = w.VsList->visualRect(cell).center();
        QTest::mouseClick(w.VsList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(w.VsList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    w.txtTitle->setFocus();
    QTest::keyClicks(w.txtTitle, S("x"));
    // On 番号: not even the question.
    doubleClick(RowOf(w, S("other")), "番号");
    EXPECT_EQ(w.CurrentId(), def.id);
    EXPECT_TRUE(Script().History().isEmpty());
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    doubleClick(RowOf(w, S("other")), "タイトル");
    EXPECT_EQ(w.CurrentId(), other.id);
    EXPECT_TEXT(w.txtTitle->text(), S("other"));
    // Enter in the search box moves the current row to the next row holding the text.
    w.VsList->SelectRow(RowOf(w, S("other")));
    w.txtSearch->setFocus();
    QTest::keyClicks(w.txtSearch, S("other"));
    QTest::keyClick(w.txtSearch, Qt::Key_Return);
    EXPECT_EQ(w.VsList->Row(), RowOf(w, S("other")));
    w.txtSearch->clear();
    QTest::keyClick(w.txtSearch, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.VsList->Row(), RowOf(w, S("既定")));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(SignMast, ColumnMenuAndTheFirstColumnStaysFirst)
{
    for (const char *t : {"短", "とても長いタイトルのひな形です"})
        cSignStore::Save(Row(QString::fromUtf8(t), false));
    fSignMast w;
    w.RefreshSignList(1, 1, 1, false);
    cGridView &g = *w.VsList;
    const int title = g.ColIndex(S("タイトル"));
    // Freezing up to the title column and fitting it are kept in the layout file.
    g.ApplyColumnMenuChoice(title, cGridView::FreezeColumns);
    EXPECT_EQ(g.FrozenCols(), title);
    g.SetColWidth(title, 100);
    g.ApplyColumnMenuChoice(title, cGridView::FitColumnWidth);
    const int fitted = g.ColWidth(title);
    EXPECT_GT(fitted, 100);
    g.ApplyColumnMenuChoice(title, 7);
    EXPECT_EQ(g.ColAlignment(title), 7);
    {
        fSignMast again;
        again.RefreshSignList(1, 1, 1, false);
        EXPECT_EQ(again.VsList->FrozenCols(), title);
        EXPECT_EQ(again.VsList->ColWidth(title), fitted);
        EXPECT_EQ(again.VsList->ColAlignment(title), 7);
    }
    // Dragging 番号 away, or another column in front of it, leaves it first; the other goes second.
    QHeaderView *h = g.horizontalHeader();
    h->moveSection(0, 3);
    EXPECT_TEXT(g.ColKey(1), S("番号"));
    h->moveSection(h->visualIndex(g.LogicalOf(title)), 0);
    EXPECT_TEXT(g.ColKey(1), S("番号"));
    EXPECT_TEXT(g.ColKey(2), S("タイトル"));
    EXPECT_EQ(h->sectionResizeMode(0), QHeaderView::Fixed);
}

TEST_F(SignMast, SelectionModeHandsBackTheChosenEntry)
{
    cSignStore::Save(Row(S("既定"), true));
    SignRow sign = Row(S("署名一"), false, -1);
    sign.kind = 2;
    cSignStore::Save(sign);
    fSignMast w(nullptr, 1, 2);
    EXPECT_FALSE(w.pbSelect->isHidden());
    EXPECT_TRUE(w.frmCommands->isHidden());
    EXPECT_TRUE(w.frmKind->isHidden());
    EXPECT_TRUE(w.SSRType[1]->isChecked());
    ASSERT_EQ(w.VsList->Rows(), 2);
    // Nothing is loaded by itself: the default waits for a double-click like any other entry.
    EXPECT_TEXT(w.txtTitle->text(), QString());
    Show(w);
    DoubleClickTitle(w, 1);
    EXPECT_TEXT(w.txtTitle->text(), S("署名一"));
    EXPECT_FALSE(w.txtTitle->isEnabled());
    EXPECT_TRUE(w.rtbBody->isReadOnly());
    Click(w.pbSelect);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TEXT(w.Body(), S("署名一本文"));
    EXPECT_TEXT(w.Subject(), S("署名一件名"));
}

TEST_F(SignMast, ALoadedEntrySetsTheActionListAndTheMailTypeBox)
{
    cSignStore::Save(Row(S("元付既定"), true, 6));
    cSignStore::Save(Row(S("元付二"), false, 6));
    SignRow mobile = Row(S("携帯既定"), true);
    mobile.phMode = 2;
    cSignStore::Save(mobile);
    fSignMast w;
    Show(w);
    TestSupport::chooseInList(w.cmbPhMode, w.cmbPhMode->itemText(1));
    EXPECT_TEXT(w.txtTitle->text(), S("携帯既定"));
    // Another action shows its PC list and loads its default: the box follows the loaded entry.
    TestSupport::clickCell(w.ListAction, 1, 0);
    EXPECT_TEXT(w.txtTitle->text(), S("元付既定"));
    EXPECT_EQ(w.cmbPhMode->currentIndex(), 0);
    EXPECT_EQ(w.ListAction->currentRow(), 1);
    DoubleClickTitle(w, RowOf(w, S("元付二")));
    EXPECT_TEXT(w.txtTitle->text(), S("元付二"));
    // A new entry goes into the list shown.
    Click(w.ssRibon[0]);
    TypeInto(w.txtTitle, S("元付三"));
    Click(w.pbSave);
    EXPECT_EQ(cSignStore::List(1, 6, 1).size(), 3);
    EXPECT_EQ(cSignStore::List(1, 6, 2).size(), 0);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(SignMast, AnEditOfAnEntryDeletedElsewhereSaysNumberMissingAndRefreshes)
{
    cSignStore::Save(Row(S("他"), false));
    const SignRow def = cSignStore::Save(Row(S("既定"), true));
    fSignMast w;
    Show(w);
    ASSERT_EQ(w.CurrentId(), def.id);
    db.Execute(S("DELETE FROM 雛形署名マスタ WHERE ID=?"), {def.id});
    TypeInto(w.txtTitle, S("改"));
    Script().Expect(S("番号無し"), Mb::OK);
    Click(w.pbSave);
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_TEXT(Last().text, S("指定のひな形が見つかりませんでした。"));
    EXPECT_EQ(Last().title, S("番号無し"));
    EXPECT_EQ(w.VsList->Rows(), 2);
    EXPECT_TRUE(w.ssRibon[1]->isChecked());
    EXPECT_EQ(cSignStore::List(1, 1, 1).size(), 1);
}

TEST_F(SignMast, AnEditAfterAnotherActionWasChosenIsRefused)
{
    const SignRow def = cSignStore::Save(Row(S("既定"), true));
    cSignStore::Save(Row(S("元付"), false, 6));
    fSignMast w;
    Show(w);
    ASSERT_EQ(w.CurrentId(), def.id);
    TestSupport::clickCell(w.ListAction, 1, 0);
    ASSERT_TRUE(w.ssRibon[1]->isChecked());
    TypeInto(w.txtTitle, S("改"));
    Script().Expect(S("データ登録エラー"), Mb::OK);
    Click(w.pbSave);
    EXPECT_EQ(Last().title, S("データ登録エラー"));
    EXPECT_TEXT(cSignStore::List(1, 1, 1).value(0).title, S("既定"));
    EXPECT_TEXT(cSignStore::List(1, 6, 1).value(0).title, S("元付"));
    Script().Expect(S("変更内容未登録"), Mb::Yes);
}

} // namespace

TEST_F(SignMast, TabRunsTitleSubjectBodyAndStaysInTheBodyUntilAClickLeavesIt)
{
    fSignMast w;
    w.show();
    QApplication::setActiveWindow(&w);
    const auto focus = [] { return QApplication::focusWidget(); };
    QTest::mouseClick(w.txtTitle, Qt::LeftButton);
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(focus(), w.rtbSubject);
    QTest::keyClicks(focus(), S("Re"));
    // The subject takes no Tab: it moves on to the body.
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), w.rtbBody);
    EXPECT_TEXT(w.rtbSubject->toPlainText(), S("Re"));
    // In the body Tab is typed, and neither Tab nor Shift+Tab leaves it.
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), w.rtbBody);
    QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(focus(), &backtab);
    EXPECT_EQ(focus(), w.rtbBody);
    EXPECT_TEXT(w.rtbBody->toPlainText(), S("\t"));
    // Left by the mouse: Tab runs on from the title again.
    QTest::mouseClick(w.txtTitle, Qt::LeftButton);
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), w.rtbSubject);
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    w.close();
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// The window's order (title, subject, body, action list) by the keys, each step from where the last left: Tab and
// Shift+Tab run round it, and once in the body Tab is typed there and the body keeps the focus until Ctrl+Tab,
// Ctrl+Shift+Tab or the mouse leaves it; Enter is each box's own (a line in the subject and body) and moves nothing.
TEST_F(SignMast, TheKeysFollowTheTabOrder)
{
    cSignStore::Save(Row(S("既定"), true));
    fSignMast w;
    Show(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto name = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : S("-"); };
    const struct
    {
        const char *from; // clicked first, or "" to go on from the last step
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *to;
    } steps[] = {
        {"txtTitle", Qt::Key_Tab, Qt::NoModifier, "rtbSubject"},
        {"", Qt::Key_Tab, Qt::NoModifier, "rtbBody"},
        {"", Qt::Key_Tab, Qt::NoModifier, "rtbBody"},
        {"", Qt::Key_Tab, Qt::ShiftModifier, "rtbBody"},
        {"", Qt::Key_Backtab, Qt::ShiftModifier, "rtbBody"},
        {"", Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier, "rtbSubject"},
        {"rtbBody", Qt::Key_Tab, Qt::ControlModifier, "pbCopy"},
        {"ListAction", Qt::Key_Tab, Qt::NoModifier, "VsList"},
        {"ListAction", Qt::Key_Tab, Qt::ShiftModifier, "pbClose"},
        {"txtTitle", Qt::Key_Tab, Qt::ShiftModifier, "pbCallFixedKeyMast"},
        {"", Qt::Key_Tab, Qt::NoModifier, "txtTitle"},
        {"rtbSubject", Qt::Key_Tab, Qt::ShiftModifier, "txtTitle"},
        {"txtTitle", Qt::Key_Return, Qt::NoModifier, "txtTitle"},
        {"", Qt::Key_Return, Qt::ShiftModifier, "txtTitle"},
        {"rtbSubject", Qt::Key_Return, Qt::NoModifier, "rtbSubject"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(QStringLiteral("%1 %2%3%4")
                         .arg(QString::fromLatin1(step.from),
                              (step.mods & Qt::ControlModifier) ? S("Ctrl+") : QString(),
                              (step.mods & Qt::ShiftModifier) ? S("Shift+") : QString())
                         .arg(step.key == Qt::Key_Return ? S("Enter") : S("Tab"))
                         .toStdString());
        if (*step.from) {
            auto *from = w.findChild<QWidget *>(QString::fromLatin1(step.from));
            auto *target =
                qobject_cast<QAbstractScrollArea *>(from) ? static_cast<QAbstractScrollArea *>(from)->viewport() : from;
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
            ASSERT_EQ(name(), QString::fromLatin1(step.from));
        }
        QTest::keyClick(QApplication::focusWidget(), step.key, step.mods);
        EXPECT_EQ(name(), QString::fromLatin1(step.to));
    }
    Script().Expect(S("変更内容未登録"), Mb::Yes, true);
    w.close();
}

// Tab from the title goes once round the window, the body left by Ctrl+Tab, and comes to every control a user can
// work in that state at its place: the editor's previews and buttons after the body, the command bar, the actions,
// the list with its search and order buttons, then the entry's kind, mail type, number, default tick and fixed keys
// before the title again; Shift+Tab walks the same round back. A focused button is pressed by Enter.
TEST_F(SignMast, TabReachesEveryControlAtItsPlaceInEveryState)
{
    cSignStore::Save(Row(S("既定"), true));
    gCompanyName = S("東都不動産");
    fSignMast w;
    Show(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // From 閉じる, there in every state, Tab (Shift+Tab when back) until 閉じる again, Ctrl with it out of the body.
    const auto round = [&](bool back) {
        w.pbClose->setFocus(Qt::OtherFocusReason);
        QStringList seen;
        for (int i = 0; i < 60 && (seen.isEmpty() || seen.last() != S("pbClose")); ++i) {
            QWidget *at = QApplication::focusWidget();
            if (!at)
                break;
            const Qt::KeyboardModifiers ctrl = at == w.rtbBody ? Qt::ControlModifier : Qt::NoModifier;
            QTest::keyClick(at, back ? Qt::Key_Backtab : Qt::Key_Tab,
                            (back ? Qt::ShiftModifier : Qt::NoModifier) | ctrl);
            seen << TestSupport::FocusName();
        }
        return seen;
    };
    const auto check = [&](const char *state) -> QStringList {
        SCOPED_TRACE(state);
        const QStringList forward = round(false);
        if (forward.isEmpty() || forward.last() != S("pbClose")) {
            ADD_FAILURE() << "no way round: " << forward.join(u' ').toStdString();
            return forward;
        }
        EXPECT_TRUE(TestSupport::UnreachedControls(&w, forward).isEmpty())
            << TestSupport::UnreachedControls(&w, forward).join(u' ').toStdString();
        // The window's own order holds inside the round, for those of it the state shows and enables.
        QStringList own, expectedOwn;
        for (QWidget *c : {static_cast<QWidget *>(w.ListAction), static_cast<QWidget *>(w.txtTitle),
                           static_cast<QWidget *>(w.rtbSubject), static_cast<QWidget *>(w.rtbBody)})
            if (c->isVisible() && c->isEnabled())
                expectedOwn << c->objectName();
        for (const QString &n : forward)
            if (QStringList{S("ListAction"), S("txtTitle"), S("rtbSubject"), S("rtbBody")}.contains(n))
                own << n;
        EXPECT_EQ(own.join(u' ').toStdString(), expectedOwn.join(u' ').toStdString());
        QStringList expectedBack = TestSupport::Reversed(forward.mid(0, forward.size() - 1));
        expectedBack << S("pbClose");
        EXPECT_EQ(round(true).join(u' ').toStdString(), expectedBack.join(u' ').toStdString());
        return forward;
    };
    EXPECT_EQ(check("entry shown").join(u' ').toStdString(),
              S("ListAction VsList txtSearch pbSignUp pbSignDown cmbType cmbPhMode chkRegulation pbCallFixedKeyMast "
                "txtTitle rtbSubject rtbBody pbCopy SSRType(0) SSRType(1) ssRibon(0) ssRibon(1) pbSave pbDelete "
                "pbCsvEx pbClose")
                  .toStdString());

    // A key in the body, the preview on and a copy made: the previews, the preview button and paste join the round.
    QTest::mouseClick(w.rtbBody->viewport(), Qt::LeftButton);
    TestSupport::TypeText(w.rtbBody, S("[[ %会社名% ]]"));
    ASSERT_TRUE(w.pbPreView->isVisible());
    // Enter presses the focused button.
    QTest::keyClick(w.rtbBody, Qt::Key_Tab, Qt::ControlModifier);
    for (int i = 0; i < 5 && QApplication::focusWidget() != w.pbPreView; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.pbPreView);
    QTest::keyClick(w.pbPreView, Qt::Key_Return);
    EXPECT_TRUE(w.PreviewShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.pbCopy);
    QTest::keyClick(w.pbCopy, Qt::Key_Enter);
    EXPECT_TRUE(w.pbPaint->isEnabled());
    check("preview on, a copy made");

    // The edit ribbon with no entry: the number box waits for a number.
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    QTest::mouseClick(w.ssRibon[0], Qt::LeftButton);
    w.txtNo->clear();
    QTest::mouseClick(w.ssRibon[1], Qt::LeftButton);
    ASSERT_TRUE(w.txtNo->isEnabled());
    check("edit, no entry");

    // Signatures: no subject.
    QTest::mouseClick(w.SSRType[1], Qt::LeftButton);
    ASSERT_FALSE(w.rtbSubject->isVisible());
    check("signatures");
    Script().Expect(S("変更内容未登録"), Mb::Yes, true);
    w.close();
}

TEST_F(SignMast, ACopyOfEmptyTextsStillEnablesPasteOnTheNextEntry)
{
    cSignStore::Save(Row(S("既定"), true));
    fSignMast w;
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_FALSE(w.pbPaint->isEnabled());
    // 新規 gives an empty editor; its empty subject and body are copied.
    QTest::mouseClick(w.ssRibon[0], Qt::LeftButton);
    QTest::mouseClick(w.pbCopy, Qt::LeftButton);
    EXPECT_TRUE(w.pbPaint->isEnabled());
    // Another entry opened: the copy is still there to paste.
    const QModelIndex cell =
        w.VsList->model()->index(RowOf(w, S("既定")) - 1, w.VsList->LogicalOf(w.VsList->ColIndex(S("タイトル"))));
    const QPoint at = w.VsList->visualRect(cell).center();
    QTest::mouseClick(w.VsList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(w.VsList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TEXT(w.txtTitle->text(), S("既定"));
    EXPECT_TRUE(w.pbPaint->isEnabled());
    QTest::mouseClick(w.pbPaint, Qt::LeftButton);
    EXPECT_TEXT(w.rtbSubject->toPlainText(), QString());
    EXPECT_TEXT(w.rtbBody->toPlainText(), QString());
    EXPECT_TRUE(w.Modified());
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    w.close();
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

namespace {

// A click on the title cell of a list row, and a double click that loads it.
void ClickRow(fSignMast &w, int row, bool twice)
{
    const QModelIndex cell = w.VsList->model()->index(row - 1, w.VsList->LogicalOf(w.VsList->ColIndex(S("タイトル"))));
    const QPoint at = w.VsList->visualRect(cell).center();
    QTest::mouseClick(w.VsList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (twice)
        QTest::mouseDClick(w.VsList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

TEST_F(SignMast, AnEmptyListRegistersTheFirstEntryAsAskedAndDeleteLoadsTheDefault)
{
    fSignMast w;
    w.show();
    QApplication::setActiveWindow(&w);
    // Nothing stored: the new state, no CSV, the next number 1.
    EXPECT_TRUE(w.ssRibon[0]->isChecked());
    EXPECT_FALSE(w.pbCsvEx->isEnabled());
    EXPECT_TEXT(w.txtMaxNo->text(), S("1"));
    QTest::keyClicks(w.txtTitle, S("first"));
    // No default in the list: asked first; Cancel writes nothing and keeps the edit.
    Script().Expect(S("既定設定確認"), Mb::Cancel);
    QTest::mouseClick(w.pbSave, Qt::LeftButton);
    EXPECT_TRUE(cSignStore::List(1, 1, 1).isEmpty());
    EXPECT_TEXT(w.txtTitle->text(), S("first"));
    EXPECT_TRUE(w.Modified());
    Script().Expect(S("既定設定確認"), Mb::OK);
    QTest::mouseClick(w.pbSave, Qt::LeftButton);
    QList<SignRow> rows = cSignStore::List(1, 1, 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[0].order, 0);
    EXPECT_EQ(rows[0].actionIndex, 1);
    EXPECT_TRUE(rows[0].isDefault);
    EXPECT_TRUE(w.chkRegulation->isChecked());
    EXPECT_TRUE(w.ssRibon[1]->isChecked());
    EXPECT_TRUE(w.pbCsvEx->isEnabled());
    EXPECT_TEXT(w.txtMaxNo->text(), S("2"));

    // A second entry; then the first edited, another row clicked once, and registered: the loaded one is written.
    QTest::mouseClick(w.ssRibon[0], Qt::LeftButton);
    QTest::keyClicks(w.txtTitle, S("second"));
    QTest::mouseClick(w.pbSave, Qt::LeftButton);
    ClickRow(w, RowOf(w, S("first")), true);
    ASSERT_EQ(w.CurrentId(), rows[0].id);
    w.txtTitle->setFocus();
    QTest::keyClicks(w.txtTitle, S("!"));
    ClickRow(w, RowOf(w, S("second")), false);
    QTest::mouseClick(w.pbSave, Qt::LeftButton);
    rows = cSignStore::List(1, 1, 1);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TEXT(rows[0].title, S("first!"));
    EXPECT_TEXT(rows[1].title, S("second"));
    EXPECT_EQ(w.VsList->Row(), RowOf(w, S("first!")));

    // Delete of the non-default entry: Cancel leaves it; OK removes it and shows the default entry again.
    ClickRow(w, RowOf(w, S("second")), true);
    Script().Expect(S("削除確認"), Mb::Cancel);
    QTest::mouseClick(w.pbDelete, Qt::LeftButton);
    EXPECT_EQ(cSignStore::List(1, 1, 1).size(), 2);
    EXPECT_TEXT(w.txtTitle->text(), S("second"));
    Script().Expect(S("削除確認"), Mb::OK);
    QTest::mouseClick(w.pbDelete, Qt::LeftButton);
    EXPECT_EQ(cSignStore::List(1, 1, 1).size(), 1);
    EXPECT_TEXT(w.txtTitle->text(), S("first!"));
    EXPECT_EQ(w.CurrentId(), rows[0].id);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// 削除 answered OK writes its log row for the entry deleted; when another computer deleted it while the question was
// up, nothing was deleted here: no row, and the window says the entry is not found.
TEST_F(SignMast, DeleteLogsOnlyAnEntryItDeleted)
{
    gLoggingEnabled = true;
    for (const bool goneMeanwhile : {false, true}) {
        SCOPED_TRACE(goneMeanwhile);
        db.Execute(S("DELETE FROM 雛形署名マスタ"));
        cSignStore::Save(Row(S("既定"), true));
        cSignStore::Save(Row(S("消す"), false));
        fSignMast w;
        Show(w);
        ClickRow(w, RowOf(w, S("消す")), true);
        ASSERT_TEXT(w.txtTitle->text(), S("消す"));
        const QString number = w.txtNo->text();
        const qsizetype rowsBefore = TestSupport::LogRows(6).size();
        TestSupport::PromptCheck meanwhile([&](const QString &, const QString &title) {
            if (goneMeanwhile && title == S("削除確認"))
                TestSupport::OtherComputer().Execute(S("DELETE FROM 雛形署名マスタ WHERE タイトル='消す'"));
        });
        Script().Expect(S("削除確認"), Mb::OK);
        if (goneMeanwhile)
            Script().Expect(S("削除エラー"), Mb::OK);
        QTest::mouseClick(w.pbDelete, Qt::LeftButton);
        const QStringList rows = TestSupport::LogRows(6);
        if (goneMeanwhile) {
            EXPECT_EQ(rows.size(), rowsBefore);
            EXPECT_TEXT(Last().text, S("選択データが見つかりません"));
        } else {
            ASSERT_EQ(rows.size(), rowsBefore + 1);
            EXPECT_TEXT(rows.last(), S("削除|ひな形/署名設定|ひな形|メール送信|PC用|") + number + S("|消す"));
        }
        EXPECT_EQ(RowOf(w, S("消す")), -1);
        EXPECT_TEXT(w.txtTitle->text(), S("既定"));
        EXPECT_TRUE(Script().Unused().isEmpty());
    }
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

} // namespace

namespace {

TEST_F(SignMast, ThePreviewOpensByTheMouseAtItsStoredWidthAndStaysOnUntilPressedAgain)
{
    gCompanyTel = S("03-1234-5678");
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(S("Panel-9"));
    ini.SetKeyName(S("Width"));
    ini.SetString(S("3000"));
    fSignMast w;
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents(); // the stored pane sizes
    QTest::qWait(5);
    auto *split = w.findChild<QSplitter *>(S("SSSplitter1"));
    const auto prevWidth = [&] { return split->sizes().value(1); };
    EXPECT_FALSE(w.pbPreView->isVisible());
    QTest::mouseClick(w.rtbBody->viewport(), Qt::LeftButton);
    QTest::keyClicks(w.rtbBody, S("TEL [[ %TEL% ]]"));
    ASSERT_TRUE(w.pbPreView->isVisible());
    QTest::mouseClick(w.pbPreView, Qt::LeftButton);
    EXPECT_TEXT(w.rtbPreview->toPlainText(), S("TEL 03-1234-5678"));
    // A boilerplate shows its subject preview too.
    EXPECT_TRUE(w.rtbSubjectPreview->isVisible());
    EXPECT_NEAR(prevWidth(), 3000 / 15, 2); // the bar takes its pixels from both sides
    // The key gone: the button hides and the pane collapses, but the preview stays on.
    QTest::keyClick(w.rtbBody, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.rtbBody, Qt::Key_Backspace);
    QTest::keyClicks(w.rtbBody, S("TEL"));
    EXPECT_FALSE(w.pbPreView->isVisible());
    EXPECT_EQ(prevWidth(), 0);
    EXPECT_TEXT(w.rtbPreview->toPlainText(), S("TEL"));
    // A key again: the first press switches the preview off, the second shows it.
    QTest::keyClicks(w.rtbBody, S(" [[ %TEL% ]]"));
    QTest::mouseClick(w.pbPreView, Qt::LeftButton);
    EXPECT_FALSE(w.PreviewShown());
    EXPECT_EQ(prevWidth(), 0);
    QTest::mouseClick(w.pbPreView, Qt::LeftButton);
    EXPECT_TRUE(w.PreviewShown());
    EXPECT_NEAR(prevWidth(), 3000 / 15, 2); // the bar takes its pixels from both sides
    EXPECT_TEXT(w.rtbPreview->toPlainText(), S("TEL 03-1234-5678"));
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    w.close();
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

} // namespace

namespace {

TEST_F(SignMast, AKeyChosenForASignatureGoesToTheBodyWhereTheSubjectHadTheFocusLast)
{
    fSignMast w;
    w.show();
    QApplication::setActiveWindow(&w);
    // The subject of a boilerplate had the focus; then 署名, which has no subject.
    QTest::mouseClick(w.rtbSubject->viewport(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w.rtbSubject);
    QTest::mouseClick(w.SSRType[1], Qt::LeftButton);
    ASSERT_FALSE(w.rtbSubject->isVisible());
    // Its label goes with it.
    const auto subjectLabelShown = [&] {
        for (QLabel *l : w.findChildren<QLabel *>())
            if (l->text() == S("件名") && l->isVisible())
                return true;
        return false;
    };
    EXPECT_FALSE(subjectLabelShown());
    QTest::mouseClick(w.pbCallFixedKeyMast, Qt::LeftButton);
    ASSERT_NE(w.FixedKeyMaster(), nullptr);
    auto *grid = w.FixedKeyMaster()->findChild<cGridView *>(S("VsKey"));
    ASSERT_NE(grid, nullptr);
    const int name = grid->ColIndex(S("固定キー名称"));
    int row = -1;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, name) == S("TEL"))
            row = r;
    ASSERT_GT(row, 0);
    const QPoint at = grid->visualRect(grid->model()->index(row - 1, grid->LogicalOf(name))).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TEXT(w.rtbBody->toPlainText(), S("[[ %TEL% ]]"));
    EXPECT_TEXT(w.rtbSubject->toPlainText(), QString());
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    QTest::mouseClick(w.SSRType[0], Qt::LeftButton);
    EXPECT_TRUE(w.rtbSubject->isVisible());
    EXPECT_TRUE(subjectLabelShown());
    w.close();
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

} // namespace
