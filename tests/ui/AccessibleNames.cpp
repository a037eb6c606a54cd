// Inputs named after the labels a user reads them by: rows of a grid, ranges, units, group titles and buddies.
#include "ui/AccessibleNames.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// A row of a grid: a caption in the first column and the rest in one line, as the search panels lay them out.
void addRow(QGridLayout *grid, QWidget *parent, const QStringList &row)
{
    // Each call appends one row below the rows already there. An empty QGridLayout already counts
    // one row, so the first caption lands in row 1 and row 0 stays empty.
    const int r = grid->rowCount();
    grid->addWidget(new QLabel(row.value(0), parent), r, 0);
    auto *line = new QHBoxLayout;
    for (int i = 1; i < row.size(); ++i) {
        // The prefix alone decides what an entry becomes: "txt" a line edit, "cob" a combo box,
        // and whatever else a plain label, such as "～" or "万円". The entry itself becomes the
        // object name by which the test finds the input later.
        if (row[i].startsWith(u"txt") || row[i].startsWith(u"cob")) {
            QWidget *w = row[i].startsWith(u"txt") ? static_cast<QWidget *>(new QLineEdit(parent))
                                                   : static_cast<QWidget *>(new QComboBox(parent));
            w->setObjectName(row[i]);
            line->addWidget(w);
        } else {
            line->addWidget(new QLabel(row[i], parent));
        }
    }
    // The inputs sit in a nested line in column 1, so caption and input are not items of the same
    // layout, and the naming has to cross from one to the other.
    grid->addLayout(line, r, 1);
}

TEST(AccessibleNames, RowsRangesUnitsAndGroupTitles)
{
    QWidget window;
    auto *v = new QVBoxLayout(&window);
    auto *info = new QGroupBox(S("物件情報"), &window);
    auto *grid = new QGridLayout(info);
    // "～" splits the row into a lower and an upper side that share the caption, giving 価格（下限） and
    // 価格（上限）. The unit 万円 after the last input names nothing.
    addRow(grid, info, {S("価格"), S("txtKakaku1"), S("～"), S("txtKakaku2"), S("万円")});
    // A label between two inputs names the one after it: txtWalk becomes 徒歩, not バス, and the
    // trailing 分以下 is left out.
    addRow(grid, info, {S("バス"), S("txtBus"), S("徒歩"), S("txtWalk"), S("分以下")});
    addRow(grid, info, {S("種目"), S("txtSyumoku"), S("種別"), S("cobSyubetsu")});
    // The mnemonic's "&" and the closing full-width colon are dropped, so the expected name is
    // plain 住所.
    addRow(grid, info, {S("&住所："), S("txtAddress")});
    // Two inputs under one caption without "～" are told apart by a number: 条件結合1 and 条件結合2.
    addRow(grid, info, {S("条件結合"), S("cobConnect"), S("cobConnect1")});
    // With an empty caption the title of the group stands in, here 物件情報. The ㎡ directly before "～"
    // must not be taken for a caption of the second input.
    addRow(grid, info, {QString(), S("txtMen1"), S("㎡"), S("～"), S("txtMen2"), S("㎡")});
    v->addWidget(info);
    auto *built = new QGroupBox(S("築年月"), &window);
    auto *bg = new QGridLayout(built);
    // Range and numbering combine: the side comes first, then the number, which starts again at 1
    // after "～", so txtTikuY2 is 築年月（上限）1.
    addRow(bg, built, {QString(), S("txtTikuY1"), S("txtTikuM1"), S("～"), S("txtTikuY2"), S("txtTikuM2")});
    v->addWidget(built);
    // A form's rows and a buddy set by hand, inside a plain container.
    auto *plain = new QWidget(&window);
    auto *form = new QFormLayout(plain);
    auto *tel = new QLineEdit(plain);
    tel->setObjectName(S("txtTel"));
    form->addRow(S("TEL"), tel);
    auto *memo = new QLineEdit(plain);
    memo->setObjectName(S("txtMemo"));
    auto *memoLabel = new QLabel(S(" メモ "), plain);
    memoLabel->setBuddy(memo);
    // A row holding only a label, directly above the memo's row: its text must not become the name
    // of the input below it. The memo takes its buddy's text instead, with the blanks trimmed.
    form->addRow(new QLabel(S("ignored"), plain));
    form->addRow(memoLabel, memo);
    v->addWidget(plain);
    // A name given by hand stays.
    auto *own = new QLineEdit(plain);
    own->setObjectName(S("txtOwn"));
    own->setAccessibleName(S("自分の名前"));
    form->addRow(S("別名"), own);

    // Runs once, after the whole window is built, and without the window ever being shown.
    AccessibleNames::FromLabels(&window);
    const std::pair<const char *, const char *> expected[] = {{"txtKakaku1", "価格（下限）"},
                                                              {"txtKakaku2", "価格（上限）"},
                                                              {"txtBus", "バス"},
                                                              {"txtWalk", "徒歩"},
                                                              {"txtSyumoku", "種目"},
                                                              {"cobSyubetsu", "種別"},
                                                              {"txtAddress", "住所"},
                                                              {"cobConnect", "条件結合1"},
                                                              {"cobConnect1", "条件結合2"},
                                                              {"txtMen1", "物件情報（下限）"},
                                                              {"txtMen2", "物件情報（上限）"},
                                                              {"txtTikuY1", "築年月（下限）1"},
                                                              {"txtTikuM1", "築年月（下限）2"},
                                                              {"txtTikuY2", "築年月（上限）1"},
                                                              {"txtTikuM2", "築年月（上限）2"},
                                                              {"txtTel", "TEL"},
                                                              {"txtMemo", "メモ"},
                                                              {"txtOwn", "自分の名前"}};
    for (const auto &[object, name] : expected) {
        QWidget *w = window.findChild<QWidget *>(S(object));
        // An input that isn't found ends the test here, before the next line would use a null
        // pointer.
        ASSERT_TRUE(w) << object;
        EXPECT_EQ(w->accessibleName(), S(name)) << object;
    }
    EXPECT_TRUE(TestSupport::UnnamedInputs(&window).isEmpty())
        << TestSupport::UnnamedInputs(&window).join(u'\n').toStdString();
}

} // namespace

// A button is told by its caption without the blanks the caption is padded with, half- or full-width, also after
// the caption changes; a caption without padding and a name the program gave keep theirs.
TEST(AccessibleNames, ButtonsAreNamedWithoutTheirCaptionsPadding)
{
    // The test calls nothing of AccessibleNames itself; the watching of buttons is switched on by
    // the state reset in UiState.cpp, which runs before each test.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *close = new QPushButton(QStringLiteral(" 閉じる"));
    auto *save = new QPushButton(QStringLiteral("   登録"));
    auto *item = new QToolButton;
    item->setText(QStringLiteral("　項目１"));
    auto *tick = new QCheckBox(QStringLiteral(" 消費税を表示する "));
    auto *paste = new QPushButton(QStringLiteral("貼付(&P)"));
    auto *named = new QPushButton(QStringLiteral(" 検索"));
    named->setAccessibleName(QStringLiteral("物件検索"));
    // Adding the buttons to the layout makes them children of the window, which deletes them when
    // the test ends.
    for (QWidget *w : std::initializer_list<QWidget *>{close, save, item, tick, paste, named})
        layout->addWidget(w);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Asks the accessibility interface, as a screen reader would, and not accessibleName(), so a
    // name Qt derives from the caption counts as well: 貼付(&P) is read as 貼付(P).
    const auto name = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    EXPECT_EQ(name(close), QStringLiteral("閉じる"));
    EXPECT_EQ(name(save), QStringLiteral("登録"));
    EXPECT_EQ(name(item), QStringLiteral("項目１"));
    EXPECT_EQ(name(tick), QStringLiteral("消費税を表示する"));
    EXPECT_EQ(name(paste), QStringLiteral("貼付(P)"));
    EXPECT_EQ(name(named), QStringLiteral("物件検索"));

    // A caption changed while the window is shown: the name follows once the button is drawn again.
    save->setText(QStringLiteral("   更新"));
    // The new caption has no padding, so the name made for the old one, 閉じる, must give way and not
    // linger.
    close->setText(QStringLiteral("終了"));
    // setText only schedules a repaint; running the event loop for a moment lets the buttons be
    // drawn, and the names follow from that.
    QTest::qWait(50);
    EXPECT_EQ(name(save), QStringLiteral("更新"));
    EXPECT_EQ(name(close), QStringLiteral("終了"));
}
