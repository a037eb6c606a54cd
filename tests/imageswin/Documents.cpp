// The document manager as the property and broker masters open it: the root on first opening, the folder
// totals and icons, rename and delete of folders, adding with a name clash, marking, browse-only, and mailing.
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "images/mEstDocuments.h"
#include "images/windows/fEstDocuments.h"
#include "imageswin/FakeProperties.h"
#include "outside/ShellHandlers.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

using TestSupport::click;
using TestSupport::S;
using TestSupport::whenShown;

namespace {
class Documents : public ::testing::Test
{
protected:
    // The first argument picks the kind of document: 0 here for a property, 1 in the mail test for
    // a broker. The path ends in a slash, as the tests append names to it directly.
    QString root = mEstDocuments::DocumentRoot(0, S("1234"));
    QString from = TestSupport::AppDir() + S("from/");
    QStringList sent;
    // The answer the mail handler gives. Set to false, it plays a mail that was not taken.
    bool taken = true;

    void SetUp() override
    {
        QDir().mkpath(gAppPath + S("B_system"));
        QDir().mkpath(from);
        cDocNeighbours &n = DocNeighbours();
        // Starting from a default set keeps a handler put in by another test, such as the password
        // answer, from deciding anything here.
        n = cDocNeighbours{};
        // The handler captures this fixture, so it must not outlive it. TearDown replaces the
        // whole set for that reason.
        n.SendMail = [this](const QString &to, const QString &, const QString &, const QString &,
                            const QStringList &paths) {
            sent << to + S(":") + QString::number(paths.size());
            return taken;
        };
    }
    void TearDown() override
    {
        DocNeighbours() = cDocNeighbours{};
        // Hooks set by the tests refer to local variables of the test body, which are gone by now.
        fEstDocuments::SetFileHook({});
    }
    // Opens the window for property 1234 (or broker documents) and runs act in it, then closes it.
    bool Run(const std::function<void(fEstDocuments &)> &act, qint32 useDocMode = 0, qint32 callType = 0,
             qint32 number = 1234)
    {
        // Registered before sub_load, because sub_load returns after the window has been closed
        // and nothing could be started in between. The cast relies on the window of that name
        // being an fEstDocuments.
        whenShown(S("fEstDocuments"), [&](QWidget *w) {
            auto &d = *static_cast<fEstDocuments *>(w);
            // An ASSERT_ that fails inside act leaves just that function, so the close below still
            // runs and sub_load can return. The rest of the test goes on after Run in that case.
            act(d);
            d.close();
        });
        fEstDocuments d;
        d.SetUseDocMode(useDocMode);
        d.SetMasterCallType(callType);
        d.SetDocumentsNumber(number);
        // The address is passed on for broker documents alone. A property's window gets an empty
        // one, which the mail test sees as ":0".
        d.SetMailTo(useDocMode == 1 ? mailTo : QString(), S("七商事"));
        // The mail test is the one that uses this result: there it is true when the mail was taken
        // and false when it was refused or not sent.
        return d.sub_load();
    }
    // Row 0 holds the headings, so data starts at row 1 and an empty list has Rows() equal to 1.
    // The names are sorted to make the comparison independent of the listing order.
    static QStringList Names(const cGridView *list)
    {
        QStringList n;
        for (int r = 1; r < list->Rows(); ++r)
            n << list->TextMatrix(r, list->ColIndex(S("ファイル名")));
        n.sort();
        return n;
    }
    QString mailTo = S("seven@ex.jp");

    // A toolbar command clicked.
    static void Use(fEstDocuments &d, const char *id) { TestSupport::useCommand(&d, d.findChild<QAction *>(S(id))); }
    // The child node of that text.
    static QTreeWidgetItem *Node(QTreeWidgetItem *parent, const char *text)
    {
        // Looks at direct children alone and minds letter case. When nothing matches, the failure
        // is recorded and the parent returned, so that the caller goes on with a valid node
        // instead of a null pointer.
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == S(text))
                return parent->child(i);
        ADD_FAILURE() << "no folder " << text;
        return parent;
    }
    // A click on the folder's node selects (and lists) it.
    static void Pick(fEstDocuments &d, QTreeWidgetItem *node)
    {
        QTreeWidget *tree = d.Tree();
        // A node outside the visible part would have its rectangle outside the viewport, and the
        // click would miss it.
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }
    // The node picked and opened with the Right key.
    static void Open(fEstDocuments &d, QTreeWidgetItem *node)
    {
        // The Right key acts on the tree's current node, so the node has to be picked first.
        // Picking also lists the folder, which means Open touches the folder twice.
        Pick(d, node);
        QTest::keyClick(d.Tree(), Qt::Key_Right);
    }
    // The folder tree's pop-up menu on the node, its entry of that caption chosen.
    static void FolderMenu(fEstDocuments &d, QTreeWidgetItem *node, const char *entry)
    {
        QTreeWidget *tree = d.Tree();
        // PopupMenuAt gives back the captions it saw. The check makes a missing entry fail here,
        // under its own name, and not later through a missing effect.
        EXPECT_TRUE(TestSupport::PopupMenuAt(tree->viewport(), tree->visualItemRect(node).center(), S(entry))
                        .contains(S(entry)))
            << entry;
    }
    // The point of a data row's cell (rows from 1) in the file list.
    static QPoint Cell(cGridView *list, int row, const char *key)
    {
        // Two translations are needed: the model has no heading row, so grid row 1 is model row 0,
        // and LogicalOf turns the grid's column number into the one the model index wants.
        return list->visualRect(list->model()->index(row - 1, list->LogicalOf(list->ColIndex(S(key))))).center();
    }
};

TEST_F(Documents, FirstOpeningTotalsAndIcons)
{
    // Nothing has been made below root yet, so the folder found here was created by opening the
    // window. With no files there is just the heading row and no totals text.
    Run([&](fEstDocuments &d) {
        EXPECT_TRUE(QDir(root).exists());
        EXPECT_EQ(d.Tree()->topLevelItemCount(), 1);
        EXPECT_EQ(d.Tree()->topLevelItem(0)->text(0), S("1234"));
        EXPECT_EQ(d.Tree()->topLevelItem(0)->childCount(), 0);
        EXPECT_EQ(d.FileList()->Rows(), 1);
        EXPECT_TRUE(d.FolderInfo().isEmpty());
    });

    QDir().mkpath(root + S("A/B"));
    QDir().mkpath(root + S("C"));
    TestSupport::WriteBytes(root + S("A/B/a.pdf"), QByteArray(1200, 'a'));
    TestSupport::WriteBytes(root + S("C/c.txt"), QByteArray(2300, 'c'));
    // Names chosen for the icon keys: lower-case .ico files, one in capitals, and one without an
    // extension.
    for (const char *f : {"c.ICO", "README", "a.ico", "b.ico"})
        TestSupport::WriteBytes(root + S(f), "");
    Run([&](fEstDocuments &d) {
        EXPECT_EQ(d.Tree()->topLevelItem(0)->childCount(), 2);
        EXPECT_TRUE(Names(d.FileList()) == (QStringList{S("README"), S("a.ico"), S("b.ico"), S("c.ICO")}));
        QStringList keys = d.IconKeys();
        keys.sort();
        // Files ending in .ico are keyed by their whole name, so each can have its own icon. .ICO
        // in capitals falls under its extension, and README, which has none, under its name.
        EXPECT_EQ(keys, (QStringList{S(".ICO"), S("README"), S("a.ico"), S("b.ico")}));
        // The totals reach below the root: four files in it plus a.pdf and c.txt make 6. The sizes
        // add up to 1200 + 2300 = 3500 bytes, which is shown rounded up as 4KB.
        EXPECT_EQ(d.FolderInfo(), S("総ﾌｫﾙﾀﾞ数：2、総ﾌｧｲﾙ数：6、容量：4KB"));
        QTreeWidgetItem *top = d.Tree()->topLevelItem(0);
        Pick(d, Node(top, "A")); // folders only: the list empties, the totals stay
        EXPECT_EQ(d.FileList()->Rows(), 1);
        EXPECT_FALSE(d.FolderInfo().isEmpty());
        // The first 全選択/解除 marks every row, those marked before too.
        Pick(d, top);
        ASSERT_EQ(d.FileList()->Rows(), 5);
        // One row is marked by hand first. If the command reversed the marks instead of setting
        // them, this row would come out empty in the loop below.
        QTest::mouseClick(d.FileList()->viewport(), Qt::LeftButton, {}, Cell(d.FileList(), 1, "選択"));
        EXPECT_EQ(d.FileList()->TextMatrix(1, 1), S("■"));
        Use(d, "ID_Selected");
        for (int r = 1; r < d.FileList()->Rows(); ++r)
            EXPECT_EQ(d.FileList()->TextMatrix(r, 1), S("■")) << r;
    });
}

TEST_F(Documents, FoldersAreRenamedAndDeleted)
{
    // The inner folder bears the same name as the one to be renamed. Its path must become B/X/A/,
    // so the rename may change the leading part alone and not every "A" in the path.
    QDir().mkpath(root + S("A/X/A"));
    TestSupport::WriteBytes(root + S("A/x.txt"), "x");
    Run([&](fEstDocuments &d) {
        QTreeWidgetItem *a = d.Tree()->topLevelItem(0)->child(0);
        // Opened two levels deep, so that the grandchild's node is there and its stored path can
        // be checked after the rename.
        Open(d, a);
        Open(d, a->child(0));
        Pick(d, a);
        // The handler for the name dialog must be waiting before the menu entry is chosen.
        whenShown(S("fRepear"), [](QWidget *r) {
            r->findChild<QLineEdit *>(S("TxRepear"))->setText(S("B"));
            click(r, "pbSet");
        });
        FolderMenu(d, a, "名前の変更");
        EXPECT_EQ(a->text(0), S("B"));
        // Role UserRole + 1 holds the node's full path with a closing slash. The nodes below and
        // the paths in the file list have to follow a rename, or later commands would go to a
        // folder that is gone.
        EXPECT_EQ(a->data(0, Qt::UserRole + 1).toString(), root + S("B/"));
        EXPECT_EQ(a->child(0)->child(0)->data(0, Qt::UserRole + 1).toString(), root + S("B/X/A/"));
        EXPECT_TRUE(QDir(root + S("B/X/A")).exists());
        EXPECT_EQ(d.FileList()->TextMatrix(1, 3), root + S("B/x.txt"));

        // Delete: asked with No preselected, then the password; refused, nothing goes.
        TestSupport::Script().Expect(S("選択したフォルダを削除すると"), Mb::Yes, true);
        // The box is answered Yes, but no password handler has been set, so the folder stays. The
        // single expectation above answers the box for both attempts.
        FolderMenu(d, a, "削除");
        EXPECT_TRUE(QDir(root + S("B")).exists());
        ASSERT_FALSE(TestSupport::Script().History().isEmpty());
        EXPECT_NE(TestSupport::Script().History().last().style & Mb::DefaultButton2, 0);
        // -1 is the password answer that lets the deletion go through.
        DocNeighbours().ShowPasswordInput = [](int) { return -1; };
        FolderMenu(d, a, "削除");
        EXPECT_FALSE(QDir(root + S("B")).exists());
        EXPECT_EQ(d.Tree()->topLevelItem(0)->childCount(), 0);
        // The deleted node was the current one, so the selection has to move, and it goes to the
        // parent.
        EXPECT_EQ(d.Tree()->currentItem(), d.Tree()->topLevelItem(0));
    });

    // A folder removed behind the window's back is reported when listed or expanded, not shown empty.
    QDir().mkpath(root + S("G/H"));
    Run([&](fEstDocuments &d) {
        QTreeWidgetItem *g = d.Tree()->topLevelItem(0)->child(0);
        // Removed after the window has built its tree, so the node g stands for a folder that no
        // longer exists.
        QDir(root + S("G")).removeRecursively();
        // Two boxes are expected because Open does two things: the click lists the folder and the
        // Right key expands it, and each reports the missing path.
        for (int i = 0; i < 2; ++i)
            TestSupport::Script().Expect(S("エラー情報"), Mb::OK);
        Open(d, g);
        ASSERT_GE(TestSupport::Script().History().size(), 2);
        // Counts back from the end of the history, so boxes shown earlier do not matter: both of
        // the last two must be the "path not found" error 76.
        for (int i : {1, 2})
            EXPECT_EQ(TestSupport::Script().History().at(TestSupport::Script().History().size() - i).text,
                      S("ErrNumber：76\r\nErrDescription：パスが見つかりません。"));
        EXPECT_EQ(g->childCount(), 0);
    });
}

// フォルダの作成 from the folder tree's menu: the new folder is listed beside its sisters, and each of them once.
TEST_F(Documents, AFolderMadeThroughItsDialogListsEachSubFolderOnce)
{
    QDir().mkpath(root + S("K/2023"));
    QDir().mkpath(root + S("K/2024"));
    Run([&](fEstDocuments &d) {
        QTreeWidget *tree = d.Tree();
        QTreeWidgetItem *k = tree->topLevelItem(0)->child(0);
        ASSERT_NE(k, nullptr);
        Open(d, k);
        // Measured after the node was opened. The same point then serves the right click and the
        // menu request.
        const QPoint at = tree->visualItemRect(k).center();
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
        ASSERT_EQ(tree->currentItem(), k);
        // The dialog's handler and the timer are both set up before the request is sent, as the
        // menu and the dialog run inside that call.
        whenShown(S("fFolderMake"), [](QWidget *make) {
            auto *name = make->findChild<QLineEdit *>(S("txtFolderName"));
            name->setFocus();
            QTest::keyClicks(name, S("2025"));
            QTest::mouseClick(make->findChild<QPushButton *>(S("pbOK")), Qt::LeftButton);
        });
        // Fires in the menu's own event loop, when the popup is already the active one. The entry
        // is clicked at its place in the menu, as a user would do it.
        QTimer::singleShot(0, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction *a : menu->actions())
                if (a->text() == S("フォルダの作成"))
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        });
        // The right click's menu request, as the desktop sends it.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &request);
        EXPECT_TRUE(QDir(root + S("K/2025")).exists());
        // The current node is fetched anew and recognised by its stored path, so the check does
        // not depend on k still being the same node after the folder was listed again.
        QTreeWidgetItem *shown = tree->currentItem();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->data(0, Qt::UserRole + 1).toString(), root + S("K/"));
        QStringList names;
        for (int i = 0; i < shown->childCount(); ++i)
            names << shown->child(i)->text(0);
        names.sort();
        // A second listing added on top of the first would show 2023 and 2024 twice.
        EXPECT_EQ(names, (QStringList{S("2023"), S("2024"), S("2025")}));
    });
}

// A double click on a file's row opens it; one in the selection column or on the header opens nothing.
TEST_F(Documents, ADoubleClickOpensTheRowsFileButNotFromTheSelectionColumn)
{
    TestSupport::WriteBytes(root + S("a.txt"), "a");
    QStringList opened;
    // The hook is asked with the name of a step and its path, and answering false keeps the step
    // from being carried out. Other steps than "open" pass unchanged.
    fEstDocuments::SetFileHook([&](const QString &step, const QString &path) {
        if (step == S("open"))
            opened << path;
        return step != S("open"); // nothing is handed to the desktop
    });
    Run([&](fEstDocuments &d) {
        cGridView *list = d.FileList();
        ASSERT_EQ(list->Rows(), 2);
        auto at = [&](const char *key) {
            const int column = list->LogicalOf(list->ColIndex(S(key)));
            return list->visualRect(list->model()->index(0, column)).center();
        };
        // As a user's double click comes: a click, then the second press.
        auto doubleClick = [](QWidget *w, QPoint p) {
            QTest::mouseClick(w, Qt::LeftButton, {}, p);
            QTest::mouseDClick(w, Qt::LeftButton, {}, p);
        };
        doubleClick(list->viewport(), at("選択"));
        EXPECT_TRUE(opened.isEmpty());
        QHeaderView *header = list->horizontalHeader();
        // The heading is a widget with its own viewport: x comes from the file name column, y is
        // the middle of the heading.
        doubleClick(header->viewport(), QPoint(at("ファイル名").x(), header->height() / 2));
        EXPECT_TRUE(opened.isEmpty());
        doubleClick(list->viewport(), at("ファイル名"));
        // One entry exactly: the single click that comes before the double click must not open the
        // file as well.
        EXPECT_EQ(opened, QStringList{root + S("a.txt")});
    });
}

// The file list's pop-up menu by a right click: its items and separators follow whether rows are listed and marked.
TEST_F(Documents, TheFileListsMenuShowsItsItemsAndSeparatorsByRowsAndMarks)
{
    // What the menu shows: item captions, "-" for a separator; the menu is closed after reading.
    auto menuAt = [](QWidget *viewport, QPoint at) {
        QStringList seen;
        // Set before the click, because the menu holds up mouseClick until it is closed. The timer
        // fires in the menu's loop, reads the captions and closes it, and then the click returns
        // with the list filled.
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *a : menu->actions())
                    seen << (a->isSeparator() ? S("-") : a->text());
                menu->close();
            }
        });
        // The file list opens its menu on the right click itself, so no separate context menu
        // event is needed here, unlike in the folder tree.
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        return seen;
    };
    Run([&](fEstDocuments &d) {
        cGridView *list = d.FileList();
        // Without rows, adding is the one thing offered, and no separator is left dangling beside
        // it.
        EXPECT_EQ(menuAt(list->viewport(), QPoint(5, 5)), QStringList{S("追加")});
    });
    TestSupport::WriteBytes(root + S("a.txt"), "a");
    Run([&](fEstDocuments &d) {
        cGridView *list = d.FileList();
        const QPoint row =
            list->visualRect(list->model()->index(0, list->LogicalOf(list->ColIndex(S("ファイル名"))))).center();
        EXPECT_EQ(menuAt(list->viewport(), row), (QStringList{S("追加"), S("-"), S("選択"), S("-"), S("情報表示")}));
        const QPoint mark =
            list->visualRect(list->model()->index(0, list->LogicalOf(list->ColIndex(S("選択"))))).center();
        // Marking the row adds 削除 and 送る, each with its own separator, to the menu that is read
        // next.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, mark);
        EXPECT_EQ(menuAt(list->viewport(), row), (QStringList{S("追加"), S("-"), S("削除"), S("-"), S("選択"), S("-"),
                                                              S("情報表示"), S("-"), S("送る")}));
    });
}

// The toolbar's 情報表示 on the current row, 削除 without a mark or answered No, a drag down the 選択 column that
// reverses the range, and 閉じる.
TEST_F(Documents, InformationDeleteRangeMarksAndClose)
{
    for (const char *f : {"1.txt", "2.txt", "3.txt", "4.txt", "5.txt"})
        TestSupport::WriteBytes(root + S(f), "x");
    FakeProperties properties;
    // A pointer to a local object is registered for the whole program. It has to be taken back
    // before the test ends, which is done after Run.
    ShellHandlers::SetPropertiesViewer(&properties);
    bool closed = false;
    Run([&](fEstDocuments &d) {
        cGridView *list = d.FileList();
        ASSERT_EQ(list->Rows(), 6);
        // Clicking the file name makes row 2 the current one without marking it. The information
        // command works on the current row, while deleting looks at the marks and so still finds
        // none.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(list, 2, "ファイル名"));
        Use(d, "ID_Infomation");
        EXPECT_EQ(properties.shown, QStringList{list->TextMatrix(2, list->ColIndex(S("ファイルパス")))});

        TestSupport::Script().Expect(S("削除する書類が指定されていません！"), Mb::OK);
        Use(d, "ID_FileDelete");
        ASSERT_FALSE(TestSupport::Script().History().isEmpty());
        EXPECT_EQ(TestSupport::Script().History().last().title, S("書類削除"));

        // One character for each row, top to bottom, so a whole state can be compared at once.
        const auto marks = [list] {
            QString m;
            for (int r = 1; r < list->Rows(); ++r)
                m += list->TextMatrix(r, 1);
            return m;
        };
        // Pressed on row 4, let go on row 2: rows 2 to 4 reverse; row 3 pressed alone reverses back.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, Cell(list, 4, "選択"));
        // The drag runs upwards, from row 4 to row 2, so the range has to be put in order before
        // it is reversed. Rows 1 and 5 stay as they were.
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, Cell(list, 2, "選択"));
        EXPECT_EQ(marks(), S("□■■■□"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(list, 3, "選択"));
        EXPECT_EQ(marks(), S("□■□■□"));

        // The number in the question comes from the marks: rows 2 and 4 are left after row 3 was
        // reversed back. Answered No, all five files and the heading row remain.
        TestSupport::Script().Expect(S("2件のファイルを削除します。"), Mb::No);
        Use(d, "ID_FileDelete");
        EXPECT_EQ(list->Rows(), 6);
        Use(d, "ID_Close");
        // Read inside the function, since Run closes the window afterwards in any case and a later
        // look could not tell whether the command had worked.
        closed = !d.isVisible();
    });
    ShellHandlers::SetPropertiesViewer(nullptr);
    EXPECT_TRUE(closed);
    // Expectations left over would mean that an expected box did not appear.
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

// The window opens on the folder tree; Tab and Shift+Tab go round the tree, the list and the bar's tools, in both
// modes; Enter on a tool and its Alt letter press it.
TEST_F(Documents, TheBarsToolsAreWorkedByTheKeys)
{
    TestSupport::WriteBytes(root + S("1.txt"), "x");
    FakeProperties properties;
    ShellHandlers::SetPropertiesViewer(&properties);
    // 0 is the full window and 2 the browse-only one, in which the tools for adding, deleting,
    // marking and mailing drop out of the round.
    for (const qint32 callType : {0, 2}) {
        SCOPED_TRACE(callType);
        bool closed = false;
        Run(
            [&](fEstDocuments &d) {
                // Keyboard focus belongs to the active window, so the window must be active before
                // any focus is checked or key sent.
                QApplication::setActiveWindow(&d);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                EXPECT_EQ(TestSupport::FocusName(), S("ssManageTree"));
                const QStringList round =
                    callType == 2 ? QStringList{S("ssManageTree"), S("VSFlexGrid3"), S("ID_Infomation"), S("ID_Close")}
                                  : QStringList{S("ssManageTree"), S("VSFlexGrid3"), S("ID_FileAdd"),
                                                S("ID_FileDelete"), S("ID_Selected"), S("ID_Mail"),
                                                S("ID_Infomation"), S("ID_Close")};
                TestSupport::ExpectTabRound(round);
                // The reverse check: no control that should be reached by Tab is missing from the
                // expected round.
                EXPECT_EQ(TestSupport::UnreachedControls(&d, round).join(u' ').toStdString(), "");
                cGridView *list = d.FileList();
                // Gives the list the focus and a current row. The walk further down counts from
                // the list, and the information command needs a row to show.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(list, 1, "ファイル名"));
                if (callType == 0) {
                    // Alt+D: 削除 with nothing marked says so.
                    TestSupport::Script().Expect(S("削除する書類が指定されていません！"), Mb::OK);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
                    // A mnemonic shows the button pressed for a moment before it clicks.
                    EXPECT_TRUE(QTest::qWaitFor([] { return !TestSupport::Script().History().isEmpty(); }, 2000));
                    // The message box took the activation away. The window is made active again
                    // and the list gets the focus back, so that the walk below starts from the
                    // same place in both modes.
                    QApplication::setActiveWindow(&d);
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                    list->setFocus(Qt::TabFocusReason);
                }
                // The list is second in the round and ID_Infomation last but one, so the distance
                // is the length less 3: 8 - 3 = 5 steps in the full window, 4 - 3 = 1 when
                // browsing.
                EXPECT_EQ(TestSupport::TabWalk(int(round.size()) - 3).last(), S("ID_Infomation"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                EXPECT_EQ(properties.shown.size(), 1);
                // The same viewer serves both passes of the loop. Without clearing it, the second
                // pass would count two.
                properties.shown.clear();
                EXPECT_EQ(TestSupport::TabWalk(1), QStringList{S("ID_Close")});
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                closed = !d.isVisible();
            },
            0, callType);
        EXPECT_TRUE(closed);
    }
    ShellHandlers::SetPropertiesViewer(nullptr);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(Documents, AddingAsksOncePerClashAndBrowseOnlyAddsNothing)
{
    QDir().mkpath(root);
    // Just this file exists on both sides, so one question is expected for the three files. Its
    // differing content shows later whether it was overwritten.
    TestSupport::WriteBytes(root + S("two.txt"), "old");
    for (const char *f : {"one.txt", "two.txt", "three.txt"})
        TestSupport::WriteBytes(from + S(f), "new");
    Run([&](fEstDocuments &d) {
        // The file dialog's answer holds several paths, joined by "|".
        TestSupport::Script().ExpectText(S("ファイルの追加"),
                                         from + S("one.txt|") + from + S("two.txt|") + from + S("three.txt"));
        int asked = 0;
        whenShown(S("fEstDocSelect"), [&](QWidget *dlg) {
            ++asked;
            // Cancelling the question leaves out the clashing file alone: three.txt, which comes
            // after it, is still added.
            TestSupport::clickToClose(dlg, "pbCancel");
        });
        Use(d, "ID_FileAdd");
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Names(d.FileList()), (QStringList{S("one.txt"), S("three.txt"), S("two.txt")}));
        EXPECT_EQ(TestSupport::ReadBytes(root + S("two.txt")), QByteArray("old"));
    });
    TestSupport::WriteBytes(from + S("four.txt"), "4");
    Run(
        [&](fEstDocuments &d) {
            // Browse-only hides the commands, but a drop does not go through them, so it is tried
            // separately below.
            for (const char *id : {"ID_FileAdd", "ID_FileDelete", "ID_Selected", "ID_Mail"})
                EXPECT_FALSE(d.findChild<QAction *>(S(id))->isVisible()) << id;
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(from + S("four.txt"))});
            const QPoint at = d.FileList()->geometry().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&d, &enter);
            QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&d, &drop);
            // Leaves time for an addition that would start after the drop event, as checking at
            // once could miss it.
            QTest::qWait(200);
            EXPECT_FALSE(QFileInfo::exists(root + S("four.txt")));
            EXPECT_TRUE(d.FileList()->ColHidden(d.FileList()->ColIndex(S("選択"))));
        },
        0, 2);
}

// Dropped paths that are no files (a folder here) are named in one box; the files among them are added.
TEST_F(Documents, DroppedFoldersAreNamedAndTheFilesAdded)
{
    QDir().mkpath(from + S("folder"));
    TestSupport::WriteBytes(from + S("five.txt"), "5");
    Run([&](fEstDocuments &d) {
        auto *mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(from + S("folder")), QUrl::fromLocalFile(from + S("five.txt"))});
        const QPoint at = d.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&d, &enter);
        // A folder among the dropped paths does not make the window turn the drag away. The
        // sorting out happens at the drop.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        TestSupport::Script().Expect(S("ファイルではないため"), Mb::OK);
        QApplication::sendEvent(&d, &drop);
        delete mime;
        ASSERT_FALSE(TestSupport::Script().Texts().isEmpty());
        // The box names the folder but not five.txt, and the folder does not keep the file from
        // being added.
        EXPECT_EQ(TestSupport::Script().Texts().last(),
                  S("次のものはファイルではないため、追加しませんでした。\r\n") + from + S("folder"));
        EXPECT_EQ(TestSupport::ReadBytes(root + S("five.txt")), QByteArray("5"));
        EXPECT_FALSE(QFileInfo::exists(root + S("folder")));
    });
}

TEST_F(Documents, FailedCopiesAndDeletionsStopWithTheErrorBox)
{
    QDir().mkpath(root + S("sub"));
    for (const char *f : {"one.txt", "two.txt", "three.txt"})
        TestSupport::WriteBytes(from + S(f), "new");
    int copies = 0;
    // The counter moves on for copies alone, since the right side is not evaluated for other
    // steps. The second copy is answered with false, so one.txt arrives, two.txt fails and
    // three.txt is not tried.
    fEstDocuments::SetFileHook([&](const QString &op, const QString &) { return op != S("copy") || ++copies != 2; });
    Run([&](fEstDocuments &d) {
        TestSupport::Script().ExpectText(S("ファイルの追加"),
                                         from + S("one.txt|") + from + S("two.txt|") + from + S("three.txt"));
        TestSupport::Script().Expect(S("ErrNo: "), Mb::OK);
        Use(d, "ID_FileAdd");
        ASSERT_FALSE(TestSupport::Script().History().isEmpty());
        EXPECT_EQ(TestSupport::Script().History().last().title, S("エラー情報"));
        EXPECT_EQ(TestSupport::ReadBytes(root + S("one.txt")), QByteArray("new"));
        EXPECT_EQ(Names(d.FileList()), QStringList{S("one.txt")});

        // Written behind the window's back to get three files to delete. The list does not know
        // them until the folder is shown again.
        for (const char *f : {"two.txt", "three.txt"})
            TestSupport::WriteBytes(root + S(f), "x");
        // Listed again by going to another folder and back.
        Pick(d, Node(d.Tree()->topLevelItem(0), "sub"));
        Pick(d, d.Tree()->topLevelItem(0));
        Use(d, "ID_Selected");
        int deletions = 0;
        // Takes the place of the copy hook and fails the second deletion in the same way.
        fEstDocuments::SetFileHook(
            [&](const QString &op, const QString &) { return op != S("delete") || ++deletions != 2; });
        TestSupport::Script().Expect(S("3件のファイルを削除します。"), Mb::Yes);
        TestSupport::Script().Expect(S("ErrNo: "), Mb::OK);
        Use(d, "ID_FileDelete");
        // One file is gone, two remain, and the heading row makes 3.
        EXPECT_EQ(d.FileList()->Rows(), 3); // listed again: the failing file and the one after it stay
    });
}

TEST_F(Documents, MailRecordsTheDateOnlyForATakenMail)
{
    cDatabase db(MainDb::Acquire());
    // The old date is a marker: as long as it is read back, no mail has been recorded.
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, メール送信日) VALUES (7, 1, '七', '2020/01/01')"));
    const QString agent = mEstDocuments::DocumentRoot(1, S("7"));
    QDir().mkpath(agent);
    TestSupport::WriteBytes(agent + S("見積書.pdf"), "p");
    // Asks the database each time, so the value is the one stored and not one remembered from
    // before.
    auto date = [&] { return db.Scalar(S("SELECT メール送信日 FROM 業者マスタ WHERE 業者No=7")).toString(); };
    // Fixes the day for the rest of the test, so the recorded date can be compared with a set
    // text.
    const TestSupport::FixedToday today(QDate(2026, 12, 17));

    // Without an address the box comes up and the mail handler is not called, so nothing is added
    // to sent.
    mailTo.clear();
    TestSupport::Script().Expect(S("業者のメールアドレスが設定されていません"), Mb::OK);
    EXPECT_FALSE(Run([](fEstDocuments &d) { Use(d, "ID_Mail"); }, 1, 0, 7));
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("メール送信"));
    mailTo = S("seven@ex.jp");
    // The handler is called but answers false. This leaves the first entry in sent, with 0 files
    // because nothing is marked, and the date stays.
    taken = false;
    EXPECT_FALSE(Run([](fEstDocuments &d) { Use(d, "ID_Mail"); }, 1, 0, 7));
    // In this mode the handler is not reached even though it would answer true: sent gets no
    // entry, the result is false and the date is kept.
    gOutlookMode = 2;
    taken = true;
    EXPECT_FALSE(Run([](fEstDocuments &d) { Use(d, "ID_Mail"); }, 1, 0, 7));
    EXPECT_EQ(date(), S("2020/01/01"));
    // The setting is global, so it is put back here for the successful mail and for the tests that
    // follow.
    gOutlookMode = 0;
    // All conditions are met now: an address, a mail that is taken and one marked file. This is
    // the run that writes the date.
    EXPECT_TRUE(Run(
        [](fEstDocuments &d) {
            Use(d, "ID_Selected");
            Use(d, "ID_Mail");
        },
        1, 0, 7));
    EXPECT_EQ(date(), S("2026/12/17"));
    // Four runs, two entries: the run without an address and the one with mode 2 handed nothing
    // over.
    EXPECT_EQ(sent, (QStringList{S("seven@ex.jp:0"), S("seven@ex.jp:1")}));
    // Property documents go to no one and touch no broker.
    db.Execute(S("UPDATE 業者マスタ SET メール送信日='2020/01/01'"));
    EXPECT_TRUE(Run([](fEstDocuments &d) { Use(d, "ID_Mail"); }, 0, 0, 7));
    EXPECT_EQ(date(), S("2020/01/01"));
    EXPECT_EQ(sent.last(), S(":0"));
}

// While the mail runs the window is disabled: a click on the file list then ticks nothing and a right click opens
// no menu, though the list's filter sees both.
TEST_F(Documents, TheDisabledListTakesNoClickWhileTheMailRuns)
{
    TestSupport::WriteBytes(root + S("a.txt"), "a");
    TestSupport::WriteBytes(root + S("b.txt"), "b");
    QString menu;
    QStringList marksDuring;
    // The handler is not told which window is mailing, so the window is passed to it through this
    // pointer.
    fEstDocuments *shown = nullptr;
    // Replaces the fixture's handler. It runs in the middle of the mail command, which is the
    // moment when the window has to be disabled.
    DocNeighbours().SendMail = [&](const QString &, const QString &, const QString &, const QString &,
                                   const QStringList &) {
        cGridView *list = shown->FileList();
        EXPECT_FALSE(list->isEnabled());
        QTimer::singleShot(0, [&] {
            if (auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                menu = m->objectName();
                m->close();
            }
        });
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, Cell(list, 1, "ファイル名"));
        // Aims at row 2, which is unmarked. The marks are copied right after, while the mail is
        // still running, because that is the state in question.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(list, 2, "選択"));
        for (int r = 1; r < list->Rows(); ++r)
            marksDuring << list->TextMatrix(r, list->ColIndex(S("選択")));
        return true;
    };
    Run([&](fEstDocuments &d) {
        // Must be set before the mail command is used, as the handler follows the pointer without
        // checking it.
        shown = &d;
        cGridView *list = d.FileList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(list, 1, "選択"));
        // Marked and unmarked are read from the list itself, and must differ, or the comparison of
        // the marks would prove nothing.
        const QString on = list->TextMatrix(1, list->ColIndex(S("選択")));
        const QString off = list->TextMatrix(2, list->ColIndex(S("選択")));
        ASSERT_NE(on, off);
        Use(d, "ID_Mail");
        EXPECT_EQ(menu, QString());
        // Row 1 keeps the mark it got before the mail, and row 2 stays unmarked in spite of the
        // click.
        EXPECT_EQ(marksDuring, (QStringList{on, off}));
        // The disabling lasts for the mail alone, and the list can be used again afterwards.
        EXPECT_TRUE(list->isEnabled());
    });
}
} // namespace

// An attached document is the program's own file: an outside file's execute and world-write bits do not come with
// its copy, which gets the mode of a file the program creates.
TEST_F(Documents, AnAttachedCopyTakesTheProgramsOwnFileMode)
{
    const QString source = from + S("run.sh");
    TestSupport::WriteBytes(source, "#!/bin/sh\n");
    // All permission bits are set on the source, so any of them carried over to the copy would
    // show.
    ASSERT_EQ(::chmod(source.toLocal8Bit().constData(), 0777), 0);
    // The mask can be read just by setting another one. It belongs to the whole process, so the
    // old value goes back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    Run([&](fEstDocuments &d) {
        TestSupport::Script().ExpectText(S("ファイルの追加"), source);
        auto *bar = d.findChild<QToolBar *>(S("ssBar"));
        ASSERT_NE(bar, nullptr);
        QAction *add = d.findChild<QAction *>(S("ID_FileAdd"));
        ASSERT_NE(add, nullptr);
        // Presses the tool's real button in the bar, so the whole way from the click to the copy
        // is covered.
        QTest::mouseClick(bar->widgetForAction(add), Qt::LeftButton);
        EXPECT_EQ(Names(d.FileList()), QStringList{S("run.sh")});
    });
    struct stat st
    {
    };
    ASSERT_EQ(::stat((root + S("run.sh")).toLocal8Bit().constData(), &st), 0);
    // 0666 less the mask is what a newly created file gets: with a mask of 022 that is 0644.
    // Comparing under 07777 brings in the special bits too, so none of those may be set either.
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
    EXPECT_EQ(TestSupport::ReadBytes(root + S("run.sh")), QByteArray("#!/bin/sh\n"));
}
