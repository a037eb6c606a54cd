// The duplicate check window: the check of the scratch row with its report, the class filters, the header sort,
// the counts, the scroll tip, the property windows it opens and closes, its close question and its panel.
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "data/cPagedQuery.h"
#include "data/mDupRules.h"
#include "data/mLogData.h"
#include "property/EstControls.h"
#include "property/windows/cJudgeItemsPanel.h"
#include "property/windows/fEstOverlap.h"
#include "support/EstWindowTest.h"
#include "support/KeyWalk.h"
#include "support/LogTest.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

using TestSupport::S;

namespace {

class EstOverlapWindow : public EstWinTest::Fixture
{
protected:
    using Fields = QList<std::pair<QString, QVariant>>;
    void SetUp() override
    {
        Fixture::SetUp();
        gLoggingEnabled = true;
        gBCodeMode = 0;
        EstTest::FillSmallMasters();
        gKindTable[1].種別 = S("売マンション");
    }
    void TearDown() override
    {
        TestSupport::Script().Expect(S("判定項目が変更されています。"), Mb::No, true);
        w.close();
        Fixture::TearDown();
    }
    void Store(qint32 no, int kind, int cls, Fields fields)
    {
        fields.prepend({S("特選コード"), QString(200, QLatin1Char('0'))});
        fields.prepend({S("物件分類"), cls});
        fields.prepend({S("種別"), kind});
        fields.prepend({S("物件番号"), no});
        EstTest::InsertRow(db, S("B_物件"), fields);
        EstTest::StoreSideRows(db, no);
    }
    void Rule(int kind, const char *items)
    {
        db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (?, 2, ?)"), {kind, S(items)});
    }
    template <class T> T *C(const QString &name) { return w.findChild<T *>(name); }
    QPushButton *Button(const char *name) { return C<QPushButton>(S(name)); }
    QList<qint32> Listed()
    {
        cGridView *g = w.Grid();
        QList<qint32> out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, g->ColIndex(S("物件番号"))).toInt();
        return out;
    }
    QString Counts() { return C<QLabel>(S("StatusText"))->text(); }
    QColor Back(int i) { return C<QPushButton>(QStringLiteral("pbChange(%1)").arg(i))->palette().button().color(); }
    void Check(int kind)
    {
        w.SetSyubetu(kind);
        w.ShowOverlap();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    void Press(const char *name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // The middle of the header cell of the column with that key, scrolled into view as the user would.
    QPoint HeaderPoint(const QString &key)
    {
        cGridView *g = w.Grid();
        QHeaderView *h = g->horizontalHeader();
        const int logical = g->LogicalOf(g->ColIndex(key));
        if (g->model()->rowCount() > 0)
            static_cast<QAbstractItemView *>(g)->scrollTo(g->model()->index(0, logical));
        return {h->sectionViewportPosition(logical) + h->sectionSize(logical) / 2, h->height() / 2};
    }
    void ClickHeader(const QString &key)
    {
        QTest::mouseClick(w.Grid()->horizontalHeader()->viewport(), Qt::LeftButton, {}, HeaderPoint(key));
    }
    // A double click (the press before it included) on the list's row (1 is the first property).
    void DoubleClickRow(int row)
    {
        cGridView *g = w.Grid();
        const QPoint at = g->visualRect(g->model()->index(row - 1, g->LogicalOf(g->ColIndex(S("物件番号"))))).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    // A choice from the combo's opened list.
    static void Choose(QComboBox *combo, int index)
    {
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView *view = combo->view();
        ASSERT_TRUE(view->isVisible());
        view->scrollTo(view->model()->index(index, 0));
        // The opened list takes no release that comes within a double click's time of its opening.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(index, 0)).center());
        QApplication::processEvents();
    }
    void WriteOption(const char *value)
    {
        QFile f(gAppPath + S("B_system/B_SysCfg.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Option]\r\nOverlapMastEx=") + value + "\r\n");
    }

    fEstOverlap w;
};

// A name holding the text of a kind condition keeps every filter right; the counts stay for all three; a
// second header click sorts descending and a filter change keeps that order; a long text column is not sorted.
TEST_F(EstOverlapWindow, FiltersSortAndCountsKeepTheCondition)
{
    const QString name = S("北棟 種別=1");
    Store(41, 1, 0, {{S("物件名"), name}, {S("価格"), 2000}});
    Store(42, 1, 1, {{S("物件名"), name}, {S("価格"), 3000}});
    Store(43, 1, 2, {{S("物件名"), name}, {S("価格"), 1000}});
    Store(44, 1, 0, {{S("物件名"), S("南棟")}, {S("価格"), 2000}});
    Store(45, 0, 0, {{S("物件名"), name}});
    Store(46, 1, 0, {{S("物件名"), name}});
    Rule(1, "物件名");
    EstTest::WriteScratchRow(db, 46, 1, {{S("物件名"), name}});
    Check(1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), S("重複チェック"));
    EXPECT_EQ(C<QLabel>(S("lblSyubetu"))->text(), S("売マンション"));
    EXPECT_EQ(Listed(), QList<qint32>{41});
    EXPECT_EQ(C<QLabel>(S("pnCount"))->text(), S("1件"));
    const QString counts = S("重複件数 < 通常 1 ： 売止め 0 ： 商談中 1 ： 成約 1 >");
    EXPECT_EQ(Counts(), counts);
    EXPECT_EQ(Back(0), QColor(252, 250, 156));
    EXPECT_EQ(Back(1), QColor(224, 224, 224));
    auto *report = C<QTreeWidget>(S("ListView1"));
    ASSERT_EQ(report->topLevelItemCount(), 1);
    EXPECT_EQ(report->topLevelItem(0)->text(0), S("物件名"));
    EXPECT_EQ(report->topLevelItem(0)->text(1), name);
    EXPECT_EQ(report->headerItem()->text(1), S("比較値"));

    Press("pbChange(1)");
    EXPECT_EQ(Listed(), (QList<qint32>{42, 43}));
    EXPECT_EQ(Counts(), counts);
    EXPECT_EQ(Back(1), QColor(252, 250, 156));
    ClickHeader(S("価格"));
    EXPECT_EQ(Listed(), (QList<qint32>{43, 42}));
    ClickHeader(S("価格"));
    EXPECT_EQ(Listed(), (QList<qint32>{42, 43}));
    Press("pbChange(2)");
    EXPECT_EQ(Listed(), (QList<qint32>{42, 41, 43}));
    EXPECT_EQ(C<QLabel>(S("pnCount"))->text(), S("3件"));
    EXPECT_EQ(Counts(), counts);
    ClickHeader(S("メモ"));
    EXPECT_EQ(Listed(), (QList<qint32>{42, 41, 43}));
    EXPECT_EQ(w.QuerySet().Order(), S("DESC"));
    Press("pbChange(0)");
    EXPECT_EQ(Listed(), QList<qint32>{41});

    // The save and delete of the master run it again with the last check's values.
    Store(47, 1, 0, {{S("物件名"), name}});
    Check(1);
    EXPECT_EQ(Listed(), (QList<qint32>{41, 47}));
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// A right press on a header cell opens the column menu below that cell with the column's alignment ticked, and a
// click on an alignment sets it; a right press on a data row opens none.
TEST_F(EstOverlapWindow, TheHeaderMenuByTheRightButton)
{
    Store(31, 1, 0, {{S("価格"), 700}});
    Store(32, 1, 0, {{S("価格"), 700}});
    Rule(1, "価格");
    EstTest::WriteScratchRow(db, 0, 1, {{S("価格"), 700}});
    Check(1);
    cGridView *g = w.Grid();
    QMenu *menu = w.AlignMenu();
    const QPoint cell = g->visualRect(g->model()->index(0, g->LogicalOf(g->ColIndex(S("価格"))))).center();
    // The menu comes of the right press as the window system delivers it.
    auto rightPress = [&](QWidget *on, QPoint p) {
        QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, on->mapTo(&w, p));
    };
    rightPress(g->viewport(), cell);
    EXPECT_FALSE(menu->isVisible());

    QHeaderView *h = g->horizontalHeader();
    const QPoint at = HeaderPoint(S("価格"));
    rightPress(h->viewport(), at);
    ASSERT_TRUE(menu->isVisible());
    // Just below the header cell (the screen may push it sideways).
    EXPECT_EQ(menu->pos().y(), h->mapToGlobal(QPoint(0, h->height())).y() + 1);
    QStringList captions, ticked;
    for (QAction *a : menu->actions()) {
        captions << (a->isSeparator() ? S("-") : a->text());
        if (a->isChecked())
            ticked << a->text();
    }
    EXPECT_EQ(captions, (QStringList{S("左寄せ"), S("中央寄せ"), S("右寄せ"), S("自動"), S("-"), S("固定列にする"),
                                     S("列幅を最適化"), S("全ての列幅を最適化")}));
    EXPECT_LE(ticked.size(), 1);
    QAction *right = menu->findChild<QAction *>(S("popAlign_Right"));
    ASSERT_TRUE(right);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(right).center());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(g->ColAlignment(g->ColIndex(S("価格"))), 7);
    rightPress(h->viewport(), at);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(right->isChecked());
    menu->hide();
}

// No usable field: every property of the kind, the report's one message row; a new property has no exclusion.
// The scroll tip names the row's number and name.
TEST_F(EstOverlapWindow, WithoutConditionListsTheKindAndTheTipNamesTheRow)
{
    Store(55, 1, 0, {{S("物件名"), S("あおば")}});
    Store(56, 1, 0, {{S("物件名"), S("いろは")}});
    Store(57, 1, 0, {{S("物件名"), S("さくら荘")}});
    Store(58, 2, 0, {{S("物件名"), S("さくら荘")}});
    Rule(1, "号室");
    EstTest::WriteScratchRow(db, 0, 1, {{S("号室"), S("")}});
    Check(1);
    EXPECT_EQ(Listed(), (QList<qint32>{55, 56, 57}));
    EXPECT_TRUE(w.Condition().where.isEmpty());
    auto *report = C<QTreeWidget>(S("ListView1"));
    ASSERT_EQ(report->topLevelItemCount(), 1);
    EXPECT_EQ(report->topLevelItem(0)->text(1), S("---"));
    EXPECT_EQ(report->topLevelItem(0)->text(2), S("比較値が未入力のため条件に含めることができません"));
    EXPECT_EQ(w.ScrollTipText(3), S("3行目 : 57 [ さくら荘 ]"));

    db.Execute(S("DELETE FROM temp.重複チェックリスト"));
    Press("pbOverlap");
    ASSERT_EQ(report->topLevelItemCount(), 1);
    EXPECT_EQ(report->topLevelItem(0)->text(0), S("重複判定条件が存在しないため全ての物件が抽出されます"));
    EXPECT_EQ(Listed(), (QList<qint32>{55, 56, 57}));
}

// OverlapMastEx 1: the listed property opens read-only and stays after the check closes; 0: editable, and
// closed with it. Every broker master closes with the check too.
TEST_F(EstOverlapWindow, OpenedPropertiesAndBrokerMasters)
{
    Store(61, 1, 0, {{S("物件名"), S("A")}, {S("価格"), 500}});
    Store(62, 1, 0, {{S("物件名"), S("B")}, {S("価格"), 500}});
    Rule(1, "価格");
    EstTest::WriteScratchRow(db, 0, 1, {{S("価格"), 500}});
    WriteOption("1");
    Check(1);
    DoubleClickRow(2);
    ASSERT_EQ(w.OpenedMasters().size(), 1);
    QPointer<fEstMastEx> kept = w.OpenedMasters().first();
    EXPECT_EQ(kept->MasterCallType(), 2);
    EXPECT_EQ(kept->Form().Text(EstCtl::txtBukkenNo), S("62"));
    QWidget broker;
    broker.setObjectName(S("FAgentMastEx"));
    broker.show();
    // The header row opens nothing.
    QTest::mouseDClick(w.Grid()->horizontalHeader()->viewport(), Qt::LeftButton, {}, HeaderPoint(S("物件名")));
    EXPECT_EQ(w.OpenedMasters().size(), 1);
    w.close();
    EstWinTest::Settle();
    EXPECT_FALSE(w.IsLoaded());
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->isVisible());
    EXPECT_FALSE(broker.isVisible());
    kept->close();
    EstWinTest::Settle();

    WriteOption("0");
    Check(1);
    DoubleClickRow(1);
    ASSERT_EQ(w.OpenedMasters().size(), 1);
    QPointer<fEstMastEx> editable = w.OpenedMasters().first();
    EXPECT_EQ(editable->MasterCallType(), 1);
    Press("pbClose");
    EstWinTest::Settle();
    EXPECT_FALSE(editable && editable->isVisible());
}

// Fourteen windows at a time: the fifteenth is refused until one closes, and opens in the freed slot.
TEST_F(EstOverlapWindow, AtMostFourteenPropertyWindows)
{
    Store(71, 1, 0, {{S("価格"), 900}});
    Rule(1, "価格");
    EstTest::WriteScratchRow(db, 0, 1, {{S("価格"), 900}});
    QList<qint32> asked;
    w.ShowSingle = [&](fEstMastEx *m, qint32 number, bool readOnly) {
        asked << number;
        EXPECT_FALSE(readOnly);
        m->show();
        return 1;
    };
    Check(1);
    for (int i = 0; i < 14; ++i)
        DoubleClickRow(1);
    EXPECT_EQ(w.OpenedMasters().size(), 14);
    TestSupport::Script().Expect(S("フォーム数が上限になりました。"), Mb::OK);
    DoubleClickRow(1);
    EXPECT_EQ(TestSupport::Script().History().last().title, S("フォーム上限"));
    EXPECT_EQ(asked.size(), 14);
    QList<fEstMastEx *> open = w.OpenedMasters();
    open.at(5)->hide();
    DoubleClickRow(1);
    EXPECT_EQ(asked.size(), 15);
    EXPECT_EQ(w.OpenedMasters().size(), 14);
    EXPECT_EQ(asked.last(), 71);
}

// The panel in the check window: its delete question, the refused choice, the save question and a failed save;
// the close question, whose Cancel keeps the window for the master's close request.
TEST_F(EstOverlapWindow, PanelQuestionsAndCloseRequest)
{
    Store(81, 1, 0, {{S("物件名"), S("A")}, {S("価格"), 100}});
    Rule(1, "物件名|価格|住所1");
    Rule(2, "価格");
    EstTest::WriteScratchRow(db, 0, 1, {{S("物件名"), S("A")}});
    Check(1);
    auto slot = [&](int i) { return C<QComboBox>(QStringLiteral("cmbField(%1)").arg(i)); };
    EXPECT_EQ(slot(0)->currentText(), S("物件名"));
    TestSupport::Script().Expect(S("を判定項目から削除します。"), Mb::No);
    Press("pbDel(1)");
    const auto asked = TestSupport::Script().History().last();
    EXPECT_EQ(asked.text, S("[ 価格 ] を判定項目から削除します。\r\nよろしいですか？"));
    EXPECT_EQ(asked.title, S("重複チェック項目設定"));
    EXPECT_EQ(Mb::DefaultIndex(asked.style), 1);
    EXPECT_EQ(slot(1)->currentText(), S("価格"));

    const QString third = slot(2)->currentText();
    TestSupport::Script().Expect(S("は既に設定されています。"), Mb::OK);
    Choose(slot(2), slot(0)->currentIndex());
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              S("[ 物件名 ] は既に設定されています。\r\n選択をキャンセルします。"));
    EXPECT_EQ(slot(2)->currentText(), third);

    // pbOverlap uses the panel's choice as it stands.
    TestSupport::Script().Expect(S("を判定項目から削除します。"), Mb::Yes);
    Press("pbDel(1)");
    Press("pbOverlap");
    EXPECT_FALSE(w.Condition().where.contains(S("価格")));

    db.Execute(S("CREATE TEMP TRIGGER injected BEFORE INSERT ON 重複処理マスタ BEGIN SELECT RAISE(ABORT, 'x'); END"));
    TestSupport::Script().Expect(S("重複チェック項目を保存しますか？"), Mb::Yes);
    TestSupport::Script().Expect(S("保存できませんでした。"), Mb::OK);
    Press("pbSave");
    db.Execute(S("DROP TRIGGER temp.injected"));
    EXPECT_EQ(TestSupport::Script().History().at(TestSupport::Script().History().size() - 2).title,
              S("重複チェック項目"));
    EXPECT_EQ(mDupRules::ReadItems(db, 1, 2), S("物件名|価格|住所1"));

    TestSupport::Script().Expect(S("判定項目が変更されています。"), Mb::Cancel);
    EXPECT_TRUE(w.QueryFormClose());
    EXPECT_TRUE(w.IsLoaded());
    TestSupport::Script().Expect(S("判定項目が変更されています。"), Mb::Yes);
    EXPECT_FALSE(w.QueryFormClose());
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(mDupRules::ReadItems(db, 1, 2), S("物件名|住所1"));
    EXPECT_EQ(mDupRules::ReadItems(db, 2, 2), S("価格"));
    EXPECT_EQ(TestSupport::LogRows().last(), S("重複項目保存|物件マスタ|重複チェック"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}
// The count beside the list and the class counts agree with the listed duplicates either side of the first
// screen's rows, where the list is read whole at open or only in part.
TEST_F(EstOverlapWindow, CountsAroundTheFirstScreen)
{
    Rule(1, "価格");
    EstTest::WriteScratchRow(db, 0, 1, {{S("価格"), 500}});
    Store(1, 1, 2, {{S("価格"), 500}});
    Store(2, 1, 0, {{S("価格"), 600}});
    const int kFirst = cPagedQuery::kFirstRows;
    qint32 next = 10;
    const auto storeUpTo = [&](int n) {
        while (next - 10 < n) {
            Store(next, 1, 0, {{S("価格"), 500}});
            ++next;
        }
    };
    storeUpTo(kFirst - 1);
    Check(1);
    for (int n : {kFirst - 1, kFirst, kFirst + 1, kFirst + 40}) {
        SCOPED_TRACE(n);
        storeUpTo(n);
        Press("pbOverlap");
        EXPECT_EQ(C<QLabel>(S("pnCount"))->text(), QString::number(n) + S("件"));
        EXPECT_EQ(Counts(), S("重複件数 < 通常 ") + QString::number(n) + S(" ： 売止め 0 ： 商談中 0 ： 成約 1 >"));
    }
}
// 重複項目保存 reached by Tab asks on Enter as on a click; every button Tab reaches presses on Enter, and Enter in
// a box presses none.
TEST_F(EstOverlapWindow, EnterPressesTheFocusedButton)
{
    Store(81, 1, 0, {{S("物件名"), S("A")}, {S("価格"), 100}});
    Rule(1, "物件名|価格");
    Check(1);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    TestSupport::Script().Expect(S("重複チェック項目を保存しますか？"), Mb::No);
    ASSERT_TRUE(TestSupport::EnterByTab(Button("pbOverlap"), Button("pbSave")));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    // The check cuts the buttons' commands off, so it comes last.
    const QStringList faults = TestSupport::ReturnKeyFaults(&w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
} // namespace
