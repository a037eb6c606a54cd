// The property master's half of 登録 and 削除 on each answer of the store, clicked as the user does in the list
// window: a write that stood shows in the reloaded list with the cursor on it; one the store stopped or that failed
// is told and the list refreshed, the fields as the user typed them; a question answered No, or a refusal before
// any write, leaves the list alone.
#include "data/cDatabase.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using TestSupport::S;
using TestSupport::Script;

namespace {

// The duplicate-check window, open while the command runs: each time it is brought up to date.
struct OpenDuplicateCheck : IEstOverlap
{
    bool loaded = false;
    int shown = 0;
    bool IsLoaded() override { return loaded; }
    void SetSyubetu(int) override {}
    void ShowOverlap() override { ++shown; }
    void ShowRequiredSettings(int) override {}
};

class StoreAnswersWindow : public EstWinTest::Fixture
{
protected:
    OpenDuplicateCheck overlap;
    cDatabase other;
    fEstMastEx *w = nullptr;

    void SetUp() override
    {
        Fixture::SetUp();
        other = TestSupport::OtherComputer();
        EstNeighbours().overlap = &overlap;
    }
    void TearDown() override
    {
        EstNeighbours().overlap = nullptr;
        Fixture::TearDown();
    }
    // Properties A1 to A3 stored, the list window opened on them and A2 opened from the list for editing, with the
    // duplicate-check window open beside it.
    void OpenA2()
    {
        for (const char *table : {"B_物件", "B_物件接道", "諸費用マスタ"})
            db.Execute(S("DELETE FROM %1").arg(S(table)));
        for (int no = 1; no <= 3; ++no)
            StoreProperty(no, 0, QStringLiteral("A%1").arg(no));
        db.Execute(S("UPDATE B_物件 SET 登録日='24/05/01'"));
        gCurrentSyubetu = 0;
        EstWinTest::ShowListPane();
        w = cSingleWindow<fEstMastEx>::Open();
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        auto *grid = Grid();
        const int row = int(w->FindListRow(2, -1));
        ASSERT_GT(row, 0);
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, grid->LogicalOf(Col("物件名")))).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        ASSERT_EQ(w->Form().Text(S("txtBukkenNo")), S("2"));
        ASSERT_EQ(w->Form().mEditMode, 2);
        overlap.loaded = true;
        overlap.shown = 0;
    }
    void Close()
    {
        overlap.loaded = false;
        w->close();
        EstWinTest::Settle();
    }
    cGridView *Grid() { return w->Widgets().As<cGridView>(S("VSFlexGrid1")); }
    int Col(const char *name) { return Grid()->ColIndex(S(name)); }
    // The listed properties as "number:name", in the list's order.
    QStringList Listed()
    {
        QStringList out;
        for (int r = 1; r < Grid()->Rows(); ++r)
            out << Grid()->TextMatrix(r, Col("物件番号")) + u':' + Grid()->TextMatrix(r, Col("物件名"));
        return out;
    }
    QLineEdit *Box(const char *name) { return w->Widgets().As<QLineEdit>(S(name)); }
    // A click into the box and keys typed at the end of its text.
    void TypeInto(const char *name, const char *keys)
    {
        QLineEdit *box = Box(name);
        ASSERT_NE(box, nullptr) << name;
        QTest::mouseClick(box, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), S(keys));
        QCoreApplication::processEvents();
    }
    void Click(const char *button)
    {
        QTest::mouseClick(w->Widgets().As<QPushButton>(S(button)), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Another computer adds A9 meanwhile: the list shows it only once it is read again.
    void OtherAddsA9()
    {
        other.Execute(
            S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 特選コード, 特色コード) VALUES (9, 0, 0, "
              "'A9', ?, ?)"),
            {QString(200, QLatin1Char('0')), QString(200, QLatin1Char('0'))});
        EstTest::StoreSideRows(other, 9);
    }
};

struct CommandAnswer
{
    const char *name;
    std::function<void(cDatabase &db, cDatabase &other)> before; // after A2 is opened and edited
    QList<std::pair<const char *, int>> boxes;                   // what is asked and told, with the answers
    QStringList listed;                                          // the list afterwards
    const char *stored;                                          // A2's stored name afterwards, "" when gone
};

QString StoredNameOfA2(cDatabase &db)
{
    return db.Scalar(S("SELECT 物件名 FROM B_物件 WHERE 物件番号=2")).toString();
}
} // namespace

TEST_F(StoreAnswersWindow, RegisterActsOnEachAnswer)
{
    const QStringList before = {S("1:A1"), S("2:A2"), S("3:A3")};
    const CommandAnswer answers[] = {
        {"stood", [](cDatabase &, cDatabase &) {}, {}, {S("1:A1"), S("2:A2x"), S("3:A3"), S("9:A9")}, "A2x"},
        // A check's question answered No: nothing is written, the list not read again.
        {"refused", [](cDatabase &, cDatabase &) {}, {{"引渡年月日が全て入力されていません。", Mb::No}}, before, "A2"},
        {"gone",
         [](cDatabase &, cDatabase &o) { o.Execute(S("DELETE FROM B_物件 WHERE 物件番号=2")); },
         {{"物件番号が違います！！", Mb::OK}},
         {S("1:A1"), S("3:A3"), S("9:A9")},
         ""},
        {"saved elsewhere",
         [](cDatabase &, cDatabase &o) { o.Execute(S("UPDATE B_物件 SET 物件名='B2' WHERE 物件番号=2")); },
         {{"他のコンピュータ", Mb::OK}},
         {S("1:A1"), S("2:B2"), S("3:A3"), S("9:A9")},
         "B2"},
        {"failed",
         [](cDatabase &d, cDatabase &) {
             d.Execute(S("CREATE TEMP TRIGGER held BEFORE UPDATE ON main.B_物件 BEGIN SELECT RAISE(ABORT, 'locked'); "
                         "END"));
         },
         {{"エラー番号：", Mb::OK}},
         {S("1:A1"), S("2:A2"), S("3:A3"), S("9:A9")},
         "A2"},
    };
    for (const CommandAnswer &a : answers) {
        SCOPED_TRACE(a.name);
        OpenA2();
        ASSERT_EQ(Listed(), before);
        const bool refused = QByteArray(a.name) == "refused";
        TypeInto(refused ? "txtHikiY" : "txtBukken", refused ? "2027" : "x");
        QWidget *left = QApplication::focusWidget();
        OtherAddsA9();
        a.before(db, other);
        for (const auto &[text, answer] : a.boxes)
            Script().Expect(S(text), answer);
        Click("pbOperator(4)");
        db.Execute(S("DROP TRIGGER IF EXISTS temp.held"));

        EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
        EXPECT_TRUE(Script().Unexpected().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
        EXPECT_EQ(Listed(), a.listed);
        EXPECT_EQ(StoredNameOfA2(db), S(a.stored));
        if (a.boxes.isEmpty()) {
            // The cursor stays on the property saved, and what was saved is what the window holds as stored: 新規
            // asks nothing about unsaved changes.
            EXPECT_EQ(Grid()->CellValue(Grid()->Row(), Col("物件番号")).toInt(), 2);
            EXPECT_EQ(overlap.shown, 1);
            Click("pbOperator(0)");
            EXPECT_TRUE(Script().Unexpected().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
            EXPECT_EQ(w->Form().mEditMode, 1);
        } else {
            // The fields keep what the user typed, and the focus goes back to the field the user left.
            EXPECT_EQ(w->Form().mEditMode, 2);
            EXPECT_EQ(Box(refused ? "txtHikiY" : "txtBukken")->text(), S(refused ? "2027" : "A2x"));
            EXPECT_EQ(QApplication::focusWidget(), left);
            EXPECT_EQ(overlap.shown, 0);
        }
        Close();
    }
}

TEST_F(StoreAnswersWindow, DeleteActsOnEachAnswer)
{
    const QStringList before = {S("1:A1"), S("2:A2"), S("3:A3")};
    const CommandAnswer answers[] = {
        {"stood",
         [](cDatabase &, cDatabase &) {},
         {{"選択された物件情報を削除します。", Mb::Yes}},
         {S("1:A1"), S("3:A3"), S("9:A9")},
         ""},
        {"refused", [](cDatabase &, cDatabase &) {}, {{"選択された物件情報を削除します。", Mb::No}}, before, "A2"},
        // The store found nothing to delete or failed: the window tells and leaves the list and the form alone.
        {"gone",
         [](cDatabase &, cDatabase &o) { o.Execute(S("DELETE FROM B_物件 WHERE 物件番号=2")); },
         {{"選択された物件情報を削除します。", Mb::Yes}, {"物件番号が違います！！", Mb::OK}},
         before,
         ""},
        {"failed",
         [](cDatabase &d, cDatabase &) {
             d.Execute(S("CREATE TEMP TRIGGER held BEFORE DELETE ON main.B_物件 BEGIN SELECT RAISE(ABORT, 'locked'); "
                         "END"));
         },
         {{"選択された物件情報を削除します。", Mb::Yes}, {"エラー番号：", Mb::OK}},
         before,
         "A2"},
    };
    for (const CommandAnswer &a : answers) {
        SCOPED_TRACE(a.name);
        OpenA2();
        OtherAddsA9();
        a.before(db, other);
        for (const auto &[text, answer] : a.boxes)
            Script().Expect(S(text), answer);
        Click("pbOperator(3)");
        db.Execute(S("DROP TRIGGER IF EXISTS temp.held"));

        EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
        EXPECT_TRUE(Script().Unexpected().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
        EXPECT_EQ(Listed(), a.listed);
        EXPECT_EQ(StoredNameOfA2(db), S(a.stored));
        const bool stood = QByteArray(a.name) == "stood";
        // A delete that stood leaves a new form; otherwise the property stays on show.
        EXPECT_EQ(w->Form().mEditMode, stood ? 1 : 2);
        EXPECT_EQ(Box("txtBukkenNo")->text(), stood ? QString() : S("2"));
        EXPECT_EQ(overlap.shown, stood ? 1 : 0);
        Close();
    }
}

// A copy that stood takes its source's map position (after the question) before the list shows it with the cursor
// on the copy.
TEST_F(StoreAnswersWindow, ACopyThatStoodTakesItsSourcesMapBeforeTheListShowsIt)
{
    OpenA2();
    db.Execute(S("INSERT INTO 緯度経度マスタ (物件ID, 分類ID, 名称, 緯度, 経度) VALUES (2, 1, 'A2', 35, 139)"));
    db.Execute(S("UPDATE 共通定義マスタ SET 物件番号=10"));
    Click("pbOperator(2)");
    ASSERT_EQ(w->Form().mEditMode, 3);
    ASSERT_EQ(Box("txtBukkenNo")->text(), S("2"));
    Script().Expect(S("緯度経度情報もコピーしますか？"), Mb::Yes);
    Click("pbOperator(4)");
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
    EXPECT_TRUE(Script().Unexpected().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 緯度経度マスタ WHERE 物件ID=10 AND 緯度=35")).toInt(), 1);
    EXPECT_EQ(Listed(), (QStringList{S("1:A1"), S("2:A2"), S("3:A3"), S("10:A2")}));
    EXPECT_EQ(Grid()->CellValue(Grid()->Row(), Col("物件番号")).toInt(), 10);
    EXPECT_EQ(Box("txtBukkenNo")->text(), S("10"));
    EXPECT_EQ(overlap.shown, 1);
}

// A new property the store cannot number (the counter row gone on the other computer) is refused after its box:
// nothing is written, the list is not read again, and the field the user left has the focus again with what was
// typed.
TEST_F(StoreAnswersWindow, ANewPropertyTheStoreCannotNumberLeavesTheUserInTheFieldTheyLeft)
{
    OpenA2();
    Click("pbOperator(0)");
    ASSERT_EQ(w->Form().mEditMode, 1);
    TypeInto("txtBukken", "B");
    QWidget *left = QApplication::focusWidget();
    ASSERT_NE(left, nullptr);
    OtherAddsA9();
    other.Execute(S("DELETE FROM 共通定義マスタ"));
    Script().Expect(S("共通定義マスタが異常です！！"), Mb::OK);
    Click("pbOperator(4)");
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
    EXPECT_TRUE(Script().Unexpected().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 4);
    EXPECT_EQ(Listed(), (QStringList{S("1:A1"), S("2:A2"), S("3:A3")}));
    EXPECT_EQ(w->Form().mEditMode, 1);
    EXPECT_EQ(Box("txtBukken")->text(), S("B"));
    EXPECT_EQ(QApplication::focusWidget(), left);
    EXPECT_EQ(overlap.shown, 0);
    Close();
}
