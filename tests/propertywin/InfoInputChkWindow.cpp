// The must-fill settings window and its field-list panel: the offered fields, the stored list, adding, deleting,
// the refused choice, the save that replaces the kind's row, and the close question.
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/mDupRules.h"
#include "data/mLogData.h"
#include "property/windows/cJudgeItemsPanel.h"
#include "property/windows/fInfoInputChk.h"
#include "support/LogTest.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/ISortFindTarget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// The property master's list as the panel reads it: column 0 is the row header.
struct ListColumns : ISortFindTarget
{
    struct Col
    {
        QString key, caption;
        bool hidden = false;
    };
    QList<Col> cols;
    int Cols() const override { return int(cols.size()) + 1; }
    int ColIndex(const QString &) const override { return -1; }
    QString HeaderText(int c) const override { return cols.at(c - 1).caption; }
    QString ColKey(int c) const override { return cols.at(c - 1).key; }
    bool ColHidden(int c) const override { return cols.at(c - 1).hidden; }
    bool ColIsCheckBox(int) const override { return false; }
    int FindRow(const QString &, int, int, bool, bool) const override { return -1; }
    void ShowCell(int, int) override {}
    void SelectCell(int, int) override {}
};

class InfoInputChkWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLoggingEnabled = true;
        db = cDatabase(MainDb::Acquire());
        db.Execute(S("DELETE FROM 重複処理マスタ"));
        grid.cols = {{S("物件番号"), S("No")}, {S("物件名"), S("物件名")}, {S("価格"), S("価格")},
                     {S("住所1"), S("住所")},  {S("登録日"), S("登録日")}, {S("駅名"), S("駅名"), true},
                     {S("面積"), S("面積")},   {S("階建"), S("階建")},     {S("方向"), S("方向")},
                     {S("号室"), S("号室")},   {S("号棟"), S("号室")}};
    }
    template <class T> T *C(const QString &name) { return w.findChild<T *>(name); }
    QComboBox *Slot(int i) { return C<QComboBox>(QStringLiteral("cmbField(%1)").arg(i)); }
    QStringList Shown()
    {
        QStringList out;
        for (int i = 0; i < 8; ++i)
            if (!Slot(i)->isHidden())
                out << Slot(i)->currentText();
        return out;
    }
    // The field picked from the opened list of cmbFields, then 追加 clicked.
    void Add(const char *caption)
    {
        ASSERT_TRUE(TestSupport::ChooseFromList(C<QComboBox>(S("cmbFields")), S(caption)));
        QTest::mouseClick(C<QPushButton>(S("pbAdd")), Qt::LeftButton);
    }
    void Press(const char *button) { QTest::mouseClick(C<QPushButton>(S(button)), Qt::LeftButton); }
    // Loaded and shown as ShowDlg shows it, without its modal loop, so that the test clicks in it.
    void Open(int kind)
    {
        w.SetSyubetu(kind);
        ASSERT_TRUE(w.Load(grid));
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QString Stored(int kind) { return mDupRules::ReadItems(db, kind, 3); }

    cDatabase db;
    ListColumns grid;
    fInfoInputChk w;
};

// The window wears the property icon, as the property master's other settings windows do.
TEST_F(InfoInputChkWindow, ShownWithThePropertyIcon)
{
    w.SetSyubetu(0);
    QImage worn;
    TestSupport::whenShown(S("fInfoInputChk"), [&](QWidget *shown) {
        worn = shown->windowIcon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        shown->close();
    });
    w.ShowDlg(grid);
    const QImage property =
        QIcon(QStringLiteral(":/property/B.png")).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(property.isNull());
    EXPECT_EQ(worn, property);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(InfoInputChkWindow, OffersShownColumnsAndLoadsTheKindsList)
{
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (1, 3, '|価格||駅名|住所1|'), "
                 "(2, 3, '物件名'), (1, 2, '価格')"));
    Open(1);
    EXPECT_EQ(w.windowTitle(), S("未入力チェック項目設定"));
    QStringList offered;
    for (int i = 0; i < C<QComboBox>(S("cmbFields"))->count(); ++i)
        offered << C<QComboBox>(S("cmbFields"))->itemText(i);
    EXPECT_EQ(offered, QStringList({S("物件名"), S("価格"), S("住所"), S("面積"), S("階建"), S("方向"), S("号室"),
                                    S("号室"), S("特選コード"), S("特色コード")}));
    // The hidden column's key shows as an empty slot; closing by the close box then asks, and Cancel keeps it.
    EXPECT_EQ(Shown(), QStringList({S("価格"), QString(), S("住所")}));
    TestSupport::Script().Expect(S("判定項目が変更されています。"), Mb::Cancel);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("未入力チェック項目設定"));
    // No closes without saving.
    TestSupport::Script().Expect(S("判定項目が変更されています。"), Mb::No);
    Press("pbClose");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Stored(1), S("|価格||駅名|住所1|"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());

    // No kind, or one outside 0 to 4: nothing is opened.
    fInfoInputChk none;
    EXPECT_FALSE(none.Load(grid));
    none.SetSyubetu(5);
    EXPECT_FALSE(none.Load(grid));
}

TEST_F(InfoInputChkWindow, AddDeleteChooseAndSave)
{
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (1, 3, '価格|住所1|物件名'), "
                 "(2, 3, '物件名'), (1, 2, '価格')"));
    Open(1);
    // 追加 with no field picked does nothing.
    Press("pbAdd");
    EXPECT_EQ(Shown(), QStringList({S("価格"), S("住所"), S("物件名")}));
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());

    // Deleting slot 0 asks, No preselected; No keeps it, Yes moves the others up.
    TestSupport::Script().Expect(S("を判定項目から削除します。"), Mb::No);
    Press("pbDel(0)");
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    const auto asked = TestSupport::Script().History().last();
    EXPECT_EQ(asked.text, S("[ 価格 ] を判定項目から削除します。\r\nよろしいですか？"));
    EXPECT_EQ(Mb::DefaultIndex(asked.style), 1);
    EXPECT_EQ(Shown(), QStringList({S("価格"), S("住所"), S("物件名")}));
    TestSupport::Script().Expect(S("を判定項目から削除します。"), Mb::Yes);
    Press("pbDel(0)");
    EXPECT_EQ(Shown(), QStringList({S("住所"), S("物件名")}));
    EXPECT_TRUE(C<QComboBox>(S("cmbField(2)"))->isHidden());
    EXPECT_TRUE(C<QPushButton>(S("pbDel(2)"))->isHidden());

    // Slot 1 given slot 0's entry from its list is refused and restored; another entry is taken.
    TestSupport::Script().Expect(S("は既に設定されています。"), Mb::OK);
    ASSERT_TRUE(TestSupport::ChooseFromList(Slot(1), S("住所")));
    EXPECT_EQ(TestSupport::Script().Texts().last(), S("[ 住所 ] は既に設定されています。\r\n選択をキャンセルします。"));
    EXPECT_EQ(Slot(1)->currentText(), S("物件名"));
    ASSERT_TRUE(TestSupport::ChooseFromList(Slot(1), S("階建")));
    EXPECT_EQ(Shown(), QStringList({S("住所"), S("階建")}));
    ASSERT_TRUE(TestSupport::ChooseFromList(Slot(1), S("物件名")));
    // Add refuses a caption already shown, and a ninth slot.
    TestSupport::Script().Expect(S("追加できません。"), Mb::OK);
    Add("住所");
    EXPECT_EQ(TestSupport::Script().Texts().last(), S("[ 住所 ] は既に設定されています。追加できません。"));
    for (const char *f : {"価格", "面積", "階建", "方向", "号室", "特選コード"})
        Add(f);
    EXPECT_EQ(Shown().size(), 8);
    EXPECT_EQ(QApplication::focusWidget(), C<QPushButton>(S("pbSave")));
    TestSupport::Script().Expect(S("これ以上項目を追加できません。"), Mb::OK);
    Add("特色コード");
    EXPECT_EQ(Shown().size(), 8);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());

    // A failure at the add after the delete keeps the old row.
    db.Execute(S("CREATE TEMP TRIGGER injected BEFORE INSERT ON 重複処理マスタ BEGIN SELECT RAISE(ABORT, 'x'); END"));
    TestSupport::Script().Expect(S("未入力チェック項目を保存しますか？"), Mb::Yes);
    TestSupport::Script().Expect(S("保存できませんでした。"), Mb::OK);
    Press("pbSave");
    db.Execute(S("DROP TRIGGER temp.injected"));
    EXPECT_EQ(Stored(1), S("価格|住所1|物件名"));
    // No to the save question writes nothing.
    TestSupport::Script().Expect(S("未入力チェック項目を保存しますか？"), Mb::No);
    Press("pbSave");
    EXPECT_EQ(Stored(1), S("価格|住所1|物件名"));

    TestSupport::Script().Expect(S("未入力チェック項目を保存しますか？"), Mb::Yes);
    Press("pbSave");
    EXPECT_EQ(Stored(1), S("住所1|物件名|価格|面積|階建|方向|号室|特選コード"));
    EXPECT_EQ(Stored(2), S("物件名"));
    EXPECT_EQ(mDupRules::ReadItems(db, 1, 2), S("価格"));
    ASSERT_FALSE(TestSupport::LogRows().isEmpty());
    EXPECT_EQ(TestSupport::LogRows().last(), S("チェック項目保存|物件マスタ|未入力項目設定"));
    // After the save 閉じる closes at once.
    Press("pbClose");
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

// Yes to the close question saves; the next opening starts from the stored list again.
TEST_F(InfoInputChkWindow, YesOnClosingSavesAndTheNextOpeningLoadsIt)
{
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (0, 3, '価格')"));
    w.SetSyubetu(0);
    TestSupport::whenShown(S("fInfoInputChk"), [&](QWidget *) {
        Add("面積");
        TestSupport::Script().Expect(S("判定項目が変更されています。"), Mb::Yes);
        w.close();
    });
    w.ShowDlg(grid);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Stored(0), S("価格|面積"));
    QStringList reopened;
    TestSupport::whenShown(S("fInfoInputChk"), [&](QWidget *) {
        reopened = Shown();
        Press("pbClose");
    });
    w.ShowDlg(grid);
    EXPECT_EQ(reopened, QStringList({S("価格"), S("面積")}));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(InfoInputChkWindow, ReturnPressesOnlyTheFocusedButtonAndDownOpensASlotsList)
{
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (1, 3, '価格')"));
    Open(1);
    // Return in a field slot presses no button: nothing is added and nothing is asked.
    Slot(0)->setFocus();
    QTest::keyClick(Slot(0), Qt::Key_Return);
    EXPECT_EQ(Shown(), QStringList({S("価格")}));
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
    // Down opens the slot's list and leaves its choice.
    QTest::keyClick(Slot(0), Qt::Key_Down);
    EXPECT_TRUE(Slot(0)->view()->isVisible());
    QTest::keyClick(Slot(0)->view(), Qt::Key_Escape);
    EXPECT_EQ(Shown(), QStringList({S("価格")}));
    // A field chosen from the opened list is added by Return on 追加 itself.
    auto *fields = C<QComboBox>(S("cmbFields"));
    TestSupport::chooseWithKeys(fields, fields->findText(S("面積")));
    ASSERT_EQ(fields->currentText(), S("面積"));
    QTest::keyClick(fields, Qt::Key_Return);
    EXPECT_EQ(Shown(), QStringList({S("価格")}));
    auto *add = C<QPushButton>(S("pbAdd"));
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_EQ(Shown(), QStringList({S("価格"), S("面積")}));
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
    w.hide();
}

} // namespace
