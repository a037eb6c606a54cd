/*
 * Builds the image panel in one pass: a bar of paging, bulk and display controls above a frame
 * with one grid column for each image slot. A cEstPaneBuilder makes the single controls, while a
 * short-lived cImageSlot makes the widgets of a slot, which are then registered one by one.
 * SlotCaption supplies the slot texts, also for the accessible names, and its range matches the
 * slot loop. No signal is connected here.
 */
#include "property/windows/cEstSlotsPane.h"

#include "property/EstControls.h"
#include "property/windows/cEstPaneBuilder.h"
#include "property/windows/cEstWidgets.h"
#include "ui/cImageSlot.h"
#include "ui/cRibbon.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using B = cEstPaneBuilder;
// Picture size in pixels, 4 to 3. Eleven columns of 84 with ten gaps of 4 need at least 964 pixels
// inside the frame's margins.
constexpr int kSlotWidth = 84, kSlotHeight = 63;
} // namespace

// The table is built once, on the first call. An index outside 0 to 10 gives an empty string
// instead of reading past the table: 3 gives 図面, 11 gives nothing. Slots 1 and 2 share a caption,
// and so do 4 to 8, so a caption does not identify a slot.
QString cEstSlotsPane::SlotCaption(int slot)
{
    static const QString captions[] = {QStringLiteral("原紙"), QStringLiteral("間取"), QStringLiteral("間取"),
                                       QStringLiteral("図面"), QStringLiteral("写真"), QStringLiteral("写真"),
                                       QStringLiteral("写真"), QStringLiteral("写真"), QStringLiteral("写真"),
                                       QStringLiteral("地図"), QStringLiteral("動画")};
    return slot >= 0 && slot < 11 ? captions[slot] : QString();
}

cEstSlotsPane::cEstSlotsPane(cEstWidgets &widgets, QWidget *parent) : QWidget(parent)
{
    cEstPaneBuilder b(widgets);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    // Page buttons above the sliding slots, the bulk publication buttons and the display switches.
    {
        // Index 1 is the back button and index 0 the forward one, for the plans and the photos
        // alike, so the indexes run against the order on screen.
        QPushButton *planPrev = b.Button(EstCtl::pbMadoriSlide(1), QStringLiteral("◀"), 28);
        QPushButton *planNext = b.Button(EstCtl::pbMadoriSlide(0), QStringLiteral("▶"), 28);
        QPushButton *photoPrev = b.Button(EstCtl::pbPicSlide(1), QStringLiteral("◀"), 28);
        QPushButton *photoNext = b.Button(EstCtl::pbPicSlide(0), QStringLiteral("▶"), 28);
        // The two pairs show the same bare arrows, so each button needs a spoken name that says
        // what it pages.
        planPrev->setAccessibleName(QStringLiteral("間取の前のページ"));
        planNext->setAccessibleName(QStringLiteral("間取の次のページ"));
        photoPrev->setAccessibleName(QStringLiteral("写真の前のページ"));
        photoNext->setAccessibleName(QStringLiteral("写真の次のページ"));

        // Each row is a label and two buttons: pbKokai(0) and (1) in the first, (2) and (3) in the
        // second.
        auto *bulk = new QGridLayout;
        bulk->setHorizontalSpacing(2);
        bulk->setVerticalSpacing(1);
        bulk->addWidget(new QLabel(QStringLiteral("公開状態一括変更")), 0, 0);
        bulk->addWidget(b.Button(EstCtl::pbKokai(0), QStringLiteral("一般")), 0, 1);
        bulk->addWidget(b.Button(EstCtl::pbKokai(1), QStringLiteral("会員")), 0, 2);
        bulk->addWidget(new QLabel(QStringLiteral("画像公開一括変更")), 1, 0);
        bulk->addWidget(b.Button(EstCtl::pbKokai(2), QStringLiteral("公開")), 1, 1);
        bulk->addWidget(b.Button(EstCtl::pbKokai(3), QStringLiteral("非公開")), 1, 2);

        auto *bar = new QHBoxLayout;
        bar->setSpacing(4);
        bar->addWidget(new QLabel(QStringLiteral("間取")));
        bar->addWidget(planPrev);
        bar->addWidget(planNext);
        bar->addSpacing(12);
        bar->addWidget(new QLabel(QStringLiteral("写真")));
        bar->addWidget(photoPrev);
        bar->addWidget(photoNext);
        bar->addStretch(1);
        bar->addLayout(bulk);
        bar->addSpacing(12);
        bar->addWidget(b.Ribbon(EstCtl::rbnDrawView, QStringLiteral("通常"), 48));
        bar->addWidget(b.Check(EstCtl::chkButtonImage, QStringLiteral("アイコン")));
        bar->addWidget(b.Button(EstCtl::pbThumsList, QStringLiteral("画像表示")));
        // Attaching the bar makes this pane the parent of the labels created above without one, so
        // they are deleted with it.
        outer->addLayout(bar);
    }

    QFrame *frame = b.Frame(EstCtl::frGazou);
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    for (int i = 0; i < 11; ++i) {
        const QString caption = SlotCaption(i);
        cImageSlot::Spec spec;
        spec.picture = EstCtl::picGazou(i);
        spec.caption = caption;
        spec.size = QSize(kSlotWidth, kSlotHeight);
        // The order here is the order of Ribbons(): entry 0 is registered below as spHP and entry
        // 1 as spKaiin, so the two places must change together. Slot 9, the map, has its own text
        // on the second ribbon.
        spec.ribbons = {{EstCtl::spHP(i), QStringLiteral("非公開"), caption + QStringLiteral("のHP公開")},
                        {EstCtl::spKaiin(i), i == 9 ? QStringLiteral("Gマップ一般") : QStringLiteral("一般"),
                         caption + QStringLiteral("の会員公開")}};
        spec.ribbonWidth = kSlotWidth;
        spec.check = EstCtl::chkUpGazou(i);
        spec.checkCaption = QStringLiteral("公開");
        spec.checkAccessible = caption + QStringLiteral("を公開");
        // The slot's keyboard stand-in: the mouse and drop handlers park the focus here.
        spec.focus = EstCtl::txtDmyFocus(i);
        spec.focusSize = QSize(6, 6);
        // The slot object ends with this pass while its widgets stay in use, so they have to be
        // registered and placed before the pass is over.
        const cImageSlot slot(spec);
        b.Register(EstCtl::picGazou(i), slot.Picture());
        b.Register(EstCtl::txtDmyFocus(i), slot.Focus());
        b.Register(EstCtl::spHP(i), slot.Ribbons().at(0));
        b.Register(EstCtl::spKaiin(i), slot.Ribbons().at(1));
        b.Register(EstCtl::chkUpGazou(i), slot.Check());
        grid->addWidget(slot.Picture(), 0, i, Qt::AlignHCenter);
        grid->addWidget(slot.Ribbons().at(0), 1, i);
        grid->addWidget(slot.Ribbons().at(1), 2, i);
        grid->addLayout(B::Row({slot.Check(), slot.Focus()}, false), 3, i);
    }
    // The floor-plan program buttons under the two floor-plan slots; shown only when a plan can be drawn.
    for (int i = 1; i <= 2; ++i) {
        // Row 4 of columns 1 and 2 lies below the two slots captioned 間取. While both buttons are
        // hidden, the row takes up no button height.
        QPushButton *plan = b.Button(EstCtl::pbPlan(i), QStringLiteral("編集"), kSlotWidth);
        plan->hide();
        grid->addWidget(plan, 4, i);
    }
    // Column 11 is one past the last slot and takes the spare width, which keeps the slots
    // together at the left.
    grid->setColumnStretch(11, 1);
    outer->addWidget(frame);

    // A scratch surface for resource pictures; never shown.
    QLabel *temp = b.Picture(EstCtl::picTemp, QString());
    // The label goes into no layout, so its parent has to be set by hand.
    temp->setParent(this);
    temp->setFixedSize(33, 33);
    temp->hide();
}
