// The list printing window with the report and print-settings windows the program registers in place of fakes.
#include "lists/windows/fEstPrnt.h"
#include "lists/windows/report/fEstPrintSetEx.h"
#include "lists/windows/report/fEstRept.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "lists/ListServices.h"
#include "lists/support/ListFixture.h"
#include "print/cPrintDoc.h"
#include "ui/cGridView.h"
#include "ui/cToolSet.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// Drives the list printing window against real report and print-settings services, from the marked
// rows to the printed page and from an added pattern back to the list. SetUp fills the kind table,
// three properties and one pattern, then hands both services to ListNeighbours. Each test opens
// the single window, works its buttons and reads the outcome from the other window, and TearDown
// closes it again.
class ListPrintingWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table is global, so it is emptied first or entries would pile up from test to test.
        // 全て lands at index 5, the value used below for 種別 and gCurrentSyubetu.
        gKindTable.clear();
        for (const char *name : {"土地", "戸建", "マンション", "事業用", "収益", "全て"}) {
            KindEntry e;
            e.種別 = S(name);
            gKindTable << e;
        }
        cDatabase db(MainDb::Acquire());
        for (int no = 1; no <= 3; ++no)
            ListFixture::AddListedProperty(db, no, 0, 0, no * 100);
        // With the table emptied, 標準 is the only pattern, which the count of 2 after adding one
        // relies on.
        db.Execute(S("DELETE FROM 一覧表マスタ"));
        // The comma lists run in parallel: the second column is 価格, captioned 価格, 30 wide and 右寄せ.
        db.Execute(
            S("INSERT INTO 一覧表マスタ (区分, 種別, 印刷モード, パターン, パターン名, 設定項目, 設定項目表示名, "
              "設定項目幅, 設定項目位置) VALUES (0, 5, 0, 1, '標準', '物件名,価格', '名称,価格', '40,30', "
              "'左寄せ,右寄せ')"));
        ListNeighbours().report = &report;
        ListNeighbours().printSet = &printSet;
        gCurrentSyubetu = 5;
    }
    void TearDown() override
    {
        if (fEstPrnt *w = cSingleWindow<fEstPrnt>::Existing())
            w->close();
        // Lets events left over from the close run while the fixture's services still exist.
        QCoreApplication::processEvents();
    }
    cEstReptService report;
    cEstPrintSetService printSet;
};

fEstRept *shownReport()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *r = qobject_cast<fEstRept *>(w); r && r->isVisible())
            return r;
    return nullptr;
}
} // namespace

TEST_F(ListPrintingWindowsTest, PreviewShowsTheMarkedRows)
{
    fEstPrnt *w = cSingleWindow<fEstPrnt>::Open();
    cGridView *grid = w->findChild<cGridView *>(S("VSFlexGrid1"));
    grid->GridModel()->SetCell(1, grid->LogicalOf(1), false);
    QStringList texts;
    QString caption;
    // Polls every 10 ms until the report is visible. It captures itself and the locals by
    // reference, which holds because the click below returns only after the preview has closed.
    std::function<void()> look = [&] {
        fEstRept *r = shownReport();
        if (!r) {
            QTimer::singleShot(10, look);
            return;
        }
        caption = r->windowTitle();
        for (const cPage &p : r->Document().Pages())
            for (const cPageItem &i : p.items)
                if (i.kind == cPageItem::Text)
                    texts << i.text;
        // Closing comes last, after the texts are copied, and is what lets the click return.
        r->Tools()->Click(S("ID_CLOSE"));
    };
    // Must be queued before the click, which blocks while the preview is up.
    QTimer::singleShot(0, look);
    TestSupport::click(w, "pbPreView");
    EXPECT_EQ(caption, S("物件一覧印刷"));
    EXPECT_TRUE(texts.contains(S("名称")));
    // The grid's first row (物件1 … in the list's order) is unmarked: two of the three names print.
    const QStringList names = texts.filter(QRegularExpression(S("^物件[123]$")));
    EXPECT_EQ(names.size(), 2) << texts.join(u'|').toStdString();
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(ListPrintingWindowsTest, PrintSettingsHandTheChosenPatternBack)
{
    fEstPrnt *w = cSingleWindow<fEstPrnt>::Open();
    TestSupport::click(w, "pbPrintSet");
    fEstPrintSetEx *set = printSet.Window();
    ASSERT_TRUE(set);
    // Unlike the preview, this click returns with the settings window still open and the list
    // window disabled behind it.
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(set->findChild<QComboBox *>(S("CombPattern"))->currentText(), S("標準"));
    auto *name = set->findChild<QLineEdit *>(S("txPatternName"));
    name->setFocus();
    // Selecting everything makes the typed name replace the old one instead of joining it.
    name->selectAll();
    TestSupport::TypeText(name, S("第二"));
    // The answer has to be scripted before the click that raises the question.
    TestSupport::Script().Expect(S("パターン追加確認"), Mb::OK);
    TestSupport::click(set, "pbCommand(0)");
    auto *setPatterns = set->findChild<QComboBox *>(S("CombPattern"));
    TestSupport::chooseInList(setPatterns, setPatterns->itemText(1));
    TestSupport::click(set, "pbClose");
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isEnabled());
    auto *patterns = w->findChild<QComboBox *>(S("CombPattern"));
    // 標準 and the added 第二 make two, and the choice made in the settings window is now the current
    // one here.
    EXPECT_EQ(patterns->count(), 2);
    EXPECT_EQ(patterns->currentText(), S("第二"));
}
