/*
 * Runs the broker master window: kind tabs choose which brokers and properties are listed, and the
 * record pane enters, changes or deletes one broker. The handlers share the state m_s and the
 * controls m_w with four pane objects. sub_load stores the caller and runs load once; load ends in
 * tabGyosya_Click, which rebuilds lists and fields for a kind. A shown broker comes through
 * readOneBroker, whose row stamp goes with Record() into the next save. Open mode 0 is the full
 * window; other modes serve one broker for a caller, which unload brings back.
 */
#include "brokers/windows/fAgentMastEx.h"

#include "brokers/AgentControls.h"
#include "brokers/cAgentFields.h"
#include "brokers/cAgentSave.h"
#include "brokers/cAgentStore.h"
#include "brokers/mAgentQuery.h"
#include "brokers/mAgentSend.h"
#include "brokers/windows/AgentMastParts.h"
#include "brokers/windows/cAgentGridLists.h"
#include "brokers/windows/cAgentPanes.h"
#include "brokers/windows/fAgentSrch.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/WindowIds.h"
#include "core/cPrivateProfile.h"
#include "core/cRegMSOffice.h"
#include "data/MasterTables.h"
#include "data/SysLib.h"
#include "data/cPagedQuery.h"
#include "data/cRecordset.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "ui/AccessibleNames.h"
#include "ui/ByteLimit.h"
#include "ui/SysLibForms.h"
#include "ui/cDisabledWindow.h"
#include "ui/cFocusKept.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"
#include "ui/dAboutBox.h"
#include "ui/mVSFlex.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <optional>

using mAgentQuery::BoundSql;
namespace C = AgentCtl;
using namespace AgentMast;

namespace {
// The window's id, unique in the process and between its window classes.
qint32 NewHandle()
{
    return WindowIds::Take();
}

// The kind tabs as the operation log names them.
const char *const kTabNames[3] = {"元付業者向け", "客付業者向け", "オーナー向け"};
} // namespace

fAgentMastEx::fAgentMastEx(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // The id is taken before the panes are made, as they share m_s with the window. It goes into
    // the name of the search conditions file and is given back in the destructor.
    m_s.handle = NewHandle();
    // A close deletes the object, so no pointer to this window may be used after close() without a
    // guard.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("fAgentMastEx"));
    setWindowTitle(kCaption);
    m_sending = std::make_unique<cAgentSendingRow>(m_w, m_s, static_cast<IAgentMastHost &>(*this));
    m_input = std::make_unique<cAgentFieldInput>(m_w, m_s, static_cast<IAgentMastHost &>(*this));
    m_listPane = std::make_unique<cAgentListPane>(m_w, m_s, static_cast<IAgentMastHost &>(*this));
    m_bukkenLists = std::make_unique<cAgentBukkenLists>(m_w, m_s, static_cast<IAgentMastHost &>(*this));
    // The builder takes the four panes by reference, so they are made above it. connectControls
    // then looks the controls up in m_w and therefore has to follow the build.
    cAgentPaneBuilder(m_w, m_s, *this, {*m_listPane, *m_bukkenLists, *m_sending, *m_input}).Build();
    connectControls();
    AccessibleNames::FromLabels(this);
}

// The window's own handlers; the panes' controls have theirs on the panes.
void fAgentMastEx::connectControls()
{
    // The window is the context object of each connection, so the connection ends with the window
    // and no handler runs on a deleted one.
    auto click = [this](C::Control c, auto handler) {
        QObject::connect(m_w.As<QAbstractButton>(c), &QAbstractButton::clicked, this, handler);
    };
    for (const int i : {0, 2, 3})
        click(C::pbComd(i), [this, i] { pbComd_Click(i); });
    click(C::pbClose, [this] { pbClose_Click(); });
    click(C::pbReturn, [this] { pbReturn_Click(); });
    for (int i = 0; i < 3; ++i) {
        click(C::chkSyubetu(i), [this, i] { chkSyubetu_Click(i); });
        click(C::pbSizeButton(i), [this, i] { pbSizeButton_Click(i); });
    }
    // The ribbon hands its value over by reference, which lets rbnSelect_Click refuse a release by
    // setting the value back to true.
    for (int i = 0; i < 2; ++i)
        connect(m_w.Ribbon(C::rbnSelect(i)), &cRibbon::Click, this,
                [this, i](bool &value) { rbnSelect_Click(i, value); });
    // The tab bar counts from 0, tabGyosya_Click from 1. This leaves 0 in prevKindTab free to mean
    // that no switch has been completed yet, while m_s.gyosyaTab counts from 0 again.
    connect(m_w.Tabs(), &QTabBar::currentChanged, this, [this](int i) { tabGyosya_Click(i + 1); });
    connect(m_w.ViewTabs(), &QTabWidget::currentChanged, this, [this](int i) { SSActiveTabs2_Click(i); });
    connect(m_w.Splitter(), &cSplitter::UserMoved, this, [this] { rememberInputHeight(); });
}

fAgentMastEx::~fAgentMastEx()
{
    // A normal close has already run unload in closeEvent and set m_unloaded. The call here serves
    // a loaded window that is destroyed without a close event; one that was never loaded has
    // nothing to store.
    if (!m_unloaded && m_loaded)
        unload();
    WindowIds::Release(m_s.handle);
}

template <> bool cSingleWindow<fAgentMastEx>::Load(fAgentMastEx &w)
{
    // Without a caller and with open flag 0 the window opens in its full mode, with lists, search
    // and deletion.
    w.sub_load(nullptr, 0, 0, QString(), QString());
    return true;
}

QString fAgentMastEx::MailPageFile()
{
    return cAgentMail::MailPageFile();
}

QString fAgentMastEx::searchItemsFile() const
{
    // Computer name and window id make the file name this window's own, so two windows or two
    // computers sharing the folder don't read each other's conditions.
    return gAppPath + QStringLiteral("B_system/") + gComputerName + QString::number(m_s.handle) +
           QStringLiteral("EstSrchItems.ini");
}

void fAgentMastEx::forgetSearchConditions() const
{
    // The path is set before the deletion, which takes no path itself. With no search window
    // registered there is nothing to forget.
    if (IEstSearchWindow *search = EstNeighbours().search) {
        search->SetSearchFilePath(searchItemsFile());
        search->DeleteSearchItemsFile();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Opening and closing

void fAgentMastEx::sub_load(IAgentMastCaller *caller, qint32 callerHwnd, int openFlag, const QString &gyosyaNo,
                            const QString &gyosyaName)
{
    m_callerHwnd = callerHwnd;
    m_caller = caller;
    // A caller that is no QObject gives null here, and unload then leaves out its call-back. The
    // handle kept above still lets unload show the caller's window again.
    m_callerAlive = dynamic_cast<QObject *>(caller);
    // An open flag outside 0 to 2 keeps the present mode, just as an empty number or name keeps
    // the earlier one, so a second call may change the caller alone.
    if (openFlag >= 0 && openFlag <= 2)
        m_s.openMode = openFlag;
    if (!gyosyaNo.isEmpty())
        m_openGyosyaNo = gyosyaNo;
    if (!gyosyaName.isEmpty())
        m_openGyosyaName = gyosyaName;
    // A second call on an open window skips load and only updates the caller and the title and
    // brings the window up again.
    if (!m_loaded)
        load();
    if (m_s.openMode != 0 && !m_openGyosyaName.isEmpty())
        setWindowTitle(m_openGyosyaName);
    show();
    if (m_paneHeightOnShow >= 0) {
        // Before the first show the splitter has no room yet and would cut the height down.
        m_w.Splitter()->SetPaneHeight(QStringLiteral("Input"), ScreenTwips::ToPixelsOrOne(m_paneHeightOnShow));
        // Minus one marks the height as applied. Showing the window again then leaves the height
        // the user has given the pane since.
        m_paneHeightOnShow = -1;
    }
    if (m_s.openMode == 1)
        FindAgentRow(m_openGyosyaNo);
}

void fAgentMastEx::load()
{
    // Set before anything else, because eventFilter and focusNextPrevChild ignore the window until
    // then, and because a close needs it to run unload.
    m_loaded = true;
    Hourglass wait;
    m_s.sql = cSQLStringX();
    m_s.sql.SetSourceIndex(0);
    m_s.sql.SetDefaultItem(QStringLiteral("物件番号"));
    QString template_;
    int office = 0;
    // Besides the two values returned, this call stores the delete password setting in
    // m_deletePassword, which deleteBroker reads later.
    ReadFaxSettings(office, template_);
    // The layout patterns lay out the data sheet of the Office way only.
    m_w.W(C::pbFaxSet)->setVisible(office == 0 && cRegMSOffice().IsMSOffice());
    // Kinds and features renamed on another computer show under their new names in the property lists.
    Err::Catch([] { mShellTv::LoadMasterTables(); },
               [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, kCaption); });
    SysLib::RestoreFormPosition(this, kPlacement, 1000, 700);
    const cAgentNeighbours &n = AgentNeighbours();
    setWindowTitle(n.AddCaptionInfo ? n.AddCaptionInfo(kCaption) : kCaption);
    m_s.keyColumn = gBCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード");
    m_s.lists.gGyosyaSortItems.clear();
    m_s.lists.gGyosyaSortOrder.clear();
    // The global kind is saved here and put back in unload, so work in this window doesn't change
    // it for the rest of the program.
    m_savedSyubetu = gCurrentSyubetu;
    m_s.sql.SetItems(QString());
    m_s.sql.SetOrder(QStringLiteral("ASC"));
    m_s.sql.SetSyubetu(-1);
    m_s.sql.QueryClassOn(m_s.sql.SourceQuery(QStringLiteral("std0")));
    // Box gives null for a field that has no line edit, such as the rank combo, so each lookup is
    // tested. The limit counts bytes, not characters.
    for (const cAgentFields::Field &f : cAgentFields::TextFields())
        if (QLineEdit *e = m_w.Box(f.control))
            ByteLimit::Set(e, f.limit);
    setupAgentListColumns(3);
    m_w.SetStatus(0, SysLib::GetBrokerCountText());
    if (m_s.openMode != 0) {
        // The number has to be in its box before the stored mode is chosen: applyInputMode opens
        // the record fields in that mode only when the box is filled, and otherwise waits for a
        // number to be typed.
        QLineEdit *no = m_w.Box(C::txtGyosyaNo);
        if (no->text().isEmpty())
            no->setText(m_openGyosyaNo);
        m_w.Ribbon(C::rbnChange(0))->SetValue(true);
        // The opened broker in the stored mode; its kind chooses the tab.
        m_w.Ribbon(C::RbnInpMode(1))->SetValue(true);
        m_s.editMode = 2;
        bool ok = false;
        // The number given by the caller wins over the text of the box. One that can't be parsed
        // counts as not found, and kind 0 then leaves the tab as it is.
        const qint32 number = cAgentSave::ParseNumber(m_openGyosyaNo.isEmpty() ? no->text() : m_openGyosyaNo, &ok);
        cAgentRecord rec;
        const bool found = ok && readOneBroker(number, rec);
        if (!found)
            Prompt::MsgBox(QStringLiteral("業者番号が違います！！"), Mb::OKOnly | Mb::Critical,
                           QStringLiteral("業者情報読込み"));
        SelectKindTab(found ? cAgentRecord::GetCheckedKind(rec.boxes) : 0);
        // Zero means that no tab switch has run to its end, so lists and fields aren't set up yet.
        // The switch is then run for whichever tab is in front.
        if (m_s.prevKindTab == 0)
            tabGyosya_Click(m_w.Tabs()->currentIndex() + 1);
        m_w.Ribbon(C::rbnSelect(0))->SetValue(true);
        setupViewTabs();
    } else {
        // Setting a tab bar to the index it already has sends no signal, so the handler is called
        // directly when the first tab is in front. Otherwise the index change calls it.
        if (m_w.Tabs()->currentIndex() == 0)
            tabGyosya_Click(1);
        else
            m_w.Tabs()->setCurrentIndex(0);
        m_w.Ribbon(C::rbnChange(0))->SetValue(true);
        setupViewTabs();
        m_w.Ribbon(C::RbnInpMode(0))->SetValue(true);
    }
    m_w.Box(C::txtGyosyaName)->setFocus();
    setupSelectRibbons();
}

void fAgentMastEx::closeEvent(QCloseEvent *event)
{
    // After this the event is accepted and the window deleted; m_unloaded keeps the destructor
    // from unloading a second time.
    if (!m_unloaded && m_loaded)
        unload();
    event->accept();
}

void fAgentMastEx::pbClose_Click()
{
    // The pane settings are written by this button and not by unload, so closing the window by its
    // frame keeps the values stored before. Mode 2 writes none, though it may read them.
    if (m_s.openMode == 0 || (m_s.openMode == 1 && gOutlookMode == 2)) {
        savePaneSettings();
        if (gOutlookMode == 2 && m_w.MailList()->property("Tag").toString() == QStringLiteral("1") &&
            AgentNeighbours().mailColumns)
            AgentNeighbours().mailColumns->SaveGridColumns(QStringLiteral("Gyousya-Mail"), *m_w.MailList(),
                                                           QStringLiteral("ML"));
    }
    close();
}

void fAgentMastEx::unload()
{
    // Set first, so that a close event or the destructor coming later finds the work done.
    m_unloaded = true;
    Hourglass wait;
    saveGyosyaListLayout();
    SysLib::SaveFormPosition(this, kPlacement);
    gCurrentSyubetu = m_savedSyubetu;
    if (m_s.openMode == 0)
        cSingleWindow<fAgentSrch>::Unload();
    const cAgentNeighbours &n = AgentNeighbours();
    // The order of the tests matters: both hooks are checked for being set before the first of
    // them is called.
    if (n.IsPropertySearchLoaded && n.UnloadPropertySearch && n.IsPropertySearchLoaded())
        n.UnloadPropertySearch();
    if (m_s.openMode != 0) {
        // The caller is called back while it is still there, and shown again in every case: data maintenance hid
        // itself and its call-back does nothing, so without the showing no window of the program would be left.
        if (m_caller && m_callerAlive)
            Err::Catch([this] { m_caller->Check_Agent_Status(); }, [](const TvError &) {});
        if (n.ShowWindowOfHandle && m_callerHwnd != 0)
            n.ShowWindowOfHandle(m_callerHwnd);
    }
    m_caller = nullptr;
    cSingleWindow<fAgentMastEx>::Release(this);
}

// ---------------------------------------------------------------------------------------------------------------
// Panes

void fAgentMastEx::readPaneSettings()
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(QStringLiteral("Panel-7"));
    ini.SetKeyName(QStringLiteral("Pin"));
    ini.SetDefault(0);
    m_w.Ribbon(C::rbnSizeLock)->SetValue(ini.GetInteger() == 1);
    ini.SetKeyName(QStringLiteral("Height"));
    // Heights are stored in twips and turned into pixels for the splitter. At 96 dpi, with 15
    // twips to a pixel, the default of 7480 is about 498 pixels.
    ini.SetDefault(7480);
    const int h = ini.GetInteger();
    // A stored height below the pane's minimum becomes the minimum.
    m_w.Splitter()->SetMinHeight(QStringLiteral("Input"), qMin(120, qMax(0, ScreenTwips::ToPixelsOrOne(h))));
    // The minimum above is 120 pixels at most: a stored height of 498 pixels leaves it at 120, one
    // of 80 lowers it to 80, so that the low pane can be given its stored height.
    m_w.Splitter()->SetPaneHeight(QStringLiteral("Input"), ScreenTwips::ToPixelsOrOne(h));
    m_rememberedHeight = h;
    // Kept a second time for sub_load, which sets the height again after the window is shown.
    m_paneHeightOnShow = h;
}

void fAgentMastEx::savePaneSettings()
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(QStringLiteral("Panel-7"));
    ini.SetKeyName(QStringLiteral("Pin"));
    ini.SetString(m_w.Ribbon(C::rbnSizeLock)->Value() ? QStringLiteral("1") : QStringLiteral("0"));
    ini.SetKeyName(QStringLiteral("Height"));
    // This is the remembered height and not the present one, so a pane folded by a size button is
    // stored with the height it had before folding.
    ini.SetString(QString::number(m_rememberedHeight));
}

void fAgentMastEx::setupViewTabs()
{
    // The second tab, the mail list, exists for the user only in Outlook mode 2. When the window
    // serves a single broker, the list tab is disabled, and without mail the whole View pane is
    // folded away.
    const bool mail = gOutlookMode == 2;
    m_w.ViewTabs()->setTabVisible(1, mail);
    if (m_s.openMode == 0) {
        readPaneSettings();
    } else {
        m_w.ViewTabs()->setTabEnabled(0, false);
        if (mail) {
            m_w.ViewTabs()->setCurrentIndex(1);
            readPaneSettings();
        } else {
            // The minimum goes to 0 before the height does, since a pane can't be folded
            // completely while a minimum holds it. The lock then keeps it folded.
            m_w.Splitter()->SetMinHeight(QStringLiteral("View"), 0);
            m_w.Splitter()->SetPaneHeight(QStringLiteral("View"), 0);
            m_w.Splitter()->SetHeightLocked(QStringLiteral("View"), true);
            // The pane has no room for its size buttons: hidden, their lock is no stop of Tab's either.
            m_w.W(C::frmResizeBotton)->hide();
        }
    }
    if (mail && AgentNeighbours().mailColumns)
        AgentNeighbours().mailColumns->LoadGridColumns(QStringLiteral("Gyousya-Mail"), *m_w.MailList(),
                                                       QStringLiteral("ML"));
}

void fAgentMastEx::SSActiveTabs2_Click(int index)
{
    QTabBar *bar = m_w.ViewTabs()->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        bar->setTabTextColor(i, i == index ? QColor(Qt::blue) : QColor(Qt::black));
    const QString no = m_w.NumberText();
    if (index == 0) {
        // Brokers added or deleted while the mail list was in front are counted again.
        m_w.SetStatus(0, SysLib::GetBrokerCountText());
        bool ok = false;
        const qint32 n = cAgentSave::ParseNumber(no, &ok);
        // The listing and owner tabs show a property count for the broker, asked with 1 and 4. The
        // buyer-side tab (gyosyaTab 1) has no such count, and an unreadable number leaves the
        // label alone.
        if (ok && m_s.gyosyaTab != 1)
            m_w.Label(C::lblGBukken)->setText(SysLib::GetBrokerPropertyCountText(n, m_s.gyosyaTab == 2 ? 4 : 1));
    } else {
        if (!no.isEmpty())
            m_w.SetStatus(2, QString());
        m_w.SetStatus(0, QString());
    }
}

void fAgentMastEx::rememberInputHeight()
{
    // The height is kept in twips, the unit of the settings file, so every use for the splitter
    // converts it back to pixels.
    m_rememberedHeight = ScreenTwips::FromPixelsOrOne(m_w.Splitter()->PaneHeight(QStringLiteral("Input")));
}

void fAgentMastEx::pbSizeButton_Click(int index)
{
    // A pinned height ignores the three buttons. None of them changes m_rememberedHeight, so
    // button 0 can bring back the height from before button 1 or 2 folded a pane.
    if (m_w.Ribbon(C::rbnSizeLock)->Value())
        return;
    if (index == 0) {
        if (m_rememberedHeight != 0)
            m_w.Splitter()->SetPaneHeight(QStringLiteral("Input"), ScreenTwips::ToPixelsOrOne(m_rememberedHeight));
    } else if (index == 1) {
        m_w.Splitter()->SetPaneHeight(QStringLiteral("View"), m_w.Splitter()->MinHeight(QStringLiteral("View")));
    } else if (index == 2) {
        m_w.Splitter()->SetPaneHeight(QStringLiteral("Input"), m_w.Splitter()->MinHeight(QStringLiteral("Input")));
    }
}

void fAgentMastEx::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A minimized window only remembers its pane height; the least size is enforced on a window
    // that is really shown.
    if (isMinimized()) {
        rememberInputHeight();
        return;
    }
    SysLib::KeepLeastSize(this);
}

// ---------------------------------------------------------------------------------------------------------------
// Queries

void fAgentMastEx::showListError(const TvError &e)
{
    // An error can arrive while the window is disabled for a query and the wait window is up. Both
    // are undone before the message, so the user comes back to a usable window.
    setEnabled(true);
    dAboutBox::CloseWindow();
    Prompt::MsgBox(QStringLiteral("エラー番号：%1\r\nエラー詳細：%2").arg(e.Number()).arg(e.Description()),
                   Mb::OKOnly | Mb::Exclamation, windowTitle());
}

long fAgentMastEx::DBQuery_Search_G(const BoundSql &sql, const QString &items, const QString &order)
{
    // Starts from the last count, but the new one reaches m_s.listCount only after success. A
    // failed query returns -1 and leaves count and label as they were.
    long count = m_s.listCount;
    // Held in an optional so that reset() can end the disabled state before the label is written,
    // rather than at the end of the method.
    std::optional<cDisabledWindow> busy(std::in_place, this, cDisabledWindow::WhenEventsRun);
    const bool ok = Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            // The order completes the statement as it will be listed; the count needs none.
            (void)mAgentQuery::OrderBy(items, order.isEmpty() ? QStringLiteral("ASC") : order, m_s.gyosyaTab + 1);
            count = long(db.Scalar(mAgentQuery::CountSql(sql.sql), sql.params).toLongLong());
        },
        [this](const TvError &e) { showListError(e); });
    busy.reset();
    if (!ok)
        return -1;
    m_s.listCount = count;
    m_w.Label(C::lblSrchCnt)->setText(QString::number(count) + QStringLiteral("社"));
    return count;
}

void fAgentMastEx::rerunList()
{
    // This refreshes the count and its label only. The rows themselves come from GyosyaList_Get,
    // which callers run afterwards when the list must change too.
    DBQuery_Search_G(m_s.lists.gGyosyaListSQL, m_s.lists.gGyosyaSortItems, m_s.lists.gGyosyaSortOrder);
}

bool fAgentMastEx::readOneBroker(qint32 no, cAgentRecord &out)
{
    // The count for this one broker replaces the list's count in m_s.listCount and the label;
    // rerunList brings the list's own back. Both 0 (no such row) and -1 (failed query) end as not
    // found, with out untouched.
    if (DBQuery_Search_G(mAgentQuery::BrokerRow(no), QString(), QStringLiteral("ASC")) <= 0)
        return false;
    const cAgentStore::Loaded loaded = cAgentStore::Load(no, m_s.gyosyaTab);
    if (loaded.found != Store::Found::Yes)
        return false;
    out = loaded.record;
    // The stamp of the row as it was read. Record() puts it into the next save, which uses it to
    // notice a change made elsewhere in between.
    m_read = out.read;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Kind tabs and input modes

void fAgentMastEx::SelectKindTab(int kind)
{
    // Kinds are sums of 1 (listing side), 2 (buyer side) and 4 (owner). Kind 6 is 2 + 4, so it
    // opens tab 2 and leaves the tabs open; 1, 2 and 4 allow a single tab and lock the tabs on it.
    // Kinds 0 and 7 keep the present tab.
    if (m_s.openMode == 0)
        return;
    int tab = m_s.gyosyaTab + 1;
    bool lock = false;
    switch (kind) {
    case 1:
        tab = 1, lock = true;
        break;
    case 2:
        tab = 2, lock = true;
        break;
    case 4:
        tab = 3, lock = true;
        break;
    case 3:
        tab = m_s.gyosyaTab != 0 ? 1 : 2;
        break;
    case 5:
        tab = 1;
        break;
    case 6:
        tab = 2;
        break;
    default:
        break;
    }
    // The tab bar is silent when its index doesn't change, so the switch is run by hand in that
    // case.
    if (m_w.Tabs()->currentIndex() == tab - 1)
        tabGyosya_Click(tab);
    else
        m_w.Tabs()->setCurrentIndex(tab - 1);
    // This must come after the switch, which ends with setTabSwitchEnabled(true) and would open a
    // locked tab bar again.
    m_w.Tabs()->setEnabled(!lock);
    if (lock)
        m_s.gyosyaTab = tab - 1;
}

void fAgentMastEx::setTabSwitchEnabled(bool on)
{
    // Called with false at the start of a tab switch and with true at its end. The hiding for the
    // single-broker modes runs on both calls; the second one also hides controls that
    // showKindTabControls has just made visible.
    m_w.Tabs()->setEnabled(on);
    m_w.List()->setEnabled(on);
    for (int k = 0; k < 3; ++k)
        m_w.Bukken(k)->setEnabled(on);
    if (m_s.openMode == 2) {
        m_w.W(C::pbReturn)->parentWidget()->setEnabled(false);
        // Read-only rather than disabled, so the text of a broker opened in mode 2 can still be
        // selected and copied.
        for (const cAgentFields::Field &f : cAgentFields::TextFields())
            if (QLineEdit *e = m_w.Box(f.control))
                e->setReadOnly(true);
        m_w.Rank()->setEnabled(false);
    }
    if (m_s.openMode != 0) {
        m_w.Label(C::lblSrchCnt)->hide();
        for (int i = 0; i < 2; ++i)
            m_w.Ribbon(C::RbnInpMode(i))->hide();
        for (const C::Control n : {C::pbComd(0), C::pbComd(3), C::pbReset, C::pbPrint})
            m_w.W(n)->hide();
        if (m_s.openMode == 2)
            for (const C::Control n : {C::pbComd(2), C::pbYubinSrch(0), C::pbYubinSrch(1), C::pbReturn, C::pbFaxSet})
                m_w.W(n)->hide();
    }
}

void fAgentMastEx::setPaneBackColor(const QColor &colour)
{
    for (QWidget *w :
         {m_w.Splitter()->Content(QStringLiteral("Input")), m_w.Splitter()->Content(QStringLiteral("View"))}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, colour);
        w->setPalette(p);
        // A plain child widget doesn't paint the Window colour of its palette unless this is on.
        w->setAutoFillBackground(true);
    }
}

void fAgentMastEx::showKindTabControls()
{
    // The box is cleared for every tab, also where it is hidden, so a tick made on the buyer-side
    // tab doesn't act on the others.
    m_w.Check(C::chkZisya)->setChecked(false);
    const bool all = m_w.Ribbon(C::rbnChange(2))->Value();
    m_w.Check(C::chkZisya)->setVisible(m_s.gyosyaTab == 1);
    m_w.W(C::pbBukkenSrch)->setVisible(m_s.gyosyaTab == 1 || !all);
    m_w.Ribbon(C::RbnAllGyousya)->setVisible(m_s.gyosyaTab == 1);
    m_w.W(C::pbStencilPrint)->setVisible(m_s.gyosyaTab == 1);
    // The original sheets go to buyer-side brokers only, by mail as by FAX.
    if (auto *stencilMail = m_w.As<QRadioButton>(C::optGyoMail(0)))
        stencilMail->setVisible(m_s.gyosyaTab == 1);
    m_w.W(C::chkStencilPrint)->setVisible(m_s.gyosyaTab == 1);
    m_w.W(C::pbZumen)->setVisible(m_s.gyosyaTab != 2);
    m_w.Check(C::ChkEasy)->setVisible(m_s.gyosyaTab != 2);
    m_w.W(C::pbPrint)->setVisible(m_s.gyosyaTab != 2 && m_s.openMode == 0);
}

void fAgentMastEx::setupSelectRibbons()
{
    // The second page belongs to the owner tab. On the other tabs the first page is brought to the
    // front before the second ribbon is disabled, so the user isn't left on a page that can't be
    // chosen.
    if (m_s.gyosyaTab == 2) {
        m_w.Ribbon(C::rbnSelect(1))->setEnabled(true);
    } else {
        m_w.Ribbon(C::rbnSelect(0))->SetValue(true);
        m_w.Ribbon(C::rbnSelect(1))->setEnabled(false);
    }
}

void fAgentMastEx::rbnSelect_Click(int index, bool &value)
{
    if (!value) {
        // A click on the ribbon of the page in front releases nothing: its page stays, and so does its ribbon.
        if (!m_w.Ribbon(C::rbnSelect(1 - index))->Value())
            value = true;
        return;
    }
    hideOptionFrames();
    if (m_w.TelList())
        hideTelList(false);
    // The quiet form releases the other ribbon without running this handler for it.
    m_w.Ribbon(C::rbnSelect(1 - index))->SetValueQuiet(false);
    for (int k = 0; k < 2; ++k)
        m_w.Ribbon(C::rbnSelect(k))->setStyleSheet(k == index ? QStringLiteral("color: blue") : QString());
    m_w.Stack(C::stkPages)->setCurrentIndex(index);
    // The first switch happens while the window is being set up and leaves the focus alone; load
    // sets it itself at its end.
    if (m_firstPageSwitch) {
        m_firstPageSwitch = false;
        return;
    }
    QWidget *f = m_w.W(index == 1 ? C::txtYubin(1) : C::txtGyosyaName);
    if (f && f->isEnabled())
        f->setFocus();
}

void fAgentMastEx::tabGyosya_Click(int tabNumber)
{
    // Set by the back step below, which moves the tab bar itself; the signal of that move must not
    // start another switch.
    if (m_skipTabClick) {
        m_skipTabClick = false;
        return;
    }
    // Tabs switched by the keys keep the focus through a refused switch.
    const cFocusKept keep(m_w.Tabs());
    setTabSwitchEnabled(false);
    m_switching = true;
    hideOptionFrames();
    // Every tab click puts the phone matches away, a click the switch then refuses too.
    hideTelList(true);
    // The layout is stored while m_s.gyosyaTab still names the tab being left. After the
    // assignment below it would be taken for the new tab's.
    saveGyosyaListLayout();
    bool ok = false;
    // Read now because the number box may be emptied during the switch; an opened window without a
    // number from its caller falls back on this one.
    const qint32 opened = cAgentSave::ParseNumber(m_w.NumberText(), &ok);
    auto back = [&] {
        // The flag is cleared again after the move, since no signal comes to clear it when the bar
        // already stands on that index. With no earlier tab, qMax(1, 0) - 1 gives index 0.
        m_skipTabClick = true;
        m_w.Tabs()->setCurrentIndex(qMax(1, m_s.prevKindTab) - 1);
        m_skipTabClick = false;
        setTabSwitchEnabled(true);
        m_switching = false;
    };
    if (m_s.openMode != 0) {
        // The stored kind decides, not the ticked boxes. Kinds 1 to 3 have no owner part and
        // refuse tab 3, 4 refuses all but tab 3, 5 (1 + 4) refuses tab 2 and 6 (2 + 4) refuses tab
        // 1. The first switch of a window is let through, as there is no tab to go back to.
        const int kind = cAgentStore::KindText(cAgentStore::StoredKind(m_openGyosyaNo)).toInt();
        const bool refused = ((kind >= 1 && kind <= 3) && tabNumber == 3) || (kind == 4 && tabNumber != 3) ||
                             (kind == 5 && tabNumber == 2) || (kind == 6 && tabNumber == 1);
        if (refused && m_s.prevKindTab != 0) {
            back();
            return;
        }
    }
    // The password for the owner tab is asked until it is accepted once in this window. The hook
    // answers -1 for accepted; with no hook the answer is 0 and the switch is refused.
    if (!m_notOwnerPass && !m_ownerPassOK && tabNumber == 3 && tabNumber != m_s.prevKindTab) {
        const cAgentNeighbours &n = AgentNeighbours();
        if ((n.ShowPasswordInput ? n.ShowPasswordInput(1) : 0) == -1) {
            m_ownerPassOK = true;
        } else {
            if (m_w.Box(C::txtGyosyaNo)->isEnabled())
                m_w.Box(C::txtGyosyaNo)->clear();
            back();
            presetBukkenSelection();
            return;
        }
    }
    // A repeated click on the same tab skips the rebuilding and, in a single-broker window, only
    // reads and shows the broker again below.
    if (tabNumber != m_s.prevKindTab) {
        Hourglass wait;
        m_s.agentZisya = 0;
        // Set before the calls that follow, as the visible buttons, the enabled fields, the ticked
        // kind and the list's statement all depend on it.
        m_s.gyosyaTab = tabNumber - 1;
        setPaneBackColor(tabNumber == 3 ? BgrColor(0xFFDFBF) : BgrColor(0xC0E0FF));
        if (m_s.openMode == 0 && !m_w.NumberText().isEmpty())
            m_w.Ribbon(C::RbnInpMode(0))->SetValue(true);
        if (m_s.openMode == 0)
            cSingleWindow<fAgentSrch>::Unload();
        showKindTabControls();
        applyInputMode();
        setupSelectRibbons();
        // The listing and owner tabs mail the sheet information.
        if (m_s.gyosyaTab != 1)
            if (auto *sheetInfo = m_w.As<QRadioButton>(C::optGyoMail(1))) {
                sheetInfo->setChecked(true);
                optGyoMail_Click(1);
            }
        m_s.lists.gGyosyaListSQL = {mAgentQuery::TabSelect(m_s.gyosyaTab), {}};
        // The three ribbons are set quietly and DBQuery_Change is called once by hand, so the
        // property query changes a single time for the switch.
        m_w.Ribbon(C::rbnChange(0))->SetValueQuiet(true);
        m_w.Ribbon(C::rbnChange(1))->SetValueQuiet(false);
        m_w.Ribbon(C::rbnChange(2))->SetValueQuiet(false);
        m_s.sql.SetSourceIndex(0);
        DBQuery_Change(0);
        m_w.Stack(C::stkBukken)->setCurrentIndex(m_s.gyosyaTab);
        Err::Catch(
            [&] {
                QString base;
                // A single-broker window only empties the property list of the listing and owner
                // tabs at this point; showOpenedGyosya fills it below.
                if (m_s.openMode != 0) {
                    if (m_s.gyosyaTab == 1)
                        RefreshBukkenList(1, QString(), base, QString(), QString());
                    else
                        clearBukkenLists();
                } else {
                    rerunList();
                    GyosyaList_Get(m_s.lists.gGyosyaListSQL);
                    clearGyosyaFields();
                    // No broker is chosen after the switch, so -1 stands where showGyosyaRecord
                    // passes the broker's number. The buyer-side list doesn't depend on a broker
                    // and gets an empty one.
                    RefreshBukkenList(m_s.gyosyaTab, m_s.gyosyaTab == 1 ? QString() : QStringLiteral("-1"), base,
                                      QString(), QString());
                }
            },
            [this](const TvError &e) { showListError(e); });
    }
    m_switching = false;
    if (m_s.openMode != 0) {
        if (m_openGyosyaNo.isEmpty() && ok)
            m_openGyosyaNo = QString::number(opened);
        bool numberOk = false;
        const qint32 n = cAgentSave::ParseNumber(m_openGyosyaNo, &numberOk);
        if (numberOk) {
            // The tab's statement lists all its brokers; narrowed, it gives the one the window was
            // opened for.
            m_s.lists.gGyosyaListSQL = mAgentQuery::NarrowToBroker(m_s.lists.gGyosyaListSQL, n);
            showOpenedGyosya();
            GyosyaList_Get(m_s.lists.gGyosyaListSQL);
        }
    }
    if (tabNumber != m_s.prevKindTab) {
        // Rows() counts the heading row as well: 13 rows are shown as 12件, and qMax keeps a grid
        // without any row at 0.
        m_w.Label(C::lblBukkenCnt)
            ->setText(QString::number(qMax(0, m_w.Bukken(m_s.gyosyaTab)->Rows() - 1)) + QStringLiteral("件"));
        ResetSelectAllButton();
    }
    // Written only now, so a refused switch still finds the old tab to return to and the
    // comparisons above still see the change.
    m_s.prevKindTab = tabNumber;
    presetBukkenSelection();
    m_w.Label(C::lblGBukken)->clear();
    bool haveNo = false;
    const qint32 shown = cAgentSave::ParseNumber(m_w.NumberText(), &haveNo);
    if (m_s.gyosyaTab != 1 && haveNo && !(m_s.openMode == 0 && m_w.ViewTabs()->currentIndex() == 1))
        m_w.Label(C::lblGBukken)->setText(SysLib::GetBrokerPropertyCountText(shown, m_s.gyosyaTab == 2 ? 4 : 1));
    setTabSwitchEnabled(true);
    // A property search after the switch starts from empty conditions, not from those of the other kind.
    forgetSearchConditions();
    if (m_s.gyosyaLayoutChanged == 1) {
        mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *m_w.List(), QStringLiteral("G"));
        m_s.gyosyaLayoutChanged = 0;
    }
}

void fAgentMastEx::RbnInpMode_Click(int index, bool value)
{
    // Both the pressed and the released ribbon report here; the released one needs no work.
    if (!value)
        return;
    hideOptionFrames();
    m_s.focusLock = true;
    m_switching = true;
    for (int i = 0; i < 2; ++i)
        m_w.Ribbon(C::RbnInpMode(i))
            ->setStyleSheet(i == index ? QStringLiteral("color: #0000FF; font-size: 12pt")
                                       : QStringLiteral("color: black; font-size: 11pt"));
    // 1 is a new broker, 2 a stored one. applyInputMode, called below, reads this value, as do the
    // duplicate check and the save.
    m_s.editMode = index == 0 ? 1 : 2;
    hideTelList(false);
    applyInputMode();
    UpdateDocumentButton();
    m_switching = false;
    m_s.focusLock = false;
}

void fAgentMastEx::applyInputMode()
{
    // The delete button starts off disabled and is enabled again in one case: stored mode with a
    // number in the box. New mode opens the record fields and locks the number; stored mode
    // without a number does the reverse.
    m_w.W(C::pbComd(0))->setEnabled(false);
    QLineEdit *no = m_w.Box(C::txtGyosyaNo);
    auto paint = [](QWidget *w, const QColor &c, bool enabled) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, c);
        w->setPalette(p);
        w->setEnabled(enabled);
    };
    // The mail, account and document buttons act on a shown broker only.
    const auto brokerButtons = [this](bool on) {
        if (m_s.openMode != 0)
            return;
        for (const C::Control n : {C::pbMailGyousya(0), C::pbMailGyousya(1), C::pbKouza, C::pbDocument})
            m_w.W(n)->setEnabled(on);
    };
    if (m_s.editMode == 1) {
        setInputEnabled(0);
        clearGyosyaFields();
        paint(no, kLocked, false);
        m_w.W(C::pbDocument)->setEnabled(false);
        brokerButtons(false);
        if (m_s.openMode == 0) {
            m_w.Box(C::txtGyosyaName)->setFocus();
            m_w.SetStatus(1, QString());
        }
    } else if (!no->text().isEmpty()) {
        setInputEnabled(0);
        paint(no, kLocked, false);
        m_w.W(C::pbComd(0))->setEnabled(true);
        brokerButtons(true);
        if (m_s.openMode == 0)
            m_w.Box(C::txtGyosyaName)->setFocus();
    } else {
        setInputEnabled(1);
        paint(no, kEditable, true);
        // The phone field is opened after setInputEnabled(1) has locked the record fields, so a
        // stored broker can be looked for by phone as well as by number.
        paint(m_w.Box(C::txtTel(0)), kEditable, true);
        brokerButtons(false);
        no->setFocus();
    }
}

void fAgentMastEx::setInputEnabled(int flag)
{
    // The flag works the other way round from its name: 0 opens the fields, any other value locks
    // them.
    const bool on = flag == 0;
    const QColor c = on ? kEditable : kLocked;
    for (const cAgentFields::Field &f : cAgentFields::TypedFields()) {
        QLineEdit *e = m_w.Box(f.control);
        if (!e)
            continue;
        // Fields marked home open on the owner tab only and stay locked on the others even while
        // the rest can be typed into.
        const bool enabled = f.home ? on && m_s.gyosyaTab == 2 : on;
        QPalette p = e->palette();
        p.setColor(QPalette::Base, enabled ? kEditable : kLocked);
        e->setPalette(p);
        e->setEnabled(enabled);
    }
    QPalette p = m_w.Rank()->palette();
    p.setColor(QPalette::Base, c);
    m_w.Rank()->setPalette(p);
    m_w.Rank()->setEnabled(on);
    for (int k = 0; k < 3; ++k)
        m_w.Check(C::chkSyubetu(k))->setEnabled(on);
    m_w.Check(C::chkZisya)->setEnabled(on);
    m_w.Check(C::ChkEasy)->setEnabled(on);
    for (const C::Control n : {C::pbYubinSrch(0), C::pbYubinSrch(1), C::pbComd(2), C::pbWeb, C::pbReturn})
        m_w.W(n)->setEnabled(on);
}

void fAgentMastEx::clearGyosyaFields()
{
    for (const cAgentFields::Field &f : cAgentFields::TextFields())
        if (QLineEdit *e = m_w.Box(f.control))
            e->clear();
    m_w.Rank()->setCurrentText(QString());
    // The old value is put back instead of false, because a tab or mode change calls this with
    // m_switching already set and still needs it afterwards.
    const bool was = m_switching;
    m_switching = true;
    // The tab's own kind is ticked in advance, so a new broker entered here has at least one kind.
    for (int k = 0; k < 3; ++k)
        m_w.Check(C::chkSyubetu(k))->setChecked(k == m_s.gyosyaTab);
    // The sending options start off for the next broker too: a ticked 簡易で一括 would print its drawings easy.
    for (const C::Control n : {C::ChkEasy, C::chkFaxColor, C::chkStencilPrint})
        m_w.Check(n)->setChecked(false);
    m_switching = was;
    clearBukkenLists();
    if (m_s.gyosyaTab != 1)
        m_w.Label(C::lblGBukken)->clear();
    UpdateDocumentButton();
}

void fAgentMastEx::clearBukkenLists()
{
    // The buyer-side property list doesn't belong to the shown broker and stays when the fields
    // are cleared.
    if (m_s.gyosyaTab == 1)
        return;
    setupAgentListColumns(1);
    m_w.Label(C::lblBukkenCnt)->setText(QStringLiteral("0件"));
}

void fAgentMastEx::lockStoredGyosyaNo()
{
    // The number says which row a save changes, so in stored mode it is locked while the other
    // fields are open. A new broker has no number yet.
    if (m_s.editMode != 2)
        return;
    setInputEnabled(0);
    QLineEdit *no = m_w.Box(C::txtGyosyaNo);
    QPalette p = no->palette();
    p.setColor(QPalette::Base, kLocked);
    no->setPalette(p);
    no->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------------------------
// The record pane

cAgentRecord fAgentMastEx::Record() const
{
    cAgentRecord r;
    // Each table entry pairs a control with a member of the record, so a field added to the table
    // is both read here and shown by showRecord. The combo is read apart, having no line edit.
    for (const cAgentFields::Field &f : cAgentFields::TextFields())
        r.*f.member = f.widget == cAgentFields::Widget::Combo ? m_w.Rank()->currentText() : m_w.Box(f.control)->text();
    for (int i = 0; i < 3; ++i)
        r.boxes[size_t(i)] = m_w.Check(C::chkSyubetu(i))->isChecked() ? 1 : 0;
    // The stamp of the last read goes along, which lets StandOf and Save compare the row as stored
    // now with the row the user saw.
    r.read = m_read;
    return r;
}

void fAgentMastEx::setKindBoxes(const std::array<int, 3> &boxes)
{
    const bool was = m_switching;
    m_switching = true;
    for (int i = 0; i < 3; ++i)
        m_w.Check(C::chkSyubetu(i))->setChecked(boxes[size_t(i)] == 1);
    m_switching = was;
}

void fAgentMastEx::showRecord(const cAgentRecord &r)
{
    // 業者No leads the table, so the phone field's change handling sees a shown broker.
    for (const cAgentFields::Field &f : cAgentFields::TextFields())
        if (f.widget == cAgentFields::Widget::Text)
            m_w.Box(f.control)->setText(r.*f.member);
    m_w.Rank()->setCurrentText(r.rank);
    setKindBoxes(r.boxes);
    UpdateDocumentButton();
}

void fAgentMastEx::showGyosyaRecord(qint32 no)
{
    cAgentRecord rec;
    if (!readOneBroker(no, rec)) {
        Prompt::MsgBox(QStringLiteral("業者番号が違います！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("業者情報読込み"));
        clearGyosyaFields();
        return;
    }
    showRecord(rec);
    if (m_s.gyosyaTab == 1)
        return;
    m_s.sql.SetSourceIndex(0);
    setupAgentListColumns(1);
    QString base;
    Err::Catch([&] { RefreshBukkenList(m_s.gyosyaTab, rec.no, base, QString(), QString()); },
               [this](const TvError &e) { showListError(e); });
    ResetSelectAllButton();
    // More than one row means at least one property under the heading; only then is everything
    // selected for sending.
    if (m_w.Bukken(m_s.gyosyaTab)->Rows() > 1)
        m_w.Ribbon(C::RbnAllSend)->SetValue(true);
}

void fAgentMastEx::showOpenedGyosya()
{
    // Set quietly, so the mode's handler doesn't run in the middle of loading. The mode and the
    // lock it would bring are set at the end of this method instead.
    m_w.Ribbon(C::RbnInpMode(1))->SetValueQuiet(true);
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(m_openGyosyaNo, &ok);
    cAgentRecord rec;
    if (!ok || !readOneBroker(n, rec)) {
        clearGyosyaFields();
        return;
    }
    showRecord(rec);
    m_s.sql.SetSourceIndex(m_s.gyosyaTab == 2 ? 4 : 0);
    setupAgentListColumns(1);
    QString base;
    Err::Catch([&] { RefreshBukkenList(m_s.gyosyaTab, rec.no, base, QString(), QString()); },
               [this](const TvError &e) { showListError(e); });
    ResetSelectAllButton();
    if (m_w.Bukken(m_s.gyosyaTab)->Rows() > 1)
        m_w.Ribbon(C::RbnAllSend)->SetValue(true);
    // Has to precede lockStoredGyosyaNo, which does nothing outside mode 2.
    m_s.editMode = 2;
    lockStoredGyosyaNo();
}

void fAgentMastEx::chkSyubetu_Click(int index)
{
    if (m_switching)
        return;
    hideOptionFrames();
    // The box has already changed when this runs. If any kind is still ticked the click stands; if
    // it took away the last one, the same box is ticked again after the message.
    for (int k = 0; k < 3; ++k)
        if (m_w.Check(C::chkSyubetu(k))->isChecked())
            return;
    Prompt::MsgBox(
        QStringLiteral("全ての種別を外す事はできません！\r\n元付、客付、オーナー、どれかにチェックを付けてください。"),
        Mb::OKOnly | Mb::Exclamation, QStringLiteral("業者種別チェック"));
    m_w.Check(C::chkSyubetu(index))->setChecked(true);
}

void fAgentMastEx::pbReturn_Click()
{
    QWidget *b = m_w.W(C::pbReturn);
    // Disabling a button moves the focus off it. The guard is made before that and ends after the
    // button is enabled again, so a user working by keys stays on it.
    const cFocusKept keep(b);
    b->setEnabled(false);
    hideOptionFrames();
    Err::Catch(
        [&] {
            // This leaves the inner function only, so the button is still enabled again at the
            // end. An unlocked number box means that no stored broker is shown yet.
            if (m_w.NumberText().isEmpty() || m_s.editMode == 1 || m_w.Box(C::txtGyosyaNo)->isEnabled())
                return;
            const int current = cAgentRecord::GetCheckedKind(Record().boxes);
            const int stored = cAgentStore::KindText(cAgentStore::StoredKind(m_w.NumberText())).toInt();
            if (current == stored)
                return;
            if (Prompt::MsgBox(QStringLiteral("業者種別を変更前に元に戻します。\r\nよろしいですか？\r\n※ "
                                              "変更後は、登録ボタンを押して再登録を行ってください。"),
                               Mb::YesNo | Mb::Question | Mb::DefaultButton2,
                               QStringLiteral("業者種別変更")) != Mb::Yes)
                return;
            // Only the boxes change; the database is untouched, and kinds read as equal above
            // ended the matter without a question.
            setKindBoxes(cAgentRecord::KindBoxes(stored, m_s.gyosyaTab));
        },
        [](const TvError &) {});
    b->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Registration and deletion

void fAgentMastEx::log(const QString &action, const QString &tabText)
{
    mLogData::WriteLog(gLoggingEnabled, action, QStringLiteral("業者マスタ"), tabText,
                       QStringLiteral("業者No-") + m_w.NumberText(), m_w.Box(C::txtGyosyaName)->text());
}

void fAgentMastEx::pbComd_Click(int index)
{
    // A mail or FAX option frame left open would stay over the record after a refusal or a registration.
    hideOptionFrames();
    if (m_s.gyosyaLayoutChanged == 1) {
        // The marks are copied before the layout is saved and written back after it: the layout
        // mark becomes 0, and the frozen-column mark stays 1 except on the buyer-side tab.
        const int changed = m_s.gyosyaLayoutChanged, frozen = m_s.gyosyaFrozenChanged;
        saveGyosyaListLayout();
        m_s.gyosyaLayoutChanged = changed == 1 ? 0 : changed;
        m_s.gyosyaFrozenChanged = frozen == 1 && m_s.gyosyaTab != 1 ? frozen : 0;
    }
    // Index 0 deletes and 2 registers, and both need the access right. Index 3, the search,
    // changes nothing and is open to all.
    if (index == 0 || index == 2) {
        const cAgentNeighbours &n = AgentNeighbours();
        if (n.CheckFormAccessAuthority && !n.CheckFormAccessAuthority()) {
            Prompt::MsgBox(index == 0 ? QStringLiteral("削除する権限がありません。")
                                      : QStringLiteral("登録する権限がありません。"),
                           Mb::OKOnly | Mb::Critical,
                           index == 0 ? QStringLiteral("業者情報削除") : QStringLiteral("業者情報登録"));
            return;
        }
    }
    if (index == 0)
        deleteBroker();
    else if (index == 2)
        registerBroker();
    else if (index == 3) {
        Hourglass wait;
        // The search window gets the tab twice, counted from 1 and from 0, and an opener object
        // through which it can reach this window, hidden on the next line.
        cSingleWindow<fAgentSrch>::Get().Initial_Load(&m_searchOpener, m_s.gyosyaTab + 1, m_s.gyosyaTab);
        hide();
    }
}

void fAgentMastEx::registerBroker()
{
    const QString title = QStringLiteral("業者情報登録");
    const QString tabText = QString::fromUtf8(kTabNames[m_s.gyosyaTab]);
    // Taken once, so the checks, the questions and the save all work on the same values.
    const cAgentRecord rec = Record();
    if (rec.IsEmpty()) {
        Prompt::MsgBox(QStringLiteral("業者データが入力されていません！"), Mb::OKOnly | Mb::Critical, title);
        return;
    }
    if (m_s.editMode == 2 && rec.no.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("業者番号が未設定です！！"), Mb::OKOnly | Mb::Critical, title);
        return;
    }
    bool duplicate = false;
    // On an error Catch gives false after the message, and the method ends before the button has
    // been disabled.
    if (!Err::Catch([&] { duplicate = cAgentStore::IsDuplicate(rec, m_s.editMode); },
                    [this](const TvError &e) { showListError(e); }))
        return;
    if (duplicate) {
        rerunList();
        Prompt::MsgBox(rec.name + QStringLiteral("は既に登録済みです。"), Mb::OKOnly, title);
        return;
    }
    QWidget *button = m_w.W(C::pbComd(2));
    // Pressed by the keys, 登録 has the focus again after it, not the next command (削除).
    const cFocusKept keep(button);
    button->setEnabled(false);
    auto notFound = [&] {
        Prompt::MsgBox(QStringLiteral("業者番号が違います！！"), Mb::OKOnly | Mb::Critical, title);
        rerunList();
        // The button is enabled before the mode changes, so applyInputMode has the last word on
        // it.
        button->setEnabled(true);
        m_w.Ribbon(C::RbnInpMode(0))->SetValue(true);
    };
    auto changedElsewhere = [&] {
        Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("この業者"), QStringLiteral("登録"),
                                              QStringLiteral("業者を読み込み直して")),
                       Mb::OKOnly | Mb::Exclamation, title);
        button->setEnabled(true);
    };
    if (m_s.editMode == 2) {
        const QString stored = cAgentStore::KindText(cAgentStore::StoredKind(rec.no));
        // A save another computer made since the read refuses this one: told before the kind question and its
        // password, which would be asked for nothing. The save checks again inside its transaction.
        const cAgentStore::Stand stand = cAgentStore::StandOf(rec);
        if (stand == cAgentStore::Stand::Gone) {
            notFound();
            return;
        }
        if (stand == cAgentStore::Stand::Changed) {
            changedElsewhere();
            return;
        }
        // An empty line means that stored and ticked kinds agree. Otherwise both the OK and an
        // accepted password (-1) are needed before anything is saved.
        const QString line = cAgentRecord::KindChangeLine(qint16(stored.toInt()), rec.GetCheckedKind());
        if (!line.isEmpty()) {
            const cAgentNeighbours &n = AgentNeighbours();
            if (Prompt::MsgBox(line + QStringLiteral("\r\n変更を続行する場合は、パスワードを入力してください。"),
                               Mb::OKCancel | Mb::Exclamation, QStringLiteral("業者種別変更登録")) != Mb::OK ||
                (n.ShowPasswordInput ? n.ShowPasswordInput(1) : 0) != -1) {
                button->setEnabled(true);
                return;
            }
            // The accepted password counts for the owner tab too, so a change to that tab after
            // the save doesn't ask again.
            m_ownerPassOK = true;
        }
    }
    // Remembered before the list is filled again, which loses its scroll position;
    // restoreGyosyaListPosition uses it at the end.
    if (m_s.editMode == 2 && m_w.List()->Row() != 0)
        m_s.gyosyaListRow = m_w.List()->TopRow();
    cAgentSave::Outcome out;
    Hourglass wait;
    if (m_s.editMode == 1)
        dAboutBox::ShowWindow(QStringLiteral("業者番号取得中・・・"), title, 3);
    const bool saved = Err::Catch(
        [&] { out = cAgentStore::Save(rec, m_s.editMode, m_s.gyosyaTab); },
        [&](const TvError &e) {
            // The wait window is closed before the message so that it can't stay over it. The call
            // after the save covers the way without an error.
            dAboutBox::CloseWindow();
            Prompt::MsgBox(QStringLiteral("エラー番号：%1\r\nエラー詳細：%2\r\n").arg(e.Number()).arg(e.Description()),
                           Mb::OKOnly | Mb::Information, Prompt::AppTitle());
        });
    dAboutBox::CloseWindow();
    if (!saved) {
        // Nothing was stored: the typed fields stay for another try.
        button->setEnabled(true);
        return;
    }
    if (out.saved == Store::Saved::No) {
        notFound();
        return;
    }
    if (out.saved == Store::Saved::Changed) {
        changedElsewhere();
        return;
    }
    // The row now carries this save's stamp. With the old one kept, a second save of the same
    // broker would be taken for a change made on another computer.
    m_read = out.stored;
    if (m_s.editMode == 1) {
        // The new number goes into its box before the log entry, which reads it there. Only then
        // does the mode handler empty the fields for the next broker.
        m_w.Box(C::txtGyosyaNo)->setText(QString::number(out.number));
        log(QStringLiteral("登録"), tabText);
        RbnInpMode_Click(0, true);
    } else {
        log(QStringLiteral("修正"), tabText);
        // A changed kind may no longer fit the tab. On tab index 0, a change from 1 to 2 doesn't
        // fit, so SelectKindTab opens and locks the second tab; a change to 5 still includes the
        // listing side, so the tab stays and the tabs are opened.
        if (m_s.openMode != 0 && out.storedKind != out.newKind) {
            const int k = out.newKind;
            if (k >= 5) {
                m_w.Tabs()->setEnabled(true);
                if ((k == 6 && m_s.gyosyaTab == 0) || (k == 5 && m_s.gyosyaTab == 1))
                    SelectKindTab(k);
            } else {
                m_w.Tabs()->setEnabled(false);
                const bool fits =
                    (m_s.gyosyaTab == 0 && k == 1) || (m_s.gyosyaTab == 1 && k == 2) || (m_s.gyosyaTab == 2 && k == 4);
                if (!fits)
                    SelectKindTab(k);
            }
        }
    }
    // Count first, then rows, then position: the position can only be restored in the refilled
    // list.
    rerunList();
    GyosyaList_Get(m_s.lists.gGyosyaListSQL);
    restoreGyosyaListPosition();
    m_w.SetStatus(0, SysLib::GetBrokerCountText());
    button->setEnabled(true);
}

void fAgentMastEx::deleteBroker()
{
    const QString title = QStringLiteral("業者情報削除");
    const QString tabText = QString::fromUtf8(kTabNames[m_s.gyosyaTab]);
    if (m_w.NumberText().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("業者番号が未設定です！！"), Mb::OKOnly | Mb::Critical, title);
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("選択された業者情報を削除します｡\r\nよろしいですか？"),
                       Mb::OKCancel | Mb::Exclamation, title) != Mb::OK)
        return;
    // A setting of 1 drops the password for deletion; with any other value the hook has to answer
    // -1.
    if (m_deletePassword != 1) {
        const cAgentNeighbours &n = AgentNeighbours();
        if ((n.ShowPasswordInput ? n.ShowPasswordInput(0) : 0) != -1)
            return;
    }
    Hourglass wait;
    QWidget *button = m_w.W(C::pbComd(0));
    const cFocusKept keep(button);
    button->setEnabled(false);
    // The row itself is remembered and not the top row as in registration, so the list comes back
    // near the deleted broker.
    m_s.gyosyaListRow = m_w.List()->Row();
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(m_w.NumberText(), &ok);
    bool deleted = false;
    // A number that can't be parsed never reaches the store and ends like one that isn't found.
    const bool ran = Err::Catch([&] { deleted = ok && cAgentStore::Delete(n) == Store::Deleted::Done; },
                                [this](const TvError &e) { showListError(e); });
    if (!ran) {
        button->setEnabled(true);
        return;
    }
    if (!deleted) {
        Prompt::MsgBox(QStringLiteral("業者番号が違います！！"), Mb::OKOnly | Mb::Critical, title);
    } else {
        // Logged while the number and name are still in their boxes; the mode change below clears
        // them.
        log(QStringLiteral("削除"), tabText);
        rerunList();
        if (m_s.gyosyaTab == 1) {
            m_s.sql.QueryClassOn(m_s.sql.Query());
            DBQuery_Search(m_s.sql.MakeQuery());
        }
    }
    GyosyaList_Get(m_s.lists.gGyosyaListSQL);
    restoreGyosyaListPosition();
    m_w.Ribbon(C::RbnInpMode(0))->SetValue(true);
    // The handler is called directly as well, so the fields are emptied even if the ribbon was
    // already set to new input.
    RbnInpMode_Click(0, true);
    if (!deleted)
        button->setEnabled(true);
}

void fAgentMastEx::restoreGyosyaListPosition()
{
    const int rows = m_w.List()->Rows();
    if (m_s.editMode == 1) {
        if (!m_s.lists.gGyosyaSortItems.isEmpty() && m_s.lists.gGyosyaSortItems != QStringLiteral("業者No")) {
            if (m_s.gyosyaListRow > 0 && m_s.gyosyaListRow < rows)
                m_w.List()->SetTopRow(m_s.gyosyaListRow);
        } else {
            // With the list in number order, a new broker stands at the end when ascending: with
            // 51 rows including the heading, row 50 comes to the top. Any other order value shows
            // row 1.
            m_w.List()->SetTopRow(m_s.lists.gGyosyaSortOrder == QStringLiteral("ASC") ? qMax(1, rows - 1) : 1);
        }
        return;
    }
    // After the last broker is deleted the remembered row equals the new row count: row 50 in a
    // list now of 50 rows with heading becomes 49, the last one left.
    if (m_s.gyosyaListRow > 0 && m_s.gyosyaListRow <= rows)
        m_w.List()->SetTopRow(qMin(m_s.gyosyaListRow, rows - 1));
    if (FindAgentRow(m_w.NumberText()))
        VSFlexGrid1_Click(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Send history and FAX settings

QString fAgentMastEx::ShowSendHistory(const QString &number) const
{
    // The dates are read from the database for the given number, not from the fields, so text
    // typed but not saved has no part in it.
    return cAgentStore::SendHistoryText(cAgentStore::StoredSendDates(number));
}

void fAgentMastEx::ReadFaxSettings(int &officeUseMode, QString &templateName)
{
    // The settings are read for the present tab, so a caller that needs them for another kind has
    // to call again after a switch.
    const cAgentSave::FaxSettings s = cAgentSave::ReadFaxSettings(m_s.gyosyaTab);
    officeUseMode = s.officeUseMode;
    templateName = s.templateName;
    m_deletePassword = s.deletePassword;
}

QString fAgentMastEx::GetFaxSheetName() const
{
    return cAgentSave::GetFaxSheetName(m_s.gyosyaTab);
}

// ---------------------------------------------------------------------------------------------------------------
// Events of the grids, fields and status panels

bool fAgentMastEx::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab follow the record's order over both pages; from any other control the window's own chain.
    if (QWidget *from = focusWidget(); m_loaded && from && m_input->moveFocus(from, next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

bool fAgentMastEx::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    // Events already arrive while the controls are being built, before the list exists and the
    // window is loaded; they take the normal way.
    if (!m_w.List() || !m_loaded)
        return QWidget::eventFilter(watched, event);
    if (watched == m_w.W(C::txtGyosyaName) &&
        (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::InputMethod))
        return readingKey(event);
    if (t == QEvent::FocusIn && qobject_cast<QLineEdit *>(watched)) {
        fieldFocused(static_cast<QWidget *>(watched));
        // False lets the field handle the focus event as well; true would keep it from showing its
        // cursor.
        return false;
    }
    if (watched == m_w.TelList()) {
        if (t == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
            // Leaving the phone matches for another control closes them. A switch to another
            // program or an opened pop-up doesn't, so they are still there on return.
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
                hideTelList(false);
        } else if (t == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                VsGyosyaTelList_DblClick();
                return true;
            }
        }
        return false;
    }
    // The grid hands the mouse over its frozen columns (the buyer-side tab's 選択) on to this viewport.
    if (watched == m_w.List()->viewport() &&
        (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease)) {
        const auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex i = m_w.List()->indexAt(me->position().toPoint());
        // Rows and columns are counted from 1, with 0 for a place outside the cells. The column is
        // the one seen on the screen, which differs from the model's after the user has moved
        // columns.
        m_s.mouseRow = i.isValid() ? i.row() + 1 : 0;
        m_s.mouseCol = i.isValid() ? m_w.List()->horizontalHeader()->visualIndex(i.column()) + 1 : 0;
        if (t == QEvent::MouseButtonPress)
            hideOptionFrames();
        if (t == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
            VSFlexGrid1_Click(false);
        return false;
    }
    // The property marks the property lists and holds the index of their tab; objects without it
    // pass by.
    const QVariant tab = watched->property("bukkenTab");
    if (tab.isValid() && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease)) {
        const int k = tab.toInt();
        cGridView *g = m_w.Bukken(k);
        const auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex i = g->indexAt(me->position().toPoint());
        const int row = i.isValid() ? i.row() + 1 : -1;
        const int col = i.isValid() ? g->horizontalHeader()->visualIndex(i.column()) + 1 : 0;
        const int sel = g->ColIndex(QStringLiteral("選択"));
        if (t == QEvent::MouseButtonPress) {
            hideOptionFrames();
            // The press stores the row where a range starts and the release ends it: a press on
            // row 3 and a release on row 7 give both ends. A release outside the cells has column
            // 0 and ends none.
            if (col == sel && sel > 0)
                m_s.anchor[size_t(k)] = row;
            return false;
        }
        if (col == sel && sel > 0) {
            listMouseRelease(k, row, col);
            return true; // the grid's own toggle would undo the range
        }
        return false;
    }
    // The tooltip is taken from the panel at the moment the mouse enters, so a text too long for
    // the panel can be read in full and is never an old one.
    if (t == QEvent::Enter)
        for (int i = 1; i <= 3; ++i)
            if (QLabel *panel = m_w.Label(C::StBarPanel(i)); watched == panel)
                panel->parentWidget()->setToolTip(panel->text());
    return QWidget::eventFilter(watched, event);
}
