/*
 * Holds the state and entry points through which a flyer page is filled, and takes on three
 * callback roles so that other windows can report back through small interfaces. fAdvView calls
 * ShowPrintWindow when it closes, and a search hands back its query through the two-argument
 * DBQuery_Search. Standard places are addressed by a group and a place number, template frames by
 * a template index and a frame index. Controls are private members, reached by the friend structs
 * or by object name through W, so those names matter as much as the members. Documents and the
 * template engine are owned by smart pointers, the widgets are held as raw pointers.
 */
#pragma once
#include "contracts/AdvPrintNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "data/cSQLStringX.h"
#include "flyers/windows/IAdvViewOwner.h"
#include "flyers/windows/cComaPicture.h"
#include "search/cSrchCall.h"
#include "ui/cSingleWindow.h"

#include <QCheckBox>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class cAdvTemplate;
class cGridView;
class cPrintDoc;
class cPrintPreview;
class cTabOrder;
class fAdvView;
namespace RecordFields {
class cStoredRow;
}

// "チラシ印刷": the flyer printing window. The user picks the category and kind, a layout of one, two, four or eight
// properties, the built-in pages or a template, fills the places from numbers, codes, the property list or a
// selection file and hands the page to the preview.
class fAdvPrint : public QWidget, public IAdvViewOwner, public ISrchCaller, public IEstOwner
{
    Q_OBJECT
public:
    explicit fAdvPrint(QWidget *parent = nullptr);
    // Defined in the source file on purpose: the unique_ptr members hold cAdvTemplate and
    // cPrintDoc, which are only forward declared here, and deleting them needs the complete types.
    // Defaulting it in the header would break files that include only this one.
    ~fAdvPrint() override;

    void Form_Load();
    qint32 WindowHandle() const { return m_handle; }
    QString SearchFilePath() const;

    // --- state shared by the window's parts
    qint32 mSyubetu = 0;
    std::array<QString, 2> mTitles;
    cSQLStringX mBukkenSQL;
    // Owned by this window; code that receives the raw pointer must not delete it or keep it past
    // the window's life.
    std::unique_ptr<cAdvTemplate> mAdvTemplate;
    bool mKindChanged = false;
    bool mIgnoreCategoryClick = false;
    bool mCategoryRefused = false;
    bool mSkipListQuery = false;
    qint32 mListRow = 1;
    bool mTemplateRedraw = false;
    bool mDebugMode = false;
    // The empty braces set all four entries to zero; without them the array of plain ints would
    // start with undefined values.
    std::array<int, 4> mTaxFlags{};
    std::array<int, 4> mAddress2Flags{};
    std::array<qint32, 4> mImageRect2_1{}, mImageRect2_2{}, mImageRect4_1{}, mImageRect4_2{};
    double mPreviewPointX = 0, mPreviewPointY = 0;
    // The property search holds data tied to the kind when set (a place was filled).
    bool mControlChanged = false;

    // --- frame and state
    void ResetFlyerPage();
    void LoadPropertyList();
    void ReadFlyerTitles();
    void WriteFlyerTitles();
    void optCategory_Click(int index, bool on);
    void cmbSyubetu_Click();
    void TabStrip1_Click();
    void optAdvMode_Click(int index);
    // The result counts from 1, while the four-entry arrays below are indexed from 0, so it needs
    // one taken off before it is used as an index.
    int SelectedTab() const; // 1-4
    bool TemplateMode() const;

    // --- commands
    void pbCommand_Click(int index);
    QStringList PageContents() const;

    // --- places
    bool ReadComaBukken(QLineEdit *box, int keyMode, cComaPicture *picture);
    void ClearStdComa(int group, int place);
    void FillImageSelectLists();
    void ReadImageSelect();
    void WriteImageSelect();
    void SyncAllBukkenCheck(int layout);
    void SyncAddress2Check();
    void SelectComa(int group, int place);
    void pbClear_Click(int group, int place);
    void pbAllClear_Click();
    void chkAllBukken_Click();
    void OpenComaProperty(int group, int place);

    // --- pictures
    void DrawComaGuide(cComaPicture *picture, int layout);
    void DrawComaPicture(cComaPicture *picture, const RecordFields::cStoredRow &record);
    void ReloadComaPicture(int place, int group);
    QString GetComaImagePath(qint32 number, qint32 slot, qint32 cls, bool kokai, qint32 imageKokai) const;
    // Tests for the placeholder picture by searching the whole path, with letter case respected:
    // "x/NoImage.bmp" matches, "x/noimage.bmp" does not, and an empty path gives false.
    static bool IsNoImagePath(const QString &path) { return path.contains(QStringLiteral("NoImage.bmp")); }
    void StretchComaImage(const QString &path, cComaPicture *picture, double left, double top, double width,
                          double height);

    // --- property list
    long DBQuery_Search(const QString &query);
    void pbQuick_Click();
    void pbSort_Click();
    void pbReset_Click();
    void SortByColumn(int col);
    void ListDoubleClick(int row);
    void ShowColumnMenu(int col);
    void SetColumnAlign(int code);
    cGridView *Grid() const { return VSFlexGrid1; }
    QMenu *AlignMenu() const { return popAlign; }

    // --- template frames
    void FillTemplateList();
    void cmbAdvMode_Click();
    void DrawTemplatePreview(int t, bool selectMode, int index);
    void frSelectEx_Click(int t, int index);
    void pbClearEx_Click(int t, int index);
    void PreviewPointer(int t, int page, double xTwips, double yTwips);
    void PreviewClick(int t);
    // Unchecked access: t must be 0 to 3 and the document must already have been created,
    // otherwise this dereferences a null pointer.
    cPrintDoc &TemplateDoc(int t) { return *m_docs[std::size_t(t)]; }

    // --- selection files
    void pbSave_Click();
    void pbLoad_Click();

    // --- the widgets by name ("txtBukken4(2)", "picGazou9(0)")
    template <typename T> T *W(const QString &name) const { return findChild<T *>(name); }
    QLineEdit *Box(int group, int place) const;
    QLineEdit *BoxEx(int t, int index) const;
    cComaPicture *Picture(int group, int place) const;
    QComboBox *ImageSelect(int group, int place, bool second) const;
    QCheckBox *NameFlag(int group, int place) const;
    int SelectedComa(int group) const;
    int SelectedFrame(int t) const;

    // IAdvViewOwner
    void ShowPrintWindow() override;
    // ISrchCaller
    QString FormName() const override { return QStringLiteral("fAdvPrint"); }
    void DBQuery_Search(const QString &query, bool layout) override;
    void ShowCaller() override;
    // IEstOwner
    void Check_Est_Status() override {}
    QWidget *OwnerWindow() override { return this; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The windows this one opens; the tests put their own in.
    virtual fAdvView *makeView();
    virtual qint32 showSingle(qint32 number);

private:
    // The panes' builder makes the controls into the members below and wires them to the window.
    friend struct cAdvPrintPanes;
    // The picture painter and the selection files read and set the places' controls and state.
    friend struct cAdvComaPainter;
    friend struct cAdvSelectionFiles;
    void build();
    void SetupTabOrder();
    void ArrangeControls();
    void ComputeImageRects();
    void Form_Unload();
    void CloseChildWindows();
    void askTitle(int entry);
    void boxKeyDown(QLineEdit *box, int group, int place);
    void boxChange(QLineEdit *box, int group, int place);
    void boxExKeyDown(int t, int index);
    void boxExChange(int t, int index);
    void chkBukken_Click(int group, int place);
    void chkTax_Click();
    void chkAddress2_Click();
    void chkDebugMode_Click();
    void moveListTo(const QString &text, int keyMode);
    void searchCommand();
    void setCategory(int index);
    // Writing "class TvError" inside the parameter declares the type on the spot, which spares
    // this header an include; a reference needs no more than that.
    void fillFailed(const class TvError &e);
    void saveLayout();

    qint32 m_handle = 0;
    bool m_unloaded = false;
    // This and the control pointers below start as null and are filled by the panes' builder, so
    // code that can run before the panes are built must not follow them.
    QRadioButton *optCategory[2] = {};
    QButtonGroup *m_categoryGroup = nullptr;
    QComboBox *cmbSyubetu = nullptr;
    QRadioButton *optAdvMode[2] = {};
    QComboBox *cmbAdvMode = nullptr;
    QTabBar *TabStrip1 = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *frTab[4] = {};
    QWidget *frTabEx[4] = {};
    QFrame *frTitle = nullptr;
    QLineEdit *txtTitleCaption = nullptr;
    QCheckBox *chkTax = nullptr, *chkAddress2 = nullptr, *chkPrintDateDisp = nullptr, *chkDebugMode = nullptr;
    cTriCheck *chkAllBukken = nullptr;
    QLineEdit *txtDeadlineDate = nullptr;
    QPushButton *pbCommand[5] = {};
    QPushButton *pbAllClear = nullptr, *pbLoad = nullptr, *pbSave = nullptr, *pbClose = nullptr;
    QPushButton *pbReset = nullptr, *pbQuick = nullptr, *pbSort = nullptr;
    QLabel *lbSearchCount = nullptr;
    cGridView *VSFlexGrid1 = nullptr;
    QMenu *popAlign = nullptr;
    QString m_alignTag, m_gridTag;
    int m_leftNow = 1;
    QFrame *shpFrame[3] = {};   // 2, 4, 9
    QFrame *shpFrameEx[4] = {}; // 1, 2, 4, 8
    cPrintPreview *VsPreview[4] = {};
    // Members are destroyed before the QWidget base deletes child widgets, so a preview that is a
    // child outlives its document and must not use it while being destroyed.
    std::array<std::unique_ptr<cPrintDoc>, 4> m_docs;
    cTabOrder *mTabOrder = nullptr;
    QString m_saveFolder, m_loadFolder;
};

// cSingleWindow<fAdvPrint>: the main menu's window, made, loaded and shown by its opening.
template <> bool cSingleWindow<fAdvPrint>::Load(fAdvPrint &w);
