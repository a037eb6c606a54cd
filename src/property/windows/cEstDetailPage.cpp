/*
 * Builds one of the three detail pages of the property window, chosen by the index given to the
 * constructor. Controls are made through a cEstPaneBuilder that works on the window's shared
 * cEstWidgets and are named with EstCtl values, so editing code such as cEstDetailEditors can find
 * them by name without knowing the page. The page does creation and placement only: it connects no
 * signals and loads no values. What belongs to a row goes into layouts, while suggestion lists,
 * overflow boxes and intercept combos are parented to the page, hidden and remembered in two lists
 * until other code places and shows them.
 */
#include "property/windows/cEstDetailPage.h"

#include "property/EstControls.h"
#include "property/windows/cEstPaneBuilder.h"
#include "property/windows/cEstWidgets.h"
#include "ui/cGridView.h"
#include "ui/cRailNotice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using B = cEstPaneBuilder;

// Widths in pixels of the recurring field sizes.
constexpr int kMinutes = 36, kShort = 60, kNumber = 80, kMiddle = 120, kLong = 200, kName = 320;

// A text with neither a number nor a control name, for units that this page never needs to address
// again. It is created without a parent; the layout it is put in gives it one once that layout
// sits on a widget, and that widget then deletes it.
QLabel *unit(const QString &text)
{
    return new QLabel(text);
}

// Makes a numbered caption and ties it to its field, so the field has to be created first. A label
// has just one buddy: where a caption covers several boxes, such as a year and a month, it goes
// with the first one, and several of the others get an accessible name by hand.
QLabel *labelFor(cEstPaneBuilder &b, int n, const QString &caption, QWidget *field)
{
    QLabel *label = b.Label(n, caption);
    label->setBuddy(field);
    return label;
}

// A plain frame holding one row of controls, shown or hidden as a whole by the kind's layout.
QFrame *frameRow(cEstPaneBuilder &b, EstCtl::Control name, std::initializer_list<QWidget *> widgets)
{
    // The frame is what other code addresses by name. The controls inside keep their own names as
    // well, so they can still be read and filled while the frame is hidden.
    QFrame *frame = b.Frame(name);
    QHBoxLayout *row = B::Row(widgets, false);
    row->setContentsMargins(3, 1, 3, 1);
    // Setting the layout makes the frame the parent of the widgets in the row. That is why hiding
    // the frame takes them all away, whatever their own visible state is.
    frame->setLayout(row);
    return frame;
}

// Passing the page to the layout's constructor installs it at once, so the page owns it and
// becomes the parent of what is added later. A widget can hold only one layout, so each build
// method calls this once, before it adds its rows.
QVBoxLayout *pageLayout(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);
    return v;
}
} // namespace

// Index 0 builds the location page and 1 the legal page; every other value falls through to the
// trade page. The same index also picks the page's registered name, so it has to be the page's
// real position and not just a selector for the content.
cEstDetailPage::cEstDetailPage(int index, cEstWidgets &widgets, QWidget *parent) : QWidget(parent), m_index(index)
{
    widgets.Add(EstCtl::frBukken(index), this);
    // The builder lives only as long as the constructor. The controls outlive it because each one
    // ends up with a Qt parent, through a layout or through floating and overlay.
    cEstPaneBuilder b(widgets);
    switch (index) {
    case 0:
        buildLocation(b);
        break;
    case 1:
        buildLegal(b);
        break;
    default:
        buildTrade(b);
        break;
    }
}

// Takes a control out of the layout's hands: it becomes a direct child of the page, and whoever
// shows it must also set its position and size. The explicit hide is needed because Qt would
// otherwise show the child together with the page.
void cEstDetailPage::floating(QWidget *w)
{
    w->setParent(this);
    w->hide();
    m_floating << w;
}

// Does the same as floating but remembers the control in a list of its own, so the combos that
// cover a box can be treated apart from the lists and texts that open beside one.
void cEstDetailPage::overlay(QWidget *w)
{
    w->setParent(this);
    w->hide();
    m_overlays << w;
}

// Uses no page index and neither of the two lists, because this box belongs to the parent the
// caller passes and not to a detail page. The caller places it; it stays hidden until it is shown
// explicitly.
QComboBox *cEstDetailPage::NewDropDown(cEstWidgets &widgets, QWidget *parent)
{
    cEstPaneBuilder b(widgets);
    QComboBox *drop = b.Combo(EstCtl::cmbDropDown, true);
    drop->setParent(parent);
    drop->hide();
    return drop;
}

// Each block below creates its controls first and then adds its rows, so the order of the blocks
// is the order on screen from top to bottom. Label numbers identify the captions and do not follow
// that order, so moving a row must not renumber them.
void cEstDetailPage::buildLocation(cEstPaneBuilder &b)
{
    QVBoxLayout *v = pageLayout(this);

    // Transport: three rows of line, station and the minutes by bus, on foot and by car.
    auto *rail = new QGridLayout;
    rail->setHorizontalSpacing(4);
    rail->setVerticalSpacing(2);
    // Column 0 is left without a heading because it holds the row number. The headings take grid
    // row 0, which is why the transport rows below are placed at i + 1.
    rail->addWidget(b.Label(130, QStringLiteral("沿線")), 0, 1);
    rail->addWidget(b.Label(133, QStringLiteral("駅名")), 0, 2);
    const QString rowNumbers[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};
    for (int i = 0; i < 3; ++i) {
        QLineEdit *line = b.Text(EstCtl::txtTrain(i), 180);
        QLineEdit *station = b.Text(EstCtl::txtStation(i), 140);
        QLineEdit *bus = b.Text(EstCtl::txtBus(i), kMinutes);
        QLineEdit *walk = b.Text(EstCtl::txtWalk(i), kMinutes);
        QLineEdit *car = b.Text(EstCtl::txtCar(i), kMinutes);
        line->setAccessibleName(QStringLiteral("沿線%1").arg(i + 1));
        station->setAccessibleName(QStringLiteral("駅名%1").arg(i + 1));
        // Each row uses six label numbers in turn: caption and unit for bus, foot and car. Row 0
        // gets 136 to 141, row 1 gets 142 to 147 and row 2 gets 148 to 153. The areas further down
        // use 154 to 156, so a fourth row would collide with them.
        const int n = 136 + 6 * i;
        rail->addWidget(B::Caption(rowNumbers[i], line), i + 1, 0);
        rail->addWidget(line, i + 1, 1);
        rail->addWidget(station, i + 1, 2);
        // The minutes form a nested row inside a single grid cell, so their small captions and
        // boxes need no columns of their own and do not affect the widths of the line and station
        // columns.
        rail->addLayout(
            B::Row({labelFor(b, n, QStringLiteral("バス"), bus), bus, b.Label(n + 1, QStringLiteral("分")),
                    labelFor(b, n + 2, QStringLiteral("徒歩"), walk), walk, b.Label(n + 3, QStringLiteral("分")),
                    labelFor(b, n + 4, QStringLiteral("車"), car), car, b.Label(n + 5, QStringLiteral("分"))}),
            i + 1, 3);
    }
    // Column 4 holds nothing. It takes the spare width, so the four used columns stay together at
    // the left when the window grows.
    rail->setColumnStretch(4, 1);
    v->addLayout(rail);
    // Created directly and not through the builder, so it gets no EstCtl name here; the page owns
    // it as its parent.
    v->addWidget(new cRailNotice(this));
    // The intercept combos that stand over a transport box (and the bus-stop minutes) while it has the focus.
    overlay(b.Combo(EstCtl::cobTrain, true));
    // The names of these combos take no index, unlike txtTrain(i) or txtBus(i): one combo serves
    // all three transport rows. Code that shows one must therefore keep track of the row it stands
    // over.
    overlay(b.Combo(EstCtl::cobStation, true));
    overlay(b.Combo(EstCtl::cobBus, true));
    overlay(b.Combo(EstCtl::cobWalk, true));
    overlay(b.Combo(EstCtl::cobCar, true));

    // The nearest facility or bus stop, and the REINS number.
    {
        QLineEdit *kind = b.Text(EstCtl::txtBusStpSyu, 100);
        QLineEdit *name = b.Text(EstCtl::txtBusStpNm, kLong);
        QLineEdit *means = b.Text(EstCtl::txtBusStp, kShort);
        QLineEdit *minutes = b.Text(EstCtl::txtBusStpTm, kMinutes);
        QLineEdit *distance = b.Text(EstCtl::txtBusStpDs, 50);
        QLineEdit *reins = b.Text(EstCtl::txtReinsNo, kMiddle);
        // The visible caption goes with the first box of the group, the facility kind. The boxes
        // set here have no caption of their own and would otherwise be nameless to a screen
        // reader.
        name->setAccessibleName(QStringLiteral("施設・バス停名"));
        means->setAccessibleName(QStringLiteral("バス停手段"));
        distance->setAccessibleName(QStringLiteral("最寄施設距離"));
        // The caption and the pbCustom button carry the same text and go to B::Stack as a pair, a
        // pattern that returns for other fields with a custom button. A changed caption has to be
        // changed in both places.
        v->addLayout(B::Row({B::Stack(B::Caption(QStringLiteral("施設・バス停名"), kind),
                                      b.Button(EstCtl::pbCustom(1), QStringLiteral("施設・バス停名"))),
                             kind, name, means, minutes, unit(QStringLiteral("分")), distance,
                             unit(QStringLiteral("m")), nullptr, B::Caption(QStringLiteral("REINS No."), reins), reins},
                            false));
    }

    // Name, reading and room number; the school districts.
    {
        QLineEdit *name = b.Text(EstCtl::txtBukken, kName);
        QLineEdit *reading = b.Text(EstCtl::txtFuri, kName);
        QLineEdit *room = b.Text(EstCtl::txtRoomNo, kShort);
        v->addLayout(
            B::Row({B::Caption(QStringLiteral("物件名"), name), name, B::Caption(QStringLiteral("ﾌﾘｶﾞﾅ"), reading),
                    reading, labelFor(b, 6, QStringLiteral("号室"), room), room}));
        // Since the list is not part of the layout, opening it covers the rows below the name and
        // does not push them down. The same holds for the other suggestion lists of these pages.
        floating(b.List(EstCtl::lvwBukken, 2));

        // Both distance boxes share one control name: index 0 belongs to the primary school and
        // index 1 to the junior high school. The custom buttons do not follow that index; they are
        // 2 and 4.
        QLineEdit *primary = b.Text(EstCtl::txtSyougaku, 160);
        QLineEdit *primaryDist = b.Text(EstCtl::txtGakkuKyori(0), 50);
        QLineEdit *junior = b.Text(EstCtl::txtChuugaku, 160);
        QLineEdit *juniorDist = b.Text(EstCtl::txtGakkuKyori(1), 50);
        primaryDist->setAccessibleName(QStringLiteral("小学校距離"));
        juniorDist->setAccessibleName(QStringLiteral("中学校距離"));
        v->addLayout(B::Row({B::Stack(B::Caption(QStringLiteral("小学区"), primary),
                                      b.Button(EstCtl::pbCustom(2), QStringLiteral("小学区"))),
                             primary, primaryDist, unit(QStringLiteral("m")),
                             B::Stack(B::Caption(QStringLiteral("中学区"), junior),
                                      b.Button(EstCtl::pbCustom(4), QStringLiteral("中学区"))),
                             junior, juniorDist, unit(QStringLiteral("m"))}));
    }

    // Postal code with its lookup, the 地番 flag and the two address lines.
    {
        QLineEdit *postal = b.Text(EstCtl::txtYubin, kNumber);
        // The button has an icon and no text, so the tool tip and the accessible name set below
        // are the only words that tell what it does.
        QPushButton *lookup = b.Button(EstCtl::pbYubin, QString(), 28);
        lookup->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        lookup->setAccessibleName(QStringLiteral("郵便番号検索"));
        lookup->setToolTip(QStringLiteral("郵便番号から住所を検索します"));
        // The flag gets a frame although it is a single control, so it can be shown or hidden by
        // frame name like the other parts that depend on the kind of property.
        QFrame *chiban = frameRow(b, EstCtl::frChiban, {b.Check(EstCtl::chkChiban, QStringLiteral("地番"))});
        QLineEdit *address1 = b.Text(EstCtl::txtAddress1, kName);
        QLineEdit *address2 = b.Text(EstCtl::txtAddress2, kName);
        address2->setAccessibleName(QStringLiteral("住所2"));
        v->addLayout(B::Row({B::Caption(QStringLiteral("郵便番号"), postal), postal, lookup, chiban,
                             B::Caption(QStringLiteral("住所"), address1), address1, address2}));
        floating(b.List(EstCtl::lvwAddress, 1));
    }

    // Price and money.
    {
        // The unit stands beside the box as a separate label and is not part of the value. A price
        // of 3500 next to 万円 reads as 35,000,000 yen, while the monthly fees further down are in
        // plain 円, so the two kinds of amount must not be mixed without converting.
        QLineEdit *price = b.Text(EstCtl::txtKakaku, 100);
        QLineEdit *tax = b.Text(EstCtl::txtZei, kShort);
        QLineEdit *tsubo = b.Text(EstCtl::txtTuboTanka, kNumber);
        QPushButton *history = b.Button(EstCtl::pbHistory, QStringLiteral("履歴"));
        history->setToolTip(QStringLiteral("価格変更履歴"));
        v->addLayout(
            B::Row({B::Caption(QStringLiteral("価格"), price), price, unit(QStringLiteral("万円")), history,
                    labelFor(b, 18, QStringLiteral("消費税"), tax), tax,
                    labelFor(b, 12, QStringLiteral("坪単価"), tsubo), tsubo, b.Label(13, QStringLiteral("万円"))}));

        QLineEdit *income = b.Text(EstCtl::txtNensyuu, 100);
        QLineEdit *status = b.Text(EstCtl::txtStatus, 50);
        QLineEdit *yield = b.Text(EstCtl::txtRimawari, kShort);
        status->setAccessibleName(QStringLiteral("現状・予想"));
        QLabel *incomeLabel = labelFor(b, 14, QStringLiteral("年間収入"), income);
        // This is only the starting text of the tip. It announces an approximate monthly income,
        // but no figure is worked out while the page is built.
        incomeLabel->setToolTip(QStringLiteral("おおよその月額収入が表示されます"));
        v->addLayout(
            B::Row({incomeLabel, income, b.Label(15, QStringLiteral("万円")), status,
                    labelFor(b, 16, QStringLiteral("利回り"), yield), yield, b.Label(17, QStringLiteral("％"))}));

        QLineEdit *fee = b.Text(EstCtl::txtKanrihi, kNumber);
        QLineEdit *repair = b.Text(EstCtl::txtSyuzenhi, kNumber);
        QLineEdit *parking = b.Text(EstCtl::txtParking, kMiddle);
        QLineEdit *parkingPrice = b.Text(EstCtl::txtParkingPrice, kNumber);
        v->addLayout(
            B::Row({labelFor(b, 19, QStringLiteral("管理費"), fee), fee, b.Label(20, QStringLiteral("円")),
                    labelFor(b, 21, QStringLiteral("修繕積立費"), repair), repair, b.Label(22, QStringLiteral("円")),
                    B::Stack(labelFor(b, 86, QStringLiteral("駐車場"), parking),
                             b.Button(EstCtl::pbCustom(5), QStringLiteral("駐車場"))),
                    parking, labelFor(b, 23, QStringLiteral("駐車月額"), parkingPrice), parkingPrice,
                    b.Label(24, QStringLiteral("円"))}));
    }

    // The layout (second copy; the first is on the next page) and the delivery.
    {
        // Index 1 marks this copy of the layout controls, and the legal page creates the same ones
        // with index 0. The page does not link the two, so code that changes a value in one copy
        // has to carry it to the other.
        QLineEdit *rooms = b.Text(EstCtl::txtHeyasuu(1), kMinutes);
        QComboBox *plan = b.Combo(EstCtl::cmbMadori(1), false, kNumber);
        QComboBox *spare = b.Combo(EstCtl::cmbMadoriYobi(1), true, 100);
        spare->setAccessibleName(QStringLiteral("間取予備"));
        QLineEdit *state = b.Text(EstCtl::txtGenkyo, 140);
        v->addLayout(B::Row({B::Stack(labelFor(b, 87, QStringLiteral("間取"), rooms),
                                      b.Button(EstCtl::pbMadori(1), QStringLiteral("間取"))),
                             rooms, plan, spare,
                             B::Stack(B::Caption(QStringLiteral("現況"), state),
                                      b.Button(EstCtl::pbCustom(21), QStringLiteral("現況"))),
                             state}));

        // The delivery can be given in words in the first box or as a year, a month and a part of
        // the month. These are separate controls, and nothing here makes one exclude the other.
        QLineEdit *when = b.Text(EstCtl::txtHikiJiki, 90);
        QLineEdit *year = b.Text(EstCtl::txtHikiY, kShort);
        QLineEdit *month = b.Text(EstCtl::txtHikiM, kMinutes);
        QComboBox *part = b.Combo(EstCtl::cobHiki, false, kShort);
        part->setAccessibleName(QStringLiteral("引渡旬"));
        QLineEdit *measure = b.Text(EstCtl::txtKeisoku, kNumber);
        v->addLayout(
            B::Row({B::Caption(QStringLiteral("引渡時期"), when), when, B::Caption(QStringLiteral("引渡年月"), year),
                    year, unit(QStringLiteral("年")), month, unit(QStringLiteral("月")), part,
                    B::Caption(QStringLiteral("計測方法"), measure), measure}));
    }

    // Areas: land and private road, building or owned floor area, balcony.
    {
        QLineEdit *land = b.Text(EstCtl::txtTochiMen, kNumber);
        QLineEdit *road = b.Text(EstCtl::txtShidoMen, kNumber);
        // Label 156 starts as 0.00坪, which matches an empty land area. Labels 155 and 154 do the
        // same for the building and the owned floor area, so each area has its own tsubo label to
        // be updated.
        v->addLayout(
            B::Row({labelFor(b, 31, QStringLiteral("土地面積"), land), land, b.Label(32, QStringLiteral("㎡")),
                    b.Label(156, QStringLiteral("（0.00坪）")), labelFor(b, 37, QStringLiteral("私道面積"), road), road,
                    b.Label(38, QStringLiteral("㎡"))}));

        QLineEdit *building = b.Text(EstCtl::txtTateMen, kNumber);
        QLineEdit *owned = b.Text(EstCtl::txtSenyuuMen, kNumber);
        QFrame *fBuilding = frameRow(b, EstCtl::frTateMenseki,
                                     {B::Caption(QStringLiteral("建物面積"), building), building,
                                      unit(QStringLiteral("㎡")), b.Label(155, QStringLiteral("（0.00坪）"))});
        QFrame *fOwned = frameRow(b, EstCtl::frSenyuuMenseki,
                                  {B::Caption(QStringLiteral("専有面積"), owned), owned, unit(QStringLiteral("㎡")),
                                   b.Label(154, QStringLiteral("（0.00坪）"))});
        QLineEdit *balcony = b.Text(EstCtl::txtBaruMen, kNumber);
        QLineEdit *facing = b.Text(EstCtl::txtBaruDir, kShort);
        // Both area frames are always created and stand side by side. A hidden widget takes no
        // room in a Qt layout, so when one frame is hidden the other and the balcony fields close
        // up without a gap.
        v->addLayout(B::Row({fBuilding, fOwned, labelFor(b, 39, QStringLiteral("ﾊﾞﾙｺﾆｰ面積"), balcony), balcony,
                             b.Label(40, QStringLiteral("㎡")),
                             B::Stack(labelFor(b, 88, QStringLiteral("ﾊﾞﾙｺﾆｰ方向"), facing),
                                      b.Button(EstCtl::pbCustom(6), QStringLiteral("ﾊﾞﾙｺﾆｰ方向"))),
                             facing}));
    }

    // Setback: kind, area and distance.
    {
        QComboBox *kind = b.Combo(EstCtl::cmbSetback, false, kShort);
        // The two setback boxes share a name and are told apart by index alone: 0 is the area in ㎡
        // and 1 the distance in m.
        QLineEdit *area = b.Text(EstCtl::txtSetback(0), kNumber);
        QLineEdit *distance = b.Text(EstCtl::txtSetback(1), kShort);
        QFrame *setback = frameRow(b, EstCtl::frSetback,
                                   {B::Caption(QStringLiteral("セットバック"), kind), kind,
                                    B::Caption(QStringLiteral("面積"), area), area, unit(QStringLiteral("㎡")),
                                    B::Caption(QStringLiteral("距離"), distance), distance, unit(QStringLiteral("m"))});
        v->addLayout(B::Row({setback}));
    }
    // The stretch takes up the height left over, so the rows stay packed at the top and are not
    // spread over the page.
    v->addStretch(1);
}

// Several captions here get their numbers from a loop index. The ranges sit close together, so the
// row count of a loop cannot be raised without checking which numbers the next column or block
// already uses.
void cEstDetailPage::buildLegal(cEstPaneBuilder &b)
{
    QVBoxLayout *v = pageLayout(this);

    // Land and legal.
    {
        QLineEdit *notice = b.Text(EstCtl::txtKokudo, 90);
        QLineEdit *plan = b.Text(EstCtl::txtToshiplan, 140);
        QLineEdit *category = b.Text(EstCtl::txtTimoku, kNumber);
        v->addLayout(B::Row({B::Caption(QStringLiteral("国土法届"), notice), notice,
                             labelFor(b, 42, QStringLiteral("都市計画"), plan), plan,
                             labelFor(b, 43, QStringLiteral("地目"), category), category}));
        // The label numbers of the two rows interleave. Row 0 uses 103 for the coverage caption,
        // 105 for its ％, 109 for the ratio caption and 106 for its ％; row 1 uses 104, 107, 110 and
        // 108. Units therefore step by two and captions by one.
        for (int i = 0; i < 2; ++i) {
            QLineEdit *zone = b.Text(EstCtl::txtYouto(i), 220);
            QLineEdit *coverage = b.Text(EstCtl::txtKenpei(i), 50);
            QLineEdit *ratio = b.Text(EstCtl::txtYouseki(i), 50);
            v->addLayout(B::Row({B::Caption(QStringLiteral("用途地域%1").arg(i + 1), zone), zone,
                                 labelFor(b, 103 + i, QStringLiteral("建ぺい率%1").arg(i + 1), coverage), coverage,
                                 b.Label(105 + 2 * i, QStringLiteral("％")),
                                 labelFor(b, 109 + i, QStringLiteral("容積率%1").arg(i + 1), ratio), ratio,
                                 b.Label(106 + 2 * i, QStringLiteral("％"))}));
        }
        // One list, created after the loop, serves the boxes of both zone rows. Whoever fills it
        // must remember which row asked, because the list's name does not say.
        floating(b.List(EstCtl::lvwKenpei, 2));

        QLineEdit *permit = b.Text(EstCtl::txtKenchikuNo, 160);
        QComboBox *terrain = b.Combo(EstCtl::cmbChisei, true, 100);
        QLineEdit *right = b.Text(EstCtl::txtKenri, 100);
        QLineEdit *terms = b.Text(EstCtl::txtJyouken, kNumber);
        v->addLayout(B::Row({B::Caption(QStringLiteral("建築確認番号"), permit), permit,
                             B::Stack(B::Caption(QStringLiteral("地勢"), terrain),
                                      b.Button(EstCtl::pbCustom(31), QStringLiteral("地勢"))),
                             terrain,
                             B::Stack(B::Caption(QStringLiteral("土地権利"), right),
                                      b.Button(EstCtl::pbCustom(30), QStringLiteral("土地権利"))),
                             right, labelFor(b, 46, QStringLiteral("建築条件"), terms), terms}));

        // Two different things are entered here: the length of the lease in years and months, and
        // the year and month in which it ends. Neither is derived from the other on this page.
        QLineEdit *rent = b.Text(EstCtl::txtSyakuryo, kNumber);
        QLineEdit *years = b.Text(EstCtl::txtSyakuY, 44);
        QLineEdit *months = b.Text(EstCtl::txtSyakuM, 44);
        QLineEdit *limitY = b.Text(EstCtl::txtLimitY, kShort);
        QLineEdit *limitM = b.Text(EstCtl::txtLimitM, kMinutes);
        months->setAccessibleName(QStringLiteral("借地期間（月）"));
        limitM->setAccessibleName(QStringLiteral("借地期限（月）"));
        v->addLayout(
            B::Row({labelFor(b, 50, QStringLiteral("借地料"), rent), rent, b.Label(51, QStringLiteral("円")),
                    labelFor(b, 47, QStringLiteral("借地期間"), years), years, b.Label(48, QStringLiteral("年")),
                    months, b.Label(49, QStringLiteral("ヶ月")), labelFor(b, 97, QStringLiteral("借地期限"), limitY),
                    limitY, b.Label(96, QStringLiteral("年")), limitM, b.Label(95, QStringLiteral("月"))}));
    }

    // Layout (first copy) and the room entries composed into the layout detail.
    {
        // Index 0 is this page's copy of the layout controls. Unlike the copy on the location
        // page, the spare combo has a caption and a custom button here, so it needs no separate
        // accessible name.
        QLineEdit *rooms = b.Text(EstCtl::txtHeyasuu(0), kMinutes);
        QComboBox *plan = b.Combo(EstCtl::cmbMadori(0), false, kNumber);
        QComboBox *spare = b.Combo(EstCtl::cmbMadoriYobi(0), true, 100);
        v->addLayout(B::Row({B::Stack(labelFor(b, 89, QStringLiteral("間取"), rooms),
                                      b.Button(EstCtl::pbMadori(0), QStringLiteral("間取"))),
                             rooms, plan,
                             B::Stack(labelFor(b, 127, QStringLiteral("間取予備"), spare),
                                      b.Button(EstCtl::pbCustom(32), QStringLiteral("間取予備"))),
                             spare}));

        // The four small boxes describe a single room. 追加 and 削除 lead to pbMadoSet_Click and
        // pbMadoClr_Click of cEstDetailEditors, which work on the text in the detail box; that box
        // holds the composed result and the small ones only the parts of the next entry.
        QLineEdit *floor = b.Text(EstCtl::txtHeyaKai, 40);
        QComboBox *floorUnit = b.Combo(EstCtl::cmbHeyaKai, false, 50);
        QComboBox *type = b.Combo(EstCtl::cmbHeyaType, false, 70);
        QLineEdit *size = b.Text(EstCtl::txtHeyaSize, 50);
        floorUnit->setAccessibleName(QStringLiteral("部屋の階"));
        type->setAccessibleName(QStringLiteral("部屋タイプ"));
        size->setAccessibleName(QStringLiteral("部屋の広さ"));
        QLineEdit *detail = b.Text(EstCtl::txtSyousai, 420);
        v->addLayout(B::Row({labelFor(b, 52, QStringLiteral("部屋"), floor), floor, floorUnit, type, size,
                             b.Label(53, QStringLiteral("畳")), b.Button(EstCtl::pbMadoSet, QStringLiteral("追加")),
                             b.Button(EstCtl::pbMadoClr, QStringLiteral("削除")),
                             labelFor(b, 54, QStringLiteral("詳細"), detail), detail}));
    }

    // Building: structure, year built, floors and units.
    {
        QLineEdit *structure = b.Text(EstCtl::txtKouzou, 130);
        QLineEdit *builtY = b.Text(EstCtl::txtTikuY, 50);
        QLineEdit *builtM = b.Text(EstCtl::txtTikuM, kMinutes);
        builtM->setAccessibleName(QStringLiteral("築月"));
        QLineEdit *up = b.Text(EstCtl::txtUpKai, kMinutes);
        QLineEdit *down = b.Text(EstCtl::txtUdKai, kMinutes);
        QLineEdit *at = b.Text(EstCtl::txtSyozaiKai, kMinutes);
        QLineEdit *storeys = b.Text(EstCtl::txtKaidate, kMinutes);
        QLineEdit *units = b.Text(EstCtl::txtTouKosuu, 50);
        // Floors, floor of the unit and storeys with total units are three separate frames in one
        // row, so each can be shown for the kinds of property it suits.
        QFrame *floors = frameRow(b, EstCtl::frKai,
                                  {B::Caption(QStringLiteral("地上"), up), up, unit(QStringLiteral("階")),
                                   B::Caption(QStringLiteral("地下"), down), down, unit(QStringLiteral("階"))});
        QFrame *floorAt = frameRow(b, EstCtl::frSyozaiKai,
                                   {B::Caption(QStringLiteral("所在階"), at), at, unit(QStringLiteral("階"))});
        // The caption follows its box here because the text reads as a suffix: 2 followed by 階建
        // means a two-storey building.
        QFrame *total = frameRow(b, EstCtl::frKaidate,
                                 {storeys, B::Caption(QStringLiteral("階建"), storeys),
                                  B::Caption(QStringLiteral("棟総戸数"), units), units, unit(QStringLiteral("戸"))});
        v->addLayout(
            B::Row({B::Stack(labelFor(b, 90, QStringLiteral("建物構造"), structure),
                             b.Button(EstCtl::pbCustom(7), QStringLiteral("建物構造"))),
                    structure, labelFor(b, 55, QStringLiteral("築"), builtY), builtY, b.Label(56, QStringLiteral("年")),
                    builtM, b.Label(57, QStringLiteral("月")), floors, floorAt, total}));
    }

    // Management.
    {
        // The trailing underscore is needed because union is a C++ keyword.
        QLineEdit *union_ = b.Text(EstCtl::txtKumiai, kShort);
        QLineEdit *form = b.Text(EstCtl::txtKanriKei, 90);
        QLineEdit *caretaker = b.Text(EstCtl::txtKanriNin, kNumber);
        QLineEdit *company = b.Text(EstCtl::txtKanriCorp, kLong);
        v->addLayout(B::Row({labelFor(b, 66, QStringLiteral("管理組合"), union_), union_,
                             labelFor(b, 67, QStringLiteral("管理形態"), form), form,
                             labelFor(b, 98, QStringLiteral("管理人状況"), caretaker), caretaker,
                             labelFor(b, 68, QStringLiteral("管理会社"), company), company}));
        floating(b.List(EstCtl::lvwKanri, 1));
    }

    // Other costs: four rows of name and amount, two to a line.
    {
        auto *costs = new QGridLayout;
        costs->setHorizontalSpacing(4);
        costs->setVerticalSpacing(2);
        for (int i = 0; i < 4; ++i) {
            QLineEdit *name = b.Text(EstCtl::txtKoumoku(i), 130);
            QLineEdit *amount = b.Text(EstCtl::txtSyohiyou(i), 90);
            amount->setAccessibleName(QStringLiteral("諸費用%1（金額）").arg(i + 1));
            const QString caption = QStringLiteral("諸費用%1").arg(i + 1);
            // Only the first of the four rows has a button, pbCustom(16); the others have a plain
            // caption. The button takes its text from the same string as the caption, so both read
            // alike.
            QWidget *head = i == 0 ? B::Stack(B::Caption(caption, name), b.Button(EstCtl::pbCustom(16), caption))
                                   : static_cast<QWidget *>(B::Caption(caption, name));
            // Each entry fills four columns: head, name, amount and unit. Entry 1 starts at row 0,
            // column 4, and entry 3 at row 1, column 4, so two entries share a line and columns 0
            // to 7 are used. Column 8 below takes the spare width.
            const int col = (i % 2) * 4;
            costs->addWidget(head, i / 2, col);
            costs->addWidget(name, i / 2, col + 1);
            costs->addWidget(amount, i / 2, col + 2);
            costs->addWidget(unit(QStringLiteral("円")), i / 2, col + 3);
        }
        costs->setColumnStretch(8, 1);
        v->addLayout(costs);
    }

    // Road access: the state and four roads of direction, width, kind, 位置指定 and frontage.
    {
        QLineEdit *state = b.Text(EstCtl::txtSetsuJyou, kNumber);
        v->addLayout(B::Row({labelFor(b, 163, QStringLiteral("接道状況"), state), state}));
        auto *roads = new QGridLayout;
        roads->setHorizontalSpacing(4);
        roads->setVerticalSpacing(2);
        // Each numbered caption has a block of four numbers, one for each road. The third road,
        // with i = 2, gets 166, 170, 174, 178, 182, 186 and 190. A fifth road would give its width
        // caption number 168, which already belongs to the first road's m.
        for (int i = 0; i < 4; ++i) {
            const QString no = QString::number(i + 1);
            QLineEdit *dir = b.Text(EstCtl::txtSetsuDir(i), kShort);
            QLineEdit *width = b.Text(EstCtl::txtFukuin(i), 50);
            QLineEdit *kind = b.Text(EstCtl::txtSetsuSyu(i), kNumber);
            QLineEdit *spec = b.Text(EstCtl::txtSitei(i), 40);
            QLineEdit *front = b.Text(EstCtl::txtSetsuMen(i), 50);
            // These two captions are created ahead of their grid cells because the first row needs
            // them twice: as the label itself and as the source of the button's text, which keeps
            // the two identical.
            QLabel *dirLabel = labelFor(b, 184 + i, QStringLiteral("接道方向") + no, dir);
            QLabel *kindLabel = labelFor(b, 188 + i, QStringLiteral("種別") + no, kind);
            roads->addWidget(i == 0 ? B::Stack(dirLabel, b.Button(EstCtl::pbCustom(8), dirLabel->text())) : dirLabel, i,
                             0);
            roads->addWidget(dir, i, 1);
            roads->addWidget(labelFor(b, 164 + i, QStringLiteral("幅員") + no, width), i, 2);
            roads->addWidget(width, i, 3);
            roads->addWidget(b.Label(168 + i, QStringLiteral("m")), i, 4);
            roads->addWidget(
                i == 0 ? B::Stack(kindLabel, b.Button(EstCtl::pbCustom(12), kindLabel->text())) : kindLabel, i, 5);
            roads->addWidget(kind, i, 6);
            roads->addWidget(labelFor(b, 172 + i, QStringLiteral("位置指定") + no, spec), i, 7);
            roads->addWidget(spec, i, 8);
            roads->addWidget(labelFor(b, 176 + i, QStringLiteral("接面") + no, front), i, 9);
            roads->addWidget(front, i, 10);
            roads->addWidget(b.Label(180 + i, QStringLiteral("m")), i, 11);
        }
        // Roads fill columns 0 to 11; the empty column 12 absorbs the extra width so that the
        // fields stay next to their captions.
        roads->setColumnStretch(12, 1);
        v->addLayout(roads);
    }
    v->addStretch(1);
}

// Unlike the other two pages, this one ends without a stretch, because its last block, the feature
// group, is meant to grow with the window.
void cEstDetailPage::buildTrade(cEstPaneBuilder &b)
{
    QVBoxLayout *v = pageLayout(this);

    // Brokers and owner: one row each of name, Tel, Fax, Email and mobile, with the HP and detail buttons.
    {
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(2);
        grid->addWidget(b.Label(115, QStringLiteral("業者名")), 0, 1);
        grid->addWidget(b.Label(114, QStringLiteral("Tel")), 0, 2);
        grid->addWidget(b.Label(116, QStringLiteral("Fax")), 0, 3);
        grid->addWidget(b.Label(117, QStringLiteral("Email")), 0, 4);
        grid->addWidget(b.Label(118, QStringLiteral("携帯電話")), 0, 5);
        for (int i = 0; i < 3; ++i) {
            QLineEdit *name = b.Text(EstCtl::txtGyousya(i), 204);
            QWidget *head = nullptr;
            // The first row is headed by a button that shows or hides the broker data, and the
            // other two by ordinary captions. Those have the numbers 113 for row 1 and 119 for row
            // 2, which are not consecutive and so are chosen by condition.
            if (i == 0) {
                QPushButton *mask = b.Button(EstCtl::pbGyousya, QStringLiteral("業者名"));
                mask->setToolTip(QStringLiteral("業者情報の表示／非表示"));
                head = mask;
            } else {
                head = labelFor(b, i == 1 ? 113 : 119, i == 1 ? QStringLiteral("客付業者") : QStringLiteral("オーナー"),
                                name);
            }
            const QString roles[] = {QStringLiteral("元付業者"), QStringLiteral("客付業者"),
                                     QStringLiteral("オーナー")};
            // The role is set by hand for all three rows because the visible head of the first is
            // a button reading just 業者名, which does not tell the listing broker from the
            // customer's broker.
            name->setAccessibleName(roles[i]);
            grid->addWidget(head, i + 1, 0);
            grid->addWidget(name, i + 1, 1);
            grid->addWidget(b.Text(EstCtl::txtGyouTel(i), 90), i + 1, 2);
            grid->addWidget(b.Text(EstCtl::txtGyouFax(i), 90), i + 1, 3);
            grid->addWidget(b.Text(EstCtl::txtGyouEmail(i), 258), i + 1, 4);
            grid->addWidget(b.Text(EstCtl::txtGyouKeitaiTel(i), 90), i + 1, 5);
            QPushButton *url = b.Button(EstCtl::pbURL(i), QStringLiteral("HP"), 36);
            QPushButton *disp = b.Button(EstCtl::pbDisp(i), QStringLiteral("詳細"), 40);
            // HP and 詳細 repeat in each row, so the role is put in front to tell the buttons apart,
            // as in 元付業者のホームページ.
            url->setAccessibleName(roles[i] + QStringLiteral("のホームページ"));
            disp->setAccessibleName(roles[i] + QStringLiteral("の詳細"));
            grid->addWidget(url, i + 1, 6);
            grid->addWidget(disp, i + 1, 7);
        }
        grid->setColumnStretch(8, 1);
        v->addLayout(grid);
        // A single list serves the two broker rows and the owner row. It carries no row index, so
        // the code that fills it has to know which box is being typed in.
        floating(b.List(EstCtl::lvwGyousya, 6));
    }

    // Trade terms and commission, captions above the boxes.
    {
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(2);
        QLineEdit *form = b.Text(EstCtl::txtTorihiki, 105);
        QLineEdit *brokerForm = b.Text(EstCtl::txtTorihikiGyou, 105);
        QLineEdit *contact = b.Text(EstCtl::txtTantousya, 151);
        QLineEdit *fee = b.Text(EstCtl::txtTesuu, 45);
        QLineEdit *feeUnit = b.Text(EstCtl::txtTesuuTani, 99);
        QPushButton *mask = b.Button(EstCtl::pbTesuu, QStringLiteral("手数料"));
        mask->setToolTip(QStringLiteral("手数料情報の表示／非表示"));
        grid->addWidget(labelFor(b, 120, QStringLiteral("取引態様"), form), 0, 0);
        grid->addWidget(labelFor(b, 121, QStringLiteral("業者取引態様"), brokerForm), 0, 1);
        grid->addWidget(labelFor(b, 122, QStringLiteral("業者担当者"), contact), 0, 2);
        grid->addWidget(B::Stack(B::Caption(QStringLiteral("手数料単位"), feeUnit),
                                 b.Button(EstCtl::pbCustom(20), QStringLiteral("手数料単位"))),
                        0, 4);
        grid->addWidget(form, 1, 0);
        grid->addWidget(brokerForm, 1, 1);
        grid->addWidget(contact, 1, 2);
        // The button that shows or hides the fee sits directly before the box and serves as its
        // caption, which is why column 3 has no caption in the row above.
        grid->addLayout(B::Row({mask, fee}, false), 1, 3);
        grid->addWidget(feeUnit, 1, 4);
        grid->setColumnStretch(5, 1);
        v->addLayout(grid);
    }

    // Long texts: one-line fields, each with an overflow box the window floats under it.
    {
        QLineEdit *notes = b.Text(EstCtl::txtTokki);
        QLineEdit *remarks = b.Text(EstCtl::txtBikou);
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(4);
        grid->addWidget(labelFor(b, 73, QStringLiteral("特記事項"), notes), 0, 0);
        grid->addWidget(notes, 0, 1);
        grid->addWidget(labelFor(b, 74, QStringLiteral("備考"), remarks), 1, 0);
        grid->addWidget(remarks, 1, 1);
        v->addLayout(grid);
        // An overflow box is matched to its one-line field by name alone, with OF placed after
        // txt: txtOFTokki belongs to txtTokki. Renaming one of the pair means renaming the other.
        floating(b.Overflow(EstCtl::txtOFTokki));
        floating(b.Overflow(EstCtl::txtOFBikou));
    }

    // Features (特色): the check list with its buttons, the feature text, the web comments and the memo.
    QGroupBox *features = b.Group(EstCtl::frTokusyoku, QStringLiteral("特色"));
    {
        auto *grid = new QGridLayout(features);
        grid->setContentsMargins(4, 2, 4, 4);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(2);
        cGridView *list = b.Grid(EstCtl::fgTokusyoku);
        list->setAccessibleName(QStringLiteral("特色"));
        // The minimum keeps some rows of the check list in view when the window is small. When it
        // is large, the list can use the height that the group receives from the page.
        list->setMinimumHeight(80);
        // One call makes the whole button column of the check list, so the name goes in without an
        // index. The meaning of each index is fixed by pbTokusyoku_Click in cEstDetailEditors.
        QLayout *buttons = b.CheckListButtons(EstCtl::pbTokusyoku);
        grid->addWidget(list, 0, 1, 1, 2);
        grid->addLayout(buttons, 0, 3);

        QLineEdit *text = b.Text(EstCtl::txtTokusyoku);
        QLineEdit *web = b.Text(EstCtl::txtWebComm);
        QLineEdit *mobile = b.Text(EstCtl::txtMobComm);
        QLineEdit *memo = b.Text(EstCtl::txtMemo);
        // Index 0 is the tag key button of the PC comment and 1 that of the mobile comment. Both
        // show the same text, so their accessible names carry the difference.
        QPushButton *tagPc = b.Button(EstCtl::pbTagCall(0), QStringLiteral("タグキー"));
        QPushButton *tagMobile = b.Button(EstCtl::pbTagCall(1), QStringLiteral("タグキー"));
        tagPc->setAccessibleName(QStringLiteral("Webコメントのタグキー"));
        tagMobile->setAccessibleName(QStringLiteral("携帯Webコメントのタグキー"));
        // The two buttons work in one direction only: the copy button stands in the PC comment's
        // row and the paste button in the mobile comment's row, and there is no pair for the way
        // back.
        QPushButton *copy = b.Button(EstCtl::pbWebCopy, QStringLiteral("Webコピー"));
        copy->setToolTip(QStringLiteral("Webコメントをコピーします"));
        QPushButton *paste = b.Button(EstCtl::pbWebPaste, QStringLiteral("貼付け"));
        paste->setToolTip(QStringLiteral("コピーしたWebコメントを携帯Webコメントに貼り付けます"));
        QPushButton *memoMask = b.Button(EstCtl::pbMemo, QStringLiteral("メモ"));
        memoMask->setToolTip(QStringLiteral("メモの表示／非表示"));
        grid->addWidget(labelFor(b, 77, QStringLiteral("特色"), text), 1, 0);
        // The feature text spans columns 1 to 3, as does the memo below. The two comment boxes
        // stay in column 1 because their buttons occupy columns 2 and 3.
        grid->addWidget(text, 1, 1, 1, 3);
        grid->addWidget(labelFor(b, 78, QStringLiteral("Web"), web), 2, 0);
        grid->addWidget(web, 2, 1);
        grid->addWidget(tagPc, 2, 2);
        grid->addWidget(copy, 2, 3);
        grid->addWidget(labelFor(b, 79, QStringLiteral("携帯Web"), mobile), 3, 0);
        grid->addWidget(mobile, 3, 1);
        grid->addWidget(tagMobile, 3, 2);
        grid->addWidget(paste, 3, 3);
        grid->addWidget(memoMask, 4, 0);
        grid->addWidget(memo, 4, 1, 1, 3);
        grid->setColumnStretch(1, 1);
        // These boxes become children of the page although their fields lie inside the group. A
        // child widget is clipped to its parent, so this lets them reach past the group's border;
        // their position must be given in page coordinates, not in those of the group.
        floating(b.Overflow(EstCtl::txtOFTokusyoku));
        floating(b.Overflow(EstCtl::txtOFWebComm));
        floating(b.Overflow(EstCtl::txtOFMobComm));
        floating(b.Overflow(EstCtl::txtOFMemo));
    }
    // The stretch factor gives the group all the height the rows above do not need.
    v->addWidget(features, 1);
}
