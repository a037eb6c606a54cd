// The one-value dialogs: font face, wrap columns and the rename dialog.
#include "core/AppContext.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cUpDown.h"
#include "ui/dColumnsSet.h"
#include "ui/dFontSet.h"
#include "ui/fRepear.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using TestSupport::click;
using TestSupport::whenShown;

// Feeds the dialog a fixed list of faces, so what these tests expect does not depend on the fonts
// installed on the machine.
class DialogFont : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda reads the member at each call, so a test may put another list in `faces` at
        // any time before it opens the dialog.
        dFontSet::SetFaceSource([this] { return faces; });
    }
    // The source holds a pointer to this fixture, which is destroyed after the test, so it must be
    // replaced before then.
    void TearDown() override { dFontSet::SetFaceSource({}); }
    // Deliberately unsorted, with one face marked by a half-width @ and one by a full-width ＠. The
    // dialog has to drop both marked faces and sort the other three.
    QStringList faces{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("@Noto Sans CJK JP"),
                      QStringLiteral("＠IPAGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Alpha")};
};

TEST_F(DialogFont, SelectsTheCurrentFaceThenTheFallbackThenTheFirst)
{
    const struct
    {
        // The second row differs from the listed face in case alone: it must match, and the caller
        // gets the list's spelling back. In the third row the current face is not listed, so the
        // fallback is taken; in the fourth neither is, which leaves Alpha, the first of the sorted
        // list.
        const char *font, *fallback, *selected;
    } cases[] = {
        {"IPAGothic", "Alpha", "IPAGothic"},
        {"ipagothic", "Alpha", "IPAGothic"},
        {"ＭＳ 明朝", "Noto Sans CJK JP", "Noto Sans CJK JP"},
        {"ＭＳ 明朝", "ＭＳ Ｐゴシック", "Alpha"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.font);
        QStringList listed;
        QString selected, sample;
        // Must be set up before OpenDlg, which returns only once the dialog is closed: the
        // callback runs inside that call. It copies what it sees into locals, which are compared
        // afterwards.
        whenShown(QStringLiteral("dFontSet"), [&](QWidget *dlg) {
            auto *list = dlg->findChild<QListWidget *>(QStringLiteral("ListView1"));
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            // With no current item this gives an empty text, so the comparison below fails instead
            // of a null pointer being followed.
            selected = list->currentItem() ? list->currentItem()->text() : QString();
            sample = dlg->findChild<QLabel *>(QStringLiteral("labSample"))->font().families().value(0);
            click(dlg, "cmdOk");
        });
        QString font = QString::fromUtf8(c.font);
        dFontSet dlg;
        EXPECT_EQ(dlg.OpenDlg(font, QString::fromUtf8(c.fallback)), 0);
        EXPECT_EQ(listed, (QStringList{QStringLiteral("Alpha"), QStringLiteral("IPAGothic"),
                                       QStringLiteral("Noto Sans CJK JP")}));
        EXPECT_EQ(selected, QString::fromUtf8(c.selected));
        EXPECT_EQ(sample, selected);
        EXPECT_EQ(font, selected);
    }
}

TEST_F(DialogFont, ClickedEntryCancelCloseBoxAndOkWithoutSelection)
{
    // Rows of the sorted list: Alpha, IPAGothic, Noto Sans CJK JP.
    auto sample = [](QWidget *dlg) {
        return dlg->findChild<QLabel *>(QStringLiteral("labSample"))->font().families().value(0);
    };
    auto list = [](QWidget *dlg) { return dlg->findChild<QListWidget *>(QStringLiteral("ListView1")); };
    // One variable goes through all the openings: the two that are left without OK must not change
    // it, although the first has already previewed another face.
    QString font = QStringLiteral("IPAGothic");
    QString shown;
    whenShown(QStringLiteral("dFontSet"), [&](QWidget *dlg) {
        TestSupport::clickCell(list(dlg), 0, 0);
        shown = sample(dlg);
        click(dlg, "cmdCancel");
    });
    dFontSet a;
    EXPECT_EQ(a.OpenDlg(font, {}), -1);
    EXPECT_EQ(shown, QStringLiteral("Alpha"));
    whenShown(QStringLiteral("dFontSet"), [](QWidget *dlg) { dlg->close(); });
    dFontSet b;
    EXPECT_EQ(b.OpenDlg(font, {}), -1);
    EXPECT_EQ(font, QStringLiteral("IPAGothic"));

    whenShown(QStringLiteral("dFontSet"), [&](QWidget *dlg) {
        TestSupport::clickCell(list(dlg), 2, 0);
        shown = sample(dlg);
        click(dlg, "cmdOk");
    });
    dFontSet c;
    EXPECT_EQ(c.OpenDlg(font, {}), 0);
    EXPECT_EQ(shown, QStringLiteral("Noto Sans CJK JP"));
    EXPECT_EQ(font, QStringLiteral("Noto Sans CJK JP"));

    // A Ctrl click takes the selection off the entry: OK then hands back the face the caller gave.
    font = QStringLiteral("IPAGothic");
    whenShown(QStringLiteral("dFontSet"), [&](QWidget *dlg) {
        TestSupport::clickCell(list(dlg), 0, 0);
        // The sample still shows Alpha after this, while OK returns IPAGothic: the result follows
        // the selection, not the last face previewed.
        TestSupport::clickCell(list(dlg), 0, 0, Qt::ControlModifier);
        EXPECT_TRUE(list(dlg)->selectedItems().isEmpty());
        shown = sample(dlg);
        click(dlg, "cmdOk");
    });
    dFontSet d;
    EXPECT_EQ(d.OpenDlg(font, {}), 0);
    EXPECT_EQ(shown, QStringLiteral("Alpha"));
    EXPECT_EQ(font, QStringLiteral("IPAGothic"));
}

TEST_F(DialogFont, NoFaceSaysSoAndOnlyCancelLeaves)
{
    // The only face is a marked one, so nothing is left to list, and the fallback passed below
    // cannot be selected either.
    faces = {QStringLiteral("@縦書き")};
    TestSupport::Script().Expect(QStringLiteral("選択可能なフォントが見つかりません"), Mb::OK);
    bool okEnabled = true;
    whenShown(QStringLiteral("dFontSet"), [&](QWidget *dlg) {
        // The flag starts as true, so the check after the dialog also fails if this callback never
        // ran.
        okEnabled = dlg->findChild<QPushButton *>(QStringLiteral("cmdOk"))->isEnabled();
        click(dlg, "cmdCancel");
    });
    QString font = QStringLiteral("Alpha");
    dFontSet dlg;
    EXPECT_EQ(dlg.OpenDlg(font, QStringLiteral("Alpha")), -1);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(font, QStringLiteral("Alpha"));
    EXPECT_EQ(TestSupport::Script().History().size(), 1);
}

TEST(DialogColumns, OpensWithTheCountAndReturnsTheChoice)
{
    enum Act { Ok, Untick, Type, TypeOk, Cancel, CloseBox };
    const struct
    {
        // A count of 0 opens with the box ticked and 1 in the disabled field; OK returns 0 again,
        // but unticking first returns the 1. Other counts are brought into 1 to 200: 250 becomes
        // 200 and -4 becomes 1.
        qint32 in;
        Act act;
        QString shown;
        bool ticked;
        short result;
        qint32 out;
    } cases[] = {
        {0, Ok, QStringLiteral("1"), true, 0, 0},         {250, Ok, QStringLiteral("200"), false, 0, 200},
        {-4, Ok, QStringLiteral("1"), false, 0, 1},       {0, Untick, QStringLiteral("1"), true, 0, 1},
        {12, Type, QStringLiteral("12"), false, -1, 12},  {12, CloseBox, QStringLiteral("12"), false, -1, 12},
        {12, TypeOk, QStringLiteral("12"), false, 0, 30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        QString shown;
        bool ticked = false, enabled = true;
        QPoint centre, screenCentre;
        whenShown(QStringLiteral("dColumnsSet"), [&](QWidget *dlg) {
            centre = dlg->geometry().center();
            screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
            auto *text = dlg->findChild<QLineEdit *>(QStringLiteral("Text1"));
            auto *check = dlg->findChild<QCheckBox *>(QStringLiteral("Check1"));
            // Text, tick and enabled state are read before the row's action, so they describe the
            // dialog as it opened, even in the row that unticks the box.
            shown = text->text();
            ticked = check->isChecked();
            enabled = text->isEnabled() && dlg->findChild<cUpDown *>(QStringLiteral("UpDown1"))->isEnabled();
            switch (c.act) {
            case Ok:
                click(dlg, "cmdOk");
                break;
            case Untick:
                // A check box reacts only over its indicator and label, so the click goes to the
                // left edge, where the indicator is; the middle of a wide box could miss both.
                QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
                click(dlg, "cmdOk");
                break;
            case Type:
            case TypeOk:
                // Without the selection the digits would join the 12 already there instead of
                // replacing it.
                text->selectAll();
                QTest::keyClicks(text, QStringLiteral("30"));
                if (c.act == TypeOk) {
                    click(dlg, "cmdOk");
                    break;
                }
                // Ticking after typing disables the field; the cancel that follows must drop both
                // changes and leave the caller's 12.
                TestSupport::tick(check);
                EXPECT_FALSE(text->isEnabled());
                click(dlg, "cmdCancel");
                break;
            case Cancel:
                click(dlg, "cmdCancel");
                break;
            case CloseBox:
                dlg->close();
                break;
            }
        });
        qint32 n = c.in;
        dColumnsSet dlg;
        EXPECT_EQ(dlg.OpenDlg(n), c.result);
        // Centred on the screen at its laid-out size.
        EXPECT_LE((centre - screenCentre).manhattanLength(), 4) << centre.x() << ',' << centre.y();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ticked, c.ticked);
        EXPECT_EQ(enabled, !c.ticked);
        // The caller's number changes only when the result is 0; after -1 it must still be the one
        // passed in.
        EXPECT_EQ(n, c.result == 0 ? c.out : c.in);
    }
}

TEST(DialogRename, RefusesForbiddenCharactersAndReturnsTheRightName)
{
    enum Act { Set, Enter, Back, CloseBox };
    const struct
    {
        // An empty name, one with spaces at its ends and the unchanged old name are all accepted
        // as typed. A refused or abandoned name gives the old one back, never the suggestion the
        // box opened with.
        const char *typed;
        Act act;
        bool refused;
        const char *result;
    } cases[] = {
        {"新しい名前", Set, false, "新しい名前"},
        {" 空白付き ", Enter, false, " 空白付き "},
        {"", Set, false, ""},
        {"旧名", Set, false, "旧名"},
        {"a\tb", Set, true, "旧名"},
        {"a:b", Enter, true, "旧名"},
        {"編集後", Back, false, "旧名"},
        {"編集後", CloseBox, false, "旧名"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.refused)
            TestSupport::Script().Expect(QStringLiteral("使用できない記号が含まれています。"), Mb::OK);
        bool stillOpen = false;
        whenShown(QStringLiteral("fRepear"), [&](QWidget *dlg) {
            EXPECT_EQ(dlg->findChild<QLineEdit *>(QStringLiteral("TxMoto"))->text(), QStringLiteral("旧名"));
            auto *box = dlg->findChild<QLineEdit *>(QStringLiteral("TxRepear"));
            EXPECT_EQ(box->text(), QStringLiteral("提案"));
            box->setFocus();
            box->selectAll();
            // Empties the box in the rows that type nothing too; otherwise the empty name would be
            // tested with the suggestion still in place.
            QTest::keyClick(box, Qt::Key_Delete);
            // The Tab key moves on, so a tab reaches the box only by a paste.
            const QString typed = QString::fromUtf8(c.typed);
            if (typed.contains(u'\t')) {
                QApplication::clipboard()->setText(typed);
                QTest::keySequence(box, QKeySequence::Paste);
            } else {
                TestSupport::TypeText(box, typed);
            }
            // The box itself takes forbidden characters; they are refused only when the name is
            // submitted.
            EXPECT_EQ(box->text(), typed);
            switch (c.act) {
            case Set:
                // A refused name leaves the dialog open, so only the accepted rows use the click
                // that goes with closing.
                if (c.refused)
                    click(dlg, "pbSet");
                else
                    TestSupport::clickToClose(dlg, "pbSet");
                break;
            case Enter:
                // Return submits like the button: it accepts the name with spaces and refuses the
                // one with a colon.
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Back:
                click(dlg, "ssBack");
                break;
            case CloseBox:
                dlg->close();
                break;
            }
            if (c.refused) {
                // The message has been answered by now. The dialog must still be up with the typed
                // text kept for correction, and going back is what lets SubLoad return.
                stillOpen = dlg->isVisible();
                EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
                click(dlg, "ssBack");
            }
        });
        fRepear dlg;
        EXPECT_EQ(dlg.SubLoad(QStringLiteral("旧名"), QStringLiteral("提案")), QString::fromUtf8(c.result));
        EXPECT_EQ(stillOpen, c.refused);
        if (c.refused) {
            // The history is read from its end because the rows share one test, and the second
            // refusal follows the first.
            const auto &seen = TestSupport::Script().History().last();
            EXPECT_EQ(seen.text, QStringLiteral("使用できない記号が含まれています。\n/\\*<>$,:?|'[]!#()\""));
            EXPECT_EQ(seen.title, QStringLiteral("使用不可"));
            EXPECT_EQ(Mb::IconOf(seen.style), int(Mb::Critical));
        }
    }
}

TEST(DialogRename, CaptionStaysAndWidthIsForOneOpening)
{
    // Sets the divisor for the width given below: 7215 / 15 = 481 pixels.
    gPixelUnit = 15;
    fRepear dlg;
    int designed = 0, wide = 0, boxWide = 0, after = 0;
    QString caption;
    whenShown(QStringLiteral("fRepear"), [&](QWidget *w) {
        // The first opening, before any width is set, supplies the width that the third must
        // return to.
        designed = w->width();
        click(w, "ssBack");
    });
    dlg.SubLoad(QStringLiteral("a"), QStringLiteral("b"));
    // The same dialog object is opened twice after these two calls: the caption must show both
    // times, the width only the first time.
    dlg.SetFormCaption(QStringLiteral("検索条件タイトル変更"));
    dlg.SetFormWidth(QStringLiteral("7215"));
    whenShown(QStringLiteral("fRepear"), [&](QWidget *w) {
        wide = w->width();
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("TxMoto"));
        // The right edge of the box, expected 20 pixels short of the window's: 461 for a width of
        // 481. The box has to stretch with the window.
        boxWide = box->x() + box->width();
        caption = w->windowTitle();
        click(w, "ssBack");
    });
    dlg.SubLoad(QStringLiteral("a"), QStringLiteral("b"));
    whenShown(QStringLiteral("fRepear"), [&](QWidget *w) {
        after = w->width();
        // Joins the titles of both openings, so one comparison at the end shows that the caption
        // lasted.
        caption += u'|' + w->windowTitle();
        click(w, "ssBack");
    });
    dlg.SubLoad(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(wide, 7215 / 15);
    EXPECT_EQ(boxWide, wide - 20);
    EXPECT_EQ(after, designed);
    EXPECT_EQ(caption, QStringLiteral("検索条件タイトル変更|検索条件タイトル変更"));
}

} // namespace
