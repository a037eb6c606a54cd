// The selectable-name list editor as a user meets it: rename with its carry-over, new names, limits and moves.
#include "core/Clock.h"
#include "data/cRowStamp.h"
#include "masters/support/MastersFixture.h"
#include "masters/windows/fRankMast.h"
#include "support/KeyWalk.h"
#include "support/OtherComputer.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace MastersTest;
using TestSupport::click;
using TestSupport::Script;
using TestSupport::whenShown;

namespace {

class RankMastWindow : public ::testing::Test
{
protected:
    cDatabase db = Db();

    void SetUp() override
    {
        Clock::Set(QDateTime(QDate(2026, 12, 17), QTime(9, 0, 0)));
        db.Execute(S("DELETE FROM ランクマスタ"));
        for (const auto &[list, no, name] :
             {std::tuple{18, 1, "木造"}, {18, 2, "RC造"}, {12, 1, "バス停"}, {12, 2, "駅"}, {12, 3, "学校"}})
            db.Execute(S("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (?, ?, ?, ?)"),
                       {list, no, S(name), no});
        db.Execute(
            S("INSERT INTO B_物件 (物件番号, 種別, 建物構造, 区分, 編集日) VALUES (1, 0, 'RC造', 'RC造', '旧')"));
        db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 建物構造, 更新日時) VALUES (1, 0, 'RC造', '旧')"));
    }
    void TearDown() override { Clock::Reset(); }

    static cGridView *List(QWidget *w) { return w->findChild<cGridView *>(S("VsRank")); }
    static QLineEdit *Name(QWidget *w) { return w->findChild<QLineEdit *>(S("txtRankName")); }
    static void ClickRow(QWidget *w, int row)
    {
        cGridView *g = List(w);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, 0)).center());
    }
    static void DoubleClickRow(QWidget *w, int row)
    {
        cGridView *g = List(w);
        const QPoint at = g->visualRect(g->model()->index(row - 1, 0)).center();
        // A user's double-click comes as a click followed by the double-click event.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    QStringList Entries(int list)
    {
        QStringList out;
        cRecordset rs = db.OpenRecordset(
            S("SELECT 番号, ランク名称, 表示順位 FROM ランクマスタ WHERE 切替フラグ=? ORDER BY 番号"), {list});
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Text(S("番号")) + u' ' + rs.Text(S("ランク名称")) + u' ' + rs.Text(S("表示順位"));
        return out;
    }
    QString Row(const char *table, const char *columns)
    {
        const QVariant v = db.Scalar(S("SELECT %1 FROM \"%2\"").arg(S(columns), S(table)));
        return v.toString();
    }
    static void Open(fRankMast &w, int mode, const char *title, QComboBox *combo = nullptr)
    {
        w.SetTitle(S(title));
        w.SetMode(mode);
        w.SubLoad(combo, nullptr);
    }
};

TEST_F(RankMastWindow, RenameWithOkCarriesIntoPropertiesAndBuildings)
{
    Script().Expect(S("既に登録されてあるデータに対して変更内容を反映させますか？"), Mb::OK);
    QString caption;
    whenShown(S("fRankMast"), [&](QWidget *w) {
        caption = w->windowTitle();
        DoubleClickRow(w, 2);
        Name(w)->setText(S("鉄筋コンクリート造"));
        click(w, "pbToroku");
        w->close();
    });
    fRankMast dlg;
    Open(dlg, 18, "建物構造設定");
    EXPECT_EQ(caption, S("建物構造設定"));
    EXPECT_TRUE(Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::SameList(Entries(18), {S("1 木造 1"), S("2 鉄筋コンクリート造 2")}));
    EXPECT_EQ(Row("B_物件", "建物構造 || '@' || 編集日 || '@' || 区分"),
              S("鉄筋コンクリート造@2026/12/17 09:00:00@RC造"));
    EXPECT_EQ(Row("棟マスタ", "建物構造 || '@' || 更新日時"), S("鉄筋コンクリート造@2026/12/17 09:00:00"));
}

TEST_F(RankMastWindow, FailingCarryLeavesTheEntryAndEveryRow)
{
    db.Execute(S("CREATE TEMP TRIGGER fail_building BEFORE UPDATE ON main.棟マスタ BEGIN SELECT RAISE(ABORT, "
                 "'disk full'); END"));
    Script().Expect(S("変更内容を反映させますか？"), Mb::OK);
    Script().Expect(S("ErrNumber："), Mb::OK);
    whenShown(S("fRankMast"), [&](QWidget *w) {
        DoubleClickRow(w, 2);
        Name(w)->setText(S("鉄筋コンクリート造"));
        click(w, "pbToroku");
        w->close();
    });
    fRankMast dlg;
    Open(dlg, 18, "建物構造設定");
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
    EXPECT_EQ(Script().History().last().title, S("登録失敗"));
    EXPECT_TRUE(TestSupport::SameList(Entries(18), {S("1 木造 1"), S("2 RC造 2")}));
    EXPECT_EQ(Row("B_物件", "建物構造 || '@' || 編集日"), S("RC造@旧"));
    EXPECT_EQ(Row("棟マスタ", "建物構造 || '@' || 更新日時"), S("RC造@旧"));
}

// The name this window stored counts as read: a second rename of the same entry goes through; only another
// computer's rename after that is refused.
TEST_F(RankMastWindow, SecondRenameGoesThroughOnlyAnotherComputersIsRefused)
{
    cDatabase other = TestSupport::OtherComputer();
    QStringList shown;
    auto rename = [&](QWidget *w, const char *to) {
        QLineEdit *box = Name(w);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        // The name as the input method hands it over.
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, S(to));
        QApplication::sendEvent(box, &typed);
        click(w, "pbToroku");
        shown << box->text();
    };
    whenShown(S("fRankMast"), [&](QWidget *w) {
        DoubleClickRow(w, 2);
        Script().Expect(S("変更内容を反映させますか？"), Mb::Cancel);
        rename(w, "鉄筋コンクリート造");
        Script().Expect(S("変更内容を反映させますか？"), Mb::Cancel);
        rename(w, "SRC造");
        other.Execute(S("UPDATE ランクマスタ SET ランク名称='鉄骨造' WHERE 切替フラグ=18 AND 番号=2"));
        Script().Expect(S("開いた後に他のコンピュータ"), Mb::OK);
        rename(w, "RC造");
        w->close();
    });
    fRankMast dlg;
    Open(dlg, 18, "建物構造設定");
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
    EXPECT_EQ(shown, (QStringList{S("鉄筋コンクリート造"), S("SRC造"), S("RC造")}));
    EXPECT_EQ(Script().Texts().filter(S("他のコンピュータ")).size(), 1);
    EXPECT_TRUE(TestSupport::SameList(Entries(18), {S("1 木造 1"), S("2 鉄骨造 2")}));
}

TEST_F(RankMastWindow, NewNameTwiceIsRefusedAndTheComboIsRefilled)
{
    Script().Expect(S("既に 『 鉄骨造 』 は登録されています。"), Mb::OK);
    whenShown(S("fRankMast"), [&](QWidget *w) {
        Name(w)->setText(S("鉄骨造"));
        click(w, "pbToroku");
        click(w, "pbToroku");
        w->close();
    });
    fRankMast dlg;
    QComboBox combo;
    Open(dlg, 18, "建物構造設定", &combo);
    EXPECT_TRUE(Script().Unused().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("重複登録"));
    EXPECT_TRUE(TestSupport::SameList(Entries(18), {S("1 木造 1"), S("2 RC造 2"), S("3 鉄骨造 3")}));
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), QString());
    EXPECT_EQ(combo.itemText(3), S("鉄骨造"));
}

// Tab goes round the ribbons, the box of the mode, the register and delete buttons, the list and the move buttons,
// leaving the list rather than moving through its cells; Shift+Tab the other way. Enter and Shift+Enter keep the
// order of the name, the list and the move buttons, and Enter presses the button the mouse left the focus on, so a
// second Enter on 登録 meets the duplicate.
TEST_F(RankMastWindow, TabLeavesTheListAndEnterPressesTheFocusedButton)
{
    Script().Expect(S("既に 『 鉄骨造 』 は登録されています。"), Mb::OK);
    const QStringList ribbons{S("ssRibon(0)"), S("ssRibon(1)")};
    const QStringList rest{S("pbToroku"), S("pbDelete"), S("VsRank"), S("pbUp"), S("pbDown")};
    const struct
    {
        const char *mode;
        QStringList order;
    } cases[] = {{"ssRibon(0)", ribbons + QStringList{S("txtRankName")} + rest},
                 {"ssRibon(1)", ribbons + QStringList{S("txtNo")} + rest}};
    QString focused;
    QStringList enter;
    whenShown(S("fRankMast"), [&](QWidget *w) {
        TestSupport::waitForFocusIn(w);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.mode);
            QTest::mouseClick(w->findChild<cRibbon *>(S(c.mode)), Qt::LeftButton);
            w->findChild<QWidget *>(c.order.first())->setFocus(Qt::OtherFocusReason);
            TestSupport::ExpectTabRound(c.order);
        }
        QTest::mouseClick(w->findChild<cRibbon *>(S("ssRibon(0)")), Qt::LeftButton);
        enter = TestSupport::KeyPath(Name(w), 1, Qt::Key_Return) +
                TestSupport::KeyPath(Name(w), 1, Qt::Key_Return, Qt::ShiftModifier);
        Name(w)->setText(S("鉄骨造"));
        QTest::mouseClick(w->findChild<QPushButton *>(S("pbToroku")), Qt::LeftButton);
        focused = TestSupport::FocusName(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        w->close();
    });
    fRankMast dlg;
    Open(dlg, 18, "建物構造設定");
    EXPECT_TRUE(TestSupport::SameList(enter, {S("VsRank"), S("pbDown")}));
    EXPECT_EQ(focused, S("pbToroku"));
    EXPECT_TRUE(Script().Unused().isEmpty());
}

// By the keys alone: Shift+Tab from the name to 編集 and Space gives the number box, where the entry is found by its
// number and Enter; its new name is registered by Tab to 登録 and Enter. 新規 by Space empties the boxes again, and
// an entry chosen in the list with the arrow keys is deleted by Shift+Tab to 削除 and Enter.
TEST_F(RankMastWindow, ARibbonReachedByTabIsPressedBySpaceAndTheKeysEditAndDelete)
{
    Script().Expect(S("変更内容を反映させますか？"), Mb::Cancel);
    Script().Expect(S("『 1 : 木造 』を削除してもよろしいですか？"), Mb::OK);
    QStringList seen;
    whenShown(S("fRankMast"), [&](QWidget *w) {
        TestSupport::waitForFocusIn(w);
        auto *number = w->findChild<QLineEdit *>(S("txtNo"));
        const auto ribbon = [w](int i) { return w->findChild<cRibbon *>(S("ssRibon(%1)").arg(i)); };
        const auto step = [&](std::initializer_list<int> keys) {
            for (int k : keys)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(k),
                                k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            seen << TestSupport::FocusName();
        };
        EXPECT_EQ(QApplication::focusWidget(), Name(w));
        step({Qt::Key_Backtab});
        step({Qt::Key_Space});
        EXPECT_TRUE(ribbon(1)->Value());
        EXPECT_FALSE(ribbon(0)->Value());
        EXPECT_TRUE(number->isEnabled());
        EXPECT_FALSE(Name(w)->isEnabled());
        QTest::keyClicks(number, S("2"));
        step({Qt::Key_Return});
        EXPECT_EQ(Name(w)->text(), S("RC造"));
        QTest::keyClicks(Name(w), S("2"));
        step({Qt::Key_Tab});
        step({Qt::Key_Return});
        EXPECT_TRUE(TestSupport::SameList(Entries(18), {S("1 木造 1"), S("2 RC造2 2")}));
        // 新規, three stops back from 登録.
        step({Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab});
        step({Qt::Key_Space});
        EXPECT_TRUE(ribbon(0)->Value());
        EXPECT_TRUE(number->text().isEmpty());
        EXPECT_TRUE(Name(w)->text().isEmpty());
        // The list from the name box: past 登録 and 削除; the first row chosen by the arrow key.
        step({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
        step({Qt::Key_Up});
        ASSERT_EQ(List(w)->Row(), 1);
        step({Qt::Key_Backtab});
        step({Qt::Key_Return});
        w->close();
    });
    fRankMast dlg;
    Open(dlg, 18, "建物構造設定");
    EXPECT_TRUE(TestSupport::SameList(seen, {S("ssRibon(1)"), S("txtNo"), S("txtRankName"), S("pbToroku"),
                                             S("pbToroku"), S("ssRibon(0)"), S("txtRankName"), S("VsRank"), S("VsRank"),
                                             S("pbDelete"), S("pbDelete")}));
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
    EXPECT_TRUE(TestSupport::SameList(Entries(18), {S("2 RC造2 1")}));
}

TEST_F(RankMastWindow, NameLimitFollowsTheList)
{
    int limit20 = 0, limit13 = 0;
    QString typed;
    whenShown(S("fRankMast"), [&](QWidget *w) {
        limit20 = Name(w)->maxLength();
        QTest::keyClicks(Name(w), QString(21, u'a'));
        typed = Name(w)->text();
        w->close();
    });
    fRankMast dlg;
    Open(dlg, 20, "手数料単位設定");
    whenShown(S("fRankMast"), [&](QWidget *w) {
        limit13 = Name(w)->maxLength();
        w->close();
    });
    Open(dlg, 13, "小学区設定");
    EXPECT_EQ(limit20, 20);
    EXPECT_EQ(typed.size(), 20);
    EXPECT_EQ(limit13, 50);
}

TEST_F(RankMastWindow, TwoWindowsAddingToOneListNeverCollide)
{
    whenShown(S("fRankMast"), [&](QWidget *first) {
        // A second computer's window, loaded on the same three entries.
        whenShown(S("second"), [](QWidget *w) {
            Name(w)->setText(S("病院"));
            click(w, "pbToroku");
            w->close();
        });
        fRankMast other;
        other.setObjectName(S("second"));
        Open(other, 12, "施設・バス停名種別設定");
        Name(first)->setText(S("公園"));
        click(first, "pbToroku");
        first->close();
    });
    fRankMast dlg;
    Open(dlg, 12, "施設・バス停名種別設定");
    const QStringList entries = Entries(12);
    EXPECT_TRUE(entries.contains(S("4 病院 4"))) << entries.join(u'|').toStdString();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const QString &e) { return e.startsWith(S("5 公園")); }))
        << entries.join(u'|').toStdString();
}

// The ribbons switch between new and edit, Enter in the number box finds its entry, and 削除 asks before it deletes.
TEST_F(RankMastWindow, RibbonsNumberBoxAndDelete)
{
    whenShown(S("fRankMast"), [&](QWidget *w) {
        QApplication::setActiveWindow(w);
        auto *number = w->findChild<QLineEdit *>(S("txtNo"));
        const auto ribbon = [w](int i) { return w->findChild<cRibbon *>(S("ssRibon(%1)").arg(i)); };
        EXPECT_TRUE(ribbon(0)->Value());
        EXPECT_FALSE(number->isEnabled());
        // 削除 of the highest entry: Cancel keeps it, OK deletes it.
        ClickRow(w, 3);
        Script().Expect(S("『 3 : 学校 』を削除してもよろしいですか？"), Mb::Cancel);
        click(w, "pbDelete");
        EXPECT_EQ(List(w)->Rows(), 4);
        Script().Expect(S("『 3 : 学校 』を削除してもよろしいですか？"), Mb::OK);
        click(w, "pbDelete");
        EXPECT_EQ(List(w)->Rows(), 3);
        // 編集 without a number: the number box takes the typing, and Enter moves to the entry's name.
        QTest::mouseClick(ribbon(1), Qt::LeftButton);
        EXPECT_TRUE(ribbon(1)->Value());
        EXPECT_FALSE(ribbon(0)->Value());
        EXPECT_TRUE(number->isEnabled());
        EXPECT_FALSE(Name(w)->isEnabled());
        EXPECT_EQ(w->focusWidget(), number);
        Script().Expect(S("番号を入力してください！！"), Mb::OK);
        QTest::keyClick(number, Qt::Key_Return);
        QTest::keyClicks(number, S("2"));
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_EQ(Name(w)->text(), S("駅"));
        EXPECT_EQ(w->focusWidget(), Name(w));
        QTest::keyClicks(Name(w), S("mae"));
        Script().Expect(S("変更内容を反映させますか？"), Mb::Cancel);
        click(w, "pbToroku");
        // 新規 empties both boxes; the new entry takes the number after the deleted one.
        QTest::mouseClick(ribbon(0), Qt::LeftButton);
        EXPECT_TRUE(ribbon(0)->Value());
        EXPECT_TRUE(number->text().isEmpty());
        EXPECT_TRUE(Name(w)->text().isEmpty());
        EXPECT_EQ(w->focusWidget(), Name(w));
        // | and ' are refused as keys; [ is taken out after it arrives.
        QTest::keyClicks(Name(w), S("pa|r'k["));
        EXPECT_EQ(Name(w)->text(), S("park"));
        click(w, "pbToroku");
        w->close();
    });
    fRankMast dlg;
    Open(dlg, 12, "施設・バス停名種別設定");
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
    EXPECT_EQ(Script().History().first().title, S("削除確認"));
    EXPECT_TRUE(TestSupport::SameList(Entries(12), {S("1 バス停 1"), S("2 駅mae 2"), S("4 park 3")}));
}

TEST_F(RankMastWindow, MovesReachTheDisplayOrderAtClose)
{
    Script().Expect(S("最上位です。"), Mb::OK);
    QStringList whileOpen;
    whenShown(S("fRankMast"), [&](QWidget *w) {
        ClickRow(w, 1);
        click(w, "pbUp");
        click(w, "pbDown");
        whileOpen = Entries(12);
        w->close();
    });
    fRankMast dlg;
    Open(dlg, 12, "施設・バス停名種別設定");
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().first().title, S("表示順位変更"));
    EXPECT_TRUE(TestSupport::SameList(whileOpen, {S("1 バス停 1"), S("2 駅 2"), S("3 学校 3")}));
    EXPECT_TRUE(TestSupport::SameList(Entries(12), {S("1 バス停 2"), S("2 駅 1"), S("3 学校 3")}));
}
// Another computer reordered the list after this window read it: the moves made here are not written at the close,
// which says so and keeps the window with its order; closed again, it goes, and the other computer's order stands.
// A new name added meanwhile is refused the same way. Opened again, the moves reach the list.
TEST_F(RankMastWindow, AnotherComputersOrderStands)
{
    cDatabase other = TestSupport::OtherComputer();
    auto reorder = [&] { other.Execute(S("UPDATE ランクマスタ SET 表示順位=4-番号 WHERE 切替フラグ=12")); };
    bool stayed = false;
    whenShown(S("fRankMast"), [&](QWidget *w) {
        ClickRow(w, 2);
        click(w, "pbUp");
        reorder();
        Script().Expect(S("他のコンピュータ"), Mb::OK);
        w->close();
        stayed = w->isVisible();
        EXPECT_EQ(List(w)->TextMatrix(1, 2), S("駅"));
        w->close();
    });
    {
        fRankMast dlg;
        Open(dlg, 12, "施設・バス停名種別設定");
    }
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Script().Texts().filter(S("他のコンピュータ")).value(0),
              cRowStamp::ChangedText(S("この一覧"), S("登録"), S("この画面を開き直して")));
    EXPECT_TRUE(TestSupport::SameList(Entries(12), {S("1 バス停 3"), S("2 駅 2"), S("3 学校 1")}));

    whenShown(S("fRankMast"), [&](QWidget *w) {
        other.Execute(S("UPDATE ランクマスタ SET 表示順位=番号 WHERE 切替フラグ=12"));
        Name(w)->setText(S("公園"));
        Script().Expect(S("他のコンピュータ"), Mb::OK);
        click(w, "pbToroku");
        w->close();
    });
    {
        fRankMast dlg;
        Open(dlg, 12, "施設・バス停名種別設定");
    }
    EXPECT_EQ(Script().Texts().filter(S("他のコンピュータ")).size(), 2);
    EXPECT_TRUE(TestSupport::SameList(Entries(12), {S("1 バス停 1"), S("2 駅 2"), S("3 学校 3")}));

    whenShown(S("fRankMast"), [&](QWidget *w) {
        ClickRow(w, 2);
        click(w, "pbUp");
        w->close();
    });
    fRankMast dlg;
    Open(dlg, 12, "施設・バス停名種別設定");
    EXPECT_TRUE(TestSupport::SameList(Entries(12), {S("1 バス停 2"), S("2 駅 1"), S("3 学校 3")}));
}

TEST_F(RankMastWindow, HeaderSortOnlyWhereAllowedAndKeptAtClose)
{
    auto names = [](QWidget *w) {
        QStringList out;
        for (int r = 1; r < List(w)->Rows(); ++r)
            out << List(w)->TextMatrix(r, 2);
        return out;
    };
    auto clickHeader = [](QWidget *w) {
        QHeaderView *h = List(w)->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(List(w)->LogicalOf(2)) + 5, h->height() / 2));
    };
    QStringList unsorted, ascending, descending;
    whenShown(S("fRankMast"), [&](QWidget *w) {
        clickHeader(w);
        unsorted = names(w);
        w->close();
    });
    fRankMast dlg;
    Open(dlg, 12, "施設・バス停名種別設定");
    whenShown(S("fRankMast"), [&](QWidget *w) {
        clickHeader(w);
        ascending = names(w);
        clickHeader(w);
        descending = names(w);
        w->close();
    });
    dlg.SetSort(1);
    Open(dlg, 12, "施設・バス停名種別設定");
    EXPECT_TRUE(TestSupport::SameList(unsorted, {S("バス停"), S("駅"), S("学校")}));
    QStringList reversed(ascending.rbegin(), ascending.rend());
    EXPECT_NE(descending, unsorted);
    EXPECT_TRUE(TestSupport::SameList(descending, reversed));
    QStringList stored;
    for (int i = 0; i < descending.size(); ++i)
        stored << S("%1:%2").arg(descending[i]).arg(i + 1);
    QStringList actual;
    cRecordset rs =
        db.OpenRecordset(S("SELECT ランク名称, 表示順位 FROM ランクマスタ WHERE 切替フラグ=12 ORDER BY 表示順位"));
    for (; !rs.Eof(); rs.MoveNext())
        actual << rs.Text(S("ランク名称")) + u':' + rs.Text(S("表示順位"));
    EXPECT_TRUE(TestSupport::SameList(actual, stored));

    // While sorting is allowed, a click on an entry alone marks the order: the close writes it as shown.
    db.Execute(S("UPDATE ランクマスタ SET 表示順位=表示順位*2 WHERE 切替フラグ=12"));
    whenShown(S("fRankMast"), [&](QWidget *w) {
        ClickRow(w, 1);
        w->close();
    });
    Open(dlg, 12, "施設・バス停名種別設定");
    const QVariant orders =
        db.Scalar(S("SELECT group_concat(表示順位, ',') FROM (SELECT 表示順位 FROM ランクマスタ WHERE 切替フラグ=12 "
                    "ORDER BY 表示順位)"));
    EXPECT_EQ(orders.toString(), S("1,2,3"));
}
} // namespace
