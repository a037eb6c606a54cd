#include "drawings/windows/dDrawView.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/RecordFields.h"
#include "data/cImageObject.h"
#include "drawings/IDrawViewOwner.h"
#include "print/cPrintPreview.h"
#include "ui/cChooseColor.h"
#include "ui/cToolSet.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
IDrawViewSession *&session()
{
    static IDrawViewSession *s = nullptr;
    return s;
}

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The picture-choice tools: name and image slot, in menu order.
struct SelectTool
{
    const char *name;
    int slot;
};
QList<SelectTool> selectTools()
{
    static QList<SelectTool> tools;
    static QList<QByteArray> names;
    if (tools.isEmpty()) {
        const auto add = [](const QByteArray &name, int slot) {
            names << name;
            tools.append({nullptr, slot});
        };
        add("Madori1", 1);
        add("Madori2", 2);
        add("Madori3", 11);
        add("Madori4", 12);
        for (int n = 1; n <= 20; ++n)
            add("Photo" + QByteArray::number(n), n <= 5 ? n + 3 : n + 7);
        add("Map", 9);
        for (qsizetype i = 0; i < tools.size(); ++i)
            tools[i].name = names[i].constData();
    }
    return tools;
}

QString selectCaption(const QString &name)
{
    if (name.startsWith(QLatin1String("Madori")))
        return S("間取") + name.mid(6);
    if (name.startsWith(QLatin1String("Photo")))
        return S("写真") + name.mid(5);
    return S("地図");
}

struct ZoomStep
{
    const char *id;
    cPrintPreview::ZoomMode mode;
    int percent;
    const char *status;
};
const ZoomStep kZoom[] = {
    {"ID_Zoom_Page", cPrintPreview::ZoomWholePage, 0, "ﾍﾟｰｼﾞ全体"},
    {"ID_Zoom_Width", cPrintPreview::ZoomPageWidth, 0, "ﾍﾟｰｼﾞ幅"},
    {"ID_Zoom_150", cPrintPreview::ZoomPercent, 150, "150% "},
    {"ID_Zoom_100", cPrintPreview::ZoomPercent, 100, "100% "},
    {"ID_Zoom_75", cPrintPreview::ZoomPercent, 75, "75% "},
    {"ID_Zoom_50", cPrintPreview::ZoomPercent, 50, "50% "},
    {"ID_Zoom_25", cPrintPreview::ZoomPercent, 25, "25% "},
};
} // namespace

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
    m_preview->SetDocument(&m_sheet.Page());
    layout->addWidget(m_preview, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    for (const char *panel : {"SB_ID_Number", "SB_ID_Draw", "SB_ID_Page", "SB_ID_Zoom"}) {
        auto *label = new QLabel(m_status);
        label->setObjectName(QString::fromLatin1(panel));
        m_status->addWidget(label, QByteArrayView(panel) == "SB_ID_Draw" ? 1 : 0);
        m_panels.insert(QString::fromLatin1(panel), label);
    }
    layout->addWidget(m_status);
    connect(m_tools, &cToolSet::ToolClick, this, &dDrawView::toolClick);
    connect(m_preview, &cPrintPreview::ZoomChanged, this, [this](int percent) {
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

dDrawView &dDrawView::Program()
{
    static dDrawView *viewer = nullptr;
    if (!viewer) {
        viewer = new dDrawView();
        // The viewer lives as long as the program's windows.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete viewer;
            viewer = nullptr;
        });
    }
    return *viewer;
}

void dDrawView::SetSession(IDrawViewSession *s)
{
    session() = s;
}

QIcon dDrawView::Picture(const QString &resource)
{
    if (resource == QLatin1String("ID_NOTHING_IMAGE"))
        return QIcon(QPixmap::fromImage(cDrawViewSheet::NothingImage()));
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const bool disabled = resource == QLatin1String("ID_CHK_DISABLE_FLAT");
    const bool checked = resource != QLatin1String("ID_NOCHK_ENABLE_FLAT");
    p.setPen(QPen(disabled ? QColor(150, 150, 150) : QColor(60, 60, 60), 1));
    p.setBrush(disabled ? QColor(230, 230, 230) : Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    if (checked) {
        p.setPen(QPen(disabled ? QColor(140, 140, 140) : QColor(0, 0, 0), 2));
        p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(12, 4.5)}));
    }
    return QIcon(QPixmap::fromImage(image));
}

void dDrawView::setPicture(const QString &id, const QString &resource)
{
    m_tools->SetPicture(id, Picture(resource));
    m_pictures.insert(id, resource);
}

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
        for (const SelectTool &s : selectTools())
            t.AddMenuTool(menu, QStringLiteral("ID_Select_%1_%2").arg(QLatin1String(s.name)).arg(k),
                          selectCaption(QLatin1String(s.name)), menu);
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
    const QLabel *l = m_panels.value(panel);
    return l ? l->text() : QString();
}

bool dDrawView::ViewDlg(int styles, int types, IDrawViewOwner *owner)
{
    if (m_open)
        unloadWindow();
    m_owner = owner;
    m_relocate = false;
    m_sheet.ViewStyle = styles;
    if (!m_sheet.Load(types)) {
        m_sheet.Unload();
        return false;
    }
    m_open = true;
    if (!m_sheet.Props.Creatflg && owner && owner->IsPropertyMaster())
        m_sheet.CheckDrawingRecord(owner);
    m_sheet.ReadImagePublishFlags();
    if (gBCodeMode == 0)
        gBukkenDiscernment = 0;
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
    if (styles != 0 && styles != 2) {
        // Kept above the other windows where the window system allows it (X11; Wayland ignores the hint).
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        setWindowModality(Qt::NonModal);
        if (isMinimized())
            showNormal();
        show();
        raise();
        activateWindow();
        return false;
    }
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    QApplication::restoreOverrideCursor();
    exec();
    return m_relocate;
}

QString dDrawView::ConvJPEG(int types, qint32 widthPixel, qint32 heightPixel, bool convPdf)
{
    if (m_open)
        unloadWindow();
    return m_sheet.ConvJPEG(types, widthPixel, heightPixel, convPdf);
}

QString dDrawView::SaveDoc(int types, const QString &fileName)
{
    if (m_open)
        unloadWindow();
    return m_sheet.SaveDoc(types, fileName);
}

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
    const bool propertyOnly = session() && session()->CheckBukkenOnlyAuthority();
    t.SetToolEnabled(QStringLiteral("ID_AsSave"), !propertyOnly);
    t.SetToolEnabled(QStringLiteral("ID_Mail"), !propertyOnly);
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

void dDrawView::FillPatternList()
{
    QComboBox *combo = m_tools->Combo(QStringLiteral("ID_PatternSet"));
    combo->clear();
    cDatabase &db = m_sheet.Database();
    const QVariant kind =
        db.Scalar(QStringLiteral("SELECT 種別 FROM B_物件 WHERE  物件番号=?"), {m_sheet.Props.Number});
    m_sheet.PatternSyubetu = qint32(RecordFields::NumberOf(kind));
    int selected = -1;
    for (cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 図面マスタ WHERE マスタ=0 AND 種別=?"),
                                          {m_sheet.PatternSyubetu});
         !rs.Eof(); rs.MoveNext()) {
        combo->addItem(rs.Text(QStringLiteral("パターン名")));
        if (RecordFields::NumberOf(rs.Field(QStringLiteral("既定"))) != 0)
            selected = combo->count() - 1;
    }
    combo->setCurrentIndex(selected);
}

void dDrawView::RefreshDeadlineTools()
{
    const bool shown = m_sheet.Renderer() && (m_sheet.Renderer()->Extend() & 4) != 0;
    m_tools->Edit(QStringLiteral("ID_Deadline"))->setText(m_sheet.Props.DeadlineDate);
    m_tools->SetToolVisible(QStringLiteral("ID_Deadline"), shown);
    m_tools->SetToolVisible(QStringLiteral("ID_Deadline_Label"), shown);
}

void dDrawView::RefreshFeeOptionTool()
{
    if (!m_sheet.Props.Edition.isEmpty() || !m_sheet.Renderer())
        return;
    m_tools->SetToolEnabled(QStringLiteral("ID_Option_Fee"), (m_sheet.Renderer()->Extend() & 2) != 0);
}

void dDrawView::RefreshEasySelectMenus()
{
    for (int k = 1; k <= 2; ++k) {
        const qint32 slot = k == 1 ? m_sheet.EasySelect1 : m_sheet.EasySelect2;
        for (const SelectTool &s : selectTools())
            if (s.slot == slot) {
                // A slot outside the menus leaves the menu unchecked.
                m_tools->Tool(QStringLiteral("ID_Select_%1_%2").arg(QLatin1String(s.name)).arg(k))->setChecked(true);
                break;
            }
    }
}

void dDrawView::WriteStatusBar()
{
    const cDrawViewProps &p = m_sheet.Props;
    m_panels.value(QStringLiteral("SB_ID_Number"))
        ->setText(gBukkenDiscernment == 1 ? S("物件ｺｰﾄﾞ : ") + p.DispCode
                                          : S("物件番号 : ") + QString::number(p.Number));
    m_panels.value(QStringLiteral("SB_ID_Draw"))
        ->setText(S("図面ﾌｧｲﾙ : ") + cImageObject::Program().DrawName(p.Number));
}

void dDrawView::RefreshDrawing()
{
    m_preview->setVisible(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore
    {
        dDrawView &w;
        ~Restore()
        {
            QApplication::restoreOverrideCursor();
            w.m_preview->Refresh();
            w.m_preview->setVisible(true);
        }
    } restore{*this};
    m_sheet.DrawSheet();
}

void dDrawView::setZoom(int step)
{
    const ZoomStep &z = kZoom[step - 1];
    m_zoomStep = step;
    m_preview->SetZoomMode(z.mode);
    if (z.mode == cPrintPreview::ZoomPercent)
        m_preview->SetZoom(z.percent);
    m_panels.value(QStringLiteral("SB_ID_Zoom"))->setText(S(z.status));
}

void dDrawView::toolClick(const QString &id)
{
    if (id == QLatin1String("ID_Print")) {
        m_sheet.Page().PrintDoc(true, this);
    } else if (id == QLatin1String("ID_Close")) {
        m_relocate = false;
        close();
    } else if (id == QLatin1String("ID_Zoom_Button")) {
        const int next = m_zoomStep + 1 > 7 ? 1 : m_zoomStep + 1;
        m_tools->SetChecked(QString::fromLatin1(kZoom[next - 1].id), true);
    } else if (id.startsWith(QLatin1String("ID_Zoom_"))) {
        for (int step = 1; step <= 7; ++step)
            if (id == QLatin1String(kZoom[step - 1].id))
                setZoom(step);
    } else if (id == QLatin1String("ID_Refresh")) {
        try {
            RefreshDrawing();
        } catch (const TvError &e) {
            Prompt::MsgBox(QStringLiteral("エラー番号：%1\r\nエラー詳細：%2").arg(e.Number()).arg(e.Description()),
                           Mb::Exclamation, windowTitle());
        }
    }
}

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
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".jpg");
        fileName = chosen;
        extension = QFileInfo(chosen).suffix();
        return false;
    } catch (const TvError &) {
        return true;
    }
}

void dDrawView::unloadWindow()
{
    // An opening in place of a modeless one starts from a closed window.
    if (isVisible() && !isModal())
        hide();
    m_open = false;
    m_owner = nullptr;
    m_sheet.Unload();
    m_preview->Refresh();
}

void dDrawView::closeEvent(QCloseEvent *event)
{
    if (event->spontaneous())
        m_relocate = false;
    QDialog::closeEvent(event);
}

void dDrawView::reject()
{
    unloadWindow();
    QDialog::reject();
}
