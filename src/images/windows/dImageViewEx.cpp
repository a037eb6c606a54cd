// The image window: its build (menus, tool bar, view, status bar), its tab order, loading and unloading, the modal
// loop and its close, the tools' state and what each tool runs, the zoom, the status bar's panels and the outside
// programs. Opening is in dImageViewOpen.cpp, saving in dImageViewSave.cpp, the slot's row in dImageViewRecords.cpp.
#include "images/windows/dImageViewEx.h"

#include "contracts/PictMastNeighbours.h"
#include "core/cWaitCursor.h"
#include "images/windows/ImageViewHelpers.h"
#include "images/windows/ImagesWin.h"
#include "images/windows/cImageEditTools.h"
#include "images/windows/cImageKitView.h"
#include "ui/ButtonKeys.h"
#include "ui/ChildSignals.h"
#include "ui/SysLibForms.h"
#include "ui/ToolBarKeys.h"
#include "ui/cSpinBox.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/mShlwVB.h"
#include "data/cImageObject.h"
#include "outside/cShellExecute.h"
#include "outside/cShellExecuteEx.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <QWidgetAction>

using ImageViewHelpers::kCaption;

namespace {
// Enter in the grid span is dropped: it neither ends the edit nor closes the menu the field sits in.
class DropEnter : public QObject
{
public:
    using QObject::QObject;
    // Returning true ends the event here, so the line edit and the menu around it never see the
    // key. Other keys and other event types return false and pass through unchanged.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt sends ShortcutOverride ahead of KeyPress for the same keystroke, so both are caught;
        // a test for KeyPress alone would let the first of the two through.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};
const QString kImageTypes = QStringLiteral("jpg;jpeg;bmp;png;pcx;fpx;tif;tiff;gif");
// The key of the window's stored position: loadWindow restores with it and unloadWindow saves with
// it, so both must keep using the same value.
constexpr int kPlacement = 44;

// The static inside the function is built at the first call, so a hook can be set from another
// file's start-up code whatever the order of initialisation. While it is empty, showModal runs the
// real modal loop.
std::function<void(dImageViewEx &)> &showHook()
{
    static std::function<void(dImageViewEx &)> h;
    return h;
}
// Held but not owned: whoever sets it must keep it alive while windows use it. Null is allowed and
// means no limit on the operator, see propertyOnly.
IImageViewSession *gSession = nullptr;
// Stands in for the outside program's start in openOutside. It gets the verb and the path and
// returns 0 for success; another value is turned into a message by cShellExecute::ErrorText.
std::function<int(const QString &, const QString &)> &shellHook()
{
    static std::function<int(const QString &, const QString &)> h;
    return h;
}

// One zoom choice. The factor counts in mode 3 alone; the rows of the other modes carry 0, which
// SetZoomStep never passes on.
struct cZoomTool
{
    const char *id;
    int mode;
    double factor;
    const char *caption;
};
// The order is part of the logic: step n is row n - 1, so step 8 is 100%. The three rows without a
// factor must stay in front, as cmdZoomCycle takes step 4 for the first one that can have a pan
// window. The row count, 11, is also written out in SetZoomStep, cmdZoomCycle and ToolClick, so a
// new row means changing those as well.
const cZoomTool kZoomSteps[] = {
    {"ID_Zoom_Page", 1, 0, "ﾍﾟｰｼﾞ全体(&P)"},   {"ID_Zoom_Width", 4, 0, "ﾍﾟｰｼﾞ幅(&W)"},
    {"ID_Zoom_Height", 5, 0, "ﾍﾟｰｼﾞ高さ(&H)"}, {"ID_Zoom_800", 3, 8.0, "&800%"},
    {"ID_Zoom_600", 3, 6.0, "&600%"},          {"ID_Zoom_400", 3, 4.0, "&400%"},
    {"ID_Zoom_200", 3, 2.0, "2&00%"},          {"ID_Zoom_100", 3, 1.0, "&100%"},
    {"ID_Zoom_75", 3, 0.75, "&75%"},           {"ID_Zoom_50", 3, 0.5, "&50%"},
    {"ID_Zoom_25", 3, 0.25, "&25%"},
};
} // namespace

// Replaces the hook for every window of the program, not for one instance; an empty function
// brings the modal loop back.
void dImageViewEx::SetShowHook(std::function<void(dImageViewEx &)> hook)
{
    showHook() = std::move(hook);
}
void dImageViewEx::SetShellHook(std::function<int(const QString &, const QString &)> hook)
{
    shellHook() = std::move(hook);
}
void dImageViewEx::SetSession(IImageViewSession *session)
{
    gSession = session;
}

// Builds the controls once; what belongs to a single opening is set later by loadWindow and
// cleared by unloadWindow, so the same object can be opened again. The order matters: the steps
// after buildWindow look up controls and tools that it creates.
dImageViewEx::dImageViewEx(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dImageViewEx"));
    setWindowTitle(kCaption);
    setModal(true);
    buildWindow();
    setupTabOrder();
    // The bar's tools come on Tab's round before the panels, as they stand above them.
    ToolBarKeys::Install({m_toolbar});
    // Alt+I stays the menu bar's 画像, which holds the tools of the bar's 画像操作: the bar's tool takes no letter.
    m_tools[QStringLiteral("ID_Image_Button")]->setIconText(QStringLiteral("画像操作"));
    // Enter presses the focused button alone: on a ribbon or a box it presses no panel's close.
    ButtonKeys::FocusOnly(this);
}

// Tab and Shift+Tab go through the tool panels' controls in this order and reach no other control of the window;
// the panel shown holds the stops that are visible. Each panel's close button is its first stop, as it stands at
// the panel's top; the panels' undo and redo buttons stay off the path, the 編集 menu has both.
void dImageViewEx::setupTabOrder()
{
    // The path is first written as object names and turned into widgets at the end, so this method
    // does not depend on where each control is created, but a renamed control drops out of the
    // path.
    QStringList names;
    const auto add = [&names](const char *prefix, const QList<int> &indexes) {
        for (int i : indexes)
            names << QString::fromLatin1(prefix) + QString::number(i);
    };
    const auto range = [](int from, int to) {
        QList<int> r;
        for (int i = from; i <= to; ++i)
            r << i;
        return r;
    };
    // A panel's number is its button's number except for panel 9, whose button is pbToolsClose11.
    const auto closeButton = [&add](int panel) { add("pbToolsClose", {panel == 9 ? 11 : panel}); };
    closeButton(0);
    add("rbtnSaveCategory", {0, 1, 2, 4});
    names << QStringLiteral("optSavePriority0") << QStringLiteral("slidJpegQuantum")
          << QStringLiteral("optSavePriority1") << QStringLiteral("txtJpegFileSize")
          << QStringLiteral("chkJpegProgressive");
    add("optJpegSubsamp", {0, 1, 2});
    closeButton(1);
    names << QStringLiteral("optAspectResize0") << QStringLiteral("chkNotResize") << QStringLiteral("optAspectResize1")
          << QStringLiteral("optSelectResize0") << QStringLiteral("cobFixedSize") << QStringLiteral("optSelectResize1")
          << QStringLiteral("txtSpecWidth") << QStringLiteral("txtSpecHeight") << QStringLiteral("optSelectResize2")
          << QStringLiteral("txtRatioSize") << QStringLiteral("chkSourceResize") << QStringLiteral("pbResizeExec")
          << QStringLiteral("chkAutoResize");
    closeButton(7);
    // The numbers follow the wanted order of the stops, not their value: 0, 1, 2, 11, 12, then 4
    // to 8, 13 to 28, and 9 last. Panel 8 below repeats the pattern with 100 added to each.
    add("chkGazou", QList<int>{0, 1, 2, 11, 12} + range(4, 8) + range(13, 28) + QList<int>{9});
    closeButton(2);
    // The mouse ribbon, one stop at its pressed button, stands above the margins.
    add("rbtnTrimMouse", {0, 1});
    names << QStringLiteral("txtUpTrim") << QStringLiteral("txtLeftTrim") << QStringLiteral("txtDownTrim")
          << QStringLiteral("txtRightTrim") << QStringLiteral("pbTrimExec");
    closeButton(3);
    add("pbRotateExec", range(0, 3));
    // The background colour's button stands below the two ticks, above 回転実行.
    names << QStringLiteral("txtRotateAngle") << QStringLiteral("chkCutRotate") << QStringLiteral("chkSourceRotate")
          << QStringLiteral("pbRotateBackColor") << QStringLiteral("pbRotateAngleExec");
    closeButton(4);
    names << QStringLiteral("txtImageComment") << QStringLiteral("txtImageSimpleComment");
    closeButton(5);
    names << QStringLiteral("pbStampFile") << QStringLiteral("pbTransColor");
    closeButton(6);
    // The font button stands between the brightness and the placement; the automatic tick below 透かし実行.
    names << QStringLiteral("txtSecretString") << QStringLiteral("txtSecretOpacity");
    add("optSecretBorder", {0, 1});
    names << QStringLiteral("pbSecretFont");
    add("optSecretAlign", {0, 1});
    add("optSecretAlignPos", range(0, 8));
    names << QStringLiteral("txtSecretAlignWidth") << QStringLiteral("txtSecretAlignHeight")
          << QStringLiteral("pbSecretExec") << QStringLiteral("chkAutoSecret");
    closeButton(8);
    add("chkGazou", QList<int>{100, 101, 102, 111, 112} + range(104, 108) + range(113, 128) + QList<int>{109});
    closeButton(9);
    QList<QWidget *> order;
    // A name without a matching child is passed over without a message, so after renaming a
    // control its entry here has to be changed by hand.
    for (const QString &name : std::as_const(names))
        if (QWidget *w = findChild<QWidget *>(name))
            order << w;
    ImagesWin::SetTabStops({m_toolsPane, m_view}, order);
}

// The call stands in the destructor's body because the members and child widgets still exist
// there; they are destroyed only after it ends.
dImageViewEx::~dImageViewEx()
{
    ChildSignals::End(this);
}

// Makes one action, files it in m_tools under its id and sends its clicks to ToolClick. A null
// menu gives an action for the tool bar alone. The connection is to triggered, which setChecked
// does not emit, so SetZoomStep and pollTools can change ticks without running the tool. The id is
// captured by value since the caller's string is gone by the time of the click.
void dImageViewEx::addTool(QMenu *menu, const QString &id, const QString &text)
{
    auto *a = new QAction(text, this);
    a->setObjectName(id);
    m_tools.insert(id, a);
    if (menu)
        menu->addAction(a);
    connect(a, &QAction::triggered, this, [this, id] { ToolClick(id); });
}

// Creates everything in dependency order: the menus fill m_tools, the tool bar then reuses those
// actions, and the view's signals are connected last, when all that their handlers touch exists.
void dImageViewEx::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    auto add = [this](QMenu *menu, const char *id, const char *text) {
        addTool(menu, QString::fromLatin1(id), QString::fromUtf8(text));
    };
    // A submenu's own action goes into m_tools too, so setupToolbar can show, hide and enable the
    // whole submenu like a single tool.
    auto menu = [this](QMenu *parent, const char *id, const char *text) {
        QMenu *m = parent->addMenu(QString::fromUtf8(text));
        m->menuAction()->setObjectName(QString::fromLatin1(id));
        m_tools.insert(QString::fromLatin1(id), m->menuAction());
        return m;
    };
    QMenu *file = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    add(file, "ID_Open", "開く(&O)");
    file->addSeparator();
    add(file, "ID_Save", "保存(&S)");
    add(file, "ID_AsSave", "名前を付けて保存(&A)");
    add(file, "ID_Save_Option", "保存設定(&E)");
    file->addSeparator();
    add(file, "ID_Delete", "削除(&D)");
    file->addSeparator();
    add(file, "ID_Print", "印刷(&P)");
    add(file, "ID_Mail", "ﾒｰﾙ送信(&M)");
    file->addSeparator();
    add(file, "ID_Property", "プロパティ(&R)");
    file->addSeparator();
    add(file, "ID_Close", "戻る(&C)");
    QMenu *edit = bar->addMenu(QStringLiteral("編集(&E)"));
    // Menus added straight to the menu bar do not pass through the helper above, so this one is
    // entered in m_tools by hand; setupToolbar needs it there to hide it.
    edit->menuAction()->setObjectName(QStringLiteral("ID_Edit"));
    m_tools.insert(QStringLiteral("ID_Edit"), edit->menuAction());
    add(edit, "ID_Image_Undo", "元に戻す(&U)");
    add(edit, "ID_Image_Redo", "やり直し(&R)");
    edit->addSeparator();
    add(edit, "ID_Image_Refresh", "最初の状態に戻す(&F)");
    QMenu *view = bar->addMenu(QStringLiteral("表示(&V)"));
    QMenu *zoom = menu(view, "ID_Zoom_Menu", "ｽﾞｰﾑ(&Z)");
    for (const cZoomTool &z : kZoomSteps) {
        // Puts the line between the modes that fit the page and the fixed factors, 800% being the
        // first of these. The comparison is exact as both sides are the same literal.
        if (z.mode == 3 && z.factor == 8.0)
            zoom->addSeparator();
        add(zoom, z.id, z.caption);
        m_tools[QString::fromLatin1(z.id)]->setCheckable(true);
    }
    add(view, "ID_PanWindow", "ﾊﾟﾝｳｨﾝﾄﾞｳ表示(&P)");
    m_tools[QStringLiteral("ID_PanWindow")]->setCheckable(true);
    view->addSeparator();
    add(view, "ID_MoveLeft", "前の画像(&B)");
    add(view, "ID_MoveRight", "次の画像(&N)");
    view->addSeparator();
    add(view, "ID_Screen_Ruler", "定規表示(&R)");
    add(view, "ID_Screen_Grid", "グリッド表示(&G)");
    m_tools[QStringLiteral("ID_Screen_Ruler")]->setCheckable(true);
    m_tools[QStringLiteral("ID_Screen_Grid")]->setCheckable(true);
    // The spacing box and the unit list sit in the view menu as small fields of their own.
    auto field = [this, view](const char *id, const QString &caption, QWidget *input) {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(24, 2, 8, 2);
        h->addWidget(new QLabel(caption, w));
        h->addWidget(input);
        // The action takes ownership of the widget it shows, and with it of the label and the
        // input laid out inside.
        auto *a = new QWidgetAction(this);
        a->setObjectName(QString::fromLatin1(id));
        a->setDefaultWidget(w);
        view->addAction(a);
        m_tools.insert(QString::fromLatin1(id), a);
    };
    m_gridSpan = new QLineEdit(this);
    m_gridSpan->setObjectName(QStringLiteral("ID_Screen_GridSpan"));
    m_gridSpan->setFixedWidth(50);
    m_gridSpan->setAttribute(Qt::WA_InputMethodEnabled, false);
    // An empty text also matches the pattern, so the user can clear the box while typing; the
    // lower limit is applied only when the edit ends.
    m_gridSpan->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    m_gridSpan->installEventFilter(new DropEnter(m_gridSpan));
    field("ID_Screen_GridSpan", QStringLiteral("グリッド間隔(&S)"), m_gridSpan);
    view->addSeparator();
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("ID_Screen_Unit"));
    m_unit->addItems({QStringLiteral("ﾋﾟｸｾﾙ"), QStringLiteral("ﾐﾘﾒｰﾄﾙ"), QStringLiteral("ｲﾝﾁ")});
    field("ID_Screen_Unit", QStringLiteral("画面単位"), m_unit);
    // textEdited reports typing and not setText, so code that fills the box does not redraw the
    // rulers by itself.
    connect(m_gridSpan, &QLineEdit::textEdited, this, [this] { setRulerAndGrid(); });
    // An empty box, 0 or 1 becomes 2 on leaving the field. As setText raises no textEdited, the
    // redraw has to be called here.
    connect(m_gridSpan, &QLineEdit::editingFinished, this, [this] {
        if (Vb::Val(m_gridSpan->text()) < 2) {
            m_gridSpan->setText(QStringLiteral("2"));
            setRulerAndGrid();
        }
    });
    // activated comes only from a choice by the user, so setting the list from code does not
    // redraw.
    connect(m_unit, &QComboBox::activated, this, [this] { setRulerAndGrid(); });
    QMenu *tool = bar->addMenu(QStringLiteral("ツール(&T)"));
    tool->menuAction()->setObjectName(QStringLiteral("ID_Tool"));
    add(tool, "ID_Plan", "間取編集(&R)");
    tool->addSeparator();
    QMenu *outside = menu(tool, "ID_Explorer_Menu", "外部アプリで表示(&T)");
    add(outside, "ID_Explorer_Source", "元画像(&S)");
    add(outside, "ID_Explorer_Edit", "編集画像(&E)");
    QMenu *image = bar->addMenu(QStringLiteral("画像(&I)"));
    image->menuAction()->setObjectName(QStringLiteral("ID_Image_Menu"));
    m_tools.insert(QStringLiteral("ID_Image_Menu"), image->menuAction());
    auto *imageButton = new QMenu(QStringLiteral("画像操作(&I)"), this);
    imageButton->menuAction()->setObjectName(QStringLiteral("ID_Image_Button"));
    m_tools.insert(QStringLiteral("ID_Image_Button"), imageButton->menuAction());
    // Both menus show the same QAction objects: the first pass creates them, the second takes them
    // from m_tools. The menu bar's menu must therefore come first in this list, and hiding or
    // disabling an item acts on both menus at once.
    for (QMenu *m : {image, imageButton}) {
        const bool first = m == image;
        auto item = [&](const char *id, const char *text) {
            if (first)
                add(m, id, text);
            else
                m->addAction(m_tools[QString::fromLatin1(id)]);
        };
        item("ID_Image_Edit", "画像編集(&E)");
        m->addSeparator();
        item("ID_Image_Resize", "リサイズ(&R)");
        item("ID_Image_Trim", "トリミング(&T)");
        item("ID_Image_Rotate", "回転・反転(&O)");
        item("ID_Image_Secret", "電子透かし(&S)");
        m->addSeparator();
        item("ID_Image_Comment", "画像コメント(&C)");
        item("ID_DefEasyComment", "簡易コメント初期設定(&C)");
        m->addSeparator();
        item("ID_Image_AutoResize", "自動リサイズ設定(&A)");
        item("ID_Image_AutoSecret", "自動透かし設定(&U)");
    }

    m_toolbar = new QToolBar(this);
    // The zoom button steps the zoom; its drop-down is the zoom menu.
    addTool(nullptr, QStringLiteral("ID_Zoom_Button"), QStringLiteral("ｽﾞｰﾑ(&Z)"));
    for (const char *id : {"ID_Open", "ID_Save", "ID_Delete", "ID_Print", "ID_Mail", "ID_Zoom_Button", "ID_PanWindow",
                           "ID_MoveLeft", "ID_MoveRight", "ID_Plan", "ID_Close"})
        m_toolbar->addAction(m_tools[QString::fromLatin1(id)]);
    // The tool button exists only once the action has been added to the bar, so the lookup must
    // follow the loop above. A click on the button itself triggers ID_Zoom_Button, and only its
    // arrow opens the menu.
    if (auto *b = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(m_tools[QStringLiteral("ID_Zoom_Button")]))) {
        b->setMenu(zoom);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    m_toolbar->addAction(imageButton->menuAction());
    // 画像操作 is a menu and nothing else: a click or Return on it opens the menu.
    if (auto *b = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(imageButton->menuAction())))
        b->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(m_toolbar);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_view = new cImageKitView(m_splitter);
    m_view->setObjectName(QStringLiteral("ImageKit1"));
    buildToolsPane();
    // The comment boxes keep the slot row's texts; the comments panel takes them.
    m_comment = new QLineEdit(this);
    m_comment->hide();
    m_shortComment = new QLineEdit(this);
    m_shortComment->hide();
    // The two boxes take 50 and 10 characters; the limit is also kept as a property on the box for
    // code that has only the widget.
    for (auto [box, limit] : {std::pair{m_comment, 50}, std::pair{m_shortComment, 10}}) {
        box->setProperty("limit", limit);
        box->setMaxLength(limit);
        // A longer stored text widened the limit; it comes back once the text fits in it.
        connect(box, &QLineEdit::textChanged, box, [box = box, limit = limit](const QString &text) {
            // With a limit of 50, a box widened for a text of 60 characters keeps its width at 59
            // and goes back to 50 once the text is down to 50. Waiting for that matters, since
            // setMaxLength cuts a text that is too long.
            if (text.size() <= limit && box->maxLength() != limit)
                box->setMaxLength(limit);
        });
    }
    buildSpinBoxes();
    layout->addWidget(m_splitter, 1);

    m_status = new QStatusBar(this);
    // The panels are numbered from 1 to 5 by setStatus and StatusText and from 0 in this array.
    for (auto &p : m_panels) {
        p = new QLabel(m_status);
        m_status->addWidget(p);
    }
    layout->addWidget(m_status);
    setMinimumSize(500, 480);
    resize(1040, 760);
    buildEditTools();

    connect(m_view, &cImageKitView::FileDropped, this, [this](const QString &path) {
        // Only a newly opened file is replaced by a drop; a stored slot image stays.
        if (!m_newImage)
            return;
        // The follow-up for a new file runs only when the open succeeded; after a failed one it is
        // skipped.
        if (OpenImageFile(path, -1))
            newFileOpened();
    });
    // Handles a pan window that goes away while its tool is still ticked. When setZoom or
    // cmdPanWindow closes it the tick is already off, so this handler does nothing and the close
    // is not run twice.
    connect(m_view, &cImageKitView::PanWindowVisibilityChanged, this, [this](bool on) {
        if (!on && m_tools[QStringLiteral("ID_PanWindow")]->isChecked())
            closePanWindow(true);
    });
    // The view can change its factor by itself; keeping it here makes the next re-display after an
    // edit use the zoom the user sees.
    connect(m_view, &cImageKitView::ZoomChanged, this, [this](double factor) {
        m_zoomFactor = factor;
        showZoomStatus();
    });
    // The timer is only prepared here: showModal starts it and unloadWindow stops it, so no tools
    // are polled while the window is closed.
    m_poll = new QTimer(this);
    m_poll->setInterval(100);
    connect(m_poll, &QTimer::timeout, this, &dImageViewEx::pollTools);
}

// Takes over the caller's values for one opening. It has to run before loadWindow, which refuses
// an empty SystemDataFile and builds the temporary file's path from TempDirectory. unloadWindow
// clears DispCode, Edition and symbol, so they must be given anew for the next opening.
void dImageViewEx::SetMembers(const cEstImageViewMembers &m)
{
    SystemDataFile = m.SystemDataFile;
    DispCode = m.DispCode;
    Edition = m.Edition;
    symbol = m.symbol;
    Number = m.Number;
    m_imgIndex = m.ImgIndex;
    Class = m.Class;
    m_imgUpload = m.ImgUpload;
    m_imgMember = m.ImgMember;
    TempDirectory = m.TempDirectory;
    InitDirectory = m.InitDirectory;
    OutputDirectory = m.OutputDirectory;
    MailType = m.MailType;
    VantarSeries = m.VantarSeries;
}

// ---------------------------------------------------------------------------------------------------------------
// Loading and unloading

void dImageViewEx::loadWindow()
{
    // A second call during the same opening changes nothing, so the state and texts of the running
    // window are not reset.
    if (m_loaded)
        return;
    // Thrown before m_loaded is set: after a failed start the window still counts as unloaded, and
    // a later call can load it.
    if (SystemDataFile.isEmpty())
        throw TvError(52, QStringLiteral("ファイル名または番号が不正です。"));
    m_loaded = true;
    SysLib::RestoreFormPosition(this, kPlacement, 500, 480);
    mToolState = 0;
    m_zoomMode = 0;
    mSavingFromPrompt = mPlanWarned = false;
    // cmdClose leaves this flag true; without the reset the next opening would close from its
    // close box without the save question.
    m_closing = false;
    const QString star = m_allowAllFiles ? QString() : QStringLiteral("*;");
    mOpenFileTypes = star + kImageTypes;
    mSaveFileTypes = star + QStringLiteral("jpg");
    // A new UUID for each opening keeps two windows from writing the same temporary file. The file
    // itself appears only when something saves to it, and unloadWindow removes it.
    mTempImageFile = mShlwVB::AddBackslash(TempDirectory) + QUuid::createUuid().toString() + QStringLiteral(".jpg");
    // Starts each box at 0, or at its minimum where that lies above 0: a minimum of 1 gives 1, one
    // of -10 gives 0.
    for (auto *spin : std::as_const(m_spins))
        spin->SetValue(qMax(0.0, spin->Min()));
    readSettings();
    m_comment->setProperty("stored", QString());
    m_shortComment->setProperty("stored", QString());
    m_commentsRead = false;
    m_comment->clear();
    m_shortComment->clear();
    mKindOrders.clear();
    mKindKokai.clear();
    mKindImageKokai.clear();
    loadEditSettings();
}

// Stores the settings and returns the object to its empty state. More than one closing path ends
// here, for example cmdClose and then showModal after exec returns; the m_loaded test lets only
// the first call do the work.
void dImageViewEx::unloadWindow()
{
    if (!m_loaded)
        return;
    // The timer stops first, so no poll reads the image or the edits while they are being cleared.
    m_poll->stop();
    // The settings and the position are saved while the controls still hold their values, ahead of
    // the clearing below.
    saveEditSettings();
    SysLib::SaveFormPosition(this, kPlacement);
    if (m_view->PanWindowVisible())
        closePanWindow(true);
    ShowToolPanel(false, -1);
    writeSettings();
    // The existence test is needed because the file is written only on demand, for instance by
    // cmdExplorer.
    if (!mTempImageFile.isEmpty() && QFile::exists(mTempImageFile))
        QFile::remove(mTempImageFile);
    m_view->ShowPanWindow(false);
    m_view->Clear();
    m_preview->Clear();
    DispCode.clear();
    Edition.clear();
    // Here and below, -1 marks that nothing is chosen; 0 would be a real value for m_saveCategory,
    // whose panel 0 and category numbers start there.
    symbol = -1;
    m_newImage = m_modified = false;
    m_buildingOwner = false;
    m_targetSeen.clear();
    m_openedPage = -1;
    m_imageFile.clear();
    m_saveCategory = -1;
    for (QToolButton *b : std::as_const(m_category)) {
        b->setChecked(false);
        b->setPalette(QPalette());
    }
    for (QLabel *p : m_panels)
        p->clear();
    setWindowTitle(kCaption);
    m_loaded = false;
}

// Runs one opening to its end and returns 0 on each path; the outcome is left in members such as
// mViewResult. The window is unloaded whenever this method returns.
int dImageViewEx::showModal()
{
    m_poll->start();
    // The window opens on the picture: on the bar's first tool a stray Enter would open or delete.
    m_view->setFocus(Qt::OtherFocusReason);
    if (showHook()) {
        showHook()(*this);
        if (m_loaded) // the hook left the window open: it closes as the close box would
            cmdClose();
        // cmdClose leaves the window loaded when the save question is cancelled or the save fails.
        // With a hook there is no loop to go back to, so it is unloaded all the same.
        if (m_loaded)
            unloadWindow();
        return 0;
    }
    exec();
    // Does the work only if the path that ended the loop has not unloaded yet; otherwise it
    // returns at once.
    unloadWindow();
    return 0;
}

// The close box comes here. m_closing true means the close is already decided, by cmdClose or by
// ID_Plan, so the user is not asked a second time. Ignoring the event keeps the window open after
// a cancelled question or a failed save.
void dImageViewEx::closeEvent(QCloseEvent *event)
{
    if (m_closing || askSaveOnClose()) {
        event->accept();
        unloadWindow();
        return;
    }
    event->ignore();
}

// QDialog calls this for Escape; passing it to cmdClose makes that key put the save question as
// well.
void dImageViewEx::reject()
{
    cmdClose();
}

// The flag is set before done, so a close event raised on the way finds it true. done is left out
// for a window that is not visible, where only the unloading remains.
void dImageViewEx::cmdClose()
{
    if (!askSaveOnClose())
        return;
    m_closing = true;
    if (isVisible())
        done(0);
    unloadWindow();
}

// Returns true when the window may go: nothing is unsaved, the user answered No, or the save after
// Yes succeeded. Cancel and a failed save return false, and the callers then leave the window as
// it is.
bool dImageViewEx::askSaveOnClose()
{
    if (m_loaded && mToolState == 1) { // the drawing goes into the image before the question
        CloseEditBar();
        mToolState = 0;
    }
    // An edit of a stored image is asked about as a newly opened file is: both would be lost.
    if (!m_loaded || (!IsImageModified() && !m_newImage))
        return true;
    const int a = Prompt::MsgBox(QStringLiteral("画像が保存されていません。保存しますか？"),
                                 Mb::YesNoCancel | Mb::Question, QStringLiteral("画像イメージ保存確認"));
    if (a == Mb::Cancel)
        return false;
    // The result of the save decides about the close, so a picture that could not be saved is not
    // lost with the window.
    if (a == Mb::Yes)
        return saveToSlot();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Zoom and the status bar

void dImageViewEx::SetZoomStep(int step)
{
    // Values outside the table are moved to its ends, 0 to step 1 and 12 to step 11, so the row
    // lookup below stays inside the array.
    step = qBound(1, step, 11);
    const cZoomTool &z = kZoomSteps[step - 1];
    m_zoomStep = step;
    // Comparing addresses ticks exactly one row, the one chosen, and clears all the others.
    for (const cZoomTool &o : kZoomSteps)
        m_tools[QString::fromLatin1(o.id)]->setChecked(&o == &z);
    // A zoom step does not alter the image, so the size panel and the save preview are skipped. A
    // mode without a factor of its own passes the current one, and setZoom leaves m_zoomFactor
    // alone for it.
    setZoom(z.mode, z.mode == 3 ? z.factor : m_zoomFactor, true);
}

// Every re-display goes through here: the zoom, the panels' sizes (unless skipped), rulers and grid, the status
// text and the pan window, which exists only at a zoom factor.
void dImageViewEx::setZoom(int mode, double factor, bool skip)
{
    m_view->SetDisplayMode(mode);
    if (mode == 3) {
        m_view->SetZoom(factor, factor);
        m_zoomFactor = factor;
    }
    m_zoomMode = mode;
    if (!skip)
        setSizePanel();
    // The save preview is made from the image shown, so after an edit it would be stale; it is
    // drawn again only while its panel, number 0, is open.
    if (!skip && m_shownPanel == 0) {
        startPanelBusy(m_saveTitle);
        ShowSavePreview(GetSaveCategory());
        endPanelBusy(m_saveTitle);
    }
    setRulerAndGrid();
    showZoomStatus();
    QAction *pan = m_tools[QStringLiteral("ID_PanWindow")];
    pan->setEnabled(mode == 3);
    // The pan window is opened only if it is ticked, there is an image and it is not open yet, so
    // repeated calls do not open it again.
    if (mode == 3) {
        if (pan->isChecked() && m_view->HasImage() && !m_view->PanWindowVisible()) {
            m_view->SetPanWindowCaption(mShlwVB::StripPath(m_imageFile));
            m_view->ShowPanWindow(true);
        }
    } else if (pan->isChecked()) {
        // The tick goes off before the close: the handler of PanWindowVisibilityChanged looks at
        // it and would otherwise close the window a second time.
        pan->setChecked(false);
        closePanWindow(false);
    }
}

// In mode 3 the text comes from the view's actual factor with up to ten digits and no trailing
// zeros: 0.75 reads 75%, a third reads 33.33333333%. Mode 0, before a zoom is set, leaves the
// panel as it is.
void dImageViewEx::showZoomStatus()
{
    switch (m_zoomMode) {
    case 1:
        setStatus(5, QStringLiteral("ページ全体"));
        break;
    case 3:
        setStatus(5, QStringLiteral("実寸: ") + QString::number(m_view->ZoomX() * 100, 'g', 10) + u'%');
        break;
    case 4:
        setStatus(5, QStringLiteral("ページ幅"));
        break;
    case 5:
        setStatus(5, QStringLiteral("ページ高さ"));
        break;
    default:
        break;
    }
}

// The code has precedence; only when it is empty does the panel show the program's symbol followed
// by the number.
void dImageViewEx::setSymbolPanel()
{
    if (!DispCode.isEmpty())
        setStatus(1, QStringLiteral("物件ｺｰﾄﾞ : ") + DispCode);
    else
        setStatus(1, QStringLiteral("物件番号 : ") + cImageObject::Program().SymbolString() + QString::number(Number));
}

// The lower case is for display alone; m_imageFile keeps its spelling for the file access.
void dImageViewEx::setFilePanel()
{
    setStatus(2, QStringLiteral("画像ﾌｧｲﾙ : ") + QFileInfo(m_imageFile).fileName().toLower());
}

// After an edit the size panel follows the image shown, so a resized or trimmed image never reads as its old size.
void dImageViewEx::setSizePanel()
{
    // Without an image the panel keeps its last text. The bit depth is taken from m_fileBits and
    // not from the QImage, whose depth in memory can differ from the file's.
    if (!m_view->HasImage())
        return;
    const QSize s = m_view->Image().size();
    setStatus(3, QStringLiteral("画像ｻｲｽﾞ : %1 × %2 × %3bit").arg(s.width()).arg(s.height()).arg(m_fileBits));
}

// With no session set the answer is false, so all tools are offered.
bool dImageViewEx::propertyOnly() const
{
    return gSession && gSession->CheckBukkenOnlyAuthority();
}

// Decides which tools this opening offers. For a stored image with edit and plan true, outside the
// extend mode and at index 3, delete, print, mail, plan and both moves are shown and open is
// hidden. In open mode it is the other way round, with save and the image menus shown in both
// cases.
void dImageViewEx::setupToolbar(bool openMode, bool edit, bool plan)
{
    auto show = [this](const char *id, bool on) { m_tools[QString::fromLatin1(id)]->setVisible(on); };
    // Everything is first shown and enabled because the window is used again: a tool hidden for
    // the last opening would otherwise stay hidden. The lines below only take away from this
    // state, so they must follow it.
    for (auto it = m_tools.begin(); it != m_tools.end(); ++it) {
        it.value()->setVisible(true);
        it.value()->setEnabled(true);
    }
    show("ID_Open", openMode);
    for (const char *id : {"ID_Save", "ID_Save_Option", "ID_Edit", "ID_Image_Menu", "ID_Image_Button"})
        show(id, openMode || edit);
    show("ID_Delete", !openMode && edit);
    show("ID_Print", !openMode);
    show("ID_Mail", !mExtendMode && !openMode && edit);
    show("ID_Image_AutoResize", !mExtendMode);
    show("ID_Image_AutoSecret", !mExtendMode);
    show("ID_Image_Comment", false);
    show("ID_DefEasyComment", false);
    show("ID_Plan", !mExtendMode && !openMode && edit && plan);
    // The images at index 0 and 9 get no move to a neighbour, nor does a newly opened file.
    const bool moves = !mExtendMode && !openMode && m_imgIndex != 0 && m_imgIndex != 9;
    show("ID_MoveLeft", moves);
    show("ID_MoveRight", moves);
    // An operator limited to property work gets no mail and no outside programs; the poll keeps save-as off.
    if (propertyOnly())
        for (const char *id : {"ID_Mail", "ID_Explorer_Source", "ID_Explorer_Edit"})
            m_tools[QString::fromLatin1(id)]->setEnabled(false);
    // This is only the starting state; from the first tick on, pollTools sets the save tool by
    // whether there is something to save.
    m_tools[QStringLiteral("ID_Save")]->setEnabled(openMode);
    m_tools[QStringLiteral("ID_Plan")]->setEnabled(!openMode && IsPlanLinked());
    // Step 8 is 100%. It comes last because setZoom decides for itself whether the pan tool is
    // enabled, which the loop above would override.
    SetZoomStep(8);
}

// Runs every 100 ms while the window is open and derives the tools' state from the image and the
// edits, so the editing code need not update them after each change. A tool set here cannot be
// switched lastingly from elsewhere, as the next tick overwrites it.
void dImageViewEx::pollTools()
{
    if (!m_loaded)
        return;
    const bool changed = IsImageModified();
    m_tools[QStringLiteral("ID_Save")]->setEnabled(changed || m_newImage);
    m_tools[QStringLiteral("ID_Image_Refresh")]->setEnabled(changed);
    // Undo and redo are not offered while the edit bar draws.
    m_tools[QStringLiteral("ID_Image_Undo")]->setEnabled(mToolState != 1 && Edits().CanUndo());
    m_tools[QStringLiteral("ID_Image_Redo")]->setEnabled(mToolState != 1 && Edits().CanRedo());
    m_tools[QStringLiteral("ID_AsSave")]->setEnabled(m_view->HasImage() && !propertyOnly());
    // Clears a tick that has no window behind it, such as one set by cmdPanWindow while there was
    // no image.
    if (!m_view->PanWindowVisible())
        m_tools[QStringLiteral("ID_PanWindow")]->setChecked(false);
}

namespace {
// The status bar's own room around and between its panels, and its size grip, in pixels.
constexpr int kStatusFrame = 24, kStatusGap = 6;
} // namespace

// Sets the text of panel 1 to 5 and ignores other numbers. With margins of 0, five panels each 100
// wide need 24 + 5 × 106 = 554 pixels, which becomes the minimum width; at 50 each the sum is 304
// and the floor of 500 holds.
void dImageViewEx::setStatus(int panel, const QString &text)
{
    if (panel < 1 || panel > 5)
        return;
    QLabel *p = m_panels[panel - 1];
    // The text must be set before the size hint is read, as the hint is measured from it.
    p->setText(text);
    // No panel is cut: the window keeps the width of the status bar's texts, widening itself when it must.
    p->setMinimumWidth(p->sizeHint().width());
    const QMargins m = layout()->contentsMargins();
    int need = m.left() + m.right() + kStatusFrame;
    for (const QLabel *l : m_panels)
        need += l->minimumWidth() + kStatusGap;
    need = qMax(500, need);
    // The minimum can fall again with shorter texts, but the window itself is only ever widened
    // here, so it does not shrink under the user's hand.
    setMinimumWidth(need);
    if (width() < need)
        resize(need, height());
}

QString dImageViewEx::StatusText(int panel) const
{
    return panel >= 1 && panel <= 5 ? m_panels[panel - 1]->text() : QString();
}

QSize dImageViewEx::ImageSize() const
{
    return m_view->Image().size();
}

// The owner is looked up by its handle at each use instead of being kept as a pointer; callers
// must test the result for null.
IImageViewOwner *dImageViewEx::owner() const
{
    return ImageViewOwners::Find(mOwnerHwnd);
}

// Goes one row down the table and from the last back to the first: 8 gives 9, 11 gives 1. While
// the pan window is open, steps 1 to 3 are replaced by 4, as those modes would close it.
void dImageViewEx::cmdZoomCycle()
{
    int step = m_zoomStep % 11 + 1;
    if (m_view->PanWindowVisible() && step < 4)
        step = 4;
    SetZoomStep(step);
}

void dImageViewEx::cmdPanWindow()
{
    if (m_zoomMode != 3)
        return;
    // Qt switches a checkable action before it emits triggered, so the tick already shows what the
    // user now wants.
    if (m_tools[QStringLiteral("ID_PanWindow")]->isChecked()) {
        if (!m_view->HasImage())
            return;
        m_view->SetPanWindowCaption(mShlwVB::StripPath(m_imageFile));
        m_view->ShowPanWindow(true);
    } else {
        closePanWindow(false);
    }
}

// The one step by which an edit's result replaces the picture. A null image, as from a failed
// edit, is dropped without an undo step and without marking the picture as changed.
void dImageViewEx::SetEditedImage(const QImage &image)
{
    if (image.isNull())
        return;
    // The old image must be handed over before SetImage replaces it, or undo would bring back the
    // new one.
    Edits().SetUndoStep(m_view->Image());
    m_view->SetImage(image);
    m_modified = true;
    // Mode 0 means no zoom has been set since loading, and mode 3 is used for it. Passing false
    // brings the size panel and an open save preview up to date with the new image.
    setZoom(m_zoomMode == 0 ? 3 : m_zoomMode, m_zoomFactor, false);
}

// Opens a file in the program the desktop has for it: "open" first, then the file type's default verb.
void dImageViewEx::openOutside(const QString &path)
{
    QString error;
    // The loop leaves the method at the first start that succeeds. Only when both verbs fail is
    // the message shown, with the error of the second attempt.
    for (int operation : {2, 5}) {
        if (shellHook()) {
            const int code = shellHook()(cShellExecute::VerbOf(operation), path);
            if (code == 0)
                return;
            error = cShellExecute::ErrorText(code);
            continue;
        }
        cShellExecute shell;
        // Execute gives false for success here, so the branch returns when the program has
        // started.
        if (!shell.Execute(0, operation, path, {}, 1))
            return;
        error = shell.ErrorMessage();
    }
    Prompt::MsgBox(QStringLiteral("外部ツールの起動に失敗しました。\r\n") + error, Mb::Critical,
                   QStringLiteral("起動失敗"));
}

// The edited picture exists only in memory, so it is first written to the temporary JPEG; if that
// fails nothing is opened. The file stays until unloadWindow, since the outside program may still
// be reading it.
void dImageViewEx::cmdExplorer(bool edited)
{
    if (edited) {
        if (!SaveImage(mTempImageFile, GetJpegParams(-1)))
            return;
        openOutside(mTempImageFile);
    } else {
        openOutside(m_imageFile);
    }
}

// Works on the file on disk, so edits not saved yet do not show in its properties.
void dImageViewEx::cmdProperty()
{
    cShellExecuteEx shell;
    shell.Execute(0, 4, m_imageFile, {}, 1, 1100);
}

// The one entry for menu and tool bar clicks. editToolClick is asked first and its true ends the
// matter; then come the zoom rows and last the window's own tools. An id known to none of them
// falls through without effect.
void dImageViewEx::ToolClick(const QString &id)
{
    if (editToolClick(id))
        return;
    for (int i = 0; i < 11; ++i)
        if (id == QLatin1String(kZoomSteps[i].id)) {
            // The table counts from 0 and the steps from 1, hence the added 1.
            SetZoomStep(i + 1);
            return;
        }
    const auto is = [&id](const char *name) { return id == QLatin1String(name); };
    if (is("ID_Open")) {
        cmdOpen();
        mToolState = 0;
    } else if (is("ID_Save")) {
        cmdSave();
    } else if (is("ID_AsSave")) {
        mToolState = 0;
        cmdAsSave();
    } else if (is("ID_Save_Option")) {
        // A running selection tool is left before the save panel takes over, and the panel is
        // shown before its preview is drawn into it.
        leaveSelectionTools();
        ShowToolPanel(true, 0);
        mToolState = 0;
        startPanelBusy(m_saveTitle);
        ShowSavePreview(GetSaveCategory());
        endPanelBusy(m_saveTitle);
    } else if (is("ID_Delete")) {
        mToolState = 0;
        cmdDelete();
    } else if (is("ID_Close")) {
        cmdClose();
    } else if (is("ID_Zoom_Button")) {
        cmdZoomCycle();
    } else if (is("ID_PanWindow")) {
        cmdPanWindow();
    } else if (is("ID_Screen_Ruler") || is("ID_Screen_Grid") || is("ID_Screen_Unit")) {
        setRulerAndGrid();
    } else if (is("ID_MoveLeft") || is("ID_MoveRight")) {
        cmdMove(id);
    } else if (is("ID_Explorer_Source") || is("ID_Explorer_Edit")) {
        cmdExplorer(is("ID_Explorer_Edit"));
    } else if (is("ID_Property")) {
        cmdProperty();
    } else if (is("ID_Mail")) {
        mToolState = 0;
        QAction *mail = m_tools[QStringLiteral("ID_Mail")];
        // Off while the owner handles the mail, so a second click cannot start another one in the
        // meantime.
        mail->setEnabled(false);
        cWaitCursor wait;
        if (IImageViewOwner *o = owner(); o && mOwnerHwnd > 0)
            o->MailMessage(m_imageFile);
        // Gives the normal cursor back before the tool is enabled again instead of waiting for the
        // end of the block.
        wait.Release();
        mail->setEnabled(true);
    } else if (is("ID_Plan")) {
        // The result is set ahead of the close so that it is there when the modal loop ends. With
        // m_closing true, closeEvent accepts without the save question.
        mViewResult = -1;
        m_closing = true;
        if (isVisible())
            done(0);
        unloadWindow();
    }
    // Every other tool does nothing.
}
