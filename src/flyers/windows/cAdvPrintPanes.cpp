/*
 * Builds the controls of the flyer printing window and wires their signals to the window's
 * handlers. Build makes the top row, the tabs, the stacked pages and the options column, calling
 * StandardTab and TemplateTab to fill the pages and List for the property list underneath. The
 * controls it keeps go into the window's members, while the repeated ones in the cells are known
 * by indexed object names such as "txtBukken4(2)". Nearly all behaviour stays in the window; the
 * lambdas here mainly pass on which group, cell or tab was used. Signals are connected as the
 * controls are made, so the order of the steps decides which handlers can run during building.
 */
#include "flyers/windows/cAdvPrintPanes.h"

#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "data/mShellTv.h"
#include "flyers/windows/AdvPrintPlaces.h"
#include "flyers/windows/fAdvPrint.h"
#include "print/windows/cPrintPreview.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cGridView.h"
#include "ui/mVSFlex.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>

namespace {
// A property box: in number mode it takes the digits alone, typed, committed by the input method, pasted or dropped;
// in code mode everything. Its filter goes in before the window's, which sees Enter first.
void NumberOrCodeBox(QLineEdit *box, fAdvPrint *w)
{
    // The mode is read at each key press, so switching between number and code mode takes effect
    // without rebuilding the box.
    new cAsciiKeyFilter(box, [](cAsciiCode &a) {
        if (gBCodeMode != 0)
            return;
        a.SetPressChar(QStringLiteral("[0-9]"));
        a.SetCtrlAccept(false);
    });
    // Qt runs the filter installed last first, so this line must stay after the key filter for the
    // window to see Enter before it.
    box->installEventFilter(w);
    // A paste from the box's menu or a drop passes no key filter.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        if (gBCodeMode != 0)
            return;
        QString digits;
        // The caret moves back by one for each dropped character to its left: "1a2b" with the
        // caret at 3 becomes "12" with the caret at 2. Only the ASCII digits pass, so full-width
        // digits are dropped too.
        int caret = box->cursorPosition();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) >= u'0' && text.at(i) <= u'9')
                digits += text.at(i);
            else if (i < box->cursorPosition())
                --caret;
        }
        if (digits == text)
            return;
        // setText does not emit textEdited, so this handler does not call itself, but it does emit
        // textChanged, so the window's change handler sees the cleaned text. It also moves the
        // caret to the end, which is why the caret is restored afterwards.
        box->setText(digits);
        box->setCursorPosition(caret);
    });
}
} // namespace

void cAdvPrintPanes::Build(fAdvPrint *w)
{
    using namespace AdvPlaces;
    // Auto-default is off because in a dialog such a button would be pressed by Enter typed in a
    // text box.
    const auto button = [](QWidget *parent, const QString &name, const QString &text, QRect g) {
        auto *b = new QPushButton(text, parent);
        b->setObjectName(name);
        b->setGeometry(g);
        b->setAutoDefault(false);
        return b;
    };
    const auto check = [](QWidget *parent, const QString &name, const QString &text, QRect g) {
        auto *c = new QCheckBox(text, parent);
        c->setObjectName(name);
        c->setGeometry(g);
        return c;
    };

    w->m_categoryGroup = new QButtonGroup(w);
    for (int i = 0; i < 2; ++i) {
        w->optCategory[i] = new QRadioButton(i == 0 ? QStringLiteral("居住用") : QStringLiteral("事業用"), w);
        w->optCategory[i]->setObjectName(Indexed(QStringLiteral("optCategory"), i));
        w->optCategory[i]->setGeometry(8 + i * 72, 8, 70, 26);
        w->m_categoryGroup->addButton(w->optCategory[i], i);
        // toggled fires for the button switched off as well as the one switched on; both are
        // passed on, with the new state telling them apart.
        QObject::connect(w->optCategory[i], &QRadioButton::toggled, w,
                         [w, i](bool on) { w->optCategory_Click(i, on); });
    }
    auto *kindLabel = new QLabel(QStringLiteral("種別"), w);
    kindLabel->setGeometry(158, 12, 34, 20);
    w->cmbSyubetu = new QComboBox(w);
    w->cmbSyubetu->setObjectName(QStringLiteral("cmbSyubetu"));
    w->cmbSyubetu->setGeometry(192, 8, 112, 24);
    // The open list is drawn as a list, in the colours its kind tint's style sheet gives it.
    w->cmbSyubetu->setItemDelegate(new QStyledItemDelegate(w->cmbSyubetu));
    // Clearing the list reports index -1, which is not a choice and is not passed on.
    QObject::connect(w->cmbSyubetu, &QComboBox::currentIndexChanged, w, [w](int i) {
        if (i >= 0)
            w->cmbSyubetu_Click();
    });

    auto *frAdvMode = new QGroupBox(w);
    frAdvMode->setObjectName(QStringLiteral("frAdvMode"));
    frAdvMode->setGeometry(312, 0, 340, 38);
    auto *modeGroup = new QButtonGroup(w);
    for (int i = 0; i < 2; ++i) {
        w->optAdvMode[i] =
            new QRadioButton(i == 0 ? QStringLiteral("通常") : QStringLiteral("テンプレート"), frAdvMode);
        w->optAdvMode[i]->setObjectName(Indexed(QStringLiteral("optAdvMode"), i));
        w->optAdvMode[i]->setGeometry(8 + i * 62, 10, i == 0 ? 60 : 100, 22);
        modeGroup->addButton(w->optAdvMode[i], i);
        // Unlike the category buttons, only the button being switched on is passed on, so one
        // change of mode runs the handler once.
        QObject::connect(w->optAdvMode[i], &QRadioButton::toggled, w, [w, i](bool on) {
            if (on)
                w->optAdvMode_Click(i);
        });
    }
    w->cmbAdvMode = new QComboBox(frAdvMode);
    w->cmbAdvMode->setObjectName(QStringLiteral("cmbAdvMode"));
    w->cmbAdvMode->setGeometry(176, 9, 156, 24);
    QObject::connect(w->cmbAdvMode, &QComboBox::currentIndexChanged, w, [w](int i) {
        if (i >= 0)
            w->cmbAdvMode_Click();
    });

    static const char *commands[] = {"印刷", "ﾌﾟﾚﾋﾞｭｰ", "色編集", "検索", "アイコン"};
    for (int i = 0; i < 5; ++i) {
        w->pbCommand[i] = button(w, Indexed(QStringLiteral("pbCommand"), i), QString::fromUtf8(commands[i]),
                                 QRect(420 + i * 64, 40, 62, 28));
        QObject::connect(w->pbCommand[i], &QPushButton::clicked, w, [w, i] { w->pbCommand_Click(i); });
    }

    w->TabStrip1 = new QTabBar(w);
    w->TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const char *t : {"１コマ", "２コマ", "４コマ", "８コマ"})
        w->TabStrip1->addTab(QString::fromUtf8(t));
    w->TabStrip1->setGeometry(8, 42, 400, 26);
    w->TabStrip1->setCurrentIndex(0);
    // Connected after the tabs are added and the first one is selected. Adding the first tab
    // already emits currentChanged, and the handler would then run before the stacked pages exist.
    QObject::connect(w->TabStrip1, &QTabBar::currentChanged, w, [w] { w->TabStrip1_Click(); });

    w->m_stack = new QStackedWidget(w);
    w->m_stack->setObjectName(QStringLiteral("frLayouts"));
    w->m_stack->setGeometry(8, 68, 800, 404);
    // Pages 0 to 3 of the stack are the standard layouts and 4 to 7 the templates, in the order
    // they are added here. Page 0, the single-cell tab, gets no controls; tabs 1, 2 and 3 take the
    // groups 2, 4 and 9. The stack becomes the parent of each page and so owns it.
    for (int t = 0; t < 4; ++t) {
        w->frTab[t] = new QWidget;
        w->frTab[t]->setObjectName(Indexed(QStringLiteral("frTab"), t));
        w->m_stack->addWidget(w->frTab[t]);
        if (t > 0)
            StandardTab(w, kGroups[t - 1], w->frTab[t]);
    }
    // The template pages use the same tab numbers as the standard ones, so tab t's template is
    // page t + 4 of the stack.
    for (int t = 0; t < 4; ++t) {
        w->frTabEx[t] = new QWidget;
        w->frTabEx[t]->setObjectName(Indexed(QStringLiteral("frTabEx"), t));
        w->m_stack->addWidget(w->frTabEx[t]);
        TemplateTab(w, t, w->frTabEx[t]);
    }

    // The options column beside the layouts.
    const int x = 814;
    w->frTitle = new QFrame(w);
    w->frTitle->setObjectName(QStringLiteral("frTitle"));
    w->frTitle->setGeometry(x, 68, 180, 60);
    auto *titleLabel = new QLabel(QStringLiteral("広告タイトル（１、２コマには適用されません）"), w->frTitle);
    titleLabel->setWordWrap(true);
    titleLabel->setGeometry(0, 0, 180, 34);
    w->txtTitleCaption = new QLineEdit(w->frTitle);
    w->txtTitleCaption->setObjectName(QStringLiteral("txtTitleCaption"));
    w->txtTitleCaption->setGeometry(0, 34, 180, 24);
    w->txtTitleCaption->installEventFilter(w);
    w->chkTax = check(w, QStringLiteral("chkTax"), QStringLiteral("消費税を表示する"), QRect(x, 130, 180, 22));
    QObject::connect(w->chkTax, &QCheckBox::stateChanged, w, [w] { w->chkTax_Click(); });
    w->chkAddress2 =
        check(w, QStringLiteral("chkAddress2"), QStringLiteral("住所2を表示しない"), QRect(x, 154, 180, 22));
    QObject::connect(w->chkAddress2, &QCheckBox::stateChanged, w, [w] { w->chkAddress2_Click(); });
    auto *deadLabel = new QLabel(QStringLiteral("広告有効期限"), w);
    deadLabel->setGeometry(x, 180, 84, 22);
    w->txtDeadlineDate = new QLineEdit(QStringLiteral("2005/09/30"), w);
    w->txtDeadlineDate->setObjectName(QStringLiteral("txtDeadlineDate"));
    w->txtDeadlineDate->setGeometry(x + 86, 180, 94, 22);
    w->chkPrintDateDisp =
        check(w, QStringLiteral("chkPrintDateDisp"), QStringLiteral("作成日を表示しない"), QRect(x, 206, 180, 22));
    // This box can also stand partially checked, which Val reads as 2 and SetVal restores from 2.
    w->chkAllBukken = new cTriCheck(QStringLiteral("物件名表示(一括設定)"), w);
    w->chkAllBukken->setObjectName(QStringLiteral("chkAllBukken"));
    w->chkAllBukken->setGeometry(x, 230, 180, 22);
    QObject::connect(w->chkAllBukken, &QCheckBox::stateChanged, w, [w] { w->chkAllBukken_Click(); });
    w->pbAllClear = button(w, QStringLiteral("pbAllClear"), QStringLiteral("オールクリア"), QRect(x, 258, 180, 28));
    QObject::connect(w->pbAllClear, &QPushButton::clicked, w, [w] { w->pbAllClear_Click(); });
    w->pbLoad = button(w, QStringLiteral("pbLoad"), QStringLiteral("呼出"), QRect(x, 292, 88, 28));
    w->pbLoad->setToolTip(QStringLiteral("選択した状態を呼び出します。"));
    QObject::connect(w->pbLoad, &QPushButton::clicked, w, [w] { w->pbLoad_Click(); });
    w->pbSave = button(w, QStringLiteral("pbSave"), QStringLiteral("保存"), QRect(x + 92, 292, 88, 28));
    w->pbSave->setToolTip(QStringLiteral("現在の選択状態を保存します。"));
    QObject::connect(w->pbSave, &QPushButton::clicked, w, [w] { w->pbSave_Click(); });
    w->chkDebugMode =
        check(w, QStringLiteral("chkDebugMode"), QStringLiteral("配置ﾃﾞﾊﾞｯｸﾞOFF"), QRect(x, 326, 180, 22));
    // The box is hidden but still connected, so a state set from code reaches its handler.
    w->chkDebugMode->hide();
    QObject::connect(w->chkDebugMode, &QCheckBox::stateChanged, w, [w] { w->chkDebugMode_Click(); });

    w->pbClose = button(w, QStringLiteral("pbClose"), QStringLiteral("閉じる"), QRect(920, 8, 72, 28));
    QObject::connect(w->pbClose, &QPushButton::clicked, w, [w] { w->close(); });

    // The list is made a direct child of the window and comes last, which also places it after the
    // other controls in Qt's default tab order.
    List(w, w);
}

// Makes every cell of one standard page. The names combine the group and the cell index, and other
// code depends on them: the painter reads the cell number out of the picture's name.
void cAdvPrintPanes::StandardTab(fAdvPrint *w, int group, QWidget *page)
{
    using namespace AdvPlaces;
    const int gi = GroupIndex(group);
    const QString g = QString::number(group);
    const QSize pic = group == 2 ? QSize(269, 393) : group == 4 ? QSize(269, 193) : QSize(165, 129);
    for (int i = 0; i < GroupPlaces(group); ++i) {
        int x = 0, y = 0, controls = 120;
        if (group == 2) {
            x = i * 400;
        } else if (group == 4) {
            // Cells run down each column before moving right: in the group of four, cell 1 is at
            // (0, 200) and cell 2 at (400, 0).
            x = (i / 2) * 400;
            y = (i % 2) * 200;
        } else {
            // Three rows to a column: cell 5 is at (264, 266), and cell 8, the last one, at (528,
            // 266).
            x = (i / 3) * 264;
            y = (i % 3) * 133;
            // The control strip is narrower here because the columns are 264 apart instead of 400.
            // The picture starts where the strip ends.
            controls = 100;
        }
        auto *box = new QLineEdit(page);
        box->setObjectName(Indexed(u"txtBukken"_qs + g, i));
        box->setGeometry(x + 2, y + 4, controls - 6, 22);
        NumberOrCodeBox(box, w);
        // textChanged also fires when code sets the text, so boxChange runs for loaded or cleared
        // values as well as for typing.
        QObject::connect(box, &QLineEdit::textChanged, w, [w, box, group, i] { w->boxChange(box, group, i); });
        auto *name = new QCheckBox(QStringLiteral("物件名表示"), page);
        name->setObjectName(Indexed(u"chkBukken"_qs + g, i));
        name->setGeometry(x + 2, y + 28, controls - 4, 22);
        QObject::connect(name, &QCheckBox::stateChanged, w, [w, group, i] { w->chkBukken_Click(group, i); });
        // With two selectors the names carry a number, as in "cboImageSelect4_2(3)"; with one they
        // do not, as in "cboImageSelect9(3)".
        const int combos = group == 9 ? 1 : 2;
        for (int c = 0; c < combos; ++c) {
            auto *combo = new QComboBox(page);
            combo->setObjectName(Indexed(
                group == 9 ? u"cboImageSelect9"_qs : u"cboImageSelect"_qs + g + u'_' + QString::number(c + 1), i));
            combo->setGeometry(x + 2, y + 52 + c * 26, controls - 6, 24);
            // ReloadComaPicture takes the cell first and the group second, the reverse of the
            // other handlers connected here.
            QObject::connect(combo, &QComboBox::currentIndexChanged, w,
                             [w, group, i] { w->ReloadComaPicture(i, group); });
        }
        auto *clear = new QPushButton(QStringLiteral("クリア"), page);
        clear->setObjectName(Indexed(u"pbClear"_qs + g, i));
        // The button moves up when there is one selector: 80 below the cell's top instead of 106,
        // which keeps it inside the 133 high cell.
        clear->setGeometry(x + 2, y + 54 + combos * 26, 60, 24);
        clear->setAutoDefault(false);
        QObject::connect(clear, &QPushButton::clicked, w, [w, group, i] { w->pbClear_Click(group, i); });
        auto *picture = new cComaPicture(page);
        picture->setObjectName(Indexed(u"picGazou"_qs + g, i));
        picture->setGeometry(x + controls, y + 2, pic.width(), pic.height());
        QObject::connect(picture, &cComaPicture::Clicked, w, [w, group, i] { w->SelectComa(group, i); });
        QObject::connect(picture, &cComaPicture::DoubleClicked, w, [w, group, i] { w->OpenComaProperty(group, i); });
        // The ninth cell's controls are still created, so that a lookup by name finds all nine
        // indexes. An explicit hide keeps them hidden when the page is shown, and a label takes
        // their place. The selector is found by name because its pointer was local to the loop
        // above.
        if (group == 9 && i == 8) {
            for (QWidget *ctl : std::initializer_list<QWidget *>{
                     box, name, clear, picture, page->findChild<QWidget *>(Indexed(u"cboImageSelect9"_qs, 8))})
                ctl->hide();
            box->setEnabled(false);
            name->setEnabled(false);
            picture->setEnabled(false);
            auto *note = new QLabel(QStringLiteral("ここには会社情報が入ります"), page);
            note->setObjectName(QStringLiteral("lblCompanyCell"));
            note->setFrameShape(QFrame::Box);
            note->setAlignment(Qt::AlignCenter);
            note->setGeometry(x + 2, y + 2, controls + pic.width() - 4, pic.height());
        }
    }
    // Made after the cells, so the red frame lies above them, and transparent to the mouse, so
    // clicks still reach the picture below. Only its size and its starting Tag are set here, not
    // its position. The member arrays run 0 to 2, so they are indexed by gi and not by the group.
    w->shpFrame[gi] = new QFrame(page);
    w->shpFrame[gi]->setObjectName(u"shpFrame"_qs + g);
    w->shpFrame[gi]->setStyleSheet(QStringLiteral("QFrame { border: 2px solid red; background: transparent; }"));
    w->shpFrame[gi]->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->shpFrame[gi]->resize(pic);
    SetTag(w->shpFrame[gi], QStringLiteral("0"));
}

// Makes one template page: a column of 1, 2, 4 or 8 property frames on the left and the print
// preview on the right. Names carry the number of frames and handlers get the tab index, so tab 3
// makes names like "txtBukkenEx8(0)".
void cAdvPrintPanes::TemplateTab(fAdvPrint *w, int t, QWidget *page)
{
    using namespace AdvPlaces;
    const QString n = QString::number(kFrames[t]);
    static const char *digits[] = {"１", "２", "３", "４", "５", "６", "７", "８"};
    for (int i = 0; i < kFrames[t]; ++i) {
        auto *frame = new QGroupBox(QStringLiteral("物件") + QString::fromUtf8(digits[i]), page);
        frame->setObjectName(Indexed(u"frSelectEx"_qs + n, i));
        // At 49 apart, the eighth frame starts at 347 and ends at 393, within the 404 high stack.
        // The box and buttons inside are placed relative to their frame.
        frame->setGeometry(4, 4 + i * 49, 202, 46);
        frame->installEventFilter(w);
        auto *box = new QLineEdit(frame);
        box->setObjectName(Indexed(u"txtBukkenEx"_qs + n, i));
        box->setGeometry(8, 18, 96, 22);
        NumberOrCodeBox(box, w);
        QObject::connect(box, &QLineEdit::textChanged, w, [w, t, i] { w->boxExChange(t, i); });
        auto *clear = new QPushButton(QStringLiteral("ｸﾘｱ"), frame);
        clear->setObjectName(Indexed(u"pbClearEx"_qs + n, i));
        clear->setGeometry(108, 17, 42, 24);
        clear->setAutoDefault(false);
        QObject::connect(clear, &QPushButton::clicked, w, [w, t, i] { w->pbClearEx_Click(t, i); });
        auto *prev = new QPushButton(QStringLiteral("表示"), frame);
        prev->setObjectName(Indexed(u"pbPrevEx"_qs + n, i));
        prev->setGeometry(154, 17, 42, 24);
        prev->setAutoDefault(false);
        // The Tag is read at the click, so the property shown is the one the box holds then.
        // Nothing happens when the box is blank or its Tag has no number.
        QObject::connect(prev, &QPushButton::clicked, w, [w, box] {
            const QString number = mShellTv::GetCommaItem(Tag(box), 1);
            if (box->text().trimmed().isEmpty() || number.isEmpty())
                return;
            // The wait cursor lasts until the lambda returns. The window is disabled during the
            // call so that no second click gets in, and enabled again before it may be hidden, so
            // that it is usable when shown again. A result of -1 leaves the window open.
            Hourglass wait;
            w->setEnabled(false);
            const qint32 h = w->showSingle(qint32(Vb::Val(number)));
            w->setEnabled(true);
            if (h != -1)
                w->hide();
        });
    }
    w->shpFrameEx[t] = new QFrame(page);
    w->shpFrameEx[t]->setObjectName(u"shpFrameEx"_qs + n);
    w->shpFrameEx[t]->setStyleSheet(QStringLiteral("QFrame { border: 2px solid red; background: transparent; }"));
    w->shpFrameEx[t]->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Two pixels larger each way than the 202 by 46 property frame, so the red border can surround
    // it.
    w->shpFrameEx[t]->resize(204, 48);
    SetTag(w->shpFrameEx[t], QStringLiteral("0"));
    w->VsPreview[t] = new cPrintPreview(page);
    w->VsPreview[t]->setObjectName(Indexed(QStringLiteral("VsPreview"), t));
    w->VsPreview[t]->setGeometry(214, 4, 580, 394);
    // Without tracking, Qt reports mouse moves only while a button is held. The viewport is the
    // widget that receives the mouse in a scroll area, so it needs the setting itself.
    w->VsPreview[t]->viewport()->setMouseTracking(true);
    w->VsPreview[t]->setMouseTracking(true);
    QObject::connect(w->VsPreview[t], &cPrintPreview::PointerMoved, w,
                     [w, t](int page, double x, double y) { w->PreviewPointer(t, page, x, y); });
    // PreviewClick is given only the tab, so the pointer position is updated first for the click
    // to act on the right spot.
    QObject::connect(w->VsPreview[t], &cPrintPreview::Clicked, w, [w, t](int page, double x, double y) {
        w->PreviewPointer(t, page, x, y);
        w->PreviewClick(t);
    });
}

void cAdvPrintPanes::List(fAdvPrint *w, QWidget *host)
{
    using namespace AdvPlaces;
    w->pbReset = new QPushButton(QStringLiteral("リセット"), host);
    w->pbReset->setObjectName(QStringLiteral("pbReset"));
    w->pbReset->setGeometry(8, 478, 72, 26);
    QObject::connect(w->pbReset, &QPushButton::clicked, w, [w] { w->pbReset_Click(); });
    w->pbQuick = new QPushButton(QStringLiteral("条件"), host);
    w->pbQuick->setObjectName(QStringLiteral("pbQuick"));
    w->pbQuick->setToolTip(QStringLiteral("検索条件選択"));
    w->pbQuick->setGeometry(84, 478, 56, 26);
    QObject::connect(w->pbQuick, &QPushButton::clicked, w, [w] { w->pbQuick_Click(); });
    w->lbSearchCount = new QLabel(QStringLiteral("件"), host);
    w->lbSearchCount->setObjectName(QStringLiteral("lbSearchCount"));
    w->lbSearchCount->setGeometry(148, 480, 120, 22);
    w->pbSort = new QPushButton(QStringLiteral("複数ソート"), host);
    w->pbSort->setObjectName(QStringLiteral("pbSort"));
    // Only the size is set; this button gets no position here.
    w->pbSort->resize(88, 26);
    QObject::connect(w->pbSort, &QPushButton::clicked, w, [w] { w->pbSort_Click(); });
    w->VSFlexGrid1 = new cGridView(host);
    w->VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    w->VSFlexGrid1->setGeometry(8, 508, 984, 180);
    w->VSFlexGrid1->SetAlignMenu(false);
    w->VSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    w->VSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    w->VSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the window's order; the arrow keys move in it.
    w->VSFlexGrid1->setTabKeyNavigation(false);
    // Sorting goes to the window's SortByColumn through the grid's handler instead of a signal.
    w->VSFlexGrid1->SetSortHandler([w](int col) { w->SortByColumn(col); });
    // Model rows count from 0 and the window's list rows from 1, so model row 0 is passed on as 1.
    QObject::connect(w->VSFlexGrid1, &QAbstractItemView::doubleClicked, w, [w](const QModelIndex &index) {
        if (index.isValid())
            w->ListDoubleClick(index.row() + 1);
    });
    // A double-click below the last row takes the current row (the view reports only those on a row).
    w->VSFlexGrid1->viewport()->installEventFilter(w);
    // After a column is dragged, the view goes back to the left column remembered in m_gridTag, or
    // to column 1 when nothing usable is stored, since empty text converts to 0.
    QObject::connect(w->VSFlexGrid1, &cGridView::AfterUserMoveColumn, w, [w] {
        const int left = w->m_gridTag.toInt();
        w->VSFlexGrid1->SetLeftCol(left > 0 ? left : 1);
    });
    // The tag keeps the left column from before the latest scroll and m_leftNow the current one:
    // scrolling from 3 to 5 leaves "3" in the tag and 5 in m_leftNow. The tag must be written
    // first, or the old value would be lost.
    QObject::connect(w->VSFlexGrid1->horizontalScrollBar(), &QAbstractSlider::valueChanged, w, [w] {
        w->m_gridTag = QString::number(w->m_leftNow);
        w->m_leftNow = w->VSFlexGrid1->LeftCol();
    });
    QHeaderView *header = w->VSFlexGrid1->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QWidget::customContextMenuRequested, w, [w, header](const QPoint &pos) {
        // logicalIndexAt gives -1 beyond the last column, and then no menu opens. Columns can be
        // moved, so the logical index is turned into the position on screen, counted from 1.
        const int logical = header->logicalIndexAt(pos);
        if (logical >= 0)
            w->ShowColumnMenu(header->visualIndex(logical) + 1);
    });

    w->popAlign = new QMenu(w);
    w->popAlign->setObjectName(QStringLiteral("popAlign"));
    for (const auto &[name, text, code] : {std::tuple{"popAlign_Left", "左寄せ", 1},
                                           {"popAlign_Center", "中央寄せ", 4},
                                           {"popAlign_Right", "右寄せ", 7},
                                           {"popAlign_General", "自動", 9}}) {
        QAction *a = w->popAlign->addAction(QString::fromUtf8(text));
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        a->setData(code);
        // The copy is needed because a lambda cannot capture a structured binding before C++20.
        // The same number is also kept as the action's data.
        const int c = code;
        QObject::connect(a, &QAction::triggered, w, [w, c] { w->SetColumnAlign(c); });
    }
    w->popAlign->addSeparator();
    QAction *frozen = w->popAlign->addAction(QStringLiteral("固定列にする"));
    frozen->setObjectName(QStringLiteral("popAlign_Frozen"));
    QObject::connect(frozen, &QAction::triggered, w, [w] {
        // m_alignTag holds a column number as text. While it is empty there is no column to act
        // on, so the action does nothing; otherwise the new layout is saved at once.
        if (w->m_alignTag.isEmpty())
            return;
        w->VSFlexGrid1->SetFrozenCols(w->m_alignTag.toInt());
        w->saveLayout();
    });
    // Both actions share one handler. The flag picks either the column in m_alignTag or all
    // columns from 1 up, leaving out column 0. Even the action for all columns needs a tag that is
    // set.
    for (const auto &[name, text, all] : {std::tuple{"popAlign_AutoSize", "列幅を最適化", false},
                                          {"popAlign_AllAutoSize", "全ての列幅を最適化", true}}) {
        QAction *a = w->popAlign->addAction(QString::fromUtf8(text));
        a->setObjectName(QLatin1String(name));
        const bool every = all;
        QObject::connect(a, &QAction::triggered, w, [w, every] {
            if (w->m_alignTag.isEmpty())
                return;
            if (every)
                for (int c = 1; c < w->VSFlexGrid1->Cols(); ++c)
                    w->VSFlexGrid1->AutoSizeCol(c);
            else
                w->VSFlexGrid1->AutoSizeCol(w->m_alignTag.toInt());
            // The current row's height is applied to the other rows after the widths have changed.
            // With no current row there is no height to copy, and only the widths are saved.
            if (w->VSFlexGrid1->Row() >= 1)
                mVSFlex::ApplyRowHeightToAll(w->VSFlexGrid1->Row(), *w->VSFlexGrid1);
            w->saveLayout();
        });
    }
}
