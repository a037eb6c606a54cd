#include "buildings/TouTables.h"
#include "buildings/support/TouFixture.h"
#include "buildings/windows/fTouMast.h"
#include "contracts/TouNeighbours.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cRowStamp.h"
#include "data/cTransaction.h"
#include "data/mDbUtilities.h"
#include "property/windows/fEstMastEx.h"
#include "search/cSrchCall.h"
#include "support/BuildingWindows.h"
#include "support/ChildProcess.h"
#include "support/OtherComputer.h"
#include "support/PromptCheck.h"
#include "support/Windows.h"
#include "ui/ByteLimit.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"
#include "ui/cTabOrder.h"
#include "ui/mShellTvWindows.h"

#include <QAbstractItemDelegate>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QWindow>

using namespace TouTest;

namespace {
struct TouMastWindow : ::testing::Test
{
    cDatabase db = Db();
    FakeCaller caller;

    void SetUp() override { PrepareKinds(); }
    void TearDown() override
    {
        if (fTouMast *w = cSingleWindow<fTouMast>::Existing()) {
            TestSupport::AllowUnexpectedPrompts();
            delete w;
        }
        Settle();
    }
    fTouMast *Open(qint32 bukkenNo = 0, qint32 touNo = 0, int mode = 0, int kind = 0)
    {
        gCurrentSyubetu = kind;
        fTouMast *w = fTouMast::SubLoad(&caller, bukkenNo, touNo, mode, S("SELECT caller"));
        EXPECT_EQ(bukkenNo, 0);
        EXPECT_EQ(touNo, 0);
        return w;
    }
    QString Text(fTouMast *w, const char *name) { return w->As<QLineEdit>(S(name))->text(); }
    // Clicks the header of the list's column col, as the mouse does.
    static void ClickHeader(cGridView &list, int col)
    {
        QHeaderView *header = list.horizontalHeader();
        const int logical = list.LogicalOf(col);
        // Scrolled to the column for the click and back after it, as a user does.
        QScrollBar *bar = list.horizontalScrollBar();
        const int left = bar->value();
        static_cast<QAbstractItemView &>(list).scrollTo(list.model()->index(0, logical));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, 5));
        bar->setValue(left);
    }
    // Double-clicks the cell at (row, col) of the grid as the mouse does: a click, then the double click.
    static void DoubleClickCell(cGridView &grid, int row, int col)
    {
        const int logical = grid.LogicalOf(col);
        TestSupport::clickCell(&grid, row - 1, logical);
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, logical));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
    // Drags the header of column col onto the place of column to, as the mouse does.
    static void DragHeader(cGridView &grid, int col, int to)
    {
        TestSupport::DragSection(grid.horizontalHeader(), grid.LogicalOf(col), grid.LogicalOf(to));
    }
    bool TempTable(const QString &name)
    {
        return db.Scalar(S("SELECT COUNT(*) FROM sqlite_temp_master WHERE name=?"), {name}).toInt() == 1;
    }
};
} // namespace

TEST_F(TouMastWindow, FromTheMenuWithABadKindOpensKindZeroNew)
{
    caller.property = false;
    TestSupport::Script().Expect(S("種別データが異常です。『売一戸建』で表示します。"), Mb::OK);
    fTouMast *w = Open(0, 0, 0, 5);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Syubetu(), 0);
    EXPECT_EQ(w->Form().mCurrentMode, 0);
    EXPECT_EQ(w->As<QLabel>(S("pnCount"))->text(), S("0件"));
    EXPECT_EQ(gTouListQuery.SQL, S("SELECT * FROM 棟マスタ WHERE 種別=0 ORDER BY 棟番号 ASC"));
    EXPECT_EQ(w->windowTitle(), S("棟マスタ"));
    Click(w, S("pbOperator(4)"));
    Settle();
    EXPECT_FALSE(cSingleWindow<fTouMast>::Existing());
    EXPECT_EQ(caller.calls, QStringList{S("Show")});
}

TEST_F(TouMastWindow, FromThePropertyMasterOnABuildingAndBackAfterAKindChange)
{
    StoreBuilding(db, 12, 0, S("南町ハイツ"));
    StoreProperty(db, 304, 0);
    StoreProperty(db, 305, 0);
    AddMember(db, 12, 304);
    AddMember(db, 12, 305);
    gMastSortSettings[2].Items = S("価格");
    gMastSortSettings[2].Order = S("DESC");
    gMastListSource = 1;
    Clock::Set(QDateTime(QDate(2026, 1, 5), QTime(23, 59, 58)));
    gComputerName = S("営業 (2F)");
    fTouMast *w = Open(305, 12, 0, 0);
    ASSERT_TRUE(w);
    const QString work = S("棟マスタワーク_営業2F235958");
    EXPECT_EQ(w->WorkTableName(), work);
    EXPECT_TRUE(TempTable(work));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM sqlite_master WHERE name=?"), {work}).toInt(), 0);
    EXPECT_EQ(w->Form().mCurrentMode, 1);
    EXPECT_EQ(Text(w, "txtTouNo"), S("12"));
    EXPECT_EQ(w->As<QLabel>(S("pnCount"))->text(), S("2件"));
    cGridView &list = w->TouGrid();
    EXPECT_EQ(list.TextMatrix(list.Row(), list.ColIndex(S("棟番号"))), S("12"));
    cGridView &members = w->MemberGrid();
    EXPECT_EQ(members.TextMatrix(members.Row(), members.ColIndex(S("物件番号"))), S("305"));
    EXPECT_EQ(members.ColKey(1), S("選択"));

    TestSupport::chooseInList(w->As<QComboBox>(S("cmbSyubetu")), S("売土地"));
    EXPECT_EQ(w->Syubetu(), 2);
    Click(w, S("pbOperator(4)"));
    Settle();
    ASSERT_EQ(caller.calls.size(), 3);
    EXPECT_TRUE(caller.calls[0].startsWith(S("Search:SELECT B_物件.*"))) << caller.calls[0].toStdString();
    EXPECT_TRUE(caller.calls[0].contains(S("種別=2 AND 物件分類<>0")));
    EXPECT_TRUE(caller.calls[0].endsWith(S("ORDER BY 価格 DESC,物件番号 DESC")));
    EXPECT_EQ(caller.calls[1], S("Change:1"));
    EXPECT_EQ(caller.calls[2], S("Show"));
    EXPECT_FALSE(TempTable(work));
    EXPECT_EQ(gCurrentSyubetu, 2);
}

TEST_F(TouMastWindow, RecordDisplayAndLoadByNumber)
{
    db.Execute(
        S("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名, 和暦築年月, 階建) VALUES (12, 3, 'A', ' S60/12 ', -3)"));
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別) VALUES (13, 9)"));
    const QList<std::pair<int, double>> members{{1, 2980}, {2, 3050}, {3, 3020}, {4, 3000}};
    for (const auto &[no, price] : members) {
        StoreProperty(db, no, 3, no == 3 ? 1 : no == 4 ? 2 : 0, price);
        AddMember(db, 12, no);
    }
    fTouMast *w = Open(0, 0, 1, 0);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->W(S("txtTouNo"))->isEnabled());
    EXPECT_FALSE(w->W(S("txtBukkenName"))->isEnabled());
    w->activateWindow();
    auto *number = w->As<QLineEdit>(S("txtTouNo"));
    // The number typed and Enter, as a user calls a building up.
    auto enter = [&](const char *typed) {
        QTest::mouseClick(number, Qt::LeftButton);
        number->clear();
        QTest::keyClicks(number, S(typed));
        QTest::keyClick(number, Qt::Key_Return);
    };
    enter("0012");
    EXPECT_EQ(Text(w, "txtTouNo"), S("0012"));
    EXPECT_EQ(w->Syubetu(), 3);
    EXPECT_EQ(Text(w, "txtTikuY"), S("S60"));
    EXPECT_EQ(Text(w, "txtTikuM"), S("12"));
    EXPECT_EQ(Text(w, "txtKaidate"), S("-3"));
    EXPECT_EQ(Text(w, "txtKakaku(0)"), S("2,980"));
    EXPECT_EQ(Text(w, "txtKakaku(1)"), S("3,050"));
    EXPECT_EQ(Text(w, "txtSaitaKakaku"), S("3,000"));
    EXPECT_EQ(w->As<QLabel>(S("lblSaitaCount"))->text(), S("(2戸)"));
    for (const char *shown : {"frTateMen", "frTochiMen", "frKaidate"})
        EXPECT_FALSE(w->W(S(shown))->isHidden()) << shown;
    EXPECT_TRUE(w->W(S("txtKumiai"))->isHidden());
    EXPECT_TRUE(w->W(S("pbOperator(3)"))->isEnabled());
    EXPECT_EQ(w->As<QLabel>(S("pnCount"))->text(), S("2件"));

    w->Form().mInputMode = 1;
    number->setEnabled(true);
    TestSupport::Script().Expect(S("「種別」データが異常です！！"), Mb::OK);
    enter("13");
    EXPECT_EQ(TestSupport::Script().Texts().size(), 1);
    EXPECT_EQ(Text(w, "txtTouNo"), QString()); // refused: the box is emptied for the next number
    EXPECT_EQ(w->Syubetu(), 3);
}

// A building whose kind is none of the kinds, opened on it from the property master, shows its row and its members'
// figures: only the load by a typed number checks the kind.
TEST_F(TouMastWindow, ABuildingOfNoKindOpenedOnItShowsItsMembersFigures)
{
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名) VALUES (12, 9, '北町ハイツ')"));
    StoreProperty(db, 304, 0, 0, 2980);
    StoreProperty(db, 305, 0, 0, 3050);
    AddMember(db, 12, 304);
    AddMember(db, 12, 305);
    fTouMast *w = Open(305, 12, 0, 0);
    ASSERT_TRUE(w);
    EXPECT_EQ(Text(w, "txtTouNo"), S("12"));
    EXPECT_EQ(Text(w, "txtBukkenName"), S("北町ハイツ"));
    EXPECT_EQ(Text(w, "txtKakaku(0)"), S("2,980"));
    EXPECT_EQ(Text(w, "txtKakaku(1)"), S("3,050"));
    EXPECT_EQ(Text(w, "txtSaitaKakaku"), S("3,000"));
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
}

// A double click on a row of the building list shows that building with its members.
TEST_F(TouMastWindow, ADoubleClickOnTheBuildingListShowsTheBuilding)
{
    StoreBuilding(db, 1, 3, S("南ハイツ"));
    StoreBuilding(db, 2, 3, S("北ハイツ"));
    StoreProperty(db, 5, 3);
    AddMember(db, 2, 5);
    fTouMast *w = Open(0, 0, 0, 3);
    ASSERT_TRUE(w);
    w->activateWindow();
    cGridView &list = w->TouGrid();
    auto open = [&](const char *number) {
        const int row = list.FindRow(S(number), 1, list.ColIndex(S("棟番号")), false, true);
        ASSERT_GT(row, 0) << number;
        const QRect cell = list.visualRect(list.model()->index(row - 1, list.LogicalOf(list.ColIndex(S("棟物件名")))));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    };
    open("2");
    EXPECT_EQ(Text(w, "txtTouNo"), S("2"));
    EXPECT_EQ(Text(w, "txtBukkenName"), S("北ハイツ"));
    EXPECT_EQ(w->MemberGrid().Rows(), 2);
    EXPECT_TRUE(TestSupport::Script().Texts().isEmpty());

    open("1");
    EXPECT_EQ(Text(w, "txtTouNo"), S("1"));
    EXPECT_EQ(Text(w, "txtBukkenName"), S("南ハイツ"));
    EXPECT_EQ(w->MemberGrid().Rows(), 1);
}

// Another computer saved the building after the window read it: the register writes nothing and says so, and the
// typed name stays; read again, the save stands.
TEST_F(TouMastWindow, AnotherComputersSaveOfTheBuildingStands)
{
    cDatabase other = TestSupport::OtherComputer();
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名) VALUES (12, 3, 'Nakano')"));
    fTouMast *w = Open(0, 0, 1, 0);
    ASSERT_TRUE(w);
    auto *number = w->As<QLineEdit>(S("txtTouNo"));
    auto type = [&](QLineEdit *box, const char *text, Qt::Key leave) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, S(text));
        QTest::keyClick(box, leave);
    };
    type(number, "12", Qt::Key_Return);
    ASSERT_EQ(Text(w, "txtBukkenName"), S("Nakano"));
    auto *name = w->As<QLineEdit>(S("txtBukkenName"));
    type(name, "Nakano East", Qt::Key_Tab);
    other.Execute(S("UPDATE 棟マスタ SET 棟物件名='Nakano West', 更新日時='2026/01/05 14:00:00' WHERE 棟番号=12"));
    TestSupport::Script().Expect(S("他のコンピュータ"), Mb::OK);
    QTest::mouseClick(w->As<QPushButton>(S("pbOperator(2)")), Qt::LeftButton);
    ASSERT_EQ(TestSupport::Script().Texts().size(), 1);
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              cRowStamp::ChangedText(S("この棟"), S("登録"), S("棟を読み込み直して")));
    EXPECT_EQ(db.Scalar(S("SELECT 棟物件名 FROM 棟マスタ WHERE 棟番号=12")).toString(), S("Nakano West"));
    EXPECT_EQ(Text(w, "txtBukkenName"), S("Nakano East"));
    EXPECT_TRUE(w->W(S("pbOperator(2)"))->isEnabled());

    w->Form().mInputMode = 1;
    number->setEnabled(true);
    type(number, "12", Qt::Key_Return);
    type(name, "Nakano East", Qt::Key_Tab);
    QTest::mouseClick(w->As<QPushButton>(S("pbOperator(2)")), Qt::LeftButton);
    EXPECT_EQ(db.Scalar(S("SELECT 棟物件名 FROM 棟マスタ WHERE 棟番号=12")).toString(), S("Nakano East"));
    EXPECT_EQ(TestSupport::Script().Texts().size(), 1);
}

// The other computer of the two below: "delete" deletes property 9 as data maintenance does; "link" saves
// building 6 with property 11 in it.
const TestSupport::ChildTaskRegistration gTouOther("tou-other-computer", [](int) {
    const bool del = TestSupport::ReadBytes(gAppPath + S("tou-case")) == "delete";
    cDatabase db = Db();
    cTransaction tx(db);
    if (del) {
        mDbUtilities::UnlinkFromEveryTou(db, mDbUtilities::KeyList({9}), 1);
        db.Execute(S("DELETE FROM B_物件 WHERE 物件番号=9"));
    } else {
        AddMember(db, 6, 11);
        mDbUtilities::WriteTouStamp(db, 6, 1);
    }
    tx.Commit();
    return 0;
});

// A building open on one computer while the other deletes one of its properties or puts the property just added
// into another building: the register is refused with its message and no property is linked twice or after its
// delete; opened again, the building saves.
TEST_F(TouMastWindow, MembersChangedOnAnotherComputerAreNotLinked)
{
    StoreBuilding(db, 5, 1, S("Nakano"));
    StoreBuilding(db, 6, 1, S("Koenji"));
    for (int n : {9, 11, 12})
        StoreProperty(db, n, 1);
    AddMember(db, 5, 9);
    AddMember(db, 5, 12);
    auto linked = [&](qint32 no) {
        return db
            .Scalar(S("SELECT GROUP_CONCAT(棟番号) FROM (SELECT 棟番号 FROM 棟物件 WHERE 物件番号=? ORDER BY "
                      "棟番号)"),
                    {no})
            .toString();
    };
    auto registerShown = [&](fTouMast *w) {
        QTest::mouseClick(w->As<QPushButton>(S("pbOperator(2)")), Qt::LeftButton);
        Settle();
    };
    struct Case
    {
        const char *what, *message;
    };
    for (const Case &c : {Case{"delete", "開いた後に他のコンピュータ"}, Case{"link", "この物件は既に【棟番号=6】"}}) {
        SCOPED_TRACE(c.what);
        fTouMast *w = Open(0, 5, 0, 1);
        ASSERT_TRUE(w);
        w->show();
        if (QString::fromUtf8(c.what) == S("link")) {
            auto *box = w->As<QLineEdit>(S("txtBukkenNo"));
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClicks(box, S("11"));
            QTest::mouseClick(w->As<QPushButton>(S("pbBukkenAdd")), Qt::LeftButton);
        }
        TestSupport::WriteBytes(gAppPath + S("tou-case"), c.what);
        ASSERT_EQ(TestSupport::RunChildren("tou-other-computer", 1), QList<int>({0}));
        TestSupport::Script().Expect(S(c.message), Mb::OK);
        registerShown(w);
        ASSERT_FALSE(TestSupport::Script().Texts().isEmpty());
        EXPECT_TRUE(TestSupport::Script().Texts().last().contains(S(c.message)));
        EXPECT_EQ(TestSupport::Script().History().last().title, S("棟情報登録"));
        EXPECT_EQ(linked(9), QString());
        EXPECT_EQ(linked(11), QString::fromUtf8(c.what) == S("link") ? S("6") : QString());
        EXPECT_EQ(linked(12), S("5"));
        delete w;
        Settle();
    }
    // Opened again, the building saves as it now stands.
    fTouMast *w = Open(0, 5, 0, 1);
    ASSERT_TRUE(w);
    const int shown = TestSupport::Script().Texts().size();
    registerShown(w);
    EXPECT_EQ(TestSupport::Script().Texts().size(), shown);
    EXPECT_EQ(linked(12), S("5"));
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(TouMastWindow, CloseChecksAndAsks)
{
    fTouMast *w = Open();
    ASSERT_TRUE(w);
    Type(w->W(S("txtBukkenName")), S("南町"));
    TestSupport::Script().Expect(S("棟物件情報が変更されています。"), Mb::No);
    w->close();
    Settle();
    EXPECT_TRUE(cSingleWindow<fTouMast>::Existing());
    TestSupport::Script().Expect(S("棟物件情報が変更されています。"), Mb::No);
    Click(w, S("pbOperator(4)"));
    EXPECT_EQ(w->W(S("pbOperator(4)"))->property("Tag").toString(), S("終了してはいけない"));
    TestSupport::Script().Expect(S("棟物件情報が変更されています。"), Mb::Yes);
    w->close();
    Settle();
    EXPECT_FALSE(cSingleWindow<fTouMast>::Existing());
}

// The icon switch and the kind chosen come back after a close through the window frame or by 閉じる and a new
// opening.
TEST_F(TouMastWindow, TheIconSwitchAndTheKindComeBackAfterAClose)
{
    const QString cfg = gAppPath + S("B_system/B_SysCfg.ini");
    fTouMast *w = Open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->As<QCheckBox>(S("chkButtonImage"))->isChecked());
    EXPECT_EQ(w->As<QCheckBox>(S("chkButtonImage"))->text(), S("アイコン"));
    Click(w, S("chkButtonImage"));
    EXPECT_EQ(w->As<QCheckBox>(S("chkButtonImage"))->text(), S("プレビュー"));
    TestSupport::chooseInList(w->As<QComboBox>(S("cmbSyubetu")), S("売土地"));
    w->close();
    Settle();
    ASSERT_FALSE(cSingleWindow<fTouMast>::Existing());
    EXPECT_EQ(IniFile::ReadString(cfg, S("Option"), S("TouDispImageMode"), QString()), S("1"));
    EXPECT_EQ(gCurrentSyubetu, 2);

    w = Open(0, 0, 0, gCurrentSyubetu);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->As<QCheckBox>(S("chkButtonImage"))->isChecked());
    EXPECT_EQ(w->As<QComboBox>(S("cmbSyubetu"))->currentText(), S("売土地"));
    EXPECT_EQ(w->Syubetu(), 2);
    Click(w, S("chkButtonImage"));
    Click(w, S("pbOperator(4)"));
    Settle();
    ASSERT_FALSE(cSingleWindow<fTouMast>::Existing());
    EXPECT_EQ(IniFile::ReadString(cfg, S("Option"), S("TouDispImageMode"), QString()), S("0"));
    w = Open(0, 0, 0, gCurrentSyubetu);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->As<QCheckBox>(S("chkButtonImage"))->isChecked());
}

TEST_F(TouMastWindow, BuildingListSearchSortAndAlignment)
{
    const QStringList names{S("a"), S("南ハイツ"), S("b"), S("c"), S("北ハイツ")};
    for (int i = 0; i < names.size(); ++i) {
        StoreBuilding(db, i + 1, 3, names[i]);
        db.Execute(S("UPDATE 棟マスタ SET 備考=? WHERE 棟番号=?"), {QString::number(5 - i), i + 1});
    }
    fTouMast *w = Open(0, 0, 0, 3);
    ASSERT_TRUE(w);
    cGridView &list = w->TouGrid();
    EXPECT_EQ(w->As<QLabel>(S("pnTouCount"))->text(), S("5件"));
    Type(w->W(S("txtSearch")), S("ハイツ"));
    QList<int> walk;
    for (int i = 0; i < 3; ++i) {
        Click(w, S("pbSearchName"));
        walk << list.Row();
    }
    // Enter in the box searches on as the button does.
    QTest::keyClick(w->W(S("txtSearch")), Qt::Key_Return);
    walk << list.Row();
    EXPECT_EQ(walk, (QList<int>{2, 5, 2, 5}));

    const int remarks = list.ColIndex(S("備考"));
    ClickHeader(list, remarks);
    EXPECT_EQ(list.TextMatrix(1, list.ColIndex(S("棟番号"))), S("1"));
    const int name = list.ColIndex(S("棟物件名"));
    ClickHeader(list, name);
    ClickHeader(list, name);
    EXPECT_NE(list.TextMatrix(1, list.ColIndex(S("棟番号"))), S("1"));

    QHeaderView *header = list.horizontalHeader();
    const int logical = list.LogicalOf(list.ColIndex(S("棟物件名")));
    TestSupport::PopupMenuAt(header->viewport(), QPoint(header->sectionViewportPosition(logical) + 5, 5), S("右寄せ"));
    EXPECT_EQ(IniFile::ReadString(gAppPath + S("B_system/") + gComputerName + S("B_SysColT3.ini"), S("Tou3"),
                                  S("棟物件名Align"), QString()),
              S("7"));
    // Over the header the down arrow, over its dividers the resize pointer.
    EXPECT_EQ(TestSupport::PointersAlongHeader(header, logical),
              (QList<Qt::CursorShape>{Qt::BitmapCursor, Qt::SplitHCursor, Qt::BitmapCursor}));

    // A column dragged to another place is stored there at once.
    QList<int> shown;
    for (int c = 1; c < list.Cols() && shown.size() < 2; ++c)
        if (!header->isSectionHidden(list.LogicalOf(c)))
            shown << c;
    ASSERT_EQ(shown.size(), 2);
    const QString moved = list.ColKey(shown[0]);
    DragHeader(list, shown[0], shown[1]);
    EXPECT_EQ(list.ColIndex(moved), shown[1]);
    EXPECT_EQ(IniFile::ReadString(gAppPath + S("B_system/") + gComputerName + S("B_SysColT3.ini"), S("Tou3"), moved,
                                  QString()),
              QString::number(shown[1]));

    // A double click on the header opens nothing; on a row it opens that building with its members.
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(logical) + 5, 5));
    EXPECT_EQ(w->Form().mCurrentMode, 0);
    EXPECT_EQ(Text(w, "txtTouNo"), QString());
    const int row4 = list.FindRow(S("4"), 1, list.ColIndex(S("棟番号")), false, true);
    ASSERT_GT(row4, 0);
    DoubleClickCell(list, row4, name);
    EXPECT_EQ(w->Form().mCurrentMode, 1);
    EXPECT_EQ(Text(w, "txtTouNo"), S("4"));
    EXPECT_EQ(Text(w, "txtBukkenName"), S("c"));
}

// Tab in the building list or the member list leaves the list for the record instead of moving through its cells.
TEST_F(TouMastWindow, TabLeavesTheBuildingAndMemberLists)
{
    StoreBuilding(db, 7, 4, S("x"));
    StoreBuilding(db, 8, 4, S("y"));
    for (int no : {1, 2}) {
        StoreProperty(db, no, 4, 0);
        AddMember(db, 7, no);
    }
    fTouMast *w = Open(0, 7, 0, 4);
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (cGridView *list : {&w->TouGrid(), &w->MemberGrid()}) {
        SCOPED_TRACE(list->objectName().toStdString());
        ASSERT_GT(list->Rows(), 2);
        list->setFocus(Qt::MouseFocusReason);
        list->SetCurrentCell(1, 1);
        ASSERT_EQ(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), list);
    }
}

TEST_F(TouMastWindow, MemberListFilterSelectionAndOpening)
{
    StoreBuilding(db, 7, 4, S("x"));
    const QList<std::pair<int, int>> classes{{1, 0}, {2, 1}, {3, 5}};
    for (const auto &[no, bunrui] : classes) {
        StoreProperty(db, no, 4, bunrui);
        AddMember(db, 7, no);
    }
    qint32 seen = 0;
    TouNeighbours().ShowSingle = [&](qint32 no, IEstOwner *) {
        seen = no;
        return 99;
    };
    fTouMast *w = Open(0, 7, 0, 4);
    ASSERT_TRUE(w);
    cGridView &m = w->MemberGrid();
    EXPECT_EQ(m.Rows(), 2);
    Click(w, S("rbnChange(1)"));
    EXPECT_EQ(w->QuerySet().Query(),
              S("SELECT * FROM \"") + w->WorkTableName() + S("\" WHERE 削除フラグ<>1 AND 種別=4 AND 物件分類<>0"));
    ASSERT_EQ(m.Rows(), 3);
    EXPECT_EQ(m.TextMatrix(2, m.ColIndex(S("物件分類"))), S("その他"));
    // The class column draws its coloured mark before the name: 商談中 yellow, anything else black.
    for (const auto &[row, mark] : {std::pair{1, QColor(255, 255, 0)}, std::pair{2, QColor(0, 0, 0)}}) {
        const int col = m.LogicalOf(m.ColIndex(S("物件分類")));
        EXPECT_EQ(m.TextMatrix(row, m.ColIndex(S("物件分類"))), row == 1 ? S("商談中") : S("その他"));
        QAbstractItemDelegate *d = m.itemDelegateForColumn(col);
        ASSERT_TRUE(d);
        QImage cell(120, 20, QImage::Format_RGB32);
        cell.fill(Qt::white);
        QPainter p(&cell);
        QStyleOptionViewItem option;
        option.initFrom(&m);
        option.rect = cell.rect();
        d->paint(&p, option, m.model()->index(row - 1, col));
        p.end();
        EXPECT_EQ(cell.pixelColor(8, 10), mark) << row;
    }
    EXPECT_EQ(w->As<cRibbon>(S("rbnChange(1)"))->BackColor(), QColor(0xFC, 0xFA, 0x9C));
    const QString work = MainDb::QuoteName(w->WorkTableName());
    db.Execute(S("UPDATE ") + work + S(" SET 選択フラグ=1 WHERE 物件番号=1"));
    Click(w, S("RbnAllSend"));
    EXPECT_EQ(db.Scalar(S("SELECT SUM(選択フラグ) FROM ") + work).toInt(), 3);
    Click(w, S("RbnAllSend"));
    EXPECT_EQ(db.Scalar(S("SELECT 選択フラグ FROM ") + work + S(" WHERE 物件番号=1")).toInt(), 1);

    // Opening a member hides the window; its kind changed meanwhile, it leaves the list as the window comes back.
    const int key = m.ColIndex(S("物件番号"));
    DoubleClickCell(m, 1, key);
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(w->isVisible());
    db.Execute(S("UPDATE B_物件 SET 種別=0 WHERE 物件番号=2"));
    w->Check_Est_Status();
    EXPECT_EQ(m.Rows(), 2);
    EXPECT_EQ(m.TextMatrix(1, key), S("3"));

    // Deleted meanwhile: a message, nothing opens.
    db.Execute(S("DELETE FROM B_物件 WHERE 物件番号=3"));
    seen = 0;
    w->show();
    TestSupport::Script().Expect(S("3は「削除」されています！！"), Mb::OK);
    DoubleClickCell(m, 1, key);
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(w->isVisible());
    // A property window that cannot show its property leaves this window in view.
    TouNeighbours().ShowSingle = [](qint32, IEstOwner *) { return -1; };
    StoreProperty(db, 8, 4);
    db.Execute(S("INSERT INTO temp.") + work + S(" (物件番号, 種別, 物件分類, 削除フラグ) VALUES (8, 4, 1, 0)"));
    Click(w, S("rbnChange(2)"));
    DoubleClickCell(m, m.FindRow(S("8"), 1, key, false, true), key);
    EXPECT_TRUE(w->isVisible());
}

// By the keys alone, on a building with members: Tab to a ribbon and Space presses it as a click does, and the focus
// stays on it through the member list's reload (a page ribbon sends it to the page's first field, as its click
// does): a member class, the select-all, the size lock and the second page.
TEST_F(TouMastWindow, SpaceOnARibbonReachedByTabPressesItAsAClickDoes)
{
    StoreBuilding(db, 7, 4, S("x"));
    for (const auto &[no, bunrui] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 5}}) {
        StoreProperty(db, no, 4, bunrui);
        AddMember(db, 7, no);
    }
    fTouMast *w = Open(0, 7, 0, 4);
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Tab (Shift+Tab when back) from the control named, the presses it takes to the ribbon, and Space there.
    const auto press = [w](const char *from, int presses, const char *ribbon, bool back = false) {
        w->W(S(from))->setFocus(Qt::TabFocusReason);
        const QStringList walked = back ? TestSupport::TabWalk(presses, true) : TestSupport::TabWalk(presses);
        if (walked.value(presses - 1) != S(ribbon))
            return ::testing::AssertionFailure() << "walked " << walked.join(u' ').toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QApplication::processEvents();
        return ::testing::AssertionSuccess();
    };
    cGridView &m = w->MemberGrid();
    ASSERT_EQ(m.Rows(), 2);

    // Back from the select-all over the last class ribbon.
    ASSERT_TRUE(press("RbnAllSend", 2, "rbnChange(1)", true));
    EXPECT_EQ(w->QuerySet().Query(),
              S("SELECT * FROM \"") + w->WorkTableName() + S("\" WHERE 削除フラグ<>1 AND 種別=4 AND 物件分類<>0"));
    EXPECT_EQ(m.Rows(), 3);
    EXPECT_TRUE(w->As<cRibbon>(S("rbnChange(1)"))->Value());
    EXPECT_FALSE(w->As<cRibbon>(S("rbnChange(0)"))->Value());
    EXPECT_EQ(TestSupport::FocusName(), S("rbnChange(1)"));

    ASSERT_TRUE(press("rbnChange(1)", 2, "RbnAllSend"));
    const QString work = MainDb::QuoteName(w->WorkTableName());
    EXPECT_EQ(db.Scalar(S("SELECT SUM(選択フラグ) FROM ") + work).toInt(), 2);
    EXPECT_EQ(w->As<cRibbon>(S("RbnAllSend"))->text(), S("全解除"));
    EXPECT_EQ(TestSupport::FocusName(), S("RbnAllSend"));

    // The lock down, the size buttons change nothing.
    ASSERT_TRUE(press("pbSizeButton(2)", 1, "rbnSizeLock"));
    EXPECT_TRUE(w->As<cRibbon>(S("rbnSizeLock"))->Value());
    EXPECT_EQ(TestSupport::FocusName(), S("rbnSizeLock"));
    const int footer = w->Splitter().PaneHeight(S("footer"));
    Click(w, S("pbSizeButton(1)"));
    EXPECT_EQ(w->Splitter().PaneHeight(S("footer")), footer);

    ASSERT_TRUE(press("cmbSyumoku", 3, "rbnSelect(1)"));
    EXPECT_TRUE(w->W(S("frTou(1)"))->isVisible());
    EXPECT_FALSE(w->W(S("frTou(0)"))->isVisible());
    EXPECT_EQ(QApplication::focusWidget()->property("Tag").toString(), S("txtKokudo"));
}

// By the keys alone: the command bar stands above the record, so Shift+Tab from 種目 reaches it past the kind; Space
// on 登録 stores the new building as its click does, and Enter on 閉じる reached by Tab closes the window.
TEST_F(TouMastWindow, ACommandReachedByTabRunsFromTheKeysAsItsClickDoes)
{
    fTouMast *w = Open();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    db.Execute(S("DELETE FROM 共通定義マスタ"));
    db.Execute(S("INSERT INTO 共通定義マスタ (棟番号) VALUES (57)"));
    QTest::mouseClick(w->W(S("txtBukkenName")), Qt::LeftButton);
    Type(QApplication::focusWidget(), S("棟K"));
    w->W(S("cmbSyumoku"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TestSupport::TabWalk(4, true),
              (QStringList{S("cmbSyubetu"), S("pbOperator(5)"), S("pbOperator(4)"), S("pbOperator(2)")}));
    ASSERT_EQ(QApplication::focusWidget(), w->W(S("pbOperator(2)")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(db.Scalar(S("SELECT 棟物件名 FROM 棟マスタ WHERE 棟番号=57")).toString(), S("棟K"));
    EXPECT_EQ(w->TouGrid().Rows() - 1, 1);
    EXPECT_NE(QApplication::focusWidget(), nullptr);

    w->W(S("pbOperator(2)"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TestSupport::TabWalk(1), QStringList{S("pbOperator(4)")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    EXPECT_FALSE(cSingleWindow<fTouMast>::Existing());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty())
        << TestSupport::Script().Texts().join(S(" | ")).toStdString();
}

// The discard question of a mode change disables the window while it asks: kept, the button the user clicked has the
// focus again for the next keys, and the typed text stays.
TEST_F(TouMastWindow, AModeChangeKeptAfterItsQuestionLeavesTheFocusInTheField)
{
    fTouMast *w = Open();
    ASSERT_TRUE(w);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto *name = w->As<QLineEdit>(S("txtBukkenName"));
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), name);
    Type(name, S("南町"));
    for (const char *button : {"pbOperator(0)", "pbOperator(1)"}) {
        TestSupport::Script().Expect(S("棟物件情報が変更されています。"), Mb::No);
        QTest::mouseClick(w->W(S(button)), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(w->Form().mInputMode, 0) << button;
        EXPECT_EQ(QApplication::focusWidget(), w->W(S(button))) << button; // the click took it there
        EXPECT_EQ(name->text(), S("南町")) << button;
    }
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(TouMastWindow, PanesFocusOrderAndLimits)
{
    IniFile::WriteString(gAppPath + S("B_system/B_SysDat.ini"), S("Panel-62"), S("Height"), S("3000"));
    fTouMast *w = Open();
    ASSERT_TRUE(w);
    cSplitter &s = w->Splitter();
    Click(w, S("rbnSizeLock"));
    const int before = s.PaneHeight(S("footer"));
    for (int i = 0; i < 3; ++i)
        Click(w, S("pbSizeButton(%1)").arg(i));
    EXPECT_EQ(s.PaneHeight(S("footer")), before);
    EXPECT_EQ(w->FooterSizeState(), 0);
    Click(w, S("rbnSizeLock"));
    Click(w, S("pbSizeButton(1)"));
    EXPECT_EQ(w->FooterSizeState(), 1);

    // The window is not made smaller than 1000 x 700.
    w->show();
    w->resize(600, 400);
    QApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(1000, 700));

    const QStringList &order = TouTables::FocusOrder();
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(w->TabOrder().TabIndexOf(w->W(order[i])), i) << order[i].toStdString();
    // The building number holds no place in the order Enter follows; Tab reaches it where it stands.
    EXPECT_EQ(w->TabOrder().TabIndexOf(w->W(S("txtTouNo"))), w->TabOrder().LastTab() + 1);

    auto *furi = w->As<QLineEdit>(S("txtFuri"));
    furi->setFocus();
    Type(furi, QString(128, QChar(u'ア')));
    EXPECT_EQ(furi->text().size(), 127);

    // The building-list reset: No keeps a changed width; Yes takes the shared default and stores it as this
    // computer's.
    cGridView &list = w->TouGrid();
    const int nameCol = list.ColIndex(S("棟物件名"));
    const QString shared = gAppPath + S("B_system/B_SysCol.ini");
    IniFile::WriteString(shared, S("Tou0"), S("棟物件名"), QString::number(nameCol));
    IniFile::WriteString(shared, S("Tou0Width"), S("棟物件名"), S("3000"));
    list.SetColWidth(nameCol, 1500);
    TestSupport::Script().Expect(S("棟一覧の列幅、項目位置を全て初期状態に戻します。\nよろしいですか？"), Mb::No);
    Click(w, S("pbInitialize(0)"));
    EXPECT_EQ(list.ColWidth(nameCol), 1500);
    TestSupport::Script().Expect(S("棟一覧の列幅"), Mb::Yes);
    Click(w, S("pbInitialize(0)"));
    EXPECT_EQ(list.ColWidth(nameCol), 3000);
    EXPECT_EQ(IniFile::ReadString(gAppPath + S("B_system/") + gComputerName + S("B_SysColT0.ini"), S("Tou0Width"),
                                  S("棟物件名"), QString()),
              S("3000"));

    // The member-list reset takes the flag columns out and keeps 選択 first.
    TestSupport::Script().Expect(S("物件一覧の列幅"), Mb::Yes);
    Click(w, S("pbInitialize(1)"));
    cGridView &m = w->MemberGrid();
    EXPECT_LT(m.ColIndex(S("選択フラグ")), 0);
    EXPECT_LT(m.ColIndex(S("削除フラグ")), 0);
    EXPECT_EQ(m.ColIndex(S("選択")), 1);

    // Closing with the footer minimised keeps the stored height; the pin is written.
    TestSupport::Script().Expect(S("棟物件情報が変更されています。"), Mb::Yes);
    Click(w, S("pbOperator(4)"));
    Settle();
    const QString dat = gAppPath + S("B_system/B_SysDat.ini");
    EXPECT_EQ(IniFile::ReadString(dat, S("Panel-62"), S("Height"), QString()), S("3000"));
    EXPECT_EQ(IniFile::ReadString(dat, S("Panel-62"), S("Pin"), QString()), S("0"));
}

TEST_F(TouMastWindow, OperatorBarReachesTheRecordActions)
{
    fTouMast *w = Open();
    ASSERT_TRUE(w);
    db.Execute(S("DELETE FROM 共通定義マスタ"));
    db.Execute(S("INSERT INTO 共通定義マスタ (棟番号) VALUES (57)"));
    w->As<QLineEdit>(S("txtBukkenName"))->setText(S("棟A"));
    w->As<QLineEdit>(S("txtTikuM"))->setText(S("07"));
    TestSupport::Script().Expect(S("築年月が全て入力されていません。"), Mb::No);
    Click(w, S("pbOperator(2)"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 棟マスタ")).toInt(), 0);
    EXPECT_TRUE(w->W(S("pbOperator(2)"))->isEnabled());
    TestSupport::Script().Expect(S("築年月が全て入力されていません。"), Mb::Yes);
    Click(w, S("pbOperator(2)"));
    Click(w, S("pbOperator(5)"));
    EXPECT_EQ(db.Scalar(S("SELECT 棟物件名 FROM 棟マスタ WHERE 棟番号=57")).toString(), S("棟A"));
    EXPECT_EQ(w->Form().mInputMode, 0);
    EXPECT_EQ(Text(w, "txtBukkenName"), QString());
    EXPECT_EQ(Text(w, "txtTikuM"), QString());
    EXPECT_EQ(w->TouGrid().Rows() - 1, 1);
    EXPECT_TRUE(w->W(S("pbOperator(2)"))->isEnabled());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->W(S("txtBukkenName")), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_TRUE(w->W(S("frTou(1)"))->isVisibleTo(w));
    QTest::keyClick(w->W(S("txtBukkenName")), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_TRUE(w->W(S("frTou(0)"))->isVisibleTo(w));
}

TEST_F(TouMastWindow, PageSwitchFollowsTheOpeningsInstructionOnce)
{
    fTouMast *w = Open();
    ASSERT_TRUE(w);
    QWidget *before = w->focusWidget();
    Click(w, S("rbnSelect(1)"));
    EXPECT_EQ(w->focusWidget(), w->W(S("txtKokudo")));
    EXPECT_NE(before, w->W(S("txtKokudo")));
    EXPECT_EQ(w->As<cRibbon>(S("rbnSelect(1)"))->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    EXPECT_FALSE(w->As<cRibbon>(S("rbnSelect(0)"))->Value());
    Click(w, S("rbnSelect(0)"));
    EXPECT_EQ(w->focusWidget(), w->W(S("txtTrain(0)")));
    Type(w->W(S("txtBukkenNo")), S("9a8"));
    EXPECT_EQ(Text(w, "txtBukkenNo"), S("98"));
}

// 項目１ and 項目２ pressed through the accessibility interface, as a screen reader presses them (its first action,
// the toggle, or the press), switch the page as a click does; the shown page's button stays pressed.
TEST_F(TouMastWindow, ThePageButtonsSwitchThePageWhenPressedByAScreenReader)
{
    fTouMast *w = Open();
    ASSERT_TRUE(w);
    w->show();
    QApplication::processEvents();
    QWidget *page0 = w->W(S("frTou(0)")), *page1 = w->W(S("frTou(1)"));
    ASSERT_TRUE(page0->isVisible());
    auto press = [&](const char *button, const QString &action) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w->W(S(button)));
        if (!a || !a->actionInterface())
            return false;
        a->actionInterface()->doAction(action);
        QTest::qWait(300);
        return true;
    };
    const struct
    {
        const char *button;
        QString action;
        int shown;
    } steps[] = {{"rbnSelect(1)", QAccessibleActionInterface::toggleAction(), 1},
                 {"rbnSelect(1)", QAccessibleActionInterface::toggleAction(), 1},
                 {"rbnSelect(0)", QAccessibleActionInterface::pressAction(), 0},
                 {"rbnSelect(1)", QAccessibleActionInterface::pressAction(), 1},
                 {"rbnSelect(0)", QAccessibleActionInterface::toggleAction(), 0}};
    for (const auto &step : steps) {
        const std::string at = std::string(step.button) + ' ' + step.action.toStdString();
        ASSERT_TRUE(press(step.button, step.action)) << at;
        EXPECT_EQ(page0->isVisible(), step.shown == 0) << at;
        EXPECT_EQ(page1->isVisible(), step.shown == 1) << at;
        EXPECT_EQ(w->As<cRibbon>(S("rbnSelect(0)"))->Value(), step.shown == 0) << at;
        EXPECT_EQ(w->As<cRibbon>(S("rbnSelect(1)"))->Value(), step.shown == 1) << at;
        // The page's first box has the focus, through the editor laid over it.
        QWidget *f = w->focusWidget();
        ASSERT_TRUE(f) << at;
        EXPECT_EQ(f->property("Tag").toString(), S(step.shown == 0 ? "txtTrain(0)" : "txtKokudo")) << at;
    }
}

TEST_F(TouMastWindow, ModeOneFocusesTheBuildingNumber)
{
    fTouMast *w = Open(305, 0, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->focusWidget(), w->W(S("txtTouNo")));
    EXPECT_EQ(Text(w, "txtBukkenNo"), S("305"));
    Type(w->W(S("txtTouNo")), S("1|2"));
    EXPECT_EQ(Text(w, "txtTouNo"), S("12"));
}

namespace {
struct FakeSession : ITouSession
{
    bool rights = true;
    bool password = true;
    int passwordAsked = 0;
    bool CheckFormAccessAuthority() override { return rights; }
    bool ShowPasswordInput(int) override
    {
        ++passwordAsked;
        return password;
    }
    QString AddCaptionInfo(const QString &caption) override { return caption; }
};

struct TouDeleteWindow : TouMastWindow
{
    FakeSession session;
    QString photo;

    fTouMast *OpenOnTwelve()
    {
        TouNeighbours().session = &session;
        db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 写真2) VALUES (12, 0, -1)"));
        StoreBuilding(db, 13, 0);
        StoreProperty(db, 305, 0);
        AddMember(db, 12, 305);
        db.Execute(S("INSERT INTO 棟削除履歴 (棟番号, 削除日) VALUES (12, '2020/01/01 00:00:00')"));
        photo = gAppPath + S("B_Html/g/5/12p5.jpg");
        QDir().mkpath(gAppPath + S("B_Html/g/5"));
        TestSupport::WriteBytes(photo, "jpg");
        return Open(0, 12, 0, 0);
    }
    int Count(const char *sql) { return db.Scalar(S(sql)).toInt(); }
};
} // namespace

TEST_F(TouDeleteWindow, RefusalsChangeNothing)
{
    fTouMast *w = OpenOnTwelve();
    ASSERT_TRUE(w);
    session.rights = false;
    TestSupport::Script().Expect(S("削除する権限がありません。"), Mb::OK);
    QTest::mouseClick(w->As<QPushButton>(S("pbOperator(3)")), Qt::LeftButton);
    EXPECT_EQ(TestSupport::Script().Texts().last(), S("削除する権限がありません。"));
    session.rights = true;
    IniFile::WriteString(gAppPath + S("B_system/B_SysDat.ini"), S("MessagePut"), S("DeletePassword"), S("0"));
    Click(w, S("pbOperator(4)"));
    Settle();
    w = Open(0, 12, 0, 0);
    session.password = false;
    TestSupport::Script().Expect(S("選択された棟情報を削除します。"), Mb::Yes);
    QTest::mouseClick(w->As<QPushButton>(S("pbOperator(3)")), Qt::LeftButton);
    EXPECT_EQ(session.passwordAsked, 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 棟マスタ WHERE 棟番号=12"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 棟物件"), 1);
}

TEST_F(TouDeleteWindow, DeletesLinksHistoryRowAndPhotos)
{
    Clock::Set(QDateTime(QDate(2026, 1, 5), QTime(14, 3, 9)));
    fTouMast *w = OpenOnTwelve();
    ASSERT_TRUE(w);
    TestSupport::Script().Expect(S("選択された棟情報を削除します。"), Mb::Yes);
    QTest::mouseClick(w->As<QPushButton>(S("pbOperator(3)")), Qt::LeftButton);
    EXPECT_EQ(session.passwordAsked, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 棟マスタ WHERE 棟番号=12"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 棟物件"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件 WHERE 物件番号=305"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 棟削除履歴"), 1);
    EXPECT_EQ(db.Scalar(S("SELECT 削除日 FROM 棟削除履歴")).toString(), S("2026/01/05 14:03:09"));
    EXPECT_FALSE(QFile::exists(photo));
    EXPECT_EQ(w->Form().mCurrentMode, 0);
    EXPECT_EQ(w->As<QLabel>(S("pnTouCount"))->text(), S("1件"));
}

// Another computer deleted the building after the window showed it: refused, and its photos stay.
TEST_F(TouDeleteWindow, ABuildingGoneMeanwhileIsRefused)
{
    fTouMast *w = OpenOnTwelve();
    ASSERT_TRUE(w);
    db.Execute(S("DELETE FROM 棟マスタ WHERE 棟番号=12"));
    TestSupport::Script().Expect(S("選択された棟情報を削除します。"), Mb::Yes);
    TestSupport::Script().Expect(S("棟番号が違います！！"), Mb::OK);
    QTest::mouseClick(w->As<QPushButton>(S("pbOperator(3)")), Qt::LeftButton);
    EXPECT_EQ(TestSupport::Script().Texts().last(), S("棟番号が違います！！"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 棟物件"), 1);
    EXPECT_EQ(db.Scalar(S("SELECT 削除日 FROM 棟削除履歴")).toString(), S("2020/01/01 00:00:00"));
    EXPECT_TRUE(QFile::exists(photo));
    EXPECT_EQ(w->Form().mCurrentMode, 1);
}

TEST_F(TouDeleteWindow, AFailedRowDeleteLeavesEverything)
{
    fTouMast *w = OpenOnTwelve();
    ASSERT_TRUE(w);
    db.Execute(S("CREATE TEMP TRIGGER refuse BEFORE DELETE ON main.棟マスタ BEGIN SELECT RAISE(ABORT, 'no'); END"));
    TestSupport::Script().Expect(S("選択された棟情報を削除します。"), Mb::Yes);
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    // While the error box is up, another computer saves: the delete's write lock is gone already.
    cDatabase other = TestSupport::OtherComputer();
    long otherError = -1;
    const TestSupport::PromptCheck check([&](const QString &text, const QString &) {
        if (!text.startsWith(S("エラー番号：")))
            return;
        const TestSupport::ShortBusyTimeout busy;
        otherError = TestSupport::ErrorOf([&] {
            cTransaction tx(other);
            other.Execute(S("UPDATE 棟マスタ SET 棟物件名='other' WHERE 棟番号=12"));
            tx.Commit();
        });
    });
    QTest::mouseClick(w->As<QPushButton>(S("pbOperator(3)")), Qt::LeftButton);
    EXPECT_EQ(otherError, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 棟マスタ WHERE 棟番号=12"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 棟物件"), 1);
    EXPECT_EQ(db.Scalar(S("SELECT 削除日 FROM 棟削除履歴")).toString(), S("2020/01/01 00:00:00"));
    EXPECT_TRUE(QFile::exists(photo));
    EXPECT_EQ(w->Form().mCurrentMode, 1);
}

TEST_F(TouMastWindow, MembershipByNumberTicksPickAndReflection)
{
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, メモ) VALUES (5, 1, 'memo')"));
    StoreBuilding(db, 6, 1);
    for (int n : {4, 9, 11, 123})
        StoreProperty(db, n, 1);
    StoreProperty(db, 50, 0);
    AddMember(db, 5, 123);
    AddMember(db, 6, 9);
    fTouMast *w = Open(0, 5, 0, 1);
    ASSERT_TRUE(w);
    const QString work = MainDb::QuoteName(w->WorkTableName());
    auto box = w->As<QLineEdit>(S("txtBukkenNo"));
    // A number typed and Enter, as 追加 does; the focus comes back to the box for the next number.
    auto enter = [&](const char *number) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->clear();
        QTest::keyClicks(box, S(number));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), box) << number;
    };

    TestSupport::Script().Expect(S("物件の種別が違うため追加出来ません。"), Mb::OK);
    enter("50");
    EXPECT_EQ(box->text(), S("50"));
    TestSupport::Script().Expect(S("この物件は既に【棟番号=6】に含まれているため、追加出来ません。"), Mb::OK);
    enter("9");
    EXPECT_EQ(box->text(), S("9"));

    // Excluded, then added again by number: one row, included.
    db.Execute(S("UPDATE ") + work + S(" SET 選択フラグ=1 WHERE 物件番号=123"));
    TestSupport::Script().Expect(S("選択チェックの付いている物件を一覧から除外します。\nよろしいですか?"), Mb::Yes);
    Click(w, S("pbBukkenOut"));
    EXPECT_EQ(db.Scalar(S("SELECT 削除フラグ FROM ") + work + S(" WHERE 物件番号=123")).toInt(), 1);
    EXPECT_EQ(w->MemberGrid().Rows(), 1);
    enter("123");
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(w->MemberGrid().Rows(), 2);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM ") + work + S(" WHERE 物件番号=123 AND 削除フラグ=0")).toInt(), 1);

    w->AppendBukken({4, 9, 11});
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM ") + work + S(" WHERE 削除フラグ=0")).toInt(), 3);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM ") + work + S(" WHERE 物件番号=9")).toInt(), 0);
    TestSupport::Script().Expect(S("選択した物件は、他の棟に追加されているため"), Mb::OK);
    w->AppendBukken({9});

    cGridView &m = w->MemberGrid();
    const int numberCol = m.LogicalOf(m.ColIndex(S("物件番号")));
    const int row123 = m.FindRow(S("123"), 1, m.ColIndex(S("物件番号")), false, true) - 1;
    TestSupport::clickCell(&m, row123, numberCol);
    TestSupport::Script().Expect(S("物件番号【123】のデータを棟のデータとして反映させます。"), Mb::Yes);
    const QRect cell = m.visualRect(m.model()->index(row123, numberCol));
    EXPECT_EQ(TestSupport::PopupMenuAt(m.viewport(), cell.center(), S("棟データに反映する")),
              QStringList{S("棟データに反映する")});
    EXPECT_EQ(Text(w, "txtBukkenName"), S("p123"));
    EXPECT_EQ(w->Form().Text(S("txtMemo")), S("memo"));
}

TEST_F(TouMastWindow, TheSearchButtonOpensThePickerWhoseCloseAddsTheTickedMembers)
{
    StoreBuilding(db, 5, 1, S("東町コート"));
    StoreBuilding(db, 6, 1);
    for (int n : {4, 9, 11, 123})
        StoreProperty(db, n, 1);
    AddMember(db, 5, 123);
    AddMember(db, 6, 9);
    fTouMast *w = Open(0, 5, 0, 1);
    ASSERT_TRUE(w);
    w->show();
    auto *button = w->As<QPushButton>(S("pbSearch"));
    // No search installed: the click leaves the window as it is, without a prompt.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());

    QList<IEstSearchWindow::Request> asked;
    TouNeighbours().ShowSearch = [&asked](const IEstSearchWindow::Request &r) { asked << r; };
    w->As<QLineEdit>(S("txtBukkenName"))->setText(S("東町コート2"));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1);
    const IEstSearchWindow::Request &r = asked[0];
    EXPECT_EQ(r.syubetu, 1);
    EXPECT_EQ(r.sourceIndex, 0);
    EXPECT_EQ(r.query, &w->QuerySet());
    EXPECT_TRUE(r.controlChanged);
    EXPECT_EQ(r.messagePrompt,
              S("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                "操作を中止する場合は「いいえ」をクリックしてください。"));
    EXPECT_EQ(r.messageTitle, S("変更内容未登録"));
    EXPECT_TRUE(r.searchFilePath.isEmpty());
    EXPECT_EQ(w->QuerySet().Syubetu(), 1);
    EXPECT_EQ(w->QuerySet().DefaultItem(), S("物件番号"));
    EXPECT_TRUE(w->QuerySet().Query().contains(S("種別")));
    EXPECT_EQ(w->MemberGrid().ColIndex(S("選択フラグ")), -1);
    EXPECT_EQ(w->MemberGrid().ColIndex(S("削除フラグ")), -1);
    EXPECT_FALSE(w->isVisible());

    // The search's close finds the window by its id and hands 4, 9 (another building's) and 11 back.
    auto *found = dynamic_cast<ISrchCaller *>(mShellTv::GetFormByHwnd(quintptr(r.callerHandle)));
    ASSERT_EQ(found, static_cast<ISrchCaller *>(w));
    cSrchCall call;
    call.CallType = 1;
    call.TouMode = true;
    call.Syubetu = 1;
    w->QuerySet().SetItems(S("物件名"));
    EXPECT_EQ(call.Close(found, w->QuerySet(), {4, 9, 11}, {}), cSrchCall::Hide);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(gTouSortSettings.at(1).Items, S("物件名"));
    const QString work = MainDb::QuoteName(w->WorkTableName());
    EXPECT_EQ(db.Scalar(S("SELECT GROUP_CONCAT(物件番号) FROM (SELECT 物件番号 FROM ") + work +
                        S(" WHERE 削除フラグ=0 ORDER BY 物件番号)"))
                  .toString(),
              S("4,11,123"));
    EXPECT_EQ(w->MemberGrid().Rows(), 4);

    // A failure while opening is told and logged; the window stays.
    TouNeighbours().ShowSearch = [](const IEstSearchWindow::Request &) { throw TvError(5, S("fault")); };
    TestSupport::Script().Expect(S("ErrNumber"), Mb::OK);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(TouMastWindow, MemberGridSortSelectColumnAndLayout)
{
    StoreBuilding(db, 7, 1);
    for (int n : {1, 2}) {
        StoreProperty(db, n, 1);
        AddMember(db, 7, n);
    }
    fTouMast *w = Open(0, 7, 0, 1);
    ASSERT_TRUE(w);
    cGridView &m = w->MemberGrid();
    // The select column dragged away stays first; a column dropped in its place lands after it.
    DragHeader(m, 1, 4);
    EXPECT_EQ(m.ColIndex(S("選択")), 1);
    const QString third = m.ColKey(3);
    DragHeader(m, 3, 1);
    EXPECT_EQ(m.ColIndex(S("選択")), 1);
    EXPECT_EQ(m.ColKey(2), third);
    const QString file = gAppPath + S("B_system/") + gComputerName + S("B_SysColTB1.ini");
    EXPECT_NE(IniFile::ReadString(file, S("TouBukken1"), S("物件番号"), QString()), QString());
    EXPECT_EQ(IniFile::ReadString(file, S("TouBukken1"), S("選択フラグ"), S("none")), S("none"));
    EXPECT_LT(m.ColIndex(S("削除フラグ")), 0);

    // A hand over the number column's rows, the default pointer elsewhere and below the rows.
    w->show();
    m.resize(900, 300);
    auto move = [&m](const char *key, int y) {
        const int x = m.columnViewportPosition(m.LogicalOf(m.ColIndex(S(key)))) + 2;
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m.viewport(), &e);
        return m.viewport()->cursor().shape();
    };
    EXPECT_EQ(move("物件番号", m.rowViewportPosition(1) + 2), Qt::PointingHandCursor);
    EXPECT_EQ(move("物件番号", 290), Qt::PointingHandCursor);
    EXPECT_EQ(move("物件名", m.rowViewportPosition(1) + 2), Qt::ArrowCursor);
    EXPECT_EQ(TestSupport::PointersAlongHeader(m.horizontalHeader(), m.LogicalOf(m.ColIndex(S("物件名")))),
              (QList<Qt::CursorShape>{Qt::BitmapCursor, Qt::SplitHCursor, Qt::BitmapCursor}));

    // A column move puts the list back on the left-most column from before the latest scroll.
    m.SetLeftCol(3);
    EXPECT_EQ(m.property("Tag").toString(), S("1"));
    m.SetLeftCol(5);
    DragHeader(m, 6, 7);
    EXPECT_EQ(m.LeftCol(), 3);

    // A header click sorts, except on the memo and select columns; a second click turns the order.
    auto click = [&m](const char *key) { ClickHeader(m, m.ColIndex(S(key))); };
    click("メモ");
    click("選択");
    EXPECT_EQ(gTouSortSettings[1].Items, QString());
    EXPECT_EQ(m.TextMatrix(1, m.ColIndex(S("物件番号"))), S("1"));
    click("物件番号");
    click("物件番号");
    EXPECT_EQ(gTouSortSettings[1].Items, S("物件番号"));
    EXPECT_EQ(gTouSortSettings[1].Order, S("DESC"));
    EXPECT_EQ(m.TextMatrix(1, m.ColIndex(S("物件番号"))), S("2"));
}

TEST_F(TouMastWindow, EnterMovesKeyFiltersAndForbiddenCharacters)
{
    fTouMast *w = Open(0, 0, 0, 0);
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Click(w, S("rbnSelect(1)"));

    auto *count = w->As<QLineEdit>(S("txtTouKosuu"));
    count->setFocus();
    Type(count, S("12a"));
    EXPECT_EQ(count->text(), S("12"));

    auto *no = w->As<QLineEdit>(S("txtKenchikuNo"));
    no->setFocus();
    Type(no, S("ab'"));
    EXPECT_EQ(no->text(), S("ab"));
    EXPECT_EQ(no->cursorPosition(), 2);
    no->setCursorPosition(1);
    Type(no, S("["));
    EXPECT_EQ(no->text(), S("ab"));
    EXPECT_EQ(no->cursorPosition(), 2);

    // Shift+Enter in the item combo still goes forward.
    Click(w, S("rbnSelect(0)"));
    QWidget *item = w->W(S("cmbSyumoku"));
    item->setFocus();
    const int at = w->TabOrder().TabIndexOf(item);
    QTest::keyClick(item, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_GT(w->TabOrder().TabIndexOf(QApplication::focusWidget()), at);
}

// The number boxes, the digit boxes and the postal code box judge the input method's commits as typed keys, and the
// Delete and Backspace keys, with the texts the X11 desktop gives them, delete and type nothing.
TEST_F(TouMastWindow, NumberBoxesJudgeCommitsAndDeleteTypesNothing)
{
    fTouMast *w = Open(0, 0, 0, 0);
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const auto focused = [](QEvent &e) { QApplication::sendEvent(QApplication::focusWidget(), &e); };
    const auto commit = [&](const QString &text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        focused(e);
    };
    const auto key = [&](Qt::Key k, const char *text) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString::fromLatin1(text));
        focused(press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString::fromLatin1(text));
        focused(release);
    };
    const struct
    {
        const char *box, *page, *commits, *kept;
    } cases[] = {
        {"txtBukkenNo", "rbnSelect(0)", "ａ|あ|3|4ａ5|１", "12345"},
        {"txtTouKosuu", "rbnSelect(1)", "ａ|あ|3|4ａ5", "12345"},
        {"txtYubin", "rbnSelect(0)", "ａ|-3|-4|あ5", "12-345"},
    };
    for (const auto &c : cases) {
        Click(w, S(c.page));
        auto *box = w->As<QLineEdit>(S(c.box));
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box) << c.box;
        Type(box, S("12"));
        for (const QString &part : S(c.commits).split(u'|'))
            commit(part);
        EXPECT_EQ(box->text(), S(c.kept)) << c.box;
        box->setCursorPosition(0);
        key(Qt::Key_Delete, "\x7f");
        box->end(false);
        key(Qt::Key_Backspace, "\b");
        EXPECT_EQ(box->text(), S(c.kept).mid(1).chopped(1)) << c.box;
    }
    // The boxes of the kit's filters the same, the name with its reading too.
    for (const auto &[name, page] :
         {std::pair{"txtKenchikuNo", "rbnSelect(1)"}, std::pair{"txtBukkenName", "rbnSelect(0)"}}) {
        Click(w, S(page));
        auto *box = w->As<QLineEdit>(S(name));
        box->setFocus();
        Type(box, S("abc"));
        box->setCursorPosition(0);
        key(Qt::Key_Delete, "\x7f");
        box->end(false);
        key(Qt::Key_Backspace, "\b");
        Settle();
        EXPECT_EQ(box->text(), S("b")) << name;
    }
    EXPECT_EQ(Text(w, "txtFuri"), S("abc"));
}

TEST_F(TouMastWindow, PostalCodeTypingAndLeaving)
{
    fTouMast *w = Open(0, 0, 0, 0);
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Click(w, S("rbnSelect(0)"));

    auto *yubin = w->As<QLineEdit>(S("txtYubin"));
    yubin->setFocus();
    Type(yubin, S("123-4a5-67-"));
    // A letter and a second hyphen are refused.
    EXPECT_EQ(yubin->text(), S("123-4567"));
    yubin->setText(S("123-4567-"));
    w->W(S("txtAddress1"))->setFocus();
    EXPECT_EQ(yubin->text(), S("1234567"));

    // Ctrl+V passes the filter; the pasted text loses | ' [ and, when left, only its first hyphen.
    yubin->setFocus();
    yubin->clear();
    QApplication::clipboard()->setText(S("1-2|-3'["));
    QTest::keyClick(yubin, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(yubin->text(), S("1-2-3"));
    QTest::mouseClick(w->W(S("txtAddress1")), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), w->W(S("txtAddress1")));
    EXPECT_EQ(yubin->text(), S("12-3"));
}

// The second page as a user meets it at the default size: a box covered by the drop-down editor keeps its room (the
// other rows stay where they were), every box has its caption and an accessible name, and the kind shows whole.
TEST_F(TouMastWindow, SecondPageKeepsItsRowsCaptionsAndNames)
{
    fTouMast *w = Open(0, 0, 0, 1);
    ASSERT_TRUE(w);
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
    auto *kind = w->As<QComboBox>(S("cmbSyubetu"));
    EXPECT_EQ(kind->currentText(), S("売マンション"));
    EXPECT_GE(kind->width(), kind->fontMetrics().horizontalAdvance(kind->currentText()) + 24);

    QTest::mouseClick(w->As<cRibbon>(S("rbnSelect(1)")), Qt::LeftButton);
    QApplication::processEvents();
    QWidget *page = w->W(S("frTou(1)"));
    ASSERT_TRUE(page->isVisible());
    // Where the rows lie, whichever box the drop-down editor covers.
    auto places = [&] {
        QStringList out;
        for (const char *name : {"txtKenchikuNo", "txtKenri", "txtTikuY", "txtKumiai", "txtBikou"})
            out << S(name) + u'@' + QString::number(w->W(S(name))->mapTo(w, QPoint()).y());
        return out;
    };
    auto *kokudo = w->As<QLineEdit>(S("txtKokudo"));
    QWidget *drop = w->W(S("cmbDropDown"));
    QTest::mouseClick(w->As<QLineEdit>(S("txtKenchikuNo")), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(drop->isVisible());
    ASSERT_TRUE(kokudo->isVisible());
    const QStringList before = places();
    const QPoint box = kokudo->mapTo(w, QPoint());
    QTest::mouseClick(kokudo, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(drop->isVisible());
    EXPECT_EQ(drop->mapTo(w, QPoint()).y(), box.y());
    EXPECT_TRUE(TestSupport::SameList(places(), before));
    EXPECT_EQ(drop->accessibleName(), S("国土法届"));
    // Leaving the editor gives the box back, in its place.
    QTest::mouseClick(w->As<QLineEdit>(S("txtKenchikuNo")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(drop->isVisible());
    EXPECT_EQ(kokudo->mapTo(w, QPoint()), box);
    EXPECT_TRUE(TestSupport::SameList(places(), before));

    // A year typed into the built-date editor shows in its box once the editor goes.
    auto *year = w->As<QLineEdit>(S("txtTikuY"));
    QTest::mouseClick(year, Qt::LeftButton);
    ASSERT_TRUE(drop->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), S("2001"));
    QTest::mouseClick(w->As<QLineEdit>(S("txtKenchikuNo")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(year->isVisible());
    EXPECT_FALSE(year->text().isEmpty());
    EXPECT_TRUE(TestSupport::SameList(places(), before));
    // Tab from the editor goes on to the next field of the order, the month, as Enter does; Shift+Tab back.
    QTest::mouseClick(year, Qt::LeftButton);
    ASSERT_TRUE(drop->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(drop->property("Tag").toString(), S("txtTikuM"));
    EXPECT_TRUE(drop->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == drop);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(drop->property("Tag").toString(), S("txtTikuY"));

    for (const char *caption : {"用途地域1", "用途地域2", "建物構造"}) {
        bool shown = false;
        for (const QLabel *l : page->findChildren<QLabel *>())
            shown = shown || (l->text() == S(caption) && l->isVisible());
        EXPECT_TRUE(shown) << caption;
    }
    EXPECT_EQ(w->As<QLineEdit>(S("txtYouto(0)"))->accessibleName(), S("用途地域1"));
    EXPECT_EQ(w->As<QLineEdit>(S("txtKouzou"))->accessibleName(), S("建物構造"));
    EXPECT_TRUE(TestSupport::SameList(TestSupport::UnnamedInputs(w), {}));
}

// The first page's transport boxes are named by their column's caption and row, each photo slot's keyboard
// stand-in by the slot's caption, and the member figures by the figure they show.
TEST_F(TouMastWindow, FirstPageBoxesAndPhotoStandInsAreNamed)
{
    // The office's own captions of the two columns, as the start-up read them.
    const QString line = gTrainName, station = gStationName;
    const auto restore = qScopeGuard([&] {
        gTrainName = line;
        gStationName = station;
    });
    gTrainName = S("路線");
    gStationName = S("停留所");
    fTouMast *w = Open(0, 0, 0, 0);
    ASSERT_TRUE(w);
    w->show();
    QTest::mouseClick(w->As<cRibbon>(S("rbnSelect(0)")), Qt::LeftButton);
    QApplication::processEvents();
    const struct
    {
        const char *box, *name;
    } names[] = {{"txtTrain(0)", "路線1"},
                 {"txtTrain(2)", "路線3"},
                 {"txtStation(0)", "停留所1"},
                 {"txtStation(2)", "停留所3"},
                 {"txtBus(0)", "バス1"},
                 {"txtWalk(1)", "徒歩2"},
                 {"txtCar(2)", "車3"},
                 {"txtDmyFocus(4)", "写真1"},
                 {"txtDmyFocus(8)", "写真5"},
                 // The figures are named by what they show, not by the tsubo label beside them.
                 {"txtSaitaKakaku", "最多価格帯"},
                 {"txtTochiMen(0)", "土地面積（下限）"},
                 {"txtTochiMen(1)", "土地面積（上限）"},
                 {"txtTateMen(0)", "建物面積（下限）"},
                 {"txtTateMen(1)", "建物面積（上限）"},
                 {"txtSenyuuMenseki(0)", "専有面積（下限）"},
                 {"txtBaruMen(1)", "バルコニー面積（上限）"}};
    for (const auto &n : names)
        EXPECT_EQ(w->W(S(n.box))->accessibleName(), S(n.name)) << n.box;
    // Every box the first page shows has a name of its own, in each kind's set of figures.
    auto *kind = w->As<QComboBox>(S("cmbSyubetu"));
    for (const char *k : {"売一戸建", "売マンション", "建物一部"}) {
        if (kind->currentText() != S(k))
            TestSupport::chooseInList(kind, S(k));
        QApplication::processEvents();
        ASSERT_EQ(kind->currentText(), S(k));
        ASSERT_TRUE(w->W(S("frTou(0)"))->isVisible()) << k;
        EXPECT_TRUE(TestSupport::SameList(TestSupport::UnnamedInputs(w), {})) << k;
    }
}

namespace {
// A right press on a member row opens its menu under the row; 棟データに反映する there fills the building from
// that member. The select column keeps its right press.
TEST_F(TouMastWindow, RightPressOnAMemberOpensItsMenuWhoseEntryReflectsIt)
{
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名, メモ) VALUES (5, 1, 'A棟', 'memo')"));
    for (int n : {4, 9}) {
        StoreProperty(db, n, 1);
        AddMember(db, 5, n);
    }
    fTouMast *w = Open(0, 5, 0, 1);
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    cGridView &m = w->MemberGrid();
    ASSERT_EQ(m.Rows(), 3);
    auto *menu = w->findChild<QMenu *>(S("popMenuBukken"));
    ASSERT_TRUE(menu);
    auto press = [&](int row, const char *key) {
        const QRect cell = m.visualRect(m.model()->index(row - 1, m.LogicalOf(m.ColIndex(S(key)))));
        QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, m.viewport()->mapTo(w, cell.center()));
    };
    press(2, "選択");
    EXPECT_FALSE(menu->isVisible());

    const int row9 = int(m.FindRow(S("9"), 1, m.ColIndex(S("物件番号")), false, true));
    ASSERT_GT(row9, 0);
    press(row9, "物件番号");
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(m.Row(), row9);
    QAction *reflect = menu->findChild<QAction *>(S("popMenu_ReflectTou"));
    ASSERT_TRUE(reflect);
    EXPECT_EQ(reflect->text(), S("棟データに反映する"));
    TestSupport::Script().Expect(S("物件番号【9】のデータを棟のデータとして反映させます。"), Mb::Yes);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(reflect).center());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(Text(w, "txtBukkenName"), S("p9"));
    EXPECT_EQ(w->Form().Text(S("txtMemo")), S("memo"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}
} // namespace

// A right press on a frozen header cell, with the list scrolled sideways, opens the column menu just below that cell
// where it is shown; the building list and the member list alike.
TEST_F(TouMastWindow, TheColumnMenuOfAFrozenColumnOpensBelowIt)
{
    StoreBuilding(db, 7, 4, S("x"));
    for (qint32 no : {1, 2}) {
        StoreProperty(db, no, 4, 0);
        AddMember(db, 7, no);
    }
    IniFile::WriteString(gAppPath + S("B_system/B_SysDat.ini"), S("Panel-62"), S("Height"), S("3000"));
    fTouMast *w = Open(0, 7, 0, 4);
    ASSERT_TRUE(w);
    w->move(0, 0);
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
    for (const auto &[grid, menuName] :
         {std::pair{&w->TouGrid(), "mnu_TouAlign"}, std::pair{&w->MemberGrid(), "mnu_TouBukkenAlign"}}) {
        SCOPED_TRACE(menuName);
        ASSERT_GT(grid->Cols(), 6);
        grid->SetFrozenCols(3);
        grid->SetLeftCol(grid->Cols() - 1);
        QApplication::processEvents();
        ASSERT_GT(grid->horizontalScrollBar()->value(), 0);
        const int logical = grid->LogicalOf(3);
        QHeaderView *header = grid->horizontalHeader();
        const QPoint shown = header->viewport()->mapTo(grid, QPoint(grid->ShownSectionX(logical) + 5, 4));
        QWidget *under = grid->childAt(shown);
        ASSERT_NE(under, nullptr);
        // The right press, with the context-menu request the window system sends with it.
        const QPoint local = under->mapFrom(grid, shown);
        QTest::mousePress(under, Qt::RightButton, {}, local);
        QContextMenuEvent request(QContextMenuEvent::Mouse, local, under->mapToGlobal(local));
        QApplication::sendEvent(under, &request);
        QTest::mouseRelease(under, Qt::RightButton, {}, local);
        auto *menu = w->findChild<QMenu *>(S(menuName));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->property("Tag").toString(), S("3"));
        const QPoint below =
            header->viewport()->mapToGlobal(QPoint(grid->ShownSectionX(logical) + 2, header->viewport()->height() + 4));
        EXPECT_NEAR(menu->pos().x(), below.x(), 2);
        // A menu with no room below on the screen turns up above that point.
        if (below.y() + menu->height() <= menu->screen()->availableGeometry().bottom())
            EXPECT_NEAR(menu->pos().y(), below.y(), 2);
        else
            EXPECT_LE(menu->pos().y() + menu->height(), below.y());
        menu->hide();
    }
}

// The register as the user presses it, in the active window: on a stored building the built year without a month
// gets "00", the members follow the list's inclusions and exclusions, the member list is read back from what was
// stored, the window stays on the building; a month beyond 12 is refused by its editor and the press registers
// nothing; a new building takes the counter's number and leaves the window empty for the next, the focus on 種目 and
// the new row current in the list.
TEST_F(TouMastWindow, RegisterByMouseStoresTheShownBuildingAndComesBackOnIt)
{
    Clock::Set(QDateTime(QDate(2026, 2, 3), QTime(9, 8, 7)));
    const auto restore = qScopeGuard([] { Clock::Reset(); });
    db.Execute(S("DELETE FROM 共通定義マスタ"));
    db.Execute(S("INSERT INTO 共通定義マスタ (棟番号) VALUES (40)"));
    for (int t = 1; t <= 80; ++t)
        if (t != 40)
            StoreBuilding(db, t, 1, S("棟%1").arg(t));
    db.Execute(S("UPDATE 棟マスタ SET 更新日時='old', Webコメント='web', HP公開=-1 WHERE 棟番号=5"));
    for (int n : {4, 123, 124})
        StoreProperty(db, n, 1);
    AddMember(db, 5, 123);
    AddMember(db, 5, 124);
    fTouMast *w = Open(0, 5, 0, 1);
    ASSERT_TRUE(w);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(w->Form().mInputMode, 1);
    const QString work = MainDb::QuoteName(w->WorkTableName());
    // As the user types: a click into the box (a coded box hands its place to the drop-down editor), then the keys
    // into whatever took the focus.
    auto type = [&](const char *name, const QString &text) {
        auto *box = w->As<QLineEdit>(S(name));
        for (const char *page : {"rbnSelect(0)", "rbnSelect(1)"})
            if (!box->isVisible())
                QTest::mouseClick(w->W(S(page)), Qt::LeftButton);
        ASSERT_TRUE(box->isVisible()) << name;
        QTest::mouseClick(box, Qt::LeftButton);
        QWidget *into = QApplication::focusWidget();
        ASSERT_TRUE(into) << name;
        QTest::keyClick(into, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(into, Qt::Key_Delete);
        Type(into, text);
        QApplication::processEvents(); // what the keys start, as between a user's keystrokes
    };
    QPushButton *save = w->As<QPushButton>(S("pbOperator(2)"));
    auto col = [&](const char *c, qint32 t) {
        return db.Scalar(S("SELECT ") + S(c) + S(" FROM 棟マスタ WHERE 棟番号=?"), {t}).toString();
    };
    // Without the right to register: its box, nothing stored, the button back.
    FakeSession session;
    session.rights = false;
    TouNeighbours().session = &session;
    const auto noSession = qScopeGuard([] { TouNeighbours().session = nullptr; });
    type("txtBukkenName", S("Higashi"));
    TestSupport::Script().Expect(S("登録する権限がありません。"), Mb::OK);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(TestSupport::Script().History().last().title, S("棟管理情報"));
    EXPECT_EQ(col("棟物件名", 5), S("棟5"));
    EXPECT_TRUE(save->isEnabled());
    session.rights = true;

    db.Execute(S("UPDATE ") + work + S(" SET 選択フラグ=1 WHERE 物件番号=124"));
    TestSupport::Script().Expect(S("選択チェックの付いている物件を一覧から除外します。"), Mb::Yes);
    QTest::mouseClick(w->As<QPushButton>(S("pbBukkenOut")), Qt::LeftButton);
    type("txtBukkenNo", S("4"));
    QTest::mouseClick(w->As<QPushButton>(S("pbBukkenAdd")), Qt::LeftButton);
    // A number past the range of a property number names none, though its low 32 bits are the excluded 124's.
    type("txtBukkenNo", S("4294967420"));
    TestSupport::Script().Expect(S("物件番号が違います！！"), Mb::OK);
    QTest::mouseClick(w->As<QPushButton>(S("pbBukkenAdd")), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    type("txtTikuY", S("H10"));
    type("txtTikuM", QString());
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(col("棟物件名", 5), S("Higashi"));
    EXPECT_EQ(col("和暦築年月", 5), S("H10/00"));
    EXPECT_EQ(col("西暦築年月", 5), S("1998/00"));
    EXPECT_EQ(col("更新日時", 5), S("2026/02/03 09:08:07"));
    EXPECT_EQ(col("Webコメント", 5), QString());
    EXPECT_EQ(col("HP公開", 5).toInt(), 0);
    EXPECT_EQ(col("棟情報更新", 5).toInt(), 1);
    EXPECT_EQ(db.Scalar(S("SELECT GROUP_CONCAT(物件番号) FROM (SELECT 物件番号 FROM 棟物件 WHERE 棟番号=5 ORDER BY "
                          "物件番号)"))
                  .toString(),
              S("4,123"));
    EXPECT_EQ(Text(w, "txtTikuM"), S("00"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM ") + work + S(" WHERE 物件番号=124")).toInt(), 0);
    EXPECT_EQ(w->MemberGrid().Rows(), 3);
    EXPECT_EQ(w->Form().mInputMode, 1);
    EXPECT_EQ(Text(w, "txtTouNo"), S("5"));
    cGridView &list = w->TouGrid();
    EXPECT_EQ(list.TextMatrix(list.Row(), list.ColIndex(S("棟番号"))), S("5"));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A month beyond 12: its editor refuses it as the register is pressed, and nothing is stored; put back to 00.
    type("txtTikuM", S("13"));
    TestSupport::Script().Expect(S("12 以下の数字を入力してください。"), Mb::OK);
    Clock::Set(QDateTime(QDate(2026, 2, 3), QTime(9, 30, 0)));
    QTest::mouseClick(save, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(TestSupport::Script().History().last().title, S("入力エラー"));
    EXPECT_EQ(col("更新日時", 5), S("2026/02/03 09:08:07"));
    EXPECT_EQ(col("和暦築年月", 5), S("H10/00"));
    EXPECT_TRUE(save->isEnabled());
    QWidget *month = QApplication::focusWidget();
    ASSERT_TRUE(month);
    EXPECT_EQ(month->objectName(), S("cmbDropDown"));
    QTest::keyClick(month, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(month, S("00"));
    QTest::keyClick(month, Qt::Key_Return);
    EXPECT_EQ(Text(w, "txtTikuM"), S("00"));

    // A new building: the counter's number, the window emptied for the next one, the new row current in the list.
    QTest::mouseClick(w->As<QPushButton>(S("pbOperator(0)")), Qt::LeftButton);
    ASSERT_EQ(w->Form().mInputMode, 0);
    type("txtBukkenName", S("西町レジデンス"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(col("棟物件名", 40), S("西町レジデンス"));
    EXPECT_EQ(col("登録日", 40), S("2026/02/03 09:30:00"));
    EXPECT_EQ(db.Scalar(S("SELECT 棟番号 FROM 共通定義マスタ")).toInt(), 41);
    EXPECT_EQ(w->Form().mInputMode, 0);
    EXPECT_EQ(Text(w, "txtBukkenName"), QString());
    EXPECT_EQ(list.TextMatrix(list.Row(), list.ColIndex(S("棟番号"))), S("40"));
    EXPECT_EQ(list.TopRow(), list.Row());
    EXPECT_TRUE(save->isEnabled());
    QApplication::processEvents();
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_TRUE(QApplication::focusWidget() == w->W(S("cmbSyumoku")) ||
                QApplication::focusWidget()->parentWidget() == w->W(S("cmbSyumoku")))
        << QApplication::focusWidget()->objectName().toStdString();
    // Everything shown is stored: the title bar's close asks nothing.
    w->close();
    Settle();
    EXPECT_FALSE(cSingleWindow<fTouMast>::Existing());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

namespace {
// The save trims every white space of a text, the full-width blank too: the box shows what was stored, and the
// change check compares it so, so closing asks nothing.
TEST_F(TouMastWindow, ATrailingFullWidthBlankIsNoChangeAfterTheSave)
{
    StoreBuilding(db, 5, 1, S("棟5"));
    fTouMast *w = Open(0, 5, 0, 1);
    ASSERT_TRUE(w);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto *name = w->As<QLineEdit>(S("txtBukkenName"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    Type(name, S("南町　"));
    QTest::mouseClick(w->As<QPushButton>(S("pbOperator(2)")), Qt::LeftButton);
    EXPECT_EQ(db.Scalar(S("SELECT 棟物件名 FROM 棟マスタ WHERE 棟番号=5")).toString(), S("南町"));
    EXPECT_EQ(name->text(), S("南町"));
    w->close();
    Settle();
    EXPECT_FALSE(cSingleWindow<fTouMast>::Existing());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// The digit boxes refuse letters but let copy, cut and paste through, and Ctrl+A selects the text.
TEST_F(TouMastWindow, DigitBoxesTakeTheClipboardKeysAndSelectAll)
{
    fTouMast *w = Open(0, 0, 0, 1);
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const auto &[name, page] :
         {std::pair{"txtTouKosuu", "rbnSelect(1)"}, std::pair{"txtBusStpDs", "rbnSelect(0)"}}) {
        QTest::mouseClick(w->W(S(page)), Qt::LeftButton);
        auto *box = w->As<QLineEdit>(S(name));
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box) << name;
        QTest::keyClicks(box, S("12"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, S("40a"));
        EXPECT_EQ(box->text(), S("40")) << name;
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), S("40")) << name;
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString()) << name;
        QApplication::clipboard()->setText(S("35"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), S("35")) << name;
    }
}

// The two number boxes refuse Ctrl+V; a text their menu's paste or the middle button puts in keeps its digits
// alone, in order, where the caret is, as typing it would.
TEST_F(TouMastWindow, NumberBoxesKeepTheDigitsOfAPasteByTheMouse)
{
    const struct
    {
        const char *box;
        int mode; // the building number is open in a building's window, the property number in a new one's
    } cases[] = {{"txtTouNo", 1}, {"txtBukkenNo", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        fTouMast *w = Open(0, 0, c.mode, 0);
        ASSERT_TRUE(w);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        auto *box = w->As<QLineEdit>(S(c.box));
        ASSERT_TRUE(box->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, S("14"));
        box->setCursorPosition(1);
        QApplication::clipboard()->setText(S("a2|３'b3["));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), S("14"));
        TestSupport::PopupMenuAt(box, box->rect().center(), S("&Paste\tCtrl+V"));
        EXPECT_EQ(box->text(), S("1234"));
        EXPECT_EQ(box->cursorPosition(), 3);
        // A text dropped behind the digits.
        QMimeData dropped;
        dropped.setText(S("y0z"));
        const QPoint end(box->width() - 4, box->height() / 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(QPointF(end), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        EXPECT_EQ(box->text(), S("12340"));
        // The selection's paste where the window system has one (X11).
        if (QApplication::clipboard()->supportsSelection()) {
            QApplication::clipboard()->setText(S("x5 6"), QClipboard::Selection);
            // The press puts the caret where it is: behind the text.
            QTest::mouseClick(box, Qt::MiddleButton, {}, end);
            EXPECT_EQ(box->text(), S("1234056"));
        }
        w->close();
        Settle();
    }
}

// Whether a combo's or a box's text fits its text area.
bool ShowsWhole(const QComboBox *c, const QString &text)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    return field.width() >= c->fontMetrics().horizontalAdvance(text);
}
bool ShowsWhole(const QLineEdit *e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect area = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    // The box keeps a margin of two pixels on each side of its text.
    return area.width() - m.left() - m.right() - 4 >= e->fontMetrics().horizontalAdvance(e->text());
}

// At the default size the kind, the item and a whole address show; the facility row is captioned as in the property
// master; every box of the built row carries its own name.
TEST_F(TouMastWindow, NamesShowWholeAndTheBoxesAreCaptionedAndNamed)
{
    fTouMast *w = Open(0, 0, 0, 1);
    ASSERT_TRUE(w);
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
    auto *kind = w->As<QComboBox>(S("cmbSyubetu"));
    ASSERT_EQ(kind->currentText(), S("売マンション"));
    EXPECT_TRUE(ShowsWhole(kind, kind->currentText()));
    auto *item = w->As<QComboBox>(S("cmbSyumoku"));
    item->setEditText(S("中古マンション"));
    EXPECT_TRUE(ShowsWhole(item, item->currentText()));
    auto *address = w->As<QLineEdit>(S("txtAddress1"));
    QTest::mouseClick(address, Qt::LeftButton);
    QTest::keyClick(address, Qt::Key_A, Qt::ControlModifier);
    Type(QApplication::focusWidget(), S("東京都目黒区中目黒"));
    QApplication::processEvents();
    EXPECT_EQ(address->text(), S("東京都目黒区中目黒"));
    EXPECT_TRUE(ShowsWhole(address));

    QWidget *page0 = w->W(S("frTou(0)"));
    QStringList captions;
    for (const QLabel *l : page0->findChildren<QLabel *>())
        if (l->isVisible())
            captions << l->text();
    for (const char *c : {"分", "m"})
        EXPECT_TRUE(captions.contains(S(c))) << c;
    const std::pair<const char *, const char *> buttons[] = {{"pbCustom(0)", "種目"},
                                                             {"pbCustom(1)", "施設・バス停名"}};
    for (const auto &[button, caption] : buttons)
        EXPECT_EQ(w->As<QPushButton>(S(button))->text(), S(caption)) << button;
    const std::pair<const char *, const char *> names[] = {
        {"txtBusStpSyu", "バス停種別"}, {"txtBusStpNm", "バス停名"},     {"txtBusStp", "バス停手段"},
        {"txtBusStpTm", "バス停時間"},  {"txtBusStpDs", "最寄施設距離"}, {"txtTikuY", "築年"},
        {"txtTikuM", "築月"},           {"txtKaidate", "階建"},          {"txtTouKosuu", "棟総戸数"}};
    for (const auto &[box, name] : names)
        EXPECT_EQ(w->W(S(box))->accessibleName(), S(name)) << box;
}

// Opening a member disables the window while the property master comes up; one that cannot show leaves the focus in
// the member list, where the user double-clicked.
TEST_F(TouMastWindow, AMemberThatCannotShowLeavesTheFocusInTheList)
{
    StoreBuilding(db, 7, 4, S("x"));
    StoreProperty(db, 1, 4);
    AddMember(db, 7, 1);
    TouNeighbours().ShowSingle = [](qint32, IEstOwner *) { return -1; };
    const auto reset = qScopeGuard([] { TouNeighbours().ShowSingle = {}; });
    fTouMast *w = Open(0, 7, 0, 4);
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    cGridView &m = w->MemberGrid();
    ASSERT_EQ(m.Rows(), 2);
    const QRect cell = m.visualRect(m.model()->index(0, m.LogicalOf(m.ColIndex(S("物件番号")))));
    QTest::mouseClick(m.viewport(), Qt::LeftButton, {}, cell.center());
    QWidget *focused = w->focusWidget();
    ASSERT_TRUE(focused);
    QTest::mouseDClick(m.viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->focusWidget(), focused);
}
} // namespace

// A click on a member's 選択 tick marks its work row; 除外 takes out the ticked rows only.
TEST_F(TouMastWindow, TheSelectTickMarksTheWorkRowAndExclusionTakesTheTickedOnes)
{
    StoreBuilding(db, 5, 1);
    for (int n : {4, 9, 11}) {
        StoreProperty(db, n, 1);
        AddMember(db, 5, n);
    }
    fTouMast *w = Open(0, 5, 0, 1);
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QString work = MainDb::QuoteName(w->WorkTableName());
    cGridView &m = w->MemberGrid();
    ASSERT_EQ(m.Rows(), 4);
    const auto flag = [&](int no) {
        return db.Scalar(S("SELECT 選択フラグ FROM ") + work + S(" WHERE 物件番号=%1").arg(no)).toInt();
    };
    const auto tick = [&](int no) {
        const int row = int(m.FindRow(QString::number(no), 1, m.ColIndex(S("物件番号")), false, true));
        ASSERT_GT(row, 0) << no;
        TestSupport::clickCell(&m, row - 1, m.LogicalOf(m.ColIndex(S("選択"))));
    };
    tick(9);
    tick(11);
    tick(11);
    EXPECT_EQ(flag(4), 0);
    EXPECT_EQ(flag(9), 1);
    EXPECT_EQ(flag(11), 0);
    TestSupport::Script().Expect(S("選択チェックの付いている物件を一覧から除外します。\nよろしいですか?"), Mb::Yes);
    Click(w, S("pbBukkenOut"));
    EXPECT_EQ(db.Scalar(S("SELECT GROUP_CONCAT(物件番号) FROM ") + work + S(" WHERE 削除フラグ=1")).toString(), S("9"));
    ASSERT_EQ(m.Rows(), 3);
    EXPECT_LT(m.FindRow(S("9"), 1, m.ColIndex(S("物件番号")), false, true), 1);
}

// The column menu's width and frozen-column commands of both lists, chosen from the header's menu.
TEST_F(TouMastWindow, TheColumnMenuSizesAndFreezesColumnsInBothLists)
{
    StoreBuilding(db, 7, 4, S("a rather long building name"));
    for (qint32 no : {1, 2}) {
        StoreProperty(db, no, 4, 0);
        AddMember(db, 7, no);
    }
    fTouMast *w = Open(0, 7, 0, 4);
    ASSERT_TRUE(w);
    w->resize(1000, 700);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QString folder = gAppPath + S("B_system/") + gComputerName;
    for (const auto &[grid, file, section] :
         {std::tuple{&w->TouGrid(), folder + S("B_SysColT4.ini"), S("Tou4Width")},
          std::tuple{&w->MemberGrid(), folder + S("B_SysColTB4.ini"), S("TouBukken4Width")}}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        ASSERT_GT(grid->Cols(), 4);
        QHeaderView *header = grid->horizontalHeader();
        // Two shown columns as the menu's targets (not the member list's tick, which has no menu).
        QList<int> cols;
        for (int c = 1; c < grid->Cols() && cols.size() < 2; ++c)
            if (!header->isSectionHidden(grid->LogicalOf(c)) && header->sectionSize(grid->LogicalOf(c)) > 0 &&
                grid->ColKey(c) != u"選択")
                cols << c;
        ASSERT_EQ(cols.size(), 2);
        const int a = cols[0], b = cols[1];
        // The menu of the column shown at col.
        const auto choose = [&](int col, const char *command) {
            grid->SetLeftCol(1);
            QApplication::processEvents();
            const int logical = grid->LogicalOf(col);
            TestSupport::PopupMenuAt(header->viewport(), QPoint(header->sectionViewportPosition(logical) + 3, 5),
                                     S(command));
            QApplication::processEvents();
        };
        constexpr int kNarrow = 8;
        const auto narrow = [&](int col) { header->resizeSection(grid->LogicalOf(col), kNarrow); };
        const auto width = [&](int col) { return header->sectionSize(grid->LogicalOf(col)); };
        narrow(a);
        narrow(b);
        choose(a, "列幅を最適化");
        EXPECT_GT(width(a), kNarrow);
        EXPECT_EQ(width(b), kNarrow);
        // The list's layout is stored after the command.
        EXPECT_EQ(IniFile::ReadString(file, section, grid->ColKey(a), QString()),
                  QString::number(width(a) * gPixelUnit));
        narrow(a);
        choose(b, "全ての列幅を最適化");
        EXPECT_GT(width(a), kNarrow);
        EXPECT_GT(width(b), kNarrow);
        ASSERT_NE(grid->FrozenCols(), b);
        choose(b, "固定列にする");
        EXPECT_EQ(grid->FrozenCols(), b);
    }
}

// A member-list column widened with the mouse on its header's divider is stored at once.
TEST_F(TouMastWindow, AMemberColumnWidenedByTheMouseIsStored)
{
    StoreBuilding(db, 7, 1);
    for (int n : {1, 2}) {
        StoreProperty(db, n, 1);
        AddMember(db, 7, n);
    }
    fTouMast *w = Open(0, 7, 0, 1);
    ASSERT_TRUE(w);
    w->resize(1000, 700);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    cGridView &m = w->MemberGrid();
    QHeaderView *header = m.horizontalHeader();
    const int logical = m.LogicalOf(m.ColIndex(S("物件番号")));
    m.SetLeftCol(1);
    static_cast<QAbstractItemView &>(m).scrollTo(m.model()->index(0, logical));
    QApplication::processEvents();
    const int before = header->sectionSize(logical);
    const int y = header->height() / 2;
    const QPoint divider(header->sectionViewportPosition(logical) + before - 1, y);
    QWidget *vp = header->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, divider);
    QTest::mouseMove(vp, divider + QPoint(10, 0));
    QTest::mouseMove(vp, divider + QPoint(40, 0));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, divider + QPoint(40, 0));
    QApplication::processEvents();
    const int after = header->sectionSize(logical);
    ASSERT_GT(after, before);
    const QString file = gAppPath + S("B_system/") + gComputerName + S("B_SysColTB1.ini");
    EXPECT_EQ(IniFile::ReadString(file, S("TouBukken1Width"), S("物件番号"), QString()),
              QString::number(after * gPixelUnit))
        << IniFile::ReadSection(file, S("TouBukken1")).join(u' ').toStdString();
}
