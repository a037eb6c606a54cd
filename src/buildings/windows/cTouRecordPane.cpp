#include "buildings/windows/cTouRecordPane.h"

#include "buildings/TouDropDown.h"
#include "buildings/TouInputs.h"
#include "buildings/windows/cTouPaneBuilder.h"
#include "core/AppContext.h"
#include "ui/cAsciiCode.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cImageSlot.h"
#include "ui/cRailNotice.h"
#include "ui/cRibbon.h"
#include "ui/cTabOrder.h"
#include "ui/cViewPort.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValidator>

namespace cTouRecordPane {
namespace {
using namespace TouCtl;

void BuildHead(cTouPaneBuilder &b, QFrame *shape, QVBoxLayout *shapeLay)
{
    auto *head = new QHBoxLayout;
    shapeLay->addLayout(head);
    head->addWidget(b.Label(labSyubetu, QStringLiteral("種別"), shape));
    // Wide enough for the longest kind ("売マンション") and item ("中古マンション"): the contents length counts Latin
    // letters, and a full-width name is about twice as wide.
    const auto wideEnough = [](QComboBox *c, const QString &longest) {
        const QFontMetrics fm = c->fontMetrics();
        const int letter = qMax(1, fm.horizontalAdvance(QLatin1Char('X')));
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength((fm.horizontalAdvance(longest) + letter - 1) / letter);
        return c;
    };
    head->addWidget(wideEnough(b.Combo(cmbSyubetu, false, shape), QStringLiteral("売マンション")));
    head->addWidget(b.Label(labTouNo, QStringLiteral("棟番号"), shape));
    head->addWidget(b.Box(txtTouNo, shape));
    head->addWidget(b.Label(labSyumoku, QStringLiteral("種目"), shape));
    head->addWidget(wideEnough(b.Combo(cmbSyumoku, true, shape), QStringLiteral("中古マンション")));
    // The list button is captioned by what it lists, as in the property master.
    QPushButton *items = b.Button(pbCustom(0), QStringLiteral("種目"), shape);
    items->setFixedWidth(items->fontMetrics().horizontalAdvance(items->text()) + 24);
    head->addWidget(items);
    head->addWidget(b.Ribbon(rbnSelect(0), QStringLiteral("　項目１"), shape));
    head->addWidget(b.Ribbon(rbnSelect(1), QStringLiteral("　項目２"), shape));
    head->addStretch(1);
    for (int i = 4; i <= 8; ++i) {
        cImageSlot::Spec spec;
        spec.picture = picGazou(i);
        spec.size = QSize(64, 48);
        spec.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        spec.ribbons = {{spHP(i), QStringLiteral("非公開"), QString()}};
        spec.focus = txtDmyFocus(i);
        spec.focusSize = QSize(1, 1);
        const cImageSlot slot(spec, shape);
        b.Add(picGazou(i), slot.Picture());
        // The publication ribbon stays hidden: the save reads its value, the building's photos are not
        // published from this window.
        b.Add(spHP(i), slot.Ribbons().at(0))->hide();
        // The slot's keyboard stand-in is named as the slot is captioned.
        b.Add(txtDmyFocus(i), slot.Focus())->setAccessibleName(QStringLiteral("写真%1").arg(i - 3));
        head->addLayout(slot.Column());
    }
    b.Combo(cmbDropDown, true, shape)->hide();
}

// Transport, name, address and the member figures.
QFrame *BuildPage0(cTouPaneBuilder &b, QFrame *shape)
{
    auto *page0 = b.Frame(frTou(0), shape);
    auto *g0 = new QGridLayout(page0);
    int r = 0;
    g0->addWidget(b.Label(labTrain, gTrainName, page0), r, 0);
    g0->addWidget(b.Label(labStation, gStationName, page0), r, 2);
    for (int i = 0; i < 3; ++i) {
        ++r;
        // Named by their column's caption and row, as the property master names its rows.
        QWidget *line = b.Box(txtTrain(i), page0);
        QWidget *station = b.Box(txtStation(i), page0);
        line->setAccessibleName(gTrainName + QString::number(i + 1));
        station->setAccessibleName(gStationName + QString::number(i + 1));
        g0->addWidget(line, r, 0, 1, 2);
        g0->addWidget(station, r, 2, 1, 2);
        int c = 4;
        // Captioned as the property master captions its transport boxes.
        const QList<std::pair<TouCtl::ControlArray, const char *>> means{
            {txtBus, "バス"}, {txtWalk, "徒歩"}, {txtCar, "車"}};
        for (const auto &[box, caption] : means) {
            g0->addWidget(b.Label(labKoutsu((c - 4) + i * 6), QString::fromUtf8(caption), page0), r, c);
            // Each row repeats the captions: the row tells the three バス boxes apart.
            QWidget *mean = b.Box(box(i), page0);
            mean->setAccessibleName(QString::fromUtf8(caption) + QString::number(i + 1));
            g0->addWidget(mean, r, c + 1);
            c += 2;
        }
    }
    for (TouCtl::Control n : {cobTrain, cobStation, cobBus, cobWalk, cobCar})
        b.Combo(n, true, page0)->hide();
    g0->addWidget(new cRailNotice(page0), ++r, 0, 1, 10);
    ++r;
    // The nearest facility or bus stop, captioned as in the property master: its list button names the row.
    {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(b.Button(pbCustom(1), QStringLiteral("施設・バス停名"), page0));
        const std::pair<TouCtl::Control, const char *> boxes[] = {{txtBusStpSyu, "バス停種別"},
                                                                  {txtBusStpNm, "バス停名"},
                                                                  {txtBusStp, "バス停手段"},
                                                                  {txtBusStpTm, "バス停時間"},
                                                                  {txtBusStpDs, "最寄施設距離"}};
        for (const auto &[n, name] : boxes) {
            QWidget *box = b.Box(n, page0);
            box->setAccessibleName(QString::fromUtf8(name));
            row->addWidget(box, n == txtBusStpNm ? 2 : 1);
            if (n == txtBusStpTm)
                row->addWidget(new QLabel(QStringLiteral("分"), page0));
        }
        row->addWidget(new QLabel(QStringLiteral("m"), page0));
        g0->addLayout(row, r, 0, 1, 10);
    }
    auto pairRow = [&](int row, const QString &caption, std::initializer_list<TouCtl::Control> names) {
        g0->addWidget(new QLabel(caption, page0), row, 0);
        int col = 1;
        for (TouCtl::Control n : names)
            g0->addWidget(b.Box(n, page0), row, col++, 1, names.size() == 1 ? 5 : 1);
    };
    pairRow(++r, QStringLiteral("棟物件名"), {txtBukkenName});
    pairRow(++r, QStringLiteral("フリガナ"), {txtFuri});
    // The postal code box takes one column, its search button the next.
    g0->addWidget(new QLabel(QStringLiteral("〒"), page0), ++r, 0);
    g0->addWidget(b.Box(txtYubin, page0), r, 1);
    g0->addWidget(b.Button(pbYubin, QStringLiteral("郵便番号"), page0), r, 2);
    // The address takes the row's width, so a whole prefecture, city and town shows.
    g0->addWidget(new QLabel(QStringLiteral("住所"), page0), ++r, 0);
    g0->addWidget(b.Box(txtAddress1, page0), r, 1, 1, 5);
    g0->addWidget(b.Box(txtAddress2, page0), r, 6, 1, 4);
    pairRow(++r, QStringLiteral("価格"), {txtKakaku(0), txtKakaku(1)});
    g0->addWidget(b.Label(lbMadori, QStringLiteral("間取"), page0), ++r, 0);
    g0->addWidget(b.Box(txtMadori(0), page0), r, 1);
    g0->addWidget(b.Label(lbMadori1, QStringLiteral("～"), page0), r, 2);
    g0->addWidget(b.Box(txtMadori(1), page0), r, 3);
    // The band's box has its unit after it and no caption before it: it is named by its figure.
    QWidget *band = b.Box(txtSaitaKakaku, page0);
    band->setAccessibleName(QStringLiteral("最多価格帯"));
    g0->addWidget(band, ++r, 1);
    g0->addWidget(new QLabel(QStringLiteral("万円台"), page0), r, 2);
    g0->addWidget(b.Label(lblSaitaCount, QStringLiteral("(0戸)"), page0), r, 3);
    ++r;
    int c = 0;
    struct Area
    {
        TouCtl::Control frame;
        TouCtl::ControlArray box;
        const TouCtl::ControlArray *tsubo;
        const char *name;
    };
    for (const Area &a : {Area{frTochiMen, txtTochiMen, &lblTochiMenTubo, "土地面積"},
                          Area{frTateMen, txtTateMen, &lblTateMenTubo, "建物面積"},
                          Area{frSenyuMen, txtSenyuuMenseki, &lbSenyuuTubo, "専有面積"},
                          Area{frBaru, txtBaruMen, nullptr, "バルコニー面積"}}) {
        auto *f = b.Frame(a.frame, page0);
        auto *l = new QHBoxLayout(f);
        for (int i = 0; i < 2; ++i) {
            // Named by the figure, not by the tsubo label between the two ends of its range.
            QWidget *box = b.Box(a.box(i), f);
            box->setAccessibleName(QString::fromUtf8(a.name) +
                                   (i == 0 ? QStringLiteral("（下限）") : QStringLiteral("（上限）")));
            l->addWidget(box);
            if (a.tsubo)
                l->addWidget(b.Label((*a.tsubo)(i), QStringLiteral("（0.00坪）"), f));
        }
        g0->addWidget(f, r, c, 1, 2);
        c += 2;
    }
    return page0;
}

// Land, building, management and the texts.
QFrame *BuildPage1(cTouPaneBuilder &b, QFrame *shape)
{
    auto *page1 = b.Frame(frTou(1), shape);
    auto *g1 = new QGridLayout(page1);
    int r = 0;
    auto labelled = [&](int row, int col, int labNo, const QString &caption, TouCtl::Control name) {
        g1->addWidget(b.Label(labTou(labNo), caption, page1), row, col);
        g1->addWidget(b.Box(name, page1), row, col + 1);
    };
    g1->addWidget(new QLabel(QStringLiteral("国土法届"), page1), r, 0);
    g1->addWidget(b.Box(txtKokudo, page1), r, 1);
    labelled(r, 2, 31, QStringLiteral("都市計画"), txtToshiplan);
    labelled(r, 4, 32, QStringLiteral("地目"), txtTimoku);
    ++r;
    g1->addWidget(new QLabel(QStringLiteral("建築確認番号"), page1), r, 0);
    g1->addWidget(b.Box(txtKenchikuNo, page1), r, 1);
    g1->addWidget(new QLabel(QStringLiteral("用途地域1"), page1), r, 2);
    g1->addWidget(b.Box(txtYouto(0), page1), r, 3);
    g1->addWidget(new QLabel(QStringLiteral("用途地域2"), page1), r, 4);
    g1->addWidget(b.Box(txtYouto(1), page1), r, 5);
    ++r;
    // Each list button beside its box, so the structure box has room for its caption.
    auto withList = [&](TouCtl::Control box, TouCtl::Control button) {
        auto *pair = new QHBoxLayout;
        pair->setContentsMargins(0, 0, 0, 0);
        pair->addWidget(b.Box(box, page1), 1);
        QPushButton *list = b.Button(button, QStringLiteral("..."), page1);
        list->setFixedWidth(list->fontMetrics().horizontalAdvance(list->text()) + 24);
        pair->addWidget(list);
        return pair;
    };
    g1->addWidget(new QLabel(QStringLiteral("土地権利"), page1), r, 0);
    g1->addLayout(withList(txtKenri, pbCustom(3)), r, 1);
    g1->addWidget(b.Label(labKouzou, QStringLiteral("建物構造"), page1), r, 2);
    g1->addLayout(withList(txtKouzou, pbCustom(2)), r, 3);
    ++r;
    labelled(r, 0, 39, QStringLiteral("築"), txtTikuY);
    labelled(r, 2, 40, QStringLiteral("年"), txtTikuM);
    g1->addWidget(b.Label(labTou(41), QStringLiteral("月"), page1), r, 4);
    {
        auto *f = b.Frame(frKaidate, page1);
        auto *l = new QHBoxLayout(f);
        l->addWidget(b.Box(txtKaidate, f));
        l->addWidget(new QLabel(QStringLiteral("階建"), f));
        l->addWidget(b.Box(txtTouKosuu, f));
        l->addWidget(new QLabel(QStringLiteral("戸"), f));
        g1->addWidget(f, r, 5);
    }
    // The row's captions stand between its boxes ("築" 年 "年" 月 "月"): each box is named for itself.
    const std::pair<TouCtl::Control, const char *> built[] = {
        {txtTikuY, "築年"}, {txtTikuM, "築月"}, {txtKaidate, "階建"}, {txtTouKosuu, "棟総戸数"}};
    for (const auto &[n, name] : built)
        b.Widgets().W(n)->setAccessibleName(QString::fromUtf8(name));
    ++r;
    for (int i = 0; i < 2; ++i) {
        for (const auto &[frame, box, col] :
             {std::tuple{frKenpei, txtKenpei, 1}, std::tuple{frYouseki, txtYouseki, 3}}) {
            auto *f = b.Frame(frame(i), page1);
            auto *l = new QHBoxLayout(f);
            l->addWidget(b.Box(box(i * 2), f));
            l->addWidget(b.Box(box(i * 2 + 1), f));
            g1->addWidget(f, r, col);
        }
        ++r;
    }
    const QList<std::pair<int, const char *>> ratioLabels{
        {60, "建ぺい率1"}, {42, "建ぺい率2"}, {56, "容積率1"}, {44, "容積率2"}};
    for (const auto &[no, text] : ratioLabels)
        g1->addWidget(b.Label(labTou(no), QString::fromUtf8(text), page1), 4 + (no == 42 || no == 44),
                      no == 56 || no == 44 ? 2 : 0);
    labelled(r, 0, 50, QStringLiteral("管理組合"), txtKumiai);
    labelled(r, 2, 51, QStringLiteral("管理形態"), txtKanriKei);
    labelled(r, 4, 57, QStringLiteral("管理人状況"), txtKanriNin);
    ++r;
    labelled(r, 0, 52, QStringLiteral("管理会社"), txtKanriCorp);
    g1->addWidget(new QLabel(QStringLiteral("取引態様"), page1), r, 2);
    g1->addWidget(b.Box(txtTorihiki, page1), r, 3);
    ++r;
    g1->addWidget(new QLabel(QStringLiteral("備考"), page1), r, 0);
    g1->addWidget(b.Box(txtBikou, page1), r, 1, 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("メモ"), page1), r, 3);
    g1->addWidget(b.Box(txtMemo, page1), r, 4, 1, 2);
    ++r;
    // The web comment pair has no use here: never shown, always saved empty.
    b.Label(lblWeb, QStringLiteral("Web"), page1)->hide();
    b.Box(txtWeb, page1)->hide();
    g1->addWidget(b.Button(pbTagCall(0), QStringLiteral("タグキー"), page1), r, 5);
    return page1;
}
} // namespace

QFrame *Build(cTouPaneBuilder &b, cViewPort *viewport)
{
    auto *shape = b.Frame(Shape1, nullptr);
    auto *shapeLay = new QVBoxLayout(shape);
    BuildHead(b, shape, shapeLay);
    QFrame *page0 = BuildPage0(b, shape);
    shapeLay->addWidget(page0);
    QFrame *page1 = BuildPage1(b, shape);
    shapeLay->addWidget(page1);
    page1->hide();
    // The pop-out editors and the auto-complete lists float over the record.
    for (TouCtl::Control n : {txtOFBikou, txtOFMemo, txtOFWeb})
        b.Box(n, shape)->hide();
    for (TouCtl::Control n : {lvwBukken, lvwAddress, lvwKanri}) {
        auto *t = b.Add(n, new QTreeWidget(shape));
        t->setHeaderHidden(true);
        t->hide();
    }
    // The drop-down editor and the line and station lists lie over their box and hide it: the box keeps its room,
    // so the rows do not move while it is covered.
    QStringList covered = TouDropDown::Boxes();
    for (int i = 0; i < 3; ++i)
        covered << txtTrain(i) << txtStation(i);
    for (const QString &name : covered)
        if (QWidget *box = b.Widgets().W(name)) {
            QSizePolicy policy = box->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            box->setSizePolicy(policy);
        }
    viewport->SetContent(shape);
    // The viewport scrolls over the record frame at its designed size (the larger of its two pages) rather than
    // squeezing the fields into the visible part. It is as wide as the fields need at least (wider when the window
    // is) and never higher than the frame.
    const int first = shape->sizeHint().height(), firstWidth = shape->minimumSizeHint().width();
    page0->hide();
    page1->show();
    const int second = shape->sizeHint().height(), secondWidth = shape->minimumSizeHint().width();
    page1->hide();
    page0->show();
    viewport->SetVirtualSize(qMax(firstWidth, secondWidth), qMax(first, second));
    viewport->setMaximumHeight(qMax(first, second) + 2 * viewport->frameWidth());
    return shape;
}
} // namespace cTouRecordPane

namespace {
// A number box keeps the digits of what the user puts in by other ways than its keys (the menu's paste, the middle
// button's, a drop), as the keys would type them; text the program sets is taken as it is.
class cDigitsKept : public QValidator
{
public:
    explicit cDigitsKept(QLineEdit *box) : QValidator(box), m_box(box) {}

    State validate(QString &input, int &pos) const override
    {
        // setText empties the undo history before it validates.
        if (!m_box->isUndoAvailable())
            return Acceptable;
        QString digits;
        int caret = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (input.at(i) >= u'0' && input.at(i) <= u'9')
                digits += input.at(i);
            else if (i < pos)
                --caret;
        }
        input = digits;
        pos = caret;
        return Acceptable;
    }

private:
    QLineEdit *m_box;
};
} // namespace

cTouRecordKeys::cTouRecordKeys(const cTouWidgets &widgets, QObject *parent) : QObject(parent), m_w(widgets)
{
    using namespace TouCtl;
    for (TouCtl::Control n : {txtTouNo, txtBukkenNo, cmbSyumoku, txtTouKosuu, txtBusStpDs, txtYubin})
        m_w.W(n)->installEventFilter(this);
    // Set before the byte limits, which keep it.
    for (TouCtl::Control n : {txtTouNo, txtBukkenNo})
        if (auto *box = m_w.As<QLineEdit>(n))
            box->setValidator(new cDigitsKept(box));
}

void cTouRecordKeys::RunFirst(cTabOrder *order)
{
    m_order = order;
    for (TouCtl::Control n : {TouCtl::cmbSyumoku, TouCtl::txtYubin}) {
        QWidget *w = m_w.W(n);
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
}

namespace {
// What a box of these rules takes: its admitted characters, and the one it takes only once.
struct KeyRule
{
    QString press, watch;
};

AsciiRule RuleOf(const KeyRule &r)
{
    cAsciiCode filter;
    filter.StyleReset();
    filter.SetPressChar(r.press);
    if (!r.watch.isEmpty()) {
        filter.SetWatchChar(r.watch);
        filter.SetWatchCount(1);
    }
    return filter.Rule();
}

// False when the filter swallows the typed character.
bool Passes(const QString &typed, const QString &text, const KeyRule &r)
{
    int code = typed.at(0).unicode();
    return AsciiKeyDecision(RuleOf(r), r.watch.isEmpty() ? QString() : text, code, true) != 0;
}
} // namespace

bool cTouRecordKeys::eventFilter(QObject *watched, QEvent *event)
{
    using namespace TouCtl;
    auto *yubin = m_w.As<QLineEdit>(txtYubin);
    if (event->type() == QEvent::FocusOut && watched == yubin)
        yubin->setText(TouInputs::PostalCodeLeft(yubin->text()));
    const KeyRule digits{QStringLiteral("[0-9]"), {}};
    const KeyRule postal{QStringLiteral("[-0-9]"), QStringLiteral("[-]")};
    const bool digitBox = watched == m_w.W(txtTouKosuu) || watched == m_w.W(txtBusStpDs) ||
                          watched == m_w.W(txtTouNo) || watched == m_w.W(txtBukkenNo);
    // The input method's commit is judged as the same characters typed would be.
    if (event->type() == QEvent::InputMethod && (digitBox || watched == yubin) && !m_resending) {
        auto *box = static_cast<QLineEdit *>(watched);
        return AsciiResendCommit(watched, *static_cast<QInputMethodEvent *>(event), RuleOf(digitBox ? digits : postal),
                                 box->text(), box->cursorPosition(), true, m_resending);
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // The item combo moves on with or without Shift.
    if (enter && watched == m_w.W(cmbSyumoku)) {
        if (m_order)
            m_order->NextSetFocus(m_w.W(cmbSyumoku));
        return true;
    }
    // Copy, cut and paste pass the digit boxes, and Ctrl+A selects the whole text.
    const bool clip = k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Copy) ||
                      k->matches(QKeySequence::Cut) || k->matches(QKeySequence::SelectAll);
    // Keys that type no character (Delete brings U+007F, Backspace U+0008) are no text to judge.
    const QString typed = k->text().size() == 1 && k->text().at(0) >= u' ' && k->text().at(0) != QChar(0x7f)
                              ? k->text()
                              : QString();
    const bool digitsOnly = watched == m_w.W(txtTouKosuu) || watched == m_w.W(txtBusStpDs);
    if (!enter && !clip && digitsOnly && !typed.isEmpty() && !Passes(typed, QString(), digits))
        return true;
    if (watched == yubin) {
        if (enter) {
            yubin->setText(TouInputs::PostalCodeLeft(yubin->text()));
            m_w.As<QPushButton>(pbYubin)->click();
            return true;
        }
        // A pasted text loses its forbidden characters as it arrives.
        if (!clip && !typed.isEmpty() && !Passes(typed, yubin->text(), postal))
            return true;
    }
    if (watched == m_w.W(txtTouNo) || watched == m_w.W(txtBukkenNo)) {
        const int key = k->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter)
            return false;
        if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Cut))
            return true;
        const QString t = k->text();
        const bool control = t.size() == 1 && (t.at(0) < u' ' || t.at(0) == QChar(0x7f));
        if (!t.isEmpty() && !control && !(t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9'))
            return true;
    }
    return false;
}
