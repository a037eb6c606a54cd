/*
 * Lays out the fixed header of the property window in one constructor: a left column of four bands
 * (identity, trade state, publication switches, page selectors) and, beside it, the
 * special-selection list. The controls come from a pane builder working on the shared widget
 * registry and are addressed by their EstCtl names. No signal is connected and no property data is
 * filled in here, so the controls stay passive until other code finds them by name.
 */
#include "property/windows/cEstHeaderPane.h"

#include "property/EstControls.h"
#include "property/windows/cEstPaneBuilder.h"
#include "property/windows/cEstWidgets.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Giving the frame to the layout's constructor installs the row as that frame's layout, and the
// frame then owns it. A frame may pass through here once only, because Qt refuses a second layout
// on a widget that already has one.
QHBoxLayout *frameRow(QFrame *frame)
{
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    return row;
}
} // namespace

cEstHeaderPane::cEstHeaderPane(cEstWidgets &widgets, QWidget *parent) : QWidget(parent)
{
    // The builder lives only for this constructor; the widgets stay on through the layouts they
    // are put in, which give them their Qt parent.
    cEstPaneBuilder b(widgets);
    using B = cEstPaneBuilder;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    // This row and the left column start without a parent. They get an owner only through the
    // addLayout calls further down, so those calls must stay when bands are moved.
    auto *middle = new QHBoxLayout;
    middle->setSpacing(2);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);

    // What the property is: number, code, kind and item, division and staff.
    QFrame *ident = b.Frame(EstCtl::frControls(0));
    {
        auto *rows = new QVBoxLayout(ident);
        rows->setContentsMargins(4, 2, 4, 2);
        rows->setSpacing(2);
        // The editors are made before the rows, because each caption below takes the editor it
        // belongs to as an argument.
        QLineEdit *no = b.Text(EstCtl::txtBukkenNo, 80);
        QLineEdit *code = b.Text(EstCtl::txtBukkenCode, 110);
        QComboBox *kind = b.Combo(EstCtl::cmbSyubetu, false, 110);
        QComboBox *item = b.Combo(EstCtl::cmbSyumoku, true, 150);
        QComboBox *rank = b.Combo(EstCtl::cobRank, true, 80);
        QComboBox *staff = b.Combo(EstCtl::cmbTantousha, true, 110);
        // This caption comes from the builder by index instead of from B::Caption, so its link to
        // the code field is set by hand.
        QLabel *codeLabel = b.Label(1, QStringLiteral("物件ｺｰﾄﾞ"));
        codeLabel->setBuddy(code);
        rows->addLayout(B::Row({B::Caption(QStringLiteral("物件番号"), no), no, codeLabel, code,
                                B::Caption(QStringLiteral("種別"), kind), kind,
                                b.Button(EstCtl::pbKindChg, QStringLiteral("種別変更"))}));
        // Each Stack holds a caption and a button for the same combo. The pbCustom indexes 3, 0
        // and 29 belong to the control names and not to the order on screen, so a stack that is
        // moved keeps its index.
        rows->addLayout(B::Row(
            {B::Stack(B::Caption(QStringLiteral("種目"), item), b.Button(EstCtl::pbCustom(3), QStringLiteral("種目"))),
             item,
             B::Stack(B::Caption(QStringLiteral("区分"), rank), b.Button(EstCtl::pbCustom(0), QStringLiteral("区分"))),
             rank,
             B::Stack(B::Caption(QStringLiteral("物件担当者"), staff),
                      b.Button(EstCtl::pbCustom(29), QStringLiteral("担当者"))),
             staff, b.Check(EstCtl::chkAgent, QStringLiteral("自社"))}));
    }
    left->addWidget(ident);

    // Trade state: class, the check and registration dates, the advertising switches and the must-fill check.
    QFrame *state = b.Frame(EstCtl::frControls(1));
    {
        // A vertical box of two lines, not a grid: the dates come first, the advertising switches
        // and the must-fill check below them.
        auto *grid = new QVBoxLayout(state);
        grid->setContentsMargins(4, 2, 4, 2);
        grid->setSpacing(2);
        QComboBox *cls = b.Combo(EstCtl::cobClass, false, 90);
        auto *dates = new QHBoxLayout;
        dates->setSpacing(4);
        dates->addWidget(B::Caption(QStringLiteral("物件分類"), cls));
        dates->addWidget(cls);
        // Index 0 is the confirmation date and index 1 the planned date, for the button and the
        // field alike; the two must stay paired.
        dates->addWidget(b.Button(EstCtl::pbKDate(0), QStringLiteral("確認日")));
        dates->addWidget(b.Text(EstCtl::txtKDate(0), 76));
        dates->addWidget(b.Button(EstCtl::pbKDate(1), QStringLiteral("予定日")));
        dates->addWidget(b.Text(EstCtl::txtKDate(1), 76));
        dates->addWidget(b.Button(EstCtl::pbTDate, QStringLiteral("登録日")));
        dates->addWidget(b.Text(EstCtl::txtTDate, 76));
        QLineEdit *edited = b.Text(EstCtl::txtHDate, 76);
        dates->addWidget(B::Caption(QStringLiteral("編集日"), edited));
        dates->addWidget(edited);
        // The stretch takes the spare width, so the date fields stay packed to the left when the
        // window grows.
        dates->addStretch(1);
        grid->addLayout(dates);
        grid->addLayout(B::Row({b.Ribbon(EstCtl::rbnAdPermit, QStringLiteral("広告可"), 84),
                                b.Ribbon(EstCtl::RbnHpUp, QStringLiteral("ＨＰ公開"), 84),
                                b.Check(EstCtl::chkRequest, QStringLiteral("未入力ﾁｪｯｸ")),
                                b.Button(EstCtl::pbRequest, QStringLiteral("設定"))}));
    }
    left->addWidget(state);

    auto *switches = new QHBoxLayout;
    switches->setSpacing(2);
    // The publication level: one of four, the image ribbons follow it.
    QFrame *level = b.Frame(EstCtl::frControls(3));
    {
        QHBoxLayout *row = frameRow(level);
        // A plain label that is not handed to the registry, so it cannot be reached by a control
        // name.
        row->addWidget(new QLabel(QStringLiteral("物件公開")));
        const QString captions[] = {QStringLiteral("一般"), QStringLiteral("メール"), QStringLiteral("会員"),
                                    QStringLiteral("ラフ")};
        // The index picks the caption and names the ribbon at once: 0 is general, 1 mail, 2
        // members, 3 rough. Reordering the captions alone would put a wrong text on a level.
        for (int i = 0; i < 4; ++i)
            row->addWidget(b.Ribbon(EstCtl::rbnBukkenKoukai(i), captions[i], 56));
    }
    switches->addWidget(level);
    QFrame *portal = b.Frame(EstCtl::frControls(4));
    {
        cRibbon *up = b.Ribbon(EstCtl::rbnPortalUp, QStringLiteral("ﾎﾟｰﾀﾙ公開"), 96);
        up->setToolTip(QStringLiteral("各社ポータルサイトへ物件を公開するかどうかを設定します。"));
        frameRow(portal)->addWidget(up);
    }
    switches->addWidget(portal);
    switches->addStretch(1);
    left->addLayout(switches);

    // The page selectors and the commands on the whole property; they stay usable in the read-only window.
    QFrame *pages = b.Frame(EstCtl::frControls(2));
    {
        QHBoxLayout *row = frameRow(pages);
        const QString captions[] = {QStringLiteral("　項目１"), QStringLiteral("　項目２"), QStringLiteral("　項目３")};
        for (int i = 0; i < 3; ++i) {
            cRibbon *page = b.Ribbon(EstCtl::rbnSelect(i), captions[i], 90);
            // The caption carries a leading wide space and a wide digit; the accessible name is
            // the bare text with a plain digit, 項目1 for index 0.
            page->setAccessibleName(QStringLiteral("項目%1").arg(i + 1));
            row->addWidget(page);
        }
        row->addStretch(1);
        row->addWidget(b.Button(EstCtl::pbDocuments, QStringLiteral("ファイル管理")));
    }
    left->addWidget(pages);
    middle->addLayout(left);

    // Special selections (特選): the check list with its column, enlarge, clear and back buttons.
    QGroupBox *special = b.Group(EstCtl::frSyubetu, QStringLiteral("特選"));
    {
        auto *row = new QHBoxLayout(special);
        row->setContentsMargins(4, 2, 4, 4);
        row->setSpacing(4);
        cGridView *grid = b.Grid(EstCtl::fgSyubetu);
        grid->setAccessibleName(QStringLiteral("特選"));
        row->addWidget(grid, 1);
        QLayout *buttons = b.CheckListButtons(EstCtl::pbSyubetu);
        row->addLayout(buttons);
    }
    // Only the special-selection box has a stretch factor in this row, so extra window width goes
    // to its list and not to the left column.
    middle->addWidget(special, 1);
    outer->addLayout(middle);
}
