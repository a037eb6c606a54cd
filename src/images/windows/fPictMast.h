#pragma once
#include "contracts/EstNeighbours.h"
#include "contracts/PictMastNeighbours.h"
#include "data/cImageObject.h"
#include "images/windows/cThumsPicture.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class cPictMastSettings;
class cPlanRoomDraw;

// One row of the picture master's image index: a shown thumbnail with its slot, in display order.
struct cPictIndexRow
{
    QString Name, Tag, Key;
    bool Visible = true;
    qint32 Index = 0, Order = 0, Number = 0, Using = 0;
    bool Selected = false;
};

// One 画像マスタ row of the kind shown.
using cPictImageRow = cImageObject::ImageRow;

// "画像編集マスタ": every photo or every floor plan of one property as thumbnails, twenty photos a page, beside the
// editor of the selected images' publication and comments, the image commands and the settings for new images.
// The property master keeps one for its lifetime and shows it modeless for each opening; members the opening does
// not set (the kind, the flag lists, the last slot) carry over. It reports changes to the property master found
// by the handle it was given.
class fPictMast : public QWidget, public IEstPictMast, public IThumsOwner, public IImageViewOwner
{
    Q_OBJECT
public:
    explicit fPictMast(QWidget *parent = nullptr);
    ~fPictMast() override;

    // Set by the opener before Show.
    qint32 MasterCallMode = 0;
    qint32 Thums_BukkenNo = 0;
    qint16 Thums_Bunrui = 0;
    qint16 Thums_Syubetu = 0;
    qint16 Thums_Kokai = 0;
    qint16 Thums_AfterKokai = 0;
    qint16 Thums_HpKokai = 0;
    qint32 Thums_Esthwnd = 0;

    qint32 WindowHandle() const { return m_handle; }

    // IEstPictMast
    bool IsLoaded() override { return m_loaded; }
    void Unload() override;
    bool Show(const cEstThumbsRequest &request) override;
    void ThumsPhotoArry(const QVector<cImageSlots::PhotoPage> &table) override;
    void ThumsPhotoKokai(const QVector<cImageSlots::PhotoPage> &table) override;
    void ThumsMadoriArry(const cImageSlots::MadoriTable &table) override;
    void ThumsMadoriKokai(const cImageSlots::MadoriTable &table) override;
    void ThumsMastRefresh(bool reload) override;

    // IThumsOwner: the thumbnail list's notices.
    void ThumsDragDrop_DataSet() override;
    bool ChangeingPhotoChecked() override;
    void EstForm_BukkenKoshi(qint32 slot, bool deleted) override;
    void UpdateDragAndDropScroll_Add(qint16 mode, bool flag, const QString &slotList) override;

    // IImageViewOwner: the viewer's notices.
    void UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString &bit, const QString &action) override;
    void UpdateGazouScroll_Add(qint32 number, qint32 slot) override;
    void UpdateGazouScroll_Delete(qint32 number, qint32 slot) override;
    bool PlanExists(qint32 number, qint32 slot, qint32 cls, bool hp, qint32 member) override;
    void MailMessage(const QString &path) override;

    // The page and its records.
    void LoadThumbnailPage(bool keepThumbnails);
    void pbPage_Click(int index);
    bool IsOutsideCurrentPage(const QString &slotIndices);
    static QString GetThumbnailCaption(qint32 slot);
    int ImageKind() const { return m_imageKind; }
    int CurrentPage() const { return m_currentPage; }
    int PageCount() const { return m_pageCount; }
    int MaxOrder() const { return m_maxOrder; }
    QString RangeText() const;
    QString PageText() const;
    QString StatusText(int panel) const;

    // The record editor.
    void oThumbnail_PictMastThumbClick(const QString &key, const QString &name, const QString &tag);
    void oThumbnail_ThumbChangeCount(int count);
    void oThumbnail_ThumbOneChange(int count);
    void pbTouroku_Click();
    void chkAllData_Click(bool checked);
    void mnu_AllSelect_Click();
    void mnu_ReverseSelect_Click();
    bool AbortForUnsavedChanges();
    const QList<cPictIndexRow> &IndexRows() const { return m_grid; }
    int GridRow() const { return m_gridRow; }
    QMenu *ThumbnailMenu(int selectedCount);

    // The commands: the tool ids of the tool bars and the menus.
    void ToolClick(const QString &id);
    void oThumbnail_DblClick();
    void mnu_Input_Click();
    void DeleteAllImages();
    QAction *Tool(const QString &id) const { return m_tools.value(id, nullptr); }

    cThumsPicture &Thumbnails() { return *m_thumbs; }
    cPictMastSettings &Settings() { return *m_settings; }
    QListWidget *List() const { return m_list; }
    QPlainTextEdit *CommentBox() const { return m_txtComment; }
    QLineEdit *EasyCommentBox() const { return m_txtEasyComment; }
    QPushButton *HpToggle() const { return m_srHpopen; }
    QPushButton *MemberToggle() const { return m_srPictOpen; }
    QPushButton *RegisterButton() const { return m_pbTouroku; }
    QCheckBox *AllDataBox() const { return m_chkAllData; }
    QGroupBox *CommentFrame() const { return m_frComment; }

    // Tests: the floor-plan program's link, and the step each delete-all move runs first (raising there fails it).
    cPlanRoomDraw &PlanRoomDraw() { return *m_plan; }
    static std::function<void(int move)> &DeleteAllMoveHook();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildEditor();
    void buildTools();
    QAction *addTool(const QString &id, const QString &caption);
    void Form_Load();
    void Form_Unload(bool tellOwner);
    void ReadWindowSettings();
    void PrepareEditPanel();
    void ApplyEditPanelAccess();
    void ClearRecordEditor();
    void LayoutImagePane();
    void QueryImageRecords(int first = 0, int last = 0);
    IPictMastOwner *Owner() const;

    void setHp(bool on);
    void setMember(bool on);
    void updateCounters();
    bool ShowImageRecord(qint32 slot);
    bool readRecord(qint32 slot, cPictImageRow &row, bool tell);
    bool IsImageRecordChanged(qint32 slot);
    bool askUnsaved();
    void MarkSelectedGridRows();
    void ShowCommentPanel(bool show);
    void ApplyPublishToAllImages();
    // With asRead (the record the editor shows), a row another computer saved or deleted since is left as it is:
    // refused is set and the user told.
    bool registerImage(qint32 slot, const QString *comment, const QString *easy, bool hp, qint32 member,
                       const cPictImageRow *asRead = nullptr, bool *refused = nullptr);
    int gridRowOfKey(const QString &key) const;
    void selectGridRow(int row);
    void addGridRow(const cGroupItemPtr &item, int number);
    void finishGrid();

    void KindSwitch(const QString &id);
    void ReapplySelectedThumbnail();
    void RegisterNewImage(bool floorPlanProgram);
    qint32 GetNextImageOrder(bool &blocked);
    bool GetSlotHpFlag(qint32 slot) const;
    qint32 GetSlotKaiinFlag(qint32 slot) const;
    void ConvertPlanBitmap(const QString &imagePath);
    void AppendNewPlanThumbnail();
    void DeleteSelectedImages();
    void ShowOrderDialog();
    void ShowSettingsPanel(const QString &key);

    qint32 m_handle = 0;
    bool m_loaded = false;
    // Kept between openings.
    int m_imageKind = 0;
    qint32 m_currentImageIndex = 0;
    QList<bool> m_photoHpFlags, m_madoriHpFlags;
    QList<qint32> m_photoKaiinFlags, m_madoriKaiinFlags;
    bool m_applyToAll = false;
    // Per opening.
    int m_maxOrder = 1, m_pageCount = 1, m_currentPage = 1;
    bool m_formLoading = false, m_selectingByCode = false, m_toolStateGuard = false;
    bool m_viewerOpen = false, m_viewerChanged = false;
    int m_gridRow = 0;
    int m_gridCurrent = 0;
    qint32 m_folderRegMode = 0;
    qint16 m_allFiles = 0;
    QString m_sysCfgPath, m_sysDatPath, m_sysEnvPath, m_tempFolder;
    QString m_rangeText;
    QList<cPictImageRow> m_rows; // the kind's records, in order
    // The record the editor was filled from, and its slot: the registration of the editor checks it is still stored.
    cPictImageRow m_shownRecord;
    qint32 m_shownSlot = -1;
    QList<cPictIndexRow> m_grid; // the image index: row 0 of the grid is its header, so grid row r is m_grid[r - 1]

    std::unique_ptr<cThumsPicture> m_thumbs;
    std::unique_ptr<cPlanRoomDraw> m_plan;
    cPictMastSettings *m_settings = nullptr;
    QListWidget *m_list = nullptr;
    QWidget *m_pane = nullptr;
    QHash<QString, QAction *> m_tools;
    QLabel *m_labelData = nullptr;
    QLabel *m_lblPage = nullptr;
    QPushButton *m_pbPage[4] = {};
    QPushButton *m_srHpopen = nullptr, *m_srPictOpen = nullptr, *m_pbTouroku = nullptr;
    QCheckBox *m_chkAllData = nullptr;
    QGroupBox *m_frComment = nullptr;
    QPlainTextEdit *m_txtComment = nullptr;
    QString m_commentText; // the comment box's text as last accepted
    QLineEdit *m_txtEasyComment = nullptr;
    QLabel *m_lbComment = nullptr, *m_lbEasyComment = nullptr, *m_lbGazo = nullptr;
    QStatusBar *m_status = nullptr;
    QLabel *m_panel[5] = {};
    QMenu *m_menu = nullptr;
    QHash<QString, QAction *> m_menuItems;
};
