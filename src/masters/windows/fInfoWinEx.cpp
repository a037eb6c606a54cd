/*
 * Runs the settings window: a tree of nodes on the left chooses one of twelve stacked pages on the
 * right. The constructor builds the controls, loads files and tables into m_s, m_masters and
 * m_rail, and then copies those values to the controls; ControlsToSettings makes the way back
 * before a change check or a save. Controls are looked up by object name, with an index in
 * brackets for members of a group, so those names tie building, loading, saving and the Tab order
 * together. Leaving goes through unload, which publishes m_s, clears the protect entry and enables
 * the owner again; m_published records that this has happened.
 */
#include "masters/windows/fInfoWinEx.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "core/cRegMSOffice.h"
#include "core/cWaitCursor.h"
#include "core/mShlwVB.h"
#include "data/SysLib.h"
#include "data/cRowStamp.h"
#include "data/mItemStruct.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "data/mShellTvText.h"
#include "data/mSiblingDb.h"
#include "masters/IInfoSession.h"
#include "masters/cInfoSave.h"
#include "masters/mEstRail.h"
#include "masters/windows/fEstRailEx.h"
#include "property/windows/cREreroListEx.h"
#include "ui/ButtonKeys.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cDisabledWindow.h"
#include "ui/cFolderDialog.h"
#include "ui/cGridView.h"
#include "ui/cSpinBox.h"
#include "ui/cTabOrder.h"
#include "ui/cUpDown.h"
#include "ui/mShellTvControls.h"
#include "ui/mShellTvWindows.h"
#include "ui/mVSFlex.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// Serves as window title, as caption of the message boxes and as the item name in the log entry
// written after a save.
const QString kTitle = QStringLiteral("環境設定");
// What the mail hand-off starts when no command is named for the HTML route.
const QString kDefaultHtmlMailer = QStringLiteral("thunderbird -compose");
// The position is the page number. The same number picks the builder in buildPage, the index in
// the stacked widget and the tag of the page's tree node, so a name moved here must move in those
// places too. Index 6, for instance, is the page made by buildTrainPage and opened by the
// Estate_Rail node.
const char *const kPageNames[] = {" プログラム", " 画像", " 会社情報", " 種別", " 特選",     " 特色",
                                  " 沿線情報",   " 図面", " 物件",     " 表示", " 入力補助", " メッセージ"};
// Labels for the five kinds in their fixed order. They stand beside the name boxes and are the
// last fallback for the kind nodes in the tree.
const char *const kKindLabels[] = {"売戸建", "売マンション", "売土地", "建物全部", "建物一部"};
// Data kept on a tree node. LevelRole is 1 for a root, 2 for a page and 3 for a group inside a
// list page. TagRole is the page number at level 2 and the group number at level 3. BaseRole is
// the caption without the count that RefreshNodeCount appends.
enum Role { KeyRole = Qt::UserRole, LevelRole, TagRole, BaseRole };

using Utf8Text::S;

// The tree's pictures, drawn here: a gear-like disc for the program branch, a house for the property branch
// and an arrow for the selected page.
QIcon Picture(int kind)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn on it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == 0) {
        p.setBrush(QColor(0x40, 0x70, 0xb0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(2, 2, 12, 12);
        p.setBrush(Qt::white);
        p.drawEllipse(6, 6, 4, 4);
    } else if (kind == 1) {
        p.setBrush(QColor(0xc0, 0x60, 0x30));
        p.setPen(Qt::NoPen);
        // The roof ends at y = 8, where the wall rectangle starts, and it overhangs the wall by
        // two pixels on both sides.
        p.drawPolygon(QPolygon({QPoint(1, 8), QPoint(8, 1), QPoint(15, 8)}));
        p.drawRect(3, 8, 10, 7);
    } else {
        p.setBrush(QColor(0x20, 0x90, 0x40));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(13, 8), QPoint(4, 14)}));
    }
    return QIcon(pm);
}

QString ArrowText(bool up)
{
    return up ? QStringLiteral("▲") : QStringLiteral("▼");
}
} // namespace

// The order of the steps matters. build makes the controls that the later steps find by name, the
// three session values are in m_s before LoadAll passes the data set count to the masters, and
// SettingsToControls needs both the controls and the loaded data. The session is kept by reference
// and must outlive the window.
fInfoWinEx::fInfoWinEx(const IInfoSession &session, QWidget *parent) : QWidget(parent, Qt::Window), m_session(session)
{
    setObjectName(QStringLiteral("fInfoWinEx"));
    // Closing deletes the window, so it has to be created with new, and a caller must not use its
    // pointer after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/property/B.png")));
    m_selectIcon = Picture(2);
    build();

    // The entry holds this computer's name while the window is open. unload empties it, which is
    // why each way out of the window has to reach unload.
    SysLib::SetProtectEntry(QStringLiteral("Environment"), gComputerName);
    m_s.TakeProgramWide();
    m_s.suffix = m_session.SelectNumber();
    m_s.dataSetCount = m_session.DataSetCount();
    m_s.rights = m_session.Authority();
    setWindowTitle(m_session.AddCaptionInfo(kTitle));

    m_tabs = new cTabOrder(this);
    // Looks the controls up by name, so it can run only after build.
    SetTabOrder();
    m_mapList = std::make_unique<cREreroListEx>();
    // ListView1 was made by buildMailerPage during build; from here on the map list fills it and
    // reads the chosen map code from it.
    m_mapList->SetSourceListView(ListView1);
    m_folder = std::make_unique<cFolderDialog>();
    m_folder->SetDialogOwnerHWnd(this);
    m_folder->SetDialogTitle(QStringLiteral("保存先のフォルダ名を指定してください"));
    m_folder->SetDialogCaption(gSystemName + QStringLiteral("のバックアップデータベースを保存"));
    m_folder->SetDialogStyle(772);
    LoadAll();
    SettingsToControls();
    // Enter on a focused button presses it.
    ButtonKeys::FocusOnly(this);
}

// The owner disabled while the window is open. A disabled window takes no close of its own, so its window
// manager's close is refused meanwhile: the owner cannot go, nor the session end, under the window.
class fInfoWinEx::OwnerOff : public QObject
{
public:
    // Disables the owner through m_off and starts watching its events. Both last as long as this
    // object, so resetting m_ownerOff is enough to undo them.
    explicit OwnerOff(QWidget *owner) : m_owner(owner), m_off(owner) { owner->installEventFilter(this); }
    ~OwnerOff() override
    {
        // The owner can be destroyed first; the QPointer is then null and there is no filter left
        // to remove.
        if (m_owner)
            m_owner->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A spontaneous close comes from the window system. A close() called by the program is not
        // spontaneous and goes through as usual.
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_owner;
    cDisabledWindow m_off;
};

// Covers a window destroyed without a close event, for instance together with its parent. The
// program-wide values are taken back first, so unload publishes those and not half-made edits.
// After a normal close m_published is set and nothing is left to do here.
fInfoWinEx::~fInfoWinEx()
{
    if (!m_published) {
        m_s.TakeProgramWide();
        unload();
    }
}

void fInfoWinEx::ShowWnd(qint32 ownerHandle)
{
    m_owner = ownerHandle;
    // The handle goes through quint32 so that it is not sign-extended on a 64-bit system. A handle
    // 0x80000001 arrives as the negative number -2147483647; converted directly it would become
    // 0xFFFFFFFF80000001 and match no window.
    QWidget *owner = mShellTv::GetFormByHwnd(quintptr(quint32(ownerHandle)));
    if (owner && owner != this)
        m_ownerOff = std::make_unique<OwnerOff>(owner);
    // Its owner waits for it, so the window manager keeps it above the owner, even when the owner is clicked.
    winId();
    // windowHandle is null until the native window exists, which is what the winId call is for.
    // The link is set before show, so the window already belongs to its owner when it appears.
    // Without an owner, or when the handle is this window's own, the link is cleared.
    if (QWindow *own = windowHandle())
        own->setTransientParent(owner && owner != this ? owner->window()->windowHandle() : nullptr);
    show();
}

void fInfoWinEx::ShowRailMaster(qint32 ownerHandle)
{
    // Shows the window first, then makes the railway node current, which runs nodeChanged and so
    // opens its page. The zero timer has this window as its context, so the call is dropped if the
    // window is destroyed before the event loop gets to it.
    ShowWnd(ownerHandle);
    if (QTreeWidgetItem *rail = node(QStringLiteral("Estate_Rail")))
        SSTree1->setCurrentItem(rail);
    // Once the window stands, so the railway master opens over it.
    QTimer::singleShot(0, this, [this] { pbRailChg_Click(); });
}

fEstRailEx &fInfoWinEx::RailMaster()
{
    // Made on first use and then kept as a child of this window, which deletes it. As the same
    // dialog serves later openings, pbRailChg_Click sets its names, type, count and authority anew
    // each time.
    if (!m_railMaster)
        m_railMaster = new fEstRailEx(m_session, this);
    return *m_railMaster;
}

// ---- controls

QRadioButton *fInfoWinEx::opt(const QString &name, int index, const QString &caption, QWidget *parent)
{
    auto *b = new QRadioButton(caption, parent);
    // The index becomes part of the name: opt with "optSeiyaku" and 1 gives "optSeiyaku(1)", the
    // form that optionIndex and setOption rebuild. Radio buttons with the same parent exclude one
    // another, so two groups must not share a frame.
    b->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(index));
    return b;
}

QCheckBox *fInfoWinEx::chk(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit *fInfoWinEx::txt(const QString &name, QWidget *parent)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(name);
    return t;
}

QPushButton *fInfoWinEx::btn(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Ties a text box, its arrows and two timers to one cSpinBox and returns it. The box and the
// arrows go back through the two reference parameters, so that the caller can put them in a row
// between labels and keep them as members. min and max bound the value: the deadline is given 0 to
// 365, the withdrawal 1 to 31.
cSpinBox *fInfoWinEx::spin(const QString &box, const QString &arrows, const QString &timer1, const QString &timer2,
                           int min, int max, QLineEdit *&text, cUpDown *&updown, QWidget *parent)
{
    text = txt(box, parent);
    text->setMaximumWidth(60);
    updown = new cUpDown(parent);
    updown->setObjectName(arrows);
    updown->setAccessibleName(box + QStringLiteral(" の増減"));
    // The timers and the spin box are children of the window, not of the page, and go when the
    // window goes.
    auto *t1 = new QTimer(this);
    t1->setObjectName(timer1);
    auto *t2 = new QTimer(this);
    t2->setObjectName(timer2);
    auto *s = new cSpinBox(this);
    s->SetSourceTextBox(text);
    s->SetSourceUpDown(updown);
    s->SetSourceTimer1(t1);
    s->SetSourceTimer2(t2);
    s->SetMin(min);
    s->SetMax(max);
    s->SetIncrement(1);
    s->SetInterval1(200);
    s->SetInterval2(20);
    s->SetFormatNumeric(QStringLiteral("0"));
    return s;
}

// Returns the first checked option of a group. When none is checked the result is the value passed
// as unchanged, for which the callers on the saving side give the stored setting. A stored 5 in a
// group of two thus shows no choice and is still 5 after saving.
int fInfoWinEx::optionIndex(const QString &name, int count, int unchanged) const
{
    for (int i = 0; i < count; ++i)
        if (auto *b = find<QRadioButton>(QStringLiteral("%1(%2)").arg(name).arg(i)); b && b->isChecked())
            return i;
    return unchanged;
}

// Exclusivity is switched off around each change because an auto-exclusive button that is checked
// refuses to be unchecked by setChecked(false). A button whose state does change emits toggled, so
// handlers connected to that signal run during loading as well; those connected to clicked do not.
void fInfoWinEx::setOption(const QString &name, int count, int index)
{
    // An index outside the group leaves every option clear, and the stored value is kept on saving.
    for (int i = 0; i < count; ++i)
        if (auto *b = find<QRadioButton>(QStringLiteral("%1(%2)").arg(name).arg(i)))
            b->setAutoExclusive(false), b->setChecked(i == index), b->setAutoExclusive(true);
}

void fInfoWinEx::build()
{
    auto *top = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    top->addLayout(body, 1);
    // The tree and the stacked widget must exist before the pages are built, since buildPage makes
    // each page a child of the stack.
    SSTree1 = new QTreeWidget(this);
    SSTree1->setObjectName(QStringLiteral("SSTree1"));
    SSTree1->setHeaderHidden(true);
    SSTree1->setMinimumWidth(180);
    SSTree1->setAccessibleName(QStringLiteral("設定項目"));
    body->addWidget(SSTree1);
    SSActiveTabs1 = new QStackedWidget(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    body->addWidget(SSActiveTabs1, 1);
    // Pages are added in number order, so the stack index equals the page number and NodeSelected
    // can use a node's tag directly.
    for (int p = 0; p < 12; ++p)
        SSActiveTabs1->addWidget(buildPage(p));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    pbOK = btn(QStringLiteral("pbOK"), QString(), this);
    pbOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    pbOK->setAccessibleName(QStringLiteral("OK"));
    pbOK->setToolTip(QStringLiteral("OK"));
    pbCancel = btn(QStringLiteral("pbCancel"), QString(), this);
    pbCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    pbCancel->setAccessibleName(QStringLiteral("キャンセル"));
    pbCancel->setToolTip(QStringLiteral("キャンセル"));
    buttons->addWidget(pbOK);
    buttons->addWidget(pbCancel);
    top->addLayout(buttons);
    connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Click(); });
    connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Click(); });
    // Connected while the tree is still empty. buildTree therefore sets m_selecting, so that
    // filling the tree does not count as a choice by the user.
    connect(SSTree1, &QTreeWidget::currentItemChanged, this, &fInfoWinEx::nodeChanged);
    // A press makes its row current first and selects by the pointer afterwards; by then the page change may
    // have moved the rows, and the press may have selected another row or cleared the current node. The highlight
    // goes back to the node whose page is shown.
    connect(SSTree1, &QAbstractItemView::pressed, this, [this] {
        QTreeWidgetItem *shown = node(m_shownKey);
        if (shown && (SSTree1->currentItem() != shown || !shown->isSelected()))
            selectNode(shown);
    });
}

// A settings page as it is built: its widget and column, with the frames and rows the pages are made of.
struct fInfoWinEx::PageParts
{
    QWidget *w;
    QVBoxLayout *v;
    // The object name is set only when one is given; most frames are reached through the pointer
    // returned here and need no lookup.
    QGroupBox *frame(const QString &caption, const QString &name = {}) const
    {
        auto *g = new QGroupBox(caption, w);
        if (!name.isEmpty())
            g->setObjectName(name);
        v->addWidget(g);
        return g;
    }
    // Adds one line of widgets to a frame. The first call for a frame finds no layout and makes
    // the column; later calls append to it, so rows appear in call order. The stretch at the end
    // keeps the widgets at the left at their own width.
    static void row(QWidget *g, std::initializer_list<QWidget *> items)
    {
        auto *lay = qobject_cast<QVBoxLayout *>(g->layout());
        if (!lay)
            lay = new QVBoxLayout(g);
        auto *h = new QHBoxLayout;
        for (QWidget *i : items)
            h->addWidget(i);
        h->addStretch(1);
        lay->addLayout(h);
    }
    static QLabel *label(const QString &caption, QWidget *parent) { return new QLabel(caption, parent); }
};

QWidget *fInfoWinEx::buildPage(int page)
{
    auto *w = new QWidget(SSActiveTabs1);
    auto *v = new QVBoxLayout(w);
    auto *title = new QLabel(S(kPageNames[page]), w);
    title->setObjectName(QStringLiteral("lbNodeName(%1)").arg(page));
    // The caption is kept as a property because the label itself changes: NodeSelected adds the
    // group name to it on the list pages. buildTree reads this property to name the page's node.
    title->setProperty("DesignCaption", S(kPageNames[page]));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    // Appended without an index, so the list matches the page numbers only because build asks for
    // the pages from 0 upwards.
    lbNodeName << title;
    v->addWidget(title);
    PageParts parts{w, v};

    switch (page) {
    case 0:
        buildMailerPage(parts);
        break;
    case 1:
        buildImageFolderPage(parts);
        break;
    case 2:
        buildCompanyPage(parts);
        break;
    case 3:
        buildKindPage(parts);
        break;
    // The two list pages differ in their data and names but share one builder, which tells them
    // apart by the page number.
    case 4:
    case 5:
        buildListPage(parts, page);
        break;
    case 6:
        buildTrainPage(parts);
        break;
    case 7:
        buildFlyerPage(parts);
        break;
    case 8:
        buildCheckPage(parts);
        break;
    case 9:
        buildCodePage(parts);
        break;
    case 10:
        buildAutoCompletePage(parts);
        break;
    case 11:
        buildMessagePage(parts);
        break;
    default:
        break;
    }
    // Takes up the spare height below the frames, so a short page stays at the top.
    v->addStretch(1);
    return w;
}

// The mailer, backup, FAX, log and map settings.
void fInfoWinEx::buildMailerPage(PageParts &p)
{
    QGroupBox *g = p.frame(QStringLiteral("メーラー"));
    p.row(g, {opt(QStringLiteral("optOutlookMode"), 0, QStringLiteral("既定のメーラーを使用する"), g)});
    // In place of Outlook, which this desktop has not: the HTML mail program, named by its command.
    p.row(g, {opt(QStringLiteral("optOutlookMode"), 1, QStringLiteral("次のメールソフトを使用する（HTMLメール）"), g)});
    auto *command = txt(QStringLiteral("txtMailerCommand"), g);
    command->setPlaceholderText(kDefaultHtmlMailer);
    command->setAccessibleName(QStringLiteral("メールソフトのコマンド"));
    command->setMinimumWidth(300);
    p.row(g, {p.label(QStringLiteral("コマンド"), g), command});
    // Both buttons are connected, as a switch changes both of them. The command box is set from
    // the actual state of option 1 and not from the signal's argument, so the result is the same
    // whichever button reports first.
    for (int i = 0; i < 2; ++i)
        connect(find<QRadioButton>(QStringLiteral("optOutlookMode(%1)").arg(i)), &QRadioButton::toggled, this,
                [this, i, command](bool on) {
                    // Remembers the last choice for NodeSelected, which needs a button to focus
                    // even when the group has none checked.
                    if (on)
                        m_lastMailer = i;
                    command->setEnabled(find<QRadioButton>(QStringLiteral("optOutlookMode(1)"))->isChecked());
                });
    g = p.frame(QStringLiteral("バックアップ機能"));
    p.row(g, {opt(QStringLiteral("optYesNoBKMode"), 0, QStringLiteral("バックアップの作成"), g),
              opt(QStringLiteral("optYesNoBKMode"), 1, QStringLiteral("バックアップを作成しない"), g)});
    p.row(g, {txt(QStringLiteral("txtBackup"), g), btn(QStringLiteral("pbBkup"), QStringLiteral("設定"), g)});
    find<QLineEdit>(QStringLiteral("txtBackup"))->setMinimumWidth(300);
    connect(find<QPushButton>(QStringLiteral("pbBkup")), &QPushButton::clicked, this, &fInfoWinEx::pbBkup_Click);
    // Kept as a member because SettingsToControls hides the whole frame when no Microsoft Office
    // is found.
    frFAX = g = p.frame(QStringLiteral("FAX機能"), QStringLiteral("frFAX"));
    p.row(g, {opt(QStringLiteral("optOfficeUse"), 0, QStringLiteral("Microsoft Officeを利用する"), g),
              opt(QStringLiteral("optOfficeUse"), 1, QStringLiteral("Microsoft Officeを利用しない"), g)});
    p.row(g, {txt(QStringLiteral("txtOfficeUse"), g), btn(QStringLiteral("pbOfficeUse"), QStringLiteral("設定"), g)});
    p.row(g, {txt(QStringLiteral("txtOwnerTemp"), g), btn(QStringLiteral("pbOwnerUse"), QStringLiteral("設定"), g)});
    for (int i = 0; i < 2; ++i)
        connect(find<QRadioButton>(QStringLiteral("optOfficeUse(%1)").arg(i)), &QRadioButton::toggled, this,
                [this, i](bool on) {
                    // A switch makes both buttons emit toggled; acting on the one that turned on
                    // runs the handler once, with the new index.
                    if (on)
                        optOfficeUse_Click(i);
                });
    connect(find<QPushButton>(QStringLiteral("pbOfficeUse")), &QPushButton::clicked, this,
            [this] { pickTemplate(find<QLineEdit>(QStringLiteral("txtOfficeUse"))); });
    connect(find<QPushButton>(QStringLiteral("pbOwnerUse")), &QPushButton::clicked, this,
            [this] { pickTemplate(find<QLineEdit>(QStringLiteral("txtOwnerTemp"))); });
    g = p.frame(QStringLiteral("ログ機能"));
    p.row(g, {chk(QStringLiteral("chkLog"), QStringLiteral("ログを保存する"), g),
              chk(QStringLiteral("chkLogErr"), QStringLiteral("ログエラーを表示する"), g)});
    g = p.frame(QStringLiteral("地図ソフト"));
    // Left empty here. The map list object created later in the constructor takes this widget as
    // its source and fills it.
    ListView1 = new QTreeWidget(g);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("地図タイプ"));
    ListView1->setMaximumHeight(80);
    p.row(g, {p.label(QStringLiteral("地図タイプ"), g), ListView1});
}

// Where the image dialogs start and which dialog they are.
void fInfoWinEx::buildImageFolderPage(PageParts &p)
{
    QGroupBox *g = p.frame(QStringLiteral("画像読込フォルダ"));
    const char *const modes[] = {"画像毎にフォルダを記憶", "グループでフォルダを記憶（原紙、間取、写真、地図、動画）",
                                 "全体で１つのフォルダを記憶"};
    for (int i = 0; i < 3; ++i) {
        QRadioButton *b = opt(QStringLiteral("optFolderRegMode"), i, S(modes[i]), g);
        p.row(g, {b});
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            // Written to the setting at once, not just at saving time, because NodeSelected reads
            // FolderRegMode to find the option that gets the focus.
            if (on)
                m_s.FolderRegMode.current = i;
        });
    }
    g = p.frame(QStringLiteral("画像選択ダイアログ設定機能"));
    p.row(g, {chk(QStringLiteral("chkGazoImageKit"), QStringLiteral("旧ダイアログを使用する"), g)});
    p.row(g, {chk(QStringLiteral("chkGazoFilter"), QStringLiteral("フィルタに「全てのファイル」を表示しない"), g)});
}

// The company and its memberships.
void fInfoWinEx::buildCompanyPage(PageParts &p)
{
    auto *grid = new QGridLayout;
    p.v->addLayout(grid);
    const char *const labels[] = {"会社名", "住所", "Ｔｅｌ", "Ｆａｘ", "URL", "Email", "免許"};
    const char *const names[] = {"txCompany", "txAddr", "txTel", "txFax", "txURL", "txEmail", "txLicense"};
    // One row counter serves both loops and the add function, which captures it by reference: the
    // company's own fields take rows 0 to 6, the memberships rows 7 to 11.
    int r = 0;
    // Each box is named by its label, for a screen reader.
    const auto add = [&](const QString &label, const QString &name) {
        grid->addWidget(p.label(label, p.w), r, 0);
        QLineEdit *box = txt(name, p.w);
        box->setAccessibleName(label);
        grid->addWidget(box, r, 1);
    };
    for (; r < 7; ++r)
        add(S(labels[r]), S(names[r]));
    // Captions count from 1 and names from 0: the third membership is labelled 会員3, is named
    // txMember(2) and sits in row 9.
    for (int i = 0; i < 5; ++i, ++r)
        add(QStringLiteral("会員%1").arg(i + 1), QStringLiteral("txMember(%1)").arg(i));
    QLineEdit *addr = find<QLineEdit>(QStringLiteral("txAddr"));
    connect(addr, &QLineEdit::textChanged, this, [addr](const QString &t) {
        // setText emits textChanged again, but the text then holds no line break, so the second
        // call ends at this test. Without it the slot would call itself without end.
        if (t.contains(u'\r') || t.contains(u'\n')) {
            QString one = t;
            one.remove(u'\r');
            one.remove(u'\n');
            addr->setText(one);
        }
    });
    connect(addr, &QLineEdit::editingFinished, this,
            [addr] { addr->setText(mShellTv::StripLineBreaks(addr->text(), true)); });
}

// The five kinds' names.
void fInfoWinEx::buildKindPage(PageParts &p)
{
    p.v->addWidget(p.label(QStringLiteral("種別の５つの名称をカスタマイズします。"), p.w));
    auto *grid = new QGridLayout;
    p.v->addLayout(grid);
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(p.label(S(kKindLabels[i]), p.w), i, 0);
        auto *swatch = new QFrame(p.w);
        swatch->setObjectName(QStringLiteral("shpSyubetu(%1)").arg(i));
        swatch->setFixedSize(24, 18);
        swatch->setFrameShape(QFrame::Box);
        // The colour arrives later as the palette's Window colour in SettingsToControls; without
        // automatic filling the frame would not paint it.
        swatch->setAutoFillBackground(true);
        grid->addWidget(swatch, i, 1);
        QLineEdit *name = txt(QStringLiteral("TxSyubetu1(%1)").arg(i), p.w);
        // Lets eventFilter see the box lose its focus, which is when an empty name is reported,
        // and lets Enter move on to the next control.
        name->installEventFilter(this);
        grid->addWidget(name, i, 2);
    }
}

// The 種目 (4) or 特色 (5) list with its commands.
void fInfoWinEx::buildListPage(PageParts &p, int page)
{
    // The stem goes into the names of the grid and of the buttons, giving vfSyumokuList and
    // pbSyumokuAdd for page 4, or pbTokusyokuUp for page 5. SetTabOrder and SettingsToControls put
    // the same names together from the same stems.
    const QString stem = page == 4 ? QStringLiteral("Syumoku") : QStringLiteral("Tokusyoku");
    auto *grid = new cGridView(p.w);
    grid->setObjectName(QStringLiteral("vf%1List").arg(stem));
    (page == 4 ? vfSyumokuList : vfTokusyokuList) = grid;
    setupListGrid(grid, page == 5);
    auto *h = new QHBoxLayout;
    h->addWidget(grid, 1);
    auto *side = new QVBoxLayout;
    const char *const ops[][2] = {{"Add", " 追加"}, {"Edit", " 編集"}, {"Del", " 削除"}, {"Up", ""}, {"Down", ""}};
    for (const auto &op : ops) {
        QPushButton *b = btn(QStringLiteral("pb%1%2").arg(stem, S(op[0])), S(op[1]), p.w);
        // The two move commands come without a caption. They get an arrow as text and a spoken
        // name, since a screen reader has little use for a bare triangle.
        if (b->text().isEmpty()) {
            const bool up = QByteArray(op[0]) == "Up";
            b->setText(ArrowText(up));
            b->setAccessibleName(up ? QStringLiteral("上へ") : QStringLiteral("下へ"));
        }
        side->addWidget(b);
        // Copied so that the handler owns its command word after the loop has ended. Comparing a
        // QByteArray with a literal compares the characters, whereas two char pointers would
        // compare addresses.
        const QByteArray what(op[0]);
        connect(b, &QPushButton::clicked, this, [this, page, what] {
            if (what == "Add")
                listAdd(page);
            else if (what == "Edit")
                listEdit(page);
            else if (what == "Del")
                listDel(page);
            else
                listMove(page, what == "Up");
        });
    }
    side->addStretch(1);
    if (page == 5) {
        // The surface icons are drawn on: what shows behind their transparent parts.
        Picture1 = new QWidget(p.w);
        Picture1->setObjectName(QStringLiteral("Picture1"));
        Picture1->setFixedSize(32, 32);
        Picture1->setAutoFillBackground(true);
        Picture1->hide();
    }
    h->addLayout(side);
    p.v->addLayout(h, 1);
}

// How lines and stations are shown.
void fInfoWinEx::buildTrainPage(PageParts &p)
{
    frTrainDisp = p.frame(QString(), QStringLiteral("frTrainDisp"));
    p.row(frTrainDisp, {chk(QStringLiteral("chkWalkMode"), QStringLiteral("バス、徒歩を表示しない"), frTrainDisp)});
    // The captions stay empty here because they contain the user's own words for line and station;
    // SettingsToControls fills them in, along with the frame titles and the button text.
    lbEnsen = p.label(QString(), frTrainDisp);
    lbEnsen->setObjectName(QStringLiteral("lbEnsen"));
    p.row(frTrainDisp, {lbEnsen, txt(QStringLiteral("txEnsenNm"), frTrainDisp)});
    lbEki = p.label(QString(), frTrainDisp);
    lbEki->setObjectName(QStringLiteral("lbEki"));
    p.row(frTrainDisp, {lbEki, txt(QStringLiteral("txStatNm"), frTrainDisp)});
    frTrain = p.frame(QString(), QStringLiteral("frTrain"));
    QPushButton *rail = btn(QStringLiteral("pbRailChg"), QString(), frTrain);
    lbCaution = p.label(QString(), frTrain);
    lbCaution->setObjectName(QStringLiteral("lbCaution"));
    p.row(frTrain, {rail});
    p.row(frTrain, {lbCaution});
    connect(rail, &QPushButton::clicked, this, &fInfoWinEx::pbRailChg_Click);
    // Filtered for the Enter key: eventFilter moves from the line name to the station name to the
    // check box and back to the line name.
    for (const char *n : {"txEnsenNm", "txStatNm", "chkWalkMode"})
        findChild<QWidget *>(S(n))->installEventFilter(this);
}

// The drawing format sent and the flyers' deadline.
void fInfoWinEx::buildFlyerPage(PageParts &p)
{
    QGroupBox *g = p.frame(QStringLiteral("送信図面フォーマット"));
    p.row(g, {opt(QStringLiteral("optSendDrawType"), 0, QStringLiteral("JPEGで送信する"), g),
              opt(QStringLiteral("optSendDrawType"), 1, QStringLiteral("PDFで送信する"), g)});
    g = p.frame(QStringLiteral("広告有効期限"));
    // Zero is a valid deadline here, which is why loading and saving replace only negative values
    // by the default.
    oDeadLine = spin(QStringLiteral("txDeadLine"), QStringLiteral("updDeadLine"), QStringLiteral("timDead1"),
                     QStringLiteral("timDead2"), 0, 365, txDeadLine, updDeadLine, g);
    p.row(g, {p.label(QStringLiteral("本日から"), g), txDeadLine, updDeadLine, p.label(QStringLiteral("日"), g)});
}

// The next check and the automatic withdrawal of sold properties.
void fInfoWinEx::buildCheckPage(PageParts &p)
{
    QGroupBox *g = p.frame(QStringLiteral("確認予定日設定"));
    // At least one day, unlike the deadline on the flyer page, which may be zero.
    oKakunin = spin(QStringLiteral("txtKakunin"), QStringLiteral("upKakunin"), QStringLiteral("tmrKakunin1"),
                    QStringLiteral("tmrKakunin2"), 1, 31, txtKakunin, upKakunin, g);
    p.row(g, {p.label(QStringLiteral("確認日から"), g), txtKakunin, upKakunin, p.label(QStringLiteral("日後"), g)});
    g = p.frame(QStringLiteral("成約済物件の自動取り下げ"));
    p.row(g, {opt(QStringLiteral("optSeiyaku"), 0, QStringLiteral("自動で取り下げない"), g),
              opt(QStringLiteral("optSeiyaku"), 1, QStringLiteral("自動で取り下げる"), g)});
    oSeiyaku = spin(QStringLiteral("txtSeiyaku"), QStringLiteral("upSeiyaku"), QStringLiteral("timSeiyaku1"),
                    QStringLiteral("timSeiyaku2"), 1, 31, txtSeiyaku, upSeiyaku, g);
    p.row(g, {p.label(QStringLiteral("成約日から"), g), txtSeiyaku, upSeiyaku, p.label(QStringLiteral("日後"), g)});
    QCheckBox *stop = chk(QStringLiteral("chkSeiyaku(0)"), QStringLiteral("売止めにする"), g);
    stop->setToolTip(QStringLiteral("成約物件の状態を売止めに変更します"));
    QCheckBox *hide = chk(QStringLiteral("chkSeiyaku(1)"), QStringLiteral("HP未公開にする"), g);
    hide->setToolTip(QStringLiteral("成約物件のHP公開を未公開に変更します"));
    p.row(g, {stop, hide});
    // These use clicked, which a press by the user emits but setChecked does not. Loading the
    // values therefore leaves the handlers alone, and SettingsToControls has to set the enabled
    // states itself.
    for (int i = 0; i < 2; ++i) {
        connect(find<QRadioButton>(QStringLiteral("optSeiyaku(%1)").arg(i)), &QRadioButton::clicked, this,
                [this, i] { optSeiyaku_Click(i); });
        connect(i == 0 ? stop : hide, &QCheckBox::clicked, this, [this, i] { chkSeiyaku_Click(i); });
    }
}

// The text put beside the property number, the empty-value text and options.
void fInfoWinEx::buildCodePage(PageParts &p)
{
    QGroupBox *g = p.frame(QStringLiteral("挿入文字列設定"));
    p.row(g, {opt(QStringLiteral("optBukkenAdd"), 0, QStringLiteral("物件番号の前に挿入する"), g),
              opt(QStringLiteral("optBukkenAdd"), 1, QStringLiteral("物件番号の後に挿入する"), g)});
    QLineEdit *add = txt(QStringLiteral("txtAdd"), g);
    p.row(g, {p.label(QStringLiteral("挿入文字"), g), add});
    // Symbols are refused as they are typed; pasted ones are taken out again.
    new cAsciiKeyFilter(add, [](cAsciiCode &c) {
        c.SetCtrlAccept(false);
        c.SetPressChar(QStringLiteral("[!\"\"#$%&'~|`{}?^@;:,.<>/!]"));
    });
    connect(add, &QLineEdit::textChanged, this, [add] {
        QString none;
        mShellTv::StripForbiddenInControl(add, none, 2);
    });
    g = p.frame(QStringLiteral("未入力時表記設定"));
    p.row(g, {p.label(QStringLiteral("置換文字"), g), txt(QStringLiteral("txtZeroNoInput"), g),
              chk(QStringLiteral("chkZeroNoInput"), QStringLiteral("築年月に適用する"), g)});
    g = p.frame(QStringLiteral("オプション"));
    p.row(g, {chk(QStringLiteral("chkBukkenCode"), QStringLiteral("物件コードを使用する"), g)});
    p.row(g, {chk(QStringLiteral("chkAllDisp"), QStringLiteral("データ一覧で全てを表示する"), g)});
    p.row(g, {chk(QStringLiteral("chkExpensesRoad"), QStringLiteral("接道、諸費用情報を非表示にする"), g)});
}

// The auto-complete switches.
void fInfoWinEx::buildAutoCompletePage(PageParts &p)
{
    QGroupBox *g = p.frame(QStringLiteral("オートコンプリート機能"));
    // Object name and caption in pairs. The same names appear in the load table of
    // SettingsToControls, in ControlsToSettings and in SetTabOrder; a new switch has to be added
    // in those places as well.
    const char *const boxes[][2] = {{"chkAutocompBukken", "物件名オートコンプリートを使用する"},
                                    {"chkAutocompZyusyo", "住所1オートコンプリートを使用する"},
                                    {"chkAutocompGyosya", "業者オートコンプリートを使用する"},
                                    {"chkAutocompKenpei", "建ぺい率オートコンプリートを使用する"},
                                    {"chkAutocompKanri", "管理会社オートコンプリートを使用する"}};
    for (const auto &b : boxes)
        p.row(g, {chk(S(b[0]), S(b[1]), g)});
}

// The portal notice and the messages.
void fInfoWinEx::buildMessagePage(PageParts &p)
{
    // Kept as a member so that the frame can be hidden when the portal program is not there.
    frmHulvek = p.frame(QStringLiteral("ハルヴェク.Portalメッセージ設定"), QStringLiteral("frmHulvek"));
    QCheckBox *h =
        chk(QStringLiteral("chkHulvek"), QStringLiteral("掲載期限が切れる前にメッセージでお知らせする"), frmHulvek);
    p.row(frmHulvek, {h});
    oHulvek = spin(QStringLiteral("txtHulvek"), QStringLiteral("UpHulvek"), QStringLiteral("timHulvek1"),
                   QStringLiteral("timHulvek2"), 0, 14, txtHulvek, UpHulvek, frmHulvek);
    p.row(frmHulvek, {p.label(QStringLiteral("掲載期限の"), frmHulvek), txtHulvek, UpHulvek,
                      p.label(QStringLiteral("日前にメッセージを表示する"), frmHulvek)});
    connect(h, &QCheckBox::clicked, this, &fInfoWinEx::chkHulvek_Click);
    QGroupBox *g = p.frame(QStringLiteral("メッセージ設定"));
    p.row(g, {chk(QStringLiteral("chkMsgDel"), QStringLiteral("削除時パスワードを要求しない"), g)});
    p.row(g, {p.label(QStringLiteral("※ 物件マスタ、業者マスタ、棟マスタの削除時が対象です。"), g)});
    p.row(g, {chk(QStringLiteral("chkMsgCopy"),
                  QStringLiteral("物件コピー時、緯度経度情報コピーのメッセージを表示しない"), g)});
    p.row(g, {p.label(QStringLiteral("※ チェックをつけると自動で緯度経度情報がコピーされます。"), g)});
}

// ---- tree

QTreeWidgetItem *fInfoWinEx::node(const QString &key) const
{
    // An unknown key gives null, so callers with a key that may be absent test the result.
    return m_nodes.value(key);
}

// Fills the tree from scratch and ends on the first system page. The masters must be loaded
// before, because the group nodes show entry counts and the kind nodes show the stored names.
void fInfoWinEx::buildTree()
{
    // While this is set, nodeChanged moves the icon and stops there, so no page is opened for a
    // half-built tree.
    m_selecting = true;
    SSTree1->setUpdatesEnabled(false);
    SSTree1->clear();
    // clear deletes the items, so the pointers in the map must go with them or node would return
    // dead ones.
    m_nodes.clear();
    const auto add = [&](const QString &key, const QString &parent, int level, const QString &tag,
                         const QString &base) {
        // A parent is looked up among the nodes already added, so it must be added before its
        // children. An empty parent key makes a root.
        QTreeWidgetItem *item = parent.isEmpty() ? new QTreeWidgetItem(SSTree1) : new QTreeWidgetItem(node(parent));
        item->setData(0, KeyRole, key);
        item->setData(0, LevelRole, level);
        item->setData(0, TagRole, tag);
        item->setData(0, BaseRole, base);
        item->setText(0, base);
        m_nodes.insert(key, item);
        if (level == 3)
            RefreshNodeCount(item);
        return item;
    };
    const auto page = [&](const QString &key, const QString &parent, int p) {
        add(key, parent, 2, QString::number(p), lbNodeName[p]->property("DesignCaption").toString());
    };
    add(QStringLiteral("System_Root"), {}, 1, QStringLiteral("System_Root"), QStringLiteral("システム設定"))
        ->setIcon(0, Picture(0));
    // Maps the running number in the key to a page. System_General_1 and _2 are pages 0 and 1, but
    // System_General_3 is page 7 and System_General_7 is page 11, because pages 2 to 6 belong to
    // other keys.
    const int systemPages[] = {0, 1, 7, 8, 9, 10, 11};
    for (int i = 0; i < 7; ++i)
        page(QStringLiteral("System_General_%1").arg(i + 1), QStringLiteral("System_Root"), systemPages[i]);
    page(QStringLiteral("System_Company"), QStringLiteral("System_Root"), 2);
    add(QStringLiteral("Estate_Root"), {}, 1, QStringLiteral("Estate_Root"), QStringLiteral("物件情報設定"))
        ->setIcon(0, Picture(1));
    page(QStringLiteral("Estate_Syubetu"), QStringLiteral("Estate_Root"), 3);
    page(QStringLiteral("Estate_Syumoku"), QStringLiteral("Estate_Root"), 4);
    add(QStringLiteral("Syumoku_0"), QStringLiteral("Estate_Syumoku"), 3, QStringLiteral("0"),
        QStringLiteral("居住用"));
    add(QStringLiteral("Syumoku_1"), QStringLiteral("Estate_Syumoku"), 3, QStringLiteral("1"),
        QStringLiteral("事業用"));
    page(QStringLiteral("Estate_Tokusyoku"), QStringLiteral("Estate_Root"), 5);
    for (int k = 0; k < 5; ++k) {
        // The name comes from the masters first, then from the kind table in the settings, and
        // last from the built-in label. The size test comes before the table access, so a table
        // with fewer than five entries is allowed.
        QString name = m_masters.KindName(k);
        if (name.isEmpty())
            name = k < m_s.kindTable.size() && !m_s.kindTable[k].種別.isEmpty() ? m_s.kindTable[k].種別
                                                                                : S(kKindLabels[k]);
        add(QStringLiteral("Tokusyoku_%1").arg(k), QStringLiteral("Estate_Tokusyoku"), 3, QString::number(k), name);
    }
    page(QStringLiteral("Estate_Rail"), QStringLiteral("Estate_Root"), 6);
    node(QStringLiteral("System_Root"))->setExpanded(true);
    SSTree1->setCurrentItem(node(QStringLiteral("System_General_1")));
    // Set by hand, since NodeSelected does not run while m_selecting is on. Without it a press on
    // an open root would have no node to go back to.
    m_shownKey = QStringLiteral("System_General_1");
    node(QStringLiteral("System_General_1"))->setIcon(0, m_selectIcon);
    SSActiveTabs1->setCurrentIndex(0);
    SSTree1->setUpdatesEnabled(true);
    m_selecting = false;
}

// Rewrites a group's caption as its base name and the number of valid entries: 居住用 with 12 entries
// becomes "居住用 (12)". Starting from BaseRole and not from the shown text keeps old counts from
// piling up. Null and nodes of other levels are passed over.
void fInfoWinEx::RefreshNodeCount(QTreeWidgetItem *item)
{
    if (!item || item->data(0, LevelRole).toInt() != 3)
        return;
    const int page = item->parent()->data(0, TagRole).toInt();
    const int group = item->data(0, TagRole).toInt();
    item->setText(
        0, QStringLiteral("%1 (%2)").arg(item->data(0, BaseRole).toString()).arg(m_masters.ValidCount(page, group)));
}

// Moves the highlight without opening a page. The earlier flag value is put back, not simply
// false, so a call made inside another silent change leaves that one silent.
void fInfoWinEx::selectNode(QTreeWidgetItem *item)
{
    const bool was = m_selecting;
    m_selecting = true;
    SSTree1->setCurrentItem(item);
    m_selecting = was;
}

void fInfoWinEx::nodeChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    // The arrow is moved before the m_selecting test below, so it follows the highlight even in
    // silent changes. Roots are left out because they carry pictures of their own.
    if (previous && previous->data(0, LevelRole).toInt() > 1)
        previous->setIcon(0, QIcon());
    if (current && current->data(0, LevelRole).toInt() > 1)
        current->setIcon(0, m_selectIcon);
    if (m_selecting || !current)
        return;
    if (current->data(0, LevelRole).toInt() == 1) {
        // A root is never the selected node: a collapsed one opens on its first page.
        if (!current->isExpanded() && current->childCount() > 0) {
            current->setExpanded(true);
            // The highlight is moved silently and the page is then opened by a direct call, so
            // NodeSelected runs once and not a second time from the tree's signal.
            QTreeWidgetItem *first = current->child(0);
            selectNode(first);
            NodeSelected(first);
        } else {
            selectNode(node(m_shownKey));
        }
        return;
    }
    NodeSelected(current);
}

// Opens what a node stands for. A page node switches the stack, sets the focus and folds the other
// branches; a group node fills its list. For a list page the function calls itself once with the
// first group, so m_shownKey ends as Syumoku_0 and not as Estate_Syumoku.
void fInfoWinEx::NodeSelected(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const int level = item->data(0, LevelRole).toInt();
    const QString key = item->data(0, KeyRole).toString();
    m_shownKey = key;
    const int tag = item->data(0, TagRole).toInt();
    const QString base = item->data(0, BaseRole).toString();
    // Controls that are disabled, as many are without rights, or hidden do not get the focus.
    // isVisibleTo asks whether the control would show with its window, so the test also works
    // before the window itself is shown.
    const auto focus = [](QWidget *w) {
        if (w && w->isEnabled() && w->isVisibleTo(w->window()))
            w->setFocus(Qt::OtherFocusReason);
    };
    if (level == 2) {
        // Must come before the focus is set: controls on a page that is not the current one fail
        // the visibility test.
        SSActiveTabs1->setCurrentIndex(tag);
        // The first control of a page where it is fixed. The mailer and folder pages are handled
        // apart because there the checked option is wanted, and the list pages put the focus on
        // their grid. System_General_7 has no entry and leaves the focus where it is.
        static const QHash<QString, QString> first = {
            {QStringLiteral("System_General_3"), QStringLiteral("txDeadLine")},
            {QStringLiteral("System_General_4"), QStringLiteral("txtKakunin")},
            {QStringLiteral("System_General_5"), QStringLiteral("chkAllDisp")},
            {QStringLiteral("System_General_6"), QStringLiteral("chkAutocompBukken")},
            {QStringLiteral("System_Company"), QStringLiteral("txCompany")},
            {QStringLiteral("Estate_Syubetu"), QStringLiteral("TxSyubetu1(0)")},
            {QStringLiteral("Estate_Rail"), QStringLiteral("txEnsenNm")},
        };
        if (key == QStringLiteral("System_General_1"))
            focus(find<QWidget>(QStringLiteral("optOutlookMode(%1)")
                                    .arg(optionIndex(QStringLiteral("optOutlookMode"), 2, m_lastMailer))));
        else if (key == QStringLiteral("System_General_2"))
            focus(find<QWidget>(QStringLiteral("optFolderRegMode(%1)").arg(m_s.FolderRegMode.current)));
        else if (first.contains(key))
            focus(find<QWidget>(first.value(key)));
        lbNodeName.value(tag)->setText(base);
        // One main branch is open at a time. A system page folds the property branch and its
        // lists; a property page folds the system branch.
        if (item->parent() == node(QStringLiteral("System_Root"))) {
            for (const char *k : {"Estate_Root", "Estate_Syumoku", "Estate_Tokusyoku"})
                node(S(k))->setExpanded(false);
        } else {
            node(QStringLiteral("System_Root"))->setExpanded(false);
            // A list page has nothing to show without a group, so its node opens and hands over to
            // its first child; the other list is folded.
            if (key == QStringLiteral("Estate_Syumoku") || key == QStringLiteral("Estate_Tokusyoku")) {
                item->setExpanded(true);
                QTreeWidgetItem *child = item->child(0);
                selectNode(child);
                NodeSelected(child);
                node(key == QStringLiteral("Estate_Syumoku") ? QStringLiteral("Estate_Tokusyoku")
                                                             : QStringLiteral("Estate_Syumoku"))
                    ->setExpanded(false);
            } else {
                node(QStringLiteral("Estate_Tokusyoku"))->setExpanded(false);
                node(QStringLiteral("Estate_Syumoku"))->setExpanded(false);
            }
        }
    } else if (level == 3) {
        // The page number comes from the parent and the group number from the node itself:
        // Tokusyoku_3 gives page 5 and group 3.
        QTreeWidgetItem *parent = item->parent();
        const int page = parent->data(0, TagRole).toInt();
        if (page == 4)
            FillSyumokuList(tag);
        else
            FillTokusyokuList(tag);
        focus(page == 4 ? vfSyumokuList : vfTokusyokuList);
        // Joins the page's base name and the group's base name. Base names are used so that the
        // entry count in the tree does not appear in the heading.
        lbNodeName.value(page)->setText(parent->data(0, BaseRole).toString() + QStringLiteral(" － ") + base);
    }
}

// ---- loading and showing

void fInfoWinEx::LoadAll()
{
    // Reads everything the window edits: settings files first, then the kind names, both lists and
    // the railway tree over one database connection, which is closed again at the end. Nothing
    // here touches a control.
    m_s.ReadSettingsFiles();
    m_rail = std::make_shared<cItemStruct>();
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    // The context comes before the three loads, which belong to this data set and program folder.
    m_masters.SetContext(m_s.dataSetCount, gAppPath);
    m_masters.LoadKindNames(db);
    m_masters.LoadTokusenItems(db);
    m_masters.LoadTokusyokuItems(db);
    fEstRailEx::ReadTable(db, m_rail);
    // Source first, target second. The copy stays as read, so that pbRailChg_Click can go back to
    // it and the save receives both the edited and the loaded tree.
    mItemStruct::CopyItemStruct(m_rail, m_railLoaded);
    db.Close();
}

// Shows the loaded values and sets what may be edited. Without rights many controls are shown but
// disabled. find results are used without a test, so the names here must match those given by the
// page builders. Some stored values are replaced by a default when out of range, and
// ControlsToSettings applies the same defaults on the way back.
void fInfoWinEx::SettingsToControls()
{
    const bool rights = m_s.rights;
    const auto box = [this](const QString &name) { return find<QCheckBox>(name); };
    const auto line = [this](const QString &name) { return find<QLineEdit>(name); };
    const auto enableOptions = [this](const QString &name, int count, bool on) {
        for (int i = 0; i < count; ++i)
            find<QWidget>(QStringLiteral("%1(%2)").arg(name).arg(i))->setEnabled(on);
    };
    buildTree();

    box(QStringLiteral("chkAllDisp"))->setChecked(m_s.sys.DispMode != 0);
    box(QStringLiteral("chkBukkenCode"))->setChecked(m_s.sys.BCodeMode != 0);
    box(QStringLiteral("chkBukkenCode"))->setEnabled(rights);
    box(QStringLiteral("chkExpensesRoad"))->setChecked(m_s.sys.ExpensesRoadMode != 0);
    txtKakunin->setText(QString::number(m_s.KakuninYotei.current));
    oKakunin->SetEnabled(rights);

    setOption(QStringLiteral("optOutlookMode"), 2, m_s.sys.OutlookMode);
    // Held to 0 or 1 so that the name built from it belongs to an existing button: a stored 3
    // gives 1 and a stored -1 gives 0.
    m_lastMailer = qBound(0, int(m_s.sys.OutlookMode), 1);
    find<QLineEdit>(QStringLiteral("txtMailerCommand"))->setText(m_s.MailerCommand.current);
    // Set outright, because the toggled handler does not run when loading leaves both options as
    // they were.
    find<QLineEdit>(QStringLiteral("txtMailerCommand"))
        ->setEnabled(find<QRadioButton>(QStringLiteral("optOutlookMode(1)"))->isChecked());
    m_mapList->SetMapCode(m_s.map.Area);
    m_mapList->Refresh();

    // A negative deadline means none has been stored and is shown as 21 days; 0 is kept as 0.
    oDeadLine->SetValue(m_s.sys.DeadLine < 0 ? 21 : m_s.sys.DeadLine);
    setOption(QStringLiteral("optFolderRegMode"), 3, m_s.FolderRegMode.current);

    setOption(QStringLiteral("optYesNoBKMode"), 2, m_s.ChkBackUp.current);
    enableOptions(QStringLiteral("optYesNoBKMode"), 2, rights);
    line(QStringLiteral("txtBackup"))->setText(m_s.BackUpName.loaded);
    find<QWidget>(QStringLiteral("pbBkup"))->setEnabled(rights);

    frFAX->setVisible(cRegMSOffice().IsMSOffice());
    line(QStringLiteral("txtOfficeUse"))->setText(m_s.FaxTemplate.current);
    line(QStringLiteral("txtOwnerTemp"))->setText(m_s.FaxTemplateOwner.current);
    setOption(QStringLiteral("optOfficeUse"), 2, m_s.OfficeUseMode.current);
    // Called directly since a group whose buttons do not change state sends no signal, and the
    // template boxes would then keep the state they were built with.
    optOfficeUse_Click(m_s.OfficeUseMode.current);

    setOption(QStringLiteral("optSeiyaku"), 2, m_s.AutoSeiyakuChange);
    enableOptions(QStringLiteral("optSeiyaku"), 2, rights);
    // The range starts at 1, so a stored 0 or less is shown as 7 days.
    oSeiyaku->SetValue(m_s.Seiyakuday < 1 ? 7 : m_s.Seiyakuday);
    // The days and the two actions can be edited only with rights and with the automatic
    // withdrawal switched on; optSeiyaku_Click keeps this up to date afterwards.
    const bool withdrawal = rights && m_s.AutoSeiyakuChange != 0;
    oSeiyaku->SetEnabled(withdrawal);
    // Two bits in one number: 1 for stopping the sale and 2 for taking the property off the home
    // page. A stored 3 ticks both boxes, a stored 2 just the second.
    box(QStringLiteral("chkSeiyaku(0)"))->setChecked(m_s.SeiyakuChangeMode & 1);
    box(QStringLiteral("chkSeiyaku(1)"))->setChecked(m_s.SeiyakuChangeMode & 2);
    box(QStringLiteral("chkSeiyaku(0)"))->setEnabled(withdrawal);
    box(QStringLiteral("chkSeiyaku(1)"))->setEnabled(withdrawal);

    // Check boxes that are treated alike: ticked for a non-zero value and enabled with rights. The
    // entries point at the settings in m_s, so the values are read in the loop below and not
    // copied here.
    const QList<std::pair<const char *, const InfoPair<qint32> *>> boxes = {
        {"chkLog", &m_s.Logging},
        {"chkLogErr", &m_s.LogErrMode},
        {"chkAutocompBukken", &m_s.AcBukken},
        {"chkAutocompZyusyo", &m_s.AcAddress},
        {"chkAutocompGyosya", &m_s.AcGyousya},
        {"chkAutocompKenpei", &m_s.AcKenpei},
        {"chkAutocompKanri", &m_s.AcKanri},
        {"chkGazoFilter", &m_s.AllFiles},
        {"chkGazoImageKit", &m_s.OldDialog},
        {"chkMsgCopy", &m_s.GoogleMapCopy},
        {"chkMsgDel", &m_s.DeletePassword},
    };
    for (const auto &[name, pair] : boxes) {
        box(S(name))->setChecked(pair->current != 0);
        box(S(name))->setEnabled(rights);
    }

    setOption(QStringLiteral("optSendDrawType"), 2, m_s.sys.SendDrawType);
    setOption(QStringLiteral("optBukkenAdd"), 2, m_s.sys.BukkenAddMode);
    enableOptions(QStringLiteral("optBukkenAdd"), 2, rights);
    line(QStringLiteral("txtAdd"))->setText(m_s.sys.AddText);
    line(QStringLiteral("txtAdd"))->setEnabled(rights);
    box(QStringLiteral("chkZeroNoInput"))->setChecked(m_s.sys.TikunenNoInputMode != 0);
    line(QStringLiteral("txtZeroNoInput"))->setText(m_s.sys.TikunenNoInputText);

    line(QStringLiteral("txCompany"))->setText(m_s.sys.CompanyName);
    line(QStringLiteral("txAddr"))->setText(m_s.sys.CompanyAddress);
    line(QStringLiteral("txTel"))->setText(m_s.sys.CompanyTel);
    line(QStringLiteral("txFax"))->setText(m_s.sys.CompanyFax);
    line(QStringLiteral("txURL"))->setText(m_s.sys.CompanyUrl);
    line(QStringLiteral("txEmail"))->setText(m_s.sys.CompanyEmail);
    // The first note line is the licence and the next five are the memberships, so membership box
    // i belongs to line i + 1. ControlsToSettings uses the same shift.
    line(QStringLiteral("txLicense"))->setText(m_s.sys.CompanyNoteLines[0]);
    for (int i = 0; i < 5; ++i)
        line(QStringLiteral("txMember(%1)").arg(i))->setText(m_s.sys.CompanyNoteLines[i + 1]);

    for (int i = 0; i < 5; ++i) {
        QPalette pal = find<QFrame>(QStringLiteral("shpSyubetu(%1)").arg(i))->palette();
        // The swatch gets the tint that mVSFlex gives for this kind number, so the colour is
        // defined in one place.
        pal.setColor(QPalette::Window, mVSFlex::KindTintColor(i));
        find<QFrame>(QStringLiteral("shpSyubetu(%1)").arg(i))->setPalette(pal);
        line(QStringLiteral("TxSyubetu1(%1)").arg(i))->setText(m_masters.KindName(i));
        line(QStringLiteral("TxSyubetu1(%1)").arg(i))->setEnabled(rights);
    }

    // Both grids start with group 0, so they have contents before a group node is chosen.
    FillSyumokuList(0);
    FillTokusyokuList(0);
    for (const QString &stem : {QStringLiteral("Syumoku"), QStringLiteral("Tokusyoku")})
        for (const char *op : {"Add", "Edit", "Del", "Up", "Down"})
            find<QPushButton>(QStringLiteral("pb%1%2").arg(stem, S(op)))->setEnabled(rights);
    // With this attribute off the grids take no text from an input method, so keys reach them
    // directly.
    for (cGridView *g : {vfSyumokuList, vfTokusyokuList})
        g->setAttribute(Qt::WA_InputMethodEnabled, false);

    // Two conditions must hold: the portal reports itself ready and its program file exists.
    frmHulvek->setVisible(mShellTv::IsHulvekPortalReady() && QFile::exists(mShellTv::PortalProgramPath()));
    txtHulvek->setText(QString::number(m_s.HulvekIntervalMsg.current));
    box(QStringLiteral("chkHulvek"))->setChecked(m_s.HulvekDispMsg.current != 0);
    box(QStringLiteral("chkHulvek"))->setEnabled(rights);
    oHulvek->SetEnabled(rights && m_s.HulvekDispMsg.current != 0);

    line(QStringLiteral("txEnsenNm"))->setText(m_s.sys.TrainName);
    line(QStringLiteral("txStatNm"))->setText(m_s.sys.StationName);
    box(QStringLiteral("chkWalkMode"))->setChecked(m_s.sys.WalkMode != 0);
    box(QStringLiteral("chkWalkMode"))->setEnabled(rights);
    // The user's own words go into the captions. With 沿線 and 駅 the frame title reads 沿線、駅情報, the
    // labels read 沿線名称 and 駅名称, and the button reads 沿線・駅情報変更. Names typed later do not change
    // these captions until the window is opened again.
    const QString t = m_s.sys.TrainName, s = m_s.sys.StationName;
    frTrain->setTitle(t + QStringLiteral("、") + s + QStringLiteral("情報"));
    frTrainDisp->setTitle(QStringLiteral("表示用　") + t + QStringLiteral("、") + s + QStringLiteral("名称変更"));
    lbEnsen->setText(t + QStringLiteral("名称"));
    lbEki->setText(s + QStringLiteral("名称"));
    // Each box is named by its label, which follows the display names, for a screen reader.
    line(QStringLiteral("txEnsenNm"))->setAccessibleName(lbEnsen->text());
    line(QStringLiteral("txStatNm"))->setAccessibleName(lbEki->text());
    find<QPushButton>(QStringLiteral("pbRailChg"))->setText(t + QStringLiteral("・") + s + QStringLiteral("情報変更"));
    lbCaution->setText(QStringLiteral("駅の表示順番は実際の並び順に合わせてください。\r\n任意に変えますと、物件検索で正"
                                      "しく抽出されない場合がありますのでご注意下さい。"));
}

// Takes the controls' values into m_s and the kind names into m_masters; no file is written. Both
// the change check and the save call it first. After a refused cancel m_s therefore already holds
// the edits, and leaving without a save has to take the program-wide values back before they are
// published.
void fInfoWinEx::ControlsToSettings()
{
    const auto on = [this](const char *name) { return find<QCheckBox>(S(name))->isChecked() ? 1 : 0; };
    const auto text = [this](const QString &name) { return find<QLineEdit>(name)->text(); };
    SystemSettings &y = m_s.sys;
    // The stored value is passed along as the fallback, so a number outside the group survives a
    // save in which the user chose nothing.
    y.OutlookMode = short(optionIndex(QStringLiteral("optOutlookMode"), 2, y.OutlookMode));
    // A command made of blanks is stored as an empty one, which counts as no command named.
    m_s.MailerCommand.current = text(QStringLiteral("txtMailerCommand")).trimmed();
    m_s.ChkBackUp.current = optionIndex(QStringLiteral("optYesNoBKMode"), 2, m_s.ChkBackUp.current);
    m_s.BackUpName.current = text(QStringLiteral("txtBackup"));
    m_s.OfficeUseMode.current = optionIndex(QStringLiteral("optOfficeUse"), 2, m_s.OfficeUseMode.current);
    // The settings take the text after StripPath. The save needs the boxes' own text as well, and
    // SaveAll passes that separately.
    m_s.FaxTemplate.current = mShlwVB::StripPath(text(QStringLiteral("txtOfficeUse")));
    m_s.FaxTemplateOwner.current = mShlwVB::StripPath(text(QStringLiteral("txtOwnerTemp")));
    m_s.Logging.current = on("chkLog");
    m_s.LogErrMode.current = on("chkLogErr");
    m_s.map.Area = m_mapList->MapCode();
    m_s.FolderRegMode.current = optionIndex(QStringLiteral("optFolderRegMode"), 3, m_s.FolderRegMode.current);
    m_s.OldDialog.current = on("chkGazoImageKit");
    m_s.AllFiles.current = on("chkGazoFilter");
    y.CompanyName = text(QStringLiteral("txCompany"));
    y.CompanyAddress = text(QStringLiteral("txAddr"));
    y.CompanyTel = text(QStringLiteral("txTel"));
    y.CompanyFax = text(QStringLiteral("txFax"));
    y.CompanyUrl = text(QStringLiteral("txURL"));
    y.CompanyEmail = text(QStringLiteral("txEmail"));
    y.CompanyNoteLines[0] = text(QStringLiteral("txLicense"));
    for (int i = 0; i < 5; ++i)
        y.CompanyNoteLines[i + 1] = text(QStringLiteral("txMember(%1)").arg(i));
    for (int i = 0; i < 5; ++i)
        m_masters.SetKindName(i, text(QStringLiteral("TxSyubetu1(%1)").arg(i)));
    y.TrainName = text(QStringLiteral("txEnsenNm"));
    y.StationName = text(QStringLiteral("txStatNm"));
    y.WalkMode = short(on("chkWalkMode"));
    y.SendDrawType = short(optionIndex(QStringLiteral("optSendDrawType"), 2, y.SendDrawType));
    // The same limits as when loading: a negative deadline is stored as 21, and below, fewer than
    // 1 withdrawal day is stored as 7.
    y.DeadLine = short(oDeadLine->Value() < 0 ? 21 : oDeadLine->Value());
    m_s.KakuninYotei.current = qint32(Vb::Val(txtKakunin->text()));
    m_s.AutoSeiyakuChange = short(optionIndex(QStringLiteral("optSeiyaku"), 2, m_s.AutoSeiyakuChange));
    m_s.Seiyakuday = short(oSeiyaku->Value() < 1 ? 7 : oSeiyaku->Value());
    // Puts the two bits together again: first box 1, second box 2, both 3. It matches the bit
    // tests in SettingsToControls.
    m_s.SeiyakuChangeMode = short(on("chkSeiyaku(0)") + 2 * on("chkSeiyaku(1)"));
    y.BukkenAddMode = short(optionIndex(QStringLiteral("optBukkenAdd"), 2, y.BukkenAddMode));
    y.AddText = text(QStringLiteral("txtAdd"));
    y.TikunenNoInputText = text(QStringLiteral("txtZeroNoInput"));
    y.TikunenNoInputMode = short(on("chkZeroNoInput"));
    y.BCodeMode = short(on("chkBukkenCode"));
    y.DispMode = short(on("chkAllDisp"));
    y.ExpensesRoadMode = short(on("chkExpensesRoad"));
    m_s.AcBukken.current = on("chkAutocompBukken");
    m_s.AcAddress.current = on("chkAutocompZyusyo");
    m_s.AcGyousya.current = on("chkAutocompGyosya");
    m_s.AcKenpei.current = on("chkAutocompKenpei");
    m_s.AcKanri.current = on("chkAutocompKanri");
    m_s.HulvekDispMsg.current = on("chkHulvek");
    m_s.HulvekIntervalMsg.current = qint32(Vb::Val(txtHulvek->text()));
    m_s.DeletePassword.current = on("chkMsgDel");
    m_s.GoogleMapCopy.current = on("chkMsgCopy");
}

// The window's Tab order. So that the keyboard reaches every input, each stands beside the controls it stands by on
// screen: the tree before the pages, left of them; the replacement-text and empty-value settings above the options
// of their page; the mail command below its option; each folder or template box before its 設定 button; the days to
// the next check above the withdrawal; the withdrawal's actions below its days.
void fInfoWinEx::SetTabOrder()
{
    m_tabs->SetTargetForm(this);
    m_tabs->SetEnterFilter(false);
    m_tabs->ControlTabs(false);
    // The position in this list is the Tab position. Controls that are hidden or on another page
    // are listed too, so the order does not depend on the page shown.
    QStringList names = {QStringLiteral("SSTree1"),           QStringLiteral("optBukkenAdd(0)"),
                         QStringLiteral("optBukkenAdd(1)"),   QStringLiteral("txtAdd"),
                         QStringLiteral("txtZeroNoInput"),    QStringLiteral("chkZeroNoInput"),
                         QStringLiteral("chkAllDisp"),        QStringLiteral("chkBukkenCode"),
                         QStringLiteral("chkExpensesRoad"),   QStringLiteral("optOutlookMode(0)"),
                         QStringLiteral("optOutlookMode(1)"), QStringLiteral("txtMailerCommand"),
                         QStringLiteral("ListView1"),         QStringLiteral("txDeadLine")};
    for (int i = 0; i < 3; ++i)
        names << QStringLiteral("optFolderRegMode(%1)").arg(i);
    names << QStringLiteral("optYesNoBKMode(0)") << QStringLiteral("optYesNoBKMode(1)") << QStringLiteral("txtBackup")
          << QStringLiteral("pbBkup") << QStringLiteral("optOfficeUse(0)") << QStringLiteral("optOfficeUse(1)")
          << QStringLiteral("txtOfficeUse") << QStringLiteral("pbOfficeUse") << QStringLiteral("txtOwnerTemp")
          << QStringLiteral("pbOwnerUse") << QStringLiteral("txtKakunin") << QStringLiteral("optSeiyaku(0)")
          << QStringLiteral("optSeiyaku(1)") << QStringLiteral("txtSeiyaku") << QStringLiteral("chkSeiyaku(0)")
          << QStringLiteral("chkSeiyaku(1)");
    for (const char *n : {"chkLog", "chkLogErr", "chkAutocompBukken", "chkAutocompZyusyo", "chkAutocompGyosya",
                          "chkAutocompKenpei", "chkAutocompKanri", "chkGazoFilter", "chkGazoImageKit"})
        names << S(n);
    names << QStringLiteral("optSendDrawType(0)") << QStringLiteral("optSendDrawType(1)");
    for (const char *n : {"txCompany", "txAddr", "txTel", "txFax", "txURL", "txEmail", "txLicense"})
        names << S(n);
    for (int i = 0; i < 5; ++i)
        names << QStringLiteral("txMember(%1)").arg(i);
    for (int i = 0; i < 5; ++i)
        names << QStringLiteral("TxSyubetu1(%1)").arg(i);
    for (const QString &stem : {QStringLiteral("Syumoku"), QStringLiteral("Tokusyoku")}) {
        names << QStringLiteral("vf%1List").arg(stem);
        for (const char *op : {"Add", "Edit", "Del", "Up", "Down"})
            names << QStringLiteral("pb%1%2").arg(stem, S(op));
    }
    for (const char *n : {"pbRailChg", "txEnsenNm", "txStatNm", "chkWalkMode", "chkMsgCopy", "chkMsgDel", "chkHulvek",
                          "txtHulvek", "pbOK", "pbCancel"})
        names << S(n);
    // Entries are found by object name, so renaming a control in a page builder means renaming it
    // here as well.
    for (const QString &n : names)
        m_tabs->AddTab(findChild<QWidget *>(n));
}

// ---- handlers

void fInfoWinEx::optOfficeUse_Click(int index)
{
    // Option 0 uses Microsoft Office and closes the template boxes; another index opens them,
    // provided the user has rights. Rights are tested here because loading also calls this
    // function, with or without them.
    const bool on = index != 0 && m_s.rights;
    for (const char *n : {"txtOfficeUse", "pbOfficeUse", "txtOwnerTemp", "pbOwnerUse"})
        find<QWidget>(S(n))->setEnabled(on);
}

// Rights need no test, as the two options are disabled without them and cannot be clicked.
void fInfoWinEx::optSeiyaku_Click(int index)
{
    const bool on = index == 1;
    find<QWidget>(QStringLiteral("chkSeiyaku(0)"))->setEnabled(on);
    find<QWidget>(QStringLiteral("chkSeiyaku(1)"))->setEnabled(on);
    oSeiyaku->SetEnabled(on);
}

void fInfoWinEx::chkSeiyaku_Click(int index)
{
    // One of the two actions always stays ticked.
    QCheckBox *self = find<QCheckBox>(QStringLiteral("chkSeiyaku(%1)").arg(index));
    // 1 - index gives the partner: 0 for 1 and 1 for 0. Ticking the box again by setChecked emits
    // no clicked signal, so this handler is not entered a second time.
    QCheckBox *other = find<QCheckBox>(QStringLiteral("chkSeiyaku(%1)").arg(1 - index));
    if (!self->isChecked() && !other->isChecked())
        self->setChecked(true);
}

void fInfoWinEx::chkHulvek_Click()
{
    // The box is disabled without rights, so a click here implies them; loading combines the two
    // conditions itself.
    oHulvek->SetEnabled(find<QCheckBox>(QStringLiteral("chkHulvek"))->isChecked());
}

void fInfoWinEx::pbBkup_Click()
{
    QLineEdit *box = find<QLineEdit>(QStringLiteral("txtBackup"));
    // The dialog is given a path with a closing slash: /srv/backup becomes /srv/backup/, a path
    // that has one stays as it is, and an empty box gives the root folder. The box changes only if
    // the user confirms a folder.
    m_folder->SetFolderPath(box->text().endsWith(u'/') ? box->text() : box->text() + u'/');
    if (m_folder->FolderBrowse())
        box->setText(m_folder->FolderPath());
}

void fInfoWinEx::pickTemplate(QLineEdit *box)
{
    const QString file =
        Prompt::Get()->ChooseOpenFile(QStringLiteral("FAXテンプレートファイルの選択"),
                                      gAppPath + QStringLiteral("B_Temp/"), QStringLiteral("Microsoft Excel (*.xlsx)"));
    // An empty result means that no file was chosen, and the box keeps its text.
    if (!file.isEmpty())
        box->setText(file);
}

void fInfoWinEx::pbRailChg_Click()
{
    // Hands the dialog its current values and lets it edit m_rail. A result of 0 means m_rail has
    // been replaced by the edited tree, which is written when this window saves. With another
    // result m_rail is set to the tree as LoadAll read it.
    fEstRailEx &rail = RailMaster();
    // The names as last taken from the controls: a name just typed does not reach the master yet.
    rail.SetTrainName(m_s.sys.TrainName);
    rail.SetStationName(m_s.sys.StationName);
    rail.SetReinsType(m_s.sys.ReinsArea);
    rail.SetDataSetCount(m_s.dataSetCount);
    rail.SetAuthority(m_s.rights);
    if (rail.ShowDlg(m_rail) != 0)
        mItemStruct::CopyItemStruct(m_railLoaded, m_rail);
}

bool fInfoWinEx::eventFilter(QObject *watched, QEvent *event)
{
    // The grids may not exist yet: the kind name boxes are filtered from page 3 on, while the
    // grids come with pages 4 and 5. A grid's viewport is a widget of its own and receives the
    // mouse events, so it is compared separately.
    for (cGridView *g : {vfSyumokuList, vfTokusyokuList}) {
        if (g && watched == g)
            return listGridEvent(g, event) || QWidget::eventFilter(watched, event);
        if (g && watched == g->viewport())
            return listViewportEvent(g, event) || QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut && watched->objectName().startsWith(QStringLiteral("TxSyubetu1("))) {
        // The prefix TxSyubetu1( is 11 characters long, so the character at position 11 is the
        // index: TxSyubetu1(3) gives 3. One digit is enough for five boxes.
        const int index = watched->objectName().mid(11, 1).toInt();
        auto *box = static_cast<QLineEdit *>(watched);
        // Checked once the focus has moved, so the message box does not fight the focus change. A box the focus
        // has come back to (OK checked it and said so already) is not left.
        QTimer::singleShot(0, box, [this, box, index] {
            // The validation stands last because it opens a message box; the cheaper tests must
            // have ruled out disabled, hidden and focused boxes first. The timer's context is the
            // box, so a deleted box is not touched.
            if (box->isEnabled() && box->isVisibleTo(this) && !box->hasFocus() && TxSyubetu1_Validate(index))
                box->setFocus(Qt::OtherFocusReason);
        });
    }
    // Enter acts like Tab for the watched controls. The event is consumed, so the control itself
    // does not see the key.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QString name = watched->objectName();
            if (name == QStringLiteral("chkWalkMode"))
                find<QWidget>(QStringLiteral("txEnsenNm"))->setFocus(Qt::TabFocusReason);
            else
                m_tabs->NextSetFocus(static_cast<QWidget *>(watched));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- changed check, save and closing

bool fInfoWinEx::IsAnythingChanged()
{
    // The comparisons work on m_s and m_masters, so the controls must be taken over first or fresh
    // input would go unnoticed. The tree and the two lists are changed directly by their editors
    // and need no such step.
    ControlsToSettings();
    return m_s.IsSettingsChanged() || m_masters.IsKindNamesChanged() || m_masters.IsTokusenChanged() ||
           m_masters.IsTokusyokuChanged(false) || m_masters.IsTokusyokuChanged(true) || mEstRail::DataModify(m_rail);
}

// Returns true when the save did not go through, after telling the user why; the caller then
// leaves the window open. False means success. The reasons are tested in order, and one message is
// shown: changed elsewhere, then an error with its number, then files that could not be written.
bool fInfoWinEx::SaveAll()
{
    cWaitCursor wait;
    // No input is accepted while the save runs, so the values cannot change between being taken
    // over and being written.
    setEnabled(false);
    ControlsToSettings();
    cInfoSave save(m_s, m_session, m_masters);
    // The template boxes are read again here because the settings hold them without their path.
    // Both trees go along: the edited one and the one that was loaded.
    const cInfoSave::Result r = save.Run(m_rail, m_railLoaded, find<QLineEdit>(QStringLiteral("txtOfficeUse"))->text(),
                                         find<QLineEdit>(QStringLiteral("txtOwnerTemp"))->text());
    setEnabled(true);
    QApplication::processEvents();
    // Released before the messages below, so they do not appear under a wait cursor.
    wait.Release();
    if (r.changedElsewhere) {
        Prompt::MsgBox(cRowStamp::ChangedText(kTitle, QStringLiteral("保存"), QStringLiteral("環境設定を開き直して")),
                       Mb::OKOnly | Mb::Exclamation, kTitle);
        return true;
    }
    if (r.failed) {
        Prompt::MsgBox(QString::number(r.number) + QStringLiteral("\r\n") + r.description, Mb::Critical);
        return true;
    }
    // One message for all the files; nothing was saved, so the window stays with its edits.
    if (!r.notWritten.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("設定ファイルに書き込めませんでした。\r\n") +
                           r.notWritten.join(QStringLiteral("\r\n")),
                       Mb::Exclamation, kTitle);
        return true;
    }
    return false;
}

// Returns true when the name is missing, so true means stop. A text of blanks counts as missing
// and is cleared away. A box that cannot be found counts as valid.
bool fInfoWinEx::TxSyubetu1_Validate(int index)
{
    QLineEdit *box = find<QLineEdit>(QStringLiteral("TxSyubetu1(%1)").arg(index));
    if (!box || !box->text().trimmed().isEmpty())
        return false;
    Prompt::MsgBox(QStringLiteral("文字が入力されていません\r\n１文字以上の文字列を入力して下さい"), Mb::Critical,
                   QStringLiteral("種別名変更"));
    box->clear();
    return true;
}

bool fInfoWinEx::pbOK_Click()
{
    // An emptied kind name cannot be saved: the focus goes back to its box.
    for (int i = 0; i < 5; ++i)
        if (m_s.rights && TxSyubetu1_Validate(i)) {
            // The first empty name ends the attempt, so the user sees one message and the cursor
            // is in the box it refers to. Without rights the names are not checked, as their boxes
            // are disabled.
            find<QLineEdit>(QStringLiteral("TxSyubetu1(%1)").arg(i))->setFocus(Qt::OtherFocusReason);
            return false;
        }
    // The check needs the name of the field for its text and gets it from the caption: 築年月に適用する
    // without its ending is 築年月. A new caption must keep that ending or this line must change too.
    QString prefix = find<QCheckBox>(QStringLiteral("chkZeroNoInput"))->text();
    prefix.remove(QStringLiteral("に適用する"));
    const cInfoSettings::InputCheck check =
        cInfoSettings::CheckInput(find<QLineEdit>(QStringLiteral("txtAdd"))->text(),
                                  find<QLineEdit>(QStringLiteral("txtZeroNoInput"))->text(), prefix);
    // Zero means the input is acceptable. Otherwise the check supplies both the message and its
    // style, and nothing has been saved so far.
    if (check.number != 0) {
        Prompt::MsgBox(check.text, check.style);
        return false;
    }
    if (Prompt::MsgBox(QStringLiteral("システムデータを保存します。よろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, kTitle) != Mb::Yes)
        return false;
    // A failed save keeps the window open with every edit, so the user can try again.
    if (SaveAll())
        return false;
    // After a successful save the master tables are read anew, so the rest of the program works
    // with the saved values.
    cInfoSave::ReloadMasterTables(m_s);
    mLogData::WriteLog(gLoggingEnabled, QStringLiteral("保存"), QStringLiteral("ツール"), kTitle);
    // Must precede close. It publishes the values just saved and sets m_published; if closeEvent
    // found the flag unset, it would take the old program-wide values back and publish those
    // instead.
    unload();
    close();
    return true;
}

bool fInfoWinEx::pbCancel_Click()
{
    if (!cancelQuestion())
        return false;
    // cancelQuestion has already put the program-wide values back into m_s, so this publishes them
    // unchanged. With m_published set, closeEvent does not ask a second time.
    unload();
    close();
    return true;
}

// Returns true if the window may close. The question appears only when something has changed, and
// its default answer is No. Shared by the cancel button and the window's own close button.
bool fInfoWinEx::cancelQuestion()
{
    pbCancel->setProperty("Tag", QString());
    if (IsAnythingChanged() &&
        Prompt::MsgBox(QStringLiteral("変更したシステムデータがあります。保存せずに終了してもよろしいですか？"),
                       Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, kTitle) != Mb::Yes) {
        // The property tells that leaving was called off; it is emptied at the start of each
        // attempt, so it describes the latest one.
        pbCancel->setProperty("Tag", QStringLiteral("取り消し"));
        return false;
    }
    // The change check has copied the edits into m_s. They are dropped here, or unload would
    // publish them without a save.
    m_s.TakeProgramWide();
    return true;
}

void fInfoWinEx::closeEvent(QCloseEvent *event)
{
    // Asks only for a close that comes from the window system. After the OK and cancel buttons
    // m_published is set, so their close passes straight through. A refused question ignores the
    // event and the window stays open.
    if (!m_published && event->spontaneous() && !cancelQuestion()) {
        event->ignore();
        return;
    }
    if (!m_published) {
        // Closed from code without a save: edits taken back by a changed check are not published.
        m_s.TakeProgramWide();
        unload();
    }
    event->accept();
}

// The common end of all ways out. It publishes whatever m_s holds at that moment, so the caller
// must have either saved the edits or taken the program-wide values back.
void fInfoWinEx::unload()
{
    // Set first, so that the closeEvent and the destructor that follow do not publish again.
    m_published = true;
    m_s.Publish();
    SysLib::SetProtectEntry(QStringLiteral("Environment"), QString());
    // Enables the owner while this window still exists, so the owner can take the focus when the
    // window goes.
    m_ownerOff.reset();
}
