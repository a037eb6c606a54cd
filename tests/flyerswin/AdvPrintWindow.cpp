// The flyer printing window as a user meets it: opening, category and title questions, places, pictures, the
// print and preview hand-over, the property list, the template frames and the selection files.
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cPagedQuery.h"
#include "flyers/cAdvTemplate.h"
#include "flyers/mAdvPrint.h"
#include "flyers/windows/AdvPrintPlaces.h"
#include "flyers/windows/fAdvPrint.h"
#include "flyers/windows/fAdvView.h"
#include "print/windows/cPrintPreview.h"
#include "print/windows/dPrintProgress.h"
#include "search/cSrchFormState.h"
#include "search/mSrchProfile.h"
#include "search/windows/cSavedSearches.h"
#include "support/KeyWalk.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/QtPrompt.h"
#include "ui/cGridView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using TestSupport::S;
using TestSupport::Script;

namespace {
struct Handed
{
    qint32 frameType = -1, category = -1;
    QStringList contents;
    QString title, deadline;
    qint16 advMode = -1, printType = -1, printDate = -1;
};

class RecordingView : public fAdvView
{
public:
    explicit RecordingView(Handed &h) : m_h(h) {}
    void Document_Print(qint32 f, qint32 c, const QStringList &l, const QString &t, const QString &d, qint16 pd,
                        qint16 pt, qint16) override
    {
        m_h = Handed{f, c, l, t, d, AdvMode(), pt, pd};
    }

private:
    Handed &m_h;
};

class TestAdvPrint : public fAdvPrint
{
public:
    Handed handed;
    QList<qint32> opened;
    qint32 masterHandle = -1; // what opening the property master answers
    QPointer<fAdvView> view;
    bool realView = false; // the preview window itself, which draws and prints the page

protected:
    fAdvView *makeView() override
    {
        view = realView ? new fAdvView : new RecordingView(handed);
        return view;
    }
    qint32 showSingle(qint32 number) override
    {
        opened << number;
        return masterHandle;
    }
};

struct FakeSavedSearches : IEstSavedSearches
{
    QString query;
    QString ChooseSavedSearch(const QString &) override { return query; }
};

class AdvPrint : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    TestAdvPrint *w = nullptr;

    void TearDown() override
    {
        if (w) {
            Script().Expect(S("タイトルが変更されています"), Mb::No, true);
            w->close();
        }
        QApplication::processEvents();
        EstNeighbours().savedSearches = nullptr;
        gBCodeMode = 0;
        mAdvPrint::SetBeforeRenameHook({});
    }
    void Store(qint32 no, int kind, double price = 0, const QString &station = {})
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 物件コード, 種別, 物件分類, 物件名, 価格, 種目, 駅名) "
                     "VALUES (?, ?, ?, 0, ?, ?, ?, ?)"),
                   {no, QStringLiteral("A%1").arg(no), kind, QStringLiteral("物件%1").arg(no), price, S("マンション"),
                    station});
        for (int i = 0; i < 4; ++i) {
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            db.Execute(
                S("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?, ?, '', -1, '円')"),
                {no, i});
        }
    }
    void Open(int kind)
    {
        gCurrentSyubetu = kind;
        w = new TestAdvPrint;
        w->Form_Load();
        QApplication::processEvents();
    }
    // A header click on the list's column of that field, as the user makes it.
    void HeaderClick(const QString &field)
    {
        cGridView *grid = w->Grid();
        QHeaderView *header = grid->horizontalHeader();
        const int logical = grid->LogicalOf(grid->ColIndex(field));
        ASSERT_GE(logical, 0) << field.toStdString();
        grid->ShowCell(1, grid->ColIndex(field));
        QApplication::processEvents();
        const QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // A point on the list's row (from 1), scrolled into view.
    QPoint RowPoint(int row)
    {
        cGridView *grid = w->Grid();
        const int col = grid->ColIndex(S("物件番号"));
        grid->ShowCell(row, col);
        return grid->visualRect(grid->model()->index(row - 1, grid->LogicalOf(col))).center();
    }
    // A user's double-click comes as a click followed by the double-click event.
    static void DoubleClick(QWidget *on, QPoint at)
    {
        QTest::mouseClick(on, Qt::LeftButton, {}, at);
        QTest::mouseDClick(on, Qt::LeftButton, {}, at);
    }
    // A click on the small preview of layout t at a point of its page, in millimetres.
    void ClickPreview(int t, double xMm, double yMm)
    {
        auto *preview = w->findChild<cPrintPreview *>(QStringLiteral("VsPreview(%1)").arg(t));
        QApplication::processEvents();
        const QRect page = preview->PageRect(0);
        const double perTwip = page.width() / preview->Document()->PageWidth();
        const QPoint at(page.left() + qRound(xMm * 56.7 * perTwip), page.top() + qRound(yMm * 56.7 * perTwip));
        QTest::mouseMove(preview->viewport(), at);
        QTest::mouseClick(preview->viewport(), Qt::LeftButton, {}, at);
    }
    // A button pressed as the user presses it.
    void Press(const QString &name)
    {
        QPushButton *b = w->W<QPushButton>(name);
        ASSERT_TRUE(b) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void Tab(int t)
    {
        auto *bar = w->W<QTabBar>(u"TabStrip1"_qs);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(t - 1).center());
        ASSERT_EQ(bar->currentIndex(), t - 1);
    }
    void Mode(int i) { Tick(w->W<QRadioButton>(QStringLiteral("optAdvMode(%1)").arg(i))); }
    // A click on the box or the round button itself, as the user makes it.
    static void Tick(QAbstractButton *b)
    {
        QStyleOptionButton option;
        option.initFrom(b);
        const bool radio = qobject_cast<QRadioButton *>(b);
        const QRect r = b->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, b);
        QTest::mouseClick(b, Qt::LeftButton, {}, r.center());
    }
    // The entry at that row chosen from the opened list.
    static void Choose(QComboBox *combo, int row)
    {
        ASSERT_EQ(combo->findText(combo->itemText(row)), row) << combo->objectName().toStdString();
        TestSupport::chooseInList(combo, combo->itemText(row));
    }
    void Type(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
    }
    void Enter(QLineEdit *box)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
    }
    void Template(const char *name, int n, const QByteArray &company)
    {
        const QString folder = gAppPath + u"B_Adv/"_qs + S(name) + u'/' + QString::number(n) + u'/';
        QDir().mkpath(folder);
        TestSupport::WriteBytes(folder + u"Company.txt"_qs, company);
    }
};

TEST_F(AdvPrint, AWrongStoredKindOpensOnKindZeroInTemplateModeAndTheWindowKeepsItsSize)
{
    Script().Expect(S("種別データが異常です。"), Mb::OK);
    Open(7);
    ASSERT_FALSE(Script().Texts().isEmpty());
    EXPECT_EQ(Script().Texts().first(), S("種別データが異常です。『売一戸建』で表示します。"));
    EXPECT_EQ(Script().History().first().title, S("チラシ印刷"));
    EXPECT_EQ(w->mSyubetu, 0);
    EXPECT_TRUE(w->W<QRadioButton>(u"optCategory(0)"_qs)->isChecked());
    EXPECT_EQ(w->W<QComboBox>(u"cmbSyubetu"_qs)->currentIndex(), 0);
    EXPECT_EQ(w->W<QTabBar>(u"TabStrip1"_qs)->currentIndex(), 0);
    EXPECT_TRUE(w->TemplateMode());
    EXPECT_FALSE(w->W<QRadioButton>(u"optAdvMode(0)"_qs)->isVisible());
    // No template folder: B_Adv is made and テンプレート cannot be chosen.
    EXPECT_TRUE(QFileInfo(gAppPath + u"B_Adv"_qs).isDir());
    EXPECT_FALSE(w->W<QRadioButton>(u"optAdvMode(1)"_qs)->isEnabled());
    w->resize(800, 600);
    EXPECT_EQ(w->size(), QSize(1000, 700));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(AdvPrint, WithoutATemplateTheTemplatePageSaysSoInsteadOfPrintingBlank)
{
    Open(0);
    w->show();
    ASSERT_TRUE(w->TemplateMode());
    for (int command : {0, 1}) {
        Script().Expect(S("チラシのテンプレートがありません。"), Mb::OK);
        Press(QStringLiteral("pbCommand(%1)").arg(command));
        EXPECT_TRUE(Script().Unused().isEmpty()) << command;
        EXPECT_FALSE(w->view) << command;
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(Script().History().last().title, S("チラシ印刷"));
    // The standard pages need no template.
    Tab(2);
    Mode(0);
    Press(QStringLiteral("pbCommand(%1)").arg(0));
    EXPECT_TRUE(w->view);
    EXPECT_EQ(w->handed.frameType, 1);
    delete w->view;
}

TEST_F(AdvPrint, TheCategorySwitchAsksBeforeClearingAndTheTitleBeforeItIsLost)
{
    Store(12, 1);
    QDir().mkpath(gAppPath + u"B_system"_qs);
    Open(1);
    Tab(2);
    Mode(0);
    QLineEdit *box = w->Box(2, 0);
    Type(box, u"12"_qs);
    Enter(box);
    EXPECT_EQ(box->property("Tag").toString(), u"1,12"_qs);

    auto *business = w->W<QRadioButton>(u"optCategory(1)"_qs);
    Script().Expect(S("事業用のチラシ印刷編集に移動します。"), Mb::No);
    Tick(business);
    EXPECT_EQ(Script().Texts().last(),
              S("事業用のチラシ印刷編集に移動します。\r\n居住用のデータはクリアします。よろしいですか？"));
    EXPECT_EQ(Script().History().last().title, S("チラシ印刷編集"));
    EXPECT_TRUE(w->W<QRadioButton>(u"optCategory(0)"_qs)->isChecked());
    EXPECT_TRUE(w->mCategoryRefused);
    EXPECT_EQ(box->text(), u"12"_qs);
    EXPECT_EQ(w->mSyubetu, 1);

    w->W<QLineEdit>(u"txtTitleCaption"_qs)->setText(S("春の\r\nおすすめ"));
    Script().Expect(S("事業用のチラシ印刷編集に移動します。"), Mb::Yes);
    Script().Expect(S("タイトルが変更されています。"), Mb::Yes);
    Tick(business);
    EXPECT_EQ(Script().Texts().last(), S("タイトルが変更されています。\r\n保存しますか？"));
    EXPECT_EQ(IniFile::ReadString(SysFile::SysCfgFile(), u"Printer"_qs, u"AdvTitle0"_qs, QString()), S("春のおすすめ"));
    EXPECT_EQ(w->mSyubetu, 3);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(w->W<QLineEdit>(u"txtTitleCaption"_qs)->text(), S("おすすめ一覧[事業用]"));
    // Back to 居住用 with every place empty: nothing is asked and its stored title comes back.
    Tick(w->W<QRadioButton>(u"optCategory(0)"_qs));
    EXPECT_EQ(w->mSyubetu, 0);
    EXPECT_EQ(w->W<QLineEdit>(u"txtTitleCaption"_qs)->text(), S("春のおすすめ"));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// A wrong number typed into a place brings one message: the desktop's box takes the focus from the place, and its
// focus-out does not read the number a second time.
TEST_F(AdvPrint, AWrongNumberShowsOneMessage)
{
    Store(12, 1);
    Open(1);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Tab(2);
    Mode(0);
    QtPrompt desktop;
    Prompt::Set(&desktop);
    QStringList shown;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible() && box->isActiveWindow()) {
                shown << box->text();
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
                return;
            }
    });
    answer.start();
    QLineEdit *place = w->Box(2, 1);
    Type(place, u"22"_qs);
    Enter(place);
    QTest::qWait(200);
    answer.stop();
    Prompt::Set(&Script());
    EXPECT_EQ(shown, QStringList{S("物件番号が違います！！")});
    EXPECT_TRUE(place->text().isEmpty());
    EXPECT_EQ(w->focusWidget(), place);
}

// The open 種別 list in the tint of its kind: every entry, the current one included, is readable, whatever the tint.
TEST_F(AdvPrint, TheOpenKindListShowsEveryEntryReadable)
{
    Open(0);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto *kinds = w->W<QComboBox>(u"cmbSyubetu"_qs);
    // How well an entry's text stands out: the contrast ratio of its ink (the pixel farthest from the back colour)
    // to its back colour (the commonest pixel), inside the frame the current entry may wear.
    const auto contrast = [](const QImage &entry) {
        const auto luminance = [](QRgb c) {
            const auto channel = [](int v) {
                const double s = v / 255.0;
                return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
        };
        QHash<QRgb, int> counts;
        for (int y = 0; y < entry.height(); ++y)
            for (int x = 0; x < entry.width(); ++x)
                ++counts[entry.pixel(x, y)];
        QRgb back = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(back))
                back = it.key();
        const double lb = luminance(back);
        double best = 1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const double li = luminance(it.key());
            best = qMax(best, (qMax(li, lb) + 0.05) / (qMin(li, lb) + 0.05));
        }
        return best;
    };
    for (int k = 0; k < kinds->count(); ++k) {
        const QString kind = kinds->itemText(k);
        SCOPED_TRACE(kind.toStdString());
        kinds->showPopup();
        QAbstractItemView *view = kinds->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QModelIndex pick = view->model()->index(k, 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(pick).center());
        ASSERT_EQ(kinds->currentText(), kind);

        kinds->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000));
        QApplication::processEvents();
        const QImage shown = view->viewport()->grab().toImage();
        for (int r = 0; r < kinds->count(); ++r) {
            const QRect at =
                view->visualRect(view->model()->index(r, 0)).adjusted(5, 5, -5, -5).intersected(shown.rect());
            EXPECT_GE(contrast(shown.copy(at)), 3.0)
                << kinds->itemText(r).toStdString() << " " << at.x() << "," << at.y() << " " << at.width() << "x"
                << at.height() << " back " << std::hex << shown.copy(at).pixel(2, at.height() / 2);
            shown.save(QStringLiteral("/tmp/i112-k%1.png").arg(k));
        }
        kinds->hidePopup();
    }
}

TEST_F(AdvPrint, PlacesTakeNumbersAndCodesAndKeepTheNameFlagsInStep)
{
    for (qint32 no = 1; no <= 8; ++no)
        Store(no, 0);
    Open(0);
    w->activateWindow();
    Tab(4);
    Mode(0);
    for (int i = 0; i < 8; ++i) {
        Type(w->Box(9, i), QString::number(i + 1));
        Enter(w->Box(9, i));
    }
    EXPECT_EQ(w->Box(9, 7)->property("Tag").toString(), u"0,8"_qs);
    EXPECT_EQ(w->focusWidget(), w->Box(9, 0)) << (w->focusWidget() ? w->focusWidget()->objectName().toStdString() : "");

    // Code mode: the forbidden characters go as they are typed; an unknown code empties the place.
    Tab(2);
    w->Box(2, 0)->setFocus(); // leaves place 0 of the 8-up page in number mode
    gBCodeMode = 1;
    Type(w->Box(2, 0), u"A'1"_qs);
    EXPECT_EQ(w->Box(2, 0)->text(), u"A1"_qs);
    Enter(w->Box(2, 0));
    EXPECT_EQ(w->Box(2, 0)->property("Tag").toString(), u"0,1"_qs);
    Script().Expect(S("物件コードが違います！！"), Mb::OK);
    Type(w->Box(2, 1), u"ZZ9"_qs);
    Enter(w->Box(2, 1));
    EXPECT_EQ(Script().History().last().title, S("物件情報読込み"));
    EXPECT_TRUE(w->Box(2, 1)->text().isEmpty());
    EXPECT_TRUE(w->Box(2, 1)->property("Tag").toString().isEmpty());
    // A kind that is none of the kinds is told in place of the category's message, under the lookup's title, and
    // empties the place as that does.
    Store(21, 7);
    Store(22, 3);
    for (const auto &[code, message] :
         {std::pair{"A21", "「種別」データが異常です！！"},
          std::pair{"A22", "この物件は居住用ではありません！！ 居住用物件を選択してください"}}) {
        SCOPED_TRACE(code);
        Script().Expect(S(message), Mb::OK);
        Type(w->Box(2, 1), S(code));
        Enter(w->Box(2, 1));
        EXPECT_EQ(Script().Texts().last(), S(message));
        EXPECT_EQ(Script().History().last().title, S("物件情報読込み"));
        EXPECT_TRUE(w->Box(2, 1)->text().isEmpty());
        EXPECT_TRUE(w->Box(2, 1)->property("Tag").toString().isEmpty());
    }

    // Name flags 1 and 0 grey the all-names check; the last flag turned off clears and disables 住所2.
    auto *all = w->W<QCheckBox>(u"chkAllBukken"_qs);
    auto *address2 = w->W<QCheckBox>(u"chkAddress2"_qs);
    Tick(w->NameFlag(2, 0));
    EXPECT_EQ(all->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(address2->isEnabled());
    Tick(address2);
    EXPECT_EQ(w->mAddress2Flags[1], 1);
    Tick(w->NameFlag(2, 0));
    EXPECT_EQ(all->checkState(), Qt::Unchecked);
    EXPECT_FALSE(address2->isChecked());
    EXPECT_FALSE(address2->isEnabled());
    EXPECT_EQ(w->mAddress2Flags[1], 0);
    // The all-names check sets both flags.
    Tick(all);
    EXPECT_TRUE(w->NameFlag(2, 0)->isChecked());
    EXPECT_TRUE(w->NameFlag(2, 1)->isChecked());
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// Keys in the fields: Enter in the title goes to the first number box of the page on screen; in number mode a number
// box drops letters and the paste key, and Enter with 00123 reads property 123 and moves on.
TEST_F(AdvPrint, TheTitleAndNumberBoxesTakeTheirKeys)
{
    Store(123, 0);
    Open(0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Tab(2);
    Mode(0);
    auto *title = w->W<QLineEdit>(u"txtTitleCaption"_qs);
    title->setFocus();
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->Box(2, 0));

    QLineEdit *box = w->Box(2, 0);
    QApplication::clipboard()->setText(u"77"_qs);
    QTest::keyClicks(box, u"0a0-1x2"_qs);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(box, u"3"_qs);
    EXPECT_EQ(box->text(), u"00123"_qs);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), u"123"_qs);
    EXPECT_EQ(box->property("Tag").toString(), u"0,123"_qs);
    EXPECT_EQ(w->focusWidget(), w->Box(2, 1));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// The keyboard's path on each layout of both modes: Tab goes round every input on screen and back to the first,
// Shift+Tab the other way, a group of options one stop: the category, kind, mode, template, close, layout tabs and
// commands; the title and the options under it; each place's box, name check, image choices and clear button (a
// template frame's box and its two buttons); the list's buttons and the list. Enter in the title still goes to
// the layout's first box, as the order of the title and the boxes has it; from the property list clicked into, Tab
// goes on to the order again.
TEST_F(AdvPrint, TabGoesRoundEveryInputOfTheLayoutShown)
{
    Store(51, 0);
    Template("T", 2, "140,95,5,5,150,5\r\n");
    Open(0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const auto names = [](std::initializer_list<const char *> list) {
        QStringList out;
        for (const char *n : list)
            out << S(n);
        return out;
    };
    const auto places = [](int group, int n) {
        QStringList out;
        for (int i = 0; i < n; ++i) {
            out << QStringLiteral("txtBukken%1(%2)").arg(group).arg(i)
                << QStringLiteral("chkBukken%1(%2)").arg(group).arg(i);
            if (group == 9)
                out << QStringLiteral("cboImageSelect9(%1)").arg(i);
            else
                out << QStringLiteral("cboImageSelect%1_1(%2)").arg(group).arg(i)
                    << QStringLiteral("cboImageSelect%1_2(%2)").arg(group).arg(i);
            out << QStringLiteral("pbClear%1(%2)").arg(group).arg(i);
        }
        return out;
    };
    const auto frames = [](int n) {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << QStringLiteral("txtBukkenEx%1(%2)").arg(n).arg(i) << QStringLiteral("pbClearEx%1(%2)").arg(n).arg(i)
                << QStringLiteral("pbPrevEx%1(%2)").arg(n).arg(i);
        return out;
    };
    const QStringList list = names({"pbReset", "pbQuick", "pbSort", "VSFlexGrid1"});
    // 住所2 waits for a name check.
    const QStringList options = names({"txtTitleCaption", "chkTax", "txtDeadlineDate", "chkPrintDateDisp",
                                       "chkAllBukken", "pbAllClear", "pbLoad", "pbSave"});
    const QStringList normal =
        names({"optCategory(0)", "cmbSyubetu", "optAdvMode(0)", "cmbAdvMode", "pbClose", "TabStrip1", "pbCommand(0)",
               "pbCommand(1)", "pbCommand(2)", "pbCommand(3)", "pbCommand(4)"}) +
        options;
    // The template pages have no title, colours, icons or name checks.
    const QStringList templates =
        names({"optCategory(0)", "cmbSyubetu", "optAdvMode(1)", "cmbAdvMode", "pbClose", "TabStrip1", "pbCommand(0)",
               "pbCommand(1)", "pbCommand(3)", "txtDeadlineDate", "pbAllClear", "pbLoad", "pbSave"});
    const struct
    {
        int tab, mode;
        QStringList order;
    } cases[] = {{2, 0, normal + places(2, 2) + list},
                 {3, 0, normal + places(4, 4) + list},
                 {4, 0, normal + places(9, 8) + list},
                 {2, 1, templates + frames(2) + list},
                 {4, 1, templates + frames(8) + list}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " mode " << c.mode);
        Tab(c.tab);
        Mode(c.mode);
        QWidget *first = w->W<QWidget>(c.order.first());
        const int n = int(c.order.size());
        QStringList round = c.order.mid(1);
        round << c.order.first();
        EXPECT_TRUE(TestSupport::SameList(TestSupport::KeyPath(first, n, Qt::Key_Tab), round));
        QStringList back = c.order.mid(0, n - 1);
        std::reverse(back.begin(), back.end());
        back.prepend(c.order.last());
        EXPECT_TRUE(TestSupport::SameList(
            TestSupport::KeyPath(w->W<QWidget>(c.order.first()), n, Qt::Key_Backtab, Qt::ShiftModifier), back));
        if (c.mode == 0) {
            // Enter in the title goes to the layout's first box.
            EXPECT_EQ(TestSupport::KeyPath(w->W<QWidget>(u"txtTitleCaption"_qs), 1, Qt::Key_Return),
                      QStringList{places(c.tab == 2   ? 2
                                         : c.tab == 3 ? 4
                                                      : 9,
                                         1)
                                      .first()});
        }
        // The property list clicked into lets Tab go on to the order again.
        QTest::mouseClick(w->Grid()->viewport(), Qt::LeftButton, {}, RowPoint(1));
        ASSERT_EQ(QApplication::focusWidget(), w->Grid());
        EXPECT_EQ(TestSupport::KeyPath(QApplication::focusWidget(), 1, Qt::Key_Tab), QStringList{c.order.first()});
    }
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// By the keys alone: the arrow key in the category's options moves to 事業用 and switches the page to its kinds,
// and the kind box stepped by the arrow keys reloads the list of that kind with the focus still in the box.
TEST_F(AdvPrint, TheCategoryAndTheKindAreChosenByTheKeys)
{
    Store(51, 0);
    Store(52, 4);
    Open(0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto *kinds = w->W<QComboBox>(u"cmbSyubetu"_qs);
    // On from the list, the last of the order, to the first: the category.
    EXPECT_EQ(TestSupport::KeyPath(w->Grid(), 1, Qt::Key_Tab), QStringList{S("optCategory(0)")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(TestSupport::FocusName(), S("optCategory(1)"));
    EXPECT_TRUE(w->W<QRadioButton>(u"optCategory(1)"_qs)->isChecked());
    EXPECT_EQ(kinds->count(), 2);
    EXPECT_EQ(w->mSyubetu, 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), kinds);
    QTest::keyClick(kinds, Qt::Key_Down);
    EXPECT_EQ(w->mSyubetu, 4);
    EXPECT_EQ(QApplication::focusWidget(), kinds);
    EXPECT_EQ(w->Grid()->Rows(), 2);
    EXPECT_EQ(w->Grid()->TextMatrix(1, w->Grid()->ColIndex(S("物件番号"))), S("52"));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// A number box in number mode takes the digits alone however they come: typed, committed by the input method or
// pasted from the box's menu; in code mode it takes them all. The standard places and the template frames alike.
TEST_F(AdvPrint, NumberBoxesTakeOnlyDigitsHoweverTheyComeAndAllInCodeMode)
{
    Template("T", 2, "140,95,5,5,150,5\r\n");
    Open(0);
    const struct
    {
        bool standard;
        short codeMode;
        const char *kept;
    } cases[] = {
        {true, 0, "12345"}, {false, 0, "12345"}, {true, 1, "1aａｂｃあ2x34-5"}, {false, 1, "1aａｂｃあ2x34-5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.standard ? "standard " : "template ") << c.codeMode);
        gBCodeMode = c.codeMode;
        // The box's menu of the case before was a window of its own.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        Tab(2);
        Mode(c.standard ? 0 : 1);
        QLineEdit *box = c.standard ? w->Box(2, 0) : w->BoxEx(1, 0);
        box->setFocus();
        box->clear();
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, u"1a"_qs);
        for (const QString &commit : {u"ａｂｃ"_qs, u"あ"_qs, u"2x3"_qs}) {
            QInputMethodEvent e;
            e.setCommitString(commit);
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        }
        QApplication::clipboard()->setText(u"4-5"_qs);
        box->end(false);
        TestSupport::PopupMenuAt(box, box->rect().center(), u"&Paste\tCtrl+V"_qs);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(box->cursorPosition(), box->text().size());
        // Delete and Backspace with the texts X11 gives them delete, and bring no character in.
        box->setCursorPosition(0);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
        QApplication::sendEvent(box, &del);
        box->end(false);
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(0x08)));
        QApplication::sendEvent(box, &back);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.kept).mid(1).chopped(1));
        box->clear();
    }
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// A place picture: a click selects its place, a double-click opens the placed property read-only and hides the window
// while it is open; an empty place opens nothing, and a master that could not open leaves the window shown. The
// template frame's 表示 button does the same for its frame.
TEST_F(AdvPrint, PlacePicturesAndFrameButtonsOpenThePlacedProperty)
{
    Store(21, 0);
    Template("T", 2, "140,95,5,5,150,5\r\n");
    Open(0);
    w->show();
    Tab(3);
    Mode(0);
    QWidget *second = w->Picture(4, 1);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(w->SelectedComa(4), 1);
    QTest::mouseDClick(second, Qt::LeftButton);
    EXPECT_TRUE(w->opened.isEmpty());

    Type(w->Box(4, 1), u"21"_qs);
    Enter(w->Box(4, 1));
    QTest::mouseDClick(second, Qt::LeftButton);
    EXPECT_EQ(w->opened, QList<qint32>{21});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    w->masterHandle = 4711;
    QTest::mouseDClick(second, Qt::LeftButton);
    EXPECT_EQ(w->opened.size(), 2);
    EXPECT_FALSE(w->isVisible());
    w->ShowPrintWindow();

    Tab(2);
    Mode(1);
    w->masterHandle = -1;
    Press(u"pbPrevEx2(0)"_qs); // an empty frame
    EXPECT_EQ(w->opened.size(), 2);
    Type(w->BoxEx(1, 0), u"21"_qs);
    Enter(w->BoxEx(1, 0));
    Press(u"pbPrevEx2(0)"_qs);
    EXPECT_EQ(w->opened.value(2), 21);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// Each place of the standard pages has its own クリア, and each frame of the template pages its own ｸﾘｱ and 表示.
TEST_F(AdvPrint, EveryPlaceAndFrameClearsAndShowsItsOwnProperty)
{
    Store(21, 0);
    Template("T", 2, "140,95,5,5,150,5\r\n");
    Open(0);
    w->show();
    const std::pair<int, int> pages[] = {{2, 2}, {3, 4}, {4, 9}}; // tab, group
    for (const auto &[t, group] : pages) {
        Tab(t);
        Mode(0);
        for (int i = 0; i < AdvPlaces::UsablePlaces(group); ++i) {
            QLineEdit *box = w->Box(group, i);
            ASSERT_TRUE(box->isVisible()) << "the tab shows its page";
            Type(box, u"21"_qs);
            Enter(box);
            ASSERT_EQ(box->property("Tag").toString(), u"0,21"_qs) << group << ' ' << i;
            Press(QStringLiteral("pbClear%1(%2)").arg(group).arg(i));
            EXPECT_TRUE(box->text().isEmpty()) << group << ' ' << i;
            EXPECT_TRUE(box->property("Tag").toString().isEmpty()) << group << ' ' << i;
        }
    }
    const int frames[] = {1, 2, 4, 8};
    for (int t = 1; t <= 4; ++t) {
        Tab(t);
        if (t > 1)
            Mode(1);
        for (int i = 0; i < frames[t - 1]; ++i) {
            const QString at = QStringLiteral("%1(%2)").arg(frames[t - 1]).arg(i);
            QLineEdit *box = w->BoxEx(t - 1, i);
            ASSERT_TRUE(box->isVisible()) << "the tab shows its page";
            Type(box, u"21"_qs);
            Enter(box);
            w->opened.clear();
            Press(u"pbPrevEx"_qs + at);
            EXPECT_EQ(w->opened, QList<qint32>{21}) << at.toStdString();
            Press(u"pbClearEx"_qs + at);
            EXPECT_TRUE(box->text().isEmpty()) << at.toStdString();
            Press(u"pbPrevEx"_qs + at);
            EXPECT_EQ(w->opened.size(), 1) << at.toStdString() << ": a cleared frame opens nothing";
        }
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// 色編集 hides the window behind the colour window, whose close brings it back.
TEST_F(AdvPrint, TheColourCommandHidesTheWindowUntilTheColourWindowCloses)
{
    Open(0);
    w->show();
    Tab(2);
    Mode(0);
    Press(u"pbCommand(2)"_qs);
    QWidget *colours = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == u"fAdvColor"_qs)
            colours = top;
    ASSERT_TRUE(colours);
    EXPECT_FALSE(w->isVisible());
    TestSupport::click(colours, "pbClose");
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
}

// 複数ソート opens the sort dialog on the list's keys, in the middle of the screen; its choice sorts the list and is
// kept for the kind.
TEST_F(AdvPrint, TheSortButtonSortsTheListByTheDialogsChoice)
{
    Store(31, 0);
    Store(32, 0);
    Open(0);
    w->show();
    cGridView *grid = w->Grid();
    const int number = grid->ColIndex(S("物件番号"));
    HeaderClick(S("物件番号"));
    ASSERT_EQ(w->mBukkenSQL.Order(), S("ASC"));
    ASSERT_EQ(grid->TextMatrix(1, number), u"31"_qs);
    bool shown = false;
    TestSupport::whenShown(u"dSortChgEx"_qs, [&](QWidget *dlg) {
        shown = true;
        EXPECT_TRUE(TestSupport::CentredOnScreen(dlg));
        QTest::mouseClick(dlg->findChild<QRadioButton *>(u"optSort1"_qs), Qt::LeftButton);
        TestSupport::click(dlg, "pbClose");
    });
    Press(u"pbSort"_qs);
    EXPECT_TRUE(shown);
    EXPECT_EQ(w->mBukkenSQL.Order(), S("DESC"));
    EXPECT_EQ(grid->TextMatrix(1, number), u"32"_qs);
    EXPECT_EQ(gMastSortSettings.at(0).Order, S("DESC"));
}

// A kind chosen from the 種別 list lists that kind's properties.
TEST_F(AdvPrint, AKindChosenFromTheListListsItsProperties)
{
    Store(11, 0);
    Store(12, 1);
    Store(13, 1);
    Open(0);
    w->show();
    auto *kinds = w->W<QComboBox>(u"cmbSyubetu"_qs);
    ASSERT_GE(kinds->count(), 2);
    EXPECT_EQ(w->W<QLabel>(u"lbSearchCount"_qs)->text(), S("1件"));
    TestSupport::chooseInList(kinds, kinds->itemText(1));
    EXPECT_EQ(w->mSyubetu, 1);
    EXPECT_EQ(w->W<QLabel>(u"lbSearchCount"_qs)->text(), S("2件"));
}

// A template chosen from the template list is the one the pages are drawn and printed with.
TEST_F(AdvPrint, ATemplateChosenFromTheListIsTheOneUsed)
{
    Template("T", 2, "140,95,5,5,150,5\r\n");
    Template("U", 2, "140,95,5,5,150,5\r\n");
    Open(0);
    w->show();
    Tab(2);
    Mode(1);
    auto *templates = w->W<QComboBox>(u"cmbAdvMode"_qs);
    ASSERT_EQ(templates->count(), 2);
    TestSupport::chooseInList(templates, u"U"_qs);
    EXPECT_EQ(w->mAdvTemplate->TemplateName, u"U"_qs);
    TestSupport::chooseInList(templates, u"T"_qs);
    EXPECT_EQ(w->mAdvTemplate->TemplateName, u"T"_qs);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// The placement debug switch: the left button released on the window with Shift, Ctrl and Alt held shows it (again:
// hides it); other modifiers do nothing; ticking it says ON, clearing it OFF.
TEST_F(AdvPrint, TheDebugSwitchIsShownByTheGestureAndSaysItsState)
{
    Open(0);
    w->show();
    auto *debug = w->W<QCheckBox>(u"chkDebugMode"_qs);
    const QPoint surface(w->width() - 3, w->height() / 2);
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    EXPECT_FALSE(debug->isVisible());
    QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, surface);
    QTest::mouseClick(w, Qt::RightButton, all, surface);
    EXPECT_FALSE(debug->isVisible());
    QTest::mouseClick(w, Qt::LeftButton, all, surface);
    ASSERT_TRUE(debug->isVisible());
    QTest::mouseClick(debug, Qt::LeftButton);
    EXPECT_EQ(debug->text(), S("配置ﾃﾞﾊﾞｯｸﾞON"));
    EXPECT_TRUE(w->mDebugMode);
    QTest::mouseClick(debug, Qt::LeftButton);
    EXPECT_EQ(debug->text(), S("配置ﾃﾞﾊﾞｯｸﾞOFF"));
    EXPECT_FALSE(w->mDebugMode);
    QTest::mouseClick(w, Qt::LeftButton, all, surface);
    EXPECT_FALSE(debug->isVisible());
}

TEST_F(AdvPrint, AnOnlyPhotoFillsTheSingleRectangleUnderTheCaption)
{
    Store(21, 0, 3500, S("渋谷"));
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (21, 2, 1, 0, 0)"));
    cImageObject::Program().SetSymbolIndex(0);
    const QString photo = cImageObject::Program().ImagePath(21, 4, 0, false, 0);
    QDir().mkpath(QFileInfo(photo).absolutePath());
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(photo, "JPG"));
    Open(0);
    Tab(2);
    Mode(0);
    Type(w->Box(2, 0), u"21"_qs);
    Enter(w->Box(2, 0));
    cComaPicture *pic = w->Picture(2, 0);
    const QImage &canvas = pic->Canvas();
    const int p = gPixelUnit;
    const auto &a = w->mImageRect2_1;
    const auto &b = w->mImageRect2_2;
    // The single rectangle starts half the distance of the two image tops below the caption band.
    const int top = ((b[1] - a[1]) / 2 + 750) / p;
    const int bottom = top + (a[3] - a[1]) / p;
    const QColor mid = canvas.pixelColor(pic->width() / 2, (top + bottom) / 2);
    EXPECT_GT(mid.red(), 200);
    EXPECT_LT(mid.green(), 60);
    // Nothing red in the caption band or in the lower image's own box.
    EXPECT_NE(canvas.pixelColor(pic->width() / 2, 750 / p / 2), QColor(Qt::red));
    EXPECT_LT(canvas.pixelColor(pic->width() / 2, (b[3] / p) - 3).green(), 256);
    EXPECT_GT(canvas.pixelColor(pic->width() / 2, bottom + 4).green(), 200);

    const auto &texts = pic->Texts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts.at(0).text, S("売一戸建"));
    EXPECT_EQ(texts.at(2).text, S("渋谷"));
    EXPECT_EQ(texts.at(3).text, S("3,500万円"));
    EXPECT_EQ(texts.at(3).at.y(), texts.at(2).at.y());
    QFont f = pic->font();
    f.setPointSize(12);
    EXPECT_EQ(texts.at(3).at.x(), pic->width() - QFontMetrics(f).horizontalAdvance(S("3,500万円")));
}

// A place's image choice redraws its picture at once: the photo shown goes when 画像なし is chosen for both images,
// and comes back when the photo is chosen again.
TEST_F(AdvPrint, AnImageChoiceRedrawsItsPlacesPicture)
{
    Store(21, 0);
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (21, 2, 1, 0, 0)"));
    cImageObject::Program().SetSymbolIndex(0);
    const QString photo = cImageObject::Program().ImagePath(21, 4, 0, false, 0);
    QDir().mkpath(QFileInfo(photo).absolutePath());
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(photo, "JPG"));
    Open(0);
    w->show();
    Tab(2);
    Mode(0);
    Type(w->Box(2, 0), u"21"_qs);
    Enter(w->Box(2, 0));
    const auto redPixels = [this] {
        const QImage &canvas = w->Picture(2, 0)->Canvas();
        int n = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (const QColor c = canvas.pixelColor(x, y); c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    ++n;
        return n;
    };
    ASSERT_GT(redPixels(), 100);
    const QString shown[] = {w->ImageSelect(2, 0, false)->currentText(), w->ImageSelect(2, 0, true)->currentText()};
    for (bool second : {false, true})
        TestSupport::chooseInList(w->ImageSelect(2, 0, second), S("画像なし"));
    EXPECT_EQ(redPixels(), 0);
    for (bool second : {false, true})
        TestSupport::chooseInList(w->ImageSelect(2, 0, second), shown[second]);
    EXPECT_GT(redPixels(), 100);
}

TEST_F(AdvPrint, StoredImageChoicesComeBackAndAreWrittenAtClosing)
{
    const QString inf = gAppPath + u"B_system/B_SysInf.ini"_qs;
    QDir().mkpath(gAppPath + u"B_system"_qs);
    IniFile::WriteStrings(inf, {{u"IMAGE"_qs, u"AgentSelect4_1d"_qs, u"3"_qs},
                                {u"IMAGE"_qs, u"AgentSelect2_0u"_qs, u"99"_qs},
                                {u"IMAGE"_qs, u"AgentSelect9_7"_qs, u"24"_qs}});
    Open(0);
    EXPECT_EQ(w->ImageSelect(4, 1, true)->currentIndex(), 3);
    EXPECT_EQ(w->ImageSelect(2, 0, false)->currentIndex(), 0); // outside the list: the default
    EXPECT_EQ(w->ImageSelect(2, 0, true)->currentIndex(), 4);
    EXPECT_EQ(w->ImageSelect(9, 7, false)->currentText(), S("地図"));
    // Clearing a place goes back to the built-in defaults, not the stored ones.
    Press(u"pbClear4(1)"_qs);
    EXPECT_EQ(w->ImageSelect(4, 1, true)->currentIndex(), 25);
    Choose(w->ImageSelect(2, 1, true), 7);
    w->close();
    w = nullptr;
    EXPECT_EQ(IniFile::ReadString(inf, u"IMAGE"_qs, u"AgentSelect2_1d"_qs, QString()), u"7"_qs);
    EXPECT_EQ(IniFile::ReadString(inf, u"IMAGE"_qs, u"AgentSelect2_0u"_qs, QString()), u"0"_qs);
    EXPECT_EQ(IniFile::ReadString(inf, u"IMAGE"_qs, u"AgentSelect9_7"_qs, QString()), u"24"_qs);
    EXPECT_TRUE(IniFile::ReadString(inf, u"IMAGE"_qs, u"AgentSelect9_8"_qs, u"none"_qs) == u"none"_qs);
}

TEST_F(AdvPrint, PreviewInTemplateModeHandsTheFramesAndHides)
{
    Store(55, 0);
    Template("T", 4, "140,95,5,5,150,5,5,105,150,105\r\n");
    Open(0);
    w->show();
    Tab(3);
    EXPECT_TRUE(w->TemplateMode());
    // A click inside frame 2 of the preview selects frame 2.
    ClickPreview(2, 50, 150);
    EXPECT_EQ(w->SelectedFrame(2), 2);
    QLineEdit *box = w->BoxEx(2, 2);
    Type(box, u"55"_qs);
    Enter(box);
    EXPECT_EQ(box->property("Tag").toString(), u"0,55"_qs);
    EXPECT_EQ(w->mAdvTemplate->Slots(2).Rows.value(2).value(0), u"1"_qs);
    EXPECT_EQ(w->focusWidget(), w->BoxEx(2, 3));
    EXPECT_EQ(w->SelectedFrame(2), 3);
    // Enter in the last frame goes round to frame 0; a frame outside the preview's frames stays unselected there.
    Type(w->BoxEx(2, 3), u"55"_qs);
    Enter(w->BoxEx(2, 3));
    EXPECT_EQ(w->focusWidget(), w->BoxEx(2, 0));
    EXPECT_EQ(w->SelectedFrame(2), 0);
    Press(u"pbClearEx4(3)"_qs);
    ClickPreview(2, 147, 50);
    EXPECT_EQ(w->SelectedFrame(2), 0);
    Press(QStringLiteral("pbCommand(%1)").arg(1));
    EXPECT_TRUE(TestSupport::SameList(w->handed.contents, {QString(), QString(), u"55,0,0,0"_qs, QString()}));
    EXPECT_EQ(w->handed.advMode, 1);
    EXPECT_EQ(w->handed.frameType, 2);
    EXPECT_EQ(w->handed.printType, 1);
    EXPECT_FALSE(w->isVisible());
    delete w->view;
    w->ShowPrintWindow();
    EXPECT_TRUE(w->isVisible());

    // The number deleted by hand empties the frame but keeps its key; the clear button empties both.
    box->clear();
    EXPECT_EQ(box->property("Tag").toString(), u"0,55"_qs);
    EXPECT_NE(w->mAdvTemplate->Slots(2).Rows.value(2).value(0), u"1"_qs);
    Press(u"pbClearEx4(2)"_qs);
    EXPECT_TRUE(box->property("Tag").toString().isEmpty());
}

TEST_F(AdvPrint, PrintInTheStandardModeHandsTheFlagsAndImageChoicesAndStaysShown)
{
    Store(123, 0);
    Open(0);
    w->show();
    Tab(2);
    Mode(0);
    Type(w->Box(2, 0), u"123"_qs);
    Enter(w->Box(2, 0));
    Tick(w->NameFlag(2, 0));
    Tick(w->W<QCheckBox>(u"chkTax"_qs));
    Choose(w->ImageSelect(2, 0, true), 24);
    w->W<QLineEdit>(u"txtTitleCaption"_qs)->setText(S("見出し\r\n二行"));
    auto *deadline = w->W<QLineEdit>(u"txtDeadlineDate"_qs);
    deadline->setFocus();
    deadline->selectAll();
    TestSupport::TypeText(deadline, S("来月末"));
    Tick(w->W<QCheckBox>(u"chkPrintDateDisp"_qs));
    Press(QStringLiteral("pbCommand(%1)").arg(0));
    EXPECT_TRUE(TestSupport::SameList(w->handed.contents, {u"123,True,False,True"_qs, QString()}));
    EXPECT_EQ(w->handed.frameType, 1);
    EXPECT_EQ(w->handed.advMode, 0);
    EXPECT_EQ(w->handed.printType, 0);
    EXPECT_EQ(w->handed.title, S("見出し二行"));
    EXPECT_EQ(w->handed.deadline, S("来月末"));
    EXPECT_EQ(w->handed.printDate, 1);
    ASSERT_TRUE(w->view);
    const cFlyerLayout &layout = w->view->Layout();
    EXPECT_EQ(layout.mImage2_2.value(0).Index, 9);
    EXPECT_EQ(layout.mImage2_2.value(0).Name, S("地図"));
    EXPECT_EQ(layout.mImage4_2.value(3).Name, S("画像なし"));
    EXPECT_EQ(layout.mImage9.value(8).Index, 1);
    EXPECT_TRUE(w->isVisible());
    delete w->view;
}

// 消費税を表示する is kept for each layout tab: ticked on ２コマ, it is clear on ４コマ and ticked again back on
// ２コマ, and each print hands the tick of its own tab.
TEST_F(AdvPrint, TheTaxTickIsKeptPerLayoutTabAndPrintedWithItsTab)
{
    Store(123, 0);
    Open(0);
    w->show();
    auto *tax = w->W<QCheckBox>(u"chkTax"_qs);
    Tab(3);
    Mode(0);
    Type(w->Box(4, 0), u"123"_qs);
    Enter(w->Box(4, 0));
    Tab(2);
    Type(w->Box(2, 0), u"123"_qs);
    Enter(w->Box(2, 0));
    ASSERT_FALSE(tax->isChecked());
    Tick(tax);
    const struct
    {
        int tab, group;
        bool ticked;
    } steps[] = {{3, 4, false}, {2, 2, true}, {3, 4, false}, {2, 2, true}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.tab);
        Tab(step.tab);
        EXPECT_EQ(tax->isChecked(), step.ticked);
        Press(QStringLiteral("pbCommand(%1)").arg(0));
        ASSERT_FALSE(w->handed.contents.isEmpty());
        EXPECT_EQ(w->handed.contents.first().section(u',', 3, 3), step.ticked ? u"True"_qs : u"False"_qs);
        EXPECT_EQ(w->handed.frameType, step.tab - 1);
        delete w->view;
    }
}

TEST_F(AdvPrint, TheListSortsByHeadersFillsPlacesAndReportsBadRows)
{
    Store(31, 0);
    Store(32, 0);
    Store(33, 0);
    Open(0);
    Tab(2);
    Mode(0);
    cGridView *grid = w->Grid();
    EXPECT_EQ(w->W<QLabel>(u"lbSearchCount"_qs)->text(), S("3件"));
    // The 特色 header runs no query.
    cPagedQuery *before = grid->Query();
    HeaderClick(S("特色"));
    EXPECT_EQ(grid->Query(), before);
    HeaderClick(S("物件番号"));
    EXPECT_NE(grid->Query(), before);
    EXPECT_EQ(w->mBukkenSQL.Items(), S("物件番号"));

    // A double-click puts the row into the selected place and moves on.
    DoubleClick(grid->viewport(), RowPoint(1));
    EXPECT_EQ(w->Box(2, 0)->text(), u"31"_qs);
    EXPECT_EQ(w->Box(2, 0)->property("Tag").toString(), u"0,31"_qs);
    EXPECT_EQ(w->SelectedComa(2), 1);

    // Deleted by another connection before the double-click.
    cDatabase other = TestSupport::OtherComputer();
    other.Execute(S("DELETE FROM B_物件 WHERE 物件番号=32"));
    Script().Expect(S("この物件は削除されています。"), Mb::OK);
    DoubleClick(grid->viewport(), RowPoint(2));
    EXPECT_TRUE(w->Box(2, 1)->text().isEmpty());
    EXPECT_TRUE(w->isEnabled());
    // Its kind made none of the kinds since the list was filled: the property's store says so, the place stays empty.
    other.Execute(S("UPDATE B_物件 SET 種別=9 WHERE 物件番号=33"));
    Script().Expect(S("「種別」データが異常です！！"), Mb::OK);
    DoubleClick(grid->viewport(), RowPoint(3));
    EXPECT_EQ(Script().Texts().last(), S("「種別」データが異常です！！"));
    EXPECT_TRUE(w->Box(2, 1)->text().isEmpty());
    EXPECT_TRUE(w->Box(2, 1)->property("Tag").toString().isEmpty());
    EXPECT_TRUE(w->isEnabled());

    // A fill while another connection holds an exclusive lock.
    TestSupport::OtherComputersLock lock;
    Script().Expect(S("他のユーザー"), Mb::OK);
    Press(u"pbReset"_qs);
    lock.Release();
    EXPECT_EQ(Script().Texts().last(),
              S("他のユーザーが編集しているため一覧を更新できません。\r\n再表示ボタンをクリックしてください。"));
    EXPECT_TRUE(w->isEnabled());

    // A row of 種別 5 changes no place.
    db.Execute(S("UPDATE B_物件 SET 種別=5 WHERE 物件番号=31"));
    w->DBQuery_Search(w->mBukkenSQL.SourceQuery(u"lst0"_qs) + S(" WHERE 物件番号=31"));
    Script().Expect(S("「種別」データが異常です！！"), Mb::OK);
    DoubleClick(grid->viewport(), RowPoint(1));
    EXPECT_EQ(Script().History().last().title, S("物件データチェック"));
    EXPECT_TRUE(w->Box(2, 1)->text().isEmpty());
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// A double-click on a row fills the selected place and moves on, one below the last row takes the current row, one
// on the header fills nothing.
TEST_F(AdvPrint, DoubleClicksOnTheListFillThePlacesBelowTheRowsWithTheCurrentRow)
{
    Store(31, 0);
    Store(32, 0);
    Open(0);
    w->show();
    Tab(3);
    Mode(0);
    cGridView *grid = w->Grid();
    grid->resize(grid->width(), 400); // room below the two rows
    QApplication::processEvents();
    QHeaderView *header = grid->horizontalHeader();
    ASSERT_EQ(grid->Rows(), 3);

    DoubleClick(grid->viewport(), RowPoint(1));
    EXPECT_EQ(w->Box(4, 0)->text(), u"31"_qs);
    EXPECT_EQ(w->Box(4, 0)->property("Tag").toString(), u"0,31"_qs);
    EXPECT_EQ(w->SelectedComa(4), 1);

    // Row 2 made current by a click, then a double-click under the rows: place 1 takes it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, RowPoint(2));
    const int below = grid->rowViewportPosition(1) + grid->rowHeight(1) + 20;
    ASSERT_LT(below, grid->viewport()->height());
    DoubleClick(grid->viewport(), QPoint(RowPoint(2).x(), below));
    EXPECT_EQ(w->Box(4, 1)->text(), u"32"_qs);
    EXPECT_EQ(w->SelectedComa(4), 2);

    // A double-click on the header fills nothing.
    DoubleClick(header->viewport(), QPoint(20, header->height() / 2));
    EXPECT_TRUE(w->Box(4, 2)->text().isEmpty());
    EXPECT_EQ(w->SelectedComa(4), 2);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(AdvPrint, TheSearchIsOpenedWithTheCategoryCheck)
{
    struct RecordingSearch : IEstSearchWindow
    {
        Request seen;
        void SetSearchFilePath(const QString &) override {}
        void DeleteSearchItemsFile() override {}
        bool IsLoaded() override { return false; }
        void Unload() override {}
        void ShowShubetuChSearch(const Request &request) override { seen = request; }
        bool TakeSyubetuChange(int &) override { return false; }
    } search;
    EstNeighbours().search = &search;
    Open(0);
    Press(QStringLiteral("pbCommand(%1)").arg(3));
    EstNeighbours().search = nullptr;
    EXPECT_TRUE(search.seen.categoryCheck);
    EXPECT_EQ(search.seen.messageTitle, S("チラシ印刷編集"));
    EXPECT_TRUE(search.seen.messagePrompt.startsWith(S("居住用のデータが選択されています。")));
    w->show();
}

TEST_F(AdvPrint, TheQuickSearchListsTheRebuiltQueryAndRefusesBadKinds)
{
    Store(41, 3);
    Store(42, 4);
    Store(43, 0);
    FakeSavedSearches saved;
    EstNeighbours().savedSearches = &saved;
    Open(0);
    saved.query = w->mBukkenSQL.SourceQuery(u"lst0"_qs) + S(" WHERE 種別=4");
    Press(u"pbQuick"_qs);
    EXPECT_TRUE(w->W<QRadioButton>(u"optCategory(1)"_qs)->isChecked());
    EXPECT_EQ(w->mSyubetu, 4);
    EXPECT_EQ(w->W<QLabel>(u"lbSearchCount"_qs)->text(), S("1件"));
    EXPECT_EQ(w->Grid()->CellValue(1, w->Grid()->ColIndex(S("物件番号"))).toInt(), 42);

    saved.query = w->mBukkenSQL.SourceQuery(u"lst0"_qs) + S(" WHERE 種別=6");
    Script().Expect(S("「種別」データが異常です！！"), Mb::OK);
    Press(u"pbQuick"_qs);
    EXPECT_EQ(w->mSyubetu, 4);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(AdvPrint, TheQuickSearchRunsTheChosenProfileNotItsStoredText)
{
    Store(61, 3);
    Store(62, 3);
    Store(63, 0);
    db.Execute(S("UPDATE B_物件 SET 住所1=? WHERE 物件番号 IN (61, 63)"), {S("渋谷区道玄坂")});
    db.Execute(S("UPDATE B_物件 SET 住所1=? WHERE 物件番号=62"), {S("新宿区西新宿")});
    db.Execute(S(
        "INSERT INTO 検索条件マスタ (番号, タイトル, 物件モード, 物件種別, 並び順, 検索SQL) VALUES (3, 't', -1, 3, 1, "
        "'SELECT * FROM B_物件 WHERE 種別=0')"));
    QDir().mkpath(gAppPath + u"B_system/find"_qs);
    cSrchFormState form;
    form.SetText(S("txtAddress"), S("渋谷"));
    ASSERT_TRUE(mSrchProfile::WriteSrchItems(mSrchProfile::SavedSearchFile(3), form));
    cSavedSearches saved;
    saved.Choose = [](cFindList &list) {
        list.Fill();
        list.Current = 0;
        list.Select();
    };
    EstNeighbours().savedSearches = &saved;
    Open(3);
    Press(u"pbQuick"_qs);
    EXPECT_EQ(w->mSyubetu, 3);
    EXPECT_EQ(w->W<QLabel>(u"lbSearchCount"_qs)->text(), S("1件"));
    EXPECT_EQ(w->Grid()->CellValue(1, w->Grid()->ColIndex(S("物件番号"))).toInt(), 61);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(AdvPrint, SelectionFilesSaveAndLoadWhole)
{
    Store(5, 0);
    Store(6, 0);
    Template("春", 4, "140,95,5,5,150,5,5,105,150,105\r\n");
    Template("夏", 4, "140,95,5,5,150,5,5,105,150,105\r\n");
    QDir().mkpath(gAppPath + u"B_Output"_qs);
    Open(0);
    Tab(4);
    Mode(0);
    w->W<QLineEdit>(u"txtTitleCaption"_qs)->setText(S("今週の物件"));
    Type(w->Box(9, 1), u"5"_qs);
    Enter(w->Box(9, 1));
    Tick(w->NameFlag(9, 1));
    const QString eight = gAppPath + u"B_Output/eight.adv"_qs;
    Script().ExpectText(S("保存"), eight);
    Press(u"pbSave"_qs);
    EXPECT_EQ(TestSupport::ReadBytes(eight),
              TestSupport::ReadBytes(TestSupport::SourcePath(u"tests/flyerswin/data/eight.adv"_qs)));

    // Loading it back into an emptied page fills the same place and flag.
    Press(u"pbAllClear"_qs);
    EXPECT_TRUE(w->Box(9, 1)->text().isEmpty());
    Script().ExpectText(S("呼出"), eight);
    Press(u"pbLoad"_qs);
    EXPECT_EQ(w->Box(9, 1)->property("Tag").toString(), u"0,5"_qs);
    EXPECT_TRUE(w->NameFlag(9, 1)->isChecked());
    EXPECT_TRUE(w->Box(9, 0)->text().isEmpty());

    // A save that fails half-way leaves the old file byte for byte.
    const QByteArray before = TestSupport::ReadBytes(eight);
    mAdvPrint::SetBeforeRenameHook([](const QString &) { return false; });
    Tab(2);
    Script().ExpectText(S("保存"), eight);
    Script().Expect(S("ErrNo："), Mb::OK);
    Press(u"pbSave"_qs);
    EXPECT_EQ(Script().History().last().title, S("エラー情報"));
    EXPECT_EQ(TestSupport::ReadBytes(eight), before);
    mAdvPrint::SetBeforeRenameHook({});

    // A template file of four frames loads the mode, the tab and the template.
    const QString four = gAppPath + u"B_Output/four.adv"_qs;
    TestSupport::WriteBytes(four, Cp932::Encode(S("[ADV4]\r\nCategory=0\r\nTitle=\r\nNumber0=\r\nCode0=\r\n"
                                                  "Number1=6\r\nCode1=6\r\nNumber2=\r\nCode2=\r\nNumber3=\r\nCode3=\r\n"
                                                  "Address2=0\r\nAdvMode=1\r\nTemplate=春\r\n")));
    Script().ExpectText(S("呼出"), four);
    Press(u"pbLoad"_qs);
    EXPECT_TRUE(w->TemplateMode());
    EXPECT_EQ(w->SelectedTab(), 3);
    EXPECT_EQ(w->W<QComboBox>(u"cmbAdvMode"_qs)->currentText(), S("春"));
    EXPECT_EQ(w->BoxEx(2, 1)->property("Tag").toString(), u"0,6"_qs);

    // A first line "[ADVx]" fails and changes no place.
    const QString bad = gAppPath + u"B_Output/bad.adv"_qs;
    TestSupport::WriteBytes(bad, "[ADVx]\r\nNumber0=5\r\n");
    Script().ExpectText(S("呼出"), bad);
    Script().Expect(S("ErrNo："), Mb::OK);
    Press(u"pbLoad"_qs);
    EXPECT_EQ(Script().History().last().title, S("エラー情報"));
    EXPECT_TRUE(w->TemplateMode());
    EXPECT_EQ(w->BoxEx(2, 1)->text(), u"6"_qs);
    EXPECT_TRUE(w->BoxEx(2, 0)->text().isEmpty());
    for (QPushButton *b : w->findChildren<QPushButton *>())
        EXPECT_TRUE(b->property("Tag").toString().isEmpty()) << b->objectName().toStdString();
}
} // namespace

// 印刷: the printer dialog is answered under the normal pointer and offers to print to a file of the flyer page's
// name in the output folder; the page then goes out under the wait cursor.
TEST_F(AdvPrint, PrintAsksThePrinterUnderTheNormalPointerAndProposesTheFlyersFile)
{
    Store(41, 0);
    Open(0);
    w->show();
    w->realView = true;
    Tab(2);
    Mode(0);
    QString proposed;
    QPrinter::OutputFormat format = QPrinter::PdfFormat;
    QList<bool> busy;
    const QString out = gAppPath + u"printed.pdf"_qs;
    mPagePrint::SetDialogHook([&](QPrinter &printer, QWidget *) {
        busy << (QGuiApplication::overrideCursor() != nullptr);
        proposed = printer.outputFileName();
        format = printer.outputFormat();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        return true;
    });
    mPagePrint::SetProgressHook([&](dPrintProgress &, int) {
        busy << (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    const auto unhook = qScopeGuard([] {
        mPagePrint::SetDialogHook(nullptr);
        mPagePrint::SetProgressHook(nullptr);
    });
    Press(u"pbCommand(0)"_qs);
    EXPECT_EQ(busy, (QList<bool>{false, true}));
    EXPECT_EQ(proposed, gAppPath + S("B_Output/チラシ２.pdf"));
    // A machine with a printer keeps it preselected; without one the dialog offers the file alone.
    EXPECT_EQ(format, QPrinterInfo::availablePrinterNames().isEmpty() ? QPrinter::PdfFormat : QPrinter::NativeFormat);
    EXPECT_GT(QFileInfo(out).size(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(AdvPrint, TheIconCommandOpensTheIconWindowOnTheChosenKindWithTheOperatorsRight)
{
    Open(1);
    bool asked = false;
    AdvPrintNeighbours().FormAccessRight = [&] {
        asked = true;
        return false;
    };
    QString caption, kind;
    bool busy = true;
    QTimer::singleShot(0, [&] {
        if (auto *icons = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            caption = icons->windowTitle();
            kind = icons->findChild<QComboBox *>(u"cboSyubetu"_qs)->currentText();
            // The user works in it under the normal pointer.
            busy = QGuiApplication::overrideCursor() != nullptr;
            // Without the edit right nothing can change, so closing asks nothing.
            icons->close();
        }
    });
    Press(u"pbCommand(4)"_qs);
    AdvPrintNeighbours().FormAccessRight = {};
    EXPECT_TRUE(asked);
    EXPECT_EQ(caption, S("チラシアイコン設定"));
    EXPECT_EQ(kind, w->W<QComboBox>(u"cmbSyubetu"_qs)->currentText());
    EXPECT_FALSE(kind.isEmpty());
    EXPECT_FALSE(busy);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// Closing hides the window and takes the focus from the number box, whose focus-out would read the property again
// into a template already gone: after the unload nothing may run on the window's objects.
TEST_F(AdvPrint, ClosingWithTheFocusInAnyPropertyBoxReadsNothingAfterTheUnload)
{
    struct Place
    {
        int tab;
        bool templ;
        int index;
    };
    QList<Place> places;
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < AdvPlaces::kFrames[t]; ++i)
            places << Place{t + 1, true, i};
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < AdvPlaces::UsablePlaces(AdvPlaces::kGroups[g]); ++i)
            places << Place{g + 2, false, i};
    Store(12, 0);
    Store(13, 0);
    for (int n : AdvPlaces::kFrames)
        Template("T", n, "140,95,5,5,150,5,5,105,150,105,5,150,150,150,5,200,150,200\r\n");
    int round = 0;
    for (const Place &p : places) {
        SCOPED_TRACE(QStringLiteral("tab %1 %2 %3")
                         .arg(p.tab)
                         .arg(p.templ ? u"template"_qs : u"standard"_qs)
                         .arg(p.index)
                         .toStdString());
        Open(0);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        Tab(p.tab);
        if (p.tab > 1)
            Mode(p.templ ? 1 : 0);
        QLineEdit *box = p.templ ? w->BoxEx(p.tab - 1, p.index) : w->Box(AdvPlaces::kGroups[p.tab - 2], p.index);
        // The steps: a number read with Enter, the next one too, and the focus back in a box with its number.
        Type(box, u"12"_qs);
        Enter(box);
        Type(box, u"13"_qs);
        ASSERT_EQ(w->focusWidget(), box);
        Script().Expect(S("タイトルが変更されています"), Mb::No, true);
        // The title bar's close, or 閉じる pressed without taking the focus.
        const QPointer<fAdvPrint> closing = w;
        if (round++ % 2 == 0)
            w->close();
        else
            QTest::mouseClick(w->W<QPushButton>(u"pbClose"_qs), Qt::LeftButton);
        w = nullptr;
        QApplication::processEvents();
        EXPECT_TRUE(!closing || !closing->isVisible());
        EXPECT_TRUE(Script().Unexpected().isEmpty());
    }
}

// Enter on a button reached by Tab presses it, as a click does: a place's クリア on a standard page, a frame's 表示
// and ｸﾘｱ on a template page; and on every layout of both modes each button Tab reaches presses on Enter, and
// Enter in a box presses none.
TEST_F(AdvPrint, EnterPressesTheFocusedButtonInBothModes)
{
    Store(21, 0);
    Template("T", 2, "140,95,5,5,150,5\r\n");
    Open(0);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const auto enterOn = [this](QLineEdit *from, const QString &button) {
        ASSERT_TRUE(TestSupport::EnterByTab(from, w->W<QPushButton>(button))) << button.toStdString();
    };
    Tab(2);
    Mode(0);
    Type(w->Box(2, 0), u"21"_qs);
    Enter(w->Box(2, 0));
    ASSERT_EQ(w->Box(2, 0)->property("Tag").toString(), u"0,21"_qs);
    enterOn(w->Box(2, 0), u"pbClear2(0)"_qs);
    EXPECT_TRUE(w->Box(2, 0)->text().isEmpty());

    Mode(1);
    Type(w->BoxEx(1, 0), u"21"_qs);
    Enter(w->BoxEx(1, 0));
    enterOn(w->BoxEx(1, 0), u"pbPrevEx2(0)"_qs);
    EXPECT_EQ(w->opened, QList<qint32>{21});
    enterOn(w->BoxEx(1, 0), u"pbClearEx2(0)"_qs);
    EXPECT_TRUE(w->BoxEx(1, 0)->text().isEmpty());

    // The check cuts the buttons' commands off, so it comes last.
    for (const auto &[tab, mode] : {std::pair{2, 0}, {3, 0}, {4, 0}, {2, 1}, {4, 1}}) {
        SCOPED_TRACE(testing::Message() << "tab " << tab << " mode " << mode);
        Tab(tab);
        Mode(mode);
        const QStringList faults = TestSupport::ReturnKeyFaults(w);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}
