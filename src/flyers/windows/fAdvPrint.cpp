/*
 * Runs the window where an operator fills a flyer with properties and sends the page to a view for
 * printing. mBukkenSQL builds the query and DBQuery_Search fills the grid from it; a number typed
 * in a box goes through ReadComaBukken and a grid row through ListDoubleClick. Both read the
 * record again, mark the box with a "kind,number" tag and draw into a picture or hand the record
 * to the template, and PageContents later collects the tags for the view. mSyubetu ties category,
 * kind box, sort settings and grid layout together, while several flags stop handlers from
 * answering changes the code makes itself. Form_Load must follow the constructor, and Form_Unload
 * ends the use of the template.
 */
#include "flyers/windows/fAdvPrint.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/FileCase.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/VbCompat.h"
#include "core/WindowIds.h"
#include "core/cLogger.h"
#include "data/MasterTables.h"
#include "data/cImageObject.h"
#include "data/cPagedQuery.h"
#include "data/mLogData.h"
#include "data/mPagedList.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"
#include "data/mShellTvText.h"
#include "flyers/cAdvTemplate.h"
#include "flyers/mAdvPrint.h"
#include "flyers/windows/AdvPrintPlaces.h"
#include "flyers/windows/cAdvComaPainter.h"
#include "flyers/windows/cAdvPrintPanes.h"
#include "flyers/windows/cAdvSelectionFiles.h"
#include "flyers/windows/fAdvColor.h"
#include "flyers/windows/fAdvIconEx.h"
#include "flyers/windows/fAdvView.h"
#include "print/cPrintDoc.h"
#include "print/windows/cPrintPreview.h"
#include "property/cEstStore.h"
#include "ui/ButtonKeys.h"
#include "ui/cDisabledWindow.h"
#include "ui/cGridView.h"
#include "ui/cTabOrder.h"
#include "ui/dSortChgEx.h"
#include "ui/mAlignMenu.h"
#include "ui/mShellTvControls.h"
#include "ui/mVSFlex.h"
#include "ui/mWin32ApiWidgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>

namespace {
const QString kCaption = AdvPlaces::kAdvCaption;
const QString kReadTitle = QStringLiteral("物件情報読込み");
const QString kEditTitle = QStringLiteral("チラシ印刷編集");
// One string serves as the record's column name, the grid's column key and the query's default
// sort item, so the three places must go on agreeing on it.
const QString kKey = AdvPlaces::kNumberColumn;
// The window's id, unique in the process and between its window classes.
qint32 NewHandle()
{
    return WindowIds::Take();
}
} // namespace

using namespace AdvPlaces;

// ---------------------------------------------------------------------------------------------------------------
// Frame and state

fAdvPrint::fAdvPrint(QWidget *parent) : QWidget(parent, Qt::Window), m_handle(NewHandle())
{
    // Closing deletes the object, so no pointer to this window may be kept past its close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("fAdvPrint"));
    setWindowTitle(kCaption);
    // The documents must exist before Form_Load gives the previews plain pointers to them. The
    // window keeps ownership, and the previews only borrow.
    for (auto &d : m_docs)
        d = std::make_unique<cPrintDoc>();
    build();
    // Enter presses the focused button, as Space does.
    ButtonKeys::FocusOnly(this);
}

fAdvPrint::~fAdvPrint()
{
    // The id is given back when the object dies and not at unload, so the file name SearchFilePath
    // builds from it stays this window's own for as long as the object lives.
    WindowIds::Release(m_handle);
}

// The loading step is kept apart from the constructor: the constructor only builds the controls,
// and everything that reads settings, queries data or shows the window waits for Form_Load.
template <> bool cSingleWindow<fAdvPrint>::Load(fAdvPrint &w)
{
    w.Form_Load();
    return true;
}

QString fAdvPrint::SearchFilePath() const
{
    // The name joins the computer name and the window id, so two computers sharing the program
    // folder, or two open windows, do not share search conditions. Computer "PC-A" with id 7 gives
    // "PC-A7EstSrchItems.ini".
    return gAppPath + QStringLiteral("B_system/") + gComputerName + QString::number(m_handle) +
           QStringLiteral("EstSrchItems.ini");
}

void fAdvPrint::build()
{
    cAdvPrintPanes::Build(this);
}

// This and the next accessors find a control by an object name composed from group and index. The
// names given when the controls are built must follow the same pattern, and eventFilter relies on
// the same prefixes to recognise a box.
QLineEdit *fAdvPrint::Box(int group, int place) const
{
    return W<QLineEdit>(Indexed(u"txtBukken"_qs + QString::number(group), place));
}
QLineEdit *fAdvPrint::BoxEx(int t, int index) const
{
    return W<QLineEdit>(Indexed(u"txtBukkenEx"_qs + QString::number(kFrames[t]), index));
}
cComaPicture *fAdvPrint::Picture(int group, int place) const
{
    return W<cComaPicture>(Indexed(u"picGazou"_qs + QString::number(group), place));
}
QComboBox *fAdvPrint::ImageSelect(int group, int place, bool second) const
{
    // Places of group 9 have one image choice, so asking for the second gives null. Loops over
    // both choices test the pointer for this reason.
    if (group == 9)
        return second ? nullptr : W<QComboBox>(Indexed(u"cboImageSelect9"_qs, place));
    return W<QComboBox>(Indexed(u"cboImageSelect"_qs + QString::number(group) + (second ? u"_2"_qs : u"_1"_qs), place));
}
QCheckBox *fAdvPrint::NameFlag(int group, int place) const
{
    return W<QCheckBox>(Indexed(u"chkBukken"_qs + QString::number(group), place));
}
int fAdvPrint::SelectedComa(int group) const
{
    // The selection is stored as the tag of the outline frame, which SelectComa writes. An empty
    // tag converts to 0, so the first place counts as selected until one is chosen.
    return Tag(shpFrame[GroupIndex(group)]).toInt();
}
int fAdvPrint::SelectedFrame(int t) const
{
    return Tag(shpFrameEx[t]).toInt();
}
int fAdvPrint::SelectedTab() const
{
    // The tab number is 1-based while the arrays are 0-based. Documents, frames and flags use t -
    // 1, and the standard groups use t - 2 because the first tab has no standard places: tab 3
    // means m_docs[2] and kGroups[1].
    return TabStrip1->currentIndex() + 1;
}
bool fAdvPrint::TemplateMode() const
{
    // The mode is read from the "normal" option alone, so whatever is not normal counts as
    // template mode.
    return !optAdvMode[0]->isChecked();
}

void fAdvPrint::Form_Load()
{
    mBukkenSQL = cSQLStringX();
    mBukkenSQL.SetSourceIndex(0);
    mBukkenSQL.SetDefaultItem(kKey);
    // Set while the first list loads and cleared at the end, because DBQuery_Search passes it on
    // when it loads the grid's layout.
    mKindChanged = true;
    mShellTv::LoadMasterTables();
    // Kinds run from 0 to 4: 0 to 2 belong to the residential category, 3 and 4 to the business
    // one. The kind later indexes the sort settings, so a value outside the range is replaced
    // before anything uses it.
    if (gCurrentSyubetu < 0 || gCurrentSyubetu > 4) {
        Prompt::MsgBox(QStringLiteral("種別データが異常です。『") + KindName(0) + QStringLiteral("』で表示します。"),
                       Mb::OKOnly | Mb::Information, kCaption);
        mSyubetu = 0;
    } else {
        mSyubetu = gCurrentSyubetu;
    }
    const WindowPlacement &wp = gWindowPlacements[6];
    // Placements are stored in screen units and divided by the units per pixel: with 15 units a
    // pixel, a stored Left of 1500 places the window at 100. A position of -300 or less is
    // ignored, and a width or height of 0 or less falls back to 1000 by 700 pixels.
    const int p = ScreenTwips::UnitOrOne();
    QPoint at = pos();
    if (wp.Left > -300)
        at.setX(wp.Left / p);
    if (wp.Top > -300)
        at.setY(wp.Top / p);
    move(at);
    setMinimumSize(1000, 700);
    resize(wp.Width > 0 ? wp.Width / p : 1000, wp.Height > 0 ? wp.Height / p : 700);
    if (const auto &caption = AdvPrintNeighbours().AddCaptionInfo)
        setWindowTitle(caption(kCaption));
    ComputeImageRects();
    SetupTabOrder();
    FillImageSelectLists();
    // Signals are held back and the handler is called by hand, so it runs exactly once whether or
    // not the index really changes.
    TabStrip1->blockSignals(true);
    TabStrip1->setCurrentIndex(0);
    TabStrip1->blockSignals(false);
    TabStrip1_Click();
    // The template object must exist before FillTemplateList: selecting the first template there
    // leads to cmbAdvMode_Click, which works on this object.
    mAdvTemplate = std::make_unique<cAdvTemplate>();
    for (auto &d : m_docs) {
        d->SetOrientation(1);
        d->SetPaperSize(9);
    }
    for (int t = 0; t < 4; ++t)
        VsPreview[t]->SetDocument(m_docs[std::size_t(t)].get());
    FillTemplateList();
    setCategory(mSyubetu > 2 ? 1 : 0);
    // Must come after setCategory. The page reset it starts puts every image choice back to its
    // initial entry, so choices read earlier would be lost.
    ReadImageSelect();
    QApplication::processEvents();
    if (wp.State == 2)
        showMaximized();
    else
        show();
    if (QLineEdit *b = Box(2, 0))
        b->setFocus();
    mKindChanged = false;
}

// A radio button that is already checked reports no change when it is checked again. The handler
// is then called directly, so the page is set up in both cases.
void fAdvPrint::setCategory(int index)
{
    if (optCategory[index]->isChecked())
        optCategory_Click(index, true);
    else
        optCategory[index]->setChecked(true);
}

// Works out where the two images of a place go, in screen units, each box as left, top, right,
// bottom. With p = 15 and a group 2 picture of 3000 by 3750, the first box is 15, 750, 2970, 2250
// and the second 15, 2280, 2970, 3720. In group 4 the boxes stand side by side: a width of 3000
// gives a first right edge of 1485, then 1515 to 2970.
void fAdvPrint::ComputeImageRects()
{
    const int p = ScreenTwips::UnitOrOne();
    if (cComaPicture *two = Picture(2, 0)) {
        const double w = two->width() * p, h = two->height() * p;
        mImageRect2_1 = {p, 750, qint32(std::lround(w - 2 * p)), qint32(std::lround(750 + (h - 750) / 2))};
        mImageRect2_2 = {p, mImageRect2_1[3] + 2 * p, qint32(std::lround(w - 2 * p)), qint32(std::lround(h - 2 * p))};
    }
    if (cComaPicture *four = Picture(4, 0)) {
        const double w = four->width() * p, h = four->height() * p;
        mImageRect4_1 = {p, p, qint32(std::lround((w - 2 * p) / 2)), qint32(std::lround(h - 2 * p))};
        mImageRect4_2 = {mImageRect4_1[2] + 2 * p, p, 2 * mImageRect4_1[2], qint32(std::lround(h - 2 * p))};
    }
}

void fAdvPrint::SetupTabOrder()
{
    mTabOrder = new cTabOrder(this);
    mTabOrder->SetTargetForm(this);
    // Enter in the title and the number boxes is the window's own: a number box moves on only after its lookup.
    mTabOrder->SetEnterFilter(false);
    mTabOrder->DisableTabs();
    // The title and the number boxes are the order Enter follows. Tab also reaches every other input, each beside
    // the control it stands next to: the category, kind, mode, template, close, layout and command row above the
    // title, the options under it, each place's name check, image choices and clear button after its box, the
    // template frames' boxes and buttons, and the list with its buttons below.
    const auto tabOnly = [this](std::initializer_list<QWidget *> controls) {
        for (QWidget *c : controls)
            mTabOrder->AddTabOnly(c);
    };
    tabOnly({optCategory[0], optCategory[1], cmbSyubetu, optAdvMode[0], optAdvMode[1], cmbAdvMode, pbClose, TabStrip1});
    for (QPushButton *command : pbCommand)
        tabOnly({command});
    mTabOrder->SetTab(txtTitleCaption);
    tabOnly({chkTax, chkAddress2, txtDeadlineDate, chkPrintDateDisp, chkAllBukken, pbAllClear, pbLoad, pbSave,
             chkDebugMode});
    // The order of the calls is the order of the keys, so each place's check, choices and clear
    // button have to be added directly after its box.
    for (int group : kGroups)
        for (int i = 0; i < GroupPlaces(group); ++i) {
            mTabOrder->SetTab(Box(group, i));
            tabOnly({NameFlag(group, i), ImageSelect(group, i, false), ImageSelect(group, i, true),
                     W<QPushButton>(Indexed(u"pbClear"_qs + QString::number(group), i))});
        }
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < kFrames[t]; ++i) {
            const QString n = QString::number(kFrames[t]);
            tabOnly({BoxEx(t, i), W<QPushButton>(Indexed(u"pbClearEx"_qs + n, i)),
                     W<QPushButton>(Indexed(u"pbPrevEx"_qs + n, i))});
        }
    tabOnly({pbReset, pbQuick, pbSort, VSFlexGrid1});
}

// Entry 0 is the residential title and entry 1 the business one, with a default for a missing key.
// ResetFlyerPage reads them again each time, and askTitle compares the shown title with these
// copies to see whether it was edited.
void fAdvPrint::ReadFlyerTitles()
{
    const QString file = SysFile::SysCfgFile();
    mTitles[0] =
        mShellTv::StripLineBreaks(IniFile::ReadString(file, QStringLiteral("Printer"), QStringLiteral("AdvTitle0"),
                                                      QStringLiteral("おすすめ一覧[居住用]")),
                                  false);
    mTitles[1] =
        mShellTv::StripLineBreaks(IniFile::ReadString(file, QStringLiteral("Printer"), QStringLiteral("AdvTitle1"),
                                                      QStringLiteral("おすすめ一覧[事業用]")),
                                  false);
}

void fAdvPrint::WriteFlyerTitles()
{
    IniFile::WriteStrings(
        SysFile::SysCfgFile(),
        {{QStringLiteral("Printer"), QStringLiteral("AdvTitle0"), mShellTv::StripLineBreaks(mTitles[0], false)},
         {QStringLiteral("Printer"), QStringLiteral("AdvTitle1"), mShellTv::StripLineBreaks(mTitles[1], false)}});
}

// The entry is that of the category being left, not the one being entered. Line breaks are
// stripped before comparing, so they alone do not raise the question. On refusal the stored title
// stays and the edit is dropped.
void fAdvPrint::askTitle(int entry)
{
    const QString shown = mShellTv::StripLineBreaks(txtTitleCaption->text(), false);
    if (shown == mTitles[std::size_t(entry)])
        return;
    if (Prompt::MsgBox(QStringLiteral("タイトルが変更されています。\r\n保存しますか？"), Mb::YesNo | Mb::Information,
                       kCaption) != Mb::Yes)
        return;
    mTitles[std::size_t(entry)] = shown;
    WriteFlyerTitles();
}

void fAdvPrint::optCategory_Click(int index, bool on)
{
    // Switching radio buttons reports both the one going off and the one going on. The first is
    // dropped before the ignore flag is looked at, so it cannot use up the flag meant for the
    // second.
    if (!on)
        return;
    if (mIgnoreCategoryClick) {
        mIgnoreCategoryClick = false;
        return;
    }
    bool filled = false;
    // Text in any line edit below this window counts as data at stake, even a number not yet
    // looked up. The deadline and the title are left out because they are filled without a
    // property being chosen.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e != txtDeadlineDate && e != txtTitleCaption && !e->text().isEmpty())
            filled = true;
    const QString to = index == 0 ? QStringLiteral("居住用") : QStringLiteral("事業用");
    const QString from = index == 0 ? QStringLiteral("事業用") : QStringLiteral("居住用");
    if (filled && Prompt::MsgBox(to + QStringLiteral("のチラシ印刷編集に移動します。\r\n") + from +
                                     QStringLiteral("のデータはクリアします。よろしいですか？"),
                                 Mb::YesNo | Mb::Question, kEditTitle) != Mb::Yes) {
        // Putting the other option back calls this handler again, and the flag makes that call
        // return at once without a second question. Refusing a move to 1 re-checks 0, whose call
        // consumes the flag. mCategoryRefused tells pbQuick_Click to stop.
        mIgnoreCategoryClick = true;
        optCategory[1 - index]->setChecked(true);
        mCategoryRefused = true;
        return;
    }
    // Has to run before ResetFlyerPage, which overwrites the shown title with the one of the new
    // category.
    askTitle(index == 0 ? 1 : 0);
    // A kind of the other category is moved to the first of this one: kind 1 becomes 3 when
    // business is chosen, kind 4 becomes 0 when residential is. A kind that already fits is kept.
    if (index == 1 && mSyubetu < 3)
        mSyubetu = 3;
    if (index == 0 && mSyubetu > 2)
        mSyubetu = 0;
    mKindChanged = true;
    ResetFlyerPage();
    mKindChanged = false;
    if (IEstSearchWindow *s = EstNeighbours().search) {
        // The path is set first because the delete call names no file itself.
        s->SetSearchFilePath(SearchFilePath());
        s->DeleteSearchItemsFile();
    }
}

void fAdvPrint::cmbSyubetu_Click()
{
    const int first = optCategory[1]->isChecked() ? 3 : 0;
    // The kind is the category's first kind plus the position in the box, so business with
    // position 1 is kind 4. With nothing selected the position is -1, which is raised to 0.
    const int kind = first + qMax(0, cmbSyubetu->currentIndex());
    // The flag is only raised here and not lowered for an unchanged kind, since a caller such as
    // optCategory_Click may have raised it already. It is lowered once the list has been loaded.
    if (kind != mSyubetu)
        mKindChanged = true;
    mSyubetu = kind;
    QPalette pal = cmbSyubetu->palette();
    pal.setColor(QPalette::Base, mVSFlex::KindTintColor(kind));
    pal.setColor(QPalette::Button, mVSFlex::KindTintColor(kind));
    cmbSyubetu->setPalette(pal);
    // The open list takes the tint too, and its current entry the desktop's selection colours: drawn in the
    // tint's own colours, the current entry of a white or pale tint could not be read.
    cmbSyubetu->setStyleSheet(
        QStringLiteral("QComboBox { background-color: %1; } "
                       "QComboBox QAbstractItemView { background-color: %1; color: palette(text); "
                       "selection-background-color: palette(highlight); selection-color: palette(highlighted-text); }")
            .arg(mVSFlex::KindTintColor(kind).name()));
    LoadPropertyList();
    mKindChanged = false;
}

// Empties the whole page for the current mSyubetu and, by selecting the kind at the end of filling
// the box, also loads the list. The kind must therefore be settled before this is called.
void fAdvPrint::ResetFlyerPage()
{
    ReadFlyerTitles();
    const bool business = mSyubetu > 2;
    txtTitleCaption->setText(mTitles[business ? 1 : 0]);
    const int first = business ? 3 : 0, last = business ? 4 : 2;
    cmbSyubetu->blockSignals(true);
    cmbSyubetu->clear();
    for (int k = first; k <= last; ++k)
        cmbSyubetu->addItem(KindName(k));
    // Adding entries to an empty box selects the first one by itself. Going back to -1 while
    // signals are blocked makes the later selection a real change, so cmbSyubetu_Click runs once
    // even for kind 0 or 3, whose position is 0.
    cmbSyubetu->setCurrentIndex(-1);
    cmbSyubetu->blockSignals(false);
    cmbSyubetu->setCurrentIndex(mSyubetu - first);
    // Row 0 of the grid is the heading, so 1 is the first property.
    mListRow = 1;
    for (int group : kGroups)
        SelectComa(group, 0);
    for (int group : kGroups)
        for (int i = 0; i < GroupPlaces(group); ++i) {
            ClearStdComa(group, i);
            DrawComaGuide(Picture(group, i), LayoutOfGroup(group));
        }
    // Emptying a template box leads to boxExChange, which would draw the preview again for each
    // frame. Drawing is held back here, and the frSelectEx_Click calls below then draw each tab
    // once.
    mTemplateRedraw = false;
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < kFrames[t]; ++i)
            pbClearEx_Click(t, i);
    mTemplateRedraw = true;
    for (int t = 0; t < 4; ++t)
        frSelectEx_Click(t, 0);
    txtDeadlineDate->setText(Clock::Today().addDays(gDeadLine).toString(QStringLiteral("yyyy/MM/dd")));
    // The page now holds no chosen property, so searchCommand reports nothing to lose until a
    // lookup succeeds again.
    mControlChanged = false;
}

// Loads the plain list of the current kind with the sort order remembered for that kind, and
// discards the search conditions, which no longer describe the list.
void fAdvPrint::LoadPropertyList()
{
    Hourglass wait;
    // DBQuery_Search sets this flag while it resets the page for a kind chosen in the search
    // window. Without it the default list would replace the searched one and the search conditions
    // would be deleted.
    if (!mSkipListQuery) {
        mBukkenSQL.SetSourceIndex(0);
        mBukkenSQL.SetQuery(mBukkenSQL.SourceQuery(QStringLiteral("lst") + QString::number(mBukkenSQL.SourceClass())));
        MastSortSetting &s = gMastSortSettings.at(std::size_t(mSyubetu));
        mBukkenSQL.SetItems(s.Items);
        mBukkenSQL.SetOrder(s.Order.isEmpty() ? QStringLiteral("ASC") : s.Order);
        mBukkenSQL.SetSyubetu(mSyubetu);
        mBukkenSQL.QueryClassOn(mBukkenSQL.Query());
        s.Query = mBukkenSQL.Query();
        DBQuery_Search(mBukkenSQL.MakeQuery());
        if (IEstSearchWindow *search = EstNeighbours().search) {
            search->SetSearchFilePath(SearchFilePath());
            search->DeleteSearchItemsFile();
        }
    }
    repaint();
}

void fAdvPrint::TabStrip1_Click()
{
    const int t = SelectedTab();
    // The first tab has template pages only, so its normal option is hidden and the template one
    // checked. Going to another tab shows the option again but does not switch back, so template
    // mode stays until the operator changes it.
    if (t == 1) {
        optAdvMode[0]->hide();
        optAdvMode[1]->setChecked(true);
    } else {
        optAdvMode[0]->show();
    }
    m_stack->setCurrentWidget(optAdvMode[0]->isChecked() ? frTab[t - 1] : frTabEx[t - 1]);
    frTitle->raise();
    // The tab must already be switched here, because the address check inside this call reads and
    // writes the flags of the selected tab.
    SyncAllBukkenCheck(t - 1);
    // The tax check is one control standing for four stored flags, one per tab. chkTax_Click
    // stores it and this line brings it back.
    chkTax->setCheckState(mTaxFlags[std::size_t(t - 1)] ? Qt::Checked : Qt::Unchecked);
}

void fAdvPrint::optAdvMode_Click(int index)
{
    const int t = SelectedTab();
    const bool normal = index == 0;
    m_stack->setCurrentWidget(normal ? frTab[t - 1] : frTabEx[t - 1]);
    // These options and commands apply to the normal layouts only, so template mode hides them.
    for (QWidget *w : std::initializer_list<QWidget *>{chkAllBukken, chkTax, chkAddress2, chkPrintDateDisp,
                                                       pbCommand[2], pbCommand[4], frTitle})
        w->setVisible(normal);
    frTitle->raise();
}

void fAdvPrint::chkTax_Click()
{
    mTaxFlags[std::size_t(SelectedTab() - 1)] = Val(chkTax);
}

void fAdvPrint::chkAddress2_Click()
{
    mAddress2Flags[std::size_t(SelectedTab() - 1)] = Val(chkAddress2);
}

void fAdvPrint::chkDebugMode_Click()
{
    // This only records the mode. The preview shows it at its next drawing, when
    // DrawTemplatePreview copies it into the template.
    mDebugMode = chkDebugMode->isChecked();
    chkDebugMode->setText(mDebugMode ? QStringLiteral("配置ﾃﾞﾊﾞｯｸﾞON") : QStringLiteral("配置ﾃﾞﾊﾞｯｸﾞOFF"));
}

void fAdvPrint::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Shift, Ctrl and Alt must all be held during a left click on the window to show or hide the
    // debug check. The mask ignores other modifiers, such as the keypad's.
    if (event->button() == Qt::LeftButton && (event->modifiers() & all) == all)
        chkDebugMode->setVisible(!chkDebugMode->isVisible());
    QWidget::mouseReleaseEvent(event);
}

void fAdvPrint::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The size of a minimised window is not a layout size, so the controls keep their arrangement
    // until it is restored.
    if (!isMinimized())
        ArrangeControls();
}

void fAdvPrint::ArrangeControls()
{
    pbClose->move(width() - pbClose->width() - 8, pbClose->y());
    // The grid fills the rest of the window with a margin of 8 at the right and 10 below, and at
    // least 50 each way: in a window 1000 wide, a grid starting at 10 becomes 982 wide. The sort
    // button lines up with the grid's right edge, so it is moved after this.
    VSFlexGrid1->resize(qMax(50, width() - (VSFlexGrid1->x() + 8)), qMax(50, height() - (VSFlexGrid1->y() + 10)));
    pbSort->move(VSFlexGrid1->x() + VSFlexGrid1->width() - pbSort->width(), pbReset->y());
}

void fAdvPrint::closeEvent(QCloseEvent *event)
{
    // Close can be asked for more than once before the object is deleted. The flag lets the
    // questions and the saving happen the first time only.
    if (!m_unloaded)
        Form_Unload();
    event->accept();
}

void fAdvPrint::Form_Unload()
{
    // Set first, because the title question and the closing of other windows below can move the
    // focus, and eventFilter must by then have stopped looking up numbers.
    m_unloaded = true;
    Hourglass wait;
    WindowPlacement &wp = gWindowPlacements[6];
    // While the window is minimised or maximised its geometry is not the normal one, so the last
    // stored placement is left alone and just the state is saved. Form_Load acts on state 2 alone,
    // so a window closed while minimised opens at its normal size.
    if (!isMinimized() && !isMaximized()) {
        const int p = ScreenTwips::UnitOrOne();
        if (x() * p > -300)
            wp.Left = x() * p;
        if (y() * p > -300)
            wp.Top = y() * p;
        if (width() > 0)
            wp.Width = width() * p;
        if (height() > 0)
            wp.Height = height() * p;
    }
    wp.State = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    gCurrentSyubetu = mSyubetu;
    askTitle(optCategory[1]->isChecked() && !optCategory[0]->isChecked() ? 1 : 0);
    MastSortSetting &s = gMastSortSettings.at(std::size_t(mSyubetu));
    s.Items = mBukkenSQL.Items();
    s.Order = mBukkenSQL.Order();
    TvFile::WriteMastSortOptions();
    WriteImageSelect();
    CloseChildWindows();
    // Dropped last. The drawing and clearing methods that can still be reached test the pointer
    // and do nothing without a template.
    mAdvTemplate.reset();
}

void fAdvPrint::CloseChildWindows()
{
    if (IEstSearchWindow *s = EstNeighbours().search; s && s->IsLoaded())
        s->Unload();
    // The list is a copy, so windows may close while it is walked. They are matched by object
    // name, which makes every window of that name close, whoever opened it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName().compare(QStringLiteral("fAgentMastEx"), Qt::CaseInsensitive) == 0)
            w->close();
}

void fAdvPrint::ShowPrintWindow()
{
    show();
    raise();
}

void fAdvPrint::ShowCaller()
{
    show();
    raise();
}

// ---------------------------------------------------------------------------------------------------------------
// Commands

QStringList fAdvPrint::PageContents() const
{
    // Collects the page from the boxes' tags and not from their text, so a number that was typed
    // but not read successfully adds no property. On the first tab without template mode the list
    // of places stays empty.
    const int t = SelectedTab();
    const bool tmpl = TemplateMode();
    QList<mAdvPrint::ContentPlace> places;
    if (tmpl) {
        for (int i = 0; i < kFrames[t - 1]; ++i)
            places << mAdvPrint::ContentPlace{Tag(BoxEx(t - 1, i)), false};
    } else if (t > 1) {
        const int group = kGroups[t - 2];
        for (int i = 0; i < GroupPlaces(group); ++i)
            places << mAdvPrint::ContentPlace{Tag(Box(group, i)), Val(NameFlag(group, i)) != 0};
    }
    return mAdvPrint::BuildContents(tmpl, t, places, Val(chkAddress2) != 0, Val(chkTax) != 0);
}

fAdvView *fAdvPrint::makeView()
{
    // Gives a new view for each print command. The caller sets its owner and has it deleted when
    // it closes.
    return new fAdvView;
}

// Returns the handle of the opened property window, or -1 when no entry is set. OpenComaProperty
// hides this window for any other value than -1, so -1 must keep meaning that nothing was opened.
qint32 fAdvPrint::showSingle(qint32 number)
{
    // The property master through its contract entry, which the program's wiring sets.
    if (const auto &open = AdvPrintNeighbours().ShowSingle)
        return open(number, true, this);
    return -1;
}

// Commands 0 and 1 build a view of the selected tab, 2 opens the colours, 3 the search and 4 the
// icons. With 1, 2 and a started search this window hides and relies on the opened one to bring it
// back.
void fAdvPrint::pbCommand_Click(int index)
{
    if (index < 0 || index > 4)
        return;
    Hourglass wait;
    if (index <= 1) {
        // Without a template the template page would come out blank.
        if (TemplateMode() && cmbAdvMode->count() == 0) {
            Prompt::MsgBox(QStringLiteral("チラシのテンプレートがありません。\r\n"
                                          "「２コマ」「４コマ」「８コマ」の「通常」で作成するか、"
                                          "テンプレートを登録してください。"),
                           Mb::OKOnly | Mb::Exclamation, kCaption);
            return;
        }
        const int t = SelectedTab();
        const QStringList contents = PageContents();
        fAdvView *view = makeView();
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->SetOwner(this);
        if (bool *keep = AdvPrintNeighbours().KeepAspect)
            view->SetKeepAspectFlag(keep);
        // An image choice is handed over as the slot kept in the entry's data together with its
        // label. The slot is not the position in the list, which is what WriteImageSelect stores.
        const auto hand = [&](QComboBox *c) { return std::pair(qint32(c->currentData().toInt()), c->currentText()); };
        for (int i = 0; i < 2; ++i) {
            auto [slot, name] = hand(ImageSelect(2, i, false));
            view->SetImage2_1(i, slot, name);
        }
        for (int i = 0; i < 2; ++i) {
            auto [slot, name] = hand(ImageSelect(2, i, true));
            view->SetImage2_2(i, slot, name);
        }
        for (int i = 0; i < 4; ++i) {
            auto [slot, name] = hand(ImageSelect(4, i, false));
            view->SetImage4_1(i, slot, name);
        }
        for (int i = 0; i < 4; ++i) {
            auto [slot, name] = hand(ImageSelect(4, i, true));
            view->SetImage4_2(i, slot, name);
        }
        for (int i = 0; i < 9; ++i) {
            auto [slot, name] = hand(ImageSelect(9, i, false));
            view->SetImage9(i, slot, name);
        }
        view->SetAdvMode(TemplateMode() ? 1 : 0);
        // The view receives a plain pointer. The template stays owned by this window and is
        // destroyed in Form_Unload.
        view->SetAdvTemplate(mAdvTemplate.get());
        view->ReadParameter();
        const int category = optCategory[0]->isChecked() ? 0 : optCategory[1]->isChecked() ? 1 : 0;
        if (index == 1)
            hide();
        view->Document_Print(t - 1, category, contents, mShellTv::StripLineBreaks(txtTitleCaption->text(), false),
                             txtDeadlineDate->text(), qint16(Val(chkPrintDateDisp)), qint16(index), -1);
        return;
    }
    if (index == 2) {
        auto *colours = new fAdvColor;
        colours->setAttribute(Qt::WA_DeleteOnClose);
        colours->SetOwner(this);
        colours->ReadColors();
        colours->show();
        hide();
        return;
    }
    if (index == 3) {
        searchCommand();
        return;
    }
    // Without a checked category the icon window is given -1, which it takes as no category,
    // whereas printing above falls back to 0.
    const int category = optCategory[0]->isChecked() ? 0 : optCategory[1]->isChecked() ? 1 : -1;
    const auto &right = AdvPrintNeighbours().FormAccessRight;
    // When the access right entry is not set, the operator gets no edit right.
    fAdvIconEx::ShowIconWindow(this, category, cmbSyubetu->currentIndex(), right && right());
}

// Hands the search to the search window and hides this one. The result comes back through
// DBQuery_Search, which first asks whether the search changed the kind.
void fAdvPrint::searchCommand()
{
    IEstSearchWindow *search = EstNeighbours().search;
    if (!search)
        return;
    if (!isMinimized()) {
        // Entry 22 receives this window's placement, while its own is entry 6. Positions of -300
        // or less and empty sizes are not stored.
        WindowPlacement &wp = gWindowPlacements[22];
        const int p = ScreenTwips::UnitOrOne();
        if (x() * p > -300)
            wp.Left = x() * p;
        if (y() * p > -300)
            wp.Top = y() * p;
        if (width() > 0)
            wp.Width = width() * p;
        if (height() > 0)
            wp.Height = height() * p;
    }
    IEstSearchWindow::Request r;
    r.askBeforeKindChange = true;
    r.categoryCheck = true;
    r.controlChanged = mControlChanged;
    r.messagePrompt = (optCategory[0]->isChecked() ? QStringLiteral("居住用") : QStringLiteral("事業用")) +
                      QStringLiteral("のデータが選択されています。\r\n"
                                     "このまま操作を続行すると選択したデータはクリアされます。\r\n\r\n"
                                     "操作を中止する場合は「いいえ」をクリックしてください。");
    r.messageTitle = kEditTitle;
    r.syubetu = mSyubetu;
    r.searchFilePath = SearchFilePath();
    // The search works on this window's own query object through the pointer, so the window must
    // stay alive while the search uses it.
    r.query = &mBukkenSQL;
    r.callerHandle = m_handle;
    r.sourceIndex = 0;
    search->ShowShubetuChSearch(r);
    hide();
}

// ---------------------------------------------------------------------------------------------------------------
// Places

bool fAdvPrint::eventFilter(QObject *watched, QEvent *event)
{
    // Closing hides the window after its unload, and the box that had the focus loses it: nothing may read a
    // property into the template that the unload let go.
    if (m_unloaded)
        return QWidget::eventFilter(watched, event);
    if (VSFlexGrid1 && watched == VSFlexGrid1->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            auto *m = static_cast<QMouseEvent *>(event);
            // A double click below the last row is treated as one on the current row. Rows()
            // counts the heading while the view's rows start at 0, so 10 properties give Rows() =
            // 11 and a last view row of 9. Passing Rows() itself makes ListDoubleClick take the
            // current row.
            const int last = VSFlexGrid1->Rows() - 2;
            if (m->button() == Qt::LeftButton && last >= 0 &&
                m->position().y() >= VSFlexGrid1->rowViewportPosition(last) + VSFlexGrid1->rowHeight(last))
                ListDoubleClick(VSFlexGrid1->Rows());
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == txtTitleCaption && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            mTabOrder->NextSetFocus(txtTitleCaption);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (auto *frame = qobject_cast<QGroupBox *>(watched);
        frame && event->type() == QEvent::MouseButtonPress && frame->objectName().startsWith(u"frSelectEx"_qs)) {
        for (int t = 0; t < 4; ++t)
            for (int i = 0; i < kFrames[t]; ++i)
                if (W<QGroupBox>(Indexed(u"frSelectEx"_qs + QString::number(kFrames[t]), i)) == frame)
                    frSelectEx_Click(t, i);
        return QWidget::eventFilter(watched, event);
    }
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QWidget::eventFilter(watched, event);
    // Which place or frame the box is.
    int group = 0, place = -1, t = -1;
    const QString name = box->objectName();
    // The longer prefix has to be tested first, because the name of a template box also begins
    // with "txtBukken".
    if (name.startsWith(u"txtBukkenEx"_qs)) {
        for (int k = 0; k < 4 && t < 0; ++k)
            for (int i = 0; i < kFrames[k]; ++i)
                if (BoxEx(k, i) == box) {
                    t = k;
                    place = i;
                }
    } else if (name.startsWith(u"txtBukken"_qs)) {
        for (int g : kGroups)
            for (int i = 0; i < GroupPlaces(g); ++i)
                if (Box(g, i) == box) {
                    group = g;
                    place = i;
                }
    }
    if (place < 0)
        return QWidget::eventFilter(watched, event);
    QPushButton *clear = t >= 0 ? W<QPushButton>(Indexed(u"pbClearEx"_qs + QString::number(kFrames[t]), place))
                                : W<QPushButton>(Indexed(u"pbClear"_qs + QString::number(group), place));
    // The box's own menu, or another window, takes the focus for a while: the box is not left, and its text is not
    // looked up.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        if (t >= 0)
            frSelectEx_Click(t, place);
        else
            SelectComa(group, place);
        break;
    case QEvent::FocusOut:
        // Leaving a box looks its number up, unless the box is empty or its clear button carries a
        // tag. The tag keeps a number from being read just before the button empties the box.
        if (!box->text().isEmpty() && Tag(clear).isEmpty())
            ReadComaBukken(box, gBCodeMode, t >= 0 ? nullptr : Picture(group, place));
        break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (t >= 0)
                boxExKeyDown(t, place);
            else
                boxKeyDown(box, group, place);
            // The key is reported as handled, so Enter goes no further after the lookup has
            // decided where the focus goes.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Emptying a box by hand clears the whole place, picture and choices included. ClearStdComa blocks
// the box's signals, so this does not call itself again.
void fAdvPrint::boxChange(QLineEdit *box, int group, int place)
{
    QString none;
    mShellTv::StripForbiddenInControl(box, none, 0);
    if (box->text().isEmpty())
        pbClear_Click(group, place);
}

void fAdvPrint::boxKeyDown(QLineEdit *box, int group, int place)
{
    // True means the lookup failed, and the focus then stays for another try. After a success the
    // focus goes to the next usable place and wraps round: with four places, 3 leads to (3 + 1) %
    // 4 = 0.
    if (ReadComaBukken(box, gBCodeMode, Picture(group, place)))
        return;
    const int next = (place + 1) % UsablePlaces(group);
    if (QLineEdit *b = Box(group, next))
        b->setFocus();
}

// Looks up the property a box names and returns true when that failed, not when it worked. On
// success the box gets its tag, the picture is drawn or the template slot filled, and
// mControlChanged notes that there is data to lose. Key mode 0 searches by number, any other mode
// by property code.
bool fAdvPrint::ReadComaBukken(QLineEdit *box, int keyMode, cComaPicture *picture)
{
    if (box->text().isEmpty()) {
        box->setFocus();
        return true;
    }
    Hourglass wait;
    bool failed = true;
    QVariant value;
    if (keyMode == 0) {
        // The text is cut down to its leading number and written back, so "0123" becomes "123" and
        // the box shows exactly what is searched for.
        const qint64 number = qint64(Vb::Val(box->text()));
        box->setText(QString::number(number));
        value = number;
    } else {
        value = box->text();
    }
    QString message;
    bool badKind = false;
    // A data error shows no message here: failed simply stays true, and the box keeps its text.
    Err::Catch(
        [&] {
            const QString column = keyMode == 0 ? kKey : QStringLiteral("物件コード");
            const RecordFields::cStoredRow rs = mAdvPrint::ReadProperty(mBukkenSQL, column, value);
            if (rs.IsEmpty()) {
                message = column + QStringLiteral("が違います！！");
            } else {
                const int kind = int(Vb::Val(rs.Text(QStringLiteral("種別"))));
                const qint64 number = qint64(Vb::Val(rs.Text(kKey)));
                // A kind that is none of them is told in place of the category's messages.
                badKind = !cEstStore::IsKind(rs.Field(QStringLiteral("種別")));
                // The flyer takes one category only. With mSyubetu 3 a record of kind 1 is
                // refused, and with mSyubetu 0 a record of kind 4 is.
                if (!badKind && mSyubetu > 2 && kind <= 2)
                    message = QStringLiteral("この物件は事業用ではありません！！ 事業用物件を選択してください");
                else if (!badKind && mSyubetu <= 2 && kind > 2)
                    message = QStringLiteral("この物件は居住用ではありません！！ 居住用物件を選択してください");
                if (message.isEmpty() && !badKind) {
                    // The tag is the proof of a successful lookup and what printing uses. Kind 2
                    // with number 1045 gives "2,1045", and item 1, counted from 0, is the number
                    // that OpenComaProperty and ReloadComaPicture read back.
                    SetTag(box, QString::number(kind) + u',' + QString::number(number));
                    if (picture)
                        DrawComaPicture(picture, rs);
                    // A template frame's box: its layout's slot takes the record.
                    for (int t = 0; t < 4; ++t)
                        for (int i = 0; i < kFrames[t]; ++i)
                            if (BoxEx(t, i) == box)
                                mAdvTemplate->SetDataByRecordset(t, i, rs);
                    mControlChanged = true;
                    failed = false;
                }
            }
        },
        [](const TvError &) {});
    if (!message.isEmpty() || badKind) {
        // Emptied first: the message takes the focus, and the place's focus-out must find no number to read again.
        box->setText(QString());
        if (badKind)
            cEstStore::TellBadKind(kReadTitle);
        else
            Prompt::MsgBox(message, Mb::OKOnly | Mb::Critical, kReadTitle);
        box->setFocus();
    }
    // Runs after a failure too. The text is empty after a refusal, so the grid then just returns
    // to the row remembered last.
    moveListTo(box->text(), keyMode);
    return failed;
}

// Brings the grid to the property just read. A property that is not in the list leaves mListRow
// unchanged, and the bounds test below covers a list that has become shorter since.
void fAdvPrint::moveListTo(const QString &text, int keyMode)
{
    const int col = VSFlexGrid1->ColIndex(keyMode == 0 ? kKey : QStringLiteral("物件コード"));
    if (col >= 1 && !text.isEmpty()) {
        const long row = VSFlexGrid1->FindRowFrom(text, 1, col, false, true);
        if (row >= 1)
            mListRow = qint32(row);
    }
    if (VSFlexGrid1->Rows() > 1 && mListRow < VSFlexGrid1->Rows()) {
        const int c = qMax(1, VSFlexGrid1->Col());
        VSFlexGrid1->SetCurrentCell(mListRow, c);
        VSFlexGrid1->ShowCell(mListRow, c);
    }
}

// Puts a place back to its initial state without drawing the guide, which callers do afterwards.
// The signals are blocked because the change handler would otherwise call the clearing again. The
// tag goes too, or the place would still be printed.
void fAdvPrint::ClearStdComa(int group, int place)
{
    QLineEdit *box = Box(group, place);
    box->blockSignals(true);
    box->setText(QString());
    box->blockSignals(false);
    SetTag(box, QString());
    NameFlag(group, place)->setCheckState(Qt::Unchecked);
    ImageSelect(group, place, false)->setCurrentIndex(0);
    if (QComboBox *second = ImageSelect(group, place, true))
        second->setCurrentIndex(mAdvPrint::ImageDefault(group, true));
    Picture(group, place)->Cls();
}

void fAdvPrint::pbClear_Click(int group, int place)
{
    ClearStdComa(group, place);
    DrawComaGuide(Picture(group, place), LayoutOfGroup(group));
}

void fAdvPrint::pbAllClear_Click()
{
    const int t = SelectedTab();
    if (!TemplateMode()) {
        // The first tab has no standard group, and kGroups[t - 2] would point before the array.
        if (t == 1)
            return;
        const int group = kGroups[t - 2];
        for (int i = 0; i < GroupPlaces(group); ++i)
            pbClear_Click(group, i);
        return;
    }
    // Drawing is held back as in ResetFlyerPage, and the selection call at the end draws the
    // emptied page once.
    mTemplateRedraw = false;
    for (int i = 0; i < kFrames[t - 1]; ++i)
        pbClearEx_Click(t - 1, i);
    mTemplateRedraw = true;
    frSelectEx_Click(t - 1, SelectedFrame(t - 1));
}

void fAdvPrint::FillImageSelectLists()
{
    for (QComboBox *c : findChildren<QComboBox *>())
        mWin32Api::SetComboDropDownHeight(c, 16, this);
    for (int group : kGroups)
        for (int i = 0; i < GroupPlaces(group); ++i)
            for (bool second : {false, true})
                if (QComboBox *c = ImageSelect(group, i, second)) {
                    // Filling a list selects its first entry by itself. Signals stay blocked so
                    // that neither this nor the default counts as a choice by the operator.
                    c->blockSignals(true);
                    c->clear();
                    for (int k = 0; k < mAdvPrint::kImageChoiceCount; ++k)
                        c->addItem(mAdvPrint::ImageChoiceLabel(k), mAdvPrint::ImageChoiceSlot(k));
                    c->setCurrentIndex(mAdvPrint::ImageDefault(group, second));
                    c->blockSignals(false);
                }
}

// Restores each choice from the key that WriteImageSelect wrote. Both walk the usable places and
// build keys with ImageKey, and must go on doing so alike. The stored number passes through
// StoredImageChoice before it is used as a position.
void fAdvPrint::ReadImageSelect()
{
    const QString file = gAppPath + QStringLiteral("B_system/B_SysInf.ini");
    for (int group : kGroups)
        for (int i = 0; i < UsablePlaces(group); ++i)
            for (bool second : {false, true})
                if (QComboBox *c = ImageSelect(group, i, second)) {
                    const int def = mAdvPrint::ImageDefault(group, second);
                    const int v =
                        IniFile::ReadInt(file, QStringLiteral("IMAGE"), mAdvPrint::ImageKey(group, i, second), def);
                    c->setCurrentIndex(mAdvPrint::StoredImageChoice(v, group, second));
                }
}

void fAdvPrint::WriteImageSelect()
{
    QList<IniFile::Entry> entries;
    for (int group : kGroups)
        for (int i = 0; i < UsablePlaces(group); ++i)
            for (bool second : {false, true})
                if (QComboBox *c = ImageSelect(group, i, second))
                    entries << IniFile::Entry{QStringLiteral("IMAGE"), mAdvPrint::ImageKey(group, i, second),
                                              QString::number(c->currentIndex())};
    IniFile::WriteStrings(gAppPath + QStringLiteral("B_system/B_SysInf.ini"), entries);
}

void fAdvPrint::chkBukken_Click(int group, int place)
{
    // The "all" check and the checks of the places set each other. This tag marks a change coming
    // from the "all" check, and "SOLVALUE" one coming from the places, so neither handler answers
    // the other.
    if (Tag(NameFlag(group, place)) == QStringLiteral("ALLVALUE"))
        return;
    SyncAllBukkenCheck(LayoutOfGroup(group));
}

void fAdvPrint::chkAllBukken_Click()
{
    if (Tag(chkAllBukken) == QStringLiteral("SOLVALUE"))
        return;
    const int t = SelectedTab();
    if (t > 1) {
        const int group = kGroups[t - 2];
        const int v = Val(chkAllBukken);
        for (int i = 0; i < GroupPlaces(group); ++i) {
            QCheckBox *c = NameFlag(group, i);
            // A disabled check is left as it is, and SyncAllBukkenCheck skips it too when it
            // compares.
            if (!c->isEnabled())
                continue;
            SetTag(c, QStringLiteral("ALLVALUE"));
            SetVal(c, v);
            SetTag(c, QString());
        }
    }
    SyncAddress2Check();
}

// Derives the "all" check from the places of a layout: their common value, or 2 for a mixture.
// Checks of 1, 1, 0, 1 stop at the third and give 2. Layout 0, the first tab, has no places and
// gives 0.
void fAdvPrint::SyncAllBukkenCheck(int layout)
{
    SetTag(chkAllBukken, QStringLiteral("SOLVALUE"));
    int v = 0;
    if (layout >= 1 && layout <= 3) {
        const int group = kGroups[layout - 1];
        v = Val(NameFlag(group, 0));
        for (int i = 1; i < GroupPlaces(group); ++i) {
            QCheckBox *c = NameFlag(group, i);
            if (c->isEnabled() && Val(c) != Val(NameFlag(group, 0))) {
                v = 2;
                break;
            }
        }
    }
    SetVal(chkAllBukken, v);
    SetTag(chkAllBukken, QString());
    SyncAddress2Check();
}

// The second address depends on at least one name check being set. With some or all set, the tab's
// stored choice comes back. With none the stored flag is cleared as well, so ticking a name again
// does not restore it.
void fAdvPrint::SyncAddress2Check()
{
    const int v = Val(chkAllBukken);
    if (v == 1 || v == 2) {
        chkAddress2->setEnabled(true);
        chkAddress2->setCheckState(mAddress2Flags[std::size_t(SelectedTab() - 1)] ? Qt::Checked : Qt::Unchecked);
    } else {
        chkAddress2->setCheckState(Qt::Unchecked);
        chkAddress2->setEnabled(false);
        mAddress2Flags[std::size_t(SelectedTab() - 1)] = 0;
    }
}

// Moves the group's outline onto a place and records the place in its tag. The geometry is copied
// unchanged, which requires outline and pictures to have the same parent.
void fAdvPrint::SelectComa(int group, int place)
{
    QFrame *outline = shpFrame[GroupIndex(group)];
    cComaPicture *picture = Picture(group, place);
    outline->hide();
    outline->setGeometry(picture->geometry());
    SetTag(outline, QString::number(place));
    outline->show();
    outline->raise();
}

void fAdvPrint::OpenComaProperty(int group, int place)
{
    QLineEdit *box = Box(group, place);
    // Both text and tag are needed: a number typed without a successful lookup names no property
    // that could be opened.
    if (box->text().isEmpty() || Tag(box).isEmpty())
        return;
    Hourglass wait;
    // Disabled while the property window opens, so a second click cannot open another. It is
    // enabled again before hiding, so it is usable when it comes back.
    setEnabled(false);
    const qint32 h = showSingle(qint32(Vb::Val(mShellTv::GetCommaItem(Tag(box), 1))));
    setEnabled(true);
    if (h != -1)
        hide();
}

// ---------------------------------------------------------------------------------------------------------------
// Pictures

void fAdvPrint::DrawComaGuide(cComaPicture *picture, int layout)
{
    cAdvComaPainter::Guide(this, picture, layout);
}

void fAdvPrint::StretchComaImage(const QString &path, cComaPicture *picture, double left, double top, double width,
                                 double height)
{
    cAdvComaPainter::Stretch(path, picture, left, top, width, height);
}

void fAdvPrint::DrawComaPicture(cComaPicture *picture, const RecordFields::cStoredRow &record)
{
    cAdvComaPainter::Draw(this, picture, record);
}

// Gives the image's path when the file exists, otherwise that of the placeholder picture. The
// result is empty when neither file is there, so callers have to accept an empty path.
QString fAdvPrint::GetComaImagePath(qint32 number, qint32 slot, qint32 cls, bool kokai, qint32 imageKokai) const
{
    const QString path = cImageObject::Program().ImagePath(number, slot, cls, kokai, imageKokai);
    if (!FileCase::Find(path).isEmpty())
        return path;
    const QString fallback = gAppPath + QStringLiteral("B_Jpeg/NoImage.bmp");
    return FileCase::Find(fallback).isEmpty() ? QString() : fallback;
}

// Takes the place before the group, the reverse of the other methods here. The record is read
// again by the number in the tag. When it cannot be read, the old picture stays and no message of
// this method's own appears.
void fAdvPrint::ReloadComaPicture(int place, int group)
{
    QLineEdit *box = Box(group, place);
    if (!box || box->text().isEmpty() || Tag(box).isEmpty())
        return;
    Err::Catch(
        [&] {
            const cEstStore::Loaded loaded =
                mAdvPrint::LoadProperty(mBukkenSQL, Store::Key(Vb::Val(mShellTv::GetCommaItem(Tag(box), 1))));
            if (loaded.found == Store::Found::Yes)
                DrawComaPicture(Picture(group, place), loaded.record.row);
        },
        [](const TvError &) {});
}

// ---------------------------------------------------------------------------------------------------------------
// The property list

void fAdvPrint::fillFailed(const TvError &e)
{
    if (e.Number() == 3011)
        Prompt::MsgBox(QStringLiteral("他のユーザーが編集しているため一覧を更新できません。\r\n"
                                      "再表示ボタンをクリックしてください。"),
                       Mb::OKOnly | Mb::Exclamation, QString());
    else
        Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString());
}

void fAdvPrint::DBQuery_Search(const QString &query, bool layout)
{
    (void)layout;
    DBQuery_Search(query);
}

// Runs a query into the grid and returns the number of hits, 0 when counting them failed. When the
// search window has changed the kind, the page is first reset for it, and then the given query is
// run, not the kind's default one.
long fAdvPrint::DBQuery_Search(const QString &query)
{
    int kind = 0;
    if (IEstSearchWindow *s = EstNeighbours().search; s && s->TakeSyubetuChange(kind)) {
        mSyubetu = qBound(0, kind, 4);
        // The option's handler must neither ask nor reset the page here. If checking the option is
        // a real change, the handler consumes the flag. If it was already checked, no call comes
        // and the flag is lowered by hand.
        mIgnoreCategoryClick = true;
        mSkipListQuery = true;
        const int category = mSyubetu > 2 ? 1 : 0;
        if (optCategory[category]->isChecked())
            mIgnoreCategoryClick = false;
        else
            optCategory[category]->setChecked(true);
        mIgnoreCategoryClick = true;
        ResetFlyerPage();
        mIgnoreCategoryClick = false;
        mSkipListQuery = false;
    }
    long count = 0;
    // The horizontal scroll position is kept and set again, so sorting by a column far to the
    // right does not send the operator back to the left edge.
    const int leftCol = VSFlexGrid1->LeftCol();
    VSFlexGrid1->SetRedraw(false);
    // Off while the list loads; the control that had the focus (the kind box a keyboard user stepped) keeps it.
    const cDisabledWindow loading(this);
    // Section and code name the layout stored for each kind: kind 3 uses "Bukken3" and "B3".
    // saveLayout and SetColumnAlign build the same pair, and a change in one place would separate
    // what is saved from what is loaded.
    const QString section = QStringLiteral("Bukken") + QString::number(mSyubetu);
    const QString code = QStringLiteral("B") + QString::number(mSyubetu);
    Err::Catch(
        [&] {
            std::unique_ptr<cPagedQuery> q = mPagedList::Paged(query);
            // The count is taken before the query is moved into the grid, since q holds nothing
            // afterwards.
            count = q->TotalCount();
            VSFlexGrid1->SetQuery(std::move(q));
            lbSearchCount->setText(QString::number(count) + QStringLiteral("件"));
        },
        [this](const TvError &e) { fillFailed(e); });
    VSFlexGrid1->SetLeftCol(leftCol);
    Err::Catch(
        [&] {
            mVSFlex::LoadGridLayout(section, *VSFlexGrid1, code, mKindChanged, false);
            mVSFlex::SetPropertyGridColumns(*VSFlexGrid1, false, mSyubetu, false, false);
            VSFlexGrid1->BindLayout(section, code, false);
        },
        [](const TvError &) {});
    // Reached after a data error as well, because both steps above catch it. Otherwise the grid
    // would stay frozen.
    VSFlexGrid1->SetRedraw(true);
    return count;
}

void fAdvPrint::saveLayout()
{
    mVSFlex::SaveGridLayout(QStringLiteral("Bukken") + QString::number(mSyubetu), *VSFlexGrid1,
                            QStringLiteral("B") + QString::number(mSyubetu));
}

void fAdvPrint::pbQuick_Click()
{
    IEstSavedSearches *saved = EstNeighbours().savedSearches;
    if (!saved)
        return;
    const QString file = SearchFilePath();
    const QString query = saved->ChooseSavedSearch(file);
    if (query.isEmpty())
        return;
    // The kind a saved search names (one digit after " 種別"), not a stored record's: only above 4 is none.
    const int kind = mAdvPrint::GetKindFromQuery(query);
    if (kind > 4) {
        cEstStore::TellBadKind(QStringLiteral("物件データチェック"));
        return;
    }
    // Lowered first, since a refusal of an earlier change may have left it raised. Checking the
    // option below can ask whether to clear the page, and the flag then carries the answer back.
    mCategoryRefused = false;
    optCategory[kind > 2 ? 1 : 0]->setChecked(true);
    if (mCategoryRefused)
        return;
    // The position in the kind box counts within the category, so kind 4 is entry 1.
    const int entry = kind > 2 ? kind - 3 : kind;
    // Selecting the entry that is already current raises no change, so the handler is then called
    // directly.
    if (cmbSyubetu->currentIndex() == entry)
        cmbSyubetu_Click();
    else
        cmbSyubetu->setCurrentIndex(entry);
    // Set after the kind change, whose list loading puts the kind's default query into mBukkenSQL
    // and would overwrite the saved one.
    mBukkenSQL.SetQuery(query);
    mBukkenSQL.SetSourceIndex(IniFile::ReadInt(file, QStringLiteral("Items"), QStringLiteral("cobClass"), 0));
    DBQuery_Search(mBukkenSQL.MakeQuery());
}

void fAdvPrint::pbSort_Click()
{
    QString items = mBukkenSQL.Items();
    QString order = mBukkenSQL.Order();
    {
        // The dialog edits the two local strings, and the block destroys it before the query runs.
        // The result is also stored for the kind, so LoadPropertyList sorts the same way next
        // time.
        dSortChgEx dialog(this);
        dialog.ShowDlg(VSFlexGrid1, items, order, mBukkenSQL.DefaultItem(), mSyubetu);
    }
    mBukkenSQL.SetItems(items);
    mBukkenSQL.SetOrder(order);
    repaint();
    DBQuery_Search(mBukkenSQL.MakeQuery());
    MastSortSetting &s = gMastSortSettings.at(std::size_t(mSyubetu));
    s.Items = mBukkenSQL.Items();
    s.Order = mBukkenSQL.Order();
}

void fAdvPrint::SortByColumn(int col)
{
    const QString field = VSFlexGrid1->ColKey(col);
    if (field.isEmpty() || field == QStringLiteral("メモ") || field == QStringLiteral("特色") ||
        field == QStringLiteral("Webコメント"))
        return;
    // Ascending is the start for each column, and a second click on the same one turns it round:
    // "ASC" becomes "DESC", and a third click gives "ASC" again. The text columns above are not
    // sorted at all.
    const bool descending = mBukkenSQL.Items() == field && mBukkenSQL.Order() == QStringLiteral("ASC");
    mBukkenSQL.SetItems(field);
    mBukkenSQL.SetOrder(descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    DBQuery_Search(mBukkenSQL.MakeQuery());
    MastSortSetting &s = gMastSortSettings.at(std::size_t(mSyubetu));
    s.Items = mBukkenSQL.Items();
    s.Order = mBukkenSQL.Order();
}

void fAdvPrint::pbReset_Click()
{
    Hourglass wait;
    // Back to the sort by number. The stored setting of the kind is not changed here; Form_Unload
    // writes the query's order into it if this kind is still the current one then.
    mBukkenSQL.SetItems(mBukkenSQL.DefaultItem());
    mBukkenSQL.SetOrder(QStringLiteral("ASC"));
    mBukkenSQL.SetSourceIndex(0);
    mBukkenSQL.SetSyubetu(mSyubetu);
    mBukkenSQL.QueryClassOn(mBukkenSQL.SourceQuery(QStringLiteral("lst0")));
    mBukkenSQL.SetTag(QString());
    DBQuery_Search(mBukkenSQL.MakeQuery());
    if (IEstSearchWindow *s = EstNeighbours().search) {
        s->SetSearchFilePath(SearchFilePath());
        s->DeleteSearchItemsFile();
    }
}

void fAdvPrint::ListDoubleClick(int row)
{
    if (row < 1 || VSFlexGrid1->Rows() < 2)
        return;
    // A row past the end stands for the current row, as the double click below the list passes it.
    // The result is tested again because the current row may be the heading.
    if (row >= VSFlexGrid1->Rows())
        row = VSFlexGrid1->Row();
    if (row < 1)
        return;
    if (!cEstStore::IsKind(VSFlexGrid1->CellValue(row, VSFlexGrid1->ColIndex(QStringLiteral("種別"))))) {
        cEstStore::TellBadKind(QStringLiteral("物件データチェック"));
        return;
    }
    Hourglass wait;
    mListRow = row;
    setEnabled(false);
    const QVariant number = VSFlexGrid1->CellValue(row, VSFlexGrid1->ColIndex(kKey));
    Err::Catch(
        [&] {
            // The row is read again: another computer may have changed or deleted it since the list was filled.
            const cEstStore::Loaded loaded =
                mAdvPrint::LoadProperty(mBukkenSQL, Store::Key(Vb::Val(number.toString())));
            if (loaded.found == Store::Found::No)
                throw TvError(3167, QStringLiteral("レコードは削除されています。"));
            // A kind gone bad since the list was filled: the store has said so.
            if (loaded.found == Store::Found::BadKind)
                return;
            const RecordFields::cStoredRow &rs = loaded.record.row;
            const int kind = int(Vb::Val(rs.Text(QStringLiteral("種別"))));
            const qint64 no = qint64(Vb::Val(rs.Text(kKey)));
            const int t = SelectedTab();
            QLineEdit *box = nullptr;
            cComaPicture *picture = nullptr;
            if (TemplateMode()) {
                const int g = t == 1 ? 0 : SelectedFrame(t - 1);
                box = BoxEx(t - 1, g);
                // The record must be in the template before the selection moves, because
                // frSelectEx_Click draws the preview from it. Selecting the next frame lets
                // repeated double clicks fill the page in turn: with four frames, 3 is followed by
                // 0.
                mAdvTemplate->SetDataByRecordset(t - 1, g, rs);
                frSelectEx_Click(t - 1, (g + 1) % kFrames[t - 1]);
            } else if (t > 1) {
                const int group = kGroups[t - 2];
                const int g = SelectedComa(group);
                box = Box(group, g);
                // The picture is remembered before the selection moves on, so the drawing below
                // goes into the place just filled and not into the next.
                picture = Picture(group, g);
                SelectComa(group, (g + 1) % UsablePlaces(group));
            }
            if (box) {
                // Blocked so that the change handler does not process the text the code writes
                // itself. The tag is set separately afterwards.
                box->blockSignals(true);
                box->setText(gBCodeMode ? rs.Text(QStringLiteral("物件コード")) : QString::number(no));
                box->blockSignals(false);
                SetTag(box, QString::number(kind) + u',' + QString::number(no));
            }
            if (picture)
                DrawComaPicture(picture, rs);
        },
        [this](const TvError &e) {
            Prompt::MsgBox(e.Number() == 3167 ? QStringLiteral("この物件は削除されています。")
                                              : QStringLiteral("ErrNo：") + QString::number(e.Number()) +
                                                    QStringLiteral("\r\n") + e.Description(),
                           Mb::OKOnly | Mb::Exclamation, kCaption);
        });
    setEnabled(true);
}

void fAdvPrint::ShowColumnMenu(int col)
{
    if (VSFlexGrid1->LogicalOf(col) < 0)
        return;
    // Remembers the column for SetColumnAlign, which runs later from the menu and is told only the
    // alignment.
    m_alignTag = QString::number(col);
    mAlignMenu::ShowAlignMenu(*VSFlexGrid1, *popAlign, col, QPoint());
}

void fAdvPrint::SetColumnAlign(int code)
{
    if (m_alignTag.isEmpty())
        return;
    const int col = m_alignTag.toInt();
    VSFlexGrid1->ChooseAlignment(col, code, QStringLiteral("Bukken") + QString::number(mSyubetu),
                                 QStringLiteral("B") + QString::number(mSyubetu));
}

// ---------------------------------------------------------------------------------------------------------------
// Template frames

void fAdvPrint::FillTemplateList()
{
    const QString root = gAppPath + QStringLiteral("B_Adv/");
    if (!QFileInfo::exists(root))
        QDir().mkpath(root);
    // A listing has no order of its own: the templates come in name order.
    const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QStringList names;
    // Each folder is one template, and names starting with a dot are left out. Without a template
    // the option and its list are disabled, and pbCommand_Click refuses to print a template page.
    for (const QString &f : folders)
        if (!f.startsWith(u'.'))
            names << f;
    const bool any = !names.isEmpty();
    optAdvMode[1]->setEnabled(any);
    cmbAdvMode->setEnabled(any);
    if (!any)
        return;
    cmbAdvMode->blockSignals(true);
    cmbAdvMode->clear();
    cmbAdvMode->addItems(names);
    // As with the kind box, -1 makes selecting entry 0 a real change, so the template is loaded.
    // The preview is not drawn yet; the page reset that follows in Form_Load does it.
    cmbAdvMode->setCurrentIndex(-1);
    cmbAdvMode->blockSignals(false);
    mTemplateRedraw = false;
    cmbAdvMode->setCurrentIndex(0);
    mTemplateRedraw = true;
}

void fAdvPrint::cmbAdvMode_Click()
{
    Err::Catch(
        [&] {
            mAdvTemplate->TemplateName = cmbAdvMode->currentText();
            mAdvTemplate->ChangeTemplate();
            for (int t = 0; t < 4; ++t) {
                // One template object serves all four tabs, so frame type and target document are
                // switched before each reload.
                mAdvTemplate->FrameType = t;
                mAdvTemplate->VsPreview = m_docs[std::size_t(t)].get();
                mAdvTemplate->ReloadBackImage();
                VsPreview[t]->Refresh();
            }
        },
        [](const TvError &e) { Prompt::MsgBox(Err::InfoText(e), Mb::OKOnly | Mb::Critical, QString()); });
    // Selects the current frame of each tab again, which keeps the selection and draws the preview
    // with the new template.
    if (mTemplateRedraw)
        for (int t = 0; t < 4; ++t)
            frSelectEx_Click(t, SelectedFrame(t));
}

// Sets every field the drawing needs on each call, because the shared object still holds the
// values of the tab drawn last. A data error is swallowed, and the preview is refreshed in either
// case.
void fAdvPrint::DrawTemplatePreview(int t, bool selectMode, int index)
{
    if (!mAdvTemplate)
        return;
    mAdvTemplate->VsPreview = m_docs[std::size_t(t)].get();
    mAdvTemplate->FrameType = t;
    mAdvTemplate->TemplateName = cmbAdvMode->currentText();
    mAdvTemplate->DeadlineDate = txtDeadlineDate->text();
    mAdvTemplate->TitleCaption = mShellTv::StripLineBreaks(txtTitleCaption->text().trimmed(), true);
    mAdvTemplate->SelectMode = selectMode ? -1 : 0;
    mAdvTemplate->SelectIndex = qint16(index);
    mAdvTemplate->DebugMode = mDebugMode ? -1 : 0;
    Err::Catch([&] { mAdvTemplate->DocumentByTemplateEx(); }, [](const TvError &) {});
    VsPreview[t]->Refresh();
}

void fAdvPrint::frSelectEx_Click(int t, int index)
{
    auto *frame = W<QGroupBox>(Indexed(u"frSelectEx"_qs + QString::number(kFrames[t]), index));
    if (!frame)
        return;
    shpFrameEx[t]->hide();
    // The outline is one pixel larger than the frame on every side and lies behind it, so its edge
    // shows without covering the frame's controls.
    shpFrameEx[t]->setGeometry(frame->geometry().adjusted(-1, -1, 1, 1));
    SetTag(shpFrameEx[t], QString::number(index));
    shpFrameEx[t]->show();
    shpFrameEx[t]->lower();
    if (mTemplateRedraw)
        DrawTemplatePreview(t, true, index);
}

void fAdvPrint::boxExChange(int t, int index)
{
    QLineEdit *box = BoxEx(t, index);
    QString none;
    if (!box->text().trimmed().isEmpty())
        mShellTv::StripForbiddenInControl(box, none, 0);
    if (!box->text().isEmpty())
        return;
    // An empty box takes its property out of the template as well, or the preview would go on
    // showing it. Before loading and after unloading there is no template.
    if (mAdvTemplate)
        mAdvTemplate->ClearBukkenData(t, index);
    if (mTemplateRedraw)
        DrawTemplatePreview(t, true, index);
}

void fAdvPrint::boxExKeyDown(int t, int index)
{
    if (ReadComaBukken(BoxEx(t, index), gBCodeMode, nullptr))
        return;
    // On the first tab the focus stays in the box. On the others it goes to the next frame and
    // wraps round after the last.
    if (t > 0)
        BoxEx(t, (index + 1) % kFrames[t])->setFocus();
    DrawTemplatePreview(t, true, index);
}

// Emptying the text leads to boxExChange, which clears the template's data. The tag is cleared
// here because that handler does not touch it, and PageContents would otherwise still print the
// property.
void fAdvPrint::pbClearEx_Click(int t, int index)
{
    QLineEdit *box = BoxEx(t, index);
    box->setText(QString());
    SetTag(box, QString());
}

// Remembers the pointer's position for PreviewClick, which gets no position of its own. Points
// outside the page are ignored, so the last one inside stays. Values are divided by 56.7 and
// rounded to two decimals: 5670 gives 100, and 1000 gives 17.64.
void fAdvPrint::PreviewPointer(int t, int page, double x, double y)
{
    const cPrintDoc &doc = *m_docs[std::size_t(t)];
    if (page < 0 || x < 0 || y < 0 || x > doc.PageWidth() || y > doc.PageHeight())
        return;
    mPreviewPointX = QString::number(x / 56.7, 'f', 2).toDouble();
    mPreviewPointY = QString::number(y / 56.7, 'f', 2).toDouble();
}

void fAdvPrint::PreviewClick(int t)
{
    qint16 frame = 0;
    // The template finds the frame under the remembered point and returns it in frame, which means
    // something only when the call succeeds. A hit on the first tab changes no selection.
    if (!mAdvTemplate || !mAdvTemplate->CheckRectEnvelopmentJudging(t, mPreviewPointX, mPreviewPointY, frame))
        return;
    if (t >= 1)
        frSelectEx_Click(t, frame);
}

// ---------------------------------------------------------------------------------------------------------------
// Selection files

void fAdvPrint::pbSave_Click()
{
    cAdvSelectionFiles::Save(this);
}

void fAdvPrint::pbLoad_Click()
{
    cAdvSelectionFiles::Load(this);
}
