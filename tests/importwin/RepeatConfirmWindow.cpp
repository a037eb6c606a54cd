// The duplicate confirmation window: paging the stored candidates beside the incoming record, the match marks,
// the following of a pressed row, the hand-back at closing, the settings layout and the rule editor's save.
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "data/mDupRules.h"
#include "data/mLogData.h"
#include "import/IncomingRecord.h"
#include "import/cCsvDuplicate.h"
#include "import/cMsgBocEx.h"
#include "import/windows/fCsvGet.h"
#include "import/windows/fReinsGet.h"
#include "import/windows/fRepeatConfirm.h"
#include "support/KeyWalk.h"
#include "support/LogTest.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/dMsgBoxEx.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Picks an entry from the combo's opened list, as the user does.
void Pick(QComboBox *combo, const QString &text)
{
    combo->showPopup();
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QAbstractItemView *view = combo->view();
    const QModelIndex at = view->model()->index(combo->findText(text), 0);
    view->scrollTo(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
}

struct Owner : IDupHandBack
{
    void SetReinsBukkenNo(qint32) override {}
    void SetBukkenBunrui(qint32 b) override { bunrui = b; }
    void SetBunruiSwitch(int on) override { bunruiSwitch = on; }
    qint32 bunrui = -5;
    int bunruiSwitch = -5;
};

class RepeatConfirmWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gPixelUnit = 15;
        gReinsArea = 0;
        gTrainName = S("沿線");
        gStationName = S("駅");
        gLoggingEnabled = true;
        db = cDatabase(MainDb::Acquire());
        for (const char *t : {"B_物件", "諸費用マスタ", "B_物件接道", "業者マスタ", "重複処理マスタ"})
            db.Execute(S("DELETE FROM ") + S(t));
        gIncomingRecord = IncomingRecord();
        form.resize(1200, 900);
        w = new fRepeatConfirm(&form);
        w->SetOwner(&owner);
    }
    void TearDown() override { gCsvDupRules = QStringList(5); }
    void Store(qint32 no, int kind, const QString &set, const QVariantList &params)
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類) VALUES (?, ?, 0)"), {no, kind});
        db.Execute(S("UPDATE B_物件 SET ") + set + S(" WHERE 物件番号=") + QString::number(no), params);
        for (int i = 0; i < 4; ++i) {
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
        }
    }
    template <class T> T *C(const QString &name) { return w->findChild<T *>(name); }
    QTableWidget *Grid(const char *name) { return C<QTableWidget>(S(name)); }
    static int RowOf(QTableWidget *g, const char *name)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->data(Qt::UserRole).toString() == S(name))
                return r;
        return -1;
    }
    static bool Marked(QTableWidget *g, const char *name)
    {
        const int r = RowOf(g, name);
        return r >= 0 && !g->item(r, 0)->icon().isNull();
    }
    QStringList Shown(QWidget *in = nullptr)
    {
        QWidget *at = in ? in : w;
        QStringList out;
        for (int i = 0; i < 8; ++i) {
            auto *c = at->findChild<QComboBox *>(QStringLiteral("CombField(%1)").arg(i));
            if (!c->isHidden())
                out << c->currentText();
        }
        return out;
    }
    void Add(const char *field)
    {
        auto *list = C<QListWidget>(S("lstFields"));
        const auto found = list->findItems(S(field), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << field;
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        QTest::mouseClick(C<QPushButton>(S("ssAdd")), Qt::LeftButton);
    }

    cDatabase db;
    QWidget form;
    Owner owner;
    fRepeatConfirm *w = nullptr;
};

TEST_F(RepeatConfirmWindow, ComparesPagesAndHandsTheShownRecordBack)
{
    Store(41, 2, S("住所1=?, 建ぺい率1=?"), {S("緑町１－２"), 60});
    Store(57, 2, S("住所1=?, 建ぺい率1=?"), {S("緑町"), 80});
    gIncomingRecord.KindLetter = S("t");
    gIncomingRecord.Address1 = S("緑町");
    gIncomingRecord.Address2 = S("１－２");
    gIncomingRecord.CoverageRatio = S("60%");
    w->SetMode(0);
    w->SetAppearMode(1);
    w->SetTavroNo(S("41,57"));
    w->Load();

    QTableWidget *in = Grid("VsReins"), *st = Grid("VStavro");
    EXPECT_EQ(C<QGroupBox>(S("frmReins"))->title(), S("ReinsData"));
    EXPECT_EQ(C<QLabel>(S("lbSearchCount"))->text(), S("1/2"));
    EXPECT_FALSE(C<QGroupBox>(S("frmRecord"))->isHidden());
    EXPECT_EQ(in->item(2, 1)->text(), S("緑町1-2"));
    EXPECT_EQ(in->item(5, 0)->text(), S("土地面積 ： "));
    EXPECT_EQ(st->item(0, 1)->text(), S("41"));
    EXPECT_EQ(C<QLabel>(S("pnlSyubetu"))->text(), S("売土地"));
    EXPECT_EQ(C<QComboBox>(S("CombSyubetu"))->currentIndex(), 2);
    EXPECT_TRUE(Marked(st, "建ぺい率1")); // "60%" beside "60％"
    EXPECT_FALSE(Marked(st, "住所"));     // stored in full width
    EXPECT_FALSE(Marked(st, "私道面積")); // both empty
    EXPECT_FALSE(Marked(st, "物件番号"));

    // A press on the stored broker telephone moves the incoming grid to its row.
    const int tel = RowOf(st, "元付業者Tel");
    QTest::mouseClick(st->viewport(), Qt::LeftButton, {}, st->visualItemRect(st->item(tel, 1)).center());
    EXPECT_EQ(in->currentRow(), RowOf(in, "業者Tel"));

    QTest::mouseClick(C<QPushButton>(S("pbBack")), Qt::LeftButton);
    EXPECT_EQ(st->item(0, 1)->text(), S("41"));
    EXPECT_EQ(C<QLabel>(S("lbSearchCount"))->text(), S("1/2"));
    QTest::mouseClick(C<QPushButton>(S("pbDashFor")), Qt::LeftButton);
    EXPECT_EQ(st->item(0, 1)->text(), S("57"));
    EXPECT_EQ(C<QLabel>(S("lbSearchCount"))->text(), S("2/2"));
    EXPECT_FALSE(Marked(st, "建ぺい率1"));
    for (const char *back : {"pbBack", "pbDashBack"}) {
        QTest::mouseClick(C<QPushButton>(S(back)), Qt::LeftButton);
        EXPECT_EQ(C<QLabel>(S("lbSearchCount"))->text(), S("1/2")) << back;
        QTest::mouseClick(C<QPushButton>(S("pbFor")), Qt::LeftButton);
        EXPECT_EQ(C<QLabel>(S("lbSearchCount"))->text(), S("2/2"));
    }
    QTest::mouseClick(C<QPushButton>(S("pbClose")), Qt::LeftButton);
    EXPECT_EQ(w->Result(), S("57"));
    EXPECT_EQ(owner.bunrui, 57);
    EXPECT_EQ(owner.bunruiSwitch, -5);

    // A candidate deleted since the search: an empty grid, its number kept for the hand-back.
    gReinsArea = 3;
    w->SetTavroNo(S("41,99,57"));
    w->Load();
    EXPECT_EQ(C<QGroupBox>(S("frmReins"))->title(), S("FreinsData"));
    EXPECT_EQ(w->windowTitle(), S("重複物件確認"));
    QTest::mouseClick(C<QPushButton>(S("pbFor")), Qt::LeftButton);
    EXPECT_EQ(st->rowCount(), 0);
    EXPECT_EQ(C<QLabel>(S("lbSearchCount"))->text(), S("2/3"));
    QTest::mouseClick(C<QPushButton>(S("pbClose")), Qt::LeftButton);
    EXPECT_EQ(w->Result(), S("99"));
}

// A save that drops a repeated field shows the rule again from the table and says only that: the window stays on the
// candidate shown, under its own counter, and 閉じる hands that candidate back.
TEST_F(RepeatConfirmWindow, ARuleSavedWithRepeatsKeepsTheCandidateShown)
{
    Store(41, 2, S("住所1=?"), {S("緑町")});
    Store(57, 2, S("住所1=?"), {S("本町")});
    w->SetMode(0);
    w->SetAppearMode(1);
    w->SetReinsKeys([] { return QStringList{S("No"), S("物件名"), S("価格")}; });
    w->SetTavroNo(S("41,57"));
    w->Load();
    QTest::mouseClick(C<QPushButton>(S("pbFor")), Qt::LeftButton);
    ASSERT_EQ(Grid("VStavro")->item(0, 1)->text(), S("57"));
    Add("価格");
    Add("価格");
    TestSupport::Script().Expect(S("重複判定項目保存"), Mb::OK);
    QTest::mouseClick(C<QPushButton>(S("pbSave")), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_EQ(TestSupport::Script().Texts(),
              QStringList{S("同じ項目を削除し、[ 売土地 ] の重複判定項目を保存しました。")});
    EXPECT_EQ(mDupRules::ReadItems(db, 2, 0), S("価格"));
    EXPECT_EQ(Shown(), QStringList{S("価格")});
    EXPECT_EQ(C<QComboBox>(S("CombSyubetu"))->currentText(), S("売土地"));
    EXPECT_EQ(Grid("VStavro")->item(0, 1)->text(), S("57"));
    EXPECT_EQ(C<QLabel>(S("lbSearchCount"))->text(), S("2/2"));
    QTest::mouseClick(C<QPushButton>(S("pbClose")), Qt::LeftButton);
    EXPECT_EQ(w->Result(), S("57"));
    EXPECT_EQ(owner.bunrui, 57);
}

// Opened by the choice box's 物件情報表示, the view belongs to the box, so that the window manager keeps it above the
// box (both stay on top of the other windows); opened again by the import's settings button, to the import window.
TEST_F(RepeatConfirmWindow, TheViewOpenedFromTheChoiceBoxStandsAboveIt)
{
    Store(41, 2, S("住所1=?"), {S("緑町")});
    form.show();
    MsgBoxRequest r;
    r.prompt = S("類似の重複物件（物件番号：41）が存在します。\r\n処理を選択してください。");
    r.title = S("類似物件重複");
    r.icon = 5;
    r.candidates = S("41");
    r.appearMode = 1;
    r.buttons = cMsgBocEx::ButtonSet(6, false, 1, r.captions);
    QWindow *owner = nullptr, *boxWindow = nullptr;
    r.info = [&](int mode, const QString &numbers, short appearMode) {
        w->SetMode(mode);
        w->SetAppearMode(appearMode);
        w->SetTavroNo(numbers);
        QTimer::singleShot(0, [&] {
            owner = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
            QTest::mouseClick(C<QPushButton>(S("pbClose")), Qt::LeftButton);
        });
        return w->SubLoad();
    };
    QTimer::singleShot(0, [&] {
        auto *box = dynamic_cast<dMsgBoxEx *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxWindow = box->windowHandle();
        QTest::mouseClick(box->Button(8), Qt::LeftButton);
        QTest::mouseClick(box->Button(0), Qt::LeftButton);
    });
    EXPECT_EQ(dMsgBoxEx::ShowBox(r), 0);
    ASSERT_NE(boxWindow, nullptr);
    EXPECT_EQ(owner, boxWindow);
    EXPECT_EQ(w->Result(), S("41"));

    w->SetTavroNo(QString());
    QTimer::singleShot(0, [&] {
        owner = w->windowHandle()->transientParent();
        QTest::mouseClick(C<QPushButton>(S("pbClose")), Qt::LeftButton);
    });
    w->SubLoad();
    EXPECT_EQ(owner, form.windowHandle());
}

// The keyboard's path, both ways and round again: in the comparison layout the two grids (which keep no Tab), the
// paging buttons, the rule editor's kind, each field with its delete button, the field list, 追加, 保存 and 閉じる; in
// the CSV settings layout the record switch before the rule editor.
TEST_F(RepeatConfirmWindow, TabWalksEveryControlInTheWindowsOrder)
{
    const auto walk = [this](const QStringList &order) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        C<QWidget>(order.first())->setFocus();
        TestSupport::ExpectTabRound(order);
    };
    Store(41, 2, S("住所1=?"), {S("緑町")});
    Store(57, 2, S("住所1=?"), {S("本町")});
    w->SetMode(1);
    w->SetAppearMode(1);
    w->SetTavroNo(S("41,57"));
    w->Load();
    w->show();
    Add("価格");
    Add("物件名");
    const QStringList editor = {S("CombSyubetu"),  S("CombField(0)"), S("ssDelete(0)"),
                                S("CombField(1)"), S("ssDelete(1)"),  S("lstFields"),
                                S("ssAdd"),        S("pbSave"),       S("pbClose")};
    walk(QStringList{S("VStavro"), S("VsReins"), S("pbDashBack"), S("pbBack"), S("pbFor"), S("pbDashFor")} + editor);

    TestSupport::Script().Expect(S("変更内容未登録"), Mb::Yes);
    QTest::mouseClick(C<QPushButton>(S("pbClose")), Qt::LeftButton);
    w->SetTavroNo(QString());
    w->Load();
    w->show();
    Add("価格");
    Add("物件名");
    walk(QStringList{S("cmbChange")} + editor);
}

TEST_F(RepeatConfirmWindow, CaptionsFollowTheStoredKindAndCsvBrokersHandBack)
{
    // An incoming house beside a stored condominium: row 7 is the condominium's 管理費, marked across the commas.
    Store(5, 1, S("管理費=?"), {15000});
    gIncomingRecord.KindLetter = S("m");
    gIncomingRecord.ManagementFee = S("15,000円");
    w->SetMode(1);
    w->SetAppearMode(1);
    w->SetTavroNo(S("5"));
    w->Load();
    EXPECT_TRUE(C<QGroupBox>(S("frmRecord"))->isHidden());
    EXPECT_EQ(Grid("VStavro")->item(7, 0)->text(), S("管理費 ： "));
    EXPECT_TRUE(Marked(Grid("VStavro"), "管理費"));

    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者名, ランク) VALUES (57, 'さくら', 'A')"));
    gIncomingRecord.GyosyaName = S("さくら");
    gIncomingRecord.GyosyaRank = S("A");
    w->SetAppearMode(3);
    w->SetTavroNo(S("57"));
    w->Load();
    EXPECT_EQ(w->windowTitle(), S("重複業者設定"));
    EXPECT_EQ(C<QGroupBox>(S("frmReins"))->title(), S("CSVData"));
    EXPECT_TRUE(C<QComboBox>(S("CombSyubetu"))->isHidden());
    EXPECT_TRUE(Marked(Grid("VStavro"), "業者名"));
    EXPECT_TRUE(Marked(Grid("VStavro"), "ランク"));
    QTest::mouseClick(C<QPushButton>(S("pbClose")), Qt::LeftButton);
    EXPECT_EQ(owner.bunrui, 57);
    EXPECT_EQ(owner.bunruiSwitch, 1);
}

TEST_F(RepeatConfirmWindow, ReinsSettingsLayoutOffersTheKindsFields)
{
    w->SetMode(0);
    w->SetAppearMode(1);
    w->SetTavroNo(QString());
    w->SetReinsKeys([] {
        return QStringList{S("No"),       S("取込"), S("坪単価"), S("管理費"), S("部屋数"),
                           S("物件番号"), S("沿線"), S("物件名"), S("価格")};
    });
    w->Load();
    EXPECT_EQ(C<QGroupBox>(S("frmRepeat"))->pos(), QPoint(16, 41));
    EXPECT_EQ(w->height(), 4000 / 15);
    EXPECT_TRUE(C<QComboBox>(S("cmbChange"))->isHidden());
    EXPECT_TRUE(C<QGroupBox>(S("frmtavro"))->isHidden());
    const QPushButton *close = C<QPushButton>(S("pbClose"));
    EXPECT_EQ(close->geometry().bottom(), C<QGroupBox>(S("frmRepeat"))->geometry().bottom());

    TestSupport::choose(C<QComboBox>(S("CombSyubetu")), 2);
    const auto offered = [this] {
        QStringList out;
        for (int i = 0; i < C<QListWidget>(S("lstFields"))->count(); ++i)
            out << C<QListWidget>(S("lstFields"))->item(i)->text();
        return out;
    };
    EXPECT_EQ(offered(), QStringList({S("No"), S("坪単価"), S("沿線番号"), S("物件名"), S("価格")}));
    gReinsArea = 2;
    w->Load();
    EXPECT_FALSE(offered().contains(S("物件名")));
    EXPECT_TRUE(offered().contains(S("沿線")));
    QTest::mouseClick(C<QPushButton>(S("pbClose")), Qt::LeftButton);
    EXPECT_EQ(owner.bunrui, -5);
}

TEST_F(RepeatConfirmWindow, CsvBrokerRuleSavedOnceAndUnsavedChangesKept)
{
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (6, 0, '業者Fax'), (6, 1, '業者Email')"));
    gCsvGyosyaDupRule = S("業者Email");
    w->SetMode(1);
    w->SetAppearMode(3);
    w->SetTavroNo(QString());
    w->Load();
    auto *change = C<QComboBox>(S("cmbChange"));
    EXPECT_FALSE(change->isHidden());
    EXPECT_EQ(change->currentText(), S("業者情報"));
    EXPECT_EQ(Shown(), QStringList({S("業者Email")}));
    EXPECT_TRUE(C<QListWidget>(S("lstFields"))->findItems(S("編集日"), Qt::MatchExactly).isEmpty());

    QTest::mouseClick(C<QPushButton>(S("ssDelete(0)")), Qt::LeftButton);
    Add("業者名");
    Add("業者Tel");
    Add("業者名");
    EXPECT_EQ(Shown(), QStringList({S("業者名"), S("業者Tel"), S("業者名")}));

    // A failing write leaves the row and the import's copy.
    db.Execute(S("CREATE TEMP TRIGGER injected BEFORE UPDATE ON 重複処理マスタ BEGIN SELECT RAISE(ABORT, 'x'); END"));
    TestSupport::Script().Expect(S("重複判定項目保存"), Mb::OK);
    QTest::mouseClick(C<QPushButton>(S("pbSave")), Qt::LeftButton);
    db.Execute(S("DROP TRIGGER temp.injected"));
    EXPECT_EQ(mDupRules::ReadItems(db, 6, 1), S("業者Email"));
    EXPECT_EQ(gCsvGyosyaDupRule, S("業者Email"));

    TestSupport::Script().Expect(S("重複判定項目保存"), Mb::OK);
    QTest::mouseClick(C<QPushButton>(S("pbSave")), Qt::LeftButton);
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              S("同じ項目を削除し、[ 重複業者設定 ] の重複判定項目を保存しました。"));
    EXPECT_EQ(TestSupport::Script().History().last().title, S("重複判定項目保存"));
    EXPECT_EQ(mDupRules::ReadItems(db, 6, 1), S("業者名,業者Tel"));
    EXPECT_EQ(mDupRules::ReadItems(db, 6, 0), S("業者Fax"));
    EXPECT_EQ(gCsvGyosyaDupRule, S("業者名,業者Tel"));
    EXPECT_EQ(Shown(), QStringList({S("業者名"), S("業者Tel")}));
    EXPECT_EQ(TestSupport::LogRows().last(), S("重複項目保存|一覧表印刷|ＣＳＶ取込"));

    // Unsaved changes: the switch asks, No preselected; No keeps the broker rule as edited.
    QTest::mouseClick(C<QPushButton>(S("ssDelete(0)")), Qt::LeftButton);
    TestSupport::Script().Expect(S("変更内容未登録"), Mb::No);
    ASSERT_TRUE(TestSupport::ChooseFromList(change, change->itemText(0)));
    const auto &asked = TestSupport::Script().History().last();
    EXPECT_EQ(asked.title, S("変更内容未登録"));
    EXPECT_EQ(Mb::DefaultIndex(asked.style), 1);
    EXPECT_EQ(change->currentText(), S("業者情報"));
    EXPECT_EQ(Shown(), QStringList({S("業者Tel")}));
    // The close asks too and stays on No: 閉じる, the title bar's close and Escape alike.
    w->show();
    TestSupport::Script().Expect(S("変更内容未登録"), Mb::No);
    QTest::mouseClick(C<QPushButton>(S("pbClose")), Qt::LeftButton);
    TestSupport::Script().Expect(S("変更内容未登録"), Mb::No);
    w->close();
    TestSupport::Script().Expect(S("変更内容未登録"), Mb::No);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Shown(), QStringList({S("業者Tel")}));
    // Yes lets the changes go and closes.
    TestSupport::Script().Expect(S("変更内容未登録"), Mb::Yes);
    w->close();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(RepeatConfirmWindow, ReinsImportSettingsButtonOpensIt)
{
    fReinsGet *reins = fReinsGet::Open(nullptr, 0, cSQLStringX());
    QString seen;
    QTimer::singleShot(0, [&] {
        auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        seen = shown ? shown->objectName() + u'/' + shown->windowTitle() : QString();
        if (shown)
            QTest::mouseClick(shown->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
    });
    QTest::mouseClick(reins->findChild<QPushButton *>(S("pbSet")), Qt::LeftButton);
    EXPECT_EQ(seen, S("fRepeatConfirm/重複物件確認"));
    reins->close();
    QApplication::processEvents();
}

} // namespace

// The rule editor opened from the CSV import's 重複処理設定 offers the five property kinds of the kind master, and no
// empty entry for the all-kinds line after them, whose rule would be stored as the customers' row.
TEST(RepeatConfirmKinds, TheKindComboOffersTheFivePropertyKinds)
{
    gPixelUnit = 15;
    QDir().mkpath(gAppPath + S("B_system"));
    mShellTv::LoadKindMaster(cDatabase(MainDb::Acquire()));
    fCsvGet *w = fCsvGet::Open([] {});
    QStringList kinds;
    QTimer::singleShot(0, [&] {
        auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        auto *combo = shown->findChild<QComboBox *>(S("CombSyubetu"));
        for (int i = 0; i < combo->count(); ++i)
            kinds << combo->itemText(i);
        QTest::mouseClick(shown->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
    });
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbSet")), Qt::LeftButton);
    EXPECT_EQ(kinds, QStringList({S("売一戸建"), S("売マンション"), S("売土地"), S("建物全部"), S("建物一部")}));
    w->close();
    QApplication::processEvents();
}

namespace {

// The field combos as the user works them: a double click in the field list adds, typing is thrown away, Delete
// empties a combo (an empty combo stores nothing), and a choice from a combo's list is an unsaved change.
TEST_F(RepeatConfirmWindow, FieldCombosByMouseAndKeys)
{
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (0, 1, '物件名,価格')"));
    w->SetMode(1);
    w->SetAppearMode(1);
    w->SetTavroNo(QString());
    w->Load();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(Shown(), QStringList({S("物件名"), S("価格")}));

    auto *list = C<QListWidget>(S("lstFields"));
    QListWidgetItem *address = list->findItems(S("住所1"), Qt::MatchExactly).value(0);
    ASSERT_NE(address, nullptr);
    list->scrollToItem(address);
    QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {},
                       list->viewport()->mapTo(w, list->visualItemRect(address).center()));
    EXPECT_EQ(Shown(), QStringList({S("物件名"), S("価格"), S("住所1")}));

    auto *first = C<QComboBox>(S("CombField(0)"));
    first->setFocus();
    QTest::keyClicks(first, S("abc"));
    EXPECT_EQ(first->currentText(), S("物件名"));
    // Nor does a commit of the input method type into it, not even an item's name over the whole text.
    for (const char *commit : {"あ", "住所1"}) {
        first->lineEdit()->selectAll();
        QInputMethodEvent e;
        e.setCommitString(S(commit));
        QApplication::sendEvent(QApplication::focusWidget(), &e);
        EXPECT_EQ(first->currentText(), S("物件名")) << commit;
    }
    // Delete with the text X11 gives it empties the box and types nothing.
    QTest::sendKeyEvent(QTest::Click, first, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
    EXPECT_EQ(first->currentText(), QString());
    // Tab still moves on.
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_FALSE(first->hasFocus());

    TestSupport::Script().Expect(S("重複判定項目保存"), Mb::OK);
    QTest::mouseClick(C<QPushButton>(S("pbSave")), Qt::LeftButton);
    EXPECT_EQ(TestSupport::Script().Texts().last(), S("[ 売一戸建 ] の重複判定項目を保存しました。"));
    EXPECT_EQ(mDupRules::ReadItems(db, 0, 1), S("価格,住所1"));
    EXPECT_EQ(gCsvDupRules.value(0), S("価格,住所1"));
    // Enter in a field changes nothing: no unsaved change.
    auto *field = C<QComboBox>(S("CombField(1)"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->currentText(), S("価格"));
    EXPECT_EQ(C<QPushButton>(S("pbSave"))->property("tag").toString(), QString());
    EXPECT_TRUE(w->isVisible());

    // A choice from the second combo's list: the close asks.
    auto *second = C<QComboBox>(S("CombField(1)"));
    Pick(second, S("物件名"));
    EXPECT_EQ(second->currentText(), S("物件名"));
    TestSupport::Script().Expect(S("変更内容未登録"), Mb::No);
    QTest::mouseClick(C<QPushButton>(S("pbClose")), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(w->isVisible());
}

// The CSV import keeps one rule editor: every opening of 重複処理設定 shows the stored rule of the kind on view and
// no box of the rule shown before, and a kind change kept back returns to that kind, which 保存 then writes.
TEST_F(RepeatConfirmWindow, EachOpeningShowsTheKindOnViewAfresh)
{
    QDir().mkpath(gAppPath + S("B_system"));
    mShellTv::LoadKindMaster(db);
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (0, 1, '物件名,価格'), "
                 "(2, 1, '物件名,価格,住所1,住所2')"));
    fCsvGet *csv = fCsvGet::Open([] {});
    const auto open = [&](const std::function<void(QWidget *)> &steps) {
        TestSupport::whenShown(S("fRepeatConfirm"), [&, steps](QWidget *shown) {
            steps(shown);
            if (shown->isVisible())
                QTest::mouseClick(shown->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
        });
        QTest::mouseClick(csv->findChild<QPushButton *>(S("pbSet")), Qt::LeftButton);
    };
    const auto kinds = [](QWidget *shown) { return shown->findChild<QComboBox *>(S("CombSyubetu")); };
    const auto visible = [](QWidget *shown, int i) {
        return !shown->findChild<QPushButton *>(QStringLiteral("ssDelete(%1)").arg(i))->isHidden();
    };

    open([&](QWidget *shown) {
        Pick(kinds(shown), S("売土地"));
        EXPECT_EQ(Shown(shown), QStringList({S("物件名"), S("価格"), S("住所1"), S("住所2")}));
    });
    open([&](QWidget *shown) {
        EXPECT_EQ(kinds(shown)->currentText(), S("売一戸建"));
        EXPECT_EQ(Shown(shown), QStringList({S("物件名"), S("価格")}));
        EXPECT_FALSE(visible(shown, 2));
        EXPECT_FALSE(visible(shown, 3));
        auto *list = shown->findChild<QListWidget *>(S("lstFields"));
        QListWidgetItem *item = list->findItems(S("住所1"), Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QTest::mouseClick(shown->findChild<QPushButton *>(S("ssAdd")), Qt::LeftButton);
        EXPECT_EQ(Shown(shown), QStringList({S("物件名"), S("価格"), S("住所1")}));

        // いいえ keeps the edit: the kind goes back to the one on view.
        TestSupport::Script().Expect(S("変更内容未登録"), Mb::No);
        Pick(kinds(shown), S("売マンション"));
        EXPECT_EQ(kinds(shown)->currentText(), S("売一戸建"));
        EXPECT_EQ(Shown(shown), QStringList({S("物件名"), S("価格"), S("住所1")}));
        TestSupport::Script().Expect(S("重複判定項目保存"), Mb::OK);
        QTest::mouseClick(shown->findChild<QPushButton *>(S("pbSave")), Qt::LeftButton);
        EXPECT_EQ(TestSupport::Script().Texts().last(), S("[ 売一戸建 ] の重複判定項目を保存しました。"));
    });
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_EQ(mDupRules::ReadItems(db, 0, 1), S("物件名,価格,住所1"));
    EXPECT_EQ(mDupRules::ReadItems(db, 2, 1), S("物件名,価格,住所1,住所2"));

    // The last field's × after a fresh opening removes that field only.
    open([&](QWidget *shown) {
        Pick(kinds(shown), S("売土地"));
        EXPECT_EQ(Shown(shown).size(), 4);
    });
    open([&](QWidget *shown) {
        EXPECT_EQ(Shown(shown), QStringList({S("物件名"), S("価格"), S("住所1")}));
        EXPECT_FALSE(visible(shown, 3));
        QTest::mouseClick(shown->findChild<QPushButton *>(S("ssDelete(2)")), Qt::LeftButton);
        TestSupport::Script().Expect(S("重複判定項目保存"), Mb::OK);
        QTest::mouseClick(shown->findChild<QPushButton *>(S("pbSave")), Qt::LeftButton);
    });
    EXPECT_EQ(mDupRules::ReadItems(db, 0, 1), S("物件名,価格"));
    csv->close();
    QApplication::processEvents();
}

} // namespace
