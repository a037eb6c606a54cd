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
#include "property/windows/fEstKindChg.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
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
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

void ChooseAndOk(fEstKindChg &d, const QString &kindName)
{
    auto *combo = d.findChild<QComboBox *>(S("cmbSyubetu"));
    combo->setCurrentIndex(combo->findText(kindName));
    d.findChild<QPushButton *>(S("cmdOk"))->click();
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
        Fixture::TearDown();
        EstNeighbours().rankMast = nullptr;
        EstNeighbours().AdminRights = nullptr;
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
        fEstMastEx *w = cSingleWindow<fEstMastEx>::Open();
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Reads a listed property into the detail for editing, as a double-click on its row does.
    void Edit(fEstMastEx *w, qint32 no)
    {
        cRecordset rs = db.OpenRecordset(cSQLStringX().SourceQuery(S("lst1")) + S(" WHERE 物件番号=?"), {no});
        ASSERT_FALSE(rs.Eof());
        w->Form().mReadResult = cEstRecord(w->Form()).Database_Read(rs);
        w->Form().mEditMode = 2;
        cEstModes::SetupEditMode(w->Context(), 0, 0);
        w->Refresh();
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
    ws.As<QPushButton>(S("pbKindChg"))->click();

    EXPECT_EQ(offered, S("売一戸建|売マンション|売土地|建物全部|【建物一部】から変更したい種別を選択してください"));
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

TEST_F(EstCommands, KindDialogStaysOpenOnNoAndItsCloseBoxChangesNothing)
{
    fEstMastEx *w = Main(0);
    ASSERT_NE(w, nullptr);
    Script().Expect(S("種別変更確認"), Mb::No);
    Script().Expect(S("種別変更確認"), Mb::Yes);
    bool openAfterNo = false;
    OnDialog([&openAfterNo](fEstKindChg &d) {
        ChooseAndOk(d, S("建物全部"));
        openAfterNo = d.isVisible();
        ChooseAndOk(d, S("建物全部"));
    });
    EXPECT_EQ(fEstKindChg::ShowDlg(0, w), 3);
    EXPECT_TRUE(openAfterNo);
    EXPECT_TRUE(Script().Texts().at(0).contains(S("特選および特色データはクリアされます｡")));

    OnDialog([](fEstKindChg &d) { d.close(); });
    EXPECT_EQ(fEstKindChg::ShowDlg(0, w), -1);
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
    button->click();
    EXPECT_EQ(button->toolTip(), S("3個のファイルが保存されています"));

    // The manager opens on the property's folder; the count follows what was stored there.
    Documents documents;
    documents.newFile = folder + S("図面.pdf");
    EstNeighbours().documents = &documents;
    button->click();
    EXPECT_EQ(documents.calls, QStringList{S("12|0|0|0")});
    EXPECT_EQ(button->toolTip(), S("4個のファイルが保存されています"));
}

TEST_F(EstCommands, ParkingEditorEditsTheListOfTheKind)
{
    RankMast editor;
    EstNeighbours().rankMast = &editor;
    for (int kind : {0, 1}) {
        fEstMastEx *w = Main(kind);
        ASSERT_NE(w, nullptr);
        w->Widgets().As<QPushButton>(S("pbCustom(5)"))->click();
        w->Widgets().As<QPushButton>(S("pbCustom(3)"))->click();
        w->close();
        EstWinTest::Settle();
    }
    EXPECT_EQ(editor.calls,
              (QStringList{S("駐車場設定|15|0|0"), S("種目設定|6|0|1"), S("駐車場設定|16|0|0"), S("種目設定|7|0|1")}));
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
    ws.As<cRibbon>(S("rbnService"))->click();
    EXPECT_TRUE(masked("txtGyousya(1)") && masked("txtTesuu") && masked("txtMemo"));
    EXPECT_EQ(ws.As<QPushButton>(S("pbGyousya"))->text(), S("×"));
    EXPECT_FALSE(ws.W(S("pbURL(0)"))->isVisibleTo(w));
    EXPECT_TRUE(ws.As<cRibbon>(S("rbnDrawView"))->Value());
    ws.As<QPushButton>(S("pbGyousya"))->click();
    EXPECT_FALSE(masked("txtGyousya(1)"));
    EXPECT_TRUE(masked("txtTesuu") && masked("txtMemo"));
    EXPECT_EQ(ws.As<QPushButton>(S("pbGyousya"))->text(), S("業者名"));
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
