/*
 * Runs the modal editor for a drawing page, either a property's drawing (mode 0) or a company
 * band. EditDlg resets the window, creates the strategy for the mode, lends it the tools, the
 * document and the image kit, waits in exec() and then stores the settings and drops everything in
 * unloadWindow. Tool clicks go to the strategy first and to ownToolClick afterwards, while mouse
 * and keys arrive through the canvas view and change the item in m_current. Positions are kept in
 * twips and turned into pixels only for drawing. Selection marks are inverted straight into
 * m_image, so they have to be drawn after RefreshPicturehDC and vanish with the next repaint.
 */
#include "drawings/windows/dDrawEdit.h"

#include "core/AppContext.h"
#include "core/BgrColor.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "core/cWaitCursor.h"
#include "data/cImageObject.h"
#include "data/mLogData.h"
#include "data/mShellTvFormat.h"
#include "drawings/IDrawViewOwner.h"
#include "drawings/mDrawProfile.h"
#include "drawings/windows/cDrawEditCompany.h"
#include "drawings/windows/cDrawEditImages.h"
#include "drawings/windows/dDrawView.h"
#include "images/windows/ImagesWin.h"
#include "ui/ButtonKeys.h"
#include "ui/FontHelper.h"
#include "ui/SysLibForms.h"
#include "ui/ToolBarKeys.h"
#include "ui/UiCursors.h"
#include "ui/cChooseColor.h"
#include "ui/cToolSet.h"
#include "ui/dFontSet.h"
#include "ui/mWin32ApiWidgets.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {
// Space on a widget, handed to a function that says whether it took the key.
class SpaceKey : public QObject
{
public:
    SpaceKey(QObject *parent, std::function<bool()> take) : QObject(parent), m_take(std::move(take)) {}

protected:
    // The function is asked last, so it runs only for a plain Space press. Its answer true
    // swallows the key; otherwise the watched widget handles it as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space &&
            static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier && m_take())
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> m_take;
};

using Utf8Text::S;

// One pointer shared by all editors, null until SetSession is called. It is borrowed: nothing here
// deletes it.
IDrawViewSession *&session()
{
    static IDrawViewSession *s = nullptr;
    return s;
}

// These names are the labels' object names and also the keys of m_panels, so SetPanelText and
// PanelText must be given exactly these strings. The order is the order in the status bar.
const char *const kPanels[] = {"SB_ID_Number", "SB_ID_Draw",  "SB_ID_Image",
                               "SB_ID_Target", "SB_ID_Point", "SB_ID_Rect"};
// Must stay in ascending order, because showSize finds the place for an extra size by walking up
// the list.
const char *const kSizes = "8|9|10|11|12|14|16|18|20|22|24|26|28|36|48|72";

// Inverts the pixels of a rectangle, filled or its outline only: drawn twice, the picture is as before.
void invert(QImage &image, QRect r, bool filled)
{
    // Clipping keeps scanLine and the column index inside the picture. An outline that runs over
    // the border therefore gets its edge on the border, and as the same rectangle is clipped the
    // same way each time, drawing it twice still restores the pixels.
    r = r.normalized().intersected(image.rect());
    if (r.isEmpty())
        return;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const bool edgeRow = y == r.top() || y == r.bottom();
        for (int x = r.left(); x <= r.right(); ++x)
            if (filled || edgeRow || x == r.left() || x == r.right())
                line[x] ^= 0x00FFFFFF;
    }
}

// Handles share cursors in pairs: 0 with 7 and 2 with 5 on the diagonals, 1 with 6 vertically, and
// the remaining 3 and 4 horizontally. The numbers are those HitHandle returns.
Qt::CursorShape handleCursor(int handle)
{
    switch (handle) {
    case 0:
    case 7:
        return Qt::SizeFDiagCursor;
    case 2:
    case 5:
        return Qt::SizeBDiagCursor;
    case 1:
    case 6:
        return Qt::SizeVerCursor;
    default:
        return Qt::SizeHorCursor;
    }
}
} // namespace

// picCanvas: shows the editor's canvas picture and hands mouse and keys, in twips, to the editor.
class dDrawEditCanvasView : public QWidget
{
public:
    explicit dDrawEditCanvasView(dDrawEdit &editor, QWidget *parent) : QWidget(parent), m_editor(editor)
    {
        setObjectName(QStringLiteral("picCanvas"));
        setFocusPolicy(Qt::StrongFocus);
        // Without tracking, moves would arrive only while a button is held, and CanvasMove could
        // not change the cursor over items and handles.
        setMouseTracking(true);
        // The picture covers the whole widget, because updateCanvasWidget gives both the same
        // size, so erasing the background first would be wasted.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_editor.CanvasImage());
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        setFocus(Qt::MouseFocusReason);
        m_editor.CanvasPress(e->button(), e->modifiers(), tw(e->position().x()), tw(e->position().y()));
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        m_editor.CanvasMove(e->buttons(), tw(e->position().x()), tw(e->position().y()));
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        m_editor.CanvasRelease(e->button(), tw(e->position().x()), tw(e->position().y()));
    }
    void keyPressEvent(QKeyEvent *e) override { m_editor.CanvasKey(e->key(), e->modifiers()); }

private:
    // Converts a widget position to twips: with a pixel unit of 15, pixel 10 becomes 150.
    float tw(double pixels) const { return float(pixels * m_editor.Canvas().PixelUnit()); }
    dDrawEdit &m_editor;
};

// The order of the build steps counts. The tool set must be filled before its bars are laid out,
// buildTextPanel needs the splitter's dialog and fills m_tabStops, and setupTabOrder comes last
// because it walks the children that exist by then.
dDrawEdit::dDrawEdit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dDrawEdit"));
    setWindowTitle(mDrawEdit::Caption(0));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMinimumSize(500, 480);
    resize(900, 680);
    m_loadFolder.clear();
    m_saveFolder.clear();
    // A band image taken from a file of several pages asks which page.
    m_kit.SetPagePicker(ImagesWin::KitPagePicker(this));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tools = new cToolSet(this);
    m_tools->setObjectName(QStringLiteral("SSActiveToolBars1"));
    buildTools();
    layout->setMenuBar(m_tools->MenuBar());
    layout->addWidget(m_tools);
    layout->addWidget(m_tools->Bar(QStringLiteral("ToolBar2")));

    m_split = new QSplitter(Qt::Horizontal, this);
    m_split->setObjectName(QStringLiteral("SSSplitter1"));
    m_split->setChildrenCollapsible(false);
    m_view = new QScrollArea(m_split);
    m_view->setObjectName(QStringLiteral("main"));
    m_view->setWidgetResizable(false);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setAccessibleName(S("配置エリア"));
    m_canvasView = new dDrawEditCanvasView(*this, m_view);
    m_canvasView->setAccessibleName(S("配置エリア"));
    m_view->setWidget(m_canvasView);
    m_split->addWidget(m_view);
    layout->addWidget(m_split, 1);
    // The text panel is made here but stays hidden and outside the splitter; ShowTextPane puts it
    // in and takes it out.
    buildTextPanel();

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    for (const char *panel : kPanels) {
        auto *label = new QLabel(m_status);
        label->setObjectName(QString::fromLatin1(panel));
        m_status->addWidget(label, QByteArrayView(panel) == "SB_ID_Draw" ? 1 : 0);
        m_panels.insert(QString::fromLatin1(panel), label);
    }
    layout->addWidget(m_status);
    connect(m_tools, &cToolSet::ToolClick, this, &dDrawEdit::toolClick);
    connect(m_tools, &cToolSet::TextChange, this, [this](const QString &id) {
        if (id != QLatin1String("ID_View_GridSpan"))
            return;
        QLineEdit *e = m_tools->Edit(id);
        // An empty text counts as 0 and so becomes 5 as well. Setting the text raises this signal
        // a second time, and that pass finds a valid span and repaints.
        if (Vb::Val(e->text()) < 5) {
            e->setText(QStringLiteral("5"));
            return; // the change of the text repaints
        }
        RefreshPicturehDC();
    });
    // The entries depend on whether an item is chosen, so their state is brought up to date each
    // time the menu is about to open.
    connect(m_tools->Menu(QStringLiteral("ID_Edit")), &QMenu::aboutToShow, this, &dDrawEdit::refreshEditMenu);
    // A button reacts to Return only while it has the focus; none is the default.
    ButtonKeys::FocusOnly(this);
    setupTabOrder();
}

dDrawEdit::~dDrawEdit() = default;

void dDrawEdit::setupTabOrder()
{
    // The text panel's places take Tab in their own order, 貼付 to 読込; besides them the round holds, at their
    // places, the bars' tools and box above and the canvas, whose keys move the chosen item. The canvas's scroll
    // area is no place of its own.
    for (QWidget *w : findChildren<QWidget *>())
        if (!m_tabStops.contains(w) && w != m_canvasView && (w->focusPolicy() & Qt::TabFocus))
            w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
    // Each call links just two neighbours, so the whole chain has to be built from front to back.
    for (qsizetype i = 1; i < m_tabStops.size(); ++i)
        setTabOrder(m_tabStops[i - 1], m_tabStops[i]);
    ToolBarKeys::Install(m_tools->Bars());
}

void dDrawEdit::SetSession(IDrawViewSession *s)
{
    session() = s;
}

// Edits a band in the single shared window. The mode and the properties must be in place before
// EditDlg, which reads them while loading. An existing band file makes it restore the saved
// layout; without one the editor starts from the strategy's first image.
bool dDrawEdit::EditCompanyBand(int mode, const QString &systemFile, const QString &colorFile, bool photoSave,
                                bool &aspect)
{
    dDrawEdit &e = cSingleWindow<dDrawEdit>::Get();
    e.SetEditMode(mode);
    e.Props().SystemFile = systemFile;
    e.Props().ColorFile = colorFile;
    e.Props().PhotoSave = photoSave;
    return e.EditDlg(nullptr, aspect, QFileInfo::exists(mDrawEdit::BandFile(mode)));
}

// Must run before EditDlg: loadWindow takes the canvas size from the millimetres stored here.
void dDrawEdit::SetEditMode(int mode)
{
    m_mode = mode;
    mDrawEdit::CanvasMm(mode, m_widthMm, m_heightMm);
}

// Defines the tools once for the life of the window. The menus come first; the bar calls further
// down name the same ids with an empty caption, while ID_TextInput, which is in no menu, brings
// its own.
void dDrawEdit::buildTools()
{
    cToolSet &t = *m_tools;
    const auto item = [&t](const char *menu, const char *id, const char *caption) {
        return t.AddMenuTool(QString::fromLatin1(menu), QString::fromLatin1(id), S(caption));
    };
    const auto sep = [&t](const char *menu) { t.AddMenuSeparator(QString::fromLatin1(menu)); };
    t.AddMenu(QStringLiteral("ID_File"), S("ﾌｧｲﾙ(&F)"));
    item("ID_File", "ID_Save", "保存(&S)");
    sep("ID_File");
    item("ID_File", "ID_Open", "開く(&O)");
    item("ID_File", "ID_SaveName", "名前を付けて保存(&A)");
    sep("ID_File");
    item("ID_File", "ID_Close", "戻る(&C)");
    t.AddMenu(QStringLiteral("ID_Edit"), S("編集(&E)"));
    item("ID_Edit", "ID_Clear", "全て取り消し(&A)");
    item("ID_Edit", "ID_LocateFix", "配置エリア内に戻す(&F)");
    sep("ID_Edit");
    item("ID_Edit", "ID_Cancel", "取り消し(&C)");
    item("ID_Edit", "ID_Undo", "元のｻｲｽﾞに戻す(&U)");
    item("ID_Edit", "ID_Mostbottom", "最背面にする(&S)");
    // Kept in the menu as the tool set defines them; no command is attached.
    item("ID_Edit", "ID_Mirror_X", "上下反転");
    item("ID_Edit", "ID_Mirror_Y", "左右反転");
    sep("ID_Edit");
    item("ID_Edit", "ID_Insert", "画像挿入(&I)");
    t.AddMenu(QStringLiteral("ID_Select_Menu"), S("画像選択(&S)"), QStringLiteral("ID_Edit"));
    // The image tools come from the strategy class, so the menu and the strategy share the same
    // ids and names. They are checkable because EntryStdItem reads the checked state to decide
    // between adding and removing.
    for (const cDrawEditImages::ImageTool &tool : cDrawEditImages::ImageTools())
        t.AddMenuTool(QStringLiteral("ID_Select_Menu"), tool.id, tool.name)->setCheckable(true);
    sep("ID_Edit");
    item("ID_Edit", "ID_Aspect", "縦横比保持(&K)")->setCheckable(true);
    sep("ID_Edit");
    item("ID_Edit", "ID_CompanyReset", "初期状態に戻す(&R)");
    t.AddMenu(QStringLiteral("ID_View"), S("表示(&V)"));
    item("ID_View", "ID_View_AllowGrid", "グリッドを表示(&G)")->setCheckable(true);
    item("ID_View", "ID_View_SnapGrid", "グリッドに配置する(&N)")->setCheckable(true);
    t.AddMenu(QStringLiteral("ID_Option_Menu"), S("業者向け"));
    item("ID_Option_Menu", "ID_Option_Bukken", "物件名表示(&B)")->setCheckable(true);
    item("ID_Option_Menu", "ID_Option_Address2", "住所２表示(&A)")->setCheckable(true);
    item("ID_Option_Menu", "ID_Option_Fee", "手数料表示(&F)")->setCheckable(true);

    t.AddTool(QStringLiteral("ID_Save"), {});
    t.AddTool(QStringLiteral("ID_Close"), {});
    t.AddSeparator();
    t.AddTool(QStringLiteral("ID_Cancel"), {});
    t.AddTool(QStringLiteral("ID_Undo"), {});
    t.AddTool(QStringLiteral("ID_Mostbottom"), {});
    t.AddTool(QStringLiteral("ID_LocateFix"), {});
    t.AddSeparator();
    t.AddTool(QStringLiteral("ID_Insert"), {});
    t.AddTool(QStringLiteral("ID_TextInput"), S("文字貼付"))->setCheckable(true);
    t.AddTool(QStringLiteral("ID_Aspect"), {});
    t.AddTool(QStringLiteral("ID_CompanyReset"), {});
    t.AddSeparator();
    t.AddLabel(QStringLiteral("ID_View_GridSpan_Label"), S("グリッド間隔(&S)"));
    QLineEdit *span = t.AddEdit(QStringLiteral("ID_View_GridSpan"), 50);
    span->setAccessibleName(S("グリッド間隔"));
    // Digits and Backspace only; Enter and every other key are dropped.
    span->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), span));
    t.AddBar(QStringLiteral("ToolBar2"));
    t.AddDropDown(QStringLiteral("ID_Select_Button"), S("画像選択(&S)"), QStringLiteral("ID_Select_Menu"));
    t.AddDropDown(QStringLiteral("ID_Option"), S("業者向け(&O)"), QStringLiteral("ID_Option_Menu"));
    t.SetCurrentBar({});
    // The trade options are reached through the drop-down on the second bar, so their entry in the
    // menu bar stays hidden. loadWindow makes the same exception when it shows all tools again.
    t.SetToolVisible(QStringLiteral("ID_Option_Menu"), false);

    // The canvas's pop-up: entries of its own, so that hiding one leaves the bars and menus as they are.
    m_popup = new QMenu(S("ポップアップ"), this);
    m_popup->setObjectName(QStringLiteral("ID_Popup_Menu"));
    // Makes a pop-up entry that stands for a real tool. Its object name is the tool's id, which is
    // how RefreshEditTools finds it.
    const auto proxy = [this](const char *id) {
        QAction *real = m_tools->Tool(QString::fromLatin1(id));
        QAction *a = m_popup->addAction(real->text());
        a->setObjectName(QString::fromLatin1(id));
        a->setCheckable(real->isCheckable());
        const QString tid = QString::fromLatin1(id);
        // A checkable entry only flips the real tool's state, while a plain one runs the command
        // directly. The entry's own check mark then follows through the connection below.
        connect(a, &QAction::triggered, this, [this, tid, real] {
            if (real->isCheckable())
                m_tools->SetChecked(tid, !real->isChecked());
            else
                toolClick(tid);
        });
        // State flows back from the real tool to the entry. Visibility is left out on purpose of
        // the pop-up: RefreshEditTools hides entries there without touching the bars.
        connect(real, &QAction::changed, a, [a, real] {
            a->setChecked(real->isChecked());
            a->setEnabled(real->isEnabled());
        });
    };
    proxy("ID_Cancel");
    proxy("ID_Undo");
    proxy("ID_Mostbottom");
    m_popup->addSeparator();
    proxy("ID_Insert");
    QMenu *select = m_popup->addMenu(S("画像選択(&S)"));
    select->menuAction()->setObjectName(QStringLiteral("ID_Select_Menu"));
    // The submenu holds the real actions, not proxies, so their check marks and clicks are the
    // same ones as in the menu bar. Only the submenu's own entry is shown or hidden for the
    // pop-up.
    select->addActions(m_tools->Menu(QStringLiteral("ID_Select_Menu"))->actions());
    m_popup->addSeparator();
    proxy("ID_Aspect");
}

void dDrawEdit::buildTextPanel()
{
    m_textFrame = new QFrame(this);
    m_textFrame->setObjectName(QStringLiteral("frTextInput"));
    m_textFrame->setFrameShape(QFrame::StyledPanel);
    // The wording and the settings one above the other beside the canvas, side by side below it.
    m_textLayout = new QBoxLayout(QBoxLayout::TopToBottom, m_textFrame);
    m_textLayout->setContentsMargins(6, 6, 6, 6);
    auto *wordingColumn = new QVBoxLayout();
    auto *v = new QVBoxLayout();
    m_textLayout->addLayout(wordingColumn, 1);
    m_textLayout->addLayout(v);
    m_text = new QPlainTextEdit(m_textFrame);
    m_text->setObjectName(QStringLiteral("txtInput"));
    m_text->setAccessibleName(S("文字"));
    wordingColumn->addWidget(m_text, 1);
    m_insert = new QPushButton(S("貼付"), m_textFrame);
    m_insert->setObjectName(QStringLiteral("pbTextInput"));
    // The tag decides what the button does: empty inserts a new text, "Transform" replaces the
    // chosen one. RefreshEditTools sets it together with the caption and InsertText reads it.
    m_insert->setProperty("Tag", QString());
    wordingColumn->addWidget(m_insert);
    auto *label = new QLabel(S("文字設定"), m_textFrame);
    label->setObjectName(QStringLiteral("Label1"));
    v->addWidget(label);
    m_fontGrid = new QTableWidget(7, 2, m_textFrame);
    m_fontGrid->setObjectName(QStringLiteral("VSFlexGrid4"));
    m_fontGrid->setAccessibleName(S("文字設定"));
    m_fontGrid->horizontalHeader()->setVisible(false);
    m_fontGrid->verticalHeader()->setVisible(false);
    m_fontGrid->horizontalHeader()->setStretchLastSection(true);
    m_fontGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const char *captions[] = {"フォント", "サイズ", "太字", "斜体", "下線", "取り消し線", "色"};
    for (int r = 0; r < 7; ++r) {
        auto *c = new QTableWidgetItem(S(captions[r]));
        c->setFlags(Qt::ItemIsEnabled);
        m_fontGrid->setItem(r, 0, c);
    }
    // A value with a "..." button beside it.
    const auto withButton = [this](int row, QWidget *value, const char *name, const char *buttonName) {
        auto *cell = new QWidget(m_fontGrid);
        auto *h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        value->setParent(cell);
        auto *button = new QToolButton(cell);
        button->setObjectName(QLatin1String(name));
        button->setText(QStringLiteral("..."));
        button->setAccessibleName(S(buttonName));
        h->addWidget(value, 1);
        h->addWidget(button);
        m_fontGrid->setCellWidget(row, 1, cell);
        return button;
    };
    m_fontFace = new QLineEdit();
    m_fontFace->setObjectName(QStringLiteral("FontFace"));
    m_fontFace->setAccessibleName(S("フォント"));
    QToolButton *faceButton = withButton(0, m_fontFace, "FontButton", "フォントの選択");
    m_fontSize = new QComboBox(m_fontGrid);
    m_fontSize->setObjectName(QStringLiteral("FontSize"));
    m_fontSize->setAccessibleName(S("サイズ"));
    // A list to choose from, not a box to type in: the size is always a whole number of points.
    m_fontSize->setEditable(false);
    m_fontSize->addItems(QString::fromLatin1(kSizes).split(QLatin1Char('|')));
    m_fontGrid->setCellWidget(1, 1, m_fontSize);
    // The style rows toggle by a click anywhere on the row (or Space), not on their small box alone.
    for (int r = 2; r <= 5; ++r) {
        auto *c = new QTableWidgetItem();
        // The items are enabled but not user-checkable, so the table does not toggle them itself.
        // toggleStyle is what changes them, and one click cannot toggle twice.
        c->setFlags(Qt::ItemIsEnabled);
        c->setCheckState(Qt::Unchecked);
        m_fontGrid->setItem(r, 1, c);
    }
    const auto toggleStyle = [this](int row) {
        // Callers pass whatever row they have, including -1 when the grid has no current row. Only
        // rows 2 to 5 hold a style.
        if (row < 2 || row > 5)
            return;
        QTableWidgetItem *c = m_fontGrid->item(row, 1);
        c->setCheckState(c->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    connect(m_fontGrid, &QTableWidget::cellClicked, this, [toggleStyle](int row, int) { toggleStyle(row); });
    // Space on another row is reported as not taken and goes on to the grid.
    m_fontGrid->installEventFilter(new SpaceKey(m_fontGrid, [this, toggleStyle] {
        const int row = m_fontGrid->currentRow();
        toggleStyle(row);
        return row >= 2 && row <= 5;
    }));
    m_colorCell = new QLabel();
    m_colorCell->setObjectName(QStringLiteral("FontColor"));
    m_colorCell->setAccessibleName(S("色"));
    QToolButton *colourButton = withButton(6, m_colorCell, "ColorButton", "色の選択");
    m_fontGrid->verticalHeader()->setDefaultSectionSize(24);
    // Seven rows of 24 pixels and 4 for the frame make 172, so every row is visible and the scroll
    // bar can be switched off.
    m_fontGrid->setFixedHeight(7 * 24 + 4);
    m_fontGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fontGrid->setMinimumWidth(220);
    v->addWidget(m_fontGrid);
    auto *buttons = new QHBoxLayout();
    auto *load = new QPushButton(S("読込"), m_textFrame);
    load->setObjectName(QStringLiteral("pbLoad"));
    auto *save = new QPushButton(S("保存"), m_textFrame);
    save->setObjectName(QStringLiteral("pbSave"));
    buttons->addWidget(load);
    buttons->addWidget(save);
    v->addLayout(buttons);
    // Enter in the grid span or the face box is no press of a button.
    for (QPushButton *b : {m_insert, load, save})
        b->setAutoDefault(false);
    m_textFrame->hide();
    // Needs m_colorCell, so it can only follow the creation of the colour row.
    setPanelColor(1);
    // A tab is no character of a drawing's text: Tab moves on. The grid's own cells are walked by the arrows.
    m_text->setTabChangesFocus(true);
    m_fontGrid->setTabKeyNavigation(false);
    // The grid's place holds the boxes of its cells, in the order of its rows.
    m_tabStops = {m_insert, m_text, m_fontFace, faceButton, m_fontSize, m_fontGrid, colourButton, save, load};

    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_text->toPlainText();
        // Leading blanks are dropped as they are typed or pasted: "  abc" becomes "abc". Only the
        // plain space counts, not a line break or a full-width blank. setPlainText raises the
        // signal again, but the second pass finds nothing to cut and ends.
        qsizetype n = 0;
        while (n < t.size() && t[n] == QLatin1Char(' '))
            ++n;
        if (n > 0)
            m_text->setPlainText(t.mid(n));
    });
    connect(m_insert, &QPushButton::clicked, this, &dDrawEdit::InsertText);
    connect(faceButton, &QToolButton::clicked, this, &dDrawEdit::chooseFont);
    connect(colourButton, &QToolButton::clicked, this, &dDrawEdit::chooseColor);
    connect(load, &QPushButton::clicked, this, &dDrawEdit::loadProfile);
    connect(save, &QPushButton::clicked, this, &dDrawEdit::saveProfile);
}

// Opens the window modally and returns m_saveReturn, which loadWindow clears and closeEvent sets.
// The state of the aspect tool is written back to the caller's variable however the window was
// left.
bool dDrawEdit::EditDlg(IDrawViewOwner *owner, bool &aspect, bool relocate)
{
    m_owner = owner;
    m_relocate = relocate;
    m_aspect = aspect;
    cImageObject::Program().SetSymbolIndex(m_props.symbol);
    setWindowTitle(mDrawEdit::Caption(m_mode));
    // Creates the document, so it has to run before the strategy is given m_doc.
    loadWindow();
    if (m_mode == 0) {
        m_strategy = std::make_shared<cDrawEditImages>();
    } else {
        m_strategy = std::make_shared<cDrawEditCompany>();
        m_strategy->SetDefaultCharaSet(mDrawEdit::DefaultCharaSet(m_mode));
    }
    m_canvas.SetCompany(mDrawEdit::LoadCompanyItems(m_props.SystemFile));
    // The strategy receives plain pointers to the tools, the kit and the document and owns none of
    // them. They must outlive it, which is why unloadWindow releases the strategy before the
    // document.
    IDrawEdit &s = *m_strategy;
    s.SetSourceForm(this);
    s.SetSourceActiveToolBars(m_tools);
    s.SetSourceImageKit(&m_kit);
    s.SetSourceDrawObject(m_doc.get());
    s.SetOwnerForm(owner);
    s.SetAspect(aspect);
    s.SetRelocate(relocate);
    s.SetClass(m_props.Class);
    s.SetEdition(m_props.Edition);
    s.SetNumber(m_props.Number);
    s.SetUpload(m_props.ImgUpload);
    s.SetDispCode(m_props.DispCode);
    s.SetColorFile(m_props.ColorFile);
    s.SetImageMember(m_props.ImgMember);
    ReadDrawProfile(s.DefaultCharaSet(), false);
    // Asked in both cases, but the answer is used only for a drawing that is not restored: then
    // the tool it names is checked. An empty answer leaves all image tools released.
    const QString first = s.FindImageSelected();
    if (relocate)
        s.RelocateImageSelected({});
    else if (!first.isEmpty())
        m_tools->SetChecked(first, true);
    s.ViewControls();
    m_tools->SetChecked(QStringLiteral("ID_Aspect"), aspect);
    SetFeeOptionTool();
    // Each opening starts on the canvas, where no key runs a command by chance.
    m_canvasView->setFocus();
    {
        // The user edits under the normal pointer, whatever waits the opener holds.
        const cWaitCursor::UserTurn turn;
        // Blocks until done() is called. All editing happens inside this call, and the strategy,
        // document and item pointers are valid only until unloadWindow below.
        exec();
    }
    aspect = m_tools->IsChecked(QStringLiteral("ID_Aspect"));
    unloadWindow();
    return m_saveReturn;
}

// Prepares the reused window for a new opening. It runs before EditDlg creates the strategy, so it
// must not rely on one.
void dDrawEdit::loadWindow()
{
    try {
        SysLib::RestoreFormPosition(this, 45, 500, 480);
    } catch (const TvError &) {
        // A placement that cannot be taken leaves the design's.
    }
    // Each opening starts from the design: every tool shown, enabled and released.
    for (const QString &id : m_tools->ToolIds()) {
        QAction *a = m_tools->Tool(id);
        a->setVisible(id != QLatin1String("ID_Option_Menu"));
        a->setEnabled(true);
        if (a->isCheckable())
            a->setChecked(false);
    }
    m_tools->Bar(QStringLiteral("ToolBar2"))->setVisible(true);
    // RefreshEditTools may have left entries of the pop-up hidden at the end of the last opening.
    for (QAction *a : m_popup->actions())
        a->setVisible(true);
    m_saveReturn = false;
    m_doc = std::make_unique<cDrawObject>();
    m_doc->SetFileName(cImageObject::Program().DrawPath(m_props.Number));
    m_rows.clear();
    m_kit.SetDispErr(false);
    // Pixel unit, mode and size have to be set before updateCanvasWidget, which sizes the picture
    // from what the canvas reports.
    m_canvas.SetPixelUnit(gPixelUnit);
    m_canvas.SetMode(m_mode);
    m_canvas.SetSize(mShellTv::MmToTwips(double(m_widthMm)), mShellTv::MmToTwips(double(m_heightMm)));
    updateCanvasWidget();
    m_current.reset();
    // The states of the canvas are 0 for nothing chosen, 1 for an item just chosen, 2 for moving
    // and 3 for resizing. A handle of -1 means that no handle is held.
    m_state = 0;
    m_handle = -1;
    m_grabX = m_grabY = 0;
    m_handles.clear();
    cPrivateProfile p;
    p.SetFileName(m_props.ColorFile);
    p.SetSectionName(QStringLiteral("DrawGrid"));
    const auto number = [&p](const char *key, int def) {
        p.SetKeyName(QLatin1String(key));
        p.SetDefault(def);
        return p.GetInteger();
    };
    // Without a settings file the grid and snapping are off and the span is 10.
    const bool haveFile = !m_props.ColorFile.isEmpty();
    m_tools->Tool(QStringLiteral("ID_View_AllowGrid"))->setChecked(haveFile && number("AllowGrid", 0) != 0);
    const int span = haveFile ? number("GridSpan", 10) : 10;
    {
        QLineEdit *e = m_tools->Edit(QStringLiteral("ID_View_GridSpan"));
        // The signal is held back because the span is checked here instead: a stored 3 is shown as
        // 5, the smallest value the text handler allows too.
        const QSignalBlocker quiet(e);
        e->setText(span < 5 ? QStringLiteral("5") : QString::number(span));
    }
    m_tools->Tool(QStringLiteral("ID_View_SnapGrid"))->setChecked(haveFile && number("SnapGrid", 0) != 0);
    for (const char *panel : kPanels)
        m_panels.value(QString::fromLatin1(panel))->clear();
    // The panel may still be in the splitter from the last opening. Each opening starts without
    // it.
    if (m_split->indexOf(m_textFrame) >= 0)
        ShowTextPane(false, Qt::Horizontal, 0);
    m_loaded = true;
    RefreshPicturehDC();
}

// Stores the settings and releases what loadWindow and EditDlg set up. m_loaded makes a second
// call do nothing.
void dDrawEdit::unloadWindow()
{
    if (!m_loaded)
        return;
    // The name of the settings file comes from the strategy, so this must happen before the
    // strategy is released. The panel's wording is not stored.
    if (m_strategy)
        WriteDrawProfile(m_strategy->DefaultCharaSet(), false);
    if (!m_props.ColorFile.isEmpty()) {
        cPrivateProfile p;
        p.SetFileName(m_props.ColorFile);
        p.SetSectionName(QStringLiteral("DrawGrid"));
        const auto put = [&p](const char *key, const QString &v) {
            p.SetKeyName(QLatin1String(key));
            p.SetString(v);
        };
        put("AllowGrid",
            m_tools->IsChecked(QStringLiteral("ID_View_AllowGrid")) ? QStringLiteral("1") : QStringLiteral("0"));
        put("GridSpan", m_tools->Edit(QStringLiteral("ID_View_GridSpan"))->text());
        put("SnapGrid",
            m_tools->IsChecked(QStringLiteral("ID_View_SnapGrid")) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // These two values hold for one opening only; the next caller starts from the cleared ones
    // unless it sets them.
    m_props.DispCode.clear();
    m_props.symbol = -1;
    SysLib::SaveFormPosition(this, 45);
    // The cached pictures are given up while the items still exist.
    if (m_doc)
        for (const cDrawObject::ItemPtr &i : m_doc->Items())
            DeletePicturehDC(*i);
    // The strategy goes first because it holds a plain pointer to the document.
    m_strategy.reset();
    m_current.reset();
    m_doc.reset();
    m_rows.clear();
    m_owner = nullptr;
    m_loaded = false;
}

void dDrawEdit::updateCanvasWidget()
{
    const QSize px = m_canvas.PixelSize();
    // At least one pixel each way, so that the painter and the inverting code have a real picture
    // to work on even for an empty size.
    m_image = QImage(px.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(Qt::white);
    // Widget and picture are the same size, so a mouse position in the widget is also the pixel
    // position in the picture.
    m_canvasView->setFixedSize(m_image.size());
}

void dDrawEdit::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutPanes();
}

void dDrawEdit::layoutPanes()
{
    // The scroll area centres the canvas where the pane is the larger; the text box fills its pane's width.
    if (m_split->indexOf(m_textFrame) >= 0)
        m_fontGrid->setMinimumWidth(0);
}

// Presence is judged by the splitter, not by a flag. Showing a panel that is already there only
// turns and resizes it, and hiding an absent one does nothing.
void dDrawEdit::ShowTextPane(bool shown, Qt::Orientation orientation, int pixels)
{
    const bool present = m_split->indexOf(m_textFrame) >= 0;
    if (shown) {
        m_split->setOrientation(orientation);
        m_textLayout->setDirection(orientation == Qt::Horizontal ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        if (!present)
            m_split->addWidget(m_textFrame);
        if (orientation == Qt::Horizontal) {
            // Setting the other side to 0 clears the minimum left by an earlier opening in the
            // other orientation.
            m_textFrame->setMinimumSize(pixels, 0);
        } else {
            m_textFrame->setMinimumSize(0, pixels);
        }
        m_textFrame->show();
        const int whole = orientation == Qt::Horizontal ? m_split->width() : m_split->height();
        // The canvas gets what the panel leaves: with 900 pixels and a panel of 240 it is 660. It
        // is given at least 1, so a narrow window does not produce a zero or negative size.
        m_split->setSizes({qMax(1, whole - pixels), pixels});
    } else if (present) {
        m_textFrame->hide();
        // Taking the dialog as parent removes the panel from the splitter, and the later indexOf
        // tests then report it as absent.
        m_textFrame->setParent(this);
        m_textFrame->hide();
    }
    layoutPanes();
}

void dDrawEdit::SetPanelText(const QString &key, const QString &text)
{
    // An unknown key yields a null label and is ignored; PanelText answers an empty string for it.
    if (QLabel *l = m_panels.value(key))
        l->setText(text);
}

QString dDrawEdit::PanelText(const QString &key) const
{
    const QLabel *l = m_panels.value(key);
    return l ? l->text() : QString();
}

// Wipes the picture only. The items stay in the document and come back with the next
// RefreshPicturehDC.
void dDrawEdit::ClearCanvas()
{
    m_image.fill(Qt::white);
    m_canvasView->update();
}

// Forgets the chosen item and returns tools, menu and status bar to the state without one. Marks
// already inverted into the picture are not removed here; that takes a repaint.
void dDrawEdit::ClearSelection()
{
    m_current.reset();
    m_state = 0;
    m_handle = -1;
    m_handles.clear();
    RefreshEditTools(true, true);
    refreshEditMenu();
    DispItemPoint();
}

// Ends exec() directly. closeEvent is not run, so there is no question about unsaved changes.
void dDrawEdit::UnloadEditor()
{
    done(0);
}

// Access is granted when no session is set; otherwise the session decides.
bool dDrawEdit::CheckFormAccessAuthority()
{
    return !session() || session()->CheckFormAccessAuthority();
}

// --- Items.

void dDrawEdit::CreatePicturehDC(cDrawItem &item)
{
    m_canvas.CreatePicture(item);
}

void dDrawEdit::DeletePicturehDC(cDrawItem &item)
{
    m_canvas.DeletePicture(item);
}

// Rebuilds the order rows from the document. It must follow each adding or removing of an item,
// because the two methods below work on these rows.
void dDrawEdit::SetItemOrder()
{
    m_rows = mDrawEdit::ItemRows(*m_doc);
}

void dDrawEdit::MosttopItemOrder(const QString &key)
{
    mDrawEdit::MosttopItemOrder(*m_doc, m_rows, key);
}

void dDrawEdit::MostbottomItemOrder(const QString &key)
{
    mDrawEdit::MostbottomItemOrder(*m_doc, m_rows, key);
}

// The tool's checked state has already changed when this runs: checked means add the image,
// released means take it away. The repaint follows in both cases.
void dDrawEdit::EntryStdItem(const QString &toolId, const QString &name, qint32 slot)
{
    if (m_tools->IsChecked(toolId)) {
        QString file;
        if (m_strategy)
            m_strategy->AppendStdItem(name, slot, file);
    } else {
        RemoveStdItem(name, slot);
    }
    RefreshPicturehDC();
}

void dDrawEdit::removeItem(bool byName, const QString &value)
{
    // The loop ends at the first match, straight after the removal, so it does not go on over a
    // list that has just changed. Names and keys are compared without surrounding blanks.
    for (const cDrawObject::ItemPtr &i : m_doc->Items()) {
        if (Vb::Trim(byName ? i->Name() : i->Key()) == Vb::Trim(value)) {
            DeletePicturehDC(*i);
            m_doc->Remove(i->Key());
            break;
        }
    }
    SetItemOrder();
    // The choice is dropped even when nothing matched. Callers that still need the item's values,
    // as InsertText does, have to copy them beforehand.
    m_current.reset();
}

void dDrawEdit::RemoveStdItem(const QString &name, qint32)
{
    removeItem(true, name);
}

void dDrawEdit::RemoveExtItem(const QString &key)
{
    removeItem(false, key);
}

// Adds a copy of the given text item under a new key, on top of the others. If the highest key is
// 7, the new item gets key 8 and the name Text8.
void dDrawEdit::AppendExtItem(const cDrawItem &given)
{
    const qint32 n = m_doc->MaxProperty(2) + 1;
    const qint32 order = m_doc->MaxProperty(1) + 1;
    const QString key = QString::number(n);
    cDrawObject::ItemPtr item = m_doc->Add(key, QStringLiteral("Text") + key);
    // A font that is not installed is replaced by the canvas's current one. This comes before the
    // measuring below, which depends on the font.
    item->SetPath(mWin32Api::IsFontInstalled(given.Path()) ? given.Path() : m_canvas.CurrentFont());
    item->SetNumber(n);
    item->SetOrder(order);
    item->SetFlags(given.Flags());
    item->SetText(given.Text());
    item->SetSize(given.Size());
    item->SetColor(given.Color());
    item->SetUnderline(given.Underline());
    item->SetStrikeThrough(given.StrikeThrough());
    item->SetItalic(given.Italic());
    item->SetBold(given.Bold());
    // The source rectangle takes over the given position and size, so that ID_Undo, which copies
    // the source size back, finds the original size for texts as well.
    item->SetsrcLeft(given.dstLeft());
    item->SetsrcTop(given.dstTop());
    item->SetsrcWidth(given.dstWidth());
    item->SetsrcHeight(given.dstHeight());
    item->SetdstLeft(given.dstLeft());
    item->SetdstTop(given.dstTop());
    item->SetdstWidth(given.dstWidth());
    item->SetdstHeight(given.dstHeight());
    // A fixed text is measured again from its own wording and font. InsertText measured what the
    // panel showed, which can differ from the stored wording. The source size keeps the given
    // values.
    if (given.Flags()) {
        const QSizeF size = m_canvas.MeasureText(*item);
        item->SetdstWidth(float(size.width()));
        item->SetdstHeight(float(size.height()));
    }
    item->SetObjectType(given.ObjectType());
    SetItemOrder();
    MosttopItemOrder(key);
}

void dDrawEdit::syncGrid()
{
    m_canvas.SetGrid(m_tools->IsChecked(QStringLiteral("ID_View_AllowGrid")),
                     m_tools->Edit(QStringLiteral("ID_View_GridSpan"))->text());
}

// Redraws the whole page from the document and thereby loses the selection marks; a caller with a
// chosen item draws them again afterwards. Without a document it does nothing, so tool changes
// made outside an opening do no harm.
void dDrawEdit::RefreshPicturehDC()
{
    if (!m_doc)
        return;
    syncGrid();
    {
        QPainter p(&m_image);
        m_canvas.Paint(p, *m_doc);
    }
    m_canvasView->update();
}

// --- Tools.

void dDrawEdit::toolClick(const QString &id)
{
    // The strategy may close the window from its handling; it lives on until this click is done.
    const std::shared_ptr<IDrawEdit> keep = m_strategy;
    // The strategy handles the click first. Its answer matters only for ID_Save: after a save that
    // did not go through, the photo registration in ownToolClick is skipped. Every other command
    // goes on to the window's own part whatever the answer.
    const bool done = !keep || keep->ToolClick(id);
    if (id == QLatin1String("ID_Save") && !done)
        return;
    ownToolClick(id);
}

void dDrawEdit::ownToolClick(const QString &id)
{
    if (id == QLatin1String("ID_Save")) {
        if (m_props.PhotoSave) {
            // Lists with fewer than four entries count as not set, which avoids reading past their
            // end.
            const bool hp = m_props.ImgUpload.size() > 3 && m_props.ImgUpload[3];
            const bool member = m_props.ImgMember.size() > 3 && m_props.ImgMember[3] != 0;
            cImageObject::Program().PhotoData_DBTroku(m_props.Number, hp, member ? 1 : 0, 3);
        }
    } else if (id == QLatin1String("ID_Undo")) {
        if (!m_current)
            return;
        // Only the size goes back; the position stays. The repaint has to precede the marks, or it
        // would wipe them.
        m_current->SetdstWidth(m_current->srcWidth());
        m_current->SetdstHeight(m_current->srcHeight());
        RefreshPicturehDC();
        RefreshTransformPointer(m_current);
        DispItemPoint();
    } else if (id == QLatin1String("ID_Aspect")) {
        // The value is kept for CanvasRelease, which applies it when a drag ends.
        m_aspect = m_tools->IsChecked(id);
    } else if (id == QLatin1String("ID_Mostbottom")) {
        if (!m_current)
            return;
        MostbottomItemOrder(m_current->Key());
        RefreshPicturehDC();
        RefreshTransformPointer(m_current);
        DispItemPoint();
    } else if (id == QLatin1String("ID_View_AllowGrid")) {
        RefreshPicturehDC();
    } else if (id == QLatin1String("ID_LocateFix")) {
        locateFix();
    }
}

// Moves each item that lies outside the canvas to the top left corner, after a question. Several
// such items land on the same spot, and each is raised in turn so that none stays hidden behind
// untouched ones.
void dDrawEdit::locateFix()
{
    const QString title = S("配置エリア内に戻す");
    if (Prompt::MsgBox(S("配置エリア外に配置されてしまった画像・文字情報をエリア内に戻します。よろしいですか？"
                         "\r\n\r\n(エリア内に配置されている画像・文字情報には影響しません)"),
                       Mb::YesNo | Mb::Question, title) != Mb::Yes)
        return;
    // The keys are collected first and the items raised in a second loop, so the order is not
    // changed while the items are being walked.
    QStringList moved;
    for (const cDrawObject::ItemPtr &i : m_doc->Items()) {
        if (mDrawEdit::IsOutside(*i, m_canvas.Width(), m_canvas.Height(), m_canvas.PixelUnit())) {
            i->SetdstLeft(0);
            i->SetdstTop(0);
            moved << i->Key();
        }
    }
    m_current.reset();
    m_state = 0;
    if (!moved.isEmpty()) {
        for (const QString &key : moved)
            MosttopItemOrder(key);
        RefreshPicturehDC();
    }
    Prompt::MsgBox(moved.isEmpty() ? S("修正が必要な画像・文字情報はありませんでした。")
                                   : QString::number(moved.size()) + S(" 個の画像・文字情報の位置を修正しました。"),
                   Mb::Information, title);
}

// Both commands act on the chosen item and are disabled without one. The pop-up's entries follow
// by their link to these tools.
void dDrawEdit::refreshEditMenu()
{
    m_tools->SetToolEnabled(QStringLiteral("ID_Cancel"), m_current != nullptr);
    m_tools->SetToolEnabled(QStringLiteral("ID_Undo"), m_current != nullptr);
}

void dDrawEdit::SetFeeOptionTool()
{
    // With an edition the option is simply made visible. Without one it depends on bit 2 of the
    // stored style: 3 & 2 is 2 and enables it, 1 & 2 is 0 and disables it, and a missing settings
    // file counts as 0.
    if (!m_props.Edition.isEmpty()) {
        m_tools->SetToolVisible(QStringLiteral("ID_Option_Fee"), true);
        return;
    }
    cPrivateProfile p;
    p.SetFileName(m_props.ColorFile);
    p.SetSectionName(QStringLiteral("EXTEND"));
    p.SetKeyName(QStringLiteral("ContentsStyle"));
    p.SetDefault(0);
    const qint32 style = m_props.ColorFile.isEmpty() ? 0 : p.GetInteger();
    m_tools->SetToolEnabled(QStringLiteral("ID_Option_Fee"), (style & 2) != 0);
}

// True means the user stays in the editor. The question is put only if the document differs from
// its file, and no document means nothing to ask about.
bool dDrawEdit::CheckModified()
{
    if (!m_doc)
        return false;
    const QString file = m_mode == 0 ? cImageObject::Program().DrawPath(m_props.Number) : mDrawEdit::BandFile(m_mode);
    return mDrawEdit::IsModified(*m_doc, m_mode, file) && mDrawEdit::AskStay(m_mode);
}

void dDrawEdit::closeEvent(QCloseEvent *event)
{
    m_saveReturn = true;
    if (CheckModified()) {
        event->ignore();
        return;
    }
    event->accept();
    // Accepting the event hides the window, while done() is what makes exec() return to EditDlg.
    done(0);
}

// The inherited version would end exec() at once and pass by closeEvent and its question about
// unsaved changes.
void dDrawEdit::reject()
{
    // Escape is the close box's.
    close();
}

// --- Canvas interaction.

float dDrawEdit::gridStep() const
{
    return float(mDrawEdit::RoundTwips(Vb::Val(m_tools->Edit(QStringLiteral("ID_View_GridSpan"))->text()) *
                                       m_canvas.PixelUnit()));
}

// Snapping needs the grid to be shown as well as switched on. The test for a step above 0 protects
// the divisions by the step in CanvasPress and CanvasMove.
bool dDrawEdit::snapping() const
{
    return m_tools->IsChecked(QStringLiteral("ID_View_AllowGrid")) &&
           m_tools->IsChecked(QStringLiteral("ID_View_SnapGrid")) && gridStep() > 0;
}

// Inverts the marks of an item into the picture and records its handles for later hit tests. A
// second call for the unchanged item removes them again, which is how CanvasPress clears a choice
// without a repaint.
void dDrawEdit::drawMarks(const cDrawObject::ItemPtr &item)
{
    if (!item)
        return;
    const int u = m_canvas.PixelUnit();
    m_handles = mDrawEdit::Handles(*item, u);
    const auto px = [u](float v) { return mDrawEdit::Px(v, u); };
    for (const mDrawEdit::HandleRect &h : m_handles) {
        // QRect includes its right and bottom pixel, so 1 is taken off. Otherwise neighbouring
        // edges would be inverted one pixel too far.
        const QRect r(QPoint(px(h.left), px(h.top)), QPoint(px(h.right) - 1, px(h.bottom) - 1));
        if (item->ObjectType() == 0)
            invert(m_image, r, true);
    }
    // A text cannot be resized with the mouse, so it gets an outline and one hollow handle instead
    // of the filled ones of an image.
    if (item->ObjectType() != 0) {
        outline(*item);
        const mDrawEdit::HandleRect &h = m_handles.first();
        invert(m_image, QRect(QPoint(px(h.left), px(h.top)), QPoint(px(h.right) - 1, px(h.bottom) - 1)), false);
    }
    m_canvasView->update();
}

void dDrawEdit::RefreshTransformPointer(const cDrawObject::ItemPtr &item)
{
    drawMarks(item);
}

// Drawn by inversion as well, so calls come in pairs: one to take the frame away, the next to draw
// it at the new place.
void dDrawEdit::outline(const cDrawItem &item)
{
    const int u = m_canvas.PixelUnit();
    const int l = mDrawEdit::Px(item.dstLeft(), u), t = mDrawEdit::Px(item.dstTop(), u);
    const int r = mDrawEdit::Px(item.dstLeft() + item.dstWidth(), u);
    const int b = mDrawEdit::Px(item.dstTop() + item.dstHeight(), u);
    invert(m_image, QRect(QPoint(l, t), QPoint(r, b)), false);
    m_canvasView->update();
}

// Shows file, name, position and size of the chosen item, or clears these four panels. Texts have
// no file or name to show, so those two are emptied, and the file panel is filled only in mode 0.
void dDrawEdit::DispItemPoint()
{
    if (!m_current) {
        for (const char *p : {"SB_ID_Image", "SB_ID_Target", "SB_ID_Point", "SB_ID_Rect"})
            SetPanelText(QString::fromLatin1(p), {});
        return;
    }
    const cDrawItem &i = *m_current;
    const bool image = i.ObjectType() == 0;
    if (m_mode == 0)
        SetPanelText(QStringLiteral("SB_ID_Image"),
                     image ? S("画像ﾌｧｲﾙ : ") + cImageObject::Program().ImageName(m_props.Number, i.Number())
                           : QString());
    SetPanelText(QStringLiteral("SB_ID_Target"), image ? S("画像名 : ") + i.Name() : QString());
    SetPanelText(QStringLiteral("SB_ID_Point"), mDrawEdit::PointText(i, m_canvas.PixelUnit()));
    SetPanelText(QStringLiteral("SB_ID_Rect"), mDrawEdit::RectText(i, m_canvas.PixelUnit()));
}

// Adapts the pop-up and the panel's button to what is chosen. An image or no choice offers the
// image commands and inserting; a text hides them and turns the button into a replacement. A fixed
// item cannot be cancelled from the pop-up.
void dDrawEdit::RefreshEditTools(bool imageOrNone, bool notFixed)
{
    const auto show = [this](const char *id, bool on) {
        for (QAction *a : m_popup->actions())
            if (a->objectName() == QLatin1String(id))
                a->setVisible(on);
    };
    show("ID_Undo", imageOrNone);
    show("ID_Aspect", imageOrNone);
    // Inserting an image file belongs to modes 1 to 4 and choosing from the property's images to
    // mode 0, so the two are not offered together.
    show("ID_Insert", imageOrNone && m_mode >= 1 && m_mode <= 4);
    show("ID_Select_Menu", imageOrNone && m_mode == 0);
    show("ID_Cancel", notFixed);
    m_insert->setText(imageOrNone ? S("貼付") : S("変更"));
    m_insert->setProperty("Tag", imageOrNone ? QString() : QStringLiteral("Transform"));
}

// The first press on an item only chooses it; a further press on the same item starts a move, or a
// resize if it meets a handle. Both the left and the right button choose, and a press on an empty
// place drops the choice.
void dDrawEdit::CanvasPress(Qt::MouseButton button, Qt::KeyboardModifiers, float x, float y)
{
    if (m_doc && (button == Qt::LeftButton || button == Qt::RightButton)) {
        const int u = m_canvas.PixelUnit();
        // Five pixels of tolerance, in twips, for hitting an item or a handle.
        const float m = 5.0f * float(u);
        const QString defaultCs = gAppPath + QStringLiteral("B_Draw/DefaultCSN.ems");
        const cDrawObject::ItemPtr hit = m_doc->HitTest(x, y, qint32(m));
        if (!hit) {
            m_state = 0;
            RefreshEditTools(true, true);
            ReadDrawProfile(defaultCs, false);
            // The second inversion removes the old marks, so it needs the item and must come
            // before m_current is reset.
            drawMarks(m_current);
            m_current.reset();
        } else {
            // Compared by key, so a press on the item already chosen keeps its state and can go on
            // to a move or a resize.
            if (!m_current || m_current->Key() != hit->Key()) {
                m_state = 0;
                m_current = hit;
                if (m_strategy)
                    m_strategy->SetSourceDrawItem(hit);
                MosttopItemOrder(hit->Key());
                // The repaint shows the new stacking order and clears the marks of the item chosen
                // before; the new marks then go onto a fresh picture.
                RefreshPicturehDC();
                drawMarks(hit);
                if (hit->ObjectType() == 0) {
                    ReadDrawProfile(defaultCs, false);
                } else {
                    // The panel is opened before the item's settings are put into it. Pressing
                    // this tool can load the default settings into the panel, which would
                    // overwrite the item's if the order were reversed.
                    if (!m_tools->IsChecked(QStringLiteral("ID_TextInput")))
                        m_tools->SetChecked(QStringLiteral("ID_TextInput"), true);
                    FontSetting_ObjectToGrid(*hit);
                }
            }
            RefreshEditTools(hit->ObjectType() == 0, !hit->Flags());
            if (m_state == 0) {
                m_state = 1;
            } else {
                // Texts skip the handle test and can therefore only be moved.
                m_handle = m_current->ObjectType() == 0 ? mDrawEdit::HitHandle(m_handles, x, y, m) : -1;
                if (m_handle == -1) {
                    m_state = 2;
                    const float g = gridStep();
                    if (snapping()) {
                        const qint32 gi = qint32(g);
                        // The distance from the item's edge to the pointer is counted in whole
                        // grid steps. With a step of 150, x = 1000 and a left edge of 310, it is
                        // 150 × (6 - 2) = 600. A pointer later snapped to 1200 then puts the edge
                        // at 600, on a grid line.
                        m_grabX =
                            g * float(mDrawEdit::RoundTwips(x) / gi - mDrawEdit::RoundTwips(m_current->dstLeft()) / gi);
                        m_grabY =
                            g * float(mDrawEdit::RoundTwips(y) / gi - mDrawEdit::RoundTwips(m_current->dstTop()) / gi);
                    } else {
                        m_grabX = x - m_current->dstLeft();
                        m_grabY = y - m_current->dstTop();
                    }
                } else {
                    m_state = 3;
                }
            }
        }
    }
    refreshEditMenu();
    DispItemPoint();
}

// With the left button alone it drags the item; with no button or several it only chooses the
// cursor.
void dDrawEdit::CanvasMove(Qt::MouseButtons buttons, float x, float y)
{
    if (!m_doc)
        return;
    if (buttons == Qt::LeftButton) {
        if (!m_current || (m_state != 2 && m_state != 3))
            return;
        if (snapping()) {
            // Integer division brings the pointer down to the grid line before it: 1250 with a
            // step of 150 gives 8 × 150 = 1200.
            const qint32 g = qint32(gridStep());
            x = float(g * (mDrawEdit::RoundTwips(x) / g));
            y = float(g * (mDrawEdit::RoundTwips(y) / g));
        }
        // During a drag only the frame is redrawn: this call inverts it at the old place and the
        // one after the change draws it at the new. The picture itself is not repainted until
        // CanvasRelease.
        outline(*m_current);
        if (m_state == 2)
            mDrawEdit::MoveItem(*m_current, x, y, m_grabX, m_grabY, m_canvas.Width(), m_canvas.Height());
        else
            mDrawEdit::ResizeItem(*m_current, m_handle, x, y);
        outline(*m_current);
        return;
    }
    const quint32 b = buttons.toInt();
    // A value with a single bit set has nothing in common with itself minus one: 2 & 1 is 0, but 3
    // & 2 is 2.
    if (b != 0 && (b & (b - 1)) == 0)
        return; // the right or the middle button alone
    const float m = 5.0f * float(m_canvas.PixelUnit());
    const cDrawObject::ItemPtr hit = m_doc->HitTest(x, y, qint32(m));
    if (m_state != 0) {
        m_handle = -1;
        if (hit && hit->ObjectType() == 0 && m_current) {
            // Handles are looked for only over an image and while an item is chosen, and they take
            // precedence over the hand cursor.
            const int h = mDrawEdit::HitHandle(m_handles, x, y, m);
            if (h >= 0) {
                m_canvasView->setCursor(handleCursor(h));
                return;
            }
        }
    }
    if (hit)
        m_canvasView->setCursor(UiCursors::Hand());
    else
        m_canvasView->unsetCursor();
}

// Ends a drag. Keeping the proportions is applied to images here, not while dragging, so the frame
// can be freely shaped until the button is released. The repaint and the marks come after that, as
// they need the final size.
void dDrawEdit::CanvasRelease(Qt::MouseButton button, float, float)
{
    if (button == Qt::LeftButton && m_current && (m_state == 2 || m_state == 3)) {
        if (m_current->ObjectType() == 0)
            mDrawEdit::NormalizeItem(*m_current, m_aspect);
        RefreshPicturehDC();
        drawMarks(m_current);
    } else if (button == Qt::RightButton) {
        // Brought up to date before the pop-up opens, so that its entries match the item the press
        // has just chosen.
        refreshEditMenu();
        m_popup->popup(QCursor::pos());
    }
    refreshEditMenu();
    DispItemPoint();
}

// Moves or removes the chosen item, and acts only in the states 1 and 2.
void dDrawEdit::CanvasKey(int key, Qt::KeyboardModifiers mods)
{
    if (!m_current || (m_state != 1 && m_state != 2))
        return;
    if (key == Qt::Key_Delete) {
        // Takes the same way as the menu command, so the strategy handles the removal.
        toolClick(QStringLiteral("ID_Cancel"));
        return;
    }
    // Ctrl alone moves by one pixel, otherwise by the grid span, whether or not the grid is shown.
    // The keypad flag is masked out because arrow keys can carry it.
    const float step = (mods & ~Qt::KeypadModifier) == Qt::ControlModifier ? float(m_canvas.PixelUnit()) : gridStep();
    cDrawItem &i = *m_current;
    float l = i.dstLeft(), t = i.dstTop();
    switch (key) {
    case Qt::Key_Left:
        l = qMax(0.0f, l - step);
        break;
    case Qt::Key_Up:
        t = qMax(0.0f, t - step);
        break;
    case Qt::Key_Right:
        l += step;
        // The right edge stops at the canvas: with a canvas of 12000, an item of 3000 and a left
        // edge of 8950, a step of 150 would end at 12100, so the left edge becomes 9000.
        if (l + i.dstWidth() > m_canvas.Width())
            l = m_canvas.Width() - i.dstWidth();
        break;
    case Qt::Key_Down:
        t += step;
        if (t + i.dstHeight() > m_canvas.Height())
            t = m_canvas.Height() - i.dstHeight();
        break;
    default:
        return;
    }
    m_grabX = m_grabY = 0;
    outline(i);
    // The new position is passed as the pointer with no grab distance, so it is taken as the
    // item's own corner.
    mDrawEdit::MoveItem(i, l, t, 0, 0, m_canvas.Width(), m_canvas.Height());
    outline(i);
    RefreshPicturehDC();
    drawMarks(m_current);
    DispItemPoint();
}

// --- Text panel.

void dDrawEdit::setPanelColor(qint32 colour)
{
    // 0 is replaced by 1, so m_panelColor is not left at 0. chooseColor turns the 1 back into 0
    // for the colour dialog.
    m_panelColor = colour == 0 ? 1 : colour;
    const QColor c = BgrColor(quint32(m_panelColor));
    m_colorCell->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
}

void dDrawEdit::showSize(qint32 size)
{
    // A text or file of a size off the list shows that size, so that 変更 keeps it; the list's sizes are offered
    // besides.
    QStringList sizes = QString::fromLatin1(kSizes).split(QLatin1Char('|'));
    const QString shown = QString::number(size);
    if (!sizes.contains(shown)) {
        qsizetype at = 0;
        // Finds the first size that is not smaller: 13 goes between 12 and 14, and 80 goes to the
        // end.
        while (at < sizes.size() && sizes[at].toInt() < size)
            ++at;
        sizes.insert(at, shown);
    }
    // The list is rebuilt from the fixed sizes each time, so an extra size shown for an earlier
    // text does not stay in it.
    m_fontSize->clear();
    m_fontSize->addItems(sizes);
    m_fontSize->setCurrentIndex(int(sizes.indexOf(shown)));
}

void dDrawEdit::FontSetting_ObjectToGrid(const cDrawItem &item)
{
    {
        // With signals on, the handler of textChanged would cut leading spaces from the item's
        // text. The line ends are changed to the editor's form here and back again in
        // FontSetting_GridToObject.
        const QSignalBlocker quiet(m_text);
        m_text->setPlainText(m_canvas.DisplayText(item.Text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    // The wording of a fixed item cannot be typed over; only its font, size, style and colour can
    // be changed.
    m_text->setReadOnly(item.Flags());
    m_fontFace->setText(item.Path());
    showSize(item.Size());
    // The order must match rows 2 to 5 of the grid, as it does in FontSetting_GridToObject.
    const qint32 styles[4] = {item.Bold(), item.Italic(), item.Underline(), item.StrikeThrough()};
    for (int r = 2; r <= 5; ++r)
        m_fontGrid->item(r, 1)->setCheckState(styles[r - 2] != 0 ? Qt::Checked : Qt::Unchecked);
    setPanelColor(item.Color());
}

// Takes over wording, font, size, styles and colour only. Position, type and the fixed flag remain
// for the caller. The wording is what the panel displays, which for a stored text went through
// DisplayText first.
void dDrawEdit::FontSetting_GridToObject(cDrawItem &item) const
{
    item.SetText(m_text->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    item.SetPath(m_fontFace->text());
    item.SetSize(m_fontSize->currentText().toInt());
    // A checked style is stored as -1; the reading side accepts any value other than 0.
    const auto on = [this](int r) { return m_fontGrid->item(r, 1)->checkState() == Qt::Checked ? -1 : 0; };
    item.SetBold(on(2));
    item.SetItalic(on(3));
    item.SetUnderline(on(4));
    item.SetStrikeThrough(on(5));
    item.SetColor(m_panelColor);
}

// Errors are swallowed here, which suits the defaults. loadProfile reads its file directly
// instead, so that the user gets to see what went wrong.
void dDrawEdit::ReadDrawProfile(const QString &file, bool includeText)
{
    try {
        FontSetting_ObjectToGrid(mDrawProfile::ReadDrawProfile(file, includeText, m_canvas.CurrentFont()));
    } catch (const TvError &) {
        // A default file that cannot be read leaves the panel as it was.
    }
}

// Reports no failure to the caller, so saveProfile has to look for the file afterwards.
void dDrawEdit::WriteDrawProfile(const QString &file, bool includeText)
{
    cDrawItem item;
    FontSetting_GridToObject(item);
    try {
        mDrawProfile::WriteDrawProfile(file, item, includeText);
    } catch (const TvError &) {
        // The default settings are kept when they can be; nothing else depends on them.
    }
}

// Adds the panel's text to the drawing or, with the tag set, puts it in place of the chosen text.
// A replacement is a new item: the old one is removed and its position and fixed flag are carried
// over.
void dDrawEdit::InsertText()
{
    if (m_text->toPlainText().isEmpty())
        return;
    const bool replace = !m_insert->property("Tag").toString().isEmpty();
    // The limit concerns new texts only; a replacement leaves the number unchanged.
    if (!replace && m_doc->TextObjectCount() >= 50) {
        Prompt::MsgBox(S("文字の挿入は50個までです。\r\nこれ以上文字を挿入することができません。"), Mb::Critical,
                       S("文字挿入"));
        return;
    }
    float left = 0, top = 0;
    bool fixed = false;
    QString wording;
    if (replace && m_current) {
        // Everything needed from the old item is copied before RemoveExtItem, which resets
        // m_current. The stored wording of a fixed item is kept because the panel holds only its
        // displayed form.
        left = m_current->dstLeft();
        top = m_current->dstTop();
        fixed = m_current->Flags();
        if (fixed)
            wording = m_current->Text();
        RemoveExtItem(m_current->Key());
    }
    cDrawItem item;
    item.SetObjectType(1);
    FontSetting_GridToObject(item);
    const QSizeF size = m_canvas.MeasureText(item);
    // Only a new text has to look for a free place, and the search needs the measured size. A
    // replacement stays where the old one was.
    if (!replace)
        mDrawEdit::FindFreeTextLocation(*m_doc, float(size.width()), float(size.height()), m_canvas.Width(),
                                        m_canvas.Height(), m_canvas.PixelUnit(), left, top);
    item.SetdstLeft(left);
    item.SetdstTop(top);
    item.SetdstWidth(float(size.width()));
    item.SetdstHeight(float(size.height()));
    item.SetFlags(fixed);
    // Puts the stored wording back over the displayed one taken from the panel; AppendExtItem then
    // measures it again.
    if (fixed)
        item.SetText(wording);
    AppendExtItem(item);
    RefreshPicturehDC();
    // The replaced item is no longer chosen, so the button goes back to inserting and its tag is
    // cleared.
    RefreshEditTools(true, !fixed);
}

void dDrawEdit::chooseFont()
{
    dFontSet dialog(this);
    QString face = m_fontFace->text();
    if (dialog.OpenDlg(face, m_canvas.CurrentFont()) == 0)
        m_fontFace->setText(face);
}

void dDrawEdit::chooseColor()
{
    cChooseColor chooser;
    chooser.SetFileName(gAppPath + QStringLiteral("B_system/B_SysInf.ini"));
    // Reverses the substitution made in setPanelColor, where 1 stands in for 0.
    chooser.SetColor(quint32(m_panelColor == 1 ? 0 : m_panelColor));
    chooser.SetFlags(3);
    if (chooser.ShowColor(this))
        setPanelColor(qint32(chooser.Color()));
}

void dDrawEdit::loadProfile()
{
    if (m_loadFolder.isEmpty())
        m_loadFolder = gAppPath + QStringLiteral("B_Output");
    const QString file =
        Prompt::Get()->ChooseOpenFile(windowTitle(), m_loadFolder, S("図面文字設定ファイル(*.ems)|*.ems"));
    if (file.isEmpty())
        return;
    cWaitCursor wait;
    // A file dialog can change the process's current folder on Windows, so it is set to the
    // program's folder again.
    QDir::setCurrent(gAppPath);
    try {
        FontSetting_ObjectToGrid(mDrawProfile::ReadDrawProfile(file, true, m_canvas.CurrentFont()));
        // Reached only if the file could be read, so a failed attempt does not change the folder
        // offered next time.
        m_loadFolder = QFileInfo(file).absolutePath();
    } catch (const TvError &e) {
        // The wait pointer is taken back before the message, which the user has to answer.
        wait.Release();
        Prompt::MsgBox(S("ErrNo：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description()), Mb::Critical,
                       S("エラー情報"));
        return;
    }
}

void dDrawEdit::saveProfile()
{
    if (m_saveFolder.isEmpty())
        m_saveFolder = gAppPath + QStringLiteral("B_Output");
    QString file = Prompt::Get()->ChooseSaveFile(windowTitle(), m_saveFolder, S("図面文字設定ファイル(*.ems)|*.ems"));
    if (file.isEmpty())
        return;
    // Added only to a name without any suffix: "a" becomes "a.ems", while "a.txt" stays as it is.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".ems");
    cWaitCursor wait;
    QDir::setCurrent(gAppPath);
    try {
        m_saveFolder = QFileInfo(file).absolutePath();
        // The old file is removed first so that its presence afterwards proves something:
        // WriteDrawProfile hides its errors, and a leftover file would make a failed save look
        // successful.
        if (QFileInfo::exists(file) && !QFile::remove(file))
            throw TvError(75, S("パス名が無効です。"), file);
        WriteDrawProfile(file, true);
        if (!QFileInfo::exists(file))
            throw TvError(75, S("パス名が無効です。"), file);
        // Logged only once the file is known to exist.
        mLogData::WriteLog(gLoggingEnabled, S("保存"), windowTitle(), QFileInfo(file).fileName());
    } catch (const TvError &e) {
        wait.Release();
        Prompt::MsgBox(S("ErrNo：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description()), Mb::Critical,
                       S("エラー情報"));
        return;
    }
}
