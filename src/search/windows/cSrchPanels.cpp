/*
 * Runs the search window's condition pane, in which widgets found by name mirror the entries of a
 * cSrchFormState. User input goes from a widget's signal through bind into the form, and changed()
 * then applies the rules that tie one condition to others. The other way, Refresh writes the form
 * into the widgets while m_lock is raised, so that those writes are not taken for input. A pair of
 * combo boxes is laid over the box being edited by ShowDropDownEditor and read back by
 * CommitDropDown. eventFilter ties these parts to focus and keys, and ApplyKindLayout and
 * ApplyTabRules decide what is shown and usable.
 */
#include "search/windows/cSrchPanels.h"

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/CodeValues.h"
#include "data/MasterTables.h"
#include "data/cGroupItems.h"
#include "data/mShellTvFormat.h"
#include "search/mSrchInputs.h"
#include "search/windows/SrchIcons.h"
#include "ui/AccessibleNames.h"
#include "ui/ByteLimit.h"
#include "ui/SysLibForms.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cComboDownKey.h"
#include "ui/cDropDownEditor.h"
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
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

using mSrchPanels::Family;

namespace {
// The editor's key filter: only the allowed characters, upper-cased for the year boxes; a picked line passes.
class cDropValidator : public QValidator
{
public:
    // A limit of 0 or less switches the length check off. The allowed set is compared as it
    // stands, so with upper set it has to hold capitals.
    cDropValidator(QString allowed, int limit, bool upper, QObject *parent)
        : QValidator(parent), m_allowed(std::move(allowed)), m_limit(limit), m_upper(upper)
    {}
    State validate(QString &input, int &) const override
    {
        // A line picked from the list may be longer than the limit and hold characters outside the
        // set. It passes whole here, and CommitDropDown cuts it with CutPickedLine before the year
        // is checked.
        if (input.contains(u'|'))
            return Acceptable;
        // Upper-casing comes before the set is tested: a typed h30 becomes H30 and passes, while
        // the small h is not in the set and would be refused.
        if (m_upper)
            input = input.toUpper();
        if (m_limit > 0 && input.size() > m_limit)
            return Invalid;
        for (QChar c : input)
            if (!m_allowed.contains(c))
                return Invalid;
        // There is no Intermediate answer: a half-typed year such as H, or an empty text, counts
        // as acceptable. Whether the value makes sense is tested when the edit is committed.
        return Acceptable;
    }

private:
    QString m_allowed;
    int m_limit;
    bool m_upper;
};

// A drop-down whose list is read anew each time it opens, by a click or by the keys.
class cRefilledCombo : public QComboBox
{
public:
    cRefilledCombo(std::function<void(QComboBox *)> refill, QWidget *parent)
        : QComboBox(parent), m_refill(std::move(refill))
    {}
    void showPopup() override
    {
        // The refill has to come first, because the base class lays out its popup from the entries
        // present at that moment.
        m_refill(this);
        QComboBox::showPopup();
    }

private:
    std::function<void(QComboBox *)> m_refill;
};

QString familyBox(Family f)
{
    // Gyousya leaves the switch for the last return, so the function has a result on every path
    // and a value outside the three cases also gives txtGyousya.
    switch (f) {
    case Family::Address:
        return QStringLiteral("txtAddress");
    case Family::Bukken:
        return QStringLiteral("txtBukken");
    case Family::Gyousya:
        break;
    }
    return QStringLiteral("txtGyousya");
}

// The caption of each condition control that has one of its own.
QString captionOf(const QString &name)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("chkKaku"), QStringLiteral("確認日空検索")},
        {QStringLiteral("chkZisya"), QStringLiteral("自社物件")},
        {QStringLiteral("chkDeadline"), QStringLiteral("広告有効期限を表示する")},
        {QStringLiteral("chkSyubetuNotSearch"), QStringLiteral("NOT検索")},
        {QStringLiteral("chkTokusyokuNotSearch"), QStringLiteral("NOT検索")},
        {QStringLiteral("chkShinchiku"), QStringLiteral("新築")},
        {QStringLiteral("optUnit(0)"), QStringLiteral("㎡表記")},
        {QStringLiteral("optUnit(1)"), QStringLiteral("坪表記")},
        {QStringLiteral("opKakunin(0)"), QStringLiteral("指定なし")},
        {QStringLiteral("opKakunin(1)"), QStringLiteral("過去")},
        {QStringLiteral("opKakunin(2)"), QStringLiteral("未来")},
    };
    // A name without an entry gives an empty string, so make() creates that check box or radio
    // button without a caption.
    return captions.value(name);
}

// A row of one frame: a caption, then control names; "～" stands for the range sign between two boxes.
using Rows = QList<QStringList>;
} // namespace

cSrchPanels::cSrchPanels(cSrchFormState &form, QWidget *parent) : QWidget(parent), m_form(form)
{
    setObjectName(QStringLiteral("srchPanels"));
    // The widgets have to stand before the rest of the constructor: bind connects them, and
    // setupInputLimits uses several of them without a null test.
    build();
    AccessibleNames::FromLabels(this);
    for (const QString &n : m_form.Names())
        bind(n);
    setupInputLimits();
    // At first the pane is its own target. The ExitFocus handlers below read m_tabOrder when they
    // fire, so they keep working after a later call of SetupTabOrder has replaced the object.
    SetupTabOrder(this, nullptr);
    // A check list's Enter walks its entries first; after the last (Shift: before the first) the order moves on.
    for (int i = 0; i < 3; ++i)
        connect(m_checks[i], &cVFCheckGrid::ExitFocus, this,
                [this, grid = checkGrid(i)](short &key, short &shift) { m_tabOrder->EnterFocus(grid, key, shift); });
}

QWidget *cSrchPanels::checkGrid(int i) const
{
    // The index is the one m_checks uses, so grid and wrapper must keep the same order: 0 and 1
    // are the two lists that depend on the kind, 2 the image kinds.
    return W(i == 0 ? QStringLiteral("fgSyubetu") : i == 1 ? QStringLiteral("fgTokusyoku") : QStringLiteral("fgGazou"));
}

void cSrchPanels::SetupTabOrder(QWidget *form, QWidget *first)
{
    // The method may be called again, for instance with the window around the pane as the form.
    // The former order goes first, so that two of them never steer the same controls.
    delete m_tabOrder;
    m_tabOrder = new cTabOrder(this);
    m_tabOrder->SetTargetForm(form);
    // The order and the stops beside it give back the tab stops taken here, so Tab goes one round of them.
    m_tabOrder->ControlTabs(false);
    QStringList order;
    if (first)
        order << first->objectName();
    order << QStringLiteral("cmbSyubetsu");
    // 公開 stands after HP公開, so its Enter moves on to ポータル as that box's did. The REINS tab's box and buttons
    // close the order as the number tab's do, or Tab would never come back to them.
    for (const char *n :
         {"txtSyumoku",   "txtKakaku1",    "txtKakaku2",     "txtTuboTanka1", "txtTuboTanka2", "txtKanrihi1",
          "txtKanrihi2",  "txtRimawari",   "txtRimawari1",   "txtRimawari2",  "txtTochiMen1",  "txtTochiMen2",
          "txtTateMen1",  "txtTateMen2",   "txtSenyuuMen1",  "txtSenyuuMen2", "txtTikuY1",     "txtTikuM1",
          "txtTikuY2",    "txtTikuM2",     "chkShinchiku",   "txtChikunensu", "cobTrain",      "cobStation1",
          "cobStation2",  "txtBus",        "txtWalk",        "txtYubin",      "txtAddress",    "txtHeyasuu1",
          "txtMadori1",   "txtHeyasuu2",   "txtMadori2",     "txtSyougaku",   "txtChuugaku",   "fgTokusyoku",
          "cobClass",     "cobHpUp",       "cboBukkenKokai", "cobPortal",     "chkZisya",      "cobGoogleMap",
          "cobRank",      "cobAdPermit",   "txtBukken",      "txtGyousya",    "txtMemo",       "txtBukkenNo1",
          "txtBukkenNo2", "txtBukkenCode", "chkKaku"})
        order << QString::fromLatin1(n);
    // Adds one date range in typing order: "Kaku" gives txtKakuYY(0), txtKakuMM(0), txtKakuDD(0)
    // and then the same three with (1), so the from-date is finished before the to-date starts.
    const auto dates = [&order](const char *stem) {
        for (int i = 0; i < 2; ++i)
            for (const char *part : {"YY", "MM", "DD"})
                order << QStringLiteral("txt%1%2(%3)").arg(QString::fromLatin1(stem), QString::fromLatin1(part)).arg(i);
    };
    dates("Kaku");
    dates("Tou");
    dates("Hen");
    order << QStringLiteral("cobGazou") << QStringLiteral("fgGazou") << QStringLiteral("cobMoney");
    dates("Money");
    for (const char *n : {"txtTokusyoku", "txtWebComm", "txtGenkyo", "cmbTantousha", "opKakunin(0)", "opKakunin(1)",
                          "opKakunin(2)", "txtKakunin", "cobKouzou", "fgSyubetu", "txtBukkenQuick", "pbAdd", "pbDel",
                          "txtReinsQuick", "pbReinsAdd", "pbReinsDel"})
        order << QString::fromLatin1(n);
    // Every other control a user works is a Tab stop beside the order's control it stands by, and no place of
    // Enter's: under 閉じる the kind buttons or the drawing switch and the deadline tick, the unit beside 土地面積,
    // 〒検索, the joining boxes under the left column, the lists' NOT ticks and buttons, the tab row and the railway
    // grid before the tabs' boxes, the boxes beside their rows of 管理情報2 and the quick lists under their buttons.
    // The round ends at the result list and the command bar left of 閉じる.
    const auto names = [](const char *list) { return QString::fromLatin1(list).split(u' '); };
    const QList<std::pair<QString, QStringList>> tabOnly = {
        {first ? first->objectName() : QString(),
         names("pbMove(0) pbMove(1) pbMove(2) pbMove(3) pbMove(4) rbnDrawView chkDeadline")},
        {QStringLiteral("txtTochiMen2"), names("optUnit(0) optUnit(1)")},
        {QStringLiteral("txtYubin"), names("pbYubin")},
        {QStringLiteral("txtBukkenCode"), names("cobConnect cobConnect1 cobConnect2")},
        {QStringLiteral("fgTokusyoku"),
         names("chkTokusyokuNotSearch pbTokusyoku(0) pbTokusyoku(1) pbTokusyoku(2) SSActiveTabs1 grdEnsenEki")},
        {QStringLiteral("txtWebComm"), names("cobConnect3")},
        {QStringLiteral("txtGenkyo"), names("cobChgQuery")},
        {QStringLiteral("cmbTantousha"), names("cboGazoKokai")},
        {QStringLiteral("fgSyubetu"), names("chkSyubetuNotSearch pbSyubetu(0) pbSyubetu(1) pbSyubetu(2)")},
        {QStringLiteral("pbDel"), names("VSFlexGrid2")},
        {QStringLiteral("pbReinsDel"), names("VSFlexGrid3")},
        {QString(), names("VSFlexGrid1 pbSearch pbQuickSave pbQuickOpen pbReset pbSort RbnAllSel")},
    };
    // Turns the names of both lists into widgets. The tab row has no entry of its own and is taken
    // from the tab widget; the pane's controls win over a child of the form with the same name;
    // and where the pane is the form, an unknown name gives null.
    m_tabOrder->AddNamedOrder(order, tabOnly, [this, form](const QString &name) -> QWidget * {
        if (name == u"SSActiveTabs1")
            return m_tabs->tabBar();
        if (QWidget *w = W(name))
            return w;
        return form == this ? nullptr : form->findChild<QWidget *>(name);
    });
    // The tab control hands its focus to the tab row: left where it stands in the focus chain, Qt would stop Tab
    // there and give the row the focus out of its place.
    m_tabs->setFocusProxy(nullptr);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    // Their own Enter comes before the order's.
    for (const char *n : {"txtYubin", "txtAddress", "txtBukken", "txtGyousya", "txtBukkenQuick", "txtReinsQuick"}) {
        // Qt asks the filter installed last first. Taking this one off and installing it again
        // after AddNamedOrder puts it in front, so Enter in txtYubin starts the postal lookup and
        // Enter in txtBukkenQuick adds the number, instead of moving the focus on.
        W(QString::fromLatin1(n))->removeEventFilter(this);
        W(QString::fromLatin1(n))->installEventFilter(this);
    }
    // A check list's own Enter comes before the order's too.
    for (int i = 0; i < 3; ++i) {
        // The same reordering for the check lists, whose wrapper is the filter. It walks the
        // entries on Enter and reports ExitFocus at the ends, which the constructor passes to the
        // tab order.
        checkGrid(i)->removeEventFilter(m_checks[i]);
        checkGrid(i)->installEventFilter(m_checks[i]);
    }
}

void cSrchPanels::setupInputLimits()
{
    // Bytes of the CP932 text; a full-width character counts two.
    static const struct
    {
        // The limit counts bytes and not characters: 126 bytes hold 63 full-width characters of an
        // address, or 126 half-width ones.
        int bytes;
        const char *names;
    } limits[] = {
        {13, "txtKakaku1 txtKakaku2 txtKanrihi1 txtKanrihi2"},
        {20, "txtTochiMen1 txtTochiMen2 txtTateMen1 txtTateMen2 txtSenyuuMen1 txtSenyuuMen2 txtTuboTanka1 "
             "txtTuboTanka2"},
        {100, "txtRimawari txtSyougaku txtChuugaku txtGyousya"},
        {5, "txtRimawari1 txtRimawari2"},
        {4, "txtTikuY1 txtTikuY2 txtWalk txtKakuYY(0) txtKakuYY(1) txtTouYY(0) txtTouYY(1) txtMoneyYY(0) "
            "txtMoneyYY(1) txtHenYY(0) txtHenYY(1)"},
        {2, "txtTikuM1 txtTikuM2 txtChikunensu txtKakunin txtKakuMM(0) txtKakuMM(1) txtKakuDD(0) txtKakuDD(1) "
            "txtTouMM(0) txtTouMM(1) txtTouDD(0) txtTouDD(1) txtMoneyMM(0) txtMoneyMM(1) txtMoneyDD(0) "
            "txtMoneyDD(1) txtHenMM(0) txtHenMM(1) txtHenDD(0) txtHenDD(1)"},
        {126, "txtAddress txtBukken"},
        {8, "txtYubin"},
        {3, "txtHeyasuu1 txtHeyasuu2"},
        {9, "txtBukkenNo1 txtBukkenNo2"},
        {50, "txtBukkenCode"},
    };
    for (const auto &l : limits)
        for (const QString &n : QString::fromLatin1(l.names).split(u' '))
            if (auto *e = As<QLineEdit>(n))
                ByteLimit::Set(e, l.bytes);
    // In mode 0 the box takes a number of up to 9 digits, like txtBukkenNo1; in the other modes a
    // code of up to 50 bytes, like txtBukkenCode.
    ByteLimit::Set(As<QLineEdit>(QStringLiteral("txtBukkenQuick")), gBCodeMode == 0 ? 9 : 50);
    // Prices and areas take digits and one point as they are typed.
    for (const char *n : {"txtKakaku1", "txtKakaku2", "txtTuboTanka1", "txtTuboTanka2", "txtTochiMen1", "txtTochiMen2",
                          "txtTateMen1", "txtTateMen2", "txtSenyuuMen1", "txtSenyuuMen2"})
        if (QWidget *w = W(QString::fromLatin1(n)))
            cAsciiKeyFilter::Install(w, AsciiField::DecimalNumber);
    for (const char *n : {"txtKanrihi1", "txtKanrihi2", "txtChikunensu"})
        if (QWidget *w = W(QString::fromLatin1(n)))
            cAsciiKeyFilter::Install(w, AsciiField::WholeNumber);
    for (const char *n : {"txtRimawari1", "txtRimawari2"})
        if (QWidget *w = W(QString::fromLatin1(n)))
            cAsciiKeyFilter::Install(w, AsciiField::DecimalNumber);
    // These six need the filter for the FocusIn and FocusOut branch of eventFilter, which takes
    // the thousands separators out and puts them back. bind does not install it for them by name.
    for (const char *n : {"txtKakaku1", "txtKakaku2", "txtKanrihi1", "txtKanrihi2", "txtTuboTanka1", "txtTuboTanka2"})
        W(QString::fromLatin1(n))->installEventFilter(this);
    // Number and date boxes take no input method; the name and place boxes take it for kana input. Qt has no
    // hint for a hiragana start, so those only keep the input method on.
    for (const char *n : {"txtYubin", "txtBukkenNo1", "txtBukkenNo2", "txtTikuY1", "txtTikuM1", "txtTikuY2",
                          "txtTikuM2", "txtHeyasuu1", "txtHeyasuu2", "txtMadori1", "txtMadori2", "txtWalk"})
        if (QWidget *w = W(QString::fromLatin1(n)))
            w->setAttribute(Qt::WA_InputMethodEnabled, false);
    for (const char *stem : {"txtKakuYY", "txtKakuMM", "txtKakuDD", "txtTouYY", "txtTouMM", "txtTouDD", "txtMoneyYY",
                             "txtMoneyMM", "txtMoneyDD", "txtHenYY", "txtHenMM", "txtHenDD"})
        for (int i = 0; i < 2; ++i)
            if (QWidget *w = W(QStringLiteral("%1(%2)").arg(QString::fromLatin1(stem)).arg(i)))
                w->setAttribute(Qt::WA_InputMethodEnabled, false);
    for (const char *n : {"txtMemo", "txtSyougaku", "txtChuugaku", "txtAddress", "txtBukken", "txtGyousya"})
        if (QWidget *w = W(QString::fromLatin1(n)))
            w->setAttribute(Qt::WA_InputMethodEnabled, true);
    for (QWidget *w : std::as_const(m_w))
        if (qobject_cast<QCheckBox *>(w))
            w->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Every list opens with the Down key (Escape closes it) and shows 16 rows.
    for (QComboBox *combo : findChildren<QComboBox *>()) {
        mWin32Api::SetComboDropDownHeight(combo, 16, this);
        cComboDownKey::Install(combo);
        // For cmbDropDown and cmbDropList this filter is what commits the edit on Enter or when
        // the focus leaves. The railway boxes already have it from bind; Qt keeps a filter object
        // once per watched object, so they do not get their keys twice.
        combo->installEventFilter(this);
    }
    for (const char *n : {"labBukkenCode", "txtBukkenCode"})
        if (gBCodeMode == 0 && W(QString::fromLatin1(n)))
            W(QString::fromLatin1(n))->hide();
    // An office that keeps no bus and walk minutes searches without them.
    for (const QString &n : {QStringLiteral("labBus"), QStringLiteral("txtBus"), QStringLiteral("labWalk"),
                             QStringLiteral("txtWalk"), QStringLiteral("labWalk以下")})
        if (gWalkMode == 1 && W(n))
            W(n)->hide();
}

QWidget *cSrchPanels::make(const QString &name)
{
    // One widget per name: the first call creates it and later calls return the same one. So
    // frame, checkButtons and bind can ask for a control in any order and share it.
    if (QWidget *w = m_w.value(name))
        return w;
    QWidget *w = nullptr;
    // The form decides the widget class for the names it knows, and the prefix decides for the
    // others: pb and rbn become push buttons, the rest labels. A misspelt control name therefore
    // gives no error but an empty label in the layout.
    if (m_form.Has(name)) {
        const cSrchControl &c = m_form.C(name);
        switch (c.kind) {
        case cSrchControl::TextBox:
            w = new QLineEdit(this);
            break;
        case cSrchControl::DropList: {
            auto *combo = new QComboBox(this);
            combo->addItems(c.List);
            w = combo;
            break;
        }
        case cSrchControl::Combo: {
            // 担当者 offers the names as they stand when its list opens: another computer may have added one.
            auto *combo = name == u"cmbTantousha"
                              ? new cRefilledCombo([](QComboBox *c) { mShellTv::FillRankCombo(c, 29); }, this)
                              : new QComboBox(this);
            combo->setEditable(name == u"cobRank" || name == u"cobKouzou" || name == u"cmbTantousha" ||
                               name == u"cmbDropDown");
            // A typed text is the condition as typed: no entry of the list completes it, and none is added.
            if (combo->isEditable()) {
                combo->setCompleter(nullptr);
                combo->setInsertPolicy(QComboBox::NoInsert);
            }
            w = combo;
            break;
        }
        case cSrchControl::CheckBox:
            w = new QCheckBox(captionOf(name), this);
            break;
        case cSrchControl::Option:
            w = new QRadioButton(captionOf(name), this);
            break;
        }
    } else if (name == u"cmbSyubetsu") {
        w = new QComboBox(this);
    } else if (name.startsWith(u"pb") || name.startsWith(u"rbn")) {
        w = new QPushButton(this);
    } else {
        w = new QLabel(this);
    }
    w->setObjectName(name);
    // The widget is registered under its name here. W() and the loops over m_w in ApplyTabRules
    // depend on that, so a control made outside this method has to be entered in m_w by hand, as
    // frame does with its box.
    m_w.insert(name, w);
    return w;
}

QWidget *cSrchPanels::frame(const QString &name, const QString &caption, const Rows &rows)
{
    // Each row gives one grid line: its first entry goes to column 0, the others side by side into
    // column 1. A row of a caption, txtKakaku1, ～ and txtKakaku2 becomes a caption followed by two
    // boxes with the sign between them.
    auto *box = new QGroupBox(caption, this);
    box->setObjectName(name);
    m_w.insert(name, box);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(3);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &row = rows[r];
        // A caption named "lab…" is one of the panel's own labels, shown or hidden with its boxes.
        QWidget *head = row.value(0).startsWith(u"lab") ? make(row.value(0)) : new QLabel(row.value(0), box);
        head->setParent(box);
        grid->addWidget(head, r, 0);
        auto *line = new QHBoxLayout;
        for (int i = 1; i < row.size(); ++i) {
            const QString &n = row[i];
            // An entry counts as a control name by its prefix alone, and any other text becomes a
            // plain label. "op" covers both optUnit(0) and opKakunin(0). A caption that starts
            // with one of these prefixes would be turned into a control.
            if (n == u"～" ||
                !(n.startsWith(u"txt") || n.startsWith(u"cob") || n.startsWith(u"cbo") || n.startsWith(u"cmb") ||
                  n.startsWith(u"chk") || n.startsWith(u"op") || n.startsWith(u"pb") || n.startsWith(u"lab") ||
                  n.startsWith(u"lb") || n.startsWith(u"fr"))) {
                line->addWidget(new QLabel(n, box));
                continue;
            }
            // A nested frame is looked up and not created, so the inner frame has to be built
            // before the outer one. An unknown name gives null, and the next line would call
            // through it.
            QWidget *w = n.startsWith(u"fr") ? m_w.value(n) : make(n);
            w->setParent(box);
            line->addWidget(w);
        }
        line->addStretch();
        grid->addLayout(line, r, 1);
    }
    return box;
}

QLayout *cSrchPanels::checkButtons(int which, const QString &stem, QWidget *frame)
{
    static const char *const kCaptions[] = {"列数", "拡大", "全選択/解除"};
    auto *row = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        // The name carries the position, as in pbSyubetu(0) to pbSyubetu(2). SetupTabOrder and
        // ApplyKindLayout find the buttons again by these names.
        auto *b = qobject_cast<QPushButton *>(make(QStringLiteral("%1(%2)").arg(stem).arg(i)));
        b->setParent(frame);
        b->setText(QString::fromUtf8(kCaptions[i]));
        row->addWidget(b);
        // CheckButton is tested at the click and not here, so the window can set it after the pane
        // has been built. Until then a click does nothing.
        connect(b, &QPushButton::clicked, this, [this, which, i] {
            if (CheckButton)
                CheckButton(which, i);
        });
    }
    row->addStretch();
    return row;
}

void cSrchPanels::bind(const QString &name)
{
    QWidget *w = make(name);
    // The two floating editors carry the value of whichever box they cover. Their text reaches the
    // form through CommitDropDown, under that box's name, so they get no connection of their own.
    if (name == u"cmbDropDown" || name == u"cmbDropList")
        return;
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        connect(e, &QLineEdit::textChanged, this, [this, name](const QString &t) {
            // m_lock is above zero while code writes to the widgets. Without this test such a
            // write would come back as input and start the follow-up rules halfway through an
            // update. It is a counter, so locked sections can nest.
            if (m_lock)
                return;
            // The form is written before changed() is called, because the rules there read their
            // values from the form.
            m_form.C(name).Text = t;
            changed(name);
        });
        if (mSrchPanels::EditorFor(name) != mSrchPanels::Editor::None || name.startsWith(u"txtAddress") ||
            name == u"txtBukken" || name == u"txtGyousya" || name == u"txtYubin")
            e->installEventFilter(this);
        // textEdited fires for the user's typing and not for setText, so a value restored by
        // Refresh opens no suggestion list.
        for (int f = 0; f < 3; ++f)
            if (name == familyBox(Family(f)))
                connect(e, &QLineEdit::textEdited, this, [this, f] { suggest(Family(f), false); });
        if (name == u"txtKakunin")
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        if (name == u"txtBukkenNo1" || name == u"txtBukkenNo2")
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
        if (name == u"txtYubin")
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*-?[0-9]*")), e));
        // Eight characters hold three digits, the hyphen and four digits, as in 123-4567. The
        // pattern above lets the hyphen be left out, and NormalizePostal is applied when the box
        // is left or Enter is pressed.
        if (name == u"txtYubin")
            e->setMaxLength(8);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        connect(c, &QComboBox::currentIndexChanged, this, [this, name, c](int i) {
            if (m_lock)
                return;
            cSrchControl &s = m_form.C(name);
            // A DropList keeps its fixed entries in the form, so its position alone says what was
            // chosen; a position past those entries is stored as -1. The other combos are filled
            // from the master tables and store position and text together.
            if (s.kind == cSrchControl::DropList)
                m_form.SetListIndex(name, i < s.List.size() ? i : -1);
            else {
                s.ListIndex = i;
                s.Text = c->currentText();
            }
            changed(name);
        });
        if (c->isEditable())
            connect(c, &QComboBox::editTextChanged, this, [this, name, c](const QString &t) {
                if (m_lock)
                    return;
                m_form.C(name).Text = t;
                // A typed text that matches no entry gives -1 here while Text stays filled.
                // Refresh relies on Text in that case and puts it back into the edit line.
                m_form.C(name).ListIndex = c->findText(t);
                changed(name);
            });
        if (name == u"cobTrain" || name == u"cobStation1" || name == u"cobStation2")
            c->installEventFilter(this);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        connect(b, &QAbstractButton::toggled, this, [this, name](bool on) {
            if (m_lock)
                return;
            // A switch between two radio buttons gives two signals, one going off and one going
            // on. Acting on the latter alone runs changed() once for each choice.
            if (m_form.C(name).kind == cSrchControl::Option && !on)
                return;
            m_form.SetChecked(name, on);
            changed(name);
        });
    }
}

void cSrchPanels::changed(const QString &name)
{
    // Called by the handlers of bind and by CommitDropDown, in both cases after the form has the
    // new value. Branches that write to another control's widget raise m_lock and set the form
    // themselves.
    if (name == u"txtHeyasuu1" || name == u"txtMadori1") {
        // The from-box overwrites the to-box at each change: a 2 in txtHeyasuu1 puts 2 into
        // txtHeyasuu2, also over an earlier 4. The copy goes one way, so a range is set by
        // changing the to-box afterwards.
        const QString to = name == u"txtHeyasuu1" ? QStringLiteral("txtHeyasuu2") : QStringLiteral("txtMadori2");
        m_form.SetText(to, m_form.Text(name));
        ++m_lock;
        As<QLineEdit>(to)->setText(m_form.Text(to));
        --m_lock;
    } else if (name == u"txtMemo" || name == u"txtBukkenCode" || name == u"txtYubin" || name == u"cobRank" ||
               name == u"cobKouzou" || name == u"cmbTantousha" || name == u"txtTokusyoku" || name == u"txtWebComm" ||
               name == u"txtRimawari" || name == u"txtReinsQuick") {
        QString none;
        // m_lock is left down here: a setText made on the box runs through textChanged, which
        // stores the new text in the form and enters this method once more.
        mShellTv::StripForbiddenInControl(W(name), none, 0);
    } else if (name == u"txtBukkenQuick") {
        const QString t = mSrchInputs::FilterQuickCode(m_form.Text(name), gBCodeMode);
        // This setText comes back through bind, which stores the filtered text and calls changed()
        // again. The comparison ends the round as soon as the filter has nothing more to change.
        if (t != m_form.Text(name))
            As<QLineEdit>(name)->setText(t);
    } else if (name == u"txtChikunensu") {
        QString none;
        mShellTv::StripForbiddenInControl(W(name), none, 3);
        // A 築年数 of 0 is no condition: the box empties at once.
        if (auto *e = As<QLineEdit>(name);
            !e->text().isEmpty() && Vb::LeadingNumber(e->text(), Vb::Digits).value_or(0) <= 0)
            e->clear();
        // By now clear() has put the empty text into the form through textChanged, so the label is
        // worked out from the value that remains. A typed 0 thus leaves an empty box and the label
        // of an empty box.
        shinchiku();
    } else if (name == u"chkShinchiku") {
        shinchiku(true);
    } else if (name == u"chkKaku") {
        kakuDates(true);
    } else if (name == u"cobMoney") {
        moneyDates();
    } else if (name.startsWith(u"opKakunin")) {
        kakunin();
    } else if (name == u"txtKakunin") {
        QString none;
        mShellTv::StripForbiddenInControl(W(name), none, 3);
    } else if (name == u"cobTrain") {
        lineChosen();
    } else if (name == u"cobStation1") {
        // An open to-station follows the from-station; one already chosen stays.
        if (m_form.Text(QStringLiteral("cobStation2")).isEmpty()) {
            auto *to = As<QComboBox>(QStringLiteral("cobStation2"));
            // The position can be carried over because refreshStations gives both boxes the same
            // entries. Entry 0 is the empty one, so emptying the from-station leaves an open
            // to-station empty.
            const int at = m_form.ListIndex(name);
            m_form.C(QStringLiteral("cobStation2")).ListIndex = at;
            m_form.C(QStringLiteral("cobStation2")).Text = at >= 0 && at < to->count() ? to->itemText(at) : QString();
            ++m_lock;
            to->setCurrentIndex(at < to->count() ? at : -1);
            --m_lock;
        }
    } else if (name.startsWith(u"optUnit")) {
        unitLabels();
    } else if (name == u"cobClass") {
        classColours();
    }
}

void cSrchPanels::classColours()
{
    // 通常, 商談中, 成約 and 売止め in their own colours; the others plain.
    static const QColor kText[] = {{0, 0, 255}, {0, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    QWidget *box = W(QStringLiteral("cobClass"));
    if (!box)
        return;
    const int at = m_form.ListIndex(QStringLiteral("cobClass"));
    const bool own = at >= 0 && at <= 3;
    QPalette p = box->palette();
    // Styles differ in whether they paint a closed combo box with Base or with Button, so both
    // roles get the colour. The QColor made from a QRgb ignores the alpha part, so the colour is
    // opaque whatever stands there.
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
        p.setColor(role, own ? QColor(QRgb(Code::BunruiColour(at))) : QColor(Qt::white));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        p.setColor(role, own ? kText[at] : QColor(Qt::black));
    box->setPalette(p);
}

void cSrchPanels::lineChosen()
{
    const QStringList both = {QStringLiteral("cobStation1"), QStringLiteral("cobStation2")};
    // Without a line the stations have no meaning: both boxes go to their empty first entry and
    // are switched off. The form is written by hand, since m_lock keeps the handlers from doing
    // it.
    if (m_form.Text(QStringLiteral("cobTrain")).isEmpty()) {
        // The lists stay; only the choice goes.
        ++m_lock;
        for (const QString &n : both) {
            m_form.C(n).Text.clear();
            m_form.C(n).ListIndex = 0;
            As<QComboBox>(n)->setCurrentIndex(As<QComboBox>(n)->count() > 0 ? 0 : -1);
            W(n)->setEnabled(false);
        }
        --m_lock;
        return;
    }
    // The lists must belong to the new line before a position is chosen; otherwise position 1
    // would mean the first station of the line before.
    refreshStations();
    ++m_lock;
    for (int i = 0; i < 2; ++i) {
        auto *c = As<QComboBox>(both[i]);
        c->setEnabled(true);
        // The line's first station as the from-station, the to-station open.
        const int at = c->count() > 1 ? 1 - i : 0;
        // With the entries empty, A and B, the from-station gets 1 (A) and the to-station 0
        // (empty). For a line without stations the list holds the empty entry alone, and both get
        // 0.
        c->setCurrentIndex(at);
        m_form.C(both[i]).ListIndex = at;
        m_form.C(both[i]).Text = c->itemText(at);
    }
    --m_lock;
}

void cSrchPanels::unitLabels()
{
    const QString unit = m_form.Checked(QStringLiteral("optUnit(0)")) ? QStringLiteral("㎡") : QStringLiteral("坪");
    for (const char *n : {"lb土地㎡1", "lb土地㎡2", "lb建物㎡1", "lb建物㎡2", "lb専有㎡1", "lb専有㎡2"})
        if (auto *l = As<QLabel>(QString::fromUtf8(n)))
            l->setText(unit);
}

bool cSrchPanels::onConditionTab() const
{
    // Tab numbers start at 1. Tabs 1, 2 and 5 carry conditions; 3 and 4 are the quick lists of
    // numbers, where the condition boxes are switched off.
    return m_form.ActiveTab == 1 || m_form.ActiveTab == 2 || m_form.ActiveTab == 5;
}

bool cSrchPanels::wearsTabColours() const
{
    // The main menu's search has no tabs: its boxes keep their own colour until a click switches one.
    return CallType != 0;
}

void cSrchPanels::shinchiku(bool clicked)
{
    const bool on = m_form.Checked(QStringLiteral("chkShinchiku"));
    // The state and the colour together: a quick tab keeps the box off whatever the tick.
    const bool usable = !on && onConditionTab();
    W(QStringLiteral("txtChikunensu"))->setEnabled(usable);
    // The enabled state is set in any case, the colour just on a click or where tabs exist. A
    // Refresh in the menu's search therefore leaves the box in its own colour until the tick is
    // used.
    if (clicked || wearsTabColours())
        Paint(W(QStringLiteral("txtChikunensu")), usable ? kConditionColour : kOffColour);
    As<QLabel>(QStringLiteral("labChikunen"))
        ->setText(mSrchPanels::ChikunenLabel(on, m_form.Text(QStringLiteral("txtChikunensu")), Clock::Now().date()));
}

void cSrchPanels::kakuDates(bool clicked)
{
    const bool on = m_form.Checked(QStringLiteral("chkKaku"));
    // Clearing a box would otherwise run changed() for each of the six boxes. Since the lock also
    // keeps bind from storing the text, the form is emptied with SetText first.
    ++m_lock;
    for (const char *stem : {"txtKakuYY", "txtKakuMM", "txtKakuDD"})
        for (int i = 0; i < 2; ++i) {
            const QString n = QStringLiteral("%1(%2)").arg(QString::fromLatin1(stem)).arg(i);
            if (on) {
                m_form.SetText(n, QString());
                As<QLineEdit>(n)->clear();
            }
            // Cleared, they come back as every condition box of the tab does.
            const bool usable = !on && onConditionTab();
            W(n)->setEnabled(usable);
            if (clicked || wearsTabColours())
                Paint(W(n), usable ? kConditionColour : kOffColour);
        }
    --m_lock;
}

void cSrchPanels::kakunin()
{
    // The day count belongs to 未来 only.
    const bool future = m_form.Checked(QStringLiteral("opKakunin(2)"));
    auto *days = As<QLineEdit>(QStringLiteral("txtKakunin"));
    // Changing away from 未来 drops the count, so a number left behind in a closed box cannot go on
    // acting as a condition.
    if (!future && !m_form.Text(QStringLiteral("txtKakunin")).isEmpty()) {
        m_form.SetText(QStringLiteral("txtKakunin"), QString());
        ++m_lock;
        days->clear();
        --m_lock;
    }
    // Neither the tab nor CallType plays a part here. ApplyTabRules passes over txtKakunin, so a
    // change of tab leaves the state set by this method.
    days->setEnabled(future);
    Paint(days, future ? kConditionColour : kOffColour);
}

void cSrchPanels::moneyDates()
{
    // Position 1 opens the six date boxes; any other choice greys them. Unlike kakuDates, this
    // does not clear them, so the dates typed before are still there when the choice comes back.
    const bool on = m_form.ListIndex(QStringLiteral("cobMoney")) == 1;
    for (const char *stem : {"txtMoneyYY", "txtMoneyMM", "txtMoneyDD"})
        for (int i = 0; i < 2; ++i) {
            QWidget *w = W(QStringLiteral("%1(%2)").arg(QString::fromLatin1(stem)).arg(i));
            w->setEnabled(on);
            Paint(w, on ? kConditionColour : kOffColour);
        }
}

void cSrchPanels::Paint(QWidget *w, const QColor &colour)
{
    if (!w)
        return;
    QPalette p = w->palette();
    // Setting a role without naming a colour group sets it for all groups, so a disabled box shows
    // this colour too and not the style's own grey.
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

void cSrchPanels::FillMasterLists()
{
    // Emptying the list would otherwise report a changed line to bind and overwrite the choice
    // held in the form. Refresh, called at the end, selects that choice again in the new list.
    ++m_lock;
    auto *train = As<QComboBox>(QStringLiteral("cobTrain"));
    train->clear();
    train->addItem(QString());
    for (const RailLine &l : gRailLines)
        if (!l.沿線名.isEmpty())
            train->addItem(l.沿線名);
    --m_lock;
    refreshStations();
    mShellTv::FillRankCombo(As<QComboBox>(QStringLiteral("cobKouzou")), 18);
    mShellTv::RefreshRankCombo(As<QComboBox>(QStringLiteral("cobRank")), 0, true);
    Refresh();
}

void cSrchPanels::refreshStations()
{
    const QString line = m_form.Text(QStringLiteral("cobTrain"));
    const RailLine *chosen = nullptr;
    for (const RailLine &l : gRailLines)
        if (!l.沿線名.isEmpty() && l.沿線名 == line)
            chosen = &l;
    // With no line chosen the station boxes list the first line's stations. A name that is set but
    // not found in the table gives no line, and the lists then hold the empty entry alone.
    if (!chosen && line.isEmpty() && !gRailLines.isEmpty())
        chosen = &gRailLines.first();
    ++m_lock;
    for (const char *n : {"cobStation1", "cobStation2"}) {
        auto *c = As<QComboBox>(QString::fromLatin1(n));
        QStringList items = {QString()};
        if (chosen)
            for (const RailStation &s : chosen->Stations)
                if (!s.駅名.isEmpty())
                    items << s.駅名;
        QStringList now;
        // The present entries are compared with the wanted ones first. Equal lists are left alone,
        // so a call that changes nothing neither rebuilds the boxes nor moves the selection.
        for (int i = 0; i < c->count(); ++i)
            now << c->itemText(i);
        if (now == items)
            continue;
        const QString keep = c->currentText();
        c->clear();
        c->addItems(items);
        // The selection is kept by name. If the station is not in the new list, findText gives -1
        // and max turns that into 0, the empty entry. The form's own text is not touched, as
        // m_lock is raised.
        c->setCurrentIndex(std::max(0, c->findText(keep)));
    }
    --m_lock;
}

void cSrchPanels::Refresh()
{
    // A restored profile gives the railway boxes by position only: the line's name first, then its stations'.
    const auto railText = [this](const QString &name) {
        cSrchControl &c = m_form.C(name);
        const auto *box = As<QComboBox>(name);
        // Position 0 is the empty entry and needs no name. The text is filled in because
        // refreshStations looks the line up by name, and a position alone would find nothing.
        if (c.Text.isEmpty() && c.ListIndex > 0 && c.ListIndex < box->count())
            c.Text = box->itemText(c.ListIndex);
    };
    // The order matters: the line's name, then the station lists made from it, then the stations'
    // names read out of those lists.
    railText(QStringLiteral("cobTrain"));
    // The station lists of the restored line before their positions.
    refreshStations();
    railText(QStringLiteral("cobStation1"));
    railText(QStringLiteral("cobStation2"));
    ++m_lock;
    for (const QString &n : m_form.Names()) {
        const cSrchControl &s = m_form.C(n);
        QWidget *w = W(n);
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // setText moves the cursor to the end, so a box that already shows the right text is
            // left as it is.
            if (e->text() != s.Text)
                e->setText(s.Text);
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (n == u"cmbDropDown" || n == u"cmbDropList")
                continue;
            // For a Combo the stored position counts only while the entry there still has the
            // stored text. If the list was filled anew and the text has moved from position 3 to
            // 5, the search by text finds 5.
            int at = s.ListIndex;
            if (s.kind != cSrchControl::DropList && (at < 0 || at >= c->count() || c->itemText(at) != s.Text))
                at = c->findText(s.Text);
            c->setCurrentIndex(at < c->count() ? at : -1);
            // This follows setCurrentIndex, which overwrites the edit line with the selected
            // entry. In the other order a typed text that is in no list would be lost.
            if (c->isEditable())
                c->setEditText(s.Text);
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            b->setChecked(s.Checked);
        }
    }
    --m_lock;
    // The handlers were silent during the writes above, so the rules that changed() would have
    // applied are run here once, after the form and widgets agree.
    shinchiku();
    kakuDates();
    moneyDates();
    kakunin();
    unitLabels();
    classColours();
    ChecksFromForm();
    refreshQuick();
    refreshEnsen();
    // The form counts tabs from 1 and the tab widget from 0. A number outside 1 to 5, or one whose
    // tab is hidden, leaves the present tab in front.
    if (m_tabs->currentIndex() != m_form.ActiveTab - 1 && m_form.ActiveTab >= 1 && m_form.ActiveTab <= 5 &&
        m_tabs->isTabVisible(m_form.ActiveTab - 1))
        m_tabs->setCurrentIndex(m_form.ActiveTab - 1);
}

void cSrchPanels::ApplyTabRules()
{
    const auto S = [](const char *t) { return QString::fromUtf8(t); };
    const int tab = m_form.ActiveTab;
    const bool on = tab == 1 || tab == 2 || tab == 5;
    // These keep their state and colour on every tab: the quick lists' boxes and buttons have to
    // work just where the conditions are off, and commands such as pbSearch on all tabs.
    static const QStringList kUntouched = {S("txtKakunin"), S("txtBukkenQuick"), S("txtReinsQuick"), S("chkDeadline"),
                                           S("pbReset"),    S("pbSearch"),       S("pbClose"),       S("pbSort"),
                                           S("pbAdd"),      S("pbDel"),          S("pbReinsAdd"),    S("pbReinsDel"),
                                           S("pbQuickSave")};
    // This first pass switches the controls by tab alone. The finer rules below, for the broker,
    // the stations and the ticks, take some of them away again, so they have to stay after it.
    for (auto it = m_w.cbegin(); it != m_w.cend(); ++it) {
        const QString &name = it.key();
        QWidget *w = it.value();
        if (!w || kUntouched.contains(name) || name.startsWith(u"txtHen") || name.startsWith(u"pbMove"))
            continue;
        const auto *button = qobject_cast<QPushButton *>(w);
        // Ribbons (checkable buttons), grids, labels and frames keep their state.
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) ||
            qobject_cast<QRadioButton *>(w) || (button && !button->isCheckable()))
            w->setEnabled(on);
    }
    // Inputs in the condition colour on a condition tab, grey on a quick tab.
    const QColor colour = on ? kConditionColour : kOffColour;
    const bool kakuEmpty = m_form.Checked(S("chkKaku"));
    // The money dates are left to moneyDates, and the 確認日 boxes to kakuDates while their tick is
    // set. Painting them here would show closed boxes in the condition colour.
    for (auto it = m_w.cbegin(); it != m_w.cend(); ++it) {
        const QString &name = it.key();
        if (!qobject_cast<QLineEdit *>(it.value()) || kUntouched.contains(name) || name.startsWith(u"txtHen") ||
            name.startsWith(u"txtMoney") || (kakuEmpty && name.startsWith(u"txtKaku")))
            continue;
        Paint(it.value(), colour);
    }
    for (const QString &n : {S("cobTrain"), S("cmbSyubetsu"), S("cobStation1"), S("cobStation2")})
        Paint(W(n), colour);
    Paint(W(S("cobChgQuery")), on ? palette().color(QPalette::Base) : kOffColour);
    Paint(W(S("txtChikunensu")), on && !m_form.Checked(S("chkShinchiku")) ? kConditionColour : kOffColour);
    // For these two kinds of agent the broker boxes stay closed on every tab. suggest() tests the
    // same two values and offers no list for that box while typing.
    const bool fixedBroker = AgentType == 1 || AgentType == 3;
    for (const QString &n : {S("txtGyousya"), S("cobConnect2")})
        if (QWidget *w = W(n); w && fixedBroker)
            w->setEnabled(false);
    if (QWidget *w = W(S("txtChikunensu")))
        w->setEnabled(on && !m_form.Checked(S("chkShinchiku")));
    // Called with the tick set alone: without it, the loops above have already given these boxes
    // the state and colour of the tab.
    if (m_form.Checked(S("chkKaku")))
        kakuDates();
    moneyDates();
    const bool noLine = m_form.Text(S("cobTrain")).isEmpty();
    for (const QString &n : {S("cobStation1"), S("cobStation2")})
        if (QWidget *w = W(n); w && noLine)
            w->setEnabled(false);
    for (int i = 0; i < 2; ++i) // 特選 and 特色; the image kinds stay
        if (m_checks[i])
            m_checks[i]->SetEnabled(on);
    // The first box of the tab gets the focus if it can take it; on tab 5 none is named and the
    // focus stays. In a layout where the box is hidden or closed nothing is moved.
    const QString first = tab == 1 || tab == 2 ? S("txtSyumoku")
                          : tab == 3           ? S("txtBukkenQuick")
                          : tab == 4           ? S("txtReinsQuick")
                                               : QString();
    if (QWidget *w = first.isEmpty() ? nullptr : W(first); w && w->isVisible() && w->isEnabled())
        w->setFocus();
    if (tab == 5) {
        // The railway grid of the tab takes the place of the line and station boxes.
        for (const QString &n : {S("cobTrain"), S("cobStation1"), S("cobStation2")})
            if (auto *box = As<QComboBox>(n)) {
                // m_lock is down on purpose of the rule: the change reaches the form through bind,
                // and an emptied line runs lineChosen, which empties both stations too. A line
                // chosen on another tab therefore does not act beside the railway grid.
                if (box->count() > 0)
                    box->setCurrentIndex(0);
                box->setEnabled(false);
                Paint(box, kOffColour);
            }
    }
    // Told last, when states, colours and focus are settled, so the listener may change controls
    // without having them overwritten by this method.
    if (TabChanged)
        TabChanged(tab);
}

void cSrchPanels::SetActiveTab(int tab)
{
    // The form gets the number before the tab widget changes, so code that runs on the change
    // already reads the new tab. The tab is made visible first because ApplyKindLayout hides the
    // fifth.
    m_form.ActiveTab = tab;
    m_tabs->setTabVisible(tab - 1, true);
    m_tabs->setCurrentIndex(tab - 1);
}

void cSrchPanels::ChecksToForm()
{
    m_form.SyubetuCode = m_checks[0]->CheckCode();
    m_form.TokusyokuCode = m_checks[1]->CheckCode();
    m_form.GazouCode = m_checks[2]->CheckCode();
}

void cSrchPanels::ChecksFromForm()
{
    m_checks[0]->SetCheckCode(m_form.SyubetuCode);
    m_checks[1]->SetCheckCode(m_form.TokusyokuCode);
    m_checks[2]->SetCheckCode(m_form.GazouCode);
}

bool cSrchPanels::hiddenByLayout(const QWidget *w) const
{
    // A page of the condition tabs that is merely not the current one still holds live conditions, and so does
    // the box the floating editor covers.
    if (w->objectName() == m_editing)
        w = w->parentWidget();
    // isHidden speaks of the widget itself and not of its ancestors, hence the walk up to the
    // pane. A tab page is the child of a QStackedWidget and is passed over, but if the whole tab
    // widget is hidden, its boxes count as hidden.
    for (; w && w != this; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return true;
    return false;
}

void cSrchPanels::ApplyKindLayout(bool clearHidden)
{
    // Kind and CallType have to be set before the call: Kind selects the frames and list entries,
    // CallType tells the picker from the menu's search.
    const QStringList shown = mSrchPanels::FramesForKind(Kind);
    for (const QString &f : mSrchPanels::KindFrames())
        W(f)->setVisible(shown.contains(f));
    const bool picker = CallType != 0;
    W(QStringLiteral("frOwner(2)"))->setVisible(picker);
    W(QStringLiteral("frUsers"))->setVisible(!picker);
    m_tabs->setVisible(picker);
    m_tabs->setTabVisible(2, TabVisible);
    m_tabs->setTabVisible(3, TabVisible);
    m_tabs->setTabVisible(4, false);
    if (clearHidden) {
        // A condition in a hidden frame would narrow the search without being seen, so texts and
        // ticks there are dropped. Lists and radio buttons keep their values. This part empties
        // the form, and the Refresh at the end, under the same flag, carries it into the widgets.
        ++m_lock;
        for (const QString &n : m_form.Names()) {
            QWidget *w = W(n);
            const cSrchControl &s = m_form.C(n);
            if (!hiddenByLayout(w) || n == u"cmbDropDown" || n == u"cmbDropList")
                continue;
            if (s.kind == cSrchControl::TextBox) {
                m_form.SetText(n, QString());
            } else if (s.kind == cSrchControl::CheckBox) {
                m_form.SetChecked(n, false);
            }
        }
        --m_lock;
    }
    for (const char *n : {"chkSyubetuNotSearch", "chkTokusyokuNotSearch"})
        W(QString::fromLatin1(n))->setVisible(picker && Kind != 5);
    // The lists' own buttons serve a kind's entries: the menu's search and the all-kinds one have none. A picker
    // reopened for one kind after the all-kinds search shows them again.
    for (const char *stem : {"pbSyubetu", "pbTokusyoku"})
        for (int i = 0; i < 3; ++i)
            W(QStringLiteral("%1(%2)").arg(QString::fromLatin1(stem)).arg(i))->setVisible(picker && Kind != 5);
    // The button of the kind already shown is switched off. For the all-kinds search, Kind 5, the
    // buttons are left as they are.
    if (Kind >= 0 && Kind <= 4)
        for (int i = 0; i < 5; ++i)
            W(QStringLiteral("pbMove(%1)").arg(i))->setEnabled(i != Kind);

    // Entries get their position as key, counted from "1", so the third name has the key "3".
    // Changing the order of a list would therefore change which entry a key stands for.
    auto fill = [](cVFCheckGrid *grid, const QList<MasterItem> &items) {
        auto list = std::make_shared<cGroupItems>();
        int key = 0;
        for (const MasterItem &m : items)
            list->Add(QString::number(++key), m.名称);
        grid->SetCheckItems(list);
        grid->Refresh();
    };
    // Kinds 0 to 2 share the first group of this table, and 3 and 4 the second. The other list
    // below has a table for each kind. For Kind 5 both lists are empty.
    const int group = Kind <= 2 ? 0 : 1;
    fill(m_checks[0], Kind < 5 && group < gTokusenTable.size() ? gTokusenTable.at(group) : QList<MasterItem>{});
    fill(m_checks[1], Kind < 5 ? gTokusyokuTable[Kind] : QList<MasterItem>{});
    QList<MasterItem> images;
    static const char *kFixedNames[] = {"原紙", "間取1", "間取2", "図面"};
    // The names follow the key in broken runs: 5 to 9 are 写真1 to 写真5, 12 and 13 are 間取3 and 間取4,
    // and 14 to 28 go on with 写真6 to 写真20. For example, key 14 gives 14 - 8 = 6.
    for (int key = 1; key <= 29; ++key) {
        MasterItem m;
        if (key <= 4)
            m.名称 = QString::fromUtf8(kFixedNames[key - 1]);
        else if (key <= 9)
            m.名称 = QStringLiteral("写真%1").arg(key - 4);
        else if (key == 10)
            m.名称 = QStringLiteral("地図");
        else if (key == 11)
            m.名称 = QStringLiteral("動画");
        else if (key <= 13)
            m.名称 = QStringLiteral("間取%1").arg(key - 9);
        else if (key <= 28)
            m.名称 = QStringLiteral("写真%1").arg(key - 8);
        else
            m.名称 = QStringLiteral("写真21以降");
        images << m;
    }
    fill(m_checks[2], images);
    // The codes in the form are read anew from the lists just filled. The Refresh below writes
    // them back through ChecksFromForm, so they have to fit the new entries and not those of the
    // kind before.
    ChecksToForm();
    m_form.grdEnsenEki.Fill(gRailLines);
    // With no rows left, the row counts differ and refreshEnsen builds the table from nothing, so
    // no cell of the former lines is reused.
    m_ensen->setRowCount(0);
    refreshEnsen();
    LayoutEnsen(false);
    if (clearHidden)
        Refresh();
}

// --- railway grid ---------------------------------------------------------------------------------------------

void cSrchPanels::LayoutEnsen(bool showCodes)
{
    // The table shows three entries side by side, four columns each: picture, tick as text, key
    // and name. Entry g starts at column 4 * g, so the third one takes columns 8 to 11. The two
    // middle columns appear when showCodes is set.
    for (int g = 0; g < 3; ++g) {
        m_ensen->setColumnWidth(4 * g, 20);
        m_ensen->setColumnWidth(4 * g + 1, showCodes ? 20 : 0);
        m_ensen->setColumnWidth(4 * g + 2, showCodes ? 60 : 0);
        m_ensen->setColumnWidth(4 * g + 3, 100);
        m_ensen->setColumnHidden(4 * g + 1, !showCodes);
        m_ensen->setColumnHidden(4 * g + 2, !showCodes);
    }
}

void cSrchPanels::refreshEnsen()
{
    const QList<cEnsenGrid::Row> &rows = m_form.grdEnsenEki.Rows();
    const bool rebuilt = m_ensen->rowCount() != rows.size();
    if (rebuilt) {
        m_ensen->clearContents();
        m_ensen->setRowCount(int(rows.size()));
    }
    // A line some but not all of whose stations are ticked shows the partial picture.
    QSet<QString> partial;
    // A station's key is its line's key, a hyphen and more; a line's key has no hyphen. A ticked
    // "12-3" therefore enters "12" into the set.
    for (const cEnsenGrid::Row &row : rows)
        for (const cEnsenGrid::Slot &s : row.cells)
            if (s.ticked && s.key.contains(u'-'))
                partial.insert(s.key.section(u'-', 0, 0));
    for (int r = 0; r < rows.size(); ++r) {
        m_ensen->setRowHidden(r, rows[r].hidden);
        for (int g = 0; g < 3; ++g) {
            const cEnsenGrid::Slot &s = rows[r].cells[g];
            // 1 is ticked, 2 a line that is not ticked itself but has a ticked station, 0 neither.
            // With "12-3" ticked, the line "12" gets 2; once "12" is ticked too, it gets 1,
            // because its own tick is tested first.
            const int state = s.ticked ? 1 : !s.key.contains(u'-') && partial.contains(s.key) ? 2 : 0;
            if (s.key.isEmpty()) {
                // takeItem hands the cell's item over to the caller, so it has to be deleted here.
                // For a cell without an item it returns null, which delete accepts.
                for (int c = 4 * g; c < 4 * g + 4; ++c)
                    delete m_ensen->takeItem(r, c);
                continue;
            }
            // The names and codes stay while only the ticks change.
            QTableWidgetItem *name = m_ensen->item(r, 4 * g + 3);
            const QTableWidgetItem *code = m_ensen->item(r, 4 * g + 2);
            if (!name || !code || code->text() != s.key || name->text() != s.name) {
                m_ensen->setItem(r, 4 * g + 2, new QTableWidgetItem(s.key));
                name = new QTableWidgetItem(s.name);
                QFont f = name->font();
                f.setBold(s.bold);
                name->setFont(f);
                m_ensen->setItem(r, 4 * g + 3, name);
            }
            QTableWidgetItem *picture = m_ensen->item(r, 4 * g);
            // The state is kept in the picture's user data, so an unchanged cell costs no new
            // icon. The text column needs no test of its own value: a changed tick always changes
            // the state, since 1 means ticked and 0 and 2 do not.
            if (!picture || picture->data(Qt::UserRole).toInt() != state || !m_ensen->item(r, 4 * g + 1)) {
                picture = new QTableWidgetItem;
                picture->setData(Qt::UserRole, state);
                picture->setIcon(QIcon(SrchIcons::Get(state == 1   ? QStringLiteral("ID_CHK_ENABLE")
                                                      : state == 2 ? QStringLiteral("ID_CHK_DISABLE")
                                                                   : QStringLiteral("ID_NOCHK_ENABLE"))));
                // setItem takes the item over and deletes the one that was in the cell, so
                // pointers read from these cells earlier must not be used after it.
                m_ensen->setItem(r, 4 * g, picture);
                m_ensen->setItem(r, 4 * g + 1,
                                 new QTableWidgetItem(s.ticked ? QStringLiteral("True") : QStringLiteral("False")));
            }
        }
    }
}

void cSrchPanels::ToggleEnsen(int row, int slot)
{
    if (m_form.grdEnsenEki.ToggleTick(row, slot))
        refreshEnsen();
}

// --- quick lists ----------------------------------------------------------------------------------------------

void cSrchPanels::refreshQuick()
{
    // Both lists are shown in the order of the form's lists, one row for each entry. RemoveQuick
    // relies on this when it uses a selected row as an index.
    m_quick[0]->clear();
    m_quick[0]->addItems(m_form.BukkenCodeList);
    m_quick[1]->clear();
    m_quick[1]->addItems(m_form.ReinsList);
}

void cSrchPanels::AddQuick(bool reins)
{
    const QString box = reins ? QStringLiteral("txtReinsQuick") : QStringLiteral("txtBukkenQuick");
    QStringList &list = reins ? m_form.ReinsList : m_form.BukkenCodeList;
    // The result tells whether the entry went into the list. If not, the typed text stays in the
    // box to be corrected, and the list does not scroll.
    const bool added = mSrchInputs::AddQuick(list, m_form.Text(box).trimmed());
    // A number is typed anew each time; a code stays for the next one, which often differs only at its end.
    if (added && gBCodeMode == 0) {
        m_form.SetText(box, QString());
        As<QLineEdit>(box)->clear();
    }
    refreshQuick();
    if (QListWidget *grid = m_quick[reins ? 1 : 0]; added && grid->count() > 0)
        grid->scrollToItem(grid->item(grid->count() - 1), QAbstractItemView::PositionAtTop);
    W(box)->setFocus();
}

void cSrchPanels::RemoveQuick(bool reins)
{
    QStringList &list = reins ? m_form.ReinsList : m_form.BukkenCodeList;
    QListWidget *grid = m_quick[reins ? 1 : 0];
    QList<int> rows;
    // Rows past the end of the form's list are passed over, as removeAt needs a valid index.
    for (const QModelIndex &index : grid->selectionModel()->selectedRows())
        if (index.row() < list.size())
            rows << index.row();
    if (rows.isEmpty())
        return;
    const QString label = As<QLabel>(reins ? QStringLiteral("labReinsQuick") : QStringLiteral("lbBukkenQuick"))->text();
    if (Prompt::MsgBox(QStringLiteral("%1個削除します。\r\nよろしいですか？").arg(rows.size()),
                       Mb::YesNo | Mb::Question, label + QStringLiteral("の削除")) != Mb::Yes)
        return;
    // From the last row up, so that no removal moves a row still to go.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        list.removeAt(row);
    refreshQuick();
}

// --- postal lookup --------------------------------------------------------------------------------------------

void cSrchPanels::pbYubin_Click()
{
    auto *code = As<QLineEdit>(QStringLiteral("txtYubin"));
    auto *address = As<QLineEdit>(QStringLiteral("txtAddress"));
    if (!SysLib::PostalSearch())
        return;
    // The address written back opens no suggestion list.
    m_addressLock = true;
    try {
        // An error of the lookup is shown here and goes no further, so the lock on the suggestions
        // is released after a failed search as well.
        SysLib::PostalCodeSearch(window(), code, address, W(QStringLiteral("pbYubin")), 0, 0, false, 1, false);
    } catch (const TvError &e) {
        Prompt::MsgBox(e.Description(), Mb::Exclamation);
    }
    m_addressLock = false;
}

// --- suggestion lists -----------------------------------------------------------------------------------------

QWidget *cSrchPanels::boxOf(Family family) const
{
    return W(familyBox(family));
}

void cSrchPanels::suggest(Family family, bool open)
{
    // Typing calls this with open false: the list appears but the focus stays in the box. The Down
    // key calls it with open true: the list then takes the focus, with its first row current, and
    // is shown even when nothing was found.
    QListWidget *list = m_suggest[int(family)];
    auto *box = qobject_cast<QLineEdit *>(boxOf(family));
    if (!open) {
        if (m_lock || (family == Family::Address && m_addressLock))
            return;
        QString none;
        // The forbidden characters are taken out before the box's text is used for the search. The
        // Down key adds no text, so that way in does without this step.
        mShellTv::StripForbiddenInControl(box, none, 0);
        if (!AutoComplete[int(family)] || (family == Family::Gyousya && (AgentType == 1 || AgentType == 3)))
            return;
    } else if (!AutoComplete[int(family)]) {
        return;
    }
    bool noRows = false;
    QStringList values;
    try {
        values = mSrchPanels::Suggestions(family, box->text(), &noRows);
    } catch (const TvError &) {
        // No list without the database; the box keeps what was typed.
        list->hide();
        return;
    }
    list->clear();
    list->addItems(values);
    if (noRows && !open) {
        list->hide();
        return;
    }
    // The list lies on the window itself, over the condition pane's edges, under its box (above it where the
    // window ends first).
    QWidget *host = window();
    // As a child of the window the list is not clipped by the pane. setParent hides a widget, so
    // show() has to come after it.
    if (list->parentWidget() != host)
        list->setParent(host);
    const QPoint top = box->mapTo(host, QPoint(0, 0));
    const int height = 120;
    int y = top.y() + box->height();
    // In a window 600 high, a 20-high box at 500 would put the list at 520 to 640, so it goes
    // above, at 380. If there is no room above either, it stays below the box.
    if (y + height > host->height() && top.y() - height >= 0)
        y = top.y() - height;
    list->setGeometry(top.x(), y, box->width() + 20, height);
    list->show();
    list->raise();
    if (open) {
        list->setCurrentRow(0);
        list->setFocus();
    }
}

void cSrchPanels::TakeSuggestion(Family family)
{
    QListWidget *list = m_suggest[int(family)];
    auto *box = qobject_cast<QLineEdit *>(boxOf(family));
    const QString text = list->currentItem() ? list->currentItem()->text() : QString();
    // Under the lock bind does not store the text, so the form is written by hand below. The
    // cursor is put at the end, so typing can go on from the entry taken.
    ++m_lock;
    box->setText(text);
    --m_lock;
    m_form.C(box->objectName()).Text = text;
    box->setCursorPosition(int(text.size()));
    list->hide();
    box->setFocus();
}

// --- floating drop-down editor --------------------------------------------------------------------------------

QComboBox *cSrchPanels::DropDown() const
{
    return As<QComboBox>(QStringLiteral("cmbDropDown"));
}

QComboBox *cSrchPanels::DropList() const
{
    return As<QComboBox>(QStringLiteral("cmbDropList"));
}

void cSrchPanels::ShowDropDownEditor(const QString &box)
{
    using mSrchPanels::BoxPart;
    using mSrchPanels::Editor;
    const Editor kind = mSrchPanels::EditorFor(box);
    if (kind == Editor::None || !W(box))
        return;
    QWidget *target = W(box);
    // One editable and one choose-only editor serve all the boxes in turn, and m_editing says
    // which box is open. CommitDropDown needs that name to know where the text goes.
    QComboBox *editor = kind == Editor::DropDown ? DropDown() : DropList();
    m_editing = box;
    // The editor takes the box's place in the focus order, so Tab and Shift+Tab go on from the box; its own
    // Enter (the check, then on) still comes before the order's.
    if (m_tabOrder) {
        m_tabOrder->ReplaceTab(target, editor);
        editor->removeEventFilter(this);
        editor->installEventFilter(this);
    }
    const QRect r(target->mapTo(this, QPoint(0, 0)), target->size());
    editor->setFont(target->font());
    // Emptying and filling the list would send change signals with values that are not the user's.
    // They stay off until list, rule and selection are complete.
    editor->blockSignals(true);
    editor->clear();
    editor->addItem(QString());
    const int list = mSrchPanels::RankListFor(box, Kind);
    if (list > 0) {
        // The rank fillers clear the box and put the empty entry first themselves.
        mShellTv::RefreshRankCombo(editor, list, true);
    } else if (box == u"txtSyumoku") {
        if (Kind >= 0 && Kind < gKindTable.size())
            editor->addItems(gKindTable[Kind].ランク名称);
    } else if (box == u"txtMadori1" || box == u"txtMadori2") {
        for (const MadoriEntry &m : gMadoriTable)
            editor->addItem(m.間取);
    } else {
        editor->addItems(mSrchPanels::FixedChoices(box, Clock::Now().date().year()));
    }
    const BoxPart part = mSrchPanels::PartOf(box);
    const bool year = part == BoxPart::BuiltYear || part == BoxPart::DateYear;
    // The list may be wider than the box: year entries can be longer than the year itself, so a
    // box 50 wide opens a list at least 90 wide.
    editor->view()->setMinimumWidth(int(r.width() * (year ? 1.8 : 1.0)));
    if (editor == DropDown()) {
        QString allowed;
        int limit = 0;
        // Four characters hold 2024 as well as H30. The same flag is handed to the validator as
        // its upper-case switch, so small letters are accepted.
        if (year) {
            allowed = QStringLiteral("0123456789SHR");
            limit = 4;
        } else if (part != BoxPart::Other) {
            allowed = QStringLiteral("0123456789");
            limit = 2;
        } else if (box == u"txtHeyasuu1" || box == u"txtHeyasuu2" || box == u"txtWalk") {
            allowed = QStringLiteral("0123456789");
            limit = 4;
        }
        // The box before's rule goes with its opening.
        delete dynamic_cast<const cDropValidator *>(editor->lineEdit()->validator());
        // A limit of 0 means that no rule was set above; the editor then takes any text.
        editor->lineEdit()->setValidator(limit ? new cDropValidator(allowed, limit, year, editor) : nullptr);
    } else {
        editor->setCurrentIndex(mShellTv::FindComboIndex(editor, m_form.Text(box), false));
    }
    editor->blockSignals(false);
    // The kit's laying over, as the record windows' editor: the box's text as typed with no completion from the
    // list (a typed 1 stays 1, not 10), the box's input method, and the box hidden keeping its room.
    cDropDownEditor::PlaceOver(editor, qobject_cast<QLineEdit *>(target));
    // One pixel narrower than the box but at least 40 wide: a box of 100 gives 99, one of 30 gives
    // 40.
    editor->setGeometry(r.x(), r.y(), std::max(r.width() - 1, 40), r.height());
}

bool cSrchPanels::CommitDropDown()
{
    using mSrchPanels::BoxPart;
    // True means that no edit is open any more, which includes the case that none was. False means
    // that the check refused the value and the editor still stands over its box; callers must then
    // leave the focus alone.
    if (m_editing.isEmpty())
        return true;
    const QString box = m_editing;
    const bool list = mSrchPanels::EditorFor(box) == mSrchPanels::Editor::DropList;
    QComboBox *editor = list ? DropList() : DropDown();
    QString text = editor->currentText();
    if (!list) {
        const BoxPart part = mSrchPanels::PartOf(box);
        bool ok = true;
        // While the check runs, a focus loss of the editor must not start a second commit.
        // eventFilter tests this flag at the FocusOut and again in its delayed call.
        m_checking = true;
        if (part == BoxPart::BuiltYear || part == BoxPart::DateYear) {
            text = mSrchPanels::CutPickedLine(text);
            editor->setEditText(text);
            // An empty year is no condition and passes. Month and day go to their check as typed,
            // with 12 and 31 as the upper bounds.
            ok = text.isEmpty() || mSrchInputs::CheckYear(text, part == BoxPart::BuiltYear);
        } else if (part == BoxPart::Month || part == BoxPart::Day) {
            ok = mSrchInputs::CheckMonthDay(text, part == BoxPart::Month ? 12 : 31);
        }
        m_checking = false;
        if (!ok) {
            editor->setFocus();
            return false;
        }
    }
    // Emptied before the editor is hidden: hiding it sends a FocusOut, and eventFilter would
    // commit a second time if a box were still named here.
    m_editing.clear();
    m_form.SetText(box, text);
    As<QLineEdit>(box)->setText(text);
    // setText reports a change only when the text differs. The direct call runs the follow-up
    // rules for an unchanged value too, so confirming txtHeyasuu1 again copies it to the to-box
    // once more.
    changed(box);
    if (m_tabOrder)
        m_tabOrder->ReturnTab(W(box), editor);
    W(box)->show();
    cDropDownEditor::KeepRoom(W(box), false);
    editor->hide();
    return true;
}

bool cSrchPanels::eventFilter(QObject *watched, QEvent *event)
{
    // True ends the event here; false passes it on to the next filter and the widget. The branches
    // are tried from the top and most of them return, so where a control fits more than one, their
    // order decides.
    const QString name = watched->objectName();
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The Delete key deletes the selected entries of either quick list.
        if (key->key() == Qt::Key_Delete && (watched == m_quick[0] || watched == m_quick[1])) {
            RemoveQuick(watched == m_quick[1]);
            return true;
        }
    }
    if (watched == DropDown() || watched == DropList()) {
        if (type == QEvent::FocusOut && !m_checking && !m_editing.isEmpty()) {
            auto *combo = static_cast<QComboBox *>(watched);
            // The list popping up takes the focus without ending the edit.
            if (combo->view()->isVisible())
                return false;
            // At the FocusOut it is not yet settled where the focus will stay. The call waits for
            // the event loop and tests everything again, so an editor that got the focus back,
            // opened its list or was committed meanwhile is left alone.
            QTimer::singleShot(0, this, [this, combo] {
                if (!combo->hasFocus() && !m_editing.isEmpty() && !m_checking && !combo->view()->isVisible())
                    CommitDropDown();
            });
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The name is copied because CommitDropDown empties m_editing. The focus moves on
                // from the box, not from the hidden editor, and stays where it is if the value was
                // refused.
                const QString box = m_editing;
                if (CommitDropDown() && W(box))
                    m_tabOrder->NextSetFocus(W(box));
                return true;
            }
        }
        return false;
    }
    if ((name == u"txtBukkenQuick" || name == u"txtReinsQuick") && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter adds the entry and is used up, so the focus stays in the box for the next
            // number.
            AddQuick(name == u"txtReinsQuick");
            return true;
        }
        return false;
    }
    if ((name == u"txtKakaku1" || name == u"txtKakaku2" || name == u"txtKanrihi1" || name == u"txtKanrihi2" ||
         name == u"txtTuboTanka1" || name == u"txtTuboTanka2") &&
        (type == QEvent::FocusIn || type == QEvent::FocusOut)) {
        // An amount is edited without its thousands separators and shown with them.
        auto *e = As<QLineEdit>(name);
        // An empty box is left empty. For others the new text goes through bind, so the form holds
        // it in the same shape: 12000 while it is edited, with separators afterwards.
        if (!e->text().isEmpty()) {
            const QString t = type == QEvent::FocusIn ? Vb::Format(e->text(), QStringLiteral("General Number"))
                                                      : mShellTv::FormatAmount(e->text(), 4);
            if (t != e->text())
                e->setText(t);
        }
        return false;
    }
    if (type == QEvent::FocusIn && mSrchPanels::EditorFor(name) != mSrchPanels::Editor::None) {
        // Not when the focus has gone back meanwhile: a refused check keeps it in the editor of the box before.
        QTimer::singleShot(0, this, [this, name] {
            if (m_editing != name && W(name)->hasFocus())
                ShowDropDownEditor(name);
        });
        return false;
    }
    if ((name == u"cobTrain" || name == u"cobStation1" || name == u"cobStation2") && type == QEvent::KeyPress) {
        // Chosen from the list only: typed characters are refused, Backspace empties the choice.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace) {
            // The lock is down, so going to the empty entry counts as a choice: the form is
            // emptied, and for cobTrain lineChosen closes the station boxes.
            As<QComboBox>(name)->setCurrentIndex(0);
            return true;
        }
        const QString typed = key->text();
        // True, and so refused, for printable characters without Ctrl. Arrow keys give no text and
        // Tab gives a control character, so moving and choosing by key still work.
        return !typed.isEmpty() && typed.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier);
    }
    if (name == u"txtYubin" && type == QEvent::FocusOut) {
        m_form.SetText(name, mSrchPanels::NormalizePostal(m_form.Text(name)));
        As<QLineEdit>(name)->setText(m_form.Text(name));
        return false;
    }
    if (name == u"txtYubin" && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The number is normalised before the lookup reads the box. This key press brings no
            // focus loss, so the branch above has not done it yet.
            m_form.SetText(name, mSrchPanels::NormalizePostal(m_form.Text(name)));
            As<QLineEdit>(name)->setText(m_form.Text(name));
            pbYubin_Click();
            return true;
        }
        return false;
    }
    for (int f = 0; f < 3; ++f) {
        QListWidget *list = m_suggest[f];
        if (watched == boxOf(Family(f))) {
            if (type == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent *>(event)->key();
                if (key == Qt::Key_Down) {
                    suggest(Family(f), true);
                    return true;
                }
                if (key == Qt::Key_Escape)
                    list->hide();
            } else if (type == QEvent::FocusOut) {
                // The Down key moves the focus from the box into the list, which is a focus loss
                // too. The test is delayed, so the list stays open when it was the one to get the
                // focus.
                QTimer::singleShot(0, this, [list] {
                    if (!list->hasFocus())
                        list->hide();
                });
            }
            return false;
        }
        if (watched == list) {
            if (type == QEvent::FocusOut) {
                list->hide();
            } else if (type == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent *>(event)->key();
                // Up on the first row, or with no row current, leads back into the box; on the
                // other rows the list moves as usual.
                if (key == Qt::Key_Escape || (key == Qt::Key_Up && list->currentRow() <= 0)) {
                    list->hide();
                    boxOf(Family(f))->setFocus();
                    return true;
                }
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    TakeSuggestion(Family(f));
                    return true;
                }
                // The list stands in no order of its own: Tab goes on from its box, Shift+Tab back into the box.
                if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                    // The list is closed before the focus moves. The step starts from the box,
                    // because the list itself has no place from which the order could go on.
                    list->hide();
                    if (key == Qt::Key_Tab)
                        m_tabOrder->NextSetFocus(boxOf(Family(f)));
                    else
                        boxOf(Family(f))->setFocus(Qt::BacktabFocusReason);
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}
