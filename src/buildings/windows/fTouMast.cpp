// The building master window (fTouMast): its construction, opening and closing, the modes and the change check, the
// record's commands, and the steps of both lists and the panes that the panes ask of it (ITouMastHost).
#include "buildings/windows/fTouMast.h"

#include "buildings/TouChanged.h"
#include "buildings/TouFields.h"
#include "buildings/TouLoad.h"
#include "buildings/TouSave.h"
#include "buildings/TouTables.h"
#include "buildings/cTouStore.h"
#include "buildings/windows/TouWindowKit.h"
#include "buildings/windows/cTouFieldEditors.h"
#include "buildings/windows/cTouPaneBuilder.h"
#include "buildings/windows/cTouPhotoSlots.h"
#include "buildings/windows/cTouRecordPane.h"
#include "contracts/TouNeighbours.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/VbCompat.h"
#include "data/MasterTables.h"
#include "data/RecordFields.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"
#include "property/cEstListRules.h"
#include "property/cEstStore.h"
#include "search/cSrchCall.h"
#include "ui/AccessibleNames.h"
#include "ui/ButtonKeys.h"
#include "ui/ByteLimit.h"
#include "ui/SysLibForms.h"
#include "ui/cComboDownKey.h"
#include "ui/cDisabledWindow.h"
#include "ui/cGridView.h"
#include "ui/cOFTextHelper.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"
#include "ui/cTabOrder.h"
#include "ui/cViewPort.h"
#include "ui/mShellTvControls.h"
#include "ui/mVSFlex.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace TouKit;
using namespace TouCtl;

namespace {
const QString kCaption = QStringLiteral("棟マスタ");
// The key under which Load restores the window's position and Unload saves it; the two calls must
// use the same one.
constexpr int kPlacement = 62;
} // namespace

// Builds the controls only; no record or setting is read until SubLoad calls Load. The photo slots
// are made after build because they are given the filled control table, and they have to exist
// before ReadWindowOptions calls them.
fTouMast::fTouMast() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("fTouMast"));
    // Qt deletes the window once a close event is accepted, so closeEvent has to finish Unload
    // before it accepts.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    AccessibleNames::FromLabels(this);
    m_slots = new cTouPhotoSlots(m_w, m_s, *this);
    connect(As<QCheckBox>(chkButtonImage), &QCheckBox::toggled, m_slots, &cTouPhotoSlots::chkButtonImage_Click);
}

fTouMast::~fTouMast()
{
    cSingleWindow<fTouMast>::Release(this);
    // The controls go while the table, the panes and the filters that look them up are still whole.
    delete m_keys;
    // Left to the QWidget destructor, the panes would be deleted after the members of this class
    // had already gone.
    delete m_splitter;
}

// ---------------------------------------------------------------------------------------------------------------
// Construction

void fTouMast::build()
{
    // The panes register their controls in m_w through this builder. The key rules and
    // connectRecord look controls up there, so both come after the last pane is made.
    cTouPaneBuilder b(m_w);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_splitter = new cSplitter(this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    outer->addWidget(m_splitter, 1);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StBar"));
    outer->addWidget(m_statusBar);

    // The operator bar.
    auto *bar = b.Frame(SSPanel1, nullptr);
    auto *barLay = new QHBoxLayout(bar);
    const QStringList ops{QStringLiteral(" 新規"), QStringLiteral(" 編集"),   QStringLiteral(" 登録"),
                          QStringLiteral(" 削除"), QStringLiteral(" 閉じる"), QStringLiteral("詳細確認")};
    // The position in the list is the pbOperator index, and pbOperator_Click switches on that
    // number; a new caption in the middle would shift the commands after it.
    for (int i = 0; i < ops.size(); ++i) {
        QPushButton *button = b.Button(pbOperator(i), ops.at(i), bar);
        // The stretch goes in ahead of button 4, so buttons 0 to 3 stand at the left and the later
        // ones at the right edge.
        if (i == 4)
            barLay->addStretch(1);
        barLay->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, i] { pbOperator_Click(i); });
    }
    m_splitter->AddPane(QStringLiteral("top"), bar);
    // The operator bar keeps the height of its buttons; the panes below share the rest.
    m_splitter->SetFixedPaneHeight(QStringLiteral("top"), bar->sizeHint().height());

    // The main pane: the record area in the viewport, the member bar and the member list.
    auto *main = new QWidget;
    auto *mainLay = new QVBoxLayout(main);
    mainLay->setContentsMargins(0, 0, 0, 0);
    m_viewport = new cViewPort(main);
    m_viewport->setObjectName(QStringLiteral("VSViewPort1"));
    mainLay->addWidget(m_viewport, 2);
    cTouRecordPane::Build(b, m_viewport);
    m_memberPane = new cTouMemberPane(b, m_s, *this, main, mainLay);
    // A shortcut to the grid inside the member pane, as m_list is for the building list; neither
    // pointer may be used once the splitter is deleted.
    m_members = &m_memberPane->Grid();
    m_splitter->AddPane(QStringLiteral("main"), main);
    // The footer: the building list.
    m_listPane = new cTouListPane(b, m_s, *this, m_splitter);
    m_list = &m_listPane->Grid();
    m_splitter->SetGrowPane(QStringLiteral("main"));
    m_keys = new cTouRecordKeys(m_w, this);
    connectRecord();
}

// Connects the record's controls while m_editors is still null, since Load makes it later.
// Handlers that reach the editors therefore test the pointer when they run.
void fTouMast::connectRecord()
{
    auto *kind = As<QComboBox>(cmbSyubetu);
    // currentIndexChanged also fires when code moves the combo. m_kindLock holds back the kind
    // change for those moves, and i >= 0 drops the -1 that clearing the list reports.
    connect(kind, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_kindLock && i >= 0)
            cmbSyubetu_Click(i);
    });
    // ReadTouByNumber returns true when nothing was loaded. The box is then emptied and keeps the
    // focus for another try.
    connect(As<QLineEdit>(txtTouNo), &QLineEdit::returnPressed, this, [this] {
        if (ReadTouByNumber()) {
            As<QLineEdit>(txtTouNo)->clear();
            W(txtTouNo)->setFocus();
        }
    });
    for (int i = 0; i < 2; ++i)
        connect(As<cRibbon>(rbnSelect(i)), &cRibbon::Click, this, [this, i](bool &value) {
            // The pressed page stays pressed; pressing one releases the other.
            if (!value) {
                // value is a reference, so writing true back keeps the page ribbon down when a
                // second press would release it.
                value = true;
                return;
            }
            rbnSelect_Click(i, true);
        });
    // The number boxes and the postal code lose the forbidden characters of a paste; two more boxes lose "|", "'"
    // and "[" as soon as they are typed or set.
    for (TouCtl::Control n : {txtTouNo, txtBukkenNo, txtBusStpNm, txtKenchikuNo, txtYubin}) {
        auto *e = As<QLineEdit>(n);
        // textChanged is used rather than textEdited because it also reports text set by code,
        // which has to be stripped as well.
        connect(e, &QLineEdit::textChanged, this, [e] {
            QString none;
            mShellTv::StripForbiddenInControl(e, none, 0);
        });
    }
    auto *syumoku = As<QComboBox>(cmbSyumoku);
    connect(syumoku, &QComboBox::editTextChanged, this, [syumoku] {
        QString none;
        mShellTv::StripForbiddenInControl(syumoku, none, 0);
    });
    for (int i = 0; i < 4; ++i)
        connect(As<QPushButton>(pbCustom(i)), &QPushButton::clicked, this, [this, i] {
            if (m_editors)
                m_editors->pbCustom_Click(i);
        });
    // A height the user drags becomes the new normal height, the one size button 0 returns to. It
    // is kept in gPixelUnit multiples like the stored panel height: with a unit of 15, a footer of
    // 200 pixels is kept as 3000.
    connect(m_splitter, &cSplitter::UserMoved, this, [this] {
        m_footerNormalHeight = m_splitter->PaneHeight(QStringLiteral("footer")) * gPixelUnit;
        m_footerState = 0;
    });
    connect(m_splitter, &cSplitter::Resized, this, [this] { LayoutPanes(); });
    // The pop-out editors float at the place of their box, so once the record area scrolls they
    // would lie over the wrong one; they are hidden instead of moved.
    connect(m_viewport, &cViewPort::ContentMoved, this, [this] {
        if (m_editors)
            m_editors->OFText().HideAll();
        W(txtOFWeb)->hide();
    });
    // Ctrl alone with the page keys: Shift or Alt with them do nothing.
    auto *down = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    connect(down, &QShortcut::activated, this, [this] {
        // isVisibleTo asks about the page within this window, so the answer does not depend on
        // whether the window itself is on screen. Page Down therefore switches between the two
        // pages, while Page Up below goes to page 0 in either case.
        const bool page0 = W(frTou(0))->isVisibleTo(this);
        As<cRibbon>(rbnSelect(page0 ? 1 : 0))->SetValue(true);
    });
    auto *up = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    connect(up, &QShortcut::activated, this, [this] {
        auto *r0 = As<cRibbon>(rbnSelect(0));
        // Released quietly first, so that the press that follows is a change even when page 0 is
        // already in front, and ShowPage runs again.
        r0->SetValueQuiet(false);
        r0->SetValue(true);
    });
}

void fTouMast::rbnSelect_Click(int index, bool value)
{
    if (!value)
        return;
    ShowPage(index);
}

// Brings a page forward and places the focus. m_tag is a one-time instruction left by Load: the
// two Bukken tags name a box of their own, an empty tag means the first box of the page, and the
// tag "Load" matches no case, so the focus stays where the mode put it.
void fTouMast::ShowPage(int index)
{
    // The page has to be visible and laid out before one of its boxes can take the focus.
    BringPage(index);
    const QString tag = m_tag;
    // Cleared before the focus moves, so the next page switch uses the ordinary rule.
    m_tag.clear();
    QWidget *focus = nullptr;
    if (tag == u"Bukken_NewAdd")
        focus = W(txtBukkenNo);
    else if (tag == u"Bukken_EditAdd")
        focus = W(txtTouNo);
    else if (tag.isEmpty())
        focus = W(index == 0 ? txtTrain(0) : txtKokudo);
    if (focus && focus->isEnabled()) {
        focus->setFocus();
        // For a property number handed over by the caller, the cursor goes behind the digits
        // without selecting them, so typing does not replace the number.
        if (auto *e = qobject_cast<QLineEdit *>(focus); e && tag == u"Bukken_NewAdd")
            e->end(false);
    }
    // A focus left on the page now behind goes on to a shown control.
    if (QWidget *left = focusWidget(); left && isAncestorOf(left) && !left->isVisible())
        QWidget::focusNextPrevChild(true);
}

void fTouMast::BringPage(int index)
{
    // Hiding the page that holds the focus would move the focus on by itself before the caller places it.
    const QScopedValueRollback bringing(m_bringingPage, true);
    // The caption of the front page's ribbon turns blue and the other black. This runs for both
    // ribbons each time, so the colours cannot drift from the page shown.
    for (int i = 0; i < 2; ++i) {
        auto *r = As<cRibbon>(rbnSelect(i));
        QPalette p = r->palette();
        p.setColor(QPalette::ButtonText, i == index ? QColor(0, 0, 255) : QColor(Qt::black));
        r->setPalette(p);
    }
    W(frTou(0))->setVisible(index == 0);
    W(frTou(1))->setVisible(index == 1);
    // Set quietly, because a click from here would come back through rbnSelect_Click and ShowPage
    // and move the focus a second time.
    As<cRibbon>(rbnSelect(0))->SetValueQuiet(index == 0);
    As<cRibbon>(rbnSelect(1))->SetValueQuiet(index == 1);
    // The page is laid out before a box of it takes the focus: an editor placed over the box lies where it is.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// ---------------------------------------------------------------------------------------------------------------
// The form state and the widgets

void fTouMast::Collect()
{
    // Collect and Refresh are the two directions between the controls and m_s.form. A step that
    // changes the form and then calls Refresh has to Collect first, or whatever was typed since
    // the last Collect is overwritten by older text. Names without a control are passed over.
    for (const QString &name : TouTables::TextBoxes())
        if (QWidget *w = W(name)) {
            m_s.form.SetText(name, BoxText(w));
            m_s.form.SetTag(name, w->property("Tag").toString());
        }
    m_s.form.syumoku = As<QComboBox>(cmbSyumoku)->currentText();
    // The combo's index is kept apart from mSyubetu, because the combo can already show a new kind
    // while cmbSyubetu_Click is still asking about unsaved changes.
    m_s.form.kindCombo = As<QComboBox>(cmbSyubetu)->currentIndex();
}

// Hands out the form with the present contents of the boxes. The reference stays valid, but text
// typed afterwards is not in it until the next Collect.
cTouForm &fTouMast::Form()
{
    Collect();
    return m_s.form;
}

// Writes the form back to the boxes and their Tags. Setting the texts raises the boxes' change
// signals, so the steps that show or clear a whole record hold LockFieldEvents around this call.
// The kind combo is not written here; the code that changes the kind sets it under m_kindLock.
void fTouMast::Refresh()
{
    for (const QString &name : TouTables::TextBoxes())
        if (QWidget *w = W(name)) {
            SetBoxText(w, m_s.form.Text(name));
            w->setProperty("Tag", m_s.form.Tag(name));
        }
    As<QComboBox>(cmbSyumoku)->setEditText(m_s.form.syumoku);
    As<QLabel>(lblSaitaCount)->setText(m_s.form.saitaCount);
}

// ---------------------------------------------------------------------------------------------------------------
// Opening

fTouMast *fTouMast::SubLoad(ITouCaller *caller, qint32 &bukkenNo, qint32 &touNo, int mode, const QString &sql)
{
    // One window at a time: an open one is brought to the front with the record it holds, and the
    // requested numbers are dropped rather than loaded.
    if (fTouMast *open = cSingleWindow<fTouMast>::Existing()) {
        open->show();
        open->raise();
        open->activateWindow();
        bukkenNo = 0;
        touNo = 0;
        return open;
    }
    auto *w = new fTouMast;
    cSingleWindow<fTouMast>::Adopt(w);
    w->m_caller = caller;
    w->m_callerSql = sql;
    // The numbers arrive by reference and are set to 0 for the caller, so they are copied before
    // that; Load works on the copies.
    const qint32 b = bukkenNo, t = touNo;
    bukkenNo = 0;
    touNo = 0;
    bool ok = false;
    {
        Hourglass wait;
        ok = Err::Catch([&] { w->Load(b, t, mode); },
                        [](const TvError &e) { ShowError(e, QStringLiteral("Form_Load")); });
    }
    if (ok)
        return w;
    // Not shown: the window goes, and the caller, which hides itself as this returns, comes back.
    if (w->isVisible()) {
        // The error came after Load had shown the window, so it stays open. Setting m_loaded lets
        // its close go through the change check and its resizes be followed as after a full load.
        w->m_loaded = true;
        return w;
    }
    w->m_s.members.reset();
    // With this set, a close event is accepted at once and Unload does not run for a window that
    // was never fully opened.
    w->m_unloaded = true;
    // Empties the single-window slot now, since deleteLater deletes the object only later and a
    // new SubLoad must not find it.
    cSingleWindow<fTouMast>::Adopt(nullptr);
    w->deleteLater();
    // Run from the event loop after this function has returned; a direct call would be undone by
    // the caller hiding itself.
    if (caller)
        QTimer::singleShot(0, qApp, [caller] { caller->ShowCaller(); });
    return nullptr;
}

// A building number opens that building and selects bukkenNo among its members. A property number
// alone with mode 0 starts a new building with the number filled in. Mode 1 fills it in too but
// waits for the number of an existing building. With neither number and mode 0 the window opens on
// an empty new record.
void fTouMast::Load(qint32 bukkenNo, qint32 touNo, int mode)
{
    cTouForm &f = m_s.form;
    // The kind is used as an index into the five sort settings and the kind table, so a value
    // outside 0 to 4 is replaced by 0 before its first use.
    f.mSyubetu = gCurrentSyubetu;
    if (f.mSyubetu < 0 || f.mSyubetu > 4) {
        const QString kind0 = gKindTable.isEmpty() ? QString() : gKindTable.first().種別;
        Prompt::MsgBox(QStringLiteral("種別データが異常です。『") + kind0 + QStringLiteral("』で表示します。"),
                       Mb::Information, kCaption);
        f.mSyubetu = 0;
    }
    const MastSortSetting &sort = gTouSortSettings.at(std::size_t(f.mSyubetu));
    m_s.sql.SetItems(sort.Items);
    m_s.sql.SetOrder(sort.Order);
    m_s.sql.SetSyubetu(f.mSyubetu);
    m_s.sql.SetSourceIndex(0);
    f.mFocusBukkenNoOnLoad = false;
    // mkpath creates missing parent folders too, and succeeds when the folder is already there.
    for (const char *folder : {"B_Html/g/", "B_Jpeg/g/"})
        QDir().mkpath(gAppPath + QString::fromUtf8(folder));

    // The member set has to exist before the first ApplyTouMode below, because ApplyKind refills
    // it through RefreshBukkenList. A failure to make it is reported and the window still opens.
    m_s.members.emplace(gComputerName, Clock::Now().time());
    if (const std::optional<TvError> &failed = m_s.members->MakeFailure())
        ShowError(*failed, QStringLiteral("MakeDmyTable"));
    // An error while reading the master tables is swallowed, and loading goes on.
    Err::Catch([] { mShellTv::LoadMasterTables(); }, [](const TvError &) {});

    // The record pages and both lists need this much room; the window is not made smaller.
    setMinimumSize(1000, 700);
    SysLib::RestoreFormPosition(this, qint16(kPlacement), 1000, 700);
    setWindowIcon(QIcon(QStringLiteral(":/property/B.png")));
    ITouSession *session = TouNeighbours().session;
    setWindowTitle(session ? session->AddCaptionInfo(kCaption) : kCaption);
    RegisterTabOrder();
    m_editors = std::make_unique<cTouFieldEditors>(m_w, m_s, static_cast<ITouMastHost &>(*this));
    m_s.settings = cTouSettings::Paths();
    SetupFieldLimits();
    // The minimum heights are measured from the controls, so the panes cannot be dragged over the
    // kind combo or the button bars.
    m_splitter->SetMinHeight(QStringLiteral("main"), MainMinimum());
    m_splitter->SetMinHeight(QStringLiteral("footer"), FooterMinimum());
    m_footerState = 0;
    // Fills the kind combo and sets it to mSyubetu, so it has to follow the range check above and
    // come before the first mode is applied.
    ReadWindowOptions();
    RefreshPhotoSlots();

    // New mode is applied first in every case, which clears the fields and gives each control a
    // defined state; the cases below then build on that.
    f.mInputMode = 0;
    ApplyTouMode(true, true);
    m_tag = QStringLiteral("Load");
    if (touNo > 0) {
        f.mInputMode = 1;
        qint32 n = touNo;
        // A copy, because RefreshBukkenList takes its argument by reference and may write to it.
        RefreshBukkenList(n);
        gTouListQuery.SQL = TouTables::TouListSql(f.mSyubetu);
        DBQuery_SearchTou(QString(), QString(), QString());
        LoadTouData(touNo);
        LocateTouInList();
        // Comes after LoadTouData, because ApplyTouMode decides between an open record and a wait
        // for a number by whether txtTouNo holds text.
        ApplyTouMode(false, false);
        const int c = m_members->ColIndex(QStringLiteral("物件番号"));
        if (c > 0 && bukkenNo > 0) {
            // The search starts at row 1, below the heading row. A property that is not among the
            // members leaves the current cell where it is.
            const int row = m_members->FindRow(QString::number(bukkenNo), 1, c, false, true);
            if (row > 0)
                m_members->SetCurrentCell(row, c);
        }
    } else if (bukkenNo > 0 && mode == 0) {
        As<QLineEdit>(txtBukkenNo)->setText(QString::number(bukkenNo));
        m_tag = QStringLiteral("Bukken_NewAdd");
    }
    QCoreApplication::processEvents();
    show();
    if (mode == 1) {
        As<QLineEdit>(txtBukkenNo)->setText(QString::number(bukkenNo));
        m_tag = QStringLiteral("Bukken_EditAdd");
        f.mInputMode = 1;
        ApplyTouMode(false, true);
        // Set after ApplyTouMode, so it is meant for the next call: when the user enters a
        // building number and ReadTouByNumber loads it, the focus goes to txtBukkenNo with the
        // handed-over number instead of to cmbSyumoku. Entering new mode drops it.
        f.mFocusBukkenNoOnLoad = true;
    }
    RestorePaneLayout();
    auto *r0 = As<cRibbon>(rbnSelect(0));
    // Releasing and pressing ribbon 0 runs ShowPage(0), which uses up the m_tag set above. The tag
    // therefore has to have its final value by now.
    r0->SetValueQuiet(false);
    r0->SetValue(true);
    // Set last: until then closeEvent does not ask about changes and resizeEvent does not take the
    // footer's height as the user's.
    m_loaded = true;
}

void fTouMast::ReadWindowOptions()
{
    m_s.settings.Read();
    As<QCheckBox>(chkButtonImage)->setChecked(m_s.settings.DispImageMode);
    // Called directly as well, because setChecked sends no toggled signal when the box already has
    // the stored state.
    m_slots->chkButtonImage_Click();
    DBQuery_Change(0);
    As<cRibbon>(rbnChange(0))->SetValueQuiet(true);
    // In this mode the bus, walk and car boxes of all three stations are hidden together with
    // their labels; a label number without a control is skipped.
    if (gWalkMode == 1) {
        for (TouCtl::ControlArray n : {txtBus, txtWalk, txtCar})
            for (int i = 0; i < 3; ++i)
                W(n(i))->hide();
        for (int i = 0; i < 18; ++i)
            if (QWidget *l = W(labKoutsu(i)))
                l->hide();
    }
    // Each entry keeps its table position, so a table with gaps keeps its numbers.
    auto *train = As<QComboBox>(cobTrain);
    {
        // Filling the list moves its current index, and the handlers must not take that for a
        // choice by the user.
        const QSignalBlocker block(train);
        train->clear();
        train->addItem(QString());
        for (int p = 0; p < gRailLines.size(); ++p)
            if (!gRailLines.at(p).沿線名.isEmpty())
                train->addItem(gRailLines.at(p).沿線名, p);
    }
    auto *kind = As<QComboBox>(cmbSyubetu);
    // Clearing the combo and adding its first entry both change the current index; without the
    // lock that would run cmbSyubetu_Click and its mode change.
    m_kindLock = true;
    kind->clear();
    for (int k = 0; k < 5; ++k) {
        // A kind the table lacks or leaves blank is listed under its number, so it can still be
        // chosen.
        const QString name = k < gKindTable.size() ? gKindTable.at(k).種別 : QString();
        if (name != u"物件")
            kind->addItem(name.isEmpty() ? QString::number(k) : name);
    }
    kind->setCurrentIndex(m_s.form.mSyubetu);
    m_kindLock = false;
    As<QLabel>(labTrain)->setText(gTrainName);
    As<QLabel>(labStation)->setText(gStationName);
}

void fTouMast::RegisterTabOrder()
{
    m_tabOrder = std::make_unique<cTabOrder>();
    // A plain pointer for the parts that share m_s; m_tabOrder stays the owner.
    m_s.tabOrder = m_tabOrder.get();
    m_tabOrder->SetTargetForm(this);
    m_tabOrder->ControlTabs(false);
    // Every other control a user works gets a tab stop at its place on screen, and no place in the order Enter
    // follows; ribbons take no focus unless asked.
    m_tabOrder->AddNamedOrder(TouTables::FocusOrder(), TouTables::TabOnlyStops(), [this](const QString &name) {
        // A name is looked up in the control table first, then as an object name anywhere in the
        // window, which also reaches widgets that are not in the table.
        QWidget *w = W(name);
        return w ? w : findChild<QWidget *>(name);
    });
    // Enter presses a button reached by Tab, as a click does.
    ButtonKeys::FocusOnly(this);
    // The item combo's and the postal box's own Enter rules go ahead of the order's.
    m_keys->RunFirst(m_tabOrder.get());
    // The pages lie on each other: a move onto a field of the page behind brings that page to the front, as the
    // focus arriving on 国土法届 or a 沿線 box does.
    m_tabOrder->SetPageReveal([this](QWidget *control) {
        // Returns true when a page was brought forward. The page must be hidden and contain the
        // control, and the control must be one that would show on it, so a field hidden for the
        // present kind does not switch pages. Nothing switches while the window itself is not
        // visible.
        for (int i = 0; i < 2; ++i) {
            QWidget *page = W(frTou(i));
            if (page && !page->isVisible() && page->isAncestorOf(control) && control->isVisibleTo(page) &&
                isVisible()) {
                BringPage(i);
                return true;
            }
        }
        return false;
    });
}

// Qt calls this for Tab and Shift+Tab, and also when the focused widget is hidden or disabled.
// Returning true tells Qt that the move has been dealt with.
bool fTouMast::focusNextPrevChild(bool next)
{
    // A page hidden with the focus in it: the page switch places the focus itself.
    if (m_bringingPage)
        return true;
    // Tab and Shift+Tab from a field follow the record's order, over both pages, as Enter does, and stop on the
    // ribbons and number boxes among it. A field that is being hidden or disabled hands the focus on as Qt does,
    // without bringing the other page forward.
    QWidget *at = focusWidget();
    if (m_tabOrder && at && at->isVisible() && at->isEnabled() && isAncestorOf(at) && m_tabOrder->TabFocus(at, next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

// Sets each box's limit by its name in the tables. QLineEdit's own limit counts characters while
// the tables count bytes, so the character limit is set wide and ByteLimit does the real
// restricting.
void fTouMast::SetupFieldLimits()
{
    m_w.ForEach([](TouCtl::Control name, QWidget *w) {
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setMaxLength(32767);
            ByteLimit::Set(e, TouTables::TextByteLimit(name));
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
            ByteLimit::Set(p, TouTables::TextByteLimit(name));
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            c->setMaxVisibleItems(16);
            cComboDownKey::Install(c);
            ByteLimit::Set(c, TouTables::ComboByteLimit(name));
        }
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Closing

void fTouMast::pbOperator_Click(int index)
{
    // mInputMode is the mode asked for and mCurrentMode the one in force. The two mode buttons set
    // only the first; ChangeTouMode compares them and puts mInputMode back if the user refuses.
    cTouForm &f = m_s.form;
    switch (index) {
    case 0:
        f.mInputMode = 0;
        ChangeTouMode(false, true);
        break;
    case 1:
        f.mInputMode = 1;
        ChangeTouMode(false, true);
        break;
    case 2:
        pbSave_Click();
        break;
    case 3:
        pbDelete_Click();
        break;
    case 4:
        CloseTouWindow();
        break;
    default:
        break;
    }
}

// The close button's way out. It asks here first, so a refusal leaves the window open without a
// close event having been sent.
void fTouMast::CloseTouWindow()
{
    if (IsTouChanged(m_s.form.mInputMode != 0)) {
        show();
        raise();
        if (!TouChanged::AskDiscard(QStringLiteral("棟物件情報が変更されています。"))) {
            W(pbOperator(4))->setProperty("Tag", QStringLiteral("終了してはいけない"));
            return;
        }
    }
    // Tells closeEvent that the question has already been answered, so the user is not asked
    // twice.
    m_closing = true;
    close();
}

// Every close ends here, whether it comes from the button or from the window frame. The flag
// m_closing is reset once used, and Unload runs before the event is accepted.
void fTouMast::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    // The frame's close asks as the Close button does.
    if (!m_closing && m_loaded && IsTouChanged(m_s.form.mInputMode != 0) &&
        !TouChanged::AskDiscard(QStringLiteral("棟物件情報が変更されています。"))) {
        event->ignore();
        return;
    }
    m_closing = false;
    Unload();
    event->accept();
}

// Saves the state, hands the results to the caller and gives up the single-window slot. The member
// grid and filter are read for the layouts and sort settings before they are released, and the
// caller is shown near the end, when its list has been refreshed.
void fTouMast::Unload()
{
    Hourglass wait;
    // Set before anything else, so that a further close event or a resize during the steps below
    // does not start work on a half-released window.
    m_unloaded = true;
    m_slots->Stop();
    // A failure to save the position is ignored; the rest of the closing still has to happen.
    Err::Catch([&] { SysLib::SaveFormPosition(this, qint16(kPlacement)); }, [](const TvError &) {});
    const int kind = m_s.form.mSyubetu;
    Err::Catch(
        [&] {
            // A grid with no more than one column has not been filled, and saving it would replace
            // the stored layout with an empty one.
            if (m_list->Cols() > 1)
                mVSFlex::SaveGridLayout(Section(false), *m_list, Code(false));
            // The flag columns have to go before the layout is saved, or they would be stored as
            // part of it.
            m_memberPane->RemoveFlagColumns();
            if (m_members->Cols() > 1)
                mVSFlex::SaveGridLayout(Section(true), *m_members, Code(true));
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("Form_Unload")); });
    // The rows are dropped before the member set behind them is released; row 0 is the heading.
    m_members->SetRows(1);
    m_s.members.reset();
    // The kind and its sort settings are kept in the program's globals, from which the next Load
    // starts.
    gCurrentSyubetu = kind;
    gTouSortSettings.at(std::size_t(kind)).Items = m_s.sql.Items();
    gTouSortSettings.at(std::size_t(kind)).Order = m_s.sql.Order();
    m_s.settings.DispImageMode = As<QCheckBox>(chkButtonImage)->isChecked();
    m_s.settings.WriteImageMode();
    // Stores whether the footer is in its normal state, its height in gPixelUnit multiples and the
    // size lock; RestorePaneLayout reads the height and the lock back.
    m_s.settings.WritePanel(m_footerState == 0, m_splitter->PaneHeight(QStringLiteral("footer")) * gPixelUnit,
                            As<cRibbon>(rbnSizeLock)->Value());
    const cEstNeighbours &n = EstNeighbours();
    if (n.search && n.search->IsLoaded())
        n.search->Unload();
    if (n.sideWindows)
        n.sideWindows->UnloadTagSupport();
    if (ITouCaller *caller = m_caller) {
        if (caller->IsPropertyMaster()) {
            m_s.form.mFromTou = true;
            Err::Catch(
                [&] {
                    // If the kind was changed here, the caller's old query belongs to another
                    // kind, so a new one is built and its source class is switched to match.
                    // Otherwise the query the caller passed in is run again, to bring its list up
                    // to date.
                    if (m_s.form.mSyubetuChange) {
                        int sourceClass = 0;
                        const QString query = TouCallerListQuery(kind, gMastListSource, sourceClass);
                        caller->DBQuery_Search(query);
                        caller->DBQuery_Change(sourceClass);
                    } else {
                        caller->DBQuery_Search(m_callerSql);
                    }
                },
                [](const TvError &e) { ShowError(e, QStringLiteral("Form_Unload")); });
        }
        // Outside the Catch, so the caller comes back even when refreshing its list failed.
        caller->ShowCaller();
    }
    m_caller = nullptr;
    // From here a new SubLoad makes a fresh window, although Qt deletes this one later.
    cSingleWindow<fTouMast>::Adopt(nullptr);
}

// ---------------------------------------------------------------------------------------------------------------
// Modes and the change check

bool fTouMast::IsTouChanged(bool storedMode)
{
    // The check compares the form, so the boxes are collected first. storedMode tells it that the
    // form stands for a stored building rather than a new one. The Ctrl key is passed as a
    // function, so it is read at the moment the check calls it.
    Collect();
    return TouChanged::IsTouChanged(m_s.form, storedMode, m_s.settings.Kumiai, m_s.members->Name(),
                                    [] { return SysLib::IsCtrlKeyDown(); });
}

void fTouMast::EnableModeButtons(bool enabled)
{
    W(pbOperator(0))->setEnabled(enabled);
    W(pbOperator(1))->setEnabled(enabled);
}

// Changes the mode after asking about unsaved entries. From new mode it asks for both targets,
// even for new again, since that clears the fields. From edit mode it asks on the way to new mode
// if a record is shown; edit to edit, or edit mode still waiting for a number, passes without the
// check.
void fTouMast::ChangeTouMode(bool restorePane, bool setFocus)
{
    cTouForm &f = m_s.form;
    const bool check = (f.mInputMode != f.mCurrentMode || f.mInputMode == 0) &&
                       (f.mCurrentMode == 0 || (f.mCurrentMode == 1 && !f.mNoRecordShown));
    // Judged by the mode in force, not the one asked for, because the fields still belong to the
    // old mode.
    if (check && IsTouChanged(f.mCurrentMode != 0)) {
        bool go = false;
        {
            // In a block of its own, so the window is released again before activateWindow is
            // called.
            const cDisabledWindow busy(this);
            go = TouChanged::AskDiscard(QStringLiteral("棟物件情報が変更されています。"));
        }
        if (!go) {
            // The request has to be taken back: other steps, such as saving and the change check,
            // read mInputMode to tell a new building from a stored one.
            f.mInputMode = f.mCurrentMode;
            activateWindow();
            return;
        }
    }
    // The two mode buttons stay off while lists are reloaded, so a second press cannot start
    // another change in the middle of this one.
    EnableModeButtons(false);
    ApplyTouMode(restorePane, setFocus);
    EnableModeButtons(true);
}

// Brings the controls into line with mInputMode without asking about changes. There are three
// outcomes: an empty new record, an opened building when txtTouNo holds a number, and a wait for a
// number when it is empty. Callers set mInputMode first, and for an opened building they fill the
// boxes first.
void fTouMast::ApplyTouMode(bool restorePane, bool setFocus)
{
    cTouForm &f = m_s.form;
    for (int i = 4; i <= 8; ++i)
        W(picGazou(i))->setProperty("Tag", QString());
    Paint(W(pbOperator(0)), kReadOnly, Qt::black);
    Paint(W(pbOperator(1)), kReadOnly, Qt::black);
    // Save and delete start disabled; each branch below enables what its state permits, so the
    // wait for a number leaves both off.
    W(pbOperator(2))->setEnabled(false);
    W(pbOperator(3))->setEnabled(false);
    m_memberPane->ResetSelectAll();
    auto *touNo = As<QLineEdit>(txtTouNo);
    auto focusTo = [](QWidget *w) {
        if (w && w->isEnabled())
            w->setFocus();
    };
    if (f.mInputMode == 0) {
        f.mFocusBukkenNoOnLoad = false;
        Paint(W(pbOperator(0)), kModeOn, Qt::black);
        W(pbOperator(2))->setEnabled(true);
        ClearTouFields();
        SetInputState(0);
        Paint(touNo, kReadOnly, palette().color(QPalette::Disabled, QPalette::Text));
        // SetInputState has just enabled all ordinary boxes, so the building number and the
        // stations can only be switched off after it.
        touNo->setEnabled(false);
        DisableStations(false);
        // With restorePane the footer goes back to its normal height; without it the footer
        // shrinks to its minimum and the record gets the room.
        pbSizeButton_Click(restorePane ? 0 : 1);
        if (setFocus)
            focusTo(W(cmbSyumoku));
        // Reloads both lists and the item combo for the kind. It runs in new mode alone; the edit
        // branches expect their caller to have refreshed the lists.
        ApplyKind();
        f.mCurrentMode = 0;
        f.mNoRecordShown = true;
        return;
    }
    Paint(W(pbOperator(1)), kModeOn, Qt::black);
    const cEstNeighbours &n = EstNeighbours();
    if (n.sideWindows)
        n.sideWindows->UnloadTagSupport();
    if (!touNo->text().isEmpty()) {
        SetInputState(0);
        // Only the stations without text are switched off; those the record has filled stay open
        // for editing.
        DisableStations(true);
        Paint(touNo, kReadOnly, palette().color(QPalette::Disabled, QPalette::Text));
        touNo->setEnabled(false);
        pbSizeButton_Click(0);
        if (f.mFocusBukkenNoOnLoad) {
            auto *no = As<QLineEdit>(txtBukkenNo);
            if (no->isEnabled()) {
                no->setFocus();
                no->end(false);
            }
            f.mFocusBukkenNoOnLoad = false;
        } else if (setFocus) {
            focusTo(W(cmbSyumoku));
        }
        W(pbOperator(2))->setEnabled(true);
        W(pbOperator(3))->setEnabled(true);
    } else {
        SetInputState(1);
        // While a number is awaited the record area shrinks to its minimum, leaving the room to
        // the building list.
        pbSizeButton_Click(2);
        Paint(touNo, kEditable, palette().color(QPalette::Active, QPalette::Text));
        touNo->setEnabled(true);
        if (setFocus)
            focusTo(touNo);
    }
    f.mCurrentMode = 1;
}

// With emptyOnly, a station that holds text is left as it is. The method never enables a box, so
// it has to follow a SetInputState(0).
void fTouMast::DisableStations(bool emptyOnly)
{
    for (int i = 0; i < 3; ++i) {
        auto *s = As<QLineEdit>(txtStation(i));
        if (!emptyOnly || s->text().isEmpty()) {
            Paint(s, kReadOnly, palette().color(QPalette::Disabled, QPalette::Text));
            s->setEnabled(false);
        }
    }
}

// State 0 opens the fields and any other value closes them. The tests run from the special to the
// general: the focus box and the figure boxes are picked out before the branch for ordinary boxes,
// which would otherwise enable or grey them with the rest.
void fTouMast::SetInputState(int state)
{
    const bool on = state == 0;
    const QColor text =
        on ? palette().color(QPalette::Active, QPalette::Text) : palette().color(QPalette::Disabled, QPalette::Text);
    const QStringList &figures = TouTables::FigureBoxes();
    m_w.ForEach([&](TouCtl::Control name, QWidget *w) {
        if (txtDmyFocus.Holds(name)) {
            Paint(w, m_viewport->palette().color(QPalette::Window), Qt::black);
            w->setEnabled(true);
        } else if (figures.contains(name.str())) {
            Paint(w, kReadOnly, Qt::black);
            // The figures are computed, so they stay read-only in both states, while their text
            // can still be selected.
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setReadOnly(true);
        } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w)) {
            Paint(w, on ? kEditable : kReadOnly, text);
            w->setEnabled(on);
        } else if (picGazou.Holds(name)) {
            w->setEnabled(on);
        } else if (qobject_cast<QPushButton *>(w)) {
            // Only these buttons follow the state; the operator buttons and the others are left to
            // the code that manages them.
            for (TouCtl::Control b : {pbTagCall(0), pbSearchName, pbYubin, pbBukkenOut, pbSearch, pbBukkenAdd})
                if (name == b)
                    w->setEnabled(on);
        } else if (qobject_cast<cRibbon *>(w)) {
            // The page ribbons and the size lock stay usable, so both pages can be looked at when
            // no record is open.
            if (!rbnSelect.Holds(name) && name != rbnSizeLock)
                w->setEnabled(on);
        }
    });
}

// Clears the form, shows it and then resets combos and ribbons, which the list of text boxes does
// not cover. All of it runs under the lock, so the field rules do not react to the clearing.
void fTouMast::ClearTouFields()
{
    LockFieldEvents(true);
    TouRecord::ClearTouFields(m_s.form);
    Refresh();
    m_w.ForEach([](TouCtl::Control name, QWidget *w) {
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            // The kind is kept, because a new building is entered under the kind already chosen.
            if (name == cmbSyubetu)
                return;
            // An editable combo gets empty text. A fixed one goes to its first entry, or to -1
            // when its list is empty.
            if (c->isEditable())
                c->setEditText(QString());
            else
                c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        } else if (auto *r = qobject_cast<cRibbon *>(w)) {
            if (!spHP.Holds(name) && name != rbnSizeLock)
                r->SetValueQuiet(false);
        }
    });
    LockFieldEvents(false);
}

// A plain flag, not a counter: an inner unlock ends an outer lock, so locked stretches must not be
// nested. An error between lock and unlock would leave the fields deaf, which is why LoadTouData
// unlocks in its error handler.
void fTouMast::LockFieldEvents(bool locked)
{
    m_locked = locked;
    if (m_editors)
        m_editors->LockFieldEvents(locked);
}

// Brings everything that depends on mSyubetu up to date. mSyubetu and the kind in m_s.sql have to
// be set before the call, since the queries are built from them.
void fTouMast::ApplyKind()
{
    Hourglass wait;
    ShowKindFields();
    ReloadTouList();
    // A 0 makes RefreshBukkenList take the number from txtTouNo; it writes into its argument, so a
    // variable is needed.
    qint32 none = 0;
    RefreshBukkenList(none);
    auto *item = As<QComboBox>(cmbSyumoku);
    // Clearing the combo also empties its text, so the text is kept and put back even if the new
    // kind's list does not contain it.
    const QString text = item->currentText();
    item->clear();
    item->addItem(QString());
    if (m_s.form.mSyubetu < gKindTable.size())
        item->addItems(gKindTable.at(m_s.form.mSyubetu).ランク名称);
    item->setEditText(text);
}

// Everything kind-dependent is hidden first and the present kind's share shown afterwards. In the
// other order, a control shared by several frames or groups could be hidden again after it was
// shown.
void fTouMast::ShowKindFields()
{
    for (const QString &fr : TouTables::KindDependentFrames())
        W(fr)->hide();
    for (const QString &g : {QStringLiteral("CityPlan"), QStringLiteral("Building"), QStringLiteral("Management"),
                             QStringLiteral("Madori"), QStringLiteral("Ratio")})
        for (const QString &m : TouTables::GroupMembers(g))
            if (QWidget *w = W(m))
                w->hide();
    for (const QString &fr : TouTables::KindFrames(m_s.form.mSyubetu))
        W(fr)->show();
    for (const QString &g : TouTables::KindGroups(m_s.form.mSyubetu))
        for (const QString &m : TouTables::GroupMembers(g))
            if (QWidget *w = W(m))
                w->show();
    update();
}

// ---------------------------------------------------------------------------------------------------------------
// The record

bool fTouMast::ReadTouByNumber()
{
    // Returns true when no building was loaded, false on success; the Enter handler of the number
    // box relies on this sense.
    auto *box = As<QLineEdit>(txtTouNo);
    if (box->text().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("棟番号を入力してください！！"), Mb::Exclamation, QStringLiteral("棟情報読込み"));
        return true;
    }
    // Kept in 64 bits so that the comparison below can notice a number that changes when narrowed
    // to Store::Key. Narrowed to 32 bits, for example, 4294967297 would become 1 and bring up
    // another building.
    const qint64 touNo = qint64(Vb::NumberOf(box->text()));
    // Starts as failed and is cleared in the last step, so each early return and each error counts
    // as a failure.
    bool failed = true;
    Err::Catch(
        [&] {
            // A number no building can have finds none.
            const cTouStore::Loaded loaded =
                touNo == Store::Key(touNo) ? cTouStore::Load(Store::Key(touNo)) : cTouStore::Loaded{};
            const cTouStore::Stored &stored = loaded.record;
            if (loaded.found == Store::Found::No) {
                Prompt::MsgBox(QStringLiteral("棟番号が違います。"), Mb::Exclamation, QStringLiteral("棟情報読込み"));
                return;
            }
            if (loaded.found == Store::Found::BadKind) {
                cEstStore::TellBadKind(QStringLiteral("棟データチェック"));
                return;
            }
            const int before = m_s.form.mSyubetu;
            m_s.form.mSyubetu = stored.kind;
            m_kindLock = true;
            As<QComboBox>(cmbSyubetu)->setCurrentIndex(m_s.form.mSyubetu);
            m_kindLock = false;
            // Fields and lists are rebuilt only when the building is of another kind. The filter's
            // kind is set first, because ApplyKind reloads the member list through it.
            if (m_s.form.mSyubetu != before) {
                m_s.sql.SetSyubetu(m_s.form.mSyubetu);
                ApplyKind();
                ReloadTouList();
            }
            ShowStoredTou(qint32(touNo), stored, false);
            qint32 n = qint32(touNo);
            RefreshBukkenList(n);
            m_s.form.mInputMode = 1;
            ApplyTouMode(false, true);
            SelectTouRow(qint32(touNo), true);
            failed = false;
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("ReadTouByNumber"), QStringLiteral("エラー情報")); });
    return failed;
}

// Loads a building chosen by its number in code, from a list row or at opening, rather than typed
// by the user. It fills the form only; callers refresh the members and apply the mode themselves.
void fTouMast::LoadTouData(qint32 touNo)
{
    Err::Catch(
        [&] {
            // Shown whatever its kind: only the load by a typed number checks it.
            const cTouStore::Loaded loaded = cTouStore::Load(touNo);
            if (loaded.found == Store::Found::No) {
                Prompt::MsgBox(QStringLiteral("指定の棟データが見つかりません。"), Mb::Critical,
                               QStringLiteral("棟検索エラー"));
                return;
            }
            ShowStoredTou(touNo, loaded.record, true);
        },
        [this](const TvError &e) {
            LockFieldEvents(false);
            ShowError(e, QStringLiteral("LoadTouData"), QStringLiteral("エラー情報"));
        });
}

// Puts a stored building into the form and from there into the boxes. fromList says that txtTouNo
// does not hold the number yet, so it is written to the form first, and the photo slots are
// refreshed as well.
void fTouMast::ShowStoredTou(qint32 touNo, const cTouStore::Stored &stored, bool fromList)
{
    Collect();
    if (fromList)
        m_s.form.SetText(txtTouNo, QString::number(touNo));
    TouSave::KeepRead(m_s.form, touNo, stored.row.values);
    const TouRow row = stored.row.Row();
    LockFieldEvents(true);
    // If the row cannot be shown in full, mNoRecordShown stays true, and ChangeTouMode then leaves
    // edit mode without a change check. The summary and the boxes are still refreshed.
    m_s.form.mNoRecordShown = !Err::Catch([&] { TouRecord::ShowTouRecord(m_s.form, row, true); },
                                          [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::Exclamation); });
    TouRecord::ShowTouSummary(m_s.form, stored.figures);
    Refresh();
    if (fromList)
        RefreshPhotoSlots();
    LockFieldEvents(false);
}

// Each condition must pass before the next is tried: access right, a number in the box, the
// confirmation, then the password unless the setting is 1. The confirmation has "No" as its
// default button.
void fTouMast::pbDelete_Click()
{
    const QString title = QStringLiteral("棟情報削除");
    ITouSession *session = TouNeighbours().session;
    if (session && !session->CheckFormAccessAuthority()) {
        Prompt::MsgBox(QStringLiteral("削除する権限がありません。"), Mb::Critical, title);
        return;
    }
    const QString touText = As<QLineEdit>(txtTouNo)->text();
    if (touText.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("棟番号が未設定です！！"), Mb::Critical, title);
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("選択された棟情報を削除します。\nよろしいですか？"),
                       Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, title) != Mb::Yes)
        return;
    if (m_s.settings.DeletePassword != 1 && session && !session->ShowPasswordInput(0))
        return;
    Hourglass wait;
    const qint32 touNo = qint32(Vb::NumberOf(touText));
    Err::Catch(
        [&] {
            // The list position is noted while the row still exists; after the delete it could not
            // be found any more.
            m_listPane->KeepRow();
            const Store::Deleted deleted = cTouStore::Delete(touNo, m_s.form.mPhotoKokaiRecord, Clock::Now());
            // A building that was not found gets a message. Any other result short of Done ends
            // quietly, with the record still shown.
            if (deleted == Store::Deleted::No)
                Prompt::MsgBox(QStringLiteral("棟番号が違います！！"), Mb::Critical, title);
            if (deleted != Store::Deleted::Done)
                return;
            for (int i = 4; i <= 8; ++i)
                W(picGazou(i))->setEnabled(false);
            m_s.form.mInputMode = 0;
            // The position is stored before and restored after ChangeTouMode, because new mode
            // reloads the building list.
            StoreCursorPosition(0);
            ChangeTouMode(true, true);
            RestoreCursorPosition(0);
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("pbDelete_Click")); });
}

// Checks and saves the form, then brings the boxes and both lists up to date. Nothing after the
// save can undo it, so the later steps run in an error handler of their own.
void fTouMast::pbSave_Click()
{
    // The press took the focus from a drop-down whose text was refused: nothing is registered while the box holds
    // something other than what is shown.
    if (m_editors && m_editors->DropDownRefused())
        return;
    // Every way out enables the button again.
    struct Reenable
    {
        QWidget *button;
        // A destructor does this, so early returns and exceptions are covered without a line at
        // each exit.
        ~Reenable() { button->setEnabled(true); }
    } reenable{W(pbOperator(2))};
    reenable.button->setEnabled(false);
    ITouSession *session = TouNeighbours().session;
    if (session && !session->CheckFormAccessAuthority()) {
        Prompt::MsgBox(QStringLiteral("登録する権限がありません。"), Mb::Critical, QStringLiteral("棟管理情報"));
        return;
    }
    Collect();
    // The check works on the form and may change the building date there. The two date boxes are
    // written back before the result is tested, so they show the form's text even when -1 stops
    // the save.
    const int dateCheck = TouSave::CheckFields(m_s.form, true);
    for (TouCtl::Control box : {txtTikuY, txtTikuM})
        SetBoxText(W(box), m_s.form.Text(box));
    if (dateCheck == -1)
        return;
    Hourglass wait;
    const bool isNew = m_s.form.mInputMode == 0;
    const QString numberBox = txtTouNo;
    if (isNew) {
        const cEstNeighbours &n = EstNeighbours();
        if (n.sideWindows)
            n.sideWindows->UnloadTagSupport();
    }
    if (isNew || !m_s.form.Text(numberBox).isEmpty())
        m_listPane->KeepRow();
    // The ribbons 4 to 8 go to positions 0 to 4, so spHP(6) is found at ribbons[2].
    std::array<bool, 5> ribbons{};
    for (int i = 4; i <= 8; ++i)
        ribbons[std::size_t(i - 4)] = As<cRibbon>(spHP(i))->Value();
    // Starts as Refused, so an exception during the save is treated as not saved.
    Store::Saved saved = Store::Saved::Refused;
    Err::Catch([&] { saved = cTouStore::Save(m_s.form, *m_s.members, ribbons, Clock::Now()); },
               [](const TvError &e) { ShowError(e, QStringLiteral("pbSave_Click")); });
    // Save is given the form itself, and the number is read back from it below; the box is brought
    // into line whatever the outcome.
    SetBoxText(W(numberBox), m_s.form.Text(numberBox));
    // After a failed save the building list is read again, so that it shows what is stored; the
    // entries stay in the boxes.
    if (saved == Store::Saved::Failed)
        ReloadTouList();
    if (saved != Store::Saved::Done)
        return;
    // The data is saved; an error from here on leaves it in place.
    Err::Catch(
        [&] {
            qint32 touNo = qint32(Vb::NumberOf(m_s.form.Text(numberBox)));
            RefreshBukkenList(touNo);
            Collect();
            TouFields::ShowWrittenTexts(m_s.form);
            TouRecord::ShowTouSummary(m_s.form, cTouStore::Figures(touNo));
            LockFieldEvents(true);
            Refresh();
            LockFieldEvents(false);
            // Both cursor calls have to be given the same value: 1 after a new building, 2 after a
            // change.
            const int mode = isNew ? 1 : 2;
            StoreCursorPosition(mode);
            // mInputMode is still 0 after saving a new building, so this clears the fields for the
            // next one and reloads the lists through ApplyKind. A changed building stays on screen
            // and only the building list is reloaded.
            if (isNew)
                ApplyTouMode(true, true);
            else
                ReloadTouList();
            RestoreCursorPosition(mode);
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("pbSave_Click")); });
}

// Stamps the stored building first and then reads it back, so the boxes and the member list show
// the stamped row. The cursor is stored and restored around the reload.
void fTouMast::UpdateDate(qint32 touNo, qint32 imageNo, const QString &action)
{
    TouSave::StampTou(touNo, imageNo, action, Clock::Now());
    StoreCursorPosition(2);
    LoadTouData(touNo);
    RefreshBukkenList(touNo);
    RestoreCursorPosition(2);
}

void fTouMast::RefreshPhotoSlots()
{
    m_slots->RefreshPhotoSlots();
}

// ---------------------------------------------------------------------------------------------------------------
// The building list

void fTouMast::ReloadTouList()
{
    Hourglass wait;
    gTouListQuery.SQL = TouTables::TouListSql(m_s.form.mSyubetu);
    // Drops any filter and returns to ascending building numbers, so a reload does not keep the
    // user's last search or sort.
    gTouListQuery.Where.clear();
    gTouListQuery.Order = QStringLiteral("棟番号 ASC");
    DBQuery_SearchTou(QString(), QString(), gTouListQuery.Order);
}

// The user's change of kind, with the question about unsaved entries. It always ends in new mode,
// because the record on screen belongs to the old kind.
void fTouMast::cmbSyubetu_Click(int index)
{
    if (index == m_s.form.mSyubetu)
        return;
    if (IsTouChanged(m_s.form.mInputMode != 0)) {
        show();
        raise();
        if (!TouChanged::AskDiscard(QStringLiteral("物件情報が変更されています。"))) {
            // The combo already shows the new kind, so it is set back to the old one under the
            // lock, which keeps this handler from running for it.
            m_kindLock = true;
            As<QComboBox>(cmbSyubetu)->setCurrentIndex(m_s.form.mSyubetu);
            m_kindLock = false;
            return;
        }
    }
    // Read by Unload, which then builds the caller's list query for the new kind instead of
    // repeating the old one.
    m_s.form.mSyubetuChange = true;
    m_s.form.mSyubetu = index;
    m_s.sql.SetSyubetu(index);
    gTouListQuery.SQL = TouTables::TouListSql(index);
    DBQuery_SearchTou(QString(), QString(), QString());
    m_s.form.mInputMode = 0;
    // Applied directly, not through ChangeTouMode, because the question about changes has already
    // been answered above.
    ApplyTouMode(false, true);
}

// Opens the building of the row. Row 0 is the heading, so a list with one row is empty and valid
// rows start at 1.
void fTouMast::VSFlexGrid2_DblClick(int row)
{
    if (!m_list->Query() || m_list->Rows() <= 1 || row < 1 || row >= m_list->Rows())
        return;
    Err::Catch(
        [&] {
            const int c = m_list->ColIndex(QStringLiteral("棟番号"));
            const qint32 touNo = qint32(Vb::NumberOf(m_list->CellValue(row, c)));
            cTouForm &f = m_s.form;
            // New mode is always checked; edit mode is checked only while a record is shown, since
            // a wait for a number holds nothing to lose.
            if ((f.mInputMode == 0 || !f.mNoRecordShown) && IsTouChanged(f.mInputMode != 0) &&
                !TouChanged::AskDiscard(QStringLiteral("棟物件情報が変更されています。"))) {
                // The double click moved the selection, so on a refusal it goes back to the
                // building whose number is in the box.
                SelectTouRow(qint32(Vb::NumberOf(As<QLineEdit>(txtTouNo)->text())), false);
                return;
            }
            LoadTouData(touNo);
            m_s.members->Refill(touNo);
            m_memberPane->ApplyFilterFromRibbons();
            DBQuery_Search(m_s.members->Query(m_s.sql, false), m_s.sql.Items(), m_s.sql.Order());
            f.mInputMode = 1;
            // Comes last, because the load has put the number into txtTouNo and its presence
            // decides that the fields open for editing.
            ApplyTouMode(false, true);
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("VSFlexGrid2_DblClick")); });
}

// Reloads both lists and keeps the cursor. With no member row current, only the building list is
// read again.
void fTouMast::popMenu_Refresh()
{
    StoreCursorPosition(1);
    ReloadTouList();
    if (m_members->Rows() <= 1 || m_members->Row() < 1) {
        RestoreCursorPosition(1);
        return;
    }
    Err::Catch(
        [&] {
            m_s.members->TakeListNames();
            // Every member row, excluded members and hidden classes too, until the list is next loaded.
            m_s.sql.SetQuery(m_s.members->AllRowsQuery());
            DBQuery_Search(m_s.sql.Query(), m_s.sql.Items(), m_s.sql.Order());
            RestoreCursorPosition(1);
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("popMenu_Refresh")); });
}

// ---------------------------------------------------------------------------------------------------------------
// The member list

void fTouMast::RefreshBukkenList(qint32 &touNo)
{
    // The argument works both ways: 0 is replaced by the number in txtTouNo, and the caller gets
    // that number back. With 123 in the box, 0 becomes 123; with an empty box it stays 0.
    if (touNo == 0) {
        const QString t = As<QLineEdit>(txtTouNo)->text();
        touNo = t.isEmpty() ? 0 : qint32(Vb::NumberOf(t));
    }
    Err::Catch(
        [&] {
            Hourglass wait;
            m_s.members->Refill(touNo);
            m_memberPane->ApplyFilterFromRibbons();
            DBQuery_Search(m_s.members->Query(m_s.sql, false), m_s.sql.Items(), m_s.sql.Order());
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("RefreshBukkenList"), QStringLiteral("エラー情報")); });
    // Outside the Catch, so the building's row is selected even when the member list could not be
    // loaded.
    SelectTouRow(touNo, false);
}

// A ribbon that leaves the filter alone only switches the columns. Otherwise the new source index
// has to be set before the query is built from m_s.sql, and the columns are switched after the
// rows have arrived.
void fTouMast::rbnChange_Click(int index)
{
    if (!cTouMembers::RibbonChangesFilter(index, m_s.sql.SourceIndex())) {
        DBQuery_Change(index);
        return;
    }
    Hourglass wait;
    m_s.sql.SetSourceIndex(cTouMembers::FilterIndexOfRibbon(index));
    DBQuery_Search(m_s.members->Query(m_s.sql, true), m_s.sql.Items(), m_s.sql.Order());
    DBQuery_Change(index);
}

// Opens a member property, and only from its code or number column. The number is read from 物件番号
// in both cases, because the code column holds another value.
void fTouMast::VSFlexGrid1_DblClick(int row, int col)
{
    if (m_members->Rows() <= 1 || row < 1 || row >= m_members->Rows())
        return;
    const QString key = m_members->ColKey(col);
    if (key == u"選択" || (key != u"物件コード" && key != u"物件番号"))
        return;
    const Store::Key n =
        Store::Key(Vb::NumberOf(m_members->CellValue(row, m_members->ColIndex(QStringLiteral("物件番号")))));
    // Remembered for Check_Est_Status, which refreshes this property's row afterwards.
    m_openedBukkenNo = n;
    cTouStore::BukkenStatus status;
    if (!Err::Catch([&] { status = cTouStore::MemberStatus(n); },
                    [](const TvError &e) { ShowError(e, QStringLiteral("VSFlexGrid1_DblClick")); }))
        return;
    // The property is looked up in the store again, since it may have been deleted after the list
    // was filled. The message names it by number or by code, whichever gBCodeMode selects.
    if (!status.found) {
        const int c = m_members->ColIndex(gBCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード"));
        Prompt::MsgBox(m_members->TextMatrix(row, c) + QStringLiteral("は「削除」されています！！"), Mb::Critical,
                       QStringLiteral("物件データチェック"));
        return;
    }
    if (!cEstStore::IsKind(status.syubetu)) {
        cEstStore::TellBadKind(QStringLiteral("物件データチェック"));
        return;
    }
    // -1 stands for not shown, and it also remains when no entry is set to show the property.
    qint32 id = -1;
    {
        Hourglass wait;
        const cDisabledWindow busy(this);
        // The property master through its contract entry, which the program's wiring sets.
        if (const auto &show = TouNeighbours().ShowSingle)
            id = show(n, this);
    }
    // A property that could not be shown leaves this window in view.
    if (id != -1)
        hide();
}

void fTouMast::pbBukkenOut_Click()
{
    if (m_members->Rows() > 1)
        DelBukken();
}

// Hands the member filter to the property search and hides this window. The hits come back through
// AppendBukken.
void fTouMast::pbSearch_Click()
{
    const auto &showSearch = TouNeighbours().ShowSearch;
    if (!showSearch)
        return;
    Err::Catch(
        [&] {
            {
                Hourglass wait;
                // The search lists its hits in the member list's layout.
                m_memberPane->RemoveFlagColumns();
                mVSFlex::SaveGridLayout(Section(true), *m_members, Code(true));
                m_s.sql.SetSyubetu(m_s.form.mSyubetu);
                m_s.sql.SetSourceIndex(0);
                m_s.sql.SetDefaultItem(QStringLiteral("物件番号"));
                m_s.sql.QueryClassOn(m_s.sql.SourceQuery(QStringLiteral("lst0")));
                IEstSearchWindow::Request r;
                r.callerHandle = qint32(winId());
                r.sourceIndex = m_s.sql.SourceIndex();
                r.syubetu = m_s.form.mSyubetu;
                // The search gets a pointer to this window's own filter, not a copy, so changes
                // made there are seen here. AppendBukken therefore sets the items and the order
                // again from the stored settings.
                r.query = &m_s.sql;
                // Only the state of the entries and the texts of the question are passed on; this
                // method does not ask the question itself.
                r.controlChanged = IsTouChanged(m_s.form.mInputMode != 0);
                r.messagePrompt = QStringLiteral("物件情報が変更されています。\r\n"
                                                 "このまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                                 "操作を中止する場合は「いいえ」をクリックしてください。");
                r.messageTitle = QStringLiteral("変更内容未登録");
                showSearch(r);
            }
            // The search's close shows the window again (ShowCaller).
            hide();
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("pbSearch_Click")); });
}

void fTouMast::ShowCaller()
{
    show();
    raise();
    activateWindow();
}

// Takes the properties chosen in the search into the building shown. If the kind was changed
// there, this window changes to it first, in new mode, and the numbers are added after that.
void fTouMast::AppendBukken(const QList<qint32> &numbers)
{
    Err::Catch(
        [&] {
            int kind = 0;
            if (IEstSearchWindow *search = EstNeighbours().search; search && search->TakeSyubetuChange(kind)) {
                m_s.form.mSyubetu = kind;
                m_s.sql.SetSyubetu(kind);
                m_kindLock = true;
                As<QComboBox>(cmbSyubetu)->setCurrentIndex(kind);
                m_kindLock = false;
                ApplyKind();
                m_s.form.mInputMode = 0;
                ApplyTouMode(false, true);
            }
            // Read after a possible change of kind, since that applies new mode and the number
            // from before it may no longer hold.
            const qint32 shown = qint32(Vb::NumberOf(As<QLineEdit>(txtTouNo)->text()));
            const int taken = m_s.members->Include(numbers, shown);
            // The message appears only when none of the numbers could be taken. With three chosen
            // and one accepted, the other two are left out without a word.
            if (!numbers.isEmpty() && taken == 0)
                Prompt::MsgBox(QStringLiteral("選択した物件は、他の棟に追加されているため\n追加出来ませんでした。"),
                               Mb::Exclamation, QStringLiteral("物件追加"));
            const MastSortSetting &s = gTouSortSettings.at(std::size_t(m_s.form.mSyubetu));
            m_s.sql.SetItems(s.Items);
            m_s.sql.SetOrder(s.Order);
            m_memberPane->ReloadMembers();
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("AppendBukken")); });
}

// Fills the building's fields from a member property. In edit mode the user confirms first, with
// "No" as the default; a new building is filled without a question.
void fTouMast::popMenu_ReflectTou_Click()
{
    if (m_members->Rows() <= 1)
        return;
    Err::Catch(
        [&] {
            // Without a current row the first member is used.
            const int row = std::max(1, m_members->Row());
            const qint64 n =
                qint64(Vb::NumberOf(m_members->CellValue(row, m_members->ColIndex(QStringLiteral("物件番号")))));
            if (m_s.form.mInputMode == 1 &&
                Prompt::MsgBox(
                    QStringLiteral("物件番号【") + QString::number(n) +
                        QStringLiteral("】のデータを棟のデータとして反映させます。\n"
                                       "棟データが既に入力済みの場合は上書きされてしまいます。\nよろしいですか？"),
                    Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("棟データ変更確認")) != Mb::Yes)
                return;
            const cTouStore::LoadedMember member = cTouStore::LoadMember(*m_s.members, Store::Key(n));
            if (member.found != Store::Found::Yes)
                return;
            // The boxes are collected first, so fields that the property does not supply keep what
            // was typed when Refresh writes the form back.
            Collect();
            const TouRow rowOf = member.record.Row();
            LockFieldEvents(true);
            Err::Catch([&] { TouRecord::ShowTouRecord(m_s.form, rowOf, false); },
                       [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::Exclamation); });
            Refresh();
            LockFieldEvents(false);
            SetInputState(0);
            // SetInputState has opened all stations, so those the property left empty are closed
            // again.
            DisableStations(true);
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("popMenuBukken_Click")); });
}

// Brings one member up to date after it was open in the property window: its row is replaced, the
// list is queried again with the stored order, and the building's figures are recomputed. Collect
// and Refresh around the figures keep unsaved entries.
void fTouMast::Check_Est_Status()
{
    Err::Catch(
        [&] {
            m_s.members->Replace(m_openedBukkenNo, As<QComboBox>(cmbSyubetu)->currentIndex());
            m_memberPane->ApplyFilterFromRibbons();
            const MastSortSetting &s = gTouSortSettings.at(std::size_t(m_s.form.mSyubetu));
            m_s.sql.SetItems(s.Items);
            m_s.sql.SetOrder(s.Order);
            DBQuery_Search(m_s.members->Query(m_s.sql, true), m_s.sql.Items(), m_s.sql.Order());
            Collect();
            TouRecord::ShowTouSummary(m_s.form, cTouStore::Figures(qint32(Vb::NumberOf(m_s.form.Text(txtTouNo)))));
            Refresh();
            const int c = m_members->ColIndex(QStringLiteral("物件番号"));
            // The query has rebuilt the list, so the row is searched by number again. If the
            // filter no longer lets the property through, nothing is selected.
            const int row = c > 0 ? m_members->FindRow(QString::number(m_openedBukkenNo), 1, c, false, true) : -1;
            if (row > 0) {
                m_members->SelectRow(row);
                m_members->SetTopRow(row);
            }
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("Check_Est_Status")); });
}

// ---------------------------------------------------------------------------------------------------------------
// Panes

int fTouMast::FooterMinimum() const
{
    return W(frButton(1))->sizeHint().height();
}

// The main pane has to show the kind combo and the member bar. With the combo's bottom at 40 and a
// bar 30 high, the minimum is 40 + 2 + 30 = 72 pixels.
int fTouMast::MainMinimum() const
{
    QWidget *kind = W(cmbSyubetu);
    return kind->geometry().bottom() + 2 + W(frButton(0))->sizeHint().height();
}

// Sets the footer to its normal height (0) or its minimum (1), or the main pane to its minimum
// (2). While the size lock is pressed nothing moves, and that includes the calls made by
// ApplyTouMode.
void fTouMast::pbSizeButton_Click(int index)
{
    if (As<cRibbon>(rbnSizeLock)->Value())
        return;
    switch (index) {
    case 2:
        m_splitter->SetPaneHeight(QStringLiteral("main"), MainMinimum());
        m_footerState = 2;
        break;
    case 1:
        m_splitter->SetPaneHeight(QStringLiteral("footer"), FooterMinimum());
        m_footerState = 1;
        break;
    case 0:
        // A normal height of 0 means none is known yet, so the panes stay as they are.
        if (m_footerNormalHeight == 0)
            return;
        // Turns the kept value back into pixels: 3000 with a unit of 15 gives 200. The lower bound
        // of 1 prevents a division by zero.
        m_splitter->SetPaneHeight(QStringLiteral("footer"), m_footerNormalHeight / std::max<int>(1, gPixelUnit));
        m_footerState = 0;
        break;
    default:
        break;
    }
}

// A stored height below the height of the button bar is raised to it. Both sides of the comparison
// are in gPixelUnit multiples, so the minimum is multiplied first.
void fTouMast::RestorePaneLayout()
{
    const int minimum = FooterMinimum() * gPixelUnit;
    m_footerNormalHeight = m_s.settings.PanelHeight > minimum ? m_s.settings.PanelHeight : minimum;
    As<cRibbon>(rbnSizeLock)->SetValueQuiet(m_s.settings.PanelPin);
    m_splitter->SetPaneHeight(QStringLiteral("footer"), m_footerNormalHeight / std::max<int>(1, gPixelUnit));
}

void fTouMast::LayoutPanes()
{
    // The bars lay their contents out themselves; the pop-out boxes follow the record.
    if (QWidget *close = W(pbOperator(4)))
        close->raise();
}

void fTouMast::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resizes while the window opens or closes do not come from the user and must not replace the
    // normal height.
    if (!m_loaded || m_unloaded)
        return;
    m_footerNormalHeight = m_splitter->PaneHeight(QStringLiteral("footer")) * gPixelUnit;
}

// Puts one list back to its initial columns and saves that as the new layout: index 0 is the
// building list, any other value the member list.
void fTouMast::pbInitialize_Click(int index)
{
    const QString what = index == 0 ? QStringLiteral("棟") : QStringLiteral("物件");
    if (Prompt::MsgBox(what + QStringLiteral("一覧の列幅、項目位置を全て初期状態に戻します。\nよろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, what + QStringLiteral("一覧初期化")) != Mb::Yes)
        return;
    Hourglass wait;
    Err::Catch(
        [&] {
            cGridView &grid = index == 0 ? *m_list : *m_members;
            const bool members = index != 0;
            mVSFlex::LoadGridLayout(Section(members), grid, Code(members), true, true);
            // Reloading the layout can bring the flag columns back, so they are removed before the
            // layout is saved.
            if (members)
                m_memberPane->RemoveFlagColumns();
            mVSFlex::SaveGridLayout(Section(members), grid, Code(members));
            mVSFlex::SaveColumnAlign(Section(members), grid, Code(members));
            // Done after the save, so the move of the 選択 column to the front affects the grid on
            // screen and not the stored layout.
            if (members)
                if (const int c = grid.ColIndex(QStringLiteral("選択")); c > 0)
                    grid.MoveColumn(c, 1);
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("pbInitialize_Click")); });
}
