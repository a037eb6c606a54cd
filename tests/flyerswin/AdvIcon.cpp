// The feature icon window as a user meets it: kinds, flags, names, icons by dialog, key and drop, and the save
// offered when it closes.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cRowStamp.h"
#include "data/mLogData.h"
#include "flyers/windows/fAdvIconEx.h"
#include "support/FeatureIcons.h"
#include "support/LogTest.h"
#include "support/OtherComputer.h"
#include "support/ShippedMasters.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cIconCellDelegate.h"
#include "ui/dItemsEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
using TestSupport::ReadBytes;
using TestSupport::S;
using TestSupport::Script;
using TestSupport::WriteBytes;
using TestSupport::WriteIcon;
using C = fAdvIconEx::Col;

class AdvIcon : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    std::unique_ptr<fAdvIconEx> w;
    QString chosen = gAppPath + S("picked/a.ICO");

    void SetUp() override
    {
        TestSupport::ClearShippedMasters(cDatabase(MainDb::Acquire()));
        cImageObject::Program().SetICONSourcePath(S("B_Icon/"));
        cImageObject::Program().SetTEMPSourcePath(S("B_Temp/"));
        QDir().mkpath(gAppPath + S("B_Icon"));
        QDir().mkpath(gAppPath + S("B_Temp"));
        mShellTv::LoadKindMaster(db);
        db.Execute(S("DELETE FROM 特色マスタ"));
        Feature(0, 1, S("駅近"), 1);
        Feature(0, 3, S("Park"), 2, true);
        Feature(2, 1, S("角地"), 1);
        WriteIcon(Icon("k3.ico"), Qt::red);
        WriteIcon(chosen, Qt::green);
    }
    void Feature(int kind, int no, const QString &name, int order, bool flag = false)
    {
        TestSupport::AddFeature(db, kind, no, name, order, flag);
    }
    static QString Icon(const char *name) { return gAppPath + S("B_Icon/") + S(name); }
    void Open(int category = 0, int position = 0, bool right = true)
    {
        w = std::make_unique<fAdvIconEx>();
        ASSERT_TRUE(w->Open(category, position, right));
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    cGridView *Grid() const { return w->List(); }
    QString Text(int row, int col) const { return Grid()->TextMatrix(row, col); }
    bool Ticked(int row) const { return Grid()->CellValue(row, C::cVisible).toBool(); }
    bool HasPicture(int row) const
    {
        return !Grid()->GridModel()->Picture(row - 1, Grid()->LogicalOf(C::cTag)).isNull();
    }
    void Key(int row, int col, Qt::Key key)
    {
        Grid()->SetCurrentCell(row, col);
        QTest::keyClick(Grid(), key);
    }
    QPoint CellCentre(int row, int col) const
    {
        return Grid()->visualRect(Grid()->model()->index(row - 1, Grid()->LogicalOf(col))).center();
    }
    // Drags files over a row and drops them; whether the drop was taken.
    bool Drop(const QStringList &files, int row)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &f : files)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        const QPoint at = CellCentre(row, C::cName);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Grid()->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Grid()->viewport(), &move);
        if (!move.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Grid()->viewport(), &drop);
        return drop.isAccepted();
    }
    // The name dialog, once it opens, gets the text and OK.
    static void Answer(const QString &text)
    {
        QTimer::singleShot(0, [text] {
            auto *dlg = qobject_cast<dItemsEdit *>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->findChild<QLineEdit *>(S("txtName"))->setText(text);
            QTest::mouseClick(dlg->findChild<QPushButton *>(S("pbOK")), Qt::LeftButton);
        });
    }
    QStringList Rows() const
    {
        QStringList out;
        cRecordset rs = db.OpenRecordset(
            S("SELECT 種別番号, 特色No, 特色名称, チラシ表示 FROM 特色マスタ ORDER BY 種別番号, 特色No"));
        for (; !rs.Eof(); rs.MoveNext())
            out << S("%1/%2 %3 %4")
                       .arg(rs.Text(S("種別番号")), rs.Text(S("特色No")), rs.Text(S("特色名称")),
                            rs.Text(S("チラシ表示")));
        return out;
    }
    void Close() { QTest::mouseClick(w->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton); }
    void ChooseKind(int kind)
    {
        TestSupport::chooseInList(w->findChild<QComboBox *>(S("cboSyubetu")), gKindTable[kind].種別);
    }
};

TEST_F(AdvIcon, TheFlyerWindowsCategoryAndKindChooseTheFirstKind)
{
    const int cases[][3] = {{0, 0, 0}, {0, 2, 2},  {0, 3, -1},  {1, 0, 3},
                            {1, 1, 4}, {1, 2, -1}, {-1, 0, -1}, {2, 1, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(fAdvIconEx::FirstKind(c[0], c[1]), c[2]) << c[0] << ',' << c[1];

    Open(0, 0);
    EXPECT_EQ(w->windowTitle(), S("チラシアイコン設定"));
    auto *kinds = w->findChild<QComboBox *>(S("cboSyubetu"));
    ASSERT_EQ(kinds->count(), 5);
    EXPECT_EQ(kinds->itemText(0), gKindTable[0].種別);
    ASSERT_EQ(Grid()->Rows(), 3);
    EXPECT_EQ(Text(0, C::cTag), S("アイコン"));
    EXPECT_EQ(Text(0, C::cName), S("特色名称"));
    EXPECT_EQ(Text(0, C::cVisible), S("チラシ表示"));
    for (int c = C::cKey; c <= C::cOrder; ++c)
        EXPECT_TRUE(Grid()->ColHidden(c)) << c;
    EXPECT_EQ(Text(1, C::cName), S("駅近"));
    EXPECT_FALSE(HasPicture(1));
    EXPECT_TRUE(HasPicture(2));
    EXPECT_EQ(Grid()->GridModel()->Picture(1, Grid()->LogicalOf(C::cTag)).size(), QSize(32, 32));
    EXPECT_TRUE(Ticked(2));
    EXPECT_EQ(Grid()->Row(), 1);
    EXPECT_EQ(Grid()->Col(), int(C::cName));

    // A position the category does not have selects no kind: the list shows its heading until one is chosen.
    Open(1, 2);
    kinds = w->findChild<QComboBox *>(S("cboSyubetu"));
    EXPECT_EQ(kinds->currentIndex(), -1);
    EXPECT_EQ(Grid()->Rows(), 1);
    ChooseKind(2);
    ASSERT_EQ(Grid()->Rows(), 2);
    EXPECT_EQ(w->focusWidget(), Grid());
    EXPECT_EQ(Text(1, C::cName), S("角地"));
}

TEST_F(AdvIcon, FlagsStopAtTwelveAndStayAcrossKinds)
{
    for (int i = 4; i <= 14; ++i)
        Feature(0, i, S("f%1").arg(i), i, true);
    Open();
    ASSERT_EQ(Grid()->Rows(), 14);
    // 駅近 would be the thirteenth.
    Script().Expect(S("チラシ印刷に表示できるアイコンは各種別１２個までです。\r\nこれ以上選択できません。"), Mb::OK);
    Key(1, C::cVisible, Qt::Key_Space);
    EXPECT_FALSE(Ticked(1));
    // A click on a ticked flag takes it off; then the Space ticks 駅近.
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(3, C::cVisible));
    EXPECT_FALSE(Ticked(3));
    Key(1, C::cVisible, Qt::Key_Space);
    EXPECT_TRUE(Ticked(1));

    // A flag ticked in kind 2 is still ticked after a visit to kind 0.
    ChooseKind(2);
    Key(1, C::cVisible, Qt::Key_Space);
    ChooseKind(0);
    ChooseKind(2);
    EXPECT_TRUE(Ticked(1));

    // No writes nothing.
    const QStringList rows = Rows();
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::No);
    Close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Script().History().last().title, S("チラシアイコン設定"));
}

TEST_F(AdvIcon, ANameIsChangedThroughTheDialogAndSavedOnClosing)
{
    gLoggingEnabled = true;
    Open();
    // Differing only in letter case, the name is not taken.
    Answer(S("PARK"));
    Key(2, C::cName, Qt::Key_F2);
    EXPECT_EQ(Text(2, C::cName), S("Park"));
    EXPECT_FALSE(w->Items().HasChanges());
    // A double-click on the name opens the same dialog.
    Answer(S("公園"));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(2, C::cName));
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(2, C::cName));
    EXPECT_EQ(Text(2, C::cName), S("公園"));
    // Cancel at the question keeps the window with its edits, the close box too.
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Cancel);
    w->close();
    EXPECT_TRUE(w->isVisible());

    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Yes);
    Close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(TestSupport::SameList(Rows(), {S("0/1 駅近 0"), S("0/3 公園 -1"), S("2/1 角地 0")}));
    ASSERT_EQ(gTokusyokuTable[0].size(), 2);
    EXPECT_EQ(gTokusyokuTable[0][1].名称, S("公園"));
    EXPECT_TRUE(TestSupport::SameList(TestSupport::LogRows(), {S("保存|チラシ印刷|アイコン設定")}));
    // The icon stayed where it was.
    EXPECT_TRUE(QFileInfo::exists(Icon("k3.ico")));
}

// Another computer renamed a feature of another kind after the window read them: the close's save writes no name
// or flag of the window's older copy and says so, the window stays with its edit; opened again, the save goes
// through and keeps the other computer's name.
TEST_F(AdvIcon, AnotherComputersSaveOfAFeatureStands)
{
    cDatabase other = TestSupport::OtherComputer();
    Open();
    Answer(S("公園"));
    Key(2, C::cName, Qt::Key_F2);
    other.Execute(S("UPDATE 特色マスタ SET 特色名称='角地南' WHERE 種別番号=2 AND 特色No=1"));
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Yes);
    Script().Expect(S("他のコンピュータ"), Mb::OK);
    Close();
    EXPECT_EQ(Script().Texts().last(), cRowStamp::ChangedText(S("特色"), S("保存"), S("この画面を開き直して")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Text(2, C::cName), S("公園"));
    EXPECT_TRUE(TestSupport::SameList(Rows(), {S("0/1 駅近 0"), S("0/3 Park -1"), S("2/1 角地南 0")}));

    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::No);
    Close();
    Open();
    Answer(S("公園"));
    Key(2, C::cName, Qt::Key_F2);
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Yes);
    Close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(TestSupport::SameList(Rows(), {S("0/1 駅近 0"), S("0/3 公園 -1"), S("2/1 角地南 0")}));
}

TEST_F(AdvIcon, IconsByTheDialogTheKeysAndDrops)
{
    Open();
    // The program's own icon names are refused in any letter case; so is a file that is no picture.
    Script().ExpectText(S("駅近のアイコン選択"), gAppPath + S("B_ICON/K1.ICO"));
    Script().Expect(S("そのアイコンは使用中のため選択できません。"), Mb::OK);
    Key(1, C::cTag, Qt::Key_Insert);
    const QString bad = gAppPath + S("picked/bad.ico");
    WriteBytes(bad, "text");
    Script().ExpectText(S("駅近のアイコン選択"), bad);
    Script().Expect(S("ファイルのロードに失敗しました。\r\nアイコンファイルではない可能性があります。"), Mb::OK);
    Key(1, C::cTag, Qt::Key_Insert);
    EXPECT_FALSE(HasPicture(1));
    EXPECT_FALSE(w->Items().HasChanges());

    // The "..." button of the current icon cell opens the dialog too.
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(1, C::cTag));
    const QRect cell = Grid()->visualRect(Grid()->model()->index(0, Grid()->LogicalOf(C::cTag)));
    Script().ExpectText(S("駅近のアイコン選択"), chosen);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cIconCellDelegate::ButtonRect(cell).center());
    EXPECT_TRUE(HasPicture(1));
    // A cancelled dialog changes nothing.
    Script().ExpectText(S("駅近のアイコン選択"), S("<cancel>"));
    Key(1, C::cTag, Qt::Key_Insert);
    EXPECT_TRUE(w->isEnabled());
    // Removed again, the added icon leaves nothing to save.
    Script().Expect(S("このアイコンを削除します。よろしいですか？"), Mb::Yes);
    Key(1, C::cTag, Qt::Key_Delete);
    EXPECT_FALSE(HasPicture(1));
    EXPECT_FALSE(w->Items().HasChanges());

    // Two files, or one without ".ico" in its name, are refused; "a.ICO" is taken on the row under the pointer.
    EXPECT_FALSE(Drop({chosen, chosen}, 1));
    EXPECT_FALSE(Drop({gAppPath + S("picked/a.png")}, 1));
    EXPECT_TRUE(Drop({chosen}, 1));
    EXPECT_TRUE(HasPicture(1));
    EXPECT_EQ(Grid()->Row(), 1);
    // A drop on a row with an icon asks first.
    Script().Expect(S("既にアイコンが登録されています。上書きしてもよろしいですか？"), Mb::No);
    Drop({chosen}, 2);
    EXPECT_EQ(w->Items().Kind(0)->Item(S("1"))->Using(), 0);

    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Yes);
    Close();
    EXPECT_EQ(ReadBytes(Icon("k1.ico")), ReadBytes(chosen));
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_TRUE(QDir(gAppPath + S("B_Temp")).isEmpty());
}

TEST_F(AdvIcon, AFailedSaveShowsTheErrorAndKeepsTheWindowWithItsEdits)
{
    Clock::Set(QDateTime(QDate(2024, 5, 1), QTime(10, 30)));
    gLoggingEnabled = true;
    const QByteArray k3 = ReadBytes(Icon("k3.ico"));
    Open();
    // 駅近 gets an icon (step 1), Park's is copied to B_Temp (step 2) and removed (step 3, which fails).
    Script().ExpectText(S("駅近のアイコン選択"), chosen);
    Key(1, C::cTag, Qt::Key_Insert);
    Script().Expect(S("このアイコンを削除します。よろしいですか？"), Mb::Yes);
    Key(2, C::cTag, Qt::Key_Delete);
    int steps = 0;
    cImageObject::SetFileStepHook([&](const QString &, const QString &) { return ++steps == 3; });
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Yes);
    Script().Expect(S("75\r\n"), Mb::OK);
    Close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(ReadBytes(Icon("k3.ico")), k3);
    EXPECT_TRUE(QDir(gAppPath + S("B_Temp")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Icon("k1.ico")));
    EXPECT_TRUE(w->Items().HasChanges());
    EXPECT_TRUE(HasPicture(1));
    EXPECT_FALSE(HasPicture(2));
    EXPECT_TRUE(TestSupport::LogRows().isEmpty());

    cImageObject::SetFileStepHook({});
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Yes);
    Close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(QFileInfo::exists(Icon("k3.ico")));
    EXPECT_EQ(ReadBytes(Icon("k1.ico")), ReadBytes(chosen));
    EXPECT_EQ(ReadBytes(gAppPath + S("B_Temp/20240501103000_k3.ico")), k3);
    EXPECT_EQ(TestSupport::LogRows().size(), 1);
}

TEST_F(AdvIcon, WithoutTheEditRightNothingChangesAndClosingAsksNothing)
{
    Open(0, 0, false);
    Key(1, C::cVisible, Qt::Key_Space);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(2, C::cVisible));
    Key(2, C::cTag, Qt::Key_Delete);
    Key(1, C::cTag, Qt::Key_Insert);
    Key(1, C::cName, Qt::Key_F2);
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(1, C::cName));
    EXPECT_FALSE(Drop({chosen}, 1));
    EXPECT_FALSE(Ticked(1));
    EXPECT_TRUE(Ticked(2));
    EXPECT_TRUE(HasPicture(2));
    EXPECT_FALSE(w->Items().HasChanges());
    // No dialog opened over the window.
    EXPECT_EQ(QApplication::activeModalWidget(), w.get());
    Close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Script().History().isEmpty());
}

TEST_F(AdvIcon, AnUnreadableFeatureMasterShowsTheErrorAndOpensNoWindow)
{
    db.Execute(S("DROP TABLE 特色マスタ"));
    Script().Expect(QString(), Mb::OK);
    fAdvIconEx::ShowIconWindow(nullptr, 0, 0, true);
    ASSERT_EQ(Script().History().size(), 1);
    EXPECT_TRUE(Script().History()[0].style & Mb::Critical);
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<fAdvIconEx *>(top) && top->isVisible());
}

} // namespace
