// The sending lists of the broker master as a user meets them, the drawing and 原紙 prints, and their preview.
#include "brokers/cOoxmlPackage.h"
#include "brokers/cXlsReport.h"
#include "brokers/mFaxDocument.h"
#include "brokers/windows/dImagePrint.h"
#include "brokers/windows/fAgentMastEx.h"
#include "brokerswin/AgentWindows.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "outside/cMailOutlook.h"
#include "print/cPrintDoc.h"
#include "print/windows/cPrintPreview.h"
#include "print/windows/dPrintProgress.h"
#include "search/cSrchCall.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
struct Opened
{
    qint32 number;
    bool readOnly;
};

// The drawing viewer as the drawing print asks it: each call recorded, and a one-page document written where the
// print asks for it, so the preview has a page to show.
class FakeDrawView : public IAgentDrawView
{
public:
    struct Call
    {
        cEstDrawMembers members;
        int sheetType = 0;
        QString path;
    };
    QList<Call> calls;
    qint32 failOn = 0; // the property whose sheet cannot be written
    QString SaveDoc(const cEstDrawMembers &members, int sheetType, const QString &path) override
    {
        calls << Call{members, sheetType, path};
        if (members.Number == failOn)
            Err::Raise(75, S("パス名が無効です。"));
        cPrintDoc doc;
        doc.StartDoc();
        doc.DrawText(doc.MarginLeft(), doc.MarginTop(), QString::number(members.Number));
        doc.EndDoc();
        return doc.SaveDoc(path) ? path : QString();
    }
};

class AgentSending : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    QPointer<fAgentMastEx> w;
    QList<Opened> opened;
    FakeDrawView drawView;
    QList<QStringList> previews; // each shown preview: "name|code|path"
    int previewPages = -1;
    bool previewUnderWait = false; // a preview waited for the user under the wait cursor

    void SetUp() override
    {
        Clock::Set(QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
        QDir().mkpath(gAppPath + S("B_system"));
        QDir().mkpath(gAppPath + S("B_Temp"));
        gKindTable.clear();
        for (const char *k : {"売地", "戸建", "マンション", "事業用", "賃貸"}) {
            KindEntry e;
            e.種別 = S(k);
            gKindTable << e;
        }
        db.Execute(S("DELETE FROM B_種別マスタ"));
        for (int k = 0; k < gKindTable.size(); ++k)
            db.Execute(S("INSERT INTO B_種別マスタ (種別番号, 種別) VALUES (?, ?)"), {k, gKindTable[k].種別});
        cAgentNeighbours &n = AgentNeighbours();
        n = cAgentNeighbours{};
        n.CheckFormAccessAuthority = [] { return true; };
        n.ShowPasswordInput = [](int) { return -1; };
        n.ShowSingle = [this](qint32 number, bool readOnly, IEstOwner *) {
            opened << Opened{number, readOnly};
            return 1;
        };
        n.drawView = &drawView;
        // The program-wide image catalogue follows this test's program folder.
        cImageObject::Program().SetAPLSourcePath(gAppPath);
        cImageObject::Program().SetDRAWSourcePath(S("B_Draw/"));
        cImageObject::Program().SetJPEGSourcePath(S("B_Jpeg/"));
        dImagePrint::SetShownHook([this](dImagePrint &p) {
            QStringList entries;
            for (const auto &e : p.ImageItems().NewEnum())
                entries << e->Name() + u'|' + e->Code() + u'|' + QFileInfo(e->Path()).fileName();
            previews << entries;
            previewPages = p.Document().PageCount();
            previewUnderWait = previewUnderWait || QGuiApplication::overrideCursor();
        });
    }
    void TearDown() override
    {
        if (w)
            delete w.data();
        dImagePrint::SetShownHook({});
        gBCodeMode = 0;
        gAddText.clear();
        Clock::Reset();
    }
    void Property(qint32 no, int bunrui, int syubetu = 0, const QString &code = {})
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 物件コード, 物件名, 種別, 物件分類, 元付業者No, 客付業者No, "
                     "オーナーNo, 編集日) VALUES (?, ?, ?, ?, ?, 0, 0, 0, '25/01/01')"),
                   {no, code, S("物件%1").arg(no), syubetu, bunrui});
        for (int k = 0; k < 4; ++k) {
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, k});
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, k});
        }
    }
    // The buyer-side tab with every property listed.
    cGridView *OpenBuyerList()
    {
        w = cSingleWindow<fAgentMastEx>::Open();
        AgentWindows::ClickKindTab(w, 1);
        QTest::mouseClick(w->findChild<cRibbon *>(S("rbnChange(2)")), Qt::LeftButton);
        return w->BukkenGrid(1);
    }
    static QStringList Marks(cGridView *g)
    {
        QStringList out;
        const int sel = g->ColIndex(S("選択"));
        for (int r = 1; r < g->Rows(); ++r)
            out << (g->CellValue(r, sel).toString() == S("True") ? S("True") : S("False"));
        return out;
    }
    // Clicks the selection cell of each row not yet ticked.
    static void Tick(cGridView *g, std::initializer_list<int> rows)
    {
        for (int r : rows)
            if (g->CellValue(r, g->ColIndex(S("選択"))).toString() != S("True"))
                AgentWindows::ClickCell(g, r, S("選択"));
    }
    // Clicks the broker's selection cell unless it is marked; the listing and owner lists have none.
    static void MarkBroker(cGridView *brokers, long row)
    {
        const int mark = brokers->ColIndex(S("選択"));
        if (mark > 0 && brokers->TextMatrix(int(row), mark) != S("■"))
            AgentWindows::ClickCell(brokers, int(row), S("選択"));
    }
    // The mail option, taken in its frame as the user does; the frame is closed again.
    void ChooseMailOption(int index, const QString &format = {}) const
    {
        QPushButton *arrow = w->findChild<QPushButton *>(S("pbMailSet"));
        if (w->findChild<QWidget *>(S("ssfMail"))->isHidden())
            QTest::mouseClick(arrow, Qt::LeftButton);
        TestSupport::tick(w->findChild<QRadioButton *>(S("optGyoMail(%1)").arg(index)));
        if (!format.isEmpty())
            TestSupport::chooseInList(w->findChild<QComboBox *>(S("cmbMailType")), format);
        QTest::mouseClick(arrow, Qt::LeftButton);
    }
    // 全解除 on the property list, where a shown broker's properties come ticked.
    void UntickAll() const
    {
        auto *all = w->findChild<cRibbon *>(S("RbnAllSend"));
        ASSERT_TRUE(all->Value());
        QTest::mouseClick(all, Qt::LeftButton);
        ASSERT_FALSE(all->Value());
    }
    static void Touch(const QString &path, const QByteArray &bytes = "x")
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(AgentSending, ClassRibbonRunsNoQueryWhenTheFilterAlreadyShowsIt)
{
    for (int i = 1; i <= 3; ++i)
        Property(i, i - 1);
    cGridView *g = OpenBuyerList();
    ASSERT_EQ(g->Rows(), 4);
    // The property search handed back a list of one class other than 通常.
    w->SQLString().SetSourceIndex(2);
    w->findChild<QLabel *>(S("lblBukkenCnt"))->setText(S("x"));
    auto *other = w->findChild<cRibbon *>(S("rbnChange(1)"));
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(w->findChild<QLabel *>(S("lblBukkenCnt"))->text(), S("x"));
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(other->BackColor(), QColor(252, 250, 156));
    EXPECT_EQ(w->findChild<cRibbon *>(S("rbnChange(2)"))->BackColor(), QColor(224, 224, 224));
    EXPECT_EQ(w->SQLString().SourceIndex(), 2);
    // From 全て the same ribbon narrows the list; 通常 narrows it to its class.
    QTest::mouseClick(w->findChild<cRibbon *>(S("rbnChange(2)")), Qt::LeftButton);
    ASSERT_EQ(g->Rows(), 4);
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(w->SQLString().SourceIndex(), 4);
    QTest::mouseClick(w->findChild<cRibbon *>(S("rbnChange(0)")), Qt::LeftButton);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(w->SQLString().SourceIndex(), 0);
}

// 物件検索 opens the property search for the shown listing broker with its number, name and class, hiding the broker
// master; with no broker shown it does nothing. The search's result fills the list and shows the window again. On
// the buyer-side tab it opens for every broker with the own-company setting.
TEST_F(AgentSending, PropertySearchOpensForTheShownBrokerAndItsResultFillsTheList)
{
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (8, 1, '八'), (5, 2, '客付')"));
    for (int i = 1; i <= 3; ++i)
        Property(i, 0);
    db.Execute(S("UPDATE B_物件 SET 元付業者No=8 WHERE 物件番号 IN (1, 2)"));
    QList<AgentSearchRequest> asked;
    ISrchCaller *caller = nullptr;
    cSQLStringX *query = nullptr;
    AgentNeighbours().ShowAgentSearch = [&](ISrchCaller *c, cSQLStringX &q, const AgentSearchRequest &r) {
        caller = c;
        query = &q;
        asked << r;
    };
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    auto *search = w->findChild<QPushButton *>(S("pbBukkenSrch"));
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(w->isVisible());

    AgentWindows::DoubleClickBroker(w, 8);
    ASSERT_EQ(w->BukkenGrid(0)->Rows(), 3);
    QTest::mouseClick(search, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].agentType, 1);
    EXPECT_EQ(asked[0].number, 8);
    EXPECT_EQ(asked[0].name, S("八"));
    EXPECT_EQ(asked[0].classCode, 0);
    EXPECT_EQ(asked[0].callerHwnd, w->WindowHandle());
    EXPECT_FALSE(w->isVisible());
    // The search closes on property 2 alone.
    ASSERT_TRUE(caller && query);
    caller->ShowCaller();
    caller->DBQuery_Search(query->Query() + S(" AND B_物件.物件番号=2 ORDER BY B_物件.物件番号"), false);
    EXPECT_TRUE(w->isVisible());
    cGridView *g = w->BukkenGrid(0);
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(S("物件番号"))), S("2"));

    AgentWindows::ClickKindTab(w, 1);
    TestSupport::tick(w->findChild<QCheckBox *>(S("chkZisya")));
    QTest::mouseClick(search, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].agentType, 2);
    EXPECT_EQ(asked[1].number, 0);
    EXPECT_EQ(asked[1].ownCompany, 1);
    caller->ShowCaller();
}

// 自社フィルタ narrows the buyer-side list to the office's own properties and, turned off again with 全て pressed,
// brings the whole list back; a kind-tab switch turns it off. 全選択 of the broker list marks and unmarks every row.
TEST_F(AgentSending, OwnCompanyFilterAndTheBrokerListsSelectAll)
{
    for (int i = 1; i <= 3; ++i)
        Property(i, i == 3 ? 2 : 0);
    db.Execute(S("UPDATE B_物件 SET 自社=-1 WHERE 物件番号 IN (1, 3)"));
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (5, 2, '甲'), (6, 2, '乙')"));
    cGridView *g = OpenBuyerList();
    QApplication::processEvents();
    ASSERT_EQ(g->Rows(), 4);
    auto *own = w->findChild<QCheckBox *>(S("chkZisya"));
    ASSERT_TRUE(own->isVisible());
    TestSupport::tick(own);
    ASSERT_TRUE(own->isChecked());
    EXPECT_EQ(g->Rows(), 3);
    TestSupport::tick(own);
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_FALSE(w->SQLString().Query().contains(S("自社")));
    TestSupport::tick(own);
    AgentWindows::ClickKindTab(w, 0);
    AgentWindows::ClickKindTab(w, 1);
    EXPECT_FALSE(own->isChecked());

    cGridView *brokers = w->GyosyaList();
    auto *all = w->findChild<cRibbon *>(S("RbnAllGyousya"));
    const auto marks = [&] {
        QStringList out;
        for (int r = 1; r < brokers->Rows(); ++r)
            out << brokers->TextMatrix(r, brokers->ColIndex(S("選択")));
        return out.join(u',');
    };
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(marks(), S("■,■"));
    EXPECT_EQ(all->text(), S("全解除"));
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(marks(), S("□,□"));
    EXPECT_EQ(all->text(), S("全選択"));
}

// By the keys alone: each ribbon reached by Tab or Shift+Tab and pressed by Space does what its click does. On the
// buyer-side tab 全て lists every class, the sending list's 全選択 ticks every property, the size lock locks and the
// broker list's 全選択 marks every broker, the focus staying on the ribbon; 修正 and 新規 switch the input mode and
// give the number or the name the focus. On the owner tab 自宅情報 brings the home page forward with its postal box.
TEST_F(AgentSending, SpaceOnARibbonReachedByTabPressesItAsAClickDoes)
{
    for (int i = 1; i <= 3; ++i)
        Property(i, i - 1);
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (5, 2, '甲'), (6, 2, '乙')"));
    w = cSingleWindow<fAgentMastEx>::Open();
    AgentWindows::ClickKindTab(w, 1);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    cGridView *g = w->BukkenGrid(1);
    ASSERT_EQ(g->Rows(), 2);
    const auto ribbon = [this](const char *name) { return w->findChild<cRibbon *>(S(name)); };
    // Tab (or Shift+Tab) so many times, then Space: where the focus is after each.
    const auto press = [](int tabs, bool back = false) {
        QStringList seen = TestSupport::TabWalk(tabs, back);
        if (!QApplication::focusWidget())
            return seen.last();
        QWidget *window = QApplication::focusWidget()->window();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // The notice of a list that reloads is up for a moment; the window has the keyboard again after it.
        if (!QTest::qWaitForWindowActive(window))
            return seen.last() + u'>' + S("(inactive)");
        return seen.last() + u'>' + TestSupport::FocusName();
    };
    QStringList seen;
    // From the memo past the send dates under it.
    QTest::mouseClick(w->findChild<QWidget *>(S("txtMemo")), Qt::LeftButton);
    seen << press(5);
    EXPECT_TRUE(ribbon("rbnChange(2)")->Value());
    EXPECT_FALSE(ribbon("rbnChange(0)")->Value());
    EXPECT_EQ(g->Rows(), 4);
    seen << press(1);
    EXPECT_TRUE(TestSupport::SameList(Marks(g), {S("True"), S("True"), S("True")}));
    EXPECT_EQ(ribbon("RbnAllSend")->text(), S("全解除"));
    // On through the sending commands, the property list, the command bar and the size buttons.
    seen << press(17);
    EXPECT_TRUE(ribbon("rbnSizeLock")->Value());
    seen << press(1);
    cGridView *brokers = w->GyosyaList();
    for (int r = 1; r < brokers->Rows(); ++r)
        EXPECT_EQ(brokers->TextMatrix(r, brokers->ColIndex(S("選択"))), S("■")) << r;
    EXPECT_EQ(ribbon("RbnAllGyousya")->text(), S("全解除"));
    // Past the list's commands and the list, the kind tabs and 新規.
    seen << press(7);
    EXPECT_TRUE(ribbon("RbnInpMode(1)")->Value());
    EXPECT_TRUE(w->findChild<QWidget *>(S("txtGyosyaNo"))->isEnabled());
    // Back from the number past the greyed kinds, the page ribbon and 修正.
    seen << press(3, true);
    EXPECT_TRUE(ribbon("RbnInpMode(0)")->Value());
    EXPECT_FALSE(w->findChild<QWidget *>(S("txtGyosyaNo"))->isEnabled());

    AgentWindows::ClickKindTab(w, 2);
    QTest::mouseClick(w->findChild<QWidget *>(S("txtGyosyaName")), Qt::LeftButton);
    seen << press(5, true);
    EXPECT_TRUE(ribbon("rbnSelect(1)")->Value());
    EXPECT_TRUE(w->findChild<QWidget *>(S("frGyosya_home"))->isVisible());
    EXPECT_TRUE(TestSupport::SameList(seen, {S("rbnChange(2)>rbnChange(2)"), S("RbnAllSend>RbnAllSend"),
                                             S("rbnSizeLock>rbnSizeLock"), S("RbnAllGyousya>RbnAllGyousya"),
                                             S("RbnInpMode(1)>txtGyosyaNo"), S("RbnInpMode(0)>txtGyosyaName"),
                                             S("rbnSelect(1)>txtYubin(1)")}));
}

// A double click on the name or the selection opens nothing, on the number or the code the property; a property of
// a kind the program lacks or deleted meanwhile is told and not opened.
TEST_F(AgentSending, DoubleClickOpensTheRowsNumberOnlyFromTheKeyColumns)
{
    Property(7, 0, 0, S("C-7"));
    Property(8, 0, 9);
    cGridView *g = OpenBuyerList();
    w->resize(1000, 1100);
    QApplication::processEvents();
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(w->ScrollTipText(1, 1), S("1行目 : 7 [ 物件7 ]"));
    EXPECT_EQ(w->ScrollTipText(1, 3), QString());
    AgentWindows::DoubleClickCell(g, 1, S("物件名"));
    AgentWindows::DoubleClickCell(g, 1, S("選択"));
    EXPECT_TRUE(opened.isEmpty());
    AgentWindows::DoubleClickCell(g, 1, S("物件番号"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].number, 7);
    EXPECT_FALSE(opened[0].readOnly);

    TestSupport::Script().Expect(S("「種別」データが異常です！！"), 1);
    AgentWindows::DoubleClickCell(g, 2, S("物件番号"));
    db.Execute(S("DELETE FROM B_物件 WHERE 物件番号=7"));
    TestSupport::Script().Expect(S("物件番号：7は「削除」されています！！"), 1);
    AgentWindows::DoubleClickCell(g, 1, S("物件番号"));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty()) << TestSupport::Script().Unused().join(u',').toStdString();
}

TEST_F(AgentSending, OpenedForOneBrokerReadOnlyOpensPropertiesReadOnly)
{
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (5, 2, '客付')"));
    Property(3, 0);
    w = new fAgentMastEx;
    w->SetNotOwnerPass(true);
    w->sub_load(nullptr, 0, 2, S("5"), S("客付"));
    cGridView *g = w->BukkenGrid(1);
    ASSERT_EQ(w->GyosyaTab(), 1);
    ASSERT_EQ(g->Rows(), 2);
    AgentWindows::DoubleClickCell(g, 1, S("物件番号"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].readOnly);
}

TEST_F(AgentSending, HeaderSortsRememberKeysButNotTheSelectionColumn)
{
    for (int i = 1; i <= 3; ++i)
        Property(i, 0, i % 2);
    cGridView *g = OpenBuyerList();
    w->SQLString().SetItems(S("物件番号"));
    w->SQLString().SetOrder(S("ASC"));
    auto click = [&](const char *key) { AgentWindows::ClickHeader(g, S(key)); };
    click("選択");
    EXPECT_EQ(w->SQLString().Items(), S("物件番号"));
    click("種別");
    EXPECT_EQ(w->SQLString().Items(), S("種別"));
    EXPECT_EQ(w->SQLString().Order(), S("ASC"));
    // By name: 売地 sorts after 戸建 in code order of the characters.
    const int kind = g->ColIndex(S("種別"));
    EXPECT_LE(g->TextMatrix(1, kind), g->TextMatrix(3, kind));
    click("種別");
    EXPECT_EQ(w->SQLString().Order(), S("DESC"));
    EXPECT_GE(g->TextMatrix(1, kind), g->TextMatrix(3, kind));
    // A column dropped in front of the selection column lands behind it.
    QHeaderView *h = g->horizontalHeader();
    h->moveSection(h->visualIndex(g->LogicalOf(g->ColIndex(S("物件名")))), 0);
    EXPECT_EQ(g->ColIndex(S("選択")), 1);
    EXPECT_EQ(g->ColIndex(S("物件名")), 2);
}

TEST_F(AgentSending, ScrollBetweenPressAndReleaseKeepsTheRange)
{
    for (int i = 1; i <= 6; ++i)
        Property(i, 0);
    cGridView *g = OpenBuyerList();
    w->resize(400, 600);
    w->show();
    auto at = [&](int row) {
        return g->visualRect(g->model()->index(row - 1, g->LogicalOf(g->ColIndex(S("選択"))))).center();
    };
    QMouseEvent press(QEvent::MouseButtonPress, at(2), g->viewport()->mapToGlobal(at(2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &press);
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    g->horizontalScrollBar()->setValue(0);
    QMouseEvent release(QEvent::MouseButtonRelease, at(4), g->viewport()->mapToGlobal(at(4)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &release);
    EXPECT_EQ(Marks(g).join(u','), S("False,True,True,True,False,False"));
    EXPECT_EQ(w->CountSelectedBukken(), 3);
}

TEST_F(AgentSending, MarksComeBackAfterASaveOnlyOnRowsStillListed)
{
    for (int i = 1; i <= 5; ++i)
        Property(i, 0);
    cGridView *g = OpenBuyerList();
    QTest::mouseClick(w->findChild<cRibbon *>(S("rbnChange(0)")), Qt::LeftButton);
    ASSERT_EQ(g->Rows(), 6);
    Tick(g, {2, 4, 5});
    // Nothing saved: the list stays as it is.
    w->Check_Est_Status();
    EXPECT_EQ(Marks(g).join(u','), S("False,True,False,True,True"));
    db.Execute(S("UPDATE B_物件 SET 物件分類=2 WHERE 物件番号=4"));
    w->SetAgentBukkenSave(true);
    w->Check_Est_Status();
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(Marks(g).join(u','), S("False,True,False,True"));
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(w->CountSelectedBukken(), 2);
}

TEST_F(AgentSending, DrawingPrintCaptionsSkipsMissingDrawingsAndUnticks)
{
    gBCodeMode = 1;
    gAddText = S("No.");
    Property(12, 0, 0);
    Property(13, 0, 1, S("M-13"));
    Property(14, 0, 0);
    Touch(gAppPath + S("B_Draw/k12p3.txt"));
    Touch(gAppPath + S("B_Draw/m13p3.txt"));
    Touch(gAppPath + S("B_Temp/PC2_k5p3.vp"));
    Touch(gAppPath + S("B_Temp/") + gComputerName + S("_k99p3.vp"));
    cGridView *g = OpenBuyerList();
    ASSERT_EQ(g->Rows(), 4);
    Tick(g, {1, 2, 3});
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbZumen")), Qt::LeftButton);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].join(u';'), S("物件番号|Bk12|%1_k12p3.vp;物件コード|M-13|%1_m13p3.vp").arg(gComputerName));
    EXPECT_EQ(previewPages, 2);
    EXPECT_FALSE(previewUnderWait);
    ASSERT_EQ(drawView.calls.size(), 2);
    const FakeDrawView::Call &c = drawView.calls[1];
    EXPECT_EQ(c.members.Number, 13);
    EXPECT_EQ(c.members.symbol, 1);
    EXPECT_EQ(c.members.Edition, S("B"));
    EXPECT_EQ(c.sheetType, 0);
    EXPECT_EQ(c.members.DeadlineDate, Clock::Today().addDays(gDeadLine).toString(S("yyyy/MM/dd")));
    EXPECT_EQ(c.path, gAppPath + S("B_Temp/") + gComputerName + S("_m13p3.vp"));
    EXPECT_TRUE(QFile::exists(gAppPath + S("B_Temp/PC2_k5p3.vp")));
    EXPECT_FALSE(QFile::exists(gAppPath + S("B_Temp/") + gComputerName + S("_k12p3.vp")));
    EXPECT_FALSE(QFile::exists(gAppPath + S("B_Temp/") + gComputerName + S("_k99p3.vp")));
    EXPECT_EQ(Marks(g).join(u','), S("False,False,False"));
    EXPECT_FALSE(cSingleWindow<dImagePrint>::IsLoaded() && cSingleWindow<dImagePrint>::Get().ImageItems().Count() > 0);
}

TEST_F(AgentSending, ADrawingSheetThatCannotBeWrittenIsReportedAndTheTicksStay)
{
    Property(12, 0, 0);
    Property(13, 0, 0);
    Touch(gAppPath + S("B_Draw/k12p3.txt"));
    Touch(gAppPath + S("B_Draw/k13p3.txt"));
    cGridView *g = OpenBuyerList();
    Tick(g, {1, 2});
    drawView.failOn = 13;
    TestSupport::Script().Expect(S("ErrNumer：75"), 1);
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbZumen")), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Marks(g).join(u','), S("True,True"));
    EXPECT_FALSE(QFile::exists(gAppPath + S("B_Temp/") + gComputerName + S("_k12p3.vp")));
    EXPECT_EQ(cSingleWindow<dImagePrint>::Get().ImageItems().Count(), 0);
}

TEST_F(AgentSending, OriginalPrintCarriesTheAddTextAndRefusesEmptyChoices)
{
    gAddText = S("No.");
    Property(12, 0, 0);
    Property(13, 0, 0);
    QDir().mkpath(gAppPath + S("B_Jpeg/0"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(gAppPath + S("B_Jpeg/0/k12p0.jpg"), "JPEG"));
    cGridView *g = OpenBuyerList();
    TestSupport::Script().Expect(S("印刷する物件を選択してください！！"), 1);
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbStencilPrint")), Qt::LeftButton);
    EXPECT_TRUE(previews.isEmpty());
    Tick(g, {2});
    TestSupport::Script().Expect(S("印刷できる原紙が見つかりませんでした。"), 1);
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbStencilPrint")), Qt::LeftButton);
    EXPECT_TRUE(previews.isEmpty());
    Tick(g, {1, 2});
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbStencilPrint")), Qt::LeftButton);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].join(u';'), S("物件番号|No.Bk12|k12p0.jpg"));
    EXPECT_EQ(previewPages, 1);
    EXPECT_FALSE(previewUnderWait);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// The FAX road on the buyer-side tab: the sheet of the ticked properties for the marked brokers, their send dates,
// and the lists unticked; a sheet that cannot be made shows the error box and leaves ticks and dates.
TEST_F(AgentSending, FaxRoadMakesTheSheetStampsTheMarkedBrokersAndUnticks)
{
    ASSERT_TRUE(QFile::copy(TestSupport::SourcePath(S("resources/B_Temp/Fax_Template.xlsx")),
                            gAppPath + S("B_Temp/Fax_Template.xlsx")));
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Fax) VALUES (5, 2, '客付甲', '03-5'), "
                 "(6, 2, '客付乙', '03-6')"));
    for (int i = 1; i <= 3; ++i)
        Property(i, 0);
    QStringList shown;
    AgentNeighbours().OpenFaxSheet = [&](const QString &path) { shown << path; };
    cGridView *g = OpenBuyerList();
    ASSERT_EQ(g->Rows(), 4);
    QPushButton *fax = w->findChild<QPushButton *>(S("pbFax"));
    EXPECT_EQ(fax->text(), S(" FAX用紙作成"));
    TestSupport::Script().Expect(S("FAXする物件を選択してください！！"), 1);
    QTest::mouseClick(fax, Qt::LeftButton);
    EXPECT_TRUE(shown.isEmpty());

    cGridView *brokers = w->GyosyaList();
    const int no = brokers->ColIndex(S("業者No"));
    for (int r = 1; r < brokers->Rows(); ++r)
        if (brokers->TextMatrix(r, no) == u"5")
            MarkBroker(brokers, r);
    Tick(g, {1, 3});
    QTest::mouseClick(fax, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::SameList(shown, {cXlsReport::ViewFile()}));
    cOoxmlPackage book;
    ASSERT_TRUE(book.Read(shown[0]));
    const QString sheet = QString::fromUtf8(book.Part(S("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(sheet.contains(S("客付甲")));
    EXPECT_TRUE(sheet.contains(S("物件1")) && sheet.contains(S("物件3")));
    EXPECT_FALSE(sheet.contains(S("物件2")));
    EXPECT_EQ(db.Scalar(S("SELECT FAX送信日 FROM 業者マスタ WHERE 業者No=5")).toString(), S("2025/06/01"));
    EXPECT_TRUE(db.Scalar(S("SELECT FAX送信日 FROM 業者マスタ WHERE 業者No=6")).toString().isEmpty());
    EXPECT_EQ(Marks(g).join(u','), S("False,False,False"));
    EXPECT_EQ(w->findChild<cRibbon *>(S("RbnAllSend"))->text(), S("全選択"));

    // A template that is no workbook: the error box, no sheet, no date, the ticks kept.
    db.Execute(S("UPDATE 業者マスタ SET FAX送信日=NULL"));
    TestSupport::WriteBytes(gAppPath + S("B_Temp/Fax_Template.xlsx"), "not a workbook");
    Tick(g, {2});
    TestSupport::Script().Expect(S("FAX用紙を読み込めません。"), 1);
    QTest::mouseClick(fax, Qt::LeftButton);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(db.Scalar(S("SELECT FAX送信日 FROM 業者マスタ WHERE 業者No=5")).toString().isEmpty());
    EXPECT_EQ(Marks(g).join(u','), S("False,True,False"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// The Office way, taken when an office program is at hand and OfficeUseMode is 0: the Word document of the data
// sheet's rows from the tab's template; a layout without items ends the road with its message and the ticks kept;
// OfficeUseMode 1 takes the template workbook.
TEST_F(AgentSending, FaxRoadWithAnOfficeProgramWritesTheWordDocument)
{
    const QString bin = TestSupport::AppDir() + S("bin/");
    Touch(bin + S("soffice"), "#!/bin/sh\n");
    QFile(bin + S("soffice")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    for (const char *f : {"Fax_K.docx", "Fax_Template.xlsx"})
        ASSERT_TRUE(
            QFile::copy(TestSupport::SourcePath(S("resources/B_Temp/")) + S(f), gAppPath + S("B_Temp/") + S(f)));
    db.Execute(S("INSERT INTO 業者FAXリスト (区分, パターン, 既定, 設定項目, 設定項目名, 設定項目位置, 設定項目幅, "
                 "タイトルフォント, 物件フォント, タイトルフォントサイズ, 物件フォントサイズ) VALUES (1, 1, -1, "
                 "'物件名|物件番号', '物件名|番号', '左寄せ|中央寄せ', '30|15', '', '', '10', '9')"));
    for (int i = 1; i <= 3; ++i)
        Property(i, 0);
    QStringList shown;
    AgentNeighbours().OpenFaxSheet = [&](const QString &p) { shown << p; };
    cGridView *g = OpenBuyerList();
    Tick(g, {1, 3});
    QPushButton *fax = w->findChild<QPushButton *>(S("pbFax"));
    QTest::mouseClick(fax, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::SameList(shown, {mFaxDocument::DocumentFile()}));
    cOoxmlPackage doc;
    ASSERT_TRUE(doc.Read(shown[0]));
    const QString body = QString::fromUtf8(doc.Part(S("word/document.xml")));
    EXPECT_TRUE(body.contains(S("物件1")) && body.contains(S("物件3")));
    EXPECT_FALSE(body.contains(S("物件2")));
    EXPECT_EQ(body.count(S("<w:tr>")), 3);
    EXPECT_TRUE(body.contains(S("　御中")));
    EXPECT_EQ(Marks(g).join(u','), S("False,False,False"));

    // A layout without items: its message, nothing shown, the ticks kept.
    db.Execute(S("UPDATE 業者FAXリスト SET 設定項目='', 設定項目名='', 設定項目位置='', 設定項目幅=''"));
    Tick(g, {2});
    TestSupport::Script().Expect(S("FAX用紙印刷設定が見つかりません。"), 1);
    QTest::mouseClick(fax, Qt::LeftButton);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(Marks(g).join(u','), S("False,True,False"));

    // OfficeUseMode 1: the template workbook whatever is installed.
    cPrivateProfile env;
    env.SetFileName(SysFile::SysEnvFile());
    env.SetSectionName(S("FAX"));
    env.SetKeyName(S("OfficeUseMode"));
    env.SetString(S("1"));
    QTest::mouseClick(fax, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], cXlsReport::ViewFile());
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// The chooser and the matching-mail bodies of the property mail, each call recorded; the chooser's choice is
// "件名" and "定型\r\n文" after the contents handed to it.
struct MailFakes : IEstMail, IAgentMatchingMail
{
    QStringList calls;
    bool ChooseTemplateAndSign(int action, int mobileFlag, QString &subject, QString &body, const QString &extra,
                               const QString &, int, bool, qint32, qint32) override
    {
        calls << S("choose %1 %2 [%3]").arg(action).arg(mobileFlag).arg(extra);
        subject = S("件名");
        body = extra + S("定型\r\n文");
        return true;
    }
    void Send(const QString &, const QString &, const QString &, int) override {}
    QString ReadMatchingTextBody(const QList<qint32> &numbers, const QString &, const QString &, const QString &,
                                 bool detail, int style) override
    {
        calls << S("text %1 %2 %3").arg(Join(numbers)).arg(detail).arg(style);
        return S("物件一覧\r\n");
    }
    QString WriteMatchingHtmlBody(const QString &path, const QList<qint32> &numbers, const QString &, const QString &,
                                  const QString &, bool, int style, const QString &from, int outlookMode) override
    {
        calls << S("html %1 %2 [%3] %4").arg(Join(numbers)).arg(style).arg(from).arg(QFileInfo(path).fileName());
        TestSupport::WriteBytes(path, "<html></html>");
        return outlookMode == 1 ? S("<p>ページ</p>") : QString();
    }
    static QString Join(const QList<qint32> &numbers)
    {
        QStringList out;
        for (qint32 n : numbers)
            out << QString::number(n);
        return out.join(u',');
    }
};

// One mail as the mail program got it: "To:" and "Bcc:" lines, the subject, the body type and body, the attachments'
// file names.
QString Described(cMailOutlook &m)
{
    QStringList lines;
    auto each = [](const std::function<void(qint32)> &read) {
        for (qint32 i = 1; Err::Catch([&] { read(i); }, [](const TvError &) {}); ++i) {
        }
    };
    each([&](qint32 i) {
        const auto r = m.ToRecip(i);
        lines << S("To:") + r->Address() + u'|' + r->DisplayName();
    });
    each([&](qint32 i) { lines << S("Bcc:") + m.BccRecip(i)->Address(); });
    lines << m.Subject() << QString::number(m.BodyType()) + u':' + m.Body();
    each([&](qint32 i) { lines << S("Att:") + QFileInfo(m.Attachment(i)).fileName(); });
    return lines.join(u'\n');
}

// The property mail from the buyer-side tab: one mail to the office with the marked brokers that have an address in
// Bcc; its text, 原紙 and HTML forms; the mail send dates stamped only when the mail program took the mail.
TEST_F(AgentSending, PropertyMailGoesToTheOfficeWithTheMarkedBrokersInBcc)
{
    gCompanyEmail = S("office@ex.jp");
    gCompanyName = S("本社");
    MailFakes fakes;
    AgentNeighbours().mailTemplates = &fakes;
    AgentNeighbours().matchingMail = &fakes;
    QStringList sent;
    bool takes = true;
    AgentNeighbours().HandOverMail = [&](cMailOutlook &m) {
        sent << Described(m);
        return takes;
    };
    const auto restore = qScopeGuard([] {
        gOutlookMode = 0;
        gCompanyEmail.clear();
        gCompanyName.clear();
    });
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Email) VALUES (5, 2, '甲', 'a@ex.jp'), "
                 "(6, 2, '乙', ' '), (7, 2, '丙', 'c@ex.jp')"));
    for (int i = 1; i <= 3; ++i)
        Property(i, 0);
    QDir().mkpath(gAppPath + S("B_Jpeg/0"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int i : {1, 3})
        ASSERT_TRUE(picture.save(gAppPath + S("B_Jpeg/0/k%1p0.jpg").arg(i), "JPEG"));
    cGridView *g = OpenBuyerList();
    cGridView *brokers = w->GyosyaList();
    const int mark = brokers->ColIndex(S("選択"));
    auto markAll = [&] {
        for (int r = 1; r < brokers->Rows(); ++r)
            MarkBroker(brokers, r);
    };
    auto mailDates = [&] {
        return db
            .Scalar(S("SELECT group_concat(業者No || '=' || IFNULL(メール送信日, ''), ',') FROM (SELECT * FROM "
                      "業者マスタ ORDER BY 業者No)"))
            .toString();
    };
    QPushButton *send = w->findChild<QPushButton *>(S("pbMailSend"));
    ASSERT_TRUE(send->isEnabled());

    TestSupport::Script().Expect(S("送信する業者を選択してください！！"), 1);
    QTest::mouseClick(send, Qt::LeftButton);
    Tick(g, {1, 3});
    markAll(); // 乙's address is blank
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], S("To:office@ex.jp|本社\nBcc:a@ex.jp\nBcc:c@ex.jp\n件名\n0:物件一覧\r\n定型\r\n文"));
    EXPECT_TRUE(TestSupport::SameList(fakes.calls, {S("text 1,3 1 5"), S("choose 7 1 [物件一覧\r\n]")}));
    EXPECT_EQ(mailDates(), S("5=2025/06/01,6=,7=2025/06/01"));
    EXPECT_EQ(Marks(g).join(u','), S("False,False,False"));

    // 原紙: the ticked properties with an image, in list order; the one without loses its tick.
    db.Execute(S("UPDATE 業者マスタ SET メール送信日=NULL"));
    fakes.calls.clear();
    ChooseMailOption(0);
    markAll();
    Tick(g, {1, 2, 3});
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1],
              S("To:office@ex.jp|本社\nBcc:a@ex.jp\nBcc:c@ex.jp\n件名\n0:定型\r\n文\nAtt:k1p0.jpg\nAtt:k3p0.jpg"));
    EXPECT_TRUE(TestSupport::SameList(fakes.calls, {S("choose 7 1 []")}));

    // HTML: the page attached on route 0; on route 1 the page text, then the chooser's lines as "<br>".
    ChooseMailOption(1, S("HTML形式"));
    const QString page = fAgentMastEx::MailPageFile();
    EXPECT_TRUE(page.endsWith(S("B_Temp/") + gComputerName + S("/bukken") + AppContext::SelectNumber() + S(".html")));
    const QList<std::pair<int, QString>> routes = {
        {0, S("件名\n1:定型\r\n文\nAtt:") + QFileInfo(page).fileName()},
        {1, S("件名\n1:<p>ページ</p><br>定型<br>文")},
    };
    for (const auto &[route, expected] : routes) {
        gOutlookMode = route;
        fakes.calls.clear();
        markAll();
        Tick(g, {2});
        QTest::mouseClick(send, Qt::LeftButton);
        EXPECT_TRUE(sent.last().endsWith(expected)) << route << sent.last().toStdString();
        EXPECT_EQ(fakes.calls.value(0), S("html 2 5 [] ") + QFileInfo(page).fileName()) << route;
        EXPECT_TRUE(QFileInfo::exists(page));
    }

    // Not taken by the mail program, or a route without one: nothing stamped, ticks and marks as they were.
    gOutlookMode = 0;
    db.Execute(S("UPDATE 業者マスタ SET メール送信日=NULL"));
    for (const int route : {0, 2}) {
        gOutlookMode = route;
        takes = false;
        const qsizetype before = sent.size();
        markAll();
        Tick(g, {1});
        QTest::mouseClick(send, Qt::LeftButton);
        EXPECT_EQ(sent.size(), before + (route == 0 ? 1 : 0)) << route;
        EXPECT_EQ(mailDates(), S("5=,6=,7=")) << route;
        EXPECT_EQ(Marks(g).join(u','), S("True,False,False")) << route;
        EXPECT_EQ(brokers->TextMatrix(1, mark), S("■")) << route;
    }
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// On the listing-broker tab the mail goes to the shown broker alone, whatever the marks say, and a broker without an
// address stops the run first; a window opened for one buyer-side broker puts that broker alone in Bcc.
TEST_F(AgentSending, PropertyMailToTheShownBroker)
{
    MailFakes fakes;
    AgentNeighbours().mailTemplates = &fakes;
    AgentNeighbours().matchingMail = &fakes;
    QStringList sent;
    AgentNeighbours().HandOverMail = [&](cMailOutlook &m) {
        sent << Described(m);
        return true;
    };
    db.Execute(
        S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Email) VALUES (4, 1, '元付甲', 'm@ex.jp'), "
          "(8, 1, '元付乙', ''), (9, 1, '元付丙', 'z@ex.jp'), (5, 2, '客付', 'k@ex.jp'), (6, 2, '客付二', 'x@ex.jp')"));
    for (int i = 1; i <= 3; ++i)
        Property(i, 0);
    db.Execute(S("UPDATE B_物件 SET 元付業者No=CASE WHEN 物件番号=3 THEN 8 ELSE 4 END"));
    gCompanyEmail = S("office@ex.jp");
    const auto restore = qScopeGuard([] { gCompanyEmail.clear(); });
    w = cSingleWindow<fAgentMastEx>::Open();
    cGridView *brokers = w->GyosyaList();
    auto show = [&](int no) { AgentWindows::DoubleClickBroker(w, no); };
    QPushButton *send = w->findChild<QPushButton *>(S("pbMailSend"));
    cGridView *g = w->BukkenGrid(0);
    show(8);
    ASSERT_EQ(g->Rows(), 2);
    ASSERT_EQ(w->CountSelectedBukken(), 1);
    TestSupport::Script().Expect(S("メールアドレスが未設定です！！"), 1);
    QTest::mouseClick(send, Qt::LeftButton);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(fakes.calls.isEmpty());
    show(4);
    ASSERT_EQ(g->Rows(), 3);
    UntickAll(); // a shown broker's properties come ticked
    for (int r = 1; r < brokers->Rows(); ++r)
        MarkBroker(brokers, r);
    Tick(g, {2});
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], S("To:m@ex.jp|\n件名\n0:物件一覧\r\n定型\r\n文"));
    EXPECT_TRUE(TestSupport::SameList(fakes.calls, {S("text 2 1 4"), S("choose 6 1 [物件一覧\r\n]")}));
    EXPECT_EQ(db.Scalar(S("SELECT メール送信日 FROM 業者マスタ WHERE 業者No=4")).toString(), S("2025/06/01"));
    EXPECT_TRUE(db.Scalar(S("SELECT メール送信日 FROM 業者マスタ WHERE 業者No=9")).toString().isEmpty());
    delete w.data();

    w = new fAgentMastEx;
    w->SetNotOwnerPass(true);
    w->sub_load(nullptr, 0, 1, S("5"), S("客付"));
    ASSERT_EQ(w->GyosyaTab(), 1);
    Tick(w->BukkenGrid(1), {1});
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbMailSend")), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[1].startsWith(S("To:office@ex.jp|\nBcc:k@ex.jp\n件名"))) << sent[1].toStdString();
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// A mail run disables the broker master under its progress windows and while it stamps the dates and reads its lists
// again; the button the user pressed has the focus again afterwards, so the next keys reach the window.
TEST_F(AgentSending, PropertyMailLeavesTheFocusInTheWindow)
{
    gCompanyEmail = S("office@ex.jp");
    const auto restore = qScopeGuard([] { gCompanyEmail.clear(); });
    MailFakes fakes;
    AgentNeighbours().mailTemplates = &fakes;
    AgentNeighbours().matchingMail = &fakes;
    int sent = 0;
    AgentNeighbours().HandOverMail = [&](cMailOutlook &) {
        ++sent;
        return true;
    };
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Email) VALUES (5, 2, '甲', 'a@ex.jp')"));
    Property(1, 0);
    cGridView *g = OpenBuyerList();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    cGridView *brokers = w->GyosyaList();
    MarkBroker(brokers, 1);
    Tick(g, {1});
    QPushButton *send = w->findChild<QPushButton *>(S("pbMailSend"));
    QTest::mouseClick(send, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(sent, 1);
    EXPECT_EQ(db.Scalar(S("SELECT メール送信日 FROM 業者マスタ WHERE 業者No=5")).toString(), S("2025/06/01"));
    EXPECT_TRUE(w->isEnabled());
    // The progress windows took the activation: the button is the window's focus field when it is active again.
    EXPECT_EQ(w->focusWidget(), send);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(QApplication::focusWidget(), send);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// A mail program that cannot start tells so and the run stamps no date.
TEST_F(AgentSending, PropertyMailWhoseMailerCannotStartStampsNothing)
{
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Email) VALUES (5, 2, '甲', 'a@ex.jp')"));
    Property(1, 0);
    QDir().mkpath(gAppPath + S("B_Jpeg/0"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(gAppPath + S("B_Jpeg/0/k1p0.jpg"), "JPEG"));
    cPrivateProfile env;
    env.SetFileName(SysFile::SysEnvFile());
    env.SetSectionName(S("Mailer"));
    env.SetKeyName(S("MailerCommand0"));
    env.SetString(S("\"") + TestSupport::AppDir() + S("ない mailer\""));
    const auto restore = qScopeGuard([&] { env.SetString(QString()); });
    cGridView *g = OpenBuyerList();
    ChooseMailOption(0);
    MarkBroker(w->GyosyaList(), 1);
    Tick(g, {1});
    TestSupport::Script().Expect(S("メール送信エラー\nErrNo : 53 "), 1);
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbMailSend")), Qt::LeftButton);
    EXPECT_TRUE(db.Scalar(S("SELECT メール送信日 FROM 業者マスタ WHERE 業者No=5")).toString().isEmpty());
    EXPECT_EQ(Marks(g).join(u','), S("True"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

class ImagePrintPreview : public ::testing::Test
{
protected:
    QPointer<dImagePrint> p = new dImagePrint;
    void TearDown() override { delete p.data(); }
    static QString Jpeg(const QString &name, int w, int h, qint64 padTo = 0)
    {
        const QString path = gAppPath + S("B_Temp/") + name;
        QDir().mkpath(gAppPath + S("B_Temp"));
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        EXPECT_TRUE(img.save(path, "JPEG"));
        if (padTo > 0) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::Append));
            f.write(QByteArray(padTo - f.size(), '\0'));
        }
        return path;
    }
};

TEST_F(ImagePrintPreview, ImagePagesPanelsAndZoom)
{
    const QString a = Jpeg(S("a.jpg"), 640, 480, 6656);
    p->ImageItems().Add({}, a, S("Bk1"), S("物件番号"));
    p->ImageItems().Add({}, gAppPath + S("B_Temp/gone.jpg"), S("Bk2"), S("物件番号"));
    p->ImageItems().Add({}, a, QString(), S("物件番号"));
    bool busyRefused = false;
    int dialogs = 0;
    dImagePrint::SetShownHook([&](dImagePrint &d) {
        EXPECT_FALSE(d.findChild<QAction *>(S("ID_Save"))->isEnabled());
        EXPECT_EQ(d.Document().PageCount(), 2);
        EXPECT_EQ(d.ZoomModeValue(), dImagePrint::zmTwoPages);
        EXPECT_EQ(d.Panel(3), S("2ﾍﾟｰｼﾞ"));
        EXPECT_EQ(d.Panel(1), QString());
        // A double click on the two pages shows them at 75 %, where the panels describe the current page.
        auto *view = d.findChild<QAbstractScrollArea *>(S("VSPrinter1"));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->rect().center());
        EXPECT_EQ(d.Panel(3), S("75%"));
        EXPECT_EQ(d.Panel(1), S("物件番号 ： Bk1"));
        EXPECT_EQ(d.Panel(2), S("画像ﾌｧｲﾙ ： a.jpg"));
        EXPECT_EQ(d.Panel(4), S("画像ｻｲｽﾞ : 640 × 480 × 24bit"));
        EXPECT_EQ(d.Panel(5), S("ﾌｧｲﾙｻｲｽﾞ : 6.5 KB ( 6,656 バイト )"));
        d.ShowPageInfo(3);
        EXPECT_EQ(d.Panel(1), QString()); // no code
        d.ShowPageInfo(9);
        EXPECT_EQ(d.Panel(2), QString());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->rect().center());
        EXPECT_EQ(d.Panel(3), S("75%")); // at a percentage nothing changes
        // The caption line of the 原紙 print.
        bool caption = false;
        for (const cPageItem &i : d.Document().Pages().at(0).items)
            caption = caption || i.text == S("物件番号 : Bk1");
        EXPECT_TRUE(caption);
        // 印刷 asks the printer dialog first; 戻る closes the window.
        auto *bar = d.findChild<QToolBar *>(S("Toolbar1"));
        QTest::mouseClick(bar->widgetForAction(d.findChild<QAction *>(S("ID_Print"))), Qt::LeftButton);
        EXPECT_EQ(dialogs, 1);
        QTest::mouseClick(bar->widgetForAction(d.findChild<QAction *>(S("ID_Close"))), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    mPagePrint::SetDialogHook([&](QPrinter &, QWidget *) {
        ++dialogs;
        return false;
    });
    const auto unhook = qScopeGuard([] { mPagePrint::SetDialogHook(nullptr); });
    p->SetPrintType(0);
    p->ViewDlg(0);
    EXPECT_FALSE(busyRefused);
    dImagePrint::SetShownHook({});
}

TEST_F(ImagePrintPreview, OneEntryWholePageElevenThumbnailsAndBusyCloseRefused)
{
    const QString a = Jpeg(S("b.jpg"), 32, 24);
    p->ImageItems().Add({}, a, S("Bk1"), S("物件番号"));
    dImagePrint::SetShownHook([](dImagePrint &d) { EXPECT_EQ(d.Panel(3), S("ﾍﾟｰｼﾞ全体")); });
    p->ViewDlg(0);
    auto *q = new dImagePrint;
    QPointer<dImagePrint> guard = q;
    for (int i = 0; i < 11; ++i)
        q->ImageItems().Add({}, a, S("Bk%1").arg(i), S("物件番号"));
    dImagePrint::SetShownHook([](dImagePrint &d) {
        EXPECT_EQ(d.Panel(3), S("ｻﾑﾈｲﾙ"));
        EXPECT_EQ(d.Document().PageCount(), 11);
    });
    // A close asked for while the pages are built is refused.
    QTimer::singleShot(0, q, [q] {
        EXPECT_TRUE(q->Busy());
        q->close();
        EXPECT_TRUE(q->isVisible());
    });
    q->ViewDlg(0);
    dImagePrint::SetShownHook({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

// The preview keeps at least 500 × 480 in its normal state, whether the program or the window manager makes it
// smaller.
TEST_F(ImagePrintPreview, KeepsItsLeastSizeHoweverItIsResized)
{
    p->ImageItems().Add({}, Jpeg(S("c.jpg"), 32, 24), S("Bk1"), S("物件番号"));
    QStringList sizes;
    dImagePrint::SetShownHook([&](dImagePrint &d) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        const auto size = [&d] { return S("%1x%2").arg(d.width()).arg(d.height()); };
        d.resize(618, 300);
        sizes << size();
        d.windowHandle()->resize(300, 300);
        (void)QTest::qWaitFor([&] { return size() == S("500x480"); }, 2000);
        sizes << size();
        d.close();
    });
    p->ViewDlg(0);
    dImagePrint::SetShownHook({});
    EXPECT_TRUE(TestSupport::SameList(sizes, {S("618x480"), S("500x480")}));
}

// Tab and Shift+Tab go round the bar's tools and the preview, 保存 only where it can be used; Enter presses the
// focused tool, Alt and its letter any tool: 印刷 asks the printer dialog, 戻る closes the window.
TEST_F(ImagePrintPreview, TabReachesTheToolsAndEnterPressesThem)
{
    const QString drawing = gAppPath + S("B_Temp/") + gComputerName + S("_k7p3.vp");
    QDir().mkpath(gAppPath + S("B_Temp"));
    {
        cPrintDoc doc;
        doc.StartDoc();
        doc.DrawText(0, 0, S("図面"));
        doc.EndDoc();
        ASSERT_TRUE(doc.SaveDoc(drawing));
    }
    int dialogs = 0;
    mPagePrint::SetDialogHook([&](QPrinter &, QWidget *) {
        ++dialogs;
        return false;
    });
    const auto unhook = qScopeGuard([] {
        mPagePrint::SetDialogHook(nullptr);
        dImagePrint::SetShownHook({});
    });
    const struct
    {
        bool drawings;
        QStringList round;
    } cases[] = {{false, {S("VSPrinter1"), S("ID_Print"), S("ID_Close")}},
                 {true, {S("VSPrinter1"), S("ID_Print"), S("ID_Save"), S("ID_Close")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.drawings ? "drawings" : "images");
        QPointer<dImagePrint> d = c.drawings ? new dImagePrint : p.data();
        d->ImageItems().Add({}, c.drawings ? drawing : Jpeg(S("t.jpg"), 32, 24), S("Bk1"), S("物件番号"));
        d->SetPrintType(c.drawings ? 3 : 0);
        d->SetZumenType(c.drawings ? 1 : 0);
        dialogs = 0;
        bool closed = false;
        dImagePrint::SetShownHook([&](dImagePrint &w) {
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            EXPECT_EQ(TestSupport::FocusName(), S("VSPrinter1"));
            TestSupport::ExpectTabRound(c.round);
            EXPECT_EQ(TestSupport::UnreachedControls(&w, c.round).join(u' ').toStdString(), "");
            EXPECT_EQ(TestSupport::KeyPath(w.Preview(), 1, Qt::Key_Tab), QStringList{S("ID_Print")});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(dialogs, 1);
            // Alt with the tool's letter presses it from the preview, once the button has shown itself pressed.
            QTest::keyClick(w.Preview(), Qt::Key_P, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs == 2; }, 2000));
            EXPECT_EQ(TestSupport::KeyPath(w.Preview(), 1, Qt::Key_Backtab, Qt::ShiftModifier),
                      QStringList{S("ID_Close")});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            closed = !w.isVisible();
        });
        d->ViewDlg(0);
        EXPECT_TRUE(closed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ImagePrintPreview, DrawingDocumentsFollowOneAnotherAndSaveAsPdf)
{
    QDir().mkpath(gAppPath + S("B_Temp"));
    QStringList files;
    for (int n : {1, 2}) {
        cPrintDoc doc;
        doc.SetOrientation(1);
        doc.StartDoc();
        doc.DrawText(0, 0, S("図面%1").arg(n));
        doc.EndDoc();
        files << gAppPath + S("B_Temp/") + gComputerName + S("_k%1p3.vp").arg(n);
        ASSERT_TRUE(doc.SaveDoc(files.last()));
    }
    p->ImageItems().Add({}, files[0], S("Bk1"), S("物件番号"));
    p->ImageItems().Add({}, gAppPath + S("B_Temp/none.vp"), S("Bk3"), S("物件番号"));
    p->ImageItems().Add({}, files[1], S("Bk2"), S("物件番号"));
    p->SetPrintType(3);
    p->SetZumenType(1);
    const QString pdf = gAppPath + S("B_Temp/out.pdf");
    TestSupport::Script().ExpectText(S("PDFファイルを保存"), pdf);
    dImagePrint::SetShownHook([&](dImagePrint &d) {
        EXPECT_TRUE(d.findChild<QAction *>(S("ID_Save"))->isEnabled());
        ASSERT_EQ(d.Document().PageCount(), 2);
        EXPECT_EQ(d.Document().Pages().at(1).items.at(0).text, S("図面2"));
        d.SetZoomMode(dImagePrint::zmWholePage);
        d.ShowPageInfo(1);
        EXPECT_EQ(d.Panel(2), S("画像ﾌｧｲﾙ ： k1p3.vp"));
        EXPECT_EQ(d.Panel(4), QString());
        auto *bar = d.findChild<QToolBar *>(S("Toolbar1"));
        QTest::mouseClick(bar->widgetForAction(d.findChild<QAction *>(S("ID_Save"))), Qt::LeftButton);
    });
    p->ViewDlg(0);
    dImagePrint::SetShownHook({});
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().text, gAppPath + S("B_Temp/"));
}
} // namespace

// With no desktop program for the sheet the message says where it was written, so it can be opened by hand.
TEST_F(AgentSending, FaxSheetNoProgramTakesTellsWhereTheSheetIs)
{
    ASSERT_TRUE(QFile::copy(TestSupport::SourcePath(S("resources/B_Temp/Fax_Template.xlsx")),
                            gAppPath + S("B_Temp/Fax_Template.xlsx")));
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Fax) VALUES (5, 2, '客付甲', '03-5')"));
    for (int i = 1; i <= 2; ++i)
        Property(i, 0);
    // No desktop handler at all.
    const QString bin = TestSupport::AppDir() + S("emptybin/");
    QDir().mkpath(bin);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin));
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    AgentNeighbours().OpenFaxSheet = nullptr;
    cGridView *g = OpenBuyerList();
    cGridView *brokers = w->GyosyaList();
    MarkBroker(brokers, 1);
    Tick(g, {1});
    TestSupport::Script().Expect(S("関連付けが指定されていません"), Mb::OK);
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbFax")), Qt::LeftButton);
    ASSERT_EQ(TestSupport::Script().Texts().size(), 1);
    const QString text = TestSupport::Script().Texts().at(0);
    EXPECT_TRUE(text.contains(S("FAX用紙は次の場所に作成されています。"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(cXlsReport::ViewFile())) << text.toStdString();
    EXPECT_TRUE(QFile::exists(cXlsReport::ViewFile()));
}

// The FAX road on the listing-broker tab, pressed with the mouse: properties another user deleted meanwhile are named
// one by one and lose their ticks while the others keep theirs; the next press makes the sheet for the shown
// broker, stamps its FAX date in the table and the date box, shows its send history and unticks the list, and
// the window then closes without asking to store a change.
TEST_F(AgentSending, ListingBrokerFaxRoadByMouseNamesDeletedPropertiesThenStampsTheShownBroker)
{
    ASSERT_TRUE(QFile::copy(TestSupport::SourcePath(S("resources/B_Temp/Fax_Template.xlsx")),
                            gAppPath + S("B_Temp/Fax_Template.xlsx")));
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel, 業者Fax, メール送信日) VALUES "
                 "(8, 1, '元付丙', '03-1', '03-8', '2025/05/20')"));
    for (int i = 1; i <= 4; ++i) {
        Property(i, 0);
        db.Execute(S("UPDATE B_物件 SET 元付業者No=8 WHERE 物件番号=?"), {i});
    }
    QStringList shown;
    AgentNeighbours().OpenFaxSheet = [&](const QString &path) { shown << path; };
    w = cSingleWindow<fAgentMastEx>::Open();
    w->show();
    AgentWindows::DoubleClickBroker(w, 8);
    auto *faxDate = w->findChild<QLineEdit *>(S("txtFaxDate"));
    ASSERT_EQ(w->findChild<QLineEdit *>(S("txtGyosyaNo"))->text(), S("8"));
    cGridView *g = w->BukkenGrid(0);
    ASSERT_EQ(g->Rows(), 5);
    Tick(g, {1, 2, 3, 4});
    db.Execute(S("DELETE FROM B_物件 WHERE 物件番号 IN (2, 4)"));
    QPushButton *fax = w->findChild<QPushButton *>(S("pbFax"));
    TestSupport::Script().Expect(S("物件番号：2は「削除」されています！！"), 1);
    TestSupport::Script().Expect(S("物件番号：4は「削除」されています！！"), 1);
    QTest::mouseClick(fax, Qt::LeftButton);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(Marks(g).join(u','), S("True,False,True,False"));
    EXPECT_TRUE(db.Scalar(S("SELECT FAX送信日 FROM 業者マスタ WHERE 業者No=8")).toString().isEmpty());
    EXPECT_TRUE(faxDate->text().isEmpty());

    QTest::mouseClick(fax, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    cOoxmlPackage book;
    ASSERT_TRUE(book.Read(shown[0]));
    QString sheets;
    for (const QString &part : book.Names())
        if (part.startsWith(S("xl/")) && part.endsWith(S(".xml")))
            sheets += QString::fromUtf8(book.Part(part));
    EXPECT_TRUE(sheets.contains(S("元付丙　御中")));
    EXPECT_TRUE(sheets.contains(S("物件確認のお願い")));
    EXPECT_EQ(db.Scalar(S("SELECT FAX送信日 FROM 業者マスタ WHERE 業者No=8")).toString(), S("2025/06/01"));
    EXPECT_EQ(faxDate->text(), S("2025/06/01"));
    EXPECT_EQ(w->findChild<QLabel *>(S("StBar.Panel(2)"))->text(), S("メール：【2025/05/20】 FAX：【2025/06/01】 "));
    EXPECT_EQ(Marks(g).join(u','), S("False,False"));
    EXPECT_EQ(w->findChild<cRibbon *>(S("RbnAllSend"))->text(), S("全選択"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());

    w->close();
    QApplication::processEvents();
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// The mail settings and the end of a mail run as the user meets them: パスワード送信, clicked, puts the format back to
// TEXT形式 and locks it, so the run sends plain text; the run then shows the stamped date and the send history of the
// shown broker, brings the broker list back unmarked with the broker's row, current before, at its top, and a save of
// the broker that follows is no conflict with the stamp.
TEST_F(AgentSending, PasswordMailIsPlainTextAndTheRunEndsOnTheStampedShownBroker)
{
    MailFakes fakes;
    AgentNeighbours().mailTemplates = &fakes;
    AgentNeighbours().matchingMail = &fakes;
    QStringList sent;
    AgentNeighbours().HandOverMail = [&](cMailOutlook &m) {
        sent << Described(m);
        return true;
    };
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Email, FAX送信日) VALUES "
                 "(44, 1, '元付甲', 'm@ex.jp', '2025/05/02'), (9, 1, '元付丙', 'z@ex.jp', NULL)"));
    for (int n = 10; n < 120; ++n)
        if (n != 44)
            db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (?, 1, ?)"),
                       {n, S("元付%1").arg(n)});
    Property(1, 0);
    db.Execute(S("UPDATE B_物件 SET 元付業者No=44"));
    w = cSingleWindow<fAgentMastEx>::Open();
    w->show();
    cGridView *brokers = w->GyosyaList();
    const int mark = brokers->ColIndex(S("選択"));
    const int shownRow = int(brokers->FindRowFrom(S("44"), 1, brokers->ColIndex(S("業者No")), false, true));
    {
        // The user's double click on the broker's name: the row becomes the current one and the broker is shown.
        const int col = brokers->ColIndex(S("業者名"));
        brokers->ShowCell(shownRow, col);
        QApplication::processEvents();
        const QModelIndex cell = brokers->model()->index(shownRow - 1, brokers->LogicalOf(col));
        const QPoint at = brokers->visualRect(cell).center();
        QTest::mouseClick(brokers->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(brokers->viewport(), Qt::LeftButton, {}, at);
    }
    ASSERT_EQ(w->findChild<QLineEdit *>(S("txtGyosyaNo"))->text(), S("44"));
    ASSERT_GT(shownRow, 30);

    QTest::mouseClick(w->findChild<QPushButton *>(S("pbMailSet")), Qt::LeftButton);
    auto *type = w->findChild<QComboBox *>(S("cmbMailType"));
    TestSupport::chooseInList(type, S("HTML形式"));
    auto *password = w->findChild<QRadioButton *>(S("optGyoMail(2)"));
    ASSERT_TRUE(password->isVisible());
    QTest::mouseClick(password, Qt::LeftButton);
    EXPECT_EQ(type->currentText(), S("TEXT形式"));
    EXPECT_FALSE(type->isEnabled());
    QTest::mouseClick(w->findChild<QRadioButton *>(S("optGyoMail(1)")), Qt::LeftButton);
    EXPECT_TRUE(type->isEnabled());
    TestSupport::chooseInList(type, S("HTML形式"));
    QTest::mouseClick(password, Qt::LeftButton);

    for (int r = 1; r < brokers->Rows(); ++r)
        MarkBroker(brokers, r);
    cGridView *g = w->BukkenGrid(0);
    UntickAll();
    Tick(g, {1});
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbMailSend")), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], S("To:m@ex.jp|\n件名\n0:物件一覧\r\n定型\r\n文"));
    EXPECT_EQ(db.Scalar(S("SELECT メール送信日 FROM 業者マスタ WHERE 業者No=44")).toString(), S("2025/06/01"));
    EXPECT_EQ(w->findChild<QLineEdit *>(S("txtMailDate"))->text(), S("2025/06/01"));
    EXPECT_EQ(w->findChild<QLineEdit *>(S("txtGyosyaNo"))->text(), S("44"));
    EXPECT_EQ(brokers->TopRow(), shownRow);
    EXPECT_EQ(brokers->TextMatrix(brokers->Row(), brokers->ColIndex(S("業者No"))), S("44"));
    EXPECT_EQ(w->findChild<QLabel *>(S("StBar.Panel(2)"))->text(), S("メール：【2025/06/01】 FAX：【2025/05/02】 "));
    for (int r = 1; r < brokers->Rows(); ++r)
        EXPECT_NE(brokers->TextMatrix(r, mark), S("■")) << r;
    EXPECT_EQ(Marks(g).join(u','), S("False"));
    EXPECT_TRUE(w->isEnabled());

    auto *fax = w->findChild<QLineEdit *>(S("txtFax(0)"));
    fax->setFocus();
    fax->selectAll();
    QTest::keyClicks(fax, S("03-7777"));
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbComd(2)")), Qt::LeftButton);
    EXPECT_EQ(db.Scalar(S("SELECT 業者Fax FROM 業者マスタ WHERE 業者No=44")).toString(), S("03-7777"));
    EXPECT_EQ(db.Scalar(S("SELECT メール送信日 FROM 業者マスタ WHERE 業者No=44")).toString(), S("2025/06/01"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// 原紙も印刷, ticked in the FAX settings with the mouse: on the buyer-side tab the 原紙 of the ticked properties that
// have one are printed after the sheet is made and before the send dates are stamped; on the listing-broker tab the
// same tick prints nothing.
TEST_F(AgentSending, FaxRoadPrintsTheOriginalsAfterTheSheetOnTheBuyerSideTabOnly)
{
    ASSERT_TRUE(QFile::copy(TestSupport::SourcePath(S("resources/B_Temp/Fax_Template.xlsx")),
                            gAppPath + S("B_Temp/Fax_Template.xlsx")));
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (5, 2, '客付甲'), (8, 1, '元付丙')"));
    for (int i = 1; i <= 2; ++i)
        Property(i, 0);
    db.Execute(S("UPDATE B_物件 SET 元付業者No=8"));
    QDir().mkpath(gAppPath + S("B_Jpeg/0"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(gAppPath + S("B_Jpeg/0/k2p0.jpg"), "JPEG"));
    QStringList shown;
    AgentNeighbours().OpenFaxSheet = [&](const QString &path) { shown << path; };
    QStringList atPreview; // what was made and stamped when the preview came up
    dImagePrint::SetShownHook([&](dImagePrint &p) {
        QStringList entries;
        for (const auto &e : p.ImageItems().NewEnum())
            entries << QFileInfo(e->Path()).fileName();
        previews << entries;
        atPreview << QString::number(shown.size()) +
                         db.Scalar(S("SELECT IFNULL(FAX送信日, '') FROM 業者マスタ WHERE 業者No=5")).toString();
    });
    cGridView *g = OpenBuyerList();
    w->show();
    cGridView *brokers = w->GyosyaList();
    MarkBroker(brokers, brokers->FindRowFrom(S("5"), 1, brokers->ColIndex(S("業者No")), false, true));
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbFaxReportSet")), Qt::LeftButton);
    auto *originals = w->findChild<QCheckBox *>(S("chkStencilPrint"));
    ASSERT_TRUE(originals->isVisible());
    QTest::mouseClick(originals, Qt::LeftButton, {}, QPoint(4, originals->height() / 2));
    ASSERT_TRUE(originals->isChecked());
    Tick(g, {1, 2});
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbFax")), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].join(u','), S("k2p0.jpg"));
    EXPECT_EQ(atPreview.value(0), S("1"));
    EXPECT_EQ(db.Scalar(S("SELECT FAX送信日 FROM 業者マスタ WHERE 業者No=5")).toString(), S("2025/06/01"));
    if (auto *preview = cSingleWindow<dImagePrint>::Existing())
        preview->close();

    AgentWindows::ClickKindTab(w, 0);
    AgentWindows::DoubleClickBroker(w, 8);
    cGridView *listing = w->BukkenGrid(0);
    ASSERT_EQ(listing->Rows(), 3);
    Tick(listing, {1, 2});
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbFax")), Qt::LeftButton);
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(previews.size(), 1);
    EXPECT_EQ(db.Scalar(S("SELECT FAX送信日 FROM 業者マスタ WHERE 業者No=8")).toString(), S("2025/06/01"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// The refusals of the FAX and mail buttons, pressed with the mouse: each its own text under its button's title with
// the critical icon; nothing is made, sent or stamped, and the ticks a refusal does not name stay.
TEST_F(AgentSending, FaxAndMailRefusalsByMouse)
{
    MailFakes fakes;
    AgentNeighbours().mailTemplates = &fakes;
    AgentNeighbours().matchingMail = &fakes;
    QStringList sent, shown;
    AgentNeighbours().HandOverMail = [&](cMailOutlook &m) {
        sent << Described(m);
        return true;
    };
    AgentNeighbours().OpenFaxSheet = [&](const QString &path) { shown << path; };
    cGridView *g = OpenBuyerList();
    w->show();
    QPushButton *fax = w->findChild<QPushButton *>(S("pbFax"));
    QPushButton *mail = w->findChild<QPushButton *>(S("pbMailSend"));
    struct Case
    {
        QPushButton *button;
        const char *text, *title;
    };
    auto press = [&](const Case &c) {
        const qsizetype before = TestSupport::Script().History().size();
        TestSupport::Script().Expect(S(c.text), 1);
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_EQ(TestSupport::Script().History().size(), before + 1) << c.text;
        const auto &seen = TestSupport::Script().History().last();
        EXPECT_EQ(seen.text, S(c.text));
        EXPECT_EQ(seen.title, S(c.title)) << c.text;
        EXPECT_EQ(seen.style & Mb::Critical, Mb::Critical) << c.text;
    };
    // No property listed at all; 全選択 springs back.
    ASSERT_EQ(g->Rows(), 1);
    for (const Case &c : {Case{fax, "FAXする物件データがありません！！", " FAX用紙作成"},
                          Case{mail, "送信する物件データがありません！！", "メール送信"}})
        press(c);
    auto *all = w->findChild<cRibbon *>(S("RbnAllSend"));
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_FALSE(all->Value());
    EXPECT_EQ(all->text(), S("全選択"));

    // Properties listed, but no broker in the list.
    for (int i = 1; i <= 2; ++i)
        Property(i, 0);
    delete w.data();
    g = OpenBuyerList();
    w->show();
    fax = w->findChild<QPushButton *>(S("pbFax"));
    mail = w->findChild<QPushButton *>(S("pbMailSend"));
    ASSERT_EQ(g->Rows(), 3);
    ASSERT_EQ(w->GyosyaList()->Rows(), 1);
    Tick(g, {1, 2});
    press({mail, "送信する業者がありません！！", "メール送信"});

    // No FAX template in B_Temp.
    press({fax, "FAX用紙がありません。", " FAX用紙作成"});
    EXPECT_EQ(Marks(g).join(u','), S("True,True"));

    // 原紙 mail: none of the ticked properties has its 原紙 image.
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Email) VALUES (5, 2, '客付甲', 'a@ex.jp')"));
    delete w.data();
    g = OpenBuyerList();
    w->show();
    mail = w->findChild<QPushButton *>(S("pbMailSend"));
    Tick(g, {1, 2});
    cGridView *brokers = w->GyosyaList();
    ASSERT_EQ(brokers->Rows(), 2);
    MarkBroker(brokers, 1);
    ChooseMailOption(0);
    press({mail, "原紙が登録されている物件を選択してください！！", "メール送信"});
    EXPECT_EQ(Marks(g).join(u','), S("False,False"));
    EXPECT_EQ(w->findChild<cRibbon *>(S("RbnAllSend"))->text(), S("全選択"));

    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(
        db.Scalar(S("SELECT IFNULL(メール送信日, '') || IFNULL(FAX送信日, '') FROM 業者マスタ")).toString().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// The FAX road on the owner tab, pressed with the mouse: the owner's template workbook, the sheet addressed to the
// shown owner with the owner's requirement, the owner's FAX date stored at once and shown.
TEST_F(AgentSending, OwnerFaxRoadByMouseUsesTheOwnerSheetAndStampsTheOwner)
{
    ASSERT_TRUE(QFile::copy(TestSupport::SourcePath(S("resources/B_Temp/FaxTemplate_Owner.xlsx")),
                            gAppPath + S("B_Temp/FaxTemplate_Owner.xlsx")));
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Fax) VALUES (4, 4, '大家丁', '03-4')"));
    Property(1, 0);
    db.Execute(S("UPDATE B_物件 SET オーナーNo=4"));
    QStringList shown;
    AgentNeighbours().OpenFaxSheet = [&](const QString &path) { shown << path; };
    w = cSingleWindow<fAgentMastEx>::Open();
    w->show();
    AgentWindows::ClickKindTab(w, 2);
    ASSERT_EQ(w->GyosyaTab(), 2);
    AgentWindows::DoubleClickBroker(w, 4);
    cGridView *g = w->BukkenGrid(2);
    ASSERT_EQ(g->Rows(), 2);
    UntickAll();
    Tick(g, {1});
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbFax")), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    cOoxmlPackage book;
    ASSERT_TRUE(book.Read(shown[0]));
    QString sheets;
    for (const QString &part : book.Names())
        if (part.startsWith(S("xl/")) && part.endsWith(S(".xml")))
            sheets += QString::fromUtf8(book.Part(part));
    EXPECT_TRUE(sheets.contains(S("大家丁　御中")));
    EXPECT_TRUE(sheets.contains(S("成約状況の報告")));
    EXPECT_TRUE(sheets.contains(S("物件1")));
    EXPECT_EQ(db.Scalar(S("SELECT FAX送信日 FROM 業者マスタ WHERE 業者No=4")).toString(), S("2025/06/01"));
    EXPECT_EQ(w->findChild<QLineEdit *>(S("txtFaxDate"))->text(), S("2025/06/01"));
    EXPECT_EQ(Marks(g).join(u','), S("False"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}
