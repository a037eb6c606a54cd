/*
 * Carries out the property window's commands, from the operator bar and list editors to
 * publication, page changes and the masks over broker data. Build adds the reception ribbon and
 * the icons and has to run before Connect, which looks the widgets up by name and wires them. Most
 * handlers pass their work to Run, which shows a TvError as a message and then refreshes the
 * window. The handlers read and write the form state in m_s, and the host's Refresh is called
 * afterwards to bring the widgets up to date. The record rules are left to the cEst classes,
 * several of which get this object and call back into it for reloading the list or showing the
 * window.
 */
#include "property/windows/cEstCommands.h"

#include "contracts/EstNeighbours.h"
#include "property/EstUnsaved.h"

#include "core/AppContext.h"
#include "core/BgrColor.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/VbCompat.h"
#include "core/cWaitCursor.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"
#include "property/cEstCallbacks.h"
#include "property/cEstCommandRules.h"
#include "property/cEstDelete.h"
#include "property/cEstDuplicateHandOff.h"
#include "property/cEstKindChange.h"
#include "property/cEstModified.h"
#include "property/cEstRecord.h"
#include "property/cEstRegister.h"
#include "property/cEstStore.h"
#include "property/windows/EstIcons.h"
#include "property/windows/cEstBinder.h"
#include "property/windows/cEstMastState.h"
#include "property/windows/cEstWidgets.h"
#include "property/windows/fEstKindChg.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/mShellTvControls.h"
#include "ui/mShellTvWindows.h"
#include "ui/mWin32ApiWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {
// Marks the spare floor-plan boxes while they are in use, and is also the text colour of the
// masked drop-down editor in SyncDropDownMask.
const QColor kFocusBack = BgrColor(0xFFFFA0);

// The broker, commission and memo boxes each mask hides.
QStringList AgentBoxes()
{
    // Three broker rows with five boxes each, so 15 names.
    QStringList out;
    for (int i = 0; i < 3; ++i)
        out << EstCtl::txtGyousya(i) << EstCtl::txtGyouTel(i) << EstCtl::txtGyouFax(i) << EstCtl::txtGyouEmail(i)
            << EstCtl::txtGyouKeitaiTel(i);
    return out;
}

const QStringList &TesuuBoxes()
{
    static const QStringList names = {EstCtl::txtTesuu, EstCtl::txtTesuuTani, EstCtl::txtTorihiki,
                                      EstCtl::txtTorihikiGyou, EstCtl::txtTantousya};
    return names;
}

bool Within(QWidget *w, QWidget *container)
{
    // Either pointer may be null, as focusChanged passes null when the focus enters or leaves the
    // application. Child widgets count as inside, so moving between a combo and its inner editor
    // is not taken for leaving it.
    return w && container && (w == container || container->isAncestorOf(w));
}
} // namespace

cEstCommands::cEstCommands(cEstWidgets &widgets, cEstMastState &state, IEstMastHost &host)
    : m_w(widgets), m_s(state), m_host(host)
{}

cEstCommands::~cEstCommands() = default;

void cEstCommands::Build()
{
    cEstWidgets &w = m_w;
    // The reception display sits on the operator bar, after the record commands.
    if (QWidget *first = w.W(EstCtl::pbOperator(0))) {
        auto *service = new cRibbon(first->parentWidget());
        // Registered under its control name, since Connect and rbnService_Click find the ribbon by
        // that name.
        w.Add(EstCtl::rbnService, service);
        service->setText(QStringLiteral("接客表示"));
        service->setToolTip(QStringLiteral("業者・手数料・メモを隠します"));
        // The ribbon takes no focus, so a click on it leaves the focus in the field being edited;
        // the click handler then ends that edit through the host.
        service->setFocusPolicy(Qt::NoFocus);
        service->setGeometry(716, 3, 84, first->height());
        service->SetBackColor(BgrColor(0xE0E0E0));
    }
    for (int i = 0; i < 13; ++i)
        if (auto *b = w.As<QPushButton>(EstCtl::pbOperator(i))) {
            const QIcon icon = EstIcons::Operator(i);
            // Buttons without a command get a null icon and keep the look they have.
            if (!icon.isNull())
                b->setIcon(icon);
        }
    const std::pair<QString, const char *> commands[] = {
        {EstCtl::pbDocuments, "documents"}, {EstCtl::pbThumsList, "thumbnails"}, {EstCtl::pbKindChg, "kind"}};
    for (const auto &c : commands)
        if (auto *b = w.As<QPushButton>(c.first))
            b->setIcon(EstIcons::Command(QLatin1String(c.second)));
}

void cEstCommands::Connect()
{
    cEstWidgets &w = m_w;
    cEstServices &svc = m_s.ctx.svc;
    const cEstNeighbours &n = EstNeighbours();
    // A service that is already set stays; the neighbours fill only the gaps. pbOperator_Click
    // later tests reins and overlap for null before it uses them.
    if (!svc.reins)
        svc.reins = n.reins;
    if (!svc.overlap)
        svc.overlap = n.overlap;
    if (!svc.mail)
        svc.mail = n.mail;

    // Connects a button by name and skips names that have no button. The lambda refers to locals
    // of Connect, so it is for use in here only; the handler itself is copied into the connection.
    auto click = [&](const QString &name, const std::function<void()> &f) {
        if (auto *b = w.As<QPushButton>(name))
            connect(b, &QPushButton::clicked, this, f);
    };
    // All 33 list buttons share one handler, and CustomList decides there what each index opens.
    for (int i = 0; i <= 32; ++i)
        click(EstCtl::pbCustom(i), [this, i] { pbCustom_Click(i); });
    click(EstCtl::pbKindChg, [this] { pbKindChg_Click(); });
    click(EstCtl::pbDocuments, [this] { pbDocuments_Click(); });
    click(EstCtl::pbThumsList, [this] { pbThumsList_Click(); });
    for (int i = 0; i < 2; ++i) {
        click(EstCtl::pbMadori(i), [this, i] { pbMadori_Click(i); });
        click(EstCtl::pbMadoriSlide(i), [this, i] { pbMadoriSlide_Click(i); });
    }
    for (int i = 0; i < 4; ++i)
        click(EstCtl::pbKokai(i), [this, i] { pbKokai_Click(i); });
    // 設定 follows 未入力ﾁｪｯｸ and opens the must-fill settings of the kind.
    if (auto *request = w.As<QCheckBox>(EstCtl::chkRequest))
        connect(request, &QCheckBox::toggled, this,
                [this] { Run([this] { cEstDuplicateHandOff::chkRequest_Click(m_s.ctx); }); });
    // The edit in progress is closed first; if the host refuses, the settings are not opened.
    click(EstCtl::pbRequest, [this] {
        if (m_host.EndEdit())
            Run([this] { cEstDuplicateHandOff::pbRequest_Click(m_s.ctx); });
    });
    click(EstCtl::pbGyousya, [this] { pbGyousya_Click(); });
    click(EstCtl::pbTesuu, [this] { pbTesuu_Click(); });
    click(EstCtl::pbMemo, [this] { pbMemo_Click(); });
    if (auto *r = w.As<cRibbon>(EstCtl::rbnService))
        connect(r, &cRibbon::Click, this, [this](bool &value) {
            // A refused end of the edit takes the click back: a click that brought true leaves as
            // false, and the masks are not touched.
            if (!m_host.EndEdit()) {
                value = !value;
                return;
            }
            rbnService_Click(value);
        });

    if (QWidget *built = w.W(EstCtl::labBukken(55))) {
        // Without tracking, mouse moves would arrive only while a button is held down, and the tip
        // is renewed on moves.
        built->setMouseTracking(true);
        built->installEventFilter(this);
    }
    if (auto *terrain = w.As<QComboBox>(EstCtl::cmbChisei)) {
        connect(terrain, &QComboBox::editTextChanged, this, [terrain] {
            // The cleaning function asks for a string by reference; the result in it is not used
            // here.
            QString none;
            mShellTv::StripForbiddenInControl(terrain, none, 0);
        });
        terrain->installEventFilter(this);
    }
    for (int i = 0; i < 2; ++i)
        if (QWidget *spare = w.W(EstCtl::cmbMadoriYobi(i)))
            spare->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        cEstFormState &f = m_s.form;
        // In call type 2 the focus colours are left alone, but the text is still copied between
        // the two boxes below.
        const bool readOnly = m_s.form.MasterCallType == 2;
        for (int i = 0; i < 2; ++i) {
            QWidget *spare = m_w.W(EstCtl::cmbMadoriYobi(i));
            // Comparing the place before and after the move finds the real entry or exit. A move
            // within the same box makes both true and does nothing.
            const bool was = Within(old, spare), is = Within(now, spare);
            if (is && !was && !readOnly) {
                f.C(EstCtl::cmbMadoriYobi(i)).BackColor = kFocusBack;
                m_host.Refresh();
            } else if (was && !is) {
                // The two boxes lie on different pages and always show the same value.
                f.SetText(EstCtl::cmbMadoriYobi(1 - i), f.Text(EstCtl::cmbMadoriYobi(i)));
                if (!readOnly)
                    f.C(EstCtl::cmbMadoriYobi(i)).BackColor = EstColor::Open();
                m_host.Refresh();
            }
        }
    });
    // The window sees its keys before its controls do.
    qApp->installEventFilter(this);
}

bool cEstCommands::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The application filter also gets events of objects that are not widgets, so the type is
    // tested before the cast. Comparing the window keeps keys typed in dialogs and other windows
    // out.
    if (type == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == &m_host.Window()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool down = key->key() == Qt::Key_PageDown, up = key->key() == Qt::Key_PageUp;
        // The modifiers must be Ctrl alone; Ctrl+Shift+PageDown, for instance, goes on to the
        // control.
        if ((down || up) && key->modifiers() == Qt::ControlModifier) {
            const int target = cEstCommandRules::PageAfterKey(CurrentPage(), down);
            // A negative target means there is no page to go to, and the key then takes its normal
            // way. A key that did turn the page is consumed, so the focused control does not act
            // on it too.
            if (target >= 0) {
                PressPage(target);
                return true;
            }
        }
    }
    cEstWidgets &w = m_w;
    // The application's every event passes here: the type is tested before a control is looked up by name.
    if ((type == QEvent::MouseMove || type == QEvent::Enter || type == QEvent::ToolTip) &&
        watched == w.W(EstCtl::labBukken(55)))
        UpdateBuiltYearTip();
    // A combo's list is about to drop down: by the mouse, F4, Down or Alt+Down.
    // A disabled combo opens no list, so it is not refilled either. This filter, the application's, is asked before
    // the application object keeps a disabled control's press from the filters, so it asks the state itself.
    bool dropping =
        type == QEvent::MouseButtonPress && watched->isWidgetType() && static_cast<QWidget *>(watched)->isEnabled();
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Down counts plain or from the keypad, and with Alt both Down and Up count. Shift+Down
        // does not: its modifier fails the second test and Alt is absent in the third.
        dropping = key->key() == Qt::Key_F4 ||
                   (key->key() == Qt::Key_Down && !(key->modifiers() & ~Qt::KeypadModifier)) ||
                   (key->modifiers() & Qt::AltModifier && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up));
    }
    if (dropping) {
        if (auto *terrain = w.As<QComboBox>(EstCtl::cmbChisei); watched == terrain) {
            Run([this, terrain] {
                // The list is filled before the combo handles the press, because the filter runs
                // first and lets the event go on.
                mShellTv::FillRankCombo(terrain, 31);
                mWin32Api::SetComboDropDownHeight(terrain, 16, &m_host.Window());
                // The state's list has to follow the widget's, since the binder looks up typed
                // text in the state's list to find its index.
                TakeComboList(EstCtl::cmbChisei);
            });
        }
        for (int i = 0; i < 2; ++i)
            if (watched == w.W(EstCtl::cmbMadoriYobi(i)) && m_s.form.MasterCallType != 2) {
                m_s.form.C(EstCtl::cmbMadoriYobi(i)).BackColor = kFocusBack;
                m_host.Refresh();
            }
    }
    return QObject::eventFilter(watched, event);
}

void cEstCommands::Run(const std::function<void()> &command)
{
    // A TvError thrown by the command becomes a message, so the lines after a call to Run are
    // still reached and the refresh happens after a failure as well as after an early return.
    Err::Catch(command, [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation); });
    m_host.Refresh();
}

// ---------------------------------------------------------------------------------------------------------------
// The operator bar

void cEstCommands::pbOperator_Click(int index)
{
    cEstContext &ctx = m_s.ctx;
    // Indexes without a case do nothing.
    switch (index) {
    case 3:
        Run([this] { Delete(); });
        break;
    case 4: {
        // Stays false if Register throws, as Run catches the error; a failed save therefore
        // returns the focus just like a refused one.
        bool saved = false;
        Run([this, &saved] { saved = Register(); });
        // A save that did not stand gives the focus back to the field the user left for the button.
        if (!saved)
            m_host.ReturnToLeftField();
        break;
    }
    case 6:
        if (!ctx.svc.reins)
            return;
        Run([this] { ImportFromReins(); });
        break;
    case 8:
        if (!ctx.svc.overlap)
            return;
        Run([this, &ctx] {
            // The two side windows are closed only after the duplicate check was really shown.
            if (cEstDuplicateHandOff::ShowDuplicateCheck(ctx, m_s.record)) {
                m_host.CloseCheckWindow();
                m_host.CloseTagSupport();
            }
        });
        break;
    case 10:
        m_host.ShowSnsMenu();
        break;
    case 11:
        // The menu is a hook the window sets; while it is empty the button does nothing.
        if (ShowListMenu)
            ShowListMenu();
        break;
    case 12:
        OpenBuildingMaster();
        break;
    default:
        break;
    }
}

bool cEstCommands::Register()
{
    cEstContext &ctx = m_s.ctx;
    // Asks the questions that come before a save. No answer means the save was called off, and
    // nothing has been written at that point.
    const std::optional<cEstStore::Asked> asked = cEstRegister::Ask(m_s.form, ctx.svc.session, true);
    if (!asked)
        return false;
    // Saves first, then lets TakeSaved bring the form and list up to date through this object. Its
    // result tells the callers whether the save stood; pbThumsList_Click goes on only if it did.
    return cEstRegister::TakeSaved(ctx, cEstStore::Save(m_s.record, m_s.form, *asked, ctx.svc.images), *this);
}

void cEstCommands::Delete()
{
    cEstContext &ctx = m_s.ctx;
    cEstFormState &f = m_s.form;
    if (!cEstDelete::Ask(f, ctx.svc.session, ctx.mDeletePassword))
        return;
    // Created after the question, so that the prompt is not shown under the wait cursor.
    cWaitCursor wait;
    // The record's key and its images are read from the form before TakeDeleted gets the form's
    // context to work on.
    const Store::Deleted deleted = cEstStore::Delete(Store::Key(Vb::NumberOf(f.Text(EstCtl::txtBukkenNo))),
                                                     cEstStore::ImagesOf(f), ctx.svc.images, ctx.svc.editors);
    cEstDelete::TakeDeleted(ctx, deleted, *this);
}

void cEstCommands::ReloadList(int cursorMode)
{
    // The position has to be stored before the query replaces the rows, and restored with the same
    // mode afterwards.
    m_host.StoreCursorPosition(cursorMode);
    m_host.DBQuery_Search(m_host.MakeQuery(), false, true);
    m_host.RestoreCursorPosition(cursorMode);
}

void cEstCommands::RefreshList()
{
    m_host.popMenu_Refresh_Click();
}

void cEstCommands::ShowWindow()
{
    m_host.ShowWindow();
}

void cEstCommands::ApplyKind()
{
    m_host.ApplySyubetu(-1);
}

void cEstCommands::ImportFromReins()
{
    cEstContext &ctx = m_s.ctx;
    if (!cEstCallbacks::MayImportFromReins(ctx))
        return;
    cWaitCursor wait;
    // A true result ends the import before the other side windows are closed, so the screen stays
    // as it was.
    if (m_host.CloseOverlapWindow())
        return;
    m_host.CloseCheckWindow();
    m_host.CloseTagSupport();
    // svc.reins is used without a test here; pbOperator_Click has made sure that it is set.
    ctx.svc.reins->Open(m_host.WindowHandle(), qint32(Vb::NumberOf(m_s.form.Text(EstCtl::txtBukkenNo))), m_s.sql);
    // The wait cursor is ended before the window disappears, not at the end of the method.
    wait.Release();
    m_host.HideWindow();
}

// ---------------------------------------------------------------------------------------------------------------
// List editors, kind, floor-plan order, documents, thumbnails, building

void cEstCommands::TakeComboList(const QString &name)
{
    // If the name has no combo, the state keeps the list it has.
    if (m_w.As<QComboBox>(name))
        m_w.TakeComboEntries(name, m_s.form.C(name));
}

void cEstCommands::pbCustom_Click(int index)
{
    cEstFormState &f = m_s.form;
    // The office's staff list is the administrator's to edit, whatever the button's state.
    if (index == 29 && !f.AdminRights)
        return;
    // The same button can stand for different lists depending on the kind of property; a negative
    // mode means it has none for this kind.
    const cEstCommandRules::RankList list = cEstCommandRules::CustomList(index, f.mSyubetu);
    if (list.mode < 0)
        return;
    IEstRankMast *editor = EstNeighbours().rankMast;
    if (!editor)
        return;
    Run([&] {
        cEstWidgets &w = m_w;
        // Both stay null for lists that feed no combo of this window.
        QComboBox *first = nullptr, *second = nullptr;
        if (list.refillSyumoku)
            first = w.As<QComboBox>(EstCtl::cmbSyumoku);
        if (list.refillMadoriYobi) {
            first = w.As<QComboBox>(EstCtl::cmbMadoriYobi(0));
            second = w.As<QComboBox>(EstCtl::cmbMadoriYobi(1));
        }
        // The editor works on the combos directly, past the form state, which is why their entries
        // are taken over right after it returns.
        editor->SubLoad(list.title, list.mode, list.sort, first, second);
        if (list.refillSyumoku)
            TakeComboList(EstCtl::cmbSyumoku);
        if (list.refillMadoriYobi) {
            TakeComboList(EstCtl::cmbMadoriYobi(0));
            TakeComboList(EstCtl::cmbMadoriYobi(1));
        }
        // Comes before the list is refreshed, so that the refresh already works with the reloaded
        // tables.
        if (list.reloadMasters)
            mShellTv::LoadMasterTables();
        m_host.popMenu_Refresh_Click();
    });
}

void cEstCommands::pbKindChg_Click()
{
    cEstContext &ctx = m_s.ctx;
    Run([this, &ctx] {
        cEstFormState &f = m_s.form;
        // This return leaves only the command; Run still refreshes the window.
        if (!cEstKindChange::MayChange(ctx))
            return;
        m_host.CloseCheckWindow();
        m_host.CloseTagSupport();
        const int current = f.ListIndex(EstCtl::cmbSyubetu);
        // A hook set by the window takes the place of the standard dialog, with the same arguments
        // and the same kind of result.
        const int chosen = ShowKindDialog ? ShowKindDialog(current, &m_host.Window())
                                          : fEstKindChg::ShowDlg(current, &m_host.Window());
        // Nothing has been changed up to here; a choice that is not confirmed leaves the record
        // alone.
        if (!cEstKindChange::Confirm(ctx, chosen))
            return;
        const qint32 number = qint32(Vb::NumberOf(f.Text(EstCtl::txtBukkenNo)));
        // The change is carried out first and its result handed on; TakeChanged then updates the
        // form and the list through this object.
        cEstKindChange::TakeChanged(ctx, number, cEstKindChange::Change(ctx, m_s.record, chosen), *this);
    });
}

void cEstCommands::SelectListRow(qint32 number)
{
    m_host.Refresh();
    const qint32 row = m_host.FindListRow(number, -1);
    // Row 0 counts as not found as well, and the list then keeps its scroll position.
    if (row <= 0)
        return;
    if (auto *grid = m_w.As<cGridView>(EstCtl::VSFlexGrid1))
        grid->SetTopRow(int(row));
}

void cEstCommands::pbMadori_Click(int index)
{
    Q_UNUSED(index); // both buttons open the same order
    if (!ShowPlanDialog)
        return;
    // Only a result of 0 leads to rereading the table; with any other result the combos stay as
    // they are.
    if (ShowPlanDialog(&m_host.Window()) != 0)
        return;
    Run([this] {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        mShellTv::LoadMadoriMaster(db);
        db.Close();
        cEstFormState &f = m_s.form;
        // The list begins with an empty entry, so a layout at place 0 of the table has index 1 in
        // the combo.
        QStringList names{QString()};
        for (const MadoriEntry &e : gMadoriTable)
            names << e.間取;
        for (int i = 0; i < 2; ++i) {
            const QString name = EstCtl::cmbMadori(i);
            // Read before the list is replaced, because the selection is found again by its text.
            // If the order changed and the layout moved from index 2 to index 5, the combo follows
            // it there.
            const QString remembered = f.Text(name);
            f.C(name).List = names;
            // A layout no longer in the list leaves no selection.
            f.SetListIndex(name, int(names.indexOf(remembered)));
        }
    });
}

void cEstCommands::pbDocuments_Click()
{
    IEstDocuments *documents = EstNeighbours().documents;
    if (!documents)
        return;
    Run([this, documents] {
        const cEstFormState &f = m_s.form;
        documents->sub_load(qint32(Vb::NumberOf(f.Text(EstCtl::txtBukkenNo))), m_s.form.MasterCallType, 0, 0);
        // Counted after the documents window call returns, so that the button shows the files as
        // they are by then.
        ShowDocumentCount();
    });
}

void cEstCommands::ShowDocumentCount()
{
    cEstFormState &f = m_s.form;
    cControlState &button = f.C(EstCtl::pbDocuments);
    const QString number = f.Text(EstCtl::txtBukkenNo);
    // A record without a number has no document folder to count, so the button goes back to its
    // plain look without a tip.
    if (number.isEmpty()) {
        button.BackColor = EstColor::ButtonFace();
        button.ToolTip.clear();
        return;
    }
    const qint64 count = cEstCommandRules::CountFiles(cEstCommandRules::DocumentFolder(number));
    // Colour and tip are set in the state only; the widget gets them with the next refresh, which
    // Run does for pbDocuments_Click.
    button.BackColor = count > 0 ? EstColor::Yellow() : EstColor::ButtonFace();
    button.ToolTip = cEstCommandRules::DocumentTip(count);
}

void cEstCommands::pbThumsList_Click()
{
    IEstPictMast *pict = m_host.PictMast();
    if (!pict)
        return;
    cEstContext &ctx = m_s.ctx;
    Run([&] {
        cEstFormState &f = m_s.form;
        // An unchanged record skips the question, the save and the authority check and goes
        // straight to the thumbnails.
        if (cEstModified::IsRecordModified(ctx, f.mEditMode)) {
            if (Prompt::MsgBox(QStringLiteral("物件情報が変更されています。\r\n"
                                              "このまま操作を続行すると変更した情報は保存されます。\r\n\r\n"
                                              "操作を中止する場合は「いいえ」をクリックしてください。"),
                               Mb::YesNo | Mb::Exclamation | Mb::DefaultButton1,
                               QStringLiteral("変更内容未登録")) == Mb::No)
                return;
            // The thumbnails show the stored images: a save that did not stand (or was refused) ends here.
            if (!Register())
                return;
            // Asked only after a save made here; without a session there is nothing to ask and the
            // command goes on.
            if (ctx.svc.session && !ctx.svc.session->CheckFormAccessAuthority())
                return;
        }
        m_host.CloseCheckWindow();
        m_host.CloseTagSupport();
        cEstThumbsRequest r;
        r.bukkenNo = qint32(Vb::NumberOf(f.Text(EstCtl::txtBukkenNo)));
        r.hpKokai = f.mHpKoukai;
        r.kokai = f.mKoukaiOption;
        r.afterKokai = f.GetKoukaiOption();
        r.syubetu = f.mSyubetu;
        // The class number is taken from the box's Tag, not from its text.
        r.bunrui = int(Vb::NumberOf(f.C(EstCtl::cobClass).Tag));
        r.ownerHandle = m_host.WindowHandle();
        // These are the Origin flags, not the working copies that pbKokai_Click fills.
        r.photoKokai = f.Slots.mPhotoKokaiOrigin;
        r.photoKaiin = f.Slots.mPhotoKaiinOrigin;
        r.madoriKokai = f.Slots.mMadoriKokaiOrigin;
        r.madoriKaiin = f.Slots.mMadoriKaiinOrigin;
        r.masterCallMode = m_s.form.MasterCallType;
        // Disabled before the thumbnails open, so the record cannot be edited behind them. It is
        // enabled again here only if Show reports that nothing opened; otherwise it is still
        // disabled when this command ends.
        m_host.SetWindowEnabled(false);
        if (!pict->Show(r))
            m_host.SetWindowEnabled(true);
    });
}

void cEstCommands::OpenBuildingMaster()
{
    if (!EstNeighbours().buildingMaster)
        return;
    cEstContext &ctx = m_s.ctx;
    Run([&] {
        cEstFormState &f = m_s.form;
        // The question comes up only in edit mode 2, for a record that was read with result 0 and
        // has been changed. The tests run in this order, so the comparison is made only when
        // needed.
        if (f.mEditMode == 2 && f.mReadResult == 0 && cEstModified::IsRecordModified(ctx, 2) &&
            !ConfirmUnsavedLoss(QStringLiteral("物件情報が変更されています。")))
            return;
        // As in ImportFromReins, a true result ends the command before anything else is closed.
        if (m_host.CloseOverlapWindow())
            return;
        m_host.CloseCheckWindow();
        m_host.CloseTagSupport();
        gCurrentSyubetu = f.mSyubetu;
        const qint32 number = qint32(Vb::NumberOf(f.Text(EstCtl::txtBukkenNo)));
        cEstStore::BuildingOf(number, f.mTouNo);
        // A numbered record without a building needs a choice first. Number 120 with mTouNo 0 gets
        // the menu; number 120 with mTouNo 7, or a record without a number, goes straight to the
        // building window.
        if (f.mTouNo <= 0 && number > 0) {
            // Built at first use and kept, so the actions are connected once. The window is its
            // parent and deletes it.
            if (!m_touMenu) {
                m_touMenu = new QMenu(&m_host.Window());
                m_touMenu->setObjectName(QStringLiteral("mnuTou"));
                QAction *edit = m_touMenu->addAction(QStringLiteral("選択物件を既存の棟に追加する"));
                edit->setObjectName(QStringLiteral("popEditAdd"));
                QAction *add = m_touMenu->addAction(QStringLiteral("新規に棟を作成する"));
                add->setObjectName(QStringLiteral("popNewAdd"));
                connect(edit, &QAction::triggered, this, [this] { popEditAdd_Click(); });
                connect(add, &QAction::triggered, this, [this] { popNewAdd_Click(); });
            }
            // popup returns at once; the choice arrives later through the two actions, after this
            // command has ended.
            m_touMenu->popup(QCursor::pos());
            return;
        }
        OpenTouMast(0);
    });
}

void cEstCommands::OpenTouMast(int mode)
{
    // Looked up again here because the menu actions call this method on their own, without the
    // test in OpenBuildingMaster.
    IEstBuildingMaster *master = EstNeighbours().buildingMaster;
    if (!master)
        return;
    Run([&] {
        cEstFormState &f = m_s.form;
        qint32 number = qint32(Vb::NumberOf(f.Text(EstCtl::txtBukkenNo)));
        master->SubLoad(m_host.WindowHandle(), number, f.mTouNo, mode, m_host.MakeQuery());
        // Hidden only after SubLoad has returned. If it throws, Run shows the error and the
        // property window stays on the screen.
        m_host.HideWindow();
    });
}

void cEstCommands::popEditAdd_Click()
{
    // Mode 1 is used for this menu entry alone; the direct way and the new building both pass 0.
    OpenTouMast(1);
}

void cEstCommands::popNewAdd_Click()
{
    OpenTouMast(0);
}

// ---------------------------------------------------------------------------------------------------------------
// Image publication and the floor-plan page

void cEstCommands::pbKokai_Click(int index)
{
    cEstFormState &f = m_s.form;
    // While this ribbon is pressed, none of the four buttons has an effect. Ribbon 2, tested
    // below, stops only buttons 0 and 1.
    if (f.Checked(EstCtl::rbnBukkenKoukai(3)))
        return;
    // Buttons 2 and 3 set the HP flags, 0 and 1 the Kaiin flags. In each pair one button sets and
    // the other clears: 2 gives true and 3 false, 1 gives true and 0 false.
    const bool hp = index == 2 || index == 3;
    if (!hp && f.Checked(EstCtl::rbnBukkenKoukai(2)))
        return;
    const bool value = hp ? index == 2 : index == 1;
    // The 原紙, drawing and map slots keep their own publication.
    for (int i = 0; i < 11; ++i)
        if (i != 0 && i != 3 && i != 9)
            f.SetRibbon(hp ? EstCtl::spHP(i) : EstCtl::spKaiin(i), value);
    // The ribbons show one page at a time, so the arrays behind them are filled too; otherwise the
    // other pages would bring back their old flags when turned to.
    cImageSlots &s = f.Slots;
    for (cImageSlots::PhotoPage &page : hp ? s.mPhotoKokai : s.mPhotoKaiin)
        page.fill(value);
    for (auto &row : hp ? s.mMadoriKokai : s.mMadoriKaiin)
        row.fill(value);
    (hp ? s.mMovieKokai : s.mMovieKaiin) = value;
    m_host.Refresh();
}

void cEstCommands::pbMadoriSlide_Click(int index)
{
    cWaitCursor wait;
    cEstFormState &f = m_s.form;
    cControlState &next = f.C(EstCtl::pbMadoriSlide(0));
    cControlState &previous = f.C(EstCtl::pbMadoriSlide(1));
    // The page is kept in the Tag of the first button, and an empty Tag reads as 0. Button 0 goes
    // from page 0 to 1; pressed once more it would reach 2 and is held at 1. Button 1 leads back
    // to 0.
    const int page = qBound(0, next.Tag.toInt() + (index == 0 ? 1 : -1), 1);
    next.Tag = QString::number(page);
    // Each button is enabled only while there is a page in its direction.
    next.Enabled = page != 1;
    previous.Enabled = page != 0;
    for (int pos = 0; pos < 2; ++pos) {
        // Slots 1 and 2 are shared by both pages, so their ribbons are set from the flags of the
        // page now shown.
        f.SetRibbon(EstCtl::spHP(pos + 1), f.Slots.mMadoriKokai[std::size_t(page)][std::size_t(pos)]);
        f.SetRibbon(EstCtl::spKaiin(pos + 1), f.Slots.mMadoriKaiin[std::size_t(page)][std::size_t(pos)]);
        // The Tag belongs to the picture of the page just left and must not stand for the new one.
        f.C(EstCtl::picGazou(pos + 1)).Tag.clear();
    }
    m_host.Refresh();
}

// ---------------------------------------------------------------------------------------------------------------
// Pages, the reception display and the masks

int cEstCommands::CurrentPage() const
{
    // The first pressed ribbon of the three is the page; with none pressed, page 0 is assumed.
    for (int i = 0; i < 3; ++i)
        if (auto *r = m_w.As<cRibbon>(EstCtl::rbnSelect(i)); r && r->Value())
            return i;
    return 0;
}

void cEstCommands::PressPage(int index)
{
    // Goes through the ribbon itself, so the page is turned in the same way as by a click on it.
    if (auto *r = m_w.As<cRibbon>(EstCtl::rbnSelect(index)))
        r->SetValue(true);
}

void cEstCommands::rbnService_Click(bool value)
{
    // The ribbon sets the three masks together and overrides what the single buttons had chosen;
    // those can still toggle each mask afterwards.
    mMaskAgent = mMaskTesuu = mMaskMemo = value;
    MaskBrokerFields();
    if (auto *drawing = m_w.As<cRibbon>(EstCtl::rbnDrawView))
        drawing->SetValue(value);
    cControlState &self = m_s.form.C(EstCtl::rbnService);
    self.ForeColor = EstColor::WindowText();
    // Written to the state, not to the ribbon, so that the refresh below shows it and the binder's
    // copy stays right.
    self.BackColor = BgrColor(value ? 0xC0FFC0 : 0xE0E0E0);
    m_host.Refresh();
}

void cEstCommands::pbGyousya_Click()
{
    // Only this flag turns over. MaskBrokerFields then redoes the three groups from their flags,
    // which leaves the other two as they were.
    mMaskAgent = !mMaskAgent;
    MaskBrokerFields();
    m_host.Refresh();
}

void cEstCommands::pbTesuu_Click()
{
    mMaskTesuu = !mMaskTesuu;
    MaskBrokerFields();
    m_host.Refresh();
}

void cEstCommands::pbMemo_Click()
{
    mMaskMemo = !mMaskMemo;
    MaskBrokerFields();
    m_host.Refresh();
}

void cEstCommands::MaskBrokerFields()
{
    cEstFormState &f = m_s.form;
    cEstWidgets &w = m_w;
    // Masked text takes its box's own back colour.
    auto mask = [&](const QString &name, bool masked) {
        cControlState &c = f.C(name);
        // Only the text colour changes. The text stays in the box and in the state, so a save made
        // while masked still has the real values.
        QColor back = c.BackColor;
        if (!back.isValid())
            if (QWidget *box = w.W(name))
                back = box->palette().color(QPalette::Base);
        c.ForeColor = masked ? back : EstColor::WindowText();
    };
    auto caption = [&](EstCtl::Control button, bool masked, const QString &unmasked) {
        // Set on the widget directly; the binder leaves this caption alone as long as the state's
        // own text for the button does not change.
        if (auto *b = w.As<QPushButton>(button))
            b->setText(masked ? QStringLiteral("×") : unmasked);
    };
    auto labels = [&](int from, int to, bool masked) {
        for (int n = from; n <= to; ++n)
            if (QWidget *l = w.W(EstCtl::labBukken(n)))
                l->setVisible(!masked);
    };

    for (const QString &name : AgentBoxes())
        mask(name, mMaskAgent);
    caption(EstCtl::pbGyousya, mMaskAgent, QStringLiteral("業者名"));
    // Both ends are included, so this hides or shows the seven labels 113 to 119.
    labels(113, 119, mMaskAgent);
    for (int i = 0; i < 3; ++i)
        for (const auto &button : {EstCtl::pbURL(i), EstCtl::pbDisp(i)}) {
            f.C(button).Visible = !mMaskAgent;
            // The form state only ever hides a control: unmasking shows the buttons again here, as the labels.
            if (QWidget *b = w.W(button))
                b->setVisible(!mMaskAgent);
        }

    for (const QString &name : TesuuBoxes())
        mask(name, mMaskTesuu);
    caption(EstCtl::pbTesuu, mMaskTesuu, QStringLiteral("手数料"));
    labels(120, 122, mMaskTesuu);
    // For these boxes the shared drop-down editor may lie on top and would go on showing the
    // value, so it is masked along with them.
    for (EstCtl::Control name : {EstCtl::txtTesuuTani, EstCtl::txtTorihiki, EstCtl::txtTorihikiGyou})
        SyncDropDownMask(w.W(name), mMaskTesuu);

    mask(EstCtl::txtMemo, mMaskMemo);
    caption(EstCtl::pbMemo, mMaskMemo, QStringLiteral("メモ"));
}

void cEstCommands::SyncDropDownMask(QWidget *box, bool masked)
{
    QWidget *drop = m_w.W(EstCtl::cmbDropDown);
    // With no editor open there is nothing to cover, and its colour is left alone.
    if (!box || !drop || !drop->isVisible())
        return;
    // Only while the shared drop-down editor lies over this box.
    const QPoint at = drop->mapTo(&m_host.Window(), QPoint(0, 0));
    // Both corners are mapped to the window, because the two widgets may have different parents.
    // The editor sits one pixel to the left of its box: for a box at (200, 80) only an editor at
    // (199, 80) matches.
    const QPoint under = box->mapTo(&m_host.Window(), QPoint(0, 0));
    if (at.x() != under.x() - 1 || at.y() != under.y())
        return;
    // The open editor has the focus colour behind its text, so the masked text takes that colour
    // and not the box's own.
    m_s.form.C(EstCtl::cmbDropDown).ForeColor = masked ? kFocusBack : EstColor::WindowText();
}

void cEstCommands::UpdateBuiltYearTip()
{
    const cEstFormState &f = m_s.form;
    // Made afresh from the year and month boxes each time the mouse is on the label, so the tip
    // follows input that has not been saved yet.
    if (QWidget *label = m_w.W(EstCtl::labBukken(55)))
        label->setToolTip(cEstCommandRules::BuiltYearTip(f.Text(EstCtl::txtTikuY), f.Text(EstCtl::txtTikuM)));
}
