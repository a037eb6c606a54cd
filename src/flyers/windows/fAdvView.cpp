/*
 * Draws a flyer page into a recorded document, shows it in a preview, and lets the user recolour,
 * change fonts, export, mail or print it. Document_Print is the way in: it keeps its arguments,
 * draws through m_layout or a template engine, hides the tools that do not suit the layout, then
 * shows the window or prints and closes it. The tools are known by string IDs that buildTools
 * composes and ToolClick takes apart. An edit changes a member of m_layout and calls render, which
 * repeats Document_Print with the kept arguments. Font changes to the company band go straight to
 * its file, so a copy taken beforehand lets closeEvent undo them.
 */
#include "flyers/windows/fAdvView.h"

#include "core/AppContext.h"
#include "core/FileCase.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cWaitCursor.h"
#include "data/MasterTables.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"
#include "drawings/cDrawObject.h"
#include "drawings/windows/dDrawEdit.h"
#include "flyers/cAdvTemplate.h"
#include "flyers/windows/IAdvViewOwner.h"
#include "mail/mMail.h"
#include "mail/windows/fSignChoice.h"
#include "outside/cMailOutlook.h"
#include "print/cPageRenderer.h"
#include "print/windows/cPrintPreview.h"
#include "ui/SysLibForms.h"
#include "ui/ToolBarKeys.h"
#include "ui/cChooseColor.h"
#include "ui/cToolSet.h"
#include "ui/dAboutBox.h"
#include "ui/dFontSet.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QResizeEvent>
#include <filesystem>

namespace {
// Colours are kept as decimal text; this is 0xFFFFFF, full red, green and blue.
const QString kWhite = QStringLiteral("16777215");
const QString kTitle = QStringLiteral("チラシ表示");
constexpr int kPlacement = 22;
// The order is shared by the captions in buildTools, the percentages in ToolClick and mZoomStep,
// which is the index here plus one. Reordering one list means reordering the others.
const char *const kZoomIds[] = {"ID_Zoom_Page", "ID_Zoom_Width", "ID_Zoom_150", "ID_Zoom_100",
                                "ID_Zoom_75",   "ID_Zoom_50",    "ID_Zoom_25"};
// Panels are numbered down each column and then across, so 3 is the top right and not the bottom
// left. The position in the list plus one becomes the number at the end of the tool's ID.
const char *const kPanels4[] = {"左上(&1)", "左下(&2)", "右上(&3)", "右下(&4)"};
const char *const kPanels8[] = {"左上(&1)", "左中(&2)", "左下(&3)", "中上(&4)",
                                "中中(&5)", "中下(&6)", "右上(&7)", "右中(&8)"};

QString U(const char *s)
{
    return QString::fromUtf8(s);
}

// Collects pointers to the array's own strings, from first to last inclusive, so that the group
// functions can write through them. The list must not outlive the array.
template <std::size_t N> QList<QString *> Members(std::array<QString, N> &a, int first = 0, int last = int(N) - 1)
{
    QList<QString *> out;
    for (int i = first; i <= last; ++i)
        out << &a[i];
    return out;
}
} // namespace

fAdvView::fAdvView(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(U("印刷プレビュー"));
    setObjectName(u"fAdvView"_qs);
    // Closing only hides the window; the object stays alive until its owner deletes it, so code
    // that runs after close() can still use its members.
    setAttribute(Qt::WA_DeleteOnClose, false);
    VsPreview = new cPrintPreview(this);
    VsPreview->setObjectName(u"VsPreview"_qs);
    // The preview works on the member document by pointer, so everything drawn into m_doc is what
    // the preview, the export and the printer get.
    VsPreview->SetDocument(&m_doc);
    setCentralWidget(VsPreview);
    buildTools();
    setMinimumSize(440, 400);
    SysLib::RestoreFormPosition(this, kPlacement, 440, 400);
}

fAdvView::~fAdvView() = default;

// An index outside the list is ignored; the list is never grown here.
void fAdvView::setImage(QList<cFlyerLayout::ImageChoice> &list, int i, qint32 index, const QString &name)
{
    if (i >= 0 && i < list.size())
        list[i] = {index, name};
}

// --- tools

void fAdvView::buildTools()
{
    atbMenu = new cToolSet(this);
    atbMenu->setObjectName(u"atbMenu"_qs);
    cToolSet &t = *atbMenu;
    t.AddMenu(u"ID_File"_qs, U("ﾌｧｲﾙ(&F)"));
    t.AddMenuTool(u"ID_File"_qs, u"ID_Export"_qs, U("名前を付けて保存(&E)"));
    t.AddMenuSeparator(u"ID_File"_qs);
    t.AddMenuTool(u"ID_File"_qs, u"ID_Mail"_qs, U("メール(&M)"));
    t.AddMenuSeparator(u"ID_File"_qs);
    t.AddMenuTool(u"ID_File"_qs, u"ID_Print"_qs, U("印刷(&P)"));
    t.AddMenuSeparator(u"ID_File"_qs);
    t.AddMenuTool(u"ID_File"_qs, u"ID_Close"_qs, U("戻る(&C)"));

    t.AddMenu(u"ID_Edit"_qs, U("編集(&E)"));
    const auto sub = [&t](const QString &parent, const QString &id, const QString &caption) {
        t.AddMenu(id, caption, parent);
    };
    const auto tool = [&t](const QString &menu, const QString &id, const QString &caption) {
        t.AddMenuTool(menu, id, caption);
    };
    const auto sep = [&t](const QString &menu) { t.AddMenuSeparator(menu); };
    // 2-up colours.
    sub(u"ID_Edit"_qs, u"ID_Color2_Menu"_qs, U("色編集(&H)"));
    // Composes IDs such as "ID_Color2_Price_Left". ToolClick matches the beginning and the ending
    // separately, so both halves must keep their spelling.
    for (const auto &[part, caption] : {std::pair{"Item", "種目(&I)"}, {"Price", "価格(&P)"}, {"Back", "背景(&B)"}}) {
        const QString m = u"ID_Color2_"_qs + U(part);
        sub(u"ID_Color2_Menu"_qs, m, U(caption));
        tool(m, m + u"_Both"_qs, U("両方(&B)"));
        sep(m);
        tool(m, m + u"_Left"_qs, U("左(&L)"));
        tool(m, m + u"_Right"_qs, U("右(&R)"));
        sep(m);
        tool(m, m + u"_Clear"_qs, U("クリア(&C)"));
    }
    // 4-up and 8-up colours.
    for (int n : {4, 8}) {
        const QString menu = u"ID_Color%1_Menu"_qs.arg(n);
        if (n == 8)
            sub(u"ID_Edit"_qs, menu, U("色編集(&H)"));
        else
            sub(u"ID_Edit"_qs, menu, U("色編集(&H)"));
        // For four panels the third title entry becomes "ID_Color4_Title_3". "_All" and "_Clear"
        // take the place of the number, which ToolClick then reads as 0.
        for (const auto &[part, caption] : {std::pair{"Title", "タイトル(&T)"}, {"Details", "詳細(&D)"}}) {
            const QString m = u"ID_Color%1_"_qs.arg(n) + U(part);
            sub(menu, m, U(caption));
            tool(m, m + u"_All"_qs, U("全て(&A)"));
            sep(m);
            for (int i = 1; i <= n; ++i)
                tool(m, m + u'_' + QString::number(i), U(n == 4 ? kPanels4[i - 1] : kPanels8[i - 1]));
            sep(m);
            tool(m, m + u"_Clear"_qs, U("クリア(&C)"));
        }
    }
    // Each layout has its own colour menu under the same caption; Document_Print hides the two
    // that do not belong to the page, so the user meets one.
    for (int n : {2, 4, 8}) {
        const QString menu = u"ID_Color%1_Menu"_qs.arg(n);
        if (n == 2)
            sep(menu);
        tool(menu, u"ID_Color%1_Company"_qs.arg(n), U("会社情報(&K)"));
        sep(menu);
        tool(menu, u"ID_Color%1_All"_qs.arg(n), U("一括編集(&A)"));
        sep(menu);
        tool(menu, u"ID_Color%1_Clear"_qs.arg(n), U("クリア(&C)"));
    }
    // Fonts.
    sub(u"ID_Edit"_qs, u"ID_Font_Menu"_qs, U("フォント変更(&E)"));
    sub(u"ID_Font_Menu"_qs, u"ID_Font"_qs, U("フォント(&F)"));
    sep(u"ID_Font_Menu"_qs);
    sub(u"ID_Font_Menu"_qs, u"ID_Font_Color"_qs, U("フォント色(&C)"));
    tool(u"ID_Font"_qs, u"ID_Font_Title"_qs, U("広告タイトル(&T)"));
    // The empty kind builds the typeface tools and "C" the font colour tools, giving
    // "ID_Font2_Item_All" beside "ID_Font2C_Item_All". The underscore after the digit keeps the
    // two prefixes from matching each other.
    for (const char *kind : {"", "C"}) {
        const QString parent = *kind ? u"ID_Font_Color"_qs : u"ID_Font"_qs;
        sep(parent);
        for (const auto &[part, caption] : {std::pair{"Item", "種目(&I)"}, {"Price", "価格(&P)"}}) {
            const QString m = u"ID_Font2"_qs + U(kind) + u'_' + U(part);
            sub(parent, m, U(caption));
            tool(m, m + u"_All"_qs, U("両方(&B)"));
            sep(m);
            tool(m, m + u"_Left"_qs, U("左(&L)"));
            tool(m, m + u"_Right"_qs, U("右(&R)"));
        }
        for (int n : {4, 8}) {
            sep(parent);
            const QString m = u"ID_Font%1"_qs.arg(n) + U(kind) + u"_Title"_qs;
            sub(parent, m, U("物件タイトル(&B)"));
            tool(m, m + u"_All"_qs, U("全て(&A)"));
            sep(m);
            for (int i = 1; i <= n; ++i)
                tool(m, m + u'_' + QString::number(i), U(n == 4 ? kPanels4[i - 1] : kPanels8[i - 1]));
        }
    }
    sep(u"ID_Font"_qs);
    tool(u"ID_Font"_qs, u"ID_Font_Contents"_qs, U("物件情報(&B)"));
    sep(u"ID_Font"_qs);
    tool(u"ID_Font"_qs, u"ID_Font_Company"_qs, U("会社情報(&C)"));
    sep(u"ID_Font"_qs);
    tool(u"ID_Font"_qs, u"ID_Font_All"_qs, U("一括編集(&A)"));
    // Three tools with one caption, one for each layout; here too Document_Print leaves only the
    // fitting one visible.
    for (int n : {2, 4, 8})
        tool(u"ID_Edit"_qs, u"ID_DrawSet_Company%1"_qs.arg(n), U("会社帯設定(&C)"));

    t.AddMenu(u"ID_View"_qs, U("表示(&D)"));
    sub(u"ID_View"_qs, u"ID_Zoom_Menu"_qs, U("ｽﾞｰﾑ(&Z)"));
    const char *const zoomCaptions[] = {"ﾍﾟｰｼﾞ全体(&P)", "ﾍﾟｰｼﾞ幅(&W)", "&150%", "1&00%", "&75%", "&50%", "&25%"};
    for (int i = 0; i < 7; ++i) {
        if (i == 2)
            sep(u"ID_Zoom_Menu"_qs);
        t.AddMenuTool(u"ID_Zoom_Menu"_qs, U(kZoomIds[i]), U(zoomCaptions[i]), u"zoom"_qs);
    }

    t.AddTool(u"ID_Print"_qs, QString());
    t.AddTool(u"ID_Mail"_qs, QString());
    t.AddTool(u"ID_Close"_qs, QString());
    t.AddDropDown(u"ID_Zoom_Button"_qs, U("ｽﾞｰﾑ(&Z)"), u"ID_Zoom_Menu"_qs);
    setMenuBar(t.MenuBar());
    addToolBar(atbMenu);
    ToolBarKeys::Install(atbMenu->Bars());
    // Shown pressed at the start without applying anything yet.
    {
        // Checking a tool can raise ToolClick, so the signals are held back while the first zoom
        // entry is marked.
        const QSignalBlocker block(atbMenu);
        t.SetChecked(u"ID_Zoom_Page"_qs, true);
    }
    connect(atbMenu, &cToolSet::ToolClick, this, &fAdvView::ToolClick);
}

// Tools are only ever hidden, never brought back, so a window that has drawn one layout does not
// regain the tools of another.
void fAdvView::hideTools(const QStringList &ids)
{
    for (const QString &id : ids)
        atbMenu->SetToolVisible(id, false);
}

// Tests exact IDs before the prefixes that would also match them: "ID_Zoom_Button" begins with
// "ID_Zoom_" and would otherwise be taken for a zoom level. An ID that fits no branch does
// nothing.
void fAdvView::ToolClick(const QString &id)
{
    FlyerColors &c = m_layout.mFlyerColors;
    FlyerFonts &f = m_layout.mFlyerFonts;
    const auto is = [&id](const char *x) { return id == QString::fromUtf8(x); };
    // The numbered tools: the number at the end of the ID.
    const int n = id.section(u'_', -1).toInt();
    const auto starts = [&id](const char *x) { return id.startsWith(QString::fromUtf8(x)); };

    if (is("ID_Export")) {
        const QString path = AskExportPath();
        if (!path.isEmpty())
            ExportTo(path);
        // A file dialog can move the process's working directory, so it is put back whether or not
        // a file was chosen.
        QDir::setCurrent(gAppPath);
    } else if (is("ID_Mail")) {
        MailPage();
    } else if (is("ID_Print")) {
        PrintPage();
    } else if (is("ID_Close")) {
        close();
    } else if (is("ID_Zoom_Button")) {
        StepZoom();
    } else if (starts("ID_Zoom_")) {
        // An ID missing from the table gives the index 7, one past the end, and is dropped before
        // it can index the percentages.
        const int step = int(std::find_if(std::begin(kZoomIds), std::end(kZoomIds),
                                          [&id](const char *z) { return id == QString::fromUtf8(z); }) -
                             std::begin(kZoomIds));
        if (step >= 7)
            return;
        const int percents[] = {0, 0, 150, 100, 75, 50, 25};
        // The first two entries are the whole-page and page-width modes and carry no percentage.
        // "ID_Zoom_75" is index 4, so it sets mode 0 with 75 percent and leaves mZoomStep at 5.
        SetZoom(step == 0 ? 3 : step == 1 ? 4 : 0, percents[step]);
        mZoomStep = step + 1;
    } else if (is("ID_Font_Contents")) {
        changeFont(f.Contents, id);
    } else if (is("ID_Font_Company")) {
        changeFont(f.Company, id);
    } else if (is("ID_Font_Title")) {
        changeFont(f.AdvTitle, id);
    } else if (is("ID_Font_All")) {
        changeAllFonts();
    } else if (starts("ID_Font2_Item_") || starts("ID_Font2_Price_")) {
        auto &a = starts("ID_Font2_Item_") ? f.AdvItem2_ : f.AdvPrice2_;
        if (id.endsWith(u"_All"_qs))
            changeFontGroup(Members(a));
        else
            changeFont(a[id.endsWith(u"_Left"_qs) ? 0 : 1], id);
    } else if (starts("ID_Font4_Title_") || starts("ID_Font8_Title_")) {
        // "_All" must be tested first, because its n is 0 and would give the index -1.
        // "ID_Font4_Title_3" has n = 3 and changes AdvTitle4_[2], the top right panel.
        if (starts("ID_Font4_Title_"))
            id.endsWith(u"_All"_qs) ? changeFontGroup(Members(f.AdvTitle4_)) : changeFont(f.AdvTitle4_[n - 1], id);
        else
            id.endsWith(u"_All"_qs) ? changeFontGroup(Members(f.AdvTitle9_)) : changeFont(f.AdvTitle9_[n - 1], id);
    } else if (starts("ID_Font2C_Item_") || starts("ID_Font2C_Price_")) {
        auto &a = starts("ID_Font2C_Item_") ? f.AdvItem2C_ : f.AdvPrice2C_;
        if (id.endsWith(u"_All"_qs))
            changeFontColorGroup(Members(a));
        else
            changeFontColor(a[id.endsWith(u"_Left"_qs) ? 0 : 1]);
    } else if (starts("ID_Font4C_Title_")) {
        id.endsWith(u"_All"_qs) ? changeFontColorGroup(Members(f.AdvTitle4C_)) : changeFontColor(f.AdvTitle4C_[n - 1]);
    } else if (starts("ID_Font8C_Title_")) {
        id.endsWith(u"_All"_qs) ? changeFontColorGroup(Members(f.AdvTitle9C_)) : changeFontColor(f.AdvTitle9C_[n - 1]);
    } else if (starts("ID_Color2_Item_") || starts("ID_Color2_Price_") || starts("ID_Color2_Back_")) {
        // For both sides white is passed only as a non-empty start so that the chooser opens; for
        // clearing, the empty start makes changeColors write white without asking.
        auto &a = starts("ID_Color2_Item_") ? c.Item : starts("ID_Color2_Price_") ? c.Price : c.Back;
        if (id.endsWith(u"_Left"_qs))
            changeColors({&a[0]}, a[0], true);
        else if (id.endsWith(u"_Right"_qs))
            changeColors({&a[1]}, a[1], true);
        else if (id.endsWith(u"_Both"_qs))
            changeColors(Members(a), kWhite, false);
        else if (id.endsWith(u"_Clear"_qs))
            changeColors(Members(a), QString(), false);
    } else if (is("ID_Color2_Company") || is("ID_Color4_Company") || is("ID_Color8_Company")) {
        changeCompanyColor();
    } else if (is("ID_Color2_All") || is("ID_Color2_Clear")) {
        QList<QString *> all;
        for (int i = 0; i < 2; ++i)
            all << &c.Item[i] << &c.Price[i] << &c.Back[i];
        changeColors(all << &c.Company, is("ID_Color2_All") ? kWhite : QString(), false);
    } else if (starts("ID_Color4_Title_") || starts("ID_Color4_Details_") || starts("ID_Color8_Title_") ||
               starts("ID_Color8_Details_")) {
        const bool four = starts("ID_Color4_");
        const bool title = id.contains(u"_Title_"_qs);
        if (four) {
            auto &a = title ? c.Title4_ : c.Detail4_;
            // A positive n is one panel, counted from 1. "_All" and "_Clear" both give 0, so the
            // ending then decides between asking for a colour and resetting to white.
            if (n >= 1)
                changeColors({&a[n - 1]}, a[n - 1], true);
            else
                changeColors(Members(a), id.endsWith(u"_All"_qs) ? kWhite : QString(), false);
        } else {
            auto &a = title ? c.Title : c.Detail;
            if (n >= 1)
                changeColors({&a[n - 1]}, a[n - 1], true);
            else
                changeColors(Members(a), id.endsWith(u"_All"_qs) ? kWhite : QString(), false);
        }
    } else if (is("ID_Color4_All") || is("ID_Color4_Clear") || is("ID_Color8_All") || is("ID_Color8_Clear")) {
        const bool four = starts("ID_Color4_");
        // Title and detail pointers are gathered first and the company colour added last, so one
        // choice and one redraw cover the whole page.
        QList<QString *> all;
        for (int i = 0; i < (four ? 4 : 9); ++i)
            all << (four ? &c.Title4_[i] : &c.Title[i]) << (four ? &c.Detail4_[i] : &c.Detail[i]);
        changeColors(all << &c.Company, id.endsWith(u"_All"_qs) ? kWhite : QString(), false);
    } else if (starts("ID_DrawSet_Company")) {
        // The layout's number follows "Company" itself: these IDs have no "_" before it.
        const int up = id.mid(int(qstrlen("ID_DrawSet_Company"))).toInt();
        // Turns the number of properties on the page into the band mode: 2 gives 2, 4 gives 3 and
        // 8 gives 4.
        companyBand(up == 2 ? 2 : up == 4 ? 3 : 4);
    }
}

// Steps through the seven zoom entries and wraps from 7 to 1. It only checks the next tool; the
// zoom itself is set when that raises ToolClick, which also stores the step again.
void fAdvView::StepZoom()
{
    mZoomStep = mZoomStep + 1 > 7 ? 1 : mZoomStep + 1;
    atbMenu->SetChecked(U(kZoomIds[mZoomStep - 1]), true);
}

// Modes 3 and 4 fit the page or its width and ignore percent; other modes use percent as the
// scale.
void fAdvView::SetZoom(int mode, int percent)
{
    if (mode == 3)
        VsPreview->SetZoomMode(cPrintPreview::ZoomWholePage);
    else if (mode == 4)
        VsPreview->SetZoomMode(cPrintPreview::ZoomPageWidth);
    else {
        VsPreview->SetZoomMode(cPrintPreview::ZoomPercent);
        VsPreview->SetZoom(percent);
    }
}

// --- fonts and colours

bool fAdvView::chooseFace(QString &face)
{
    // OpenDlg answers 0 for a confirmed choice and writes the typeface into face, so callers pass
    // a copy and keep the stored member until they know the result.
    dFontSet dlg(this);
    return dlg.OpenDlg(face, m_doc.FontName()) == 0;
}

// True when a colour was confirmed.
bool fAdvView::pickColor(quint32 &colour, bool preset)
{
    cChooseColor chooser;
    chooser.SetFileName(gAppPath + u"B_system/B_SysInf.ini"_qs);
    if (preset)
        chooser.SetColor(colour);
    chooser.SetFlags(3);
    const bool ok = chooser.ShowColor(this);
    // The colour is overwritten even when the dialog was cancelled, so callers must look at the
    // result before using it.
    colour = chooser.Color();
    return ok;
}

// Only ever raises the flag: setting a value back to what it was does not clear an earlier change.
void fAdvView::markChanged(const QString &before, const QString &after)
{
    if (before != after)
        mChanged = true;
}

// Gives one colour to the whole group. An empty start means no dialog and plain white; otherwise
// the chooser opens and a cancel leaves everything as it was. The preset flag decides whether the
// chooser begins at the start colour. The page is redrawn even if the same colour was picked.
void fAdvView::changeColors(const QList<QString *> &colours, const QString &start, bool preset)
{
    QString chosen = kWhite;
    if (!start.isEmpty()) {
        quint32 colour = quint32(Vb::Val(start));
        if (!pickColor(colour, preset))
            return;
        chosen = QString::number(colour);
    }
    for (QString *c : colours) {
        markChanged(*c, chosen);
        *c = chosen;
    }
    renderAfterColorChange();
}

void fAdvView::changeCompanyColor()
{
    // An empty company colour is replaced by "0" for the start, because changeColors would skip
    // the dialog on an empty one.
    QString &company = m_layout.mFlyerColors.Company;
    changeColors({&company}, company.isEmpty() ? u"0"_qs : company, true);
}

// Works on a copy of the typeface, so a cancel or the same name in another letter case leaves the
// member, the change flag and the page alone.
void fAdvView::changeFont(QString &member, const QString &toolId)
{
    QString face = member;
    if (!chooseFace(face) || face.compare(member, Qt::CaseInsensitive) == 0)
        return;
    mChanged = true;
    member = face;
    // The company band is drawn from its own file, so its text objects must be rewritten before
    // the page is drawn again.
    if (toolId == u"ID_Font_Company"_qs)
        SetBandFontFace(face);
    render();
}

void fAdvView::changeFontGroup(const QList<QString *> &faces)
{
    QString face = *faces.first();
    if (!chooseFace(face))
        return;
    // Compares the choice with the whole group, not just with the first face that was offered. In
    // a mixed group, confirming the offered face therefore still brings the others into line.
    if (std::all_of(faces.begin(), faces.end(),
                    [&face](const QString *f) { return f->compare(face, Qt::CaseInsensitive) == 0; }))
        return;
    mChanged = true;
    for (QString *f : faces)
        *f = face;
    render();
}

void fAdvView::changeAllFonts()
{
    // Collects the typefaces that the current layout uses: items and prices for frame type 1, the
    // page title and the panel titles for types 2 and 3, and below that the contents and company
    // faces for all of them. The first item or panel title is what the dialog offers.
    FlyerFonts &f = m_layout.mFlyerFonts;
    QList<QString *> group;
    if (mFrameType == 1)
        group = Members(f.AdvItem2_) + Members(f.AdvPrice2_);
    else if (mFrameType == 2)
        group = QList<QString *>{&f.AdvTitle} + Members(f.AdvTitle4_);
    else if (mFrameType == 3)
        group = QList<QString *>{&f.AdvTitle} + Members(f.AdvTitle9_);
    QString face = mFrameType == 1 ? f.AdvItem2_[0] : mFrameType == 2 ? f.AdvTitle4_[0] : f.AdvTitle9_[0];
    if (!chooseFace(face))
        return;
    group << &f.Contents << &f.Company;
    if (std::all_of(group.begin(), group.end(),
                    [&face](const QString *x) { return x->compare(face, Qt::CaseInsensitive) == 0; }))
        return;
    mChanged = true;
    for (QString *x : group)
        *x = face;
    SetBandFontFace(face);
    render();
}

void fAdvView::changeFontColor(QString &member)
{
    quint32 colour = quint32(Vb::Val(member));
    // Compares as numbers, so a stored text that is written differently but has the same value
    // does not count as a change.
    if (!pickColor(colour, true) || double(colour) == Vb::Val(member))
        return;
    mChanged = true;
    member = QString::number(colour);
    renderAfterColorChange();
}

// Always offers colour 0 at the start, since the group may hold different colours, and stops
// without a redraw when the whole group already has the chosen one.
void fAdvView::changeFontColorGroup(const QList<QString *> &colours)
{
    quint32 colour = 0;
    if (!pickColor(colour, true))
        return;
    const QString text = QString::number(colour);
    if (std::all_of(colours.begin(), colours.end(), [&](const QString *c) { return Vb::Val(*c) == double(colour); }))
        return;
    mChanged = true;
    for (QString *c : colours)
        *c = text;
    renderAfterColorChange();
}

void fAdvView::render()
{
    // The last two arguments are 1, so that the window is shown and not printed and closed, and 0,
    // so that the saved copy of the band file is not replaced by one that already has edits in it.
    Document_Print(mFrameType, mCategoryType, mContents, mTitleCaption, mDeadlineDate, mPrintDate, 1, 0);
}

// The notice stays up while the page is drawn. Document_Print catches a TvError itself, so such a
// failure still reaches the line that closes the notice.
void fAdvView::renderAfterColorChange()
{
    dAboutBox::ShowWindow(U("色を変更中．．．しばらくお待ちください"), U("色編集"), 3);
    mShellTv::WaitSeconds(0.1f);
    render();
    dAboutBox::CloseWindow();
}

// --- the company band

void fAdvView::editBand(int mode)
{
    dDrawEdit::EditCompanyBand(mode, gAppPath + u"B_system/B_SysCfg"_qs + AppContext::SelectNumber() + u".ini"_qs,
                               gAppPath + u"B_system/B_SysInf.ini"_qs, false, *m_keepAspect);
}

// Lets the user edit the band and then draws the page directly, without going through
// Document_Print. It therefore relies on the arguments and the database opened by an earlier
// Document_Print.
void fAdvView::companyBand(int mode)
{
    editBand(mode);
    StartFlyerDocument();
    if (mode == 2)
        m_layout.Draw2UpPage(mCategoryType, mContents, mDeadlineDate);
    else if (mode == 3)
        m_layout.Draw4UpPage(mCategoryType, mContents, mTitleCaption, mDeadlineDate, mPrintDate);
    else
        m_layout.Draw8UpPage(mCategoryType, mContents, mTitleCaption, mDeadlineDate, mPrintDate);
    EndFlyerDocument();
}

void fAdvView::SetBandFontFace(const QString &face)
{
    // No band file is set for a template page, and a missing file is left alone, so in both cases
    // the typeface change stays with the layout's members.
    if (mBandFile.isEmpty() || !QFileInfo(mBandFile).isFile())
        return;
    Err::Catch(
        [&] {
            cDrawObject band;
            band.SetFileName(mBandFile);
            band.ReadDrawFile(false);
            // The band's items count from 1. Only objects of type 1 take the typeface, which they
            // keep in their path property; a null item is passed over.
            for (qint32 i = 1; i <= band.Count(); ++i)
                if (const auto item = band.Item(i); item && item->ObjectType() == 1)
                    item->SetPath(face);
            band.WriteDrawFile();
        },
        [](const TvError &e) { Prompt::MsgBox(Err::InfoText(e), Mb::Critical, U("エラー情報")); });
}

// --- the page

void fAdvView::StartFlyerDocument()
{
    // Paper, orientation and margins are set before StartDoc, ahead of any drawing. A caller must
    // finish with EndFlyerDocument, or the document stays open.
    m_doc.SetPaperSize(9);
    m_doc.SetOrientation(1);
    m_doc.SetSinglePage(true);
    SetupPageMargins();
    m_doc.StartDoc();
}

void fAdvView::EndFlyerDocument()
{
    SetupPageMargins();
    m_doc.EndDoc();
}

void fAdvView::LoadIconFlags()
{
    // The two conditions together give exactly the kinds 0 to 4, whatever the length of the table.
    // A kind without rows keeps the flags it had.
    for (int k = 0; k < qMax(5, int(gKindTable.size()) - 1) && k < 5; ++k) {
        QList<std::pair<qint32, cFlyerLayout::IconFlag>> rows;
        for (const MasterItem &item : mShellTv::ReadTokusyokuRows(k))
            rows.append({qint32(item.No), {item.名称, item.表示}});
        if (rows.isEmpty())
            continue;
        // One entry more than there are rows lets numbers that start at 1 index the list directly:
        // three rows give the indexes 0 to 3, and a row numbered 5 is dropped.
        QList<cFlyerLayout::IconFlag> flags(rows.size() + 1);
        // A number beyond the list is left out.
        for (const auto &[no, flag] : rows)
            if (no >= 0 && no < flags.size())
                flags[no] = flag;
        m_layout.mIconFlags[k] = flags;
    }
}

// Draws through the engine that was handed over, or through a temporary one that lives only for
// this call. The engine is given this window's document to draw into.
void fAdvView::DrawTemplatePage()
{
    std::unique_ptr<cAdvTemplate> own;
    cAdvTemplate *engine = mAdvTemplate;
    if (!engine) {
        own = std::make_unique<cAdvTemplate>();
        engine = own.get();
    }
    engine->VsPreview = &m_doc;
    engine->FrameType = mFrameType;
    engine->DeadlineDate = mDeadlineDate;
    engine->SelectMode = 0;
    engine->ReloadBackImage();
    engine->DocumentByTemplateEx();
    // The engine belongs to someone else, so the pointer is dropped after one drawing; a later
    // call makes its own engine.
    mAdvTemplate = nullptr;
}

void fAdvView::Document_Print(qint32 frameType, qint32 categoryType, const QStringList &contents,
                              const QString &titleCaption, const QString &deadlineDate, qint16 printDate,
                              qint16 printType, qint16 viewFlg)
{
    cWaitCursor wait;
    // Kept so that render and companyBand can draw the same page again after an edit without
    // asking the caller.
    mFrameType = frameType;
    mCategoryType = categoryType;
    mContents = contents;
    mTitleCaption = titleCaption;
    mDeadlineDate = deadlineDate;
    mPrintDate = printDate;
    // Frame types 1 to 3 become view modes 0 to 2; with another type the mode stays as it was.
    if (frameType >= 1 && frameType <= 3)
        ViewMode = frameType - 1;
    // A database or layout error leaves an empty page and says so.
    const bool drawn = Err::Catch(
        [&] {
            LoadIconFlags();
            m_layout.OpenDatabase();
            // The template path leaves the lambda here, skipping the layout drawing and the band
            // files, but still goes on to the refresh and to showing or printing below.
            if (mTemplateMode != 0) {
                hideTools({u"ID_Font_Menu"_qs, u"ID_Color2_Menu"_qs, u"ID_Color4_Menu"_qs, u"ID_Color8_Menu"_qs,
                           u"ID_Edit"_qs});
                DrawTemplatePage();
                return;
            }
            StartFlyerDocument();
            const QString draw = gAppPath + u"B_Draw/"_qs;
            if (frameType == 1) {
                m_layout.Draw2UpPage(categoryType, contents, deadlineDate);
                hideTools({u"ID_Color4_Menu"_qs, u"ID_Color8_Menu"_qs, u"ID_Font_Title"_qs, u"ID_Font4_Title"_qs,
                           u"ID_Font4C_Title"_qs, u"ID_Font8_Title"_qs, u"ID_Font8C_Title"_qs,
                           u"ID_DrawSet_Company4"_qs, u"ID_DrawSet_Company8"_qs});
                mBandFile = draw + u"DrawADV2.dcf"_qs;
            } else if (frameType == 2) {
                m_layout.Draw4UpPage(categoryType, contents, titleCaption, deadlineDate, printDate);
                hideTools({u"ID_Color2_Menu"_qs, u"ID_Color8_Menu"_qs, u"ID_Font2_Item"_qs, u"ID_Font2_Price"_qs,
                           u"ID_Font2C_Item"_qs, u"ID_Font2C_Price"_qs, u"ID_Font8_Title"_qs, u"ID_Font8C_Title"_qs,
                           u"ID_DrawSet_Company2"_qs, u"ID_DrawSet_Company8"_qs});
                mBandFile = draw + u"DrawADV4.dcf"_qs;
            } else if (frameType == 3) {
                m_layout.Draw8UpPage(categoryType, contents, titleCaption, deadlineDate, printDate);
                hideTools({u"ID_Color2_Menu"_qs, u"ID_Color4_Menu"_qs, u"ID_Font2_Item"_qs, u"ID_Font2_Price"_qs,
                           u"ID_Font2C_Item"_qs, u"ID_Font2C_Price"_qs, u"ID_Font4_Title"_qs, u"ID_Font4C_Title"_qs,
                           u"ID_DrawSet_Company2"_qs, u"ID_DrawSet_Company4"_qs});
                mBandFile = draw + u"DrawADV8.dcf"_qs;
            }
            mBandWorkFile = draw + u"dmy.txt"_qs;
            // Copies the band as it was before editing, for restoreBand to use. QFile::copy
            // refuses an existing target, so the old copy is removed first.
            if (viewFlg == -1 && !mBandFile.isEmpty() && QFileInfo(mBandFile).isFile()) {
                QFile::remove(mBandWorkFile);
                QFile::copy(mBandFile, mBandWorkFile);
            }
            EndFlyerDocument();
        },
        [this](const TvError &e) {
            m_doc.StartDoc();
            m_doc.EndDoc();
            Prompt::MsgBox(u"ErrNo："_qs + QString::number(e.Number()) + u"\r\nErrDescription："_qs + e.Description(),
                           Mb::Critical, U("エラー情報"));
        });
    (void)drawn;
    VsPreview->Refresh();
    // The wait cursor ends here, before the print dialog can appear.
    wait.Release();
    // Any value but zero shows the window and returns. Zero prints at once and closes, which also
    // runs closeEvent and brings the owner's window back.
    if (printType != 0) {
        show();
        return;
    }
    printDocument();
    close();
}

// --- export, mail, print

QString fAdvView::AskExportPath()
{
    const QString dir = mExportFolder.isEmpty() ? gAppPath + u"B_Temp/"_qs : mExportFolder;
    QString path = Prompt::Get()->ChooseSaveFile(
        U("ファイル名を指定してください"), dir,
        U("JPEGファイル(*.jpg)|*.jpg|Adobe PDFファイル(*.pdf)|*.pdf|拡張メタファイル(*.emf)|*.emf"));
    // A name typed without an extension takes the chooser's first type.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += u".jpg"_qs;
    // Keeps the folder with its final slash: "C:/a/b.jpg" leaves "C:/a/". A cancelled dialog does
    // not touch the remembered folder.
    if (!path.isEmpty())
        mExportFolder = path.left(path.lastIndexOf(u'/') + 1);
    return path;
}

bool fAdvView::saveJpeg(const QString &path)
{
    return cPageRenderer::ExportJpeg(m_doc, 0, path);
}

// The format follows the suffix, whatever its letter case.
bool fAdvView::ExportTo(const QString &path)
{
    // The JPEG and EMF exports are given page index 0, the PDF export takes the document as a
    // whole.
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool ok = false;
    if (suffix == u"jpg"_qs)
        ok = saveJpeg(path);
    else if (suffix == u"pdf"_qs)
        ok = cPageRenderer::ExportPdf(m_doc, path);
    else if (suffix == u"emf"_qs)
        ok = cPageRenderer::ExportEmf(m_doc, 0, path);
    else {
        Prompt::MsgBox(U("JPEG、PDF、EMFのいずれかの形式で保存してください。"), Mb::Exclamation, kTitle);
        return false;
    }
    if (!ok) {
        // A failed export may have left part of a file behind, so it is removed before the
        // message. An unknown suffix returns earlier and leaves an existing file alone.
        QFile::remove(path);
        Prompt::MsgBox(U("ファイルを保存できませんでした。"), Mb::Exclamation, kTitle);
    }
    return ok;
}

bool fAdvView::chooseMailText(QString &subject, QString &body)
{
    fSignChoice chooser(this);
    return mMail::ChooseTemplateAndSign(chooser, 1, 1, subject, body, QString(), QString(), 0, false, -1, -1);
}

bool fAdvView::sendMail(cMailOutlook &mail)
{
    return mail.Send();
}

QString fAdvView::MailAttachmentPath(int frameType)
{
    // The frame type picks the full-width digit: 1 gives ２, 2 gives ４ and 3 gives ８. Values
    // outside 0 to 3 are brought to the nearest end, so the index always fits. The folder carries
    // the computer's name, which keeps machines with a common gAppPath apart.
    const char16_t digits[] = u"１２４８";
    return gAppPath + u"B_Temp/"_qs + gComputerName + u"/チラシ"_qs + QChar(digits[qBound(0, frameType, 3)]) +
           u".jpg"_qs;
}

// The old attachment goes first, so a page that cannot be written is never sent as an earlier one.
void fAdvView::MailPage()
{
    cWaitCursor wait;
    const QString path = MailAttachmentPath(int(mFrameType));
    QFile::remove(path);
    // The folder for this computer may not exist yet, and mkpath creates the missing levels and
    // accepts those already there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!saveJpeg(path)) {
        QFile::remove(path);
        wait.Release();
        Prompt::MsgBox(U("画像の変換に失敗しました"), Mb::Exclamation, U("メール送信"));
        return;
    }
    QString subject, body;
    // An error while choosing the text is shown but does not stop the mail, which then goes on
    // with the subject and body as they stand.
    Err::Catch([&] { chooseMailText(subject, body); },
               [](const TvError &e) { Prompt::MsgBox(Err::InfoText(e), Mb::Critical, U("エラー情報")); });
    // Other modes create no mail, though the attachment has been written by then.
    if (gOutlookMode == 0 || gOutlookMode == 1) {
        Err::Catch(
            [&] {
                cMailOutlook mail;
                mail.SetSubject(subject);
                mail.SetBodyType(0);
                mail.SetBody(body);
                mail.AddAttachment(QString(), path);
                mail.SetOutlookType(gOutlookMode);
                sendMail(mail);
            },
            [](const TvError &e) {
                // Error 32001 ends the sending without a message; other error numbers are shown to
                // the user.
                if (e.Number() != 32001)
                    Prompt::MsgBox(U("メール送信エラー") + u"\r\nErrNo : "_qs + QString::number(e.Number()) + u' ' +
                                       e.Description(),
                                   Mb::Critical, U("メール送信"));
            });
    }
    QDir::setCurrent(gAppPath);
}

// Printed from the recorded document through the print dialog, then closed whatever the dialog answered.
void fAdvView::PrintPage()
{
    printDocument();
    close();
}

bool fAdvView::printDocument()
{
    // The flyer page's own name, as its mail attachment is named.
    m_doc.SetDocName(QFileInfo(MailAttachmentPath(int(mFrameType))).completeBaseName());
    return m_doc.PrintDoc(true, this);
}

// --- closing

bool fAdvView::replaceFile(const QString &from, const QString &to)
{
    // std::filesystem::rename replaces an existing target, which QFile::rename refuses to do. The
    // error code form reports a failure through the result instead of throwing.
    std::error_code ec;
    std::filesystem::rename(from.toStdString(), to.toStdString(), ec);
    return !ec;
}

// The band goes back through a temporary copy renamed into place, so a failure leaves both files.
bool fAdvView::restoreBand()
{
    // With either file missing there is nothing to put back, and that counts as success.
    if (!QFileInfo(mBandWorkFile).isFile() || !QFileInfo(mBandFile).isFile())
        return true;
    const QString temp = mBandFile + u".tmp"_qs;
    // A leftover from an earlier attempt would make the copy below fail.
    QFile::remove(temp);
    if (!QFile::copy(mBandWorkFile, temp) || !replaceFile(temp, mBandFile)) {
        QFile::remove(temp);
        return false;
    }
    // The saved copy is removed only after the rename has succeeded, so a failed attempt can still
    // be repeated from it.
    QFile::remove(mBandWorkFile);
    return true;
}

void fAdvView::closeEvent(QCloseEvent *event)
{
    // Colours and typefaces live in m_layout and are lost unless WriteParameter stores them. The
    // band file has already been rewritten by then, so refusing to save means restoring it.
    if (mChanged) {
        const int answer =
            Prompt::MsgBox(U("色またはフォントが変更されています。保存しますか？"), Mb::YesNo | Mb::Question, kTitle);
        if (answer == Mb::Yes)
            m_layout.WriteParameter();
        else
            restoreBand();
    }
    // Cleared so that closing the same window object again does not ask a second time.
    mChanged = false;
    SysLib::SaveFormPosition(this, kPlacement);
    // Assigning an empty database lets go of the one that the layout held; Document_Print opens it
    // again for the next page.
    m_layout.mDatabase = cDatabase();
    // The window closes whatever was answered; the question offers no way to stay. The owner is
    // told last, after the placement and the files are settled, and a window without an owner
    // skips that step.
    event->accept();
    if (m_owner)
        m_owner->ShowPrintWindow();
}

void fAdvView::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
}
