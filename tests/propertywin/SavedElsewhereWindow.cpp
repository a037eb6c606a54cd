// Two property masters on one property, standing for two computers: the later save of a copy read before the
// other's save is refused with a message, the earlier save stays stored and the typed values stay on screen.
#include "core/TvError.h"
#include "core/TvFile.h"
#include "data/cRowStamp.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/ChildProcess.h"
#include "support/OtherComputer.h"
#include "support/PromptCheck.h"
#include "support/TestSupport.h"
#include "ui/cGridView.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using TestSupport::S;
using TestSupport::Script;

namespace {

class SavedElsewhereWindow : public EstWinTest::Fixture
{
protected:
    EstWinTest::Owner ownerA, ownerB;

    void SetUp() override
    {
        EstWinTest::Fixture::SetUp();
        // 物件 4, a flat at 12,800万円 in room 1203.
        StoreProperty(4, 1, S("中野ハイツ"));
        db.Execute(S("UPDATE B_物件 SET 価格=12800, 号室='1203', 登録日='24/05/01' WHERE 物件番号=4"));
    }
    fEstMastEx *Open(EstWinTest::Owner &owner)
    {
        auto *w = new fEstMastEx;
        EXPECT_NE(w->ShowSingle(4, false, &owner), -1);
        QCoreApplication::processEvents();
        return w;
    }
    static void Type(fEstMastEx *w, const char *name, const QString &text)
    {
        auto *box = w->Widgets().As<QLineEdit>(S(name));
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        QCoreApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static void Register(fEstMastEx *w)
    {
        QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbOperator(4)")), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QString Stored(const char *column)
    {
        return db.Scalar(S("SELECT %1 FROM B_物件 WHERE 物件番号=4").arg(S(column))).toString();
    }
};

const QString kChanged = cRowStamp::ChangedText(S("この物件"), S("登録"), S("物件を読み込み直して"));

TEST_F(SavedElsewhereWindow, AnUnchangedOlderCopyDoesNotPutThePriceBack)
{
    fEstMastEx *b = Open(ownerB);
    fEstMastEx *a = Open(ownerA);
    Type(a, "txtKakaku", S("12500"));
    Script().Expect(S("価格変更通知"), Mb::Yes);
    Register(a);
    ASSERT_EQ(Stored("価格"), S("12500")) << Script().Texts().join(S(" | ")).toStdString();
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 価格履歴マスタ WHERE 物件No=4")).toInt(), 1);
    const QString stamped = Stored("編集日");

    // B changed nothing and registers its older copy.
    Script().Expect(S("他のコンピュータ"), Mb::OK);
    Register(b);
    ASSERT_FALSE(Script().Texts().isEmpty());
    EXPECT_EQ(Script().Texts().last(), kChanged);
    EXPECT_EQ(Script().History().last().title, S("物件情報登録"));
    EXPECT_EQ(Stored("価格"), S("12500"));
    EXPECT_EQ(Stored("編集日"), stamped);
    EXPECT_EQ(b->Widgets().As<QLineEdit>(S("txtKakaku"))->text(), S("12,800"));
    EXPECT_EQ(a->Widgets().As<QLineEdit>(S("txtKakaku"))->text(), S("12,500"));
    EXPECT_TRUE(Script().Unexpected().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
}

// In the list window the refused save refreshes the list and leaves the detail as the user typed it.
TEST_F(SavedElsewhereWindow, TheListWindowKeepsTheTypedValuesAfterTheRefusal)
{
    gCurrentSyubetu = 1;
    fEstMastEx *w = cSingleWindow<fEstMastEx>::Open();
    ASSERT_NE(w, nullptr);
    auto *grid = w->Widgets().As<cGridView>(S("VSFlexGrid1"));
    ASSERT_EQ(grid->Rows(), 2);
    const QModelIndex first = grid->model()->index(0, grid->LogicalOf(grid->ColIndex(S("物件名"))));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
    ASSERT_EQ(w->Form().Text(S("txtBukkenNo")), S("4"));
    Type(w, "txtRoomNo", S("1204"));
    cDatabase other = TestSupport::OtherComputer();
    other.Execute(S("UPDATE B_物件 SET 確認日='24/05/03' WHERE 物件番号=4"));
    Script().Expect(S("他のコンピュータ"), Mb::OK);
    Register(w);
    EXPECT_EQ(Script().Texts(), QStringList{kChanged});
    EXPECT_EQ(w->Widgets().As<QLineEdit>(S("txtRoomNo"))->text(), S("1204"));
    EXPECT_EQ(w->Form().mEditMode, 2);
    EXPECT_EQ(Stored("号室"), S("1203"));
    EXPECT_EQ(Stored("確認日"), S("24/05/03"));
}

// The other computer: saves 物件 4's room number. 0 when stored, else the error number's last byte.
const TestSupport::ChildTaskRegistration gOtherSave("price-question-other-save", [](int) {
    int code = 0;
    Err::Catch(
        [] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            cTransaction tx(db);
            db.Execute(S("UPDATE B_物件 SET 号室='1301' WHERE 物件番号=4"));
            tx.Commit();
        },
        [&](const TvError &e) { code = int(e.Number() % 256) | 1; });
    return code;
});

// The price question left open on one computer holds up no other computer's save; the save it belongs to is
// then refused, as the other computer changed the property meanwhile, and nothing of it is stored.
TEST_F(SavedElsewhereWindow, APriceQuestionLeftOpenHoldsUpNoOtherSave)
{
    fEstMastEx *a = Open(ownerA);
    Type(a, "txtKakaku", S("12500"));
    // The other computer saves while the question is up.
    QList<int> other;
    qint64 otherMs = -1;
    const TestSupport::PromptCheck held([&](const QString &, const QString &title) {
        if (title != S("価格変更通知"))
            return;
        QElapsedTimer t;
        t.start();
        other = TestSupport::RunChildren("price-question-other-save", 1);
        otherMs = t.elapsed();
    });
    Script().Expect(S("価格変更通知"), Mb::Yes);
    Script().Expect(S("他のコンピュータ"), Mb::OK);
    Register(a);
    EXPECT_EQ(other, QList<int>({0}));
    EXPECT_LT(otherMs, 5000);
    EXPECT_EQ(Script().Texts().last(), kChanged);
    EXPECT_EQ(Stored("号室"), S("1301"));
    EXPECT_EQ(Stored("価格"), S("12800"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 価格履歴マスタ WHERE 物件No=4")).toInt(), 0);
    EXPECT_EQ(a->Widgets().As<QLineEdit>(S("txtKakaku"))->text(), S("12,500"));
    EXPECT_TRUE(Script().Unexpected().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
}

} // namespace
