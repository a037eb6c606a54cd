// Saving the property master's record as a user does it: the must-fill switch and its settings button, the
// must-fill questions of 登録, the brokers that 登録 registers and the duplicate check's scratch row.
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "property/EstServices.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using TestSupport::S;
using TestSupport::Script;

namespace {

// The duplicate-check window and the must-fill settings: each call recorded, with the scratch row's kind.
struct RecordingOverlap : IEstOverlap
{
    QStringList calls;
    bool IsLoaded() override { return false; }
    void SetSyubetu(int kind) override { calls << QStringLiteral("Syubetu(%1)").arg(kind); }
    void ShowOverlap() override { calls << QStringLiteral("ShowOverlap"); }
    void ShowRequiredSettings(int kind) override { calls << QStringLiteral("Settings(%1)").arg(kind); }
};

class RecordSaveWindow : public EstWinTest::Fixture
{
protected:
    RecordingOverlap overlap;
    // The caller of a one-property window; it outlives the windows, which close when the test ends.
    EstWinTest::Owner owner;
    fEstMastEx *w = nullptr;

    void SetUp() override
    {
        Fixture::SetUp();
        EstNeighbours().overlap = &overlap;
    }
    void TearDown() override
    {
        Fixture::TearDown();
        EstNeighbours().overlap = nullptr;
    }
    // The main property master of the kind, shown and active, in new mode.
    void Open(int kind)
    {
        gCurrentSyubetu = kind;
        w = cSingleWindow<fEstMastEx>::Open();
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
    }
    QWidget *W(const char *name) { return w->Widgets().W(S(name)); }
    void Click(const char *name)
    {
        QWidget *c = W(name);
        ASSERT_NE(c, nullptr) << name;
        QTest::mouseClick(c, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void Type(const char *box, const char *keys)
    {
        auto *b = w->Widgets().As<QLineEdit>(S(box));
        ASSERT_NE(b, nullptr) << box;
        b->setFocus();
        QCoreApplication::processEvents();
        // Into whatever has the focus then: the shared drop-down stands over the boxes it serves.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << box;
        // Kana and kanji arrive from the input method as a committed conversion; the rest as keys.
        const QString text = S(keys);
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(focus, c.toLatin1());
            } else {
                QInputMethodEvent e;
                e.setCommitString(c);
                QApplication::sendEvent(focus, &e);
            }
        }
        QCoreApplication::processEvents();
    }
    QVariant Scalar(const char *sql) { return db.Scalar(S(sql)); }
    // A double-click on the listed property of that name, as the user opens it.
    void OpenListed(const QString &name)
    {
        auto *grid = w->Widgets().As<cGridView>(S("VSFlexGrid1"));
        ASSERT_NE(grid, nullptr);
        const int col = grid->ColIndex(S("物件名"));
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, col) == name) {
                const QModelIndex index = grid->model()->index(row - 1, grid->LogicalOf(col));
                grid->ShowCell(row, col);
                const QPoint at = grid->visualRect(index).center();
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
                QCoreApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "not listed: " << name.toStdString();
    }
};
} // namespace

// 設定 is enabled exactly while 未入力ﾁｪｯｸ is ticked, from the opening on, and opens the settings of the kind.
TEST_F(RecordSaveWindow, MustFillSwitchLeadsItsSettingsButton)
{
    Open(2);
    auto *check = w->Widgets().As<QCheckBox>(S("chkRequest"));
    ASSERT_NE(check, nullptr);
    ASSERT_FALSE(check->isChecked());
    EXPECT_FALSE(W("pbRequest")->isEnabled());
    Click("chkRequest");
    ASSERT_TRUE(check->isChecked());
    EXPECT_TRUE(W("pbRequest")->isEnabled());
    Click("pbRequest");
    EXPECT_EQ(overlap.calls, QStringList{S("Settings(2)")});
    Click("chkRequest");
    EXPECT_FALSE(W("pbRequest")->isEnabled());
    // Space in the focused box as well.
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    QCoreApplication::processEvents();
    ASSERT_TRUE(check->isChecked());
    EXPECT_TRUE(W("pbRequest")->isEnabled());
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_FALSE(W("pbRequest")->isEnabled());

    // The switch is kept with the window's settings: the next window opens with it ticked and its button enabled.
    Click("chkRequest");
    EstWinTest::TitleBarClose(w);
    EstWinTest::Settle();
    Open(2);
    EXPECT_TRUE(w->Widgets().As<QCheckBox>(S("chkRequest"))->isChecked());
    EXPECT_TRUE(W("pbRequest")->isEnabled());
}

// With 未入力ﾁｪｯｸ ticked, 登録 asks once for every declared field left empty, in the declared order; No stores nothing.
TEST_F(RecordSaveWindow, RegisterAsksForEachEmptyMustFillField)
{
    // 号室 is a flat's field: a house never asks for it; the empty name between the two bars is passed over.
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (0, 3, '価格||号室|物件名|現況')"));
    Open(0);
    Click("chkRequest");
    const QString tail = S("が未入力です。\r\nこのまま登録してもよろしいですか？");
    Script().Expect(S("価格") + tail, Mb::Yes);
    Script().Expect(S("物件名") + tail, Mb::No);
    Click("pbOperator(4)");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM B_物件").toInt(), 0);
    ASSERT_EQ(Script().History().size(), 2) << Script().Texts().join(S(" | ")).toStdString();
    for (const auto &seen : Script().History()) {
        EXPECT_EQ(seen.title, S("物件情報登録"));
        EXPECT_EQ(seen.style, Mb::YesNo | Mb::Question | Mb::DefaultButton2);
    }

    // The name typed, and the state still standing in the drop-down over its box: only the price is asked for;
    // Yes registers.
    Type("txtBukken", "A1");
    Type("txtGenkyo", "空家");
    Script().Expect(S("価格") + tail, Mb::Yes);
    Click("pbOperator(4)");
    EXPECT_EQ(Script().History().size(), 3) << Script().Texts().join(S(" | ")).toStdString();
    EXPECT_EQ(Scalar("SELECT 物件名 || '|' || 現況 FROM B_物件").toString(), S("A1|空家"));
    EXPECT_TRUE(Script().Unexpected().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
}

// 登録 registers the brokers typed into the blocks: a known one (same name and phone) takes the block's bit and its
// other boxes, an unknown one is added with the highest number plus one; an empty block stores 0.
TEST_F(RecordSaveWindow, RegisterEntersTheTypedBrokersIntoTheBrokerMaster)
{
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel, 業者Fax, URL) "
                 "VALUES (5, 4, 'A不動産', '03-1111', '03-9999', 'https://a.example/')"));
    Open(0);
    Type("txtBukken", "B1");
    Click("rbnSelect(2)");
    Type("txtGyousya(0)", "A不動産");
    Type("txtGyouTel(0)", "03-1111");
    Type("txtGyousya(1)", "C商事");
    Type("txtGyouTel(1)", "03-2222");
    Type("txtGyouEmail(1)", "c@ex.jp");
    Click("pbOperator(4)");
    EXPECT_TRUE(Script().Unexpected().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
    EXPECT_EQ(Scalar("SELECT 元付業者No FROM B_物件").toInt(), 5);
    EXPECT_EQ(Scalar("SELECT 客付業者No FROM B_物件").toInt(), 6);
    EXPECT_EQ(Scalar("SELECT オーナーNo FROM B_物件").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT 業者種別 || '|' || 業者Fax || '|' || URL FROM 業者マスタ WHERE 業者No=5").toString(),
              S("5||https://a.example/"));
    EXPECT_EQ(Scalar("SELECT 業者名 || '|' || 業者種別 || '|' || 業者Email FROM 業者マスタ WHERE 業者No=6").toString(),
              S("C商事|2|c@ex.jp"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 業者マスタ").toInt(), 2);
}

// 重複チェック writes the window as a save would store it into the scratch row and searches; the window shows what
// was typed again.
TEST_F(RecordSaveWindow, DuplicateCheckWritesTheScratchRowAndKeepsWhatWasTyped)
{
    Open(0);
    Type("txtBukken", "D1");
    // The year still stands in the drop-down over its box when the button is clicked.
    Type("txtLimitY", "2040");
    Click("pbOperator(8)");
    EXPECT_EQ(overlap.calls, (QStringList{S("Syubetu(0)"), S("ShowOverlap")}));
    EXPECT_EQ(Scalar("SELECT 物件番号 || '|' || 物件名 || '|' || CAST(借地期限年 AS INTEGER) FROM 重複チェックリスト")
                  .toString(),
              S("0|D1|0"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM B_物件").toInt(), 0);
    EXPECT_EQ(w->Widgets().As<QLineEdit>(S("txtLimitY"))->text(), S("2040"));
    EXPECT_TRUE(Script().History().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
}

// The building fields as 登録 stores them: the rooms and the layout typed into their copies on the first page (the
// last one still in its box when the button is clicked), the build year-month with its western form, the setback.
TEST_F(RecordSaveWindow, RegisterStoresTheBuildingFieldsTypedOnEitherPage)
{
    struct Case
    {
        bool layoutLast; // the layout chosen after the rooms, so its box still has the focus
    };
    // The layouts as the program loads them at its start.
    mShellTv::LoadMadoriMaster(db);
    Open(0);
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.layoutLast);
        db.Execute(S("DELETE FROM B_物件"));
        Type("txtBukken", "E1");
        auto pickLayout = [&] {
            auto *plan = w->Widgets().As<QComboBox>(S("cmbMadori(1)"));
            TestSupport::chooseWithKeys(plan, plan->currentIndex() + 5);
            ASSERT_EQ(plan->currentText(), S("LDK"));
        };
        auto *setback = w->Widgets().As<QComboBox>(S("cmbSetback"));
        TestSupport::chooseWithKeys(setback, setback->currentIndex() + 3);
        Click("rbnSelect(1)");
        Type("txtTikuY", "H17");
        Type("txtTikuM", "04");
        Click("rbnSelect(0)");
        if (c.layoutLast) {
            Type("txtHeyasuu(1)", "3");
            pickLayout();
        } else {
            pickLayout();
            Type("txtHeyasuu(1)", "3");
        }
        Click("pbOperator(4)");
        EXPECT_EQ(
            Scalar("SELECT CAST(部屋数 AS INTEGER) || '|' || 間取 || '|' || 間取番号 || '|' || 和暦築年月 || '|' || "
                   "西暦築年月 || '|' || セットバック区分 FROM B_物件")
                .toString(),
            S("3|LDK|205|H17/04|2005/04|済"));
    }
}

// A property read shows the start of its long texts: the caret of a box the read fills stands at its start.
TEST_F(RecordSaveWindow, ReadTextsShowTheirStart)
{
    StoreProperty(7, 0);
    const QString feature = S("駅徒歩５分・南向き・角地・閑静な住宅街・リフォーム済・駐車２台可・オール電化");
    db.Execute(S("UPDATE B_物件 SET 特色=?, 住所2=? WHERE 物件番号=7"), {feature, S("千代田一丁目一番一号 ABCビル")});
    auto *single = new fEstMastEx;
    ASSERT_NE(single->ShowSingle(7, false, &owner), -1);
    QCoreApplication::processEvents();
    for (const char *name : {"txtTokusyoku", "txtAddress2"}) {
        auto *box = single->Widgets().As<QLineEdit>(S(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_FALSE(box->text().isEmpty()) << name;
        EXPECT_EQ(box->cursorPosition(), 0) << name;
    }
    EXPECT_EQ(single->Widgets().As<QLineEdit>(S("txtTokusyoku"))->text(), feature);
}

// A publication ribbon under the image slots is a change only for an image the property has stored: the close asks
// about photo 2 of three stored photos, not about photo 5, and not once the ribbon is pressed back.
TEST_F(RecordSaveWindow, SlotRibbonsCountAsAChangeOnlyForStoredImages)
{
    StoreProperty(7, 0);
    for (int order = 1; order <= 3; ++order)
        db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (7, 2, ?, 1, 0)"),
                   {order});
    // The map's member flag counts once the property has a map position.
    StoreProperty(8, 0);
    db.Execute(
        S("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, GoogleMap公開, 会員公開) VALUES (8, 35.6, 139.7, -1, 0)"));
    struct Case
    {
        qint32 no;
        const char *ribbon;
        int presses;
        bool asked;
    };
    const Case cases[] = {{7, "spHP(8)", 1, false},   {7, "spHP(5)", 1, true},     {7, "spHP(5)", 2, false},
                          {7, "spKaiin(4)", 1, true}, {7, "spKaiin(9)", 1, false}, {8, "spKaiin(9)", 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.no) + " " + c.ribbon + " x" + std::to_string(c.presses));
        Script() = ScriptedPrompt();
        QPointer<fEstMastEx> single = new fEstMastEx;
        ASSERT_NE(single->ShowSingle(c.no, false, &owner), -1);
        QApplication::setActiveWindow(single);
        QCoreApplication::processEvents();
        QWidget *ribbon = single->Widgets().W(S(c.ribbon));
        ASSERT_NE(ribbon, nullptr);
        for (int i = 0; i < c.presses; ++i)
            QTest::mouseClick(ribbon, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (c.asked)
            Script().Expect(S("変更内容未登録"), Mb::Yes);
        EstWinTest::TitleBarClose(single);
        EstWinTest::Settle();
        EXPECT_EQ(Script().History().size(), c.asked ? 1 : 0) << Script().Texts().join(S(" | ")).toStdString();
        if (!single.isNull()) {
            single->close();
            EstWinTest::Settle();
        }
    }
}

// A read fills both copies of the rooms, the layout and the spare layout, the build year-month and the setback.
TEST_F(RecordSaveWindow, ReadFillsBothCopiesOfTheBuildingFields)
{
    mShellTv::LoadMadoriMaster(db);
    StoreProperty(7, 0);
    db.Execute(
        S("UPDATE B_物件 SET 部屋数=3, 間取=' LDK ', 間取予備='納戸', 和暦築年月='H17/04', セットバック区分='済', "
          "地上階=2, 地下階=0 WHERE 物件番号=7"));
    auto *single = new fEstMastEx;
    ASSERT_NE(single->ShowSingle(7, false, &owner), -1);
    QCoreApplication::processEvents();
    auto text = [&](const char *name) {
        QWidget *c = single->Widgets().W(S(name));
        if (auto *e = qobject_cast<QLineEdit *>(c))
            return e->text();
        if (auto *b = qobject_cast<QComboBox *>(c))
            return b->currentText();
        ADD_FAILURE() << name;
        return QString();
    };
    const std::pair<const char *, const char *> shown[] = {{"txtHeyasuu(0)", "3"},
                                                           {"txtHeyasuu(1)", "3"},
                                                           {"cmbMadori(0)", "LDK"},
                                                           {"cmbMadori(1)", "LDK"},
                                                           {"cmbMadoriYobi(0)", "納戸"},
                                                           {"cmbMadoriYobi(1)", "納戸"},
                                                           {"txtTikuY", "H17"},
                                                           {"txtTikuM", "04"},
                                                           {"cmbSetback", "済"},
                                                           {"txtUpKai", "2"},
                                                           {"txtUdKai", ""}};
    for (const auto &[name, value] : shown)
        EXPECT_EQ(text(name), S(value)) << name;
}

// A new property left as the window offered it is no change: closing it asks nothing, for every kind.
TEST_F(RecordSaveWindow, UntouchedNewPropertyClosesWithoutAQuestion)
{
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        Open(kind);
        QPointer<fEstMastEx> main = w;
        EstWinTest::TitleBarClose(w);
        EstWinTest::Settle();
        EXPECT_TRUE(main.isNull());
        EXPECT_TRUE(Script().History().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
    }
}

// A property whose cost or road row is missing (written by other means) shows that line empty, not the line of
// the property shown before it, and 登録 stores the line as shown.
TEST_F(RecordSaveWindow, MissingSideRowShowsAnEmptyLine)
{
    StoreProperty(7, 0, S("前の物件"));
    db.Execute(S("UPDATE 諸費用マスタ SET 諸費用名='測量費', 諸費用額=50000 WHERE 物件番号=7 AND 表示順=1"));
    db.Execute(S("UPDATE B_物件接道 SET 方向='南', 幅員=4 WHERE 物件番号=7 AND 表示順=1"));
    StoreProperty(8, 0, S("次の物件"));
    db.Execute(S("UPDATE B_物件 SET 登録日='24/05/01'"));
    db.Execute(S("DELETE FROM 諸費用マスタ WHERE 物件番号=8 AND 表示順=1"));
    db.Execute(S("DELETE FROM B_物件接道 WHERE 物件番号=8 AND 表示順=1"));
    Open(0);
    OpenListed(S("前の物件"));
    ASSERT_EQ(w->Form().Text(S("txtKoumoku(1)")), S("測量費"));
    OpenListed(S("次の物件"));
    ASSERT_EQ(w->Form().Text(S("txtBukken")), S("次の物件"));
    for (const char *name : {"txtKoumoku(1)", "txtSyohiyou(1)", "txtSetsuDir(1)", "txtFukuin(1)"})
        EXPECT_EQ(w->Widgets().As<QLineEdit>(S(name))->text(), QString()) << name;
    Click("pbOperator(4)");
    EXPECT_EQ(
        Scalar("SELECT 諸費用名 || '|' || CAST(諸費用額 AS INTEGER) FROM 諸費用マスタ WHERE 物件番号=8 AND 表示順=1")
            .toString(),
        S("|-1"));
    EXPECT_EQ(Scalar("SELECT 方向 FROM B_物件接道 WHERE 物件番号=8 AND 表示順=1").toString(), S(""));
}

// A ribbon change registered is stored in the image's row and no longer counts: the close then asks nothing.
TEST_F(RecordSaveWindow, RegisteredSlotRibbonIsStoredAndNoLongerAChange)
{
    StoreProperty(7, 0);
    db.Execute(S("UPDATE B_物件 SET 登録日='24/05/01' WHERE 物件番号=7"));
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (7, 2, 2, 1, 0)"));
    QPointer<fEstMastEx> single = new fEstMastEx;
    ASSERT_NE(single->ShowSingle(7, false, &owner), -1);
    QApplication::setActiveWindow(single);
    QCoreApplication::processEvents();
    QTest::mouseClick(single->Widgets().W(S("spHP(5)")), Qt::LeftButton);
    QTest::mouseClick(single->Widgets().W(S("pbOperator(4)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Scalar("SELECT 公開 FROM 画像マスタ WHERE 物件番号=7 AND 種類=2 AND 表示順=2").toInt(), 0);
    EstWinTest::TitleBarClose(single);
    EstWinTest::Settle();
    EXPECT_TRUE(single.isNull());
    EXPECT_TRUE(Script().History().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
}

// A read fills the broker blocks from the broker master without offering its suggestion list, and the URL button
// carries the broker's address.
TEST_F(RecordSaveWindow, ReadFillsTheBrokerBlocksWithoutSuggesting)
{
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel, 業者Fax, URL) "
                 "VALUES (5, 1, 'A不動産', '03-1111', '03-9999', ' https://a.example/ ')"));
    StoreProperty(7, 0, S("業者付き"));
    db.Execute(S("UPDATE B_物件 SET 元付業者No=5, オーナーNo=99 WHERE 物件番号=7"));
    Open(0);
    Click("rbnSelect(2)");
    OpenListed(S("業者付き"));
    const std::pair<const char *, const char *> shown[] = {{"txtGyousya(0)", "A不動産"},
                                                           {"txtGyouTel(0)", "03-1111"},
                                                           {"txtGyouFax(0)", "03-9999"},
                                                           {"txtGyousya(2)", ""},
                                                           {"txtGyouTel(2)", ""}};
    for (const auto &[name, value] : shown)
        EXPECT_EQ(w->Widgets().As<QLineEdit>(S(name))->text(), S(value)) << name;
    EXPECT_EQ(W("pbURL(0)")->toolTip(), S("https://a.example/"));
    EXPECT_TRUE(W("pbURL(2)")->toolTip().isEmpty());
    EXPECT_FALSE(W("lvwGyousya")->isVisible());
}
