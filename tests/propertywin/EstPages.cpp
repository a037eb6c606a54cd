/*
 * Builds the header, the three detail pages and the image panel under one bare window that is
 * never shown, and checks their widgets by name against the form state, the enter order and fixed
 * lists. The panes are built on one cEstWidgets, which the tests then ask for each widget by name.
 * Each test makes its own set of panes, so a test may hide, reparent or change widgets without
 * touching the next. Most checks collect the names that fail and report them together, so one run
 * shows the whole list rather than the first miss.
 */
#include "property/EstFormTables.h"
#include "property/cEstFormState.h"
#include "property/windows/cEstDetailPage.h"
#include "property/windows/cEstHeaderPane.h"
#include "property/windows/cEstSlotsPane.h"
#include "property/windows/cEstWidgets.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// The panes and pages as the window puts them together, with the shared drop-down on the pages' holder.
struct EstPanes
{
    // Members are initialised in the order written: window and w must come before the panes that
    // take them, and holder before the pages that have it as parent. Destruction runs backwards,
    // so w goes first, and window then deletes the panes, which is why the plain pointers need no
    // delete.
    QWidget window;
    cEstWidgets w;
    cEstHeaderPane *header = new cEstHeaderPane(w, &window);
    QWidget *holder = new QWidget(&window);
    cEstDetailPage *pages[3] = {new cEstDetailPage(0, w, holder), new cEstDetailPage(1, w, holder),
                                new cEstDetailPage(2, w, holder)};
    cEstSlotsPane *images = new cEstSlotsPane(w, &window);

    EstPanes()
    {
        // Made once on the holder, not once for each page, and left out of the layouts below, so
        // it takes no room among the pages.
        cEstDetailPage::NewDropDown(w, holder);
        auto *v = new QVBoxLayout(&window);
        v->addWidget(header);
        v->addWidget(holder);
        v->addWidget(images);
        auto *pv = new QVBoxLayout(holder);
        for (cEstDetailPage *p : pages)
            pv->addWidget(p);
    }
};

// Controls of the operator bar and the list pane, which the window builds itself.
bool builtByWindow(const QString &name)
{
    // The operator buttons match by prefix, whatever their index; the other three names must match
    // exactly.
    return name.startsWith(QLatin1String("pbOperator(")) || name == QLatin1String("txtSourceText") ||
           name == QLatin1String("rbnService") || name == QLatin1String("rbnSizeLock");
}

// Why a widget does not fit a kind of the form state; empty when it fits.
QString misfit(QWidget *widget, RecordControlKind kind, const QString &name)
{
    // Must come before the casts: qobject_cast gives null for a null pointer as well, so a missing
    // widget would otherwise be reported as one of the wrong class.
    if (!widget)
        return QStringLiteral("missing");
    switch (kind) {
    case RecordControlKind::TextBox:
        // One kind covers two Qt classes here, and the name decides: txtOFMemo must be a
        // QPlainTextEdit, while any text box without the txtOF prefix must be a QLineEdit.
        if (name.startsWith(QLatin1String("txtOF")))
            return qobject_cast<QPlainTextEdit *>(widget) ? QString() : QStringLiteral("not a multi-line box");
        return qobject_cast<QLineEdit *>(widget) ? QString() : QStringLiteral("not a line edit");
    case RecordControlKind::Combo:
    case RecordControlKind::DropList: {
        auto *combo = qobject_cast<QComboBox *>(widget);
        if (!combo)
            return QStringLiteral("not a combo");
        // Both kinds are a QComboBox and differ only in typing: Combo must be editable and
        // DropList must not. An editable DropList compares true with false and so gives "wrong
        // editability".
        return combo->isEditable() == (kind == RecordControlKind::Combo) ? QString()
                                                                         : QStringLiteral("wrong editability");
    }
    case RecordControlKind::CheckBox:
        return qobject_cast<QCheckBox *>(widget) ? QString() : QStringLiteral("not a check box");
    case RecordControlKind::Ribbon:
        return qobject_cast<cRibbon *>(widget) ? QString() : QStringLiteral("not a ribbon");
    case RecordControlKind::Button:
        return qobject_cast<QPushButton *>(widget) ? QString() : QStringLiteral("not a push button");
    case RecordControlKind::Picture:
        return qobject_cast<QLabel *>(widget) ? QString() : QStringLiteral("not a picture label");
    // The casts accept derived classes, so a QLabel, which Qt derives from QFrame, also fits this
    // kind.
    case RecordControlKind::Frame:
        return qobject_cast<QFrame *>(widget) ? QString() : QStringLiteral("not a frame");
    // A kind without a case above ends as "unknown kind", so a kind newly used by the form state
    // fails the test until it gets its own case.
    default:
        break;
    }
    return QStringLiteral("unknown kind");
}

// Names of a control array counted from 0: ("pbKokai", 4) gives pbKokai(0) to pbKokai(3).
QStringList arrayNames(const char *base, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i);
    return names;
}

TEST(EstPages, EveryFormStateControlHasAWidgetOfItsKind)
{
    EstPanes p;
    const cEstFormState form;
    QStringList wrong;
    for (const QString &name : form.Names()) {
        // These names are in the form state but no pane makes them, so without the skip they would
        // be listed as missing.
        if (builtByWindow(name))
            continue;
        const QString why = misfit(p.w.W(name), form.C(name).kind, name);
        if (!why.isEmpty())
            wrong << name + QLatin1String(": ") + why;
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1String("\n")).toStdString();
}

TEST(EstPages, ControlsOutsideTheFormStateHaveTheirTypes)
{
    EstPanes p;
    struct Want
    {
        QStringList names;
        const char *type;
    };
    QStringList buttons = {"pbYubin", "pbWebCopy", "pbWebPaste",  "pbMadoSet",   "pbMadoClr", "pbTDate",  "pbGyousya",
                           "pbTesuu", "pbMemo",    "pbMadori(0)", "pbMadori(1)", "pbPlan(1)", "pbPlan(2)"};
    buttons << arrayNames("pbKokai", 4) << arrayNames("pbSyubetu", 4) << arrayNames("pbTokusyoku", 4)
            << arrayNames("pbTagCall", 2);
    // The indexes have gaps, so arrayNames can't build them; 9 to 11, for instance, are not asked
    // for.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 21, 29, 30, 31, 32})
        buttons << QStringLiteral("pbCustom(%1)").arg(i);
    const Want wants[] = {
        {buttons, "QPushButton"},
        {arrayNames("txtDmyFocus", 11), "QLineEdit"},
        {arrayNames("chkUpGazou", 11), "QCheckBox"},
        {arrayNames("rbnSelect", 3), "cRibbon"},
        {{"picTemp"}, "QLabel"},
        {{"fgSyubetu", "fgTokusyoku"}, "cGridView"},
        {{"lvwBukken", "lvwAddress", "lvwGyousya", "lvwKenpei", "lvwKanri"}, "QTreeWidget"},
        {{"txtOFTokki", "txtOFBikou", "txtOFTokusyoku", "txtOFWebComm", "txtOFMobComm", "txtOFMemo"}, "QPlainTextEdit"},
        {{"cobTrain", "cobStation", "cobBus", "cobWalk", "cobCar", "cmbDropDown"}, "QComboBox"},
        {{"frControls(0)", "frControls(1)", "frControls(2)", "frControls(3)", "frControls(4)", "frChiban", "frGazou",
          "frSetback", "frTateMenseki", "frSenyuuMenseki", "frKai", "frSyozaiKai", "frKaidate"},
         "QFrame"},
        {{"frSyubetu", "frTokusyoku"}, "QGroupBox"},
    };
    for (const Want &want : wants)
        for (const QString &name : want.names) {
            QWidget *widget = p.w.W(name);
            // ASSERT ends the test at a missing widget, since the next line dereferences it. The
            // loops further down use names from this same table without a null check of their own
            // and rely on this one.
            ASSERT_NE(widget, nullptr) << name.toStdString();
            // inherits compares class names up the chain of base classes, so a subclass passes
            // too. For cRibbon and cGridView it depends on Q_OBJECT in the class, without which Qt
            // knows only the base class name.
            EXPECT_TRUE(widget->inherits(want.type))
                << name.toStdString() << " is a " << widget->metaObject()->className();
        }
    // Combos that stand in for a field take typed text; the lists and boxes that float are hidden until used.
    for (const char *name : {"cobTrain", "cobStation", "cobBus", "cobWalk", "cobCar", "cmbDropDown"})
        EXPECT_TRUE(p.w.As<QComboBox>(name)->isEditable()) << name;
    for (const char *name : {"lvwBukken", "lvwAddress", "lvwGyousya", "lvwKenpei", "lvwKanri"})
        EXPECT_TRUE(p.w.As<QTreeWidget>(name)->isHeaderHidden()) << name;
    // Plain frames in the pale green of the detail.
    for (const char *name : {"frControls(1)", "frGazou", "frSetback", "frKai", "frSyubetu", "frTokusyoku"})
        EXPECT_EQ(p.w.W(name)->palette().color(QPalette::Window), QColor(192, 255, 192)) << name;
}

TEST(EstPages, FloatingWidgetsAreHiddenAndOutsideThePageLayouts)
{
    EstPanes p;
    QStringList floating;
    for (cEstDetailPage *page : p.pages)
        for (QWidget *w : page->Floating()) {
            floating << w->objectName();
            // isHidden rather than isVisible: the window is never shown, so isVisible would be
            // false for every widget and prove nothing.
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
            // indexOf gives -1 for a widget the layout doesn't hold. This has to run before the
            // setParent below, because Qt drops a widget from its layout when it leaves the
            // parent, and the check would then pass for any widget.
            EXPECT_LT(page->layout()->indexOf(w), 0) << w->objectName().toStdString();
            // The window reparents them onto itself; they must come away on their own.
            w->setParent(&p.window);
            EXPECT_EQ(w->parentWidget(), &p.window);
        }
    // Sorted so that neither the page nor the order within it matters; a name missing, added or
    // given twice still breaks the comparison. The expected list must be kept in sorted order.
    floating.sort();
    QStringList want = {"lvwAddress", "lvwBukken",    "lvwGyousya", "lvwKanri",       "lvwKenpei",   "txtOFBikou",
                        "txtOFMemo",  "txtOFMobComm", "txtOFTokki", "txtOFTokusyoku", "txtOFWebComm"};
    EXPECT_EQ(floating, want);
    QStringList overlays;
    for (QWidget *w : p.pages[0]->Overlays()) {
        overlays << w->objectName();
        EXPECT_TRUE(w->isHidden());
    }
    // Not sorted, so the order in which the page returns its overlays is checked as well.
    EXPECT_EQ(overlays, (QStringList{"cobTrain", "cobStation", "cobBus", "cobWalk", "cobCar"}));
    EXPECT_TRUE(p.w.W("cmbDropDown")->isHidden());
}

TEST(EstPages, EnterOrderControlsAllExist)
{
    EstPanes p;
    const QStringList order = EstFormTables::TabOrder();
    // Fixes the length first, as an empty or shortened table would let the loop below pass. Adding
    // or removing an entry in the order means changing this number.
    ASSERT_EQ(order.size(), 169);
    QStringList missing;
    for (const QString &name : order)
        if (!p.w.Has(name))
            missing << name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
}

TEST(EstPages, EveryNameIsOneWidgetOnItsPage)
{
    EstPanes p;
    QStringList twice;
    p.w.ForEach([&](EstCtl::Control c, QWidget *) {
        // findChildren searches all levels below the window by object name. Two hits mean a name
        // used twice; none means the widget lacks that object name or sits outside the window.
        if (p.window.findChildren<QWidget *>(c.str()).size() != 1)
            twice << c.str();
    });
    EXPECT_TRUE(twice.isEmpty()) << twice.join(QLatin1Char(' ')).toStdString();
    // Each page's first field (where the page switch puts the focus) is on that page.
    EXPECT_TRUE(p.pages[0]->isAncestorOf(p.w.W("txtTrain(0)")));
    EXPECT_TRUE(p.pages[1]->isAncestorOf(p.w.W("txtKokudo")));
    EXPECT_TRUE(p.pages[2]->isAncestorOf(p.w.W("txtGyousya(0)")));
    EXPECT_TRUE(p.pages[2]->isAncestorOf(p.w.W("frTokusyoku")));
    EXPECT_TRUE(p.header->isAncestorOf(p.w.W("fgSyubetu")));
    EXPECT_TRUE(p.images->isAncestorOf(p.w.W("spKaiin(10)")));
    // Here the name stands for the page itself, so pointers are compared; isAncestorOf is false
    // for a widget and itself.
    EXPECT_EQ(p.w.W("frBukken(1)"), p.pages[1]);
    // The header and the image panel fit the window's minimum width; the pages scroll.
    for (QWidget *pane : {static_cast<QWidget *>(p.header), static_cast<QWidget *>(p.images)})
        EXPECT_LE(pane->minimumSizeHint().width(), 1050) << pane->metaObject()->className();
}

TEST(EstPages, CaptionLabelsHaveTheirIndexAndCaption)
{
    EstPanes p;
    // Texts as they stand right after construction, with no record loaded. The comparison is
    // exact, so half-width kana such as ﾊﾞﾙｺﾆｰ must stay half-width.
    QList<std::pair<int, QString>> want = {
        {1, "物件ｺｰﾄﾞ"},     {6, "号室"},        {12, "坪単価"},    {13, "万円"},        {14, "年間収入"},
        {15, "万円"},        {16, "利回り"},     {17, "％"},        {18, "消費税"},      {19, "管理費"},
        {20, "円"},          {21, "修繕積立費"}, {22, "円"},        {23, "駐車月額"},    {24, "円"},
        {31, "土地面積"},    {32, "㎡"},         {37, "私道面積"},  {38, "㎡"},          {39, "ﾊﾞﾙｺﾆｰ面積"},
        {40, "㎡"},          {42, "都市計画"},   {43, "地目"},      {46, "建築条件"},    {47, "借地期間"},
        {48, "年"},          {49, "ヶ月"},       {50, "借地料"},    {51, "円"},          {52, "部屋"},
        {53, "畳"},          {54, "詳細"},       {55, "築"},        {56, "年"},          {57, "月"},
        {66, "管理組合"},    {67, "管理形態"},   {68, "管理会社"},  {73, "特記事項"},    {74, "備考"},
        {77, "特色"},        {78, "Web"},        {79, "携帯Web"},   {86, "駐車場"},      {87, "間取"},
        {88, "ﾊﾞﾙｺﾆｰ方向"},  {89, "間取"},       {90, "建物構造"},  {95, "月"},          {96, "年"},
        {97, "借地期限"},    {98, "管理人状況"}, {127, "間取予備"}, {154, "（0.00坪）"}, {155, "（0.00坪）"},
        {156, "（0.00坪）"}, {163, "接道状況"}};
    for (int i = 0; i < 2; ++i) {
        // i = 1 gives label 104 建ぺい率2 and label 110 容積率2.
        want << std::pair{103 + i, QStringLiteral("建ぺい率%1").arg(i + 1)}
             << std::pair{109 + i, QStringLiteral("容積率%1").arg(i + 1)};
    }
    for (int n = 105; n <= 108; ++n)
        want << std::pair{n, QStringLiteral("％")};
    // Seven runs of four labels fill 164 to 191 without a gap. The last round, i = 3, gives 167
    // 幅員4, 171 m, 175 位置指定4, 179 接面4, 183 m, 187 接道方向4 and 191 種別4.
    for (int i = 0; i < 4; ++i) {
        const QString no = QString::number(i + 1);
        want << std::pair{164 + i, "幅員" + no} << std::pair{168 + i, QStringLiteral("m")}
             << std::pair{172 + i, "位置指定" + no} << std::pair{176 + i, "接面" + no}
             << std::pair{180 + i, QStringLiteral("m")} << std::pair{184 + i, "接道方向" + no}
             << std::pair{188 + i, "種別" + no};
    }
    // For this range and the next only the presence of the label is checked, not its text.
    for (int n = 136; n <= 153; ++n)
        EXPECT_TRUE(p.w.Has(EstCtl::labBukken(n))) << n; // the transport minutes and their captions
    for (int n = 113; n <= 122; ++n)
        EXPECT_TRUE(p.w.Has(EstCtl::labBukken(n))) << n; // the broker and commission captions the masks hide
    for (const auto &[n, caption] : want) {
        auto *label = p.w.As<QLabel>(EstCtl::labBukken(n));
        ASSERT_NE(label, nullptr) << n;
        EXPECT_EQ(label->text(), caption) << n;
    }
}
} // namespace
