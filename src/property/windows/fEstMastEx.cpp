/*
 * Runs the property master window in three forms set by MasterCallType: 0 is the list window, 1 a
 * single property for editing, 2 a single property for reading. build creates the panes and
 * helpers, Load fills and sizes them, and Unload stores the settings and lets go of the rest. The
 * helpers share the form state in m_s; code changes that state and Refresh pushes it to the
 * controls. User commands first end the open field editor, and an editor that refuses stops the
 * command.
 */
#include "property/windows/fEstMastEx.h"
#include "property/windows/cEstMediaSlots.h"

#include "core/AppContext.h"
#include "core/BgrColor.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/VbCompat.h"
#include "core/WindowIds.h"
#include "core/cWaitCursor.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cRecordset.h"
#include "data/mPagedList.h"
#include "data/mShellTv.h"
#include "outside/cPlanRoomDraw.h"
#include "property/EstFormTables.h"
#include "property/EstUnsaved.h"
#include "property/cEstImageCatalogue.h"
#include "property/cEstLoad.h"
#include "property/cEstModes.h"
#include "property/cEstModified.h"
#include "property/cEstSettings.h"
#include "property/cEstStore.h"
#include "property/windows/cEstBinder.h"
#include "property/windows/cEstCommands.h"
#include "property/windows/cEstDetailEditors.h"
#include "property/windows/cEstFieldEditors.h"
#include "property/windows/cEstList.h"
#include "property/windows/cEstPanes.h"
#include "property/windows/dOrderChg.h"
#include "property/windows/dTagSupport.h"
#include "property/windows/fPlanMast.h"
#include "ui/ButtonKeys.h"
#include "ui/ByteLimit.h"
#include "ui/SysLibForms.h"
#include "ui/SysLibUi.h"
#include "ui/cComboDownKey.h"
#include "ui/cEvents.h"
#include "ui/cGridView.h"
#include "ui/cOFTextHelper.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"
#include "ui/cTabOrder.h"
#include "ui/cVFCheckGrid.h"
#include "ui/cViewPort.h"
#include "ui/mShellTvControls.h"
#include "ui/mShellTvWindows.h"
#include "ui/mVSFlex.h"
#include "ui/mWin32ApiWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("物件マスタ");
const QString kReadTitle = QStringLiteral("物件情報読込み");
constexpr int kMainMinPx = 56;
// The least height of the list pane in the list window. Single windows use 0 instead, so their
// list pane can fold away.
constexpr int kListMinPx = 32;

// The long single-line boxes and their overflow boxes.
const std::pair<EstCtl::Control, EstCtl::Control> kOverflowPairs[] = {
    {EstCtl::txtTokki, EstCtl::txtOFTokki},         {EstCtl::txtBikou, EstCtl::txtOFBikou},
    {EstCtl::txtTokusyoku, EstCtl::txtOFTokusyoku}, {EstCtl::txtWebComm, EstCtl::txtOFWebComm},
    {EstCtl::txtMobComm, EstCtl::txtOFMobComm},     {EstCtl::txtMemo, EstCtl::txtOFMemo}};

// The window's id, unique in the process and between its window classes.
qint32 NewHandle()
{
    return WindowIds::Take();
}

} // namespace

// Creates the controls only. Until Load has run m_loaded stays false, and resizeEvent and
// closeEvent then skip the work that needs the helpers Load creates.
fEstMastEx::fEstMastEx(QWidget *parent) : QWidget(parent, Qt::Window), m_handle(NewHandle())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("fEstMastEx"));
    setWindowTitle(kCaption);
    build();
}

fEstMastEx::~fEstMastEx()
{
    // Enabled again while the window's parts still stand, not after they are gone.
    m_disabled.reset();
    WindowIds::Release(m_handle);
}

template <> void cSingleWindow<fEstMastEx>::BringForward(fEstMastEx &w)
{
    w.ShowWindow();
}

// Reports failure when the window was unloaded while it was still loading, which can happen
// because Load handles pending events.
template <> bool cSingleWindow<fEstMastEx>::Load(fEstMastEx &w)
{
    w.Load();
    return !w.m_unloaded;
}

void fEstMastEx::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_splitter = new cSplitter(this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    outer->addWidget(m_splitter, 1);

    m_bar = new cEstOperatorBar(m_w, m_splitter);
    m_viewport = new cViewPort(m_splitter);
    m_w.Add(EstCtl::VSViewPort1, m_viewport);
    auto *detail = new cEstDetail(m_w, m_viewport);
    m_viewport->SetContent(detail);
    m_list = new cEstListPane(m_w, m_splitter);
    // These pane names are the keys for later height calls: "menu" is the fixed operator bar,
    // "main" the detail, "sub" the list.
    m_splitter->AddPane(QStringLiteral("menu"), m_bar);
    m_splitter->AddPane(QStringLiteral("main"), m_viewport);
    m_splitter->AddPane(QStringLiteral("sub"), m_list);
    m_splitter->SetFixedPaneHeight(QStringLiteral("menu"), cEstOperatorBar::kHeight);
    m_statusBar = cEstList::MakeStatusBar(this, m_w);
    outer->addWidget(m_statusBar);
    m_listCtl = new cEstList(m_w, m_s, *this, m_list->Grid(), m_statusBar);
    connect(m_splitter, &cSplitter::Resized, this, [this] { LayoutPanes(); });
    connect(m_splitter, &cSplitter::UserMoved, this, [this] { RememberListHeight(); });

    // The floating lists and the overflow boxes sit on the window itself, above the detail.
    for (QWidget *f : detail->FloatingWidgets()) {
        f->setParent(this);
        f->hide();
    }

    m_ofgSyubetu = new cVFCheckGrid(this);
    m_ofgTokusyoku = new cVFCheckGrid(this);
    // A tick by hand is drawn by the grid itself: the refresh after it must not rebuild the grid (and lose its
    // cursor). Connected first, ahead of the lists' own handlers.
    connect(m_ofgSyubetu, &cVFCheckGrid::ItemChecked, this,
            [this](QString &, bool &) { m_drawnCodes[0] = m_s.form.ofgSyubetu.CheckCode(); });
    connect(m_ofgTokusyoku, &cVFCheckGrid::ItemChecked, this,
            [this](QString &, bool &) { m_drawnCodes[1] = m_s.form.ofgTokusyoku.CheckCode(); });

    // The commands are built first, the binder's callbacks are set before Bind, and the commands
    // are connected last. Keep this order when adding a helper.
    m_commands = std::make_unique<cEstCommands>(m_w, m_s, *this);
    m_commands->Build();
    m_binder = std::make_unique<cEstBinder>(m_s.form, m_w);
    m_binder->RibbonClick = [this](const QString &name, bool &value) { OnRibbon(name, value); };
    m_binder->UserChanged = [this](const QString &name) { OnUserChange(name); };
    m_binder->Bind();
    m_commands->Connect();
    m_commands->ShowListMenu = [this] { m_listCtl->ShowListMenu(); };
    m_listCtl->ShowOrderDialog = [](cGridView *grid) {
        dOrderChg dialog;
        return dialog.ShowDlg(grid);
    };
    m_commands->ShowPlanDialog = [](QWidget *owner) {
        fPlanMast dialog;
        return dialog.ShowDlg(owner);
    };

    // A button the window lacks comes back as null and is passed over, so gaps in the numbering do
    // no harm.
    for (int i = 0; i < 13; ++i)
        if (auto *b = m_w.As<QPushButton>(EstCtl::pbOperator(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { pbOperator_Click(i); });
    for (int i = 0; i < 3; ++i) {
        if (auto *b = m_w.As<QPushButton>(EstCtl::pbSizeButton(i)))
            connect(b, &QPushButton::clicked, this, [this, i] {
                // A field editor that will not end, for example over its input, leaves the pane
                // heights as they are.
                if (m_editors->EndEdit())
                    pbSizeButton_Click(i);
            });
        // The ribbon hands its new value by reference, so rbnSelect_Click can refuse the change by
        // writing the value back.
        if (auto *r = m_w.As<cRibbon>(EstCtl::rbnSelect(i)))
            connect(r, &cRibbon::Click, this, [this, i](bool &value) { rbnSelect_Click(i, value); });
    }
    m_focusWatch.Start(this, [this](QWidget *, QWidget *now) { FocusMovedTo(now); });
    // タグキー: the tag window for the PC (0) or mobile (1) web comment.
    for (int i = 0; i < 2; ++i)
        if (auto *b = m_w.As<QPushButton>(EstCtl::pbTagCall(i)))
            connect(b, &QPushButton::clicked, this, [this, i] {
                auto *box = m_w.As<QLineEdit>(i == 0 ? EstCtl::txtWebComm : EstCtl::txtMobComm);
                if (!box)
                    return;
                // A long comment hands the focus on to its overflow box, and the box it leaves drops its
                // selection: the tags go round what the user had selected.
                const int start = box->selectionStart();
                const int length = int(box->selectedText().size());
                box->setFocus(Qt::OtherFocusReason);
                if (start >= 0 && !box->hasFocus())
                    box->setSelection(start, length);
                dTagSupport::ShowDlg(i, box);
            });
    if (auto *b = m_w.As<QPushButton>(EstCtl::pbRefresh))
        connect(b, &QPushButton::clicked, this, [this] { Command([this] { popMenu_Refresh_Click(); }); });
}

// ---------------------------------------------------------------------------------------------------------------
// Opening

qint32 fEstMastEx::ShowSingle(qint32 number, bool readOnly, IEstOwner *owner)
{
    // Set before Load, which chooses the hidden buttons, the placement slot, the focus hooks and
    // the read-only lock by it.
    m_s.form.MasterCallType = readOnly ? 2 : 1;
    m_owner = owner;
    m_s.ctx.mOwnerHwnd = owner ? 1 : 0;
    Load();
    if (m_unloaded)
        return -1;
    // An owner that finds windows by handle (the broker master) hears of each save.
    if (auto *windows = dynamic_cast<IEstWindows *>(owner))
        m_s.ctx.svc.windows = windows;
    // Stays -1 unless ReadSingle gets to its last step, so a bad number, a failed read and a
    // caught error all end in the same clean-up below.
    qint32 result = -1;
    ReadSingle(number, result);
    if (result == -1) {
        // The window goes whatever stopped the read, so its owner never waits for a window that is left open.
        Unload();
        close();
    }
    return result;
}

// Reads one property into a window that Load has prepared. result is written as the very last
// step, so an error thrown anywhere before it leaves the caller's -1 in place.
void fEstMastEx::ReadSingle(qint32 number, qint32 &result)
{
    if (number <= 0) {
        Prompt::MsgBox(QStringLiteral("物件番号を入力してください！！"), Mb::OKOnly | Mb::Critical, kReadTitle);
        return;
    }
    bool ok = Err::Catch(
        [&] {
            const cEstStore::Loaded loaded = cEstStore::Load(m_s.ctx, number);
            if (loaded.found == Store::Found::No)
                Prompt::MsgBox(QStringLiteral("物件番号が違います！！"), Mb::OKOnly | Mb::Critical, kReadTitle);
            // The callback receives the kind of the property read. mSyubetu is set first, because
            // ApplySyubetu takes the kind from there when it lays out the window.
            if (!cEstLoad::Show(m_s.ctx, loaded, [this](int kind) {
                    m_s.form.mSyubetu = kind;
                    m_s.form.SetListIndex(EstCtl::cmbSyubetu, m_s.form.mSyubetu);
                    ApplySyubetu(-1);
                }))
                return;
            // A single window stays on the kind of its property: the kind box is closed to the
            // user once the record is shown.
            m_s.form.C(EstCtl::cmbSyubetu).Enabled = false;
            if (isMinimized())
                showNormal();
            show();
            // Load left the window in mode 1. Mode 2 marks a stored property, for which
            // CloseWindow asks about changes only if it has a number above 0.
            m_s.form.mEditMode = 2;
            cEstModes::SetupEditMode(m_s.ctx, 0, -1);
            Refresh();
            result = m_handle;
        },
        [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString()); });
    Q_UNUSED(ok);
}

// Has to be called before ShowSingle, because LoadFormSettings copies these values to the source
// line while the window loads.
void fEstMastEx::SetSourceData(const QString &title, const QString &text, bool visible)
{
    m_sourceTitle = title;
    m_sourceText = text;
    m_sourceVisible = visible;
}

// Prepares the window in a fixed order: query state, kind, placement, services, text helpers, tab
// order, editors, picture parts, settings, and then the first layout and display. Several steps
// use objects made by earlier ones, so check what a step reads before moving it.
void fEstMastEx::Load()
{
    m_loaded = true;
    const int callType = m_s.form.MasterCallType;
    // Query set: base statements, source index 0, the list sorted on 物件番号 at last.
    m_s.sql = cSQLStringX();
    m_s.sql.SetSourceIndex(0);
    m_s.sql.SetDefaultItem(QStringLiteral("物件番号"));
    // The shared context points at this window's own query object, so the two must live equally
    // long.
    m_s.ctx.mSQLString = &m_s.sql;
    m_s.ctx.mQueryPrefix = gExpensesRoadMode == 0 ? QStringLiteral("lst") : QStringLiteral("lgt");
    // The list window opens on the kind that the last list window stored as it unloaded. A single
    // window gets its kind later, from the property it reads.
    if (callType == 0)
        m_s.form.mSyubetu = int(gCurrentSyubetu);
    // The slot for the window's saved position: list windows use 1 and single windows 46, so
    // neither moves the other. Unload saves under the same slot.
    m_placementIndex = callType == 0 ? 1 : 46;
    // Kinds 0 to 4 are valid. A value such as 7 brings the message and falls back to 0; the kind
    // table may be empty, so its first name is read only after a check.
    if (m_s.form.mSyubetu < 0 || m_s.form.mSyubetu > 4) {
        const QString name = gKindTable.isEmpty() ? QString() : gKindTable.at(0).種別;
        Prompt::MsgBox(QStringLiteral("種別データが異常です。『") + name + QStringLiteral("』で表示します。"),
                       Mb::OKOnly | Mb::Information, kCaption);
        m_s.form.mSyubetu = 0;
    }
    Err::Catch([] { mShellTv::LoadMasterTables(); },
               [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString()); });

    setMinimumSize(1070, 700);
    SysLib::RestoreFormPosition(this, qint16(m_placementIndex), 1000, 700);
    if (isMinimized())
        showNormal();
    setWindowIcon(QIcon(QStringLiteral(":/property/B.png")));
    const cEstNeighbours &n = EstNeighbours();
    setWindowTitle(n.AddCaptionInfo ? n.AddCaptionInfo(kCaption) : kCaption);

    m_paths = cEstSettingsPaths::Current();
    // Without a rights callback the operator counts as having administrator rights.
    m_s.form.AdminRights = n.AdminRights ? n.AdminRights() : true;
    m_s.ctx.svc.frame = this;
    m_s.ctx.svc.session = n.session;
    // The window owns the catalogue, and the services hold a plain pointer to it.
    m_imageCatalogue = std::make_unique<cEstImageCatalogue>(cImageObject::Program());
    m_s.ctx.svc.images = m_imageCatalogue.get();
    // Called for each row read into the form. Before m_editors exists the row is stored without
    // any refresh, which is why the pointer is tested.
    m_s.ctx.Database_Read = [this](const RecordFields::cStoredRow &row) {
        const int read = m_s.record.Database_Read(row);
        // The fill set the boxes quietly: the captions and values derived from them follow now.
        if (m_editors) {
            Refresh();
            m_editors->AfterFill();
        }
        return read;
    };
    m_s.ctx.IsCtrlKeyDown = [] { return SysLib::IsCtrlKeyDown(); };

    SetupFieldLimits();
    m_ofText = std::make_unique<cOFTextHelper>();
    m_ofText->SetParentForm(this);
    // Locking the form's events also locks the overflow helper, so text filled in by code is not
    // treated there as typing.
    m_s.form.OnEventLock = [this](bool on) { m_ofText->SetEventLock(on); };
    m_s.form.OnCleared = [this] {
        if (m_editors)
            m_editors->ShowTsuboCaptions();
    };
    for (const auto &pair : kOverflowPairs)
        if (auto *f = m_w.As<QLineEdit>(pair.first))
            if (auto *o = m_w.As<QPlainTextEdit>(pair.second))
                m_ofText->AddPair(f, o);
    connect(m_viewport, &cViewPort::ContentMoved, this, [this] { m_ofText->HideAll(); });
    // A press on a long text's caption closes its overflow box.
    for (const auto &[label, field] :
         {std::pair{73, EstCtl::txtTokki}, std::pair{74, EstCtl::txtBikou}, std::pair{77, EstCtl::txtTokusyoku},
          std::pair{78, EstCtl::txtWebComm}, std::pair{79, EstCtl::txtMobComm}})
        if (QWidget *caption = m_w.W(EstCtl::labBukken(label)))
            if (auto *box = m_w.As<QLineEdit>(field))
                m_ofText->AddCaption(caption, box);
    // Typed text of the boxes that refuse | ' [ loses them before it is copied to the overflow box.
    m_ofText->SetFieldChangeHook([this](QLineEdit *field) {
        if (cEstFormState::StripsForbiddenChars(field->objectName())) {
            QString none;
            const QString typed = field->text();
            mShellTv::StripForbiddenInControl(field, none, 0);
            // Typed into the open box, the field's copy back to the box waits until the box's own copy is done.
            QPlainTextEdit *box = m_ofText->OverflowOf(field);
            // The timer is tied to the box, and the field is held in a QPointer, so the delayed
            // copy touches neither one after it is destroyed. The event lock is tested again
            // because it may have been set in the meantime.
            if (field->text() != typed && box && box->isVisible())
                QTimer::singleShot(0, box, [this, box, field = QPointer<QLineEdit>(field)] {
                    if (field && !m_ofText->EventLock())
                        m_ofText->Sync(field, box, true);
                });
        }
    });
    // m_tabOrder is created a few lines below; the handler reads it when Enter is pressed, not
    // now. Key 13 is Enter, and bit 1 stands for Shift.
    m_ofText->SetEnterHandler([this](QWidget *from, bool shift) {
        short key = 13;
        short bits = shift ? 1 : 0;
        m_tabOrder->EnterFocus(from, key, bits);
    });
    // A read-only window gets no focus hooks.
    if (callType != 2)
        SetupFocusHooks(false);
    m_tabOrder = std::make_unique<cTabOrder>();
    m_s.tabOrder = m_tabOrder.get();
    SetupTabOrder();
    m_editors = std::make_unique<cEstFieldEditors>(m_w, m_s, *this);

    m_splitter->SetMinHeight(QStringLiteral("main"), kMainMinPx);
    m_splitter->SetMinHeight(QStringLiteral("sub"), callType == 0 ? kListMinPx : 0);
    // This Tag records the pane preset in force: empty for the remembered list height, 1 for the
    // list at its minimum, 2 for the detail at its minimum. pbSizeButton_Click sets it, and
    // resizeEvent applies it again.
    if (QWidget *sizes = m_w.W(EstCtl::frButton(1)))
        sizes->setProperty("Tag", QString());
    if (QWidget *content = m_viewport->Content()) {
        const QSize design = content->sizeHint();
        m_viewport->SetVirtualSize(design.width() - 10, design.height());
    }

    m_planRoomDraw = std::make_unique<cPlanRoomDraw>();
    // A neighbour may supply its own media slots; otherwise the window's own class is used. Either
    // way m_slots owns the object.
    if (n.MakeMediaSlots)
        m_slots.reset(n.MakeMediaSlots(this));
    else
        m_slots = std::make_unique<cEstMediaSlots>(m_w, m_s, *this);
    // The picture window is optional, so m_pictMast can stay null and each use tests it.
    if (n.MakePictMast)
        m_pictMast.reset(n.MakePictMast(this));
    if (auto *g = m_w.As<cGridView>(EstCtl::fgSyubetu))
        m_ofgSyubetu->SetSourceVSFlexGridL(g);
    if (auto *g = m_w.As<cGridView>(EstCtl::fgTokusyoku)) {
        m_ofgTokusyoku->SetSourceVSFlexGridL(g);
        m_ofgTokusyoku->SetSyncTextBox(m_w.W(EstCtl::txtTokusyoku));
    }
    // Takes references to the overflow helper and the feature grid, so both have to exist by now
    // and outlive it.
    m_details = std::make_unique<cEstDetailEditors>(m_w, m_s, *this, *m_ofText, *m_ofgTokusyoku);
    m_s.ctx.svc.editors = m_details.get();

    // Comes after the media slots and the plan drawing object, because the settings are applied to
    // both.
    LoadFormSettings();
    m_listCtl->Setup();
    if (callType == 2)
        LockForReadOnly();
    if (!m_s.form.AdminRights)
        if (QWidget *b = m_w.W(EstCtl::pbCustom(29)))
            b->hide();

    // In the list window this also runs the first query. It follows LoadFormSettings, which has
    // filled the pick lists and read the settings.
    ApplySyubetu(-1);
    if (callType == 0)
        SearchItemsFileReset();

    Refresh();
    QCoreApplication::processEvents();
    show();
    // The height is kept in twips. In a single window the Tag is empty and converts to 0, so the
    // list pane folds to nothing and is then locked there.
    const int remembered = m_w.W(EstCtl::pbSizeButton(0))->property("Tag").toString().toInt();
    m_splitter->SetPaneHeight(QStringLiteral("sub"), ScreenTwips::ToPixels(remembered));
    if (callType != 0)
        m_splitter->SetHeightLocked(QStringLiteral("sub"), true);
    if (m_slots)
        m_slots->tmrInterval_Timer();
    // A tag that is not empty tells rbnSelect_Click that code is changing the page: it skips the
    // field editors, leaves the focus alone and clears the tag.
    m_tag = QStringLiteral("Load");
    if (auto *page = m_w.As<cRibbon>(EstCtl::rbnSelect(0))) {
        // Released quietly first, so that setting it to true is a real change and runs the click
        // handler, which shows page 0.
        page->SetValueQuiet(false);
        page->SetValue(true);
    }
    // The window starts in mode 1; ReadSingle moves it to mode 2 once a property is shown.
    m_s.form.mEditMode = 1;
    for (int i = 0; i < 11; ++i)
        m_s.form.C(EstCtl::picGazou(i)).Tag.clear();
    cEstModes::SetupEditMode(m_s.ctx, -1, -1);
    Refresh();
}

// Fits the window to the kind in mSyubetu: query, visible controls, item list and check lists.
// With refreshList at -1 the list window also goes back to the base query of that kind and runs
// it; other values change the sort settings alone. Single windows skip the query part.
void fEstMastEx::ApplySyubetu(int refreshList)
{
    cWaitCursor wait;
    const int kind = m_s.form.mSyubetu;
    if (m_s.form.MasterCallType == 0) {
        // The index is held within 0 to 5, so a kind outside that range cannot reach past the
        // settings.
        const MastSortSetting &s = gMastSortSettings.at(std::size_t(qBound(0, kind, 5)));
        m_s.sql.SetItems(s.Items);
        m_s.sql.SetOrder(s.Order.isEmpty() ? QStringLiteral("ASC") : s.Order);
        m_s.sql.SetSyubetu(kind);
        if (refreshList == -1) {
            m_s.sql.SetSourceIndex(0);
            // The query name joins the prefix and the source class: "lst" with class 1 gives
            // "lst1".
            m_s.sql.QueryClassOn(m_s.sql.SourceQuery(m_s.ctx.mQueryPrefix + QString::number(m_s.sql.SourceClass())));
            gMastSortSettings.at(std::size_t(qBound(0, kind, 5))).Query = m_s.sql.Query();
            DBQuery_Search(m_s.sql.MakeQuery(), true, true);
            DBQuery_Change(m_s.sql.SourceClass());
            // The list shows the base query again, so search conditions saved for this window no
            // longer match it and are deleted.
            SearchItemsFileReset();
        }
    }
    ApplyTypeLayout();
    cControlState &syumoku = m_s.form.C(EstCtl::cmbSyumoku);
    // The list starts with a blank entry, which lets the user choose nothing. A kind outside the
    // table gets just this blank.
    syumoku.List = QStringList{QString()};
    if (kind >= 0 && kind < gKindTable.size())
        syumoku.List << gKindTable.at(kind).ランク名称;
    syumoku.Text.clear();
    // Kinds 3 and above count as the second group: kind 2 gives 0, kind 3 gives 1. The flag picks
    // the column count of the first check grid.
    m_tokusenFlag = kind >= 3 ? 1 : 0;
    // The form's lists must be loaded for the new kind before SyncCheckLists copies their items to
    // the grids.
    m_s.form.LoadCheckLists();
    m_ofgSyubetu->SetColumnCount(cEstSettings::CheckColsSyubetu(m_paths, m_tokusenFlag));
    m_ofgTokusyoku->SetColumnCount(cEstSettings::CheckColsTokusyoku(m_paths, kind));
    SyncCheckLists();
    Refresh();
}

// Hands the form's check lists to the grids and notes the codes just drawn, so the Refresh that
// follows finds no difference and does not draw them again.
void fEstMastEx::SyncCheckLists()
{
    m_ofgSyubetu->SetCheckItems(m_s.form.ofgSyubetu.Items());
    m_ofgSyubetu->SetCodeCount(QStringLiteral("200"));
    m_ofgSyubetu->Refresh();
    m_ofgTokusyoku->SetCheckItems(m_s.form.ofgTokusyoku.Items());
    m_ofgTokusyoku->SetCodeCount(QStringLiteral("200"));
    m_ofgTokusyoku->Refresh();
    m_drawnCodes[0] = m_s.form.ofgSyubetu.CheckCode();
    m_drawnCodes[1] = m_s.form.ofgTokusyoku.CheckCode();
}

void fEstMastEx::SearchItemsFileReset()
{
    if (m_s.form.MasterCallType != 0)
        return;
    if (IEstSearchWindow *s = EstNeighbours().search) {
        // The name holds the computer name and the window's handle, so windows on different
        // machines or in one process do not share a file. Computer "PC" with handle 12 gives
        // "PC12EstSrchItems.ini".
        s->SetSearchFilePath(gAppPath + QStringLiteral("B_system/") + gComputerName + QString::number(m_handle) +
                             QStringLiteral("EstSrchItems.ini"));
        s->DeleteSearchItemsFile();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Settings and set-up

void fEstMastEx::FillPickLists()
{
    if (auto *l = m_w.As<QLabel>(EstCtl::labBukken(130)))
        l->setText(gTrainName);
    if (auto *l = m_w.As<QLabel>(EstCtl::labBukken(133)))
        l->setText(gStationName);
    m_s.form.LoadPickLists();
    // A kind beyond the end of the list selects nothing instead of a wrong entry.
    m_s.form.SetListIndex(EstCtl::cmbSyubetu,
                          m_s.form.mSyubetu < m_s.form.C(EstCtl::cmbSyubetu).List.size() ? m_s.form.mSyubetu : -1);
}

// Applies what depends on the call type, the global modes and the stored settings: hidden buttons,
// the source line, pick lists, pane height, list widths and the operator bar. Load calls it once,
// after the helpers it uses exist.
void fEstMastEx::LoadFormSettings()
{
    const int callType = m_s.form.MasterCallType;
    auto hide = [this](const QString &name) {
        if (QWidget *w = m_w.W(name))
            w->hide();
        // The form state is changed along with the widget, so that the two agree when Refresh
        // pushes that state to the controls.
        if (m_s.form.Has(name))
            m_s.form.C(name).Visible = false;
    };
    if (callType != 0) {
        for (int i : {0, 1, 2, 3, 6, 8})
            hide(EstCtl::pbOperator(i));
        // A read-only window loses two more commands and the buttons that open the check lists.
        if (callType == 2) {
            hide(EstCtl::pbOperator(4));
            hide(EstCtl::pbOperator(10));
            for (int i = 0; i < 4; ++i) {
                hide(EstCtl::pbSyubetu(i));
                hide(EstCtl::pbTokusyoku(i));
            }
        }
        auto *title = m_w.As<QLabel>(EstCtl::pnSourceTitle);
        auto *text = m_w.As<QLineEdit>(EstCtl::txtSourceText);
        if (title && text) {
            title->setText(m_sourceTitle);
            text->setText(m_sourceText);
            m_s.form.C(EstCtl::txtSourceText).Text = m_sourceText;
            title->setVisible(m_sourceVisible);
            text->setVisible(m_sourceVisible);
        }
    }
    if (gBCodeMode == 0)
        ShowBukkenCode(false);
    if (gWalkMode == 1)
        ShowTransportTimes(false);
    if (gReinsArea == 3)
        m_s.form.C(EstCtl::pbOperator(6)).Text = QStringLiteral("ふれんず");

    FillPickLists();

    // Panel heights are stored in twips, so the list minimum of 32 pixels is passed in that unit.
    m_s.settings.Read(m_paths, callType, ScreenTwips::FromPixels(kListMinPx));
    m_s.settings.ApplyTo(m_s.ctx);
    // The display switch names the display the settings chose, as its own click would.
    if (auto *media = dynamic_cast<cEstMediaSlots *>(m_slots.get()))
        media->chkButtonImage_Click();
    // Holds the list height in twips that size button 0 returns to. It is empty in single windows,
    // which reads as 0.
    if (QWidget *b = m_w.W(EstCtl::pbSizeButton(0)))
        b->setProperty("Tag", callType == 0 ? QString::number(m_s.settings.PanelHeight) : QString());
    m_planRoomDraw->SetDelay(m_s.settings.PlanDelay);
    m_planRoomDraw->SetTag(m_planRoomDraw->IsInstall() ? QStringLiteral("True") : QStringLiteral("False"));

    m_ofgSyubetu->SetCodeCount(QStringLiteral("200"));
    m_ofgTokusyoku->SetCodeCount(QStringLiteral("200"));

    SizeSuggestionLists();

    auto width = [this](const QString &name) {
        QWidget *w = m_w.W(name);
        return w ? w->width() : 0;
    };
    // Overflow boxes: the width of their box, a fixed height.
    for (const auto &pair : kOverflowPairs)
        if (QWidget *o = m_w.W(pair.second))
            o->resize(width(pair.first), pair.first == EstCtl::txtTokki ? 50 : 100);

    m_s.form.C(EstCtl::rbnDrawView).Checked = m_drawViewMode != 0;
    m_s.form.ResetImageSlots(0);
    for (EstCtl::Control name : {EstCtl::pbThumsList, EstCtl::pbOperator(12)})
        if (QWidget *w = m_w.W(name))
            w->show();

    // Operator bar: each button after the previous one; hidden buttons keep their place.
    struct Place
    {
        int index, gap, width;
    };
    // Each entry gives a button's index, its gap to the previous one and its width. With button 0
    // at x = 0 it ends at 75, buttons 1 and 2 end at 150 and 225, button 3 runs from 233 to 308,
    // and button 4 from 316 to 405. Button 0 keeps its own x, so its gap of -1 is not used.
    static const Place places[] = {{0, -1, 75}, {1, 0, 75}, {2, 0, 75},  {3, 8, 75},
                                   {4, 8, 89},  {6, 8, 93}, {8, 4, 103}, {10, 4, 93}};
    int right = 0;
    for (const Place &p : places) {
        QWidget *b = m_w.W(EstCtl::pbOperator(p.index));
        if (!b)
            continue;
        const int l = p.index == 0 ? b->x() : p.index == 1 ? width(EstCtl::pbOperator(0)) : right + p.gap;
        b->setGeometry(l, b->y(), p.width, b->height());
        right = l + p.width;
    }
    if (QWidget *b = m_w.W(EstCtl::pbOperator(9)))
        b->resize(89, b->height());
}

void fEstMastEx::SizeSuggestionLists()
{
    // Report view without headers, 120 u high, columns lined up with their boxes. Measured again as a list is
    // offered: at the load the detail is not laid out yet and every box stood at the left edge.
    const int u = 1;
    auto width = [this](const QString &name) {
        QWidget *w = m_w.W(name);
        return w ? w->width() : 0;
    };
    // Positions are taken in window coordinates, so boxes that sit in different frames can be
    // subtracted from each other.
    auto left = [this](const QString &name) {
        QWidget *w = m_w.W(name);
        return w ? w->mapTo(this, QPoint(0, 0)).x() : 0;
    };
    auto list = [&](const QString &name, int total, const QList<int> &columns) {
        auto *t = m_w.As<QTreeWidget>(name);
        if (!t)
            return;
        t->setHeaderHidden(true);
        t->setRootIsDecorated(false);
        t->setColumnCount(int(columns.size()));
        for (int i = 0; i < columns.size(); ++i)
            t->setColumnWidth(i, columns.at(i));
        t->resize(total, 120 * u);
    };
    const int twips400 = ScreenTwips::ToPixels(400);
    // A box 200 wide gives a list 220 wide with columns of 200 and 0. A column of width 0 keeps
    // its data in the list without showing it.
    list(EstCtl::lvwBukken, width(EstCtl::txtBukken) + 20, {width(EstCtl::txtBukken), 0});
    list(EstCtl::lvwAddress, width(EstCtl::txtAddress1) + 20, {width(EstCtl::txtAddress1)});
    // A column is as wide as the distance between the left edges of two neighbouring boxes: with
    // the name box at 100 and the telephone box at 260, the first column is 160. The total is the
    // sum of the columns plus 20.
    list(EstCtl::lvwGyousya,
         left(EstCtl::txtGyouEmail(0)) + width(EstCtl::txtGyouEmail(0)) - left(EstCtl::txtGyousya(0)) + 20 +
             width(EstCtl::txtGyouKeitaiTel(0)) + twips400,
         {left(EstCtl::txtGyouTel(0)) - left(EstCtl::txtGyousya(0)),
          left(EstCtl::txtGyouFax(0)) - left(EstCtl::txtGyouTel(0)),
          left(EstCtl::txtGyouEmail(0)) - left(EstCtl::txtGyouFax(0)), width(EstCtl::txtGyouEmail(0)),
          width(EstCtl::txtGyouKeitaiTel(0)) + twips400, 0});
    list(EstCtl::lvwKenpei,
         left(EstCtl::txtYouseki(0)) + width(EstCtl::txtYouseki(0)) - left(EstCtl::txtKenpei(0)) + 20,
         {left(EstCtl::txtYouseki(0)) - left(EstCtl::txtKenpei(0)), width(EstCtl::txtYouseki(0))});
    list(EstCtl::lvwKanri, width(EstCtl::txtKanriCorp) + 20, {width(EstCtl::txtKanriCorp)});
}

void fEstMastEx::SetupFieldLimits()
{
    m_w.ForEach([this](EstCtl::Control c, QWidget *w) {
        const QString &name = c.str();
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // The character limit is opened wide so that the byte limit set next decides, as text
            // may mix characters of different byte lengths.
            e->setMaxLength(32767);
            ByteLimit::Set(e, EstFormTables::FieldWidth(name));
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
            ByteLimit::Set(p, EstFormTables::FieldWidth(name));
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            mWin32Api::SetComboDropDownHeight(c, 16, this);
            cComboDownKey::Install(c);
            // A combo box that only offers its list takes no typed text and needs no limit.
            if (c->isEditable())
                ByteLimit::Set(c, EstFormTables::FieldWidth(name));
        } else if (auto *k = qobject_cast<QCheckBox *>(w)) {
            k->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
    });
}

// Attaches a focus sink to each text box, combo box and list that stands alone. m_focusHooks owns
// the sinks; clearing it first means a second call replaces them and does not double them.
void fEstMastEx::SetupFocusHooks(bool nonLostFocus)
{
    m_focusHooks.clear();
    m_w.ForEach([&](EstCtl::Control ctl, QWidget *w) {
        const QString &name = ctl.str();
        if (name.contains(QLatin1Char('(')))
            return; // array elements colour themselves in their own handlers
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // The second argument is true for fields named in the KeepFocusColour table, or for
            // every field when nonLostFocus is set.
            auto sink =
                SysLib::NewEvents(false, EstFormTables::KeepFocusColour().contains(name) || nonLostFocus, false);
            sink->InitText(e);
            m_focusHooks.push_back(std::move(sink));
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
            auto sink =
                SysLib::NewEvents(false, EstFormTables::KeepFocusColour().contains(name) || nonLostFocus, false);
            sink->InitText(p);
            m_focusHooks.push_back(std::move(sink));
        } else if (auto *c = qobject_cast<QComboBox *>(w); c && ctl != EstCtl::cobClass) {
            auto sink = SysLib::NewEvents(false, nonLostFocus, false);
            sink->InitComb(c);
            m_focusHooks.push_back(std::move(sink));
        } else if (auto *t = qobject_cast<QTreeWidget *>(w)) {
            auto sink = SysLib::NewEvents(false, nonLostFocus, false);
            sink->InitLvw(t);
            m_focusHooks.push_back(std::move(sink));
        }
    });
}

void fEstMastEx::SetupTabOrder()
{
    m_tabOrder->SetTargetForm(this);
    m_tabOrder->ControlTabs(false);
    const int callType = m_s.form.MasterCallType;
    // Every other control a user works gets a tab stop at its place on screen, and no place in the order Enter
    // follows. Ribbons and the bars' buttons take no focus from a click: they take it from Tab alone.
    m_tabOrder->AddNamedOrder(EstFormTables::TabOrder(), EstFormTables::TabOnlyStops(callType),
                              [&](const QString &name) -> QWidget * {
                                  // Controls that the window's own table does not know are looked
                                  // for by object name among its children.
                                  QWidget *w = m_w.W(name);
                                  if (!w)
                                      w = findChild<QWidget *>(name);
                                  // A single window keeps its list pane folded away: nothing in it is on screen.
                                  return w && callType != 0 && m_list->isAncestorOf(w) ? nullptr : w;
                              });
    // Enter presses a button reached by Tab, as a click does.
    ButtonKeys::FocusOnly(this);
}

void fEstMastEx::LockForReadOnly()
{
    // The lock is made in the form state, and the controls follow through Refresh.
    m_s.form.LockForReadOnly();
    Refresh();
}

void fEstMastEx::SetEventLock(bool value)
{
    m_s.form.SetEventLock(value);
}

// Shows or hides controls by kind and call type, then gives the frames their common background. A
// name without a widget in this window is passed over.
void fEstMastEx::ApplyTypeLayout()
{
    const QHash<QString, bool> shown = EstTypeLayout::Visibility(m_s.form.mSyubetu, m_s.form.MasterCallType);
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        if (QWidget *w = m_w.W(it.key()))
            w->setVisible(it.value());
    for (const QStringList *frames : {&EstTypeLayout::FixedFrames(), &EstTypeLayout::GroupFrames()})
        for (const QString &frame : *frames)
            if (QWidget *w = m_w.W(frame))
                cEstBinder::SetBackColor(w, EstTypeLayout::FrameBackColor());
    update();
}

void fEstMastEx::ShowBukkenCode(bool show)
{
    for (const QString &name : EstTypeLayout::BukkenCodeNames())
        if (QWidget *w = m_w.W(name))
            w->setVisible(show);
}

void fEstMastEx::ShowTransportTimes(bool show)
{
    for (const QString &name : EstTypeLayout::TransportTimeNames())
        if (QWidget *w = m_w.W(name))
            w->setVisible(show);
}

// Opens the second date field and its button only while the first holds a real date. The text is
// converted to yyyy/MM/dd before the test, so a result of 2024/02/29 opens them, while 2024/02/30
// or an empty text closes them.
void fEstMastEx::RefreshKakuninDateState()
{
    const QString text = m_s.form.Text(EstCtl::txtKDate(0));
    const bool date =
        !text.isEmpty() &&
        QDate::fromString(SysLib::ReiwaToGregorian(text, QString()), QStringLiteral("yyyy/MM/dd")).isValid();
    m_s.form.C(EstCtl::txtKDate(1)).Enabled = date;
    m_s.form.C(EstCtl::pbKDate(1)).Enabled = date;
    Refresh();
}

// ---------------------------------------------------------------------------------------------------------------
// Panes

int fEstMastEx::ListPaneMinimum() const
{
    return m_s.form.MasterCallType == 0 ? kListMinPx : 0;
}

// Button 0 restores the remembered list height, 1 shrinks the list to its minimum and 2 shrinks
// the detail. Nothing happens in single windows or while the size lock is down. resizeEvent calls
// this too, to apply the current preset to the new window size.
void fEstMastEx::pbSizeButton_Click(int index)
{
    if (m_s.form.MasterCallType != 0 || m_s.form.C(EstCtl::rbnSizeLock).Checked)
        return;
    QWidget *marker = m_w.W(EstCtl::frButton(1));
    QWidget *first = m_w.W(EstCtl::pbSizeButton(0));
    switch (index) {
    case 0: {
        const int remembered = first->property("Tag").toString().toInt();
        // No height has been remembered, so the panes stay as they are.
        if (remembered == 0)
            return;
        m_splitter->SetPaneHeight(QStringLiteral("sub"), ScreenTwips::ToPixels(remembered));
        marker->setProperty("Tag", QString());
        break;
    }
    case 1:
        m_splitter->SetPaneHeight(QStringLiteral("sub"), ListPaneMinimum());
        marker->setProperty("Tag", QStringLiteral("1"));
        break;
    case 2:
        m_splitter->SetPaneHeight(QStringLiteral("main"), kMainMinPx);
        marker->setProperty("Tag", QStringLiteral("2"));
        break;
    default:
        break;
    }
}

// Runs after the user drags the splitter. The height is remembered only if no preset was in force;
// a drag out of preset 1 or 2 just clears the marker, so button 0 still returns to the height from
// before the preset.
void fEstMastEx::RememberListHeight()
{
    QWidget *marker = m_w.W(EstCtl::frButton(1));
    if (marker->property("Tag").toString().toInt() == 0)
        m_w.W(EstCtl::pbSizeButton(0))
            ->setProperty("Tag",
                          QString::number(ScreenTwips::FromPixels(m_splitter->PaneHeight(QStringLiteral("sub")))));
    marker->setProperty("Tag", QString());
}

// Places the bar's buttons from the right edge inwards, widens the check list frames and lays out
// the list pane. It runs on each splitter or window resize, so it works from current sizes and
// gives the same result when repeated.
void fEstMastEx::LayoutPanes()
{
    // Each step on its own: a control a window lacks is passed over.
    const int barWidth = m_bar->width();
    if (QWidget *close = m_w.W(EstCtl::pbOperator(9))) {
        close->move(barWidth - close->width() - 1, close->y());
        if (m_s.form.MasterCallType != 0) {
            QWidget *reg = m_w.W(EstCtl::pbOperator(4));
            QWidget *sns = m_w.W(EstCtl::pbOperator(10));
            QWidget *title = m_w.W(EstCtl::pnSourceTitle);
            QWidget *text = m_w.W(EstCtl::txtSourceText);
            if (reg && sns && title && text) {
                // With a bar 1000 wide and a close button 89 wide, the close button stands at 910.
                // A register button of 89 then goes to 910 - 89 - 15 = 806, and a next one of 93
                // to 806 - 93 - 15 = 698.
                reg->move(close->x() - reg->width() - 15, reg->y());
                sns->move(reg->x() - sns->width() - 15, sns->y());
                title->move(0, title->y());
                text->move(title->x() + title->width(), text->y());
                // In a read-only window the two command buttons are hidden, so the space up to the
                // close button is free.
                int end = m_s.form.MasterCallType == 1 ? sns->x() : close->x();
                // 接客表示 and 棟マスタ stand left of the commands on the right, the source line ends before them.
                for (EstCtl::Control name : {EstCtl::rbnService, EstCtl::pbOperator(12)})
                    if (QWidget *b = m_w.W(name); b && b->isVisibleTo(this)) {
                        b->move(end - b->width() - 6, b->y());
                        end = b->x();
                    }
                // Held at 0, because a narrow bar could otherwise give a negative width.
                text->resize(qMax(0, end - 15 - text->x()), text->height());
            }
        } else if (QWidget *sns = m_w.W(EstCtl::pbOperator(10))) {
            // 接客表示 and 棟マスタ follow the record commands, clear of 閉じる.
            int right = sns->x() + sns->width();
            for (EstCtl::Control name : {EstCtl::rbnService, EstCtl::pbOperator(12)})
                if (QWidget *b = m_w.W(name)) {
                    b->move(right + 6, b->y());
                    right = b->x() + b->width();
                }
        }
    }
    const int paneWidth = m_viewport->width();
    // The frames are stretched only if the pane is at least 16 pixels wider than the content. With
    // a pane of 1200 and a frame at 20, the frame becomes 1152 wide, and a grid at x = 10 inside
    // it 1132.
    if (QWidget *content = m_viewport->Content(); content && content->width() + 16 <= paneWidth) {
        auto stretch = [&](const QString &frame, const QString &grid) {
            QWidget *f = m_w.W(frame);
            QWidget *g = m_w.W(grid);
            if (!f)
                return;
            const int left = f->mapTo(content, QPoint(0, 0)).x();
            f->resize(qMax(0, paneWidth - left - 28), f->height());
            if (g)
                g->resize(qMax(0, f->width() - g->x() - 10), g->height());
        };
        stretch(EstCtl::frSyubetu, EstCtl::fgSyubetu);
        stretch(EstCtl::frTokusyoku, EstCtl::fgTokusyoku);
    }
    m_list->Layout();
}

void fEstMastEx::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_loaded || m_unloaded)
        return;
    const QString marker = m_w.W(EstCtl::frButton(1))->property("Tag").toString();
    // An empty marker converts to 0, which restores the remembered list height; 1 and 2 apply
    // their presets again.
    pbSizeButton_Click(marker.toInt());
    LayoutPanes();
}

// ---------------------------------------------------------------------------------------------------------------
// The list

long fEstMastEx::DBQuery_Search(const QString &query, bool layout, bool recount)
{
    return m_listCtl->DBQuery_Search(query, layout, recount);
}

void fEstMastEx::DBQuery_Change(int sourceClass)
{
    m_listCtl->DBQuery_Change(sourceClass);
}

void fEstMastEx::PictMast_Return()
{
    m_listCtl->PictMast_Return();
}

void fEstMastEx::StoreCursorPosition(int mode)
{
    m_listCtl->StoreCursorPosition(mode);
}

void fEstMastEx::RestoreCursorPosition(int mode)
{
    m_listCtl->RestoreCursorPosition(mode);
}

void fEstMastEx::popMenu_Refresh_Click()
{
    m_listCtl->Refresh();
}

qint32 fEstMastEx::FindListRow(qint32 number, int makeCurrent)
{
    return m_listCtl->SelectListRow(number, makeCurrent != 0);
}

QString fEstMastEx::MakeQuery()
{
    return m_s.sql.MakeQuery();
}

// ---------------------------------------------------------------------------------------------------------------
// Services of the record commands

void fEstMastEx::MaskBrokerFields()
{
    m_commands->MaskBrokerFields();
}

void fEstMastEx::CloseCheckWindow()
{
    if (IEstSideWindows *s = EstNeighbours().sideWindows)
        s->UnloadVFCheckWin2();
}

void fEstMastEx::CloseTagSupport()
{
    // Asked first, so a tag window that is not open is left alone.
    if (cSingleWindow<dTagSupport>::IsLoaded())
        cSingleWindow<dTagSupport>::Unload();
}

// Returns true when the duplicate window refuses to close, and CloseWindow then keeps this window
// open. Single windows do not ask.
bool fEstMastEx::CloseOverlapWindow()
{
    if (m_s.form.MasterCallType != 0)
        return false;
    IEstDuplicateWindow *d = EstNeighbours().duplicate;
    return d && d->IsLoaded() && d->QueryFormClose() == -1;
}

void fEstMastEx::ShowDocumentCount()
{
    m_commands->ShowDocumentCount();
}

// Refreshes first, so a control that the form state has just enabled or shown can take the focus.
// A control that is hidden or disabled leaves the focus where it is.
void fEstMastEx::SetFocus(const QString &control)
{
    Refresh();
    QWidget *w = m_w.W(control);
    if (w && w->isVisibleTo(this) && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

// Moves on from the named control as if Enter had been pressed in it, with shift passed on as bit
// 1.
void fEstMastEx::EnterFocus(const QString &control, bool shift)
{
    Refresh();
    QWidget *w = m_w.W(control);
    if (!w)
        return;
    short key = 13;
    short bits = shift ? 1 : 0;
    m_tabOrder->EnterFocus(w, key, bits);
}

void fEstMastEx::ResetCheckGridUndo()
{
    for (cVFCheckGrid *g : {m_ofgSyubetu, m_ofgTokusyoku}) {
        g->SetUndoCheckCode(QString());
        g->SetUndoCheckText(QString());
    }
}

void fEstMastEx::ShowWindow()
{
    Refresh();
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void fEstMastEx::HideWindow()
{
    hide();
}

void fEstMastEx::SetWindowEnabled(bool enabled)
{
    Refresh();
    // The kit's disabling hands the focus back to the control that had it when the window is enabled again, so a
    // command run from the keyboard leaves the user there.
    if (!enabled && !m_disabled)
        m_disabled.emplace(this);
    else if (enabled)
        m_disabled.reset();
    setEnabled(enabled);
}

// Brings the controls into line with the form state; code that changes m_s.form calls this
// afterwards. The check grids are compared first and redrawn only on a difference, because a
// redraw costs the user the grid's cursor.
void fEstMastEx::Refresh()
{
    m_binder->Push();
    // The ticks a load, a new record or a kind change gave the form's lists; a tick the user set is drawn already.
    const std::pair<cVFCheckGrid *, cCheckItems *> lists[] = {{m_ofgSyubetu, &m_s.form.ofgSyubetu},
                                                              {m_ofgTokusyoku, &m_s.form.ofgTokusyoku}};
    for (int i = 0; i < 2; ++i) {
        const auto [grid, items] = lists[i];
        const QString code = items->CheckCode();
        // Different items need the grid to be given the new list. With the same items, a changed
        // tick code needs only a redraw.
        if (grid->CheckItems() != items->Items()) {
            grid->SetCheckItems(items->Items());
            grid->Refresh();
        } else if (code != m_drawnCodes[i]) {
            grid->Refresh();
        }
        m_drawnCodes[i] = code;
    }
    for (cVFCheckGrid *g : {m_ofgSyubetu, m_ofgTokusyoku}) {
        if (g->Enabled() != m_s.form.CheckListsEnabled)
            g->SetEnabled(m_s.form.CheckListsEnabled);
        g->SetLocked(m_s.form.CheckListsLocked);
    }
}

// The common wrapper for user commands: it ends the field editor, shows a TvError as a message and
// refreshes the controls.
void fEstMastEx::Command(const std::function<void()> &command)
{
    if (!m_editors->EndEdit())
        return;
    Err::Catch(command, [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation); });
    // A command may have closed the window, and the helpers released by Unload must not be
    // refreshed then.
    if (!m_unloaded)
        Refresh();
}

bool fEstMastEx::EndEdit()
{
    return m_editors->EndEdit();
}

void fEstMastEx::ReturnToLeftField()
{
    m_editors->ReturnToLeftField();
}

void fEstMastEx::PlaceDropDownList(QWidget *list, QWidget *alignBox, QWidget *belowBox)
{
    m_editors->PlaceDropDownList(list, alignBox, belowBox);
}

void fEstMastEx::SetCheckGridColumns(cVFCheckGrid *grid, const QString &key)
{
    m_editors->SetCheckGridColumns(grid, key);
}

void fEstMastEx::ShowCheckGridWindow(cVFCheckGrid *grid, const QString &title, const QString &key, QWidget *base,
                                     const QString &backButton, QWidget *syncBox)
{
    m_editors->ShowCheckGridWindow(grid, title, key, base, backButton, syncBox);
}

void fEstMastEx::HenshubiUpdate(bool stamp)
{
    m_editors->HenshubiUpdate(stamp);
}

IEstMastHost::Masks fEstMastEx::CurrentMasks() const
{
    return {m_commands->mMaskAgent, m_commands->mMaskTesuu, m_commands->mMaskMemo};
}

void fEstMastEx::SetMediaTimerEnabled(bool enabled)
{
    // The slots do not exist before Load creates them or after Unload drops them.
    if (m_slots)
        m_slots->SetTimerEnabled(enabled);
}

void fEstMastEx::UpdateGazouCode(qint32 number, qint32 index, qint32 cls, const QString &bit, const QString &action)
{
    if (m_slots)
        m_slots->UpdateGazouCode(number, index, cls, bit, action);
}

void fEstMastEx::OnRibbon(const QString &name, bool &value)
{
    // Only the two ribbon arrays of the picture slots are handled here. The form may change the
    // value, so that one control is pushed back at once.
    if (EstCtl::spHP.IndexOf(name) >= 0 || EstCtl::spKaiin.IndexOf(name) >= 0) {
        m_s.form.SlotRibbonClick(name, value);
        m_binder->Push(name);
    }
}

void fEstMastEx::OnUserChange(const QString &name)
{
    Q_UNUSED(name);
}

void fEstMastEx::pbOperator_Click(int index)
{
    // Asked here for all buttons, because the close command and the default branch do not pass
    // through Command.
    if (!m_editors->EndEdit())
        return;
    switch (index) {
    case 0:
        Command([this] { cEstModes::SetModeNew(m_s.ctx); });
        break;
    case 1:
        Command([this] { cEstModes::SetModeEdit(m_s.ctx); });
        break;
    case 2:
        Command([this] { cEstModes::SetModeCopy(m_s.ctx); });
        break;
    case 9:
        CloseWindow();
        break;
    default:
        m_commands->pbOperator_Click(index);
        break;
    }
}

// Handles both directions of a page ribbon. A release is accepted only if another page is down. A
// press shows the page, releases the other ribbons and, when it came from the user, puts the focus
// on the page's first field.
void fEstMastEx::rbnSelect_Click(int index, bool &value)
{
    if (!value) {
        // A click on the ribbon of the page in front releases nothing: its page stays, and so does its ribbon.
        bool otherDown = false;
        for (int i = 0; i < 3; ++i)
            if (auto *r = m_w.As<cRibbon>(EstCtl::rbnSelect(i)); r && i != index && r->Value())
                otherDown = true;
        if (!otherDown)
            value = true;
        return;
    }
    // The user's page click leaves the field editors first; a page brought forward by the focus leaves none.
    if (m_tag.isEmpty() && !m_editors->EndEdit()) {
        value = false;
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (auto *r = m_w.As<cRibbon>(EstCtl::rbnSelect(i))) {
            // Released quietly, or each of the other ribbons would run this handler again.
            if (i != index)
                r->SetValueQuiet(false);
            cEstBinder::SetForeColor(r, i == index ? BgrColor(0xFF0000) : QColor(Qt::black));
        }
    if (auto *d = qobject_cast<cEstDetail *>(m_viewport->Content()))
        d->ShowPage(index);
    // The page was changed by Load or by a focus move. The focus must stay where it is, or Tab
    // into a page would jump to that page's first field.
    if (!m_tag.isEmpty()) {
        m_tag.clear();
        return;
    }
    const EstCtl::Control target = index == 0   ? EstCtl::txtTrain(0)
                                   : index == 1 ? EstCtl::txtKokudo
                                                : EstCtl::txtGyousya(0);
    if (QWidget *w = m_w.W(target); w && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

void fEstMastEx::FocusMovedTo(QWidget *now)
{
    // A field reached on a page behind (by Enter or Tab) brings its page to the front, as its page ribbon does.
    auto *d = qobject_cast<cEstDetail *>(m_viewport->Content());
    if (!d || !now || now->window() != this)
        return;
    // The shared drop-down stands over its field: the field's page is the one to bring forward (国土法届 by Enter).
    const QWidget *field = now;
    if (now == m_w.W(EstCtl::cmbDropDown) && m_editors)
        if (QWidget *target = m_editors->GetDropDownTarget())
            field = target;
    const int page = d->PageOf(field);
    // A negative page means the control is not on one of the pages, and a control on the front
    // page needs no change.
    if (page < 0 || page == d->CurrentPage())
        return;
    if (auto *r = m_w.As<cRibbon>(EstCtl::rbnSelect(page))) {
        // Marks the change as caused by the focus, so rbnSelect_Click neither ends the editors nor
        // moves the focus away from the field just reached.
        m_tag = QStringLiteral("Focus");
        r->SetValueQuiet(false);
        r->SetValue(true);
        // Cleared here as well, so that the user's next page click is not taken for a focus move.
        m_tag.clear();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Closing

void fEstMastEx::CloseWindow()
{
    // The Tag of the close button carries the outcome: empty while closing goes ahead, and the
    // refusal text when the window stays.
    QWidget *close = m_w.W(EstCtl::pbOperator(9));
    // A second close (the title bar clicked again, 閉じる) while the question of the first is up asks nothing: the
    // first close decides.
    if (m_closing) {
        close->setProperty("Tag", QStringLiteral("終了してはいけない"));
        return;
    }
    // Puts m_closing back on every way out of the function, so a refused close does not block the
    // next one.
    const QScopedValueRollback closing(m_closing, true);
    close->setProperty("Tag", QString());
    if (!m_editors->EndEdit()) {
        close->setProperty("Tag", QStringLiteral("終了してはいけない"));
        return;
    }
    bool stay = CloseOverlapWindow();
    if (!stay) {
        CloseCheckWindow();
        CloseTagSupport();
        // Mode 1 is checked for changes in any case, mode 2 only with a property number above 0.
        // IsRecordModified is not called otherwise.
        const bool numbered = Vb::NumberOf(m_s.form.Text(EstCtl::txtBukkenNo)) > 0;
        if ((m_s.form.mEditMode == 1 || (m_s.form.mEditMode == 2 && numbered)) &&
            cEstModified::IsRecordModified(m_s.ctx, m_s.form.mEditMode)) {
            // The window may be minimised or behind others, so it is brought forward before the
            // question about its data.
            ShowWindow();
            stay = !ConfirmUnsavedLoss(QStringLiteral("物件情報が変更されています。"));
        }
    }
    if (stay) {
        close->setProperty("Tag", QStringLiteral("終了してはいけない"));
        return;
    }
    if (m_pictMast) {
        m_pictMast->Unload();
        m_pictMast.reset();
    }
    // Sets m_unloaded, so the close that follows is accepted by closeEvent without another
    // question.
    Unload();
    QWidget::close();
}

void fEstMastEx::closeEvent(QCloseEvent *event)
{
    // A window that was never loaded has nothing to store, and one already unloaded has stored it.
    if (m_unloaded || !m_loaded) {
        event->accept();
        return;
    }
    // The user's close box asks as the close command does; closes by code go through.
    if (event->spontaneous()) {
        CloseWindow();
        // If CloseWindow was refused, the event is ignored and the window stays. After an unload
        // the event keeps its accepted state.
        if (!m_unloaded)
            event->ignore();
        return;
    }
    Unload();
    event->accept();
}

// Stores position, sort order and settings, closes the side windows, tells the owner and releases
// the helpers. It can be reached from ShowSingle, CloseWindow and closeEvent, so a second call
// returns at once.
void fEstMastEx::Unload()
{
    if (m_unloaded)
        return;
    // Set before any other step, so that a resize or close event arriving during the unload does
    // no work on half-released parts.
    m_unloaded = true;
    cWaitCursor wait;
    // Copied now because MasterCallType is set back to 0 near the end, while the last lines still
    // need the original value.
    const int callType = m_s.form.MasterCallType;
    if (m_placementIndex < 71)
        SysLib::SaveFormPosition(this, qint16(m_placementIndex));
    if (callType == 0) {
        const std::size_t k = std::size_t(qBound(0, m_s.form.mSyubetu, 5));
        gMastSortSettings.at(k).Items = m_s.sql.Items();
        gMastSortSettings.at(k).Order = m_s.sql.Order();
        TvFile::WriteMastSortOptions();
    }
    // The settings are taken while the form, the splitter and the plan drawing object still hold
    // their values.
    m_s.settings.TakeFrom(m_s.form);
    m_s.settings.PanelHeight = ScreenTwips::FromPixels(m_splitter->PaneHeight(QStringLiteral("sub")));
    m_s.settings.PlanDelay = m_planRoomDraw ? m_planRoomDraw->Delay() : m_s.settings.PlanDelay;
    // True when a pane preset was in force, which tells Write that the current list height was not
    // the user's own.
    const bool preset = m_w.W(EstCtl::frButton(1))->property("Tag").toString().toInt() != 0;
    m_s.settings.Write(m_paths, callType, preset);
    const cEstNeighbours &n = EstNeighbours();
    if (callType == 0) {
        SearchItemsFileReset();
        if (n.search && n.search->IsLoaded())
            n.search->Unload();
        if (IEstSideWindows *s = n.sideWindows) {
            s->UnloadDrawView();
            s->UnloadImageViewEx();
            s->UnloadMoviePlay();
        }
    }
    CloseTagSupport();
    if (m_pictMast && m_pictMast->IsLoaded())
        m_pictMast->Unload();
    if (callType == 0) {
        gCurrentSyubetu = m_s.form.mSyubetu;
    } else if (m_owner) {
        IEstOwner *owner = m_owner;
        // Cleared before the owner is called, so a call back into this window cannot notify it a
        // second time.
        m_owner = nullptr;
        owner->Check_Est_Status();
        // The owner's window is enabled and shown again here, and this also covers a single window
        // whose read failed, since ShowSingle unloads it.
        if (QWidget *w = owner->OwnerWindow()) {
            w->setEnabled(true);
            w->show();
        }
    }
    m_pictMast.reset();
    m_slots.reset();
    m_focusHooks.clear();
    m_s.form.MasterCallType = 0;
    m_s.ctx.mOwnerHwnd = 0;
    if (n.sideWindows)
        n.sideWindows->ReleaseImageViewer();
    // Only the list window is held as the program's single window, so single-property windows have
    // nothing to release.
    if (callType == 0)
        cSingleWindow<fEstMastEx>::Release(this);
}
