/*
 * Runs the window that lists, shows and edits the plan and photo images of one property. Show
 * stores the caller's request and Form_Load reads the ini settings, creates the thumbnail object
 * and switches to a kind of image; LoadThumbnailPage then turns database rows into one page of
 * thumbnails and puts the selected one in the editor. The kind, the current page and the last
 * queried rows are members that paging, loading and the notices share. Notices about changed
 * images pass through here to the owner, which is looked up by its handle. Closing destroys the
 * thumbnail object but keeps the widgets, so Show can load the window again.
 */
#include "images/windows/fPictMast.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/TvError.h"
#include "core/WindowIds.h"
#include "data/cImageObject.h"
#include "images/windows/ImagesWin.h"
#include "images/windows/cPictMastSettings.h"
#include "outside/cPlanRoomDraw.h"
#include "ui/ButtonKeys.h"
#include "ui/SysLibForms.h"
#include "ui/ToolBarKeys.h"
#include "ui/dProgressBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The number the window's position is filed under: Form_Load restores with it and Form_Unload
// saves with it, so both must use the same one.
constexpr int kPlacement = 65;

// The window's id, unique in the process and between its window classes.
qint32 NewHandle()
{
    return WindowIds::Take();
}

// Only 1 gives the plan word; every other value gives the photo word.
QString kindWord(int kind)
{
    return kind == 1 ? QStringLiteral("間取") : QStringLiteral("写真");
}

// One edit of the comment box, kept within its limit as a one-line box keeps it: line breaks are dropped and an
// insertion that would go past the limit is cut to what fits, so the text around it stays as it was. caret is
// set to the end of what was inserted.
QString limitCommentEdit(const QString &before, const QString &typed, qsizetype limit, qsizetype &caret)
{
    // The edit is found by comparing the old and new text: what they share at the start and at the
    // end was untouched, and what lies between was inserted. With limit 5, "abcde" changed to
    // "abXcde" has head 2 and tail 3, which leaves no room, so the result is "abcde" with the
    // caret at 2.
    QString after = typed;
    after.remove(QLatin1Char('\r'));
    after.remove(QLatin1Char('\n'));
    qsizetype head = 0;
    const qsizetype shorter = qMin(before.size(), after.size());
    while (head < shorter && before[head] == after[head])
        ++head;
    // The tail may not reach back into the head, or repeated characters would count twice. From
    // "aa" to "aaa" the head is 2, the tail stays 0 and the inserted text is "a".
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    QString inserted = after.mid(head, after.size() - head - tail);
    // The room left can be negative when the old text is already over the limit, and truncate
    // would then empty the text anyway; the floor of 0 makes that explicit.
    inserted.truncate(qMax<qsizetype>(0, limit - head - tail));
    // The cut may fall between the two halves of a surrogate pair. The lone first half is dropped,
    // so the text stays valid and may end one unit short of the limit.
    if (!inserted.isEmpty() && inserted.back().isHighSurrogate())
        inserted.chop(1);
    caret = head + inserted.size();
    return before.left(head) + inserted + before.right(tail);
}
} // namespace

// The handle is taken once per object and not once per showing, so it stays the same over closing
// and showing again. build has to run before the tab stops, the tool bar keys and the button keys
// are set up, because these work on the child widgets it makes.
fPictMast::fPictMast(QWidget *parent) : QWidget(parent, Qt::Window), m_handle(NewHandle())
{
    setObjectName(QStringLiteral("fPictMast"));
    m_plan = std::make_unique<cPlanRoomDraw>();
    build();
    setMinimumSize(950, 730);
    // The settings panels' fields take the tab in the panels' order, with the tab row, the category ribbons and the
    // font and close buttons at their places; the thumbnails and the record editor keep theirs, so that every
    // control of the window is reached by Tab.
    ImagesWin::SetTabStops({m_settings}, m_settings->TabOrderControls());
    // The two bars' tools come first on Tab's round, as they stand above the list.
    ToolBarKeys::Install(
        {findChild<QToolBar *>(QStringLiteral("ssBar")), findChild<QToolBar *>(QStringLiteral("ssBar2"))});
    // Return presses a button only while it has the focus.
    ButtonKeys::FocusOnly(this);
}

fPictMast::~fPictMast()
{
    // Form_Unload has already taken the window out of both registries if it was closed; this
    // covers a window destroyed while still loaded. The id is given back last, after nothing is
    // registered under it.
    ThumsOwners::Unregister(m_handle);
    ImageViewOwners::Unregister(m_handle);
    WindowIds::Release(m_handle);
}

void fPictMast::build()
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The bars must exist before the loop below, which collects the tool bars that are direct
    // children of the window and stacks them at the top of the layout. A further bar made there
    // with this window as parent is placed without more code.
    buildTools();
    for (QToolBar *bar : findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
        v->addWidget(bar);

    auto *body = new QHBoxLayout;
    m_pane = new QWidget(this);
    m_pane->setObjectName(QStringLiteral("画像"));
    auto *paneLayout = new QHBoxLayout(m_pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(m_pane);
    m_list->setObjectName(QStringLiteral("listpict"));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter is where arrow keys are kept from the list; see eventFilter.
    m_list->installEventFilter(this);
    paneLayout->addWidget(m_list, 1);
    m_settings = new cPictMastSettings(m_pane);
    // The panel asks for the kind through this function when it needs it, so it follows a switch
    // between plans and photos without being told.
    m_settings->CurrentKind = [this] { return m_imageKind; };
    m_settings->hide();
    paneLayout->addWidget(m_settings);
    connect(m_settings, &cPictMastSettings::CloseRequested, this, [this] {
        if (m_settings->isVisible()) {
            m_settings->hide();
            LayoutImagePane();
        }
    });
    body->addWidget(m_pane, 1);
    body->addWidget(buildEditor());
    v->addLayout(body, 1);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    // The panels are numbered from 1 to 4, and StatusText uses the same numbers. The first keeps
    // its natural width while the other three share the rest.
    for (int i = 1; i <= 4; ++i) {
        m_panel[i] = new QLabel(m_status);
        m_status->addWidget(m_panel[i], i == 1 ? 0 : 1);
    }
    v->addWidget(m_status);

    connect(m_list, &QListWidget::customContextMenuRequested, this, [this] {
        // No menu opens in browse mode 2, nor while the window is unloaded, when there is no
        // thumbnail object to ask for the number of selected images.
        if (MasterCallMode == 2 || !m_thumbs)
            return;
        ThumbnailMenu(m_thumbs->IsMultiSelectCount())->popup(QCursor::pos());
    });
}

// The id serves three purposes: it is the object name, the key in m_tools and the argument
// ToolClick receives. A new tool therefore needs an id of its own, since a second insert under the
// same key would replace the first action in m_tools.
QAction *fPictMast::addTool(const QString &id, const QString &caption)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(id);
    m_tools.insert(id, a);
    connect(a, &QAction::triggered, this, [this, id] { ToolClick(id); });
    return a;
}

void fPictMast::buildTools()
{
    auto *bar1 = new QToolBar(this);
    bar1->setObjectName(QStringLiteral("ssBar"));
    // A null entry in the list stands for a separator. The tool that carries the menu is itself
    // made by addTool, so it can be enabled and looked up by id like a plain command.
    auto menuTool = [&](const QString &id, const QString &caption, const QList<QAction *> &items) {
        auto *menu = new QMenu(this);
        for (QAction *a : items) {
            if (a)
                menu->addAction(a);
            else
                menu->addSeparator();
        }
        QAction *tool = addTool(id, caption);
        tool->setMenu(menu);
        return tool;
    };
    // These actions are made on their own because several are placed twice, in a menu and on the
    // second bar. Both places share one action, so enabling, disabling or hiding it acts on both
    // at once.
    QAction *open = addTool(QStringLiteral("ID_Open"), QStringLiteral("画像登録(&O)"));
    QAction *plan = addTool(QStringLiteral("ID_Plan"), QStringLiteral("間取作成(&R)"));
    QAction *saveOption = addTool(QStringLiteral("ID_SaveOption"), QStringLiteral("保存設定(&E)"));
    QAction *del = addTool(QStringLiteral("ID_Delete"), QStringLiteral("選択削除(&S)"));
    QAction *delAll = addTool(QStringLiteral("ID_ALLDelete"), QStringLiteral("全て削除(&A)"));
    QAction *close = addTool(QStringLiteral("ID_Close"), QStringLiteral("閉じる(&C)"));
    QAction *delFrame = menuTool(QStringLiteral("ID_DelFrame"), QStringLiteral("削除(&D)"), {del, delAll});
    QAction *file = menuTool(QStringLiteral("ID_TopFile"), QStringLiteral("ﾌｧｲﾙ(&F)"),
                             {open, plan, nullptr, saveOption, nullptr, delFrame, nullptr, close});
    QAction *select = menuTool(QStringLiteral("ID_TopSelect"), QStringLiteral("選択(&S)"),
                               {addTool(QStringLiteral("ID_Select"), QStringLiteral("全選択/解除")),
                                addTool(QStringLiteral("ID_Rename"), QStringLiteral("反転選択"))});
    QAction *photoTool =
        menuTool(QStringLiteral("ID_PhotoTool"), QStringLiteral("画像(&I)"),
                 {addTool(QStringLiteral("ID_Resize"), QStringLiteral("リサイズ設定(&R)")),
                  addTool(QStringLiteral("ID_AutoResize"), QStringLiteral("自動リサイズ設定(&A)")), nullptr,
                  addTool(QStringLiteral("ID_Secret"), QStringLiteral("電子透かし設定(&S)")),
                  addTool(QStringLiteral("ID_AutoSecret"), QStringLiteral("自動透かし設定(&U)")), nullptr,
                  addTool(QStringLiteral("ID_DefEasyComment"), QStringLiteral("簡易コメント初期設定(&C)"))});
    QAction *order = addTool(QStringLiteral("ID_OrderForm"), QStringLiteral("表示順(&H)"));
    QAction *madori = addTool(QStringLiteral("ID_Madori"), QStringLiteral("間取表示(&L)"));
    QAction *picture = addTool(QStringLiteral("ID_Picture"), QStringLiteral("写真表示(&P)"));
    madori->setCheckable(true);
    picture->setCheckable(true);
    madori->setToolTip(QStringLiteral("間取画像を表示します"));
    picture->setToolTip(QStringLiteral("写真画像を表示します"));
    // A bar creates the button for an action only when the action is added, so the popup mode is
    // set after addAction. With InstantPopup a press opens the menu at once and does not trigger
    // the tool's own action.
    for (QAction *a : {file, select, photoTool}) {
        bar1->addAction(a);
        if (auto *b = qobject_cast<QToolButton *>(bar1->widgetForAction(a)))
            b->setPopupMode(QToolButton::InstantPopup);
    }
    bar1->addAction(order);
    bar1->addSeparator();
    bar1->addAction(madori);
    bar1->addAction(picture);

    auto *bar2 = new QToolBar(this);
    bar2->setObjectName(QStringLiteral("ssBar2"));
    bar2->addAction(open);
    bar2->addAction(plan);
    bar2->addAction(delFrame);
    // The popup mode belongs to the button and not to the action, so this bar's button for the
    // delete menu has to be given it separately.
    if (auto *b = qobject_cast<QToolButton *>(bar2->widgetForAction(delFrame)))
        b->setPopupMode(QToolButton::InstantPopup);
    bar2->addAction(addTool(QStringLiteral("ID_Refresh"), QStringLiteral("再表示")));
    bar2->addAction(close);

    // This bar holds no commands, only the label in which LoadThumbnailPage shows the range of the
    // page.
    auto *bar3 = new QToolBar(this);
    bar3->setObjectName(QStringLiteral("ssBar3"));
    m_labelData = new QLabel(bar3);
    m_labelData->setObjectName(QStringLiteral("ID_LabelData"));
    bar3->addWidget(m_labelData);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mnuDummy"));
    // Every entry is stored in m_menuItems under its name, and the separators and submenus are
    // added there by hand, so that each can be reached by name. An entry with an empty run
    // function would be made but not connected.
    auto item = [&](const QString &name, const QString &caption, QMenu *into, std::function<void()> run) {
        QAction *a = into->addAction(caption);
        a->setObjectName(name);
        m_menuItems.insert(name, a);
        if (run)
            connect(a, &QAction::triggered, this, run);
        return a;
    };
    item(QStringLiteral("mnu_Open"), QStringLiteral("画像表示"), m_menu, [this] { oThumbnail_DblClick(); });
    m_menuItems.insert(QStringLiteral("Division"), m_menu->addSeparator());
    QMenu *sel = m_menu->addMenu(QStringLiteral("選択"));
    m_menuItems.insert(QStringLiteral("mnu_Select"), sel->menuAction());
    item(QStringLiteral("mnu_AllSelect"), QStringLiteral("全選択/解除"), sel, [this] { mnu_AllSelect_Click(); });
    item(QStringLiteral("mnu_ReverseSelect"), QStringLiteral("反転選択"), sel, [this] { mnu_ReverseSelect_Click(); });
    m_menuItems.insert(QStringLiteral("Division2"), m_menu->addSeparator());
    item(QStringLiteral("mnu_Input"), QStringLiteral("画像登録"), m_menu, [this] { mnu_Input_Click(); });
    m_menuItems.insert(QStringLiteral("Division3"), m_menu->addSeparator());
    QMenu *dm = m_menu->addMenu(QStringLiteral("削除"));
    m_menuItems.insert(QStringLiteral("mnu_Delete"), dm->menuAction());
    item(QStringLiteral("mnu_CheckDelete"), QStringLiteral("選択削除"), dm, [this] { DeleteSelectedImages(); });
    // Deleting all goes through ToolClick, so the context menu and the tool bar run the same code.
    item(QStringLiteral("mnu_AllDelete"), QStringLiteral("全削除"), dm,
         [this] { ToolClick(QStringLiteral("ID_ALLDelete")); });
}

QWidget *fPictMast::buildEditor()
{
    auto *panel = new QWidget(this);
    panel->setFixedWidth(280);
    auto *v = new QVBoxLayout(panel);
    auto *pages = new QHBoxLayout;
    const QString captions[] = {QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
    // The button's index is what pbPage_Click switches on: 0 first, 1 back, 2 forward, 3 last. The
    // page label is added after the second button so that it stands in the middle.
    for (int i = 0; i < 4; ++i) {
        m_pbPage[i] = new QPushButton(captions[i], panel);
        m_pbPage[i]->setObjectName(QStringLiteral("pbPage%1").arg(i));
        m_pbPage[i]->setFixedWidth(36);
        connect(m_pbPage[i], &QPushButton::clicked, this, [this, i] { pbPage_Click(i); });
        pages->addWidget(m_pbPage[i]);
        if (i == 1) {
            m_lblPage = new QLabel(panel);
            m_lblPage->setObjectName(QStringLiteral("lblPage"));
            m_lblPage->setAlignment(Qt::AlignCenter);
            pages->addWidget(m_lblPage, 1);
        }
    }
    v->addLayout(pages);

    auto *flags = new QGroupBox(QStringLiteral("公開設定"), panel);
    auto *fl = new QHBoxLayout(flags);
    // Makes a checkable button under its own caption in the group's row. The button starts without
    // text of its own.
    auto toggle = [&](const QString &name, const QString &label) {
        auto *col = new QVBoxLayout;
        col->addWidget(new QLabel(label, flags));
        auto *b = new QPushButton(flags);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setAutoFillBackground(true);
        col->addWidget(b);
        fl->addLayout(col);
        return b;
    };
    m_srHpopen = toggle(QStringLiteral("srHpopen"), QStringLiteral("HP公開"));
    m_srPictOpen = toggle(QStringLiteral("srPictOpen"), QStringLiteral("画像公開"));
    // toggled also fires when code changes the button's state, so setHp and setMember run then as
    // well, and not only on a press by the user.
    connect(m_srHpopen, &QPushButton::toggled, this, [this](bool on) { setHp(on); });
    connect(m_srPictOpen, &QPushButton::toggled, this, [this](bool on) { setMember(on); });
    v->addWidget(flags);
    m_chkAllData = new QCheckBox(QStringLiteral("全ての画像に反映させる"), panel);
    m_chkAllData->setObjectName(QStringLiteral("chkAllData"));
    // clicked, unlike toggled, does not fire on setChecked, so code can set or clear this box
    // without running the handler.
    connect(m_chkAllData, &QCheckBox::clicked, this, [this](bool on) { chkAllData_Click(on); });
    v->addWidget(m_chkAllData);

    m_frComment = new QGroupBox(panel);
    m_frComment->setObjectName(QStringLiteral("frComment"));
    auto *cv = new QVBoxLayout(m_frComment);
    cv->addWidget(new QLabel(QStringLiteral("画像コメント設定"), m_frComment));
    m_txtComment = new QPlainTextEdit(m_frComment);
    m_txtComment->setObjectName(QStringLiteral("txtComment"));
    m_txtComment->setFixedHeight(64);
    // Tab goes on to the next box: a tab character is no part of a comment.
    m_txtComment->setTabChangesFocus(true);
    m_txtComment->installEventFilter(this);
    cv->addWidget(m_txtComment);
    m_lbComment = new QLabel(m_frComment);
    m_lbComment->setObjectName(QStringLiteral("lbComment"));
    cv->addWidget(m_lbComment, 0, Qt::AlignRight);
    auto *note = new QLabel(QStringLiteral("※ HP詳細画面の拡大画像上に表示されます。"), m_frComment);
    note->setWordWrap(true);
    cv->addWidget(note);
    cv->addWidget(new QLabel(QStringLiteral("簡易コメント設定"), m_frComment));
    m_txtEasyComment = new QLineEdit(m_frComment);
    m_txtEasyComment->setObjectName(QStringLiteral("txtEasy_Comment"));
    m_txtEasyComment->setMaxLength(10);
    m_txtEasyComment->installEventFilter(this);
    cv->addWidget(m_txtEasyComment);
    m_lbEasyComment = new QLabel(m_frComment);
    m_lbEasyComment->setObjectName(QStringLiteral("lbEasyComment"));
    cv->addWidget(m_lbEasyComment, 0, Qt::AlignRight);
    cv->addWidget(new QLabel(QStringLiteral("※ HP詳細画面の画像下に表示されます。"), m_frComment));
    v->addWidget(m_frComment);
    // Line breaks never reach the stored comments; the comment box holds at most 50 characters and refuses
    // what would go past them, the caret staying where the user typed.
    connect(m_txtComment, &QPlainTextEdit::textChanged, this, [this] {
        // The box reports only its whole new text, so m_commentText keeps the text as last
        // accepted and serves as the "before" of the next edit. Text set by code passes through
        // here too and is held to the same limit.
        const QString t = m_txtComment->toPlainText();
        qsizetype caret = 0;
        const QString clean = limitCommentEdit(m_commentText, t, 50, caret);
        if (clean != t) {
            // setPlainText would signal textChanged again and enter this handler while
            // m_commentText still holds the old text. It also moves the caret to the start, which
            // is why the position is set again afterwards.
            const QSignalBlocker block(m_txtComment);
            m_txtComment->setPlainText(clean);
            QTextCursor c = m_txtComment->textCursor();
            c.setPosition(int(caret));
            m_txtComment->setTextCursor(c);
        }
        m_commentText = clean;
        updateCounters();
    });
    connect(m_txtEasyComment, &QLineEdit::textChanged, this, [this](const QString &t) {
        QString clean = t;
        clean.remove(QLatin1Char('\r'));
        clean.remove(QLatin1Char('\n'));
        // setText calls this handler a second time with the cleaned text. That pass finds nothing
        // to remove, so the recursion ends there. The length of 10 is kept by the box's own
        // maxLength.
        if (clean != t)
            m_txtEasyComment->setText(clean);
        updateCounters();
    });

    m_lbGazo = new QLabel(panel);
    m_lbGazo->setObjectName(QStringLiteral("lbGazo"));
    m_lbGazo->setWordWrap(true);
    v->addWidget(m_lbGazo);
    m_pbTouroku = new QPushButton(QStringLiteral("編　集　登　録"), panel);
    m_pbTouroku->setObjectName(QStringLiteral("pbTouroku"));
    connect(m_pbTouroku, &QPushButton::clicked, this, [this] { pbTouroku_Click(); });
    v->addWidget(m_pbTouroku);
    v->addStretch();
    return panel;
}

// Returning true swallows the key before the watched widget sees it. The test from Key_Left to
// Key_Down works because Qt numbers the four arrow keys in a row: left, up, right, down.
bool fPictMast::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The list moves its selection only by the mouse, so the editor never follows a key unasked.
        if (watched == m_list && key >= Qt::Key_Left && key <= Qt::Key_Down)
            return true;
        // Return in the comment box would start a new line, which a stored comment may not
        // contain, so neither box receives the key.
        if ((watched == m_txtComment || watched == m_txtEasyComment) && (key == Qt::Key_Return || key == Qt::Key_Enter))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------
// Opening and closing

bool fPictMast::Show(const cEstThumbsRequest &r)
{
    // The request is copied before the check for a loaded window, because Form_Load and everything
    // after it read these members and not the request.
    Thums_BukkenNo = r.bukkenNo;
    Thums_HpKokai = qint16(r.hpKokai);
    Thums_Kokai = qint16(r.kokai);
    Thums_AfterKokai = qint16(r.afterKokai);
    Thums_Syubetu = qint16(r.syubetu);
    Thums_Bunrui = qint16(r.bunrui);
    // Only the owner's handle is kept, never a pointer; Owner looks it up on each use.
    Thums_Esthwnd = r.ownerHandle;
    ThumsPhotoArry(r.photoKokai);
    ThumsPhotoKokai(r.photoKaiin);
    ThumsMadoriArry(r.madoriKokai);
    ThumsMadoriKokai(r.madoriKaiin);
    MasterCallMode = r.masterCallMode;
    // A window that is already loaded is only brought to the front. Form_Load runs once per
    // opening, since it registers the window and creates the thumbnail object.
    if (m_loaded) {
        raise();
        return true;
    }
    Form_Load();
    return true;
}

void fPictMast::ThumsPhotoArry(const QVector<cImageSlots::PhotoPage> &table)
{
    // The table is flattened row after row into one list, which ThumsDragDrop_DataSet hands to the
    // thumbnail object. Clearing first keeps the flags of an earlier opening from staying in front
    // of the new ones.
    m_photoHpFlags.clear();
    for (const auto &row : table)
        for (bool v : row)
            m_photoHpFlags << v;
}

void fPictMast::ThumsPhotoKokai(const QVector<cImageSlots::PhotoPage> &table)
{
    // Same order as the list of public flags, so one index means the same image in both, but the
    // values are stored as 1 and 0 instead of true and false.
    m_photoKaiinFlags.clear();
    for (const auto &row : table)
        for (bool v : row)
            m_photoKaiinFlags << (v ? 1 : 0);
}

void fPictMast::ThumsMadoriArry(const cImageSlots::MadoriTable &table)
{
    m_madoriHpFlags.clear();
    for (const auto &page : table)
        for (bool v : page)
            m_madoriHpFlags << v;
}

void fPictMast::ThumsMadoriKokai(const cImageSlots::MadoriTable &table)
{
    m_madoriKaiinFlags.clear();
    for (const auto &page : table)
        for (bool v : page)
            m_madoriKaiinFlags << (v ? 1 : 0);
}

// The order matters here: the ini paths are set before the settings are read, and the thumbnail
// object is created and connected before the first page is loaded, because LoadThumbnailPage
// returns at once without it.
void fPictMast::Form_Load()
{
    m_loaded = true;
    // While this is set LoadThumbnailPage does not move the focus to the list.
    m_formLoading = true;
    ThumsOwners::Register(m_handle, this);
    ImageViewOwners::Register(m_handle, this);
    SysLib::RestoreFormPosition(this, kPlacement, 950, 730);
    setWindowTitle(QStringLiteral("画像編集マスタ　【 ") + QString::number(Thums_BukkenNo) +
                   QStringLiteral("番の画像一覧 】"));
    // The folder names are appended directly, so gAppPath must end with a separator. The selected
    // number is part of the first two file names: with "3" the settings come from B_SysCfg3.ini.
    // The environment file starts with the computer's name instead.
    const QString system = gAppPath + QStringLiteral("B_system/");
    m_sysCfgPath = system + QStringLiteral("B_SysCfg") + AppContext::SelectNumber() + QStringLiteral(".ini");
    m_sysDatPath = system + QStringLiteral("B_SysDat") + AppContext::SelectNumber() + QStringLiteral(".ini");
    m_sysEnvPath = system + gComputerName + QStringLiteral("B_SysEnv.ini");
    m_tempFolder = gAppPath + QStringLiteral("B_Temp/");
    ReadWindowSettings();
    PrepareEditPanel();
    m_settings->LoadImageSettings(m_sysDatPath);
    ShowSettingsPanel(QString());

    m_thumbs = std::make_unique<cThumsPicture>();
    m_thumbs->SourceListView(m_list);
    m_thumbs->SourceOwnerForm(this);
    m_thumbs->SetRegPath(gAppPath + QStringLiteral("B_Temp/Thums/Thums_Drag/"));
    // The thumbnail area and the list's icon size must be the same, 150 by 120, so a change to one
    // needs the same change in the other.
    m_thumbs->ThumbAreaX = 150;
    m_thumbs->ThumbAreaY = 120;
    m_list->setIconSize(QSize(150, 120));
    m_thumbs->DataClear();
    m_thumbs->Thums_BukkenNo = Thums_BukkenNo;
    m_thumbs->ThumsMast_EstOpenMode = MasterCallMode;
    connect(m_thumbs.get(), &cThumsPicture::PictMastThumbClick, this, &fPictMast::oThumbnail_PictMastThumbClick);
    connect(m_thumbs.get(), &cThumsPicture::ThumbChangeCount, this, &fPictMast::oThumbnail_ThumbChangeCount);
    connect(m_thumbs.get(), &cThumsPicture::DblClick, this, &fPictMast::oThumbnail_DblClick);

    m_currentPage = 1;
    m_toolStateGuard = false;
    show();
    // The kind is a member that closing does not reset, so a window opened again comes back with
    // the kind last shown, but on page 1.
    KindSwitch(m_imageKind == 1 ? QStringLiteral("ID_Madori") : QStringLiteral("ID_Picture"));
    m_settings->ShowTab(QStringLiteral("resize"));
    m_panel[1]->setText(QStringLiteral("物件番号 : ") + QString::number(Thums_BukkenNo));
    m_formLoading = false;
}

void fPictMast::ReadWindowSettings()
{
    m_folderRegMode = IniFile::ReadInt(m_sysCfgPath, QStringLiteral("Option"), QStringLiteral("FolderRegMode"), 0);
    m_plan->SetDelay(IniFile::ReadInt(m_sysDatPath, QStringLiteral("Plan"), QStringLiteral("Delay"), 1000));
    // The tag carries the result of IsInstall as text, and the plan command is shown only when
    // that text is "True".
    m_plan->SetTag(m_plan->IsInstall() ? QStringLiteral("True") : QStringLiteral("False"));
    m_tools[QStringLiteral("ID_Plan")]->setVisible(m_plan->Tag() == QLatin1String("True"));
    m_allFiles =
        qint16(IniFile::ReadInt(m_sysDatPath, QStringLiteral("ImageExtension"), QStringLiteral("AllFiles"), 0));
}

void fPictMast::PrepareEditPanel()
{
    // The first case that applies wins: with Thums_Kokai 2 only the image switch is disabled, even
    // if Thums_AfterKokai is 3. Browse mode, tested further down, disables both in any case.
    if (Thums_Kokai == 2)
        m_srPictOpen->setEnabled(false);
    else if (Thums_AfterKokai == 3) {
        m_srHpopen->setEnabled(false);
        m_srPictOpen->setEnabled(false);
    }
    m_txtComment->clear();
    m_txtEasyComment->clear();
    m_grid.clear();
    m_gridCurrent = 0;
    // An empty one-line box sends no textChanged when it is cleared, so the counters are written
    // here and not left to the handlers.
    updateCounters();
    const bool readOnly = MasterCallMode == 2;
    // Each id must be one that buildTools made, because the index operator would insert a null
    // action for an unknown one and the call on it would crash. The file menu is not in the list,
    // so closing stays possible in browse mode.
    for (const char *id :
         {"ID_TopSelect", "ID_SaveOption", "ID_Open", "ID_Plan", "ID_DelFrame", "ID_PhotoTool", "ID_OrderForm"})
        m_tools[QString::fromLatin1(id)]->setEnabled(!readOnly);
    m_txtComment->setReadOnly(readOnly);
    m_txtEasyComment->setReadOnly(readOnly);
    m_txtComment->setEnabled(!readOnly);
    m_txtEasyComment->setEnabled(!readOnly);
    if (readOnly) {
        m_srHpopen->setEnabled(false);
        m_srPictOpen->setEnabled(false);
    }
    m_pbTouroku->setVisible(!readOnly);
    m_chkAllData->setVisible(!readOnly);
}

void fPictMast::closeEvent(QCloseEvent *event)
{
    // Unload has already put everything away by then, so a later close event must not save the
    // position and notify the owner a second time.
    if (!m_loaded) {
        event->accept();
        return;
    }
    // Browse mode changes nothing and so skips the question about unsaved changes. If
    // AbortForUnsavedChanges returns true the window stays open with everything as it was.
    if (MasterCallMode != 2 && AbortForUnsavedChanges()) {
        event->ignore();
        return;
    }
    m_applyToAll = false;
    Form_Unload(true);
    event->accept();
}

// The property master closing with it: nothing to hand back.
void fPictMast::Unload()
{
    if (m_loaded)
        Form_Unload(false);
}

// tellOwner is true when the user closes the window and false when the owner is closing with it.
// The object itself survives, and a later Show loads it again.
void fPictMast::Form_Unload(bool tellOwner)
{
    SysLib::SaveFormPosition(this, kPlacement);
    m_settings->SaveImageSettings(m_sysDatPath);
    // The flag is cleared before the owner is called, so if PictMast_Return leads back into
    // Unload, that call does nothing. Both registrations are gone by then too.
    m_loaded = false;
    hide();
    ThumsOwners::Unregister(m_handle);
    ImageViewOwners::Unregister(m_handle);
    if (IPictMastOwner *owner = tellOwner ? Owner() : nullptr)
        owner->PictMast_Return();
    // From here on LoadThumbnailPage and ThumsDragDrop_DataSet return at once, because both test
    // this pointer first. Its signal connections end with it.
    m_thumbs.reset();
    m_list->clear();
    m_grid.clear();
}

// Looks the owner up by handle on every call, so no pointer to a closed window is kept. The result
// is null when no FindOwner function is set, and every caller has to test it.
IPictMastOwner *fPictMast::Owner() const
{
    const cPictMastNeighbours &n = PictMastNeighbours();
    return n.FindOwner ? n.FindOwner(Thums_Esthwnd) : nullptr;
}

void fPictMast::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutImagePane();
}

void fPictMast::LayoutImagePane()
{
    // The pane's layout keeps the list clear of the tool bars and the settings tabs right-aligned.
    if (m_pane)
        m_pane->updateGeometry();
}

void fPictMast::ShowSettingsPanel(const QString &key)
{
    // Updates are held back while the panel and the list change places, so the window is drawn
    // once in its final state. The second call must be reached on every path, or the window stops
    // repainting.
    setUpdatesEnabled(false);
    if (key.isEmpty())
        m_settings->hide();
    else
        m_settings->ShowTab(key);
    LayoutImagePane();
    setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Paging

void fPictMast::QueryImageRecords(int first, int last)
{
    // A TvError ends here without a message. m_rows then keeps what it held, since it is assigned
    // only after KindRows has returned.
    Err::Catch([&] { m_rows = cImageObject::KindRows(Thums_BukkenNo, m_imageKind, first, last); },
               [](const TvError &) {});
}

// With keep the thumbnails and m_grid stay as they are, and only the rows, the page count, the
// range text and the editor are renewed. Without it the page is rebuilt from the image files. The
// rows are queried three times: all of the kind for the page count, the page's range for the
// thumbnails, then all again.
void fPictMast::LoadThumbnailPage(bool keep)
{
    if (!m_thumbs)
        return;
    QueryImageRecords();
    ClearRecordEditor();
    if (!keep) {
        m_grid.clear();
        m_gridCurrent = 0;
        m_thumbs->DataClear();
        m_thumbs->Refresh(false);
    }
    const QString k = kindWord(m_imageKind);
    bool progress = false;
    int appended = 0;
    if (m_rows.isEmpty()) {
        // Without images there is still one page, so the label reads "1 / 1" and the paging
        // buttons do nothing.
        m_maxOrder = m_pageCount = m_currentPage = 1;
        m_rangeText = QStringLiteral("　この物件には") + k + QStringLiteral("は登録されていません。　");
    } else {
        // The highest order number decides, not the number of rows, because the orders may have
        // gaps. A single photo with order 45 needs three pages and stands on the third.
        m_maxOrder = 0;
        for (const cPictImageRow &r : m_rows)
            m_maxOrder = qMax(m_maxOrder, r.Order);
        // Photos come 20 to a page, rounded up: 20 gives 1 page and 21 gives (21 + 19) / 20 = 2.
        // Plans have one page whatever their number.
        m_pageCount = m_imageKind == 2 && m_maxOrder > 20 ? (m_maxOrder + 19) / 20 : 1;
        // After deletions the current page may no longer exist, for example page 3 of 2, and the
        // view then goes back to the first.
        if (m_pageCount < m_currentPage)
            m_currentPage = 1;
        // For photos page 2 covers the orders 21 to 40; for plans the range is 1 to 4.
        // IsOutsideCurrentPage computes the same range and must be changed together with this.
        const int last = m_imageKind == 2 ? m_currentPage * 20 : 4;
        const int first = m_imageKind == 2 ? last - 19 : 1;
        QueryImageRecords(first, last);
        const int n = int(m_rows.size());
        if (!keep) {
            dProgressBox &box = cSingleWindow<dProgressBox>::Get();
            // The progress box is opened only from 10 rows on, and the progress flag makes sure
            // that only a box opened here is closed at the end.
            if (n >= 10) {
                box.OpenWindow(this, QStringLiteral("画像ファイルを読込中です・・・"), n, QStringLiteral("画像取得中"),
                               false, false);
                progress = true;
            }
            const cImageObject &images = cImageObject::Program();
            for (int i = 0; i < n; ++i) {
                if (progress)
                    box.ShowWindow(i);
                const cPictImageRow &r = m_rows[i];
                // The slot number is derived from the kind and the order, and the path, the
                // caption and the thumbnail are all built on it. A row whose image file is not
                // found gets no thumbnail but still counts for the pages.
                const qint32 slot = cImageObject::PictureFolder(r.Kind, r.Order).toInt();
                const QString path =
                    cImageObject::Existing(images.ImagePath(Thums_BukkenNo, slot, Thums_Bunrui, r.Hp, r.Member));
                if (path.isEmpty())
                    continue;
                m_thumbs->ThumsMode = false;
                if (m_thumbs->Append(path, Thums_BukkenNo, slot, GetThumbnailCaption(slot), false))
                    ++appended;
            }
        }
        m_rangeText = QStringLiteral("　表示範囲： ") + k + QString::number(first) + QStringLiteral("　～　") + k +
                      QString::number(last) + QStringLiteral("　最大登録：　") + k + QString::number(m_maxOrder);
    }
    m_labelData->setText(m_rangeText);
    m_lblPage->setText(PageText());
    // Puts the rows of the whole kind back in m_rows, which held only this page's range until now.
    QueryImageRecords();
    if (!keep && appended > 0)
        oThumbnail_ThumbChangeCount(m_thumbs->ThumbList() ? m_thumbs->ThumbList()->GroupItems()->Count() : 0);
    // As a fresh list view does, the first entry of a page is the current one.
    if (m_thumbs->selected().isEmpty() && !m_grid.isEmpty())
        m_thumbs->SetSelected(m_grid[0].Key);
    // Marks the click below as made by code and not by the user, and must be cleared right after
    // it. The key is read again because the line above may just have selected the first entry.
    m_selectingByCode = true;
    const QString key = m_thumbs->selected();
    // gridRowOfKey counts rows from 1 and gives no positive number for an unknown key, hence the
    // test and the row - 1 as index.
    if (const int row = gridRowOfKey(key); row > 0)
        oThumbnail_PictMastThumbClick(key, m_grid[row - 1].Name, QString());
    m_selectingByCode = false;
    if (progress)
        cSingleWindow<dProgressBox>::Get().CloseWindow();
    // The thumbnail object works on copies of the window's values, so it is given the current kind
    // and flags after every load.
    ThumsDragDrop_DataSet();
    ApplyEditPanelAccess();
    // The focus is left alone while the form is loading, and when the list is disabled or the
    // window hidden.
    if (m_list->isEnabled() && !m_formLoading && isVisible())
        m_list->setFocus();
}

QString fPictMast::RangeText() const
{
    return m_rangeText;
}

QString fPictMast::PageText() const
{
    return QString::number(m_currentPage) + QStringLiteral(" / ") + QString::number(m_pageCount);
}

QString fPictMast::StatusText(int panel) const
{
    // Any number outside 1 to 4 gives an empty text and does not read past the panels.
    return panel >= 1 && panel <= 4 ? m_panel[panel]->text() : QString();
}

void fPictMast::pbPage_Click(int index)
{
    if (m_pageCount == 1)
        return;
    int page = m_currentPage;
    // Back and forward stop at the ends: forward on page 3 of 3 gives qMin(3, 4) = 3, which equals
    // the current page, so nothing is reloaded. The default case is the last-page button.
    switch (index) {
    case 0:
        page = 1;
        break;
    case 1:
        page = qMax(1, m_currentPage - 1);
        break;
    case 2:
        page = qMin(m_pageCount, m_currentPage + 1);
        break;
    default:
        page = m_pageCount;
    }
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    LoadThumbnailPage(false);
    m_lblPage->setText(PageText());
}

// True only when none of the comma-separated slots has an order on the page shown. On photo page 2
// the orders 5 and 23 give false, because 23 lies between 21 and 40. The caller passes the result
// on as keep, so changes elsewhere leave the thumbnails untouched.
bool fPictMast::IsOutsideCurrentPage(const QString &slotIndices)
{
    if (m_pageCount < m_currentPage)
        m_currentPage = 1;
    const int last = m_imageKind == 2 ? m_currentPage * 20 : 4;
    const int first = m_imageKind == 2 ? last - 19 : 1;
    for (const QString &s : slotIndices.split(QLatin1Char(','))) {
        const int order = cImageObject::Photo_OrderNumber(s.trimmed().toInt());
        if (order >= first && order <= last)
            return false;
    }
    return true;
}

QString fPictMast::GetThumbnailCaption(qint32 slot)
{
    // The group in the slot number chooses the word and the order follows it, so group 2 with
    // order 7 becomes "写真7". A slot of any other group has an empty caption.
    switch (cImageObject::Photo_GroupGet(slot)) {
    case 1:
        return QStringLiteral("間取") + QString::number(cImageObject::Photo_OrderNumber(slot));
    case 2:
        return QStringLiteral("写真") + QString::number(cImageObject::Photo_OrderNumber(slot));
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Owner notices

void fPictMast::ThumsMastRefresh(bool reload)
{
    if (reload)
        LoadThumbnailPage(false);
}

// Tells the owner that one image was saved or deleted; the flag only chooses the action text,
// while the bit is "1" in both cases.
void fPictMast::EstForm_BukkenKoshi(qint32 slot, bool deleted)
{
    if (IPictMastOwner *owner = Owner())
        owner->UpdateGazouCode(Thums_BukkenNo, slot, Thums_Bunrui, QStringLiteral("1"),
                               deleted ? QStringLiteral("画像削除") : QStringLiteral("画像保存"));
}

void fPictMast::UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString &bit, const QString &action)
{
    Q_UNUSED(cls);
    // The property number and slot are passed on as received, but the class comes from this window
    // and the argument is ignored.
    if (IPictMastOwner *owner = Owner())
        owner->UpdateGazouCode(number, slot, Thums_Bunrui, bit, action);
    m_currentImageIndex = slot;
    // With the viewer open the change is only noted here; no page is loaded.
    if (m_viewerOpen)
        m_viewerChanged = true;
}

void fPictMast::UpdateGazouScroll_Add(qint32 number, qint32 slot)
{
    // The owner is told in every case, also in browse mode. Opening the editor for input comes
    // after that, and only with at most one image selected.
    if (IPictMastOwner *owner = Owner())
        owner->UpdateGazouScroll_Add(number, slot);
    if (MasterCallMode == 2 || (m_thumbs && m_thumbs->IsMultiSelectCount() > 1))
        return;
    m_txtComment->setEnabled(true);
    m_txtEasyComment->setEnabled(true);
    m_frComment->show();
    m_tools[QStringLiteral("ID_Open")]->setEnabled(true);
    m_tools[QStringLiteral("ID_Plan")]->setEnabled(true);
    // Remembers the row that was current at this moment, apart from m_gridCurrent, which may move
    // on.
    m_gridRow = m_gridCurrent;
    m_lbGazo->setText(QStringLiteral("※ 『編集登録』ボタンを押す事で情報が反映されます。"));
}

void fPictMast::UpdateGazouScroll_Delete(qint32 number, qint32 slot)
{
    if (IPictMastOwner *owner = Owner())
        owner->UpdateGazouScroll_Delete(number, slot);
}

void fPictMast::UpdateDragAndDropScroll_Add(qint16 mode, bool flag, const QString &slotList)
{
    Q_UNUSED(flag);
    // The owner always receives false, whatever flag came in.
    if (IPictMastOwner *owner = Owner())
        owner->UpdateDragAndDropScroll_Add(mode, false);
    // When none of the dropped images belongs to the page shown, the thumbnails are kept and only
    // the counts and texts are renewed; otherwise the page is rebuilt.
    LoadThumbnailPage(IsOutsideCurrentPage(slotList));
    ApplyEditPanelAccess();
}

void fPictMast::ThumsDragDrop_DataSet()
{
    if (!m_thumbs)
        return;
    cThumsPicture &t = *m_thumbs;
    t.Thums_BukkenNo = Thums_BukkenNo;
    t.Thums_Mode = qint16(m_imageKind);
    t.Thums_Kokai = Thums_Kokai;
    t.Thums_Bunrui = Thums_Bunrui;
    t.Thums_Syubetu = Thums_Syubetu;
    // The thumbnail object gets this window's handle, not that of the owner, so its notices come
    // here first and are passed on from here.
    t.Thums_Esthwnd = m_handle;
    t.Thums_PhotoOpenSet = m_photoKaiinFlags;
    t.Thums_HpOpenSet = m_photoHpFlags;
    t.Thums_MadoriHpOpenSet = m_madoriHpFlags;
    t.Thums_MadoriKaiinSet = m_madoriKaiinFlags;
    t.Thums_HpKokai = Thums_HpKokai;
    // Every page load ends up here, so it also writes the settings panel's values to the ini file.
    m_settings->SaveImageSettings(m_sysDatPath);
}
