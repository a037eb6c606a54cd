/*
 * The window shows a property's drawing in a print preview and runs the commands of its menus and
 * tool bars on it. m_sheet holds the page, the properties and the drawing settings; a command
 * changes the sheet or its renderer and, where the result must be seen at once, calls
 * RefreshDrawing. ViewDlg loads the sheet, draws it and then sets the tools from what was loaded;
 * closing passes through reject to unloadWindow, which offers to save changed colours, fonts and
 * settings. Tool clicks enter at toolClick, which shows a TvError as a message, and runCommand
 * matches them by ID. ConvJPEG and SaveDoc use the same sheet without showing the window, so an
 * open sheet is unloaded first.
 */
#include "drawings/windows/dDrawView.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "core/VbCompat.h"
#include "core/cWaitCursor.h"
#include "data/RecordFields.h"
#include "data/cImageObject.h"
#include "drawings/IDrawViewOwner.h"
#include "drawings/windows/cDrawEditImages.h"
#include "drawings/windows/dDrawConv.h"
#include "drawings/windows/dDrawSetEx.h"
#include "outside/cShellExecute.h"
#include "print/windows/cPrintPreview.h"
#include "ui/SysLibForms.h"
#include "ui/ToolBarKeys.h"
#include "ui/cChooseColor.h"
#include "ui/cToolSet.h"
#include "ui/dFontSet.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Hands out a reference to one static pointer, shared by all instances and null until SetSession
// has run. SetupTools tests it before use.
IDrawViewSession *&session()
{
    static IDrawViewSession *s = nullptr;
    return s;
}

// Empty until SetCompanyBandEditor has run; runCommand tests it, as calling an empty std::function
// throws.
dDrawView::CompanyBandEditor &bandEditor()
{
    static dDrawView::CompanyBandEditor editor;
    return editor;
}

void showCommandError(const TvError &e)
{
    Prompt::MsgBox(QStringLiteral("ErrNo：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description()), Mb::Critical,
                   QStringLiteral("エラー情報"));
}

// The colour tools and the renderer colours each sets.
enum Colour { Frame, BigContents, ContentsName, ContentsBody, Company, Item, Rent };
qint32 colourOf(const IDrawDoc &d, Colour c)
{
    switch (c) {
    case Frame:
        return d.FrameColor();
    case BigContents:
        return d.BigContentsColor();
    case ContentsName:
        return d.ContentsNameColor();
    case ContentsBody:
        return d.ContentsBodyColor();
    case Company:
        return d.CompanyColor();
    case Item:
        return d.ItemColor();
    case Rent:
        return d.RentColor();
    }
    // Reached only by a value outside the enumeration.
    return 0;
}
void setColour(IDrawDoc &d, Colour c, qint32 v)
{
    switch (c) {
    case Frame:
        d.SetFrameColor(v);
        break;
    case BigContents:
        d.SetBigContentsColor(v);
        break;
    case ContentsName:
        d.SetContentsNameColor(v);
        break;
    case ContentsBody:
        d.SetContentsBodyColor(v);
        break;
    case Company:
        d.SetCompanyColor(v);
        break;
    case Item:
        d.SetItemColor(v);
        break;
    case Rent:
        d.SetRentColor(v);
        break;
    }
}
// The colours that ID_Color_General and ID_Color_Clear set together. Item and Rent, the text
// colours, are not among them.
const Colour kFive[] = {Frame, BigContents, ContentsName, ContentsBody, Company};

using Utf8Text::S;

// The picture-choice menus hold the drawing editor's image tools, once per menu: "<tool id>_<menu>".
QString selectToolId(const cDrawEditImages::ImageTool &t, int menu)
{
    return t.id + QLatin1Char('_') + QString::number(menu);
}

// percent counts only with ZoomPercent; the two fitting modes carry 0.
struct ZoomRow
{
    const char *id;
    cPrintPreview::ZoomMode mode;
    int percent;
    const char *status;
};
// Zoom step n is row n - 1, and the order of the rows is the order CycleZoom walks. runCommand and
// CycleZoom both use 7 as the number of rows, so a new row means changing them too.
const ZoomRow kZoom[] = {
    {"ID_Zoom_Page", cPrintPreview::ZoomWholePage, 0, "ﾍﾟｰｼﾞ全体"},
    {"ID_Zoom_Width", cPrintPreview::ZoomPageWidth, 0, "ﾍﾟｰｼﾞ幅"},
    {"ID_Zoom_150", cPrintPreview::ZoomPercent, 150, "150% "},
    {"ID_Zoom_100", cPrintPreview::ZoomPercent, 100, "100% "},
    {"ID_Zoom_75", cPrintPreview::ZoomPercent, 75, "75% "},
    {"ID_Zoom_50", cPrintPreview::ZoomPercent, 50, "50% "},
    {"ID_Zoom_25", cPrintPreview::ZoomPercent, 25, "25% "},
};
} // namespace

// The tools and panels are made before the signals are connected, since the handlers look them up
// by ID without testing for null.
dDrawView::dDrawView(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dDrawView"));
    setWindowTitle(S("図面表示"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMinimumSize(500, 480);
    resize(1000, 720);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tools = new cToolSet(this);
    m_tools->setObjectName(QStringLiteral("SSActiveToolBars1"));
    buildTools();
    layout->setMenuBar(m_tools->MenuBar());
    layout->addWidget(m_tools);
    layout->addWidget(m_tools->Bar(QStringLiteral("ToolBar2")));
    m_preview = new cPrintPreview(this);
    m_preview->setObjectName(QStringLiteral("VSPrinter1"));
    // The preview keeps pointing at the sheet's page from here to the destructor, so a new drawing
    // needs only a Refresh.
    m_preview->SetDocument(&m_sheet.Page());
    layout->addWidget(m_preview, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    for (const char *panel : {"SB_ID_Number", "SB_ID_Draw", "SB_ID_Page", "SB_ID_Zoom"}) {
        auto *label = new QLabel(m_status);
        label->setObjectName(QString::fromLatin1(panel));
        // The stretch gives the spare width to the file name; the other panels keep the width of
        // their text.
        m_status->addWidget(label, QByteArrayView(panel) == "SB_ID_Draw" ? 1 : 0);
        m_panels.insert(QString::fromLatin1(panel), label);
    }
    layout->addWidget(m_status);
    // Lets eventFilter see presses on the status bar, which no override of this window would
    // receive.
    m_status->installEventFilter(this);
    // Both bars' tools and boxes come first on Tab's round, as they stand above the preview.
    ToolBarKeys::Install(m_tools->Bars());
    connect(m_tools, &cToolSet::ToolClick, this, &dDrawView::toolClick);
    connect(m_tools, &cToolSet::ComboChange, this, &dDrawView::comboChange);
    connect(m_tools, &cToolSet::TextChange, this, [this](const QString &id) {
        // The typed date goes into the properties at once, but the sheet is not redrawn for each
        // character.
        if (id == QLatin1String("ID_Deadline"))
            m_sheet.Props.DeadlineDate = m_tools->Edit(id)->text();
    });
    connect(m_preview, &cPrintPreview::ZoomChanged, this, [this](int percent) {
        if (!m_zoomSettling)
            m_panels.value(QStringLiteral("SB_ID_Zoom"))->setText(QString::number(percent) + QLatin1Char('%'));
    });
}

dDrawView::~dDrawView()
{
    // The preview lets the sheet's page go first: the page outlives the panel list, and its end would otherwise
    // tell the zoom panel through a list already gone.
    m_preview->SetDocument(nullptr);
    m_sheet.Unload();
}

void dDrawView::SetSession(IDrawViewSession *s)
{
    session() = s;
}

void dDrawView::SetCompanyBandEditor(CompanyBandEditor editor)
{
    bandEditor() = std::move(editor);
}

// A twip is 1/1440 inch, so an A4 width of 210 mm is about 11906 twips. The value is rounded to
// whole twips first, as the conversion takes an integer.
qint32 dDrawView::PagePixels(double twips)
{
    return ScreenTwips::ToPixels(qint32(std::lround(twips)));
}

// Paints the check box pictures in code. They show three states: empty, ticked, and a grey tick
// for a group that is only partly on.
QIcon dDrawView::Picture(const QString &resource)
{
    if (resource == QLatin1String("ID_NOTHING_IMAGE"))
        return QIcon(QPixmap::fromImage(cDrawViewSheet::NothingImage()));
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const bool disabled = resource == QLatin1String("ID_CHK_DISABLE_FLAT");
    // Only ID_NOCHK_ENABLE_FLAT goes without a tick; a name not known here gets the black tick of
    // ID_CHK_ENABLE_FLAT.
    const bool checked = resource != QLatin1String("ID_NOCHK_ENABLE_FLAT");
    p.setPen(QPen(disabled ? QColor(150, 150, 150) : QColor(60, 60, 60), 1));
    p.setBrush(disabled ? QColor(230, 230, 230) : Qt::white);
    // The half-pixel offset lays the one-pixel pen on whole pixels, which keeps the frame sharp
    // under antialiasing.
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    if (checked) {
        p.setPen(QPen(disabled ? QColor(140, 140, 140) : QColor(0, 0, 0), 2));
        p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(12, 4.5)}));
    }
    return QIcon(QPixmap::fromImage(image));
}

// An icon cannot tell which resource name it was made from, so the name is kept beside it under
// the tool's ID.
void dDrawView::setPicture(const QString &id, const QString &resource)
{
    m_tools->SetPicture(id, Picture(resource));
    m_pictures.insert(id, resource);
}

// Makes the tools once; SetupTools then shows, hides or enables them for each opening. The IDs are
// compared as text in runCommand and its lookups, so renaming one here disconnects its command
// without any compile error.
void dDrawView::buildTools()
{
    cToolSet &t = *m_tools;
    const auto item = [&t](const char *menu, const char *id, const char *caption, const QString &group = {}) {
        return t.AddMenuTool(QString::fromLatin1(menu), QString::fromLatin1(id), S(caption), group);
    };
    const auto sep = [&t](const char *menu) { t.AddMenuSeparator(QString::fromLatin1(menu)); };
    // The menus.
    t.AddMenu(QStringLiteral("ID_File"), S("ﾌｧｲﾙ(&F)"));
    t.AddMenu(QStringLiteral("ID_AsSave_Menu"), S("名前を付けて保存(&A)"), QStringLiteral("ID_File"));
    // Runs the same saveAs as ID_AsSave; only ID_Strech asks for a size.
    item("ID_AsSave_Menu", "ID_Genesis", "元のｻｲｽﾞ(&G)");
    item("ID_AsSave_Menu", "ID_Strech", "ｻｲｽﾞ指定(&S)");
    item("ID_File", "ID_AsSave", "名前を付けて保存(&A)");
    item("ID_File", "ID_Print", "印刷(&P)");
    sep("ID_File");
    item("ID_File", "ID_Delete", "削除(&D)");
    sep("ID_File");
    item("ID_File", "ID_Mail", "ﾒｰﾙ送信(&M)");
    sep("ID_File");
    item("ID_File", "ID_Close", "戻る(&C)");
    sep("ID_File");
    item("ID_File", "ID_Debug", "メモ帳で開く(&O)");

    t.AddMenu(QStringLiteral("ID_Edit"), S("編集(&E)"));
    item("ID_Edit", "ID_Relocate", "再配置(&L)");
    sep("ID_Edit");
    for (int k = 1; k <= 2; ++k) {
        const QString menu = QStringLiteral("ID_Select_Menu%1").arg(k);
        t.AddMenu(menu, S("画像%1選択").arg(k), QStringLiteral("ID_Edit"));
        // The menu's own name serves as the group, so that a choice for picture 1 does not disturb
        // the check in the menu of picture 2.
        for (const cDrawEditImages::ImageTool &s : cDrawEditImages::ImageTools())
            t.AddMenuTool(menu, selectToolId(s, k), s.name, menu);
    }
    sep("ID_Edit");
    t.AddMenu(QStringLiteral("ID_Color_Menu"), S("色編集(&H)"), QStringLiteral("ID_Edit"));
    item("ID_Color_Menu", "ID_Color_BigContents", "物件タイトル(&T)");
    item("ID_Color_Menu", "ID_Color_ContentsName", "物件項目(&I)");
    item("ID_Color_Menu", "ID_Color_ContentsBody", "物件内容(&N)");
    item("ID_Color_Menu", "ID_Color_Company", "会社情報(&J)");
    item("ID_Color_Menu", "ID_Color_Frame", "画像背景(&P)");
    sep("ID_Color_Menu");
    item("ID_Color_Menu", "ID_Color_General", "一括編集(&A)");
    sep("ID_Color_Menu");
    item("ID_Color_Menu", "ID_Color_Clear", "クリア(&C)");
    t.AddMenu(QStringLiteral("ID_FontColor_Menu"), S("文字色(&C)"), QStringLiteral("ID_Edit"));
    item("ID_FontColor_Menu", "ID_Color_Item", "物件タイトル1(&I)");
    item("ID_FontColor_Menu", "ID_Color_Rent", "物件タイトル2(&T)");
    t.AddMenu(QStringLiteral("ID_Font_Menu"), S("フォント変更(&F)"), QStringLiteral("ID_Edit"));
    t.AddMenu(QStringLiteral("ID_FontContents_Menu"), S("物件情報(&B)"), QStringLiteral("ID_Font_Menu"));
    item("ID_FontContents_Menu", "ID_Font_Item", "物件タイトル1(&I)");
    item("ID_FontContents_Menu", "ID_Font_Rent", "物件タイトル2(&T)");
    item("ID_FontContents_Menu", "ID_Font_Contents", "その他(&O)");
    sep("ID_FontContents_Menu");
    item("ID_FontContents_Menu", "ID_Font_General", "全ての情報(&A)");
    sep("ID_Font_Menu");
    item("ID_Font_Menu", "ID_Font_Company", "会社情報(&C)");
    sep("ID_Edit");
    item("ID_Edit", "ID_Refresh", "再描画(&R)");
    sep("ID_Edit");
    t.AddMenu(QStringLiteral("ID_DrawSetting"), S("各種設定(&S)"), QStringLiteral("ID_Edit"));
    item("ID_DrawSetting", "ID_DrawSet", "表示設定(&D)");
    item("ID_DrawSetting", "ID_DrawSet_Company", "会社帯設定(&C)");
    t.AddMenu(QStringLiteral("ID_Option_Menu"), S("業者向け"), QStringLiteral("ID_Edit"));
    // These have no group, because each is a switch of its own: in this order they are bits 0, 1
    // and 2 of the sheet options.
    for (const auto &[id, caption] :
         {std::pair{"ID_Option_Bukken", "物件名表示(&B)"}, std::pair{"ID_Option_Address2", "住所２表示(&A)"},
          std::pair{"ID_Option_Fee", "手数料表示(&F)"}})
        item("ID_Option_Menu", id, caption)->setCheckable(true);

    t.AddMenu(QStringLiteral("ID_View"), S("表示(&V)"));
    t.AddMenu(QStringLiteral("ID_Zoom_Menu"), S("ｽﾞｰﾑ(&Z)"), QStringLiteral("ID_View"));
    const QString zoomGroup = QStringLiteral("Zoom");
    item("ID_Zoom_Menu", "ID_Zoom_Page", "ﾍﾟｰｼﾞ全体(&P)", zoomGroup);
    item("ID_Zoom_Menu", "ID_Zoom_Width", "ﾍﾟｰｼﾞ幅(&W)", zoomGroup);
    sep("ID_Zoom_Menu");
    item("ID_Zoom_Menu", "ID_Zoom_150", "&150%", zoomGroup);
    item("ID_Zoom_Menu", "ID_Zoom_100", "1&00%", zoomGroup);
    item("ID_Zoom_Menu", "ID_Zoom_75", "&75%", zoomGroup);
    item("ID_Zoom_Menu", "ID_Zoom_50", "&50%", zoomGroup);
    item("ID_Zoom_Menu", "ID_Zoom_25", "&25%", zoomGroup);

    // The first bar: output, zoom, closing and the sheet's choices.
    t.AddTool(QStringLiteral("ID_Print"), {});
    t.AddTool(QStringLiteral("ID_AsSave"), {});
    t.AddTool(QStringLiteral("ID_Mail"), {});
    t.AddSeparator();
    t.AddDropDown(QStringLiteral("ID_Zoom_Button"), S("ｽﾞｰﾑ(&Z)"), QStringLiteral("ID_Zoom_Menu"));
    t.AddTool(QStringLiteral("ID_Relocate"), {});
    t.AddTool(QStringLiteral("ID_Close"), {});
    t.AddSeparator();
    t.AddLabel(QStringLiteral("ID_Pattern_Label"), S("印刷パターン"));
    t.AddCombo(QStringLiteral("ID_PatternSet"));
    t.AddLabel(QStringLiteral("ID_Discernment_Label"), S("物件識別"));
    // The entry's index is the value of gBukkenDiscernment: 0 for the property number, 1 for the
    // property code.
    QComboBox *discernment = t.AddCombo(QStringLiteral("ID_Discernment_Combo"), 100);
    discernment->addItems({S("物件番号"), S("物件コード")});
    t.AddLabel(QStringLiteral("ID_Deadline_Label"), S("広告有効期限"));
    t.AddEdit(QStringLiteral("ID_Deadline"));
    // The second bar: the sheet's editing tools.
    t.AddBar(QStringLiteral("ToolBar2"));
    t.AddTool(QStringLiteral("ID_Refresh"), {});
    t.AddTool(QStringLiteral("ID_Delete"), {});
    t.AddDropDown(QStringLiteral("ID_Option"), S("業者向け(&O)"), QStringLiteral("ID_Option_Menu"));
    t.AddTool(QStringLiteral("ID_ConsumptionTax"), S("消費税付き"));
    t.AddTool(QStringLiteral("ID_DrawSet"), {});
    t.SetCurrentBar({});
    for (const char *hidden : {"ID_AsSave_Menu", "ID_Debug", "ID_Option_Menu"})
        t.SetToolVisible(QString::fromLatin1(hidden), false);
}

QString dDrawView::PanelText(const QString &panel) const
{
    // value gives null for an unknown panel name, and the result is then an empty text.
    const QLabel *l = m_panels.value(panel);
    return l ? l->text() : QString();
}

// The caller fills the sheet's properties first; they survive the unloading of an earlier sheet.
// True comes back only when the modal window was closed by ID_Relocate. False means any other
// close, a failed load, or a modeless window that has just been shown.
bool dDrawView::ViewDlg(int styles, int types, IDrawViewOwner *owner)
{
    unloadKeepingProps();
    m_owner = owner;
    m_relocate = false;
    m_settingsChanged = false;
    m_optionLock = false;
    m_sheet.ViewStyle = styles;
    if (!m_sheet.Load(types)) {
        // m_open is still false here, so unloadWindow would do nothing and the sheet has to be
        // unloaded directly.
        m_sheet.Unload();
        return false;
    }
    // From here on the opening counts as one that unloadWindow must end.
    m_open = true;
    SysLib::RestoreFormPosition(this, 45, 500, 480);
    if (!m_sheet.Props.Creatflg && owner && owner->IsPropertyMaster())
        m_sheet.CheckDrawingRecord(owner);
    m_sheet.ReadImagePublishFlags();
    // Set before drawing: in this mode the box that could change the choice is hidden, so a value
    // left from another mode could not be corrected.
    if (gBCodeMode == 0)
        gBukkenDiscernment = 0;
    // The document comes before the tools, as SetupTools and RefreshDeadlineTools read the
    // renderer's switches to decide what to show and enable.
    m_sheet.CreateDrawDoc(types);
    RefreshDrawing();
    SetupTools();
    FillPatternList();
    RefreshDeadlineTools();
    m_tools->SetChecked(QStringLiteral("ID_Zoom_Page"), true);
    RefreshEasySelectMenus();
    setPicture(QStringLiteral("ID_ConsumptionTax"),
               m_sheet.TaxSwitch != 0 ? QStringLiteral("ID_CHK_ENABLE_FLAT") : QStringLiteral("ID_NOCHK_ENABLE_FLAT"));
    if (QComboBox *c = m_tools->Combo(QStringLiteral("ID_Discernment_Combo")))
        c->setCurrentIndex(gBukkenDiscernment);
    // Each opening starts from the window's design, where both are shown.
    m_tools->SetToolVisible(QStringLiteral("ID_Discernment_Combo"), gBCodeMode != 0);
    m_tools->SetToolVisible(QStringLiteral("ID_Discernment_Label"), gBCodeMode != 0);
    WriteStatusBar();
    // Each opening starts on the drawing, where no key runs a command by chance.
    m_preview->setFocus();
    // Styles 0 and 2 run modally further down. The others return while the window is still open,
    // so a later ID_Relocate cannot be reported to this caller.
    if (styles != 0 && styles != 2) {
        // Kept above the other windows where the window system allows it (X11; Wayland ignores the hint).
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Changing a window flag hides a visible window, so show has to come after both settings.
        setWindowModality(Qt::NonModal);
        show();
        raise();
        activateWindow();
        return false;
    }
    // The same window may have been opened modeless before and would otherwise keep the hint.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    {
        // The user works the drawing under the normal pointer, whatever waits the opener holds.
        const cWaitCursor::UserTurn turn;
        exec();
    }
    return m_relocate;
}

// Like SaveDoc, works on the window's own sheet. The unloading may ask about unsaved settings of
// the open drawing, while the properties just set by the caller are kept.
QString dDrawView::ConvJPEG(int types, qint32 widthPixel, qint32 heightPixel, bool convPdf)
{
    unloadKeepingProps();
    return m_sheet.ConvJPEG(types, widthPixel, heightPixel, convPdf);
}

QString dDrawView::SaveDoc(int types, const QString &fileName)
{
    unloadKeepingProps();
    return m_sheet.SaveDoc(types, fileName);
}

// Visibility follows the view style and the sheet type, where type 0 is the standard sheet. Style
// 0 offers everything the type allows, style 1 drops relocation and the pattern box, styles from 2
// up drop the editing tools and the second bar, and style 4 drops printing as well.
void dDrawView::SetupTools()
{
    cToolSet &t = *m_tools;
    const int styles = m_sheet.ViewStyle;
    const bool standard = m_sheet.SheetType == 0;
    const auto show = [&t](const char *id, bool on) { t.SetToolVisible(QString::fromLatin1(id), on); };
    show("ID_Print", styles != 4);
    for (const char *id : {"ID_Relocate", "ID_PatternSet", "ID_Pattern_Label"})
        show(id, styles == 0 && standard);
    const bool editing = styles <= 1;
    t.Bar(QStringLiteral("ToolBar2"))->setVisible(editing);
    for (const char *id :
         {"ID_AsSave", "ID_Mail", "ID_Edit", "ID_FontColor_Menu", "ID_Font_Menu", "ID_Delete", "ID_Refresh"})
        show(id, editing);
    for (const char *id : {"ID_Color_Menu", "ID_Option", "ID_DrawSet"})
        show(id, editing && standard);
    show("ID_Select_Menu1", editing && !standard);
    show("ID_Select_Menu2", editing && !standard);
    show("ID_ConsumptionTax", editing && !standard && m_sheet.Props.symbol != 2);
    // The status bar's gesture shows these for one opening only.
    show("ID_AsSave_Menu", false);
    show("ID_Debug", false);
    // Without a session there is no restriction, and saving and mailing stay enabled.
    const bool propertyOnly = session() && session()->CheckBukkenOnlyAuthority();
    t.SetToolEnabled(QStringLiteral("ID_AsSave"), !propertyOnly);
    t.SetToolEnabled(QStringLiteral("ID_Mail"), !propertyOnly);
    // Three bits: 0 gives the empty box, 7 the tick and any mixture the grey tick. With 5,
    // ID_Option_Bukken and ID_Option_Fee are checked and ID_Option_Address2 is not.
    const qint32 options = m_sheet.SheetOptions;
    setPicture(QStringLiteral("ID_Option"), options == 0   ? QStringLiteral("ID_NOCHK_ENABLE_FLAT")
                                            : options == 7 ? QStringLiteral("ID_CHK_ENABLE_FLAT")
                                                           : QStringLiteral("ID_CHK_DISABLE_FLAT"));
    // The sub-tools take their states quietly: their clicks belong to the user.
    int bit = 0;
    for (const char *id : {"ID_Option_Bukken", "ID_Option_Address2", "ID_Option_Fee"})
        t.Tool(QString::fromLatin1(id))->setChecked((options >> bit++) & 1);
    RefreshFeeOptionTool();
}

// Lists the patterns stored for this property's kind. It runs at each opening and again after the
// settings dialog, which can change the table.
void dDrawView::FillPatternList()
{
    QComboBox *combo = m_tools->Combo(QStringLiteral("ID_PatternSet"));
    combo->clear();
    cDatabase &db = m_sheet.Database();
    const QVariant kind =
        db.Scalar(QStringLiteral("SELECT 種別 FROM B_物件 WHERE  物件番号=?"), {m_sheet.Props.Number});
    m_sheet.PatternSyubetu = qint32(Vb::NumberOf(kind));
    // Without a 既定 row the box shows no choice; with several, the last one read is selected.
    int selected = -1;
    for (cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 図面マスタ WHERE マスタ=0 AND 種別=?"),
                                          {m_sheet.PatternSyubetu});
         !rs.Eof(); rs.MoveNext()) {
        combo->addItem(rs.Text(QStringLiteral("パターン名")));
        if (Vb::NumberOf(rs.Field(QStringLiteral("既定"))) != 0)
            selected = combo->count() - 1;
    }
    combo->setCurrentIndex(selected);
}

void dDrawView::RefreshDeadlineTools()
{
    // Value 4 is bit 2 of the switches, the third one in dDrawSetEx. Without a renderer the date
    // box and its label are hidden.
    const bool shown = m_sheet.Renderer() && (m_sheet.Renderer()->Extend() & 4) != 0;
    m_tools->Edit(QStringLiteral("ID_Deadline"))->setText(m_sheet.Props.DeadlineDate);
    m_tools->SetToolVisible(QStringLiteral("ID_Deadline"), shown);
    m_tools->SetToolVisible(QStringLiteral("ID_Deadline_Label"), shown);
}

void dDrawView::RefreshFeeOptionTool()
{
    // With an edition set, or without a renderer, the tool keeps the state it has.
    if (!m_sheet.Props.Edition.isEmpty() || !m_sheet.Renderer())
        return;
    // Value 2 is bit 1, the second switch in dDrawSetEx. A switch value of 6, which is 4 + 2,
    // enables the fee tool and also shows the deadline box.
    m_tools->SetToolEnabled(QStringLiteral("ID_Option_Fee"), (m_sheet.Renderer()->Extend() & 2) != 0);
}

// Checks the entry whose slot the sheet holds for each of its two pictures. It works on the tool
// itself, as SetupTools does, so that showing the choice does not count as a change by the user.
void dDrawView::RefreshEasySelectMenus()
{
    for (int k = 1; k <= 2; ++k) {
        const qint32 slot = k == 1 ? m_sheet.EasySelect1 : m_sheet.EasySelect2;
        for (const cDrawEditImages::ImageTool &s : cDrawEditImages::ImageTools())
            if (s.slot == slot) {
                // A slot outside the menus leaves the menu unchecked.
                m_tools->Tool(selectToolId(s, k))->setChecked(true);
                break;
            }
    }
}

void dDrawView::WriteStatusBar()
{
    const cDrawViewProps &p = m_sheet.Props;
    // gBukkenDiscernment decides between code and number, which is why comboChange calls this
    // again after changing it.
    m_panels.value(QStringLiteral("SB_ID_Number"))
        ->setText(gBukkenDiscernment == 1 ? S("物件ｺｰﾄﾞ : ") + p.DispCode
                                          : S("物件番号 : ") + QString::number(p.Number));
    m_panels.value(QStringLiteral("SB_ID_Draw"))
        ->setText(S("図面ﾌｧｲﾙ : ") + cImageObject::Program().DrawName(p.Number));
}

// Hides the preview while the sheet is drawn. Restore brings it back in its destructor, so a
// TvError from DrawSheet does not leave the window without its preview; the error itself goes on
// to the caller.
void dDrawView::RefreshDrawing()
{
    m_preview->setVisible(false);
    const cWaitCursor wait;
    struct Restore
    {
        dDrawView &w;
        ~Restore()
        {
            w.m_preview->Refresh();
            w.m_preview->setVisible(true);
        }
    } restore{*this};
    // On leaving, restore is destroyed before wait, so the waiting pointer stays until the preview
    // is visible again.
    m_sheet.DrawSheet();
}

void dDrawView::SetZoom(int mode, const QString &text, int percent)
{
    // The preview shows or hides its scroll bars after the new zoom, queued, and a fit then reports its percentage
    // again; that report belongs to this zoom, so the panel keeps the tool's text over it.
    m_zoomSettling = true;
    // Mode 3 fits the page, 4 fits its width and any other value means a percentage. Only mode 0
    // also sets the percentage, just below.
    m_preview->SetZoomMode(mode == 3   ? cPrintPreview::ZoomWholePage
                           : mode == 4 ? cPrintPreview::ZoomPageWidth
                                       : cPrintPreview::ZoomPercent);
    if (mode == 0)
        m_preview->SetZoom(percent);
    // Queued behind the scroll bars' own.
    QMetaObject::invokeMethod(
        this, [this] { m_zoomSettling = false; }, Qt::QueuedConnection);
    // Last, so the panel shows the tool's text over the preview's own report.
    m_panels.value(QStringLiteral("SB_ID_Zoom"))->setText(text);
}

void dDrawView::setZoom(int step)
{
    // step runs from 1 to 7; a value outside would read past the table.
    const ZoomRow &z = kZoom[step - 1];
    SetZoom(z.mode == cPrintPreview::ZoomWholePage   ? 3
            : z.mode == cPrintPreview::ZoomPageWidth ? 4
                                                     : 0,
            S(z.status), z.percent);
    m_zoomStep = step;
}

// Step 7 is followed by 1, and step 2 by 3, which is row 2, ID_Zoom_150. Checking that tool raises
// its click, and setZoom then stores the new step.
void dDrawView::CycleZoom()
{
    const int next = m_zoomStep + 1 > 7 ? 1 : m_zoomStep + 1;
    m_tools->SetChecked(QString::fromLatin1(kZoom[next - 1].id), true);
}

// Errors of the commands end here, since an exception must not travel out of a slot into Qt's
// event loop.
void dDrawView::toolClick(const QString &id)
{
    try {
        runCommand(id);
    } catch (const TvError &e) {
        showCommandError(e);
    }
}

// The commands in the order the ID is compared; false for an ID that runs nothing.
bool dDrawView::runCommand(const QString &id)
{
    const auto is = [&id](const char *name) { return id == QLatin1String(name); };
    if (is("ID_Print")) {
        printPage();
    } else if (is("ID_Delete")) {
        deleteDrawing();
    } else if (is("ID_Mail")) {
        mailDrawing();
    } else if (is("ID_Relocate")) {
        // Set before close, because ViewDlg returns it as soon as the modal loop ends. closeEvent
        // leaves it alone for a close called by code.
        m_relocate = true;
        close();
    } else if (is("ID_Close")) {
        m_relocate = false;
        close();
    } else if (is("ID_Zoom_Button")) {
        // This ID has to be tested before the prefix below, which it also matches; the table
        // lookup there would not find it and the click would be lost.
        CycleZoom();
    } else if (id.startsWith(QLatin1String("ID_Zoom_"))) {
        for (int step = 1; step <= 7; ++step)
            if (id == QLatin1String(kZoom[step - 1].id)) {
                setZoom(step);
                return true;
            }
        // IDs with the prefix but without a row, such as that of the menu itself, run nothing.
        return false;
    } else if (is("ID_Refresh")) {
        RefreshDrawing();
    } else if (is("ID_Option")) {
        optionClick();
    } else if (is("ID_Option_Bukken") || is("ID_Option_Address2") || is("ID_Option_Fee")) {
        // The tool has already changed when its click arrives, so IsChecked gives the new state.
        // The last argument is the bit number.
        SetSheetOption(m_optionLock, m_tools->IsChecked(id) ? 1 : 0,
                       is("ID_Option_Bukken")     ? 0
                       : is("ID_Option_Address2") ? 1
                                                  : 2);
    } else if (colourCommand(id) || fontCommand(id)) {
        // Run by the table lookups themselves.
    } else if (is("ID_AsSave") || is("ID_Genesis")) {
        saveAs();
    } else if (is("ID_Strech")) {
        saveStretched();
    } else if (is("ID_DrawSet")) {
        displaySettings();
    } else if (is("ID_DrawSet_Company")) {
        if (bandEditor()) {
            // The editor is told whether a band file exists already; the redraw then brings the
            // edited band onto the sheet.
            bandEditor()(*this, QFileInfo::exists(gAppPath + QStringLiteral("B_Draw/DrawCompany.dcf")));
            RefreshDrawing();
        }
    } else if (is("ID_Debug")) {
        // The desktop's handler for text files opens the drawing file; its refusal is not shown.
        cShellExecute shell;
        shell.Execute(0, 2, m_sheet.Drawing().FileName(), {}, 1);
    } else if (selectCommand(id)) {
        // Run by the picture lookup itself.
    } else if (is("ID_ConsumptionTax")) {
        // Changes only the switch and its picture; no redraw follows here.
        m_sheet.TaxSwitch = m_sheet.TaxSwitch != 0 ? 0 : 1;
        setPicture(id, m_sheet.TaxSwitch != 0 ? QStringLiteral("ID_CHK_ENABLE_FLAT")
                                              : QStringLiteral("ID_NOCHK_ENABLE_FLAT"));
    } else {
        return false;
    }
    return true;
}

void dDrawView::printPage()
{
    cWaitCursor wait;
    // Redrawn first, so that choices made without a redraw, such as the deadline, are on the page
    // being printed.
    RefreshDrawing();
    // Ends the waiting pointer before the printer dialog opens, where the user has to work.
    wait.Release();
    // Printed from the shown document after the printer dialog; nothing goes through a file. A print to a file
    // is proposed under the drawing's own name.
    m_sheet.Page().SetDocName(QFileInfo(m_sheet.Drawing().FileName()).completeBaseName());
    m_sheet.Page().PrintDoc(true, this);
}

void dDrawView::deleteDrawing()
{
    // The second button, Cancel, is the default, so a hasty Enter deletes nothing.
    if (Prompt::MsgBox(S("図面ファイルを削除します。\r\nよろしいですか？"),
                       Mb::OKCancel | Mb::Question | Mb::DefaultButton2, S("図面ファイル削除")) != Mb::OK)
        return;
    // The owner is needed before close, since unloadWindow clears m_owner.
    m_sheet.DeleteDrawing(m_owner);
    m_relocate = false;
    close();
}

// The tool is disabled while the file is made and handed over, so that a second click cannot start
// another mail. Restore enables it again even when a step throws.
void dDrawView::mailDrawing()
{
    const cWaitCursor wait;
    struct Restore
    {
        dDrawView &w;
        ~Restore() { w.m_tools->SetToolEnabled(QStringLiteral("ID_Mail"), true); }
    } restore{*this};
    RefreshDrawing();
    m_tools->SetToolEnabled(QStringLiteral("ID_Mail"), false);
    const cDrawViewProps &p = m_sheet.Props;
    const QString target = cImageObject::Program().ImagePath(p.Number, 3, p.Class, false, 0);
    QString file;
    if (gSendDrawType != 0) {
        const QFileInfo info(target);
        // completeBaseName removes only the last extension: an image 12.a.jpg gives 12.a.pdf in
        // the same folder.
        file = m_sheet.SavePageAsPdf(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".pdf"));
    } else {
        // The slot's stored drawing image becomes the page as it is now.
        file = m_sheet.SavePageAsJpeg(target, 0, 0);
    }
    if (m_owner)
        m_owner->MailMessage(file);
}

// True means the ID was a colour tool, even when nothing changed because no renderer exists or the
// user cancelled. False lets runCommand go on to its next test.
bool dDrawView::colourCommand(const QString &id)
{
    static const std::pair<const char *, Colour> kOne[] = {
        {"ID_Color_BigContents", BigContents},
        {"ID_Color_ContentsName", ContentsName},
        {"ID_Color_ContentsBody", ContentsBody},
        {"ID_Color_Company", Company},
        {"ID_Color_Frame", Frame},
        {"ID_Color_Item", Item},
        {"ID_Color_Rent", Rent},
    };
    IDrawDoc *d = m_sheet.Renderer();
    if (id == QLatin1String("ID_Color_Clear") || id == QLatin1String("ID_Color_General")) {
        if (!d)
            return true;
        // White, FFFFFF in hexadecimal. ID_Color_Clear sets it as it is; ID_Color_General replaces
        // it with the picked colour.
        qint32 colour = 16777215;
        if (id == QLatin1String("ID_Color_General") && PickColor(colour, false))
            return true;
        for (Colour c : kFive)
            setColour(*d, c, colour);
    } else {
        const auto *it = std::find_if(std::begin(kOne), std::end(kOne),
                                      [&id](const auto &e) { return id == QLatin1String(e.first); });
        if (it == std::end(kOne))
            return false;
        if (!d)
            return true;
        qint32 colour = colourOf(*d, it->second);
        // PickColor returns true for a cancelled dialog, so the renderer keeps its colour and
        // there is no redraw.
        if (PickColor(colour, true))
            return true;
        setColour(*d, it->second, colour);
    }
    RefreshDrawing();
    // Makes unloadWindow ask whether to save; until then the new colour lives only in the
    // renderer.
    m_settingsChanged = true;
    return true;
}

// Like colourCommand, returns true for any ID of its table, whether or not a font was changed in
// the end.
bool dDrawView::fontCommand(const QString &id)
{
    enum Which { ItemF, RentF, ContentsF, GeneralF, CompanyF };
    static const std::pair<const char *, Which> kFonts[] = {{"ID_Font_Item", ItemF},
                                                            {"ID_Font_Rent", RentF},
                                                            {"ID_Font_Contents", ContentsF},
                                                            {"ID_Font_General", GeneralF},
                                                            {"ID_Font_Company", CompanyF}};
    const auto *it = std::find_if(std::begin(kFonts), std::end(kFonts),
                                  [&id](const auto &e) { return id == QLatin1String(e.first); });
    if (it == std::end(kFonts))
        return false;
    IDrawDoc *d = m_sheet.Renderer();
    if (!d)
        return true;
    const Which w = it->second;
    // The dialog starts from the font in use. ID_Font_General sets several fonts and has no single
    // one, so it starts from the contents font.
    QString font = w == ItemF      ? d->ItemFont()
                   : w == RentF    ? d->RentFont()
                   : w == CompanyF ? d->CompanyFont()
                                   : d->ContentsFont();
    dFontSet dialog(this);
    if (dialog.OpenDlg(font, m_sheet.Page().FontName()) != 0)
        return true;
    switch (w) {
    case ItemF:
        d->SetItemFont(font);
        break;
    case RentF:
        d->SetRentFont(font);
        break;
    case ContentsF:
        d->SetContentsFont(font);
        break;
    case GeneralF:
        // All the property information takes the font; the company font has its own command and
        // stays.
        d->SetItemFont(font);
        d->SetRentFont(font);
        d->SetContentsFont(font);
        break;
    case CompanyF:
        d->SetCompanyFont(font);
        // The renderer alone is not enough here: the font must be applied to the company band as
        // well.
        m_sheet.ApplyCompanyFontToBand(font);
        break;
    }
    RefreshDrawing();
    m_settingsChanged = true;
    return true;
}

bool dDrawView::selectCommand(const QString &id)
{
    for (int k = 1; k <= 2; ++k)
        for (const cDrawEditImages::ImageTool &s : cDrawEditImages::ImageTools()) {
            if (id != selectToolId(s, k))
                continue;
            // A reference to the sheet's own field, so the assignment below changes the sheet.
            qint32 &slot = k == 1 ? m_sheet.EasySelect1 : m_sheet.EasySelect2;
            // Choosing the picture already in use costs no redraw and later raises no question
            // about saving.
            if (slot == s.slot)
                return true;
            slot = s.slot;
            RefreshDrawing();
            m_settingsChanged = true;
            return true;
        }
    return false;
}

void dDrawView::saveAs()
{
    QString path, extension;
    // True from AskSaveFileName means there is no name to save under.
    if (AskSaveFileName(path, extension, true))
        return;
    RefreshDrawing();
    // The extension decides the format, in any letter case: PDF and pdf are the same, and what is
    // neither jpg nor pdf is written as a picture.
    const QString ext = extension.toLower();
    if (ext == QLatin1String("jpg"))
        m_sheet.SavePageAsJpeg(path, 0, 0);
    else if (ext == QLatin1String("pdf"))
        m_sheet.SavePageAsPdf(path);
    else
        m_sheet.SavePageAsPicture(path, 0, 0);
}

// Starts from the page's size in pixels, which the size dialog may change through its arguments.
// Only the JPEG filter is offered, as the page is written as JPEG whatever the name.
void dDrawView::saveStretched()
{
    const cPrintDoc &page = m_sheet.Page();
    qint32 width = PagePixels(page.PageWidth());
    qint32 height = PagePixels(page.PageHeight());
    dDrawConv sizes(this);
    if (sizes.OpenDlg(width, height) != 0)
        return;
    QString path, extension;
    if (AskSaveFileName(path, extension, false))
        return;
    RefreshDrawing();
    m_sheet.SavePageAsJpeg(path, width, height);
}

void dDrawView::displaySettings()
{
    IDrawDoc *d = m_sheet.Renderer();
    if (!d)
        return;
    qint32 value = d->Extend();
    bool refresh = false;
    QString sign = d->ToksyokSign();
    qint32 align = d->TokusyokuAlign();
    // The dialog works on local copies in a block of its own, so it is destroyed before the redraw
    // below and the renderer is untouched unless the result is 0.
    short result = -1;
    {
        dDrawSetEx dialog(session(), this);
        result = dialog.OpenDlg(value, refresh, sign, align, m_sheet.Props.symbol);
    }
    if (result == 0) {
        d->SetExtend(value);
        d->SetToksyokSign(sign);
        d->SetTokusyokuAlign(align);
        // The two switches read by these tools may just have changed.
        RefreshDeadlineTools();
        RefreshFeeOptionTool();
        m_settingsChanged = true;
    }
    // Tested apart from the result, since a saved pattern asks for a redraw even when the dialog
    // was cancelled.
    if (refresh)
        RefreshDrawing();
    // The dialog may have changed the patterns.
    FillPatternList();
}

// Switches all three options together: anything but 7 becomes 7, and 7 becomes 0. From 5 the first
// click gives 7 and the next one 0.
void dDrawView::optionClick()
{
    // The SetChecked calls below raise clicks that end in SetSheetOption. The lock makes it return
    // at once; otherwise it would see the tools half changed and put the grey tick in between.
    m_optionLock = true;
    int state = 1;
    if (m_sheet.SheetOptions == 7) {
        setPicture(QStringLiteral("ID_Option"), QStringLiteral("ID_NOCHK_ENABLE_FLAT"));
        m_sheet.SheetOptions = 0;
        state = 0;
    } else {
        setPicture(QStringLiteral("ID_Option"), QStringLiteral("ID_CHK_ENABLE_FLAT"));
        m_sheet.SheetOptions = 7;
    }
    for (const char *tool : {"ID_Option_Bukken", "ID_Option_Address2", "ID_Option_Fee"})
        m_tools->SetChecked(QString::fromLatin1(tool), state == 1);
    m_optionLock = false;
}

// Keeps one option bit and the picture of the group in step. With options 3, checking
// ID_Option_Fee passes state 1 and bit 2: all three tools are now checked, so the picture becomes
// the full tick and the value 3 | 4 = 7.
void dDrawView::SetSheetOption(bool lock, int state, int bit)
{
    if (lock)
        return;
    setPicture(QStringLiteral("ID_Option"), QStringLiteral("ID_CHK_DISABLE_FLAT"));
    bool same = true;
    // The grey tick set above stays unless all three tools share the state just chosen.
    for (const char *tool : {"ID_Option_Bukken", "ID_Option_Address2", "ID_Option_Fee"})
        same = same && (m_tools->IsChecked(QString::fromLatin1(tool)) ? 1 : 0) == state;
    if (same)
        setPicture(QStringLiteral("ID_Option"),
                   state == 1 ? QStringLiteral("ID_CHK_ENABLE_FLAT") : QStringLiteral("ID_NOCHK_ENABLE_FLAT"));
    if (state == 1)
        m_sheet.SheetOptions |= 1 << bit;
    else
        m_sheet.SheetOptions &= ~(1 << bit);
}

void dDrawView::comboChange(const QString &id)
{
    try {
        if (id == QLatin1String("ID_PatternSet")) {
            m_sheet.ChangeDefaultPattern(m_tools->Combo(id)->currentText());
        } else if (id == QLatin1String("ID_Discernment_Combo")) {
            gBukkenDiscernment = short(m_tools->Combo(id)->currentIndex());
            // Redrawn and rewritten together, so that the sheet and the status panel name the
            // property in the same way.
            RefreshDrawing();
            WriteStatusBar();
        }
    } catch (const TvError &e) {
        showCommandError(e);
    }
}

// The right button (2) with Shift, Ctrl and Alt all held, 1 + 2 + 4 = 7, toggles two tools that
// are normally hidden. It works only in view style 0.
void dDrawView::StatusBarMouseDown(int button, int shift)
{
    if (m_sheet.ViewStyle != 0 || button != 2 || (shift & 7) != 7)
        return;
    for (const char *tool : {"ID_AsSave_Menu", "ID_Debug"})
        m_tools->SetToolVisible(QString::fromLatin1(tool), !m_tools->IsToolVisible(QString::fromLatin1(tool)));
}

bool dDrawView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_status && event->type() == QEvent::MouseButtonPress) {
        const auto *e = static_cast<QMouseEvent *>(event);
        const Qt::KeyboardModifiers m = e->modifiers();
        StatusBarMouseDown(e->button() == Qt::RightButton  ? 2
                           : e->button() == Qt::LeftButton ? 1
                                                           : 4,
                           (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
                               (m.testFlag(Qt::AltModifier) ? 4 : 0));
    }
    // The press is only observed, not consumed; the status bar still receives it.
    return QDialog::eventFilter(watched, event);
}

// Returns true when the user cancelled. colour is overwritten in either case, so a caller must
// drop it after true.
bool dDrawView::PickColor(qint32 &colour, bool usePreset)
{
    cChooseColor chooser;
    chooser.SetFileName(m_sheet.Props.ColorFile);
    if (usePreset)
        chooser.SetColor(quint32(colour));
    chooser.SetFlags(3);
    const bool chosen = chooser.ShowColor(this);
    colour = qint32(chooser.Color());
    return !chosen;
}

// Returns true when there is nothing to save: the user cancelled or the chooser failed with a
// TvError, which is not shown. Both arguments are set only when the result is false.
bool dDrawView::AskSaveFileName(QString &fileName, QString &extension, bool allowAll)
{
    // The chooser leaves the process's current folder alone.
    const QString filter = allowAll ? S("JPEGファイル(*.jpg)|*.jpg|Adobe PDFファイル(*.pdf)|*.pdf|"
                                        "拡張メタファイル(*.emf)|*.emf")
                                    : S("JPEGファイル(*.jpg)|*.jpg");
    try {
        QString chosen = Prompt::Get()->ChooseSaveFile(S("ファイル名を指定してください"),
                                                       gAppPath + QStringLiteral("B_Temp/"), filter);
        if (chosen.isEmpty())
            return true;
        // A bare name becomes a JPEG: plan turns into plan.jpg, and the extension comes back
        // without its dot.
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".jpg");
        fileName = chosen;
        extension = QFileInfo(chosen).suffix();
        return false;
    } catch (const TvError &) {
        return true;
    }
}

void dDrawView::unloadKeepingProps()
{
    if (!m_open)
        return;
    // The unload resets what an opener sets every time; the caller has just set it for the coming sheet.
    const cDrawViewProps given = m_sheet.Props;
    unloadWindow();
    m_sheet.Props = given;
}

// Ends one opening and does nothing if none is open, so reject and unloadKeepingProps can both
// call it.
void dDrawView::unloadWindow()
{
    if (!m_open)
        return;
    SysLib::SaveFormPosition(this, 45);
    // An opening in place of a modeless one starts from a closed window.
    if (isVisible() && !isModal())
        hide();
    // Cleared before the question below, whose message box runs its own event loop; a further call
    // during that time returns at the top.
    m_open = false;
    if (m_settingsChanged) {
        const int answer = Prompt::MsgBox(S("色、フォントまたは表示設定が変更されています。保存しますか？"),
                                          Mb::YesNo | Mb::Question, S("図面表示"));
        // The answer is carried out before Unload, while the sheet still holds the changed
        // settings. A failure is shown, and the closing goes on.
        try {
            if (answer == Mb::Yes)
                m_sheet.SaveDisplaySettings();
            else
                m_sheet.SettleCompanyBand(true);
        } catch (const TvError &e) {
            showCommandError(e);
        }
    }
    m_settingsChanged = false;
    m_owner = nullptr;
    m_sheet.Unload();
    cDrawViewSheet::SaveBukkenDiscernment();
    // The sheet is empty by now; without this the preview would keep showing the old drawing.
    m_preview->Refresh();
}

void dDrawView::closeEvent(QCloseEvent *event)
{
    // A spontaneous event comes from the window system, as with the title bar's button, and means
    // a plain close. A close called by runCommand is not spontaneous and keeps the value set
    // there.
    if (event->spontaneous())
        m_relocate = false;
    QDialog::closeEvent(event);
}

// QDialog's handling of Esc and of the close event leads here. The unloading runs first, so the
// question about saving is answered before the modal loop in ViewDlg ends.
void dDrawView::reject()
{
    unloadWindow();
    QDialog::reject();
}
