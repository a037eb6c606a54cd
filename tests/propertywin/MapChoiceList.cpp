// The choice list of the map application: the rows follow the installation, one row is always the choice.
#include "core/IniFile.h"
#include "core/cRegistry.h"
#include "property/windows/cREreroListEx.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// Makes the map application count as installed: a one-byte program file, plus its folder and file
// name under the key in the file cRegistry names. A test that expects only the row for using no
// map must not call it.
void Install()
{
    // The closing slash matters, as the file name is appended directly.
    const QString program = TestSupport::AppDir() + S("mapple/");
    QDir().mkpath(program);
    QDir().mkpath(TestSupport::AppDir() + S("B_system"));
    TestSupport::WriteBytes(program + S("mapple.bin"), "x");
    const QString key = S("HKEY_LOCAL_MACHINE\\Software\\Super Mapple\\Version2\\Mapple\\App");
    IniFile::WriteString(cRegistry::FileName(), key, S("path"), program);
    IniFile::WriteString(cRegistry::FileName(), key, S("exe"), S("mapple.bin"));
}

// Reads the checks in row order, so comparing the whole list also proves that no second row is
// checked.
QList<bool> Checks(const QTreeWidget &list)
{
    QList<bool> out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out << (list.topLevelItem(i)->checkState(0) == Qt::Checked);
    return out;
}
} // namespace

TEST(MapChoiceList, WithoutTheProductAStoredCodeIsDropped)
{
    QTreeWidget list;
    cREreroListEx choice;
    choice.SetSourceListView(&list);
    // The code is set before Refresh, which builds the rows and finds none for it.
    choice.SetMapCode(S("MAPPLE"));
    choice.Refresh();
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), S("（使用しない）"));
    EXPECT_EQ(Checks(list), QList<bool>({true}));
    EXPECT_TRUE(choice.MapCode().isEmpty());
    EXPECT_EQ(choice.CashSize(), 10000);
}

TEST(MapChoiceList, RowsActAsOneGroupOfOptions)
{
    Install();
    QTreeWidget list;
    cREreroListEx choice;
    choice.SetSourceListView(&list);
    // Given in lower case, the code still finds its row and is read back in capitals.
    choice.SetMapCode(S("mapple"));
    choice.Refresh();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(1)->text(0), S("スーパーマップルデジタル"));
    EXPECT_EQ(Checks(list), QList<bool>({false, true}));
    EXPECT_EQ(choice.MapCode(), S("MAPPLE"));
    EXPECT_TRUE(list.topLevelItem(1)->isSelected());

    // Unchecking the checked row checks it again; checking the other row moves the choice.
    list.topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // No events are processed in between, so the row must be checked again within the
    // setCheckState call itself.
    EXPECT_EQ(Checks(list), QList<bool>({false, true}));
    list.topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Checks(list), QList<bool>({true, false}));
    EXPECT_TRUE(choice.MapCode().isEmpty());
}

// As the settings window holds it: bound before its page is shown, then clicked by the user.
TEST(MapChoiceList, ShownListReadsInFullAndTakesTheClickedRow)
{
    Install();
    QWidget page;
    // The page owns the list and is declared before choice, so choice is destroyed while the list
    // still exists.
    auto *list = new QTreeWidget(&page);
    cREreroListEx choice;
    choice.SetSourceListView(list);
    choice.SetMapCode(S("MAPPLE"));
    choice.Refresh();
    list->setGeometry(10, 10, 300, 80);
    page.resize(320, 100);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // The name reads whole; the code beside it is nobody's to see.
    QTreeWidgetItem *mapple = list->topLevelItem(1);
    const QRect name = list->visualItemRect(mapple);
    // The 40 pixels beyond the text leave room for the indent and check box drawn before it.
    EXPECT_GE(list->header()->sectionSize(0), list->fontMetrics().horizontalAdvance(mapple->text(0)) + 40);
    EXPECT_TRUE(list->isColumnHidden(1) || list->header()->sectionSize(1) == 0);

    // The click lands in the middle of the row, away from the check box, so the row itself must
    // take the choice.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    EXPECT_EQ(Checks(*list), QList<bool>({true, false}));
    EXPECT_TRUE(choice.MapCode().isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, name.center());
    EXPECT_EQ(Checks(*list), QList<bool>({false, true}));
    EXPECT_EQ(choice.MapCode(), S("MAPPLE"));
}
