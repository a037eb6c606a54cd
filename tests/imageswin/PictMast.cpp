// The picture master: pages over the image rows, the record editor and its registration, the image commands and
// the settings it writes for the viewer and the drop worker.
#include "images/windows/fPictMast.h"
#include "support/KeyWalk.h"
#include "support/OtherComputer.h"
#include "support/PictureFiles.h"
#include "support/PlanProgram.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cRowStamp.h"
#include "images/processing/mImageSettings.h"
#include "images/windows/cPictMastSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using TestSupport::S;

namespace {
class RecordingOwner : public IPictMastOwner
{
public:
    void UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString &bit, const QString &action) override
    {
        calls << QStringLiteral("UpdateGazouCode(%1,%2,%3,%4,%5)").arg(number).arg(slot).arg(cls).arg(bit, action);
        if (failGazouCode)
            Err::Raise(3043, S("ディスクまたはネットワークにエラーが発生しました。"));
    }
    void UpdateGazouScroll_Add(qint32 number, qint32 slot) override
    {
        calls << QStringLiteral("UpdateGazouScroll_Add(%1,%2)").arg(number).arg(slot);
    }
    void UpdateGazouScroll_Delete(qint32 number, qint32 slot) override
    {
        calls << QStringLiteral("UpdateGazouScroll_Delete(%1,%2)").arg(number).arg(slot);
    }
    void UpdateDragAndDropScroll_Add(int mode, bool flag, const QString &slotList) override
    {
        calls << QStringLiteral("UpdateDragAndDropScroll_Add(%1,%2,%3)").arg(mode).arg(flag).arg(slotList);
    }
    void PictMast_Return() override { calls << S("PictMast_Return"); }
    void HideOwner() override { hidden = true; }
    void ShowOwnerDisabled() override { hidden = false; }
    QStringList calls;
    bool hidden = false;
    bool failGazouCode = false; // the owner's edit-date write fails
};

class FakeViewer : public IEstImageViewer
{
public:
    void SetMembers(const cEstImageViewMembers &m) override { members = m; }
    void SetAllowAllFiles(bool) override {}
    int ViewDlg(qint32, bool, bool) override { return ++views, answer ? answer() : 0; }
    QString OpenDlg(qint32, const QString &) override { return ++opens, folder; }
    qint32 ImgIndex() override { return members.ImgIndex; }
    bool ImgUpload() override { return members.ImgUpload; }
    qint32 ImgMember() override { return members.ImgMember; }
    cEstImageViewMembers members;
    QString folder;
    int views = 0, opens = 0;
    std::function<int()> answer; // what ViewDlg answers; -1 edits the plan in the floor-plan program
};

constexpr qint32 kPictOwner = 5151;

class PictMastTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cImageObject &images = cImageObject::Program();
        images.SetAPLSourcePath(gAppPath);
        images.SetHTMLSourcePath(S("B_Html"));
        images.SetJPEGSourcePath(S("B_Jpeg"));
        images.SetMEMBERSourcePath(S("B_Member"));
        QDir().mkpath(gAppPath + S("B_system"));
        PictMastNeighbours().FindOwner = [this](qint32 hwnd) -> IPictMastOwner * {
            return hwnd == kPictOwner ? &owner : nullptr;
        };
        EstNeighbours().imageViewer = &viewer;
    }
    void TearDown() override
    {
        PictMastNeighbours().FindOwner = {};
        EstNeighbours().imageViewer = nullptr;
        cImageObject::SetFileStepHook({});
        fPictMast::DeleteAllMoveHook() = {};
    }
    // A stored image of a kind and order of property 7 with its row.
    QString Image(int kind, int order, bool hp = true, const QString &comment = {}, const QString &easy = {})
    {
        const qint32 slot = cImageObject::PictureFolder(kind, order).toInt();
        const QString path = cImageObject::Program().ImagePath(7, slot, 0, hp, 0);
        QDir().mkpath(QFileInfo(path).path());
        QFile::copy(TestSupport::PictureFile(QStringLiteral("src%1.png").arg(slot), QSize(200, 100)), path);
        cDatabase(MainDb::Acquire())
            .Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                       "VALUES (7, ?, ?, ?, 0, ?, ?)"),
                     {kind, order, hp ? 1 : 0, comment, easy});
        return path;
    }
    static QVariant Cell(int kind, int order, const char *column)
    {
        return cDatabase(MainDb::Acquire())
            .Scalar(S("SELECT ") + S(column) + S(" FROM 画像マスタ WHERE 物件番号=7 AND 種類=? AND 表示順=?"),
                    {kind, order});
    }
    static qint64 Rows(int kind)
    {
        return cDatabase(MainDb::Acquire())
            .Scalar(S("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=7 AND 種類=?"), {kind})
            .toLongLong();
    }
    void Open(int mode = 0)
    {
        cEstThumbsRequest r;
        r.bukkenNo = 7;
        r.hpKokai = 1;
        r.ownerHandle = kPictOwner;
        r.masterCallMode = mode;
        ASSERT_TRUE(window.Show(r));
    }
    // A click on the thumbnail of that key (with Ctrl, one more of several).
    void Click(const QString &key, Qt::KeyboardModifiers mods = {})
    {
        QListWidget *list = window.findChild<QListWidget *>();
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            if (item->data(Qt::UserRole).toString().mid(1) != key)
                continue;
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualItemRect(item).center());
            return;
        }
        ADD_FAILURE() << "no thumbnail " << key.toStdString();
    }
    static void Press(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    void Press(const char *name) { Press(window.findChild<QWidget *>(S(name))); }
    // A click on the box of a check box or option button, where the style takes it.
    static void Tick(QAbstractButton *box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const auto element =
            qobject_cast<QRadioButton *>(box) ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect;
        QTest::mouseClick(box, Qt::LeftButton, {}, box->style()->subElementRect(element, &option, box).center());
    }
    // A tool as the user reaches it: its button on a bar, or the item in the menu a bar's button drops down.
    void PressTool(const char *id)
    {
        QAction *tool = window.Tool(S(id));
        ASSERT_NE(tool, nullptr) << id;
        for (QToolButton *b : window.findChildren<QToolButton *>()) {
            if (!b->isVisible() || !b->defaultAction())
                continue;
            if (b->defaultAction() == tool) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
            QMenu *menu = b->defaultAction()->menu();
            if (!menu || !menu->actions().contains(tool))
                continue;
            // The menu drops down inside the press and runs its own loop: the item is clicked from there.
            auto pick = std::make_shared<std::function<void()>>();
            *pick = [menu, tool, pick] {
                if (!menu->isVisible()) {
                    QTimer::singleShot(10, *pick);
                    return;
                }
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(tool).center());
                if (menu->isVisible())
                    menu->close();
            };
            QTimer::singleShot(0, *pick);
            QTest::mouseClick(b, Qt::LeftButton);
            QCoreApplication::processEvents();
            return;
        }
        ADD_FAILURE() << "no button or menu shows " << id;
    }

    RecordingOwner owner;
    FakeViewer viewer;
    fPictMast window;
};
} // namespace

TEST_F(PictMastTest, PagesOverThePhotoOrdersAndTheEmptyKind)
{
    for (int order : {1, 2, 3, 25, 45})
        Image(2, order);
    Open();
    EXPECT_EQ(window.windowTitle(), S("画像編集マスタ　【 7番の画像一覧 】"));
    EXPECT_EQ(window.ImageKind(), 2);
    EXPECT_EQ(window.PageCount(), 3);
    EXPECT_EQ(window.PageText(), S("1 / 3"));
    EXPECT_EQ(window.RangeText(), S("　表示範囲： 写真1　～　写真20　最大登録：　写真45"));
    EXPECT_EQ(window.IndexRows().size(), 3);
    EXPECT_EQ(window.StatusText(1), S("物件番号 : 7"));
    // On the first page the first two buttons change nothing.
    Press("pbPage0");
    Press("pbPage1");
    EXPECT_EQ(window.CurrentPage(), 1);
    Press("pbPage3");
    EXPECT_EQ(window.PageText(), S("3 / 3"));
    EXPECT_EQ(window.RangeText(), S("　表示範囲： 写真41　～　写真60　最大登録：　写真45"));
    ASSERT_EQ(window.IndexRows().size(), 1);
    EXPECT_EQ(window.IndexRows()[0].Using, 45 + 7);
    Press("pbPage2");
    EXPECT_EQ(window.CurrentPage(), 3);
    // A notice for slots off the page keeps the thumbnails.
    EXPECT_TRUE(window.IsOutsideCurrentPage(S("4,13")));
    EXPECT_FALSE(window.IsOutsideCurrentPage(S("4,52")));

    PressTool("ID_Madori");
    EXPECT_EQ(window.ImageKind(), 1);
    EXPECT_EQ(window.RangeText(), S("　この物件には間取は登録されていません。　"));
    EXPECT_EQ(window.PageText(), S("1 / 1"));
    EXPECT_TRUE(window.IndexRows().isEmpty());
    PressTool("ID_Close");
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(owner.calls.last(), S("PictMast_Return"));
    // The kind shown carries over to the next opening.
    Open();
    EXPECT_EQ(window.ImageKind(), 1);
    EXPECT_TRUE(window.Tool(S("ID_Madori"))->isChecked());
}

// The page buttons and the kind tools as the user presses them: the pages step within their bounds without a
// question, and the kind tool pressed stays down while the other comes up.
TEST_F(PictMastTest, PageButtonsAndKindToolsByTheMouse)
{
    for (int order : {1, 25, 45})
        Image(2, order);
    Open();
    auto press = [&](const char *name) { QTest::mouseClick(window.findChild<QPushButton *>(S(name)), Qt::LeftButton); };
    const std::pair<const char *, const char *> steps[] = {
        {"pbPage1", "1 / 3"}, {"pbPage2", "2 / 3"}, {"pbPage3", "3 / 3"},
        {"pbPage2", "3 / 3"}, {"pbPage1", "2 / 3"}, {"pbPage0", "1 / 3"},
    };
    for (const auto &[button, page] : steps) {
        press(button);
        EXPECT_EQ(window.PageText(), S(page)) << button;
    }
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());

    auto toolButton = [&](const char *id) -> QToolButton * {
        for (QToolButton *b : window.findChildren<QToolButton *>())
            if (b->defaultAction() == window.Tool(S(id)))
                return b;
        return nullptr;
    };
    QToolButton *plans = toolButton("ID_Madori");
    ASSERT_NE(plans, nullptr);
    QTest::mouseClick(plans, Qt::LeftButton);
    EXPECT_EQ(window.ImageKind(), 1);
    EXPECT_TRUE(window.Tool(S("ID_Madori"))->isChecked());
    EXPECT_FALSE(window.Tool(S("ID_Picture"))->isChecked());
    EXPECT_FALSE(window.Tool(S("ID_Madori"))->isEnabled());
    QTest::mouseClick(toolButton("ID_Picture"), Qt::LeftButton);
    EXPECT_EQ(window.ImageKind(), 2);
    EXPECT_EQ(window.PageText(), S("1 / 3"));
    EXPECT_TRUE(window.Tool(S("ID_Picture"))->isChecked());
    EXPECT_FALSE(window.Tool(S("ID_Madori"))->isChecked());
}

TEST_F(PictMastTest, AnUnsavedShortCommentIsAskedAboutBeforeAnotherImage)
{
    Image(2, 1, true, S("玄関"), S("外観"));
    Image(2, 2, true, S("居間"), S("LDK"));
    Open();
    const QString first = window.IndexRows()[0].Key, second = window.IndexRows()[1].Key;
    Click(first);
    EXPECT_EQ(window.EasyCommentBox()->text(), S("外観"));
    EXPECT_EQ(window.StatusText(3), S("画像ｻｲｽﾞ : 200 × 100 × 24bit"));
    EXPECT_TRUE(window.StatusText(2).startsWith(S("画像ﾌｧｲﾙ : ")));
    QLineEdit *easy = window.EasyCommentBox();
    easy->setFocus();
    easy->setCursorPosition(int(easy->text().size()));
    QTest::keyClicks(easy, S("2"));
    ASSERT_EQ(easy->text(), S("外観2"));

    TestSupport::Script().Expect(S("変更内容未登録"), Mb::No);
    Click(second);
    ASSERT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_EQ(TestSupport::Script().History()[0].style, Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2);
    EXPECT_EQ(window.Thumbnails().selected(), first);
    EXPECT_EQ(window.EasyCommentBox()->text(), S("外観2"));

    TestSupport::Script().Expect(S("変更内容未登録"), Mb::Yes);
    Click(second);
    EXPECT_EQ(window.EasyCommentBox()->text(), S("LDK"));
    EXPECT_EQ(Cell(2, 1, "簡易コメント").toString(), S("外観"));
}

// The same steps by the mouse and the keyboard: a click on a thumbnail shows its record, an edit typed into the
// short comment is asked about when another thumbnail is clicked, No keeps the edit and the selection, and
// 編集登録 stores what the boxes show.
TEST_F(PictMastTest, ClickingThumbnailsAndTypingAsAUserDoes)
{
    Image(2, 1, true, S("玄関"), S("外観"));
    Image(2, 2, true, S("居間"), S("LDK"));
    Open();
    QListWidget *list = window.findChild<QListWidget *>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    auto clickItem = [&](int i) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
    };
    clickItem(0);
    EXPECT_EQ(window.CommentBox()->toPlainText(), S("玄関"));
    QLineEdit *easy = window.EasyCommentBox();
    easy->setFocus();
    easy->setCursorPosition(int(easy->text().size()));
    QTest::keyClicks(easy, S("2"));
    EXPECT_EQ(easy->text(), S("外観2"));

    TestSupport::Script().Expect(S("変更内容未登録"), Mb::No);
    clickItem(1);
    EXPECT_EQ(window.Thumbnails().selected(), window.IndexRows()[0].Key);
    EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem *>{list->item(0)});
    EXPECT_EQ(easy->text(), S("外観2"));

    QTest::mouseClick(window.findChild<QPushButton *>(S("pbTouroku")), Qt::LeftButton);
    EXPECT_EQ(Cell(2, 1, "簡易コメント").toString(), S("外観2"));
    clickItem(1);
    EXPECT_EQ(easy->text(), S("LDK"));
    EXPECT_EQ(window.CommentBox()->toPlainText(), S("居間"));
}

// The keyboard through the window: from the thumbnails Tab goes through the page buttons, the publication toggles,
// 全ての画像に反映させる, both comments and 編集登録 and back to the thumbnails, Shift+Tab the other way, and Tab in
// the comment moves on without typing a tab. An open settings panel puts its tab row, then its fields in their order
// with its category ribbons and font button at their places, then its close button, after the thumbnails: no control
// shown is left out. Return on a focused 編集登録 registers.
TEST_F(PictMastTest, TabAndShiftTabReachEveryBoxAndTheSettingsInTheirOrder)
{
    Image(2, 1, true, S("玄関"), S("外観"));
    Open();
    Click(window.IndexRows().value(0).Key);
    ASSERT_EQ(window.CommentBox()->toPlainText(), S("玄関"));
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto names = [](const char *prefix, QList<int> numbers) {
        QStringList out;
        for (int n : numbers)
            out << QString::fromLatin1(prefix) + QString::number(n);
        return out;
    };
    const auto slotOrder = [](int base) {
        QList<int> n{base + 1, base + 2, base + 11, base + 12};
        for (int i = 4; i <= 8; ++i)
            n << base + i;
        for (int i = 13; i <= 28; ++i)
            n << base + i;
        return n << base << base + 9;
    };
    // The record editor, then the two bars' tools above the list (写真表示 pressed, so disabled; 間取作成 hidden
    // without the floor-plan program), then the list again.
    const QStringList editor = {S("pbPage0"),         S("pbPage1"),      S("pbPage2"),    S("pbPage3"),
                                S("srHpopen"),        S("srPictOpen"),   S("chkAllData"), S("txtComment"),
                                S("txtEasy_Comment"), S("pbTouroku"),    S("ID_TopFile"), S("ID_TopSelect"),
                                S("ID_PhotoTool"),    S("ID_OrderForm"), S("ID_Madori"),  S("ID_Open"),
                                S("ID_DelFrame"),     S("ID_Refresh"),   S("ID_Close"),   S("listpict")};
    const struct
    {
        const char *tool;
        QStringList fields;
    } cases[] = {
        {nullptr, {}},
        {"ID_SaveOption",
         {S("SSActiveTabs1"), S("rbtnSaveCategory1"), S("rbtnSaveCategory2"), S("optSavePriority1"),
          S("txtJpegFileSize"), S("chkJpegProgressive"), S("optJpegSubsamp2"), S("pbToolsClose")}},
        {"ID_Resize",
         {S("SSActiveTabs1"), S("optAspectResize0"), S("chkNotResize"), S("optSelectResize1"), S("txtSpecWidth"),
          S("txtSpecHeight"), S("chkAutoResize"), S("pbToolsClose")}},
        {"ID_AutoResize",
         QStringList{S("SSActiveTabs1")} + names("chkGazou", slotOrder(0)) + QStringList{S("pbToolsClose")}},
        {"ID_Secret",
         {S("SSActiveTabs1"), S("txtSecretString"), S("txtSecretOpacity"), S("optSecretBorder0"), S("optSecretAlign0"),
          S("pbSecretFont"), S("chkAutoSecret"), S("pbToolsClose")}},
        {"ID_AutoSecret",
         QStringList{S("SSActiveTabs1")} + names("chkGazou", slotOrder(100)) + QStringList{S("pbToolsClose")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool ? c.tool : "no settings panel");
        if (c.tool) {
            PressTool(c.tool);
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        }
        window.findChild<QWidget *>(S("listpict"))->setFocus(Qt::TabFocusReason);
        const QStringList forward = c.fields + editor;
        EXPECT_EQ(TestSupport::TabWalk(int(forward.size())).join(u' ').toStdString(), forward.join(u' ').toStdString());
        EXPECT_EQ(TestSupport::UnreachedControls(&window, forward).join(u' ').toStdString(), "");
        QStringList backward;
        for (qsizetype i = forward.size() - 2; i >= 0; --i)
            backward << forward[i];
        backward << S("listpict");
        EXPECT_EQ(TestSupport::TabWalk(int(backward.size()), true).join(u' ').toStdString(),
                  backward.join(u' ').toStdString());
        if (c.tool && QByteArray(c.tool) == "ID_Secret") // the text 自動透かし設定 asks for
            QTest::keyClicks(window.findChild<QLineEdit *>(S("txtSecretString")), S("SAMPLE"));
    }
    EXPECT_EQ(window.CommentBox()->toPlainText(), S("玄関"));

    // The open panel's close button reached by Tab and pressed by Return hides the panel.
    ASSERT_TRUE(window.Settings().isVisible());
    window.findChild<QWidget *>(S("listpict"))->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 40 && TestSupport::FocusName() != S("pbToolsClose"); ++i)
        TestSupport::TabWalk(1);
    ASSERT_EQ(TestSupport::FocusName(), S("pbToolsClose"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(window.Settings().isVisible());

    window.EasyCommentBox()->setFocus(Qt::TabFocusReason);
    window.EasyCommentBox()->setCursorPosition(2);
    QTest::keyClicks(window.EasyCommentBox(), S("2"));
    ASSERT_EQ(TestSupport::TabWalk(1), QStringList{S("pbTouroku")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Cell(2, 1, "簡易コメント").toString(), S("外観2"));
}

// The bars' tools by the keys alone: Alt and a bar's underlined letter opens its menu, where a menu's letter
// runs its item; Enter on a tool reached by Tab presses it; Alt and a plain tool's letter presses it.
TEST_F(PictMastTest, TheBarsToolsAreWorkedByTheKeys)
{
    Image(2, 1, true, S("玄関"));
    Image(1, 1);
    Open();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.findChild<QWidget *>(S("listpict"))->setFocus(Qt::TabFocusReason);
    // Keys for the menu once it is up, from the loop it runs in.
    const auto inMenu = [](Qt::Key key, QString *title) {
        auto step = std::make_shared<std::function<void()>>();
        *step = [key, title, step] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                QTimer::singleShot(10, *step);
                return;
            }
            *title = menu->actions().value(0) ? menu->actions().value(0)->text() : QString();
            QTest::keyClick(menu, key);
        };
        QTimer::singleShot(0, *step);
    };
    QString first;
    inMenu(Qt::Key_R, &first); // 画像(&I) → リサイズ設定(&R)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(first, S("リサイズ設定(&R)"));
    EXPECT_TRUE(window.Settings().isVisible());
    // The offscreen platform leaves the closed menu active, where a desktop gives the window back.
    const auto back = [this] {
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    };
    back();

    inMenu(Qt::Key_Escape, &first); // ﾌｧｲﾙ(&F) opens and closes again
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(first, S("画像登録(&O)"));
    back();

    // Tab to 間取表示, Enter: the floor plans are listed.
    window.findChild<QWidget *>(S("pbTouroku"))->setFocus(Qt::TabFocusReason);
    QStringList walked;
    for (int i = 0; i < 8 && TestSupport::FocusName() != S("ID_Madori"); ++i)
        walked << TestSupport::TabWalk(1);
    ASSERT_EQ(TestSupport::FocusName(), S("ID_Madori")) << walked.join(u' ').toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window.ImageKind(), 1);
    // Alt+P: the photos again, from wherever the focus is.
    window.findChild<QWidget *>(S("listpict"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    // A mnemonic shows the button pressed for a moment before it clicks.
    QElapsedTimer waited;
    waited.start();
    while (window.ImageKind() != 2 && waited.elapsed() < 2000)
        QTest::qWait(20);
    EXPECT_EQ(window.ImageKind(), 2);
}

// The thumbnails' own menu, opened by the right button: 選択 → 反転選択 selects every other thumbnail and, for more
// than one, takes the single image's editor away.
TEST_F(PictMastTest, TheThumbnailMenuInvertsTheSelection)
{
    for (int order : {1, 2, 3})
        Image(2, order, true, S("c%1").arg(order));
    Open();
    Click(window.IndexRows().value(0).Key);
    ASSERT_EQ(window.Thumbnails().IsMultiSelectCount(), 1);
    QListWidget *list = window.findChild<QListWidget *>(S("listpict"));
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QContextMenuEvent press(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &press);
    QMenu *menu = window.findChild<QMenu *>(S("mnuDummy"));
    ASSERT_TRUE(menu && menu->isVisible());
    QAction *selection = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == S("選択"))
            selection = a;
    ASSERT_TRUE(selection && selection->menu());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(selection).center());
    QMenu *sub = selection->menu();
    QAction *reverse = window.findChild<QAction *>(S("mnu_ReverseSelect"));
    for (int i = 0; i < 50 && !sub->isVisible(); ++i)
        QTest::qWait(20);
    ASSERT_TRUE(sub->isVisible() && reverse);
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(reverse).center());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(window.Thumbnails().IsMultiSelectCount(), 2);
    EXPECT_FALSE(list->item(0)->isSelected());
    EXPECT_TRUE(list->item(1)->isSelected() && list->item(2)->isSelected());
    EXPECT_FALSE(window.findChild<QWidget *>(S("frComment"))->isVisible());
}

// Another computer saved the shown image's record after the editor read it: 編集登録 writes nothing of the editor's
// older copy and says so, the typed short comment stays; read again, the edit is registered, and so is the next.
TEST_F(PictMastTest, AnotherComputersSaveOfTheShownImageStands)
{
    Image(2, 1, true, S("玄関"), S("外観"));
    Image(2, 2, true, S("居間"), S("LDK"));
    cDatabase other = TestSupport::OtherComputer();
    Open();
    QListWidget *list = window.findChild<QListWidget *>();
    auto clickItem = [&](int i) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
    };
    auto press = [&] { QTest::mouseClick(window.findChild<QPushButton *>(S("pbTouroku")), Qt::LeftButton); };
    QLineEdit *easy = window.EasyCommentBox();
    auto type = [&](const char *text) {
        easy->setFocus();
        easy->selectAll();
        QTest::keyClicks(easy, S(text));
    };
    clickItem(0);
    ASSERT_EQ(window.CommentBox()->toPlainText(), S("玄関"));
    type("Front");
    other.Execute(S("UPDATE 画像マスタ SET コメント='玄関ホール' WHERE 物件番号=7 AND 種類=2 AND 表示順=1"));
    owner.calls.clear();
    TestSupport::Script().Expect(S("他のコンピュータ"), Mb::OK);
    press();
    ASSERT_FALSE(TestSupport::Script().Texts().isEmpty());
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              cRowStamp::ChangedText(S("この画像"), S("登録"), S("画像を選択し直して")));
    EXPECT_EQ(Cell(2, 1, "コメント").toString(), S("玄関ホール"));
    EXPECT_EQ(Cell(2, 1, "簡易コメント").toString(), S("外観"));
    EXPECT_EQ(easy->text(), S("Front"));
    EXPECT_EQ(window.CommentBox()->toPlainText(), S("玄関"));
    EXPECT_TRUE(owner.calls.isEmpty());

    // Selected again, the stored record is shown and the edit made on it is registered; a second one follows.
    TestSupport::Script().Expect(S("変更内容未登録"), Mb::Yes);
    clickItem(1);
    clickItem(0);
    EXPECT_EQ(window.CommentBox()->toPlainText(), S("玄関ホール"));
    for (const char *text : {"Front", "Front2"}) {
        type(text);
        press();
        EXPECT_EQ(Cell(2, 1, "簡易コメント").toString(), S(text));
        EXPECT_EQ(Cell(2, 1, "コメント").toString(), S("玄関ホール"));
    }
    // A record deleted meanwhile is reported as missing, and nothing is written back.
    other.Execute(S("DELETE FROM 画像マスタ WHERE 物件番号=7 AND 種類=2 AND 表示順=1"));
    type("Front3");
    TestSupport::Script().Expect(S("画像レコードが見つかりませんでした"), Mb::OK);
    press();
    EXPECT_EQ(Rows(2), 1);
    EXPECT_EQ(easy->text(), S("Front3"));
}

// Closing with an unregistered edit asks first, by the close box and by 閉じる alike: No keeps the window and the
// edit, Yes closes it and hands back to the property master.
TEST_F(PictMastTest, ClosingWithAnUnregisteredEditAsksFirst)
{
    Image(2, 1, true, S("玄関"), S("外観"));
    enum Way { CloseBox, CloseTool };
    for (Way way : {CloseBox, CloseTool}) {
        SCOPED_TRACE(way);
        owner.calls.clear();
        Open();
        QListWidget *list = window.findChild<QListWidget *>();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QLineEdit *easy = window.EasyCommentBox();
        easy->setFocus();
        QTest::keyClicks(easy, S("!"));
        auto closeIt = [&] {
            if (way == CloseBox) {
                window.close();
                return;
            }
            QToolButton *tool = nullptr;
            for (QToolButton *b : window.findChildren<QToolButton *>())
                if (b->defaultAction() && b->defaultAction()->objectName() == S("ID_Close"))
                    tool = b;
            ASSERT_NE(tool, nullptr);
            QTest::mouseClick(tool, Qt::LeftButton);
        };
        TestSupport::Script().Expect(S("変更内容未登録"), Mb::No);
        closeIt();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(easy->text(), S("外観!"));
        EXPECT_TRUE(owner.calls.isEmpty());
        TestSupport::Script().Expect(S("変更内容未登録"), Mb::Yes);
        closeIt();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(owner.calls, QStringList{S("PictMast_Return")});
        EXPECT_EQ(Cell(2, 1, "簡易コメント").toString(), S("外観"));
    }
}

// A full comment refuses a typed key wherever the caret is, keeping the text and the caret, and what registers
// is what the box shows; a key that fits goes in where it is typed.
TEST_F(PictMastTest, AFullCommentRefusesAKeyAndKeepsItsTextAndCaret)
{
    const QString full = S("0123456789").repeated(5);
    Image(2, 1, true, full, S("外観"));
    Open();
    Click(window.IndexRows()[0].Key);
    QPlainTextEdit *box = window.CommentBox();
    box->setFocus();
    ASSERT_EQ(box->toPlainText(), full);
    struct Case
    {
        int caret;
        const char *typed;
        QString shown;
        int caretAfter;
    };
    const Case cases[] = {
        {0, "X", full, 0},
        {25, "XY", full, 25},
        {50, "X", full, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caret);
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(c.caret);
        box->setTextCursor(cursor);
        QTest::keyClicks(box, S(c.typed));
        EXPECT_EQ(box->toPlainText(), c.shown);
        EXPECT_EQ(box->textCursor().position(), c.caretAfter);
        EXPECT_EQ(window.findChild<QLabel *>(S("lbComment"))->text(), S("50 / 50 文字"));
    }
    // One character deleted at the start leaves room for one typed there; Enter adds nothing.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(0);
    box->setTextCursor(cursor);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, S("AB"));
    QTest::keyClick(box, Qt::Key_Return);
    const QString edited = S("A") + full.mid(1);
    EXPECT_EQ(box->toPlainText(), edited);
    EXPECT_EQ(box->textCursor().position(), 1);
    QTest::mouseClick(window.findChild<QPushButton *>(S("pbTouroku")), Qt::LeftButton);
    EXPECT_EQ(Cell(2, 1, "コメント").toString(), edited);
}

// The member toggle clicked flips its caption and colour, and 編集登録 stores it; clicked back, it stores 一般.
TEST_F(PictMastTest, TheMemberToggleByTheMouseIsRegistered)
{
    Image(2, 1, true, S("玄関"));
    Open();
    Click(window.IndexRows()[0].Key);
    QPushButton *member = window.MemberToggle();
    ASSERT_TRUE(member->isEnabled());
    ASSERT_EQ(member->text(), S("一　般"));
    Press(member);
    EXPECT_EQ(member->text(), S("会　員"));
    Press("pbTouroku");
    EXPECT_EQ(Cell(2, 1, "画像公開").toInt(), 1);
    Press(member);
    EXPECT_EQ(member->text(), S("一　般"));
    Press("pbTouroku");
    EXPECT_EQ(Cell(2, 1, "画像公開").toInt(), 0);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// リサイズ設定 from the menu: each resize option clicked opens its own boxes only, and the one chosen is saved with
// the window's close.
TEST_F(PictMastTest, TheResizeOptionsByTheMouseOpenTheirBoxesAndAreSaved)
{
    const QString ini = mImageSettings::SettingsFile();
    QFile::remove(ini);
    Open();
    PressTool("ID_Resize");
    auto *fixed = window.findChild<QWidget *>(S("cobFixedSize"));
    auto *width = window.findChild<QWidget *>(S("txtSpecWidth"));
    auto *ratio = window.findChild<QWidget *>(S("txtRatioSize"));
    ASSERT_TRUE(fixed->isVisible());
    const struct
    {
        const char *option;
        bool fixed, width, ratio;
    } cases[] = {{"optSelectResize0", true, false, false},
                 {"optSelectResize1", false, true, false},
                 {"optSelectResize2", false, false, true}};
    for (const auto &c : cases) {
        Tick(window.findChild<QRadioButton *>(S(c.option)));
        EXPECT_EQ(fixed->isEnabled(), c.fixed) << c.option;
        EXPECT_EQ(width->isEnabled(), c.width) << c.option;
        EXPECT_EQ(ratio->isEnabled(), c.ratio) << c.option;
    }
    window.close();
    EXPECT_EQ(IniFile::ReadString(ini, S("ImageProperty"), S("SelectResize"), S("none")), S("2"));
}

// 電子透かし設定: the text typed makes 自動透かし設定 open its panel instead of the message; the slots ticked there
// and in 自動リサイズ設定 are saved with the close, and the next opening shows them again.
TEST_F(PictMastTest, TheWatermarkTextAndTheAutomaticSlotsByTheMouseAreSaved)
{
    const QString ini = mImageSettings::SettingsFile();
    QFile::remove(ini);
    Open();
    PressTool("ID_Secret");
    auto *text = window.findChild<QLineEdit *>(S("txtSecretString"));
    ASSERT_TRUE(text->isVisible());
    text->setFocus();
    QTest::keyClicks(text, S("SAMPLE"));
    PressTool("ID_AutoSecret");
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
    auto *secretSlot = window.findChild<QCheckBox *>(S("chkGazou104"));
    ASSERT_TRUE(secretSlot->isVisible());
    Tick(secretSlot);
    ASSERT_TRUE(secretSlot->isChecked());
    PressTool("ID_AutoResize");
    auto *resizeSlot = window.findChild<QCheckBox *>(S("chkGazou5"));
    ASSERT_TRUE(resizeSlot->isVisible());
    Tick(resizeSlot);
    ASSERT_TRUE(resizeSlot->isChecked());
    window.close();
    EXPECT_EQ(IniFile::ReadString(ini, S("ImageProperty"), S("SecretString"), {}), S("SAMPLE"));
    EXPECT_EQ(IniFile::ReadString(ini, S("SecretSet"), S("Set4"), {}), S("1"));
    EXPECT_EQ(IniFile::ReadString(ini, S("ResizeSet"), S("ResSet5"), {}), S("1"));
    Open();
    EXPECT_EQ(window.findChild<QLineEdit *>(S("txtSecretString"))->text(), S("SAMPLE"));
    EXPECT_TRUE(window.findChild<QCheckBox *>(S("chkGazou104"))->isChecked());
    EXPECT_TRUE(window.findChild<QCheckBox *>(S("chkGazou5"))->isChecked());
    EXPECT_FALSE(window.findChild<QCheckBox *>(S("chkGazou6"))->isChecked());
}

TEST_F(PictMastTest, ThreeSelectedImagesTakeTheFlagOnlyAndReportTheirSlots)
{
    QStringList paths;
    for (int order = 1; order <= 4; ++order)
        paths << Image(2, order, true, QStringLiteral("c%1").arg(order));
    Open();
    const QList<cPictIndexRow> rows = window.IndexRows();
    Click(rows[0].Key);
    Click(rows[1].Key, Qt::ControlModifier);
    Click(rows[2].Key, Qt::ControlModifier);
    EXPECT_TRUE(window.CommentFrame()->isHidden());
    Press(window.HpToggle());
    EXPECT_EQ(window.HpToggle()->text(), S("非　公　開"));
    owner.calls.clear();
    Press("pbTouroku");
    for (int order = 1; order <= 3; ++order) {
        EXPECT_EQ(Cell(2, order, "公開").toInt(), 0) << order;
        EXPECT_EQ(Cell(2, order, "コメント").toString(), QStringLiteral("c%1").arg(order));
        EXPECT_FALSE(QFile::exists(paths[order - 1]));
        EXPECT_TRUE(QFile::exists(cImageObject::Program().ImagePath(7, order + 3, 0, false, 0)));
    }
    EXPECT_EQ(Cell(2, 4, "公開").toInt(), 1);
    EXPECT_EQ(owner.calls,
              (QStringList{S("UpdateGazouCode(7,6,0,1,画像保存)"), S("UpdateDragAndDropScroll_Add(2,1,4,5,6)")}));
}

TEST_F(PictMastTest, AFailedMoveOrRowWriteLeavesTheImageAndItsRowTogether)
{
    const QString path = Image(2, 1, true, S("玄関"));
    Open();
    Click(window.IndexRows()[0].Key);
    Press(window.HpToggle());
    window.CommentBox()->selectAll();
    TestSupport::TypeText(window.CommentBox(), S("変更"));
    ASSERT_EQ(window.CommentBox()->toPlainText(), S("変更"));
    cImageObject::SetFileStepHook([](const QString &, const QString &) { return true; });
    TestSupport::Script().Expect(S("エラー番号：75"), Mb::OK);
    Press("pbTouroku");
    cImageObject::SetFileStepHook({});
    EXPECT_EQ(Cell(2, 1, "公開").toInt(), 1);
    EXPECT_EQ(Cell(2, 1, "コメント").toString(), S("玄関"));
    EXPECT_TRUE(QFile::exists(path));

    // A row write that fails takes the moved file back.
    cDatabase db(MainDb::Acquire());
    db.Execute(S("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON 画像マスタ BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    Press("pbTouroku");
    db.Execute(S("DROP TRIGGER refuse"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_EQ(Cell(2, 1, "公開").toInt(), 1);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(cImageObject::Program().ImagePath(7, 4, 0, false, 0)));
}

TEST_F(PictMastTest, ANewPhotoOfOrderSixIsSlotThirteenAndItsFolderIsRemembered)
{
    for (int order = 1; order <= 5; ++order)
        Image(2, order);
    const QString env = gAppPath + S("B_system/") + gComputerName + S("B_SysEnv.ini");
    const QString cfg = gAppPath + S("B_system/B_SysCfg") + AppContext::SelectNumber() + S(".ini");
    for (const auto &[mode, keys] : {std::pair{0, QList<int>{13}}, std::pair{1, QList<int>{4, 8, 13, 20, 28}}}) {
        QFile::remove(env);
        IniFile::WriteString(cfg, S("Option"), S("FolderRegMode"), QString::number(mode));
        Open();
        viewer.folder = S("/home/office/photos/");
        PressTool("ID_Open");
        EXPECT_EQ(viewer.opens, 1 + mode);
        EXPECT_EQ(viewer.members.ImgIndex, 13);
        EXPECT_TRUE(viewer.members.ImgUpload); // no list entry for photo 6: the property's default
        for (int key : keys)
            EXPECT_EQ(IniFile::ReadString(env, S("ImageFolder"), QStringLiteral("ImgFdr%1").arg(key), {}),
                      viewer.folder)
                << mode << " " << key;
        EXPECT_EQ(IniFile::ReadString(env, S("ImageFolder"), S("ImgFdr9"), {}).isEmpty(), true);
        EXPECT_EQ(IniFile::ReadString(env, S("ImageFolder"), S("ImgFdr12"), {}).isEmpty(), true);
        window.close();
    }
    QFile::remove(cfg);
}

TEST_F(PictMastTest, TheFourthFloorPlanIsTheLast)
{
    for (int order = 1; order <= 4; ++order)
        Image(1, order);
    Open();
    PressTool("ID_Madori");
    TestSupport::Script().Expect(S("間取画像4までデータが登録されています。"), Mb::OK);
    PressTool("ID_Open");
    EXPECT_EQ(viewer.opens, 0);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

// 間取作成 hides the owner and the window while the floor-plan program runs; whichever way the step ends, a plan
// drawn and registered, the program closed without one, or an error on the way (the owner's write of the edit date
// failing), both are shown again, the owner still disabled, and the window takes the user's input.
TEST_F(PictMastTest, EveryEndOfTheFloorPlanStepShowsTheOwnerAndTheWindowAgain)
{
    TestSupport::PutProfileString(SysFile::SysDatFile(), S("Plan"), S("Delay"), S("0"));
    TestSupport::InstallPlanProgram("exit 0\n");
    const QString drawing = TestSupport::PictureFile(S("drawn.png"), QSize(120, 90));
    cImageObject &images = cImageObject::Program();
    const struct
    {
        const char *end;
        int slot; // the new plan's
        bool draws, fails;
        qint64 rows;
    } cases[] = {{"drawn", 1, true, false, 1}, {"none drawn", 2, false, false, 1}, {"error", 2, true, true, 2}};
    Open();
    PressTool("ID_Madori");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.end);
        const QString target = images.ImagePath(7, c.slot, 0, false, 0);
        TestSupport::InstallPlanProgram(c.draws ? QStringLiteral("mkdir -p '%1' && cp '%2' '%3'\n")
                                                      .arg(QFileInfo(target).path(), drawing, target)
                                                      .toUtf8()
                                                : QByteArray("exit 0\n"));
        owner.calls.clear();
        owner.failGazouCode = c.fails;
        if (c.fails)
            TestSupport::Script().Expect(S("ディスクまたはネットワークにエラーが発生しました。"), Mb::OK);
        bool hiddenMeanwhile = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &window,
                         [&] { hiddenMeanwhile = hiddenMeanwhile || (!window.isVisible() && owner.hidden); });
        watch.start(5);
        PressTool("ID_Plan");
        watch.stop();
        EXPECT_TRUE(hiddenMeanwhile);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.isEnabled());
        EXPECT_FALSE(owner.hidden);
        EXPECT_EQ(Rows(1), c.rows);
        EXPECT_EQ(owner.calls.contains(S("UpdateGazouCode(7,%1,0,1,間取保存-RoomDraw)").arg(c.slot)), c.draws);
    }
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// A stored plan opened for editing again: the window hidden for the floor-plan program is shown again when the
// viewer, shown anew after the program could not start, fails.
TEST_F(PictMastTest, AnErrorWhileAPlanIsEditedAgainShowsTheWindowAgain)
{
    Image(1, 1, false);
    int round = 0;
    viewer.answer = [&] {
        if (++round == 1)
            return -1;
        Err::Raise(3043, S("ディスクまたはネットワークにエラーが発生しました。"));
    };
    Open();
    PressTool("ID_Madori");
    TestSupport::Script().Expect(S("RoomDraw3がインストールされていません"), Mb::OK);
    TestSupport::Script().Expect(S("ディスクまたはネットワークにエラーが発生しました。"), Mb::OK);
    QListWidget *list = window.findChild<QListWidget *>();
    ASSERT_GT(list->count(), 0);
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(viewer.views, 2);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(PictMastTest, DeleteAllMovesEveryFileToTheDatedBackupBeforeTheRowsGo)
{
    QStringList paths;
    for (int order = 1; order <= 20; ++order)
        paths << Image(2, order);
    Image(1, 1);
    Open();
    // A move failing at the third file puts the first two back and deletes no row.
    fPictMast::DeleteAllMoveHook() = [](int move) {
        if (move == 3)
            Err::Raise(75, S("アクセスできません"));
    };
    TestSupport::Script().Expect(S("全画像削除"), Mb::Yes);
    TestSupport::Script().Expect(S("Error : 75"), Mb::OK);
    PressTool("ID_ALLDelete");
    for (const QString &p : paths)
        EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
    EXPECT_EQ(Rows(2), 20);

    fPictMast::DeleteAllMoveHook() = {};
    owner.calls.clear();
    TestSupport::Script().Expect(S("登録されている画像を全て削除しますが"), Mb::Yes);
    PressTool("ID_ALLDelete");
    EXPECT_EQ(Rows(2), 0);
    EXPECT_EQ(Rows(1), 1);
    const QString folder = gAppPath + S("B_Temp/PhotoAllDel/") + Clock::Today().toString(S("yyyyMMdd")) + S("/7/");
    const QStringList moved = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(moved.size(), 20);
    const QString prefix = moved[0].left(16);
    EXPECT_TRUE(QRegularExpression(S("^\\d{8}_\\d{6}_$")).match(prefix).hasMatch()) << prefix.toStdString();
    for (const QString &name : moved)
        EXPECT_TRUE(name.startsWith(prefix));
    for (const QString &p : paths)
        EXPECT_FALSE(QFile::exists(p));
    EXPECT_TRUE(owner.calls.contains(S("UpdateGazouCode(7,1,0,1,画像削除)")));
    EXPECT_EQ(window.RangeText(), S("　この物件には写真は登録されていません。　"));
}

TEST_F(PictMastTest, TheSaveWritesItsOwnSetsAndLeavesTheOthers)
{
    const QString ini = mImageSettings::SettingsFile();
    QFile::remove(ini);
    IniFile::WriteString(ini, S("ImageProperty"), S("JpegParamsApplied1"), S("1"));
    IniFile::WriteString(ini, S("ImageProperty"), S("JpegSubsamp1"), S("0"));
    IniFile::WriteString(ini, S("ImageProperty"), S("JpegQuantum"), S("60"));
    IniFile::WriteString(ini, S("ImageProperty"), S("JpegParamsApplied0"), S("5"));
    IniFile::WriteString(ini, S("ImageProperty"), S("JpegQuantum4"), S("33"));
    Open();
    cPictMastSettings &s = window.Settings();
    EXPECT_EQ(s.JpegParamsFor(1)->JpegSubsamp, 2);
    EXPECT_EQ(s.JpegParamsFor(2)->JpegQuantum, 60); // still the general set's
    // The page's save hands the drop worker the sets: each flag goes with its set's keys, never before them.
    EXPECT_EQ(IniFile::ReadString(ini, S("ImageProperty"), S("JpegParamsApplied2"), S("none")), S("1"));
    EXPECT_EQ(IniFile::ReadString(ini, S("ImageProperty"), S("JpegQuantum2"), S("none")), S("60"));
    EXPECT_EQ(s.SelectedSaveCategory(), 2);
    // 保存設定 from the file menu shows the panel; 画質を優先 opens the slider, moved by the keys.
    PressTool("ID_SaveOption");
    ASSERT_TRUE(s.Quality()->isVisible());
    EXPECT_FALSE(s.Quality()->isEnabled());
    Tick(window.findChild<QRadioButton *>(S("optSavePriority0")));
    ASSERT_TRUE(s.Quality()->isEnabled());
    s.Quality()->setFocus();
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(s.Quality(), Qt::Key_Left);
    ASSERT_EQ(s.Quality()->value(), 40);
    EXPECT_EQ(s.JpegParamsFor(2)->JpegQuantum, 40);
    EXPECT_EQ(s.JpegParamsFor(1)->JpegQuantum, 75);
    Press("rbtnSaveCategory1");
    EXPECT_EQ(s.SelectedSaveCategory(), 1);
    EXPECT_EQ(s.SaveDescription(), S("※間取画像の保存で使用する設定です"));
    EXPECT_EQ(s.Quality()->value(), 75);
    EXPECT_EQ(s.JpegParamsFor(2)->JpegQuantum, 40);
    // The progressive tick goes with the category chosen, the other's stays.
    Tick(window.findChild<QCheckBox *>(S("chkJpegProgressive")));
    EXPECT_EQ(s.JpegParamsFor(1)->JpegProgressive, 1);
    EXPECT_EQ(s.JpegParamsFor(2)->JpegProgressive, 0);
    // An emptied size box shows 1 at once.
    s.FileSize()->setFocus();
    s.FileSize()->selectAll();
    QTest::keyClick(s.FileSize(), Qt::Key_Backspace);
    EXPECT_EQ(s.FileSize()->text(), S("1"));
    // The panel's close button hides the settings.
    QWidget *tabs = window.findChild<QWidget *>(S("SSActiveTabs1"));
    for (QPushButton *b : tabs->findChildren<QPushButton *>(S("pbToolsClose")))
        if (b->isVisible()) {
            Press(b);
            break;
        }
    EXPECT_FALSE(tabs->isVisible());

    TestSupport::Script().Expect(S("透かし文字が設定されていません。"), Mb::OK);
    PressTool("ID_AutoSecret");
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    window.close();
    const auto key = [&](const char *k) { return IniFile::ReadString(ini, S("ImageProperty"), S(k), S("none")); };
    EXPECT_EQ(key("JpegQuantum2"), S("40"));
    EXPECT_EQ(key("JpegProgressive1"), S("1"));
    EXPECT_EQ(key("JpegProgressive2"), S("0"));
    EXPECT_EQ(key("JpegParamsApplied2"), S("1"));
    EXPECT_EQ(key("JpegParamsApplied0"), S("5"));
    EXPECT_EQ(key("JpegQuantum4"), S("33"));
    EXPECT_EQ(key("JpegQuantum"), S("60"));
}

TEST_F(PictMastTest, ReadOnlyAndThePublicationOptionsLockTheEditor)
{
    Image(2, 1, true, S("玄関"));
    Open(2);
    EXPECT_TRUE(window.RegisterButton()->isHidden());
    EXPECT_FALSE(window.Tool(S("ID_Open"))->isEnabled());
    EXPECT_FALSE(window.Tool(S("ID_DelFrame"))->isEnabled());
    EXPECT_FALSE(window.HpToggle()->isEnabled());
    // The record is still shown; closing asks nothing.
    EXPECT_EQ(window.CommentBox()->toPlainText(), S("玄関"));
    window.CommentBox()->setPlainText(S("x"));
    window.close();
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());

    for (const auto &[kokai, after, hp, member, hpOn, memberOn] :
         {std::tuple{2, 3, true, false, true, true}, std::tuple{0, 3, false, false, false, false}}) {
        cEstThumbsRequest r;
        r.bukkenNo = 7;
        r.ownerHandle = kPictOwner;
        r.kokai = kokai;
        r.afterKokai = after;
        ASSERT_TRUE(window.Show(r));
        TestSupport::Script().Expect(S("全て変更対象"), Mb::OK);
        Tick(window.AllDataBox());
        EXPECT_EQ(window.HpToggle()->isEnabled(), hp) << kokai;
        EXPECT_EQ(window.MemberToggle()->isEnabled(), member) << kokai;
        EXPECT_EQ(window.HpToggle()->isChecked(), hpOn) << kokai;
        EXPECT_EQ(window.MemberToggle()->isChecked(), memberOn) << kokai;
        EXPECT_EQ(window.MemberToggle()->text(), memberOn ? S("会　員") : S("一　般"));
        Tick(window.AllDataBox());
        window.close();
    }
}
