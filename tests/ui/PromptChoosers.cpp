/*
 * Checks the program's message, input, file, folder and colour choosers in two ways. Calls through
 * Prompt, cFolderDialog and cChooseColor are answered by the test script, which records what was
 * asked and which answers were left over. Calls on a QtPrompt object open real Qt dialogs, and
 * these block the test until they close, so the keys or checks for a dialog are queued with
 * onNextModal or typeName before the call that opens it. The save dialog uses both: its name is
 * typed into the real window, while its overwrite question goes to the script.
 */
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "core/cWaitCursor.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/QtPrompt.h"
#include "ui/cChooseColor.h"
#include "ui/cFolderDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
// Runs f on the modal window that opens next.
void onNextModal(std::function<void(QWidget *)> f)
{
    // The timer can fire once an event loop runs, which here is the loop of the dialog that the
    // caller opens next; so this has to be called before the blocking call. f is captured by value
    // because this function has returned by then.
    QTimer::singleShot(0, [f] {
        // The dialog may not be up yet when the timer fires, so this keeps handling events until
        // there is a modal window. f then has to close that window, or the call that opened it
        // does not return.
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        f(QApplication::activeModalWidget());
    });
}

// In the file dialog that opens next: the file type of that caption chosen from its list (none: the first stays),
// the name typed into its name box and Enter pressed, as often as asked; whether the dialog was still open after
// each Enter is reported.
void typeName(const QString &name, int enters, QList<bool> *open, const QString &type)
{
    // Captured by value, since the strings passed in may be gone when the dialog opens. The
    // pointer open is copied too, but not its list, which must outlive the dialog.
    onNextModal([=](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        if (!type.isEmpty()) {
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            // The start of the caption is enough: "Adobe PDF" finds the entry for "Adobe
            // PDFファイル(*.pdf)". The full text of that entry is then what gets chosen.
            const int at = types->findText(type, Qt::MatchStartsWith);
            ASSERT_GE(at, 0) << type.toStdString();
            TestSupport::chooseInList(types, types->itemText(at));
        }
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->clear();
        TestSupport::TypeText(edit, name);
        // The name box's completion list takes an Enter of its own.
        if (QCompleter *c = edit->completer(); c && c->popup()->isVisible())
            c->popup()->hide();
        // The loop does not stop when the dialog closes, so enters should be just the number
        // needed: one for a plain save, two when the first overwrite question is answered No.
        for (int i = 0; i < enters; ++i) {
            QTest::keyClick(edit, Qt::Key_Return);
            *open << dialog->isVisible();
        }
        // A dialog that refused the name is closed here, so that the waiting ChooseSaveFile
        // returns and the test can fail on its result instead of hanging.
        if (dialog->isVisible())
            dialog->reject();
    });
}
} // namespace

TEST(PromptChoosers, ScriptAnswersWhatItExpectsAndReportsTheRest)
{
    // Part of the message is enough to match: this text is found inside "物件を削除しますか？".
    TestSupport::Script().Expect(QStringLiteral("削除しますか"), Mb::Yes);
    EXPECT_EQ(Prompt::MsgBox(QStringLiteral("物件を削除しますか？"), Mb::YesNo | Mb::Question | Mb::DefaultButton2),
              Mb::Yes);
    // The next question has no scripted answer on purpose. It gets the answer of its default
    // button, here the second of Yes and No, and is listed as unexpected.
    TestSupport::AllowUnexpectedPrompts();
    EXPECT_EQ(Prompt::MsgBox(QStringLiteral("保存しますか？"), Mb::YesNo | Mb::DefaultButton2), Mb::No);
    ASSERT_EQ(TestSupport::Script().Unexpected().size(), 1);
    EXPECT_EQ(TestSupport::Script().Unexpected()[0].text, QStringLiteral("保存しますか？"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST(PromptChoosers, MessageBoxFollowsTheStyle)
{
    // The style is a sum of a button set, an icon and a default button. Here the second of Yes, No
    // and Cancel is the default, so No, while Esc belongs to Cancel. The box is only built, not
    // shown.
    auto box = QtPrompt::BuildMessageBox(QStringLiteral("本文"), Mb::YesNoCancel | Mb::Exclamation | Mb::DefaultButton2,
                                         QStringLiteral("題名"), nullptr);
    const QList<QAbstractButton *> buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("題名"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(box->escapeButton()->text(), QStringLiteral("キャンセル"));

    struct Case
    {
        // Esc gives Cancel's part to the button that stands in for it: No for Yes/No, OK for a
        // lone OK, Abort for Abort/Retry/Ignore. Return takes the default button, which is the
        // first one when the style names none, as in the OKCancel row.
        int style;
        Qt::Key key;
        int answer;
    } cases[] = {
        {Mb::YesNo | Mb::Question, Qt::Key_Escape, Mb::No},
        {Mb::OKOnly, Qt::Key_Escape, Mb::OK},
        {Mb::AbortRetryIgnore, Qt::Key_Escape, Mb::Abort},
        {Mb::YesNo | Mb::DefaultButton2, Qt::Key_Return, Mb::No},
        {Mb::YesNoCancel | Mb::DefaultButton3, Qt::Key_Return, Mb::Cancel},
        {Mb::OKCancel, Qt::Key_Return, Mb::OK},
    };
    QtPrompt prompt;
    for (const Case &c : cases) {
        onNextModal([key = c.key](QWidget *w) { QTest::keyClick(w, key); });
        EXPECT_EQ(prompt.MsgBox(QStringLiteral("確認"), c.style, QStringLiteral("題名")), c.answer) << c.style;
    }
}

// A question asked in the middle of a command that shows the wait cursor: the user answers it under the normal
// pointer, and the command goes on under the wait cursor.
TEST(PromptChoosers, TheBoxesAreAnsweredUnderTheNormalPointer)
{
    QtPrompt prompt;
    // Two wait cursors are nested because Qt stacks override cursors: lifting just one would still
    // leave the user with the wait pointer.
    const cWaitCursor command;
    const cWaitCursor inner;
    QList<bool> busy;
    const auto answer = [&busy](Qt::Key key) {
        onNextModal([&busy, key](QWidget *w) {
            // Read while the box is up; true would mean that some override cursor is still in
            // force.
            busy << (QGuiApplication::overrideCursor() != nullptr);
            QTest::keyClick(w, key);
        });
    };
    answer(Qt::Key_Return);
    EXPECT_EQ(prompt.MsgBox(QStringLiteral("チラシのテンプレートがありません。"), Mb::OKOnly, QStringLiteral("題名")),
              Mb::OK);
    answer(Qt::Key_Escape);
    // A cancelled input is nullopt, which a caller can tell from an empty text that was accepted;
    // the cancelled file chooser below gives an empty result instead.
    EXPECT_EQ(prompt.InputBox(QStringLiteral("名称"), QStringLiteral("題名"), QString()), std::nullopt);
    answer(Qt::Key_Escape);
    EXPECT_TRUE(prompt.ChooseOpenFile(QStringLiteral("開く"), gAppPath, QStringLiteral("*.*")).isEmpty());
    // Three entries also prove that each of the three boxes really opened.
    EXPECT_EQ(busy, (QList<bool>{false, false, false}));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST(PromptChoosers, FilterAndColourConversions)
{
    // The filter is caption and pattern in turn, split by bars. A caption that already shows its
    // pattern does not get it twice, "画像" gets "(*.jpg *.bmp)" added with the semicolon turned
    // into a space, and *.* becomes *, which also matches names without a dot.
    EXPECT_EQ(QtPrompt::QtFilter(QStringLiteral("CSVファイル (*.csv)|*.csv|画像|*.jpg;*.bmp|すべて (*.*)|*.*")),
              QStringLiteral("CSVファイル (*.csv);;画像 (*.jpg *.bmp);;すべて (*)"));
    // A text without a bar has no pairs to split and passes through unchanged.
    EXPECT_EQ(QtPrompt::QtFilter(QStringLiteral("CSV (*.csv)")), QStringLiteral("CSV (*.csv)"));

    QtPrompt prompt;
    QList<quint32> custom;
    for (int i = 0; i < 16; ++i)
        custom << cChooseColor::GrayShade(15 - i);
    custom[3] = 0x0000FF; // red
    onNextModal([](QWidget *w) {
        auto *dlg = qobject_cast<QColorDialog *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->currentColor(), QColor(0x12, 0x34, 0x56));
        EXPECT_EQ(QColorDialog::customColor(3), QColor(255, 0, 0));
        // Qt keeps the custom colours in slots shared by its colour dialogs, not in this one. A
        // slot changed here has to come back in the caller's list, which is both input and output:
        // slot 4 returns as 0xFF0000.
        QColorDialog::setCustomColor(4, QColor(0, 0, 255));
        dlg->setCurrentColor(QColor(1, 2, 3));
        dlg->accept();
    });
    // Colours are numbers with red in the lowest byte: 0x563412 opens the dialog on red 0x12,
    // green 0x34, blue 0x56, and the chosen QColor(1, 2, 3) comes back as 0x030201.
    const auto chosen = prompt.ChooseColor(0x563412, custom, QStringLiteral("色の設定"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, 0x030201u);
    EXPECT_EQ(custom[4], 0xFF0000u);
    EXPECT_EQ(custom[0], 0xFFFFFFu);
}

TEST(PromptChoosers, FolderBrowserGoesThroughTheChooser)
{
    const QString a = gAppPath + QStringLiteral("backup"), b = gAppPath + QStringLiteral("保存先");
    QDir().mkpath(a);
    QDir().mkpath(b);
    cFolderDialog dlg;
    EXPECT_EQ(dlg.RootFolderID(), 0);
    // A root given as a path replaces the one given by number, and the id then reads -1.
    dlg.SetRootFolderPath(gAppPath);
    EXPECT_EQ(dlg.RootFolderID(), -1);
    dlg.SetFolderPath(a);
    // This folder was not created, so the call is ignored and the path set before it stays.
    dlg.SetFolderPath(gAppPath + QStringLiteral("missing"));
    EXPECT_EQ(dlg.FolderPath(), a);
    dlg.SetDialogCaption(QStringLiteral("売買のバックアップデータベースを保存"));
    dlg.SetDialogStyle(772);

    // The script matches part of the dialog's caption and answers with the folder to choose.
    TestSupport::Script().ExpectText(QStringLiteral("バックアップデータベースを保存"), b);
    EXPECT_TRUE(dlg.FolderBrowse());
    EXPECT_EQ(dlg.FolderPath(), b);
    EXPECT_EQ(dlg.FolderDisplayName(), QStringLiteral("保存先"));
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().text, a); // opened on the current folder

    // The script's word for a cancelled chooser. The path and the display name must both stay
    // those of the last folder chosen.
    TestSupport::Script().ExpectText(QStringLiteral("バックアップデータベースを保存"), QStringLiteral("<cancel>"));
    EXPECT_FALSE(dlg.FolderBrowse());
    EXPECT_EQ(dlg.FolderPath(), b);
    EXPECT_EQ(dlg.FolderDisplayName(), QStringLiteral("保存先"));
}

TEST(PromptChoosers, ColourDialogKeepsTheCustomColoursInTheFile)
{
    const QString file = gAppPath + QStringLiteral("B_system/B_SysInf.ini");
    QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    // The file names one slot out of sixteen, so the other fifteen have to come from the default
    // greys.
    TestSupport::WriteBytes(file, "[ChooseColor]\r\nCustColor(3)=255\r\n");
    cChooseColor cc;
    cc.SetFileName(file);
    cc.SetFlags(3);
    cc.SetColor(0x00FF00);
    TestSupport::Script().ExpectText(QStringLiteral("色の設定"), QStringLiteral("<cancel>"));
    // Cancelling keeps the colour as it was, yet the custom colours are still written to the file.
    EXPECT_FALSE(cc.ShowColor(nullptr, false));
    EXPECT_EQ(cc.Color(), 0x00FF00u);
    const QList<quint32> custom = cc.CustColors();
    EXPECT_EQ(custom[3], 255u);
    EXPECT_EQ(custom[0], 0xFFFFFFu);
    EXPECT_EQ(custom[15], 0x0F0F0Fu);
    const QStringList lines = IniFile::ReadSection(file, QStringLiteral("ChooseColor"));
    // The line that was there stays first and is not doubled; the fifteen missing slots are added.
    // Values are decimal: 16777215 is 0xFFFFFF, the white of slot 0, and 986895 is 0x0F0F0F, the
    // darkest grey in slot 15.
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[0], QStringLiteral("CustColor(3)=255"));
    EXPECT_TRUE(lines.contains(QStringLiteral("CustColor(0)=16777215")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CustColor(15)=986895")));

    // The scripted answer is the colour's number as text, in the same byte order as Color().
    TestSupport::Script().ExpectText(QStringLiteral("色の設定"), QStringLiteral("0x123456"));
    EXPECT_TRUE(cc.ShowColor(nullptr, false));
    EXPECT_EQ(cc.Color(), 0x123456u);

    // Without a file name: the message, no chooser, nothing written.
    cChooseColor none;
    TestSupport::Script().Expect(QStringLiteral("パラメータが不足しています"), Mb::OK);
    EXPECT_FALSE(none.ShowColor(nullptr, false));
    // The mask keeps the icon part of the style, so the buttons and the default do not affect the
    // comparison.
    EXPECT_EQ(TestSupport::Script().History().last().style & 0x70, int(Mb::Critical));
}

TEST(PromptChoosers, TheFileListSpeaksJapaneseAndShowsItsColumnsWhole)
{
    const QString dir = gAppPath + QStringLiteral("B_Output/");
    QDir().mkpath(dir + QStringLiteral("取込済み"));
    TestSupport::WriteBytes(dir + QStringLiteral("bukken.csv"), QByteArray(145, 'a'));
    TestSupport::WriteBytes(dir + QStringLiteral("report.pdf"), QByteArray(3000, 'a'));
    // What each file's row reads, by column: size, kind, and a date of the Japanese form.
    struct Row
    {
        // A size under 1024 is given in bytes; 3000 / 1024 is 2.93, shown as 2.9 KB. A folder has
        // no size, and a file's kind is its extension in capitals.
        const char *name, *size, *kind;
    } rows[] = {{"取込済み", "", "フォルダー"},
                {"bukken.csv", "145 バイト", "CSV ファイル"},
                {"report.pdf", "2.9 KB", "PDF ファイル"}};
    // Capturing by reference is sound here because ChooseOpenFile below does not return until the
    // dialog has closed, so rows and dir are still alive.
    onNextModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        QAbstractItemModel *m = view->model();
        const QModelIndex root = view->rootIndex();
        // The file model reads the folder in the background, so the rows are waited for before any
        // of them is looked up.
        QTRY_COMPARE(m->rowCount(root), 3);
        for (const Row &r : rows) {
            // By default match returns no more than one hit, so a size of 1 means that the name
            // was found, not that it is unique.
            const QModelIndexList found = m->match(m->index(0, 0, root), Qt::DisplayRole, QString::fromUtf8(r.name));
            ASSERT_EQ(found.size(), 1) << r.name;
            const int row = found[0].row();
            EXPECT_EQ(m->index(row, 1, root).data().toString(), QString::fromUtf8(r.size)) << r.name;
            EXPECT_EQ(m->index(row, 2, root).data().toString(), QString::fromUtf8(r.kind)) << r.name;
            const QString date = m->index(row, 3, root).data().toString();
            // The form alone is checked, since the time itself is that of the run: four digits for
            // the year, two for each other part.
            EXPECT_TRUE(
                QRegularExpression(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d$")).match(date).hasMatch())
                << date.toStdString();
        }
        // No column cuts its texts short at the dialog's first size (a cell's text has the focus frame's margin
        // and a pixel on each side).
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        // The header sizes its columns to their contents in a queued pass after the rows arrive.
        const auto whole = [&] {
            // Columns start at 1, so size, kind and date are measured and the name column is left
            // out.
            for (int row = 0; row < m->rowCount(root); ++row)
                for (int c = 1; c < 4; ++c)
                    if (view->header()->sectionSize(c) <
                        view->fontMetrics().horizontalAdvance(m->index(row, c, root).data().toString()) + margins)
                        return false;
            return true;
        };
        QTRY_VERIFY(whole());
        for (int row = 0; row < m->rowCount(root); ++row)
            for (int c = 1; c < 4; ++c) {
                const QString text = m->index(row, c, root).data().toString();
                EXPECT_GE(view->header()->sectionSize(c), view->fontMetrics().horizontalAdvance(text) + margins)
                    << text.toStdString();
            }
        // Ends the wait in ChooseOpenFile, whose empty result is then checked.
        dialog->reject();
    });
    QtPrompt prompt;
    // The bar at the end of the filter closes the last pair and must not produce an empty file
    // type.
    EXPECT_TRUE(prompt.ChooseOpenFile(QString(), dir, QStringLiteral("すべてのファイル (*.*)|*.*|")).isEmpty());
}

// A name typed without its extension is saved with the filter's, and the overwrite question is asked for that file.
TEST(PromptChoosers, TheSaveDialogAddsTheExtensionBeforeItAsksToOverwrite)
{
    const QString dir = gAppPath + QStringLiteral("output/");
    QDir().mkpath(dir);
    TestSupport::WriteBytes(dir + QStringLiteral("a.set"), "old");
    QtPrompt prompt;
    const QString filter = QStringLiteral("setファイル (*.set)|*.set|");
    QList<bool> open;
    // The same question is expected twice and answered in this order: No leaves the dialog open
    // for another try, Yes lets the save go on. The message names a.set though only "a" is typed,
    // so the extension has to be added before the file is looked for.
    TestSupport::Script().Expect(QStringLiteral("a.set は既に存在します。"), Mb::No);
    TestSupport::Script().Expect(QStringLiteral("a.set は既に存在します。"), Mb::Yes);
    typeName(QStringLiteral("a"), 2, &open, {});
    EXPECT_EQ(prompt.ChooseSaveFile(QStringLiteral("出力設定ファイルを保存"), dir, filter),
              dir + QStringLiteral("a.set"));
    // Open after the first Enter, closed after the second.
    EXPECT_EQ(open, (QList<bool>{true, false}));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    // The question carries the caption of the save dialog it was asked from.
    EXPECT_EQ(TestSupport::Script().History().last().title, QStringLiteral("出力設定ファイルを保存"));

    // A new name asks nothing; a name with the extension keeps it.
    const qsizetype asked = TestSupport::Script().History().size();
    open.clear();
    typeName(QStringLiteral("b"), 1, &open, {});
    EXPECT_EQ(prompt.ChooseSaveFile(QStringLiteral("保存"), dir, filter), dir + QStringLiteral("b.set"));
    typeName(QStringLiteral("c.set"), 1, &open, {});
    EXPECT_EQ(prompt.ChooseSaveFile(QStringLiteral("保存"), dir, filter), dir + QStringLiteral("c.set"));
    // Neither b.set nor c.set exists, so the number of questions asked so far has not changed.
    EXPECT_EQ(TestSupport::Script().History().size(), asked);
}

// A typed extension is the user's, whether the file types name it or not: only a name without one gets the chosen
// type's; the overwrite question names the file as typed.
TEST(PromptChoosers, TheSaveDialogKeepsATypedExtension)
{
    const QString dir = gAppPath + QStringLiteral("B_Temp/");
    QDir().mkpath(dir);
    // JPEG stands first, so it is the type in force in the cases that choose none.
    const QString filter =
        QStringLiteral("JPEGファイル(*.jpg)|*.jpg|Adobe PDFファイル(*.pdf)|*.pdf|拡張メタファイル(*.emf)|*.emf");
    const struct
    {
        // An empty type leaves the first file type chosen. "page" becomes page.pdf under Adobe
        // PDF, but page.bmp stays page.bmp there; page.EMF keeps its capitals, and ".2024" counts
        // as an extension although no file type has it.
        const char *typed, *type, *saved;
    } cases[] = {
        {"page.bmp", "", "page.bmp"},          {"page", "", "page.jpg"},     {"page", "Adobe PDF", "page.pdf"},
        {"page.bmp", "Adobe PDF", "page.bmp"}, {"page.EMF", "", "page.EMF"}, {"見積.2024", "", "見積.2024"},
    };
    QtPrompt prompt;
    QList<bool> open;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        typeName(QString::fromUtf8(c.typed), 1, &open, QString::fromUtf8(c.type));
        // Compared as std::string so that a failure prints the names readably.
        EXPECT_EQ(prompt.ChooseSaveFile(QStringLiteral("ファイル名を指定してください"), dir, filter).toStdString(),
                  (dir + QString::fromUtf8(c.saved)).toStdString());
    }
    // page.bmp was chosen twice above without a question: the chooser returns a path and creates
    // no file. The file is therefore written by hand before the overwrite question can be tried.
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
    TestSupport::WriteBytes(dir + QStringLiteral("page.bmp"), "old");
    TestSupport::Script().Expect(QStringLiteral("page.bmp は既に存在します。"), Mb::Yes);
    typeName(QStringLiteral("page.bmp"), 1, &open, {});
    EXPECT_EQ(prompt.ChooseSaveFile(QStringLiteral("ファイル名を指定してください"), dir, filter),
              dir + QStringLiteral("page.bmp"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}
