// The property record as the user meets it in the window: a stored row shown in the fields, fields typed and
// registered with 登録 (edit, new and copy), and the checks before the register with their questions and what
// they leave in the fields.
#include "core/Clock.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "property/cEstFormState.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/LogTest.h"
#include "support/ShippedMasters.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridModel.h"
#include "ui/cGridView.h"
#include "ui/cVFCheckGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using TestSupport::S;
using TestSupport::Script;

namespace {
class RecordWindow : public EstWinTest::Fixture
{
protected:
    EstWinTest::Owner owner;
    fEstMastEx *w = nullptr;

    void SetUp() override
    {
        Fixture::SetUp();
        TestSupport::ClearShippedMasters(cDatabase(MainDb::Acquire()));
    }
    // A stored property of kind 0, registered on 24/04/01.
    void StoreHouse(qint32 no, const QString &name = S("x"))
    {
        StoreProperty(no, 0, name);
        db.Execute(S("UPDATE B_物件 SET 登録日='24/04/01' WHERE 物件番号=?"), {no});
    }
    void OpenSingle(qint32 no)
    {
        w = new fEstMastEx;
        ASSERT_NE(w->ShowSingle(no, false, &owner), -1) << Asked().toStdString();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
    }
    // The main list window on 売一戸建.
    void OpenList()
    {
        gCurrentSyubetu = 0;
        w = cSingleWindow<fEstMastEx>::Open();
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
    }
    void DoubleClickRow(int row)
    {
        auto *grid = w->Widgets().As<cGridView>(S("VSFlexGrid1"));
        const QModelIndex index = grid->model()->index(row - 1, grid->LogicalOf(grid->ColIndex(S("物件名"))));
        const QPoint at = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    QString Shown(const QString &name) const
    {
        QWidget *x = w->Widgets().W(name);
        if (auto *e = qobject_cast<QLineEdit *>(x))
            return e->text();
        if (auto *c = qobject_cast<QComboBox *>(x))
            return c->currentText();
        if (auto *p = qobject_cast<QPlainTextEdit *>(x))
            return p->toPlainText();
        ADD_FAILURE() << "no field " << name.toStdString();
        return QString();
    }
    QVariant Stored(qint32 no, const char *column)
    {
        return db.Scalar(S("SELECT %1 FROM B_物件 WHERE 物件番号=?").arg(S(column)), {no});
    }
    static QString Asked() { return Script().Texts().join(S(" | ")); }

    // Clicks into the field and types over its text: into the drop-down or transport combo where one stands over
    // the field, Japanese as the input method commits it.
    void Type(const char *field, const QString &text)
    {
        QWidget *box = w->Widgets().W(S(field));
        ASSERT_NE(box, nullptr) << field;
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QWidget *target = QApplication::focusWidget();
        ASSERT_TRUE(target == box || (qobject_cast<QComboBox *>(target) && !box->isVisible())) << field;
        auto *combo = qobject_cast<QComboBox *>(target);
        QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(target);
        ASSERT_NE(edit, nullptr) << field;
        edit->selectAll();
        QTest::keyClick(target, Qt::Key_Delete);
        bool ascii = true;
        for (QChar ch : text)
            ascii = ascii && ch.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(target, text);
        } else {
            QInputMethodEvent e;
            e.setCommitString(text);
            QApplication::sendEvent(edit, &e);
        }
        QCoreApplication::processEvents();
    }
    void Press(const char *button)
    {
        QTest::mouseClick(w->Widgets().As<QPushButton>(S(button)), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void Register() { Press("pbOperator(4)"); }
    // A click into the text box and the text typed over its own, into the drop-down where one opens over it.
    void ClickAndType(const char *field, const char *text)
    {
        auto *box = w->Widgets().As<QLineEdit>(S(field));
        ASSERT_NE(box, nullptr) << field;
        QTest::mouseClick(box, Qt::LeftButton);
        QCoreApplication::processEvents();
        QWidget *target = QApplication::focusWidget();
        auto *combo = qobject_cast<QComboBox *>(target);
        QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(target);
        ASSERT_TRUE(edit && (target == box || !box->isVisible())) << field;
        edit->selectAll();
        QTest::keyClicks(target, S(text));
        QCoreApplication::processEvents();
    }
    // The focus is in the box, or in the drop-down laid over it.
    static bool Focused(QWidget *box)
    {
        QWidget *now = QApplication::focusWidget();
        return now == box || (qobject_cast<QComboBox *>(now) && !box->isVisible());
    }
    // The combo's list opened with a click and the entry clicked in it.
    void PickWithMouse(const char *combo, const QString &entry)
    {
        auto *box = w->Widgets().As<QComboBox>(S(combo));
        ASSERT_NE(box, nullptr) << combo;
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView *view = box->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window())) << combo;
        // A release this soon after the list opened would count as the opening click's.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QModelIndex at = view->model()->index(box->findText(entry), 0);
        // Near the entry's left end: the list may be narrower than its rows.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(8, view->visualRect(at).center().y()));
        QCoreApplication::processEvents();
        ASSERT_EQ(box->currentText(), entry) << combo;
    }
};
} // namespace

// Each column shows by its reading rule: trimmed or as stored, numbers empty at 0 or only below -1, amounts grouped,
// dates as yy/mm/dd, the delivery date in its three boxes, the price-history button yellow with history rows.
TEST_F(RecordWindow, StoredRowShowsInTheFieldsByTheReadingRules)
{
    StoreProperty(5, 4);
    db.Execute(S("UPDATE B_物件 SET 物件コード=' K5 ', 種目=' 中古 ', 確認日='2024/5/1', 確認予定日='2024-06-01', "
                 "登録日='24/04/01', 編集日='2024/05/02 09:08:07', 公開オプション=2, "
                 "バス=0, 徒歩=NULL, 小学校距離=0, 中学校距離=350, 最寄施設距離=-5, "
                 "物件名=' 中野 ', 号室='101', 価格=1980.5, 坪単価=55.5, 年間収入=1200, 管理費=0, "
                 "修繕積立費=0, 駐車場月額=15000, 引渡時期='期日指定', 引渡年月='2030/05/31', "
                 "土地面積=165.29, 私道面積=0, 建物面積=98.1, バルコニ面積=0, 建ぺい率1=60, 容積率1=0, "
                 "借地期間年=20, 借地期限年=2040, 借地期限月=3, 借地料=0, 建築条件='条件無' WHERE 物件番号=5"));
    db.Execute(S("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額変更前, 金額, 単位, 日付, HP掲載, コメント) "
                 "VALUES (5, 2, 2000, 1980.5, '万円', '2024/02/01', 0, '')"));
    OpenSingle(5);
    struct Case
    {
        const char *field, *shown;
    };
    const Case cases[] = {
        {"txtBukkenNo", "5"},        {"txtBukkenCode", " K5 "},
        {"cmbSyumoku", " 中古 "},    {"txtKDate(0)", "24/05/01"},
        {"txtKDate(1)", "24/06/01"}, {"txtTDate", "24/04/01"},
        {"txtHDate", "24/05/02"},    {"txtBus(0)", "0"},
        {"txtWalk(0)", ""},          {"txtGakkuKyori(0)", ""},
        {"txtGakkuKyori(1)", "350"}, {"txtBusStpDs", "-5"},
        {"txtBukken", "中野"},       {"txtRoomNo", "101"},
        {"txtKakaku", "1,980.5"},    {"txtTuboTanka", "55.5"},
        {"txtNensyuu", "1,200"},     {"txtKanrihi", ""},
        {"txtSyuzenhi", "0"},        {"txtParkingPrice", "15,000"},
        {"txtHikiJiki", "期日指定"}, {"txtHikiY", "2030"},
        {"txtHikiM", "05"},          {"cobHiki", "下旬"},
        {"txtTochiMen", "165.29"},   {"txtShidoMen", "0"},
        {"txtTateMen", "98.1"},      {"txtBaruMen", ""},
        {"txtKenpei(0)", "60"},      {"txtYouseki(0)", ""},
        {"txtSyakuY", "20"},         {"txtLimitY", "2040"},
        {"txtLimitM", "03"},         {"txtSyakuryo", "0"},
        {"txtJyouken", "条件無"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Shown(S(c.field)), S(c.shown)) << c.field;
    EXPECT_EQ(w->Widgets().W(S("pbHistory"))->palette().color(QPalette::Button), QColor(255, 255, 0));
    EXPECT_TRUE(w->Form().Checked(S("rbnBukkenKoukai(2)")));
    EXPECT_FALSE(w->Form().Checked(S("rbnBukkenKoukai(0)")));
}

// The class box shows the stored class in its colours: 通常 blue on green, 商談中 blue on yellow, 成約 yellow on
// blue, 売止め white on red.
TEST_F(RecordWindow, ClassBoxShowsTheStoredClassInItsColours)
{
    struct Case
    {
        int cls;
        const char *caption;
        QColor fore, back;
    };
    const Case cases[] = {{0, "通常", QColor(0, 0, 255), QColor(0, 255, 0)},
                          {1, "商談中", QColor(0, 0, 255), QColor(255, 255, 0)},
                          {2, "成約", QColor(255, 255, 0), QColor(0, 0, 255)},
                          {3, "売止め", QColor(255, 255, 255), QColor(255, 0, 0)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        StoreHouse(10 + c.cls);
        db.Execute(S("UPDATE B_物件 SET 物件分類=? WHERE 物件番号=?"), {c.cls, 10 + c.cls});
        OpenSingle(10 + c.cls);
        auto *box = w->Widgets().As<QComboBox>(S("cobClass"));
        ASSERT_EQ(box->currentText(), S(c.caption));
        // The box as drawn: most of it in the class's background hue, its caption in the text colour.
        const QImage img = box->grab().toImage();
        int inBack = 0, inFore = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor p = img.pixelColor(x, y);
                const int hueGap = std::abs(p.hue() - c.back.hue());
                if (p.saturation() > 80 && std::min(hueGap, 360 - hueGap) < 20)
                    ++inBack;
                if (std::abs(p.red() - c.fore.red()) + std::abs(p.green() - c.fore.green()) +
                        std::abs(p.blue() - c.fore.blue()) <
                    120)
                    ++inFore;
            }
        EXPECT_GT(inBack, img.width() * img.height() / 3);
        EXPECT_GT(inFore, 10);
        w->close();
        EstWinTest::Settle();
    }
}

// 登録 on a property read for editing: the typed dates, the code the number gives an empty code box, the price
// with its history question, and what the window shows afterwards; a second 登録 asks nothing more.
TEST_F(RecordWindow, RegisterStoresTheTypedFieldsAndAsksForThePriceHistory)
{
    StoreHouse(5);
    db.Execute(S("UPDATE B_物件 SET 価格=1980, 物件コード='', 編集日='2024/05/01 09:00:00' WHERE 物件番号=5"));
    OpenSingle(5);
    Type("txtKDate(0)", S("2024/5/1"));
    Type("txtBukken", S("Nakano"));
    Type("txtKDate(1)", S("24/06/01"));
    Type("txtKakaku", S("1800"));
    Script().Expect(S("価格変更通知"), Mb::Yes);
    Register();
    ASSERT_EQ(Asked(), S("価格が1,980.万円 から 1,800.万円 に変更されています。\r\n価格変更履歴に登録しますか？"));
    EXPECT_EQ(Script().History().last().style, Mb::YesNo | Mb::Question | Mb::DefaultButton1);
    EXPECT_EQ(Stored(5, "確認日").toString(), S("24/05/01"));
    EXPECT_EQ(Stored(5, "確認予定日").toString(), S("2024/06/01"));
    EXPECT_EQ(Stored(5, "物件コード").toString(), S("5"));
    EXPECT_EQ(Stored(5, "物件名").toString(), S("Nakano"));
    EXPECT_EQ(Stored(5, "価格").toDouble(), 1800.0);
    EXPECT_EQ(Stored(5, "編集日").toString(), S("2024/05/03 10:00:00"));
    EXPECT_NE(Stored(5, "物件情報更新").toInt(), 0); // a Yes/No column
    EXPECT_EQ(db.Scalar(S("SELECT 金額変更前 FROM 価格履歴マスタ WHERE 物件No=5 AND 属性=2")).toDouble(), 1980.0);
    EXPECT_EQ(Shown(S("txtBukkenCode")), S("5"));
    EXPECT_EQ(Shown(S("txtHDate")), S("24/05/03"));
    EXPECT_EQ(Shown(S("txtKakaku")), S("1,800"));
    EXPECT_EQ(w->Widgets().W(S("pbHistory"))->palette().color(QPalette::Button), QColor(255, 255, 0));
    EXPECT_EQ(w->Form().mEditMode, 2);

    Register();
    EXPECT_EQ(Script().Texts().size(), 1) << Asked().toStdString();
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 価格履歴マスタ WHERE 物件No=5")).toInt(), 1);
}

// The checks before 登録 as the user meets them: a half-filled delivery date is cleared on Yes, a build year
// without month gets 00, a past delivery date turns 期日指定 to 即時, a past lease end with No saves nothing, and
// with 未入力ﾁｪｯｸ ticked every empty declared field asks in turn.
TEST_F(RecordWindow, ChecksBeforeRegisterAskAndLeaveTheirChangesOnScreen)
{
    StoreHouse(5);
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (0, 3, '価格|物件名フリガナ')"));
    OpenSingle(5);
    Type("txtHikiY", S("2027"));
    Type("txtHikiM", S("5"));
    Type("txtTikuY", S("H05"));
    Script().Expect(S("引渡年月日が全て入力されていません。\r\n引渡年月日を登録できませんがよろしいですか？"), Mb::Yes);
    Register();
    ASSERT_EQ(Script().Texts().size(), 1) << Asked().toStdString();
    EXPECT_EQ(Script().History().last().title, S("物件情報登録"));
    EXPECT_EQ(Script().History().last().style, Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2);
    EXPECT_EQ(Shown(S("txtHikiY")), S(""));
    EXPECT_EQ(Shown(S("txtHikiM")), S(""));
    EXPECT_EQ(w->Widgets().As<QComboBox>(S("cobHiki"))->currentIndex(), 0);
    EXPECT_EQ(Shown(S("txtTikuM")), S("00"));
    EXPECT_EQ(Stored(5, "和暦築年月").toString(), S("H05/00"));
    EXPECT_EQ(Stored(5, "引渡年月").toString(), S(""));

    // 2020/05 上旬 has passed: 期日指定 becomes 即時 on Yes, and the date is stored as typed.
    Type("txtHikiY", S("2020"));
    Type("txtHikiM", S("5"));
    auto *part = w->Widgets().As<QComboBox>(S("cobHiki"));
    TestSupport::chooseWithKeys(part, part->currentIndex() + 1);
    ASSERT_EQ(part->currentText(), S("上旬"));
    Type("txtHikiJiki", S("期日指定"));
    Script().Expect(S("引渡年月日が現在の日付より古い日付で入力されています。\r\n"
                      "引渡時期を【即時】に変更しますがよろしいですか？"),
                    Mb::Yes);
    Register();
    ASSERT_EQ(Script().Texts().size(), 2) << Asked().toStdString();
    EXPECT_EQ(Shown(S("txtHikiJiki")), S("即時"));
    EXPECT_EQ(Stored(5, "引渡時期").toString(), S("即時"));
    EXPECT_EQ(Stored(5, "引渡年月").toString(), S("2020/05/10"));

    // A past lease end answered No stores nothing; the boxes keep what was typed.
    Type("txtLimitY", S("2010"));
    Type("txtLimitM", S("3"));
    Clock::Set(now.addSecs(60));
    Script().Expect(S("借地期限が現在の日付より古い日付で入力されています。\r\nこのまま登録してよろしいですか？"),
                    Mb::No);
    Register();
    ASSERT_EQ(Script().Texts().size(), 3) << Asked().toStdString();
    EXPECT_EQ(Stored(5, "編集日").toString(), S("2024/05/03 10:00:00"));
    EXPECT_EQ(Shown(S("txtLimitY")), S("2010"));
    EXPECT_EQ(Shown(S("txtLimitM")), S("03"));

    // The must-fill check, ticked with the mouse: one question per empty field; No to the second stops.
    Type("txtLimitY", QString());
    Type("txtLimitM", QString());
    auto *request = w->Widgets().As<QCheckBox>(S("chkRequest"));
    QTest::mouseClick(request, Qt::LeftButton, {}, QPoint(6, request->height() / 2));
    ASSERT_TRUE(request->isChecked());
    Script().Expect(S("価格が未入力です。\r\nこのまま登録してもよろしいですか？"), Mb::Yes);
    Script().Expect(S("物件名フリガナが未入力です。\r\nこのまま登録してもよろしいですか？"), Mb::No);
    Register();
    ASSERT_EQ(Script().Texts().size(), 5) << Asked().toStdString();
    EXPECT_EQ(Script().History().last().style, Mb::YesNo | Mb::Question | Mb::DefaultButton2);
    EXPECT_EQ(Stored(5, "編集日").toString(), S("2024/05/03 10:00:00"));
    EXPECT_TRUE(Script().Unused().isEmpty());
}

// A refused 登録 does not move the user: after No to a question of the checks the field the user was in has the
// focus again (or the drop-down standing over it), for the next keys.
TEST_F(RecordWindow, ARefusedRegisterGivesTheFocusBackToTheFieldTheUserWasIn)
{
    StoreHouse(5);
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (0, 3, '物件名フリガナ')"));
    OpenSingle(5);
    struct Case
    {
        const char *before, *beforeText, *field, *typed, *question;
        bool mustFill;
    };
    const Case cases[] = {
        {nullptr, nullptr, "txtHikiY", "2027", "引渡年月日が全て入力されていません。", false},
        {"txtLimitY", "2010", "txtLimitM", "3", "借地期限が現在の日付より古い日付で入力されています。", false},
        {nullptr, nullptr, "txtAddress2", "1-2", "物件名フリガナが未入力です。", true},
    };
    auto *request = w->Widgets().As<QCheckBox>(S("chkRequest"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        if (c.mustFill != request->isChecked())
            QTest::mouseClick(request, Qt::LeftButton, {}, QPoint(6, request->height() / 2));
        if (c.before)
            ClickAndType(c.before, c.beforeText);
        QWidget *box = w->Widgets().W(S(c.field));
        QTest::mouseClick(box, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), S(c.typed));
        Script().Expect(S(c.question), Mb::No);
        Register();
        EXPECT_TRUE(Script().Unused().isEmpty()) << Asked().toStdString();
        EXPECT_TRUE(Focused(box));
        for (const char *typed : {c.field, c.before})
            if (typed)
                Type(typed, QString());
    }
}

// 複写 then 登録 makes a copy under a new number, registered today without check dates; a second 登録 copies the
// copy; 編集 then saves over the copy shown, as over a property read.
TEST_F(RecordWindow, CopyRegistersUnderANewNumberAndTheCopyCanBeEditedAndSaved)
{
    StoreHouse(5, S("元"));
    db.Execute(S("UPDATE B_物件 SET 確認日='24/04/20', 確認予定日='2024-07-01' WHERE 物件番号=5"));
    db.Execute(S("UPDATE 共通定義マスタ SET 物件番号=100"));
    OpenList();
    DoubleClickRow(1);
    ASSERT_EQ(Shown(S("txtBukkenNo")), S("5"));
    Press("pbOperator(2)");
    ASSERT_EQ(w->Widgets().As<QPushButton>(S("pbOperator(4)"))->text(), S("ｺﾋﾟｰ作成"));
    Register();
    ASSERT_EQ(Stored(100, "物件名").toString(), S("元")) << Asked().toStdString();
    EXPECT_EQ(Stored(100, "登録日").toString(), S("24/05/03"));
    EXPECT_EQ(Stored(100, "確認日").toString(), S(""));
    EXPECT_TRUE(Stored(100, "確認予定日").isNull());
    EXPECT_EQ(w->Form().mEditMode, 3);
    EXPECT_EQ(Shown(S("txtBukkenNo")), S("100"));
    EXPECT_EQ(Shown(S("txtKDate(0)")), S(""));
    EXPECT_EQ(Shown(S("txtKDate(1)")), S(""));

    Register();
    EXPECT_EQ(Stored(101, "物件名").toString(), S("元"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 物件番号 IN (100, 101)")).toInt(), 2);

    Press("pbOperator(1)");
    ASSERT_EQ(w->Form().mEditMode, 2);
    ASSERT_EQ(Shown(S("txtBukkenNo")), S("101"));
    Type("txtBukken", S("Copy"));
    Register();
    EXPECT_TRUE(Script().Texts().isEmpty()) << Asked().toStdString();
    EXPECT_EQ(Stored(101, "物件名").toString(), S("Copy"));
    EXPECT_EQ(Stored(5, "物件名").toString(), S("元"));
    // What was saved is what the window holds: 閉じる asks nothing.
    Press("pbOperator(9)");
    EstWinTest::Settle();
    EXPECT_TRUE(Script().Texts().isEmpty()) << Asked().toStdString();
}

// A copy that is not stored gives the source its confirmation dates back, so 編集 then 登録 keeps them.
TEST_F(RecordWindow, AFailedCopyGivesTheConfirmationDatesBackAndTheSourceKeepsThem)
{
    StoreHouse(5, S("元"));
    db.Execute(S("UPDATE B_物件 SET 確認日='24/04/20', 確認予定日='2024-07-01' WHERE 物件番号=5"));
    db.Execute(S("UPDATE 共通定義マスタ SET 物件番号=100"));
    db.Execute(S("CREATE TRIGGER refuse BEFORE INSERT ON B_物件 BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    OpenList();
    DoubleClickRow(1);
    Press("pbOperator(2)");
    Script().Expect(S("エラー番号："), Mb::OK);
    Register();
    ASSERT_EQ(Script().Texts().size(), 1) << Asked().toStdString();
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 1);
    EXPECT_EQ(Shown(S("txtKDate(0)")), S("24/04/20"));
    EXPECT_EQ(Shown(S("txtKDate(1)")), S("24/07/01"));

    db.Execute(S("DROP TRIGGER refuse"));
    Press("pbOperator(1)");
    ASSERT_EQ(w->Form().mEditMode, 2);
    ASSERT_EQ(Shown(S("txtBukkenNo")), S("5"));
    Type("txtBukken", S("Moto"));
    Register();
    EXPECT_EQ(Script().Texts().size(), 1) << Asked().toStdString();
    EXPECT_EQ(Stored(5, "物件名").toString(), S("Moto"));
    EXPECT_EQ(Stored(5, "確認日").toString(), S("24/04/20"));
    EXPECT_EQ(Stored(5, "確認予定日").toString(), S("2024/07/01"));
}

namespace {
// The operator's rights and an open duplicate-check window, as the session and the duplicate check give them.
struct RightsAndOverlap : IEstSession, IEstOverlap
{
    bool mayRegister = true;
    bool loaded = true;
    QStringList calls;
    bool CheckFormAccessAuthority() override { return mayRegister; }
    int ShowPasswordInput(int) override { return -1; }
    bool IsLoaded() override { return loaded; }
    void SetSyubetu(int kind) override { calls << QStringLiteral("kind %1").arg(kind); }
    void ShowOverlap() override { calls << QStringLiteral("show"); }
    void ShowRequiredSettings(int) override {}
};
} // namespace

// Without the right to register, 登録 says so, logs the attempt and saves nothing; with it, the save brings an open
// duplicate-check window up to date and logs the save.
TEST_F(RecordWindow, RegisterChecksTheRightAndRefreshesAnOpenDuplicateCheck)
{
    gLoggingEnabled = true;
    RightsAndOverlap outside;
    EstNeighbours().session = &outside;
    EstNeighbours().overlap = &outside;
    StoreHouse(5);
    OpenSingle(5);
    Type("txtBukken", S("Nakano"));
    outside.mayRegister = false;
    Script().Expect(S("登録する権限がありません。"), Mb::OK);
    Register();
    ASSERT_EQ(Asked(), S("登録する権限がありません。"));
    EXPECT_EQ(Script().History().last().title, S("物件情報登録"));
    EXPECT_EQ(Script().History().last().style, Mb::OKOnly | Mb::Critical);
    EXPECT_EQ(Stored(5, "物件名").toString(), S("x"));
    EXPECT_EQ(TestSupport::LogRows(), QStringList{S("   登録|物件マスタ|")});
    EXPECT_TRUE(outside.calls.isEmpty());

    outside.mayRegister = true;
    Register();
    EXPECT_EQ(Stored(5, "物件名").toString(), S("Nakano"));
    EXPECT_EQ(outside.calls, QStringList{S("show")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(TestSupport::LogRows().last(), S("   登録|物件マスタ|物件No-5"));
    gLoggingEnabled = false;
}

// A register that cannot stand says why and leaves what was typed on screen: a new property without a number
// counter, a property deleted on another computer meanwhile.
TEST_F(RecordWindow, RegisterRefusalsLeaveWhatWasTypedOnScreen)
{
    db.Execute(S("DELETE FROM 共通定義マスタ"));
    OpenList();
    ASSERT_EQ(w->Form().mEditMode, 1);
    Type("txtBukken", S("Nakano"));
    Script().Expect(S("共通定義マスタが異常です！！"), Mb::OK);
    Register();
    ASSERT_EQ(Asked(), S("共通定義マスタが異常です！！"));
    EXPECT_EQ(Script().History().last().title, S("物件情報登録"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 0);
    EXPECT_EQ(Shown(S("txtBukkenNo")), S(""));
    EXPECT_EQ(Shown(S("txtBukken")), S("Nakano"));
    EXPECT_EQ(w->Form().mEditMode, 1);

    // With the counter back the same 登録 stores it, and the window is ready for the next new property.
    db.Execute(S("INSERT INTO 共通定義マスタ (物件番号, 顧客番号, 棟番号, 沿線オートNo) VALUES (40, 1, 1, 1)"));
    Register();
    ASSERT_EQ(Script().Texts().size(), 1) << Asked().toStdString();
    EXPECT_EQ(Stored(40, "物件名").toString(), S("Nakano"));
    EXPECT_EQ(Stored(40, "物件コード").toString(), S("40"));
    EXPECT_EQ(Stored(40, "登録日").toString(), S("24/05/03"));
    EXPECT_EQ(w->Form().mEditMode, 1);
    EXPECT_EQ(Shown(S("txtBukkenNo")), S(""));
    EXPECT_EQ(Shown(S("txtBukken")), S(""));
    EXPECT_EQ(Shown(S("txtTDate")), S("24/05/03"));
    EXPECT_EQ(Shown(S("cobClass")), S("通常"));
    EXPECT_TRUE(w->Widgets().W(S("pbOperator(4)"))->isEnabled());
    w->close();
    EstWinTest::Settle();

    StoreHouse(5);
    OpenSingle(5);
    Type("txtBukken", S("Ogikubo"));
    db.Execute(S("DELETE FROM B_物件 WHERE 物件番号=5"));
    Script().Expect(S("物件番号が違います！！"), Mb::OK);
    Register();
    ASSERT_EQ(Script().Texts().size(), 2) << Asked().toStdString();
    EXPECT_EQ(Script().Texts().last(), S("物件番号が違います！！"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件 WHERE 物件番号=5")).toInt(), 0);
    EXPECT_EQ(Shown(S("txtBukken")), S("Ogikubo"));
    EXPECT_EQ(Shown(S("txtBukkenNo")), S("5"));
}

// The class picked in the class box: No puts the stored class back in its colours; Yes shows the new class, and
// 登録 stores it with its class-change row and, for a move out of 売止め into 通常, a delete-history row.
TEST_F(RecordWindow, ClassPickedInTheBoxIsShownAndRegisteredWithItsHistories)
{
    StoreHouse(5);
    db.Execute(S("UPDATE B_物件 SET 物件分類=3 WHERE 物件番号=5"));
    OpenSingle(5);
    auto *box = w->Widgets().As<QComboBox>(S("cobClass"));
    auto backHue = [&] {
        const QImage img = box->grab().toImage();
        return img.pixelColor(img.width() * 2 / 3, img.height() / 2).hue();
    };
    ASSERT_EQ(backHue(), 0);
    box->setFocus(Qt::MouseFocusReason);
    Script().Expect(S("この物件を「通常」に設定します｡\r\nよろしいですか？"), Mb::No);
    QTest::keyClick(box, Qt::Key_Home);
    QCoreApplication::processEvents();
    ASSERT_EQ(Script().Texts().size(), 1) << Asked().toStdString();
    EXPECT_EQ(box->currentText(), S("売止め"));
    EXPECT_EQ(backHue(), 0);

    Script().Expect(S("この物件を「通常」に設定します｡"), Mb::Yes);
    QTest::keyClick(box, Qt::Key_Home);
    QCoreApplication::processEvents();
    ASSERT_EQ(Script().Texts().size(), 2) << Asked().toStdString();
    EXPECT_EQ(box->currentText(), S("通常"));
    EXPECT_EQ(backHue(), 120);
    Register();
    ASSERT_EQ(Script().Texts().size(), 2) << Asked().toStdString();
    EXPECT_EQ(Stored(5, "物件分類").toInt(), 0);
    EXPECT_EQ(db.Scalar(S("SELECT 分類 FROM 物件分類変更履歴 WHERE 物件番号=5")).toString(), S("0"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 削除履歴マスタ")).toInt(), 1);
    // The class now stored is the one the next register compares with.
    Register();
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 物件番号=5")).toInt(), 1);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 削除履歴マスタ")).toInt(), 1);
}

// Unticking a special selection stored as ticked keeps the stored row in the delete history; ticking a new one
// does not.
TEST_F(RecordWindow, UntickingAStoredSpecialSelectionWritesTheDeleteHistory)
{
    for (int i = 1; i <= 3; ++i)
        db.Execute(S("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (0, ?, ?, ?)"),
                   {i, QStringLiteral("特選%1").arg(i), i});
    StoreHouse(5);
    db.Execute(S("UPDATE B_物件 SET 特選コード=? WHERE 物件番号=5"), {S("010") + QString(197, QLatin1Char('0'))});
    OpenSingle(5);
    cVFCheckGrid *special = w->CheckGridSyubetu();
    ASSERT_NE(special, nullptr);
    auto click = [&](const char *key) {
        cGridView *g = special->SourceVSFlexGridL();
        const auto cell = special->NameCellOf(S(key));
        const QRect at = g->visualRect(g->GridModel()->index(cell.first, g->LogicalOf(cell.second + 1)));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at.center());
        QCoreApplication::processEvents();
    };
    auto deleteRows = [&] { return db.Scalar(S("SELECT COUNT(*) FROM 削除履歴マスタ WHERE 物件番号=5")).toInt(); };
    click("2");
    Register();
    ASSERT_TRUE(Script().Texts().isEmpty()) << Asked().toStdString();
    EXPECT_EQ(Stored(5, "特選コード").toString(), QString(200, QLatin1Char('0')));
    EXPECT_EQ(deleteRows(), 1);
    EXPECT_EQ(db.Scalar(S("SELECT 特選コード FROM 削除履歴マスタ WHERE 物件番号=5")).toString().left(3), S("010"));

    db.Execute(S("DELETE FROM 削除履歴マスタ"));
    click("3");
    Register();
    EXPECT_EQ(Stored(5, "特選コード").toString(), S("001") + QString(197, QLatin1Char('0')));
    EXPECT_EQ(deleteRows(), 0);
}

// A write the database refuses is shown by its error, rolls the whole save back and leaves the fields as typed; in
// new mode the number taken stays spent and the retry stores under the next one, coded by that one.
TEST_F(RecordWindow, AFailedWriteKeepsTheFieldsAndTheRetryTakesTheNextNumber)
{
    db.Execute(S("UPDATE 共通定義マスタ SET 物件番号=40"));
    db.Execute(S("CREATE TRIGGER refuse BEFORE INSERT ON B_物件 BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    OpenList();
    Type("txtBukken", S("Nakano"));
    Script().Expect(S("エラー番号："), Mb::OK);
    Register();
    ASSERT_EQ(Script().Texts().size(), 1) << Asked().toStdString();
    EXPECT_EQ(Script().History().last().style & Mb::Exclamation, Mb::Exclamation);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 0);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 物件分類変更履歴")).toInt(), 0);
    EXPECT_EQ(w->Form().mEditMode, 1);
    EXPECT_EQ(Shown(S("txtBukkenNo")), S("40"));
    EXPECT_EQ(Shown(S("txtBukkenCode")), S(""));
    EXPECT_EQ(Shown(S("txtBukken")), S("Nakano"));

    db.Execute(S("DROP TRIGGER refuse"));
    Register();
    ASSERT_EQ(Script().Texts().size(), 1) << Asked().toStdString();
    EXPECT_EQ(Stored(41, "物件名").toString(), S("Nakano"));
    EXPECT_EQ(Stored(41, "物件コード").toString(), S("41"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 1);
}

// A stored delivery date that has passed is shown without its date, 期日指定 or an empty timing as 即時, and the
// next 登録 stores what is shown; a date of today is still shown.
TEST_F(RecordWindow, PassedDeliveryDateIsDroppedAndTheNextRegisterStoresWhatIsShown)
{
    struct Case
    {
        const char *stored, *timing, *year, *timingShown, *storedAfter;
    };
    const Case cases[] = {{"2024/05/02", "期日指定", "", "即時", ""},
                          {"2024/05/02", "", "", "即時", ""},
                          {"2024/05/02", "相談", "", "相談", ""},
                          {"2024/05/03", "期日指定", "2024", "期日指定", "2024/05/03"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.timing);
        StoreHouse(5);
        db.Execute(S("UPDATE B_物件 SET 引渡年月=?, 引渡時期=? WHERE 物件番号=5"), {S(c.stored), S(c.timing)});
        OpenSingle(5);
        EXPECT_EQ(Shown(S("txtHikiY")), S(c.year));
        EXPECT_EQ(Shown(S("txtHikiJiki")), S(c.timingShown));
        Register();
        EXPECT_EQ(Stored(5, "引渡年月").toString(), S(c.storedAfter));
        EXPECT_EQ(Stored(5, "引渡時期").toString(), S(c.timingShown));
        w->close();
        EstWinTest::Settle();
        db.Execute(S("DELETE FROM B_物件"));
        db.Execute(S("DELETE FROM B_物件接道"));
        db.Execute(S("DELETE FROM 諸費用マスタ"));
    }
    EXPECT_TRUE(Script().Texts().isEmpty()) << Asked().toStdString();
}

// The part of the month is a pick list of its own, not a combo laid over a box: picked and left with the mouse it
// stays in its place and in the Tab order, in every property the window shows, and a new property stores the date.
TEST_F(RecordWindow, PartOfTheMonthStaysAfterItIsLeftAndANewPropertyStoresTheDeliveryDate)
{
    StoreHouse(1);
    StoreHouse(2);
    db.Execute(S("UPDATE 共通定義マスタ SET 物件番号=40"));
    OpenList();
    DoubleClickRow(1);
    auto *part = w->Widgets().As<QComboBox>(S("cobHiki"));
    auto *month = w->Widgets().As<QLineEdit>(S("txtHikiM"));
    const QRect place = part->geometry();
    ClickAndType("txtHikiY", "2027");
    ClickAndType("txtHikiM", "4");
    PickWithMouse("cobHiki", S("中旬"));
    QTest::mouseClick(month, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Focused(month));
    EXPECT_TRUE(part->isVisible());
    EXPECT_EQ(part->geometry(), place);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), part);
    Register();
    EXPECT_EQ(Stored(1, "引渡年月").toString(), S("2027/04/20")) << Asked().toStdString();

    DoubleClickRow(2);
    ASSERT_EQ(Shown(S("txtBukkenNo")), S("2"));
    EXPECT_TRUE(part->isVisible());
    Press("pbOperator(0)");
    ASSERT_EQ(w->Form().mEditMode, 1);
    EXPECT_TRUE(part->isVisible());
    ClickAndType("txtHikiY", "2027");
    ClickAndType("txtHikiM", "4");
    PickWithMouse("cobHiki", S("下旬"));
    ClickAndType("txtBukken", "Nakano");
    Register();
    EXPECT_TRUE(Script().Texts().isEmpty()) << Asked().toStdString();
    EXPECT_EQ(Stored(40, "引渡年月").toString(), S("2027/04/30"));
}

// 物件公開: the ribbon down is the option stored; with the down one clicked up none is, and 0 is stored.
TEST_F(RecordWindow, PublicationOptionStoredIsTheRibbonDown)
{
    StoreHouse(5);
    db.Execute(S("UPDATE B_物件 SET 公開オプション=2 WHERE 物件番号=5"));
    OpenSingle(5);
    for (const auto &[ribbon, stored] : {std::pair{2, 0}, std::pair{3, 3}}) {
        SCOPED_TRACE(ribbon);
        QTest::mouseClick(w->Widgets().W(QStringLiteral("rbnBukkenKoukai(%1)").arg(ribbon)), Qt::LeftButton);
        QCoreApplication::processEvents();
        Register();
        EXPECT_EQ(Stored(5, "公開オプション").toInt(), stored);
        EXPECT_EQ(w->Form().mKoukaiOption, stored);
    }
    EXPECT_TRUE(Script().Texts().isEmpty()) << Asked().toStdString();
}

// 登録 in the list window reloads the list with the saved values and keeps the cursor on the property saved.
TEST_F(RecordWindow, RegisterInTheListWindowReloadsTheListOnTheSavedProperty)
{
    for (qint32 no : {1, 2, 3})
        StoreHouse(no, QStringLiteral("物件%1").arg(no));
    OpenList();
    auto *grid = w->Widgets().As<cGridView>(S("VSFlexGrid1"));
    ASSERT_EQ(grid->Rows(), 4);
    DoubleClickRow(2);
    const QString no = Shown(S("txtBukkenNo"));
    ASSERT_FALSE(no.isEmpty());
    Type("txtBukken", S("Renamed"));
    Register();
    ASSERT_TRUE(Script().Texts().isEmpty()) << Asked().toStdString();
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), grid->ColIndex(S("物件番号"))), no);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), grid->ColIndex(S("物件名"))), S("Renamed"));
    EXPECT_EQ(w->Form().mEditMode, 2);
    EXPECT_EQ(Shown(S("txtBukkenNo")), no);
}
