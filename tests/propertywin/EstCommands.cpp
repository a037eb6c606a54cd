// The property master's operator bar and command buttons as a user meets them: the kind change with its dialog,
// the page keys, the built-year tip, the document count, the list editors and the masks.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "property/cEstModes.h"
#include "property/cEstRecord.h"
#include "property/support/EstFixture.h"
#include "property/windows/cEstCommands.h"
#include "property/windows/cEstFieldEditors.h"
#include "property/windows/cEstList.h"
#include "property/windows/fEstKindChg.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/PlanRows.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <set>

using TestSupport::S;
using TestSupport::Script;

namespace {
// Acts on the kind dialog once it is up.
void OnDialog(const std::function<void(fEstKindChg &)> &act)
{
    QTimer::singleShot(0, [act] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<fEstKindChg *>(w); d && d->isVisible())
                return act(*d);
    });
}

// Chooses the kind from the dialog's list with the mouse and presses OK; closes tells whether OK should close it
// (a dialog left open by a dead OK fails the test instead of holding it).
void ChooseAndOk(fEstKindChg &d, const QString &kindName, bool closes = true)
{
    TestSupport::chooseInList(d.findChild<QComboBox *>(S("cmbSyubetu")), kindName);
    if (closes)
        TestSupport::clickToClose(&d, "cmdOk");
    else
        QTest::mouseClick(d.findChild<QPushButton *>(S("cmdOk")), Qt::LeftButton);
}

struct RankMast : IEstRankMast
{
    QStringList calls;
    void SubLoad(const QString &title, int mode, bool sort, QComboBox *c1, QComboBox *c2) override
    {
        calls << QStringLiteral("%1|%2|%3|%4")
                     .arg(title)
                     .arg(mode)
                     .arg(sort)
                     .arg(int(c1 != nullptr) + int(c2 != nullptr));
    }
};

// The document manager: each opening recorded; the user stores a file in the property's folder meanwhile.
struct Documents : IEstDocuments
{
    QStringList calls;
    QString newFile;
    int sub_load(qint32 number, int masterCallType, int useDocMode, int mailListMode) override
    {
        calls << QStringLiteral("%1|%2|%3|%4").arg(number).arg(masterCallType).arg(useDocMode).arg(mailListMode);
        QFile file(newFile);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return 0;
    }
};

class EstCommands : public EstWinTest::Fixture
{
protected:
    void TearDown() override
    {
        // The stand-ins went with the test body; the windows' unload must not reach them.
        EstNeighbours().rankMast = nullptr;
        EstNeighbours().AdminRights = nullptr;
        EstNeighbours().documents = nullptr;
        EstNeighbours().buildingMaster = nullptr;
        EstNeighbours().MakePictMast = nullptr;
        EstNeighbours().reins = nullptr;
        Fixture::TearDown();
    }
    void Store(qint32 no, int kind, const QString &area = QString())
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 価格, 建物面積, 特選コード, 特色コード) "
                     "VALUES (?, ?, 0, ?, 1980, ?, ?, ?)"),
                   {no, kind, QStringLiteral("物件%1").arg(no), area.isEmpty() ? QVariant() : QVariant(area.toDouble()),
                    QString(200, QLatin1Char('0')), QString(200, QLatin1Char('0'))});
        EstTest::StoreSideRows(db, no);
    }
    fEstMastEx *Main(int kind)
    {
        gCurrentSyubetu = kind;
        // The list in sight, where the tests open its properties.
        EstWinTest::ShowListPane();
        fEstMastEx *w = cSingleWindow<fEstMastEx>::Open();
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Opens a listed property for editing with a double-click on its row.
    void Edit(fEstMastEx *w, qint32 no)
    {
        auto *grid = w->Widgets().As<cGridView>(S("VSFlexGrid1"));
        const qint32 row = w->FindListRow(no, -1);
        ASSERT_GT(row, 0) << no;
        const int col = grid->ColIndex(S("物件名"));
        grid->ShowCell(int(row), col);
        QCoreApplication::processEvents();
        const QPoint at = grid->visualRect(grid->model()->index(int(row) - 1, grid->LogicalOf(col))).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        ASSERT_EQ(w->Form().Text(S("txtBukkenNo")), QString::number(no));
        ASSERT_EQ(w->Form().mEditMode, 2);
    }
    // A click with the mouse on the window's control of that name.
    static void Click(fEstMastEx *w, const QString &name)
    {
        QWidget *c = w->Widgets().W(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        QTest::mouseClick(c, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};
} // namespace

TEST_F(EstCommands, KindChangeMovesThePropertyOutOfItsBuildingAndShowsItUnderTheNewKind)
{
    db.Execute(S("BEGIN"));
    for (int i = 1; i <= 60; ++i)
        if (i != 30)
            Store(i, 3);
    Store(30, 4, S("120"));
    db.Execute(S("COMMIT"));
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 棟情報更新, 更新日時) VALUES (7, 0, '2020/01/01 00:00:00')"));
    db.Execute(S("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 30)"));
    fEstMastEx *w = Main(4);
    ASSERT_NE(w, nullptr);
    Edit(w, 30);
    cEstWidgets &ws = w->Widgets();
    ASSERT_TRUE(ws.W(S("pbKindChg"))->isEnabled());

    QString offered;
    OnDialog([&offered](fEstKindChg &d) {
        auto *combo = d.findChild<QComboBox *>(S("cmbSyubetu"));
        for (int i = 0; i < combo->count(); ++i)
            offered += combo->itemText(i) + u'|';
        offered += d.findChild<QLabel *>(S("labBefore"))->text();
        ChooseAndOk(d, S("建物全部"));
    });
    Script().Expect(S("種別変更確認"), Mb::Yes);
    Script().Expect(S("種別変更完了"), Mb::OK);
    Click(w, S("pbKindChg"));

    EXPECT_EQ(offered, S("売一戸建|売マンション|売土地|建物全部|【建物一部】から変更したい種別を選択してください"));
    ASSERT_FALSE(Script().History().isEmpty());
    const auto &asked = Script().History().at(0);
    EXPECT_EQ(asked.title, S("種別変更確認"));
    EXPECT_EQ(asked.text, S("現在の種別【建物一部】から 選択された種別【建物全部】へ変更します。\r\n"
                            "種別が変更されると､特色データはクリアされます｡\r\nよろしいですか？"));
    EXPECT_EQ(asked.style & Mb::DefaultButton2, 0) << "Yes preselected";
    // No area is carried between the two business kinds.
    EXPECT_EQ(db.Scalar(S("SELECT 建物面積 FROM B_物件 WHERE 物件番号=30")).toDouble(), 120);
    EXPECT_TRUE(w->Form().Text(S("txtSenyuuMen")).isEmpty());
    EXPECT_EQ(db.Scalar(S("SELECT 種別 FROM B_物件 WHERE 物件番号=30")).toInt(), 3);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 棟物件 WHERE 物件番号=30")).toInt(), 0);
    EXPECT_EQ(db.Scalar(S("SELECT 棟情報更新 || '|' || 更新日時 FROM 棟マスタ WHERE 棟番号=7")).toString(),
              S("1|2024/05/03 10:00:00"));

    EXPECT_EQ(ws.As<QComboBox>(S("cmbSyubetu"))->currentText(), S("建物全部"));
    EXPECT_EQ(w->Form().mSyubetu, 3);
    EXPECT_EQ(w->Form().mEditMode, 2);
    EXPECT_EQ(ws.As<QLineEdit>(S("txtBukkenNo"))->text(), S("30"));
    auto *grid = ws.As<cGridView>(S("VSFlexGrid1"));
    const int col = grid->ColIndex(S("物件番号"));
    ASSERT_GT(col, 0);
    EXPECT_EQ(grid->CellValue(grid->Row(), col).toInt(), 30);
    EXPECT_EQ(grid->TopRow(), grid->Row());
    EXPECT_EQ(w->focusWidget(), ws.W(S("cmbSyumoku")));
}

// A choice standing in the drop-down is a change: 種別変更 clicked with the mouse refuses before any dialog opens,
// and the choice stays on show.
TEST_F(EstCommands, KindChangeRefusesAChoiceNotYetRegistered)
{
    Store(5, 0);
    fEstMastEx *w = Main(0);
    ASSERT_NE(w, nullptr);
    Edit(w, 5);
    QApplication::setActiveWindow(w);
    cEstWidgets &ws = w->Widgets();
    auto *button = ws.As<QPushButton>(S("pbKindChg"));
    ASSERT_TRUE(button->isEnabled());
    ws.W(S("txtGenkyo"))->setFocus();
    QCoreApplication::processEvents();
    auto *drop = ws.As<QComboBox>(S("cmbDropDown"));
    ASSERT_TRUE(drop->isVisible());
    drop->setEditText(S("空家"));
    bool dialogShown = false;
    OnDialog([&dialogShown](fEstKindChg &d) {
        dialogShown = true;
        d.close();
    });
    Script().Expect(S("変更内容未登録"), Mb::OK);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(Script().Texts().size(), 1);
    EXPECT_EQ(Script().Texts().first(),
              S("物件情報が変更されています。\r\n物件情報を登録してから種別の変更をしてください。"));
    EXPECT_EQ(w->Form().Text(S("txtGenkyo")), S("空家"));
    EXPECT_EQ(w->Form().mSyubetu, 0);
    EXPECT_EQ(db.Scalar(S("SELECT 種別 FROM B_物件 WHERE 物件番号=5")).toInt(), 0);
}

// The dialog from 種別: No to its question leaves it open for another choice; Cancel and its close box change nothing.
TEST_F(EstCommands, KindDialogStaysOpenOnNoAndCancelOrItsCloseBoxChangeNothing)
{
    Store(5, 0);
    fEstMastEx *w = Main(0);
    ASSERT_NE(w, nullptr);
    Edit(w, 5);
    Script().Expect(S("種別変更確認"), Mb::No);
    bool openAfterNo = false;
    OnDialog([&openAfterNo](fEstKindChg &d) {
        ChooseAndOk(d, S("建物全部"), false);
        openAfterNo = d.isVisible();
        TestSupport::clickToClose(&d, "cmdCancel");
    });
    Click(w, S("pbKindChg"));
    EXPECT_TRUE(openAfterNo);
    ASSERT_EQ(Script().Texts().size(), 1);
    EXPECT_TRUE(Script().Texts().at(0).contains(S("特選および特色データはクリアされます｡")));

    OnDialog([](fEstKindChg &d) { d.close(); });
    Click(w, S("pbKindChg"));
    EXPECT_EQ(Script().Texts().size(), 1);
    EXPECT_EQ(w->Form().mSyubetu, 0);
    EXPECT_EQ(w->Form().mEditMode, 2);
    EXPECT_EQ(w->Widgets().As<QComboBox>(S("cmbSyubetu"))->currentIndex(), 0);
    EXPECT_EQ(db.Scalar(S("SELECT 種別 FROM B_物件 WHERE 物件番号=5")).toInt(), 0);
}

TEST_F(EstCommands, PageKeysMoveThroughTheThreePagesWithoutWrapping)
{
    fEstMastEx *w = Main(0);
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    QWidget *field = w->Widgets().W(S("txtBukken"));
    field->setFocus();
    cEstCommands &c = w->Commands();
    ASSERT_EQ(c.CurrentPage(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(c.CurrentPage(), 0);
    for (int expected : {1, 2, 2}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(c.CurrentPage(), expected);
    }
    EXPECT_EQ(QApplication::focusWidget(), w->Widgets().W(S("txtGyousya(0)")));
    // Without exactly Ctrl the key is the control's own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(c.CurrentPage(), 2);
    // The page ribbons by the mouse: the page to the front, the focus into its first field (or the list laid
    // over it).
    struct Case
    {
        int page;
        const char *first, *focus;
    };
    for (const Case &p : {Case{0, "txtTrain(0)", "cobTrain"}, Case{1, "txtKokudo", "cmbDropDown"},
                          Case{2, "txtGyousya(0)", "txtGyousya(0)"}}) {
        SCOPED_TRACE(p.page);
        Click(w, QStringLiteral("rbnSelect(%1)").arg(p.page));
        EXPECT_EQ(c.CurrentPage(), p.page);
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName(), S(p.focus));
        if (w->focusWidget() == w->Widgets().W(S("cmbDropDown"))) {
            EXPECT_EQ(w->FieldEditors().GetDropDownTarget(), w->Widgets().W(S(p.first)));
        }
    }
}

TEST_F(EstCommands, BuiltLabelTellsTheWesternYear)
{
    fEstMastEx *w = Main(0);
    ASSERT_NE(w, nullptr);
    w->Widgets().As<QLineEdit>(S("txtTikuY"))->setText(S("H10"));
    w->Widgets().As<QLineEdit>(S("txtTikuM"))->setText(S("5"));
    QWidget *label = w->Widgets().W(S("lab物件(55)"));
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    EXPECT_EQ(label->toolTip(), S("1998年5月"));
}

TEST_F(EstCommands, DocumentsButtonCountsTheFilesOfTheProperty)
{
    Store(12, 0);
    const QString folder = gAppPath + S("B_FileManager/12/");
    fEstMastEx *w = Main(0);
    ASSERT_NE(w, nullptr);
    auto *button = w->Widgets().As<QPushButton>(S("pbDocuments"));
    EXPECT_TRUE(button->toolTip().isEmpty()) << "a new record";
    Edit(w, 12);
    EXPECT_EQ(button->toolTip(), S("ファイルが保存されていません"));
    QDir().mkpath(folder + S("契約/写し"));
    for (const char *file : {"重要事項.pdf", "契約/売買契約.pdf", "契約/写し/1.jpg"}) {
        QFile f(folder + S(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    w->ShowDocumentCount();
    w->Refresh();
    EXPECT_EQ(button->toolTip(), S("3個のファイルが保存されています"));
    // Without the manager the button does nothing.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->toolTip(), S("3個のファイルが保存されています"));

    // The manager opens on the property's folder; the count follows what was stored there.
    Documents documents;
    documents.newFile = folder + S("図面.pdf");
    EstNeighbours().documents = &documents;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(documents.calls, QStringList{S("12|0|0|0")});
    EXPECT_EQ(button->toolTip(), S("4個のファイルが保存されています"));
}

// Each list button beside a field opens the editor of its own list (by the kind where the list depends on it), with
// its title, its sort and the combos it refills; after each the list is queried again.
TEST_F(EstCommands, EachListButtonEditsItsOwnListAndRefreshesTheList)
{
    RankMast editor;
    EstNeighbours().rankMast = &editor;
    EstNeighbours().AdminRights = [] { return true; };
    auto expected = [](int index, int kind) -> QString {
        struct Row
        {
            int first, last;
            const char *title;
            int mode, sort, combos;
        };
        static const Row rows[] = {{0, 0, "区分設定", 0, 0, 0},
                                   {1, 1, "施設・バス停名種別設定", 12, 0, 0},
                                   {2, 2, "小学区設定", 13, 1, 0},
                                   {3, 3, "種目設定", -1, 0, 1},
                                   {4, 4, "中学区設定", 14, 1, 0},
                                   {5, 5, "駐車場設定", -2, 0, 0},
                                   {6, 6, "バルコニー方向設定", 17, 0, 0},
                                   {7, 7, "建物構造設定", 18, 0, 0},
                                   {8, 11, "接道方向設定", 17, 0, 0},
                                   {12, 15, "接道種別設定", 19, 0, 0},
                                   {16, 19, "諸費用設定", 22, 0, 0},
                                   {20, 20, "手数料単位設定", 20, 0, 0},
                                   {21, 21, "現況設定", -3, 0, 0},
                                   {29, 29, "物件担当者設定", 29, 0, 0},
                                   {30, 30, "土地権利設定", 30, 0, 0},
                                   {31, 31, "地勢設定", 31, 0, 0},
                                   {32, 32, "間取予備設定", 32, 0, 2}};
        for (const Row &r : rows)
            if (index >= r.first && index <= r.last) {
                int mode = r.mode;
                if (mode == -1)
                    mode = 6 + kind;
                else if (mode == -2)
                    mode = kind == 0 ? 15 : 16;
                else if (mode == -3)
                    mode = kind <= 1 ? 23 : kind == 2 ? 24 : 25;
                return QStringLiteral("%1|%2|%3|%4").arg(S(r.title)).arg(mode).arg(r.sort).arg(r.combos);
            }
        return QString();
    };
    for (int kind = 0; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        fEstMastEx *w = Main(kind);
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::setActiveWindow(w);
        QSignalSpy fills(&w->List(), &cEstList::Filled);
        QStringList want;
        std::set<int> clicked;
        editor.calls.clear();
        // Every button the kind's layout shows, on whichever page it lies.
        for (int page = 0; page < 3; ++page) {
            Click(w, QStringLiteral("rbnSelect(%1)").arg(page));
            for (int i = 0; i <= 32; ++i) {
                QWidget *b = w->Widgets().W(QStringLiteral("pbCustom(%1)").arg(i));
                if (!b || !b->isVisible() || clicked.count(i))
                    continue;
                clicked.insert(i);
                Click(w, QStringLiteral("pbCustom(%1)").arg(i));
                want << expected(i, kind);
            }
        }
        EXPECT_EQ(editor.calls, want);
        EXPECT_EQ(fills.count(), want.size());
        for (int i : {0, 3, 21, 29})
            EXPECT_TRUE(clicked.count(i)) << i;
        QTest::mouseClick(w->Widgets().W(S("pbOperator(9)")), Qt::LeftButton);
        EstWinTest::Settle();
    }
}

TEST_F(EstCommands, ReceptionDisplayMasksAllThreeGroupsAndEachButtonOne)
{
    fEstMastEx *w = Main(0);
    ASSERT_NE(w, nullptr);
    cEstWidgets &ws = w->Widgets();
    auto masked = [&](const char *box) {
        auto *e = ws.As<QLineEdit>(S(box));
        return e->palette().color(QPalette::Text) == e->palette().color(QPalette::Base);
    };
    auto *service = ws.As<cRibbon>(S("rbnService"));
    // The broker page in front, where the broker's buttons are.
    Click(w, S("rbnSelect(2)"));
    ASSERT_TRUE(ws.W(S("pbURL(0)"))->isVisible());
    Click(w, S("rbnService"));
    ASSERT_TRUE(service->Value());
    EXPECT_EQ(service->BackColor(), QColor(0xC0, 0xFF, 0xC0));
    EXPECT_TRUE(masked("txtGyousya(1)") && masked("txtTesuu") && masked("txtMemo"));
    EXPECT_EQ(ws.As<QPushButton>(S("pbGyousya"))->text(), S("×"));
    EXPECT_EQ(ws.As<QPushButton>(S("pbTesuu"))->text(), S("×"));
    EXPECT_EQ(ws.As<QPushButton>(S("pbMemo"))->text(), S("×"));
    EXPECT_FALSE(ws.W(S("pbURL(0)"))->isVisible());
    EXPECT_TRUE(ws.As<cRibbon>(S("rbnDrawView"))->Value());
    struct Case
    {
        const char *button, *caption, *box;
    };
    for (const Case &c : {Case{"pbGyousya", "業者名", "txtGyousya(1)"}, Case{"pbTesuu", "手数料", "txtTesuu"},
                          Case{"pbMemo", "メモ", "txtMemo"}}) {
        SCOPED_TRACE(c.button);
        const int others = int(masked("txtGyousya(1)")) + int(masked("txtTesuu")) + int(masked("txtMemo"));
        Click(w, S(c.button));
        EXPECT_FALSE(masked(c.box));
        EXPECT_EQ(int(masked("txtGyousya(1)")) + int(masked("txtTesuu")) + int(masked("txtMemo")), others - 1);
        EXPECT_EQ(ws.As<QPushButton>(S(c.button))->text(), S(c.caption));
    }
    EXPECT_TRUE(ws.W(S("pbURL(0)"))->isVisible());
    Click(w, S("pbMemo"));
    EXPECT_TRUE(masked("txtMemo"));
    // The ribbon up again unmasks all three, the memo masked by its own button as well, and shows the standard
    // drawing sheet.
    Click(w, S("rbnService"));
    EXPECT_FALSE(service->Value());
    EXPECT_EQ(service->BackColor(), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_FALSE(masked("txtGyousya(1)") || masked("txtTesuu") || masked("txtMemo"));
    EXPECT_FALSE(ws.As<cRibbon>(S("rbnDrawView"))->Value());
}

// 物件担当者設定 is the administrator's: without the right it stays hidden through the kind layouts and its click
// opens nothing.
TEST_F(EstCommands, StaffListButtonStaysHiddenWithoutAdministratorRights)
{
    RankMast editor;
    EstNeighbours().rankMast = &editor;
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin);
        EstNeighbours().AdminRights = [admin] { return admin; };
        fEstMastEx *w = Main(0);
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::setActiveWindow(w);
        auto *staff = w->Widgets().As<QPushButton>(S("pbCustom(29)"));
        EXPECT_EQ(staff->isVisibleTo(w), admin);
        auto *kind = w->Widgets().As<QComboBox>(S("cmbSyubetu"));
        TestSupport::chooseWithKeys(kind, kind->currentIndex() + 1);
        ASSERT_EQ(w->Form().mSyubetu, 1);
        EXPECT_EQ(staff->isVisibleTo(w), admin);
        EXPECT_TRUE(w->Widgets().W(S("pbCustom(0)"))->isVisibleTo(w));
        // Without the right the button is hidden; shown as a layout that forgot the right would show it, a press with
        // the mouse must still open nothing: the command checks the right itself.
        if (!admin) {
            staff->show();
            QCoreApplication::processEvents();
        }
        QTest::mouseClick(staff, Qt::LeftButton);
        EXPECT_EQ(editor.calls.size(), admin ? 1 : 0);
        w->close();
        EstWinTest::Settle();
    }
}

namespace {
// The building master: each opening as "property|building|mode".
struct Buildings : IEstBuildingMaster
{
    QStringList calls;
    void SubLoad(qint32, qint32 &bukkenNo, qint32 &touNo, int mode, const QString &) override
    {
        calls << QStringLiteral("%1|%2|%3").arg(bukkenNo).arg(touNo).arg(mode);
    }
    bool TakeSyubetuChange(int &) override { return false; }
    bool TakeFromTou() override { return false; }
};

// The thumbnail window: each request it was shown with.
struct Thumbnails : IEstPictMast
{
    QList<cEstThumbsRequest> *shown;
    explicit Thumbnails(QList<cEstThumbsRequest> *s) : shown(s) {}
    bool IsLoaded() override { return false; }
    void Unload() override {}
    bool Show(const cEstThumbsRequest &r) override
    {
        *shown << r;
        return true;
    }
};
} // namespace

// 棟マスタ: a property in no building offers the two entries of the building menu, each opening the building master
// in its mode with the window hidden; one in a building, and a new record, open the master at once; No to the
// question about a changed property opens nothing.
TEST_F(EstCommands, BuildingButtonOffersTheMenuOnlyForAPropertyInNoBuilding)
{
    Store(5, 0);
    Store(6, 0);
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 棟情報更新, 更新日時) VALUES (7, 0, '2020/01/01 00:00:00')"));
    db.Execute(S("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 6)"));
    Buildings buildings;
    EstNeighbours().buildingMaster = &buildings;
    fEstMastEx *w = Main(0);
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    Click(w, S("pbOperator(12)"));
    EXPECT_EQ(buildings.calls, QStringList{S("0|0|0")});
    EXPECT_FALSE(w->isVisible());
    w->show();

    struct Case
    {
        const char *entry;
        const char *call;
    };
    for (const Case &c : {Case{"popEditAdd", "5|0|1"}, Case{"popNewAdd", "5|0|0"}}) {
        SCOPED_TRACE(c.entry);
        buildings.calls.clear();
        Edit(w, 5);
        Click(w, S("pbOperator(12)"));
        QMenu *menu = w->Commands().BuildingMenu();
        ASSERT_TRUE(menu && menu->isVisible());
        QStringList captions;
        for (QAction *a : menu->actions())
            captions << a->text();
        EXPECT_EQ(captions, (QStringList{S("選択物件を既存の棟に追加する"), S("新規に棟を作成する")}));
        EXPECT_TRUE(buildings.calls.isEmpty());
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->findChild<QAction *>(S(c.entry))).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(buildings.calls, QStringList{S(c.call)});
        EXPECT_FALSE(w->isVisible());
        w->show();
    }

    buildings.calls.clear();
    Edit(w, 6);
    auto *name = w->Widgets().As<QLineEdit>(S("txtBukken"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, S("x"));
    Script().Expect(S("変更内容未登録"), Mb::No);
    Click(w, S("pbOperator(12)"));
    EXPECT_EQ(Script().Texts().size(), 1);
    EXPECT_TRUE(buildings.calls.isEmpty());
    EXPECT_TRUE(w->isVisible());
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    Click(w, S("pbOperator(12)"));
    EXPECT_EQ(buildings.calls, QStringList{S("6|7|0")});
}

// 画像表示: the thumbnail window shows the property with the window disabled until it returns; a changed property is
// saved first on Yes, and No shows nothing.
TEST_F(EstCommands, ThumbnailButtonSavesAChangeFirstAndDisablesTheWindowUntilItReturns)
{
    Store(5, 0);
    db.Execute(S("UPDATE B_物件 SET 登録日='24/04/01' WHERE 物件番号=5"));
    QList<cEstThumbsRequest> shown;
    EstNeighbours().MakePictMast = [&shown](QWidget *) { return new Thumbnails(&shown); };
    fEstMastEx *w = Main(0);
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    Edit(w, 5);
    Click(w, S("pbThumsList"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.last().bukkenNo, 5);
    EXPECT_EQ(shown.last().syubetu, 0);
    EXPECT_EQ(shown.last().ownerHandle, w->WindowHandle());
    EXPECT_FALSE(w->isEnabled());
    w->PictMast_Return();
    EXPECT_TRUE(w->isEnabled());

    auto *name = w->Widgets().As<QLineEdit>(S("txtBukken"));
    QTest::mouseClick(name, Qt::LeftButton);
    name->selectAll();
    QTest::keyClicks(name, S("new"));
    Script().Expect(S("変更内容未登録"), Mb::No);
    Click(w, S("pbThumsList"));
    ASSERT_EQ(Script().Texts().size(), 1);
    EXPECT_EQ(Script().Texts().last(),
              S("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は保存されます。"
                "\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。"));
    EXPECT_EQ(Script().History().last().style & Mb::DefaultButton2, 0) << "Yes preselected";
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(w->isEnabled());
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    Click(w, S("pbThumsList"));
    EXPECT_EQ(db.Scalar(S("SELECT 物件名 FROM B_物件 WHERE 物件番号=5")).toString(), S("new"));
    EXPECT_EQ(shown.size(), 2);
    w->PictMast_Return();

    // A publication chosen and saved on the way is the stored one the thumbnails are handed.
    Click(w, S("rbnBukkenKoukai(1)"));
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    Click(w, S("pbThumsList"));
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(db.Scalar(S("SELECT 公開オプション FROM B_物件 WHERE 物件番号=5")).toInt(), 1);
    EXPECT_EQ(shown.last().kokai, 1);
    EXPECT_EQ(shown.last().afterKokai, 1);
    w->PictMast_Return();
}

// The bulk buttons: 公開 and 非公開 set every slot's HP ribbon, 一般 and 会員 the member ribbons, never those of the
// 原紙, drawing and map slots; under ラフ none acts, under 会員 only 公開 and 非公開.
TEST_F(EstCommands, BulkPublicationButtonsSkipTheirOwnSlotsAndFollowThePublication)
{
    fEstMastEx *w = Main(0);
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::setActiveWindow(w);
    cEstWidgets &ws = w->Widgets();
    auto states = [&](const char *array) {
        QString out;
        for (int i = 0; i < 11; ++i)
            out += ws.As<cRibbon>(QStringLiteral("%1(%2)").arg(S(array)).arg(i))->Value() ? u'1' : u'0';
        return out;
    };
    for (int page = 0; page < 3 && !ws.W(S("pbKokai(0)"))->isVisible(); ++page)
        Click(w, QStringLiteral("rbnSelect(%1)").arg(page));
    ASSERT_TRUE(ws.W(S("pbKokai(0)"))->isVisible());
    const QString hp = states("spHP"), member = states("spKaiin");
    auto except = [](const QString &before, QChar value) {
        QString out = before;
        for (int i = 0; i < 11; ++i)
            if (i != 0 && i != 3 && i != 9)
                out[i] = value;
        return out;
    };
    Click(w, S("pbKokai(3)"));
    EXPECT_EQ(states("spHP"), except(hp, u'0'));
    Click(w, S("pbKokai(2)"));
    EXPECT_EQ(states("spHP"), except(hp, u'1'));
    Click(w, S("pbKokai(1)"));
    EXPECT_EQ(states("spKaiin"), except(member, u'1'));
    Click(w, S("pbKokai(0)"));
    EXPECT_EQ(states("spKaiin"), except(member, u'0'));

    Click(w, S("rbnBukkenKoukai(2)"));
    ASSERT_TRUE(ws.As<cRibbon>(S("rbnBukkenKoukai(2)"))->Value());
    const QString memberNow = states("spKaiin");
    Click(w, S("pbKokai(1)"));
    EXPECT_EQ(states("spKaiin"), memberNow);
    Click(w, S("pbKokai(3)"));
    EXPECT_EQ(states("spHP"), except(hp, u'0'));

    Click(w, S("rbnBukkenKoukai(3)"));
    ASSERT_TRUE(ws.As<cRibbon>(S("rbnBukkenKoukai(3)"))->Value());
    const QString hpNow = states("spHP"), memberRough = states("spKaiin");
    Click(w, S("pbKokai(2)"));
    Click(w, S("pbKokai(1)"));
    EXPECT_EQ(states("spHP"), hpNow);
    EXPECT_EQ(states("spKaiin"), memberRough);
}

// The floor-plan page buttons: on page 0 only the next page, on page 1 only the previous one; each page shows its
// own slots' publication.
TEST_F(EstCommands, FloorPlanPageButtonsShowEachPagesPublication)
{
    fEstMastEx *w = Main(0);
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::setActiveWindow(w);
    cEstWidgets &ws = w->Widgets();
    auto *next = ws.As<QPushButton>(S("pbMadoriSlide(0)"));
    auto *previous = ws.As<QPushButton>(S("pbMadoriSlide(1)"));
    auto *hp = ws.As<cRibbon>(S("spHP(1)"));
    for (int page = 0; page < 3 && !next->isVisible(); ++page)
        Click(w, QStringLiteral("rbnSelect(%1)").arg(page));
    ASSERT_TRUE(next->isVisible());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(previous->isEnabled());
    const bool first = hp->Value();
    Click(w, S("spHP(1)"));
    ASSERT_NE(hp->Value(), first);
    Click(w, S("pbMadoriSlide(0)"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_EQ(hp->Value(), first) << "page 1's slot as a new record has it";
    Click(w, S("pbMadoriSlide(1)"));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_NE(hp->Value(), first) << "page 0's slot as it was set";
}

// 間取 opens the layouts' order; after OK the layout lists show the new order and keep their choices, after Cancel
// they stay as they were.
TEST_F(EstCommands, LayoutOrderButtonRefillsTheLayoutListsAfterOk)
{
    TestSupport::SetPlans(db, {{1, "1K", 1}, {2, "1DK", 2}, {3, "1LDK", 3}});
    fEstMastEx *w = Main(0);
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::setActiveWindow(w);
    cEstWidgets &ws = w->Widgets();
    auto *layout = ws.As<QComboBox>(S("cmbMadori(0)"));
    for (int page = 0; page < 3 && !ws.W(S("pbMadori(0)"))->isVisible(); ++page)
        Click(w, QStringLiteral("rbnSelect(%1)").arg(page));
    ASSERT_TRUE(layout->isVisible());
    auto items = [](QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    auto lastUp = [](QWidget *d) {
        d->findChild<cGridView *>(S("VSFlexGrid1"))->SelectRow(3);
        TestSupport::click(d, "pbUp");
        TestSupport::clickToClose(d, "pbOK");
    };
    TestSupport::whenShown(S("fPlanMast"), lastUp);
    Click(w, S("pbMadori(0)"));
    ASSERT_EQ(items(layout), (QStringList{QString(), S("1K"), S("1LDK"), S("1DK")}));
    TestSupport::chooseInList(layout, S("1DK"));

    TestSupport::whenShown(S("fPlanMast"), lastUp);
    Click(w, S("pbMadori(1)"));
    EXPECT_EQ(items(layout), (QStringList{QString(), S("1K"), S("1DK"), S("1LDK")}));
    EXPECT_EQ(layout->currentText(), S("1DK"));
    EXPECT_EQ(items(ws.As<QComboBox>(S("cmbMadori(1)"))), items(layout));

    // Cancel leaves the lists as they are, though the order changed meanwhile.
    db.Execute(S("UPDATE B_間取マスタ SET 表示順=10 - 表示順"));
    TestSupport::whenShown(S("fPlanMast"), [](QWidget *d) { TestSupport::clickToClose(d, "pbCancel"); });
    Click(w, S("pbMadori(0)"));
    EXPECT_EQ(items(layout), (QStringList{QString(), S("1K"), S("1DK"), S("1LDK")}));
}

namespace {
// The REINS import: each opening as "owner|property".
struct Reins : IEstReinsImport
{
    QStringList calls;
    void Open(qint32 ownerHandle, qint32 bukkenNo, const cSQLStringX &) override
    {
        calls << QStringLiteral("%1|%2").arg(ownerHandle).arg(bukkenNo);
    }
};
} // namespace

// レインズ hands the window to the import for the property shown and hides it; a changed property is asked about
// first, and No keeps the window as it is, as does a duplicate-check window that stays open.
TEST_F(EstCommands, ReinsButtonHandsThePropertyShownToTheImport)
{
    Store(5, 0);
    Reins reins;
    EstNeighbours().reins = &reins;
    fEstMastEx *w = Main(0);
    EstNeighbours().reins = nullptr;
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    Edit(w, 5);
    auto *name = w->Widgets().As<QLineEdit>(S("txtBukken"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, S("x"));
    Script().Expect(S("変更内容未登録"), Mb::No);
    Click(w, S("pbOperator(6)"));
    ASSERT_EQ(Script().Texts().size(), 1);
    EXPECT_TRUE(Script().Texts().last().contains(S("レインズ取込でデータが上書きされる可能性があります。")));
    EXPECT_TRUE(reins.calls.isEmpty());
    EXPECT_TRUE(w->isVisible());
    // A duplicate-check window that refuses to close keeps the import away.
    struct RefusingDuplicateCheck : IEstDuplicateWindow
    {
        bool IsLoaded() override { return true; }
        int QueryFormClose() override { return -1; }
    } refusing;
    EstNeighbours().duplicate = &refusing;
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    Click(w, S("pbOperator(6)"));
    EstNeighbours().duplicate = nullptr;
    EXPECT_TRUE(reins.calls.isEmpty());
    EXPECT_TRUE(w->isVisible());
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    Click(w, S("pbOperator(6)"));
    EXPECT_EQ(reins.calls, QStringList{QStringLiteral("%1|5").arg(w->WindowHandle())});
    EXPECT_FALSE(w->isVisible());
}

// The small handlers beside the fields: 地勢 drops the characters a list may not hold as they are typed and reads its
// list again as it drops down; the two 間取予備 boxes on their two pages show the same value once one is left, in
// the focus colour while the user is in it.
TEST_F(EstCommands, TerrainAndSpareLayoutBoxesKeepTheirListsAndTheirTwin)
{
    auto rank = [&](int list, const char *name) {
        db.Execute(S("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (?, 91, ?, 91)"),
                   {list, S(name)});
    };
    rank(32, "小屋裏");
    fEstMastEx *w = Main(0);
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::setActiveWindow(w);
    cEstWidgets &ws = w->Widgets();
    rank(31, "段々畑");

    auto *terrain = ws.As<QComboBox>(S("cmbChisei"));
    for (int page = 0; page < 3 && !terrain->isVisible(); ++page)
        Click(w, QStringLiteral("rbnSelect(%1)").arg(page));
    ASSERT_TRUE(terrain->isVisible());
    QTest::mouseClick(terrain->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(terrain->lineEdit(), S("a|b'c[d"));
    EXPECT_EQ(terrain->currentText(), S("abcd"));
    // Stored after the window opened, the entry is offered by the next drop-down.
    ASSERT_LT(terrain->findText(S("段々畑")), 0);
    QTest::keyClick(terrain->lineEdit(), Qt::Key_F4);
    QCoreApplication::processEvents();
    ASSERT_GE(terrain->findText(S("段々畑")), 0);
    terrain->hidePopup();
    TestSupport::chooseInList(terrain, S("段々畑"));
    EXPECT_EQ(terrain->currentText(), S("段々畑"));

    auto *spare = ws.As<QComboBox>(S("cmbMadoriYobi(1)"));
    auto *twin = ws.As<QComboBox>(S("cmbMadoriYobi(0)"));
    for (int page = 0; page < 3 && !spare->isVisible(); ++page)
        Click(w, QStringLiteral("rbnSelect(%1)").arg(page));
    ASSERT_TRUE(spare->isVisible());
    TestSupport::chooseInList(spare, S("小屋裏"));
    EXPECT_EQ(w->focusWidget(), spare);
    EXPECT_EQ(w->Form().C(S("cmbMadoriYobi(1)")).BackColor, QColor(0xA0, 0xFF, 0xFF));
    QTest::mouseClick(ws.W(S("txtBukken")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(twin->currentText(), S("小屋裏"));
    EXPECT_EQ(w->Form().C(S("cmbMadoriYobi(1)")).BackColor, QColor(0xFF, 0xFF, 0xC0));
}
