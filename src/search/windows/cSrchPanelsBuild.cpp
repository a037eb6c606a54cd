// The search panels' controls, built group by group: the tick grids, the property frames, the condition tabs
// and the floating editors, laid out in three columns.
#include "search/windows/cSrchPanels.h"

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/MasterTables.h"
#include "data/cGroupItems.h"
#include "search/mSrchInputs.h"
#include "search/windows/SrchIcons.h"
#include "ui/AccessibleNames.h"
#include "ui/ByteLimit.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cRailNotice.h"
#include "ui/cTabOrder.h"
#include "ui/cVFCheckGrid.h"
#include "ui/mShellTvControls.h"
#include "ui/mShellTvWindows.h"
#include "ui/mVSFlex.h"
#include "ui/mWin32ApiWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

using mSrchPanels::Family;

namespace {
// Two common rows of a frame: a pair of dates, and a pair of boxes with the range sign between.
QStringList dateRow(const QString &caption, const QString &stem)
{
    // The row holds eight cells: the caption, three boxes, the range sign and three more boxes.
    // For the stem Money the names run txtMoneyYY(0), txtMoneyMM(0), txtMoneyDD(0), then the same
    // with (1).
    QStringList r{caption};
    for (int i = 0; i < 2; ++i) {
        if (i)
            r << QStringLiteral("～");
        // The two-argument arg() fills %1 and %2 in one pass, and the second call puts the index
        // into the remaining %3.
        for (const char *part : {"YY", "MM", "DD"})
            r << QStringLiteral("txt%1%2(%3)").arg(stem, QString::fromLatin1(part)).arg(i);
    }
    return r;
}
// Returned by value as a list, so a caller can append a cell to the row, as the price row does
// with 万円.
QStringList range(const QString &caption, const QString &from, const QString &to)
{
    return {caption, from, QStringLiteral("～"), to};
}
} // namespace

// The order matters. The later steps fetch widgets from m_w by name and use them unchecked, so the
// tick grids come before the frames that adopt them, and the frames before the tabs and columns
// that place them. The tab steps also fix the tab numbers: two condition tabs, two quick tabs,
// then the railway tab, counted 1 to 5 in the form state.
void cSrchPanels::build()
{
    buildCheckGrids();
    buildUserKinds();
    buildPropertyFrames();
    buildFeatureLists();
    buildConditionTabs();
    buildQuickTabs();
    buildEnsenTab();
    buildOwnerRow();
    buildFloatingEditors();
    arrangeColumns();
    // Of the three tick lists, fgGazou alone is handed its items in this function; ApplyKindLayout
    // is where the lists are refilled for a kind.
    m_checks[2]->SetCheckItems(std::make_shared<cGroupItems>());
}

// The index is a contract: 0 is fgSyubetu, 1 is fgTokusyoku, 2 is fgGazou. CheckList() and
// checkButtons() count the same way. The grids start as children of the panel and move into their
// frames in later steps.
void cSrchPanels::buildCheckGrids()
{
    // Captions and some object names contain Japanese, so literals are read as UTF-8; a Latin-1
    // conversion would garble a name such as labWalk以下 and its lookup would miss.
    const auto S = [](const char *t) { return QString::fromUtf8(t); };
    for (int i = 0; i < 3; ++i) {
        auto *grid = new cGridView(this);
        grid->setObjectName(i == 0 ? S("fgSyubetu") : i == 1 ? S("fgTokusyoku") : S("fgGazou"));
        grid->setMinimumHeight(i == 2 ? 80 : 60);
        // m_w is keyed by the object name. W() gives null for a name that was never inserted, so
        // each widget built by hand rather than through make() or frame() is registered like this.
        m_w.insert(grid->objectName(), grid);
        m_checks[i] = new cVFCheckGrid(this);
        m_checks[i]->SetSourceVSFlexGridL(grid);
        m_checks[i]->SetCodeCount(i == 2 ? S("29") : S("200"));
        m_checks[i]->SetColumnCount(i == 2 ? 1 : 0);
        m_checks[i]->SetColorChange(true);
    }
    // A tick is a condition at once: the panels shown again from the conditions (条件クリア on a quick tab) keep it.
    for (int i = 0; i < 3; ++i)
        connect(m_checks[i], &cVFCheckGrid::ItemChecked, this, [this](QString &, bool &) { ChecksToForm(); });
    m_w.value(S("fgGazou"))->setMinimumWidth(110);
}

void cSrchPanels::buildUserKinds()
{
    const auto S = [](const char *t) { return QString::fromUtf8(t); };
    // The kind buttons of the user search.
    auto *users = new QGroupBox(this);
    users->setObjectName(S("frUsers"));
    m_w.insert(users->objectName(), users);
    auto *usersRow = new QHBoxLayout(users);
    // Buttons exist for kinds 0 to 4, while Kind itself runs to 5.
    for (int i = 0; i < 5; ++i) {
        // The cast result is used at once, so make() has to yield a push button for each pbMove
        // name.
        auto *b = qobject_cast<QPushButton *>(make(QStringLiteral("pbMove(%1)").arg(i)));
        b->setParent(users);
        // A table with fewer than five entries leaves the kind empty, and the button then reads
        // just を検索.
        const QString kind = i < gKindTable.size() ? gKindTable[i].種別 : QString();
        b->setText(kind + S("を検索"));
        b->setStyleSheet(QStringLiteral("background-color: %1").arg(mVSFlex::KindTintColor(i).name()));
        usersRow->addWidget(b);
        // The index is captured by value, and MoveKind is tested at the click, so the window may
        // set it after the panels are built; until then a click does nothing.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (MoveKind)
                MoveKind(i);
        });
    }
    usersRow->addWidget(new QLabel(S("種別を変更します"), users));
    usersRow->addStretch();
}

// The property frames: kind, price, railway, address and the measures beside them.
void cSrchPanels::buildPropertyFrames()
{
    const auto S = [](const char *t) { return QString::fromUtf8(t); };
    // Setting the caption through the text property works for labels and buttons alike without a
    // cast. A class that has no such property would merely store the value and show nothing.
    make(S("pbYubin"))->setProperty("text", S("〒検索"));
    make(S("labBukkenCode"))->setProperty("text", S("物件ｺｰﾄﾞ"));
    // The kind box of kind-change mode.
    make(S("labSyubetsu"))->setProperty("text", S("種別"));
    // This counts on make() returning the label already registered under the name. A widget hidden
    // explicitly stays hidden when its parent is shown, so the label and its combo box can sit in
    // the 種目 row below without appearing until they are shown themselves.
    make(S("labSyubetsu"))->hide();
    make(S("labBus"))->setProperty("text", S("バス"));
    make(S("labWalk"))->setProperty("text", S("徒歩"));
    make(S("labWalk以下"))->setProperty("text", S("分以下"));
    make(S("cmbSyubetsu"))->hide();
    connect(As<QPushButton>(S("pbYubin")), &QPushButton::clicked, this, [this] { pbYubin_Click(); });

    // Each inner list is one row. The first cell is normally the caption, though the bus and walk
    // row begins with the control labBus. The other cells mix control names such as txtKakaku1
    // with plain words such as 万円.
    QWidget *bukken = frame(S("frBukken"), S("物件情報"),
                            {{S("種目"), S("txtSyumoku"), S("labSyubetsu"), S("cmbSyubetsu")},
                             range(S("価格"), S("txtKakaku1"), S("txtKakaku2")) << S("万円"),
                             {S("沿線"), S("cobTrain")},
                             range(S("駅"), S("cobStation1"), S("cobStation2")),
                             {S("labBus"), S("txtBus"), S("labWalk"), S("txtWalk"), S("labWalk以下")},
                             {S("〒"), S("txtYubin"), S("pbYubin")},
                             {S("住所"), S("txtAddress")},
                             {S("小学校区"), S("txtSyougaku"), S("中学校区"), S("txtChuugaku")},
                             {S("物件名"), S("txtBukken")},
                             {S("業者名"), S("txtGyousya")},
                             {S("メモ"), S("txtMemo")},
                             range(S("物件番号"), S("txtBukkenNo1"), S("txtBukkenNo2")),
                             {QString(), S("labBukkenCode"), S("txtBukkenCode")},
                             {S("条件結合"), S("cobConnect"), S("cobConnect1"), S("cobConnect2")}});
    // The pointer is not needed here, because arrangeColumns fetches the frame from m_w by its
    // name.
    Q_UNUSED(bukken);
    // Each end of the range needs its own unit label, since a widget can stand in one place only.
    // For the building area the row becomes: empty caption, txtTateMen1, lb建物㎡1, ～, txtTateMen2,
    // lb建物㎡2.
    const auto area = [&](const char *from, const char *unit, const char *to) {
        const QString u = S(unit);
        return QStringList{QString(), S(from), u + u'1', S("～"), S(to), u + u'2'};
    };
    // Built before frMenseki, whose last row names this frame as a cell. arrangeColumns therefore
    // does not place it in a column of its own.
    frame(S("frTateMen"), S("建物面積"), {area("txtTateMen1", "lb建物㎡", "txtTateMen2")});
    frame(S("frMenseki"), S("土地面積"),
          {area("txtTochiMen1", "lb土地㎡", "txtTochiMen2"),
           {QString(), S("optUnit(0)"), S("optUnit(1)")},
           {QString(), S("frTateMen")}});
    frame(S("frSenyuuMen"), S("専有面積"), {area("txtSenyuuMen1", "lb専有㎡", "txtSenyuuMen2")});
    frame(S("frTubo"), S("坪単価"), {range(QString(), S("txtTuboTanka1"), S("txtTuboTanka2"))});
    frame(S("frMadori"), S("間 取"),
          {{QString(), S("txtHeyasuu1"), S("txtMadori1"), S("～"), S("txtHeyasuu2"), S("txtMadori2")}});
    frame(S("frTikuNengetsu"), S("築年月"),
          {{QString(), S("txtTikuY1"), S("txtTikuM1"), S("～"), S("txtTikuY2"), S("txtTikuM2")},
           {S("築年数"), S("txtChikunensu"), S("年以内"), S("chkShinchiku"), S("labChikunen")}});
    frame(S("frKanrihi"), S("管理費"), {range(QString(), S("txtKanrihi1"), S("txtKanrihi2"))});
    frame(S("frRimawari"), S("利回り"), {{QString(), S("txtRimawari"), S("txtRimawari1"), S("～"), S("txtRimawari2")}});
    frame(S("frKouzouChikunen"), S("建物構造"), {{QString(), S("cobKouzou")}});
    // This frame and frKouzouChikunen are not put in a column either; the second condition tab
    // names both as cells.
    frame(S("frMoney"), S("価格変更履歴  "), {{S("履歴"), S("cobMoney")}, dateRow(S("変更日"), S("Money"))});
}

// The special and feature tick lists, each with its buttons.
void cSrchPanels::buildFeatureLists()
{
    const auto S = [](const char *t) { return QString::fromUtf8(t); };
    auto *syubetu = new QGroupBox(S("特選"), this);
    syubetu->setObjectName(S("frSyubetu"));
    m_w.insert(syubetu->objectName(), syubetu);
    auto *sv = new QVBoxLayout(syubetu);
    // From here the group box is the grid's parent, so hiding the frame hides the list, its tick
    // box and its buttons together.
    m_w.value(S("fgSyubetu"))->setParent(syubetu);
    sv->addWidget(m_w.value(S("fgSyubetu")));
    sv->addWidget(make(S("chkSyubetuNotSearch")));
    sv->addLayout(checkButtons(0, S("pbSyubetu"), syubetu));
    auto *tokusyoku = new QGroupBox(S("特色"), this);
    tokusyoku->setObjectName(S("frTokusyoku"));
    m_w.insert(tokusyoku->objectName(), tokusyoku);
    auto *tv = new QVBoxLayout(tokusyoku);
    m_w.value(S("fgTokusyoku"))->setParent(tokusyoku);
    tv->addWidget(m_w.value(S("fgTokusyoku")));
    tv->addWidget(make(S("chkTokusyokuNotSearch")));
    tv->addLayout(checkButtons(1, S("pbTokusyoku"), tokusyoku));
}

void cSrchPanels::buildConditionTabs()
{
    const auto S = [](const char *t) { return QString::fromUtf8(t); };
    // The condition tabs.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(S("SSActiveTabs1"));
    m_w.insert(m_tabs->objectName(), m_tabs);
    // Builds one tab page: the rows in a frame without a caption, the extra widget beneath it, and
    // a stretch that keeps both at the top. The page has no parent until addTab takes it over.
    auto page = [this](const QList<QStringList> &rows, const QString &name, QWidget *extra = nullptr) {
        auto *p = new QWidget;
        auto *v = new QVBoxLayout(p);
        v->addWidget(frame(name, QString(), rows));
        if (extra)
            v->addWidget(extra);
        v->addStretch();
        return p;
    };
    // Created without a parent; page() adopts it as the extra widget when it goes into the page's
    // layout.
    auto *gazou = new QWidget;
    auto *gv = new QHBoxLayout(gazou);
    gv->addWidget(new QLabel(S("画像")));
    gv->addWidget(make(S("cobGazou")));
    m_w.value(S("fgGazou"))->setParent(gazou);
    gv->addWidget(m_w.value(S("fgGazou")));
    m_tabs->addTab(page({{S("物件分類"), S("cobClass"), S("公開"), S("cboBukkenKokai")},
                         {S("HP"), S("cobHpUp"), S("ポータル"), S("cobPortal"), S("chkZisya")},
                         {S("地図"), S("cobGoogleMap"), S("区分"), S("cobRank"), S("広告転載"), S("cobAdPermit")},
                         {QString(), S("chkKaku")},
                         dateRow(S("確認日"), S("Kaku")),
                         dateRow(S("登録日"), S("Tou")),
                         dateRow(S("編集日"), S("Hen"))},
                        S("frTab1"), gazou),
                   S("管理情報"));
    // The last two rows name frames made in buildPropertyFrames, which must have run by now.
    m_tabs->addTab(
        page({{S("特色"), S("txtTokusyoku")},
              {S("Webコメント"), S("txtWebComm"), S("cobConnect3")},
              {S("現況"), S("txtGenkyo"), S("一致"), S("cobChgQuery")},
              {S("担当者"), S("cmbTantousha"), S("画像公開"), S("cboGazoKokai")},
              {S("確認予定日"), S("opKakunin(0)"), S("txtKakunin"), S("日以内"), S("opKakunin(1)"), S("opKakunin(2)")},
              {QString(), S("frKouzouChikunen")},
              {QString(), S("frMoney")}},
             S("frTab2")),
        S("管理情報2"));
}

// The two quick-number tabs: property numbers and the exchange's numbers.
void cSrchPanels::buildQuickTabs()
{
    const auto S = [](const char *t) { return QString::fromUtf8(t); };
    // Pass 0 makes tab 3 with the property numbers, pass 1 makes tab 4 with the exchange's
    // numbers. The same index picks the list in m_quick.
    for (int q = 0; q < 2; ++q) {
        auto *p = new QWidget;
        auto *v = new QVBoxLayout(p);
        auto *row = new QHBoxLayout;
        const QString box = q == 0 ? S("txtBukkenQuick") : S("txtReinsQuick");
        auto *label = qobject_cast<QLabel *>(make(q == 0 ? S("lbBukkenQuick") : S("labReinsQuick")));
        // gBCodeMode and gReinsArea are read while building, so both must be set before the panels
        // are created.
        label->setText(q == 0 ? (gBCodeMode == 0 ? S("物件番号") : S("物件コード"))
                              : (gReinsArea == 3 ? S("ﾌﾚﾝｽﾞ番号") : S("ﾚｲﾝｽﾞ番号")));
        row->addWidget(label);
        row->addWidget(make(box));
        for (int b = 0; b < 2; ++b) {
            const QString name =
                q == 0 ? (b == 0 ? S("pbAdd") : S("pbDel")) : (b == 0 ? S("pbReinsAdd") : S("pbReinsDel"));
            auto *button = qobject_cast<QPushButton *>(make(name));
            button->setText(b == 0 ? S("追加") : S("削除"));
            row->addWidget(button);
            // Both buttons share one handler: b chooses adding or removing, and q == 1 is the
            // reins argument of AddQuick and RemoveQuick.
            connect(button, &QPushButton::clicked, this,
                    [this, q, b] { b == 0 ? AddQuick(q == 1) : RemoveQuick(q == 1); });
        }
        v->addLayout(row);
        m_quick[q] = new QListWidget;
        m_quick[q]->setObjectName(q == 0 ? S("VSFlexGrid2") : S("VSFlexGrid3"));
        // Several rows can be selected at once, and RemoveQuick takes out the selected ones
        // together.
        m_quick[q]->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_quick[q]->installEventFilter(this);
        m_w.insert(m_quick[q]->objectName(), m_quick[q]);
        v->addWidget(m_quick[q]);
        // The first tab reuses its label, giving 物件番号指定 or 物件コード指定. The second needs texts of its
        // own, because its label is written in half-width kana and the tab title is not.
        m_tabs->addTab(p, q == 0 ? label->text() + S("指定")
                                 : (gReinsArea == 3 ? S("ふれんず番号指定") : S("レインズ番号指定")));
    }
}

void cSrchPanels::buildEnsenTab()
{
    const auto S = [](const char *t) { return QString::fromUtf8(t); };
    // Three slots of four columns: the tick picture, the tick and the cell's code (both hidden but for the
    // developer switch), the name.
    m_ensen = new QTableWidget(0, 12);
    m_ensen->setObjectName(S("grdEnsenEki"));
    m_w.insert(m_ensen->objectName(), m_ensen);
    m_ensen->horizontalHeader()->hide();
    m_ensen->verticalHeader()->hide();
    m_ensen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without this the header would hold each column at the style's minimum width, and the tick
    // and code columns could not shrink to nothing.
    m_ensen->horizontalHeader()->setMinimumSectionSize(0);
    // Fixed stops the user from dragging the columns; widths set from code still apply.
    m_ensen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ensen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ensen->verticalHeader()->setDefaultSectionSize(18);
    connect(m_ensen, &QTableWidget::cellClicked, this, [this](int r, int c) {
        // The tick and code columns take no click; a name stands for its picture.
        if (c % 4 == 1 || c % 4 == 2)
            return;
        // The column divided by four is the slot. Column 7 is the name in slot 1 (remainder 3) and
        // toggles it, as does column 4, its picture; columns 5 and 6 have already returned above.
        ToggleEnsen(r, c / 4);
    });
    // Needs m_ensen with its twelve columns in place, so it follows the construction.
    LayoutEnsen(false);
    auto *ensenPage = new QWidget;
    auto *ensenColumn = new QVBoxLayout(ensenPage);
    ensenColumn->setContentsMargins(0, 0, 0, 0);
    ensenColumn->addWidget(new cRailNotice(ensenPage));
    ensenColumn->addWidget(m_ensen, 1);
    m_tabs->addTab(ensenPage, S("沿線駅検索"));
    // Connected after the last page is added. The first page put into an empty tab widget becomes
    // current and emits this signal, which would otherwise run ApplyTabRules on half-built panels.
    // The form state counts tabs from 1, so the railway page at index 4 is stored as 5.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) {
        m_form.ActiveTab = i + 1;
        ApplyTabRules();
    });
}

// The owner row: the simple view button and the deadline tick.
void cSrchPanels::buildOwnerRow()
{
    const auto S = [](const char *t) { return QString::fromUtf8(t); };
    auto *owner2 = new QGroupBox(this);
    owner2->setObjectName(S("frOwner(2)"));
    m_w.insert(owner2->objectName(), owner2);
    auto *ov = new QHBoxLayout(owner2);
    auto *drawView = qobject_cast<QPushButton *>(make(S("rbnDrawView")));
    drawView->setText(S("簡易"));
    // Checkable, so the button keeps its pressed state and works as an on/off switch.
    drawView->setCheckable(true);
    ov->addWidget(drawView);
    ov->addWidget(make(S("chkDeadline")));
}

void cSrchPanels::buildFloatingEditors()
{
    const auto S = [](const char *t) { return QString::fromUtf8(t); };
    // Floating editors and suggestion lists lie on the panel itself, above the frames.
    for (const char *n : {"cmbDropDown", "cmbDropList"}) {
        // Neither editor is put into a layout, so each can be placed freely over the box being
        // edited.
        QWidget *w = make(S(n));
        w->hide();
        w->installEventFilter(this);
    }
    // The filter on typed characters is set for cmbDropDown and not for cmbDropList.
    mShellTv::StripForbiddenAsTyped(As<QComboBox>(S("cmbDropDown")));
    // The order must match the values of Family, since SuggestionList() indexes m_suggest by the
    // family and the double click casts the index back. Created after the group boxes and the
    // tabs, the lists are stacked above them by Qt.
    for (int f = 0; f < 3; ++f) {
        auto *list = new QListWidget(this);
        list->setObjectName(f == 0 ? S("lvwAddress") : f == 1 ? S("lvwBukken") : S("lvwGyousya"));
        list->hide();
        list->installEventFilter(this);
        m_suggest[f] = list;
        connect(list, &QListWidget::itemDoubleClicked, this, [this, f] { TakeSuggestion(Family(f)); });
    }
}

// The panel's three columns under the top row.
void cSrchPanels::arrangeColumns()
{
    const auto S = [](const char *t) { return QString::fromUtf8(t); };
    QWidget *users = m_w.value(S("frUsers"));
    QWidget *owner2 = m_w.value(S("frOwner(2)"));
    QWidget *syubetu = m_w.value(S("frSyubetu"));
    QWidget *tokusyoku = m_w.value(S("frTokusyoku"));
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(m_w.value(S("frBukken")));
    left->addStretch();
    auto *middle = new QVBoxLayout;
    // The order of the names is the order of the frames from top to bottom.
    for (const char *n :
         {"frMenseki", "frSenyuuMen", "frTubo", "frMadori", "frTikuNengetsu", "frKanrihi", "frRimawari"})
        middle->addWidget(m_w.value(S(n)));
    middle->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(m_tabs);
    auto *lists = new QHBoxLayout;
    lists->addWidget(syubetu);
    lists->addWidget(tokusyoku);
    right->addLayout(lists);
    columns->addLayout(left);
    columns->addLayout(middle);
    // The stretch factor gives spare width to the tabs and tick lists, while the two columns of
    // input frames stay near their preferred width.
    columns->addLayout(right, 1);
    // This installs the panel's layout, and adding the nested layouts below makes the panel the
    // parent of the widgets they hold. A widget accepts one layout only, so build() must run once
    // per panel.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(users);
    top->addWidget(owner2);
    top->addStretch();
    outer->addLayout(top);
    outer->addLayout(columns);
}
